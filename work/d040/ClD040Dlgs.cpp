// The duty schedule's search, time-copy and print-detail dialogs.
#include "d040/ClD040Dlgs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "d040/ClD040Access.h"
#include "d040/ClD040Proc.h"
#include "d040/D040Cells.h"
#include "d040/res/D040_res.h"
#include "common/WorkCodeRange.h"
#include "common/WorkDlg.h"
#include "plib/dialogsub.h"
#include "plib/listboxsub.h"
#include "plib/pullread.h"
#include "win/afxview.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// The message number the input base uses to pass function keys to a dialog. It is handed over in
// D040OpenSub and answered in each WindowProc, where F1 opens help and F12 does the main action.
constexpr UINT kD040DlgKey = 1204;
HINSTANCE D040Module() { return WmFindModule("QELBWORK"); }

// Opens the dialog input base over the template; 0 or the message id.
long D040OpenSub(CDialog* dlg, CDlgSub* base, UINT id, void* reader, CDialogSub** out, UINT pullMsg = 0,
                 UINT checkMsg = 0) {
  *out = reader ? new (std::nothrow) CDialogSub(reader) : new (std::nothrow) CDialogSub(0);
  // The new object is already in the dialog's m_sub at this point. If InitDll fails below, the
  // dialog's destructor still deletes it.
  if (!*out) return -10000;
  base->CenteringDialog(dlg);
  if (!(*out)->InitDll(dlg, D040Module(), id, kD040DlgKey, pullMsg, checkMsg, 0, 0, 1)) return -10005;
  return 0;
}

}  // namespace

// ---- 23322 search

namespace {
const int kD040Status[3] = {IDC_D040F_ALL, IDC_D040F_ACTIVE, IDC_D040F_RETIRED};
const int kD040Part[3] = {IDC_D040F_PARTALL, IDC_D040F_PARTON, IDC_D040F_PARTOFF};
}  // namespace

// The find record belongs to the caller and is written in Start after the checks have passed, so
// cancelling leaves the previous search intact.
ClD040FindD::ClD040FindD(CWnd* parent, StD040FINDINFO* find) : CDialog(IDD_D040_FIND, parent), m_find(find) {}
ClD040FindD::~ClD040FindD() { delete m_sub; }

// The dialog template lies in the work module, so that module's resources must be current. The
// guard object has to live until the modal loop returns.
INT_PTR ClD040FindD::DoModal() {
  AFX_MANAGE_RESOURCES use(D040Module());
  return CDialog::DoModal();
}

BOOL ClD040FindD::OnInitDialog() {
  CDialog::OnInitDialog();
  // Shows the message and ends the dialog with the message id, which DoModal then returns to the
  // caller.
  auto end = [&](long id) {
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_find) return end(-10007);
  // Has to come before the pull lists, which are made through m_sub.
  if (long r = D040OpenSub(this, this, IDD_D040_FIND, ClGyomuMgr::Instance()->GetGenericObject(), &m_sub)) return end(r);
  long r = m_sub->PullMakeList(IDC_D040F_GROUP, 30, static_cast<unsigned long>(m_find->WorkGroupID),
                               static_cast<unsigned long>(-1), PULL_SHITEINASHI);
  if (r >= 0)
    r = m_sub->PullMakeList(IDC_D040F_BUMON, 5, static_cast<unsigned long>(m_find->BumonID),
                            static_cast<unsigned long>(-1), PULL_ZENSHA);
  // Covers both lists: the department list is not attempted once the group list has failed.
  if (r < 0) return end(-10006);
  workrange::Init(this, IDC_D040F_FROM, IDC_D040F_TO, m_find->ShainFrom, m_find->ShainTo);
  workrange::CheckOf(this, kD040Status, m_find->Status);
  workrange::CheckOf(this, kD040Part, m_find->PartTime);
  return TRUE;
}

