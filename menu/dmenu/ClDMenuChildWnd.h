// The direct menu's MDI frame (screen 1100) and its document. The frame's
// minimum size follows what the component last asked for (3037); 8025
// goes on to the view.
#pragma once

#include "win/afxview.h"
#include "win/afxwnd.h"

class ClDMenuChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(ClDMenuChildWnd)
 public:
  ClDMenuChildWnd();
  ~ClDMenuChildWnd() override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
              CCreateContext* context) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int32_t m_minWidth = 1020, m_minHeight = 615;
};

class ClDMenuDoc : public CDocument {
  DECLARE_DYNCREATE(ClDMenuDoc)
 public:
  ClDMenuDoc();
  ~ClDMenuDoc() override;
  BOOL OnNewDocument() override;
  int Initialize();
  int Terminate();

 private:
  int32_t m_flag = 0;
};
