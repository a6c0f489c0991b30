// The employee list's search and print-selection dialogs.
#include "ClJ080Dlg.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ080Proc.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "res/QELBPSNL_res.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace {

// Private message that carries a function key to the dialog in wParam. Both dialogs send it to
// themselves from PreTranslateMessage, and it is also given to the dialog base in InitDll.
constexpr UINT kFuncKey = 1204;

// A code of 0 shows nothing.
void Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}
CString J080Text(CWnd* dlg, int id) {
  CString s;
  dlg->GetDlgItemText(id, s);
  return s;
}
void Focus(CWnd* dlg, int id) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetFocus();
}
HINSTANCE Module() { return WmFindModule("QELBPSNL"); }

// Opens the dialog base over the template; a failure ends the dialog.
CDialogSub* Open(CDialog* dlg, UINT id, void* reader) {
  // The caller owns the result and deletes it in its destructor. On failure the code given to
  // EndDialog becomes the result of DoModal, so whoever opened the dialog sees -10000 or -10005.
  auto* sub = reader ? new (std::nothrow) CDialogSub(reader) : new (std::nothrow) CDialogSub(0);
  if (!sub) {
    dlg->EndDialog(-10000);
    return nullptr;
  }
  CDlgSub().CenteringDialog(dlg);
  if (!sub->InitDll(dlg, Module(), id, kFuncKey, 0, 0, 0, 0, 1)) {
    delete sub;
    dlg->EndDialog(-10005);
    return nullptr;
  }
  return sub;
}

}  // namespace

// ---- 22180 search conditions

ClJ080ShuD::ClJ080ShuD(CWnd* parent, ClJ080Conv* conv, const StJ080COND& cond)
    : CDialog(IDD_J080_SHU, parent), m_conv(conv), m_cond(cond) {}
ClJ080ShuD::~ClJ080ShuD() { delete m_sub; }

// Fills the controls from m_cond. The order matters: the module's resources must be current before
// the base class runs, and m_sub must exist before the pull-down lists are made.
BOOL ClJ080ShuD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  if (!(m_sub = Open(this, IDD_J080_SHU, ClGyomuMgr::Instance()->GetGenericObject()))) return FALSE;
  // The second list is tried only if the first succeeded. An error is shown, but the dialog stays
  // open.
  long r = m_sub->PullMakeList(IDC_J080S_BUMON, 5, static_cast<unsigned long>(m_cond.BumonID),
                               static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r >= 0) r = m_sub->PullMakeList(IDC_J080S_POST, 39, static_cast<unsigned long>(m_cond.Post), 0, PULL_SHITEINASHI);
  if (r < 0) Show(this, r);
  auto* sex = GetDlgItemAs<CComboBox>(IDC_J080S_SEX);
  for (const char* s : {"男性・女性", "男性", "女性"}) sex->AddString(s);
  // The entries stand in the order of the Sex values 0, 1 and 2, because OnStart stores the
  // selected position directly. Another value falls back to the first entry.
  sex->SetCurSel(m_cond.Sex >= 0 && m_cond.Sex <= 2 ? m_cond.Sex : 0);
  GetDlgItemAs<CEdit>(IDC_J080S_KANA)->LimitText(30);
  m_sub->SetKana(IDC_J080S_KANA, 3, 4);
  for (int id : {IDC_J080S_CODEFROM, IDC_J080S_CODETO}) GetDlgItemAs<CEdit>(id)->LimitText(6);
  for (int id : {IDC_J080S_HIREFROM, IDC_J080S_HIRETO, IDC_J080S_RETFROM, IDC_J080S_RETTO})
    GetDlgItemAs<CEdit>(id)->LimitText(10);
  // The field may have no terminator, so it is copied into a larger zeroed buffer. That holds
  // while the field is shorter than 32 bytes.
  char kana[32] = {};
  std::memcpy(kana, m_cond.Kana, sizeof m_cond.Kana);
  SetDlgItemText(IDC_J080S_KANA, kana);
  // Shows a code with six digits, 123 as 000123, and leaves the field blank for 0 or a value above
  // 999999.
  auto code = [&](int id, long v) {
    char t[16] = {};
    if (v >= 1 && v <= 999999) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(id, t);
  };
  code(IDC_J080S_CODEFROM, m_cond.CodeFrom);
  code(IDC_J080S_CODETO, m_cond.CodeTo);
  auto date = [&](int id, long ymd) {
    char t[64] = {};
    if (ymd) m_conv->m_ymd.ConvSpDate(t, ymd, 0, m_conv->Gengou() ? 1 : 0);
    SetDlgItemText(id, t);
  };
  date(IDC_J080S_HIREFROM, m_cond.HireFrom), date(IDC_J080S_HIRETO, m_cond.HireTo);
  date(IDC_J080S_BIRTHFROM, m_cond.BirthFrom), date(IDC_J080S_BIRTHTO, m_cond.BirthTo);
  date(IDC_J080S_RETFROM, m_cond.RetireFrom), date(IDC_J080S_RETTO, m_cond.RetireTo);
  // A Target other than 0 or 2 selects the active button. CheckRadioButton clears the other
  // buttons with ids between the first two arguments, so the ids of a group must stay together.
  CheckRadioButton(IDC_J080S_ALL, IDC_J080S_RETIRED,
                   m_cond.Target == 0 ? IDC_J080S_ALL : m_cond.Target == 2 ? IDC_J080S_RETIRED : IDC_J080S_ACTIVE);
  CheckRadioButton(IDC_J080S_PARTALL, IDC_J080S_PARTOFF,
                   m_cond.PartTime == 1 ? IDC_J080S_PARTON : m_cond.PartTime == 2 ? IDC_J080S_PARTOFF : IDC_J080S_PARTALL);
  CheckDlgButton(IDC_J080S_FUSEN1, m_cond.Fusen1 ? 1 : 0);
  CheckDlgButton(IDC_J080S_FUSEN2, m_cond.Fusen2 ? 1 : 0);
  // Has to come after the radio buttons and the dates are set, since it reads the one and may
  // clear the other.
  EnableRetire();
  m_tip.SetToolTip(this, IDC_J080S_HINT, 114, 800, 30000, 500);
  return TRUE;
}

