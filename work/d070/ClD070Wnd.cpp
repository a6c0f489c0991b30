// The time-card window: creation, layout, the employee list and day grids,
// the in-cell editors with the day and month recalculated on each commit,
// the totals block and the header displays.
#include "ClD070Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTitleBarEx.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "common/WorkWndLook.h"
#include "d070/ClD070Proc.h"
#include "common/WorkDates.h"
#include "d070/D070WndIds.h"
#include "gdi/afxgdi.h"
#include "win/globalmem.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"

using d070wnd::kD070Code;
using d070wnd::kD070TitleBar;
using d070wnd::kD070Prev;
using d070wnd::kD070Next;
using d070wnd::kD070Check;
using d070wnd::kD070Sort;
using d070wnd::kD070Reason;
using d070wnd::kD070EdTime;
using d070wnd::kD070EdText;
using d070wnd::kD070EdHour;
using d070wnd::kD070EdNum;
using d070wnd::kD070CheckText;
using d070wnd::kD070Keys;
using d070wnd::kD070Unbuilt;

namespace {

constexpr UINT kD070List[7] = {1144, 1145, 1146, 1147, 1148, 1149, 1152};
constexpr UINT kD070Days[7] = {1154, 1155, 1156, 1157, 1158, 1159, 1162};
const char* const kD070Week[] = {"日", "月", "火", "水", "木", "金", "土"};

// The day grid's titles: 15 fixed columns and the two optional ones.
char kD070T0[] = "   日  付   ", kD070T1[] = " 基準 ", kD070T2[] = "コード", kD070T3[] = " 事由 ",
     kD070T4[] = " 出社 ", kD070T5[] = " 退社 ", kD070T6[] = " 出勤 ", kD070T7[] = " 遅刻 ", kD070T8[] = " 早退 ",
     kD070T9[] = " 早残 ", kD070T10[] = " 普残 ", kD070T11[] = " 深残 ", kD070T12[] = " 法残 ",
     kD070T13[] = " 勤外 ", kD070T14[] = " 残外 ", kD070THour[] = " 時休 ", kD070TSubst[] = " 代替 ";
char kD070L0[] = "社員ｺｰﾄﾞ", kD070L1[] = "    氏  名    ";
const char* kD070DayTitle(long col) {
  static const char* const fixed[15] = {kD070T0, kD070T1, kD070T2,  kD070T3,  kD070T4,  kD070T5,  kD070T6, kD070T7,
                                        kD070T8, kD070T9, kD070T10, kD070T11, kD070T12, kD070T13, kD070T14};
  return col >= 0 && col < 15 ? fixed[col] : "";
}

// Columns 4 to 14: the day row's time values.
int32_t StSKININFO::*const kD070Times[11] = {
    &StSKININFO::GotoTime,          &StSKININFO::LeaveTime,         &StSKININFO::WorkTime,
    &StSKININFO::LateTime,          &StSKININFO::LeaveBeforeTime,   &StSKININFO::EarlyOverworkTime,
    &StSKININFO::UsualOverworkTime, &StSKININFO::NightOverworkTime, &StSKININFO::LegalOverworkTime,
    &StSKININFO::DutyOutTime,       &StSKININFO::OverworkOutTime};

struct D070TotalCell {
  const char* label;
  int32_t StSKNTINFO::*value;
  bool time;
};
#define WM_D070C(l, f) D070TotalCell{l, &StSKNTINFO::f, false}
#define WM_D070T(l, f) D070TotalCell{l, &StSKNTINFO::f, true}
const D070TotalCell kD070Totals[5][4] = {
    {WM_D070C("出勤日数", WorkdayCount), WM_D070C("欠勤日数", AbsencedayCount), WM_D070C("有休日数", PaidHolidayCount),
     WM_D070C("特休日数", SpecialHolidayCount)},
    {WM_D070C("休出日数", WorkHolidayCount), WM_D070C("法内休出日数", WorkLegalHolidayCount),
     WM_D070C("代休日数", ExtraHolidayCount), WM_D070T("出勤時間", WorkTime)},
    {WM_D070C("遅刻回数", LateCount), WM_D070T("遅刻時間", LateTime), WM_D070C("早退回数", EarlyCount),
     WM_D070T("早退時間", EarlyTime)},
    {WM_D070T("早出残業時間", EarlyOverworkTime), WM_D070T("普通残業時間", OverworkTime),
     WM_D070T("深夜残業時間", NightOverworkTime), WM_D070T("休出残業時間", HolidayOverworkTime)},
    {WM_D070T("休出深夜時間", HolidayNightOverworkTime), WM_D070T("法休残業時間", LegalHolidayOverworkTime),
     WM_D070T("法休深夜時間", LegalHolidayNightOverworkTime), WM_D070T("法内残業時間", LegalOverworkTime)}};
#undef WM_D070C
#undef WM_D070T

std::string D070Hundredths(int32_t v) {
  char buf[32] = {};
  CConv().CommaStr(buf, v / 100.0, 2);
  return buf;
}

std::string D070Time(int32_t v, int range) {
  char buf[16] = {};
  if (v < 0 || !worktime::ToText(v, range, buf, sizeof buf)) return "";
  return buf;
}

int D070Weekday(DATE d) {
  wp::DateParts p{};
  wp::DateToParts(d, &p);
  return p.dayOfWeek;
}

}  // namespace

ClD070Wnd::ClD070Wnd() {
  m_Masks.mask[1] = 0x2000001;
  m_total = new StSKNTINFO{};
  m_shed = new StSHEDINFO{};
}

ClD070Wnd::~ClD070Wnd() {
  delete m_listGrid;
  delete m_dayGrid;
  delete m_prev;
  delete m_next;
  delete m_check;
  for (CStaticDisp* d : m_disp) delete d;
  delete m_sortLabel;
  delete m_modeLabel;
  delete m_sort;
  delete m_time;
  delete m_hour;
  delete m_text;
  delete m_num;
  delete m_reason;
  delete m_proc;
  delete m_title;
  delete[] m_prn.Select;
  for (HGLOBAL h : {m_stds, m_days, m_select}) if (h) GlobalFree(h);
  delete m_total;
  delete m_shed;
}

void ClD070Wnd::PostNcDestroy() { delete this; }

bool ClD070Wnd::Editable(int manual, int past, int column) {
  if (column >= 15) return true;
  switch (column) {
    case 2: case 4: case 5: case 13: case 14: return true;
    case 3: return past != 0;
    default: return column >= 6 && column <= 12 && manual != 0;
  }
}

bool ClD070Wnd::DayAt(long row, StSKININFO* out) const {
  if (!out || !m_days || row < 0 || row >= m_dayCount) return false;
  auto* d = static_cast<const StSKININFO*>(GlobalLock(m_days));
  if (!d) return false;
  *out = d[row];
  GlobalUnlock(m_days);
  return true;
}

