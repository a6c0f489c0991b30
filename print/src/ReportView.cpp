// The report template and its view: a print pass runs the framework's print
// loop on an invisible report frame, a preview covers the main window with
// ClRepPreviewView. Each sheet's pages come from the print manager's page
// producer and are played with the sheet arithmetic of ReportLayout.
#include "print/ReportView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClCSBridgeMgr.h"
#include "ClMsgMgr.h"
#include "ReportLayout.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "prnint.h"
#include "res/ZAMPRN_res.h"
#include "win/globalmem.h"
#include "win/wndres.h"

namespace {

// Sent to the main window with 1 and the view's address when a preview view is created, and with 0
// when it is destroyed.
constexpr UINT kPreviewMsg = 5025;

// Posted instead of sent, because the callers are in the middle of preparing or drawing a sheet
// and the preview must not vanish beneath them.
void PostClose() {
  if (CWnd* main = AfxGetMainWnd()) ::PostMessage(main->GetSafeHwnd(), WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
}

// A new report document of the template; its first view takes the job.
ClPrnJobView* MakeView(bool visible) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  CDocTemplate* t = m ? m->DocTemplate() : nullptr;
  // Without InitReportDLL there is no template. The null result makes StartPrint and StartPreview
  // skip the job.
  if (!t) return nullptr;
  // The frame's resources are in the print module, so it has to be the current one while the
  // document and its window are created.
  AFX_MANAGE_RESOURCES use(prn::Module());
  CDocument* doc = t->OpenDocumentFile(nullptr, visible);
  if (!doc) return nullptr;
  POSITION pos = doc->GetFirstViewPosition();
  return dynamic_cast<ClReportView*>(doc->GetNextView(pos));
}

}  // namespace

// Has to run before the first output, since it gives the manager both the document template and
// the function that makes views.
void InitReportDLL() {
  AFX_MANAGE_RESOURCES use(prn::Module());
  auto* t = new CMultiDocTemplate(IDR_REPORT, RUNTIME_CLASS(ClReportDoc), RUNTIME_CLASS(ClReportWnd),
                                  RUNTIME_CLASS(ClReportView));
  if (CWinApp* app = AfxGetApp()) app->AddDocTemplate(t);
  if (ClPrnMgr* m = ClPrnMgr::Instance()) m->SetDocTemplate(t);
  ClPrnMgr::SetViewMaker(&MakeView);
}

IMPLEMENT_DYNCREATE(ClReportDoc, CDocument)
IMPLEMENT_DYNCREATE(ClReportWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(ClReportView, CView)

ClReportView::ClReportView() = default;

ClReportView::~ClReportView() {
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
}

// Mode 0 prints the whole job before returning, and the view may be destroyed by then. Mode 1
// opens the preview and returns while it is showing.
void ClReportView::BeginJob(short mode, const StSHOSHIKIINFO* settings, HGLOBAL devMode, HGLOBAL devNames,
                            const char* title, int imageSet) {
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  // The view works on copies because EndJob frees the manager's blocks when a print ends, and
  // because the paper and orientation are changed here during the job.
  m_hDevMode = prn::CopyBlock(devMode);
  m_hDevNames = prn::CopyBlock(devNames);
  m_nImageSet = imageSet;
  if (settings) m_stShoshiki = *settings;
  if (CDocument* doc = GetDocument()) doc->SetTitle(title ? title : "");
  if (mode == 0) {
    // A job refused before its first sheet still ends, so the owner hears
    // of it (1127) and the invisible frame goes.
    bool ended = false;
    // OnEndPrinting reports through this pointer to a local variable. It also closes the frame, so
    // after OnFilePrint the view's own members can't be relied on.
    m_pEnded = &ended;
    // Taken in advance, since m_hWnd can't be read once the view is gone.
    HWND self = m_hWnd;
    OnFilePrint();
    // Only a view that is still alive and never reached OnEndPrinting gets past this test, so
    // touching members below is in order.
    if (!ended && ::IsWindow(self)) {
      // The variable is about to go out of scope, so the view must not keep its address.
      m_pEnded = nullptr;
      if (ClPrnMgr* m = ClPrnMgr::Instance()) m->EndJob(0);
      if (CFrameWnd* f = GetParentFrame()) f->SendMessage(WM_CLOSE);
    }
  } else if (mode == 1) {
    StartPreview();
  }
}

void ClReportView::StartPreview() {
  AfxSetNumPreviewPages(1);
  // Allocated on the heap because the preview goes on using it after this function returns. It is
  // deleted here only when the preview could not be opened.
  auto* state = new CPrintPreviewState;
  AFX_MANAGE_RESOURCES use(prn::Module());
  if (!DoPrintPreview(m_nImageSet ? IDD_PREVIEW_BAR_IMAGE : IDD_PREVIEW_BAR, this, RUNTIME_CLASS(ClRepPreviewView),
                      state)) {
    AfxMessageBox("コマンドの実行に失敗しました。", MB_OK);
    char text[128];
    std::snprintf(text, sizeof text, "LINE: %d MODULE: %s", 1006, "ReportView");
    ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, text);
    delete state;
  }
}

