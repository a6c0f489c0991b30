// The time-card dialogs over lists: the reports' details with the
// employees to print, the reasons and their editing, and the standard
// import's employees.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "d070/ClD070Access.h"
#include "d070/ClD070Dlgs.h"
#include "d070/ClD070Proc.h"
#include "d070/res/D070_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

void D070ListHelp(const char* topic) { ClHelpMgr::DispTopic("Corvel.chm", topic); }

// A date in the display mode: western, or the era form.
std::string D070ListDate(long ymd, long western) {
  char t[64] = "";
  CConvYmd c;
  if (western) c.ConvSeireki(t, static_cast<LONG>(ymd), 0);
  else c.ConvWareki(t, static_cast<LONG>(ymd), 0);
  return t;
}

}  // namespace

// ---- 23113 details of the reports

ClD070PrnD::ClD070PrnD(CWnd* parent, ClD070Proc* proc, StD070PRNDATA* prn)
    : ClD070DlgBase(23113, parent), m_proc(proc), m_prn(prn) {}

ClD070PrnD::~ClD070PrnD() = default;

BOOL ClD070PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_prn || !m_proc) {
    EndDialog(-10007);
    return FALSE;
  }
  if (!OpenSub(nullptr, false, 1294)) return FALSE;
  // The dialog base made the owner-drawn list its check list.
  CWnd* list = GetDlgItem(IDC_D070P_LIST);
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list) {
    EndDialog(-10006);
    return FALSE;
  }
  long lo = 0, hi = 0;
  m_numbers.clear();
  for (long i = 0; i < m_prn->ListCount; ++i) {
    StD070LISTDATA row{};
    if (long r = m_proc->GetStaff(&row, i); r < 0) {
      EndDialog(r);
      return FALSE;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%06ld  %-20s", static_cast<long>(row.ShainID), row.Name);
    m_list->AddString(line);
    m_numbers.push_back(row.ShainID);
    if (i == 0 || row.ShainID < lo) lo = row.ShainID;
    if (i == 0 || row.ShainID > hi) hi = row.ShainID;
  }
  auto number = [&](UINT id, long v, bool show) {
    char t[16] = "";
    if (show) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(static_cast<int>(id), t);
  };
  const bool range = m_prn->RangeMode == 2;
  number(IDC_D070P_FROM, range ? m_prn->RangeFrom : lo, range || !m_numbers.empty());
  number(IDC_D070P_TO, range ? m_prn->RangeTo : hi, range || !m_numbers.empty());
  const UINT radio = m_prn->RangeMode == 1 ? IDC_D070P_PICK : range ? IDC_D070P_RANGE : IDC_D070P_ALL;
  for (UINT id : {IDC_D070P_ALL, IDC_D070P_RANGE, IDC_D070P_PICK}) CheckDlgButton(id, id == radio ? 1 : 0);
  if (m_prn->RangeMode == 1 && m_prn->Select)
    for (int i = 0; i < static_cast<int>(m_numbers.size()); ++i) m_list->SetCheck(i, m_prn->Select[i] ? 1 : 0);
  EnableByMode();
  for (UINT id : {IDC_D070P_FROM, IDC_D070P_TO}) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  if (m_prn->ReportYMD)
    SetDlgItemText(IDC_D070P_DATE, D070ListDate(m_prn->ReportYMD, m_proc->GetGengouMode()).c_str());
  for (int i = 0; i < 4; ++i) {
    char seal[9] = "";
    std::memcpy(seal, m_prn->Seal[i], 8);
    SetDlgItemText(IDC_D070P_SEAL1 + i, seal);
    SendDlgItemMessage(IDC_D070P_SEAL1 + i, EM_LIMITTEXT, 8, 0);
    m_pSub->SetFep(IDC_D070P_SEAL1 + i, 0, 0, 0, 0, 0);
  }
  const bool date = m_prn->ReportKind == 0, seals = m_prn->ReportKind == 2;
  for (UINT id : {IDC_D070P_DATELABEL, IDC_D070P_DATE}) GetDlgItem(id)->EnableWindow(date);
  for (int i = 0; i < 4; ++i) {
    GetDlgItem(IDC_D070P_SEAL1 + i)->EnableWindow(seals);
    GetDlgItem(IDC_D070P_SEALLABEL1 + i)->EnableWindow(seals);
  }
  return TRUE;
}

