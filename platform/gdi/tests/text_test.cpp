// Text: face mapping, LOGFONT heights, stable metrics and extents, and the
// DrawText rules (alignment, centring, word breaks, ellipsis, prefixes).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/gdi.h"

namespace {

HFONT Font(const char* face, int height, int weight = FW_NORMAL) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
}

struct TextCanvas {
  TextCanvas(const char* face, int height, int w = 200, int h = 60) : dc(wp::CreateCanvasDC(w, h)) {
    font = Font(face, height);
    SelectObject(dc, font);
  }
  ~TextCanvas() {
    DeleteDC(dc);
    DeleteObject(font);
  }
  int Width(const char* s) {
    SIZE sz;
    GetTextExtentPoint32(dc, s, static_cast<int>(std::strlen(s)), &sz);
    return sz.cx;
  }
  HDC dc;
  HFONT font;
};

TEST(Text, HeightsAndMetrics) {
  // A negative height is the character height, a positive one the cell height.
  for (int h : {12, 16, 24}) {
    TextCanvas a("ＭＳ ゴシック", -h), b("ＭＳ ゴシック", h);
    TEXTMETRIC ta, tb;
    ASSERT_TRUE(GetTextMetrics(a.dc, &ta));
    ASSERT_TRUE(GetTextMetrics(b.dc, &tb));
    EXPECT_EQ(ta.tmHeight - ta.tmInternalLeading, h);
    EXPECT_EQ(tb.tmHeight, h);
    EXPECT_EQ(ta.tmHeight, ta.tmAscent + ta.tmDescent);
    EXPECT_EQ(ta.tmAveCharWidth, h / 2);
    EXPECT_EQ(ta.tmMaxCharWidth, h);
    EXPECT_EQ(ta.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(ta.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // fixed pitch
  }
  TextCanvas p("ＭＳ Ｐゴシック", -12);
  TEXTMETRIC tp;
  GetTextMetrics(p.dc, &tp);
  EXPECT_NE(tp.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
}

TEST(Text, ExtentsFollowTheIpaFonts) {
  TextCanvas g("ＭＳ ゴシック", -12);
  struct Case {
    const char* text;
    int width;
  } cases[] = {{"A", 6}, {"ABC", 18}, {"あ", 12}, {"給与明細", 48}, {"ｱｲｳ", 18}, {"ＡＢ", 24}, {"", 0},
               {"1,234円", 6 * 5 + 12}};
  for (const Case& c : cases) EXPECT_EQ(g.Width(c.text), c.width) << c.text;
  // The proportional face is narrower for "i" than for "W", and the same
  // text measures the same every time and in every DC.
  TextCanvas p("ＭＳ Ｐゴシック", -12), q("MS PGothic", -12);
  EXPECT_LT(p.Width("i"), p.Width("W"));
  EXPECT_EQ(p.Width("支給額 Total"), q.Width("支給額 Total"));
  EXPECT_EQ(p.Width("支給額 Total"), p.Width("支給額 Total"));
  SIZE sz;
  GetTextExtentPoint32(p.dc, "ab", 2, &sz);
  EXPECT_EQ(sz.cx, p.Width("a") + p.Width("b"));
  // Mincho is its own face.
  TextCanvas m("ＭＳ 明朝", -12);
  EXPECT_EQ(m.Width("あ"), 12);
  char face[LF_FACESIZE];
  GetTextFace(m.dc, sizeof face, face);
  EXPECT_STREQ(face, "ＭＳ 明朝");
}

TEST(Text, DrawTextCases) {
  TextCanvas c("ＭＳ ゴシック", -12, 300, 200);
  struct Case {
    const char* text;
    RECT rc;
    UINT fmt;
    RECT expect;  // after DT_CALCRECT
    int height;
  } cases[] = {
      {"ABCD", {0, 0, 100, 50}, DT_SINGLELINE, {0, 0, 24, 12}, 12},
      {"AB\nCD", {0, 0, 100, 50}, 0, {0, 0, 12, 24}, 24},
      {"AB\r\nCDE", {10, 10, 100, 50}, 0, {10, 10, 28, 34}, 24},
      {"AA BB CC", {0, 0, 30, 100}, DT_WORDBREAK, {0, 0, 30, 24}, 24},
      {"AA BB CC", {0, 0, 29, 100}, DT_WORDBREAK, {0, 0, 12, 36}, 36},
      {"あいうえお", {0, 0, 30, 100}, DT_WORDBREAK, {0, 0, 24, 36}, 36},
      // A full stop never begins a line, nor an opening bracket ends one:
      // あい|う。え|お and あ|「い|う」|え.
      {"あいう。えお", {0, 0, 36, 100}, DT_WORDBREAK, {0, 0, 36, 36}, 36},
      {"あ「いう」え", {0, 0, 24, 100}, DT_WORDBREAK, {0, 0, 24, 48}, 48},
      {"画面でデータ", {0, 0, 36, 100}, DT_WORDBREAK, {0, 0, 36, 24}, 24},
      {"&File", {0, 0, 100, 50}, DT_SINGLELINE, {0, 0, 24, 12}, 12},
      {"&File", {0, 0, 100, 50}, DT_SINGLELINE | DT_NOPREFIX, {0, 0, 30, 12}, 12},
      {"A&&B", {0, 0, 100, 50}, DT_SINGLELINE, {0, 0, 18, 12}, 12},
      {"LONGWORD", {0, 0, 20, 100}, DT_WORDBREAK, {0, 0, 48, 12}, 12},
  };
  for (const Case& k : cases) {
    RECT r = k.rc;
    const int h = DrawText(c.dc, k.text, -1, &r, k.fmt | DT_CALCRECT);
    EXPECT_EQ(h, k.height) << k.text;
    EXPECT_EQ(r.left, k.expect.left) << k.text;
    EXPECT_EQ(r.top, k.expect.top) << k.text;
    EXPECT_EQ(r.right, k.expect.right) << k.text;
    EXPECT_EQ(r.bottom, k.expect.bottom) << k.text;
  }
}

// Ink columns and rows of what DrawText painted.
RECT Ink(HDC dc, int w, int h) {
  RECT r{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

TEST(Text, DrawTextPlacesAndClips) {
  struct Case {
    UINT fmt;
    int minLeft, maxRight, minTop, maxBottom;
  } cases[] = {
      {DT_SINGLELINE | DT_LEFT, 0, 24, 0, 12},
      {DT_SINGLELINE | DT_RIGHT, 76, 100, 0, 12},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 38, 62, 19, 31},
      {DT_SINGLELINE | DT_BOTTOM, 0, 24, 38, 50},
  };
  for (const Case& k : cases) {
    TextCanvas c("ＭＳ ゴシック", -12, 100, 50);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 100, 50};
    DrawText(c.dc, "ABCD", -1, &r, k.fmt);
    RECT ink = Ink(c.dc, 100, 50);
    EXPECT_GE(ink.left, k.minLeft) << k.fmt;
    EXPECT_LE(ink.right, k.maxRight) << k.fmt;
    EXPECT_GE(ink.top, k.minTop) << k.fmt;
    EXPECT_LE(ink.bottom, k.maxBottom) << k.fmt;
  }
  // End ellipsis keeps the text inside the rectangle; without it the text is clipped.
  TextCanvas c("ＭＳ ゴシック", -12, 100, 20);
  RECT r{0, 0, 40, 20};
  RECT calc = r;
  DrawText(c.dc, "ABCDEFGHIJ", -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(calc.right, 40);
  DrawText(c.dc, "ABCDEFGHIJ", -1, &r, DT_SINGLELINE);
  EXPECT_LE(Ink(c.dc, 100, 20).right, 40);
}

TEST(Text, ExtTextOutOpaqueClipAndDx) {
  TextCanvas c("ＭＳ ゴシック", -12, 100, 30);
  SetBkColor(c.dc, RGB(255, 255, 0));
  RECT r{5, 5, 30, 25};
  ExtTextOut(c.dc, 5, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr);
  EXPECT_EQ(GetPixel(c.dc, 29, 24), RGB(255, 255, 0));
  for (int y = 0; y < 30; ++y) EXPECT_EQ(GetPixel(c.dc, 30, y), RGB(255, 255, 255));
  // A dx array spreads the characters; one entry per byte.
  TextCanvas d("ＭＳ ゴシック", -12, 200, 20);
  SetBkMode(d.dc, TRANSPARENT);
  const INT dx[4] = {40, 0, 40, 0};
  ExtTextOut(d.dc, 0, 0, 0, nullptr, "ああ", 4, dx);
  RECT ink = Ink(d.dc, 200, 20);
  EXPECT_GE(ink.right, 41);
  EXPECT_LE(ink.right, 53);
  // TA_UPDATECP moves the current position by the text width.
  SetTextAlign(d.dc, TA_UPDATECP);
  MoveToEx(d.dc, 10, 0, nullptr);
  TextOut(d.dc, 0, 0, "AB", 2);
  POINT p;
  GetCurrentPositionEx(d.dc, &p);
  EXPECT_EQ(p.x, 22);
}

}  // namespace
