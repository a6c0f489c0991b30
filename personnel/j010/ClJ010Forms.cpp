// The personal-data form (a form engine driven by a table of control
// descriptors: pick lists, dates, texts, key navigation, checks on leaving
// a control, values stored into the employee record) and the photo form.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ClImage.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "res/QELBPSNL_res.h"
#include "win/ctl.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

constexpr int kJ010Out = 22023;

struct J010FormRow {
  int id, enter, prev, next, up, down, kind, detail, check, dateDefault, notify;
};

// Descriptor table of the personal-data form, in its order.
const J010FormRow kJ010HoninRows[28] = {
    {22560, 0, 0, 0, 0, 0, 0, 1005010, 0, 0, 0},
    {22561, 0, 0, 0, 0, 0, 0, 1005015, 0, 0, 0},
    {22562, 0, 0, 0, 0, 0, 0, 1005020, 0, 0, 0},
    {22563, 0, 0, 0, 0, 0, 0, 1005025, 0, 0, 0},
    {22037, 22039, kJ010Out, 22039, 22030, 22039, 2, 1005040, 0, 0, 1},
    {22032, 0, 0, 0, 0, 0, 0, 1005030, 0, 0, 0},
    {22039, 22040, 22037, 22040, 22037, 22042, 2, 1005045, 0, 0, 0},
    {22038, 0, 0, 0, 0, 0, 0, 1045035, 0, 0, 0},
    {22564, 0, 0, 0, 0, 0, 0, 1005050, 0, 0, 0},
    {22040, 22042, 22039, 22042, 22035, 22049, 2, 1005085, 0, 0, 0},
    {22042, 22048, 22040, 22048, 22039, 22048, 4, 1005055, 0, 2, 0},
    {22044, 0, 0, 0, 0, 0, 0, 1005060, 0, 0, 0},
    {22565, 0, 0, 0, 0, 0, 0, 1005065, 0, 0, 0},
    {22045, 0, 0, 0, 0, 0, 0, 1005070, 0, 0, 0},
    {22566, 0, 0, 0, 0, 0, 0, 1005075, 0, 0, 0},
    {22048, 22049, 22042, 22049, 22042, 22050, 0, 1005100, 0, 0, 0},
    {22049, 22050, 22048, 22050, 22040, 22051, 0, 1005105, 0, 0, 0},
    {22050, 22051, 22049, 22051, 22048, 22027, 0, 1005095, 1, 0, 0},
    {22051, 22027, 22050, 22027, 22049, 22034, 5, 1005135, 0, 0, 0},
    {22027, 22028, 22051, 22028, 22050, 22028, 2, 1005115, 0, 0, 0},
    {22033, 0, 0, 0, 0, 0, 0, 1005090, 0, 0, 0},
    {22028, 22034, 22027, 22034, 22027, 22029, 2, 1005125, 0, 0, 0},
    {22034, 22029, 22028, 22029, 22051, 22035, 5, 1005130, 0, 0, 0},
    {22029, 22030, 22034, 22030, 22028, 22030, 2, 1005120, 0, 0, 0},
    {22030, 22035, 22029, 22035, 22029, 22037, 0, 1005140, 0, 0, 0},
    {22035, 22035, 22030, 22036, 22034, 22040, 1, 0, 0, 0, 0},
    {22036, 22036, 22035, kJ010Out, 22034, 22040, 1, 0, 0, 0, 0},
    {22568, 22568, 22035, kJ010Out, 22034, 22040, 1, 0, 0, 0, 0},
};

const int kJ010HoninLabels[25] = {22066, 22067, 22068, 22069, 22070, 22071, 22072, 22073, 22074,
                                  22075, 22076, 22052, 22053, 22054, 22064, 22055, 22065, 22056,
                                  22057, 22058, 22059, 22060, 22061, 22062, 22063};

bool J010IsClass(HWND h, const char* cls) {
  char n[32] = "";
  ::GetClassName(h, n, sizeof n);
  return ::strcasecmp(n, cls) == 0;
}

}  // namespace

// ---- editors -----------------------------------------------------------------------------------

void ClJ010Select::Choose(bool enter) {
  m_bChosen = 1;
  m_nChosen = GetCurSel();
  if (!m_pOwner) return;
  m_pOwner->PostMessage(WM_J010_SELCHOSEN, 0, GetDlgCtrlID());
  if (enter || m_bEnterAfterChoice) m_pOwner->PostMessage(WM_J010_SELKEY, VK_RETURN, GetDlgCtrlID());
}

// The box's own notices come back to it from its parent (whichever window
// that is), so the choice is the box's to report.
BOOL ClJ010Select::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    switch (HIWORD(wParam)) {
      case CBN_DROPDOWN: Reset(); break;
      case CBN_SELENDOK:
        if (!m_bEntering) Choose(false);
        break;
      case CBN_CLOSEUP:
        if (m_bCancelled && !m_bChosen) SetCurSel(m_nSelAtFocus);
        break;
      default: break;
    }
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

// The keys, before any translation (a dialog would take Tab and Enter).
BOOL ClJ010Select::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd != m_hWnd) return CComboBox::PreTranslateMessage(msg);
  const UINT message = msg->message;
  const WPARAM wParam = msg->wParam;
  if (message == WM_SYSKEYDOWN && wParam != VK_UP && wParam != VK_DOWN) return CComboBox::PreTranslateMessage(msg);
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return CComboBox::PreTranslateMessage(msg);
  const bool alt = message == WM_SYSKEYDOWN || (::GetKeyState(VK_MENU) & 0x8000);
  if (GetDroppedState()) {
    switch (wParam) {
      case VK_RETURN:
        m_bEntering = 1;
        ShowDropDown(FALSE);
        m_bEntering = 0;
        Choose(true);
        return TRUE;
      case VK_ESCAPE:
        m_bCancelled = 1;
        SendMessage(WM_KEYDOWN, VK_ESCAPE, msg->lParam);  // the list closes without a choice
        return TRUE;
      case VK_PRIOR:
      case VK_NEXT:
      case VK_UP:
      case VK_DOWN: return FALSE;
      default: return TRUE;
    }
  }
  if (alt && (wParam == VK_UP || wParam == VK_DOWN)) {
    ShowDropDown(TRUE);
    return TRUE;
  }
  switch (wParam) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (m_pOwner) m_pOwner->SendMessage(WM_J010_SELKEY, wParam, GetDlgCtrlID());
      return TRUE;
    case VK_SPACE: ShowDropDown(TRUE); return TRUE;
    default:
      if (wParam >= VK_F1 && wParam <= VK_F12 && GetParent()) GetParent()->PostMessage(WM_KEYDOWN, wParam, msg->lParam);
      return TRUE;
  }
}

