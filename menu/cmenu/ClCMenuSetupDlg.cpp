// The schedule registration dialog of the calendar menu.
#include "cmenu/ClCMenuSetupDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "cmenu/ClCMenuDlg.h"
#include "cmenu/ClCMenuDoc.h"
#include "plib/dialogsub.h"
#include "res/CMenu_res.h"
#include "win/commctrl.h"
#include "win/wndres.h"

namespace {
// Edits the stored schedules one at a time: number, name, timing and an ordered list of functions
// picked from a tree. FillCombo reads the schedules and lists them with a line for a new one at
// the end; choosing a line copies that row to m_rec, and ShowRecord and SetTiming bring it to the
// controls. m_editing is the number being changed, or 0 for a new schedule, and decides between
// insert and update. Save builds its record from the controls, checks and stores it, then refills
// the list. Keys pass through PreTranslateMessage and the input object m_sub, which reports back
// by window messages.
HINSTANCE SetupModule() { return WmFindModule("ZAMDCMNU"); }
}  // namespace

// A number of 0 opens the dialog on a new schedule.
ClCMenuSetupDlg::ClCMenuSetupDlg(CWnd* parent, ClCMenuDoc* doc, int number)
    : CDialog(IDD_CMENU_SETUP, parent), m_doc(doc), m_editing(number) {}

ClCMenuSetupDlg::~ClCMenuSetupDlg() { delete m_sub; }

INT_PTR ClCMenuSetupDlg::DoModal() {
  // The template belongs to the ZAMDCMNU module, so that module has to supply the resources while
  // the dialog runs.
  AFX_MANAGE_RESOURCES use(SetupModule());
  return CDialog::DoModal();
}

BOOL ClCMenuSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Nonzero means that the dialog has already been ended, so nothing more is set up.
  if (CMenuOpenInputBase(this, this, IDD_CMENU_SETUP, 1294, &m_sub)) return FALSE;
  if (CFont* fixed = ClLookMgr::Instance()->GetFixFont()) Combo(IDC_SETUP_LIST).SetFont(fixed);
  int asked = m_editing;
  if (!FillCombo()) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // The tree: a root per group heading, its functions under it.
  int n = 0;
  const cmenu::StCMenuNoto* cat = cmenu::Catalogue(&n);
  HTREEITEM root = nullptr;
  // The catalogue ends at its count or at the first empty name, whichever comes first. Functions
  // listed before any heading are left out.
  for (int i = 0; i < n && cat[i].name[0]; ++i) {
    if (cat[i].number == 0) {
      root = Tree().InsertItem(cat[i].name);
      // Data 0 marks a heading; AddFunction and the add button rely on it to refuse headings.
      Tree().SetItemData(root, 0);
    } else if (root) {
      HTREEITEM item = Tree().InsertItem(cmenu::OneLineName(cat[i].name).c_str(), root);
      Tree().SetItemData(item, static_cast<DWORD_PTR>(cat[i].number));
    }
  }
  if (asked) {
    for (int i = 0; i < Combo(IDC_SETUP_LIST).GetCount(); ++i)
      if (static_cast<int>(Combo(IDC_SETUP_LIST).GetItemData(i)) == asked) Combo(IDC_SETUP_LIST).SetCurSel(i);
    // SetCurSel sends no notification, so the line has to be loaded by hand.
    LoadComboLine();
  } else {
    ShowRecord();
  }
  // Two digits match the longest number that GetDispCode can write.
  reinterpret_cast<CEdit*>(GetDlgItem(IDC_SETUP_NO))->SetLimitText(2);
  reinterpret_cast<CEdit*>(GetDlgItem(IDC_SETUP_NAME))->SetLimitText(40);
  m_sub->SetFep(IDC_SETUP_NAME, 0, 3, 4, 0, 0);
  // FillCombo has put the focus on the schedule list; returning TRUE would move it to the first
  // control.
  return FALSE;
}

// If the read fails or no number is free, the field keeps its content, which the callers have
// emptied.
void ClCMenuSetupDlg::Propose() {
  char text[3] = {};
  int found = 0;
  if (m_doc->GetDispCode(text, &found) >= 0 && found) SetDlgItemText(IDC_SETUP_NO, text);
  ClMsgMgr::Instance()->SetDtlMsg("");
}

