// A pop-up month calendar under (or above) a button: the owner opens it
// with CreatePopup, the user picks a day with the mouse, and the owner gets
// message 32769 with the picked day. Losing the focus closes it.
#pragma once

#include "win/afxdtctl.h"
#include "win/afxwnd.h"

// wParam 0, lParam the picked day (const SYSTEMTIME*), valid while the
// message is handled.
#define WM_CALENDAR_PICKED (WM_APP + 1)

class ClCalendar : public CWnd {
 public:
  ClCalendar() = default;
  ~ClCalendar() override;
  // button in screen coordinates; date: the owner's date text, read only.
  BOOL CreatePopup(const CRect& button, const CString* date, CWnd* owner);
  BOOL PreTranslateMessage(MSG* msg) override;
  // Top-left of the pop-up for a button on a screen's work area.
  static CPoint PositionDisplay(const CRect& button, const CRect& screen);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnSelectMonthCal(NMHDR* nm, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  const CString* m_date = nullptr;
  CWnd* m_owner = nullptr;
  CPoint m_pos;
  CMonthCalCtrl m_cal;
};