void ClD070PrnD::EnableByMode() {
  m_list->EnableWindow(IsDlgButtonChecked(IDC_D070P_PICK) != 0);
  const bool range = IsDlgButtonChecked(IDC_D070P_RANGE) != 0;
  for (UINT id : {IDC_D070P_FROM, IDC_D070P_TO, IDC_D070P_TILDE}) GetDlgItem(id)->EnableWindow(range);
}

// The report date: 0 when empty, -1 when it does not read as a date.
long ClD070PrnD::ReadDate(long* ymd) {
  CString t = Text(IDC_D070P_DATE);
  *ymd = 0;
  if (t.IsEmpty()) return 0;
  CConvYmd c;
  LONG v = 0;
  if (!c.ConvSeireki(&v, t) || c.CheckDate(v) != 0) return -1;
  if (v % 100 > c.GetMaxDay(static_cast<short>(v / 10000), static_cast<short>(v / 100 % 100))) return -1;
  *ymd = v;
  return 0;
}

void ClD070PrnD::LeaveDate() {
  long ymd = 0;
  if (Text(IDC_D070P_DATE).IsEmpty()) return;
  if (ReadDate(&ymd) < 0) return SetDlgItemText(IDC_D070P_DATE, "");
  SetDlgItemText(IDC_D070P_DATE, D070ListDate(ymd, m_proc->GetGengouMode()).c_str());
}

