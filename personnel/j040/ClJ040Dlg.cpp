// The certificate screen's search, option and dismissal-reason dialogs.
#include "ClJ040Dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ040Proc.h"
#include "ClLookMgr.h"
#include "common/PsnlDlg.h"
#include "plib/pullread.h"
#include "res/J040_res.h"
#include "win/afxctl.h"

using psnldlg::Focus;
using psnldlg::kFuncKey;
using psnldlg::Module;
using psnldlg::Show;
using psnldlg::Text;

namespace {

// EM_SETSEL with 0 and -1 selects the whole text, so typing after entering a field replaces its
// old value.
void J040SelectAll(CWnd* dlg, int id) { dlg->SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

// F1 and F12 reach the dialog as the function-key message; Enter moves on
// except on the buttons.
bool J040Keys(CDialog* dlg, CDialogSub* sub, MSG* msg, std::initializer_list<int> buttons) {
  // Returning true tells PreTranslateMessage that the key is used up; false leaves it to the
  // normal dialog handling.
  if (msg->message != WM_KEYDOWN) return false;
  const UINT k = static_cast<UINT>(msg->wParam);
  // F2 is forwarded too. SendMessage runs the dialog's WindowProc before this returns, so the
  // dialog may already have been ended by F12 at that point.
  if (k == VK_F1 || k == VK_F2 || k == VK_F12) {
    dlg->SendMessage(kFuncKey, k, 0);
    return true;
  }
  // Without a sub object, as when opening it failed, Enter falls through to the default handling.
  if (k == VK_RETURN && sub) {
    HWND focus = ::GetFocus();
    const int id = focus ? ::GetDlgCtrlID(focus) : 0;
    // On a listed button Enter has to stay unhandled here, or the button could not be pressed with
    // it.
    for (int b : buttons)
      if (id == b) return false;
    sub->DialogKeyDown(VK_RETURN);
    return true;
  }
  return false;
}

// N comes from the array itself, so a plain pointer will not compile here. The buffer is zeroed
// first so that no tail of a longer old value stays in the record, and text beyond N - 1 bytes is
// cut to keep the terminator.
template <size_t N>
void J040Put(char (&dst)[N], const CString& s) {
  std::memset(dst, 0, N);
  std::snprintf(dst, N, "%s", s.GetString());
}

}  // namespace

// ---- 22178 search

ClJ040ShuD::ClJ040ShuD(CWnd* parent) : CDialog(IDD_J040_SHU, parent) {}
ClJ040ShuD::~ClJ040ShuD() { delete m_sub; }

// Call it before DoModal, since OnInitDialog fills the controls from this copy. KindChanged alters
// the copy before OK, so after a cancel it can differ from what was passed in.
void ClJ040ShuD::SetCond(const StJ040COND& cond) { m_cond = cond; }

BOOL ClJ040ShuD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  // The sub object has to exist before the pull-downs, the kana setting and ShowCond, which call
  // it unchecked. If opening fails m_sub stays null, which OnCancel and J040Keys allow for.
  if (!(m_sub = psnldlg::Open(this, IDD_J040_SHU, ClGyomuMgr::Instance()->GetGenericObject()))) return FALSE;
  auto* kind = GetDlgItemAs<CComboBox>(IDC_J040S_KIND);
  // Rows are added in number order because the row index is used directly as Kind in ShowCond,
  // KindChanged and OnStart. A sorted or filtered list would break that link.
  for (long k = 0; k < ClJ040Conv::GetChohyoCount(); ++k) {
    char name[32];
    ClJ040Conv::GetChohyoName(k, name);
    kind->AddString(name);
  }
  // A negative result skips the second list. Whatever nonzero result is left gets shown, and the
  // dialog stays open.
  long r = m_sub->PullMakeList(IDC_J040S_BUMON, 5, static_cast<unsigned long>(m_cond.BumonID),
                               static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r >= 0) r = m_sub->PullMakeList(IDC_J040S_POST, 39, static_cast<unsigned long>(m_cond.Post), 0, PULL_SHITEINASHI);
  if (r) Show(this, r);
  GetDlgItemAs<CEdit>(IDC_J040S_KANA)->LimitText(30);
  m_sub->SetKana(IDC_J040S_KANA, 3, 4);
  // Six digits match the upper bound of 999999 in Code.
  for (int id : {IDC_J040S_CODEFROM, IDC_J040S_CODETO}) GetDlgItemAs<CEdit>(id)->LimitText(6);
  for (int id : {IDC_J040S_HIREFROM, IDC_J040S_HIRETO, IDC_J040S_RETFROM, IDC_J040S_RETTO})
    GetDlgItemAs<CEdit>(id)->LimitText(10);
  // This comes after the pull-downs are filled, because ShowCond selects rows in them by code.
  ShowCond();
  m_tip.SetToolTip(this, IDC_J040S_HINT, 114, 800, 30000, 500);
  return TRUE;
}

