// The personnel record window's commands: the key and menu states, focus
// routing between the panes, the function keys, choosing an employee, the
// section and display-order lists and the history-row moves, inserts and
// deletes.
#include <cstdio>

#include "ClHelpMgr.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"

// Gives the index of the first section that has details, or -1 when there is none. Both callers
// here take -1 as fatal and post -30100.
long ClJ010Wnd::FirstSectionWithDetails() const {
  const long n = m_pProc->GetHistSectionCount();
  for (long i = 0; i < n; ++i)
    if (m_pProc->GetHistSection(i).nDetails > 0) return i;
  return -1;
}

// Works on a copy of the section, so setting nMaxRows to 0 when no employee is loaded limits what
// this display is given and leaves the stored definition alone. With no section selected it does
// nothing.
void ClJ010Wnd::ShowCurrentSection(int load) {
  const long i = m_pViewHead->GetHistSel();
  if (i < 0) return;
  StJ010SECTION s = m_pProc->GetHistSection(i);
  if (m_pProc->GetCurShainID() == 0) s.nMaxRows = 0;
  m_pViewHist->ShowSection(s, load, 0);
}

// Derives the locks and menu states afresh from the list row, the active pane, the section and the
// grid position. The row commands test their own conditions again, because a posted command can
// arrive after the state has moved on.
void ClJ010Wnd::UpdateKeys() {
  if (!m_pViewFunc) return;
  const long r = m_pViewList->GetCurRow(), n = m_pProc->GetShainCount();
  // A row equal to the count is the blank row below the last employee. With 3 employees, rows 0 to
  // 2 qualify and row 3 does not.
  const bool onEmployee = r >= 0 && r < n;
  const long sel = m_pViewHead->GetHistSel();
  const StJ010SECTION s = sel >= 0 ? m_pProc->GetHistSection(sel) : StJ010SECTION{};
  const long section = s.h.HistoryID;
  int g = -1, gc = -1, rows = 0;
  m_pViewHist->GetGridPos(&g, &gc, &rows);
  const bool photo = m_bPhotoMode != 0;
  // LockKey counts keys from 0 while OnFuncKey counts from 1, so index 4 is F5 and index 10 is
  // F11.
  m_pViewFunc->LockKey(4, photo || m_pProc->GetShainTotal() <= 0);
  // The grid's row count includes one blank row at its end. With nMaxRows 5, five entries make
  // rows 6, and inserting is locked.
  m_pViewFunc->LockKey(5, photo || !onEmployee || (m_nActivePane != 3 && m_nActivePane != 4) || section == 1005 ||
                              s.nKind != 2 || rows >= s.nMaxRows + 1);
  m_pViewFunc->LockKey(6, photo || !onEmployee || m_nActivePane != 4 || section == 1005 || s.nKind != 2 ||
                              g < 0 || g >= rows - 1);
  m_pViewFunc->LockKey(7, photo || n <= 0 || m_pProc->GetListState() != 6);
  m_pViewFunc->LockKey(10, photo);
  const int menu[3] = {!photo && onEmployee, !photo && n > 0 && m_pProc->GetListState() == 6, !photo};
  m_pViewFunc->SetMenuItemStates(10, menu);
  const bool grid = !photo && onEmployee && m_nActivePane == 4 && section != 1005 && s.nKind == 2 && g >= 0;
  // With 4 grid rows the entries are 0 to 2: up is enabled on 1 and 2, down on 0 and 1. The blank
  // row 3 neither moves nor changes places with an entry.
  m_pViewHead->EnableUpDown(0, grid && g > 0 && g < rows - 1);
  m_pViewHead->EnableUpDown(1, grid && g + 1 < rows - 1);
}

void ClJ010Wnd::OnPaneActive(WPARAM w) {
  m_nActivePane = static_cast<long>(w);
  const long r = m_pViewList->GetCurRow();
  // The history pane cannot stay active without an employee. The pane goes back to the list and
  // the focus move is posted, so it runs after the current activation instead of inside it.
  if (w == 4 && (r < 0 || r >= m_pProc->GetShainCount())) {
    m_nActivePane = 3;
    PostMessage(WM_J010_RESTOREPANE);
  }
  PostMessage(WM_J010_KEYSTATE);
}

void ClJ010Wnd::RestorePane() {
  // A posted restore can arrive when this window is no longer the active one; it must not pull the
  // focus back then.
  if (!m_bMdiActive) return;
  SetActiveView(m_pViewFunc, FALSE);
  if (m_nActivePane == 4) {
    if (CWnd* c = m_pViewHist->GetActiveChild(); c && c != m_pViewHist) SetActiveView(c, FALSE);
    m_pViewHist->RestoreFocus();
  } else {
    SetActiveView(m_pViewList);
    m_pViewList->SetFocus();
  }
}

