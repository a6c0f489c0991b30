// Views and documents of the MFC layer (CView, CScrollView, CFormView,
// CCtrlView, CListView, CDocument, document templates), static splitters,
// property sheets and pages, and dialog data exchange (DDX_, DDV_).
#pragma once

#include <vector>

#include "win/afxwnd.h"

// Ties documents, views and frames together on top of the window classes, and adds splitters,
// property sheets and dialog data exchange. A template holds the run-time classes for a document,
// its frame and its view. The document keeps a list of views, and the view points back to the
// document, so both ends of that link must change together. Ownership differs by type: a view
// deletes itself when its window is gone, while a property sheet leaves its object to whoever made
// it. Printing goes through the view's virtual functions and by default ends in OnDraw.
class CArchive;
class CDC;
class CDocument;
class CPreviewView;
class CPrintInfo;
struct CPrintPreviewState;
class CDocTemplate;
class CListCtrl;
class CTabCtrl;
class CView;

// ---- views ---------------------------------------------------------------------------------------
class CView : public CWnd {
  // Leaves the access level at public, whatever it was before.
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;
  // Null until the view has been joined to a document, so code that may run early has to test the
  // result.
  CDocument* GetDocument() const { return m_pDocument; }
  // The context is a plain void pointer because the signature must match the virtual CWnd::Create;
  // another type there would not override it.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
              void* context = nullptr) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Runs after the window is gone and frees the object, so a view must be made with new, and a
  // pointer to it is dead once its window has been destroyed.
  void PostNcDestroy() override { delete this; }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Pure, so a concrete view must supply it. OnPrint calls it too, so the DC may belong to a
  // printer and the code should not assume a screen.
  virtual void OnDraw(CDC* dc) = 0;
  virtual void OnInitialUpdate();
  // The arguments mirror CDocument::UpdateAllViews, whose defaults are 0 and null, so an override
  // must cope with a call that gives no hint.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

  // Printing and print preview (win/afxprint.h): the print loop and the
  // preview call these for every sheet.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
  // The base agrees to print without calling DoPreparePrinting. A view that wants the print dialog
  // overrides this and returns the result of that call.
  virtual BOOL OnPreparePrinting(CPrintInfo*) { return TRUE; }
  virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
  // The CPrintInfo is dropped here, so OnDraw does not learn which page is wanted. A view with
  // several pages overrides this or shifts the origin in OnPrepareDC.
  virtual void OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
  // The counterpart of OnBeginPrinting: fonts and other objects made there for the job are to be
  // released here.
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
  // The framework's end of a preview: the print view's OnEndPrinting, the
  // main window's bars back, the preview view destroyed.
  virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view);
  virtual BOOL DoPrintPreview(UINT toolbarId, CView* printView, CRuntimeClass* previewViewClass,
                              CPrintPreviewState* state);
  // Direct jobs keep the print dialog's printer; others show the dialog.
  BOOL DoPreparePrinting(CPrintInfo* info);
  // The print loop: every sheet of the range, synchronously.
  void OnFilePrint();
  void OnFilePrintPreview();

 protected:
  // Set through the friendship below; there is no public setter, so a view cannot be moved to
  // another document without that document's part.
  CDocument* m_pDocument = nullptr;
  friend class CDocument;
  // This macro switches the access level to protected, which is why the handlers after it need a
  // new public label.
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
  // Has the raw WPARAM, LPARAM and LRESULT form that an ON_MESSAGE entry calls.
  afx_msg LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);
};

// In this mapping mode one logical unit is one device pixel and y grows downwards.
#define MM_TEXT 1
class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  // Default for both the page and the line argument of SetScrollSizes, so a caller may give just
  // the mode and the total size.
  static const SIZE sizeDefault;
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
  void SetScaleToFitSize(SIZE total);
  CSize GetTotalSize() const { return CSize(m_total.cx, m_total.cy); }
  CPoint GetScrollPosition() const { return m_pos; }
  void ScrollToPosition(POINT pt);
  // Replaces the pure function with an empty one. A form view can then do without its own OnDraw,
  // as its content is child controls; other scroll views must override this to show something.
  void OnDraw(CDC*) override {}

 protected:
  int m_nMapMode = MM_TEXT;
  SIZE m_total{0, 0};
  bool m_scaleToFit = false;
  CPoint m_pos;
};

