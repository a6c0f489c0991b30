// The month calendar control "SysMonthCal32" (as far as the program uses
// it: one month paged by the arrows of its title; a click on a day selects
// it and tells the parent with MCN_SELCHANGE, then MCN_SELECT) and its
// MFC wrapper CMonthCalCtrl.
#pragma once

#include "win/afxwnd.h"
#include "win/commctrl.h"

#define MONTHCAL_CLASS "SysMonthCal32"
#define MCS_DAYSTATE 0x0001
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010
#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCN_FIRST (0U - 746U)
#define MCN_SELCHANGE (MCN_FIRST - 3)
#define MCN_SELECT (MCN_FIRST)
struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
using LPNMSELCHANGE = NMSELCHANGE*;

class CMonthCalCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
    return CWnd::Create(MONTHCAL_CLASS, nullptr, style, r, parent, id);
  }
  BOOL SetCurSel(const SYSTEMTIME* day) {
    return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(day)));
  }
  BOOL GetCurSel(SYSTEMTIME* day) const {
    return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(day)));
  }
  void SetToday(const SYSTEMTIME* day) { SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(day)); }
  BOOL GetMinReqRect(RECT* r) const {
    return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(r)));
  }
};
