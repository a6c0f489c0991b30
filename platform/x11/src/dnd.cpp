// Files dragged from other programs (a file manager): the XDND protocol,
// version 5, on every top-level X window. A drop over a window that takes
// files (WmDropTarget) is accepted as a copy; the text/uri-list of the drop
// becomes Windows paths posted as WM_DROPFILES (WmInputDropFiles).
#include <X11/Xatom.h>

#include <cctype>
#include <string>
#include <vector>

#include "win/paths.h"
#include "x11int.h"

namespace wpx11 {
namespace {

// Answers drags that pass over our X windows and hands a finished drop to the window system as a
// list of Windows paths. Client messages go to DndClientMessage, which keeps one drag at a time in
// g_dnd: enter records the source and whether it offers a URI list, position decides acceptance,
// and a leave or a refused drop ends it. An accepted drop asks the source for its data and
// returns; DndSelectionNotify finishes the job when the answer arrives. The display state from S()
// must exist, since atoms and requests go through its connection.
constexpr long kVersion = 5;

struct Dnd {
  bool ready = false;
  Atom aAware = 0, aEnter = 0, aPosition = 0, aStatus = 0, aLeave = 0, aDrop = 0, aFinished = 0, aSelection = 0,
       aCopy = 0, aUriList = 0, aProp = 0;
  // The drag in progress.
  ::Window source = 0;
  ::Window target = 0;  // our X window under it
  // Settled once at enter; each position message combines it with the window under the pointer to
  // give accepted.
  bool uriOffered = false;
  bool accepted = false;
  // The screen point of the last position message. The drop itself does not update it, so the
  // files land here.
  POINT at{};
};
Dnd g_dnd;

Dnd& D() {
  State& s = *S();
  // Atoms belong to one display connection, so they are interned on first use and kept until
  // DndForget clears ready; the next call then interns them anew.
  if (!g_dnd.ready) {
    auto a = [&](const char* n) { return XInternAtom(s.dpy, n, False); };
    g_dnd.aAware = a("XdndAware"), g_dnd.aEnter = a("XdndEnter"), g_dnd.aPosition = a("XdndPosition");
    g_dnd.aStatus = a("XdndStatus"), g_dnd.aLeave = a("XdndLeave"), g_dnd.aDrop = a("XdndDrop");
    g_dnd.aFinished = a("XdndFinished"), g_dnd.aSelection = a("XdndSelection"), g_dnd.aCopy = a("XdndActionCopy");
    g_dnd.aUriList = a("text/uri-list"), g_dnd.aProp = a("WAGEMONT_DROP");
    g_dnd.ready = true;
  }
  return g_dnd;
}

void Reply(Atom type, long l1, long l4) {
  State& s = *S();
  Dnd& d = D();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = s.dpy;
  e.xclient.window = d.source;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(d.target);
  e.xclient.data.l[1] = l1;
  // Status: no rectangle, so every move is reported. Finished: the action.
  if (type == d.aFinished) e.xclient.data.l[2] = l4;
  else e.xclient.data.l[4] = l4;
  XSendEvent(s.dpy, d.source, False, NoEventMask, &e);
  XFlush(s.dpy);
}

bool Offers(const XClientMessageEvent& ev) {
  State& s = *S();
  Dnd& d = D();
  // Bit 0 tells whether the source has more than three types. 0x05000000 is version 5 with its
  // types in l[2] to l[4]; 0x05000001 means they must be read from the source's window.
  if (!(ev.data.l[1] & 1)) {
    for (int i = 2; i < 5; ++i)
      if (static_cast<Atom>(ev.data.l[i]) == d.aUriList) return true;
    return false;
  }
  // More than three types: the source's list.
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(s.dpy, static_cast<::Window>(ev.data.l[0]), XInternAtom(s.dpy, "XdndTypeList", False), 0,
                         1024, False, XA_ATOM, &type, &format, &n, &after, &data) == Success &&
      data && format == 32) {
    // Xlib returns format 32 items as longs, which match Atom in size, so the array can be walked
    // as Atoms even where a long has 64 bits.
    const Atom* list = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < n && !found; ++i) found = list[i] == d.aUriList;
  }
  if (data) XFree(data);
  return found;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

// The paths of a text/uri-list: local file URIs only (file:///p or
// file://localhost/p), percent escapes decoded; comments and others skipped.
std::vector<std::string> UriListPaths(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string rest;
    if (line.rfind("file:///", 0) == 0) rest = line.substr(7);
    else if (line.rfind("file://localhost/", 0) == 0) rest = line.substr(16);
    else continue;
    std::string path;
    bool bad = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] != '%') {
        path += rest[i];
        continue;
      }
      // Both digits must lie inside the string, so a trailing %4 gives -1 and the whole URI is
      // dropped. %20 gives 2 * 16 + 0 = 32, a space. %00 is refused because the paths later travel
      // as C strings, which a zero byte would cut short.
      const int hi = i + 2 < rest.size() ? Hex(rest[i + 1]) : -1, lo = i + 2 < rest.size() ? Hex(rest[i + 2]) : -1;
      if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
        bad = true;
        break;
      }
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (!bad && !path.empty()) out.push_back(path);
  }
  return out;
}

