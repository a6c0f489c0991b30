// The tooltip control "tooltips_class32": tools (a window, or a rectangle of
// a window), the mouse messages relayed to it, and a tip that shows after
// the pointer rests on a tool, pops after a while and comes back quickly on
// the next tool. A top-level popup that is never activated; every delay runs
// on the window system's clock (timers).
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "win/commctrl.h"
#include "win/wndres.h"

namespace ctl {
namespace {

constexpr UINT_PTR kShowTimer = 1;   // initial or reshow delay
constexpr UINT_PTR kPopTimer = 2;    // autopop
constexpr UINT_PTR kLeaveTimer = 3;  // pointer left the tool while shown
// Milliseconds between two looks at the pointer while a tip is shown.
constexpr UINT kLeaveCheck = 100;
// Space between the text and the one-pixel frame. TooltipShow adds it to the size and PaintTip
// takes it off again, so both must use the same values.
constexpr int kPadX = 3, kPadY = 2;

// hwnd and id together identify a tool. With TTF_IDISHWND the id is itself the window that forms
// the tool; otherwise rect is the area, in client coordinates of hwnd. A callback tool keeps no
// text and is asked through hwnd.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  std::string text;
  LPARAM lParam = 0;
};

// cur is an index into tools, so whatever removes a tool has to correct it. shownText is the text
// last measured, kept so that a repaint does not ask a callback tool again and get an answer that
// no longer fits the window.
struct Tip : Base {
  std::vector<Tool> tools;
  bool active = true;
  int initial = -1, autopop = -1, reshow = -1;  // -1: from the double-click time
  int cur = -1;         // tool under the pointer
  bool shown = false;
  bool popped = false;  // popped on this tool: waits until the pointer leaves it
  POINT last{-1, -1};   // last relayed pointer position (screen)
  COLORREF bk = CLR_DEFAULT, fg = CLR_DEFAULT;
  int maxWidth = -1;
  HFONT font = nullptr;
  std::string shownText;
};

// With a double-click time of 500 ms the defaults are 500 to show, 5000 to pop and 100 to show the
// next one. Zero is a valid setting, which is why the test is for negative values.
int Delay(const Tip& t, int which) {
  int base = static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_INITIAL: return t.initial >= 0 ? t.initial : base;
    case TTDT_AUTOPOP: return t.autopop >= 0 ? t.autopop : base * 10;
    case TTDT_RESHOW: return t.reshow >= 0 ? t.reshow : base / 5;
  }
  return 0;
}

