// Dialogs 9046 and 9047 (see ClT040MainD.h).
#include "ClT040MainD.h"

#include <cstdio>
#include <new>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "frame/ScreenMaker.h"
#include "Statictip.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "t040/ClT040Proc.h"
#include "t040/res/T040_res.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/convymd.h"
#include "wlib/dirtree.h"
#include "wlib/listctrlsub.h"
#include "wlib/mtrxlst.h"

namespace {

constexpr UINT kT040KeyMsg = 1204;
HINSTANCE T040Module() { return WmFindModule("ZAMBTOOL"); }

// "2024年 4月 1日": a four-digit year, month and day padded to two places.
CString T040DateText(long ymd) {
  char text[32] = {};
  CConvYmd().ConvSeireki(text, static_cast<LONG>(ymd), 3);
  return text;
}

long T040Attach(CDialog* dlg, CDlgSub* centre, CDialogSub** sub, UINT templ) {
  *sub = new (std::nothrow) CDialogSub(0);
  if (!*sub) return -10000;
  centre->CenteringDialog(dlg);
  if (!(*sub)->InitDll(dlg, T040Module(), templ, kT040KeyMsg, 0, 0, 0, 0, 1)) return -10005;
  return 0;
}

// The page list of a set read with its pages goes back to the print library's rule.
struct T040SetRecord {
  StPRNIMAGEINFO info{};
  ~T040SetRecord() { ClPrnMgr::ClearImageInfo(&info); }
};

}  // namespace

BEGIN_MESSAGE_MAP(ClT040MainD, CDialog)
  ON_MESSAGE(kT040KeyMsg, OnDlgKeyDown)
  ON_MESSAGE(ClListCtrlSub::kMsgKeyDown, OnDlgKeyDown)
  ON_MESSAGE(ClDirTreeCtrl::kMsgKeyDown, OnDlgKeyDown)
  ON_MESSAGE(ClDirTreeCtrl::kMsgSelChanged, OnTreeSelChanged)
  ON_MESSAGE(ClListCtrlSub::kMsgDblClk, OnListDblClk)
  ON_MESSAGE(WM_PRNMGR_SHOSHIKI, OnShoshiki)
  ON_MESSAGE(WM_PRNMGR_MAXPAGE, OnMaxPage)
  ON_MESSAGE(WM_PRNMGR_FORMDATA, OnFormData)
  ON_MESSAGE(WM_PRNMGR_END, OnEndPrint)
  ON_MESSAGE(WM_PRNMGR_REPRINT, OnReDisp)
  ON_BN_CLICKED(IDC_T040_VIEW, OnViewBtn)
  ON_BN_CLICKED(IDC_T040_EDITBTN, OnEditBtn)
  ON_BN_CLICKED(IDC_T040_DELETE, OnDeleteBtn)
  ON_BN_CLICKED(IDC_T040_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT040MainD::ClT040MainD(CWnd* parent) : CDialog(IDD_T040_MAIN, parent) {}

ClT040MainD::~ClT040MainD() {
  if (m_shown) ClPrnMgr::ClearImageInfo(m_shown);
  delete m_shown;
  delete m_sub;
  delete m_list;
  delete m_proc;
  delete m_tree;
  delete m_hint;
}

INT_PTR ClT040MainD::DoModal() {
  AFX_MANAGE_RESOURCES use(T040Module());
  return CDialog::DoModal();
}

std::vector<std::string> ClT040MainD::ListedPaths() const {
  std::vector<std::string> v;
  for (const auto& e : m_entries) v.push_back(e->path);
  return v;
}

void ClT040MainD::Show(long code) { ClMsgMgr::Instance()->DispErrMsg(this, code, 0, ""); }

BOOL ClT040MainD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tree = new (std::nothrow) ClDirTreeCtrl;
  m_list = new (std::nothrow) ClListCtrlSub;
  m_proc = new (std::nothrow) ClT040Proc;
  m_shown = new (std::nothrow) StPRNIMAGEINFO{};
  long r = m_tree && m_list && m_proc && m_shown ? T040Attach(this, this, &m_sub, IDD_T040_MAIN) : -10000;
  if (r < 0) {
    Show(r);
    EndDialog(IDOK);
    return FALSE;
  }
  m_tree->SubclassDlgItem(IDC_T040_TREE, this);
  m_tree->Initialize(true);
  CString start;
  if (ClFileMgr::Instance()->GetMyDocumentsPath(start) != 1) ClFileMgr::Instance()->GetExePath(start);
  m_tree->SetPath(start);

  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  char align[] = "1111";
  m_list->SetParam(look->GetSystemFont(), &colours, 1, align);
  m_list->SubclassDlgItem(IDC_T040_LIST, this);
  const struct {
    const char* name;
    int width;
  } cols[] = {{"帳票名", 125}, {"作成者", 120}, {"保存日付", 120}};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    col.cx = cols[c].width;
    col.pszText = const_cast<char*>(cols[c].name);
    m_list->InsertColumn(c, &col);
  }
  DispList(nullptr);
  m_hint = new (std::nothrow) ClStatictip;
  if (m_hint) m_hint->SetToolTip(this, IDC_T040_HINT, 82, 800, 30000, 500);
  return TRUE;
}

