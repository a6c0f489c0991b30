// Dialog 9402 (see ClT070ChohyoD.h). The support page behind its link is
// a setting: [T070] SupportURL in the program folder's Wagemont.ini; with
// none the link is disabled.
#include "ClT070ChohyoD.h"

#include <new>

#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "Statictip.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "win/afxctl.h"
#include "win/profile.h"
#include "win/wndres.h"
#include "wlib/hyperlink.h"

namespace {

// These message numbers are handed to InitDll and mapped below to OnFuncKey and OnRadioCheck, so
// both places must use the same constants.
constexpr UINT kT070ChohyoFuncKey = 1204, kT070ChohyoRadio = 1294;
// The position in this table less nothing but its zero base is the layout: entry 0 is layout 1,
// entry 5 is layout 6. The picture and bitmap tables follow the same order, so a change here must
// be made in the three together.
const UINT kT070ChohyoRadios[6] = {IDC_T070C_KF210, IDC_T070C_KF211, IDC_T070C_KF230,
                                   IDC_T070C_KF231, IDC_T070C_KF232, IDC_T070C_A4YOKO};
const UINT kT070ChohyoPics[6] = {IDC_T070C_PIC1, IDC_T070C_PIC2, IDC_T070C_PIC3,
                                 IDC_T070C_PIC4, IDC_T070C_PIC5, IDC_T070C_PIC6};
const UINT kT070ChohyoBitmaps[6] = {IDB_T070C_KF210, IDB_T070C_KF211, IDB_T070C_KF230,
                                    IDB_T070C_KF231, IDB_T070C_KF232, IDB_T070C_A4YOKO};

HINSTANCE T070ChohyoModule() { return WmFindModule("ZAMBTOOL"); }

// The reverse of RadioOf. Zero means the id is not a layout radio, and callers use it as that
// test.
int T070ChohyoLayoutOf(UINT id) {
  for (int i = 0; i < 6; ++i)
    if (kT070ChohyoRadios[i] == id) return i + 1;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClT070ChohyoD, CDialog)
  ON_MESSAGE(kT070ChohyoFuncKey, OnFuncKey)
  ON_MESSAGE(kT070ChohyoRadio, OnRadioCheck)
  ON_BN_CLICKED(IDC_T070C_SET, OnSet)
  ON_BN_CLICKED(IDC_T070C_HELP, OnHelpBtn)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_T070C_KF210, IDC_T070C_A4YOKO, OnRadio)
END_MESSAGE_MAP()

ClT070ChohyoD::ClT070ChohyoD(CWnd* parent, ClT070Proc* proc, const StPBPRNSTATE& slip, int kind)
    : CDialog(IDD_T070_CHOHYO, parent), m_pProc(proc), m_slip(slip), m_nKind(kind) {}

// STM_SETIMAGE does not hand the bitmaps over to the controls, so the dialog deletes them itself.
// Members left null by an early exit from OnInitDialog do no harm here.
ClT070ChohyoD::~ClT070ChohyoD() {
  delete m_pSub;
  delete m_pTip;
  delete m_pLink;
  for (HBITMAP& b : m_hPictures)
    if (b) {
      DeleteObject(b);
      b = nullptr;
    }
}

UINT ClT070ChohyoD::RadioOf(int layout) { return layout >= 1 && layout <= 6 ? kT070ChohyoRadios[layout - 1] : 0; }

INT_PTR ClT070ChohyoD::DoModal() {
  // The dialog template lives in the other module, so its resources must stay selected until the
  // modal loop returns.
  AFX_MANAGE_RESOURCES use(T070ChohyoModule());
  return CDialog::DoModal();
}