LRESULT ClJ010Select::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      Reset();
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      if (!m_bChosen && GetCurSel() != m_nSelAtFocus) SetCurSel(m_nSelAtFocus);
      if (m_pOwner) m_pOwner->PostMessage(WM_J010_SELLEFT, 0, GetDlgCtrlID());
      return r;
    }
    case WM_CHAR: return 0;  // typing picks nothing: the list is for choosing
    case WM_MOUSEWHEEL:
      if (GetDroppedState()) break;
      if (GetParent()) GetParent()->PostMessage(message, wParam, lParam);
      return 0;
    default: break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

void ClJ010Edit::SetText(char* buffer) {
  m_pBuf = buffer;
  SetWindowText(buffer ? buffer : "");
}

void ClJ010Edit::SyncBuffer() {
  if (!m_pBuf) return;
  CString t;
  GetWindowText(t);
  std::snprintf(m_pBuf, 1024, "%s", t.GetString());
}

namespace {
bool J010Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Whether the byte at `at` is the second byte of a double-byte character,
// told by walking the characters from the text's start.
bool J010TrailAt(const char* t, long at) {
  long i = 0;
  while (i < at) i += J010Lead(static_cast<unsigned char>(t[i])) && t[i + 1] ? 2 : 1;
  return i > at;
}
}  // namespace

int J010MoveCaret(const char* t, long* s, long* e, UINT key, bool shift) {
  const long len = static_cast<long>(std::strlen(t));
  if (key == VK_RIGHT) {
    if (*e >= len) return 0;
    const long to = *e + (J010Lead(static_cast<unsigned char>(t[*e])) && *e + 1 < len ? 2 : 1);
    if (!shift) *s = to;
    *e = to;
    return 1;
  }
  if (key != VK_LEFT) return 0;
  if (shift) {
    if (*s < *e) {
      *e -= *e >= 2 && J010TrailAt(t, *e - 1) ? 2 : 1;
      return 1;
    }
    if (*s > 0) {
      *s -= *s >= 2 && J010TrailAt(t, *s - 1) ? 2 : 1;
      *e = *s;
      return 1;
    }
    return 0;
  }
  if (*e <= 0) return 0;
  *e -= *e >= 2 && J010TrailAt(t, *e - 1) ? 2 : 1;
  *s = *e;
  return 1;
}

int MoveCaretByChar(CEdit* edit, UINT key) {
  if (!edit || (key != VK_LEFT && key != VK_RIGHT)) return 0;
  CString text;
  edit->GetWindowText(text);
  int s0 = 0, e0 = 0;
  edit->GetSel(s0, e0);
  long s = s0, e = e0;
  if (!J010MoveCaret(text.GetString(), &s, &e, key, (::GetKeyState(VK_SHIFT) & 0x8000) != 0)) return 0;
  edit->SetSel(static_cast<int>(s), static_cast<int>(e));
  return 1;
}

namespace {
// The reading of a composition as half-width katakana; empty when there is
// none or it does not convert.
std::string J010Reading(HWND edit, DWORD index) {
  char src[1024] = "", dst[1024] = "";
  HIMC imc = ::ImmGetContext(edit);
  LONG n = imc ? ::ImmGetCompositionString(imc, index, src, sizeof src - 1) : -1;
  ::ImmReleaseContext(edit, imc);
  if (n <= 0 || n > static_cast<LONG>(sizeof src - 1)) return std::string();
  src[n] = 0;
  if (CConv().ConvToKanaHalf(src, dst, sizeof dst) <= 0) return std::string();
  return dst;
}
// base + add, ending after 254 bytes when both together reach 256.
void J010KanaJoin(char* out, size_t size, const char* base, const std::string& add) {
  std::string t = base;
  const size_t L = t.size();
  if (L + add.size() < 256) t += add;
  else if (L < 254) t += add.substr(0, 254 - L);
  std::snprintf(out, size, "%s", t.c_str());
}
}  // namespace

void ClJ010Edit::OnReading(UINT message, LPARAM lParam) {
  if (!m_pKanaWnd || !m_pKanaWnd->GetSafeHwnd()) return;
  auto linkText = [&] {
    m_szKana[0] = 0;
    ::GetWindowText(m_pKanaWnd->m_hWnd, m_szKana, sizeof m_szKana);
  };
  switch (message) {
    case WM_IME_STARTCOMPOSITION:
      m_szKana[0] = 0;
      m_bComposing = 1;
      linkText();
      std::snprintf(m_szKanaAll, sizeof m_szKanaAll, "%s", m_szKana);
      return;
    case WM_IME_COMPOSITION: {
      if (!m_bComposing) {
        linkText();
        m_bComposing = 1;
      }
      if (lParam & GCS_RESULTREADSTR) {
        const std::string r = J010Reading(m_hWnd, GCS_RESULTREADSTR);
        if (r.empty()) return;
        J010KanaJoin(m_szKana, sizeof m_szKana, m_szKana, r);
        ::SetWindowText(m_pKanaWnd->m_hWnd, m_szKana);
      }
      if ((lParam & GCS_COMPREADSTR) || lParam == 0) {
        std::string c;
        if (lParam & GCS_COMPREADSTR) {
          c = J010Reading(m_hWnd, GCS_COMPREADSTR);
          if (c.empty()) return;
        }
        J010KanaJoin(m_szKanaAll, sizeof m_szKanaAll, m_szKana, c);
      } else {
        std::snprintf(m_szKanaAll, sizeof m_szKanaAll, "%s", m_szKana);
      }
      ::SetWindowText(m_pKanaWnd->m_hWnd, m_szKanaAll);
      return;
    }
    case WM_IME_ENDCOMPOSITION:
      m_bComposing = 0;
      ::SetWindowText(m_pKanaWnd->m_hWnd, m_szKanaAll);
      std::snprintf(m_szKana, sizeof m_szKana, "%s", m_szKanaAll);
      return;
    default: return;
  }
}

LRESULT ClJ010EditChg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
  if (message == WM_SETTEXT)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_J010_READING, 0, 0);
  return r;
}

