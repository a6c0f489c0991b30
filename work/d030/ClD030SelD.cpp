// The business and work master list (23066) and its name entry (23050).
// The list dialog writes every add, rename, delete, move and display flag
// at once inside its own transaction; 設定 commits it with the log records
// held meanwhile, a cancel rolls both back.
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

// Runs two modal dialogs: a list that edits one of two masters, business (kind 1) or work (kind
// 2), and a small entry box that asks for a name. The list reads its rows before it opens the
// transaction, then keeps m_rows, the list box and the database in the same order, so a list index
// is also an index into m_rows. Every edit goes through Write, then updates m_rows, rebuilds the
// list with Fill and resets the buttons where needed. Bits gathered in m_mask and the flag
// m_result hold what was changed. Set and Cancel end the transaction, and the destructor covers
// any other way out.
struct D030KindTexts {
  const char* title;
  const char* caption;
  const char* noun;
  long insertFail, updateFail, deleteFail, inUse;
  long addEvent, renameEvent, deleteEvent;
};
// Indexed by m_kind - 1, so the business texts must stay first and the work texts second. The
// constructor forces any kind other than 2 to 1, which keeps the index at 0 or 1.
const D030KindTexts kD030Kinds[2] = {
    {"業務台帳設定", "業務名", "業務", -31202, -31203, -31204, -31211, 36100, 36101, 36102},
    {"作業台帳設定", "作業名", "作業", -31205, -31206, -31207, -31212, 36103, 36104, 36105},
};

}  // namespace

// ---- 23050 name entry

ClD030EditD::ClD030EditD(CWnd* parent, StD030NAMEEDIT* rec) : CDialog(IDD_D030_EDIT, parent), m_rec(rec) {}
ClD030EditD::~ClD030EditD() { delete m_sub; }

// The resource switch must live until the modal loop ends, because the dialog template is looked
// up in WorkModule().
INT_PTR ClD030EditD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

BOOL ClD030EditD::OnInitDialog() {
  CDialog::OnInitDialog();
  // Shows the error and closes the box with the negative id as the result of DoModal. IDOK and
  // IDCANCEL are 1 and 2, so the list dialog can tell a failed start from an answer.
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_rec) return end(-10007);
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_EDIT, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  // Kind 3 means business and 4 means work here, unlike the 1 and 2 of the list dialog; New and
  // Rename translate between them. Mode 1 is a new name, and Rename passes 2.
  const bool business = m_rec->Kind == 3, fresh = m_rec->Mode == 1;
  const char* noun = business ? "業務" : "作業";
  char text[96];
  std::snprintf(text, sizeof text, "%s台帳設定%s", noun, fresh ? "新規" : "修正");
  SetWindowText(text);
  std::snprintf(text, sizeof text, "%sする%s名を入力してください。", fresh ? "追加" : "修正", noun);
  SetDlgItemText(IDC_D030E_PROMPT, text);
  std::snprintf(text, sizeof text, "%s名(&N)：", noun);
  SetDlgItemText(IDC_D030E_LABEL, text);
  // Keeps the name as it was handed in, so that Set can tell an edited name from an untouched one.
  std::snprintf(m_given, sizeof m_given, "%s", m_rec->Name);
  SendDlgItemMessage(IDC_D030E_NAME, EM_LIMITTEXT, static_cast<WPARAM>(m_rec->MaxLength), 0);
  SetDlgItemText(IDC_D030E_NAME, m_given);
  m_sub->SetFep(IDC_D030E_NAME, 0, 3, 4, 0, 0);
  return TRUE;
}

// Takes the name over into the caller's record and closes with IDOK. An empty name is refused and
// the box stays open. An unchanged name also closes with IDOK but leaves m_changed alone, so the
// list dialog writes nothing for it.
void ClD030EditD::Set() {
  CString name;
  GetDlgItemText(IDC_D030E_NAME, name);
  if (name.IsEmpty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -31201, 0, m_rec->Kind == 3 ? "業務名" : "作業名");
    GetDlgItem(IDC_D030E_NAME)->SetFocus();
    return;
  }
  if (std::strcmp(name.GetString(), m_given) != 0) {
    m_changed = 1;
    std::snprintf(m_rec->Name, sizeof m_rec->Name, "%.*s", static_cast<int>(m_rec->MaxLength), name.GetString());
  }
  CDialog::OnOK();
}