void ClD040FindD::Start() {
  const long from = workrange::Code(this, IDC_D040F_FROM), to = workrange::Code(this, IDC_D040F_TO);
  // -1 stands for an open end, so 100 with no upper code is accepted, while 200 to 100 is refused
  // with -31305 and the focus returns to the first field.
  if (from != -1 && to != -1 && from > to) {
    WorkShowError(this, -31305);
    GetDlgItem(IDC_D040F_FROM)->SetFocus();
    return;
  }
  m_find->WorkGroupID = m_sub->GetCurCode(IDC_D040F_GROUP);
  m_find->BumonID = m_sub->GetCurCode(IDC_D040F_BUMON);
  m_find->ShainFrom = static_cast<int32_t>(from);
  m_find->ShainTo = static_cast<int32_t>(to);
  workrange::ReadOf(this, kD040Status, &m_find->Status);
  workrange::ReadOf(this, kD040Part, &m_find->PartTime);
  // Calls the base class directly. This class's own OnOK just hands Enter to the input base and
  // would not close the dialog.
  CDialog::OnOK();
}

// Enter is treated as a key for the input base, so pressing it in a field does not accept the
// dialog by itself.
void ClD040FindD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

// Escape closes the dialog when the input base answers nonzero, or when there is no input base
// because the setup failed.
void ClD040FindD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD040FindD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_D040F_START) return Start(), TRUE;
  if (code == BN_CLICKED && id == IDC_D040F_CANCEL) return OnCancel(), TRUE;
  if (code == BN_CLICKED && id == IDC_D040F_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "D/D040finddlg.htm"), TRUE;
  // The code range fields get their notifications handled first; whatever is left goes on to the
  // base class.
  if (workrange::Notice(this, id, code, IDC_D040F_FROM, IDC_D040F_TO)) return TRUE;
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
// The duty block handed to the constructor is not freed here; it stays the caller's.
ClD040FuncDlg::~ClD040FuncDlg() { delete m_sub; }

INT_PTR ClD040FuncDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(D040Module());
  return CDialog::DoModal();
}

void ClD040FuncDlg::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_D040C_DAYONLY, m_dayOnly); }

// Lists all employees but the source. Each item carries code * 100 + group: employee 123 in group
// 4 becomes 12304, which Start splits again with / 100 and % 100. This works for group numbers
// below 100.
long ClD040FuncDlg::FillDestinations() {
  m_dest->ResetContent();
  for (long i = 0; i < m_count; ++i) {
    if (i == m_index) continue;
    StD040STAFF s{};
    if (long r = m_proc->GetStaff(&s, i)) return r;
    char line[64];
    std::snprintf(line, sizeof line, "%06d  %s", static_cast<int>(s.ShainID), s.Name);
    // The position returned by AddString is used and not the loop index, since the skipped source
    // shifts the items after it.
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
    WorkShowError(this, id);
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (long r = D040OpenSub(this, this, IDD_D040_FUNC, nullptr, &m_sub)) return end(r);
  // The list object is made by the input base, so it can be fetched only after D040OpenSub. A null
  // here ends the dialog two lines down.
  m_dest = static_cast<CListBoxsub*>(m_sub->GetListBoxObject(IDC_D040C_DEST));
  if (!m_duty || !m_proc || !m_dest) return end(-10006);
  // The source list holds all employees in staff-list order, so its selected position can serve as
  // the index for GetStaff.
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
  // Copying a single day needs a date; with m_ymd 0 the choice is disabled.
  GetDlgItem(IDC_D040C_DAYONLY)->EnableWindow(m_ymd != 0);
  // With a single employee there is nobody to copy to. Disabling the start button also blocks F12,
  // because Start tests the button's state.
  if (m_count <= 1)
    for (int id : {IDC_D040C_ALL, IDC_D040C_NONE, IDC_D040C_DAYONLY, IDC_D040C_START}) GetDlgItem(id)->EnableWindow(FALSE);
  UpdateData(FALSE);
  return TRUE;
}

// Copies one employee's duty to another, for the one day or for the source group's whole input
// period. The result is 0 or the first error, and an error during the copying rolls back all of
// this destination's days.
long ClD040FuncDlg::CopyTo(ClD040Proc* proc, long srcShain, long srcGroup, long dstShain, long dstGroup, long ymd,
                           int dayOnly) {
  StSDUTINFO src{};
  if (long r = proc->GetOrMakeDay(&src, srcShain, srcGroup, ymd)) return r;
  long first = ymd, last = ymd;
  // Replaces both bounds with the input period; when only the day is wanted they both stay at ymd.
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
      // The records are copied out so that the global block can be released at once and the later
      // error paths have nothing to free.
      std::memcpy(stds.data(), GlobalLock(b), stds.size() * sizeof(StSSTDINFO));
      GlobalUnlock(b);
      GlobalFree(b);
    }
  }
  // One destination is copied whole or not at all.
  long r = ClD040Access::BeginTrans();
  // Does not run if the transaction could not be started. NextDay is needed because adding 1 to
  // 20240131 would not give a date.
  for (long d = first; r >= 0 && d <= last; d = ClD040Proc::NextDay(d)) {
    StSDUTINFO dst{};
    if ((r = proc->GetOrMakeDay(&src, srcShain, srcGroup, d)) < 0) break;
    if ((r = proc->GetOrMakeDay(&dst, dstShain, dstGroup, d)) < 0) break;
    // Only the standard, the times, the cells and the name are taken over. The destination row
    // keeps its own employee and date from GetOrMakeDay.
    dst.StdID = src.StdID;
    dst.StartTime = src.StartTime;
    dst.EndTime = src.EndTime;
    for (int k = 0; k < 96; ++k) d040::SetCell(dst, k, d040::Cell(src, k));
    // Within one group the source's name is right. Across groups the same code may have a
    // different name, so the destination group's name is looked up; if it has no such code, the
    // name already in the row stays.
    if (srcGroup == dstGroup) std::memcpy(dst.StdName, src.StdName, sizeof dst.StdName);
    for (const StSSTDINFO& s : stds)
      if (s.StdID == src.StdID) std::memcpy(dst.StdName, s.StdName, sizeof dst.StdName);
    r = proc->UpdateDay(&dst, 0);
  }
  // A failed commit leaves r negative, so the next line rolls that back too.
  if (r >= 0) r = ClD040Access::CommitTrans();
  if (r < 0) ClD040Access::RollbackTrans();
  return r < 0 ? r : 0;
}

