// CP932 <-> UTF-16 <-> UTF-8. The CP932 tables are read once from glibc's
// "CP932" converter, which agrees with Windows' code page 932 byte for byte
// (0x5C is U+005C, 0x7E is U+007E, the NEC and IBM extensions and the
// user-defined area included); the single bytes Windows maps beyond that and
// the order in which duplicate codes win on the way back are set here.
#include "win/codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

#include "win/errors.h"
#include "win/mbcs.h"

namespace {

// Converts between CP932, UTF-16, UTF-8 and UTF-32 and provides the Win32 conversion calls on top.
// Build fills one set of tables on first use: two for decoding CP932 and one for the way back,
// indexed by UTF-16 unit. DecodeCp932 and EncodeCp932 walk those tables and hand each result to a
// callback, while NextUtf8 is the one UTF-8 reader behind every UTF-8 input. The Win32 functions
// add argument checks, flags and buffer rules; the wp functions return strings and replace bad
// input instead of failing.
constexpr char16_t kNone = 0xFFFF;   // no character: U+FFFF never maps
constexpr uint16_t kNoCode = 0xFFFF;  // no CP932 code: 0xFF is never a lead byte
constexpr char16_t kUnicodeDefault = 0x30FB;  // "・", what Windows decodes bad bytes to

// Entries start as "no mapping", apart from single, which Build fills completely. The arrays cover
// all 65536 indexes, so a lookup by a 16-bit value needs no range check.
struct Tables {
  char16_t single[256];
  std::vector<char16_t> dbl = std::vector<char16_t>(65536, kNone);  // [lead << 8 | trail]
  std::vector<uint16_t> code = std::vector<uint16_t>(65536, kNoCode);  // [UTF-16 unit]
};

// Converts one double-byte code and returns kNone unless it gives exactly one UTF-16 unit.
char16_t IconvOne(iconv_t cd, unsigned char lead, unsigned char trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t il = 2, ol = sizeof out;
  // Resets the converter, so that a code that failed before cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || op - out != 2) return kNone;
  // The output is little-endian: 0x82 0xA0 gives the bytes 0x42 0x30, joined to U+3042.
  const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
  return u == kNone ? kNone : u;
}

// Fills both decoding tables first, because the reverse table is then derived from them. The
// caller owns the result.
Tables* Build() {
  auto* t = new Tables;
  for (int b = 0; b < 0x80; ++b) t->single[b] = static_cast<char16_t>(b);
  for (int b = 0x80; b < 0x100; ++b) t->single[b] = kNone;
  t->single[0x80] = 0x0080;
  // These single bytes go to private-use units, and the claim loop below maps the units back to
  // the same bytes.
  t->single[0xA0] = 0xF8F0;
  // Half-width katakana lie in the same order in both codes: 0xB1 becomes 0xFF61 + 0x10 = U+FF71.
  for (int b = 0xA1; b <= 0xDF; ++b) t->single[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));
  t->single[0xFD] = 0xF8F1;
  t->single[0xFE] = 0xF8F2;
  t->single[0xFF] = 0xF8F3;

  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!wp::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!wp::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      char16_t u = kNone;
      // If the converter could not be opened, the single bytes and the user-defined area are still
      // filled.
      if (cd != reinterpret_cast<iconv_t>(-1)) u = IconvOne(cd, static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if (u == kNone && lead >= 0xF0 && lead <= 0xF9) {
        // User-defined area: 188 codes a row onto U+E000..U+E757.
        u = static_cast<char16_t>(0xE000 + (lead - 0xF0) * 188 + (trail - 0x40 - (trail >= 0x80 ? 1 : 0)));
      }
      t->dbl[static_cast<size_t>(lead << 8 | trail)] = u;
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);

  // Back from UTF-16 the first code set wins. Windows prefers the JIS rows,
  // then NEC row 13, then the IBM extension (0xFA-0xFC) over the NEC-selected
  // copies of it (0xED-0xEE): hence 0xED and 0xEE come last.
  auto claim = [t](char16_t u, uint16_t c) {
    // The kNone test keeps empty table entries from claiming a code for U+FFFF.
    if (u != kNone && t->code[u] == kNoCode) t->code[u] = c;
  };
  // Single bytes claim first, so a character that has both forms goes back to the single byte.
  for (int b = 0; b < 0x100; ++b) {
    if (!wp::IsLeadByte(static_cast<unsigned char>(b))) claim(t->single[b], static_cast<uint16_t>(b));
  }
  auto claimLead = [&](int lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) claim(t->dbl[static_cast<size_t>(lead << 8 | trail)], static_cast<uint16_t>(lead << 8 | trail));
  };
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (wp::IsLeadByte(static_cast<unsigned char>(lead)) && lead != 0xED && lead != 0xEE) claimLead(lead);
  }
  claimLead(0xED);
  claimLead(0xEE);
  // JIS forms of the few characters whose CP932 form is another code point;
  // one way only, none of them lands on ASCII.
  claim(0x301C, 0x8160);  // WAVE DASH -> ～
  // These claims run last, so a unit that already got a code from the tables keeps it.
  claim(0x2016, 0x8161);  // DOUBLE VERTICAL LINE -> ∥
  claim(0x2212, 0x817C);  // MINUS SIGN -> －
  claim(0x00A2, 0x8191);  // CENT SIGN -> ￠
  claim(0x00A3, 0x8192);  // POUND SIGN -> ￡
  claim(0x00AC, 0x81CA);  // NOT SIGN -> ￢
  claim(0x2014, 0x815C);  // EM DASH -> ―
  return t;
}

