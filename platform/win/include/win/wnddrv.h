// Seams of the window system for the layers around it: the drawing layer's
// paint calls, the presenter that shows windows (X11 or none), the MFC
// layer's creation hook, and the clock, idle and message spies that tests use.
#pragma once

#include "win/wnd.h"

// The drawing layer: BeginPaint/EndPaint hand out its device context.
struct WmPaintDriver {
  HDC (*beginPaint)(HWND hwnd, PAINTSTRUCT* ps);
  void (*endPaint)(HWND hwnd, const PAINTSTRUCT* ps);
  // The average character width and the height (pixels) of a dialog font, for
  // dialog units; null falls back to the built-in metrics of the usual faces.
  bool (*dialogFontMetrics)(const WCHAR* face, int pointSize, int weight, int* avgWidth, int* height);
};
void WmSetPaintDriver(const WmPaintDriver* driver);

// The control layer: DefWindowProc hands it the non-client frame and window
// scroll bars (WM_NCPAINT), the background (WM_ERASEBKGND) and the left
// button on a window scroll bar (true when the press was on one); unset,
// none of it is done.
struct WmControlDriver {
  void (*ncPaint)(HWND hwnd);
  BOOL (*eraseBackground)(HWND hwnd, HDC hdc);
  bool (*scrollBarMouse)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};
void WmSetControlDriver(const WmControlDriver* driver);

// The presenter: told when windows change so it can show them.
struct WmPresenter {
  void (*windowChanged)(HWND hwnd);  // created, moved, shown, hidden, text
  void (*windowDestroyed)(HWND hwnd);
  void (*invalidated)(HWND hwnd);
  void (*wake)();  // a message was posted from another thread
  // The program started another for the clerk (any thread): its window is
  // to stay in front, so the program's own activations raise nothing until
  // the clerk comes back to it.
  void (*foregroundHanded)();
};
void WmSetPresenter(const WmPresenter* presenter);
void WmHandForeground();

// Called on this thread for each window created while set, after the window
// exists and before its first message.
using WmCreateHook = void (*)(HWND hwnd, LPCREATESTRUCT cs, void* ctx);
void WmSetCreateHook(WmCreateHook hook, void* ctx);

// Called by the message loops of this thread when the queue is empty; true
// when it did something (the loop looks again).
using WmIdleHook = bool (*)(void* ctx);
void WmSetIdleHook(WmIdleHook hook, void* ctx);

// The message filter of the running application (MFC's PreTranslateMessage
// chain), used by the test driver's pump; true when the message was eaten.
using WmPreTranslateHook = bool (*)(MSG* msg);
void WmSetPreTranslateHook(WmPreTranslateHook hook);
WmPreTranslateHook WmGetPreTranslateHook();

// Every message delivered to a window procedure, sent or dispatched.
struct WmSpyRecord {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;
};
using WmMessageSpy = void (*)(const WmSpyRecord& rec, void* ctx);
// Returns a cookie for WmRemoveMessageSpy.
int WmAddMessageSpy(WmMessageSpy spy, void* ctx);
void WmRemoveMessageSpy(int cookie);

// The clock of timers, message times and double clicks, in milliseconds.
// Virtual (tests: moves only when advanced) or real.
void WmUseVirtualClock(bool virtualClock);
bool WmIsVirtualClock();
DWORD WmClockNow();
void WmAdvanceClock(DWORD ms);
// With the virtual clock: how long a loop waits for another thread before it
// gives up on an empty queue (returns WM_QUIT, prints a warning).
void WmSetStallTimeout(DWORD realMs);
// How many times a loop has given up that way in this process: the quit
// it leaves behind ends every later modal loop at once, so a test that
// caused one no longer runs what it says.
unsigned WmStallCount();