void ClD040FuncDlg::Start() {
  // F12 reaches this method without passing through the button, so the disabled state has to be
  // tested here.
  if (!GetDlgItem(IDC_D040C_START)->IsWindowEnabled()) return;
  // Brings the check box into m_dayOnly before it is used below.
  UpdateData(TRUE);
  std::vector<int> checked;
  for (int i = 0; i < m_dest->GetCount(); ++i)
    if (m_dest->GetCheck(i)) checked.push_back(i);
  if (checked.empty()) return WorkShowError(this, -31308);
  const long srcAt = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETCURSEL, 0, 0));
  const long srcValue = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETITEMDATA, static_cast<WPARAM>(srcAt), 0));
  StD040STAFF src{};
  if (long r = m_proc->GetStaff(&src, srcAt)) return WorkShowError(this, r);
  // Each destination has its own transaction. If the third one fails, the first two stay copied
  // and logged, and the dialog remains open with the error shown.
  for (int i : checked) {
    const long value = static_cast<long>(m_dest->GetItemData(i));
    if (long r = CopyTo(m_proc, srcValue / 100, srcValue % 100, value / 100, value % 100, m_ymd, m_dayOnly))
      return WorkShowError(this, r);
    CString line;
    m_dest->GetText(i, line);
    ClLogMgr* log = ClLogMgr::Instance();
    // The log entry takes its values in the order they are set: source code, source name,
    // destination code, destination name.
    log->SetArray(srcValue / 100);
    log->SetArray(src.Name);
    log->SetArray(value / 100);
    // Skips the six-digit code and two blanks of the list line, leaving the name. This relies on
    // the format in FillDestinations and on codes of at most six digits.
    log->SetArray(line.Mid(8));
    log->InsertLogData(14040, 36202, 3, 0, 0);
  }
  CDialog::OnOK();
}

void ClD040FuncDlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

// Unlike the other two dialogs, this one closes on Escape without asking the input base.
void ClD040FuncDlg::OnCancel() { CDialog::OnCancel(); }

