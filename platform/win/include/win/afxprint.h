// The framework's printing and print preview: the print information of a
// job, the preview state, a dialog bar made from a dialog resource, and the
// preview view that shows one or two sheets of a print view in three zoom
// states. The print loop and the preview are CView members (win/afxview.h);
// the control layer (platform/ctl) implements them, since they draw.
#pragma once

#include <map>
#include <vector>

#include "win/afxctl.h"
#include "win/afxdlgs.h"
#include "win/afxview.h"

// The preview's commands (toolbar buttons).
#define AFX_ID_PREVIEW_CLOSE 0xE300    // 58112
#define AFX_ID_PREVIEW_NUMPAGE 0xE301  // 58113 one or two pages
#define AFX_ID_PREVIEW_NEXT 0xE302     // 58114
#define AFX_ID_PREVIEW_PREV 0xE303     // 58115
#define AFX_ID_PREVIEW_PRINT 0xE304    // 58116
#define AFX_ID_PREVIEW_ZOOMIN 0xE305   // 58117
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306  // 58118
#define AFX_IDW_PREVIEW_BAR 0xE805
// The wheel's setting (SystemParametersInfo, pvParam a UINT*): lines a
// notch scrolls, or WHEEL_PAGESCROLL for pages; 3 unless changed.
#define SPI_GETWHEELSCROLLLINES 0x0068
#define WHEEL_PAGESCROLL 0xFFFFFFFFu
UINT WmWheelScrollLines();
void WmSetWheelScrollLines(UINT lines);
#define AFX_IDD_PREVIEW_TOOLBAR 30722  // the framework's own bar: not built, a report view names its own
#define AFX_IDW_PREVIEW_PANE 0xE9FE

// One print or preview job: its print dialog (range, copies, the printer
// DC in m_pd.hDC, deleted with the job), the sheet being printed and
// whether printing goes on.
class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;
  BOOL m_bDirect = FALSE;  // no print dialog
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  void* m_lpUserData = nullptr;
  RECT m_rectDraw{0, 0, 0, 0};

  void SetMinPage(UINT n) { m_pPD->m_pd.nMinPage = static_cast<WORD>(n); }
  void SetMaxPage(UINT n) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(n); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
  UINT GetOffsetPage() const { return m_nCurPage - GetMinPage(); }
};

// What a preview changed on the main frame, to put it back.
struct CPrintPreviewState {
  CPrintPreviewState();
  HMENU hMenu = nullptr;
  CView* pViewActiveOld = nullptr;
  std::vector<HWND> hidden;  // the frame's bars and client, hidden for the preview
  WNDPROC frameProc = nullptr;  // the frame's procedure, wrapped to lay the preview out
};
// Sheets a new preview shows at first (the application's default); 0 lets
// the print information decide.
void AfxSetNumPreviewPages(UINT pages);
UINT AfxGetNumPreviewPages();

// How the view layer reaches the preview, which the control layer installs.
struct AfxPreviewHooks {
  BOOL (*doPreview)(CView* self, UINT toolbarId, CView* printView, CRuntimeClass* viewClass, CPrintPreviewState* state);
  void (*endPreview)(CView* self, CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view);
};
void AfxSetPreviewHooks(const AfxPreviewHooks& hooks);
// How CView::OnPrepareDC ends a job of unknown length, which the control
// layer (the print dialog's owner) installs with the first print information:
// the window layer itself never reaches into the print dialog.
void AfxSetPrintPageHook(void (*prepare)(CPrintInfo* info));

class CPreviewView;
BOOL AfxDoPrintPreviewImpl(CView* self, UINT toolbarId, CView* printView, CRuntimeClass* viewClass,
                           CPrintPreviewState* state);

// A bar along the top of a frame made from a dialog resource; its buttons'
// commands go to its owner (posted, so a command may destroy the bar).
class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  CDialogBar();
  ~CDialogBar() override;
  BOOL Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID);
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }
  // Key messages for the bar go to this window's PreTranslateMessage first.
  CWnd* m_pKeyTarget = nullptr;

 protected:
  CSize m_sizeDefault;
};

// Shows the sheets of a print view as the printer would print them.
class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)
 public:
  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };
  CPreviewView();
  ~CPreviewView() override;

  // Prepares the print view's job for preview; FALSE when it refuses.
  virtual BOOL SetPrintView(CView* printView);
  void OnDraw(CDC* dc) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

  UINT GetZoomState() const { return m_nZoomState; }
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPages() const { return m_nPages; }
  CDialogBar* GetToolBar() const { return m_pToolBar; }
  CView* GetPrintView() const { return m_pPrintView; }
  CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo; }
  // Whether a toolbar command may run now (what its button shows).
  BOOL IsCommandEnabled(UINT id) const;
  // Enables the bar's buttons and sets the one/two pages caption.
  void UpdateToolBar();
  // Zooms in one step at a point of the view; FALSE beside the pages.
  BOOL ZoomAt(CPoint point);
  // The screen rectangle of the displayed sheet i (0 or 1).
  RECT SheetRect(UINT i) const;

  CDialogBar* m_pToolBar = nullptr;
  CPrintPreviewState* m_pPreviewState = nullptr;  // owned, from DoPrintPreview

 protected:
  friend BOOL AfxDoPrintPreviewImpl(CView*, UINT, CView*, CRuntimeClass*, CPrintPreviewState*);
  void SetZoomState(UINT state, UINT page, CPoint point);
  void SetCurrentPage(UINT page);
  void UpdateScrollBars();
  double Scale() const;
  HENHMETAFILE SheetImage(UINT sheet);
  void ClearSheets();

  CView* m_pPrintView = nullptr;
  CView* m_pOrigView = nullptr;
  CPrintInfo* m_pPreviewInfo = nullptr;
  CDC* m_pPreviewDC = nullptr;  // the printer DC, attribute of every sheet
  UINT m_nZoomState = ZOOM_OUT;
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;
  SIZE m_sizeSheet{0, 0};  // printer pixels
  int m_nDpiX = 300, m_nDpiY = 300;
  POINT m_ptScroll{0, 0};  // zoomed: the sheet's pixel at the view's top left
  std::map<UINT, HENHMETAFILE> m_sheets;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnPreviewClose();
  afx_msg void OnNumPageChange();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnPreviewPrint();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
};
