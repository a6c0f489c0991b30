// The per-employee ledger dialog: pairs added next to their business,
// removed with their rows of the latest month, rows and business blocks
// moved, the display checks written to the ledger and the order rows.
#include "d030/ClD030LinkD.h"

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
#include "d030/ClD030Proc.h"
#include "d030/res/D030_res.h"
#include "plib/dialogsub.h"
#include "win/wndres.h"


// Runs a modal dialog over a working copy of the caller's employee list. Fill loads the lists and
// the first employee's ledger; from then on m_rows and the ledger list box hold the same rows in
// the same order, so a list index is also a row index. Add and Move mark changed rows and
// WritePending sends them, while Remove and WriteChecks write directly. Confirm and Cancel end the
// transaction together with the held log records, and the destructor covers an exit through
// neither.
ClD030LinkD::ClD030LinkD(CWnd* parent, ClD030Proc* proc, long shownYm, long latestYm, long,
                         std::vector<StD030STAFF>* staff)
    : CDialog(IDD_D030_LINK, parent), m_proc(proc), m_shownYm(shownYm), m_latestYm(latestYm), m_caller(staff) {}

ClD030LinkD::~ClD030LinkD() {
  // Still set only when neither Confirm nor Cancel ended the transaction, for example when
  // OnInitDialog gave up after opening it. The held log records must go with the rolled-back
  // changes.
  if (m_inTrans) {
    ClD030Access::RollbackTrans();
    ClLogMgr::Instance()->RemoveCache();
  }
  delete m_sub;
}