BOOL ClD040FuncDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // A new source changes who may be a destination, so the list is rebuilt. All check marks set so
  // far are lost with it.
  if (id == IDC_D040C_SOURCE && code == LBN_SELCHANGE) {
    m_index = static_cast<long>(SendDlgItemMessage(IDC_D040C_SOURCE, LB_GETCURSEL, 0, 0));
    WorkShowError(this, FillDestinations());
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

// ---- 23286 print details

namespace {

constexpr UINT kD040PrnPull = 1214, kD040PrnCheck = 1294;
// The index is the value kept in RangeMode: 0 for all, 1 for picked employees, 2 for a code range.
// SetUp relies on this order.
constexpr int kD040PrnRadios[3] = {IDC_D040P_ALL, IDC_D040P_PICK, IDC_D040P_RANGE};  // by range mode

}  // namespace

// A null print record is tolerated here so that SetUp can refuse it with -10007. 99 is the
// closing-day value for the end of the month.
ClD040PrnD::ClD040PrnD(CWnd* parent, ClD040Proc* proc, const StD040FINDINFO* find, StD040PRNINFO* prn)
    : CDialog(IDD_D040_PRN, parent), m_proc(proc), m_find(find), m_prn(prn), m_shownClose(prn ? prn->CloseDay : 99) {}
ClD040PrnD::~ClD040PrnD() { delete m_sub; }

INT_PTR ClD040PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(D040Module());
  return CDialog::DoModal();
}

CString ClD040PrnD::Text(int id) {
  CString t;
  GetDlgItemText(id, t);
  return t;
}

// Moves the focus before the message appears, so the user is back in the field at fault when it
// closes. The dialog stays open.
void ClD040PrnD::Refuse(long code, int focus) {
  if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  WorkShowError(this, code);
}

// The date in the screen's style (western or era, format 0).
CString ClD040PrnD::DateText(long ymd) {
  char t[64] = "";
  CConvYmd c;
  if (m_proc->DateDisplay()) c.ConvSeireki(t, static_cast<LONG>(ymd), 0);
  else c.ConvWareki(t, static_cast<LONG>(ymd), 0);
  return t;
}

// The date edit: 0 with *ymd 0 when empty or the date, -1 when it does not
// read as a date of the calendar.
long ClD040PrnD::ReadDate(long* ymd) {
  *ymd = 0;
  const CString t = Text(IDC_D040P_DATE);
  if (t.IsEmpty()) return 0;
  CConvYmd c;
  LONG v = 0;
  // Catches text that cannot be converted or that CheckDate rejects.
  if (!c.ConvSeireki(&v, t) || c.CheckDate(v) != 0) return -1;
  // Compares the day with the length of its month: 20240431 has day 31, April has 30, so the
  // result is -1.
  if (v % 100 > c.GetMaxDay(static_cast<short>(v / 10000), static_cast<short>(v / 100 % 100))) return -1;
  *ymd = v;
  return 0;
}

// The period labels for closing day c of the duty month.
void ClD040PrnD::FillPeriod(long closeDay) {
  long month = 0, latest = 0;
  if (m_proc->GetDutyMonth(&month, &latest) < 0) month = 0;
  const int m = static_cast<int>(month % 100);
  // In January the month before is December: closing day 20 in duty month 202401 shows a start of
  // 12/21.
  const int before = m == 1 ? 12 : m - 1;
  auto put = [&](int id, int v) {
    char t[8];
    std::snprintf(t, sizeof t, "%2d", v);
    SetDlgItemText(id, t);
  };
  // For the end of the month (99) the period starts on day 1 of the duty month itself. Any other
  // closing day starts it on the following day of the month before.
  put(IDC_D040P_FIRSTMONTH, closeDay == 99 ? m : before);
  put(IDC_D040P_FIRSTDAY, closeDay == 99 ? 1 : static_cast<int>(closeDay) + 1);
  put(IDC_D040P_LASTMONTH, m);
}

// Lets the user edit just the fields that belong to the chosen radio button. It uses m_list, so
// SetUp may call it only after finding that list.
void ClD040PrnD::EnableRange() {
  const bool range = IsDlgButtonChecked(IDC_D040P_RANGE) != 0, pick = IsDlgButtonChecked(IDC_D040P_PICK) != 0;
  for (int id : {IDC_D040P_FROM, IDC_D040P_TO}) GetDlgItem(id)->EnableWindow(range);
  m_list->EnableWindow(pick);
}

