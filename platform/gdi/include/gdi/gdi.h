// Our GDI: device contexts, pens, brushes, fonts, bitmaps, regions, text,
// printers and metafiles, drawn with cairo and pango underneath. The calls
// keep the Windows names, values and pixel rules (end points and the right
// and bottom edges of rectangles are excluded). Narrow text is CP932.
// Nothing of cairo or pango shows here.
#pragma once

#include "win/types.h"

// Handles (win/types.h). HGDIOBJ takes any of them, as with STRICT on Windows.
using HGDIOBJ = void*;
// Declared without a body, so HIMAGELIST is an opaque pointer. It still converts silently to
// HGDIOBJ, as any object pointer does to void*, so the compiler will not object to an image list
// passed to DeleteObject.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;
using LPINT = INT*;

// Cannot be mistaken for a colour made with RGB, which fills only the low 24 bits and leaves the
// top byte 0.
#define CLR_INVALID 0xFFFFFFFFu
// The same bits as CLR_INVALID. The place tells them apart: a result that reports failure, or an
// argument that asks for no colour.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define GDI_ERROR 0xFFFFFFFFu
// Widened to pointer size before the cast, so that all bits are set on 64-bit hosts too. It is not
// null, so a test for null does not catch it.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))
// The top byte marks how the rest is to be read: PALETTERGB(255, 0, 0) is 0x020000FF.
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
// The cast to WORD keeps an index from spilling into the marker byte: 5 gives 0x01000005, and so
// does 65541.
#define PALETTEINDEX(i) (static_cast<COLORREF>(0x01000000u | static_cast<WORD>(i)))

// Object types (GetObjectType).
#define OBJ_PEN 1
// These numbers are also what GetCurrentObject takes to say which selected object is wanted.
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
// A memory DC has a type of its own, so a test for OBJ_DC alone misses it.
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// Stock objects.
#define WHITE_BRUSH 0
// Stock numbers are arguments for GetStockObject, not handles; SelectObject needs the handle that
// call returns.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
// One shared brush whose colour belongs to each DC and is set with SetDCBrushColor; DC_PEN works
// the same way with SetDCPenColor.
#define DC_BRUSH 18
#define DC_PEN 19

// Mapping modes.
#define MM_TEXT 1
// In the five fixed-scale modes from here to MM_TWIPS, y grows upwards as on Windows, so going
// down the page from an origin at the top takes negative values. In MM_TEXT y grows downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// The program sets the extents itself in this mode and the next. This one keeps one scale for both
// axes, so circles stay round; MM_ANISOTROPIC lets them differ.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Background modes, polygon fill, stretch modes.
#define TRANSPARENT 1
#define OPAQUE 2
// Numbers repeat between these groups, so each belongs only to its own setter. A point inside two
// loops drawn in the same direction is crossed twice: ALTERNATE counts it as outside, WINDING as
// inside.
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Binary raster operations (SetROP2).
#define R2_BLACK 1
// The value less 1 is a truth table of four bits, with bit number 2 * pen + screen. R2_COPYPEN is
// 13, so 12 or binary 1100: set wherever the pen is set. R2_XORPEN is 7, so 0110: set where the
// two differ.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
// Drawing the same shape twice brings back what was there, which suits rubber bands and drag
// outlines.
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (BitBlt, PatBlt).
#define SRCCOPY 0x00CC0020u
// Bits 16 to 23 are a truth table with bit number 4 * pattern + 2 * source + destination. SRCCOPY
// has 0xCC, set wherever the source is; PATCOPY has 0xF0, which does not depend on the source, so
// it needs no source DC.
#define SRCPAINT 0x00EE0086u
// With SRCPAINT it draws a masked picture: first AND a mask that is black where the picture goes
// and white elsewhere, then OR the picture with black around it.
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
// Keeps a wide pen inside the bounding rectangle of a closed shape, where a solid one is centred
// on the edge and reaches outside.
#define PS_INSIDEFRAME 6
// The dash lengths come from the styles array of ExtCreatePen; CreatePen has no place for them.
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs four fields, each to be masked before it is compared, because values such as
// PS_SOLID and PS_ENDCAP_ROUND are 0 and have no bit to test. PS_DASH | PS_ENDCAP_FLAT |
// PS_GEOMETRIC is 0x00010201, and PS_ENDCAP_MASK takes 0x200 out of it.
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Brushes.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // hatch style, or the HBITMAP of a pattern brush
};
// Varies in length: elpNumEntries tells how many dash entries really follow, though one is
// declared. Four entries need 3 * 4 = 12 bytes more than sizeof.
struct EXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  DWORD elpStyleEntry[1];
};

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
// Zero, so a LOGFONT cleared to zeros asks for this character set and not for DEFAULT_CHARSET,
// which is 1. Japanese text needs its set named.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
// Pitch sits in the low bits and the family in the high four, so the two are combined: FIXED_PITCH
// | FF_MODERN is 0x31.
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01  // set for a variable-pitch font, as on Windows
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// The face name has to fit with its NUL, which leaves 31 bytes or 15 two-byte letters.
struct LOGFONTA {
  LONG lfHeight;  // < 0: character height, > 0: cell height, logical units
  // Zero lets the font keep its natural width for the height asked.
  LONG lfWidth;
  LONG lfEscapement;  // tenths of a degree, anticlockwise
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];  // CP932
};
using LOGFONT = LOGFONTA;
using PLOGFONT = LOGFONT*;
using LPLOGFONT = LOGFONT*;

