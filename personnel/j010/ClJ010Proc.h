// Processing object of the personnel record screen: the definitions, the
// employee list, the current employee's record and history-row cache, the
// save queue, the checks and the worker threads that fill and write them.
// The window thread owns every member but those the README names as the
// workers'; workers report only by messages posted to the owner window,
// which hands them back through HandleWorkerMessage.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClNumMgr.h"
#include "ClLock.h"
#include "ClMem.h"
#include "J010Records.h"
#include "common/PsnlPrint.h"
#include "win/cstring.h"
#include "win/types.h"

class CWnd;
class ClDataAcr;
class ClJ010AcsBase;
class _CItemMgr;
class _CHistoryMgr;
class ClImage;

// A joinable worker: started and joined by the window thread only.
class ClJ010Thread {
 public:
  ClJ010Thread() = default;
  ~ClJ010Thread();
  ClJ010Thread(const ClJ010Thread&) = delete;
  ClJ010Thread& operator=(const ClJ010Thread&) = delete;
  bool Start(std::function<void()> body);
  // The body is still running.
  bool IsActive() const { return m_active.load(std::memory_order_acquire); }
  // Started and not joined yet.
  bool IsSet() const { return m_thread.joinable(); }
  void Join();
  uint32_t Id() const { return m_id; }

 private:
  std::thread m_thread;
  std::atomic<bool> m_active{false};
  uint32_t m_id = 0;
};
bool IsThreadActive(const ClJ010Thread& t);

// Window messages of the screen's workers and panes.
enum : UINT {
  WM_J010_LISTCOUNT = 1041,
  WM_J010_LISTROWS = 1042,
  WM_J010_LISTFAIL = 1043,
  WM_J010_LISTDONE = 1044,
  WM_J010_COLSTART = 1045,
  WM_J010_COLROWS = 1046,
  WM_J010_COLFAIL = 1047,
  WM_J010_COLDONE = 1048,
  WM_J010_LOADSTART = 1049,
  WM_J010_LOADROW = 1050,
  WM_J010_LOADFAIL = 1051,
  WM_J010_LOADDONE = 1052,
  WM_J010_SAVESTART = 1053,
  WM_J010_SAVEFAIL = 1054,
  WM_J010_SAVEDONE = 1055,
  WM_J010_SHOWMSG = 1076,
  WM_J010_FATAL = 1077,
  WM_J010_SUMMARY = 1038,
};

// Texts of a worker's failure, carried with it.
struct J010Failure {
  long nCode = 0;
  char szMsg[1024] = "";
  char szDtl[1024] = "";
  void Set(long code);
};

// Record-load request.
struct UStJ010LOADREQ {
  int32_t nShain = 0;
  int32_t nSection = 0;
  int32_t nCellsPerRow = 0;
  int32_t nRows = 0;
  int32_t nCells = 0;      // written by the worker before 1049
  int32_t nNextCell = 0;   // the window's
  int32_t nCellsReady = 0;  // the window's
  int32_t nRowOrdinal = 0;  // the window's
  std::atomic<uint8_t> bAborted{0};
  ClMem memCell{sizeof(StJ010CELL)};
  J010Failure fail;  // the worker's, read after 1051
};

// Save request: everything one save writes, and the snapshot of the cache.
struct UStJ010SAVEREQ {
  StSHEDINFO stShed{};
  ClMem memOps{sizeof(UStJ010ROWOP)};
  ClMem memCells{sizeof(StJ010CELL)};
  int32_t nOpCount = 0;
  int32_t nCellCount = 0;
  ClMem memPics{sizeof(StJ010PICREC)};
  int32_t nPicCount = 0;
  uint8_t bImageReplaced = 0;
  uint8_t bImageNew = 0;
  StJ010PICREC stImage{};
  // The picture bytes the save writes: the face photo's as imported, and
  // each queued picture's (by its index in memPics), read once.
  std::vector<uint8_t> photoBytes;
  std::map<long, std::vector<uint8_t>> picBytes;
  std::map<long, long> picFailure;
  std::map<std::string, std::string> mapRow;
  std::map<std::string, std::string> mapSection;
  ClMem memSnapCells{sizeof(StJ010CELL)};
  int32_t nSnapCellCount = 0;
  ClMem memSnapPics{sizeof(StJ010PICREC)};
  int32_t nSnapPicCount = 0;
  std::vector<CString> arItemNames;
  uint8_t bShedChanged = 0;
  uint8_t bImageOrPicChanged = 0;
  uint8_t bHistChanged = 0;
  int32_t nShedCompare = 0;
  // The employee row as read (or as the save queued before leaves it): the
  // save writes only over it.
  StSHEDINFO stShedRead{};
  int32_t nImageCompare = 0;
  StNDATINFO stNdat{};
  // Numbers of deleted family rows, dropped from the number store only
  // after the commit; the worker's.
  std::vector<MyNumDrop> arMyNumGuids;
  long nMyNumLeft = 0;  // the store's failure dropping one of them, 0 none
  J010Failure fail;     // the worker's, read after 1055
};

