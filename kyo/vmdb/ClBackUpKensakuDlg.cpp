// Dialog 10452, the search of the stored backup files (see
// ClBackUpKensakuDlg.h).
#include "ClBackUpKensakuDlg.h"

#include <cstdio>
#include <new>

#include "ClCalendar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "wlib/convymd.h"

namespace {
// Lets the user edit five search conditions that belong to the caller: two dates, office name,
// file name and kind of backup. The constructor keeps only pointers to them; OnInitDialog shows
// their values and OnKaisi writes them back once both dates pass, so leaving any other way changes
// nothing. A date is a yyyymmdd number outside the dialog, with 0 for an open end, and era or
// western text inside it, as m_gengo tells. m_lastFrom and m_lastTo hold the last accepted text of
// each date field, and typing, the calendar and the search all go through them.
constexpr UINT kKensakuDlg = 10452, kKensakuFrom = 10607, kKensakuTo = 10608, kKensakuOffice = 10600,
               kKensakuFile = 10601, kKensakuBackup = 10602, kKensakuAuto = 10603, kKensakuAll = 10604;
}  // namespace

// The two range entries cover both date fields with one handler each, which needs their ids to
// stay next to each other.
BEGIN_MESSAGE_MAP(ClBackUpKensakuDlg, CDialog)
  ON_BN_CLICKED(10605, OnKaisi)
  ON_BN_CLICKED(10606, OnCancelBtn)
  ON_BN_CLICKED(3, OnHelpBtn)
  ON_BN_CLICKED(10609, OnCalendarFrom)
  ON_BN_CLICKED(10610, OnCalendarTo)
  ON_CONTROL_RANGE(EN_KILLFOCUS, kKensakuFrom, kKensakuTo, OnKillDate)
  ON_CONTROL_RANGE(EN_SETFOCUS, kKensakuFrom, kKensakuTo, OnSetDate)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_MESSAGE(WM_CALENDAR_PICKED, OnPicked)
END_MESSAGE_MAP()

ClBackUpKensakuDlg::ClBackUpKensakuDlg(long* dateFrom, long* dateTo, CString* office, CString* file, long* kind,
                                       CWnd* parent)
    : CDialog(kKensakuDlg, parent), m_from(dateFrom), m_to(dateTo), m_office(office), m_file(file), m_kind(kind) {}

ClBackUpKensakuDlg::~ClBackUpKensakuDlg() { delete m_pSub; }

INT_PTR ClBackUpKensakuDlg::DoModal() {
  // The guard lasts until the modal run ends, so the dialog's resources are sought in KyoModule()
  // throughout.
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

// Returns 1 for a usable text and 0 for a bad one, with *ymd left at 0. Empty text is usable and
// also gives 0, so a caller must look at the return value to tell the two apart.
int ClBackUpKensakuDlg::YMDCheck(const CString& text, long* ymd) {
  *ymd = 0;
  if (text.IsEmpty()) return 1;
  CConvYmd conv;
  LONG v = 0;
  if (!conv.ConvSeireki(&v, text) || v <= 0) return 0;
  // 20130231 splits into 2013, 2 and 31; February 2013 has 28 days, so it is refused.
  const short y = static_cast<short>(v / 10000), m = static_cast<short>(v / 100 % 100), d = static_cast<short>(v % 100);
  if (conv.CheckDate(v) != 0 || m < 1 || m > 12 || d < 1 || d > conv.GetMaxDay(y, m)) return 0;
  *ymd = v;
  return 1;
}

// Rewrites the text in place in the display style and returns 1; a text that is no date stays
// untouched and gives 0.
int ClBackUpKensakuDlg::ConvDateText(CString* text, long western) {
  if (text->IsEmpty()) return 1;
  // An unset date reaches here as "0" when OnInitDialog prints the caller's number, and must show
  // as an empty field.
  if (*text == "0") {
    text->Empty();
    return 1;
  }
  long ymd = 0;
  if (!YMDCheck(*text, &ymd)) return 0;
  CConvYmd conv;
  CString out;
  if (western) conv.ConvSeireki(out, static_cast<LONG>(ymd), 0);
  else conv.ConvWareki(out, static_cast<LONG>(ymd), 0);
  *text = out;
  return 1;
}

BOOL ClBackUpKensakuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Created and initialised before the fields are set up, because SetFep below is called on it. A
  // failure on the way ends the dialog with the negative code as DoModal's result.
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    msg->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), kKensakuDlg, kKyoFuncKeyMsg, 0, kKyoRadioMsg, 0, 0, 1)) {
    msg->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  CenteringDialog(this);
  const long kind = *m_kind;
  CheckRadioButton(kKensakuBackup, kKensakuAll, kind == 7 ? kKensakuBackup : kind == 8 ? kKensakuAuto : kKensakuAll);
  // The limit holds for typing only; the longer era texts set by the program still fit.
  SendDlgItemMessage(kKensakuFrom, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(kKensakuTo, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(kKensakuOffice, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessage(kKensakuFile, EM_LIMITTEXT, 40, 0);
  m_pSub->SetFep(kKensakuOffice, 0, 3, 4, 0, 0);
  m_pSub->SetFep(kKensakuFile, 0, 3, 4, 0, 0);
  // The date style must be known before the two dates are turned into text below.
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_gengo)) {
    msg->DispErrMsg(this, r, 0, "");
    EndDialog(static_cast<int>(r));
    return FALSE;
  }
  char t[16];
  std::snprintf(t, sizeof t, "%ld", *m_from);
  m_lastFrom = t;
  ConvDateText(&m_lastFrom, m_gengo);
  std::snprintf(t, sizeof t, "%ld", *m_to);
  m_lastTo = t;
  ConvDateText(&m_lastTo, m_gengo);
  SetDlgItemText(kKensakuFrom, m_lastFrom);
  SetDlgItemText(kKensakuTo, m_lastTo);
  SetDlgItemText(kKensakuOffice, *m_office);
  SetDlgItemText(kKensakuFile, *m_file);
  GetDlgItem(kKensakuFrom)->SetFocus();
  // FALSE keeps the focus just set; TRUE would let the dialog manager move it to the first
  // control.
  return FALSE;
}

void ClBackUpKensakuDlg::OnSetDate(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

// An impossible date returns silently to the last valid one.
void ClBackUpKensakuDlg::OnKillDate(UINT id) {
  CString text;
  GetDlgItemText(id, text);
  CString& last = id == kKensakuFrom ? m_lastFrom : m_lastTo;
  // The field is rewritten in either case: a good entry comes back in display style, a bad one is
  // replaced. An emptied field counts as good and clears that end of the range.
  if (ConvDateText(&text, m_gengo)) last = text;
  SetDlgItemText(id, last);
}

void ClBackUpKensakuDlg::OnKaisi() {
  const long kind = IsDlgButtonChecked(kKensakuBackup) ? 7 : IsDlgButtonChecked(kKensakuAuto) ? 8 : -1;
  long from = 0, to = 0;
  // F12 can arrive while the date field still has the focus, before its kill-focus handler has
  // run, so the check is run by hand.
  OnKillDate(kKensakuFrom);
  // Can still fail when the caller's own number was no date, since OnInitDialog then keeps its
  // bare digits.
  if (!YMDCheck(m_lastFrom, &from)) {
    GetDlgItem(kKensakuFrom)->SetFocus();
    return;
  }
  OnKillDate(kKensakuTo);
  if (!YMDCheck(m_lastTo, &to)) {
    GetDlgItem(kKensakuTo)->SetFocus();
    return;
  }
  // Compared only when both ends are set; the same day twice is a valid range.
  if (from && to && from > to) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10831, 0, "");
    GetDlgItem(kKensakuFrom)->SetFocus();
    return;
  }
  *m_from = from;
  *m_to = to;
  GetDlgItemText(kKensakuOffice, *m_office);
  GetDlgItemText(kKensakuFile, *m_file);
  *m_kind = kind;
  CDialog::OnOK();
}

