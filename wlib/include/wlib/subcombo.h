// Subclasses that screens attach to standard controls beside the typed
// edit: ClSubComboBox (the combo of the entry screens' keyboard model, with
// the edit's private messages, colours, a list as wide as its longest item
// and at most 15 rows), ClSubStaticEx (a label painted in its own colours
// with an optional icon, its lines centred vertically) and ClSubTabCtrl (a
// tab control whose selected tab is painted in a highlight colour).
#pragma once

#include <wlib/ctlbases.h>

class CFont;
class ClUtyCtrlColor;
struct LOGFONTA;

class ClSubComboBox : public CComboBox {
 public:
  ClSubComboBox();
  ~ClSubComboBox() override;

  void AttachCtrlColor(ClUtyCtrlColor* color) { m_pColor = color; }
  void SetAutoIME(int automatic) { m_bAutoIME = automatic; }
  int GetAutoIME() const { return m_bAutoIME; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();
  afx_msg void OnDropDownReflect();
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);

 private:
  void RedrawForColor();
  void NotifyParent(UINT message, WORD code);
  bool FocusInside() const;

  int m_nVisibleRows = 15;
  ClUtyCtrlColor* m_pColor = nullptr;
  int m_bAutoIME = 0;
  int m_bIMEApplied = 0;
};

class ClSubStaticEx : public CStatic {
 public:
  // Where the icon stands: on the first text line, or centred on all.
  enum EnumIconPos : int32_t { ICONPOS_FIRSTLINE = 0, ICONPOS_CENTER = 1 };

  ClSubStaticEx();
  ~ClSubStaticEx() override;

  // Each only stores; the new value shows at the next painting.
  void SetText(const char* text);
  void SetTextColor(COLORREF colour) { m_rgbText = colour; }
  void SetBackColor(COLORREF colour) { m_rgbBack = colour; }
  // 0xFFFFFFFF draws no frame.
  void SetFrameColor(COLORREF colour) { m_rgbFrame = colour; }
  void SetFont(const LOGFONTA* font);
  // The label owns the icon from here and destroys it.
  void SetIcon(HICON icon, int width, int height, EnumIconPos position);

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnPaint();

 private:
  COLORREF m_rgbText;
  COLORREF m_rgbBack;
  COLORREF m_rgbFrame = 0xFFFFFFFF;
  CString m_strText;
  CFont* m_pFont = nullptr;
  int m_bHasFont = 0;
  HICON m_hIcon = nullptr;
  int m_nIconWidth = 0;
  int m_nIconHeight = 0;
  EnumIconPos m_eIconPos = ICONPOS_FIRSTLINE;
};

class ClSubTabCtrl : public CTabCtrl {
 public:
  ClSubTabCtrl();
  ~ClSubTabCtrl() override;

  // 0 the look's system font, any other value its dialog font.
  void SetDispMode(int mode) { m_nDispMode = mode; }
  void SetDispColor(COLORREF colour) { m_rgbDisp = colour; }

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnPaint();

 private:
  int m_nDispMode = 0;
  COLORREF m_rgbDisp;
};
