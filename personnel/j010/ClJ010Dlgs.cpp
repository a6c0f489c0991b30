// The personnel record window's dialogs: employee search (22079), code
// change (22122), column order (22157) and tags (22129).
#include "ClJ010Dlgs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClCSBridgeMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "res/QELBPSNL_res.h"
#include "win/commctrl.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace {

// The first number carries function keys: the CDialogSub helper gets it in J010OpenDialog, and
// each PreTranslateMessage below also sends it with the virtual key in wParam, so both routes meet
// in WindowProc.
constexpr UINT kJ010FuncKeyMsg = 1204, kJ010PullMsg = 1214, kJ010RadioMsg = 1294;

HINSTANCE J010Module() { return WmFindModule("QELBPSNL"); }

// Shows the message first and looks at the fatal flag afterwards, since the failure may arise
// while the message is up. A focus of 0 leaves the focus where it is, as ClJ010ColD::Move does.
void J010Error(CWnd* dlg, long id, int focus) {
  ClMsgMgr::Instance()->DispErrMsg(dlg, id, 0, "");
  if (!s_bFatalError && focus)
    if (CWnd* w = dlg->GetDlgItem(focus)) w->SetFocus();
}

CString J010Text(const CWnd* dlg, int id) {
  CString s;
  dlg->GetDlgItemText(id, s);
  return s;
}

// A code text as six digits, empty for none or 0.
void J010ShowCode(CWnd* dlg, int id) {
  // "42" becomes "000042", while "0" and "000000" clear the field. strtol stops at the first
  // non-digit, so "12a" becomes "000012".
  const CString t = J010Text(dlg, id);
  char b[16] = "";
  if (!t.IsEmpty()) {
    const long v = std::strtol(t.GetString(), nullptr, 10);
    if (v != 0) std::snprintf(b, sizeof b, "%06ld", v);
  }
  dlg->SetDlgItemText(id, b);
}

// Dates typed as yyyy/mm/dd, yyyymmdd or in era form (R.07/04/01).
bool J010ReadDate(const CString& t, double* dt) {
  // The parser gets the text as typed first; the retry below serves a bare run of eight digits.
  if (J010ParseDate(t.GetString(), dt)) return true;
  // SpanIncluding returns the leading digits, so its length is 8 just when all eight characters
  // are digits. "R.07/4/1" is also eight long and is kept out by this test.
  if (t.GetLength() == 8 && t.SpanIncluding("0123456789").GetLength() == 8) {
    char b[16];
    // The precisions cut the pieces out of one string: "20250401" gives "2025", "04" and "01",
    // joined as "2025/04/01". Whether that is a real date is left to the parser.
    std::snprintf(b, sizeof b, "%.4s/%.2s/%.2s", t.GetString(), t.GetString() + 4, t.GetString() + 6);
    return J010ParseDate(b, dt);
  }
  return false;
}

// Ends a dialog that the window's fatal failure caught open.
bool J010FatalEnd(CDialog* dlg) {
  // Runs at the head of each PreTranslateMessage, so the next message after the failure closes the
  // dialog. True tells the caller that the message is used up and must go no further.
  if (!s_bFatalError) return false;
  dlg->EndDialog(IDCANCEL);
  return true;
}

}  // namespace

// Creates the helper and binds it to the dialog. The result is 0 or a negative code, which the
// OnInitDialog methods hand to EndDialog so that it becomes the dialog's result. The helper is
// stored in *sub before InitDll runs, so the dialog's destructor frees it even when binding fails.
long J010OpenDialog(CDialog* dlg, UINT id, CDialogSub** sub) {
  *sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  // The nothrow form of new returns null instead of throwing, which is what makes this test work.
  if (!*sub) return -10000;
  CDlgSub().CenteringDialog(dlg);
  if (!(*sub)->InitDll(dlg, J010Module(), id, kJ010FuncKeyMsg, kJ010PullMsg, kJ010RadioMsg, 0, 0, 1)) return -10005;
  return 0;
}

// ---- employee search ---------------------------------------------------------------------------

ClJ010FindD::ClJ010FindD(CWnd* parent, ClJ010PrcBase* proc, UStJ010COND* cond)
    : CDialog(IDD_J010_FIND, parent), m_pProc(proc), m_pCond(cond) {}
// Just the helper is owned. The proc and the condition record belong to the caller and must
// outlive the dialog.
ClJ010FindD::~ClJ010FindD() { delete m_pSub; }

// Fills the controls from *m_pCond. The order matters: the helper first, then the lists and length
// limits, then the stored values, and last SetDependents, which reads the radio buttons set here.
BOOL ClJ010FindD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  // A nonzero result ends the dialog with that code before any control is touched, as the code
  // below uses m_pSub without testing it.
  if (long r = J010OpenDialog(this, IDD_J010_FIND, &m_pSub)) {
    EndDialog(r);
    return FALSE;
  }
  const UStJ010COND& c = *m_pCond;
  long r = 0;
  {
    // The lock covers the two list fills and nothing more. A failure is carried out of the block
    // in r, so the dialog is ended after the lock is released, and the second list is skipped when
    // the first one fails.
    ClLockAcr lk(m_pProc->m_lockData);
    r = m_pSub->PullMakeList(IDC_J010F_BUMON, 5, static_cast<unsigned long>(c.SelBumonID),
                             static_cast<unsigned long>(-1), PULL_ZENSHA);
    if (r >= 0)
      r = m_pSub->PullMakeList(IDC_J010F_GROUP, 30, static_cast<unsigned long>(c.WorkGroupID), 0, PULL_SHITEINASHI);
  }
  if (r < 0) {
    EndDialog(r);
    return FALSE;
  }
  auto* post = GetDlgItemAs<CComboBox>(IDC_J010F_POST);
  post->AddString("指定なし");
  // Code 0 stands for no choice of post, the same value Start stores when nothing is selected.
  post->SetItemData(0, 0);
  int sel = 0, longest = 8;
  // The item is selected before the count and detail calls, which take no item number of their
  // own.
  m_pProc->SelectItem(1014);
  for (long i = 0, n = m_pProc->GetImdtCount(); i < n; ++i) {
    const StIMDTINFO e = m_pProc->GetImdtInfo(i);
    const int k = post->AddString(e.DetailName);
    post->SetItemData(k, static_cast<DWORD_PTR>(e.SubID));
    // A stored post that is no longer in the list leaves sel at 0, so the dialog falls back to the
    // unspecified entry.
    if (e.SubID == c.PositionCode) sel = k;
    longest = std::max(longest, static_cast<int>(std::strlen(e.DetailName)));
  }
  post->SetCurSel(sel);
  // The width allows 6 pixels for each byte of the longest name, plus the scroll bar and 6 more. A
  // longest name of 20 bytes gives 120 + 6 = 126 pixels plus the scroll bar.
  post->SetDroppedWidth(longest * 6 + ::GetSystemMetrics(SM_CXVSCROLL) + 6);
  for (int id : {IDC_J010F_CODEFROM, IDC_J010F_CODETO}) GetDlgItemAs<CEdit>(id)->SetLimitText(6);
  GetDlgItemAs<CEdit>(IDC_J010F_KANA)->SetLimitText(30);
  // Ten characters fit both long forms, "2025/04/01" and "R.07/04/01".
  for (int id : {IDC_J010F_HIREFROM, IDC_J010F_HIRETO, IDC_J010F_RETFROM, IDC_J010F_RETTO, IDC_J010F_BIRTHFROM,
                 IDC_J010F_BIRTHTO})
    GetDlgItemAs<CEdit>(id)->SetLimitText(10);
  for (int id : {IDC_J010F_AGEFROM, IDC_J010F_AGETO}) GetDlgItemAs<CEdit>(id)->SetLimitText(2);
  m_pSub->SetKanaSheet(0, IDC_J010F_KANA, 3, 4);
  // Codes of 0 or less show as blank. This covers the -1 that Number returns for an empty field,
  // so an open bound survives being stored and shown again.
  auto code = [&](int id, long v) {
    char t[16] = "";
    if (v > 0) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(id, t);
  };
  code(IDC_J010F_CODEFROM, c.CodeFrom);
  code(IDC_J010F_CODETO, c.CodeTo);
  // The field is copied by its full size and the zeroed rest of the buffer ends the text. NameKana
  // therefore has to stay shorter than 32 bytes.
  char kana[32] = {};
  std::memcpy(kana, c.NameKana, sizeof c.NameKana);
  SetDlgItemText(IDC_J010F_KANA, kana);
  CheckDlgButton(IDC_J010F_MALE, c.SexMale ? 1 : 0);
  CheckDlgButton(IDC_J010F_FEMALE, c.SexFemale ? 1 : 0);
  // CheckRadioButton clears the whole id range before checking one, so the ids from IDC_J010F_ALL
  // to IDC_J010F_RETIRED must stay consecutive. An EmployState other than 1 or 2 shows as all.
  CheckRadioButton(IDC_J010F_ALL, IDC_J010F_RETIRED,
                   c.EmployState == 1 ? IDC_J010F_ACTIVE : c.EmployState == 2 ? IDC_J010F_RETIRED : IDC_J010F_ALL);
  CheckRadioButton(IDC_J010F_PARTALL, IDC_J010F_PARTOFF,
                   c.PartManage == 1 ? IDC_J010F_PARTON : c.PartManage == 2 ? IDC_J010F_PARTOFF : IDC_J010F_PARTALL);
  CheckRadioButton(IDC_J010F_BYBIRTH, IDC_J010F_BYAGE, c.AgeMode == 1 ? IDC_J010F_BYAGE : IDC_J010F_BYBIRTH);
  auto date = [&](int id, double v) { SetDlgItemText(id, J010DateText(v).GetString()); };
  date(IDC_J010F_HIREFROM, c.HireFrom), date(IDC_J010F_HIRETO, c.HireTo);
  date(IDC_J010F_RETFROM, c.RetireFrom), date(IDC_J010F_RETTO, c.RetireTo);
  date(IDC_J010F_BIRTHFROM, c.BirthFrom), date(IDC_J010F_BIRTHTO, c.BirthTo);
  // Unlike the codes, 0 is a real age here and is shown; a negative value means no bound and stays
  // blank.
  auto age = [&](int id, long v) {
    char t[8] = "";
    if (v >= 0) std::snprintf(t, sizeof t, "%ld", v);
    SetDlgItemText(id, t);
  };
  age(IDC_J010F_AGEFROM, c.AgeFrom), age(IDC_J010F_AGETO, c.AgeTo);
  CheckDlgButton(IDC_J010F_FUSEN1, c.Fusen1 ? 1 : 0);
  CheckDlgButton(IDC_J010F_FUSEN2, c.Fusen2 ? 1 : 0);
  // Comes after the fields are filled, because it empties those that do not apply. Called earlier,
  // it would let the stored values back into hidden or disabled fields.
  SetDependents();
  return TRUE;
}

