// The tree view "SysTreeView32": items under a hidden root, insert (first,
// last, sorted or after a sibling), delete with TVN_DELETEITEM, expand and
// collapse with TVN_ITEMEXPANDING / TVN_ITEMEXPANDED, selection with
// TVN_SELCHANGING / TVN_SELCHANGED, sorting, hit tests, scrolling by rows,
// lines, buttons and images. Handles are checked before use, so a stale
// item handle is refused instead of followed.
#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "ctlint.h"
#include "gdi/afxgdi.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

// One item of the tree. The parent and kids pointers own nothing: items are created in
// TreeviewInsert, owned through Tree::alive and freed in Delete or by the Tree destructor. The
// TVIS_SELECTED bit in state mirrors Tree::sel, so the two have to change together.
struct Node {
  std::string text;
  // When set, text stays empty and TextOfNode asks the parent window for the text each time it is
  // needed.
  bool callback = false;
  int image = 0, selImage = 0;
  int children = -2;  // -2: by the items present; otherwise cChildren as given
  LPARAM data = 0;
  UINT state = 0;
  Node* parent = nullptr;
  std::vector<Node*> kids;
};

// State of one tree window. Rows are never stored: Rows rebuilds the list of shown items from the
// kids vectors and the TVIS_EXPANDED bits, so top is a row index whose meaning shifts with each
// expand, collapse, insert or delete. TreeviewUpdateBars brings it back into range.
struct Tree : Base {
  // Hidden parent of the top-level items. It is a plain member, never in alive and never deleted;
  // code that climbs the parent chain compares against its address to stop.
  Node root;
  // Holds every item except the root, and decides both ownership and validity: a handle may be
  // followed only if its pointer is found here.
  std::unordered_set<Node*> alive;
  Node* sel = nullptr;
  // The drop target set through TVGN_DROPHILITE, painted as highlighted independently of sel.
  Node* drop = nullptr;
  HIMAGELIST images = nullptr, stateImages = nullptr;
  HFONT font = nullptr;
  int indent = 19;
  int itemHeight = -1;  // -1: from the font and images
  int top = 0;          // first visible row shown
  // Horizontal scroll offset in pixels, whereas top counts rows.
  int xoff = 0;
  // CLR_DEFAULT stands for the system window colours, which are looked up at each paint.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT;
  bool clickPending = false, rclickPending = false;
  // Set while TreeviewUpdateBars runs, to stop it from entering itself.
  bool layingOut = false;
  ~Tree() override {
    // Frees what is left without any TVN_DELETEITEM; the notifications are sent by Delete during
    // WM_DESTROY.
    for (Node* n : alive) delete n;
  }
};

HTREEITEM H(Node* n) { return reinterpret_cast<HTREEITEM>(n); }

// A handle is simply the Node address. It is looked up in alive as a bare pointer value before
// anything reads through it, so null, TVI_ROOT and deleted items all give null.
Node* TreeviewFind(Tree& t, HTREEITEM h) {
  auto* n = reinterpret_cast<Node*>(h);
  return n && t.alive.count(n) ? n : nullptr;
}
// Null and TVI_ROOT both mean the hidden root here, while an unknown handle gives null and makes
// the caller fail. TreeviewFind, by contrast, does not accept TVI_ROOT.
Node* ParentOf(Tree& t, HTREEITEM h) {
  if (!h || h == TVI_ROOT) return &t.root;
  return TreeviewFind(t, h);
}

HFONT TvFont(HWND h, Tree& t) { return t.font ? t.font : FontOf(h); }

// Row height in pixels. A height set by message wins; otherwise it is the larger of the text line
// plus 4 and the icon plus 1, but at least 16. With a line height of 13 the row is 17, and with
// icons 32 high it becomes 33. The result is always positive, so callers can divide by it.
int Height(HWND h, Tree& t) {
  if (t.itemHeight > 0) return t.itemHeight;
  const MeasureDC dc(TvFont(h, t));
  int ht = LineHeight(dc) + 4;
  int cx = 0, cy = 0;
  if (t.images && ImageList_GetIconSize(t.images, &cx, &cy)) ht = std::max(ht, cy + 1);
  return std::max(ht, 16);
}

// With children at -2 the kids present decide. Any other value is the owner's word, so an item
// given cChildren 1 can show a button and be expanded before it has kids, which lets the owner add
// them during TVN_ITEMEXPANDING.
bool HasKids(const Node* n) { return n->children == -2 ? !n->kids.empty() : n->children != 0; }
// Counts the steps up to the hidden root: -1 for the root itself, 0 for a top-level item, 1 for
// its kids.
int TreeviewLevel(const Node* n) {
  int l = -1;
  for (; n && n->parent; n = n->parent) ++l;
  return l;
}

