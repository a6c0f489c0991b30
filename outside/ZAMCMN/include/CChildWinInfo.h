// Child-window registry of the common library: one process-wide table of
// the open screens by registry id (a function code, or 1100 and 1110 for
// the direct and calendar menus). Every CChildWinInfo reaches the same
// entries.
#pragma once

#include <vector>

class CMDIChildWnd;
class CWnd;

class CChildWinInfo {
 public:
  enum { kDMenu = 1100, kCMenu = 1110 };

  CMDIChildWnd* GetWindowClassPnt(short id) const;
  // Registers (null clears) the window under the id; 1 done, 0 bad id.
  int SetWindowClassPnt(short id, CMDIChildWnd* wnd, short flag);
  // Registry id of a window, -1 when it is not registered.
  long GetChildWindowID(const CWnd* wnd) const;
  // 1 when a live window is registered under the code.
  int CheckChildWindow(long code) const;
  // Registered live screens; kind 2 leaves out the two menu windows.
  int GetChildWindowCount(int kind) const;
  // Sends WM_CLOSE to every registered screen whose code is not in `keep`
  // (ending with 0, or null); 0 when one refused, 1 when all closed.
  int AllCloseChildWindow(const long* keep);
  CMDIChildWnd* GetDMenuWnd() const { return GetWindowClassPnt(kDMenu); }
  CMDIChildWnd* GetCMenuWnd() const { return GetWindowClassPnt(kCMenu); }
  int SetDMenuWnd(CMDIChildWnd* w, short flag = 0) { return SetWindowClassPnt(kDMenu, w, flag); }
  int SetCMenuWnd(CMDIChildWnd* w, short flag = 0) { return SetWindowClassPnt(kCMenu, w, flag); }
  void ResetDMenuWnd(short flag = 0) { SetWindowClassPnt(kDMenu, nullptr, flag); }
  void ResetCMenuWnd(short flag = 0) { SetWindowClassPnt(kCMenu, nullptr, flag); }
  // Ids in registration order, for the frame's saved-screen rows.
  static std::vector<short> RegisteredIds();
};
