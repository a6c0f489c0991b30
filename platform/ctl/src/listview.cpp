// The list view "SysListView32" in report view: a header child, rows of
// item and subitem texts, item data and states, image lists, selection by
// keyboard and mouse with LVN_ITEMCHANGING / LVN_ITEMCHANGED for every
// state change, hit tests and item rectangles, scrolling by whole rows,
// custom draw with its stages, and owner-drawn rows (LVS_OWNERDRAWFIXED).
// Header notifications are passed on to the list's parent.
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "gdi/afxgdi.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

// One row of the list. The vectors text and callback grow together in PutText and may be shorter
// than the number of columns, so readers check their size first. Index 0 exists in any row made by
// InsertAt.
struct LvItem {
  std::vector<std::string> text;  // by subitem
  std::vector<char> callback;     // by subitem: text asked with LVN_GETDISPINFO
  // Index into the small image list; a negative value draws no icon.
  int image = 0;
  LPARAM data = 0;
  // LVIS_ flags in the low bits, and in bits 12 to 15 the number of the state image, counted from
  // 1. A number of 0 means no box or state image.
  UINT state = 0;
  // Steps of 16 pixels before the state box, kept at 0 or more by ReadItem.
  int indent = 0;
};

// What the list itself remembers of a column. Width, title and display order are asked from the
// header, so cols and the header's items must have the same indices at any time they are used
// together.
struct LvColumn {
  int fmt = LVCFMT_LEFT;
  // The subitem whose text the column shows. It need not equal the column's index, so drawing and
  // measuring go through this field.
  int sub = 0;
  int image = -1;
};

struct ListView : Base {
  HWND header = nullptr;
  std::vector<LvColumn> cols;
  std::vector<LvItem> items;
  // Indexed by the LVSIL_ value: normal, small, state. The list never destroys them;
  // LVM_SETIMAGELIST hands the old one back to the caller.
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  HFONT font = nullptr;
  // CLR_DEFAULT is resolved to a system colour at each use, so it follows a change of the system
  // colours. CLR_NONE in bk means the background is not filled.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, textBk = CLR_DEFAULT;
  DWORD ex = 0;
  // UpdateBars and ListviewSetTop keep it between 0 and the count less one page, so the last page
  // is full when there are enough rows.
  int top = 0;   // first row shown
  int xoff = 0;  // horizontal scroll in pixels
  // The fixed end of a Shift selection, -1 for none. Inserting, deleting and sorting move it so
  // that it stays on the same row.
  int mark = -1;
  // Set by a button press in the list, so that a release without such a press sends no click
  // notification.
  bool clickPending = false, rclickPending = false;
  // Guards UpdateBars against itself: showing a scroll bar or moving the header can send messages
  // that lead back into it.
  bool layingOut = false;
};

// The state image bits. INDEXTOSTATEIMAGEMASK(1) is 0x1000, an unchecked box, and
// INDEXTOSTATEIMAGEMASK(2) is 0x2000, a checked one.
constexpr UINT kStateBox = 0xF000;

// The view type is a number in a two-bit field, not a flag. LVS_LIST contains the bit of
// LVS_REPORT, so the whole field has to be compared.
bool ListviewReport(HWND h) { return (Style(h) & LVS_TYPEMASK) == LVS_REPORT; }
HFONT LvFont(HWND h, ListView& lv) { return lv.font ? lv.font : FontOf(h); }
COLORREF BkColor(const ListView& lv) { return lv.bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : lv.bk; }
COLORREF TextColor(const ListView& lv) { return lv.text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : lv.text; }

// Rows start at this y. It is measured from the header window itself, and is 0 while the header
// does not show, so that the rows then begin at the top edge.
int HeaderHeight(HWND h, ListView& lv) {
  if (!lv.header || !ListviewReport(h) || (Style(h) & LVS_NOCOLUMNHEADER) || !IsWindowVisible(lv.header)) return 0;
  RECT r;
  GetWindowRect(lv.header, &r);
  return r.bottom - r.top;
}

// Computed afresh at each call from the font and image lists, so nothing has to be reset when they
// change. With a line height of 16 and small icons 32 high it is max(18, 32) = 32.
int RowHeight(HWND h, ListView& lv) {
  const MeasureDC dc(LvFont(h, lv));
  int ht = LineHeight(dc) + 2;
  int cx = 0, cy = 0;
  if (lv.images[LVSIL_SMALL] && ImageList_GetIconSize(lv.images[LVSIL_SMALL], &cx, &cy)) ht = std::max(ht, cy);
  if (lv.images[LVSIL_STATE] && ImageList_GetIconSize(lv.images[LVSIL_STATE], &cx, &cy)) ht = std::max(ht, cy);
  // Leaves a pixel above and below the 13-pixel box of DrawCheckBox.
  if (lv.ex & LVS_EX_CHECKBOXES) ht = std::max(ht, 15);
  return ht;
}

int Count(const ListView& lv) { return static_cast<int>(lv.items.size()); }
bool ListviewValid(const ListView& lv, int i) { return i >= 0 && i < Count(lv); }

// Columns in display order with their widths from the header.
struct ColPos {
  int col;  // column index
  int left, right;
};
// Starting at -xoff gives client coordinates. With xoff 30 and widths 100 and 50 the columns lie
// at -30..70 and 70..120. Position in the result is display order; the field col leads back to
// lv.cols.
std::vector<ColPos> Columns(ListView& lv) {
  std::vector<ColPos> v;
  int n = static_cast<int>(lv.cols.size());
  int x = -lv.xoff;
  for (int k = 0; k < n; ++k) {
    int col = lv.header ? static_cast<int>(SendMessage(lv.header, HDM_ORDERTOINDEX, static_cast<WPARAM>(k), 0)) : k;
    HDITEM hi{};
    hi.mask = HDI_WIDTH;
    if (lv.header) SendMessage(lv.header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi));
    v.push_back(ColPos{col, x, x + hi.cxy});
    x += hi.cxy;
  }
  return v;
}
// Adding xoff undoes the shift made in Columns: a last right edge of 120 with xoff 30 is a width
// of 150, whatever the scroll position.
int TotalWidth(ListView& lv) {
  auto cs = Columns(lv);
  return cs.empty() ? 0 : cs.back().right + lv.xoff;
}
int ColumnWidth(ListView& lv, int col) {
  HDITEM hi{};
  hi.mask = HDI_WIDTH;
  if (!lv.header || !SendMessage(lv.header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi))) return 0;
  return hi.cxy;
}

// Counts whole rows only: a client height of 200, a header of 20 and rows of 18 give 10. The
// result is at least 1, so that paging and the clamps of top work in a very low window too.
int PerPage(HWND h, ListView& lv) {
  RECT cr;
  GetClientRect(h, &cr);
  return std::max(1, (cr.bottom - HeaderHeight(h, lv)) / RowHeight(h, lv));
}

// Client coordinates, as wide as all columns together and not as the window. With top 5, a header
// of 20 and rows of 18, row 7 lies at y 56..74. The index is not checked, and rows above top get a
// y above the first row.
RECT RowRect(HWND h, ListView& lv, int i) {
  int rh = RowHeight(h, lv), y = HeaderHeight(h, lv) + (i - lv.top) * rh;
  return RECT{-lv.xoff, y, -lv.xoff + TotalWidth(lv), y + rh};
}

