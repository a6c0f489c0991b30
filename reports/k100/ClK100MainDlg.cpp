// The portal applications' main dialog 9244. The list and its refresh live
// in ClK100AppList; this file is the window: the procedure tree, the grid
// of two lines per application over the hidden static 9246, the buttons
// and their keys.
#include "ClK100MainDlg.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClK100AppList.h"
#include "ClK100LstAppD.h"
#include "ClK100NaiyouSetteiDlg.h"
#include "ClK100Proc.h"
#include "ClK100Submit.h"
#include "ClMsgMgr.h"
#include "K100Records.h"
#include "gdi/afxgdi.h"
#include "res/K100_res.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/wndres.h"
#include "wlib/intermtrx.h"

namespace {

// Runs the window where the clerk starts a new application from the tree or opens a listed one.
// The constructor prepares the list and the processor, and OnInitDialog then builds the grid and
// the tree. The grid asks for its rows by message and OnGridRow answers from m_list, so a change
// in the list has to be followed by SetUpGrid, which hands over the new count. m_curRow follows
// the grid's own message and picks the row OnDetail opens, while OnNext goes by the tree alone.
HINSTANCE K100MModule() { return WmFindModule("ZAMBSUM"); }

constexpr UINT kK100MGridRow = 1144, kK100MGridCurRow = 1147;
// The negative numbers go to K100MError; the positive one is a question for DispNmlMsg.
// kK100MMemory also serves as the dialog's result when OnInitDialog runs out of memory.
constexpr long kK100MNoChoice = -25724, kK100MNoFolder = -25709, kK100MNothingListed = -25737,
               kK100MAskDetail = 25611, kK100MMemory = -10000;

void K100MError(CWnd* w, long id) { ClMsgMgr::Instance()->DispErrMsg(w, id, 0, ""); }

}  // namespace

BEGIN_MESSAGE_MAP(ClK100MainDlg, CDialog)
  ON_BN_CLICKED(IDC_K100M_NEXT, OnNext)
  ON_BN_CLICKED(IDC_K100M_REFRESH, OnRefresh)
  ON_BN_CLICKED(IDC_K100M_DETAIL, OnDetail)
  ON_BN_CLICKED(IDC_K100M_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100M_END, OnEnd)
  ON_BN_CLICKED(IDC_K100M_COMPLETED, OnCompleted)
  ON_MESSAGE(kK100MGridRow, OnGridRow)
  ON_MESSAGE(kK100MGridCurRow, OnGridCurRow)
  ON_WM_PAINT()
END_MESSAGE_MAP()

ClK100MainDlg::ClK100MainDlg(CWnd* parent)
    : CDialog(IDD_K100_MAIN, parent), m_list(new (std::nothrow) ClK100AppList) {
  m_proc = new (std::nothrow) ClK100Proc;
  // Whichever part fails, m_proc ends up null, or m_list already is, and DoModal tests both. The
  // message is shown here, so DoModal can return IDCANCEL without a word.
  if (!m_proc || m_proc->Init() != 0 || !m_list) {
    delete m_proc;
    m_proc = nullptr;
    K100MError(this, kK100MMemory);
  }
  m_choose = ClK100Submit::AuthDialog(this);
}

ClK100MainDlg::~ClK100MainDlg() {
  // The grid goes first because it was given the pointers to the font and the colours.
  delete m_grid;
  delete m_font;
  delete m_colours;
  delete m_proc;
}

INT_PTR ClK100MainDlg::DoModal() {
  if (!m_proc || !m_list) return IDCANCEL;
  // The resource switch has to stand before CDialog::DoModal, which looks the template up by its
  // number.
  AFX_MANAGE_RESOURCES use(K100MModule());
  return CDialog::DoModal();
}

INT_PTR ClK100MainDlg::Run(CWnd* parent) {
  auto log = [](long event) {
    ClLogMgr::Instance()->InsertLogData(8100, event, 1, 0, 0);
    ClMnLogMgr* mn = ClMnLogMgr::Instance();
    mn->Init();
    mn->InsertMnLogData(8100, event, 1, 0, 0);
  };
  log(10100);
  INT_PTR r = IDCANCEL;
  {
    // The inner block destroys the dialog before event 10200 is logged, so the closing entry
    // covers the teardown too.
    ClK100MainDlg d(parent);
    r = d.DoModal();
  }
  log(10200);
  return r;
}

