// The start of each conversion dialog (see ConvDialogStart.h).
#include "ConvDialogStart.h"

#include <new>

#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "win/afxwnd.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace convdlg {

HINSTANCE Module() { return WmFindModule("ZAMCNV"); }

bool StartDialog(CDialog* dlg, CDlgSub* sub, CDialogSub** base, UINT templateId, UINT funcMsg) {
  *base = new (std::nothrow) CDialogSub(0);
  if (!*base) {
    ClMsgMgr::Instance()->DispErrMsg(dlg, -10000, 0, "");
    dlg->EndDialog(-10000);
    return false;
  }
  sub->CenteringDialog(dlg);
  AFX_MANAGE_RESOURCES use(Module());
  if (!(*base)->InitDll(dlg, Module(), templateId, funcMsg, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(dlg, -10005, 0, "");
    dlg->EndDialog(-10005);
    return false;
  }
  return true;
}

}  // namespace convdlg
