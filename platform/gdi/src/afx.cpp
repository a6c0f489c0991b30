// The MFC drawing classes, the image lists, and the hooks that join the
// drawing layer to the window system.
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "internal.h"
#include "win/afxwnd.h"
#include "win/cstring.h"
#include "win/wndres.h"

namespace gdi {
// Wraps GDI handles in MFC-style objects, implements image lists on plain bitmaps, and connects
// both to the window system. A handle taken through Attach is entered in a process-wide registry,
// so FromHandle can return the wrapper that owns it; a handle not found there gets a borrowing
// wrapper kept per thread. The CDC methods forward to the global GDI functions and turn the
// handles that come back into wrappers through FromHandle. Image lists keep their own registry,
// against which a handle is checked before use, and store separate colour and mask bitmaps that
// drawing combines. InitDrawing installs the paint driver, the resource loader and the font and DC
// hooks once; the window DC classes call it before they ask for a DC.
void InstallPaintDriver();
}

namespace {

// Temporary wrappers of handles nobody attached, one per handle and thread.
thread_local std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> t_objects;
// A cached entry stays until its thread ends, so a handle value that GDI reuses later gets the
// same wrapper again. That works because the wrapper holds nothing but the borrowed handle.
thread_local std::map<HDC, std::unique_ptr<CDC>> t_dcs;
// Guards both registries below. It is not recursive, so no code may call Attach, Detach or
// DeleteObject of a wrapper while holding it.
std::mutex g_attachedMutex;
// Plain pointers to wrappers owned elsewhere. An entry must be erased before its wrapper dies, or
// FromHandle would return a dangling pointer.
std::map<HGDIOBJ, CGdiObject*> g_attached;
std::map<HDC, CDC*> g_attachedDCs;

// The derived destructor runs before the base one, so the handle is already null when the base
// cleans up.
struct Temp : CGdiObject {
  ~Temp() override { m_hObject = nullptr; }  // borrowed: never deleted here
};

}  // namespace

// Clearing the handles here makes ~CDC skip both the registry and DeleteDC, because it tests m_hDC
// first.
struct CDCTemp : CDC {
  ~CDCTemp() override { m_hDC = m_hAttribDC = nullptr; }
};

// Takes ownership of the handle. A null handle is refused before the current object is touched, so
// a failed creation passed straight in, as LoadBitmap does, returns FALSE and keeps the old
// object.
BOOL CGdiObject::Attach(HGDIOBJ h) {
  if (!h) return FALSE;
  // Must come before the lock: DeleteObject goes through Detach, which takes the same mutex and
  // would deadlock under it.
  DeleteObject();
  m_hObject = h;
  std::lock_guard<std::mutex> lock(g_attachedMutex);
  g_attached[h] = this;
  return TRUE;
}

// Hands ownership to the caller. From here on FromHandle no longer finds this wrapper and makes a
// temporary one instead.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    g_attached.erase(h);
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // The registry entry goes first, so that no lookup finds this wrapper under a handle GDI has
  // already freed and may give out again.
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}

// The stock handle is not entered in g_attached, since several wrappers can hold the same one.
// FromHandle on it therefore gives a temporary wrapper, not this object.
BOOL CGdiObject::CreateStockObject(int index) {
  HGDIOBJ h = GetStockObject(index);
  if (!h) return FALSE;
  DeleteObject();
  m_hObject = h;  // stock: DeleteObject on it is harmless
  return TRUE;
}

// The result of the temporary branch belongs to this thread's cache: callers must not delete it or
// pass it to another thread that may outlive this one.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    auto it = g_attached.find(h);
    if (it != g_attached.end()) return it->second;
  }
  auto& slot = t_objects[h];
  if (!slot) {
    slot = std::make_unique<Temp>();
    slot->m_hObject = h;
  }
  return slot.get();
}