BOOL ClReportView::DoPrintPreview(UINT toolbarId, CView* printView, CRuntimeClass* previewViewClass,
                                  CPrintPreviewState* state) {
  return CView::DoPrintPreview(toolbarId, printView, previewViewClass, state);
}

// Turns the settings chosen in the manager's dialog into the framework's print information.
// Returning FALSE stops the job before its first sheet; in a print pass BeginJob then calls EndJob
// itself.
BOOL ClReportView::OnPreparePrinting(CPrintInfo* info) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  // The user has already answered the manager's own dialog, so the framework must not show
  // another.
  info->m_bDirect = TRUE;
  PRINTDLGA& pd = info->m_pPD->m_pd;
  const StPRNDLGIMAGE& img = m_stShoshiki.pd;
  pd.Flags = img.Flags();
  pd.nFromPage = img.FromPage();
  pd.nToPage = img.ToPage();
  pd.nMinPage = img.MinPage();
  pd.nMaxPage = img.MaxPage();
  pd.nCopies = img.Copies();
  auto* dm = m_hDevMode ? static_cast<DEVMODEA*>(GlobalLock(m_hDevMode)) : nullptr;
  if (!dm) return FALSE;
  // The report's own paper replaces the one in the device mode. A failure is stored with the
  // manager so that EndJob can pass it to the owner.
  if (m_stShoshiki.bAutoPaper) {
    const long r = m->SetPaperToDevMode(dm, m_nImageSet);
    if (r < 0) {
      GlobalUnlock(m_hDevMode);
      m->SetErrCode(r);
      return FALSE;
    }
  }
  // Two pages a sheet go on paper of the other orientation.
  if (m_stShoshiki.nLayout == 1) dm->dmOrientation = dm->dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  GlobalUnlock(m_hDevMode);
  // The dialog owns what it is given: copies of the view's own.
  pd.hDevMode = prn::CopyBlock(m_hDevMode);
  pd.hDevNames = prn::CopyBlock(m_hDevNames);
  if (!info->m_pPD->CreatePrinterDC()) return FALSE;
  const int layout = m_stShoshiki.nLayout;
  // The framework counts sheets from 1, not report pages. Pages 3 to 7 are five pages, which
  // two-up makes 3 sheets; PagesOfSheet adds the starting page back.
  if (img.Flags() & kPdPageNums) {
    const long count = static_cast<long>(img.ToPage()) - img.FromPage() + 1;
    pd.nFromPage = 1;
    pd.nToPage = static_cast<WORD>(count);
    info->SetMinPage(1);
    info->SetMaxPage(static_cast<UINT>(prn::SheetCount(layout, count)));
  } else if (layout != 0) {
    info->SetMaxPage(static_cast<UINT>(prn::SheetCount(layout, img.MaxPage())));
  }
  return DoPreparePrinting(info);
}

