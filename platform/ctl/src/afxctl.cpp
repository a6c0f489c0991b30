// The out-of-line members of the MFC control classes (win/afxctl.h): owner
// draw handed back to the control object, the check list box, text getters
// into CString, image lists by handle, tooltips and the status bar.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "ctlint.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/afxview.h"

// The second name must be the real base class, because IsKindOf walks this chain: CCheckListBox,
// then CListBox, then CWnd.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

// The window layer's classes that hand out control objects: a real object
// of the control's class each time, never the window's own object cast.
CListCtrl& CListView::GetListCtrl() const {
  // The function returns a reference and so needs some object; this one is shared by all views
  // without a list and has no window behind it.
  static CListCtrl none;  // for a view not yet made
  CListCtrl* list = CWnd::FromHandleAs<CListCtrl>(m_hWnd);
  return list ? *list : none;
}
CTabCtrl* CPropertySheet::GetTabControl() const { return CWnd::FromHandleAs<CTabCtrl>(m_hTab); }

namespace ctl {
// Gives CWnd a maker for scroll bar objects, so its code can obtain a CScrollBar through a
// callback.
void RegisterScrollBarObjects() {
  CWnd::SetScrollBarMaker([](HWND h) { return CWnd::FromHandleAs<CScrollBar>(h); });
}
}  // namespace ctl

namespace {

// A message-map entry for WM_DRAWITEM and friends wins over the virtual.
template <class Fn>
BOOL ReflectOrCall(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult, Fn fn) {
  // TRUE means a map entry handled the message and set the result, so fn must not run as well.
  if (w->ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
  return fn() ? TRUE : FALSE;
}

// Reads a text of unknown length by asking for it with a growing buffer.
template <class Get>
CString ReadGrowing(Get get) {
  // Capacities go 256, 1024, 4096 and so on up to 1048576. The callback returns the characters
  // copied without the terminator; a count of cap - 1 may mean a cut text, so the next size is
  // tried. A text of exactly 255 characters just costs one more round, and one too long for the
  // last size comes back cut.
  CString s;
  for (int cap = 256; cap <= (1 << 20); cap *= 4) {
    LPTSTR p = s.GetBuffer(cap);
    // ReleaseBuffer measures up to the terminator, so a callback that writes nothing must still
    // leave a valid empty text.
    p[0] = 0;
    int n = get(p, cap);
    s.ReleaseBuffer();
    if (n < cap - 1) break;
  }
  return s;
}

// A CImageList object for a handle the caller set through a CImageList*.
// The views never own their handle: they let go of it before they go.
struct ImageListView {
  void operator()(CImageList* p) const {
    // Detaching first keeps the CImageList destructor from destroying a list that belongs to
    // someone else.
    p->Detach();
    delete p;
  }
};
// Keeps one wrapper per handle for the life of the program, so repeated calls with a handle return
// the same pointer. Callers must not delete it. A null handle gives null.
CImageList* ImageListFor(HIMAGELIST h) {
  if (!h) return nullptr;
  static std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList, ImageListView>> temps;
  auto& p = temps[h];
  if (!p) {
    p.reset(new CImageList);
    p->m_hImageList = h;
  }
  return p.get();
}

}  // namespace

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  // The lambda reports true whatever DrawItem did, so the message counts as handled and goes no
  // further.
  return ReflectOrCall(this, message, wParam, lParam, pResult, [&] {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return true;
  });
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  return ReflectOrCall(this, message, wParam, lParam, pResult, [&] {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return true;
  });
}

namespace {
// Shared by the list box and the combo box, whose owner-draw virtuals have the same names. Each
// message is offered to the message map first, then lParam is cast to the struct that belongs to
// it and passed to the virtual.
template <class T>
BOOL OwnerDrawNotify(T* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM:
      return ReflectOrCall(w, message, wParam, lParam, pResult, [&] {
        w->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return true;
      });
    case WM_MEASUREITEM:
      return ReflectOrCall(w, message, wParam, lParam, pResult, [&] {
        w->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return true;
      });
    case WM_COMPAREITEM:
      return ReflectOrCall(w, message, wParam, lParam, pResult, [&] {
        int r = w->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        // The comparison result is the answer the sorting control waits for, so it has to travel
        // back; the other three virtuals return nothing.
        if (pResult) *pResult = r;
        return true;
      });
    case WM_DELETEITEM:
      return ReflectOrCall(w, message, wParam, lParam, pResult, [&] {
        w->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return true;
      });
  }
  // The CWnd:: qualifier switches off virtual dispatch. A plain call would land in T's override,
  // which calls this function again without end.
  return w->CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
}  // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return OwnerDrawNotify(this, message, wParam, lParam, pResult);
}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return OwnerDrawNotify(this, message, wParam, lParam, pResult);
}

