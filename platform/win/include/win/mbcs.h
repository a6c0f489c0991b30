// CP932 byte classes and the multi-byte string helpers of the C runtime and
// the ANSI window API. The code page is always 932 here.
#pragma once

#include "win/types.h"

namespace wp {
// Lead bytes: 0x81-0x9F and 0xE0-0xFC; trail bytes: 0x40-0x7E and 0x80-0xFC.
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
// Bytes of the character at p (1, or 2 for a lead byte followed by a trail
// byte); 0 at the terminator. A lead byte before a non-trail byte counts
// alone so that the walk never swallows a terminator or a control byte.
inline int CharBytes(const char* p) {
  const auto c = static_cast<unsigned char>(p[0]);
  if (c == 0) return 0;
  return (IsLeadByte(c) && IsTrailByte(static_cast<unsigned char>(p[1]))) ? 2 : 1;
}
// Same, for a counted buffer: p[0..n).
inline int CharBytes(const char* p, size_t n) {
  if (n == 0) return 0;
  return (n >= 2 && IsLeadByte(static_cast<unsigned char>(p[0])) && IsTrailByte(static_cast<unsigned char>(p[1]))) ? 2 : 1;
}
// Case of one CP932 character code (a single byte, or lead << 8 | trail):
// ASCII letters and the full-width Latin, Greek and Cyrillic letters, as
// the Japanese runtime maps them. Any other code comes back unchanged.
unsigned int MbcToUpper(unsigned int code);
unsigned int MbcToLower(unsigned int code);
}  // namespace wp

#define _MBC_SINGLE 0
#define _MBC_LEAD 1
#define _MBC_TRAIL 2
#define _MBC_ILLEGAL (-1)

int _ismbblead(unsigned int c);
int _ismbbtrail(unsigned int c);
// Whether str[pos] is a lead (trail) byte, judged by walking from str.
int _ismbslead(const unsigned char* str, const unsigned char* pos);
int _ismbstrail(const unsigned char* str, const unsigned char* pos);
// Byte type of str[count], judged by walking from str.
int _mbsbtype(const unsigned char* str, size_t count);
size_t _mbclen(const unsigned char* c);
unsigned char* _mbsinc(const unsigned char* current);
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current);
unsigned char* _mbsupr(unsigned char* str);
unsigned char* _mbslwr(unsigned char* str);
unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, size_t count);
unsigned char* _mbschr(const unsigned char* str, unsigned int c);
unsigned char* _mbsrchr(const unsigned char* str, unsigned int c);
unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub);

BOOL IsDBCSLeadByte(BYTE c);
LPSTR CharNextA(LPCSTR p);
LPSTR CharPrevA(LPCSTR start, LPCSTR current);
#define CharNext CharNextA
#define CharPrev CharPrevA