// Loads the controls from m_cond, both at opening and after a change of kind. OnStart is the way
// back from the controls to the record.
void ClJ040ShuD::ShowCond() {
  GetDlgItemAs<CComboBox>(IDC_J040S_KIND)->SetCurSel(m_cond.Kind);
  char kana[32] = {};
  // The last byte is left out and the buffer starts zeroed, so the text is terminated even when
  // the field is full.
  std::memcpy(kana, m_cond.Kana, sizeof m_cond.Kana - 1);
  SetDlgItemText(IDC_J040S_KANA, kana);
  char t[64];
  ClJ040Conv::FormatCode(t, m_cond.CodeFrom, 1);
  SetDlgItemText(IDC_J040S_CODEFROM, t);
  ClJ040Conv::FormatCode(t, m_cond.CodeTo, 1);
  SetDlgItemText(IDC_J040S_CODETO, t);
  // No code: the pull-down's first row (全社, 指定なし).
  for (auto [id, code] : {std::pair{IDC_J040S_BUMON, m_cond.BumonID}, std::pair{IDC_J040S_POST, m_cond.Post}}) {
    if (code) m_sub->SetCurCode(id, code);
    else SendDlgItemMessage(id, CB_SETCURSEL, 0, 0);
  }
  // Kind 2 overrides the stored Status: with Kind 2 and Status 1 the retired button is checked,
  // and the three buttons are locked below. OnStart then reads the button and stores Status 2.
  const int radio = m_cond.Kind == 2 ? IDC_J040S_RETIRED
                    : m_cond.Status == 1 ? IDC_J040S_ACTIVE
                    : m_cond.Status == 2 ? IDC_J040S_RETIRED
                                         : IDC_J040S_ALL;
  CheckRadioButton(IDC_J040S_ALL, IDC_J040S_RETIRED, radio);
  for (int id : {IDC_J040S_ALL, IDC_J040S_ACTIVE, IDC_J040S_RETIRED}) GetDlgItem(id)->EnableWindow(m_cond.Kind != 2);
  const std::pair<int, int32_t> dates[] = {{IDC_J040S_HIREFROM, m_cond.HireFrom},
                                           {IDC_J040S_HIRETO, m_cond.HireTo},
                                           {IDC_J040S_RETFROM, m_cond.RetireFrom},
                                           {IDC_J040S_RETTO, m_cond.RetireTo}};
  for (auto [id, ymd] : dates) {
    // t still holds the previous text, so it must be emptied when the date is 0 or the conversion
    // fails; otherwise the field would show the value before it.
    if (!ymd || !m_conv->ConvSpDate(t, ymd, 0)) *t = 0;
    SetDlgItemText(id, t);
  }
  CheckDlgButton(IDC_J040S_FUSEN1, m_cond.Fusen1 ? 1 : 0);
  CheckDlgButton(IDC_J040S_FUSEN2, m_cond.Fusen2 ? 1 : 0);
  // Must come after the radio buttons and dates are set: it reads the retired button and blanks
  // the two retirement dates just written if that button is off.
  EnableRetire();
}

// Leaving the retired choice erases the two retirement dates rather than just greying them, so
// returning to it starts with empty fields. OnStart also uses the enabled state set here to decide
// whether those dates count.
void ClJ040ShuD::EnableRetire() {
  const bool on = IsDlgButtonChecked(IDC_J040S_RETIRED) != 0;
  for (int id : {IDC_J040S_RETFROM, IDC_J040S_RETTO, IDC_J040S_RETLABEL, IDC_J040S_RETLABEL2}) {
    GetDlgItem(id)->EnableWindow(on);
    if (!on && (id == IDC_J040S_RETFROM || id == IDC_J040S_RETTO)) SetDlgItemText(id, "");
  }
}

void ClJ040ShuD::KindChanged() {
  const int kind = GetDlgItemAs<CComboBox>(IDC_J040S_KIND)->GetCurSel();
  // The combo reports both the selection and the loss of focus, so a second call for the same kind
  // must do nothing, or it would reset conditions typed in between. A negative index means no
  // selection.
  if (kind < 0 || kind == m_cond.Kind) return;
  m_cond.Kind = kind;
  ClJ040Conv::ClearCond(&m_cond);
  // Reloads the controls from the record, so entries typed but not yet taken over by OnStart are
  // dropped.
  ShowCond();
}

// Returns 0 for empty, unreadable or out-of-range text, and the search treats 0 as no limit. For
// example 000120 gives 120, while 000000 gives 0.
long ClJ040ShuD::Code(int id) {
  long v = 0;
  CString t = Text(this, id);
  if (t.IsEmpty() || !m_conv->ConvCode(&v, t.GetString())) v = 0;
  return v >= 1 && v <= 999999 ? v : 0;
}
// Rewrites the field from the parsed value when the focus leaves it, so the user sees the code
// that OnStart will read.
void ClJ040ShuD::ShowCode(int id) {
  char t[16];
  ClJ040Conv::FormatCode(t, Code(id), 1);
  SetDlgItemText(id, t);
}
// Reads at most the first ten bytes and returns 0 if they are no date. ShowDate and ShowCond write
// ConvSpDate's text into the same fields, so that form has to stay readable for ConvSeireki within
// ten bytes.
long ClJ040ShuD::Date(int id) {
  char first[11] = {};
  std::snprintf(first, sizeof first, "%s", Text(this, id).GetString());
  long ymd = 0;
  return m_conv->ConvSeireki(&ymd, first) ? ymd : 0;
}
void ClJ040ShuD::ShowDate(int id) {
  char t[64] = {};
  if (long ymd = Date(id); !ymd || !m_conv->ConvSpDate(t, ymd, 0)) *t = 0;
  SetDlgItemText(id, t);
}