// Enter is only passed to m_sub as a key. The box is accepted through Set, which calls
// CDialog::OnOK itself and so goes round this override.
void ClD030EditD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030EditD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD030EditD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_D030E_SET) return Set(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030E_CANCEL) return OnCancel(), TRUE;
  if (code == BN_CLICKED && id == IDC_D030E_HELP)
    return ClHelpMgr::DispTopic("Corvel.chm", m_rec->Kind == 3 ? "D/D030EditDlg1.htm" : "D/D030EditDlg2.htm"), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// Function keys arrive as kWorkFuncKeyMsg, the message handed to InitDll, with the virtual key in
// wParam. F12 does the same as the set button.
LRESULT ClD030EditD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1)
      ClHelpMgr::DispTopic("Corvel.chm", m_rec->Kind == 3 ? "D/D030EditDlg1.htm" : "D/D030EditDlg2.htm");
    if (wParam == VK_F12) Set();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- 23066 master list

ClD030SelD::ClD030SelD(CWnd* parent, ClD030Proc* proc, short kind, long shownYm, long latestYm, long)
    : CDialog(IDD_D030_SEL, parent), m_proc(proc), m_kind(kind == 2 ? 2 : 1), m_shownYm(shownYm),
      m_latestYm(latestYm) {}

// If the dialog goes away without Set or Cancel having ended the transaction, the writes are
// rolled back and the held log records dropped here. Both of those clear m_inTrans first, so
// nothing is rolled back twice.
ClD030SelD::~ClD030SelD() {
  if (m_inTrans) {
    ClD030Access::RollbackTrans();
    ClLogMgr::Instance()->RemoveCache();
  }
  delete m_sub;
}

INT_PTR ClD030SelD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

const char* ClD030SelD::Help() const { return m_kind == 1 ? "D/D030SelDlg1.htm" : "D/D030SelDlg2.htm"; }

// Shows the message of the failed operation, then the underlying code when it is a different one,
// so the same error does not appear twice.
void ClD030SelD::Show(long own, long code) {
  WorkShowError(this, own);
  if (code != own) WorkShowError(this, code);
}

BOOL ClD030SelD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_proc) return end(-10007);
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_SEL, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  // The rows are read before the transaction begins, so a failed read leaves nothing to roll back.
  if (Load()) return end(-10006);
  // Set ahead of the call and taken back if BeginTrans fails, since the destructor would otherwise
  // roll back a transaction that was never opened.
  m_inTrans = 1;
  if (long r = ClD030Access::BeginTrans()) {
    m_inTrans = 0;
    return end(r);
  }
  return TRUE;
}

// Finds the list control, reads the rows of the chosen master and fills the dialog. Returns 0 or
// an error code, and OnInitDialog closes the dialog on any code but 0.
long ClD030SelD::Load() {
  m_list = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030S_LIST));
  if (!m_list) m_list = GetDlgItemAs<CCheckListBox>(IDC_D030S_LIST);
  if (!m_list) return -10006;
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) {
    m_list->SetFont(fix, FALSE);
    GetDlgItem(IDC_D030S_CAPTION)->SetFont(fix, FALSE);
  }
  const bool business = m_kind == 1;
  long n = 0, got = 0;
  if (long r = business ? m_proc->GetAllBusinessCount(&n) : m_proc->GetAllWorkCount(&n)) return r;
  // An empty master skips both the fetch and the query for the last ID, leaving m_rows and
  // m_lastId as they were.
  if (n != 0) {
    if (long r = business ? m_proc->FetchBusinesses(&m_rows, &got) : m_proc->FetchWorks(&m_rows, &got)) return r;
    if (long r = business ? m_proc->GetLastBusinessId(&m_lastId) : m_proc->GetLastWorkId(&m_lastId)) return r;
  }
  const D030KindTexts& k = kD030Kinds[m_kind - 1];
  SetWindowText(k.title);
  SetDlgItemText(IDC_D030S_CAPTION, k.caption);
  Fill(0);
  SetButtons();
  return 0;
}

