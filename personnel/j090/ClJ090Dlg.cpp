// The employee analysis tables' conditions and print-options dialogs.
#include "ClJ090Dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ090Proc.h"
#include "ClK020Proc.h"
#include "ClLookMgr.h"
#include "common/PsnlDlg.h"
#include "plib/pullread.h"
#include "res/QELBPSNL_res.h"
#include "win/afxctl.h"
#include "wlib/conv.h"

namespace {

// The checked radio of a group; the last one when none of the others is.
long J090Radio(CWnd* dlg, int first, int count) {
  // The index is added to the first id, so the ids of a group must be consecutive and in the order
  // of the stored values: with three buttons, a check on first + 1 gives 1.
  for (int i = 0; i < count - 1; ++i)
    if (dlg->IsDlgButtonChecked(first + i)) return i;
  return count - 1;
}

// These four edits share the focus handling in OnCommand: the content is selected on entry and the
// year is normalised on leaving.
bool J090IsPeriodBox(int id) {
  return id == IDC_J090_FROMY || id == IDC_J090_FROMM || id == IDC_J090_TOY || id == IDC_J090_TOM;
}

}  // namespace

// ---- 22274 conditions

ClJ090Dlg::ClJ090Dlg(CWnd* parent, StJ090COND* cond)
    : CDialog(IDD_J090_DLG, parent),
      m_cond(cond),
      m_yearFrom(cond->yearFrom),
      m_yearTo(cond->yearTo),
      m_monthFrom(cond->monthFrom),
      m_monthTo(cond->monthTo),
      m_unit(cond->unit) {}

// m_sub comes from psnldlg::Open in OnInitDialog and is owned here. It is still null if the dialog
// was never shown, and deleting null does nothing.
ClJ090Dlg::~ClJ090Dlg() { delete m_sub; }

// Fills the controls from the caller's record, which stays unchanged until OnStart accepts the
// input. The constructor copied both periods into members, so switching the unit does not touch
// the record either.
BOOL ClJ090Dlg::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(psnldlg::Module());
  CDialog::OnInitDialog();
  if (!(m_sub = psnldlg::Open(this, IDD_J090_DLG, ClGyomuMgr::Instance()->GetGenericObject()))) return FALSE;
  for (int id : {IDC_J090_FROMY, IDC_J090_TOY}) SendDlgItemMessage(id, EM_LIMITTEXT, 4, 0);
  for (int id : {IDC_J090_FROMM, IDC_J090_TOM}) SendDlgItemMessage(id, EM_LIMITTEXT, 2, 0);
  const StJ090COND& c = *m_cond;
  // The clamps keep a stored value outside the group from selecting a foreign id: an order of 5
  // becomes 2, the third button counted from IDC_J090_EMP.
  CheckRadioButton(IDC_J090_EMP, IDC_J090_POSTORDER, IDC_J090_EMP + std::clamp(c.order, 0, 2));
  CheckRadioButton(IDC_J090_YEAR, IDC_J090_MONTH, IDC_J090_YEAR + std::clamp(c.unit, 0, 1));
  CheckRadioButton(IDC_J090_PAY, IDC_J090_OVERPAY, IDC_J090_PAY + std::clamp(c.info, 0, 2));
  CheckRadioButton(IDC_J090_HISTORY, IDC_J090_RESULTS, IDC_J090_HISTORY + std::clamp(c.source, 0, 1));
  CheckRadioButton(IDC_J090_ALL, IDC_J090_RETIRED, IDC_J090_ALL + std::clamp(c.status, 0, 2));
  // The boxes hold one period at a time; the pair of the other unit waits in its members until
  // OnCtrlChange shows it.
  if (m_unit == 1) ShowRange(m_monthFrom, m_monthTo, true);
  else ShowRange(m_yearFrom, m_yearTo, false);
  long r = m_sub->PullMakeList(IDC_J090_BUMON, 5, static_cast<unsigned long>(c.bumnCode),
                               static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r) psnldlg::Show(this, r);
  // CB_ERR, not a count of zero, disables the box: a combo that answers with an empty list stays
  // enabled.
  if (SendDlgItemMessage(IDC_J090_BUMON, CB_GETCOUNT) == CB_ERR) GetDlgItem(IDC_J090_BUMON)->EnableWindow(FALSE);
  m_sub->SetCurCode(IDC_J090_BUMON, static_cast<unsigned long>(c.bumnCode));
  r = m_sub->PullMakeList(IDC_J090_POST, 39, static_cast<unsigned long>(c.postCode), 0, PULL_SHITEINASHI);
  if (r) psnldlg::Show(this, r);
  if (SendDlgItemMessage(IDC_J090_POST, CB_GETCOUNT) == CB_ERR) GetDlgItem(IDC_J090_POST)->EnableWindow(FALSE);
  m_sub->SetCurCode(IDC_J090_POST, static_cast<unsigned long>(c.postCode));
  CheckDlgButton(IDC_J090_FUSEN1, c.tag1 ? 1 : 0);
  CheckDlgButton(IDC_J090_FUSEN2, c.tag2 ? 1 : 0);
  m_tip[0].SetToolTip(this, IDC_J090_HINT1, 119, 800, 30000, 500);
  m_tip[1].SetToolTip(this, IDC_J090_HINT2, 114, 800, 30000, 500);
  m_tip[2].SetToolTip(this, IDC_J090_HINT3, 115, 800, 30000, 500);
  return TRUE;
}