BOOL ClD070PrnD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_D070P_DATE || id == IDC_D070P_FROM || id == IDC_D070P_TO) {
    if (code == EN_SETFOCUS) {
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (code == EN_KILLFOCUS) {
      if (id == IDC_D070P_DATE) {
        LeaveDate();
      } else {
        LONG v = 0;
        if (!CConv().Convert(Text(id).GetString(), &v)) v = 0;
        char t[16];
        std::snprintf(t, sizeof t, "%06ld", static_cast<long>(v));
        SetDlgItemText(static_cast<int>(id), t);
      }
      return TRUE;
    }
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D070P_ALL:
      case IDC_D070P_RANGE:
      case IDC_D070P_PICK: EnableByMode(); return TRUE;
      case IDC_D070P_SET: Set(); return TRUE;
      case IDC_D070P_CANCEL: OnCancel(); return TRUE;
      case IDC_D070P_HELP: D070ListHelp("D/D070PrnD.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070PrnD::OnFuncKey(UINT key) {
  if (key == VK_F1) D070ListHelp("D/D070PrnD.htm");
  if (key == VK_F12) Set();
}

void ClD070PrnD::Set() {
  long ymd = 0;
  const long dateRead = ReadDate(&ymd);
  if (m_prn->ReportKind == 0 && Text(IDC_D070P_DATE).IsEmpty()) return void(Refuse(-31510, IDC_D070P_DATE));
  const int mode = IsDlgButtonChecked(IDC_D070P_PICK) ? 1 : IsDlgButtonChecked(IDC_D070P_RANGE) ? 2 : 0;
  LONG from = 0, to = 0;
  if (mode == 2) {
    if (!CConv().Convert(Text(IDC_D070P_FROM).GetString(), &from)) from = 0;
    if (!CConv().Convert(Text(IDC_D070P_TO).GetString(), &to)) to = 0;
    if (from == 0) return void(Refuse(-31508, IDC_D070P_FROM));
    if (to == 0) return void(Refuse(-31508, IDC_D070P_TO));
    if (to < from) return void(Refuse(-31508, IDC_D070P_FROM));
  }
  const int n = static_cast<int>(m_numbers.size());
  auto chosen = [&](int i) {
    return mode == 0 || (mode == 1 && m_list->GetCheck(i)) || (mode == 2 && m_numbers[size_t(i)] >= from &&
                                                               m_numbers[size_t(i)] <= to);
  };
  int count = 0;
  for (int i = 0; i < n; ++i) count += chosen(i) ? 1 : 0;
  if (count == 0) return void(Refuse(-31500, mode == 1 ? IDC_D070P_PICK : mode == 2 ? IDC_D070P_RANGE : IDC_D070P_ALL));
  if (m_prn->ReportKind == 0 && dateRead == 0) m_prn->ReportYMD = static_cast<int32_t>(ymd);
  m_prn->RangeMode = mode;
  m_prn->SelectCount = 0;
  for (int i = 0; i < n && m_prn->Select; ++i) {
    m_prn->Select[i] = chosen(i) ? 1 : 0;
    m_prn->SelectCount += m_prn->Select[i];
  }
  if (mode == 2) m_prn->RangeFrom = from, m_prn->RangeTo = to;
  for (int i = 0; i < 4; ++i) std::snprintf(m_prn->Seal[i], sizeof m_prn->Seal[i], "%.8s", Text(IDC_D070P_SEAL1 + i).GetString());
  EndDialog(IDOK);
}

// ---- 23260 standard import

ClD070StandardD::~ClD070StandardD() = default;

BOOL ClD070StandardD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long code) {
    ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
    EndDialog(code);
    return FALSE;
  };
  if (!OpenSub(nullptr, true)) return FALSE;
  CWnd* list = GetDlgItem(IDC_D070B_LIST);
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list) return end(-10006);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix);
  CComboBox* groups = GetDlgItemAs<CComboBox>(IDC_D070B_GROUP);
  groups->SetItemData(groups->AddString("全グループ"), 0);
  for (long i = 0; i < m_groupCount; ++i) {
    long id = 0;
    if (m_proc->GetUsedGroup(&id, i) < 0) return end(-10006);
    StSGRPINFO g{};
    if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(id, &g); r < 0) return end(r);
    const int at = groups->AddString(g.GroupName);
    groups->SetItemData(at, static_cast<DWORD_PTR>(id));
    if (id == m_group) groups->SetCurSel(at);
  }
  if (groups->GetCurSel() < 0) groups->SetCurSel(0);
  if (long r = Fill(); r < 0) return end(r);
  TickAll(1);
  return TRUE;
}

long ClD070StandardD::Fill() {
  m_list->ResetContent();
  for (long i = 0; i < m_listed; ++i) {
    StD070LISTDATA row{};
    if (long r = m_proc->GetStaff(&row, i); r < 0) return r;
    if (m_group != 0 && row.WorkGroupID != m_group) continue;
    char line[64];
    std::snprintf(line, sizeof line, "   %06d   %-30s", static_cast<int>(row.ShainID), row.Name);
    m_list->AddString(line);
  }
  if (m_list->GetCount() > 0) m_list->SetCurSel(0);
  return 0;
}

void ClD070StandardD::TickAll(int on) {
  for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetCheck(i, on);
}

