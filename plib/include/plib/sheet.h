// Property sheets whose standard buttons give way to a button row of their
// own with function-key captions and the dialog keyboard model: CSheet (the
// settings sheet: 設定, キャンセル, ヘルプ and up to two extra buttons by
// mode), CDataSheet (作成, 前へ, 次へ, キャンセル, ヘルプ), and CPage, the
// base of their pages with the checks the sheets call before they close or
// move.
#pragma once

#include <win/afxview.h>

class ClSubTabCtrl;

class CDialogSub;
class CDlgSb;

// Private messages between sheet and pages.
#define WM_SHEET_FONT 10024      // sheet to itself: set up the button font
#define WM_SHEET_FUNCKEY 10034   // function key of the button row (wParam = key)
#define WM_SHEET_SETFOCUS 10044  // focus a control of the active page (wParam id, lParam selection end)
#define WM_SHEET_HELP 10049      // to the active page: help asked for

// Own button ids.
#define IDC_SHEET_SETTEI 16073
#define IDC_SHEET_SUB1 16076
#define IDC_SHEET_SUB2 16072
#define IDC_SHEET_CANCEL 16074
#define IDC_SHEET_HELP 16075
#define IDC_DSHEET_SAKUSEI 16077
#define IDC_DSHEET_PREV 16080
#define IDC_DSHEET_NEXT 16081
#define IDC_DSHEET_CANCEL 16078
#define IDC_DSHEET_HELP 16079

// The module of this library's button-row templates.
HINSTANCE PlibModule();

class CPage : public CPropertyPage {
 public:
  explicit CPage(UINT templateId, UINT captionId = 0);
  ~CPage() override;

  void SetDialogSubClass(CDialogSub* sub) { m_pDlgSub = sub; }
  CDialogSub* GetDialogSubClass() const { return m_pDlgSub; }
  void RetKey();
  int CheckPullDown();
  void ResetFocusPos();

  // Checks the sheets call; a zero result stops what the sheet was doing.
  virtual int OnPrevOKCheck() { return 1; }
  virtual int OnPrintForm() { return 1; }
  virtual int CheckEscKey() { return 1; }
  virtual int OnPrevCheck() { return 1; }
  virtual int OnNextCheck() { return 1; }
  virtual int OnPrev() { return 1; }
  virtual int OnNext() { return 1; }

 private:
  CDialogSub* m_pDlgSub = nullptr;
};

// What CSheet and CDataSheet share: their own buttons, the button row's
// keyboard model, the page searches and the focus step.
class CPlibSheetBase : public CPropertySheet {
 public:
  CPlibSheetBase(UINT captionId, CWnd* parent, UINT selectPage) : CPropertySheet(captionId, parent, selectPage) {}
  CPlibSheetBase(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet(caption, parent, selectPage) {}
  ~CPlibSheetBase() override;
  CDlgSb* GetButtonRow() const { return m_pCtl; }
  HWND GetButton(int slot) const { return slot >= 0 && slot < 5 ? m_hBtn[slot] : nullptr; }

 protected:
  struct Btn {
    UINT id;
    const char* caption;
  };
  // Creates the buttons of the slots; false when one cannot be made.
  bool CreateButtons(const Btn* slots, const int* order, int count);
  // Steps 1 to 4 of the initialisation; false when the sheet ended.
  bool InitRow(UINT templateId);
  void ShowButtons();
  void Centre();
  void CallEveryPage(int start);
  CPage* PageAt(int i) const;
  // 0 when a page refused.
  int CheckAll(int (CPage::*check)());
  void Search(bool next);
  void FocusStep(CPropertyPage* page, short id, short selectionEnd);
  void DestroyButtons();
  void SetupFont();

  HWND m_hBtn[5] = {};
  HFONT m_hFont = nullptr;
  HINSTANCE m_hInst = nullptr;
  CDlgSb* m_pCtl = nullptr;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg LRESULT OnSheetFont(WPARAM, LPARAM);
  afx_msg LRESULT OnSheetSetFocus(WPARAM, LPARAM);
  afx_msg LRESULT OnWrapPrev(WPARAM, LPARAM);
  afx_msg LRESULT OnWrapNext(WPARAM, LPARAM);
  afx_msg LRESULT OnSelfWrap(WPARAM, LPARAM);
  afx_msg void OnDestroy();
};

class CSheet : public CPlibSheetBase {
 public:
  CSheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CSheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  CSheet(LPCTSTR caption, long mode, LPCTSTR sub1Caption, UINT sub1Key, LPCTSTR sub2Caption, UINT sub2Key,
         CWnd* parent, UINT selectPage, UINT startPage, int sub1Enabled, int sub2Enabled, long* activePageOut);
  ~CSheet() override;

  void OwnerOK();
  void OwnerCancel();
  void OwnerPrev();
  void OwnerNext();
  void SetPage(CPropertyPage* page, short id, short selectionEnd);
  void GetControl(UINT* keys) { m_pPassKeys = keys; }
  void ReleaseControl() { m_pPassKeys = nullptr; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnFuncKey(WPARAM, LPARAM);
  afx_msg void OnIdOk();
  afx_msg void OnIdCancel();
  afx_msg void OnHelpBtn();

 private:
  void PlaceButtons();
  void Help();

  UINT* m_pPassKeys = nullptr;
  long m_lMode = 0;
  LPCTSTR m_pszSub1 = nullptr;
  LPCTSTR m_pszSub2 = nullptr;
  UINT m_nSub1Key = 0;
  UINT m_nSub2Key = 0;
  UINT m_nStartPage = 0;
  int m_bSub1 = 1;
  int m_bSub2 = 1;
  long* m_plActive = nullptr;
  ClSubTabCtrl* m_pTab = nullptr;  // paints the sheet's tab control
};

class CDataSheet : public CPlibSheetBase {
 public:
  CDataSheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CDataSheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CDataSheet() override;

  void OwnerOK();
  void OwnerCancel();
  void OwnerPrev();
  void OwnerNext();
  void OwnerBtnEnable(UINT id, int enable);
  // A null page applies the focus step to the active page.
  void SetPage(CPropertyPage* page, short id, short selectionEnd);

  BOOL OnInitDialog() override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnFuncKey(WPARAM, LPARAM);
  afx_msg void OnIdOk();
  afx_msg void OnIdCancel();
  afx_msg void OnHelpBtn();

 private:
  void PlaceButtons();
};
