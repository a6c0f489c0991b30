// The pull-down combos: their keys, focus, fixed-pitch rows and the size of
// the open list. The rows themselves come from CPullRead.
#include <plib/pulldown.h>

#include <cstring>

#include <gdi/afxgdi.h>
#include <plib/dialogsub.h>
#include <win/cstring.h>
#include <wlib/editsub.h>

namespace {

bool IsFKey(UINT key) { return key >= VK_F1 && key <= VK_F24; }

int AveWidth(CDC* dc, CFont* font, int* height) {
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  if (old) dc->SelectObject(old);
  *height = tm.tmHeight;
  return tm.tmAveCharWidth;
}

// One row, split at tabs into columns that keep their character offsets.
void PaintRow(CWnd* combo, CPullRead* pull, LPDRAWITEMSTRUCT dis, CFont* font) {
  if (dis->CtlType != ODT_COMBOBOX) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  int row = static_cast<int>(dis->itemID);
  (void)pull;
  auto* box = static_cast<CComboBox*>(combo);
  bool selected = ((dis->itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)) && (dis->itemState & ODS_FOCUS)) ||
                  (dis->itemState & ODS_SELECTED);
  COLORREF fg, bg;
  if (!combo->IsWindowEnabled()) {
    fg = GetSysColor(COLOR_GRAYTEXT);
    bg = GetSysColor(COLOR_BTNFACE);
  } else if (selected) {
    fg = GetSysColor(COLOR_HIGHLIGHTTEXT);
    bg = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    fg = GetSysColor(COLOR_WINDOWTEXT);
    bg = GetSysColor(COLOR_WINDOW);
  }
  dc->FillSolidRect(&dis->rcItem, bg);
  int n = row < 0 ? -1 : box->GetLBTextLen(row);
  if (n < 0) return;
  CString text;
  char* p = text.GetBuffer(n + 1);
  std::memset(p, 0, static_cast<size_t>(n) + 1);
  box->GetLBText(row, p);
  text.ReleaseBuffer();
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  dc->SetTextColor(fg);
  dc->SetBkMode(TRANSPARENT);
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  int w = tm.tmAveCharWidth;
  RECT clip = dis->rcItem;
  const char* s = text.GetString();
  int len = text.GetLength();
  int start = 0;
  while (start <= len) {
    const char* tab = static_cast<const char*>(std::memchr(s + start, '\t', static_cast<size_t>(len - start)));
    int end = tab ? static_cast<int>(tab - s) : len;
    dc->ExtTextOut(clip.left + start * w, dis->rcItem.top + 2, ETO_CLIPPED, &clip, s + start,
                   static_cast<UINT>(end - start), nullptr);
    clip.left += 2 * w;
    if (!tab) break;
    start = end + 1;
  }
  if (old) dc->SelectObject(old);
}

// Sizes the open list of a pull-down to its kind, and gives it the
// pull-down's colours.
HBRUSH ListColor(CComboBox* combo, CPullRead* pull, CDC* dc, CWnd* list, CFont* font, int listWidth, bool shortList) {
  int h = 0;
  int w = AveWidth(dc, font, &h);
  int chars = listWidth * 14 / 10;
  RECT r;
  list->GetWindowRect(&r);
  RECT n{r.left, r.top, r.left + w * chars, r.top + (shortList ? 3 : 8) * (h - 4) + 2};
  int screenRight = GetSystemMetrics(SM_CXSCREEN);
  bool moved = false;
  int width = n.right - n.left;
  if (n.right > screenRight && width < n.left) {
    n.left -= width;
    n.right -= width;
    moved = true;
  }
  if (!pull->m_nListPlaced || moved) {
    list->MoveWindow(n.left, n.top, n.right - n.left, n.bottom - n.top);
    pull->m_nListPlaced = 1;
  }
  (void)combo;
  dc->SetTextColor(pull->m_crText);
  dc->SetBkColor(pull->m_crBack);
  return pull->m_hBrush;
}

}  // namespace

// ---- CPullComboSub --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPullComboSub, CComboBox)
  ON_WM_CTLCOLOR()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_WINDOWPOSCHANGING()
  ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
  ON_WM_DRAWITEM_REFLECT()
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CPullComboSub::CPullComboSub(void* reader) : m_pGeneric(reader) {}

CPullComboSub::~CPullComboSub() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    ResetContent();
    UnsubclassWindow();
  }
  delete m_pListFont;
}

int CPullComboSub::Init(CDialogSub* owner, HWND window, UINT position) {
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = position;
  m_nCancel = 0;
  if (!SubclassWindow(window)) return 0;
  m_pCombo = this;
  m_nListPlaced = 0;
  m_nItemHeight = -1;
  m_bFontMade = 0;
  return 1;
}

