// The ledger windows' text export (see LedgerExport.h).
#include "LedgerExport.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClSaveMgr.h"
#include "ClTxtOutDlg.h"
#include "r020/ClR020Text.h"

namespace ledgerexport {
namespace {

#pragma pack(push, 1)
struct StLedgerTextSave {
  int32_t delim, quote, select, kind;
  char path[261];
};
#pragma pack(pop)
static_assert(sizeof(StLedgerTextSave) == 277);

constexpr const char* kSaveKey = "R0200001";

Result RunInside(CWnd* owner, ClR020Proc& proc, const Panes& p, bool older) {
  Result out;
  StLedgerTextSave saved{1, 2, 0, 0, ""};
  ClSaveMgr::Instance()->GetSaveData(2, kSaveKey, &saved, sizeof saved);
  if (!saved.path[0]) {
    CString dir;
    if (ClFileMgr::Instance()->GetMyDocumentsPath(dir) != 1) ClFileMgr::Instance()->GetExePath(dir);
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '\\') dir += "\\";
    std::snprintf(saved.path, sizeof saved.path, "%s賞与データ入力（台帳形式）.txt", dir.GetString());
  }
  const std::vector<r020text::Column> cols = r020text::Columns(p.kintai, p.nKintai, p.shikyu, p.nShikyu, p.koujyo,
                                                               p.nKoujyo, *proc.GetCompInfoPtr(), older);
  bonustext::TextSet set;
  if (long r = r020text::MakeSet(&set, cols, older)) {
    out.code = r;
    return out;
  }
  ClTxtOutDlg dlg(owner);
  dlg.SetDelim(saved.delim);
  dlg.SetQuote(saved.quote);
  dlg.SetSelect(saved.select);
  dlg.SetIO(saved.kind, saved.path);
  ClTextAccessor* rows = set.lineAcr.get();
  std::vector<StTAOrder> order(static_cast<size_t>(rows->GetFormatCount()));
  dlg.SetTextAccessor(rows);
  rows->SetOrder(order.data(), static_cast<long>(order.size()));
  rows->LoadOrder(0);
  if (!older) {
    dlg.SetShowTimePause(1);
    dlg.SetSaveID("R0200002");
    dlg.SetParentID(4020);
  }
  if (dlg.DoModal() != 1) return out;
  if (!older && dlg.GetModeTimePause() == 1)
    if (long r = r020text::UseTimeTexts(&set, cols)) {
      out.code = r;
      return out;
    }
  long kind = 0;
  char path[261] = "";
  dlg.GetIO(&kind, path, sizeof path);
  const auto delim = static_cast<ClTextAccessor::delimiter>(dlg.GetDelim());
  const auto quote = static_cast<ClTextAccessor::quote>(dlg.GetQuote());
  set.headAcr->SetMode(delim, quote);
  set.titleAcr->SetMode(delim, quote);
  set.titleAcr->SetSelectFlag(rows->GetSelectFlag());
  set.titleAcr->SetOrder(rows->GetOrder(), rows->GetOrderCount());
  out.code = proc.WriteTextData(set.headAcr.get(), set.titleAcr.get(), rows, kind != 0, path, 0, cols);
  out.written = true;
  rows->SaveOrder(0);
  dlg.SendFileAndSaveData(owner);
  saved = StLedgerTextSave{static_cast<int32_t>(dlg.GetDelim()), static_cast<int32_t>(dlg.GetQuote()),
                           static_cast<int32_t>(dlg.GetSelect()), static_cast<int32_t>(kind), ""};
  std::snprintf(saved.path, sizeof saved.path, "%s", path);
  ClSaveMgr::Instance()->SetSaveData(2, kSaveKey, &saved, sizeof saved);
  if (out.code >= 0) out.logName = dlg.OutputLogName(kind, path, sizeof path);
  return out;
}

}  // namespace

Result Run(CWnd* owner, ClR020Proc& proc, const Panes& panes, bool older, const char* module) {
  try {
    return RunInside(owner, proc, panes, older);
  } catch (...) {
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
