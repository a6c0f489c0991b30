// The MFC drawing classes over our GDI: CDC and its window forms, the GDI
// object wrappers and CImageList. Thin: each member is the GDI call of the
// same name on the handle it wraps.
#pragma once

#include "gdi/gdi.h"
#include "win/geometry.h"
#include "win/wnd.h"  // PAINTSTRUCT

// Wraps GDI handles in C++ objects so that a call needs only the object and its arguments, with
// the handle kept in a public member. The object wrappers share one base that holds the handle and
// frees it at destruction; their inline Create members pass a new handle to Attach, where
// ownership begins. A CDC holds a device context, takes those wrappers by pointer and unpacks the
// raw handle for GDI. Three derived contexts tie a window's context to their own lifetime.
// CImageList follows the same ownership pattern for image lists, outside the base class.
class CString;
class CWnd;

// The handle is untyped at this level. Each derived class adds a conversion that casts it to its
// own handle type without a check, so the handle stored must be of the matching kind.
class CGdiObject {
 public:
  // Leaves the wrapper empty, with a null handle, until a Create, Load or Attach call fills it.
  CGdiObject() = default;
  // Virtual, so that a pen or font may be deleted through a CGdiObject pointer. Call Detach first
  // when the handle has to outlive the wrapper.
  virtual ~CGdiObject() { DeleteObject(); }
  // Copying is ruled out because two wrappers holding one handle would both delete it when
  // destroyed.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // Derived classes and CDC read this directly. A plain assignment to it frees nothing, so a
  // handle that was there before would be lost.
  HGDIOBJ m_hObject = nullptr;
  // Reads the member through this, so the pointer it is called on must not be null; an empty
  // wrapper gives a null handle.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  // The inline Create members pass a new handle straight in, null included when the creation
  // fails, and return this call's BOOL as their own.
  BOOL Attach(HGDIOBJ h);
  HGDIOBJ Detach();
  // The destructor runs this too, so it is reached with an empty wrapper as well as with a full
  // one.
  BOOL DeleteObject();
  // The :: is needed, as the plain name would find this member. GetObject is also a macro in gdi.h
  // that becomes GetObjectA, for the member and the global function alike, so code calling this
  // member needs the same macro in force.
  int GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
  BOOL CreateStockObject(int index);
  // A temporary wrapper that does not own the handle (kept per thread).
  static CGdiObject* FromHandle(HGDIOBJ h);
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor has no result, so the BOOL of CreatePen is dropped here. A caller who must know
  // whether it worked has to test the handle afterwards.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  // Member and global function share a name. Without :: the inner call would name this member
  // again, which returns a BOOL and not a pen handle.
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(const LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  int GetLogPen(LOGPEN* out) const { return ::GetObject(m_hObject, sizeof(LOGPEN), out); }
  // Hides the base version, so that callers pass a typed handle and get a CPen without a cast. The
  // other wrappers do the same.
  static CPen* FromHandle(HPEN h);
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit because a COLORREF is a plain integer: any number could otherwise turn silently into
  // a new brush where a CBrush is expected.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
  // Writing "class" here declares CBitmap on the spot, since its definition comes only further
  // down.
  BOOL CreatePatternBrush(class CBitmap* bitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }
  // Creates a new brush from the colour as it is at this moment. The wrapper can therefore own and
  // delete it, and a later change of the system colour does not reach it.
  BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(GetSysColor(index))); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  int GetLogBrush(LOGBRUSH* out) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), out); }
  static CBrush* FromHandle(HBRUSH h);
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }
  // The style flags, character set and precisions are BYTE here but DWORD in the global function,
  // so only values up to 255 pass unchanged; SHIFTJIS_CHARSET (128) and OEM_CHARSET (255) both
  // fit.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // Tenths of a point, converted with the DC's (or the screen's) resolution.
  BOOL CreatePointFont(int pointSize, LPCSTR face, class CDC* dc = nullptr);
  // As in MFC, lfHeight holds tenths of a point here and not logical units: 90 means 9 points.
  BOOL CreatePointFontIndirect(const LOGFONT* lf, class CDC* dc = nullptr);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  int GetLogFont(LOGFONT* out) const { return ::GetObject(m_hObject, sizeof(LOGFONT), out); }
  static CFont* FromHandle(HFONT h);
};

