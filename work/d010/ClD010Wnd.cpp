// The work-group calendar window: creation, layout, the two grids, the
// editors of the day grid, the day cycle and the month selector.
#include "ClD010Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClD010Dlg.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"
#include "ClD010Proc.h"
#include "ClFunctionBar.h"
#include "ClHelpMgr.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClFileMgr.h"
#include "ClTextAccessor.h"
#include "ClTitleBarEx.h"
#include "wlib/ClTxtOutDlg.h"
#include "WorkTextLayouts.h"
#include "common/WorkDlg.h"
#include "gdi/afxgdi.h"
#include "wlib/drawhelp.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"

namespace {

// The number under which this screen asks for its title bar colour, writes its log entries and
// names itself as parent of the text-output dialog.
constexpr long kCode = 14010;
constexpr int kTitleBarId = 1127;
constexpr UINT kPrevId = 600, kNextId = 601, kYmId = 5, kStdId = 6, kMemoId = 700;
// Menu commands are 7025 plus the index in kD010Keys: 7025 + 2 = 7027 for F3 and 7025 + 8 = 7033
// for F9. WM_INITMENUPOPUP relies on the same sum when it greys entries.
constexpr UINT kCmdStd = 7027, kCmdText = 7033;
// Group grid: row texts, Enter, key, selection, right click, cell, focus.
constexpr UINT kGrp[7] = {1144, 1145, 1146, 1147, 1148, 1149, 1152};
// The same seven roles in the same order as kGrp, so index n means the same event for both grids
// in WindowProc.
constexpr UINT kDay[7] = {1154, 1155, 1156, 1157, 1158, 1159, 1162};
// Index n is key F(n+1), so index 2 is F3 and 11 is F12. The same index goes to KeyLocked, and an
// empty caption makes the menu update pass over that key.
const char* const kD010Keys[12] = {"ヘルプ", "", "基準設定", "", "", "", "", "", "テキスト", "", "", "終了"};

// Compares raw bytes, including what lies behind the terminator of a text. Two days whose texts
// read alike can therefore still count as different, which costs one extra store and loses
// nothing.
bool SameDay(const StD010DAY& a, const StD010DAY& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

ClD010Wnd::ClD010Wnd() { m_Masks.mask[1] = 0x30; }

ClD010Wnd::~ClD010Wnd() {
  delete m_groupGrid;
  delete m_dayGrid;
  delete m_ym;
  delete m_proc;
  delete m_title;
  delete m_code;
  delete m_name;
  delete m_prev;
  delete m_next;
  delete m_label;
  delete m_memo;
  delete m_std;
}

// The window object is on the heap and frees itself once its handle is gone. Nothing may use the
// pointer after the window has been destroyed.
void ClD010Wnd::PostNcDestroy() { delete this; }

// ---- creation

int ClD010Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  // The processing object has to be ready before the window exists, because WM_CREATE arrives
  // inside CMDIChildWnd::Create and reads the data through it. Until then no window can trigger
  // PostNcDestroy, so the failure path deletes the object itself.
  long r = 0;
  m_proc = new (std::nothrow) ClD010Proc();
  if (!m_proc) r = -10000;
  if (!r) r = m_proc->Init();
  if (r) {
    WorkShowError(nullptr, r);
    delete this;
    return 0;
  }
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  std::snprintf(m_titleText, sizeof m_titleText, "%s", title ? title : "");
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(383));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // If creation fails, MFC has already run PostNcDestroy and the object is deleted, so no member
  // may be touched after this call.
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

// Fills the members that the controls are later built from: group, month limits, standards and the
// day count. A negative code from any step is handed back at once; with no groups the steps run on
// with the empty m_group.
long ClD010Wnd::CreateData() {
  long n = m_proc->LoadGroups();
  if (n < 0) return n;
  m_groupCount = n;
  m_groupIndex = 0;
  if (n > 0 && (n = m_proc->GetGroup(0, &m_group)) < 0) return n;
  // Without a processing month the first group's own month takes its place.
  m_procYm = m_proc->ProcessingYm() ? m_proc->ProcessingYm() : m_group.CalYM;
  // November of the year before the processing year is the earliest month that can be shown:
  // 202404 gives (2024 - 1) * 100 + 11 = 202311.
  m_earliestYm = (m_procYm / 100 - 1) * 100 + 11;
  // A group that never had a month shown starts at the processing month.
  if (m_group.CalYM % 100 < 1 || m_group.CalYM % 100 > 12 || m_group.CalYM < m_earliestYm) {
    m_group.CalYM = static_cast<int32_t>(m_procYm);
    if ((n = m_proc->SetAllGroupsYm(m_procYm)) < 0) return n;
  }
  if ((n = m_proc->EnsureYear(m_group.CalYM / 100)) < 0) return n;
  // 15 is the number of slots in m_stds. The loops over it treat StdID 0 as an unused slot.
  if ((n = m_proc->GetStandards(m_group.GroupID, m_stds, 15)) < 0) return n;
  if ((n = m_proc->LoadMonth(m_group.GroupID, m_group.CalYM)) < 0) return n;
  // LoadMonth returns the number of days read, and that number becomes the row count of the day
  // grid.
  m_dayCount = n;
  LoadDay(0);
  return 0;
}

// The data comes before the controls because the grids are given their row counts when they are
// set up. Returning -1 from WM_CREATE makes Windows destroy the window, so a failure needs no
// further clean-up here.
int ClD010Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  auto fail = [&](long code) {
    WorkShowError(this, code);
    return -1;
  };
  if (long r = CreateData()) return fail(r);
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  // Drawing stays off until the controls stand at their places. The failure return below skips
  // switching it on again, since the window is then destroyed.
  SetRedraw(FALSE);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The line height of the control font drives the layout and the height of the combo over the
    // grid, so it is measured before CreateCtrl.
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (old) dc.SelectObject(old);
  }
  if (int r = CreateCtrl()) return fail(r);
  SetRedraw(TRUE);
  ResizeCtrl();
  Invalidate();
  if (m_dayGrid) m_dayGrid->SetFocus();
  return 0;
}

