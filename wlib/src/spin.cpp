// Spins: showing, stepping and accepting a bound number or date. Calls
// CConv for numbers, the era dates for dates and CDlgSb for the keys of the
// dialog form.
#include <wlib/spin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <wlib/conv.h>
#include <wlib/convymd.h>
#include <wlib/dlgsb.h>
#include <win/oledate.h>

namespace {

// A null pointer or a date of 0 gives an empty text, so an unset date shows as blank. For numbers,
// kind 0 uses CommaStr and the other kinds plain digits; for dates the kind only picks a flag for
// ConvSpDate.
CString SpinText(short dateMode, short kind, const short* value, const LONG* date) {
  char buf[64] = {};
  if (dateMode) {
    if (date && *date) CConvYmd().ConvSpDate(buf, *date, 0, kind != 0 ? 1 : 0);
  } else if (value) {
    if (kind == 0)
      CConv().CommaStr(buf, *value);
    else
      snprintf(buf, sizeof buf, "%d", *value);
  }
  return CString(buf);
}

// Filters single typed characters, 8 being backspace. Whether the whole text makes a number or
// date is decided later in ReadSpinText.
bool SpinChar(UINT ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == 8 || ch == ',' ||
         ch == '-' || ch == '.' || ch == '/';
}

// Steps a date from the up-down position within the kept year: across
// month ends and the year, then within the limits. Returns the date.
LONG StepDate(LONG* year, int pos, LONG minimum, LONG maximum) {
  CConvYmd ymd;
  LONG y = *year;
  // The up-down holds only month and day as mmdd, and the year is kept apart. Year 2024 with
  // position 332, one step past March 31, gives 20240332, which is no date and is repaired below.
  LONG v = y * 10000 + pos;
  if (ymd.CheckDate(v) != 0) {
    int m = pos / 100, d = pos % 100;
    // Stepping back from the first of a month leaves day 0: position 400 becomes March 31, and
    // position 100 becomes December 31 of the year before.
    if (d <= 0) {
      if (--m < 1) {
        m = 12;
        --y;
      }
      d = ymd.GetMaxDay(static_cast<short>(y), static_cast<short>(m));
    }
    if (m > 12) {
      m = 1;
      ++y;
      d = 1;
    } else if (d > ymd.GetMaxDay(static_cast<short>(y), static_cast<short>(m))) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    v = static_cast<LONG>(wp::PartsToYmd(y, m, d));
  } else {
    // A limit of 0 means there is none on that side.
    if (maximum && v > maximum) v = maximum;
    if (minimum && v < minimum) v = minimum;
  }
  *year = v / 10000;
  return v;
}

// Commas may only group the whole digits by thousands: the lenient number
// parse would read "1,2" as 12.
bool CommasGroupThousands(const char* t) {
  const char* point = strchr(t, '.');
  const char* end = point ? point : t + strlen(t);
  // A comma behind the decimal point is refused.
  if (point && strchr(point, ',')) return false;
  // A sign or other mark around the digits is left out of the group check; a leading or trailing
  // comma is kept in, so that it fails as an empty group.
  const char* first = t;
  while (first < end && !(*first >= '0' && *first <= '9') && *first != ',') ++first;
  const char* last = end;
  while (last > first && !((last[-1] >= '0' && last[-1] <= '9') || last[-1] == ',')) --last;
  if (std::find(first, last, ',') == last) return true;
  int group = 0;
  bool firstGroup = true;
  // Runs one step past the last digit so that the final group is checked too; `c == last` is
  // tested first, so that position is not read as text.
  for (const char* c = first; c <= last; ++c) {
    if (c == last || *c == ',') {
      // The first group may have one to three digits and later ones exactly three: "1,234" passes,
      // while "1,2", "1234,567" and ",123" fail.
      if (firstGroup ? (group < 1 || group > 3) : group != 3) return false;
      firstGroup = false;
      group = 0;
    } else if (*c >= '0' && *c <= '9') {
      ++group;
    } else {
      return false;
    }
  }
  return true;
}

// Reads a typed value: 1 stored, 0 refused (show the bound value again).
// An empty number is 0 only where 0 is allowed; an empty date is no date.
int ReadSpinText(const CString& text, short dateMode, short* value, short nmin, short nmax, LONG* date, LONG dmin,
                 LONG dmax, bool* changed) {
  *changed = false;
  if (text.IsEmpty()) {
    if (dateMode) {
      if (!date) return 0;
      *changed = *date != 0;
      *date = 0;
      return 1;
    }
    // Blank stands for 0, so it is refused when the range leaves 0 out, such as 1 to 99.
    if (!value || nmin > 0 || nmax < 0) return 0;
    *changed = *value != 0;
    *value = 0;
    return 1;
  }
  if (dateMode) {
    LONG v = 0;
    if (!date || !CConvYmd().ConvSeireki(&v, text.GetString())) return 0;
    if (v < dmin || v > dmax) return 0;
    *changed = *date != v;
    *date = v;
    return 1;
  }
  double d = 0;
  if (!value || !CommasGroupThousands(text.GetString()) || !CConv().Convert(text.GetString(), &d, 0)) return 0;
  // The range is tested on the double, because converting a value such as 70000 to short first
  // would not give a usable number.
  if (d < nmin || d > nmax) return 0;
  // Any fraction still in the number is cut off here.
  short s = static_cast<short>(d);
  *changed = *value != s;
  *value = s;
  return 1;
}

CString EditText(const CWnd* w) {
  // At most 29 bytes of the edit are read, the last place being for the terminator.
  char buf[30] = {};
  w->GetWindowText(buf, sizeof buf);
  return CString(buf);
}

}  // namespace

