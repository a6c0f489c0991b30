// The group list and the work-standard form with its pages.
#include "ClJ100Panes.h"

#include <cstdio>
#include <cstring>

#include "ClJ100Wnd.h"
#include "ClMsgMgr.h"
#include "J100Records.h"
#include "TblRecords.h"
#include "res/QELBPSNL_res.h"
#include "win/globalmem.h"
#include "wlib/converttime.h"

namespace {

constexpr long kPanesDay = 144000;

// The window's block behind a handle pointer, locked (empty when absent).
template <class T>
struct Locked : wp::GlobalView<T> {
  explicit Locked(HGLOBAL* h) : wp::GlobalView<T>(h ? *h : nullptr) {}
};

bool ParseTime(const CString& text, long* v, short kind = 0) {
  CConvertTime t;
  LONG x = 0;
  if (!t.ConvertTime(&x, text.GetString(), 0, kind, 0)) return false;
  *v = x;
  return true;
}

bool IsFunctionKey(UINT k) { return k == VK_F1 || k == VK_F2 || k == VK_F3 || k == VK_F4 || k == VK_F12; }
bool Modifiers() {
  return (::GetKeyState(VK_MENU) | ::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL)) & 0x8000;
}

}  // namespace

CString J100TimeText(long value, bool zeroEmpty) {
  if (value == -1 || (zeroEmpty && value == 0)) return CString();
  CConvertTime t;
  CString s;
  t.ConvertTime(s, value, 0, value >= kPanesDay ? 0 : 0, value >= kPanesDay ? 1 : 0, 0);
  if (s.IsEmpty()) s = wlib::TimeHm(value).c_str();
  return s;
}

// ---- the group list

IMPLEMENT_DYNCREATE(ClJ100List, CListView)

BOOL ClJ100List::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
  return CListView::PreCreateWindow(cs);
}

void ClJ100List::SetData(ClJ100Wnd* owner, HGLOBAL groups, long count) {
  m_owner = owner;
  m_groups = groups;
  m_count = count;
}

long ClJ100List::Select(long pos) {
  m_sel = pos;
  if (m_groups && pos >= 0 && pos < m_count) {
    m_selGroup = static_cast<const StJ100GROUP*>(GlobalLock(m_groups))[pos].GroupID;
    GlobalUnlock(m_groups);
  }
  CListCtrl& l = GetListCtrl();
  m_filling = true;
  l.SetItemState(static_cast<int>(pos), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l.EnsureVisible(static_cast<int>(pos), FALSE);
  m_filling = false;
  return 0;
}

void ClJ100List::OnInitialUpdate() {
  CListCtrl& l = GetListCtrl();
  l.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  if (m_count == 0) return;
  m_filling = true;
  l.DeleteAllItems();
  while (l.DeleteColumn(0)) {
  }
  l.InsertColumn(0, "No.", LVCFMT_LEFT, 30);
  l.InsertColumn(1, "就業グループ名", LVCFMT_LEFT, 130);
  const auto* g = static_cast<const StJ100GROUP*>(GlobalLock(m_groups));
  for (long i = 0; i < m_count; ++i) {
    char no[16];
    std::snprintf(no, sizeof no, "%d", g[i].GroupID);
    int row = l.InsertItem(static_cast<int>(i), no);
    l.SetItemText(row, 1, g[i].GroupName);
  }
  GlobalUnlock(m_groups);
  m_filling = false;
  if (m_sel < 0 || m_sel >= m_count) m_sel = 0;
  Select(m_sel);
}

bool ClJ100List::Refused(long reply) {
  if (reply == 0) return false;
  Select(m_sel);
  ClMsgMgr::Instance()->DispErrMsg(this, reply, 0, "");
  m_owner->SendMessage(ClJ100Wnd::kActivateForm, 0, 0);
  m_owner->SendMessage(ClJ100Wnd::kAccept, static_cast<WPARAM>(m_sel), 0);
  return true;
}

void ClJ100List::UserSelect(long row) {
  if (row < 0 || row >= m_count || row == m_sel || !m_owner) return;
  if (Refused(static_cast<long>(m_owner->SendMessage(ClJ100Wnd::kAccept, static_cast<WPARAM>(m_sel), 0)))) return;
  if (m_owner->SendMessage(ClJ100Wnd::kLoadGroup, static_cast<WPARAM>(row), 0) != 0) {
    Select(m_sel);
    return;
  }
  Select(row);
}

BOOL ClJ100List::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && (::GetKeyState(VK_MENU) & 0x8000)) {
    UINT k = static_cast<UINT>(msg->wParam);
    if (k >= 'a' && k <= 'z') k -= 32;
    if (!std::strchr("AFHIJKMORSTWX", static_cast<int>(k)) || k == 0) return TRUE;
  }
  if (msg->message == WM_RBUTTONDOWN) {
    POINT p;
    ::GetCursorPos(&p);
    m_owner->PostMessage(ClJ100Wnd::kContextMenu, static_cast<WPARAM>((p.x & 0xFFFF) | (p.y << 16)), 1);
    return TRUE;
  }
  return CListView::PreTranslateMessage(msg);
}

