// CInterMtrx2: the second form of the interactive grid, over CMtrxLst2. It
// lays out by four edges (left x, right margin, top y, bottom margin) with
// an optional title band (title style 2 drops it), creates its window with
// or without a vertical scroll bar, passes the second form's painting
// switches to its grid, and paints titles and totals in colours, frame and
// weight chosen by the caller.
#pragma once

#include <wlib/intermtrx.h>
#include <wlib/mtrxlst2.h>

struct SETINITIAL2 {
  long lCount;
  short nRows;
  short nStartEnd;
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

  int Create(CWnd* parent, short scrollBarKind);
  void SetOneFocus() { m_bOneFocusI = 1; }
  int Initial(SETINITIAL2* init);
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
  short GetHeight() const { return static_cast<short>(m_nLineHeight); }
  short GetTopIdx() const { return static_cast<short>(m_lTop); }
  int GetXPos(short row, short* boundaries) const;
  short GetLeftSelectButtonSize() const { return static_cast<short>(m_nBtnWidth); }
  short GetScrollMax() const { return m_bHScrollI ? m_nVisScrolled : static_cast<short>(-1); }
  void SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg);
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
  void Metrics(int* height, int* charWidth);
  void Titles(CDC* dc, int mode, COLORREF back, COLORREF text, COLORREF shadow, COLORREF light, COLORREF dark,
              short flags, int bold);
  bool RecordSpan(const MTRX_DLINE& rec, short* first, short* last) const;

  CWnd* m_pParent = nullptr;
  CFont* m_pTitleFont = nullptr;
  CGdi* m_pTitleGdi = nullptr;
  short m_nRowsI = 1;
  CRect m_rcGrid, m_rcTitle, m_rcTotals;
  char** m_pTitles[4] = {};
  long m_lLeft = 0, m_lRightMargin = 0, m_lTopY = 0, m_lBottomMargin = 0;
  short m_nTitleStyle = 0;
  short m_nDLineRows = 0;
  short m_nDLineCount = 0;
  MTRX_DLINE* m_pDLine = nullptr;
  short m_nTotalEdges = 0;
  short m_nCols[4] = {};
  short m_nShown[4] = {};
  short* m_pXP[4] = {};
  short* m_pFormats[4] = {};
  short m_nMarkCol = 0;
  HWND m_hHScroll = nullptr;
  int m_bHScrollI = 0;
  short m_nFixedI = 0, m_nFirstI = 0, m_nVisScrolled = 0;
  int m_bOneFocusI = 0;
  SETINITIAL2 m_init{};
};