// Returns 0 after showing the error if the schedules cannot be read. Otherwise it selects the line
// of m_editing, or the new line if that number is not listed.
int ClCMenuSetupDlg::FillCombo() {
  Combo(IDC_SETUP_LIST).ResetContent();
  SetDlgItemText(IDC_SETUP_NO, "");
  SetDlgItemText(IDC_SETUP_NAME, "");
  Chosen().ResetContent();
  SetTiming(0);
  Propose();
  long r = m_doc->GetSCDLTInfo(&m_stored);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return 0;
  }
  int select = -1;
  // LoadComboLine and Delete use the line index as an index into m_all, so the lines must stay in
  // the order of that vector, with the new line after them.
  for (long i = 0; i < m_stored; ++i) {
    const StSCDLTINFO& s = m_doc->m_all[static_cast<size_t>(i)];
    std::string timing = s.UseMode == 0 ? "随時" : cmenu::MonthDayText(s.MonthDay);
    char line[128];
    std::snprintf(line, sizeof line, "%02d : %-40s  %s", s.No, s.ScheduleName, timing.c_str());
    int at = Combo(IDC_SETUP_LIST).AddString(line);
    Combo(IDC_SETUP_LIST).SetItemData(at, static_cast<DWORD_PTR>(s.No));
    if (s.No == m_editing) select = at;
  }
  int fresh = Combo(IDC_SETUP_LIST).AddString("<新規作成>");
  // Data 0 marks the new line; stored schedules carry their number.
  Combo(IDC_SETUP_LIST).SetItemData(fresh, 0);
  Combo(IDC_SETUP_LIST).SetCurSel(select >= 0 ? select : fresh);
  GetDlgItem(IDC_SETUP_DELETE)->EnableWindow(Combo(IDC_SETUP_LIST).GetItemData(Combo(IDC_SETUP_LIST).GetCurSel()) != 0);
  SetTiming(IsDlgButtonChecked(IDC_SETUP_ZUIJI) ? 0 : 1);
  Combo(IDC_SETUP_LIST).SetFocus();
  GetDlgItem(IDC_SETUP_NO)->EnableWindow(TRUE);
  // Nothing is selected yet in the tree or the function list, so these start disabled.
  for (int id : {IDC_SETUP_ADD, IDC_SETUP_REMOVE, IDC_SETUP_UP, IDC_SETUP_DOWN}) GetDlgItem(id)->EnableWindow(FALSE);
  return 1;
}

void ClCMenuSetupDlg::LoadComboLine() {
  int sel = Combo(IDC_SETUP_LIST).GetCurSel();
  if (sel < 0) return;
  if (Combo(IDC_SETUP_LIST).GetItemData(sel) == 0) {
    m_editing = 0;
    std::memset(&m_rec, 0, sizeof m_rec);
    GetDlgItem(IDC_SETUP_NO)->EnableWindow(TRUE);
    GetDlgItem(IDC_SETUP_DELETE)->EnableWindow(FALSE);
  } else if (sel < static_cast<int>(m_doc->m_all.size())) {
    m_rec = m_doc->m_all[static_cast<size_t>(sel)];
    // The number identifies the stored row for the update, so it is locked while an existing
    // schedule is edited.
    GetDlgItem(IDC_SETUP_NO)->EnableWindow(FALSE);
    GetDlgItem(IDC_SETUP_DELETE)->EnableWindow(TRUE);
    m_editing = m_rec.No;
  }
  ShowRecord();
}