// The ranges are checked before m_cond is touched, so a refused search leaves the record as it was
// and the dialog open.
void ClJ040ShuD::OnStart() {
  struct Range {
    int from, to;
    bool date;
    long msg;
  } const ranges[] = {{IDC_J040S_CODEFROM, IDC_J040S_CODETO, false, -30200},
                      {IDC_J040S_HIREFROM, IDC_J040S_HIRETO, true, -30201},
                      {IDC_J040S_RETFROM, IDC_J040S_RETTO, true, -30202}};
  for (const Range& g : ranges) {
    // The retirement range is skipped while its fields are disabled, since its dates are not used
    // then.
    if (g.from == IDC_J040S_RETFROM && !GetDlgItem(g.from)->IsWindowEnabled()) continue;
    const long a = g.date ? Date(g.from) : Code(g.from), b = g.date ? Date(g.to) : Code(g.to);
    // A range is refused just when both ends are given and reversed: 500 to 100 fails, 500 to 500
    // passes, and 500 with an empty end passes as open-ended.
    if (a && b && b < a) {
      Show(this, g.msg);
      Focus(this, g.from);
      return;
    }
  }
  const int kind = GetDlgItemAs<CComboBox>(IDC_J040S_KIND)->GetCurSel();
  m_cond.Kind = kind < 0 ? 0 : kind;
  J040Put(m_cond.Kana, Text(this, IDC_J040S_KANA));
  m_cond.CodeFrom = Code(IDC_J040S_CODEFROM), m_cond.CodeTo = Code(IDC_J040S_CODETO);
  m_cond.BumonID = m_sub->GetCurCode(IDC_J040S_BUMON);
  m_cond.Post = m_sub->GetCurCode(IDC_J040S_POST);
  m_cond.Status = IsDlgButtonChecked(IDC_J040S_ALL) ? 0 : IsDlgButtonChecked(IDC_J040S_ACTIVE) ? 1 : 2;
  m_cond.HireFrom = Date(IDC_J040S_HIREFROM), m_cond.HireTo = Date(IDC_J040S_HIRETO);
  // Disabled retirement fields are stored as 0, so they cannot narrow a search for active or all
  // employees.
  const bool retire = GetDlgItem(IDC_J040S_RETFROM)->IsWindowEnabled() != FALSE;
  m_cond.RetireFrom = retire ? Date(IDC_J040S_RETFROM) : 0, m_cond.RetireTo = retire ? Date(IDC_J040S_RETTO) : 0;
  m_cond.Fusen1 = IsDlgButtonChecked(IDC_J040S_FUSEN1) ? 1 : 0;
  m_cond.Fusen2 = IsDlgButtonChecked(IDC_J040S_FUSEN2) ? 1 : 0;
  EndDialog(IDOK);
}

void ClJ040ShuD::OnCancel() {
  // A result of 1 from CheckPullDown keeps the dialog open; without a sub object there is nothing
  // to ask and it closes.
  if (!m_sub || m_sub->CheckPullDown() != 1) EndDialog(IDCANCEL);
}

