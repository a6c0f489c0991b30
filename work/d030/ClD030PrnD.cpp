// The plan-and-result print settings.
#include "d030/ClD030PrnD.h"

#include <cstdio>
#include <new>

#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "common/WorkDlg.h"
#include "d030/ClD030Proc.h"
#include "d030/res/D030_res.h"
#include "plib/dialogsub.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace d030prn {

namespace {
// The parentheses zero the array; a failed allocation gives null instead of an exception.
int32_t* NewFlags(size_t count) { return new (std::nothrow) int32_t[count](); }
}  // namespace

// A replacement must return memory from new[], since Refill and Free release it with delete[].
int32_t* (*g_alloc)(size_t count) = NewFlags;

// Overwrites the array pointer without releasing it, so a state that owns an array has to go
// through Free first.
void Init(StD030PRNSTATE* st) {
  *st = StD030PRNSTATE{};
  st->code_from = 1;
  st->code_to = 999999;
}

// The pointer and count are reset together, so a second call does nothing harmful.
void Free(StD030PRNSTATE* st) {
  delete[] st->selected;
  st->selected = nullptr;
  st->count = 0;
}

long Refill(StD030PRNSTATE* st, const ClD030Proc& proc) {
  const long n = proc.GetEmployeeCount();
  // Without employees the state stays as it is, and that counts as success.
  if (n <= 0) return 0;
  // Allocated first: a failure leaves the old array and its count whole.
  int32_t* flags = g_alloc ? g_alloc(static_cast<size_t>(n)) : nullptr;
  if (!flags) return -10000;
  // Cleared here too, because g_alloc can point to an allocator that does not zero its memory.
  for (long i = 0; i < n; ++i) flags[i] = 0;
  delete[] st->selected;
  st->selected = flags;
  st->count = static_cast<int32_t>(n);
  st->basis = 0;
  st->target = 0;
  st->range = 0;
  // The range starts out as the first and last employee in list order.
  st->code_from = proc.GetStaff(0).ShainID;
  st->code_to = proc.GetStaff(n - 1).ShainID;
  return 0;
}

// Sets what each kind of print permits. Target 0 is the whole month and 1 upwards is a week, so
// kind 0 turns a missing week into 1. Kind 1 leaves basis alone, as it is the one kind for which
// the dialog enables the closing choice. Other values change nothing.
void KindRules(StD030PRNSTATE* st, int kind, int week) {
  switch (kind) {
    case 0:
      st->basis = 0;
      st->target = week > 0 ? week : 1;
      break;
    case 1: st->target = 0; break;
    case 2:
    case 3:
      st->basis = 0;
      st->target = 0;
      break;
    case 4:
      st->basis = 0;
      st->skip = 0;
      st->target = 0;
      break;
    default: break;
  }
}

}  // namespace d030prn

namespace {

// The position in this table is the stored range value: 0 all, 1 code range, 2 picked employees.
const int kD030Range[3] = {IDC_D030P_ALL, IDC_D030P_RANGE, IDC_D030P_PICK};

}  // namespace

// The settings record belongs to the caller and is changed in place, but only by Store after its
// checks have passed.
ClD030PrnD::ClD030PrnD(CWnd* parent, ClD030Proc* proc, long ym, int weeks, StD030PRNSTATE* st)
    : CDialog(IDD_D030_PRN, parent), m_proc(proc), m_ym(ym), m_weeks(weeks), m_st(st) {}

ClD030PrnD::~ClD030PrnD() { delete m_sub; }

INT_PTR ClD030PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

