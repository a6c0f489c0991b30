// Dialogs 9028, 9037 and 9207 (see ClT100Dlgs.h).
#include "t100/ClT100Dlgs.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "plib/dialogsub.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Module.h"
#include "t100/res/T100_res.h"
#include "win/afxctl.h"

namespace {

void T100DlgShow(CWnd* owner, long code) { ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, ""); }

// The dialog helper attached to a template of this library; 0 or the code
// that ends the dialog.
long T100DlgAttach(CDialog* dlg, CDlgSub* centre, CDialogSub** sub, UINT templ, UINT radioMsg = 0) {
  *sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!*sub) return -10000;
  centre->CenteringDialog(dlg);
  if (!(*sub)->InitDll(dlg, T100Module(), templ, kT100FuncKeyMsg, 0, radioMsg, 0, 0, 1)) return -10005;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClT100AddD, CDialog)
  ON_MESSAGE(kT100FuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_T100A_SET, OnSet)
  ON_BN_CLICKED(IDC_T100A_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT100AddD::ClT100AddD(CWnd* parent, ClT100Proc* proc) : CDialog(IDD_T100_ADD, parent), m_proc(proc) {}

ClT100AddD::~ClT100AddD() {
  delete m_hint;
  delete m_sub;
}

INT_PTR ClT100AddD::DoModal() {
  AFX_MANAGE_RESOURCES use(T100Module());
  return CDialog::DoModal();
}

BOOL ClT100AddD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = T100DlgAttach(this, this, &m_sub, IDD_T100_ADD); r < 0) return EndDialog(static_cast<int>(r)), FALSE;
  SendDlgItemMessage(IDC_T100A_ID, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessage(IDC_T100A_NAME, EM_LIMITTEXT, 30, 0);
  m_sub->SetFep(IDC_T100A_NAME, 0, 3, 4, 0, 0);
  CheckRadioButton(IDC_T100A_KIND1, IDC_T100A_KIND3, IDC_T100A_KIND1);
  m_hint = new (std::nothrow) ClStatictip;
  if (m_hint) m_hint->SetToolTip(this, IDC_T100A_HINT, 81, 800, 30000, 500);
  return TRUE;
}

void ClT100AddD::OnSet() {
  CString id, name;
  GetDlgItemText(IDC_T100A_ID, id);
  GetDlgItemText(IDC_T100A_NAME, name);
  m_info.TableID = id.IsEmpty() ? 0 : std::atoi(id.GetString());
  std::snprintf(m_info.Name, sizeof m_info.Name, "%s", name.GetString());
  m_info.Kind = IsDlgButtonChecked(IDC_T100A_KIND1) ? 1 : IsDlgButtonChecked(IDC_T100A_KIND2) ? 2
                : IsDlgButtonChecked(IDC_T100A_KIND3)                                       ? 3
                                                                                            : 1;
  if (id.IsEmpty() || m_info.TableID < 1 || m_info.TableID > 999) {
    T100DlgShow(this, -27906);
    return GotoDlgCtrl(GetDlgItem(IDC_T100A_ID));
  }
  if (name.IsEmpty()) {
    T100DlgShow(this, -27907);
    return GotoDlgCtrl(GetDlgItem(IDC_T100A_NAME));
  }
  for (int i = 0; m_proc && i < m_proc->GetTableCount(); ++i) {
    const int n = m_proc->GetTable(i)->TableID;
    if (n > m_info.TableID) break;
    if (n == m_info.TableID) {
      T100DlgShow(this, -27905);
      return GotoDlgCtrl(GetDlgItem(IDC_T100A_ID));
    }
  }
  EndDialog(IDOK);
}

void ClT100AddD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T100ADDD.htm"); }

void ClT100AddD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT100AddD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT100AddD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}

BEGIN_MESSAGE_MAP(ClT100EditD, CDialog)
  ON_MESSAGE(kT100FuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_T100E_SET, OnSet)
  ON_BN_CLICKED(IDC_T100E_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT100EditD::ClT100EditD(CWnd* parent) : CDialog(IDD_T100_EDIT, parent) {}

ClT100EditD::~ClT100EditD() { delete m_sub; }

INT_PTR ClT100EditD::DoModal() {
  AFX_MANAGE_RESOURCES use(T100Module());
  return CDialog::DoModal();
}

BOOL ClT100EditD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = T100DlgAttach(this, this, &m_sub, IDD_T100_EDIT); r < 0) return EndDialog(static_cast<int>(r)), FALSE;
  char id[8];
  std::snprintf(id, sizeof id, "%03d", m_info.TableID);
  SetDlgItemText(IDC_T100E_ID, id);
  SetDlgItemText(IDC_T100E_NAME, m_info.Name);
  if (m_info.Kind >= 1 && m_info.Kind <= 3) CheckDlgButton(IDC_T100E_KIND1 + m_info.Kind - 1, BST_CHECKED);
  m_sub->SetFep(IDC_T100E_NAME, 0, 3, 4, 0, 0);
  SendDlgItemMessage(IDC_T100E_NAME, EM_LIMITTEXT, 30, 0);
  return TRUE;
}

