// The separation certificate's window (see ClL030Wnd.h): creation after
// the search dialog, the employee list and the wage table, keys, the
// search and the reload on a data change, and the print protocol.
#include "ClL030Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTitleBarEx.h"
#include "common/LabourPage.h"
#include "frame/ScreenMaker.h"
#include "gdi/afxgdi.h"
#include "l030/ClL030PrnD.h"
#include "l030/ClL030Proc.h"
#include "l030/ClL030ShuD.h"
#include "print/PrnMgr.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

constexpr long kL030Code = 7030;
// Posted once after a paint whose list row could not be read.
constexpr UINT kL030RowError = WM_APP + 0x7030;
// Grid messages, employee list then wage table: row texts, double click,
// key, selection changed, right click, cell click, focus received.
constexpr UINT kL030Msg[2][7] = {{1144, 1145, 1146, 1147, 1148, 1149, 1152}, {1154, 1155, 1156, 1157, 1158, 1159, 1162}};
constexpr uint32_t kL030Mask = 0x2A008007;
constexpr long kL030NullDate = 18991230;

const char* const kL030Keys[12] = {"ヘルプ", "", "", "", "検索", "", "", "印刷", "", "", "", "終了"};
char k30L0[] = "社員ｺｰﾄﾞ", k30L1[] = "　　氏名　　";
char* gL030ListTitles[2] = {k30L0, k30L1};
short gL030ListFormats[2] = {2, 1};
char k30T0[] = " 被保険者期間算定対象期間 ", k30T1[] = " 基礎日数 ", k30T2[] = " 　　賃金支払対象期間　　 ",
     k30T3[] = " 基礎日数 ", k30T4[] = " 賃　金　額 ";
char* gL030TableTitles[5] = {k30T0, k30T1, k30T2, k30T3, k30T4};
short gL030TableFormats[5] = {1, 2, 1, 2, 2};

int L030TitleWidth(char* const* titles, int n, int cw) {
  size_t bytes = 0;
  for (int i = 0; i < n; ++i) bytes += std::strlen(titles[i]);
  return static_cast<int>(bytes) * cw + 4 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE) + 2 * cw;
}

// The same day a month before `ymd`, lowered to that month's last day.
long L030MonthBefore(long ymd) {
  auto [y, m, d] = wp::YmdToParts(ymd);
  if (--m < 1) m = 12, --y;
  const long last = CGetYmd().GetMaxDay(static_cast<short>(y), static_cast<short>(m));
  return wp::PartsToYmd(y, m, std::min(d, last));
}

}  // namespace

ClL030Wnd::ClL030Wnd() { m_Masks.mask[1] = kL030Mask; }

ClL030Wnd::~ClL030Wnd() {
  for (CInterMtrx* g : m_grid) delete g;
  delete m_caption;
  delete m_title;
}

void ClL030Wnd::PostNcDestroy() { delete this; }

// ---- creation

int ClL030Wnd::AskConditions(CWnd* owner) {
  ClL030ShuD dlg(owner);
  dlg.SetProc(m_proc.get());
  dlg.SetCond(m_cond);
  dlg.SetWestern(m_western);
  dlg.SetConvYmd(&m_ymd);
  const INT_PTR r = dlg.DoModal();
  if (r < 0) labour::Show(owner, static_cast<long>(r));
  if (r != IDOK) return 0;
  m_cond = dlg.GetCond();
  return IDOK;
}

long ClL030Wnd::ResetPages() {
  try {
    m_rows.assign(static_cast<size_t>(std::max(m_count, 1L)), 0);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long i = 0; i < m_count; ++i) m_rows[static_cast<size_t>(i)] = i;
  m_mode = 0;
  m_selected = m_count;
  return 0;
}

long ClL030Wnd::FirstSearch() {
  long western = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&western); r < 0) return r;
  m_western = western;
  m_proc->SetWestern(m_western);
  LONG today = 0;
  m_ymd.GetNowDate(&today);
  m_cond = StL030JOKENINFO{};
  m_cond.LostFrom = static_cast<int32_t>(L030MonthBefore(today));
  m_cond.LostTo = static_cast<int32_t>(today);
  long group = 0, ym = 0, day = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day); r < 0) return r;
  if (AskConditions(AfxGetMainWnd()) != IDOK) return 1;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  long n = 0;
  const long r = m_proc->Search(&m_cond, &n);
  ::SetCursor(old);
  if (r < 0) return r;
  m_count = n;
  if (long e = ResetPages(); e < 0) return e;
  return m_count > 0 ? 0 : -25200;
}

