// Window DCs: every top-level window has a backing image; a window's DC is
// that image seen through the window's client (or whole) rectangle, clipped
// to its parents. BeginPaint/EndPaint reach here through the window
// system's paint driver, and a window snapshot repaints the tree into the
// backing image and writes it as PNG.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "internal.h"
#include "win/codepage.h"
#include "win/wnd.h"
#include "win/wnddrv.h"

namespace gdi {
namespace {

struct Backing {
  cairo_surface_t* surface = nullptr;
  int w = 0, h = 0;
};

std::recursive_mutex& WinMutex() {
  static std::recursive_mutex m;
  return m;
}
std::map<HWND, Backing>& Backings() {
  static auto* m = new std::map<HWND, Backing>;
  return *m;
}

HWND Root(HWND hwnd) {
  HWND r = GetAncestor(hwnd, GA_ROOT);
  return r ? r : hwnd;
}

// The backing image of a top-level window, grown to its size; stale
// entries of destroyed windows are dropped on the way.
Backing* BackingOf(HWND root) {
  auto& all = Backings();
  for (auto it = all.begin(); it != all.end();) {
    if (!IsWindow(it->first)) {
      cairo_surface_destroy(it->second.surface);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  RECT wr;
  if (!GetWindowRect(root, &wr)) return nullptr;
  const int w = std::clamp<int>(wr.right - wr.left, 1, 8192), h = std::clamp<int>(wr.bottom - wr.top, 1, 8192);
  Backing& b = all[root];
  if (!b.surface || b.w != w || b.h != h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    cairo_set_source_rgb(cr, GetRValue(face) / 255.0, GetGValue(face) / 255.0, GetBValue(face) / 255.0);
    cairo_paint(cr);
    if (b.surface) {  // keep what was drawn
      cairo_set_source_surface(cr, b.surface, 0, 0);
      cairo_paint(cr);
      cairo_surface_destroy(b.surface);
    }
    cairo_destroy(cr);
    b.surface = s;
    b.w = w;
    b.h = h;
  }
  return &b;
}

// Position of a window's client (or window) origin in its root's image.
POINT OriginIn(HWND hwnd, HWND root, bool client) {
  RECT rr;
  GetWindowRect(root, &rr);
  POINT p{0, 0};
  if (client) {
    ClientToScreen(hwnd, &p);
  } else {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    p = POINT{wr.left, wr.top};
  }
  return POINT{p.x - rr.left, p.y - rr.top};
}

// The part of the image a window may draw on: its own rectangle within
// every ancestor's client area, in the window's coordinates.
Rgn Visible(HWND hwnd, HWND root, bool client, POINT origin) {
  RECT own{0, 0, 0, 0};
  if (client) {
    GetClientRect(hwnd, &own);
  } else {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    own = RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  }
  Rgn v(own);
  for (HWND p = GetParent(hwnd); p && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD); hwnd = p, p = GetParent(p)) {
    RECT pc;
    GetClientRect(p, &pc);
    POINT po = OriginIn(p, root, true);
    Rgn pr(RECT{pc.left + po.x - origin.x, pc.top + po.y - origin.y, pc.right + po.x - origin.x,
                pc.bottom + po.y - origin.y});
    v = Rgn::Combine(v, pr, RGN_AND);
    if (p == root) break;
  }
  return v;
}

HDC MakeWindowDC(HWND hwnd, bool client) {
  std::lock_guard<std::recursive_mutex> lock(WinMutex());
  if (!hwnd) {  // the screen: for measuring
    HDC dc = wp::CreateCanvasDC(1, 1);
    DC* d = GetDC(dc);
    d->type = DCType::Window;
    return dc;
  }
  if (!IsWindow(hwnd)) return nullptr;
  HWND root = Root(hwnd);
  Backing* b = BackingOf(root);
  if (!b) return nullptr;
  auto* dc = new DC;
  dc->type = DCType::Window;
  InitDC(dc);
  Register(dc);
  const POINT o = OriginIn(hwnd, root, client);
  RECT r;
  if (client) {
    GetClientRect(hwnd, &r);
  } else {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    r = RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  }
  SetSurface(dc, b->surface, std::max<LONG>(0, r.right), std::max<LONG>(0, r.bottom));
  cairo_surface_reference(b->surface);  // the DC keeps the image alive past a resize
  dc->surfaceRef = true;
  dc->origin = o;
  dc->hasVis = true;
  // What lies outside the image is never touched.
  Rgn img(RECT{-o.x, -o.y, b->w - o.x, b->h - o.y});
  dc->vis = Rgn::Combine(Visible(hwnd, root, client, o), img, RGN_AND);
  if (HFONT f = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)); f && GetFont(f)) dc->st.font = f;
  return reinterpret_cast<HDC>(dc);
}

HDC BeginPaintDC(HWND hwnd, PAINTSTRUCT* ps) {
  HDC hdc = MakeWindowDC(hwnd, true);
  DC* dc = GetDC(hdc);
  if (dc && ps) {
    // Painting is clipped to what was invalid.
    RECT u = ps->rcPaint;
    if (u.right > u.left && u.bottom > u.top) {
      dc->vis = Rgn::Combine(dc->vis, Rgn(u), RGN_AND);
    } else {
      GetClientRect(hwnd, &ps->rcPaint);
    }
    dc->clipDirty = true;
  }
  return hdc;
}

void EndPaintDC(HWND, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) ReleaseDC(nullptr, ps->hdc);
}