// The static is initialised once even if threads race to the first call, and the tables are not
// changed after that.
const Tables& T() {
  static const std::unique_ptr<Tables> t(Build());
  return *t;
}

// Decodes CP932; emit(char16_t) per character. Returns false at the first
// undecodable byte when strict, else writes U+30FB for it.
template <class Emit>
bool DecodeCp932(std::string_view s, bool strict, Emit emit) {
  const Tables& t = T();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    if (!wp::IsLeadByte(b)) {
      // Needs no kNone test: Build gives a unit to 0x00-0x80, 0xA0-0xDF and 0xFD-0xFF.
      emit(t.single[b]);
      ++i;
      continue;
    }
    if (i + 1 < n && wp::IsTrailByte(p[i + 1])) {
      const char16_t u = t.dbl[static_cast<size_t>(b << 8 | p[i + 1])];
      // A well-formed pair without a character is used up whole and yields a single U+30FB.
      if (u == kNone && strict) return false;
      emit(u == kNone ? kUnicodeDefault : u);
      i += 2;
      continue;
    }
    // A lead byte without its trail byte: the next byte stands on its own.
    if (strict) return false;
    // Only the lead byte is used up: 0x82 0x20 gives U+30FB and then a space, so a broken
    // character does not swallow the one after it.
    emit(kUnicodeDefault);
    ++i;
  }
  return true;
}

// Encodes UTF-16 as CP932; characters without a code become defCode.
template <class Emit>
void EncodeCp932(std::u16string_view s, uint16_t defCode, bool* usedDefault, Emit emit) {
  const Tables& t = T();
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    uint16_t c = kNoCode;
    if (u >= 0xD800 && u <= 0xDFFF) {
      // A surrogate pair (or a lone half) is one character CP932 lacks.
      if (u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
    } else {
      c = t.code[u];
    }
    if (c == kNoCode) {
      c = defCode;
      // Only ever set to true, so the caller has to start it at false.
      if (usedDefault) *usedDefault = true;
    }
    emit(c);
  }
}

// Codes above 0xFF go out lead byte first: 0x82A0 as 0x82 0xA0, but 0x41 as one byte.
void PutCode(std::string& out, uint16_t c) {
  if (c > 0xFF) out += static_cast<char>(c >> 8);
  out += static_cast<char>(c & 0xFF);
}

// One UTF-8 sequence at p[0..n): sets cp and returns its length, or returns
// the length of the ill-formed part (at least 1) with cp = U+FFFD.
size_t NextUtf8(const unsigned char* p, size_t n, char32_t& cp, bool& ok) {
  ok = false;
  cp = 0xFFFD;
  const unsigned char b = p[0];
  if (b < 0x80) {
    ok = true;
    cp = b;
    return 1;
  }
  size_t need;
  // Bounds for the next continuation byte. Some lead bytes narrow them for the first one, which
  // shuts out overlong forms (0xE0, 0xF0) and values above U+10FFFF (0xF4).
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the error
  // branch.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    cp = 0xFFFD;
    return 1;
  }
  for (size_t k = 1; k <= need; ++k) {
    if (k >= n || p[k] < lo || p[k] > hi) {
      cp = 0xFFFD;
      // Returns the bytes before the offending one, which is then read afresh: 0xE3 0x81 0x41
      // returns 2 with U+FFFD, and 'A' follows. A sequence cut off by the end of the input is
      // handled alike.
      return k;
    }
    // Each continuation byte adds six bits: 0xE3 0x81 0x82 runs through 0x3, 0xC1 and 0x3042.
    cp = (cp << 6) | (p[k] & 0x3F);
    // The narrowed bounds apply to the first continuation byte only.
    lo = 0x80;
    hi = 0xBF;
  }
  ok = true;
  return need + 1;
}

