// The tab control "SysTabControl32": one row of tabs over a raised page
// frame, the TCM_ messages, and TCN_SELCHANGING (which the parent may
// refuse) then TCN_SELCHANGE when a click or an arrow key changes the tab.
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

struct Tab {
  std::string text;
  int image = -1;
  LPARAM data = 0;
  DWORD state = 0;
};

// cur is the selected tab, or -1 for none, and focus is set along with it at every change.
// Insertions and deletions must shift both. A fixedW or fixedH of 0 means the size comes from the
// text or the font.
struct TabCtl : Base {
  std::vector<Tab> tabs;
  int cur = -1;
  int focus = -1;
  HIMAGELIST images = nullptr;
  int fixedW = 0, fixedH = 0;
};

// Used by layout, painting and TCM_ADJUSTRECT alike, so the three agree on where the page begins.
// A line height of 16 gives 22.
int TabRowHeight(HWND h, TabCtl& t) {
  if (t.fixedH) return t.fixedH;
  const MeasureDC dc(FontOf(h));
  int lh = LineHeight(dc);
  return lh + 6;
}

// The tabs' rectangles along the top, the selected one raised by 2 pixels.
std::vector<RECT> TabLayout(HWND h, TabCtl& t) {
  // One rectangle per tab, in the order of t.tabs, so an index into one fits the other. They are
  // the plain sizes; PaintTabs enlarges the selected one, and hit tests do not see that.
  std::vector<RECT> rs;
  const MeasureDC dc(FontOf(h));
  int x = 2, rh = TabRowHeight(h, t);
  for (auto& tab : t.tabs) {
    // Texts 40 and 30 pixels wide in a row 22 high give {2, 2, 54, 24} and {54, 2, 96, 24}.
    int w = t.fixedW ? t.fixedW : TextWidth(dc, tab.text) + 12;
    rs.push_back(RECT{x, 2, x + w, 2 + rh});
    x += w;
  }
  return rs;
}

// Does nothing for an index out of range or the tab already selected, so callers may pass cur - 1
// or cur + 1 unchecked. With notify set, the parent still sees the old tab during TCN_SELCHANGING
// and the new one during TCN_SELCHANGE.
void TabSelect(HWND h, TabCtl& t, int i, bool notify) {
  if (i < 0 || i >= static_cast<int>(t.tabs.size()) || i == t.cur) return;
  // A nonzero answer is the parent's refusal; nothing has been changed by then.
  if (notify && NotifySimple(h, TCN_SELCHANGING)) return;
  t.cur = t.focus = i;
  InvalidateRect(h, nullptr, TRUE);
  if (notify) NotifySimple(h, TCN_SELCHANGE);
}

// Copies just the fields named in the mask and leaves the rest of tab as it was, which lets
// TCM_INSERTITEM and TCM_SETITEM share it. It fails only on a null item.
bool TabReadItem(const TCITEM* it, Tab& tab) {
  if (!it) return false;
  if ((it->mask & TCIF_TEXT) && it->pszText) tab.text = it->pszText;
  if (it->mask & TCIF_IMAGE) tab.image = it->iImage;
  if (it->mask & TCIF_PARAM) tab.data = it->lParam;
  // Bits outside dwStateMask survive: state 01 with mask 10 and new value 11 becomes 11, the low
  // bit being the old one.
  if (it->mask & TCIF_STATE) tab.state = (tab.state & ~it->dwStateMask) | (it->dwState & it->dwStateMask);
  return true;
}

