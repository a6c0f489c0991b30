// The X11 presenter: shows the window system's top-level windows on an X
// display (child windows stay ours and are painted through the drawing
// layer), and feeds keyboard, mouse, focus, clipboard and the X input
// method back into it. Xlib stays inside this library.
#pragma once

#include <string>

#include "win/wnd.h"

namespace wp {

// ---- start-up ---------------------------------------------------------------
enum class DisplayMode { Shown, Snapshot, NoDisplay, Help, Usage };
// "--snapshot FILE.png" (taken out of argv): headless; the program calls
// SnapshotMainWindow(FILE) once its main window is up. "--help" prints the
// usage to stdout (Help); an option of its own that is wrong or unknown
// prints what is wrong and the usage to stderr (Usage): the program then
// ends, with status 0 and 2. Otherwise the display of $DISPLAY is opened;
// when that fails the reason is printed to stderr and NoDisplay returned.
DisplayMode StartDisplay(int* argc, char** argv, std::string* snapshotFile);
// The usage text.
std::string UsageText();
// The sentence printed when there is no display.
std::string NoDisplayMessage(const std::string& reason);

// Pumps this thread's queue until idle, then writes the main window
// (AfxGetMainWnd, else the first visible top-level window of the thread)
// as PNG, as the drawing layer renders it.
bool SnapshotMainWindow(const char* path);

// ---- the display ------------------------------------------------------------
// Opens the display (null or empty: $DISPLAY) and presents every top-level
// window of the calling thread from then on; the thread must run a message
// loop. False, with the reason, when it cannot be opened.
bool X11Open(const char* display, std::string* error);
void X11Close();
bool X11IsOpen();
// The X window showing a top-level window (0 when none), and the part of
// the window it shows (window coordinates: the frame and caption are the
// window manager's).
unsigned long X11WindowOf(HWND top);
RECT X11PresentedRect(HWND top);

// ---- input method --------------------------------------------------------------
// The input-method model of the edits (the control layer's ImeCompose,
// ImeConfirm, ImeCancel, and the focus window's open status and conversion
// mode). Unset, results arrive as WM_CHAR bytes and every window takes
// input-method text.
// The model's calls return false when no window takes them; a result
// nobody took arrives as WM_CHAR bytes instead.
struct X11ImeSink {
  bool (*compose)(const char* composition, const char* reading);
  bool (*confirm)(const char* result, const char* reading);
  bool (*cancel)();
  bool (*isOpen)(HWND focus);
  DWORD (*conversionMode)(HWND focus);  // IME_CMODE_ flags
};
void X11SetImeSink(const X11ImeSink* sink);

// ---- clipboard -------------------------------------------------------------------
// CF_TEXT through the X CLIPBOARD selection as UTF8_STRING (and STRING).
// Set: this program owns the selection with the text (CP932). Get: the
// owner's text, converted to CP932; false when there is none or the owner
// does not answer within timeoutMs.
bool X11SetClipboardText(const std::string& cp932);
bool X11GetClipboardText(std::string* cp932, int timeoutMs);
// Called when another program takes the clipboard.
void X11OnClipboardLost(void (*lost)());

}  // namespace wp