// tmHeight is tmAscent plus tmDescent. Lines of text are spaced by tmHeight plus
// tmExternalLeading, since the external leading is not part of the height.
struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  // The part of tmHeight above the character height. With a height of 16 and 3 here the character
  // height is 13, so lfHeight 16 and lfHeight -13 ask for the same size.
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  // The low bits are TMPF_ flags and not the pitch values of LOGFONT, and bit 0 has the opposite
  // sense, so do not compare them with FIXED_PITCH.
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRIC = TEXTMETRIC*;

// Text output.
#define TA_NOUPDATECP 0
// Text starts at the current position and moves it on; the x and y of the text call are then
// ignored.
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the bit of TA_RIGHT, as TA_BASELINE contains that of TA_BOTTOM. Mask the whole field
// before comparing: testing "align & TA_RIGHT" is true for centred text as well.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_PDY 0x2000

// DT_TOP and DT_LEFT are 0, the absence of the other flags, so they cannot be tested with &.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// As on Windows, this and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// On Windows the tab width then sits in bits 8 to 15 of the format, the place of DT_NOCLIP,
// DT_CALCRECT, DT_NOPREFIX and others, so those cannot be combined with it.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Measures only: the rectangle is changed to fit the text and nothing is drawn.
#define DT_CALCRECT 0x00000400
// Without it an "&" is swallowed and underlines the next letter, as in a menu. Names and other
// data that may contain "&" need this flag.
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// Regions.
#define ERROR 0
// An empty region is 1 and ERROR is 0, so a nonzero result does not mean that there is any area.
// ERROR is a macro, so the same name used in code included later turns into 0.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The only mode whose result depends on the order of the sources: the first region less the
// second.
#define RGN_DIFF 4
#define RGN_COPY 5

// Device capabilities.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
// Millimetres, while HORZRES and VERTRES count pixels.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
// Dots per logical inch, the number that turns points into pixels: 9 points at 96 give 9 * 96 / 72
// = 12.
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
// The whole sheet in device units, with the margins a printer cannot reach. PHYSICALOFFSETX and
// PHYSICALOFFSETY tell how far the printable area, where the DC has its origin, lies from the
// paper's corner.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
// Answers to TECHNOLOGY, despite the prefix shared with the DrawText flags: DT_RASPRINTER and
// DT_RIGHT are both 2.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_METAFILE 5
// Bits in the answer to RASTERCAPS, each to be tested with &.
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// Bitmaps and DIBs.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit indexes into the DC's palette in place of RGBQUADs.
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04

