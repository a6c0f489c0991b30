// The family composition dialog (template 10079).
#include "ClBKyoKzkDlg.h"

#include <algorithm>
#include <cstring>

#include "../res/fuyo_res.h"
#include "ClBkyoKzkProc.h"
#include "ClBkyoSetKzkDlg.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClZeitai22.h"
#include "FuyoUi.h"
#include "StSHUYINFOEX.h"
#include "TblRecords.h"
#include "win/afxctl.h"
#include "win/globalmem.h"


namespace {

constexpr long kGrow = 99;
const fuyoui::Column kCols[12] = {
    {"配偶者", 48, '0'},     {"氏名", 96, '1'},     {"生年月日", 72, '2'},   {"年齢", 40, '2'},
    {"続柄", 48, '1'},       {"同居区分", 64, '0'}, {"配偶者区分", 72, '0'}, {"扶養区分", 64, '0'},
    {"障害者区分", 72, '0'}, {"職業", 64, '1'},     {"死亡年月日", 72, '2'}, {"備考", 56, '1'}};
const char* const kHaigu[] = {"対象外", "一般", "老人"};
const char* const kKind[] = {"対象外", "一般", "特定", "老親等", "老人"};

CString Fixed(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

}  // namespace

ClBKyoKzkDlg::ClBKyoKzkDlg(StSHEDINFO* shain, void** block, long* count, long checkMode, long checkYear, CWnd* parent)
    : CDialog(IDD_BKYO_KZK, parent), m_shain(shain), m_block(block), m_count(count), m_checkMode(checkMode),
      m_checkYear(checkYear) {}

BOOL ClBKyoKzkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  fuyoui::SetupList(m_list, this, IDC_KZK_LIST, kCols, 12);
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_era)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(static_cast<int>(r));
    return TRUE;
  }
  CString code;
  code.Format("%06ld", static_cast<long>(m_shain->ShainID));
  SetDlgItemText(IDC_KZK_CODE, code);
  SetDlgItemText(IDC_KZK_NAME, m_shain->Name);
  FillList();
  Select(0);
  return TRUE;
}

void ClBKyoKzkDlg::FillList() {
  m_spouse = m_dead = false;
  m_rows = 0, m_spouseIdx = -1;
  m_list.DeleteAllItems();
  auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  for (long i = 0; rows && i < *m_count; ++i) {
    const StSHUYINFOEX& m = rows[i];
    if (!m.Name[0]) continue;
    const bool spouse = m.HaiguushaYN == 1;
    const int r = m_list.InsertItem(static_cast<int>(m_rows), spouse ? "○" : "");
    m_list.SetItemText(r, 1, Fixed(m.Name, sizeof m.Name));
    m_list.SetItemText(r, 2, fuyoui::DateText(m.BirthYMD, m_era));
    m_list.SetItemText(r, 3, fuyoui::AgeText(m));
    m_list.SetItemText(r, 4, Fixed(m.Zokugara, sizeof m.Zokugara));
    m_list.SetItemText(r, 5, m.Dokyo >= 0 && m.Dokyo < 2 ? fuyoui::kDokyo[m.Dokyo] : "");
    m_list.SetItemText(r, 6, spouse && m.HaiguushaType >= 0 && m.HaiguushaType < 3 ? kHaigu[m.HaiguushaType] : "");
    m_list.SetItemText(r, 7, !spouse && m.FuyoType >= 0 && m.FuyoType < 5 ? kKind[m.FuyoType] : "");
    m_list.SetItemText(r, 8, m.ShogaishaType >= 0 && m.ShogaishaType < 3 ? fuyoui::kShogaisha[m.ShogaishaType] : "");
    m_list.SetItemText(r, 9, Fixed(m.Shokugyo, sizeof m.Shokugyo));
    m_list.SetItemText(r, 10, fuyoui::DateText(m.DeathYMD, m_era));
    m_list.SetItemText(r, 11, Fixed(m.Biko, sizeof m.Biko));
    if (spouse) m_spouse = true, m_spouseIdx = m_rows;
    if (m.DeathYMD != 0) m_dead = true;
    ++m_rows;
  }
  if (rows) GlobalUnlock(*m_block);
  if (m_rows == 0) m_list.InsertItem(0, "");
  GetDlgItem(IDC_KZK_ADD)->EnableWindow(m_rows < 99);
  GetDlgItem(IDC_KZK_UPDATE)->EnableWindow(m_rows > 0);
  GetDlgItem(IDC_KZK_DELETE)->EnableWindow(m_rows > 0);
}

