// Dialog 10153: initialisation, the substitute-holiday panel, its masks and
// checks, the whole check and the save. The grid is in ZanTimeGrid.cpp.
#include "ClPayZanTimeDlg.h"

#include <cstdio>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClPayZanTimeAccess.h"
#include "win/globalmem.h"

#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClPayZanTimeProc.h"
#include "ClTblAcr.h"
#include "KyoDlg.h"
#include "Statictip.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "res/ZAMBKYO_res.h"
#include "win/afxview.h"
#include "win/ctl.h"
#include "wlib/converttime.h"

namespace {

// Runs the overtime entry for a list of employees: a grid with one row each and a panel for
// substitute days over three months. ChangeStaff loads a row's records into m_now, m_last and
// m_before, shows them and masks what may not be entered. Edits go back through EditReFormat or
// UpdateView, which store the records in m_pProc, and UpdateView also recalculates. Saving checks
// the current entry, then the stored records of the others, and has m_pProc write. In mode 3 the
// panel is hidden and its edits are not read.
const UINT kDayEdits[] = {IDC_ZT_DAY_B, IDC_ZT_DAY_L, IDC_ZT_DAY_T, IDC_ZT_ACQ_L2, IDC_ZT_ACQ_T1, IDC_ZT_ACQ_T2};
const UINT kTimeEdits[] = {IDC_ZT_ZAN_B, IDC_ZT_ZAN_L, IDC_ZT_ZAN_T};
// Checked on saving in this order.
const UINT kCheckOrder[] = {IDC_ZT_DAY_B, IDC_ZT_DAY_L, IDC_ZT_DAY_T,  IDC_ZT_ZAN_B, IDC_ZT_ZAN_L,
                            IDC_ZT_ZAN_T, IDC_ZT_ACQ_L2, IDC_ZT_ACQ_T1, IDC_ZT_ACQ_T2};
// The two groups cover the panel and are switched as a whole by SetMask. The smaller sets below
// are parts of them, which MaskBeforeDonyu disables and empties afterwards.
const UINT kInputGroup[] = {IDC_ZT_PANEL,  IDC_ZT_SUBSTYN, IDC_ZT_HEAD_TIME, IDC_ZT_HEAD_DAY, IDC_ZT_HEAD_ZAN,
                            IDC_ZT_TITLE_B, IDC_ZT_TIME_B, IDC_ZT_DAY_B,     IDC_ZT_ZAN_B,    IDC_ZT_TITLE_L,
                            IDC_ZT_TIME_L, IDC_ZT_DAY_L,   IDC_ZT_ZAN_L,     IDC_ZT_TITLE_T,  IDC_ZT_TIME_T,
                            IDC_ZT_DAY_T,  IDC_ZT_ZAN_T,   IDC_ZT_DAYHOURS_L, IDC_ZT_DAYHOURS};
const UINT kTakingGroup[] = {IDC_ZT_TAKEN,    IDC_ZT_JOGEN_L,  IDC_ZT_JOGEN,    IDC_ZT_JOGEN_U,  IDC_ZT_GRANT_B_L,
                             IDC_ZT_GRANT_B,  IDC_ZT_OP1,      IDC_ZT_ACQ_L2_L, IDC_ZT_ACQ_L2,   IDC_ZT_OP2,
                             IDC_ZT_ACQ_T1_L, IDC_ZT_ACQ_T1,   IDC_ZT_OP3,      IDC_ZT_CARRY1_L, IDC_ZT_CARRY1,
                             IDC_ZT_GRANT_L_L, IDC_ZT_GRANT_L, IDC_ZT_OP4,      IDC_ZT_ACQ_T2_L, IDC_ZT_ACQ_T2,
                             IDC_ZT_OP5,      IDC_ZT_CARRY2_L, IDC_ZT_CARRY2,   IDC_ZT_TOTAL_L,  IDC_ZT_TOTAL,
                             IDC_ZT_TOTAL_U};
const UINT kLineB[] = {IDC_ZT_TITLE_B, IDC_ZT_TIME_B, IDC_ZT_DAY_B, IDC_ZT_ZAN_B};
const UINT kLineL[] = {IDC_ZT_TITLE_L, IDC_ZT_TIME_L, IDC_ZT_DAY_L, IDC_ZT_ZAN_L};
const UINT kTaking1[] = {IDC_ZT_GRANT_B_L, IDC_ZT_GRANT_B, IDC_ZT_ACQ_L2_L, IDC_ZT_ACQ_L2,
                         IDC_ZT_ACQ_T1_L,  IDC_ZT_ACQ_T1,  IDC_ZT_CARRY1_L, IDC_ZT_CARRY1};
const UINT kTaking2[] = {IDC_ZT_GRANT_L_L, IDC_ZT_GRANT_L, IDC_ZT_ACQ_T2_L, IDC_ZT_ACQ_T2, IDC_ZT_CARRY2_L,
                         IDC_ZT_CARRY2};

// The sign is written separately because integer division would lose it: -50 / 100 is 0, yet the
// text has to be -0.50. 150 gives 1.50 and 5 gives 0.05.
CString Days(long hundredths) {
  CString s;
  s.Format("%s%ld.%02ld", hundredths < 0 ? "-" : "", (hundredths < 0 ? -hundredths : hundredths) / 100,
           (hundredths < 0 ? -hundredths : hundredths) % 100);
  return s;
}

CString Time(long t) {
  CString s;
  CConvertTime().ConvertTime(s, static_cast<LONG>(t), 0, 1, 0, 0);
  return s;
}

// Reads days into hundredths: 1.50 gives 1 * 100 + 50 = 150. The fraction is read as a whole
// number, so two decimals must stand in the text once CheckDay is done with it. The check works on
// a copy, and a text it refuses counts as 0.
long DaysOf(const CString& text) {
  CString t = text;
  if (ClPayZanTimeDlg::CheckDay(t) != 0) return 0;
  long whole = 0, frac = 0;
  std::sscanf(t.GetString(), "%ld.%ld", &whole, &frac);
  return whole * 100 + frac;
}

// A text the converter refuses counts as 0, as in DaysOf.
long TimeOf(const CString& text) {
  LONG v = 0;
  return CConvertTime().ConvertTime(&v, text.GetString(), 1, 0, 0) ? v : 0;
}

}  // namespace

