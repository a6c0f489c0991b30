// The field checks of the overtime entry: days in half-day steps, times up
// to 744:00, amounts up to 999,999,999.99; each gives the normal form.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ClPayZanTimeDlg.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "wlib/converttime.h"

namespace {

// Turns typed text into a checked value and rewrites it in one normal form. Each check trims
// spaces, answers its own code for blank text, parses, tests the range and only then replaces the
// caller's text, so refused text stays as typed. Days and amounts share one fixed-point parser,
// while times go through CConvertTime. The grid's cell handlers use the time and amount checks,
// and its layout uses the width helper.
std::string Trimmed(const CString& text) {
  std::string s = text.GetString();
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A non-negative decimal with at most two decimals (commas between groups
// of three when `grouped`), in hundredths; false when it is none.
bool ZanHundredths(const std::string& s, bool grouped, int64_t max, int64_t* out) {
  // The limit applies to the whole part, but the result is in hundredths: "1,234.5" gives 123450.
  // Testing at each digit also keeps v far from overflow.
  size_t i = 0, digits = 0, sinceComma = 0;
  bool comma = false;
  int64_t v = 0;
  for (; i < s.size() && s[i] != '.'; ++i) {
    const char c = s[i];
    if (c == ',' && grouped && digits > 0 && (!comma || sinceComma == 3)) {
      // The first group has one to three digits and later ones exactly three, so "1234,567" and
      // "1,23" are refused.
      if (!comma && digits > 3) return false;
      comma = true, sinceComma = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    ++digits, ++sinceComma;
    if (v > max) return false;
  }
  if (digits == 0 || (comma && sinceComma != 3)) return false;
  int64_t frac = 0;
  size_t decimals = 0;
  if (i < s.size()) {
    for (++i; i < s.size(); ++i, ++decimals) {
      if (s[i] < '0' || s[i] > '9' || decimals >= 2) return false;
      frac = frac * 10 + (s[i] - '0');
    }
    if (decimals == 0) return false;
    if (decimals == 1) frac *= 10;
  }
  *out = v * 100 + frac;
  return true;
}

}  // namespace

long ClPayZanTimeDlg::CheckDay(CString& text) {
  const std::string s = Trimmed(text);
  if (s.empty()) return -10813;
  int64_t v = 0;
  if (!ZanHundredths(s, false, 1000000, &v)) return -10814;
  // Half a day is 50 hundredths: "1.5" gives 150 and passes, "1.25" gives 125 and fails.
  if (v % 50 != 0) return -10814;
  if (v > 3100) return -10815;
  text.Format("%d.%02d", static_cast<int>(v / 100), static_cast<int>(v % 100));
  return 0;
}

long ClPayZanTimeDlg::CheckTime(CString& text) {
  const std::string s = Trimmed(text);
  if (s.empty()) return -10812;
  CConvertTime conv;
  LONG v = 0;
  if (!conv.ConvertTime(&v, s.c_str(), 1, 0, 0) || v < 0 || v > 4464000) return -10814;
  CString out;
  conv.ConvertTime(out, v, 0, 1, 0, 0);
  text = out;
  return 0;
}

long ClPayZanTimeDlg::CheckMoney(CString& text) {
  const std::string s = Trimmed(text);
  if (s.empty()) return -10811;
  int64_t v = 0;
  if (!ZanHundredths(s, true, 999999999, &v)) return -10814;
  const int64_t yen = v / 100;
  char whole[32];
  std::snprintf(whole, sizeof whole, "%lld", static_cast<long long>(yen));
  std::string g;
  const std::string w = whole;
  for (size_t k = 0; k < w.size(); ++k) {
    // A comma goes where a multiple of three digits remains: 1234567 becomes 1,234,567.
    if (k && (w.size() - k) % 3 == 0) g += ',';
    g += w[k];
  }
  text.Format("%s.%02d", g.c_str(), static_cast<int>(v % 100));
  return 0;
}

long ClPayZanTimeDlg::StrDispWidth(CFont* font, const char* text) {
  if (!text) return -1;
  HDC dc = ::GetDC(nullptr);
  if (!dc) return -1;
  HGDIOBJ old = font ? ::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  SIZE sz{};
  const BOOL ok = ::GetTextExtentPoint32(dc, text, static_cast<int>(std::string(text).size()), &sz);
  // The DC must get its own font back before it is released.
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return ok ? sz.cx : -1;
}