// Depth first, each item before its kids, which is the order from top to bottom on screen. The
// state of the starting node is not tested, so top-level items always appear.
void Visible(Node* n, std::vector<Node*>& out) {
  for (Node* k : n->kids) {
    out.push_back(k);
    if (k->state & TVIS_EXPANDED) Visible(k, out);
  }
}
std::vector<Node*> Rows(Tree& t) {
  std::vector<Node*> v;
  Visible(&t.root, v);
  return v;
}
// Returns -1 when some ancestor is collapsed, since the item then has no row. The index counts
// from the first row of the tree, not from top.
int RowOf(Tree& t, Node* n) {
  auto rows = Rows(t);
  auto it = std::find(rows.begin(), rows.end(), n);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Counts whole rows only, but at least 1, so that paging and clamping still work in a window lower
// than one row.
int TreeviewPerPage(HWND h, Tree& t) {
  RECT cr;
  GetClientRect(h, &cr);
  return std::max(1, cr.bottom / Height(h, t));
}

// Where an item's parts lie in its row.
struct Parts {
  int button;  // centre of the button column, or -1
  int image;   // left of the image, or -1
  RECT label;
};
// Single source of the row geometry for painting, hit tests, item rectangles and the content
// width. Example with indent 19, xoff 0 and root lines: an item of level 1 gets x = 2 + 2 * 19 =
// 40 and its button centre at 40 - 9 = 31; a 16 pixel wide icon then starts at 40 and the label at
// 58. The dc must have the tree's font selected, because the label width is measured with it.
Parts TreeviewLayout(HWND h, Tree& t, Node* n, int row, HDC dc) {
  Parts p{};
  DWORD st = Style(h);
  int rh = Height(h, t), y = (row - t.top) * rh;
  // TVS_LINESATROOT counts only together with lines or buttons. Without it top-level items have no
  // button column and start at x = 2.
  bool rootLines = (st & TVS_LINESATROOT) && (st & (TVS_HASLINES | TVS_HASBUTTONS));
  int x = -t.xoff + 2 + (TreeviewLevel(n) + (rootLines ? 1 : 0)) * t.indent;
  p.button = (TreeviewLevel(n) > 0 || rootLines) ? x - t.indent / 2 : -1;
  int cx = 0, cy = 0;
  p.image = -1;
  if (t.images && ImageList_GetIconSize(t.images, &cx, &cy)) {
    p.image = x;
    x += cx + 2;
  }
  int w = TextWidth(dc, n->text) + 4;
  p.label = RECT{x, y, x + w, y + rh};
  return p;
}

// For a callback item the owner may fill the buffer or point pszText at a string of its own, so
// the result is read through pszText and not from buf. At most 259 bytes are taken, and a missing
// answer gives an empty string.
std::string TextOfNode(HWND h, Tree& t, Node* n) {
  if (!n->callback) return n->text;
  char buf[260] = {0};
  NMTVDISPINFO di{};
  di.item.mask = TVIF_TEXT;
  di.item.hItem = H(n);
  di.item.pszText = buf;
  di.item.cchTextMax = sizeof buf;
  di.item.lParam = n->data;
  NotifyNm(h, &di.hdr, TVN_GETDISPINFO);
  (void)t;
  if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACK) return {};
  return std::string(di.item.pszText, strnlen(di.item.pszText, sizeof buf - 1));
}

// Copies an item into a notification. For a null item only the mask is written, so the caller must
// pass a zeroed structure; hItem then stays null and tells the owner that there is no item.
void Describe(Node* n, TVITEM& it) {
  it.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  if (!n) return;
  it.hItem = H(n);
  it.state = n->state;
  it.stateMask = 0xFFFF;
  it.lParam = n->data;
  it.iImage = n->image;
  it.iSelectedImage = n->selImage;
}

int ContentWidth(HWND h, Tree& t) {
  const MeasureDC dc(TvFont(h, t));
  int w = 0, row = 0;
  // The layout subtracts xoff from each position, so adding it back gives a width that does not
  // depend on the current scroll position.
  for (Node* n : Rows(t)) w = std::max(w, TreeviewLayout(h, t, n, row++, dc).label.right + t.xoff);
  return w;
}

// Shows or hides the scroll bars, clamps top and xoff, and writes both into the bars. It has to
// run after anything that changes the rows, their height or their width; TreeviewRefresh does that
// and repaints too.
void TreeviewUpdateBars(HWND h, Tree& t) {
  // WM_SIZE leads back here through TreeviewRefresh, so a size message raised by ShowScrollBar
  // returns at once instead of recursing.
  if (t.layingOut) return;
  t.layingOut = true;
  int n = static_cast<int>(Rows(t).size());
  RECT cr;
  GetClientRect(h, &cr);
  int cw = ContentWidth(h, t);
  bool wantV = n > TreeviewPerPage(h, t), wantH = cw > cr.right;
  if (wantV != ((Style(h) & WS_VSCROLL) != 0)) ShowScrollBar(h, SB_VERT, wantV);
  if (wantH != ((Style(h) & WS_HSCROLL) != 0)) ShowScrollBar(h, SB_HORZ, wantH);
  // Read again because a bar that came or went changes the client area, and the page size and
  // limits below depend on it.
  GetClientRect(h, &cr);
  int page = TreeviewPerPage(h, t);
  t.top = std::clamp(t.top, 0, std::max(0, n - page));
  t.xoff = std::clamp(t.xoff, 0, std::max(0, cw - cr.right));
  if (Style(h) & WS_VSCROLL) {
    // The range ends at n - 1 because a scroll bar with a page stops at max - page + 1. With 30
    // rows and a page of 10 that is 29 - 10 + 1 = 20, the same limit as the clamp on top.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1), static_cast<UINT>(page), t.top, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
  if (Style(h) & WS_HSCROLL) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, cw - 1), static_cast<UINT>(cr.right), t.xoff, 0};
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  }
  t.layingOut = false;
}

void TreeviewRefresh(HWND h, Tree& t) {
  TreeviewUpdateBars(h, t);
  InvalidateRect(h, nullptr, TRUE);
}

bool Expand(HWND h, Tree& t, Node* n, UINT code, bool user);
void Delete(HWND h, Tree& t, Node* n);

// Accepts any row number and clamps it, so callers may pass negative or huge values. Nothing is
// repainted when the position stays the same.
void Scroll(HWND h, Tree& t, int top) {
  int n = static_cast<int>(Rows(t).size());
  top = std::clamp(top, 0, std::max(0, n - TreeviewPerPage(h, t)));
  if (top == t.top) return;
  t.top = top;
  TreeviewRefresh(h, t);
}