// Splits yyyymm values over the boxes, 202404 giving 2024 and 4. For years the month boxes are
// emptied and disabled, since GetPeriod supplies months 1 and 12 itself.
void ClJ090Dlg::ShowRange(long from, long to, bool months) {
  char t[24];
  std::snprintf(t, sizeof t, "%ld", from / 100);
  SetDlgItemText(IDC_J090_FROMY, t);
  std::snprintf(t, sizeof t, "%ld", to / 100);
  SetDlgItemText(IDC_J090_TOY, t);
  if (months) {
    std::snprintf(t, sizeof t, "%ld", from % 100);
    SetDlgItemText(IDC_J090_FROMM, t);
    std::snprintf(t, sizeof t, "%ld", to % 100);
    SetDlgItemText(IDC_J090_TOM, t);
  } else {
    SetDlgItemText(IDC_J090_FROMM, "");
    SetDlgItemText(IDC_J090_TOM, "");
  }
  // The month boxes are switched before NormalizeYear runs, because it picks the date to convert
  // by whether the month box is enabled. The texts must be in place by then too, as it reads them
  // back from the boxes.
  GetDlgItem(IDC_J090_FROMM)->EnableWindow(months);
  GetDlgItem(IDC_J090_TOM)->EnableWindow(months);
  NormalizeYear(IDC_J090_FROMY, IDC_J090_FROMM, true, 0);
  NormalizeYear(IDC_J090_TOY, IDC_J090_TOM, false, 0);
}

// A year typed in either calendar is shown in the company's calendar.
void ClJ090Dlg::NormalizeYear(int yearBox, int monthBox, bool start, int clearBox) {
  // Completes the year to a full date, converts that to a number and back to text with the era
  // value choosing the form, then keeps the part before the first slash. An empty year is left
  // alone.
  long era = 0;
  ClGyomuMgr::Instance()->GetGengou(&era);
  CString year = psnldlg::Text(this, yearBox);
  if (year.IsEmpty()) return;
  std::string text(year.GetString(), std::min<size_t>(year.GetLength(), 4));
  if (GetDlgItem(monthBox)->IsWindowEnabled()) {
    long m = Box(monthBox);
    // Year 2024 with month 4 becomes 2024/4/01; an empty or unreadable month counts as 1.
    text += "/" + std::to_string(m ? m : 1) + "/01";
  } else {
    // Without months the start takes the first day of the year and the end the last. The day
    // matters when a Japanese era changes within a year: 2019 begins as Heisei 31 and ends as
    // Reiwa 1.
    text += start ? "/01/01" : "/12/31";
  }
  LONG ymd = 0;
  char out[64] = {};
  // When the date does not convert, the box named by clearBox is emptied. OnCommand passes the box
  // just left, which can be the month box; ShowRange passes 0 and so leaves the text as it is.
  if (!m_ymd.ConvSeireki(&ymd, text.c_str()) || !m_ymd.ConvSpDate(out, ymd, 0, era ? 1 : 0)) {
    if (clearBox) SetDlgItemText(clearBox, "");
    return;
  }
  std::string shown(out);
  const size_t slash = shown.find('/');
  SetDlgItemText(yearBox, shown.substr(0, slash).c_str());
}