BOOL ClJ040ShuD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  const bool isCode = id == IDC_J040S_CODEFROM || id == IDC_J040S_CODETO;
  const bool isDate = id == IDC_J040S_HIREFROM || id == IDC_J040S_HIRETO || id == IDC_J040S_RETFROM ||
                      id == IDC_J040S_RETTO;
  // Leaving a field puts its text into standard form; an entry that cannot be read as a date is
  // blanked without a message.
  if ((isCode || isDate) && code == EN_KILLFOCUS) isCode ? ShowCode(id) : ShowDate(id);
  if ((isCode || isDate || id == IDC_J040S_KANA) && code == EN_SETFOCUS) J040SelectAll(this, id);
  if (id == IDC_J040S_KIND && (code == CBN_SELENDOK || code == CBN_KILLFOCUS)) KindChanged();
  if (code == BN_CLICKED) {
    if (id == IDC_J040S_ALL || id == IDC_J040S_ACTIVE || id == IDC_J040S_RETIRED) EnableRetire();
    if (id == IDC_J040S_START) return OnStart(), TRUE;
    if (id == IDC_J040S_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J040shudlg.htm"), TRUE;
    if (id == IDCANCEL) return OnCancel(), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ040ShuD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J040shudlg.htm");
    if (wParam == VK_F12) {
      // Moving the focus first lets the field being edited handle its loss of focus, so its text
      // is normalised before OnStart reads it.
      Focus(this, IDC_J040S_START);
      OnStart();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ040ShuD::PreTranslateMessage(MSG* msg) {
  if (J040Keys(this, m_sub, msg, {IDC_J040S_START, IDCANCEL, IDC_J040S_HELP})) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// ---- the option dialogs' print range

ClJ040PrnBase::ClJ040PrnBase(UINT id, CWnd* parent, const char* help) : CDialog(id, parent), m_id(id), m_help(help) {}
ClJ040PrnBase::~ClJ040PrnBase() { delete m_sub; }

// A missing control is tolerated, so the shared code may name one that a given document's template
// does not have.
void ClJ040PrnBase::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}
// The focus moves after the message is closed, so the user lands in the field to correct. Callers
// return false themselves.
void ClJ040PrnBase::Refuse(long code, int focus) {
  Show(this, code);
  Focus(this, focus);
}

// SetProc, SetConv and SetPrnInfo must have been called before DoModal, as their pointers are used
// here without a check. A code saved from an earlier range replaces the lowest and highest codes
// written first.
BOOL ClJ040PrnBase::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  if (!(m_sub = psnldlg::Open(this, m_id, ClGyomuMgr::Instance()->GetGenericObject()))) return FALSE;
  CWnd* list = GetDlgItem(IDC_J040P_LIST);
  // FromHandlePermanent finds just a window object already attached to the control, and the cast
  // confirms it is a check list. Without one the dialog ends with -10005, which DoModal returns to
  // the caller.
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list) {
    EndDialog(-10005);
    return FALSE;
  }
  // The padded code and name columns line up only in a fixed-width font.
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix);
  long lo = 0, hi = 0;
  for (long i = 0; i < m_prn->Total; ++i) {
    StJ040LISTDATA row{};
    // Stopping at the first failed row, rather than skipping it, keeps list row i, m_codes[i] and
    // employee row i the same person. CheckRange returns these indexes as the print selection.
    if (m_proc->GetListRow(i, &row) < 0) break;
    char line[64];
    std::snprintf(line, sizeof line, "%-6s  %-20s", row.Code, row.Name);
    m_list->AddString(line);
    long code = 0;
    m_conv->ConvCode(&code, row.Code);
    // The code is stored even if it could not be converted, because leaving it out would shift the
    // rows that follow.
    m_codes.push_back(code);
    // The first row seeds both bounds. Codes 120, 45 and 300 end with lo 45 and hi 300, shown as
    // 000045 and 000300; an empty list leaves both fields blank.
    if (i == 0 || code < lo) lo = code;
    if (i == 0 || code > hi) hi = code;
  }
  char t[16] = {};
  if (!m_codes.empty()) std::snprintf(t, sizeof t, "%06ld", lo);
  SetDlgItemText(IDC_J040P_FROM, t);
  if (!m_codes.empty()) std::snprintf(t, sizeof t, "%06ld", hi);
  SetDlgItemText(IDC_J040P_TO, t);
  for (int id : {IDC_J040P_FROM, IDC_J040P_TO}) GetDlgItemAs<CEdit>(id)->LimitText(6);
  int radio = IDC_J040P_ALL;
  if (m_prn->Range == 1) {
    radio = IDC_J040P_RANGE;
    ClJ040Conv::FormatCode(t, m_prn->CodeFrom, 0);
    SetDlgItemText(IDC_J040P_FROM, t);
    ClJ040Conv::FormatCode(t, m_prn->CodeTo, 0);
    SetDlgItemText(IDC_J040P_TO, t);
  } else if (m_prn->Range == 2) {
    radio = IDC_J040P_CHOOSE;
    // Saved row numbers are checked against the rows actually loaded, since the list may be
    // shorter than the one they were chosen from.
    for (long i = 0; i < m_prn->Count && m_prn->List; ++i)
      if (m_prn->List[i] >= 0 && m_prn->List[i] < m_list->GetCount()) m_list->SetCheck(m_prn->List[i], 1);
  }
  CheckRadioButton(IDC_J040P_ALL, IDC_J040P_CHOOSE, radio);
  EnableRange();
  GetDlgItemAs<CEdit>(IDC_J040P_DATE)->LimitText(26);
  m_sub->SetFep(IDC_J040P_DATE, 0, 3, 4, 0, 0);
  SetDlgItemText(IDC_J040P_DATE, DateOf(m_prn));
  // The document's hook runs last, when the sub object and the shared controls are ready for it.
  InitOwn();
  return TRUE;
}

void ClJ040PrnBase::EnableRange() {
  const bool range = IsDlgButtonChecked(IDC_J040P_RANGE) != 0, choose = IsDlgButtonChecked(IDC_J040P_CHOOSE) != 0;
  for (int id : {IDC_J040P_FROM, IDC_J040P_TO, IDC_J040P_TILDE}) Enable(id, range);
  m_list->EnableWindow(choose);
}

long ClJ040PrnBase::Code(int id) {
  long v = 0;
  CString t = Text(this, id);
  if (t.IsEmpty() || !m_conv->ConvCode(&v, t.GetString())) v = 0;
  return v >= 1 && v <= 999999 ? v : 0;
}

