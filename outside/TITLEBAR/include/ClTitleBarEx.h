// The title bar hosted on report screens (class "TitleBarEx", child id
// 1127): one line of text on the screen's title colour.
//
// Dispatch ids: method 2 text, 4 font, 14 owner window, 15 background
// colour, method 5 show, method 6 hide.
#pragma once

#include <OcxHost.h>

class ClTitleBarEx : public ClOcxWnd {
 public:
  ClTitleBarEx() = default;
  ~ClTitleBarEx() override;

  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override;

  void SetText(const char* text) { InvokeMethod(2, text); }

  const char* Text() const { return m_text.GetString(); }
  COLORREF BackColor() const { return m_back; }
  HWND Owner() const { return m_owner; }
  CFont* Font() const { return m_font; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  CString m_text;
  COLORREF m_back = RGB(0, 51, 153);
  HWND m_owner = nullptr;
  CFont* m_font = nullptr;
};
