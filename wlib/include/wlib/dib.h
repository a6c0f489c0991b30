// CDIB: an uncompressed Windows bitmap file (40-byte information header)
// held in one global memory block, with a logical palette from its colour
// table, drawn 1:1 onto a device context. Every size the file states is
// checked against the bytes it holds before anything is read or drawn.
#pragma once

#include <win/types.h>

class CPalette;
struct HDC__;

class CDIB {
 public:
  CDIB();
  ~CDIB();
  CDIB(const CDIB&) = delete;
  CDIB& operator=(const CDIB&) = delete;

  // 0, or -1 no memory, -30 cannot open, -31 not a bitmap file, -32 the
  // file is shorter than what it states, -40/-41 too wide/high, -42 no
  // palette, -43 a header or compression not handled.
  int LoadDIB(char* path, short* bitCount = nullptr);
  void DispDIB(HDC__* hdc, short x, short y);


 protected:
  HGLOBAL m_hImage = nullptr;
  CPalette* m_pPalette = nullptr;
  short m_nWidth = 0;
  short m_nHeight = 0;
  int m_nBitsOffset = 0;

 private:
  void Free();
};