// Rebuilds the list from m_rows and selects the given row, clamped to the valid range. A tick
// means the row is displayed, so Hide 0 gives a ticked box. Ticks come from Hide alone, so a
// caller that must keep the ticks on screen has to save and restore them around this call.
void ClD030SelD::Fill(int select) {
  m_list->ResetContent();
  for (const StD030MASTER& m : m_rows) {
    char name[24];
    std::snprintf(name, sizeof name, "%.20s", m.Name);
    const int at = m_list->AddString(name);
    m_list->SetCheck(at, m.Hide == 0 ? 1 : 0);
  }
  // The clamp needs at least one row: with none its upper bound would be -1, below the lower bound
  // 0.
  if (!m_rows.empty()) m_list->SetCurSel(std::clamp(select, 0, static_cast<int>(m_rows.size()) - 1));
  m_list->EnableWindow(!m_rows.empty());
}

// Enables the buttons that fit the selection and keeps the keyboard focus on a usable control.
// With three rows and the first selected, up is off and down is on. Call it after each change of
// the rows or the selection.
void ClD030SelD::SetButtons() {
  const HWND focus = ::GetFocus();
  auto had = [&](int id) { return GetDlgItem(id) && GetDlgItem(id)->GetSafeHwnd() == focus; };
  // Starts as true, so focus that sits on none of these controls counts as lost and goes to the
  // set button.
  bool lost = true;
  for (int id : {IDC_D030S_SET, IDC_D030S_CANCEL, IDC_D030S_HELP, IDC_D030S_RENAME, IDC_D030S_NEW, IDC_D030S_DELETE,
                 IDC_D030S_UP, IDC_D030S_DOWN, IDC_D030S_LIST})
    if (had(id)) lost = false;
  const int n = static_cast<int>(m_rows.size()), sel = n ? m_list->GetCurSel() : -1;
  const bool up = n > 1 && sel > 0, down = n > 1 && sel >= 0 && sel < n - 1;
  const struct {
    int id;
    bool on;
  } states[] = {{IDC_D030S_RENAME, n > 0}, {IDC_D030S_NEW, true}, {IDC_D030S_DELETE, n > 0},
                {IDC_D030S_UP, up},        {IDC_D030S_DOWN, down}};
  for (const auto& s : states) {
    // Checked before the button is disabled, because a disabled button that keeps the focus would
    // take no more keys.
    if (!s.on && had(s.id)) lost = true;
    GetDlgItem(s.id)->EnableWindow(s.on);
  }
  if (lost) GetDlgItem(IDC_D030S_SET)->SetFocus();
}

// Sends one row to the master of this dialog's kind. Mode 0 inserts, 1 updates and 2 deletes.
long ClD030SelD::Write(int mode, const StD030MASTER& rec) {
  return m_kind == 1 ? m_proc->WriteBusiness(mode, rec) : m_proc->WriteWork(mode, rec);
}

// The name is queued first as the argument of the record that InsertLogData then makes. The record
// belongs to the open transaction: Set writes the held ones after the commit, Cancel drops them.
void ClD030SelD::Log(long event, long kind, const char* name) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(name);
  log->InsertLogData(d030::kCode, event, kind, 1, 0);
}

// Copies the ticks into Hide and updates every row, changed or not, stopping at the first failure.
// HideStored is left alone, so Cancel can still compare with the state at opening. The display bit
// 0x10 is set only once all rows are written.
long ClD030SelD::WriteFlags() {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i].Hide = m_list->GetCheck(static_cast<int>(i)) ? 0 : 1;
    if (long r = Write(1, m_rows[i])) {
      Show(kD030Kinds[m_kind - 1].updateFail, r);
      return r;
    }
  }
  m_mask |= 0x10;
  return 0;
}

void ClD030SelD::New() {
  const D030KindTexts& k = kD030Kinds[m_kind - 1];
  // The new ID is m_lastId + 1, so the highest one given out is 32767. Delete does not lower
  // m_lastId, so the ID of a deleted row is not given out again while the dialog is open.
  if (m_lastId >= 32767) return WorkShowError(this, -31236);
  StD030NAMEEDIT edit{m_kind == 1 ? 3 : 4, 1, "", 20};
  ClD030EditD dlg(this, &edit);
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK && r != IDCANCEL) return WorkShowError(this, static_cast<long>(r));
  if (r != IDOK || !dlg.Changed()) return;
  // The new row goes to the top with Order 1, so the others move down first: orders 1, 2, 3 become
  // 2, 3, 4.
  for (StD030MASTER& m : m_rows) {
    ++m.Order;
    if (long e = Write(1, m)) return Show(k.updateFail, e);
  }
  StD030MASTER row{};
  row.ID = static_cast<int32_t>(m_lastId + 1);
  std::snprintf(row.Name, sizeof row.Name, "%.20s", edit.Name);
  row.Order = 1;
  if (long e = Write(0, row)) return Show(k.insertFail, e);
  m_lastId = row.ID;
  m_rows.insert(m_rows.begin(), row);
  m_modified = 1;
  Fill(0);
  SetButtons();
  m_result = 1;
  m_mask |= 0x01;
  Log(k.addEvent, 3, row.Name);
}

