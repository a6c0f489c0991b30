// The duty schedule's search and time-copy dialogs.
#include "d040/ClD040Dlgs.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "d040/ClD040Access.h"
#include "d040/ClD040Proc.h"
#include "d040/D040Cells.h"
#include "d040/res/D040_res.h"
#include "plib/dialogsub.h"
#include "plib/listboxsub.h"
#include "plib/pullread.h"
#include "win/afxview.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {

constexpr UINT kD040DlgKey = 1204;
HINSTANCE D040Module() { return WmFindModule("QELBWORK"); }

void D040DlgShow(CWnd* owner, long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// Opens the dialog input base over the template; 0 or the message id.
long D040OpenSub(CDialog* dlg, CDlgSub* base, UINT id, void* reader, CDialogSub** out) {
  *out = reader ? new (std::nothrow) CDialogSub(reader) : new (std::nothrow) CDialogSub(0);
  if (!*out) return -10000;
  base->CenteringDialog(dlg);
  if (!(*out)->InitDll(dlg, D040Module(), id, kD040DlgKey, 0, 0, 0, 0, 1)) return -10005;
  return 0;
}

}  // namespace

// ---- 23322 search

ClD040FindD::ClD040FindD(CWnd* parent, StD040FINDINFO* find) : CDialog(IDD_D040_FIND, parent), m_find(find) {}
ClD040FindD::~ClD040FindD() { delete m_sub; }

INT_PTR ClD040FindD::DoModal() {
  AFX_MANAGE_RESOURCES use(D040Module());
  return CDialog::DoModal();
}

BOOL ClD040FindD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    D040DlgShow(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_find) return end(-10007);
  if (long r = D040OpenSub(this, this, IDD_D040_FIND, ClGyomuMgr::Instance()->GetGenericObject(), &m_sub)) return end(r);
  for (int id : {IDC_D040F_FROM, IDC_D040F_TO}) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  long r = m_sub->PullMakeList(IDC_D040F_GROUP, 30, static_cast<unsigned long>(m_find->WorkGroupID),
                               static_cast<unsigned long>(-1), PULL_SHITEINASHI);
  if (r >= 0)
    r = m_sub->PullMakeList(IDC_D040F_BUMON, 5, static_cast<unsigned long>(m_find->BumonID),
                            static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r < 0) return end(-10006);
  auto code = [&](int id, long v) {
    char t[16] = {};
    if (v != -1) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(id, t);
  };
  code(IDC_D040F_FROM, m_find->ShainFrom);
  code(IDC_D040F_TO, m_find->ShainTo);
  static const int kStatus[3] = {IDC_D040F_ALL, IDC_D040F_ACTIVE, IDC_D040F_RETIRED};
  static const int kPart[3] = {IDC_D040F_PARTALL, IDC_D040F_PARTON, IDC_D040F_PARTOFF};
  if (m_find->Status >= 0 && m_find->Status <= 2) CheckRadioButton(kStatus[0], kStatus[2], kStatus[m_find->Status]);
  if (m_find->PartTime >= 0 && m_find->PartTime <= 2) CheckRadioButton(kPart[0], kPart[2], kPart[m_find->PartTime]);
  return TRUE;
}

// -1 for an empty edit, else its number (0 when it is none).
long ClD040FindD::Code(int id) {
  CString t;
  GetDlgItemText(id, t);
  if (t.IsEmpty()) return -1;
  LONG v = 0;
  if (!CConv().Convert2(t.GetString(), &v)) v = 0;
  return v;
}

void ClD040FindD::Start() {
  const long from = Code(IDC_D040F_FROM), to = Code(IDC_D040F_TO);
  if (from != -1 && to != -1 && from > to) {
    D040DlgShow(this, -31305);
    GetDlgItem(IDC_D040F_FROM)->SetFocus();
    return;
  }
  m_find->WorkGroupID = m_sub->GetCurCode(IDC_D040F_GROUP);
  m_find->BumonID = m_sub->GetCurCode(IDC_D040F_BUMON);
  m_find->ShainFrom = static_cast<int32_t>(from);
  m_find->ShainTo = static_cast<int32_t>(to);
  static const int kStatus[3] = {IDC_D040F_ALL, IDC_D040F_ACTIVE, IDC_D040F_RETIRED};
  static const int kPart[3] = {IDC_D040F_PARTALL, IDC_D040F_PARTON, IDC_D040F_PARTOFF};
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(kStatus[i])) m_find->Status = i;
    if (IsDlgButtonChecked(kPart[i])) m_find->PartTime = i;
  }
  CDialog::OnOK();
}