// Brings the fields in line with two radio choices: birth dates or ages, and whether retirement
// dates apply. It works from the buttons' present state, so it can be called again at any time
// after setup.
void ClJ010FindD::SetDependents() {
  const bool byAge = IsDlgButtonChecked(IDC_J010F_BYAGE) != 0;
  SetDlgItemText(IDC_J010F_BIRTHLBL, byAge ? "年齢：" : "生年月日：");
  for (int id : {IDC_J010F_BIRTHFROM, IDC_J010F_BIRTHTO}) {
    // The side being hidden is emptied, so switching back and forth does not bring old input back.
    if (byAge) SetDlgItemText(id, "");
    GetDlgItem(id)->ShowWindow(byAge ? SW_HIDE : SW_SHOW);
  }
  for (int id : {IDC_J010F_AGEFROM, IDC_J010F_AGETO}) {
    if (!byAge) SetDlgItemText(id, "");
    GetDlgItem(id)->ShowWindow(byAge ? SW_SHOW : SW_HIDE);
  }
  const bool retired = IsDlgButtonChecked(IDC_J010F_RETIRED) != 0;
  for (int id : {IDC_J010F_RETLBL, IDC_J010F_RETLBL2, IDC_J010F_RETFROM, IDC_J010F_RETTO}) {
    // The two labels are dimmed with the fields but keep their text. The dates must be emptied,
    // since Start reads them whatever the employment state is.
    if (!retired && (id == IDC_J010F_RETFROM || id == IDC_J010F_RETTO)) SetDlgItemText(id, "");
    GetDlgItem(id)->EnableWindow(retired ? TRUE : FALSE);
  }
}

// Returns -1 for an empty field, the mark CheckCond takes as an open bound. A typed "0" stays 0
// and so remains distinct from no input.
long ClJ010FindD::Number(int id) const {
  const CString t = J010Text(this, id);
  return t.IsEmpty() ? -1 : std::strtol(t.GetString(), nullptr, 10);
}

// Empty and unreadable text both give 0, which counts as no date. Start therefore tests the texts
// themselves before it relies on these values.
double ClJ010FindD::Date(int id) const {
  double dt = 0;
  return J010ReadDate(J010Text(this, id), &dt) ? dt : 0;
}

void ClJ010FindD::ShowDate(int id) {
  const CString t = J010Text(this, id);
  if (t.IsEmpty()) return;
  // A text that names no date stays for correction; 開始 refuses it.
  double dt = 0;
  if (J010ReadDate(t, &dt)) SetDlgItemText(id, J010DateText(dt).GetString());
}

void ClJ010FindD::ShowCode(int id) { J010ShowCode(this, id); }

// Tests the rules in order and reports the first one broken, through the control to focus and an
// error code. Open bounds, -1 for codes and ages and 0 for dates, skip their range tests, and
// equal bounds pass. CodeFrom 500 with CodeTo 100 gives -30130 at the from field.
long ClJ010FindD::CheckCond(const UStJ010COND& c, int* control) {
  int at = 0;
  if (c.CodeFrom != -1 && c.CodeFrom > 999999)
    at = IDC_J010F_CODEFROM;
  else if (c.CodeTo != -1 && c.CodeTo > 999999)
    at = IDC_J010F_CODETO;
  else if (c.CodeFrom != -1 && c.CodeTo != -1 && c.CodeTo < c.CodeFrom)
    at = IDC_J010F_CODEFROM;
  else if (!c.SexMale && !c.SexFemale)
    at = IDC_J010F_MALE;
  else if (c.HireFrom && c.HireTo && c.HireFrom > c.HireTo)
    at = IDC_J010F_HIREFROM;
  else if (c.RetireFrom && c.RetireTo && c.RetireFrom > c.RetireTo)
    at = IDC_J010F_RETFROM;
  else if (c.AgeMode == 0 && c.BirthFrom && c.BirthTo && c.BirthFrom > c.BirthTo)
    at = IDC_J010F_BIRTHFROM;
  else if (c.AgeMode == 1 && c.AgeFrom != -1 && c.AgeTo != -1 && c.AgeTo < c.AgeFrom)
    at = IDC_J010F_AGEFROM;
  if (control) *control = at;
  // Having neither sex ticked has its own message; the other failures share -30130 and differ by
  // the control.
  return at == 0 ? 0 : at == IDC_J010F_MALE ? -30131 : -30130;
}

