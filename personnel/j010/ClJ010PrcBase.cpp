// The processing object as a whole: construction, the definitions and their
// getters, the workers' thread wrapper and the window thread's handling of
// the workers' messages. May call the data access, the outside caches and
// managers, and the window system's PostMessage.
#include <cstdio>
#include <cstring>
#include <new>

#include "ClCSBridgeMgr.h"
#include "ClGyomuMgr.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "ClMsgMgr.h"
#include "ClImage.h"
#include "ClTblAcr.h"
#include "_CHistoryMgr.h"
#include "_CItemMgr.h"
#include "win/afxwnd.h"

namespace {
// Start takes its ids from here. The first thread gets 1, and the atomic add gives two starts
// running at once different numbers without a lock.
std::atomic<uint32_t> g_threadIds{1};

// One exception to the defaults in LoadDefinitions, which gives a section kind 2 and 99 rows
// unless its id is listed. 1005 becomes kind 1 with 1 row and 1010 keeps kind 2 with 999 rows,
// while an unlisted id such as 2001 stays at 2 and 99.
struct SectionKind {
  int32_t id, kind, rows;
};
const SectionKind kSections[] = {{1005, 1, 1},   {1010, 2, 999}, {1015, 2, 999}, {1020, 2, 99}, {1025, 2, 99},
                                 {1030, 2, 99},  {1035, 2, 99},  {1040, 2, 99},  {1045, 2, 999}, {1050, 2, 999},
                                 {1055, 2, 99},  {1060, 2, 99},  {1065, 2, 99},  {1070, 2, 99}, {1075, 2, 1},
                                 {1080, 2, 99},  {1085, 2, 99}};
}  // namespace

// Destroying a std::thread that is still joinable ends the process, so the wrapper joins first.
ClJ010Thread::~ClJ010Thread() { Join(); }