// The nine edits share one pair of focus handlers. These get no control id, so OnSetFocusCommon
// finds the edit by the focus and remembers it for the other.
BEGIN_MESSAGE_MAP(ClPayZanTimeDlg, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_ZT_OK, OnBkyoZantimeOk)
  ON_BN_CLICKED(IDC_ZT_CANCEL, OnBkyoZantimeCancel)
  ON_BN_CLICKED(IDC_ZT_HELP, OnBkyoZantimeHelp)
  ON_BN_CLICKED(IDC_ZT_INPUTMODE, OnBkyoZantimeInputmode)
  ON_BN_CLICKED(IDC_ZT_SUBSTYN, OnBkyoZantimeSubstitutionyn)
  ON_EN_SETFOCUS(IDC_ZT_DAY_B, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_DAY_L, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_DAY_T, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ZAN_B, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ZAN_L, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ZAN_T, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ACQ_L2, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ACQ_T1, OnSetFocusCommon)
  ON_EN_SETFOCUS(IDC_ZT_ACQ_T2, OnSetFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_DAY_B, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_DAY_L, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_DAY_T, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ZAN_B, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ZAN_L, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ZAN_T, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ACQ_L2, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ACQ_T1, OnKillFocusCommon)
  ON_EN_KILLFOCUS(IDC_ZT_ACQ_T2, OnKillFocusCommon)
END_MESSAGE_MAP()

ClPayZanTimeDlg::ClPayZanTimeDlg(long group, long* ids, int count, unsigned long payYM, unsigned long mode,
                                 unsigned long first, CWnd* parent, int* changed, int* perEmployee)
    : CDialog(IDD_BKYO_ZANTIME, parent),
      m_group(group),
      m_ids(ids),
      m_count(count),
      m_payYM(payYM),
      m_mode(mode),
      m_first(first),
      m_pChanged(changed ? changed : &m_ownChanged),
      m_pPerEmployee(perEmployee),
      m_pLook(new _SLOOKPARAMS{}) {}

// OnInitDialog can stop early, so some of these pointers may still be null; delete accepts that,
// while the brushes are tested first.
ClPayZanTimeDlg::~ClPayZanTimeDlg() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pProc;
  delete m_pSub;
  delete m_pLook;
  if (m_focusBrush) DeleteObject(m_focusBrush);
  if (m_whiteBrush) DeleteObject(m_whiteBrush);
}

// The resource switch lasts until the modal loop has ended, since `use` lives until the return.
INT_PTR ClPayZanTimeDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClPayZanTimeDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ZT_GRID, m_grid);
}

