// CFep, the reading link and CEditSub. Calls the input-method model of the
// window system and CConv for the half-width katakana readings.
#include <wlib/editsub.h>

#include <cstring>

#include <wlib/conv.h>
#include <wlib/dlgsb.h>
#include <win/mbcs.h>

// ---- CFep -----------------------------------------------------------------------

int CFep::FepOn(CWnd* window, short, short, short kana) {
  // Remembered ahead of the checks because FepOff works on this window and takes no argument.
  m_pWnd = window;
  if (!window || !window->GetSafeHwnd()) return FALSE;
  // A second call while open must not run on, or it would save the mode set here in place of the
  // user's.
  if (m_bOpened) return FALSE;
  HWND h = window->GetSafeHwnd();
  m_hImc = ImmGetContext(h);
  m_bOpened = 1;
  ImmSetOpenStatus(m_hImc, TRUE);
  DWORD conv = 0, sent = 0;
  ImmGetConversionStatus(m_hImc, &conv, &sent);
  if (kana) {
    // Keeps the low four mode bits for FepOff and selects half-width katakana by leaving the
    // full-shape bit clear. A mode of 0x19 saves 9 and becomes 0x13; FepOff later turns 0x13 back
    // into 0x19.
    m_nSaved = static_cast<short>(conv & 0x0F);
    conv = (conv & ~0x0Fu) | IME_CMODE_NATIVE | IME_CMODE_KATAKANA;
  } else {
    m_nSaved = 0;  // nothing of the mode to give back
    conv |= IME_CMODE_FULLSHAPE;
  }
  ImmSetConversionStatus(m_hImc, conv, sent);
  ImmReleaseContext(h, m_hImc);
  return TRUE;
}

// Gives back the saved mode bits, if there are any, and closes the input method. The closing
// happens even when FepOn did not open it.
void CFep::FepOff() {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  HWND h = m_pWnd->GetSafeHwnd();
  HIMC imc = ImmGetContext(h);
  if (m_bOpened && m_nSaved != 0) {
    DWORD conv = 0, sent = 0;
    ImmGetConversionStatus(imc, &conv, &sent);
    ImmSetConversionStatus(imc, (conv & 0xFFF0u) | static_cast<DWORD>(m_nSaved), sent);
    m_nSaved = 0;
  }
  m_bOpened = 0;
  ImmSetOpenStatus(imc, FALSE);
  ImmReleaseContext(h, imc);
}

// Closes the input method without touching the conversion mode or any saved state, so it needs no
// CFep object.
void CFep::FepAbsOff(HWND h) {
  if (!h) return;
  HIMC imc = ImmGetContext(h);
  if (imc && ImmGetOpenStatus(imc)) ImmSetOpenStatus(imc, FALSE);
  ImmReleaseContext(h, imc);
}
void CFep::FepAbsOff(CWnd* window) {
  if (window) FepAbsOff(window->GetSafeHwnd());
}

// ---- reading link -----------------------------------------------------------------

namespace {

// The shared conversion buffers: only the focused edit composes.
char g_src[1024];
char g_dst[1024];

// The reading of the composition (index GCS_RESULTREADSTR or
// GCS_COMPREADSTR) as half-width katakana; false when it yields nothing.
bool ConvertedReading(HWND edit, DWORD index, const char** out) {
  HIMC imc = ImmGetContext(edit);
  // One byte is held back for the terminator written below. The call returns a negative number on
  // error and 0 when there is no reading, and both end as false.
  LONG n = ImmGetCompositionString(imc, index, g_src, sizeof g_src - 1);
  ImmReleaseContext(edit, imc);
  if (n <= 0 || n > static_cast<LONG>(sizeof g_src - 1)) return false;
  g_src[n] = 0;
  int r = CConv().ConvToKanaHalf(g_src, g_dst, sizeof g_dst);
  if (r <= 1 || g_dst[0] == 0) return false;
  *out = g_dst;
  // The result points into the shared buffer and is overwritten by the next conversion, so callers
  // use it at once.
  return true;
}

// base + add, cut at limit bytes without splitting a double-byte character.
void Join(char* out, const char* base, const char* add, UINT limit) {
  // The cap leaves room for the terminator, so out needs at most 1024 bytes.
  size_t cap = limit < 1023 ? limit : 1023;
  size_t n = strnlen(base, cap);
  // Callers may pass the same buffer as out and base, in which case the base is already in place.
  if (out != base) memmove(out, base, n);
  const char* a = add;
  while (*a) {
    size_t k = static_cast<size_t>(wp::CharBytes(a));
    if (k == 0) k = 1;
    // A character goes in whole or not at all. With a cap of 5 and 4 bytes used, a two-byte
    // character ends the loop at 4.
    if (n + k > cap) break;
    memcpy(out + n, a, k);
    n += k;
    a += k;
  }
  out[n] = 0;
}

}  // namespace

