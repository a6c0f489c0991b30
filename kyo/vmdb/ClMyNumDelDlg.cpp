// Dialog 10434, the deletion of personal-number files (see ClMyNumDelDlg.h).
#include "ClMyNumDelDlg.h"

#include <cstdio>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "KyoDlg.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "plib/dialogsub.h"
#include "vmdb/VmdbGridKeys.h"
#include "vmdb/VmdbMyNumList.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "wlib/hyperlink.h"

namespace {
constexpr UINT kMyDelDlg = 10434, kMyDelLogo = 10435, kMyDelDelete = 10436, kMyDelAll = 10437, kMyDelNone = 10438,
               kMyDelInfo = 10439, kMyDelGrid = 10440, kMyDelSort = 10441;
}  // namespace

BEGIN_MESSAGE_MAP(ClMyNumDelDlg, CDialog)
  ON_BN_CLICKED(kMyDelDelete, OnDelete)
  ON_BN_CLICKED(kMyDelAll, OnAll)
  ON_BN_CLICKED(kMyDelNone, OnNone)
  ON_BN_CLICKED(9, OnHelpBtn)
  ON_STN_CLICKED(kMyDelLogo, OnLogo)
  ON_WM_SETCURSOR()
  ON_CBN_SELCHANGE(kMyDelSort, OnSelChangeSort)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
END_MESSAGE_MAP()

ClMyNumDelDlg::ClMyNumDelDlg(int* signedIn, CWnd* parent)
    : CDialog(kMyDelDlg, parent), m_signedIn(signedIn), m_list(new VmdbMyNumList) {}

ClMyNumDelDlg::~ClMyNumDelDlg() {
  delete m_pSub;
  if (ClVARNELMgr* v = ClVARNELMgr::Inst()) v->ClearFileList();
}

INT_PTR ClMyNumDelDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClMyNumDelDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kMyDelInfo, m_info);
  DDX_Control(dx, kMyDelGrid, m_grid);
}

BOOL ClMyNumDelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), kMyDelDlg, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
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
  m_info.SetText(
      "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n削除したいマイナンバー情報を選択して「削除」ボタンをクリックしてください。");
  SetWindowText("「TevarinVaultmere」に保存したマイナンバー情報一覧");
  CComboBox* sort = GetDlgItemAs<CComboBox>(kMyDelSort);
  for (const char* item : {"会社名順", "最新給与年月順", "ファイル作成日時順"}) sort->AddString(item);
  sort->SetCurSel(static_cast<int>(m_list->order - 1));
  if (ClGyomuMgr* g = ClGyomuMgr::Instance()) g->GetGengou(&m_dateStyle);
  for (long vk : {VK_F1, VK_F4, VK_ESCAPE, VK_SPACE, VK_RETURN}) m_grid.RegisterKey(vk, 0);
  VmdbRegisterMoveKeys(m_grid, true);
  m_grid.RegisterKey(VK_F4, 2);
  m_grid.RegisterKey(VK_F4, 4);
  SetUpGrid();
  const int r = m_list->Read();
  if (r != 0) {
    // A failed read is the lost connection's message.
    ClMsgMgr::Instance()->DispErrMsg(this, r == -2 ? -10833 : -10824, 0, "");
    EndDialog(IDCANCEL);
    return FALSE;
  }
  Fill();
  m_grid.SetFocus();
  return FALSE;
}

void ClMyNumDelDlg::SetUpGrid() {
  static const VmdbGridCol cols[] = {{"選択", 30, 0x4049}, {"会社名", 200, 0x4019}, {"最新給与年月", 90, 0x4049},
                                     {"ファイル作成日時", 180, 0x4019}, {"ファイル名", 220, 0x4019}};
  VmdbSetUpGrid(m_grid, cols, 5, GetDlgItem(kMyDelSort));
}

void ClMyNumDelDlg::Fill() {
  ClTGrid& g = m_grid;
  const auto& rows = m_list->Rows();
  g.SelectArea(0);
  // Spare rows laid out below the files; the cursor stays on the files.
  g.SetRows(static_cast<long>(rows.size()) + 50);
  g.SetDataRows(static_cast<long>(rows.size()));
  g.SetCurRow(0);
  g.SetTopRow(0);
  g.SetCurCol(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const StVARNELFILEINFO& f = rows[i].file;
    const long r = static_cast<long>(i);
    char ym[64], made[96];
    VmdbPayMonthText(f.PayYM, m_dateStyle, ym, sizeof ym);
    VmdbCreatedText(f.CreateDate, f.CreateTime, m_dateStyle, made, sizeof made);
    g.SetCellText(r, 0, rows[i].mark ? "○" : "");
    g.SetCellText(r, 1, f.CompanyName);
    g.SetCellText(r, 2, ym);
    g.SetCellText(r, 3, made);
    g.SetCellText(r, 4, f.FileName);
  }
  g.Refresh();
  SetButtons();
}

