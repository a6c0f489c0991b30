// The print preview view: one or two sheets of a print view, each drawn by
// the print view into a metafile on the printer DC (so the view's own
// print code runs unchanged) and played scaled onto the screen; three zoom
// states, paging, scrolling and the toolbar's enabling.
#include <algorithm>
#include <cmath>

#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "win/afxprint.h"

namespace {
// The margin and gap are screen pixels, so they stay the same size whatever the zoom. kScreenDpi
// is the resolution that Scale takes for actual size.
constexpr int kPreviewMargin = 8, kGap = 8, kScreenDpi = 96;
// UpdateToolBar walks this list and asks IsCommandEnabled about each id, so a new toolbar button
// must be added here or it is never enabled or disabled.
const UINT kCommands[] = {AFX_ID_PREVIEW_CLOSE, AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV,
                          AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT};
}  // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CView)
BEGIN_MESSAGE_MAP(CPreviewView, CView)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// Releases what the view owns: the cached metafiles, the CDC wrapper, the print information and
// the preview state. The print views and the toolbar are only pointed to and are left alone.
CPreviewView::~CPreviewView() {
  ClearSheets();
  if (m_pPreviewDC) {
    m_pPreviewDC->Detach();  // the print information deletes the printer DC
    delete m_pPreviewDC;
  }
  delete m_pPreviewInfo;
  delete m_pPreviewState;
}

// A cached entry may be null, which stands for a blank sheet, hence the test before deleting. Once
// the map is empty, SheetImage renders each sheet again when it is next drawn.
void CPreviewView::ClearSheets() {
  for (auto& s : m_sheets)
    if (s.second) ::DeleteEnhMetaFile(s.second);
  m_sheets.clear();
}

// Must succeed before anything can be drawn, as OnDraw paints only the grey background without the
// print information and the printer DC. A FALSE return may come after some of the objects were
// created; they stay in the members and the destructor releases them.
BOOL CPreviewView::SetPrintView(CView* printView) {
  if (!printView) return FALSE;
  m_pPrintView = m_pOrigView = printView;
  m_pPreviewInfo = new CPrintInfo;
  m_pPreviewInfo->m_bPreview = TRUE;
  // A stored count of zero leaves the value that CPrintInfo was constructed with.
  if (UINT n = AfxGetNumPreviewPages()) m_pPreviewInfo->m_nNumPreviewPages = n;
  if (!printView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
  HDC prn = m_pPreviewInfo->m_pPD->m_pd.hDC;
  if (!prn) return FALSE;
  m_pPreviewDC = new CDC;
  m_pPreviewDC->Attach(prn);
  m_sizeSheet = SIZE{::GetDeviceCaps(prn, PHYSICALWIDTH), ::GetDeviceCaps(prn, PHYSICALHEIGHT)};
  // A device that reports no physical sheet size falls back to its printable area. With neither
  // there is no sheet to scale, so the preview fails.
  if (m_sizeSheet.cx <= 0 || m_sizeSheet.cy <= 0)
    m_sizeSheet = SIZE{::GetDeviceCaps(prn, HORZRES), ::GetDeviceCaps(prn, VERTRES)};
  if (m_sizeSheet.cx <= 0 || m_sizeSheet.cy <= 0) return FALSE;
  // At least 1, because Scale and SheetImage divide by these.
  m_nDpiX = std::max(1, ::GetDeviceCaps(prn, LOGPIXELSX));
  m_nDpiY = std::max(1, ::GetDeviceCaps(prn, LOGPIXELSY));
  m_nPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, 2);
  // The print view may have set its page limits in OnPreparePrinting, so the starting page is
  // clamped only after that call.
  m_nCurrentPage = std::clamp(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage());
  // Comes after the DC is attached and the sheet measured, and before the first SheetImage, so
  // that the view has prepared itself by the time OnPrint is called.
  printView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
  UpdateScrollBars();
  return TRUE;
}

// ---- geometry ------------------------------------------------------------------------------------

