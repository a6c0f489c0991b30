// The MFC window classes: handle maps, the window procedure of every CWnd,
// message map dispatch with command routing and reflection, subclassing,
// the application's pump and modal loops, dialogs, frames and menus.
#include "win/afxwnd.h"

#include <cstdio>
#include <set>
#include <unordered_map>
#include <vector>

#include "win/afxview.h"
#include "win/wnddrv.h"
#include "win/wndres.h"

// These bits steer RunModalLoop. 0x0001 keeps WM_ENTERIDLE from the parent, 0x0002 ends each idle
// phase without sending WM_KICKIDLE, and 0x0004 holds a hidden window back until the queue first
// runs empty or a key is pressed.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

namespace {
// Maps a handle to the one CWnd bound to it. Attach adds entries and Detach removes them; the map
// does not own the objects.
std::unordered_map<HWND, CWnd*>& Permanent() {
  static std::unordered_map<HWND, CWnd*> m;
  return m;
}
// Never destroyed: an application object of static duration clears them in
// its destructor, which may run after function statics are gone.
std::unordered_map<HWND, CWnd*>& Temporary() {
  static auto* m = new std::unordered_map<HWND, CWnd*>;
  return *m;
}
// Holds wrappers that FromHandleOf pushed out of Temporary because another class was wanted.
// Callers may still have pointers to them, so they are deleted in DeleteTemps and not on the spot.
std::vector<CWnd*>& Retired() {
  static auto* v = new std::vector<CWnd*>;
  return *v;
}
std::unordered_map<HMENU, CMenu*>& TempMenus() {
  static auto* m = new std::unordered_map<HMENU, CMenu*>;
  return *m;
}
// The object waiting for its window. HookCreate sets it and CreateHook clears it on taking it, so
// a null value after the creation call means the object was attached.
thread_local CWnd* t_wndInit = nullptr;
// The message this thread is handling now. Default and ReflectLastMsg read it, so both make sense
// only inside a handler called from AfxWndProc.
thread_local MSG t_lastMsg{};
CWinApp* g_app = nullptr;
thread_local CWinThread* t_thread = nullptr;
HINSTANCE g_resource = nullptr;
AfxDCFromHandleFn g_dcFromHandle = nullptr;

LRESULT AfxWndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

// Binds the waiting object to the window while the creation call is still running, so that the
// object's handlers see messages such as WM_CREATE. The pending pointer is cleared first;
// otherwise a child window created by one of those handlers would claim the same object.
void CreateHook(HWND h, LPCREATESTRUCT, void*) {
  CWnd* w = t_wndInit;
  if (!w) return;
  t_wndInit = nullptr;
  // Attach precedes the procedure swap because AfxWndProc finds its object through the permanent
  // map. PreSubclassWindow runs between the two: the handle is valid there, but messages still go
  // to the old procedure.
  w->Attach(h);
  w->PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // AfxWndProc must not become its own super procedure: DefWindowProc would call it again without
  // end.
  if (old != &AfxWndProc) *w->GetSuperWndProcAddr() = old;
}
void HookCreate(CWnd* w) {
  t_wndInit = w;
  WmSetCreateHook(&CreateHook, nullptr);
}
void UnhookCreate() {
  t_wndInit = nullptr;
  WmSetCreateHook(nullptr, nullptr);
}

}  // namespace
void AfxHookWindowCreate(CWnd* w) { HookCreate(w); }
BOOL AfxUnhookWindowCreate() {
  // Read before UnhookCreate, which nulls the pointer and would make each creation look attached.
  BOOL attached = t_wndInit == nullptr;
  UnhookCreate();
  return attached;
}
namespace {

// Finds the object for the handle, runs its virtual WindowProc and, on WM_NCDESTROY, cuts the link
// between the two. A handle without a permanent object gets the system's default handling.
LRESULT AfxWndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  if (!w) return ::DefWindowProc(h, msg, wParam, lParam);
  // Handlers send messages of their own, which come back in here. Without the restore, a Default()
  // called after such a nested send would forward the inner message instead of the outer one.
  MSG saved = t_lastMsg;
  t_lastMsg = MSG{h, msg, wParam, lParam, 0, {0, 0}};
  LRESULT r = w->WindowProc(msg, wParam, lParam);
  t_lastMsg = saved;
  // The handler may have detached or deleted the object, so the map is asked again and the pointer
  // is merely compared before it is used. Losing the thread's main window also posts the quit
  // message that ends the message loop.
  if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(h) == w) {
    CWinThread* th = AfxGetThread();
    if (th && th->m_pMainWnd == w) {
      th->m_pMainWnd = nullptr;
      PostQuitMessage(0);
    }
    // Detach comes first because PostNcDestroy may delete the object, as CFrameWnd does. With the
    // handle still mapped, ~CWnd would try to destroy the window a second time. After this, w is
    // not touched.
    w->Detach();
    w->PostNcDestroy();
  }
  return r;
}

bool PreTranslateHook(MSG* m) {
  CWinThread* th = AfxGetThread();
  return th && th->PreTranslateMessage(m);
}

// Offers the message to the target window's object and then to each ancestor's, up to and
// including stop; the first to return TRUE consumes it. GetParent yields the owner for a popup, so
// the walk can pass from an owned dialog into its owner. Windows without a permanent object are
// skipped.
BOOL WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (w && w->PreTranslateMessage(msg)) return TRUE;
    if (h == stop) break;
  }
  return FALSE;
}

// Ends the life of the wrappers made by the FromHandle family, so such pointers must not be kept
// across idle time. Handles are nulled before each delete because the wrappers do not own them:
// ~CMenu would destroy a live menu and ~CDialog a live window.
void DeleteTemps() {
  for (auto& [h, w] : Temporary()) {
    w->m_hWnd = nullptr;
    delete w;
  }
  Temporary().clear();
  for (CWnd* w : Retired()) {
    w->m_hWnd = nullptr;
    delete w;
  }
  Retired().clear();
  for (auto& [h, m] : TempMenus()) {
    m->m_hMenu = nullptr;
    delete m;
  }
  TempMenus().clear();
}
}  // namespace

// ---- run-time classes -----------------------------------------------------------------------------
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr, &CObject::_GetBaseClass};
// Follows the base-class functions upward from this class. The class itself is tested first, so it
// counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == base) return TRUE;
  return FALSE;
}
CRuntimeClass* CCmdTarget::_GetBaseClass() { return RUNTIME_CLASS(CObject); }
CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), nullptr,
                                             &CCmdTarget::_GetBaseClass};
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

void AfxSetDCFromHandle(AfxDCFromHandleFn fn) { g_dcFromHandle = fn; }
CDC* AfxDCFromHandle(HDC hdc) { return g_dcFromHandle ? g_dcFromHandle(hdc) : nullptr; }