// The parts of an item's first column: state box, small icon, label.
void FirstColumnParts(HWND h, ListView& lv, int i, RECT* state, RECT* icon, RECT* label) {
  // The row index must be valid, since the item is read without a check. Each of the three output
  // pointers may be null.
  RECT row = RowRect(h, lv, i);
  // The user can drag column 0 to another place, so its edges are looked up by index and not taken
  // from the first entry.
  auto cs = Columns(lv);
  int left = row.left, right = row.left;
  for (auto& c : cs)
    if (c.col == 0) left = c.left, right = c.right;
  // The parts follow each other from left to right and are cut at the column's right edge. In a
  // column 0..30 with indent 1, check boxes and 16-pixel icons, the state box is 16..30, while
  // icon and label shrink to the empty 30..30.
  int x = left + lv.items[static_cast<size_t>(i)].indent * 16;
  int sw = 0, cx = 0, cy = 0;
  // Check boxes win over a state image list and take a fixed slot of 16 pixels.
  if (lv.ex & LVS_EX_CHECKBOXES) sw = 16;
  else if (lv.images[LVSIL_STATE] && ImageList_GetIconSize(lv.images[LVSIL_STATE], &cx, &cy)) sw = cx;
  if (state) *state = RECT{x, row.top, std::min(right, x + sw), row.bottom};
  x += sw;
  int iw = 0;
  if (lv.images[LVSIL_SMALL] && ImageList_GetIconSize(lv.images[LVSIL_SMALL], &cx, &cy)) iw = cx;
  if (icon) *icon = RECT{std::min(x, right), row.top, std::min(right, x + iw), row.bottom};
  x += iw;
  if (label) *label = RECT{std::min(x, right), row.top, right, row.bottom};
}

// The one way to read a text: drawing, measuring, searching and the get messages come through
// here, so callback texts work in all of them. An invalid row or a subitem never set gives an
// empty string.
std::string ListviewItemText(HWND h, ListView& lv, int i, int sub) {
  if (!ListviewValid(lv, i) || sub < 0) return {};
  LvItem& it = lv.items[static_cast<size_t>(i)];
  auto s = static_cast<size_t>(sub);
  // The item is not touched again after the notification below, because the parent may change the
  // list while it answers.
  if (s < it.callback.size() && it.callback[s]) {
    char buf[520] = {0};
    NMLVDISPINFO di{};
    di.item.mask = LVIF_TEXT;
    di.item.iItem = i;
    di.item.iSubItem = sub;
    di.item.pszText = buf;
    di.item.cchTextMax = sizeof buf;
    di.item.lParam = it.data;
    NotifyNm(h, &di.hdr, LVN_GETDISPINFO);
    // The parent may fill the buffer or point pszText at a string of its own, so the answer is
    // read from pszText and not from buf.
    if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACK) return {};
    // Reads at most 519 bytes, even if the parent's string has no end within that length.
    return std::string(di.item.pszText, strnlen(di.item.pszText, sizeof buf - 1));
  }
  return s < it.text.size() ? it.text[s] : std::string();
}

// LPSTR_TEXTCALLBACK is a marker and no readable address, so it is compared before the pointer is
// used as a string. A null text is stored as empty. The subitem must not be negative: the cast
// would turn it into a huge size.
void PutText(LvItem& it, int sub, LPCSTR text) {
  auto s = static_cast<size_t>(sub);
  if (it.text.size() <= s) it.text.resize(s + 1), it.callback.resize(s + 1, 0);
  it.callback[s] = text == LPSTR_TEXTCALLBACK;
  it.text[s] = (text && text != LPSTR_TEXTCALLBACK) ? text : "";
}

// Covers the full client width, as the row may be narrower than the window. An index out of range
// is ignored, so callers need not check again after a notification.
void InvalidateItem(HWND h, ListView& lv, int i) {
  if (!ListviewValid(lv, i)) return;
  RECT r = RowRect(h, lv, i), cr;
  GetClientRect(h, &cr);
  r.left = cr.left;
  r.right = cr.right;
  InvalidateRect(h, &r, TRUE);
}

// Brings everything that depends on counts and sizes into line: the scroll position, the scroll
// bars and the header's place. Call it after any change of rows, columns, font, styles or window
// size.
void UpdateBars(HWND h, ListView& lv) {
  if (lv.layingOut) return;
  lv.layingOut = true;
  RECT cr;
  GetClientRect(h, &cr);
  int n = Count(lv), page = PerPage(h, lv), tw = TotalWidth(lv);
  lv.top = std::clamp(lv.top, 0, std::max(0, n - page));
  lv.xoff = std::clamp(lv.xoff, 0, std::max(0, tw - cr.right));
  if (!(Style(h) & LVS_NOSCROLL)) {
    bool wantV = n > page, wantH = tw > cr.right;
    if (wantV != ((Style(h) & WS_VSCROLL) != 0)) ShowScrollBar(h, SB_VERT, wantV);
    if (wantH != ((Style(h) & WS_HSCROLL) != 0)) ShowScrollBar(h, SB_HORZ, wantH);
    // Showing or hiding a bar has changed the client area, so page and both positions are worked
    // out a second time.
    GetClientRect(h, &cr);
    page = PerPage(h, lv);
    lv.top = std::clamp(lv.top, 0, std::max(0, n - page));
    lv.xoff = std::clamp(lv.xoff, 0, std::max(0, tw - cr.right));
    if (Style(h) & WS_VSCROLL) {
      // The range ends at n - 1 because a scroll bar stops at the maximum less the page plus one.
      // With 100 rows and a page of 10 the range is 0..99 and the last position 90, the same as
      // the clamp of top.
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1), static_cast<UINT>(page), lv.top, 0};
      SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    if (Style(h) & WS_HSCROLL) {
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, tw - 1), static_cast<UINT>(cr.right), lv.xoff, 0};
      SetScrollInfo(h, SB_HORZ, &si, TRUE);
    }
  }
  if (lv.header) {
    // The left edge at -xoff makes the header slide along with the columns. It is made at least as
    // wide as all columns, so that titles scrolled in from the right are there.
    RECT r{-lv.xoff, 0, cr.right, cr.bottom};
    WINDOWPOS wp{};
    HDLAYOUT lay{&r, &wp};
    SendMessage(lv.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lay));
    bool show = ListviewReport(h) && !(Style(h) & LVS_NOCOLUMNHEADER);
    SetWindowPos(lv.header, nullptr, wp.x, wp.y, std::max(wp.cx, tw), wp.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  // Reached by every path after the flag was set. A new early return above must clear the flag
  // too, or the list would never be laid out again.
  lv.layingOut = false;
}

void ListviewRefresh(HWND h, ListView& lv) {
  UpdateBars(h, lv);
  InvalidateRect(h, nullptr, TRUE);
}

// Clamps first and compares afterwards, so scrolling against an end causes no repaint. Callers may
// therefore pass values out of range, such as top - 1 at the first row.
void ListviewSetTop(HWND h, ListView& lv, int top) {
  int n = Count(lv);
  top = std::clamp(top, 0, std::max(0, n - PerPage(h, lv)));
  if (top == lv.top) return;
  lv.top = top;
  ListviewRefresh(h, lv);
}

void SetXOff(HWND h, ListView& lv, int x) {
  RECT cr;
  GetClientRect(h, &cr);
  x = std::clamp(x, 0, std::max(0, TotalWidth(lv) - cr.right));
  if (x == lv.xoff) return;
  lv.xoff = x;
  ListviewRefresh(h, lv);
}

// Scrolls as little as possible. With partial set, a row cut off by the bottom edge counts as
// visible.
bool ListviewEnsureVisible(HWND h, ListView& lv, int i, bool partial) {
  if (!ListviewValid(lv, i)) return false;
  int page = PerPage(h, lv);
  if (i < lv.top) ListviewSetTop(h, lv, i);
  else if (i >= lv.top + page) {
    RECT cr, r = RowRect(h, lv, i);
    GetClientRect(h, &cr);
    // Only the row just after the last whole one can be partly shown.
    bool partly = i == lv.top + page && r.top < cr.bottom;
    // Makes row i the last whole row: for i 25 and a page of 10, top becomes 16 and rows 16 to 25
    // show.
    if (!(partial && partly)) ListviewSetTop(h, lv, i - page + 1);
  }
  return true;
}

