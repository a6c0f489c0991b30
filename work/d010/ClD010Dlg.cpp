// The weekly standard and the given dates of one group's year.
#include "ClD010Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClD010Proc.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "res/D010_res.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "gdi/afxgdi.h"
#include "win/wndres.h"
#include "wlib/mtrxlst.h"

namespace {
// The helper posts function keys under this id, and the message map ties it to OnFuncKey; the two
// must agree.
constexpr UINT kD010DlgFuncKey = 1204;
HINSTANCE D010DlgModule() { return WmFindModule("QELBWORK"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClD010Dlg, CDialog)
  ON_MESSAGE(kD010DlgFuncKey, OnFuncKey)
  ON_MESSAGE(ClListCtrlSub::kMsgKeyDown, OnListKey)
  ON_MESSAGE(ClListCtrlSub::kMsgDblClk, OnListDblClk)
  ON_BN_CLICKED(IDC_D010_ADD, OnAdd)
  ON_BN_CLICKED(IDC_D010_CHANGE, OnChange)
  ON_BN_CLICKED(IDC_D010_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_D010_SET, OnSet)
  ON_BN_CLICKED(IDC_D010_HELP, OnHelp)
  ON_BN_CLICKED(IDC_D010_CANCEL, OnCancelButton)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ClD010Dlg::ClD010Dlg(CWnd* parent) : CDialog(IDD_D010, parent) {}

ClD010Dlg::~ClD010Dlg() { delete m_pSub; }

INT_PTR ClD010Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(D010DlgModule());
  return CDialog::DoModal();
}

void ClD010Dlg::SetGroup(const StD010GROUP* group) {
  if (group) m_group = *group;
}

// Copies as many entries as m_stds holds, so the caller's array must be at least that long. Call
// it before DoModal, since FillControls builds the combo boxes from the copy.
void ClD010Dlg::SetStandards(const StD010STD* stds) {
  if (stds) std::memcpy(m_stds, stds, sizeof m_stds);
}

BOOL ClD010Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, D010DlgModule(), IDD_D010, kD010DlgFuncKey, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  // The transaction opens first, so that the default week stored by the
  // load goes with a cancel too.
  long r = m_proc ? m_proc->BeginTrans() : -10007;
  if (r >= 0) r = Load();
  if (r < 0) {
    // Ends the transaction when it was opened but the load failed. The message shows the real
    // code, while DoModal returns -10005 for every failure of this step.
    if (m_proc) m_proc->RollbackIfOpen();
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  FillControls();
  FillList(0, 0);
  return TRUE;
}

// Expects an open transaction, because a year without a weekly standard gets a default one written
// at once. A negative result leaves the caller to roll back.
long ClD010Dlg::Load() {
  const long n = m_proc->GetWeek(&m_week, m_group.GroupID, Year());
  if (n < 0) return n;
  if (n == 0) {
    // The week starts on Sunday, as the combo boxes do: Std[0] gets id 2 and the other six days id
    // 1.
    m_week = StD010WEEK{m_group.GroupID, static_cast<int32_t>(Year()), {2, 1, 1, 1, 1, 1, 1}};
    if (long r = m_proc->SaveWeek(m_week); r < 0) return r;
  }
  return ReadDates();
}

long ClD010Dlg::ReadDates() {
  std::vector<StD010SPDATE> rows;
  // For 2024 the range is 20240101 to 20241231.
  const long n = m_proc->GetSpDates(&rows, m_group.GroupID, Year() * 10000 + 101, Year() * 10000 + 1231, 0);
  if (n < 0) return n;
  // One entry per day of the longest year is the limit.
  if (rows.size() > 366) rows.resize(366);
  // Swapped in only after a successful read, so a failure keeps the list that was there.
  m_dates.swap(rows);
  return 0;
}

// Runs once, from OnInitDialog: the list control is subclassed here and cannot be attached a
// second time. Later refreshes go through FillList alone.
void ClD010Dlg::FillControls() {
  for (int d = 0; d < 7; ++d) {
    // The seven combo box ids must be consecutive from Sunday on, in the order of m_week.Std.
    const UINT id = IDC_D010_SUN + d;
    SendDlgItemMessage(id, CB_RESETCONTENT, 0, 0);
    int sel = 0;
    for (int i = 0; i < 15; ++i) {
      char name[sizeof m_stds[i].StdName + 1] = {};
      std::memcpy(name, m_stds[i].StdName, sizeof m_stds[i].StdName);
      SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // Downwards, so that the first entry with the id wins; an id not in the table shows entry 0.
    for (int i = 14; i >= 0; --i)
      if (m_stds[i].StdID == m_week.Std[d]) sel = i;
    SendDlgItemMessage(id, CB_SETCURSEL, sel, 0);
  }
  char name[sizeof m_group.GroupName + 1] = {};
  std::memcpy(name, m_group.GroupName, sizeof m_group.GroupName);
  SetDlgItemText(IDC_D010_GROUP, name);
  // The year alone: the year-month text up to its 年.
  char ym[64] = {};
  if (ClD010Proc::ConvYM(m_group.CalYM, ym, sizeof ym) == 0) {
    if (char* y = std::strstr(ym, "年")) {
      char* last = y;
      while ((y = std::strstr(y + 1, "年"))) last = y;
      // Cuts just behind the last 年, so a text such as 2024年5月 becomes 2024年.
      last[std::strlen("年")] = 0;
    }
  } else {
    std::snprintf(ym, sizeof ym, "%ld年", Year());
  }
  SetDlgItemText(IDC_D010_YEAR, ym);
  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  char align[] = "0000";
  m_list.SetParam(look->GetSystemFont(), &colours, 1, align);
  // The columns are inserted further down through this object, so it has to be attached to the
  // window first.
  m_list.SubclassDlgItem(IDC_D010_LIST, this);
  int height = 12;
  LOGFONT lf{};
  // A font's lfHeight is negative when it gives the character height, hence the absolute value; 12
  // stands in when no height is known.
  if (CFont* f = look->GetSystemFont(); f && f->GetLogFont(&lf) && lf.lfHeight) height = std::abs(lf.lfHeight);
  const struct {
    const char* name;
    int width;
  } cols[] = {{"月", 2}, {"日", 2}, {"日付名称", 10}, {"就業基準", 10}};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    // Widths are multiples of the font height: at height 12 the name column is 10 * 12 = 120
    // pixels wide.
    col.cx = cols[c].width * height;
    col.pszText = const_cast<char*>(cols[c].name);
    m_list.InsertColumn(c, &col);
  }
}

// Row `row` current, or with row -1 the row of month*100+day `key`.
void ClD010Dlg::FillList(long row, long key) {
  m_list.DeleteAllItems();
  const bool any = !m_dates.empty();
  // OnChange and OnDelete test these states too, because function keys and double clicks reach
  // them without the buttons.
  GetDlgItem(IDC_D010_CHANGE)->EnableWindow(any);
  GetDlgItem(IDC_D010_DELETE)->EnableWindow(any);
  if (!any) {
    // An empty list gets one blank row so that there is a current row; the handlers refuse it
    // because its index is not below m_dates.size().
    m_list.InsertItem(0, "");
    m_list.SetCurRow(0);
    return;
  }
  for (size_t i = 0; i < m_dates.size(); ++i) {
    const StD010SPDATE& d = m_dates[i];
    wp::DateParts p{};
    wp::DateToParts(d.SetDate, &p);
    char text[32];
    std::snprintf(text, sizeof text, "%2d", p.month);
    const int at = m_list.InsertItem(static_cast<int>(i), text);
    std::snprintf(text, sizeof text, "%2d", p.day);
    m_list.SetItemText(at, 1, text);
    char name[sizeof d.DateName + 1] = {};
    std::memcpy(name, d.DateName, sizeof d.DateName);
    m_list.SetItemText(at, 2, name);
    char std[sizeof d.StdName + 1] = {};
    std::memcpy(std, d.StdName, sizeof d.StdName);
    m_list.SetItemText(at, 3, std);
    // 3 May gives 503. The first match sets row to 0 or more, which ends the search for the key.
    if (row < 0 && p.month * 100 + p.day == key) row = static_cast<long>(i);
  }
  // A key that was not found or a row past the end falls back to the first row.
  if (row < 0 || row >= static_cast<long>(m_dates.size())) row = 0;
  m_list.SetCurRow(row);
}

// Called after any failed write or read. It gives up everything done since the transaction began,
// not just the last step, then opens a new one and reloads. The rollback comes before the message
// so that the transaction is not held while the box waits for the user.
void ClD010Dlg::Restart(long code) {
  m_proc->RollbackIfOpen();
  ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
  long r = m_proc->BeginTrans();
  if (r >= 0) r = Load();
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  FillList(0, 0);
}

void ClD010Dlg::OnAdd() {
  // The zero SetDate is what puts the day dialog into add mode.
  StD010SPDATE row{};
  row.GroupID = m_group.GroupID;
  ClD010DayDlg dlg(1);
  dlg.SetRecord(&row, static_cast<short>(Year()));
  dlg.SetStandards(m_stds);
  dlg.SetProc(m_proc);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetRecord(&row);
  // Any result other than 0 is treated as a failure here, unlike the calls tested with r < 0.
  if (long r = m_proc->AddSpDate(row)) return Restart(r);
  if (long r = ReadDates(); r < 0) return Restart(r);
  wp::DateParts p{};
  wp::DateToParts(row.SetDate, &p);
  // The new row's place depends on the order of the rows read, so it is looked up by its date.
  FillList(-1, p.month * 100 + p.day);
}

void ClD010Dlg::OnChange() {
  // Either button would do for the test, since FillList enables and disables both together.
  if (!GetDlgItem(IDC_D010_DELETE)->IsWindowEnabled()) return;
  const long at = m_list.GetCurRow();
  if (at < 0 || at >= static_cast<long>(m_dates.size())) return;
  // Works on a copy, so leaving the day dialog without IDOK changes nothing in the list.
  StD010SPDATE row = m_dates[static_cast<size_t>(at)];
  ClD010DayDlg dlg(2);
  dlg.SetRecord(&row, static_cast<short>(Year()));
  dlg.SetStandards(m_stds);
  dlg.SetProc(m_proc);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetRecord(&row);
  if (long r = m_proc->UpdateSpDate(row)) return Restart(r);
  if (long r = ReadDates(); r < 0) return Restart(r);
  // The date is locked in change mode, so the row can be selected again by its old index.
  FillList(at, 0);
}

void ClD010Dlg::OnDelete() {
  if (!GetDlgItem(IDC_D010_CHANGE)->IsWindowEnabled()) return;
  const long at = m_list.GetCurRow();
  if (at < 0 || at >= static_cast<long>(m_dates.size())) return;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31101, "") != IDYES) return;
  // A copy is needed: the entry is used after the delete, and its StdID is overwritten below.
  StD010SPDATE row = m_dates[static_cast<size_t>(at)];
  const long ymd = ClD010Proc::DateToYmd(row.SetDate);
  if (long r = m_proc->DeleteSpDate(row.GroupID, ymd)) return Restart(r);
  // The day goes back to its weekday's standard of the stored week.
  StD010DAY day{};
  // A result of 0 means that the day was never generated; there is nothing to put back then and
  // only the list is read again.
  long r = m_proc->GetDayOne(row.GroupID, ymd, &day);
  if (r > 0 && day.WeekDay >= 1 && day.WeekDay <= 7) {
    // WeekDay counts from 1 and Std from 0, so weekday 1 takes Std[0].
    row.StdID = m_week.Std[day.WeekDay - 1];
    r = m_proc->ApplySpDates(m_stds, 15, &row, 1);
  }
  if (r < 0 || (r = ReadDates()) < 0) return Restart(r);
  const long n = static_cast<long>(m_dates.size());
  // After deleting the last of five rows, at is 4 and n is 4, so row 3 becomes current. With no
  // rows left FillList returns before it uses the value.
  FillList(at >= n ? n - 1 : at, 0);
}

