// Dialog 7002 (see ClL030ShuD.h).
#include "ClL030ShuD.h"

#include <cstdio>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "common/LabourModule.h"
#include "common/LabourPage.h"
#include "l030/ClL030Proc.h"
#include "l030/res/L030_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"

BEGIN_MESSAGE_MAP(ClL030ShuD, CDialog)
  ON_MESSAGE(kLabourFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_L030_START, OnStart)
  ON_BN_CLICKED(IDC_L030_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClL030ShuD::ClL030ShuD(CWnd* parent) : CDialog(IDD_L030_SHU, parent) {}

ClL030ShuD::~ClL030ShuD() { delete m_sub; }

INT_PTR ClL030ShuD::DoModal() {
  AFX_MANAGE_RESOURCES use(LabourModule());
  return CDialog::DoModal();
}

BOOL ClL030ShuD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, LabourModule(), IDD_L030_SHU, kLabourFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  if (long r = m_sub->PullMakeList(IDC_L030_BUMON, 5, static_cast<unsigned long>(m_cond.BumonID),
                                   static_cast<unsigned long>(-1), PULL_ZENSHA);
      r != 0)
    labour::Show(this, r);
  else if (m_cond.BumonID != 0)
    m_sub->SetCurCode(IDC_L030_BUMON, m_cond.BumonID);
  ShowDate(IDC_L030_LOSTFROM, m_cond.LostFrom);
  ShowDate(IDC_L030_LOSTTO, m_cond.LostTo);
  m_ready = true;
  return TRUE;
}

void ClL030ShuD::ShowDate(UINT id, long ymd) {
  char t[32] = {};
  if (ymd > 0) {
    if (m_proc) m_proc->FormatDate(ymd, t, sizeof t);
    else if (m_western) m_ymd.ConvSeireki(t, static_cast<LONG>(ymd), 0);
    else m_ymd.ConvWareki(t, static_cast<LONG>(ymd), 0);
  }
  SetDlgItemText(id, t);
  std::snprintf(id == IDC_L030_LOSTFROM ? m_from : m_to, sizeof m_from, "%s", t);
}

long ClL030ShuD::ParseDate(const char* text) {
  LONG v = 0;
  if (!text || !*text || !m_ymd.ConvSeireki(&v, text)) return 0;
  if (m_ymd.CheckDate(v) != 0) return 0;
  const short y = static_cast<short>(v / 10000), m = static_cast<short>(v / 100 % 100);
  if (v % 100 > m_ymd.GetMaxDay(y, m)) return 0;
  return v;
}

// A date box left: a date shown again in the normal form, else emptied.
void ClL030ShuD::LeaveDate(UINT id) {
  CString t;
  GetDlgItemText(id, t);
  if (t.IsEmpty()) return;
  const long v = ParseDate(t.GetString());
  (id == IDC_L030_LOSTFROM ? m_cond.LostFrom : m_cond.LostTo) = static_cast<int32_t>(v);
  ShowDate(id, v);
}

BOOL ClL030ShuD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (m_ready && (id == IDC_L030_LOSTFROM || id == IDC_L030_LOSTTO)) {
    if (code == EN_SETFOCUS) {
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (code == EN_KILLFOCUS) {
      LeaveDate(id);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClL030ShuD::OnStart() {
  m_cond.BumonID = m_sub ? m_sub->GetCurCode(IDC_L030_BUMON) : 0;
  if (m_cond.BumonID < 0) m_cond.BumonID = 0;
  CString t;
  GetDlgItemText(IDC_L030_LOSTFROM, t);
  const long from = ParseDate(t.GetString());
  if (!from) {
    labour::Show(this, -10071);
    return GotoDlgCtrl(GetDlgItem(IDC_L030_LOSTFROM));
  }
  GetDlgItemText(IDC_L030_LOSTTO, t);
  const long to = ParseDate(t.GetString());
  if (!to) {
    labour::Show(this, -10071);
    return GotoDlgCtrl(GetDlgItem(IDC_L030_LOSTTO));
  }
  if (to < from) {
    labour::Show(this, -23200);
    return GotoDlgCtrl(GetDlgItem(IDC_L030_LOSTFROM));
  }
  m_cond.LostFrom = static_cast<int32_t>(from);
  m_cond.LostTo = static_cast<int32_t>(to);
  m_ready = false;
  EndDialog(IDOK);
}

void ClL030ShuD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "L/L030SHUDLG.htm"); }

void ClL030ShuD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClL030ShuD::OnCancel() {
  if (m_sub && m_sub->CheckPullDown()) return;
  m_ready = false;
  EndDialog(IDCANCEL);
}

LRESULT ClL030ShuD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
