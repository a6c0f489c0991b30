// Bitmap buttons and the striped column list. Bitmaps are found through
// the resource chain, so a button may use a bitmap of any module.
#include <wlib/ownerdraw.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <win/ctl.h>
#include <win/wndres.h>
#include <wlib/drawhelp.h>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kSilver = 0xC0C0C0;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kGrey = 0x808080;

// Loads by name or id from whichever module holds it.
BOOL LoadFromChain(CBitmap* bmp, const char* name) {
  HINSTANCE h = AfxFindResourceHandle(name, RT_BITMAP);
  if (!h) return FALSE;
  AFX_MANAGE_RESOURCES use(h);
  return bmp->LoadBitmap(name);
}

const char* IdName(short id) { return MAKEINTRESOURCE(static_cast<WORD>(id)); }

CSize SizeOf(const char* name) {
  CBitmap b;
  if (!LoadFromChain(&b, name)) return CSize(0, 0);
  BITMAP bm{};
  b.GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

// ---- COwnerBtn -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(COwnerBtn, CButton)

BEGIN_MESSAGE_MAP(COwnerBtn, CButton)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COwnerBtn::COwnerBtn() = default;

COwnerBtn::~COwnerBtn() {
  for (auto*& b : m_pBitmap) {
    if (b) b->DeleteObject();
    delete b;
    b = nullptr;
  }
}

CSize COwnerBtn::GetBitmapSize(const char* name) { return name ? SizeOf(name) : CSize(0, 0); }
CSize COwnerBtn::GetBitmapSize(short id) { return SizeOf(IdName(id)); }

int COwnerBtn::Make(short kind, short pullDown, long style, const RECT& rect, CWnd* parent, short id,
                    const char* const* names) {
  m_nKind = kind;
  const CRect r(rect);
  if (!pullDown) {
    for (int i = 0; i < 4; ++i) {
      if (!names[i]) continue;
      CSize s = SizeOf(names[i]);
      if (s.cx != r.Width() || s.cy != r.Height()) return 0;
    }
  }
  if (!CButton::Create("", static_cast<DWORD>(style) | BS_OWNERDRAW, r, parent, static_cast<UINT>(static_cast<WORD>(id))))
    return 0;
  for (int i = 0; i < 4; ++i) {
    if (!names[i]) continue;
    delete m_pBitmap[i];
    m_pBitmap[i] = new (std::nothrow) CBitmap;
    if (!m_pBitmap[i]) return 0;
    LoadFromChain(m_pBitmap[i], names[i]);  // a pull-down image that fails stays empty
  }
  m_nPullDown = pullDown;
  if (pullDown) {
    m_nWidth = r.Width();
    m_nHeight = r.Height();
  }
  return -1;
}

int COwnerBtn::Create(long style, CRect rect, CWnd* parent, short id, const char* pressed, const char* normal,
                      const char* focused, const char* disabled) {
  const char* n[4] = {pressed, normal, focused, disabled};
  return Make(0, 0, style, rect, parent, id, n);
}
int COwnerBtn::Create(long style, CRect rect, CWnd* parent, short id, const char* pressed, const char* normal,
                      const char* disabled) {
  const char* n[4] = {pressed, normal, nullptr, disabled};
  return Make(1, 0, style, rect, parent, id, n);
}
int COwnerBtn::Create(long style, CRect rect, CWnd* parent, short id, short pressed, short normal, short focused,
                      short disabled) {
  const char* n[4] = {IdName(pressed), IdName(normal), IdName(focused), IdName(disabled)};
  return Make(2, 0, style, rect, parent, id, n);
}
int COwnerBtn::Create(long style, CRect rect, CWnd* parent, short id, short pressed, short normal, short disabled) {
  const char* n[4] = {IdName(pressed), IdName(normal), nullptr, IdName(disabled)};
  return Make(3, 0, style, rect, parent, id, n);
}
int COwnerBtn::CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, const char* pressed,
                                    const char* normal, const char* focused, const char* disabled) {
  const char* n[4] = {pressed, normal, focused, disabled};
  return Make(0, 1, style, rect, parent, id, n);
}
int COwnerBtn::CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, const char* pressed,
                                    const char* normal, const char* disabled) {
  const char* n[4] = {pressed, normal, nullptr, disabled};
  return Make(1, 1, style, rect, parent, id, n);
}
int COwnerBtn::CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, short pressed, short normal,
                                    short focused, short disabled) {
  const char* n[4] = {IdName(pressed), IdName(normal), IdName(focused), IdName(disabled)};
  return Make(2, 1, style, rect, parent, id, n);
}
int COwnerBtn::CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, short pressed, short normal,
                                    short disabled) {
  const char* n[4] = {IdName(pressed), IdName(normal), nullptr, IdName(disabled)};
  return Make(3, 1, style, rect, parent, id, n);
}

