// Dialog 9432 (see ClT070YoyakuhaishinSetteiDlg.h).
#include "ClT070YoyakuhaishinSetteiDlg.h"

#include <cstdlib>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELEDMgr.h"
#include "Statictip.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/afxdtctl.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

constexpr UINT kT070YoyakuFuncKey = 1204;
const char* const kT070YoyakuKinds[3] = {"給与明細", "賞与明細", "源泉徴収票"};
const char* const kT070YoyakuWeekdays[7] = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};

HINSTANCE T070YoyakuModule() { return WmFindModule("ZAMBTOOL"); }

bool T070YoyakuLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from the service's day to the last day a reservation may fall on:
// the same day of the next month, or that month's last day when shorter.
int T070YoyakuLimitDays(int y, int m, int d) {
  const bool leap = T070YoyakuLeap(y);
  switch (m) {
    case 1:
      if (d == 31) return leap ? 29 : 28;
      if (d == 30) return leap ? 30 : 29;
      if (d == 29) return leap ? 31 : 30;
      return 31;
    case 2: return leap ? 29 : 28;
    case 3: case 5: case 8: case 10: return d == 31 ? 30 : 31;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(ClT070YoyakuhaishinSetteiDlg, CDialog)
  ON_MESSAGE(kT070YoyakuFuncKey, OnFuncKey)
  ON_BN_CLICKED(IDC_T070C_SET, OnSet)
  ON_BN_CLICKED(IDC_T070C_HELP, OnHelpBtn)
  ON_NOTIFY(MCN_SELCHANGE, IDC_T070Y_CAL, OnCalendarChange)
END_MESSAGE_MAP()

ClT070YoyakuhaishinSetteiDlg::ClT070YoyakuhaishinSetteiDlg(CWnd* parent, int kind)
    : CDialog(IDD_T070_YOYAKU, parent), m_nKind(kind) {
  m_reserve.m_dt = 0;
}

ClT070YoyakuhaishinSetteiDlg::~ClT070YoyakuhaishinSetteiDlg() {
  delete m_pSub;
  delete m_pTip;
}

INT_PTR ClT070YoyakuhaishinSetteiDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T070YoyakuModule());
  return CDialog::DoModal();
}

void ClT070YoyakuhaishinSetteiDlg::SetReserveDateTime(const COleDateTime& date, int hour) {
  m_reserve.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, 0, 0);
}

long ClT070YoyakuhaishinSetteiDlg::CheckAgainst(const COleDateTime& reserve, const COleDateTime& now) {
  if (reserve < now) return -27613;
  if (reserve - COleDateTimeSpan(0, 1, 0, 0) < now) return -27612;
  COleDateTime limit;
  limit.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 22, 0, 0);
  limit += COleDateTimeSpan(T070YoyakuLimitDays(now.GetYear(), now.GetMonth(), now.GetDay()), 0, 0, 0);
  if (reserve > limit) return -27611;
  return 0;
}

CString ClT070YoyakuhaishinSetteiDlg::DayText(const COleDateTime& day, short western) {
  CConvYmd ymd;
  CString text;
  ymd.ConvSpDate(text, day.GetYear() * 10000L + day.GetMonth() * 100L + day.GetDay(), 0, western);
  const int dow = day.GetDayOfWeek();
  if (dow >= 1 && dow <= 7) text += kT070YoyakuWeekdays[dow - 1];
  return text;
}

void ClT070YoyakuhaishinSetteiDlg::ShowDate(const COleDateTime& day) {
  SetDlgItemText(IDC_T070Y_DATE, DayText(day, m_nGengou));
}

BOOL ClT070YoyakuhaishinSetteiDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    return EndDialog(-10000), FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T070YoyakuModule(), IDD_T070_YOYAKU, kT070YoyakuFuncKey, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  long era = 0;
  if (const long r = ClGyomuMgr::Instance()->GetGengou(&era)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return EndDialog(r), FALSE;
  }
  m_nGengou = static_cast<short>(era);
  SetDlgItemText(IDC_T070Y_KIND, kT070YoyakuKinds[m_nKind >= 0 && m_nKind <= 2 ? m_nKind : 0]);
  ShowDate(m_reserve);
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(m_reserve.GetYear());
  day.wMonth = static_cast<WORD>(m_reserve.GetMonth());
  day.wDay = static_cast<WORD>(m_reserve.GetDay());
  SendDlgItemMessage(IDC_T070Y_CAL, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  CComboBox* hours = GetDlgItemAs<CComboBox>(IDC_T070Y_HOUR);
  char text[8];
  for (int i = 0; i < 12; ++i) {
    std::snprintf(text, sizeof text, "%02d:00", 2 * i);
    hours->AddString(text);
  }
  hours->SetCurSel(m_reserve.GetHour() / 2);
  m_pTip = new (std::nothrow) ClStatictip;
  if (m_pTip) m_pTip->SetToolTip(this, IDC_T070Y_HINT, 290, 800, 30000, 500);
  return TRUE;
}

void ClT070YoyakuhaishinSetteiDlg::OnCalendarChange(NMHDR*, LRESULT* result) {
  SYSTEMTIME day{};
  if (SendDlgItemMessage(IDC_T070Y_CAL, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day)))
    ShowDate(COleDateTime(day.wYear, day.wMonth, day.wDay, 0, 0, 0));
  if (result) *result = 0;
}

void ClT070YoyakuhaishinSetteiDlg::OnSet() {
  CString hourText;
  GetDlgItemText(IDC_T070Y_HOUR, hourText);
  const int hour = std::atoi(hourText.Left(2).GetString());
  SYSTEMTIME day{};
  if (!SendDlgItemMessage(IDC_T070Y_CAL, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day))) return;
  COleDateTime reserve(day.wYear, day.wMonth, day.wDay, hour, 0, 0);
  COleDateTime now;
  long r = ClVARNELEDMgr::Inst()->GetServerDateTime(&now) ? CheckAgainst(reserve, now) : -10000;
  if (r) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  m_reserve = reserve;
  EndDialog(IDOK);
}

void ClT070YoyakuhaishinSetteiDlg::OnHelpBtn() {
  ClHelpMgr::DispTopic("CORVEL.chm", "T/T070YoyakuhaishinSetteiDlg.htm");
}

void ClT070YoyakuhaishinSetteiDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

BOOL ClT070YoyakuhaishinSetteiDlg::PreTranslateMessage(MSG* msg) {
  // The keyboard helper does not hook the calendar: its function keys are
  // taken here.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F1 || msg->wParam == VK_F12) &&
      msg->hwnd == GetDlgItem(IDC_T070Y_CAL)->GetSafeHwnd()) {
    OnFuncKey(msg->wParam, 0);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    CComboBox* hours = GetDlgItemAs<CComboBox>(IDC_T070Y_HOUR);
    CWnd* focus = GetFocus();
    const UINT id = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
    const bool dropped = hours->GetDroppedState() != FALSE;
    if (msg->wParam == VK_ESCAPE) {
      if (dropped)
        hours->ShowDropDown(FALSE);
      else
        EndDialog(IDCANCEL);
      return TRUE;
    }
    if (id == IDC_T070Y_HOUR && !dropped) hours->ShowDropDown(TRUE);
    else if (id == IDC_T070C_SET) OnSet();
    else if (id == IDCANCEL) EndDialog(IDCANCEL);
    else if (id == IDC_T070C_HELP) OnHelpBtn();
    else {
      if (dropped) hours->ShowDropDown(FALSE);
      NextDlgCtrl();
    }
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClT070YoyakuhaishinSetteiDlg::OnFuncKey(WPARAM key, LPARAM) {
  if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return 0;
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