// Returns 0 or a negative error code. The order matters: the memo and standard editors are
// children of the day grid and need it first, and the combos must exist before they are filled.
int ClD010Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kD010Keys, CRect(0, 0, 768, 40))) return static_cast<int>(r);
  // The title bar is optional, so m_title stays null when it is switched off and ResizeCtrl tests
  // it before use.
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) return -10000;
    if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return -10075;
    m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(kCode)));
    m_title->SetProperty(4, look.titleFont);
    m_title->SetProperty(14, m_hWnd);
    m_title->SetText(m_titleText);
  }
  m_code = new (std::nothrow) CStaticDisp(2, m_font, CRect(0, 0, 0, 0), 2);
  m_name = new (std::nothrow) CStaticDisp(2, m_font, CRect(0, 0, 0, 0), 1);
  m_label = new (std::nothrow) CStatic;
  m_ym = new (std::nothrow) CRetCombo;
  m_prev = new (std::nothrow) ClButtonSub;
  m_next = new (std::nothrow) ClButtonSub;
  m_memo = new (std::nothrow) CEditStr;
  m_std = new (std::nothrow) CRetCombo;
  // One test covers the eight allocations. Those that succeeded remain in their members and are
  // freed by the destructor.
  if (!m_code || !m_name || !m_label || !m_ym || !m_prev || !m_next || !m_memo || !m_std) return -10000;
  if (!m_label->Create("処理年月(&Y)", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, 0, 0), this)) return -10006;
  // Keys the combo passes on as message 1224 instead of handling them. The count given to Create
  // must match the array, here 5; the arrays for the memo and the standard combo below follow the
  // same rule with 16 and 11.
  static short ymKeys[] = {VK_TAB, VK_F1, VK_F3, VK_F9, VK_F12};
  if (!m_ym->Create(0x50210003, CRect(0, 0, 100, 300), this, kYmId, 1224, ymKeys, 5, nullptr, 0, 0, 1226, 1226, 1))
    return -10006;
  for (CWnd* w : {static_cast<CWnd*>(m_label), static_cast<CWnd*>(m_ym)})
    if (m_font) w->SetFont(m_font, FALSE);
  // The two grids, holding no data: they ask for each row.
  m_groupGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_dayGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  if (!m_groupGrid || !m_dayGrid) return -10000;
  if (!m_groupGrid->Create(this) || !m_dayGrid->Create(this)) return -10002;
  if (int r = SetupGroupGrid()) return r;
  if (int r = SetupDayGrid()) return r;
  static short memoKeys[] = {VK_ESCAPE, VK_RETURN, VK_TAB, VK_SHIFT, VK_LEFT, VK_RIGHT, VK_UP,
                             VK_DOWN,   VK_PRIOR,  VK_NEXT, VK_HOME, VK_END,  VK_F1,   VK_F3, VK_F9, VK_F12};
  if (!m_memo->Init(this, m_dayGrid, kMemoId, m_font, 1424, 1425, memoKeys, 16, 0, 0, 1, 0, 0)) return -10002;
  // The same 40 as in the "%.40s" that copies the text back into the day on message 1425; change
  // both together.
  m_memo->LimitText(40);
  // Up and Down are missing here, unlike in memoKeys, because a drop-down list uses them itself to
  // move its selection.
  static short stdKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_F1, VK_F3, VK_F9, VK_F12};
  if (!m_std->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 300), m_dayGrid, kStdId, 1225,
                     stdKeys, 11, this, 0, 0, 1227, 0, 1))
    return -10006;
  if (m_font) m_std->SetFont(m_font, FALSE);
  SetStdCombo();
  const DWORD button = 0x50010000;
  if (!m_prev->Create("前月(&B)", button, CRect(0, 0, 0, 0), this, kPrevId, 1230) ||
      !m_next->Create("次月(&N)", button, CRect(0, 0, 0, 0), this, kNextId, 1230))
    return -10006;
  for (CWnd* b : {static_cast<CWnd*>(m_prev), static_cast<CWnd*>(m_next)})
    if (m_font) b->SetFont(m_font, FALSE);
  SetYmCombo(m_group.CalYM);
  SetDayEditors();
  ShowEditor();
  return 0;
}

// Hands the grid its row count, titles and the seven message numbers it reports with. It runs at
// creation and again in ReloadData, when the number of groups may have changed.
int ClD010Wnd::SetupGroupGrid() {
  static short gFormats[2] = {2, 1};
  static char gT0[] = "コード", gT1[] = " 就業グループ名 ";
  static char* gTitles[2] = {gT0, gT1};
  if (!m_groupGrid->Initial(m_groupCount, 1, 0, gFormats, 2, gTitles, 0L, 0L, 0L, 0L, 0, 0, nullptr, kGrp[0],
                            kGrp[1], kGrp[2], kGrp[3], kGrp[4], kGrp[5], kGrp[6], 0, 0, 0))
    return -10003;
  return 0;
}

