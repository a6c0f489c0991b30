// Hints on static controls ("Hint!" marks of the dialogs): a tooltip that
// shows a hint text of our own table, by its number, while the pointer
// rests on the static.
#pragma once

#include "win/types.h"

class CWnd;

class ClStatictip {
 public:
  ClStatictip() = default;
  ~ClStatictip();
  ClStatictip(const ClStatictip&) = delete;
  ClStatictip& operator=(const ClStatictip&) = delete;

  // Hint `tip` on the static `id` of `parent`, with the tooltip's initial,
  // visible and reshow times (ms). 1, or 0 when the static or the hint
  // text is missing or the tooltip cannot be made.
  int SetToolTip(CWnd* parent, UINT id, long tip, int initial, int autopop, int reshow);
  // The hint text of a number (CP932), or null.
  static const char* HintText(long tip);
  HWND GetToolTip() const { return m_hTip; }

 private:
  HWND m_hTip = nullptr;
  HWND m_hStatic = nullptr;
};