// Does not check cp; callers must have replaced surrogates and values above U+10FFFF.
void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void PutUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // U+1F600 leaves 0xF600, whose upper and lower ten bits are 0x3D and 0x200, giving 0xD83D
    // 0xDE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool DecodeUtf8(std::string_view s, bool strict, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    bool ok;
    // NextUtf8 returns at least 1, so the loop always moves forward. On a strict failure out keeps
    // what was decoded before it.
    i += NextUtf8(p + i, s.size() - i, cp, ok);
    if (!ok && strict) return false;
    PutUtf16(out, cp);
  }
  return true;
}

// Walks UTF-16 as code points; lone surrogates come out as U+FFFD with ok false.
template <class Emit>
bool ForEachCodePoint(std::u16string_view s, bool strict, Emit emit) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        ++i;
      } else {
        if (strict) return false;
        cp = 0xFFFD;
      }
    }
    emit(cp);
  }
  return true;
}

enum class Page { Cp932, Utf8, Bad };

// The symbolic code pages all stand for CP932 here, whatever the host's locale.
Page PageOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_MACCP:
    case CP_THREAD_ACP:
    case CP_SJIS:
      return Page::Cp932;
    case CP_UTF8:
      return Page::Utf8;
    default:
      return Page::Bad;
  }
}

// Returns 0, the failure result of both conversion functions, so they can return it directly.
int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