// The order matters: the input base first, then the list it provides, then the employees, then the
// saved choices. Any nonzero result makes OnInitDialog close the dialog.
long ClD040PrnD::SetUp() {
  if (!m_proc || !m_prn) return -10007;
  if (long r = D040OpenSub(this, this, IDD_D040_PRN, nullptr, &m_sub, kD040PrnPull, kD040PrnCheck)) return r;
  CComboBox* close = GetDlgItemAs<CComboBox>(IDC_D040P_CLOSE);
  CComboBox* hour = GetDlgItemAs<CComboBox>(IDC_D040P_HOUR);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (CComboBox* c : {close, hour}) c->SetFont(fix);
  // The input base made the owner-drawn list its check list.
  CWnd* list = GetDlgItem(IDC_D040P_LIST);
  // The cast checks that the window's object really is a check list; a plain list box gives null
  // and -10005.
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list) return -10005;
  long lo = 0, hi = 0;
  m_codes.clear();
  // The list position, m_codes and the Flags array share one index, which Set depends on when it
  // writes the choices back.
  for (long i = 0; i < m_prn->ListCount; ++i) {
    StD040STAFF s{};
    if (long r = m_proc->GetStaff(&s, i)) return r < 0 ? r : -10006;
    // The extra byte guarantees an end for a name that fills its whole field without a terminator.
    char name[sizeof s.Name + 1] = {};
    std::memcpy(name, s.Name, sizeof s.Name);
    char line[64];
    std::snprintf(line, sizeof line, "%06ld  %-20s", static_cast<long>(s.ShainID), name);
    m_list->AddString(line);
    const long code = s.ShainID;
    m_codes.push_back(code);
    // The first employee seeds both limits; starting from 0 would leave the lowest code at 0.
    if (i == 0 || code < lo) lo = code;
    if (i == 0 || code > hi) hi = code;
  }
  auto code = [&](int id, long v, bool show) {
    char t[16] = "";
    if (show) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(id, t);
  };
  // A saved mode outside 0 to 2 is read as "all", which keeps the radio array within its bounds.
  const int mode = m_prn->RangeMode >= 0 && m_prn->RangeMode <= 2 ? m_prn->RangeMode : 0;
  // Range mode shows the saved codes. The other modes show the lowest and highest code of the
  // list, and an empty list leaves both fields blank.
  code(IDC_D040P_FROM, mode == 2 ? m_prn->FirstCode : lo, mode == 2 || !m_codes.empty());
  code(IDC_D040P_TO, mode == 2 ? m_prn->LastCode : hi, mode == 2 || !m_codes.empty());
  if (mode == 1 && m_prn->Flags)
    for (int i = 0; i < static_cast<int>(m_codes.size()); ++i) m_list->SetCheck(i, m_prn->Flags[i] ? 1 : 0);
  for (int id : kD040PrnRadios) CheckDlgButton(id, id == kD040PrnRadios[mode] ? 1 : 0);
  EnableRange();
  for (int id : {IDC_D040P_FROM, IDC_D040P_TO}) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  FillPeriod(m_prn->CloseDay);
  m_shownClose = m_prn->CloseDay;
  for (int d = 1; d <= 27; ++d) {
    char t[16];
    std::snprintf(t, sizeof t, "%2d日", d);
    close->SetItemData(close->AddString(t), static_cast<DWORD_PTR>(d));
  }
  close->SetItemData(close->AddString("末日"), 99);
  // Days 1 to 27 lie at positions 0 to 26 and the end of the month at 27. Closing day 20 selects
  // position 19, and a stray 28 is clamped to 27.
  close->SetCurSel(m_prn->CloseDay == 99 ? 27 : std::clamp(static_cast<int>(m_prn->CloseDay), 1, 27) - 1);
  for (int h = 0; h < 24; ++h) {
    char t[16];
    std::snprintf(t, sizeof t, "%2d時", h);
    hour->SetItemData(hour->AddString(t), static_cast<DWORD_PTR>(h));
  }
  // Position and hour are the same number, so clamping to 0 to 23 is all that is needed.
  hour->SetCurSel(std::clamp(static_cast<int>(m_prn->TimeBasis), 0, 23));
  if (m_prn->TargetDate) SetDlgItemText(IDC_D040P_DATE, DateText(m_prn->TargetDate));
  SendDlgItemMessage(IDC_D040P_DATE, EM_LIMITTEXT, 10, 0);
  CheckDlgButton(IDC_D040P_OMITLEGAL, m_prn->Omit[1] == 1 ? 1 : 0);
  CheckDlgButton(IDC_D040P_OMITSCHED, m_prn->Omit[2] == 1 ? 1 : 0);
  // What the chosen report reads.
  static const int kPeriod[] = {IDC_D040P_PERIODGROUP, IDC_D040P_FIRSTMONTH, IDC_D040P_MONTHLABEL1,
                                IDC_D040P_FIRSTDAY,    IDC_D040P_DAYLABEL,   IDC_D040P_LASTMONTH,
                                IDC_D040P_MONTHLABEL2, IDC_D040P_CLOSE,      IDC_D040P_CLOSELABEL};
  static const int kTime[] = {IDC_D040P_TIMEGROUP, IDC_D040P_HOUR, IDC_D040P_HOURLABEL};
  static const int kDate[] = {IDC_D040P_DATELABEL, IDC_D040P_DATE};
  static const int kOmit[] = {IDC_D040P_OMITLEGAL, IDC_D040P_OMITSCHED};
  auto enable = [&](const auto& ids, bool on) {
    for (int id : ids) GetDlgItem(id)->EnableWindow(on);
  };
  // Kind 0 uses the date, kind 3 the two omit boxes. The period is disabled for kind 0 and the
  // hour for kind 3. Set checks the enabled state of the two combo boxes before saving them.
  const int kind = m_prn->ReportKind;
  enable(kPeriod, kind != 0);
  enable(kTime, kind != 3);
  enable(kDate, kind == 0);
  enable(kOmit, kind == 3);
  return 0;
}