#pragma pack(push, 2)
// The packing keeps bfSize at offset 2. With normal alignment it would move to 4 and the structure
// would grow from 14 to 16 bytes, which no longer matches the start of a BMP file.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  // Counted from the start of the file, so it includes both headers and the colour table.
  DWORD bfOffBits;
};
#pragma pack(pop)
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // When positive the rows are stored from the bottom up, when negative from the top down; take
  // the absolute value before using it as a size.
  LONG biHeight;
  WORD biPlanes;
  // Each row is padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes and take 16.
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  // Pixels per metre, not per inch: 96 per inch is about 3780.
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // Zero means the full table for the depth, 256 entries at 8 bits, and not an empty one.
  DWORD biClrUsed;
  DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;
// Blue comes first, while a COLORREF has red in its lowest byte. Copying one over the other swaps
// red and blue.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
// Only one colour is declared, but the table goes on behind it: at 8 bits the caller must provide
// 40 + 256 * 4 = 1064 bytes.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Rows here are padded to 2 bytes on Windows and not to 4 as in a DIB: 10 pixels at 1 bit take 2
  // bytes here and 4 there.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
// Stops the build if a type has the wrong width. A LONG of 8 bytes, the size of long on 64-bit
// Linux, would break the layout that BMP files have.
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40, "BMP layout");

// Palettes.
struct PALETTEENTRY {
  // Red comes first here, the reverse of RGBQUAD, so convert between the two field by field.
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
// One entry is declared and the rest follow it: 256 entries need 8 + 255 * 4 = 1028 bytes.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};
using LPLOGPALETTE = LOGPALETTE*;

// Images, icons and resources.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_LOADMAP3DCOLORS 0x1000
#define LR_CREATEDIBSECTION 0x2000
// On Windows a shared image belongs to the system, and the caller must not free it.
#define LR_SHARED 0x8000
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
struct ICONINFO {
  // True for an icon and false for a cursor; the hot spot matters only for a cursor.
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  // When hbmColor is null this bitmap is twice the icon's height, with the AND mask in the upper
  // half and the XOR mask in the lower.
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};

// Edges and frame controls.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER 0x0003
#define BDR_INNER 0x000C
// An edge is one outer line combined with one inner line. EDGE_RAISED is 0x5 and EDGE_SUNKEN 0xA;
// EDGE_ETCHED (0x6) and EDGE_BUMP (0x9) mix the directions.
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5
// The low values mean something only together with the DFC_ type: 0x0001 is a minimise button, a
// check mark or a down arrow, depending on it.
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
// The arrow directions are numbers and not bits: 3 is right, not left and down together.
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
// From here up the values are state bits that can be added to a shape of any type.
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// System colours (classic Windows scheme).
#define COLOR_SCROLLBAR 0
// These are indexes for GetSysColor and not colours. Passed as a COLORREF by mistake one still
// compiles and paints almost black: 15 would be RGB(15, 0, 0).
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT 20
#define COLOR_3DHIGHLIGHT 20
#define COLOR_3DHILIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// GetSystemMetrics and the SM_ values are the window system's (win/wnd.h).

// Printers.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
// Bits of dmFields, which say which members of a DEVMODE hold a value. For orientation and paper
// size set both members and DM_ORIENTATION | DM_PAPERSIZE, that is 3.
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_COPIES 0x00000100
#define DM_DEFAULTSOURCE 0x00000200
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000
#define DM_YRESOLUTION 0x00002000
#define DM_COLLATE 0x00008000
#define DM_FORMNAME 0x00010000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DM_SPECVERSION 0x0401

struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  // Size of the public part only. A driver's own data follows it, so a full copy takes dmSize +
  // dmDriverExtra bytes.
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  SHORT dmOrientation;
  SHORT dmPaperSize;
  SHORT dmPaperLength;  // tenths of a millimetre; with dmPaperWidth overrides the size
  SHORT dmPaperWidth;
  SHORT dmScale;
  SHORT dmCopies;
  SHORT dmDefaultSource;
  SHORT dmPrintQuality;  // dots per inch when positive
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
using DEVMODE = DEVMODEA;
using LPDEVMODE = DEVMODE*;
// The members up to dmLogPixels fill 104 bytes and thirteen DWORDs follow, 104 + 52 = 156, without
// padding. A type of another width or a member added by mistake stops the build.
static_assert(sizeof(DEVMODEA) == 156, "DEVMODE layout");
// The offsets count characters from the start of this structure to the strings stored behind it,
// so it has to be copied as one block with them.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // output file; ".png" writes one PNG per page
  LPCSTR lpszDatatype;
  DWORD fwType;
};
using DOCINFO = DOCINFOA;
// The error codes are negative, so test the result of a print call for being above 0 and not
// merely for being nonzero.
#define SP_ERROR (-1)
#define SP_OUTOFDISK (-4)
#define SP_USERABORT (-3)
#define SP_APPABORT (-2)