// Retirement dates apply only while the retired button is chosen. Otherwise the two fields are
// disabled and emptied, so OnStart reads them as 0; dates typed earlier do not come back when the
// button is chosen again.
void ClJ080ShuD::EnableRetire() {
  const bool on = IsDlgButtonChecked(IDC_J080S_RETIRED) != 0;
  for (int id : {IDC_J080S_RETFROM, IDC_J080S_RETTO, IDC_J080S_RETLABEL, IDC_J080S_RETLABEL2}) {
    GetDlgItem(id)->EnableWindow(on);
    if (!on && (id == IDC_J080S_RETFROM || id == IDC_J080S_RETTO)) SetDlgItemText(id, "");
  }
}

// Gives 0, meaning no limit, for an empty field, a text that does not convert or a number outside
// 1 to 999999.
long ClJ080ShuD::Code(int id) {
  LONG v = 0;
  CString t = J080Text(this, id);
  if (t.IsEmpty() || !m_conv->m_conv.Convert(t.GetString(), &v)) v = 0;
  return v >= 1 && v <= 999999 ? v : 0;
}
// Rewrites the field in the form it was understood: 42 becomes 000042, and an entry that Code
// rejects becomes blank.
void ClJ080ShuD::ShowCode(int id) {
  long v = Code(id);
  char t[16] = {};
  if (v) std::snprintf(t, sizeof t, "%06ld", v);
  SetDlgItemText(id, t);
}
// Only the first 10 bytes of the field are converted; anything after them is ignored. An empty or
// unreadable date gives 0, meaning no limit.
long ClJ080ShuD::Date(int id) {
  CString t = J080Text(this, id);
  char first[11] = {};
  std::snprintf(first, sizeof first, "%s", t.GetString());
  LONG ymd = 0;
  if (!*first || !m_conv->m_ymd.ConvSeireki(&ymd, first)) ymd = 0;
  return ymd;
}
// Reads the field and writes it back in display form, blank when it holds no valid date. The same
// flag is used as when the dialog opens, so dates look alike before and after editing.
void ClJ080ShuD::ShowDate(int id) {
  long ymd = Date(id);
  char t[64] = {};
  if (ymd && !m_conv->m_ymd.ConvSpDate(t, ymd, 0, m_conv->Gengou() ? 1 : 0)) *t = 0;
  SetDlgItemText(id, t);
}