// Runs whenever another set of days is loaded, since the row count is fixed here. It also puts the
// cursor back on the date column, which has no editor, so callers follow it with ResizeCtrl or
// ShowEditor to bring the editors into line.
int ClD010Wnd::SetupDayGrid() {
  static short dFormats[5] = {1, 1, 1, 1, 1};
  static char d0[] = "  日  付 ", d1[] = "   基  準   ", d2[] = "  メ  モ  １      ", d3[] = "  メ  モ  ２      ",
              d4[] = " 日付名称 ";
  static char* dTitles[5] = {d0, d1, d2, d3, d4};
  if (!m_dayGrid->Initial(m_dayCount, 1, 0, dFormats, 5, dTitles, 0L, 0L, 0L, 0L, 0, 0, nullptr, kDay[0], kDay[1],
                          kDay[2], kDay[3], kDay[4], kDay[5], kDay[6], 0, 0, 0))
    return -10003;
  m_col = 0;
  return 0;
}

// ---- layout and painting

void ClD010Wnd::ResizeCtrl() {
  // WM_SIZE can arrive before the controls exist. m_dayGrid is allocated after the texts, buttons
  // and combos have been checked, so a non-null grid means that those pointers are set too.
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_dayGrid) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_pFuncBar->MoveWindow(0, 0, c.Width(), barH);
  int top = barH;
  if (m_title && m_title->GetSafeHwnd()) {
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9);
    const int left = static_cast<int>(look.leftMargin);
    // The band is the line height plus 14, with 4 pixels free above and below the bar: a height of
    // 16 gives a band of 30 and a bar of 22.
    const int th = m_ch + 14;
    m_title->MoveWindow(left, top + 4, right - left, th - 8);
    top += th;
  }
  // The line of the group's code and name, and the month controls at the right.
  const int lineH = m_ch + 8, left = static_cast<int>(look.leftMargin);
  // Positions in this line count in character cells: the code takes cells 0 to 5 and the name
  // cells 6 to 41.
  m_code->SetDispRect(CRect(left, top + 4, left + 5 * m_cw, top + 4 + lineH));
  m_name->SetDispRect(CRect(left + 6 * m_cw, top + 4, left + 41 * m_cw, top + 4 + lineH));
  // The month controls are placed from right to left, with `right` moving past each control and
  // its gap. With 8-pixel cells the left edge of the previous-month button ends up 364 pixels left
  // of this start.
  int right = c.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  m_next->MoveWindow(right - 8 * m_cw, top + 4, 8 * m_cw, lineH);
  right -= 8 * m_cw + m_cw / 2;
  // For a combo the height includes the dropped list, hence 12 lines although one shows when it is
  // closed.
  m_ym->MoveWindow(right - 16 * m_cw, top + 4, 16 * m_cw, 12 * lineH);
  right -= 16 * m_cw + m_cw;
  m_label->MoveWindow(right - 11 * m_cw, top + 8, 11 * m_cw, lineH - 4);
  right -= 11 * m_cw + m_cw;
  m_prev->MoveWindow(right - 8 * m_cw, top + 4, 8 * m_cw, lineH);
  top += lineH + 10;
  m_groupGrid->MoveTop(static_cast<short>(top), 0);
  // The lower bound keeps the size positive when the client area is 200 pixels wide or less.
  m_groupGrid->ReSize(static_cast<short>(std::max(1, c.Width() - 200)), 0);
  m_dayGrid->MoveTop(static_cast<short>(top), 0);
  m_dayGrid->ReSize(0, 204);
  // The cells have moved, so the open editor has to be laid over its cell again.
  ShowEditor();
  Invalidate();
}

void ClD010Wnd::Paint() {
  CPaintDC dc(this);
  for (CInterMtrx* g : {m_groupGrid, m_dayGrid})
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  char code[16];
  std::snprintf(code, sizeof code, "%2ld", static_cast<long>(m_group.GroupID));
  // With no groups the code field is left blank instead of showing the number of the empty record.
  if (m_code) m_code->SetText(m_groupCount ? code : "", &dc);
  if (m_name) m_name->SetText(m_group.GroupName, &dc);
}

// Answers the grid's request for one row; the grid holds no texts of its own.
void ClD010Wnd::PaintGroup(long row) {
  char code[16] = "", name[64] = "";
  if (long r = m_proc->GetGroupText(row, code, name)) return WorkShowError(this, r);
  char* texts[2] = {code, name};
  m_groupGrid->ShowData(row, 0, texts, 0);
}