int ClL030Wnd::Create(const char* title, long style) {
  auto fail = [&](long code) {
    labour::Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  m_proc.reset(new (std::nothrow) ClL030Proc(&m_ymd));
  if (!m_proc) return fail(-10000);
  if (long r = m_proc->Init(); r < 0) return fail(r);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_ch = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_tableTop = barH + static_cast<int>(look.gapBelowBars) + m_ch + static_cast<int>(look.gapAboveGrid);
  m_listWidth = L030TitleWidth(gL030ListTitles, 2, m_cw);
  m_tableWidth = L030TitleWidth(gL030TableTitles, 5, m_cw);
  m_minHeight = m_tableTop + 2 * m_ch + 12 + ::GetSystemMetrics(SM_CYHSCROLL) + ::GetSystemMetrics(SM_CYCAPTION) +
                2 * ::GetSystemMetrics(SM_CYFRAME) + 4 * ::GetSystemMetrics(SM_CYEDGE);
  if (long r = FirstSearch(); r != 0) {
    if (r > 0) {
      delete this;  // cancelled: no window, no message
      return 0;
    }
    return fail(r);
  }
  std::snprintf(m_titleText, sizeof m_titleText, "%s",
                title && *title ? title : ClMenuMgr::Instance()->GetAppName(kL030Code).GetString());
  HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(234));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // A failed creation has deleted this object (PostNcDestroy).
  return CMDIChildWnd::Create(cls, m_titleText, static_cast<DWORD>(style), rectDefault, nullptr, nullptr) ? 1 : 0;
}

int ClL030Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  auto fail = [&](long code) {
    SetRedraw(TRUE);
    labour::Show(this, code);
    return -1;
  };
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  SetRedraw(FALSE);
  m_grid[0] = nullptr, m_grid[1] = nullptr;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  for (CInterMtrx*& g : m_grid) g = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_caption = new (std::nothrow) CStatic;
  if (!m_grid[0] || !m_grid[1] || !m_caption) return fail(-10000);
  if (!m_caption->Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 0, 0), this, kCaptionId)) return fail(-10006);
  if (m_font) m_caption->SetFont(m_font, FALSE);
  if (long r = CreateFunctionBar(kL030Keys, CRect(0, 0, 768, 40))) return fail(r);
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) return fail(-10000);
    if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return fail(-10075);
    m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(kL030Code)));
    m_title->SetProperty(4, look.titleFont);
    m_title->SetProperty(14, m_hWnd);
    m_title->SetText(m_titleText);
  }
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (old) dc.SelectObject(old);
  }
  if (long r = SelectEmployee(0); r < 0) return fail(r);
  if (long r = MakeGrids(); r < 0) return fail(r);
  SetRedraw(TRUE);
  Layout();
  FocusOn(m_focus);
  Invalidate();
  return 0;
}

long ClL030Wnd::MakeGrids() {
  for (CInterMtrx* g : m_grid)
    if (!g->GetSafeHwnd() && !g->Create(this)) return -10002;
  for (CInterMtrx* g : m_grid) g->SetOneFocus();
  if (InitList() < 0 || InitTable() < 0) return -10002;
  return 0;
}

long ClL030Wnd::InitList() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  const UINT* m = kL030Msg[0];
  if (!m_grid[0]->Initial(m_count, 1, 0, gL030ListFormats, 2, gL030ListTitles, 0, 0,
                          static_cast<long>(barH + look.gapBelowBars), 0, 0, nullptr, m[0], m[1], m[2], m[3], m[4], m[5],
                          m[6], 0, 0, 0))
    return -10003;
  m_pFuncBar->SetKeyLock(7, m_count > 0 ? 0 : 1);
  return 0;
}

long ClL030Wnd::InitTable() {
  const UINT* m = kL030Msg[1];
  if (!m_grid[1]->Initial(m_count > 0 ? m_lines : 0, 1, 0, gL030TableFormats, 5, gL030TableTitles, 0, 0,
                          static_cast<long>(m_tableTop), 0, 0, nullptr, m[0], m[1], m[2], m[3], m[4], m[5], m[6], 0, 0,
                          0))
    return -10003;
  Layout();
  return 0;
}

// ---- the selected employee