double CPreviewView::Scale() const {
  // The result is screen pixels per printer pixel. Example: a 4960 x 7016 sheet at 600 dpi in an
  // 800 x 600 window has 784 x 584 pixels inside the margins, so one sheet fits at min(0.158,
  // 0.083) = 0.083. Actual size is 96 / 600 = 0.16, and the middle state lies at about 0.122.
  RECT cr;
  ::GetClientRect(m_hWnd, &cr);
  const double sw = m_sizeSheet.cx, sh = m_sizeSheet.cy;
  if (sw <= 0 || sh <= 0) return 1;
  // Two sheets share the width only when zoomed out; the other states show a single sheet. For two
  // sheets in an 800 pixel window each gets (800 - 16 - 8) / 2 = 388 pixels.
  const UINT n = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  const double w = (cr.right - 2.0 * kPreviewMargin - (n - 1) * kGap) / n, h = cr.bottom - 2.0 * kPreviewMargin;
  // The floor keeps the factor positive in a window smaller than its margins; SetZoomState divides
  // by it.
  const double fit = std::max(0.01, std::min(w / sw, h / sh));
  if (m_nZoomState == ZOOM_OUT) return fit;
  // Zoomed in is actual size on the screen, middle half way there; a
  // window that shows the sheet that large already zooms by factors.
  double in = static_cast<double>(kScreenDpi) / m_nDpiX, mid = (fit + in) / 2;
  // Keeps the three states distinct and rising. If the sheet already fits at 0.171, actual size at
  // 0.16 would shrink it, so the states become 0.171, 0.257 and 0.342.
  if (in < fit * 1.5) in = fit * 2, mid = fit * 1.5;
  return m_nZoomState == ZOOM_IN ? in : mid;
}

// Client rectangle of the i-th visible sheet, shared by drawing and hit testing so that clicks
// match what is on the screen. Zoomed in, the index is ignored, since just one sheet is shown.
RECT CPreviewView::SheetRect(UINT i) const {
  RECT cr;
  ::GetClientRect(m_hWnd, &cr);
  const double s = Scale();
  const int w = static_cast<int>(std::lround(m_sizeSheet.cx * s)), h = static_cast<int>(std::lround(m_sizeSheet.cy * s));
  if (m_nZoomState != ZOOM_OUT) {
    int x = kPreviewMargin - m_ptScroll.x, y = kPreviewMargin - m_ptScroll.y;
    // A sheet narrower than the window is centred and the horizontal offset dropped. Vertically it
    // always starts at the top margin, less the scroll offset.
    if (w + 2 * kPreviewMargin < cr.right) x = (cr.right - w) / 2;
    return RECT{x, y, x + w, y + h};
  }
  // The sheets are centred as one block. Two sheets of 388 pixels take 784 with the gap; in an 800
  // pixel window they start at 8 and 404.
  const int total = static_cast<int>(m_nPages) * w + static_cast<int>(m_nPages - 1) * kGap;
  const int x = (cr.right - total) / 2 + static_cast<int>(i) * (w + kGap), y = (cr.bottom - h) / 2;
  return RECT{x, y, x + w, y + h};
}

// Call it after any change to the zoom, page, window size or m_ptScroll. It also clamps
// m_ptScroll, so the scroll handlers may first move the offset past either end.
void CPreviewView::UpdateScrollBars() {
  if (!m_hWnd || !m_pPreviewInfo) return;
  RECT cr;
  ::GetClientRect(m_hWnd, &cr);
  // Both bars start with the empty range 0 to 0, which hides them unless a case below fills one
  // in.
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0}, hz = v;
  if (m_nZoomState == ZOOM_OUT) {
    // Zoomed out the vertical bar pages through the sheets.
    const UINT lo = m_pPreviewInfo->GetMinPage(), hi = m_pPreviewInfo->GetMaxPage();
    // 0xFFFF is the maximum MFC gives a job whose length is not known. It makes no useful range,
    // so the bar stays hidden.
    if (hi > lo && hi != 0xFFFF) {
      v.nMin = static_cast<int>(lo);
      v.nMax = static_cast<int>(hi);
      v.nPage = 1;
      v.nPos = static_cast<int>(m_nCurrentPage);
    }
    m_ptScroll = POINT{0, 0};
  } else {
    const double s = Scale();
    const int w = static_cast<int>(std::lround(m_sizeSheet.cx * s)) + 2 * kPreviewMargin;
    const int h = static_cast<int>(std::lround(m_sizeSheet.cy * s)) + 2 * kPreviewMargin;
    // The inner max keeps the upper bound from going below 0, as std::clamp requires, when the
    // sheet is smaller than the window.
    m_ptScroll.x = std::clamp<LONG>(m_ptScroll.x, 0, std::max(0, w - static_cast<int>(cr.right)));
    m_ptScroll.y = std::clamp<LONG>(m_ptScroll.y, 0, std::max(0, h - static_cast<int>(cr.bottom)));
    // nMax is the last pixel and nPage the visible part, so the thumb stops exactly at the clamp
    // limit. For h = 1139 in a 600 pixel window that is 1138 - 600 + 1 = 539, the same as 1139 -
    // 600.
    if (h > cr.bottom) v = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, h - 1, static_cast<UINT>(cr.bottom), m_ptScroll.y, 0};
    if (w > cr.right) hz = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, w - 1, static_cast<UINT>(cr.right), m_ptScroll.x, 0};
  }
  ::SetScrollInfo(m_hWnd, SB_VERT, &v, TRUE);
  ::SetScrollInfo(m_hWnd, SB_HORZ, &hz, TRUE);
}

