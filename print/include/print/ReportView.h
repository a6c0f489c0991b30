// The report view: every print and preview pass of the print manager runs
// in a document of the report template (17047). The view asks the print
// manager for each page's metafile and plays one, two or four pages on a
// sheet with the report's margins, scale and layout; the same drawing
// serves the printer and the preview (ClRepPreviewView, toolbars 17045 and
// 17044).
#pragma once

#include "print/PrnMgr.h"
#include "win/afxprint.h"

// Creates the report template, adds it to the application and hands it to
// the print manager. The main program calls it once after its main window.
void InitReportDLL();

class ClReportDoc : public CDocument {
  DECLARE_DYNCREATE(ClReportDoc)
 public:
  void Serialize(CArchive&) override {}
  BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }
};

class ClReportWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(ClReportWnd)
};

class ClReportView : public CView, public ClPrnJobView {
  DECLARE_DYNCREATE(ClReportView)
 public:
  ClReportView();
  ~ClReportView() override;

  void BeginJob(short mode, const StSHOSHIKIINFO* settings, HGLOBAL devMode, HGLOBAL devNames, const char* title,
                int imageSet) override;

  void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
  void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) override;
  BOOL DoPrintPreview(UINT toolbarId, CView* printView, CRuntimeClass* previewViewClass,
                      CPrintPreviewState* state) override;

  // Read by the tests.
  const StSHOSHIKIINFO& Settings() const { return m_stShoshiki; }
  HENHMETAFILE SheetPage(int slot) const { return slot >= 0 && slot < 4 ? m_hMeta[slot] : nullptr; }

 private:
  void StartPreview();
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  StSHOSHIKIINFO m_stShoshiki{};
  HENHMETAFILE m_hMeta[4] = {};
  RECT m_rcFrame{0, 0, 0, 0};
  int m_nImageSet = 0;
  bool* m_pEnded = nullptr;  // set when the pass reached its end
};

class ClRepPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(ClRepPreviewView)
 public:
  ClRepPreviewView();
  ~ClRepPreviewView() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnActivateView(BOOL, CView*, CView*) override {}

 protected:
  // Runs a framework command, refreshes the bar and moves the default
  // button off a button that became disabled.
  void Step(UINT id, void (CPreviewView::*op)());
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSetFocus(CWnd*) {}
  afx_msg void OnClose();
  afx_msg void OnPrint();
  afx_msg void OnNumPage() { Step(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange); }
  afx_msg void OnNext() { Step(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage); }
  afx_msg void OnPrev() { Step(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage); }
  afx_msg void OnIn() { Step(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn); }
  afx_msg void OnOut() { Step(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut); }
  afx_msg void OnSettings();
  afx_msg void OnUpdateSettings(CCmdUI* ui);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
};