void ClD070Wnd::Err(long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
}

void ClD070Wnd::Redraw(bool on) {
  if (!m_hWnd) return;
  if (on) {
    if (m_redrawOff > 0 && --m_redrawOff == 0) SetRedraw(TRUE);
  } else if (m_redrawOff++ == 0) {
    SetRedraw(FALSE);
  }
}

void ClD070Wnd::LogValues(long event, std::initializer_list<long> values) {
  ClLogMgr* log = ClLogMgr::Instance();
  for (long v : values) log->SetArray(v);
  log->InsertLogData(kD070Code, event, 3, 0, 0);
}

// ---- creation

int ClD070Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  long r = 0;
  m_proc = new (std::nothrow) ClD070Proc();
  if (!m_proc) r = -10000;
  if (!r) r = m_proc->Init();
  if (r) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    delete this;
    return 0;
  }
  m_find.PartTime = m_start == 1 ? 1 : 0;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = ClLookMgr::Instance()->GetSystemFont();
  if (!m_font) m_font = look.ctrlFont;
  m_cx = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_cy = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  // Widths from the titles: the list's two and the day grid's fifteen.
  const int extra = 3 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE) + 2 * m_cx;
  m_listWidth = static_cast<int>((std::strlen(kD070L0) + std::strlen(kD070L1)) * m_cx) + extra;
  size_t len = 0;
  for (long c = 0; c < 15; ++c) len += std::strlen(kD070DayTitle(c));
  m_dayWidth = static_cast<int>(len) * m_cx + extra;
  m_totalHeight = (m_cy + 3) * 6 + 2;
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(387));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

long ClD070Wnd::CheckDayChange() {
  HGLOBAL groups = nullptr;
  long n = 0;
  long r = m_proc->ReadGroupList(&groups, &n);
  if (r < 0) return r;
  const auto* g = groups ? static_cast<const StSGRPINFO*>(GlobalLock(groups)) : nullptr;
  for (long i = 0; g && i < n && r >= 0; ++i)
    for (long s = 1; s <= 15 && r >= 0; ++s) {
      HGLOBAL rows = nullptr;
      long count = 0;
      r = m_proc->ReadStandardTimes(g[i].GroupID, s, &rows, &count);
      if (r >= 0 && rows && count > 0) r = m_proc->CheckDayChangeTime(rows, g[i].DayChangeTime);
      if (rows) GlobalFree(rows);
    }
  if (groups) {
    GlobalUnlock(groups);
    GlobalFree(groups);
  }
  return r < 0 ? r : 0;
}

long ClD070Wnd::ResetPrintSelect() {
  delete[] m_prn.Select;
  m_prn.Select = new (std::nothrow) unsigned char[static_cast<size_t>(std::max(1L, m_staffCount))];
  if (!m_prn.Select) return -10000;
  std::memset(m_prn.Select, 1, static_cast<size_t>(std::max(1L, m_staffCount)));
  m_prn.ListCount = m_prn.SelectCount = static_cast<int32_t>(m_staffCount);
  return 0;
}

int ClD070Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  ClScaleDlg scale(16, this);
  char title[300];
  std::snprintf(title, sizeof title, "%s", cs && cs->lpszName ? cs->lpszName : "");
  scale.StartScale(this, title, "処理中...", 0, "中断");
  std::string msg = std::string(title) + "　処理中";
  scale.DispScaleMsg(msg.c_str());
  auto fail = [&](long code) {
    scale.EndScale();
    Err(code);
    return -1;
  };
  if (long r = LoadList(); r < 0) return fail(r);
  if (long r = CheckDayChange(); r < 0) return fail(r);
  if (long r = ResetPrintSelect(); r < 0) return fail(r);
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (tm.tmHeight > 0) m_cy = static_cast<int>(tm.tmHeight);
    if (tm.tmAveCharWidth > 0) m_cx = static_cast<int>(tm.tmAveCharWidth);
    if (old) dc.SelectObject(old);
  }
  m_totalHeight = (m_cy + 3) * 6 + 2;
  if (int r = CreateCtrl()) return fail(r);
  scale.EndScale();
  char text[256] = "";
  m_proc->GetTitleText(text, m_total);
  SetWindowText(text);
  ResizeCtrl();
  Invalidate();
  return 0;
}