// Runs before OnPrint for each sheet and fetches the pages that OnPrint will play. Without print
// information it is an ordinary screen repaint and there is nothing to fetch.
void ClReportView::OnPrepareDC(CDC*, CPrintInfo* info) {
  if (!info) return;
  const StPRNDLGIMAGE& img = m_stShoshiki.pd;
  const bool range = (img.Flags() & kPdPageNums) != 0;
  const prn::SheetPages s =
      prn::PagesOfSheet(m_stShoshiki.nLayout, info->m_nCurPage, range, img.FromPage(), img.ToPage(), img.MaxPage());
  // A one-up sheet past the range leaves the slots holding the previous page.
  if (m_stShoshiki.nLayout == 0 && s.count == 0) return;
  // Emptied first, so a last sheet with fewer pages doesn't repeat pages of the sheet before.
  // OnPrint stops at the first empty slot.
  for (auto& h : m_hMeta) h = nullptr;
  ClPrnMgr* m = ClPrnMgr::Instance();
  for (int k = 0; k < s.count; ++k) {
    // The handle is borrowed from the manager's cache and must not be deleted by the view.
    HENHMETAFILE h = m->GetPageMeta(s.page[k], &m_rcFrame);
    if (!h) {
      // The producer has recorded why; a preview ends on it.
      info->m_bContinuePrinting = FALSE;
      PostClose();
      return;
    }
    m_hMeta[k] = h;
  }
}

// Works out the size of the target paper, then plays each slot's metafile into its own viewport.
// Nothing is drawn when fetching the pages failed or an error is pending.
void ClReportView::OnPrint(CDC* dc, CPrintInfo* info) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  if (!info->m_bContinuePrinting || m->GetErrCode() < 0) return;
  HDC hdc = dc->GetSafeHdc();
  // The reduced right and bottom serve as both the window extent and the play rectangle, so the
  // two cancel out and the page is sized by the viewport alone.
  RECT frame = m_rcFrame;
  frame.right /= 10;
  frame.bottom /= 10;
  const long offX = ::GetDeviceCaps(hdc, PHYSICALOFFSETX), offY = ::GetDeviceCaps(hdc, PHYSICALOFFSETY);
  const StSHOSHIKIINFO& b = m_stShoshiki;
  long W = 0, H = 0;
  int mode = MM_ISOTROPIC;
  bool portrait = true;
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(m_hDevMode));
  if (!dm) return;
  // Whole-paper mode fits the page to the paper of the output device. The other modes need the
  // size of the report's own paper, which is measured below. Only this mode may distort the page,
  // when keeping the proportions is switched off.
  if (b.nScaleMode == 2) {
    W = ::GetDeviceCaps(hdc, PHYSICALWIDTH);
    H = ::GetDeviceCaps(hdc, PHYSICALHEIGHT);
    if (!b.bKeepAspect) mode = MM_ANISOTROPIC;
  } else {
    // OnPreparePrinting turned the orientation for two-up, and SetPaperToDevMode may overwrite it.
    // It is put back for that layout so that the slots are arranged for the turned sheet.
    const short orient = dm->dmOrientation;
    const long r = m->SetPaperToDevMode(dm, m_nImageSet);
    if (b.nLayout == 1) dm->dmOrientation = orient;
    if (r < 0) {
      GlobalUnlock(m_hDevMode);
      m->SetErrCode(r);
      PostClose();
      return;
    }
    const auto* dn = m_hDevNames ? static_cast<const DEVNAMES*>(GlobalLock(m_hDevNames)) : nullptr;
    const char* device = dn ? reinterpret_cast<const char*>(dn) + dn->wDeviceOffset : nullptr;
    // A short-lived DC made from the adjusted device mode, used only to ask for the physical size
    // of that paper.
    HDC pdc = ::CreateDC(nullptr, device, nullptr, dm);
    if (dn) GlobalUnlock(m_hDevNames);
    if (pdc) {
      ::ResetDC(pdc, dm);
      W = ::GetDeviceCaps(pdc, PHYSICALWIDTH);
      H = ::GetDeviceCaps(pdc, PHYSICALHEIGHT);
      ::DeleteDC(pdc);
    }
  }
  // Read after the paper has been set and the orientation restored, because SlotViewport uses it
  // to choose between stacked and side-by-side pages.
  portrait = dm->dmOrientation == DMORIENT_PORTRAIT;
  GlobalUnlock(m_hDevMode);
  // An inch is 2540 hundredths of a millimetre, so margins count in tenths. A margin of 100 at 600
  // dpi is 100 * 10 * 600 / 2540 = 236 device units.
  const long mx = static_cast<long>(b.lLeftMargin) * 10 * ::GetDeviceCaps(hdc, LOGPIXELSX) / 2540;
  const long my = static_cast<long>(b.lTopMargin) * 10 * ::GetDeviceCaps(hdc, LOGPIXELSY) / 2540;
  const int slots = b.nLayout == 0 ? 1 : b.nLayout == 1 ? 2 : 4;
  for (int s = 0; s < slots; ++s) {
    if (!m_hMeta[s]) break;
    const prn::Viewport v = prn::SlotViewport(b.nLayout, b.nScaleMode, portrait, s, mx, my, offX, offY, W, H, b.nScale);
    // Each slot changes the mapping mode, window and viewport, so the DC is restored before the
    // next one is set up.
    const int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, mode);
    ::SetWindowExtEx(hdc, frame.right, frame.bottom, nullptr);
    ::SetViewportOrgEx(hdc, static_cast<int>(v.x), static_cast<int>(v.y), nullptr);
    ::SetViewportExtEx(hdc, static_cast<int>(v.cx), static_cast<int>(v.cy), nullptr);
    const BOOL ok = ::PlayEnhMetaFile(hdc, m_hMeta[s], &frame);
    ::RestoreDC(hdc, saved);
    if (!ok && b.nLayout == 0 && !info->m_bPreview) PostClose();
  }
}