// Save, apply and commit as one step: a failure leaves nothing of it.
void ClD010Dlg::OnSet() {
  for (int d = 0; d < 7; ++d) {
    long sel = static_cast<long>(SendDlgItemMessage(IDC_D010_SUN + d, CB_GETCURSEL, 0, 0));
    if (sel < 0 || sel >= 15) sel = 0;
    m_week.Std[d] = m_stds[sel].StdID;
  }
  m_week.GroupID = m_group.GroupID;
  m_week.CalYY = static_cast<int32_t>(Year());
  if (long r = m_proc->SaveWeek(m_week); r < 0) return Restart(r);
  // Answering no still saves and commits the weekly standard and the date changes; only the
  // calendar days stay as they are.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31100, "") == IDYES) {
    if (long r = m_proc->ApplyStandards(m_week, m_stds, 15, m_dates.data(), static_cast<long>(m_dates.size())); r < 0)
      return Restart(r);
  }
  if (long r = m_proc->CommitTrans(); r < 0) return Restart(r);
  EndDialog(IDOK);
}

// Shared by the helper's function keys and the list's own key message, so the keys act the same
// wherever the focus is.
void ClD010Dlg::Key(UINT key) {
  switch (key) {
    case VK_F1: OnHelp(); break;
    case VK_F2: OnChange(); break;
    case VK_F3: OnAdd(); break;
    case VK_F4: OnDelete(); break;
    case VK_F12: OnSet(); break;
    default: break;
  }
}