// ---- CCmdTarget ------------------------------------------------------------------------------------
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // An entry whose pfn is null ends a table, and a map without pfnGetBaseMap ends the chain.
  // DispatchMap relies on both marks to stop.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived class's map first and then each base map, entries in table order. A
// handler whose pfn returns false declines, and the search goes on to later entries and base
// classes. With queryOnly the first match is reported and nothing runs.
bool CCmdTarget::DispatchMap(UINT message, UINT nCode, UINT nID, AFX_CALL& call, bool queryOnly) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      // An entry marked 0xFFFF0000 matches the whole range 0xC000 to 0xFFFF, where
      // RegisterWindowMessage allots its numbers, with no check of code or ID. Several such
      // entries are tried in turn until one accepts the call.
      bool registered = e->nMessage == 0xFFFF0000u && message >= 0xC000 && message <= 0xFFFF;
      if (!registered && (e->nMessage != message || e->nCode != nCode || nID < e->nID || nID > e->nLastID)) continue;
      if (queryOnly) return true;
      if (e->pfn(this, call)) return true;
    }
  }
  return false;
}

// nCode can carry a message in its high word. OnNotify, for example, packs NM_CLICK (-2) as
// 0x004EFFFE, which splits into WM_NOTIFY (0x004E) and code 0xFFFE. A zero high word means
// WM_COMMAND. CN_UPDATE_COMMAND_UI is a code of its own and must not be split.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT msg = 0;
  UINT code = static_cast<UINT>(nCode);
  if (code != CN_UPDATE_COMMAND_UI) {
    msg = HIWORD(code);
    code = LOWORD(code);
  }
  if (msg == 0) msg = WM_COMMAND;
  AFX_CALL c{msg, 0, 0, nID, code, pExtra, 0};
  // A non-null pHandlerInfo turns the call into a question: it names this object as the target if
  // an entry matches, and runs no handler. DoUpdate uses this to learn whether a command has a
  // handler.
  if (pHandlerInfo) {
    if (!DispatchMap(msg, static_cast<WORD>(code), nID, c, true)) return FALSE;
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  return DispatchMap(msg, static_cast<WORD>(code), nID, c) ? TRUE : FALSE;
}

// ---- CCmdUI -----------------------------------------------------------------------------------------
void CCmdUI::Enable(BOOL on) {
  if (m_pMenu && !m_pSubMenu)
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  else if (m_pOther)
    m_pOther->EnableWindow(on);
  // Set even when no item or control was touched: DoUpdate takes it as the sign that an update
  // handler has decided the state.
  m_bEnableChanged = TRUE;
}
void CCmdUI::SetCheck(int check) {
  if (m_pMenu && !m_pSubMenu)
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  else if (m_pOther)
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }
void CCmdUI::SetText(LPCTSTR text) {
  if (m_pMenu && !m_pSubMenu) {
    // ModifyMenu replaces all the item's flags, so the grayed, disabled and checked bits are read
    // first and passed back in. Without that, a new text would enable and uncheck the item.
    UINT st = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (st & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID, text);
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}
// Runs the update handler for the ID, then grays the item if no handler called Enable and no
// command handler exists. An ID whose update handler merely sets a check mark is therefore still
// disabled when nothing handles the command itself. IDs of 0 or with a low word of 0xFFFF are
// passed over.
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
  m_bEnableChanged = FALSE;
  BOOL r = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{};
    if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
  }
  return r;
}

// ---- CMenu ---------------------------------------------------------------------------------------------
CMenu::~CMenu() {
  if (m_hMenu) ::DestroyMenu(m_hMenu);
}
HMENU CMenu::GetSafeHmenu() const {
  // A compiler may assume that this is not null and drop a plain test; reading the pointer through
  // a volatile keeps the test in the code.
  volatile uintptr_t self = reinterpret_cast<uintptr_t>(this);
  return self ? m_hMenu : nullptr;
}
// Repeated calls for one handle give the same wrapper until DeleteTemps runs. The lookup covers
// temporary wrappers alone: a menu attached to some other CMenu gets a second object here.
CMenu* CMenu::FromHandle(HMENU h) {
  if (!h) return nullptr;
  auto& t = TempMenus();
  auto it = t.find(h);
  if (it != t.end()) return it->second;
  auto* m = new CMenu;
  m->m_hMenu = h;
  t[h] = m;
  return m;
}
// After a successful Attach the object owns the menu, and the destructor destroys it unless Detach
// has taken it back. Null is refused, so the create and load methods return FALSE when the system
// call fails.
BOOL CMenu::Attach(HMENU h) {
  if (m_hMenu || !h) return FALSE;
  m_hMenu = h;
  return TRUE;
}
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(id)); }
BOOL CMenu::LoadMenu(LPCTSTR name) { return Attach(::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name)); }
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  BOOL r = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return r;
}
int CMenu::GetMenuString(UINT item, CString& s, UINT flags) const {
  char buf[512];
  // The text is cut at 511 characters plus the terminator; n is the length actually copied.
  int n = ::GetMenuString(m_hMenu, item, buf, sizeof buf, flags);
  s = CString(buf, n);
  return n;
}
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::HwndOf(owner), rect);
}

