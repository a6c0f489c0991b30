// Dialog 9428 (see ClT070YoyakuichiranDlg.h).
#include "ClT070YoyakuichiranDlg.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClTGrid.h"
#include "ClVARNELEDMgr.h"
#include "OcxHost.h"
#include "T070Grid.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

// Shows one company's distribution reservations in a grid, narrowed by a combo box, and lets the
// user look at one in detail or cancel one that has not been sent. Load is the centre: it fetches
// the array for the current filter and writes row r of the grid from element r of m_pList, so the
// handlers use the grid's current row directly as an index. A change of filter and a completed
// cancellation both end in Load, which replaces that array. OnInitDialog must have the grid
// attached and m_lEra read before the first Load.
constexpr UINT kT070ListFuncKey = 1204;
constexpr long kT070ListFunc = 9080;
const char* const kT070ListKinds[3] = {"給与明細", "賞与明細", "源泉徴収票"};
const char* const kT070ListLabels[3] = {"処理年月", "処理年回", "年調年度"};
const char* const kT070ListDays[7] = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};
const char* const kT070ListStates[3] = {"配信済（エラー有）", "未配信", "配信済"};
// Indexed by the position in the filter combo, so the order must follow the strings OnInitDialog
// adds: position 1 (配信済) gives 1, position 2 (エラー有) gives -1, position 3 (未配信) gives 0.
const int kT070ListFilters[4] = {-2, 1, -1, 0};

HINSTANCE T070ListModule() { return WmFindModule("ZAMBTOOL"); }

const char* T070ListKind(int kind) { return kT070ListKinds[kind >= 0 && kind <= 2 ? kind : 0]; }

// Only the sign counts: -3 gives the error text, 0 未配信 and 5 配信済.
const char* T070ListState(long state) { return kT070ListStates[state < 0 ? 0 : state == 0 ? 1 : 2]; }

// Packs a date into one decimal number: 5 March 2024 becomes 20240000 + 300 + 5 = 20240305.
long T070ListYmd(const COleDateTime& t) { return t.GetYear() * 10000L + t.GetMonth() * 100L + t.GetDay(); }

}  // namespace

BEGIN_MESSAGE_MAP(ClT070YoyakuichiranDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_T070L_FILTER, OnFilter)
  ON_BN_CLICKED(IDC_T070L_DETAIL, OnDetail)
  ON_BN_CLICKED(IDC_T070L_CANCEL, OnCancelReservation)
  ON_BN_CLICKED(IDC_T070W_CLOSE, OnClose2)
  ON_BN_CLICKED(IDC_T070C_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT070YoyakuichiranDlg::ClT070YoyakuichiranDlg(CWnd* parent, ClT070Proc* proc, long companyId)
    : CDialog(IDD_T070_YLIST, parent), m_pGrid(new ClTGrid), m_pProc(proc), m_lCompanyId(companyId) {}

ClT070YoyakuichiranDlg::~ClT070YoyakuichiranDlg() {
  delete m_pSub;
  delete m_pGrid;
  // The array was handed over by the manager in Load and belongs to this dialog from then on.
  delete[] m_pList;
}

INT_PTR ClT070YoyakuichiranDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T070ListModule());
  return CDialog::DoModal();
}

void ClT070YoyakuichiranDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Runs inside CDialog::OnInitDialog, so the grid has no window before that base call returns.
  DDX_Control(dx, IDC_T070L_GRID, *m_pGrid);
}

BOOL ClT070YoyakuichiranDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    msg->DispErrMsg(this, -10000, 0, "");
    return EndDialog(-10000), FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T070ListModule(), IDD_T070_YLIST, kT070ListFuncKey, 0, 0, 0, 0, 1)) {
    msg->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  ClVARNELEDMgr::Inst()->Init(this);
  // Non-zero makes PeriodText write four-digit Western years, zero sends it through EraYear; the
  // same value steers the ConvSpDate calls.
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_lEra); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(r), FALSE;
  }
  for (const char* t : {"全て", "配信済", "配信済（エラー有）", "未配信"})
    SendDlgItemMessage(IDC_T070L_FILTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessage(IDC_T070L_FILTER, CB_SETCURSEL, 0);
  m_nFilter = -2;
  ClTGrid& g = *m_pGrid;
  // Registered keys come back as kEvKey events in WindowProc, which moves the row or the focus
  // itself.
  for (long vk : {VK_RETURN, VK_TAB, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END}) g.RegisterKey(vk, 0);
  g.RegisterKey(VK_TAB, 1);
  Load();
  return FALSE;
}