// Returns 0 for an empty box and for text that Convert refuses, so a caller cannot tell these from
// a typed 0.
long ClJ090Dlg::Box(int id) {
  LONG v = 0;
  CString t = psnldlg::Text(this, id);
  if (t.IsEmpty() || !CConv().Convert(t.GetString(), &v)) return 0;
  return v;
}

// For years the months are fixed, so 2024 to 2025 gives 202401 to 202512. The out pointers may be
// null, and they are written only after all the tests have passed.
long ClJ090Dlg::GetPeriod(long unit, long* from, long* to) {
  CString fy = psnldlg::Text(this, IDC_J090_FROMY), ty = psnldlg::Text(this, IDC_J090_TOY);
  CString fm = unit == 1 ? psnldlg::Text(this, IDC_J090_FROMM) : CString("1");
  CString tm = unit == 1 ? psnldlg::Text(this, IDC_J090_TOM) : CString("12");
  if (fy.IsEmpty() || ty.IsEmpty() || fm.IsEmpty() || tm.IsEmpty()) return -30500;
  // The converted date is a yyyymmdd number; dividing by 100 drops the day, 20240401 giving
  // 202404.
  auto parse = [&](const CString& y, const CString& m, long* ym) {
    const std::string t = std::string(y.GetString()) + "/" + m.GetString() + "/01";
    LONG ymd = 0;
    if (!m_ymd.ConvSeireki(&ymd, t.c_str()) || ymd <= 0) return false;
    *ym = ymd / 100;
    return true;
  };
  long a = 0, b = 0;
  if (!parse(fy, fm, &a) || !parse(ty, tm, &b)) return -30500;
  if (b < a) return -30500;
  // At most twelve months: from 202404, an end of 202503 passes, while 202504 reaches the limit
  // and is refused.
  if (unit == 1 && b >= a + 100) return -30500;
  // At most four calendar years: from 202101 the limit is 202501, so an end of 202412 passes and
  // 202512 is refused.
  if (unit == 0 && b >= a + 400) return -30500;
  if (from) *from = a;
  if (to) *to = b;
  return 0;
}

// By the time this runs the radio has changed but m_unit still names the unit the boxes show. The
// boxes are therefore read in the old unit and saved before the other pair replaces them. A click
// on the unit already shown does nothing.
void ClJ090Dlg::OnCtrlChange() {
  const bool years = IsDlgButtonChecked(IDC_J090_YEAR) != 0;
  long a = 0, b = 0;
  if (years && m_unit == 1) {
    if (long r = GetPeriod(1, &a, &b); r) {
      // Puts the radio back to the unit still in the boxes; otherwise the buttons and m_unit would
      // disagree and OnStart would read the period in the wrong unit.
      CheckRadioButton(IDC_J090_YEAR, IDC_J090_MONTH, IDC_J090_MONTH);
      psnldlg::Focus(this, IDC_J090_FROMY);
      psnldlg::Show(this, r);
      return;
    }
    m_monthFrom = static_cast<int32_t>(a), m_monthTo = static_cast<int32_t>(b);
    m_unit = 0;
    ShowRange(m_yearFrom, m_yearTo, false);
  } else if (!years && m_unit == 0) {
    if (long r = GetPeriod(0, &a, &b); r) {
      CheckRadioButton(IDC_J090_YEAR, IDC_J090_MONTH, IDC_J090_YEAR);
      psnldlg::Focus(this, IDC_J090_FROMY);
      psnldlg::Show(this, r);
      return;
    }
    m_yearFrom = static_cast<int32_t>(a), m_yearTo = static_cast<int32_t>(b);
    m_unit = 1;
    ShowRange(m_monthFrom, m_monthTo, true);
  }
}

