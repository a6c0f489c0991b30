// The duty schedule window: creation with its splitters and panes, the
// loading of the staff list and the shown employee, the grid's filling,
// setting and clearing cells, a day's standard, the reset from the
// calendar, the month move, the function keys, the context menu, the
// print settings' reset and closing.
#include "ClD040Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "common/WorkDlg.h"
#include "common/WorkPrint.h"
#include "ClScaleDlg.h"
#include "frame/ScreenMaker.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "d040/ClD040Dlgs.h"
#include "d040/ClD040Proc.h"
#include "d040/ClD040Views.h"
#include "d040/D040Cells.h"
#include "common/WorkDates.h"
#include "win/globalmem.h"

namespace {

// The window keeps one month, one search condition and one current employee, whose day rows and
// standards lie in two global memory blocks. Most changes follow one path: m_proc writes or
// recalculates the data, Reload or LoadEmployee fetches it again, and FillGrid redraws from the
// blocks. SetOrClear is the exception, as it edits the block itself and then saves it. WindowProc,
// OnCommand and PreTranslateMessage turn messages, menu commands and Alt keys into these calls.
// Staff data must be loaded before the panes are created, because they are filled while the window
// is being built.
constexpr long kD040WndCode = 14040;
constexpr UINT kD040CmdSearch = 7029, kD040CmdReset = 7031, kD040CmdPrint = 7032, kD040CmdFunc = 7035;
const char* const kD040Weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// The progress dialog of the window's long steps.
class D040Progress {
 public:
  // An owner that has no window handle yet is replaced by null, so the dialog is not tied to a
  // window that does not exist.
  D040Progress(long kind, CWnd* owner, const char* text) : m_dlg(kind, owner && owner->GetSafeHwnd() ? owner : nullptr) {
    const CString title = ClMenuMgr::Instance()->GetAppName(kD040WndCode);
    m_dlg.StartScale(owner && owner->GetSafeHwnd() ? owner : nullptr, title, text, 0, "中断");
    m_dlg.DispScaleMsg(title + (std::strcmp(text, "集計中...") == 0 ? "　集計中..." : "　処理中"));
  }
  // Ending the scale here closes the dialog on early returns too; ShowEmployee has three of them
  // after its progress starts.
  ~D040Progress() { m_dlg.EndScale(); }
  ClScaleDlg* Get() { return &m_dlg; }

 private:
  ClScaleDlg m_dlg;
};

}  // namespace

ClD040Wnd::ClD040Wnd() {
  m_prn.CloseDay = 99;
  // Its popup menus set each item's state as they build it; the frame's
  // automatic greying would grey them all, their commands arriving through
  // OnCommand rather than a message map.
  m_bAutoMenuEnable = FALSE;
}

// The window owns the proc, the print flags and both global blocks. The handles are tested because
// a window that failed early may not have loaded them.
ClD040Wnd::~ClD040Wnd() {
  delete m_proc;
  delete[] m_prn.Flags;
  if (m_duty) GlobalFree(m_duty);
  if (m_standards) GlobalFree(m_standards);
}

// The window lives on the heap and deletes itself once its handle is gone, so no one else may
// delete it after that. Create deletes it by hand only where it fails before a window exists.
void ClD040Wnd::PostNcDestroy() { delete this; }

// Copies the row out so that the block is locked just for the copy. A missing block or an index
// out of range gives a row of zeros, not an error; a caller that must tell the difference checks
// the index first, as GetCurrentDate does.
StSDUTINFO ClD040Wnd::Day(long index) const {
  StSDUTINFO row{};
  if (m_duty && index >= 0 && index < m_dayCount) {
    std::memcpy(&row, static_cast<const char*>(GlobalLock(m_duty)) + index * sizeof row, sizeof row);
    GlobalUnlock(m_duty);
  }
  return row;
}

// ---- creation

int ClD040Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  // r keeps the first error: each later step runs only while it is still 0.
  long r = 0;
  m_proc = new (std::nothrow) ClD040Proc();
  if (!m_proc) r = -10000;
  if (!r) r = m_proc->Init();
  if (!r) {
    // This has to be in the search condition before the window is created, because WM_CREATE
    // already loads the staff with m_find.
    m_find.PartTime = m_startFlag == 1 ? 1 : 0;
    long latest = 0;
    r = m_proc->GetDutyMonth(&m_month, &latest);
  }
  if (r) {
    WorkShowError(nullptr, r);
    delete this;
    return 0;
  }
  MakeMonthText();
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(385));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // Nothing touches a member after this call: a failed creation may already have run PostNcDestroy
  // and deleted the object.
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

