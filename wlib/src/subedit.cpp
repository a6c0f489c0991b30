// ClSubEdit: the typed edit. Numbers are formatted here, dates by the era
// converters, readings by CConv; keys and colours come from wlib/utyctrl.h.
#include <wlib/subedit.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include <gdi/afxgdi.h>
#include <wlib/conv.h>
#include <wlib/convymd.h>
#include <wlib/decimal.h>
#include <wlib/utyctrl.h>
#include <win/mbcs.h>

namespace {

// Holds digits only, without commas or sign. Once point is set, further digits go to fraction.
struct NumParts {
  std::string whole, fraction;
  bool negative = false;
  bool point = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Digits before the first point are whole, after it fraction; every other
// character (commas, signs, blanks) only counts for the leading minus.
NumParts Split(const char* text, bool strip) {
  // For example, " -1,234.50" gives whole "1234", fraction "50" and negative set; stripping
  // shortens the fraction to "5". A second point is ignored, so "1.2.3" gives "1" and "23". Null
  // reads as empty.
  NumParts p;
  const char* s = text ? text : "";
  while (*s && IsBlank(*s)) ++s;
  p.negative = *s == '-';
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c >= '0' && *c <= '9')
      (p.point ? p.fraction : p.whole) += *c;
    else if (*c == '.')
      p.point = true;
  }
  if (strip) {
    size_t lead = p.whole.find_first_not_of('0');
    // Zero becomes an empty whole part here, and SubeditBuild writes the "0" back.
    p.whole = lead == std::string::npos ? std::string() : p.whole.substr(lead);
    size_t trail = p.fraction.find_last_not_of('0');
    p.fraction = trail == std::string::npos ? std::string() : p.fraction.substr(0, trail + 1);
  }
  return p;
}

// Expects a whole part without leading zeros, as Split leaves it when stripping. Surplus fraction
// digits are cut, not rounded: "-01234.567" with grouping and two places comes out as "-1,234.56".
std::string SubeditBuild(NumParts p, bool grouping, short places, int zeroFill) {
  std::string whole = p.whole.empty() ? "0" : p.whole;
  if (grouping && !p.whole.empty()) {
    std::string g;
    size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
      // A comma goes in wherever the digits still to come are a multiple of three. Seven digits
      // get one before index 1 and one before index 4, as in 1,234,567.
      if (i && (n - i) % 3 == 0) g += ',';
      g += whole[i];
    }
    whole = g;
  }
  std::string frac = p.fraction;
  if (frac.size() > static_cast<size_t>(places)) frac.resize(static_cast<size_t>(places));
  if (zeroFill && frac.size() < static_cast<size_t>(places)) frac.append(static_cast<size_t>(places) - frac.size(), '0');
  // Tested after the cut, so the sign follows what is displayed: "-0.004" at two places becomes
  // "0.00", without a minus.
  bool fracAboveZero = frac.find_first_not_of('0') != std::string::npos;
  bool nonZero = whole[0] != '0' || fracAboveZero;
  std::string out;
  if (p.negative && nonZero) out = "-";
  out += whole;
  // A point with no digits after it is dropped, so "5." gives "5". With zero fill and two places
  // even "5" becomes "5.00".
  if ((p.point && !frac.empty()) || (places > 0 && zeroFill)) out += "." + frac;
  return out;
}

CString FormatNumber(const char* text, bool grouping, short places, int zeroFill) {
  return CString(SubeditBuild(Split(text, true), grouping, places, zeroFill).c_str());
}

// True for an empty string too, and for forms such as "0.00". A minus makes it false, but
// SubeditBuild puts none on a zero.
bool OnlyZeros(const CString& s) {
  for (const char* c = s.GetString(); *c; ++c)
    if (*c != '0' && *c != '.') return false;
  return true;
}

// The currency value as plain text: digits, a point only before a fraction,
// a leading minus, no grouping.
std::string CurrencyText(CY cy) {
  // A CY counts ten-thousandths: 12345000 splits into 1234 and 5000, which ends as "1234.5".
  int64_t v = cy.int64;
  bool neg = v < 0;
  // Negating as unsigned also covers the smallest int64, which has no positive counterpart.
  uint64_t a = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[40];
  snprintf(buf, sizeof buf, "%s%" PRIu64, neg ? "-" : "", a / 10000);
  std::string s = buf;
  unsigned frac = static_cast<unsigned>(a % 10000);
  if (frac) {
    // The padding keeps leading zeros: a remainder of 50 becomes "0050" and then "005", not "5".
    snprintf(buf, sizeof buf, "%04u", frac);
    std::string f = buf;
    f.erase(f.find_last_not_of('0') + 1);
    s += "." + f;
  }
  return s;
}