// ---- CWnd ---------------------------------------------------------------------------------------------
CWnd::CWnd() = default;
// Destroys the window only if this object is the one bound to it, so a temporary wrapper leaves
// its window alone. Virtual calls made during this destructor no longer reach derived classes. The
// handle is saved because WM_NCDESTROY normally detaches the object within the call; Detach covers
// a window that did not get that far.
CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    HWND h = m_hWnd;
    ::DestroyWindow(h);
    if (m_hWnd == h) Detach();
  }
}
HWND CWnd::GetSafeHwnd() const {
  volatile uintptr_t self = reinterpret_cast<uintptr_t>(this);
  return self ? m_hWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
  if (!h) return nullptr;
  auto& p = Permanent();
  auto it = p.find(h);
  return it == p.end() ? nullptr : it->second;
}
// Prefers the permanent object and otherwise makes or reuses a plain CWnd wrapper. That wrapper
// lasts until the next DeleteTemps, or until Attach binds the same handle to a real object,
// whichever comes first.
CWnd* CWnd::FromHandle(HWND h) {
  if (!h) return nullptr;
  if (CWnd* w = FromHandlePermanent(h)) return w;
  auto& t = Temporary();
  auto it = t.find(h);
  if (it != t.end()) return it->second;
  auto* w = new CWnd;
  w->m_hWnd = h;
  t[h] = w;
  return w;
}
namespace {
CScrollBar* (*g_scrollBarMaker)(HWND) = nullptr;
}
void CWnd::SetScrollBarMaker(CScrollBar* (*make)(HWND)) { g_scrollBarMaker = make; }
CScrollBar* CWnd::ScrollBarFromHandle(HWND h) { return h && g_scrollBarMaker ? g_scrollBarMaker(h) : nullptr; }
// FromHandle for a particular class: fits tests an existing object and make builds a new one. A
// permanent object of another class is passed over and a temporary is made beside it, so two
// objects may stand for one handle.
CWnd* CWnd::FromHandleOf(HWND h, CWnd* (*make)(), bool (*fits)(CWnd*)) {
  if (!h) return nullptr;
  if (CWnd* w = FromHandlePermanent(h); w && fits(w)) return w;
  auto& t = Temporary();
  auto it = t.find(h);
  if (it != t.end() && fits(it->second)) return it->second;
  // A temporary of another class stays alive until the temporaries go.
  if (it != t.end()) Retired().push_back(it->second);
  CWnd* w = make();
  w->m_hWnd = h;
  t[h] = w;
  return w;
}
// Keeps the map one to one: it fails if this object already has a window or the handle already has
// a permanent object. A temporary wrapper for the handle is deleted here, so pointers obtained
// earlier from FromHandle are dead afterwards.
BOOL CWnd::Attach(HWND h) {
  if (m_hWnd || !h || FromHandlePermanent(h)) return FALSE;
  if (auto it = Temporary().find(h); it != Temporary().end()) {
    it->second->m_hWnd = nullptr;
    delete it->second;
    Temporary().erase(it);
  }
  Permanent()[h] = this;
  m_hWnd = h;
  return TRUE;
}
// Cuts the link without destroying the window or restoring its procedure. Until that is changed,
// AfxWndProc answers for the window with the system default; UnsubclassWindow is the call that
// puts the old procedure back.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) Permanent().erase(h);
  m_hWnd = nullptr;
  return h;
}
WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// Takes over a window that already exists. It fails if the handle is invalid or bound to another
// object. From here on, messages that no handler takes go to the old procedure through
// DefWindowProc.
BOOL CWnd::SubclassWindow(HWND h) {
  if (!::IsWindow(h) || !Attach(h)) return FALSE;
  PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  WNDPROC* super = GetSuperWndProcAddr();
  // A super procedure that is already set is kept, and AfxWndProc itself is not stored, since
  // forwarding to it would recurse without end.
  if (!*super && old != &AfxWndProc) *super = old;
  return TRUE;
}
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* parent) {
  HWND c = ::GetDlgItem(HwndOf(parent), static_cast<int>(nID));
  return c ? SubclassWindow(c) : FALSE;
}
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  WNDPROC* super = GetSuperWndProcAddr();
  // Must run before Detach, which clears m_hWnd. Without a saved procedure the window falls back
  // to the system default.
  SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super ? *super : ::DefWindowProc));
  *super = nullptr;
  return Detach();
}

// Called before creation so that a class can adjust cs. Returning FALSE cancels the creation, and
// the callers then run PostNcDestroy.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  return TRUE;
}
void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

// Each failure path runs PostNcDestroy once: here if PreCreateWindow refuses or the window was
// never attached, and otherwise from AfxWndProc on WM_NCDESTROY. A class that deletes itself there
// is gone when this returns FALSE, so the caller must not use the object again.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU nIDorHMenu, LPVOID param) {
  // The initialiser follows the struct's member order, in which cy and cx come before y and x.
  CREATESTRUCT cs{param, AfxGetInstanceHandle(), nIDorHMenu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName,
                  className, exStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  HookCreate(this);
  HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                            cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Once attached, a window that failed in creation went through
  // WM_NCDESTROY, which detached it and ran PostNcDestroy: the object may be
  // gone, so it is not touched again.
  bool attached = AfxUnhookWindowCreate() != FALSE;
  if (!h) {
    if (!attached) PostNcDestroy();
    return FALSE;
  }
  return TRUE;
}
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& r, CWnd* parent,
                    UINT nID, LPVOID param) {
  // Turns corners into a size, so left 10 and right 110 give a width of 100. The child ID travels
  // in the menu parameter, which Windows reads as an ID for child windows.
  return CreateEx(exStyle, className, windowName, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                  HwndOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), param);
}
BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID, void* ctx) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, nID, ctx);
}
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // If the class deletes itself in PostNcDestroy, as frames do, the object no longer exists when
  // this call returns.
  return ::DestroyWindow(m_hWnd);
}

// The message map has first claim. What it leaves goes to the virtual DefWindowProc, which the MDI
// classes override to reach the MDI default procedures.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}
// Forwards the message as it arrived, not as a handler may have changed its own arguments. To pass
// on altered values, call DefWindowProc directly.
LRESULT CWnd::Default() {
  const MSG& m = t_lastMsg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}
const MSG* CWnd::GetCurrentMessage() { return &t_lastMsg; }

namespace {
// Packs the three parts of a colour message for reflection, because the reflected form has a
// single pointer in lParam. It lives on the stack of ReflectChildNotify, which is long enough
// since the dispatch is synchronous.
struct CtlColorArgs {
  HDC hdc;
  HWND hwnd;
  UINT type;
};
}  // namespace

// Commands and notifications leave for OnCommand and OnNotify, which route by ID; the rest are
// looked up in this object's own map with code and ID 0. FALSE tells WindowProc to use default
// handling.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      if (pResult) *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    auto* n = reinterpret_cast<NMHDR*>(lParam);
    if (n && n->hwndFrom && OnNotify(wParam, lParam, &r)) {
      if (pResult) *pResult = r;
      return TRUE;
    }
    return FALSE;
  }
  AFX_CALL c{message, wParam, lParam, 0, 0, nullptr, 0};
  UINT msg = message;
  // The seven colour messages share one map entry, and the control type is their distance from
  // WM_CTLCOLORMSGBOX. WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    msg = WM_CTLCOLOR;
    c.nCode = message - WM_CTLCOLORMSGBOX;
  } else if (message == WM_REFLECT_BASE + WM_CTLCOLOR) {
    auto* a = reinterpret_cast<CtlColorArgs*>(lParam);
    c.wParam = reinterpret_cast<WPARAM>(a->hdc);
    c.lParam = reinterpret_cast<LPARAM>(a->hwnd);
    c.nCode = a->type;
  }
  if (!DispatchMap(msg, 0, 0, c)) return FALSE;
  if (pResult) *pResult = c.result;
  return TRUE;
}

namespace {
// A command from a menu or accelerator is not run while its UI says disabled.
class CTestCmdUI : public CCmdUI {
 public:
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL on) override {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};
}  // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND ctl = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!ctl) {
    CTestCmdUI state;
    state.m_nID = nID;
    // Asks the update handlers about the ID before running it. If one disables it, TRUE is
    // returned and the command is swallowed. With no update handler the state stays enabled and
    // the command runs.
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // Accelerators arrive with 1 in the high word and menu items with 0; both must match entries
    // made for CN_COMMAND.
    code = CN_COMMAND;
  } else {
    // The control's own object gets the notification first; if it handles it, the parent's map is
    // not consulted.
    if (ReflectLastMsg(ctl)) return TRUE;
  }
  return OnCmdMsg(nID, code, nullptr, nullptr);
}