// The texts come from m_proc and not from m_day, so an edit has to pass through StoreDay before a
// redraw can show it.
void ClD010Wnd::PaintDay(long row) {
  char t[5][64] = {};
  long std = 0;
  if (long r = m_proc->GetDayText(row, t, &std)) return WorkShowError(this, r);
  unsigned long colour = 0;
  // The row takes the colour of the standard with the same id; a day whose standard is not in the
  // list keeps colour 0.
  for (const StD010STD& s : m_stds)
    if (s.StdID != 0 && s.StdID == std) {
      colour = static_cast<unsigned long>(s.DispColor);
      break;
    }
  char* texts[5] = {t[0], t[1], t[2], t[3], t[4]};
  m_dayGrid->ShowData(row, 0, texts, colour);
  // The cell without an editor shows where the cursor is.
  if (m_dayActive && (m_col == 0 || m_col == 4) && row == m_dayGrid->GetCurSel()) {
    CRect cell;
    if (m_dayGrid->GetRowLineRect(0, m_col, &cell)) {
      CClientDC dc(m_dayGrid);
      CPen pen(PS_SOLID, 2, RGB(0, 0, 255));
      CPen* old = dc.SelectObject(&pen);
      dc.SelectStockObject(NULL_BRUSH);
      dc.Rectangle(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
      // The old pen goes back before `pen` is destroyed, because a GDI object must not be deleted
      // while it is selected.
      dc.SelectObject(old);
    }
  }
}

// ---- the day cycle

void ClD010Wnd::LoadDay(long row) {
  // m_day is the copy being edited and m_dayLoaded the state it started from; their difference is
  // what StoreDay and SaveDay act on. If the row cannot be read, both become empty and equal, so
  // nothing is stored for it.
  StD010DAY d{};
  if (m_proc->GetDay(row, &d) == 0) m_day = m_dayLoaded = d;
  else m_day = m_dayLoaded = StD010DAY{};
}

// Puts an edited day back into the processing object without writing it. m_dayLoaded stays as it
// was, so a later SaveDay still sees the change. `row` must be the row m_day was loaded from.
void ClD010Wnd::StoreDay(long row) {
  if (!SameDay(m_day, m_dayLoaded)) m_proc->PutDay(row, m_day);
}

// The date is split by division, 20240405 into 2024, 4 and 5, and the text is then cut after four
// characters, so the entry carries the group name and the year.
void ClD010Wnd::LogStandard(const StD010DAY& day) {
  char year[32];
  const long ymd = ClD010Proc::DateToYmd(day.CalYMD);
  std::snprintf(year, sizeof year, "%4ld年%2ld月%2ld日", ymd / 10000, ymd / 100 % 100, ymd % 100);
  year[4] = 0;
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_group.GroupName);
  log->SetArray(year);
  log->InsertLogData(kCode, 36000, 4, 0, 0);
}

// Returns 0 when there was nothing to write and a negative code when writing failed. A day with
// GroupID 0 is the empty record from LoadDay and is not written.
long ClD010Wnd::SaveDay() {
  if (SameDay(m_day, m_dayLoaded) || m_day.GroupID == 0) return 0;
  // A failed day stays with the processing object, shown as edited and
  // written before the next save.
  const long r = m_proc->UpdateDay(m_day);
  // A log entry is written when the standard changed; an edit of the memos alone leaves none.
  if (r < 0) WorkShowError(this, r);
  else if (m_day.StdID != m_dayLoaded.StdID) LogStandard(m_day);
  // Done after a failure as well, so the next call does not take this day for a new edit. WM_CLOSE
  // gets at such days through SavePending.
  m_dayLoaded = m_day;
  return r;
}

// Copies the combo's choice into m_day. A hidden combo is ignored, because its selection need not
// belong to the current day. Callers run this first, then StoreDay, then SaveDay, before m_day is
// replaced.
void ClD010Wnd::TakeStandard() {
  if (!m_std || !m_std->GetSafeHwnd() || !m_std->IsWindowVisible()) return;
  const int sel = m_std->GetCurSel();
  // The combo's index is also the index in m_stds, because SetStdCombo adds the names in that
  // order.
  if (sel < 0 || sel > 14 || m_stds[sel].StdID == 0) return;
  m_day.StdID = m_stds[sel].StdID;
  // The copy reads the full size of the day's name field, so the name in StD010STD must be at
  // least that large.
  std::memcpy(m_day.StdName, m_stds[sel].StdName, sizeof m_day.StdName);
}

// Brings the editors into line with m_day. A standard that is not in the list selects entry 0. The
// buffer gets the first memo; ShowEditor replaces it when the cursor is on the second.
void ClD010Wnd::SetDayEditors() {
  std::snprintf(m_memoBuf, sizeof m_memoBuf, "%s", m_day.Memo1);
  if (!m_std || !m_std->GetSafeHwnd()) return;
  int sel = 0;
  for (int i = 0; i < 15; ++i)
    if (m_stds[i].StdID != 0 && m_stds[i].StdID == m_day.StdID) {
      sel = i;
      break;
    }
  m_std->SetCurSel(sel);
}

void ClD010Wnd::SetStdCombo() {
  m_std->ResetContent();
  for (const StD010STD& s : m_stds) {
    // Stops at the first free slot, so the standards have to lie in m_stds without gaps.
    if (s.StdID == 0) break;
    m_std->AddString(s.StdName);
  }
}

// The months of the year shown with an entry for the years on either side;
// in the earliest year only November and December and the next year.
void ClD010Wnd::SetYmCombo(long ym) {
  m_ym->ResetContent();
  const long year = ym / 100;
  const bool earliest = year == m_earliestYm / 100;
  auto add = [&](long y, long m, bool yearEntry) {
    char text[64] = "";
    // When the month cannot be converted, a plain year/month text keeps the entry in the list, so
    // the positions that ChangeMonth counts on do not shift.
    if (ClD010Proc::ConvYM(y * 100 + m, text, sizeof text) < 0) std::snprintf(text, sizeof text, "%ld/%02ld", y, m);
    if (yearEntry) {
      // For the entry of a neighbouring year the last four bytes are replaced by the direction
      // mark; a shorter text stays as it is.
      const size_t n = std::strlen(text);
      if (n >= 4) std::snprintf(text + n - 4, sizeof text - (n - 4), "へ");
    }
    m_ym->AddString(text);
  };
  if (!earliest) add(year - 1, 12, true);
  for (long m = earliest ? 11 : 1; m <= 12; ++m) add(year, m, false);
  add(year + 1, 1, true);
  // In a normal year entry 0 leads to the year before, so the index equals the month: 202404
  // selects entry 4. The earliest year starts with November, so 202311 gives 11 - 11 = 0.
  m_ymIndex = static_cast<int>(earliest ? ym % 100 - 11 : ym % 100);
  m_ym->SetCurSel(m_ymIndex);
}

