// The header control "SysHeader32": a row of column titles with dividers
// that can be dragged and double-clicked. It asks its parent once with
// WM_NOTIFYFORMAT and reports in the wide codes when the parent wants them
// (a list view does), with the same structures as the narrow ones.
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "gdi/afxgdi.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

// One column. The bitmap is held as a bare handle and is not freed by this code. The text belongs
// to the item, so a caller's buffer may go away once the insert or set message has returned.
struct HdItem {
  std::string text;
  int cxy = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM data = 0;
  int image = -1;
  HBITMAP bitmap = nullptr;
};

// State of one header window. The order vector must stay a permutation of 0..items.size()-1,
// because the layout, hit test and paint code index items with its values unchecked; insert,
// delete and HDM_SETORDERARRAY each keep that rule. A value of -1 in track or pressed means that
// no such mouse action is running.
struct Header : Base {
  std::vector<HdItem> items;
  std::vector<int> order;  // display position -> index
  HIMAGELIST images = nullptr;
  HFONT font = nullptr;
  bool wide = false;
  int track = -1;  // item whose divider is dragged
  // Pointer x at the press, the width at that moment, and the last width accepted during the drag.
  int trackX = 0, trackW = 0, trackNow = 0;
  int pressed = -1;  // item pressed as a button
  bool pressedIn = false;
};

constexpr int kDivider = 4;  // half width of the divider's grip

HFONT HdFont(HWND h, Header& hd) { return hd.font ? hd.font : FontOf(h); }

// Narrow codes are the wide ones + 20.
UINT Code(const Header& hd, UINT narrow) { return hd.wide ? narrow - 20 : narrow; }

// With no parent, or with an answer other than NFR_UNICODE, the narrow codes stay in use. This
// runs at creation and again on NF_REQUERY, so a parent that changes its mind must send the
// requery.
void AskFormat(HWND h, Header& hd) {
  HWND p = GetParent(h);
  hd.wide = p && SendMessage(p, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(h), NF_QUERY) == NFR_UNICODE;
}

// Sends one notification and returns the parent's answer, which callers read as a refusal when it
// is nonzero. The structure lives on this stack frame, so it is good just for the length of the
// call. Click reports pass a null item.
LRESULT Report(HWND h, Header& hd, UINT narrow, int item, HDITEM* it) {
  NMHEADER nm{};
  nm.iItem = item;
  nm.iButton = 0;
  nm.pitem = it;
  return NotifyNm(h, &nm.hdr, Code(hd, narrow));
}

// The result is indexed by item, not by display position, while x runs in display order. With
// widths 50, 30, 20 and order 2, 0, 1, item 2 gets 0..20, item 0 gets 20..70 and item 1 gets
// 70..100.
std::vector<RECT> HeaderLayout(HWND h, const Header& hd) {
  RECT cr;
  GetClientRect(h, &cr);
  std::vector<RECT> rs(hd.items.size());
  int x = 0;
  for (int idx : hd.order) {
    rs[static_cast<size_t>(idx)] = RECT{x, 0, x + hd.items[static_cast<size_t>(idx)].cxy, cr.bottom};
    x += hd.items[static_cast<size_t>(idx)].cxy;
  }
  return rs;
}

// Hit test: the item under the point and whether it is on its right divider.
int Hit(HWND h, const Header& hd, POINT pt, UINT* flags) {
  RECT cr;
  GetClientRect(h, &cr);
  *flags = HHT_NOWHERE;
  // Captured mouse moves can lie above or below the control; they hit nothing even when x is over
  // a column.
  if (pt.y < 0 || pt.y >= cr.bottom) return -1;
  auto rs = HeaderLayout(h, hd);
  // Dividers first, from the right, so that a zero-width column's divider
  // can still be reached.
  for (size_t k = hd.order.size(); k-- > 0;) {
    int idx = hd.order[k];
    const RECT& r = rs[static_cast<size_t>(idx)];
    // A column ending at x = 50 has its grip at 46..53. If a zero-width column follows, it also
    // ends at 50, and the backward walk meets it first, so dragging there opens the hidden column
    // instead of resizing its neighbour.
    if (pt.x >= r.right - kDivider && pt.x < r.right + kDivider) {
      *flags = r.right == r.left ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
      return idx;
    }
  }
  // The rectangles do not overlap and an empty one contains no point, so searching by index rather
  // than by display order finds the same item.
  for (size_t i = 0; i < rs.size(); ++i)
    if (PtInRect(&rs[i], pt)) {
      *flags = HHT_ONHEADER;
      return static_cast<int>(i);
    }
  return -1;
}