long ClL030Wnd::SelectEmployee(long row) {
  m_row = row;
  if (m_count > 0) {
    m_lines = 0;
    StL030SYAINDISPINFO d{};
    if (long r = m_proc->GetSyainInfo(&d, row); r < 0) return r;
    m_disp = d;
    long lines = 0;
    if (long r = m_proc->CalcPeriods(std::atol(d.Code), &lines); r != 0) return r < 0 ? r : -10100;
    m_lines = lines;
  } else {
    m_disp = StL030SYAINDISPINFO{};
    m_lines = 0;
  }
  UpdateCaption();
  return 0;
}

std::string ClL030Wnd::CaptionText() const {
  if (m_count <= 0) return "";
  std::string s = "被保険者番号：";
  char no[32] = {};
  if (m_disp.HihoNo1[0] || m_disp.HihoNo2[0] || m_disp.HihoNo3[0])
    std::snprintf(no, sizeof no, "%.*s-%.*s-%.*s  ", static_cast<int>(sizeof m_disp.HihoNo1), m_disp.HihoNo1,
                  static_cast<int>(sizeof m_disp.HihoNo2), m_disp.HihoNo2, static_cast<int>(sizeof m_disp.HihoNo3),
                  m_disp.HihoNo3);
  char padded[40];
  std::snprintf(padded, sizeof padded, "%-15s", no);
  s += padded;
  s += "離職日：";
  char d[64] = {};
  m_proc->FormatLongDate(m_disp.RishokuYMD, d, sizeof d);
  return s + d;
}

void ClL030Wnd::UpdateCaption() {
  if (m_caption && m_caption->GetSafeHwnd()) m_caption->SetWindowText(CaptionText().c_str());
}

void ClL030Wnd::LineTexts(int g, long line, char texts[5][64], unsigned long* colour) {
  std::memset(texts, 0, 5 * 64);
  if (colour) *colour = 0;
  if (g == 0) {
    StL030SYAINDISPINFO d{};
    if (m_count <= 0 || m_proc->GetSyainInfo(&d, line) < 0) return;
    std::snprintf(texts[0], 64, "%.*s", static_cast<int>(sizeof d.Code), d.Code);
    std::snprintf(texts[1], 64, "%.*s", static_cast<int>(sizeof d.Name), d.Name);
    // A death needs no certificate: its line is marked.
    if (colour && d.FurtherYMD != kL030NullDate && d.FurtherYMD != 0) *colour = 0xFF0000;
    return;
  }
  if (m_count <= 0 || line < 0 || line >= m_lines) return;
  StL030KIKANINFO l{};
  m_proc->GetPeriod(line, &l);
  auto period = [&](char* out, long start, long end) {
    char a[16] = {}, b[16] = {};  // " 9月30日" and "　離職日" are eight bytes
    m_proc->FormatMonthDay(start, a, sizeof a);
    if (line == 0) std::snprintf(b, sizeof b, "%s", "　離職日");
    else m_proc->FormatMonthDay(end, b, sizeof b);
    std::snprintf(out, 64, "%s ～ %s", a, b);
  };
  if (!(l.Start == -1 && l.End == -1 && l.Days == -1)) {
    period(texts[0], l.Start, l.End);
    std::snprintf(texts[1], 64, "%ld ", m_proc->BaseDays(line));
  }
  if (l.PayStart == 0) return;
  period(texts[2], l.PayStart, l.PayEnd);
  std::snprintf(texts[3], 64, "%d ", l.PayDays);
  m_proc->FormatWage(l.Wage, texts[4], 64);
}

// ---- layout and painting

void ClL030Wnd::Layout() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_grid[1] || !m_grid[1]->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  const int W = c.Width();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  const int gap = static_cast<int>(look.gapBelowBars);
  m_pFuncBar->MoveWindow(0, static_cast<int>(look.fbTop), W, barH);
  int top = static_cast<int>(look.fbTop) + barH;
  if (m_showTitle && m_title && m_title->GetSafeHwnd()) {
    const int left = static_cast<int>(look.leftMargin);
    const int right = m_pFuncBar->TitleRight(m_hWnd, W - 9, true) - 3;
    const int h = m_ch + 14;
    m_title->MoveWindow(left, top + gap, std::max(1, right - left), h);
    top += gap + h;
    m_grid[0]->MoveTop(static_cast<short>(top + gap), 0);
    m_grid[1]->MoveTop(static_cast<short>(top + gap + m_ch + look.gapAboveGrid), 0);
  }
  const int d = (W / 10) * 77 / 10 + m_cw;
  m_grid[0]->ReSize(static_cast<short>(d), 0);
  m_grid[1]->ReSize(0, static_cast<short>(W - d + 2 * m_cw));
  if (m_caption) m_caption->MoveWindow(W - d + 2 * m_cw, top + gap, 91 * m_cw, m_ch);
  FocusOn(m_focus);
  Invalidate();
}