// A failed call empties the view by setting m_lCount to 0; the old array stays allocated but is
// out of reach, because each access is checked against the count. Otherwise the new array replaces
// the old one, and a null array is accepted only with a count of 0.
void ClT070YoyakuichiranDlg::Load() {
  long count = 0;
  StRESERVATIONLIST* list = nullptr;
  const int got = ClVARNELEDMgr::Inst()->GetReservationList(&count, &list, m_lCompanyId, m_nFilter);
  ClTGrid& g = *m_pGrid;
  if (!got || count < 0) {
    delete[] list;
    m_lCount = 0;
  } else if (list || count == 0) {
    delete[] m_pList;
    m_pList = list;
    m_lCount = count;
  }
  static const long widths[4] = {100, 55, 145, 170};
  static const char* const titles[4] = {"配信結果", "配信タイプ", "配信日時", "登録日時"};
  static const long formats[4] = {0x4019L, 0x4019L, 0x4019L, 0x4019L};
  // The grid is laid out with at least one row, so an empty result still shows a blank line.
  T070LayOutGrid(g, widths, titles, formats, 4, m_lCount > 0 ? m_lCount : 1, m_lCount > 0 ? m_lCount : 1);
  CConvYmd conv;
  for (long r = 0; r < m_lCount; ++r) {
    const StRESERVATIONLIST& e = m_pList[r];
    g.SetCellText(r, 0, T070ListState(e.state));
    // Failed reservations stand out in red across all four columns; 255 is RGB(255, 0, 0).
    if (e.state < 0)
      for (long c = 0; c < 4; ++c) g.SetProperty(ClTGrid::kCellForeColor, r, c, 255L);
    g.SetCellText(r, 1, T070ListKind(e.kind));
    CString day, text;
    conv.ConvSpDate(day, T070ListYmd(e.reserved), 3, static_cast<short>(m_lEra));
    text.Format("%s %02d:00", day.GetString(), e.reserved.GetHour());
    g.SetCellText(r, 2, text.GetString());
    COleDateTime made;
    // The registration time is not a field of its own but is parsed from the key; if that fails,
    // the cell stays blank.
    if (ClT070Proc::ParseReservationTime(e.key, &made)) {
      conv.ConvSpDate(day, T070ListYmd(made), 3, static_cast<short>(m_lEra));
      text.Format("%s %02d:%02d:%02d", day.GetString(), made.GetHour(), made.GetMinute(), made.GetSecond());
      g.SetCellText(r, 3, text.GetString());
    }
  }
  g.SetRedraw(1);
  g.Refresh();
  g.SetCurRow(0);
  const bool any = m_lCount > 0;
  GetDlgItem(IDC_T070L_GRID)->EnableWindow(any);
  GetDlgItem(IDC_T070L_DETAIL)->EnableWindow(any);
  if (any) {
    SetCancelButton(0);
  } else {
    GetDlgItem(IDC_T070L_CANCEL)->EnableWindow(FALSE);
    GotoDlgCtrl(GetDlgItem(IDC_T070L_FILTER));
  }
}

void ClT070YoyakuichiranDlg::SetCancelButton(long row) {
  // Only state 0, not yet sent, can be cancelled. The range test comes first because the row may
  // come straight from a grid event.
  const bool open = row >= 0 && row < m_lCount && m_pList[row].state == 0;
  GetDlgItem(IDC_T070L_CANCEL)->EnableWindow(open);
}

void ClT070YoyakuichiranDlg::OnFilter() {
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_T070L_FILTER, CB_GETCURSEL));
  // With nothing selected CB_GETCURSEL returns -1, which falls back to position 0, the unfiltered
  // list.
  m_nFilter = kT070ListFilters[sel >= 0 && sel <= 3 ? sel : 0];
  Load();
}