// ---- CSpinSub ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSpinSub, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_ENABLE()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSpinSub::~CSpinSub() {
  // The bound number and date belong to the caller and are only forgotten; the up-down is owned
  // and deleted.
  m_pnValue = nullptr;
  m_plDate = nullptr;
  delete m_pSpin;
  m_pSpin = nullptr;
}

// Takes over an edit that already exists. The fields are set before subclassing, so that a message
// arriving right after it finds its owner.
int CSpinSub::Init(CDlgSb* owner, HWND edit, short position) {
  m_pOwner = owner;
  m_hWndEdit = edit;
  m_nPos = position;
  return SubclassWindow(edit) ? TRUE : FALSE;
}

// Adds the up-down inside the edit. A second call reuses the existing one, and if creation fails
// the edit stays usable without it, as the other methods test m_pSpin.
int CSpinSub::MakeSpinEdit(short updownId, short kindType) {
  m_nKindType = kindType;
  m_nVertical = 0;
  m_nArrowKeys = 0;
  if (!m_pSpin) {
    m_pSpin = new (std::nothrow) CSpinButtonCtrl;
    if (!m_pSpin) return 0;
  }
  if (!m_pSpin->GetSafeHwnd() &&
      !m_pSpin->Create(WS_CHILD | 0x100000C6, CRect(-1, -1, 0, 0), this, static_cast<UINT>(updownId))) {
    delete m_pSpin;
    m_pSpin = nullptr;
    return 0;
  }
  CRect client;
  GetClientRect(&client);
  // The rectangle goes by way of screen coordinates because MoveWindow expects those of the edit's
  // parent.
  ClientToScreen(&client);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&client);
  // The buddy first: aligning right, the up-down narrows its buddy and
  // places itself in its parent's coordinates, which are the edit's own
  // here; the move below then gives both their places.
  m_pSpin->SetBuddy(this);
  MoveWindow(client);
  // The up-down is a child of the edit; without this style the edit would paint over it.
  ModifyStyle(0, WS_CLIPCHILDREN);
  m_pSpin->EnableWindow(IsWindowEnabled());
  return 1;
}