// ---- drawing -------------------------------------------------------------------------------------

HENHMETAFILE CPreviewView::SheetImage(UINT sheet) {
  // A null entry counts as a hit too, so a sheet that turned out blank is not rendered again on
  // every paint.
  if (auto it = m_sheets.find(sheet); it != m_sheets.end()) return it->second;
  HENHMETAFILE meta = nullptr;
  // The frame is in hundredths of a millimetre, 2540 to the inch. 4960 pixels at 600 dpi give
  // 20997, which is 209.97 mm.
  const RECT frame{0, 0, static_cast<LONG>(std::lround(m_sizeSheet.cx * 2540.0 / m_nDpiX)),
                   static_cast<LONG>(std::lround(m_sizeSheet.cy * 2540.0 / m_nDpiY))};
  if (HDC mdc = ::CreateEnhMetaFile(m_pPreviewDC->GetSafeHdc(), nullptr, &frame, nullptr)) {
    CDC dc;
    dc.Attach(mdc);
    m_pPreviewInfo->m_nCurPage = sheet;
    // Set again for every sheet, because OnPrepareDC or OnPrint may have cleared it for an earlier
    // one to say that there is nothing to print.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
    if (m_pPreviewInfo->m_bContinuePrinting) {
      // The drawing area is the whole sheet in printer pixels; OnPrint may narrow it for headers
      // and footers, so it is reset each time.
      m_pPreviewInfo->m_rectDraw = RECT{0, 0, m_sizeSheet.cx, m_sizeSheet.cy};
      m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
    }
    // CloseEnhMetaFile uses up the DC, so the wrapper has to let go of the handle first.
    dc.Detach();
    meta = ::CloseEnhMetaFile(mdc);
    // A sheet the view would not print stays blank.
    if (!m_pPreviewInfo->m_bContinuePrinting && meta) {
      ::DeleteEnhMetaFile(meta);
      meta = nullptr;
    }
  }
  m_sheets[sheet] = meta;
  return meta;
}

