// The user-interface drawing calls: system colours of the classic Windows
// scheme, 3-D edges and frame controls, built on the primitives.
#include <algorithm>

#include "internal.h"
#include "ops.h"

using namespace gdi;

// Colours are looked up by position, so the order of the table is the index numbering and an entry
// can't be moved or dropped. An index outside 0 to 30 returns 0, which a caller can't tell from
// the entries that really are black. The edge and frame routines below take their shades and glyph
// colours from here.
DWORD GetSysColor(int index) {
  static const COLORREF classic[31] = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
      RGB(212, 208, 200)};
  return (index >= 0 && index < 31) ? classic[index] : 0;
}

namespace {

// The rectangle is half-open: r and b are the first column and row not painted. An empty or
// inverted one returns before a brush is created, so callers may pass sizes that have shrunk to
// nothing.
void Solid(HDC hdc, int l, int t, int r, int b, COLORREF c) {
  if (r <= l || b <= t) return;
  HBRUSH br = CreateSolidBrush(c);
  RECT rc{l, t, r, b};
  FillRect(hdc, &rc, br);
  DeleteObject(br);
}

// One ring of an edge: top-left and bottom-right colours.
void Ring(HDC hdc, const RECT& r, COLORREF tl, COLORREF br, UINT flags) {
  // The top and left strips stop one pixel short where the right or bottom side is also drawn, so
  // the shared corners take the bottom-right colour. For a full ring on 0,0,10,10 the top covers x
  // 0 to 8 and the right side covers y 0 to 9. If the neighbouring side is absent, the strip runs
  // the full length.
  if (flags & BF_TOP) Solid(hdc, r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1, tl);
  if (flags & BF_LEFT) Solid(hdc, r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0), tl);
  if (flags & BF_BOTTOM) Solid(hdc, r.left, r.bottom - 1, r.right, r.bottom, br);
  if (flags & BF_RIGHT) Solid(hdc, r.right - 1, r.top, r.right, r.bottom, br);
}

// Moves in only the sides that were drawn, so the next ring still reaches the border on a side
// left out.
void Shrink(RECT& r, UINT flags) {
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

// Row i is 2i+1 pixels wide and i counts from the tip towards the base. With size 4 and dir 0 the
// rows lie at cy-2 to cy+1 with widths 1, 3, 5 and 7. The base is therefore 2*size-1 wide, almost
// twice the height.
void Triangle(HDC hdc, int cx, int cy, int size, int dir, COLORREF c) {
  // dir 0 up, 1 down, 2 left, 3 right; rows of a filled arrow head
  for (int i = 0; i < size; ++i) {
    const int half = i;
    switch (dir) {
      case 0: Solid(hdc, cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1, c); break;
      case 1: Solid(hdc, cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1, c); break;
      case 2: Solid(hdc, cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1, c); break;
      default: Solid(hdc, cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1, c); break;
    }
  }
}

}  // namespace