BOOL COwnerBtn::OnEraseBkgnd(CDC*) { return 0; }

void COwnerBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || dis->CtlType != ODT_BUTTON) return;
  const bool threeBitmaps = m_nKind == 1 || m_nKind == 3;
  int index;
  if ((dis->itemAction & ODA_FOCUS) && (dis->itemState & ODS_FOCUS)) index = threeBitmaps ? 1 : 2;
  else if (dis->itemState & ODS_SELECTED) index = 0;
  else if (dis->itemState & ODS_DISABLED) index = 3;
  else index = 1;
  const bool draw = (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) ||
                    ((dis->itemAction & ODA_FOCUS) && (dis->itemState & ODS_FOCUS));
  if (!draw) return;
  CBitmap* image = m_pBitmap[index];
  if (!image || !image->GetSafeHandle() || !m_pBitmap[0] || !m_pBitmap[0]->GetSafeHandle()) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return;
  BITMAP src{};
  m_pBitmap[0]->GetBitmap(&src);
  CBitmap* old = mem.SelectObject(image);
  if (m_nPullDown) dc->StretchBlt(0, 0, m_nWidth, m_nHeight, &mem, 0, 0, src.bmWidth, src.bmHeight, SRCCOPY);
  else dc->BitBlt(0, 0, src.bmWidth, src.bmHeight, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

// ---- COwnerList ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COwnerList, CListBox)
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

COwnerList::COwnerList(CFont* font) : m_pFont(font) {}

COwnerList::~COwnerList() { FreeColumns(); }

void COwnerList::FreeColumns() {
  delete[] m_pWidths;
  delete[] m_pAligns;
  m_pWidths = nullptr;
  m_pAligns = nullptr;
}

int COwnerList::Create(long style, CRect rect, CWnd* parent, short id, short columns, short* widths,
                       short* alignments, UINT keyMsg, UINT rightMsg, UINT leftMsg, short noCurrentMark) {
  if (style & LBS_OWNERDRAWVARIABLE) return 0;
  if (columns < 0) return 0;
  auto* w = new (std::nothrow) short[static_cast<size_t>(columns) + 1]();
  auto* a = new (std::nothrow) short[static_cast<size_t>(columns) + 1]();
  if (!w || !a) {
    delete[] w;
    delete[] a;
    return 0;
  }
  for (int i = 0; i < columns; ++i) {
    w[i] = widths ? widths[i] : 0;
    a[i] = alignments ? alignments[i] : 1;
  }
  FreeColumns();
  m_pWidths = w;
  m_pAligns = a;
  m_nColumns = columns;
  m_pParent = parent;
  m_nKeyMsg = keyMsg;
  m_nRightMsg = rightMsg;
  m_nLeftMsg = leftMsg;
  m_nNoMark = noCurrentMark;
  // The rows are read back as text, so the list keeps its strings.
  if (!CListBox::Create(static_cast<DWORD>(style) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent,
                        static_cast<UINT>(static_cast<WORD>(id)))) {
    FreeColumns();
    m_nColumns = 0;
    return 0;
  }
  if (m_pFont) SetFont(m_pFont, FALSE);
  return -1;
}

void COwnerList::GetRowLineRect(short column, short row, CRect* out) {
  if (!out) return;
  CRect first;
  GetItemRect(0, &first);
  CClientDC dc(this);
  CGdi gdi;
  gdi.SetFont(m_pFont);
  short l = 0, r = 0;
  gdi.GetRowRect(&dc, m_nColumns, m_pWidths, column, static_cast<short>(first.right), &l, &r);
  const int h = GetItemHeight(0);
  out->SetRect(l, row * h, r, row * h + h);
}

void COwnerList::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (!mis) return;
  CClientDC dc(m_hWnd ? this : nullptr);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  mis->itemHeight = static_cast<UINT>(tm.tmHeight);
}