// Photo request: one per photo read or import, each served by a worker of
// its own; the window takes it out at the worker's end message.
struct UStJ010PIC {
  std::shared_ptr<ClJ010Thread> thread;
  uint8_t bCancelled = 0;
  uint32_t dwThreadId = 0;
  ClImage* pImage = nullptr;
  StJ010SPIC stRow{};
  char cKind = 0;
  std::vector<uint8_t> bytes;
  long nResult = 0;
};

// One print page as built: its objects, its layers and the picture with
// its box (hundredths of a millimetre).
struct UStJ010PRNPAGE {
  std::vector<PsnlPrintObj> objs;
  std::vector<std::pair<std::string, int>> layers;
  bool bPicture = false;
  StJ010SPIC picture{};
  long box[4] = {};
};

class ClJ010PrcBase {
 public:
  ClJ010PrcBase(CWnd* owner, long openMode);
  virtual ~ClJ010PrcBase();
  ClJ010PrcBase(const ClJ010PrcBase&) = delete;
  ClJ010PrcBase& operator=(const ClJ010PrcBase&) = delete;

  // The window thread's part of every worker message (1041..1058): returns
  // 1 when the message was the screen's.
  long HandleWorkerMessage(UINT msg, WPARAM w, LPARAM l);
  // Stops every worker and waits for them (the window closing).
  void StopAllWorkers();

  // Definitions.
  long GetOpenMode() const { return m_nOpenMode; }
  long LoadDefinitions();
  long GetHistSectionCount() const { return m_nSectionCount; }
  StJ010SECTION GetHistSection(long idx) const;
  long GetWorkGroup(long idx, StSGRPINFO* out) const;
  long FindWorkGroup(long code, StSGRPINFO* out) const;
  long GetWorkGroupCount() const { return m_nWorkGroupCount; }
  long GetBumon(long idx, StBUMNINFO* out) const;
  long FindBumon(long code, StBUMNINFO* out) const;
  long GetBumonCount() const { return m_nBumonCount; }
  long GetHistCountDisp();
  long GetHistCountAll();
  long GetHistDisp(long i, StHISTINFO* out);
  long GetHistAll(long i, StHISTINFO* out);
  long SelectHist(long id);
  long GetHtdtCount();
  StHTDTINFO GetHtdt(long i);
  StHTDTINFO GetHtdtDisc(long detail);
  long FindHistIndex(long id);
  CString GetHistItemTitle(long section, long detail);
  long GetCurHtdtDefCount() const { return m_nCurHtdtCount; }
  StJ010HTDTDEF GetCurHtdtDef(long i) const;
  long SelectItem(long id);
  long GetImdtCount();
  StIMDTINFO GetImdtInfo(long i);
  void GetItemDetail(long section, long detail, StIMDTINFO* out);
  void PostToWnd(UINT msg, WPARAM w, LPARAM l) const;

  // State for the window.
  long GetListState() const { return m_nListState.load(); }
  long GetShainTotal() const { return m_nShainTotal; }
  long GetCurShain() const { return m_nCurShain; }
  long GetCurSection() const { return m_nCurSection; }
  long GetCurShainID() const { return m_stShed.ShainID; }
  long GetInitResult() const { return m_nInitResult; }
  UStJ010COND GetListCond() const { return m_stListCond; }
  void SetListCond(const UStJ010COND& c) { m_stListCond = c; }
  const StSHEDINFO& GetShed() const { return m_stShed; }
  StSHEDINFO& EditShed() { return m_stShed; }
  const J010Failure& GetListFailure() const { return m_listFail; }