LRESULT ClD010Dlg::OnFuncKey(WPARAM key, LPARAM) {
  Key(static_cast<UINT>(key));
  return 0;
}

LRESULT ClD010Dlg::OnListKey(WPARAM key, LPARAM) {
  Key(static_cast<UINT>(key));
  return 0;
}

LRESULT ClD010Dlg::OnListDblClk(WPARAM, LPARAM) {
  OnChange();
  return 0;
}

void ClD010Dlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "D/D010dialog.htm"); }

void ClD010Dlg::OnOK() {
  // In the list, Enter only moves on to the next control and does not reach the helper.
  if (::GetFocus() == m_list.GetSafeHwnd()) {
    NextDlgCtrl();
    return;
  }
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClD010Dlg::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  OnCancelButton();
}

void ClD010Dlg::OnCancelButton() {
  // Takes back everything since the transaction began: added, changed and deleted dates as well as
  // a default week.
  if (m_proc) m_proc->RollbackIfOpen();
  EndDialog(IDCANCEL);
}

void ClD010Dlg::OnDestroy() {
  // Catches a window that goes away by another route. It also runs after OnSet has committed, and
  // so counts on the commit having closed the transaction.
  if (m_proc) m_proc->RollbackIfOpen();
  CDialog::OnDestroy();
}