// Reflects to the sending control first, then routes through OnCmdMsg under the control's ID. The
// code is cut to 16 bits so that it fits beside WM_NOTIFY in one int; OnCmdMsg takes the pair
// apart again.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* n = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectLastMsg(n->hwndFrom, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, n};
  return OnCmdMsg(static_cast<UINT>(n->idFrom), static_cast<int>(MAKELONG(static_cast<WORD>(n->code), WM_NOTIFY)), &notify,
                  nullptr);
}

// Hands the current message, unchanged, to the child's object. It reads t_lastMsg and must
// therefore be called while the parent is still handling that message. A child without a permanent
// object gives FALSE.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* pResult) {
  CWnd* w = FromHandlePermanent(child);
  if (!w) return FALSE;
  const MSG& m = t_lastMsg;
  return w->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}
// Restates a parent's message as one in the WM_REFLECT_BASE range and looks it up in the control's
// own map. Commands and notifications use ID 0, so a control need not know its ID. An EN_CHANGE
// (0x0300) arrives as message WM_REFLECT_BASE + WM_COMMAND with code 0x0300.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      int code = HIWORD(wParam);
      if (OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(code), WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lParam);
      // Gives handlers a place to write their result when the caller passed none.
      LRESULT dummy = 0;
      AFX_NOTIFY notify{pResult ? pResult : &dummy, n};
      return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(n->code), WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                      nullptr);
    }
    case WM_HSCROLL: case WM_VSCROLL: case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM:
    case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_COMPAREITEM: case WM_PARENTNOTIFY:
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: {
      CtlColorArgs a{reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message - WM_CTLCOLORMSGBOX};
      return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&a), pResult);
    }
  }
  return FALSE;
}

// onlyPerm limits who receives the message, not how far the walk goes: a window without an object
// is still searched for children when deep is set.
void CWnd::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPerm) {
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!onlyPerm || FromHandlePermanent(c)) ::SendMessage(c, msg, wParam, lParam);
    // The message just sent may have destroyed the child. The temporary object borrows the handle
    // for the recursion and is never entered in a map, so it hands the handle back before it goes
    // out of scope.
    if (deep && ::IsWindow(c)) {
      CWnd tmp;
      tmp.m_hWnd = c;
      tmp.SendMessageToDescendants(msg, wParam, lParam, deep, onlyPerm);
      tmp.m_hWnd = nullptr;
    }
  }
}

// The search starts at the parent, so a frame does not find itself. GetTopLevelFrame differs: it
// takes the root window, which may be this one, and GA_ROOT does not follow owners.
CFrameWnd* CWnd::GetParentFrame() const {
  for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
    CWnd* w = FromHandlePermanent(h);
    if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
  }
  return nullptr;
}
CFrameWnd* CWnd::GetTopLevelFrame() const {
  CWnd* w = FromHandlePermanent(::GetAncestor(m_hWnd, GA_ROOT));
  return (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) ? static_cast<CFrameWnd*>(w) : nullptr;
}
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ScreenToClient(LPRECT r) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}
void CWnd::ClientToScreen(LPRECT r) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}
void CWnd::CenterWindow(CWnd* alt) {
  RECT r, pr{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(&r);
  HWND ref = alt ? alt->m_hWnd : ::GetParent(m_hWnd);
  if (ref) ::GetWindowRect(ref, &pr);
  // Centres on alt, else on the parent or owner, else on the screen. A window 200 wide over a
  // reference from 100 to 900 gets x = 100 + (800 - 200) / 2 = 400.
  int x = pr.left + (pr.right - pr.left - (r.right - r.left)) / 2;
  int y = pr.top + (pr.bottom - pr.top - (r.bottom - r.top)) / 2;
  // SetWindowPos takes a child's position in its parent's client coordinates, while the sum above
  // is in screen coordinates.
  if (GetStyle() & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void CWnd::GetWindowText(CString& s) const {
  int n = GetWindowTextLength();
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  // The length asked for beforehand may exceed what is copied, so the string is built from the
  // count this call returns.
  int got = ::GetWindowText(m_hWnd, buf.data(), n + 1);
  s = CString(buf.data(), got);
}
int CWnd::GetDlgItemText(int id, CString& s) const {
  HWND c = ::GetDlgItem(m_hWnd, id);
  if (!c) {
    s.Empty();
    return 0;
  }
  FromHandle(c)->GetWindowText(s);
  return s.GetLength();
}
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  // Bits are removed before others are added, so a bit named in both ends up set. FALSE means
  // nothing changed. The window is refreshed only when flags is non-zero, for example
  // SWP_FRAMECHANGED after a border change.
  DWORD s = GetStyle(), n = (s & ~remove) | add;
  if (s == n) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(n));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  DWORD s = GetExStyle(), n = (s & ~remove) | add;
  if (s == n) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(n));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
namespace {
AfxFontHandleFn g_fontHandle = nullptr;
AfxFontFromHandleFn g_fontFromHandle = nullptr;
}  // namespace
void AfxSetFontHooks(AfxFontHandleFn handle, AfxFontFromHandleFn fromHandle) {
  g_fontHandle = handle;
  g_fontFromHandle = fromHandle;
}
void CWnd::SetFont(CFont* font, BOOL redraw) {
  // Without a font or a registered hook the handle is null, and WM_SETFONT then selects the system
  // font.
  HFONT h = (font && g_fontHandle) ? g_fontHandle(font) : nullptr;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(h), redraw);
}
CFont* CWnd::GetFont() const {
  auto h = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  return (h && g_fontFromHandle) ? g_fontFromHandle(h) : nullptr;
}
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  if (!caption) caption = AfxGetApp() && AfxGetApp()->m_pszAppName ? AfxGetApp()->m_pszAppName : "";
  return ::MessageBox(m_hWnd, text, caption, type);
}
// Runs DoDataExchange in the direction given by save and turns an AfxDataExchangeFailure into
// FALSE. Other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx{save, this};
  try {
    DoDataExchange(&dx);
  } catch (const AfxDataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}