LRESULT ClJ010Edit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IME_STARTCOMPOSITION || message == WM_IME_COMPOSITION || message == WM_IME_ENDCOMPOSITION)
    OnReading(message, lParam);
  if (m_nImeMode && (message == WM_SETFOCUS || message == WM_KILLFOCUS)) {
    const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS) m_fep.FepOn(this, 0, 0, m_nImeMode == 2 ? 1 : 0);
    else m_fep.FepOff();
    return r;
  }
  // Left and right move by whole characters, never into one.
  if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT) && MoveCaretByChar(this, UINT(wParam)))
    return 0;
  if (message == WM_KEYDOWN && m_pOwner && m_nKeyMsg) {
    switch (wParam) {
      case VK_UP:
      case VK_DOWN:
      case VK_RETURN:
      case VK_TAB:
      case VK_ESCAPE:
      case VK_PRIOR:
      case VK_NEXT:
        SyncBuffer();
        m_pOwner->SendMessage(m_nKeyMsg, wParam, GetDlgCtrlID());
        return 0;
      default:
        if (wParam >= VK_F1 && wParam <= VK_F12 && wParam != VK_F10) {
          SyncBuffer();
          m_pOwner->SendMessage(m_nKeyMsg, wParam, GetDlgCtrlID());
          return 0;
        }
        break;
    }
  }
  if (message == WM_CHAR && (wParam == '\r' || wParam == '\t' || wParam == 27)) return 0;
  LRESULT r = CEdit::WindowProc(message, wParam, lParam);
  if (message == WM_CHAR && m_pOwner && m_nChangeMsg) m_pOwner->SendMessage(m_nChangeMsg, 0, GetDlgCtrlID());
  return r;
}

namespace {
struct J010DateParts {
  bool era = false;
  char letter = 0;
  std::string y, m, d;  // digits only
};
std::string J010Digits(const std::string& s) {
  std::string o;
  for (char c : s)
    if (c >= '0' && c <= '9') o += c;
  return o;
}
std::string J010Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
bool J010Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
J010DateParts J010SplitDate(const std::string& t) {
  J010DateParts p;
  const std::string u = J010Trim(t);
  if (u.empty()) return p;
  std::string rest = u;
  if (J010Letter(u[0])) {
    p.era = true;
    p.letter = u[0];
    const size_t dot = u.find('.');
    rest = dot != std::string::npos ? u.substr(dot + 1) : std::string();
    if (rest.empty()) rest = u.substr(1);
  }
  std::string parts[3];
  int k = 0;
  for (char c : rest) {
    if (c == '/') {
      if (k < 2) ++k;
      continue;
    }
    parts[k] += c;
  }
  p.y = J010Digits(parts[0]), p.m = J010Digits(parts[1]), p.d = J010Digits(parts[2]);
  return p;
}
// Right-aligned in `w` characters, filled with spaces; a longer part keeps
// its first `w` digits.
std::string J010Pad(const std::string& s, size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  return std::string(w - s.size(), ' ') + s;
}
std::string J010JoinDate(long kind, const J010DateParts& p) {
  std::string r = p.era ? std::string(1, p.letter) + "." + J010Pad(p.y, 2) : J010Pad(p.y, 4);
  if (kind == 0) r += "/" + J010Pad(p.m, 2) + "/" + J010Pad(p.d, 2);
  if (kind == 1) r += "/" + J010Pad(p.m, 2);
  return r;
}
long J010Num(const std::string& s) { return s.empty() ? 0 : std::strtol(s.c_str(), nullptr, 10); }
}  // namespace

int J010DateMask(long kind, const std::string& typed, long caret, const std::string& prev, J010DateMaskResult* out) {
  *out = J010DateMaskResult();
  // A "/" typed where the mask has its separators already ends the part it
  // was typed in: the mask keeps its own separators (a typed 2025/02/30 must
  // not push the month into the day), and the next part is selected once the
  // part has digits.
  std::string t = typed;
  const size_t separators = kind == 0 ? 2 : kind == 1 ? 1 : 0;
  const bool separator = caret > 0 && size_t(caret) <= t.size() && t[size_t(caret) - 1] == '/' &&
                         size_t(std::count(t.begin(), t.end(), '/')) > separators;
  if (separator) t.erase(size_t(--caret), 1);
  if (t.empty() || J010Trim(t).empty()) return 0;
  const J010DateParts now = J010SplitDate(t), was = J010SplitDate(prev);
  const std::string r = J010JoinDate(kind, now);
  // The part the caret is in, from the text as typed.
  int part = 0;
  long count = 0;
  const size_t from = t.find_first_not_of(' ');
  for (size_t i = from; i != std::string::npos && i < t.size() && long(i) < caret; ++i) {
    const char c = t[i];
    if (i == from && J010Letter(c)) {
      part = 1;
    } else if (c >= '0' && c <= '9') {
      if (part < 2) part = 2, count = 1;
      else ++count;
    } else if (c == '/') {
      if (part < 3) part = 3;
      else part = 4;
      count = 0;
    } else if (c == '.' && part == 1) {
      part = 2, count = 0;
    }
  }
  if (!now.era && (r == "    /  " || r == "    /  /  ")) return 0;
  out->text = r;
  const long len = long(r.size());
  const long s1 = long(r.find('/')), s2 = s1 >= 0 ? long(r.find('/', size_t(s1) + 1)) : -1;
  long at = len;
  switch (part) {
    case 0: at = long(r.find_first_not_of(' ') == std::string::npos ? len : r.find_first_not_of(' ')); break;
    case 1: at = 2; break;
    case 2: at = kind == 8 || s1 < 0 ? len + count - long(now.y.size()) + 1 : s1 + count - long(now.y.size()); break;
    case 3: at = kind == 1 || s2 < 0 ? len + count - long(now.m.size()) + 1 : s2 + count - long(now.m.size()); break;
    default: at = len + count - long(now.d.size()) + 1; break;
  }
  if (at > len || at < 0) at = len;
  out->caret = out->selStart = out->selEnd = at;
  auto select = [&](long a, long b) { out->selStart = a, out->selEnd = b; };
  const long dot = now.era ? long(r.find('.')) : -1;
  const bool yearChanged = now.y != was.y, monthChanged = now.m != was.m;
  auto monthPart = [&] { select(s1 + 1, s2 >= 0 ? s2 : len); };
  if (separator && s1 >= 0) {
    const bool inYear = part <= 2, inMonth = part == 3 && s2 >= 0;
    const bool digits = inYear ? !now.y.empty() : inMonth ? !now.m.empty() : true;
    if (inYear) digits ? monthPart() : select(dot >= 0 ? dot + 1 : 0, s1);
    else if (inMonth) digits ? select(s2 + 1, len) : monthPart();
    else if (part == 3) monthPart();
    else select(s2 + 1, len);
    return 1;
  }
  if (now.era && (now.letter != was.letter || !was.era || part == 1)) {
    select(dot + 1, s1 >= 0 ? s1 : len);
  } else if (now.era && yearChanged && (kind == 0 || kind == 1) && (now.y.size() > 1 || J010Num(now.y) > 9)) {
    monthPart();
  } else if (!now.era && yearChanged && (kind == 0 || kind == 1) && (now.y.size() > 3 || J010Num(now.y) > 999)) {
    monthPart();
  } else if (monthChanged && kind == 0 && s2 >= 0 && (now.m.size() > 1 || J010Num(now.m) > 1)) {
    select(s2 + 1, len);
  }
  return 1;
}