// Turns the chosen mode into zero-based list rows. With codes 10, 20 and 30, a range of 15 to 30
// gives rows 1 and 2. On refusal the message has already been shown and the caller just has to
// stop.
bool ClJ040PrnBase::CheckRange(std::vector<int32_t>* rows, long* from, long* to) {
  rows->clear();
  *from = *to = 0;
  if (IsDlgButtonChecked(IDC_J040P_RANGE)) {
    *from = Code(IDC_J040P_FROM), *to = Code(IDC_J040P_TO);
    // Unlike in the search, both ends are required here, and an unreadable code counts as missing
    // because Code returns 0 for it.
    if (!*from) return Refuse(-30212, IDC_J040P_FROM), false;
    if (!*to) return Refuse(-30212, IDC_J040P_TO), false;
    if (*to < *from) return Refuse(-30212, IDC_J040P_FROM), false;
    for (size_t i = 0; i < m_codes.size(); ++i)
      if (m_codes[i] >= *from && m_codes[i] <= *to) rows->push_back(static_cast<int32_t>(i));
    if (rows->empty()) return Refuse(-30213, IDC_J040P_FROM), false;
  } else if (IsDlgButtonChecked(IDC_J040P_CHOOSE)) {
    for (int i = 0; i < m_list->GetCount(); ++i)
      if (m_list->GetCheck(i)) rows->push_back(i);
    // The code edits are disabled here: the list takes the focus.
    if (rows->empty()) return Refuse(-30213, IDC_J040P_LIST), false;
  } else {
    // Printing everyone has no empty check, so an empty employee list is accepted with a count of
    // 0.
    for (size_t i = 0; i < m_codes.size(); ++i) rows->push_back(static_cast<int32_t>(i));
  }
  return true;
}

// Both checks come before anything is stored, and the new values are gathered in a copy that
// replaces the window's record in one step. The document's own check runs first, so its message
// wins when both would fail.
void ClJ040PrnBase::OnSet() {
  if (!CheckOwn()) return;
  std::vector<int32_t> rows;
  long from = 0, to = 0;
  if (!CheckRange(&rows, &from, &to)) return;
  StJ040PRNINFO next = *m_prn;
  StoreOwn(&next);
  char* date = DateOf(&next);  // 27 bytes in each document
  // DateOf gives a bare pointer without a size, so the 27 here and the limit of 26 characters in
  // OnInitDialog must follow the length of the date fields.
  std::memset(date, 0, 27);
  std::snprintf(date, 27, "%s", Text(this, IDC_J040P_DATE).GetString());
  next.Range = IsDlgButtonChecked(IDC_J040P_RANGE) ? 1 : IsDlgButtonChecked(IDC_J040P_CHOOSE) ? 2 : 0;
  next.CodeFrom = static_cast<int32_t>(next.Range == 1 ? from : 0);
  next.CodeTo = static_cast<int32_t>(next.Range == 1 ? to : 0);
  // The window's list holds one entry per listed employee.
  const size_t n = std::min(rows.size(), static_cast<size_t>(std::max<int32_t>(m_prn->Total, 0)));
  if (next.List) std::copy(rows.begin(), rows.begin() + static_cast<long>(n), next.List);
  next.Count = static_cast<int32_t>(n);
  *m_prn = next;
  EndDialog(IDOK);
}

