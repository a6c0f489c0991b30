// Dialog 10415, the choice of a stored file (see ClVARNELFILEDlg.h).
#include "ClVARNELFILEDlg.h"

#include <cstdio>

#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"

namespace {
constexpr UINT kVfileOK = 10417, kVfileAll = 10420;

// What differs between the backup data (0) and the export data (1).
struct VfileKind {
  const char* word;
  long order0, fileType;
};
const VfileKind kVfileKinds[2] = {{"バックアップ", 3, 4}, {"エクスポート", 1, 2}};
const char kVfileInfo0[] =
    "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n復元したいバックアップデータを選択して「OK」ボタンをクリックしてください。";
const char kVfileInfo1[] =
    "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n復元したいエクスポートデータを選択して「OK」ボタンをクリックしてください。";
const ClVmdbPickDlg::Layout kVfileLayouts[2] = {
    {10415, 10416, kVfileOK, 10418, 10419, "「TevarinVaultmere」に保存したバックアップデータ一覧", kVfileInfo0,
     "VARNELFileDlg", {"ファイル名順", "バックアップ日時順", nullptr},
     {{"ファイル名", 230, 0x4019}, {"バックアップ日時", 140, 0x4019}, {"会社名", 300, 0x4019}, {"備考", 340, 0x4019}},
     kVfileAll},
    {10415, 10416, kVfileOK, 10418, 10419, "「TevarinVaultmere」に保存したエクスポートデータ一覧", kVfileInfo1,
     "VARNELFileDlg", {"事業所名順", "バックアップ日時順", nullptr},
     {{"事業所名", 300, 0x4019}, {"バックアップ日時", 140, 0x4019}, {"ファイル名", 230, 0x4019}, {"備考", 270, 0x4019}},
     kVfileAll}};
}  // namespace

BEGIN_MESSAGE_MAP(ClVARNELFILEDlg, ClVmdbPickDlg)
  ON_BN_CLICKED(kVfileAll, OnAllFile)
END_MESSAGE_MAP()

ClVARNELFILEDlg::ClVARNELFILEDlg(int kind, int* signedIn, StVARNELFILEINFO* chosen, long* chosenKind, CWnd* parent)
    : ClVmdbPickDlg(kVfileLayouts[kind == 1 ? 1 : 0], signedIn, chosen, parent),
      m_kind(kind == 1 ? 1 : 0),
      m_chosenKind(chosenKind) {}

long ClVARNELFILEDlg::OrderCode() const { return m_sort == 0 ? kVfileKinds[m_kind].order0 : 2; }

void ClVARNELFILEDlg::FetchList() {
  ClVARNELMgr::Inst()->GetFileList(&m_count, &m_list, kVfileKinds[m_kind].fileType, m_all, OrderCode());
}

void ClVARNELFILEDlg::AfterRead() {
  GetDlgItem(kVfileOK)->EnableWindow(m_count > 0);
  if (m_count <= 0 && !m_saidNone) {
    m_saidNone = true;
    ClMsgMgr::Instance()->DispErrMsg(this, -10822, 0, kVfileKinds[m_kind].word);
  }
}

void ClVARNELFILEDlg::SortList() { ClVARNELMgr::Inst()->SortFileList(m_list, OrderCode()); }

void ClVARNELFILEDlg::CellText(const StVARNELFILEINFO& f, long col, char* out, size_t size) {
  const char* name = m_kind == 0 ? f.FileName : f.CompanyName;
  const char* third = m_kind == 0 ? f.CompanyName : f.FileName;
  if (col == 1)
    std::snprintf(out, size, "%04d/%02d/%02d %02d:%02d:%02d 作成", f.CreateDate / 10000, f.CreateDate / 100 % 100,
                  f.CreateDate % 100, f.CreateTime / 10000, f.CreateTime / 100 % 100, f.CreateTime % 100);
  else
    std::snprintf(out, size, "%s", col == 0 ? name : col == 2 ? third : f.Remark);
}

void ClVARNELFILEDlg::Chose() {
  if (m_chosenKind) *m_chosenKind = m_all ? -1 : kVfileKinds[m_kind].fileType;
}

void ClVARNELFILEDlg::OnAllFile() {
  m_all = IsDlgButtonChecked(kVfileAll) ? 1 : 0;
  Read();
  SetUpGrid();
  Fill();
  m_grid.SetFocus();
  Invalidate();
}