// The two work buffers of the reading conversion, shared by every typed
// edit: only the focused one composes.
char g_readSrc[1024];
// Each ReadingOf call overwrites this buffer, so a caller needing two readings must copy the first
// before asking for the second.
char g_readDst[1024];

// The composition's reading as half-width katakana into g_readDst; false
// when there is none or it cannot be converted.
bool ReadingOf(HWND edit, DWORD index) {
  HIMC imc = ImmGetContext(edit);
  // The returned length excludes a terminator, so one byte is held back for the zero written
  // below.
  LONG n = imc ? ImmGetCompositionString(imc, index, g_readSrc, sizeof g_readSrc - 1) : -1;
  ImmReleaseContext(edit, imc);
  // Error codes are negative; they become length 0 and are treated as no reading.
  if (n < 0 || n > static_cast<LONG>(sizeof g_readSrc - 1)) n = 0;
  g_readSrc[n] = 0;
  if (n == 0) return false;
  int r = CConv().ConvToKanaHalf(g_readSrc, g_readDst, sizeof g_readDst);
  return r > 0 && g_readDst[0] != 0;
}

// out = base + add, cut at limit bytes without splitting a double-byte
// character.
void Append(char* out, const char* base, const char* add, size_t limit) {
  // At most 1023 bytes and a terminator are written, whatever the limit, so out needs room for
  // 1024 when the limit is that high.
  size_t cap = limit < 1023 ? limit : 1023;
  size_t n = strnlen(base, 1023);
  if (n > cap) n = cap;
  // CaptureReading passes the same buffer as out and base, in which case the text is already in
  // place.
  if (out != base) memmove(out, base, n);
  for (const char* a = add; *a;) {
    size_t k = static_cast<size_t>(wp::CharBytes(a));
    if (k == 0) k = 1;
    // Stops at the first character that does not fit: with 4 bytes used and a limit of 5, a
    // double-byte character is left out whole, along with everything after it.
    if (n + k > cap) break;
    memcpy(out + n, a, k);
    n += k;
    a += k;
  }
  out[n] = 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClSubEdit, CEdit)
  ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
  ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
  ON_CONTROL_REFLECT(EN_UPDATE, OnUpdateReflect)
  ON_CONTROL_REFLECT(EN_CHANGE, OnChangeReflect)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_CHAR()
END_MESSAGE_MAP()

ClSubEdit::ClSubEdit() = default;
ClSubEdit::~ClSubEdit() = default;

void ClSubEdit::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  // A change refused before the first notification goes back to this text,
  // not to an empty field.
  GetWindowText(m_strLast);
}

void ClSubEdit::SetEditType(_ZamWlib_EditType type) {
  m_eType = type;
  // Choosing text switches the automatic input method on, but choosing another type later does not
  // clear the flag; OnSetFocusReflect checks the type as well.
  if (type == EDITTYPE_TEXT) m_bAutoIME = 1;
  if (type == EDITTYPE_NUMERIC) m_eNumStyle = NUMSTYLE_COMMA;
}

int ClSubEdit::SetNumEditDecimalDigit(short places, int zeroFill) {
  // A refused value leaves both settings as they were. Places must not be negative, because
  // SubeditBuild and OnUpdateReflect cast it to size_t.
  if (places < 0 || places > 4) return 0;
  m_nDecimal = places;
  m_bZeroFill = zeroFill;
  return 1;
}

void ClSubEdit::SetZeroDisp(int showZero, int zeroWhenEmpty) {
  // Ignored for other types, so SetEditType has to be called first; the same holds for
  // SetMinusDisp.
  if (m_eType != EDITTYPE_NUMERIC) return;
  m_bShowZero = showZero;
  m_bZeroWhenEmpty = zeroWhenEmpty;
}

void ClSubEdit::SetMinusDisp(int show) {
  if (m_eType == EDITTYPE_NUMERIC) m_bShowMinus = show;
}

_CDecimal ClSubEdit::GetNumEditValue() {
  CString text;
  GetWindowText(text);
  // Reformatting without grouping removes the commas shown outside editing, so the value can be
  // read with or without focus. An empty field reads as zero.
  return _CDecimal(FormatNumber(text.GetString(), false, m_nDecimal, m_bZeroFill).GetString());
}

