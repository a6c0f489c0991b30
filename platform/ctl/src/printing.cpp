// The framework's printing: a job's print information, preparing the
// printer (direct jobs keep the dialog's blocks), the print loop over the
// sheets of a view, the dialog bar, and the start and end of a print
// preview on the main frame (its bars, menu and client hidden and put back).
#include <algorithm>

#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "win/afxprint.h"
#include "win/globalmem.h"
#include "win/wndres.h"

// ---- print information --------------------------------------------------------------------------
namespace {
// A report of unknown length prints one page.
void PrepareUnknownLength(CPrintInfo* info) {
  // 0xFFFF is the nMaxPage the constructor puts in, so here it means that nobody gave a length.
  // Page 1 passes the first test; from page 2 on the flag drops, and the loop in OnFilePrint stops
  // before it starts another sheet. A preview keeps its flag.
  if (info->m_nCurPage > 1 && info->GetMaxPage() == 0xFFFF && !info->m_bPreview) info->m_bContinuePrinting = FALSE;
}
}  // namespace

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE)) {
  // Registered with every print information, so the hook is in place before that job can reach its
  // page loop.
  AfxSetPrintPageHook(&PrepareUnknownLength);
  m_pPD->m_pd.nMinPage = 1;
  m_pPD->m_pd.nMaxPage = 0xFFFF;
  m_pPD->m_pd.nFromPage = 1;
  // 0xFFFF is the largest value these 16-bit page fields hold, so the starting range cuts nothing
  // off.
  m_pPD->m_pd.nToPage = 0xFFFF;
}
CPrintInfo::~CPrintInfo() {
  // The print information owns the printer DC, which is why OnFilePrint can return at any point
  // without deleting it. The DC handle sits inside the dialog object, so it has to go first.
  if (m_pPD->m_pd.hDC) ::DeleteDC(m_pPD->m_pd.hDC);
  delete m_pPD;
}

// ---- preparing and the print loop -----------------------------------------------------------------
BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  PRINTDLGA& pd = info->m_pPD->m_pd;
  // Preview and direct jobs never show the dialog; they take the device blocks already in pd, or
  // the defaults.
  if (info->m_bPreview || info->m_bDirect) {
    // The printer the job was given, else the default one.
    if (!pd.hDevMode && !info->m_pPD->GetDefaults()) return FALSE;
    if (!pd.hDC && !info->m_pPD->CreatePrinterDC()) return FALSE;
  } else {
    // Cancel ends the job here, before OnBeginPrinting has run, so there is nothing to undo.
    if (info->m_pPD->DoModal() != IDOK) return FALSE;
    if (!pd.hDC && !info->m_pPD->CreatePrinterDC()) return FALSE;
  }
  // A minimum above the maximum is repaired upwards: 5 to 3 becomes 5 to 5, a single page.
  if (pd.nMinPage > pd.nMaxPage) pd.nMaxPage = pd.nMinPage;
  return pd.hDC != nullptr;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  if (!OnPreparePrinting(&info)) return;
  HDC hdc = info.m_pPD->m_pd.hDC;
  if (!hdc) return;
  CDC* dc = CDC::FromHandle(hdc);
  // Must outlive StartDoc, because di.lpszDocName points into this string's buffer.
  CString title;
  if (CDocument* doc = GetDocument()) title = doc->GetTitle();
  DOCINFOA di{};
  di.cbSize = sizeof di;
  di.lpszDocName = title.GetString();
  // Runs before the page limits are read below, so an override can still set the page count here.
  OnBeginPrinting(dc, &info);
  if (::StartDoc(hdc, &di) <= 0) {
    // OnEndPrinting is paired with OnBeginPrinting even when the spooler refuses the job, so what
    // the view set up there is released.
    OnEndPrinting(dc, &info);
    return;
  }
  UINT first = info.GetMinPage(), last = info.GetMaxPage();
  if (info.m_pPD->PrintRange()) {
    // The chosen range is cut to the pages the document has: 3 to 20 on a document of 1 to 8
    // prints 3 to 8. A range wholly outside, 10 to 20, gives first 10 and last 8, and the loop
    // does not run.
    first = std::max(info.GetFromPage(), info.GetMinPage());
    last = std::min(info.GetToPage(), info.GetMaxPage());
  }
  bool failed = false;
  for (info.m_nCurPage = first; info.m_nCurPage <= last && info.m_bContinuePrinting; ++info.m_nCurPage) {
    OnPrepareDC(dc, &info);
    // OnPrepareDC may end the job by clearing the flag. Testing it before StartPage keeps a blank
    // sheet from coming out.
    if (!info.m_bContinuePrinting) break;
    if (::StartPage(hdc) <= 0) {
      failed = true;
      break;
    }
    // Set anew for each sheet to the printable area in device pixels, so a change OnPrint makes to
    // it does not carry over to the next page.
    info.m_rectDraw = RECT{0, 0, ::GetDeviceCaps(hdc, HORZRES), ::GetDeviceCaps(hdc, VERTRES)};
    OnPrint(dc, &info);
    if (::EndPage(hdc) <= 0) {
      failed = true;
      break;
    }
  }
  // Only a failed StartPage or EndPage throws the job away. A loop ended through
  // m_bContinuePrinting is a normal end, and its pages are printed.
  if (failed)
    ::AbortDoc(hdc);
  else
    ::EndDoc(hdc);
  OnEndPrinting(dc, &info);
}

