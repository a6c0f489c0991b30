// Windows, classes and the window tree: creation and destruction, geometry,
// showing, z-order, text, window longs and properties, and DefWindowProc.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include <unistd.h>

#include "win/codepage.h"
#include "win/errors.h"
#include "wndint.h"

#define ERROR_INVALID_INDEX_WM 1413u

namespace wm {
namespace {
std::unordered_map<HWND, WindowPtr>& KernelTable() {
  static std::unordered_map<HWND, WindowPtr> t;
  return t;
}
std::vector<std::shared_ptr<Class>>& Classes() {
  static std::vector<std::shared_ptr<Class>> c;
  return c;
}
uintptr_t g_nextHandle = 0x10020;
ATOM g_nextAtom = 0xC000;
HWND g_desktop = nullptr;
int g_screenCx = 1280, g_screenCy = 1024;
const WmPresenter* g_presenter = nullptr;
}  // namespace

std::recursive_mutex& Mutex() {
  static std::recursive_mutex m;
  return m;
}

std::string Upper(const std::string& s) {
  std::string r = s;
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}
bool EqualNoCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }
std::string Narrow(const WCHAR* s, size_t n) { return wp::Utf16ToCp932(std::u16string_view(s, n)); }

WindowPtr Get(HWND h) {
  if (!h) return nullptr;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto it = KernelTable().find(h);
  if (it == KernelTable().end() || it->second->dead) return nullptr;
  return it->second;
}

HWND Desktop() {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  if (!g_desktop) {
    auto w = std::make_shared<Window>();
    w->h = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 4;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    w->rc = {0, 0, g_screenCx, g_screenCy};
    auto cls = std::make_shared<Class>();
    cls->name = "#32769";
    cls->system = true;
    w->cls = cls;
    g_desktop = w->h;
    KernelTable()[w->h] = w;
  }
  return g_desktop;
}

bool IsTopLevel(const Window& w) { return w.parent == g_desktop || !w.parent; }

void NotifyChanged(HWND h) {
  if (g_presenter && g_presenter->windowChanged) g_presenter->windowChanged(h);
}
void NotifyInvalidated(HWND h) {
  if (g_presenter && g_presenter->invalidated) g_presenter->invalidated(h);
}
void NotifyDestroyed(HWND h) {
  if (g_presenter && g_presenter->windowDestroyed) g_presenter->windowDestroyed(h);
}

RECT ClientInsets(const Window& w) {
  RECT r{0, 0, 0, 0};
  // Before the desktop exists both handles are null: a window being measured
  // (AdjustWindowRectEx) is not the desktop.
  if (w.h && w.h == g_desktop) return r;
  int edge = 0;
  if (w.style & WS_THICKFRAME)
    edge = 4;
  else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
    edge = 3;
  else if (w.style & WS_BORDER)
    edge = 1;
  if (w.exStyle & WS_EX_CLIENTEDGE) edge += 2;
  if (w.exStyle & WS_EX_STATICEDGE) edge += 1;
  r.left = r.top = r.right = r.bottom = edge;
  if ((w.style & WS_CAPTION) == WS_CAPTION) r.top += (w.exStyle & WS_EX_TOOLWINDOW) ? 15 : 19;
  if (!(w.style & WS_CHILD) && w.menu) r.top += 19;
  if (w.style & WS_VSCROLL) r.right += 16;
  if (w.style & WS_HSCROLL) r.bottom += 16;
  return r;
}

POINT ClientOrigin(HWND h) {
  POINT p{0, 0};
  for (WindowPtr w = Get(h); w && w->h != g_desktop; w = Get(w->parent)) {
    RECT in = ClientInsets(*w);
    p.x += w->rc.left + in.left;
    p.y += w->rc.top + in.top;
  }
  return p;
}

std::shared_ptr<Class> FindClass(LPCSTR name) {
  EnsureSystemClasses();
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  if (!name) return nullptr;
  std::shared_ptr<Class> sys;
  for (auto& c : Classes()) {
    bool match = IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                      : EqualNoCase(c->name, name);
    if (!match) continue;
    if (!c->system) return c;
    sys = c;
  }
  return sys;
}

static ATOM AddClass(std::shared_ptr<Class> c) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  for (auto& o : Classes())
    if (!o->system && EqualNoCase(o->name, c->name)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  if (!c->atom) c->atom = g_nextAtom++;
  c->extra.assign(static_cast<size_t>(std::max(0, c->clsExtra)), 0);
  Classes().push_back(c);
  return c->atom;
}

void EnsureSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct Sys {
      const char* name;
      ATOM atom;
      WNDPROC proc;
      UINT style;
      int extra;
    } sys[] = {
        {"#32770", 0x8002, DefDlgProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA},
        {"Button", 0x80, ButtonProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"Edit", 0x81, EditProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"Static", 0x82, StaticProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"ListBox", 0x83, ListBoxProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"ScrollBar", 0x84, ScrollBarProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"ComboBox", 0x85, ComboBoxProc, CS_DBLCLKS | CS_PARENTDC, 0},
        {"MDIClient", 0, MdiClientProc, 0, 0},
    };
    for (auto& s : sys) {
      auto c = std::make_shared<Class>();
      c->name = s.name;
      c->atom = s.atom;
      c->proc = s.proc;
      c->style = s.style | CS_GLOBALCLASS;
      c->wndExtra = s.extra;
      c->system = true;
      // The MDI client's area shows the application workspace colour
      // (system colour 12) where no child covers it.
      if (s.proc == MdiClientProc) c->background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(12 + 1));
      AddClass(c);
    }
  });
}

std::vector<HWND> ThreadTopLevels(DWORD tid) {
  std::vector<HWND> out;
  auto d = Get(Desktop());
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  for (HWND h : d->children) {
    auto w = Get(h);
    if (w && w->thread == tid) out.push_back(h);
  }
  return out;
}

void Spy(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);

LRESULT Call(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  Spy(w->h, msg, wParam, lParam, posted);
  WNDPROC p = w->proc;
  if (!p) return 0;
  return p(w->h, msg, wParam, lParam);
}

static void Unlink(Window& w) {
  auto p = Get(w.parent);
  if (!p) return;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w.h), v.end());
}

static void LinkAt(Window& w, HWND after) {
  auto p = Get(w.parent);
  if (!p) return;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w.h), v.end());
  if (after == HWND_BOTTOM) {
    v.push_back(w.h);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    size_t pos = 0;
    // Topmost windows stay above the others.
    if (!(w.exStyle & WS_EX_TOPMOST))
      while (pos < v.size()) {
        auto s = Get(v[pos]);
        if (!s || !(s->exStyle & WS_EX_TOPMOST)) break;
        ++pos;
      }
    v.insert(v.begin() + static_cast<long>(pos), w.h);
  } else {
    auto it = std::find(v.begin(), v.end(), after);
    if (it == v.end())
      v.insert(v.begin(), w.h);
    else
      v.insert(it + 1, w.h);
  }
}

static void DefaultMinMax(const Window& w, MINMAXINFO& mm) {
  RECT in = ClientInsets(w);
  mm.ptMaxSize = {g_screenCx, g_screenCy};
  mm.ptMaxPosition = {0, 0};
  if (w.style & WS_THICKFRAME) {
    mm.ptMaxSize = {g_screenCx + 8, g_screenCy + 8};
    mm.ptMaxPosition = {-4, -4};
  }
  mm.ptMinTrackSize = {112, 27};
  mm.ptMaxTrackSize = {g_screenCx + 12, g_screenCy + 12};
  if (w.style & WS_CHILD) {
    // An MDI child maximises to fill its parent's client area.
    auto p = Get(w.parent);
    if (p) {
      RECT pc{};
      GetClientRect(p->h, &pc);
      mm.ptMaxSize = {pc.right + in.left + in.right, pc.bottom + in.top + in.bottom};
      mm.ptMaxPosition = {-in.left, -in.top};
    }
  }
}

static void MinMax(const WindowPtr& w, MINMAXINFO& mm) {
  DefaultMinMax(*w, mm);
  Call(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm), false);
}

}  // namespace wm

using namespace wm;

void WmSetPresenter(const WmPresenter* presenter) { g_presenter = presenter; }
const WmPresenter* WmGetPresenter() { return g_presenter; }
void WmHandForeground() {
  if (const WmPresenter* p = g_presenter)
    if (p->foregroundHanded) p->foregroundHanded();
}
void WmSetScreenSize(int cx, int cy) {
  g_screenCx = cx;
  g_screenCy = cy;
  if (auto d = Get(Desktop())) d->rc = {0, 0, cx, cy};
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXMAXIMIZED: return g_screenCx;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: case SM_CYMAXIMIZED: return g_screenCy;
    case SM_CYFULLSCREEN: return g_screenCy - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  Window w;
  w.style = style;
  w.exStyle = exStyle;
  w.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
  RECT in = ClientInsets(w);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// ---- classes -------------------------------------------------------------------
ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  EnsureSystemClasses();
  auto c = std::make_shared<Class>();
  c->name = IS_INTRESOURCE(wc->lpszClassName) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(wc->lpszClassName))
                                             : wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->inst = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
  return AddClass(c);
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto c = FindClass(className);
  if (!c || c->system) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (auto& [h, w] : KernelTable())
    if (!w->dead && w->cls == c) return FALSE;  // still in use
  auto& v = Classes();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  auto c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (wc) {
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtra;
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = c->inst;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = c->name.c_str();
  }
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int max) {
  auto w = Get(hwnd);
  if (!w || !buf || max <= 0) return 0;
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), max - 1);
  memcpy(buf, w->cls->name.data(), static_cast<size_t>(n));
  buf[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  auto w = Get(hwnd);
  if (!w) return 0;
  auto& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    default:
      if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= c.extra.size()) {
        ULONG_PTR v;
        memcpy(&v, c.extra.data() + index, sizeof v);
        return v;
      }
      return 0;
  }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto w = Get(hwnd);
  if (!w) return 0;
  ULONG_PTR old = GetClassLongPtr(hwnd, index);
  auto& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default:
      if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= c.extra.size())
        memcpy(c.extra.data() + index, &value, sizeof value);
  }
  return old;
}