void ClD040FindD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD040FindD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD040FindD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_D040F_START) return Start(), TRUE;
  if (code == BN_CLICKED && id == IDC_D040F_CANCEL) return OnCancel(), TRUE;
  if (code == BN_CLICKED && id == IDC_D040F_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "D/D040finddlg.htm"), TRUE;
  if ((id == IDC_D040F_FROM || id == IDC_D040F_TO) && code == EN_SETFOCUS) {
    SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
    return TRUE;
  }
  if ((id == IDC_D040F_FROM || id == IDC_D040F_TO) && code == EN_KILLFOCUS) {
    const long v = Code(static_cast<int>(id));
    char t[16] = {};
    if (v > 0) std::snprintf(t, sizeof t, "%06ld", v);
    if (v != -1) SetDlgItemText(static_cast<int>(id), t);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD040FindD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kD040DlgKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D040finddlg.htm");
    if (wParam == VK_F12) Start();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- 23324 time copy

ClD040FuncDlg::ClD040FuncDlg(CWnd* parent, ClD040Proc* proc, long count, HGLOBAL duty, long source, long ymd)
    : CDialog(IDD_D040_FUNC, parent), m_proc(proc), m_count(count), m_duty(duty), m_index(source), m_ymd(ymd) {}
ClD040FuncDlg::~ClD040FuncDlg() { delete m_sub; }

INT_PTR ClD040FuncDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(D040Module());
  return CDialog::DoModal();
}

void ClD040FuncDlg::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_D040C_DAYONLY, m_dayOnly); }

long ClD040FuncDlg::FillDestinations() {
  m_dest->ResetContent();
  for (long i = 0; i < m_count; ++i) {
    if (i == m_index) continue;
    StD040STAFF s{};
    if (long r = m_proc->GetStaff(&s, i)) return r;
    char line[64];
    std::snprintf(line, sizeof line, "%06d  %s", static_cast<int>(s.ShainID), s.Name);
    const int at = m_dest->AddString(line);
    m_dest->SetItemData(at, static_cast<DWORD_PTR>(s.ShainID * 100 + s.WorkGroupID));
    m_dest->SetCheck(at, 0);
  }
  m_dest->SetCurSel(0);
  return 0;
}