BOOL ClT070ChohyoD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    // The code given to EndDialog becomes DoModal's result, so the caller receives the negative
    // error instead of a layout.
    return EndDialog(-10000), FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T070ChohyoModule(), IDD_T070_CHOHYO, kT070ChohyoFuncKey, 0, kT070ChohyoRadio, 0, 0,
                       1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  m_pTip = new (std::nothrow) ClStatictip;
  // The tip and the link are extras: if either cannot be allocated, the dialog still opens.
  if (m_pTip) m_pTip->SetToolTip(this, IDC_T070C_HINT, 285, 800, 30000, 500);
  CString ini;
  ClFileMgr::Instance()->GetExePath(ini);
  ClFileMgr::AddBackSlash(ini);
  ini += "Wagemont.ini";
  char url[512] = {};
  GetPrivateProfileString("T070", "SupportURL", "", url, sizeof url, ini);
  m_pLink = new (std::nothrow) CHyperLink;
  if (m_pLink) {
    m_pLink->SetFontColor(0xEE0000);
    m_pLink->SetURL(url);
    m_pLink->SubclassDlgItem(IDC_T070C_LINK, this);
    // Sent through the link object, so the control has to be subclassed before this line.
    m_pLink->SendMessage(WM_MOUSEMOVE, 0, 0);
  }
  if (!url[0]) GetDlgItem(IDC_T070C_LINK)->EnableWindow(FALSE);
  for (int i = 0; i < 6; ++i) {
    m_hPictures[i] = LoadBitmap(T070ChohyoModule(), MAKEINTRESOURCE(kT070ChohyoBitmaps[i]));
    SendDlgItemMessage(kT070ChohyoPics[i], STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(m_hPictures[i]));
  }
  // The stored index is the layout number less one.
  const long index = m_pProc ? m_pProc->ReadFormSettings() : -1;
  // A stored 2 becomes layout 3. A negative index is kept unchanged in m_nOpened, which OnCancel
  // returns, while m_nChoice is reset to 0 below.
  m_nChoice = m_nOpened = index >= 0 && index <= 5 ? static_cast<int>(index) + 1 : static_cast<int>(index);
  if (const UINT radio = RadioOf(m_nChoice)) {
    CheckRadioButton(IDC_T070C_KF210, IDC_T070C_A4YOKO, radio);
    GotoDlgCtrl(GetDlgItem(radio));
    // FALSE tells the dialog manager that the focus was already set; TRUE would move it off the
    // chosen radio.
    return FALSE;
  }
  CheckDlgButton(IDC_T070C_KF210, BST_UNCHECKED);
  // With no layout chosen there is nothing to set, so the button waits for a choice.
  GetDlgItem(IDC_T070C_SET)->EnableWindow(FALSE);
  m_nChoice = 0;
  return TRUE;
}

void ClT070ChohyoD::OnRadio(UINT id) {
  if (IsDlgButtonChecked(id)) m_nChoice = T070ChohyoLayoutOf(id);
}

void ClT070ChohyoD::Choose(UINT id) {
  // CheckDlgButton raises no click notification, so OnRadio is called by hand, and only after the
  // checks are set, because it reads them.
  for (UINT r : kT070ChohyoRadios) CheckDlgButton(r, r == id ? BST_CHECKED : BST_UNCHECKED);
  OnRadio(id);
  GetDlgItem(IDC_T070C_SET)->EnableWindow(TRUE);
}

LRESULT ClT070ChohyoD::OnRadioCheck(WPARAM id, LPARAM) {
  if (m_nChoice != 0) GetDlgItem(IDC_T070C_SET)->EnableWindow(TRUE);
  // Other ids are held back, as OnRadio could otherwise turn the choice into 0.
  if (T070ChohyoLayoutOf(static_cast<UINT>(id))) OnRadio(static_cast<UINT>(id));
  return 0;
}

BOOL ClT070ChohyoD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* focus = GetFocus();
    const UINT id = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
    // Enter on a layout radio selects that layout. Returning TRUE consumes the key, so it does not
    // go on to the default button and OnOK.
    if (focus && focus->GetParent() == this && T070ChohyoLayoutOf(id)) {
      Choose(id);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClT070ChohyoD::OnSet() {
  // The dialog's result is the layout number itself, 1 to 6, so 1 and 2 must not be read as IDOK
  // and IDCANCEL. Without a choice the dialog stays open.
  if (m_nChoice >= 1 && m_nChoice <= 6) EndDialog(m_nChoice);
}

void ClT070ChohyoD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T070ChohyoD.htm"); }

void ClT070ChohyoD::OnOK() {
  // Enter elsewhere is passed on as key 13; the base OnOK is not called, so this handler does not
  // itself end the dialog.
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// Cancelling returns the value found at opening, whatever was clicked since.
void ClT070ChohyoD::OnCancel() { EndDialog(m_nOpened); }

LRESULT ClT070ChohyoD::OnFuncKey(WPARAM key, LPARAM) {
  // A negative key state means the key is down, so F1 and F12 act only without Alt, Ctrl or Shift.
  if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return 0;
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