BOOL ClD030PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_proc || !m_st) return end(-10007);
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WorkModule(), IDD_D030_PRN, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  m_list = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030P_LIST));
  if (!m_list) return end(-10005);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix, FALSE);

  CheckDlgButton(IDC_D030P_MONTHLY, m_st->basis == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_D030P_CLOSING, m_st->basis == 1 ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_D030P_CLOSING)->EnableWindow(m_st->kind == 1);
  GetDlgItem(IDC_D030P_SKIP)->EnableWindow(m_st->kind != 4);
  CheckDlgButton(IDC_D030P_SKIP, m_st->skip ? BST_CHECKED : BST_UNCHECKED);
  FillTarget(m_st->target);
  // A stored range outside 0 to 2 falls back to all employees instead of indexing past the table.
  SetRange(m_st->range >= 0 && m_st->range <= 2 ? kD030Range[m_st->range] : IDC_D030P_ALL);
  char t[16];
  SendDlgItemMessage(IDC_D030P_FROM, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessage(IDC_D030P_TO, EM_LIMITTEXT, 6, 0);
  // Codes are padded to six digits, so 42 is shown as 000042, the same form the edits take when
  // they lose the focus.
  std::snprintf(t, sizeof t, "%06ld", static_cast<long>(m_st->code_from));
  SetDlgItemText(IDC_D030P_FROM, t);
  std::snprintf(t, sizeof t, "%06ld", static_cast<long>(m_st->code_to));
  SetDlgItemText(IDC_D030P_TO, t);
  m_list->ResetContent();
  const long n = m_proc->GetEmployeeCount();
  // Rows are added in employee order because Store writes the check of row i to selected[i].
  for (long i = 0; i < n; ++i) {
    const StD030STAFF s = m_proc->GetStaff(i);
    char line[64];
    std::snprintf(line, sizeof line, "%06ld %-30s", static_cast<long>(s.ShainID), s.Name);
    const int at = m_list->AddString(line);
    // Only flags the record holds: a count left behind by a failed
    // allocation never reads past the array.
    const bool on = m_st->selected && i < m_st->count && m_st->selected[i] != 0;
    m_list->SetCheck(at, on ? 1 : 0);
  }
  return TRUE;
}