// Works on a copy of the rectangle: each ring is drawn, then the copy shrinks so that the next
// ring and the middle fall inside it. The caller's rectangle changes only with BF_ADJUST.
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc) return FALSE;
  // Recorded with the rectangle as passed in, so this has to come before BF_ADJUST can overwrite
  // it.
  if (Recording(dc)) Rec(dc, OP_DRAWEDGE, {rc->left, rc->top, rc->right, rc->bottom, static_cast<int32_t>(edge), static_cast<int32_t>(flags)});
  RecGuard g(dc);
  RECT r = *rc;
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), hi = GetSysColor(COLOR_3DHILIGHT),
                 shadow = GetSysColor(COLOR_3DSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  // BF_MONO is tested first and so wins over BF_FLAT; both ignore whether the edge is raised or
  // sunken.
  if (flags & BF_MONO) {
    if (edge & BDR_OUTER) Ring(hdc, r, 0, 0, flags), Shrink(r, flags);
    if (edge & BDR_INNER) Ring(hdc, r, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW), flags), Shrink(r, flags);
  } else if (flags & BF_FLAT) {
    if (edge & BDR_OUTER) Ring(hdc, r, shadow, shadow, flags), Shrink(r, flags);
    if (edge & BDR_INNER) Ring(hdc, r, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE), flags), Shrink(r, flags);
  } else {
    const bool soft = flags & BF_SOFT;
    // The outer and inner rings are chosen independently, which is how etched edges arise:
    // EDGE_ETCHED is sunken outside and raised inside, giving shadow then highlight along the top.
    // If both bits of a pair are set, raised wins.
    if (edge & BDR_RAISEDOUTER) Ring(hdc, r, soft ? hi : light, dark, flags), Shrink(r, flags);
    else if (edge & BDR_SUNKENOUTER) Ring(hdc, r, soft ? dark : shadow, hi, flags), Shrink(r, flags);
    if (edge & BDR_RAISEDINNER) Ring(hdc, r, soft ? light : hi, shadow, flags), Shrink(r, flags);
    else if (edge & BDR_SUNKENINNER) Ring(hdc, r, soft ? shadow : dark, light, flags), Shrink(r, flags);
  }
  // Fills what is left after the rings, so it must follow the shrinking or it would cover them.
  if (flags & BF_MIDDLE) Solid(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_3DFACE));
  if (flags & BF_ADJUST) *rc = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_FRAMECONTROL, {rc->left, rc->top, rc->right, rc->bottom, static_cast<int32_t>(type), static_cast<int32_t>(state)});
  RecGuard g(dc);
  RECT r = *rc;
  const bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE, checked = state & DFCS_CHECKED;
  const COLORREF glyph = inactive ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
  // Draws on its own copy, leaving r at full size for centring the glyph afterwards.
  auto face = [&](bool down) {
    RECT f = r;
    DrawEdge(hdc, &f, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  };
  switch (type) {
    case DFC_BUTTON: {
      if (state & DFCS_BUTTONPUSH) {
        face(pushed || checked);
        break;
      }
      // The box is at most 13 pixels, left-aligned and centred vertically. In a 100 by 20
      // rectangle it is 13 square and starts 3 pixels down.
      const int size = std::min<int>(13, std::min(r.right - r.left, r.bottom - r.top));
      RECT box{r.left, r.top + (r.bottom - r.top - size) / 2, r.left + size, 0};
      box.bottom = box.top + size;
      if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
        HBRUSH white = CreateSolidBrush(inactive || pushed ? GetSysColor(COLOR_3DFACE) : GetSysColor(COLOR_WINDOW));
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        HGDIOBJ ob = SelectObject(hdc, white), op = SelectObject(hdc, pen);
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        // The old brush and pen go back first, because a GDI object must not be deleted while it
        // is selected into a DC.
        SelectObject(hdc, ob);
        SelectObject(hdc, op);
        DeleteObject(white);
        DeleteObject(pen);
        if (checked) {
          const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
          Solid(hdc, cx - 2, cy - 1, cx + 2, cy + 2, glyph);
          Solid(hdc, cx - 1, cy - 2, cx + 1, cy + 3, glyph);
        }
        break;
      }
      DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT);
      // The sunken edge is two rings thick, hence the inset of 2; a 13-pixel box leaves a 9 by 9
      // interior.
      RECT in{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
      Solid(hdc, in.left, in.top, in.right, in.bottom,
            inactive || pushed ? GetSysColor(COLOR_3DFACE) : GetSysColor(COLOR_WINDOW));
      if (checked) {  // a tick of three-pixel strokes
        // The offsets are fixed for that 9 by 9 interior. The strokes start at rows 3, 4, 5 going
        // down, then 4, 3, 2, 1 going up, in columns 1 to 7, which leaves a one-pixel margin all
        // round.
        const int x0 = in.left + 1, y0 = in.top + 3;
        for (int i = 0; i < 3; ++i) Solid(hdc, x0 + i, y0 + i, x0 + i + 1, y0 + i + 3, glyph);
        for (int i = 0; i < 4; ++i) Solid(hdc, x0 + 3 + i, y0 + 1 - i, x0 + 4 + i, y0 + 4 - i, glyph);
      }
      break;
    }
    case DFC_SCROLL: {
      // The low byte holds a number, not separate bits, so it is compared whole; DFCS_SCROLLUP is
      // 0 and could not be found with a bit test.
      const UINT kind = state & 0xFF;
      if (kind == DFCS_SCROLLSIZEGRIP) {
        for (int i = 0; i < 3; ++i) {
          const int o = 4 * i + 2;
          Solid(hdc, r.right - o - 1, r.bottom - 1, r.right - o + 1, r.bottom, GetSysColor(COLOR_3DHILIGHT));
        }
        break;
      }
      face(pushed);
      // A pushed arrow moves one pixel right and down to follow the sunken face.
      const int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
      const int size = std::max(2, std::min<int>(r.right - r.left, r.bottom - r.top) / 3);
      const int dir = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
      Triangle(hdc, cx, cy, size, dir, glyph);
      break;
    }
    case DFC_CAPTION: {
      face(pushed);
      const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      const int s = std::max(2, std::min<int>(r.right - r.left, r.bottom - r.top) / 4);
      const UINT kind = state & 0xFF;
      if (kind == DFCS_CAPTIONCLOSE) {
        for (int i = -s; i <= s; ++i) {
          Solid(hdc, cx + i, cy + i, cx + i + 2, cy + i + 1, glyph);
          Solid(hdc, cx + i, cy - i, cx + i + 2, cy - i + 1, glyph);
        }
      } else if (kind == DFCS_CAPTIONMIN) {
        Solid(hdc, cx - s, cy + s - 1, cx + s, cy + s + 1, glyph);
      } else {
        // A window with its thick title line; restore shows two, the front
        // one lower left over the one behind.
        HBRUSH br = CreateSolidBrush(glyph);
        // The face fill comes first so that a window hides whatever lies under it, and the title
        // line goes on last, over the frame. It uses br, which must live until the last window is
        // drawn.
        auto window = [&](RECT b) {
          Solid(hdc, b.left, b.top, b.right, b.bottom, GetSysColor(COLOR_3DFACE));
          FrameRect(hdc, &b, br);
          Solid(hdc, b.left, b.top, b.right, b.top + 2, glyph);
        };
        if (kind == DFCS_CAPTIONRESTORE) {
          // With s = 3, q is 4 and both windows are 5 by 5, offset by 3 pixels each way. The rear
          // one must be drawn first so the front one covers the overlap.
          const int q = s + 1;
          window(RECT{cx - q + 3, cy - q, cx + q, cy + q - 3});
          window(RECT{cx - q, cy - q + 3, cx + q - 3, cy + q});
        } else {
          window(RECT{cx - s, cy - s, cx + s, cy + s});
        }
        DeleteObject(br);
      }
      break;
    }
    case DFC_MENU:
    case DFC_POPUPMENU: {
      const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      // The arrow points right and is sized from the height alone; no face is drawn behind it.
      Triangle(hdc, cx, cy, std::max(2, (r.bottom - r.top) / 3), 3, glyph);
      break;
    }
    default: return FALSE;
  }
  // The inset of 2 matches the two rings of a raised or sunken edge. An unknown type has already
  // returned, so its rectangle stays untouched.
  if (state & DFCS_ADJUSTRECT) *rc = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  return TRUE;
}