BOOL ClD070StandardD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_D070B_GROUP && (code == CBN_SELENDOK || code == CBN_CLOSEUP)) {
    CComboBox* groups = GetDlgItemAs<CComboBox>(IDC_D070B_GROUP);
    const long g = groups->GetCurSel() >= 0 ? static_cast<long>(groups->GetItemData(groups->GetCurSel())) : 0;
    if (g != m_group) {
      m_group = g;
      if (long r = Fill(); r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      TickAll(1);
    }
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D070B_ALL: TickAll(1); return TRUE;
      case IDC_D070B_NONE: TickAll(0); return TRUE;
      case IDC_D070B_IMPORT: Import(); return TRUE;
      case IDC_D070B_CANCEL: OnCancel(); return TRUE;
      case IDC_D070B_HELP: D070ListHelp("D/D070Standarddlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070StandardD::OnFuncKey(UINT key) {
  if (key == VK_F1) D070ListHelp("D/D070Standarddlg.htm");
  if (key == VK_F12) Import();
}

void ClD070StandardD::Import() {
  int ticked = 0;
  for (int i = 0; i < m_list->GetCount(); ++i) ticked += m_list->GetCheck(i) ? 1 : 0;
  if (ticked == 0) return void(Refuse(-31516, IDC_D070B_LIST));
  if (!m_block || !m_count) return EndDialog(-10007);
  auto* out = static_cast<int32_t*>(GlobalLock(m_block));
  if (!out) return EndDialog(-10000);
  long stored = 0;
  int line = 0;
  for (long i = 0; i < m_listed && stored < ticked; ++i) {
    StD070LISTDATA row{};
    if (long r = m_proc->GetStaff(&row, i); r < 0) {
      GlobalUnlock(m_block);
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    if (m_group != 0 && row.WorkGroupID != m_group) continue;
    if (m_list->GetCheck(line++)) out[stored++] = row.ShainID;
  }
  GlobalUnlock(m_block);
  *m_count = stored;
  EndDialog(IDOK);
}

// ---- 23144 and 23145 reasons

const char* const ClD070SelD::kTally[11] = {"なし",     "通常",     "有給休暇", "午前有休", "午後有休", "代休休暇",
                                            "午前代休", "午後代休", "特別休暇", "欠勤",     "交通遅延"};

BOOL ClD070EditD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!OpenSub(nullptr, false)) return FALSE;
  SendDlgItemMessage(IDC_D070E_NAME, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(IDC_D070E_SHORT, EM_LIMITTEXT, 4, 0);
  m_pSub->SetFep(IDC_D070E_NAME, 0, 0, 0, 0, 0);
  m_pSub->SetFep(IDC_D070E_SHORT, 0, 0, 0, 0, 0);
  SetDlgItemText(IDC_D070E_NAME, m_reason->ReasonName);
  SetDlgItemText(IDC_D070E_SHORT, m_reason->ReasonShortName);
  CComboBox* tally = GetDlgItemAs<CComboBox>(IDC_D070E_TALLY);
  for (int k = 1; k <= 10; ++k) tally->AddString(ClD070SelD::kTally[k]);
  tally->SetCurSel(m_reason->TallyKind >= 1 && m_reason->TallyKind <= 10 ? m_reason->TallyKind - 1 : 0);
  if (m_reason->ReasonID != -1) tally->EnableWindow(FALSE);
  return TRUE;
}

BOOL ClD070EditD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if ((id == IDC_D070E_NAME || id == IDC_D070E_SHORT) && code == EN_SETFOCUS) {
    SendDlgItemMessage(id, EM_SETSEL, 0, -1);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D070E_SET: Set(); return TRUE;
      case IDC_D070E_CANCEL: OnCancel(); return TRUE;
      case IDC_D070E_HELP: D070ListHelp("D/D070editdlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070EditD::OnFuncKey(UINT key) {
  if (key == VK_F1) D070ListHelp("D/D070editdlg.htm");
  if (key == VK_F12) Set();
}

void ClD070EditD::Set() {
  const CString name = Text(IDC_D070E_NAME), shortName = Text(IDC_D070E_SHORT);
  if (name.IsEmpty()) return void(Refuse(-31504, IDC_D070E_NAME));
  if (m_reason->ReasonID != 0 && shortName.IsEmpty()) return void(Refuse(-31505, IDC_D070E_SHORT));
  std::snprintf(m_reason->ReasonName, sizeof m_reason->ReasonName, "%.10s", name.GetString());
  std::snprintf(m_reason->ReasonShortName, sizeof m_reason->ReasonShortName, "%.4s", shortName.GetString());
  if (m_reason->ReasonID == -1)
    m_reason->TallyKind = static_cast<int32_t>(SendDlgItemMessage(IDC_D070E_TALLY, CB_GETCURSEL, 0, 0) + 1);
  EndDialog(IDOK);
}

ClD070SelD::~ClD070SelD() {
  if (m_trans) ClD070Access::RollbackTrans();
}

BOOL ClD070SelD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!OpenSub(nullptr, false)) return FALSE;
  m_view = GetDlgItemAs<CListCtrl>(IDC_D070S_LIST);
  long n = 0;
  if (long r = m_proc->ReadReasonList(&n); r < 0) {
    EndDialog(r);
    return FALSE;
  }
  m_rows.clear();
  for (long i = 0; i < n; ++i) {
    StRESNINFO r{};
    if (long e = m_proc->GetReason(&r, i); e < 0) {
      EndDialog(e);
      return FALSE;
    }
    m_rows.push_back(r);
  }
  m_sel = 0;
  Refresh();
  // Every change of this dialog is one transaction, kept or undone on closing.
  if (long r = ClD070Access::BeginTrans(); r < 0) {
    EndDialog(r);
    return FALSE;
  }
  m_trans = 1;
  Buttons();
  return TRUE;
}

void ClD070SelD::Refresh() {
  m_view->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_view->DeleteAllItems();
  while (m_view->DeleteColumn(0)) {
  }
  m_view->InsertColumn(0, "事由名称", LVCFMT_LEFT, 120);
  m_view->InsertColumn(1, "略名称", LVCFMT_LEFT, 102);
  m_view->InsertColumn(2, "集計項目", LVCFMT_LEFT, 120);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const StRESNINFO& r = m_rows[i];
    const int at = m_view->InsertItem(static_cast<int>(i), r.ReasonName);
    m_view->SetItemText(at, 1, r.ReasonShortName);
    m_view->SetItemText(at, 2, r.TallyKind >= 0 && r.TallyKind <= 10 ? kTally[r.TallyKind] : "");
  }
  m_lastNo = m_rows.empty() ? -1 : m_rows.back().ReasonID;
  if (m_sel >= 0 && m_sel < static_cast<long>(m_rows.size())) {
    m_view->SetItemState(static_cast<int>(m_sel), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_view->EnsureVisible(static_cast<int>(m_sel), FALSE);
  }
  Buttons();
}

void ClD070SelD::Buttons() {
  const long n = static_cast<long>(m_rows.size());
  GetDlgItem(IDC_D070S_MODIFY)->EnableWindow(n > 0 && m_sel >= 0 && m_sel < n);
  GetDlgItem(IDC_D070S_ADD)->EnableWindow(n < 99);
  GetDlgItem(IDC_D070S_DELETE)->EnableWindow(m_sel > 10 && m_sel < n);
}

INT_PTR ClD070SelD::Edit(StRESNINFO* r) {
  if (m_hook) return m_hook(r);
  ClD070EditD dlg(this, r);
  return dlg.DoModal();
}

void ClD070SelD::Add() {
  if (!GetDlgItem(IDC_D070S_ADD)->IsWindowEnabled()) return;
  StRESNINFO r{};
  r.ReasonID = -1;
  const INT_PTR answer = Edit(&r);
  if (answer == IDCANCEL) return;
  if (answer != IDOK) return void(ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(answer), 0, ""));
  // The next number after the highest listed one while below 99, else
  // the lowest number not in use: never one that is taken.
  long highest = -1;
  for (const StRESNINFO& x : m_rows) highest = std::max<long>(highest, x.ReasonID);
  long no = highest + 1;
  const size_t at = m_rows.size();
  if (no > 98)
    for (no = 0; no < 99; ++no) {
      bool used = false;
      for (const StRESNINFO& x : m_rows) used = used || x.ReasonID == no;
      if (!used) break;
    }
  r.ReasonID = static_cast<int32_t>(no);
  if (long e = m_proc->InsertReason(&r, 0); e < 0) return void(ClMsgMgr::Instance()->DispErrMsg(this, e, 0, ""));
  m_rows.push_back(r);
  m_sel = static_cast<long>(at);
  Refresh();
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(r.ReasonName);
  log->InsertLogData(14070, 36401, 3, 1, 0);
  m_changed = 1;
}