namespace {
// A wrapper of the asked type: the attached object when it is one, else a
// temporary of that type that borrows the handle.
template <class T>
T* FromHandleAs(HGDIOBJ h) {
  // A null handle gives null, so a failed SelectObject comes back from the CDC methods as a null
  // pointer and not as an empty wrapper.
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    auto it = g_attached.find(h);
    // The handle may be attached to a plain CGdiObject or another class. The cast then fails and
    // the code falls through to a temporary of the asked type, so the caller never gets a pointer
    // to the wrong class.
    if (it != g_attached.end())
      if (T* t = dynamic_cast<T*>(it->second)) return t;
  }
  struct TempT : T {
    ~TempT() override { this->m_hObject = nullptr; }
  };
  // Each instantiation has its own map per thread, so a CPen and a CBrush temporary for one handle
  // value cannot collide. These caches are also separate from t_objects.
  thread_local std::map<HGDIOBJ, std::unique_ptr<T>> temps;
  auto& slot = temps[h];
  if (!slot) {
    slot = std::make_unique<TempT>();
    slot->m_hObject = h;
  }
  return slot.get();
}
}  // namespace

CPen* CPen::FromHandle(HPEN h) { return FromHandleAs<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return FromHandleAs<CBrush>(h); }
CFont* CFont::FromHandle(HFONT h) { return FromHandleAs<CFont>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return FromHandleAs<CBitmap>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return FromHandleAs<CRgn>(h); }
CPalette* CPalette::FromHandle(HPALETTE h) { return FromHandleAs<CPalette>(h); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}

// The size is in tenths of a point: 120 means 12 points. It travels in lfHeight until
// CreatePointFontIndirect converts it.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* dc) {
  LOGFONT lf{};
  lf.lfHeight = pointSize;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters; the structure was zeroed, so the last byte stays as
  // the terminator for long names.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* in, CDC* dc) {
  if (!in) return FALSE;
  LOGFONT lf = *in;
  // Tenths of a point to logical units of the DC, as a character height.
  const int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
  // 720 is 72 points per inch times ten. At 96 dpi a size of 120 gives 96 * 120 / 720 = 16 device
  // units; at 300 dpi it gives 50.
  POINT p{0, static_cast<LONG>(std::lround(dpi * lf.lfHeight / 720.0))}, o{0, 0};
  if (dc && dc->m_hDC) {
    ::DPtoLP(dc->m_hDC, &p, 1);
    ::DPtoLP(dc->m_hDC, &o, 1);
  }
  // Subtracting the mapped origin removes any window or viewport offset and leaves only the scale.
  // The absolute value covers mapping modes whose y axis points up, and the minus sign asks for
  // character height, not cell height: 16 becomes -16.
  lf.lfHeight = -std::abs(p.y - o.y);
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id) {
  // The integer id travels in the pointer argument, the Win32 convention for resources named by
  // number.
  return Attach(::LoadBitmap(AfxGetResourceHandle(), reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id))));
}
BOOL CBitmap::LoadBitmap(LPCSTR name) { return Attach(::LoadBitmap(AfxGetResourceHandle(), name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int w, int h) {
  return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, w, h)) : FALSE;
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE s{0, 0};
  ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &s);
  return CSize(s);
}

// --- CDC -------------------------------------------------------------------

CDC::~CDC() {
  if (m_hDC) {
    // A temporary was never registered. Erasing by its handle could remove the entry of the
    // wrapper that really owns the DC.
    if (!m_temporary) {
      std::lock_guard<std::mutex> lock(g_attachedMutex);
      g_attachedDCs.erase(m_hDC);
    }
  }
  // A DC with m_hWnd set came from a window and is given back by ReleaseDC or EndPaint in the
  // derived classes, so only other owned DCs are deleted here.
  if (m_hDC && !m_temporary && !m_hWnd) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC h) {
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    auto it = g_attachedDCs.find(h);
    if (it != g_attachedDCs.end()) return it->second;
  }
  auto& slot = t_dcs[h];
  if (!slot) {
    slot = std::make_unique<CDCTemp>();
    slot->m_hDC = slot->m_hAttribDC = h;
    // Marks the DC as borrowed, which keeps ~CDC from unregistering or deleting it.
    slot->m_temporary = true;
  }
  return slot.get();
}