// Yields the top-level window above parent, or above the main window if parent is null, since a
// dialog's owner should be top-level. The result may be a temporary wrapper, or null if there is
// no main window.
CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* pTop) {
  HWND h = parent ? parent->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
  if (h) h = ::GetAncestor(h, GA_ROOT);
  if (pTop) *pTop = h;
  return FromHandle(h);
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }
// Records the result and clears the flag that ContinueModal tests. The posted WM_NULL wakes a loop
// blocked in GetMessage; without it the loop would not notice until some other message came.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    PostMessage(WM_NULL);
  }
}
// Runs a nested message loop until EndModalLoop clears the flag, the window is gone or WM_QUIT
// arrives. It returns the recorded result, or -1 on quit. It does not call OnIdle, so temporary
// wrappers are not cleared by this loop.
int CWnd::RunModalLoop(DWORD flags) {
  bool idle = true;
  LONG idleCount = 0;
  bool showIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND parent = ::GetParent(m_hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  MSG m;
  // Destruction clears m_hWnd, so the handle is kept aside for the IsWindow test after each
  // message.
  HWND self = m_hWnd;
  for (;;) {
    while (idle && !::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = false;
      }
      // The parent hears WM_ENTERIDLE once in an idle phase, while the count is 0. WM_KICKIDLE is
      // then repeated with a rising count for as long as the window answers non-zero.
      if (!(flags & MLF_NOIDLEMSG) && parent && idleCount == 0)
        ::SendMessage(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
      if ((flags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++)) idle = false;
    }
    do {
      if (!ContinueModal()) goto done;
      if (!AfxPumpMessage()) {
        // GetMessage has already removed WM_QUIT from the queue, so it is posted again to make the
        // outer loop end as well.
        PostQuitMessage(0);
        m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      if (!::IsWindow(self)) goto done;
      // Key presses can keep the queue from running empty, so the first one shows a window that
      // was still waiting for idle time.
      if (showIdle && (AfxGetThread()->m_msgCur.message == WM_SYSKEYDOWN || AfxGetThread()->m_msgCur.message == WM_KEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        showIdle = false;
      }
      if (!ContinueModal()) goto done;
      // Only a message that can change state starts a new idle phase. Counting paints and timers
      // would run the idle work again and again in an untouched window.
      if (AfxGetThread()->IsIdleMessage(&AfxGetThread()->m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  }
done:
  m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

// Default handlers.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// The plain handlers from here on ignore their arguments and pass on the message being handled. An
// override that wants the standard behaviour calls its base version, and changed arguments have no
// effect on that call.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar) {
  // bar is null for the window's own scroll bars; a scroll bar control gets the message reflected
  // to it before the default handling.
  if (bar && ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd)) return;
  Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar) {
  if (bar && ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd)) return;
  Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  LRESULT r = 0;
  // The control may supply the brush for its own background; r carries it back as the message
  // result.
  if (wnd && ReflectLastMsg(wnd->m_hWnd, &r)) return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
  // For an owner-drawn menu hwndItem holds a menu handle, which has no CWnd, so the message drops
  // through to Default.
  if (dis && ReflectLastMsg(dis->hwndItem)) return;
  Default();
}
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT) {
  // WM_MEASUREITEM brings no window handle, so the control is found by its ID.
  if (HWND c = ::GetDlgItem(m_hWnd, id); c && ReflectLastMsg(c)) return;
  Default();
}
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

// ---- threads and the application -------------------------------------------------------------------
CWinThread::CWinThread() {
  m_nThreadID = WmCurrentThreadId();
  // The first thread object built on a thread speaks for it. CWinApp's constructor sets the
  // pointer regardless.
  if (!t_thread) t_thread = this;
}
// m_msgCur still holds the WM_QUIT that ended the loop, and its wParam is the exit code given to
// PostQuitMessage.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  if (WalkPreTranslateTree(main, msg)) return TRUE;
  // A message for a window in another top-level tree still gets a turn with the main window, for
  // instance for its accelerators.
  if (m_pMainWnd && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != main && ::IsWindow(main))
    return m_pMainWnd->PreTranslateMessage(msg);
  return FALSE;
}
// FALSE means WM_QUIT was taken from the queue. A message that PreTranslateMessage consumes is
// neither translated nor dispatched.
BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}
// With Run, pass 0 refreshes the command UI and returns TRUE to ask for another pass; pass 1 frees
// the temporary wrappers and returns FALSE, and the loop then blocks for a message. Any message
// IsIdleMessage accepts resets the count to 0.
BOOL CWinThread::OnIdle(LONG count) {
  if (count <= 0 && m_pMainWnd && m_pMainWnd->m_hWnd) {
    m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
  if (count >= 1) DeleteTemps();
  return count < 1;
}
BOOL CWinThread::IsIdleMessage(MSG* msg) {
  return msg->message != WM_PAINT && msg->message != 0x0118 /* WM_SYSTIMER */ && msg->message != WM_TIMER;
}
int CWinThread::Run() {
  bool idle = true;
  LONG count = 0;
  MSG m;
  for (;;) {
    while (idle && !::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(count++)) idle = false;
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        count = 0;
      }
    } while (::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  }
}

CWinApp::CWinApp(LPCTSTR appName) {
  m_pszAppName = appName;
  m_hInstance = WmMainModule();
  if (!g_app) g_app = this;
  t_thread = this;
  WmSetPreTranslateHook(&PreTranslateHook);
}
CWinApp::~CWinApp() {
  // Done while AfxGetApp still returns this object, so destructors run by the document manager can
  // reach the application.
  delete m_pDocManager;
  m_pDocManager = nullptr;
  if (g_app == this) {
    g_app = nullptr;
    WmSetPreTranslateHook(nullptr);
  }
  if (t_thread == this) t_thread = nullptr;
  // This may run after main, when function-local statics could already be destroyed; the
  // containers it empties are therefore allocated and never freed.
  DeleteTemps();
}
BOOL CWinApp::OnIdle(LONG count) { return CWinThread::OnIdle(count); }
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
// When InitInstance refuses, the message loop is skipped and any main window already created is
// destroyed before the exit code is taken.
int CWinApp::RunApplication() {
  if (!InitInstance()) {
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
    return ExitInstance();
  }
  return Run();
}

CWinApp* AfxGetApp() { return g_app; }
// A thread without an object of its own shares the application's, so the result is null only when
// no application exists either.
CWinThread* AfxGetThread() { return t_thread ? t_thread : g_app; }
CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t ? t->GetMainWnd() : nullptr;
}
HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : WmMainModule(); }
HINSTANCE AfxGetResourceHandle() { return g_resource ? g_resource : AfxGetInstanceHandle(); }
void AfxSetResourceHandle(HINSTANCE h) { g_resource = h; }
// Searches the resource module, then the program, then each loaded module. If none has the
// resource, the resource handle is still returned, so a result does not prove that it exists;
// LoadFrame looks again with FindResource for that reason.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  if (FindResource(AfxGetResourceHandle(), name, type)) return AfxGetResourceHandle();
  if (FindResource(AfxGetInstanceHandle(), name, type)) return AfxGetInstanceHandle();
  for (HINSTANCE m : WmModules())
    if (FindResource(m, name, type)) return m;
  return AfxGetResourceHandle();
}
// The class name is built from the arguments, so equal arguments share one registration: style 8
// with no cursor, brush or icon gives "Afx:8:0:0:0". Elements of a std::set do not move, so the
// returned pointer stays valid as later names are added.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::set<std::string> names;
  char buf[96];
  snprintf(buf, sizeof buf, "Afx:%x:%zx:%zx:%zx", classStyle, reinterpret_cast<size_t>(cursor),
           reinterpret_cast<size_t>(background), reinterpret_cast<size_t>(icon));
  auto it = names.insert(buf).first;
  WNDCLASS wc{};
  if (!GetClassInfo(AfxGetInstanceHandle(), it->c_str(), &wc)) {
    wc.style = classStyle;
    // CreateHook swaps this for AfxWndProc during creation and keeps it as the super procedure.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = it->c_str();
    RegisterClass(&wc);
  }
  return it->c_str();
}
BOOL AfxPumpMessage() {
  CWinThread* t = AfxGetThread();
  // With a thread object, messages pass through its PreTranslateMessage. The plain loop step below
  // has no such stage, so accelerators and dialog keys do not work there.
  if (t) return t->PumpMessage();
  MSG m;
  if (!::GetMessage(&m, nullptr, 0, 0)) return FALSE;
  ::TranslateMessage(&m);
  ::DispatchMessage(&m);
  return TRUE;
}
int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  CWnd* owner = CWnd::GetSafeOwner();
  LPCSTR caption = g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
  return ::MessageBox(CWnd::HwndOf(owner), text, caption, type);
}
int AfxMessageBox(UINT id, UINT type, UINT help) {
  CString s;
  s.LoadString(id);
  return AfxMessageBox(s, type, help);
}
void AfxThrowResourceException() { throw std::bad_alloc(); }