void ClD040Wnd::MakeMonthText() {
  char text[64];
  // m_month is year times 100 plus month, so 202404 becomes 20240401, the first of the month,
  // which gives DateText a full date to format.
  m_proc->DateText(m_month * 100 + 1, 3, text);
  workdates::CutAfterMonth(text);
  m_monthText = text;
}

int ClD040Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  // Restores the cursor before the message appears and returns -1, which makes WM_CREATE fail and
  // ends the creation.
  auto fail = [&](long code) {
    ::SetCursor(old);
    WorkShowError(this, code);
    return -1;
  };
  // Both loads must come before the base's OnCreate, because that call runs OnCreateClient, which
  // fills the list and the grid from the staff and duty data.
  if (long r = Reload(1)) return fail(r);
  if (long r = ResetPrintInfo()) return fail(r);
  if (CMDIChildWnd::OnCreate(cs) == -1) {
    ::SetCursor(old);
    // m_created is 1 when OnCreateClient has already shown its own error. Only other failures get
    // the general message, so the user does not see two.
    if (!m_created) WorkShowError(this, -10001);
    return -1;
  }
  ::SetCursor(old);
  m_grid->SetCurrentCell(0, 1, TRUE);
  SetActiveView(m_list);
  m_outer.SetSeparatorControlFlag(0);
  UpdateTitle();
  return 0;
}

BOOL ClD040Wnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) {
  if (!m_outer.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE)) return FALSE;
  if (!m_outer.CreateView(0, 0, RUNTIME_CLASS(ClD040HeaderView), CSize(400, 112), ctx)) return FALSE;
  // The inner splitter fills the lower row of the outer one, with the list on the left and the
  // grid on the right. It must carry the id that the outer splitter gives that pane, or the outer
  // one could not find it when it lays out its rows.
  if (!m_inner.CreateStatic(&m_outer, 1, 2, WS_CHILD | WS_VISIBLE, m_outer.IdFromRowCol(1, 0))) return FALSE;
  if (!m_inner.CreateView(0, 0, RUNTIME_CLASS(ClD040List), CSize(200, 200), ctx)) return FALSE;
  if (!m_inner.CreateView(0, 1, RUNTIME_CLASS(ClD040Grid), CSize(260, 200), ctx)) return FALSE;
  m_header = static_cast<ClD040HeaderView*>(m_outer.GetPane(0, 0));
  m_list = static_cast<ClD040List*>(m_inner.GetPane(0, 0));
  m_grid = static_cast<ClD040Grid*>(m_inner.GetPane(0, 1));
  m_header->SetOwnerWnd(this, m_proc);
  m_header->OnInitialUpdate();
  m_header->SetMonthText(m_monthText);
  if (long r = m_list->InitList(this, m_proc)) {
    WorkShowError(this, r);
    m_created = 1;
    return FALSE;
  }
  m_list->SetStaffData(this, m_proc, m_staffCount);
  m_list->ResetSelection();
  m_list->OnInitialUpdate();
  m_grid->OnInitialUpdate();
  m_grid->InitGrid(this);
  m_grid->ClearDayTexts(31);
  if (long r = FillGrid(0)) {
    WorkShowError(this, r);
    m_created = 1;
    return FALSE;
  }
  return TRUE;
}

// ---- data

long ClD040Wnd::LoadStandards(long group) {
  // The old block is freed and the handle and count are reset before the new call, so a failure
  // leaves an empty list and not a handle to freed memory.
  if (m_standards) GlobalFree(m_standards);
  m_standards = nullptr;
  m_standardCount = 0;
  return ClGyomuMgr::Instance()->GetSstdInfo(group, &m_standards, &m_standardCount);
}

// Works on m_staff, so GetStaff must have filled it first. The input period depends on the work
// group and is fetched before the old rows are freed; if that step fails, the rows on hand stay.
// If a later step fails, the old rows are already gone.
long ClD040Wnd::LoadEmployee() {
  long first = 0, last = 0;
  if (long r = m_proc->GetInputPeriod(m_staff.WorkGroupID, &first, &last)) return r;
  if (m_duty) GlobalFree(m_duty);
  m_duty = nullptr;
  m_dayCount = 0;
  if (long r = m_proc->LoadDuty(m_staff.ShainID, m_staff.WorkGroupID, first, last, &m_duty, &m_dayCount)) return r;
  return LoadStandards(m_staff.WorkGroupID);
}

