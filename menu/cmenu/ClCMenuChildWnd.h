// The calendar menu's MDI frame: a fixed 762 x 552 client split into the
// day list and the button view, registered as screen 1110, refreshed by
// the change broadcast (1134) once the frame is active and ready.
#pragma once

#include "win/afxview.h"
#include "win/afxwnd.h"

class ClCMenuChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(ClCMenuChildWnd)
 public:
  ClCMenuChildWnd();
  ~ClCMenuChildWnd() override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
              CCreateContext* context) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The frame of a pane, its pane of column 0 (list) or 1 (view), and
  // making a column the active pane.
  static ClCMenuChildWnd* Of(CWnd* pane);
  CWnd* Pane(int col) const { return m_wndSplitter.GetPane(0, col); }
  void Activate(int col) { m_wndSplitter.SetActivePane(0, col); }

  CSplitterWnd m_wndSplitter;
  int m_ready = 0, m_pending = 0, m_closing = 0;

 private:
  void OnChangeBroadcast(const int32_t* masks);
};

// What both menu frames do on WM_CLOSE and WM_MENUCHAR: the main frame
// saves the window's state (1374; a negative answer is shown); a
// maximised frame answers no menu character (true with 0 to answer).
void MenuFrameClosing(CMDIChildWnd* frame);
bool MenuFrameMenuChar(CMDIChildWnd* frame);
// Opens a new visible, untitled document of the menu template `docName`;
// its frame, null on failure.
CMDIChildWnd* OpenMenuDocument(const char* docName);
