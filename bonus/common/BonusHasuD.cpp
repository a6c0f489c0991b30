// The shared previous-fraction dialog (see BonusHasuD.h).
#include "BonusHasuD.h"

#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "win/ctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {
CString BonusHasuComma(CY v) {
  CString s;
  CConv().CommaStr(s, v, 0);
  return s;
}
}  // namespace

BEGIN_MESSAGE_MAP(ClBonusHasuD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
END_MESSAGE_MAP()

ClBonusHasuD::ClBonusHasuD(CWnd* parent, StBONUSHASUDATA* data, const Ids& ids)
    : CDialog(ids.dialog, parent), m_ids(ids), m_pData(data) {}

ClBonusHasuD::~ClBonusHasuD() { delete m_pSub; }

INT_PTR ClBonusHasuD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClBonusHasuD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  SendDlgItemMessage(m_ids.amount, EM_LIMITTEXT, 9, 0);
  if (!m_pSub->InitDll(this, BonusModule(), m_ids.dialog, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  static const char* const kKinds[] = {"なし", "仮払い", "預かり"};
  const int32_t kind = m_pData ? m_pData->HasuAdjustType : -1;
  m_strKind = kind >= 0 && kind <= 2 ? kKinds[kind] : "";
  m_strKin = m_pData ? BonusHasuComma(m_pData->PrevHasuKin) : CString();
  SetDlgItemText(m_ids.kind, m_strKind);
  SetDlgItemText(m_ids.amount, m_strKin);
  GetDlgItem(m_ids.amount)->SetFocus();
  SendDlgItemMessage(m_ids.amount, EM_SETSEL, 0, -1);
  return FALSE;
}

BOOL ClBonusHasuD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == m_ids.set) return OnSettei(), TRUE;
  if (code == BN_CLICKED && id == m_ids.help) return OnHelp(), TRUE;
  if (id == m_ids.amount && code == EN_SETFOCUS) return SendDlgItemMessage(m_ids.amount, EM_SETSEL, 0, -1), TRUE;
  if (id == m_ids.amount && code == EN_KILLFOCUS) return OnAmountLeave(), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// Checked as typed: a whole number, digit-group commas and a leading minus
// allowed.
void ClBonusHasuD::OnAmountLeave() {
  GetDlgItemText(m_ids.amount, m_strKin);
  if (m_strKin.IsEmpty()) return;
  CY v{};
  m_strKin = CConv().Convert(m_strKin, &v, 0) ? BonusHasuComma(v) : CString();
  SetDlgItemText(m_ids.amount, m_strKin);
}

void ClBonusHasuD::OnSettei() {
  GetDlgItemText(m_ids.amount, m_strKin);
  LONG whole = 0;
  if (m_strKin.IsEmpty() || !CConv().Convert(m_strKin, &whole)) {
    ClMsgMgr::Instance()->DispErrMsg(this, m_ids.badAmount, 0, "");
    GetDlgItem(m_ids.amount)->SetFocus();
    return;
  }
  CY v{};
  CConv().Convert(m_strKin, &v, 0);
  if (m_pData) m_pData->PrevHasuKin = v;
  EndDialog(IDOK);
}

void ClBonusHasuD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "R/r020hasd.htm"); }

void ClBonusHasuD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClBonusHasuD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClBonusHasuD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnSettei();
  return 0;
}