LRESULT ClJ010Wnd::OnKey(WPARAM key, LPARAM mods) {
  // Bit 0 of mods is Shift and bit 2 is Alt. Alt+V drops down combo 0 and Alt+C combo 1.
  const bool shift = mods & 1, alt = mods & 4;
  if (alt && (key == 'C' || key == 'V')) {
    m_pViewHead->DropDownCombo(key == 'V' ? 0 : 1);
    return 0;
  }
  if (key >= VK_F1 && key <= VK_F12) {
    m_pViewHist->SetHoninFocus(0);
    // Grid editing ends before the command is posted, so the command finds the entered value.
    // VK_F1 to VK_F12 become 1 to 12: VK_F6 gives 6.
    m_pViewHist->EndGridEdit();
    PostMessage(WM_J010_FUNCKEY, key - VK_F1 + 1, 0);
    return 0;
  }
  // From the list, Tab or Enter on an employee enters the history pane, with -1 instead of 1 for
  // Shift+Tab. The blank row has no record to enter, so the focus stays.
  if (m_nActivePane == 3 || m_nActivePane == 0) {
    const long r = m_pViewList->GetCurRow();
    const bool employee = r >= 0 && r < m_pProc->GetShainCount();
    if ((key == VK_TAB || (key == VK_RETURN && employee)) && m_pProc->GetShainCount() > 0 && employee) {
      m_pViewHist->SetHoninFocus(shift && key == VK_TAB ? -1 : 1);
      m_nActivePane = 4;
      PostMessage(WM_J010_RESTOREPANE);
    }
    return 0;
  }
  if (key == VK_TAB || key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT || key == VK_ESCAPE) {
    m_nActivePane = 3;
    PostMessage(WM_J010_RESTOREPANE);
  }
  return 0;
}

void ClJ010Wnd::OnFuncKey(WPARAM key, LPARAM l) {
  if (m_bPhotoMode && key != 1 && key != 12) return;
  // The high bit of GetKeyState means the key is down, so a function key pressed together with
  // Ctrl, Shift or Alt is ignored.
  if ((::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_MENU)) & 0x8000) return;
  // Dialogs run their own message loop, so another posted key can arrive before a command has
  // ended. The flag drops it, and every way out of the switch has to reach the line that clears
  // it.
  if (m_bInCommand) return;
  // Keys 1 and 12 are outside this test, so help and closing do not depend on the locks.
  if (key >= 5 && key <= 11 && m_pViewFunc->IsKeyLocked(static_cast<int>(key - 1))) return;
  m_bInCommand = 1;
  try {
    switch (key) {
      case 1:
        m_pViewList->EnableWindow(FALSE);
        s_bModalUp = 1;
        ClHelpMgr::DispTopic("Corvel.chm", "J/J010Win.htm");
        s_bModalUp = 0;
        m_pViewList->EnableWindow(TRUE);
        PostMessage(WM_J010_RESTOREPANE);
        break;
      case 5: OnSearch(); break;
      case 6: InsertRow(); break;
      case 7: DeleteRow(static_cast<long>(l)); break;
      case 8: OnPrint(true); break;
      case 11: m_pViewFunc->OpenFuncMenu(); break;
      case 12:
        // Posting lets this command return and clear m_bInCommand before the close is handled.
        if (!m_bInClose) PostMessage(WM_CLOSE);
        break;
      default: PostMessage(WM_J010_RESTOREPANE); break;
    }
  } catch (...) {
  }
  m_bInCommand = 0;
}