// Builds the condition in a copy, so fields that have no control here keep their values. The
// dialog closes with IDOK once the dates can be read and CheckCond finds nothing to refuse;
// otherwise it stays open at the field concerned.
void ClJ010FindD::Start() {
  UStJ010COND c = *m_pCond;
  c.SelBumonID = m_pSub->GetCurCode(IDC_J010F_BUMON);
  StBUMNINFO b{};
  // The three codes follow the selected department. If it is not found they are cleared, so codes
  // of the previous selection do not stay beside the new SelBumonID.
  if (m_pProc->FindBumon(c.SelBumonID, &b) == 0) {
    c.DaiIchiCode = b.DaiIchiCode, c.ChuIchiCode = b.ChuIchiCode, c.ShoIchiCode = b.ShoIchiCode;
  } else {
    c.DaiIchiCode = c.ChuIchiCode = c.ShoIchiCode = 0;
  }
  c.WorkGroupID = m_pSub->GetCurCode(IDC_J010F_GROUP);
  auto* post = GetDlgItemAs<CComboBox>(IDC_J010F_POST);
  c.PositionCode = post->GetCurSel() >= 0 ? static_cast<int32_t>(post->GetItemData(post->GetCurSel())) : 0;
  c.CodeFrom = static_cast<int32_t>(Number(IDC_J010F_CODEFROM));
  c.CodeTo = static_cast<int32_t>(Number(IDC_J010F_CODETO));
  // Clearing first leaves zeros after a short name, where snprintf alone would write one
  // terminator and keep the old bytes behind it. Longer input is cut to fit the field.
  std::memset(c.NameKana, 0, sizeof c.NameKana);
  std::snprintf(c.NameKana, sizeof c.NameKana, "%s", J010Text(this, IDC_J010F_KANA).GetString());
  c.SexMale = IsDlgButtonChecked(IDC_J010F_MALE) ? 1 : 0;
  c.SexFemale = IsDlgButtonChecked(IDC_J010F_FEMALE) ? 1 : 0;
  // These are separate tests, so with no button of a group checked the earlier value stays.
  if (IsDlgButtonChecked(IDC_J010F_ALL)) c.EmployState = 0;
  if (IsDlgButtonChecked(IDC_J010F_ACTIVE)) c.EmployState = 1;
  if (IsDlgButtonChecked(IDC_J010F_RETIRED)) c.EmployState = 2;
  if (IsDlgButtonChecked(IDC_J010F_PARTALL)) c.PartManage = 0;
  if (IsDlgButtonChecked(IDC_J010F_PARTON)) c.PartManage = 1;
  if (IsDlgButtonChecked(IDC_J010F_PARTOFF)) c.PartManage = 2;
  c.HireFrom = Date(IDC_J010F_HIREFROM), c.HireTo = Date(IDC_J010F_HIRETO);
  c.RetireFrom = Date(IDC_J010F_RETFROM), c.RetireTo = Date(IDC_J010F_RETTO);
  // The side not in use is set to its open marks, 0 for dates and -1 for ages, so that no old
  // limit is left in the condition.
  if (IsDlgButtonChecked(IDC_J010F_BYAGE)) {
    c.AgeMode = 1;
    c.AgeFrom = static_cast<int32_t>(Number(IDC_J010F_AGEFROM));
    c.AgeTo = static_cast<int32_t>(Number(IDC_J010F_AGETO));
    c.BirthFrom = c.BirthTo = 0;
  } else {
    c.AgeMode = 0;
    c.BirthFrom = Date(IDC_J010F_BIRTHFROM), c.BirthTo = Date(IDC_J010F_BIRTHTO);
    c.AgeFrom = c.AgeTo = -1;
  }
  c.Fusen1 = IsDlgButtonChecked(IDC_J010F_FUSEN1) ? 1 : 0;
  c.Fusen2 = IsDlgButtonChecked(IDC_J010F_FUSEN2) ? 1 : 0;
  int control = 0;
  // Looks for text that Date turned into 0 without a word. Disabled and hidden fields are passed
  // over, and the first bad field in this order is the one that gets the focus.
  for (int id : {IDC_J010F_HIREFROM, IDC_J010F_HIRETO, IDC_J010F_RETFROM, IDC_J010F_RETTO, IDC_J010F_BIRTHFROM,
                 IDC_J010F_BIRTHTO}) {
    double dt = 0;
    const CString t = J010Text(this, id);
    if (control == 0 && !t.IsEmpty() && GetDlgItem(id)->IsWindowEnabled() && GetDlgItem(id)->IsWindowVisible() &&
        !J010ReadDate(t, &dt))
      control = id;
  }
  if (control) {
    J010Error(this, -30130, control);
    return;
  }
  if (long e = CheckCond(c, &control)) {
    *m_pCond = c;
    J010Error(this, e, control);
    return;
  }
  *m_pCond = c;
  EndDialog(IDOK);
}

// Replaces CDialog's own handling, which would close with IDOK. Enter goes to the helper as key
// 13, and a search is accepted through Start alone.
void ClJ010FindD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// While the post list is open, the first cancel closes just the list and the next one closes the
// dialog. The cancel button comes this way too.
void ClJ010FindD::OnCancel() {
  auto* post = GetDlgItemAs<CComboBox>(IDC_J010F_POST);
  if (post && post->GetDroppedState()) {
    post->ShowDropDown(FALSE);
    return;
  }
  EndDialog(IDCANCEL);
}

BOOL ClJ010FindD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  const bool isCode = id == IDC_J010F_CODEFROM || id == IDC_J010F_CODETO;
  const bool isDate = id == IDC_J010F_HIREFROM || id == IDC_J010F_HIRETO || id == IDC_J010F_RETFROM ||
                      id == IDC_J010F_RETTO || id == IDC_J010F_BIRTHFROM || id == IDC_J010F_BIRTHTO;
  // Leaving a code or date field rewrites its text in the standard form, so the user sees how the
  // input was read.
  if (code == EN_KILLFOCUS && (isCode || isDate)) isCode ? ShowCode(id) : ShowDate(id);
  // The range 0 to -1 selects the whole text, so typing replaces it.
  if (code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_J010F_START: Start(); return TRUE;
      case IDC_J010F_CANCEL: OnCancel(); return TRUE;
      case IDC_J010F_HELP: ClHelpMgr::DispTopic("Corvel.chm", "J/J010Find.htm"); return TRUE;
      case IDC_J010F_ALL:
      case IDC_J010F_ACTIVE:
      case IDC_J010F_RETIRED:
      case IDC_J010F_BYBIRTH:
      // These break rather than return, so the base class still gets the click after the fields
      // have been adjusted.
      case IDC_J010F_BYAGE: SetDependents(); break;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ010FindD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Find.htm");
    if (wParam == VK_F12) Start();
    return 0;
  }
  if (message == kJ010RadioMsg) {
    SetDependents();
    return 0;
  }
  // A timer message dispatched by a loop that does not call PreTranslateMessage, such as a system
  // message box's, can still end the dialog here.
  if (message == WM_TIMER && J010FatalEnd(this)) return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

// Handles keys before the dialog manager sees them. The fatal check comes first, so no key starts
// work after the failure.
BOOL ClJ010FindD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    const int focus = ::GetDlgCtrlID(::GetFocus());
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(kJ010FuncKeyMsg, k, 0);
      return TRUE;
    }
    // Tab from the last retirement date goes to whichever of the two radio buttons is checked, and
    // Shift+Tab goes back to the first date.
    if (k == VK_TAB && focus == IDC_J010F_RETTO) {
      GotoDlgCtrl(GetDlgItem(shift ? IDC_J010F_RETFROM
                                   : IsDlgButtonChecked(IDC_J010F_BYAGE) ? IDC_J010F_BYAGE : IDC_J010F_BYBIRTH));
      return TRUE;
    }
    // Enter on the age button both chooses it and moves on. SetDependents has to run before the
    // move, because the age fields are hidden until then.
    if (k == VK_RETURN && focus == IDC_J010F_BYAGE) {
      if (!IsDlgButtonChecked(IDC_J010F_BYAGE)) {
        CheckRadioButton(IDC_J010F_BYBIRTH, IDC_J010F_BYAGE, IDC_J010F_BYAGE);
        SetDependents();
      }
      GotoDlgCtrl(GetDlgItem(IDC_J010F_AGEFROM));
      return TRUE;
    }
    // On the three buttons Enter is left to the normal dialog handling; elsewhere it goes to the
    // helper through OnOK.
    if (k == VK_RETURN && focus != IDC_J010F_START && focus != IDC_J010F_CANCEL && focus != IDC_J010F_HELP) {
      OnOK();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- code change -------------------------------------------------------------------------------

ClJ010CodeD::ClJ010CodeD(CWnd* parent, ClJ010PrcBase* proc, int32_t* result)
    : CDialog(IDD_J010_CODE, parent), m_pProc(proc), m_pResult(result) {}
// The proc and the result array stay with the caller. The array needs room for two values, the old
// code and the new one.
ClJ010CodeD::~ClJ010CodeD() { delete m_pSub; }

BOOL ClJ010CodeD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  if (long r = J010OpenDialog(this, IDD_J010_CODE, &m_pSub)) {
    EndDialog(r);
    return FALSE;
  }
  for (int id : {IDC_J010C_OLD, IDC_J010C_NEW}) GetDlgItemAs<CEdit>(id)->SetLimitText(6);
  // The row starts zeroed, and an ID that is not positive leaves the old code blank for the user
  // to type.
  UStJ010LIST row{};
  m_pProc->GetCurShainListData(&row);
  char t[16] = "";
  if (row.ShainID > 0) std::snprintf(t, sizeof t, "%06d", row.ShainID);
  SetDlgItemText(IDC_J010C_OLD, t);
  // Called directly because setting the text does not move the focus, and the lookup otherwise
  // runs when the field loses it.
  LookUpOld();
  return TRUE;
}