// Asks for the length first, since the copying call takes no buffer size. A negative length means
// there is no such item and gives an empty text.
void CListBox::GetText(int i, CString& s) const {
  int n = GetTextLen(i);
  if (n < 0) {
    s.Empty();
    return;
  }
  LPTSTR p = s.GetBuffer(n + 1);
  p[0] = 0;
  GetText(i, p);
  s.ReleaseBuffer();
}

void CComboBox::GetLBText(int i, CString& s) const {
  int n = GetLBTextLen(i);
  if (n < 0) {
    s.Empty();
    return;
  }
  // One more than the length, for the terminator, as in CListBox::GetText.
  LPTSTR p = s.GetBuffer(n + 1);
  p[0] = 0;
  GetLBText(i, p);
  s.ReleaseBuffer();
}

// ---- check list box ------------------------------------------------------------------------------
CCheckListBox::CCheckListBox() = default;

BOOL CCheckListBox::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  // The check boxes are painted in answer to WM_DRAWITEM, so the list must be owner-drawn; a
  // caller's choice of variable height is kept. LBS_HASSTRINGS is added below because DrawItem
  // reads the item text back from the list.
  if (!(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) style |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(style | LBS_HASSTRINGS, r, parent, id);
}

// The state lives in the control, not in this object. The row is repainted only when the control
// accepted the index, and without erasing, as drawing the item fills its background. No
// CLBN_CHKCHANGE is sent from here; that is left to the user actions.
void CCheckListBox::SetCheck(int i, int check) {
  if (m_hWnd && SendMessage(ctl::kLbSetCheck, static_cast<WPARAM>(i), check) != LB_ERR) {
    RECT r;
    if (GetItemRect(i, &r) != LB_ERR) InvalidateRect(&r, FALSE);
  }
}
// Returns -1 without a window or for an index the control refuses, so callers can tell that from
// unchecked, which is 0.
int CCheckListBox::GetCheck(int i) const {
  LRESULT v = m_hWnd ? SendMessage(ctl::kLbGetCheck, static_cast<WPARAM>(i)) : LB_ERR;
  return v == LB_ERR ? -1 : static_cast<int>(v);
}
void CCheckListBox::Enable(int i, BOOL enabled) {
  if (m_hWnd && SendMessage(ctl::kLbEnableItem, static_cast<WPARAM>(i), enabled) != LB_ERR) {
    RECT r;
    if (GetItemRect(i, &r) != LB_ERR) InvalidateRect(&r, FALSE);
  }
}
BOOL CCheckListBox::IsEnabled(int i) const {
  // Comparing with 1 makes LB_ERR count as disabled, so a bad index cannot be toggled.
  return m_hWnd && SendMessage(ctl::kLbIsItemEnabled, static_cast<WPARAM>(i)) == 1 ? TRUE : FALSE;
}

// Both painting and hit testing use this rectangle, so they cannot drift apart. For an item at 0,0
// with height 16 the box is 13 wide and starts at y = (16 - 13) / 2 = 1, giving 2,1 to 15,14.
// Lower rows shrink it: height 10 gives a box of 8, and it never falls below 1.
CRect CCheckListBox::CheckRect(const RECT& item) {
  int h = item.bottom - item.top;
  int box = std::min(13, std::max(1, h - 2));
  int top = item.top + (h - box) / 2;
  return CRect(item.left + 2, top, item.left + 2 + box, top + box);
}