// Leaves the old record first, with its check and save, and then reads and shows row a. A row
// equal to the count gives an empty record; negative rows and rows beyond the count are ignored.
void ClJ010Wnd::OnSelectEmployee(long a) {
  if (a < 0) return;
  UStJ010LIST row{};
  bool employee = false;
  // The list lock is taken only while rows are read and shown: the leave
  // check and the save wait show message boxes, and a worker placing a row
  // must never wait for one.
  auto readRow = [&] {
    const long n = m_pProc->GetShainCount();
    employee = a < n && m_pProc->GetShainListData(a, &row) >= 0;
    return employee || a == n;
  };
  {
    ClLockAcr lk(m_pProc->m_lockListLoad);
    if (!readRow()) return;
    // Choosing the loaded row again takes over just its tag, so edits in the record stay and no
    // leave check is made.
    if (employee && a == m_pProc->GetCurShain()) {
      m_pProc->EditShed().Fusen = row.Fusen;
      return;
    }
  }
  if (m_pProc->GetCurShainID()) {
    const int answer = LeaveCheck();
    // Answer 1 means the user stays, so the list selection returns to the loaded employee.
    if (answer == 1) {
      m_pViewList->SelectRow(static_cast<int>(m_pProc->GetCurShain()), 1);
      return;
    }
    // Record loading and the image read are ended before the save, so that neither is still at
    // work on the record being stored.
    StopRecordLoad();
    PumpRecord();
    m_pProc->AbortImageRead(m_pProc->GetCurShainID());
    const long r = m_pProc->SaveShainData();
    if (r < 0) {
      PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
      return;
    }
    if (r == 1 && !WaitSave()) return;
  }
  ClLockAcr lk(m_pProc->m_lockListLoad);
  // The list was unlocked during the messages and the save, so the same index may now be out of
  // range or hold another employee. The row is read again before it is used.
  if (!readRow()) return;
  long sel = m_pViewHead->GetHistSel();
  if (sel < 0 || m_pProc->GetHistSection(sel).nDetails <= 0) {
    sel = FirstSectionWithDetails();
    if (sel < 0) {
      PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-30100), 0);
      return;
    }
    m_pViewHead->SetHistSel(static_cast<int>(sel));
  }
  const StJ010SECTION s = m_pProc->GetHistSection(sel);
  if (!employee) {
    ClearRecord();
    m_pProc->SelectSection(s.h.HistoryID);
    m_pViewHist->DispHonin();
    m_pViewHist->EnableHonin(0);
    ShowCurrentSection(1);
    m_pViewHist->RefreshGrid(0, -2, 0, -1);
    PostMessage(WM_J010_KEYSTATE);
    return;
  }
  if (m_pProc->ReadShainInfo(a) != 1) return;
  m_pProc->EditShed().Fusen = row.Fusen;
  m_pViewHead->SetPhoto(nullptr);
  m_pViewHead->DispShainHead();
  m_pViewHist->EnableHonin(1);
  m_pViewHist->DispHonin();
  ShowCurrentSection(1);
  m_pProc->SelectSection(s.h.HistoryID);
  m_bPhotoMode = 0;
  PostMessage(WM_J010_KEYSTATE);
  m_pViewList->SetFocus();
}

void ClJ010Wnd::OnSectionChoice(long now, long old) {
  if (now == old) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  if (old >= 0) {
    const long oldId = m_pProc->GetHistSection(old).h.HistoryID;
    if (m_pProc->IsSectionLoading(oldId) && m_pProc->IsHistModified(oldId)) {
      ShowMsg(30106);
      return;
    }
  }
  const StJ010SECTION s = m_pProc->GetHistSection(now);
  if (s.nDetails > 0) {
    // The edit is ended while its own section is still displayed, and that section's loading is
    // stopped before the grid receives the new one.
    m_pViewHist->EndGridEdit();
    StopRecordLoad();
    PumpRecord();
    ShowCurrentSection(1);
    m_pProc->SelectSection(s.h.HistoryID);
    if (m_pProc->GetCurShainID()) {
      m_pViewHist->EnableHonin(1);
    } else {
      m_pViewHist->EnableHonin(0);
      m_pViewHist->RefreshGrid(0, -2, 0, -1);
      m_nActivePane = 3;
    }
    PostMessage(WM_J010_RESTOREPANE);
    m_bPhotoMode = 0;
    PostMessage(WM_J010_KEYSTATE);
    return;
  }
  // The chosen section has no details to show. If old is 2 and has details, back is 2; if old is
  // -1 or has none, the first section with details is taken.
  long back = old >= 0 && m_pProc->GetHistSection(old).nDetails > 0 ? old : FirstSectionWithDetails();
  if (back < 0) {
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-30100), 0);
    return;
  }
  ShowMsg(-30100);
  m_pViewHead->SetHistSel(static_cast<int>(back));
  PostMessage(WM_J010_RESTOREPANE);
}

void ClJ010Wnd::OnOrderChoice(long now, long old) {
  if (m_bInCommand || now == old) return;
  m_bInCommand = 1;
  const int answer = LeaveCheck();
  if (answer == 1) {
    m_pViewHead->SetOrderSel(static_cast<int>(old));
    m_bInCommand = 0;
    return;
  }
  // The list threads are stopped and drained before the order changes, so no rows in the old order
  // can arrive afterwards.
  StopListThreads();
  DrainList();
  StopRecordLoad();
  PumpRecord();
  const long r = m_pProc->SaveShainData();
  if (r < 0) {
    m_bInCommand = 0;
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
    return;
  }
  UStJ010COND c = m_pProc->GetListCond();
  c.DispOrderKind = static_cast<int32_t>(now);
  m_pProc->SetListCond(c);
  if (m_pProc->GetShainCount() > 0) {
    if (!WaitSave()) {
      m_bInCommand = 0;
      return;
    }
    const long st = m_pProc->GetListState();
    if (st < 1 || st > 5) ReloadList();
  }
  PostMessage(WM_J010_RESTOREPANE);
  m_bInCommand = 0;
}

