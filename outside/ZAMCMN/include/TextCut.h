// CP932 cuts of the text export: never inside a character.
#pragma once

#include <cstddef>

#include "win/mbcs.h"

namespace wmtext {
// Bytes of the first characters of p[0..avail) that fit in `limit` bytes.
inline size_t FitBytes(const char* p, size_t avail, size_t limit) {
  size_t n = 0;
  while (n < avail) {
    size_t c = static_cast<size_t>(wp::CharBytes(p + n, avail - n));
    if (n + c > limit) break;
    n += c;
  }
  return n;
}
}  // namespace wmtext
