// The pixels of a top-level window's backing image, for a presenter that
// copies them to a real display. Keeps cairo out of the header.
#pragma once

#include <cstdint>

#include "win/wnd.h"

namespace wp {
// Rows of 0x00RRGGBB pixels covering the whole window rectangle; stride in
// pixels. Valid until UnlockWindowPixels, even if the window is resized.
struct WindowPixels {
  const uint32_t* data = nullptr;
  int width = 0, height = 0, stride = 0;
  void* ref = nullptr;
};
// False when the window is gone or has no image yet.
bool LockWindowPixels(HWND top, WindowPixels* out);
void UnlockWindowPixels(WindowPixels* px);
}  // namespace wp
