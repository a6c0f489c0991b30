// Views: CView (document link, activation, painting through OnDraw), the
// scroll and form views, and the control views (CListView).
#include <cstring>

#include "win/afxprint.h"
#include "win/afxview.h"
#include "win/wndres.h"

// ---- CView ----------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CView, CWnd)
BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::CView() = default;
// Leaves the document's view list, so that the document does not go on to update a deleted view.
CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

// Supplies a class only when the caller named none. The redraw styles repaint the whole view on a
// resize, which suits drawings that depend on the client size.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  return TRUE;
}
BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                   void* context) {
  return CWnd::Create(className, windowName, style, rect, parent, nID, context);
}
int CView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The creation parameter is cast unchecked, so it must be a CCreateContext or null. Without a
  // document the view is created unattached.
  auto* ctx = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
  return 0;
}
void CView::OnDestroy() {
  CFrameWnd* frame = GetParentFrame();
  // The frame must let go of the view while the view still exists, or it would keep a pointer to a
  // destroyed window as its active view.
  if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}
void CView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  OnDraw(AfxDCFromHandle(dc));
  ::EndPaint(m_hWnd, &ps);
}
// Makes the clicked view the active one, unless the base class refused activation. The check for
// the current view avoids activating it twice.
int CView::OnMouseActivate(CWnd* top, UINT hitTest, UINT message) {
  int r = CWnd::OnMouseActivate(top, hitTest, message);
  if (r == MA_NOACTIVATE || r == MA_NOACTIVATEANDEAT) return r;
  CFrameWnd* frame = GetParentFrame();
  if (frame && frame->GetActiveView() != this) frame->SetActiveView(this);
  return r;
}
// Turns the message into a virtual call, so overrides such as the one in CFormView run.
LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}
// The first display goes through OnUpdate with no sender and no hint, so a view that overrides
// OnUpdate gets its first filling there as well.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}
// The view's own handlers come first; the document sees only the commands they leave.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, info);
}

// ---- CScrollView ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CScrollView, CView)
const SIZE CScrollView::sizeDefault = {0, 0};
// Page and line sizes are ignored. Ends a scale-to-fit mode set earlier.
void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE&, const SIZE&) {
  m_nMapMode = mapMode;
  m_total = total;
  m_scaleToFit = false;
}
// Fitted content has nothing to scroll, so the position returns to the origin and ScrollToPosition
// does nothing in this mode.
void CScrollView::SetScaleToFitSize(SIZE total) {
  m_total = total;
  m_scaleToFit = true;
  m_pos = CPoint(0, 0);
}
void CScrollView::ScrollToPosition(POINT pt) {
  if (m_scaleToFit) return;
  RECT cr;
  GetClientRect(&cr);
  // The furthest position shows the end of the content at the client edge: a total of 500 in a
  // client width of 200 allows 0 to 300, so 350 becomes 300. Content smaller than the client area
  // stays at 0.
  int maxX = m_total.cx > cr.right ? m_total.cx - cr.right : 0;
  int maxY = m_total.cy > cr.bottom ? m_total.cy - cr.bottom : 0;
  CPoint p(pt.x < 0 ? 0 : pt.x > maxX ? maxX : pt.x, pt.y < 0 ? 0 : pt.y > maxY ? maxY : pt.y);
  if (p == m_pos) return;
  // The children move as the content does.
  int dx = m_pos.x - p.x, dy = m_pos.y - p.y;
  // Going from 0 to 50 gives an offset of -50, moving the children up or left. Their z-order is
  // kept, so the walk through the siblings is not disturbed.
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(c, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    ::SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_pos = p;
  Invalidate();
}

// ---- CFormView ------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CFormView, CScrollView)
CFormView::CFormView(UINT id) : m_lpszTemplateName(MAKEINTRESOURCE(id)) {}
CFormView::CFormView(LPCTSTR name) : m_lpszTemplateName(name) {}

// Builds the window from the dialog template; the class and window names are ignored. The style is
// patched in a copy, as resource memory is not meant to be written.
BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT nID, void* context) {
  if (!m_lpszTemplateName || !parent) return FALSE;
  HINSTANCE m = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC r = FindResource(m, m_lpszTemplateName, RT_DIALOG);
  if (!r) return FALSE;
  // A copy as a child form: the view's own style wins over the template's
  // frame, and the form holds its controls' tab order (DS_CONTROL).
  const auto* src = static_cast<const unsigned char*>(LockResource(LoadResource(m, r)));
  std::vector<unsigned char> t(src, src + SizeofResource(m, r));
  // An extended template begins with version 1 and the signature 0xFFFF, followed by a help id and
  // an extended style, which puts its style at byte 12. A plain template starts with the style.
  bool ex = t.size() >= 16 && t[0] == 1 && t[1] == 0 && t[2] == 0xFF && t[3] == 0xFF;
  size_t off = ex ? 12 : 0;
  if (t.size() < off + 4) return FALSE;
  DWORD ts;
  memcpy(&ts, t.data() + off, 4);
  const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_BORDER | DS_MODALFRAME |
                      WS_DISABLED | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // The frame bits are cleared first, so WS_BORDER depends on the caller alone, while scroll bars
  // may come from either side. WS_VISIBLE is dropped to keep the form hidden until it is sized and
  // attached.
  ts = (ts & ~frame) | WS_CHILD | DS_CONTROL | (style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN));
  memcpy(t.data() + off, &ts, 4);
  AfxHookWindowCreate(this);
  HWND h = ::CreateDialogIndirectParam(m, reinterpret_cast<LPCDLGTEMPLATE>(t.data()), parent->m_hWnd, nullptr,
                                       reinterpret_cast<LPARAM>(context));
  AfxUnhookWindowCreate();
  if (!h) {
    // Creation may fail after the hook has tied this object to the window, so the handle is let
    // go.
    if (m_hWnd) Detach();
    return FALSE;
  }
  ::SetDlgCtrlID(h, static_cast<int>(nID));
  // Must be measured before the form is fitted into rect: the template's own size is the extent to
  // scroll over.
  RECT wr;
  GetWindowRect(&wr);
  m_total = SIZE{wr.right - wr.left, wr.bottom - wr.top};
  ::SetWindowPos(h, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The context went in as the dialog's init parameter, where CView::OnCreate does not look, so
  // the document is attached here.
  auto* ctx = static_cast<CCreateContext*>(context);
  if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
  if (style & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}
// Fills the controls from the members before the base class triggers the first OnUpdate, which can
// then rely on them.
void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}
// Gives Tab, arrow and mnemonic keys their dialog meaning, but only for keyboard messages aimed at
// the form or its descendants; others are dispatched as usual.
BOOL CFormView::PreTranslateMessage(MSG* msg) {
  if (CScrollView::PreTranslateMessage(msg)) return TRUE;
  bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  if (!key || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}
LRESULT CFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The dialog template's WM_INITDIALOG: the form waits for OnInitialUpdate.
  if (message == WM_INITDIALOG) return TRUE;
  return CScrollView::WindowProc(message, wParam, lParam);
}