void ClL030Wnd::Paint() {
  CPaintDC dc(this);
  for (CInterMtrx* g : m_grid)
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
}

void ClL030Wnd::FocusOn(int grid) {
  m_focus = grid;
  if (m_grid[grid] && m_grid[grid]->GetSafeHwnd()) {
    m_grid[grid]->SetFocus();
    m_grid[grid]->NaSetFocus();
    if (m_grid[1 - grid] && m_grid[1 - grid]->GetSafeHwnd()) m_grid[1 - grid]->NaKillFocus();
  }
}

// ---- keys, selection and the menu

void ClL030Wnd::GridKey(int g, UINT key) {
  CInterMtrx* grid = m_grid[g];
  const long count = grid->GetDataMax();
  const long cur = grid->GetCurSel();
  switch (key) {
    case VK_TAB: return FocusOn(1 - g);
    case VK_ESCAPE:
      if (CWnd* frame = GetMDIFrame()) frame->SendMessage(1725, 0, 0);
      return;
    case VK_PRIOR: return grid->PagePrev();
    case VK_NEXT: return grid->PageNext();
    case VK_HOME: return grid->SetCurSel(0, 1);
    case VK_END: return grid->SetCurSel(count > 0 ? count - 1 : 0, 1);
    case VK_UP:
      if (cur > 0) grid->SetCurSel(cur - 1, 1);
      return;
    case VK_DOWN:
      if (cur < count - 1) grid->SetCurSel(cur + 1, 1);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (g == 0) FocusOn(1);
      return;
    case VK_RETURN: return;
    default: return OnFunctionKey(key);
  }
}

void ClL030Wnd::SelChanged() {
  if (m_resetting) {
    m_resetting = false;
    return;
  }
  const long c = m_grid[0]->GetCurSel();
  const long p = m_row;
  if (c == p) return;
  if (long r = SelectEmployee(c); r < 0) {
    m_resetting = true;
    m_row = p;
    m_grid[0]->SetCurSel(p, 1);
    return labour::Show(this, r);
  }
  if (InitTable() < 0) labour::Show(this, -10003);
  Invalidate();
}

void ClL030Wnd::ContextMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (KeyLocked(4) ? MF_GRAYED : 0u), kCmdSearch, "検索(&S)");
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  menu.AppendMenu(MF_STRING | (KeyLocked(7) ? MF_GRAYED : 0u), kCmdPrint, "印刷(&P)");
  m_menuOpen = true;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = false;
}

void ClL030Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "L/L030win.htm"); break;
    case VK_F5: Search(); break;
    case VK_F8:
      if (!KeyLocked(7)) Print();
      break;
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

BOOL ClL030Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCmdSearch: OnFunctionKey(VK_F5); return TRUE;
    case kCmdPrint: OnFunctionKey(VK_F8); return TRUE;
    default: return CMDIChildWnd::OnCommand(wParam, lParam);
  }
}

BOOL ClL030Wnd::PreTranslateMessage(MSG* msg) {
  if (RouteFunctionKey(msg)) return TRUE;
  return CMDIChildWnd::PreTranslateMessage(msg);
}

// ---- search and reload

long ClL030Wnd::RunSearch(bool withScale, bool reload) {
  ClScaleDlg scale(16, nullptr);
  const CString name = ClMenuMgr::Instance()->GetAppName(kL030Code);
  if (withScale) {
    scale.StartScale(this, name.GetString(), "集計中...", 1, "中断");
    scale.DispScaleMsg((std::string(name.GetString()) + "　集計中").c_str());
  }
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto end = [&](long code) {
    ::SetCursor(old);
    if (withScale) scale.EndScale();
    if (code < 0) labour::Show(this, code);
    return code;
  };
  long n = 0;
  if (long r = m_proc->Search(&m_cond, &n); r < 0) {
    m_count = 0;
    m_lines = 0;
    InitList();
    InitTable();
    UpdateCaption();
    return end(r);
  }
  m_count = n;
  if (long r = ResetPages(); r < 0) return end(r);
  if (InitList() < 0) return end(-10003);
  m_grid[0]->SetCurSel(0, 0);
  if (long r = SelectEmployee(0); r < 0) return end(r);
  if (InitTable() < 0) return end(-10003);
  Invalidate();
  Layout();
  end(0);
  if (!reload && m_count == 0) labour::Show(this, -25200);
  return 0;
}