int TooltipFind(const Tip& t, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < t.tools.size(); ++i)
    if (t.tools[i].hwnd == hwnd && t.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

// The tool under a point of a window (client coordinates): rectangle tools
// of that window first, then a window tool that is that window.
int HitTool(const Tip& t, HWND hwnd, POINT pt) {
  // Where rectangles overlap, the tool added first wins. The right and bottom edges do not belong
  // to a rectangle.
  for (size_t i = 0; i < t.tools.size(); ++i) {
    const Tool& tl = t.tools[i];
    if (!(tl.flags & TTF_IDISHWND) && tl.hwnd == hwnd && PtInRect(&tl.rect, pt)) return static_cast<int>(i);
  }
  for (size_t i = 0; i < t.tools.size(); ++i) {
    const Tool& tl = t.tools[i];
    if ((tl.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(tl.id) == hwnd) return static_cast<int>(i);
  }
  return -1;
}

// The tool's area on the screen.
bool ToolScreenRect(const Tool& tl, RECT* r) {
  if (tl.flags & TTF_IDISHWND) {
    auto w = reinterpret_cast<HWND>(tl.id);
    // Fails for a window that is gone, so a tool whose window was destroyed counts as not under
    // the pointer.
    return IsWindow(w) && GetWindowRect(w, r);
  }
  if (!IsWindow(tl.hwnd)) return false;
  *r = tl.rect;
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ClientToScreen(tl.hwnd, &a);
  ClientToScreen(tl.hwnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
  return true;
}

// Asks for the pointer's present place instead of using t.last, because no mouse message is
// relayed once the pointer has moved to some other window. The timers depend on this.
bool CursorOnTool(const Tool& tl) {
  RECT r;
  POINT p;
  return ToolScreenRect(tl, &r) && GetCursorPos(&p) && PtInRect(&r, p);
}

// text may be the callback marker, null, a string resource number or a real string. The first
// three must be told apart before anything is read through the pointer. A resource that fails to
// load leaves the text empty, and such a tool shows no tip.
void SetText(Tool& tl, LPSTR text, HINSTANCE hinst) {
  tl.callback = text == LPSTR_TEXTCALLBACK;
  tl.text.clear();
  if (tl.callback || !text) return;
  if (IS_INTRESOURCE(text)) {
    char buf[1024] = {0};
    LoadString(hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buf, sizeof buf);
    tl.text = buf;
  } else {
    tl.text = text;
  }
}

void FromInfo(Tool& tl, const TOOLINFO& ti, bool withText) {
  tl.flags = ti.uFlags;
  tl.hwnd = ti.hwnd;
  tl.id = ti.uId;
  tl.rect = ti.rect;
  tl.hinst = ti.hinst;
  // A caller using the first, shorter structure has no lParam field, so reading it would go past
  // the end of its memory. ToInfo makes the same test before writing.
  if (ti.cbSize > TTTOOLINFOA_V1_SIZE) tl.lParam = ti.lParam;
  if (withText) SetText(tl, ti.lpszText, ti.hinst);
}

void ToInfo(const Tool& tl, TOOLINFO* ti) {
  ti->uFlags = tl.flags;
  ti->hwnd = tl.hwnd;
  ti->uId = tl.id;
  ti->rect = tl.rect;
  ti->hinst = tl.hinst;
  if (ti->cbSize > TTTOOLINFOA_V1_SIZE) ti->lParam = tl.lParam;
  // The caller's buffer holds a tip of the usual size (80 characters).
  if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti->lpszText)) {
    // 79 characters and the terminator fill the 80. A callback tool has no stored text and yields
    // an empty string.
    size_t n = std::min<size_t>(tl.text.size(), 79);
    memcpy(ti->lpszText, tl.text.data(), n);
    ti->lpszText[n] = 0;
  }
}

// The text to show: a callback tool asks its window (TTN_GETDISPINFO).
std::string TextFor(HWND h, const Tool& tl) {
  if (!tl.callback) return tl.text;
  NMTTDISPINFO di{};
  // The window may fill szText, point lpszText to its own string, or give a resource number.
  // Starting at szText makes the first way work without touching the pointer.
  di.lpszText = di.szText;
  di.hinst = nullptr;
  di.uFlags = tl.flags;
  di.lParam = tl.lParam;
  di.hdr.hwndFrom = h;
  di.hdr.idFrom = tl.id;
  di.hdr.code = TTN_GETDISPINFOA;
  if (IsWindow(tl.hwnd)) SendMessage(tl.hwnd, WM_NOTIFY, tl.id, reinterpret_cast<LPARAM>(&di));
  if (!di.lpszText || di.lpszText == LPSTR_TEXTCALLBACK) return std::string();
  if (IS_INTRESOURCE(di.lpszText)) {
    char buf[1024] = {0};
    if (di.hinst) LoadString(di.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(di.lpszText)), buf, sizeof buf);
    return buf;
  }
  // The window may have filled szText to the last byte without a terminator, so the length is
  // bounded.
  if (di.lpszText == di.szText) return std::string(di.szText, strnlen(di.szText, sizeof di.szText));
  return di.lpszText;
}

