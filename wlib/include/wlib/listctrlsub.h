// ClListCtrlSub: a report-view list that paints every row itself: striped
// rows, grid lines, per-column alignment, a text colour from flag bits of
// the item data and a two-pixel frame on the focused row. It keeps a
// current row and posts row changes (6026), double clicks (6024) and keys
// (6025) to its parent; a cell too narrow for its text shows it as a tip.
#pragma once

#include <wlib/ctlbases.h>

#include <win/cstring.h>

class CFont;
class CImageList;

struct StLISTCTRLCOLOR {
  COLORREF clrEven;   // background of rows 0, 2, ...
  COLORREF clrOdd;    // background of rows 1, 3, ...
  COLORREF clrVLine;  // column separators
  COLORREF clrHLine;  // top edge of every row
  COLORREF clrFocus;  // frame of the focused row
};

class ClListCtrlSub : public CListCtrl {
 public:
  enum : UINT { kMsgDblClk = 6024, kMsgKeyDown = 6025, kMsgRowChanged = 6026 };

  ClListCtrlSub();
  ~ClListCtrlSub() override;

  // Before subclassing. Alignment: one character a column, '0' centred,
  // '2' right, anything else (or the end) left; null clears it.
  void SetParam(CFont* font, StLISTCTRLCOLOR* colors, int allowResize, char* align);
  long GetCurRow() const { return m_lCurRow; }
  void SetCurRow(long row);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint pt);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint pt);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();

 private:
  bool ItemAt(CPoint pt, int* item, int* sub);
  void TipForCursor();
  void Paint(CDC* dc);

  CFont* m_pFont = nullptr;  // borrowed
  StLISTCTRLCOLOR m_stColor{};
  long m_lCurRow = 0;
  int m_nResize = 0;
  char m_szAlign[513] = {};
  CToolTipCtrl m_ToolTip;
  CImageList* m_pRowImages = nullptr;  // fixes the row height; owned
  CString m_strTip;                     // text handed to the tooltip
};
