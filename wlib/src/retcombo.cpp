// ClButtonSub, CRetCombo and CRetComboEx: the code-created button and
// combos of entry screens. Items of CRetComboEx are drawn with CGdi; the
// mark bitmaps come from the resource chain.
#include <wlib/retcombo.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <gdi/afxgdi.h>
#include <wlib/drawhelp.h>
#include <wlib/editsub.h>
#include <win/mbcs.h>
#include <win/wndres.h>

// ---- ClButtonSub ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClButtonSub, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
END_MESSAGE_MAP()

int ClButtonSub::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id, short clickMsg) {
  // A null parent creates no window and leaves every field as it was.
  if (!parent) return FALSE;
  // Here `rect` counts its right and bottom pixels as inside, hence the + 1: left 10 and right 109
  // give a width of 100.
  if (!CreateEx(0, "BUTTON", text, style, rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1,
                parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  m_pSelf = this;
  m_pParent = parent;
  m_nClickMsg = clickMsg;
  SetWindowText(text ? text : "");
  return TRUE;
}

// Reflection brings the button's own BN_CLICKED back here. It is turned into the message given to
// Create, sent synchronously with the control id in wParam; a message number of 0 keeps the click
// silent.
void ClButtonSub::OnClickedReflect() {
  if (m_pParent && m_nClickMsg)
    m_pParent->SendMessage(static_cast<UINT>(m_nClickMsg), static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

// ---- CRetCombo ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRetCombo, CComboBox)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_CTLCOLOR()
  ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUpReflect)
  ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOkReflect)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEWHEEL()
  ON_WM_CHAR()
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CRetCombo::CRetCombo() : m_hListBrush(CreateSolidBrush(0xFFFFFF)) {}

// The brush made in the constructor is handed out by ListColors on each list repaint, so it has to
// live as long as the combo.
CRetCombo::~CRetCombo() {
  if (m_hListBrush) DeleteObject(m_hListBrush);
}

// Fields are filled before CreateEx because handlers of this class can already run while the
// window is being created. The key table is kept by pointer, not copied, so it must outlive the
// combo.
int CRetCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, short keyMsg, short* keyTable,
                      short keyCount, CWnd* second, short setFocusMsg, short reserved, short killFocusMsg,
                      short selMsg, short noTyping) {
  if (!parent) return FALSE;
  m_pParent = parent;
  m_nKeyMsg = keyMsg;
  m_pKeyTable = keyTable;
  // A null table forces the count to 0, so the loop in OnKeyDown never reads through it.
  m_nKeyCount = keyTable ? keyCount : 0;
  m_pSecond = second;
  m_nSetFocusMsg = setFocusMsg;
  m_nReserved = reserved;
  m_nKillFocusMsg = killFocusMsg;
  m_nSelMsg = selMsg;
  m_nNoTyping = noTyping;
  if (!CreateEx(0, "combobox", nullptr, style, rect.left, rect.top, rect.right - rect.left + 1,
                rect.bottom - rect.top + 1, parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  m_hWndCombo = m_hWnd;
  m_pSelf = this;
  return TRUE;
}

// Sends one notification to both owners with the control id in wParam. Message 0 means the caller
// did not ask for it. The flag decides who hears first, which matters as SendMessage returns only
// after the receiver has finished.
void CRetCombo::SendBoth(short message, LPARAM lParam, bool parentFirst) {
  if (!message) return;
  WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  UINT m = static_cast<UINT>(message);
  if (!parentFirst && m_pSecond) m_pSecond->SendMessage(m, id, lParam);
  if (m_pParent) m_pParent->SendMessage(m, id, lParam);
  if (parentFirst && m_pSecond) m_pSecond->SendMessage(m, id, lParam);
}

// Sorts a key by who should get it. Table keys go to the owners and not to the combo, except
// Return and Escape, which have their own branch, and arrows while the list is open, which must
// move the selection. With VK_DOWN in the table, a closed combo reports it and an open one
// scrolls.
void CRetCombo::OnKeyDown(UINT ch, UINT, UINT) {
  bool open = GetDroppedState() != FALSE;
  bool enterEsc = ch == VK_RETURN || ch == VK_ESCAPE;
  bool arrow = ch == VK_LEFT || ch == VK_UP || ch == VK_RIGHT || ch == VK_DOWN;
  bool inTable = false;
  for (short i = 0; i < m_nKeyCount; ++i)
    if (static_cast<UINT>(static_cast<unsigned short>(m_pKeyTable[i])) == ch) inTable = true;
  if (inTable && !enterEsc && !(arrow && open)) {
    SendBoth(m_nKeyMsg, static_cast<LPARAM>(ch), false);
    return;
  }
  // With the list open, Return or Escape closes it, and the resulting CBN_CLOSEUP makes
  // OnCloseUpReflect notify m_pCloseUp. With the list closed no such notification comes, so the
  // same message is sent from here.
  if (enterEsc) {
    if (open)
      ShowDropDown(FALSE);
    else if (m_pCloseUp && m_nCloseUpMsg)
      m_pCloseUp->SendMessage(static_cast<UINT>(m_nCloseUpMsg), static_cast<WPARAM>(GetDlgCtrlID()), 0);
    // Without a close-up receiver the key message tells the owners, parent first, with lParam 0
    // for Return and 1 for Escape. Table keys instead carry the key code in lParam.
    if (!m_pCloseUp) SendBoth(m_nKeyMsg, ch == VK_RETURN ? 0 : 1, true);
    return;
  }
  // Function keys outside the table stop here; F4 would otherwise open or close the list.
  if (ch >= VK_F1 && ch <= VK_F24) return;
  if (ch == VK_SPACE && !open) ShowDropDown(TRUE);
  Default();
}

// In a dialog this makes the arrow keys reach OnKeyDown instead of moving the focus to another
// control.
UINT CRetCombo::OnGetDlgCode() { return DLGC_WANTARROWS; }

// The colours apply to the text cells, while the returned brush fills the rest of the list. The
// brush stays owned by the combo.
HBRUSH CRetCombo::ListColors(CDC* dc) {
  dc->SetTextColor(m_rgbText);
  dc->SetBkColor(m_rgbBack);
  return m_hListBrush;
}

HBRUSH CRetCombo::OnCtlColor(CDC* dc, CWnd*, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_LISTBOX && dc) return ListColors(dc);
  return reinterpret_cast<HBRUSH>(Default());
}

void CRetCombo::OnCloseUpReflect() {
  if (m_pCloseUp && m_nCloseUpMsg)
    m_pCloseUp->SendMessage(static_cast<UINT>(m_nCloseUpMsg), static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CRetCombo::OnSelEndOkReflect() { SendBoth(m_nSelMsg, 0, false); }

// The default handling runs first, so the combo already acts as focused when the owners' handlers
// run.
void CRetCombo::OnSetFocus(CWnd*) {
  Default();
  SendBoth(m_nSetFocusMsg, 0, false);
  CFep::FepAbsOff(this);
}

void CRetCombo::OnKillFocus(CWnd*) {
  Default();
  SendBoth(m_nKillFocusMsg, 0, false);
}

// A closed combo would change its selection on a wheel turn, so the turn is posted to the parent,
// which can scroll instead. An open list keeps the wheel for itself.
BOOL CRetCombo::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  if (GetDroppedState()) return static_cast<BOOL>(Default());
  if (m_pParent)
    m_pParent->PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

void CRetCombo::OnChar(UINT, UINT, UINT) {
  if (!m_nNoTyping) Default();
}

void CRetCombo::OnWindowPosChanging(WINDOWPOS*) { Default(); }

// ---- CRetComboEx --------------------------------------------------------------------------

namespace {

// The defaults serve items with missing fields: mark 0 draws no bitmap, and ownColour other than 1
// selects the standard text colour.
struct ExItem {
  char first[64] = {};
  char second[64] = {};
  long mark = 0;
  long ownColour = 0;
  COLORREF colour = 0;
};

// Copies at most 63 bytes without splitting a double-byte character.
void CopyField(char* dst, const char* src, size_t n) {
  size_t k = 0;
  while (k < n) {
    size_t c = static_cast<size_t>(wp::CharBytes(src + k));
    // A length of 0 would never advance k and the loop would not end.
    if (c == 0) c = 1;
    // The character is taken whole or not at all: with k at 62 a double-byte character would reach
    // 64, so the copy ends at 62 bytes and leaves room for the terminator.
    if (k + c > n || k + c > 63) break;
    k += c;
  }
  memcpy(dst, src, k);
  dst[k] = 0;
}

// Up to five TAB-ended fields; a field not ended by a TAB is ignored.
ExItem SplitItem(const char* text) {
  ExItem it;
  const char* p = text;
  // For "A<TAB>B<TAB>2<TAB>1<TAB>255<TAB>" this gives the texts A and B, mark 2 and an own colour
  // of 255, which is red. For "A<TAB>B" only A is taken and the rest keeps its defaults.
  for (int field = 0; field < 5; ++field) {
    const char* tab = strchr(p, '\t');
    if (!tab) break;
    size_t n = static_cast<size_t>(tab - p);
    // The number fields are cut out first because strtol skips leading white space, TAB included.
    // Parsing in place would let an empty field pick up the number of the next one.
    std::string v(p, n);
    switch (field) {
      case 0: CopyField(it.first, p, n); break;
      case 1: CopyField(it.second, p, n); break;
      case 2: it.mark = strtol(v.c_str(), nullptr, 10); break;
      case 3: it.ownColour = strtol(v.c_str(), nullptr, 10); break;
      case 4: it.colour = static_cast<COLORREF>(strtoul(v.c_str(), nullptr, 10)); break;
    }
    p = tab + 1;
  }
  return it;
}

}  // namespace

// Messages listed again here replace the handlers of CRetCombo; keys, focus gain, wheel and
// characters still go through the base map.
BEGIN_MESSAGE_MAP(CRetComboEx, CRetCombo)
  ON_WM_CTLCOLOR()
  ON_WM_MOVE()
  ON_WM_SIZE()
  ON_WM_KILLFOCUS()
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CRetComboEx::~CRetComboEx() { Term(); }

// Loads the mark bitmaps and item heights for one font height, and may be called again for
// another. Column positions and list width are reset, so values set before the call are lost. The
// font is borrowed and must outlive its use in drawing.
int CRetComboEx::Init(long fontHeight, CFont* font) {
  m_lFirstCol = m_lSecondCol = m_lListWidth = 0;
  m_pFont = font;
  m_nFontSize = fontHeight == 16 ? 1 : fontHeight == 18 ? 2 : 0;
  // The row follows the font height and the column is the mark less one: height 16 with mark 2
  // loads 3136.
  static const UINT ids[3][3] = {{3132, 3131, 3133}, {3135, 3136, 3134}, {3138, 3137, 3139}};
  Term();
  int ok = TRUE;
  for (int i = 0; i < 3; ++i) {
    m_pBitmap[i] = new (std::nothrow) CBitmap;
    if (!m_pBitmap[i]) {
      ok = FALSE;
      // One failure does not stop the others; the result is FALSE but the bitmaps that did load
      // are still drawn.
      continue;
    }
    LPCSTR name = MAKEINTRESOURCE(ids[m_nFontSize][i]);
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    HBITMAP bmp = module ? ::LoadBitmap(module, name) : nullptr;
    if (!bmp || !m_pBitmap[i]->Attach(bmp)) {
      // Until Attach succeeds the handle belongs to this function. Afterwards the CBitmap deletes
      // it.
      if (bmp) DeleteObject(bmp);
      delete m_pBitmap[i];
      m_pBitmap[i] = nullptr;
      ok = FALSE;
    }
  }
  if (m_hWnd) {
    // Index -1 is the closed selection field, made half as high again as a row: 24 for a font
    // height of 16. Before the window exists no height is set.
    SetItemHeight(-1, static_cast<UINT>(fontHeight * 3 / 2));
    SetItemHeight(0, static_cast<UINT>(fontHeight));
  }
  m_nListPlaced = 0;
  return ok;
}

// The pointers are cleared as well as deleted, since Init and the destructor both call this and
// DrawItem tests them.
void CRetComboEx::Term() {
  for (auto*& b : m_pBitmap) {
    delete b;
    b = nullptr;
  }
}

void CRetComboEx::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An item id of -1 comes when there is no item to draw, as in an empty combo.
  if (!dis || static_cast<int>(dis->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CString text;
  GetLBText(static_cast<int>(dis->itemID), text);
  ExItem it = SplitItem(text.GetString());
  COLORREF colour = it.ownColour == 1 ? it.colour : 0xC08000;
  COLORREF back = 0xFFFFFF;
  if (dis->itemState & ODS_SELECTED) {
    // A selected row uses the inverse text colour, so 0xC08000 becomes 0x3F7FFF. The mask keeps
    // the high byte of the COLORREF at zero.
    colour = ~colour & 0xFFFFFF;
    back = GetSysColor(COLOR_HIGHLIGHT);
  }
  CRect r(dis->rcItem);
  dc->FillSolidRect(&r, back);
  // Marks 1 to 3 only: there are three bitmaps.
  if (it.mark > 0 && it.mark <= 3 && m_pBitmap[it.mark - 1] && m_pBitmap[it.mark - 1]->m_hObject) {
    BITMAP bm{};
    m_pBitmap[it.mark - 1]->GetObject(sizeof bm, &bm);
    CDC mem;
    if (mem.CreateCompatibleDC(dc)) {
      CBitmap* old = mem.SelectObject(m_pBitmap[it.mark - 1]);
      // SRCAND lets white parts of the bitmap leave the row's background as it is.
      dc->BitBlt(r.left + 4, r.top + 2, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCAND);
      mem.SelectObject(old);
    }
  }
  CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  // The metrics are read with the item font selected, because the column positions count its
  // average character width: column 10 at 8 pixels starts 80 pixels in.
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  if (oldFont) dc->SelectObject(oldFont);
  CGdi gdi;
  gdi.SetFont(m_pFont);
  CRect first = r, second = r;
  first.left += static_cast<int>(tm.tmAveCharWidth * m_lFirstCol);
  second.left += static_cast<int>(tm.tmAveCharWidth * m_lSecondCol);
  gdi.DispRectString(dc, first, it.first, 1, colour);
  gdi.DispRectString(dc, second, it.second, 1, colour);
}

// Sizes and moves the drop-down list in screen coordinates: below the combo if it fits, otherwise
// above. The given context belongs to the list, so its font is put back after measuring.
void CRetComboEx::PlaceList(CDC* dc, HWND list) {
  CFont* old = nullptr;
  CFont* font = m_pFont ? m_pFont : GetFont();
  if (font) old = dc->SelectObject(font);
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  if (old) dc->SelectObject(old);
  int w = tm.tmAveCharWidth;
  int itemHeight = GetItemHeight(0);
  int rows = GetCount();
  // The list is sized for 5 to 15 rows whatever the count: 3 items of height 16 still get 80
  // pixels, 40 items get 240.
  if (rows < 5) rows = 5;
  if (rows > 15) rows = 15;
  int height = itemHeight * rows;
  CRect combo, cur;
  GetWindowRect(&combo);
  ::GetWindowRect(list, &cur);
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  CRect r;
  if (screenH > combo.bottom + height) {
    r.top = combo.bottom;
    r.bottom = r.top + height + 2;
  } else {
    r.bottom = combo.top;
    r.top = combo.top - height - 2;
  }
  r.left = cur.left;
  // A list without its width stated keeps the one it has.
  r.right = m_lListWidth > 0 ? r.left + w * static_cast<int>(m_lListWidth) : cur.right;
  // A list running over the right edge moves left by its own width, provided it stays on screen
  // there: 1800 to 2100 on a 1920 wide screen becomes 1500 to 1800.
  if (r.right > screenW && r.Width() < r.left) r.OffsetRect(-r.Width(), 0);
  // Set before the move, because repainting the moved list asks for its colours again and would
  // otherwise place it once more.
  m_nListPlaced = 1;
  // If there is no room above either, or the list would cover the combo, it goes below even when
  // its end leaves the screen.
  if (r.top < 0 || (r.top < combo.bottom && r.bottom > combo.top)) {
    int h = r.Height();
    r.top = combo.bottom;
    r.bottom = r.top + h;
  }
  // MoveWindow takes client coordinates for a child of the combo, but screen coordinates for a
  // list that hangs off the desktop.
  if (::GetParent(list) == m_hWnd) ScreenToClient(&r);
  ::MoveWindow(list, r.left, r.top, r.Width(), r.Height(), TRUE);
}

HBRUSH CRetComboEx::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_LISTBOX && dc) {
    // The list's colour request is the moment its window handle is at hand, so placement is done
    // there, once until a handler below clears the flag.
    if (!m_nListPlaced && wnd && wnd->GetSafeHwnd()) PlaceList(dc, wnd->m_hWnd);
    return ListColors(dc);
  }
  return reinterpret_cast<HBRUSH>(Default());
}

// A moved combo makes the list's old position stale, so the next colour request places it again.
// Sizing, losing focus and position changes clear the flag for the same reason.
void CRetComboEx::OnMove(int, int) {
  m_nListPlaced = 0;
  Default();
}

void CRetComboEx::OnSize(UINT, int, int) {
  m_nListPlaced = 0;
  Default();
}

void CRetComboEx::OnKillFocus(CWnd* next) {
  m_nListPlaced = 0;
  CRetCombo::OnKillFocus(next);
}

void CRetComboEx::OnWindowPosChanging(WINDOWPOS*) {
  m_nListPlaced = 0;
  Default();
}