// One item's state change, offered to the parent first. False when refused.
bool ChangeState(HWND h, ListView& lv, int i, UINT state, UINT mask) {
  // Bits outside the mask keep their value. For a row that is focused and selected (3), state 0
  // with mask LVIS_SELECTED (2) gives 1, still focused.
  LvItem& it = lv.items[static_cast<size_t>(i)];
  UINT old = it.state, now = (old & ~mask) | (state & mask);
  // No change means no notification, so callers can set states over whole ranges without flooding
  // the parent.
  if (now == old) return true;
  NMLISTVIEW nm{};
  nm.iItem = i;
  nm.uChanged = LVIF_STATE;
  nm.uOldState = old;
  nm.uNewState = now;
  nm.lParam = it.data;
  if (NotifyNm(h, &nm.hdr, LVN_ITEMCHANGING)) return false;
  if (!ListviewValid(lv, i)) return false;  // the parent took the item away
  // Looked up again instead of using the reference from above: the parent may have inserted or
  // deleted rows during the notification, which can move the items in memory.
  lv.items[static_cast<size_t>(i)].state = now;
  InvalidateItem(h, lv, i);
  NMLISTVIEW done = nm;
  NotifyNm(h, &done.hdr, LVN_ITEMCHANGED);
  return true;
}

// A state change as LVM_SETITEMSTATE makes it: one selected row in a
// single-selection list and one focused row in any list.
bool SetState(HWND h, ListView& lv, int i, UINT state, UINT mask) {
  // Index -1 means every row. ChangeState stands before ok in the expression, so the remaining
  // rows are still changed after one was refused. Count is read on each turn because the parent
  // can remove rows meanwhile.
  if (i == -1) {
    bool ok = true;
    for (int k = 0; k < Count(lv); ++k) ok = ChangeState(h, lv, k, state, mask) && ok;
    return ok;
  }
  if (!ListviewValid(lv, i)) return false;
  // The other rows lose the selection before row i gets it, so the parent of a single-selection
  // list hears of the loss first.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (Style(h) & LVS_SINGLESEL))
    for (int k = 0; k < Count(lv); ++k)
      if (k != i && (lv.items[static_cast<size_t>(k)].state & LVIS_SELECTED)) ChangeState(h, lv, k, 0, LVIS_SELECTED);
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    for (int k = 0; k < Count(lv); ++k)
      if (k != i && (lv.items[static_cast<size_t>(k)].state & LVIS_FOCUSED)) ChangeState(h, lv, k, 0, LVIS_FOCUSED);
  // Checked once more, since the notifications sent for the other rows may have led the parent to
  // delete row i.
  return ListviewValid(lv, i) && ChangeState(h, lv, i, state, mask);
}

int Focused(const ListView& lv) {
  for (int k = 0; k < Count(lv); ++k)
    if (lv.items[static_cast<size_t>(k)].state & LVIS_FOCUSED) return k;
  return -1;
}

// Selects exactly the rows from a to b (inclusive) and focuses f.
void SelectRange(HWND h, ListView& lv, int a, int b, int f) {
  // After a Shift click above the mark, a is the larger one: mark 7 and a click on 3 give the
  // range 3..7. Rows already in the wanted state send nothing, so growing a selection by one row
  // notifies only for that row.
  if (a > b) std::swap(a, b);
  for (int k = 0; k < Count(lv); ++k)
    if ((k < a || k > b) && (lv.items[static_cast<size_t>(k)].state & LVIS_SELECTED)) ChangeState(h, lv, k, 0, LVIS_SELECTED);
  for (int k = a; k <= b && k < Count(lv); ++k) ChangeState(h, lv, k, LVIS_SELECTED, LVIS_SELECTED);
  if (ListviewValid(lv, f)) SetState(h, lv, f, LVIS_FOCUSED, LVIS_FOCUSED);
}