// ---- CDialog -------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT id, CWnd* parent) : m_lpszTemplateName(MAKEINTRESOURCE(id)), m_nIDHelp(id), m_pParentWnd(parent) {}
CDialog::CDialog(LPCTSTR name, CWnd* parent) : m_lpszTemplateName(name), m_pParentWnd(parent) {}
CDialog::~CDialog() {
  // Done here while the object is still a CDialog, so messages sent during destruction reach this
  // class's overrides.
  if (m_hWnd) DestroyWindow();
}

// A template in memory, set by InitModalIndirect, wins over a named resource. The module is
// returned as well because the dialog must be created against the one holding the template. Null
// makes CreateIndirect return FALSE and DoModal return -1.
LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE* module) const {
  if (m_lpDialogTemplate) {
    *module = m_hTemplateModule ? m_hTemplateModule : AfxGetResourceHandle();
    return m_lpDialogTemplate;
  }
  if (!m_lpszTemplateName) return nullptr;
  HINSTANCE m = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC r = FindResource(m, m_lpszTemplateName, RT_DIALOG);
  if (!r) return nullptr;
  *module = m;
  return static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(m, r)));
}

// Creates a modeless dialog without a dialog procedure: the hooked AfxWndProc brings WM_INITDIALOG
// to WindowProc. Unlike CWnd::CreateEx, a creation that never attached does not run PostNcDestroy,
// so the object then remains the caller's.
BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE tmpl, CWnd* parent, HINSTANCE module) {
  if (!tmpl) return FALSE;
  if (!parent) parent = m_pParentWnd;
  HookCreate(this);
  HWND h = ::CreateDialogIndirectParam(module ? module : AfxGetResourceHandle(), tmpl, HwndOf(parent), nullptr, 0);
  // A dialog closed during its creation has been detached by WM_NCDESTROY
  // and may have deleted itself: nothing of it is touched after that.
  AfxUnhookWindowCreate();
  return h ? TRUE : FALSE;
}
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE tmpl, CWnd* parent) {
  m_lpDialogTemplate = tmpl;
  m_pParentWnd = parent;
  return TRUE;
}
BOOL CDialog::Create(UINT id, CWnd* parent) { return Create(MAKEINTRESOURCE(id), parent); }
BOOL CDialog::Create(LPCTSTR name, CWnd* parent) {
  m_lpszTemplateName = name;
  if (parent) m_pParentWnd = parent;
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATE t = FindTemplate(&module);
  return CreateIndirect(t, m_pParentWnd, module);
}

// Builds a modal dialog from a modeless one: disable the top-level owner, create the window, run
// RunModalLoop, then undo it all. The object outlives the window, so its members can be read after
// the return.
INT_PTR CDialog::DoModal() {
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATE t = FindTemplate(&module);
  if (!t) return -1;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
  if (parent) parent = ::GetAncestor(parent, GA_ROOT);
  bool enableParent = false;
  // An owner that was already disabled, say by an outer modal dialog, is not enabled again at the
  // end, because that would open it too early.
  if (parent && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    enableParent = true;
  }
  m_nModalResult = -1;
  // Set before creation so that EndDialog works inside OnInitDialog: it clears the flag, the loop
  // below is skipped and its result is returned. If creation fails, the -1 set above stands.
  m_nFlags |= WF_CONTINUEMODAL;
  m_bModal = true;
  HookCreate(this);
  HWND h = ::CreateDialogIndirectParam(module, t, parent, nullptr, 0);
  UnhookCreate();
  if (h && (m_nFlags & WF_CONTINUEMODAL)) {
    DWORD flags = MLF_SHOWONIDLE;
    if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
    RunModalLoop(flags);
  }
  // The order matters: hide, enable the owner, activate it, then destroy. If the dialog were
  // destroyed while its owner was still disabled, Windows would activate some other window,
  // perhaps of another program.
  if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  if (enableParent) ::EnableWindow(parent, TRUE);
  if (parent && ::IsWindow(parent) && (!::GetActiveWindow() || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(parent);
  if (m_hWnd) DestroyWindow();
  m_bModal = false;
  return m_nModalResult;
}

// Stops the modal loop and hides the window without destroying it. DoModal destroys it after the
// loop, so handlers still running can use the controls.
void CDialog::EndDialog(int nResult) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  ::EndDialog(m_hWnd, nResult);
}
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  // TRUE lets the dialog manager set the focus. An override that has set it itself returns FALSE.
  return TRUE;
}
void CDialog::OnOK() {
  // A failed exchange leaves the dialog open so that the input can be corrected.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
// With lParam 0, wParam picks the next (0) or previous (non-zero) control. With lParam TRUE, as in
// GotoDlgCtrl, wParam is the control's handle.
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* ctl) {
  if (ctl) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctl->m_hWnd), TRUE);
}
// Gives IsDialogMessage the keyboard and mouse input meant for this dialog or its children, which
// makes Tab, Enter and Esc work. That call also dispatches what it handles, so TRUE must keep the
// message from being dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
               (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  if (!input) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}
LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered before the message map; the value from OnInitDialog goes straight back to the dialog
  // manager.
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(message, wParam, lParam);
}
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  // Only commands and update requests with IDs from 0x8000 to 0xEFFF go on to the owner and the
  // thread object. IDOK (1) and control notifications therefore stop here and cannot trigger
  // something in the frame.
  if ((nCode != CN_COMMAND && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)) || nID >= 0xF000 || nID < 0x8000)
    return FALSE;
  CWnd* owner = GetParent();
  if (owner && owner->OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  CWinThread* t = AfxGetThread();
  return t && t != static_cast<CCmdTarget*>(owner) && t->OnCmdMsg(nID, nCode, pExtra, info);
}