void ClT100EditD::OnSet() {
  CString id, name;
  GetDlgItemText(IDC_T100E_ID, id);
  GetDlgItemText(IDC_T100E_NAME, name);
  m_info.TableID = std::atoi(id.GetString());
  std::snprintf(m_info.Name, sizeof m_info.Name, "%s", name.GetString());
  if (name.IsEmpty()) {
    T100DlgShow(this, -27907);
    return GotoDlgCtrl(GetDlgItem(IDC_T100E_NAME));
  }
  EndDialog(IDOK);
}

void ClT100EditD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T100EDITD.htm"); }

void ClT100EditD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT100EditD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT100EditD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}

// ---- 詳細設定 (9207)

namespace {
constexpr UINT kT100RadioMsg = 1294;
}  // namespace

BEGIN_MESSAGE_MAP(ClT100PrnD, CDialog)
  ON_MESSAGE(kT100FuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kT100RadioMsg, OnRadio)
  ON_BN_CLICKED(IDC_T100P_SET, OnSet)
  ON_BN_CLICKED(IDC_T100P_HELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_T100P_ALL, OnAll)
  ON_BN_CLICKED(IDC_T100P_CHOSEN, OnChosen)
END_MESSAGE_MAP()

ClT100PrnD::ClT100PrnD(CWnd* parent, StT100_PRNINFO* prn, ClT100Proc* proc)
    : CDialog(IDD_T100_PRN, parent), m_prn(prn), m_proc(proc) {}

ClT100PrnD::~ClT100PrnD() { delete m_sub; }

INT_PTR ClT100PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(T100Module());
  return CDialog::DoModal();
}

// The dialog helper's subclass of the check list.
CCheckListBox* ClT100PrnD::List() {
  if (!m_list && m_sub)
    for (UINT i = 0; i < m_sub->GetCount() && !m_list; ++i)
      if (m_sub->GetID(i) == IDC_T100P_LIST) m_list = dynamic_cast<CCheckListBox*>(m_sub->GetSubObject(i));
  return m_list;
}

BOOL ClT100PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_prn || !m_proc) return EndDialog(-10007), FALSE;
  if (long r = T100DlgAttach(this, this, &m_sub, IDD_T100_PRN, kT100RadioMsg); r < 0)
    return EndDialog(static_cast<int>(r)), FALSE;
  CCheckListBox* list = List();
  if (!list) return EndDialog(-10005), FALSE;
  for (int i = 0; i < m_proc->GetTableCount(); ++i) {
    const StT100_TABLEINFO* t = m_proc->GetTable(i);
    char line[64];
    std::snprintf(line, sizeof line, "%03d  %-15s", t->TableID, t->Name);
    list->AddString(line);
  }
  if (m_prn->Mode == 1) {
    for (int i = 0; i < m_prn->Count && i < list->GetCount(); ++i)
      if (m_prn->Flags && m_prn->Flags[i]) list->SetCheck(i, 1);
  }
  Choose(m_prn->Mode != 1);
  return TRUE;
}

void ClT100PrnD::Choose(bool all) {
  CheckDlgButton(IDC_T100P_ALL, all ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_T100P_CHOSEN, all ? BST_UNCHECKED : BST_CHECKED);
  if (CCheckListBox* list = List()) list->EnableWindow(all ? FALSE : TRUE);
}

void ClT100PrnD::OnAll() { Choose(true); }
void ClT100PrnD::OnChosen() { Choose(false); }

LRESULT ClT100PrnD::OnRadio(WPARAM id, LPARAM) {
  if (!IsDlgButtonChecked(static_cast<int>(id))) return 0;
  if (id == IDC_T100P_ALL) Choose(true);
  if (id == IDC_T100P_CHOSEN) Choose(false);
  return 0;
}

void ClT100PrnD::OnSet() {
  CCheckListBox* list = List();
  const bool all = IsDlgButtonChecked(IDC_T100P_ALL) != 0;
  int ticked = 0;
  for (int i = 0; !all && list && i < list->GetCount(); ++i)
    if (list->GetCheck(i)) ++ticked;
  if (!all && ticked == 0) return T100DlgShow(this, -27909);
  if (all && m_prn->Count == 0) return T100DlgShow(this, -27909);
  for (int i = 0; i < m_prn->Count && m_prn->Flags; ++i)
    m_prn->Flags[i] = all ? 1 : (list && i < list->GetCount() && list->GetCheck(i) ? 1 : 0);
  m_prn->Mode = all ? 0 : 1;
  m_prn->Pages = all ? m_prn->Count : ticked;
  EndDialog(IDOK);
}

void ClT100PrnD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/t100prnd.htm"); }

// Enter moves on; after the choice the list or 設定(F12) takes the focus.
void ClT100PrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
  if (IsDlgButtonChecked(IDC_T100P_ALL)) {
    if (CCheckListBox* list = List()) list->EnableWindow(FALSE);
    GotoDlgCtrl(GetDlgItem(IDC_T100P_SET));
  } else if (CCheckListBox* list = List()) {
    list->EnableWindow(TRUE);
    if (::GetFocus() != GetDlgItem(IDC_T100P_SET)->GetSafeHwnd() &&
        ::GetFocus() != GetDlgItem(IDCANCEL)->GetSafeHwnd() && ::GetFocus() != GetDlgItem(IDC_T100P_HELP)->GetSafeHwnd())
      list->SetFocus();
  }
}

void ClT100PrnD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT100PrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
