// The ledger copy (23084). A run copies to every checked target in one
// transaction; a failure rolls it back together with the ledger counts
// and log records the run had added, so nothing of it remains.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "common/WorkDlg.h"
#include "d030/ClD030Access.h"
#include "d030/ClD030Dlgs.h"
#include "d030/ClD030Proc.h"
#include "d030/res/D030_res.h"
#include "plib/dialogsub.h"
#include "win/wndres.h"

namespace {

// The wait cursor while a scope runs.
struct D030Wait {
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  ~D030Wait() { ::SetCursor(old); }
};

// The result points into the list and is valid only while the list is unchanged. An unknown id
// gives "", which prints as a blank column.
const char* D030MasterName(const std::vector<StD030MASTER>& list, long id) {
  for (const StD030MASTER& m : list)
    if (m.ID == id) return m.Name;
  return "";
}

}  // namespace

// Both pointers are borrowed and must outlive the dialog. The staff rows are copied in
// OnInitDialog, and Close writes back nothing but their link counts.
ClD030CopyD::ClD030CopyD(CWnd* parent, ClD030Proc* proc, std::vector<StD030STAFF>* staff)
    : CDialog(IDD_D030_COPY, parent), m_proc(proc), m_caller(staff) {}

ClD030CopyD::~ClD030CopyD() { delete m_sub; }

INT_PTR ClD030CopyD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

// Each failed step shows its message and ends the dialog with the negative id as the result of
// DoModal. The list boxes come from m_sub, so InitDll has to succeed before they are fetched.
BOOL ClD030CopyD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_proc || !m_caller) return end(-10007);
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_COPY, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  m_sourceBox = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030C_SOURCE));
  m_targetBox = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030C_TARGETS));
  if (!m_sourceBox || !m_targetBox) return end(-10006);
  m_work = *m_caller;
  // The source rows are padded to 20 characters per name, which lines up as columns only in a
  // fixed-width font.
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) {
    m_sourceBox->SetFont(fix, FALSE);
    m_targetBox->SetFont(fix, FALSE);
  }
  Build(true);
  return TRUE;
}