// A view made from a dialog template (a child dialog with the view's id).
class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate);
  explicit CFormView(LPCTSTR templateName);
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
              void* context = nullptr) override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A bare pointer with no owned copy in the class, so a name given as text must stay valid. In
  // Win32 such a field can also carry a number made by MAKEINTRESOURCE, so do not read it as text
  // unchecked.
  LPCTSTR m_lpszTemplateName;
  // Protected, so outside code has to name a template. A derived class that uses it starts with a
  // null name and must set one before the window is created.
  CFormView() : m_lpszTemplateName(nullptr) {}
};

// A view that is a control of a window class of the control layer.
class CCtrlView : public CView {
  DECLARE_DYNAMIC(CCtrlView)
 public:
  CCtrlView(LPCTSTR className, DWORD style);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Empty because the control paints its own window; see OnPaint below. Printing such a view
  // therefore draws nothing unless OnPrint or OnDraw is overridden.
  void OnDraw(CDC*) override {}

 protected:
  // A CString, so the class name is held as text of its own and the constructor's argument need
  // not outlive the call.
  CString m_strClass;
  DWORD m_dwDefaultStyle;
  DECLARE_MESSAGE_MAP()

 public:
  // Hands WM_PAINT to the control's own window procedure. It hides CView::OnPaint rather than
  // overriding it, so it takes effect through an entry in this class's own message map; without
  // one the search would go on to CView's entry.
  afx_msg void OnPaint() { Default(); }
};

class CListView : public CCtrlView {
  DECLARE_DYNAMIC(CListView)
 public:
  CListView();
  // The list control of the view's window (the control layer's class, so
  // defined there).
  CListCtrl& GetListCtrl() const;
  // Name and parameter match what ON_WM_DRAWITEM_REFLECT calls. Being virtual, it can be replaced
  // in a derived class without a new map entry.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  // Leaves the structure as it came, so an owner-drawn list that needs another item height has to
  // override this and write it.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

 protected:
  DECLARE_MESSAGE_MAP()
};

// ---- documents and templates ---------------------------------------------------------------------
class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;
  // Returns a reference to the member, so the text changes with the next SetTitle; copy it to keep
  // the old title.
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR title);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR path, BOOL addToMru = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  void AddView(CView* view);
  void RemoveView(CView* view);
  POSITION GetFirstViewPosition() const;
  // Moves pos on as it returns a view. The views are in a vector, where adding or removing one
  // shifts those behind it, so do not change the list during such a loop.
  CView* GetNextView(POSITION& pos) const;
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
  virtual void OnChangedViewList();
  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR path);
  virtual void OnCloseDocument();
  // Answers TRUE without looking at m_bModified. A document that must ask the user before changes
  // are lost overrides this one, and CanCloseFrame follows because it calls it.
  virtual BOOL SaveModified() { return TRUE; }
  virtual BOOL CanCloseFrame(CFrameWnd*) { return SaveModified(); }
  // Reads and writes nothing by default; a derived document moves its own data through the
  // archive.
  virtual void Serialize(CArchive&) {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL m_bAutoDelete = TRUE;

 protected:
  CString m_strTitle, m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  // Plain pointers that do not own the views: a view frees itself in PostNcDestroy, so it has to
  // leave this list before then.
  std::vector<CView*> m_viewList;
  BOOL m_bModified = FALSE;
  bool m_closing = false;
  // Lets the template fill m_pDocTemplate, for which there is a getter but no setter.
  friend class CDocTemplate;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // The values run from 0 (windowTitle) to 6 (regFileTypeName) in the order of the
  // newline-separated fields of an MFC document string. filterExt is 4, the fifth field, so
  // reordering the names would fetch the wrong text.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  ~CDocTemplate() override;
  virtual void LoadTemplate();
  virtual BOOL GetDocString(CString& out, DocStringIndex index) const;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
  virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* doc) = 0;
  virtual void AddDocument(CDocument* doc);
  virtual void RemoveDocument(CDocument* doc);
  // Pure, like GetNextDoc, because this base keeps no list of documents; CMultiDocTemplate holds
  // its own in m_docList.
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
  virtual void CloseAllDocuments(BOOL endSession);
  UINT GetResourceId() const { return m_nIDResource; }

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
  UINT m_nIDResource;
  // CRuntimeClass::CreateObject gives null for a class with no creator function, so the document,
  // frame and view classes named here need IMPLEMENT_DYNCREATE rather than IMPLEMENT_DYNAMIC.
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  HINSTANCE m_hModule;  // the resource module current when the template was made
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
  ~CMultiDocTemplate() override;
  CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* doc) override;
  void AddDocument(CDocument* doc) override;
  void RemoveDocument(CDocument* doc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& pos) const override;

 protected:
  std::vector<CDocument*> m_docList;
  UINT m_nUntitledCount = 0;
};

