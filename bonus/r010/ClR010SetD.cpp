// Dialog 4176 (see ClR010SetD.h).
#include "ClR010SetD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClR010Proc.h"
#include "plib/cmncheck.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "res/R010_res.h"
#include "win/ctl.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {


CString R010SetDDateText(long ymd, long gengo) {
  CString s;
  if (ymd <= 0 || !CConvYmd().ConvSpDate(s, ymd, 0, gengo ? 1 : 0)) s.Empty();
  return s;
}

// Returns 0 both for a blank text and for one that is no date; a caller that must tell them apart
// has to look at the text itself.
long ParseDate(const CString& text) {
  LONG d = 0;
  return ClCmnCheck().YMDCheck(text, &d) ? d : 0;
}
}  // namespace

// One dialog serves two modes: 1 creates a round, anything else chooses an existing one.
// OnInitDialog fills the controls for the mode, and OnAccept, from the button or F12, runs the
// matching check. The checks write into the caller's m_target as they go, so its content counts
// only after IDOK.
BEGIN_MESSAGE_MAP(ClR010SetD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_R010SET_OK, OnAccept)
  ON_BN_CLICKED(IDC_R010SET_HELP, OnHelp)
  ON_EN_SETFOCUS(IDC_R010SET_NAME, OnNameFocus)
  ON_EN_SETFOCUS(IDC_R010SET_DATE, OnDateFocus)
  ON_EN_KILLFOCUS(IDC_R010SET_DATE, OnDateLeave)
END_MESSAGE_MAP()

ClR010SetD::ClR010SetD(CWnd* parent, ClR010Proc* proc, long mode, const StR010LISTDATA* prev, StR010LISTDATA* target,
                       long gengo, long currentYC, bool* changed, long latestYM, long introYM, long hasu)
    : CDialog(IDD_R010_SET, parent),
      m_proc(proc),
      m_mode(mode),
      m_prev(prev),
      m_target(target),
      m_lGengo(gengo),
      m_oldDate(target ? target->PayDate : 0),
      m_lCurrentYC(currentYC),
      m_changed(changed),
      m_lLatestYM(latestYM),
      m_lIntroYM(introYM),
      m_lHasu(hasu) {}

ClR010SetD::~ClR010SetD() { delete m_pSub; }

INT_PTR ClR010SetD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

// The month decides the era, so 201904 and 201905 can give different names for the same year. The
// last four characters are then cut, two digits and a double-byte sign, which relies on the
// converted text ending with the month.
CString ClR010SetD::YearText(long yearMonth, long gengo) {
  CString s;
  CConvYmd().ConvYMFromSeirekiYM(yearMonth, gengo ? 1 : 0, 3, s);
  // Without the month ("12月").
  return s.GetLength() > 4 ? s.Left(s.GetLength() - 4) : s;
}

// In western style round 2 of 2025 reads "2025年 2回" and the month is ignored. In era style a month
// of 0 counts as January.
CString ClR010SetD::RoundText(long year, long month, long number, long gengo) {
  CString s;
  if (gengo) s.Format("%4ld年%2ld回", year, number);
  else s.Format("%s%2ld回", YearText(year * 100 + (month ? month : 1), 0).GetString(), number);
  return s;
}

// Hands the code back, so that a caller can report and leave in one statement. The focus moves
// after the message is closed, putting the user on the field to correct.
long ClR010SetD::Fail(long id, UINT focus) {
  ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
  if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  return id;
}

