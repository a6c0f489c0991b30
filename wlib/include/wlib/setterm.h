// CSetTerm: a one-line selector of a period out of the twelve months of a
// business year and a thirteenth settlement cell ("決"). Mode 0 picks a
// range, 1 a single cell, 2 a range from the first cell; the mouse and
// Left, Right, Enter and Esc choose, and a confirmed change is sent to the
// parent as the parent's message. The parent draws it from its own painting
// with ShowWindow; a change of choice or focus draws it at once.
#pragma once

#include <wlib/ctlbases.h>

class CFont;

class CSetTerm : public CWnd {
  DECLARE_DYNCREATE(CSetTerm)

 public:
  explicit CSetTerm(CFont* font);
  ~CSetTerm() override = default;

  // Cells 0 to 12, the first month 1 to 12; the rectangle is sized to the
  // label. The window's id is 800.
  int Create(CWnd* parent, CRect rect, short mode, short firstMonth, short start, short end, UINT message);
  short GetHeight() const { return static_cast<short>(m_nTextHeight + 7); }
  short GetStart() const { return m_nStart; }
  short GetEnd() const { return m_nEnd; }
  void ShowWindow(CDC* dc);

 protected:
  CSetTerm();
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg void OnLButtonUp(UINT flags, CPoint pt);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 private:
  short CellAt(CPoint pt) const;
  // Takes the new choice; a change is drawn at once and marked.
  void Choose(short start, short end);
  void Redraw();
  void Confirm();
  void Label(char* out) const;

  int m_bUnfocused = 1;
  CWnd* m_pParent = nullptr;
  RECT m_rect{};
  short m_nStart = 0, m_nEnd = 0;
  short m_nMode = 0;
  UINT m_nMessage = 0;
  int m_bDragging = 0;
  short m_nFirstMonth = 1;
  short m_nTextHeight = 0;
  short m_nCharWidth = 0;
  int m_bChanged = 0;
  short m_nExtending = 0;
  CFont* m_pFont = nullptr;
};