BOOL CDC::Attach(HDC h) {
  if (!h) return FALSE;
  m_hDC = m_hAttribDC = h;
  std::lock_guard<std::mutex> lock(g_attachedMutex);
  g_attachedDCs[h] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    g_attachedDCs.erase(h);
  }
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach runs first as the argument, so the wrapper is empty and unregistered by the time the DC
  // is destroyed.
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devmode) {
  return Attach(::CreateDC(driver, device, output, static_cast<const DEVMODE*>(devmode)));
}
BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devmode) {
  return Attach(::CreateIC(driver, device, output, static_cast<const DEVMODE*>(devmode)));
}

BOOL CDC::IsPrinting() const { return ::GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASPRINTER; }
CWnd* CDC::GetWindow() const { return m_hWnd ? CWnd::FromHandle(m_hWnd) : nullptr; }

// The overloads return the object that was selected before, as a wrapper the caller can select
// back. A null argument changes nothing in the DC and returns null.
CPen* CDC::SelectObject(CPen* p) {
  return p ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, p->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* b) {
  return b ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, b->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* f) {
  return f ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, f->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* b) {
  return b ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, b->m_hObject))) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* o) {
  return o ? CGdiObject::FromHandle(::SelectObject(m_hDC, o->m_hObject)) : nullptr;
}
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(index)));
}
CPalette* CDC::SelectPalette(CPalette* p, BOOL background) {
  return p ? CPalette::FromHandle(::SelectPalette(m_hDC, *p, background)) : nullptr;
}

// The origin and extent setters from here on return the previous value, so that callers can
// restore it. The result starts at zero, which is what comes back if the call writes nothing.
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT o{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &o);
  return CPoint(o);
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT o{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &o);
  return CPoint(o);
}
CPoint CDC::GetWindowOrg() const {
  POINT o{0, 0};
  ::GetWindowOrgEx(m_hDC, &o);
  return CPoint(o);
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT o{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &o);
  return CPoint(o);
}
CPoint CDC::GetViewportOrg() const {
  POINT o{0, 0};
  ::GetViewportOrgEx(m_hDC, &o);
  return CPoint(o);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT o{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &o);
  return CPoint(o);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  POINT o{0, 0};
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &o);
  return CPoint(o);
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE o{0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &o);
  return CSize(o);
}
CSize CDC::GetWindowExt() const {
  SIZE o{0, 0};
  ::GetWindowExtEx(m_hDC, &o);
  return CSize(o);
}
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE o{0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &o);
  return CSize(o);
}
CSize CDC::GetViewportExt() const {
  SIZE o{0, 0};
  ::GetViewportExtEx(m_hDC, &o);
  return CSize(o);
}
// A size has no position, so two points are mapped and subtracted; this cancels the origins. The
// absolute values keep the size positive when an axis is flipped.
void CDC::LPtoDP(LPSIZE sz) const {
  POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
  ::LPtoDP(m_hDC, p, 2);
  sz->cx = std::abs(p[1].x - p[0].x);
  sz->cy = std::abs(p[1].y - p[0].y);
}
void CDC::DPtoLP(LPSIZE sz) const {
  POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
  ::DPtoLP(m_hDC, p, 2);
  sz->cx = std::abs(p[1].x - p[0].x);
  sz->cy = std::abs(p[1].y - p[0].y);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT o{0, 0};
  ::MoveToEx(m_hDC, x, y, &o);
  return CPoint(o);
}
CPoint CDC::GetCurrentPosition() const {
  POINT o{0, 0};
  ::GetCurrentPositionEx(m_hDC, &o);
  return CPoint(o);
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF c) {
  // As MFC does it: an opaque ExtTextOut with the background colour.
  const COLORREF old = ::SetBkColor(m_hDC, c);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, c);
}
void CDC::Draw3dRect(LPCRECT rc, COLORREF tl, COLORREF br) {
  Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, tl, br);
}
// The top and left strips stop one pixel short, so the top right and bottom left corners take the
// second colour. With x = 10 and cx = 5 the top strip covers columns 10 to 13 and column 14
// belongs to the right edge.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  FillSolidRect(x, y, cx - 1, 1, tl);
  FillSolidRect(x, y, 1, cy - 1, tl);
  // A width of -1 reaches back inside the rectangle: with x = 10 and cx = 5 the edges are 15 and
  // 14. Left is greater than right here, so the fill beneath must accept reversed edges.
  FillSolidRect(x + cx, y, -1, cy, br);
  FillSolidRect(x, y + cy, cx, -1, br);
}