void ClSubEdit::SetNumEditValue(_CDecimal value) {
  if (m_eType != EDITTYPE_NUMERIC) return;
  // The value passes through its full decimal text, then FormatNumber cuts it to the field's
  // places: 1234.5678 at two places shows as 1,234.56 with commas.
  std::string text = CurrencyText(value.GetCY());
  SetWindowText(FormatNumber(text.c_str(), m_eNumStyle == NUMSTYLE_COMMA, m_nDecimal, m_bZeroFill));
}

long ClSubEdit::GetDateEditValue(int checkDay) {
  if (m_eType != EDITTYPE_DATE) return 0;
  CString text;
  GetWindowText(text);
  CConvYmd ymd;
  LONG date = 0;
  // Zero means no date: a wrong type, text that cannot be converted or, with checkDay at 1, a day
  // past the end of its month.
  if (!ymd.ConvSeireki(&date, text.GetString())) return 0;
  if (checkDay == 1) {
    // The date is packed as year, month and day: 20240229 gives 20240229 / 10000 = 2024, 202402 %
    // 100 = 2 and day 29.
    short y = static_cast<short>(date / 10000), m = static_cast<short>(date / 100 % 100);
    if (date % 100 > ymd.GetMaxDay(y, m)) return 0;
  }
  return date;
}

