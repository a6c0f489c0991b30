// The spouse-deduction class dialog (template 10443).
#include "ClHaiguushaKojoDlg.h"

#include <algorithm>
#include <cstdio>

#include "../res/ZAMBKYO_res.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "win/afxctl.h"

namespace {

const char* const kRanges[] = {"範囲1", "範囲2", "範囲3", "範囲4"};
const char* const kEmpTotal[] = {"900万円以下", "900万円超950万円以下", "950万円超1,000万円以下", "1,000万円超"};
const char* const kSpPay2024[] = {"103万円以下", "103万円超150万円以下", "150万円超201万円以下", "201万円超"};
const char* const kSpPay2025[] = {"123万円以下", "123万円超160万円以下", "160万円超201万円以下", "201万円超"};

// The two columns of a table for pay from 2025: its boundary of 1 December
// 2025 (the 2025 reform raised the spouse's limit from 48 to 58 万円).
const char* const kEmp2025[] = {"1,095万円以下", "1,095万円超1,145万円以下", "1,145万円超1,195万円以下", "1,195万円超"};
const char* const kSpBefore[] = {"48万円以下", "48万円超95万円以下", "95万円超133万円以下", "133万円超"};
const char* const kSpAfter[] = {"58万円以下", "58万円超95万円以下", "95万円超133万円以下", "133万円超"};
const char kBefore2025[] = "2025年11月30日以前";
const char kAfter2025[] = "2025年12月1日以後";

// The drop-down list of the dialog as a combo box object (the dialog's
// controls have no objects of their own).
CComboBox* HaiguushaKojoDlgCombo(const CWnd* dlg, int id) { return CWnd::FromHandleAs<CComboBox>(::GetDlgItem(dlg->m_hWnd, id)); }

}  // namespace

ClHaiguushaKojoDlg::ClHaiguushaKojoDlg(CWnd* parent, long payYM, int32_t* block)
    : CDialog(IDD_BKYO_HAIGUKOJO, parent), m_payYM(payYM), m_block(block) {}

int32_t ClHaiguushaKojoDlg::ClassOf(int employee, int spouse) {
  if (employee == 0) return spouse == 0 ? 1 : spouse == 1 ? 2 : 0;
  if (spouse != 0) return 0;
  return employee == 3 ? 4 : 3;
}

BOOL ClHaiguushaKojoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (int id : {IDC_HK_EMP_LIST, IDC_HK_SP_LIST})
      if (CWnd* w = GetDlgItem(id)) w->SetFont(fix);
  if (m_payYM / 100 >= 2025) {
    // Cells in the template's order: 範囲, 範囲1..4, then each column's
    // title and its four amounts.
    for (int t = 0; t < 2; ++t) {
      const int cell = t == 0 ? IDC_HK_EMP_CELL : IDC_HK_SP_CELL;
      const char* const* before = t == 0 ? kEmp2025 : kSpBefore;
      const char* const* after = t == 0 ? kEmp2025 : kSpAfter;
      SetDlgItemText(cell + 5, kBefore2025);
      SetDlgItemText(cell + 10, kAfter2025);
      for (int r = 0; r < 4; ++r) {
        SetDlgItemText(cell + 6 + r, before[r]);
        SetDlgItemText(cell + 11 + r, after[r]);
      }
      CString text;
      text.Format("「%s」で「範囲」を指定する場合は、以下表の「範囲１～範囲４」から選びます。\n%sの給与計算や年末調整では「%s」"
                  "の範囲から、\n%sの給与計算や年末調整では「%s」の範囲から選んでください。",
                  t == 0 ? "給与等の収入金額" : "合計所得金額", kBefore2025, kBefore2025, kAfter2025, kAfter2025);
      SetDlgItemText(t == 0 ? IDC_HK_EMP_TEXT : IDC_HK_SP_TEXT, text);
    }
  }
  const bool fresh = m_block[2] < 1 || m_block[4] < 1;
  m_empMode = fresh ? 0 : (m_block[1] ? 1 : 0);
  m_spMode = fresh ? 1 : (m_block[3] ? 1 : 0);
  CheckDlgButton(IDC_HK_EMP_KYUYO, m_empMode == 0);
  CheckDlgButton(IDC_HK_EMP_GOKEI, m_empMode == 1);
  CheckDlgButton(IDC_HK_SP_KYUYO, m_spMode == 0);
  CheckDlgButton(IDC_HK_SP_GOKEI, m_spMode == 1);
  FillList(true);
  FillList(false);
  auto* emp = HaiguushaKojoDlgCombo(this, IDC_HK_EMP_LIST);
  auto* sp = HaiguushaKojoDlgCombo(this, IDC_HK_SP_LIST);
  emp->SetCurSel(fresh ? 0 : std::min(m_block[2], 4) - 1);
  sp->SetCurSel(fresh ? 0 : std::min(m_block[4], 4) - 1);
  EnableTable(true, m_empMode == 0);
  EnableTable(false, m_spMode == 1);
  const struct {
    UINT id;
    long tip;
  } hints[] = {{IDC_HK_HINT1, 247}, {IDC_HK_HINT2, 248}, {IDC_HK_HINT3, 264}};
  for (int i = 0; i < 3; ++i) m_tips[i].SetToolTip(this, hints[i].id, hints[i].tip, 800, 30000, 500);
  return TRUE;
}

