// CHyperLink: a static text that behaves as a link. The pointer becomes a
// hand over it, the text takes the hover colour while the mouse is over it
// and a click opens the address with the shell, falling back to the
// registered web-page handler, which is started on an argument vector with
// the address as one argument of its own.
#pragma once

#include <wlib/ctlbases.h>

#include <win/cstring.h>

class CFont;

// Shows the hand cursor (the arrow where it cannot be loaded); FALSE when
// neither can, for the caller's default.
BOOL SetHandCursor();

class CHyperLink : public CStatic {
 public:
  CHyperLink();
  ~CHyperLink() override;

  void SetURL(CString url) { m_strURL = url; }
  CString GetURL() const { return m_strURL; }
  void SetFontColor(COLORREF c) { m_rgbText = c; }
  void SetMouseOverFontColor(COLORREF c) { m_rgbHover = c; }
  void SetFontUnderLine(BOOL underline);
  void SetMsgLinkMode(BOOL on) { m_bMsgLink = on; }
  BOOL IsMouseOver() const { return m_bOver; }

  // Above 32 on success.
  HINSTANCE GotoURL(const char* url, int showCmd);
  // The default value of a key; returns the open's result, 0 on success.
  LONG GetRegKey(HKEY root, const char* subKey, CString& out);

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnClicked();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

 private:
  COLORREF m_rgbText = 0;
  COLORREF m_rgbHover = 0xEE0000;
  BOOL m_bOver = 0;
  CString m_strURL;
  CFont* m_pFont = nullptr;  // owned
  UINT m_nTimerID = 100;
  BOOL m_bMsgLink = 0;
};
