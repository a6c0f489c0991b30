// Private state of the X11 presenter, shared by its files. Includes Xlib:
// only this library's sources may include it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "win/wnd.h"
#include "win/wnddrv.h"
#include "x11/presenter.h"

namespace wpx11 {

struct Top {
  HWND hwnd = nullptr;
  ::Window xw = 0;
  bool overrideRedirect = false;
  bool mapped = false;    // we asked for it to be shown
  bool gone = false;      // destroyed from outside: never made again
  bool viewable = false;  // the server says it is
  bool focusPending = false;
  RECT inset{};           // frame and caption not shown (window manager's)
  int x = 0, y = 0, w = 0, h = 0;  // X geometry last asked for or reported
  bool full = true;       // repaint the whole tree on the next pass
  std::vector<uint32_t> shadow;  // pixels last sent
  int sw = 0, sh = 0;
  bool maximized = false, iconic = false, modal = false;
  std::string title;
  ::Window transientFor = 0;
  int minW = 0, minH = 0;
  long decor = -1, functions = -1;  // the Motif hints last set
  XIC ic = nullptr;
  unsigned long cursor = 0;
};

struct State {
  Display* dpy = nullptr;
  int screen = 0;
  ::Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool directImage = false;  // backing pixels can go to the server as they are
  bool hasWm = false;
  ::Window leader = 0;  // unmapped: selection owner and group leader
  DWORD tid = 0;
  HWND pump = nullptr;
  std::map<HWND, Top> tops;
  std::map<::Window, HWND> byX;
  // Windows whose children must be painted again (a parent's paint covers
  // them) and windows whose frames changed.
  std::set<HWND> painted, changed;
  bool inPass = false;
  // The window whose activation is given to X in the next pass, once the
  // windows shown and hidden before it are mapped and withdrawn.
  HWND activate = nullptr;
  bool timerArmed = false;
  int spy = 0;
  // The pump thread's wake-up from the watcher.
  std::thread watcher;
  std::atomic<bool> stop{false};
  std::atomic<bool> pending{false};
  std::mutex mu;
  std::condition_variable cv;
  // Keyboard: the virtual key each held X key sent.
  std::map<unsigned, UINT> downKeys;
  HWND pointerTop = nullptr;
  ::Window grab = 0;  // the open menu that holds the pointer
  unsigned long lastCursor = 0;
  Time lastTime = CurrentTime;
  // Another program was started for the clerk since the last input in ours.
  std::atomic<bool> handed{false};
  // Input method.
  XIM im = nullptr;
  XIMStyle imStyle = 0;
  std::string preedit;      // UTF-8
  std::string lastKana;     // the last preedit that was all kana: the reading
  bool composing = false;
  bool doneWithoutCommit = false;
  // Clipboard.
  std::string clipUtf8;
  bool ownClipboard = false;
  // Atoms.
  Atom aProtocols, aDelete, aNetName, aUtf8, aNetState, aNetMaxV, aNetMaxH, aNetModal, aNetHidden, aNetActive,
      aNetType, aNetTypeDialog, aNetTypeNormal, aNetTypeTooltip, aNetTypeMenu, aNetIcon, aNetPid, aNetWorkArea, aClipboard, aTargets,
      aText, aWmState, aSelProp, aMotifHints;
};

State* S();  // null while closed

// presenter.cpp
void ArmPass();
void KickIfQueued();
Top* TopOf(HWND hwnd);
Top* TopOfX(::Window xw);
HWND FocusTarget();

// input.cpp
void HandleKey(XKeyEvent& ev, bool press);
// Shift, Ctrl and Alt the program holds down but the event's own modifier
// state lacks (their release went to a window that was gone, or to another
// client) are let go.
void ReleaseModifiersTheEventLacks(unsigned state);
void HandleButton(XButtonEvent& ev, bool press);
void HandleMotion(XMotionEvent& ev);
void ApplyCursor();

// xim.cpp: the input method. The preedit and commit entry points are what
// the XIM callbacks call; tests feed them directly.
void ImOpen();
void ImClose();
void ImCreateContext(Top& t);
void ImDestroyContext(Top& t);
void ImFocus(Top* t, bool in);
void ImPreeditDraw(const std::string& utf8);
void ImPreeditDone();
void ImCommit(const std::string& utf8);
void ImIdle();  // a composition that ended without a result is cancelled
long ImEventMask();
const wp::X11ImeSink* ImSink();

// clipboard.cpp
// dnd.cpp: files dropped from other programs (XDND).
void DndMakeAware(::Window xw);
bool DndClientMessage(Top& t, XClientMessageEvent& ev);  // true: a drag message
bool DndSelectionNotify(XSelectionEvent& ev);            // true: the drop's data
void DndForget();                                        // the display closes
std::vector<std::string> UriListPaths(const std::string& list);

void ClipSelectionRequest(XSelectionRequestEvent& ev);
void ClipSelectionClear(XSelectionClearEvent& ev);

// Text.
std::string ToUtf8(const std::string& cp932);
std::string ToCp932(const std::string& utf8);

}  // namespace wpx11
