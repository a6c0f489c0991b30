// Dialog 4105 (see ClR030HasD.h).
#include "ClR030HasD.h"

#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "res/R030_res.h"
#include "win/ctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {

CString R030HasDComma(CY v) {
  CString s;
  CConv().CommaStr(s, v, 0);
  return s;
}
}  // namespace

BEGIN_MESSAGE_MAP(ClR030HasD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_R030HAS_SET, OnSettei)
  ON_BN_CLICKED(IDC_R030HAS_HELP, OnHelp)
  ON_EN_SETFOCUS(IDC_R030HAS_AMOUNT, OnAmountFocus)
  ON_EN_KILLFOCUS(IDC_R030HAS_AMOUNT, OnAmountLeave)
END_MESSAGE_MAP()

ClR030HasD::ClR030HasD(CWnd* parent, StR030HASUDATA* data) : CDialog(IDD_R030_HAS, parent), m_pData(data) {}

ClR030HasD::~ClR030HasD() { delete m_pSub; }

INT_PTR ClR030HasD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClR030HasD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  SendDlgItemMessage(IDC_R030HAS_AMOUNT, EM_LIMITTEXT, 9, 0);
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R030_HAS, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  static const char* const kKinds[] = {"なし", "仮払い", "預かり"};
  const int32_t kind = m_pData ? m_pData->HasuAdjustType : -1;
  m_strKind = kind >= 0 && kind <= 2 ? kKinds[kind] : "";
  m_strKin = m_pData ? R030HasDComma(m_pData->PrevHasuKin) : CString();
  SetDlgItemText(IDC_R030HAS_KIND, m_strKind);
  SetDlgItemText(IDC_R030HAS_AMOUNT, m_strKin);
  GetDlgItem(IDC_R030HAS_AMOUNT)->SetFocus();
  SendDlgItemMessage(IDC_R030HAS_AMOUNT, EM_SETSEL, 0, -1);
  return FALSE;
}

void ClR030HasD::OnAmountFocus() { SendDlgItemMessage(IDC_R030HAS_AMOUNT, EM_SETSEL, 0, -1); }

void ClR030HasD::OnAmountLeave() {
  GetDlgItemText(IDC_R030HAS_AMOUNT, m_strKin);
  if (m_strKin.IsEmpty()) return;
  CY v{};
  m_strKin = CConv().Convert(m_strKin, &v, 0) ? R030HasDComma(v) : CString();
  SetDlgItemText(IDC_R030HAS_AMOUNT, m_strKin);
}

// Checked as typed: a whole number, digit-group commas and a leading minus
// allowed.
void ClR030HasD::OnSettei() {
  GetDlgItemText(IDC_R030HAS_AMOUNT, m_strKin);
  LONG whole = 0;
  if (m_strKin.IsEmpty() || !CConv().Convert(m_strKin, &whole)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -17205, 0, "");
    GetDlgItem(IDC_R030HAS_AMOUNT)->SetFocus();
    return;
  }
  CY v{};
  CConv().Convert(m_strKin, &v, 0);
  if (m_pData) m_pData->PrevHasuKin = v;
  EndDialog(IDOK);
}

void ClR030HasD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "R/r020hasd.htm"); }

void ClR030HasD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClR030HasD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClR030HasD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnSettei();
  return 0;
}