void ClJ010EditDate::SetDate(long type, const char* text) {
  m_nKind = type;
  CString t(text ? text : "");
  double d = 0;
  if (!t.IsEmpty()) {
    if (J010ParseDate(J010CompleteDate(type, t.GetString()).GetString(), &d)) t = J010DateText(d);
    if (type == 1 && t.GetLength() > 7) t = t.Left(7);
    if (type == 8 && t.GetLength() > 4) t = t.Left(4);
  }
  SetWindowText(t.GetString());
  SetSel(0, -1);
  m_strPrev = t;
}

void ClJ010EditDate::ApplyMask() {
  CString t;
  GetWindowText(t);
  int s = 0, e = 0;
  GetSel(s, e);
  J010DateMaskResult m;
  if (!J010DateMask(m_nKind, t.GetString(), e, m_strPrev.GetString(), &m)) {
    if (!t.IsEmpty()) SetWindowText("");
    SetSel(0, -1);
    m_strPrev.Empty();
    return;
  }
  if (m.text != t.GetString()) SetWindowText(m.text.c_str());
  SetSel(int(m.selStart), int(m.selEnd));
  m_strPrev = m.text.c_str();
}

// Leaving the editor: the text becomes the date it names; a text that names
// none (2025/02/30) is refused with a message and kept for correction, and
// the stored date stays as it was (the store takes only a date).
void ClJ010EditDate::KeepText(const CString& text) {
  SetWindowText(text.GetString());
  SetSel(0, -1);
  m_strPrev = text;
}

bool ClJ010EditDate::Normalise() {
  CString t;
  GetWindowText(t);
  if (t.IsEmpty()) return true;
  std::string u;
  for (const char* p = t.GetString(); *p; ++p)
    if (*p != ' ') u += *p;
  std::string c = J010CompleteDate(m_nKind, u.c_str()).GetString();
  c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
  double x = 0;
  if (!J010ParseDate(c.c_str(), &x)) x = 0;
  if (x == 0) {
    if (m_bRefusing) return false;
    m_bRefusing = 1;
    // A refusal at the field is no operation's failure: no detail goes with it.
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClMsgMgr::Instance()->DispErrMsg(GetParent(), kRefusedDate, 0, m_strField.GetString());
    m_bRefusing = 0;
    return false;
  }
  CString r = J010DateText(x);
  if (m_nKind == 1 && r.GetLength() > 7) r = r.Left(7);
  if (m_nKind == 8 && r.GetLength() > 4) r = r.Left(4);
  if (r != t) SetWindowText(r.GetString());
  m_strPrev = r;
  return true;
}

bool ClJ010EditDate::MoveByPart(UINT key) {
  CString text;
  GetWindowText(text);
  const std::string r = text.GetString();
  const long len = long(r.size());
  int s0 = 0, e0 = 0;
  GetSel(s0, e0);
  const long s = s0, e = e0;
  const long dot = r.size() && J010Letter(r[0]) ? long(r.find('.')) : -1;
  const long s1 = long(r.find('/')), s2 = s1 >= 0 ? long(r.find('/', size_t(s1) + 1)) : -1;
  const long yearStart = dot >= 0 ? dot + 1 : 0;
  auto caret = [&](long at) { SetSel(int(at), int(at)); };
  auto select = [&](long a, long b) { SetSel(int(a), int(b)); };
  if (key == VK_RIGHT) {
    if (len == 0 || (s == 0 && e >= len)) return false;
    if (dot >= 0 && e == dot) return select(dot + 1, s1 >= 0 ? s1 : len), true;
    if (s1 >= 0 && e < s1) return caret(e + 1), true;
    if (s1 >= 0 && e == s1) return select(s1 + 1, s2 >= 0 ? s2 : len), true;
    if (s2 >= 0 && e < s2) return caret(e + 1), true;
    if (s2 >= 0 && e == s2) return select(s2 + 1, len), true;
    if (e < len) return caret(e + 1), true;
    return false;
  }
  if (key != VK_LEFT) return false;
  if (s2 >= 0 && e > s2 + 1) return caret(e - 1), true;
  if (s2 >= 0 && s == s2 + 1) return select(s1 + 1, s2), true;
  if (s1 >= 0 && e > s1 + 1) return caret(e - 1), true;
  if (s1 >= 0 && s == s1 + 1) return select(yearStart, s1), true;
  if (e > yearStart) return caret(e - 1), true;
  if (dot >= 0 && e == dot + 1) return select(0, 1), true;
  return false;
}

LRESULT ClJ010EditDate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT) &&
      !(::GetKeyState(VK_SHIFT) & 0x8000)) {
    if (MoveByPart(UINT(wParam))) return 0;
    // At the ends the key goes on: the text as a date, then to the owner;
    // a refused text stays where it was typed.
    if (!Normalise()) return 0;
    if (m_pOwner && m_nKeyMsg) m_pOwner->SendMessage(m_nKeyMsg, wParam, GetDlgCtrlID());
    return 0;
  }
  if (message == WM_KILLFOCUS) Normalise();
  if (message != WM_CHAR && message != WM_PASTE && message != WM_CLEAR && message != WM_CUT &&
      !(message == WM_KEYDOWN && (wParam == VK_DELETE || wParam == VK_BACK)))
    return ClJ010Edit::WindowProc(message, wParam, lParam);
  CString before;
  GetWindowText(before);
  const LRESULT r = ClJ010Edit::WindowProc(message, wParam, lParam);
  CString after;
  GetWindowText(after);
  if (after != before) ApplyMask();
  return r;
}