BOOL CDC::TextOut(int x, int y, const CString& s) { return ::TextOut(m_hDC, x, y, s.GetString(), s.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT opt, LPCRECT rc, const CString& s, LPINT dx) {
  return ::ExtTextOut(m_hDC, x, y, opt, rc, s.GetString(), static_cast<UINT>(s.GetLength()), dx);
}
int CDC::DrawText(const CString& s, LPRECT rc, UINT fmt) {
  return ::DrawText(m_hDC, s.GetString(), s.GetLength(), rc, fmt);
}
CSize CDC::GetTextExtent(LPCSTR s, int n) const {
  SIZE sz{0, 0};
  ::GetTextExtentPoint32(m_hDC, s, n, &sz);
  return CSize(sz);
}
CSize CDC::GetTextExtent(const CString& s) const { return GetTextExtent(s.GetString(), s.GetLength()); }

int CDC::StartDoc(LPCSTR name) {
  // No output file is named, so on the virtual printer the document goes to the folder
  // PrintOutputFolder gives.
  DOCINFO di{sizeof(DOCINFO), name, nullptr, nullptr, 0};
  return ::StartDoc(m_hDC, &di);
}

CClientDC::CClientDC(CWnd* wnd) {
  wp::InitDrawing();
  // Set before Attach because the destructor needs it for ReleaseDC. A null window leaves it null,
  // and GetDC then returns a screen DC.
  m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  Attach(::GetDC(m_hWnd));
}
// Detach empties the wrapper before the release, so ~CDC, which runs afterwards, finds no handle
// to deal with.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) {
  wp::InitDrawing();
  m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  Attach(::GetWindowDC(m_hWnd));
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* wnd) {
  wp::InitDrawing();
  m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  Attach(::BeginPaint(m_hWnd, &m_ps));
}
CPaintDC::~CPaintDC() {
  // The DC belongs to the BeginPaint and EndPaint pair, so the wrapper lets go of it first; m_ps
  // must stay unchanged in between.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

// --- image lists -----------------------------------------------------------

struct _IMAGELIST {
  int cx = 0, cy = 0;
  UINT flags = 0;
  COLORREF bk = CLR_NONE;
  // The list owns both bitmaps. The mask is null for an image added without one, and such an image
  // is drawn as a solid block.
  std::vector<std::pair<HBITMAP, HBITMAP>> images;  // colour, mask (white = transparent)
};

namespace {
std::mutex g_listMutex;
std::vector<_IMAGELIST*> g_lists;

// Turns a handle into a list only if it is registered, so null, unknown and destroyed handles give
// null and the public functions can fail without reading through them.
_IMAGELIST* List(HIMAGELIST h) {
  std::lock_guard<std::mutex> lock(g_listMutex);
  for (auto* l : g_lists)
    if (l == h) return l;
  return nullptr;
}

// Copies the part of `src` at (x, 0) into a new cx x cy bitmap.
HBITMAP Cut(HBITMAP src, int x, int cx, int cy, bool mono) {
  HDC s = CreateCompatibleDC(nullptr), d = CreateCompatibleDC(nullptr);
  HBITMAP out = mono ? CreateBitmap(cx, cy, 1, 1, nullptr) : CreateCompatibleBitmap(d, cx, cy);
  SelectObject(s, src);
  SelectObject(d, out);
  BitBlt(d, 0, 0, cx, cy, s, x, 0, SRCCOPY);
  // Deleting both DCs also ends the selections, which leaves the new bitmap free to be selected
  // into another DC by the caller.
  DeleteDC(s);
  DeleteDC(d);
  return out;
}

// Splits a horizontal strip into images of the list's size and returns the index of the first one
// added, or -1 if none was. The pixels are copied, so the caller keeps its bitmaps. Transparency
// comes from the key colour when byColour is set, else from the mask, if there is one.
int AddStrip(_IMAGELIST* l, HBITMAP image, HBITMAP mask, bool byColour, COLORREF key) {
  BITMAP bm;
  if (!l || !image || !GetObject(image, sizeof bm, &bm) || l->cx <= 0) return -1;
  const int first = static_cast<int>(l->images.size());
  // Only whole cells count: a strip 50 pixels wide with cx = 16 gives images at 0, 16 and 32, and
  // the last 2 columns are ignored.
  for (int x = 0; x + l->cx <= bm.bmWidth; x += l->cx) {
    HBITMAP c = Cut(image, x, l->cx, l->cy, false);
    HBITMAP m = nullptr;
    if (byColour || mask) {
      // The new mask bitmap gets no initial bits; the loop below writes each of its pixels.
      m = mask ? Cut(mask, x, l->cx, l->cy, true) : CreateBitmap(l->cx, l->cy, 1, 1, nullptr);
      HDC cd = CreateCompatibleDC(nullptr), md = CreateCompatibleDC(nullptr);
      SelectObject(cd, c);
      SelectObject(md, m);
      for (int yy = 0; yy < l->cy; ++yy)
        for (int xx = 0; xx < l->cx; ++xx) {
          // Decided before either bitmap is changed, because the next two statements overwrite the
          // pixels it reads. The key must match exactly; near shades stay opaque.
          const bool transparent = byColour ? GetPixel(cd, xx, yy) == key : GetPixel(md, xx, yy) == RGB(255, 255, 255);
          SetPixel(md, xx, yy, transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
          if (transparent) SetPixel(cd, xx, yy, RGB(0, 0, 0));  // so that OR leaves the background
        }
      DeleteDC(cd);
      DeleteDC(md);
    }
    l->images.emplace_back(c, m);
  }
  return static_cast<int>(l->images.size()) > first ? first : -1;
}
}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // Positive sizes are required later: AddStrip advances by cx, and a zero would keep its loop
  // from ending.
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* l = new _IMAGELIST;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  std::lock_guard<std::mutex> lock(g_listMutex);
  g_lists.push_back(l);
  return l;
}

BOOL ImageList_Destroy(HIMAGELIST h) {
  _IMAGELIST* l = List(h);
  if (!l) return FALSE;
  for (auto& [c, m] : l->images) {
    DeleteObject(c);
    if (m) DeleteObject(m);
  }
  {
    std::lock_guard<std::mutex> lock(g_listMutex);
    // Unregistered before the delete, so that List stops finding the pointer before its memory is
    // freed.
    std::erase(g_lists, l);
  }
  delete l;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST h) {
  _IMAGELIST* l = List(h);
  return l ? static_cast<int>(l->images.size()) : 0;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask) {
  _IMAGELIST* l = List(h);
  // A mask is used only if the list was created with ILC_MASK; otherwise it is dropped and the
  // images are opaque.
  return AddStrip(l, image, (l && (l->flags & ILC_MASK)) ? mask : nullptr, false, 0);
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF key) { return AddStrip(List(h), image, nullptr, true, key); }

// An index inside the list replaces that image and frees its old bitmaps; any other value, -1
// included, appends. Returns the index used, or -1 for a bad list or icon.
int ImageList_ReplaceIcon(HIMAGELIST h, int index, HICON icon) {
  _IMAGELIST* l = List(h);
  ICONINFO ii;
  if (!l || !GetIconInfo(icon, &ii)) return -1;
  HDC dc = wp::CreateCanvasDC(l->cx, l->cy);
  DrawIconEx(dc, 0, 0, icon, l->cx, l->cy, 0, nullptr, DI_NORMAL);
  HBITMAP c = Cut(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)), 0, l->cx, l->cy, false);
  DeleteDC(dc);
  HBITMAP m = Cut(ii.hbmMask, 0, l->cx, l->cy, true);
  // GetIconInfo hands out bitmaps that the caller must delete. The colour one is null for a
  // monochrome icon.
  DeleteObject(ii.hbmMask);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  if (index >= 0 && index < static_cast<int>(l->images.size())) {
    DeleteObject(l->images[static_cast<size_t>(index)].first);
    if (l->images[static_cast<size_t>(index)].second) DeleteObject(l->images[static_cast<size_t>(index)].second);
    l->images[static_cast<size_t>(index)] = {c, m};
    return index;
  }
  l->images.emplace_back(c, m);
  return static_cast<int>(l->images.size()) - 1;
}

