// DIB sections and the halftone palette: bitmaps that keep their depth and
// colour table (true colour underneath, so no pixel memory of the caller's:
// *bits is always null and the pixels go through SetDIBits and GetDIBits,
// which map them to the table).
#pragma once

#include "gdi/gdi.h"

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// The colour table of the DIB section selected into the DC.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
// One fixed 256-entry palette: the 6 x 6 x 6 colour cube and greys.
HPALETTE CreateHalftonePalette(HDC hdc);
