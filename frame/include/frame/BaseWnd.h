// ClBaseWnd: the base of report and list screens, on ClScreenWnd (the
// function bar, the keys' dispatch, the print protocol, the change
// broadcast, the colours and the closing notice). A screen declares up to
// nine small controls in a table, loads its data in CreateData and answers
// the grid's paint requests; this class adds the title bar (1127), the
// declared controls, the grid, the creation-time progress dialog, the
// layout, the function keys' handlers and menus. Handlers take the full
// WPARAM and LPARAM: several carry addresses.
#pragma once

#include <cstdint>

#include <ClLookMgr.h>
#include <frame/ScreenWnd.h>
#include <wlib/conv.h>
#include <wlib/convymd.h>

class CInterMtrx;
class CRetCombo;
class ClButtonSub;
class CEditStr;
class CStatic;
class ClTitleBarEx;
class ClScaleDlg;

// One declared control; a record with shown 0 ends the table.
struct StCTRLITEM {
  int32_t id;        // 0-4 static, 5-9 drop-down list, 10-14 check box, 15-19 radio, 700-704 edit
  int32_t shown;     // 1 from the left, 2 from the right, other: empty rectangle
  int32_t row;
  int32_t width;     // character cells; 0 works it out from the label
  char label[121];
  int32_t mnemonic;  // Alt-key character, 0 none
  int32_t kana;      // the same key in kana mode, a signed CP932 byte
};

// Messages of the base.
enum : UINT {
  WM_BASE_MTRX_OUTDATA = 1144, WM_BASE_MTRX_CHOICE = 1145, WM_BASE_MTRX_KEYDOWN = 1146,
  WM_BASE_MTRX_SELCHANGE = 1147, WM_BASE_MTRX_RMOUSE = 1148, WM_BASE_MTRX_LMOUSE = 1149, WM_BASE_MTRX_FOCUS = 1152,
  WM_BASE_COMBO_KEY = 1224, WM_BASE_COMBO_SELOK = 1226, WM_BASE_COMBO_KILLFOCUS = 1227, WM_BASE_BTN_CLICKED = 1230,
  WM_BASE_EDIT_KEY = 1424, WM_BASE_EDIT_CHANGE = 1425, WM_BASE_EDIT_FOCUS = 1428,
  WM_BASE_EDIT_COPY = 1384, WM_BASE_EDIT_CUT = 1385, WM_BASE_EDIT_PASTE = 1386, WM_BASE_EDIT_UNDO = 1387,
};

class ClBaseWnd : public ClScreenWnd {
  DECLARE_DYNCREATE(ClBaseWnd)

 public:
  enum { kCtrlRecords = 10, kTitleBarId = 1127, kTitleMax = 254 };

  ClBaseWnd();
  ~ClBaseWnd() override;
  using CWnd::SetWindowText;

  virtual int Create(const char* title, long style);
  virtual long CreateData() { return 0; }
  virtual long CreateCtrl();
  virtual int InitMtrx() { return 1; }
  virtual void ShowMtrxTotal(CDC*) {}
  virtual void OnF1Key() {}
  virtual void OnF2Key() {}
  virtual void OnF3Key() {}
  virtual void OnF4Key() {}
  virtual void OnF5Key() {}
  virtual void OnF6Key() {}
  virtual void OnF7Key() {}
  virtual void OnF8Key() {}
  virtual void OnF9Key() {}
  virtual void OnF11Key() {}
  virtual long CreateDataAfter() { return 0; }

  BOOL PreTranslateMessage(MSG* pMsg) override { return ClScreenWnd::PreTranslateMessage(pMsg); }
  // The bar's keys run the handlers below (RunKey); the print dialog asked
  // for again is F8's.
  void OnFunctionKey(UINT key) override;
  void PrintAgain() override { Print(); }

  // Title bar.
  void SetTitleText(const char* text);
  const char* GetTitleText() const { return m_szTitle; }
  ClTitleBarEx* GetTitleBar() const { return m_pTitleBar; }
  int IsTitleBar() const;
  int IsDispTitleBar() const { return IsTitleBar() && m_bDispTitle ? 1 : 0; }

  // Reading back, for hosts and tests.
  CInterMtrx* GetMtrx() const { return m_pMtrx; }
  CWnd* GetCtrl(long id) const;
  long GetMtrxTop() const { return m_lMtrxTop; }
  ClScaleDlg* GetScaleDlg() const { return m_pScale; }