void CSpinSub::MoveWindow(CRect rect) {
  CEdit::MoveWindow(&rect, TRUE);
  if (m_pSpin && m_pSpin->GetSafeHwnd()) {
    CRect c;
    GetClientRect(&c);
    // The up-down takes the right 30 pixels of the client area: with a width of 120 it starts at
    // 90.
    m_pSpin->MoveWindow(c.right - 30, 0, 30, c.Height(), TRUE);
  }
}

void CSpinSub::Show() { SetWindowText(SpinText(m_nDateMode, m_nKindType, m_pnValue, m_plDate)); }

// Binds a number by pointer: steps and typing write straight into the caller's variable, which
// must therefore outlive the binding.
void CSpinSub::SetText(short* value, short minimum, short maximum) {
  m_nDateMode = 0;
  m_pnValue = value;
  m_nMin = minimum;
  m_nMax = maximum;
  if (m_pSpin && m_pSpin->GetSafeHwnd()) {
    // The range comes before the position, since the up-down clips a position to its current
    // range.
    m_pSpin->SetRange32(minimum, maximum);
    if (value) m_pSpin->SetPos(*value);
  }
  Show();
}

void CSpinSub::SetText(LONG* date, LONG minimum, LONG maximum) {
  m_nDateMode = 1;
  m_plDate = date;
  m_lMin = minimum;
  m_lMax = maximum;
  // The date is split for the up-down: 20240315 keeps 2024 here and sets position 315.
  m_lYear = date ? *date / 10000 : 0;
  if (m_pSpin && m_pSpin->GetSafeHwnd()) {
    // The range goes one step beyond both ends of the year: 100 is the day before January 1 and
    // 1232 the day after December 31, so StepDate can cross into the next or previous year.
    m_pSpin->SetRange32(100, 1232);
    if (date) m_pSpin->SetPos(*date % 10000);
  }
  Show();
}

void CSpinSub::SetSel() {
  SetFocus();
  CEdit::SetSel(0, -1);
}

// Kinds outside 0 to 2 are ignored. A shown number keeps its old form until the next Show.
void CSpinSub::SetKindType(short kind) {
  if (kind < 0 || kind > 2) return;
  m_nKindType = kind;
  if (m_nDateMode) Show();
}

// Stores the typed text if it is allowed. Refused text is replaced by the bound value, which
// ReadSpinText has left untouched.
void CSpinSub::Accept() {
  bool changed = false;
  if (!ReadSpinText(EditText(this), m_nDateMode, m_pnValue, m_nMin, m_nMax, m_plDate, m_lMin, m_lMax, &changed))
    Show();
}

// The position is read whole (GetPos32): the 16-bit form carries an error
// flag in its high word whenever the buddy shows a date, not a number.
void CSpinSub::Refresh() {
  if (!m_pSpin) return;
  CString text = EditText(this);
  // The flag remembers that the edit was blank before the step, as the up-down may have written
  // its position there by now. It counts for one step only.
  bool empty = text.IsEmpty() || m_bEmptyAtStep;
  m_bEmptyAtStep = 0;
  if (m_nDateMode) {
    if (!m_plDate) return;
    // Stepping a blank date starts from today, whatever the direction.
    if (empty) {
      LONG today = 0;
      CConvYmd().GetNowDate(&today);
      *m_plDate = today;
      m_lYear = today / 10000;
      m_pSpin->SetPos(today % 10000);
    } else {
      *m_plDate = StepDate(&m_lYear, m_pSpin->GetPos32(), m_lMin, m_lMax);
      // StepDate may have changed month or year, so the up-down must follow: after a step to 332
      // it is set to 401, from which the next step counts.
      m_pSpin->SetPos(*m_plDate % 10000);
    }
  } else if (m_pnValue) {
    *m_pnValue = static_cast<short>(m_pSpin->GetPos32());
  }
  Show();
  SetFocus();
  CEdit::SetSel(0, -1);
}