// ---- creation and destruction -------------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  auto cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  if ((style & WS_CHILD) && !Get(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (parent == HWND_MESSAGE) parent = nullptr;
  auto w = std::make_shared<Window>();
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    w->h = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 4;
  }
  w->cls = cls;
  w->proc = cls->proc;
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w->exStyle = exStyle;
  if (exStyle & WS_EX_DLGMODALFRAME) w->exStyle |= WS_EX_WINDOWEDGE;
  w->inst = inst;
  w->thread = CurThread();
  w->extra.assign(static_cast<size_t>(std::max(0, cls->wndExtra)), 0);
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = reinterpret_cast<UINT_PTR>(menu);
  } else {
    w->parent = Desktop();
    w->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    w->menu = menu;
    if ((style & (WS_POPUP | WS_CHILD)) == 0) w->style |= WS_CLIPSIBLINGS | WS_CAPTION;
  }
  // A top-level window's default place is on the work area.
  const RECT work = (style & WS_CHILD) ? RECT{0, 0, 0, 0} : WmWorkArea();
  if (x == CW_USEDEFAULT) {
    x = (style & WS_CHILD) ? 0 : work.left + 24;
    if (y == CW_USEDEFAULT) y = (style & WS_CHILD) ? 0 : work.top + 24;
  }
  if (y == CW_USEDEFAULT) y = 0;
  if (cx == CW_USEDEFAULT) {
    cx = (style & WS_CHILD) ? 0 : (work.right - work.left) * 3 / 4;
    cy = (style & WS_CHILD) ? 0 : (work.bottom - work.top) * 3 / 4;
  }
  w->rc = {x, y, x + std::max(0, cx), y + std::max(0, cy)};
  w->normal = w->rc;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    KernelTable()[w->h] = w;
  }
  LinkAt(*w, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  HWND h = w->h;

  CREATESTRUCT cs{param, inst, menu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName, className, exStyle};
  Queue& q = CurQueue();
  if (q.createHook) q.createHook(h, &cs, q.createCtx);
  if (!Get(h)) return nullptr;

  if (!(style & WS_CHILD) || (style & WS_THICKFRAME)) {
    MINMAXINFO mm{};
    MinMax(w, mm);
  }
  if (!Call(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs), false)) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!Get(h)) return nullptr;
  if (Call(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), false) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!Get(h)) return nullptr;
  RECT cr;
  GetClientRect(h, &cr);
  Call(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cr.right, cr.bottom), false);
  POINT org = ClientOrigin(h);
  if (auto p = Get(w->parent); p && !IsTopLevel(*w)) {
    POINT po = ClientOrigin(p->h);
    org.x -= po.x;
    org.y -= po.y;
  }
  Call(w, WM_MOVE, 0, MAKELPARAM(org.x, org.y), false);
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    for (HWND p = parent; p;) {
      auto pw = Get(p);
      if (!pw || pw->h == Desktop()) break;
      SendMessage(p, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(h));
      if (!(pw->style & WS_CHILD) || (pw->exStyle & WS_EX_NOPARENTNOTIFY)) break;
      p = pw->parent;
    }
  }
  if (!Get(h)) return nullptr;
  if (style & WS_MAXIMIZE) {
    w->style &= ~static_cast<DWORD>(WS_MAXIMIZE);
    ShowWindow(h, SW_SHOWMAXIMIZED);
  } else if (style & WS_MINIMIZE) {
    w->style &= ~static_cast<DWORD>(WS_MINIMIZE);
    ShowWindow(h, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
  }
  if ((style & WS_VISIBLE) && Get(h) && !(w->style & WS_VISIBLE)) ShowWindow(h, SW_SHOW);
  NotifyChanged(h);
  return Get(h) ? h : nullptr;
}