// The order matters: m_pProc must be initialised before the grid and the month titles are filled
// from it, and the look must be read before the focus brush takes its colour. Each early exit ends
// the dialog with an error code instead of IDOK or IDCANCEL.
BOOL ClPayZanTimeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  m_pProc = new (std::nothrow) ClPayZanTimeProc(m_group, m_ids, m_count, m_payYM, m_mode);
  if (!m_pProc) {
    EndDialog(-10000);
    return FALSE;
  }
  if (long r = m_pProc->Init()) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    EndDialog(static_cast<int>(r));
    return FALSE;
  }
  // Employees without a unit price are only reported; the dialog opens all the same.
  if (!m_pProc->Unpriced().empty()) {
    ClMsgMgr::Instance()->SetDtlMsg(m_pProc->Unpriced().c_str());
    ClMsgMgr::Instance()->DispErrMsg(this, -10028, 0, nullptr);
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, KyoModule(), IDD_BKYO_ZANTIME, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  ClLookMgr::Instance()->GetLookParams(m_pLook);
  m_pProc->GetJikangaiLimitTime(&m_limit);
  SetTGrid();
  SetTGridText();
  SetMonthTitles();
  // -1 means that no row is entered yet. With an empty list it stays so, and EditReFormat and
  // UpdateView then return without touching a record.
  m_curRow = m_curCol = m_prevRow = m_prevCol = -1;
  // A starting row outside the list falls back to the first one: with 3 employees, 2 is kept and 3
  // becomes 0.
  const long first = m_first < static_cast<unsigned long>(m_pProc->Count()) ? static_cast<long>(m_first) : 0;
  if (m_pProc->Count() > 0) OnCellEnterTgrid(first, 2);
  m_visibleRows = m_grid.GetRowsInView();
  m_focusBrush = CreateSolidBrush(m_pLook->gridFocus);
  m_whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
  // Five characters hold a day text such as 99.99, six a time such as 999:59.
  for (UINT id : kDayEdits) SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, 5, 0);
  for (UINT id : kTimeEdits) SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, 6, 0);
  if (m_mode == 3) {
    Show(IDC_ZT_INPUTMODE, false);
    SetWindowText("残業入力");
  }
  const struct {
    UINT id;
    long tip;
  } tips[2] = {{IDC_ZT_HINT_GRID, m_mode == 3 ? 167L : 165L}, {IDC_ZT_HINT_PANEL, 166L}};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  // Until here OnKillFocusCommon does nothing, so focus changes while the dialog is being built do
  // not store half-filled edits.
  m_init = true;
  // After the dialog is shown and active: the grid's current cell.
  PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_grid.m_hWnd), TRUE);
  // FALSE tells the dialog manager not to set the focus itself, which the message posted above
  // takes care of.
  return FALSE;
}