void CCheckListBox::Toggle(int i) {
  // Also catches the -1 that GetCurSel gives when nothing is selected.
  if (i < 0 || i >= GetCount() || !IsEnabled(i)) return;
  int c = GetCheck(i);
  // Three-state styles go 0, 1, 2, 0; the others swap 0 and 1, and a state of 2 becomes 1.
  int next = (m_nStyle == BS_AUTO3STATE || m_nStyle == BS_3STATE) ? (c + 1) % 3 : (c == 1 ? 0 : 1);
  SetCheck(i, next);
  // Sent after the state is stored, so a parent that calls GetCheck in its handler sees the new
  // one.
  if (CWnd* p = GetParent())
    ::SendMessage(p->m_hWnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The second of two quick presses arrives as a double click in place of a button-down, so both
    // must toggle or every other fast click would be lost.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press on an item's box toggles it; the list then selects as usual.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      BOOL outside = TRUE;
      UINT i = ItemFromPoint(CPoint(pt), outside);
      if (!outside) {
        RECT r;
        if (GetItemRect(static_cast<int>(i), &r) != LB_ERR && ::PtInRect(CheckRect(r), pt)) {
          // The item was looked up before this call, while the list still stood as the user saw
          // it. The list handles the press first, so the selection is up to date when the parent
          // hears of the check change.
          LRESULT res = CListBox::WindowProc(message, wParam, lParam);
          Toggle(static_cast<int>(i));
          return res;
        }
      }
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // The list gets the key first, because space can change the selection that the code below
        // reads.
        LRESULT res = CListBox::WindowProc(message, wParam, lParam);
        if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
          // Every selected item takes the new state of the one with the caret.
          int caret = GetCaretIndex();
          // A disabled caret item stays as it is, and the other selected items then take its
          // unchanged state.
          Toggle(caret);
          int state = GetCheck(caret);
          // Takes items that are selected, enabled and not yet in that state, and notifies the
          // parent once for each one changed. GetSel is compared with 0 because its error value is
          // negative.
          for (int k = 0; k < GetCount(); ++k)
            if (k != caret && GetSel(k) > 0 && IsEnabled(k) && GetCheck(k) != state) {
              SetCheck(k, state);
              if (CWnd* p = GetParent())
                ::SendMessage(p->m_hWnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
            }
        } else {
          Toggle(GetCurSel());
        }
        return res;
      }
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

// Paints only the strip with the box; the text beside it is drawn separately by DrawItem or a
// message-map handler.
void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT dis) {
  if (static_cast<int>(dis->itemID) < 0 || dis->itemID == static_cast<UINT>(-1)) return;
  HDC dc = dis->hDC;
  RECT box = CheckRect(dis->rcItem);
  // The strip ends 3 pixels past the box, exactly where OnChildNotify lets the text rectangle
  // begin, so no unpainted gap remains.
  RECT lead{dis->rcItem.left, dis->rcItem.top, box.right + 3, dis->rcItem.bottom};
  FillRect(dc, &lead, GetSysColorBrush(COLOR_WINDOW));
  int c = GetCheck(static_cast<int>(dis->itemID));
  UINT st = DFCS_BUTTONCHECK;
  if (c == 1) st |= DFCS_CHECKED;
  // Replaces the style instead of adding to it: the third state is a different kind of button, not
  // a checked box with one more flag.
  if (c == 2) st = DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (!IsEnabled(static_cast<int>(dis->itemID)) || !IsWindowEnabled()) st |= DFCS_INACTIVE;
  DrawFrameControl(dc, &box, DFC_BUTTON, st);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An id of -1 comes from an empty list that has the focus; there is no item to read.
  if (dis->itemID == static_cast<UINT>(-1)) return;
  HDC dc = dis->hDC;
  bool sel = (dis->itemState & ODS_SELECTED) != 0;
  bool enabled = IsEnabled(static_cast<int>(dis->itemID)) && IsWindowEnabled();
  // When called from OnChildNotify, rcItem already starts right of the box, so the highlight
  // leaves the box alone.
  FillRect(dc, &dis->rcItem, GetSysColorBrush(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (GetStyle() & LBS_HASSTRINGS) {
    CString s;
    GetText(static_cast<int>(dis->itemID), s);
    // The text colour and background mode are put back afterwards, so they do not leak into
    // whatever is drawn next with this DC.
    int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT t = dis->rcItem;
    t.left += 2;
    DrawText(dc, s.GetString(), s.GetLength(), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
  }
  // Comes last, or the background fill would cover it.
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &dis->rcItem);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  // A fresh DC carries the default font, so the list's own font must be selected before the line
  // is measured.
  SelectObject(dc, ctl::FontOf(m_hWnd));
  // 15 is the 13 pixel box plus one pixel above and below, the least height at which CheckRect
  // gives the full box.
  mis->itemHeight = static_cast<UINT>(std::max(ctl::LineHeight(dc), 15));
  ::ReleaseDC(m_hWnd, dc);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    // The box is ours; the rest of the item goes to the (overridable) text drawing.
    auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    PreDrawItem(dis);
    // Works on a copy, so the caller's struct keeps the whole item rectangle. With the box ending
    // at x = 15 the text part starts at 18, and a map handler receives this narrowed rectangle
    // too.
    DRAWITEMSTRUCT text = *dis;
    text.rcItem.left = CheckRect(dis->rcItem).right + 3;
    if (ReflectChildNotify(message, wParam, reinterpret_cast<LPARAM>(&text), pResult)) return TRUE;
    DrawItem(&text);
    return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- list view, tree view, tab control -----------------------------------------------------------
CString CListCtrl::GetItemText(int item, int sub) const {
  return ReadGrowing([&](LPTSTR p, int cap) { return GetItemText(item, sub, p, cap); });
}
CImageList* CListCtrl::GetImageList(int which) const {
  return ImageListFor(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}
// Returns the list that was set before, as a non-owning view, or null when there was none. Passing
// null takes the current list away.
CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  return ImageListFor(SetImageList(list ? list->m_hImageList : nullptr, which));
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  return ReadGrowing([&](LPTSTR p, int cap) {
    TVITEM it{TVIF_TEXT, item, 0, 0, p, cap, 0, 0, 0, 0};
    // A count of 0 ends the growing loop at once with the empty text already in the buffer.
    if (!GetItem(&it)) return 0;
    if (it.pszText != p) {  // the control answered with its own buffer
      const char* src = it.pszText ? it.pszText : "";
      // A longer text is cut to cap - 1, and returning that count makes ReadGrowing ask again: 300
      // characters give 255 in the first round and arrive whole in the second.
      size_t n = std::min(strlen(src), static_cast<size_t>(cap - 1));
      memcpy(p, src, n);
      p[n] = 0;
    }
    return static_cast<int>(strlen(p));
  });
}
CImageList* CTreeCtrl::GetImageList(int which) const {
  return ImageListFor(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}
CImageList* CTreeCtrl::SetImageList(CImageList* list, int which) {
  return ImageListFor(reinterpret_cast<HIMAGELIST>(
      SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
}

CImageList* CTabCtrl::GetImageList() const { return ImageListFor(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST))); }
CImageList* CTabCtrl::SetImageList(CImageList* list) {
  return ImageListFor(reinterpret_cast<HIMAGELIST>(
      SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
}

// ---- tooltips ---------------------------------------------------------------------------------------
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  // Created with no size, as a tooltip works out its own when it is shown; topmost keeps it above
  // the window it explains.
  HWND h = ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0, owner,
                            nullptr, nullptr, nullptr);
  return h && Attach(h);
}

namespace {
// Builds the key by which the control finds a tool: the window and the id. Without a rectangle and
// with id 0 the whole window is the tool, and its handle serves as the id. A tool added with a
// rectangle needs an id other than 0, because calls that pass no rectangle would turn 0 into the
// window handle and look for another tool.
TOOLINFO AfxctlTool(CWnd* wnd, UINT_PTR id, LPCRECT rect, LPSTR text) {
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  ti.uId = id;
  if (!rect && ti.hwnd && id == 0) {
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(ti.hwnd);
  } else if (rect) {
    // The id is kept as given here. In the next case, a window and an id without a rectangle, the
    // tool covers the whole client area.
    ti.rect = *rect;
  } else if (ti.hwnd) {
    ::GetClientRect(ti.hwnd, &ti.rect);
  }
  ti.lpszText = text;
  return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
  TOOLINFO ti = AfxctlTool(wnd, id, rect, const_cast<LPSTR>(text));
  return SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)) ? TRUE : FALSE;
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id) {
  // The string id travels in the text pointer, and hinst tells the control which module to load it
  // from.
  TOOLINFO ti = AfxctlTool(wnd, id, rect, MAKEINTRESOURCE(textId));
  ti.hinst = AfxGetResourceHandle();
  return SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)) ? TRUE : FALSE;
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti = AfxctlTool(wnd, id, nullptr, nullptr);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}
BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& out, CWnd* wnd, UINT_PTR id) const {
  // Serves first as the lookup key and is then completed by the control, so the caller's struct is
  // overwritten even when the result is FALSE.
  out = AfxctlTool(wnd, id, nullptr, nullptr);
  out.lpszText = nullptr;
  return SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&out)) ? TRUE : FALSE;
}
void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect) {
  TOOLINFO ti = AfxctlTool(wnd, id, rect, nullptr);
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::GetText(CString& s, CWnd* wnd, UINT_PTR id) const {
  // Zeroed, so an unknown tool gives an empty text. The size goes along in wParam, and longer
  // texts are cut to fit.
  char buf[1024] = {0};
  TOOLINFO ti = AfxctlTool(wnd, id, nullptr, buf);
  SendMessage(TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  s = buf;
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti = AfxctlTool(wnd, id, nullptr, const_cast<LPSTR>(text));
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

// ---- status bar ----------------------------------------------------------------------------------------
CString CStatusBarCtrl::GetText(int pane, int* type) const {
  // SB_GETTEXT carries no buffer size, so the length must be known before the buffer is made.
  int n = GetTextLength(pane, type);
  CString s;
  LPTSTR p = s.GetBuffer(n + 1);
  p[0] = 0;
  SendMessage(SB_GETTEXT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(p));
  s.ReleaseBuffer();
  return s;
}

// A bar that does not override this takes no height or width from the frame.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(0, 0); }

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZEPARENT && lParam) {
    // Takes its height (or width) off the frame's free rectangle and moves there.
    auto* free = reinterpret_cast<RECT*>(lParam);
    // A hidden bar claims nothing, so its room stays free for the others.
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    // A bar without any alignment counts as horizontal, in step with the last branch below, which
    // places it at the bottom.
    bool horz = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || !(m_dwStyle & CBRS_ALIGN_ANY);
    CSize sz = CalcFixedLayout(TRUE, horz);
    RECT r = *free;
    if (m_dwStyle & CBRS_ALIGN_TOP) {
      r.bottom = r.top + sz.cy;
      free->top = r.bottom;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
      r.right = r.left + sz.cx;
      free->left = r.right;
    } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
      r.left = r.right - sz.cx;
      free->right = r.left;
    } else {
      // With a free rectangle from 0 to 300 and a height of 20, the bar gets 280 to 300 and the
      // next bar sees a bottom of 280. Only the height counts for such a bar, so an oversized
      // width from CalcFixedLayout does no harm.
      r.top = r.bottom - sz.cy;
      free->bottom = r.top;
    }
    ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, id); }

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  // Only the alignment bits are remembered, which is what WM_SIZEPARENT looks at later; none at
  // all means bottom.
  m_dwStyle = style & CBRS_ALIGN_ANY;
  if (!m_dwStyle) m_dwStyle = CBRS_ALIGN_BOTTOM;
  // The bar styles share one number with the window styles, so they are masked out before the
  // window could take them for styles of its own.
  DWORD ws = (style & ~static_cast<DWORD>(CBRS_ALIGN_ANY | 0x0F00 | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC)) | ctrlStyle |
             WS_CHILD;
  RECT r{0, 0, 0, 0};
  if (parent) {
    ::GetClientRect(parent->m_hWnd, &r);
    // A first place in the bottom 20 pixels, held inside the client area if the parent is lower
    // than that.
    r.top = std::max(r.top, r.bottom - 20);
  }
  return CWnd::Create(STATUSCLASSNAME, nullptr, ws, r, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  // Emptied before the arguments are checked, so a refused call leaves no panes behind.
  m_panes.clear();
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  BOOL ok = TRUE;
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (dc) SelectObject(dc, ctl::FontOf(m_hWnd));
  for (int i = 0; i < count; ++i) {
    AFX_STATUSPANE p{ids[i], SBPS_NORMAL, 0, CString()};
    if (ids[i] != ID_SEPARATOR) {
      // A missing string makes the result FALSE, but the pane is added all the same, so pane
      // indexes keep matching the ids array.
      if (!p.strText.LoadString(ids[i])) ok = FALSE;
      if (dc) p.cxText = ctl::TextWidth(dc, p.strText.GetString(), static_cast<size_t>(p.strText.GetLength()));
    } else {
      // A separator has no text of its own and takes up the room the other panes leave.
      p.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
    }
    m_panes.push_back(p);
  }
  if (dc) ::ReleaseDC(m_hWnd, dc);
  // The parts must exist before the texts are sent, since SB_SETTEXT addresses a part by its
  // index. The bits in 0xFF00 of the pane style go along in wParam as the way to draw it.
  UpdateParts();
  for (int i = 0; i < count; ++i)
    if (m_hWnd) SendMessage(SB_SETTEXT, static_cast<WPARAM>(i) | (m_panes[static_cast<size_t>(i)].nStyle & 0xFF00),
                            reinterpret_cast<LPARAM>(m_panes[static_cast<size_t>(i)].strText.GetString()));
  return ok;
}

