// The bonus entry screens' text-output dialog flow (see TextExportFlow.h).
#include "TextExportFlow.h"

#include <vector>

#include "wlib/ClTxtOutDlg.h"
#include "frame/TextOutSettings.h"
#include "win/cstring.h"

namespace bonustext {

ExportResult RunExport(CWnd* owner, TextSet& set, const ExportSettings& settings, const std::function<long()>& useTimeTexts,
                       const std::function<long(long kind, const char* path)>& write) {
  ExportResult out;
  const StTXTOUTSAVE saved = textout::Load(settings.saveKey);
  ClTxtOutDlg dlg(owner);
  textout::Preset(dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments(settings.fileName));
  ClTextAccessor* rows = set.lineAcr.get();
  std::vector<StTAOrder> order(static_cast<size_t>(rows->GetFormatCount()));
  dlg.SetTextAccessor(rows);
  rows->SetOrder(order.data(), static_cast<long>(order.size()));
  rows->LoadOrder(0);
  if (settings.timeTexts) {
    dlg.SetShowTimePause(1);
    dlg.SetSaveID(settings.dialogId);
    dlg.SetParentID(settings.parentId);
  }
  if (dlg.DoModal() != 1) return out;
  if (settings.timeTexts && dlg.GetModeTimePause() == 1)
    if (long r = useTimeTexts()) {
      out.code = r;
      return out;
    }
  char path[261] = "";
  dlg.GetIO(&out.kind, path, sizeof path);
  textout::Follow(dlg, rows, set.titleAcr.get(), {set.headAcr.get()});
  out.code = write(out.kind, path);
  out.written = true;
  rows->SaveOrder(0);
  dlg.SendFileAndSaveData(owner);
  textout::Store(dlg, settings.saveKey, out.kind, path);
  if (out.code >= 0) out.logName = dlg.OutputLogName(out.kind, path, sizeof path);
  return out;
}

}  // namespace bonustext