// Target 0 offers one fixed entry for the whole month and disables the combo; any other value
// lists the weeks and enables it. Store reads that enabled state to tell the two cases apart.
void ClD030PrnD::FillTarget(long target) {
  char month[64] = {};
  m_proc->FormatLastDayMonth(m_ym, month, 0);
  SendDlgItemMessage(IDC_D030P_TARGET, CB_RESETCONTENT, 0, 0);
  char item[96];
  if (target != 0) {
    for (int w = 1; w <= m_weeks; ++w) {
      std::snprintf(item, sizeof item, "%s 第%ld週", month, static_cast<long>(w));
      SendDlgItemMessage(IDC_D030P_TARGET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Weeks count from 1 and combo entries from 0, so week 3 selects entry 2.
    SendDlgItemMessage(IDC_D030P_TARGET, CB_SETCURSEL, target - 1, 0);
    GetDlgItem(IDC_D030P_TARGET)->EnableWindow(TRUE);
  } else {
    std::snprintf(item, sizeof item, "%s １ヶ月", month);
    SendDlgItemMessage(IDC_D030P_TARGET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessage(IDC_D030P_TARGET, CB_SETCURSEL, 0, 0);
    GetDlgItem(IDC_D030P_TARGET)->EnableWindow(FALSE);
  }
}

void ClD030PrnD::SetRange(int id) {
  // Sets all three buttons by hand so exactly one is checked, then enables only the inputs that
  // belong to it.
  for (int r : kD030Range) CheckDlgButton(r, r == id ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_D030P_FROM)->EnableWindow(id == IDC_D030P_RANGE);
  GetDlgItem(IDC_D030P_TO)->EnableWindow(id == IDC_D030P_RANGE);
  GetDlgItem(IDC_D030P_LIST)->EnableWindow(id == IDC_D030P_PICK);
}

// The edit's whole number; text that does not parse counts as 0.
long ClD030PrnD::Code(int id) {
  CString t;
  GetDlgItemText(id, t);
  LONG v = 0;
  if (!CConv().Convert2(t.GetString(), &v)) v = 0;
  return v;
}

// All checks come before the first write to the record, so a refused entry leaves the settings
// untouched and the dialog open.
void ClD030PrnD::Store() {
  const bool range = IsDlgButtonChecked(IDC_D030P_RANGE) == BST_CHECKED;
  const bool pick = IsDlgButtonChecked(IDC_D030P_PICK) == BST_CHECKED;
  const long from = Code(IDC_D030P_FROM), to = Code(IDC_D030P_TO);
  if (range) {
    // Zero is refused as a code, which also catches text that does not parse, since Code returns 0
    // for it.
    if (to < from || from == 0 || to == 0) {
      WorkShowError(this, -31228);
      GetDlgItem(IDC_D030P_RANGE)->SetFocus();
      return;
    }
    bool any = false;
    for (long i = 0, n = m_proc->GetEmployeeCount(); i < n && !any; ++i) {
      const long code = m_proc->GetStaff(i).ShainID;
      // At least one existing employee has to lie within the limits, both ends included.
      any = code >= from && code <= to;
    }
    if (!any) {
      WorkShowError(this, -31200);
      GetDlgItem(IDC_D030P_RANGE)->SetFocus();
      return;
    }
  }
  if (pick) {
    bool any = false;
    for (int i = 0; i < m_list->GetCount() && !any; ++i) any = m_list->GetCheck(i) != 0;
    if (!any) {
      WorkShowError(this, -31200);
      GetDlgItem(IDC_D030P_PICK)->SetFocus();
      return;
    }
  }
  m_st->basis = IsDlgButtonChecked(IDC_D030P_MONTHLY) == BST_CHECKED ? 0 : 1;
  m_st->skip = IsDlgButtonChecked(IDC_D030P_SKIP) == BST_CHECKED ? 1 : 0;
  CWnd* combo = GetDlgItem(IDC_D030P_TARGET);
  // The reverse of FillTarget: entry 2 becomes week 3, and a disabled combo means the whole month,
  // 0.
  m_st->target = combo->IsWindowEnabled()
                     ? static_cast<int32_t>(SendDlgItemMessage(IDC_D030P_TARGET, CB_GETCURSEL, 0, 0) + 1)
                     : 0;
  if (range) {
    m_st->code_from = static_cast<int32_t>(from);
    m_st->code_to = static_cast<int32_t>(to);
    m_st->range = 1;
  } else if (pick) {
    // Bounded by the array's own count as well as the list, because the array may be missing or
    // shorter than the list.
    for (int i = 0; i < m_list->GetCount() && m_st->selected && i < m_st->count; ++i)
      m_st->selected[i] = m_list->GetCheck(i) ? 1 : 0;
    m_st->range = 2;
  } else {
    m_st->range = 0;
  }
  EndDialog(IDOK);
}

// Enter moves the focus on; it never closes the dialog.
void ClD030PrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030PrnD::OnCancel() {
  // Escape closes the dialog only when the helper lets it through; without a helper it always
  // closes.
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD030PrnD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D030P_SET: return Store(), TRUE;
      case IDC_D030P_CANCEL: return OnCancel(), TRUE;
      case IDC_D030P_HELP: return ClHelpMgr::DispTopic("Corvel.chm", "D/D030PrnD.htm"), TRUE;
      case IDC_D030P_ALL:
      case IDC_D030P_RANGE:
      case IDC_D030P_PICK:
        if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED) SetRange(static_cast<int>(id));
        return TRUE;
      case IDC_D030P_CLOSING:
        // The closing basis goes only with the whole month, so the week list is replaced by the
        // single entry.
        if (IsDlgButtonChecked(IDC_D030P_CLOSING) == BST_CHECKED) FillTarget(0);
        return TRUE;
      default: break;
    }
  }
  if ((id == IDC_D030P_FROM || id == IDC_D030P_TO) && code == EN_SETFOCUS) {
    // Selects the whole text, so typing replaces the old code.
    SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
    return TRUE;
  }
  if ((id == IDC_D030P_FROM || id == IDC_D030P_TO) && code == EN_KILLFOCUS) {
    char t[16];
    // Rewrites the entry in six digits on leaving; text that does not parse becomes 000000, which
    // Store later refuses for a range.
    std::snprintf(t, sizeof t, "%06ld", Code(static_cast<int>(id)));
    SetDlgItemText(static_cast<int>(id), t);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD030PrnD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D030PrnD.htm");
    // F12 runs the same checks as the set button.
    if (wParam == VK_F12) Store();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