// Enhanced metafiles (our own record format under the .emf name).
struct ENHMETAHEADER {
  DWORD iType;
  DWORD nSize;
  RECT rclBounds;  // device units of the reference
  RECT rclFrame;   // 0.01 mm
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  // With the millimetres below it gives the scale between the two rectangles above: 1000 pixels
  // over 250 mm are 4 per mm, so a frame 5000 wide, which is 50 mm, spans 200 pixels.
  SIZE szlDevice;      // reference size, pixels
  SIZE szlMillimeters;  // reference size, millimetres
};
#define ENHMETA_SIGNATURE 0x464D4520u
#define EMR_HEADER 1

// ---------------------------------------------------------------------------
// Device contexts.
HDC CreateCompatibleDC(HDC hdc);
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* devmode);
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* devmode);
HDC ResetDCA(HDC hdc, const DEVMODEA* devmode);
// The names without the A are macros and replace that word everywhere, class members included.
// Code that declares or calls such a member has to see this header first, or the names will not
// match.
#define CreateDC CreateDCA
#define CreateIC CreateICA
#define ResetDC ResetDCA
// The pair of the Create calls. A context from GetDC or GetWindowDC goes back through ReleaseDC
// instead.
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);
// Returns the object selected before. Select that one again before deleting the new object or the
// DC, as Windows requires.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ obj);
// The size is the room at the output, and the structure expected depends on the kind of object:
// LOGPEN, LOGBRUSH, LOGFONT or BITMAP.
int GetObjectA(HGDIOBJ obj, int size, LPVOID out);
#define GetObject GetObjectA
DWORD GetObjectType(HGDIOBJ obj);
BOOL GdiFlush();

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
int SetTextCharacterExtra(HDC hdc, int extra);

// Coordinates.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
// A point is mapped as (logical - window origin) * viewport extent / window extent + viewport
// origin. With window origin 0, extents of 500 over 1000 and viewport origin 20, logical 400
// becomes 400 * 500 / 1000 + 20 = 220.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL GetWindowExtEx(HDC hdc, LPSIZE out);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL GetViewportExtEx(HDC hdc, LPSIZE out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
// The inverse of LPtoDP. Where several logical units share a pixel, converting there and back need
// not return the same number.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// Clipping and regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// The destination must be an existing region, often made with CreateRectRgn(0, 0, 0, 0), and its
// old contents are replaced. The result is a region kind, or ERROR.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, LPRECT out);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL PaintRgn(HDC hdc, HRGN rgn);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h);
BOOL InvertRgn(HDC hdc, HRGN rgn);
// On Windows the DC takes a copy, so the caller still owns the region and deletes it; later
// changes to it do not move the clipping.
int SelectClipRgn(HDC hdc, HRGN rgn);
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT out);
// On Windows the result is 1 with a region, 0 when none is set and -1 on error, not one of the
// region kinds.
int GetClipRgn(HDC hdc, HRGN out);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rc);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// On Windows the system owns this brush and the caller does not delete it, unlike one from
// CreateSolidBrush.
HBRUSH GetSysColorBrush(int index);

// Drawing.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Begins at the current position and leaves it at the last point; Polyline neither uses nor moves
// it.
BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count);
BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polys);
BOOL Polygon(HDC hdc, const POINT* points, int count);
// The points of all polygons lie one after another, and counts tells how many belong to each: {4,
// 3} reads 7 points.
BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polys);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Width and height are those of the whole corner ellipse, so 10 gives a corner radius of 5.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int w, int h);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state);

