// The storage service's choice dialogs (see ClVmdbPickDlg.h).
#include "ClVmdbPickDlg.h"

#include <new>

#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "KyoDlg.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "plib/dialogsub.h"
#include "vmdb/VmdbBackupList.h"
#include "vmdb/VmdbGridKeys.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "wlib/hyperlink.h"

BEGIN_MESSAGE_MAP(ClVmdbPickDlg, CDialog)
  ON_BN_CLICKED(9, OnHelpBtn)
  ON_STN_CLICKED(10421, OnLogo)
  ON_WM_SETCURSOR()
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
END_MESSAGE_MAP()

ClVmdbPickDlg::ClVmdbPickDlg(const Layout& layout, int* signedIn, StVARNELFILEINFO* chosen, CWnd* parent)
    : CDialog(layout.dialog, parent), m_layout(layout), m_signedIn(signedIn), m_chosen(chosen) {}

ClVmdbPickDlg::~ClVmdbPickDlg() {
  delete m_pSub;
  if (ClVARNELMgr* v = ClVARNELMgr::Inst()) v->ClearFileList();
}

INT_PTR ClVmdbPickDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClVmdbPickDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, m_layout.info, m_info);
  DDX_Control(dx, m_layout.grid, m_grid);
}

BOOL ClVmdbPickDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), m_layout.dialog, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  CenteringDialog(this);
  if (!VmdbSignIn(this, m_signedIn)) {
    CDialog::OnCancel();
    return FALSE;
  }
  m_info.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  m_info.SetBackColor(GetSysColor(COLOR_INFOBK));
  m_info.SetFrameColor(GetSysColor(COLOR_BTNSHADOW));
  m_info.SetText(m_layout.info_text);
  SetWindowText(m_layout.title);
  CComboBox* sort = GetDlgItemAs<CComboBox>(m_layout.sort);
  for (const char* item : m_layout.items)
    if (item) sort->AddString(item);
  sort->SetCurSel(m_sort);
  BeforeRead();
  Read();
  for (long vk : {VK_F1, VK_F2, VK_F3, VK_F4, VK_F12, VK_ESCAPE, VK_SPACE, VK_RETURN}) m_grid.RegisterKey(vk, 0);
  VmdbRegisterMoveKeys(m_grid, true);
  m_grid.RegisterKey(VK_F4, 2);
  m_grid.RegisterKey(VK_F4, 4);
  SetUpGrid();
  Fill();
  m_grid.SetFocus();
  return FALSE;
}

void ClVmdbPickDlg::Read() {
  CWaitCursor wait;
  m_count = 0;
  m_list = nullptr;
  try {
    FetchList();
  } catch (...) {
    m_count = 0;
    m_list = nullptr;
    VmdbReportException(__LINE__, m_layout.module);
    return;
  }
  if (!m_list) m_count = 0;
  AfterRead();
}

void ClVmdbPickDlg::SetUpGrid() {
  VmdbGridCol cols[4];
  for (int c = 0; c < 4; ++c) cols[c] = {m_layout.cols[c].title, m_layout.cols[c].width, m_layout.cols[c].format};
  VmdbSetUpGrid(m_grid, cols, 4, GetDlgItem(m_layout.sort));
}

void ClVmdbPickDlg::Fill() {
  ClTGrid& g = m_grid;
  g.SelectArea(0);
  // Ten spare rows laid out below the files; the cursor stays on the files.
  g.SetRows(m_count + 10);
  g.SetDataRows(m_count);
  g.SetCurRow(0);
  g.SetTopRow(0);
  g.SetCurCol(0);
  for (long r = 0; r < m_count; ++r)
    for (long c = 0; c < 4; ++c) {
      char text[300] = {};
      CellText(m_list[r], c, text, sizeof text);
      g.SetCellText(r, c, text);
    }
  g.Refresh();
}

void ClVmdbPickDlg::OnSelChangeSort() {
  const int sel = static_cast<int>(SendDlgItemMessage(m_layout.sort, CB_GETCURSEL));
  if (sel < 0 || sel == m_sort) return;
  m_sort = sel;
  if (m_list && m_count > 0) SortList();
  Fill();
}

void ClVmdbPickDlg::OnBtnOK() {
  if (!GetDlgItem(m_layout.ok)->IsWindowEnabled()) return;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 10815, nullptr) != IDYES) return;
  const long row = m_grid.GetCurRow();
  // A spare row below the list chooses nothing.
  if (m_count <= 0 || !m_list || row < 0 || row >= m_count) {
    m_grid.SetFocus();
    return;
  }
  if (m_chosen) *m_chosen = m_list[row];
  Chose();
  CDialog::OnOK();
}

void ClVmdbPickDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "common/VARNELFILEDLG.htm"); }

void ClVmdbPickDlg::OnLogo() { ClVARNELMgr::Inst()->ShowVMDBPage(this, 0); }

// The hand over the service's logo, which opens its page.
BOOL ClVmdbPickDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (wnd && wnd->GetDlgCtrlID() == 10421 && SetHandCursor()) return TRUE;
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

void ClVmdbPickDlg::OnOK() { m_pSub->DialogKeyDown(13); }

LRESULT ClVmdbPickDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  else if (key == VK_F12) OnBtnOK();
  return 0;
}

LRESULT ClVmdbPickDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The two dialogs' OK button and order combo have ids of their own.
  if (msg == WM_COMMAND && LOWORD(wp) == m_layout.ok && HIWORD(wp) == BN_CLICKED) {
    OnBtnOK();
    return 0;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == m_layout.sort && HIWORD(wp) == CBN_SELCHANGE) {
    OnSelChangeSort();
    return 0;
  }
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(m_layout.grid)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvDblClick && e.Long(0) >= 0 && e.Long(0) < m_count) OnBtnOK();
    else if (e.dispid == ClTGrid::kEvKey) {
      const long vk = e.Long(0), mods = e.Long(1);
      if (VmdbGridMove(m_grid, vk, mods, 3)) return 0;
      if (mods == 0 && (vk == VK_F1 || vk == VK_F12)) OnDlgKeyDown(static_cast<WPARAM>(vk), 0);
      else if (mods == 0 && vk == VK_RETURN) GetDlgItem(m_layout.enterFocus)->SetFocus();
      else if ((mods == 0 && vk == VK_ESCAPE) || (vk == VK_F4 && (mods == 2 || mods == 4))) OnCancel();
    }
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
