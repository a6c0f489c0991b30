// Dialog 24000, the confirmation of a conversion (see ClPreConvert.h).
#include "ClPreConvert.h"

#include "ClHelpMgr.h"
#include "ConvDialogStart.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "win/wndres.h"

namespace {
constexpr UINT kPreConvDlg = 24000, kPreConvOk = 24001, kPreConvCancel = 24002, kPreConvHelp = 24003,
               kPreConvBox = 24004, kPreConvHint = 24005, kPreConvHead = 24047, kPreConvMerge = 24048,
               kPreConvNote1 = 24049, kPreConvNote2 = 24050, kPreConvLine = 24051, kPreConvFuncMsg = 1204;

}  // namespace

BEGIN_MESSAGE_MAP(ClPreConvert, CDialog)
  ON_BN_CLICKED(kPreConvOk, OnOkButton)
  ON_BN_CLICKED(kPreConvHelp, OnHelpButton)
  ON_MESSAGE(kPreConvFuncMsg, OnFuncKey)
END_MESSAGE_MAP()

ClPreConvert::ClPreConvert(int* go, long code, long mode, CWnd* parent)
    : CDialog(kPreConvDlg, parent), m_pGo(go), m_code(code), m_mode(mode) {}

ClPreConvert::~ClPreConvert() { delete m_pSub; }

INT_PTR ClPreConvert::DoModal() {
  AFX_MANAGE_RESOURCES use(convdlg::Module());
  return CDialog::DoModal();
}

CString ClPreConvert::ProductName(long code) {
  if (code < 1 || code > 16) return CString("");
  static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  const long v = code + 8;
  CString name("Wagemont");
  if (v >= 10) name += kDigits[v / 10];
  name += kDigits[v % 10];
  return name;
}

void ClPreConvert::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL ClPreConvert::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!convdlg::StartDialog(this, this, &m_pSub, kPreConvDlg, kPreConvFuncMsg)) return FALSE;
  Layout();
  SetForegroundWindow();
  CheckDlgButton(kPreConvBox, BST_CHECKED);
  m_tip.SetToolTip(this, kPreConvHint, 127, 800, 30000, 500);
  return TRUE;
}

void ClPreConvert::Place(UINT id, int l, int t, int r, int b) {
  if (CWnd* w = GetDlgItem(id)) {
    w->MoveWindow(l, t, r - l, b - t, TRUE);
    w->Invalidate();
  }
}

void ClPreConvert::Hide(UINT id) {
  if (CWnd* w = GetDlgItem(id)) {
    w->EnableWindow(FALSE);
    w->ShowWindow(SW_HIDE);
  }
}

void ClPreConvert::Layout() {
  CRect frame;
  GetWindowRect(&frame);
  if (m_mode == 0 && m_code >= 1) {
    CString head;
    head.Format("%sで使用されているデータをコンバートします。", ProductName(m_code).GetString());
    SetDlgItemText(kPreConvHead, head);
    Hide(kPreConvMerge);
    Place(kPreConvNote1, 20, 45, 400, 60);
    Place(kPreConvNote2, 20, 60, 400, 75);
    Place(kPreConvBox, 115, 90, 270, 105);
    Place(kPreConvHint, 280, 88, 312, 106);  // "Hint!" whole in this face
    Place(kPreConvLine, 20, 120, 390, 122);
    Place(kPreConvOk, 80, 130, 180, 151);
    Place(kPreConvCancel, 185, 130, 285, 151);
    Place(kPreConvHelp, 290, 130, 390, 151);
    MoveWindow(frame.left, frame.top, frame.Width(), frame.Height() - 90, TRUE);
    CenteringDialog(this);
  } else if (m_mode == 1) {
    Place(kPreConvHead, 18, 10, 480, 25);
    SetDlgItemText(kPreConvHead, "旧製品のバックアップファイルが復元され、データベースが書き換えられました。");
    Place(kPreConvMerge, 18, 26, 400, 45);
    SetDlgItemText(kPreConvMerge, "本システムで利用するために、データコンバートを行います。");
    Place(kPreConvNote1, 18, 55, 400, 70);
    Hide(kPreConvNote2);
    Hide(kPreConvBox);
    Hide(kPreConvHint);
    Place(kPreConvLine, 20, 80, 420, 82);
    Place(kPreConvOk, 110, 90, 210, 111);
    Place(kPreConvCancel, 215, 90, 315, 111);
    Place(kPreConvHelp, 320, 90, 420, 111);
    MoveWindow(frame.left, frame.top, frame.Width() + 30, frame.Height() - 130, TRUE);
    CenteringDialog(this);
  }
}

void ClPreConvert::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(VK_RETURN);
}

void ClPreConvert::OnOkButton() {
  if (m_mode == 0)
    *m_pGo = IsDlgButtonChecked(kPreConvBox) == BST_CHECKED ? 1 : 0;
  else if (m_mode == 1)
    *m_pGo = 1;
  if (*m_pGo == 0 && ClMsgMgr::Instance()->DispNmlMsg(this, 32000, "") == IDNO) return;
  EndDialog(IDOK);
}

void ClPreConvert::OnHelpButton() {
  if (m_mode == 0)
    ClHelpMgr::DispTopic("Corvel.chm", "O/preconv.htm");
  else if (m_mode == 1)
    ClHelpMgr::DispTopic("Corvel.chm", "O/prerestore.htm");
}

LRESULT ClPreConvert::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1)
    OnHelpButton();
  else if (key == VK_F12)
    OnOkButton();
  return 0;
}
