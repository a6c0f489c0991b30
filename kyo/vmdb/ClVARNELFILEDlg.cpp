// Dialog 10415, the choice of a stored file (see ClVARNELFILEDlg.h).
#include "ClVARNELFILEDlg.h"

#include <cstdio>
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

namespace {
constexpr UINT kVfileDlg = 10415, kVfileGrid = 10416, kVfileOK = 10417, kVfileInfo = 10418, kVfileSort = 10419,
               kVfileAll = 10420, kVfileLogo = 10421;

// What differs between the backup data (0) and the export data (1).
struct VfileKind {
  const char *title, *info, *item0, *word;
  long order0, fileType;
  struct {
    const char* title;
    long width;
  } cols[4];
};
const VfileKind kVfileKinds[2] = {
    {"「TevarinVaultmere」に保存したバックアップデータ一覧",
     "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n復元したいバックアップデータを選択して「OK」ボタンをクリックしてください。",
     "ファイル名順",
     "バックアップ",
     3,
     4,
     {{"ファイル名", 230}, {"バックアップ日時", 140}, {"会社名", 300}, {"備考", 340}}},
    {"「TevarinVaultmere」に保存したエクスポートデータ一覧",
     "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n復元したいエクスポートデータを選択して「OK」ボタンをクリックしてください。",
     "事業所名順",
     "エクスポート",
     1,
     2,
     {{"事業所名", 300}, {"バックアップ日時", 140}, {"ファイル名", 230}, {"備考", 270}}}};
}  // namespace

BEGIN_MESSAGE_MAP(ClVARNELFILEDlg, CDialog)
  ON_BN_CLICKED(kVfileOK, OnBtnOK)
  ON_BN_CLICKED(kVfileAll, OnAllFile)
  ON_BN_CLICKED(9, OnHelpBtn)
  ON_STN_CLICKED(kVfileLogo, OnLogo)
  ON_CBN_SELCHANGE(kVfileSort, OnSelChangeSort)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
END_MESSAGE_MAP()

ClVARNELFILEDlg::ClVARNELFILEDlg(int kind, int* signedIn, StVARNELFILEINFO* chosen, long* chosenKind, CWnd* parent)
    : CDialog(kVfileDlg, parent),
      m_kind(kind == 1 ? 1 : 0),
      m_signedIn(signedIn),
      m_chosen(chosen),
      m_chosenKind(chosenKind) {}

ClVARNELFILEDlg::~ClVARNELFILEDlg() {
  delete m_pSub;
  if (ClVARNELMgr* v = ClVARNELMgr::Inst()) v->ClearFileList();
}

INT_PTR ClVARNELFILEDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClVARNELFILEDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kVfileInfo, m_info);
  DDX_Control(dx, kVfileGrid, m_grid);
}

long ClVARNELFILEDlg::OrderCode() const { return m_sort == 0 ? kVfileKinds[m_kind].order0 : 2; }

BOOL ClVARNELFILEDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), kVfileDlg, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  CenteringDialog(this);
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  bool ok = v->Init(this) != 0;
  if (ok) {
    if (!m_signedIn || !*m_signedIn) v->SetAuthMode(1);
    ok = v->Authenticate(1) != 0;
  }
  if (!ok) {
    // The client's reason, and nothing more.
    ClMsgMgr::Instance()->DispErrMsg(this, -10017, 0, nullptr);
    CDialog::OnCancel();
    return FALSE;
  }
  if (m_signedIn) *m_signedIn = 1;
  const VfileKind& k = kVfileKinds[m_kind];
  m_info.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  m_info.SetBackColor(GetSysColor(COLOR_INFOBK));
  m_info.SetFrameColor(GetSysColor(COLOR_BTNSHADOW));
  m_info.SetText(k.info);
  SetWindowText(k.title);
  CComboBox* sort = static_cast<CComboBox*>(GetDlgItem(kVfileSort));
  sort->AddString(k.item0);
  sort->AddString("バックアップ日時順");
  sort->SetCurSel(m_sort);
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

void ClVARNELFILEDlg::Read() {
  m_count = 0;
  m_list = nullptr;
  try {
    ClVARNELMgr::Inst()->GetFileList(&m_count, &m_list, kVfileKinds[m_kind].fileType, m_all, OrderCode());
  } catch (...) {
    m_count = 0;
    m_list = nullptr;
    VmdbReportException(__LINE__, "VARNELFileDlg");
    return;
  }
  if (!m_list) m_count = 0;
  GetDlgItem(kVfileOK)->EnableWindow(m_count > 0);
  if (m_count <= 0 && !m_saidNone) {
    m_saidNone = true;
    ClMsgMgr::Instance()->DispErrMsg(this, -10822, 0, kVfileKinds[m_kind].word);
  }
}

