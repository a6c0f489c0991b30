// The print manager: the one protocol through which every report screen
// (the owner) prints, previews, saves page images and writes PDF files.
// The owner calls DispPrnDlg, answers the owner messages 1124 to 1130, then
// starts the output; pages come from the owner (1126, SetFormData), are
// bound into the report form by the report-form engine and drawn into page
// metafiles that the report view plays back. Everything runs on the user
// interface thread.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "print/PrnInfo.h"
#include "win/types.h"

class CDocTemplate;
class CWnd;
class CStringArray;
struct IDispatch;
class ClPrnJobView;
class ClPrnMgr;
struct DEVMODEA;
namespace prn {
struct PdfJob;
}

// Owner messages.
enum : UINT {
  WM_PRNMGR_SHOSHIKI = 1124,   // sent: index, format block copy
  WM_PRNMGR_MAXPAGE = 1125,    // sent: index
  WM_PRNMGR_FORMDATA = 1126,   // sent: page, index
  WM_PRNMGR_END = 1127,        // posted: error code, 1 after a preview
  WM_PRNMGR_SHOUSAI = 1128,    // sent: print dialog, index
  WM_PRNMGR_SHOUSAIBTN = 1129, // sent: int* detail-button flag, index
  WM_PRNMGR_REPRINT = 1130,    // posted
};

// Print-dialog results.
enum { kPrnPrint = 10, kPrnPreview = 11, kPrnImage = 12, kPrnPdf = 13 };

// Runs the print dialog and gives its result; the library's own runs
// dialog 17001. Headless tests script the user's choice with another.
using ClPrnDialogRunner = int (*)(ClPrnMgr* mgr, CWnd* owner, const char* extraMessage);

// Makes the view of a new report document (shown for a preview); the
// view drives the pass with GetPageMeta and ends it with EndJob. The
// report view installs its maker; tests install a stand-in.
using ClPrnViewMaker = ClPrnJobView* (*)(bool visible);

class ClPrnJobView {
 public:
  virtual ~ClPrnJobView() = default;
  // mode 0 print, 1 preview; the view copies what it keeps.
  virtual void BeginJob(short mode, const StSHOSHIKIINFO* settings, HGLOBAL devMode, HGLOBAL devNames,
                        const char* title, int imageSet) = 0;
};

class ClPrnMgr {
 public:
  static ClPrnMgr* Instance();
  void Release();
  virtual ~ClPrnMgr();

  // The protocol.
  int DispPrnDlg(CWnd* owner, const char* reportId, int detailButton, const char* extraMessage);
  void SetMaxPage(long count);
  void SetMaxPage2(long count, bool setRange);
  void SetShoshikiFlag(unsigned long mask) { m_ulShoshikiFlag = mask; }
  long StartPrint();
  long StartPreview();
  // Starts what the print dialog returned: 10 print, 11 preview, 12 page
  // images, 13 PDF (`commandId` for the last two). A negative result (the
  // dialog's failure) comes back as it is; any other starts nothing, 0.
  long StartOutput(int choice, long commandId = 32772);
  void SetFormData(StFORMINFO* page);
  void SetImageData(StIMGLIST* list, int reportErrors);
  void SetErrCode(long code) { m_lErrCode = code; }
  long GetErrCode() const { return m_lErrCode; }
  long GetPaperSizeString(CString& paper);
  void SetCallID(long id) { m_lCallID = id; }
  void SetProgId(const CString& id);
  long GetChohyoPos();
  static long GetPriftKubun(long index, long screen);
  static CString ReplaceFileNameChar(const char* text);

