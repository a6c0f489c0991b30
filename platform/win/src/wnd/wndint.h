// Internal state of the window system kernel: windows, classes, queues.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/wnd.h"
#include "win/wnddrv.h"

namespace wm {

struct Class {
  std::string name;  // as registered
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0, wndExtra = 0;
  HINSTANCE inst = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  bool system = false;
  std::vector<unsigned char> extra;
};

struct Window {
  HWND h = nullptr;
  std::shared_ptr<Class> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0, exStyle = 0;
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, top first
  RECT rc{};                    // window rectangle in the parent's client coordinates
  RECT normal{};                // restored rectangle while maximised or minimised
  UINT_PTR id = 0;
  HMENU menu = nullptr;
  HINSTANCE inst = nullptr;
  std::string text;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;
  std::vector<std::pair<std::string, HANDLE>> props;
  DWORD thread = 0;
  bool destroying = false;
  bool dead = false;
  bool invalid = false, erase = false;
  RECT update{};
  // Dialog state.
  bool isDialog = false;
  bool dlgEnded = false;
  INT_PTR dlgResult = 0;
  HWND dlgFocus = nullptr;
  int baseX = 0, baseY = 0;
  HFONT font = nullptr;
  // State of the kernel's own minimal controls.
  LONG_PTR ctl[4] = {0, 0, 0, 0};
};
using WindowPtr = std::shared_ptr<Window>;

std::recursive_mutex& Mutex();
WindowPtr Get(HWND h);  // null when not a live window
HWND Desktop();
bool IsTopLevel(const Window& w);
RECT ClientInsets(const Window& w);  // non-client widths
POINT ClientOrigin(HWND h);           // screen position of the client area
LRESULT Call(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);
void Spy(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);
std::vector<HWND> ThreadTopLevels(DWORD tid);
std::shared_ptr<Class> FindClass(LPCSTR name);
void EnsureSystemClasses();
void NotifyChanged(HWND h);
void NotifyInvalidated(HWND h);
void NotifyDestroyed(HWND h);

// Queues.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
};
struct InputEvent {
  enum Kind { Key, Char, Mouse } kind;
  UINT vk = 0;
  bool down = false;
  UINT message = 0;
  POINT pt{};
  short wheel = 0;
};
struct SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
};
struct Queue {
  DWORD tid = 0;
  std::mutex mu;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  int sendDepth = 0;
  MSG last{};
  WmIdleHook idle = nullptr;
  void* idleCtx = nullptr;
  WmCreateHook createHook = nullptr;
  void* createCtx = nullptr;
};
Queue& CurQueue();
std::shared_ptr<Queue> FindQueue(DWORD tid);
DWORD CurThread();
void Wake(Queue& q);
void RemoveTimers(HWND h);
void RemovePosted(HWND h);
uint64_t Now();

// Input state.
void OnWindowDestroyed(HWND h);
void OnWindowHidden(HWND h);
bool ProcessInput(Queue& q, const InputEvent& ev, MSG* out);
void ActivateOnShow(HWND h);
HWND NextActivation(HWND hiding);
extern BYTE g_keys[256];
bool AltPressedAlone();

// Dialogs.
LRESULT DialogDefault(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void DlgSetFocus(HWND dlg, HWND ctl);
HWND DialogOf(HWND ctl);

// Minimal system controls.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MdiClientProc(HWND, UINT, WPARAM, LPARAM);
// Draws the caption of the active MDI child of `top` again, as active or
// not by the activation now in force.
void RepaintActiveMdiCaption(HWND top);

// Text helpers.
std::string Upper(const std::string& s);
bool EqualNoCase(const std::string& a, const std::string& b);
std::string Narrow(const WCHAR* s, size_t n);  // UTF-16 to CP932

// Menus (menu.cpp) for the kernel.
void DestroyWindowMenu(HWND h);
bool MenuMnemonic(HWND hwnd, UINT ch);
int MnemonicOfText(const char* text);  // the upper-case letter after '&', 0 none

// The non-client area (nonclient.cpp).
LRESULT NcHitTest(HWND hwnd, POINT screen);
bool NcDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
HWND ActiveMdiChild(HWND frame, bool* maximized);
UINT RunMenuTracker(const WmMenuRequest& rq);
// Where a minimised child sits in its parent's client area: slot k of the
// rows of 160 by 27 pixels filled from the bottom left.
RECT IconSlot(HWND parent, int k);
int FreeIconSlot(HWND child);  // the first slot no other minimised sibling takes
bool TrackMouse(HWND hwnd, const std::function<void(POINT)>& moved,
                const std::function<bool(UINT vk)>& key = nullptr);

}  // namespace wm