// Checks all the ranges before it changes m_cond, so a refused entry leaves the conditions as they
// were. Only after that are the fields copied and the dialog closed with IDOK.
void ClJ080ShuD::OnStart() {
  struct Range {
    int from, to;
    bool date;
    long msg;
  } ranges[] = {{IDC_J080S_CODEFROM, IDC_J080S_CODETO, false, -30400},
                {IDC_J080S_HIREFROM, IDC_J080S_HIRETO, true, -30401},
                {IDC_J080S_BIRTHFROM, IDC_J080S_BIRTHTO, true, -30402},
                {IDC_J080S_RETFROM, IDC_J080S_RETTO, true, -30403}};
  for (const Range& g : ranges) {
    if (g.from == IDC_J080S_RETFROM && !GetDlgItem(g.from)->IsWindowEnabled()) continue;
    long a = g.date ? Date(g.from) : Code(g.from), b = g.date ? Date(g.to) : Code(g.to);
    // A range is refused only when both ends are given and reversed; equal ends pass. Codes 000200
    // to 000100 show -30400, put the focus on the first field and keep the dialog open.
    if (a && b && b < a) {
      Show(this, g.msg);
      Focus(this, g.from);
      return;
    }
  }
  CString kana = J080Text(this, IDC_J080S_KANA);
  // The whole field is cleared first so that no bytes of a longer earlier text remain behind the
  // new one; snprintf then cuts the text to fit with its terminator.
  std::memset(m_cond.Kana, 0, sizeof m_cond.Kana);
  std::snprintf(m_cond.Kana, sizeof m_cond.Kana, "%s", kana.GetString());
  m_cond.CodeFrom = Code(IDC_J080S_CODEFROM), m_cond.CodeTo = Code(IDC_J080S_CODETO);
  m_cond.BumonID = m_sub->GetCurCode(IDC_J080S_BUMON);
  m_cond.Post = m_sub->GetCurCode(IDC_J080S_POST);
  m_cond.Sex = GetDlgItemAs<CComboBox>(IDC_J080S_SEX)->GetCurSel();
  // GetCurSel gives -1 when nothing is selected; that counts as both sexes.
  if (m_cond.Sex < 0) m_cond.Sex = 0;
  m_cond.Target = IsDlgButtonChecked(IDC_J080S_ALL) ? 0 : IsDlgButtonChecked(IDC_J080S_ACTIVE) ? 1 : 2;
  m_cond.HireFrom = Date(IDC_J080S_HIREFROM), m_cond.HireTo = Date(IDC_J080S_HIRETO);
  m_cond.BirthFrom = Date(IDC_J080S_BIRTHFROM), m_cond.BirthTo = Date(IDC_J080S_BIRTHTO);
  m_cond.RetireFrom = Date(IDC_J080S_RETFROM), m_cond.RetireTo = Date(IDC_J080S_RETTO);
  if (IsDlgButtonChecked(IDC_J080S_PARTALL)) m_cond.PartTime = 0;
  else if (IsDlgButtonChecked(IDC_J080S_PARTON)) m_cond.PartTime = 1;
  else if (IsDlgButtonChecked(IDC_J080S_PARTOFF)) m_cond.PartTime = 2;
  m_cond.Fusen1 = IsDlgButtonChecked(IDC_J080S_FUSEN1) ? 1 : 0;
  m_cond.Fusen2 = IsDlgButtonChecked(IDC_J080S_FUSEN2) ? 1 : 0;
  EndDialog(IDOK);
}

// The dialog stays open when CheckPullDown returns 1. Without m_sub there is nothing to ask and it
// closes at once.
void ClJ080ShuD::OnCancel() {
  if (!m_sub || m_sub->CheckPullDown() != 1) EndDialog(IDCANCEL);
}