// ---- frames ---------------------------------------------------------------------------------------------
const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_INITMENUPOPUP()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() {
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  return TRUE;
}
// A frame deletes itself once its window is gone. It must be allocated with new and not used after
// DestroyWindow or a failed Create.
void CFrameWnd::PostNcDestroy() { delete this; }
BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
  m_strTitle = windowName ? windowName : "";
  HMENU menu = nullptr;
  if (menuName) {
    menu = ::LoadMenu(AfxFindResourceHandle(menuName, RT_MENU), menuName);
    if (!menu) {
      PostNcDestroy();  // a failed frame goes, as on every failure of Create
      return FALSE;
    }
  }
  // Stored before CreateEx because CMDIFrameWnd::OnCreateClient reads it during WM_CREATE, while
  // this call is still running.
  m_hMenuDefault = menu;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  // Only rect.left is compared with CW_USEDEFAULT; if it matches, the whole rectangle is ignored
  // and Windows picks both place and size.
  if (rect.left != CW_USEDEFAULT) x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  return CreateEx(exStyle, className, windowName, style & ~static_cast<DWORD>(FWS_ADDTOTITLE), x, y, cx, cy,
                  HwndOf(parent), menu, context);
}
BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  CString title;
  title.LoadString(id);
  int nl = title.Find('\n');
  // Only the first line of the string resource becomes the title: "Editor\nDoc" gives "Editor".
  if (nl >= 0) title = title.Left(nl);
  LoadAccelTable(MAKEINTRESOURCE(id));
  HINSTANCE m = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_MENU);
  // A frame may have no menu. Create fails on a menu name it cannot load, so the name is passed
  // only if the resource exists.
  LPCTSTR menu = FindResource(m, MAKEINTRESOURCE(id), RT_MENU) ? MAKEINTRESOURCE(id) : nullptr;
  m_nIDHelp = id;
  return Create(nullptr, title, style, rectDefault, parent, menu, 0, context);
}
BOOL CFrameWnd::LoadAccelTable(LPCTSTR name) {
  if (m_hAccelTable) return FALSE;
  m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
  return m_hAccelTable != nullptr;
}
// Returning -1 makes Windows destroy the window and fail the creation call. The layout comes last
// because the pane is created with size zero and has to exist before it can be stretched.
int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  auto* ctx = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (!OnCreateClient(cs, ctx)) return -1;
  RecalcLayout();
  return 0;
}
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) {
  if (ctx && ctx->m_pNewViewClass) {
    CObject* o = ctx->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(o);
    if (!view) {
      // The class made an object that is not a window, so it is freed here. When CWnd::Create
      // fails further down, it has already run PostNcDestroy, which may have deleted the view, so
      // the view is not touched there.
      delete o;
      return FALSE;
    }
    RECT r{0, 0, 0, 0};
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, r, this, AFX_IDW_PANE_FIRST, ctx)) return FALSE;
    SetActiveView(view);
  }
  return TRUE;
}
// Stretches the child with ID AFX_IDW_PANE_FIRST over the client area. With no such child yet,
// nothing happens.
void CFrameWnd::RecalcLayout(BOOL) {
  HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
  if (!pane) return;
  RECT cr;
  GetClientRect(&cr);
  ::MoveWindow(pane, 0, 0, cr.right, cr.bottom, TRUE);
}
void CFrameWnd::ActivateFrame(int cmd) {
  if (cmd == -1) cmd = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(cmd);
  BringWindowToTop();
}
void CFrameWnd::SetActiveView(CWnd* view, BOOL notify) {
  CWnd* old = m_pViewActive;
  if (view == old) {
    if (view && view->m_hWnd) view->SetFocus();
    return;
  }
  // Stored before the notices go out, so a handler that asks the frame already sees the new view.
  // The old view is told first, then the new one; a pane that is not a CView gets focus but no
  // notice.
  m_pViewActive = view;
  auto* oldView = dynamic_cast<CView*>(old);
  auto* newView = dynamic_cast<CView*>(view);
  if (notify && oldView && ::IsWindow(oldView->m_hWnd)) oldView->OnActivateView(FALSE, newView, oldView);
  if (notify && newView) newView->OnActivateView(TRUE, newView, oldView);
  if (view && view->m_hWnd) view->SetFocus();
}
BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    HACCEL a = GetDefaultAccelerator();
    return a && ::TranslateAccelerator(m_hWnd, a, msg);
  }
  return FALSE;
}
// Routing order is active view, this frame, then the thread object; the first to handle the
// command ends the search. IsWindow guards against a view whose window has already gone.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd) && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  if (GetStyle() & WS_CHILD) return FALSE;  // the MDI frame asks the application
  CWinThread* app = AfxGetThread();
  return app && app->OnCmdMsg(nID, nCode, pExtra, info);
}
void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  Default();  // an MDI frame lists its children in the window menu
  if (sysMenu || !popup) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = popup->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    UINT id = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
    // Separators report ID 0 and items that open a submenu report -1; neither has a command to
    // update.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    state.m_nID = id;
    state.m_pSubMenu = nullptr;
    // IDs from 0xF000 up still reach their update handlers but are not grayed for want of a
    // command handler. Below that, an item nobody handles is grayed if m_bAutoMenuEnable is set.
    state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}