CTreeCtrl* ClK100MainDlg::Tree() { return GetDlgItemAs<CTreeCtrl>(IDC_K100M_TREE); }

BOOL ClK100MainDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_font = new (std::nothrow) CFont;
  m_colours = new (std::nothrow) MTRX_COLOR{RGB(254, 250, 163), RGB(255, 255, 255), RGB(192, 192, 192),
                                            RGB(128, 128, 128), RGB(158, 15, 34)};
  if (!m_font || !m_colours) {
    EndDialog(kK100MMemory);
    return FALSE;
  }
  // The negative height asks for characters 12 units high, not cells. The font must exist before
  // the grid is created with it.
  m_font->CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  m_grid = new (std::nothrow) CInterMtrx(m_font, m_colours, 1);
  {
    CWaitCursor wait;
    if (!m_grid || !m_grid->Create(this) || !SetUpGrid()) {
      EndDialog(IDCANCEL);
      return FALSE;
    }
  }
  BuildTree();
  CheckDlgButton(IDC_K100M_COMPLETED, BST_UNCHECKED);
  // The box stays off until OnRefresh has brought at least one application.
  if (CWnd* c = GetDlgItem(IDC_K100M_COMPLETED)) c->EnableWindow(FALSE);
  m_proc->WriteDbStateLog();
  if (CTreeCtrl* t = Tree()) t->SetFocus();
  // FALSE keeps the focus just given to the tree; TRUE would let the dialog manager move it to the
  // first control.
  return FALSE;
}

// The tree is two headings over seven leaves, and each leaf carries its procedure number, 0 to 6,
// as item data for OnNext. The first leaf is selected, so OnNext has a choice from the start.
void ClK100MainDlg::BuildTree() {
  CTreeCtrl* t = Tree();
  if (!t) return;
  t->DeleteAllItems();
  HTREEITEM root = t->InsertItem("手続き");
  HTREEITEM social = t->InsertItem("社会保険", root);
  HTREEITEM first = nullptr;
  for (long p = 0; p < 7; ++p) {
    HTREEITEM item =
        t->InsertItem(TVIF_TEXT | TVIF_PARAM, ClK100Proc::GetProcedureName(p), 0, 0, 0, 0, p, social, TVI_LAST);
    if (!first) first = item;
  }
  t->Expand(root, TVE_EXPAND);
  t->Expand(social, TVE_EXPAND);
  if (first) t->SelectItem(first);
}

// Returns 1 when the grid is ready and 0 otherwise. It runs again after each refresh or change of
// the completed filter. The static's place is passed as margins: in a client area 800 wide, a
// static from 10 to 780 gives 10 on the left and 800 - 780 = 20 on the right.
int ClK100MainDlg::SetUpGrid() {
  CRect client, area;
  GetClientRect(&client);
  CWnd* a = GetDlgItem(IDC_K100M_LIST);
  if (!a) return 0;
  a->GetWindowRect(&area);
  ScreenToClient(&area);
  // The titles and widths are static so that the pointers handed to Initial stay valid after this
  // method returns.
  static short f1[4] = {1, 1, 1, 1}, f2[5] = {2, 2, 1, 1, 1};
  static char t10[] = "　送信日時", t11[] = "　　　　対象となる申請　　　　", t12[] = "申請状況", t13[] = "お知らせ";
  static char t20[] = "　受付番号", t21[] = "社員コード", t22[] = "　　　社員名　　　　", t23[] = "　　　　",
              t24[] = "公文書";
  static char* t1[4] = {t10, t11, t12, t13};
  static char* t2[5] = {t20, t21, t22, t23, t24};
  if (!m_grid->Initial(m_list->Count(), 2, 0, f1, 4, t1, f2, 5, t2, nullptr, 0, nullptr, nullptr, 0, nullptr,
                       static_cast<long>(area.left), static_cast<long>(client.right - area.right),
                       static_cast<long>(area.top), static_cast<long>(client.bottom - area.bottom), 0, 0, nullptr,
                       kK100MGridRow, 1145, 1146, kK100MGridCurRow, 1148, 1149, 1152, 0, 0, 0))
    return 0;
  m_grid->ReSize(static_cast<short>(client.right - area.right), static_cast<short>(area.left));
  if (m_list->Count() > 0) m_grid->SetCurSel(0, 0);
  // Set back together with the grid's selection, so that OnDetail does not use a row number from
  // the former list.
  m_curRow = 0;
  return 1;
}