void ClJ090Dlg::OnStart() {
  long r = 0;
  const long unit = IsDlgButtonChecked(IDC_J090_MONTH) ? 1 : 0;
  long a = 0, b = 0;
  // Overpay cannot be combined with the history source. This is tested before the period, so with
  // both wrong the user sees -30501 first.
  if (IsDlgButtonChecked(IDC_J090_OVERPAY) && IsDlgButtonChecked(IDC_J090_HISTORY)) {
    psnldlg::Focus(this, IDC_J090_OVERPAY);
    r = -30501;
  } else if ((r = GetPeriod(unit, &a, &b)) != 0) {
    psnldlg::Focus(this, IDC_J090_FROMY);
  }
  if (r) return psnldlg::Show(this, r);
  // The caller's record is written from here on, after both checks, so a refused input leaves it
  // as it was.
  StJ090COND& c = *m_cond;
  c.order = static_cast<int32_t>(J090Radio(this, IDC_J090_EMP, 3));
  c.unit = static_cast<int32_t>(unit);
  c.info = static_cast<int32_t>(J090Radio(this, IDC_J090_PAY, 3));
  c.source = static_cast<int32_t>(J090Radio(this, IDC_J090_HISTORY, 2));
  c.status = static_cast<int32_t>(J090Radio(this, IDC_J090_ALL, 3));
  // Just the pair of the chosen unit is stored; the other pair in the record keeps the values the
  // caller passed in.
  if (unit == 1) c.monthFrom = static_cast<int32_t>(a), c.monthTo = static_cast<int32_t>(b);
  else c.yearFrom = static_cast<int32_t>(a), c.yearTo = static_cast<int32_t>(b);
  c.bumnCode = static_cast<int32_t>(m_sub->GetCurCode(IDC_J090_BUMON));
  c.postCode = static_cast<int32_t>(m_sub->GetCurCode(IDC_J090_POST));
  c.tag1 = IsDlgButtonChecked(IDC_J090_FUSEN1) ? 1 : 0;
  c.tag2 = IsDlgButtonChecked(IDC_J090_FUSEN2) ? 1 : 0;
  EndDialog(IDOK);
}

// A CheckPullDown result of 1 keeps the dialog open. Without m_sub there is nothing to ask and it
// closes at once.
void ClJ090Dlg::OnCancel() {
  if (!m_sub || m_sub->CheckPullDown() != 1) EndDialog(IDCANCEL);
}