BOOL ClJ040PrnBase::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if ((id == IDC_J040P_FROM || id == IDC_J040P_TO) && code == EN_KILLFOCUS) {
    char t[16];
    ClJ040Conv::FormatCode(t, Code(id), 0);
    SetDlgItemText(id, t);
  }
  if (code == EN_SETFOCUS) J040SelectAll(this, id);
  // The hook sees every notification, including those of shared controls, and runs before the
  // shared handling. It must test both the id and the code itself.
  CommandOwn(id, code);
  if (code == BN_CLICKED) {
    if (id == IDC_J040P_ALL || id == IDC_J040P_RANGE || id == IDC_J040P_CHOOSE) EnableRange();
    if (id == IDC_J040P_SET) return OnSet(), TRUE;
    if (id == IDC_J040P_HELP) return ClHelpMgr::DispTopic("Corvel.chm", m_help), TRUE;
    if (id == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ040PrnBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", m_help);
    if (wParam == VK_F12) {
      Focus(this, IDC_J040P_SET);
      OnSet();
    }
    // The hook also gets F1 and F12, in the latter case after OnSet may have ended the dialog, so
    // it should react just to its own keys.
    KeyOwn(static_cast<UINT>(wParam));
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ040PrnBase::PreTranslateMessage(MSG* msg) {
  // The reason button belongs to one document; in the other dialogs its id simply does not match.
  if (J040Keys(this, m_sub, msg, {IDC_J040P_SET, IDCANCEL, IDC_J040P_HELP, IDC_J040P_REASONBTN})) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// ---- 22174 transfer notice

ClJ040PrnD1::ClJ040PrnD1(CWnd* parent) : ClJ040PrnBase(IDD_J040_PRN1, parent, "J/J040PrnD1.htm") {}

void ClJ040PrnD1::InitOwn() {
  CheckRadioButton(IDC_J040P_SHOZOKU, IDC_J040P_YAKU, m_prn->Item == 1 ? IDC_J040P_YAKU : IDC_J040P_SHOZOKU);
  CheckRadioButton(IDC_J040P_NONUM, IDC_J040P_SEQNUM,
                   m_prn->Numbering == 1 ? IDC_J040P_FIXNUM : m_prn->Numbering == 2 ? IDC_J040P_SEQNUM : IDC_J040P_NONUM);
  GetDlgItemAs<CEdit>(IDC_J040P_NUMBER)->LimitText(10);
  char t[12] = {};
  // NumText may not grow beyond 12 bytes without enlarging t, or the copy would overwrite the
  // terminator.
  std::memcpy(t, m_prn->NumText, sizeof m_prn->NumText - 1);
  SetDlgItemText(IDC_J040P_NUMBER, t);
  Enable(IDC_J040P_NUMBER, m_prn->Numbering != 0);
}

// Gives 1 for the fixed number, 2 for the sequential one and 0 for none, the values kept in the
// record's Numbering.
long ClJ040PrnD1::Numbering() {
  return IsDlgButtonChecked(IDC_J040P_FIXNUM) ? 1 : IsDlgButtonChecked(IDC_J040P_SEQNUM) ? 2 : 0;
}

void ClJ040PrnD1::CommandOwn(int id, int code) {
  if (code != BN_CLICKED || (id != IDC_J040P_NONUM && id != IDC_J040P_FIXNUM && id != IDC_J040P_SEQNUM)) return;
  const bool on = Numbering() != 0;
  // Switching numbering off clears the text, so an old number does not come back when it is
  // switched on again.
  if (!on) SetDlgItemText(IDC_J040P_NUMBER, "");
  Enable(IDC_J040P_NUMBER, on);
}

// A trial parse: prefix and start are thrown away, and a negative result serves directly as the
// message code. StoreOwn relies on this having passed.
bool ClJ040PrnD1::CheckOwn() {
  char prefix[21];
  int64_t start = 0;
  const CString text = Text(this, IDC_J040P_NUMBER);
  if (long r = ClJ040Proc::ParseNumber(text.GetString(), Numbering(), prefix, sizeof prefix, &start); r < 0)
    return Refuse(r, IDC_J040P_NUMBER), false;
  return true;
}

void ClJ040PrnD1::StoreOwn(StJ040PRNINFO* prn) {
  prn->Item = IsDlgButtonChecked(IDC_J040P_SHOZOKU) ? 0 : 1;
  prn->Numbering = static_cast<int32_t>(Numbering());
  J040Put(prn->NumText, prn->Numbering ? Text(this, IDC_J040P_NUMBER) : CString());
  std::memset(prn->NumFormat, 0, sizeof prn->NumFormat);
  prn->NumStart = 0;
  // Just sequential numbering needs the text split into format and start value; for the other
  // modes both stay zero. The result is not tested because CheckOwn has already accepted the text.
  if (prn->Numbering == 2)
    ClJ040Proc::ParseNumber(prn->NumText, 2, prn->NumFormat, sizeof prn->NumFormat, &prn->NumStart);
}

// ---- 22175 employment certificate

ClJ040PrnD2::ClJ040PrnD2(CWnd* parent) : ClJ040PrnBase(IDD_J040_PRN2, parent, "J/J040PrnD2.htm") {}

// ---- 22176 retirement certificate

ClJ040PrnD3::ClJ040PrnD3(CWnd* parent) : ClJ040PrnBase(IDD_J040_PRN3, parent, "J/J040PrnD3.htm") {}

void ClJ040PrnD3::InitOwn() {
  CheckDlgButton(IDC_J040P_PERIOD, m_prn->Period == 1);
  CheckDlgButton(IDC_J040P_WORKKIND, m_prn->WorkKind == 1);
  CheckDlgButton(IDC_J040P_POSITION, m_prn->Position == 1);
  CheckDlgButton(IDC_J040P_WAGES, m_prn->Wages == 1);
  CheckDlgButton(IDC_J040P_OTHER, m_prn->Other == 1);
  CheckDlgButton(IDC_J040P_SHEET, m_prn->Sheet == 1);
  GetDlgItemAs<CEdit>(IDC_J040P_OTHERTEXT)->LimitText(30);
  m_sub->SetFep(IDC_J040P_OTHERTEXT, 0, 3, 4, 0, 0);
  char t[32] = {};
  std::memcpy(t, m_prn->OtherText, sizeof m_prn->OtherText - 1);
  SetDlgItemText(IDC_J040P_OTHERTEXT, t);
  Enable(IDC_J040P_OTHERTEXT, m_prn->Other == 1);
  Enable(IDC_J040P_REASONBTN, m_prn->Sheet == 1);
}

void ClJ040PrnD3::CommandOwn(int id, int code) {
  if (code != BN_CLICKED) return;
  if (id == IDC_J040P_OTHER) Enable(IDC_J040P_OTHERTEXT, IsDlgButtonChecked(IDC_J040P_OTHER) != 0);
  if (id == IDC_J040P_SHEET) Enable(IDC_J040P_REASONBTN, IsDlgButtonChecked(IDC_J040P_SHEET) != 0);
  if (id == IDC_J040P_REASONBTN) Reasons();
}

// F2 works as the key for the reasons button. It arrives even while that button is disabled, which
// is why Reasons tests the sheet box itself.
void ClJ040PrnD3::KeyOwn(UINT key) {
  if (key == VK_F2) Reasons();
}

void ClJ040PrnD3::Reasons() {
  if (!IsDlgButtonChecked(IDC_J040P_SHEET)) return;
  ClJ040PrnD3Reason dlg(this);
  dlg.SetParam(m_prn);
  const INT_PTR r = dlg.DoModal();
  // IDOK and IDCANCEL are positive, so a negative value means the dialog could not be run and is
  // shown as a message code.
  if (r < 0) Show(this, static_cast<long>(r));
}

void ClJ040PrnD3::StoreOwn(StJ040PRNINFO* prn) {
  prn->Period = IsDlgButtonChecked(IDC_J040P_PERIOD) ? 1 : 0;
  prn->WorkKind = IsDlgButtonChecked(IDC_J040P_WORKKIND) ? 1 : 0;
  prn->Position = IsDlgButtonChecked(IDC_J040P_POSITION) ? 1 : 0;
  prn->Wages = IsDlgButtonChecked(IDC_J040P_WAGES) ? 1 : 0;
  prn->Other = IsDlgButtonChecked(IDC_J040P_OTHER) ? 1 : 0;
  prn->Sheet = IsDlgButtonChecked(IDC_J040P_SHEET) ? 1 : 0;
  // The text is stored even when its box is off, so it is still there when the dialog is opened
  // again.
  J040Put(prn->OtherText, Text(this, IDC_J040P_OTHERTEXT));
  // The reasons dialog writes the window's record itself.
  prn->Dismissal = m_prn->Dismissal;
  std::memcpy(prn->Reason1, m_prn->Reason1, sizeof prn->Reason1);
  std::memcpy(prn->Reason2, m_prn->Reason2, sizeof prn->Reason2);
}

// ---- 22308 dismissal reasons

namespace {
// The position in this table is the stored Dismissal value, 0 for the first text and 5 for the
// last, and also the combo row. Reordering the texts would change the meaning of records already
// filled.
const char* const kJ040Dismissal[6] = {"ア　天災その他やむを得ない理由", "イ　事業縮小等当社の都合",
                                       "ウ　職務命令に対する重大な違反行為", "エ　業務について不正な行為",
                                       "オ　無断欠勤等勤務不良であること", "カ　その他"};
}

const char* ClJ040PrnD3Reason::KindText(long kind) { return kind >= 0 && kind < 6 ? kJ040Dismissal[kind] : ""; }

ClJ040PrnD3Reason::ClJ040PrnD3Reason(CWnd* parent) : CDialog(IDD_J040_REASON, parent) {}
ClJ040PrnD3Reason::~ClJ040PrnD3Reason() { delete m_sub; }

BOOL ClJ040PrnD3Reason::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  if (!(m_sub = psnldlg::Open(this, IDD_J040_REASON, nullptr))) return FALSE;
  auto* kind = GetDlgItemAs<CComboBox>(IDC_J040R_KIND);
  for (const char* k : kJ040Dismissal) kind->AddString(k);
  // A stored kind outside 0 to 5 falls back to the first row.
  kind->SetCurSel(m_prn->Dismissal >= 0 && m_prn->Dismissal < 6 ? m_prn->Dismissal : 0);
  for (int id : {IDC_J040R_LINE1, IDC_J040R_LINE2}) {
    GetDlgItemAs<CEdit>(id)->LimitText(70);
    m_sub->SetFep(id, 0, 3, 4, 0, 0);
  }
  char t[72] = {};
  std::memcpy(t, m_prn->Reason1, sizeof m_prn->Reason1 - 1);
  SetDlgItemText(IDC_J040R_LINE1, t);
  // t is not cleared between the two copies, so Reason2 must be at least as long as Reason1 or the
  // end of the first line would show in the second.
  std::memcpy(t, m_prn->Reason2, sizeof m_prn->Reason2 - 1);
  SetDlgItemText(IDC_J040R_LINE2, t);
  return TRUE;
}

// Writes straight into the record handed over by SetParam, with no checks to pass;
// ClJ040PrnD3::StoreOwn later picks the values up from there.
void ClJ040PrnD3Reason::OnSet() {
  const int kind = GetDlgItemAs<CComboBox>(IDC_J040R_KIND)->GetCurSel();
  m_prn->Dismissal = kind < 0 ? 0 : kind;
  J040Put(m_prn->Reason1, Text(this, IDC_J040R_LINE1));
  J040Put(m_prn->Reason2, Text(this, IDC_J040R_LINE2));
  EndDialog(IDOK);
}

void ClJ040PrnD3Reason::OnCancel() {
  // Escape is offered to the sub object first, and the dialog closes if that returns nonzero. The
  // cancel button in OnCommand closes without asking.
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) EndDialog(IDCANCEL);
}

BOOL ClJ040PrnD3Reason::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (code == EN_SETFOCUS) J040SelectAll(this, id);
  if (code == BN_CLICKED) {
    if (id == IDC_J040P_SET) return OnSet(), TRUE;
    if (id == IDC_J040P_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J040PrnD3Reason.htm"), TRUE;
    if (id == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ040PrnD3Reason::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J040PrnD3Reason.htm");
    // No field here is reformatted on leaving, so F12 can store without moving the focus first.
    if (wParam == VK_F12) OnSet();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ040PrnD3Reason::PreTranslateMessage(MSG* msg) {
  if (J040Keys(this, m_sub, msg, {IDC_J040P_SET, IDCANCEL, IDC_J040P_HELP})) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// ---- 22177 worker register

ClJ040PrnD4::ClJ040PrnD4(CWnd* parent) : ClJ040PrnBase(IDD_J040_PRN4, parent, "J/J040PrnD4.htm") {}

void ClJ040PrnD4::InitOwn() {
  char ex[32] = {}, note[64];
  // The sample is built with the same converter that ShowYM uses, so the note shows the form the
  // fields will take.
  m_conv->ConvYMFromSeirekiYM(ex, 199801, 0);
  std::snprintf(note, sizeof note, "（例：%s）", ex);
  SetDlgItemText(IDC_J040P_EDUNOTE, note);
  SetDlgItemText(IDC_J040P_CARNOTE, note);
  CheckRadioButton(IDC_J040P_EDUALL, IDC_J040P_EDUFROM, m_prn->EduMode == 1 ? IDC_J040P_EDUFROM : IDC_J040P_EDUALL);
  CheckRadioButton(IDC_J040P_CARALL, IDC_J040P_CARFROM, m_prn->CareerMode == 1 ? IDC_J040P_CARFROM : IDC_J040P_CARALL);
  char t[32];
  for (auto [id, ym] : {std::pair{IDC_J040P_EDUYM, m_prn->EduFrom}, std::pair{IDC_J040P_CARYM, m_prn->CareerFrom}}) {
    GetDlgItemAs<CEdit>(id)->LimitText(7);
    if (!ym || !m_conv->ConvYMFromSeirekiYM(t, ym, 0)) *t = 0;
    SetDlgItemText(id, t);
  }
  EnableModes();
}

void ClJ040PrnD4::EnableModes() {
  const bool edu = IsDlgButtonChecked(IDC_J040P_EDUFROM) != 0, car = IsDlgButtonChecked(IDC_J040P_CARFROM) != 0;
  Enable(IDC_J040P_EDUYM, edu), Enable(IDC_J040P_EDUNOTE, edu);
  Enable(IDC_J040P_CARYM, car), Enable(IDC_J040P_CARNOTE, car);
}

// The success flag is separate from the value, so a caller can tell a refused entry from a result;
// on failure the value is 0.
long ClJ040PrnD4::YM(int id, bool* ok) {
  char t[10] = {};
  std::snprintf(t, sizeof t, "%s", Text(this, id).GetString());
  long ym = 0;
  *ok = m_conv->ConvYM(&ym, t) != 0;
  return *ok ? ym : 0;
}

// An unreadable month is blanked when the field is left, so CheckOwn afterwards meets an empty
// field rather than the bad text.
void ClJ040PrnD4::ShowYM(int id) {
  bool ok = false;
  char t[32] = {};
  if (long ym = YM(id, &ok); !ok || !m_conv->ConvYMFromSeirekiYM(t, ym, 0)) *t = 0;
  SetDlgItemText(id, t);
}

void ClJ040PrnD4::CommandOwn(int id, int code) {
  if ((id == IDC_J040P_EDUYM || id == IDC_J040P_CARYM) && code == EN_KILLFOCUS) ShowYM(id);
  if (code == BN_CLICKED && (id == IDC_J040P_EDUALL || id == IDC_J040P_EDUFROM || id == IDC_J040P_CARALL ||
                             id == IDC_J040P_CARFROM))
    EnableModes();
}

bool ClJ040PrnD4::CheckOwn() {
  bool ok = false;
  // YM is called just for its flag, and the comma drops the value. The radio test comes first, so
  // a month whose mode is not chosen is not checked.
  if (IsDlgButtonChecked(IDC_J040P_EDUFROM) && (YM(IDC_J040P_EDUYM, &ok), !ok))
    return Refuse(-30214, IDC_J040P_EDUYM), false;
  if (IsDlgButtonChecked(IDC_J040P_CARFROM) && (YM(IDC_J040P_CARYM, &ok), !ok))
    return Refuse(-30214, IDC_J040P_CARYM), false;
  return true;
}

void ClJ040PrnD4::StoreOwn(StJ040PRNINFO* prn) {
  bool ok = false;
  prn->EduMode = IsDlgButtonChecked(IDC_J040P_EDUFROM) ? 1 : 0;
  // The flag is ignored because CheckOwn has accepted the month by now; with the mode off the
  // month is stored as 0.
  prn->EduFrom = prn->EduMode ? static_cast<int32_t>(YM(IDC_J040P_EDUYM, &ok)) : 0;
  prn->CareerMode = IsDlgButtonChecked(IDC_J040P_CARFROM) ? 1 : 0;
  prn->CareerFrom = prn->CareerMode ? static_cast<int32_t>(YM(IDC_J040P_CARYM, &ok)) : 0;
}