LRESULT ClJ100List::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && m_owner) {
    const UINT k = static_cast<UINT>(wParam);
    if (k >= VK_F1 && k <= VK_F24) return m_owner->SendMessage(WM_KEYDOWN, k, lParam), 0;
    if (k == VK_RETURN) return m_owner->SendMessage(WM_KEYDOWN, VK_F2, 0), 0;
    if (k == VK_INSERT) return m_owner->SendMessage(WM_KEYDOWN, VK_F3, 0), 0;
    if (k == VK_DELETE) return m_owner->SendMessage(WM_KEYDOWN, VK_F4, 0), 0;
    if (k == VK_RIGHT) return m_owner->SendMessage(ClJ100Wnd::kActivateForm, VK_RIGHT, 0), 0;
    if (k == VK_UP || k == VK_DOWN) {
      const long to = m_sel + (k == VK_UP ? -1 : 1);
      if (to >= 0 && to < m_count) UserSelect(to);
      return 0;
    }
  }
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    LVHITTESTINFO hit{};
    hit.pt.x = static_cast<short>(LOWORD(lParam));
    hit.pt.y = static_cast<short>(HIWORD(lParam));
    const int row = GetListCtrl().HitTest(&hit);
    if (message == WM_LBUTTONDBLCLK && row >= 0 && row == m_sel) {
      m_owner->SendMessage(WM_KEYDOWN, VK_F2, 0);
      return 0;
    }
    SetFocus();
    if (row >= 0 && row != m_sel) UserSelect(row);
    return 0;
  }
  return CListView::WindowProc(message, wParam, lParam);
}

// ---- pages