// UDN_DELTAPOS arrives before the position changes and the scroll message after it, so this is the
// last moment to see whether the edit was blank.
BOOL CSpinSub::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && m_pSpin && nm->hwndFrom == m_pSpin->GetSafeHwnd() && nm->code == static_cast<UINT>(UDN_DELTAPOS))
    m_bEmptyAtStep = EditText(this).IsEmpty() ? 1 : 0;
  return CEdit::OnNotify(wParam, lParam, result);
}

void CSpinSub::OnHScroll(UINT, UINT, CScrollBar*) {
  Refresh();
  Default();
}
void CSpinSub::OnVScroll(UINT, UINT, CScrollBar*) {
  Refresh();
  Default();
}

void CSpinSub::OnKeyDown(UINT ch, UINT, UINT) {
  // Up and Down go to the dialog along with Return and the function keys, so within a dialog they
  // do not step the value.
  if (m_pOwner && ((ch >= VK_F1 && ch <= VK_F24) || ch == VK_UP || ch == VK_DOWN || ch == VK_RETURN)) {
    m_pOwner->DialogKeyDown(ch);
    return;
  }
  Default();
}

void CSpinSub::OnChar(UINT ch, UINT, UINT) {
  if (SpinChar(ch)) Default();
}

void CSpinSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(static_cast<UINT>(m_nPos), 0);
}

// Typed text is taken in on leaving, but only where an up-down was made. A date is then split
// again, so the next step starts from what was typed and not from the old position.
void CSpinSub::OnKillFocus(CWnd*) {
  if (m_pSpin) {
    Accept();
    if (m_nDateMode && m_plDate && *m_plDate) {
      m_lYear = *m_plDate / 10000;
      if (m_pSpin->GetSafeHwnd()) m_pSpin->SetPos(*m_plDate % 10000);
      Show();
    }
  }
  Default();
}

// The up-down has its own enabled state and must be told separately.
void CSpinSub::OnEnable(BOOL enable) {
  Default();
  if (m_pSpin && m_pSpin->GetSafeHwnd()) m_pSpin->EnableWindow(enable);
}

void CSpinSub::OnShowWindow(BOOL show, UINT) {
  Default();
  if (m_pSpin && m_pSpin->GetSafeHwnd()) m_pSpin->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// ---- CSpin -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSpin, CStatic)
  ON_WM_SETFOCUS()
  ON_WM_ENABLE()
  ON_WM_SHOWWINDOW()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_SPIN_EDITKILLFOCUS, OnEditKillFocus)
  ON_MESSAGE(WM_SPIN_EDITARROW, OnEditArrow)
END_MESSAGE_MAP()

CSpin::~CSpin() {
  // Both child controls are owned here, including those left by an Init that failed halfway.
  delete m_pEdit;
  delete m_pSpin;
}

// Builds a frame holding an edit and an up-down beside it. It uses three control ids, id to id +
// 2, so the caller must keep the next two free. It has to succeed before SetText, which passes the
// binding on to the edit only when that exists.
int CSpin::Init(CWnd* parent, CRect rect, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
                short keyCount, short shiftUpMsg, short kindType, short vertical, short arrowKeys, short focusMsg) {
  if (!Create("", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(id))) return 0;
  m_pEdit = new (std::nothrow) CSpinEdit;
  m_pSpin = new (std::nothrow) CSpinButtonCtrl;
  if (!m_pEdit || !m_pSpin) return 0;
  int w = rect.Width(), h = rect.Height();
  // The right 30 pixels are split into a gap of 2 and the up-down: a width of 130 gives the edit 0
  // to 100 and the up-down 102 to 130.
  CRect er(0, 0, w - 30, h);
  if (!m_pEdit->Init(this, parent, er, static_cast<short>(id + 1), font, keyMsg, changeMsg, keys, keyCount, shiftUpMsg,
                     focusMsg, kindType, vertical, arrowKeys))
    return 0;
  DWORD style = WS_CHILD | 0x10000082;
  if (!vertical)
    style |= UDS_HORZ;
  else if (arrowKeys)
    style |= UDS_ARROWKEYS;
  if (!m_pSpin->Create(style, CRect(er.right + 2, 0, er.right + 30, h - 1), this, static_cast<UINT>(id + 2))) return 0;
  m_pSpin->SetBuddy(m_pEdit);
  m_nKindType = kindType;
  m_nVertical = vertical;
  m_nArrowKeys = arrowKeys;
  return 1;
}