void ClT040MainD::EmptyRow() { m_list->InsertItem(m_list->GetItemCount(), ""); }

void ClT040MainD::EnableCommands(BOOL on) {
  for (UINT id : {IDC_T040_VIEW, IDC_T040_EDITBTN, IDC_T040_DELETE}) GetDlgItem(id)->EnableWindow(on);
}

void ClT040MainD::DispList(HTREEITEM item) {
  m_list->DeleteAllItems();
  m_entries.clear();
  if (!item) item = m_tree->GetSelectedItem();
  m_listed = item;
  if (!item) return;
  const CString folder = m_tree->GetFullPath(item);
  std::vector<std::unique_ptr<StT040PRINAME>> work;
  if (!folder.IsEmpty()) {
    if (long r = m_proc->GetPRIList(folder.GetString(), &work); r < 0) {
      EmptyRow();
      EnableCommands(FALSE);
      return Show(r);
    }
  }
  // Newest first; of equal dates the one found later stands first.
  for (auto& e : work) {
    auto at = m_entries.begin();
    while (at != m_entries.end() && (*at)->date > e->date) ++at;
    m_entries.insert(at, std::move(e));
  }
  for (size_t i = 0; i < m_entries.size(); ++i) {
    StPRNIMAGEINFO info{};
    if (long r = ClPrnMgr::Instance()->GetPRIFileInfo(m_entries[i]->path, &info, 0); r < 0) {
      if (i == 0) EmptyRow();
      return Show(r);
    }
    const int row = m_list->InsertItem(static_cast<int>(i), info.szChohyoName);
    m_list->SetItemText(row, 1, info.szUserID);
    m_list->SetItemText(row, 2, T040DateText(info.lDate));
  }
  EnableCommands(!m_entries.empty());
  if (m_entries.empty()) EmptyRow();
  m_list->SetCurRow(0);
}

long ClT040MainD::CurrentEntry() const {
  const long row = m_list ? m_list->GetCurRow() : -1;
  return row >= 0 && row < static_cast<long>(m_entries.size()) ? row : -1;
}

void ClT040MainD::OnView() {
  const long i = CurrentEntry();
  if (i < 0) return;
  ClPrnMgr::ClearImageInfo(m_shown);
  ClPrnMgr* prn = ClPrnMgr::Instance();
  if (long r = prn->GetPRIFileInfo(m_entries[i]->path, m_shown, 1); r < 0) {
    ClPrnMgr::ClearImageInfo(m_shown);
    return Show(r);
  }
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
  if (long r = prn->DispOldChohyo(this, m_shown); r < 0) {
    ClPrnMgr::ClearImageInfo(m_shown);
    Show(r);
  }
}

void ClT040MainD::OnEdit() {
  const long i = CurrentEntry();
  if (i < 0) return;
  StPRNIMAGEINFO info{};
  if (long r = ClPrnMgr::Instance()->GetPRIFileInfo(m_entries[i]->path, &info, 0); r < 0) return Show(r);
  ClT040EditD dlg(this);
  dlg.SetInfo(&info);
  if (dlg.DoModal() != IDOK) return;
  if (long r = m_proc->UpdatePRIFile(m_entries[i]->path, &info); r < 0) return Show(r);
  m_list->SetItemText(static_cast<int>(i), 0, info.szChohyoName);
  m_list->SetItemText(static_cast<int>(i), 1, info.szUserID);
}

void ClT040MainD::OnDelete() {
  const long i = CurrentEntry();
  if (i < 0) return;
  T040SetRecord set;
  if (long r = ClPrnMgr::Instance()->GetPRIFileInfo(m_entries[i]->path, &set.info, 1); r < 0) return Show(r);
  const CString date = T040DateText(set.info.lDate);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27300, nullptr, set.info.szChohyoName, set.info.szUserID, date.GetString()) !=
      IDYES)
    return;
  if (long r = m_proc->DeletePRISet(m_entries[i]->path); r < 0) return Show(r);
  m_list->DeleteItem(static_cast<int>(i));
  m_entries.erase(m_entries.begin() + i);
  if (!m_entries.empty()) return;
  EmptyRow();
  CWnd* focus = GetFocus();
  for (UINT id : {IDC_T040_VIEW, IDC_T040_EDITBTN, IDC_T040_DELETE}) {
    CWnd* b = GetDlgItem(id);
    if (focus != b) continue;
    b->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    GotoDlgCtrl(m_tree);
  }
  EnableCommands(FALSE);
  m_list->SetCurRow(0);
}