long CPullComboSub::PullMakeList(short kind, unsigned long code1, unsigned long code2, unsigned short flags) {
  if (!m_bFontMade) {
    LOGFONT cur{};
    if (CFont* f = GetFont()) f->GetLogFont(&cur);
    m_pListFont = new CFont;
    if (m_pListFont->CreateFont(cur.lfHeight, 0, 0, 0, 400, 0, 0, 0, 128, 3, 2, 1, 0x31, "ＭＳ ゴシック")) {
      SetFont(m_pListFont, TRUE);
      m_bFontMade = 1;
    }
  }
  m_nListKind = kind;
  m_ulCode1 = code1;
  m_ulCode2 = code2;
  if (kind == 2 || (kind >= 7 && kind <= 10)) flags &= static_cast<unsigned short>(~PULL_NEWROW);
  m_wPullFlags = flags;
  m_lSelIndex = -1;
  long rc = MakeListBoxData(m_pGeneric, kind, code1, code2, flags, &m_lSelIndex, this);
  m_nSelOverride = -1;
  SetCurSel(m_lSelIndex != -1 ? static_cast<int>(m_lSelIndex) : (flags & PULL_FIRSTROW) ? 0 : -1);
  return rc;
}

unsigned long CPullComboSub::GetCurCode() { return static_cast<unsigned long>(ReadCurCode()); }
void CPullComboSub::SetCurCode(unsigned long code) { SelectCode(code); }
long CPullComboSub::GetCurData(char* buffer, int length, int option) {
  return ReadCurText(this, static_cast<ClGeneric*>(m_pGeneric), buffer, length, option);
}

void CPullComboSub::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (m_nItemHeight == -1) {
    CClientDC dc(this);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    m_nItemHeight = static_cast<short>(tm.tmHeight);
  }
  mis->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CPullComboSub::DrawItem(LPDRAWITEMSTRUCT dis) { PaintRow(this, this, dis, nullptr); }

HBRUSH CPullComboSub::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor != CTLCOLOR_LISTBOX || !wnd || wnd->GetSafeHwnd() == m_hWnd)
    return reinterpret_cast<HBRUSH>(Default());
  return ListColor(this, this, dc, wnd, nullptr, ListWidthChars(), ShortList());
}

void CPullComboSub::OnChar(UINT, UINT, UINT) {}

void CPullComboSub::OnKeyDown(UINT ch, UINT, UINT) {
  if (m_pOwner) {
    if (IsFKey(ch)) {
      m_pOwner->DialogKeyDown(ch);
      return;
    }
    if (GetDroppedState()) {
      if (ch == VK_ESCAPE && m_nCancel) m_pOwner->Escape(m_nPos);
      if (ch == VK_RETURN) {
        m_pOwner->DialogKeyDown(ch);
        return;
      }
    } else {
      UINT k = 0;
      switch (ch) {
        case VK_UP: case VK_DOWN: k = ch; break;
        case VK_LEFT: k = VK_UP; break;
        case VK_RIGHT: k = VK_DOWN; break;
        case VK_RETURN: case VK_SPACE: k = VK_RETURN; break;
      }
      if (k) {
        m_pOwner->DialogKeyDown(k);
        return;
      }
    }
  }
  Default();
}

void CPullComboSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogSetFocus(m_nPos, 0);
  CFep::FepAbsOff(m_hWnd);
}

void CPullComboSub::OnWindowPosChanging(WINDOWPOS* pos) {
  Default();
  if (pos && pos->flags == (SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) && m_pOwner) m_pOwner->ClosePull(m_nPos);
  m_nListPlaced = 0;
}

void CPullComboSub::OnSelChange() {
  if (m_nCancel && GetDroppedState()) return;
  if (m_pOwner) m_pOwner->ClosePull(m_nPos);
}

// ---- CPullDown ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPullDown, CComboBox)
  ON_WM_CTLCOLOR()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_KILLFOCUS()
  ON_WM_MOVE()
  ON_WM_SIZE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_RBUTTONDOWN()
  ON_WM_DRAWITEM_REFLECT()
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CPullDown::~CPullDown() {
  if (m_hWnd && ::IsWindow(m_hWnd)) UnsubclassWindow();
}

int CPullDown::PullInit(HWND window, CWnd* notify, CFont* font, short keyMsg, short* keys, short keyCount,
                        short shiftMsg, short rightClickMsg) {
  m_hWndCtl = window;
  m_pNotify = notify;
  m_pFont = font;
  m_nKeyMsg = keyMsg;
  m_pKeys = keys;
  m_nKeyCount = keyCount;
  m_nShiftMsg = shiftMsg;
  m_nRClickMsg = rightClickMsg;
  if (!SubclassWindow(window)) return 0;
  m_pCombo = this;
  if (font) SetFont(font, TRUE);
  m_nListPlaced = 0;
  m_nItemHeight = -1;
  CClientDC dc(this);
  int h = 0;
  AveWidth(&dc, font, &h);
  SetItemHeight(0, static_cast<UINT>(h + 2));
  SetItemHeight(-1, static_cast<UINT>(h + 2));
  return 1;
}