int ClD070Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_listGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_dayGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  if (!m_listGrid || !m_dayGrid) return -10000;
  // Tool rows.
  m_prev = new (std::nothrow) ClButtonSub;
  m_next = new (std::nothrow) ClButtonSub;
  m_check = new (std::nothrow) ClButtonSub;
  m_sort = new (std::nothrow) CRetCombo;
  m_sortLabel = new (std::nothrow) CStatic;
  m_modeLabel = new (std::nothrow) CStatic;
  const short aligns[4] = {0, 2, 1, 1};
  for (int i = 0; i < 4; ++i) m_disp[i] = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), aligns[i]);
  if (!m_prev || !m_next || !m_check || !m_sort || !m_sortLabel || !m_modeLabel || !m_disp[0] || !m_disp[1] ||
      !m_disp[2] || !m_disp[3])
    return -10000;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  if (!m_prev->Create("前月(&B)", button, CRect(0, 0, 0, 0), this, kD070Prev, 1230) ||
      !m_next->Create("次月(&N)", button, CRect(0, 0, 0, 0), this, kD070Next, 1230))
    return -10006;
  if (!m_check->Create(kD070CheckText, button | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this, kD070Check, 1230))
    return -10006;
  static short sortKeys[] = {VK_UP,  VK_DOWN, VK_RETURN, VK_TAB, VK_F1,   VK_F4,  VK_F5,    VK_F6,   VK_F8,
                             VK_F9,  VK_F11,  VK_F12,    VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_PRIOR, VK_NEXT};
  if (!m_sort->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this,
                      kD070Sort, 1224, sortKeys, 17, nullptr, 0, 0, 1227, 1226, 1))
    return -10006;
  const char* sorts[4] = {"部門順", "就業グループ順", "社員コード順", "アイウエオ順"};
  for (int i = 0; i < 4; ++i) m_sort->SetItemData(m_sort->AddString(sorts[i]), static_cast<DWORD_PTR>(i));
  m_sort->SetCurSel(static_cast<int>(m_sortOrder));
  if (!m_sortLabel->Create("表示順(&V)", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xFFFF) ||
      !m_modeLabel->Create("　集計【自動】", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, 0, 0), this, 0xFFFF))
    return -10006;
  for (CWnd* w : {static_cast<CWnd*>(m_prev), static_cast<CWnd*>(m_next), static_cast<CWnd*>(m_check),
                  static_cast<CWnd*>(m_sort), static_cast<CWnd*>(m_sortLabel), static_cast<CWnd*>(m_modeLabel)})
    if (m_font) w->SetFont(m_font, FALSE);
  SetCheck();
  // Function bar.
  if (long r = CreateFunctionBar(kD070Keys, CRect(0, 0, 0, 0))) return static_cast<int>(r);
  if (m_staffCount == 0) m_pFuncBar->SetKeyLock(7, 1);
  for (short k : kD070Unbuilt) m_pFuncBar->SetKeyLock(k, 1);
  // Title bar.
  m_title = new (std::nothrow) ClTitleBarEx;
  if (!m_title) return -10000;
  if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kD070TitleBar)) return -10075;
  m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(kD070Code)));
  CString text;
  GetWindowText(text);
  std::snprintf(m_titleText, sizeof m_titleText, "%s", text.GetString());
  m_title->SetText(m_titleText);
  m_title->SetProperty(4, look.titleFont);
  m_title->SetProperty(14, m_hWnd);
  m_title->ShowWindow(m_showTitle ? SW_SHOW : SW_HIDE);
  // Grids.
  if (!m_listGrid->Create(this) || !m_dayGrid->Create(this)) return -10002;
  if (long r = InitMtrx(0); r < 0) return static_cast<int>(r);
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
  // In-cell editors, children of the day grid.
  static short editKeys[] = {VK_UP,  VK_DOWN, VK_RETURN, VK_TAB, VK_F1,   VK_F4,  VK_F5,    VK_F6,   VK_F8,
                             VK_F9,  VK_F11,  VK_F12,    VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_PRIOR, VK_NEXT};
  m_time = new (std::nothrow) CEditTime;
  m_hour = new (std::nothrow) CEditTime;
  m_num = new (std::nothrow) CEditNum;
  m_text = new (std::nothrow) CEditStr;
  m_reason = new (std::nothrow) CRetCombo;
  if (!m_time || !m_hour || !m_num || !m_text || !m_reason) return -10000;
  if (!m_time->Init(this, m_dayGrid, kD070EdTime, m_font, 1424, 1425, editKeys, 17, 0, 1, 1, 0, 0, 0, 0) ||
      !m_hour->Init(this, m_dayGrid, kD070EdHour, m_font, 1424, 1425, editKeys, 17, 0, 1, 0, 2, 0, 0, 0) ||
      !m_num->Init(this, m_dayGrid, kD070EdNum, m_font, 1424, 1425, editKeys, 17, 0, 1, 0, 0, 0) ||
      !m_text->Init(this, m_dayGrid, kD070EdText, m_font, 1424, 1425, editKeys, 17, 0, 0, 1, 0, 0))
    return -10006;
  m_text->LimitText(4);
  if (!m_reason->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), m_dayGrid, kD070Reason, 1224,
                        editKeys, 17, this, 0, 0, 0, 1226, 1))
    return -10006;
  if (m_font) m_reason->SetFont(m_font, FALSE);
  m_reason->SetDroppedWidth(120);
  if (long r = FillReasons(); r < 0) return static_cast<int>(r);
  for (CWnd* w : {static_cast<CWnd*>(m_time), static_cast<CWnd*>(m_hour), static_cast<CWnd*>(m_num),
                  static_cast<CWnd*>(m_text), static_cast<CWnd*>(m_reason)}) {
    w->EnableWindow(FALSE);
    w->ShowWindow(SW_HIDE);
  }
  return 0;
}

long ClD070Wnd::FillReasons() {
  m_reason->ResetContent();
  long n = 0;
  long r = m_proc->ReadReasonList(&n);
  if (r < 0) return r;
  m_reasonCount = n;
  for (long i = 0; i < n; ++i) {
    StRESNINFO rs{};
    if ((r = m_proc->GetReason(&rs, i)) < 0) return r;
    char item[40];
    std::snprintf(item, sizeof item, "%02d %s", static_cast<int>(rs.ReasonID), rs.ReasonName);
    m_reason->SetItemData(m_reason->AddString(item), static_cast<DWORD_PTR>(rs.ReasonID));
  }
  return 0;
}

long ClD070Wnd::InitMtrx(int kind) {
  static short listFormats[2] = {2, 1};
  static char* listTitles[2] = {kD070L0, kD070L1};
  static short dayFormats[17] = {1, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  static char* dayTitles[17] = {kD070T0, kD070T1, kD070T2,  kD070T3,  kD070T4,  kD070T5,  kD070T6,  kD070T7, kD070T8,
                                kD070T9, kD070T10, kD070T11, kD070T12, kD070T13, kD070T14, nullptr, nullptr};
  if (kind == 0 || kind == 1) {
    if (!m_listGrid->Initial(m_staffCount, 1, 0, listFormats, 2, listTitles, 0L, static_cast<long>(m_dayWidth),
                             static_cast<long>(m_top), 0L, 0, 0, nullptr, kD070List[0], kD070List[1], kD070List[2],
                             kD070List[3], kD070List[4], kD070List[5], kD070List[6], 0, 0, 0))
      return -10003;
  }
  if (kind == 0 || kind == 2) {
    m_cols = 15;
    m_hourCol = m_substCol = -1;
    if (m_proc->GetPaidHolidayTimeMode()) dayTitles[m_hourCol = m_cols++] = kD070THour;
    if (m_proc->GetSubstitutionMode()) dayTitles[m_substCol = m_cols++] = kD070TSubst;
    if (!m_dayGrid->Initial(m_dayCount, 1, 0, dayFormats, static_cast<short>(m_cols), dayTitles,
                            static_cast<long>(m_listWidth), 0L, static_cast<long>(m_top),
                            static_cast<long>(m_totalHeight), 0, 0, nullptr, kD070Days[0], kD070Days[1],
                            kD070Days[2], kD070Days[3], kD070Days[4], kD070Days[5], kD070Days[6], 0, 1, 0))
      return -10003;
    m_dayGrid->SetHScroll(9);
    if (m_col >= m_cols) m_col = 0;
  }
  m_inited = 1;
  return 0;
}

// ---- loading

long ClD070Wnd::LoadList() {
  long n = 0;
  long r = m_proc->ReadStaffList(&m_find, m_sortOrder, &n);
  if (r < 0) return r;
  m_staffCount = n;
  if (n == 0) return -31500;
  if (m_staffIndex >= n) m_staffIndex = 0;
  if ((r = m_proc->GetStaff(&m_list, m_staffIndex)) < 0) return r;
  if ((r = m_proc->ReadShedInfo(m_list.ShainID, m_shed)) < 0) return r;
  long cal = 0;
  if ((r = m_proc->ReadCalendar(m_list.WorkGroupID, 0, 0, &cal)) < 0) return r;
  if ((r = m_proc->CreateTimeCardData(0, 0, 1)) < 0) return r;
  if ((r = m_proc->ReadMonthTotal(m_total, m_list.ShainID, m_list.WorkGroupID, 1)) < 0) return r;
  if (m_days) GlobalFree(m_days);
  m_days = nullptr;
  m_dayCount = 0;
  const long from = wp::DateToYmd(m_total->SumStartYMD), to = wp::DateToYmd(m_total->SumEndYMD);
  if ((r = m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, from, to, &m_days, &m_dayCount)) < 0) return r;
  if (m_stds) GlobalFree(m_stds);
  m_stds = nullptr;
  m_stdCount = 0;
  if ((r = ClGyomuMgr::Instance()->GetSstdInfo(m_list.WorkGroupID, &m_stds, &m_stdCount)) < 0) return r;
  if ((r = m_proc->ReadLaborLawOptions(to)) < 0) return r;
  DailyHoursCheck();
  return 0;
}

