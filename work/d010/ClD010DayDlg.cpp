// One given date of a group's year: month and day (add mode only), its name
// and its standard. Only the duplicate count reaches the database.
#include <cstdio>
#include <cstring>
#include <new>

#include "ClD010Dlg.h"
#include "ClD010Proc.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "res/D010_res.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {
// InitDll is given this id and the message map routes it to OnFuncKey, so both must use the same
// value.
constexpr UINT kD010DayFuncKey = 1204;
constexpr UINT kD010DayFocusName = 1414;
HINSTANCE D010DayModule() { return WmFindModule("QELBWORK"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClD010DayDlg, CDialog)
  ON_MESSAGE(kD010DayFuncKey, OnFuncKey)
  ON_MESSAGE(kD010DayFocusName, OnFocusName)
  ON_CBN_SELENDOK(IDC_D010_MONTH, OnMonthChange)
  ON_CBN_KILLFOCUS(IDC_D010_MONTH, OnMonthChange)
  ON_EN_SETFOCUS(IDC_D010_NAME, OnNameFocus)
  ON_BN_CLICKED(IDC_D010_SET, OnSet)
  ON_BN_CLICKED(IDC_D010_HELP, OnHelp)
  ON_BN_CLICKED(IDC_D010_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

ClD010DayDlg::ClD010DayDlg(long mode, CWnd* parent) : CDialog(IDD_D010_DAY, parent), m_mode(mode) {}

ClD010DayDlg::~ClD010DayDlg() { delete m_pSub; }

INT_PTR ClD010DayDlg::DoModal() {
  // The resource switch lives until the function returns, so it covers the template lookup and the
  // whole modal loop.
  AFX_MANAGE_RESOURCES use(D010DayModule());
  return CDialog::DoModal();
}

// Call it before DoModal: OnInitDialog decides between add and change from the record copied here,
// and the day list depends on the year. A null row keeps the present record.
void ClD010DayDlg::SetRecord(const StD010SPDATE* row, short year) {
  if (row) m_row = *row;
  m_year = year;
}

BOOL ClD010DayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  // The standards table must be set before DoModal. Its length is not passed along, so it needs at
  // least 15 entries, the number read by the loops here and accepted by OnSet.
  if (!m_pSub->InitDll(this, D010DayModule(), IDD_D010_DAY, kD010DayFuncKey, 0, 0, 0, 0, 1) || !m_stds) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  long month = 1, day = 1;
  // A SetDate of zero, within a small tolerance for the floating-point type, means that no date is
  // given yet. This test, not m_mode, opens the month and day boxes; in this method m_mode only
  // picks the title.
  const bool add = m_row.SetDate > -0.001 && m_row.SetDate < 0.001;
  if (!add) {
    wp::DateParts p{};
    wp::DateToParts(m_row.SetDate, &p);
    month = p.month, day = p.day;
  }
  // The enabled state also serves as the add flag: OnSet reads a date and counts duplicates only
  // while the month box is enabled.
  for (UINT id : {IDC_D010_MONTHLBL, IDC_D010_MONTH, IDC_D010_DAYLBL, IDC_D010_DAYS})
    GetDlgItem(id)->EnableWindow(add);
  m_pSub->SetFep(IDC_D010_NAME, 0, 3, 4, 0, 0);
  SendDlgItemMessage(IDC_D010_NAME, EM_LIMITTEXT, 20, 0);
  // The field may be filled to its last byte without a terminator, so the copy has one more byte
  // that stays zero.
  char name[sizeof m_row.DateName + 1] = {};
  std::memcpy(name, m_row.DateName, sizeof m_row.DateName);
  SetDlgItemText(IDC_D010_NAME, name);
  for (int m = 1; m <= 12; ++m) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d月", m);
    SendDlgItemMessage(IDC_D010_MONTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // The day list has to exist before the day is selected below, because BuildDays ends by
  // selecting the first day.
  BuildDays(month);
  for (int i = 0; i < 15; ++i) {
    char std[sizeof m_stds[i].StdName + 1] = {};
    std::memcpy(std, m_stds[i].StdName, sizeof m_stds[i].StdName);
    SendDlgItemMessage(IDC_D010_STD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std));
  }
  // Recording the month shown keeps the first loss of focus from rebuilding the list and putting
  // the chosen day back to the 1st.
  m_prevMonth = month - 1;
  SendDlgItemMessage(IDC_D010_MONTH, CB_SETCURSEL, month - 1, 0);
  SendDlgItemMessage(IDC_D010_DAYS, CB_SETCURSEL, day - 1, 0);
  // Id 0 counts as not set and is replaced by 2, so a new record starts on that standard if the
  // table has it.
  if (m_row.StdID == 0) m_row.StdID = 2;
  int sel = 0;
  // Running downwards makes the lowest matching index win when an id occurs twice: with ids 1, 2,
  // 2 and id 2 the result is index 1. Without a match entry 0 stays selected.
  for (int i = 14; i >= 0; --i)
    if (m_stds[i].StdID == m_row.StdID) sel = i;
  SendDlgItemMessage(IDC_D010_STD, CB_SETCURSEL, sel, 0);
  SetWindowText(m_mode == 2 ? "カレンダー設定 特定日付変更" : "カレンダー設定 特定日付追加");
  if (add) {
    GetDlgItem(IDC_D010_MONTH)->SetFocus();
  } else {
    // Posted, so that the focus moves once initialisation is over; the FALSE returned below stops
    // the dialog from setting a default focus of its own.
    PostMessage(kD010DayFocusName, 0, 0);
  }
  return FALSE;
}

// Fills the days for the month (1 to 12) of m_year, so that list index plus 1 is the day; OnSet
// relies on that.
void ClD010DayDlg::BuildDays(long month) {
  SendDlgItemMessage(IDC_D010_DAYS, CB_RESETCONTENT, 0, 0);
  const short last = CGetYmd().GetMaxDay(m_year, static_cast<short>(month));
  for (int d = 1; d <= last; ++d) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d日", d);
    SendDlgItemMessage(IDC_D010_DAYS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendDlgItemMessage(IDC_D010_DAYS, CB_SETCURSEL, 0, 0);
}

// Serves both the selection and the loss of focus. An unchanged month returns early, which keeps
// the day already chosen.
void ClD010DayDlg::OnMonthChange() {
  const long at = static_cast<long>(SendDlgItemMessage(IDC_D010_MONTH, CB_GETCURSEL, 0, 0));
  if (at < 0 || at == m_prevMonth) return;
  BuildDays(at + 1);
  m_prevMonth = at;
}

LRESULT ClD010DayDlg::OnFocusName(WPARAM, LPARAM) {
  GetDlgItem(IDC_D010_NAME)->SetFocus();
  return 0;
}

void ClD010DayDlg::OnNameFocus() { SendDlgItemMessage(IDC_D010_NAME, EM_SETSEL, 0, -1); }

void ClD010DayDlg::OnSet() {
  if (GetDlgItem(IDC_D010_MONTH)->IsWindowEnabled()) {
    // F12 or Enter can arrive while the month box still has the focus, so the day list is first
    // brought into line with the month. If it is rebuilt, the day read below is the 1st.
    OnMonthChange();
    const long month = static_cast<long>(SendDlgItemMessage(IDC_D010_MONTH, CB_GETCURSEL, 0, 0)) + 1;
    const long day = static_cast<long>(SendDlgItemMessage(IDC_D010_DAYS, CB_GETCURSEL, 0, 0)) + 1;
    // Year 2024, month 2 and day 29 give 20240229, used as both ends of the range so that just
    // this day is counted.
    const long ymd = m_year * 10000L + month * 100 + day;
    const long n = m_proc ? m_proc->GetSpDates(nullptr, m_row.GroupID, ymd, ymd, 1) : -10007;
    // A failed count is the database's error, not a duplicate.
    if (n != 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, n < 0 ? n : -31100, 0, "");
      GetDlgItem(IDC_D010_MONTH)->SetFocus();
      return;
    }
    DATE date = 0;
    wp::PartsToDate(m_year, static_cast<int>(month), static_cast<int>(day), 0, 0, 0, &date);
    // The date is stored only after the duplicate check has passed; a refused entry leaves the
    // record as it was.
    m_row.SetDate = date;
  }
  CString text;
  GetDlgItemText(IDC_D010_NAME, text);
  if (text.IsEmpty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -31102, 0, "");
    GetDlgItem(IDC_D010_NAME)->SetFocus();
    return;
  }
  // Cleared first, so that a shorter name leaves no bytes of the old one behind it.
  std::memset(m_row.DateName, 0, sizeof m_row.DateName);
  std::snprintf(m_row.DateName, sizeof m_row.DateName, "%.20s", text.GetString());
  long sel = static_cast<long>(SendDlgItemMessage(IDC_D010_STD, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL returns -1 when nothing is selected; entry 0 is taken then.
  if (sel < 0 || sel >= 15) sel = 0;
  m_row.StdID = m_stds[sel].StdID;
  // The caller fetches the record with GetRecord after IDOK and does the writing itself.
  EndDialog(IDOK);
}

LRESULT ClD010DayDlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  else if (key == VK_F12) OnSet();
  return 0;
}

void ClD010DayDlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "D/D010DayDlg.htm"); }

// Enter goes to the helper. The base class would close the dialog with IDOK and skip the checks in
// OnSet.
void ClD010DayDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClD010DayDlg::OnCancel() {
  // A zero result from the helper means that Escape must not close the dialog.
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  EndDialog(IDCANCEL);
}

void ClD010DayDlg::OnCancelButton() { EndDialog(IDCANCEL); }
