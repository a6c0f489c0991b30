// ClBaseWnd: the MDI child base of report and list screens. A screen
// declares up to nine small controls in a table, loads its data in
// CreateData and answers the grid's paint requests; the base adds the
// function bar (child 1100), the title bar (1127), the declared controls,
// the grid, the creation-time progress dialog, the layout, the function
// keys and menus, the print protocol (1124-1129) and the change broadcast
// (1245, 1134, 1234). Handlers take the full WPARAM and LPARAM: several
// carry addresses.
#pragma once

#include <cstdint>

#include <ClLookMgr.h>
#include <OcxHost.h>
#include <win/afxwnd.h>
#include <wlib/conv.h>
#include <wlib/convymd.h>

class CInterMtrx;
class CRetCombo;
class ClButtonSub;
class CEditStr;
class CStatic;
class ClFunctionBar;
class ClTitleBarEx;
class ClScaleDlg;

#ifndef WM_STDBUPDATEINFO_DEFINED
#define WM_STDBUPDATEINFO_DEFINED
// Change masks: words 0 to 2 are compared with a broadcast, word 3 is not.
struct StDBUPDATEINFO {
  uint32_t mask[4];
};
#endif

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
  WM_PRN_SHOSHIKI = 1124, WM_PRN_MAXPAGE = 1125, WM_PRN_FORMDATA = 1126, WM_PRN_END = 1127, WM_PRN_SHOUSAI = 1128,
  WM_PRN_SHOUSAIBTN = 1129,
  WM_BASE_COMBO_KEY = 1224, WM_BASE_COMBO_SELOK = 1226, WM_BASE_COMBO_KILLFOCUS = 1227, WM_BASE_BTN_CLICKED = 1230,
  WM_BASE_EDIT_KEY = 1424, WM_BASE_EDIT_CHANGE = 1425, WM_BASE_EDIT_FOCUS = 1428,
  WM_FILE_UPDATE = 1134, WM_UPDATE_CHILD = 1245, WM_PRE_CLOSE_WND = 1234, WM_WINDOW_CLOSE = 1924,
  WM_CHILD_CLOSE = 1374,
  WM_BASE_EDIT_COPY = 1384, WM_BASE_EDIT_CUT = 1385, WM_BASE_EDIT_PASTE = 1386, WM_BASE_EDIT_UNDO = 1387,
};

// What the base asks of the print manager. The print library installs it;
// until then F8 and a reopened print dialog say that printing is not
// available (kPrintUnavailable), format options are not passed on and a
// paper-size error shows an empty paper name.
class ClBasePrintLink {
 public:
  virtual ~ClBasePrintLink() = default;
  virtual void SetShoshikiFlag(unsigned long flags) = 0;
  virtual long GetPaperSizeString(CString& paper) = 0;
};

class ClBaseWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(ClBaseWnd)

 public:
  enum { kCtrlRecords = 10, kKeys = 12, kFuncBarId = 1100, kTitleBarId = 1127, kTitleMax = 254 };
  enum { kPrintUnavailable = -10404 };  // shown for print commands without the print library

  ClBaseWnd();
  ~ClBaseWnd() override;
  using CWnd::SetWindowText;

  static void SetPrintLink(ClBasePrintLink* link);
  static ClBasePrintLink* GetPrintLink();

  virtual int Create(const char* title, long style);
  virtual long CreateData() { return 0; }
  virtual long CreateCtrl();
  virtual int InitMtrx() { return 1; }
  virtual void ShowMtrxTotal(CDC*) {}
  virtual void ReloadData() {}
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
  virtual void OnFuncBarSubMenu(long) {}
  virtual long CreateDataAfter() { return 0; }

  BOOL PreTranslateMessage(MSG* pMsg) override { return CMDIChildWnd::PreTranslateMessage(pMsg); }
  virtual const OCX_EVENTSINK_ENTRY* GetEventSinkMap() const;

  // Title bar.
  void SetTitleText(const char* text);
  const char* GetTitleText() const { return m_szTitle; }
  ClTitleBarEx* GetTitleBar() const { return m_pTitleBar; }
  int IsTitleBar() const;
  int IsDispTitleBar() const { return IsTitleBar() && m_bDispTitle ? 1 : 0; }

  // Reading back, for hosts and tests.
  ClFunctionBar* GetFunctionBar() const { return m_pFuncBar; }
  CInterMtrx* GetMtrx() const { return m_pMtrx; }
  CWnd* GetCtrl(long id) const;
  long GetMtrxTop() const { return m_lMtrxTop; }
  int IsKeyShown(int key) const { return key >= 0 && key < kKeys ? m_bKeyShown[key] : 0; }
  int IsUpdateArmed() const { return m_bUpdate; }
  int IsReloadPending() const { return m_bReload; }
  int IsClosing() const { return m_bClosing; }
  ClScaleDlg* GetScaleDlg() const { return m_pScale; }

  // Handlers (virtual operations a screen may override).
  afx_msg virtual BOOL OnQueryEndSession();
  afx_msg virtual void OnClose();
  afx_msg virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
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
  virtual long SetShoshikiFlag(WPARAM wParam, LPARAM lParam);
  virtual long SetMaxPage(WPARAM, LPARAM) { return 0; }
  virtual long SetFormData(WPARAM, LPARAM) { return 0; }
  virtual long EndPrint(WPARAM wParam, LPARAM lParam);
  virtual long PrnShousai(WPARAM, LPARAM) { return 0; }
  virtual long SetShousaiBtnFlag(WPARAM, LPARAM) { return 0; }
  virtual long OnComboSelEndOk(WPARAM wParam, LPARAM lParam);
  virtual long OnComboKeyDown(WPARAM wParam, LPARAM lParam);
  virtual long OnComboKillFocus(WPARAM wParam, LPARAM lParam);
  virtual long OnBtnClicked(WPARAM wParam, LPARAM lParam);
  virtual void SetEditText(long id, char* text);

  long OnFileUpdate(WPARAM wParam, LPARAM lParam);
  long OnUpdateChild(WPARAM wParam, LPARAM lParam);
  long OnPreCloseWnd(WPARAM wParam, LPARAM lParam);
  long OnWindowClose(WPARAM, LPARAM) { return 0; }
  long OnEditCut(WPARAM wParam, LPARAM lParam);
  long OnEditCopy(WPARAM wParam, LPARAM lParam);
  long OnEditPaste(WPARAM wParam, LPARAM lParam);
  long OnEditUndo(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void OnKeyDownFunction(long key, long second);
  void OnFuncBarMenuCommandFunctionbar(long command);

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
  bool KeyLocked(int key) const;
  void RunKey(int key);
  void CallKey(int key);
  void Print();

  DECLARE_MESSAGE_MAP()
  LRESULT OnOcxEvent(WPARAM wParam, LPARAM lParam);
  void OnMenuKey(UINT id);

 public:
  int32_t m_lFuncCode = 0;
  int32_t m_lMtrxTop = 0;
  CConv m_Conv;
  CConvYmd m_ConvYmd;
  StCTRLITEM m_CtrlItem[kCtrlRecords] = {};
  CInterMtrx* m_pMtrx = nullptr;
  _SLOOKPARAMS m_Look = {};
  ClFunctionBar* m_pFuncBar = nullptr;
  ClTitleBarEx* m_pTitleBar = nullptr;
  int32_t m_bDispTitle = 0;
  RECT m_rcTitle = {};
  int32_t m_bKeyShown[kKeys] = {};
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
  int32_t m_bUpdate = 0;
  int32_t m_bReload = 0;
  int32_t m_bClosing = 0;
  StDBUPDATEINFO m_Masks = {};
  int32_t m_bPopup = 0;
  ClScaleDlg* m_pScale = nullptr;
  int32_t m_lRowCount = 0;
  char m_szTitle[kTitleMax + 1] = {};

 private:
  short m_nComboKeys[kKeys] = {};  // the keys this screen's combos pass on
  short m_nComboKeyCount = 0;
};
