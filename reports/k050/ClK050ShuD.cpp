// Dialog 8011 (see ClK050ShuD.h): set-up, the period and payment lists,
// the bonus switch and its automatic choice, and the checks of Start.
#include "ClK050ShuD.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "com/comdef.h"
#include "k050/ClK050Proc.h"
#include "k050/res/K050_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {

// The dialog edits its own copy of the conditions, m_cond: OnInitDialog puts it into the controls,
// and OnStart gathers the controls into a second copy that replaces m_cond once the checks pass.
// List positions carry the meaning. A year is m_newest minus its position, and payment position i
// + 1 stands for m_cond.BonusDates[i], with position 0 for no payment. FillPeriod must therefore
// run before FillBonus, whose last step, AutoBonus, reads the period lists. SetProc and SetCond
// belong before DoModal.
HINSTANCE K050ShuModule() { return WmFindModule("ZAMBSUM"); }

const UINT kK050PeriodLists[6] = {IDC_K050S_FROMYEAR, IDC_K050S_FROMMONTH, IDC_K050S_TOYEAR,
                                  IDC_K050S_TOMONTH,  IDC_K050S_BONUS_FROM, IDC_K050S_BONUS_TO};
const UINT kK050BonusCtrls[4] = {IDC_K050S_BONUS_LABEL, IDC_K050S_BONUS_FROM, IDC_K050S_BONUS_TILDE,
                                 IDC_K050S_BONUS_TO};
// The index of a button here is the SyainSel value it stands for, 0 to 4, so the order must not
// change.
const UINT kK050Radios[5] = {IDC_K050S_ALL, IDC_K050S_ZAISHOKU, IDC_K050S_TAISHOKU, IDC_K050S_KIKAN_ZAI,
                             IDC_K050S_KIKAN_TAI};
// Paired by index with kK050TipTexts; a new tip needs an entry in both tables and a larger kTips.
const UINT kK050TipIds[ClK050ShuD::kTips] = {IDC_K050S_HINT_KIKAN, IDC_K050S_HINT_ALLITEM, IDC_K050S_HINT_ZEROITEM,
                                             IDC_K050S_HINT_BONUS};
const long kK050TipTexts[ClK050ShuD::kTips] = {65, 184, 191, 245};

const char kK050Guide[] =
    "集計期間内の在職／退職社員を集計する場合は、「集計期間内の在職社員のみ」または「集計期間内の退職社員のみ」を"
    "選択してください。\r\n\r\n集計期間に関係なく、在職／退職社員を集計する場合は、「在職している社員のみ」または"
    "「退職した社員のみ」を選択してください。";

}  // namespace

ClK050ShuD::ClK050ShuD(CWnd* parent) : CDialog(IDD_K050_SHU, parent) {}

// The tips and m_sub are owned here. Either may still be null when set-up ended early, and
// deleting null does nothing.
ClK050ShuD::~ClK050ShuD() {
  for (ClStatictip* t : m_tip) delete t;
  delete m_sub;
}

INT_PTR ClK050ShuD::DoModal() {
  // The resource switch lasts for the whole modal run, because the base call returns only after
  // the dialog has ended.
  AFX_MANAGE_RESOURCES use(K050ShuModule());
  return CDialog::DoModal();
}

// Zero means no error and shows nothing.
void ClK050ShuD::Show(long id) {
  if (id) ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
}

// Gives the zero-based position. Callers do arithmetic on it at once, so set-up has to leave a
// selection in each list; CB_GETCURSEL answers -1 without one.
int ClK050ShuD::Sel(UINT id) const {
  return static_cast<int>(const_cast<ClK050ShuD*>(this)->SendDlgItemMessage(static_cast<int>(id), CB_GETCURSEL, 0, 0));
}

