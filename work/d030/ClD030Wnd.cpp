// The plan-and-result window: creation, layout, the month and week shown,
// the month's preparation, the view and order switches, the commands and
// closing. The grids and the time entry are in ClD030WndGrid.cpp.
#include "ClD030Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClHelpMgr.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClTitleBarEx.h"
#include "frame/ScreenMaker.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "d030/ClD030Dlgs.h"
#include "d030/ClD030Excel.h"
#include "d030/ClD030Sheet.h"
#include "d030/ClD030LinkD.h"
#include "d030/ClD030PrnD.h"
#include "d030/ClD030Proc.h"
#include "d030/D030WndIds.h"
#include "common/WorkPrint.h"
#include "common/WorkWndLook.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "wlib/drawhelp.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"
#include "wlib/subcombo.h"

using namespace d030wnd;

ClD030Wnd::ClD030Wnd() {
  // Its popup menus set each item's state as they build it; the frame's
  // automatic greying would grey them all, their commands arriving through
  // OnCommand rather than a message map.
  m_bAutoMenuEnable = FALSE;
  // Each header cell's pointer is aimed at this object's own text buffer, 2 header lines of 34
  // columns. The pointers stay fixed for the window's life, so new header text has to be written
  // into m_head and the object must not be copied or moved.
  for (int l = 0; l < 2; ++l)
    for (int c = 0; c < 34; ++c) m_headPtr[l][c] = m_head[l][c];
  d030prn::Init(&m_prn);
}

// Also runs from Create's failure path, when just the first members have been allocated; the test
// on m_proc covers a failed first allocation. The proc is told to drop its rows first and is
// deleted last, after the grids and controls that show its data.
ClD030Wnd::~ClD030Wnd() {
  d030prn::Free(&m_prn);
  if (m_proc) m_proc->ClearRows();
  delete m_staffGrid;
  delete m_planGrid;
  delete m_tabs;
  delete m_modeCombo;
  delete m_orderCombo;
  delete m_modeLabel;
  delete m_orderLabel;
  delete m_prev;
  delete m_next;
  delete m_showAll;
  for (CStaticDisp* d : m_disp) delete d;
  delete m_edit;
  delete m_title;
  delete m_excel;
  delete m_proc;
}

// The window owns itself: it has to live on the heap, and no pointer to it may be used once the
// window has been destroyed.
void ClD030Wnd::PostNcDestroy() { delete this; }

// Only negative codes bring up a message. Zero and positive values pass silently, so a caller may
// hand over a result without testing it first, as Print does with the value of StartOutput.
void ClD030Wnd::Err(long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
}

// ---- creation

int ClD030Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  // For the steps before a window exists: it shows the code, deletes the object and yields 0.
  // After it no member may be touched, so each use returns at once.
  auto fail = [&](long code) {
    Err(code);
    delete this;
    return 0;
  };
  m_proc = new (std::nothrow) ClD030Proc();
  if (!m_proc) return fail(-10000);
  if (long r = m_proc->Attach(this)) return fail(r);
  m_excel = new (std::nothrow) ClD030Excel();
  if (!m_excel) return fail(-10000);
  m_excelOk = m_excel->CheckInstalled();
  long people = 0;
  if (long r = m_proc->GetAllShainCount(&people)) return fail(r);
  if (people == 0) return fail(-31232);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  // The system font comes first and the look's control font stands in for it. The cell size
  // likewise falls back to 8 by 16 when the look gives none, and OnCreateWindow replaces it with
  // the measured font size.
  m_font = ClLookMgr::Instance()->GetSystemFont();
  if (!m_font) m_font = look.ctrlFont;
  m_cx = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_cy = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  if (long r = m_proc->LoadGroups()) return fail(r);
  // The months have to be known before ReloadStaff, which loads the employees of m_current, and
  // before the period is filled from m_year, m_current and m_latest.
  if (long r = m_proc->GetMonths(&m_year, &m_current, &m_latest)) return fail(r);
  if (long r = m_proc->LoadDepartments()) return fail(r);
  if (long r = m_proc->LoadMasters()) return fail(r);
  if (long r = ReloadStaff()) return fail(r);  // with the print range
  m_period = StD030PERIOD{};
  m_period.Week = 1;
  // The earliest month that can be shown is December of the year before m_year: with m_year 2024
  // this gives 2023 * 100 + 12 = 202312. MoveMonth stops there.
  m_period.EarliestYM = static_cast<int32_t>((m_year - 1) * 100 + 12);
  // Keeps the rule that the latest month is not before the one shown. MoveMonth keeps it too, by
  // raising m_latest when it goes beyond it.
  if (m_latest < m_current) m_latest = m_current;
  ClD030Proc::SetPeriodMonth(&m_period, m_current);
  m_period.LatestYM = static_cast<int32_t>(m_latest);
  m_period.Mode = 0;
  ComputeCursorColumns();
  if (m_proc->GetEmployeeCount() > 0)
    if (long r = LoadRows(0)) return fail(r);
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(384));
  // A system colour serves as a class brush when its index plus one is passed as the handle, hence
  // the + 1. The two redraw styles repaint the whole window whenever its size changes.
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // No delete on this failure, unlike the steps above: a window refused in WM_CREATE is destroyed
  // by the system, and PostNcDestroy then deletes the object. Deleting here as well would free it
  // twice.
  if (!CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr)) return 0;
  if (m_proc->GetEmployeeCount() == 0) SayWhyNoneIsShown();
  return 1;
}

// The screen lists the employees with plan rows in the shown month, made
// from their ledgers when a month is prepared: an empty list says which of
// the two is missing, where it stood empty without a word.
void ClD030Wnd::SayWhyNoneIsShown() {
  // The choice rests on m_ledgerExists, which ReloadStaff sets from the number of links, so a
  // staff load has to come before this. Links without any listed employee mean that the month is
  // not prepared.
  constexpr long kNoLedger = 31241, kNotPrepared = 31242;
  ClMsgMgr::Instance()->DispNmlMsg(this, m_ledgerExists ? kNotPrepared : kNoLedger, nullptr);
}

