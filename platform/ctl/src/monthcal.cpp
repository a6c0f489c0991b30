// The month calendar "SysMonthCal32" (win/afxdtctl.h): one month with a title of year and month between two arrows that page it,
// the weekday row and six weeks of days (the neighbouring months' days in
// grey), the selected day marked; a click on a day selects it and tells
// the parent with MCN_SELCHANGE and MCN_SELECT. MCS_NOTODAY leaves out the
// today line, MCS_NOTODAYCIRCLE the ring around today.
#include <algorithm>
#include <cstdio>

#include "ctlint.h"
#include "win/clock.h"
#include "win/afxdtctl.h"

namespace ctl {
namespace {

// Keeps a shown month, a selected date and today's date per window, and turns them into a painted
// month grid and into answers to messages. Painting and mouse clicks both take their rectangles
// from the same layout function and their dates from the same cell-to-date function, so a click
// lands on the day drawn there. Creation sets the state from the local clock. Later, messages and
// clicks change it and invalidate the window, and the next paint shows the result. A clicked day
// is stored first and only then reported to the parent.
struct MonthCal : Base {
  // Paging with the arrows moves only this pair, so it can differ from the month of sel.
  int year = 0, month = 0;    // shown month
  SYSTEMTIME sel{};           // selected day
  SYSTEMTIME today{};
};

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table directly.
int Days(int y, int m) {
  static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : d[m - 1];
}
// 0 Sunday .. 6 Saturday.
int Weekday(int y, int m, int d) {
  // January and February count as months of the year before, so a leap day falls at the end of the
  // counted year. For 1 February 2024, y becomes 2023 and the sum 2023 + 505 - 20 + 5 + 3 + 1 =
  // 2517 leaves 4, a Thursday.
  static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) --y;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
// The month is tested before the day because Days would index outside its table for a bad month.
bool MonthcalValid(const SYSTEMTIME& s) {
  return s.wYear >= 1601 && s.wYear <= 9999 && s.wMonth >= 1 && s.wMonth <= 12 && s.wDay >= 1 &&
         s.wDay <= Days(s.wYear, s.wMonth);
}
SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME s{};
  s.wYear = static_cast<WORD>(y), s.wMonth = static_cast<WORD>(m), s.wDay = static_cast<WORD>(d);
  s.wDayOfWeek = static_cast<WORD>(Weekday(y, m, d));
  return s;
}
void Step(int* y, int* m, int by) {
  // Counting months from zero makes the year carry by itself: January 2024 with by = -1 gives
  // 24287, which is year 2023, month 12.
  int n = *y * 12 + (*m - 1) + by;
  *y = n / 12, *m = n % 12 + 1;
}

// Title band, weekday row and the 7 x 6 grid of the client area.
struct Geometry {
  RECT title, prev, next, week;
  int left, top, cellW, cellH;
};
// Everything derives from the client size. At 133 x 128 the band is 14, the weekday row spans 16
// to 30, the grid starts at 31 and the cells are 19 x 16.
Geometry MonthcalLayout(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  Geometry g{};
  const int w = r.right - r.left, hgt = r.bottom - r.top;
  const int band = hgt / 9;
  g.title = RECT{0, 0, w, band + 2};
  g.prev = RECT{2, 2, 2 + band, band};
  g.next = RECT{w - 2 - band, 2, w - 2, band};
  g.cellW = w / 7;
  // The pixels left over by the division by 7 are split between both sides.
  g.left = (w - g.cellW * 7) / 2;
  g.week = RECT{g.left, g.title.bottom, g.left + g.cellW * 7, g.title.bottom + band};
  g.top = g.week.bottom + 1;
  g.cellH = (hgt - g.top) / 6;
  return g;
}
// The day in the grid's cell: the grid starts on the Sunday of the week
// that holds the first of the month.
SYSTEMTIME CellDay(const MonthCal& c, int index) {
  int y = c.year, m = c.month;
  // February 2024 starts on a Thursday (4), so index 4 gives day 1 and index 0 gives -3, which
  // becomes 28 January.
  int d = index - Weekday(y, m, 1) + 1;
  if (d < 1) {
    Step(&y, &m, -1);
    d += Days(y, m);
  } else if (d > Days(y, m)) {
    // The length of the shown month must come off before Step changes y and m; the branch above
    // steps first because it needs the previous month's length.
    d -= Days(y, m);
    Step(&y, &m, 1);
  }
  return Day(y, m, d);
}
// Only the date counts; weekday and time fields are ignored.
bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

void Arrow(HDC dc, const RECT& r, bool left) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = (r.bottom - r.top) / 4;
  POINT p[3] = {{cx + (left ? s : -s), cy - s * 2}, {cx + (left ? -s : s), cy}, {cx + (left ? s : -s), cy + s * 2}};
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ ob = SelectObject(dc, b);
  Polygon(dc, p, 3);
  SelectObject(dc, ob);
  DeleteObject(b);
}

