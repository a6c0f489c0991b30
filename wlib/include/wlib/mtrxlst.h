// The data-less matrix list grid. It keeps only geometry, the current line
// and the texts of the one line it is painting: to paint a line it sends
// its owner the row request (m1) and the owner answers, during that
// message, with ShowData. User actions reach the owner as the message
// numbers it chose in Init (a cell click as row * 100 + column).
// CMtrxBase holds the state and behaviour both grid forms share; screens
// use CInterMtrx (intermtrx.h) or CInterMtrx2 (intermtrx2.h).
#pragma once

#include <win/afxwnd.h>

class CBitmap;
class CDC;
class CFont;
class CGdi;
class CToolTipCtrl;
struct MTRX_DLINE;

// The grid's colours: even and odd line backgrounds, row separators and
// column lines, line border, focus frame.
struct MTRX_COLOR {
  COLORREF rgbBackEven;
  COLORREF rgbBackOdd;
  COLORREF rgbLine;
  COLORREF rgbBorder;
  COLORREF rgbFocus;
};

class CMtrxBase : public CWnd {
  DECLARE_DYNAMIC(CMtrxBase)
 public:
  ~CMtrxBase() override;

  int Init(int oneFocus, CWnd* owner, long count, short rows, short startAtEnd, UINT m1, UINT m2, UINT m3, UINT m4,
           UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, short maxColumns, short countOpen, short scrollMode,
           UINT moreDataMsg, UINT shiftReleasedMsg);
  // The owner's answer to a row request: texts of one row of the line.
  void ShowData(long line, short row, char** texts, unsigned long colour);

  void SetCurSel(long line, int notify = 1, short toTop = 0, int scroll = 1);
  long GetCurSel() const { return m_lCur; }
  long GetTopIndex() const { return m_lTop; }
  long GetDataMax() const { return m_lCount; }
  short GetCurRow() const { return m_bHScroll ? m_nFirstScrolled : static_cast<short>(-1); }
  BOOL GetRowLineRect(short row, short column, CRect* rect);
  void GetRowColFromMousePoint(long* line, long* column, long* row);
  void UpdateDraw(long line);
  void AddData(long line);
  void DeleteData(long line);
  void ExchangeDataCount(unsigned long count, int final);
  void ExchangeScrollMode(short mode) { m_nScrollMode = mode; }
  void PagePrev();
  void PageNext();
  void NaSetFocus();
  void NaKillFocus();
  void SetCellMode(long alignment, long row, long column);
  void SetHScroll(short fixed);
  BOOL InitBitMap(UINT resourceId);
  void TermBitMap();
  void ShowBitMap(long line, UINT resourceId, short row, short column);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  CMtrxBase();
  CMtrxBase(CFont* font, MTRX_COLOR* colours, short screenPoints, int form);
  DECLARE_MESSAGE_MAP()

  // For the interactive grids: column layout of one row (boundaries in grid
  // coordinates; formats of 16 and above are stored less 16), the scrolled
  // columns and the marks.
  void SetColumnLayout(short row, short boundaries, const short* x, const short* formats, short formatCount);
  void SetScrolledColumns(short first, short scrollable);
  void SetMarks(short capacity, long* marks, UINT addedMsg, UINT clearedMsg);
  int LineHeight() const { return m_nLineHeight; }
  short TextColumns(short row) const { return m_nTextCols[row]; }
  void SetTextColumns(short row, short n) { m_nTextCols[row] = n; }