// Keeps two texts: reading holds the confirmed part, composed is that plus the reading still being
// typed. With "A" confirmed and "B" in progress the field shows "AB"; confirming makes "AB" the
// new base. It returns false on every path.
bool EditKanaLink::Handle(HWND edit, UINT msg, WPARAM, LPARAM lParam, CWnd* field, UINT limit, LRESULT*) {
  HWND fh = field ? field->GetSafeHwnd() : nullptr;
  switch (msg) {
    case WM_IME_STARTCOMPOSITION:
      reading[0] = 0;
      composing = 1;
      // Starts from what the field already holds, so a new reading is appended and not
      // substituted.
      if (fh) ::GetWindowText(fh, reading, sizeof reading);
      strcpy(composed, reading);
      return false;
    case WM_IME_COMPOSITION: {
      if (!fh) return false;
      // Covers a composition whose start message did not set up the texts.
      if (!composing) {
        ::GetWindowText(fh, reading, sizeof reading);
        strcpy(composed, reading);
        composing = 1;
      }
      const char* add = nullptr;
      // One message may carry both a result and a new composition. The result must be joined
      // first, because composed is built on top of it.
      if (lParam & GCS_RESULTREADSTR) {
        if (!ConvertedReading(edit, GCS_RESULTREADSTR, &add)) return false;
        Join(reading, reading, add, limit);
        ::SetWindowText(fh, reading);
      }
      if ((lParam & GCS_COMPREADSTR) || lParam == 0) {
        // With no flags there is no reading in progress, so the field falls back to the confirmed
        // text.
        if (lParam == 0) {
          Join(composed, reading, "", limit);
        } else {
          if (!ConvertedReading(edit, GCS_COMPREADSTR, &add)) return false;
          Join(composed, reading, add, limit);
        }
      } else {
        strcpy(composed, reading);
      }
      ::SetWindowText(fh, composed);
      return false;
    }
    case WM_IME_ENDCOMPOSITION:
      if (!fh) return false;
      composing = 0;
      ::SetWindowText(fh, composed);
      // What is on show becomes the confirmed text.
      strcpy(reading, composed);
      return false;
  }
  return false;
}

// ---- CEditSub ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditSub, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_EDITSUB_FEPON, OnFepOn)
END_MESSAGE_MAP()

CEditSub::~CEditSub() {
  if (m_pFep) {
    if (m_bFepOn) m_pFep->FepOff();
    delete m_pFep;
    m_pFep = nullptr;
  }
}

int CEditSub::Init(CDlgSb* owner, HWND window, UINT position, short wantReturn) {
  m_pOwner = owner;
  m_hWndCtl = window;
  m_nPos = static_cast<int>(position);
  m_nWantReturn = wantReturn;
  // Subclassing comes last because messages reach this class from then on, and the handlers use
  // the members set above.
  return SubclassWindow(window) ? TRUE : FALSE;
}

// The CFep is created on the first call and reused; later calls just replace the settings, which
// take effect at the next FepOn.
int CEditSub::SetFep(short onNow, short reservedA, short reservedB, short kanaMode, CWnd* readingField) {
  if (!m_pFep) {
    m_pFep = new (std::nothrow) CFep;
    if (!m_pFep) return FALSE;
  }
  m_nResA = reservedA;
  m_nResB = reservedB;
  m_nKana = kanaMode;
  m_pKana = readingField;
  // Posted, not sent, so the switch happens after the messages now being handled.
  if (onNow) PostMessage(WM_EDITSUB_FEPON, 0, 0);
  return TRUE;
}

void CEditSub::FepAbsOff() { CFep::FepAbsOff(this); }

void CEditSub::OnSetFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->DialogFocus(static_cast<UINT>(m_nPos), 0);
  // Starts from a closed input method, so an edit without a CFep stays closed while it has the
  // focus.
  CFep::FepAbsOff(this);
  m_bFepOn = 0;
  if (m_pFep) {
    m_pFep->FepOn(this, m_nResA, m_nResB, m_nKana);
    m_bFepOn = 1;
  }
  if (m_nSelMode == 0) SendMessage(EM_SETSEL, 0, -1);
}

void CEditSub::OnKillFocus(CWnd*) {
  Default();
  // If this edit opened the input method, FepOff also restores the conversion mode. Otherwise it
  // is merely closed.
  if (m_pFep && m_bFepOn == 1)
    m_pFep->FepOff();
  else
    CFep::FepAbsOff(this);
  m_bFepOn = 0;
}

LRESULT CEditSub::OnFepOn(WPARAM, LPARAM) {
  if (m_pFep) {
    m_pFep->FepOn(this, m_nResA, m_nResB, m_nKana);
    m_bFepOn = 1;
  }
  return 0;
}

void CEditSub::OnKeyDown(UINT ch, UINT, UINT) {
  bool fkey = ch >= VK_F1 && ch <= VK_F24;
  // Up and down go to the dialog only when m_nWantReturn is zero; otherwise the edit keeps them
  // for moving the caret. Return and the function keys go to the owner in both cases.
  bool arrow = (ch == VK_UP || ch == VK_DOWN) && !m_nWantReturn;
  if ((fkey || ch == VK_RETURN || arrow) && m_pOwner) {
    m_pOwner->DialogKeyDown(ch);
    return;
  }
  Default();
}

LRESULT CEditSub::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_IME_STARTCOMPOSITION || message == WM_IME_COMPOSITION || message == WM_IME_ENDCOMPOSITION) &&
      m_pKana) {
    // The limit is asked of the reading field each time, so the reading respects whatever length
    // that field currently allows.
    UINT limit = static_cast<UINT>(m_pKana->SendMessage(EM_GETLIMITTEXT));
    LRESULT r = 0;
    m_link.Handle(m_hWnd, message, wParam, lParam, m_pKana, limit, &r);
  } else if (message == WM_IME_STARTCOMPOSITION) {
    m_link.reading[0] = 0;
    m_link.composing = 1;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