void ClL030Wnd::Search() {
  if (AskConditions(this) != IDOK) return;
  UpdateCaption();
  RunSearch(true, false);
}

void ClL030Wnd::Reload() {
  long western = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&western); r < 0) {
    m_bReload = 1;
    return labour::Show(this, r);
  }
  m_western = western;
  m_proc->SetWestern(m_western);
  if (RunSearch(true, true) == 0) {
    m_bUpdate = 0;
    m_bReload = 0;
  } else {
    m_bReload = 1;
  }
}

// ---- printing

void ClL030Wnd::Print() {
  if (m_count <= 0) return;
  labour::PrintByDialog(this, "L030", 1);
}

long ClL030Wnd::PrintRange(CWnd* parent) {
  ClL030PrnD dlg(parent ? parent : this);
  dlg.SetSelection(m_proc.get(), m_count, &m_mode, &m_selected, m_rows.data());
  const INT_PTR r = dlg.DoModal();
  if (r < 0) labour::Show(this, static_cast<long>(r));
  return static_cast<long>(r);
}

// The pages are read and computed by a processing object of their own:
// the screen's table stays the selected employee's.
long ClL030Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  m_printProc.reset(new (std::nothrow) ClL030Proc(&m_ymd, m_western));
  long n = 0;
  if (!m_printProc || m_printProc->Init() < 0 || m_printProc->Search(&m_cond, &n) < 0) {
    m_printProc.reset();
    pm->SetErrCode(-10450);
  }
  m_pages = m_printProc ? m_printProc->GetPageCount(std::min(m_selected, n)) : 0;
  pm->SetMaxPage(m_pages);
  return 0;
}

long ClL030Wnd::SetFormData(WPARAM wParam, LPARAM) {
  if (!m_printProc) {
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return 0;
  }
  m_printProc->SetPrintData(static_cast<long>(wParam), m_western, m_rows.data(), m_pages);
  return 0;
}

// ---- messages

LRESULT ClL030Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  for (int g = 0; g < 2; ++g) {
    const UINT* m = kL030Msg[g];
    if (!m_grid[g] || !m_grid[g]->GetSafeHwnd()) break;
    if (message == m[0]) {
      char t[5][64];
      unsigned long colour = 0;
      const long line = static_cast<long>(lParam);
      if (g == 0 && m_count > 0) {
        StL030SYAINDISPINFO d{};
        if (long r = m_proc->GetSyainInfo(&d, line); r < 0) {
          if (!m_rowErrorPosted) {
            m_rowErrorPosted = true;
            PostMessage(kL030RowError, static_cast<WPARAM>(-r), 0);
          }
          return 0;
        }
      }
      LineTexts(g, line, t, &colour);
      char* p[5] = {t[0], t[1], t[2], t[3], t[4]};
      m_grid[g]->ShowData(line, 0, p, colour);
      return 0;
    }
    if (message == m[2]) return GridKey(g, static_cast<UINT>(wParam)), 0;
    if (g == 0 && message == m[3]) return SelChanged(), 0;
    if (message == m[4]) return ContextMenu(reinterpret_cast<const POINT*>(lParam)), 0;
    if (message == m[5] || message == m[6]) return FocusOn(g), 0;
    if (message == m[1] || message == m[3]) return 0;
  }
  switch (message) {
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = m_listWidth + m_tableWidth + 2;
      mm->ptMinTrackSize.y = m_minHeight;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      FocusOn(m_focus);
      return 0;
    case WM_KILLFOCUS:
    case WM_DESTROY: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* frame = GetMDIFrame()) frame->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_MDIACTIVATE: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* frame = GetMDIFrame()) frame->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_KEYDOWN: OnFunctionKey(static_cast<UINT>(wParam)); return 0;
    case WM_MENUCHAR:
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      if (IsZoomed()) return 0;
      break;
    case WM_INITMENUPOPUP: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      ::EnableMenuItem(menu, kCmdSearch, MF_BYCOMMAND | (KeyLocked(4) ? MF_GRAYED : MF_ENABLED));
      ::EnableMenuItem(menu, kCmdPrint, MF_BYCOMMAND | (KeyLocked(7) ? MF_GRAYED : MF_ENABLED));
      return r;
    }
    case kL030RowError:
      labour::Show(this, -static_cast<long>(wParam));
      PostMessage(WM_CLOSE);
      return 0;
    case 1924: PostMessage(WM_CLOSE); return 0;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenL030, ClL030Wnd)