// Opens the dialog for a whole group in the current pay month, in mode 0 and starting at the first
// row. A group without employees is reported as -15100 and no dialog is opened.
long ClPayZanTimeDlg::RunForGroup(CWnd* parent, long group) {
  long latest = 0, first = 0;
  ClGyomuMgr::Instance()->GetNowYM(&latest, &first);
  ClPayZanTimeAccess access;
  HGLOBAL h = nullptr;
  long n = 0;
  long r = access.ReadGroupStaffIds(&h, group, &n);
  if (r == 0 && n == 0) r = -15100;
  if (r != 0) {
    ClMsgMgr::Instance()->DispErrMsg(parent, r, 0, nullptr);
    return r;
  }
  // The block holds 4-byte ids, so they are converted one by one to long. The dialog is given the
  // address of this array and not a copy, so the vector has to live until DoModal returns.
  std::vector<long> ids(static_cast<size_t>(n));
  const auto* p = static_cast<const int32_t*>(GlobalLock(h));
  for (long i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = p[i];
  GlobalUnlock(h);
  GlobalFree(h);
  ClPayZanTimeDlg dlg(group, ids.data(), static_cast<int>(n), static_cast<unsigned long>(latest), 0, 0, parent,
                      nullptr, nullptr);
  return static_cast<long>(dlg.DoModal());
}

void ClPayZanTimeDlg::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

void ClPayZanTimeDlg::Show(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// Emptying clears the values of a masked line (edits and figures), never
// its titles.
void ClPayZanTimeDlg::Empty(UINT id) {
  static const UINT kValues[] = {IDC_ZT_TIME_B, IDC_ZT_TIME_L, IDC_ZT_GRANT_B, IDC_ZT_GRANT_L,
                                 IDC_ZT_CARRY1, IDC_ZT_CARRY2};
  bool value = IsDayEdit(id) || IsTimeEdit(id);
  for (UINT v : kValues) value = value || v == id;
  if (!value) return;
  CWnd* w = GetDlgItem(static_cast<int>(id));
  // Only a disabled control is emptied, so callers must disable it first.
  if (w && !w->IsWindowEnabled()) w->SetWindowText("");
}

CString ClPayZanTimeDlg::Text(UINT id) const {
  CString s;
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->GetWindowText(s);
  return s;
}

void ClPayZanTimeDlg::SetText(UINT id, const char* text) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->SetWindowText(text);
}

bool ClPayZanTimeDlg::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

bool ClPayZanTimeDlg::IsDayEdit(UINT id) {
  for (UINT d : kDayEdits)
    if (d == id) return true;
  return false;
}

bool ClPayZanTimeDlg::IsTimeEdit(UINT id) {
  for (UINT d : kTimeEdits)
    if (d == id) return true;
  return false;
}

void ClPayZanTimeDlg::SetMonthTitles() {
  long t = 0, l = 0, b = 0;
  // The months come as yyyymm and % 100 leaves the month: 202404 gives 4. The order is this month,
  // last month, the month before.
  m_pProc->GetPayYM(&t, &l, &b);
  CString s;
  s.Format("%d月(&C)", static_cast<int>(b % 100)), SetText(IDC_ZT_TITLE_B, s);
  s.Format("%d月(&D)", static_cast<int>(l % 100)), SetText(IDC_ZT_TITLE_L, s);
  s.Format("%d月(&E)", static_cast<int>(t % 100)), SetText(IDC_ZT_TITLE_T, s);
  s.Format("対象日数(%d月)", static_cast<int>(b % 100)), SetText(IDC_ZT_GRANT_B_L, s);
  s.Format("対象日数(%d月)", static_cast<int>(l % 100)), SetText(IDC_ZT_GRANT_L_L, s);
  s.Format("取得日数(%d月)", static_cast<int>(l % 100)), SetText(IDC_ZT_ACQ_L2_L, s);
  s.Format("取得日数(%d月)", static_cast<int>(t % 100)), SetText(IDC_ZT_ACQ_T1_L, s);
  SetText(IDC_ZT_ACQ_T2_L, s);
}

// The upper limit for taking days, in hundredths: 200 from the month before plus 150 from last
// month, less 100 already taken last month from the older days, gives 250, shown as 2.50.
long ClPayZanTimeDlg::GetJogen() const {
  return static_cast<long>(m_before.SubstitutionDay) + m_last.SubstitutionDay - m_last.AcquisitionDay2;
}
// What is left of the days of the month before after last month's and this month's taking: 200 -
// 100 - 50 = 50, or 0.50. Above 0 or below 0 it stops the save.
long ClPayZanTimeDlg::GetCarry1() const {
  return static_cast<long>(m_before.SubstitutionDay) - m_last.AcquisitionDay2 - m_now.AcquisitionDay1;
}
// What is left of last month's days after this month's taking: 150 - 100 = 50. A rest is allowed
// here, but less than 0 is an error.
long ClPayZanTimeDlg::GetCarry2() const {
  return static_cast<long>(m_last.SubstitutionDay) - m_now.AcquisitionDay2;
}

// Loads the row's employee and refreshes the whole panel. When the read fails, the members and the
// display stay with the previous employee.
void ClPayZanTimeDlg::ChangeStaff(long row) {
  int changed = 0;
  if (m_pProc->ReadStaffIdx(static_cast<unsigned long>(row), &changed, 0) != 0) return;
  m_pProc->GetStaffIdx(&m_staff, static_cast<unsigned long>(row));
  m_pProc->GetSHEDTData(&m_shed);
  m_pProc->GetPZANTData(&m_now, &m_last, &m_before, static_cast<unsigned long>(row));
  SetPzanToEdit();
  long target = m_pProc->GetPhedSubstitutionHolidayTime();
  // The shown time is capped; the value held by m_pProc is not changed. UpdateView applies the
  // same cap, so both must be changed together.
  if (target > 4464000) target = 4464000;
  SetText(IDC_ZT_TIME_T, Time(target));
  SetText(IDC_ZT_TIME_L, Time(m_staff.SubstitutionHolidayTime1));
  SetText(IDC_ZT_TIME_B, Time(m_staff.SubstitutionHolidayTime2));
  CString s;
  // 6000 units make an hour and 100 a minute: 46500 gives 46500 / 6000 = 7 hours and 465 % 60 = 45
  // minutes.
  s.Format("%d時間%2d分", static_cast<int>(m_shed.ShugyoTimeDay / 6000),
           static_cast<int>(m_shed.ShugyoTimeDay / 100 % 60));
  SetText(IDC_ZT_DAYHOURS, s);
  // The boxes have to be set before SetMask at the end, which reads the substitution box to decide
  // whether this month's line is open.
  CheckDlgButton(IDC_ZT_INPUTMODE, m_now.ZanKinInputMode ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ZT_SUBSTYN, m_now.SubstitutionYN ? BST_CHECKED : BST_UNCHECKED);
  SetPzanToTGrid(row, m_now);
  StTMESINFO tm{};
  tm.ShainID = m_staff.ShainId;
  tm.PayYM = static_cast<int32_t>(m_payYM);
  if (ClTblAcr::Instance()->SearchTmesInfo(&tm) > 0) {
    s.Format("勤怠データ情報　【限度時間～60時間迄】%3ld時間%2ld分　【60時間超】%3ld時間%2ld分",
             static_cast<long>(tm.Between45and60 / 6000), static_cast<long>(tm.Between45and60 / 100 % 60),
             static_cast<long>(tm.Over60 / 6000), static_cast<long>(tm.Over60 / 100 % 60));
  } else {
    s = "";
  }
  SetText(IDC_ZT_SUMMARY, s);
  SetZantimeStyle();
  SetMask();
}

void ClPayZanTimeDlg::SetPzanToEdit() {
  SetText(IDC_ZT_DAY_B, Days(m_before.SubstitutionDay));
  SetText(IDC_ZT_DAY_L, Days(m_last.SubstitutionDay));
  SetText(IDC_ZT_DAY_T, Days(m_now.SubstitutionDay));
  SetText(IDC_ZT_ZAN_B, Time(m_before.SubstitutionZanTime));
  SetText(IDC_ZT_ZAN_L, Time(m_last.SubstitutionZanTime));
  SetText(IDC_ZT_ZAN_T, Time(m_now.SubstitutionZanTime));
  SetText(IDC_ZT_ACQ_L2, Days(m_last.AcquisitionDay2));
  SetText(IDC_ZT_ACQ_T1, Days(m_now.AcquisitionDay1));
  SetText(IDC_ZT_ACQ_T2, Days(m_now.AcquisitionDay2));
  // The grant figures are the same days as the edits above, taken from their text, so these edits
  // must be filled first.
  SetText(IDC_ZT_GRANT_B, Text(IDC_ZT_DAY_B));
  SetText(IDC_ZT_GRANT_L, Text(IDC_ZT_DAY_L));
  SetText(IDC_ZT_JOGEN, Days(GetJogen()));
  SetText(IDC_ZT_CARRY1, Days(GetCarry1()));
  SetText(IDC_ZT_CARRY2, Days(GetCarry2()));
  SetText(IDC_ZT_TOTAL, Days(GetCarry1() + GetCarry2()));
}

// Overwrites just the nine fields that have an edit. The records must have been fetched beforehand
// so that their other fields keep their values.
void ClPayZanTimeDlg::GetPzanFromEdit() {
  m_before.SubstitutionDay = static_cast<int32_t>(DaysOf(Text(IDC_ZT_DAY_B)));
  m_last.SubstitutionDay = static_cast<int32_t>(DaysOf(Text(IDC_ZT_DAY_L)));
  m_now.SubstitutionDay = static_cast<int32_t>(DaysOf(Text(IDC_ZT_DAY_T)));
  m_before.SubstitutionZanTime = static_cast<int32_t>(TimeOf(Text(IDC_ZT_ZAN_B)));
  m_last.SubstitutionZanTime = static_cast<int32_t>(TimeOf(Text(IDC_ZT_ZAN_L)));
  m_now.SubstitutionZanTime = static_cast<int32_t>(TimeOf(Text(IDC_ZT_ZAN_T)));
  m_last.AcquisitionDay2 = static_cast<int32_t>(DaysOf(Text(IDC_ZT_ACQ_L2)));
  m_now.AcquisitionDay1 = static_cast<int32_t>(DaysOf(Text(IDC_ZT_ACQ_T1)));
  m_now.AcquisitionDay2 = static_cast<int32_t>(DaysOf(Text(IDC_ZT_ACQ_T2)));
}

// Stores the edits and shows them again from the records, which brings the formats and the derived
// figures up to date. Nothing is recalculated here; that is left to UpdateView. SetPzanToEdit also
// fills masked lines, so the masks are applied again after it.
void ClPayZanTimeDlg::EditReFormat() {
  if (m_curRow < 0) return;
  const unsigned long row = static_cast<unsigned long>(m_curRow);
  if (long r = m_pProc->GetPZANTData(&m_now, &m_last, &m_before, row)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  GetPzanFromEdit();
  m_pProc->SetPZANTData(&m_now, &m_last, &m_before, row);
  SetPzanToEdit();
  MaskBeforeDonyu();
}

// Takes the grid row, the panel and the boxes into the stored records and recalculates. Without
// redisplay the members are refreshed but the controls are left alone, as ChangeStaffCheckError
// needs it.
long ClPayZanTimeDlg::UpdateView(bool redisplay) {
  if (m_curRow < 0) return 0;
  const unsigned long row = static_cast<unsigned long>(m_curRow);
  if (long r = m_pProc->GetPZANTData(&m_now, &m_last, &m_before, row)) return r;
  GetPzanFromTGrid(m_curRow, &m_now);
  // In mode 3 the panel is hidden, so its fields keep the values just fetched from m_pProc. The
  // input mode is then set to 1 whatever the box says.
  if (m_mode != 3) GetPzanFromEdit();
  m_now.ZanKinInputMode = Checked(IDC_ZT_INPUTMODE) || m_mode == 3 ? 1 : 0;
  if (m_mode != 3) m_now.SubstitutionYN = Checked(IDC_ZT_SUBSTYN) ? 1 : 0;
  // Fetched before SetPZANTData, so these are still the values from before the entry; they are put
  // back when the calculation is refused.
  StPZANINFO was[3]{};
  if (long r = m_pProc->GetPZANTData(&was[0], &was[1], &was[2], row)) return r;
  if (long r = m_pProc->SetPZANTData(&m_now, &m_last, &m_before, row)) return r;
  // A locked employee is stored without being recalculated.
  if (m_staff.LockFlag == 0)
    if (long r = m_pProc->Calc(row)) {
      // Refused (no unit price): the entry goes back to what it was.
      m_pProc->SetPZANTData(&was[0], &was[1], &was[2], row);
      m_now = was[0], m_last = was[1], m_before = was[2];
      if (redisplay) SetPzanToTGrid(m_curRow, m_now), SetPzanToEdit();
      return r;
    }
  // The calculation may have changed the stored entry, so the members are fetched again before
  // anything is shown.
  m_pProc->GetStaffIdx(&m_staff, row);
  m_pProc->GetPZANTData(&m_now, &m_last, &m_before, row);
  if (!redisplay) return 0;
  SetPzanToTGrid(m_curRow, m_now);
  long target = m_pProc->GetPhedSubstitutionHolidayTime();
  if (target > 4464000) target = 4464000;
  SetText(IDC_ZT_TIME_T, Time(target));
  return 0;
}

void ClPayZanTimeDlg::MaskBeforeDonyu() {
  long donyu = 0, t = 0, l = 0, b = 0;
  m_pProc->GetDonyuYM(&donyu);
  m_pProc->GetPayYM(&t, &l, &b);
  auto mask = [&](const UINT* ids, size_t n) {
    // Two passes, because Empty skips a control that is still enabled.
    for (size_t i = 0; i < n; ++i) Enable(ids[i], false);
    for (size_t i = 0; i < n; ++i) Empty(ids[i]);
  };
#define WM_MASK(a) mask(a, sizeof(a) / sizeof(a[0]))
  // When this month is the introduction month there are no earlier months to enter, so both
  // earlier lines and both taking lines are closed.
  if (t == donyu) {
    WM_MASK(kLineB), WM_MASK(kLineL), WM_MASK(kTaking1), WM_MASK(kTaking2);
  }
  // When last month is the introduction month, or there is no record for the month before, only
  // the oldest line and the taking from its days are closed.
  if (l == donyu || m_staff.PzanExistFlag2 == 0) WM_MASK(kLineB), WM_MASK(kTaking1);
  // The days taken last month belong to the set kTaking1, which the case above may have left open.
  // They are stored in last month's record, so without that record they are closed here by name.
  if (m_staff.PzanExistFlag1 == 0) {
    const UINT acq[] = {IDC_ZT_ACQ_L2_L, IDC_ZT_ACQ_L2};
    WM_MASK(kLineL), WM_MASK(kTaking2), WM_MASK(acq);
  }
  if (m_staff.LockFlag == 1 && m_staff.PzanExistFlag == 0) {
    const UINT line[] = {IDC_ZT_TIME_T, IDC_ZT_DAY_T, IDC_ZT_ZAN_T};
    for (UINT id : line) SetText(id, "");
  }
#undef WM_MASK
}

void ClPayZanTimeDlg::SetMask() {
  if (m_mode == 3) {
    for (UINT id : kInputGroup) Enable(id, false), Show(id, false);
    for (UINT id : kTakingGroup) Enable(id, false), Show(id, false);
    Enable(IDC_ZT_HINT_PANEL, false), Show(IDC_ZT_HINT_PANEL, false);
    // The grid and its frame reach down to the bottom of the panel.
    CRect taken, frame, grid;
    // The panel's last control keeps its place while hidden, so its bottom still gives the target.
    // Tops and widths stay and the heights are counted from that bottom, so a repeated call for
    // another employee gives the same size.
    GetDlgItem(IDC_ZT_TAKEN)->GetWindowRect(&taken);
    GetDlgItem(IDC_ZT_GRIDFRAME)->GetWindowRect(&frame);
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&taken), ScreenToClient(&frame), ScreenToClient(&grid);
    GetDlgItem(IDC_ZT_GRIDFRAME)->MoveWindow(frame.left, frame.top, frame.Width(), taken.bottom - frame.top);
    m_grid.MoveWindow(grid.left, grid.top, grid.Width(), taken.bottom - 10 - grid.top);
    Show(IDC_ZT_SUMMARY, false);
  } else if (m_pProc->CheckDaitaiTaiou() == 1 && m_staff.LockFlag == 0) {
    // Everything is opened first and then closed piece by piece. The order matters, since the
    // substitution box and this month's line are part of the group being enabled.
    for (UINT id : kInputGroup) Enable(id, true), Show(id, true);
    for (UINT id : kTakingGroup) Enable(id, true), Show(id, true);
    if (!Checked(IDC_ZT_SUBSTYN))
      for (UINT id : {IDC_ZT_TITLE_T, IDC_ZT_TIME_T, IDC_ZT_DAY_T, IDC_ZT_ZAN_T}) Enable(id, false);
    MaskBeforeDonyu();
    if (m_pProc->CheckExistDaitai() == 0) Enable(IDC_ZT_SUBSTYN, false);
  } else {
    // A locked employee, or one for whom substitute days do not apply, still sees the figures but
    // cannot change them.
    for (UINT id : kInputGroup) Enable(id, false), Show(id, true);
    for (UINT id : kTakingGroup) Enable(id, false), Show(id, true);
    MaskBeforeDonyu();
  }
  Enable(IDC_ZT_INPUTMODE, !(m_staff.LockFlag == 1 || m_mode == 3));
}

void ClPayZanTimeDlg::OnSetFocusCommon() {
  CWnd* f = GetFocus();
  if (!f) return;
  // The id and the text are kept for OnKillFocusCommon, which needs to know the edit being left
  // and what to restore after a bad entry.
  m_focusEdit = static_cast<UINT>(f->GetDlgCtrlID());
  f->GetWindowText(m_focusText);
  f->SendMessage(EM_SETSEL, 0, -1);
  f->Invalidate();
}

void ClPayZanTimeDlg::OnKillFocusCommon() {
  const UINT id = m_focusEdit;
  // Cleared before anything else, so a second call without a new focus finds 0 and returns.
  m_focusEdit = 0;
  if (!m_init || !id) return;
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->Invalidate();
  if (m_grid.m_nMouseActivate) return;  // the grid's check takes over
  CString text = Text(id);
  const long r = IsDayEdit(id) ? CheckDay(text) : CheckTime(text);
  if (r == 0) {
    SetText(id, text);
  } else if (text.IsEmpty() || Text(id).IsEmpty()) {
    SetText(id, IsDayEdit(id) ? "0.00" : "0:00");
  } else {
    SetText(id, m_focusText);
  }
  EditReFormat();
}

void ClPayZanTimeDlg::OnBkyoZantimeInputmode() {
  if (!Checked(IDC_ZT_INPUTMODE)) {
    // The click has already cleared the box. It is set again while the question is open, and
    // cleared only on Yes, so a refusal leaves the input mode as it was.
    CheckDlgButton(IDC_ZT_INPUTMODE, BST_CHECKED);
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 10800, nullptr) != IDYES) {
      m_grid.SetFocus();
      return;
    }
    CheckDlgButton(IDC_ZT_INPUTMODE, BST_UNCHECKED);
  }
  SetZantimeStyle();
  if (Checked(IDC_ZT_INPUTMODE)) m_grid.SetFocus();
}