// Frame and edit share one bound variable: the frame writes it on a step, the edit when text is
// typed. Both must therefore always be rebound together.
void CSpin::SetText(short* value, short minimum, short maximum) {
  m_nDateMode = 0;
  m_pnValue = value;
  m_nMin = minimum;
  m_nMax = maximum;
  if (m_pSpin && m_pSpin->GetSafeHwnd()) {
    m_pSpin->SetRange32(minimum, maximum);
    if (value) m_pSpin->SetPos(*value);
  }
  if (m_pEdit) m_pEdit->SetText(value, minimum, maximum);
}

void CSpin::SetText(LONG* date, LONG minimum, LONG maximum) {
  m_nDateMode = 1;
  m_plDate = date;
  m_lMin = minimum;
  m_lMax = maximum;
  m_lYear = date ? *date / 10000 : 0;
  if (m_pSpin && m_pSpin->GetSafeHwnd()) {
    // The range starts at 0 here, unlike in CSpinSub, because Refresh reads a position below 100
    // as no date yet.
    m_pSpin->SetRange32(0, 1232);
    if (date) m_pSpin->SetPos(*date % 10000);
  }
  if (m_pEdit) m_pEdit->SetText(date, minimum, maximum);
}

void CSpin::SetSel() {
  if (!m_pEdit) return;
  m_pEdit->SetFocus();
  m_pEdit->SetSel();
}

void CSpin::LimitText(int max) {
  if (m_pEdit) m_pEdit->LimitText(max);
}

// Takes in any text still being typed, then tells whether typing has changed the value since the
// last call.
int CSpin::GetData() { return m_pEdit ? m_pEdit->GetData() : 0; }

void CSpin::SetKindType(short kind) {
  if (kind < 0 || kind > 2) return;
  m_nKindType = kind;
  if (m_pEdit) {
    m_pEdit->SetKindType(kind);
    if (m_nDateMode) m_pEdit->Show();
  }
}

void CSpin::ShowDate() {
  if (m_pEdit) m_pEdit->Show();
}

// Runs after the up-down has moved: turns its position into the bound value, then shows and
// selects the text again.
void CSpin::Refresh() {
  if (!m_pSpin || !m_pEdit) return;
  if (m_nDateMode) {
    if (!m_plDate) return;
    int pos = m_pSpin->GetPos32();
    // An unset date sits at position 0, so its first step lands below 100 and gives today. Going
    // back from January 1 lands on exactly 100 and is left to StepDate.
    if (pos < 100 || EditText(m_pEdit).IsEmpty()) {
      LONG today = 0;
      CConvYmd().GetNowDate(&today);
      *m_plDate = today;
      m_lYear = today / 10000;
    } else {
      *m_plDate = StepDate(&m_lYear, pos, m_lMin, m_lMax);
    }
    // A step across a month end leaves a position that is no day, so the up-down is set to the
    // date really stored.
    m_pSpin->SetPos(*m_plDate % 10000);
  } else if (m_pnValue) {
    *m_pnValue = static_cast<short>(m_pSpin->GetPos32());
  }
  m_pEdit->Show();
  m_pEdit->SetFocus();
  m_pEdit->SetSel();
}