BOOL ClJ100Page::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    HWND f = ::GetFocus();
    char cls[32] = "";
    if (f) ::GetClassName(f, cls, sizeof cls);
    const bool combo = std::strcmp(cls, "ComboBox") == 0;
    const bool dropped = combo && ::SendMessage(f, CB_GETDROPPEDSTATE, 0, 0);
    if (IsFunctionKey(k) || k == VK_ESCAPE) return FALSE;  // the form's
    if (!dropped && (k == VK_RETURN || k == VK_DOWN || (combo && k == VK_RIGHT))) {
      if (k == VK_RETURN && combo && dropped) ::SendMessage(f, CB_SHOWDROPDOWN, FALSE, 0);
      NextDlgCtrl();
      return TRUE;
    }
    if (!dropped && (k == VK_UP || (combo && k == VK_LEFT))) {
      PrevDlgCtrl();
      return TRUE;
    }
    if (combo && k == VK_SPACE && !dropped) {
      ::SendMessage(f, CB_SHOWDROPDOWN, TRUE, 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClJ100Page::Fill(int id, const char* const* texts, int n, int sel) {
  auto* c = GetDlgItemAs<CComboBox>(id);
  if (!c) return;
  c->ResetContent();
  for (int i = 0; i < n; ++i) c->AddString(texts[i]);
  c->SetCurSel(sel);
}

void ClJ100Page::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

// Time settings.

namespace {
const char* const kUnits[3] = {"時間帯", "時間数", "単位時間あたりの時間数"};
constexpr int kFirstEdit = 22411;  // row r (1..8): start 22411 + 3(r-1), end +1, length +2
}  // namespace

ClJ100Time::ClJ100Time() : ClJ100Page(IDD_J100_TIME) {}

void ClJ100Time::Show(int id, long value) { SetDlgItemText(id, J100TimeText(value)); }

void ClJ100Time::LoadUnits(bool work, bool brk) {
  Locked<StSSTDINFO> s(m_std);
  Locked<StSTDTINFO> t(m_rows);
  if (!s || !t) return;
  const StSSTDINFO& std = s[static_cast<size_t>(m_pos)];
  for (int r = 1; r <= 8; ++r) {
    const bool isWork = r <= 5;
    if ((isWork && !work) || (!isWork && !brk)) continue;
    const long unit = isWork ? std.WorkManage : std.BreakManage;
    const int base = kFirstEdit + 3 * (r - 1);
    Enable(base, unit != 2);
    Enable(base + 1, unit == 0);
    Enable(base + 2, unit == 1);
    if (unit == 2) {
      for (int k = 0; k < 3; ++k) SetDlgItemText(base + k, "");
    } else {
      Show(base, t[r - 1].StartTime);
      Show(base + 1, t[r - 1].EndTime);
      Show(base + 2, t[r - 1].TimeSetting);
    }
  }
  if (brk) {
    const bool perUnit = std.BreakManage == 2;
    for (int id : {IDC_J100_TIMEUNIT, IDC_J100_UNIT, IDC_J100_TIMEUNIT_LABEL, IDC_J100_UNIT_LABEL}) Enable(id, perUnit);
    SetDlgItemText(IDC_J100_TIMEUNIT, perUnit ? J100TimeText(std.TimeUnit, true) : CString());
    SetDlgItemText(IDC_J100_UNIT, perUnit ? J100TimeText(std.Unit, true) : CString());
  }
}

void ClJ100Time::Load() {
  for (int id = kFirstEdit; id <= 22434; ++id) GetDlgItemAs<CEdit>(id)->SetLimitText(5);
  for (int id : {IDC_J100_TIMEUNIT, IDC_J100_UNIT, IDC_J100_FIRSTHALF, IDC_J100_SECONDHALF})
    GetDlgItemAs<CEdit>(id)->SetLimitText(5);
  {
    Locked<StSSTDINFO> s(m_std);
    Locked<StSTDTINFO> t(m_rows);
    if (!s || !t) return;
    Fill(IDC_J100_WORKUNIT, kUnits, 2, s[static_cast<size_t>(m_pos)].WorkManage);
    Fill(IDC_J100_BREAKUNIT, kUnits, 3, s[static_cast<size_t>(m_pos)].BreakManage);
    Show(IDC_J100_FIRSTHALF, t[8].EndTime);
    Show(IDC_J100_SECONDHALF, t[9].StartTime);
  }
  LoadUnits(true, true);
}

void ClJ100Time::LeaveTime(int id) {
  Locked<StSSTDINFO> s(m_std);
  Locked<StSTDTINFO> t(m_rows);
  if (!s || !t) return;
  CString text;
  GetDlgItemText(id, text);
  if (id == IDC_J100_FIRSTHALF || id == IDC_J100_SECONDHALF) {
    long v = -1;
    if (text.IsEmpty() || !ParseTime(text, &v)) v = -1;
    (id == IDC_J100_FIRSTHALF ? t[8].EndTime : t[9].StartTime) = static_cast<int32_t>(v);
    Show(id, v);
    return;
  }
  const int r = (id - kFirstEdit) / 3 + 1, part = (id - kFirstEdit) % 3;
  StSTDTINFO& row = t[static_cast<size_t>(r - 1)];
  const StSSTDINFO& std = s[static_cast<size_t>(m_pos)];
  const long unit = r <= 5 ? std.WorkManage : std.BreakManage;
  const int base = kFirstEdit + 3 * (r - 1);
  if (unit == 2) return;
  if (part == 2) {
    long v = -1;
    if (text.IsEmpty() || !ParseTime(text, &v)) v = -1;
    if (unit == 1 && v == 0) v = -1;
    row.TimeSetting = static_cast<int32_t>(v);
    Show(id, v);
  } else {
    // A copy: the packed row's fields are not aligned for a reference.
    int32_t field = part == 0 ? row.StartTime : row.EndTime;
    long v = 0;
    if (text.IsEmpty()) field = -1;
    else if (ParseTime(text, &v)) field = static_cast<int32_t>(v);
    if (part == 0) row.StartTime = field;
    else row.EndTime = field;
    Show(id, field);
  }
  if (unit == 0) {
    if (part != 2 && row.StartTime != -1 && row.StartTime == row.EndTime) {
      (part == 0 ? row.StartTime : row.EndTime) = -1;
      Show(id, -1);
    }
    long len = -1;
    if (row.StartTime != -1 && row.EndTime != -1)
      len = row.EndTime - row.StartTime + (row.EndTime < row.StartTime ? kPanesDay : 0);
    row.TimeSetting = static_cast<int32_t>(len);
    Show(base + 2, len);
  } else if (unit == 1 && part != 1) {
    long end = -1;
    if (row.StartTime != -1 && row.TimeSetting != -1) {
      end = row.StartTime + row.TimeSetting;
      if (end >= kPanesDay) end -= kPanesDay;
    }
    row.EndTime = static_cast<int32_t>(end);
    Show(base + 1, end);
  }
}

void ClJ100Time::LeaveUnitValue(int id) {
  Locked<StSSTDINFO> s(m_std);
  if (!s) return;
  CString text;
  GetDlgItemText(id, text);
  long v = 0;
  if (text.IsEmpty() || !ParseTime(text, &v, 1)) v = 0;
  StSSTDINFO& std = s[static_cast<size_t>(m_pos)];
  (id == IDC_J100_TIMEUNIT ? std.TimeUnit : std.Unit) = static_cast<int32_t>(v);
  SetDlgItemText(id, J100TimeText(v, true));
}

void ClJ100Time::ChangeUnit(bool work) {
  auto* c = GetDlgItemAs<CComboBox>(work ? IDC_J100_WORKUNIT : IDC_J100_BREAKUNIT);
  const int sel = c->GetCurSel();
  bool changed = false;
  {
    Locked<StSSTDINFO> s(m_std);
    if (!s || sel < 0) return;
    // The record is packed: its fields are read and written by name, never bound.
    StSSTDINFO& row = s[static_cast<size_t>(m_pos)];
    const int32_t v = work ? row.WorkManage : row.BreakManage;
    changed = v != sel;
    if (work) row.WorkManage = sel;
    else row.BreakManage = sel;
  }
  if (!changed) return;
  LoadUnits(work, !work);
  if (work || sel != 2)
    for (int r = work ? 1 : 6; r <= (work ? 5 : 8); ++r) LeaveTime(kFirstEdit + 3 * (r - 1));
}

void ClJ100Time::CommitAll() {
  ChangeUnit(true);
  ChangeUnit(false);
  for (int id = kFirstEdit; id <= 22434; ++id)
    if (GetDlgItem(id)->IsWindowEnabled() || id % 3 != 0) LeaveTime(id);
  LeaveUnitValue(IDC_J100_TIMEUNIT);
  LeaveUnitValue(IDC_J100_UNIT);
  LeaveTime(IDC_J100_FIRSTHALF);
  LeaveTime(IDC_J100_SECONDHALF);
}

BOOL ClJ100Time::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (code == EN_KILLFOCUS) {
    if ((id >= kFirstEdit && id <= 22434) || id == IDC_J100_FIRSTHALF || id == IDC_J100_SECONDHALF) LeaveTime(id);
    if (id == IDC_J100_TIMEUNIT || id == IDC_J100_UNIT) LeaveUnitValue(id);
  }
  if (code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == CBN_SELENDOK && (id == IDC_J100_WORKUNIT || id == IDC_J100_BREAKUNIT))
    ChangeUnit(id == IDC_J100_WORKUNIT);
  return ClJ100Page::OnCommand(wp, lp);
}

// Rounding.

namespace {
const char* const kMethods[3] = {"調整しない", "切り上げる", "切り捨てる"};
const char* const kSteps[5] = {"10分", "15分", "20分", "30分", "60分"};
// Method list of rounding row r (1..11); the unit list is the next id.
constexpr int kMethodId[11] = {22441, 22443, 22454, 22456, 22458, 22460, 22462, 22464, 22466, 22468, 22479};
constexpr int kMonthLabel[9] = {22446, 22447, 22448, 22449, 22450, 22451, 22452, 22453, 22481};
int RowOf(int id, bool* second) {
  for (int r = 0; r < 11; ++r) {
    if (id == kMethodId[r]) return *second = false, r;
    if (id == kMethodId[r] + 1) return *second = true, r;
  }
  return -1;
}
}  // namespace

ClJ100Hasuu::ClJ100Hasuu() : ClJ100Page(IDD_J100_HASUU) {}

void ClJ100Hasuu::Load() {
  Locked<StSSTDINFO> s(m_std);
  Locked<StSTDFINFO> f(m_rows);
  if (!s || !f) return;
  for (int r = 0; r < 11; ++r) {
    Fill(kMethodId[r], kMethods, 3, f[static_cast<size_t>(r)].FractionValue1);
    Fill(kMethodId[r] + 1, kSteps, 5, f[static_cast<size_t>(r)].FractionValue2 - 1);
    Enable(kMethodId[r], true);
    Enable(kMethodId[r] + 1, f[static_cast<size_t>(r)].FractionValue1 != 0);
  }
  StSSTDINFO& std = s[static_cast<size_t>(m_pos)];
  const bool any = f[0].FractionValue1 != 0 || f[1].FractionValue1 != 0;
  if (!any) std.FractionYN = 0;
  Enable(IDC_J100_FRACTIONYN, any);
  CheckDlgButton(IDC_J100_FRACTIONYN, std.FractionYN ? BST_CHECKED : BST_UNCHECKED);
  // Month rounding is the group's: edited on the first standard only.
  for (int r = 2; r < 11; ++r) {
    Enable(kMonthLabel[r - 2], m_pos == 0);
    if (m_pos != 0) {
      Enable(kMethodId[r], false);
      Enable(kMethodId[r] + 1, false);
    }
  }
}

void ClJ100Hasuu::ChangeFirst(int r) {
  Locked<StSSTDINFO> s(m_std);
  Locked<StSTDFINFO> f(m_rows);
  const int sel = GetDlgItemAs<CComboBox>(kMethodId[r])->GetCurSel();
  if (!s || !f || sel < 0) return;
  StSTDFINFO& row = f[static_cast<size_t>(r)];
  if (sel == row.FractionValue1) return;
  auto* unit = GetDlgItemAs<CComboBox>(kMethodId[r] + 1);
  if (sel == 0) {
    row.FractionValue2 = 0;
    unit->SetCurSel(-1);
    unit->EnableWindow(FALSE);
  } else if (row.FractionValue1 == 0) {
    row.FractionValue2 = 1;
    unit->SetCurSel(0);
    unit->EnableWindow(TRUE);
  }
  row.FractionValue1 = sel;
  if (r < 2) {
    const bool any = f[0].FractionValue1 != 0 || f[1].FractionValue1 != 0;
    if (!any) {
      s[static_cast<size_t>(m_pos)].FractionYN = 0;
      CheckDlgButton(IDC_J100_FRACTIONYN, BST_UNCHECKED);
    }
    Enable(IDC_J100_FRACTIONYN, any);
  }
}

void ClJ100Hasuu::ChangeSecond(int r) {
  Locked<StSTDFINFO> f(m_rows);
  const int sel = GetDlgItemAs<CComboBox>(kMethodId[r] + 1)->GetCurSel();
  if (f && sel >= 0) f[static_cast<size_t>(r)].FractionValue2 = sel + 1;
}

BOOL ClJ100Hasuu::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  bool second = false;
  const int r = RowOf(id, &second);
  if (code == CBN_SELENDOK && r >= 0) second ? ChangeSecond(r) : ChangeFirst(r);
  if (code == BN_CLICKED && id == IDC_J100_FRACTIONYN) {
    Locked<StSSTDINFO> s(m_std);
    if (s) s[static_cast<size_t>(m_pos)].FractionYN = IsDlgButtonChecked(id) ? 1 : 0;
  }
  return ClJ100Page::OnCommand(wp, lp);
}

