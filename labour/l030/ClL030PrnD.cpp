// Dialog 7035 (see ClL030PrnD.h).
#include "ClL030PrnD.h"

#include <cstdio>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "common/LabourModule.h"
#include "common/LabourPage.h"
#include "l030/ClL030Proc.h"
#include "l030/res/L030_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"

namespace {
constexpr UINT kL030CheckMsg = 1294;
}  // namespace

BEGIN_MESSAGE_MAP(ClL030PrnD, CDialog)
  ON_MESSAGE(kLabourFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kL030CheckMsg, OnCheck)
  ON_BN_CLICKED(IDC_L030_SET, OnSet)
  ON_BN_CLICKED(IDC_L030_PRNHELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_L030_ALL, OnAll)
  ON_BN_CLICKED(IDC_L030_CHOSEN, OnSome)
END_MESSAGE_MAP()

ClL030PrnD::ClL030PrnD(CWnd* parent) : CDialog(IDD_L030_PRN, parent) {}

ClL030PrnD::~ClL030PrnD() { delete m_sub; }

INT_PTR ClL030PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(LabourModule());
  return CDialog::DoModal();
}

void ClL030PrnD::SetSelection(ClL030Proc* proc, long listed, long* mode, long* selected, long* rows) {
  m_proc = proc, m_listed = listed, m_mode = mode, m_selected = selected, m_rows = rows;
}

// The dialog helper's subclass of the check list.
CCheckListBox* ClL030PrnD::List() {
  if (!m_list && m_sub)
    for (UINT i = 0; i < m_sub->GetCount() && !m_list; ++i)
      if (m_sub->GetID(i) == IDC_L030_LIST) m_list = dynamic_cast<CCheckListBox*>(m_sub->GetSubObject(i));
  return m_list;
}

BOOL ClL030PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_proc || !m_mode || !m_selected || !m_rows) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, LabourModule(), IDD_L030_PRN, kLabourFuncKeyMsg, 0, kL030CheckMsg, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  CCheckListBox* list = List();
  if (!list) return EndDialog(-10005), FALSE;
  if (CFont* f = ClLookMgr::Instance()->GetFixFont()) list->SetFont(f, FALSE);
  for (long i = 0; i < m_listed; ++i) {
    char name[64] = {};
    long id = 0;
    if (long r = m_proc->GetSyainCodeName(name, sizeof name, &id, i); r < 0) {
      labour::Show(this, r);
      break;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%06ld  %-20s", id, name);
    list->AddString(line);
  }
  if (*m_mode == 1) {
    CheckDlgButton(IDC_L030_CHOSEN, BST_CHECKED);
    CheckDlgButton(IDC_L030_ALL, BST_UNCHECKED);
    for (long k = 0; k < *m_selected; ++k) {
      list->SetCheck(static_cast<int>(m_rows[k]), 1);
      list->SetSel(static_cast<int>(m_rows[k]), TRUE);
    }
  } else {
    CheckDlgButton(IDC_L030_ALL, BST_CHECKED);
    CheckDlgButton(IDC_L030_CHOSEN, BST_UNCHECKED);
    list->EnableWindow(FALSE);
  }
  return TRUE;
}

void ClL030PrnD::SelectAll(bool on) {
  CCheckListBox* list = List();
  for (int i = 0; i < list->GetCount(); ++i) list->SetSel(i, on ? TRUE : FALSE);
}

// Every listed employee at once, even when the dialog is then cancelled.
void ClL030PrnD::ChooseAll() {
  List()->EnableWindow(FALSE);
  CheckDlgButton(IDC_L030_ALL, BST_CHECKED);
  CheckDlgButton(IDC_L030_CHOSEN, BST_UNCHECKED);
  SelectAll(false);
  *m_selected = m_listed;
  for (long i = 0; i < m_listed; ++i) m_rows[i] = i;
}

void ClL030PrnD::ChooseSome() {
  List()->EnableWindow(TRUE);
  CheckDlgButton(IDC_L030_CHOSEN, BST_CHECKED);
  CheckDlgButton(IDC_L030_ALL, BST_UNCHECKED);
  SelectAll(true);
}

void ClL030PrnD::OnAll() { ChooseAll(); }
void ClL030PrnD::OnSome() { ChooseSome(); }

LRESULT ClL030PrnD::OnCheck(WPARAM id, LPARAM) {
  if (!IsDlgButtonChecked(static_cast<int>(id))) return 0;
  if (id == IDC_L030_ALL) ChooseAll();
  else if (id == IDC_L030_CHOSEN) ChooseSome();
  return 0;
}

void ClL030PrnD::OnSet() {
  if (IsDlgButtonChecked(IDC_L030_CHOSEN)) {
    CCheckListBox* list = List();
    long n = 0;
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetCheck(i)) ++n;
    if (n == 0) return labour::Show(this, -25506);
    n = 0;
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetCheck(i)) m_rows[n++] = i;
    *m_mode = 1;
    *m_selected = n;
  } else {
    *m_mode = 0;
    *m_selected = m_listed;
    for (long i = 0; i < m_listed; ++i) m_rows[i] = i;
  }
  EndDialog(IDOK);
}

void ClL030PrnD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "L/L030prnd.htm"); }

void ClL030PrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClL030PrnD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClL030PrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
