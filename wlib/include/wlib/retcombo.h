// The code-created controls of entry screens: ClButtonSub (a button that
// reports its click to its parent by a chosen message), CRetCombo (a
// drop-down list that reports keys, selection, focus and Enter/Esc to its
// owner by chosen messages) and CRetComboEx (an owner-drawn CRetCombo with
// two text columns, colours and a mark bitmap per item, placing its own
// list).
#pragma once

#include <wlib/ctlbases.h>

class CBitmap;
class CFont;

class ClButtonSub : public CButton {
 public:
  ClButtonSub() = default;
  ~ClButtonSub() override = default;
  // The rectangle's right and bottom are inside the button.
  int Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id, short clickMsg);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnClickedReflect();

 private:
  CWnd* m_pSelf = nullptr;
  CWnd* m_pParent = nullptr;
  short m_nClickMsg = 0;
};

class CRetCombo : public CComboBox {
 public:
  CRetCombo();
  ~CRetCombo() override;

  // keyTable (the caller's, kept) holds the keys reported with keyMsg; a
  // message of 0 is not sent; noTyping drops typed characters.
  int Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, short keyMsg, short* keyTable, short keyCount,
             CWnd* second, short setFocusMsg, short reserved, short killFocusMsg, short selMsg, short noTyping);
  // Enter and Esc then go to the target as this message instead.
  void CloseUp(CWnd* target, short message) {
    m_pCloseUp = target;
    m_nCloseUpMsg = message;
  }

 protected:
  DECLARE_MESSAGE_MAP()
  void SendBoth(short message, LPARAM lParam, bool parentFirst);
  // The drop-down list's colours.
  HBRUSH ListColors(CDC* dc);

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnCloseUpReflect();
  afx_msg void OnSelEndOkReflect();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);

 protected:
  CWnd* m_pParent = nullptr;
  short m_nKeyMsg = 0;
  HWND m_hWndCombo = nullptr;
  short* m_pKeyTable = nullptr;
  short m_nKeyCount = 0;
  CWnd* m_pSelf = nullptr;
  HBRUSH m_hListBrush = nullptr;
  COLORREF m_rgbText = 0;
  COLORREF m_rgbBack = 0xFFFFFF;
  CWnd* m_pSecond = nullptr;
  short m_nSetFocusMsg = 0;
  short m_nReserved = 0;
  short m_nKillFocusMsg = 0;
  CWnd* m_pCloseUp = nullptr;
  short m_nCloseUpMsg = 0;
  short m_nSelMsg = 0;
  short m_nNoTyping = 0;
};

class CRetComboEx : public CRetCombo {
 public:
  CRetComboEx() = default;
  ~CRetComboEx() override;

  // Font heights 12, 16 and 18 have their own marks; FALSE when a mark
  // bitmap cannot be loaded.
  int Init(long fontHeight, CFont* font);
  // Columns and list width in average character widths.
  void DispFormat(long firstColumn, long secondColumn, long listWidth) {
    m_lFirstCol = firstColumn;
    m_lSecondCol = secondColumn;
    m_lListWidth = listWidth;
  }
  void Term();

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);

 private:
  void PlaceList(CDC* dc, HWND list);

  CBitmap* m_pBitmap[3] = {nullptr, nullptr, nullptr};
  short m_nFontSize = 0;
  short m_nListPlaced = 0;
  long m_lFirstCol = 0;
  long m_lSecondCol = 0;
  long m_lListWidth = 0;
  CFont* m_pFont = nullptr;
};