// Supplies both lines of one application. The strings in texts must outlive the ShowData call,
// because p holds bare pointers into them. An application the list does not have yields no texts
// and ends the loop.
LRESULT ClK100MainDlg::OnGridRow(WPARAM, LPARAM line) {
  for (int l = 0; l < 2; ++l) {
    std::vector<std::string> texts = m_list->LineTexts(static_cast<long>(line), l);
    if (texts.empty()) return 0;
    std::vector<char*> p;
    for (std::string& s : texts) p.push_back(s.data());
    m_grid->ShowData(static_cast<long>(line), static_cast<short>(l), p.data(), 0);
  }
  return 0;
}

void ClK100MainDlg::OnPaint() {
  // Made even when there is no grid: it validates the window's region, without which WM_PAINT
  // would keep coming.
  CPaintDC dc(this);
  if (m_grid && m_grid->GetSafeHwnd()) {
    CFont* old = dc.SelectObject(m_font);
    m_grid->ShowUpDown(&dc);
    // The old font must be back in the DC before the DC goes away, since m_font is not the DC's to
    // keep.
    dc.SelectObject(old);
  }
}

LRESULT ClK100MainDlg::OnGridCurRow(WPARAM, LPARAM line) {
  m_curRow = static_cast<long>(line);
  return 0;
}

void ClK100MainDlg::OnNext() {
  CTreeCtrl* t = Tree();
  HTREEITEM item = t ? t->GetSelectedItem() : nullptr;
  std::vector<long> chosen;
  // Headings have children and so are passed over; a leaf's item data is its procedure number.
  if (item && !t->GetChildItem(item)) chosen.push_back(static_cast<long>(t->GetItemData(item)));
  if (chosen.empty()) {
    K100MError(this, kK100MNoChoice);
    if (t) t->SetFocus();
    return;
  }
  const long procedure = chosen[0];
  std::string folder;
  if (long r = ClK100Proc::GetAppFolder(procedure, &folder); r < 0) {
    if (r != -10017) return;  // the company record could not be read
    K100MError(this, r);
    return;
  }
  std::error_code ec;
  // The error_code form makes a failed look at the folder count as "not there" instead of
  // throwing.
  if (!std::filesystem::is_directory(wp::ToHostPath(folder), ec)) {
    K100MError(this, kK100MNoFolder);
    if (t) t->SetFocus();
    return;
  }
  // Each start gets a fresh record, and the one from the last run is freed. The content dialog
  // works on the bare pointer, which the member keeps alive.
  m_record.reset(new (std::nothrow) StK100SHINSEIINFO{});
  if (!m_record) {
    K100MError(this, kK100MMemory);
    return;
  }
  m_record->mode = 0;
  m_record->procedure = procedure;
  m_record->corporate = 1;
  m_procedure = procedure;
  if (t) t->SetFocus();
  ClK100NaiyouSetteiDlg content(this, m_record.get(), m_proc);
  content.DoModal();
}