  // Report settings (FormDeck.ini) and saved printer settings (.prn).
  long SetChohyoIndex(short index);
  long ResetChohyoTitle(const char* path, const char* newTitle, const char* oldTitle, long mode);
  long SetMarginInfo(const char* path);
  void SetNextYearFlg(int flag) { m_nNextYear = flag; }
  int GetNextYearFlg() const { return m_nNextYear; }
  long ReadChohyoInfo(StChohyoFormInfo* info, short index, short* outIndex);
  long ReadChohyoList(StCHOHYOLIST* list);
  long ReadPrnFile(const StChohyoFormInfo& type, StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names, HGLOBAL* devMode,
                   HGLOBAL* devNames, short index, int* loaded);
  long WritePrnFile(const StChohyoFormInfo& type, const StSHOSHIKIINFO& block, const StSHOSHIKI2INFO& names,
                    HGLOBAL devMode, HGLOBAL devNames, const char* path, int marker);
  long SetDefaultPrnInfo(const StChohyoFormInfo& type, StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names,
                         HGLOBAL* devMode, HGLOBAL* devNames, short index);
  // Path of a report type's .prn file (Windows form).
  CString PrnFilePath(const StChohyoFormInfo& type) const;
  // FormDeck.ini in the program folder (Windows form).
  static CString FormDeckPath();

  // What the report view, the format dialog and the print dialog call.
  HENHMETAFILE GetPageMeta(long page, RECT* frame);
  void EndJob(int preview);
  void SetEndFlag(int flag) { m_nEndFlag = flag; }
  long SetPaperToDevMode(DEVMODEA* dm, int imageMode);
  long CheckPrinter(const char* name);
  long RequestMaxPage(short index);
  void SendShoshikiMsg(short index, StSHOSHIKIINFO* block);
  void ClearJob();
  long DispShoshikiDlg(CWnd* parent);
  long DispDetailSetting(CWnd* parent);
  // The PDF output dialog: 2 closed, a negative message id, else confirmed.
  long DispPDFDlg(CWnd* parent);
  // Writes the prepared report as PDF: 0, 34001 after an abort (shown), or
  // a negative message id.
  long StartPDF(long commandId);
  StPDFOUTINFO& PdfSettings() { return m_stPdf; }
  static void ClearStrArray(CStringArray& a);
  static void SetViewMaker(ClPrnViewMaker maker);
  // The report template InitReportDLL made (owned by the application).
  void SetDocTemplate(CDocTemplate* t) { m_pDocTemplate = t; }
  CDocTemplate* DocTemplate() const { return m_pDocTemplate; }

  // Page-image sets (.pri index, .prn settings, one .emf per page).
  long SaveImage(long commandId);
  long GetPRIFileInfo(const char* path, StPRNIMAGEINFO* info, int full);
  long DispOldChohyo(CWnd* owner, StPRNIMAGEINFO* info);
  long LoadImageSettings(StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names, HGLOBAL* devMode, HGLOBAL* devNames, int keep);
  long DispImageShoshikiDlg(CWnd* parent);
  // Frees the page paths of a record and empties the list.
  static void ClearImageInfo(StPRNIMAGEINFO* info);
  // The save dialog of SaveImage; tests script the user's choice with
  // another (the path chosen, or false for cancel).
  using ClImageFileChooser = bool (*)(CWnd* owner, const char* defaultName, CString* path);
  static void SetImageFileChooser(ClImageFileChooser chooser);
  int ImageMode() const { return m_nImageMode; }
  // Null puts the library's own dialog back.
  static void SetDialogRunner(ClPrnDialogRunner runner);
  // Writes FormDeck.ini and the forms of the library into the program
  // folder where they are missing or differ; 0, or -10015 when one cannot
  // be written.
  static long InstallReportFiles();
  // The form objects of the page being bound (tests read them back).
  IDispatch* FormObjects() const { return m_pObjects; }

  // PDF bookmark and split lists.
  long SetPDFBMarkData(long page, long number, long third, long fourth, const char* title);
  long SetPDFSplitData(const CString& code, const CString& name, int first, int last);
  void ClearPDFBList();
  void ClearPDFSList();
  int PDFBookmarkCount() const { return static_cast<int>(m_PDFBList.size()); }
  std::list<StPDFBMARKINFO>& PDFBookmarks() { return m_PDFBList; }
  std::list<StPDFSPLITINFO>& PDFSplits() { return m_PDFSList; }