void ClHaiguushaKojoDlg::FillList(bool employee) {
  auto* list = HaiguushaKojoDlgCombo(this, employee ? IDC_HK_EMP_LIST : IDC_HK_SP_LIST);
  const int keep = list->GetCurSel();
  const char* const* items = kRanges;
  if (employee && m_empMode == 1) items = kEmpTotal;
  if (!employee && m_spMode == 0) items = m_payYM >= 202512 ? kSpPay2025 : kSpPay2024;
  list->ResetContent();
  for (int i = 0; i < 4; ++i) list->AddString(items[i]);
  if (keep >= 0) list->SetCurSel(keep);
}

void ClHaiguushaKojoDlg::EnableTable(bool employee, bool on) {
  const int text = employee ? IDC_HK_EMP_TEXT : IDC_HK_SP_TEXT;
  const int cell = employee ? IDC_HK_EMP_CELL : IDC_HK_SP_CELL;
  const int frame = employee ? IDC_HK_EMP_FRAME : IDC_HK_SP_FRAME;
  if (CWnd* w = GetDlgItem(text)) w->EnableWindow(on);
  for (int i = 0; i < 15; ++i)
    if (CWnd* w = GetDlgItem(cell + i)) w->EnableWindow(on);
  for (int i = 0; i < 12; ++i)
    if (CWnd* w = GetDlgItem(frame + i)) w->ShowWindow((i < 6) == on ? SW_SHOW : SW_HIDE);
}

void ClHaiguushaKojoDlg::SetMode(bool employee, int mode) {
  int& current = employee ? m_empMode : m_spMode;
  if (current == mode) return;
  current = mode;
  FillList(employee);
  EnableTable(employee, employee ? mode == 0 : mode == 1);
}

BOOL ClHaiguushaKojoDlg::OnCommand(WPARAM wp, LPARAM lp) {
  if (HIWORD(wp) == BN_CLICKED) {
    switch (LOWORD(wp)) {
      case IDC_HK_EMP_KYUYO: SetMode(true, 0); return TRUE;
      case IDC_HK_EMP_GOKEI: SetMode(true, 1); return TRUE;
      case IDC_HK_SP_KYUYO: SetMode(false, 0); return TRUE;
      case IDC_HK_SP_GOKEI: SetMode(false, 1); return TRUE;
      case IDC_HK_OK: OnOK(); return TRUE;
      case IDC_HK_HELP: ClHelpMgr::DispTopic("Corvel.chm", "I/i100Sansyutsu.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

BOOL ClHaiguushaKojoDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F12) {
    OnOK();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    ClHelpMgr::DispTopic("Corvel.chm", "I/i100Sansyutsu.htm");
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClHaiguushaKojoDlg::OnOK() {
  const int e = HaiguushaKojoDlgCombo(this, IDC_HK_EMP_LIST)->GetCurSel();
  const int s = HaiguushaKojoDlgCombo(this, IDC_HK_SP_LIST)->GetCurSel();
  if (e >= 0 && s >= 0) m_block[0] = ClassOf(e, s);
  if (e >= 0) m_block[2] = e + 1;
  if (s >= 0) m_block[4] = s + 1;
  m_block[1] = m_empMode;
  m_block[3] = m_spMode;
  EndDialog(IDOK);
}

void ClHaiguushaKojoDlg::OnCancel() {
  for (int id : {IDC_HK_EMP_LIST, IDC_HK_SP_LIST})
    if (HaiguushaKojoDlgCombo(this, id)->GetDroppedState()) return;
  EndDialog(IDCANCEL);
}
