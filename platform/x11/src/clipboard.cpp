// CF_TEXT through the X CLIPBOARD selection: we own it with UTF-8 text
// (offered as UTF8_STRING, TEXT and STRING), or ask its owner for
// UTF8_STRING (STRING when that is refused), waiting a bounded time.
#include <X11/Xatom.h>
#include <poll.h>

#include "win/clock.h"
#include "x11int.h"

namespace wpx11 {
namespace {

// Moves text between the program's CP932 strings and the X CLIPBOARD selection, with the leader
// window as owner and requestor. Setting stores a UTF-8 copy in the shared State and claims the
// selection; requests from other programs are answered from that copy until a clear event drops
// it. Reading uses the copy while ownClipboard is set, and otherwise asks the owner and waits for
// its answer.
void (*g_lost)() = nullptr;

// Gives one output character for each UTF-8 sequence. C3 A9 becomes (3 << 6) | 0x29 = 0xE9; a
// character above 0xFF becomes '?'.
std::string Latin1Of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Sequences of three or four bytes are never Latin-1, so they start at 0x100, the first value
    // out of range, and need no decoding.
    unsigned v = n == 2 ? (c & 0x1Fu) : 0x100u;
    if (n == 2 && i + 1 < utf8.size()) v = (v << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
    out += v < 0x100 ? static_cast<char>(v) : '?';
    i += static_cast<size_t>(n);
  }
  return out;
}

std::string Utf8OfLatin1(const std::string& l1) {
  std::string out;
  for (char ch : l1) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
    // pass for ASCII. 0xE9 becomes C3 A9.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Waits for the owner's answer; false on timeout.
bool WaitNotify(State& s, int timeoutMs, XEvent* out) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Looks before checking the time, so an answer already there counts even with a timeout of 0.
    // Events of other kinds stay queued.
    if (XCheckTypedWindowEvent(s.dpy, s.leader, SelectionNotify, out)) return true;
    // The unsigned subtraction stays right when the tick count wraps.
    int left = timeoutMs - static_cast<int>(GetTickCount() - start);
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(s.dpy), POLLIN, 0};
    poll(&p, 1, std::min(left, 20));
  }
}

bool Fetch(State& s, Atom target, int timeoutMs, std::string* utf8) {
  // Removes what an earlier transfer may have left, so that old data cannot be read as this
  // answer.
  XDeleteProperty(s.dpy, s.leader, s.aSelProp);
  XConvertSelection(s.dpy, s.aClipboard, target, s.aSelProp, s.leader, s.lastTime);
  XFlush(s.dpy);
  XEvent ev;
  if (!WaitNotify(s, timeoutMs, &ev)) return false;
  if (ev.xselection.property == 0) return false;  // refused
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.dpy, s.leader, s.aSelProp, 0, 1 << 24, True, AnyPropertyType, &type, &format, &n, &after,
                         &data) != Success)
    return false;
  bool ok = false;
  // An INCR answer announces a transfer in pieces, which is not followed here; it counts as a
  // failure.
  if (data && format == 8 && type != XInternAtom(s.dpy, "INCR", False)) {
    std::string raw(reinterpret_cast<char*>(data), n);
    *utf8 = type == XA_STRING ? Utf8OfLatin1(raw) : raw;
    ok = true;
  }
  if (data) XFree(data);
  return ok;
}

}  // namespace

// Every request gets an answer. The property stays 0, which means refused, unless a branch below
// has stored data.
void ClipSelectionRequest(XSelectionRequestEvent& req) {
  State& s = *S();
  XSelectionEvent ans{};
  ans.type = SelectionNotify;
  ans.display = req.display;
  ans.requestor = req.requestor;
  ans.selection = req.selection;
  ans.target = req.target;
  ans.time = req.time;
  ans.property = 0;
  Atom prop = req.property ? req.property : req.target;  // old clients name no property
  // Xlib gives request sizes in 4-byte units, and 0 for the extended size when the server lacks
  // it, hence the maximum. The 64 bytes leave room for the request's header.
  const long maxBytes = std::max<long>(XExtendedMaxRequestSize(s.dpy), XMaxRequestSize(s.dpy)) * 4 - 64;
  if (req.selection == s.aClipboard && s.ownClipboard) {
    if (req.target == s.aTargets) {
      Atom targets[] = {s.aTargets, s.aUtf8, s.aText, XA_STRING};
      XChangeProperty(s.dpy, req.requestor, prop, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(targets), 4);
      ans.property = prop;
    } else if (req.target == s.aUtf8 || req.target == s.aText || req.target == XA_STRING) {
      std::string data = req.target == XA_STRING ? Latin1Of(s.clipUtf8) : s.clipUtf8;
      if (static_cast<long>(data.size()) <= maxBytes) {  // larger text would need INCR
        XChangeProperty(s.dpy, req.requestor, prop, req.target == XA_STRING ? XA_STRING : s.aUtf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        ans.property = prop;
      }
    }
  }
  // Sent after the property is written, because the requestor reads it as soon as this event
  // arrives.
  XSendEvent(s.dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&ans));
  XFlush(s.dpy);
}

void ClipSelectionClear(XSelectionClearEvent& ev) {
  State& s = *S();
  if (ev.selection != s.aClipboard) return;
  // The state is dropped before the callback runs, so the callback already sees the clipboard as
  // not owned.
  s.ownClipboard = false;
  s.clipUtf8.clear();
  if (g_lost) g_lost();
}

}  // namespace wpx11

using namespace wpx11;

namespace wp {

bool X11SetClipboardText(const std::string& cp932) {
  State* s = S();
  if (!s) return false;
  s->clipUtf8 = ToUtf8(cp932);
  XSetSelectionOwner(s->dpy, s->aClipboard, s->leader, s->lastTime);
  // XSetSelectionOwner reports no failure, and the server ignores a claim with an outdated time,
  // so ownership is read back.
  s->ownClipboard = XGetSelectionOwner(s->dpy, s->aClipboard) == s->leader;
  KickIfQueued();
  return s->ownClipboard;
}

bool X11GetClipboardText(std::string* cp932, int timeoutMs) {
  State* s = S();
  if (!s || !cp932) return false;
  // Asking ourselves through X would time out: the request would wait in this thread's own queue
  // while WaitNotify looks only for the answer.
  if (s->ownClipboard) {
    *cp932 = ToCp932(s->clipUtf8);
    return true;
  }
  if (XGetSelectionOwner(s->dpy, s->aClipboard) == 0) return false;
  std::string utf8;
  // STRING is asked for only when UTF8_STRING brought nothing. On failure the caller's string is
  // left unchanged.
  bool ok = Fetch(*s, s->aUtf8, timeoutMs, &utf8) || Fetch(*s, XA_STRING, timeoutMs, &utf8);
  KickIfQueued();
  if (!ok) return false;
  *cp932 = ToCp932(utf8);
  return true;
}

// Keeps a single callback: a new one replaces the old, and null turns the notice off.
void X11OnClipboardLost(void (*lost)()) { g_lost = lost; }

}  // namespace wp