void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  // Only the main frame asks about unsaved documents. If SaveAllModified refuses, returning
  // without DestroyWindow keeps the window open.
  if (app && app->m_pMainWnd == this && !app->SaveAllModified()) return;
  DestroyWindow();
}
void CFrameWnd::OnDestroy() { CWnd::OnDestroy(); }
void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimised window reports a client size of zero, which would collapse the pane.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}
void CFrameWnd::OnSetFocus(CWnd* old) {
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(old);
}

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
  ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTileHorz)
  ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
  ON_COMMAND(ID_NEXT_PANE, OnWindowNext)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) {
  CMenu* menu = nullptr;
  if (m_hMenuDefault) {
    int n = ::GetMenuItemCount(m_hMenuDefault);
    // The next-to-last top-level item is taken as the window menu, by the custom that Help comes
    // last. With five items it is index 3. The MDI client then lists its children in that menu.
    if (n >= 2) menu = CMenu::FromHandle(::GetSubMenu(m_hMenuDefault, n - 2));
  }
  return CreateClient(cs, menu);
}
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* windowMenu) {
  // Children are numbered from AFX_IDM_FIRST_MDICHILD in the window menu; OnCommand tests against
  // the same constant, so the two must stay in step.
  CLIENTCREATESTRUCT ccs{windowMenu ? windowMenu->m_hMenu : nullptr, AFX_IDM_FIRST_MDICHILD};
  RECT cr;
  GetClientRect(&cr);
  m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES, 0, 0,
                                     cr.right, cr.bottom, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                     AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient != nullptr;
}
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (!m_hWndMDIClient) return nullptr;
  BOOL max = FALSE;
  HWND h = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&max)));
  if (maximized) *maximized = max;
  CWnd* w = FromHandlePermanent(h);
  return (w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) ? static_cast<CMDIChildWnd*>(w) : nullptr;
}
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* c = MDIGetActive();
  return c ? static_cast<CFrameWnd*>(c) : this;
}
// The child's accelerators beat the frame's, and the MDI keys such as Ctrl+F4 come last.
// CMDIChildWnd leaves accelerators out of its own PreTranslateMessage because they are translated
// here.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  CMDIChildWnd* c = MDIGetActive();
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    if (c && c->GetDefaultAccelerator() && ::TranslateAccelerator(c->m_hWnd, c->GetDefaultAccelerator(), msg)) return TRUE;
    HACCEL a = GetDefaultAccelerator();
    if (a && ::TranslateAccelerator(m_hWnd, a, msg)) return TRUE;
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, msg)) return TRUE;
  }
  return FALSE;
}
// The active child, with its view, comes before the frame. The child stops short of the thread
// object because it has WS_CHILD, so the application is asked once, at the end of the frame's own
// routing.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  CMDIChildWnd* c = MDIGetActive();
  if (c && c->OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, info);
}
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A menu command in this range is a pick from the child list in the window menu. DefFrameProc
  // activates that child, and ordinary command routing is bypassed.
  if (!lParam && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD) {
    ::DefFrameProc(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The client handle is null until CreateClient has run, so messages that arrive earlier in
  // creation are passed on with a null client.
  return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}
void CMDIFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWndMDIClient) return;
  RECT cr;
  GetClientRect(&cr);
  ::MoveWindow(m_hWndMDIClient, 0, 0, cr.right, cr.bottom, TRUE);
}
void CMDIFrameWnd::OnWindowCascade() { MDICascade(); }
void CMDIFrameWnd::OnWindowTileHorz() { MDITile(MDITILE_HORIZONTAL); }
void CMDIFrameWnd::OnWindowTileVert() { MDITile(MDITILE_VERTICAL); }
void CMDIFrameWnd::OnWindowNext() { MDINext(); }

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The window background, as MFC's frame class has it: a pane that draws
  // only its controls still covers what lies behind it (another pane, when
  // they are cascaded).
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                       reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(5 + 1)));  // COLOR_WINDOW + 1
  return TRUE;
}
// An MDI child must be created by the client window through WM_MDICREATE, so this does not use
// CreateEx. Of cs, only the class and style are read back after PreCreateWindow; other changes
// made there have no effect.
BOOL CMDIChildWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context) {
  if (!parent) {
    CWnd* main = AfxGetMainWnd();
    parent = (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) ? static_cast<CMDIFrameWnd*>(main) : nullptr;
  }
  // Every failure ends the frame: PostNcDestroy once, and nothing after it.
  if (!parent || !parent->m_hWndMDIClient) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = windowName ? windowName : "";
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(style | WS_CHILD);
  cs.lpszClass = className;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  // The default rectangle's corners are CW_USEDEFAULT: no size is taken
  // from them (their difference would overflow).
  int x = rect.left, y = rect.top, cx = 0, cy = 0;
  if (rect.left != CW_USEDEFAULT) cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  if (rect.left == CW_USEDEFAULT) {
    // Each new child a step down and right, as Windows cascades them.
    static int n = 0;
    RECT pc;
    ::GetClientRect(parent->m_hWndMDIClient, &pc);
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The offset repeats after eight children. With a step of 27 pixels the third child opens at
    // 54, 54 and the ninth at 0, 0 again. Each takes three quarters of the client area, so 800
    // wide gives 600.
    x = y = (n++ % 8) * step;
    cx = pc.right * 3 / 4;
    cy = pc.bottom * 3 / 4;
  }
  MDICREATESTRUCT mcs{cs.lpszClass, windowName, AfxGetInstanceHandle(), x, y, cx, cy,
                      static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_MAXIMIZE | WS_VISIBLE),
                      reinterpret_cast<LPARAM>(context)};
  HookCreate(this);
  HWND h = reinterpret_cast<HWND>(::SendMessage(parent->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  // A child whose WM_CREATE failed was destroyed, detached and deleted by
  // WM_NCDESTROY inside that call: return without touching it.
  bool attached = AfxUnhookWindowCreate() != FALSE;
  if (!h) {
    if (!attached) PostNcDestroy();
    return FALSE;
  }
  if (style & WS_VISIBLE) {
    ::ShowWindow(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    parent->MDIActivate(this);
  }
  return TRUE;
}
BOOL CMDIChildWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  CString title;
  title.LoadString(id);
  LoadAccelTable(MAKEINTRESOURCE(id));
  // A parent that is not an MDI frame becomes null, and Create then falls back to the
  // application's main window.
  CMDIFrameWnd* mdi = (parent && parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) ? static_cast<CMDIFrameWnd*>(parent) : nullptr;
  return Create(nullptr, title, style & ~static_cast<DWORD>(FWS_ADDTOTITLE), rectDefault, mdi, context);
}
// For an MDI child lpCreateParams points to the MDICREATESTRUCT, and the creation context sits in
// its lParam. CFrameWnd::OnCreate would mistake the one for the other, so this repeats its steps
// with a corrected copy and leaves the system's struct unchanged.
int CMDIChildWnd::OnCreate(LPCREATESTRUCT cs) {
  auto* mcs = static_cast<MDICREATESTRUCT*>(cs->lpCreateParams);
  CREATESTRUCT copy = *cs;
  copy.lpCreateParams = mcs ? reinterpret_cast<void*>(mcs->lParam) : nullptr;
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (!OnCreateClient(&copy, static_cast<CCreateContext*>(copy.lpCreateParams))) return -1;
  RecalcLayout();
  return 0;
}
// The direct parent is the MDI client, which has no CMDIFrameWnd of its own; the frame is one
// level further up.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  CWnd* w = FromHandlePermanent(::GetParent(client));
  return (w && w->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) ? static_cast<CMDIFrameWnd*>(w) : nullptr;
}
// This and the next three send their request to the parent, the MDI client, which keeps track of
// the active and maximised child.
void CMDIChildWnd::MDIDestroy() { ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0); }
void CMDIChildWnd::MDIActivate() { ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
void CMDIChildWnd::ActivateFrame(int cmd) {
  if (cmd == -1) cmd = SW_SHOW;
  ShowWindow(cmd);
  MDIActivate();
}
BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Made outside an MDI client (as a plain popup), there is no client to
  // destroy it: it goes as any window does.
  if (!(GetExStyle() & WS_EX_MDICHILD)) return CFrameWnd::DestroyWindow();
  // The client has to do the destroying so that it can drop the child from its list and activate
  // another one. The object deletes itself during this call, so nothing of it is used afterwards.
  MDIDestroy();
  return TRUE;
}
BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Needed for MDI behaviour such as maximising, activation and child menu keys, which the
  // ordinary default procedure does not provide.
  return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}
void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