INT_PTR ClD030LinkD::DoModal() {
  // The dialog template lives in the work module, so its resources must be current for as long as
  // the modal loop runs.
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

StD030STAFF* ClD030LinkD::Current() {
  // Null when the index has no employee, as with an empty list, where Fill still sets m_current to
  // 0. Callers test for it before they touch the ledger.
  return m_current >= 0 && m_current < static_cast<int>(m_staff.size()) ? &m_staff[m_current] : nullptr;
}

BOOL ClD030LinkD::OnInitDialog() {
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
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_LINK, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  const long r = Fill();
  // The transaction opens also after a failed fill; the destructor rolls
  // it back.
  if (ClD030Access::BeginTrans() == 0) m_inTrans = 1;
  if (r) return end(-10006);
  return TRUE;
}

long ClD030LinkD::Fill() {
  // The dialog counts pairs in its own copy; the caller's list gets the new counts only from
  // Confirm, so a cancel leaves it as it was.
  m_staff = *m_caller;
  m_ledger = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030L_LEDGER));
  if (!m_ledger) return -10006;
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (int id : {IDC_D030L_BUSINESS, IDC_D030L_WORK, IDC_D030L_LEDGER}) GetDlgItem(id)->SetFont(fix, FALSE);
  // Employees, businesses and works are added in vector order because the list positions are later
  // used directly as indexes into m_staff, m_business and m_works.
  for (const StD030STAFF& s : m_staff) {
    char line[64];
    std::snprintf(line, sizeof line, "%06d  %s", static_cast<int>(s.ShainID), s.Name);
    SendDlgItemMessage(IDC_D030L_STAFF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendDlgItemMessage(IDC_D030L_STAFF, CB_SETCURSEL, 0, 0);
  m_current = 0;
  long n = 0, got = 0;
  if (long r = m_proc->GetDispBusinessCount(&n)) return r;
  // An empty table is valid: the fetch is skipped, the list stays empty and SetButtons then
  // disables adding.
  if (n > 0)
    if (long r = m_proc->FetchDispBusinesses(&m_business, &got)) return r;
  if (long r = m_proc->GetDispWorkCount(&n)) return r;
  if (n > 0)
    if (long r = m_proc->FetchDispWorks(&m_works, &got)) return r;
  for (const StD030MASTER& m : m_business) {
    char name[24];
    std::snprintf(name, sizeof name, "%.20s", m.Name);
    SendDlgItemMessage(IDC_D030L_BUSINESS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  for (const StD030MASTER& m : m_works) {
    char name[24];
    std::snprintf(name, sizeof name, "%.20s", m.Name);
    SendDlgItemMessage(IDC_D030L_WORK, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessage(IDC_D030L_BUSINESS, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(IDC_D030L_WORK, LB_SETCURSEL, 0, 0);
  if (long r = LoadLedger()) return r;
  SetButtons();
  return 0;
}

long ClD030LinkD::LoadLedger() {
  m_rows.clear();
  StD030STAFF* s = Current();
  if (s) {
    long n = 0, got = 0;
    if (long r = m_proc->GetLinkCount(s->ShainID, &n)) return r;
    std::vector<StD030LINK> links;
    if (n > 0)
      if (long r = m_proc->FetchLinks(s->ShainID, &links, &got)) return r;
    for (const StD030LINK& l : links) m_rows.push_back({l, 0});
    // The count follows what was really read, so later additions and removals start from the
    // stored number of pairs.
    s->LinkCount = static_cast<int32_t>(m_rows.size());
  }
  FillLedger(0);
  return 0;
}

void ClD030LinkD::FillLedger(int select) {
  m_ledger->ResetContent();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const StD030LINK& l = m_rows[i].link;
    char cls[24] = "", det[24] = "";
    // The business name is shown only on the first row of its block. With classes 5, 5, 7 the
    // names appear on rows 0 and 2 and row 1 shows its work alone.
    if (i == 0 || m_rows[i - 1].link.ClassID != l.ClassID) m_proc->GetBusinessName(l.ClassID, cls);
    m_proc->GetWorkName(l.DetailID, det, 0);
    char line[64];
    std::snprintf(line, sizeof line, " %-20s  %-20s", cls, det);
    // The box means "shown" and Hide means the opposite, so Hide 0 gives a checked box.
    // WriteChecks turns it back the same way.
    m_ledger->SetCheck(m_ledger->AddString(line), l.Hide == 0 ? 1 : 0);
  }
  // The empty test is needed as well as the clamp, since with no rows the upper bound would be -1,
  // below the lower one.
  if (!m_rows.empty()) m_ledger->SetCurSel(std::clamp(select, 0, static_cast<int>(m_rows.size()) - 1));
}

// Sends the marked rows from the top down, an insert for mark 2 and an update for mark 1. Each
// mark is cleared only after its own write succeeded, and the first failure stops the loop. The
// error is already shown here, so callers just return.
long ClD030LinkD::WritePending() {
  for (Row& r : m_rows) {
    if (!r.pending) continue;
    if (long e = m_proc->WriteLink(r.pending == 2 ? 0 : 1, r.link)) {
      WorkShowError(this, e);
      return e;
    }
    r.pending = 0;
  }
  return 0;
}

long ClD030LinkD::WriteChecks() {
  // Takes the boxes by index, so the list box must match m_rows when this runs; callers that
  // change m_rows refill the list first. Every row is written, changed or not.
  for (size_t i = 0; i < m_rows.size(); ++i) {
    StD030LINK& l = m_rows[i].link;
    l.Hide = m_ledger->GetCheck(static_cast<int>(i)) ? 0 : 1;
    if (long r = m_proc->WriteLink(1, l)) {
      WorkShowError(this, -31209);
      return r;
    }
    // The order record carries only the employee, the pair and the flag; its remaining fields stay
    // zero.
    StD030ORDER o{};
    o.ShainID = l.ShainID, o.RegID = l.RegID, o.Hide = l.Hide;
    if (long r = m_proc->WriteOrder(99, o)) {
      WorkShowError(this, -31237);
      return r;
    }
  }
  m_mask |= 0x10;
  return 0;
}

// The business block holding a row: its first and last index.
void ClD030LinkD::Block(int row, int* head, int* last) const {
  // Needs a valid row index. It widens from the row in both directions while the class stays the
  // same, so the rows of one business must be adjacent. With classes 5, 5, 7, row 1 gives head 0
  // and last 1.
  const int cls = m_rows[row].link.ClassID, n = static_cast<int>(m_rows.size());
  *head = row, *last = row;
  while (*head > 0 && m_rows[*head - 1].link.ClassID == cls) --*head;
  while (*last < n - 1 && m_rows[*last + 1].link.ClassID == cls) ++*last;
}

void ClD030LinkD::SetButtons() {
  const HWND focus = ::GetFocus();
  const bool offered = !m_business.empty() && !m_works.empty();
  const int n = static_cast<int>(m_rows.size()), sel = n ? m_ledger->GetCurSel() : -1;
  bool up = false, down = false;
  if (sel >= 0 && sel < n) {
    int head = 0, last = 0;
    Block(sel, &head, &last);
    // A block's first row stands for the whole block and moves past neighbouring blocks; another
    // row moves only inside its block. With classes 5, 5, 7, row 0 can go down but not up, and row
    // 1 up but not down. The conditions mirror the early returns in Move.
    if (sel == head) {
      up = head > 0;
      down = last < n - 1;
    } else {
      up = true;
      down = sel < last;
    }
  }
  const struct {
    int id;
    bool on;
  } states[] = {{IDC_D030L_SET, offered},           {IDC_D030L_ADD, offered}, {IDC_D030L_REMOVE, offered && n > 0},
                {IDC_D030L_UP, up},                 {IDC_D030L_DOWN, down}};
  bool lost = false;
  for (const auto& s : states) {
    CWnd* w = GetDlgItem(s.id);
    // Disabling the focused button would leave the keyboard without a target, so the focus then
    // goes to the set button.
    if (!s.on && w->GetSafeHwnd() == focus) lost = true;
    w->EnableWindow(s.on);
  }
  if (lost) GetDlgItem(IDC_D030L_SET)->SetFocus();
}

void ClD030LinkD::Log(long event, long kind, const StD030LINK& l) {
  char name[64] = {}, cls[24] = {}, det[24] = {};
  m_proc->GetStaffName(l.ShainID, name, 0);
  m_proc->GetBusinessName(l.ClassID, cls);
  m_proc->GetWorkName(l.DetailID, det, 0);
  ClLogMgr* log = ClLogMgr::Instance();
  // The values are queued in the order the record expects to receive them: employee, name,
  // business, work. InsertLogData then builds the record from the queue.
  log->SetArray(l.ShainID);
  log->SetArray(name);
  log->SetArray(cls);
  log->SetArray(det);
  log->InsertLogData(d030::kCode, event, kind, 1, 0);
}

void ClD030LinkD::Add() {
  StD030STAFF* s = Current();
  if (!s) return;
  if (static_cast<int32_t>(m_rows.size()) >= d030::kMaxLinks) return WorkShowError(this, -31231);
  const int b = static_cast<int>(SendDlgItemMessage(IDC_D030L_BUSINESS, LB_GETCURSEL, 0, 0));
  const int w = static_cast<int>(SendDlgItemMessage(IDC_D030L_WORK, LB_GETCURSEL, 0, 0));
  if (b < 0 || w < 0 || b >= static_cast<int>(m_business.size()) || w >= static_cast<int>(m_works.size())) return;
  const int32_t cls = m_business[b].ID, det = m_works[w].ID;
  // A pair may stand in the ledger only once per employee.
  for (const Row& r : m_rows)
    if (r.link.ClassID == cls && r.link.DetailID == det) return WorkShowError(this, -31213);
  Row row{};
  row.link.ShainID = s->ShainID;
  row.link.RegID = d030::RegIdOf(cls, det);
  row.link.ClassID = cls, row.link.DetailID = det;
  row.pending = 2;
  size_t at = 0;
  // Looks for the first row of the same business. The new pair goes in front of it, or to the top
  // of the ledger when the business has no block yet, which keeps blocks contiguous for Block.
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].link.ClassID == cls) {
      at = i;
      break;
    }
  const bool held = !m_rows.empty() && m_rows[at].link.ClassID == cls;
  // The new row takes the order of the row it displaces and everything below moves up by one.
  // Orders 1, 2, 3 with the insertion at index 1 become 1, 2 (new), 3, 4.
  row.link.Order = held ? m_rows[at].link.Order : 1;
  if (!held) at = 0;
  const std::vector<Row> before = m_rows;
  m_rows.insert(m_rows.begin() + static_cast<long>(at), row);
  for (size_t i = at + 1; i < m_rows.size(); ++i) {
    ++m_rows[i].link.Order;
    // A row already marked keeps its mark, so an insert is not turned into an update.
    if (!m_rows[i].pending) m_rows[i].pending = 1;
  }
  // The list box has not been refilled yet, so restoring the old rows keeps both in step after a
  // failed write.
  if (WritePending()) {
    m_rows = before;
    return;
  }
  Log(36106, 3, row.link);
  FillLedger(static_cast<int>(at));
  ++s->LinkCount;
  m_dirty = 1;
  m_mask |= 0x01;
  SetButtons();
}

void ClD030LinkD::Remove() {
  StD030STAFF* s = Current();
  const int sel = m_ledger->GetCurSel();
  if (!s || sel < 0 || sel >= static_cast<int>(m_rows.size())) return;
  const StD030LINK l = m_rows[sel].link;
  char month[64] = {};
  m_proc->FormatLastDayMonth(m_latestYm, month, 0);
  long used = 0;
  // The question is asked only when the latest month holds rows for this pair, since those are
  // deleted along with it. Any answer other than 6 stops before anything is written.
  if (long r = m_proc->GetSwcltYmCount(l.ShainID, m_latestYm, l.RegID, &used)) return WorkShowError(this, r);
  if (used > 0 && ClMsgMgr::Instance()->DispNmlMsg(this, 31203, month) != 6) return;
  if (m_proc->DeleteSwcltYm(l.ShainID, m_latestYm, l.RegID)) return WorkShowError(this, -31210);
  Log(36107, 4, l);
  if (m_proc->WriteLink(2, l)) return WorkShowError(this, -31210);
  m_rows.erase(m_rows.begin() + sel);
  --s->LinkCount;
  m_dirty = 1;
  // The row that moved into the gap is selected, or the new last row when the last was removed.
  // Removing row 2 of 0 to 2 selects row 1. The remaining orders are not renumbered, as only their
  // sequence matters.
  FillLedger(sel < static_cast<int>(m_rows.size()) ? sel : sel - 1);
  m_mask |= 0x02;
  if (m_rows.empty()) m_mask |= 0x40;
  SetButtons();
}

void ClD030LinkD::Move(bool up) {
  const int n = static_cast<int>(m_rows.size()), sel = m_ledger->GetCurSel();
  if (sel < 0 || sel >= n) return;
  int head = 0, last = 0;
  Block(sel, &head, &last);
  if (sel != head) {
    // Inside a block the row changes places with its neighbour. Both the order values and the
    // vector positions are swapped, so the rows stay in ascending order and only two need writing.
    const int other = up ? sel - 1 : sel + 1;
    if (other < head || other > last) return;
    const auto order = m_rows[sel].link.Order;  // packed: swapped by value
    m_rows[sel].link.Order = m_rows[other].link.Order, m_rows[other].link.Order = order;
    std::swap(m_rows[sel], m_rows[other]);
    for (int i : {sel, other})
      if (!m_rows[i].pending) m_rows[i].pending = 1;
    if (WritePending()) return;
    FillLedger(other);
  } else {
    // The upper block [a, b] and the lower block [b + 1, c] change places:
    // the lower one takes the run's smallest orders.
    int a = 0, b = 0, c = 0;
    if (up) {
      if (head == 0) return;
      Block(head - 1, &a, &b);
      c = last;
    } else {
      if (last >= n - 1) return;
      a = head, b = last;
      int h2 = 0;
      Block(last + 1, &h2, &c);
    }
    std::vector<int32_t> orders;
    // The unary plus yields a temporary, because push_back takes a reference and cannot bind one
    // to a packed field.
    for (int i = a; i <= c; ++i) orders.push_back(+m_rows[i].link.Order);
    // The lower block is placed first, then the upper, and the old orders are dealt out again from
    // the top. Orders 1, 2 for business X and 5 for Y give a = 0, b = 1, c = 2; the run Y, X, X
    // then receives 1, 2, 5, so no number outside the run is used.
    std::vector<Row> run(m_rows.begin() + b + 1, m_rows.begin() + c + 1);
    run.insert(run.end(), m_rows.begin() + a, m_rows.begin() + b + 1);
    for (size_t k = 0; k < run.size(); ++k) {
      run[k].link.Order = orders[k];
      if (!run[k].pending) run[k].pending = 1;
    }
    std::copy(run.begin(), run.end(), m_rows.begin() + a);
    if (WritePending()) return;
    // The moved block's head stays selected at its new place.
    const int select = up ? a : a + (c - b);
    if (long r = LoadLedger()) WorkShowError(this, r);
    if (m_ledger->GetCount() > 0) m_ledger->SetCurSel(std::min(select, m_ledger->GetCount() - 1));
  }
  m_dirty = 1;
  m_mask |= 0x08;
  SetButtons();
}

void ClD030LinkD::ChangeEmployee() {
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_D030L_STAFF, CB_GETCURSEL, 0, 0));
  if (sel == m_current) return;
  // The boxes still belong to the employee being left, so they are saved before m_current and the
  // rows change. If that fails, the combo goes back to the old employee.
  if (WriteChecks()) {
    SendDlgItemMessage(IDC_D030L_STAFF, CB_SETCURSEL, static_cast<WPARAM>(m_current), 0);
    return;
  }
  m_current = sel;
  if (long r = LoadLedger()) WorkShowError(this, r);
  SetButtons();
}

void ClD030LinkD::Confirm() {
  // The working copy was made in the caller's order, so the counts are matched by index.
  for (size_t i = 0; i < m_staff.size() && i < m_caller->size(); ++i) (*m_caller)[i].LinkCount = m_staff[i].LinkCount;
  m_changed = 1;
  // A failed write leaves the dialog and its transaction open, so the user can try again or
  // cancel.
  if (WriteChecks()) return;
  if (m_inTrans) {
    m_inTrans = 0;
    if (long r = ClD030Access::CommitTrans()) {
      ClLogMgr::Instance()->RemoveCache();
      WorkShowError(this, r);
      EndDialog(IDCANCEL);
      return;
    }
  }
  // The held log records are written only once the commit has succeeded.
  ClLogMgr::Instance()->InsertLogData(1);
  CDialog::OnOK();
}

void ClD030LinkD::Cancel() {
  bool ask = m_dirty != 0;
  for (size_t i = 0; i < m_rows.size() && !ask; ++i)
    if ((m_ledger->GetCheck(static_cast<int>(i)) ? 0 : 1) != m_rows[i].link.HideStored) ask = true;
  if (ask && ClMsgMgr::Instance()->DispNmlMsg(this, 31202, "") != 6) return;
  if (m_inTrans) {
    // Cleared so that the destructor does not roll back a second time.
    m_inTrans = 0;
    ClD030Access::RollbackTrans();
  }
  ClLogMgr::Instance()->RemoveCache();
  m_changed = 0, m_mask = 0;
  CDialog::OnCancel();
}

void ClD030LinkD::OnOK() {
  // Enter is only handed to the dialog helper; saving goes through the set button or F12.
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030LinkD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) Cancel();
}