// Aggregation.

namespace {
const char* const kItems[8] = {"集計しない", "早出残業時間", "勤務時間", "法内残業時間",
                               "普通残業時間", "深夜残業時間", "遅刻時間", "早退時間"};
const char* const kWays[2] = {"含める", "差し引く"};
constexpr int kItemId[5] = {22475, 22477, 22508, 22471, 22473};
}  // namespace

ClJ100Syukei::ClJ100Syukei() : ClJ100Page(IDD_J100_SYUKEI) {}

void ClJ100Syukei::Load() {
  Locked<StSTDSINFO> m(m_rows);
  if (!m) return;
  for (int r = 0; r < 5; ++r) {
    Fill(kItemId[r], kItems, 8, m[static_cast<size_t>(r)].SumValue1);
    Fill(kItemId[r] + 1, kWays, 2, m[static_cast<size_t>(r)].SumValue2 - 1);
    Enable(kItemId[r] + 1, m[static_cast<size_t>(r)].SumValue1 != 0);
  }
}

BOOL ClJ100Syukei::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp);
  if (HIWORD(wp) == CBN_SELENDOK)
    for (int r = 0; r < 5; ++r) {
      Locked<StSTDSINFO> m(m_rows);
      if (!m) break;
      StSTDSINFO& row = m[static_cast<size_t>(r)];
      const int sel = GetDlgItemAs<CComboBox>(id)->GetCurSel();
      if (sel < 0) break;
      if (id == kItemId[r] && sel != row.SumValue1) {
        auto* way = GetDlgItemAs<CComboBox>(id + 1);
        if (sel == 0) {
          row.SumValue2 = 0;
          way->SetCurSel(-1);
          way->EnableWindow(FALSE);
        } else if (row.SumValue1 == 0) {
          row.SumValue2 = 1;
          way->SetCurSel(0);
          way->EnableWindow(TRUE);
        }
        row.SumValue1 = sel;
      } else if (id == kItemId[r] + 1) {
        row.SumValue2 = sel + 1;
      }
    }
  return ClJ100Page::OnCommand(wp, lp);
}

