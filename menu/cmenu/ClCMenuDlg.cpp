// The display settings of the calendar menu.
#include "cmenu/ClCMenuDlg.h"

#include <cstring>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "res/CMenu_res.h"
#include "win/commdlg.h"
#include "win/wndres.h"

namespace {
// The buttons in colour order: text, background, Monday .. Saturday, Sunday.
const UINT kCMenuDlgButtons[9] = {IDC_CMENUDLG_TEXT, IDC_CMENUDLG_BACK, IDC_CMENUDLG_MON,
                                  IDC_CMENUDLG_TUE,  IDC_CMENUDLG_WED,  IDC_CMENUDLG_THU,
                                  IDC_CMENUDLG_FRI,  IDC_CMENUDLG_SAT,  IDC_CMENUDLG_SUN};
// Each button's custom colours, kept for the life of the process.
COLORREF g_cmenuCustom[9][16] = {};
}  // namespace

ClCMenuDlg::ClCMenuDlg(CWnd* parent, int32_t* colours) : CDialog(IDD_CMENU_COLOURS, parent), m_colours(colours) {
  std::memcpy(m_work, colours, sizeof m_work);
}

ClCMenuDlg::~ClCMenuDlg() { delete m_sub; }

INT_PTR ClCMenuDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMDCMNU"));
  return CDialog::DoModal();
}

long CMenuOpenInputBase(CDialog* dlg, CDlgSub* base, UINT templateId, UINT radioMsg, CDialogSub** out) {
  long r = 0;
  *out = new (std::nothrow) CDialogSub(0);
  if (!*out) {
    r = -10000;
  } else {
    base->CenteringDialog(dlg);
    if (!(*out)->InitDll(dlg, WmFindModule("ZAMDCMNU"), templateId, 1204, 0, radioMsg, 0, 0, 1)) r = -10005;
  }
  if (r) {
    ClMsgMgr::Instance()->DispErrMsg(dlg, r, 0, "");
    dlg->EndDialog(static_cast<int>(r));
  }
  return r;
}

BOOL ClCMenuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CMenuOpenInputBase(this, this, IDD_CMENU_COLOURS, 0, &m_sub);
  return FALSE;
}

void ClCMenuDlg::PickColour(int index) {
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = m_hWnd;
  cc.rgbResult = static_cast<COLORREF>(m_work[index]);
  cc.lpCustColors = g_cmenuCustom[index];
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (ChooseColor(&cc)) m_work[index] = static_cast<int32_t>(cc.rgbResult);
}

void ClCMenuDlg::Accept() {
  std::memcpy(m_colours, m_work, sizeof m_work);
  EndDialog(IDOK);
}

void ClCMenuDlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClCMenuDlg::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClCMenuDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    for (int i = 0; i < 9; ++i)
      if (id == kCMenuDlgButtons[i]) return PickColour(i), TRUE;
    if (id == IDC_CMENUDLG_OK) return Accept(), TRUE;
    if (id == IDC_CMENUDLG_HELP) return ClHelpMgr::DispTopic("CORVEL.chm", "O/cmenudlg.htm"), TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClCMenuDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 1204) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", "O/cmenudlg.htm");
    if (wParam == VK_F12) Accept();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