void ClD070SelD::Modify() {
  if (!GetDlgItem(IDC_D070S_MODIFY)->IsWindowEnabled()) return;
  const StRESNINFO old = m_rows[size_t(m_sel)];
  StRESNINFO r = old;
  const INT_PTR answer = Edit(&r);
  if (answer == IDCANCEL) return;
  if (answer != IDOK) return void(ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(answer), 0, ""));
  // The list shows what is stored: a refused update leaves the old name.
  if (long e = m_proc->UpdateReason(&r, 0); e < 0) return void(ClMsgMgr::Instance()->DispErrMsg(this, e, 0, ""));
  m_rows[size_t(m_sel)] = r;
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(r.ReasonName);
  log->SetArray(old.ReasonName);
  log->InsertLogData(14070, 36402, 4, 1, 0);
  Refresh();
  m_changed = 1;
}

void ClD070SelD::Delete() {
  if (!GetDlgItem(IDC_D070S_DELETE)->IsWindowEnabled()) return;
  const StRESNINFO r = m_rows[size_t(m_sel)];
  long used = 0;
  if (long e = m_proc->CheckDeleteReason(r.ReasonID, &used); e < 0)
    return void(ClMsgMgr::Instance()->DispErrMsg(this, e, 0, ""));
  if (used > 0) return void(ClMsgMgr::Instance()->DispErrMsg(this, -31514, 0, ""));
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31505, nullptr, "事由", "事由名称", r.ReasonName) != IDYES) return;
  const long id = r.ReasonID;
  if (long e = m_proc->DeleteReason(&id, 0); e < 0) return void(ClMsgMgr::Instance()->DispErrMsg(this, e, 0, ""));
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(r.ReasonName);
  log->InsertLogData(14070, 36403, 4, 1, 0);
  m_rows.erase(m_rows.begin() + m_sel);
  --m_sel;
  Refresh();
  m_changed = 1;
}