  // What both interactive grids do the same way: their title parts, the
  // rows, bands and messages of a set-up block (SETINITIAL or SETINITIAL2;
  // the edges are the caller's), font metrics, column boundaries in the
  // parent, horizontal scrolling behind the fixed columns and the marks.
  void MakeTitleParts(CFont* font, CFont* bold);
  void FreeTitleParts();
  template <class Setup>
  int TakeSetup(Setup& b);
  void Metrics(int* height, int* charWidth);
  // The data column shown at a position of a row.
  short ColumnAt(short position) const {
    return static_cast<short>(m_bHScrollI && position >= m_nFixedI ? m_nFirstI + position - m_nFixedI : position);
  }
  // How many scrolled columns fit in the width; moves the first one back
  // so that the last columns fill the width.
  short FitScrolledColumns(int width, int charWidth);
  // The title lengths of row r's n shown columns; returns their total.
  int TitleLengths(short r, short n, int* len) const;
  // Columns of fixed format at their titles' width in characters; those of
  // format 16 and above share what is left of the width.
  void CharacterWidths(short r, short n, const int* len, int width, int charWidth, int* widths) const;
  // Row r's n shown columns of the given widths after the mark column; the
  // last boundary ends at `end` (scrolling: all shift to end there).
  void SetRowBoundaries(short r, short n, int btn, const int* widths, int end);
  void PlaceHScroll(int top, int right, short visible);
  bool RecordSpan(const MTRX_DLINE& rec, short* first, short* last) const;
  int RowBoundaries(short row, short* boundaries) const;
  void MarkColumn(short capacity, long* marks, short addedMsg, short clearedMsg);
  void StartHScroll(short fixed);
  // Scrolls the columns, titles and totals; false when nothing moved.
  bool ScrollColumns(UINT code, UINT pos);
  static short TitleLen(char** titles, int i);