void ClT040MainD::OnOK() {
  CWnd* focus = GetFocus();
  if (!focus) return;
  if (focus->m_hWnd == m_tree->m_hWnd) return GotoDlgCtrl(m_list);
  if (focus->m_hWnd != m_list->m_hWnd) return;
  CWnd* view = GetDlgItem(IDC_T040_VIEW);
  CWnd* to = view->IsWindowEnabled() ? view : GetDlgItem(IDCANCEL);
  GotoDlgCtrl(to);
  to->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  to->UpdateWindow();
}

void ClT040MainD::OnCancel() { EndDialog(IDCANCEL); }

void ClT040MainD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T040MAIN.htm"); }
void ClT040MainD::OnViewBtn() { OnView(); }
void ClT040MainD::OnEditBtn() { OnEdit(); }
void ClT040MainD::OnDeleteBtn() { OnDelete(); }

LRESULT ClT040MainD::OnDlgKeyDown(WPARAM key, LPARAM) {
  switch (key) {
    case VK_DELETE:
    case VK_F4: OnDelete(); break;
    case VK_F1: OnHelpBtn(); break;
    case VK_F2: OnEdit(); break;
    case VK_F8: OnView(); break;
    case VK_RETURN: OnOK(); break;
    case VK_ESCAPE: OnCancel(); break;
    default: break;
  }
  return 0;
}

// The start folder's selection is posted after the set-up listed it: a
// second listing would show an unreadable set's message twice.
LRESULT ClT040MainD::OnTreeSelChanged(WPARAM item, LPARAM) {
  if (reinterpret_cast<HTREEITEM>(item) != m_listed) DispList(reinterpret_cast<HTREEITEM>(item));
  return 0;
}

LRESULT ClT040MainD::OnListDblClk(WPARAM, LPARAM) {
  OnEdit();
  return 0;
}

// Page number, date, company name, title and report type are in the stored images.
LRESULT ClT040MainD::OnShoshiki(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetShoshikiFlag(0xFFFFE3FA);
  return 0;
}

LRESULT ClT040MainD::OnMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(m_shown ? m_shown->lPageCount : 0);
  return 0;
}

LRESULT ClT040MainD::OnFormData(WPARAM, LPARAM) { return 0; }

LRESULT ClT040MainD::OnEndPrint(WPARAM error, LPARAM) {
  if (CWnd* main = AfxGetMainWnd(); main && main != this) main->EnableWindow(FALSE);
  EnableWindow(TRUE);
  SetFocus();
  ClPrnMgr::ClearImageInfo(m_shown);
  if (error) Show(static_cast<long>(error));
  return 0;
}

LRESULT ClT040MainD::OnReDisp(WPARAM, LPARAM) {
  OnView();
  return 0;
}

BEGIN_MESSAGE_MAP(ClT040EditD, CDialog)
  ON_MESSAGE(kT040KeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_T040E_SET, OnSettei)
  ON_BN_CLICKED(IDC_T040E_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT040EditD::ClT040EditD(CWnd* parent) : CDialog(IDD_T040_EDIT, parent) {}

ClT040EditD::~ClT040EditD() { delete m_sub; }

INT_PTR ClT040EditD::DoModal() {
  AFX_MANAGE_RESOURCES use(T040Module());
  return CDialog::DoModal();
}

BOOL ClT040EditD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = T040Attach(this, this, &m_sub, IDD_T040_EDIT); r < 0 || !m_info) {
    ClMsgMgr::Instance()->DispErrMsg(this, r < 0 ? r : -10007, 0, "");
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_name = m_info->szChohyoName;
  m_user = m_info->szUserID;
  m_date = T040DateText(m_info->lDate);
  m_sub->SetFep(IDC_T040E_NAME, 0, 3, 4, 0, 0);
  SendDlgItemMessage(IDC_T040E_NAME, EM_LIMITTEXT, 50, 0);
  SendDlgItemMessage(IDC_T040E_USER, EM_LIMITTEXT, 20, 0);
  SetDlgItemText(IDC_T040E_NAME, m_name);
  SetDlgItemText(IDC_T040E_USER, m_user);
  SetDlgItemText(IDC_T040E_DATE, m_date);
  return TRUE;
}

void ClT040EditD::OnSettei() {
  GetDlgItemText(IDC_T040E_NAME, m_name);
  GetDlgItemText(IDC_T040E_USER, m_user);
  if (m_name.IsEmpty()) {
    ClMsgMgr::Instance()->DispNmlMsg(this, 27301, "");
    return GotoDlgCtrl(GetDlgItem(IDC_T040E_NAME));
  }
  std::snprintf(m_info->szChohyoName, sizeof m_info->szChohyoName, "%s", m_name.GetString());
  std::snprintf(m_info->szUserID, sizeof m_info->szUserID, "%s", m_user.GetString());
  EndDialog(IDOK);
}

void ClT040EditD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T040EDIT.htm"); }

void ClT040EditD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT040EditD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT040EditD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSettei();
  return 0;
}

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenT040, ClT040MainD)