// Fills the controls from m_rec. A record with number 0 is a new one and gets a proposed number
// instead.
void ClCMenuSetupDlg::ShowRecord() {
  SetDlgItemText(IDC_SETUP_NO, "");
  SetDlgItemText(IDC_SETUP_NAME, "");
  Chosen().ResetContent();
  if (m_rec.No) {
    char no[8];
    std::snprintf(no, sizeof no, "%d", m_rec.No);
    SetDlgItemText(IDC_SETUP_NO, no);
    SetDlgItemText(IDC_SETUP_NAME, m_rec.ScheduleName);
  } else {
    Propose();
  }
  const auto slots = cmenu::FunctionSlots(&m_rec);
  for (int i = 0; i < 20; ++i) {
    // Empty slots are skipped, so gaps close up in the list, and Save writes the functions from
    // slot 0 onwards.
    if (!slots[i]) continue;
    const cmenu::StCMenuNoto* n = cmenu::FindNoto(slots[i]);
    if (!n) break;
    int at = Chosen().AddString(cmenu::OneLineName(n->name).c_str());
    Chosen().SetItemData(at, static_cast<DWORD_PTR>(slots[i]));
  }
  SetTiming(m_rec.UseMode);
}

// Mode 0 empties and disables the month and day boxes. Any other mode fills them again from
// m_rec.MonthDay, so a month choice has to be stored there first. Setting the check marks this way
// raises no click, so the method does not call itself again.
void ClCMenuSetupDlg::SetTiming(int mode) {
  if (mode == 0) {
    CheckDlgButton(IDC_SETUP_ZUIJI, BST_CHECKED);
    CheckDlgButton(IDC_SETUP_DATED, BST_UNCHECKED);
    Combo(IDC_SETUP_MONTH).SetCurSel(-1);
    Combo(IDC_SETUP_DAY).SetCurSel(-1);
    Combo(IDC_SETUP_MONTH).EnableWindow(FALSE);
    Combo(IDC_SETUP_DAY).EnableWindow(FALSE);
    return;
  }
  CheckDlgButton(IDC_SETUP_DATED, BST_CHECKED);
  CheckDlgButton(IDC_SETUP_ZUIJI, BST_UNCHECKED);
  Combo(IDC_SETUP_MONTH).EnableWindow(TRUE);
  Combo(IDC_SETUP_DAY).EnableWindow(TRUE);
  int code = cmenu::NormaliseMonthDay(m_rec.MonthDay);
  // A normalised code of 1215 splits into month 12 and day 15, which select entries 11 and 14.
  int m = code / 100, d = code % 100;
  Combo(IDC_SETUP_MONTH).ResetContent();
  for (const auto& c : cmenu::MonthChoices()) Combo(IDC_SETUP_MONTH).SetItemData(Combo(IDC_SETUP_MONTH).AddString(c.text.c_str()), static_cast<DWORD_PTR>(c.data));
  Combo(IDC_SETUP_DAY).ResetContent();
  for (const auto& c : cmenu::DayChoices(m)) Combo(IDC_SETUP_DAY).SetItemData(Combo(IDC_SETUP_DAY).AddString(c.text.c_str()), static_cast<DWORD_PTR>(c.data));
  // Month 99 is the last entry of its list. Day 99 and the last day of a fixed month both select
  // the last entry of the day list.
  Combo(IDC_SETUP_MONTH).SetCurSel(m == 99 ? Combo(IDC_SETUP_MONTH).GetCount() - 1 : m - 1);
  bool last = d == 99 || (m != 99 && d == cmenu::FixedMonthDays(m));
  Combo(IDC_SETUP_DAY).SetCurSel(last ? Combo(IDC_SETUP_DAY).GetCount() - 1 : d - 1);
}

void ClCMenuSetupDlg::MonthChanged() {
  int ms = Combo(IDC_SETUP_MONTH).GetCurSel(), ds = Combo(IDC_SETUP_DAY).GetCurSel();
  if (ms < 0) return;
  int m = static_cast<int>(Combo(IDC_SETUP_MONTH).GetItemData(ms));
  // Without a chosen day the first is taken.
  int d = ds >= 0 ? static_cast<int>(Combo(IDC_SETUP_DAY).GetItemData(ds)) : 1;
  // Two combo notifications lead here for one choice. The second finds the month already stored
  // and leaves the lists alone.
  if (m != m_rec.MonthDay / 100) {
    m_rec.MonthDay = cmenu::MonthDayCode(m, d);
    // Rebuilds the day list for the new month.
    SetTiming(1);
  }
}