// ---- form engine -------------------------------------------------------------------------------

ClJ010FormBase::ClJ010FormBase(UINT id) : CFormView(id) {}

ClJ010FormBase::~ClJ010FormBase() { delete m_pFont; }

UStJ010CTRL* ClJ010FormBase::ById(int id) {
  for (int i = 0; i < m_nCtrls; ++i)
    if (m_pCtrls[i].nId == id) return &m_pCtrls[i];
  return nullptr;
}

UStJ010CTRL* ClJ010FormBase::ByDetail(int detail) {
  for (int i = 0; i < m_nCtrls; ++i)
    if (m_pCtrls[i].nDetail == detail) return &m_pCtrls[i];
  return nullptr;
}

int ClJ010FormBase::InitForm() {
  m_pProc->SelectHist(1005);
  int nSel = 0, nDate = 0, nEdit = 0;
  for (int i = 0; i < m_nCtrls; ++i) {
    UStJ010CTRL& d = m_pCtrls[i];
    CWnd* c = GetDlgItem(d.nId);
    if (!c) return 0;
    c->GetWindowRect(&d.rc);
    ScreenToClient(&d.rc);
    if (d.nDetail) {
      m_pProc->SelectHist(1005);
      d.nMaxLen = m_pProc->GetHtdtDisc(d.nDetail).FieldValue3;
      if (J010IsClass(c->m_hWnd, "Edit") && d.nKind != 4 && d.nMaxLen > 0) c->SendMessage(EM_LIMITTEXT, d.nMaxLen);
    }
    if (m_pFont) c->SetFont(m_pFont);
    switch (d.nKind) {
      case 2: {
        if (nSel >= 10) return 0;
        d.nSlot = nSel;
        ClJ010Select& s = m_aSelect[nSel++];
        if (!s.SubclassDlgItem(d.nId, this)) return 0;
        s.SetOwnerWnd(this);
        const int longest = FillChoice(&d);
        s.SetDroppedWidth(std::max<int>(s.GetDroppedWidth(), ::GetSystemMetrics(SM_CXVSCROLL) + 6 * longest + 6));
        break;
      }
      case 4: {
        if (nDate >= 10) return 0;
        d.nSlot = nDate;
        ClJ010EditDate& e = m_aDate[nDate++];
        if (!e.SubclassDlgItem(d.nId, this)) return 0;
        e.Init(this, WM_J010_EDITKEY, WM_J010_EDITCHANGE);
        if (d.nDetail) {
          const StHTDTINFO def = m_pProc->GetHtdtDisc(d.nDetail);
          e.SetField(CString(def.Name, int(strnlen(def.Name, sizeof def.Name))));
        }
        if (d.nDateDefault == 2) e.m_dtRef = COleDateTime::GetCurrentTime().m_dt;
        break;
      }
      case 5: {
        if (nEdit >= 10) return 0;
        d.nSlot = nEdit;
        ClJ010Edit& e = m_aEdit[nEdit++];
        if (!e.SubclassDlgItem(d.nId, this)) return 0;
        e.Init(this, WM_J010_EDITKEY, WM_J010_EDITCHANGE);
        e.SetLimitText(60);
        e.SetText(m_aszEdit[d.nSlot]);
        break;
      }
      default: break;
    }
  }
  for (int i = 0; i < m_nLabels; ++i) {
    CWnd* l = GetDlgItem(m_pLabels[i]);
    if (!l) return 0;
    if (m_pFont) l->SetFont(m_pFont);
  }
  return 1;
}

int ClJ010FormBase::FillChoice(UStJ010CTRL* d) {
  auto* box = GetDlgItemAs<CComboBox>(d->nId);
  if (!box) return 0;
  box->ResetContent();
  int longest = 0;
  auto add = [&](const char* text, long code) {
    const int i = box->AddString(text);
    box->SetItemData(i, static_cast<DWORD_PTR>(code));
    longest = std::max(longest, static_cast<int>(std::strlen(text)));
  };
  if (d->nDetail == 1005040) {
    for (long i = 0; i < m_pProc->GetWorkGroupCount(); ++i) {
      StSGRPINFO g{};
      m_pProc->GetWorkGroup(i, &g);
      add(g.GroupName, g.GroupID);
    }
    return longest;
  }
  m_pProc->SelectHist(1005);
  const StHTDTINFO def = m_pProc->GetHtdtDisc(d->nDetail);
  m_pProc->SelectItem(def.ChoiceItemID);
  if (def.ChoiceItemID >= 1001 && def.ChoiceItemID <= 1999) add("", 0);
  const long n = m_pProc->GetImdtCount();
  for (long i = 0; i < n; ++i) {
    const StIMDTINFO e = m_pProc->GetImdtInfo(i);
    add(e.DetailName, e.SubID);
  }
  return longest;
}

void ClJ010FormBase::CheckCtrl(UStJ010CTRL* d) {
  if (!d->nCheck) return;
  CString t;
  GetDlgItemText(d->nId, t);
  if (ClJ010PrcBase::CheckInputValue(t.GetString(), d->nCheck) == 0) SetDlgItemText(d->nId, d->szFocusText);
}

void ClJ010FormBase::StoreValue(UStJ010CTRL* d) {
  StSHEDINFO& shed = m_pProc->EditShed();
  if (d->nKind == 2) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", d->nCode);
    if (d->nCode >= 0) m_pProc->SetShedValue(&shed, d->nDetail, t);
    return;
  }
  switch (d->nDetail) {
    case 1005055:
    case 1005095:
    case 1005100:
    case 1005105:
    case 1005130:
    case 1005135: {
      CString t;
      GetDlgItemText(d->nId, t);
      m_pProc->SetShedValue(&shed, d->nDetail, t.GetString());
      break;
    }
    default: break;
  }
}

void ClJ010FormBase::CommitCtrl(int full) {
  if (UStJ010CTRL* d = ById(m_nCurCtrl)) {
    CheckCtrl(d);
    if (d->bNotify && m_pProc->GetCurShainID()) {
      StoreValue(d);
      m_pWnd->SendMessage(WM_J010_SUMMARY);
    }
  }
  if (full) OnCtrlKillFocus(m_nCurCtrl);
}