// Pads the old code, then shows the name that belongs to it. An unknown code clears the name
// without a message, as Run reports it later; a negative result ends the dialog with that code.
void ClJ010CodeD::LookUpOld() {
  J010ShowCode(this, IDC_J010C_OLD);
  const CString t = J010Text(this, IDC_J010C_OLD);
  if (t.IsEmpty()) {
    SetDlgItemText(IDC_J010C_NAME, "");
    return;
  }
  StSHEDINFO s{};
  const long r = m_pProc->ExistShainCode(std::strtol(t.GetString(), nullptr, 10), &s);
  if (r < 0) {
    EndDialog(r);
    return;
  }
  SetDlgItemText(IDC_J010C_NAME, r == 0 ? s.Name : "");
}

// Checks both codes and asks before handing them back. The change itself is left to the caller,
// which finds the old code in m_pResult[0] and the new one in m_pResult[1] after IDOK.
void ClJ010CodeD::Run() {
  const long oldCode = std::strtol(J010Text(this, IDC_J010C_OLD).GetString(), nullptr, 10);
  const long newCode = std::strtol(J010Text(this, IDC_J010C_NEW).GetString(), nullptr, 10);
  // strtol gives 0 for blank or non-numeric text, so the lower limit of 1 catches missing input as
  // well.
  if (oldCode < 1 || oldCode > 999999) return J010Error(this, -30110, IDC_J010C_OLD);
  if (newCode < 1 || newCode > 999999) return J010Error(this, -30110, IDC_J010C_NEW);
  StSHEDINFO s{};
  long r = m_pProc->ExistShainCode(oldCode, &s);
  if (r < 0) return EndDialog(r);
  // ExistShainCode returns 0 for a code in use and 1 for a free one. The old code must be in use
  // and the new one free: changing 000100 to 000200 needs 0 and then 1.
  if (r == 1) return J010Error(this, -30111, IDC_J010C_OLD);
  r = m_pProc->ExistShainCode(newCode, &s);
  if (r < 0) return EndDialog(r);
  // Entering the same code twice also ends here, since the new code is then in use.
  if (r == 0) return J010Error(this, -30112, IDC_J010C_NEW);
  StDLGIINFO d{};
  long rows = 0;
  // The rows found affect just the wording of the question. A failed lookup counts as none, so it
  // does not block the change.
  const bool delivery = ClGyomuMgr::Instance()->GetDlgitInfo(9080, 1, &d, &rows) >= 0 && rows > 0;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, delivery ? 30116 : 30102, nullptr) == IDYES) {
    m_pResult[0] = static_cast<int32_t>(oldCode);
    m_pResult[1] = static_cast<int32_t>(newCode);
    EndDialog(IDOK);
    return;
  }
  // Any answer but yes keeps the dialog open with both codes as typed.
  if (!s_bFatalError) GetDlgItem(IDC_J010C_OLD)->SetFocus();
}

// Enter is passed to the helper instead of closing the dialog, so IDOK comes from a confirmed Run.
void ClJ010CodeD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

BOOL ClJ010CodeD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == EN_KILLFOCUS && id == IDC_J010C_OLD) LookUpOld();
  if (code == EN_KILLFOCUS && id == IDC_J010C_NEW) J010ShowCode(this, IDC_J010C_NEW);
  if (code == BN_CLICKED && id == IDC_J010C_RUN) return Run(), TRUE;
  if (code == BN_CLICKED && id == IDC_J010C_CANCEL) return EndDialog(IDCANCEL), TRUE;
  if (code == BN_CLICKED && id == IDC_J010C_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J010Code.htm"), TRUE;
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ010CodeD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Code.htm");
    // F12 does not move the focus, so the padding done when the field loses it has not happened
    // yet and is done here.
    if (wParam == VK_F12) {
      J010ShowCode(this, IDC_J010C_NEW);
      Run();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ010CodeD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F1 || msg->wParam == VK_F12)) {
    SendMessage(kJ010FuncKeyMsg, msg->wParam, 0);
    return TRUE;
  }
  // Enter in the code fields goes to the helper, while a focused button still receives it as a
  // press.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const int focus = ::GetDlgCtrlID(::GetFocus());
    if (focus != IDC_J010C_RUN && focus != IDC_J010C_CANCEL && focus != IDC_J010C_HELP) {
      OnOK();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- column order ------------------------------------------------------------------------------

ClJ010ColD::ClJ010ColD(CWnd* parent, UStJ010LISTCOL* cols) : CDialog(IDD_J010_COL, parent), m_pCols(cols) {}
ClJ010ColD::~ClJ010ColD() {
  delete m_pSub;
  delete m_pTip;
}

BOOL ClJ010ColD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  if (long r = J010OpenDialog(this, IDD_J010_COL, &m_pSub)) {
    EndDialog(r);
    return FALSE;
  }
  CWnd* list = GetDlgItem(IDC_J010L_LIST);
  // FromHandlePermanent finds the C++ object already attached to the control and makes no
  // temporary wrapper. If none is attached, or it is of another class, the cast gives null and the
  // dialog ends with -10005.
  m_pList = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_pList) {
    EndDialog(-10005);
    return FALSE;
  }
  Fill();
  m_pList->SetCurSel(0);
  SetButtons();
  m_pTip = new ClStatictip;
  m_pTip->SetToolTip(this, IDC_J010L_HINT, 111, 800, 30000, 500);
  return TRUE;
}

// Rebuilds the list in nOrder order. The orders must be 0 to 4, each used once, because row
// numbers are then equal to nOrder and the other methods rely on that. Orders {0,2,1,3,4} list the
// entries as 0, 2, 1, 3, 4.
void ClJ010ColD::Fill() {
  m_pList->ResetContent();
  for (int pos = 0; pos < 5; ++pos)
    for (int j = 0; j < 5; ++j)
      if (m_pCols[j].nOrder == pos) {
        CString t(" ");
        t += m_pCols[j].szName;
        const int i = m_pList->AddString(t.GetString());
        m_pList->SetCheck(i, m_pCols[j].bShown ? 1 : 0);
      }
}

// Copies the ticks into the column array and returns how many columns are shown. This and Move
// write to the caller's array at once, before the dialog is accepted, so a caller that wants the
// old state after a cancel must pass in a copy.
int ClJ010ColD::TakeChecks() {
  int shown = 0;
  for (int pos = 0; pos < 5; ++pos)
    for (int j = 0; j < 5; ++j)
      if (m_pCols[j].nOrder == pos) {
        // The row is addressed by pos, not j, because the list follows nOrder and the array does
        // not.
        m_pCols[j].bShown = m_pList->GetCheck(pos) ? 1 : 0;
        shown += m_pCols[j].bShown;
      }
  return shown;
}

int ClJ010ColD::Sel() const { return m_pList ? m_pList->GetCurSel() : -1; }

// Moves the selected column one row up or down. Row 0 is fixed: it cannot go down, and row 1
// cannot take its place. Both attempts give an error, while steps past either end are ignored.
void ClJ010ColD::Move(int by) {
  const int n = Sel();
  if ((by < 0 && n == 1) || (by > 0 && n == 0)) return J010Error(this, -30150, 0);
  if (n < 0 || (by < 0 && n == 0) || (by > 0 && n == 4)) return;
  // The ticks must be saved before the orders change, since rows are matched to columns by the old
  // order and Fill then empties the list.
  TakeChecks();
  int a = -1, b = -1;
  // Finds the two columns by their order. With n = 3 and by = -1, the columns of order 3 and 2
  // change places.
  for (int j = 0; j < 5; ++j) {
    if (m_pCols[j].nOrder == n) a = j;
    if (m_pCols[j].nOrder == n + by) b = j;
  }
  if (a >= 0 && b >= 0) {  // packed fields: swapped by value
    const int32_t t = m_pCols[a].nOrder;
    m_pCols[a].nOrder = m_pCols[b].nOrder, m_pCols[b].nOrder = t;
  }
  Fill();
  // The selection follows the moved column, so repeated presses carry it further.
  m_pList->SetCurSel(n + by);
  SetButtons();
}