void CSpin::OnHScroll(UINT, UINT, CScrollBar*) {
  Refresh();
  Default();
}
void CSpin::OnVScroll(UINT, UINT, CScrollBar*) {
  Refresh();
  Default();
}

// Plays the part of a click on the up-down for the edit's arrow keys. Setting the position in code
// raises no scroll message, so Refresh is called directly.
LRESULT CSpin::OnEditArrow(WPARAM key, LPARAM) {
  if (!m_pSpin) return 0;
  m_pSpin->SetPos(m_pSpin->GetPos32() + (key == VK_RIGHT ? 1 : -1));
  Refresh();
  return 0;
}

// Sent by the edit once it has stored its text. The kept year and the position follow the typed
// date, or the next step would start from the old one.
LRESULT CSpin::OnEditKillFocus(WPARAM, LPARAM) {
  if (m_nDateMode && m_plDate && *m_plDate) {
    m_lYear = *m_plDate / 10000;
    if (m_pSpin && m_pSpin->GetSafeHwnd()) m_pSpin->SetPos(*m_plDate % 10000);
    ShowDate();
  }
  return 0;
}

// The frame has nothing to type into, so it hands the focus to the edit.
void CSpin::OnSetFocus(CWnd*) {
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetFocus();
}

void CSpin::OnEnable(BOOL enable) {
  Default();
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->EnableWindow(enable);
  if (m_pSpin && m_pSpin->GetSafeHwnd()) m_pSpin->EnableWindow(enable);
}

void CSpin::OnShowWindow(BOOL show, UINT) {
  Default();
  int cmd = show == 1 ? SW_SHOW : SW_HIDE;
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->ShowWindow(cmd);
  if (m_pSpin && m_pSpin->GetSafeHwnd()) m_pSpin->ShowWindow(cmd);
}

// ---- CSpinEdit -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSpinEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CSpinEdit::Init(CWnd* spin, CWnd* notify, CRect rect, short id, CFont* font, short keyMsg, short changeMsg,
                    short* keys, short keyCount, short shiftUpMsg, short focusMsg, short kindType, short vertical,
                    short arrowKeys) {
  // The edit is a child of the frame, while its key, change and focus messages go to `notify`,
  // which CSpin sets to its own parent.
  if (!CreateEx(WS_EX_CLIENTEDGE, "edit", "", 0x52010004, rect, spin, static_cast<UINT>(id))) return 0;
  if (font) SetFont(font);
  m_pSpinWnd = spin;
  m_pNotify = notify;
  // The key table is not copied and must stay valid as long as the edit.
  m_pKeys = keys;
  m_nKeyCount = keyCount;
  m_nKeyMsg = keyMsg;
  m_nChangeMsg = changeMsg;
  m_nShiftUpMsg = shiftUpMsg;
  m_nFocusMsg = focusMsg;
  m_nKindType = kindType;
  m_nVertical = vertical;
  m_nArrowKeys = arrowKeys;
  return 1;
}

void CSpinEdit::Show() { SetWindowText(SpinText(m_nDateMode, m_nKindType, m_pnValue, m_plDate)); }

void CSpinEdit::SetText(short* value, short minimum, short maximum) {
  m_nDateMode = 0;
  m_pnValue = value;
  m_nMin = minimum;
  m_nMax = maximum;
  // A new binding starts as unmodified, so earlier typing is not reported for it.
  m_bModified = 0;
  Show();
}

void CSpinEdit::SetText(LONG* date, LONG minimum, LONG maximum) {
  m_nDateMode = 1;
  m_plDate = date;
  m_lMin = minimum;
  m_lMax = maximum;
  m_bModified = 0;
  Show();
}

void CSpinEdit::SetSel() { CEdit::SetSel(0, -1); }