 public:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);
  afx_msg void OnLButtonUp(UINT flags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint pt);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 protected:
  // Geometry and movement.
  bool HasScrollBar() const { return !(m_nForm == 2 && m_nScrollKind == 1); }
  bool FocusOn() const { return !m_bOneFocus || m_bFocusShown; }
  bool IsVisible(long line) const { return line >= m_lTop && line < m_lTop + m_lVisible; }
  int SlotTop(long slot) const { return static_cast<int>(slot) * m_nLineHeight; }
  int SubRowHeight() const { return m_nRows > 0 ? m_nLineHeight / m_nRows : m_nLineHeight; }
  void MeasureFont();
  void Place(int cx, int cy, bool first, bool init);
  void SetRange();
  void ChangeCur(long line, int notify);
  void MoveAfterScroll(long line);
  bool Scroll(UINT code, UINT pos, bool notify);
  void LineUp();
  void LineDown();
  void Page(bool down);
  void MoreDataTest();
  void Send(UINT msg, WPARAM wParam, LPARAM lParam) const;
  void Post(UINT msg, WPARAM wParam, LPARAM lParam) const;
  long DataColumn(short row, short position) const;
  short PositionAt(short row, int x) const;
  char* Cell(short row, long column) const;
  void ClearCells();
  void RequestRow(long slot, long line);
  void StopAutoScroll();
  // Painting.
  void PaintSlot(CDC* dc, long slot, int style);
  void PaintBackground(CDC* dc, long slot, long line, int style);
  void PaintColumnLines(CDC* dc, long slot);
  void PaintTexts(CDC* dc, long slot);
  void PaintMarkButton(CDC* dc, long slot);
  void PaintUnfocusedCurrent(CDC* dc, long slot);
  void PaintEmboss(CDC* dc, long slot);
  void PaintEmbossAround(CDC* dc, long slot);
  void DrawFocus(CDC* dc);
  void RemoveFocus(CDC* dc);
  void DrawFocusNow();
  void RemoveFocusNow();
  void RepaintLine(long line);
  // Marks.
  bool HasMarks() const;
  bool IsMarked(long line) const;
  short FreeMarks() const;
  void InvertLine(long line);
  void ToggleMark(long line);
  void RemoveMark(long line);
  void ClearMarks();
  void ExtendProvisional(long line);
  void CommitProvisional();
  void Click(UINT flags, CPoint pt, bool dbl);
  void HoverTip(CPoint pt);
  void TipTimer();
  void CreateTip();
  void SetTipText(const char* text);

  // The owner and its protocol.
  CWnd* m_pOwner = nullptr;
  long m_lCount = 0;
  short m_nRows = 1;
  short m_nMaxCols = 0;
  short m_nStartEnd = 0;
  UINT m_msg[8] = {};
  UINT m_msgMore = 0;
  UINT m_msgShift = 0;
  int m_nKeysToOwner = 0;
  short m_nCountFinal = 1;
  short m_nScrollMode = 0;
  int m_bOneFocus = 0;
  int m_bFocusShown = 0;
  short m_nScreenPoints = 0;
  CFont* m_pFont = nullptr;
  MTRX_COLOR m_color{};
  CGdi* m_pGdi = nullptr;
  // Columns per row.
  short m_nTextCols[4] = {};
  short m_nBounds[4] = {};
  short* m_pX[4] = {};
  short* m_pAlign[4] = {};
  short m_nColorMode[4] = {};
  COLORREF m_rgbRow[4] = {};
  COLORREF* m_pCellColor[4] = {};
  char* m_pCells[4] = {};
  // Geometry.
  int m_nRowHeight = 0;
  int m_nLineHeight = 1;
  int m_nBtnWidth = 0;
  long m_lVisible = 0;
  long m_lTop = 0;
  long m_lBottom = -1;
  long m_lCur = 0;
  int m_nClientLeft = 0;
  int m_nClientRight = 0;
  // Horizontal scrolling.
  int m_bHScroll = 0;
  short m_nFixed = 0;
  short m_nFirstScrolled = 0;
  short m_nScrollCols = 0;
  // Marks.
  short m_nMarkMode = 0;
  short m_nMarkCap = 0;
  long* m_pMarks = nullptr;
  short* m_pMarkShown = nullptr;
  long* m_pProv = nullptr;
  short* m_pProvShown = nullptr;
  short m_nProvCount = 0;
  short m_nProvCap = 0;
  UINT m_msgMarkAdded = 0;
  UINT m_msgMarksCleared = 0;
  short m_bSelecting = 0;
  long m_lAnchor = -1;
  long m_lEnd = -1;
  BOOL m_bCtrl = FALSE;
  // Cell bitmaps.
  struct Bitmap {
    UINT id;
    CBitmap* bitmap;
  };
  Bitmap m_bitmaps[30] = {};
  int m_nBitmaps = 0;
  // Tooltip: the control (made on the first message through
  // PreTranslateMessage) and the text the hovered cell shows.
  CToolTipCtrl* m_pToolTip = nullptr;
  BOOL m_bTipCreated = FALSE;
  char m_szTip[261] = {};
  BOOL m_bTipRefresh = FALSE;
  // Sizing and tracking.
  BOOL m_bSized = FALSE;
  BOOL m_bTracking = FALSE;
  short m_nAutoScroll = 0;  // 0 none, 1 up, 2 down
  BOOL m_bMoreSent = FALSE;  // a scroll of this key already asked for more

  // The second form's switches (form 2 only).
  int m_nForm = 1;
  short m_nScrollKind = 0;
  short m_nExactFit = 0;
  short m_nNoFocusFrame = 0;
  short m_nUnfocusStyle = 0;
  COLORREF m_rgbUnfocus = 0;
  short m_nEmptyStyle = 0;
  COLORREF m_rgbDisp[16] = {};
  short m_nDispMode = 0;
  CFont* m_pBoldFont = nullptr;

  // The interactive grids' state.
  CWnd* m_pParent = nullptr;
  CFont* m_pTitleFont = nullptr;
  CGdi* m_pTitleGdi = nullptr;
  short m_nRowsI = 1;
  CRect m_rcGrid, m_rcTitle, m_rcTotals;
  char** m_pTitles[4] = {};
  long m_lLeft = 0;
  long m_lRightMargin = 0;
  long m_lTopY = 0;
  long m_lBottomMargin = 0;
  short m_nDLineRows = 0;
  short m_nDLineCount = 0;
  MTRX_DLINE* m_pDLine = nullptr;
  short m_nCols[4] = {};
  short m_nShown[4] = {};
  short* m_pXP[4] = {};
  short* m_pFormats[4] = {};
  short m_nMarkCol = 0;
  HWND m_hHScroll = nullptr;
  int m_bHScrollI = 0;
  short m_nFixedI = 0;
  short m_nFirstI = 0;
  short m_nVisScrolled = 0;
  int m_bOneFocusI = 0;
};

class CMtrxLst : public CMtrxBase {
  DECLARE_DYNAMIC(CMtrxLst)
 public:
  CMtrxLst(CFont* font, MTRX_COLOR* colours, short screenPoints);
  ~CMtrxLst() override;

 protected:
  CMtrxLst();
};