// Refuses while an earlier thread has not been joined, even if its body has already returned:
// m_thread stays joinable until Join. An exception must not leave body, since that would end the
// process.
bool ClJ010Thread::Start(std::function<void()> body) {
  if (m_thread.joinable()) return false;
  // Set before the thread exists. Set afterwards, it could overwrite the false that a very short
  // body had already stored.
  m_active.store(true, std::memory_order_release);
  m_id = g_threadIds.fetch_add(1);
  try {
    m_thread = std::thread([this, body = std::move(body)] {
      body();
      m_active.store(false, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread was made, so nobody else will clear the flag. m_thread stays unjoinable and Start
    // can be tried again.
    m_active.store(false);
    return false;
  }
  return true;
}

// Blocks until the body has returned. It may be repeated, as a second call finds nothing to join,
// but the worker must not call it on itself.
void ClJ010Thread::Join() {
  if (m_thread.joinable()) m_thread.join();
  m_active.store(false, std::memory_order_release);
}

bool IsThreadActive(const ClJ010Thread& t) { return t.IsActive(); }

void J010Failure::Set(long code) {
  nCode = code;
  ClMsgMgr::Instance()->GetMsgString(code, szMsg, szDtl, 1);
}

ClJ010PrcBase::ClJ010PrcBase(CWnd* owner, long openMode) : m_pWnd(owner), m_nOpenMode(openMode) {
  m_hWndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  // The process-wide managers are made here, on the window thread, before
  // any worker can ask for them.
  ClMsgMgr::Instance();
  ClCSBridgeMgr::Instance();
  ClTblAcr::Instance();
  m_pItemMgr = _CItemMgr::Instance();
  m_pHistoryMgr = _CHistoryMgr::Instance();
  m_stListCond.SexMale = 1;
  m_stListCond.SexFemale = 1;
  m_stListCond.AgeFrom = -1;
  m_stListCond.AgeTo = -1;
  m_stListCond.PartManage = openMode == 1 ? 1 : 0;
  long n = GetHistCountAll();
  for (long i = 0; i < n && i < 32; ++i) {
    StHISTINFO h{};
    if (GetHistAll(i, &h) < 0) break;
    // Sections that are not hidden start out as printed, and the print order starts as the list's
    // own order. The settings have 32 places, hence the limit on i.
    m_stPrnSet.abSecPrint[i] = h.HideFlag == 0 ? 1 : 0;
    m_stPrnSet.anSecOrder[i] = int32_t(i);
  }
  // A negative count is an error code: the loop above made no turn and m_nGengou is not asked for.
  if (n >= 0) ClGyomuMgr::Instance()->GetGengou(&m_nGengou);
}

// The workers are stopped before anything is freed, because the requests, the pictures and
// m_pAccess deleted below may still be in their hands.
ClJ010PrcBase::~ClJ010PrcBase() {
  StopAllWorkers();
  delete m_pLoadReq;
  for (UStJ010LOADREQ* r : m_lstOldLoadReq) delete r;
  for (UStJ010SAVEREQ* r : m_lstSaveQueue) delete r;
  if (m_hFamilyRows) GlobalFree(m_hFamilyRows);
  EndPrnJob();
  delete m_pImage;
  delete m_pPicImage;
  delete m_pAccess;
  m_pAccess = nullptr;
}

// A worker still running when the object goes would write into freed
// memory: every one is stopped and joined here whatever the window did.
void ClJ010PrcBase::StopAllWorkers() {
  AbortListLoad();
  AbortListColumnLoad();
  AbortShainLoad();
  m_hSaveThread.Join();
  m_hImageThread.Join();
  std::list<UStJ010PIC> pics;
  {
    ClLockAcr lk(m_lockImage);
    // The queue is taken out under the lock but joined outside it. A picture worker that needs
    // m_lockImage to finish could otherwise never end while this thread waits for it.
    pics.swap(m_lstImageQueue);
  }
  for (UStJ010PIC& q : pics) {
    if (q.thread) q.thread->Join();
    // A queued picture may already be one of the two the object holds. The destructor deletes
    // those, so deleting them here as well would free them twice.
    if (q.pImage != m_pImage && q.pImage != m_pPicImage) delete q.pImage;
  }
  m_pImageWork = nullptr;
}

// A constructor has no return value, so the outcome is left in m_nInitResult: 0, -10000 without
// memory, or the negative code of LoadDefinitions. The access object must exist first, as
// LoadDefinitions refuses to run without it.
ClJ010Proc::ClJ010Proc(CWnd* owner, long openMode) : ClJ010PrcBase(owner, openMode) {
  m_nInitResult = 0;
  m_pAccess = new (std::nothrow) ClJ010Access;
  if (!m_pAccess) {
    m_nInitResult = -10000;
    return;
  }
  long r = LoadDefinitions();
  if (r < 0) m_nInitResult = r;
}

ClJ010Proc::~ClJ010Proc() = default;

void ClJ010PrcBase::ReportException(long line) const {
  CString t;
  t.Format("LINE: %ld MODULE: %s", line, "J010PrcBaseMain");
  ReportExceptionText(t);
}

void ClJ010PrcBase::ReportExceptionText(const CString& text) const {
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, text);
}

// Only queues the message and does not wait for the window, so an object passed in l has to live
// until the window has handled it. Without an owner window nothing is sent.
void ClJ010PrcBase::PostToWnd(UINT msg, WPARAM w, LPARAM l) const {
  if (m_hWndOwner) ::PostMessage(m_hWndOwner, msg, w, l);
  std::this_thread::yield();
}

// Empties the history cache and reads the sections, work groups and bumon records anew. The first
// negative code ends the run, and the lists after it are then not read.
long ClJ010PrcBase::LoadDefinitions() {
  if (!m_pAccess) return -10000;
  {
    ClLockAcr lk(m_lockData);
    long all = m_pHistoryMgr->GetHISTCntAll();
    for (long i = 0; i < all; ++i) {
      StHISTINFO h{};
      // The ids come from the history list, so the details are cleared one history at a time
      // before ClearHIST drops the list itself.
      if (m_pHistoryMgr->GetHISTAll(i, &h) == 0) m_pHistoryMgr->ClearHTDT(h.HistoryID);
    }
    m_pHistoryMgr->ClearHIST();
  }
  m_nSectionCount = 0;
  m_memSection.SetCount(0);
  long n = GetHistCountDisp();
  if (n < 0) return n;
  for (long i = 0; i < n; ++i) {
    StJ010SECTION s{};
    long r = GetHistDisp(i, &s.h);
    if (r < 0) return r;
    // GetHtdtCount answers for the selected history, so the selection has to come first.
    if ((r = SelectHist(s.h.HistoryID)) < 0) return r;
    long d = GetHtdtCount();
    if (d < 0) return d;
    s.nDetails = int32_t(d);
    s.nKind = 2;
    s.nMaxRows = 99;
    for (const SectionKind& k : kSections)
      if (k.id == s.h.HistoryID) s.nKind = k.kind, s.nMaxRows = k.rows;
    // Grown by one record per section: for the third, the count goes to 3 and the copy lands at
    // index 2.
    m_memSection.SetCount(m_nSectionCount + 1);
    std::memcpy(m_memSection.At(m_nSectionCount++), &s, sizeof s);
  }
  long count = 0, r = 0;
  {
    ClLockAcr lk(m_lockData);
    m_memWorkGroup.SetCount(0);
    r = m_pAccess->GetWorkGroupList(&m_memWorkGroup, 0, &count);
  }
  if (r < 0) return r;
  m_nWorkGroupCount = count;
  count = 0;
  {
    ClLockAcr lk(m_lockData);
    m_memBumon.SetCount(0);
    r = m_pAccess->GetBumonList(&m_memBumon, &count);
  }
  if (r < 0) return r;
  m_nBumonCount = count;
  return 0;
}

StJ010SECTION ClJ010PrcBase::GetHistSection(long idx) const {
  StJ010SECTION s{};
  if (idx >= 0 && idx < m_nSectionCount) std::memcpy(&s, m_memSection.At(idx), sizeof s);
  return s;
}

// The record is cleared before the index is checked, so a refused call still leaves zeros in out
// and not old data.
long ClJ010PrcBase::GetWorkGroup(long idx, StSGRPINFO* out) const {
  if (!out) return -10007;
  std::memset(out, 0, sizeof *out);
  if (idx < 0 || idx >= m_nWorkGroupCount) return -10007;
  std::memcpy(out, m_memWorkGroup.At(idx), sizeof *out);
  return 0;
}

// Searches in list order and takes the first match. An unknown code gives -1 with a zeroed record.
long ClJ010PrcBase::FindWorkGroup(long code, StSGRPINFO* out) const {
  if (!out) return -10007;
  std::memset(out, 0, sizeof *out);
  for (long i = 0; i < m_nWorkGroupCount; ++i) {
    const auto* g = reinterpret_cast<const StSGRPINFO*>(m_memWorkGroup.At(i));
    if (g->GroupID == code) return std::memcpy(out, g, sizeof *out), 0;
  }
  return -1;
}

long ClJ010PrcBase::GetBumon(long idx, StBUMNINFO* out) const {
  if (!out) return -10007;
  std::memset(out, 0, sizeof *out);
  if (idx < 0 || idx >= m_nBumonCount) return -10007;
  std::memcpy(out, m_memBumon.At(idx), sizeof *out);
  return 0;
}

long ClJ010PrcBase::FindBumon(long code, StBUMNINFO* out) const {
  if (!out) return -10007;
  std::memset(out, 0, sizeof *out);
  for (long i = 0; i < m_nBumonCount; ++i) {
    const auto* b = reinterpret_cast<const StBUMNINFO*>(m_memBumon.At(i));
    if (b->DeptCode == code) return std::memcpy(out, b, sizeof *out), 0;
  }
  return -1;
}

long ClJ010PrcBase::GetHistCountDisp() {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->GetHISTCntDisp();
}

long ClJ010PrcBase::GetHistCountAll() {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->GetHISTCntAll();
}

long ClJ010PrcBase::GetHistDisp(long i, StHISTINFO* out) {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->GetHISTDisp(i, out);
}

long ClJ010PrcBase::GetHistAll(long i, StHISTINFO* out) {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->GetHISTAll(i, out);
}

// Leaves the selection in the shared manager, where GetHtdtCount, GetHtdt and GetHtdtDisc then use
// it. The lock is held for this one call and not up to the next.
long ClJ010PrcBase::SelectHist(long id) {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->SelectHIST(id);
}

long ClJ010PrcBase::GetHtdtCount() {
  ClLockAcr lk(m_lockData);
  return m_pHistoryMgr->GetHTDTCnt();
}

StHTDTINFO ClJ010PrcBase::GetHtdt(long i) {
  StHTDTINFO d{};
  ClLockAcr lk(m_lockData);
  m_pHistoryMgr->GetHTDT(i, &d);
  return d;
}

StHTDTINFO ClJ010PrcBase::GetHtdtDisc(long detail) {
  StHTDTINFO d{};
  ClLockAcr lk(m_lockData);
  m_pHistoryMgr->GetHTDTDisc(detail, &d);
  return d;
}

// The index counts hidden sections too, and it is the index of the print settings' arrays. These
// have 32 places, so callers there also check the upper bound.
long ClJ010PrcBase::FindHistIndex(long id) {
  long n = GetHistCountAll();
  for (long i = 0; i < n; ++i) {
    StHISTINFO h{};
    if (GetHistAll(i, &h) == 0 && h.HistoryID == id) return i;
  }
  return -1;
}

CString ClJ010PrcBase::GetHistItemTitle(long section, long detail) {
  long i = FindHistIndex(section);
  StHISTINFO h{};
  if (i >= 0) GetHistAll(i, &h);
  SelectHist(section);
  StHTDTINFO d = GetHtdtDisc(detail);
  CString s;
  s.Format("%s-%s", h.HistoryName, d.Name);
  return s;
}

StJ010HTDTDEF ClJ010PrcBase::GetCurHtdtDef(long i) const { return GetHtdtDef(m_nCurHtdtFirst + i); }

long ClJ010PrcBase::SelectItem(long id) {
  ClLockAcr lk(m_lockData);
  return m_pItemMgr->SelectITEM(id);
}

long ClJ010PrcBase::GetImdtCount() {
  ClLockAcr lk(m_lockData);
  return m_pItemMgr->GetIMDTCnt();
}

StIMDTINFO ClJ010PrcBase::GetImdtInfo(long i) {
  StIMDTINFO e{};
  ClLockAcr lk(m_lockData);
  m_pItemMgr->GetIMDTAt(i, &e);
  return e;
}

// Follows section, detail and the detail's ChoiceItemID to an entry of that item: the second entry
// for 1030025, the first for other details. If the item cannot be selected or has no entries, out
// stays zeroed.
void ClJ010PrcBase::GetItemDetail(long section, long detail, StIMDTINFO* out) {
  std::memset(out, 0, sizeof *out);
  SelectHist(section);
  StHTDTINFO h = GetHtdtDisc(detail);
  if (SelectItem(h.ChoiceItemID) < 0 || GetImdtCount() == 0) return;
  *out = GetImdtInfo(detail == 1030025 ? 1 : 0);
}

CString ClJ010PrcBase::GetImdtName(long item, long code) {
  SelectItem(item);
  long n = GetImdtCount();
  for (long i = 0; i < n; ++i) {
    StIMDTINFO e = GetImdtInfo(i);
    if (e.SubID == code) return CString(e.DetailName);
  }
  return CString();
}

// Returns 1 for a message that belongs to the workers, even if it is stale and ignored, and 0 for
// one the window must handle itself.
long ClJ010PrcBase::HandleWorkerMessage(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_J010_LISTDONE:
      // Start refuses while the old thread is unjoined, so the join makes the next list load
      // possible.
      m_hListThread.Join();
      if (m_nListState.load() == 3) StartListColumnLoad();
      return 1;
    case WM_J010_COLDONE:
      m_hListColThread.Join();
      return 1;
    case WM_J010_LOADSTART: {
      auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
      // A message may still be queued after the employee has changed or the load was aborted. Such
      // a request is dropped here.
      if (req && req->nShain == m_stShed.ShainID && !req->bAborted.load()) {
        req->nNextCell = 0;
        req->nRowOrdinal = 0;
        OnLoadStart(req);
      }
      return 1;
    }
    case WM_J010_LOADROW: {
      auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
      if (!req || req->nShain != m_stShed.ShainID || req->bAborted.load()) return 1;
      // nNextCell still holds the previous message's w while the row is filled, and moves up
      // afterwards. With w 12 and then 24, the second FillLoadedRow sees 12 and 24.
      req->nCellsReady = int32_t(w);
      long row = FillLoadedRow(req);
      if (row == long(int32_t(0x80000000))) {
        PostToWnd(WM_J010_FATAL, WPARAM(-10031), 0);
        return 1;
      }
      if (req->nCellsReady > 0) req->nRowOrdinal += 1;
      req->nNextCell = int32_t(w);
      return 1;
    }
    case WM_J010_LOADDONE: {
      auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
      if (!req) return 1;
      // A replaced request may still report its end. Joining for it would make the window wait for
      // the newer load now in m_hLoadThread.
      if (req == m_pLoadReq) m_hLoadThread.Join();
      OnLoadDone(req);
      return 1;
    }
    case 1058:
      // l carries a request number, not a pointer. A lookup that yields no thread means there is
      // nothing to apply.
      if (w == 1) {
        UStJ010PIC q = GetPicRequest(uint32_t(l), 1);
        if (q.thread) ApplyPicRequest(&q);
      }
      return 1;
    case WM_J010_SAVEDONE:
      OnSaveDone(reinterpret_cast<UStJ010SAVEREQ*>(l));
      return 1;
    case WM_J010_LISTCOUNT:
    case WM_J010_LISTROWS:
    case WM_J010_LISTFAIL:
    case WM_J010_COLSTART:
    case WM_J010_COLROWS:
    case WM_J010_COLFAIL:
    case WM_J010_LOADFAIL:
    case WM_J010_SAVESTART:
    case WM_J010_SAVEFAIL:
      return 1;
    default:
      return 0;
  }
}