void CView::OnFilePrintPreview() {
  auto* state = new CPrintPreviewState;
  // A TRUE result means the preview has taken the state over; on FALSE it still belongs to this
  // function.
  if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) delete state;
}

// ---- the dialog bar ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID) {
  LPCSTR name = MAKEINTRESOURCE(nIDTemplate);
  HINSTANCE m = AfxFindResourceHandle(name, RT_DIALOG);
  if (!parent || !FindResource(m, name, RT_DIALOG)) return FALSE;
  m_dwStyle = style;
  // While the hook is set, the window being created is attached to this object, so the bar's
  // WindowProc sees the messages sent during creation. It is removed at once, before another
  // window can be caught by it.
  AfxHookWindowCreate(this);
  HWND h = ::CreateDialogParam(m, name, parent->m_hWnd, nullptr, 0);
  AfxUnhookWindowCreate();
  if (!h) {
    // Creation can fail after the hook has attached the handle; without Detach the object would
    // keep the handle of a dead window.
    if (m_hWnd) Detach();
    return FALSE;
  }
  ::SetDlgCtrlID(h, static_cast<int>(nID));
  RECT wr;
  ::GetWindowRect(h, &wr);
  // The size the template gave the window becomes the bar's fixed size, which PreviewLayout later
  // asks for through CalcFixedLayout.
  m_sizeDefault = CSize(wr.right - wr.left, wr.bottom - wr.top);
  ::ShowWindow(h, SW_SHOWNOACTIVATE);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

BOOL CDialogBar::PreTranslateMessage(MSG* msg) {
  const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  if (!key || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))) return FALSE;
  // The target is checked on each key, since its window can be gone while the bar still stands.
  if (m_pKeyTarget && ::IsWindow(m_pKeyTarget->m_hWnd)) {
    // Alt keys are the target's commands; the bar's mnemonics would run them twice.
    const bool alt = msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP || msg->message == WM_SYSCHAR ||
                     (::GetKeyState(VK_MENU) & 0x8000);
    if (alt) return m_pKeyTarget->PreTranslateMessage(msg);
  }
  // The remaining keys get dialog handling: Tab, arrows and Enter work among the bar's controls.
  return ::IsDialogMessage(m_hWnd, msg);
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam) {
    // A button's command runs after the click is done with the button.
    if (HIWORD(wParam) == BN_CLICKED) {
      CWnd* owner = GetOwner();
      // Posted with a zero lParam, the command looks like one from a menu and would not enter this
      // branch again. Posting also lets a command that destroys the bar run outside the button's
      // own click handling.
      if (owner && owner != this) ::PostMessage(owner->m_hWnd, WM_COMMAND, LOWORD(wParam), 0);
    }
    return 0;
  }
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_ERASEBKGND && wParam) {
    // A bar paints its whole face; nothing of what was under it shows.
    RECT cr;
    GetClientRect(&cr);
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(reinterpret_cast<HDC>(wParam), &cr, face);
    ::DeleteObject(face);
    return 1;
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}