int ClD030Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  // Drawing is off while the controls are made without size or place. The failure path turns it on
  // again before its message, and its -1 makes the window creation fail.
  SetRedraw(FALSE);
  auto fail = [&](long code) {
    SetRedraw(TRUE);
    Err(code);
    return -1;
  };
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The measured font replaces the look's cell size. This has to come before the widths below,
    // which are multiples of m_cx, and before Layout, which places everything in these units.
    if (tm.tmHeight > 0) m_cy = static_cast<int>(tm.tmHeight);
    if (tm.tmAveCharWidth > 0) m_cx = static_cast<int>(tm.tmAveCharWidth);
    if (old) dc.SelectObject(old);
  }
  // Room added to both text widths: 7 characters, 4 pixels, a vertical scroll bar and two edges.
  // With m_cx 8, a bar of 17 and an edge of 2 that is 56 + 4 + 17 + 4 = 81 pixels.
  const int extra = 7 * m_cx + 4 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
  m_staffWidth = static_cast<int>(std::strlen(kStaffTitle0) + std::strlen(kStaffTitle1)) * m_cx + extra;
  // The name column has to hold the name title, all weekday titles and the week total on one line.
  // The sum also enters the smallest window width in WM_GETMINMAXINFO.
  size_t week = std::strlen(kNameTitle) + 3 + std::strlen(kWeekTotal);
  for (const char* d : kWeekdays) week += std::strlen(d);
  m_nameWidth = static_cast<int>(week) * m_cx + extra;
  if (int r = CreateCtrl()) return fail(r);
  SetRedraw(TRUE);
  Invalidate();
  // Comes after CreateCtrl, because setting the text raises WM_SETTEXT, whose handler passes the
  // new title on to the title bar made there.
  SetTitle();
  return 0;
}

int ClD030Wnd::CreateCtrl() {
  // Returns 0 or a negative code that OnCreateWindow shows. Nothing is released on failure; what
  // was allocated by then is left to the destructor.
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kD030Keys, CRect(0, 0, 0, 0))) return static_cast<int>(r);
  m_title = new (std::nothrow) ClTitleBarEx;
  if (!m_title) return -10000;
  if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBar)) return -10075;
  m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(d030::kCode)));
  CString text;
  GetWindowText(text);
  std::snprintf(m_titleText, sizeof m_titleText, "%s", text.GetString());
  m_title->SetText(m_titleText);
  m_title->SetProperty(4, look.titleFont);
  m_title->SetProperty(14, m_hWnd);
  m_title->ShowWindow(m_showTitle ? SW_SHOW : SW_HIDE);
  // Needs the function bar created above and the m_excelOk found in Create, as one of the locks
  // depends on it.
  SetKeyStates();
  MTRX_COLOR* colours = reinterpret_cast<MTRX_COLOR*>(look.mtrxColor);
  m_staffGrid = new (std::nothrow) CInterMtrx(m_font, colours, 1);
  m_planGrid = new (std::nothrow) CInterMtrx(m_font, colours, 1);
  m_prev = new (std::nothrow) ClButtonSub;
  m_next = new (std::nothrow) ClButtonSub;
  m_showAll = new (std::nothrow) ClButtonSub;
  m_modeCombo = new (std::nothrow) CRetCombo;
  m_orderCombo = new (std::nothrow) CRetCombo;
  m_modeLabel = new (std::nothrow) CStatic;
  m_orderLabel = new (std::nothrow) CStatic;
  m_tabs = new (std::nothrow) ClSubTabCtrl;
  const short aligns[4] = {2, 1, 1, 0};
  for (int i = 0; i < 4; ++i) m_disp[i] = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), aligns[i]);
  // The allocations above don't throw, so one test after the last of them covers them all, before
  // any of the pointers is used.
  if (!m_staffGrid || !m_planGrid || !m_prev || !m_next || !m_showAll || !m_modeCombo || !m_orderCombo ||
      !m_modeLabel || !m_orderLabel || !m_tabs || !m_disp[0] || !m_disp[1] || !m_disp[2] || !m_disp[3])
    return -10000;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  if (!m_prev->Create("前月(&B)", button, CRect(0, 0, 0, 0), this, kPrev, 1230) ||
      !m_next->Create("次月(&N)", button, CRect(0, 0, 0, 0), this, kNext, 1230) ||
      !m_showAll->Create(kShowAllText, button | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this, kShowAll, 1230))
    return -10006;
  static short comboKeys[] = {VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12};
  const DWORD combo = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
  // The combos report to WindowProc by message: 1224 with a pressed key goes to OnComboKey, 1226
  // with a choice to OnComboChosen and 1227 to ResetCombo, which puts the old value back.
  if (!m_modeCombo->Create(combo, CRect(0, 0, 100, 200), this, kModeCombo, 1224, comboKeys, 12, nullptr, 0, 0, 1227,
                           1226, 1) ||
      !m_orderCombo->Create(combo, CRect(0, 0, 100, 200), this, kOrderCombo, 1224, comboKeys, 12, nullptr, 0, 0, 1227,
                            1226, 1))
    return -10006;
  if (!m_modeLabel->Create("表示切替(&C)", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xFFFF) ||
      !m_orderLabel->Create("表示順(&V)", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xFFFF))
    return -10006;
  if (!m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TCS_TABS, CRect(0, 0, 0, 0), this, kTabs))
    return -10006;
  for (CWnd* w : {static_cast<CWnd*>(m_prev), static_cast<CWnd*>(m_next), static_cast<CWnd*>(m_showAll),
                  static_cast<CWnd*>(m_modeCombo), static_cast<CWnd*>(m_orderCombo), static_cast<CWnd*>(m_modeLabel),
                  static_cast<CWnd*>(m_orderLabel), static_cast<CWnd*>(m_tabs)})
    if (m_font) w->SetFont(m_font, FALSE);
  m_showAll->SetCheck(m_find.ShowAll ? BST_CHECKED : BST_UNCHECKED);
  // The entries have to stay in the order of the Sort and Mode values: OnComboChosen takes the
  // selected index itself as the new value, and ResetCombo selects by value. A sorting combo style
  // would break both.
  for (int i = 0; i < 4; ++i) m_orderCombo->SetItemData(m_orderCombo->AddString(kOrders[i]), static_cast<DWORD_PTR>(i));
  for (int i = 0; i < 3; ++i) m_modeCombo->SetItemData(m_modeCombo->AddString(kModes[i]), static_cast<DWORD_PTR>(i));
  m_orderCombo->SetCurSel(m_find.Sort);
  m_modeCombo->SetCurSel(m_period.Mode);
  // FormatMonth is given a date, so the month gets a first day: 202405 becomes 20240501.
  m_proc->FormatMonth(m_current * 100 + 1, m_monthText, 0);
  FillTabs();
  if (!m_staffGrid->Create(this) || !m_planGrid->Create(this)) return -10002;
  // These keys leave the time entry as message 1424, which WindowProc passes to OnPlanKey. That
  // keeps cursor and function keys working for the grid while the entry has the focus.
  static short editKeys[] = {VK_UP, VK_DOWN, VK_RETURN, VK_TAB,   VK_F1,     VK_F5,    VK_F6,   VK_F7,  VK_F8,
                             VK_F9, VK_F11,  VK_F12,    VK_LEFT,  VK_RIGHT,  VK_ESCAPE, VK_PRIOR, VK_NEXT};
  m_edit = new (std::nothrow) CEditTime;
  if (!m_edit) return -10000;
  // Clock times 0:00 to 24:00.
  if (!m_edit->Init(this, m_planGrid, static_cast<short>(kEdit), m_font, 1424, 1425, editKeys, 17, 0, 1, 0, 2, 0, 0, 0))
    return -10006;
  // The entry is made once and waits disabled and hidden. Its enabled state later tells WindowProc
  // whether the clipboard and undo messages have a target.
  m_edit->EnableWindow(FALSE);
  m_edit->ShowWindow(SW_HIDE);
  if (long r = SetUpGrids()) return static_cast<int>(r);
  m_staffGrid->SetCurSel(0, 0);
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
  return 0;
}