void ClPayZanTimeDlg::OnBkyoZantimeSubstitutionyn() {
  const bool on = Checked(IDC_ZT_SUBSTYN);
  for (UINT id : {IDC_ZT_TITLE_T, IDC_ZT_TIME_T, IDC_ZT_DAY_T, IDC_ZT_ZAN_T}) Enable(id, on);
  // The two entries are zeroed before UpdateView reads the edits, so switching off also clears the
  // stored values.
  if (!on) {
    SetText(IDC_ZT_DAY_T, "0.00");
    SetText(IDC_ZT_ZAN_T, "0:00");
  }
  if (long r = UpdateView()) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
  SetPzanToEdit();
}

// Gives 0 or the first error, with the control to focus in focusId. Without `full` only the form
// of the texts is checked; with it the entry is also stored through UpdateView and the rules
// between the months are checked on the result.
long ClPayZanTimeDlg::ChangeStaffCheckError(UINT* focusId, int full) {
  if (!focusId) return -10007;
  if (m_staff.LockFlag == 1) return 0;
  if (m_curRow >= 0 && m_curCol >= 0 && CellEditable(m_curCol)) {
    CString cell = m_grid.GetCellText(m_curRow, m_curCol).c_str();
    // Columns from 22 on hold money and the ones before them times, so each needs its own check.
    const long r = m_curCol >= 22 ? CheckMoney(cell) : CheckTime(cell);
    if (r) {
      *focusId = IDC_ZT_GRID;
      return r;
    }
  }
  if (m_mode == 3) return 0;
  for (UINT id : kCheckOrder) {
    CWnd* w = GetDlgItem(static_cast<int>(id));
    // Masked edits may be empty and are passed over.
    if (!w || !w->IsWindowEnabled()) continue;
    CString text = Text(id);
    const long r = IsDayEdit(id) ? CheckDay(text) : CheckTime(text);
    if (r) {
      *focusId = id;
      return r;
    }
  }
  if (!full) return 0;
  if (long r = UpdateView(false)) return r;
  // Substitution is switched on and there is time to substitute, at least one minute at 100 units
  // each, but neither days nor remaining time were entered.
  if (m_now.SubstitutionYN == 1 && m_pProc->GetPhedSubstitutionHolidayTime() >= 100 && m_now.SubstitutionDay == 0 &&
      m_now.SubstitutionZanTime == 0) {
    *focusId = IDC_ZT_DAY_T;
    return -10817;
  }
  if (m_pProc->CheckDaitaiTaiou() == 1 && m_before.SubstitutionZanTime > 0) {
    *focusId = IDC_ZT_ZAN_B;
    return -10818;
  }
  // The carry is in hundredths, so 1 is already 0.01 day: days of the month before must be used up
  // by now, while too many taken is the separate error below.
  if (GetCarry1() >= 1) {
    *focusId = IDC_ZT_ACQ_T1;
    return -10819;
  }
  if (GetCarry1() < 0) {
    *focusId = IDC_ZT_ACQ_T1;
    return -10820;
  }
  if (GetCarry2() < 0) {
    *focusId = IDC_ZT_ACQ_T2;
    return -10820;
  }
  return 0;
}