// Expands the closed ancestors first, since an item below a closed one has no row to scroll to.
// The owner can refuse an expansion, in which case the row is still missing and the result is
// false.
bool TreeviewEnsureVisible(HWND h, Tree& t, Node* n) {
  for (Node* p = n->parent; p && p != &t.root; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) Expand(h, t, p, TVE_EXPAND, false);
  int row = RowOf(t, n);
  if (row < 0) return false;
  int page = TreeviewPerPage(h, t);
  // Scrolls by the least amount needed. With a page of 10 and top 0, row 15 gives top = 15 - 10 +
  // 1 = 6, which puts it on the last full row.
  if (row < t.top) Scroll(h, t, row);
  else if (row >= t.top + page) Scroll(h, t, row - page + 1);
  return true;
}

// Moves the selection, or clears it when n is null. The owner is asked with TVN_SELCHANGING and
// can refuse with a nonzero answer; then the state bits, t.sel and the scroll position change, and
// TVN_SELCHANGED follows. Selecting the current item again only scrolls it into view, without
// notifications. False means that the selection was not moved to n.
bool TreeviewSelect(HWND h, Tree& t, Node* n, UINT action) {
  if (n == t.sel) {
    if (n) TreeviewEnsureVisible(h, t, n);
    return true;
  }
  NMTREEVIEW nm{};
  nm.action = action;
  Describe(t.sel, nm.itemOld);
  Describe(n, nm.itemNew);
  if (NotifyNm(h, &nm.hdr, TVN_SELCHANGING)) return false;
  if (n && !t.alive.count(n)) return false;  // gone while the parent was asked
  // The owner may also have deleted the old item while it was asked, so its state is touched only
  // if it is still alive.
  if (t.sel && !t.alive.count(t.sel)) t.sel = nullptr;
  if (t.sel) t.sel->state &= ~TVIS_SELECTED;
  t.sel = n;
  if (n) n->state |= TVIS_SELECTED, TreeviewEnsureVisible(h, t, n);
  InvalidateRect(h, nullptr, TRUE);
  NMTREEVIEW done{};
  done.action = action;
  // The old item is described again so that its state no longer shows TVIS_SELECTED. If it has
  // been deleted meanwhile, the copy taken before the change is sent instead.
  Describe(nm.itemOld.hItem ? TreeviewFind(t, nm.itemOld.hItem) : nullptr, done.itemOld);
  if (!done.itemOld.hItem) done.itemOld = nm.itemOld;
  Describe(n, done.itemNew);
  NotifyNm(h, &done.hdr, TVN_SELCHANGED);
  return true;
}

// Opens or closes an item. user is true for keyboard and mouse, which always notify; with false
// the notifications go out only until TVIS_EXPANDEDONCE is set. The result is true also when the
// item was already in the wanted state, and false when the owner refuses, the item has vanished or
// there is nothing to expand.
bool Expand(HWND h, Tree& t, Node* n, UINT code, bool user) {
  if (!n || n == &t.root) return false;
  bool open = (n->state & TVIS_EXPANDED) != 0;
  // TVE_TOGGLE is the two bits of TVE_COLLAPSE and TVE_EXPAND together, so this mask strips
  // modifiers: TVE_COLLAPSE | TVE_COLLAPSERESET leaves TVE_COLLAPSE. The modifier is tested later
  // on code itself.
  UINT what = code & TVE_TOGGLE;
  if (what == TVE_TOGGLE) what = open ? TVE_COLLAPSE : TVE_EXPAND;
  if (what == TVE_EXPAND && !HasKids(n)) return false;
  if (what == TVE_EXPAND && open) return true;
  // A reset goes on even if the item is already closed, because its kids still have to be removed.
  if (what == TVE_COLLAPSE && !open && !(code & TVE_COLLAPSERESET)) return true;
  // After the first expansion a program's request is carried out quietly.
  bool tell = user || !(n->state & TVIS_EXPANDEDONCE);
  NMTREEVIEW nm{};
  nm.action = what;
  Describe(n, nm.itemNew);
  if (tell && NotifyNm(h, &nm.hdr, TVN_ITEMEXPANDING)) return false;
  // The owner may have deleted the item while handling the notification.
  if (!t.alive.count(n)) return false;
  if (what == TVE_EXPAND) {
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->state &= ~TVIS_EXPANDED;
    // The selection cannot stay hidden inside a closed item.
    for (Node* p = t.sel ? t.sel->parent : nullptr; p; p = p->parent)
      if (p == n) {
        // The walk has to end here, since the selection it started from has just been changed.
        TreeviewSelect(h, t, n, TVC_UNKNOWN);
        break;
      }
    if (code & TVE_COLLAPSERESET) {
      // Cleared so that the next expansion is announced again and the owner can refill the item.
      n->state &= ~TVIS_EXPANDEDONCE;
      while (!n->kids.empty()) Delete(h, t, n->kids.back());
    }
  }
  TreeviewRefresh(h, t);
  if (tell && t.alive.count(n)) {
    NMTREEVIEW done{};
    done.action = what;
    Describe(n, done.itemNew);
    NotifyNm(h, &done.hdr, TVN_ITEMEXPANDED);
  }
  return true;
}