void ClJ010FormBase::OnCtrlSetFocus(int id) {
  UStJ010CTRL* d = ById(id);
  if (!d) return;
  if (m_nCurCtrl != id) CommitCtrl(0);
  m_nCurCtrl = m_nFocusCtrl = id;
  CString t;
  GetDlgItemText(id, t);
  std::snprintf(d->szFocusText, sizeof d->szFocusText, "%s", t.GetString());
  m_pCurSelect = d->nKind == 2 ? d : nullptr;
  if (d->nKind == 0) PostMessage(WM_J010_SELECTALL, static_cast<WPARAM>(id));
}

void ClJ010FormBase::OnCtrlKillFocus(int) {}

void ClJ010FormBase::Goto(int target, UINT key) {
  if (target == kJ010Out) {
    CommitCtrl(1);
    m_pWnd->PostMessage(WM_J010_KEY, key, 0);
    return;
  }
  if (CWnd* c = GetDlgItem(target)) c->SetFocus();
}

bool ClJ010FormBase::Navigate(UStJ010CTRL* d, UINT key, bool shift) {
  int target = 0;
  switch (key) {
    case VK_TAB: target = shift ? d->nPrev : d->nNext; break;
    case VK_RETURN: target = d->nEnter; break;
    case VK_LEFT: target = d->nPrev; break;
    case VK_RIGHT: target = d->nNext; break;
    case VK_UP: target = d->nUp; break;
    case VK_DOWN: target = d->nDown; break;
    default: return false;
  }
  if (!target) return false;
  if (target == d->nId && d->nKind == 1 && key == VK_RETURN) {
    SendMessage(WM_COMMAND, MAKEWPARAM(d->nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d->nId)->m_hWnd));
    return true;
  }
  Goto(target, key);
  return true;
}

BOOL ClJ010FormBase::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSKEYDOWN) {
    if (msg->wParam == 'C' || msg->wParam == 'V') {
      CommitCtrl(1);
      m_pWnd->PostMessage(WM_J010_KEY, msg->wParam, 4);
      return TRUE;
    }
    return CFormView::PreTranslateMessage(msg);
  }
  if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key >= VK_F1 && key <= VK_F12) {
    CommitCtrl(1);
    m_pWnd->PostMessage(WM_J010_FUNCKEY, key - VK_F1 + 1, 0);
    return TRUE;
  }
  if (key == VK_ESCAPE) {
    CommitCtrl(1);
    m_pWnd->PostMessage(WM_J010_KEY, 27, 0);
    return TRUE;
  }
  HWND f = ::GetFocus();
  if (!f || ::GetParent(f) != m_hWnd) return CFormView::PreTranslateMessage(msg);
  UStJ010CTRL* d = ById(::GetDlgCtrlID(f));
  if (!d) return CFormView::PreTranslateMessage(msg);
  const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (J010IsClass(f, "Edit")) {
    if (::GetKeyState(VK_CONTROL) & 0x8000) return CFormView::PreTranslateMessage(msg);
    DWORD s = 0, e = 0;
    ::SendMessage(f, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    if (key == VK_LEFT && e != 0) return FALSE;
    if (key == VK_RIGHT && static_cast<int>(e) < ::GetWindowTextLength(f)) return FALSE;
  } else if (J010IsClass(f, "ComboBox")) {
    if (::SendMessage(f, CB_GETDROPPEDSTATE, 0, 0)) return CFormView::PreTranslateMessage(msg);
  }
  if (Navigate(d, key, shift)) return TRUE;
  return CFormView::PreTranslateMessage(msg);
}

BOOL ClJ010FormBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  UStJ010CTRL* d = ById(id);
  if (d) {
    if (code == EN_SETFOCUS || code == CBN_SETFOCUS || code == BN_SETFOCUS) {
      OnCtrlSetFocus(id);
      return TRUE;
    }
    if (code == EN_KILLFOCUS || code == CBN_KILLFOCUS || code == BN_KILLFOCUS) {
      OnCtrlKillFocus(id);
      return TRUE;
    }
  }
  return CFormView::OnCommand(wParam, lParam);
}