void ClSubEdit::NotifyParent(UINT message, WORD code) {
  CWnd* parent = GetParent();
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  parent->SendMessage(message, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void ClSubEdit::RedrawForColor() {
  if (m_pColor && (m_pColor->CheckUseCustomBackColor() || m_pColor->CheckUseCustomForeColor()))
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void ClSubEdit::ImeStart() {
  // Applied once per stay in the field, so a mode the user picks afterwards is not reset until
  // ImeEnd clears the flag.
  if (m_bIMEApplied || !::IsWindow(m_hWnd)) return;
  HIMC imc = ImmGetContext(m_hWnd);
  if (!imc) return;
  if (!ImmGetOpenStatus(imc)) ImmSetOpenStatus(imc, TRUE);
  DWORD conv = 0, sentence = 0;
  ImmGetConversionStatus(imc, &conv, &sentence);
  // Full width is cleared first so that the mode alone decides: 1 gives half-width katakana, 2
  // full-width katakana, and other values full-width hiragana.
  conv = (conv & ~static_cast<DWORD>(IME_CMODE_FULLSHAPE)) | IME_CMODE_NATIVE;
  if (m_nIMEMode == 1)
    conv |= IME_CMODE_KATAKANA;
  else if (m_nIMEMode == 2)
    conv |= IME_CMODE_FULLSHAPE | IME_CMODE_KATAKANA;
  else
    conv = (conv & ~static_cast<DWORD>(IME_CMODE_KATAKANA)) | IME_CMODE_FULLSHAPE;
  ImmSetConversionStatus(imc, conv, sentence);
  ImmReleaseContext(m_hWnd, imc);
  m_bIMEApplied = 1;
}

void ClSubEdit::ImeEnd() {
  HIMC imc = ImmGetContext(m_hWnd);
  if (imc) ImmSetOpenStatus(imc, FALSE);
  ImmReleaseContext(m_hWnd, imc);
  m_bIMEApplied = 0;
}

void ClSubEdit::OnSetFocusReflect() {
  RedrawForColor();
  // Only text with the automatic flag opens the input method; the other types in this range close
  // it, and a type outside the range leaves it alone.
  if (m_eType == EDITTYPE_TEXT && m_bAutoIME)
    ImeStart();
  else if (m_eType >= EDITTYPE_TEXT && m_eType <= EDITTYPE_DATE)
    ImeEnd();
  if (m_eType == EDITTYPE_NUMERIC) {
    CString text;
    GetWindowText(text);
    // The commas are taken out for editing. An empty field is skipped because FormatNumber would
    // turn it into "0".
    if (!text.IsEmpty()) SetWindowText(FormatNumber(text.GetString(), false, m_nDecimal, m_bZeroFill));
  }
  // Must follow the reformatting, since setting the window text resets the selection.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(m_nSelStart), m_nSelEnd);
  if (!m_bSelNoScroll) SendMessage(EM_SCROLLCARET);
  NotifyParent(WM_ZAMWLIB_SETFOCUS, EN_SETFOCUS);
}

void ClSubEdit::OnKillFocusReflect() {
  RedrawForColor();
  ImeEnd();
  if (m_eType == EDITTYPE_NUMERIC) {
    CString text;
    GetWindowText(text);
    CString result;
    // An empty field stays empty unless m_bZeroWhenEmpty is set; formatting it would produce a
    // zero.
    if (m_bZeroWhenEmpty || !text.IsEmpty())
      result = FormatNumber(text.GetString(), m_eNumStyle == NUMSTYLE_COMMA, m_nDecimal, m_bZeroFill);
    // With minus display off, a negative entry is replaced by zero, not by its magnitude: "-5"
    // becomes "0".
    if (!m_bShowMinus && !result.IsEmpty() && result[0] == '-') result = "0";
    if (m_bZeroWhenEmpty == 1 && result.IsEmpty()) result = "0";
    // Comes last because the steps above can produce a zero. With zero display off, the "0" made
    // from "-5" is blanked as well.
    if (!m_bShowZero && OnlyZeros(result)) result.Empty();
    SetWindowText(result);
  } else if (m_eType == EDITTYPE_DATE) {
    CString text;
    GetWindowText(text);
    text.Trim();
    char out[64] = {};
    CConvYmd ymd;
    short style = static_cast<short>(m_eDateStyle);
    // Stays 0 for a blank field, so blank and unconvertible text both end as an empty field.
    int ok = 0;
    if (!text.IsEmpty())
      ok = m_eDateMode == DATEMODE_WAREKI ? ymd.ConvWareki(out, text.GetString(), style)
                                          : ymd.ConvSeireki(out, text.GetString(), style);
    SetWindowText(ok == 1 ? out : "");
  }
  // Sent after the text is rewritten, so a parent reading the field in its handler gets the final
  // form.
  NotifyParent(WM_ZAMWLIB_KILLFOCUS, EN_KILLFOCUS);
}

void ClSubEdit::UndoChange() {
  // The result packs the start in the low word and the end in the high word. It is read before the
  // text is replaced, which would lose the caret position.
  DWORD sel = static_cast<DWORD>(SendMessage(EM_GETSEL));
  SetWindowText(m_strLast);
  SendMessage(EM_SETSEL, LOWORD(sel), HIWORD(sel));
  SendMessage(EM_SCROLLCARET);
}

void ClSubEdit::OnUpdateReflect() {
  if (m_eType == EDITTYPE_NUMERIC) {
    CString text;
    GetWindowText(text);
    // Counted without stripping, so typed zeros matter: with two places "1.500" is undone although
    // its value would fit.
    if (Split(text.GetString(), false).fraction.size() > static_cast<size_t>(m_nDecimal)) {
      UndoChange();
      return;
    }
  }
  DWORD style = GetStyle();
  // A limit of 0 or less means none. It applies only where Enter can add lines, and the count
  // includes lines made by wrapping.
  if (m_lLineMax > 0 && (style & ES_MULTILINE) && (style & ES_WANTRETURN) && GetLineCount() > m_lLineMax) UndoChange();
}

void ClSubEdit::OnChangeReflect() {
  // EN_UPDATE comes before EN_CHANGE, so OnUpdateReflect can put the old text back before the
  // refused one is recorded here.
  GetWindowText(m_strLast);
  CWnd* parent = GetParent();
  if (parent)
    parent->SendMessage(WM_ZAMWLIB_CHANGE, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

HBRUSH ClSubEdit::CtlColor(CDC* dc, UINT ctlColor) {
  if (ctlColor != CTLCOLOR_EDIT || !m_pColor) return nullptr;
  return m_pColor->OnCtrlColor(dc, ::GetFocus() == m_hWnd);
}

void ClSubEdit::OnChar(UINT ch, UINT, UINT) {
  if (m_eType == EDITTYPE_NUMERIC) {
    // This filters single characters, not the number: signs and points pass at any position, and
    // Split later sorts them out. Pasted text does not come through here.
    bool pass = (ch >= '0' && ch <= '9') || ch == ',' || ch == '.' || ch == '-' || ch == '+' || ch == 8 || ch == 3 ||
                ch == 22 || ch == 24 || ch == 26;
    if (!pass) return;
  }
  Default();
}

BOOL ClSubEdit::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && GetParent()) {
    // With m_bKopipe set the editing shortcuts are carried out here, and TRUE keeps the edit from
    // acting on the same key again.
    if (m_bKopipe) {
      UINT vk = static_cast<UINT>(msg->wParam);
      bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
      if (ctrl && (vk == 'C' || vk == VK_INSERT)) {
        PostMessage(WM_COPY);
        return TRUE;
      }
      if ((ctrl && vk == 'V') || (shift && vk == VK_INSERT)) {
        SendMessage(WM_PASTE);
        return TRUE;
      }
      if ((ctrl && vk == 'Z') || (alt && vk == VK_BACK)) {
        SendMessage(WM_UNDO);
        return TRUE;
      }
      if ((ctrl && vk == 'X') || (shift && vk == VK_DELETE)) {
        SendMessage(WM_CUT);
        return TRUE;
      }
    }
    DWORD style = GetStyle();
    // A multi-line edit that accepts Enter keeps the focus-moving keys for itself; function keys
    // still go to the parent.
    bool text = (style & ES_MULTILINE) && (style & ES_WANTRETURN);
    if (ClUtyCtrlCmn::CheckFunctionKeyDown(msg) || (!text && ClUtyCtrlCmn::CheckCustomMoveFocusKeyDown(msg))) {
      GetParent()->SendMessage(WM_ZAMWLIB_KEYDOWN, msg->wParam, msg->lParam);
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(msg);
}

// Mirrors the reading of what is typed into the m_pFurigana field. m_szFuriBase holds the settled
// text and m_szFuriShown adds the reading still being composed: base "A" with reading "B" shows
// "AB", and only a result makes "B" part of the base.
void ClSubEdit::CaptureReading(UINT message, LPARAM lParam) {
  HWND field = m_pFurigana ? m_pFurigana->GetSafeHwnd() : nullptr;
  if (!field) return;
  // Asked for at each message, so the combined text respects the target field's current limit.
  size_t limit = static_cast<size_t>(::SendMessage(field, EM_GETLIMITTEXT, 0, 0));
  auto takeBase = [&] {
    m_szFuriBase[0] = 0;
    ::GetWindowText(field, m_szFuriBase, sizeof m_szFuriBase);
    m_bFuriCaptured = 1;
  };
  switch (message) {
    case WM_IME_STARTCOMPOSITION:
      takeBase();
      // An end with no composition between shows the base, not what an
      // earlier composition left.
      Append(m_szFuriShown, m_szFuriBase, "", limit);
      return;
    case WM_IME_COMPOSITION: {
      // A composition that arrives with no start message before it still needs the field's text to
      // build on.
      if (!m_bFuriCaptured) takeBase();
      // Both readings are converted before anything is shown, so a reading
      // that cannot be converted leaves the field as it was.
      std::string result, comp;
      if (lParam & GCS_RESULTREADSTR) {
        if (!ReadingOf(m_hWnd, GCS_RESULTREADSTR)) return;
        result = g_readDst;
      }
      // An lParam of 0 means the composition was cancelled. The reading then stays empty and the
      // field falls back to the base.
      bool withComp = (lParam & GCS_COMPREADSTR) || lParam == 0;
      if (withComp && lParam != 0) {
        if (!ReadingOf(m_hWnd, GCS_COMPREADSTR)) return;
        comp = g_readDst;
      }
      // The result joins the base before the shown text is built, so a message carrying both
      // readings shows the old base, then the result, then the new composition.
      if (lParam & GCS_RESULTREADSTR) {
        Append(m_szFuriBase, m_szFuriBase, result.c_str(), limit);
        ::SetWindowText(field, m_szFuriBase);
      }
      if (withComp)
        Append(m_szFuriShown, m_szFuriBase, comp.c_str(), limit);
      else
        Append(m_szFuriShown, m_szFuriBase, "", limit);
      ::SetWindowText(field, m_szFuriShown);
      return;
    }
    case WM_IME_ENDCOMPOSITION:
      ::SetWindowText(field, m_szFuriShown);
      // What is shown becomes the base, so a later composition without a start message continues
      // from it.
      memmove(m_szFuriBase, m_szFuriShown, sizeof m_szFuriBase);
      return;
  }
}

LRESULT ClSubEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The reading is taken before the edit handles the message, and the message is passed on in
  // every case, so normal input is unaffected.
  if (message == WM_IME_STARTCOMPOSITION || message == WM_IME_COMPOSITION || message == WM_IME_ENDCOMPOSITION)
    CaptureReading(message, lParam);
  return CEdit::WindowProc(message, wParam, lParam);
}
