// CEditStr and CEditTime: creation, binding, commit and the messages of the
// code-made text and time edits. Calls CFep, the reading link and
// CConvertTime.
#include <wlib/editstr.h>

#include <cstring>
#include <new>

#include <wlib/conv.h>
#include <wlib/converttime.h>

namespace {

// Sends the right-click message with the point in the parent's client
// coordinates.
void RightClick(CWnd* self, CWnd* owner, CWnd* parent, short msg, UINT flags, CPoint pt) {
  // Does nothing unless the right button is down, a message number is set and both windows exist.
  // The lParam is the address of a local point, so the receiver must copy it before returning and
  // the message has to be sent, not posted.
  if (!(flags & MK_RBUTTON) || !msg || !owner || !parent) return;
  POINT p{pt.x, pt.y};
  self->ClientToScreen(&p);
  parent->ScreenToClient(&p);
  owner->SendMessage(static_cast<UINT>(msg), 0, reinterpret_cast<LPARAM>(&p));
}

// The cast through WORD compares the entry as an unsigned 16-bit value, so a stored -1 matches
// 65535 and not a sign-extended number. A null table or a count of zero matches nothing.
bool InTable(const short* keys, short count, UINT ch) {
  for (short i = 0; keys && i < count; ++i)
    if (static_cast<UINT>(static_cast<WORD>(keys[i])) == ch) return true;
  return false;
}

}  // namespace

// ---- CEditStr -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditStr, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CEditStr::~CEditStr() {
  if (m_pFep) {
    // The input method can only be closed through a live window. The helper object belongs to this
    // edit and is freed either way.
    if (m_nImeMode != 0 && m_hWnd) m_pFep->FepOff();
    delete m_pFep;
  }
}

// Shared by the four Init variants, which differ only in border and horizontal scrolling. The
// window is made without WS_VISIBLE and with a placeholder size, so the caller still has to place
// and show it.
int CEditStr::Make(bool threeD, bool autoScroll, CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg,
                   short changeMsg, short* keys, short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode,
                   short setFocusMsg, int redraw) {
  if (!parent) return FALSE;
  DWORD style = WS_CHILD | ES_MULTILINE | (autoScroll ? ES_AUTOHSCROLL : 0);
  CRect r(0, 0, 50, 10);
  BOOL ok = threeD ? CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", style | WS_BORDER, r, parent, static_cast<UINT>(id))
                   : Create(style, r, parent, static_cast<UINT>(id));
  if (!ok) return FALSE;
  m_b3D = threeD ? 1 : 0;
  m_pOwner = owner;
  m_pParent = parent;
  m_nKeyMsg = keyMsg;
  m_nChangeMsg = changeMsg;
  // Only the pointer is kept. The key table must live as long as the edit, since OnKeyDown reads
  // it on each key press.
  m_pKeys = keys;
  m_nKeyCount = keyCount;
  m_nShiftUpMsg = shiftUpMsg;
  m_nRightClickMsg = rightClickMsg;
  m_nImeMode = imeMode;
  m_nSetFocusMsg = setFocusMsg;
  m_bRedraw = redraw;
  if (font) SetFont(font, TRUE);
  // Mode 0 needs no helper, and OnSetFocus then closes the input method. Any other mode opens it
  // on focus, with 2 selecting katakana.
  if (imeMode != 0) {
    m_pFep = new (std::nothrow) CFep;
    if (!m_pFep) return FALSE;
  }
  return TRUE;
}

int CEditStr::Init(CWnd* o, CWnd* p, short id, CFont* f, short km, short cm, short* k, short kc, short sm, short rm,
                   short ime, short fm, int rd) {
  return Make(false, false, o, p, id, f, km, cm, k, kc, sm, rm, ime, fm, rd);
}
int CEditStr::Init2(CWnd* o, CWnd* p, short id, CFont* f, short km, short cm, short* k, short kc, short sm, short rm,
                    short ime, short fm, int rd) {
  return Make(false, true, o, p, id, f, km, cm, k, kc, sm, rm, ime, fm, rd);
}
int CEditStr::Init3D(CWnd* o, CWnd* p, short id, CFont* f, short km, short cm, short* k, short kc, short sm, short rm,
                     short ime, short fm, int rd) {
  return Make(true, false, o, p, id, f, km, cm, k, kc, sm, rm, ime, fm, rd);
}
int CEditStr::Init3D2(CWnd* o, CWnd* p, short id, CFont* f, short km, short cm, short* k, short kc, short sm,
                      short rm, short ime, short fm, int rd) {
  return Make(true, true, o, p, id, f, km, cm, k, kc, sm, rm, ime, fm, rd);
}

