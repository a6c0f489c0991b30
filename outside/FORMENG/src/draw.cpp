// Drawing a filled form through GDI: the same calls serve the screen, a
// page metafile and the PDF printer, so every output shows one page.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crf.h"
#include "gdi/gdi.h"
#include "win/paths.h"

namespace formeng {

namespace {

// 8x8 one-bit patterns for the textures (rows from the top, bit 7 left).
struct Pattern {
  int kind;  // 0 solid grey, 1 hatch, 2 bitmap
  int value;  // grey level, hatch style
  unsigned char bits[8];
};
const Pattern kPatterns[14] = {
    {0, -1, {}},                                            // 0 none
    {0, 0, {}},                                             // 1 black
    {0, 64, {}},                                            // 2 dark grey
    {0, 128, {}},                                           // 3 grey
    {0, 192, {}},                                           // 4 light grey
    {0, 224, {}},                                           // 5 pale grey
    {1, HS_HORIZONTAL, {}},                                 // 6 horizontal lines
    {1, HS_VERTICAL, {}},                                   // 7 vertical lines
    {2, 0, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},  // 8 dots
    {2, 0, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},  // 9 sparse dots
    {0, 208, {}},                                           // 10 tint for dots in PDF
    {0, 236, {}},                                           // 11 tint for sparse dots in PDF
    {1, HS_CROSS, {}},                                      // 12 cross lines
    {1, HS_DIAGCROSS, {}},                                  // 13 diagonal cross
};

struct Map {
  double sx, sy;  // device units per 0.01 mm
  long ox, oy;    // margins, 0.01 mm
  int X(long v) const { return static_cast<int>(std::lround((v + ox) * sx)); }
  int Y(long v) const { return static_cast<int>(std::lround((v + oy) * sy)); }
  int W(long v) const { return static_cast<int>(std::lround(v * sx)); }
};

RECT Rect(const Map& m, long x, long y, long w, long h) { return RECT{m.X(x), m.Y(y), m.X(x + w), m.Y(y + h)}; }

bool Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The text in lines no wider than `room`, broken between characters.
std::vector<std::string> Lines(HDC hdc, const std::string& s, int room) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < s.size();) {
    const size_t n = Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    std::string next = out.back() + s.substr(i, n);
    SIZE ext{};
    GetTextExtentPoint32A(hdc, next.c_str(), static_cast<int>(next.size()), &ext);
    if (ext.cx > room && !out.back().empty()) out.emplace_back(s.substr(i, n));
    else out.back() = std::move(next);
    i += n;
  }
  return out;
}

void Text(HDC hdc, const Map& m, const Element& e, const RECT& rc, const std::string& s) {
  if (s.empty()) return;
  int height = -static_cast<int>(std::lround(e.size10 / 10.0 / 72.0 * 2540.0 * m.sy));
  auto font = [&] {
    return CreateFontA(height, 0, 0, 0, e.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                       e.face.c_str());
  };
  HFONT f = font();
  HGDIOBJ old = SelectObject(hdc, f);
  UINT fmt = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
  fmt |= e.align == 'c' ? DT_CENTER : e.align == 'r' ? DT_RIGHT : DT_LEFT;
  std::vector<std::string> lines{s};
  if (e.fit) {
    // Too wide for its box: broken into as many lines as the box is high,
    // and smaller while that is not enough; clipped to the box always.
    const int room = rc.right - rc.left, tall = rc.bottom - rc.top;
    fmt &= ~static_cast<UINT>(DT_NOCLIP);
    SIZE whole{};
    GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &whole);
    if (whole.cx > room && whole.cx * 3 <= room * 4 && room > 0) {
      // A little too wide (a date, a number): a quarter smaller at most, on one line.
      height = std::min(-2, static_cast<int>(height * 0.97 * room / whole.cx));
      SelectObject(hdc, old);
      DeleteObject(f);
      f = font();
      old = SelectObject(hdc, f);
    }
    for (int step = 0; room > 0 && step < 20; ++step) {
      lines = Lines(hdc, s, room);
      SIZE ext{};
      GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &ext);
      if (lines.size() == 1 || static_cast<long>(lines.size()) * ext.cy <= tall || height >= -2) break;
      height = std::min(-2, static_cast<int>(height * 0.9));
      SelectObject(hdc, old);
      DeleteObject(f);
      f = font();
      old = SelectObject(hdc, f);
    }
  }
  if (lines.size() == 1) {
    fmt |= e.valign == 't' ? DT_TOP : e.valign == 'b' ? DT_BOTTOM : DT_VCENTER;
    RECT r = rc;
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &r, fmt);
  } else {
    SIZE ext{};
    GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &ext);
    const long block = static_cast<long>(lines.size()) * ext.cy, tall = rc.bottom - rc.top;
    long y = e.valign == 't' ? rc.top : e.valign == 'b' ? rc.bottom - block : rc.top + (tall - block) / 2;
    y = std::max<long>(y, rc.top);
    for (const std::string& l : lines) {
      RECT r{rc.left, static_cast<LONG>(y), rc.right, static_cast<LONG>(std::min<long>(y + ext.cy, rc.bottom))};
      if (r.top >= r.bottom) break;
      DrawTextA(hdc, l.c_str(), static_cast<int>(l.size()), &r, fmt | DT_TOP);
      y += ext.cy;
    }
  }
  SelectObject(hdc, old);
  DeleteObject(f);
}

