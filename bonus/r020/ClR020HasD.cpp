// Dialog 4101 (see ClR020HasD.h).
#include "ClR020HasD.h"

#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "res/R020_res.h"
#include "win/ctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {

CString R020HasDComma(CY v) {
  CString s;
  CConv().CommaStr(s, v, 0);
  return s;
}
}  // namespace

BEGIN_MESSAGE_MAP(ClR020HasD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_R020HAS_SET, OnSettei)
  ON_BN_CLICKED(IDC_R020HAS_HELP, OnHelp)
  ON_EN_SETFOCUS(IDC_R020HAS_AMOUNT, OnAmountFocus)
  ON_EN_KILLFOCUS(IDC_R020HAS_AMOUNT, OnAmountLeave)
END_MESSAGE_MAP()

ClR020HasD::ClR020HasD(CWnd* parent, StR020HASUDATA* data) : CDialog(IDD_R020_HAS, parent), m_pData(data) {}

ClR020HasD::~ClR020HasD() { delete m_pSub; }

INT_PTR ClR020HasD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClR020HasD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  SendDlgItemMessage(IDC_R020HAS_AMOUNT, EM_LIMITTEXT, 9, 0);
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R020_HAS, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  static const char* const kKinds[] = {"なし", "仮払い", "預かり"};
  // A missing record or a kind outside 0 to 2 leaves the kind text blank, so the array is not
  // indexed out of range.
  const int32_t kind = m_pData ? m_pData->HasuAdjustType : -1;
  m_strKind = kind >= 0 && kind <= 2 ? kKinds[kind] : "";
  m_strKin = m_pData ? R020HasDComma(m_pData->PrevHasuKin) : CString();
  SetDlgItemText(IDC_R020HAS_KIND, m_strKind);
  SetDlgItemText(IDC_R020HAS_AMOUNT, m_strKin);
  GetDlgItem(IDC_R020HAS_AMOUNT)->SetFocus();
  SendDlgItemMessage(IDC_R020HAS_AMOUNT, EM_SETSEL, 0, -1);
  // FALSE tells the framework that the focus has been set already; TRUE would let it move to the
  // first control.
  return FALSE;
}

void ClR020HasD::OnAmountFocus() { SendDlgItemMessage(IDC_R020HAS_AMOUNT, EM_SETSEL, 0, -1); }

// Rewrites the text with commas when the field is left: 12345 turns into 12,345. Text that does
// not convert is cleared, and an empty field stays as it is.
void ClR020HasD::OnAmountLeave() {
  GetDlgItemText(IDC_R020HAS_AMOUNT, m_strKin);
  if (m_strKin.IsEmpty()) return;
  CY v{};
  m_strKin = CConv().Convert(m_strKin, &v, 0) ? R020HasDComma(v) : CString();
  SetDlgItemText(IDC_R020HAS_AMOUNT, m_strKin);
}

void ClR020HasD::OnSettei() {
  // Read again from the control, because F12 can arrive while the field still has the focus and
  // OnAmountLeave has not run.
  GetDlgItemText(IDC_R020HAS_AMOUNT, m_strKin);
  LONG whole = 0;
  // The conversion to LONG is only a test and its value is not used; the amount stored is
  // converted again as CY. An empty field is refused, so a zero has to be typed.
  if (m_strKin.IsEmpty() || !CConv().Convert(m_strKin, &whole)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -17105, 0, "");
    GetDlgItem(IDC_R020HAS_AMOUNT)->SetFocus();
    return;
  }
  CY v{};
  CConv().Convert(m_strKin, &v, 0);
  // The caller's record changes only here, so leaving by cancel keeps the old amount.
  if (m_pData) m_pData->PrevHasuKin = v;
  EndDialog(IDOK);
}

void ClR020HasD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "R/r020hasd.htm"); }

void ClR020HasD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClR020HasD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClR020HasD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnSettei();
  return 0;
}