void CPreviewView::OnDraw(CDC* dc) {
  RECT cr;
  GetClientRect(&cr);
  HBRUSH back = ::CreateSolidBrush(RGB(128, 128, 128));
  ::FillRect(dc->GetSafeHdc(), &cr, back);
  ::DeleteObject(back);
  if (!m_pPreviewInfo || !m_pPreviewDC) return;
  const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < shown; ++i) {
    const UINT sheet = m_nCurrentPage + i;
    // With two sheets per view the last page can stand alone: at page 5 of 5 the second place
    // stays empty.
    if (sheet > m_pPreviewInfo->GetMaxPage()) break;
    RECT r = SheetRect(i);
    RECT shadow{r.left + 3, r.top + 3, r.right + 3, r.bottom + 3};
    ::FillRect(dc->GetSafeHdc(), &shadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::FillRect(dc->GetSafeHdc(), &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The metafile is stretched to the sheet's rectangle, so a zoom or resize replays the cached
    // image without calling the print view again.
    if (HENHMETAFILE meta = SheetImage(sheet)) ::PlayEnhMetaFile(dc->GetSafeHdc(), meta, &r);
    ::FrameRect(dc->GetSafeHdc(), &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
}

void CPreviewView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  CView::OnActivateView(activate, activateView, deactiveView);
}

// ---- state -----------------------------------------------------------------------------------------

BOOL CPreviewView::IsCommandEnabled(UINT id) const {
  if (!m_pPreviewInfo) return id == AFX_ID_PREVIEW_CLOSE;
  const UINT lo = m_pPreviewInfo->GetMinPage(), hi = m_pPreviewInfo->GetMaxPage();
  switch (id) {
    case AFX_ID_PREVIEW_NEXT:
      // Zoomed out, the last visible sheet decides. With two sheets at page 4 of 5, 4 + 2 - 1 = 5
      // is not below 5, so there is no next page.
      return m_nZoomState == ZOOM_OUT ? m_nCurrentPage + m_nPages - 1 < hi : m_nCurrentPage < hi;
    case AFX_ID_PREVIEW_PREV: return m_nCurrentPage > lo;
    case AFX_ID_PREVIEW_NUMPAGE: return m_nZoomState == ZOOM_OUT && hi > lo;
    case AFX_ID_PREVIEW_ZOOMIN: return m_nZoomState != ZOOM_IN;
    case AFX_ID_PREVIEW_ZOOMOUT: return m_nZoomState != ZOOM_OUT;
    default: return TRUE;
  }
}

// Does nothing without a live toolbar window. SetCurrentPage does not call this, whereas
// SetZoomState does.
void CPreviewView::UpdateToolBar() {
  if (!m_pToolBar || !::IsWindow(m_pToolBar->m_hWnd)) return;
  for (UINT id : kCommands)
    if (HWND b = ::GetDlgItem(m_pToolBar->m_hWnd, static_cast<int>(id))) ::EnableWindow(b, IsCommandEnabled(id));
  // The button offers the other count.
  if (HWND b = ::GetDlgItem(m_pToolBar->m_hWnd, AFX_ID_PREVIEW_NUMPAGE))
    ::SetWindowText(b, m_nPages == 1 ? "2ページ(&T)" : "1ページ(&O)");
}

void CPreviewView::SetCurrentPage(UINT page) {
  if (!m_pPreviewInfo) return;
  m_nCurrentPage = std::clamp(page, m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage());
  UpdateScrollBars();
  Invalidate();
}

// Stores the page without clamping, so it must already lie between the minimum and maximum page. A
// state above ZOOM_IN wraps round to ZOOM_OUT.
void CPreviewView::SetZoomState(UINT state, UINT page, CPoint point) {
  if (state > ZOOM_IN) state = ZOOM_OUT;
  // The sheet's pixel under the point stays under it (at the centre when zooming in).
  RECT before = SheetRect(page >= m_nCurrentPage ? page - m_nCurrentPage : 0);
  // The old rectangle and scale have to be taken before the members change, as SheetRect and Scale
  // read them. px and py are then printer pixels on the sheet, independent of the zoom.
  const double s0 = Scale();
  const double px = (point.x - before.left) / s0, py = (point.y - before.top) / s0;
  m_nCurrentPage = page;
  m_nZoomState = state;
  if (state != ZOOM_OUT) {
    RECT cr;
    GetClientRect(&cr);
    const double s1 = Scale();
    // Solves for the offset that puts the point in the middle of the window. For px = 2480 at
    // scale 0.16 in an 800 pixel window: 396.8 + 8 - 400 = 4.8, rounded to 5. UpdateScrollBars
    // clamps it at the sheet's edges.
    m_ptScroll.x = static_cast<LONG>(std::lround(px * s1 + kPreviewMargin - cr.right / 2.0));
    m_ptScroll.y = static_cast<LONG>(std::lround(py * s1 + kPreviewMargin - cr.bottom / 2.0));
  }
  UpdateScrollBars();
  UpdateToolBar();
  Invalidate();
}

BOOL CPreviewView::ZoomAt(CPoint point) {
  const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < shown; ++i) {
    const UINT sheet = m_nCurrentPage + i;
    if (!m_pPreviewInfo || sheet > m_pPreviewInfo->GetMaxPage()) break;
    RECT r = SheetRect(i);
    if (::PtInRect(&r, point)) {
      // Each click goes one state further and starts over after ZOOM_IN. The clicked sheet becomes
      // the current page, which may be the right one of two.
      SetZoomState(m_nZoomState == ZOOM_IN ? ZOOM_OUT : m_nZoomState + 1, sheet, point);
      return TRUE;
    }
  }
  return FALSE;
}

// ---- commands --------------------------------------------------------------------------------------

void CPreviewView::OnPreviewClose() {
  if (m_pToolBar) {
    if (::IsWindow(m_pToolBar->m_hWnd)) m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
  }
  // SheetImage leaves m_nCurPage at whichever sheet it rendered last, so the page on display is
  // written back for the print view.
  if (m_pPreviewInfo) m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
  // The print view ends the job; this view is destroyed on the way.
  (m_pOrigView ? m_pOrigView : this)->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, POINT{0, 0}, this);
}