bool DialogFont(const WCHAR* face, int pointSize, int weight, int* avgWidth, int* height) {
  std::u16string f;
  for (const WCHAR* p = face; p && *p; ++p) f += *p;
  const std::string cp = wp::Utf16ToCp932(f);
  HDC dc = wp::CreateCanvasDC(1, 1);
  HFONT font = CreateFont(-static_cast<int>(std::lround(pointSize * 96 / 72.0)), 0, 0, 0, weight, 0, 0, 0,
                          SHIFTJIS_CHARSET, 0, 0, 0, 0, cp.c_str());
  SelectObject(dc, font);
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE sz;
  GetTextExtentPoint32(dc, letters, 52, &sz);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  if (avgWidth) *avgWidth = (sz.cx / 26 + 1) / 2;
  if (height) *height = tm.tmHeight;
  DeleteDC(dc);
  DeleteObject(font);
  return true;
}

const WmPaintDriver kDriver = {BeginPaintDC, EndPaintDC, DialogFont};

void PaintTree(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  // Children bottom of the z-order first, so the top one ends up in front.
  std::vector<HWND> kids;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintTree(*it);
}

}  // namespace

bool WritePng(cairo_surface_t* s, const std::string& path);

}  // namespace gdi

using namespace gdi;

HDC GetDC(HWND hwnd) { return MakeWindowDC(hwnd, true); }
HDC GetWindowDC(HWND hwnd) { return MakeWindowDC(hwnd, false); }

int ReleaseDC(HWND, HDC hdc) {
  DC* dc = gdi::GetDC(hdc);
  if (!dc) return 0;
  if (dc->type != DCType::Window) {  // DeleteDC's to free: left alone, as Windows does
    CountMismatchedFree();
    return 0;
  }
  FreeDC(hdc);
  return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  HDC hdc = GetDC(hwnd);
  DC* dc = gdi::GetDC(hdc);
  if (!dc) return FALSE;
  RECT client;
  GetClientRect(hwnd, &client);
  RECT area = scroll ? *scroll : client;
  Rgn r = Rgn::Combine(Rgn(area), dc->vis, RGN_AND);
  if (clip) r = Rgn::Combine(r, Rgn(*clip), RGN_AND);
  int stride = 0;
  uint32_t* px = Pixels(dc, &stride);
  const RECT b = r.Box();
  if (px && !r.Empty()) {
    // Move the pixels; the part uncovered is repainted.
    const int w = b.right - b.left, h = b.bottom - b.top;
    std::vector<uint32_t> copy(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(px + static_cast<ptrdiff_t>(b.top + y) * stride + b.left, w, copy.begin() + static_cast<long>(y) * w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int tx = b.left + x + dx, ty = b.top + y + dy;
        if (r.Contains(tx, ty)) px[static_cast<ptrdiff_t>(ty) * stride + tx] = copy[static_cast<size_t>(y) * w + x];
      }
    MarkDirty(dc);
  }
  ReleaseDC(hwnd, hdc);
  Rgn moved = r;
  moved.Offset(dx, dy);
  Rgn exposed = Rgn::Combine(r, moved, RGN_DIFF);
  for (const RECT& e : exposed.Rects()) InvalidateRect(hwnd, &e, TRUE);
  if (!scroll) {  // children move with the content
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT wr;
      GetWindowRect(c, &wr);
      POINT p{wr.left, wr.top};
      ScreenToClient(hwnd, &p);
      SetWindowPos(c, nullptr, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TRUE;
}

namespace wp {

bool SnapshotWindow(HWND hwnd, const char* file) {
  if (!IsWindow(hwnd)) return false;
  InitDrawing();
  PaintTree(hwnd);
  std::lock_guard<std::recursive_mutex> lock(WinMutex());
  HWND root = Root(hwnd);
  Backing* b = BackingOf(root);
  if (!b) return false;
  const POINT o = OriginIn(hwnd, root, false);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (w <= 0 || h <= 0) return false;
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(part);
  cairo_set_source_surface(cr, b->surface, -o.x, -o.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = WritePng(part, HostPath(file));
  cairo_surface_destroy(part);
  return ok;
}

HDC RenderWindowToDC(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  InitDrawing();
  PaintTree(hwnd);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  HDC out = CreateCanvasDC(std::max<LONG>(1, wr.right - wr.left), std::max<LONG>(1, wr.bottom - wr.top));
  HDC src = GetWindowDC(hwnd);
  BitBlt(out, 0, 0, wr.right - wr.left, wr.bottom - wr.top, src, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, src);
  return out;
}

}  // namespace wp

namespace gdi {
void InstallPaintDriver() { WmSetPaintDriver(&kDriver); }
}  // namespace gdi