// Index -1 empties the list. Removing one image shifts the later ones down: after removing 1 from
// a list of four, the former 2 and 3 are 1 and 2, so indices held by callers must be adjusted.
BOOL ImageList_Remove(HIMAGELIST h, int index) {
  _IMAGELIST* l = List(h);
  if (!l) return FALSE;
  if (index == -1) {
    for (auto& [c, m] : l->images) {
      DeleteObject(c);
      if (m) DeleteObject(m);
    }
    l->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
  DeleteObject(l->images[static_cast<size_t>(index)].first);
  if (l->images[static_cast<size_t>(index)].second) DeleteObject(l->images[static_cast<size_t>(index)].second);
  l->images.erase(l->images.begin() + index);
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST h, int index, HDC hdc, int x, int y, UINT style) {
  _IMAGELIST* l = List(h);
  if (!l || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
  auto [c, m] = l->images[static_cast<size_t>(index)];
  HDC mem = CreateCompatibleDC(hdc);
  // A masked image lets the target show through when the style asks for it or the list has no
  // background colour. Otherwise its cell is first filled with that colour, which then shows
  // through instead.
  const bool transparent = m && ((style & ILD_TRANSPARENT) || l->bk == CLR_NONE);
  if (m && !transparent) {
    HBRUSH b = CreateSolidBrush(l->bk);
    RECT r{x, y, x + l->cx, y + l->cy};
    FillRect(hdc, &r, b);
    DeleteObject(b);
  }
  if (m && (style & ILD_MASK)) {
    SelectObject(mem, m);
    BitBlt(hdc, x, y, l->cx, l->cy, mem, 0, 0, SRCCOPY);
  } else if (m) {
    SelectObject(mem, m);
    // AND with the mask keeps the target where the mask is white and clears it to black where the
    // image is opaque. The OR that follows puts the colours into the black area and adds nothing
    // elsewhere, because AddStrip made transparent pixels black. The order of the two blits
    // matters.
    BitBlt(hdc, x, y, l->cx, l->cy, mem, 0, 0, SRCAND);
    SelectObject(mem, c);
    BitBlt(hdc, x, y, l->cx, l->cy, mem, 0, 0, SRCPAINT);
  } else {
    SelectObject(mem, c);
    BitBlt(hdc, x, y, l->cx, l->cy, mem, 0, 0, SRCCOPY);
  }
  DeleteDC(mem);
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  _IMAGELIST* l = List(h);
  if (!l) return FALSE;
  if (cx) *cx = l->cx;
  if (cy) *cy = l->cy;
  return TRUE;
}

// The colour is read only when drawing, so a change affects images already in the list.
COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF c) {
  _IMAGELIST* l = List(h);
  if (!l) return CLR_NONE;
  const COLORREF old = l->bk;
  l->bk = c;
  return old;
}

HICON ImageList_GetIcon(HIMAGELIST h, int index, UINT) {
  _IMAGELIST* l = List(h);
  if (!l || index < 0 || index >= static_cast<int>(l->images.size())) return nullptr;
  auto [c, m] = l->images[static_cast<size_t>(index)];
  HBITMAP mask = m ? m : CreateBitmap(l->cx, l->cy, 1, 1, nullptr);
  ICONINFO ii{TRUE, 0, 0, mask, c};
  HICON icon = CreateIconIndirect(&ii);
  if (!m) DeleteObject(mask);
  return icon;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // An earlier list is destroyed even if the new one then cannot be created.
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

// Builds the list from one bitmap resource: cx sets the cell width and the bitmap's height becomes
// the cell height. CLR_NONE as the mask colour means opaque images. Returns FALSE when the bitmap
// is narrower than one cell.
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  CBitmap bm;
  if (!bm.LoadBitmap(bitmapId)) return FALSE;
  BITMAP info;
  bm.GetBitmap(&info);
  if (!Create(cx, info.bmHeight, ILC_COLOR24 | (mask != CLR_NONE ? ILC_MASK : 0), 0, grow)) return FALSE;
  return (mask != CLR_NONE ? ImageList_AddMasked(m_hImageList, bm, mask) : ImageList_Add(m_hImageList, bm, nullptr)) >= 0;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  const BOOL ok = ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return ok;
}

// Takes ownership of the list and destroys the one held before. A null handle just leaves the
// object empty and returns FALSE.
BOOL CImageList::Attach(HIMAGELIST h) {
  DeleteImageList();
  m_hImageList = h;
  return h != nullptr;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  // A null wrapper becomes a null handle, which AddStrip answers with -1.
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr,
                       mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask) {
  return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr, mask);
}