  // Employee list.
  void StartListLoad();
  void AbortListLoad();
  void StartListColumnLoad();
  void AbortListColumnLoad();
  long GetShainCount() const { return m_nShainCount.load(); }
  long GetShainListData(long idx, UStJ010LIST* out);
  long GetCurShainListData(UStJ010LIST* out);
  long SetShainListData(long idx, const UStJ010LIST& row);
  long PopShowRow();
  long PopColRow();
  long RefreshCurShainRow(long idx);
  CString GetImdtName(long item, long code);

  // Current employee.
  // Personal-data values of section 1005: the stored value as text, the
  // display text of a coded value, and a typed value written back.
  CString GetShedValueText(const StSHEDINFO& shed, long detail, char format = 0);
  CString GetShedCodeText(const StSHEDINFO& shed, long detail);
  CString GetShedItemText(long detail, long value);
  void SetShedValue(StSHEDINFO* shed, long detail, const char* value);
  // The personal-number row of history row `row` of the selected section
  // (the record's employee and period set by the caller); its row count.
  long SearchMnhtRow(StMNHTINFO* rec, long row);
  long ReadShainInfo(long idx);
  void ClearShainData();
  long ExistShainCode(long shain, StSHEDINFO* out);
  long CountShain();
  long ReadImageRow(long shain, StJ010SPIC* row);
  void InitImageRow(StJ010SPIC* row, long shain);
  void InitPicRow(StJ010SPIC* row, long shain);
  long LoadPicRows();
  long ReadPicRows(long shain, ClMem* out, long* count);
  long SaveFusen(const ClMem& values);
  // The code change, in one transaction: every table of the employee and
  // then the overtime rows. Refused (-10031) while saves are queued.
  long ChangeShainCode(long oldCode, long newCode);
  // The overtime part: the new code's rows go, the old code's move.
  long ChangeShainCodeZan(long oldCode, long newCode);

  // History sections and rows.
  void SelectSection(long section);
  void AbortShainLoad();
  long IsShainLoading() const { return m_pLoadReq ? 1 : 0; }
  long GetHistRowCount(long shain, long section);
  void OnLoadStart(UStJ010LOADREQ* req);
  void AddSectionRows(long section, long cellsPerRow, long rows, const char* mark);
  long FillLoadedRow(UStJ010LOADREQ* req);
  void OnLoadDone(UStJ010LOADREQ* req);
  long LoadSectionFromSaveQueue();
  long SelectHistRows(long row);
  long GetHistRow(long d, StJ010CELL* cell);
  long SetHistRow(long d, const StJ010CELL& cell);
  long GetPicRow(long row, StJ010PICREC* rec);
  long SetPicRow(long row, const StJ010PICREC& rec);
  long InsertHistRow(long a);
  long DeleteHistRow(long a);
  long ExchangeHistRow(long a);
  static void ClearHistValue(StJ010CELL* cell);
  CString GetHistRowMark(long section, long row) const;
  long IsSectionLoading(long section) const;
  long GetSectionRows(long section) const;

  // Detail definitions and input checks.
  void LoadHtdtDefs(long section, long* first, long* count);
  long GetHtdtDefIndex(long detail) const;
  StJ010HTDTDEF GetHtdtDef(long idx) const;
  static long CheckInputValue(const char* text, long kind);
  struct StEditValue {
    int32_t nDetail;
    StSSIMINFO c;
  };
  void CheckFuyoItemState(StEditValue value, long r1, long* f1, long r2, long* f2, long r3, long* f3, long r4,
                          long* f4);
  void GetSpouseDefaultSex(long detail, long follow, long value, long* code, char* text);

  // Consistency checks of a record before its save: each section's
  // entries go to m_lstErr (negative codes stop the save); the family
  // records for the dependant recount and the address summary with them.
  void ClearCheckResult();
  UStJ010ERR CheckHistSection(long section);
  long ReflectFuyoInfo(int skipDeceased);
  const std::list<UStJ010ERR>* GetErrList() const { return &m_lstErr; }
  // The cache position of a cell of the current employee's row; -1 none.
  long CellOf(long row, long detail) const;