void COwnerList::DrawRow(CDC* dc, int index, const CRect& rect, COLORREF colour) {
  std::string text;
  const bool isItem = index >= 0 && index < GetCount();
  if (isItem) {
    CString s;
    GetText(index, s);
    text = s.GetString();
  }
  std::vector<std::string> cells(static_cast<size_t>(m_nColumns));
  size_t start = 0;
  for (int c = 0; c < m_nColumns && start <= text.size(); ++c) {
    size_t tab = text.find('\t', start);
    cells[static_cast<size_t>(c)] = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  std::vector<char*> ptrs;
  for (auto& c : cells) ptrs.push_back(c.data());
  CGdi gdi;
  gdi.SetFont(m_pFont);
  gdi.DispListBoxItem(dc, rect, m_nColumns, isItem && !ptrs.empty() ? ptrs.data() : nullptr, m_pWidths, m_pAligns,
                      colour, 0, kWhite, kWhite, kGrey);
}

void COwnerList::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || dis->CtlType != ODT_LISTBOX) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CFont* old = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  const int index = static_cast<int>(dis->itemID);
  const CRect r(dis->rcItem);
  if (index < 0) {
    if (!m_nNoMark) DrawRow(dc, -1, r, kCyan);
  } else if ((dis->itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)) && (dis->itemState & ODS_FOCUS)) {
    if (!m_nNoMark) DrawRow(dc, index, r, kCyan);
  } else {
    DrawRow(dc, index, r, (index % 2) ? kSilver : kWhite);
  }
  if (old) dc->SelectObject(old);
}

void COwnerList::OnPaint() {
  CRect update;
  ::GetUpdateRect(m_hWnd, &update, FALSE);
  Default();
  const int h = GetItemHeight(0);
  if (h <= 0) return;  // nothing measured yet
  CClientDC dc(this);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  CRect client;
  GetClientRect(&client);
  const int top = update.top / h * h;
  const int rows = (update.bottom + h - top - 1) / h;
  const int first = GetTopIndex() + top / h;
  const int current = GetCurSel();
  const bool focused = ::GetFocus() == m_hWnd;
  for (int k = 0; k < rows; ++k) {
    const int index = first + k;
    CRect r(client.left, top + k * h, client.right, top + k * h + h);
    COLORREF c = (index % 2) ? kSilver : kWhite;
    if (focused && !m_nNoMark && (index == current || (current < 0 && index == 0))) c = kCyan;
    DrawRow(&dc, index, r, c);
  }
  if (old) dc.SelectObject(old);
}

void COwnerList::OnKeyDown(UINT ch, UINT, UINT) {
  Default();
  if (m_nKeyMsg && m_pParent) m_pParent->SendMessage(m_nKeyMsg, ch, 0);
}

void COwnerList::OnRButtonDown(UINT flags, CPoint pt) {
  Default();
  if ((flags & MK_RBUTTON) && m_nRightMsg && m_pParent)
    m_pParent->SendMessage(m_nRightMsg, 0, reinterpret_cast<LPARAM>(&pt));
}

void COwnerList::OnLButtonDown(UINT flags, CPoint pt) {
  Default();
  if ((flags & MK_LBUTTON) && m_nLeftMsg && m_pParent)
    m_pParent->SendMessage(m_nLeftMsg, 0, reinterpret_cast<LPARAM>(&pt));
}

void COwnerList::OnDestroy() {
  Default();
  FreeColumns();
  m_nColumns = 0;
}
