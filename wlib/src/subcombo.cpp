// ClSubComboBox, ClSubStaticEx and ClSubTabCtrl. Keys and colours come from
// wlib/utyctrl.h, the tab fonts from the look manager.
#include <wlib/subcombo.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include <ClLookMgr.h>
#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <wlib/editsub.h>
#include <wlib/utyctrl.h>

// ---- ClSubComboBox ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClSubComboBox, CComboBox)
  ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
  ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDownReflect)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_CTLCOLOR()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

ClSubComboBox::ClSubComboBox() = default;
ClSubComboBox::~ClSubComboBox() = default;

BOOL ClSubComboBox::PreTranslateMessage(MSG* msg) {
  // Alt combinations and F10 arrive as WM_SYSKEYDOWN, so both messages are tested. Returning TRUE
  // below stops the key from being dispatched to the combo.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && GetParent()) {
    CWnd* parent = GetParent();
    // With the list closed, navigation keys belong to the parent. With it open only the pull-down
    // key is taken, so the arrows still move through the list.
    if (!GetDroppedState()) {
      if (ClUtyCtrlCmn::CheckFunctionKeyDown(msg) || ClUtyCtrlCmn::CheckCustomMoveFocusKeyDown(msg)) {
        parent->SendMessage(WM_ZAMWLIB_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
      }
      // The low two style bits hold the combo type. An editable combo fails the test and gets no
      // pull-down key here.
      if ((GetStyle() & 3) == CBS_DROPDOWNLIST && ClUtyCtrlCmn::CheckCustomShowPullDown(msg)) {
        ShowDropDown(TRUE);
        return TRUE;
      }
      // Left and right reach the parent as up and down. The message itself is rewritten, so the
      // parent sees only the vertical key.
      if (msg->wParam == VK_RIGHT || msg->wParam == VK_LEFT) {
        msg->wParam = msg->wParam == VK_RIGHT ? VK_DOWN : VK_UP;
        parent->SendMessage(WM_ZAMWLIB_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
      }
    } else if (ClUtyCtrlCmn::CheckCustomShowPullDown(msg)) {
      ShowDropDown(FALSE);
      return TRUE;
    }
  }
  return CComboBox::PreTranslateMessage(msg);
}

void ClSubComboBox::RedrawForColor() {
  // Without custom colours the focus state has no effect on m_pColor's brush, so no repaint is
  // forced.
  if (m_pColor && (m_pColor->CheckUseCustomBackColor() || m_pColor->CheckUseCustomForeColor()))
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void ClSubComboBox::NotifyParent(UINT message, WORD code) {
  CWnd* parent = GetParent();
  // The layout follows WM_COMMAND: control id in the low word, notification code in the high word,
  // window handle in lParam. The send is synchronous, so the parent's handler finishes before this
  // returns.
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  parent->SendMessage(message, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code), reinterpret_cast<LPARAM>(m_hWnd));
}

bool ClSubComboBox::FocusInside() const {
  // In an editable combo the focus sits on the child edit, so comparing with m_hWnd alone would
  // miss it.
  HWND f = ::GetFocus();
  return f && (f == m_hWnd || ::IsChild(m_hWnd, f));
}

void ClSubComboBox::OnSetFocusReflect() {
  RedrawForColor();
  if (m_bAutoIME && !GetDroppedState() && !m_bIMEApplied) {
    if (HIMC imc = ImmGetContext(m_hWnd)) {
      ImmSetOpenStatus(imc, TRUE);
      DWORD conv = 0, sentence = 0;
      ImmGetConversionStatus(imc, &conv, &sentence);
      // The OR adds full width and keeps the other conversion bits; the sentence mode goes back
      // unchanged.
      ImmSetConversionStatus(imc, conv | IME_CMODE_FULLSHAPE, sentence);
      ImmReleaseContext(m_hWnd, imc);
    }
    // Set even when there was no input context, so the step runs once per stay; OnKillFocusReflect
    // clears it.
    m_bIMEApplied = 1;
  }
  // The mode stays full width; the input method itself starts closed.
  CFep::FepAbsOff(this);
  NotifyParent(WM_ZAMWLIB_SETFOCUS, CBN_SETFOCUS);
}

void ClSubComboBox::OnKillFocusReflect() {
  RedrawForColor();
  CFep::FepAbsOff(this);
  m_bIMEApplied = 0;
  NotifyParent(WM_ZAMWLIB_KILLFOCUS, CBN_KILLFOCUS);
}

void ClSubComboBox::OnDropDownReflect() {
  // Starting at -1 lets an item with empty text count as longest, so only an empty list leaves
  // longest negative. Among equal lengths the first wins.
  int longest = -1, bytes = -1;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    int len = GetLBTextLen(i);
    if (len > bytes) {
      bytes = len;
      longest = i;
    }
  }
  if (longest < 0) return;
  CString text;
  GetLBText(longest, text);
  CClientDC dc(this);
  CFont* old = nullptr;
  // A fresh DC carries the system font, so the control's own font must be selected or the extent
  // would not match the list.
  if (CFont* f = GetFont()) old = dc.SelectObject(f);
  CSize size = dc.GetTextExtent(text);
  if (old) dc.SelectObject(old);
  CRect client;
  GetClientRect(&client);
  // For example, 180 pixels of text with a 17 pixel scroll bar give 180 + 17 + 4 = 201, which
  // replaces a client width of 150 but not one of 220.
  int width = size.cx + GetSystemMetrics(SM_CXVSCROLL) + 4;
  if (width > client.Width()) SetDroppedWidth(static_cast<UINT>(width));
}

