// Width, kana and case mapping of CP932 text. The text is taken one CP932
// character at a time and mapped through Unicode; bytes that do not decode
// pass through untouched so that nothing is lost.
#include "win/lcmap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win/codepage.h"
#include "win/errors.h"
#include "win/mbcs.h"

namespace {

// Maps CP932 strings by width, kana and case, and compares strings on top of that mapping.
// LCMapStringA splits the bytes into items, runs the requested width and kana passes over that
// list, then turns each item back into a code and changes its case there. CompareStringA maps both
// texts with the flags it was given and compares the resulting bytes. The value below marks "no
// character", both for codes that do not decode and for marks that do not combine.
constexpr char16_t kLcmapNone = 0xFFFF;

// Full-width forms of the half-width katakana U+FF61..U+FF9F.
constexpr char16_t kHalfToFull[63] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                          // ｡｢｣､･ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,  // ｧｨｩｪｫｬｭｮｯ
    0x30FC,                                                                  // ｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                                  // ｱ-ｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                                  // ｶ-ｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                                  // ｻ-ｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                                  // ﾀ-ﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                                  // ﾅ-ﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                                  // ﾊ-ﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                                  // ﾏ-ﾓ
    0x30E4, 0x30E6, 0x30E8,                                                  // ﾔﾕﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                                  // ﾗ-ﾛ
    0x30EF, 0x30F3, 0x309B, 0x309C,                                          // ﾜﾝﾞﾟ
};

constexpr char16_t kVoiced = 0x309B, kSemiVoiced = 0x309C;
constexpr char16_t kHalfVoiced = 0xFF9E, kHalfSemiVoiced = 0xFF9F;

// Holds for the kana whose voiced form is the next code, as 0x30AB is followed by 0x30AC.
bool IsKataBase(char16_t k) {
  // カ..ト: every other code from カ, except ッ/ツ/ヅ break the pattern.
  static constexpr char16_t bases[] = {0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
                                       0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8};
  for (char16_t b : bases) {
    if (b == k) return true;
  }
  return false;
}
// These bases have two marked forms in a row: 0x30CF, then voiced 0x30D0, then semi-voiced 0x30D1.
bool IsKataHa(char16_t k) { return k == 0x30CF || k == 0x30D2 || k == 0x30D5 || k == 0x30D8 || k == 0x30DB; }

// The character base with a (semi-)voiced mark, or kNone. Hiragana bases
// are mapped like their katakana.
char16_t Compose(char16_t base, bool semi) {
  const bool hira = base >= 0x3041 && base <= 0x3096;
  // Hiragana sits 0x60 below katakana, so one set of rules serves both: 0x304B becomes 0x30AB, is
  // voiced to 0x30AC and returns as 0x304C.
  const char16_t k = hira ? static_cast<char16_t>(base + 0x60) : base;
  char16_t r = kLcmapNone;
  if (!semi && (IsKataBase(k) || IsKataHa(k))) r = static_cast<char16_t>(k + 1);
  if (semi && IsKataHa(k)) r = static_cast<char16_t>(k + 2);
  if (!semi && k == 0x30A6) r = 0x30F4;  // ヴ
  if (r == kLcmapNone) return kLcmapNone;
  if (hira) r = static_cast<char16_t>(r - 0x60);
  // A combined form that CP932 cannot encode is refused, so the caller keeps base and mark as two
  // characters.
  return wp::Cp932CodeOf(r) >= 0 ? r : kLcmapNone;
}

// One character of the text: its CP932 code, and its unit when it decodes.
// A character left as it was keeps its own code (0xEEEF stays 0xEEEF
// although U+2170 is written 0xFA40 on the way back).
struct Item {
  char16_t u;
  // Stays as decoded while the passes change u; if both still match at output, the original code
  // is written.
  char16_t orig;
  uint16_t code;
  bool decoded;
};
// The orig value can never equal a real u, so output encodes u and does not read the zero code.
Item Made(char16_t u) { return {u, kLcmapNone, 0, true}; }

