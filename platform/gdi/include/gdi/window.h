// Window device contexts and snapshots. Each top-level window has a backing
// image that its windows paint into through BeginPaint (the window system's
// paint driver, installed by wp::InitDrawing) and GetDC.
#pragma once

#include "gdi/gdi.h"

HDC GetDC(HWND hwnd);        // client area; null: a screen DC for measuring
HDC GetWindowDC(HWND hwnd);  // whole window
int ReleaseDC(HWND hwnd, HDC hdc);
// Moves the client pixels and invalidates what is uncovered; with no
// scroll rectangle the child windows move too.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace wp {
// Repaints the window and its children (WM_NCPAINT, WM_ERASEBKGND, WM_PAINT,
// through the same path the presenter shows) and writes it as PNG.
bool SnapshotWindow(HWND hwnd, const char* file);
// The same into a new memory DC (DeleteDC frees it).
HDC RenderWindowToDC(HWND hwnd);
}  // namespace wp