BOOL ClK050ShuD::OnInitDialog() {
  CDialog::OnInitDialog();
  // A set-up failure ends the dialog with a negative code, which DoModal returns in place of IDOK
  // or IDCANCEL.
  if (!m_proc) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  // kFuncKeyMsg is handed over here and comes back in WindowProc with the key in wParam.
  if (!m_sub->InitDll(this, K050ShuModule(), IDD_K050_SHU, kFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (UINT id : kK050PeriodLists)
      if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->SetFont(fix);
  SetDlgItemText(IDC_K050S_GUIDE, kK050Guide);
  // The pull-downs: a failure is shown and the set-up goes on.
  const struct {
    UINT id;
    short kind;
    int32_t code;
    unsigned short first;
  } pulls[] = {{IDC_K050S_GROUP, 11, m_cond.Group, PULL_SHITEINASHI}, {IDC_K050S_BUMON, 5, m_cond.Bumon, PULL_ZENSHA}};
  for (const auto& p : pulls) {
    long r = 0;
    try {
      r = m_sub->PullMakeList(p.id, p.kind, static_cast<unsigned long>(p.code), static_cast<unsigned long>(-1), p.first);
    } catch (const _com_error& e) {
      // Keeps the COM error's own details for the message; the catch-all below can only name the
      // call. Both end in the same code, -10100.
      ClMsgMgr::Instance()->SetDtlMsg(e);
      r = -10100;
    } catch (...) {
      ClMsgMgr::Instance()->SetDtlMsg("PullMakeList");
      r = -10100;
    }
    if (r != 0) Show(r);
  }
  CheckDlgButton(IDC_K050S_ALLITEM, m_cond.AllItems ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K050S_ZEROITEM, m_cond.HideZero ? BST_CHECKED : BST_UNCHECKED);
  long now = 0, first = 0;
  // Without a current month both values become 200101, so the year lists offer 2001 alone.
  if (ClGyomuMgr::Instance()->GetNowYM(&now, &first) < 0) now = 200101, first = 200101;
  FillPeriod(now, first);
  // Runs while the bonus box has not yet been set from m_cond, so that AutoBonus can make its
  // first choice. It also rebuilds BonusDates, which is why a stored bonus period is looked up
  // again by date further down.
  FillBonus(now, first);
  for (int i = 0; i < 5; ++i)
    CheckDlgButton(static_cast<int>(kK050Radios[i]), m_cond.SyainSel == i ? BST_CHECKED : BST_UNCHECKED);
  // The period and payment lists take the department list's row height; a failed query answers -1
  // and changes nothing.
  const LRESULT h = SendDlgItemMessage(IDC_K050S_BUMON, CB_GETITEMHEIGHT, 0, 0);
  if (h > 0)
    for (UINT id : kK050PeriodLists) SendDlgItemMessage(static_cast<int>(id), CB_SETITEMHEIGHT, 0, h);
  if (m_cond.BonusChosen) {
    const long end = wp::PartsToYmd(m_cond.BonusEndYear, m_cond.BonusEndMonth, m_cond.BonusEndDay);
    const long start = wp::PartsToYmd(m_cond.BonusStartYear, m_cond.BonusStartMonth, m_cond.BonusStartDay);
    int e = -1, s = -1;
    // Payments run from the newest year down, so the end is met before the start or in the same
    // pass. With 20240710 and 20231210 on record and a stored period from 20231210 to 20240710, e
    // is 0 and s is 1, which selects positions 2 and 1. A date not found stays -1 and selects
    // position 0.
    for (int i = 0; i < kPayments && m_cond.BonusDates[i]; ++i) {
      if (e < 0 && m_cond.BonusDates[i] == end) e = i;
      if (m_cond.BonusDates[i] == start) {
        s = i;
        break;
      }
    }
    CheckDlgButton(IDC_K050S_BONUS, BST_CHECKED);
    SendDlgItemMessage(IDC_K050S_BONUS_FROM, CB_SETCURSEL, static_cast<WPARAM>(s + 1), 0);
    SendDlgItemMessage(IDC_K050S_BONUS_TO, CB_SETCURSEL, static_cast<WPARAM>(e + 1), 0);
  } else {
    CheckDlgButton(IDC_K050S_BONUS, BST_UNCHECKED);
    EnableBonus(false);
  }
  for (int i = 0; i < kTips; ++i) {
    m_tip[i] = new (std::nothrow) ClStatictip;
    if (m_tip[i]) m_tip[i]->SetToolTip(this, kK050TipIds[i], kK050TipTexts[i], 800, 30000, 500);
  }
  // Set last, so that OnCommand recalculates the payments only once the lists and m_newest are in
  // place.
  m_ready = true;
  return TRUE;
}

// Both arguments are year and month as YYYYMM. With now 202407, first 201804 and a past year of
// 2020, the lists run from 2024 down to 2020, and 2022 sits at position 2.
void ClK050ShuD::FillPeriod(long now, long first) {
  m_newest = now / 100;
  long oldest = first / 100, past = 0;
  // A failing look-up limits nothing: the earliest processing year holds.
  if (ClGyomuMgr::Instance()->GetPayBonusPastYear(&past) == 0 && past > oldest) oldest = past;
  // Keeps at least one year in the lists, even when the limit lies after the current year.
  if (oldest > m_newest) oldest = m_newest;
  for (UINT id : {IDC_K050S_FROMYEAR, IDC_K050S_TOYEAR}) {
    SendDlgItemMessage(static_cast<int>(id), CB_RESETCONTENT, 0, 0);
    const long want = id == IDC_K050S_FROMYEAR ? m_cond.StartYear : m_cond.EndYear;
    // A stored year outside the range falls back to position 0, the newest year.
    int select = 0;
    for (long y = m_newest; y >= oldest; --y) {
      const std::string t = m_proc->FormatNen(y, now % 100 ? now % 100 : 1, 0);
      const int at = static_cast<int>(SendDlgItemMessage(static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str())));
      if (y == want) select = at;
    }
    SendDlgItemMessage(static_cast<int>(id), CB_SETCURSEL, static_cast<WPARAM>(select), 0);
  }
  for (UINT id : {IDC_K050S_FROMMONTH, IDC_K050S_TOMONTH}) {
    SendDlgItemMessage(static_cast<int>(id), CB_RESETCONTENT, 0, 0);
    for (int m = 1; m <= 12; ++m) {
      char t[16];
      std::snprintf(t, sizeof t, "%2d月", m);
      SendDlgItemMessage(static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    const long want = id == IDC_K050S_FROMMONTH ? m_cond.StartMonth : m_cond.EndMonth;
    // Months sit at position month - 1; a stored value outside 1 to 12 selects January.
    SendDlgItemMessage(static_cast<int>(id), CB_SETCURSEL, static_cast<WPARAM>(want >= 1 && want <= 12 ? want - 1 : 0), 0);
  }
}

void ClK050ShuD::FillBonus(long now, long first) {
  for (UINT id : {IDC_K050S_BONUS_FROM, IDC_K050S_BONUS_TO}) {
    SendDlgItemMessage(static_cast<int>(id), CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("対象なし"));
  }
  // A zero marks the end of the dates for the loops that read them. A full array has no such mark,
  // so those loops also stop at kPayments.
  std::memset(m_cond.BonusDates, 0, sizeof m_cond.BonusDates);
  // The limits cover whole years: first 201804 and now 202407 give 20180101 to 20241231.
  const long lo = (first / 100) * 10000 + 101, hi = (now / 100) * 10000 + 1231;
  int n = 0;
  for (long y = now / 100; y >= first / 100 && n < kPayments; --y) {
    int32_t dates[6] = {};
    // Element 0 has to repeat the year asked for; otherwise, or on a failed look-up, the year is
    // skipped. Elements 1 to 5 are the payments, and an empty one falls below lo.
    if (m_proc->GetSyoyoDates(y, dates) < 0 || dates[0] != y) continue;
    for (int k = 5; k >= 1 && n < kPayments; --k) {
      const long d = dates[k];
      if (d < lo || d > hi) continue;
      char t[64];
      std::snprintf(t, sizeof t, "%s%d回", m_proc->FormatNen(y, d / 100 % 100, 0).c_str(), k);
      for (UINT id : {IDC_K050S_BONUS_FROM, IDC_K050S_BONUS_TO})
        SendDlgItemMessage(static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
      // Stored in the same pass as the two list entries, which keeps position = index + 1.
      m_cond.BonusDates[n++] = static_cast<int32_t>(d);
    }
  }
  // With no payment there is nothing to choose: the box is disabled and both lists stay on their
  // first entry.
  if (n == 0) {
    if (CWnd* w = GetDlgItem(IDC_K050S_BONUS)) w->EnableWindow(FALSE);
    for (UINT id : {IDC_K050S_BONUS_FROM, IDC_K050S_BONUS_TO}) SendDlgItemMessage(static_cast<int>(id), CB_SETCURSEL, 0, 0);
    return;
  }
  AutoBonus();
}

void ClK050ShuD::AutoBonus() {
  // While the box is checked the choice is the user's, and a change of period must not overwrite
  // it.
  if (IsDlgButtonChecked(IDC_K050S_BONUS) == BST_CHECKED) return;
  const long sy = m_newest - Sel(IDC_K050S_FROMYEAR), sm = Sel(IDC_K050S_FROMMONTH) + 1;
  const long ey = m_newest - Sel(IDC_K050S_TOYEAR), em = Sel(IDC_K050S_TOMONTH) + 1;
  // Day 31 serves as an upper bound for any month, since the dates are only compared as numbers.
  const long s = sy * 10000 + sm * 100 + 1, e = ey * 10000 + em * 100 + 31;
  int n = 0;
  while (n < kPayments && m_cond.BonusDates[n]) ++n;
  int from = 0, to = 0;
  // The from list takes the oldest payment in the period, the to list the newest. With 20241210,
  // 20240710 and 20231210 and the period January to December 2024, from becomes 2 and to becomes
  // 1. If none falls inside, both stay 0.
  for (int i = n - 1; i >= 0 && !from; --i)
    if (m_cond.BonusDates[i] >= s && m_cond.BonusDates[i] <= e) from = i + 1;
  for (int i = 0; i < n && !to; ++i)
    if (m_cond.BonusDates[i] >= s && m_cond.BonusDates[i] <= e) to = i + 1;
  SendDlgItemMessage(IDC_K050S_BONUS_FROM, CB_SETCURSEL, static_cast<WPARAM>(from), 0);
  SendDlgItemMessage(IDC_K050S_BONUS_TO, CB_SETCURSEL, static_cast<WPARAM>(to), 0);
}

void ClK050ShuD::EnableBonus(bool on) {
  for (UINT id : kK050BonusCtrls)
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

void ClK050ShuD::OnBonusSwitch() {
  const bool on = IsDlgButtonChecked(IDC_K050S_BONUS) == BST_CHECKED;
  EnableBonus(on);
  m_cond.BonusChosen = on ? 1 : 0;
  // Switching on leaves the shown payments as a starting point, because AutoBonus returns at once;
  // switching off derives them from the period again.
  AutoBonus();
}

// Leaves the dialog open with the focus on the list to correct. OnStart returns straight after it,
// before m_cond is replaced.
void ClK050ShuD::Refuse(long id, UINT focus) {
  Show(id);
  GotoDlgCtrl(GetDlgItem(static_cast<int>(focus)));
}

void ClK050ShuD::OnStart() {
  if (!m_sub) return;
  // Starting from m_cond keeps the values that have no control here, among them BonusDates, which
  // is read below.
  StK050SYUKEIINFO c = m_cond;
  c.Group = m_sub->GetCurCode(IDC_K050S_GROUP);
  c.Bumon = m_sub->GetCurCode(IDC_K050S_BUMON);
  if (c.Group < 0) c.Group = 0;
  if (c.Bumon < 0) c.Bumon = 0;
  c.AllItems = IsDlgButtonChecked(IDC_K050S_ALLITEM) == BST_CHECKED ? 1 : 0;
  c.HideZero = IsDlgButtonChecked(IDC_K050S_ZEROITEM) == BST_CHECKED ? 1 : 0;
  c.StartYear = static_cast<int32_t>(m_newest - Sel(IDC_K050S_FROMYEAR));
  c.StartMonth = Sel(IDC_K050S_FROMMONTH) + 1;
  c.EndYear = static_cast<int32_t>(m_newest - Sel(IDC_K050S_TOYEAR));
  c.EndMonth = Sel(IDC_K050S_TOMONTH) + 1;
  const long start = long(c.StartYear) * 100 + c.StartMonth, end = long(c.EndYear) * 100 + c.EndMonth;
  if (start > end) return Refuse(-25301, IDC_K050S_FROMYEAR);
  // Counts the distance in months: 2024/04 to 2025/03 is 11 and passes, 2024/04 to 2025/04 is 12
  // and is refused.
  if ((long(c.EndYear) * 12 + c.EndMonth) - (long(c.StartYear) * 12 + c.StartMonth) >= 12)
    return Refuse(-25307, IDC_K050S_FROMYEAR);
  c.BonusChosen = IsDlgButtonChecked(IDC_K050S_BONUS) == BST_CHECKED ? 1 : 0;
  if (c.BonusChosen) {
    const int a = Sel(IDC_K050S_BONUS_FROM), b = Sel(IDC_K050S_BONUS_TO);
    if (a == 0 && b != 0) return Refuse(-25310, IDC_K050S_BONUS_FROM);
    if (a != 0 && b == 0) return Refuse(-25310, IDC_K050S_BONUS_TO);
    // A larger position is an older payment, so from must not be smaller than to. The next check
    // allows ten payments at most: positions 10 and 1 differ by 9 and pass.
    if (a < b) return Refuse(-25309, IDC_K050S_BONUS_FROM);
    if (a - b > 9) return Refuse(-25311, IDC_K050S_BONUS_FROM);
    c.BonusStartChoice = a, c.BonusEndChoice = b;
    const int32_t ds = a > 0 ? c.BonusDates[a - 1] : 0, de = b > 0 ? c.BonusDates[b - 1] : 0;
    c.BonusStartYear = ds / 10000, c.BonusStartMonth = ds / 100 % 100;
    c.BonusEndYear = de / 10000, c.BonusEndMonth = de / 100 % 100;
    // One-sided choices were refused above, so false means that neither end is chosen: year and
    // month are then 0, and the days 1 and 31.
    const bool both = a != 0 && b != 0;
    c.BonusStartDay = both ? ds % 100 : 1;
    c.BonusEndDay = both ? de % 100 : 31;
  } else {
    // Without the switch the bonus period is the ledger period, from day 1 of its first month to
    // day 31 of its last.
    c.BonusStartYear = c.StartYear, c.BonusStartMonth = c.StartMonth, c.BonusStartDay = 1;
    c.BonusEndYear = c.EndYear, c.BonusEndMonth = c.EndMonth, c.BonusEndDay = 31;
  }
  // If no button is checked, the earlier SyainSel stays.
  for (int i = 0; i < 5; ++i)
    if (IsDlgButtonChecked(static_cast<int>(kK050Radios[i])) == BST_CHECKED) c.SyainSel = i;
  m_cond = c;
  m_ready = false;
  EndDialog(IDOK);
}

void ClK050ShuD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "K/k050shudlg.htm"); }

// Enter is passed on as a key and the base handler is not called, so only OnStart closes the
// dialog with IDOK.
void ClK050ShuD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClK050ShuD::OnCancel() {
  // A nonzero answer means that this cancel does not close the dialog.
  if (m_sub && m_sub->CheckPullDown()) return;
  m_ready = false;
  EndDialog(IDCANCEL);
}

BOOL ClK050ShuD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == IDC_K050S_START) return OnStart(), TRUE;
    if (id == IDC_K050S_HELP) return OnHelp(), TRUE;
    if (id == IDC_K050S_BONUS) return OnBonusSwitch(), TRUE;
  }
  if (m_ready && code == CBN_SELCHANGE &&
      (id == IDC_K050S_FROMYEAR || id == IDC_K050S_FROMMONTH || id == IDC_K050S_TOYEAR || id == IDC_K050S_TOMONTH)) {
    AutoBonus();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClK050ShuD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKeyMsg) {
    if (wParam == VK_F1) OnHelp();
    else if (wParam == VK_F12) OnStart();
    // Other function keys that arrive by this message are swallowed.
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
