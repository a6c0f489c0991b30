// CEditNum: the right-aligned numeric edit of entry screens, made in code
// and bound to one variable of the caller (short, long, float, double or
// currency; often a field of a packed record, so read and written by
// bytes). It shows the variable formatted, filters what is typed and
// stores a new value only when the text reads and lies in the bound range;
// otherwise it says so (message kRefusedMessage with the bounds) and keeps
// both the bound value and the typed text. Keys of the caller's table,
// changes, Shift release, right clicks and focus arrival are reported to
// the owner by messages it chooses.
#pragma once

#include <wlib/ctlbases.h>

#include <string>

class CFont;

class CEditNum : public CEdit {
 public:
  static constexpr long kRefusedMessage = -10062;
  CEditNum() = default;
  ~CEditNum() override = default;

  int Init(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
           short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg, int redraw);
  int Init3D(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
             short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg, int redraw);

  void SetText(short* value, short minimum, short maximum);
  void SetText(LONG* value, LONG minimum, LONG maximum);
  void SetText(float* value, short decimals, float minimum, float maximum, short timeMode);
  void SetText(double* value, short decimals, double minimum, double maximum, short timeMode);
  void SetText(CY* value, short decimals, CY minimum, CY maximum, short timeMode, int timeOption, int halfUnit);

  int GetData();
  // The text shown was refused and is kept for correction: an owner that
  // would close the editor keeps it open.
  bool Refused();
  void SetSel();
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);

 private:
  int Make(bool threeD, CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
           short keyCount, short shiftUpMsg, int grouping, short rightClickMsg, short setFocusMsg, int redraw);
  void Commit(bool sendChange);
  void Refuse();
  std::string RangeText() const;

  int m_bChanged = 0;
  CWnd* m_pOwner = nullptr;
  CWnd* m_pParent = nullptr;
  short* m_pKeys = nullptr;
  short m_nKeyCount = 0;
  short m_nKeyMsg = 0;
  short m_nShiftUpMsg = 0;
  short m_nChangeMsg = 0;
  short m_nRightClickMsg = 0;
  short m_nSetFocusMsg = 0;
  int m_bRedraw = 0;
  int m_bGrouping = 0;
  short m_nKind = 0;
  short m_nDecimals = 0;
  short* m_pnValue = nullptr;
  short m_nMin = 0, m_nMax = 0;
  LONG* m_plValue = nullptr;
  LONG m_lMin = 0, m_lMax = 0;
  float* m_pfValue = nullptr;
  float m_fMin = 0, m_fMax = 0;
  double* m_pdValue = nullptr;
  double m_dMin = 0, m_dMax = 0;
  short m_nTimeMode = 0;
  int m_nTimeOption = 0;
  CY* m_pcyValue = nullptr;
  CY m_cyMin{}, m_cyMax{};
  int m_bHalfUnit = 0;
  int m_b3D = 0;
  int m_bRefusing = 0;
  CString m_refused;  // the text last refused: told once until it is edited
};
