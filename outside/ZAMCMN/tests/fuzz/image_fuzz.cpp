// libFuzzer target of the picture readers: any bytes given to the common
// library's image and to the bitmap loader are read within what they hold
// and refused before a picture past the limits is allocated (run it with
// -rss_limit_mb to see an allocation the header should have stopped).
#include <cstddef>
#include <cstdint>

#include "ClImage.h"
#include "gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  long w = 0, h = 0;
  ClImage::PeekSize(data, size, &w, &h);
  {
    ClImage image;
    if (image.Create(data, size) && (image.Width() > ClImage::kMaxSide || image.Height() > ClImage::kMaxSide))
      __builtin_trap();
  }
  if (HBITMAP bm = wp::LoadImageBytes(data, size, ClImage::kMaxSide)) DeleteObject(bm);
  if (HBITMAP bm = wp::LoadImageBytes(data, size)) DeleteObject(bm);
  return 0;
}
