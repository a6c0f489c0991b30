// The frame's bars, drawn by the program itself until the control layer
// has tool bars and status bars: a bar docked at the top or bottom of its
// frame, a tool bar of flat command buttons that hosts child controls, a
// status bar of panes and a progress bar. The frame lays them out
// (LayoutBars) before its client window.
#pragma once

#include <string>
#include <vector>

#include "win/afxwnd.h"

namespace appbars {

class ClAppControlBar : public CWnd {
 public:
  enum Align { kTop, kBottom };
  // Lays out the visible bars of `frame` and returns what remains.
  static RECT LayoutBars(CWnd* frame);
  virtual int BarHeight() const = 0;
  Align m_align = kTop;
};

// A flat bar of command buttons: a button is raised under the pointer,
// sunk while pressed, greyed when the frame's update handler disables it;
// under the pointer it puts its prompt in the frame's status line
// (WM_SETMESSAGESTRING) and shows its tip after a rest.
class ClAppToolBar : public ClAppControlBar {
 public:
  struct Button {
    UINT id = 0;  // 0: a separator
    std::string text, prompt, tip;
  };
  BOOL CreateEx(CWnd* parent, DWORD style, UINT id);
  // Command buttons in order. Texts are shown on them.
  void SetButtons(const std::vector<Button>& buttons);
  // The slot the bar keeps free for hosted controls (pixels from the left).
  void SetReserved(int width) { m_reserved = width; }
  int BarHeight() const override { return 26; }
  size_t ButtonCount() const { return m_buttons.size(); }
  RECT ButtonRect(size_t index) const;
  bool IsButtonEnabled(size_t index) const { return index < m_enabled.size() && m_enabled[index]; }
  int HotButton() const { return m_hot; }
  HWND ToolTip() const { return m_tip; }
  // Asks the frame's update handlers which buttons are enabled (idle time).
  void UpdateButtons();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  int HitButton(POINT p) const;
  void SetHot(int index);
  void AddTips();
  std::vector<Button> m_buttons;
  std::vector<bool> m_enabled;
  int m_reserved = 0;
  int m_pressed = -1;
  int m_hot = -1;
  HWND m_tip = nullptr;
};

class ClAppStatusBar : public ClAppControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style, UINT id);
  // Panes by id; the texts of 0 are empty. Pane 0 stretches.
  BOOL SetIndicators(const UINT* ids, int count);
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void SetPaneText(int index, const char* text);
  CString GetPaneText(int index) const;
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  RECT PaneRect(int index) const;
  int BarHeight() const override { return 22; }
  enum { kStretch = 0x0800 };

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Pane {
    UINT id;
    UINT style;
    int width;
    std::string text;
  };
  void Paint();
  std::vector<Pane> m_panes;
};

class ClAppProgressBar : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id);
  void SetRange(int lo, int hi) {
    m_lo = lo;
    m_hi = hi > lo ? hi : lo + 1;
  }
  int SetPos(int pos);
  int GetPos() const { return m_pos; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_lo = 0, m_hi = 100, m_pos = 0;
};

}  // namespace appbars
