// Dialog 10429, the choice of a personal-number file (see ClMyNumInputDlg.h).
#include "ClMyNumInputDlg.h"

#include <cstdio>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "vmdb/VmdbMyNumList.h"

namespace {
constexpr UINT kMyNumOK = 10431;
const ClVmdbPickDlg::Layout kMyNumInputLayout = {
    10429, 10430, kMyNumOK, 10432, 10433, "「TevarinVaultmere」に保存したマイナンバー情報一覧",
    "「TevarinVaultmere」上にある、お客様のデータ一覧です。\r\n取り込みたいマイナンバー情報を選択して「OK」ボタンをクリックしてください。",
    "MyNumInputDlg", {"会社名順", "最新給与年月順", "ファイル作成日時順"},
    {{"会社名", 200, 0x4019}, {"最新給与年月", 90, 0x4049}, {"ファイル作成日時", 180, 0x4019}, {"ファイル名", 250, 0x4019}},
    kMyNumOK};
}  // namespace

ClMyNumInputDlg::ClMyNumInputDlg(int* signedIn, StVARNELFILEINFO* chosen, CWnd* parent)
    : ClVmdbPickDlg(kMyNumInputLayout, signedIn, chosen, parent) {}

void ClMyNumInputDlg::BeforeRead() {
  if (ClGyomuMgr* g = ClGyomuMgr::Instance()) g->GetGengou(&m_dateStyle);
}

void ClMyNumInputDlg::FetchList() { ClVARNELMgr::Inst()->GetFileListEx_paynumber(&m_count, &m_list, m_sort + 1); }

void ClMyNumInputDlg::AfterRead() {
  GetDlgItem(kMyNumOK)->EnableWindow(m_count > 0);
  if (m_count <= 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10823, 0, "");
    OnCancel();
  }
}

void ClMyNumInputDlg::SortList() { ClVARNELMgr::Inst()->SortFileList_paynumber(m_list, m_sort + 1); }

void ClMyNumInputDlg::CellText(const StVARNELFILEINFO& f, long col, char* out, size_t size) {
  if (col == 0 || col == 3) std::snprintf(out, size, "%s", col == 0 ? f.CompanyName : f.FileName);
  else if (col == 1) VmdbPayMonthText(f.PayYM, m_dateStyle, out, size);
  else VmdbCreatedText(f.CreateDate, f.CreateTime, m_dateStyle, out, size);
}