// Up needs row 2 or below and Down needs rows 1 to 3, which leaves row 0 fixed and stops at the
// last row. A button that has the focus and is being disabled passes it on, so that the keyboard
// keeps working.
void ClJ010ColD::SetButtons() {
  const int n = Sel();
  CWnd* up = GetDlgItem(IDC_J010L_UP);
  CWnd* down = GetDlgItem(IDC_J010L_DOWN);
  const HWND focus = ::GetFocus();
  up->EnableWindow(n >= 2);
  down->EnableWindow(n >= 1 && n <= 3);
  // After a move from row 2 to row 1, Up is disabled and the focus goes to Down. If Down cannot be
  // used either, as on row 0, the list gets it.
  if (focus == up->m_hWnd && n < 2)
    GotoDlgCtrl(n == 1 ? down : static_cast<CWnd*>(m_pList));
  else if (focus == down->m_hWnd && !(n >= 1 && n <= 3))
    GotoDlgCtrl(n == 4 ? up : static_cast<CWnd*>(m_pList));
}

void ClJ010ColD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

BOOL ClJ010ColD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (id == IDC_J010L_LIST && code == LBN_SELCHANGE) return SetButtons(), TRUE;
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_J010L_UP: Move(-1); return TRUE;
      case IDC_J010L_DOWN: Move(1); return TRUE;
      // The button sends the F12 message, so the test for at least one shown column stands in one
      // place.
      case IDC_J010L_SET: SendMessage(kJ010FuncKeyMsg, VK_F12, 0); return TRUE;
      case IDC_J010L_CANCEL: EndDialog(IDCANCEL); return TRUE;
      case IDC_J010L_HELP: ClHelpMgr::DispTopic("Corvel.chm", "J/J010Col.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ010ColD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Col.htm");
    if (wParam == VK_F12) {
      // At least one column has to stay ticked; otherwise the dialog remains open with the focus
      // on the list.
      if (TakeChecks() > 0)
        EndDialog(IDOK);
      else
        J010Error(this, -30151, IDC_J010L_LIST);
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ010ColD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F1 || msg->wParam == VK_F12)) {
    SendMessage(kJ010FuncKeyMsg, msg->wParam, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- tags --------------------------------------------------------------------------------------

ClJ010MarkD::ClJ010MarkD(CWnd* parent, ClJ010PrcBase* proc, int32_t* result)
    : CDialog(IDD_J010_MARK, parent), m_pProc(proc), m_pResult(result) {}
ClJ010MarkD::~ClJ010MarkD() {
  delete m_pSub;
  delete m_pImages;
  delete m_pTip;
}

// Maps a stored tag to its picture: 1, 2 and 4 become images 1, 2 and 3. Any other value, such as
// 3, shows as untagged.
int ClJ010MarkD::ImageOf(long tag) { return tag == 1 ? 1 : tag == 2 ? 2 : tag == 4 ? 3 : 0; }
long ClJ010MarkD::TagOf(int image) {
  static const long kTags[4] = {0, 1, 2, 4};
  // Images 4 to 7 are the picked forms of 0 to 3, so the remainder drops the pick: image 7 gives
  // index 3 and tag 4. A negative image gives 0.
  return image >= 0 ? kTags[image % 4] : 0;
}

// Lists the employees in the proc's order. Apply and Set use a row number as the employee index,
// so the rows must not be sorted or removed.
BOOL ClJ010MarkD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  if (long r = J010OpenDialog(this, IDD_J010_MARK, &m_pSub)) {
    EndDialog(r);
    return FALSE;
  }
  auto* list = GetDlgItemAs<CListCtrl>(IDC_J010M_LIST);
  list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_pImages = new CImageList;
  // If the pictures cannot be loaded, the list is still filled and works without them.
  if (m_pImages->Create(IDB_J010_TAGS, 34, 8, RGB(0, 0, 0))) list->SetImageList(m_pImages, LVSIL_SMALL);
  list->InsertColumn(0, "付箋", LVCFMT_LEFT, 40);
  list->InsertColumn(1, "社員ｺｰﾄﾞ", LVCFMT_LEFT, 60);
  list->InsertColumn(2, "　氏　名", LVCFMT_LEFT, 150);
  bool all = true;
  for (long i = 0, n = m_pProc->GetShainCount(); i < n; ++i) {
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    char code[16];
    std::snprintf(code, sizeof code, "%06d", row.ShainID);
    // The item keeps the stored tag as its data beside the picture, because the picture cannot
    // express every value.
    if (list->InsertItem(LVIF_IMAGE | LVIF_TEXT | LVIF_PARAM, static_cast<int>(i), "", 0, 0, ImageOf(row.Fusen),
                         row.Fusen) < 0) {
      all = false;
      break;
    }
    list->SetItemText(static_cast<int>(i), 1, code);
    list->SetItemText(static_cast<int>(i), 2, row.Name);
  }
  if (all) {
    if (list->GetItemCount() > 0) list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (int id : {IDC_J010M_FROM, IDC_J010M_TO}) GetDlgItemAs<CEdit>(id)->SetLimitText(6);
    EnableRange();
    m_pTip = new ClStatictip;
    m_pTip->SetToolTip(this, IDC_J010M_HINT, 113, 800, 30000, 500);
  }
  return TRUE;
}

void ClJ010MarkD::EnableRange() {
  const bool on = IsDlgButtonChecked(IDC_J010M_RANGE) != 0;
  for (int id : {IDC_J010M_FROM, IDC_J010M_TO}) GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

// The item's image and whether it was touched: the item data keeps the
// stored value until the item is given a new one (then -1).
void ClJ010MarkD::TogglePick(int item) {
  auto* list = GetDlgItemAs<CListCtrl>(IDC_J010M_LIST);
  LVITEM it{};
  it.mask = LVIF_IMAGE;
  it.iItem = item;
  // Just the image is fetched, so the item data is left out of the write below and picking a row
  // does not mark it as changed.
  if (!list->GetItem(&it)) return;
  // Adding 4 modulo 8 switches between the plain and picked picture and keeps the tag: 2 becomes
  // 6, and 6 becomes 2 again.
  it.iImage = (it.iImage + 4) % 8;
  list->SetItem(&it);
}

// Gives the ticked tags to the chosen rows: all, the picked ones, or a range of codes. It changes
// the list alone; the result array is filled by Set.
void ClJ010MarkD::Apply() {
  const bool t1 = IsDlgButtonChecked(IDC_J010M_TAG1) != 0, t2 = IsDlgButtonChecked(IDC_J010M_TAG2) != 0;
  const CString fromText = J010Text(this, IDC_J010M_FROM), toText = J010Text(this, IDC_J010M_TO);
  // A blank limit leaves that side open, as 1 or 999999. Typed limits are checked below just when
  // the range option is chosen.
  const long from = fromText.IsEmpty() ? 1 : std::strtol(fromText.GetString(), nullptr, 10);
  const long to = toText.IsEmpty() ? 999999 : std::strtol(toText.GetString(), nullptr, 10);
  const bool all = IsDlgButtonChecked(IDC_J010M_ALL) != 0, picked = IsDlgButtonChecked(IDC_J010M_PICKED) != 0,
             range = IsDlgButtonChecked(IDC_J010M_RANGE) != 0;
  if (range) {
    if (!fromText.IsEmpty() && (from <= 0 || from > 999999)) return J010Error(this, -30160, IDC_J010M_FROM);
    if (!toText.IsEmpty() && (to <= 0 || to > 999999)) return J010Error(this, -30160, IDC_J010M_TO);
    if (to < from) return J010Error(this, -30161, IDC_J010M_FROM);
  }
  // Both tags together are stored as 4, not 3. With neither ticked the tag is 0, which clears the
  // chosen rows.
  const long tag = t1 && t2 ? 4 : t2 ? 2 : t1 ? 1 : 0;
  auto* list = GetDlgItemAs<CListCtrl>(IDC_J010M_LIST);
  int given = 0;
  for (int i = 0; i < list->GetItemCount(); ++i) {
    LVITEM it{};
    it.mask = LVIF_IMAGE;
    it.iItem = i;
    list->GetItem(&it);
    bool take = all;
    if (picked) take = it.iImage >= 4;
    if (range) {
      UStJ010LIST row{};
      m_pProc->GetShainListData(i, &row);
      take = row.ShainID >= from && row.ShainID <= to;
    }
    if (!take) continue;
    it.mask = LVIF_IMAGE | LVIF_PARAM;
    // The plain picture is set, so a row loses its pick once it has been given a tag.
    it.iImage = ImageOf(tag);
    // The -1 tells Set to take the tag from the picture instead of from the stored value.
    it.lParam = -1;
    list->SetItem(&it);
    ++given;
  }
  // The notice comes after the loop, when it is known that no row matched. The choice of all rows
  // gives none, even for an empty list.
  if (picked && !given) J010Error(this, -30163, IDC_J010M_LIST);
  if (range && !given) J010Error(this, -30162, IDC_J010M_FROM);
}

// An employee left untouched keeps its stored value, even one the list
// cannot show.
void ClJ010MarkD::Set() {
  // Writes one tag per employee, so m_pResult needs room for the whole count. A stored 3 that was
  // not touched comes back as 3 although it shows as untagged; a row given tag 2 holds -1 and
  // image 2, and so returns 2.
  auto* list = GetDlgItemAs<CListCtrl>(IDC_J010M_LIST);
  for (long i = 0, n = m_pProc->GetShainCount(); i < n && i < list->GetItemCount(); ++i) {
    LVITEM it{};
    it.mask = LVIF_IMAGE | LVIF_PARAM;
    it.iItem = static_cast<int>(i);
    list->GetItem(&it);
    m_pResult[i] = it.lParam != -1 ? static_cast<int32_t>(it.lParam) : static_cast<int32_t>(TagOf(it.iImage));
  }
  EndDialog(IDOK);
}

// Enter does not save the tags; it goes to the helper, and saving is done by Set.
void ClJ010MarkD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

BOOL ClJ010MarkD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if ((id == IDC_J010M_FROM || id == IDC_J010M_TO) && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if ((id == IDC_J010M_FROM || id == IDC_J010M_TO) && code == EN_KILLFOCUS) J010ShowCode(this, id);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_J010M_APPLY: Apply(); return TRUE;
      case IDC_J010M_SET: Set(); return TRUE;
      case IDC_J010M_CANCEL: EndDialog(IDCANCEL); return TRUE;
      case IDC_J010M_HELP: ClHelpMgr::DispTopic("Corvel.chm", "J/J010Mark.htm"); return TRUE;
      case IDC_J010M_ALL:
      case IDC_J010M_PICKED:
      case IDC_J010M_RANGE: EnableRange(); break;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

BOOL ClJ010MarkD::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lp);
  if (h && h->idFrom == IDC_J010M_LIST && h->code == NM_CLICK) {
    auto* a = reinterpret_cast<NMITEMACTIVATE*>(lp);
    // Just the tag column reacts to a click. iItem is -1 when the click falls outside the rows.
    if (a->iItem >= 0 && a->iSubItem == 0) TogglePick(a->iItem);
  }
  return CDialog::OnNotify(wp, lp, result);
}

LRESULT ClJ010MarkD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Mark.htm");
    if (wParam == VK_F12) Set();
    return 0;
  }
  if (message == kJ010RadioMsg) {
    EnableRange();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Gives the list and the options around it their own key order, so that they can be worked without
// a mouse.
BOOL ClJ010MarkD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT k = static_cast<UINT>(msg->wParam);
  if (k == VK_F1 || k == VK_F12) {
    SendMessage(kJ010FuncKeyMsg, k, 0);
    return TRUE;
  }
  const int focus = ::GetDlgCtrlID(::GetFocus());
  if (focus == IDC_J010M_LIST) {
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // From the list, Enter and Tab go to the radio button that is checked rather than to the next
    // control.
    if (k == VK_RETURN || (k == VK_TAB && !shift)) {
      for (int id : {IDC_J010M_ALL, IDC_J010M_PICKED, IDC_J010M_RANGE})
        if (IsDlgButtonChecked(id)) GotoDlgCtrl(GetDlgItem(id));
      return TRUE;
    }
    // Tab without Shift was handled above, so this is Shift+Tab and goes back to the help button.
    if (k == VK_TAB) {
      GotoDlgCtrl(GetDlgItem(IDC_J010M_HELP));
      return TRUE;
    }
    // The pick is switched here, and the key still goes on to the list afterwards.
    if (k == VK_SPACE) {
      auto* list = GetDlgItemAs<CListCtrl>(IDC_J010M_LIST);
      const int sel = list->GetNextItem(-1, LVNI_SELECTED);
      if (sel >= 0) TogglePick(sel);
    }
    return CDialog::PreTranslateMessage(msg);
  }
  // Enter accepts the choice of all employees and skips the range fields, which EnableRange has
  // just disabled.
  if (focus == IDC_J010M_ALL && k == VK_RETURN) {
    CheckRadioButton(IDC_J010M_ALL, IDC_J010M_RANGE, IDC_J010M_ALL);
    EnableRange();
    GotoDlgCtrl(GetDlgItem(IDC_J010M_TAG1));
    return TRUE;
  }
  if (focus == IDC_J010M_ALL && k == VK_UP) {
    GotoDlgCtrl(GetDlgItem(IDC_J010M_LIST));
    return TRUE;
  }
  // With the step up from the first option above, this makes the arrow keys lead back to the list
  // from both ends.
  if (focus == IDC_J010M_HELP && k == VK_DOWN) {
    GotoDlgCtrl(GetDlgItem(IDC_J010M_LIST));
    return TRUE;
  }
  if (k == VK_RETURN && focus != IDC_J010M_APPLY && focus != IDC_J010M_SET && focus != IDC_J010M_CANCEL &&
      focus != IDC_J010M_HELP) {
    OnOK();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- input-value diagnostics -------------------------------------------------------------------

ClJ010ErrD::ClJ010ErrD(CWnd* parent, ClJ010PrcBase* proc) : CDialog(IDD_J010_ERR, parent), m_pProc(proc) {}
ClJ010ErrD::~ClJ010ErrD() { delete m_pSub; }

// Builds the line for one error from the titles of the items it concerns. The second item is named
// when both its section and its detail are nonzero, and an unknown code gives an empty line.
CString ClJ010ErrD::LineOf(ClJ010PrcBase* proc, const UStJ010ERR& e) {
  CString q = " 『" + proc->GetHistItemTitle(e.nSection, e.nDetail) + "』 ";
  if (e.nSection2 && e.nDetail2) q += "と 『" + proc->GetHistItemTitle(e.nSection2, e.nDetail2) + "』 ";
  switch (e.nCode) {
    case 30103: return q + "が入力されていません。";
    case 30104: return q + "が重複しています。";
    case 30105: return q + "の関係が不正です。";
    case 30107: return "指定された" + q + "は存在しません。";
    case 30108:
    case 30109: return "指定された" + q + "は、BMP形式、JPEG形式のファイルではありません。";
    // These two messages stand alone and do not use the item titles.
    case 30113: return CString("扶養控除の設定として正しくない控除対象配偶者又は扶養親族が存在します。");
    case 30114: return CString("配偶者の性別が対象社員の性別と同一です。");
    default: return CString();
  }
}

BOOL ClJ010ErrD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  long r = J010OpenDialog(this, IDD_J010_ERR, &m_pSub);
  // An empty error list ends the dialog with 1, which differs from the negative codes of a failed
  // setup. Both cases are reported below before closing.
  if (!r && m_pProc->GetErrList()->empty()) r = 1;
  if (r) {
    CString t;
    t.Format("LINE: %d MODULE: %s", __LINE__, "J010ErrD");
    ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, t);
    EndDialog(r);
    return FALSE;
  }
  auto* list = GetDlgItemAs<CListBox>(IDC_J010E_LIST);
  for (const UStJ010ERR& e : *m_pProc->GetErrList()) list->AddString(LineOf(m_pProc, e).GetString());
  list->SetCurSel(0);
  list->SetItemHeight(0, 16);
  GotoDlgCtrl(GetDlgItem(IDC_J010E_SAVE));
  // FALSE keeps the focus set on the line above; with TRUE the dialog manager would give it to the
  // first control.
  return FALSE;
}