void PaintTabs(HWND h, TabCtl& t, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  RECT cr;
  GetClientRect(h, &cr);
  HBRUSH bg = CtlColor(h, p.dc, WM_CTLCOLORSTATIC);
  FillRect(p.dc, &cr, bg);
  auto rs = TabLayout(h, t);
  int rh = TabRowHeight(h, t);
  RECT body{cr.left, 2 + rh, cr.right, cr.bottom};
  // The page frame goes first so that the selected tab, drawn later, can cover the part of the
  // frame's top edge below it.
  DrawEdge(p.dc, &body, EDGE_RAISED, BF_RECT | BF_SOFT);
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  for (size_t i = 0; i < rs.size(); ++i) {
    RECT r = rs[i];
    bool sel = static_cast<int>(i) == t.cur;
    // {54, 2, 96, 24} grows to {52, 0, 98, 25}, and the fill reaches one row further to 26. That
    // hides the frame's two-pixel edge starting at 24, so the tab runs into its page.
    if (sel) InflateRect(&r, 2, 0), r.top -= 2, r.bottom += 1;
    RECT fill = r;
    fill.bottom += sel ? 1 : 0;
    FillRect(p.dc, &fill, SysBrush(COLOR_BTNFACE));
    // BF_BOTTOM is left out; a bottom edge would cut the tab off from the page.
    DrawEdge(p.dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    RECT tr = r;
    DrawText(p.dc, t.tabs[i].text.c_str(), static_cast<int>(t.tabs[i].text.size()), &tr,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (sel && GetFocus() == h) {
      RECT f = r;
      InflateRect(&f, -3, -3);
      DrawFocusRect(p.dc, &f);
    }
  }
}

LRESULT TabProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<TabCtl>(h);
  TabCtl& t = *sp;
  // Taken before the switch for the TCM_ messages. idx means something only where wParam is a tab
  // index, and n is out of date once a case adds or removes tabs.
  int n = static_cast<int>(t.tabs.size());
  auto idx = static_cast<int>(wParam);
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintTabs(h, t, wParam);
      return 0;
    case WM_ERASEBKGND: return 1;
    // Without this a dialog would use the arrow keys to move between controls, and WM_KEYDOWN
    // would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      NotifySimple(h, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      auto rs = TabLayout(h, t);
      for (size_t i = 0; i < rs.size(); ++i)
        if (PtInRect(&rs[i], pt)) {
          // Focus moves before the selection, so the parent hears NM_SETFOCUS ahead of
          // TCN_SELCHANGING. A click beside the tabs changes neither.
          if (!(Style(h) & TCS_FOCUSNEVER)) SetFocus(h);
          TabSelect(h, t, static_cast<int>(i), true);
          break;
        }
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT) {
        NMHDR nm{};
        NotifyNm(h, &nm, TCN_KEYDOWN);
        // There is no wrapping: TabSelect ignores a step past either end. With nothing selected,
        // Right gives index 0 and selects the first tab, while Left gives -2 and is ignored.
        TabSelect(h, t, t.cur + (wParam == VK_LEFT ? -1 : 1), true);
        return 0;
      }
      break;
    case TCM_GETITEMCOUNT: return n;
    case TCM_INSERTITEM: {
      Tab tab;
      if (!TabReadItem(reinterpret_cast<const TCITEM*>(lParam), tab)) return -1;
      // An index past the end appends and a negative one inserts at the front; the position really
      // used is returned.
      int at = std::clamp(idx, 0, n);
      t.tabs.insert(t.tabs.begin() + at, tab);
      // With no selection, the first tab becomes selected without a notification. Otherwise a tab
      // put at or before the selected one shifts the index, so the same tab stays selected: cur 1
      // and an insertion at 0 give cur 2.
      if (t.cur < 0) t.cur = t.focus = 0;
      else if (at <= t.cur) ++t.cur, t.focus = t.cur;
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case TCM_SETITEM:
      if (idx < 0 || idx >= n || !TabReadItem(reinterpret_cast<const TCITEM*>(lParam), t.tabs[static_cast<size_t>(idx)])) return FALSE;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEM: {
      auto* it = reinterpret_cast<TCITEM*>(lParam);
      if (idx < 0 || idx >= n || !it) return FALSE;
      const Tab& tab = t.tabs[static_cast<size_t>(idx)];
      if ((it->mask & TCIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        // One place is kept for the terminator: "Settings" with cchTextMax 5 is returned as
        // "Sett".
        size_t k = std::min(tab.text.size(), static_cast<size_t>(it->cchTextMax - 1));
        memcpy(it->pszText, tab.text.data(), k);
        it->pszText[k] = 0;
      }
      if (it->mask & TCIF_IMAGE) it->iImage = tab.image;
      if (it->mask & TCIF_PARAM) it->lParam = tab.data;
      if (it->mask & TCIF_STATE) it->dwState = tab.state & it->dwStateMask;
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (idx < 0 || idx >= n) return FALSE;
      t.tabs.erase(t.tabs.begin() + idx);
      // Removing the selected tab leaves none selected, and the parent is not told. Removing an
      // earlier one moves the index down with its tab: cur 2 becomes 1 after tab 0 goes.
      if (idx == t.cur) t.cur = -1;
      else if (idx < t.cur) --t.cur;
      t.focus = t.cur;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      t.tabs.clear();
      t.cur = t.focus = -1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT: {
      auto rs = TabLayout(h, t);
      if (idx < 0 || idx >= n || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = rs[static_cast<size_t>(idx)];
      return TRUE;
    }
    case TCM_GETCURSEL: return t.cur;
    case TCM_SETCURSEL: {
      int old = t.cur;
      if (idx < 0 || idx >= n) return -1;
      // Unlike a click or TCM_SETCURFOCUS, this change is silent. The caller gets the previous
      // index, which is -1 if there was none.
      TabSelect(h, t, idx, false);
      return old;
    }
    case TCM_GETCURFOCUS: return t.focus;
    case TCM_SETCURFOCUS: TabSelect(h, t, idx, true); return 0;
    case TCM_HITTEST: {
      auto* hi = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!hi) return -1;
      auto rs = TabLayout(h, t);
      hi->flags = TCHT_NOWHERE;
      for (size_t i = 0; i < rs.size(); ++i)
        if (PtInRect(&rs[i], hi->pt)) {
          hi->flags = TCHT_ONITEMLABEL;
          return static_cast<LRESULT>(i);
        }
      return -1;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      int rh = TabRowHeight(h, t);
      // The page area inside the frame, or the window around a page area.
      int s = wParam ? -1 : 1;
      // With a row height of 22, the window {0, 0, 200, 150} gives the page {4, 28, 196, 146}. A
      // nonzero wParam flips the sign and turns that page back into the same window.
      r->left += s * 4;
      r->right -= s * 4;
      r->top += s * (rh + 2 + 4);
      r->bottom -= s * 4;
      return 0;
    }
    case TCM_SETITEMSIZE: {
      // Read before the fields change. The height reported is the one in effect, even if it came
      // from the font.
      LRESULT old = MAKELONG(t.fixedW, TabRowHeight(h, t));
      // A width counts only with TCS_FIXEDWIDTH; without it tabs follow their text. A height of 0
      // goes back to the font's height.
      t.fixedW = (Style(h) & TCS_FIXEDWIDTH) ? LOWORD(lParam) : 0;
      t.fixedH = HIWORD(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = t.images;
      // The control borrows the list and does not destroy it; the old one is handed back to the
      // caller.
      t.images = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(t.images);
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterTab() { RegisterClass(WC_TABCONTROL, TabProc); }

}  // namespace ctl
