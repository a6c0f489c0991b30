// The test driver of the window system: type keys and text, click on points
// and controls, advance the virtual clock, pump until idle, script what runs
// when a modal loop goes idle, answer message boxes, and read back focus,
// text, check states and the message log of windows.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win/wnd.h"
#include "win/wnddrv.h"

class WmTestDriver {
 public:
  WmTestDriver();  // switches to the virtual clock and installs its hooks
  ~WmTestDriver();
  WmTestDriver(const WmTestDriver&) = delete;
  WmTestDriver& operator=(const WmTestDriver&) = delete;

  // Keyboard: a key pressed and released (with modifiers), or CP932 text.
  void Key(UINT vk, bool shift = false, bool ctrl = false, bool alt = false);
  void KeyDown(UINT vk);
  void KeyUp(UINT vk);
  void Type(const std::string& text);
  // Mouse, in screen coordinates or at the centre of a window.
  void Click(POINT screen);
  void Click(HWND hwnd);
  void DoubleClick(HWND hwnd);
  void RightClick(HWND hwnd);
  void Wheel(HWND hwnd, short delta);

  void Advance(DWORD ms);  // moves the clock and delivers what fell due
  bool Pump();             // false when WM_QUIT is waiting

  // Steps run one at a time whenever a loop of this thread goes idle
  // (inside DoModal, DialogBox, Run); then the loop pumps what they caused:
  // input given inside a step is handled after the step returns.
  void OnIdle(std::function<void()> step);
  size_t PendingSteps() const { return m_steps.size(); }
  // Asked when a loop goes idle with no step left (true: it did something),
  // so a program's own idle answers keep the steps' turn first.
  void SetIdleFallback(std::function<bool()> fallback) { m_fallback = std::move(fallback); }
  // Answers for message boxes, in order; unanswered boxes get their default
  // button. Every box shown is recorded.
  void AnswerMessageBox(int button);
  struct Box {
    std::string text, caption;
    UINT type;
  };
  const std::vector<Box>& MessageBoxes() const { return m_boxes; }
  // Commands chosen for TrackPopupMenu, in order (scripted instead of the
  // menu loop once given).
  void ChoosePopupCommand(UINT id);

  // Reading back.
  static HWND Focus();
  static std::string Text(HWND hwnd);
  static int Check(HWND hwnd);
  // Messages delivered to the watched windows (and their descendants when asked).
  void Watch(HWND hwnd, bool descendants = false);
  void ClearLog() { m_log.clear(); }
  const std::vector<WmSpyRecord>& Log() const { return m_log; }
  std::vector<UINT> Messages(HWND hwnd) const;

 private:
  static bool IdleThunk(void* ctx);
  static void SpyThunk(const WmSpyRecord& r, void* ctx);
  static int BoxThunk(HWND, LPCSTR, LPCSTR, UINT, void* ctx);
  static UINT PopupThunk(HMENU, HWND, void* ctx);
  std::deque<std::function<void()>> m_steps;
  std::function<bool()> m_fallback;
  std::deque<int> m_answers;
  std::deque<UINT> m_popup;
  std::vector<Box> m_boxes;
  std::vector<std::pair<HWND, bool>> m_watched;
  std::vector<WmSpyRecord> m_log;
  int m_spy = 0;
  bool m_wasVirtual = false;
  bool m_inStep = false;
};