// Removes an item with everything below it. Kids go first and from the back, so each one's
// TVN_DELETEITEM arrives before its parent's, while the parent still exists. For the root only the
// kids are removed and the root stays usable. No refresh happens here; the callers do that once at
// the end.
void Delete(HWND h, Tree& t, Node* n) {
  while (!n->kids.empty()) Delete(h, t, n->kids.back());
  if (n == &t.root) return;
  NMTREEVIEW nm{};
  Describe(n, nm.itemOld);
  NotifyNm(h, &nm.hdr, TVN_DELETEITEM);
  Node* p = n->parent;
  auto& sib = p->kids;
  auto pos = std::find(sib.begin(), sib.end(), n);
  if (n == t.sel) {
    // The selection moves to a neighbour or the parent.
    Node* next = nullptr;
    // Among A, B, C, deleting a selected B selects C, and deleting a selected C selects B. An only
    // child passes the selection to its parent, or to nothing at top level.
    if (pos != sib.end() && pos + 1 != sib.end()) next = *(pos + 1);
    else if (pos != sib.begin() && pos != sib.end()) next = *(pos - 1);
    else if (p != &t.root) next = p;
    n->state &= ~TVIS_SELECTED;
    // Cleared before the new selection is made, so the notifications carry no old item and
    // TreeviewSelect does not touch the one being deleted. If the owner refuses the neighbour,
    // nothing is selected.
    t.sel = nullptr;
    if (next) TreeviewSelect(h, t, next, TVC_UNKNOWN);
    // Searched again because the owner may have changed the sibling list during the notifications,
    // which would leave the iterator invalid.
    pos = std::find(sib.begin(), sib.end(), n);
  }
  // Otherwise t.drop would keep pointing at freed memory.
  if (n == t.drop) t.drop = nullptr;
  if (pos != sib.end()) sib.erase(pos);
  // An item without children has nothing left that was expanded once: the
  // next expansion by program is reported again, so lazy owners refill it.
  if (sib.empty() && p != &t.root) p->state &= ~TVIS_EXPANDEDONCE;
  t.alive.erase(n);
  delete n;
}

// Takes over only the fields named in the mask, so the same code serves insertion and TVM_SETITEM.
// A null pszText leaves the text as it was.
void TreeviewReadItem(Node* n, const TVITEM& it) {
  if ((it.mask & TVIF_TEXT) && it.pszText) {
    n->callback = it.pszText == LPSTR_TEXTCALLBACK;
    n->text = n->callback ? "" : it.pszText;
  }
  if (it.mask & TVIF_IMAGE) n->image = it.iImage;
  if (it.mask & TVIF_SELECTEDIMAGE) n->selImage = it.iSelectedImage;
  if (it.mask & TVIF_PARAM) n->data = it.lParam;
  if (it.mask & TVIF_CHILDREN) n->children = it.cChildren;
  if (it.mask & TVIF_STATE) {
    UINT keep = TVIS_SELECTED;  // the selection changes only by selecting
    UINT mask = it.stateMask & ~keep;
    // Only bits in the mask change. With the state EXPANDED and SELECTED, a request to set BOLD
    // and clear SELECTED has its mask cut down to BOLD, and the result is EXPANDED, SELECTED and
    // BOLD.
    n->state = (n->state & ~mask) | (it.state & mask);
  }
}

// Creates an item below the given parent and returns it, or null without creating anything if the
// parent handle is unknown.
Node* TreeviewInsert(HWND h, Tree& t, const TVINSERTSTRUCT& ins) {
  Node* p = ParentOf(t, ins.hParent);
  if (!p) return nullptr;
  auto* n = new Node;
  n->parent = p;
  TreeviewReadItem(n, ins.item);
  n->state &= ~TVIS_SELECTED;
  t.alive.insert(n);
  auto& sib = p->kids;
  if (ins.hInsertAfter == TVI_FIRST) {
    sib.insert(sib.begin(), n);
  } else if (ins.hInsertAfter == TVI_SORT) {
    // Finds the first sibling that compares greater, so B goes between a and c, and an equal text
    // goes after those already there. This gives a sorted list only if the siblings were sorted
    // before.
    auto at = std::find_if(sib.begin(), sib.end(), [&](Node* k) { return CompareNoCase(k->text, n->text) > 0; });
    sib.insert(at, n);
  } else {
    Node* after = ins.hInsertAfter == TVI_LAST ? nullptr : TreeviewFind(t, ins.hInsertAfter);
    // A handle that is unknown or belongs to another parent is not found among these siblings, and
    // the new item is then appended.
    auto at = after ? std::find(sib.begin(), sib.end(), after) : sib.end();
    sib.insert(at == sib.end() ? sib.end() : at + 1, n);
  }
  TreeviewRefresh(h, t);
  return n;
}

// Stable, so items that compare equal keep their order. Only the pointers in the kids vectors
// move; handles, the selection and the expanded state stay valid.
void SortKids(Node* n, bool recurse, const std::function<bool(Node*, Node*)>& less) {
  std::stable_sort(n->kids.begin(), n->kids.end(), less);
  if (recurse)
    for (Node* k : n->kids) SortKids(k, true, less);
}

