// The drawing helper and the window-less text displays. Every operation
// restores the font, pen, brush, text colour and background mode it changed,
// so that callers can mix them freely inside one paint handler.
#include <wlib/drawhelp.h>

#include <cstring>
#include <new>
#include <vector>

#include <gdi/afxgdi.h>

namespace {

// Selects the font (when one is set) and remembers what to restore.
class TextState {
 public:
  // The colour and mode are read here, so the object must be created before the caller changes
  // either. The device context must not be null and has to outlive it.
  TextState(CDC* dc, CFont* font) : m_dc(dc) {
    // Without a font m_oldFont stays null, which tells the destructor that there is no font to put
    // back.
    if (font) m_oldFont = dc->SelectObject(font);
    m_oldColour = dc->GetTextColor();
    m_oldMode = dc->GetBkMode();
  }
  // Runs on every way out of the drawing method, early returns included.
  ~TextState() {
    m_dc->SetTextColor(m_oldColour);
    m_dc->SetBkMode(m_oldMode);
    if (m_oldFont) m_dc->SelectObject(m_oldFont);
  }

 private:
  CDC* m_dc;
  CFont* m_oldFont = nullptr;
  COLORREF m_oldColour;
  int m_oldMode;
};

int TextWidth(CDC* dc, const char* text) {
  // Null and empty texts count as zero wide without asking the device context.
  if (!text || !*text) return 0;
  return dc->GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
}

// Pixel widths of count columns over a band: each column's width in
// average characters plus one equal share of what is left (negative when
// the band is too narrow).
std::vector<int> ColumnPixels(CDC* dc, short count, const short* widths, int bandWidth) {
  // The metrics belong to the font selected at this moment, so callers select theirs first;
  // another font would give other column widths.
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  std::vector<int> px(static_cast<size_t>(count > 0 ? count : 0));
  if (count <= 0) return px;
  int fixed = 0;
  // Without a widths array every column counts as zero characters and the band is split evenly.
  for (int i = 0; i < count; ++i) fixed += (widths ? widths[i] : 0) * tm.tmAveCharWidth;
  // Widths of 10 and 20 characters at 8 pixels in a 300 pixel band: fixed is 240, extra is 30, and
  // the columns become 110 and 190. The remainder of the division is not handed out.
  int extra = (bandWidth - fixed) / count;
  for (int i = 0; i < count; ++i) px[static_cast<size_t>(i)] = (widths ? widths[i] : 0) * tm.tmAveCharWidth + extra;
  return px;
}

void Edge(CGdi& gdi, CDC* dc, int x1, int y1, int x2, int y2, short width, COLORREF c) {
  gdi.Line(dc, x1, y1, x2, y2, width, c);
}

}  // namespace

// ---- CGdi -------------------------------------------------------------------------

CGdi::CGdi() = default;
CGdi::~CGdi() = default;

// Both fonts are borrowed: the class never deletes them, so they must stay valid while it draws.
// The alternate is used only where DispRectFrameString is asked for it.
void CGdi::SetFont(CFont* font, CFont* alternate) {
  m_pFont = font;
  m_pAltFont = alternate;
}

void CGdi::DispString(CDC* dc, CPoint at, char* text, unsigned long colour) {
  if (!dc || !text) return;
  // Declared before the colour and mode are set, so that it records the caller's values.
  TextState st(dc, m_pFont);
  dc->SetTextColor(static_cast<COLORREF>(colour));
  dc->SetBkMode(TRANSPARENT);
  dc->TextOut(at.x, at.y, text, static_cast<int>(std::strlen(text)));
}

void CGdi::DispString3D(CDC* dc, CPoint at, char* text, unsigned long colour, unsigned long shadow) {
  // The shadow goes first, one pixel right and down, so that the text proper paints over it.
  DispString(dc, CPoint(at.x + 1, at.y + 1), text, shadow);
  DispString(dc, at, text, colour);
}