void ClD030Wnd::SetTitle() {
  // The title names the latest processed month, not the month shown. Going back through the months
  // therefore leaves it alone, and MoveMonth calls this for a forward step.
  char month[64] = {};
  m_proc->FormatMonth(m_latest * 100 + 1, month, 0);
  char text[255];
  std::snprintf(text, sizeof text, "予定実績管理-最新処理年月：%s", month);
  SetWindowText(text);
}

void ClD030Wnd::SetKeyStates() {
  if (!m_pFuncBar) return;
  // Key indices start at 0, so 7 is F8 and 6 is F7. All locks are cleared first, so a call after a
  // ledger change also opens a key that had been locked: printing needs an employee, the sheets
  // need the installed program.
  const bool none = m_proc->GetEmployeeCount() == 0;
  for (short k = 0; k < 12; ++k) m_pFuncBar->SetKeyLock(k, 0);
  if (none) m_pFuncBar->SetKeyLock(7, 1);
  if (!m_excelOk) m_pFuncBar->SetKeyLock(6, 1);
}

void ClD030Wnd::FillTabs() {
  if (!m_tabs || !m_tabs->GetSafeHwnd()) return;
  // The last tab is the whole month and stands for week 0; the ones before it are weeks 1 and up.
  // With 6 tabs, week 3 selects index 2 and week 0 index 5. The items are rebuilt only when their
  // number changes, for a month with more or fewer weeks.
  const int want = m_period.Tabs;
  if (want != m_tabCount) {
    m_tabs->DeleteAllItems();
    for (int i = 0; i < want - 1; ++i) m_tabs->InsertItem(i, kWeekTabs[i]);
    m_tabs->InsertItem(want - 1, "１ヶ月(&0)");
    m_tabCount = want;
  }
  m_tabs->SetCurSel(m_period.Week == 0 ? want - 1 : m_period.Week - 1);
}

// ---- layout and painting

void ClD030Wnd::Layout() {
  // WM_SIZE already arrives while the window is being created. The plan grid is created after the
  // controls placed here, so its handle shows that they all exist.
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_planGrid || !m_planGrid->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  // Everything below is measured in u, one character width, g, the gap between lines, and h, the
  // height of a control line, which is the text height plus 6.
  const int u = m_cx, g = static_cast<int>(look.gapBetweenLines > 0 ? look.gapBetweenLines : 4), h = m_cy + 6;
  const int barTop = static_cast<int>(look.fbTop), barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_pFuncBar->MoveWindow(0, barTop, c.Width(), barH);
  int y = barTop + barH;
  if (m_title && m_title->GetSafeHwnd() && m_showTitle) {
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9, true);
    int th = m_cy + 14;
    // The title bar's line is at least the text height plus 14, and grows when the bar's child
    // window needs more.
    if (HWND child = ::GetWindow(m_title->m_hWnd, GW_CHILD)) {
      RECT cr;
      ::GetWindowRect(child, &cr);
      th = std::max(th, static_cast<int>(cr.bottom - cr.top) + 5);
    }
    m_title->MoveWindow(u, y, std::max(0, right - u), th);
    y += th;
  }
  y += g;
  int x = u;
  m_prev->MoveWindow(x, y, 7 * u + 4, h);
  // The month text fills the space between the two buttons. With u = 8 the line starts at 8: the
  // first button ends at 68, the month spans 72 to 200 and the second button starts at 204.
  m_disp[3]->SetDispRect(CRect(x + 8 * u, y, x + 24 * u, y + h));
  x += 7 * u + 4 + 17 * u;
  m_next->MoveWindow(x, y, 7 * u + 4, h);
  x += 7 * u + 4 + 2 * u;
  m_modeLabel->MoveWindow(x, y + 3, 12 * u, h - 3);
  x += 12 * u;
  // A combo's height includes its drop-down list, so 8 lines here leave the closed box at its
  // usual height and give the list its room.
  m_modeCombo->MoveWindow(x, y, 17 * u, 8 * h);
  x += 17 * u + 2 * u;
  m_showAll->MoveWindow(x, y, 30 * u, h);
  y += h + g;
  m_orderLabel->MoveWindow(u, y + 3, 10 * u, h - 3);
  m_orderCombo->MoveWindow(u + 10 * u, y, 20 * u, 8 * h);
  x = m_staffWidth + u;
  m_disp[0]->SetDispRect(CRect(x, y, x + 7 * u, y + h));
  x += 7 * u + u;
  m_disp[1]->SetDispRect(CRect(x, y, x + 31 * u, y + h));
  x += 31 * u + u;
  m_disp[2]->SetDispRect(CRect(x, y, x + 31 * u, y + h));
  y += h + g;
  // Both edges of the tab strip are kept because PaintWeekdayLine draws directly below it.
  m_tabTop = y;
  m_tabBottom = y + m_cy + 10;
  m_tabs->MoveWindow(m_staffWidth, m_tabTop, std::max(0, c.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - m_staffWidth),
                     m_tabBottom - m_tabTop);
  // Modes 1 and 2 push the plan grid down by m_cy + 2, exactly the height of the strip
  // PaintWeekdayLine fills. A change to one has to be made in the other, or the line overlaps the
  // grid or leaves a gap.
  const int planTop = m_tabBottom + (m_period.Mode == 0 ? 0 : m_cy + 2);
  m_staffGrid->MoveTop(static_cast<short>(m_tabTop), 0);
  m_planGrid->MoveTop(static_cast<short>(planTop), 0);
  m_staffGrid->ReSize(static_cast<short>(std::max(1, c.Width() - m_staffWidth)), 0);
  m_planGrid->ReSize(0, static_cast<short>(m_staffWidth));
  Invalidate();
}