BOOL ClR010SetD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    // No message here: the negative code comes back from DoModal and the parent shows it.
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R010_SET, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  SendDlgItemMessage(IDC_R010SET_NAME, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessage(IDC_R010SET_DATE, EM_LIMITTEXT, 16, 0);
  CString message;
  if (m_mode == 1) {
    SetWindowText("賞与作成");
    // A round to be created has no settled pay date, so its year is named as of December, 202512
    // for 2025.
    message.Format("%s%2ld回賞与を作成します。", YearText(m_target->Year * 100L + 12, m_lGengo).GetString(),
                   static_cast<long>(m_target->Number));
    LONG today = 0;
    CConvYmd().GetNowDate(&today);
    SetDlgItemText(IDC_R010SET_DATE, R010SetDDateText(today, m_lGengo));
    SetDlgItemText(IDC_R010SET_OK, "作成(F12)");
  } else {
    SetWindowText("賞与選択");
    message.Format("現在賞与年回を%s%2ld回賞与に設定します。",
                   YearText(m_target->Year * 100L + (m_target->Month ? m_target->Month : 1), m_lGengo).GetString(),
                   static_cast<long>(m_target->Number));
    SetDlgItemText(IDC_R010SET_NAME, m_target->Name);
    SetDlgItemText(IDC_R010SET_DATE, R010SetDDateText(wp::DateToYmd(m_target->PayDate), m_lGengo));
    SetDlgItemText(IDC_R010SET_OK, "設定(F12)");
    // A round already processed keeps its date. The disabled control is also the signal by which
    // AcceptChoose skips the date checks.
    if (m_target->Status) {
      GetDlgItem(IDC_R010SET_DATE)->EnableWindow(FALSE);
      GetDlgItem(IDC_R010SET_DATELABEL)->EnableWindow(FALSE);
    }
  }
  SetDlgItemText(IDC_R010SET_MESSAGE, message);
  GetDlgItem(IDC_R010SET_NAME)->SetFocus();
  return FALSE;
}

void ClR010SetD::OnNameFocus() { SendDlgItemMessage(IDC_R010SET_NAME, EM_SETSEL, 0, -1); }
void ClR010SetD::OnDateFocus() { SendDlgItemMessage(IDC_R010SET_DATE, EM_SETSEL, 0, -1); }

// A date is put in display form; a text that names no date (2025/02/30) is
// refused where it was typed and kept for correction, never emptied. Only
// while the focus stays in the dialog: a closing dialog says nothing.
void ClR010SetD::OnDateLeave() {
  CString text;
  GetDlgItemText(IDC_R010SET_DATE, text);
  const long ymd = ParseDate(text);
  if (ymd) {
    SetDlgItemText(IDC_R010SET_DATE, R010SetDDateText(ymd, m_lGengo));
    return;
  }
  text.Trim();
  // EN_KILLFOCUS comes after the focus has moved, so this is the window that receives it, or null
  // if it went to another program. A blank field is let go here and refused only on acceptance.
  CWnd* focus = CWnd::GetFocus();
  if (text.IsEmpty() || m_bRefusing || !focus || (focus != this && !IsChild(focus))) return;
  // The message box and the SetFocus in Fail move the focus again and can bring this handler back
  // in; the flag stops a second refusal from inside the first.
  m_bRefusing = true;
  ClMsgMgr::Instance()->SetDtlMsg("");  // a refusal at the field: no operation's detail
  Fail(-17002, IDC_R010SET_DATE);
  m_bRefusing = false;
}

// The order matters: the year and number may change in the date check, and the counter check after
// it must use the final year. Negative results are errors and put the focus on the date, while
// positive codes are questions or notices.
bool ClR010SetD::AcceptCreate() {
  CString name, text;
  GetDlgItemText(IDC_R010SET_NAME, name);
  if (name.IsEmpty()) return Fail(-17001, IDC_R010SET_NAME), false;
  std::snprintf(m_target->Name, sizeof m_target->Name, "%s", name.GetString());
  GetDlgItemText(IDC_R010SET_DATE, text);
  const long ymd = ParseDate(text);
  if (!ymd) return Fail(-17002, IDC_R010SET_DATE), false;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (GetDlgItem(IDC_R010SET_DATE)->IsWindowEnabled()) {
    long number = 0;
    long r = m_proc->CheckPayDate(ymd, true, *m_target, *m_prev, m_lLatestYM, m_lIntroYM, &number);
    if (r < 0) return Fail(r, IDC_R010SET_DATE), false;
    // A first round dated in the year before is offered as that year's next round. For round 1 of
    // 2025 and a date of 20241225 the target becomes, for example, round 3 of 2024, once the user
    // agrees.
    if (r == 17011) {
      CString round;
      round.Format("%s%2ld", YearText(ymd / 100, m_lGengo).GetString(), number);
      if (msg->DispNmlMsg(this, 17011, nullptr, round.GetString()) == IDNO) {
        GetDlgItem(IDC_R010SET_DATE)->SetFocus();
        return false;
      }
      m_target->Year -= 1;
      m_target->Number = static_cast<int32_t>(number);
    }
  }
  if (m_lHasu) {
    long r = m_proc->CheckPayCounter(ymd, m_target->Year);
    if (r < 0) return Fail(r, IDC_R010SET_DATE), false;
    if (r == 17004 && msg->DispNmlMsg(this, 17004, nullptr) == IDNO) return false;
  }
  // A notice only, for pay dates from April 2003 on: 20030331 gives 200303 and passes quietly,
  // 20030401 does not.
  if (ymd / 100 > 200303 && m_lTotalReturns == 0) {
    const char* y = m_lGengo ? "2003年" : "平成15年";
    msg->DispNmlMsg(this, 17007, nullptr, y, y);
  }
  m_target->PayDate = wp::YmdToDate(ymd);
  // Derived from the pay date just as LoadList does, so target matches the row that will be loaded
  // later.
  m_target->Month = static_cast<int32_t>(ymd / 100 % 100);
  return true;
}