void CSpinEdit::Accept(bool sendChange) {
  bool changed = false;
  if (!ReadSpinText(EditText(this), m_nDateMode, m_pnValue, m_nMin, m_nMax, m_plDate, m_lMin, m_lMax, &changed)) {
    Show();
    return;
  }
  // The flag is only ever raised here. It stays until GetData or a new binding clears it, so a
  // later Accept that sends changes reports again even if the text is the same.
  if (changed) m_bModified = 1;
  if (sendChange && m_bModified && m_nChangeMsg && m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(m_nChangeMsg));
}

int CSpinEdit::GetData() {
  // Stores without sending the change message, since the caller learns of the change from the
  // result.
  Accept(false);
  int m = m_bModified;
  m_bModified = 0;
  return m;
}

void CSpinEdit::OnKeyDown(UINT ch, UINT, UINT) {
  // Left and Right step the value only in the horizontal form with arrow keys turned on; otherwise
  // they move the caret as usual.
  if ((ch == VK_LEFT || ch == VK_RIGHT) && m_nVertical == 0 && m_nArrowKeys && m_pSpinWnd) {
    m_pSpinWnd->SendMessage(WM_SPIN_EDITARROW, ch);
    return;
  }
  for (short i = 0; m_pKeys && i < m_nKeyCount; ++i) {
    if (static_cast<UINT>(m_pKeys[i]) == ch) {
      // The text is stored before the key message goes out, so the receiver already finds the new
      // value in the bound variable. The key then does not reach the edit.
      Accept(true);
      if (m_nKeyMsg && m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(m_nKeyMsg), ch);
      return;
    }
  }
  Default();
}

void CSpinEdit::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch == VK_SHIFT && m_nShiftUpMsg && m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(m_nShiftUpMsg));
  Default();
}

void CSpinEdit::OnChar(UINT ch, UINT, UINT) {
  if (SpinChar(ch)) Default();
}

void CSpinEdit::OnSetFocus(CWnd*) {
  Default();
  if (m_nFocusMsg && m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(m_nFocusMsg));
  // Remembered after the focus message, so a value the receiver sets in its handler counts as the
  // starting point and not as a change.
  m_nSaved = m_pnValue ? *m_pnValue : 0;
  m_lSaved = m_plDate ? *m_plDate : 0;
}

// The order matters: Accept stores the text, the frame then takes over a typed date, and only then
// is the value compared with the one at focus.
void CSpinEdit::OnKillFocus(CWnd*) {
  Default();
  Accept(true);
  if (m_pSpinWnd) m_pSpinWnd->SendMessage(WM_SPIN_EDITKILLFOCUS);
  // Steps write the bound variable without setting m_bModified, so this comparison is what finds
  // them: 5 at focus stepped to 7 sends the change message here.
  bool differs = m_nDateMode ? (m_plDate && *m_plDate != m_lSaved) : (m_pnValue && *m_pnValue != m_nSaved);
  // Accept has already reported a change by typing.
  if (differs && !m_bModified && m_nChangeMsg && m_pNotify) m_pNotify->SendMessage(static_cast<UINT>(m_nChangeMsg));
}

// ---- CSpinBtn --------------------------------------------------------------------------------

CSpinBtn::CSpinBtn() = default;
CSpinBtn::~CSpinBtn() = default;

// Created with no size, so the caller has to place it. The receiver of the steps need not be the
// parent.
BOOL CSpinBtn::Create(CWnd* parent, CWnd* notify, DWORD style, UINT id) {
  m_pNotify = notify;
  return CSpinButtonCtrl::Create(style | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

// Catches the up-down's own notification before the parent handles it and sends
// WM_SPINBTN_DELTAPOS to the receiver instead, without position or direction. The result 0 lets
// the up-down carry out the step; other notifications take the normal way.
BOOL CSpinBtn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm && nm->code == static_cast<UINT>(UDN_DELTAPOS)) {
      if (m_pNotify && m_pNotify->GetSafeHwnd()) m_pNotify->SendMessage(WM_SPINBTN_DELTAPOS);
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
