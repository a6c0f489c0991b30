// Tool-bar and status-bar managers of the common library: the main frame
// hands them its command tool bar and status bar; they show and hide them
// as the user's environment asks and lay the frame out again.
#pragma once

#include <map>

class CWnd;

class ClToolBarMgr {
 public:
  static ClToolBarMgr* Instance();
  static void Release();
  void Attach(CWnd* bar) { m_bar = bar; }
  CWnd* GetBar() const { return m_bar; }
  // Non-zero shows the bar; 0 hides it.
  void ShowToolBar(int show);
  // The state of the button of `command` (2 pressed, 4 normal), kept for the
  // menu's check mark; 0 when never set.
  void SetToolbarBtnState(unsigned command, int state);
  int GetToolbarBtnState(unsigned command) const;

 private:
  static ClToolBarMgr* pInstance;
  CWnd* m_bar = nullptr;
  std::map<unsigned, int> m_states;
};

class ClStatusBarMgr {
 public:
  static ClStatusBarMgr* Instance();
  static void Release();
  void Attach(CWnd* bar) { m_bar = bar; }
  CWnd* GetBar() const { return m_bar; }
  void ShowStatusBar(int show);

 private:
  static ClStatusBarMgr* pInstance;
  CWnd* m_bar = nullptr;
};