// The current row is checked in full first, which also stores it. The others are checked from
// their stored records, because only the current row has its values in controls.
long ClPayZanTimeDlg::CheckError(UINT* focusId) {
  if (!focusId) return -10007;
  if (long r = ChangeStaffCheckError(focusId, 1)) return r;
  if (m_mode == 3) return 0;
  for (long i = 0; i < m_pProc->Count(); ++i) {
    StPAYZANSTAFFINDEX e{};
    StPZANINFO t{}, l{}, b{};
    m_pProc->GetStaffIdx(&e, static_cast<unsigned long>(i));
    if (e.LockFlag != 0) continue;
    m_pProc->GetPZANTData(&t, &l, &b, static_cast<unsigned long>(i));
    long r = 0;
    if (m_pProc->CheckDaitaiTaiou() == 1 && b.SubstitutionZanTime > 0) {
      *focusId = IDC_ZT_ZAN_B, r = -10818;
    } else if (static_cast<long>(b.SubstitutionDay) - l.AcquisitionDay2 - t.AcquisitionDay1 > 0) {
      *focusId = IDC_ZT_ACQ_T1, r = -10819;
    }
    if (r) {
      // Moves to the employee with the error, so that the control in focusId shows the values the
      // message is about. Locked rows were skipped above.
      if (i != m_curRow) m_grid.MoveCurCell(i, 2);
      return r;
    }
  }
  return 0;
}