void ClK100MainDlg::OnRefresh() {
  long r = 0;
  {
    CWaitCursor wait;
    r = m_list->Refresh(this, m_proc, m_choose);
  }
  // After a failed or abandoned refresh the window keeps its former texts and grid.
  if (r != 0) return;
  SetDlgItemText(IDC_K100M_HINT, "");
  // With nothing fetched the box, time and counts are left alone. Three completed and two open
  // applications read "完了 3 件、未完了 2 件".
  if (m_list->CompletedCount() > 0 || m_list->OpenCount() > 0) {
    if (CWnd* c = GetDlgItem(IDC_K100M_COMPLETED)) c->EnableWindow(TRUE);
    SetDlgItemText(IDC_K100M_FETCHED, m_list->FetchedAt().c_str());
    char counts[64];
    std::snprintf(counts, sizeof counts, "完了 %ld 件、未完了 %ld 件", m_list->CompletedCount(), m_list->OpenCount());
    SetDlgItemText(IDC_K100M_COUNTS, counts);
  }
  SetUpGrid();
  Invalidate();
  if (CTreeCtrl* t = Tree()) t->SetFocus();
}

void ClK100MainDlg::OnCompleted() {
  m_list->ShowCompleted(IsDlgButtonChecked(IDC_K100M_COMPLETED) == BST_CHECKED, m_proc);
  SetUpGrid();
  Invalidate();
}

void ClK100MainDlg::OnDetail() {
  if (m_list->Count() <= 0) {
    K100MError(this, kK100MNothingListed);
    if (CTreeCtrl* t = Tree()) t->SetFocus();
    return;
  }
  if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100MAskDetail, "") != IDYES) {
    if (CWnd* b = GetDlgItem(IDC_K100M_DETAIL)) b->SetFocus();
    return;
  }
  // The row pointer is read out into the input before the dialog opens, so the dialog works on its
  // own copies.
  const StK100DENSHISHINSEI* row = m_list->Row(m_curRow);
  if (!row) return;
  StK100DetailInput in;
  in.calendar = m_list->CalendarKind();
  in.status = row->status;
  in.number = row->number;
  in.procedureName = row->procedureName;
  in.sendDate = row->sendDate;
  // A name that matches none of the seven leaves procedure at -1, and the saved row below may then
  // supply it.
  for (long p = 0; p < 7; ++p)
    if (in.procedureName == ClK100Proc::GetProcedureName(p)) in.procedure = p;
  // The target kind and procedure as the saved rows keep them.
  std::string line, sent;
  std::vector<std::string> f;
  if (m_proc->GetSavedApp(row->number, &line, &sent) >= 0 && ClK100Proc::SplitCsvLine(line, &f) == 0) {
    // Fields count from 0, and a short row leaves the defaults: target kind 0 and the procedure as
    // matched by name.
    if (f.size() > 3) in.targetKind = std::atol(f[3].c_str());
    if (f.size() > 4 && in.procedure < 0) in.procedure = std::atol(f[4].c_str());
  }
  ClK100LstAppD detail(this, in);
  detail.DoModal();
}

void ClK100MainDlg::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100MainDlg.htm"); }

void ClK100MainDlg::OnEnd() { EndDialog(IDOK); }

// Escape is swallowed so that it cannot close the window; F12 or the end button does that. The
// function keys work wherever the focus is.
BOOL ClK100MainDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN) return TRUE;
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  switch (msg->wParam) {
    case VK_ESCAPE: return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_F5: OnRefresh(); return TRUE;
    case VK_F6: OnDetail(); return TRUE;
    case VK_F8: OnNext(); return TRUE;
    case VK_F12: OnEnd(); return TRUE;
    default: break;
  }
  const bool onGrid = m_grid && m_grid->GetSafeHwnd() && (msg->hwnd == m_grid->GetSafeHwnd() || ::GetFocus() == m_grid->GetSafeHwnd());
  if (onGrid) {
    if (msg->wParam == VK_RETURN) return TRUE;
    if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
      m_grid->SetCurRow(msg->wParam == VK_LEFT ? -1 : 1);
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }
  // GetKeyState is negative while a key is held, so this takes Tab without Shift and leads from
  // the box into the grid.
  if (msg->wParam == VK_TAB && GetKeyState(VK_SHIFT) >= 0 && ::GetFocus() == ::GetDlgItem(m_hWnd, IDC_K100M_COMPLETED)) {
    m_grid->SetFocus();
    return TRUE;
  }
  // Return moves to the next control here and does not press a default button.
  if (msg->wParam == VK_RETURN) {
    NextDlgCtrl();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