long CPullDown::PullMakeList(short kind, unsigned long code1, unsigned long code2, unsigned short flags) {
  m_nListKind = kind;
  m_ulCode1 = code1;
  m_ulCode2 = code2;
  if (kind == 2 || (kind >= 7 && kind <= 10)) flags &= static_cast<unsigned short>(~PULL_NEWROW);
  m_wPullFlags = flags;
  m_lSelIndex = -1;
  long rc = MakeListBoxData(m_pGeneric, kind, code1, code2, flags, &m_lSelIndex, this);
  m_nSelOverride = -1;
  SetCurSel(m_lSelIndex != -1 ? static_cast<int>(m_lSelIndex) : (flags & PULL_FIRSTROW) ? 0 : -1);
  return rc;
}

unsigned long CPullDown::GetCurCode() { return static_cast<unsigned long>(ReadCurCode()); }
void CPullDown::SetCurCode(unsigned long code) { SelectCode(code); }

void CPullDown::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (m_nItemHeight == -1) {
    CClientDC dc(this);
    int h = 0;
    AveWidth(&dc, m_pFont, &h);
    m_nItemHeight = static_cast<short>(h + 2);
  }
  mis->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CPullDown::DrawItem(LPDRAWITEMSTRUCT dis) { PaintRow(this, this, dis, m_pFont); }

HBRUSH CPullDown::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor != CTLCOLOR_LISTBOX || !wnd || wnd->GetSafeHwnd() == m_hWnd)
    return reinterpret_cast<HBRUSH>(Default());
  return ListColor(this, this, dc, wnd, m_pFont, ListWidthChars(), ShortList());
}

bool CPullDown::IsNotifyKey(UINT key) const {
  for (short i = 0; m_pKeys && i < m_nKeyCount; ++i)
    if (static_cast<UINT>(m_pKeys[i]) == key) return true;
  return false;
}

void CPullDown::OnChar(UINT, UINT, UINT) {}

void CPullDown::OnKeyDown(UINT ch, UINT, UINT) {
  bool open = GetDroppedState() != FALSE;
  bool listKey = ch == VK_ESCAPE || ch == VK_LEFT || ch == VK_UP || ch == VK_RIGHT || ch == VK_DOWN;
  if (IsNotifyKey(ch) && !(listKey && open)) {
    if (ch == VK_RETURN) {
      m_nSelOverride = static_cast<short>(GetCurSel());
      ShowDropDown(FALSE);
      Default();
    }
    ShowDropDown(FALSE);
    if (m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(static_cast<unsigned short>(m_nKeyMsg)), ch, 0);
    return;
  }
  if (IsFKey(ch)) return;
  if (open && (ch == VK_RETURN || ch == VK_ESCAPE)) {
    ShowDropDown(FALSE);
    return;
  }
  if (!open && ch == VK_SPACE) {
    ShowDropDown(TRUE);
    return;
  }
  Default();
}

void CPullDown::OnKeyUp(UINT ch, UINT, UINT) {
  Default();
  if (ch == VK_SHIFT && m_nShiftMsg && m_pNotify)
    m_pNotify->SendMessage(static_cast<UINT>(static_cast<unsigned short>(m_nShiftMsg)), 0, 0);
}

void CPullDown::OnKillFocus(CWnd*) {
  Default();
  m_nListPlaced = 0;
}

void CPullDown::OnSize(UINT, int, int) {
  Default();
  m_nListPlaced = 0;
}

void CPullDown::OnMove(int, int) {
  Default();
  CClientDC dc(this);
  int h = 0;
  AveWidth(&dc, m_pFont, &h);
  RECT r;
  GetClientRect(&r);
  SetItemHeight(0, static_cast<UINT>(h + 2));
  SetItemHeight(-1, static_cast<UINT>(r.bottom - r.top));
  m_nListPlaced = 0;
}

void CPullDown::OnWindowPosChanging(WINDOWPOS* pos) {
  Default();
  if (pos && pos->flags == (SWP_NOZORDER | SWP_NOACTIVATE)) ShowDropDown(FALSE);
  m_nSelOverride = -1;
  m_nListPlaced = 0;
}

void CPullDown::OnRButtonDown(UINT flags, CPoint pt) {
  Default();
  if (!(flags & MK_RBUTTON) || !m_nRClickMsg || !m_pNotify) return;
  POINT p{pt.x, pt.y};
  ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &p, 1);
  int32_t xy[2] = {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
  m_pNotify->SendMessage(static_cast<UINT>(static_cast<unsigned short>(m_nRClickMsg)), 0,
                         reinterpret_cast<LPARAM>(xy));
}