// Binds the edit to the caller's buffer, which Commit later writes to. It must stay valid while
// bound and hold 129 bytes, 128 of text and the terminator. Null unbinds: the edit shows empty and
// Commit does nothing.
void CEditStr::SetText(char* buffer) {
  m_pText = buffer;
  m_bChanged = 0;
  SetWindowText(buffer ? buffer : "");
}

// Copies the screen text to the bound buffer and notes whether it differed. The changed flag is
// sticky: only GetData and SetText clear it, so until then each sending commit reports the change
// again.
void CEditStr::Commit(bool sendChange) {
  if (!m_pText) return;
  // At most 128 bytes, never half a double-byte character.
  CString whole;
  GetWindowText(whole);
  char text[129] = {};
  CConv().KanjiCopy(text, whole.GetString(), 128);
  // The comparison has to come before the copy, which overwrites the old text.
  if (strcmp(text, m_pText) != 0) m_bChanged = 1;
  memcpy(m_pText, text, strlen(text) + 1);
  // Sent after the buffer is updated, so the owner's handler can already read the new text there.
  if (sendChange && m_bChanged == 1 && m_nChangeMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nChangeMsg));
}

// Commits without telling the owner, then returns the changed flag and clears it. A second call
// with no edit in between returns 0.
int CEditStr::GetData() {
  Commit(false);
  int c = m_bChanged;
  m_bChanged = 0;
  return c;
}

void CEditStr::SetSel() { SendMessage(EM_SETSEL, 0, -1); }

void CEditStr::MoveWindow(const RECT* r, BOOL repaint) {
  // Goes through the other overload so that the border allowance applies here too.
  if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}
void CEditStr::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  // The bordered edit is grown around the requested area, 2 pixels left and right and 3 above and
  // below. A request of 10, 10, 50, 20 becomes 8, 7, 54, 26.
  if (m_b3D)
    CEdit::MoveWindow(x - 2, y - 3, w + 4, h + 6, repaint);
  else
    CEdit::MoveWindow(x, y, w, h, repaint);
}

void CEditStr::OnSetFocus(CWnd*) {
  // The owner hears of the focus before the edit itself handles it and before the input method is
  // switched.
  if (m_nSetFocusMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nSetFocusMsg));
  Default();
  if (m_nImeMode != 0 && m_pFep)
    m_pFep->FepOn(this, 0, 0, m_nImeMode == 2 ? 1 : 0);
  else
    CFep::FepAbsOff(this);
}

void CEditStr::OnKillFocus(CWnd*) {
  Default();
  // The input method is put back before Commit, because Commit may send the change message and run
  // owner code.
  if (m_nImeMode != 0 && m_pFep) m_pFep->FepOff();
  Commit(true);
  if (m_bRedraw == 1) Invalidate(TRUE);
}

void CEditStr::OnChar(UINT ch, UINT, UINT) {
  // A multi-line edit would insert these as text. Dropping them keeps the content on a single
  // line.
  if (ch == '\r' || ch == '\t') return;
  Default();
}

void CEditStr::OnKeyDown(UINT ch, UINT, UINT) {
  if (InTable(m_pKeys, m_nKeyCount, ch)) {
    // Commit comes first so that the owner finds the current text in the buffer when the key
    // message arrives. A change message therefore precedes the key message. Keys in the table
    // never reach the edit's own key handling.
    Commit(true);
    if (m_nKeyMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nKeyMsg), ch, 0);
    return;
  }
  Default();
}