void CPreviewView::OnNumPageChange() {
  if (!IsCommandEnabled(AFX_ID_PREVIEW_NUMPAGE)) return;
  m_nPages = m_nPages == 1 ? 2 : 1;
  AfxSetNumPreviewPages(m_nPages);
  // The page itself stays; the call is for its new scroll bar state and repaint.
  SetCurrentPage(m_nCurrentPage);
  UpdateToolBar();
}

void CPreviewView::OnNextPage() {
  if (IsCommandEnabled(AFX_ID_PREVIEW_NEXT)) SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
  if (IsCommandEnabled(AFX_ID_PREVIEW_PREV)) SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnPreviewPrint() {
  CView* view = m_pOrigView;
  // Both values are copied to locals because closing destroys this view, after which no member may
  // be read. The window check makes sure that the print view outlived the closing.
  HWND h = view ? view->m_hWnd : nullptr;
  OnPreviewClose();
  if (h && ::IsWindow(h)) view->OnFilePrint();
}

void CPreviewView::OnZoomIn() {
  if (m_nZoomState == ZOOM_IN) return;
  RECT cr;
  GetClientRect(&cr);
  SetZoomState(m_nZoomState + 1, m_nCurrentPage, CPoint(cr.right / 2, cr.bottom / 2));
}

void CPreviewView::OnZoomOut() {
  // Also guards the subtraction below, which is unsigned and would wrap at the lowest state.
  if (m_nZoomState == ZOOM_OUT) return;
  RECT cr;
  GetClientRect(&cr);
  SetZoomState(m_nZoomState - 1, m_nCurrentPage, CPoint(cr.right / 2, cr.bottom / 2));
}

// ---- mouse and scrolling -----------------------------------------------------------------------------

void CPreviewView::OnLButtonDown(UINT, CPoint point) {
  if (ZoomAt(point)) SetFocus();
}

void CPreviewView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  if (!m_pPreviewInfo) return;
  if (m_nZoomState == ZOOM_OUT) {
    switch (code) {
      case SB_LINEUP: case SB_PAGEUP: OnPrevPage(); break;
      case SB_LINEDOWN: case SB_PAGEDOWN: OnNextPage(); break;
      case SB_TOP: SetCurrentPage(m_pPreviewInfo->GetMinPage()); break;
      case SB_BOTTOM: SetCurrentPage(m_pPreviewInfo->GetMaxPage()); break;
      // Zoomed out, the bar's range is the page numbers themselves, so the thumb position is used
      // as a page.
      case SB_THUMBTRACK: case SB_THUMBPOSITION: SetCurrentPage(pos); break;
      default: return;
    }
    UpdateToolBar();
    return;
  }
  RECT cr;
  GetClientRect(&cr);
  // A tenth of the window, 60 pixels of 600, but at least one so that a tiny window still scrolls.
  const LONG line = std::max<LONG>(1, cr.bottom / 10);
  switch (code) {
    case SB_LINEUP: m_ptScroll.y -= line; break;
    case SB_LINEDOWN: m_ptScroll.y += line; break;
    case SB_PAGEUP: m_ptScroll.y -= cr.bottom; break;
    case SB_PAGEDOWN: m_ptScroll.y += cr.bottom; break;
    case SB_TOP: m_ptScroll.y = 0; break;
    // Simply a value larger than the scroll range; UpdateScrollBars brings it back to the real
    // end.
    case SB_BOTTOM: m_ptScroll.y = 1 << 30; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: m_ptScroll.y = static_cast<LONG>(pos); break;
    default: return;
  }
  UpdateScrollBars();
  Invalidate();
}

void CPreviewView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  // Zoomed out, the sheets fit the width and the offset is held at 0.
  if (m_nZoomState == ZOOM_OUT) return;
  RECT cr;
  GetClientRect(&cr);
  const LONG line = std::max<LONG>(1, cr.right / 10);
  switch (code) {
    case SB_LINELEFT: m_ptScroll.x -= line; break;
    case SB_LINERIGHT: m_ptScroll.x += line; break;
    case SB_PAGELEFT: m_ptScroll.x -= cr.right; break;
    case SB_PAGERIGHT: m_ptScroll.x += cr.right; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: m_ptScroll.x = static_cast<LONG>(pos); break;
    default: return;
  }
  UpdateScrollBars();
  Invalidate();
}

void CPreviewView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // The fitted scale depends on the window size, so the ranges and offsets must be worked out
  // again. The cached metafiles stay valid.
  UpdateScrollBars();
  Invalidate();
}