  // Printing: report 0 the personnel card, 1 the history list. The
  // settings and the employees' marks (bit 0 committed, bit 2 working).
  UStJ010PRNSET* GetPrnSetting(UStJ010PRNSET* out);
  UStJ010PRNSET* SetPrnSetting(const UStJ010PRNSET* in);
  // Every working mark back at its committed mark.
  void ResetPrnMarks();
  long GetShainPrnFlag(long row, uint8_t* marks) const;
  long SetShainPrnFlag(long row, const uint8_t* marks);
  long CountPrnShain() const;
  long CalcHistPrnPages(UStJ010PRNSET* set);
  void ResetPrnSections();
  // The stored row counts of list row `row`'s sections.
  long CountHistRows(long row);
  long GetPrnPageCount(int report);
  void SetCardFormData(int page);
  void SetHistFormData(int page);
  long ReadPrnSections(long row, const uint8_t* flags);
  long ReadPrnHistRow(long row, long sectionIndex, long number);
  void SetPrnCells(long row, long section, const UStJ010SSIMPRN* recs, long n, bool wholeSection);
  static CString GetPrnCellText(const StJ010CELL& c, const StHTDTINFO& d, int mode);
  static CString GetPairText(const StJ010CELL& c, int mode);
  long SetPrnImage(const StJ010SPIC& row, long left, long top, long width, long height);
  void GetImageFileSize(const char* name, const std::vector<uint8_t>& bytes, long* w, long* h);
  long BuildHistPage(int page, UStJ010PRNPAGE* out);
  long BuildCardPage(int page, UStJ010PRNPAGE* out);
  long SendPrnPage(const UStJ010PRNPAGE& page, long room);
  // The job ended: its picture file goes.
  void EndPrnJob();
  long GetPrnCellCount() const { return m_nPrnCellCount; }
  StJ010CELL GetPrnCell(long i) const {
    StJ010CELL c{};
    if (i >= 0 && i < m_nPrnCellCount) std::memcpy(&c, m_memPrnCell.At(i), sizeof c);
    return c;
  }
  UStJ010PRNSHAIN GetPrnShain(long row) const {
    UStJ010PRNSHAIN p{};
    if (row >= 0 && row < m_memPrnShain.GetCount()) std::memcpy(&p, m_memPrnShain.At(row), sizeof p);
    return p;
  }
  const std::string& GetPrnImageFile() const { return m_strPrnImage; }
  void CalcFamilyAges();

  // Photos and pictures.
  long StartImageRead();
  long StartImageImport();
  UStJ010PIC GetPicRequest(uint32_t threadId, int remove);
  UStJ010PIC FindPicRequest(long shain);
  long GetPicQueueCount();
  void AbortImageRead(long shain);
  long ReadImageData(UStJ010PIC* req);
  long ApplyPicRequest(UStJ010PIC* req);
  long IsCurrentPhotoRequest(const UStJ010PIC& req) const;
  // Negative: the file-name check; 1 missing, 2 not a bitmap or JPEG name,
  // 3 larger than a picture may hold (ClImage::kMaxBytes), 0 to import.
  long CheckImageFile(StJ010SPIC row);
  void SetImage(ClImage* image);
  ClImage* GetImage() const { return m_pImage; }
  ClImage* GetPicImage() const { return m_pPicImage; }
  StJ010SPIC& EditImageRow() { return m_stImage; }
  StJ010SPIC& EditImageWork() { return m_stImageWork; }

  // Derived values.
  static long GetAgeAt(double birth, double ref);
  static void GetBirthRange(long age, double ref, double* earliest, double* latest);
  void CalcLatestIdou();
  void CalcLatestGakureki();
  void CalcLeave();
  void CalcService();
  void CalcNenshu();
  // Recomputes the item a detail's `nDerivedTarget` names.
  void CalcDerivedItem(long item);
  // The social-insurance row follows the employee record (read-only in
  // the grid, written with the save when it changed).
  void SyncSocialInsurance();
  long GetAge() const { return m_nAge; }
  double GetServiceDays() const { return m_spanService; }
  double GetLeaveDays() const { return m_spanLeave; }
  // 勤続年数 and 除外期間 as the form and the card show them: whole years and
  // months by the calendar, from the business manager.
  static CString ServiceText(const StSHEDINFO& shed, double spanLeave);
  static CString LeaveYearText(double spanLeave, double leaveStart);
  CString CurServiceText() const { return ServiceText(m_stShed, m_spanLeave); }
  CString CurLeaveYearText() const { return LeaveYearText(m_spanLeave, m_dtLeave); }

