// CEditNum: display, typing filter and commit of the numeric edit. Calls
// CConv and CConvertTime for the texts and CFep to keep the input method
// closed.
#include <wlib/editnum.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wlib/conv.h>
#include <wlib/converttime.h>
#include <wlib/editsub.h>

#include "ClMsgMgr.h"
#include "win/unaligned.h"

namespace {

// Commas may group the whole part by thousands only: "1,2" is no number,
// though the lenient parse would read it as 12.
bool CommasInPlace(const std::string& t) {
  size_t point = t.find('.');
  // A comma after the decimal point is refused. Without a point the search starts at the end and
  // finds nothing.
  if (t.find(',', point == std::string::npos ? t.size() : point) != std::string::npos) return false;
  std::string whole = t.substr(0, point);
  size_t first = whole.find_first_of("0123456789,");
  // A text without digits or commas, or with no comma in the whole part, passes here; whether it
  // is a number is left to Convert.
  if (first == std::string::npos || whole.find(',') == std::string::npos) return true;
  // Drops what stands before the first digit or comma, such as a sign, so that it is not counted
  // in the first group.
  whole = whole.substr(first);
  size_t last = whole.find_last_of("0123456789,");
  whole = whole.substr(0, last + 1);
  size_t group = 0;
  bool firstGroup = true;
  // Runs one step past the end so that the last group is checked too.
  for (size_t i = 0; i <= whole.size(); ++i) {
    if (i == whole.size() || whole[i] == ',') {
      // The first group may have one to three characters, each later one exactly three: "12,345"
      // passes with 2 and 3, "1,2" fails on its second group.
      if (firstGroup ? (group < 1 || group > 3) : group != 3) return false;
      firstGroup = false;
      group = 0;
    } else {
      ++group;
    }
  }
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEditNum, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

int CEditNum::Make(bool threeD, CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg,
                   short* keys, short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg,
                   int redraw) {
  if (!parent) return FALSE;
  // WS_VISIBLE is not set and the rectangle is a placeholder, so the caller has to place and show
  // the control.
  DWORD style = WS_CHILD | ES_MULTILINE | ES_RIGHT;
  CRect r(0, 0, 50, 10);
  BOOL ok = threeD ? CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", style | WS_BORDER, r, parent, static_cast<UINT>(id))
                   : Create(style, r, parent, static_cast<UINT>(id));
  if (!ok) return FALSE;
  // Stored only after the window exists, so a failed creation keeps the earlier settings.
  m_pOwner = owner;
  m_pParent = parent;
  m_nKeyMsg = keyMsg;
  m_nChangeMsg = changeMsg;
  // Only the pointer is kept; the array must live as long as the control handles keys.
  m_pKeys = keys;
  m_nKeyCount = keyCount;
  m_nShiftUpMsg = shiftUpMsg;
  m_bGrouping = grouping;
  m_nRightClickMsg = rightClickMsg;
  m_nSetFocusMsg = setFocusMsg;
  m_bRedraw = redraw;
  m_b3D = threeD ? 1 : 0;
  if (font) SetFont(font, TRUE);
  return TRUE;
}

int CEditNum::Init(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
                   short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg, int redraw) {
  // Init and Init3D differ only in the first argument, which picks the client edge and the
  // enlarged placement in MoveWindow.
  return Make(false, owner, parent, id, font, keyMsg, changeMsg, keys, keyCount, shiftUpMsg, grouping, rightClickMsg,
              setFocusMsg, redraw);
}
int CEditNum::Init3D(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
                     short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg,
                     int redraw) {
  return Make(true, owner, parent, id, font, keyMsg, changeMsg, keys, keyCount, shiftUpMsg, grouping, rightClickMsg,
              setFocusMsg, redraw);
}

// ---- binding and display ------------------------------------------------------------

void CEditNum::SetText(short* value, short minimum, short maximum) {
  // The kind tells Commit and RangeText which value pointer and which bounds are in force.
  m_nKind = 0;
  m_nDecimals = 0;
  // The control writes to this address at each successful commit, so the variable must stay alive
  // while it is bound. Null shows an empty field and makes Commit do nothing.
  m_pnValue = value;
  m_nMin = minimum;
  m_nMax = maximum;
  m_bChanged = 0;
  char buf[64] = {};
  if (value) {
    // The value is read through LoadUnaligned because the pointer need not be aligned for its
    // type.
    if (m_bGrouping)
      CConv().CommaStr(buf, wp::LoadUnaligned(value));
    else
      snprintf(buf, sizeof buf, "%d", wp::LoadUnaligned(value));
  }
  SetWindowText(buf);
}

void CEditNum::SetText(LONG* value, LONG minimum, LONG maximum) {
  m_nKind = 1;
  m_nDecimals = 0;
  m_plValue = value;
  m_lMin = minimum;
  m_lMax = maximum;
  m_bChanged = 0;
  char buf[64] = {};
  if (value) {
    if (m_bGrouping)
      CConv().CommaStr(buf, wp::LoadUnaligned(value));
    else
      snprintf(buf, sizeof buf, "%" PRId32, wp::LoadUnaligned(value));
  }
  SetWindowText(buf);
}

void CEditNum::SetText(float* value, short decimals, float minimum, float maximum, short timeMode) {
  m_nKind = 2;
  m_nDecimals = decimals;
  m_pfValue = value;
  m_fMin = minimum;
  m_fMax = maximum;
  m_nTimeMode = timeMode;
  m_nTimeOption = 0;
  m_bChanged = 0;
  char buf[64] = {};
  // Unlike the integer forms, this one does not look at m_bGrouping.
  if (value) CConv().CommaStr(buf, static_cast<double>(wp::LoadUnaligned(value)), decimals);
  SetWindowText(buf);
}

void CEditNum::SetText(double* value, short decimals, double minimum, double maximum, short timeMode) {
  m_nKind = 3;
  m_nDecimals = decimals;
  m_pdValue = value;
  m_dMin = minimum;
  m_dMax = maximum;
  m_nTimeMode = timeMode;
  m_nTimeOption = 0;
  m_bChanged = 0;
  char buf[64] = {};
  if (value) CConv().CommaStr(buf, wp::LoadUnaligned(value), decimals);
  SetWindowText(buf);
}

void CEditNum::SetText(CY* value, short decimals, CY minimum, CY maximum, short timeMode, int timeOption,
                       int halfUnit) {
  m_nKind = 4;
  m_nDecimals = decimals;
  m_pcyValue = value;
  m_cyMin = minimum;
  m_cyMax = maximum;
  m_nTimeMode = timeMode;
  // The option counts only in time mode; otherwise it is 0, which gives OnChar its ordinary
  // filter.
  m_nTimeOption = timeMode == 1 ? timeOption : 0;
  m_bHalfUnit = halfUnit;
  m_bChanged = 0;
  char buf[64] = {};
  // A time goes through ConvertTime and an amount within the bounds through CommaStr with the
  // field's decimals. An amount outside them is shown by ConvCYtoStr instead.
  if (value) {
    if (timeMode == 1)
      CConvertTime::ConvertTime(buf, wp::LoadUnaligned(value), 9, true, m_nTimeOption);
    else if (wp::LoadUnaligned(value).int64 >= minimum.int64 && wp::LoadUnaligned(value).int64 <= maximum.int64)
      CConv().CommaStr(buf, wp::LoadUnaligned(value), decimals);
    else
      CConv().ConvCYtoStr(buf, wp::LoadUnaligned(value), 9, 0);
  }
  SetWindowText(buf);
}

// The bounds as a person types them, for the refusal's message.
std::string CEditNum::RangeText() const {
  char lo[64] = {}, hi[64] = {};
  CConv conv;
  switch (m_nKind) {
    case 0: conv.CommaStr(lo, m_nMin); conv.CommaStr(hi, m_nMax); break;
    case 1: conv.CommaStr(lo, m_lMin); conv.CommaStr(hi, m_lMax); break;
    case 2: conv.CommaStr(lo, static_cast<double>(m_fMin), m_nDecimals); conv.CommaStr(hi, static_cast<double>(m_fMax), m_nDecimals); break;
    case 3: conv.CommaStr(lo, m_dMin, m_nDecimals); conv.CommaStr(hi, m_dMax, m_nDecimals); break;
    case 4:
      if (m_nTimeMode == 1) {
        CConvertTime::ConvertTime(lo, m_cyMin, 9, true, m_nTimeOption);
        CConvertTime::ConvertTime(hi, m_cyMax, 9, true, m_nTimeOption);
      } else {
        conv.CommaStr(lo, m_cyMin, m_nDecimals);
        conv.CommaStr(hi, m_cyMax, m_nDecimals);
      }
      break;
  }
  std::string t = std::string(lo) + "～" + hi;
  // The notes name the two rules that Commit checks besides the bounds: minutes up to 59 and steps
  // of 0.5.
  if (m_nTimeMode == 1) t += "（分は59まで）";
  if (m_nKind == 4 && m_bHalfUnit) t += "（0.5単位）";
  return t;
}

// A text that does not read or lies outside the bounds is refused where it
// was typed: the bound value stays, the text stays for correction and the
// person is told the bounds once: Enter, the screen's own check of the
// same keystroke and the focus coming back from the box all commit the
// same text, which is told again only after it has been edited.
void CEditNum::Refuse() {
  CString text;
  GetWindowText(text);
  // The first test stops a second message while the box is open, since the box takes the focus and
  // can cause another commit.
  if (m_bRefusing || (!m_refused.IsEmpty() && text == m_refused)) return;
  // Must be set before the box opens, because Refused and further commits compare against it while
  // the box is up.
  m_refused = text;
  m_bRefusing = 1;
  const std::string range = RangeText();
  ClMsgMgr::Instance()->SetDtlMsg("");  // a refusal at the field: no operation's detail
  ClMsgMgr::Instance()->DispErrMsg(GetParent(), kRefusedMessage, 0, range.c_str());
  m_bRefusing = 0;
}

// ---- commit ------------------------------------------------------------------------------

void CEditNum::Commit(bool sendChange) {
  // Without a bound value there is nowhere to store a number, so the text is not even read.
  const bool bound = (m_nKind == 0 && m_pnValue) || (m_nKind == 1 && m_plValue) || (m_nKind == 2 && m_pfValue) ||
                     (m_nKind == 3 && m_pdValue) || (m_nKind == 4 && m_pcyValue);
  if (!bound) return;
  // The whole text: a long text cut short would read as another number.
  CString text;
  GetWindowText(text);
  std::string t = text.GetString();
  double number = 0;
  CY cy{};
  bool ok = true;
  // An empty field skips the conversion and counts as 0. It must still fit the bounds: with 1 to
  // 10 it is refused.
  if (!t.empty()) {
    if (m_nTimeMode == 1) {
      // A CY takes the converted time directly; the other kinds go through whole minutes and
      // ConvMinute2Hour.
      if (m_nKind == 4) {
        ok = CConvertTime::ConvertTime(&cy, t.c_str(), false, m_nTimeOption) != 0;
      } else {
        LONG minutes = 0;
        ok = CConvertTime().ConvertTime(&minutes, t.c_str(), 1, 0, m_nTimeOption) != 0;
        number = static_cast<double>(CConvertTime::ConvMinute2Hour(minutes));
      }
    } else {
      // Has to come before Convert, which would accept misplaced commas.
      ok = CommasInPlace(t);
      if (ok) {
        if (m_nKind == 4)
          ok = CConv().Convert(t.c_str(), &cy, m_nDecimals) != 0;
        else
          ok = CConv().Convert(t.c_str(), &number, m_nDecimals) != 0;
      }
    }
  }
  switch (m_nKind) {
    case 0:
    case 1: {
      // A double holds every short and 32-bit LONG exactly, so one comparison serves both kinds.
      // It comes before the cast, so a number too large for the type is refused and not cut down.
      double lo = m_nKind == 0 ? m_nMin : m_lMin, hi = m_nKind == 0 ? m_nMax : m_lMax;
      if (!ok || number < lo || number > hi) {
        Refuse();
        return;
      }
      LONG v = static_cast<LONG>(std::trunc(number));
      if (m_nKind == 0) {
        // Compared before the store, which would otherwise erase the difference. The flag is only
        // ever set here; GetData and SetText clear it.
        if (wp::LoadUnaligned(m_pnValue) != v) m_bChanged = 1;
        wp::StoreUnaligned(m_pnValue, static_cast<short>(v));
      } else {
        if (wp::LoadUnaligned(m_plValue) != v) m_bChanged = 1;
        wp::StoreUnaligned(m_plValue, v);
      }
      break;
    }
    case 2:
    case 3: {
      double lo = m_nKind == 2 ? m_fMin : m_dMin, hi = m_nKind == 2 ? m_fMax : m_dMax;
      if (!ok || number < lo || number > hi) {
        Refuse();
        return;
      }
      if (m_nTimeMode == 1) {
        // The two digits after the point are minutes: 8.75 gives 875, and 75 is refused. The small
        // addend makes up for binary fractions, as 1.15 * 100 comes out just under 115 and would
        // be cut to 114.
        long long m = std::llabs(static_cast<long long>(number * 100 + 0.00001));
        if (m % 100 > 59) {
          Refuse();
          return;
        }
      }
      double old = m_nKind == 2 ? static_cast<double>(wp::LoadUnaligned(m_pfValue)) : wp::LoadUnaligned(m_pdValue);
      // Differences up to 0.00001 are no change, so the rounding of a stored float does not look
      // like an edit. The number is stored either way.
      if (number - old > 0.00001 || old - number > 0.00001) m_bChanged = 1;
      if (m_nKind == 2)
        wp::StoreUnaligned(m_pfValue, static_cast<float>(number));
      else
        wp::StoreUnaligned(m_pdValue, number);
      break;
    }
    case 4: {
      // A CY counts ten-thousandths, so 0.5 is 5000: 1.25 is 12500, leaves 2500 and is refused in
      // half units. In time mode 1.30 leaves 3000 and passes, while 1.60 leaves 6000 and is
      // refused.
      if (!ok || cy.int64 < m_cyMin.int64 || cy.int64 > m_cyMax.int64 || (m_bHalfUnit && cy.int64 % 5000 != 0) ||
          (m_nTimeMode == 1 && std::llabs(cy.int64) % 10000 > 5900)) {
        Refuse();
        return;
      }
      if (wp::LoadUnaligned(m_pcyValue).int64 != cy.int64) m_bChanged = 1;
      wp::StoreUnaligned(m_pcyValue, cy);
      break;
    }
  }
  // Sent after the store, so the owner already finds the new value. The flag stays set, and later
  // commits send the message again until GetData or SetText clears it.
  if (sendChange && m_bChanged == 1 && m_nChangeMsg && m_pOwner)
    m_pOwner->SendMessage(static_cast<UINT>(m_nChangeMsg), 0, 0);
}

int CEditNum::GetData() {
  // Commits without the change message, since the caller learns of the change from the result. A
  // refused text still brings up the message and leaves the bound value alone.
  Commit(false);
  int c = m_bChanged;
  m_bChanged = 0;
  return c;
}

// True as long as the field still shows the text that was last turned down; it does not commit or
// check anything itself.
bool CEditNum::Refused() {
  CString text;
  GetWindowText(text);
  return !m_refused.IsEmpty() && text == m_refused;
}

void CEditNum::SetSel() { SendMessage(EM_SETSEL, 0, -1); }

void CEditNum::MoveWindow(const RECT* r, BOOL repaint) {
  if (!r) return;
  MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}
void CEditNum::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  // The 3D form is enlarged round the given rectangle to make room for its edge: 10, 10, 50, 20
  // becomes 8, 7, 54, 26.
  if (m_b3D)
    CEdit::MoveWindow(x - 2, y - 3, w + 4, h + 6, repaint);
  else
    CEdit::MoveWindow(x, y, w, h, repaint);
}

// ---- messages --------------------------------------------------------------------------------

void CEditNum::OnSetFocus(CWnd*) {
  // The edit control handles the focus first, then the parent is told, and the input method is
  // closed last.
  Default();
  if (m_nSetFocusMsg && m_pParent) m_pParent->SendMessage(static_cast<UINT>(m_nSetFocusMsg), 0, 0);
  CFep::FepAbsOff(this);
}

void CEditNum::OnKillFocus(CWnd*) {
  Default();
  // Leaving the field commits it and, unlike GetData, tells the owner of a change.
  Commit(true);
  if (m_bRedraw == 1) Invalidate(TRUE);
}

void CEditNum::OnChar(UINT ch, UINT, UINT) {
  bool digit = ch >= '0' && ch <= '9';
  bool pass;
  // With option 1 only digits and backspace (8) pass, plus a minus sign if the lower bound is
  // negative. Otherwise points, commas and minus signs pass too, and a colon in time mode.
  if (m_nTimeOption == 1)
    pass = digit || ch == 8 || (ch == '-' && m_cyMin.int64 < 0);
  else
    pass = digit || ch == '.' || ch == ',' || ch == '-' || ch == 8 || (ch == ':' && m_nTimeMode == 1);
  if (!pass) return;
  // A key that passes counts as an edit, so the next commit may report again even if the text ends
  // up the same.
  m_refused.Empty();
  Default();
}

void CEditNum::OnKeyDown(UINT ch, UINT, UINT) {
  for (short i = 0; m_pKeys && i < m_nKeyCount; ++i) {
    // The cast to WORD prevents sign extension: a key stored as -1 compares as 65535.
    if (static_cast<UINT>(static_cast<WORD>(m_pKeys[i])) == ch) {
      // Commits first, so the owner finds the new value when the key message arrives. The key is
      // then used up and does not reach the edit control.
      Commit(true);
      if (m_nKeyMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nKeyMsg), ch, 0);
      return;
    }
  }
  // Delete produces no character message, so OnChar never sees this edit.
  if (ch == VK_DELETE) m_refused.Empty();
  Default();
}

void CEditNum::OnKeyUp(UINT ch, UINT, UINT) {
  if (m_nShiftUpMsg && ch == VK_SHIFT && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nShiftUpMsg), 0, 0);
  Default();
}

void CEditNum::OnRButtonDown(UINT flags, CPoint pt) {
  if ((flags & MK_RBUTTON) && m_nRightClickMsg && m_pOwner && m_pParent) {
    // The owner receives the point in the parent's client coordinates. It is a local variable,
    // which works because SendMessage waits, but the handler must copy it to keep it.
    POINT p{pt.x, pt.y};
    ClientToScreen(&p);
    m_pParent->ScreenToClient(&p);
    m_pOwner->SendMessage(static_cast<UINT>(m_nRightClickMsg), 0, reinterpret_cast<LPARAM>(&p));
  }
  Default();
}

BOOL CEditNum::OnMouseWheel(UINT, short, CPoint) {
  const MSG* m = GetCurrentMessage();
  // The parent gets the wheel message with its original parameters, taken from the current
  // message, and handles it later because it is posted.
  if (m_pParent) m_pParent->PostMessage(WM_MOUSEWHEEL, m->wParam, m->lParam);
  return static_cast<BOOL>(Default());
}