// Keeps the selected error in m_stChosen and closes with IDCANCEL, so that result means going back
// to correct the input, while IDOK means going on. Without a selection the first error is taken.
void ClJ010ErrD::Choose() {
  const int sel = GetDlgItemAs<CListBox>(IDC_J010E_LIST)->GetCurSel();
  int i = 0;
  for (const UStJ010ERR& e : *m_pProc->GetErrList())
    if (i++ == (sel < 0 ? 0 : sel)) m_stChosen = e;
  EndDialog(IDCANCEL);
}

void ClJ010ErrD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}
// Escape does the same as the correction button, so m_stChosen is set in that case too.
void ClJ010ErrD::OnCancel() { Choose(); }

BOOL ClJ010ErrD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_J010E_SAVE: EndDialog(IDOK); return TRUE;
      case IDC_J010E_FIX: Choose(); return TRUE;
      case IDC_J010E_HELP: ClHelpMgr::DispTopic("Corvel.chm", "J/J010Err.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ010ErrD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Err.htm");
    if (wParam == VK_F12) EndDialog(IDOK);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ010ErrD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F1 || msg->wParam == VK_F12)) {
    SendMessage(kJ010FuncKeyMsg, msg->wParam, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- print details -------------------------------------------------------------------------------

ClJ010PrnD::ClJ010PrnD(CWnd* parent, ClJ010PrcBase* proc, UStJ010PRNSET* set, const char* text)
    : CDialog(IDD_J010_PRN, parent), m_pProc(proc), m_pSet(set), m_pText(text) {}
// The settings record is the caller's, and Store writes straight into it.
ClJ010PrnD::~ClJ010PrnD() { delete m_pSub; }

// Fills three lists: the employees, the sections that are printed and those that are not.
// SetOptionState and SetSectionButtons come last, because they read the radio buttons and
// selections made here.
BOOL ClJ010PrnD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(J010Module());
  CDialog::OnInitDialog();
  if (long r = J010OpenDialog(this, IDD_J010_PRN, &m_pSub)) {
    EndDialog(r);
    return FALSE;
  }
  m_pOff = GetDlgItemAs<CListBox>(IDC_J010P_OFF);
  m_pOn = GetDlgItemAs<CListBox>(IDC_J010P_ON);
  CWnd* shain = GetDlgItem(IDC_J010P_SHAIN);
  m_pShain = shain ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(shain->GetSafeHwnd())) : nullptr;
  if (!m_pOff || !m_pOn || !m_pShain) {
    EndDialog(-10005);
    return FALSE;
  }
  const long n = m_pProc->GetShainCount();
  for (long i = 0; i < n; ++i) {
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    CString t;
    t.Format(" %06d　%s", row.ShainID, row.Name);
    // Rows are added in employee order, as Store reads the tick of row i for employee i.
    const int at = m_pShain->AddString(t.GetString());
    uint8_t mark = 0;
    m_pProc->GetShainPrnFlag(i, &mark);
    // The opening ticks come from bit 1 of the mark, while Store records the choice in bit 4.
    if (m_pSet->nRangeKind == 2 && (mark & 1)) m_pShain->SetCheck(at, 1);
  }
  m_pShain->SetCurSel(0);
  for (int id : {IDC_J010P_FROM, IDC_J010P_TO}) GetDlgItemAs<CEdit>(id)->SetLimitText(6);
  m_pOff->SetItemHeight(0, 14);
  m_pOn->SetItemHeight(0, 14);
  // The order and print arrays are used for at most 32 sections, so further ones are left out.
  const long sections = std::min<long>(m_pProc->GetHistCountAll(), 32);
  for (long place = 0; place < sections; ++place) {
    const long s = m_pSet->anSecOrder[place];
    // Unused places hold -1 and are skipped, as are numbers beyond the present sections.
    if (s < 0 || s >= sections) continue;
    StHISTINFO h{};
    if (m_pProc->GetHistAll(s, &h) < 0 || h.HideFlag != 0) continue;
    // anSecOrder is indexed by place and abSecPrint by section number. Order {2,0,1} with print
    // flags {1,0,1} puts sections 2 and 0 in the printed list and 1 in the other.
    CListBox* to = m_pSet->abSecPrint[s] ? m_pOn : m_pOff;
    // The section number travels with the entry as item data, because its row changes when entries
    // are moved.
    to->SetItemData(to->AddString(h.HistoryName), static_cast<DWORD_PTR>(s));
  }
  if (m_pOff->GetCount() > 0) m_pOff->SetCurSel(0);
  if (m_pOn->GetCount() > 0) m_pOn->SetCurSel(0);
  const int radio = m_pSet->nRangeKind == 1 ? IDC_J010P_RANGE : m_pSet->nRangeKind == 2 ? IDC_J010P_PICK : IDC_J010P_ALL;
  CheckRadioButton(IDC_J010P_ALL, IDC_J010P_PICK, radio);
  char code[16];
  std::snprintf(code, sizeof code, "%06d", m_pSet->nRangeFrom);
  SetDlgItemText(IDC_J010P_FROM, code);
  std::snprintf(code, sizeof code, "%06d", m_pSet->nRangeTo);
  SetDlgItemText(IDC_J010P_TO, code);
  // Report 0 has no choice of sections. SetSectionButtons returns early for it, so these controls
  // stay disabled.
  if (m_pSet->nReport == 0)
    for (int id : {IDC_J010P_OFF, IDC_J010P_ON, IDC_J010P_ADD, IDC_J010P_REMOVE, IDC_J010P_UP, IDC_J010P_DOWN})
      GetDlgItem(id)->EnableWindow(FALSE);
  SetOptionState();
  SetSectionButtons();
  return TRUE;
}