// Finds the item at a client position and reports in flags which part was hit; flags must not be
// null. Outside the client area the direction flags can combine, such as above and to the left,
// and no item is returned.
Node* TreeviewHitTest(HWND h, Tree& t, POINT pt, UINT* flags) {
  RECT cr;
  GetClientRect(h, &cr);
  *flags = 0;
  if (pt.y < 0) *flags |= TVHT_ABOVE;
  if (pt.y >= cr.bottom) *flags |= TVHT_BELOW;
  if (pt.x < 0) *flags |= TVHT_TOLEFT;
  if (pt.x >= cr.right) *flags |= TVHT_TORIGHT;
  if (*flags) return nullptr;
  auto rows = Rows(t);
  // With top 3, rows 17 high and y = 40 this is 3 + 40 / 17 = row 5.
  int row = t.top + pt.y / Height(h, t);
  if (row >= static_cast<int>(rows.size())) {
    *flags = TVHT_NOWHERE;
    return nullptr;
  }
  Node* n = rows[static_cast<size_t>(row)];
  const MeasureDC dc(TvFont(h, t));
  Parts p = TreeviewLayout(h, t, n, row, dc);
  int cx = 0, cy = 0;
  if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
  // The order of these tests settles overlaps. With indent 19 and a button centre at 31, the
  // button reaches from 22 to 40, but an icon starting at 40 is tested first and gets that pixel.
  if (pt.x >= p.label.left && pt.x < p.label.right) *flags = TVHT_ONITEMLABEL;
  else if (p.image >= 0 && pt.x >= p.image && pt.x < p.image + cx) *flags = TVHT_ONITEMICON;
  else if (pt.x >= p.label.right) *flags = TVHT_ONITEMRIGHT;
  else if (p.button >= 0 && HasKids(n) && (Style(h) & TVS_HASBUTTONS) && std::abs(pt.x - p.button) <= t.indent / 2)
    *flags = TVHT_ONITEMBUTTON;
  else *flags = TVHT_ONITEMINDENT;
  return n;
}

// Draws every second pixel, for vertical or horizontal lines only: unless x1 equals x2 the line is
// taken as horizontal at y1.
void DottedLine(HDC dc, int x1, int y1, int x2, int y2) {
  COLORREF c = GetSysColor(COLOR_GRAYTEXT);
  if (x1 == x2)
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 2) SetPixel(dc, x1, y, c);
  else
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2) SetPixel(dc, x, y1, c);
}