// With three functions and the last one selected (2), remove and up are on and down is off; with
// no selection the three are off.
void ClCMenuSetupDlg::ButtonStates() {
  int sel = Chosen().GetCurSel(), count = Chosen().GetCount();
  auto set = [&](int id, bool on) {
    CWnd* w = GetDlgItem(id);
    // The focus moves on first, because a disabled window that holds it would receive no keys.
    if (!on && w->m_hWnd == ::GetFocus()) NextDlgCtrl();
    w->EnableWindow(on);
  };
  set(IDC_SETUP_REMOVE, sel >= 0);
  set(IDC_SETUP_UP, sel > 0);
  set(IDC_SETUP_DOWN, sel >= 0 && sel < count - 1);
}

// Shows the message before moving the focus, so the user lands on the control to correct.
void ClCMenuSetupDlg::Fail(long id, UINT control) {
  ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
  if (CWnd* w = GetDlgItem(control)) w->SetFocus();
}

void ClCMenuSetupDlg::AddFunction() {
  HTREEITEM item = Tree().GetSelectedItem();
  if (!item || Tree().GetItemData(item) == 0) return;
  int count = Chosen().GetCount();
  if (count < 0) return Fail(-10614, IDC_SETUP_TREE);
  // Twelve functions are the limit here, although the record has 20 slots.
  if (count >= 12) return Fail(-10613, IDC_SETUP_TREE);
  DWORD_PTR number = Tree().GetItemData(item);
  for (int i = 0; i < count; ++i)
    if (Chosen().GetItemData(i) == number) return Fail(-10615, IDC_SETUP_TREE);
  int sel = Chosen().GetCurSel();
  // Goes in after the selected line, or at the end if none is selected. The new line becomes the
  // selection, so functions added one after another keep their order.
  int at = Chosen().InsertString(sel >= 0 ? sel + 1 : -1, Tree().GetItemText(item));
  Chosen().SetItemData(at, number);
  Chosen().SetCurSel(at);
}

void ClCMenuSetupDlg::RemoveFunction() {
  int sel = Chosen().GetCurSel();
  // With nothing selected, the first press merely selects the top line, and the next one removes
  // it.
  if (sel < 0) {
    if (Chosen().GetCount() > 0) Chosen().SetCurSel(0);
  } else {
    Chosen().DeleteString(sel);
    int count = Chosen().GetCount();
    if (count > 0) Chosen().SetCurSel(sel < count ? sel : count - 1);
  }
  ButtonStates();
}

void ClCMenuSetupDlg::MoveFunction(int down) {
  int sel = Chosen().GetCurSel(), count = Chosen().GetCount();
  // The index is also right after the deletion: moving A down in A, B, C leaves B, C, and
  // inserting at 1 gives B, A, C.
  int other = down ? sel + 1 : sel - 1;
  if (sel < 0 || other < 0 || other >= count) return;
  CString text;
  Chosen().GetText(sel, text);
  // Read before the deletion, which discards the function number along with the line.
  DWORD_PTR data = Chosen().GetItemData(sel);
  Chosen().DeleteString(sel);
  int at = Chosen().InsertString(other, text);
  Chosen().SetItemData(at, data);
  Chosen().SetCurSel(at);
  ButtonStates();
}

