// The multi-byte runtime helpers for code page 932. Every walk starts at the
// beginning of the text: only from there is a byte known to be a trail byte.
#include "win/mbcs.h"

#include <cstring>

namespace {

// Byte type of str[pos]; a lead byte without a trail byte is illegal.
int ByteType(const unsigned char* str, size_t pos) {
  // Walks whole characters from the start until it meets pos, so the cost grows with pos and an
  // offset beyond the text is caught at the terminator.
  size_t i = 0;
  for (;;) {
    // The terminator itself counts as a single byte; for "a", pos 1 is single and pos 2 is
    // illegal.
    if (str[i] == 0) return i == pos ? _MBC_SINGLE : _MBC_ILLEGAL;
    const int n = wp::CharBytes(reinterpret_cast<const char*>(str + i));
    if (i == pos) {
      if (n == 2) return _MBC_LEAD;
      return wp::IsLeadByte(str[i]) ? _MBC_ILLEGAL : _MBC_SINGLE;
    }
    // The character starting one byte before pos takes two bytes, so pos is its second half,
    // whatever value that byte has.
    if (n == 2 && i + 1 == pos) return _MBC_TRAIL;
    i += static_cast<size_t>(n);
    if (i > pos) return _MBC_ILLEGAL;
  }
}

// Puts the lead byte in the high half, so the bytes 0x82 0x81 become 0x8281, the form the case
// tables and the search functions compare.
unsigned int CodeAt(const unsigned char* p, int n) { return n == 2 ? (p[0] << 8 | p[1]) : p[0]; }

// Converts in place. The case tables map one-byte codes to one-byte codes and two-byte codes to
// two-byte codes, so the text keeps its length and needs no extra room.
unsigned char* CaseString(unsigned char* str, bool upper) {
  if (str == nullptr) return nullptr;
  for (unsigned char* p = str; *p;) {
    const int n = wp::CharBytes(reinterpret_cast<const char*>(p));
    const unsigned int c = CodeAt(p, n);
    const unsigned int m = upper ? wp::MbcToUpper(c) : wp::MbcToLower(c);
    if (n == 2) {
      p[0] = static_cast<unsigned char>(m >> 8);
      p[1] = static_cast<unsigned char>(m & 0xFF);
    } else {
      p[0] = static_cast<unsigned char>(m);
    }
    p += n;
  }
  return str;
}

// Cyrillic lower case skips 0x847F, which is no trail byte.
unsigned int CyrLower(unsigned int i) {
  // Letter index 14 gives 0x847E, while index 15 would give 0x847F and is moved on to 0x8480.
  // Every later letter is shifted by the same one.
  const unsigned int c = 0x8470 + i;
  return c >= 0x847F ? c + 1 : c;
}

}  // namespace

namespace wp {

// Takes a code as CodeAt builds it. A code outside the four letter ranges comes back unchanged, so
// callers need not test for letters first.
unsigned int MbcToUpper(unsigned int c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0x8281 && c <= 0x829A) return c - 0x8281 + 0x8260;  // ａ-ｚ
  if (c >= 0x83BF && c <= 0x83D6) return c - 0x83BF + 0x839F;  // α-ω
  // Takes the gap out again: 0x8480 is 0x10 past the start, less one for the skipped code, which
  // gives 0x844F.
  if (c >= 0x8470 && c <= 0x8491 && c != 0x847F) return 0x8440 + (c - 0x8470 - (c > 0x847F ? 1 : 0));  // а-я
  return c;
}

// Mirrors MbcToUpper. The Cyrillic capitals are contiguous but the small letters are not, so that
// range goes through CyrLower: 0x844F becomes 0x8480.
unsigned int MbcToLower(unsigned int c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  if (c >= 0x8260 && c <= 0x8279) return c - 0x8260 + 0x8281;
  if (c >= 0x839F && c <= 0x83B6) return c - 0x839F + 0x83BF;
  if (c >= 0x8440 && c <= 0x8460) return CyrLower(c - 0x8440);
  return c;
}

}  // namespace wp

// The cast keeps just the low byte, so the range test is needed to refuse a value such as 0x181,
// whose low byte alone would pass as a lead byte.
int _ismbblead(unsigned int c) { return wp::IsLeadByte(static_cast<unsigned char>(c)) && c <= 0xFF ? 1 : 0; }
int _ismbbtrail(unsigned int c) { return wp::IsTrailByte(static_cast<unsigned char>(c)) && c <= 0xFF ? 1 : 0; }

// Needs the start of the text as well as the position, since a byte's role depends on what
// precedes it. True is -1 here, not 1.
int _ismbslead(const unsigned char* str, const unsigned char* pos) {
  if (str == nullptr || pos == nullptr || pos < str) return 0;
  return ByteType(str, static_cast<size_t>(pos - str)) == _MBC_LEAD ? -1 : 0;
}