// The editors are moved outside the grid as well as hidden, and an open list is closed first.
// ShowEditor begins with this, so at most one editor is over a cell.
void ClD010Wnd::HideEditors() {
  const CRect away(-1000, -1000, -900, -980);
  if (m_memo && m_memo->GetSafeHwnd()) {
    m_memo->ShowWindow(SW_HIDE);
    m_memo->MoveWindow(&away, FALSE);
  }
  if (m_std && m_std->GetSafeHwnd()) {
    if (m_std->GetDroppedState()) m_std->ShowDropDown(FALSE);
    m_std->ShowWindow(SW_HIDE);
    m_std->MoveWindow(away.left, away.top, away.Width(), 200, FALSE);
  }
}

// Lays the editor for the cursor's column over its cell: the combo for column 1, the memo editor
// for 2 and 3. Columns 0 and 4 have none, and PaintDay draws a frame there instead. Without days
// or while the day grid is inactive, both editors stay hidden.
void ClD010Wnd::ShowEditor() {
  if (!m_dayGrid || !m_dayGrid->GetSafeHwnd() || !m_memo || !m_std) return;
  HideEditors();
  if (m_dayCount > 0 && m_dayActive && m_col >= 1 && m_col <= 3) {
    CRect cell;
    const bool visible = m_dayGrid->GetRowLineRect(0, m_col, &cell) != FALSE;
    if (m_col == 1) {
      SetDayEditors();
      if (visible) {
        // Slightly larger than the cell on each side. The height covers the dropped list: a line
        // height of 16 gives 12 * 20 = 240.
        m_std->MoveWindow(cell.left - 2, cell.top - 3, cell.Width() + 4, 12 * (m_ch + 4), FALSE);
        m_std->ShowWindow(SW_SHOW);
        m_std->SetFocus();
      } else {
        m_dayGrid->SetFocus();
      }
    } else {
      std::snprintf(m_memoBuf, sizeof m_memoBuf, "%s", m_col == 2 ? m_day.Memo1 : m_day.Memo2);
      m_memo->SetText(m_memoBuf);
      if (visible) {
        m_memo->MoveWindow(&cell, FALSE);
        m_memo->ShowWindow(SW_SHOW);
      }
      // The memo editor takes text and focus even when there is no cell rectangle to cover; in
      // that case just the move and the show are skipped.
      m_memo->SetSel();
      m_memo->SetFocus();
    }
  }
  // Redraws the current row so that the cursor frame appears or goes as the column changes.
  if (m_dayGrid->GetCurSel() >= 0 && m_dayCount > 0) m_dayGrid->UpdateDraw(m_dayGrid->GetCurSel());
}

// Kinds 1 to 4 are left, right, start and end of the row. Left from column 0 goes to column 4 of
// the row above and right from column 4 to column 0 of the row below, stopping at the first and
// last row. With Ctrl, 3 and 4 also go to the first or last day.
void ClD010Wnd::MoveColumn(int kind) {
  const long row = m_dayGrid->GetCurSel(), last = m_dayCount - 1;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  long to = row;
  switch (kind) {
    case 1:
      if (m_col > 0) --m_col;
      else if (row > 0) m_col = 4, to = row - 1;
      break;
    case 2:
      if (m_col < 4) ++m_col;
      else if (row < last) m_col = 0, to = row + 1;
      break;
    case 3:
      m_col = 0;
      if (ctrl) to = 0;
      break;
    default:
      m_col = 4;
      if (ctrl) to = last;
      break;
  }
  m_dayGrid->UpdateDraw(row);
  // The test for a negative row matters for an empty grid, where Ctrl+End yields -1.
  if (to != row && to >= 0) m_dayGrid->SetCurSel(to, 1);
  ShowEditor();
}

// Receives keys from the grid and from both editors. The edit is stored before the cursor moves,
// because moving reloads or hides the editor that holds it; writing it is left to SaveDay.
void ClD010Wnd::OnDayKey(UINT key) {
  const long row = m_dayGrid->GetCurSel();
  TakeStandard();
  StoreDay(row);
  switch (key) {
    // Clearing m_dayActive before the focus moves keeps the group grid's focus message from
    // storing the day a second time.
    case VK_TAB: HideEditors(); m_dayActive = 0; m_groupGrid->SetFocus(); return;
    case VK_RETURN:
    case VK_RIGHT: return MoveColumn(2);
    case VK_LEFT: return MoveColumn(1);
    case VK_HOME: return MoveColumn(3);
    case VK_END: return MoveColumn(4);
    case VK_UP:
      if (row > 0) m_dayGrid->SetCurSel(row - 1, 1);
      break;
    case VK_DOWN:
      if (row < m_dayCount - 1) m_dayGrid->SetCurSel(row + 1, 1);
      break;
    case VK_PRIOR: m_dayGrid->PagePrev(); break;
    case VK_NEXT: m_dayGrid->PageNext(); break;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      break;
    default: break;
  }
  // The row and page keys come through here too, but OnFunctionKey does nothing with them.
  OnFunctionKey(key);
}

// The day grid's row changed: the day left is stored and saved.
void ClD010Wnd::DayLeft(long left) {
  // `left` is the old row, while the grid's current selection is already the new one. The old day
  // must be stored and saved before LoadDay overwrites m_day.
  TakeStandard();
  StoreDay(left);
  SaveDay();
  // Row `left` can lie outside the grid when the number of days has changed, hence the range test.
  if (left >= 0 && left < m_dayCount) m_dayGrid->UpdateDraw(left);
  LoadDay(m_dayGrid->GetCurSel());
  SetDayEditors();
  ShowEditor();
}