// Returns 1 once the schedule is stored, and 0 after a message when a check or the write has
// failed.
int ClCMenuSetupDlg::Save() {
  CString no, name;
  GetDlgItemText(IDC_SETUP_NO, no);
  GetDlgItemText(IDC_SETUP_NAME, name);
  bool dated = IsDlgButtonChecked(IDC_SETUP_DATED) == BST_CHECKED;
  int ms = Combo(IDC_SETUP_MONTH).GetCurSel(), ds = Combo(IDC_SETUP_DAY).GetCurSel();
  // The code stays 0 for a schedule without a date and also when the month or day is not chosen.
  int code = dated && ms >= 0 && ds >= 0
                 ? cmenu::MonthDayCode(static_cast<int>(Combo(IDC_SETUP_MONTH).GetItemData(ms)), static_cast<int>(Combo(IDC_SETUP_DAY).GetItemData(ds)))
                 : 0;
  cmenu::ScheduleInput in{m_stored, m_editing == 0, no.GetString(), name.GetString(), dated, code};
  // A check answers in a single value: a negative message id if the read failed, otherwise the
  // number of rows found.
  cmenu::ScheduleChecks checks{[&](int n) {
                                 long c = 0;
                                 long r = m_doc->CheckSCDLT_No(n, &c);
                                 return r < 0 ? r : c;
                               },
                               [&](int n, int md) {
                                 long c = 0;
                                 long r = m_doc->CheckSCDLT_mmdd(n, md, &c);
                                 return r < 0 ? r : c;
                               }};
  unsigned control = 0;
  // A nonzero result is the message to show, and `control` names the field that gets the focus.
  if (long r = cmenu::ValidateSchedule(in, checks, &control)) {
    Fail(r, control);
    return 0;
  }
  // Starts zeroed, so slots beyond the chosen functions are stored as empty.
  StSCDLTINFO rec{};
  rec.No = std::atoi(no.GetString());
  std::snprintf(rec.ScheduleName, sizeof rec.ScheduleName, "%s", name.GetString());
  for (int i = 0; i < Chosen().GetCount() && i < 20; ++i)
    cmenu::SetFunctionSlot(&rec, static_cast<size_t>(i), static_cast<int32_t>(Chosen().GetItemData(i)));
  rec.UseMode = dated ? 1 : 0;
  rec.MonthDay = dated ? code : 0;
  long r = m_editing == 0 ? m_doc->InsertSCDLT(&rec) : m_doc->UpdateSCDLT(&rec);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return 0;
  }
  // Tells the opener to refresh even if the dialog is cancelled afterwards.
  m_changed = 1;
  m_editing = 0;
  std::memset(&m_rec, 0, sizeof m_rec);
  // Lists the stored state and leaves the dialog on a new schedule. A failed refill does not alter
  // the result, since the schedule is already written.
  FillCombo();
  return 1;
}

void ClCMenuSetupDlg::Delete() {
  int sel = Combo(IDC_SETUP_LIST).GetCurSel();
  // The new line and an index beyond the rows read have nothing to delete.
  if (sel < 0 || Combo(IDC_SETUP_LIST).GetItemData(sel) == 0 || sel >= static_cast<int>(m_doc->m_all.size())) return;
  // Refers into m_all, which FillCombo replaces, so the number and name are used before the
  // refill.
  const StSCDLTINFO& s = m_doc->m_all[static_cast<size_t>(sel)];
  char no[8];
  std::snprintf(no, sizeof no, "%02d", s.No);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 10603, nullptr, no, s.ScheduleName) != IDYES) return;
  long r = m_doc->DeleteSCDLT(s.No);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  m_changed = 1;
  m_editing = 0;
  std::memset(&m_rec, 0, sizeof m_rec);
  FillCombo();
}