int _ismbstrail(const unsigned char* str, const unsigned char* pos) {
  if (str == nullptr || pos == nullptr || pos < str) return 0;
  return ByteType(str, static_cast<size_t>(pos - str)) == _MBC_TRAIL ? -1 : 0;
}

// The count is a byte offset from the start of the text, not a number of characters.
int _mbsbtype(const unsigned char* str, size_t count) {
  if (str == nullptr) return _MBC_ILLEGAL;
  return ByteType(str, count);
}

// Null and the terminator count as one byte. A loop that steps by this length must therefore test
// for the terminator first, and _mbsinc moves past it where CharNextA stays.
size_t _mbclen(const unsigned char* c) {
  return c && *c ? static_cast<size_t>(wp::CharBytes(reinterpret_cast<const char*>(c))) : 1;
}

unsigned char* _mbsinc(const unsigned char* current) {
  if (current == nullptr) return nullptr;
  return const_cast<unsigned char*>(current + _mbclen(current));
}

// Walks forward from start, because a byte seen from behind may be a lead or a trail byte. At
// start itself there is no previous character, and the result is null.
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current) {
  if (start == nullptr || current == nullptr || current <= start) return nullptr;
  const unsigned char* p = start;
  for (;;) {
    const unsigned char* next = p + _mbclen(p);
    // With a one-byte and then a two-byte character, current at offset 3 gives offset 1, and so
    // does offset 2, the middle of the second character.
    if (next >= current) return const_cast<unsigned char*>(p);
    p = next;
  }
}

unsigned char* _mbsupr(unsigned char* str) { return CaseString(str, true); }
unsigned char* _mbslwr(unsigned char* str) { return CaseString(str, false); }

// The count is in bytes. When the source fills it completely, no terminator is written.
unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, size_t count) {
  if (dest == nullptr || src == nullptr) return dest;
  size_t i = 0;
  while (i < count && src[i]) {
    const size_t n = static_cast<size_t>(wp::CharBytes(reinterpret_cast<const char*>(src + i)));
    if (i + n > count) break;  // never copy half a character
    std::memcpy(dest + i, src + i, n);
    i += n;
  }
  // Also clears the byte left over when a two-byte character did not fit: with count 3 and two
  // such characters, the third byte becomes zero.
  if (i < count) std::memset(dest + i, 0, count - i);
  return dest;
}

// Compares whole character codes, so a search for 0x5C does not stop at a trail byte of that
// value. Searching for 0 finds the terminator.
unsigned char* _mbschr(const unsigned char* str, unsigned int c) {
  if (str == nullptr) return nullptr;
  for (const unsigned char* p = str;; p += _mbclen(p)) {
    if (*p == 0) return c == 0 ? const_cast<unsigned char*>(p) : nullptr;
    if (CodeAt(p, wp::CharBytes(reinterpret_cast<const char*>(p))) == c) return const_cast<unsigned char*>(p);
  }
}

// Same walk as _mbschr, but it runs to the end and remembers the latest match, since the text
// cannot be read backwards reliably.
unsigned char* _mbsrchr(const unsigned char* str, unsigned int c) {
  if (str == nullptr) return nullptr;
  const unsigned char* found = nullptr;
  for (const unsigned char* p = str;; p += _mbclen(p)) {
    if (*p == 0) return const_cast<unsigned char*>(c == 0 ? p : found);
    if (CodeAt(p, wp::CharBytes(reinterpret_cast<const char*>(p))) == c) found = p;
  }
}

unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub) {
  if (str == nullptr || sub == nullptr) return nullptr;
  const size_t n = std::strlen(reinterpret_cast<const char*>(sub));
  if (n == 0) return const_cast<unsigned char*>(str);
  // Tries a match at character starts only, so one can't begin on a trail byte.
  for (const unsigned char* p = str; *p; p += _mbclen(p)) {
    // strncmp stops at the end of `str`; memcmp would read past it.
    if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(sub), n) == 0)
      return const_cast<unsigned char*>(p);
  }
  return nullptr;
}

BOOL IsDBCSLeadByte(BYTE c) { return wp::IsLeadByte(c) ? TRUE : FALSE; }

// Stays on the terminator, so repeated calls can't run off the end of the text.
LPSTR CharNextA(LPCSTR p) {
  if (p == nullptr) return nullptr;
  if (*p == '\0') return const_cast<LPSTR>(p);
  return const_cast<LPSTR>(p + wp::CharBytes(p));
}

// At or before the start this gives start back, where _mbsdec would give null.
LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
  if (start == nullptr || current == nullptr || current <= start) return const_cast<LPSTR>(start);
  return reinterpret_cast<LPSTR>(_mbsdec(reinterpret_cast<const unsigned char*>(start), reinterpret_cast<const unsigned char*>(current)));
}