// Copies out the fields named in the mask. HDI_ORDER is left to HDM_GETITEM, since the position is
// kept in the order vector and not in the item.
void HeaderFill(const HdItem& src, HDITEM* it) {
  if (it->mask & HDI_WIDTH) it->cxy = src.cxy;
  if ((it->mask & HDI_TEXT) && it->pszText && it->cchTextMax > 0) {
    // One place is kept for the terminator: with cchTextMax 4, "Name" comes back as "Nam".
    size_t k = std::min(src.text.size(), static_cast<size_t>(it->cchTextMax - 1));
    memcpy(it->pszText, src.text.data(), k);
    it->pszText[k] = 0;
  }
  if (it->mask & HDI_FORMAT) it->fmt = src.fmt;
  if (it->mask & HDI_LPARAM) it->lParam = src.data;
  if (it->mask & HDI_IMAGE) it->iImage = src.image;
  if (it->mask & HDI_BITMAP) it->hbm = src.bitmap;
}

// The reverse of HeaderFill, used for new items and for changes; fields outside the mask keep
// their values. HDI_ORDER is again the caller's work, through PlaceOrder.
void Apply(HdItem& dst, const HDITEM& it) {
  if (it.mask & HDI_WIDTH) dst.cxy = std::max(0, it.cxy);
  // LPSTR_TEXTCALLBACK is a marker value and not a real string, so reading through it would crash;
  // the old text is kept instead.
  if ((it.mask & HDI_TEXT) && it.pszText && it.pszText != LPSTR_TEXTCALLBACK) dst.text = it.pszText;
  if (it.mask & HDI_FORMAT) dst.fmt = it.fmt;
  if (it.mask & HDI_LPARAM) dst.data = it.lParam;
  if (it.mask & HDI_IMAGE) dst.image = it.iImage;
  if (it.mask & HDI_BITMAP) dst.bitmap = it.hbm;
}

// Moves an index to a display position, or adds it if it is new. The old entry goes first, so pos
// counts in the shortened list: moving 0 to position 2 in 0, 1, 2 leaves 1, 2 and then gives 1, 2,
// 0. Clamping after the removal lets too large a position mean the end.
void PlaceOrder(Header& hd, int idx, int pos) {
  hd.order.erase(std::remove(hd.order.begin(), hd.order.end(), idx), hd.order.end());
  pos = std::clamp(pos, 0, static_cast<int>(hd.order.size()));
  hd.order.insert(hd.order.begin() + pos, idx);
}

// A change asked for by a message or by the user: the parent may refuse it.
bool Change(HWND h, Header& hd, int idx, HDITEM it) {
  if (idx < 0 || idx >= static_cast<int>(hd.items.size())) return false;
  // The item is this function's own copy and the parent gets a pointer to it, so edits the parent
  // makes here are what Apply stores, while the sender's structure stays untouched.
  if (Report(h, hd, HDN_ITEMCHANGINGA, idx, &it)) return false;
  Apply(hd.items[static_cast<size_t>(idx)], it);
  if (it.mask & HDI_ORDER) PlaceOrder(hd, idx, it.iOrder);
  InvalidateRect(h, nullptr, TRUE);
  Report(h, hd, HDN_ITEMCHANGEDA, idx, &it);
  return true;
}

// Takes the same road as HDM_SETITEM, so a width set by dragging can also be refused or altered by
// the parent.
void SetWidth(HWND h, Header& hd, int idx, int w) {
  HDITEM it{};
  it.mask = HDI_WIDTH;
  it.cxy = std::max(0, w);
  Change(h, hd, idx, it);
}

