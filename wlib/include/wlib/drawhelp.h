// CGdi: the drawing helper every owner-drawn control and band paints with
// (texts in points and rectangles, framed column bands, lines and filled
// rectangles; each call restores what it selected). CInfoDisp and
// CStaticDisp: window-less text displays that their owner paints from its
// own paint handler. Alignment codes: 0 centred, 1 left, 2 right.
#pragma once

#include <win/geometry.h>
#include <win/types.h>

class CDC;
class CFont;

class CGdi {
 public:
  CGdi();
  ~CGdi();
  void SetFont(CFont* font, CFont* alternate = nullptr);

  void DispString(CDC* dc, CPoint at, char* text, unsigned long colour);
  void DispString3D(CDC* dc, CPoint at, char* text, unsigned long colour, unsigned long shadow);
  void DispRectString(CDC* dc, CRect rect, char* text, short alignment, unsigned long colour);
  // A framed band of count text columns; widths in average character widths.
  // Flags: bit 0 shadow pass allowed, bit 1 outer frame.
  void DispRectFrameString(CDC* dc, CRect rect, short count, char** texts, short* widths, short* alignments,
                           short flags, unsigned long background, unsigned long text, unsigned long shadow,
                           unsigned long light, unsigned long dark, short shadowText = 1, short doubleLines = 1,
                           int useAlternate = 0);
  void DispTitle(CDC* dc, CRect rect, short count, char** texts, short alignment, unsigned long background,
                 unsigned long text, unsigned long shadow, unsigned long light, unsigned long dark);
  void DispListBoxItem(CDC* dc, CRect rect, short count, char** texts, short* widths, short* alignments,
                       unsigned long background, unsigned long text, unsigned long shadow, unsigned long light,
                       unsigned long dark);
  void GetRowRect(CDC* dc, short count, short* widths, short index, short totalWidth, short* left, short* right);
  void Line(CDC* dc, int x1, int y1, int x2, int y2, short width, unsigned long colour);
  void Line(CDC* dc, CRect rect, short width, unsigned long colour);
  void Rect(CDC* dc, CRect rect, short width, unsigned long colour);
  void PolyLine(CDC* dc, POINT* points, short count, short width, unsigned long colour);
  // Outline and fill; right and bottom are covered.
  void FillRect(CDC* dc, CRect rect, unsigned long frame, unsigned long fill);

 private:
  CFont* m_pFont = nullptr;
  CFont* m_pAltFont = nullptr;
};

class CInfoDisp {
 public:
  CInfoDisp(short outerFrame, short textFrame, CFont* font, short alignment, unsigned long textColour,
            short outerOn, unsigned long outerFill, short ownTextBack, unsigned long textBack);
  ~CInfoDisp();
  void SetText(const char* text, CDC* dc);
  void Disp(CDC* dc);
  void Disp2(CDC* dc, CRect rect);
  void LeftMargin(long margin) { m_lLeftMargin = margin; }
  void RightMargin(long margin) { m_lRightMargin = margin; }
  void SetRectColor(unsigned long colour) { m_rgbRectFrame = colour; }

  RECT m_rcDisp{};  // the display rectangle

 protected:
  CInfoDisp();

 private:
  short m_nOuterFrame = 2;
  short m_nTextFrame = 2;
  short m_nAlign = 1;
  CGdi* m_pGdi = nullptr;
  CFont* m_pFont = nullptr;
  char m_szText[512] = {};
  short m_nOuterOn = 0;
  short m_nOwnTextBack = 0;
  COLORREF m_rgbOuterFill = 0;
  COLORREF m_rgbTextBack = 0;
  COLORREF m_rgbText = 0;
  long m_lLeftMargin = 0;
  long m_lRightMargin = 0;
  COLORREF m_rgbRectFrame = 0;
};

class CStaticDisp {
 public:
  CStaticDisp(short frame, CFont* font, CRect rect, short alignment);
  ~CStaticDisp();
  void SetText(const char* text, CDC* dc);
  void Disp(CDC* dc);
  void Disp2(CDC* dc, CRect rect);
  void Enable(int enable) { m_bEnable = enable; }
  void SetTextColor(unsigned long colour) {
    m_rgbText = colour;
    m_nOwnText = 1;
  }
  void SetBackColor(unsigned long colour) {
    m_rgbBack = colour;
    m_nOwnBack = 1;
  }
  void SetLineColor(unsigned long colour) { m_rgbLine = colour; }
  void SetDispRect(const CRect& rect) { m_rcDisp = rect; }
  void SetDispRect(const RECT& rect) { m_rcDisp = rect; }

  RECT m_rcDisp{};

 protected:
  CStaticDisp();

 private:
  short m_nFrame = 2;
  short m_nAlign = 1;
  CGdi* m_pGdi = nullptr;
  CFont* m_pFont = nullptr;
  char m_szText[256] = {};
  short m_nOwnBack = 0;
  COLORREF m_rgbBack = 0;
  int m_bEnable = 1;
  short m_nOwnText = 0;
  COLORREF m_rgbText = 0;
  COLORREF m_rgbLine = 0;
};