static void SendDestroy(HWND h) {
  auto w = Get(h);
  if (!w) return;
  Call(w, WM_DESTROY, 0, 0, false);
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = w->children;
  }
  for (HWND c : kids) SendDestroy(c);
}

static void FreeWindow(HWND h) {
  auto w = Get(h);
  if (!w) return;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = w->children;
  }
  for (HWND c : kids) FreeWindow(c);
  Call(w, WM_NCDESTROY, 0, 0, false);
  RemoveTimers(h);
  RemovePosted(h);
  DestroyWindowMenu(h);
  OnWindowDestroyed(h);
  Unlink(*w);
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    w->dead = true;
    KernelTable().erase(h);
  }
  NotifyDestroyed(h);
}

BOOL DestroyWindow(HWND hwnd) {
  auto w = Get(hwnd);
  if (!w || hwnd == Desktop()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  w->destroying = true;
  if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessage(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
  if (!Get(hwnd)) return TRUE;
  if (w->style & WS_VISIBLE) {
    if (IsTopLevel(*w)) {
      // The active window hands activation on as a hidden one does (its
      // owner first): a progress box destroyed in front of the frame leaves
      // the frame active, its keys and its pane's caption with it.
      HWND next = GetActiveWindow() == hwnd ? NextActivation(hwnd) : nullptr;
      if (next && GetWindow(next, GW_OWNER) == hwnd) next = nullptr;  // going with it
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (next && GetActiveWindow() == hwnd) SetActiveWindow(next);
    } else {
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      // The place it covered is the parent's to paint again.
      RECT was = w->rc;
      InvalidateRect(w->parent, &was, TRUE);
    }
    OnWindowHidden(hwnd);
  }
  if (IsTopLevel(*w)) {
    // Owned windows go first.
    std::vector<HWND> owned;
    {
      auto d = Get(Desktop());
      std::lock_guard<std::recursive_mutex> lk(Mutex());
      for (HWND o : d->children)
        if (auto ow = Get(o); ow && ow->owner == hwnd) owned.push_back(o);
    }
    for (HWND o : owned) DestroyWindow(o);
  }
  if (!Get(hwnd)) return TRUE;
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Get(hwnd) != nullptr; }
HWND GetDesktopWindow() { return Desktop(); }

HWND GetParent(HWND hwnd) {
  auto w = Get(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  auto w = Get(child);
  if (!w) return nullptr;
  HWND old = w->parent;
  if (!newParent) newParent = Desktop();
  if (!Get(newParent)) return nullptr;
  Unlink(*w);
  w->parent = newParent;
  LinkAt(*w, HWND_TOP);
  NotifyChanged(child);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  auto w = Get(hwnd);
  if (!w || hwnd == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: {
      while (!IsTopLevel(*w)) w = Get(w->parent);
      return w->h;
    }
    case GA_ROOTOWNER: {
      HWND r = GetAncestor(hwnd, GA_ROOT);
      for (auto rw = Get(r); rw && rw->owner; rw = Get(rw->owner)) r = rw->owner;
      return r;
    }
  }
  return nullptr;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  auto w = Get(hwnd);
  if (!w) return nullptr;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_ENABLEDPOPUP) return nullptr;
  auto p = Get(w->parent);
  if (!p) return nullptr;
  auto& v = p->children;
  auto it = std::find(v.begin(), v.end(), hwnd);
  if (it == v.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return v.front();
    case GW_HWNDLAST: return v.back();
    case GW_HWNDNEXT: return (it + 1 == v.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == v.begin()) ? nullptr : *(it - 1);
  }
  return nullptr;
}
HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : Desktop(), GW_CHILD); }
HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }
HWND GetLastActivePopup(HWND hwnd) { return hwnd; }

BOOL IsChild(HWND parent, HWND hwnd) {
  auto w = Get(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Get(w->parent);
  }
  return FALSE;
}

static bool EnumRec(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  auto w = Get(parent);
  if (!w) return true;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = w->children;
  }
  for (HWND c : kids) {
    if (!Get(c)) continue;
    if (!proc(c, lp)) return false;
    if (!EnumRec(c, proc, lp)) return false;
  }
  return true;
}
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  EnumRec(parent ? parent : Desktop(), proc, lParam);
  return TRUE;
}
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> tops;
  {
    auto d = Get(Desktop());
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    tops = d->children;
  }
  for (HWND h : tops)
    if (Get(h) && !proc(h, lParam)) break;
  return TRUE;
}
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : ThreadTopLevels(threadId))
    if (Get(h) && !proc(h, lParam)) break;
  return TRUE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  auto p = Get(parent ? parent : Desktop());
  if (!p) return nullptr;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = p->children;
  }
  bool started = childAfter == nullptr;
  std::shared_ptr<Class> cls = className ? FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  for (HWND c : kids) {
    if (!started) {
      started = c == childAfter;
      continue;
    }
    auto w = Get(c);
    if (!w) continue;
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return c;
  }
  return nullptr;
}
HWND FindWindow(LPCSTR className, LPCSTR windowName) { return FindWindowEx(nullptr, nullptr, className, windowName); }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  auto w = Get(hwnd);
  // Every window of this window system belongs to this process.
  if (processId) *processId = w ? static_cast<DWORD>(getpid()) : 0;
  return w ? w->thread : 0;
}

