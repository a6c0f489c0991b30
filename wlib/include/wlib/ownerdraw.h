// COwnerBtn: a push button drawn from bitmaps (pressed, normal, optional
// focused, disabled), copied 1:1 or, for pull-down buttons, stretched.
// COwnerList: an owner-drawn list box of tab-separated rows laid out in
// columns by CGdi, striped white and silver with a cyan current row; keys
// and clicks go to the parent as messages of the parent's choosing.
// The creation functions return -1 on success and 0 on failure.
#pragma once

#include <wlib/ctlbases.h>

class CBitmap;
class CFont;

class COwnerBtn : public CButton {
  DECLARE_DYNCREATE(COwnerBtn)
 public:
  COwnerBtn();
  ~COwnerBtn() override;

  int Create(long style, CRect rect, CWnd* parent, short id, const char* pressed, const char* normal,
             const char* focused, const char* disabled);
  int Create(long style, CRect rect, CWnd* parent, short id, const char* pressed, const char* normal,
             const char* disabled);
  int Create(long style, CRect rect, CWnd* parent, short id, short pressed, short normal, short focused,
             short disabled);
  int Create(long style, CRect rect, CWnd* parent, short id, short pressed, short normal, short disabled);
  int CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, const char* pressed, const char* normal,
                           const char* focused, const char* disabled);
  int CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, const char* pressed, const char* normal,
                           const char* disabled);
  int CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, short pressed, short normal, short focused,
                           short disabled);
  int CreatePullDownButton(long style, RECT rect, CWnd* parent, short id, short pressed, short normal,
                           short disabled);
  // (0, 0) when the bitmap cannot be loaded.
  static CSize GetBitmapSize(const char* name);
  static CSize GetBitmapSize(short id);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

 private:
  // Names, or ids in the low word (MAKEINTRESOURCE); null for no bitmap.
  int Make(short kind, short pullDown, long style, const RECT& rect, CWnd* parent, short id, const char* const* names);

  short m_nKind = 0;
  short m_nPullDown = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CBitmap* m_pBitmap[4] = {};  // pressed, normal, focused, disabled
};

class COwnerList : public CListBox {
 public:
  explicit COwnerList(CFont* font = nullptr);
  ~COwnerList() override;

  int Create(long style, CRect rect, CWnd* parent, short id, short columns, short* widths, short* alignments,
             UINT keyMsg, UINT rightMsg, UINT leftMsg, short noCurrentMark);
  // One cell in client coordinates; the row counts visible rows from the top.
  void GetRowLineRect(short column, short row, CRect* out);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);

 private:
  void DrawRow(CDC* dc, int index, const CRect& rect, COLORREF colour);
  void FreeColumns();

  short* m_pWidths = nullptr;
  short* m_pAligns = nullptr;
  short m_nColumns = 0;
  CWnd* m_pParent = nullptr;
  UINT m_nKeyMsg = 0;
  UINT m_nRightMsg = 0;
  UINT m_nLeftMsg = 0;
  CFont* m_pFont = nullptr;  // borrowed
  short m_nNoMark = 0;
};
