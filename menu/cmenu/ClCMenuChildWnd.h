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

  CSplitterWnd m_wndSplitter;
  int m_ready = 0, m_pending = 0, m_closing = 0;

 private:
  void OnChangeBroadcast(const int32_t* masks);
};