// Reads the staff list again with the current condition and order, prepares the duty data and then
// loads the employee at m_index. Callers that already show a progress dialog pass 0, so that a
// second one does not open on top.
long ClD040Wnd::Reload(int progress) {
  long n = 0;
  if (long r = m_proc->LoadStaff(&m_find, m_order, &n)) return r;
  // An empty result leaves before m_staffCount, m_index and m_staff are changed.
  if (n == 0) return -31300;
  m_staffCount = n;
  // The new list may be shorter: index 7 in a list of 5 falls back to the first employee.
  if (m_index >= n) m_index = 0;
  if (long r = m_proc->GetStaff(&m_staff, m_index)) return r;
  long r = 0;
  if (progress) {
    // The dialog lives only inside this block, so it is closed before LoadEmployee runs.
    D040Progress p(32772, this, "処理中...");
    r = m_proc->PrepareAll(p.Get(), 0, 0, 1);
  } else {
    r = m_proc->PrepareAll(nullptr, 0, 0, 1);
  }
  return r ? r : LoadEmployee();
}

// Sets the print settings back to all employees, with one flag byte for each. The flags are
// indexed by the staff list, so this must run again after a search or a new order has changed that
// list.
long ClD040Wnd::ResetPrintInfo() {
  m_prn.RangeMode = 0;
  m_prn.ListCount = m_prn.TargetCount = static_cast<int32_t>(m_staffCount);
  delete[] m_prn.Flags;
  // At least one byte is allocated even for an empty list. The nothrow form gives null on failure,
  // which the next line reports and which delete[] accepts later.
  m_prn.Flags = new (std::nothrow) unsigned char[static_cast<size_t>(std::max(1L, m_staffCount))];
  if (!m_prn.Flags) return -10000;
  std::memset(m_prn.Flags, 1, static_cast<size_t>(std::max(1L, m_staffCount)));
  m_prn.CloseDay = 99;
  m_prn.TimeBasis = 0;
  // Without a work group in the search condition the defaults above stay; with one, the group's
  // own values replace them.
  if (m_find.WorkGroupID != 0) {
    StSGRPINFO g{};
    if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(m_find.WorkGroupID, &g)) return r;
    m_prn.CloseDay = g.WorkCloseDay;
    m_prn.TimeBasis = g.DayChangeTime / 6000;
  }
  m_prn.Omit[0] = m_prn.Omit[1] = m_prn.Omit[2] = 0;
  return 0;
}

// ---- the grid