void ClBKyoKzkDlg::Select(long row) {
  row = std::max(0L, std::min(row, std::max(0L, m_rows - 1)));
  m_list.SetCurRow(row);
  m_list.SetItemState(static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

long ClBKyoKzkDlg::IndexOfRow(long row) {
  auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  long n = 0, found = -1;
  for (long i = 0; rows && i < *m_count && found < 0; ++i)
    if (rows[i].Name[0] && n++ == row) found = i;
  if (rows) GlobalUnlock(*m_block);
  return found;
}

void ClBKyoKzkDlg::OnAdd() {
  if (!GetDlgItem(IDC_KZK_ADD)->IsWindowEnabled()) return;
  StSHUYINFOEX row{};
  ClBkyoSetKzkDlg dlg(0, &row, m_shain, 0, m_spouse, static_cast<int>(m_era), nullptr, 0, this);
  dlg.SetCheckMode(m_checkMode);
  dlg.SetCheckYear(m_checkYear);
  if (dlg.DoModal() != IDOK) return;
  row.ShainID = m_shain->ShainID;
  auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  long slot = 0;
  for (long i = 0; rows && i < *m_count; ++i)
    if (rows[i].Name[0] || rows[i].FamilyNo) slot = i + 1;
  if (rows) GlobalUnlock(*m_block);
  if (slot >= *m_count) {
    HGLOBAL grown = GlobalReAlloc(*m_block, (*m_count + kGrow) * sizeof(StSHUYINFOEX), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown) {
      ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
      EndDialog(IDCANCEL);
      return;
    }
    *m_block = grown;
    *m_count += kGrow;
  }
  rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  if (row.HaiguushaYN == 1)
    for (long i = 0; i < *m_count; ++i)
      if (rows[i].Name[0] && rows[i].HaiguushaYN == 1) rows[i].HaiguushaYN = 0, rows[i].HaiguushaType = 0;
  rows[slot] = row;
  GlobalUnlock(*m_block);
  m_changed = true;
  FillList();
  Select(m_rows - 1);
}

void ClBKyoKzkDlg::OnUpdate() {
  if (!GetDlgItem(IDC_KZK_UPDATE)->IsWindowEnabled()) return;
  const long row = m_list.GetCurRow(), idx = IndexOfRow(row);
  if (idx < 0) return;
  StSHUYINFOEX copy = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block))[idx];
  GlobalUnlock(*m_block);
  ClBkyoSetKzkDlg dlg(1, &copy, m_shain, 0, m_spouse, static_cast<int>(m_era), nullptr, 0, this);
  dlg.SetCheckMode(m_checkMode);
  dlg.SetCheckYear(m_checkYear);
  if (dlg.DoModal() != IDOK) return;
  auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  rows[idx] = copy;
  if (copy.HaiguushaYN == 1)
    for (long i = 0; i < *m_count; ++i)
      if (i != idx && rows[i].Name[0] && rows[i].HaiguushaYN == 1) rows[i].HaiguushaYN = 0, rows[i].HaiguushaType = 0;
  GlobalUnlock(*m_block);
  m_changed = true;
  FillList();
  Select(row);
}

void ClBKyoKzkDlg::OnDelete() {
  if (!GetDlgItem(IDC_KZK_DELETE)->IsWindowEnabled()) return;
  const long row = m_list.GetCurRow(), idx = IndexOfRow(row);
  if (idx < 0) return;
  auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
  std::memset(rows[idx].Name, 0, sizeof rows[idx].Name);  // FamilyNo stays: the write-back deletes it
  GlobalUnlock(*m_block);
  m_changed = true;
  FillList();
  Select(row - 1);
}

void ClBKyoKzkDlg::OnSettle() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  long day = 0;
  const long pr = fuyoui::LatestPayday(m_shain->GroupID, &day);
  if (pr < 0) {
    msg->DispErrMsg(this, pr, 0, "");
  } else {
    const long year = m_checkMode == 0 ? day / 10000 : m_checkYear;
    ClZeitai22Proc proc;
    bool bad = false;
    auto* rows = static_cast<StSHUYINFOEX*>(GlobalLock(*m_block));
    for (long i = 0; rows && i < *m_count && !bad; ++i)
      if (rows[i].Name[0] && proc.CheckFuyoInfo(&rows[i], year) != 0) bad = true;
    if (rows) GlobalUnlock(*m_block);
    if (bad && msg->DispNmlMsg(this, 10807, nullptr) != IDYES) {
      GotoDlgCtrl(&m_list);
      Select(0);
      return;
    }
  }
  const long ref = m_checkMode == 1 ? m_checkYear * 10000 + 1231 : day;
  if (m_changed && msg->DispNmlMsg(this, 13904, nullptr) == IDYES) {
    if (m_dead && msg->DispNmlMsg(this, 13916, nullptr) == IDYES) m_excludeDead = 0;
    // Without a pay day the rules in force are unknown: no recount.
    if (m_checkMode == 1 || pr >= 0)
      ClBkyoKzkProc::CalcFuyoInfo(m_shain, *m_block, *m_count, m_excludeDead, ref);
  }
  EndDialog(IDOK);
}

BOOL ClBKyoKzkDlg::OnCommand(WPARAM wp, LPARAM lp) {
  if (HIWORD(wp) == BN_CLICKED) {
    switch (LOWORD(wp)) {
      case IDC_KZK_ADD: OnAdd(); return TRUE;
      case IDC_KZK_UPDATE: OnUpdate(); return TRUE;
      case IDC_KZK_DELETE: OnDelete(); return TRUE;
      case IDC_KZK_OK: OnSettle(); return TRUE;
      case IDC_KZK_HELP: ClHelpMgr::DispTopic("Corvel.chm", "I/i100kazokudlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClBKyoKzkDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == ClListCtrlSub::kMsgDblClk) {
    if (m_rows > 0) OnUpdate();
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}

BOOL ClBKyoKzkDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/i100kazokudlg.htm"); return TRUE;
      case VK_F2: OnUpdate(); return TRUE;
      case VK_F3: OnAdd(); return TRUE;
      case VK_F4: OnDelete(); return TRUE;
      case VK_F12: OnSettle(); return TRUE;
      default: break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClBKyoKzkDlg::OnOK() { NextDlgCtrl(); }  // Enter moves on

void ClBKyoKzkDlg::OnCancel() { EndDialog(IDCANCEL); }