// Gives the first match, so with several separators ID_SEPARATOR finds the leftmost; -1 when no
// pane has the id.
int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].nID == id) return static_cast<int>(i);
  return -1;
}
UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].nID : 0;
}
void CStatusBar::GetItemRect(int index, LPRECT r) const {
  *r = RECT{0, 0, 0, 0};
  if (index >= 0 && index < GetCount() && m_hWnd) SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(r));
}
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  // An index out of range still sets all three outputs, so callers never read leftovers.
  if (index < 0 || index >= GetCount()) {
    id = style = 0;
    width = 0;
    return;
  }
  const auto& p = m_panes[static_cast<size_t>(index)];
  id = p.nID;
  style = p.nStyle;
  width = p.cxText;
}
// The width is that of the text alone; UpdateParts adds padding and gap. The text is sent again
// because the control takes the drawing style only together with it.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  auto& p = m_panes[static_cast<size_t>(index)];
  p.nID = id;
  p.nStyle = style;
  p.cxText = width;
  UpdateParts();
  if (m_hWnd) SendMessage(SB_SETTEXT, static_cast<WPARAM>(index) | (style & 0xFF00), reinterpret_cast<LPARAM>(p.strText.GetString()));
}
UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].nStyle : 0;
}
void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  // Goes through SetPaneInfo with the old id and width, so a change to or from SBPS_STRETCH also
  // lays the panes out anew.
  SetPaneInfo(index, m_panes[static_cast<size_t>(index)].nID, style, m_panes[static_cast<size_t>(index)].cxText);
}
CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].strText : CString();
}
BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  auto& p = m_panes[static_cast<size_t>(index)];
  // Stored even without a window, so GetPaneText works then too. The pane keeps its width,
  // whatever the length of the new text.
  p.strText = text ? text : "";
  if (m_hWnd) {
    SendMessage(SB_SETTEXT, static_cast<WPARAM>(index) | (p.nStyle & 0xFF00), reinterpret_cast<LPARAM>(p.strText.GetString()));
    if (update) UpdateWindow();
  }
  return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
  int h = 20;
  if (m_hWnd) {
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
      SelectObject(dc, ctl::FontOf(m_hWnd));
      // At least 20 high, otherwise the line height plus 6: a line of 16 gives 22.
      h = std::max(h, ctl::LineHeight(dc) + 6);
      ::ReleaseDC(m_hWnd, dc);
    }
  }
  // The width is just larger than any likely frame; the frame's free rectangle sets the real one.
  return CSize(32767, h);
}