// The lists and controls from the working rows (the load's steps 4 to 9).
void ClD030CopyD::Build(bool combo) {
  // Everything is rebuilt because a copy changes link counts: an employee who had no ledger rows
  // may now be a source.
  m_sources.clear();
  m_targets.clear();
  m_srcLinks.clear();
  m_business.clear();
  m_works.clear();
  for (size_t i = 0; i < m_work.size(); ++i)
    if (m_work[i].LinkCount != 0) {
      m_sources.push_back(i);
      // The first employee with ledger rows becomes the source unless one is already chosen. If
      // nobody has any, m_source stays -1 and every employee is listed as a target.
      if (m_source == -1) m_source = m_work[i].ShainID;
    }
  for (size_t i = 0; i < m_work.size(); ++i)
    if (m_work[i].ShainID != m_source) m_targets.push_back(i);
  // A mere change of source leaves the set of sources as it was, so the combo is refilled only on
  // request. Its positions must match m_sources, since OnCommand uses the selection as an index.
  if (combo) {
    SendDlgItemMessage(IDC_D030C_STAFF, CB_RESETCONTENT, 0, 0);
    for (size_t k = 0; k < m_sources.size(); ++k) {
      const StD030STAFF& s = m_work[m_sources[k]];
      char line[64];
      std::snprintf(line, sizeof line, "%06d  %s", static_cast<int>(s.ShainID), s.Name);
      SendDlgItemMessage(IDC_D030C_STAFF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
      if (s.ShainID == m_source) SendDlgItemMessage(IDC_D030C_STAFF, CB_SETCURSEL, k, 0);
    }
  }
  // Failed reads leave a list empty.
  long n = 0, got = 0;
  if (m_source != -1 && m_proc->GetLinkCount(m_source, &n) == 0 && n != 0) m_proc->FetchLinks(m_source, &m_srcLinks, &got);
  if (m_proc->GetAllBusinessCount(&n) == 0 && n != 0) m_proc->FetchBusinesses(&m_business, &got);
  if (m_proc->GetAllWorkCount(&n) == 0 && n != 0) m_proc->FetchWorks(&m_works, &got);
  // One flag per source row, telling CopyRow that the row was already placed for the current
  // target.
  m_copied.assign(m_srcLinks.size(), 0);
  m_sourceBox->ResetContent();
  for (const StD030LINK& l : m_srcLinks) {
    char line[64];
    std::snprintf(line, sizeof line, " %-20s  %-20s", D030MasterName(m_business, l.ClassID),
                  D030MasterName(m_works, l.DetailID));
    // Hidden ledger rows start unchecked. List positions have to equal the indices of m_srcLinks,
    // because CopyRow reads the check by row number.
    m_sourceBox->SetCheck(m_sourceBox->AddString(line), l.Hide == 0 ? 1 : 0);
  }
  if (!m_srcLinks.empty()) m_sourceBox->SetCurSel(0);
  m_targetBox->ResetContent();
  for (size_t t : m_targets) {
    char line[64];
    std::snprintf(line, sizeof line, " %06d  %s", static_cast<int>(m_work[t].ShainID), m_work[t].Name);
    m_targetBox->SetCheck(m_targetBox->AddString(line), 0);
  }
  if (!m_targets.empty()) m_targetBox->SetCurSel(0);
  m_targetBox->EnableWindow(!m_targets.empty());
  GetDlgItem(IDC_D030C_START)->EnableWindow(!m_targets.empty());
}

// Skipped rows also return 0, so a nonzero result means a failed call and stops the run. The
// counter rises only for a row that is written, which keeps the target's order free of gaps.
long ClD030CopyD::CopyRow(StD030STAFF& target, size_t row, int32_t* counter) {
  const StD030LINK& src = m_srcLinks[row];
  if (!m_sourceBox->GetCheck(static_cast<int>(row)) || m_copied[row]) return 0;
  long same = 0;
  // This test precedes the limit, so a pair the target already has is not reported as left out for
  // lack of room.
  if (long r = m_proc->GetLinkSameUseCount(target.ShainID, src.ClassID, src.DetailID, &same)) return r;
  if (same > 0) return 0;
  // A full target does not fail the run; the flag only changes the closing message in Start.
  if (target.LinkCount >= d030::kMaxLinks) {
    m_over = 1;
    return 0;
  }
  m_copied[row] = 1;
  // The zeroed record leaves Hide at 0, so a copied row is shown even if its source row was
  // hidden.
  StD030LINK link{};
  link.ShainID = target.ShainID;
  link.RegID = d030::RegIdOf(src.ClassID, src.DetailID);
  link.Order = ++*counter;
  link.ClassID = src.ClassID, link.DetailID = src.DetailID;
  if (long r = m_proc->WriteLink(0, link)) {
    WorkShowError(this, -31208);
    return r;
  }
  // Kept in step with the writes so that the limit holds within the run; Start restores the old
  // counts on failure.
  ++target.LinkCount;
  char from[64] = {}, to[64] = {};
  m_proc->GetStaffName(m_source, from, 0);
  m_proc->GetStaffName(target.ShainID, to, 0);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_source);
  log->SetArray(from);
  log->SetArray(target.ShainID);
  log->SetArray(to);
  // Held until the run commits: a rolled-back copy is not logged.
  log->InsertLogData(d030::kCode, 36108, 3, 1, 0);
  return 0;
}

// Walks the target's rows, renumbers them from 1 and slips the source rows of a business in after
// the target's rows of it. With business 5 at orders 1 and 2 and business 7 at 3, one new row of
// business 5 gets 3 and the business 7 row is rewritten as 4.
long ClD030CopyD::CopyTo(StD030STAFF& target) {
  // The same source rows go to each target, so the flags must not carry over from the previous
  // one.
  std::fill(m_copied.begin(), m_copied.end(), 0);
  int32_t counter = 0;
  std::vector<StD030LINK> links;
  long n = 0, got = 0;
  if (long r = m_proc->GetLinkCount(target.ShainID, &n)) return r;
  if (n != 0)
    if (long r = m_proc->FetchLinks(target.ShainID, &links, &got)) return r;
  for (size_t i = 0; i < links.size(); ++i) {
    StD030LINK& l = links[i];
    // Only rows whose number really changes are written back.
    if (l.Order != ++counter) {
      l.Order = counter;
      if (long r = m_proc->WriteLink(1, l)) {
        WorkShowError(this, -31209);
        return r;
      }
    }
    // True at the last row of a run of one business. If that business appears again further down,
    // m_copied keeps its rows from being placed twice.
    if (i + 1 == links.size() || links[i + 1].ClassID != l.ClassID)
      for (size_t s = 0; s < m_srcLinks.size(); ++s)
        if (m_srcLinks[s].ClassID == l.ClassID)
          if (long r = CopyRow(target, s, &counter)) return r;
  }
  // Appends the checked rows whose business the target lacks. Rows placed above are skipped by
  // their flag.
  for (size_t s = 0; s < m_srcLinks.size(); ++s)
    if (long r = CopyRow(target, s, &counter)) return r;
  return 0;
}