long ClD040Wnd::FillGrid(int mode) {
  // Mode 0 draws plain states after a load. Mode 1 follows a set and mode 2 a clear; both keep the
  // marked range visible. Without a grid there is nothing to draw and the result is success.
  if (!m_grid) return 0;
  // The selection before the states change (modes 1 and 2 mark it).
  std::vector<std::pair<long, long>> sel(static_cast<size_t>(m_dayCount), {-1, -1});
  // In mode 0 the loop does not run, so the pairs stay at -1 and no cell counts as marked below.
  for (long i = 0; mode != 0 && i < m_dayCount; ++i) m_grid->GetRowSelection(i, &sel[size_t(i)].first, &sel[size_t(i)].second);
  m_grid->ClearDayTexts(31);
  // Only a load can change the number of days, so the other modes leave the rows and the state
  // colours alone.
  if (mode == 0) {
    m_grid->SetDayCount(m_dayCount);
    m_grid->SetStateColors();
  }
  long hour = 0;
  if (long r = m_proc->GetDayChangeHour(m_staff.WorkGroupID, &hour)) return r;
  m_grid->SetHourCaptions(hour);
  const auto* stds = m_standards ? static_cast<const StSSTDINFO*>(GlobalLock(m_standards)) : nullptr;
  for (long i = 0; i < m_dayCount; ++i) {
    const StSDUTINFO row = Day(i);
    wp::DateParts p{};
    wp::DateToParts(row.DutyYMD, &p);
    char text[32];
    // The remainder keeps the weekday inside the table of seven names. Month 4, day 7 and weekday
    // 0 give " 4/ 7(日)"; the padding keeps the dates aligned.
    std::snprintf(text, sizeof text, "%2d/%2d(%s)", p.month, p.day, kD040Weekdays[p.dayOfWeek % 7]);
    m_grid->SetCellText(0, i, 0, text);
    m_grid->SetCellText(0, i, 1, row.StdName);
    COLORREF colour = 0xFFFFFF;  // a standard's colour 0 is the grid's own
    // The search does not stop at the first hit, and a row whose standard is not in the list stays
    // white.
    for (long s = 0; stds && s < m_standardCount; ++s)
      if (stds[s].StdID == row.StdID && stds[s].DispColor != 0) colour = static_cast<COLORREF>(stds[s].DispColor);
    m_grid->SetCellColor(i, 0, colour);
    m_grid->SetCellColor(i, 1, colour);
    const long first = sel[size_t(i)].first, last = sel[size_t(i)].second;
    // 96 columns make 24 hours of four quarters. Column 2 is cell 0 and column 97 is cell 95;
    // column 10 is cell 8, two hours after the start of the row.
    for (long c = 2; c < 98; ++c) {
      const bool on = d040::Cell(row, static_cast<int>(c - 2)) == 1;
      const bool inside = first >= 0 && c >= first && c <= last;
      long state = on ? ClD040Grid::kOn : ClD040Grid::kOff;
      // After a set over columns 10 to 13, the cells there that are now on become kSet, while
      // cells outside the range show plain kOn or kOff. Mode 2 does the same for a clear with
      // kCleared.
      if (inside && mode == 1) state = on ? ClD040Grid::kSet : ClD040Grid::kOffCursor;
      if (inside && mode == 2) state = on ? ClD040Grid::kOnCursor : ClD040Grid::kCleared;
      m_grid->SetCellText(0, i, c, "　");
      m_grid->SetCellState(state, i, c);
    }
  }
  if (stds) GlobalUnlock(m_standards);
  m_grid->SetStandardList(stds ? static_cast<const StSSTDINFO*>(GlobalLock(m_standards)) : nullptr, m_standardCount);
  if (stds) GlobalUnlock(m_standards);
  UpdateButtons();
  const long row = m_grid->GetCurrentRow(), col = m_grid->GetCurrentCol();
  // The new period can have fewer days than the old one. With the cursor in row 30 and 28 days
  // loaded, it moves to row 27, the last one. In column 1 the combo box is shown again, so that it
  // offers the new list of standards.
  if (m_dayCount > 0 && col == 1) {
    m_grid->SetCurrentCell(std::min(row, m_dayCount - 1), 1, TRUE);
    m_grid->ShowStandardCombo(std::min(row, m_dayCount - 1));
  } else if (m_dayCount > 0 && row > m_dayCount - 1) {
    m_grid->SetCurrentCell(m_dayCount - 1, col, FALSE);
  }
  m_grid->Control().Refresh();
  UpdateTitle();
  return 0;
}

void ClD040Wnd::UpdateTitle() {
  CString title;
  // If the title cannot be built, the window keeps the one it has.
  if (m_proc->MakeTitle(&title, m_staff.WorkGroupID) == 0) SetWindowText(title);
  if (!m_header) return;
  char code[16];
  // The code is padded to six digits, so 123 is shown as 000123.
  std::snprintf(code, sizeof code, "%06d", static_cast<int>(m_staff.ShainID));
  m_header->SetStaffTexts(code, m_staff.Name, m_staff.BumonName, m_staff.GroupName);
  m_header->SetMonthText(m_monthText);
}

void ClD040Wnd::UpdateButtons() {
  if (!m_header || !m_grid || !m_list) return;
  const HWND focus = ::GetFocus();
  // The focus may sit on the list itself or on a child of it, so both are tested.
  const bool inList = focus && (focus == m_list->GetSafeHwnd() || ::IsChild(m_list->GetSafeHwnd(), focus));
  // The buttons need a quarter-hour cell to act on: the focus outside the list, a column from 2 up
  // and at least one loaded day.
  m_header->EnableDutyButtons(!inList && m_grid->GetCurrentCol() >= 2 && m_dayCount > 0);
}