BOOL ClD040FuncDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    D040DlgShow(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (long r = D040OpenSub(this, this, IDD_D040_FUNC, nullptr, &m_sub)) return end(r);
  m_dest = static_cast<CListBoxsub*>(m_sub->GetListBoxObject(IDC_D040C_DEST));
  if (!m_duty || !m_proc || !m_dest) return end(-10006);
  for (long i = 0; i < m_count; ++i) {
    StD040STAFF s{};
    if (m_proc->GetStaff(&s, i)) return end(-10006);
    char line[64];
    std::snprintf(line, sizeof line, "%06d  %s", static_cast<int>(s.ShainID), s.Name);
    const auto at = SendDlgItemMessage(IDC_D040C_SOURCE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendDlgItemMessage(IDC_D040C_SOURCE, LB_SETITEMDATA, static_cast<WPARAM>(at), s.ShainID * 100 + s.WorkGroupID);
  }
  SendDlgItemMessage(IDC_D040C_SOURCE, LB_SETCURSEL, static_cast<WPARAM>(m_index), 0);
  if (FillDestinations()) return end(-10006);
  m_hint.SetToolTip(this, IDC_D040C_HINT, 123, 800, 30000, 500);
  GetDlgItem(IDC_D040C_DAYONLY)->EnableWindow(m_ymd != 0);
  if (m_count <= 1)
    for (int id : {IDC_D040C_ALL, IDC_D040C_NONE, IDC_D040C_DAYONLY, IDC_D040C_START}) GetDlgItem(id)->EnableWindow(FALSE);
  UpdateData(FALSE);
  return TRUE;
}

long ClD040FuncDlg::CopyTo(ClD040Proc* proc, long srcShain, long srcGroup, long dstShain, long dstGroup, long ymd,
                           int dayOnly) {
  StSDUTINFO src{};
  if (long r = proc->GetOrMakeDay(&src, srcShain, srcGroup, ymd)) return r;
  long first = ymd, last = ymd;
  if (!dayOnly)
    if (long r = proc->GetInputPeriod(srcGroup, &first, &last)) return r;
  // The destination's names by code, when it is in another group.
  std::vector<StSSTDINFO> stds;
  if (srcGroup != dstGroup) {
    HGLOBAL b = nullptr;
    long n = 0;
    if (long r = ClGyomuMgr::Instance()->GetSstdInfo(dstGroup, &b, &n)) return r;
    if (b) {
      stds.resize(static_cast<size_t>(n));
      std::memcpy(stds.data(), GlobalLock(b), stds.size() * sizeof(StSSTDINFO));
      GlobalUnlock(b);
      GlobalFree(b);
    }
  }
  // One destination is copied whole or not at all.
  long r = ClD040Access::BeginTrans();
  for (long d = first; r >= 0 && d <= last; d = ClD040Proc::NextDay(d)) {
    StSDUTINFO dst{};
    if ((r = proc->GetOrMakeDay(&src, srcShain, srcGroup, d)) < 0) break;
    if ((r = proc->GetOrMakeDay(&dst, dstShain, dstGroup, d)) < 0) break;
    dst.StdID = src.StdID;
    dst.StartTime = src.StartTime;
    dst.EndTime = src.EndTime;
    for (int k = 0; k < 96; ++k) d040::SetCell(dst, k, d040::Cell(src, k));
    if (srcGroup == dstGroup) std::memcpy(dst.StdName, src.StdName, sizeof dst.StdName);
    for (const StSSTDINFO& s : stds)
      if (s.StdID == src.StdID) std::memcpy(dst.StdName, s.StdName, sizeof dst.StdName);
    r = proc->UpdateDay(&dst, 0);
  }
  if (r >= 0) r = ClD040Access::CommitTrans();
  if (r < 0) ClD040Access::RollbackTrans();
  return r < 0 ? r : 0;
}

void ClD040FuncDlg::Start() {
  if (!GetDlgItem(IDC_D040C_START)->IsWindowEnabled()) return;
  UpdateData(TRUE);
  std::vector<int> checked;
  for (int i = 0; i < m_dest->GetCount(); ++i)
    if (m_dest->GetCheck(i)) checked.push_back(i);
  if (checked.empty()) return D040DlgShow(this, -31308);
  const long srcAt = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETCURSEL, 0, 0));
  const long srcValue = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETITEMDATA, static_cast<WPARAM>(srcAt), 0));
  StD040STAFF src{};
  if (long r = m_proc->GetStaff(&src, srcAt)) return D040DlgShow(this, r);
  for (int i : checked) {
    const long value = static_cast<long>(m_dest->GetItemData(i));
    if (long r = CopyTo(m_proc, srcValue / 100, srcValue % 100, value / 100, value % 100, m_ymd, m_dayOnly))
      return D040DlgShow(this, r);
    CString line;
    m_dest->GetText(i, line);
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(srcValue / 100);
    log->SetArray(src.Name);
    log->SetArray(value / 100);
    log->SetArray(line.Mid(8));
    log->InsertLogData(14040, 36202, 3, 0, 0);
  }
  CDialog::OnOK();
}

void ClD040FuncDlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD040FuncDlg::OnCancel() { CDialog::OnCancel(); }

BOOL ClD040FuncDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_D040C_SOURCE && code == LBN_SELCHANGE) {
    m_index = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETCURSEL, 0, 0));
    D040DlgShow(this, FillDestinations());
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D040C_ALL:
      case IDC_D040C_NONE:
        for (int i = 0; i < m_dest->GetCount(); ++i) m_dest->SetCheck(i, id == IDC_D040C_ALL ? 1 : 0);
        m_dest->Invalidate();
        return TRUE;
      case IDC_D040C_START: Start(); return TRUE;
      case IDC_D040C_CANCEL: OnCancel(); return TRUE;
      case IDC_D040C_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D040FuncDlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD040FuncDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kD040DlgKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D040FuncDlg.htm");
    if (wParam == VK_F12) Start();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
