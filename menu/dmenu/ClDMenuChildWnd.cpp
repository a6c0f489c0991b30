// The direct menu's frame and document, and the library's registration of
// their template.
#include "dmenu/ClDMenuChildWnd.h"

#include <algorithm>

#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClDMenuView.h"
#include "cmenu/ClCMenuChildWnd.h"
#include "res/CMenu_res.h"
#include "win/wndres.h"

// Registers the direct menu's document template and supplies the frame and document classes it
// creates. InitCmnDMenuDLL ties document, frame and view together, and OpenDirectMenu asks for the
// menu by this name. The frame enters the window registry while its client is created and leaves
// it in its destructor; in between it enforces a minimum size and passes 8025 to its view.
const char kDMenuDocName[] = "DMENUDocString";

extern "C" void InitCmnDMenuDLL() {
  // Makes the template's string id resolve in the library's own resources.
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMDCMNU"));
  auto* t = new CMultiDocTemplate(IDS_DMENU_DOC, RUNTIME_CLASS(ClDMenuDoc), RUNTIME_CLASS(ClDMenuChildWnd),
                                  RUNTIME_CLASS(ClDMenuView));
  // The application owns an added template; without an application it must be freed here.
  if (CWinApp* app = AfxGetApp()) app->AddDocTemplate(t);
  else delete t;
}

CMDIChildWnd* OpenDirectMenu() { return OpenMenuDocument(kDMenuDocName); }

IMPLEMENT_DYNCREATE(ClDMenuChildWnd, CMDIChildWnd)

ClDMenuChildWnd::ClDMenuChildWnd() = default;

ClDMenuChildWnd::~ClDMenuChildWnd() { CChildWinInfo().ResetDMenuWnd(0); }

BOOL ClDMenuChildWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                             CMDIFrameWnd* parent, CCreateContext* context) {
  if (!CMDIChildWnd::Create(className, windowName, style, rect, parent, context)) return FALSE;
  // A window with a sizing frame is made at least its minimum size.
  CRect r;
  GetWindowRect(&r);
  // Each side grows on its own: 800 by 700 becomes 1020 by 700 with the initial minimums.
  if (r.Width() < m_minWidth || r.Height() < m_minHeight)
    SetWindowPos(nullptr, 0, 0, std::max<int>(r.Width(), m_minWidth), std::max<int>(r.Height(), m_minHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL ClDMenuChildWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  // The registry holds live windows: the frame enters it once it has one.
  CChildWinInfo().SetDMenuWnd(this, 0);
  // The icon comes from the application's instance, the view's resources from the library, hence
  // the switch only after this line.
  if (HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(351))) SetIcon(icon, FALSE);
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMDCMNU"));
  return CMDIChildWnd::OnCreateClient(cs, context);
}

LRESULT ClDMenuChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      // The base fills in the MDI defaults first; the minimums then overwrite its values.
      LRESULT r = CMDIChildWnd::WindowProc(message, wParam, lParam);
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = m_minWidth;
      mm->ptMinTrackSize.y = m_minHeight;
      return r;
    }
    case WM_CLOSE: MenuFrameClosing(this); break;
    case WM_MENUCHAR:
      if (MenuFrameMenuChar(this)) return 0;
      break;
    case 8025:
      if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) ::PostMessage(child, 8025, wParam, lParam);
      return 0;
    case 3037:
      // Only stored: the window is not resized here, and the new minimum counts from the next
      // WM_GETMINMAXINFO.
      m_minWidth = static_cast<int32_t>(wParam);
      m_minHeight = static_cast<int32_t>(lParam);
      return 0;
    default: break;
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(ClDMenuDoc, CDocument)

ClDMenuDoc::ClDMenuDoc() { Initialize(); }

ClDMenuDoc::~ClDMenuDoc() { Terminate(); }

BOOL ClDMenuDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

int ClDMenuDoc::Initialize() {
  m_flag = 0;
  return 1;
}

int ClDMenuDoc::Terminate() { return 1; }