void ClD030SelD::Rename() {
  const D030KindTexts& k = kD030Kinds[m_kind - 1];
  const int sel = m_list->GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_rows.size())) return;
  StD030NAMEEDIT edit{m_kind == 1 ? 3 : 4, 2, "", 20};
  std::snprintf(edit.Name, sizeof edit.Name, "%.20s", m_rows[sel].Name);
  ClD030EditD dlg(this, &edit);
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK && r != IDCANCEL) return WorkShowError(this, static_cast<long>(r));
  if (r != IDOK || !dlg.Changed()) return;
  StD030MASTER row = m_rows[sel];
  std::snprintf(row.Name, sizeof row.Name, "%.20s", edit.Name);
  // Works on a copy of the row; m_rows takes the new name only after the master and the rows of
  // the latest month have both been updated.
  if (long e = Write(1, row)) return Show(k.updateFail, e);
  const long e = m_kind == 1 ? m_proc->UpdateSwcltFromBusinessName(m_latestYm, row.ID, row.Name)
                             : m_proc->UpdateSwcltFromWorkName(m_latestYm, row.ID, row.Name);
  if (e) return Show(k.updateFail, e);
  // Bit 0x20 is added only when the month on display is the latest one, the month whose rows have
  // just been renamed.
  if (m_shownYm == m_latestYm) m_mask |= 0x20;
  m_rows[sel] = row;
  // Fill sets the ticks from Hide, so the tick of the renamed row is carried over by hand.
  const int checked = m_list->GetCheck(sel);
  Fill(sel);
  m_list->SetCheck(sel, checked);
  m_modified = 1;
  m_result = 1;
  m_mask |= 0x04;
  Log(k.renameEvent, 4, row.Name);
}

// Refuses a row that is still in use, asks for confirmation, then deletes the links to the row and
// after them the row itself.
void ClD030SelD::Delete() {
  const D030KindTexts& k = kD030Kinds[m_kind - 1];
  const int sel = m_list->GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_rows.size())) return;
  const StD030MASTER row = m_rows[sel];
  long used = 0;
  long r = m_kind == 1 ? m_proc->GetSwcltCountFromBusinessID(row.ID, &used)
                       : m_proc->GetSwcltCountFromWorkID(row.ID, &used);
  if (r) return WorkShowError(this, r);
  if (used > 0) return WorkShowError(this, k.inUse);
  char name[24];
  std::snprintf(name, sizeof name, "%.20s", row.Name);
  // Any answer other than 6, the value of IDYES, leaves the row and its links untouched.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31201, nullptr, k.noun, k.noun, name) != 6) return;
  r = m_kind == 1 ? m_proc->DeleteLinkFromBusinessID(row.ID) : m_proc->DeleteLinkFromWorkID(row.ID);
  if (r) return Show(-31210, r);
  if ((r = Write(2, row))) {
    Show(k.deleteFail, r);
  } else {
    Log(k.deleteEvent, 4, name);
    m_rows.erase(m_rows.begin() + sel);
    m_modified = 1;
    // The row that moves up takes the selection, or the new last one if the last was deleted:
    // removing index 4 of five rows selects index 3. After the only row goes, Fill ignores the
    // index.
    Fill(sel < static_cast<int>(m_rows.size()) ? sel : sel - 1);
  }
  m_mask |= 0x02;
  SetButtons();
}