void ClD030Wnd::Paint() {
  // The paint DC has to be made even when there is little to draw: it marks the area as painted,
  // and WindowProc does not pass WM_PAINT on to the base. Without it the message would keep
  // coming.
  CPaintDC dc(this);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  if (m_staffGrid && m_staffGrid->GetSafeHwnd()) m_staffGrid->ShowUpDown(&dc);
  PaintDisplays(&dc);
  PaintWeekdayLine(&dc);
  if (m_planGrid && m_planGrid->GetSafeHwnd()) m_planGrid->ShowUpDown(&dc);
  PaintTotals(&dc);
  if (old) dc.SelectObject(old);
}

void ClD030Wnd::PaintDisplays(CDC* dc) {
  if (!m_disp[0] || !dc) return;
  const long n = m_staffGrid && m_staffGrid->GetSafeHwnd() ? m_staffGrid->GetCurSel() : 0;
  // With no employee the code, name and department are blanked so that no old text stays, while
  // the month is still shown. A selection of -1 is read as the first employee.
  const bool any = m_proc->GetEmployeeCount() > 0;
  StD030STAFF s = m_proc->GetStaff(std::max(0L, n));
  char code[16] = "", dept[32] = "";
  if (any) {
    std::snprintf(code, sizeof code, "%06d", static_cast<int>(s.ShainID));
    m_proc->GetDepartmentName(s.BumonID, dept);
  }
  m_disp[0]->SetText(code, dc);
  m_disp[1]->SetText(any ? s.Name : "", dc);
  m_disp[2]->SetText(dept, dc);
  m_disp[3]->SetText(m_monthText, dc);
}

// Modes 1 and 2 show one header line in the grid; the weekdays go above.
void ClD030Wnd::PaintWeekdayLine(CDC* dc) {
  if (!dc || m_period.Mode == 0 || !m_planGrid || !m_planGrid->GetSafeHwnd()) return;
  short x[40] = {};
  if (!m_planGrid->GetXPos(0, x)) return;
  // The first two columns are fixed and the rest scroll, so the line needs the first scrolled
  // column and the number visible. A negative count means that all columns are drawn.
  const short first = m_planGrid->GetCurRow(), vis = m_planGrid->GetScrollMax();
  CGdi gdi;
  gdi.SetFont(m_font);
  const int top = m_tabBottom, bottom = m_tabBottom + m_cy + 2;
  const int shown = vis >= 0 ? 2 + vis : m_columns;
  for (int p = 0; p < shown && p < m_columns; ++p) {
    // Turns a screen position into a column. With first = 5, positions 0 and 1 stay columns 0 and
    // 1, position 2 is column 5 and position 4 is column 7.
    const int col = p < 2 || first < 0 ? p : first + (p - 2);
    if (col >= m_columns) break;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", m_head[0][col]);
    char* texts[1] = {buf};
    short widths[1] = {static_cast<short>(std::strlen(buf))}, al[1] = {0};
    gdi.DispRectFrameString(dc, CRect(x[p], top, x[p + 1], bottom), 1, texts, widths, al, 3, RGB(192, 192, 192),
                            RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128));
  }
}

// ---- months

long ClD030Wnd::OnBtnClicked(UINT id, long) {
  if (id == kPrev || id == kNext) MoveMonth(id == kNext);
  else if (id == kShowAll) OnShowAll();
  return 0;
}

void ClD030Wnd::MoveMonth(bool next) {
  // The open entry is closed, the times checked and the row saved before m_current changes, as the
  // rows held belong to the old month. A failed check or save leaves the month as it was.
  CloseEdit();
  if (!Check24(false)) return;
  if (long r = SaveCurrent()) return Err(r);
  long ym = m_current;
  if (!next) {
    if (ym <= m_period.EarliestYM) return Err(-31233);
    // Steps over the year's end: back from 202401 gives 2023 * 100 + 12 = 202312, forward from
    // 202412 gives 202501. Other months just lose or gain 1.
    ym = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  } else {
    ym = ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1;
  }
  m_current = ym;
  if (ym > m_latest) m_latest = ym;
  ClD030Proc::SetPeriodMonth(&m_period, ym);
  m_period.LatestYM = static_cast<int32_t>(m_latest);
  // From here on a failure is shown but does not stop the change: the month has already moved, so
  // the tabs, columns and grids still have to follow it.
  if (long r = m_proc->UpdateMonths(m_year, m_current, m_latest)) Err(r);
  m_proc->FormatMonth(m_current * 100 + 1, m_monthText, 0);
  if (long r = PrepareMonth()) Err(r);
  // Week 1 exists in each month, while a higher week might not. The tabs are filled after
  // SetPeriodMonth because their number comes from the period.
  m_period.Week = 1;
  FillTabs();
  ComputeCursorColumns();
  Refresh();
  if (next) SetTitle();
}

