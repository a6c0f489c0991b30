// The X input method: one input context per managed X window, on-the-spot
// preedit when the input method offers it (over-the-spot otherwise). The
// preedit and the committed text feed the input-method model of the edits
// (X11ImeSink) in CP932; the reading is the last all-kana preedit, as
// half-width katakana, the form an input method hands Windows programs.
#include <clocale>
#include <cstring>

#include "keys.h"
#include "win/codepage.h"
#include "win/ctl.h"
#include "win/lcmap.h"
#include "x11int.h"

namespace wpx11 {
namespace {

// Carries text from the X input method to the sink that the edits supply. The XIM callbacks keep
// the preedit in one buffer and pass it whole to ImPreeditDraw; ImCommit delivers the result,
// while ImPreeditDone only marks an end that ImIdle later turns into a cancel if no commit came.
// ImOpen must succeed before ImCreateContext can do anything. When the input method server goes
// away, the contexts are dropped and a callback waits to rebuild them. The composition state lives
// in State, so the display must be open when these functions run.
const wp::X11ImeSink* g_sink = nullptr;
// The preedit as code points, because XIM gives the position and length of a change in characters,
// not bytes.
std::u32string g_pre32;
HWND g_lastFocus = nullptr;

// True for hiragana, katakana, the long-vowel mark and half-width kana only. Empty text gives
// false, so clearing the preedit does not wipe the stored reading.
bool AllKana(const std::string& utf8) {
  std::u32string u = wp::Utf8ToUtf32(utf8);
  if (u.empty()) return false;
  for (char32_t c : u)
    if (!((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0xFF61 && c <= 0xFF9F)))
      return false;
  return true;
}

// The first call asks for the size, since mapping can change the length: a full-width katakana of
// two bytes may become one half-width byte. If that call fails, the text comes back unmapped.
std::string MapCp932(const std::string& cp, DWORD flags) {
  if (cp.empty()) return cp;
  int n = LCMapStringA(LOCALE_USER_DEFAULT, flags, cp.data(), static_cast<int>(cp.size()), nullptr, 0);
  if (n <= 0) return cp;
  std::string out(static_cast<size_t>(n), '\0');
  n = LCMapStringA(LOCALE_USER_DEFAULT, flags, cp.data(), static_cast<int>(cp.size()), out.data(), n);
  out.resize(static_cast<size_t>(std::max(0, n)));
  return out;
}

std::string Reading(const std::string& utf8) {
  return utf8.empty() ? std::string() : MapCp932(ToCp932(utf8), LCMAP_KATAKANA | LCMAP_HALFWIDTH);
}

// Without a sink, or without its isOpen hook, every focus counts as wanting the input method.
bool WantsIme(HWND focus) { return !g_sink || !g_sink->isOpen || g_sink->isOpen(focus); }

// ---- XIM callbacks --------------------------------------------------------------
Bool PreeditStart(XIC, XPointer, XPointer) {
  g_pre32.clear();
  return -1;  // no length limit
}

Bool PreeditDone(XIC, XPointer, XPointer) {
  g_pre32.clear();
  ImPreeditDone();
  return False;
}

Bool PreeditDraw(XIC, XPointer, XPointer call) {
  auto* d = reinterpret_cast<XIMPreeditDrawCallbackStruct*>(call);
  if (!d) return False;
  std::u32string text;
  if (d->text) {
    if (d->text->encoding_is_wchar) {
      for (int i = 0; d->text->string.wide_char && i < d->text->length; ++i)
        text += static_cast<char32_t>(d->text->string.wide_char[i]);
    } else if (d->text->string.multi_byte) {
      text = wp::Utf8ToUtf32(d->text->string.multi_byte);  // the locale is UTF-8
    }
  }
  // The change is clamped to the buffer, so a range outside it cannot make replace throw. With
  // "かn" held, first 1, length 1 and text "ん" give "かん"; a null text deletes the range.
  size_t first = std::min<size_t>(static_cast<size_t>(std::max(0, d->chg_first)), g_pre32.size());
  size_t len = std::min<size_t>(static_cast<size_t>(std::max(0, d->chg_length)), g_pre32.size() - first);
  g_pre32.replace(first, len, text);
  ImPreeditDraw(wp::Utf32ToUtf8(g_pre32));
  return False;
}

Bool PreeditCaret(XIC, XPointer, XPointer) { return False; }

void ImDestroyed(XIM, XPointer, XPointer);

// Xlib calls this when an input method becomes available. Windows made in the meantime have no
// context yet, so they get one here; a repeated call finds s->im set and returns.
void Instantiate(Display*, XPointer, XPointer) {
  State* s = S();
  if (!s || s->im) return;
  ImOpen();
  for (auto& [h, t] : s->tops)
    if (t.xw && !t.ic) ImCreateContext(t);
}

void ImDestroyed(XIM, XPointer, XPointer) {
  State* s = S();
  if (!s) return;
  // The server ended: its contexts are gone with it. Wait for the next one.
  s->im = nullptr;
  for (auto& [h, t] : s->tops) t.ic = nullptr;
  XRegisterIMInstantiateCallback(s->dpy, nullptr, nullptr, nullptr, Instantiate, nullptr);
}

}  // namespace

const wp::X11ImeSink* ImSink() { return g_sink; }

long ImEventMask() {
  return ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
}

void ImOpen() {
  State& s = *S();
  // XIM speaks the locale's encoding: use UTF-8 for the character type.
  const char* cur = setlocale(LC_CTYPE, nullptr);
  // Only LC_CTYPE is changed, so number and date formats stay as they were. The environment's
  // locale is tried first, then two fixed UTF-8 ones.
  if (!cur || (!strstr(cur, "UTF-8") && !strstr(cur, "utf8"))) {
    if (!setlocale(LC_CTYPE, "") || !strstr(setlocale(LC_CTYPE, nullptr), "UTF")) {
      if (!setlocale(LC_CTYPE, "C.UTF-8")) setlocale(LC_CTYPE, "ja_JP.UTF-8");
    }
  }
  if (!XSupportsLocale()) return;
  // Takes the modifiers from the environment (XMODIFIERS), which name the input method; it has to
  // come before XOpenIM.
  XSetLocaleModifiers("");
  s.im = XOpenIM(s.dpy, nullptr, nullptr, nullptr);
  if (!s.im) {
    XRegisterIMInstantiateCallback(s.dpy, nullptr, nullptr, nullptr, Instantiate, nullptr);
    return;
  }
  // The arguments must match those of the registration, or Xlib does not find the callback to
  // remove.
  XUnregisterIMInstantiateCallback(s.dpy, nullptr, nullptr, nullptr, Instantiate, nullptr);
  XIMCallback destroy{nullptr, ImDestroyed};
  XSetIMValues(s.im, XNDestroyCallback, &destroy, nullptr);
  XIMStyles* styles = nullptr;
  s.imStyle = 0;
  if (!XGetIMValues(s.im, XNQueryInputStyle, &styles, nullptr) && styles) {
    const XIMStyle wanted[] = {XIMPreeditCallbacks | XIMStatusNothing, XIMPreeditPosition | XIMStatusNothing,
                               XIMPreeditNothing | XIMStatusNothing, XIMPreeditNone | XIMStatusNone};
    // The outer loop runs over our order of preference, not the server's: if it offers both the
    // position and the nothing style, position wins.
    for (XIMStyle w : wanted) {
      for (unsigned short i = 0; i < styles->count_styles && !s.imStyle; ++i)
        if (styles->supported_styles[i] == w) s.imStyle = w;
      if (s.imStyle) break;
    }
    XFree(styles);
  }
  // With no usable style s.im goes back to null, and ImCreateContext then leaves the windows
  // without contexts.
  if (!s.imStyle) {
    XCloseIM(s.im);
    s.im = nullptr;
  }
}

void ImClose() {
  State& s = *S();
  // Contexts go before the input method: ImDestroyContext calls XDestroyIC only while s.im is set.
  for (auto& [h, t] : s.tops) ImDestroyContext(t);
  if (s.im) XCloseIM(s.im);
  s.im = nullptr;
  XUnregisterIMInstantiateCallback(s.dpy, nullptr, nullptr, nullptr, Instantiate, nullptr);
}

void ImCreateContext(Top& t) {
  State& s = *S();
  if (!s.im || t.overrideRedirect || !t.xw) return;
  static XICCallback start{nullptr, PreeditStart};
  static XICCallback done{nullptr, PreeditDone}, draw{nullptr, PreeditDraw}, caret{nullptr, PreeditCaret};
  XVaNestedList pre = nullptr;
  // The spot is near the window's bottom edge, 4 pixels up but never above 16: height 600 gives
  // 596, height 10 gives 16.
  XPoint spot{0, static_cast<short>(std::max(16, t.h - 4))};
  if (s.imStyle & XIMPreeditCallbacks)
    pre = XVaCreateNestedList(0, XNPreeditStartCallback, &start, XNPreeditDoneCallback, &done, XNPreeditDrawCallback,
                              &draw, XNPreeditCaretCallback, &caret, nullptr);
  else if (s.imStyle & XIMPreeditPosition)
    pre = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
  if (pre) {
    t.ic = XCreateIC(s.im, XNInputStyle, s.imStyle, XNClientWindow, t.xw, XNFocusWindow, t.xw, XNPreeditAttributes, pre,
                     nullptr);
    XFree(pre);
  } else {
    t.ic = XCreateIC(s.im, XNInputStyle, s.imStyle, XNClientWindow, t.xw, XNFocusWindow, t.xw, nullptr);
  }
  if (!t.ic) return;
  long filter = 0;
  XGetICValues(t.ic, XNFilterEvents, &filter, nullptr);
  // XSelectInput replaces the whole mask, so our own events are given again together with those
  // the input method needs to filter.
  XSelectInput(s.dpy, t.xw, ImEventMask() | filter);
}

void ImDestroyContext(Top& t) {
  if (t.ic && S()->im) XDestroyIC(t.ic);
  t.ic = nullptr;
}

// Gaining focus can still unset the context: when the focused edit does not want the input method,
// its keys must not be composed.
void ImFocus(Top* t, bool in) {
  if (!t || !t->ic) return;
  if (in && WantsIme(FocusTarget()))
    XSetICFocus(t->ic);
  else
    XUnsetICFocus(t->ic);
}

// Only the pointer is kept, so the sink must outlive its use here. Null is allowed; committed text
// is then typed as characters.
void X11SetImeSinkImpl(const wp::X11ImeSink* sink) { g_sink = sink; }

void ImPreeditDraw(const std::string& utf8) {
  State& s = *S();
  s.preedit = utf8;
  // Typing leaves "かん" here, and converting it to "漢" does not overwrite it, so the reading
  // survives the conversion.
  if (AllKana(utf8)) s.lastKana = utf8;
  if (utf8.empty() && !s.composing) return;
  s.composing = true;
  s.doneWithoutCommit = false;
  if (g_sink && g_sink->compose) g_sink->compose(ToCp932(utf8).c_str(), Reading(s.lastKana).c_str());
}

void ImPreeditDone() {
  State& s = *S();
  // No cancel yet, since a commit may still follow the end of the preedit. After a commit
  // composing is already false, and nothing is left to cancel.
  s.doneWithoutCommit = s.composing;
  ArmPass();
}

// ASCII outside a composition is replayed as key presses. Other text, and ASCII that ends a
// composition, goes to the sink as a result with its reading.
void ImCommit(const std::string& utf8) {
  State& s = *S();
  bool ascii = !utf8.empty();
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  if (ascii && !s.composing) {
    // A plain key the input method passed on as text: typed as its key.
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    for (char c : utf8) {
      UINT vk = 0;
      bool needShift = false;
      if (c == '\r' || c == '\n') vk = VK_RETURN;
      else if (c == '\t') vk = VK_TAB;
      else if (c == '\b') vk = VK_BACK;
      else if (!JisKeyFor(c, caps, &vk, &needShift)) continue;
      // Shift is set to what the character needs and then put back: if it is needed but not held,
      // the order is Shift down, key down, key up, Shift up. A held Shift that is not wanted is
      // released and pressed again.
      if (needShift != shift) WmInputKey(VK_SHIFT, needShift);
      WmInputKey(vk, true);
      WmInputKey(vk, false);
      if (needShift != shift) WmInputKey(VK_SHIFT, shift);
    }
    return;
  }
  std::string result = ToCp932(utf8);
  // With no kana preedit seen, the committed text is its own reading if it is all kana; otherwise
  // the reading is empty.
  std::string reading = Reading(!s.lastKana.empty() ? s.lastKana : (AllKana(utf8) ? utf8 : std::string()));
  // An edit in half-width kana mode takes half-width katakana.
  DWORD mode = g_sink && g_sink->conversionMode ? g_sink->conversionMode(FocusTarget()) : 0;
  if ((mode & IME_CMODE_NATIVE) && (mode & IME_CMODE_KATAKANA) && !(mode & IME_CMODE_FULLSHAPE))
    result = MapCp932(result, LCMAP_KATAKANA | LCMAP_HALFWIDTH);
  s.composing = false;
  s.doneWithoutCommit = false;
  s.lastKana.clear();
  s.preedit.clear();
  if (g_sink && g_sink->confirm && g_sink->confirm(result.c_str(), reading.c_str())) return;
  // Reached when the sink did not take the result. A double-byte character goes out as two calls,
  // and the cast keeps bytes from 0x80 up from turning negative.
  for (char c : result) WmInputChar(static_cast<unsigned char>(c));
}

void ImIdle() {
  State& s = *S();
  if (s.doneWithoutCommit && s.composing) {
    s.composing = false;
    s.doneWithoutCommit = false;
    s.lastKana.clear();
    if (g_sink && g_sink->cancel) g_sink->cancel();
  }
  // Edits that want no input method (numbers, codes) get the keys directly.
  HWND f = GetFocus();
  // Moving between edits of one window brings no X focus change, so the context is set or unset
  // again here for the new edit.
  if (f != g_lastFocus) {
    g_lastFocus = f;
    Top* t = TopOf(f);
    if (t && t->ic && GetActiveWindow() == t->hwnd) ImFocus(t, true);
  }
}

}  // namespace wpx11

void wp::X11SetImeSink(const X11ImeSink* sink) { wpx11::X11SetImeSinkImpl(sink); }
