// The owner-painted report list. Rows are painted on the list's own device
// context, past the last item too, so the stripes fill the client area; the
// platform's selection look is never shown. The row height is fixed by a
// small-icon image list whose images are one pixel wide and the font's text
// height plus 3 high.
#include <wlib/listctrlsub.h>

#include <cstring>

#include <gdi/afxgdi.h>
#include <win/codepage.h>

namespace {

// The cell the tooltip logic last saw, shared by every list of the process
// (user-interface thread only).
int g_lastItem = -1;
// Has a meaning only while g_lastItem is not -1. Leaving the items resets just g_lastItem, which
// is enough because the next cell then differs from it.
int g_lastSub = -1;

// Wide form of the tip for TTN_NEEDTEXTW (the tooltip reads it at once).
WCHAR g_wideTip[1024];

constexpr UINT_PTR kToolId = 1;

COLORREF TextColorOf(DWORD_PTR data) {
  auto d = static_cast<uint32_t>(data);
  // The top bit marks the item data as carrying a colour; without it the text is black. Grey is
  // tested first: 0x80000003 gives grey, 0x80000002 blue, 0x00000001 black.
  if ((d & 0x80000001u) == 0x80000001u) return RGB(0x80, 0x80, 0x80);
  if ((d & 0x80000002u) == 0x80000002u) return 0xFF0000;  // blue as a COLORREF
  return RGB(0, 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(ClListCtrlSub, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ClListCtrlSub::ClListCtrlSub() = default;

ClListCtrlSub::~ClListCtrlSub() {
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
  delete m_pRowImages;
}

// Call this before the window is attached, because PreSubclassWindow takes the row height from
// m_pFont. The font is kept by pointer and must outlive its use by the list, while colours and
// alignment are copied.
void ClListCtrlSub::SetParam(CFont* font, StLISTCTRLCOLOR* colors, int allowResize, char* align) {
  m_pFont = font;
  if (colors) m_stColor = *colors;
  m_nResize = allowResize;
  if (align) {
    std::strncpy(m_szAlign, align, sizeof m_szAlign - 1);
    m_szAlign[sizeof m_szAlign - 1] = 0;
  } else {
    m_szAlign[0] = 0;
  }
}

void ClListCtrlSub::SetCurRow(long row) {
  if (row < 0 || row >= GetItemCount()) return;
  long prev = m_lCurRow;
  SetItemState(static_cast<int>(prev), 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(static_cast<int>(row), FALSE);
  // Set here so that Paint finds the focused row equal to it and posts no kMsgRowChanged for a
  // change made by the program.
  m_lCurRow = row;
  Update(static_cast<int>(prev));
  Update(static_cast<int>(row));
}

void ClListCtrlSub::PreSubclassWindow() {
  if (m_pFont) SetFont(m_pFont, TRUE);
  int textHeight = 12;
  {
    CClientDC dc(this);
    CFont* f = m_pFont ? m_pFont : GetFont();
    CFont* old = f ? dc.SelectObject(f) : nullptr;
    TEXTMETRIC tm{};
    if (dc.GetTextMetrics(&tm)) textHeight = tm.tmHeight;
    if (old) dc.SelectObject(old);
  }
  // One blank image of the row height: the list takes its rows from it.
  delete m_pRowImages;
  m_pRowImages = new CImageList;
  // A text height of 16 gives an image, and so a row, 19 pixels high.
  if (m_pRowImages->Create(1, textHeight + 3, ILC_COLOR24, 1, 1)) {
    CBitmap bmp;
    CClientDC dc(this);
    if (bmp.CreateCompatibleBitmap(&dc, 1, textHeight + 3)) m_pRowImages->Add(&bmp, static_cast<CBitmap*>(nullptr));
    SetImageList(m_pRowImages, LVSIL_SMALL);
  }
  if (m_ToolTip.Create(this, TTS_ALWAYSTIP)) {
    CRect client;
    GetClientRect(&client);
    // The text is asked for when the tip is about to show (TTN_NEEDTEXT).
    m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &client, kToolId);
  }
  CListCtrl::PreSubclassWindow();
}

void ClListCtrlSub::OnDestroy() {
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
  // Detached before the control goes, because a list view destroys the image lists it still holds
  // unless told to share them, and the destructor deletes m_pRowImages.
  SetImageList(static_cast<CImageList*>(nullptr), LVSIL_SMALL);
  CListCtrl::OnDestroy();
}

bool ClListCtrlSub::ItemAt(CPoint pt, int* item, int* sub) {
  LVHITTESTINFO hi{pt, 0, -1, 0};
  int i = HitTest(pt);
  if (i < 0) return false;
  hi.pt = pt;
  SubItemHitTest(&hi);
  *item = i;
  *sub = hi.iSubItem;
  return true;
}

void ClListCtrlSub::OnLButtonDown(UINT flags, CPoint pt) {
  int i = HitTest(pt);
  if (i < 0) return;  // empty space keeps the selection
  // The default handler runs first, so the row that Update has repainted shows the new state.
  CListCtrl::OnLButtonDown(flags, pt);
  Update(i);
}

void ClListCtrlSub::OnLButtonDblClk(UINT flags, CPoint pt) {
  int i = HitTest(pt);
  if (i < 0) return;
  GetParent()->PostMessage(kMsgDblClk, static_cast<WPARAM>(i), 0);
  CListCtrl::OnLButtonDblClk(flags, pt);
  Update(i);
}

void ClListCtrlSub::OnRButtonDown(UINT flags, CPoint pt) {
  int i = HitTest(pt);
  if (i < 0) return;
  CListCtrl::OnRButtonDown(flags, pt);
  Update(i);
}

void ClListCtrlSub::OnRButtonDblClk(UINT flags, CPoint pt) {
  int i = HitTest(pt);
  if (i < 0) return;
  CListCtrl::OnRButtonDblClk(flags, pt);
  Update(i);
}

void ClListCtrlSub::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  // Posted, so the parent acts on the key after the list has handled it. The repeat count is in
  // the low word of lParam and the flags in the high word.
  if (CWnd* p = GetParent()) p->PostMessage(kMsgKeyDown, ch, MAKELPARAM(rep, flags));
  CListCtrl::OnKeyDown(ch, rep, flags);
}

// Paint fills each row itself, so erasing first would add flicker.
BOOL ClListCtrlSub::OnEraseBkgnd(CDC*) { return FALSE; }

void ClListCtrlSub::OnPaint() {
  // Validates the window; without it WM_PAINT would keep coming. The drawing goes through the
  // client dc, which is not limited to the invalid region.
  CPaintDC validate(this);
  CClientDC dc(this);
  Paint(&dc);
}

void ClListCtrlSub::Paint(CDC* dc) {
  CRect first;
  // Item 0 gives the height and starting place of the rows. An empty list has no item 0, so
  // nothing is painted then. When the list is scrolled down, this top lies above the client area.
  if (!GetItemRect(0, &first, LVIR_BOUNDS)) return;
  const int h = first.Height();
  if (h <= 0) return;
  CRect client;
  GetClientRect(&client);
  const int saved = dc->SaveDC();
  // Keeps rows that are scrolled up off the top strip, one row high, where the header sits.
  dc->IntersectClipRect(client.left, client.top + h, client.right, client.bottom);
  CFont* font = m_pFont ? m_pFont : GetFont();
  CFont* old = font ? dc->SelectObject(font) : nullptr;

  CRect row = first;
  const bool extended = row.right < client.right;
  if (extended) row.right = client.right;
  const int count = GetItemCount();
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  const size_t alignLen = std::strlen(m_szAlign);
  CPen hPen(PS_SOLID, 1, m_stColor.clrHLine), vPen(PS_SOLID, 1, m_stColor.clrVLine);
  CPen framePen(PS_SOLID, 2, m_stColor.clrFocus);

  // Starts from item 0 even when scrolled, so i is both item index and stripe number. Past count
  // the rows get background and lines but no text.
  for (int i = 0; row.top < client.bottom; ++i) {
    const COLORREF back = (i % 2 == 0) ? m_stColor.clrEven : m_stColor.clrOdd;
    dc->FillSolidRect(&row, back);
    dc->SetBkColor(back);
    CPen* op = dc->SelectObject(&hPen);
    dc->MoveTo(row.left, row.top);
    dc->LineTo(row.right, row.top);
    const bool item = i < count;
    if (item) dc->SetTextColor(TextColorOf(GetItemData(i)));
    int left = row.left;
    for (int j = 0; j < columns; ++j) {
      const int width = GetColumnWidth(j);
      const int right = left + width;
      CRect cell(left, row.top + 3, right - 1, row.bottom);
      if (item) {
        CString text = GetItemText(i, j);
        const int tw = GetStringWidth(text);
        const char a = static_cast<size_t>(j) < alignLen ? m_szAlign[j] : 0;
        // Left aligned unless the letter says otherwise, also for columns past the end of
        // m_szAlign. For a column from 100 to 180 and a text 30 wide, the cell runs from 100 to
        // 179: left starts at 103, '0' at 100 + 39 - 15 = 124, and '2' at 146.
        int x = cell.left + 3;
        if (a == '0')
          x = cell.left + cell.Width() / 2 - tw / 2;
        else if (a == '2')
          x = cell.right - tw - 3;
        dc->ExtTextOut(x, cell.top, ETO_CLIPPED, &cell, text.GetString(), static_cast<UINT>(text.GetLength()), nullptr);
      }
      dc->SelectObject(&vPen);
      dc->MoveTo(right - 2, row.top);
      dc->LineTo(right - 2, row.bottom);
      left = right;
    }
    if (item && (GetItemState(i, LVIS_FOCUSED) & LVIS_FOCUSED)) {
      // A new focus row is noticed while painting. Posting lets the parent run after the paint,
      // and m_lCurRow is updated just below, so a change is reported once.
      if (i != m_lCurRow) {
        if (CWnd* p = GetParent()) p->PostMessage(kMsgRowChanged, static_cast<WPARAM>(i), static_cast<LPARAM>(m_lCurRow));
      }
      m_lCurRow = i;
      const int x = extended ? row.right - 1 : row.right - 3;
      POINT pts[5] = {{row.left + 1, row.top + 1}, {row.left + 1, row.bottom - 1}, {x, row.bottom - 1}, {x, row.top + 1},
                      {row.left + 1, row.top + 1}};
      dc->SelectObject(&framePen);
      dc->Polyline(pts, 5);
    }
    // Takes the local pens out of the dc before they are destroyed at the end of the method.
    dc->SelectObject(op);
    row.OffsetRect(0, h);
  }
  if (old) dc->SelectObject(old);
  dc->RestoreDC(saved);
}

BOOL ClListCtrlSub::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && !m_nResize && (nm->code == HDN_BEGINTRACKW || nm->code == HDN_DIVIDERDBLCLICKW)) {
    *result = 1;  // the columns keep their widths
    return TRUE;
  }
  if (nm && (nm->code == TTN_NEEDTEXTA || nm->code == TTN_NEEDTEXTW)) {
    TipForCursor();
    if (nm->code == TTN_NEEDTEXTA) {
      auto* di = reinterpret_cast<NMTTDISPINFO*>(lParam);
      // m_strTip is a member, so the pointer stays valid after this method returns.
      di->lpszText = const_cast<LPSTR>(m_strTip.GetString());
    } else {
      auto* di = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // The text is read as code page 932, whatever the system's own. A text too long for the
      // buffer makes the call return 0, and the tip is then empty.
      int n = MultiByteToWideChar(932, 0, m_strTip.GetString(), -1, g_wideTip,
                                  static_cast<int>(sizeof g_wideTip / sizeof g_wideTip[0]));
      if (n <= 0) g_wideTip[0] = 0;
      g_wideTip[sizeof g_wideTip / sizeof g_wideTip[0] - 1] = 0;
      di->lpszText = g_wideTip;
    }
    m_ToolTip.Activate(TRUE);
    *result = 0;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}

// The tip is the cell's text when it does not fit its column, else empty.
void ClListCtrlSub::TipForCursor() {
  m_strTip.Empty();
  POINT p{};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  int item = -1, sub = -1;
  if (!ItemAt(CPoint(p), &item, &sub) || sub < 0) return;
  CString text = GetItemText(item, sub);
  // The 6 stands for 3 pixels on each side of the text: in a column of 80, a text of 74 gives no
  // tip and one of 75 does.
  if (GetStringWidth(text) + 6 > GetColumnWidth(sub)) m_strTip = text;
}

BOOL ClListCtrlSub::PreTranslateMessage(MSG* msg) {
  if (m_ToolTip.GetSafeHwnd()) {
    // The tip learns of the mouse through this call, as the tool was added without subclassing.
    m_ToolTip.RelayEvent(msg);
    if (msg->message == WM_MOUSEMOVE && msg->hwnd == m_hWnd) {
      CPoint pt(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      int item = -1, sub = -1;
      if (!ItemAt(pt, &item, &sub)) {
        // The test keeps this to a single reset when the mouse leaves the items.
        if (g_lastItem != -1) {
          g_lastItem = -1;
          m_ToolTip.UpdateTipText(LPSTR_TEXTCALLBACK, this, kToolId);
          m_ToolTip.Activate(TRUE);
        }
      } else if (item != g_lastItem || sub != g_lastSub) {
        g_lastItem = item;
        g_lastSub = sub;
        // Setting the callback text again makes the tip ask once more, through OnNotify, for the
        // text of the new cell.
        m_ToolTip.UpdateTipText(LPSTR_TEXTCALLBACK, this, kToolId);
        m_ToolTip.Activate(TRUE);
      }
    }
  }
  return CListCtrl::PreTranslateMessage(msg);
}