class CBitmap : public CGdiObject {
 public:
  BOOL LoadBitmap(UINT id);
  // A literal 0 would fit this overload and the UINT one equally well and does not compile; a
  // resource number has to be a UINT or a nonzero integer.
  BOOL LoadBitmap(LPCSTR name);
  BOOL CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
    return Attach(::CreateBitmap(w, h, planes, bpp, bits));
  }
  BOOL CreateBitmapIndirect(const BITMAP* bm) { return Attach(::CreateBitmapIndirect(bm)); }
  BOOL CreateCompatibleBitmap(class CDC* dc, int w, int h);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  int GetBitmap(BITMAP* out) const { return ::GetObject(m_hObject, sizeof(BITMAP), out); }
  CSize GetBitmapDimension() const;
  static CBitmap* FromHandle(HBITMAP h);
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(LPCRECT rc) { return Attach(::CreateRectRgnIndirect(rc)); }
  BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
  BOOL CreateEllipticRgnIndirect(LPCRECT rc) { return Attach(::CreateEllipticRgnIndirect(rc)); }
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
  }
  BOOL CreatePolygonRgn(const POINT* pts, int n, int mode) { return Attach(::CreatePolygonRgn(pts, n, mode)); }
  // Changes a region that already exists, so one of the Create members has to come first. "*this"
  // becomes an HRGN through the conversion operator below.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
  void SetRectRgn(LPCRECT rc) { ::SetRectRgn(*this, rc->left, rc->top, rc->right, rc->bottom); }
  // The result goes into this object's own region, which must already exist, since combining
  // creates none. Either source may be a null pointer and is then passed on as a null handle.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(a->m_hObject) : nullptr, b ? static_cast<HRGN>(b->m_hObject) : nullptr,
                        mode);
  }
  // RGN_COPY takes only the first source, so the second can be null.
  int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
  // Dereferences the argument, so unlike the sources of CombineRgn it must not be null.
  BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
  int OffsetRgn(POINT p) { return ::OffsetRgn(*this, p.x, p.y); }
  int GetRgnBox(LPRECT out) const { return ::GetRgnBox(*this, out); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
  BOOL RectInRegion(LPCRECT rc) const { return ::RectInRegion(*this, rc); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  static CRgn* FromHandle(HRGN h);
};

class CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* lp) { return Attach(::CreatePalette(lp)); }
  UINT GetPaletteEntries(UINT start, UINT n, PALETTEENTRY* out) const {
    return ::GetPaletteEntries(*this, start, n, out);
  }
  UINT GetNearestPaletteIndex(COLORREF c) const { return ::GetNearestPaletteIndex(*this, c); }
  // Asking for no entries with a null buffer is the Windows way to get the number of entries in
  // the palette.
  int GetEntryCount() const { return static_cast<int>(::GetPaletteEntries(*this, 0, 0, nullptr)); }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  static CPalette* FromHandle(HPALETTE h);
};

