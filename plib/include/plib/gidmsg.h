// CGidMsg: a guide line in a status bar, by guide number or as given text.
#pragma once

class CStatusBar;

class CGidMsg {
 public:
  explicit CGidMsg(CStatusBar* bar) : m_pBar(bar) {}
  ~CGidMsg() {}
  // Shows the text, or with a null text the guide of the number (0 and an
  // unknown number clear the line). Always 0.
  int Disp(short number, const char* text);

 private:
  CStatusBar* m_pBar;  // not owned
};
