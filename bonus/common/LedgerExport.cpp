// The ledger windows' text export (see LedgerExport.h).
#include "LedgerExport.h"

#include <cstdio>
#include <vector>

#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "TextExportFlow.h"
#include "r020/ClR020Text.h"

namespace ledgerexport {
namespace {

// Exports in three steps, each needing the one before: columns from the panes, a TextSet built for
// them, then RunExport with one callback that sets up time texts and one that writes through the
// proc. Run wraps this and turns whatever is thrown into a result code.
Result RunInside(CWnd* owner, ClR020Proc& proc, const Panes& p, bool older, long bumon) {
  Result out;
  const std::vector<r020text::Column> cols = r020text::Columns(p.kintai, p.nKintai, p.shikyu, p.nShikyu, p.koujyo,
                                                               p.nKoujyo, *proc.GetCompInfoPtr(), older);
  bonustext::TextSet set;
  if (long r = r020text::MakeSet(&set, cols, older)) {
    out.code = r;
    return out;
  }
  // Only the current window offers time texts and names the dialog's own id.
  const bonustext::ExportSettings settings{"R0200001", "賞与データ入力（台帳形式）.txt", !older, "R0200002", 4020};
  const bonustext::ExportResult r = bonustext::RunExport(
      owner, set, settings, [&] { return r020text::UseTimeTexts(&set, cols); },
      [&](long kind, const char* path) {
        return proc.WriteTextData(set.headAcr.get(), set.titleAcr.get(), set.lineAcr.get(), kind != 0, path, bumon, cols);
      });
  out.code = r.code;
  out.written = r.written;
  out.logName = r.logName;
  return out;
}

}  // namespace

Result Run(CWnd* owner, ClR020Proc& proc, const Panes& panes, bool older, const char* module, long bumon) {
  try {
    return RunInside(owner, proc, panes, older, bumon);
  } catch (...) {
    // An exception can leave WriteTextData midway, so text-out is set back to 0 before the failure
    // is reported. The fresh Result below keeps written false, whatever had been output by then.
    proc.SetTextOut(0);
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", older ? 6495 : __LINE__, module);
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    Result r;
    r.code = -10070;
    return r;
  }
}

}  // namespace ledgerexport