void DndMakeAware(::Window xw) {
  State& s = *S();
  long v = kVersion;
  XChangeProperty(s.dpy, xw, D().aAware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&v), 1);
}

bool DndClientMessage(Top& t, XClientMessageEvent& ev) {
  Dnd& d = D();
  const Atom type = ev.message_type;
  if (type != d.aEnter && type != d.aPosition && type != d.aLeave && type != d.aDrop) return false;
  const auto source = static_cast<::Window>(ev.data.l[0]);
  if (type == d.aEnter) {
    d.source = source;
    d.target = t.xw;
    // The source's protocol version sits in the top byte; a newer one than ours is treated as
    // offering nothing, so its positions are answered with a refusal.
    d.uriOffered = (ev.data.l[1] >> 24) <= kVersion && Offers(ev);
    d.accepted = false;
    return true;
  }
  if (source != d.source) return true;  // not the drag we know
  if (type == d.aLeave) {
    d.source = 0;
    return true;
  }
  State& s = *S();
  if (type == d.aPosition) {
    int x = 0, y = 0;
    ::Window child = 0;
    // The pointer's root position is packed with x in the high half: 0x012C00C8 is x 300, y 200.
    // It is made relative to the X window first, because the inset added below counts from there.
    XTranslateCoordinates(s.dpy, s.root, t.xw, static_cast<int>((ev.data.l[2] >> 16) & 0xFFFF),
                          static_cast<int>(ev.data.l[2] & 0xFFFF), &x, &y, &child);
    RECT wr;
    GetWindowRect(t.hwnd, &wr);
    d.target = t.xw;
    d.at = POINT{wr.left + t.inset.left + x, wr.top + t.inset.top + y};
    d.accepted = d.uriOffered && WmDropTarget(d.at) != nullptr;
    Reply(d.aStatus, d.accepted ? 1 : 0, d.accepted ? static_cast<long>(d.aCopy) : 0);
    return true;
  }
  // The drop: its list is asked for; the answer comes as SelectionNotify.
  if (!d.accepted) {
    Reply(d.aFinished, 0, 0);
    d.source = 0;
    return true;
  }
  // Clears what an earlier drop may have left, so the answer cannot be mixed up with old data.
  XDeleteProperty(s.dpy, s.leader, d.aProp);
  // source stays set while the answer is awaited; DndSelectionNotify ignores an answer without it
  // and clears it after replying.
  XConvertSelection(s.dpy, d.aSelection, d.aUriList, d.aProp, s.leader, static_cast<Time>(ev.data.l[2]));
  XFlush(s.dpy);
  return true;
}

bool DndSelectionNotify(XSelectionEvent& ev) {
  Dnd& d = D();
  if (ev.selection != d.aSelection || !d.source) return false;
  State& s = *S();
  std::vector<std::string> paths;
  // No property means the source could not convert. The path list then stays empty, and the reply
  // below still goes out so that the source can end its drag.
  if (ev.property) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4 MiB are read; True deletes the property once it
    // has been read to its end.
    if (XGetWindowProperty(s.dpy, s.leader, d.aProp, 0, 1 << 20, True, AnyPropertyType, &type, &format, &n, &after,
                           &data) == Success &&
        data && format == 8) {
      for (const std::string& host : UriListPaths(std::string(reinterpret_cast<char*>(data), n))) {
        const std::string win = wp::ToWinPath(host);
        if (!win.empty()) paths.push_back(win);
      }
    }
    if (data) XFree(data);
  }
  std::vector<const char*> list;
  // The pointers are taken after paths is complete, since a further push_back could move the
  // strings they point into.
  for (const std::string& p : paths) list.push_back(p.c_str());
  const bool taken = !list.empty() && WmInputDropFiles(d.at, list.data(), static_cast<int>(list.size())) != nullptr;
  Reply(d.aFinished, taken ? 1 : 0, taken ? static_cast<long>(d.aCopy) : 0);
  d.source = 0;
  return true;
}

void DndForget() { g_dnd = Dnd{}; }

}  // namespace wpx11