// Converts into a temporary string first, then applies the buffer rules. Returns the number of
// units, or 0 with the last error set.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int cbMultiByte, LPWSTR wideChar,
                        int cchWideChar) {
  const Page page = PageOf(codePage);
  if (page == Page::Bad || multiByte == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (wideChar == nullptr && cchWideChar != 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const DWORD allowed = page == Page::Utf8 ? MB_ERR_INVALID_CHARS
                                           : (MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS);
  // The two composition flags exclude each other. They and MB_USEGLYPHCHARS are accepted for CP932
  // but do not change the result.
  if ((flags & ~allowed) != 0 || ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))) return Fail(ERROR_INVALID_FLAGS);
  // With -1 the terminating null is converted and counted: the two bytes of one kanji give 2. With
  // an explicit length no null is added.
  const size_t len = cbMultiByte == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(cbMultiByte);
  const std::string_view src(multiByte, len);
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::u16string out;
  bool ok;
  if (page == Page::Utf8) {
    ok = DecodeUtf8(src, strict, out);
  } else {
    out.reserve(len);
    ok = DecodeCp932(src, strict, [&](char16_t u) { out += u; });
  }
  if (!ok) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  const int need = static_cast<int>(out.size());
  // A zero size asks for the length needed, and nothing is written.
  if (cchWideChar == 0) return need;
  if (need > cchWideChar) {
    // The units that fit are still copied, though the call reports failure.
    std::memcpy(wideChar, out.data(), static_cast<size_t>(cchWideChar) * sizeof(WCHAR));
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(wideChar, out.data(), out.size() * sizeof(WCHAR));
  return need;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideChar, int cchWideChar, LPSTR multiByte,
                        int cbMultiByte, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  const Page page = PageOf(codePage);
  if (page == Page::Bad || wideChar == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (multiByte == nullptr && cbMultiByte != 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // UTF-8 can encode each character, so a default character or its flag is refused.
  if (page == Page::Utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD allowed = page == Page::Utf8 ? WC_ERR_INVALID_CHARS
                                           : (WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                                              WC_NO_BEST_FIT_CHARS);
  if ((flags & ~allowed) != 0) return Fail(ERROR_INVALID_FLAGS);
  size_t len = 0;
  if (cchWideChar == -1) {
    while (wideChar[len] != 0) ++len;
    // Counts the terminating null too, so that it is converted with the text.
    ++len;
  } else {
    len = static_cast<size_t>(cchWideChar);
  }
  const std::u16string_view src(wideChar, len);
  std::string out;
  out.reserve(len * 2);
  if (page == Page::Utf8) {
    const bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
    if (!ForEachCodePoint(src, strict, [&](char32_t cp) { PutUtf8(out, cp); })) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  } else {
    uint16_t defCode = '?';
    if (defaultChar != nullptr && defaultChar[0] != '\0') {
      const auto* d = reinterpret_cast<const unsigned char*>(defaultChar);
      // The default may be a double-byte character; its two bytes are packed into one code, which
      // PutCode splits again.
      defCode = wp::CharBytes(defaultChar) == 2 ? static_cast<uint16_t>(d[0] << 8 | d[1]) : d[0];
    }
    bool used = false;
    EncodeCp932(src, defCode, &used, [&](uint16_t c) { PutCode(out, c); });
    if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
  }
  const int need = static_cast<int>(out.size());
  if (cbMultiByte == 0) return need;
  if (need > cbMultiByte) {
    // Write what fits without splitting a character.
    size_t fit = 0;
    while (fit < out.size()) {
      // In CP932 the step is a whole character: with two double-byte characters and a buffer of 3,
      // fit stops at 2.
      const size_t step = page == Page::Cp932 ? static_cast<size_t>(wp::CharBytes(out.data() + fit, out.size() - fit)) : 1;
      if (fit + step > static_cast<size_t>(cbMultiByte)) break;
      fit += step;
    }
    std::memcpy(multiByte, out.data(), fit);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(multiByte, out.data(), out.size());
  return need;
}

UINT GetACP() { return CP_SJIS; }
UINT GetOEMCP() { return CP_SJIS; }
// CP_MACCP is reported as invalid although the conversion functions accept it.
BOOL IsValidCodePage(UINT codePage) { return PageOf(codePage) != Page::Bad && codePage != CP_MACCP ? TRUE : FALSE; }

namespace wp {

std::u16string Cp932ToUtf16(std::string_view s) {
  std::u16string out;
  // One byte yields at most one unit, so this is enough room.
  out.reserve(s.size());
  DecodeCp932(s, false, [&](char16_t u) { out += u; });
  return out;
}

std::string Utf16ToCp932(std::u16string_view s, bool* usedDefault) {
  std::string out;
  out.reserve(s.size() * 2);
  bool used = false;
  // Characters without a code become '?', and usedDefault reports whether that happened, false
  // included.
  EncodeCp932(s, '?', &used, [&](uint16_t c) { PutCode(out, c); });
  if (usedDefault) *usedDefault = used;
  return out;
}

std::string Cp932ToUtf8(std::string_view s) {
  std::string out;
  // Only an estimate, since half-width katakana grow from one byte to three; the string extends
  // itself if needed.
  out.reserve(s.size() * 3 / 2 + 1);
  DecodeCp932(s, false, [&](char16_t u) { PutUtf8(out, u); });
  return out;
}

// Goes straight from code point to CP932 without a UTF-16 string in between. Each ill-formed part
// and each character without a code becomes one '?'.
std::string Utf8ToCp932(std::string_view s, bool* usedDefault) {
  const Tables& t = T();
  std::string out;
  out.reserve(s.size());
  bool used = false;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    bool ok;
    i += NextUtf8(p + i, s.size() - i, cp, ok);
    // Testing cp first keeps the index inside the table of 65536 entries.
    uint16_t c = (ok && cp < 0x10000) ? t.code[cp] : kNoCode;
    if (c == kNoCode) {
      c = '?';
      used = true;
    }
    PutCode(out, c);
  }
  if (usedDefault) *usedDefault = used;
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  DecodeUtf8(s, false, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  // Three bytes a unit is the upper limit, as a surrogate pair takes two units and only four
  // bytes.
  out.reserve(s.size() * 3);
  ForEachCodePoint(s, false, [&](char32_t cp) { PutUtf8(out, cp); });
  return out;
}

std::u32string Utf8ToUtf32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    bool ok;
    i += NextUtf8(p + i, s.size() - i, cp, ok);
    out += cp;
  }
  return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  // Surrogates and values beyond U+10FFFF are not valid in UTF-8 and are replaced before PutUtf8,
  // which does not test for them.
  for (char32_t cp : s) PutUtf8(out, cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp);
  return out;
}

// Takes the code as a number: 0x82A0 gives U+3042, while a bare lead byte such as 0x82, a bad
// trail byte or a value above 0xFFFF gives kNone.
char16_t Cp932CodeToUtf16(unsigned int code) {
  const Tables& t = T();
  if (code <= 0xFF) return IsLeadByte(static_cast<unsigned char>(code)) ? kNone : t.single[code];
  if (code > 0xFFFF || !IsLeadByte(static_cast<unsigned char>(code >> 8)) || !IsTrailByte(static_cast<unsigned char>(code))) {
    return kNone;
  }
  return t.dbl[code];
}

// Hands out pointers into the shared tables; the caller must not free them.
Cp932Decoding Cp932DecodingTables() {
  const Tables& t = T();
  return {t.single, t.dbl.data()};
}

// Returns int so that -1 can mean "no code" beside the 16-bit codes.
int Cp932CodeOf(char16_t u) {
  const uint16_t c = T().code[u];
  return c == kNoCode ? -1 : c;
}

// Runs the strict decoder and discards its output; an empty string is valid.
bool IsValidCp932(std::string_view s) {
  return DecodeCp932(s, true, [](char16_t) {});
}

}  // namespace wp