void ClJ010PrnD::SetOptionState() {
  const bool range = IsDlgButtonChecked(IDC_J010P_RANGE) != 0, pick = IsDlgButtonChecked(IDC_J010P_PICK) != 0;
  GetDlgItem(IDC_J010P_FROM)->EnableWindow(range ? TRUE : FALSE);
  GetDlgItem(IDC_J010P_TO)->EnableWindow(range ? TRUE : FALSE);
  GetDlgItem(IDC_J010P_SHAIN)->EnableWindow(pick ? TRUE : FALSE);
}

// Works out which of the four buttons can act on the present selections. Up needs a row above and
// Down a row below; Add and Remove need a selection in the list they take from.
void ClJ010PrnD::SetSectionButtons() {
  if (m_pSet->nReport != 1) return;
  const int on = m_pOn->GetCurSel(), count = m_pOn->GetCount();
  const bool up = on > 0, down = on >= 0 && on < count - 1, remove = on >= 0, add = m_pOff->GetCurSel() >= 0;
  struct Pair {
    int id, partner;
    bool state;
  } pairs[] = {{IDC_J010P_UP, IDC_J010P_DOWN, up},
               {IDC_J010P_DOWN, IDC_J010P_UP, down},
               {IDC_J010P_REMOVE, IDC_J010P_ADD, remove},
               {IDC_J010P_ADD, IDC_J010P_REMOVE, add}};
  const bool states[] = {up, down, remove, add};
  const HWND focus = ::GetFocus();
  for (const Pair& p : pairs) {
    CWnd* w = GetDlgItem(p.id);
    // Turns the partner's id into its index in states, whose order is up, down, remove, add.
    const int k = p.partner == IDC_J010P_DOWN ? 1 : p.partner == IDC_J010P_UP ? 0 : p.partner == IDC_J010P_ADD ? 3 : 2;
    // The focus leaves a button about to be disabled for its partner.
    if (!p.state && focus == w->m_hWnd && states[k]) GotoDlgCtrl(GetDlgItem(p.partner));
  }
  // Disabling is done in a second pass, after the focus has been dealt with.
  for (const Pair& p : pairs) GetDlgItem(p.id)->EnableWindow(p.state ? TRUE : FALSE);
}

// Moves one section between the printed and unprinted lists and keeps it selected in its new
// place. Without a selection the first entry is moved.
void ClJ010PrnD::MoveSection(int from, int to) {
  CListBox* a = from == IDC_J010P_OFF ? m_pOff : m_pOn;
  CListBox* b = to == IDC_J010P_OFF ? m_pOff : m_pOn;
  if (a->GetCount() <= 0) return;
  int sel = a->GetCurSel();
  if (sel < 0) sel = 0;
  CString text;
  // The text and section number are read before the delete, which removes both.
  a->GetText(sel, text);
  const DWORD_PTR data = a->GetItemData(sel);
  a->DeleteString(static_cast<UINT>(sel));
  // The entry goes below the target's selection. With none, GetCurSel is -1 and the entry lands at
  // row 0.
  const int at = b->InsertString(b->GetCurSel() + 1, text.GetString());
  b->SetItemData(at, data);
  b->SetCurSel(at);
  // The selection stays on the same row, or on the last one if the end was removed: taking row 2
  // of three leaves two rows and selects row 1.
  if (a->GetCount() > 0) a->SetCurSel(std::min(sel, a->GetCount() - 1));
  SetSectionButtons();
}