  // Handlers (virtual operations a screen may override).
  afx_msg virtual BOOL OnQueryEndSession();
  afx_msg virtual void OnSize(UINT type, int cx, int cy);
  afx_msg virtual void OnGetMinMaxInfo(MINMAXINFO* mmi);
  afx_msg virtual void OnSetFocus(CWnd* old);
  afx_msg virtual void OnKillFocus(CWnd* next);
  afx_msg virtual void OnDestroy();
  afx_msg virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg virtual LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
  virtual long OnMtrxOutData(WPARAM, LPARAM) { return 0; }
  virtual long OnMtrxChoiceData(WPARAM, LPARAM) { return 0; }
  virtual long OnMtrxKeyDown(WPARAM wParam, LPARAM lParam);
  virtual long OnMtrxSelChange(WPARAM, LPARAM) { return 0; }
  virtual long OnMtrxRMouse(WPARAM wParam, LPARAM lParam);
  virtual long OnMtrxLMouse(WPARAM, LPARAM) { return 0; }
  virtual long OnComboSelEndOk(WPARAM wParam, LPARAM lParam);
  virtual long OnComboKeyDown(WPARAM wParam, LPARAM lParam);
  virtual long OnComboKillFocus(WPARAM wParam, LPARAM lParam);
  virtual long OnBtnClicked(WPARAM wParam, LPARAM lParam);
  virtual void SetEditText(long id, char* text);

  long OnWindowClose(WPARAM, LPARAM) { return 0; }
  long OnEditCut(WPARAM wParam, LPARAM lParam);
  long OnEditCopy(WPARAM wParam, LPARAM lParam);
  long OnEditPaste(WPARAM wParam, LPARAM lParam);
  long OnEditUndo(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg int OnCreate(LPCREATESTRUCT cs);

 protected:
  void SetBaseParam(short icon, char** keyCaptions, char** columnCaptions, long columnCount, char* screenName,
                    StDBUPDATEINFO* masks);
  int InitialMtrx(long rows, short rowsPerLine, short startAtEnd, short* f1, short c1, char** t1, short left,
                  short rightMargin, short top, short dlRows, short dlCount, char* dl, long fixed, int keysToOwner);
  int InitialMtrx(long rows, short rowsPerLine, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                  short c2, char** t2, short left, short rightMargin, short top, short dlRows, short dlCount,
                  char* dl, long fixed, int keysToOwner);
  int InitialMtrx(long rows, short rowsPerLine, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                  short c2, char** t2, short* f3, short c3, char** t3, short left, short rightMargin, short top,
                  short dlRows, short dlCount, char* dl, long fixed, int keysToOwner);
  int InitialMtrx(long rows, short rowsPerLine, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                  short c2, char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, short left,
                  short rightMargin, short top, short dlRows, short dlCount, char* dl, long fixed, int keysToOwner);
  void ShowMtrxData(long line, short row, char** texts, unsigned long colour);
  void ShowMtrxDLine(CDC* dc, char* record);
  // SetWindowTextA is the platform's name for SetWindowText.
  void SetWindowTextA(long id, char* text);
  void AddString(long id, char* text);
  long GetCurSel(long id) const;
  void SetCurSel(long id, long index);
  long GetCheck(long id) const;
  void SetCheck(long id, long state);
  void SetEditLimitText(long id, long length);
  void SetEditShowWindow(long id, int show);
  void SetEditEnableWindow(long id, int enable);
  void SetTitle(const char* title);
  void ResizeCtrl();
  long CreateTitleBarEx();
  void EndScale();
  void CalcTitleBarRect(const CRect& bar);
  void RunKey(int key);
  void CallKey(int key);
  void Print();

  DECLARE_MESSAGE_MAP()
  void OnMenuKey(UINT id);

 public:
  int32_t m_lFuncCode = 0;
  int32_t m_lMtrxTop = 0;
  CConv m_Conv;
  CConvYmd m_ConvYmd;
  StCTRLITEM m_CtrlItem[kCtrlRecords] = {};
  CInterMtrx* m_pMtrx = nullptr;
  _SLOOKPARAMS m_Look = {};
  ClTitleBarEx* m_pTitleBar = nullptr;
  int32_t m_bDispTitle = 0;
  RECT m_rcTitle = {};
  short m_nIconId = 0;
  char** m_ppKeyCaption = nullptr;
  char** m_ppColCaption = nullptr;
  CString m_strScreenName;
  CRetCombo* m_pCombo[5] = {};
  CStatic* m_pStatic[5] = {};
  ClButtonSub* m_pCheck[5] = {};
  ClButtonSub* m_pRadio[5] = {};
  CEditStr* m_pEdit[5] = {};
  int32_t m_lComboSel[5] = {};
  int32_t m_lColCaptionCount = 0;
  int32_t m_bPopup = 0;
  ClScaleDlg* m_pScale = nullptr;
  int32_t m_lRowCount = 0;
  char m_szTitle[kTitleMax + 1] = {};

 private:
  short m_nComboKeys[kKeys] = {};  // the keys this screen's combos pass on
  short m_nComboKeyCount = 0;
};