long ClD040Wnd::GetCurrentDate() {
  if (!m_grid) return 0;
  const long row = m_grid->GetCurrentRow();
  // 0 means that no day is current; StandardChanged gives up on it.
  return row >= 0 && row < m_dayCount ? wp::DateToYmd(Day(row).DutyYMD) : 0;
}

// ---- handlers

long ClD040Wnd::ShowEmployee(long index) {
  // The index counts in the staff list last loaded. The list pane gets the error code back as the
  // result of its kMsgShow message.
  if (index < 0 || index >= m_staffCount) return -10007;
  D040Progress p(16, this, "集計中...");
  m_index = index;
  // This must come first: the two steps below take the employee and the work group from m_staff.
  if (long r = m_proc->GetStaff(&m_staff, index)) return r;
  if (long r = m_proc->PrepareOne(m_staff.ShainID, 0, 0, 1)) return r;
  if (long r = LoadEmployee()) return r;
  return FillGrid(0);
}

void ClD040Wnd::SetOrClear(int set) {
  // The Alt keys reach this method even while the buttons are greyed, so the state is checked here
  // and not left to the buttons.
  if (!m_header->DutyButtonEnabled(set) || !m_duty || m_dayCount <= 0) return;
  const size_t bytes = static_cast<size_t>(m_dayCount) * sizeof(StSDUTINFO);
  // Keeps the rows as they were, because the cells are changed in the block before it is known
  // whether they can be saved.
  std::vector<char> before(bytes);
  auto* rows = static_cast<StSDUTINFO*>(GlobalLock(m_duty));
  std::memcpy(before.data(), rows, bytes);
  for (long i = 0; i < m_dayCount; ++i) {
    long first = -1, last = -1;
    m_grid->GetRowSelection(i, &first, &last);
    // Marks may reach into the date and standard columns, which are skipped: a range from column 0
    // to 5 changes cells 0 to 3. A negative first skips the whole row.
    for (long c = std::max(2L, first); first >= 0 && c <= last && c < 98; ++c)
      d040::SetCell(rows[i], static_cast<int>(c - 2), set ? 1 : 0);
  }
  // SaveDuty gets the handle and not the pointer, so the lock held here is given back first.
  GlobalUnlock(m_duty);
  if (long r = m_proc->SaveDuty(m_duty, m_dayCount)) {
    std::memcpy(GlobalLock(m_duty), before.data(), bytes);  // the grid stays as it was
    GlobalUnlock(m_duty);
    WorkShowError(this, r);
    return;
  }
  WorkShowError(this, FillGrid(set ? 1 : 2));
}

void ClD040Wnd::StandardChanged(long newId, long oldId) {
  const long ymd = GetCurrentDate();
  if (!ymd) return;
  // The names are copied before Reload, which frees the standards block they come from. Each
  // buffer holds 20 bytes and the end mark; a longer name is cut, and an id that is not found
  // leaves an empty text.
  char oldName[21] = {}, newName[21] = {};
  if (m_standards) {
    const auto* stds = static_cast<const StSSTDINFO*>(GlobalLock(m_standards));
    for (long s = 0; s < m_standardCount; ++s) {
      if (stds[s].StdID == oldId) std::snprintf(oldName, sizeof oldName, "%s", stds[s].StdName);
      if (stds[s].StdID == newId) std::snprintf(newName, sizeof newName, "%s", stds[s].StdName);
    }
    GlobalUnlock(m_standards);
  }
  if (long r = m_proc->SetStandard(m_staff.WorkGroupID, m_staff.ShainID, ymd, newId)) return WorkShowError(this, r);
  {
    // The block closes the progress dialog before the log entry is written. An error returns from
    // inside it, so only a change that was also reloaded and redrawn is logged.
    D040Progress p(16, this, "集計中...");
    long r = Reload(0);
    if (!r) r = FillGrid(0);
    if (r) return WorkShowError(this, r);
  }
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(static_cast<long>(m_staff.ShainID));
  // The date is logged in parts: 20240415 gives 2024, 4 and 15.
  log->SetArray(ymd / 10000);
  log->SetArray(ymd / 100 % 100);
  log->SetArray(ymd % 100);
  log->SetArray(oldName);
  log->SetArray(newName);
  log->InsertLogData(kD040WndCode, 36200, 4, 0, 0);
}