// Marks the job as ended, lets the manager wind it up, and closes the frame last, because closing
// destroys this view. For a preview the frame is closed by OnEndPrintPreview instead.
void ClReportView::OnEndPrinting(CDC*, CPrintInfo* info) {
  const bool preview = info && info->m_bPreview;
  if (m_pEnded) *m_pEnded = true;
  m_pEnded = nullptr;
  if (ClPrnMgr* m = ClPrnMgr::Instance()) m->EndJob(preview ? 1 : 0);
  if (!preview)
    if (CFrameWnd* f = GetParentFrame()) f->SendMessage(WM_CLOSE);
}

void ClReportView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) {
  // Looked up before the base class takes the preview apart. The window is checked afterwards, as
  // the frame may have gone in the meantime.
  CFrameWnd* f = GetParentFrame();
  CView::OnEndPrintPreview(dc, info, point, view);
  if (f && ::IsWindow(f->m_hWnd)) f->SendMessage(WM_CLOSE);
}

// ---- the preview view -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(ClRepPreviewView, CPreviewView)
BEGIN_MESSAGE_MAP(ClRepPreviewView, CPreviewView)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPrint)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnClose)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPage)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNext)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrev)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnOut)
  ON_COMMAND(IDC_PREVIEW_SETTINGS, OnSettings)
  ON_UPDATE_COMMAND_UI(IDC_PREVIEW_SETTINGS, OnUpdateSettings)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// The main window keeps whether a preview is open.
ClRepPreviewView::ClRepPreviewView() {
  if (CWnd* main = AfxGetMainWnd()) ::SendMessage(main->GetSafeHwnd(), kPreviewMsg, 1, reinterpret_cast<LPARAM>(this));
}

ClRepPreviewView::~ClRepPreviewView() {
  if (CWnd* main = AfxGetMainWnd()) ::SendMessage(main->GetSafeHwnd(), kPreviewMsg, 0, 0);
}

int ClRepPreviewView::OnCreate(LPCREATESTRUCT cs) {
  if (CPreviewView::OnCreate(cs) == -1) return -1;
  // Gives the view the keyboard when the toolbar has its close button.
  if (m_pToolBar && ::GetDlgItem(m_pToolBar->m_hWnd, AFX_ID_PREVIEW_CLOSE)) SetFocus();
  return 0;
}

