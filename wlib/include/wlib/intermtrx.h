// CInterMtrx: the grid screens create. Around the data-less CMtrxLst it
// adds the window inside the screen, one set-up call with column titles,
// formats and owner messages, the column layout in the parent (ReSize), the
// title band above and the totals band below (drawn by the owner into its
// own window with ShowUpDown), horizontal scrolling behind fixed columns and
// a mark column. Formats: alignment 0 centred, 1 left, 2 right, plus 16 for
// a column that shares the spare width when the titles do not fit.
#pragma once

#include <wlib/mtrxlst.h>

// One text of the totals band.
struct MTRX_DLINE {
  short nBandRow;    // 0 = first row of the band
  short nLayoutRow;  // whose column boundaries place it
  short nFirstCol;
  short nLastCol;
  short nAlign;
  char* pText;  // at most 80 bytes
};

struct MTRX_ROWDEF {
  short nColumns;
  short* pFormats;
  char** pTitles;
};

struct SETINITIAL {
  long lCount;
  short nRows;
  short nStartEnd;
  MTRX_ROWDEF row[4];
  int nLeft;
  int nRightMargin;
  long lTop;
  long lBottomMargin;
  short nDLineRows;
  short nDLineCount;
  MTRX_DLINE* pDLine;
  UINT msg[8];
  int nKeysToOwner;
  UINT msgShift;
  int nCountFinal;
  short nScrollMode;
  UINT msgMore;
};

class CInterMtrx : public CMtrxLst {
 public:
  CInterMtrx(CFont* font, MTRX_COLOR* colours, short screenPoints);
  ~CInterMtrx() override;

  int Create(CWnd* parent);
  void SetOneFocus() { m_bOneFocusI = 1; }
  int Initial(SETINITIAL* init);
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
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, long left, long rightMargin,
              long top, long bottomMargin, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4,
              UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg);
  int Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
              char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, long left,
              long rightMargin, long top, long bottomMargin, short dlRows, short dlCount, char* dl, UINT m1, UINT m2,
              UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg);

  void ReSize(short rightMargin = 0, short left = 0);
  void MoveTop(short top, int relayout);
  void ShowUpDown(CDC* dc);
  void ShowUpDownK090(CDC* dc);
  void ShowDLine(CDC* dc, char* record);
  void SetHScroll(short fixed);
  void HScroll(UINT code, UINT pos, CScrollBar* bar);
  void SetCurRow(short direction);
  short GetScrollMax() const { return m_bHScrollI ? m_nVisScrolled : static_cast<short>(-1); }
  int GetXPos(short row, short* boundaries) const;
  short GetLeftSelectButtonSize() const { return static_cast<short>(m_nBtnWidth); }
  void SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg);

 protected:
  void Layout();
  void Bands(CDC* dc, COLORREF titleBack, COLORREF titleText, COLORREF titleShadow, COLORREF totalsBack);
  void DrawRecord(CDC* dc, const MTRX_DLINE& rec, COLORREF back);
  int SetUp();

  SETINITIAL m_init{};
};