// Draws one line of text, centred vertically. Alignment 0 centres it, 2 sets it to the right and
// any other value to the left.
void CGdi::DispRectString(CDC* dc, CRect rect, char* text, short alignment, unsigned long colour) {
  if (!dc || !text) return;
  TextState st(dc, m_pFont);
  dc->SetTextColor(static_cast<COLORREF>(colour));
  dc->SetBkMode(TRANSPARENT);
  CRect work(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
  int len = static_cast<int>(std::strlen(text));
  int free = work.Width() - dc->GetTextExtent(text, len).cx;
  // A text wider than the box starts at the left edge whatever its alignment, so its beginning
  // stays readable and its end is clipped. With 98 pixels of room and a 60 pixel text, free is 38
  // and centring moves it by 19.
  if (free < 0) free = 0;
  int x = work.left;
  if (alignment == 0) x += free / 2;
  else if (alignment == 2) x += free;
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  int y = work.top;
  int dy = work.Height() - tm.tmHeight;
  // A font taller than the box leaves y at the top instead of moving the text above it.
  if (dy > 0) y += dy / 2;
  // Clips to the full rectangle, not to the area reduced by one pixel that was used for placing.
  dc->ExtTextOut(x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(len), nullptr);
}

void CGdi::DispRectFrameString(CDC* dc, CRect rect, short count, char** texts, short* widths, short* alignments,
                               short flags, unsigned long background, unsigned long text, unsigned long shadow,
                               unsigned long light, unsigned long dark, short shadowText, short doubleLines,
                               int useAlternate) {
  // Paints from back to front: background, texts, outer frame, column separators. In flags, bit 1
  // allows the text shadow and bit 2 draws the outer frame.
  if (!dc) return;
  CFont* font = m_pFont;
  // The alternate replaces the main font only when both are set; without a main font the one
  // already in the device context is used.
  if (font && useAlternate == 1 && m_pAltFont) font = m_pAltFont;
  TextState st(dc, font);
  {
    CBrush brush;
    // If the brush cannot be made nothing at all is drawn, and the TextState above still restores
    // the context.
    if (!brush.CreateSolidBrush(static_cast<COLORREF>(background))) return;
    dc->FillRect(&rect, &brush);
  }
  // The background already covers the full rectangle; the columns share only the part from 0 on. A
  // band from -20 to 200 is divided as 200 pixels, not 220.
  if (rect.left < 0) rect.left = 0;
  // Must follow the font selection, since the widths are counted in that font's average
  // characters.
  std::vector<int> px = ColumnPixels(dc, count, widths, rect.Width());
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  if (texts) {
    dc->SetBkMode(TRANSPARENT);
    // Pass 1 draws the shadow and pass 0 the text on top of it. The pass number is also the pixel
    // offset, so both share one layout. The shadow needs shadowText as well as flag bit 1.
    for (int pass = 1; pass >= 0; --pass) {
      if (pass == 1 && !(shadowText != 0 && (flags & 1))) continue;
      dc->SetTextColor(static_cast<COLORREF>(pass == 1 ? shadow : text));
      int x0 = rect.left + 1;
      for (int i = 0; i < count; ++i) {
        const char* s = texts[i] ? texts[i] : "";
        int w = px[static_cast<size_t>(i)];
        int free = w - TextWidth(dc, s) - 1;
        // A text too wide for its column starts at the column's left edge; it is not clipped and
        // can run into the next one.
        if (free < 0) free = 0;
        int x = x0;
        // Without an alignments array every column is set to the left.
        short a = alignments ? alignments[i] : 1;
        if (a == 0) x += free / 2;
        else if (a == 2) x += free;
        else if (a == 3) x += tm.tmAveCharWidth / 2 + free;
        // An empty column draws nothing but still advances x0, so the following columns keep their
        // places.
        if (*s) dc->TextOut(x + pass + 1, rect.top + 1 + pass, s, static_cast<int>(std::strlen(s)));
        x0 += w;
      }
    }
  }
  if (flags & 2) {
    POINT lt[3] = {{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}};
    PolyLine(dc, lt, 3, 1, light);
    // The dark right and bottom edges need exactly 1, whereas the dark separators below are drawn
    // for any value but 0.
    if (doubleLines == 1) {
      POINT rb[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
      PolyLine(dc, rb, 3, 1, dark);
    }
  }
  // Starts and steps like the text columns, so each separator falls on the border between two of
  // them. The loop stops one short because the last column has no separator after it.
  int x = rect.left + 1;
  for (int i = 0; i + 1 < count; ++i) {
    x += px[static_cast<size_t>(i)];
    if (doubleLines != 0) Line(dc, x, rect.top, x, rect.bottom, 1, dark);
    Line(dc, x + 1, rect.top, x + 1, rect.bottom, 1, light);
  }
}

void CGdi::DispTitle(CDC* dc, CRect rect, short count, char** texts, short alignment, unsigned long background,
                     unsigned long text, unsigned long shadow, unsigned long light, unsigned long dark) {
  // Each column is as many characters wide as its title is long, and the space left over is shared
  // equally by DispRectFrameString.
  if (count < 0) return;
  // The extra element keeps the size above zero for a count of 0. A failed allocation gives null,
  // which skips the drawing and is harmless to delete.
  short* widths = new (std::nothrow) short[static_cast<size_t>(count) + 1];
  short* aligns = new (std::nothrow) short[static_cast<size_t>(count) + 1];
  if (widths && aligns) {
    for (int i = 0; i < count; ++i) {
      widths[i] = static_cast<short>(texts && texts[i] ? std::strlen(texts[i]) : 0);
      aligns[i] = alignment;
    }
    // Flags 3 asks for both the shadow and the outer frame.
    DispRectFrameString(dc, rect, count, texts, widths, aligns, 3, background, text, shadow, light, dark, 1, 1, 0);
  }
  delete[] widths;
  delete[] aligns;
}

void CGdi::DispListBoxItem(CDC* dc, CRect rect, short count, char** texts, short* widths, short* alignments,
                           unsigned long background, unsigned long text, unsigned long shadow, unsigned long light,
                           unsigned long dark) {
  // With flags 0 there is neither outer frame nor shadow, although shadowText is passed as 1; the
  // column separators are still drawn.
  DispRectFrameString(dc, rect, count, texts, widths, alignments, 0, background, text, shadow, light, dark, 1, 1, 0);
}

void CGdi::GetRowRect(CDC* dc, short count, short* widths, short index, short totalWidth, short* left, short* right) {
  // An index outside the columns leaves both outputs as they were, so the caller should give them
  // a value beforehand.
  if (!dc || index < 0 || index >= count) return;
  TextState st(dc, m_pFont);
  // Uses the main font and the same calculation as the drawing, so the result fits the drawn
  // columns if the widths and the total width are the same.
  std::vector<int> px = ColumnPixels(dc, count, widths, totalWidth);
  // Positions count from the left edge of the band and begin at 1, as the drawn columns do. For
  // columns of 110 and 190 pixels, index 1 gives 111 and 301.
  int l = 1;
  for (int i = 0; i < index; ++i) l += px[static_cast<size_t>(i)];
  if (left) *left = static_cast<short>(l);
  if (right) *right = static_cast<short>(l + px[static_cast<size_t>(index)]);
}

void CGdi::Line(CDC* dc, int x1, int y1, int x2, int y2, short width, unsigned long colour) {
  if (!dc) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, width, static_cast<COLORREF>(colour))) return;
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  // The old pen has to go back before the local pen is destroyed, because a GDI object must not be
  // deleted while it is selected.
  dc->SelectObject(old);
}