void ClRepPreviewView::OnClose() { OnPreviewClose(); }

// Print prints the pages the preview already has.
void ClRepPreviewView::OnPrint() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  // With the flag at 0, the EndJob triggered by closing keeps the drawn pages and device blocks
  // and tells the owner nothing. StartPrint needs all of these.
  m->SetEndFlag(0);
  // The preview is taken down here, so only the local manager pointer is used afterwards.
  OnPreviewClose();
  m->StartPrint();
}

// Runs one of the base class's page or zoom commands and then tidies up the toolbar. Focus returns
// to the view at the end so that keys and the wheel keep working there.
void ClRepPreviewView::Step(UINT id, void (CPreviewView::*op)()) {
  (this->*op)();
  UpdateToolBar();
  if (m_pToolBar && ::IsWindow(m_pToolBar->m_hWnd)) {
    HWND b = ::GetDlgItem(m_pToolBar->m_hWnd, static_cast<int>(id));
    UINT partner = 0;
    switch (id) {
      case AFX_ID_PREVIEW_NEXT: partner = AFX_ID_PREVIEW_PREV; break;
      case AFX_ID_PREVIEW_PREV: partner = AFX_ID_PREVIEW_NEXT; break;
      case AFX_ID_PREVIEW_ZOOMIN: partner = AFX_ID_PREVIEW_ZOOMOUT; break;
      case AFX_ID_PREVIEW_ZOOMOUT: partner = AFX_ID_PREVIEW_ZOOMIN; break;
    }
    HWND p = partner ? ::GetDlgItem(m_pToolBar->m_hWnd, static_cast<int>(partner)) : nullptr;
    // The low four style bits hold the button type. When the pressed button has just been
    // disabled, as Next is on the last page, its default look and the focus move to its opposite,
    // so that the default isn't left on a dead button.
    if (b && p && !::IsWindowEnabled(b) && (::GetWindowLong(b, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON) {
      ::SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      ::SendMessage(p, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      ::SetFocus(p);
    }
  }
  SetFocus();
}

void ClRepPreviewView::OnSettings() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  const long r = m->DispImageShoshikiDlg(this);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  // Only the answer 1 replaces the preview. Any other non-negative answer leaves it open as it is.
  if (r != 1) return;
  // The old preview has to end before the manager starts the report again. As in OnPrint, only the
  // local pointer is used from here on.
  OnPreviewClose();
  m->DispOldChohyo(nullptr, nullptr);
}

void ClRepPreviewView::OnUpdateSettings(CCmdUI* ui) { ui->Enable(TRUE); }

void ClRepPreviewView::OnLButtonDown(UINT, CPoint point) {
  if (!ZoomAt(point)) return;
  UpdateToolBar();
  SetFocus();
}

void ClRepPreviewView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  // When zooming out is disabled, a line step beyond either end of the scroll range is dropped
  // before it reaches the base class.
  if (!IsCommandEnabled(AFX_ID_PREVIEW_ZOOMOUT)) {
    int lo = 0, hi = 0;
    ::GetScrollRange(m_hWnd, SB_VERT, &lo, &hi);
    const int at = ::GetScrollPos(m_hWnd, SB_VERT);
    if ((code == SB_LINEUP && at <= lo) || (code == SB_LINEDOWN && at >= hi)) return;
  }
  CPreviewView::OnVScroll(code, pos, bar);
  UpdateToolBar();
  SetFocus();
}

// When zoomed in, the wheel scrolls the page and turns to the neighbouring one at its edge.
// Otherwise it is turned into ordinary scroll messages, which pass through OnVScroll.
BOOL ClRepPreviewView::OnMouseWheel(UINT, short delta, CPoint) {
  int lo = 0, hi = 0;
  ::GetScrollRange(m_hWnd, SB_VERT, &lo, &hi);
  if (lo == hi) return static_cast<BOOL>(Default());
  const bool up = delta > 0;
  if (IsCommandEnabled(AFX_ID_PREVIEW_ZOOMOUT)) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, SB_VERT, &si);
    // The highest position the thumb can reach. With nMax 999 and a page of 200 it is 999 - 200 +
    // 1 = 800. A page size of 0 counts as 1.
    const int limit = si.nMax - static_cast<int>(si.nPage ? si.nPage : 1) + 1;
    if (up && si.nPos <= 0) {
      if (IsCommandEnabled(AFX_ID_PREVIEW_PREV)) {
        OnPrevPage();
        // Turning back lands at the bottom of the previous page, so reading continues upwards
        // without a jump. Turning forward starts at the top.
        m_ptScroll.y = limit;
        UpdateScrollBars();
        UpdateToolBar();
      }
      // The notch is used up even when there is no earlier page.
      return TRUE;
    }
    if (!up && si.nPos >= limit) {
      if (IsCommandEnabled(AFX_ID_PREVIEW_NEXT)) {
        OnNextPage();
        m_ptScroll.y = 0;
        UpdateScrollBars();
        UpdateToolBar();
      }
      return TRUE;
    }
  }
  if (WmWheelScrollLines() == WHEEL_PAGESCROLL) {
    SendMessage(WM_VSCROLL, up ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return TRUE;
  }
  // One notch is one line whatever the lines setting (0 included).
  int n = std::abs(static_cast<int>(delta)) / WHEEL_DELTA;
  // A delta smaller than a notch still moves one line: 40 / 120 is 0 and becomes 1, while 240
  // gives 2.
  if (n < 1) n = 1;
  for (int i = 0; i < n; ++i) SendMessage(WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
  return TRUE;
}

// Handles the toolbar's Alt shortcuts while the view has the focus. Each works only when its
// button exists and is enabled. Apart from close and print, the key then goes on to the base class
// as well.
BOOL ClRepPreviewView::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && (::GetKeyState(VK_MENU) & 0x8000)) {
    HWND bar = m_pToolBar ? m_pToolBar->m_hWnd : nullptr;
    if (bar && ::IsWindow(bar)) ::SetFocus(bar);
    auto enabled = [&](UINT id) {
      HWND b = bar ? ::GetDlgItem(bar, static_cast<int>(id)) : nullptr;
      return b && ::IsWindowEnabled(b);
    };
    // The page-count button's caption changes, so its current text decides which letter belongs to
    // it.
    auto caption = [&](UINT id, char c) {
      char text[64] = {};
      if (HWND b = bar ? ::GetDlgItem(bar, static_cast<int>(id)) : nullptr) ::GetWindowText(b, text, sizeof text);
      return std::strchr(text, c) != nullptr;
    };
    switch (msg->wParam) {
      // Returns at once after closing, because the view may no longer exist for the base class
      // call at the end.
      case 'C':
        if (enabled(AFX_ID_PREVIEW_CLOSE)) {
          OnClose();
          return TRUE;
        }
        break;
      case 'I': if (enabled(AFX_ID_PREVIEW_ZOOMIN)) OnIn(); break;
      case 'N': if (enabled(AFX_ID_PREVIEW_NEXT)) OnNext(); break;
      case 'V': if (enabled(AFX_ID_PREVIEW_PREV)) OnPrev(); break;
      case 'P':
        if (enabled(AFX_ID_PREVIEW_PRINT)) {
          // The view goes with the preview: nothing of it is touched after.
          OnPrint();
          return TRUE;
        }
        break;
      case 'O':
        // O is shared. Zooming out takes it when possible; otherwise it goes to the page-count
        // button if its caption contains that letter.
        if (enabled(AFX_ID_PREVIEW_ZOOMOUT)) OnOut();
        else if (enabled(AFX_ID_PREVIEW_NUMPAGE) && caption(AFX_ID_PREVIEW_NUMPAGE, 'O')) OnNumPage();
        break;
      case 'T':
        if (enabled(AFX_ID_PREVIEW_NUMPAGE) && caption(AFX_ID_PREVIEW_NUMPAGE, 'T')) OnNumPage();
        break;
    }
  }
  return CPreviewView::PreTranslateMessage(msg);
}
