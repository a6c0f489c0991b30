// The dialog subclass family of buttons, list boxes and combos, and the
// pay-period list of CComboSub. Calls CDlgSb, CFep and the era dates.
#include <wlib/ctlsub.h>

#include <cstring>

#include <wlib/convymd.h>
#include <wlib/dlgsb.h>
#include <wlib/editsub.h>
#include <win/oledate.h>

namespace {
bool IsFKey(UINT ch) { return ch >= VK_F1 && ch <= VK_F24; }
}  // namespace

// ---- CButtonSub -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonSub, CButton)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEACTIVATE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CButtonSub::Init(CDlgSb* owner, HWND window, UINT position, UINT type) {
  // The owner, position and type are stored before SubclassWindow, because from then on window
  // messages reach the handlers below and they read these fields. The type uses the codes of
  // TypeOf in dlgsb.cpp: 0 is a push button, 1 a check box, 2 a radio button.
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = position;
  m_nType = type;
  return SubclassWindow(window) ? TRUE : FALSE;
}

void CButtonSub::OnKeyDown(UINT ch, UINT, UINT) {
  // Function keys, Up and Down go to the owner's key loop for every type. Enter goes there only
  // for check boxes and radio buttons; on a push button it stays with the button's own handling.
  if (m_pOwner && (IsFKey(ch) || ch == VK_UP || ch == VK_DOWN || (ch == VK_RETURN && m_nType != 0))) {
    m_pOwner->DialogKeyDown(ch);
    return;
  }
  // Space on a radio button first lets DialogFocus check it and clear the rest of its group, then
  // the button handles the key as usual.
  if (ch == VK_SPACE && m_nType == 2 && m_pOwner) m_pOwner->DialogFocus(m_nPos, 0);
  Default();
}

// The arrow flag is added to the button's own answer, so that the dialog manager hands arrow keys
// to OnKeyDown instead of moving the focus itself.
UINT CButtonSub::OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTARROWS; }

// A check box passes 1, so the owner only notes the position; with 0, DialogFocus would tick the
// box merely because the focus came to it. A radio button passes 0 and is checked, unless the
// owner is itself moving the focus.
void CButtonSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(m_nPos, m_nType == 1 ? 1 : 0);
  m_bClicked = 0;
}

int CButtonSub::OnMouseActivate(CWnd*, UINT, UINT message) {
  // A press of any button but the right one on a check box records its position early, again
  // without changing its state.
  if (message != WM_RBUTTONDOWN && m_nType == 1) {
    m_bClicked = 1;
    if (m_pOwner) m_pOwner->DialogFocus(m_nPos, static_cast<short>(m_bClicked));
  }
  return static_cast<int>(Default());
}

void CButtonSub::OnLButtonDown(UINT, CPoint pt) {
  if (m_nType == 1) {
    CRect r;
    GetClientRect(&r);
    if (r.PtInRect(pt)) m_bClicked = 1;
  }
  Default();
}

// ---- CListSub, CCheckListSub ----------------------------------------------------------

namespace {
// Shared by both list classes, which have no common base of their own here. Left and Right go to
// the owner, which treats them as Up and Down; the real Up and Down stay with the list to move its
// selection.
template <class T>
void ListKey(T* self, CDlgSb* owner, UINT ch) {
  if (owner && (IsFKey(ch) || ch == VK_RETURN || ch == VK_LEFT || ch == VK_RIGHT)) {
    owner->DialogKeyDown(ch);
    return;
  }
  self->Default();
}
}  // namespace

BEGIN_MESSAGE_MAP(CListSub, CListBox)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CListSub::Init(CDlgSb* owner, HWND window, UINT position) {
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = position;
  return SubclassWindow(window) ? TRUE : FALSE;
}
void CListSub::OnKeyDown(UINT ch, UINT, UINT) { ListKey(this, m_pOwner, ch); }
// Tab is not claimed, so it stays with the dialog manager, while arrow keys arrive at OnKeyDown.
UINT CListSub::OnGetDlgCode() { return DLGC_WANTARROWS; }
void CListSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(m_nPos, 0);
}

BEGIN_MESSAGE_MAP(CCheckListSub, CCheckListBox)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CCheckListSub::Init(CDlgSb* owner, HWND window, UINT position) {
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = position;
  return SubclassWindow(window) ? TRUE : FALSE;
}
void CCheckListSub::OnKeyDown(UINT ch, UINT, UINT) { ListKey(this, m_pOwner, ch); }
UINT CCheckListSub::OnGetDlgCode() { return DLGC_WANTARROWS; }
void CCheckListSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(m_nPos, 0);
}

// ---- CComboSub ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CComboSub, CComboBox)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CComboSub::Init(CDlgSb* owner, HWND window, UINT position) {
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = position;
  return SubclassWindow(window) ? TRUE : FALSE;
}

// The meaning of a key depends on the list. While it is dropped down, only function keys and Enter
// go to the owner, so arrows walk the entries. While it is closed, the keys drive the dialog and
// cannot change the selection by accident.
void CComboSub::OnKeyDown(UINT ch, UINT, UINT) {
  if (m_pOwner) {
    if (IsFKey(ch)) {
      m_pOwner->DialogKeyDown(ch);
      return;
    }
    if (GetDroppedState()) {
      if (ch == VK_RETURN) {
        m_pOwner->DialogKeyDown(ch);
        return;
      }
    } else {
      // Zero means the key has no dialog meaning and falls through to Default. Space acts as
      // Enter, which opens the list in DialogKeyDownSub, and Left and Right act as Up and Down.
      UINT k = 0;
      switch (ch) {
        case VK_RETURN: case VK_UP: case VK_DOWN: k = ch; break;
        case VK_SPACE: k = VK_RETURN; break;
        case VK_LEFT: k = VK_UP; break;
        case VK_RIGHT: k = VK_DOWN; break;
      }
      if (k) {
        m_pOwner->DialogKeyDown(k);
        return;
      }
    }
  }
  Default();
}