// Paints the background and then the rows from top down to the first one below the client area.
// The geometry comes from TreeviewLayout, so what is drawn matches what TreeviewHitTest reports.
void PaintTree(HWND h, Tree& t, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  HFONT font = TvFont(h, t);
  // Selected before the loop because TreeviewLayout measures the labels with this dc.
  SelectObject(p.dc, font);
  RECT cr;
  GetClientRect(h, &cr);
  HBRUSH bg = CreateSolidBrush(t.bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : t.bk);
  FillRect(p.dc, &cr, bg);
  DeleteObject(bg);
  DWORD st = Style(h);
  bool focus = GetFocus() == h;
  int rh = Height(h, t);
  auto rows = Rows(t);
  SetBkMode(p.dc, TRANSPARENT);
  for (int row = t.top; row < static_cast<int>(rows.size()); ++row) {
    Node* n = rows[static_cast<size_t>(row)];
    Parts pt = TreeviewLayout(h, t, n, row, p.dc);
    int y = pt.label.top, mid = y + rh / 2;
    if (y >= cr.bottom) break;
    if ((st & TVS_HASLINES) && pt.button >= 0) {
      auto& sib = n->parent->kids;
      // The vertical line ends at the middle of the last sibling. It starts at the middle only for
      // the very first top-level item; the first kid of any other item is joined to its parent
      // above.
      bool last = sib.back() == n, first = sib.front() == n && n->parent == &t.root;
      DottedLine(p.dc, pt.button, first ? mid : y, pt.button, last ? mid : y + rh);
      DottedLine(p.dc, pt.button, mid, pt.button + t.indent / 2, mid);
      // Lines of the ancestors that have siblings below.
      int x = pt.button;
      for (Node* a = n->parent; a && a != &t.root; a = a->parent) {
        // Each ancestor's button column lies one indent further left, so x and a move up together.
        x -= t.indent;
        if (a->parent->kids.back() != a && (a->parent != &t.root || (st & TVS_LINESATROOT))) DottedLine(p.dc, x, y, x, y + rh);
      }
    }
    if ((st & TVS_HASBUTTONS) && pt.button >= 0 && HasKids(n)) {
      // Right and bottom are exclusive in a RECT, so this is a box of 9 by 9 pixels centred on the
      // button.
      RECT b{pt.button - 4, mid - 4, pt.button + 5, mid + 5};
      FillRect(p.dc, &b, SysBrush(COLOR_WINDOW));
      FrameRect(p.dc, &b, SysBrush(COLOR_GRAYTEXT));
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
      HGDIOBJ old = SelectObject(p.dc, pen);
      MoveToEx(p.dc, pt.button - 2, mid, nullptr);
      // LineTo leaves out its end point, so the bar covers five pixels, from -2 to +2. The
      // vertical stroke below turns the minus into a plus for a closed item.
      LineTo(p.dc, pt.button + 3, mid);
      if (!(n->state & TVIS_EXPANDED)) {
        MoveToEx(p.dc, pt.button, mid - 2, nullptr);
        LineTo(p.dc, pt.button, mid + 3);
      }
      // The pen has to be out of the dc before it can be deleted.
      SelectObject(p.dc, old);
      DeleteObject(pen);
    }
    bool sel = n == t.sel;
    if (pt.image >= 0) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(t.images, &cx, &cy);
      ImageList_Draw(t.images, sel ? n->selImage : n->image, p.dc, pt.image, y + (rh - cy) / 2, ILD_NORMAL);
    }
    // The selection is shown with focus or with TVS_SHOWSELALWAYS, the drop target always. Without
    // focus the selection gets the button face colour and keeps the normal text colour.
    bool hilite = (sel && (focus || (st & TVS_SHOWSELALWAYS))) || n == t.drop;
    COLORREF tc = t.text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : t.text;
    if (hilite) {
      bool strong = focus || n == t.drop;
      FillRect(p.dc, &pt.label, SysBrush(strong ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      if (strong) tc = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    SetTextColor(p.dc, tc);
    if (n->state & TVIS_BOLD) SelectObject(p.dc, BoldFont());
    std::string s = TextOfNode(h, t, n);
    RECT tr = pt.label;
    tr.left += 2;
    DrawText(p.dc, s.c_str(), static_cast<int>(s.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Back to the normal font after a bold item, since the next row's label is measured with this
    // dc.
    SelectObject(p.dc, font);
    if (sel && focus) DrawFocusRect(p.dc, &pt.label);
  }
}

void TreeviewMove(HWND h, Tree& t, Node* to) {
  if (to) TreeviewSelect(h, t, to, TVC_BYKEYBOARD);
}

// Handles a navigation key and returns true if it was used up; false lets the message go on to
// DefWindowProc.
bool TreeviewKey(HWND h, Tree& t, UINT vk) {
  auto rows = Rows(t);
  // The empty tree has to leave here, because the clamp in at needs n - 1 to be at least 0 and
  // would index an empty vector.
  if (rows.empty()) return vk == VK_UP || vk == VK_DOWN;
  Node* cur = t.sel;
  int row = cur ? RowOf(t, cur) : -1;
  int n = static_cast<int>(rows.size()), page = TreeviewPerPage(h, t);
  // Clamps the row, so moves past either end stop at the first or last row. Without a selection
  // row is -1, and Down therefore picks row 0.
  auto at = [&](int r) { return rows[static_cast<size_t>(std::clamp(r, 0, n - 1))]; };
  switch (vk) {
    case VK_UP: TreeviewMove(h, t, at(row < 0 ? 0 : row - 1)); return true;
    case VK_DOWN: TreeviewMove(h, t, at(row + 1)); return true;
    case VK_HOME: TreeviewMove(h, t, at(0)); return true;
    case VK_END: TreeviewMove(h, t, at(n - 1)); return true;
    // A page move keeps one row in common: with a page of 10, row 20 goes up to 11 or down to 29.
    case VK_PRIOR: TreeviewMove(h, t, at(row - page + 1)); return true;
    case VK_NEXT: TreeviewMove(h, t, at(row + page - 1)); return true;
    case VK_LEFT:
      if (!cur) return true;
      // Left closes an open item first, and only on a closed one does it move to the parent. Right
      // mirrors this: open first, then move to the first kid.
      if (cur->state & TVIS_EXPANDED) Expand(h, t, cur, TVE_COLLAPSE, true);
      else if (cur->parent != &t.root) TreeviewMove(h, t, cur->parent);
      return true;
    case VK_RIGHT:
      if (!cur || !HasKids(cur)) return true;
      if (!(cur->state & TVIS_EXPANDED)) Expand(h, t, cur, TVE_EXPAND, true);
      else if (!cur->kids.empty()) TreeviewMove(h, t, cur->kids.front());
      return true;
    case VK_ADD:
      if (cur) Expand(h, t, cur, TVE_EXPAND, true);
      return true;
    case VK_SUBTRACT:
      if (cur) Expand(h, t, cur, TVE_COLLAPSE, true);
      return true;
    case VK_RETURN: NotifySimple(h, NM_RETURN); return true;
  }
  return false;
}

// Window procedure of the class. Cases that return are finished here, while those that break also
// get the default handling at the end.
LRESULT TreeviewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Tree>(h);
  Tree& t = *sp;
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintTree(h, t, wParam);
      return 0;
    // Reported as done because PaintTree fills the whole client area itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      TreeviewRefresh(h, t);
      break;
    case WM_SETFONT:
      t.font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) TreeviewRefresh(h, t);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t.font);
    // Without this a dialog would keep the arrow keys for moving between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      NotifySimple(h, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: {
      NMTVKEYDOWN kd{};
      kd.wVKey = static_cast<WORD>(wParam);
      kd.flags = 0;
      NotifyNm(h, &kd.hdr, TVN_KEYDOWN);
      if (TreeviewKey(h, t, static_cast<UINT>(wParam))) return 0;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      UINT f;
      Node* n = TreeviewHitTest(h, t, pt, &f);
      // A click on the button only expands or collapses; it does not select the item or start a
      // click.
      if (n && (f & TVHT_ONITEMBUTTON)) {
        Expand(h, t, n, TVE_TOGGLE, true);
        return 0;
      }
      bool onItem = n && ((f & TVHT_ONITEM) || (Style(h) & TVS_FULLROWSELECT));
      if (onItem) TreeviewSelect(h, t, n, TVC_BYMOUSE);
      if (msg == WM_LBUTTONDBLCLK) {
        // The owner can suppress the toggle with a nonzero answer, and may have deleted the item
        // while handling NM_DBLCLK or the selection change.
        if (!NotifySimple(h, NM_DBLCLK) && onItem && t.alive.count(n)) Expand(h, t, n, TVE_TOGGLE, true);
        return 0;
      }
      t.clickPending = true;
      // Capture makes the button release arrive here even outside the window, so the pending click
      // gets finished.
      SetCapture(h);
      return 0;
    }
    case WM_LBUTTONUP:
      if (!t.clickPending) return 0;
      // Cleared before the capture is released, because that sends WM_CAPTURECHANGED back to this
      // window.
      t.clickPending = false;
      if (GetCapture() == h) ReleaseCapture();
      NotifySimple(h, NM_CLICK);
      return 0;
    case WM_RBUTTONDOWN:
      if (GetFocus() != h) SetFocus(h);
      t.rclickPending = true;
      return 0;
    case WM_RBUTTONUP:
      if (!t.rclickPending) break;
      t.rclickPending = false;
      // A nonzero answer to NM_RCLICK means that the owner dealt with the click; otherwise
      // WM_CONTEXTMENU follows, which carries screen coordinates.
      if (!NotifySimple(h, NM_RCLICK)) {
        POINT sp2{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(h, &sp2);
        SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(sp2.x, sp2.y));
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the release will not arrive and the click is dropped.
      if (reinterpret_cast<HWND>(lParam) != h) t.clickPending = false;
      return 0;
    case WM_VSCROLL: {
      int page = TreeviewPerPage(h, t);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: Scroll(h, t, t.top - 1); break;
        case SB_LINEDOWN: Scroll(h, t, t.top + 1); break;
        case SB_PAGEUP: Scroll(h, t, t.top - page); break;
        case SB_PAGEDOWN: Scroll(h, t, t.top + page); break;
        case SB_TOP: Scroll(h, t, 0); break;
        // Any number beyond the last row will do, since Scroll clamps it.
        case SB_BOTTOM: Scroll(h, t, 1 << 20); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: Scroll(h, t, static_cast<short>(HIWORD(wParam))); break;
      }
      return 0;
    }
    case WM_HSCROLL: {
      RECT cr;
      GetClientRect(h, &cr);
      int x = t.xoff;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: x -= 8; break;
        case SB_LINEDOWN: x += 8; break;
        case SB_PAGEUP: x -= cr.right; break;
        case SB_PAGEDOWN: x += cr.right; break;
        case SB_TOP: x = 0; break;
        case SB_BOTTOM: x = 1 << 20; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = static_cast<short>(HIWORD(wParam)); break;
        default: return 0;
      }
      // One clamp covers all cases above, including the deliberately large value for SB_BOTTOM.
      x = std::clamp(x, 0, std::max(0, ContentWidth(h, t) - cr.right));
      if (x != t.xoff) t.xoff = x, TreeviewRefresh(h, t);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // A positive delta means away from the user and moves the view up. One notch is WHEEL_DELTA
      // and gives 3 rows, two notches 6.
      Scroll(h, t, t.top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;

    case TVM_INSERTITEM: {
      auto* ins = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
      return ins ? reinterpret_cast<LRESULT>(H(TreeviewInsert(h, t, *ins))) : 0;
    }
    case TVM_DELETEITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lParam);
      if (!item) return FALSE;
      // TVI_ROOT is a constant and not an item, so TreeviewFind would refuse it; here it stands
      // for all items.
      Node* n = item == TVI_ROOT ? &t.root : TreeviewFind(t, item);
      if (!n) return FALSE;
      // The selection is cleared before everything is deleted. Otherwise Delete would pass it from
      // neighbour to neighbour, with notifications at each step.
      if (n == &t.root && t.sel) {
        TreeviewSelect(h, t, nullptr, TVC_UNKNOWN);
        // Still set if the owner refused the change; the item is about to go, so the selection is
        // dropped regardless.
        if (t.sel) t.sel->state &= ~TVIS_SELECTED, t.sel = nullptr;
      }
      Delete(h, t, n);
      if (n == &t.root) t.sel = nullptr, t.top = 0;
      TreeviewRefresh(h, t);
      return TRUE;
    }
    case TVM_EXPAND: return Expand(h, t, TreeviewFind(t, reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      // By the message's convention the caller puts the item handle at the start of the RECT, so
      // it has to be read before the rectangle is written there. The result is false for an item
      // below a collapsed one.
      Node* n = TreeviewFind(t, *reinterpret_cast<HTREEITEM*>(r));
      int row = n ? RowOf(t, n) : -1;
      if (row < 0) return FALSE;
      const MeasureDC dc(TvFont(h, t));
      Parts p = TreeviewLayout(h, t, n, row, dc);
      RECT cr;
      GetClientRect(h, &cr);
      *r = wParam ? p.label : RECT{0, p.label.top, cr.right, p.label.bottom};
      return TRUE;
    }
    // Counts items in collapsed branches too, but not the hidden root.
    case TVM_GETCOUNT: return static_cast<LRESULT>(t.alive.size());
    case TVM_GETINDENT: return t.indent;
    case TVM_SETINDENT:
      t.indent = std::max(4, static_cast<int>(wParam));
      TreeviewRefresh(h, t);
      return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? t.stateImages : t.images);
    case TVM_SETIMAGELIST: {
      // A reference to the chosen member, so the swap below works for either list. The old list
      // goes back to the caller and is not destroyed here.
      HIMAGELIST& slot = wParam == TVSIL_STATE ? t.stateImages : t.images;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      TreeviewRefresh(h, t);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lParam);
      Node* n = TreeviewFind(t, item);
      Node* r = nullptr;
      auto rows = Rows(t);
      switch (wParam) {
        case TVGN_ROOT: r = t.root.kids.empty() ? nullptr : t.root.kids.front(); break;
        case TVGN_CARET: r = t.sel; break;
        case TVGN_DROPHILITE: r = t.drop; break;
        case TVGN_FIRSTVISIBLE: r = t.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(t.top)] : nullptr; break;
        // The last row of the expanded tree, which may lie far below the window, whereas
        // TVGN_FIRSTVISIBLE is the row at the top of the window.
        case TVGN_LASTVISIBLE: r = rows.empty() ? nullptr : rows.back(); break;
        case TVGN_CHILD: {
          Node* p = (!item || item == TVI_ROOT) ? &t.root : n;
          r = p && !p->kids.empty() ? p->kids.front() : nullptr;
          break;
        }
        // Top-level items report no parent, so the address of the hidden root never leaves as a
        // handle.
        case TVGN_PARENT: r = n && n->parent != &t.root ? n->parent : nullptr; break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
          if (!n) break;
          auto& sib = n->parent->kids;
          auto pos = std::find(sib.begin(), sib.end(), n);
          if (wParam == TVGN_NEXT && pos + 1 < sib.end()) r = *(pos + 1);
          if (wParam == TVGN_PREVIOUS && pos != sib.begin()) r = *(pos - 1);
          break;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
          int row = n ? RowOf(t, n) : -1;
          if (row < 0) break;
          row += wParam == TVGN_NEXTVISIBLE ? 1 : -1;
          if (row >= 0 && row < static_cast<int>(rows.size())) r = rows[static_cast<size_t>(row)];
          break;
        }
      }
      return reinterpret_cast<LRESULT>(H(r));
    }
    case TVM_SELECTITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lParam);
      Node* n = TreeviewFind(t, item);
      // A null handle is allowed and clears the selection or the drop target; only a handle that
      // is given but unknown fails.
      if (item && !n) return FALSE;
      switch (wParam) {
        case TVGN_CARET: return TreeviewSelect(h, t, n, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
          t.drop = n;
          InvalidateRect(h, nullptr, TRUE);
          return TRUE;
        case TVGN_FIRSTVISIBLE: {
          if (!n) return FALSE;
          TreeviewEnsureVisible(h, t, n);
          // After the ancestors are open, the row is moved to the top as far as the clamp allows:
          // with 30 rows and a page of 10, row 25 ends up under top = 20.
          Scroll(h, t, RowOf(t, n));
          return TRUE;
        }
      }
      return FALSE;
    }
    case TVM_GETITEM: {
      auto* it = reinterpret_cast<TVITEM*>(lParam);
      Node* n = it ? TreeviewFind(t, it->hItem) : nullptr;
      if (!n) return FALSE;
      if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        std::string s = TextOfNode(h, t, n);
        // Leaves room for the terminator: a cchTextMax of 10 copies at most 9 bytes.
        size_t k = std::min(s.size(), static_cast<size_t>(it->cchTextMax - 1));
        if (k < s.size()) k = CharStart(s, k);
        memcpy(it->pszText, s.data(), k);
        it->pszText[k] = 0;
      }
      if (it->mask & TVIF_IMAGE) it->iImage = n->image;
      if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selImage;
      if (it->mask & TVIF_PARAM) it->lParam = n->data;
      if (it->mask & TVIF_STATE) it->state = n->state & it->stateMask;
      // With children at -2 the answer is worked out as 0 or 1 from the kids present; the marker
      // itself is not returned.
      if (it->mask & TVIF_CHILDREN) it->cChildren = n->children == -2 ? (n->kids.empty() ? 0 : 1) : n->children;
      return TRUE;
    }
    case TVM_SETITEM: {
      auto* it = reinterpret_cast<const TVITEM*>(lParam);
      Node* n = it ? TreeviewFind(t, it->hItem) : nullptr;
      if (!n) return FALSE;
      TreeviewReadItem(n, *it);
      TreeviewRefresh(h, t);
      return TRUE;
    }
    case TVM_GETVISIBLECOUNT: return TreeviewPerPage(h, t);
    case TVM_HITTEST: {
      auto* hi = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!hi) return 0;
      hi->hItem = H(TreeviewHitTest(h, t, hi->pt, &hi->flags));
      return reinterpret_cast<LRESULT>(hi->hItem);
    }
    case TVM_SORTCHILDREN: {
      Node* n = ParentOf(t, reinterpret_cast<HTREEITEM>(lParam));
      if (!n) return FALSE;
      // Compares the stored text, without asking the owner. A nonzero wParam sorts all levels
      // below as well.
      SortKids(n, wParam != 0, [](Node* a, Node* b) { return CompareNoCase(a->text, b->text) < 0; });
      TreeviewRefresh(h, t);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
      Node* n = cb ? ParentOf(t, cb->hParent) : nullptr;
      if (!n || !cb->lpfnCompare) return FALSE;
      // The owner's function gets the lParam values of the two items, not their handles, and only
      // the direct kids are sorted.
      SortKids(n, false, [cb](Node* a, Node* b) { return cb->lpfnCompare(a->data, b->data, cb->lParam) < 0; });
      TreeviewRefresh(h, t);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = TreeviewFind(t, reinterpret_cast<HTREEITEM>(lParam));
      return n && TreeviewEnsureVisible(h, t, n) ? TRUE : FALSE;
    }
    case TVM_SETITEMHEIGHT: {
      int old = Height(h, t);
      auto v = static_cast<short>(wParam);
      // Zero or a negative height goes back to the automatic one. The message returns the height
      // that was in effect before, even if it was computed.
      t.itemHeight = v <= 0 ? -1 : v;
      TreeviewRefresh(h, t);
      return old;
    }
    case TVM_GETITEMHEIGHT: return Height(h, t);
    case TVM_SETBKCOLOR: {
      COLORREF old = t.bk;
      // CLR_NONE has the value -1, which in this message asks for the system colour again. The
      // same -1 is returned below when no colour had been set.
      t.bk = static_cast<COLORREF>(lParam) == CLR_NONE ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_SETTEXTCOLOR: {
      COLORREF old = t.text;
      t.text = static_cast<COLORREF>(lParam) == CLR_NONE ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old);
    }
    case WM_DESTROY: {
      // Owners free their item data on TVN_DELETEITEM while the window still exists.
      if (t.sel) t.sel->state &= ~TVIS_SELECTED, t.sel = nullptr;
      // With the selection already cleared, Delete looks for no neighbours and the owner gets only
      // TVN_DELETEITEM, once for each item.
      Delete(h, t, &t.root);
      break;
    }
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterTreeView() { RegisterClass(WC_TREEVIEW, TreeviewProc); }

}  // namespace ctl