void ClBackUpKensakuDlg::OnCancelBtn() { CDialog::OnCancel(); }

void ClBackUpKensakuDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "common/BackUpKensakuDlg.htm"); }

// Enter goes to the key handling of m_pSub instead of closing the dialog; OnKaisi calls the base
// OnOK itself when the search is accepted.
void ClBackUpKensakuDlg::OnOK() { m_pSub->DialogKeyDown(13); }

LRESULT ClBackUpKensakuDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F12) OnKaisi();
  else if (key == VK_F1) OnHelpBtn();
  else if (key == VK_ESCAPE) EndDialog(10606);
  return 0;
}

// While the calendar window is open Esc is passed on, so it does not end this dialog under it.
// Down and Enter lead from the first date to the second and on to the office name, Up leads back,
// and elsewhere these keys keep their normal effect.
BOOL ClBackUpKensakuDlg::PreTranslateMessage(MSG* msg) {
  // Esc is the dialog's own key: it ends with the cancel button's id.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !(m_calendar && m_calendar->m_hWnd)) {
    EndDialog(10606);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_DOWN || msg->wParam == VK_RETURN || msg->wParam == VK_UP)) {
    CWnd* f = GetFocus();
    const int id = f ? f->GetDlgCtrlID() : 0;
    const bool down = msg->wParam != VK_UP;
    UINT to = 0;
    if (down && id == static_cast<int>(kKensakuFrom)) to = kKensakuTo;
    else if (down && id == static_cast<int>(kKensakuTo)) to = kKensakuOffice;
    else if (!down && id == static_cast<int>(kKensakuOffice)) to = kKensakuTo;
    else if (!down && id == static_cast<int>(kKensakuTo)) to = kKensakuFrom;
    if (to) {
      GetDlgItem(to)->SetFocus();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClBackUpKensakuDlg::Calendar(UINT edit, UINT button) {
  GetDlgItem(edit)->SetFocus();
  CRect r;
  GetDlgItem(button)->GetWindowRect(&r);
  CString text;
  GetDlgItemText(edit, text);
  // In era mode the calendar is handed western text; in western mode the field already has it.
  if (m_gengo == 0) ConvDateText(&text, 1);
  // OnPicked learns from this which field the chosen day belongs to.
  m_picking = edit;
  m_calendar.reset(new (std::nothrow) ClCalendar);
  if (m_calendar && m_calendar->CreatePopup(r, &text, this)) m_calendar->SetFocus();
}

void ClBackUpKensakuDlg::OnCalendarFrom() { Calendar(kKensakuFrom, 10609); }
void ClBackUpKensakuDlg::OnCalendarTo() { Calendar(kKensakuTo, 10610); }

LRESULT ClBackUpKensakuDlg::OnPicked(WPARAM, LPARAM day) {
  const SYSTEMTIME* st = reinterpret_cast<const SYSTEMTIME*>(day);
  // The message carries a pointer to the day; without one there is nothing to take over.
  if (!st) return 0;
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", st->wYear, st->wMonth, st->wDay);
  CString text = t;
  // 25 January 2013 arrives as "20130125" and gets the display style here. The text is also stored
  // as the last accepted one, so a later bad entry returns to the picked day.
  ConvDateText(&text, m_gengo);
  (m_picking == kKensakuFrom ? m_lastFrom : m_lastTo) = text;
  SetDlgItemText(m_picking, text);
  GetDlgItem(m_picking)->SetFocus();
  return 0;
}