// Every inline call goes to m_hDC. Setters hand back what GDI returns, which on Windows is the
// earlier value, so a caller can keep it and restore it after drawing.
class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  // Copying is ruled out so that two objects cannot both hold, and both give back, one context.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  HDC m_hDC = nullptr;
  // In MFC the queries go to this second handle. The inline members here, getters included, use
  // m_hDC instead, so setting this one does not change their answers.
  HDC m_hAttribDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  static CDC* FromHandle(HDC h);
  BOOL Attach(HDC h);
  HDC Detach();
  BOOL DeleteDC();
  BOOL CreateCompatibleDC(CDC* dc);
  // CreateDC and CreateIC are macros in gdi.h, so both members are compiled under names ending in
  // A. The device mode is untyped here, while the global functions take a DEVMODEA.
  BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devmode);
  BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devmode);
  BOOL IsPrinting() const;
  CWnd* GetWindow() const;

  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC returned or, as on Windows, a negative step back from now: -1 undoes
  // the latest save.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Keep the pen that is returned and select it again before the new CPen is destroyed: its
  // destructor deletes the handle, and Windows does not allow that while the handle is selected.
  // The same order holds for brushes, fonts and bitmaps.
  CPen* SelectObject(CPen* p);
  CBrush* SelectObject(CBrush* b);
  CFont* SelectObject(CFont* f);
  CBitmap* SelectObject(CBitmap* b);
  // The overload is chosen by the static type of the pointer, so a region held as CGdiObject*
  // comes here and not to the clipping form below.
  CGdiObject* SelectObject(CGdiObject* o);
  // A region becomes the clip region and is not selected like the other objects. The result is a
  // region kind such as SIMPLEREGION, not an earlier object, and a null pointer removes the
  // clipping.
  int SelectObject(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? static_cast<HRGN>(r->m_hObject) : nullptr); }
  HGDIOBJ SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
  CGdiObject* SelectStockObject(int index);
  CPalette* SelectPalette(CPalette* p, BOOL background);
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  // The cast is not checked, so the OBJ_ constant and the handle type have to name the same kind
  // of object. The same goes for the brush, font and bitmap below.
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }

  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int rop) { return ::SetROP2(m_hDC, rop); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  UINT SetTextAlign(UINT a) { return ::SetTextAlign(m_hDC, a); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  int SetStretchBltMode(int m) { return ::SetStretchBltMode(m_hDC, m); }
  int SetPolyFillMode(int m) { return ::SetPolyFillMode(m_hDC, m); }
  int SetTextCharacterExtra(int e) { return ::SetTextCharacterExtra(m_hDC, e); }
  CPoint SetBrushOrg(int x, int y);
  // The point and size forms here and below only unpack their argument, so a change to the
  // two-number form reaches both.
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint OffsetWindowOrg(int dx, int dy);
  // As on Windows, extents count only in MM_ISOTROPIC and MM_ANISOTROPIC, so call SetMapMode
  // first; the fixed modes keep their own.
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize GetWindowExt() const;
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize GetViewportExt() const;
  void LPtoDP(LPPOINT pts, int n = 1) const { ::LPtoDP(m_hDC, pts, n); }
  // A RECT is left, top, right, bottom, which has the layout of two POINTs, hence the count of 2.
  // The corners are not sorted afterwards: in a mode that turns the y axis round, top and bottom
  // may swap their order.
  void LPtoDP(LPRECT rc) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }
  void LPtoDP(LPSIZE sz) const;
  void DPtoLP(LPPOINT pts, int n = 1) const { ::DPtoLP(m_hDC, pts, n); }
  void DPtoLP(LPRECT rc) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }
  void DPtoLP(LPSIZE sz) const;

  int SelectClipRgn(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? static_cast<HRGN>(r->m_hObject) : nullptr); }
  // On Windows a null region is accepted only with RGN_COPY, where it removes the clipping; the
  // other modes need a region to combine with.
  int SelectClipRgn(CRgn* r, int mode) {
    return ::ExtSelectClipRgn(m_hDC, r ? static_cast<HRGN>(r->m_hObject) : nullptr, mode);
  }
  // Can only narrow the present clip area. To widen it again, go back with RestoreDC or select a
  // new region.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT rc) { return ::IntersectClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT rc) { return ::ExcludeClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
  int GetClipBox(LPRECT out) const { return ::GetClipBox(m_hDC, out); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT p) const { return ::PtVisible(m_hDC, p.x, p.y); }
  BOOL RectVisible(LPCRECT rc) const { return ::RectVisible(m_hDC, rc); }

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  // Starts at the current position and moves it to the end given, so successive calls join up.
  // MoveTo(0, 0) and LineTo(10, 0) with a pen one pixel wide paint x from 0 to 9.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
  BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
  BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
  BOOL PolyPolygon(const POINT* pts, const INT* counts, int n) { return ::PolyPolygon(m_hDC, pts, counts, n); }
  // The right and bottom edges are excluded: Rectangle(0, 0, 10, 10) covers pixels 0 to 9 each
  // way.
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(LPCRECT rc, POINT p) { return ::RoundRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom, p.x, p.y); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT rc) { return ::Ellipse(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  // The two points need not lie on the curve. They give the directions, seen from the centre of
  // the bounding rectangle, in which the arc starts and ends.
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return ::SetPixel(m_hDC, p.x, p.y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
  // The result of the GDI call is dropped, so a caller does not learn of a failure. A null brush
  // pointer is passed on as a null handle.
  void FillRect(LPCRECT rc, CBrush* b) { ::FillRect(m_hDC, rc, b ? static_cast<HBRUSH>(b->m_hObject) : nullptr); }
  void FrameRect(LPCRECT rc, CBrush* b) { ::FrameRect(m_hDC, rc, b ? static_cast<HBRUSH>(b->m_hObject) : nullptr); }
  void InvertRect(LPCRECT rc) { ::InvertRect(m_hDC, rc); }
  // Drawn by inverting, as on Windows: a second call with the same rectangle takes the first one
  // away again.
  void DrawFocusRect(LPCRECT rc) { ::DrawFocusRect(m_hDC, rc); }
  void FillSolidRect(LPCRECT rc, COLORREF c);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
  void Draw3dRect(LPCRECT rc, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
  BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }
  BOOL DrawFrameControl(LPRECT rc, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rc, type, state); }
  // Both arguments are dereferenced, so unlike in FillRect neither pointer may be null.
  BOOL FillRgn(CRgn* r, CBrush* b) { return ::FillRgn(m_hDC, *r, *b); }
  BOOL FrameRgn(CRgn* r, CBrush* b, int w, int h) { return ::FrameRgn(m_hDC, *r, *b, w, h); }
  BOOL InvertRgn(CRgn* r) { return ::InvertRgn(m_hDC, *r); }
  BOOL PaintRgn(CRgn* r) { return ::PaintRgn(m_hDC, *r); }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  // The source may be null for operations that do not read one, such as PATCOPY or BLACKNESS.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }
  BOOL PlayMetaFile(HENHMETAFILE emf, LPCRECT rc) { return ::PlayEnhMetaFile(m_hDC, emf, rc); }

  // The length counts bytes, not letters: a CP932 letter of two bytes counts as 2.
  BOOL TextOut(int x, int y, LPCSTR s, int n) { return ::TextOut(m_hDC, x, y, s, n); }
  BOOL TextOut(int x, int y, const CString& s);
  BOOL ExtTextOut(int x, int y, UINT opt, LPCRECT rc, LPCSTR s, UINT n, LPINT dx) {
    return ::ExtTextOut(m_hDC, x, y, opt, rc, s, n, dx);
  }
  BOOL ExtTextOut(int x, int y, UINT opt, LPCRECT rc, const CString& s, LPINT dx);
  // With DT_CALCRECT the rectangle is written to instead of text being drawn. As on Windows, a
  // length of -1 means that the text ends at its NUL.
  int DrawText(LPCSTR s, int n, LPRECT rc, UINT fmt) { return ::DrawText(m_hDC, s, n, rc, fmt); }
  int DrawText(const CString& s, LPRECT rc, UINT fmt);
  CSize GetTextExtent(LPCSTR s, int n) const;
  CSize GetTextExtent(const CString& s) const;
  // Measures just as GetTextExtent does, since there is no separate output handle to measure on.
  CSize GetOutputTextExtent(LPCSTR s, int n) const { return GetTextExtent(s, n); }
  CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
  BOOL GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
  BOOL GetOutputTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
  int GetTextFace(int n, LPSTR out) const { return ::GetTextFace(m_hDC, n, out); }
  // Both ends are included, so the buffer needs last - first + 1 entries: "A" to "C" fills 3.
  BOOL GetCharWidth(UINT first, UINT last, LPINT out) const { return ::GetCharWidth32(m_hDC, first, last, out); }

  // A print job runs StartDoc, then StartPage and EndPage around each page, then EndDoc, or
  // AbortDoc to give it up.
  int StartDoc(const DOCINFO* di) { return ::StartDoc(m_hDC, di); }
  int StartDoc(LPCSTR name);
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  // The handle returned is only tested for null: m_hDC stays as it was, and the caller gets this
  // same object back and no new one to free.
  CDC* ResetDC(const DEVMODE* dm) { return ::ResetDC(m_hDC, dm) ? this : nullptr; }

 protected:
  HWND m_hWnd = nullptr;  // window forms
  // Starts false. CDCTemp is a friend so that it can reach these protected members.
  bool m_temporary = false;
  friend struct CDCTemp;
};

// GetDC on construction, ReleaseDC on destruction.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  // Runs before the base destructor. A context from GetDC has to go back through ReleaseDC and not
  // DeleteDC; wp::MismatchedDCFrees in gdi.h counts each mix-up.
  ~CClientDC() override;
};