// The current day is saved first, even if the same group turns out to be selected again. Then
// month list, standards and days are loaded for the new group, and the day grid is set up afresh.
void ClD010Wnd::ChangeGroup() {
  TakeStandard();
  StoreDay(m_dayGrid->GetCurSel());
  SaveDay();
  const long row = m_groupGrid->GetCurSel();
  if (row == m_groupIndex || row < 0 || row >= m_groupCount) return;
  if (long r = m_proc->GetGroup(row, &m_group)) return WorkShowError(this, r);
  // Set after the group was read, so a failed read leaves the old index and the same row can be
  // chosen again.
  m_groupIndex = row;
  SetYmCombo(m_group.CalYM);
  long n = m_proc->GetStandards(m_group.GroupID, m_stds, 15);
  if (n < 0) return WorkShowError(this, n);
  SetStdCombo();
  if ((n = m_proc->LoadMonth(m_group.GroupID, m_group.CalYM)) < 0) WorkShowError(this, n);
  // A month that could not be read leaves an empty grid and not the days of the former group.
  m_dayCount = n < 0 ? 0 : n;
  LoadDay(0);
  SetDayEditors();
  if (SetupDayGrid()) WorkShowError(this, -10003);
  ResizeCtrl();
}

// `entry` counts like the month combo, so the previous and next buttons can pass the current index
// minus or plus one.
void ClD010Wnd::ChangeMonth(int entry) {
  TakeStandard();
  StoreDay(m_dayGrid->GetCurSel());
  SaveDay();
  const long year = m_group.CalYM / 100;
  const bool earliest = year == m_earliestYm / 100;
  // Shifts the short list onto month numbers. In the earliest year 2023, entry 0 is November and
  // entry 2 becomes 13, which is 202401.
  if (earliest) entry += 11;
  long ym = 0;
  if (entry <= 0) ym = (year - 1) * 100 + 12;
  else if (entry >= 13) ym = (year + 1) * 100 + 1;
  else ym = year * 100 + entry;
  // Entering another year: every group gets that year's days first.
  if (ym / 100 != year) {
    // The offset is 1 or -1: going from 202412 to 202501 passes 2024 and 1.
    if (long r = m_proc->CreateYears(year, ym / 100 - year)) {
      // Nothing of the year was created: the cause, then the general message.
      WorkShowError(this, r);
      if (r != -10070) WorkShowError(this, -10070);
      // The combo may already show the refused choice; rebuilding it puts the month still
      // displayed back.
      SetYmCombo(m_group.CalYM);
      return;
    }
  }
  const long n = m_proc->LoadMonth(m_group.GroupID, ym);
  if (n < 0) {
    SetYmCombo(m_group.CalYM);
    return;
  }
  m_dayCount = n;
  m_group.CalYM = static_cast<int32_t>(ym);
  LoadDay(0);
  SetDayEditors();
  if (SetupDayGrid()) WorkShowError(this, -10003);
  ResizeCtrl();
  m_dayGrid->SetFocus();
  // The month is stored for all groups, not just for the one shown.
  if (long r = m_proc->SetAllGroupsYm(ym)) WorkShowError(this, r);
  // The list is rebuilt because the year may have changed, and this sets m_ymIndex, from which the
  // next step is counted.
  SetYmCombo(ym);
}

void ClD010Wnd::PrevMonth() {
  // Without this limit, November of the earliest year would pass entry -1, which becomes month 10
  // and lies before the first month allowed.
  if (m_group.CalYM <= m_earliestYm) {
    ClMsgMgr::Instance()->DispErrMsg(this, -31101, 0, "");
    return;
  }
  ChangeMonth(m_ymIndex - 1);
}

void ClD010Wnd::NextMonth() {
  // From December the index 12 becomes entry 13, the January of the next year.
  ChangeMonth(m_ymIndex + 1);
}

// ---- master changes

// Everything read again from the first group; an unsaved edit of the
// current day is dropped with the rest of the old state.
void ClD010Wnd::ReloadData() {
  HideEditors();
  m_dayActive = 0;
  long n = m_proc->LoadGroups();
  if (n < 0) return WorkShowError(this, n);
  m_groupCount = n;
  m_groupIndex = 0;
  // Cleared so that no data of the former group remains when there are no groups left.
  m_group = StD010GROUP{};
  if (SetupGroupGrid()) WorkShowError(this, -10003);
  if (n > 0 && (n = m_proc->GetGroup(0, &m_group)) < 0) WorkShowError(this, n);
  // The same test as in CreateData, but here the month is replaced in memory and not written for
  // the other groups.
  if (m_group.CalYM % 100 < 1 || m_group.CalYM % 100 > 12 || m_group.CalYM < m_earliestYm)
    m_group.CalYM = static_cast<int32_t>(m_procYm);
  SetYmCombo(m_group.CalYM);
  // The new list may be shorter than the old one, and a zero StdID is what ends it.
  std::fill(std::begin(m_stds), std::end(m_stds), StD010STD{});
  if ((n = m_proc->GetStandards(m_group.GroupID, m_stds, 15)) < 0) WorkShowError(this, n);
  SetStdCombo();
  if ((n = m_proc->LoadMonth(m_group.GroupID, m_group.CalYM)) < 0) WorkShowError(this, n);
  m_dayCount = n < 0 ? 0 : n;
  LoadDay(0);
  SetDayEditors();
  if (SetupDayGrid()) WorkShowError(this, -10003);
  ResizeCtrl();
  UpdateWindow();
  ShowEditor();
}

// ---- commands