BOOL ClD030LinkD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_D030L_STAFF && code == CBN_SELCHANGE) return ChangeEmployee(), TRUE;
  // Every click in the ledger saves the boxes at once and refreshes the move buttons for the new
  // selection.
  if (id == IDC_D030L_LEDGER && code == LBN_SELCHANGE) {
    m_changed = 1;
    WriteChecks();
    SetButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D030L_SET: Confirm(); return TRUE;
      case IDC_D030L_CANCEL: OnCancel(); return TRUE;
      case IDC_D030L_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D030LinkDlg.htm"); return TRUE;
      case IDC_D030L_ADD: Add(); return TRUE;
      case IDC_D030L_REMOVE: Remove(); return TRUE;
      case IDC_D030L_UP: Move(true); return TRUE;
      case IDC_D030L_DOWN: Move(false); return TRUE;
      default: break;
    }
  }
  // Enter and Escape arrive as IDOK and IDCANCEL, match no case above and reach OnOK and OnCancel
  // through the base class.
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD030LinkD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D030LinkDlg.htm");
    // A function key bypasses the button, so its enabled state is tested here to keep both ways
    // under the same condition.
    if (wParam == VK_F12 && GetDlgItem(IDC_D030L_SET)->IsWindowEnabled()) Confirm();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