void ClD040Wnd::ResetEmployee() {
  // Any answer but Yes leaves the data untouched.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31300, "") != IDYES) return;
  if (long r = m_proc->ResetToCalendar(&m_staff)) return WorkShowError(this, r);
  long month = 0, latest = 0;
  {
    D040Progress p(16, this, "集計中...");
    long r = Reload(0);
    if (!r) r = FillGrid(0);
    // The month is fetched only for the log entry below, where 202404 is split into 2024 and 4.
    if (!r) r = m_proc->GetDutyMonth(&month, &latest);
    if (r) return WorkShowError(this, r);
  }
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(static_cast<long>(m_staff.ShainID));
  log->SetArray(month / 100);
  log->SetArray(month % 100);
  log->InsertLogData(kD040WndCode, 36201, 4, 0, 0);
}

void ClD040Wnd::MoveMonth(int next) {
  {
    // The dialog has its own block so that it is destroyed before the new month is loaded and
    // ShowEmployee opens its own progress.
    ClScaleDlg dlg(32772, this);
    if (long r = m_proc->ChangeMonth(&dlg, &m_find, next, this)) return WorkShowError(this, r);
  }
  long latest = 0;
  // The month is read back from m_proc and not counted up or down here, so the window shows what
  // was really stored.
  if (long r = m_proc->GetDutyMonth(&m_month, &latest)) return WorkShowError(this, r);
  MakeMonthText();
  m_header->SetMonthText(m_monthText);
  m_index = 0;
  if (long r = ShowEmployee(0)) return WorkShowError(this, r);
  m_list->SelectItem(0);
  FocusGrid(0);
}

void ClD040Wnd::RefreshList() {
  m_list->SetStaffData(this, m_proc, m_staffCount);
  m_list->ResetSelection();
  m_list->OnInitialUpdate();
}

// The argument works the other way round: 0 highlights the current time cell, any other value
// leaves it as it is. Columns 0 and 1 are not time cells and are not highlighted.
void ClD040Wnd::FocusGrid(WPARAM highlight) {
  SetActiveView(m_grid);
  m_grid->Control().SetFocus();
  if (highlight == 0 && m_grid->GetCurrentCol() >= 2) m_grid->Highlight(true);
  // Must follow the change of focus, since UpdateButtons asks which window has it.
  UpdateButtons();
}

void ClD040Wnd::FocusList() {
  SetActiveView(m_list);
  // The highlight is removed so that the grid no longer looks active; once the list has the focus,
  // UpdateButtons greys the duty buttons.
  m_grid->Highlight(false);
  m_list->SetFocus();
  UpdateButtons();
}

void ClD040Wnd::ContextMenu(LPARAM point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kD040CmdSearch, "検索(&X)");
  menu.AppendMenu(MF_STRING, kD040CmdReset, "初期化(&C)");
  menu.AppendMenu(MF_STRING, kD040CmdPrint, "印刷(&P)");
  menu.AppendMenu(MF_STRING, kD040CmdFunc, "機能(&F)");
  ClFunctionBar* bar = m_header->Bar();
  const UINT keys[4] = {VK_F5, VK_F7, VK_F8, VK_F11};
  const UINT ids[4] = {kD040CmdSearch, kD040CmdReset, kD040CmdPrint, kD040CmdFunc};
  // An item is greyed when its function key is locked. The lock index counts from F1, so F5 is
  // index 4.
  for (int i = 0; i < 4; ++i)
    if (bar && bar->GetKeyLock(static_cast<short>(keys[i] - VK_F1))) menu.EnableMenuItem(ids[i], MF_BYCOMMAND | MF_GRAYED);
  // TrackPopupMenu returns only after the menu has closed. Until then this flag tells WM_MENUCHAR
  // that the key belongs to this menu.
  m_menuOpen = 1;
  // The casts to short keep the sign: on a screen left of the main one, a low word of 0xFFF6 must
  // be read as -10 and not as 65526.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, static_cast<short>(LOWORD(point)),
                      static_cast<short>(HIWORD(point)), this);
  m_menuOpen = 0;
}

