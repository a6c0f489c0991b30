// Dialog 9438 (see ClT070DenshiHaishinSentakuDlg.h).
#include "ClT070DenshiHaishinSentakuDlg.h"

#include <new>

#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/wndres.h"

namespace {
// Asks for one of two methods in a modal dialog and hands the choice back as the result of
// DoModal: 0 for the NOW button, 1 otherwise. Cancel gives IDCANCEL and a failed setup gives a
// negative code, so a caller has to tell these apart from the choice. F12, arriving as message
// 1204, does the same as the set button.
constexpr UINT kT070MethodFuncKey = 1204;
HINSTANCE T070MethodModule() { return WmFindModule("ZAMBTOOL"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClT070DenshiHaishinSentakuDlg, CDialog)
  ON_MESSAGE(kT070MethodFuncKey, OnFuncKey)
  ON_BN_CLICKED(IDC_T070C_SET, OnSet)
END_MESSAGE_MAP()

ClT070DenshiHaishinSentakuDlg::ClT070DenshiHaishinSentakuDlg(CWnd* parent) : CDialog(IDD_T070_METHOD, parent) {}

ClT070DenshiHaishinSentakuDlg::~ClT070DenshiHaishinSentakuDlg() { delete m_pSub; }

INT_PTR ClT070DenshiHaishinSentakuDlg::DoModal() {
  // The template is in ZAMBTOOL, so that module must be the resource source while the dialog is
  // created.
  AFX_MANAGE_RESOURCES use(T070MethodModule());
  return CDialog::DoModal();
}

BOOL ClT070DenshiHaishinSentakuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    return EndDialog(-10000), FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T070MethodModule(), IDD_T070_METHOD, kT070MethodFuncKey, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  // Only 1 preselects RESERVE; other values fall to NOW.
  const UINT radio = m_nMethod == 1 ? IDC_T070M_RESERVE : IDC_T070M_NOW;
  CheckRadioButton(IDC_T070M_RESERVE, IDC_T070M_NOW, radio);
  GotoDlgCtrl(GetDlgItem(radio));
  // FALSE keeps the focus just set; TRUE would let Windows move it.
  return FALSE;
}

void ClT070DenshiHaishinSentakuDlg::OnSet() { EndDialog(IsDlgButtonChecked(IDC_T070M_NOW) ? 0 : 1); }

// Enter is passed on as key 13 instead of closing the dialog with IDOK.
void ClT070DenshiHaishinSentakuDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClT070DenshiHaishinSentakuDlg::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT070DenshiHaishinSentakuDlg::OnFuncKey(WPARAM key, LPARAM) {
  if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return 0;
  if (key == VK_F12) OnSet();
  return 0;
}