// ---- starting and ending a preview ------------------------------------------------------------------
namespace {

// The toolbar on top, the preview view under it, over the whole client.
void PreviewLayout(CFrameWnd* frame) {
  RECT cr;
  frame->GetClientRect(&cr);
  HWND bar = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_BAR);
  HWND pane = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_PANE);
  int top = 0;
  if (bar) {
    // Only the height comes from the bar; its width follows the client. In a client of 800 by 600
    // a bar 30 high takes 0 to 30 and the pane gets the 570 below.
    auto* b = dynamic_cast<CDialogBar*>(CWnd::FromHandlePermanent(bar));
    top = b ? b->CalcFixedLayout(TRUE, TRUE).cy : 0;
    ::MoveWindow(bar, 0, 0, cr.right, top, TRUE);
  }
  // A client lower than the bar gives the pane a height of 0, not a negative one.
  if (pane) ::MoveWindow(pane, 0, top, cr.right, std::max<int>(0, cr.bottom - top), TRUE);
}

// The frame's procedure while a preview covers it: every resize lays the
// preview out again after the frame's own layout.
struct Wrapped {
  // Room for one wrapped frame at a time; a null handle means the place is free.
  HWND frame = nullptr;
  WNDPROC proc = nullptr;
} g_wrapped;
LRESULT CALLBACK PreviewFrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = g_wrapped.frame == h ? g_wrapped.proc : nullptr;
  // The frame's own layout runs first, because PreviewLayout has to have the last word on where
  // the bar and the pane lie.
  LRESULT r = proc ? ::CallWindowProc(proc, h, msg, wParam, lParam) : ::DefWindowProc(h, msg, wParam, lParam);
  if (msg == WM_SIZE && wParam != SIZE_MINIMIZED)
    if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) PreviewLayout(f);
  return r;
}

CFrameWnd* MainFrame(CView* view) {
  // The main window wins even when the view sits in a child frame, so the preview covers the whole
  // application window.
  CWnd* main = AfxGetMainWnd();
  if (auto* f = dynamic_cast<CFrameWnd*>(main)) return f;
  return view ? view->GetParentFrame() : nullptr;
}

// Undoes what the start of a preview did to the frame. Each piece of state is cleared once used,
// so it serves half-finished starts as well as a normal end, and a second call only lays the frame
// out again.
void RestoreFrame(CFrameWnd* frame, CPrintPreviewState* state) {
  if (!frame || !state) return;
  if (state->frameProc && g_wrapped.frame == frame->m_hWnd) {
    ::SetWindowLongPtr(frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state->frameProc));
    g_wrapped = Wrapped{};
  }
  state->frameProc = nullptr;
  if (state->hMenu && ::IsMenu(state->hMenu)) {
    ::SetMenu(frame->m_hWnd, state->hMenu);
    ::DrawMenuBar(frame->m_hWnd);
  }
  state->hMenu = nullptr;
  // Windows can be destroyed during the preview, so each handle is tested before it is shown.
  for (HWND h : state->hidden)
    if (::IsWindow(h)) ::ShowWindow(h, SW_SHOWNA);
  state->hidden.clear();
  frame->RecalcLayout();
}

BOOL DoPreview(CView* self, UINT toolbarId, CView* printView, CRuntimeClass* viewClass, CPrintPreviewState* state) {
  return AfxDoPrintPreviewImpl(self, toolbarId, printView, viewClass, state);
}