// --- the hooks ---------------------------------------------------------------

namespace wp {
void InitDrawing() {
  static std::once_flag once;
  // DC constructors on several threads can arrive here together; call_once makes the latecomers
  // wait until the hooks are in place.
  std::call_once(once, [] {
    gdi::InstallPaintDriver();
    // Lets the window classes turn a raw HDC into a CDC without depending on this layer.
    AfxSetDCFromHandle(&CDC::FromHandle);
    // Bitmaps of module resources come from the window system's resources;
    // a null module searches them all, as the resource chain does.
    SetResourceLoader([](HINSTANCE inst, LPCSTR name, LPCSTR type, const void** data, size_t* size) {
      HMODULE m = inst ? inst : AfxFindResourceHandle(name, type);
      // The search can fail even after a module was chosen; false then tells the loader's caller
      // that there is no such resource, and the outputs are left untouched.
      HRSRC r = FindResource(m, name, type);
      if (!r) return false;
      HGLOBAL g = LoadResource(m, r);
      *data = g ? LockResource(g) : nullptr;
      *size = SizeofResource(m, r);
      return *data != nullptr;
    });
    // The two font hooks are inverses: one takes the handle out of a CFont, with null allowed, and
    // the other finds or makes the wrapper for a handle.
    AfxSetFontHooks([](CFont* f) { return f ? static_cast<HFONT>(f->m_hObject) : nullptr; },
                    [](HFONT h) { return CFont::FromHandle(h); });
  });
}
}  // namespace wp

namespace {
// Whoever links the MFC drawing classes gets the hooks without asking.
const bool g_installed = (wp::InitDrawing(), true);
}  // namespace