// The shape of p depends on kind: yyyymm for pay, yyyymmdd for a bonus, yyyy for the tax slip.
// With m_lEra set, kind 0 and 202403 give "2024年 3月給与".
CString ClT070YoyakuichiranDlg::PeriodText(int kind, long p) const {
  CString out;
  CConvYmd conv;
  if (kind == 0) {
    if (m_lEra) out.Format("%04ld年%2ld月給与", p / 100, p % 100);
    else {
      // EraYear is given a full date, so the first of the month is appended: 202403 becomes
      // 20240301.
      out.Format("%s年%2ld月給与", conv.EraYear(p * 100 + 1).c_str(), p % 100);
    }
  } else if (kind == 1) {
    int round = 0;
    // The bonus round is the position of the payment date among the year's five: if p is 20240710
    // and equals BonusDate2, round becomes 2. A year that is not in the list leaves it at 0.
    for (int year : m_pProc ? m_pProc->GetYearList() : std::vector<int>{}) {
      if (year != p / 10000) continue;
      StBCLDINFO cal{};
      long found = 0;
      if (ClGyomuMgr::Instance()->GetBcldInfo(&cal, year, &found) < 0) return CString();
      const DATE days[5] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
      for (int i = 0; i < 5 && !round && found > 0; ++i)
        if (wp::DateToYmd(days[i]) == p) round = i + 1;
      break;
    }
    // Without a matching round the payment date itself is shown.
    if (round == 0) conv.ConvSpDate(out, p, 0, static_cast<short>(m_lEra));
    else if (m_lEra) out.Format("%04ld年%d回賞与", p / 10000, round);
    else {
      out.Format("%s年%d回賞与", conv.EraYear(p).c_str(), round);
    }
  } else {
    if (m_lEra) out.Format("%04ld年", p);
    else {
      // The era is taken at the year's end: 2019 is passed as 20191231.
      out.Format("%s年", conv.EraYear(p * 10000 + 1231).c_str());
    }
  }
  return out;
}

void ClT070YoyakuichiranDlg::OnDetail() {
  // F2 calls this method directly, without the button, so the button's state has to be tested
  // here.
  if (!GetDlgItem(IDC_T070L_DETAIL)->IsWindowEnabled()) return;
  const long row = m_pGrid->GetCurRow();
  if (row < 0 || row >= m_lCount) return;
  const StRESERVATIONLIST& e = m_pList[row];
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const long state = e.state < 0 ? -1 : e.state == 0 ? 0 : 1;
  long count = 0;
  stRESERVATIONMAIL* mails = nullptr;
  if (!mgr->GetReservationMailResult(&count, &mails, state, e.key, m_lCompanyId)) {
    delete[] mails;
    return;
  }
  CString detail = state == -1 ? "配信メールが送付されていない社員は以下の通りです。\r\n" : "";
  for (long i = 0; i < count && mails; ++i) {
    CString line;
    line.Format("社員コード：%06d　氏名：%s\r\n", static_cast<int>(mails[i].employeeCode), mails[i].name);
    detail += line;
  }
  msg->SetDtlMsg(detail.GetString());
  if (state == -1) {
    msg->DispNmlMsg(this, 27638, nullptr);
  } else {
    long files = 0, value = 0;
    StVARNELEDFILECABINET* list = nullptr;
    // The period is looked up in the file cabinet through the reservation key; the first match is
    // taken, and value stays 0 if there is none.
    if (mgr->GetFileCabinetList(&files, &list, e.kind, m_lCompanyId, ""))
      for (long i = 0; i < files && list; ++i)
        if (std::string(list[i].reservationKey) == e.key) {
          value = list[i].periodValue;
          break;
        }
    delete[] list;
    CConvYmd conv;
    CString day, hour, people, made;
    conv.ConvSpDate(day, T070ListYmd(e.reserved), 0, static_cast<short>(m_lEra));
    // GetDayOfWeek counts from 1 for Sunday: (1 + 6) % 7 = 0 picks （日）, and Saturday's 7 gives 6.
    day += kT070ListDays[(e.reserved.GetDayOfWeek() + 6) % 7];
    hour.Format("%02d:00", e.reserved.GetHour());
    people.Format("%ld", count);
    COleDateTime at;
    if (ClT070Proc::ParseReservationTime(e.key, &at)) {
      CString d;
      conv.ConvSpDate(d, T070ListYmd(at), 0, static_cast<short>(m_lEra));
      made.Format("%s %02d:%02d:%02d", d.GetString(), at.GetHour(), at.GetMinute(), at.GetSecond());
    }
    const int kind = e.kind >= 0 && e.kind <= 2 ? e.kind : 0;
    msg->DispNmlMsg(this, 27637, nullptr, kT070ListKinds[kind], kT070ListLabels[kind], PeriodText(kind, value).GetString(),
                    day.GetString(), hour.GetString(), people.GetString(), made.GetString());
  }
  delete[] mails;
}