// A failed save shows its message and keeps the dialog open with what was
// entered: nothing was written (the transaction was rolled back).
void ClPayZanTimeDlg::OnBkyoZantimeOk() {
  UINT focus = 0;
  if (long r = CheckError(&focus)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    // An error from the calculation itself names no control; focus is then 0 and stays where it
    // was.
    if (CWnd* w = focus ? GetDlgItem(static_cast<int>(focus)) : nullptr) w->SetFocus();
    return;
  }
  // In mode 3 the check returns before it stores the entry, so the current row is taken over here,
  // before the write.
  if (m_mode == 3) UpdateView();
  if (long r = m_pProc->UpdateFile(m_pChanged, m_pPerEmployee)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  EndDialog(IDOK);
}

void ClPayZanTimeDlg::OnBkyoZantimeCancel() { EndDialog(IDCANCEL); }

void ClPayZanTimeDlg::OnBkyoZantimeHelp() {
  ClHelpMgr::DispTopic("CORVEL.chm", m_mode == 3 ? "T/t050zan.htm" : "S/s020030zan.htm");
}

// Enter goes to the key helper and the base class is not called, so it does not close the dialog.
// Saving takes the button or F12.
void ClPayZanTimeDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClPayZanTimeDlg::OnCancel() {
  // The helper is asked first about Escape, and a 0 from it keeps the dialog open. Without a
  // helper the dialog simply closes.
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  OnBkyoZantimeCancel();
}

LRESULT ClPayZanTimeDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnBkyoZantimeHelp(); break;
    case VK_F12: OnBkyoZantimeOk(); break;
    case VK_ESCAPE: OnCancel(); break;
    default: break;
  }
  return 0;
}

HBRUSH ClPayZanTimeDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  // Both brushes are made in OnInitDialog; an edit painted earlier takes the base class colours.
  // The focused edit gets the focus colour, which is why both focus handlers invalidate the edit.
  if (kind == CTLCOLOR_EDIT && wnd && m_focusBrush && m_whiteBrush) {
    dc->SetBkMode(TRANSPARENT);
    return wnd == GetFocus() ? m_focusBrush : m_whiteBrush;
  }
  return CDialog::OnCtlColor(dc, wnd, kind);
}
