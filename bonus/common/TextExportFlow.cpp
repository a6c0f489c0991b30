// The bonus entry screens' text-output dialog flow (see TextExportFlow.h).
#include "TextExportFlow.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "ClFileMgr.h"
#include "ClSaveMgr.h"
#include "ClTxtOutDlg.h"

namespace bonustext {
namespace {

#pragma pack(push, 1)
struct StTextSave {
  int32_t delim, quote, select, kind;
  char path[261];
};
#pragma pack(pop)
static_assert(sizeof(StTextSave) == 277);

}  // namespace

ExportResult RunExport(CWnd* owner, TextSet& set, const ExportSpec& spec, const std::function<long()>& useTimeTexts,
                       const std::function<long(long kind, const char* path)>& write) {
  ExportResult out;
  StTextSave saved{1, 2, 0, 0, ""};
  ClSaveMgr::Instance()->GetSaveData(2, spec.saveKey, &saved, sizeof saved);
  if (!saved.path[0]) {
    CString dir;
    if (ClFileMgr::Instance()->GetMyDocumentsPath(dir) != 1) ClFileMgr::Instance()->GetExePath(dir);
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '\\') dir += "\\";
    std::snprintf(saved.path, sizeof saved.path, "%s%s", dir.GetString(), spec.fileName);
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
  if (spec.timeTexts) {
    dlg.SetShowTimePause(1);
    dlg.SetSaveID(spec.dialogId);
    dlg.SetParentID(spec.parentId);
  }
  if (dlg.DoModal() != 1) return out;
  if (spec.timeTexts && dlg.GetModeTimePause() == 1)
    if (long r = useTimeTexts()) {
      out.code = r;
      return out;
    }
  char path[261] = "";
  dlg.GetIO(&out.kind, path, sizeof path);
  const auto delim = static_cast<ClTextAccessor::delimiter>(dlg.GetDelim());
  const auto quote = static_cast<ClTextAccessor::quote>(dlg.GetQuote());
  set.headAcr->SetMode(delim, quote);
  set.titleAcr->SetMode(delim, quote);
  set.titleAcr->SetSelectFlag(rows->GetSelectFlag());
  set.titleAcr->SetOrder(rows->GetOrder(), rows->GetOrderCount());
  out.code = write(out.kind, path);
  out.written = true;
  rows->SaveOrder(0);
  dlg.SendFileAndSaveData(owner);
  saved = StTextSave{static_cast<int32_t>(dlg.GetDelim()), static_cast<int32_t>(dlg.GetQuote()),
                     static_cast<int32_t>(dlg.GetSelect()), static_cast<int32_t>(out.kind), ""};
  std::snprintf(saved.path, sizeof saved.path, "%s", path);
  ClSaveMgr::Instance()->SetSaveData(2, spec.saveKey, &saved, sizeof saved);
  if (out.code >= 0) out.logName = dlg.OutputLogName(out.kind, path, sizeof path);
  return out;
}

}  // namespace bonustext