// ---- control views --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CCtrlView, CView)
BEGIN_MESSAGE_MAP(CCtrlView, CView)
  ON_WM_PAINT()
END_MESSAGE_MAP()
CCtrlView::CCtrlView(LPCTSTR className, DWORD style) : m_strClass(className), m_dwDefaultStyle(style) {}
// Replaces any class the caller gave, because the view is the control itself, and adds the default
// style to the requested one.
BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.lpszClass = m_strClass.GetString();
  cs.style |= static_cast<LONG>(m_dwDefaultStyle);
  return TRUE;
}

IMPLEMENT_DYNAMIC(CListView, CCtrlView)
BEGIN_MESSAGE_MAP(CListView, CCtrlView)
  ON_WM_DRAWITEM_REFLECT()
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()
CListView::CListView() : CCtrlView("SysListView32", 0) {}
// Does nothing by itself; a derived list with owner-drawn items overrides it.
void CListView::DrawItem(LPDRAWITEMSTRUCT) {}

// ---- printing ------------------------------------------------------------------------------------
// The preview lives in the control layer, which draws; it installs itself
// here when a preview state is made.
namespace {
// Starts out all null as a static object, so the preview methods test a hook before calling it.
AfxPreviewHooks g_preview;
}
void AfxSetPreviewHooks(const AfxPreviewHooks& hooks) { g_preview = hooks; }

namespace {
void (*g_printPage)(CPrintInfo*) = nullptr;
}
void AfxSetPrintPageHook(void (*prepare)(CPrintInfo*)) { g_printPage = prepare; }

// Acts only when print information is passed and a hook is set; otherwise the device context is
// left as it is.
void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
  if (info && g_printPage) g_printPage(info);
}
void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) {
  if (g_preview.endPreview) g_preview.endPreview(this, dc, info, point, view);
}
// Returns FALSE when no preview is installed, so the caller can tell that none was started.
BOOL CView::DoPrintPreview(UINT toolbarId, CView* printView, CRuntimeClass* previewViewClass, CPrintPreviewState* state) {
  return g_preview.doPreview ? g_preview.doPreview(this, toolbarId, printView, previewViewClass, state) : FALSE;
}