void Widen(std::vector<Item>& v) {
  std::vector<Item> out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    Item it = v[i];
    if (it.decoded) {
      char16_t u = it.u;
      if (u == 0x20) {
        u = 0x3000;
      } else if (u >= 0x21 && u <= 0x7E) {
        // Printable ASCII maps by a fixed distance: 0x41 becomes 0xFF21. The space is handled
        // apart because its wide form lies outside that run.
        u = static_cast<char16_t>(u - 0x21 + 0xFF01);
      } else if (u >= 0xFF61 && u <= 0xFF9F) {
        u = kHalfToFull[u - 0xFF61];
      }
      // The base is already widened here, so a half-width or full-width mark can join it: 0xFF76
      // with 0xFF9E becomes 0x30AC. The increment consumes the mark; one that does not combine
      // stays and is widened on its own turn.
      if (i + 1 < v.size() && v[i + 1].decoded) {
        const char16_t m = v[i + 1].u;
        const bool voiced = m == kHalfVoiced || m == kVoiced;
        const bool semi = m == kHalfSemiVoiced || m == kSemiVoiced;
        if (voiced || semi) {
          if (const char16_t c = Compose(u, semi); c != kLcmapNone) {
            u = c;
            ++i;
          }
        }
      }
      // Without a CP932 code the original character stays. Compose made the same test, so a
      // consumed mark is not lost here.
      if (wp::Cp932CodeOf(u) >= 0) it.u = u;
    }
    out.push_back(std::move(it));
  }
  v.swap(out);
}

void Narrow(std::vector<Item>& v) {
  // Half-width form of each full-width katakana, and of its voiced forms.
  static const auto table = [] {
    struct Half {
      char16_t base = kLcmapNone, mark = 0;
    };
    // One entry for each char16_t value, so the lookup needs no range check.
    std::vector<Half> t(0x10000);
    for (int h = 0; h < 63; ++h) {
      const char16_t f = kHalfToFull[h];
      const auto half = static_cast<char16_t>(0xFF61 + h);
      t[f] = {half, 0};
      if (const char16_t c = Compose(f, false); c != kLcmapNone) t[c] = {half, kHalfVoiced};
      if (const char16_t c = Compose(f, true); c != kLcmapNone) t[c] = {half, kHalfSemiVoiced};
    }
    return t;
  }();
  std::vector<Item> out;
  // A voiced kana becomes two items, so the list can double.
  out.reserve(v.size() * 2);
  for (Item& it : v) {
    if (!it.decoded) {
      out.push_back(std::move(it));
      continue;
    }
    const char16_t u = it.u;
    if (u == 0x3000) {
      out.push_back(Made(0x20));
    } else if (u >= 0xFF01 && u <= 0xFF5E) {
      out.push_back(Made(static_cast<char16_t>(u - 0xFF01 + 0x21)));
    } else if (table[u].base != kLcmapNone) {
      // 0x30AC yields 0xFF76 followed by 0xFF9E. Hiragana has no entry and passes through
      // unchanged.
      out.push_back(Made(table[u].base));
      if (table[u].mark) out.push_back(Made(table[u].mark));
    } else {
      out.push_back(std::move(it));
    }
  }
  v.swap(out);
}

// Half-width katakana lies outside both ranges, so it changes only if Widen ran first.
void Kana(std::vector<Item>& v, bool toKatakana) {
  for (Item& it : v) {
    if (!it.decoded) continue;
    char16_t u = it.u;
    if (toKatakana && ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E)) u = static_cast<char16_t>(u + 0x60);
    if (!toKatakana && ((u >= 0x30A1 && u <= 0x30F6) || u == 0x30FD || u == 0x30FE)) u = static_cast<char16_t>(u - 0x60);
    // Some results have no CP932 code: 0x30F4 would become 0x3094, so it stays katakana.
    if (wp::Cp932CodeOf(u) >= 0) it.u = u;
  }
}

}  // namespace

LCID GetUserDefaultLCID() { return LOCALE_JAPANESE; }
LCID GetSystemDefaultLCID() { return LOCALE_JAPANESE; }
LCID GetThreadLocale() { return LOCALE_JAPANESE; }

