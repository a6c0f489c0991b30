// CInterMtrx2: the second form of the interactive grid, over CMtrxLst2. It
// lays out by four edges (left x, right margin, top y, bottom margin) with
// an optional title band (title style 2 drops it), creates its window with
// or without a vertical scroll bar, passes the second form's painting
// switches to its grid, and paints titles and totals in colours, frame and
// weight chosen by the caller.
#pragma once

#include <wlib/intermtrx.h>
#include <wlib/mtrxlst2.h>

// The set-up block the base's TakeSetup template reads. That template serves SETINITIAL too, so
// the row, band and message fields must keep the same names in both structs; only the edges are
// left to the caller and may differ. Copying the block copies its pointers, not the format, title
// and totals arrays behind them.
struct SETINITIAL2 {
  long lCount;
  short nRows;
  short nStartEnd;
  // Four is also the size of the base's per-row arrays (m_pTitles, m_nCols, m_pXP), so nRows must
  // stay within 1 to 4.
  MTRX_ROWDEF row[4];
  long lLeft;
  long lRightMargin;
  long lTop;
  long lBottomMargin;
  short nDLineRows;
  short nDLineCount;
  MTRX_DLINE* pDLine;
  unsigned long msg[8];
  int nKeysToOwner;
  unsigned long msgShift;
  int nCountFinal;
  short nScrollMode;
  unsigned long msgMore;
  short nTitleStyle;
  short nExactFit;
  short nNoFocusFrame;
  short nUnfocusStyle;
  COLORREF rgbUnfocus;
  short nEmptyStyle;
  short nTotalEdges;
};

class CInterMtrx2 : public CMtrxLst2 {
 public:
  CInterMtrx2(CFont* font, MTRX_COLOR* colours, short screenPoints);
  ~CInterMtrx2() override;

  // In this form the base counts the grid as having no vertical scroll bar only when m_nScrollKind
  // is 1; HasScrollBar() is true for other values.
  int Create(CWnd* parent, short scrollBarKind);
  // Sets the interactive grid's own flag and repaints nothing; FocusOn() reads the separate
  // m_bOneFocus.
  void SetOneFocus() { m_bOneFocusI = 1; }
  int Initial(SETINITIAL2* init);
  // These overloads describe one to four rows by a format, count and title triple each. They have
  // no argument for the bottom margin, title style, scroll mode or unfocused look; those need the
  // block form.
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short left, short rightMargin,
              long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6,
              UINT m7, UINT m8, int keysToOwner, UINT shiftMsg);
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
              char** t2, short left, short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1,
              UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg);
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
              char** t2, short* f3, short c3, char** t3, short left, short rightMargin, long top, short dlRows,
              short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8,
              int keysToOwner, UINT shiftMsg);
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
              char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, short left,
              short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4,
              UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg);

  void ReSize(short rightMargin = 0, short left = 0, short top = 0, short bottomMargin = 0);
  void GetRect(CRect& rect) const { rect = m_rcGrid; }
  // Height of a whole line, all its rows together: with 2 rows, a result of 40 means 20 for each
  // row.
  short GetHeight() const { return static_cast<short>(m_nLineHeight); }
  short GetTopIdx() const { return static_cast<short>(m_lTop); }
  int GetXPos(short row, short* boundaries) const;
  short GetLeftSelectButtonSize() const { return static_cast<short>(m_nBtnWidth); }
  // Gives -1 while horizontal scrolling is off, so a caller must test for that before using it as
  // a count.
  short GetScrollMax() const { return m_bHScrollI ? m_nVisScrolled : static_cast<short>(-1); }
  void SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg);
  // Hides the base's non-virtual SetHScroll, so a call through a CMtrxBase pointer runs the base
  // version instead. With 2 fixed columns and first scrolled column 5, ColumnAt maps position 3 to
  // data column 5 + 3 - 2 = 6.
  void SetHScroll(short fixed);
  void HScroll(UINT code, UINT pos, CScrollBar* bar);
  void SetCurRow(short direction);

  void ShowUpDown(CDC* dc);
  void OldShowTitle(CDC* dc, unsigned long back, unsigned long text, unsigned long shadow, unsigned long light,
                    unsigned long dark, int outerFrame, int bold);
  void NewShowTitle(CDC* dc, char* title, unsigned long back, unsigned long text, unsigned long shadow,
                    unsigned long light, unsigned long dark, int outerFrame, int bold);
  void NewShowTotal(CDC* dc, unsigned long backEven, unsigned long backOdd, unsigned long text, unsigned long shadow,
                    unsigned long light, unsigned long dark, int outerFrame, int bold);
  void ShowDLine(CDC* dc, char* record, unsigned long back, unsigned long text, unsigned long shadow,
                 unsigned long light, unsigned long dark, short shadowText, short doubleLines, int rightLine, int bold);

 protected:
  CInterMtrx2();
  int SetUp();
  void Layout();
  void Titles(CDC* dc, int mode, COLORREF back, COLORREF text, COLORREF shadow, COLORREF light, COLORREF dark,
              short flags, int bold);

  short m_nTitleStyle = 0;
  short m_nTotalEdges = 0;
  // Zeroed at construction, so counts are 0 and pointers null until a set-up fills it.
  SETINITIAL2 m_init{};
};
