/*
 * Moves text export settings between a saved record, the export dialog and the text accessors.
 * Load fetches a record that Preset can put into the dialog, and Ask ties the dialog to the main
 * accessor and runs it. Follow then gives other accessors the dialog's delimiter and quote, and
 * Store writes the choices back in the layout Load reads.
 */
#include "frame/TextOutSettings.h"

#include <cstdio>

#include "ClFileMgr.h"
#include "ClSaveMgr.h"
#include "ClTextAccessor.h"
#include "wlib/ClTxtOutDlg.h"
#include "win/cstring.h"

namespace textout {

StTXTOUTSAVE Load(const char* saveId) {
  StTXTOUTSAVE s;
  ClSaveMgr::Instance()->GetSaveData(2, saveId, &s, sizeof s);
  // The record is filled as raw bytes, so the forced zero keeps Path a bounded C string.
  s.Path[sizeof s.Path - 1] = '\0';
  return s;
}

CString InDocuments(const char* name) {
  CString dir;
  if (ClFileMgr::Instance()->GetMyDocumentsPath(dir) != 1) ClFileMgr::Instance()->GetExePath(dir);
  // An empty folder gets no backslash, so the result is then the bare name.
  if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '\\') dir += "\\";
  return dir + name;
}

void Preset(ClTxtOutDlg& dlg, const StTXTOUTSAVE& saved, const char* path) {
  dlg.SetDelim(saved.Delim);
  dlg.SetQuote(saved.Quote);
  dlg.SetSelect(saved.Select);
  dlg.SetIO(saved.Kind, path);
}

void Follow(const ClTxtOutDlg& dlg, ClTextAccessor* body, ClTextAccessor* titles,
            std::initializer_list<ClTextAccessor*> others) {
  const auto delim = static_cast<ClTextAccessor::delimiter>(dlg.GetDelim());
  const auto quote = static_cast<ClTextAccessor::quote>(dlg.GetQuote());
  for (ClTextAccessor* a : others)
    if (a) a->SetMode(delim, quote);
  // Past this point body is dereferenced; it may be null only when titles is null.
  if (!titles) return;
  titles->SetMode(delim, quote);
  titles->SetSelectFlag(body->GetSelectFlag());
  titles->SetOrder(body->GetOrder(), body->GetOrderCount());
}

void Store(const ClTxtOutDlg& dlg, const char* saveId, long kind, const char* path) {
  StTXTOUTSAVE s;
  s.Delim = static_cast<int32_t>(dlg.GetDelim());
  s.Quote = static_cast<int32_t>(dlg.GetQuote());
  s.Select = static_cast<int32_t>(dlg.GetSelect());
  s.Kind = static_cast<int32_t>(kind);
  // A path too long for the record is cut to fit; null is stored as an empty string.
  std::snprintf(s.Path, sizeof s.Path, "%s", path ? path : "");
  ClSaveMgr::Instance()->SetSaveData(2, saveId, &s, sizeof s);
}

bool Ask(ClTxtOutDlg& dlg, ClTextAccessor* body, std::vector<StTAOrder>* order, const char* saveId, long parentId,
         long* kind, char* path, long pathSize) {
  dlg.SetTextAccessor(body);
  // One blank entry per format must exist before LoadOrder runs. Body receives a pointer into the
  // caller's vector, so don't resize it while body may still use it.
  order->assign(static_cast<size_t>(body->GetFormatCount()), StTAOrder{});
  body->SetOrder(order->data(), 0);
  body->LoadOrder(0);
  dlg.SetSaveID(saveId);
  dlg.SetParentID(parentId);
  if (dlg.DoModal() != 1) return false;
  dlg.GetIO(kind, path, pathSize);
  return true;
}

}  // namespace textout