void ClD070Wnd::DailyHoursCheck() {
  if (!m_proc->GetPaidHolidayTimeMode()) return;
  long work = 0;
  long r = m_proc->GetStandardWorkTime(m_list.WorkGroupID, &work);
  if (r < 0) m_warning = r;
  else if (work != m_shed->ShugyoTimeDay) m_warning = -31518;
}

long ClD070Wnd::Save() {
  if (!m_staffCount || !m_days) return 0;
  const long r = m_proc->SaveTimeCard(m_total, &m_list, m_days, m_dayCount);
  // Another workstation changed the employee's card: its stored rows
  // replace this screen's edit, and the screen stays on him.
  if (ClTblAcr::IsChangedByOther(r) && m_proc->ReadMonthTotal(m_total, m_list.ShainID, m_list.WorkGroupID, 1) == 0) {
    const long from = wp::DateToYmd(m_total->SumStartYMD), to = wp::DateToYmd(m_total->SumEndYMD);
    if (m_days) GlobalFree(m_days);
    m_days = nullptr;
    m_dayCount = 0;
    m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, from, to, &m_days, &m_dayCount);
    SetCheck();
    Invalidate(FALSE);
  }
  return r;
}

long ClD070Wnd::LoadShain() {
  const long before = m_list.ShainID;
  const long sel = m_listGrid ? m_listGrid->GetCurSel() : m_staffIndex;
  long r = Save();
  if (r < 0) return r;
  if (sel >= 0 && sel < m_staffCount) m_staffIndex = sel;
  if ((r = m_proc->GetStaff(&m_list, m_staffIndex)) < 0) return r;
  if ((r = m_proc->ReadShedInfo(m_list.ShainID, m_shed)) < 0) return r;
  if ((r = m_proc->ReadMonthTotal(m_total, m_list.ShainID, m_list.WorkGroupID, 1)) < 0) return r;
  const long from = wp::DateToYmd(m_total->SumStartYMD), to = wp::DateToYmd(m_total->SumEndYMD);
  long cal = 0;
  if ((r = m_proc->ReadCalendar(m_list.WorkGroupID, from, to, &cal)) < 0) return r;
  if (m_days) GlobalFree(m_days);
  m_days = nullptr;
  m_dayCount = 0;
  if ((r = m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, from, to, &m_days, &m_dayCount)) < 0) return r;
  SetCheck();
  if (m_stds) GlobalFree(m_stds);
  m_stds = nullptr;
  m_stdCount = 0;
  if ((r = ClGyomuMgr::Instance()->GetSstdInfo(m_list.WorkGroupID, &m_stds, &m_stdCount)) < 0) return r;
  if ((r = m_proc->ReadLaborLawOptions(to)) < 0) return r;
  {
    CClientDC dc(this);
    DispHeader(&dc);
    DispTotal(&dc);
  }
  char text[256] = "";
  m_proc->GetTitleText(text, m_total);
  SetWindowText(text);
  if (m_list.ShainID != before) {
    DailyHoursCheck();
    PostMessage(1414);
  }
  return 0;
}

void ClD070Wnd::SetCheck() {
  if (m_check && m_check->GetSafeHwnd()) m_check->SetCheck(m_total->InputType == 0 ? BST_CHECKED : BST_UNCHECKED);
}

// ---- layout and painting

void ClD070Wnd::ResizeCtrl(bool full) {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_dayGrid || !m_dayGrid->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int u = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : m_cx;
  const int g = static_cast<int>(look.gapBetweenLines > 0 ? look.gapBetweenLines : 4);
  const int h = m_cy + 6;
  const int barTop = static_cast<int>(look.fbTop), barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_pFuncBar->MoveWindow(0, barTop, c.Width(), barH);
  int bottom = barTop + barH;
  if (m_title && m_title->GetSafeHwnd() && m_showTitle) {
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9, true);
    int th = m_cy + 14;
    const int left = static_cast<int>(look.leftMargin > 0 ? look.leftMargin : u);
    m_title->MoveWindow(left, bottom, std::max(0, right - left), th);
    bottom += th;
  }
  m_top = bottom + 2 * g + 2 * m_cy + static_cast<int>(look.gapAboveGrid) + 12;
  if (full) {
    int x = u, y = bottom + g;
    auto place = [&](CWnd* w, int units) {
      w->MoveWindow(x, y, units * u, h);
      x += units * u + 6;
    };
    auto disp = [&](CStaticDisp* d, int units) {
      d->SetDispRect(CRect(x, y, x + units * u, y + h));
      x += units * u + 6;
    };
    place(m_prev, 7);
    disp(m_disp[0], 14);
    place(m_next, 7);
    disp(m_disp[1], 7);
    disp(m_disp[2], 30);
    x = u;
    y += h + g;
    m_sortLabel->MoveWindow(x, y + 3, 8 * u, h - 3);
    x += 8 * u + 6;
    m_sort->MoveWindow(x, y, 16 * u, 8 * h);
    x += 16 * u + 6 + 26;
    disp(m_disp[3], 30);
    const int right = c.Width() - static_cast<int>(look.rightMargin > 0 ? look.rightMargin : u);
    const int wMode = static_cast<int>(std::strlen("　集計【手入力】") + 2) * u;
    const int wCheck = static_cast<int>(std::strlen(kD070CheckText) + 2) * u;
    m_modeLabel->MoveWindow(right - wMode, bottom + g + 3, wMode, h - 3);
    m_check->MoveWindow(right - wCheck, y, wCheck, h);
  }
  m_listGrid->MoveTop(static_cast<short>(m_top), 0);
  m_dayGrid->MoveTop(static_cast<short>(m_top), 0);
  m_listGrid->ReSize(static_cast<short>(std::max(1, c.Width() - m_listWidth + 2 * (m_cx / 2))), 0);
  m_dayGrid->ReSize(0, static_cast<short>(m_listWidth));
  if (m_focus) OpenEdit();
  Invalidate();
}

void ClD070Wnd::Paint() {
  CPaintDC dc(this);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  for (CInterMtrx* g : {m_listGrid, m_dayGrid})
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  DispHeader(&dc);
  DispTotal(&dc);
  if (old) dc.SelectObject(old);
  PostMessage(1414);
}