  // Save queue.
  long SaveShainData();
  long OnSaveDone(UStJ010SAVEREQ* req);
  long HasSaveQueue() const { return m_lstSaveQueue.empty() ? 0 : 1; }
  long IsSaveRunning() const { return IsThreadActive(m_hSaveThread) ? 1 : 0; }
  long IsHistModified(long section);
  // A failed save stays at the head and stops the queue until the window
  // retries it or discards it (with that employee's later requests).
  long IsSaveStopped() const { return m_bSaveStopped ? 1 : 0; }
  const UStJ010SAVEREQ* GetSaveReq() const { return m_pSaveReq; }
  long RetrySave();
  long DiscardSave();
  static void InitSaveReq(UStJ010SAVEREQ* req);
  // Test hook of headless unit tests: the save worker's database call
  // number n (from 1) fails with -10100; 0 turns it off.
  static void FailSaveCallAt(long n);

 protected:
  ClJ010AcsBase* m_pAccess = nullptr;
  long m_nInitResult = 0;

 private:
  void ListLoadBody();
  void ListColumnBody();
  void LoadShainData(UStJ010LOADREQ* req);
  void SaveQueuedData(UStJ010SAVEREQ* req);
  long StartSaveThread();
  long StartPicThread(char kind);
  void ImageWorkerBody(ClJ010Thread* self, char kind);
  long WriteImageBlob(const StSPICINFO& row, const std::vector<uint8_t>& bytes, bool clear);
  long StartLoadThread(UStJ010LOADREQ* req);
  long SaveCall(UStJ010SAVEREQ* req, const std::function<long()>& call);
  long Renumber(UStJ010SAVEREQ* req, const std::vector<UStJ010ROWOP>& batch);
  void BuildSnapshot(UStJ010SAVEREQ* req, long section, long rows, long n);
  void SetHtdtAttrs(long section);
  void AddCheckEntry(long code, long section, long detail, long row, long section2 = 0, long detail2 = 0,
                     long focus = 0);
  void CheckShedSection();
  void CheckAddressSection(long rows);
  void CheckFamilySection(long rows, long deleted);
  void CheckFamilyClasses(long rows);
  void CheckLeaveSection(long rows);
  enum { kPrnDeriveAll = 0, kPrnDeriveOneRow = 1 };
  long ReadPrnRows(long row, long section, long number);
  void DerivePrnValues(long row, StSHEDINFO* shed, const std::vector<long>& sections, int what);
  CString PrnCellTextAt(long row, long section, long r, long detail, int mode);
  long ReadPrnEmployee(long row, StSHEDINFO* shed, StJ010SPIC* photo);
  void PrnHeader(std::vector<PsnlPrintObj>* o, bool page);
  CString PrnServiceText(const StSHEDINFO& shed) const { return ServiceText(shed, m_spanPrnLeave); }
  CString PrnLeaveYearText() const { return LeaveYearText(m_spanPrnLeave, m_dtPrnLeave); }
  CString PrnShedLine(const StSHEDINFO& shed, long id);
  void SetPrnTable(long row, long section, const std::vector<long>& cols, bool backwards, long maxRows, long split,
                   std::vector<PsnlPrintObj>* o);
  void SetPrnTextBlock(long row, const StHISTINFO& h, long block, std::vector<PsnlPrintObj>* o);
  void ReportException(long line) const;
  void ReportExceptionText(const CString& text) const;
  std::string RowKey(long section, long row) const;
  bool GetRowEntry(long section, long row, long* first, long* cells, std::string* mark, long* order) const;
  bool GetSectionEntry(long section, long* rows, long* deleted, long* first) const;
  long FindCell(long row, long detail) const;