// Selection by a click or a key on row i.
void Pick(HWND h, ListView& lv, int i, bool shift, bool ctrl, bool toggle) {
  // Ctrl is tested before Shift, so with both held the Ctrl branch runs. The parameter toggle
  // tells a click or the space bar, which act on the row, from a movement key, which with Ctrl
  // only moves the focus. Row i must be valid.
  bool multi = !(Style(h) & LVS_SINGLESEL);
  if (multi && ctrl && toggle) {
    UINT sel = lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED;
    ChangeState(h, lv, i, sel ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    if (ListviewValid(lv, i)) SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
    lv.mark = i;
  } else if (multi && ctrl) {
    SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (multi && shift && ListviewValid(lv, lv.mark)) {
    // The mark stays where it is, so the next Shift click starts from the same row: with mark 4,
    // clicks on 8 and then on 2 select 4..8 and then 2..4.
    SelectRange(h, lv, lv.mark, i, i);
  } else {
    SelectRange(h, lv, i, i, i);
    lv.mark = i;
  }
  ListviewEnsureVisible(h, lv, i, false);
}

// Takes client coordinates and returns the row or -1. The flags are written on every path; sub may
// be null and is set to the column index, or -1 where no row is hit.
int HitTest(HWND h, ListView& lv, POINT pt, UINT* flags, int* sub) {
  RECT cr;
  GetClientRect(h, &cr);
  *flags = LVHT_NOWHERE;
  if (sub) *sub = -1;
  int hh = HeaderHeight(h, lv), rh = RowHeight(h, lv);
  // LVHT_ABOVE has the same value as LVHT_ONITEMSTATEICON, so callers must look at the returned
  // row before they read the flags.
  if (pt.y < hh) {
    *flags = LVHT_ABOVE;
    return -1;
  }
  if (pt.y >= cr.bottom) *flags = LVHT_BELOW;
  if (pt.x < 0) *flags |= LVHT_TOLEFT;
  if (pt.x >= cr.right) *flags |= LVHT_TORIGHT;
  if (*flags != LVHT_NOWHERE) return -1;
  // With top 5, a header of 20 and rows of 18, y 57 gives 5 + 37 / 18 = 7. A partly shown last row
  // can be hit as well.
  int i = lv.top + (pt.y - hh) / rh;
  if (!ListviewValid(lv, i)) return -1;
  auto cs = Columns(lv);
  for (auto& c : cs)
    if (pt.x >= c.left && pt.x < c.right) {
      if (sub) *sub = c.col;
      if (c.col == 0) {
        RECT st, ic, lb;
        FirstColumnParts(h, lv, i, &st, &ic, &lb);
        *flags = PtInRect(&st, pt) ? LVHT_ONITEMSTATEICON : PtInRect(&ic, pt) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
      } else {
        *flags = LVHT_ONITEMLABEL;
      }
      return i;
    }
  // Right of the last column no row is hit, even at the height of an existing row.
  return -1;
}

// An invalid row or unknown code returns false and leaves the output as it was.
bool ListviewItemRect(HWND h, ListView& lv, int i, int code, RECT* out) {
  if (!ListviewValid(lv, i) || !out) return false;
  RECT row = RowRect(h, lv, i), st, ic, lb;
  FirstColumnParts(h, lv, i, &st, &ic, &lb);
  switch (code) {
    case LVIR_BOUNDS: *out = row; return true;
    case LVIR_ICON: *out = ic; return true;
    case LVIR_LABEL: *out = lb; return true;
    // Without full row selection this spans icon and label but leaves out the state box.
    case LVIR_SELECTBOUNDS:
      *out = (lv.ex & LVS_EX_FULLROWSELECT) ? row : RECT{ic.left, row.top, lb.right, row.bottom};
      return true;
  }
  return false;
}

// At most 13 pixels and centred: in a slot 16 wide and 18 high the box sits 1 pixel from the left
// and 2 from the top. A column too narrow for it gets no box.
void DrawCheckBox(HDC dc, const RECT& r, bool checked) {
  int s = std::min(13, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)));
  if (s <= 2) return;
  RECT b{r.left + (r.right - r.left - s) / 2, r.top + (r.bottom - r.top - s) / 2, 0, 0};
  b.right = b.left + s;
  b.bottom = b.top + s;
  DrawFrameControl(dc, &b, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
}

// The structure is passed by reference, so colours the parent writes into it are there for the
// caller to use afterwards.
LRESULT CustomDraw(HWND h, NMLVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  return NotifyNm(h, &cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// The argument paintAnswer is the parent's reply to CDDS_PREPAINT; it decides whether the parent
// is asked about single rows at all.
void DrawRow(HWND h, ListView& lv, HDC dc, int i, LRESULT paintAnswer) {
  LvItem& it = lv.items[static_cast<size_t>(i)];
  RECT row = RowRect(h, lv, i), cr;
  GetClientRect(h, &cr);
  bool focusWnd = GetFocus() == h;
  bool sel = (it.state & LVIS_SELECTED) != 0;
  // A selection without the keyboard focus shows only with LVS_SHOWSELALWAYS, and then in the
  // button face colour. The states sent to the parent below use sel, so it learns of the selection
  // even when it is not shown.
  bool showSel = sel && (focusWnd || (Style(h) & LVS_SHOWSELALWAYS));
  if (Style(h) & LVS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_LISTVIEW;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    di.itemID = static_cast<UINT>(i);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (sel ? ODS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && focusWnd ? ODS_FOCUS : 0);
    di.hwndItem = h;
    di.hDC = dc;
    di.rcItem = row;
    di.itemData = static_cast<ULONG_PTR>(it.data);
    SendMessage(GetParent(h), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    // An owner-drawn row is left wholly to the parent: no item stages of custom draw, no texts and
    // no focus rectangle.
    return;
  }
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = row;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
  cd.nmcd.uItemState = (sel ? CDIS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && focusWnd ? CDIS_FOCUS : 0);
  cd.nmcd.lItemlParam = it.data;
  cd.clrText = showSel && focusWnd ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColor(lv);
  cd.clrTextBk = showSel ? GetSysColor(focusWnd ? COLOR_HIGHLIGHT : COLOR_BTNFACE)
                         : (lv.textBk == CLR_DEFAULT || lv.textBk == CLR_NONE ? BkColor(lv) : lv.textBk);
  LRESULT itemAnswer = CDRF_DODEFAULT;
  int saved = SaveDC(dc);
  if (paintAnswer & CDRF_NOTIFYITEMDRAW) itemAnswer = CustomDraw(h, cd, CDDS_ITEMPREPAINT);
  if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
    RECT selR;
    ListviewItemRect(h, lv, i, LVIR_SELECTBOUNDS, &selR);
    auto cs = Columns(lv);
    for (auto& c : cs) {
      // Hidden columns and those scrolled out of the window are skipped before any notification or
      // text request is made for them.
      if (c.right <= c.left || c.right <= cr.left || c.left >= cr.right) continue;
      const LvColumn& col = lv.cols[static_cast<size_t>(c.col)];
      // A fresh copy for each cell: colours changed in the item stage reach all cells, while those
      // changed in a subitem stage end with that cell.
      NMLVCUSTOMDRAW sc = cd;
      sc.iSubItem = col.sub;
      if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
        sc.nmcd.rc = RECT{c.left, row.top, c.right, row.bottom};
        if (CustomDraw(h, sc, CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT) continue;
      }
      RECT cell{c.left, row.top, c.right, row.bottom};
      RECT textR = cell;
      if (c.col == 0) {
        RECT st, ic, lb;
        FirstColumnParts(h, lv, i, &st, &ic, &lb);
        // The number counts from 1, so 2 is a checked box, and image n of the state list is drawn
        // for number n + 1.
        UINT si = (it.state & kStateBox) >> 12;
        if ((lv.ex & LVS_EX_CHECKBOXES) && si) DrawCheckBox(dc, st, si == 2);
        else if (lv.images[LVSIL_STATE] && si) ImageList_Draw(lv.images[LVSIL_STATE], static_cast<int>(si) - 1, dc, st.left, st.top, ILD_NORMAL);
        if (lv.images[LVSIL_SMALL] && it.image >= 0 && ic.right > ic.left) {
          int cx = 0, cy = 0;
          ImageList_GetIconSize(lv.images[LVSIL_SMALL], &cx, &cy);
          ImageList_Draw(lv.images[LVSIL_SMALL], it.image, dc, ic.left, row.top + (row.bottom - row.top - cy) / 2, ILD_NORMAL);
        }
        textR = lb;
      }
      bool hilite = showSel && ((lv.ex & LVS_EX_FULLROWSELECT) || c.col == 0);
      if (hilite) {
        // In the first column the fill starts at the label, so the box and icon drawn just before
        // are not painted over.
        RECT f = c.col == 0 ? RECT{std::max(textR.left, selR.left), row.top, c.right, row.bottom} : cell;
        HBRUSH br = CreateSolidBrush(sc.clrTextBk);
        FillRect(dc, &f, br);
        DeleteObject(br);
      } else if (sc.clrTextBk != BkColor(lv) && sc.clrTextBk != CLR_NONE) {
        HBRUSH br = CreateSolidBrush(sc.clrTextBk);
        FillRect(dc, &textR, br);
        DeleteObject(br);
      }
      std::string s = ListviewItemText(h, lv, i, col.sub);
      textR.left += c.col == 0 ? 2 : 6;
      textR.right -= 6;
      if (!s.empty() && textR.right > textR.left) {
        SetBkMode(dc, TRANSPARENT);
        // On a highlighted cell the text colour is the one left by the item stage; a subitem stage
        // changes it only on other cells.
        SetTextColor(dc, hilite ? cd.clrText : sc.clrText);
        UINT align = (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                     : (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        DrawText(dc, s.c_str(), static_cast<int>(s.size()), &textR, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
    }
    // The focus rectangle goes around the whole row with full row selection and otherwise around
    // the label alone.
    if ((it.state & LVIS_FOCUSED) && focusWnd) {
      RECT f = selR;
      if (!(lv.ex & LVS_EX_FULLROWSELECT)) {
        RECT lb;
        FirstColumnParts(h, lv, i, nullptr, nullptr, &lb);
        f.left = lb.left;
      }
      DrawFocusRect(dc, &f);
    }
  }
  // Undoes whatever the parent selected into the DC while drawing, such as a font, before the next
  // row is drawn.
  RestoreDC(dc, saved);
  if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.rc = row;
    CustomDraw(h, cd, CDDS_ITEMPOSTPAINT);
  }
}

void PaintList(HWND h, ListView& lv, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  SelectObject(p.dc, LvFont(h, lv));
  RECT cr;
  GetClientRect(h, &cr);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = p.dc;
  cd.nmcd.rc = cr;
  LRESULT answer = CustomDraw(h, cd, CDDS_PREPAINT);
  // The parent has drawn the whole list itself, so no row stages and no CDDS_POSTPAINT follow.
  if (answer & CDRF_SKIPDEFAULT) return;
  int hh = HeaderHeight(h, lv);
  if (lv.bk != CLR_NONE) {
    HBRUSH br = CreateSolidBrush(BkColor(lv));
    RECT body{cr.left, hh, cr.right, cr.bottom};
    FillRect(p.dc, &body, br);
    DeleteObject(br);
  }
  int saved = SaveDC(p.dc);
  // Rows and anything the parent draws for them stay out of the header's area until RestoreDC
  // below.
  IntersectClipRect(p.dc, cr.left, hh, cr.right, cr.bottom);
  int rh = RowHeight(h, lv);
  for (int i = lv.top; i < Count(lv); ++i) {
    RECT r = RowRect(h, lv, i);
    // Tests the top edge, so a row cut off by the bottom of the window is still drawn.
    if (r.top >= cr.bottom) break;
    RECT clip;
    // An empty update rectangle is taken to mean that everything is wanted; otherwise rows outside
    // it are skipped.
    if (p.ps.rcPaint.bottom > p.ps.rcPaint.top && !IntersectRect(&clip, &r, &p.ps.rcPaint)) continue;
    DrawRow(h, lv, p.dc, i, answer);
  }
  if (ListviewReport(h) && (lv.ex & LVS_EX_GRIDLINES)) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(p.dc, pen);
    // Each line lies on the last pixel of a row: with a header of 20 and rows of 18 at y 37, 55
    // and so on. They go on below the last item down to the window's edge.
    for (int y = hh + rh - 1; y < cr.bottom; y += rh) {
      MoveToEx(p.dc, cr.left, y, nullptr);
      LineTo(p.dc, std::min(cr.right, TotalWidth(lv) - lv.xoff), y);
    }
    for (auto& c : Columns(lv)) {
      MoveToEx(p.dc, c.right - 1, hh, nullptr);
      LineTo(p.dc, c.right - 1, cr.bottom);
    }
    // The pen must be out of the DC before it can be deleted.
    SelectObject(p.dc, old);
    DeleteObject(pen);
  }
  RestoreDC(p.dc, saved);
  if (answer & CDRF_NOTIFYPOSTPAINT) CustomDraw(h, cd, CDDS_POSTPAINT);
}

// Copies the fields named in the mask; for a subitem other than 0 that is the text alone. States
// are taken over directly only for a new item. For an existing one the caller passes false and
// uses SetState, so that the notifications are sent.
bool ReadItem(HWND h, ListView& lv, const LVITEM& in, LvItem& it, bool states) {
  if (in.mask & LVIF_TEXT) PutText(it, in.iSubItem, in.pszText);
  if (in.iSubItem != 0) return true;
  if (in.mask & LVIF_IMAGE) it.image = in.iImage;
  if (in.mask & LVIF_PARAM) it.data = in.lParam;
  if (in.mask & LVIF_INDENT) it.indent = std::max(0, in.iIndent);
  if (states && (in.mask & LVIF_STATE)) it.state = (it.state & ~in.stateMask) | (in.state & in.stateMask);
  (void)h;
  (void)lv;
  return true;
}

// The size max includes the closing zero: with 5, "abcdef" becomes "abcd".
void CopyOut(const std::string& s, LPSTR buf, int max) {
  if (!buf || max <= 0) return;
  size_t k = std::min(s.size(), static_cast<size_t>(max - 1));
  if (k < s.size()) k = CharStart(s, k);  // no half character
  memcpy(buf, s.data(), k);
  buf[k] = 0;
}

bool GetItem(HWND h, ListView& lv, LVITEM* out) {
  if (!out || !ListviewValid(lv, out->iItem)) return false;
  LvItem& it = lv.items[static_cast<size_t>(out->iItem)];
  if (out->mask & LVIF_TEXT) CopyOut(ListviewItemText(h, lv, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if (out->mask & LVIF_IMAGE) out->iImage = it.image;
  if (out->mask & LVIF_PARAM) out->lParam = it.data;
  if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = it.indent;
  return true;
}

int InsertAt(HWND h, ListView& lv, const LVITEM& in) {
  if (in.iSubItem != 0 || in.iItem < 0) return -1;
  LvItem it;
  // Set before ReadItem, so a state given by the caller replaces the unchecked box where its
  // stateMask covers those bits.
  if (lv.ex & LVS_EX_CHECKBOXES) it.state = INDEXTOSTATEIMAGEMASK(1);
  // Creates entry 0 in both vectors even when no text is given. The sort below and later
  // insertions read text[0] and callback[0] without a check.
  PutText(it, 0, "");
  ReadItem(h, lv, in, it, true);
  int at = std::min(in.iItem, Count(lv));
  DWORD st = Style(h);
  // A callback text is not known here, so such an item goes where the caller asked.
  if ((st & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !it.callback[0]) {
    at = 0;
    while (at < Count(lv)) {
      int c = CompareNoCase(lv.items[static_cast<size_t>(at)].text[0], it.text[0]);
      // Stops at the first row that belongs after the new one, so equal texts keep the order in
      // which they were inserted. Ascending, "b" goes between "a" and "c" at index 1.
      if ((st & LVS_SORTASCENDING) ? c > 0 : c < 0) break;
      ++at;
    }
  }
  lv.items.insert(lv.items.begin() + at, std::move(it));
  // Mark and top move along with their rows, so the view does not jump when something is inserted
  // above it.
  if (lv.mark >= at) ++lv.mark;
  if (lv.top > 0 && at < lv.top) ++lv.top;
  ListviewRefresh(h, lv);
  NMLISTVIEW nm{};
  nm.iItem = at;
  nm.lParam = lv.items[static_cast<size_t>(at)].data;
  NotifyNm(h, &nm.hdr, LVN_INSERTITEM);
  return at;
}

bool DeleteAt(HWND h, ListView& lv, int i, bool notify) {
  if (!ListviewValid(lv, i)) return false;
  // The parent is told while the row still exists, so that it can release what lParam refers to.
  // It may change the list meanwhile, hence the second check.
  if (notify) {
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.lParam = lv.items[static_cast<size_t>(i)].data;
    NotifyNm(h, &nm.hdr, LVN_DELETEITEM);
    if (!ListviewValid(lv, i)) return false;
  }
  lv.items.erase(lv.items.begin() + i);
  if (lv.mark == i) lv.mark = -1;
  else if (lv.mark > i) --lv.mark;
  // Also pulls top back when the list has become too short for it.
  ListviewRefresh(h, lv);
  return true;
}

// Measures the text of every row, so callback texts are each requested from the parent once.
int AutoWidth(HWND h, ListView& lv, int col, bool useHeader) {
  if (col < 0 || col >= static_cast<int>(lv.cols.size())) return 0;
  const MeasureDC dc(LvFont(h, lv));
  int w = 0;
  for (int i = 0; i < Count(lv); ++i) w = std::max(w, TextWidth(dc, ListviewItemText(h, lv, i, lv.cols[static_cast<size_t>(col)].sub)));
  if (col == 0) {
    RECT st, ic, lb;
    if (Count(lv)) {
      FirstColumnParts(h, lv, 0, &st, &ic, &lb);
      w += lb.left - st.left + lv.items[0].indent * 0;
    }
  }
  // Room for the 6 pixels that DrawRow leaves free on both sides of a cell's text.
  w += 12;
  if (useHeader) {
    char buf[260] = {0};
    HDITEM hi{};
    hi.mask = HDI_TEXT;
    hi.pszText = buf;
    hi.cchTextMax = sizeof buf;
    SendMessage(lv.header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi));
    w = std::max(w, TextWidth(dc, buf) + 12);
    // The last column fills the rest of the list.
    if (col == static_cast<int>(lv.cols.size()) - 1) {
      RECT cr;
      GetClientRect(h, &cr);
      // With a client width of 400 and other columns of 250 together, the last column gets at
      // least 150.
      int others = TotalWidth(lv) - ColumnWidth(lv, col);
      w = std::max(w, cr.right - others);
    }
  }
  return w;
}

bool SetColumnWidth(HWND h, ListView& lv, int col, int cx) {
  if (col < 0 || col >= static_cast<int>(lv.cols.size())) return false;
  // The two LVSCW_ codes are negative numbers and must be replaced before the clamp below, which
  // turns any other negative width into 0.
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) cx = AutoWidth(h, lv, col, cx == LVSCW_AUTOSIZE_USEHEADER);
  HDITEM hi{};
  hi.mask = HDI_WIDTH;
  hi.cxy = std::max(0, cx);
  // Nothing is redrawn here: the header's HDN_ITEMCHANGED comes in through WM_NOTIFY, and that
  // refreshes the list.
  return SendMessage(lv.header, HDM_SETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi)) != 0;
}

// Passes on only what the column's mask names, so an unnamed field stays as the header has it. The
// title is handed over as a pointer, which must stay valid until the message is sent.
void ColumnToHeader(const LVCOLUMN& c, HDITEM& hi) {
  hi.mask = 0;
  if (c.mask & LVCF_WIDTH) hi.mask |= HDI_WIDTH, hi.cxy = c.cx;
  if (c.mask & LVCF_TEXT) hi.mask |= HDI_TEXT, hi.pszText = c.pszText;
  if (c.mask & LVCF_FMT) {
    hi.mask |= HDI_FORMAT;
    hi.fmt = HDF_STRING | ((c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? HDF_RIGHT
                          : (c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT);
  }
  if (c.mask & LVCF_ORDER) hi.mask |= HDI_ORDER, hi.iOrder = c.iOrder;
}

// Returns true when the key was used, which keeps it from DefWindowProc. Movement keys only work
// out a target row; clamping and selecting are done once at the end.
bool Key(HWND h, ListView& lv, UINT vk) {
  int n = Count(lv);
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  int f = Focused(lv), page = PerPage(h, lv), to = -1;
  switch (vk) {
    case VK_UP: to = f < 0 ? 0 : f - 1; break;
    case VK_DOWN: to = f < 0 ? 0 : f + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    // Goes to the first visible row, and from there back by a page less one, so one row stays in
    // view. With top 20 and a page of 10, row 25 leads to 20 and then to 11. VK_NEXT mirrors this.
    case VK_PRIOR: {
      int first = lv.top;
      to = f > first ? first : f - page + 1;
      break;
    }
    case VK_NEXT: {
      int last = lv.top + page - 1;
      to = f < last ? last : f + page - 1;
      break;
    }
    case VK_LEFT: SetXOff(h, lv, lv.xoff - 16); return true;
    case VK_RIGHT: SetXOff(h, lv, lv.xoff + 16); return true;
    case VK_SPACE:
      if (!ListviewValid(lv, f)) return true;
      if (lv.ex & LVS_EX_CHECKBOXES) {
        UINT si = (lv.items[static_cast<size_t>(f)].state & kStateBox) >> 12;
        // Anything but a checked box becomes checked, including a row without a state image. The
        // change goes through ChangeState, so the parent can refuse it.
        ChangeState(h, lv, f, INDEXTOSTATEIMAGEMASK(si == 2 ? 1 : 2), kStateBox);
      } else {
        Pick(h, lv, f, shift, ctrl, true);
      }
      return true;
    case VK_RETURN: {
      NotifySimple(h, NM_RETURN);
      // Return activates only when some row is selected. The focused row is reported if there is
      // one, otherwise the first selected.
      int s = static_cast<int>(SendMessage(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
      if (s >= 0) {
        NMITEMACTIVATE na{};
        na.iItem = f >= 0 ? f : s;
        NotifyNm(h, &na.hdr, LVN_ITEMACTIVATE);
      }
      return true;
    }
    default: return false;
  }
  if (!n) return true;
  to = std::clamp(to, 0, n - 1);
  Pick(h, lv, to, shift, ctrl, false);
  return true;
}

// The row under the pointer is found once, before any notification, and the structure na made from
// it serves for whichever click notification follows.
LRESULT Mouse(HWND h, ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  UINT flags;
  int sub;
  int i = HitTest(h, lv, pt, &flags, &sub);
  bool shift = (wParam & MK_SHIFT) != 0, ctrl = (wParam & MK_CONTROL) != 0;
  NMITEMACTIVATE na{};
  na.iItem = i;
  na.iSubItem = std::max(0, sub);
  na.ptAction = pt;
  na.uKeyFlags = (shift ? 0x0004u : 0u) | (ctrl ? 0x0001u : 0u);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != h) SetFocus(h);
      if (i >= 0) {
        if ((flags & LVHT_ONITEMSTATEICON) && (lv.ex & LVS_EX_CHECKBOXES)) {
          UINT si = (lv.items[static_cast<size_t>(i)].state & kStateBox) >> 12;
          ChangeState(h, lv, i, INDEXTOSTATEIMAGEMASK(si == 2 ? 1 : 2), kStateBox);
        }
        // A click on the box also selects the row. The check is needed because the parent may have
        // deleted the row when it was told of the box.
        if (ListviewValid(lv, i)) Pick(h, lv, i, shift, ctrl, true);
      } else if (!ctrl && !shift) {
        SetState(h, lv, -1, 0, LVIS_SELECTED);
      }
      if (msg == WM_LBUTTONDBLCLK) {
        NotifyNm(h, &na.hdr, NM_DBLCLK);
        if (i >= 0) {
          NMITEMACTIVATE act = na;
          NotifyNm(h, &act.hdr, LVN_ITEMACTIVATE);
        }
        // Returns before clickPending is set, so the release that ends a double click sends no
        // further NM_CLICK.
        return 0;
      }
      lv.clickPending = true;
      // With the capture the release arrives here even if the pointer has left the window.
      SetCapture(h);
      return 0;
    case WM_LBUTTONUP:
      if (!lv.clickPending) return 0;
      lv.clickPending = false;
      if (GetCapture() == h) ReleaseCapture();
      NotifyNm(h, &na.hdr, NM_CLICK);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (GetFocus() != h) SetFocus(h);
      // A right click on an unselected row selects that row alone. On a selected one it moves only
      // the focus, so a context menu can act on the whole selection.
      if (i >= 0 && !(lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED)) Pick(h, lv, i, false, false, false);
      else if (i >= 0) SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
      if (msg == WM_RBUTTONDBLCLK) {
        NotifyNm(h, &na.hdr, NM_RDBLCLK);
        return 0;
      }
      lv.rclickPending = true;
      return 0;
    case WM_RBUTTONUP: {
      if (!lv.rclickPending) break;
      lv.rclickPending = false;
      // A nonzero answer means the parent has dealt with the click; otherwise a context menu is
      // requested, whose position is in screen coordinates.
      if (!NotifyNm(h, &na.hdr, NM_RCLICK)) {
        POINT sp = pt;
        ClientToScreen(h, &sp);
        SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(sp.x, sp.y));
      }
      return 0;
    }
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

// The search begins after start, so -1 begins at row 0. With LVFI_WRAP each row is visited once
// and start comes last: for 5 rows and start 3 the order is 4, 0, 1, 2, 3.
int FindItem(HWND h, ListView& lv, int start, const LVFINDINFO* fi) {
  if (!fi) return -1;
  int n = Count(lv);
  for (int k = 0; k < n; ++k) {
    int i = start + 1 + k;
    if (i >= n) {
      if (!(fi->flags & LVFI_WRAP)) break;
      i -= n;
    }
    const LvItem& it = lv.items[static_cast<size_t>(i)];
    if ((fi->flags & LVFI_PARAM) && it.data == fi->lParam) return i;
    if ((fi->flags & (LVFI_STRING | LVFI_PARTIAL)) && fi->psz) {
      std::string s = ListviewItemText(h, lv, i, 0);
      std::string want = fi->psz;
      // Cuts the row's text to the length wanted, so "rep" finds "Report" since case is ignored.
      if (fi->flags & LVFI_PARTIAL) s = s.substr(0, std::min(s.size(), want.size()));
      if (CompareNoCase(s, want) == 0) return i;
    }
  }
  return -1;
}

struct SortCtx {
  PFNLVCOMPARE fn;
  LPARAM data;
};

LRESULT ListviewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<ListView>(h);
  ListView& lv = *sp;
  // For messages that carry an index in wParam; the cast brings a WPARAM of -1 back to -1.
  auto idx = static_cast<int>(wParam);
  switch (msg) {
    case WM_CREATE: {
      // The header is created even when it is not to be seen, because column widths and order are
      // stored in it. It starts with no size and gets its place from UpdateBars.
      DWORD hs = WS_CHILD | HDS_HORZ | ((Style(h) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
      if (ListviewReport(h) && !(Style(h) & LVS_NOCOLUMNHEADER)) hs |= WS_VISIBLE;
      lv.header = CreateWindowEx(0, WC_HEADER, "", hs, 0, 0, 0, 0, h, nullptr, nullptr, nullptr);
      UpdateBars(h, lv);
      return 0;
    }
    case WM_NOTIFYFORMAT:
      // Our own header is spoken to in the wide codes.
      if (lParam == NF_QUERY && GetParent(reinterpret_cast<HWND>(wParam)) == h) return NFR_UNICODE;
      return NFR_ANSI;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lParam);
      if (!nm || nm->hwndFrom != lv.header || !lv.header) break;
      auto* hn = reinterpret_cast<NMHEADER*>(lParam);
      HWND parent = GetParent(h);
      // The parent sees the header's notification first, and its answer goes back to the header at
      // the end, so it can refuse what the header lets its parent refuse.
      LRESULT r = parent ? SendMessage(parent, WM_NOTIFY, wParam, lParam) : 0;
      if (nm->code == HDN_ITEMCHANGEDA || nm->code == HDN_ITEMCHANGEDW) ListviewRefresh(h, lv);
      if ((nm->code == HDN_ITEMCLICKA || nm->code == HDN_ITEMCLICKW) && hn->iItem >= 0 &&
          hn->iItem < static_cast<int>(lv.cols.size())) {
        NMLISTVIEW cl{};
        cl.iItem = -1;
        cl.iSubItem = hn->iItem;
        NotifyNm(h, &cl.hdr, LVN_COLUMNCLICK);
      }
      // Double-clicking a divider fits the column to its texts unless the parent answered with
      // nonzero.
      if ((nm->code == HDN_DIVIDERDBLCLICKA || nm->code == HDN_DIVIDERDBLCLICKW) && !r)
        SetColumnWidth(h, lv, hn->iItem, LVSCW_AUTOSIZE);
      return r;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintList(h, lv, wParam);
      return 0;
    case WM_ERASEBKGND: {
      if (lv.bk == CLR_NONE || !wParam) return 1;
      RECT cr;
      GetClientRect(h, &cr);
      HBRUSH br = CreateSolidBrush(BkColor(lv));
      FillRect(reinterpret_cast<HDC>(wParam), &cr, br);
      DeleteObject(br);
      return 1;
    }
    case WM_SIZE:
    case WM_STYLECHANGED:
      ListviewRefresh(h, lv);
      break;
    case WM_SETFONT:
      lv.font = reinterpret_cast<HFONT>(wParam);
      if (lv.header) SendMessage(lv.header, WM_SETFONT, wParam, lParam);
      UpdateBars(h, lv);
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lv.font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Selection colours and the focus rectangle depend on the focus, so all rows are redrawn.
      InvalidateRect(h, nullptr, TRUE);
      NotifySimple(h, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: {
      NMLVKEYDOWN kd{};
      kd.wVKey = static_cast<WORD>(wParam);
      kd.flags = static_cast<UINT>(HIWORD(lParam));
      NotifyNm(h, &kd.hdr, LVN_KEYDOWN);
      if (Key(h, lv, static_cast<UINT>(wParam))) return 0;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return Mouse(h, lv, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the click that was begun.
      if (reinterpret_cast<HWND>(lParam) != h) lv.clickPending = false;
      return 0;
    case WM_VSCROLL: {
      int page = PerPage(h, lv);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: ListviewSetTop(h, lv, lv.top - 1); break;
        case SB_LINEDOWN: ListviewSetTop(h, lv, lv.top + 1); break;
        case SB_PAGEUP: ListviewSetTop(h, lv, lv.top - page); break;
        case SB_PAGEDOWN: ListviewSetTop(h, lv, lv.top + page); break;
        case SB_TOP: ListviewSetTop(h, lv, 0); break;
        case SB_BOTTOM: ListviewSetTop(h, lv, Count(lv)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ListviewSetTop(h, lv, static_cast<short>(HIWORD(wParam))); break;
      }
      return 0;
    }
    case WM_HSCROLL: {
      RECT cr;
      GetClientRect(h, &cr);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: SetXOff(h, lv, lv.xoff - 16); break;
        case SB_LINEDOWN: SetXOff(h, lv, lv.xoff + 16); break;
        case SB_PAGEUP: SetXOff(h, lv, lv.xoff - cr.right); break;
        case SB_PAGEDOWN: SetXOff(h, lv, lv.xoff + cr.right); break;
        case SB_TOP: SetXOff(h, lv, 0); break;
        case SB_BOTTOM: SetXOff(h, lv, TotalWidth(lv)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetXOff(h, lv, static_cast<short>(HIWORD(wParam))); break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch of the wheel is WHEEL_DELTA and moves three rows; turning it forward is positive
      // and lowers top.
      ListviewSetTop(h, lv, lv.top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;

    case LVM_GETBKCOLOR: return static_cast<LRESULT>(BkColor(lv));
    case LVM_SETBKCOLOR:
    case CCM_SETBKCOLOR:
      lv.bk = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(TextColor(lv));
    case LVM_SETTEXTCOLOR: lv.text = static_cast<COLORREF>(lParam); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTBKCOLOR: return static_cast<LRESULT>(lv.textBk == CLR_DEFAULT ? BkColor(lv) : lv.textBk);
    case LVM_SETTEXTBKCOLOR: lv.textBk = static_cast<COLORREF>(lParam); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_GETIMAGELIST: return idx >= 0 && idx < 3 ? reinterpret_cast<LRESULT>(lv.images[idx]) : 0;
    case LVM_SETIMAGELIST: {
      if (idx < 0 || idx >= 3) return 0;
      HIMAGELIST old = lv.images[idx];
      lv.images[idx] = reinterpret_cast<HIMAGELIST>(lParam);
      ListviewRefresh(h, lv);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return Count(lv);
    case LVM_SETITEMCOUNT:
      // Only reserves memory ahead of many insertions; the number of rows stays the same.
      if (idx > 0) lv.items.reserve(static_cast<size_t>(idx));
      return TRUE;
    case LVM_GETITEM: return GetItem(h, lv, reinterpret_cast<LVITEM*>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEM: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in || !ListviewValid(lv, in->iItem) || in->iSubItem < 0) return FALSE;
      ReadItem(h, lv, *in, lv.items[static_cast<size_t>(in->iItem)], false);
      if ((in->mask & LVIF_STATE) && in->iSubItem == 0 && !SetState(h, lv, in->iItem, in->state, in->stateMask)) return FALSE;
      InvalidateItem(h, lv, in->iItem);
      return TRUE;
    }
    case LVM_INSERTITEM: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      return in ? InsertAt(h, lv, *in) : -1;
    }
    case LVM_DELETEITEM: return DeleteAt(h, lv, idx, true) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW nm{};
      nm.iItem = -1;
      // A nonzero answer to LVN_DELETEALLITEMS means the parent wants no LVN_DELETEITEM for the
      // single rows.
      bool quiet = Count(lv) && NotifyNm(h, &nm.hdr, LVN_DELETEALLITEMS) != 0;
      // Deletes from the end, so that no remaining row has to be moved and the indices reported
      // stay right.
      while (Count(lv))
        if (!DeleteAt(h, lv, Count(lv) - 1, !quiet)) break;
      lv.items.clear();
      lv.top = 0;
      lv.mark = -1;
      ListviewRefresh(h, lv);
      return TRUE;
    }
    case LVM_GETNEXTITEM: {
      UINT f = static_cast<UINT>(lParam);
      int n = Count(lv);
      int step = (f & LVNI_ABOVE) ? -1 : 1;
      // The row idx itself is not examined. With -1 the search starts at the first row, or with
      // LVNI_ABOVE at the last. If rows 2 and 5 are selected, asking from 2 gives 5.
      int i = idx < 0 ? (step > 0 ? 0 : n - 1) : idx + step;
      for (; i >= 0 && i < n; i += step) {
        UINT s = lv.items[static_cast<size_t>(i)].state;
        if ((f & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
        if ((f & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
        return i;
      }
      return -1;
    }
    case LVM_FINDITEM: return FindItem(h, lv, idx, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      return r && ListviewItemRect(h, lv, idx, r->left, r) ? TRUE : FALSE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !ListviewValid(lv, idx)) return FALSE;
      // The rectangle carries the request in: top holds the subitem and left the LVIR_ code. Both
      // are read before the result overwrites them.
      int sub = r->top, code = r->left;
      if (sub == 0) return ListviewItemRect(h, lv, idx, code, r) ? TRUE : FALSE;
      RECT row = RowRect(h, lv, idx);
      for (auto& c : Columns(lv))
        if (lv.cols[static_cast<size_t>(c.col)].sub == sub) {
          *r = RECT{c.left, row.top, c.right, row.bottom};
          return TRUE;
        }
      return FALSE;
    }
    case LVM_GETSTRINGWIDTH: {
      auto* s = reinterpret_cast<LPCSTR>(lParam);
      if (!s) return 0;
      const MeasureDC dc(LvFont(h, lv));
      int w = TextWidth(dc, s, strlen(s));
      return w;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* hi = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!hi) return -1;
      int sub = -1;
      hi->iItem = HitTest(h, lv, hi->pt, &hi->flags, &sub);
      if (msg == LVM_SUBITEMHITTEST) hi->iSubItem = hi->iItem >= 0 ? sub : -1;
      return hi->iItem;
    }
    case LVM_ENSUREVISIBLE: return ListviewEnsureVisible(h, lv, idx, lParam != 0) ? TRUE : FALSE;
    case LVM_SCROLL: {
      int rh = RowHeight(h, lv);
      int dy = static_cast<int>(lParam);
      SetXOff(h, lv, lv.xoff + idx);
      // Converts pixels to whole rows, rounding away from zero so that a small distance still
      // scrolls: with rows of 18, 20 gives 2, -20 gives -2 and 0 gives 0.
      ListviewSetTop(h, lv, lv.top + (dy >= 0 ? (dy + rh - 1) / rh : -((-dy + rh - 1) / rh)));
      return TRUE;
    }
    case LVM_REDRAWITEMS:
      for (int i = std::max(0, idx); i <= static_cast<int>(lParam) && i < Count(lv); ++i) InvalidateItem(h, lv, i);
      return TRUE;
    case LVM_UPDATE:
      if (!ListviewValid(lv, idx)) return FALSE;
      InvalidateItem(h, lv, idx);
      return TRUE;
    case LVM_GETCOLUMN: {
      auto* c = reinterpret_cast<LVCOLUMN*>(lParam);
      if (!c || idx < 0 || idx >= static_cast<int>(lv.cols.size())) return FALSE;
      HDITEM hi{};
      hi.mask = HDI_WIDTH | HDI_ORDER | ((c->mask & LVCF_TEXT) ? HDI_TEXT : 0);
      hi.pszText = c->pszText;
      hi.cchTextMax = c->cchTextMax;
      SendMessage(lv.header, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&hi));
      const LvColumn& col = lv.cols[static_cast<size_t>(idx)];
      if (c->mask & LVCF_FMT) c->fmt = col.fmt;
      if (c->mask & LVCF_WIDTH) c->cx = hi.cxy;
      if (c->mask & LVCF_SUBITEM) c->iSubItem = col.sub;
      if (c->mask & LVCF_IMAGE) c->iImage = col.image;
      if (c->mask & LVCF_ORDER) c->iOrder = hi.iOrder;
      return TRUE;
    }
    case LVM_SETCOLUMN: {
      auto* c = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!c || idx < 0 || idx >= static_cast<int>(lv.cols.size())) return FALSE;
      LvColumn& col = lv.cols[static_cast<size_t>(idx)];
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      if (c->mask & LVCF_SUBITEM) col.sub = c->iSubItem;
      if (c->mask & LVCF_IMAGE) col.image = c->iImage;
      HDITEM hi{};
      ColumnToHeader(*c, hi);
      if (hi.mask) SendMessage(lv.header, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&hi));
      ListviewRefresh(h, lv);
      return TRUE;
    }
    case LVM_INSERTCOLUMN: {
      auto* c = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!c || idx < 0 || !lv.header) return -1;
      int at = std::min(idx, static_cast<int>(lv.cols.size()));
      LvColumn col;
      col.fmt = (c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT;
      // Without a given subitem the column shows the one with its own index at the time of
      // insertion; later insertions do not change it.
      col.sub = (c->mask & LVCF_SUBITEM) ? c->iSubItem : at;
      col.image = (c->mask & LVCF_IMAGE) ? c->iImage : -1;
      HDITEM hi{};
      LVCOLUMN full = *c;
      // Width and format are always sent, so a column inserted without them has width 0 and is
      // left-aligned.
      full.mask |= LVCF_FMT | LVCF_WIDTH;
      full.fmt = col.fmt;
      full.cx = (c->mask & LVCF_WIDTH) ? c->cx : 0;
      ColumnToHeader(full, hi);
      if (!(hi.mask & HDI_TEXT)) hi.mask |= HDI_TEXT, hi.pszText = const_cast<LPSTR>("");
      // The header goes first, and lv.cols grows only if it accepted the item; otherwise the two
      // would no longer match by index.
      if (SendMessage(lv.header, HDM_INSERTITEM, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&hi)) < 0) return -1;
      lv.cols.insert(lv.cols.begin() + at, col);
      ListviewRefresh(h, lv);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (idx < 0 || idx >= static_cast<int>(lv.cols.size())) return FALSE;
      SendMessage(lv.header, HDM_DELETEITEM, wParam, 0);
      // Keeps cols in step with the header. The items' texts remain, as the other columns still
      // refer to them by subitem number.
      lv.cols.erase(lv.cols.begin() + idx);
      ListviewRefresh(h, lv);
      return TRUE;
    case LVM_GETCOLUMNWIDTH: return idx >= 0 && idx < static_cast<int>(lv.cols.size()) ? ColumnWidth(lv, idx) : 0;
    // The width is the signed low word, so the negative LVSCW_ codes come through.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(h, lv, idx, static_cast<short>(LOWORD(lParam))) ? TRUE : FALSE;
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(lv.header);
    // The rectangle of all rows in client coordinates, partly outside the window when scrolled.
    // With 12 rows of 18, a header of 20 and top 5 it reaches from y -70 to 146.
    case LVM_GETVIEWRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      *r = RECT{-lv.xoff, HeaderHeight(h, lv) - lv.top * RowHeight(h, lv), TotalWidth(lv) - lv.xoff,
                HeaderHeight(h, lv) + (Count(lv) - lv.top) * RowHeight(h, lv)};
      return TRUE;
    }
    case LVM_GETTOPINDEX: return lv.top;
    case LVM_GETCOUNTPERPAGE: return PerPage(h, lv);
    case LVM_SETITEMSTATE: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in) return FALSE;
      return SetState(h, lv, idx, in->state, in->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
      return ListviewValid(lv, idx) ? static_cast<LRESULT>(lv.items[static_cast<size_t>(idx)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETITEMTEXT: {
      auto* it = reinterpret_cast<LVITEM*>(lParam);
      if (!it || !ListviewValid(lv, idx) || !it->pszText || it->cchTextMax <= 0) return 0;
      CopyOut(ListviewItemText(h, lv, idx, it->iSubItem), it->pszText, it->cchTextMax);
      return static_cast<LRESULT>(strlen(it->pszText));
    }
    case LVM_SETITEMTEXT: {
      auto* it = reinterpret_cast<const LVITEM*>(lParam);
      if (!it || !ListviewValid(lv, idx) || it->iSubItem < 0) return FALSE;
      PutText(lv.items[static_cast<size_t>(idx)], it->iSubItem, it->pszText);
      InvalidateItem(h, lv, idx);
      return TRUE;
    }
    case LVM_SORTITEMS: {
      auto fn = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!fn) return FALSE;
      LPARAM data = static_cast<LPARAM>(wParam);
      // Sorts indices and leaves the items in place, so the parent's function is always given the
      // lParam values of intact rows. Rows it calls equal keep their order.
      std::vector<size_t> order(lv.items.size());
      for (size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return fn(lv.items[a].data, lv.items[b].data, data) < 0;
      });
      std::vector<LvItem> sorted;
      sorted.reserve(order.size());
      int newMark = -1;
      for (size_t k = 0; k < order.size(); ++k) {
        // The mark follows its row: if the new order is 2, 0, 1 and the mark was 0, it becomes 1.
        // Selection and focus move by themselves, as they are part of the item.
        if (static_cast<int>(order[k]) == lv.mark) newMark = static_cast<int>(k);
        sorted.push_back(std::move(lv.items[order[k]]));
      }
      lv.items = std::move(sorted);
      lv.mark = newMark;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT: {
      int c = 0;
      for (auto& it : lv.items) c += (it.state & LVIS_SELECTED) ? 1 : 0;
      return c;
    }
    case LVM_GETSELECTIONMARK: return lv.mark;
    case LVM_SETSELECTIONMARK: {
      int old = lv.mark;
      lv.mark = ListviewValid(lv, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(lv.ex);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A wParam of 0 means that all styles are replaced; otherwise only the bits in it change.
      DWORD old = lv.ex, mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      lv.ex = (lv.ex & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // When check boxes are switched on, rows without a state image get the unchecked box, and
      // others keep theirs. No notification is sent for this.
      if ((lv.ex & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (auto& it : lv.items)
          if (!(it.state & kStateBox)) it.state |= INDEXTOSTATEIMAGEMASK(1);
      ListviewRefresh(h, lv);
      return static_cast<LRESULT>(old);
    }
    // The reference lv must not be used after this; only DefWindowProc follows.
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// The header class has to be registered as well before a list is created, because WM_CREATE makes
// a WC_HEADER child.
void RegisterListView() { RegisterClass(WC_LISTVIEW, ListviewProc); }

}  // namespace ctl