// Raw input, as a presenter or the test driver delivers it; processed when
// the thread's loop retrieves it, so the key state follows the messages.
void WmInputKey(UINT vk, bool down);
void WmInputChar(UINT ch);  // a character without a key (input method result)
void WmInputMouse(UINT message, POINT screenPt, short wheelDelta);
// Files dropped at a screen point (paths in the program's code page): the
// window there that takes drops (Drag* in win/wnd.h) gets WM_DROPFILES
// posted with the point in its client coordinates. Returns that window,
// null when nothing there takes files (no window, or it is disabled behind
// a modal dialog); WmDropTarget only asks.
HWND WmDropTarget(POINT screenPt);
HWND WmInputDropFiles(POINT screenPt, const char* const* paths, int count);
void WmSetScreenSize(int cx, int cy);
// Answers a message box without showing it (the test driver's script);
// returns the button. Null restores the default (the default button).
using WmMessageBoxHook = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type, void* ctx);
void WmSetMessageBoxHook(WmMessageBoxHook hook, void* ctx);
// The control layer shows a message box as a modal dialog through this. With
// no hook set, MessageBox uses it when someone can answer the box (a
// presenter shows it, or a test drives this thread's loop); otherwise, or
// unset, the box answers with its default button (WmDefaultMessageBoxButton).
using WmMessageBoxDriver = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void WmSetMessageBoxDriver(WmMessageBoxDriver driver);
int WmDefaultMessageBoxButton(UINT type);
// The message id of the next box this thread shows, for the trace of boxes
// a program started for tests writes (WAGEMONT_MSG_TRACE).
void WmNoteMessageBoxId(long id);
const WmPresenter* WmGetPresenter();
// Chooses the command of a TrackPopupMenu (0: none): headless unit tests
// only; while set it stands in for the menu loop of popup menus.
using WmPopupMenuHook = UINT (*)(HMENU menu, HWND owner, void* ctx);
void WmSetPopupMenuHook(WmPopupMenuHook hook, void* ctx);

// The menu loop (the control layer draws the menus): a menu bar or a popup
// tracked by mouse and keyboard until a choice or a cancel. Returns the
// command chosen (0: none); the caller sends or posts it.
struct WmMenuRequest {
  HWND owner = nullptr;
  HMENU menu = nullptr;  // the bar, or the popup
  bool bar = false;
  int item = -1;         // bar item to start on (-1: none)
  bool open = false;     // open that item's popup at once
  bool system = false;   // the popup is a system menu
  UINT flags = 0;        // TPM_* for popups
  POINT pt{0, 0};        // popup position, screen
  RECT exclude{0, 0, 0, 0};
};
// The control layer's menus: the loop, and where an item is on the screen
// (GetMenuItemRect: a bar item of hwnd, or an item of an open popup).
struct WmMenuDriver {
  UINT (*track)(const WmMenuRequest& request);
  BOOL (*itemRect)(HWND hwnd, HMENU menu, UINT item, RECT* rect);
};
void WmSetMenuDriver(const WmMenuDriver* driver);
// Whether a modal loop started now would be answered by someone: a
// presenter shows it, or a test drives this thread's loop.
bool WmSomeoneAnswers();

// The caption buttons of a window, in window coordinates (one layout for
// drawing and hit testing): hit is HTCLOSE, HTMAXBUTTON, HTMINBUTTON or
// HTSYSMENU; false when the window has no such button.
bool WmCaptionButtonRect(HWND hwnd, int hit, RECT* rect);
// The caption band and the menu-bar band, in window coordinates.
bool WmCaptionRect(HWND hwnd, RECT* rect);
bool WmMenuBarRect(HWND hwnd, RECT* rect);
// A maximised MDI child's restore (HTMAXBUTTON) and close buttons at the
// end of its frame's menu bar, window coordinates; false when none.
bool WmMenuBarButtonRect(HWND frame, int hit, RECT* rect);

// The work area of the display (the window manager's, else the screen).
void WmSetWorkArea(const RECT& area);
RECT WmWorkArea();

// Pumps this thread's queue until it is empty: timers are not advanced.
// Returns false when WM_QUIT was seen (it stays queued).
bool WmPumpUntilIdle();