void ClJ010Wnd::MoveRow(bool up) {
  const long sel = m_pViewHead->GetHistSel();
  const StJ010SECTION s = sel >= 0 ? m_pProc->GetHistSection(sel) : StJ010SECTION{};
  int r = -1, c = -1, n = 0;
  m_pViewHist->GetGridPos(&r, &c, &n);
  const bool ok = s.nKind == 2 && m_nActivePane == 4 && n > 1 && r < n - 1 && (up ? r > 0 : r + 1 < n - 1);
  if (!ok) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  m_pViewHist->EndGridEdit();
  // The exchange takes the upper row of the pair. Up from row 2 gives a = 1 and puts the cursor on
  // 1; down from row 2 gives a = 2 and puts it on 3.
  const long a = up ? r - 1 : r;
  if (m_pProc->ExchangeHistRow(a) < 0) {
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
    return;
  }
  m_pViewHist->RefreshGrid(0, up ? r - 1 : r + 1, a, a + 1);
  SetActiveView(m_pViewHist);
  PostMessage(WM_J010_KEYSTATE);
}

void ClJ010Wnd::InsertRow() {
  const long sel = m_pViewHead->GetHistSel();
  const StJ010SECTION s = sel >= 0 ? m_pProc->GetHistSection(sel) : StJ010SECTION{};
  int r = -1, c = -1, n = 0;
  m_pViewHist->GetGridPos(&r, &c, &n);
  if (s.nKind != 2 || (m_nActivePane != 3 && m_nActivePane != 4) || !m_pProc->GetCurShainID() ||
      n - 1 >= s.nMaxRows) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  // The new row goes below the cursor, or after the last entry. With n = 4, r = 1 gives 2, while r
  // = -1 and the blank row r = 3 both give 3.
  const long at = r < 0 || r >= n - 1 ? n - 1 : r + 1;
  m_pViewHist->EndGridEdit();
  SetActiveView(m_pViewFunc, FALSE);
  if (m_pProc->InsertHistRow(at) < 0) {
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
    return;
  }
  m_pViewHist->RefreshGrid(1, at, at, -1);
  m_nActivePane = 4;
  SetActiveView(m_pViewHist);
  m_pViewHist->RestoreFocus();
  PostMessage(WM_J010_KEYSTATE);
  char code[16];
  std::snprintf(code, sizeof code, "%ld", m_pProc->GetCurShainID());
  WriteLog(34000, 3, code, m_pProc->GetShed().Name, s.h.HistoryName);
}

void ClJ010Wnd::DeleteRow(long repeat) {
  const long sel = m_pViewHead->GetHistSel();
  const StJ010SECTION s = sel >= 0 ? m_pProc->GetHistSection(sel) : StJ010SECTION{};
  int r = -1, c = -1, n = 0;
  m_pViewHist->GetGridPos(&r, &c, &n);
  if (s.nKind != 2 || m_nActivePane != 4 || n < 2 || r < 0 || r >= n - 1) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  if (ShowMsg(30101) != IDYES) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  bool number = false;
  CString member;
  // The guard needs the row while it still exists: after the deletion, r would mean the following
  // row. It also runs after the confirmation, as it may ask for a password.
  if (s.h.HistoryID == 1030 && !GuardFamilyRow(r, &number, &member)) {
    PostMessage(WM_J010_RESTOREPANE);
    return;
  }
  m_pViewHist->EndGridEdit();
  SetActiveView(m_pViewFunc, FALSE);
  if (m_pProc->DeleteHistRow(r) < 0) {
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
    return;
  }
  // The cursor stays at r, which now holds the row that followed: after deleting row 1, the former
  // row 2 is there.
  m_pViewHist->RefreshGrid(-1, r, r, -1);
  SetActiveView(m_pViewHist);
  m_pViewHist->RestoreFocus();
  PostMessage(WM_J010_KEYSTATE);
  char code[16];
  std::snprintf(code, sizeof code, "%ld", m_pProc->GetCurShainID());
  // The number itself, and its record, go with the row when the save commits.
  if (number) m_aNumLogs.push_back({m_pProc->GetCurShainID(), m_pProc->GetShed().Name, member});
  WriteLog(34002, 4, code, m_pProc->GetShed().Name, s.h.HistoryName);
  (void)repeat;
}