// ---- control ids and dialog items ------------------------------------------------------------
HWND GetDlgItem(HWND dlg, int id) {
  auto w = Get(dlg);
  if (!w) return nullptr;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  for (HWND c : w->children) {
    auto cw = Get(c);
    if (cw && static_cast<int>(static_cast<WORD>(cw->id)) == static_cast<int>(static_cast<WORD>(id))) return c;
  }
  return nullptr;
}
int GetDlgCtrlID(HWND hwnd) {
  auto w = Get(hwnd);
  return (w && (w->style & WS_CHILD)) ? static_cast<int>(w->id) : 0;
}
int SetDlgCtrlID(HWND hwnd, int id) {
  auto w = Get(hwnd);
  if (!w) return 0;
  int old = static_cast<int>(w->id);
  w->id = static_cast<UINT_PTR>(id);
  return old;
}
BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dlg, id), text); }
UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int max) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    if (buf && max > 0) buf[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(c, buf, max));
}
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dlg, id, s.c_str());
}
UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  char buf[64];
  if (translated) *translated = FALSE;
  if (!GetDlgItem(dlg, id)) return 0;
  GetDlgItemText(dlg, id, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool neg = false;
  if (isSigned && (*p == '-' || *p == '+')) neg = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  uint64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (isSigned && (neg ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  return neg ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}
BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  SendDlgItemMessage(dlg, id, BM_SETCHECK, check, 0);
  return TRUE;
}
UINT IsDlgButtonChecked(HWND dlg, int id) { return static_cast<UINT>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0)); }
BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

// ---- visibility, enabling, geometry -------------------------------------------------
BOOL IsWindowVisible(HWND hwnd) {
  for (auto w = Get(hwnd); w; w = Get(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (IsTopLevel(*w)) return TRUE;
  }
  return FALSE;
}
BOOL IsWindowEnabled(HWND hwnd) {
  auto w = Get(hwnd);
  return w && !(w->style & WS_DISABLED);
}
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && wasDisabled) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
    Call(w, WM_ENABLE, TRUE, 0, false);
  } else if (!enable && !wasDisabled) {
    Call(w, WM_CANCELMODE, 0, 0, false);
    w->style |= WS_DISABLED;
    HWND f = GetFocus();
    if (f == hwnd || IsChild(hwnd, f)) {
      // A control disabled under the keyboard hands it on to the next
      // control of its dialog window, so that the dialog's keys (its
      // function keys, Esc) still arrive; elsewhere nothing has the focus.
      HWND dlg = DialogOf(GetParent(hwnd));
      HWND next = dlg && !(GetWindowLong(dlg, GWL_STYLE) & WS_CHILD) ? GetNextDlgTabItem(dlg, hwnd, FALSE) : nullptr;
      if (next && next != hwnd && !IsChild(hwnd, next)) SetFocus(next);
      f = GetFocus();
      if (f == hwnd || IsChild(hwnd, f)) SetFocus(nullptr);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    Call(w, WM_ENABLE, FALSE, 0, false);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return wasDisabled;
}
BOOL IsIconic(HWND hwnd) {
  auto w = Get(hwnd);
  return w && (w->style & WS_MINIMIZE);
}
BOOL IsZoomed(HWND hwnd) {
  auto w = Get(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  auto w = Get(hwnd);
  if (!w || !rect) return FALSE;
  POINT o{0, 0};
  if (!IsTopLevel(*w) && w->h != Desktop()) o = ClientOrigin(w->parent);
  *rect = {w->rc.left + o.x, w->rc.top + o.y, w->rc.right + o.x, w->rc.bottom + o.y};
  return TRUE;
}
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  auto w = Get(hwnd);
  if (!w || !rect) return FALSE;
  RECT in = ClientInsets(*w);
  int cx = std::max<LONG>(0, w->rc.right - w->rc.left - in.left - in.right);
  int cy = std::max<LONG>(0, w->rc.bottom - w->rc.top - in.top - in.bottom);
  *rect = {0, 0, cx, cy};
  return TRUE;
}
BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  if (!Get(hwnd) || !pt) return FALSE;
  POINT o = ClientOrigin(hwnd);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}
BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  if (!Get(hwnd) || !pt) return FALSE;
  POINT o = ClientOrigin(hwnd);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  POINT a = from ? ClientOrigin(from) : POINT{0, 0};
  POINT b = to ? ClientOrigin(to) : POINT{0, 0};
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(static_cast<short>(dx)), static_cast<WORD>(static_cast<short>(dy)));
}

static void SendPosChanged(const WindowPtr& w, WINDOWPOS& wp) {
  Call(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp), false);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto w = Get(hwnd);
  if (!w || hwnd == Desktop()) return FALSE;
  if (flags & SWP_SHOWWINDOW && (w->style & WS_VISIBLE)) flags &= ~SWP_SHOWWINDOW;
  if (flags & SWP_HIDEWINDOW && !(w->style & WS_VISIBLE)) flags &= ~SWP_HIDEWINDOW;
  if (!(flags & SWP_NOSIZE) && w->rc.right - w->rc.left == cx && w->rc.bottom - w->rc.top == cy) flags |= SWP_NOSIZE;
  if (!(flags & SWP_NOMOVE) && w->rc.left == x && w->rc.top == y) flags |= SWP_NOMOVE;
  if (!(flags & SWP_NOZORDER) && insertAfter == hwnd) flags |= SWP_NOZORDER;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rc.left;
    wp.y = w->rc.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rc.right - w->rc.left;
    wp.cy = w->rc.bottom - w->rc.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) Call(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp), false);
  if (!Get(hwnd)) return FALSE;
  flags = wp.flags;
  RECT before = w->rc;
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    int ncx = (flags & SWP_NOSIZE) ? before.right - before.left : std::max(0, wp.cx);
    int ncy = (flags & SWP_NOSIZE) ? before.bottom - before.top : std::max(0, wp.cy);
    int nx = (flags & SWP_NOMOVE) ? before.left : wp.x;
    int ny = (flags & SWP_NOMOVE) ? before.top : wp.y;
    w->rc = {nx, ny, nx + ncx, ny + ncy};
    if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normal = w->rc;
  }
  if (!(flags & SWP_NOZORDER)) {
    if (wp.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if (wp.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    LinkAt(*w, wp.hwndInsertAfter);
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) {
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    OnWindowHidden(hwnd);
  }
  if (!(flags & SWP_NOACTIVATE) && IsTopLevel(*w) && (w->style & WS_VISIBLE) && !(flags & SWP_HIDEWINDOW))
    SetActiveWindow(hwnd);
  if (!Get(hwnd)) return FALSE;
  wp.x = w->rc.left;
  wp.y = w->rc.top;
  wp.cx = w->rc.right - w->rc.left;
  wp.cy = w->rc.bottom - w->rc.top;
  SendPosChanged(w, wp);
  if (!(flags & SWP_NOREDRAW) && (w->style & WS_VISIBLE) &&
      (!(flags & SWP_NOSIZE) || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))))
    InvalidateRect(hwnd, nullptr, TRUE);
  if ((flags & (SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) && !IsTopLevel(*w))
    InvalidateRect(w->parent, nullptr, TRUE);
  NotifyChanged(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

static void SendSize(const WindowPtr& w, WPARAM kind) {
  RECT cr;
  GetClientRect(w->h, &cr);
  Call(w, WM_SIZE, kind, MAKELPARAM(cr.right, cr.bottom), false);
}

namespace wm {
RECT IconSlot(HWND parent, int k) {
  RECT pc{};
  GetClientRect(parent, &pc);
  const int perRow = std::max<int>(1, pc.right / 160), col = k % perRow, row = k / perRow;
  return RECT{col * 160, pc.bottom - 27 * (row + 1), col * 160 + 160, pc.bottom - 27 * row};
}
int FreeIconSlot(HWND child) {
  HWND parent = GetParent(child);
  for (int k = 0;; ++k) {
    const RECT slot = IconSlot(parent, k);
    bool taken = false;
    for (HWND c = GetWindow(parent, GW_CHILD); c && !taken; c = GetWindow(c, GW_HWNDNEXT)) {
      auto o = Get(c);
      taken = c != child && o && (o->style & WS_MINIMIZE) && (o->style & WS_VISIBLE) && o->rc.left == slot.left &&
              o->rc.top == slot.top;
    }
    if (!taken) return k;
  }
}
}  // namespace wm

BOOL ShowWindow(HWND hwnd, int cmd) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool top = IsTopLevel(*w);
  UINT noact = top ? 0 : SWP_NOACTIVATE;
  switch (cmd) {
    case SW_HIDE: {
      if (!wasVisible) return FALSE;
      Call(w, WM_SHOWWINDOW, FALSE, 0, false);
      HWND next = top && GetActiveWindow() == hwnd ? NextActivation(hwnd) : nullptr;
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (top && GetActiveWindow() == hwnd) SetActiveWindow(next);
      return wasVisible;
    }
    case SW_SHOWMAXIMIZED: {
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normal = w->rc;
      MINMAXINFO mm{};
      MinMax(w, mm);
      w->style = (w->style & ~static_cast<DWORD>(WS_MINIMIZE)) | WS_MAXIMIZE;
      if (!wasVisible) Call(w, WM_SHOWWINDOW, TRUE, 0, false);
      SetWindowPos(hwnd, HWND_TOP, mm.ptMaxPosition.x, mm.ptMaxPosition.y, mm.ptMaxSize.x, mm.ptMaxSize.y,
                   SWP_SHOWWINDOW | SWP_FRAMECHANGED | noact);
      if (Get(hwnd)) SendSize(w, SIZE_MAXIMIZED);
      return wasVisible;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normal = w->rc;
      w->style = (w->style & ~static_cast<DWORD>(WS_MAXIMIZE)) | WS_MINIMIZE;
      if (!wasVisible) Call(w, WM_SHOWWINDOW, TRUE, 0, false);
      RECT slot{0, g_screenCy - 27, 160, g_screenCy};
      if (!top) slot = IconSlot(w->parent, FreeIconSlot(hwnd));
      SetWindowPos(hwnd, nullptr, slot.left, slot.top, slot.right - slot.left, slot.bottom - slot.top,
                   SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
      if (top && GetActiveWindow() == hwnd) SetActiveWindow(NextActivation(hwnd));
      if (Get(hwnd)) SendSize(w, SIZE_MINIMIZED);
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        w->style &= ~static_cast<DWORD>(WS_MAXIMIZE | WS_MINIMIZE);
        if (!wasVisible) Call(w, WM_SHOWWINDOW, TRUE, 0, false);
        RECT n = w->normal;
        SetWindowPos(hwnd, HWND_TOP, n.left, n.top, n.right - n.left, n.bottom - n.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | noact);
        if (Get(hwnd)) SendSize(w, SIZE_RESTORED);
        return wasVisible;
      }
      [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    default: {
      bool activate = top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE;
      if (!wasVisible) {
        Call(w, WM_SHOWWINDOW, TRUE, 0, false);
        if (!Get(hwnd)) return FALSE;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (activate ? 0 : SWP_NOZORDER));
      }
      if (activate && Get(hwnd) && !(w->style & WS_DISABLED)) SetActiveWindow(hwnd);
      return wasVisible;
    }
  }
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  auto w = Get(hwnd);
  if (!w || !wp) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  wp->flags = 0;
  wp->showCmd = (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                : (w->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  wp->ptMinPosition = {-1, -1};
  wp->ptMaxPosition = {-1, -1};
  wp->rcNormalPosition = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? w->normal : w->rc;
  return TRUE;
}
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  auto w = Get(hwnd);
  if (!w || !wp) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  if (w->style & (WS_MAXIMIZE | WS_MINIMIZE))
    w->normal = r;
  else
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  w->normal = r;
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

static bool Transparent(const Window& w) {
  std::string n = Upper(w.cls->name);
  if (n == "STATIC") return !(w.style & SS_NOTIFY);
  if (n == "BUTTON") return (w.style & BS_TYPEMASK) == BS_GROUPBOX;
  return false;
}

static HWND ChildAt(HWND parent, POINT screen, bool skipTransparent) {
  auto p = Get(parent);
  if (!p) return nullptr;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = p->children;
  }
  for (HWND c : kids) {
    auto w = Get(c);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(c, &r);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    if (skipTransparent && Transparent(*w)) continue;
    HWND deeper = ChildAt(c, screen, skipTransparent);
    return deeper ? deeper : c;
  }
  return nullptr;
}
HWND WindowFromPoint(POINT pt) { return ChildAt(Desktop(), pt, true); }
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  auto p = Get(parent);
  if (!p) return nullptr;
  POINT s = pt;
  ClientToScreen(parent, &s);
  RECT cr;
  GetClientRect(parent, &cr);
  if (pt.x < 0 || pt.y < 0 || pt.x >= cr.right || pt.y >= cr.bottom) return nullptr;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = p->children;
  }
  for (HWND c : kids) {
    RECT r;
    GetWindowRect(c, &r);
    if (s.x >= r.left && s.x < r.right && s.y >= r.top && s.y < r.bottom) return c;
  }
  return parent;
}

// ---- text, longs, properties --------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!Get(hwnd)) return FALSE;
  return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}