void ClD040Wnd::Search() {
  // The dialog edits a copy, so cancelling leaves the current condition in force. The copy
  // outlives each round, and the user finds the earlier input again after a search without hits.
  StD040FINDINFO edit = m_find;
  for (;;) {
    ClD040FindD dlg(this, &edit);
    if (dlg.DoModal() != IDOK) return FocusGrid(1);
    long n = 0;
    long r = m_proc->CountStaff(&edit, &n);
    // -31008 is not final: like an empty result, it shows a message and brings the dialog back.
    // Other errors end the search.
    if (r && r != -31008) return WorkShowError(this, r);
    if (n > 0) break;
    WorkShowError(this, r ? r : -31300);
  }
  m_find = edit;
  m_index = 0;
  long r = Reload(1);
  if (r < 0 && r != -31300) return WorkShowError(this, r);
  // The second step runs only if the first gave 0. ResetPrintInfo sizes its flags by the new staff
  // count and so has to follow Reload.
  if ((r = FillGrid(0)) || (r = ResetPrintInfo())) return WorkShowError(this, r);
  RefreshList();
}

void ClD040Wnd::CopyTimes() {
  ClD040FuncDlg dlg(this, m_proc, m_staffCount, m_duty, m_index, GetCurrentDate());
  if (dlg.DoModal() == IDOK) {
    ClScaleDlg p(32775, this);
    const CString title = ClMenuMgr::Instance()->GetAppName(kD040WndCode);
    p.StartScale(this, title, "処理中...", 0, "中断");
    p.DispScale(10);
    // Passes 0 because the dialog p already shows the progress, in steps of 10, 50 and 100.
    long r = Reload(0);
    p.DispScale(50);
    if (!r) r = FillGrid(0);
    p.DispScale(100);
    p.EndScale();
    if (r) WorkShowError(this, r);
  }
  // Runs after cancel and after an error too, so the keyboard is back in the grid in each case.
  FocusGrid(0);
}

void ClD040Wnd::Print() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  // A negative result is an error; any other value is handed on to StartOutput.
  const int r = prn->DispPrnDlg(this, "D040", 1, nullptr);
  if (r < 0) {
    m_prn.TargetDate = 0;
    return WorkShowError(this, r);
  }
  WorkShowError(this, prn->StartOutput(r));
}

long ClD040Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClPrnMgr::Instance()->SetShoshikiFlag(0xFFFFFFFFul);
  // lParam may be 0; then only the report kind and the date are noted.
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) {
    f->bKeepAspect = f->bAutoPaper = f->bCompanyName = f->bPageNo = 1;
    f->nFirstPage = 1;  // pages are numbered from 1 (0 printed the first page as 0頁)
  }
  m_prn.ReportKind = static_cast<int32_t>(wParam);
  // The day under the grid's cursor is fixed here for the print run; it is 0 if no day is current.
  m_prn.TargetDate = static_cast<int32_t>(GetCurrentDate());
  return 0;
}

long ClD040Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(ClD040Proc::PageCount(static_cast<long>(wParam), &m_prn));
  return 0;
}

long ClD040Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  m_proc->BuildPage(static_cast<long>(wParam), static_cast<long>(lParam), &m_find, &m_prn);
  return 0;
}

long ClD040Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  return ClScreenWnd::EndPrint(wParam, WorkPrintEnd(wParam, lParam, &m_prn.TargetDate));
}

long ClD040Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  // The dialog gets the address of m_prn, the same settings from which SetMaxPage counts the pages
  // and SetFormData builds them.
  ClD040PrnD dlg(parent, m_proc, &m_find, &m_prn);
  return WorkDetailDialog(this, dlg);
}

void ClD040Wnd::OnFunctionKey(UINT key) {
  ClFunctionBar* bar = m_header ? m_header->Bar() : nullptr;
  // Key messages and the context menu both end up here, so this one test enforces the locks for
  // both. The range test comes first because the lock index is counted from F1.
  if (key < VK_F1 || key > VK_F12 || (bar && bar->GetKeyLock(static_cast<short>(key - VK_F1)))) return;
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "D/D040win.htm"); break;
    case VK_F5: Search(); break;
    case VK_F7: ResetEmployee(); break;
    case VK_F8: Print(); break;
    case VK_F11: m_header->SendMessage(kMsgBarKey, VK_F11, 0); break;
    // Posted and not sent, so this handler has returned before the window is destroyed.
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

// Stores the start flag. On an error the result is false and WM_CLOSE is dropped, so the window
// stays open.
bool ClD040Wnd::Close() {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = g->GetDlgitInfo(kD040WndCode, 1, &rec, &rows)) return WorkShowError(this, r), false;
  char text[8];
  std::snprintf(text, sizeof text, "%d", m_startFlag);
  // The number of rows found tells the update whether the entry already exists. Only a negative
  // result counts as a failure.
  if (long r = g->UpdateDlgit(kD040WndCode, 1, rows ? 1 : 0, text, 1); r < 0) return WorkShowError(this, r), false;
  return true;  // the base tells the frame
}