void MonthcalDraw(HWND h, MonthCal& c, WPARAM wParam) {
  Paint pt(h, wParam);
  if (!pt.dc) return;
  HDC dc = pt.dc;
  RECT all;
  GetClientRect(h, &all);
  FillRect(dc, &all, SysBrush(COLOR_WINDOW));
  Geometry g = MonthcalLayout(h);
  HFONT font = FontOf(h);
  HGDIOBJ of = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // Title: the month in the caption colour.
  HBRUSH cap = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  FillRect(dc, &g.title, cap);
  DeleteObject(cap);
  char t[32];
  std::snprintf(t, sizeof t, "%d年%d月", c.year, c.month);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  SelectObject(dc, BoldFont());
  DrawText(dc, t, -1, &g.title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Back to the normal font for the weekday row and the days.
  SelectObject(dc, font);
  Arrow(dc, g.prev, true);
  Arrow(dc, g.next, false);
  static const char* const kWeek[7] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int i = 0; i < 7; ++i) {
    RECT r{g.left + i * g.cellW, g.week.top, g.left + (i + 1) * g.cellW, g.week.bottom};
    SetTextColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
    DrawText(dc, kWeek[i], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
  // This pen stays selected through the day loop, so it also draws the ring around today.
  HGDIOBJ op = SelectObject(dc, pen);
  MoveToEx(dc, g.week.left, g.week.bottom, nullptr);
  LineTo(dc, g.week.right, g.week.bottom);
  for (int i = 0; i < 42; ++i) {
    SYSTEMTIME d = CellDay(c, i);
    RECT r{g.left + (i % 7) * g.cellW, g.top + (i / 7) * g.cellH, g.left + (i % 7 + 1) * g.cellW,
           g.top + (i / 7 + 1) * g.cellH};
    // The month alone is enough, since 42 cells never reach the same month of another year.
    const bool inMonth = d.wMonth == c.month;
    if (Same(d, c.sel)) {
      FillRect(dc, &r, SysBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, GetSysColor(inMonth ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    if (!(Style(h) & MCS_NOTODAYCIRCLE) && Same(d, c.today)) {
      // The empty brush keeps the ellipse from covering a highlight already filled in.
      HGDIOBJ ob = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, ob);
    }
    std::snprintf(t, sizeof t, "%d", d.wDay);
    DrawText(dc, t, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The pen has to be out of the DC before it is deleted.
  SelectObject(dc, op);
  DeleteObject(pen);
  SelectObject(dc, of);
}

void Show(MonthCal& c, const SYSTEMTIME& s) {
  c.sel = s;
  c.year = s.wYear, c.month = s.wMonth;
}

void MonthcalChoose(HWND h, MonthCal& c, const SYSTEMTIME& d) {
  // State is updated before the notifications, so a parent that asks for the selection while
  // handling them gets the new day.
  Show(c, d);
  InvalidateRect(h, nullptr, FALSE);
  NMSELCHANGE n{};
  n.stSelStart = n.stSelEnd = d;
  NotifyNm(h, &n.nmhdr, MCN_SELCHANGE);
  // The parent may destroy the calendar on this one: nothing after it.
  NMSELCHANGE s{};
  s.stSelStart = s.stSelEnd = d;
  NotifyNm(h, &s.nmhdr, MCN_SELECT);
}

LRESULT MonthcalProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<MonthCal>(h);
  MonthCal& c = *sp;
  switch (msg) {
    case WM_CREATE: {
      SYSTEMTIME now{};
      GetLocalTime(&now);
      c.today = Day(now.wYear, now.wMonth, now.wDay);
      Show(c, c.today);
      break;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: MonthcalDraw(h, c, wParam); return 0;
    // MonthcalDraw fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: InvalidateRect(h, nullptr, FALSE); return 0;
    case MCM_SETCURSEL: {
      auto* s = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!s || !MonthcalValid(*s)) return FALSE;
      // Rebuilding through Day drops the caller's time fields and computes the weekday afresh. The
      // parent is not notified of a selection set this way.
      Show(c, Day(s->wYear, s->wMonth, s->wDay));
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETCURSEL:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = c.sel;
      return TRUE;
    case MCM_SETTODAY:
      // A null or invalid date leaves today as it was.
      if (auto* s = reinterpret_cast<const SYSTEMTIME*>(lParam); s && MonthcalValid(*s))
        c.today = Day(s->wYear, s->wMonth, s->wDay);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case MCM_GETTODAY:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = c.today;
      return TRUE;
    case MCM_GETMINREQRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = RECT{0, 0, 133, 128};
      return TRUE;
    case WM_LBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      Geometry g = MonthcalLayout(h);
      if (PtInRect(&g.prev, pt) || PtInRect(&g.next, pt)) {
        // Paging leaves the selection alone and sends no notification.
        Step(&c.year, &c.month, PtInRect(&g.prev, pt) ? -1 : 1);
        InvalidateRect(h, nullptr, FALSE);
        return 0;
      }
      if (pt.y >= g.top && pt.x >= g.left && pt.x < g.left + 7 * g.cellW) {
        // In a very small window the cell sizes can be 0, and max keeps the divisions defined.
        const int row = (pt.y - g.top) / std::max(1, g.cellH), col = (pt.x - g.left) / std::max(1, g.cellW);
        // The grid's height rarely divides evenly by 6, so a click in the leftover pixels at the
        // bottom gives row 6 or more and is ignored. c is not touched after this call, as the
        // parent may have destroyed the window.
        if (row < 6) MonthcalChoose(h, c, CellDay(c, row * 7 + col));
      }
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterMonthCal() { RegisterClass(MONTHCAL_CLASS, MonthcalProc); }

}  // namespace ctl