// Missing month rows per ledger employee, then the display order; each
// employee in a transaction of its own.
long ClD030Wnd::PrepareMonth() {
  m_proc->ClearRows();
  // The list is copied, so the loop does not run over the proc's own list while the proc works on
  // the rows. The first failure ends the run; employees already done are not undone here.
  const std::vector<StD030STAFF> staff = m_proc->LedgerStaff();
  for (const StD030STAFF& s : staff)
    if (long r = m_proc->FillMonthRows(s.ShainID, m_current)) return r;
  if (long r = PrepareOrder(m_current)) return r;
  return ReloadStaff();
}

long ClD030Wnd::PrepareOrder(long ym) {
  // The last argument of RebuildOrder tells whether the month is the latest: with m_latest 202405
  // it is true for 202405 and false for 202404. ApplyLedgerMask passes m_latest itself, so there
  // it is true.
  m_proc->ClearRows();
  const std::vector<StD030STAFF> staff = m_proc->LedgerStaff();
  for (const StD030STAFF& s : staff)
    if (long r = m_proc->RebuildOrder(s.ShainID, ym, ym >= m_latest)) return r;
  return 0;
}

long ClD030Wnd::ReloadStaff() {
  long r = m_proc->LoadStaff(m_current, m_find);
  // The print range follows the new employee set; a failed allocation is
  // shown and keeps the old flags.
  if (r == 0)
    if (long e = d030prn::Refill(&m_prn, *m_proc)) Err(e);
  // Read even when the staff load failed. If the count itself fails, m_ledgerExists keeps its
  // former value; the copy command's greying and the empty-list message depend on it. The returned
  // code is that of LoadStaff alone.
  long links = 0;
  if (m_proc->GetAllLinkCount(&links) == 0) m_ledgerExists = links > 0 ? 1 : 0;
  return r;
}

// ---- weeks and views

void ClD030Wnd::ChangeWeek(int week) {
  // Neither closes the entry nor saves; the callers do both first. The print rules follow the
  // week, and the cursor columns have to be worked out before the plan is rebuilt with them.
  m_period.Week = week;
  d030prn::KindRules(&m_prn, m_prn.kind, week);
  if (m_tabs) m_tabs->SetCurSel(week == 0 ? m_tabCount - 1 : week - 1);
  ComputeCursorColumns();
  RebuildPlan(0);
}

bool ClD030Wnd::WeekNotify(const NMHDR* h) {
  CloseEdit();
  if (h->code == TCN_SELCHANGE) {
    Check24(false);
  } else if (!Check24(true)) {
    return true;
  }
  if (h->code != TCN_SELCHANGE) return false;
  // By now the tab control has moved to the new tab, so a failed save has to select the old one
  // again by hand to keep tab and plan together.
  if (long r = SaveCurrent()) {
    Err(r);
    m_tabs->SetCurSel(m_period.Week == 0 ? m_tabCount - 1 : m_period.Week - 1);
    return false;
  }
  const int sel = m_tabs->GetCurSel();
  // The reverse of the mapping in FillTabs: with 6 tabs, index 5 becomes week 0, the month, and
  // index 2 becomes week 3.
  ChangeWeek(sel == m_tabCount - 1 ? 0 : sel + 1);
  return false;
}

BOOL ClD030Wnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lParam);
  if (h && h->idFrom == kTabs && WeekNotify(h)) return TRUE;
  return ClScreenWnd::OnNotify(wParam, lParam, result);
}

BOOL ClD030Wnd::PreTranslateMessage(MSG* msg) {
  // Alt with a digit picks a week from any control of this window, so it is caught before the
  // message reaches the control that has the focus. The digit of the week already shown is
  // swallowed.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam >= '0' && msg->wParam <= '9' &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    const int n = static_cast<int>(msg->wParam - '0');
    if (n == m_period.Week) return TRUE;
    CloseEdit();
    Check24(false);
    if (long r = SaveCurrent()) {
      Err(r);
      return TRUE;
    }
    // With 6 tabs the digits 0 to 5 are weeks of this month; 6 to 9 go on to the base class.
    if (n >= m_tabCount) return ClScreenWnd::PreTranslateMessage(msg);
    ChangeWeek(n);
    return TRUE;
  }
  return ClScreenWnd::PreTranslateMessage(msg);
}

void ClD030Wnd::ResetCombo(UINT id) {
  if (id == kModeCombo) m_modeCombo->SetCurSel(m_period.Mode);
  if (id == kOrderCombo) m_orderCombo->SetCurSel(m_find.Sort);
}

void ClD030Wnd::OnComboChosen(UINT id) {
  CRetCombo* combo = id == kModeCombo ? m_modeCombo : id == kOrderCombo ? m_orderCombo : nullptr;
  if (!combo) return;
  const int sel = combo->GetCurSel();
  const int now = id == kModeCombo ? m_period.Mode : m_find.Sort;
  CInterMtrx* grid = m_focus ? m_planGrid : m_staffGrid;
  // No choice, or the same one again, just returns the focus to the grid in use, with no save and
  // no reload.
  if (sel < 0 || sel == now) {
    grid->SetFocus();
    return;
  }
  if (!Check24(false)) return ResetCombo(id);
  if (id == kOrderCombo) {
    // A new order moves the employees to other rows, so the current one is saved before the list
    // is read again. On failure the combo goes back to the order still in force.
    if (long r = SaveCurrent()) {
      Err(r);
      return ResetCombo(id);
    }
    m_find.Sort = sel;
    grid->SetFocus();
    if (long r = ReloadStaff()) return Err(r);
    if (m_period.Week == 0) ComputeCursorColumns();
    Refresh();
    return;
  }
  // A change of view saves and reads nothing: it shows the rows already held in another form. The
  // cursor columns are worked out again just for the whole month.
  m_period.Mode = static_cast<int16_t>(sel);
  grid->SetFocus();
  if (sel != 0) m_line = 0;
  if (m_period.Week == 0) ComputeCursorColumns();
  RebuildPlan(-1);
}

