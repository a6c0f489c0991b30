// The pop-up month calendar.
#include "ClCalendar.h"

#include "gdi/gdi.h"
#include "win/oledate.h"

namespace {
constexpr int kWidth = 135, kHeight = 130;
constexpr UINT kCalendarId = 1;
}  // namespace

BEGIN_MESSAGE_MAP(ClCalendar, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KILLFOCUS()
  ON_NOTIFY(MCN_SELECT, kCalendarId, OnSelectMonthCal)
END_MESSAGE_MAP()

ClCalendar::~ClCalendar() {
  if (m_cal.GetSafeHwnd()) m_cal.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

CPoint ClCalendar::PositionDisplay(const CRect& button, const CRect& screen) {
  CPoint p(button.right - kWidth, button.bottom);
  if (p.x < screen.left) p.x = button.left;
  if (p.y + kHeight > screen.bottom) p.y = button.top - kHeight;
  return p;
}

BOOL ClCalendar::CreatePopup(const CRect& button, const CString* date, CWnd* owner) {
  m_date = date;
  m_owner = owner;
  CRect screen;
  ::GetClientRect(::GetDesktopWindow(), &screen);
  m_pos = PositionDisplay(button, screen);
  LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                    static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)),
                                    ::LoadIcon(nullptr, IDI_APPLICATION));
  return CreateEx(WS_EX_TOPMOST, cls, "", 0x90800080, m_pos.x, m_pos.y, kWidth, kHeight,
                  owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

int ClCalendar::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (!m_cal.Create(WS_CHILD | WS_VISIBLE | MCS_NOTODAY | MCS_NOTODAYCIRCLE, CRect(0, 0, 1, 1), this, kCalendarId))
    return -1;
  COleDateTime d;
  if (m_date && !m_date->IsEmpty() && d.ParseDateTime(*m_date) && d.GetStatus() == COleDateTime::valid) {
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(d.GetYear()), s.wMonth = static_cast<WORD>(d.GetMonth());
    s.wDay = static_cast<WORD>(d.GetDay());
    m_cal.SetCurSel(&s);
  }
  return 0;
}

void ClCalendar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_cal.GetSafeHwnd()) m_cal.MoveWindow(0, 0, cx, cy);
}

void ClCalendar::OnSelectMonthCal(NMHDR* nm, LRESULT* result) {
  // The day is copied before the pop-up (and the control holding the
  // notification) goes away; the owner gets the copy's address.
  const SYSTEMTIME picked = reinterpret_cast<NMSELCHANGE*>(nm)->stSelStart;
  CWnd* owner = m_owner;
  DestroyWindow();
  if (owner) owner->SendMessage(WM_CALENDAR_PICKED, 0, reinterpret_cast<LPARAM>(&picked));
  if (result) *result = 0;
}

void ClCalendar::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  // The focus may move inside the pop-up (to the calendar): it stays.
  HWND stop = ::GetParent(GetSafeHwnd());
  for (HWND w = next ? next->GetSafeHwnd() : nullptr; w; w = ::GetParent(w)) {
    if (w == GetSafeHwnd()) return;
    if (::GetParent(w) == stop) break;
  }
  DestroyWindow();
}

BOOL ClCalendar::PreTranslateMessage(MSG* msg) {
  // Mouse only: the keys would move the day without telling anyone.
  if (msg->message == WM_KEYDOWN) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