int GetWindowText(HWND hwnd, LPSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  buf[0] = 0;
  if (!Get(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}
int GetWindowTextLength(HWND hwnd) {
  if (!Get(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  auto w = Get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->inst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWLP_ID: return (w->style & WS_CHILD) ? static_cast<LONG_PTR>(w->id) : reinterpret_cast<LONG_PTR>(w->menu);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
    LONG_PTR v;
    memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
    LONG v;
    memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  SetLastError(ERROR_INVALID_INDEX_WM);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto w = Get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: w->inst = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD)
        SetParent(hwnd, reinterpret_cast<HWND>(value));
      else
        w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      if (w->style & WS_CHILD)
        w->id = static_cast<UINT_PTR>(value);
      else
        w->menu = reinterpret_cast<HMENU>(value);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      struct {
        DWORD oldStyle, newStyle;
      } ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      Call(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss), false);
      if (index == GWL_STYLE) {
        // WS_CHILD cannot change once created.
        w->style = (ss.newStyle & ~static_cast<DWORD>(WS_CHILD)) | (w->style & WS_CHILD);
      } else {
        w->exStyle = ss.newStyle;
      }
      Call(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss), false);
      NotifyChanged(hwnd);
      return old;
    }
    case GWLP_USERDATA: w->userData = value; return old;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
    memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
    LONG v = static_cast<LONG>(value);
    memcpy(w->extra.data() + index, &v, sizeof v);
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX_WM);
  return 0;
}
LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value)); }

