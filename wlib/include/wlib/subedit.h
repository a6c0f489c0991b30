// ClSubEdit: the typed edit that screens attach to an edit box: free text
// with automatic input-method control, numbers with digit grouping and a
// fixed number of decimals, or dates typed in era or western form. It hands
// function and focus keys to its parent, reports focus and changes by the
// private messages of wlib/utyctrl.h, runs the clipboard keys itself, can
// limit a multi-line edit's lines, and can copy the reading of what is
// composed into a second edit (automatic furigana).
#pragma once

#include <wlib/ctlbases.h>

class _CDecimal;
class ClUtyCtrlColor;

class ClSubEdit : public CEdit {
 public:
  enum _ZamWlib_EditType : int32_t { EDITTYPE_TEXT = 0, EDITTYPE_NUMERIC = 1, EDITTYPE_DATE = 2 };
  enum _ZamWlib_NumEditStyle : int32_t { NUMSTYLE_NONE = 0, NUMSTYLE_COMMA = 1 };
  enum _ZamWlib_DateEditMode : int32_t { DATEMODE_WAREKI = 0, DATEMODE_SEIREKI = 1 };
  enum _ZamWlib_DateEditStyle : int32_t { DATESTYLE_DEFAULT = 0 };

  ClSubEdit();
  ~ClSubEdit() override;

  void AttachCtrlColor(ClUtyCtrlColor* color) { m_pColor = color; }
  void SetEditType(_ZamWlib_EditType type);
  void SetNumEditStyle(_ZamWlib_NumEditStyle style) { m_eNumStyle = style; }
  // Places 0 to 4; 0 (nothing changed) otherwise.
  int SetNumEditDecimalDigit(short places, int zeroFill);
  void SetNumEditLineMax(long lines) { m_lLineMax = lines; }
  void SetDateEditMode(_ZamWlib_DateEditMode mode) { m_eDateMode = mode; }
  void SetDateEditStyle(_ZamWlib_DateEditStyle style) { m_eDateStyle = style; }
  void SetAutoIME(int automatic, int mode) {
    m_bAutoIME = automatic;
    m_nIMEMode = mode;
  }
  int GetAutoIME() const { return m_bAutoIME; }
  // Only for numeric edits: call SetEditType first.
  void SetZeroDisp(int showZero, int zeroWhenEmpty);
  void SetMinusDisp(int show);
  void SetSelInfo(int start, int end, int noScroll) {
    m_nSelStart = start;
    m_nSelEnd = end;
    m_bSelNoScroll = noScroll;
  }
  void SetKopipe(int on) { m_bKopipe = on; }
  void SetAutoFurigana(ClSubEdit* readingField) { m_pFurigana = readingField; }

  _CDecimal GetNumEditValue();
  void SetNumEditValue(_CDecimal value);
  // yyyymmdd, or 0 when not a date edit or the text is no date.
  long GetDateEditValue(int checkDay);

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();
  afx_msg void OnUpdateReflect();
  afx_msg void OnChangeReflect();
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);

 private:
  void RedrawForColor();
  void ImeStart();
  void ImeEnd();
  void UndoChange();
  void NotifyParent(UINT message, WORD code);
  // Feeds the reading of the composition into the reading field.
  void CaptureReading(UINT message, LPARAM lParam);

  ClUtyCtrlColor* m_pColor = nullptr;
  _ZamWlib_EditType m_eType = EDITTYPE_TEXT;
  _ZamWlib_NumEditStyle m_eNumStyle = NUMSTYLE_NONE;
  _ZamWlib_DateEditMode m_eDateMode = DATEMODE_WAREKI;
  _ZamWlib_DateEditStyle m_eDateStyle = DATESTYLE_DEFAULT;
  int m_bAutoIME = 1;
  int m_nIMEMode = 0;
  int m_bKopipe = 1;
  short m_nDecimal = 0;
  int m_bZeroFill = 0;
  long m_lLineMax = 0;
  ClSubEdit* m_pFurigana = nullptr;
  char m_szFuriBase[1024] = {};
  char m_szFuriShown[1024] = {};
  int m_bFuriCaptured = 0;
  int m_bShowZero = 1;
  int m_bZeroWhenEmpty = 1;
  int m_bShowMinus = 1;
  int m_bIMEApplied = 0;
  CString m_strLast;
  int m_nSelStart = 0;
  int m_nSelEnd = -1;
  int m_bSelNoScroll = 0;
};