LRESULT ClJ010FormBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_J010_SELECTALL:
      if (CWnd* c = GetDlgItem(static_cast<int>(wParam)))
        if (J010IsClass(c->m_hWnd, "Edit")) c->SendMessage(EM_SETSEL, 0, -1);
      return 0;
    case WM_J010_SELCHOSEN:
      // The code of the entry chosen; only a choice changes it.
      if (UStJ010CTRL* d = ById(static_cast<int>(lParam)); d && d->nKind == 2) {
        auto* box = GetDlgItemAs<CComboBox>(d->nId);
        const int i = box ? box->GetCurSel() : -1;
        d->nCode = i >= 0 ? static_cast<int32_t>(box->GetItemData(i)) : -1;
      }
      return 0;
    case WM_J010_SELKEY:
    case WM_J010_EDITKEY: {
      const UINT key = static_cast<UINT>(wParam);
      if (key >= VK_F1 && key <= VK_F12) {
        CommitCtrl(1);
        m_pWnd->PostMessage(WM_J010_FUNCKEY, key - VK_F1 + 1, 0);
        return 0;
      }
      if (key == VK_ESCAPE) {
        CommitCtrl(1);
        m_pWnd->PostMessage(WM_J010_KEY, 27, 0);
        return 0;
      }
      if (UStJ010CTRL* d = ById(static_cast<int>(lParam)))
        Navigate(d, key, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return 0;
    }
    case WM_J010_EDITCHANGE: return 0;
    case WM_ERASEBKGND: {
      CRect c;
      GetClientRect(&c);
      ::FillRect(reinterpret_cast<HDC>(wParam), &c, ::GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
      if (m_nFocusCtrl)
        if (CWnd* c = GetDlgItem(m_nFocusCtrl); c && c->IsWindowEnabled()) {
          c->SetFocus();
          return 0;
        }
      break;
    case WM_RBUTTONDOWN: {
      POINT p;
      ::GetCursorPos(&p);
      m_pWnd->PostMessage(WM_J010_KEYMENU, 0, MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_MOUSEACTIVATE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      m_pWnd->PostMessage(WM_J010_PANEACTIVE, 4);
      return r;
    }
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}

// ---- personal-data form ------------------------------------------------------------------------

ClJ010FormHonin::ClJ010FormHonin() : ClJ010FormBase(IDD_J010_HONIN) {
  m_nCurCtrl = m_nFocusCtrl = 22037;
}

ClJ010FormHonin::~ClJ010FormHonin() { delete m_pPending; }

int ClJ010FormHonin::BuildTable() {
  m_nCtrls = 0;
  for (const auto& r : kJ010HoninRows) {
    UStJ010CTRL& d = m_aCtrl[m_nCtrls++];
    d = UStJ010CTRL{};
    d.nId = r.id;
    d.nEnter = r.enter, d.nPrev = r.prev, d.nNext = r.next, d.nUp = r.up, d.nDown = r.down;
    d.nKind = r.kind;
    d.nDetail = r.detail;
    d.nCode = -1;
    d.nCheck = r.check;
    d.nDateDefault = r.dateDefault;
    d.bNotify = r.notify;
  }
  constexpr int nLabels = sizeof kJ010HoninLabels / sizeof kJ010HoninLabels[0];
  if (nLabels > 32) return 0;
  std::copy(kJ010HoninLabels, kJ010HoninLabels + nLabels, m_anLabel);
  m_pCtrls = m_aCtrl;
  m_pLabels = m_anLabel;
  m_nLabels = nLabels;
  return 1;
}

int ClJ010FormHonin::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  m_pFont = new CFont;
  if (!m_pFont->CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック")) return 0;
  if (!BuildTable()) return 0;
  return InitForm();
}

void ClJ010FormHonin::DispValues(const StSHEDINFO& shed) {
  for (int detail : {1005010, 1005015, 1005025, 1005050, 1005055, 1005065, 1005095, 1005100, 1005105, 1005130,
                     1005135})
    if (UStJ010CTRL* d = ByDetail(detail)) SetDlgItemText(d->nId, m_pProc->GetShedValueText(shed, detail).GetString());
  for (int detail : {1005040, 1005045, 1005085, 1005115, 1005120, 1005125}) {
    UStJ010CTRL* d = ByDetail(detail);
    if (!d) continue;
    d->nCode = shed.ShainID ? std::atoi(m_pProc->GetShedValueText(shed, detail).GetString()) : -1;
    auto* box = GetDlgItemAs<CComboBox>(d->nId);
    int sel = -1;
    for (int i = 0; box && i < box->GetCount(); ++i)
      if (static_cast<int32_t>(box->GetItemData(i)) == d->nCode) sel = i;
    if (box) box->SetCurSel(sel);
  }
  for (int detail : {1005075, 1005020})
    if (UStJ010CTRL* d = ByDetail(detail))
      SetDlgItemText(d->nId, shed.ShainID ? m_pProc->GetShedCodeText(shed, detail).GetString() : "");
  // The edits' bound buffers follow the texts shown.
  for (int i = 0; i < m_nCtrls; ++i)
    if (m_aCtrl[i].nKind == 5) m_aEdit[m_aCtrl[i].nSlot].SyncBuffer();
}

void ClJ010FormHonin::DispPhotoPath(const StJ010SPIC& row) {
  char t[261];
  std::snprintf(t, sizeof t, "%s", row.r.ImagePath);
  SetDlgItemText(22030, t);
}

void ClJ010FormHonin::DispDerived() {
  const StSHEDINFO& shed = m_pProc->GetShed();
  const bool any = shed.ShainID != 0;
  SetDlgItemText(22038, any ? m_pProc->m_stLatestIdou3.c.TextValue1 : "");
  SetDlgItemText(22044, any ? m_pProc->CurServiceText().GetString() : "");
  SetDlgItemText(22045, any ? m_pProc->CurLeaveYearText().GetString() : "");
  char age[16] = "";
  if (any && m_pProc->GetAge() >= 0) std::snprintf(age, sizeof age, "%ld歳", m_pProc->GetAge());
  SetDlgItemText(22032, age);
  SetDlgItemText(22033, any ? m_pProc->m_stLatestGakureki.c.TextValue1 : "");
}

void ClJ010FormHonin::GetValues(StSHEDINFO* shed) {
  if (!shed->ShainID) return;
  for (int detail : {1005040, 1005045, 1005085, 1005115, 1005120, 1005125}) {
    UStJ010CTRL* d = ByDetail(detail);
    if (!d || d->nCode < 0) continue;
    char t[16];
    std::snprintf(t, sizeof t, "%d", d->nCode);
    m_pProc->SetShedValue(shed, detail, t);
  }
  for (int detail : {1005055, 1005095, 1005100, 1005105, 1005130, 1005135})
    if (UStJ010CTRL* d = ByDetail(detail)) {
      CString t;
      GetDlgItemText(d->nId, t);
      m_pProc->SetShedValue(shed, detail, t.GetString());
    }
}

void ClJ010FormHonin::GetPhotoPath(StJ010SPIC* row) {
  CString t;
  GetDlgItemText(22030, t);
  std::snprintf(row->r.ImagePath, sizeof row->r.ImagePath, "%s", t.GetString());
}

void ClJ010FormHonin::EnableCtrls(int enable) {
  for (int i = 0; i < m_nCtrls; ++i)
    if (CWnd* c = GetDlgItem(m_aCtrl[i].nId)) c->EnableWindow(enable ? TRUE : FALSE);
}

void ClJ010FormHonin::SetFocusTarget(int dir) {
  m_nFocusCtrl = dir == 0 ? m_nCurCtrl : dir > 0 ? 22037 : 22036;
}

void ClJ010FormHonin::FocusItem(long detail) {
  if (UStJ010CTRL* d = ByDetail(static_cast<int>(detail)))
    if (CWnd* c = GetDlgItem(d->nId)) c->SetFocus();
}

void ClJ010FormHonin::RestoreFocus() {
  if (CWnd* c = GetDlgItem(m_nFocusCtrl ? m_nFocusCtrl : 22037); c && c->IsWindowEnabled()) c->SetFocus();
}

void ClJ010FormHonin::OnCtrlSetFocus(int id) {
  if (id == 22030) {
    GetDlgItemText(22030, m_strPhotoAtFocus);
  } else if (!m_bBrowsing) {
    if (m_pPending) {
      m_pProc->SetImage(m_pPending);
      m_pPending = nullptr;
      m_pWnd->PostMessage(WM_J010_PHOTOSHOWN);
    }
  }
  ClJ010FormBase::OnCtrlSetFocus(id);
}

void ClJ010FormHonin::OnCtrlKillFocus(int id) {
  ClJ010FormBase::OnCtrlKillFocus(id);
  if (id != 22030 || !m_pProc->GetCurShainID()) return;
  CString t;
  GetDlgItemText(22030, t);
  if (t == m_strPhotoAtFocus) return;
  if (!t.IsEmpty()) {
    StJ010SPIC chosen = m_pProc->EditImageRow();
    std::snprintf(chosen.r.ImagePath, sizeof chosen.r.ImagePath, "%s", t.GetString());
    if (m_pProc->CheckImageFile(chosen) == 3) {  // too large: the path and the photo stay as they were
      SetDlgItemText(22030, m_strPhotoAtFocus.GetString());
      m_strMsg = m_pProc->GetHistItemTitle(1005, 1005140);
      m_pWnd->PostMessage(WM_J010_SHOWMSG, 30114, reinterpret_cast<LPARAM>(m_strMsg.GetString()));
      return;
    }
  }
  m_strPhotoAtFocus = t;
  delete m_pPending;
  m_pPending = nullptr;
  if (t.IsEmpty()) {
    m_pProc->m_nImageErr = 0;
    m_pProc->SetImage(nullptr);
    m_pWnd->PostMessage(WM_J010_PHOTOSHOWN);
    return;
  }
  StJ010SPIC& row = m_pProc->EditImageRow();
  std::snprintf(row.r.ImagePath, sizeof row.r.ImagePath, "%s", t.GetString());
  const long check = m_pProc->CheckImageFile(row);
  long code = 0;
  if (check < 0 || check == 1) {
    code = 30107;
  } else if (check == 2) {
    code = 30108;
  } else {
    auto* img = new ClImage;
    if (img->LoadFromFile(t.GetString()) && img->IsValid()) {
      m_pPending = img;
    } else {
      delete img;
      code = 30109;
    }
    m_pProc->m_bImageChanged = 1;
  }
  if (code) {
    m_pProc->SetImage(nullptr);
    m_pWnd->PostMessage(WM_J010_PHOTOSHOWN);
  }
  m_pProc->m_nImageErr = code;
}

BOOL ClJ010FormHonin::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == 22035) {
    m_bBrowsing = 1;
    m_pWnd->SendMessage(WM_J010_PHOTOCLICK);
    m_bBrowsing = 0;
    return TRUE;
  }
  if (code == BN_CLICKED && id == 22036) {
    const long err = m_pProc->m_nImageErr;
    if (err) {
      m_strMsg = m_pProc->GetHistItemTitle(1005, 1005140);
      const long shown = err == 30107 ? 30110 : err == 30108 ? 30111 : 30112;
      m_pWnd->PostMessage(WM_J010_SHOWMSG, static_cast<WPARAM>(shown), reinterpret_cast<LPARAM>(m_strMsg.GetString()));
    } else if (GetDlgItem(22030)->GetWindowTextLength() > 0) {
      m_pWnd->PostMessage(WM_J010_SHOWPHOTO, 0, 0);
    }
    return TRUE;
  }
  return ClJ010FormBase::OnCommand(wParam, lParam);
}

// ---- photo form --------------------------------------------------------------------------------

ClJ010FormImage::ClJ010FormImage() : CFormView(IDD_J010_IMAGE) {}

int ClJ010FormImage::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  return GetDlgItem(IDC_J010_IMG_PIC) != nullptr;
}