 public:
  // Members in the order of their declaration in the screen's design.
  ClJ010Thread m_hSaveThread;
  ClJ010Thread m_hLoadThread;
  ClJ010Thread m_hListThread;
  ClJ010Thread m_hListColThread;
  ClJ010Thread m_hImageThread;
  uint32_t m_dwSaveThreadId = 0;
  uint32_t m_dwLoadThreadId = 0;
  uint32_t m_dwListThreadId = 0;
  uint32_t m_dwListColThreadId = 0;
  uint32_t m_dwImageThreadId = 0;
  UStJ010SAVEREQ* m_pSaveReq = nullptr;
  std::list<UStJ010PIC> m_lstImageQueue;
  UStJ010LOADREQ* m_pLoadReq = nullptr;
  std::list<UStJ010LOADREQ*> m_lstOldLoadReq;
  std::atomic<uint8_t> m_bLoadAbort{0};
  std::atomic<uint8_t> m_bListAbort{0};
  std::atomic<uint8_t> m_bListColAbort{0};
  std::atomic<int32_t> m_nImageAbortShain{0};
  std::atomic<int32_t> m_nListState{0};
  CWnd* m_pWnd = nullptr;
  HWND m_hWndOwner = nullptr;
  _CItemMgr* m_pItemMgr = nullptr;
  _CHistoryMgr* m_pHistoryMgr = nullptr;
  long m_nGengou = 0;
  ClImage* m_pImage = nullptr;
  ClImage* m_pPicImage = nullptr;
  ClImage* m_pImageWork = nullptr;
  StJ010SPIC m_stImage{};
  StJ010SPIC m_stImageOrg{};
  StJ010SPIC m_stImageWork{};
  uint8_t m_bImageChanged = 0;
  uint8_t m_bImageRead = 0;
  uint8_t m_bImageNew = 0;
  ClLock m_lockImage;
  ClLock m_lockData;
  ClLock m_lockList;
  ClLock m_lockListLoad;
  long m_nImageErr = 0;
  StSHEDINFO m_stShed{};
  StSHEDINFO m_stShedOrg{};
  StJ010CELL m_stLatestIdou1{}, m_stLatestIdou2{}, m_stLatestIdou3{};
  StJ010CELL m_stLatestGakureki{};
  double m_spanService = 0;
  double m_spanLeave = 0;
  double m_dtLeave = 0;
  long m_nAge = -1;
  std::list<UStJ010ERR> m_lstErr;
  UStJ010ERR m_stErr{};
  uint8_t m_bRowsUnread = 0;
  uint8_t m_bFamilyChanged = 0;
  long m_nFamilyRows = 0;
  long m_nDeceasedCount = 0;
  HGLOBAL m_hFamilyRows = nullptr;
  uint8_t m_bAddrSummary = 0;
  UStJ010ADDR m_stAddrSummary{};
  StNDATINFO m_stNdat{};
  std::list<UStJ010SAVEREQ*> m_lstSaveQueue;
  UStJ010COND m_stListCond{};
  ClMem m_memSection{sizeof(StJ010SECTION)};
  long m_nSectionCount = 0;
  ClMem m_memWorkGroup{sizeof(StSGRPINFO)};
  long m_nWorkGroupCount = 0;
  ClMem m_memBumon{sizeof(StBUMNINFO)};
  long m_nBumonCount = 0;
  ClMem m_memShainList{sizeof(UStJ010LIST)};
  std::atomic<int32_t> m_nShainCount{0};
  int32_t m_anListCount[4] = {};
  std::vector<uint32_t> m_arShowRows;
  std::vector<uint32_t> m_arColRows;
  long m_nShainTotal = 0;
  long m_nCurShain = -1;
  ClMem m_memCell{sizeof(StJ010CELL)};
  long m_nCellCount = 0;
  long m_nCurSection = -1;
  long m_nCurRowFirst = -1;
  long m_nCurRowCells = -1;
  std::map<std::string, std::string> m_mapRow;
  std::map<std::string, std::string> m_mapSection;
  ClMem m_memPic{sizeof(StJ010PICREC)};
  long m_nPicCount = 0;
  std::map<std::string, std::string> m_mapPic;
  ClMem m_memHtdtDef{sizeof(StJ010HTDTDEF)};
  long m_nHtdtDefCount = 0;
  long m_nCurHtdtFirst = 0;
  long m_nCurHtdtCount = 0;
  std::map<std::string, std::string> m_mapHtdtSection;
  std::map<std::string, std::string> m_mapHtdtIndex;
  UStJ010PRNSET m_stPrnSet{};
  ClMem m_memPrnShain{sizeof(UStJ010PRNSHAIN)};
  ClMem m_memPrnCell{sizeof(StJ010CELL)};
  long m_nPrnWork = 0;
  long m_nPrnCellCount = 0;
  char m_szErrMsg[1024] = "";
  char m_szErrDtl[1024] = "";
  long m_nOpenMode = 0;
  // The page's derived values and its picture file.
  long m_nPrnAge = -1;
  StJ010CELL m_stPrnIdou1{}, m_stPrnIdou2{}, m_stPrnIdou3{}, m_stPrnGakureki{};
  double m_spanPrnService = 0, m_spanPrnLeave = 0, m_dtPrnLeave = 0;
  std::string m_strPrnImage;

 private:
  J010Failure m_listFail;  // under m_lockList
  bool m_bSaveStopped = false;
};

class ClJ010Proc : public ClJ010PrcBase {
 public:
  ClJ010Proc(CWnd* owner, long openMode);
  ~ClJ010Proc() override;
};