UINT CComboSub::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CComboSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(m_nPos, 0);
  CFep::FepAbsOff(this);
}

// Adds one period to the combo and its date to m_aTerm. The date is the last day of the month, for
// example 20240229 for February 2024, so in the Japanese calendar a month in which the era changes
// is shown under the era in force at its end.
int CComboSub::AddTerm(long calendar, long year, long month, bool wholeYear, const char* suffix) {
  CConvYmd ymd;
  short last = ymd.GetMaxDay(static_cast<short>(year), static_cast<short>(month));
  // A longest day of 0 marks a year and month that cannot be used, and nothing is added.
  if (last == 0) return FALSE;
  LONG value = static_cast<LONG>(wp::PartsToYmd(year, month, last));
  char text[64] = {};
  int ok = calendar == 0 ? ymd.ConvWareki(text, value, 3) : ymd.ConvSeireki(text, value, 3);
  if (!ok) return FALSE;
  // Less the day and 日 (4 bytes), and for whole years the month and 月 too.
  size_t cut = wholeYear ? 8 : 4;
  size_t n = strlen(text);
  // A 14-byte text keeps 10 bytes for a month and 6 for a whole year. A text no longer than the
  // cut becomes empty instead of wrapping the unsigned subtraction.
  text[n > cut ? n - cut : 0] = 0;
  CString entry(text);
  if (suffix) entry += suffix;
  // Entry i of the combo and m_aTerm[i] must describe the same period, since the getters index one
  // by the selection of the other. The combo must therefore not have the sorting style.
  m_aTerm.Add(value);
  AddString(entry);
  return TRUE;
}

// The divisor cuts the stored date down to the unit of the current value: 20240331 / 100 gives
// 202403, and / 10000 gives 2024. A current value of 0, or one not in the list, selects the first
// entry.
void CComboSub::SelectTerm(long current, long divisor) {
  int sel = 0;
  if (current != 0) {
    for (INT_PTR i = 0; i < m_aTerm.GetSize(); ++i) {
      if (m_aTerm[i] / divisor == current) {
        sel = static_cast<int>(i);
        break;
      }
    }
  }
  SetCurSel(sel);
}

int CComboSub::MakePayTermList(long calendar, long firstMonth, long lastMonth, long order, long currentMonth,
                               char* suffix) {
  // Months are given as yyyymm, calendar 0 is Japanese and 1 is Western. Entries are appended to
  // what the combo already holds, so ReleasePayTermList has to come first when a list is rebuilt.
  if (lastMonth < firstMonth || currentMonth < 0 || (calendar != 0 && calendar != 1)) return FALSE;
  long fy = firstMonth / 100, fm = firstMonth % 100, ly = lastMonth / 100, lm = lastMonth % 100;
  if (order == 0) {
    // The month limits apply only in the first and last year; years between run through all
    // twelve. From 202311 to 202402 this gives 2024/02, 2024/01, 2023/12, 2023/11. Order 1 gives
    // the reverse, and another order adds nothing.
    for (long y = ly; y >= fy; --y)
      for (long m = (y == ly ? lm : 12); m >= (y == fy ? fm : 1); --m)
        if (!AddTerm(calendar, y, m, false, suffix)) return FALSE;
  } else if (order == 1) {
    for (long y = fy; y <= ly; ++y)
      for (long m = (y == fy ? fm : 1); m <= (y == ly ? lm : 12); ++m)
        if (!AddTerm(calendar, y, m, false, suffix)) return FALSE;
  }
  SelectTerm(currentMonth, 100);
  return TRUE;
}

int CComboSub::MakePayTermYearList(long calendar, long firstYear, long lastYear, long order, long currentYear,
                                   char* suffix) {
  if (lastYear < firstYear || currentYear < 0 || (calendar != 0 && calendar != 1)) return FALSE;
  if (order == 0) {
    // December stands for the whole year, so the stored date is 31 December and the era shown is
    // the one in force on that day.
    for (long y = lastYear; y >= firstYear; --y)
      if (!AddTerm(calendar, y, 12, true, suffix)) return FALSE;
  } else if (order == 1) {
    for (long y = firstYear; y <= lastYear; ++y)
      if (!AddTerm(calendar, y, 12, true, suffix)) return FALSE;
  }
  SelectTerm(currentYear, 10000);
  return TRUE;
}

void CComboSub::ReleasePayTermList() {
  // The combo and the date array are emptied together to keep their indexes in step.
  ResetContent();
  m_aTerm.RemoveAll();
}

int CComboSub::GetPayTermCurYM(long* month) {
  if (!month || m_aTerm.GetSize() == 0) return FALSE;
  int sel = GetCurSel();
  // Without a selection GetCurSel gives a negative index; the result is then FALSE and the
  // caller's variable stays untouched.
  if (sel < 0 || sel >= m_aTerm.GetSize()) return FALSE;
  *month = m_aTerm[sel] / 100;
  return TRUE;
}

int CComboSub::GetPayTermCurYear(long* year) {
  if (!year || m_aTerm.GetSize() == 0) return FALSE;
  int sel = GetCurSel();
  if (sel < 0 || sel >= m_aTerm.GetSize()) return FALSE;
  *year = m_aTerm[sel] / 10000;
  return TRUE;
}