BOOL ClD040PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = SetUp()) {
    EndDialog(static_cast<int>(r));
    return FALSE;
  }
  return TRUE;
}

// Checks the input first and writes to the print record afterwards, so a refusal leaves the record
// as it was. Each refusal names the field to return to.
void ClD040PrnD::Set() {
  const int kind = m_prn->ReportKind;
  const int mode = IsDlgButtonChecked(IDC_D040P_PICK) ? 1 : IsDlgButtonChecked(IDC_D040P_RANGE) ? 2 : 0;
  if (kind == 0 && Text(IDC_D040P_DATE).IsEmpty()) return Refuse(-31302, IDC_D040P_DATE);
  LONG from = 0, to = 0;
  if (mode == 2) {
    // Text that is not a number becomes 0, which is then refused like an empty field.
    if (!CConv().Convert(Text(IDC_D040P_FROM).GetString(), &from)) from = 0;
    if (!CConv().Convert(Text(IDC_D040P_TO).GetString(), &to)) to = 0;
    if (from == 0) return Refuse(-31303, IDC_D040P_FROM);
    if (to == 0) return Refuse(-31303, IDC_D040P_TO);
    if (to < from) return Refuse(-31303, IDC_D040P_FROM);
  }
  const int n = static_cast<int>(m_codes.size());
  // The one test of whether employee i is selected; the count, the duty check and the flags all
  // use it, so they cannot disagree.
  auto chosen = [&](int i) {
    const long c = m_codes[static_cast<size_t>(i)];
    return mode == 0 || (mode == 1 && m_list->GetCheck(i)) || (mode == 2 && c >= from && c <= to);
  };
  int count = 0;
  for (int i = 0; i < n; ++i) count += chosen(i) ? 1 : 0;
  // The focus goes to the radio button of the current mode, so the user can choose another way to
  // select.
  if (count == 0) return Refuse(-31300, mode == 1 ? IDC_D040P_PICK : mode == 2 ? IDC_D040P_RANGE : IDC_D040P_ALL);
  long ymd = 0;
  // Whether employee i has a duty row on the daily chart's date.
  auto onDate = [&](int i, long* has) {
    long rows = 0;
    const long r = m_proc->CountDuty(m_codes[static_cast<size_t>(i)], ymd, &rows);
    *has = rows > 0;
    return r;
  };
  if (kind == 0) {
    long month = 0, latest = 0;
    if (ReadDate(&ymd) < 0 || ymd == 0) return Refuse(-31304, IDC_D040P_DATE);
    if (long r = m_proc->GetDutyMonth(&month, &latest); r < 0) return Refuse(r, IDC_D040P_DATE);
    // Compares months: 20240531 / 100 is 202405, and a month after the latest duty month is
    // refused.
    if (ymd / 100 > latest) return Refuse(-31304, IDC_D040P_DATE);
    long any = 0;
    // One chosen employee with a duty row is enough to accept the date, so the search stops at the
    // first.
    for (int i = 0; i < n && !any; ++i) {
      if (!chosen(i)) continue;
      if (long r = onDate(i, &any); r < 0) return Refuse(r, IDC_D040P_DATE);
    }
    if (!any) return Refuse(-31304, IDC_D040P_DATE);
  }
  CComboBox* close = GetDlgItemAs<CComboBox>(IDC_D040P_CLOSE);
  CComboBox* hour = GetDlgItemAs<CComboBox>(IDC_D040P_HOUR);
  // A disabled box belongs to another kind of report, so its saved value is kept.
  if (close->IsWindowEnabled() && close->GetCurSel() >= 0)
    m_prn->CloseDay = static_cast<int32_t>(close->GetItemData(close->GetCurSel()));
  if (hour->IsWindowEnabled() && hour->GetCurSel() >= 0)
    m_prn->TimeBasis = static_cast<int32_t>(hour->GetItemData(hour->GetCurSel()));
  if (kind == 0) m_prn->TargetDate = static_cast<int32_t>(ymd);
  m_prn->Omit[1] = IsDlgButtonChecked(IDC_D040P_OMITLEGAL) ? 1 : 0;
  m_prn->Omit[2] = IsDlgButtonChecked(IDC_D040P_OMITSCHED) ? 1 : 0;
  m_prn->RangeMode = mode;
  if (mode == 2) m_prn->FirstCode = from, m_prn->LastCode = to;
  m_prn->TargetCount = 0;
  // For the daily chart a chosen employee without a duty row on the date gets flag 0. TargetCount
  // therefore counts those to be printed, which can be fewer than were chosen. Without a Flags
  // array it stays 0.
  for (int i = 0; i < n && m_prn->Flags; ++i) {
    long has = 1;
    if (chosen(i) && kind == 0)
      if (long r = onDate(i, &has); r < 0) return WorkShowError(this, r);
    m_prn->Flags[i] = chosen(i) && has ? 1 : 0;
    m_prn->TargetCount += m_prn->Flags[i];
  }
  CDialog::OnOK();
}