void CGdi::Line(CDC* dc, CRect rect, short width, unsigned long colour) {
  // Joins the top left corner to the bottom right one: a diagonal, or a straight line if the
  // rectangle has no height or no width.
  Line(dc, rect.left, rect.top, rect.right, rect.bottom, width, colour);
}

void CGdi::Rect(CDC* dc, CRect rect, short width, unsigned long colour) {
  // The sides run round in one direction, each starting where the last one ended. LineTo leaves
  // out its end point, so the next side fills in the corner.
  Line(dc, rect.left, rect.top, rect.right, rect.top, width, colour);
  Line(dc, rect.right, rect.top, rect.right, rect.bottom, width, colour);
  Line(dc, rect.right, rect.bottom, rect.left, rect.bottom, width, colour);
  Line(dc, rect.left, rect.bottom, rect.left, rect.top, width, colour);
}

void CGdi::PolyLine(CDC* dc, POINT* points, short count, short width, unsigned long colour) {
  // Fewer than two points make no line.
  if (!dc || !points || count < 2) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, width, static_cast<COLORREF>(colour))) return;
  CPen* old = dc->SelectObject(&pen);
  dc->Polyline(points, count);
  dc->SelectObject(old);
}

void CGdi::FillRect(CDC* dc, CRect rect, unsigned long frame, unsigned long fill) {
  if (!dc) return;
  CPen pen;
  CBrush brush;
  // Both objects must exist before either is selected, so a failure leaves the device context
  // untouched.
  if (!pen.CreatePen(PS_SOLID, 1, static_cast<COLORREF>(frame)) ||
      !brush.CreateSolidBrush(static_cast<COLORREF>(fill)))
    return;
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  // Rectangle leaves out the right and bottom edge, so one is added to make the frame fall on
  // rect.right and rect.bottom.
  dc->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// ---- frames of the displays --------------------------------------------------------

namespace {

// Frame of a display: kinds 0 sunken, 1 raised, 3 bottom edge (CStaticDisp)
// or a rectangle (CInfoDisp), 4 top and left, 5 bottom in the line colour.
void DrawFrame(CGdi& gdi, CDC* dc, const RECT& r, short kind, short width, bool info, COLORREF line,
               COLORREF rectColour) {
  // Read at every drawing, so a change of the system colours shows at the next paint.
  COLORREF dk = GetSysColor(COLOR_3DDKSHADOW), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
  switch (kind) {
    case 0:
    case 1: {
      // Sunken has the dark colour above and to the left and the light one below and to the right;
      // raised swaps them.
      COLORREF tl = kind == 0 ? dk : hi, br = kind == 0 ? hi : dk;
      Edge(gdi, dc, r.left, r.top, r.right, r.top, width, tl);
      Edge(gdi, dc, r.left, r.top, r.left, r.bottom, width, tl);
      Edge(gdi, dc, r.left, r.bottom, r.right, r.bottom, width, br);
      Edge(gdi, dc, r.right, r.top, r.right, r.bottom, width, br);
      break;
    }
    case 3:
      if (info) gdi.Rect(dc, CRect(r), 1, rectColour);
      else Edge(gdi, dc, r.left, r.bottom, r.right, r.bottom, width, dk);
      break;
    case 4:
      // Kinds 4 and 5 draw nothing for a CInfoDisp.
      if (!info) {
        Edge(gdi, dc, r.left, r.top, r.right, r.top, width, line);
        Edge(gdi, dc, r.left, r.top, r.left, r.bottom, width, line);
      }
      break;
    case 5:
      if (!info) Edge(gdi, dc, r.left, r.bottom, r.right, r.bottom, width, line);
      break;
    // Other kinds, 2 among them, have no frame.
    default:
      break;
  }
}

void Fill(CDC* dc, const CRect& r, COLORREF c) {
  CBrush b;
  if (b.CreateSolidBrush(c)) dc->FillRect(&r, &b);
}

void CopyText(char* dst, size_t cap, const char* src) {
  if (!src) src = "";
  size_t n = std::strlen(src);
  // Keeps one byte for the terminator: ten characters into a buffer of 8 become seven and a zero.
  // The capacity must be at least 1.
  if (n >= cap) n = cap - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

// ---- CInfoDisp -------------------------------------------------------------------

CInfoDisp::CInfoDisp() = default;

CInfoDisp::CInfoDisp(short outerFrame, short textFrame, CFont* font, short alignment, unsigned long textColour,
                     short outerOn, unsigned long outerFill, short ownTextBack, unsigned long textBack)
    : m_nOuterFrame(outerFrame),
      m_nTextFrame(textFrame),
      m_nAlign(alignment),
      m_pFont(font),
      m_nOuterOn(outerOn),
      m_nOwnTextBack(ownTextBack),
      m_rgbOuterFill(static_cast<COLORREF>(outerFill)),
      m_rgbTextBack(static_cast<COLORREF>(textBack)),
      m_rgbText(static_cast<COLORREF>(textColour)),
      m_rgbRectFrame(GetSysColor(COLOR_3DDKSHADOW)) {
  // If this allocation fails the object can still be used, but Disp2 then draws nothing. The font
  // stays the caller's property.
  m_pGdi = new (std::nothrow) CGdi;
  if (m_pGdi) m_pGdi->SetFont(font);
}

CInfoDisp::~CInfoDisp() { delete m_pGdi; }

void CInfoDisp::SetText(const char* text, CDC* dc) {
  // The text is kept even when dc is null, so it can be set early and painted by a later Disp.
  CopyText(m_szText, sizeof m_szText, text);
  Disp(dc);
}

void CInfoDisp::Disp(CDC* dc) { Disp2(dc, CRect(m_rcDisp)); }

// Draws at the given place without remembering it; Disp goes on using m_rcDisp.
void CInfoDisp::Disp2(CDC* dc, CRect rect) {
  if (!dc || !m_pGdi) return;
  if (m_nOuterOn == 1) {
    Fill(dc, rect, m_rgbOuterFill);
    DrawFrame(*m_pGdi, dc, rect, m_nOuterFrame, 2, true, 0, m_rgbRectFrame);
  }
  TEXTMETRIC tm{};
  {
    // The height must be measured in the display's own font. The old font goes back at once, since
    // DispRectString selects the font for itself.
    CFont* old = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
    dc->GetTextMetrics(&tm);
    if (old) dc->SelectObject(old);
  }
  CRect box = rect;
  // In a tall rectangle the text box becomes a single line at the bottom: with a bottom of 40 and
  // a text height of 16 it runs from 22 to 39. In a low one it keeps the full height.
  if (rect.Height() >= tm.tmHeight + 2) {
    box.bottom = rect.bottom - 1;
    box.top = rect.bottom - tm.tmHeight - 2;
  }
  // The margins narrow the text box only; the outer fill and frame have already been drawn at full
  // width.
  box.left += m_lLeftMargin;
  box.right -= m_lRightMargin;
  COLORREF back = m_nOwnTextBack == 1 ? m_rgbTextBack : GetSysColor(COLOR_BTNFACE);
  Fill(dc, box, back);
  DrawFrame(*m_pGdi, dc, box, m_nTextFrame, 2, true, 0, m_rgbRectFrame);
  m_pGdi->DispRectString(dc, box, m_szText, m_nAlign, m_rgbText);
}

// ---- CStaticDisp ---------------------------------------------------------------

CStaticDisp::CStaticDisp() = default;

CStaticDisp::CStaticDisp(short frame, CFont* font, CRect rect, short alignment)
    : m_rcDisp(rect), m_nFrame(frame), m_nAlign(alignment), m_pFont(font) {
  m_pGdi = new (std::nothrow) CGdi;
  if (m_pGdi) m_pGdi->SetFont(font);
}

CStaticDisp::~CStaticDisp() { delete m_pGdi; }

void CStaticDisp::SetText(const char* text, CDC* dc) {
  CopyText(m_szText, sizeof m_szText, text);
  Disp(dc);
}

void CStaticDisp::Disp(CDC* dc) { Disp2(dc, CRect(m_rcDisp)); }

void CStaticDisp::Disp2(CDC* dc, CRect rect) {
  // Stored before the checks, so even a disabled display or a call without a device context moves
  // the place that Disp uses next.
  m_rcDisp = rect;
  if (!m_bEnable || !dc || !m_pGdi) return;
  COLORREF back = m_nOwnBack == 1 ? m_rgbBack : GetSysColor(COLOR_BTNFACE);
  Fill(dc, rect, back);
  DrawFrame(*m_pGdi, dc, rect, m_nFrame, 1, false, m_rgbLine, 0);
  // One pixel is taken off each side here and DispRectString takes off another, which keeps the
  // text clear of the frame.
  CRect inner(rect.left + 1, rect.top, rect.right - 1, rect.bottom);
  m_pGdi->DispRectString(dc, inner, m_szText, m_nAlign, m_nOwnText == 1 ? m_rgbText : GetSysColor(COLOR_BTNTEXT));
}