void ClJ010PrnD::SwapSection(int by) {
  const int sel = m_pOn->GetCurSel(), other = sel + by;
  if (sel < 0 || other < 0 || other >= m_pOn->GetCount()) return;
  CString text;
  m_pOn->GetText(sel, text);
  const DWORD_PTR data = m_pOn->GetItemData(sel);
  m_pOn->DeleteString(static_cast<UINT>(sel));
  // The target row holds for both directions because the entry is already out of the list. In A,
  // B, C, moving B down leaves A, C, and inserting at 2 gives A, C, B.
  const int at = m_pOn->InsertString(other, text.GetString());
  m_pOn->SetItemData(at, data);
  m_pOn->SetCurSel(at);
  SetSectionButtons();
}

// Writes the controls into the settings and the employee marks without checking them. It has to
// run before CheckChoice, which reads those stored values and not the controls.
void ClJ010PrnD::Store() {
  UStJ010PRNSET& s = *m_pSet;
  int place = 0;
  // Printed sections take the first places, the others follow, and the rest are set to -1. Printed
  // {2,0} and unprinted {1} give the order {2,0,1,-1,...}.
  for (int i = 0; i < m_pOn->GetCount() && place < 32; ++i, ++place) {
    const long sec = static_cast<long>(m_pOn->GetItemData(i));
    if (sec >= 0 && sec < 32) s.abSecPrint[sec] = 1;
    s.anSecOrder[place] = int32_t(sec);
  }
  for (int i = 0; i < m_pOff->GetCount() && place < 32; ++i, ++place) {
    const long sec = static_cast<long>(m_pOff->GetItemData(i));
    if (sec >= 0 && sec < 32) s.abSecPrint[sec] = 0;
    s.anSecOrder[place] = int32_t(sec);
  }
  for (; place < 32; ++place) s.anSecOrder[place] = -1;
  const bool range = IsDlgButtonChecked(IDC_J010P_RANGE) != 0, pick = IsDlgButtonChecked(IDC_J010P_PICK) != 0;
  s.nRangeKind = range ? 1 : pick ? 2 : 0;
  // The limits are replaced just for the range choice, so the earlier ones are kept while another
  // option is used.
  if (range) {
    s.nRangeFrom = int32_t(std::strtol(J010Text(this, IDC_J010P_FROM).GetString(), nullptr, 10));
    s.nRangeTo = int32_t(std::strtol(J010Text(this, IDC_J010P_TO).GetString(), nullptr, 10));
  }
  for (long i = 0, n = m_pProc->GetShainCount(); i < n; ++i) {
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    uint8_t mark = 0;
    m_pProc->GetShainPrnFlag(i, &mark);
    bool on = true;
    if (range) on = row.ShainID >= s.nRangeFrom && row.ShainID <= s.nRangeTo;
    if (pick) on = m_pShain->GetCheck(static_cast<int>(i)) != 0;
    // Bit 4 alone changes: a mark of 1 becomes 5 when the employee is chosen, and 5 becomes 1 when
    // not.
    mark = uint8_t(on ? (mark | 4) : (mark & ~4));
    m_pProc->SetShainPrnFlag(i, &mark);
  }
}

// Returns 0 if the stored choice can be printed, otherwise the first error together with the
// control to focus. Section rules apply to report 1, and the employee rules depend on the kind of
// range.
long ClJ010PrnD::CheckChoice(ClJ010PrcBase* proc, UStJ010PRNSET* set, int* control) {
  const UStJ010PRNSET& s = *set;
  const bool list = s.nReport == 1;
  bool ticked = false;
  for (uint8_t b : s.abSecPrint) ticked = ticked || b;
  const long n = proc->GetShainCount();
  auto fail = [&](long id, int c) {
    *control = c;
    return id;
  };
  if (list && !ticked) return fail(-30140, IDC_J010P_OFF);
  if (s.nRangeKind == 1) {
    if (s.nRangeFrom < 1 || s.nRangeFrom > 999999) return fail(-30141, IDC_J010P_FROM);
    if (s.nRangeTo < 1 || s.nRangeTo > 999999) return fail(-30141, IDC_J010P_TO);
    if (s.nRangeTo < s.nRangeFrom) return fail(-30142, IDC_J010P_FROM);
    // Valid limits are not enough; at least one listed employee must lie between them.
    bool any = false;
    for (long i = 0; i < n && !any; ++i) {
      UStJ010LIST row{};
      proc->GetShainListData(i, &row);
      any = row.ShainID >= s.nRangeFrom && row.ShainID <= s.nRangeTo;
    }
    if (!any) return fail(-30143, IDC_J010P_FROM);
  }
  if (s.nRangeKind == 2) {
    bool any = false;
    for (long i = 0; i < n && !any; ++i) {
      uint8_t mark = 0;
      proc->GetShainPrnFlag(i, &mark);
      // This bit was set by Store from the ticks, so the choice can be checked without the
      // dialog's controls.
      any = (mark & 4) != 0;
    }
    if (!any) return fail(-30144, IDC_J010P_SHAIN);
  }
  // Comes last, as the pages are counted from settings that have passed the other tests. A
  // negative result is refused along with 0 pages.
  if (list && proc->CalcHistPrnPages(set) < 1) return fail(-30145, IDC_J010P_OFF);
  *control = 0;
  return 0;
}

// A refused choice keeps the dialog open with the values already stored; pressing again stores
// them anew from the controls.
void ClJ010PrnD::Set() {
  Store();
  int control = 0;
  if (long r = CheckChoice(m_pProc, m_pSet, &control)) return J010Error(this, r, control);
  EndDialog(IDOK);
}

void ClJ010PrnD::ResetMarks() { m_pProc->ResetPrnMarks(); }

void ClJ010PrnD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// A refused Set may already have written employee marks, so they are reset before the dialog
// closes.
void ClJ010PrnD::OnCancel() {
  ResetMarks();
  EndDialog(IDCANCEL);
}

BOOL ClJ010PrnD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if ((id == IDC_J010P_OFF || id == IDC_J010P_ON) && code == LBN_SELCHANGE) return SetSectionButtons(), TRUE;
  if ((id == IDC_J010P_FROM || id == IDC_J010P_TO) && code == EN_SETFOCUS) {
    GetDlgItemAs<CEdit>(id)->SetSel(0, -1);
    return TRUE;
  }
  if ((id == IDC_J010P_FROM || id == IDC_J010P_TO) && code == EN_KILLFOCUS) {
    char b[16];
    // Unlike J010ShowCode, this turns a blank field into "000000", which CheckChoice then refuses
    // as being below 1.
    std::snprintf(b, sizeof b, "%06ld", std::strtol(J010Text(this, id).GetString(), nullptr, 10));
    SetDlgItemText(id, b);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_J010P_ALL:
      case IDC_J010P_RANGE:
      case IDC_J010P_PICK: SetOptionState(); return TRUE;
      case IDC_J010P_ADD: MoveSection(IDC_J010P_OFF, IDC_J010P_ON); return TRUE;
      case IDC_J010P_REMOVE: MoveSection(IDC_J010P_ON, IDC_J010P_OFF); return TRUE;
      case IDC_J010P_UP: SwapSection(-1); return TRUE;
      case IDC_J010P_DOWN: SwapSection(1); return TRUE;
      case IDC_J010P_SET: Set(); return TRUE;
      case IDC_J010P_CANCEL: OnCancel(); return TRUE;
      case IDC_J010P_HELP: ClHelpMgr::DispTopic("Corvel.chm", "J/J010Prnd.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ010PrnD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ010FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J010Prnd.htm");
    // F12 works with the cursor still in a limit field, since Store reads the text itself and
    // needs no padding.
    if (wParam == VK_F12) Set();
    return 0;
  }
  if (message == kJ010RadioMsg) {
    SetOptionState();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ010PrnD::PreTranslateMessage(MSG* msg) {
  if (J010FatalEnd(this)) return TRUE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F1 || msg->wParam == VK_F12)) {
    SendMessage(kJ010FuncKeyMsg, msg->wParam, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