void ClD040PrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD040PrnD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

BOOL ClD040PrnD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_D040P_DATE || id == IDC_D040P_FROM || id == IDC_D040P_TO) {
    // Selects the whole text on entry, so typing replaces the old value.
    if (code == EN_SETFOCUS) {
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (code == EN_KILLFOCUS) {
      if (id == IDC_D040P_DATE) {
        long ymd = 0;
        if (Text(id).IsEmpty()) return TRUE;
        // A date that cannot be read is cleared, and a valid one is rewritten in the screen's
        // style.
        SetDlgItemText(id, ReadDate(&ymd) < 0 ? CString() : DateText(ymd));
      } else {
        LONG v = 0;
        // Unreadable codes become 000000, which Set refuses in range mode; 12 is rewritten as
        // 000012.
        if (!CConv().Convert(Text(id).GetString(), &v)) v = 0;
        char t[16];
        std::snprintf(t, sizeof t, "%06ld", static_cast<long>(v));
        SetDlgItemText(id, t);
      }
      return TRUE;
    }
  }
  if (id == IDC_D040P_CLOSE && code == CBN_CLOSEUP) {
    CComboBox* close = GetDlgItemAs<CComboBox>(IDC_D040P_CLOSE);
    const int at = close->GetCurSel();
    if (close->IsWindowEnabled() && at >= 0) {
      const long day = static_cast<long>(close->GetItemData(at));
      // The labels are rebuilt only when the day differs from the one shown, so reopening the box
      // without a change does no work.
      if (day != m_shownClose) {
        FillPeriod(day);
        m_shownClose = day;
      }
    }
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D040P_ALL:
      case IDC_D040P_RANGE:
      case IDC_D040P_PICK: EnableRange(); return TRUE;
      case IDC_D040P_SET: Set(); return TRUE;
      case IDC_D040P_CANCEL: OnCancel(); return TRUE;
      case IDC_D040P_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D040PrnD.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD040PrnD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kD040DlgKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D040PrnD.htm");
    if (wParam == VK_F12) Set();
    return 0;
  }
  if (message == kD040PrnCheck) {
    const int id = static_cast<int>(wParam);
    // Acts on the button that is now checked and ignores notices for one being switched off, so
    // the fields are set once for the new choice.
    if ((id == IDC_D040P_ALL || id == IDC_D040P_RANGE || id == IDC_D040P_PICK) && IsDlgButtonChecked(id)) EnableRange();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