void ClD070SelD::Set() {
  if (m_trans) {
    m_trans = 0;
    if (long r = ClD070Access::CommitTrans(); r < 0) {
      ClD070Access::RollbackTrans();
      ClLogMgr::Instance()->RemoveCache();
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      EndDialog(IDCANCEL);
      return;
    }
  }
  ClLogMgr::Instance()->InsertLogData(1);
  EndDialog(IDOK);
}

void ClD070SelD::OnCancel() {
  if (m_changed && ClMsgMgr::Instance()->DispNmlMsg(this, 31504, nullptr) != IDYES) return;
  if (m_trans) {
    m_trans = 0;
    ClD070Access::RollbackTrans();
  }
  ClLogMgr::Instance()->RemoveCache();
  EndDialog(IDCANCEL);
}

BOOL ClD070SelD::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_D070S_MODIFY: Modify(); return TRUE;
      case IDC_D070S_ADD: Add(); return TRUE;
      case IDC_D070S_DELETE: Delete(); return TRUE;
      case IDC_D070S_SET: Set(); return TRUE;
      case IDC_D070S_CANCEL: OnCancel(); return TRUE;
      case IDC_D070S_HELP: D070ListHelp("D/D070seldlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL ClD070SelD::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lParam);
  if (h && h->idFrom == IDC_D070S_LIST) {
    if (h->code == LVN_ITEMCHANGED) {
      auto* v = reinterpret_cast<NMLISTVIEW*>(lParam);
      if (v->uNewState & LVIS_SELECTED) m_sel = v->iItem;
      Buttons();
    } else if (h->code == NM_CLICK) {
      const int at = m_view->GetNextItem(-1, LVNI_SELECTED);
      m_sel = at;
      Buttons();
    } else if (h->code == NM_DBLCLK) {
      Modify();
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void ClD070SelD::OnFuncKey(UINT key) {
  switch (key) {
    case VK_F1: D070ListHelp("D/D070seldlg.htm"); break;
    case VK_F2: Modify(); break;
    case VK_F3: Add(); break;
    case VK_F4: Delete(); break;
    case VK_F12: Set(); break;
    default: break;
  }
}
