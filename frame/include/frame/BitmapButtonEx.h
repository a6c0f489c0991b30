// CBitmapButtonEx: an owner-drawn push button drawn from bitmaps (up, down,
// focused, disabled; loaded by resource id) that Enter presses as Space
// does, that shows a dotted focus rectangle inside its focus margins while
// it has the focus, and that shows the hand pointer. Dialogs bind it to
// their push buttons (BS_OWNERDRAW) through data exchange or subclassing.
#pragma once

#include <win/afxctl.h>

class CBitmapButtonEx : public CButton {
 public:
  CBitmapButtonEx();
  ~CBitmapButtonEx() override;

  // Resource ids of the looks; 0 for none. False when the up bitmap is missing.
  BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
  void SetFocusMargins(int left, int top, int right, int bottom);
  CRect GetFocusRect() const;  // the client rectangle inside the margins

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  void FreeBitmaps();
  HBITMAP m_bmp[4] = {};  // up, down, focused, disabled
  CRect m_rcFocusMargins{10, 3, 10, 3};
};