void PaintHeader(HWND h, Header& hd, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  SelectObject(p.dc, HdFont(h, hd));
  RECT cr;
  GetClientRect(h, &cr);
  FillRect(p.dc, &cr, SysBrush(COLOR_BTNFACE));
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  auto rs = HeaderLayout(h, hd);
  int right = 0;
  for (int idx : hd.order) {
    const HdItem& item = hd.items[static_cast<size_t>(idx)];
    RECT r = rs[static_cast<size_t>(idx)];
    // Taken before the zero-width test, so the filler after the loop starts where the last column
    // in display order ends, even if that column is hidden.
    right = r.right;
    if (r.right <= r.left) continue;
    bool down = idx == hd.pressed && hd.pressedIn;
    // The parent paints the whole cell of an owner-drawn item, edge included; it sees the pressed
    // state just through ODS_SELECTED.
    if (item.fmt & HDF_OWNERDRAW) {
      DRAWITEMSTRUCT di{};
      di.CtlType = ODT_HEADER;
      di.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
      di.itemID = static_cast<UINT>(idx);
      di.itemAction = ODA_DRAWENTIRE;
      di.itemState = down ? ODS_SELECTED : 0;
      di.hwndItem = h;
      di.hDC = p.dc;
      di.rcItem = r;
      di.itemData = static_cast<ULONG_PTR>(item.data);
      SendMessage(GetParent(h), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
      continue;
    }
    RECT e = r;
    if (down) {
      FrameRect(p.dc, &e, SysBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(p.dc, &e, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    RECT t{r.left + 6, r.top, r.right - 6, r.bottom};
    // The text and image move by one pixel with the flat frame, which makes the button look pushed
    // in.
    if (down) OffsetRect(&t, 1, 1);
    int cx = 0, cy = 0;
    if ((item.fmt & HDF_IMAGE) && hd.images && item.image >= 0 && ImageList_GetIconSize(hd.images, &cx, &cy)) {
      ImageList_Draw(hd.images, item.image, p.dc, t.left, (r.top + r.bottom - cy) / 2, ILD_NORMAL);
      // With 16 pixel icons in a column starting at 0, the icon sits at 6 and the text begins at 6
      // + 16 + 4 = 26.
      t.left += cx + 4;
    }
    // A narrow column can leave an empty or inverted text rectangle once the margins and icon are
    // taken off; drawing is skipped then.
    if (t.right > t.left && !item.text.empty()) {
      UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
      DrawText(p.dc, item.text.c_str(), static_cast<int>(item.text.size()), &t,
               align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  // The strip to the right of the last column gets a raised edge too, so the bar looks unbroken.
  if (right < cr.right) {
    RECT rest{right, 0, cr.right, cr.bottom};
    DrawEdge(p.dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
}

// Ends a divider drag. With apply false nothing is reported and the item's width is left as it
// stands.
void EndTrack(HWND h, Header& hd, bool apply) {
  int idx = hd.track;
  // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at once
  // and its handler would otherwise enter this function a second time for the same drag.
  hd.track = -1;
  if (GetCapture() == h) ReleaseCapture();
  if (idx < 0) return;
  HDITEM it{};
  it.mask = HDI_WIDTH;
  it.cxy = hd.trackNow;
  if (!apply) return;
  Report(h, hd, HDN_ENDTRACKA, idx, &it);
  // Under HDS_FULLDRAG the moves have normally stored this width already, and the test saves a
  // second round of change notifications. Without that style, this is where the new width takes
  // effect.
  if (hd.items[static_cast<size_t>(idx)].cxy != hd.trackNow) SetWidth(h, hd, idx, hd.trackNow);
}

LRESULT HeaderProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Header>(h);
  Header& hd = *sp;
  // Count taken on entry; the insert and delete cases below still see the old count after they
  // alter the vector.
  int n = static_cast<int>(hd.items.size());
  auto idx = static_cast<int>(wParam);
  switch (msg) {
    case WM_CREATE: AskFormat(h, hd); break;
    case WM_NOTIFYFORMAT:
      // The parent asks for a fresh query. The plain query falls through to NFR_ANSI, the format
      // this control itself uses.
      if (lParam == NF_REQUERY) {
        AskFormat(h, hd);
        return hd.wide ? NFR_UNICODE : NFR_ANSI;
      }
      return NFR_ANSI;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintHeader(h, hd, wParam);
      return 0;
    // PaintHeader fills the whole client area, so erasing first would just flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      hd.font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(hd.font);
    case WM_SETCURSOR: {
      POINT pt;
      // WM_SETCURSOR carries no coordinates, so the pointer position is fetched and converted for
      // the hit test.
      GetCursorPos(&pt);
      ScreenToClient(h, &pt);
      UINT f;
      Hit(h, hd, pt, &f);
      if (f & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      UINT f;
      int i = Hit(h, hd, pt, &f);
      if (i < 0) return 0;
      if (f & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        HDITEM it{};
        it.mask = HDI_WIDTH;
        it.cxy = hd.items[static_cast<size_t>(i)].cxy;
        if (Report(h, hd, HDN_BEGINTRACKA, i, &it)) return 0;  // the parent forbids it
        hd.track = i;
        hd.trackX = pt.x;
        // The starting width is read back from the structure after the parent has seen it, so a
        // value the parent wrote there becomes the base of the drag.
        hd.trackW = hd.trackNow = it.cxy;
        SetCapture(h);
        return 0;
      }
      if (Style(h) & HDS_BUTTONS) {
        hd.pressed = i;
        hd.pressedIn = true;
        SetCapture(h);
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (hd.track >= 0) {
        // The width follows the distance moved, which keeps the pointer's offset inside the grip.
        // Pressed at 98 on a column 100 wide, a move to 118 gives 120; moving far left stops at 0.
        int w = std::max(0, hd.trackW + pt.x - hd.trackX);
        if (w == hd.trackNow) return 0;
        HDITEM it{};
        it.mask = HDI_WIDTH;
        it.cxy = w;
        // A nonzero answer stops the drag outright, not just this step.
        if (Report(h, hd, HDN_TRACKA, hd.track, &it)) {
          EndTrack(h, hd, false);
          return 0;
        }
        hd.trackNow = w;
        if (Style(h) & HDS_FULLDRAG) SetWidth(h, hd, hd.track, w);
        return 0;
      }
      if (hd.pressed >= 0) {
        UINT f;
        // The grip zones do not count as inside the button, so sliding onto a divider releases the
        // pressed look, and sliding back restores it.
        bool in = Hit(h, hd, pt, &f) == hd.pressed && f == HHT_ONHEADER;
        if (in != hd.pressedIn) hd.pressedIn = in, InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (hd.track >= 0) {
        EndTrack(h, hd, true);
        return 0;
      }
      if (hd.pressed >= 0) {
        int i = hd.pressed;
        bool in = hd.pressedIn;
        // State is copied and reset before the release of the capture, since WM_CAPTURECHANGED
        // arrives during that call. The click goes out last, when the control is idle again.
        hd.pressed = -1;
        hd.pressedIn = false;
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        if (in) Report(h, hd, HDN_ITEMCLICKA, i, nullptr);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      UINT f;
      int i = Hit(h, hd, pt, &f);
      if (i < 0) return 0;
      if (f & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
        Report(h, hd, HDN_DIVIDERDBLCLICKA, i, nullptr);
      else if (Style(h) & HDS_BUTTONS)
        Report(h, hd, HDN_ITEMDBLCLICKA, i, nullptr);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture, or it was released, so a running drag or press is
      // abandoned without a click or an end-of-track report.
      if (reinterpret_cast<HWND>(lParam) != h) {
        if (hd.track >= 0) EndTrack(h, hd, false);
        if (hd.pressed >= 0) hd.pressed = -1, hd.pressedIn = false, InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && hd.track >= 0) EndTrack(h, hd, false);
      return 0;
    case HDM_GETITEMCOUNT: return n;
    case HDM_INSERTITEM: {
      auto* it = reinterpret_cast<const HDITEM*>(lParam);
      if (!it || idx < 0) return -1;
      HdItem item;
      Apply(item, *it);
      // An index past the end appends.
      int at = std::min(idx, n);
      hd.items.insert(hd.items.begin() + at, item);
      // Existing indices at or above the new one move up before PlaceOrder runs; otherwise it
      // would remove the old item's entry as a duplicate. Order 1, 0 with an insert at 1 becomes
      // 2, 0 and then 2, 1, 0.
      for (int& o : hd.order)
        if (o >= at) ++o;
      PlaceOrder(hd, at, (it->mask & HDI_ORDER) ? it->iOrder : at);
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM:
      if (idx < 0 || idx >= n) return FALSE;
      hd.items.erase(hd.items.begin() + idx);
      hd.order.erase(std::remove(hd.order.begin(), hd.order.end(), idx), hd.order.end());
      // Closes the gap in the numbering: order 2, 0, 1 without item 0 is first 2, 1 and then 1, 0.
      for (int& o : hd.order)
        if (o > idx) --o;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEM: {
      auto* it = reinterpret_cast<HDITEM*>(lParam);
      if (idx < 0 || idx >= n || !it) return FALSE;
      HeaderFill(hd.items[static_cast<size_t>(idx)], it);
      if (it->mask & HDI_ORDER)
        it->iOrder = static_cast<int>(std::find(hd.order.begin(), hd.order.end(), idx) - hd.order.begin());
      return TRUE;
    }
    case HDM_SETITEM: {
      auto* it = reinterpret_cast<const HDITEM*>(lParam);
      if (idx < 0 || idx >= n || !it) return FALSE;
      return Change(h, hd, idx, *it) ? TRUE : FALSE;
    }
    case HDM_LAYOUT: {
      auto* lay = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!lay || !lay->prc || !lay->pwpos) return FALSE;
      const MeasureDC dc(HdFont(h, hd));
      int ht = (Style(h) & HDS_HIDDEN) ? 0 : LineHeight(dc) + 6;
      RECT& r = *lay->prc;
      *lay->pwpos = WINDOWPOS{h, nullptr, r.left, r.top, r.right - r.left, ht, SWP_NOZORDER | SWP_NOACTIVATE};
      // Done after the WINDOWPOS above has read the old top. The caller gets the header's place in
      // one structure and the space left below it in the other: from top 0 and a line height of
      // 13, the header is 19 high and the rest starts at 19.
      r.top += ht;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* hi = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!hi) return -1;
      hi->iItem = Hit(h, hd, hi->pt, &hi->flags);
      return hi->iItem;
    }
    case HDM_GETITEMRECT: {
      if (idx < 0 || idx >= n || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = HeaderLayout(h, hd)[static_cast<size_t>(idx)];
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      HIMAGELIST old = hd.images;
      hd.images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(hd.images);
    case HDM_ORDERTOINDEX: return idx >= 0 && idx < n ? hd.order[static_cast<size_t>(idx)] : idx;
    case HDM_GETORDERARRAY: {
      auto* a = reinterpret_cast<int*>(lParam);
      // The caller states the array's length in wParam, and just an exact match with the item
      // count is accepted, as the array itself cannot be measured.
      if (!a || idx != n) return FALSE;
      std::copy(hd.order.begin(), hd.order.end(), a);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      auto* a = reinterpret_cast<const int*>(lParam);
      if (!a || idx != n) return FALSE;
      // Sorting a copy must give 0, 1, 2 and so on. The array 0, 2, 2 fails at place 1, so
      // duplicates and out-of-range values are refused before they can reach the unchecked
      // indexing in HeaderLayout.
      std::vector<int> o(a, a + n), sorted = o;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; ++i)
        if (sorted[static_cast<size_t>(i)] != i) return FALSE;  // not a permutation
      hd.order = o;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterHeader() { RegisterClass(WC_HEADER, HeaderProc); }

}  // namespace ctl