void ClD030Wnd::OnComboKey(UINT id, long key) {
  // Key 1 gives up the choice: the combo returns to the value in force and the grid gets the focus
  // back.
  if (key == 1) {
    ResetCombo(id);
    (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
    return;
  }
  // Function keys with a command of their own work from the combo as well. The other reported keys
  // are taken as a choice of the selected entry.
  if (key == VK_F1 || (key >= VK_F5 && key <= VK_F8) || key == VK_F12) return OnFunctionKey(static_cast<UINT>(key));
  OnComboChosen(id);
}

void ClD030Wnd::OnShowAll() {
  CloseEdit();
  if (long r = SaveCurrent()) return Err(r);
  const int checked = m_showAll->GetCheck() == BST_CHECKED ? 1 : 0;
  // The box may have been clicked or switched by Alt+E; both end here. Comparing it with the
  // stored value saves a reload when nothing differs.
  if (checked == m_find.ShowAll) return;
  m_find.ShowAll = checked;
  if (long r = ReloadStaff()) return Err(r);
  if (m_period.Week == 0) ComputeCursorColumns();
  Refresh();
}

// ---- commands

void ClD030Wnd::OnFunctionKey(UINT key) {
  // The commands share one order: test the lock, close the entry, check the times, save, then log
  // and act. The log entry is written just before the command runs, so a refused command leaves
  // none.
  auto writeLog = [] { ClLogMgr::Instance()->InsertLogData(1); };
  switch (key) {
    case VK_F1:
      if (long r = SaveCurrent()) return Err(r);
      ClHelpMgr::DispTopic("Corvel.chm", "D/D030WIN.htm");
      return;
    case VK_F5:
      if (KeyLocked(4)) return;
      CloseEdit();
      if (!Check24(false)) return;
      if (long r = SaveCurrent()) return Err(r);
      writeLog();
      OnSearch();
      return;
    case VK_F6:
      if (KeyLocked(5)) return;
      CloseEdit();
      if (long r = SaveCurrent()) return Err(r);
      writeLog();
      FuncSubMenu(5);
      return;
    case VK_F7:
      if (KeyLocked(6)) return;
      CloseEdit();
      if (!Check24(false)) return;
      if (long r = SaveCurrent()) return Err(r);
      writeLog();
      FuncSubMenu(6);
      return;
    case VK_F8:
      if (KeyLocked(7)) {
        // Each early exit clears m_reopen. A flag left standing would make the next ordinary print
        // skip its reset of the print rules.
        m_reopen = 0;
        return;
      }
      CloseEdit();
      if (!Check24(false)) {
        m_reopen = 0;
        return;
      }
      if (long r = SaveCurrent()) {
        m_reopen = 0;
        return Err(r);
      }
      writeLog();
      // An ordinary print starts from the rules of the kind and the week shown. PrintAgain sets
      // m_reopen so that the settings of the last print are kept.
      if (!m_reopen) d030prn::KindRules(&m_prn, m_prn.kind, m_period.Week);
      m_reopen = 0;
      Print();
      return;
    case VK_F12:
      if (KeyLocked(11)) return;
      CloseEdit();
      if (!Check24(false)) return;
      if (long r = SaveCurrent()) return Err(r);
      writeLog();
      // Posted rather than sent: closing deletes this object, so the handler has to return first.
      PostMessage(WM_CLOSE);
      return;
    default: return;
  }
}

void ClD030Wnd::OnSearch() {
  // The dialog gets the address of m_find and so can change the search conditions in place; the
  // reload then uses them. A result other than OK or cancel is an error code and goes to Err.
  ClD030FindD dlg(this, m_proc, &m_find, m_current);
  const INT_PTR r = dlg.DoModal();
  if (r == IDOK && dlg.Changed()) {
    if (long e = ReloadStaff()) return Err(e);
    Refresh();
  } else if (r != IDOK && r != IDCANCEL) {
    Err(static_cast<long>(r));
  }
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
}

// F6 and F7: the ledger and the sheet commands under their keys.
void ClD030Wnd::FuncSubMenu(short key) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  if (key == 5) {
    for (const D030MenuItem& m : kLedgerMenu) {
      UINT flags = MF_STRING;
      if (m.id == 23094 && !m_ledgerExists) flags |= MF_GRAYED;
      menu.AppendMenu(flags, m.id, m.text);
    }
  } else if (key == 6) {
    for (const D030MenuItem& m : kSheetMenu) menu.AppendMenu(MF_STRING, m.id, m.text);
  }
  // The menu opens at the lower left corner of its function key, or at the screen's origin when
  // that key has no window.
  POINT pt{0, 0};
  if (HWND k = m_pFuncBar->KeyWindow(key)) {
    RECT r;
    ::GetWindowRect(k, &r);
    pt = POINT{r.left, r.bottom};
  }
  // While the flag is set, WM_MENUCHAR closes the menu on an unknown letter instead of running the
  // window's own Alt letters. Tracking does not return until the menu is gone, so the flag covers
  // exactly that time.
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, this);
  m_menuOpen = 0;
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
}

void ClD030Wnd::DispMtrxMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  // Keeps the menu in step with the function bar: a locked key greys its entry. The entries 7029
  // to 7032 come back through OnCommand as F5 to F8, with the same checks as the keys.
  auto grey = [&](short key) { return KeyLocked(key) ? static_cast<UINT>(MF_GRAYED) : 0u; };
  menu.AppendMenu(MF_STRING | grey(4), 7029, "検索(&S)");
  menu.AppendMenu(MF_STRING | grey(5), 7030, "台帳(&D)");
  menu.AppendMenu(MF_STRING | grey(6), 7031, "シート(&E)");
  menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  menu.AppendMenu(MF_STRING | grey(7), 7032, "印刷(&P)");
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = 0;
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
}

