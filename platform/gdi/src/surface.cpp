// Backing-image pixels of a top-level window for the presenter: taken
// through a window DC so the image is made (and grown) the usual way.
#include "gdi/surface.h"

#include "gdi/window.h"
#include "internal.h"

namespace wp {

bool LockWindowPixels(HWND top, WindowPixels* out) {
  if (!out) return false;
  *out = WindowPixels{};
  if (!IsWindow(top)) return false;
  HDC hdc = ::GetWindowDC(top);
  gdi::DC* dc = gdi::GetDC(hdc);
  if (!dc || !dc->surface || cairo_surface_get_type(dc->surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    if (hdc) ReleaseDC(top, hdc);
    return false;
  }
  cairo_surface_t* s = cairo_surface_reference(dc->surface);
  ReleaseDC(top, hdc);
  cairo_surface_flush(s);
  out->data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  out->width = cairo_image_surface_get_width(s);
  out->height = cairo_image_surface_get_height(s);
  out->stride = cairo_image_surface_get_stride(s) / 4;
  out->ref = s;
  return out->data != nullptr;
}

void UnlockWindowPixels(WindowPixels* px) {
  if (px && px->ref) cairo_surface_destroy(static_cast<cairo_surface_t*>(px->ref));
  if (px) *px = WindowPixels{};
}

}  // namespace wp