void Image(HDC hdc, const RECT& rc, const std::string& file) {
  if (file.empty()) return;
  const std::string host = file[0] == '/' ? file : wp::ToHostPath(file);
  HBITMAP b = host.empty() ? nullptr : wp::LoadImageFile(host.c_str());
  if (!b) return;  // a missing picture leaves its box empty, as on paper
  BITMAP bm{};
  GetObject(b, sizeof bm, &bm);
  HDC src = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(src, b);
  SetStretchBltMode(hdc, HALFTONE);
  StretchBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, src, 0, 0, bm.bmWidth, bm.bmHeight,
             SRCCOPY);
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(b);
}

}  // namespace

HBRUSH FillBrush(int pattern) {
  if (pattern < 1 || pattern > 13) return nullptr;
  const Pattern& p = kPatterns[pattern];
  if (p.kind == 0) return CreateSolidBrush(RGB(p.value, p.value, p.value));
  if (p.kind == 1) return CreateHatchBrush(p.value, RGB(0, 0, 0));
  // A monochrome bitmap pattern: set bits draw black.
  WORD rows[8];
  for (int i = 0; i < 8; ++i) rows[i] = static_cast<unsigned char>(~p.bits[i]);  // the row's first byte; 0 bits paint black
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH br = CreatePatternBrush(bm);
  DeleteObject(bm);
  return br;
}

void DrawForm(const Form& form, HDC hdc, int zoom) {
  const double z = (zoom > 0 ? zoom : 100) / 100.0;
  const int dx = GetDeviceCaps(hdc, LOGPIXELSX), dy = GetDeviceCaps(hdc, LOGPIXELSY);
  Map m{dx / 2540.0 * z, dy / 2540.0 * z, form.left, form.top};
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  for (const Element& e : form.elements) {
    if (!e.visible || !form.parts[e.part].enabled) continue;
    const RECT rc = Rect(m, e.x, e.y, e.w, e.h);
    switch (e.type) {
      case kLine: {
        HPEN pen = CreatePen(e.dash ? PS_DASH : PS_SOLID, std::max(1, m.W(e.pen)), RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(hdc, pen);
        MoveToEx(hdc, m.X(e.x), m.Y(e.y), nullptr);
        LineTo(hdc, m.X(e.x + e.w), m.Y(e.y + e.h));
        SelectObject(hdc, old);
        DeleteObject(pen);
        break;
      }
      case kBox: {
        if (HBRUSH br = FillBrush(e.curFill)) {
          FillRect(hdc, &rc, br);
          DeleteObject(br);
        }
        if (e.pen > 0) {
          HPEN pen = CreatePen(e.dash ? PS_DASH : PS_SOLID, std::max(1, m.W(e.pen)), RGB(0, 0, 0));
          HGDIOBJ op = SelectObject(hdc, pen), ob = SelectObject(hdc, GetStockObject(NULL_BRUSH));
          Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
          SelectObject(hdc, ob);
          SelectObject(hdc, op);
          DeleteObject(pen);
        }
        break;
      }
      case kText: Text(hdc, m, e, rc, e.value); break;
      case kCells:
        for (const auto& [at, s] : e.cells) {
          const long cw = e.w / e.cols, ch = e.h / e.rows;
          Text(hdc, m, e, Rect(m, e.x + (at.second - 1) * cw, e.y + (at.first - 1) * ch, cw, ch), s);
        }
        break;
      case kImage: Image(hdc, rc, e.value); break;
    }
  }
  for (const PlacedImage& i : form.images) Image(hdc, Rect(m, i.x, i.y, i.w, i.h), i.file);
}

}  // namespace formeng