// Shared by measuring and painting; different flags would break the lines elsewhere than the
// window was sized for. A maximum width, even 0, turns on word wrap, and -1 keeps one line.
UINT TooltipDrawFlags(HWND h, const Tip& t) {
  UINT f = (Style(h) & TTS_NOPREFIX) ? DT_NOPREFIX : 0;
  return f | (t.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

// Leaves cur, popped and the show timer alone; callers decide whether this is a pop, a change of
// tool or the pointer leaving.
void Hide(HWND h, Tip& t) {
  KillTimer(h, kPopTimer);
  KillTimer(h, kLeaveTimer);
  if (t.shown) {
    t.shown = false;
    ShowWindow(h, SW_HIDE);
  }
}

// Also called for a tip already on screen, to follow new text: it measures and places the window
// again and restarts both timers.
void TooltipShow(HWND h, Tip& t) {
  KillTimer(h, kShowTimer);
  if (t.cur < 0 || t.cur >= static_cast<int>(t.tools.size())) return;
  // This may send a message to the tool's window, whose handler can run anything, including calls
  // back into this control. Hence the checks that follow.
  std::string text = TextFor(h, t.tools[t.cur]);
  // The answer may have removed tools.
  if (!IsWindow(h) || t.cur >= static_cast<int>(t.tools.size())) return;
  if (text.empty()) {
    Hide(h, t);
    return;
  }
  t.shownText = text;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, t.font ? t.font : DialogFont(9));
  // maxWidth counts the whole window: 200 leaves 192 for the text after padding and frame. A
  // single line gets a very wide rectangle, which DT_CALCRECT cuts down to the text.
  RECT tr{0, 0, t.maxWidth >= 0 ? std::max(t.maxWidth - 2 * kPadX - 2, 1) : 10000, 0};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &tr, TooltipDrawFlags(h, t) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  // Text of 100 by 16 needs a window of 108 by 22.
  int w = tr.right - tr.left + 2 * kPadX + 2, ht = tr.bottom - tr.top + 2 * kPadY + 2;
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  POINT p{0, 0};
  GetCursorPos(&p);
  int x = p.x, y = p.y + 20;
  const Tool& tl = t.tools[t.cur];
  RECT tool;
  if ((tl.flags & TTF_CENTERTIP) && ToolScreenRect(tl, &tool)) {
    x = (tool.left + tool.right - w) / 2;
    y = tool.bottom + 2;
  }
  if (x + w > sw) x = sw - w;
  // On a screen 600 high, a pointer at 590 puts a tip 22 high at 610, which does not fit, so it
  // moves to 590 - 22 - 2 = 566.
  if (y + ht > sh) y = p.y - ht - 2;  // no room below: above the pointer
  // Done last, so a tip larger than the screen still shows its top left corner.
  x = std::max(x, 0);
  y = std::max(y, 0);
  // SWP_NOACTIVATE keeps the focus where the user is working.
  SetWindowPos(h, HWND_TOPMOST, x, y, w, ht, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(h, nullptr, TRUE);
  t.shown = true;
  SetTimer(h, kPopTimer, static_cast<UINT>(Delay(t, TTDT_AUTOPOP)), nullptr);
  SetTimer(h, kLeaveTimer, kLeaveCheck, nullptr);
}

// The pointer is somewhere else than the tool it was on.
void Leave(HWND h, Tip& t) {
  // Also used for a button press. With cur back at -1, the next move over the same tool counts as
  // entering it and starts the initial delay again.
  KillTimer(h, kShowTimer);
  Hide(h, t);
  t.cur = -1;
  t.popped = false;
}

// Asked both when the pointer moves and when the show timer fires, since the active window can
// change in between.
bool MayShow(const Tip& t, HWND h, const Tool& tl) {
  if (!t.active) return false;
  if (Style(h) & TTS_ALWAYSTIP) return true;
  // Otherwise only while the tool's own top-level window is active.
  HWND w = (tl.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tl.id) : tl.hwnd;
  HWND act = GetActiveWindow();
  return act && w && GetAncestor(w, GA_ROOT) == GetAncestor(act, GA_ROOT);
}

// Turns relayed mouse messages into timer starts; it never shows a tip itself. Entering a tool
// starts the show timer, TooltipProc reacts when it fires, and leaving every tool resets the
// state.
void Relay(HWND h, Tip& t, const MSG& m) {
  if (!t.active) return;
  switch (m.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
      // A press puts the tip away; it comes back after the next rest.
      Leave(h, t);
      return;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      break;
    default:
      return;
  }
  // The casts keep the sign: a low word of 0xFFF6 is -10, a point left of the window, not 65526.
  POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  POINT screen = pt;
  // Non-client messages carry screen coordinates and the others client ones. HitTool needs client
  // coordinates, and the test for movement needs screen ones.
  if (m.message == WM_NCMOUSEMOVE) ScreenToClient(m.hwnd, &pt);
  else ClientToScreen(m.hwnd, &screen);
  int i = HitTool(t, m.hwnd, pt);
  if (i < 0 || !MayShow(t, h, t.tools[i])) {
    Leave(h, t);
    return;
  }
  // The system can send a mouse move without any motion. Such a message must not restart the
  // delay, or the tip might not appear.
  bool moved = screen.x != t.last.x || screen.y != t.last.y;
  t.last = screen;
  if (i == t.cur) {
    // The tip waits for the pointer to rest; once shown or popped it stays so.
    if (!t.shown && !t.popped && moved) SetTimer(h, kShowTimer, static_cast<UINT>(Delay(t, TTDT_INITIAL)), nullptr);
    return;
  }
  // Read before Hide clears it. It selects the short reshow delay when the pointer comes straight
  // from a tool whose tip was showing.
  bool wasShown = t.shown;
  Hide(h, t);
  t.cur = i;
  t.popped = false;
  SetTimer(h, kShowTimer, static_cast<UINT>(Delay(t, wasShown ? TTDT_RESHOW : TTDT_INITIAL)), nullptr);
}

void PaintTip(HWND h, Tip& t, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  RECT r;
  GetClientRect(h, &r);
  HBRUSH bk = CreateSolidBrush(t.bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : t.bk);
  FillRect(p.dc, &r, bk);
  DeleteObject(bk);
  FrameRect(p.dc, &r, SysBrush(COLOR_WINDOWFRAME));
  SelectObject(p.dc, t.font ? t.font : DialogFont(9));
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, t.fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : t.fg);
  // Takes off what TooltipShow added: a window of 108 by 22 leaves {4, 3, 104, 19}, which is 100
  // by 16 again.
  RECT tr{r.left + 1 + kPadX, r.top + 1 + kPadY, r.right - 1 - kPadX, r.bottom - 1 - kPadY};
  DrawText(p.dc, t.shownText.c_str(), static_cast<int>(t.shownText.size()), &tr, TooltipDrawFlags(h, t));
}

LRESULT TooltipProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Tip>(h);
  Tip& t = *sp;
  // Holds a tool description only for messages that pass one. For the others lParam means
  // something else, and ti must not be followed.
  auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
  switch (msg) {
    // The mouse goes through to the window below, so a tip lying over its own tool does not take
    // the pointer from it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintTip(h, t, wParam);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      t.font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t.font);
    case WM_TIMER:
      switch (wParam) {
        case kShowTimer:
          // Window timers repeat until killed; this one is meant to fire once.
          KillTimer(h, kShowTimer);
          // The pointer may have left, or another window become active, without a relayed message,
          // so both are checked again here.
          if (t.cur >= 0 && t.cur < static_cast<int>(t.tools.size()) && CursorOnTool(t.tools[t.cur]) &&
              MayShow(t, h, t.tools[t.cur]))
            TooltipShow(h, t);
          return 0;
        case kPopTimer:
          Hide(h, t);
          // Set after the tip is hidden, so that small movements on the same tool do not bring it
          // back. Leave or a change of tool clears it.
          t.popped = true;
          return 0;
        case kLeaveTimer:
          // Catches a pointer that went where no messages are relayed from; without it the tip
          // would stay until the pop timer.
          if (t.cur < 0 || t.cur >= static_cast<int>(t.tools.size()) || !CursorOnTool(t.tools[t.cur])) Leave(h, t);
          return 0;
      }
      return 0;
    case TTM_ACTIVATE:
      t.active = wParam != 0;
      // Forgets the current tool too, so after reactivation the tip needs a fresh move and a full
      // delay.
      if (!t.active) Leave(h, t);
      return 0;
    case TTM_SETDELAYTIME: {
      int v = static_cast<short>(LOWORD(lParam));
      if (v < 0) v = -1;  // back to the default
      switch (wParam) {
        case TTDT_AUTOMATIC:
          t.initial = v;
          // The same proportions as the defaults in Delay: 400 gives 400 to show, 4000 to pop and
          // 80 to show the next one.
          t.autopop = v < 0 ? -1 : v * 10;
          t.reshow = v < 0 ? -1 : v / 5;
          break;
        case TTDT_INITIAL: t.initial = v; break;
        case TTDT_AUTOPOP: t.autopop = v; break;
        case TTDT_RESHOW: t.reshow = v; break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME: return Delay(t, static_cast<int>(wParam));
    case TTM_ADDTOOL: {
      if (!ti || ti->cbSize < TTTOOLINFOA_V1_SIZE) return FALSE;
      Tool tl;
      FromInfo(tl, *ti, true);
      int at = TooltipFind(t, tl.hwnd, tl.id);
      // Adding a tool with a known window and id replaces it in place. The pair stays unique and
      // cur keeps pointing to the same tool.
      if (at >= 0) t.tools[at] = tl;
      else t.tools.push_back(tl);
      return TRUE;
    }
    case TTM_DELTOOL: {
      if (!ti) return 0;
      int at = TooltipFind(t, ti->hwnd, ti->uId);
      if (at < 0) return 0;
      // cur is corrected before the erase: the tip of a removed tool goes away, and a later tool
      // moves down by one, so cur 3 becomes 2 when tool 1 is removed.
      if (at == t.cur) Leave(h, t);
      else if (t.cur > at) --t.cur;
      t.tools.erase(t.tools.begin() + at);
      return 0;
    }
    case TTM_NEWTOOLRECT: {
      int at = ti ? TooltipFind(t, ti->hwnd, ti->uId) : -1;
      // A visible tip is not moved, but the leave timer tests against the new rectangle from its
      // next tick.
      if (at >= 0) t.tools[at].rect = ti->rect;
      return 0;
    }
    case TTM_GETTOOLINFO: {
      int at = ti ? TooltipFind(t, ti->hwnd, ti->uId) : -1;
      if (at < 0) return FALSE;
      ToInfo(t.tools[at], ti);
      return TRUE;
    }
    case TTM_SETTOOLINFO: {
      int at = ti ? TooltipFind(t, ti->hwnd, ti->uId) : -1;
      if (at >= 0) FromInfo(t.tools[at], *ti, true);
      return 0;
    }
    case TTM_UPDATETIPTEXT: {
      int at = ti ? TooltipFind(t, ti->hwnd, ti->uId) : -1;
      if (at < 0) return 0;
      SetText(t.tools[at], ti->lpszText, ti->hinst);
      if (at == t.cur && t.shown) TooltipShow(h, t);  // the tip follows its new text
      return 0;
    }
    case TTM_GETTEXT: {
      int at = ti ? TooltipFind(t, ti->hwnd, ti->uId) : -1;
      if (!ti || !ti->lpszText) return 0;
      // wParam is the buffer's size; zero means the usual 80 characters.
      size_t cap = wParam ? static_cast<size_t>(wParam) : 80;
      std::string s = at >= 0 ? t.tools[at].text : std::string();
      // One place is kept for the terminator, so a size of 1 returns just an empty string. A
      // callback tool is not asked here and returns an empty string as well.
      size_t n = std::min(s.size(), cap - 1);
      memcpy(ti->lpszText, s.data(), n);
      ti->lpszText[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t.tools.size());
    case TTM_HITTEST: {
      auto* hi = reinterpret_cast<TTHITTESTINFO*>(lParam);
      if (!hi) return FALSE;
      int at = HitTool(t, hi->hwnd, hi->pt);
      if (at < 0) return FALSE;
      // Without a valid cbSize the structure is left alone, but the hit is still reported.
      if (hi->ti.cbSize >= TTTOOLINFOA_V1_SIZE) ToInfo(t.tools[at], &hi->ti);
      return TRUE;
    }
    case TTM_GETCURRENTTOOL:
      // A tool under the pointer whose tip is not visible does not count. A null lParam merely
      // asks whether there is one.
      if (!t.shown || t.cur < 0) return FALSE;
      if (ti) ToInfo(t.tools[t.cur], ti);
      return TRUE;
    case TTM_RELAYEVENT:
      // The pointer's movements reach the control by this message alone, so the application must
      // relay them for its tools.
      if (lParam) Relay(h, t, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_SETTIPBKCOLOR:
      t.bk = static_cast<COLORREF>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      t.fg = static_cast<COLORREF>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = t.maxWidth;
      // Takes effect when the tip is next measured, not on one already showing.
      t.maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return t.maxWidth;
    case TTM_POP:
      // popped stays clear, unlike after the pop timer, so moving on the same tool starts the
      // delay again.
      Hide(h, t);
      return 0;
    case TTM_UPDATE:
      // Fetches the text again, which makes a callback tool's window answer once more.
      if (t.shown) TooltipShow(h, t);
      return 0;
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// CS_SAVEBITS lets the system restore what a tip covered without making the windows below repaint.
void RegisterToolTips() { RegisterClass(TOOLTIPS_CLASS, TooltipProc, CS_DBLCLKS | CS_SAVEBITS); }

}  // namespace ctl