// Enter is handed to the input object as a key and does not close the dialog; saving goes through
// the OK button or F12.
void ClCMenuSetupDlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClCMenuSetupDlg::OnCancel() {
  // Escape closes the dialog if the input object lets it through, or if there is no such object.
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClCMenuSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_SETUP_OK:
        if (Save()) EndDialog(IDOK);
        return TRUE;
      case IDC_SETUP_APPLY:
        // Apply keeps the dialog open, ready for the next number.
        if (Save()) GetDlgItem(IDC_SETUP_NO)->SetFocus();
        return TRUE;
      case IDC_SETUP_DELETE: Delete(); return TRUE;
      case IDC_SETUP_ZUIJI: SetTiming(0); return TRUE;
      case IDC_SETUP_DATED: SetTiming(1); return TRUE;
      case IDC_SETUP_ADD: AddFunction(); return TRUE;
      case IDC_SETUP_REMOVE: RemoveFunction(); return TRUE;
      case IDC_SETUP_UP: MoveFunction(0); return TRUE;
      case IDC_SETUP_DOWN: MoveFunction(1); return TRUE;
      case IDC_SETUP_HELP: ClHelpMgr::DispTopic("CORVEL.chm", "O/cmenusetupdlg.htm"); return TRUE;
      default: break;
    }
  }
  if ((code == CBN_SELENDOK || code == CBN_CLOSEUP) && id == IDC_SETUP_LIST) return LoadComboLine(), TRUE;
  if ((code == CBN_SELENDOK || code == CBN_CLOSEUP) && id == IDC_SETUP_MONTH) return MonthChanged(), TRUE;
  if (id == IDC_SETUP_CHOSEN && code == LBN_DBLCLK) return RemoveFunction(), TRUE;
  if (id == IDC_SETUP_CHOSEN && code == LBN_SELCHANGE) return ButtonStates(), TRUE;
  if ((id == IDC_SETUP_NO || id == IDC_SETUP_NAME) && code == EN_SETFOCUS) {
    // The whole text is selected on entry, so typing replaces it.
    reinterpret_cast<CEdit*>(GetDlgItem(id))->SetSel(0, -1);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL ClCMenuSetupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_SETUP_TREE) {
    if (hdr->code == TVN_SELCHANGED) {
      HTREEITEM item = Tree().GetSelectedItem();
      // The add button follows the tree selection and is off for headings.
      GetDlgItem(IDC_SETUP_ADD)->EnableWindow(item && Tree().GetItemData(item) != 0);
      return TRUE;
    }
    if (hdr->code == NM_DBLCLK) {
      // A double click on a heading is ignored by AddFunction.
      AddFunction();
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

BOOL ClCMenuSetupDlg::PreTranslateMessage(MSG* msg) {
  // Applies to plain keys; combinations with Shift, Ctrl or Alt go to the base class.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && ::GetKeyState(VK_SHIFT) >= 0 &&
      ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
    HWND f = ::GetFocus();
    auto is = [&](int id) { return GetDlgItem(id)->m_hWnd == f; };
    // Disabled boxes mean that the schedule is currently without a date.
    bool combosOff = !Combo(IDC_SETUP_MONTH).IsWindowEnabled();
    if (msg->wParam == VK_RETURN) {
      // The choice is already in effect, so Enter just moves on.
      if (is(IDC_SETUP_ZUIJI) && combosOff) return NextDlgCtrl(), TRUE;
      // Enter on the day's open list is the input base's: it takes the day,
      // then moves on (taken here, the list would close without it).
      if (is(IDC_SETUP_TREE)) return NextDlgCtrl(), TRUE;
      if (is(IDC_SETUP_ZUIJI)) {
        SetTiming(0);
        // Goes straight to the tree, because the month and day boxes have just been disabled.
        Tree().SetFocus();
        return TRUE;
      }
      if (is(IDC_SETUP_DATED)) {
        SetTiming(1);
        Combo(IDC_SETUP_MONTH).SetFocus();
        return TRUE;
      }
    }
    if (msg->wParam == VK_DOWN) {
      if (is(IDC_SETUP_DATED) && combosOff) return NextDlgCtrl(), TRUE;
      // While the day list is open, the arrow key has to stay with it to move through the days.
      if (is(IDC_SETUP_DAY) && !Combo(IDC_SETUP_DAY).GetDroppedState()) return NextDlgCtrl(), TRUE;
    }
    if (msg->wParam == VK_UP) {
      if (is(IDC_SETUP_ADD)) return PrevDlgCtrl(), TRUE;
      // With the add button disabled, remove takes its place as the button from which Up leaves.
      if (is(IDC_SETUP_REMOVE) && !GetDlgItem(IDC_SETUP_ADD)->IsWindowEnabled()) return PrevDlgCtrl(), TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClCMenuSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A function key reported by the input object; F12 saves and closes like the OK button.
  if (message == 1204) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", "O/cmenusetupdlg.htm");
    if (wParam == VK_F12 && Save()) EndDialog(IDOK);
    return 0;
  }
  // This is the radio message number given to CMenuOpenInputBase. The timing is set from the
  // button's state, so both radio buttons share one path.
  if (message == 1294) {
    if (wParam == IDC_SETUP_ZUIJI || wParam == IDC_SETUP_DATED) SetTiming(IsDlgButtonChecked(IDC_SETUP_ZUIJI) ? 0 : 1);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