HBRUSH ClSubComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_LISTBOX && wnd && wnd->GetSafeHwnd()) {
    // Never taller than the visible rows allow, the top kept.
    int rows = GetCount();
    // With 50 items, 8 visible rows and 16 pixel items the height is 8 * 16 + 2 = 130. An empty
    // list, or a failed count of -1, ends at 2.
    if (rows > m_nVisibleRows) rows = m_nVisibleRows;
    if (rows < 0) rows = 0;
    int height = rows * GetItemHeight(0) + 2;
    CRect r;
    ::GetWindowRect(wnd->m_hWnd, &r);
    // Moving the list repaints it and asks for its colour again; the comparison lets that second
    // request pass without another move.
    if (r.Height() != height) {
      // A popup list sits in screen coordinates; a child one in the combo's.
      if (::GetParent(wnd->m_hWnd) == m_hWnd) ScreenToClient(&r);
      ::MoveWindow(wnd->m_hWnd, r.left, r.top, r.Width(), height, TRUE);
    }
  } else if (ctlColor == CTLCOLOR_EDIT && m_pColor) {
    // A null brush falls through to the default handling below.
    if (HBRUSH b = m_pColor->OnCtrlColor(dc, FocusInside() ? TRUE : FALSE)) return b;
  }
  return reinterpret_cast<HBRUSH>(Default());
}

HBRUSH ClSubComboBox::CtlColor(CDC* dc, UINT ctlColor) {
  // A null result leaves the colour to the parent, as is usual for a reflected message.
  if (ctlColor != CTLCOLOR_EDIT || !m_pColor) return nullptr;
  return m_pColor->OnCtrlColor(dc, FocusInside() ? TRUE : FALSE);
}

BOOL ClSubComboBox::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  // An open list scrolls itself. When closed, the wheel goes to the parent, so scrolling a form
  // does not change the selection.
  if (GetDroppedState()) return static_cast<BOOL>(Default());
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

// ---- ClSubStaticEx --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClSubStaticEx, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

ClSubStaticEx::ClSubStaticEx() : m_rgbText(GetSysColor(COLOR_BTNTEXT)), m_rgbBack(GetSysColor(COLOR_BTNFACE)) {}

// The control owns both the font and the icon, so a caller must not destroy an icon after passing
// it to SetIcon.
ClSubStaticEx::~ClSubStaticEx() {
  delete m_pFont;
  m_pFont = nullptr;
  if (m_hIcon) DestroyIcon(m_hIcon);
  m_hIcon = nullptr;
}

void ClSubStaticEx::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // A font set before the window was attached is kept; otherwise the control's current font is
  // copied into one owned here.
  if (!m_bHasFont) {
    if (CFont* f = GetFont()) {
      LOGFONT lf{};
      if (f->GetLogFont(&lf)) SetFont(&lf);
    }
  }
  // OnPaint draws m_strText, not the window text, so the initial caption has to be copied.
  GetWindowText(m_strText);
}

// Only the stored string changes; the screen shows it at the next paint.
void ClSubStaticEx::SetText(const char* text) { m_strText = text ? text : ""; }

