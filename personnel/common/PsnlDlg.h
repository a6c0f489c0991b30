// What the personnel dialogs share: showing a message id, reading a
// control's text, moving the focus, and opening the dialog base over the
// module's template (a failure ends the dialog with -10000 or -10005).
#pragma once

#include <new>

#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "win/afxwnd.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace psnldlg {

constexpr UINT kFuncKey = 1204;

inline void Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}
inline CString Text(CWnd* dlg, int id) {
  CString s;
  dlg->GetDlgItemText(id, s);
  return s;
}
inline void Focus(CWnd* dlg, int id) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetFocus();
}
inline HINSTANCE Module() { return WmFindModule("QELBPSNL"); }

inline CDialogSub* Open(CDialog* dlg, UINT id, void* reader) {
  auto* sub = reader ? new (std::nothrow) CDialogSub(reader) : new (std::nothrow) CDialogSub(0);
  if (!sub) {
    dlg->EndDialog(-10000);
    return nullptr;
  }
  CDlgSub().CenteringDialog(dlg);
  if (!sub->InitDll(dlg, Module(), id, kFuncKey, 0, 0, 0, 0, 1)) {
    delete sub;
    dlg->EndDialog(-10005);
    return nullptr;
  }
  return sub;
}

}  // namespace psnldlg