BOOL ClJ090Dlg::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (J090IsPeriodBox(id) && code == EN_KILLFOCUS) {
    // Leaving the month box also converts the year again, since the month is part of the date that
    // decides how the year is shown.
    if (id == IDC_J090_FROMY || id == IDC_J090_FROMM) NormalizeYear(IDC_J090_FROMY, IDC_J090_FROMM, true, id);
    else NormalizeYear(IDC_J090_TOY, IDC_J090_TOM, false, id);
  }
  if (J090IsPeriodBox(id) && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    // The unit radios go on to the base class afterwards; start, help and cancel return TRUE and
    // end the handling here.
    if (id == IDC_J090_YEAR || id == IDC_J090_MONTH) OnCtrlChange();
    if (id == IDC_J090_START) return OnStart(), TRUE;
    if (id == IDC_J090_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J090dlg.htm"), TRUE;
    if (id == IDCANCEL) return OnCancel(), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ090Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == psnldlg::kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J090dlg.htm");
    if (wParam == VK_F12) {
      // Taking the focus away from a period box makes it send EN_KILLFOCUS, so its year is
      // normalised before OnStart reads it.
      psnldlg::Focus(this, IDC_J090_START);
      OnStart();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Catches the keys before the focused control gets them, so F1 and F12 work wherever the focus is;
// they come back through WindowProc as kFuncKey.
BOOL ClJ090Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(psnldlg::kFuncKey, k, 0);
      return TRUE;
    }
    if (k == VK_RETURN && m_sub) {
      HWND focus = ::GetFocus();
      const int id = focus ? ::GetDlgCtrlID(focus) : 0;
      // Return in a field is handed to m_sub and swallowed, so it does not reach OnOK and start
      // the table. On the three buttons it keeps its normal effect.
      if (id != IDC_J090_START && id != IDCANCEL && id != IDC_J090_HELP) {
        m_sub->DialogKeyDown(VK_RETURN);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- 22298 print options

ClJ090PrnD::ClJ090PrnD(CWnd* parent, StJ090PRNSEL* sel, const StJ090COND& cond, ClJ090Proc* proc)
    : CDialog(IDD_J090_PRN, parent), m_sel(sel), m_cond(cond), m_proc(proc) {}
ClJ090PrnD::~ClJ090PrnD() { delete m_sub; }

BOOL ClJ090PrnD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(psnldlg::Module());
  CDialog::OnInitDialog();
  if (!(m_sub = psnldlg::Open(this, IDD_J090_PRN, nullptr))) return FALSE;
  CWnd* list = GetDlgItem(IDC_J090P_LIST);
  // FromHandlePermanent finds just a window object already attached to the handle, and the cast
  // then requires it to be a CCheckListBox. If either fails, m_list is null and the dialog ends
  // with -10006.
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list || !m_sel || !m_proc) {
    EndDialog(-10006);
    return FALSE;
  }
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix);
  const StJ090SHAIN* shain = m_proc->GetShainArray();
  const long rows = m_proc->GetRowCount(m_cond.order);
  m_lineEmployee.clear();
  for (long r = 0; r < rows; ++r) {
    // In order 0 the row number is the employee index itself; in orders 1 and 2 the proc looks up
    // the employee behind the row. A row that leads to no index below count gets no line.
    long node = -1, e = r;
    if (m_cond.order == 1) e = m_proc->FindBumonEntry(r, &node);
    if (m_cond.order == 2) e = m_proc->FindYakuEntry(r, &node);
    if (e < 0 || e >= m_sel->count) continue;
    char t[64];
    std::snprintf(t, sizeof t, "%06ld  %-30s", static_cast<long>(shain[e].code), shain[e].name);
    const int line = m_list->AddString(t);
    if (m_sel->kind == 2 && m_sel->flags) m_list->SetCheck(line, m_sel->flags[e] ? 1 : 0);
    // Entry n belongs to list line n, which holds as long as the list box appends its lines and
    // does not sort them. OnSetting uses it to get from a ticked line back to the employee.
    m_lineEmployee.push_back(e);
  }
  char from[16] = {}, to[16] = {};
  // A saved range is shown again; otherwise the first and last codes of the list are offered as a
  // starting range.
  if (m_sel->kind == 1) {
    std::snprintf(from, sizeof from, "%06d", m_sel->rangeFrom);
    std::snprintf(to, sizeof to, "%06d", m_sel->rangeTo);
  } else if (m_sel->count > 0 && m_sel->list) {
    std::snprintf(from, sizeof from, "%06d", m_sel->list[0].code);
    std::snprintf(to, sizeof to, "%06d", m_sel->list[m_sel->count - 1].code);
  }
  SetDlgItemText(IDC_J090P_FROM, from);
  SetDlgItemText(IDC_J090P_TO, to);
  for (int id : {IDC_J090P_FROM, IDC_J090P_TO}) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  CheckRadioButton(IDC_J090P_ALL, IDC_J090P_CHOOSE,
                   m_sel->kind == 1 ? IDC_J090P_RANGE : m_sel->kind == 2 ? IDC_J090P_CHOOSE : IDC_J090P_ALL);
  // CheckRadioButton sends no BN_CLICKED, so the enabling has to be done by hand the first time.
  OnCtrlChange();
  return TRUE;
}

void ClJ090PrnD::OnCtrlChange() {
  const bool range = IsDlgButtonChecked(IDC_J090P_RANGE) != 0, choose = IsDlgButtonChecked(IDC_J090P_CHOOSE) != 0;
  for (int id : {IDC_J090P_FROM, IDC_J090P_TO, IDC_J090P_TILDE}) GetDlgItem(id)->EnableWindow(range);
  m_list->EnableWindow(!range && choose);
}

// Works out the selection in local variables and copies it to m_sel at the end, so a refused input
// leaves the earlier selection intact.
void ClJ090PrnD::OnSetting() {
  const long kind = IsDlgButtonChecked(IDC_J090P_RANGE) ? 1 : IsDlgButtonChecked(IDC_J090P_CHOOSE) ? 2 : 0;
  long from = 0, to = 0;
  std::vector<uint8_t> flags(static_cast<size_t>(std::max(0, m_sel->count)), 0);
  long selected = 0;
  if (kind == 1) {
    from = ClK020PrnD3::GetEditShainCode(this, IDC_J090P_FROM);
    to = ClK020PrnD3::GetEditShainCode(this, IDC_J090P_TO);
    // The end is tested first: with both boxes empty the focus goes to the end box. A range of 10
    // to 5 passes this test and is refused by the next, with the focus on the start box.
    if (to == 0) {
      psnldlg::Show(this, -30504);
      return psnldlg::Focus(this, IDC_J090P_TO);
    }
    if (from == 0 || to < from) {
      psnldlg::Show(this, -30504);
      return psnldlg::Focus(this, IDC_J090P_FROM);
    }
    // Both ends belong to the range. Codes in it that no employee has are passed over, and -30502
    // follows if none matches.
    for (int32_t n = 0; n < m_sel->count && m_sel->list; ++n)
      if (m_sel->list[n].code >= from && m_sel->list[n].code <= to) flags[n] = 1, ++selected;
  } else if (kind == 2) {
    for (int i = 0; i < m_list->GetCount() && static_cast<size_t>(i) < m_lineEmployee.size(); ++i)
      if (m_list->GetCheck(i)) flags[static_cast<size_t>(m_lineEmployee[i])] = 1, ++selected;
  } else {
    std::fill(flags.begin(), flags.end(), 1);
    selected = m_sel->count;
  }
  if (kind == 2 && !selected) {
    psnldlg::Show(this, -30502);
    return psnldlg::Focus(this, IDC_J090P_LIST);
  }
  if (!selected) {
    psnldlg::Show(this, -30502);
    return psnldlg::Focus(this, kind == 1 ? IDC_J090P_FROM : IDC_J090P_LIST);
  }
  m_sel->kind = static_cast<int32_t>(kind);
  // The range is zeroed for the other kinds, so no old range stays beside them. The caller's flags
  // array, if given, must hold count entries.
  m_sel->rangeFrom = kind == 1 ? static_cast<int32_t>(from) : 0;
  m_sel->rangeTo = kind == 1 ? static_cast<int32_t>(to) : 0;
  if (m_sel->flags) std::copy(flags.begin(), flags.end(), m_sel->flags);
  m_sel->selected = static_cast<int32_t>(selected);
  EndDialog(IDOK);
}

BOOL ClJ090PrnD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  // Called for what it does to the box on leaving; the code it returns is read again in OnSetting.
  if ((id == IDC_J090P_FROM || id == IDC_J090P_TO) && code == EN_KILLFOCUS) ClK020PrnD3::GetEditShainCode(this, id);
  if ((id == IDC_J090P_FROM || id == IDC_J090P_TO) && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    if (id == IDC_J090P_ALL || id == IDC_J090P_RANGE || id == IDC_J090P_CHOOSE) OnCtrlChange();
    if (id == IDC_J090P_SET) return OnSetting(), TRUE;
    if (id == IDC_J090P_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J090PrnD.htm"), TRUE;
    if (id == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ090PrnD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == psnldlg::kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J090PrnD.htm");
    if (wParam == VK_F12) {
      psnldlg::Focus(this, IDC_J090P_SET);
      OnSetting();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Return is not caught here, unlike in the conditions dialog, so it takes the usual dialog route.
BOOL ClJ090PrnD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(psnldlg::kFuncKey, k, 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