void ClD010Wnd::DispMtrxMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (KeyLocked(2) ? MF_GRAYED : 0u), kCmdStd, "基準設定(&Z)");
  menu.AppendMenu(MF_STRING | (KeyLocked(8) ? MF_GRAYED : 0u), kCmdText, "テキスト(&T)");
  // TrackPopupMenu returns after the menu has closed. While the flag is set, WM_MENUCHAR closes
  // the menu on an unknown letter and does not treat it as one of the window's own. The chosen
  // entry arrives in OnCommand.
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = 0;
}

// The common way in for keys from the grids, editors and combos and for the menu commands, so the
// key locks hold for each of them. F12 has no lock test.
void ClD010Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1:
      if (KeyLocked(0)) break;
      TakeStandard();
      StoreDay(m_dayGrid->GetCurSel());
      SaveDay();
      ClHelpMgr::DispTopic("Corvel.chm", "D/D010win.htm");
      break;
    case VK_F3:
      if (!KeyLocked(2) && m_groupCount > 0) OnSettings();
      break;
    case VK_F9:
      if (!KeyLocked(8)) OnTextOut();
      break;
    // Posted and not sent, so the control that reported the key has returned before the window and
    // its controls are destroyed.
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

// F3: the shown year's weekly standard and given dates; the month is read
// again whatever the dialog did.
void ClD010Wnd::OnSettings() {
  // The current day is written before the dialog works through the same processing object; the
  // reload afterwards replaces m_day.
  TakeStandard();
  StoreDay(m_dayGrid->GetCurSel());
  SaveDay();
  ClD010Dlg dlg;
  dlg.SetProc(m_proc);
  dlg.SetGroup(&m_group);
  dlg.SetStandards(m_stds);
  // Has to come before LoadDay, since the year for the log is taken from the day that was current
  // when the dialog opened.
  if (dlg.DoModal() == IDOK) LogStandard(m_day);
  const long n = m_proc->LoadMonth(m_group.GroupID, m_group.CalYM);
  if (n < 0) WorkShowError(this, n);
  m_dayCount = n < 0 ? 0 : n;
  LoadDay(0);
  SetDayEditors();
  if (SetupDayGrid()) WorkShowError(this, -10003);
  ResizeCtrl();
}

// F9: the group's year as text, through the text-output dialog.
void ClD010Wnd::OnTextOut() {
  TakeStandard();
  StoreDay(m_dayGrid->GetCurSel());
  SaveDay();
  // Path and settings are kept under one id, and the dialog itself saves under another set below,
  // so the two do not overwrite each other.
  const StTXTOUTSAVE saved = textout::Load("D0100001");
  ClTxtOutDlg dlg(this);
  textout::Preset(dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments("カレンダー設定.txt"));
  ClTD010OHAccessor header;
  ClTD010OH2Accessor titles;
  ClTD010OBAccessor rows;
  // The accessor works on this buffer through its address, so the vector must not be resized and
  // has to live until SaveOrder. SetOrder must precede LoadOrder.
  std::vector<StTAOrder> order(static_cast<size_t>(rows.GetFormatCount()));
  dlg.SetTextAccessor(&rows);
  rows.SetOrder(order.data(), static_cast<long>(order.size()));
  rows.LoadOrder(0);
  dlg.SetSaveID("D0100002");
  dlg.SetParentID(kCode);
  // On cancel, nothing is written, stored or logged.
  if (dlg.DoModal() != 1) return;
  long kind = 0;
  char path[261] = "";
  dlg.GetIO(&kind, path, sizeof path);
  textout::Follow(dlg, &rows, &titles, {&header});
  const long r = m_proc->WriteText(&header, &titles, &rows, kind, path, m_group.CalYM / 100, m_group.GroupID,
                                   m_group.GroupName);
  // Column order and settings are stored before the result is tested, so the user's choices
  // survive a failed write. The log entry below is made after success alone.
  rows.SaveOrder(0);
  dlg.SendFileAndSaveData(this);
  textout::Store(dlg, "D0100001", kind, path);
  if (r < 0) return WorkShowError(this, r);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetTextCount());
  log->SetArray(dlg.OutputLogName(kind, path, sizeof path));
  log->InsertLogData(kCode, 10500, 5, 0, 0);
}

BOOL ClD010Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Menu commands are turned into their keys, so the lock and save steps exist once.
    case kCmdStd: OnFunctionKey(VK_F3); return TRUE;
    case kCmdText: OnFunctionKey(VK_F9); return TRUE;
    default: return ClScreenWnd::OnCommand(wParam, lParam);
  }
}

// The window's Alt letters, case blind: true when the letter was one.
bool ClD010Wnd::Mnemonic(UINT letter) {
  // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 'b' is 0x62 and becomes
  // 0x42, 'B'.
  switch (letter & ~0x20u) {
    case 'B': PrevMonth(); return true;
    case 'N': NextMonth(); return true;
    case 'Y':
      m_ym->SetFocus();
      m_ym->ShowDropDown(TRUE);
      return true;
    default: return false;
  }
}

