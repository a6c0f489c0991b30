// The calendar menu's frame and the library's template registration.
#include "cmenu/ClCMenuChildWnd.h"

#include <cstdint>

#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClMsgMgr.h"
#include "cmenu/ClCMenuDoc.h"
#include "cmenu/ClCMenuList.h"
#include "cmenu/ClCMenuView.h"
#include "res/CMenu_res.h"
#include "win/wndres.h"

const char kCMenuDocName[] = "CMENUDocString";

namespace {
constexpr int kCMenuClientW = 762, kCMenuClientH = 552;
constexpr DWORD kCMenuStyle = 0x40CF0000;  // child, caption, system menu, thick frame, group, tab stop
HINSTANCE CMenuModule() { return WmFindModule("ZAMDCMNU"); }

RECT CMenuWindowRect() {
  RECT r{0, 0, kCMenuClientW, kCMenuClientH};
  ::AdjustWindowRectEx(&r, kCMenuStyle, FALSE, WS_EX_MDICHILD);
  return r;
}
}  // namespace

extern "C" void InitCmnCMenuDLL() {
  AFX_MANAGE_RESOURCES use(CMenuModule());
  auto* t = new CMultiDocTemplate(IDS_CMENU_DOC, RUNTIME_CLASS(ClCMenuDoc), RUNTIME_CLASS(ClCMenuChildWnd),
                                  RUNTIME_CLASS(ClCMenuList));
  if (CWinApp* app = AfxGetApp()) app->AddDocTemplate(t);
  else delete t;
}

IMPLEMENT_DYNCREATE(ClCMenuChildWnd, CMDIChildWnd)

ClCMenuChildWnd::ClCMenuChildWnd() = default;

ClCMenuChildWnd::~ClCMenuChildWnd() { CChildWinInfo().ResetCMenuWnd(0); }

BOOL ClCMenuChildWnd::Create(LPCTSTR className, LPCTSTR, DWORD, const RECT& rect, CMDIFrameWnd* parent,
                             CCreateContext* context) {
  RECT w = CMenuWindowRect();
  int x = rect.left == CW_USEDEFAULT ? 0 : rect.left, y = rect.top == CW_USEDEFAULT ? 0 : rect.top;
  RECT placed{x, y, x + (w.right - w.left), y + (w.bottom - w.top)};
  return CMDIChildWnd::Create(className, "カレンダーメニュー", kCMenuStyle, placed, parent, context);
}

BOOL ClCMenuChildWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  // The registry holds live windows: the frame enters it once it has one.
  CChildWinInfo().SetCMenuWnd(this, 0);
  AFX_MANAGE_RESOURCES use(CMenuModule());
  if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(ClCMenuList), CSize(250, 550), context)) return FALSE;
  if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(ClCMenuView), CSize(400, 550), context)) return FALSE;
  SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)));
  HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(352));
  if (icon) SetIcon(icon, FALSE);
  return TRUE;
}

ClCMenuChildWnd* ClCMenuChildWnd::Of(CWnd* pane) {
  return pane ? dynamic_cast<ClCMenuChildWnd*>(pane->GetParentFrame()) : nullptr;
}

void ClCMenuChildWnd::OnChangeBroadcast(const int32_t* masks) {
  if (!masks) {
    m_ready = 0;
    return;
  }
  bool relevant = (masks[1] & 0x1) || (masks[2] & 0x1000) || (masks[0] & 0x200);
  if (!relevant) return;
  CMDIFrameWnd* mdi = GetMDIFrame();
  if (!mdi || mdi->MDIGetActive() != this) {
    m_pending = 1;
    m_ready = 0;
    return;
  }
  if (m_ready && !m_closing)
    if (CWnd* list = m_wndSplitter.GetPane(0, 0)) list->PostMessage(4038);
}

LRESULT ClCMenuChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      RECT w = CMenuWindowRect();
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      LRESULT r = CMDIChildWnd::WindowProc(message, wParam, lParam);
      mm->ptMinTrackSize.x = w.right - w.left;
      mm->ptMinTrackSize.y = w.bottom - w.top;
      return r;
    }
    case WM_CLOSE: MenuFrameClosing(this); break;
    case WM_MENUCHAR:
      if (MenuFrameMenuChar(this)) return 0;
      break;
    case WM_MDIACTIVATE: {
      LRESULT r = CMDIChildWnd::WindowProc(message, wParam, lParam);
      if (reinterpret_cast<HWND>(lParam) == m_hWnd && m_pending && !m_closing) {
        m_pending = 0;
        if (CWnd* list = m_wndSplitter.GetPane(0, 0)) list->PostMessage(4038);
      }
      return r;
    }
    case 1134: OnChangeBroadcast(reinterpret_cast<const int32_t*>(wParam)); return 0;
    case 1245: m_ready = 1; return 0;
    case 1234: m_closing = 1; return 0;
    default: break;
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

CDocTemplate* FindMenuTemplate(const char* docName) {
  CWinApp* app = AfxGetApp();
  if (!app) return nullptr;
  POSITION pos = app->GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* t = app->GetNextDocTemplate(pos);
    CString name;
    if (t && t->GetDocString(name, CDocTemplate::docName) && name == docName) return t;
  }
  return nullptr;
}

void MenuFrameClosing(CMDIChildWnd* frame) {
  if (CWnd* main = AfxGetMainWnd()) {
    long r = static_cast<long>(main->SendMessage(1374, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()), 0));
    if (r < 0) ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
  }
}

bool MenuFrameMenuChar(CMDIChildWnd* frame) {
  CMDIFrameWnd* mdi = frame->GetMDIFrame();
  BOOL maximised = FALSE;
  return mdi && mdi->MDIGetActive(&maximised) == frame && maximised;
}

CMDIChildWnd* OpenMenuDocument(const char* docName) {
  CDocTemplate* t = FindMenuTemplate(docName);
  if (!t) return nullptr;
  CDocument* doc = t->OpenDocumentFile(nullptr, TRUE);
  if (!doc) return nullptr;
  POSITION pos = doc->GetFirstViewPosition();
  CView* v = pos ? doc->GetNextView(pos) : nullptr;
  return v ? dynamic_cast<CMDIChildWnd*>(v->GetParentFrame()) : nullptr;
}

CMDIChildWnd* OpenCalendarMenu() { return OpenMenuDocument(kCMenuDocName); }