void ClJ010FormImage::SetImage(ClImage* image) {
  m_pImage = image && image->IsValid() ? image : nullptr;
  m_nWidth = m_pImage ? static_cast<int>(m_pImage->Width()) : 0;
  m_nHeight = m_pImage ? static_cast<int>(m_pImage->Height()) : 0;
  Layout();
  Invalidate();
}

void ClJ010FormImage::Layout() {
  CRect c;
  GetClientRect(&c);
  CWnd* pic = GetDlgItem(IDC_J010_IMG_PIC);
  if (!pic) return;
  if (m_nWidth < 1 || m_nHeight < 1) {
    pic->MoveWindow(0, 0, 0, 0, FALSE);
    SetScrollSizes(MM_TEXT, c.Size());
  } else {
    const int x = m_nWidth < c.Width() ? (c.Width() - m_nWidth) / 2 : 0;
    const int y = m_nHeight < c.Height() ? (c.Height() - m_nHeight) / 2 : 0;
    const CPoint s = GetScrollPosition();
    pic->MoveWindow(x - s.x, y - s.y, m_nWidth, m_nHeight, FALSE);
    SetScrollSizes(MM_TEXT, CSize(m_nWidth + x, m_nHeight + y));
  }
  if (CWnd* back = GetDlgItem(IDC_J010_IMG_BACK)) back->MoveWindow(c.right - 60, c.bottom - 40, 50, 30);
}

BOOL ClJ010FormImage::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN) {
      m_pWnd->PostMessage(WM_J010_SHOWPHOTO, 9, 0);
      return TRUE;
    }
    if (msg->wParam >= VK_F1 && msg->wParam <= VK_F12) {
      m_pWnd->PostMessage(WM_J010_FUNCKEY, msg->wParam - VK_F1 + 1, 0);
      return TRUE;
    }
  }
  if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'C' || msg->wParam == 'V')) {
    m_pWnd->PostMessage(WM_J010_KEY, msg->wParam, 4);
    return TRUE;
  }
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClJ010FormImage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_SETFOCUS:
      if (CWnd* b = GetDlgItem(IDC_J010_IMG_BACK)) b->SetFocus();
      return 0;
    case WM_ERASEBKGND: {
      // The whole pane is painted: the form it replaced shows through otherwise.
      CRect c;
      GetClientRect(&c);
      ::FillRect(reinterpret_cast<HDC>(wParam), &c, ::GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_J010_IMG_BACK && HIWORD(wParam) == BN_CLICKED) {
        m_pWnd->PostMessage(WM_J010_SHOWPHOTO, 9, 0);
        return 0;
      }
      break;
    case WM_PAINT: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      if (m_pImage)
        if (CWnd* pic = GetDlgItem(IDC_J010_IMG_PIC)) {
          CRect pr;
          pic->GetWindowRect(&pr);
          ScreenToClient(&pr);
          HDC dc = ::GetDC(m_hWnd);
          m_pImage->Display(dc, pr);
          ::ReleaseDC(m_hWnd, dc);
        }
      return r;
    }
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}