// Swaps the selected row with its neighbour, step -1 for up and 1 for down; a move past either end
// does nothing. Both rows are deleted before they are inserted again with each other's Order.
// Moving index 2 up, orders 2 and 3 at indexes 1 and 2 stay in place while the two names change
// sides.
void ClD030SelD::Move(int step) {
  const D030KindTexts& k = kD030Kinds[m_kind - 1];
  const int sel = m_list->GetCurSel(), other = sel + step;
  if (sel < 0 || other < 0 || other >= static_cast<int>(m_rows.size())) return;
  StD030MASTER a = m_rows[sel], b = m_rows[other];
  if (long r = Write(2, b)) return Show(k.deleteFail, r);
  if (long r = Write(2, a)) return Show(k.deleteFail, r);
  const int32_t order = a.Order;  // packed fields: by value, not std::swap
  a.Order = b.Order, b.Order = order;
  if (long r = Write(0, b)) return Show(k.insertFail, r);
  if (long r = Write(0, a)) return Show(k.insertFail, r);
  std::vector<int> checks;
  // The ticks are read before Fill clears the list, swapped like the rows, and put back
  // afterwards.
  for (int i = 0; i < m_list->GetCount(); ++i) checks.push_back(m_list->GetCheck(i));
  std::swap(checks[static_cast<size_t>(sel)], checks[static_cast<size_t>(other)]);
  m_rows[sel] = b;
  m_rows[other] = a;
  Fill(other);
  for (size_t i = 0; i < checks.size(); ++i) m_list->SetCheck(static_cast<int>(i), checks[i]);
  m_modified = 1;
  m_mask |= 0x08;
  SetButtons();
}

// Writes the flags, commits, and only then writes the held log records, so that no record
// describes a change that was not stored. If the flags cannot be written, the dialog stays open
// with its transaction.
void ClD030SelD::Set() {
  m_result = 1;
  if (WriteFlags()) return;
  if (m_inTrans) {
    m_inTrans = 0;
    if (long r = ClD030Access::CommitTrans()) {
      ClLogMgr::Instance()->RemoveCache();
      WorkShowError(this, r);
      EndDialog(IDCANCEL);
      return;
    }
  }
  ClLogMgr::Instance()->InsertLogData(1);
  CDialog::OnOK();
}

// Asks before throwing changes away: after any add, rename, delete or move, or when a tick differs
// from the HideStored value of its row. Otherwise it closes without a question.
void ClD030SelD::Cancel() {
  bool ask = m_modified != 0;
  for (size_t i = 0; i < m_rows.size() && !ask; ++i)
    if ((m_list->GetCheck(static_cast<int>(i)) ? 0 : 1) != m_rows[i].HideStored) ask = true;
  if (ask && ClMsgMgr::Instance()->DispNmlMsg(this, 31200, "") != 6) return;
  if (m_inTrans) {
    m_inTrans = 0;
    ClD030Access::RollbackTrans();
  }
  ClLogMgr::Instance()->RemoveCache();
  // Clears what the edits had gathered, since after the rollback nothing has changed for the
  // caller.
  m_result = 0, m_mask = 0;
  CDialog::OnCancel();
}

void ClD030SelD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030SelD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) Cancel();
}

BOOL ClD030SelD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Moving the selection also writes the ticks to the open transaction, and the up and down
  // buttons are set for the new position.
  if (id == IDC_D030S_LIST && code == LBN_SELCHANGE) {
    WriteFlags();
    SetButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D030S_RENAME: Rename(); return TRUE;
      case IDC_D030S_NEW: New(); return TRUE;
      case IDC_D030S_DELETE: Delete(); return TRUE;
      case IDC_D030S_UP: Move(-1); return TRUE;
      case IDC_D030S_DOWN: Move(1); return TRUE;
      case IDC_D030S_SET: Set(); return TRUE;
      case IDC_D030S_CANCEL: OnCancel(); return TRUE;
      case IDC_D030S_HELP: ClHelpMgr::DispTopic("Corvel.chm", Help()); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD030SelD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    // A function key does not pass through the button, so the enabled state is checked here;
    // otherwise F2 or F4 would act on an empty list.
    auto on = [&](int id) { return GetDlgItem(id) && GetDlgItem(id)->IsWindowEnabled(); };
    switch (wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", Help()); break;
      case VK_F2: if (on(IDC_D030S_RENAME)) Rename(); break;
      case VK_F3: if (on(IDC_D030S_NEW)) New(); break;
      case VK_F4: if (on(IDC_D030S_DELETE)) Delete(); break;
      case VK_F12: Set(); break;
      default: break;
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
