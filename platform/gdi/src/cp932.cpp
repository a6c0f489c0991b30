// CP932 to Unicode for drawing text, character by character, so that byte
// positions stay known (ExtTextOut's dx array, DrawText's prefixes).
#include <vector>

#include "internal.h"
#include "win/codepage.h"
#include "win/mbcs.h"

namespace gdi {

std::u32string Cp932ToCodepoints(const char* s, int n, std::vector<int>* byteIndex) {
  std::u32string out;
  if (byteIndex) byteIndex->clear();
  for (int i = 0; i < n;) {
    const int len = wp::CharBytes(s + i, static_cast<size_t>(n - i));
    const auto b0 = static_cast<unsigned char>(s[i]);
    const unsigned code = len == 2 ? ((b0 << 8) | static_cast<unsigned char>(s[i + 1])) : b0;
    char32_t c = wp::Cp932CodeToUtf16(code);
    if (c == 0xFFFF) c = U'\u30FB';  // undefined: a middle dot, as Windows decodes it
    out += c;
    if (byteIndex) byteIndex->push_back(i);
    i += len;
  }
  if (byteIndex) byteIndex->push_back(n);
  return out;
}

}  // namespace gdi