  // Read by the dialogs and the tests.
  StSHOSHIKIINFO& Shoshiki() { return m_stShoshiki; }
  StSHOSHIKI2INFO& Shoshiki2() { return m_stShoshiki2; }
  HGLOBAL& DevModeRef() { return m_hDevMode; }
  HGLOBAL& DevNamesRef() { return m_hDevNames; }
  HGLOBAL DevMode() const { return m_hDevMode; }
  HGLOBAL DevNames() const { return m_hDevNames; }
  HDC PrinterDC() const { return m_hPrnDC; }
  short ChohyoIndex() const { return m_nChohyoIndex; }
  unsigned long ShoshikiFlag() const { return m_ulShoshikiFlag; }
  long MaxPage() const { return m_lMaxPage; }
  int DetailButton() const { return m_nDetailBtn; }
  const CString& MessageText() const { return m_strMessage; }
  const CString& PrinterText() const { return m_strPrinter; }
  const StChohyoFormInfo& ChohyoInfo() const { return m_stChohyo; }
  const CString& ChohyoID() const { return m_strChohyoID; }
  bool Reopen() const { return m_bReopen; }
  int PdfOutput() const { return m_nPdfOutput; }
  void SetPdfOutput(int flag) { m_nPdfOutput = flag; }
  size_t CachedPages() const { return m_MetaList.size(); }

  // Public members screens read and write.
  char m_szChohyoID[81] = {};
  CString m_strChohyoTitle;
  long m_nEntryPages = 1;

 protected:
  ClPrnMgr();

 private:
  struct StMETAINFO {
    long nPage;
    HENHMETAFILE hMeta;
  };
  void MakeDialogTexts();
  void LogOutput(long event, long pages, const std::string& device);
  long CreateEngine();
  void ReleaseEngine();
  void ClearMetaList();
  void RenumberEntries(long unit);
  long MakePrinterDC();
  void FallBackToVirtualPrinter();
  int RunPrintDialog(CWnd* owner, const char* extra);
  int RunOwnPrintDialog(CWnd* owner, const char* extra);
  HENHMETAFILE LoadImagePage(long page);
  long ImageDefaultName(CString* name);

  friend struct prn::PdfJob;
  static ClPrnMgr* pInstance;

  // The report a job's own reads take: the id its print dialog was given,
  // kept while owners clear their report id during the job.
  long ReadJobChohyoInfo(StChohyoFormInfo* info);

  CString m_strChohyoID;
  CString m_strJobID;
  HWND m_hJobOwner = nullptr;  // the owner the job's dialog was shown for
  short m_nChohyoIndex = -1;
  StChohyoFormInfo m_stChohyo{};
  StSHOSHIKIINFO m_stShoshiki{};
  StSHOSHIKI2INFO m_stShoshiki2{};
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  HDC m_hPrnDC = nullptr;
  unsigned long m_ulShoshikiFlag = 0x00FFFFFF;

  CWnd* m_pOwner = nullptr;
  CWnd* m_pImageOwner = nullptr;  // the last owner of a shown image set
  StPRNIMAGEINFO* m_pImageInfo = nullptr;
  CDocTemplate* m_pDocTemplate = nullptr;
  int m_nDetailBtn = 0;
  long m_lMaxPage = 0;
  long m_lCurPage = 0;
  long m_lErrCode = 0;
  long m_lCallID = -1;
  bool m_bReopen = false;
  int m_nEndFlag = 1;
  int m_nImageMode = 0;
  int m_nNextYear = 0;
  int m_nPdfOutput = 0;
  CString m_strMessage, m_strPrinter;

  IDispatch* m_pEngine = nullptr;
  IDispatch* m_pForm = nullptr;
  IDispatch* m_pObjects = nullptr;
  RECT m_rcFrame{0, 0, 0, 0};
  std::vector<StMETAINFO> m_MetaList;
  std::list<StPDFBMARKINFO> m_PDFBList;
  std::list<StPDFSPLITINFO> m_PDFSList;
  StPDFOUTINFO m_stPdf;
};