void ClVARNELFILEDlg::SetUpGrid() {
  const VfileKind& k = kVfileKinds[m_kind];
  ClTGrid& g = m_grid;
  g.Clear();
  g.SelectArea(-1);
  g.SetCols(4);
  g.SetRows(1);
  for (long c = 0; c < 4; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, k.cols[c].width);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetCellText(0, c, k.cols[c].title);
  }
  g.SelectArea(0);
  g.SetCols(4);
  for (long c = 0; c < 4; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, k.cols[c].width);
    g.SetProperty(ClTGrid::kColFormat, c, 0x4019L);
  }
  if (CFont* f = ClLookMgr::Instance()->GetSystemFont()) g.SetFont(f);
}

void ClVARNELFILEDlg::Fill() {
  ClTGrid& g = m_grid;
  g.SelectArea(0);
  g.SetRows(m_count);
  g.SetCurRow(0);
  g.SetTopRow(0);
  g.SetCurCol(0);
  for (long r = 0; r < m_count; ++r) {
    const StVARNELFILEINFO& f = m_list[r];
    char when[64];
    std::snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d:%02d 作成", f.CreateDate / 10000, f.CreateDate / 100 % 100,
                  f.CreateDate % 100, f.CreateTime / 10000, f.CreateTime / 100 % 100, f.CreateTime % 100);
    const char* cells[4] = {f.FileName, when, f.CompanyName, f.Remark};
    if (m_kind == 1) cells[0] = f.CompanyName, cells[2] = f.FileName;
    for (long c = 0; c < 4; ++c) g.SetCellText(r, c, cells[c]);
  }
  g.Refresh();
}

void ClVARNELFILEDlg::OnSelChangeSort() {
  const int sel = static_cast<int>(SendDlgItemMessage(kVfileSort, CB_GETCURSEL));
  if (sel < 0 || sel == m_sort) return;
  m_sort = sel;
  if (m_list && m_count > 0) ClVARNELMgr::Inst()->SortFileList(m_list, OrderCode());
  Fill();
}

void ClVARNELFILEDlg::OnAllFile() {
  m_all = IsDlgButtonChecked(kVfileAll) ? 1 : 0;
  Read();
  SetUpGrid();
  Fill();
  m_grid.SetFocus();
  Invalidate();
}

void ClVARNELFILEDlg::OnBtnOK() {
  if (!GetDlgItem(kVfileOK)->IsWindowEnabled()) return;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 10815, nullptr) != IDYES) return;
  const long row = m_grid.GetCurRow();
  // A spare row below the list chooses nothing.
  if (m_count <= 0 || !m_list || row < 0 || row >= m_count) {
    m_grid.SetFocus();
    return;
  }
  if (m_chosenKind) *m_chosenKind = m_all ? -1 : kVfileKinds[m_kind].fileType;
  if (m_chosen) *m_chosen = m_list[row];
  CDialog::OnOK();
}

void ClVARNELFILEDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "common/VARNELFILEDLG.htm"); }

void ClVARNELFILEDlg::OnLogo() { ClVARNELMgr::Inst()->ShowVMDBPage(this, 0); }

void ClVARNELFILEDlg::OnOK() { m_pSub->DialogKeyDown(13); }

LRESULT ClVARNELFILEDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  else if (key == VK_F12) OnBtnOK();
  return 0;
}

LRESULT ClVARNELFILEDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(kVfileGrid)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvDblClick && e.Long(0) >= 0 && e.Long(0) < m_count) OnBtnOK();
    else if (e.dispid == ClTGrid::kEvKey) {
      const long vk = e.Long(0), mods = e.Long(1);
      if (VmdbGridMove(m_grid, vk, mods, 3)) return 0;
      if (mods == 0 && (vk == VK_F1 || vk == VK_F12)) OnDlgKeyDown(static_cast<WPARAM>(vk), 0);
      else if (mods == 0 && vk == VK_RETURN) GetDlgItem(kVfileAll)->SetFocus();
      else if ((mods == 0 && vk == VK_ESCAPE) || (vk == VK_F4 && (mods == 2 || mods == 4))) OnCancel();
    }
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