// Pane widths: each its text width plus borders; the stretching panes share
// what is left of the bar's width.
void CStatusBar::UpdateParts() {
  // Without panes there is no last edge to replace, and back() on an empty vector is undefined.
  if (!m_hWnd || m_panes.empty()) return;
  RECT cr;
  ::GetClientRect(m_hWnd, &cr);
  const int gap = 2, pad = 8;
  int fixed = 0, stretch = 0;
  for (auto& p : m_panes) {
    if (p.nStyle & SBPS_STRETCH) ++stretch;
    else fixed += p.cxText + pad + gap;
  }
  // With a bar of 400, one empty stretching pane and texts of 30 and 40, the fixed panes take 40 +
  // 50 = 90 and the spare room is 400 - 90 - 2 = 308. The right edges become 310, 350 and 400, the
  // last then replaced by -1. A narrow bar gives 0 here, never a negative width.
  int spare = std::max(0, static_cast<int>(cr.right) - fixed - (stretch ? gap * stretch : 0));
  std::vector<int> rights;
  int x = 0;
  for (auto& p : m_panes) {
    // A stretching pane does not shrink below its text and padding, even when no room is left.
    int w = (p.nStyle & SBPS_STRETCH) ? std::max(p.cxText + pad, stretch ? spare / stretch : 0) : p.cxText + pad;
    x += w + gap;
    // SB_SETPARTS wants right edges, not widths, so the running sum is stored.
    rights.push_back(x);
  }
  rights.back() = -1;  // the last part runs to the bar's end
  SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The control handles the new size first; UpdateParts then reads the client width, which the
  // stretching panes depend on.
  LRESULT r = CControlBar::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) UpdateParts();
  return r;
}
