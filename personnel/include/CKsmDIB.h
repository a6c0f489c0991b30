// A device-independent bitmap held as one packed block (information
// header, colour table, pixel rows bottom-up) with an optional palette of
// its own: BMP files in and out, made from a bitmap, a screen rectangle, a
// packed block or another image at a new size and depth, and drawn 1:1 or
// fitted into a rectangle. Copies are deep.
#pragma once

#include "win/types.h"

class CDC;
class CRect;

class CKsmDIB {
 public:
  CKsmDIB();
  CKsmDIB(const CKsmDIB& other);
  CKsmDIB& operator=(const CKsmDIB& other);
  virtual ~CKsmDIB();

  char* GetDIBAddress() const { return reinterpret_cast<char*>(m_pBlock); }
  unsigned long GetDIBLength() const { return m_nLength; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  unsigned short GetBitCount() const;
  unsigned char* GetLastPosition() const { return m_pLast; }
  virtual HPALETTE GetPaletteHandle() { return m_hPalette; }
  static unsigned long Align(unsigned long bits) { return (bits + 31) / 32 * 4; }

  int CreateDIB(int bits, int width, int height, HPALETTE palette);
  int CreateDIB(int bits, int width, int height, HPALETTE palette, int colours);
  int CreateDIB(HBITMAP bitmap, HPALETTE palette);
  int CreateDIB(RECT* rect, HPALETTE palette);
  // A packed bitmap in global memory (a handle of GlobalAlloc).
  int CreateDIB(void* packed);
  int CreateDIB(CKsmDIB* source, unsigned width, unsigned height, unsigned bits, int stretch);

  int LoadBMP(const char* path);
  int WriteBMP(const char* path);
  HBITMAP MakeHandle();
  int SetPalette(HPALETTE palette);

  void BitBltDIB(CDC* dc, int x, int y, HPALETTE palette);
  void BitBltDIB(CDC* dc, CRect* rect, HPALETTE palette);
  void StretchDIB(HDC dc, CRect* rect, HPALETTE palette);
  void StretchDIB(CDC* dc, CRect* rect, HPALETTE palette);
  CRect GetDrawRect(CRect target, BOOL noEnlarge);

 private:
  void Release();
  void SetHeader(int bits, int width, int height, int coloursUsed);
  static int ColoursOf(int bits) { return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0; }
  void Draw(HDC dc, int x, int y, int w, int h, int sw, int sh, HPALETTE palette, bool stretch);

  unsigned long m_nLength = 0;
  unsigned char* m_pBlock = nullptr;
  int m_nColours = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  unsigned char* m_pLast = nullptr;
  unsigned long m_nRowSize = 0;
  HPALETTE m_hPalette = nullptr;
  unsigned char* m_pPixels = nullptr;
};