void CEditStr::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch == VK_SHIFT && m_nShiftUpMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nShiftUpMsg));
  Default();
}

void CEditStr::OnRButtonDown(UINT flags, CPoint pt) {
  RightClick(this, m_pOwner, m_pParent, m_nRightClickMsg, flags, pt);
  Default();
}

BOOL CEditStr::OnMouseWheel(UINT, short, CPoint) {
  // The original packed parameters are forwarded as they came, which is why the handler's decoded
  // arguments are ignored.
  const MSG* m = GetCurrentMessage();
  if (m_pParent) m_pParent->PostMessage(WM_MOUSEWHEEL, m->wParam, m->lParam);
  return static_cast<BOOL>(Default());
}

LRESULT CEditStr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // With a reading field set, composition messages also feed the reading link, with a limit of 255
  // bytes. They still go on to the base class, so normal composition in this edit is unaffected.
  if ((message == WM_IME_STARTCOMPOSITION || message == WM_IME_COMPOSITION || message == WM_IME_ENDCOMPOSITION) &&
      m_pKana) {
    LRESULT r = 0;
    m_link.Handle(m_hWnd, message, wParam, lParam, m_pKana, 255, &r);
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- CEditTime --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditTime, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

int CEditTime::Init(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
                    short keyCount, short shiftUpMsg, int colon, short timeKind, short timeOption, short rightClickMsg,
                    short setFocusMsg, int redraw) {
  if (!parent) return FALSE;
  if (!Create(WS_CHILD | ES_MULTILINE | ES_RIGHT, CRect(0, 0, 50, 10), parent, static_cast<UINT>(id))) return FALSE;
  if (font) SetFont(font, TRUE);
  m_pOwner = owner;
  m_pParent = parent;
  m_nKeyMsg = keyMsg;
  m_nChangeMsg = changeMsg;
  m_pKeys = keys;
  m_nKeyCount = keyCount;
  m_nShiftUpMsg = shiftUpMsg;
  m_bColon = colon;
  m_nTimeKind = timeKind;
  m_nTimeOption = timeOption;
  m_nRightClickMsg = rightClickMsg;
  m_nSetFocusMsg = setFocusMsg;
  m_bRedraw = redraw;
  return TRUE;
}

void CEditTime::Show() {
  // The value -1 stands for no time and shows as an empty edit. It is also the result when nothing
  // is bound.
  LONG v = -1;
  if (m_nKind == 0 && m_pnValue) v = *m_pnValue;
  if (m_nKind == 1 && m_plValue) v = *m_plValue;
  if (v == -1) {
    SetWindowText("");
    return;
  }
  // Whole hours apply only to a LONG binding.
  int whole = m_nKind == 1 ? m_bWholeHours : 0;
  CString text;
  CConvertTime().ConvertTime(text, v, 0, m_nTimeKind, m_nTimeOption, whole);
  // Colons stay when m_bColon is 1, and whole-hour text is left as converted.
  if (m_bColon != 1 && !(m_nKind == 1 && whole)) CConvertTime::DeleteColon(text, text);
  SetWindowText(text);
}

// Binds a short; the other overload binds a LONG. m_nKind records which pointer and range are in
// force, and the value is later written back through that pointer, so it must outlive the binding.
void CEditTime::SetText(short* value, short minimum, short maximum) {
  m_nKind = 0;
  m_pnValue = value;
  m_nMin = minimum;
  m_nMax = maximum;
  m_bWholeHours = 0;
  m_bChanged = 0;
  Show();
}

void CEditTime::SetText(LONG* value, LONG minimum, LONG maximum, int wholeHours) {
  m_nKind = 1;
  m_plValue = value;
  m_lMin = minimum;
  m_lMax = maximum;
  m_bWholeHours = wholeHours;
  m_bChanged = 0;
  Show();
}

// Parses the text and stores it in the bound value. Text that fails to convert or lies outside the
// inclusive range is replaced on screen by the stored value, and nothing is sent. With a maximum
// of 1440, a converted 1500 is refused and 1440 is accepted.
void CEditTime::Commit(bool sendChange) {
  if ((m_nKind == 0 && !m_pnValue) || (m_nKind == 1 && !m_plValue)) return;
  CString text;
  GetWindowText(text);
  LONG v = -1;
  int whole = m_nKind == 1 ? m_bWholeHours : 0;
  // Empty text skips the range check and stores -1, even when the minimum is 0.
  if (!text.IsEmpty()) {
    LONG lo = m_nKind == 0 ? m_nMin : m_lMin, hi = m_nKind == 0 ? m_nMax : m_lMax;
    if (!CConvertTime().ConvertTime(&v, text, m_nTimeKind, m_nTimeOption, whole) || v < lo || v > hi) {
      Show();
      return;
    }
  }
  LONG old = m_nKind == 0 ? *m_pnValue : *m_plValue;
  if (old != v) m_bChanged = 1;
  // The narrowing loses nothing: v is either -1 or within limits that were themselves given as
  // shorts.
  if (m_nKind == 0)
    *m_pnValue = static_cast<short>(v);
  else
    *m_plValue = v;
  if (sendChange && m_bChanged == 1 && m_nChangeMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nChangeMsg));
}