void EndPreview(CView* self, CDC* dc, CPrintInfo* info, POINT, CPreviewView* view) {
  self->OnEndPrinting(dc, info);
  CFrameWnd* frame = MainFrame(self);
  // The state, and the old view below, are read before DestroyWindow; the preview view is not
  // touched after that call.
  CPrintPreviewState* state = view ? view->m_pPreviewState : nullptr;
  // The frame must let go of the preview view before its window is destroyed, or it would keep a
  // pointer to it as the active view.
  if (frame && frame->GetActiveView() == view) frame->SetActiveView(nullptr, FALSE);
  RestoreFrame(frame, state);
  CView* old = state ? state->pViewActiveOld : nullptr;
  if (view && ::IsWindow(view->m_hWnd)) view->DestroyWindow();
  if (old && ::IsWindow(old->m_hWnd))
    if (CFrameWnd* f = old->GetParentFrame()) f->SetActiveView(old);
  if (frame) {
    frame->RecalcLayout();
    frame->SendMessage(WM_SETMESSAGESTRING, 0xE001);  // the idle prompt
    frame->UpdateWindow();
  }
}

}  // namespace

CPrintPreviewState::CPrintPreviewState() { AfxSetPreviewHooks({&DoPreview, &EndPreview}); }

namespace {
UINT g_numPreviewPages = 0;
}
void AfxSetNumPreviewPages(UINT pages) { g_numPreviewPages = pages; }
UINT AfxGetNumPreviewPages() { return g_numPreviewPages; }

// TRUE means the preview owns the state from now on; after FALSE the caller must free it.
BOOL AfxDoPrintPreviewImpl(CView* self, UINT toolbarId, CView* printView, CRuntimeClass* viewClass,
                           CPrintPreviewState* state) {
  CFrameWnd* frame = MainFrame(self);
  if (!frame || !viewClass || !state) return FALSE;
  CObject* o = viewClass->CreateObject();
  auto* view = dynamic_cast<CPreviewView*>(o);
  if (!view) {
    delete o;
    return FALSE;
  }
  // The frame's bars and client go while the preview covers it.
  for (HWND h = ::GetWindow(frame->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (::IsWindowVisible(h)) state->hidden.push_back(h);
  for (HWND h : state->hidden) ::ShowWindow(h, SW_HIDE);
  // SetMenu with null detaches the menu without destroying it, so the saved handle can be put back
  // by RestoreFrame.
  state->hMenu = ::GetMenu(frame->m_hWnd);
  if (state->hMenu) ::SetMenu(frame->m_hWnd, nullptr);
  if (CFrameWnd* pf = printView ? printView->GetParentFrame() : nullptr)
    state->pViewActiveOld = dynamic_cast<CView*>(pf->GetActiveView());
  auto* bar = new CDialogBar;
  if (!bar->Create(frame, toolbarId, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
    delete bar;
    delete view;
    RestoreFrame(frame, state);
    return FALSE;
  }
  view->m_pPreviewState = state;
  view->m_pToolBar = bar;
  CCreateContext ctx;
  ctx.m_pCurrentFrame = frame;
  ctx.m_pCurrentDoc = nullptr;
  // An empty rectangle is enough, as PreviewLayout sizes the pane below.
  RECT r{0, 0, 0, 0};
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, r, frame, AFX_IDW_PREVIEW_PANE,
                    &ctx)) {
    view->m_pPreviewState = nullptr;  // the caller still owns it
    bar->DestroyWindow();
    RestoreFrame(frame, state);
    return FALSE;
  }
  // Owner and key target are both the preview view: clicks on the bar are posted to it, and Alt
  // keys pressed in the bar are handed to it.
  bar->SetOwner(view);
  bar->m_pKeyTarget = view;
  if (!g_wrapped.frame) {
    state->frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewFrameProc)));
    g_wrapped = Wrapped{frame->m_hWnd, state->frameProc};
  }
  // Wrapping the frame causes no WM_SIZE, so the first layout is done by hand.
  PreviewLayout(frame);
  if (!view->SetPrintView(printView)) {
    view->OnPreviewClose();
    // Still TRUE although the preview closed at once: the state was handed over, and FALSE would
    // make OnFilePrintPreview delete it.
    return TRUE;
  }
  frame->SetActiveView(view);
  view->UpdateToolBar();
  view->Invalidate();
  return TRUE;
}