void ClD070Wnd::DispHeader(CDC* dc) {
  if (!m_disp[0] || !dc) return;
  char text[64] = "";
  m_proc->GetTCYMText(text);
  m_disp[0]->SetText(text, dc);
  std::snprintf(text, sizeof text, "%06d", static_cast<int>(m_list.ShainID));
  m_disp[1]->SetText(m_staffCount ? text : "", dc);
  m_disp[2]->SetText(m_staffCount ? m_list.Name : "", dc);
  m_disp[3]->SetText(m_staffCount ? m_list.BumonName : "", dc);
  if (m_modeLabel && m_modeLabel->GetSafeHwnd()) {
    const char* mode = m_total->TotalInputType == 1 ? "集計【手入力】" : "　集計【自動】";
    CString now;
    m_modeLabel->GetWindowText(now);
    if (now != mode) m_modeLabel->SetWindowText(mode);
  }
}

// Six lines of label and value pairs under the day grid, placed on the
// day grid's visible columns.
void ClD070Wnd::DispTotal(CDC* dc) {
  if (!dc || !m_dayGrid || !m_dayGrid->GetSafeHwnd() || !m_inited) return;
  short x[24] = {};
  if (!m_dayGrid->GetXPos(0, x)) return;
  const short vis = m_dayGrid->GetScrollMax();
  const int shown = std::min(m_cols, vis >= 0 ? 9 + vis : m_cols);
  if (shown < 12) return;
  CRect c;
  GetClientRect(&c);
  CGdi gdi;
  gdi.SetFont(m_font);
  const int lineH = m_cy + 3;
  const int top0 = c.bottom - 6 * lineH - 1;
  const int spans[4][3] = {{0, 1, 2}, {3, 5, 6}, {7, 9, 10}, {11, shown - 2, shown - 1}};
  auto cell = [&](int line, int first, int last, const std::string& text, short align) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%s", text.c_str(), align == 2 ? " " : "");
    char* texts[1] = {buf};
    short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {align};
    CRect rc(x[first], top0 + line * lineH, x[last + 1], top0 + (line + 1) * lineH);
    gdi.DispRectFrameString(dc, rc, 1, texts, widths, aligns, 3, 0xC0C0C0, 0x000000, 0xFFFFFF, 0x808080, 0xFFFFFF);
  };
  const StSKNTINFO& t = *m_total;
  for (int line = 0; line < 6; ++line)
    for (int p = 0; p < 4; ++p) {
      std::string label, value;
      if (line < 5) {
        const D070TotalCell& tc = kD070Totals[line][p];
        label = tc.label;
        value = tc.time ? D070Time(t.*tc.value, worktime::kLong) : D070Hundredths(t.*tc.value);
      } else if (p == 0) {
        label = "勤務外出時間", value = D070Time(t.DutyOutTime, worktime::kLong);
      } else if (p == 1) {
        label = "残業外出時間", value = D070Time(t.OverworkOutTime, worktime::kLong);
      } else {
        const bool hourly = m_proc->GetPaidHolidayTimeMode() != 0, subst = m_proc->GetSubstitutionMode() != 0;
        if (p == 2 && hourly) label = "時間単位年休", value = D070Time(t.PaidHolidayTime, worktime::kLong);
        else if ((p == 3 && hourly && subst) || (p == 2 && !hourly && subst))
          label = "代替休暇取得", value = D070Hundredths(t.SubstitutionHolidayTime);
      }
      cell(line, spans[p][0], spans[p][1], label, 1);
      cell(line, spans[p][2], spans[p][2], value, 2);
    }
}

void ClD070Wnd::ListRow(long row) {
  if (!m_staffCount) return;
  StD070LISTDATA rec{};
  if (long r = m_proc->GetStaff(&rec, row); r < 0) {
    Err(r);
    PostMessage(WM_CLOSE);
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "%06d", static_cast<int>(rec.ShainID));
  char* texts[2] = {code, rec.Name};
  m_listGrid->ShowData(row, 0, texts, rec.TaishokuYMD != 0 ? 0xFF0000 : 0);
}

void ClD070Wnd::DayRowData(long row) {
  StSKININFO d{};
  if (!DayAt(row, &d)) return;
  char t[17][40] = {};
  wp::DateParts p{};
  wp::DateToParts(d.KinYMD, &p);
  std::snprintf(t[0], sizeof t[0], "%2d/%2d(%s)", p.month, p.day, kD070Week[D070Weekday(d.KinYMD) % 7]);
  unsigned long colour = 0;
  std::snprintf(t[1], sizeof t[1], "%s", d.StdName);
  if (m_stds) {
    auto* s = static_cast<const StSSTDINFO*>(GlobalLock(m_stds));
    for (long i = 0; s && i < m_stdCount; ++i)
      if (s[i].StdID == d.StdID) {
        colour = static_cast<unsigned long>(s[i].DispColor);
        if (s[i].StdShortName[0]) std::snprintf(t[1], sizeof t[1], "%s", s[i].StdShortName);
        break;
      }
    GlobalUnlock(m_stds);
  }
  if (d.ReasonID) std::snprintf(t[2], sizeof t[2], "%02d", static_cast<int>(d.ReasonID));
  std::snprintf(t[3], sizeof t[3], "%s", d.ReasonName);
  for (int c = 0; c < 11; ++c)
    std::snprintf(t[4 + c], sizeof t[4], "%s", D070Time(d.*kD070Times[c], worktime::kClock).c_str());
  if (m_hourCol >= 0)
    std::snprintf(t[m_hourCol], sizeof t[0], "%s", D070Time(d.PaidHolidayTime, worktime::kClock24).c_str());
  if (m_substCol >= 0 && d.SubstitutionHolidayTime >= 0)
    std::snprintf(t[m_substCol], sizeof t[0], "%s", D070Hundredths(d.SubstitutionHolidayTime).c_str());
  char* texts[17];
  for (int i = 0; i < 17; ++i) texts[i] = t[i];
  m_dayGrid->ShowData(row, 0, texts, colour);
  // A current cell without an editor gets a blue frame.
  bool past = false;
  if (m_focus == 1 && row == m_dayGrid->GetCurSel() && !CurrentEditable(&past)) {
    CRect cell;
    if (m_dayGrid->GetRowLineRect(0, static_cast<short>(m_col), &cell)) {
      CClientDC dc(m_dayGrid);
      CGdi gdi;
      cell.DeflateRect(1, 1);
      gdi.Rect(&dc, cell, 2, 0xFF0000);
    }
  }
}

// ---- editing

// The tally item of a reason (0 when not listed) and its short name.
long ClD070Wnd::ReasonTally(long code, char* shortName) {
  for (long i = 0; i < m_reasonCount; ++i) {
    StRESNINFO rs{};
    if (long r = m_proc->GetReason(&rs, i); r < 0) return r;
    if (rs.ReasonID == code) {
      if (shortName) std::snprintf(shortName, 11, "%s", rs.ReasonShortName);
      return rs.TallyKind;
    }
  }
  if (shortName) *shortName = 0;
  return 0;
}