// Grids, editors, combos and buttons report through private message numbers, which are turned here
// into the methods above. What is not handled goes on to the base class.
LRESULT ClD010Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kGrp[0]: PaintGroup(static_cast<long>(lParam)); return 0;
    case kGrp[2]:
      if (wParam == VK_TAB) m_dayGrid->SetFocus();
      else OnFunctionKey(static_cast<UINT>(wParam));
      return 0;
    case kGrp[3]: ChangeGroup(); return 0;
    case kGrp[4]:
      DispMtrxMenu(reinterpret_cast<const POINT*>(lParam));
      m_groupGrid->SetFocus();
      return 0;
    // The group grid took the focus: the edited day is stored but not yet saved, and the row is
    // redrawn without the cursor frame.
    case kGrp[6]:
      if (m_dayActive) {
        TakeStandard();
        StoreDay(m_dayGrid->GetCurSel());
        m_dayActive = 0;
        HideEditors();
        if (m_dayCount > 0) m_dayGrid->UpdateDraw(m_dayGrid->GetCurSel());
      }
      return 0;
    case kDay[0]: PaintDay(static_cast<long>(lParam)); return 0;
    case kDay[1]: OnDayKey(VK_RETURN); return 0;
    case kDay[2]:
    case 1424: OnDayKey(static_cast<UINT>(wParam)); return 0;
    case kDay[3]:
      // With wParam 0, lParam is the row just left; other values merely call for the editor to be
      // placed again.
      if (wParam == 0) DayLeft(static_cast<long>(lParam));
      else ShowEditor();
      return 0;
    case kDay[4]:
      DispMtrxMenu(reinterpret_cast<const POINT*>(lParam));
      m_dayGrid->SetFocus();
      return 0;
    case kDay[5]:
      if (m_dayCount > 0) m_dayGrid->UpdateDraw(m_dayGrid->GetCurSel());
      // The last two decimal digits hold the column, so 203 gives 3; the clamp keeps a stray value
      // within the five columns.
      m_col = static_cast<short>(std::clamp<long>(static_cast<long>(wParam % 100), 0, 4));
      m_dayActive = 1;
      ShowEditor();
      return 0;
    case kDay[6]:
      // ShowEditor may itself set the focus to the grid and bring this message back. The flag is
      // set before the call, so the second round ends here.
      if (!m_dayActive) {
        m_dayActive = 1;
        ShowEditor();
      }
      return 0;
    case 1224:
      // The value 1 puts the old month back in the combo. Both 0 and 1 return to the day grid, and
      // other values are key codes.
      if (lParam == 1) m_ym->SetCurSel(m_ymIndex);
      if (lParam == 0 || lParam == 1) m_dayGrid->SetFocus();
      else OnFunctionKey(static_cast<UINT>(lParam));
      return 0;
    case 1226:
      // Choosing the month already shown does nothing; otherwise the list is closed first, because
      // ChangeMonth rebuilds it.
      if (m_ym->GetCurSel() >= 0 && m_ym->GetCurSel() != m_ymIndex) {
        if (m_ym->GetDroppedState()) m_ym->ShowDropDown(FALSE);
        ChangeMonth(m_ym->GetCurSel());
      }
      return 0;
    case 1225:
      // The value 1 takes back the standard alone, so edits of the memos are kept; 0 counts as
      // Enter and other values are key codes.
      if (lParam == 1) {
        m_day.StdID = m_dayLoaded.StdID;
        std::memcpy(m_day.StdName, m_dayLoaded.StdName, sizeof m_day.StdName);
        SetDayEditors();
      } else {
        OnDayKey(lParam == 0 ? VK_RETURN : static_cast<UINT>(lParam));
      }
      return 0;
    case 1227:
      TakeStandard();
      StoreDay(m_dayGrid->GetCurSel());
      return 0;
    case 1425:
      // The cursor's column decides which memo receives the text; on other columns the text is not
      // taken over.
      if (m_col == 2) std::snprintf(m_day.Memo1, sizeof m_day.Memo1, "%.40s", m_memoBuf);
      else if (m_col == 3) std::snprintf(m_day.Memo2, sizeof m_day.Memo2, "%.40s", m_memoBuf);
      StoreDay(m_dayGrid->GetCurSel());
      return 0;
    case 1230:
      if (wParam == kPrevId) PrevMonth();
      else if (wParam == kNextId) NextMonth();
      return 0;
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      // The base handles the new size first, then the controls are fitted to the resulting client
      // area.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      ResizeCtrl();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 768;
      mm->ptMinTrackSize.y = 384;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      if (m_dayGrid && m_dayGrid->GetSafeHwnd()) m_dayGrid->SetFocus();
      ShowEditor();
      return 0;
    case WM_MENUCHAR:
      if (m_menuOpen || Mnemonic(LOWORD(wParam))) return MAKELRESULT(0, MNC_CLOSE);
      if (IsZoomed()) return 0;
      break;
    case WM_INITMENUPOPUP: {
      // The base goes first because MFC sets the state of menu entries itself on this message; the
      // key locks have to come after it.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      // F2 to F11 with a caption: command 7025 + n follows key n's lock.
      for (short n = 1; n <= 10 && m_pFuncBar; ++n)
        if (*kD010Keys[n])
          ::EnableMenuItem(reinterpret_cast<HMENU>(wParam), 7025u + static_cast<UINT>(n),
                           MF_BYCOMMAND | (KeyLocked(n) ? MF_GRAYED : MF_ENABLED));
      return r;
    }
    case WM_CLOSE: {
      TakeStandard();
      if (m_dayGrid) StoreDay(m_dayGrid->GetCurSel());
      // Days not yet written keep the window open unless the user gives
      // them up: closing would lose them.
      long saved = SaveDay();
      // SavePending is tried when the current day was saved without error, so one failure is not
      // reported twice.
      if (saved >= 0 && (saved = m_proc->SavePending()) < 0) WorkShowError(this, saved);
      if (saved < 0) {
        // Any answer but yes keeps the window open with the unsaved days still held.
        if (ClMsgMgr::Instance()->DispNmlMsg(this, 31200, "") != IDYES) return 0;
        m_proc->DiscardPending();
        // Makes the current day count as unchanged, so it is not saved after the user gave it up.
        m_dayLoaded = m_day;
      }
      break;  // the base tells the frame and closes
    }
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenD010, ClD010Wnd)