// Checks the choice, asks for confirmation, then runs all checked targets inside one transaction.
// A failure leaves the lists and their checks in place, while success rebuilds them.
void ClD030CopyD::Start() {
  bool anySource = false, anyTarget = false;
  for (int i = 0; i < m_sourceBox->GetCount(); ++i) anySource |= m_sourceBox->GetCheck(i) != 0;
  for (int i = 0; i < m_targetBox->GetCount(); ++i) anyTarget |= m_targetBox->GetCheck(i) != 0;
  if (!anySource) return WorkShowError(this, -31218);
  if (!anyTarget) return WorkShowError(this, -31217);
  // 6 is IDYES; any other answer leaves before the transaction is opened.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31204, "") != 6) return;
  m_over = 0;
  if (long r = ClD030Access::BeginTrans()) return WorkShowError(this, r);
  // CopyTo raises link counts in m_work as it goes, and a database rollback does not undo those.
  const std::vector<StD030STAFF> before = m_work;
  long r = 0;
  {
    D030Wait wait;
    for (size_t k = 0; k < m_targets.size() && r == 0; ++k)
      if (m_targetBox->GetCheck(static_cast<int>(k))) r = CopyTo(m_work[m_targets[k]]);
  }
  // A failed commit takes the same way out as a failed copy.
  if (r == 0) r = ClD030Access::CommitTrans();
  if (r) {
    ClD030Access::RollbackTrans();
    // Drops the log records CopyRow left in the cache, which would otherwise go out with the next
    // InsertLogData(1).
    ClLogMgr::Instance()->RemoveCache();
    m_work = before;
    WorkShowError(this, r);
    return;
  }
  ClLogMgr::Instance()->InsertLogData(1);
  ClMsgMgr::Instance()->DispNmlMsg(this, m_over ? 31210 : 31205, "");
  // Stays set even if a later run fails, because the earlier copy is already committed.
  m_changed = 1;
  Build(true);
}

// Rows are matched by index, which works because m_work began as a copy of the caller's list. The
// dialog ends with IDCANCEL even after a copy, so the caller has to ask Changed().
void ClD030CopyD::Close() {
  {
    D030Wait wait;
    for (size_t i = 0; i < m_work.size() && i < m_caller->size(); ++i) (*m_caller)[i].LinkCount = m_work[i].LinkCount;
  }
  ClLogMgr::Instance()->InsertLogData(1);
  EndDialog(IDCANCEL);
}

// The base OnOK is not called, so Enter goes to the key handler and does not close the dialog.
void ClD030CopyD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

// Closes when DialogKeyDown returns nonzero for Escape, or when setup never created m_sub.
void ClD030CopyD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) Close();
}

BOOL ClD030CopyD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_D030C_STAFF && code == CBN_SELCHANGE) {
    const int sel = static_cast<int>(SendDlgItemMessage(IDC_D030C_STAFF, CB_GETCURSEL, 0, 0));
    // No selection gives a negative index, and the current source is then kept.
    if (sel >= 0 && static_cast<size_t>(sel) < m_sources.size()) m_source = m_work[m_sources[sel]].ShainID;
    Build(false);
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_D030C_START) return Start(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030C_CANCEL) return OnCancel(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030C_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "D/D030CopyDlg.htm"), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// F12 bypasses the button, so the enabled state is tested here to keep Start from running without
// targets. Other function keys are swallowed.
LRESULT ClD030CopyD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D030CopyDlg.htm");
    if (wParam == VK_F12 && GetDlgItem(IDC_D030C_START)->IsWindowEnabled()) Start();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