// As in MFC, covers the whole window with its frame, so (0, 0) is the window's corner and not that
// of the client area.
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;
};

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
 public:
  // Belongs in the handling of a paint message: as on Windows, BeginPaint also marks the area as
  // painted, so elsewhere a due repaint could be lost.
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  // BeginPaint fills it and EndPaint needs the same structure again, so it lives as long as the
  // object.
  PAINTSTRUCT m_ps{};
};

// The colour flags are the depth itself in bits per pixel, 0x18 being 24 and 0x20 being 32.
// ILC_MASK is a separate bit to combine with one of them.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define ILD_IMAGE 0x0020
#define ILD_SELECTED 0x0004
#define ILD_FOCUS 0x0002
// The same bit as ILD_SELECTED, so the two cannot be told apart in a style.
#define ILD_BLEND50 0x0004

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Index -1 appends a new image; another index replaces the image there. The macro below and
// CImageList::Add rely on this.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
// Later images move down by one, as on Windows: after removing image 1, the former image 2 is
// image 1, so indexes kept elsewhere must follow.
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// Stands apart from CGdiObject because an image list is freed by ImageList_Destroy and not by
// DeleteObject.
class CImageList {
 public:
  CImageList() = default;
  // Not virtual, so a derived object must not be deleted through a CImageList pointer.
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // As in MFC, the bitmap is a strip cut into images cx wide: 96 pixels with cx 16 give 6 images.
  // Pixels of the mask colour become transparent.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST h);
  HIMAGELIST Detach();
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  int Add(CBitmap* image, CBitmap* mask);
  // The type of the second argument picks the overload: a COLORREF comes here, nullptr goes to the
  // mask bitmap form, and a literal 0 is ambiguous.
  int Add(CBitmap* image, COLORREF mask);
  int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
  // An index of -1 would append, because the call underneath is the one Add uses.
  int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  // The DC pointer is dereferenced, so it must not be null, unlike the source DC in CDC::BitBlt.
  BOOL Draw(CDC* dc, int index, POINT p, UINT style) {
    return ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), p.x, p.y, style);
  }
  COLORREF SetBkColor(COLORREF c) { return ImageList_SetBkColor(m_hImageList, c); }
  // As on Windows, the icon is a new one that the caller frees with DestroyIcon; the list keeps
  // its image.
  HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
};

namespace wp {
// Installs the drawing layer into the window system: the paint driver of
// BeginPaint/EndPaint, CDC::FromHandle and the CWnd font hooks. Idempotent;
// the program and tests call it once at start.
void InitDrawing();
}  // namespace wp