BOOL ClD040Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Menu commands go through the function keys, so a locked key blocks its menu item as well.
    case kD040CmdSearch: OnFunctionKey(VK_F5); return TRUE;
    case kD040CmdReset: OnFunctionKey(VK_F7); return TRUE;
    case kD040CmdPrint: OnFunctionKey(VK_F8); return TRUE;
    case kD040CmdFunc: OnFunctionKey(VK_F11); return TRUE;
    default: return ClScreenWnd::OnCommand(wParam, lParam);
  }
}

BOOL ClD040Wnd::PreTranslateMessage(MSG* msg) {
  // Taken here because the focus is normally in a control of a pane, which would get the key
  // first. TRUE ends the handling, so the letter is not also used as a menu key.
  if (msg->message == WM_SYSKEYDOWN && ::IsChild(m_hWnd, msg->hwnd)) {
    switch (msg->wParam) {
      case 'B': MoveMonth(0); return TRUE;
      case 'N': MoveMonth(1); return TRUE;
      case 'E': SetOrClear(1); return TRUE;
      case 'C': SetOrClear(0); return TRUE;
      case 'V': m_header->SendMessage(kMsgFocusOrder, 0, 0); return TRUE;
      default: break;
    }
  }
  return ClScreenWnd::PreTranslateMessage(msg);
}

LRESULT ClD040Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case kMsgFunction: OnFunctionKey(static_cast<UINT>(wParam)); return 0;
    case kMsgCopy: CopyTimes(); return 0;
    case WM_KEYDOWN:
      // Keys above F12 are swallowed too, as OnFunctionKey ignores them.
      if (wParam >= VK_F1 && wParam <= VK_F24) {
        OnFunctionKey(static_cast<UINT>(wParam));
        return 0;
      }
      break;
    case kMsgNext:
    case 5035: MoveMonth(1); return 0;
    case kMsgPrev:
    case 5036: MoveMonth(0); return 0;
    case kMsgSet: SetOrClear(1); return 0;
    case kMsgClear: SetOrClear(0); return 0;
    case kMsgOrder:
      // Only a sort order from 0 to 3 is accepted; other values are ignored, and the current order
      // stays.
      if (wParam == 23330 && lParam >= 0 && lParam <= 3) {
        m_order = static_cast<long>(lParam);
        m_index = 0;
        long r = 0;
        {
          D040Progress p(16, this, "集計中...");
          r = Reload(0);
          if (!r) r = FillGrid(0);
        }
        if (r) return WorkShowError(this, r), 0;
        if (long e = ResetPrintInfo()) {
          WorkShowError(this, e);
          // Without valid print settings the window is not kept open. The close is posted so that
          // this message can finish first.
          PostMessage(WM_CLOSE);
          return 0;
        }
        RefreshList();
        FocusGrid(0);
      }
      return 0;
    case kMsgFocusGrid:
    case kMsgListToGrid: FocusGrid(wParam); return 0;
    case kMsgGridToList: FocusList(); return 0;
    case kMsgShow: return ShowEmployee(static_cast<long>(wParam));
    case kMsgContext: ContextMenu(static_cast<LPARAM>(wParam)); return 0;
    case kMsgStandard: StandardChanged(static_cast<long>(wParam), static_cast<long>(lParam)); return 0;
    case kMsgCellMoved: UpdateButtons(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 810;
      mm->ptMinTrackSize.y = 400;
      return 0;
    }
    case WM_MENUCHAR:
      // A key that matches no item closes the context menu, where the default would beep and leave
      // it open.
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      break;
    case WM_CLOSE:
      // Returning 0 without calling the base keeps the window open when the start flag could not
      // be saved.
      if (!Close()) return 0;
      break;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The part-timers' entry (33013) starts with the start flag set.
namespace screens {
Screen ScreenD040() {
  // Create reads the start flag to choose the staff for the first load, so it has to be set before
  // that.
  return InFrame<ClD040Wnd>([](ClD040Wnd& w, const OpenContext& ctx) { w.m_startFlag = ctx.partTimer ? 1 : 0; });
}
}  // namespace screens