void ClD030Wnd::OnMenuCommand(UINT id) {
  switch (id) {
    case 23091:
    case 23092: {
      ClD030SelD dlg(this, m_proc, id == 23091 ? 1 : 2, m_current, m_latest, m_proc->GetEraSetting());
      const INT_PTR r = dlg.DoModal();
      if (r == IDOK && dlg.Result()) {
        ApplyMasterMask(dlg.Mask());
      } else if (r != IDOK && r != IDCANCEL) {
        Err(static_cast<long>(r));
      }
      break;
    }
    case 23093: {
      ClD030LinkD dlg(this, m_proc, m_current, m_latest, m_proc->GetEraSetting(), &m_proc->LedgerStaff());
      const INT_PTR r = dlg.DoModal();
      if (r == IDOK && dlg.Changed()) {
        ApplyLedgerMask(dlg.Mask());
      } else if (r != IDOK && r != IDCANCEL) {
        Err(static_cast<long>(r));
      }
      // The dialog may have changed which employees are listed, so the print key's lock is worked
      // out again.
      SetKeyStates();
      break;
    }
    case 23094: {
      ClD030CopyD dlg(this, m_proc, &m_proc->LedgerStaff());
      const INT_PTR r = dlg.DoModal();
      // This dialog ends with cancel on a normal close, even after copying, so Changed() is asked
      // there and any other result is treated as an error code.
      if (r != IDCANCEL) {
        Err(static_cast<long>(r));
      } else if (dlg.Changed()) {
        if (long e = PrepareMonth()) Err(e);
        Refresh();
      }
      SetKeyStates();
      break;
    }
    case 23095:
    case 23096: OnSheets(id); break;
    default: break;
  }
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
}

// 0x01 added, 0x04 renamed: the masters read again; 0x02 deleted, 0x20
// renamed in the latest month: the employee's rows read again and the plan
// rebuilt; a rename alone rebuilds it from the rows held; 0x08 swapped and
// 0x10 display flags change nothing here. A failure is shown and stops.
void ClD030Wnd::ApplyMasterMask(int mask) {
  // The masters are read before the plan is rebuilt from them. Mask 0x24 (0x04 and 0x20) reads the
  // masters, then the employee's rows, and rebuilds once, as the rename branch below is an else.
  if (mask & (0x01 | 0x04))
    if (long e = m_proc->LoadMasters()) return Err(e);
  if (mask & (0x02 | 0x20)) {
    if (long e = LoadRows(m_staffRow)) return Err(e);
    RebuildPlan(-1);
  } else if (mask & 0x04) {
    RebuildPlan(-1);
  }
}

// 0x01 pair added, 0x08 order, 0x10 display checks: month preparation;
// 0x02 pair removed, 0x40 an employee left without pairs: the latest
// month's order rebuilt, with 0x40 the employee lists read again (each
// failure shown and stopping); then the window refreshed.
void ClD030Wnd::ApplyLedgerMask(int mask) {
  // The bits add up: 0x48 (0x08 and 0x40) prepares the shown month, then rebuilds the order of the
  // latest month and reads the employee lists again.
  if (mask & (0x01 | 0x08 | 0x10))
    if (long e = PrepareMonth()) Err(e);
  if (mask & (0x02 | 0x40)) {
    if (long e = PrepareOrder(m_latest)) return Err(e);
    if (mask & 0x40)
      if (long e = ReloadStaff()) return Err(e);
  }
  Refresh();
}

void ClD030Wnd::Print() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  // A negative result is an error. Any other is passed on to StartOutput, which decides with it
  // what to do.
  const int r = prn->DispPrnDlg(this, "D030", 1, nullptr);
  if (r < 0) return Err(r);
  Err(prn->StartOutput(r));
}

long ClD030Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  m_prn.kind = kind;
  d030prn::KindRules(&m_prn, kind, m_period.Week);
  // The form settings are optional: with a null lParam just the kind and its rules are set.
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) {
    f->bAutoPaper = f->bCompanyName = f->bPageNo = 1;
    f->nFirstPage = 1;
    f->nDateMode = 1;
  }
  return 0;
}

long ClD030Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  const int kind = static_cast<int>(wParam);
  // The rules are set again only for another kind; for the same kind the settings made in the
  // detail dialog stay in force.
  if (kind != m_prn.kind) {
    m_prn.kind = kind;
    d030prn::KindRules(&m_prn, kind, m_period.Week);
  }
  const int all = m_showAll && m_showAll->GetCheck() == BST_CHECKED ? 1 : 0;
  long pages = 0;
  // A failed tally is shown and leaves the page count at 0, which is still reported to the print
  // manager.
  if (m_proc->Tally(kind, m_period, m_prn, all)) Err(-31229);
  else pages = m_proc->CountPages(kind);
  ClPrnMgr::Instance()->SetMaxPage(pages);
  return 0;
}

long ClD030Wnd::SetFormData(WPARAM wParam, LPARAM) {
  // Works on a copy, so the printed week can differ from the week shown without changing the
  // window.
  StD030PERIOD period = m_period;
  period.Week = m_prn.target;
  m_proc->SetPage(m_prn.kind, static_cast<long>(wParam), period, m_prn);
  return 0;
}

void ClD030Wnd::PrintAgain() {
  m_reopen = 1;
  OnFunctionKey(VK_F8);
}

long ClD030Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  // The number of weeks is one less than the number of tabs, because the last tab is the whole
  // month; before any tab exists it is 0.
  ClD030PrnD dlg(parent, m_proc, m_current, m_tabCount > 0 ? m_tabCount - 1 : 0, &m_prn);
  return WorkDetailDialog(this, dlg);
}

void ClD030Wnd::OnSheets(UINT id) {
  if (id == 23095 && !Check24(false)) return;
  CloseEdit();
  if (long r = SaveCurrent()) return Err(r);
  // The dialogs get their own copy of the list, in the order of the screen. The entry was closed
  // and saved before, so the sheets start from stored values.
  std::vector<StD030STAFF> staff;
  for (long i = 0, n = m_proc->GetEmployeeCount(); i < n; ++i) staff.push_back(m_proc->GetStaff(i));
  if (id == 23095) {
    ClD030SheetOut dlg(this);
    dlg.SetData(m_proc, m_excel, m_current, m_find.ShowAll, staff);
    const INT_PTR r = dlg.DoModal();
    if (r != IDOK && r != IDCANCEL) Err(static_cast<long>(r));
    return;
  }
  ClD030SheetIn dlg(this, m_proc, m_excel, m_current, m_find.ShowAll, staff);
  const INT_PTR r = dlg.DoModal();
  if (r == IDOK && dlg.Changed()) Refresh();
  else if (r != IDOK && r != IDCANCEL) Err(static_cast<long>(r));
}

// Asked by both WM_CLOSE and WM_QUERYENDSESSION. False keeps the window open, so times that fail
// the check or can't be saved are not lost.
bool ClD030Wnd::CloseChecks() {
  CloseEdit();
  if (!Check24(false)) return false;
  if (long r = SaveCurrent()) {
    Err(r);
    return false;
  }
  return true;
}