// m_changed tells the parent whether the round's row must be rewritten. It stays as passed in when
// the user merely picks the round, and Choose then leaves that row alone.
bool ClR010SetD::AcceptChoose() {
  CString name, text;
  GetDlgItemText(IDC_R010SET_NAME, name);
  if (name.IsEmpty()) return Fail(-17001, IDC_R010SET_NAME), false;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // The edit control's modify flag is cleared when text is set by program, so the name filled in
  // at start does not count, only what the user typed.
  if (SendDlgItemMessage(IDC_R010SET_NAME, EM_GETMODIFY, 0, 0)) {
    std::snprintf(m_target->Name, sizeof m_target->Name, "%s", name.GetString());
    *m_changed = true;
  }
  if (GetDlgItem(IDC_R010SET_DATE)->IsWindowEnabled()) {
    GetDlgItemText(IDC_R010SET_DATE, text);
    const long ymd = ParseDate(text);
    if (!ymd) return Fail(-17002, IDC_R010SET_DATE), false;
    // No place for a new number is needed, since 17011 can come back only on creation; here the
    // result is 1 or an error.
    long r = m_proc->CheckPayDate(ymd, false, *m_target, *m_prev, m_lLatestYM, m_lIntroYM, nullptr);
    if (r < 0) return Fail(r, IDC_R010SET_DATE), false;
    const long old = wp::DateToYmd(m_oldDate);
    // An unchanged date raises no questions. The comparison uses m_oldDate, kept from the start,
    // because the target's own date is overwritten below.
    if (ymd != old) {
      if (msg->DispNmlMsg(this, 17002, nullptr) != IDYES) return false;
      if (m_lHasu) {
        long c = m_proc->CheckPayCalendar(m_target->Year, m_oldDate, ymd);
        if (c < 0) return Fail(c, IDC_R010SET_DATE), false;
        if (c == 17009 && msg->DispNmlMsg(this, 17009, nullptr) == IDNO) return false;
      }
      // Told only if the change crosses the end of March 2003: 20030325 to 20030410 does, 20030410
      // to 20030510 does not.
      if (old / 100 < 200304 && ymd / 100 > 200303 && m_lTotalReturns == 0) {
        const char* y = m_lGengo ? "2003年" : "平成15年";
        msg->DispNmlMsg(this, 17007, nullptr, y, y);
      }
      *m_changed = true;
      m_target->PayDate = wp::YmdToDate(ymd);
      m_target->Month = static_cast<int32_t>(ymd / 100 % 100);
    }
  }
  // Switching away from the current round needs a confirmation of its own. A refusal closes the
  // dialog as cancelled instead of returning to the fields; the edits are lost with it, as the
  // parent passed a copy.
  if (m_target->Year * 100L + m_target->Number != m_lCurrentYC) {
    CString round;
    round.Format("%s%2ld", YearText(m_target->Year * 100L + (m_target->Month ? m_target->Month : 1), m_lGengo).GetString(),
                 static_cast<long>(m_target->Number));
    if (msg->DispNmlMsg(this, 17005, nullptr, round.GetString()) != IDYES) {
      EndDialog(IDCANCEL);
      return false;
    }
  }
  return true;
}

// A false result normally leaves the dialog open for correction.
void ClR010SetD::OnAccept() {
  if (m_mode == 1 ? AcceptCreate() : AcceptChoose()) EndDialog(IDOK);
}

void ClR010SetD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", m_mode == 1 ? "R/R010SETD.htm" : "R/R011dlg.htm"); }

// Enter goes to the key helper and does not accept the input by itself; IDOK is given only through
// OnAccept.
void ClR010SetD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// The key helper sees Escape first, and a zero result from it keeps the dialog open.
void ClR010SetD::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  EndDialog(IDCANCEL);
}

LRESULT ClR010SetD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnAccept();
  return 0;
}
