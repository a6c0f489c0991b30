// Shared by both interactive grids: the title and totals texts cut to their
// 80-byte work buffer, a title squeezed into a cell too narrow for it, and
// the set-up block that the flat Initial forms fill.
#pragma once

#include <algorithm>
#include <cstring>

#include <win/mbcs.h>
#include <wlib/intermtrx.h>

namespace mtrx {

constexpr int kTextBuf = 81;

inline void CopyText(char* buf, const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text);
  if (n > kTextBuf - 1) n = kTextBuf - 1;
  // Never end on half a double-byte character.
  size_t i = 0;
  while (i < n) {
    int b = wp::CharBytes(text + i);
    if (b == 0 || i + static_cast<size_t>(b) > n) break;
    i += static_cast<size_t>(b);
  }
  std::memcpy(buf, text, i);
  buf[i] = 0;
}

// Removes ASCII and full-width spaces, then centres what is left by padding
// spaces to the characters that fit, when it is shorter.
inline void Compress(char* buf, int cellWidth, int charWidth) {
  char out[kTextBuf];
  size_t o = 0;
  for (const char* p = buf; *p;) {
    int b = wp::CharBytes(p);
    if (b == 1 && *p == ' ') {
      ++p;
      continue;
    }
    if (b == 2 && static_cast<unsigned char>(p[0]) == 0x81 && static_cast<unsigned char>(p[1]) == 0x40) {
      p += 2;
      continue;
    }
    for (int k = 0; k < b; ++k) out[o++] = *p++;
  }
  out[o] = 0;
  int fit = charWidth > 0 ? cellWidth / charWidth : 0;
  if (fit > kTextBuf - 1) fit = kTextBuf - 1;
  int len = static_cast<int>(o);
  if (len < fit) {
    int left = (fit - len) / 2;
    std::memset(buf, ' ', static_cast<size_t>(left));
    std::memcpy(buf + left, out, o);
    std::memset(buf + left + len, ' ', static_cast<size_t>(fit - len - left));
    buf[fit] = 0;
  } else {
    std::memcpy(buf, out, o + 1);
  }
}

// A set-up block (SETINITIAL or SETINITIAL2) of the flat Initial forms,
// without the edges and rows, which differ between the two.
template <class Setup>
Setup FlatSetup(long count, short rows, short startAtEnd, long top, long bottomMargin, short dlRows, short dlCount,
                char* dl, const UINT (&m)[8], int keys, UINT shift) {
  Setup b{};
  b.lCount = count;
  b.nRows = rows;
  b.nStartEnd = startAtEnd;
  b.lTop = top;
  b.lBottomMargin = bottomMargin;
  b.nDLineRows = dlRows;
  b.nDLineCount = dlCount;
  b.pDLine = reinterpret_cast<MTRX_DLINE*>(dl);
  std::copy(m, m + 8, b.msg);
  b.nKeysToOwner = keys;
  b.msgShift = shift;
  b.nCountFinal = 1;
  return b;
}

}  // namespace mtrx