void ClT070YoyakuichiranDlg::OnCancelReservation() {
  if (!GetDlgItem(IDC_T070L_CANCEL)->IsWindowEnabled()) return;
  const long row = m_pGrid->GetCurRow();
  if (row < 0 || row >= m_lCount) return;
  // Copied, because Load at the end frees the array this row lives in.
  const StRESERVATIONLIST e = m_pList[row];
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  COleDateTime now;
  if (!mgr->GetServerDateTime(&now)) {
    msg->DispErrMsg(this, -10000, 0, "");
    return;
  }
  // The server's clock decides, not the PC's. A reservation for 15:00 can be cancelled up to and
  // including 14:00:00; later it is refused.
  if (now > e.reserved - COleDateTimeSpan(0, 1, 0, 0)) {
    msg->DispErrMsg(this, -27614, 0, "");
    return;
  }
  const std::string date = m_pGrid->GetCellText(row, 2);
  if (msg->DispNmlMsg(this, 27633, nullptr, T070ListKind(e.kind), date.c_str()) != IDYES) return;
  long count = 0;
  stRESERVATIONMAIL* mails = nullptr;
  // The recipients are fetched before the deletion because the log below needs them; a failure
  // here leaves the reservation untouched.
  if (!mgr->GetReservationMailResult(&count, &mails, 0, e.key, m_lCompanyId)) {
    delete[] mails;
    return;
  }
  if (!mgr->DeleteReservationData(e.key)) {
    delete[] mails;
    return;
  }
  msg->DispNmlMsg(this, 27635, nullptr);
  m_nChanged = 1;
  // One log record per recipient: code, name and reserved hour are queued with SetArray, then
  // InsertLogData writes them.
  for (long i = 0; i < count && mails; ++i) {
    ClLogMgr* log = ClLogMgr::Instance();
    CString at;
    at.Format("%04d/%02d/%02d %02d:00", e.reserved.GetYear(), e.reserved.GetMonth(), e.reserved.GetDay(),
              e.reserved.GetHour());
    log->SetArray(static_cast<long>(mails[i].employeeCode));
    log->SetArray(mails[i].name);
    log->SetArray(at);
    log->InsertLogData(kT070ListFunc, 27651, 4, 0, 0);
  }
  delete[] mails;
  Load();
  if (m_lCount > 0) m_pGrid->SetFocus();
}

// Overridden so that Enter is passed on as a key (13) instead of closing the dialog as the base
// OnOK would.
void ClT070YoyakuichiranDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClT070YoyakuichiranDlg::OnCancel() { EndDialog(IDCANCEL); }

void ClT070YoyakuichiranDlg::OnClose2() { EndDialog(IDCANCEL); }

void ClT070YoyakuichiranDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T070YoyakuichiranDlg.htm"); }

// Alt+F4 arrives as WM_SYSKEYDOWN, hence the two messages. F1 and F2 count only without Alt, Shift
// or Ctrl.
BOOL ClT070YoyakuichiranDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk == VK_F4 && alt) return OnCancel(), TRUE;
  if (!alt && !shift && !ctrl) {
    if (vk == VK_F1) return OnHelpBtn(), TRUE;
    if (vk == VK_F2) return OnDetail(), TRUE;
  }
  if (vk == VK_ESCAPE) {
    // While the combo is open, Escape closes only its list and reloads with the selection it then
    // has; otherwise it ends the dialog.
    if (SendDlgItemMessage(IDC_T070L_FILTER, CB_GETDROPPEDSTATE)) {
      SendDlgItemMessage(IDC_T070L_FILTER, CB_SHOWDROPDOWN, FALSE);
      OnFilter();
      return TRUE;
    }
    OnCancel();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Grid events carry the control ID in wp and a pointer to the event in lp. After a registered key
// the cancel button is set again from the current row, since each row has its own state.
LRESULT ClT070YoyakuichiranDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(IDC_T070L_GRID)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvKey) {
      const long vk = e.Long(0), cur = m_pGrid->GetCurRow();
      if (vk == VK_DOWN && cur + 1 < m_lCount) m_pGrid->SetCurRow(cur + 1);
      else if (vk == VK_UP && cur > 0) m_pGrid->SetCurRow(cur - 1);
      else if (vk == VK_TAB || vk == VK_RETURN) (e.Long(1) & 1) ? PrevDlgCtrl() : NextDlgCtrl();
      SetCancelButton(m_pGrid->GetCurRow());
    } else if (e.dispid == ClTGrid::kEvLButton) {
      SetCancelButton(e.Long(0));
    }
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