int LCMapStringA(LCID locale, DWORD mapFlags, LPCSTR src, int srcLength, LPSTR dest, int destSize) {
  (void)locale;
  const DWORD known = LCMAP_LOWERCASE | LCMAP_UPPERCASE | LCMAP_HIRAGANA | LCMAP_KATAKANA | LCMAP_HALFWIDTH |
                      LCMAP_FULLWIDTH | LCMAP_LINGUISTIC_CASING;
  const bool upper = mapFlags & LCMAP_UPPERCASE, lower = mapFlags & LCMAP_LOWERCASE;
  const bool full = mapFlags & LCMAP_FULLWIDTH, half = mapFlags & LCMAP_HALFWIDTH;
  const bool hira = mapFlags & LCMAP_HIRAGANA, kata = mapFlags & LCMAP_KATAKANA;
  // Opposite mappings exclude each other, and linguistic casing is accepted only together with a
  // case flag.
  if ((mapFlags & ~known) != 0 || (mapFlags & known) == 0 || (upper && lower) || (full && half) || (hira && kata) ||
      ((mapFlags & LCMAP_LINGUISTIC_CASING) && !upper && !lower)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (src == nullptr || srcLength == 0 || destSize < 0 || (dest == nullptr && destSize != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Width and kana changes can alter the text, even its length, so mapping in place is allowed for
  // case alone.
  const bool caseOnly = !(full || half || hira || kata);
  if (dest == src && !caseOnly) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length takes in the terminating NUL, which is then mapped and counted in the
  // result. With an explicit length no NUL is added.
  const size_t n = srcLength < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);

  std::vector<Item> items;
  items.reserve(n);
  for (size_t i = 0; i < n;) {
    const int len = wp::CharBytes(src + i, n - i);
    const auto* b = reinterpret_cast<const unsigned char*>(src + i);
    const unsigned int code = len == 2 ? (b[0] << 8 | b[1]) : b[0];
    const char16_t u = wp::Cp932CodeToUtf16(code);
    items.push_back({u, u, static_cast<uint16_t>(code), u != kLcmapNone});
    i += static_cast<size_t>(len);
  }
  // Widen before the kana change (ｶﾞ to ガ to が); narrow after it (が to ガ to ｶﾞ).
  if (full) Widen(items);
  if (hira || kata) Kana(items, kata);
  if (half) Narrow(items);

  std::string out;
  out.reserve(items.size() * 2);
  for (const Item& it : items) {
    // Undecoded and unchanged characters keep their exact code, since several codes can decode to
    // one character. Case is applied to the code afterwards, so it also sees the result of the
    // width and kana passes.
    unsigned int code = (!it.decoded || it.u == it.orig) ? it.code : static_cast<unsigned int>(wp::Cp932CodeOf(it.u));
    if (upper) code = wp::MbcToUpper(code);
    if (lower) code = wp::MbcToLower(code);
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  const int need = static_cast<int>(out.size());
  // A zero size only asks for the byte count; a buffer that is too small fails before anything is
  // written.
  if (destSize == 0) return need;
  if (need > destSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memmove(dest, out.data(), out.size());
  return need;
}

namespace {
// The text as the comparison sees it, without a NUL.
bool CompareForm(DWORD flags, LPCSTR src, int length, std::string* out) {
  if (!src) return false;
  const size_t n = length < 0 ? std::strlen(src) : static_cast<size_t>(length);
  std::string text(src, n);
  // Text ends at the first NUL even when an explicit length runs past it.
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  DWORD map = 0;
  if (flags & NORM_IGNOREWIDTH) map |= LCMAP_FULLWIDTH;
  if (flags & NORM_IGNORECASE) map |= LCMAP_UPPERCASE;
  if (flags & NORM_IGNOREKANATYPE) map |= LCMAP_KATAKANA;
  // Empty text must be handled here, because LCMapStringA rejects a zero length.
  if (!map || text.empty()) {
    *out = text;
    return true;
  }
  // The first call measures and the second fills; both must agree on the length.
  const int need = LCMapStringA(LOCALE_USER_DEFAULT, map, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (need <= 0) return false;
  out->assign(static_cast<size_t>(need), '\0');
  return LCMapStringA(LOCALE_USER_DEFAULT, map, text.data(), static_cast<int>(text.size()), out->data(), need) == need;
}
}  // namespace

int CompareStringA(LCID, DWORD flags, LPCSTR a, int aLength, LPCSTR b, int bLength) {
  if (flags & ~(NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  std::string x, y;
  // Zero means failure, and a null string or a failed mapping both end as an invalid parameter.
  if (!CompareForm(flags, a, aLength, &x) || !CompareForm(flags, b, bLength, &y)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Byte order of CP932 is code order: lead bytes first, then trail bytes.
  const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
  if (c != 0) return c < 0 ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
  // When one text is a prefix of the other, the shorter sorts first: "ab" comes before "abc".
  return x.size() < y.size() ? CSTR_LESS_THAN : x.size() > y.size() ? CSTR_GREATER_THAN : CSTR_EQUAL;
}
