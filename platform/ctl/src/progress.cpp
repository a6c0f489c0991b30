// The progress bar "msctls_progress32": range, position, step, colours, in
// blocks or smooth (PBS_SMOOTH), horizontal or vertical, in a sunken frame.
#include <algorithm>

#include "ctlint.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

// lo may be greater than hi; Clamp and the fill computation in PaintBar take the ends in either
// order.
struct Progress : Base {
  int lo = 0, hi = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT, bk = CLR_DEFAULT;
};

// std::clamp needs its lower bound first, hence the sorting of the two ends.
int Clamp(const Progress& p, int v) { return std::clamp(v, std::min(p.lo, p.hi), std::max(p.lo, p.hi)); }

void PaintBar(HWND h, Progress& p, WPARAM wParam) {
  Paint pt(h, wParam);
  if (!pt.dc) return;
  RECT r;
  GetClientRect(h, &r);
  DrawEdge(pt.dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // Null stands for the shared system brush, so only a brush created here is deleted.
  HBRUSH bk = p.bk == CLR_DEFAULT ? nullptr : CreateSolidBrush(p.bk);
  FillRect(pt.dc, &r, bk ? bk : SysBrush(COLOR_BTNFACE));
  if (bk) DeleteObject(bk);
  InflateRect(&r, -1, -1);
  bool vert = (Style(h) & PBS_VERTICAL) != 0;
  int len = vert ? r.bottom - r.top : r.right - r.left;
  int range = p.hi - p.lo;
  // The product is taken in 64 bits so that wide ranges do not overflow. With 200 pixels, range 0
  // to 100 and position 25, 50 are filled. A reversed range works too, as both signs cancel; an
  // empty one fills nothing.
  int filled = range ? static_cast<int>(static_cast<long long>(len) * (p.pos - p.lo) / range) : 0;
  filled = std::clamp(filled, 0, len);
  HBRUSH fg = CreateSolidBrush(p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar);
  if (Style(h) & PBS_SMOOTH) {
    RECT f = r;
    // A vertical bar grows upwards from its bottom edge.
    if (vert) f.top = r.bottom - filled;
    else f.right = r.left + filled;
    FillRect(pt.dc, &f, fg);
  } else {
    // Blocks two-thirds as wide as the bar is high, two pixels apart; a
    // started block is drawn whole, as the platform does.
    int thick = vert ? r.right - r.left : r.bottom - r.top;
    int block = std::max(2, thick * 2 / 3), gap = 2;
    // With a thickness of 15 a block is 10 long and the stride 12. For 30 filled pixels blocks
    // start at 0, 12 and 24, the last reaching 34; the min and max below cut a block only at the
    // end of the bar.
    for (int at = 0; at < filled; at += block + gap) {
      RECT f = r;
      if (vert) {
        f.bottom = r.bottom - at;
        f.top = std::max(r.top, f.bottom - block);
      } else {
        f.left = r.left + at;
        f.right = std::min(r.right, f.left + block);
      }
      FillRect(pt.dc, &f, fg);
    }
  }
  DeleteObject(fg);
}

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Progress>(h);
  Progress& p = *sp;
  auto redraw = [&] { InvalidateRect(h, nullptr, FALSE); };
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintBar(h, p, wParam);
      return 0;
    case WM_ERASEBKGND: return 1;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      // The returned old range has 16 bits for each end, so larger limits come back truncated;
      // PBM_GETRANGE gives them in full.
      LRESULT old = MAKELONG(static_cast<WORD>(p.lo), static_cast<WORD>(p.hi));
      if (msg == PBM_SETRANGE) {
        // The cast to short keeps the sign: 0xFFFB is read as -5.
        p.lo = static_cast<short>(LOWORD(lParam));
        p.hi = static_cast<short>(HIWORD(lParam));
      } else {
        p.lo = static_cast<int>(wParam);
        p.hi = static_cast<int>(lParam);
      }
      // The old position may lie outside the new range.
      p.pos = Clamp(p, p.pos);
      redraw();
      return old;
    }
    case PBM_GETRANGE: {
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{p.lo, p.hi};
      return wParam ? p.lo : p.hi;
    }
    case PBM_SETPOS:
    case PBM_DELTAPOS: {
      int old = p.pos;
      // A delta stops at the ends, 90 plus 20 giving 100 in a range to 100; only PBM_STEPIT wraps.
      // The int cast lets a delta be negative.
      p.pos = Clamp(p, msg == PBM_SETPOS ? static_cast<int>(wParam) : p.pos + static_cast<int>(wParam));
      if (p.pos != old) redraw();
      return old;
    }
    case PBM_GETPOS: return p.pos;
    case PBM_SETSTEP: {
      int old = p.step;
      p.step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT: {
      int old = p.pos;
      int next = p.pos + p.step;
      // Past the end the bar starts again from the beginning.
      if (next > std::max(p.lo, p.hi)) next = p.lo + (next - std::max(p.lo, p.hi));
      p.pos = Clamp(p, next);
      redraw();
      return old;
    }
    case PBM_SETBARCOLOR: {
      COLORREF old = p.bar;
      p.bar = static_cast<COLORREF>(lParam);
      redraw();
      return static_cast<LRESULT>(old);
    }
    case PBM_SETBKCOLOR: {
      COLORREF old = p.bk;
      p.bk = static_cast<COLORREF>(lParam);
      redraw();
      return static_cast<LRESULT>(old);
    }
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterProgress() { RegisterClass(PROGRESS_CLASS, ProgressProc); }

}  // namespace ctl