BOOL ClJ080ShuD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  const bool isCode = id == IDC_J080S_CODEFROM || id == IDC_J080S_CODETO;
  const bool isDate = id == IDC_J080S_HIREFROM || id == IDC_J080S_HIRETO || id == IDC_J080S_BIRTHFROM ||
                      id == IDC_J080S_BIRTHTO || id == IDC_J080S_RETFROM || id == IDC_J080S_RETTO;
  // Leaving a code or date field rewrites it in its standard form; the line below selects the
  // whole text on entry, so typing replaces it.
  if ((isCode || isDate) && code == EN_KILLFOCUS) isCode ? ShowCode(id) : ShowDate(id);
  if ((isCode || isDate || id == IDC_J080S_KANA) && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  // BN_CLICKED is 0, the same code that the Esc key brings with IDCANCEL, so Esc and the cancel
  // button both go through OnCancel.
  if (code == BN_CLICKED) {
    if (id == IDC_J080S_ALL || id == IDC_J080S_ACTIVE || id == IDC_J080S_RETIRED) EnableRetire();
    if (id == IDC_J080S_START) return OnStart(), TRUE;
    if (id == IDC_J080S_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J080shudlg.htm"), TRUE;
    if (id == IDCANCEL) return OnCancel(), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ080ShuD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J080shudlg.htm");
    if (wParam == VK_F12) {
      // Moving the focus first makes the field being edited lose it, so its text is put in
      // standard form before OnStart reads it.
      Focus(this, IDC_J080S_START);
      OnStart();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Key messages go to the control that has the focus, so the dialog would not see F1 and F12
// itself. They are caught here before dispatch and sent on as kFuncKey; TRUE stops further
// handling.
BOOL ClJ080ShuD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(kFuncKey, k, 0);
      return TRUE;
    }
    if (k == VK_RETURN && m_sub) {
      HWND focus = ::GetFocus();
      const int id = focus ? ::GetDlgCtrlID(focus) : 0;
      // On the three buttons Enter keeps its normal effect. Elsewhere it goes to the dialog base
      // instead of pressing the default button.
      if (id != IDC_J080S_START && id != IDCANCEL && id != IDC_J080S_HELP) {
        m_sub->DialogKeyDown(VK_RETURN);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- 22179 print selection

ClJ080PrnD::ClJ080PrnD(CWnd* parent, ClJ080Proc* proc, long rows, StJ080PRNINFO* prn)
    : CDialog(IDD_J080_PRN, parent), m_proc(proc), m_rows(rows), m_prn(prn) {}
ClJ080PrnD::~ClJ080PrnD() { delete m_sub; }

// Lists the employees and restores the last choice from m_prn. Row i of the list belongs to
// m_codes[i], and OnSet stores these row numbers, so the list box must keep the order in which
// rows are added.
BOOL ClJ080PrnD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  if (!(m_sub = Open(this, IDD_J080_PRN, nullptr))) return FALSE;
  CWnd* list = GetDlgItem(IDC_J080P_LIST);
  // FromHandlePermanent returns only an object already attached to the window, so the cast
  // succeeds just when the control is a real CCheckListBox. Otherwise the dialog ends with -10006.
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list) {
    EndDialog(-10006);
    return FALSE;
  }
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix);
  long lo = 0, hi = 0;
  m_codes.clear();
  for (long i = 0; i < m_rows; ++i) {
    long code = 0;
    char name[32] = {};
    // The first row that cannot be read ends the list; the rows before it stay usable.
    if (m_proc->GetShainCode(i, &code, name) < 0) break;
    char t[64];
    std::snprintf(t, sizeof t, "%06ld  %-20s", code, name);
    m_list->AddString(t);
    m_codes.push_back(code);
    // The lowest and highest codes are found by comparison, as the rows need not come in code
    // order. They become the range first shown.
    if (i == 0 || code < lo) lo = code;
    if (i == 0 || code > hi) hi = code;
  }
  char t[16] = {};
  // t starts out empty, so both fields stay blank when no row was listed.
  if (!m_codes.empty()) std::snprintf(t, sizeof t, "%06ld", lo);
  SetDlgItemText(IDC_J080P_FROM, t);
  if (!m_codes.empty()) std::snprintf(t, sizeof t, "%06ld", hi);
  SetDlgItemText(IDC_J080P_TO, t);
  for (int id : {IDC_J080P_FROM, IDC_J080P_TO}) GetDlgItemAs<CEdit>(id)->LimitText(6);
  int radio = IDC_J080P_ALL;
  if (m_prn->Kind == 1) {
    radio = IDC_J080P_RANGE;
    auto code = [&](int id, long v) {
      char s[16] = {};
      if (v >= 1 && v <= 999999) std::snprintf(s, sizeof s, "%06ld", v);
      SetDlgItemText(id, s);
    };
    code(IDC_J080P_FROM, m_prn->CodeFrom), code(IDC_J080P_TO, m_prn->CodeTo);
  } else if (m_prn->Kind == 2) {
    radio = IDC_J080P_CHOOSE;
    // Index holds row numbers from an earlier choice. Those outside the present list are skipped.
    for (long i = 0; i < m_prn->Selected; ++i)
      if (m_prn->Index[i] >= 0 && m_prn->Index[i] < m_list->GetCount()) m_list->SetCheck(m_prn->Index[i], 1);
  }
  CheckRadioButton(IDC_J080P_ALL, IDC_J080P_CHOOSE, radio);
  Enable();
  return TRUE;
}

// The code fields can be used only with the range button and the list only with the choose button;
// with all employees, both are disabled.
void ClJ080PrnD::Enable() {
  const bool range = IsDlgButtonChecked(IDC_J080P_RANGE) != 0, choose = IsDlgButtonChecked(IDC_J080P_CHOOSE) != 0;
  for (int id : {IDC_J080P_FROM, IDC_J080P_TO, IDC_J080P_TILDE}) GetDlgItem(id)->EnableWindow(range);
  m_list->EnableWindow(choose);
}

long ClJ080PrnD::Code(int id) {
  LONG v = 0;
  CString t = J080Text(this, id);
  if (t.IsEmpty() || !CConv().Convert(t.GetString(), &v)) v = 0;
  return v >= 1 && v <= 999999 ? v : 0;
}

// Turns each kind of choice into a list of row numbers. m_prn changes only once the checks and the
// allocation have succeeded, so a refused entry or a cancel keeps the former choice.
void ClJ080PrnD::OnSet() {
  std::vector<int32_t> index;
  long kind = IsDlgButtonChecked(IDC_J080P_RANGE) ? 1 : IsDlgButtonChecked(IDC_J080P_CHOOSE) ? 2 : 0;
  long from = 0, to = 0;
  if (kind == 1) {
    from = Code(IDC_J080P_FROM), to = Code(IDC_J080P_TO);
    // Unlike the search dialog, both ends are required here; a missing or reversed end shows
    // -30411.
    if (!from || !to || to < from) {
      Show(this, -30411);
      Focus(this, !from || to >= from ? (from ? IDC_J080P_TO : IDC_J080P_FROM) : IDC_J080P_FROM);
      return;
    }
    // Codes are compared but positions are stored: with codes 5, 12 and 30, the range 10 to 30
    // gives rows 1 and 2.
    for (size_t i = 0; i < m_codes.size(); ++i)
      if (m_codes[i] >= from && m_codes[i] <= to) index.push_back(static_cast<int32_t>(i));
    if (index.empty()) {
      Show(this, -30412);
      Focus(this, IDC_J080P_FROM);
      return;
    }
  } else if (kind == 2) {
    for (int i = 0; i < m_list->GetCount(); ++i)
      if (m_list->GetCheck(i)) index.push_back(i);
    if (index.empty()) {
      Show(this, -30412);
      Focus(this, IDC_J080P_CHOOSE);
      return;
    }
  } else {
    for (size_t i = 0; i < m_codes.size(); ++i) index.push_back(static_cast<int32_t>(i));
  }
  // The extra element keeps the array from being empty when no rows were listed. It is zero and
  // not counted in Selected.
  auto* fresh = new (std::nothrow) int32_t[index.size() + 1]();
  if (!fresh) {
    Show(this, -10000);
    return;
  }
  std::copy(index.begin(), index.end(), fresh);
  // m_prn owns its array, which must come from new[] because it is freed here. The old one goes
  // only after the new one is filled.
  delete[] m_prn->Index;
  m_prn->Index = fresh;
  m_prn->Kind = static_cast<int32_t>(kind);
  m_prn->CodeFrom = static_cast<int32_t>(from), m_prn->CodeTo = static_cast<int32_t>(to);
  m_prn->Selected = static_cast<int32_t>(index.size());
  EndDialog(IDOK);
}

BOOL ClJ080PrnD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if ((id == IDC_J080P_FROM || id == IDC_J080P_TO) && code == EN_KILLFOCUS) {
    // An invalid code is shown as 000000 here, not as a blank; Code reads that as 0 again, so
    // OnSet still refuses it.
    long v = Code(id);
    char t[16];
    std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(id, t);
  }
  if ((id == IDC_J080P_FROM || id == IDC_J080P_TO) && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    if (id == IDC_J080P_ALL || id == IDC_J080P_RANGE || id == IDC_J080P_CHOOSE) Enable();
    if (id == IDC_J080P_SET) return OnSet(), TRUE;
    if (id == IDC_J080P_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J080PrnD.htm"), TRUE;
    if (id == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ080PrnD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J080PrnD.htm");
    if (wParam == VK_F12) {
      // As in the search dialog, the change of focus lets the edited code field be rewritten
      // before OnSet reads it.
      Focus(this, IDC_J080P_SET);
      OnSet();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ080PrnD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    // Catches the two function keys before the focused control gets them and passes them to
    // WindowProc as kFuncKey.
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(kFuncKey, k, 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