// The application's list of templates.
class CDocManager {
 public:
  ~CDocManager();
  std::vector<CDocTemplate*> m_templates;
};

// ---- static splitter ------------------------------------------------------------------------------
class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  // Hit codes of HitTest: bars between rows and columns, and their crossings.
  enum { noHit = 0, vSplitterBar1 = 101, hSplitterBar1 = 201, splitterIntersection1 = 301 };
  CSplitterWnd();
  ~CSplitterWnd() override;
  // The default id is that of pane 0,0. A splitter nested in a pane of another one must instead be
  // given the outer splitter's IdFromRowCol for that pane, or the outer one cannot find it.
  virtual BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                            UINT nID = AFX_IDW_PANE_FIRST);
  virtual BOOL CreateView(int row, int col, CRuntimeClass* viewClass, SIZE initSize, CCreateContext* context);
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  CWnd* GetPane(int row, int col) const;
  // Row 1, column 2 gives 0xE900 + 16 + 2 = 0xE912. Columns must stay below 16, as row 0, column
  // 16 would get the id of row 1, column 0; 16 rows end exactly at AFX_IDW_PANE_LAST.
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  BOOL IsChildPane(CWnd* wnd, int* row, int* col) const;
  void SetRowInfo(int row, int ideal, int min);
  void SetColumnInfo(int col, int ideal, int min);
  // Returns the current size, not the ideal one given to SetRowInfo, so the two can differ.
  void GetRowInfo(int row, int& cur, int& min) const;
  void GetColumnInfo(int col, int& cur, int& min) const;
  virtual void RecalcLayout();
  virtual void SetActivePane(int row, int col, CWnd* wnd = nullptr);
  virtual CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);
  // The bases lie 100 apart, which leaves room for 100 codes of one kind before the next kind
  // starts.
  virtual int HitTest(CPoint pt) const;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // One per row or column. The ideal size is what the caller asked for and is kept apart from the
  // current size, so a layout that has to shrink a pane does not lose the request.
  struct Info {
    int ideal = 0, min = 0, cur = 0;
  };
  int m_nRows = 0, m_nCols = 0;
  std::vector<Info> m_rows, m_cols;
  int m_cxSplitter = 7, m_cySplitter = 7;        // bar sizes
  // Equal to the bar sizes above, so a bar fills the space between two panes; change them
  // together.
  int m_cxSplitterGap = 7, m_cySplitterGap = 7;  // distance between panes
  int m_cxBorder = 2, m_cyBorder = 2;            // outer border when WS_BORDER
  int m_cxBorderShare = 0, m_cyBorderShare = 0;
  bool m_bTracking = false;
  // Has a meaning while m_bTracking is true; it names the bar being dragged.
  int m_htTrack = noHit;
  CPoint m_trackStart;
  int m_trackOrig = 0;
  RECT BarRect(int ht) const;
  virtual void StartTracking(int ht);
  virtual void StopTracking(BOOL accept);
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);
  afx_msg void OnLButtonUp(UINT flags, CPoint pt);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg void OnPaint();
  // Takes raw parameters as an ON_MESSAGE handler, since the message map macros have no ON_WM_
  // form for WM_CANCELMODE.
  afx_msg LRESULT OnCancelModeMsg(WPARAM, LPARAM);
};

// ---- property sheets and pages ----------------------------------------------------------------------
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020
// Numbers from WM_USER up belong to the window class that defines them, so send these to a
// property sheet window; another class may read the same number differently.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
// Button numbers for PressButton, not command ids: Apply is 2 here but ID_APPLY_NOW (0x3021) as a
// command.
#define PSBTN_OK 1
#define PSBTN_APPLYNOW 2
#define PSBTN_CANCEL 3
#define PSBTN_HELP 4
// PSH_ bits go in PROPSHEETHEADER::dwFlags and PSP_ bits in PROPSHEETPAGE::dwFlags. They are two
// separate sets and must not be mixed.
#define PSH_HASHELP 0x00000200
#define PSH_NOAPPLYNOW 0x00000080
#define PSP_HASHELP 0x00000020
#define PSP_USETITLE 0x00000008