bool ClD070Wnd::CurrentEditable(bool* past) {
  long month = 0, newest = 0;
  if (m_proc->GetTCYM(&month, &newest) < 0) return false;
  *past = month < newest;
  if (!Editable(m_total->InputType == 1, *past, m_col)) return false;
  StSKININFO d{};
  if (!DayAt(m_dayRow, &d)) return false;
  if (m_col != 2 && !(m_col == 3 && *past) && d.ReasonID) {
    const long tally = ReasonTally(d.ReasonID, nullptr);
    if (tally < 0 || NonWorking(tally)) return false;
  }
  return true;
}

void ClD070Wnd::CloseEdit() {
  const CRect away(0, 0, 0, 0);
  for (CWnd* w : {static_cast<CWnd*>(m_time), static_cast<CWnd*>(m_hour), static_cast<CWnd*>(m_num),
                  static_cast<CWnd*>(m_text), static_cast<CWnd*>(m_reason)}) {
    if (!w || !w->GetSafeHwnd() || !w->IsWindowEnabled()) continue;
    w->EnableWindow(FALSE);
    w->MoveWindow(&away, FALSE);
    w->ShowWindow(SW_HIDE);
  }
  if (m_dayGrid && m_dayGrid->GetSafeHwnd() && m_dayCount > 0) m_dayGrid->UpdateDraw(m_dayRow);
}

void ClD070Wnd::OpenEdit() {
  CloseEdit();
  if (!m_staffCount || m_focus != 1 || !m_dayCount || !m_time) return;
  m_dayRow = std::clamp<long>(m_dayGrid->GetCurSel(), 0, m_dayCount - 1);
  // Scroll the current column into view.
  if (m_col >= 9) {
    for (int guard = 0; guard < 20; ++guard) {
      const short first = m_dayGrid->GetCurRow(), vis = m_dayGrid->GetScrollMax();
      if (first < 0 || vis < 0) break;
      if (m_col < first) m_dayGrid->SetCurRow(-1);
      else if (m_col >= first + vis) m_dayGrid->SetCurRow(1);
      else break;
    }
  }
  bool past = false;
  if (!CurrentEditable(&past)) {
    if (::GetFocus() != m_dayGrid->GetSafeHwnd()) m_dayGrid->SetFocus();
    m_dayGrid->UpdateDraw(m_dayRow);
    return;
  }
  StSKININFO d{};
  DayAt(m_dayRow, &d);
  short pos = static_cast<short>(m_col);
  if (m_col >= 9) pos = static_cast<short>(9 + m_col - m_dayGrid->GetCurRow());
  CRect cell;
  if (!m_dayGrid->GetRowLineRect(0, pos, &cell)) return;
  CWnd* editor = nullptr;
  if (m_col == 2) {
    int sel = -1;
    for (int i = 0; i < m_reason->GetCount(); ++i)
      if (static_cast<long>(m_reason->GetItemData(i)) == d.ReasonID) sel = i;
    m_reason->SetCurSel(sel);
    m_reason->MoveWindow(cell.left - 2, cell.top - 3, cell.Width() + 4, cell.Height() + 3 + 10 * m_cy + 4, FALSE);
    editor = m_reason;
  } else if (m_col == 3) {
    std::snprintf(m_editText, sizeof m_editText, "%s", d.ReasonName);
    m_text->SetText(m_editText);
    editor = m_text;
  } else if (m_col == m_hourCol) {
    m_editTime = d.PaidHolidayTime;
    m_hour->SetText(&m_editTime, 0, 144000, 0);
    editor = m_hour;
  } else if (m_col == m_substCol) {
    m_num->SetWindowText(d.SubstitutionHolidayTime < 0 ? "" : D070Hundredths(d.SubstitutionHolidayTime).c_str());
    editor = m_num;
  } else if (m_col >= 4 && m_col <= 14) {
    m_editTime = d.*kD070Times[m_col - 4];
    m_time->SetText(&m_editTime, 0, 15000000, 0);
    editor = m_time;
  }
  if (!editor) return;
  if (editor != m_reason) editor->MoveWindow(&cell, FALSE);
  editor->EnableWindow(TRUE);
  editor->ShowWindow(SW_SHOW);
  editor->SetFocus();
  if (editor != m_reason) editor->SendMessage(EM_SETSEL, 0, -1);
  m_dayGrid->UpdateDraw(m_dayRow);
}

// Commits the editor's value into the day row and recalculates the day
// and the month.
long ClD070Wnd::OnEditEnd() {
  if (!m_dayCount || !m_time) return 0;
  long month = 0, newest = 0;
  if (long r = m_proc->GetTCYM(&month, &newest); r < 0) return r;
  if (!Editable(m_total->InputType == 1, month < newest, m_col)) return 0;
  m_dayRow = std::clamp<long>(m_dayGrid->GetCurSel(), 0, m_dayCount - 1);
  CWnd* editor = m_col == 2 ? static_cast<CWnd*>(m_reason)
                 : m_col == 3 ? static_cast<CWnd*>(m_text)
                 : m_col == m_hourCol ? static_cast<CWnd*>(m_hour)
                 : m_col == m_substCol ? static_cast<CWnd*>(m_num)
                                       : static_cast<CWnd*>(m_time);
  if (!editor->IsWindowEnabled()) return 0;
  auto* rows = static_cast<StSKININFO*>(GlobalLock(m_days));
  if (!rows) return -10000;
  StSKININFO& d = rows[m_dayRow];
  const StSKININFO before = d;
  long r = 0;
  bool refused = false;
  CString text;
  editor->GetWindowText(text);
  if (m_col == 2) {
    const int sel = m_reason->GetCurSel();
    const long code = sel >= 0 ? static_cast<long>(m_reason->GetItemData(sel)) : d.ReasonID;
    char shortName[11] = "";
    const long tally = ReasonTally(code, shortName);
    if (tally < 0) {
      r = tally;
    } else {
      d.ReasonID = static_cast<int32_t>(code);
      std::snprintf(d.ReasonName, sizeof d.ReasonName, "%s", shortName);
      if (NonWorking(tally))
        for (int32_t* v = &d.GotoTime; v <= &d.SubstitutionHolidayTime; ++v) *v = -1;
    }
  } else if (m_col == 3) {
    std::snprintf(d.ReasonName, sizeof d.ReasonName, "%.4s", text.GetString());
  } else if (m_col == m_substCol) {
    if (text.IsEmpty()) {
      d.SubstitutionHolidayTime = -1;
    } else {
      CY v{};
      if (CConv().Convert(text.GetString(), &v, 2) && v.int64 % 100 == 0) {
        const int64_t h = v.int64 / 100;
        if (h == 0 || h == 50 || h == 100) d.SubstitutionHolidayTime = static_cast<int32_t>(h);
      }
    }
  } else {
    LONG v = -1;
    if (!text.IsEmpty()) {
      const short kind = m_col == m_hourCol ? 0 : 1, sub = m_col == m_hourCol ? 2 : 0;
      // 出社 and 退社 are times of day: three or four digits are h:mm or
      // hh:mm (0855 is 8:55, not 85:50 as a duration would read).
      CString typed = text;
      const std::string t = text.GetString();
      if ((m_col == 4 || m_col == 5) && (t.size() == 3 || t.size() == 4) &&
          t.find_first_not_of("0123456789") == std::string::npos)
        typed = (t.substr(0, t.size() - 2) + ":" + t.substr(t.size() - 2)).c_str();
      if (!CConvertTime().ConvertTime(&v, typed, kind, sub, 0)) {
        v = m_col == m_hourCol ? d.PaidHolidayTime : d.*kD070Times[m_col - 4];
        refused = true;  // said once the row is let go
        // The editor shows the kept value, so the refusal is said once.
        m_editTime = v;
        if (m_col == m_hourCol) m_hour->SetText(&m_editTime, 0, 144000, 0);
        else m_time->SetText(&m_editTime, 0, 15000000, 0);
      }
    }
    if (m_col == m_hourCol) d.PaidHolidayTime = static_cast<int32_t>(std::clamp<LONG>(v, -1, 144000));
    else d.*kD070Times[m_col - 4] = static_cast<int32_t>(std::clamp<LONG>(v, -1, 15000000));
  }
  const bool changed = std::memcmp(&before, &d, sizeof d) != 0;
  GlobalUnlock(m_days);
  if (refused) {
    // The cell keeps its value; the message names the column.
    std::string title = m_col == m_hourCol ? kD070THour : m_col < 15 ? kD070DayTitle(m_col) : "";
    title.erase(0, title.find_first_not_of(' '));
    title.erase(title.find_last_not_of(' ') + 1);
    ClMsgMgr::Instance()->DispErrMsg(this, -31012, 0, title.c_str());
  }
  if (r < 0) return r;
  if (!changed) return 0;
  r = m_proc->CalcDay(&m_list, m_shed, m_total, m_days, m_dayCount, m_dayRow);
  {
    CClientDC dc(this);
    DispTotal(&dc);
  }
  m_dayGrid->Invalidate();
  return r;
}