// Bitmaps.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// On Windows a call with null bits only fills in the header, so a caller can learn the size first,
// allocate, and call again.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE out);
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, UINT transparent);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
// Returns an untyped handle to be cast according to the type asked for: HBITMAP for IMAGE_BITMAP,
// HICON for IMAGE_ICON.
HANDLE LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapA(HINSTANCE inst, LPCSTR name);
#define LoadImage LoadImageA
#define LoadBitmap LoadBitmapA

// Icons.
HICON CreateIconIndirect(const ICONINFO* info);
BOOL GetIconInfo(HICON icon, ICONINFO* out);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// Palettes (true colour here: palettes only map indexes to colours).
HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL background);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* out);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF color);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

// Fonts and text.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* lf);
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRIC out);
#define GetTextMetrics GetTextMetricsA
int GetTextFaceA(HDC hdc, int count, LPSTR out);
#define GetTextFace GetTextFaceA
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE out);
BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE out);
// On Windows fit receives how many bytes stay within maxExtent, and dx, with room for count
// entries, the running widths: letters 7, 5 and 6 wide give 7, 12 and 18.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE out);
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPointA
#define GetTextExtentExPoint GetTextExtentExPointA
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT out);
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidth GetCharWidth32A
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const INT* dx);
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format);
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define DrawText DrawTextA
// Printing.
int StartDocA(HDC hdc, const DOCINFOA* info);
#define StartDoc StartDocA
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);

// Enhanced metafiles.
HDC CreateEnhMetaFileA(HDC ref, LPCSTR file, const RECT* frame, LPCSTR description);
#define CreateEnhMetaFile CreateEnhMetaFileA
// Ends the recording and turns the DC into a metafile handle. The DC is gone afterwards and is not
// passed to DeleteDC.
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* rc);
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE emf, LPCSTR file);
#define CopyEnhMetaFile CopyEnhMetaFileA
HENHMETAFILE GetEnhMetaFileA(LPCSTR file);
#define GetEnhMetaFile GetEnhMetaFileA
// Frees the handle; on Windows a file on disk that it came from stays.
BOOL DeleteEnhMetaFile(HENHMETAFILE emf);
UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out);
// On Windows a null buffer makes it return the size needed, so it is called twice: once for the
// size, once for the bytes.
UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE out);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);

// System colours.
DWORD GetSysColor(int index);

// What has no Windows name. File names may be Windows paths (mapped through
// the drive map) or host paths beginning with '/'.
namespace wp {

// A memory device context with a bitmap of its own, white, selected: the
// simplest canvas for tests and snapshots. DeleteDC frees both.
HDC CreateCanvasDC(int width, int height);

// How many DCs were given back by the call that is not their pair in this
// process: DeleteDC on one from GetDC or GetWindowDC, ReleaseDC on one
// that DeleteDC frees. Tests assert it stays 0.
long MismatchedDCFrees();

// Writes the bitmap (or the bitmap selected into a DC) as a PNG file.
bool SaveBitmapPng(HBITMAP bitmap, const char* file);
bool SaveDCPng(HDC hdc, const char* file);

// Reads a BMP, PNG or JPEG file into a new bitmap, or null.
HBITMAP LoadImageFile(const char* file);
// The same from bytes in memory; every size and offset is checked against
// the buffer, so a malformed image is refused without reading past it. A
// picture wider or taller than maxSide (when above 0), or of more than 64
// megapixels, is refused from its header before its pixels are allocated.
HBITMAP LoadImageBytes(const void* data, size_t size, long maxSide = 0);

// Bitmaps and icons of module resources come from the resource layer, which
// installs this loader: it returns the resource's bytes (a DIB without file
// header for RT_BITMAP, a group icon's best image for RT_ICON as BMP or PNG
// bytes) or false.
using ResourceLoader = bool (*)(HINSTANCE inst, LPCSTR name, LPCSTR type, const void** data, size_t* size);
// A plain function pointer, so a loader that needs state has to keep it in static storage. It
// hands out a pointer to its data, so the bytes must stay valid after it returns.
void SetResourceLoader(ResourceLoader loader);

}  // namespace wp