static std::string PropKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return Upper(name);
}
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  auto w = Get(hwnd);
  if (!w || !name) return FALSE;
  std::string k = PropKey(name);
  for (auto& p : w->props)
    if (p.first == k) {
      p.second = data;
      return TRUE;
    }
  w->props.emplace_back(k, data);
  return TRUE;
}
HANDLE GetProp(HWND hwnd, LPCSTR name) {
  auto w = Get(hwnd);
  if (!w || !name) return nullptr;
  std::string k = PropKey(name);
  for (auto& p : w->props)
    if (p.first == k) return p.second;
  return nullptr;
}
HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  auto w = Get(hwnd);
  if (!w || !name) return nullptr;
  std::string k = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == k) {
      HANDLE h = it->second;
      w->props.erase(it);
      return h;
    }
  return nullptr;
}

// ---- DefWindowProc ---------------------------------------------------------------------------
static const WmControlDriver* g_controlDriver = nullptr;
void WmSetControlDriver(const WmControlDriver* driver) { g_controlDriver = driver; }

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto w = Get(hwnd);
  if (!w) return 0;
  if (LRESULT r = 0; NcDefault(hwnd, msg, wParam, lParam, &r)) return r;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      NotifyChanged(hwnd);
      return TRUE;
    case WM_GETTEXT: {
      if (!wParam || !lParam) return 0;
      auto* buf = reinterpret_cast<char*>(lParam);
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      // Never split a double-byte character.
      size_t i = 0;
      while (i < n) {
        unsigned char c = static_cast<unsigned char>(w->text[i]);
        size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (i + step > n) break;
        i += step;
      }
      memcpy(buf, w->text.data(), i);
      buf[i] = 0;
      return static_cast<LRESULT>(i);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      if (g_controlDriver && g_controlDriver->scrollBarMouse) g_controlDriver->scrollBarMouse(hwnd, msg, wParam, lParam);
      return 0;
    case WM_NCPAINT:
      if (g_controlDriver && g_controlDriver->ncPaint) g_controlDriver->ncPaint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      if (g_controlDriver && g_controlDriver->eraseBackground)
        return g_controlDriver->eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
      return w->cls->background ? 1 : 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (wp && !(wp->flags & SWP_NOMOVE)) {
        POINT o = ClientOrigin(hwnd);
        if (!IsTopLevel(*w)) {
          POINT po = ClientOrigin(w->parent);
          o.x -= po.x;
          o.y -= po.y;
        }
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      }
      if (wp && !(wp->flags & SWP_NOSIZE)) {
        RECT cr;
        GetClientRect(hwnd, &cr);
        WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(cr.right, cr.bottom));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      // The parent first; then the class cursor (the arrow without one),
      // so a cursor one window asked for ends where the mouse leaves it.
      if ((w->style & WS_CHILD) && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (reinterpret_cast<HWND>(wParam) != hwnd) return FALSE;
      SetCursor(LOWORD(lParam) == HTCLIENT && w->cls->cursor ? w->cls->cursor : LoadCursor(nullptr, IDC_ARROW));
      return TRUE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    case WM_HELP:
      if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent, msg, wParam, lParam);
      return 0;
    case WM_SETREDRAW:
      if (wParam) {
        w->style |= WS_VISIBLE;
      } else {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return 0;
  }
  return 0;
}