// ---- keys

void ClD070Wnd::OnGridKey(UINT key) {
  CInterMtrx* grid = m_focus ? m_dayGrid : m_listGrid;
  const long rows = m_focus ? m_dayCount : m_staffCount;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  const long row = grid->GetCurSel();
  switch (key) {
    case VK_TAB:
      CloseEdit();
      m_focus = m_focus ? 0 : 1;
      if (m_focus) {
        m_listGrid->NaKillFocus();
        m_dayGrid->SetFocus();
        OpenEdit();
      } else {
        m_dayGrid->NaKillFocus();
        m_listGrid->SetFocus();
      }
      return;
    case VK_RETURN:
    case VK_RIGHT:
    case VK_LEFT: {
      if (!m_focus || !m_dayCount) {
        if (key != VK_RETURN) OnFunctionKey(key);
        return;
      }
      CloseEdit();
      long to = m_dayRow;
      if (key == VK_LEFT) {
        if (m_col > 0) --m_col;
        else if (to > 0) --to, m_col = m_cols - 1;
      } else if (m_col < m_cols - 1) {
        ++m_col;
      } else if (to < m_dayCount - 1) {
        ++to, m_col = 0;
      }
      if (to != m_dayRow) m_dayGrid->SetCurSel(to, 1);
      m_dayRow = to;
      OpenEdit();
      return;
    }
    case VK_UP:
      if (row > 0) grid->SetCurSel(row - 1, 1);
      if (m_focus) OpenEdit();
      return;
    case VK_DOWN:
      if (row < rows - 1) grid->SetCurSel(row + 1, 1);
      if (m_focus) OpenEdit();
      return;
    case VK_HOME:
    case VK_END:
      if (ctrl && rows > 0) grid->SetCurSel(key == VK_HOME ? 0 : rows - 1, 1);
      if (m_focus) OpenEdit();
      return;
    case VK_PRIOR:
    case VK_NEXT:
      if (m_focus) CloseEdit();
      if (key == VK_PRIOR) grid->PagePrev();
      else grid->PageNext();
      if (m_focus) OpenEdit();
      return;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      return;
    default:
      OnFunctionKey(key);
  }
}

void ClD070Wnd::OnComboKey(UINT id, long key) {
  if (id == kD070Reason) {
    if (key == 1) {
      StSKININFO d{};
      DayAt(m_dayRow, &d);
      for (int i = 0; i < m_reason->GetCount(); ++i)
        if (static_cast<long>(m_reason->GetItemData(i)) == d.ReasonID) m_reason->SetCurSel(i);
      return;
    }
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_TAB:
        if (long r = OnEditEnd(); r < 0) Err(r);
        OnGridKey(static_cast<UINT>(key));
        return;
      default:
        if ((key >= VK_F1 && key <= VK_F12)) {
          if (long r = OnEditEnd(); r < 0) Err(r);
          OnGridKey(static_cast<UINT>(key));
          return;
        }
        OnComboSelEndOk(id);
        return;
    }
  }
  // The sort combo.
  if (key == VK_UP || key == VK_DOWN || (key >= VK_F1 && key <= VK_F12 && key != VK_F10)) {
    if (key >= VK_F1) OnFunctionKey(static_cast<UINT>(key));
    return;
  }
  if (key == VK_TAB) {
    (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
    return;
  }
  OnComboSelEndOk(id);
}

void ClD070Wnd::OnComboSelEndOk(UINT id) {
  if (id == kD070Reason) {
    if (!m_reason->IsWindowEnabled()) return;
    if (long r = OnEditEnd(); r < 0) Err(r);
    CloseEdit();
    if (m_col < m_cols - 1) ++m_col;
    m_dayGrid->SetFocus();
    OpenEdit();
    return;
  }
  if (id == kD070Sort) SortChange();
}

void ClD070Wnd::OnListSelChange(WPARAM wParam, long previous) {
  if (wParam == 0 && previous == m_listGrid->GetCurSel()) return;
  if (m_listGrid->GetCurSel() == m_staffIndex && wParam == 0) return;
  if (long r = LoadShain(); r < 0) return Err(r);
  Redraw(false);
  long r = InitMtrx(2);
  Redraw(true);
  if (r < 0) return Err(r);
  Invalidate();
  ResizeCtrl(false);
  CloseEdit();
  m_dayRow = 0, m_col = 0;
  OpenEdit();
}

// ---- window procedure