void ClMyNumDelDlg::SetButtons() {
  const long n = static_cast<long>(m_list->Rows().size()), marked = m_list->Marked();
  GetDlgItem(kMyDelDelete)->EnableWindow(marked > 0);
  GetDlgItem(kMyDelNone)->EnableWindow(marked > 0);
  GetDlgItem(kMyDelAll)->EnableWindow(n > 0 && marked < n);
}

void ClMyNumDelDlg::Toggle(long row) {
  // A spare row below the files has no mark.
  if (row < 0 || static_cast<size_t>(row) >= m_list->Rows().size()) return;
  m_list->Toggle(static_cast<size_t>(row));
  m_grid.SetCellText(row, 0, m_list->Rows()[static_cast<size_t>(row)].mark ? "○" : "");
  m_grid.RefreshCell(row, 0);
  SetButtons();
}

void ClMyNumDelDlg::OnSelChangeSort() {
  const int sel = static_cast<int>(SendDlgItemMessage(kMyDelSort, CB_GETCURSEL));
  if (sel < 0 || sel + 1 == m_list->order) return;
  m_list->order = sel + 1;
  m_list->Sort();
  Fill();
}

void ClMyNumDelDlg::OnAll() {
  if (!GetDlgItem(kMyDelAll)->IsWindowEnabled() || m_list->Rows().empty()) return;
  m_list->MarkAll(true);
  Fill();
  m_grid.SetFocus();
}

void ClMyNumDelDlg::OnNone() {
  if (!GetDlgItem(kMyDelNone)->IsWindowEnabled() || m_list->Rows().empty()) return;
  m_list->MarkAll(false);
  Fill();
  m_grid.SetFocus();
}

void ClMyNumDelDlg::OnDelete() {
  if (!GetDlgItem(kMyDelDelete)->IsWindowEnabled()) return;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (msg->DispNmlMsg(this, 10816, nullptr) != IDYES) return;
  int gone = 0;
  const int r = m_list->Delete(this, &gone);
  if (r == -10833) {
    msg->DispErrMsg(this, -10833, 0, "");
    return;
  }
  if (r == -10825) msg->DispErrMsg(this, -10825, 0, "");
  SetUpGrid();
  if (m_list->Rows().empty()) {
    SetButtons();
    msg->DispNmlMsg(this, 12015, nullptr);
    EndDialog(IDCANCEL);
    return;
  }
  Fill();
  m_grid.SetFocus();
}

void ClMyNumDelDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "common/VARNELFILEDEL.htm"); }

void ClMyNumDelDlg::OnLogo() { ClVARNELMgr::Inst()->ShowVMDBPage(this, 0); }

// The hand over the service's logo, which opens its page.
BOOL ClMyNumDelDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (wnd && wnd->GetDlgCtrlID() == kMyDelLogo && SetHandCursor()) return TRUE;
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

void ClMyNumDelDlg::OnOK() { m_pSub->DialogKeyDown(13); }

void ClMyNumDelDlg::OnCancel() {
  if (m_pSub && m_pSub->CheckPullDown()) return;
  CDialog::OnCancel();
}

LRESULT ClMyNumDelDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  else if (key == VK_F4) OnDelete();
  return 0;
}

LRESULT ClMyNumDelDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(kMyDelGrid)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvLButton && e.Long(1) <= 0) Toggle(e.Long(0));
    else if (e.dispid == ClTGrid::kEvKey) {
      const long vk = e.Long(0), mods = e.Long(1);
      if (VmdbGridMove(m_grid, vk, mods, 4)) return 0;
      if (mods == 0 && vk == VK_SPACE) Toggle(m_grid.GetCurRow());
      else if (mods == 0 && (vk == VK_F1 || vk == VK_F4)) OnDlgKeyDown(static_cast<WPARAM>(vk), 0);
      else if (mods == 0 && vk == VK_RETURN) GetDlgItem(2)->SetFocus();
      else if ((mods == 0 && vk == VK_ESCAPE) || (vk == VK_F4 && (mods == 2 || mods == 4))) OnCancel();
    }
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