void ClSubStaticEx::SetFont(const LOGFONTA* font) {
  delete m_pFont;
  m_pFont = nullptr;
  m_bHasFont = 0;
  if (!font) return;
  auto* f = new (std::nothrow) CFont;
  if (!f) return;
  // If creation fails the control is left without a font of its own, because the previous one is
  // already gone.
  if (!f->CreateFontIndirect(font)) {
    delete f;
    return;
  }
  m_pFont = f;
  m_bHasFont = 1;
}

void ClSubStaticEx::SetIcon(HICON icon, int width, int height, EnumIconPos position) {
  // Passing the current handle again, say with a new size, must not destroy the icon that is being
  // kept.
  if (m_hIcon && m_hIcon != icon) DestroyIcon(m_hIcon);
  m_hIcon = icon;
  m_nIconWidth = width;
  m_nIconHeight = height;
  m_eIconPos = position;
}

void ClSubStaticEx::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  int lineHeight = 0;
  if (m_pFont) {
    LOGFONT lf{};
    m_pFont->GetLogFont(&lf);
    // A negative lfHeight is a character height, so only its magnitude counts.
    lineHeight = std::abs(static_cast<int>(lf.lfHeight));
  }
  // Covers both a missing font and an lfHeight of 0, which asks for a default size.
  if (lineHeight == 0) {
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    lineHeight = tm.tmHeight;
  }
  int lines = 1;
  for (const char* c = m_strText.GetString(); *c; ++c) lines += *c == '\n';
  int block = lines * lineHeight;
  int d = r.Height() - block;
  // An odd remainder rounds down the page: height 41 with two 12 pixel lines leaves d = 17, so the
  // text starts at 8 + 1 = 9.
  int textTop = r.top + d / 2 + (d % 2 != 0 ? 1 : 0);
  // With those numbers a 16 pixel icon lands at 8 + 12 - 8 = 12, centred on the block, or at 8 + 6
  // - 8 = 6 for ICONPOS_FIRSTLINE.
  int iconTop = d / 2 + r.top + (m_eIconPos != ICONPOS_FIRSTLINE ? block : lineHeight) / 2 - m_nIconHeight / 2;

  int oldMode = dc.SetMapMode(MM_TEXT);
  dc.SetTextColor(m_rgbText);
  dc.SetBkColor(m_rgbBack);
  dc.FillSolidRect(&r, m_rgbBack);
  // This value means no frame.
  if (m_rgbFrame != 0xFFFFFFFF) {
    CBrush frame;
    frame.CreateSolidBrush(m_rgbFrame);
    dc.FrameRect(&r, &frame);
  }
  r.left += 2;
  CRect text = r;
  if (m_hIcon) {
    DrawIconEx(dc.m_hDC, r.left + 4, iconTop, m_hIcon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL);
    // A 16 pixel icon is drawn at 2 + 4 = 6 and the text begins at 6 + 16 + 4 = 26.
    text.left = r.left + 4 + m_nIconWidth + 4;
  }
  text.top = textTop;
  dc.DrawText(m_strText, &text, DT_WORDBREAK | DT_NOCLIP);
  dc.SetMapMode(oldMode);
  if (old) dc.SelectObject(old);
}

// ---- ClSubTabCtrl -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClSubTabCtrl, CTabCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

ClSubTabCtrl::ClSubTabCtrl() : m_rgbDisp(GetSysColor(COLOR_HIGHLIGHT)) {}
ClSubTabCtrl::~ClSubTabCtrl() = default;

void ClSubTabCtrl::OnPaint() {
  // The control paints all its tabs first and validates the window, so the selected tab is then
  // painted over through a client DC.
  Default();
  int sel = GetCurSel();
  if (sel < 0) return;
  char label[100] = {};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = label;
  // One byte less than the buffer keeps the final zero in place.
  item.cchTextMax = 99;
  if (!GetItem(sel, &item)) return;
  CRect r;
  if (!GetItemRect(sel, &r)) return;
  CClientDC dc(this);
  dc.FillSolidRect(&r, m_rgbDisp);
  ClLookMgr* look = ClLookMgr::Instance();
  CFont* font = look ? (m_nDispMode == 0 ? look->GetSystemFont() : look->GetDialogCFont()) : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  // The control may point pszText at its own text instead of filling label, so the drawing goes
  // through the item.
  dc.DrawText(item.pszText, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
}