// The strings are plain char pointers, so their text has to live as long as the descriptor is
// used. In Windows, pszTitle counts when PSP_USETITLE is set.
struct PROPSHEETPAGE {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCSTR pszTemplate;
  LPCSTR pszTitle;
  LPARAM lParam;
};
struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  LPCSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
};

class CPropertySheet;
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  PROPSHEETPAGE m_psp{};
  // nSize: the page descriptor size the caller asks for (kept in m_psp.dwSize).
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, UINT nSize = sizeof(PROPSHEETPAGE));
  explicit CPropertyPage(LPCTSTR templateName, UINT nIDCaption = 0, UINT nSize = sizeof(PROPSHEETPAGE));
  ~CPropertyPage() override;
  void SetModified(BOOL changed = TRUE);
  void CancelToClose();
  // Null while the page belongs to no sheet.
  CPropertySheet* GetSheet() const { return m_pSheet; }
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  // Goes through the virtual OnCancel, so a page that undoes its changes in OnCancel needs no
  // OnReset of its own.
  virtual void OnReset() { OnCancel(); }
  virtual BOOL OnQueryCancel() { return TRUE; }
  // Empty on purpose, as is OnCancel: the page is a child of the sheet, and CDialog's versions
  // would act on the page as if it were a dialog of its own.
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CString m_strCaption;
  BOOL m_bModified = FALSE;

 protected:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  bool m_bFirstSetActive = true;
  std::vector<unsigned char> m_template;  // the page's template as a child form
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  PROPSHEETHEADER m_psh{};
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;
  void AddPage(CPropertyPage* page);
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  // Is -1 until a page has become active.
  int GetActiveIndex() const { return m_nActive; }
  BOOL SetActivePage(int index);
  // Passes the result of GetPageIndex on as it is, so the range check is the business of the int
  // overload.
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  void SetTitle(LPCTSTR title, UINT style = 0);
  CTabCtrl* GetTabControl() const;  // defined by the control layer, whose class it is
  HWND GetTabControlHwnd() const { return m_hTab; }
  BOOL PressButton(int button);
  virtual INT_PTR DoModal();
  // The default style is 0xFFFFFFFF, a marker for "no style given" and not a usable set of bits.
  // Declaring Create here would hide CWnd's versions, which the using line brings back.
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
  using CWnd::Create;
  void EndDialog(int result);
  // The sheet derives from CWnd and not from CDialog, so it declares its own DoModal, EndDialog
  // and OnInitDialog; those of CDialog are not inherited.
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Does not delete the object, so a sheet may live on the stack. A modeless sheet made with new
  // needs an owner that deletes it.
  void PostNcDestroy() override {}

 protected:
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;
  // Plain pointers whose position is the page index used by GetPage and SetActivePage; the page
  // objects must outlive their stay in this list.
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  UINT m_nStartPage = 0;
  bool m_bModeless = false;
  bool m_bFocusPending = false;  // the first activation puts the focus in the page
  HWND m_hTab = nullptr;
  RECT m_rcPage{};  // where pages go, in the sheet's client coordinates
  std::vector<unsigned char> m_template;
  friend class CPropertyPage;
  bool BuildTemplate();
  BOOL CreatePage(CPropertyPage* page);
  bool ApplyAll();
  void UpdateApply();
  DECLARE_MESSAGE_MAP()

 public:
  // Not virtual, unlike CDialog::OnOK: a derived sheet replaces it with a handler and a map entry
  // of its own.
  afx_msg void OnOK();
  afx_msg void OnCancel();
  afx_msg void OnApplyNow();
  afx_msg void OnHelpButton();
  afx_msg void OnClose();
};

// ---- dialog data exchange --------------------------------------------------------------------------
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
// The value is read or written depending on pDX->m_bSaveAndValidate: TRUE copies the control into
// the variable, FALSE the variable into the control.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of the group and the value counts from 0, so the third button is 2; -1
// means that none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Index -1 stands for no selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Call a DDV_ function right after the DDX_ call for the same control: on failure the exchange
// returns to the control handled last, so another call in between would put the focus in the wrong
// place.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// Both limits are allowed values: with 1 and 10, 10 passes and 11 fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
