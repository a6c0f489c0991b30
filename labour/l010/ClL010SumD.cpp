// Dialog 7001 (see ClL010SumD.h).
#include "ClL010SumD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/LabourModule.h"
#include "l010/ClL010Proc.h"
#include "l010/res/L010_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"

namespace {
// Runs the modal dialog that picks the tally's start month and department. OnInitDialog builds the
// control helper, finds the start list among its objects and fills both lists; ShowEndYM then
// derives the end month, and does so again on each change of the start. OnStart writes the choice
// into the caller's conditions just before it ends the dialog with IDOK, so cancelling leaves them
// as they were. Setup failures end the dialog with a negative code, which DoModal returns.
void L010DlgShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}
}  // namespace

BEGIN_MESSAGE_MAP(ClL010SumD, CDialog)
  ON_MESSAGE(kLabourFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_L010_OK, OnStart)
  ON_BN_CLICKED(IDC_L010_CANCEL, OnCancelBtn)
  ON_BN_CLICKED(IDC_L010_HELP, OnHelpBtn)
  ON_CBN_SELCHANGE(IDC_L010_START, OnSelChange)
END_MESSAGE_MAP()

ClL010SumD::ClL010SumD(CWnd* parent, StL010JOKENINFO* cond, long eraFlag)
    : CDialog(IDD_L010_SUM, parent), m_cond(cond), m_era(eraFlag) {}

// m_start points to an object obtained from m_sub, so it is not deleted separately.
ClL010SumD::~ClL010SumD() { delete m_sub; }

INT_PTR ClL010SumD::DoModal() {
  AFX_MANAGE_RESOURCES use(LabourModule());
  return CDialog::DoModal();
}

BOOL ClL010SumD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_cond) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, LabourModule(), IDD_L010_SUM, kLabourFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  // The cast gives null if the object is not a CComboSub; the next check then treats that like a
  // missing control.
  for (UINT i = 0; i < m_sub->GetCount() && !m_start; ++i)
    if (m_sub->GetID(i) == IDC_L010_START) m_start = dynamic_cast<CComboSub*>(m_sub->GetSubObject(i));
  if (!m_start) return EndDialog(-10005), FALSE;
  InitLists();
  ShowEndYM();
  // Gives the start list the department list's row height; CB_ERR is negative, so a failed query
  // changes nothing.
  const LRESULT h = SendDlgItemMessage(IDC_L010_BUMON, CB_GETITEMHEIGHT, 0);
  if (h > 0) SendDlgItemMessage(IDC_L010_START, CB_SETITEMHEIGHT, 0, h);
  return TRUE;
}

void ClL010SumD::InitLists() {
  // A failure here is reported, but the department list is still filled and the dialog stays open.
  if (!m_start->MakePayTermList(m_era == 1 ? 1 : 0, m_cond->MinStartYM, m_cond->NowYM, 0, m_cond->StartYM, nullptr))
    L010DlgShow(this, -10006);
  if (long r = m_sub->PullMakeList(IDC_L010_BUMON, 5, static_cast<unsigned long>(m_cond->BumonID),
                                   static_cast<unsigned long>(-1), PULL_ZENSHA);
      r != 0)
    return L010DlgShow(this, r);
  if (m_cond->BumonID != 0) m_sub->SetCurCode(IDC_L010_BUMON, m_cond->BumonID);
}

void ClL010SumD::ShowEndYM() {
  long start = 0;
  // Cleared first, so the end field goes blank when no start month is selected. A start of 202404
  // shows the end 202503.
  m_end[0] = '\0';
  if (m_start && m_start->GetPayTermCurYM(&start))
    m_ymd.ConvYMFromSeirekiYM(ClL010Proc::EndOf(static_cast<int32_t>(start)), m_era == 1 ? 1 : 0, 3, m_end);
  SetDlgItemText(IDC_L010_END, m_end);
}

void ClL010SumD::OnSelChange() { ShowEndYM(); }

void ClL010SumD::OnStart() {
  long start = 0;
  // Without a selected month the dialog stays open and the conditions are not touched.
  if (!m_start || !m_start->GetPayTermCurYM(&start)) return L010DlgShow(this, -23006);
  m_cond->StartYM = static_cast<int32_t>(start);
  m_cond->EndYM = ClL010Proc::EndOf(m_cond->StartYM);
  m_cond->BumonID = m_sub ? m_sub->GetCurCode(IDC_L010_BUMON) : 0;
  std::memset(m_cond->BumonName, 0, sizeof m_cond->BumonName);
  if (m_sub) m_sub->GetCurData(IDC_L010_BUMON, m_cond->BumonName, sizeof m_cond->BumonName, 1);
  m_cond->BumonName[sizeof m_cond->BumonName - 1] = '\0';
  EndDialog(IDOK);
}

void ClL010SumD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "L/L010SumD.htm"); }

// Enter is passed to the helper as key code 13 and does not close the dialog through
// CDialog::OnOK.
void ClL010SumD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClL010SumD::OnCancelBtn() { EndDialog(IDCANCEL); }

void ClL010SumD::OnCancel() {
  // While CheckPullDown reports nonzero, Esc leaves the dialog open; the cancel button has no such
  // check.
  if (m_sub && m_sub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}

LRESULT ClL010SumD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
