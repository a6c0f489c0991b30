// Private to the drawing layer: the objects behind the handles, the device
// context state and the helpers the drawing files share. May include cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi.h"

namespace gdi {

// A set of pixels as disjoint rectangles in bands (device coordinates).
class Rgn {
 public:
  Rgn() = default;
  explicit Rgn(const RECT& r);
  static Rgn Combine(const Rgn& a, const Rgn& b, int mode);
  const std::vector<RECT>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  RECT Box() const;
  int Complexity() const { return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  bool operator==(const Rgn& o) const;
  static Rgn FromRects(std::vector<RECT> rects);  // any rects, overlaps allowed
  static Rgn FromScanlines(const std::vector<RECT>& rows);

 private:
  std::vector<RECT> rects_;
};

enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, Metafile, Icon, DC, ImageList };

struct Obj {
  explicit Obj(Kind k) : kind(k) {}
  virtual ~Obj() = default;
  Kind kind;
  bool stock = false;
};

struct Pen : Obj {
  Pen() : Obj(Kind::Pen) {}
  int style = PS_SOLID;  // PS_STYLE_MASK part
  int endcap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
  bool geometric = false;
  bool ext = false;
  int width = 0;
  COLORREF color = 0;
  std::vector<DWORD> user;
  bool dcPen = false;  // the DC_PEN stock object: colour from the DC
};

struct Bitmap;
struct Brush : Obj {
  Brush() : Obj(Kind::Brush) {}
  ~Brush() override;
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  cairo_surface_t* pattern = nullptr;  // own copy for BS_PATTERN
  bool patternMono = false;
  bool dcBrush = false;
  HBITMAP patternSource = nullptr;
};

struct FontInst;
struct Font : Obj {
  Font() : Obj(Kind::Font) {}
  LOGFONTA lf{};
  // The text layer's resolved instance for the scale it was last used at
  // (instances live as long as the process), so that a call resolves the
  // face and size once per selected font, not once per call.
  FontInst* inst = nullptr;
  double instSx = 0, instSy = 0;
};

struct DC;
struct Bitmap : Obj {
  Bitmap() : Obj(Kind::Bitmap) {}
  ~Bitmap() override;
  cairo_surface_t* surface = nullptr;  // RGB24
  int width = 0, height = 0;
  int bpp = 32;  // 1 for monochrome bitmaps
  DC* selected = nullptr;
  SIZE dimension{0, 0};
  // A DIB section's depth and colour table (0 and empty otherwise); its
  // pixels stay in the surface and go in and out through SetDIBits and
  // GetDIBits, which map them to this table.
  int dibBits = 0;
  std::vector<RGBQUAD> dibColors;
};

struct Region : Obj {
  Region() : Obj(Kind::Region) {}
  Rgn rgn;
};

struct Palette : Obj {
  Palette() : Obj(Kind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct Icon : Obj {
  Icon() : Obj(Kind::Icon) {}
  ~Icon() override;
  HBITMAP color = nullptr;  // own copies
  HBITMAP mask = nullptr;
  BOOL isIcon = TRUE;
  DWORD hotX = 0, hotY = 0;
};

struct Record {
  uint32_t op = 0;
  std::vector<int32_t> ints;
  std::string bytes;
};

struct Metafile : Obj {
  Metafile() : Obj(Kind::Metafile) {}
  RECT frame{};     // 0.01 mm
  RECT frameDev{};  // reference device pixels
  SIZE refPixels{};
  SIZE refMm{};
  std::string description;
  std::vector<Record> records;
};

struct Printer;
struct Recorder {
  std::shared_ptr<Metafile> mf;
  std::string file;  // host path, empty for memory
};

struct DCState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HPALETTE palette = nullptr;
  COLORREF text = 0;
  COLORREF bk = RGB(255, 255, 255);
  COLORREF dcBrush = RGB(255, 255, 255);
  COLORREF dcPen = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = 0;
  int stretchMode = BLACKONWHITE;
  int polyFill = ALTERNATE;
  int mapMode = MM_TEXT;
  int charExtra = 0;
  POINT winOrg{0, 0}, vpOrg{0, 0};
  SIZE winExt{1, 1}, vpExt{1, 1};
  POINT cur{0, 0};
  POINT brushOrg{0, 0};
  bool hasClip = false;
  Rgn clip;  // device coordinates
  bool hasMeta = false;
  Rgn meta;
  // Metafile playback: device = pb * recorded device.
  bool pb = false;
  double pbSx = 1, pbSy = 1, pbOx = 0, pbOy = 0;
};

enum class DCType { Memory, Window, Printer, Metafile, Info };

struct DC : Obj {
  DC() : Obj(Kind::DC) {}
  ~DC() override;
  DCType type = DCType::Memory;
  DCState st;
  std::vector<DCState> saved;
  cairo_surface_t* surface = nullptr;  // borrowed from the bitmap or owned by the printer
  cairo_t* cr = nullptr;
  bool raster = true;     // pixels reachable: exact pixel rules
  double unit = 1.0;      // cairo units per device unit (vector surfaces)
  int width = 1, height = 1;  // device size
  int dpiX = 96, dpiY = 96;
  HBITMAP bitmap = nullptr;     // selected into a memory DC
  HBITMAP ownBitmap = nullptr;  // canvas DCs delete it with themselves
  bool hasVis = false;
  Rgn vis;                  // window DCs: visible part
  POINT origin{0, 0};       // window DCs: client origin on the surface
  std::unique_ptr<Recorder> rec;
  int recDepth = 0;
  Printer* prn = nullptr;
  bool surfaceRef = false;  // holds a reference on the surface (window DCs)
  // Effective clip cache.
  bool clipDirty = true;
  Rgn eff;
};

// Handle table: only live objects are accepted.
HGDIOBJ Register(Obj* o);
void Unregister(Obj* o);
Obj* Lookup(HGDIOBJ h);
template <class T>
T* As(HGDIOBJ h, Kind k) {
  Obj* o = Lookup(h);
  return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
inline DC* GetDC(HDC h) { return As<DC>(h, Kind::DC); }
inline Pen* GetPen(HGDIOBJ h) { return As<Pen>(h, Kind::Pen); }
inline Brush* GetBrush(HGDIOBJ h) { return As<Brush>(h, Kind::Brush); }
inline Font* GetFont(HGDIOBJ h) { return As<Font>(h, Kind::Font); }
inline Bitmap* GetBitmap(HGDIOBJ h) { return As<Bitmap>(h, Kind::Bitmap); }
inline Region* GetRegion(HGDIOBJ h) { return As<Region>(h, Kind::Region); }

// Frees a DC of any kind; DeleteDC and ReleaseDC check first that it is
// theirs to free.
BOOL FreeDC(HDC hdc);
// Counts a DC freed by the call that is not its pair.
void CountMismatchedFree();

HBITMAP StockBitmap();  // the 1x1 monochrome default of memory DCs
void InitDC(DC* dc);    // default objects and state
void SetSurface(DC* dc, cairo_surface_t* s, int w, int h);

// Coordinates.
void ToDevice(const DC* dc, int x, int y, double* dx, double* dy);
POINT ToDevicePt(const DC* dc, int x, int y);
RECT ToDeviceRect(const DC* dc, int l, int t, int r, int b);  // normalised
POINT ToLogicalPt(const DC* dc, int x, int y);
double ScaleX(const DC* dc);  // device units per logical unit
double ScaleY(const DC* dc);
Rgn RecordedToDevice(const DC* dc, const Rgn& r);  // playback mapping of device-unit regions
Rgn DeviceToRecorded(const DC* dc, const Rgn& r);

// Clipping: the device pixels a drawing may touch.
const Rgn& EffectiveClip(DC* dc);
void Invalidate(DC* dc);
// A cairo context on the DC's surface clipped to the effective clip, in
// device units, identity otherwise.
cairo_t* Cairo(DC* dc);
void EndCairo(DC* dc);

// Pixel access (raster DCs). Colour values are 0x00RRGGBB as cairo keeps them.
uint32_t* Pixels(DC* dc, int* stride);
void MarkDirty(DC* dc);
inline uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
COLORREF Resolve(DC* dc, COLORREF c);  // palette indexes and PALETTERGB
// Ternary raster operation on one pixel (rop = the truth-table byte).
uint32_t Rop3(uint32_t d, uint32_t s, uint32_t p, uint8_t rop);
uint8_t Rop2ToRop3(int rop2);

// Fills with the brush over the device region, honouring the clip; rop3 is a
// truth-table byte (0xF0 = PATCOPY).
void FillDeviceRgn(DC* dc, const Rgn& r, Brush* brush, uint8_t rop3);
// Fills the cairo path that `path` builds (device units) with the brush.
void FillPath(DC* dc, Brush* brush, void (*path)(cairo_t*, const void*), const void* arg, int fillRule);
void StrokePath(DC* dc, Pen* pen, void (*path)(cairo_t*, const void*), const void* arg, bool closed);
// One-pixel cosmetic line, end point excluded, with pen styles and ROP2.
void CosmeticLine(DC* dc, Pen* pen, int x0, int y0, int x1, int y1, int* styleCounter);
bool PenIsCosmetic(DC* dc, Pen* pen);
int PenDeviceWidth(DC* dc, Pen* pen);
COLORREF PenColor(DC* dc, Pen* pen);

// Bitmap helpers. No bitmap holds more pixels than this (64 megapixels).
constexpr uint64_t kMaxBitmapPixels = uint64_t{64} << 20;
Bitmap* NewBitmap(int w, int h, int bpp);
cairo_surface_t* DCSurfaceForRead(DC* dc);  // the pixels of a DC (bitmap surface)
// Converts a DIB (header, colours, bits) into a new RGB24 surface; null on
// malformed input. available = bytes reachable at bits (0 = trust the header).
cairo_surface_t* DibToSurface(const BITMAPINFO* info, const void* bits, size_t available, UINT usage,
                              DC* dc, int startScan = 0, int lines = -1);
size_t DibInfoSize(const BITMAPINFOHEADER* h, UINT usage);
size_t DibImageSize(const BITMAPINFOHEADER* h);
void BlitSurface(DC* dst, const RECT& dstDev, cairo_surface_t* src, int sx, int sy, int sw, int sh, DWORD rop,
                 bool srcMono, COLORREF srcBk);

// Metafile recording: true when this call must be recorded.
bool Recording(DC* dc);
struct RecGuard {
  explicit RecGuard(DC* d) : dc(d) {
    if (dc) ++dc->recDepth;
  }
  ~RecGuard() {
    if (dc) --dc->recDepth;
  }
  DC* dc;
};
void Rec(DC* dc, uint32_t op, std::initializer_list<int32_t> ints, std::string bytes = {});
std::string PackSurface(cairo_surface_t* s, int x, int y, int w, int h);

// Printer and metafile DCs.
void ReleaseSpecialDC(DC* dc);
int PrinterCaps(DC* dc, int index, bool* handled);

// Text.
std::u32string Cp932ToCodepoints(const char* s, int n, std::vector<int>* byteIndex = nullptr);
std::string HostPath(const char* file);

}  // namespace gdi