LRESULT ClD070Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kD070List[0]: ListRow(static_cast<long>(lParam)); return 0;
    case kD070List[2]: OnGridKey(static_cast<UINT>(wParam)); return 0;
    case kD070List[3]: OnListSelChange(wParam, static_cast<long>(lParam)); return 0;
    case kD070List[4]:
    case kD070Days[4]: DispMtrxMenu(reinterpret_cast<const POINT*>(lParam)); return 0;
    case kD070List[5]:
    case kD070List[6]:
      m_focus = 0;
      CloseEdit();
      m_listGrid->SetFocus();
      if (message == kD070List[6] && m_dayGrid) m_dayGrid->NaKillFocus();
      return 0;
    case kD070Days[0]: DayRowData(static_cast<long>(lParam)); return 0;
    case kD070Days[2]: OnGridKey(static_cast<UINT>(wParam)); return 0;
    case kD070Days[3]:
      m_dayRow = m_dayGrid->GetCurSel();
      if (m_dayCount) m_dayGrid->UpdateDraw(m_dayRow);
      m_dayGrid->SetFocus();
      return 0;
    case kD070Days[5]: {
      m_focus = 1;
      CloseEdit();
      int col = static_cast<int>(wParam % 100);
      if (col >= 9 && m_dayGrid->GetCurRow() >= 0) col += m_dayGrid->GetCurRow() - 9;
      m_col = std::clamp(col, 0, m_cols - 1);
      OpenEdit();
      m_dayGrid->Invalidate();
      return 0;
    }
    case kD070Days[6]:
      if (m_focus != 1) {
        m_focus = 1;
        OpenEdit();
        if (m_listGrid) m_listGrid->NaKillFocus();
      }
      return 0;
    case 1224: OnComboKey(static_cast<UINT>(wParam), static_cast<long>(lParam)); return 0;
    case 1226: OnComboSelEndOk(static_cast<UINT>(wParam)); return 0;
    case 1227:
      if (wParam == kD070Sort && m_sort->GetCurSel() >= 0) m_sortOrder = m_sort->GetCurSel();
      return 0;
    case 1424:
      if (m_dayCount) {
        if (long r = OnEditEnd(); r < 0) Err(r);
        OnGridKey(static_cast<UINT>(wParam));
      }
      return 0;
    case 1425:
      if (long r = OnEditEnd(); r < 0) Err(r);
      return 0;
    case 1384:
    case 1385:
    case 1386:
    case 1387: {
      if (m_focus != 1) return 0;
      const UINT m = message == 1384 ? WM_COPY : message == 1385 ? WM_CUT : message == 1386 ? WM_PASTE : WM_UNDO;
      for (CWnd* w : {static_cast<CWnd*>(m_time), static_cast<CWnd*>(m_hour), static_cast<CWnd*>(m_num),
                      static_cast<CWnd*>(m_text)})
        if (w && w->IsWindowEnabled()) w->SendMessage(m);
      return 0;
    }
    case 1230: return OnBtnClicked(static_cast<UINT>(wParam), 0);
    case 1414:
      if (!IsIconic() && m_warning) {
        const long w = m_warning;
        m_warning = 0;
        Err(w);
      }
      return 0;
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      ResizeCtrl();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      ClScreenWnd::WindowProc(message, wParam, lParam);
      mm->ptMinTrackSize.x = m_listWidth + m_dayWidth + 1;
      mm->ptMinTrackSize.y = 25 * m_cy + ::GetSystemMetrics(SM_CYHSCROLL) + 10;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      if (m_dayGrid && m_dayGrid->GetSafeHwnd()) {
        (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
        if (m_focus) OpenEdit();
      }
      return 0;
    case WM_SETTEXT:
      worklook::FollowTitle(m_title, m_titleText, sizeof m_titleText, lParam, m_showTitle);
      break;
    case WM_HSCROLL:
      if (m_dayGrid && m_dayGrid->GetSafeHwnd()) {
        CloseEdit();
        m_dayGrid->HScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        const short first = m_dayGrid->GetCurRow(), vis = m_dayGrid->GetScrollMax();
        if (m_col >= 9 && first >= 0 && vis > 0) m_col = std::clamp<int>(m_col, first, first + vis - 1);
        OpenEdit();
        Invalidate();
      }
      return 0;
    case WM_MDIACTIVATE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_INITMENUPOPUP: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      // These commands arrive through OnCommand, which the frame's automatic
      // greying cannot see: the keys' items follow their locks, the function
      // sub-menu's whether anybody is listed.
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      for (short n = 1; n <= 10; ++n)
        ::EnableMenuItem(menu, 7025u + static_cast<UINT>(n), MF_BYCOMMAND | (KeyLocked(n) ? MF_GRAYED : MF_ENABLED));
      for (UINT id : {23142u, 23143u, 23250u})
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (m_staffCount ? MF_ENABLED : MF_GRAYED));
      return r;
    }
    case WM_MENUCHAR: {
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      const char ch = static_cast<char>(LOWORD(wParam));
      switch (ch) {
        case 'B': case 'b': OnBtnClicked(kD070Prev, 0); return MAKELRESULT(0, MNC_CLOSE);
        case 'N': case 'n': OnBtnClicked(kD070Next, 0); return MAKELRESULT(0, MNC_CLOSE);
        case 'C': case 'c':
          m_check->SetCheck(m_check->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
          OnBtnClicked(kD070Check, 0);
          return MAKELRESULT(0, MNC_CLOSE);
        case 'V': case 'v':
          m_sort->SetFocus();
          m_sort->ShowDropDown(TRUE);
          return MAKELRESULT(0, MNC_CLOSE);
        default:
          if (IsZoomed()) return 0;
          break;
      }
      break;
    }
    case WM_CLOSE:
      CloseEdit();
      if (long r = Save(); r < 0) {
        Err(r);
        return 0;
      }
      {
        StDLGIINFO rec{};
        long rows = 0;
        long r = ClGyomuMgr::Instance()->GetDlgitInfo(kD070Code, 1, &rec, &rows);
        char flag[8];
        std::snprintf(flag, sizeof flag, "%d", m_start);
        if (r >= 0) r = ClGyomuMgr::Instance()->UpdateDlgit(kD070Code, 1, rows > 0 ? 1 : 0, flag, 1);
        if (r < 0) {
          Err(r);
          return 0;
        }
      }
      break;  // the base tells the frame and closes
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

BOOL ClD070Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= 7026 && id <= 7035) {
    OnFunctionKey(VK_F1 + (id - 7025));
    return TRUE;
  }
  if (id == 23142 || id == 23143 || id == 23250) {
    OnFuncBarSubMenu(id);
    return TRUE;
  }
  return ClScreenWnd::OnCommand(wParam, lParam);
}

// The part-timer menu sets the start flag: the first search lists
// part-time employees only.
namespace screens {
Screen ScreenD070() {
  return InFrame<ClD070Wnd>([](ClD070Wnd& w, const OpenContext& ctx) { w.SetStartFlag(ctx.partTimer); });
}
}  // namespace screens