int CEditTime::GetData() {
  Commit(false);
  int c = m_bChanged;
  m_bChanged = 0;
  return c;
}

void CEditTime::SetSel() { SendMessage(EM_SETSEL, 0, -1); }

void CEditTime::OnSetFocus(CWnd*) {
  Default();
  if (m_nSetFocusMsg && m_pParent) m_pParent->SendMessage(static_cast<UINT>(m_nSetFocusMsg));
}

void CEditTime::OnKillFocus(CWnd*) {
  Default();
  Commit(true);
  if (m_bRedraw == 1) Invalidate(TRUE);
}

void CEditTime::OnChar(UINT ch, UINT, UINT) {
  bool digit = ch >= '0' && ch <= '9';
  if (m_nKind == 1 && m_bWholeHours) {
    // Backspace, code 8, only shortens the text, so it is exempt from the length limit.
    if (ch != 8) {
      int len = GetWindowTextLength();
      DWORD sel = static_cast<DWORD>(SendMessage(EM_GETSEL));
      // EM_GETSEL packs the start in the low word and the end in the high word. Selected
      // characters will be replaced by the new one, so they don't count.
      int selected = static_cast<int>(HIWORD(sel)) - static_cast<int>(LOWORD(sel));
      // A lower minimum allows one more character. For kind 0, a minimum of -60000 gives 3 and a
      // minimum of 0 gives 2. At a limit of 2, a third digit is dropped unless something is
      // selected.
      int max = m_nTimeKind == 0 ? (m_lMin < -59999 ? 3 : 2) : (m_lMin < -599999 ? 4 : 3);
      if (len - selected + 1 > max) return;
    }
    if (digit || ch == 8 || (ch == '-' && m_lMin < 0)) Default();
    return;
  }
  // Only the character set is filtered here, not position or number. Commit judges the finished
  // text.
  if (digit || ch == 8 || ch == '-' || ch == '.' || ch == ':') Default();
}

void CEditTime::OnKeyDown(UINT ch, UINT, UINT) {
  if (InTable(m_pKeys, m_nKeyCount, ch)) {
    // A refused entry is already back to the stored value on screen when the owner receives the
    // key.
    Commit(true);
    if (m_nKeyMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nKeyMsg), ch, 0);
    return;
  }
  Default();
}

void CEditTime::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch == VK_SHIFT && m_nShiftUpMsg && m_pOwner) m_pOwner->SendMessage(static_cast<UINT>(m_nShiftUpMsg));
  Default();
}

void CEditTime::OnRButtonDown(UINT flags, CPoint pt) {
  RightClick(this, m_pOwner, m_pParent, m_nRightClickMsg, flags, pt);
  Default();
}

BOOL CEditTime::OnMouseWheel(UINT, short, CPoint) {
  const MSG* m = GetCurrentMessage();
  if (m_pParent) m_pParent->PostMessage(WM_MOUSEWHEEL, m->wParam, m->lParam);
  return static_cast<BOOL>(Default());
}
