// CP932 conversions by table. The tables are filled once from iconv (the
// system's CP932 mapping) on first use; conversions themselves are lookups,
// since every statement and every text field passes through them.
#include <iconv.h>

#include <mutex>
#include <string>
#include <vector>

#include "com/textconv.h"

namespace {

// Converts text between CP932, UTF-8 and UTF-16 through two lookup tables that Get builds once and
// all threads then share read-only. Cp932Units decodes CP932 and NextUtf8 decodes UTF-8, while
// PutCp932 and PutUtf8 write the results. ASCII bypasses the tables, so a 0 entry can mean "no
// mapping". Input that cannot be mapped becomes U+FFFD in Unicode output and '?' in CP932 output.
struct Tables {
  std::vector<char16_t> fwd;  // CP932 code (byte, or lead << 8 | trail) -> UTF-16, 0 = none
  std::vector<uint16_t> rev;  // UTF-16 -> CP932 code, 0 = none
};

char16_t IconvOne(iconv_t cd, const char* in, size_t n) {
  char out[8];
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = n, room = sizeof out;
  // Resets the descriptor, so a failed earlier character cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Exactly two output bytes are accepted; a character needing a surrogate pair, or one that
  // encodes to a single CP932 byte, yields 0.
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || sizeof out - room != 2) return 0;
  return static_cast<char16_t>(static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8));
}

const Tables& Get() {
  static Tables t;
  // Concurrent first callers wait here until the tables are complete.
  static std::once_flag once;
  std::call_once(once, [] {
    t.fwd.assign(65536, 0);
    t.rev.assign(65536, 0);
    iconv_t to16 = iconv_open("UTF-16LE", "CP932");
    iconv_t from16 = iconv_open("CP932", "UTF-16LE");
    if (to16 == reinterpret_cast<iconv_t>(-1) || from16 == reinterpret_cast<iconv_t>(-1)) return;
    std::vector<uint16_t> dup;
    auto add = [&](uint16_t code, char16_t u) {
      if (!u) return;
      t.fwd[code] = u;
      // The first code found for a character stands for now; the character is noted so that the
      // pass over dup can settle which code to write.
      if (t.rev[u]) dup.push_back(u);
      else t.rev[u] = code;
    };
    for (int b = 0; b < 256; ++b) {
      // Lead bytes mean nothing alone and keep a 0 entry, so a lead byte at the end of a text
      // decodes to U+FFFD.
      if (wpcom::Cp932CharLen(static_cast<unsigned char>(b)) == 2) continue;
      char c = static_cast<char>(b);
      add(static_cast<uint16_t>(b), b == 0 ? 0 : IconvOne(to16, &c, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (wpcom::Cp932CharLen(static_cast<unsigned char>(lead)) != 2) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        char c[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        add(static_cast<uint16_t>(lead << 8 | trail), IconvOne(to16, c, 2));
      }
    }
    // Characters with two CP932 codes: the code iconv itself writes.
    for (uint16_t u : dup) {
      char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      char16_t code = IconvOne(from16, in, 2);  // two CP932 bytes read as a unit
      // IconvOne put the first byte in the low half, so the halves are swapped: bytes 81 CA arrive
      // as 0xCA81 and are stored as 0x81CA. A result of 0 keeps the code found first.
      if (code) t.rev[u] = static_cast<uint16_t>((code & 0xFF) << 8 | (code >> 8));
    }
    iconv_close(to16);
    iconv_close(from16);
  });
  return t;
}

bool Ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

void PutUtf8(std::string* o, uint32_t cp) {
  if (cp < 0x80) {
    *o += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *o += static_cast<char>(0xC0 | (cp >> 6));
    *o += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *o += static_cast<char>(0xE0 | (cp >> 12));
    *o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *o += static_cast<char>(0xF0 | (cp >> 18));
    *o += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Next code point of UTF-8 text; U+FFFD for a malformed sequence.
uint32_t NextUtf8(std::string_view s, size_t* i) {
  unsigned char c = static_cast<unsigned char>(s[(*i)++]);
  if (c < 0x80) return c;
  // The count of continuation bytes; -1 marks a byte that cannot start a character.
  int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  // Only the lead byte has been consumed here, so decoding resumes at the very next byte.
  if (n < 0 || *i + size_t(n) > s.size()) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: E3 81 82 starts with 3, then gives 0xC1 and
  // finally 0x3042.
  uint32_t cp = c & (0x3F >> n);
  for (int k = 0; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[*i]);
    // The offending byte is not consumed, so a valid character right after a broken sequence
    // survives.
    if ((d & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (d & 0x3F);
    ++*i;
  }
  return cp;
}

template <class Out>
void Cp932Units(std::string_view s, Out out) {
  const Tables& t = Get();
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out(b);
    } else if (wpcom::Cp932CharLen(b) == 2 && i + 1 < s.size()) {
      char16_t u = t.fwd[static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(s[i + 1]))];
      out(u ? u : 0xFFFD);
      // The trail byte is skipped even when the pair has no mapping, so it is not read again as a
      // character of its own.
      ++i;
    } else {
      char16_t u = t.fwd[b];
      out(u ? u : 0xFFFD);
    }
  }
}

void PutCp932(std::string* o, uint32_t cp) {
  if (cp < 0x80) {
    *o += static_cast<char>(cp);
    return;
  }
  // The table covers 16-bit values only; a higher code point must not index it.
  uint16_t code = cp < 0x10000 ? Get().rev[cp] : 0;
  if (!code) *o += '?';
  else if (code > 0xFF) *o += static_cast<char>(code >> 8), *o += static_cast<char>(code & 0xFF);
  else *o += static_cast<char>(code);
}

}  // namespace

namespace wpcom {

std::string Cp932ToUtf8(std::string_view s) {
  // ASCII bytes are the same in both encodings, so such text, and empty text, is copied without
  // building the tables.
  if (Ascii(s)) return std::string(s);
  std::string o;
  // A two-byte character becomes at most three UTF-8 bytes. Single-byte kana can need more, and
  // the string then grows.
  o.reserve(s.size() * 3 / 2);
  Cp932Units(s, [&](char16_t u) { PutUtf8(&o, u); });
  return o;
}

std::string Utf8ToCp932(std::string_view s) {
  if (Ascii(s)) return std::string(s);
  std::string o;
  o.reserve(s.size());
  for (size_t i = 0; i < s.size();) PutCp932(&o, NextUtf8(s, &i));
  return o;
}

std::u16string Cp932ToUtf16(std::string_view s) {
  std::u16string o;
  o.reserve(s.size());
  if (Ascii(s)) return std::u16string(s.begin(), s.end());
  Cp932Units(s, [&](char16_t u) { o += u; });
  return o;
}

std::string Utf16ToCp932(std::u16string_view s) {
  std::string o;
  o.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {  // outside the BMP: no CP932 form
      // Consumes the second half of the pair, so one character gives one '?' and not two.
      ++i;
      o += '?';
    } else {
      PutCp932(&o, u);
    }
  }
  return o;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  if (Ascii(s)) return std::u16string(s.begin(), s.end());
  std::u16string o;
  o.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = NextUtf8(s, &i);
    if (cp >= 0x10000) {
      // Splits into two surrogates: U+1F600 leaves 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      o += static_cast<char16_t>(0xD800 + (cp >> 10));
      o += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      o += static_cast<char16_t>(cp);
    }
  }
  return o;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string o;
  o.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins a pair again: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. Surrogates without
      // a partner become U+FFFD.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    PutUtf8(&o, cp);
  }
  return o;
}

}  // namespace wpcom
