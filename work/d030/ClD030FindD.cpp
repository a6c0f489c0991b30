// The plan-and-result search: work group, department, code range and
// employment state, accepted only when someone matches in the month shown.
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/WorkCodeRange.h"
#include "common/WorkDlg.h"
#include "d030/ClD030Dlgs.h"
#include "d030/ClD030Proc.h"
#include "d030/res/D030_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/wndres.h"

namespace {

// Lets the user edit a set of search conditions and hands them back only when they match someone.
// OnInitDialog fills the controls from the caller's conditions; the start button or F12 runs
// Start, which reads them into a copy, checks the code range and asks ClD030Proc for the count.
// Only a match writes the copy back and closes the dialog. Enter and Escape go through the
// CDialogSub helper first.
const int kD030Status[3] = {IDC_D030F_ALL, IDC_D030F_ACTIVE, IDC_D030F_RETIRED};

}  // namespace

ClD030FindD::ClD030FindD(CWnd* parent, ClD030Proc* proc, StD030FINDCOND* find, long ym)
    : CDialog(IDD_D030_FIND, parent), m_proc(proc), m_find(find), m_ym(ym) {}
ClD030FindD::~ClD030FindD() { delete m_sub; }

INT_PTR ClD030FindD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

BOOL ClD030FindD::OnInitDialog() {
  CDialog::OnInitDialog();
  // The error code also becomes the result of DoModal, so the caller can tell a failed start from
  // a cancel.
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_find || !m_proc) return end(-10007);
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_FIND, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  long r = m_sub->PullMakeList(IDC_D030F_BUMON, 5, static_cast<unsigned long>(m_find->BumonID),
                               static_cast<unsigned long>(-1), PULL_ZENSHA);
  // The second list is built only if the first succeeded, so a failure in either one reaches the
  // check below.
  if (r >= 0)
    r = m_sub->PullMakeList(IDC_D030F_GROUP, 30, static_cast<unsigned long>(m_find->WorkGroupID), 0,
                            PULL_SHITEINASHI);
  if (r < 0) return end(-10006);
  workrange::Init(this, IDC_D030F_FROM, IDC_D030F_TO, m_find->ShainFrom, m_find->ShainTo);
  workrange::CheckOf(this, kD030Status, m_find->Status);
  return TRUE;
}

void ClD030FindD::Start() {
  StD030FINDCOND next = *m_find;
  next.BumonID = static_cast<int32_t>(m_sub->GetCurCode(IDC_D030F_BUMON));
  next.WorkGroupID = static_cast<int32_t>(m_sub->GetCurCode(IDC_D030F_GROUP));
  const long from = workrange::Code(this, IDC_D030F_FROM), to = workrange::Code(this, IDC_D030F_TO);
  workrange::ReadOf(this, kD030Status, &next.Status);
  // -1 stands for an open end, 0 below and 999999 above: 500 to -1 passes, 500 to 100 is refused.
  if ((to == -1 ? 999999 : to) < (from == -1 ? 0 : from)) {
    WorkShowError(this, -31219);
    GetDlgItem(IDC_D030F_FROM)->SetFocus();
    // Selects the whole entry so that the next typing replaces it.
    SendDlgItemMessage(IDC_D030F_FROM, EM_SETSEL, 0, -1);
    return;
  }
  next.ShainFrom = static_cast<int32_t>(from);
  next.ShainTo = static_cast<int32_t>(to);
  // The conditions are kept only once someone matches: a cancel after a
  // refusal leaves the window's conditions as they were.
  long count = 0;
  long r = m_proc->GetStaffCount(next, m_ym, &count);
  // No match is turned into an error code and takes the same way out as a failed count.
  if (r == 0 && count == 0) r = -31200;
  if (r) {
    WorkShowError(this, r);
    GetDlgItem(IDC_D030F_BUMON)->SetFocus();
    return;
  }
  *m_find = next;
  m_changed = 1;
  // Calls the base class directly, because this class's own OnOK only passes Enter to the helper.
  CDialog::OnOK();
}

void ClD030FindD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030FindD::OnCancel() {
  // Without a helper, as after a failed start, the dialog closes at once; otherwise a zero from
  // DialogKeyDown keeps it open.
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD030FindD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_D030F_START) return Start(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030F_CANCEL) return OnCancel(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030F_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "D/D030FindDlg.htm"), TRUE;
  if (workrange::Notice(this, id, code, IDC_D030F_FROM, IDC_D030F_TO)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// Function keys arrive as the message registered with InitDll and end here, whether or not the key
// has a use.
LRESULT ClD030FindD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D030FindDlg.htm");
    if (wParam == VK_F12) Start();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