// ---- window procedure

LRESULT ClD030Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case 1144: StaffRowData(static_cast<long>(lParam)); return 0;
    case 1146:
    case 1156:
      // m_focus is 0 for the staff grid and 1 for the plan grid. Keys of either grid are routed by
      // it and not by the sender, so it has to change together with the focus.
      if (m_focus == 0) OnStaffKey(static_cast<UINT>(wParam));
      else OnPlanKey(static_cast<UINT>(wParam));
      return 0;
    case 1147: OnStaffChange(static_cast<long>(lParam)); return 0;
    case 1148:
    case 1158: DispMtrxMenu(reinterpret_cast<const POINT*>(lParam)); return 0;
    case 1149:
      m_focus = 0;
      m_staffGrid->SetFocus();
      CloseEdit();
      return 0;
    case 1152:
      m_focus = 0;
      if (m_planGrid) m_planGrid->NaKillFocus();
      m_staffGrid->SetFocus();
      return 0;
    case 1154: PlanRowData(static_cast<long>(lParam)); return 0;
    case 1157: OnRowChange(static_cast<long>(lParam)); return 0;
    case 1159: OnPlanClick(wParam); return 0;
    case 1162:
      // Acts only on a real change of grid: repeating it while the plan has the focus would close
      // and reopen the entry during input.
      if (m_focus != 1) {
        CloseEdit();
        m_focus = 1;
        if (m_staffGrid) m_staffGrid->NaKillFocus();
        m_planGrid->SetFocus();
        OpenEdit();
      }
      return 0;
    case 1424: OnPlanKey(static_cast<UINT>(wParam)); return 0;
    case 1425: StoreEntry(); return 0;
    case 1224: OnComboKey(static_cast<UINT>(wParam), static_cast<long>(lParam)); return 0;
    case 1226: OnComboChosen(static_cast<UINT>(wParam)); return 0;
    case 1227: ResetCombo(static_cast<UINT>(wParam)); return 0;
    case 1230: return OnBtnClicked(static_cast<UINT>(wParam), 0);
    case 1384:
    case 1385:
    case 1386:
    case 1387: {
      if (m_focus != 1 || !m_edit || !m_edit->IsWindowEnabled()) return 0;
      if (message == 1384) {
        // Copying is allowed just in a row of Kind 1 and up to column m_lastTotalCol. The test
        // applies to 1384 alone; the other three go straight to the entry.
        StD030ROW* row = m_proc->GetRow(m_planGrid->GetCurSel());
        if (!row || row->Kind != 1 || m_col > m_lastTotalCol) return 0;
      }
      m_edit->SendMessage(message == 1384 ? WM_COPY : message == 1385 ? WM_CUT : message == 1386 ? WM_PASTE : WM_UNDO);
      return 0;
    }
    // Goes through this procedure's own WM_CLOSE case, so the closing checks run here too.
    case 1924: return WindowProc(WM_CLOSE, 0, 0);
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      // The base handles the new size first; Layout then reads the client area.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      // The base fills the structure first, so the smallest size set below stands. Its width keeps
      // the staff list and the plan's name column visible.
      ClScreenWnd::WindowProc(message, wParam, lParam);
      mm->ptMinTrackSize.x = m_staffWidth + m_nameWidth + 2;
      mm->ptMinTrackSize.y = 384;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      if (m_planGrid && m_planGrid->GetSafeHwnd()) {
        (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
        if (m_focus) OpenEdit();
      }
      return 0;
    case WM_SETTEXT:
      worklook::FollowTitle(m_title, m_titleText, sizeof m_titleText, lParam, m_showTitle);
      break;
    case WM_HSCROLL:
      if (m_planGrid && m_planGrid->GetSafeHwnd()) {
        // The entry lies over a grid cell, so it is closed before the scroll and opened again at
        // the new place. The repaint is needed because the weekday line is drawn by this window,
        // not by the grid.
        CloseEdit();
        m_planGrid->HScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        OpenEdit();
        Invalidate();
      }
      return 0;
    case WM_MENUCHAR: {
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      switch (static_cast<char>(LOWORD(wParam))) {
        case 'B': case 'b': OnBtnClicked(kPrev, 0); return MAKELRESULT(0, MNC_CLOSE);
        case 'N': case 'n': OnBtnClicked(kNext, 0); return MAKELRESULT(0, MNC_CLOSE);
        case 'C': case 'c':
          m_modeCombo->SetFocus();
          if (!m_modeCombo->GetDroppedState()) m_modeCombo->ShowDropDown(TRUE);
          return MAKELRESULT(0, MNC_CLOSE);
        case 'V': case 'v':
          m_orderCombo->SetFocus();
          if (!m_orderCombo->GetDroppedState()) m_orderCombo->ShowDropDown(TRUE);
          return MAKELRESULT(0, MNC_CLOSE);
        case 'E': case 'e':
          // A letter does not press the box itself, so its check is turned over here before
          // OnShowAll reads it.
          m_showAll->SetCheck(m_showAll->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
          OnShowAll();
          return MAKELRESULT(0, MNC_CLOSE);
        default:
          if (IsZoomed()) return 0;
          break;
      }
      break;
    }
    case WM_QUERYENDSESSION: {
      LRESULT ok = ClScreenWnd::WindowProc(message, wParam, lParam);
      // The checks run only when the base agrees to the end of the session; a failed check answers
      // FALSE and holds it up.
      return ok && CloseChecks() ? TRUE : FALSE;
    }
    case WM_CLOSE:
      if (!CloseChecks()) return 0;
      break;  // the base tells the frame and closes
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

BOOL ClD030Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case 7029: OnFunctionKey(VK_F5); return TRUE;
    case 7030: OnFunctionKey(VK_F6); return TRUE;
    case 7031: OnFunctionKey(VK_F7); return TRUE;
    case 7032: OnFunctionKey(VK_F8); return TRUE;
    default: break;
  }
  // The six entries of the F6 and F7 menus. Other commands go to the base class.
  if (id >= 23091 && id <= 23096) {
    OnMenuCommand(id);
    return TRUE;
  }
  return ClScreenWnd::OnCommand(wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenD030, ClD030Wnd)