// ---- the form

IMPLEMENT_DYNCREATE(ClJ100Form, CFormView)

ClJ100Form::ClJ100Form() : CFormView(IDD_J100_FORM) {
  m_pages[0] = new ClJ100Time();
  m_pages[1] = new ClJ100Hasuu();
  m_pages[2] = new ClJ100Syukei();
}
ClJ100Form::~ClJ100Form() {
  for (ClJ100Page* p : m_pages) delete p;
}

void ClJ100Form::OnInitialUpdate() {
  if (m_made) return;
  CFormView::OnInitialUpdate();
  m_made = true;
  m_tab.SubclassDlgItem(IDC_J100_TAB, this);
  m_tab.InsertItem(0, "時間設定");
  m_tab.InsertItem(1, "端数調整");
  m_tab.InsertItem(2, "集計条件");
  const UINT ids[3] = {IDD_J100_TIME, IDD_J100_HASUU, IDD_J100_SYUKEI};
  for (int i = 0; i < 3; ++i) m_pages[i]->Create(ids[i], this);
  PlacePages();
  SelectPage(0);
}

void ClJ100Form::PlacePages() {
  if (!m_made) return;
  CRect tab;
  m_tab.GetWindowRect(&tab);
  ScreenToClient(&tab);
  for (ClJ100Page* p : m_pages)
    if (p->GetSafeHwnd()) p->SetWindowPos(nullptr, tab.left + 4, tab.top + 22, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ClJ100Form::SetOwner(ClJ100Wnd* owner, HGLOBAL groups, long count, long pos) {
  m_owner = owner;
  m_groups = groups;
  m_count = count;
  m_group = pos;
}

int ClJ100Form::SetBlocks(HGLOBAL* stds, HGLOBAL* times, HGLOBAL* fracs, HGLOBAL* sums) {
  if (!stds || !times || !fracs || !sums) return -1;
  m_blocks[0] = stds, m_blocks[1] = times, m_blocks[2] = fracs, m_blocks[3] = sums;
  return 0;
}

void ClJ100Form::SetKijun(long pos, long* focusFlag) {
  for (HGLOBAL* b : m_blocks)
    if (!b) return;
  m_pages[0]->m_std = m_blocks[0], m_pages[0]->m_rows = m_blocks[1];
  m_pages[1]->m_std = m_blocks[0], m_pages[1]->m_rows = m_blocks[2];
  m_pages[2]->m_std = m_blocks[0], m_pages[2]->m_rows = m_blocks[3];
  m_pos = pos;
  for (ClJ100Page* p : m_pages) {
    p->SetPos(pos);
    p->Load();
  }
  auto* chooser = GetDlgItemAs<CComboBox>(IDC_J100_KIJUN);
  chooser->ResetContent();
  {
    Locked<StSSTDINFO> s(m_blocks[0]);
    for (int i = 0; s && i < 15; ++i) chooser->AddString(s[static_cast<size_t>(i)].StdName);
  }
  chooser->SetCurSel(static_cast<int>(pos));
  if (m_groups && m_group >= 0 && m_group < m_count) {
    const StJ100GROUP g = static_cast<const StJ100GROUP*>(GlobalLock(m_groups))[m_group];
    GlobalUnlock(m_groups);
    CString close;
    if (g.CloseDay == 99) close = "末日";
    else close.Format("%ld日", static_cast<long>(g.CloseDay));
    SetDlgItemText(IDC_J100_CLOSEDAY, close);
    SetDlgItemText(IDC_J100_DAYCHANGE, J100TimeText(g.DayChangeTime));
  }
  m_focusFlag = focusFlag;
}

void ClJ100Form::SelectPage(int page) {
  if (!m_made || page < 0 || page > 2) return;
  for (ClJ100Page* p : m_pages) {
    p->EnableWindow(FALSE);
    p->ShowWindow(SW_HIDE);
  }
  ::SetWindowPos(m_pages[page]->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  m_pages[page]->EnableWindow(TRUE);
  m_page = page;
  m_tab.SetCurSel(page);
}

void ClJ100Form::CommitEdit() {
  if (m_made && m_pages[0]->IsWindowEnabled()) m_pages[0]->CommitAll();
}

BOOL ClJ100Form::OnCommand(WPARAM wp, LPARAM lp) {
  if (LOWORD(wp) == IDC_J100_KIJUN && HIWORD(wp) == CBN_SELENDOK && m_owner) {
    const int sel = GetDlgItemAs<CComboBox>(IDC_J100_KIJUN)->GetCurSel();
    if (sel >= 0 && sel != m_pos) {
      const long old = m_pos;
      if (m_owner->SendMessage(ClJ100Wnd::kSwitchStd, static_cast<WPARAM>(old), sel) != 0)
        GetDlgItemAs<CComboBox>(IDC_J100_KIJUN)->SetCurSel(static_cast<int>(old));
    }
    return TRUE;
  }
  return CFormView::OnCommand(wp, lp);
}

BOOL ClJ100Form::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lp);
  if (h && h->idFrom == IDC_J100_TAB && h->code == TCN_SELCHANGE) {
    const int to = m_tab.GetCurSel();
    CommitEdit();
    SelectPage(to);
    return TRUE;
  }
  return CFormView::OnNotify(wp, lp, result);
}

BOOL ClJ100Form::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_owner) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (IsFunctionKey(k) && !Modifiers()) {
      CommitEdit();
      m_owner->SendMessage(WM_KEYDOWN, k, msg->lParam);
      if (m_focusFlag && *m_focusFlag) *m_focusFlag = 0;
      else if (::IsWindow(m_hWnd) && GetParentFrame() && GetDlgItem(IDC_J100_KIJUN)) GetDlgItem(IDC_J100_KIJUN)->SetFocus();
      return TRUE;
    }
    HWND f = ::GetFocus();
    if (f == ::GetDlgItem(m_hWnd, IDC_J100_KIJUN) && !::SendMessage(f, CB_GETDROPPEDSTATE, 0, 0)) {
      if (k == VK_LEFT) return m_owner->SendMessage(ClJ100Wnd::kActivateList, k, msg->lParam), TRUE;
      if (k == VK_SPACE) return ::SendMessage(f, CB_SHOWDROPDOWN, TRUE, 0), TRUE;
      if (k == VK_DOWN || k == VK_RETURN) {
        m_pages[m_page]->SetFocus();
        m_pages[m_page]->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return TRUE;
      }
    }
    if (f == m_tab.m_hWnd && (k == VK_LEFT || k == VK_RIGHT)) {
      const int to = m_page + (k == VK_LEFT ? -1 : 1);
      if (to >= 0 && to <= 2) {
        CommitEdit();
        SelectPage(to);
      }
      return TRUE;
    }
  }
  if (msg->message == WM_RBUTTONDOWN && m_owner) {
    POINT p;
    ::GetCursorPos(&p);
    m_owner->PostMessage(ClJ100Wnd::kContextMenu, static_cast<WPARAM>((p.x & 0xFFFF) | (p.y << 16)), 1);
    return TRUE;
  }
  for (ClJ100Page* p : m_pages)
    if (p->GetSafeHwnd() && ::IsChild(p->m_hWnd, msg->hwnd) && p->PreTranslateMessage(msg)) return TRUE;
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClJ100Form::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) return 0;
  LRESULT r = CFormView::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) PlacePages();
  return r;
}
