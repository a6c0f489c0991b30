// Save queue: the window thread builds one self-contained request from the
// differences of the record and marks the cache saved; the one save worker
// writes the head request in one transaction and posts its end. A failed
// request stays at the head and stops the queue: nothing of it is lost
// until the window retries or discards it.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include <fstream>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClImage.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "win/paths.h"

namespace {
// A family member's name (item 1030015 of its entry); empty when unread.
std::string MemberName(long shain, long order) {
  char sql[192];
  std::snprintf(sql, sizeof sql,
                "SELECT SSIMT_TextValue1 FROM SSIMT WHERE SSIMT_ShainID = %ld AND SSIMT_HistoryID = 1030 AND "
                "SSIMT_DispOrder = %ld AND SSIMT_DiscreteNo = 1030015",
                shain, order);
  ClDataAcr acr;
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 81}};
  long rows = 0;
  char name[81] = {};
  if (acr.CreateRecordset(1, sql, b, 1, 8, &rows) < 0 || rows < 1 || acr.GetCacheData(81, name, 0) < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    return {};
  }
  return std::string(name, strnlen(name, sizeof name));
}
std::atomic<long> g_failAt{0};
std::atomic<long> g_calls{0};

std::string J010SaveNum(long v) { return std::to_string(v); }

constexpr int32_t kPeriodEnd = 99991231;

// The whole file, at most the picture limit; false when it cannot be read.
bool ReadWhole(const char* path, std::vector<uint8_t>* out) {
  std::ifstream f(wp::ToHostPath(path), std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const std::streamoff n = f.tellg();
  if (n < 0 || size_t(n) > ClImage::kMaxBytes) return false;
  f.seekg(0);
  out->assign(static_cast<size_t>(n), 0);
  return n == 0 || bool(f.read(reinterpret_cast<char*>(out->data()), n));
}

StMNHTINFO MnhtKey(long shain, long order) {
  StMNHTINFO m{};
  m.ShainID = int32_t(shain);
  m.DispOrder = int32_t(order);
  m.PeriodEnd = kPeriodEnd;
  return m;
}
}  // namespace

void ClJ010PrcBase::FailSaveCallAt(long n) {
  g_calls = 0;
  g_failAt = n;
}

void ClJ010PrcBase::InitSaveReq(UStJ010SAVEREQ* req) {
  req->nOpCount = req->nCellCount = req->nPicCount = req->nSnapCellCount = req->nSnapPicCount = 0;
  req->bImageReplaced = req->bImageNew = 0;
  req->bShedChanged = req->bImageOrPicChanged = req->bHistChanged = 0;
  req->nShedCompare = req->nImageCompare = 0;
  std::memset(&req->stImage, 0, sizeof req->stImage);
  req->memOps.SetUnit(sizeof(UStJ010ROWOP));
  req->memCells.SetUnit(sizeof(StJ010CELL));
  req->memSnapCells.SetUnit(sizeof(StJ010CELL));
  req->memPics.SetUnit(sizeof(StJ010PICREC));
  req->memSnapPics.SetUnit(sizeof(StJ010PICREC));
}

// The section's rows in their current order, with cleared state words: a
// section shown again from a queued request is as saved, and nothing of it
// is written twice.
void ClJ010PrcBase::BuildSnapshot(UStJ010SAVEREQ* q, long S, long rows, long N) {
  const long T = q->nSnapCellCount;
  q->memSnapCells.SetCount(T + rows * N);
  for (long j = 0; j < rows; ++j) {
    long first = 0;
    GetRowEntry(S, j, &first, nullptr, nullptr, nullptr);
    for (long d = 0; d < N; ++d) {
      auto* c = q->memSnapCells.Rec<StJ010CELL>(T + j * N + d);
      std::memcpy(c, m_memCell.At(first + d), sizeof *c);
      c->State = 0;
    }
    q->mapRow[RowKey(S, j)] = J010SaveNum(T + j * N) + "." + J010SaveNum(N) + ".R." + J010SaveNum(j + 1);
    if (S == 1010) {
      StJ010PICREC p;
      if (GetPicRow(j, &p) == 0) {
        p.Flags = p.FileErr = 0;
        q->memSnapPics.SetCount(j + 1 > q->nSnapPicCount ? j + 1 : q->nSnapPicCount);
        std::memcpy(q->memSnapPics.At(j), &p, sizeof p);
        if (j + 1 > q->nSnapPicCount) q->nSnapPicCount = int32_t(j + 1);
      }
    }
  }
  q->mapSection[J010SaveNum(S)] = J010SaveNum(rows) + ".0";
  q->nSnapCellCount = int32_t(T + rows * N);
}

long ClJ010PrcBase::SaveShainData() {
  if (m_stShed.ShainID == 0) return 0;
  auto* q = new (std::nothrow) UStJ010SAVEREQ;
  if (!q) return -10000;
  bool imageBytes = false;
  try {
    InitSaveReq(q);
    const long emp = m_stShed.ShainID;
    if (m_bAddrSummary) {
      std::memcpy(m_stShed.Zipcode, m_stAddrSummary.Zip, std::min(sizeof m_stShed.Zipcode, sizeof m_stAddrSummary.Zip));
      std::memcpy(m_stShed.Address1, m_stAddrSummary.Address1,
                  std::min(sizeof m_stShed.Address1, sizeof m_stAddrSummary.Address1));
      std::memcpy(m_stShed.Address2, m_stAddrSummary.Address2,
                  std::min(sizeof m_stShed.Address2, sizeof m_stAddrSummary.Address2));
      std::memcpy(m_stShed.Tel1, m_stAddrSummary.Tel1, std::min(sizeof m_stShed.Tel1, sizeof m_stAddrSummary.Tel1));
      std::memcpy(m_stShed.Tel2, m_stAddrSummary.Tel2, std::min(sizeof m_stShed.Tel2, sizeof m_stAddrSummary.Tel2));
    }
    StHISTINFO first{};
    GetHistAll(0, &first);
    bool named = false;
    q->nShedCompare = std::memcmp(&m_stShed, &m_stShedOrg, sizeof m_stShed) != 0;
    if (q->nShedCompare) {
      q->arItemNames.push_back(CString(first.HistoryName));
      named = true;
      q->bShedChanged = 1;
    }
    q->stShedRead = m_stShedOrg;
    m_stShedOrg = m_stShed;
    q->stImage.p = m_stImage;
    q->stImage.Flags = m_bImageChanged ? kPicFileChanged : 0;
    q->stImage.FileErr = int32_t(m_nImageErr);
    // An employee without a photo row gets one only when its photo is set.
    q->bImageNew = m_bImageNew && (std::memcmp(&m_stImage, &m_stImageOrg, sizeof m_stImage) != 0 || m_bImageChanged);
    q->nImageCompare = std::memcmp(&m_stImage, &m_stImageOrg, sizeof m_stImage) != 0;
    if (q->nImageCompare || q->bImageNew) {
      if (!named) q->arItemNames.push_back(CString(first.HistoryName));
      q->bImageOrPicChanged = 1;
    }
    m_stImageOrg = m_stImage;
    // The year-end row rides with this request only: a later save of the
    // same employee would write it back over changes made meanwhile.
    q->stNdat = m_stNdat;
    std::memset(&m_stNdat, 0, sizeof m_stNdat);
    q->stShed = m_stShed;

    const long disp = GetHistCountDisp();
    for (long i = 0; i < disp; ++i) {
      StHISTINFO h{};
      if (GetHistDisp(i, &h) < 0) continue;
      const long S = h.HistoryID;
      long rows = 0, deleted = 0, firstCell = 0;
      if (!GetSectionEntry(S, &rows, &deleted, &firstCell)) continue;
      const long ops0 = q->nOpCount, cells0 = q->nCellCount;
      long defFirst = 0, N = 0;
      LoadHtdtDefs(S, &defFirst, &N);
      BuildSnapshot(q, S, rows, N);
      auto addOp = [&](uint8_t kind, long order, long newOrder) {
        q->memOps.SetCount(q->nOpCount + 1);
        auto* op = q->memOps.Rec<UStJ010ROWOP>(q->nOpCount++);
        *op = {kind, int32_t(emp), int32_t(S), int32_t(order), int32_t(newOrder)};
        q->bHistChanged = 1;
        if (S == 1010) q->bImageOrPicChanged = 1;
      };
      for (long k = 0; k < deleted; ++k) {
        std::string mark;
        long order = 0;
        if (GetRowEntry(S, -1 - k, nullptr, nullptr, &mark, &order) && mark == "R") addOp(1, order, 0);
      }
      m_mapSection[J010SaveNum(S)] = J010SaveNum(rows) + ".0." + J010SaveNum(firstCell);
      for (long j = 0; j < rows; ++j) {
        std::string mark;
        long order = 0;
        if (GetRowEntry(S, j, nullptr, nullptr, &mark, &order) && mark == "R" && order != j + 1)
          addOp(2, order, j + 1);
      }
      for (long j = 0; j < rows; ++j) {
        std::string mark;
        long rowFirst = 0, cells = 0;
        if (!GetRowEntry(S, j, &rowFirst, &cells, &mark, nullptr)) continue;
        if (mark == "I") addOp(3, j + 1, 0);
        for (long k = 0; k < N; ++k) {
          auto* c = m_memCell.Rec<StJ010CELL>(rowFirst + k);
          // A stored row's cell that has no stored value of its own is
          // written only once it is given one (a look writes nothing).
          if (c->State == 0 || (c->State == kCellNew && mark != "I")) continue;
          const StJ010HTDTDEF g = GetHtdtDef(defFirst + k);
          q->memCells.SetCount(q->nCellCount + 1);
          auto* w = q->memCells.Rec<StJ010CELL>(q->nCellCount++);
          *w = *c;
          w->c.ShainID = int32_t(emp);
          w->c.HistoryID = g.d.HistoryID;
          w->c.SubID = g.d.SubID;
          w->c.DiscreteNo = g.d.DiscreteNo;
          w->c.DispOrder = int32_t(j + 1);
          q->bHistChanged = 1;
          c->State = 0;
        }
        if (S == 1010) {
          StJ010PICREC p;
          if (GetPicRow(j, &p) == 0) {
            if (p.Flags & (kPicRowChanged | kPicFileChanged)) {
              q->memPics.SetCount(q->nPicCount + 1);
              auto* w = q->memPics.Rec<StJ010PICREC>(q->nPicCount++);
              *w = p;
              w->p.r.Order = int32_t(j + 1);
              q->bImageOrPicChanged = 1;
              if (p.Flags & kPicFileChanged) {
                imageBytes = true;
                // Read here, once: the save never goes back to the file.
                std::vector<uint8_t> bytes;
                if (p.p.r.ImagePath[0] && ReadWhole(p.p.r.ImagePath, &bytes))
                  q->picBytes[q->nPicCount - 1] = std::move(bytes);
                else if (p.p.r.ImagePath[0] && p.FileErr != 30107)
                  q->picFailure[q->nPicCount - 1] = -10015;
              }
            }
            p.Flags = p.FileErr = 0;
            SetPicRow(j, p);
          }
        }
        m_mapRow[RowKey(S, j)] = J010SaveNum(rowFirst) + "." + J010SaveNum(cells) + ".R." + J010SaveNum(j + 1);
      }
      if (q->nOpCount > ops0 || q->nCellCount > cells0) q->arItemNames.push_back(CString(h.HistoryName));
    }
    if (m_bImageChanged) {
      q->bImageOrPicChanged = 1;
      if (m_pImage && m_pImage->IsValid()) q->photoBytes = m_pImage->Bytes();
    }
    q->bImageReplaced = m_bImageChanged;
    if (q->bImageNew) m_bImageNew = 0;
    m_bImageChanged = 0;
    m_nImageErr = 0;
  } catch (const std::bad_alloc&) {
    delete q;
    ReportException(__LINE__);
    return -10000;
  } catch (...) {
    delete q;
    ReportException(__LINE__);
    return -10031;
  }
  if (q->nOpCount == 0 && q->nCellCount == 0 && q->nPicCount == 0 && !q->bImageReplaced && !q->bImageNew &&
      !q->nShedCompare && !q->nImageCompare) {
    delete q;
    return 0;
  }
  const bool bytes = q->bImageReplaced || imageBytes;
  m_lstSaveQueue.push_back(q);
  if (!m_hSaveThread.IsSet() && !m_bSaveStopped) {
    long r = StartSaveThread();
    if (r < 0) return r;
  }
  return bytes ? 1 : 0;
}

long ClJ010PrcBase::StartSaveThread() {
  if (m_lstSaveQueue.empty()) return 0;
  UStJ010SAVEREQ* head = m_lstSaveQueue.front();
  m_pSaveReq = head;
  if (!m_hSaveThread.Start([this, head] { SaveQueuedData(head); })) return -10000;
  m_dwSaveThreadId = m_hSaveThread.Id();
  return 0;
}

// One database call of the save worker, under the data lock; the injected
// failure of the unit tests counts these calls.
long ClJ010PrcBase::SaveCall(UStJ010SAVEREQ*, const std::function<long()>& call) {
  ClLockAcr lk(m_lockData);
  const long at = g_failAt.load();
  if (at > 0 && ++g_calls == at) {
    ClMsgMgr::Instance()->SetDtlMsg("injected failure");
    return -10100;
  }
  return call();
}

long ClJ010PrcBase::Renumber(UStJ010SAVEREQ* q, const std::vector<UStJ010ROWOP>& batch) {
  if (batch.empty()) return 0;
  const long emp = batch[0].nShain, S = batch[0].nSection;
  std::map<long, long> A, B;
  std::vector<long> L;
  for (const UStJ010ROWOP& op : batch) {
    A[op.nOrder] = op.nNewOrder;
    B[op.nNewOrder] = op.nOrder;
    L.push_back(op.nNewOrder);
  }
  auto number = [&](long o, long n) -> long {
    long r = SaveCall(q, [&] { return m_pAccess->NumberSsim(emp, S, o, n); });
    if (r >= 0 && S == 1030)
      r = SaveCall(q, [&] { return ClTblAcr::Instance()->UpdateDispOrderMnht(emp, kPeriodEnd, o, n, 0); });
    B.erase(n);
    A.erase(o);
    return r;
  };
  for (long n : L)
    if (B.count(n) && B[n] >= n && !A.count(n))
      if (long r = number(B[n], n); r < 0) return r;
  for (auto it = L.rbegin(); it != L.rend(); ++it)
    if (B.count(*it) && B[*it] <= *it && !A.count(*it))
      if (long r = number(B[*it], *it); r < 0) return r;
  for (long n : L) {
    if (!B.count(n) || B[n] == n) continue;
    const long o = B[n];
    long r = SaveCall(q, [&] { return m_pAccess->ExchangeSsim(emp, S, o, n); });
    if (r >= 0 && S == 1030)
      r = SaveCall(q, [&] { return m_pAccess->ExchangeDispOrderMnht(emp, kPeriodEnd, o, n, 0); });
    if (r < 0) return r;
    B.erase(n);
    A.erase(o);
    if (A.count(n)) {
      const long x = A[n];
      A.erase(n);
      A[o] = x;
      B[x] = o;
    }
  }
  return 0;
}

void ClJ010PrcBase::SaveQueuedData(UStJ010SAVEREQ* q) {
  PostToWnd(WM_J010_SAVESTART, 0, 0);
  q->fail = J010Failure();
  q->arMyNumGuids.clear();
  long err = 0;
  bool open = false;
  try {
    long r = SaveCall(q, [&] { return m_pAccess->BeginTrans(); });
    if (r < 0) throw r;
    open = true;
    ClTblAcr* tbl = ClTblAcr::Instance();
    if (q->nShedCompare && (r = SaveCall(q, [&] { return tbl->StoreShedInfo(&q->stShed, &q->stShedRead, 0); })) < 0) throw r;
    if (q->stNdat.ShainID && (r = SaveCall(q, [&] { return tbl->UpdateNdatInfo(&q->stNdat, 0); })) < 0) throw r;
    if (q->bImageNew)
      r = SaveCall(q, [&] { return m_pAccess->InsertSpic(q->stImage.p.r); });
    else if (q->nImageCompare)
      r = SaveCall(q, [&] { return m_pAccess->UpdateSpic(q->stImage.p.r); });
    if (r < 0) throw r;
    // Family changes are followed by the year-end dependant rows; a failure
    // there fails the save.
    auto sync = [&](long emp) {
      long s = SaveCall(q, [&] { return ClGyomuMgr::Instance()->SyncNhuyInfo(emp, 0); });
      if (s < 0) throw s;
    };
    std::vector<UStJ010ROWOP> batch;
    for (long i = 0; i < q->nOpCount; ++i) {
      const UStJ010ROWOP op = *q->memOps.Rec<UStJ010ROWOP>(i);
      if (op.nKind == 2) {
        batch.push_back(op);
        const UStJ010ROWOP* next = i + 1 < q->nOpCount ? q->memOps.Rec<UStJ010ROWOP>(i + 1) : nullptr;
        if (!next || next->nKind != 2 || next->nShain != op.nShain || next->nSection != op.nSection) {
          if ((r = Renumber(q, batch)) < 0) throw r;
          batch.clear();
        }
        continue;
      }
      if (op.nKind == 1) {
        // The member's name, for the record of its number's deletion, read
        // before its rows go: a database call like any other, under the
        // data lock (a server connection taken by two threads at once
        // mixes their answers).
        std::string member;
        if (op.nSection == 1030) {
          ClLockAcr lk(m_lockData);
          member = MemberName(op.nShain, op.nOrder);
        }
        if ((r = SaveCall(q, [&] { return m_pAccess->DeleteSsim(op.nShain, op.nSection, op.nOrder); })) < 0) throw r;
        if (op.nSection == 1030) {
          StMNHTINFO m = MnhtKey(op.nShain, op.nOrder);
          if ((r = SaveCall(q, [&] { return tbl->SearchMnhtInfo(&m); })) < 0) throw r;
          if (r > 0 && m.GUID[0]) {
            MyNumDrop d;
            d.guid.assign(m.GUID, strnlen(m.GUID, sizeof m.GUID));
            d.shainId = op.nShain;
            d.employee.assign(q->stShed.Name, strnlen(q->stShed.Name, sizeof q->stShed.Name));
            d.member = member;
            q->arMyNumGuids.push_back(std::move(d));
          }
          StMNHTINFO k = MnhtKey(op.nShain, op.nOrder);
          if ((r = SaveCall(q, [&] { return tbl->DeleteMnhtInfo(&k, 0); })) < 0) throw r;
          sync(op.nShain);
        }
      } else if (op.nKind == 3) {
        const long pic = op.nSection == 1010 ? 1 : 0;
        if ((r = SaveCall(q, [&] { return m_pAccess->GenerateSsim(op.nShain, op.nSection, op.nOrder, pic); })) < 0)
          throw r;
        if (op.nSection == 1030) {
          StMNHTINFO m = MnhtKey(op.nShain, op.nOrder);
          if ((r = SaveCall(q, [&] { return tbl->InsertMnhtInfo(&m, 0); })) < 0) throw r;
        }
      }
    }
    if (q->nCellCount > 0) {
      std::vector<StJ010CELL> updates;
      for (long i = 0; i < q->nCellCount; ++i) {
        const StJ010CELL* c = q->memCells.Rec<StJ010CELL>(i);
        if (c->State & kCellNew) {
          if ((r = SaveCall(q, [&] { return m_pAccess->InsertSsim(*c); })) < 0) throw r;
        } else {
          updates.push_back(*c);
        }
      }
      for (size_t i = 0; i < updates.size(); i += 10) {
        const long n = long(std::min<size_t>(10, updates.size() - i));
        if ((r = SaveCall(q, [&] { return m_pAccess->UpdateSsim10(&updates[i], n); })) < 0) throw r;
      }
      sync(q->memCells.Rec<StJ010CELL>(0)->c.ShainID);
    }
    for (long i = 0; i < q->nPicCount; ++i) {
      const StSPICINFO& p = q->memPics.Rec<StJ010PICREC>(i)->p.r;
      if ((r = SaveCall(q, [&] { return m_pAccess->UpdateSpic(p); })) < 0) throw r;
    }
    // The image bytes, inside the same transaction.
    if (q->bImageReplaced &&
        (r = SaveCall(q, [&] { return WriteImageBlob(q->stImage.p.r, q->photoBytes, q->photoBytes.empty()); })) < 0)
      throw r;
    for (long i = 0; i < q->nPicCount; ++i) {
      const StJ010PICREC* p = q->memPics.Rec<StJ010PICREC>(i);
      if (!(p->Flags & kPicFileChanged)) continue;
      if (q->picFailure.count(i)) throw long(q->picFailure[i]);
      static const std::vector<uint8_t> kNone;
      const std::vector<uint8_t>& bytes = q->picBytes.count(i) ? q->picBytes[i] : kNone;
      if ((r = SaveCall(q, [&] { return WriteImageBlob(p->p.r, bytes, bytes.empty()); })) < 0) throw r;
    }
  } catch (long c) {
    err = c;
  } catch (const std::bad_alloc&) {
    err = -10000;
  } catch (...) {
    err = -10031;
  }
  if (err < 0) q->fail.Set(err);
  if (open) {
    if (err < 0) {
      ClLockAcr lk(m_lockData);
      m_pAccess->RollbackTrans();
    } else {
      long c = SaveCall(q, [&] { return m_pAccess->CommitTrans(); });
      if (c < 0) {
        err = c;
        q->fail.Set(err);
        ClLockAcr lk(m_lockData);
        m_pAccess->RollbackTrans();
      }
    }
  }
  if (err < 0) {
    ReportException(__LINE__);
    PostToWnd(WM_J010_SAVEFAIL, WPARAM(err), LPARAM(q));
  } else {
    // The rows are gone for good: only now their numbers leave the store.
    for (const MyNumDrop& n : q->arMyNumGuids) {
      ClLockAcr lk(m_lockData);
      if (long r = ClNumMgr::Instance()->DeleteMyNum(n); r < 0) q->nMyNumLeft = r;
    }
  }
  PostToWnd(WM_J010_SAVEDONE, 0, LPARAM(q));
}

long ClJ010PrcBase::OnSaveDone(UStJ010SAVEREQ* q) {
  m_hSaveThread.Join();
  if (!q || m_lstSaveQueue.empty() || m_lstSaveQueue.front() != q) return 0;
  // A failed request stays at the head with its edits until it is retried
  // or discarded: a stopped queue, not a failure of the screen.
  if (q->fail.nCode < 0) {
    m_bSaveStopped = true;
    return 0;
  }
  m_lstSaveQueue.pop_front();
  delete q;
  m_pSaveReq = nullptr;
  return m_bSaveStopped ? 0 : StartSaveThread();
}

long ClJ010PrcBase::RetrySave() {
  if (!m_bSaveStopped || m_lstSaveQueue.empty() || m_hSaveThread.IsSet()) return 0;
  m_bSaveStopped = false;
  return StartSaveThread();
}

long ClJ010PrcBase::DiscardSave() {
  if (!m_bSaveStopped || m_lstSaveQueue.empty() || m_hSaveThread.IsSet()) return 0;
  const long emp = m_lstSaveQueue.front()->stShed.ShainID;
  for (auto it = m_lstSaveQueue.begin(); it != m_lstSaveQueue.end();) {
    if ((*it)->stShed.ShainID == emp) {
      delete *it;
      it = m_lstSaveQueue.erase(it);
    } else {
      ++it;
    }
  }
  m_pSaveReq = nullptr;
  m_bSaveStopped = false;
  long reloaded = 0;
  if (emp == m_stShed.ShainID && m_nCurShain >= 0) {
    AbortShainLoad();
    ReadShainInfo(m_nCurShain);
    reloaded = 1;
  }
  long r = StartSaveThread();
  return r < 0 ? r : reloaded;
}

long ClJ010PrcBase::IsHistModified(long S) {
  long rows = 0, deleted = 0;
  if (!GetSectionEntry(S, &rows, &deleted, nullptr)) return 0;
  long first = 0, N = 0;
  LoadHtdtDefs(S, &first, &N);
  if (deleted > 0) return 1;
  for (long j = 0; j < rows; ++j) {
    std::string mark;
    long rowFirst = 0, order = 0;
    if (!GetRowEntry(S, j, &rowFirst, nullptr, &mark, &order)) continue;
    if (mark == "I" || (mark == "R" && order != j + 1)) return 1;
    for (long k = 0; k < N; ++k)
      if (rowFirst + k < m_nCellCount) {
        const int32_t st = m_memCell.Rec<StJ010CELL>(rowFirst + k)->State;
        if (st != 0 && st != kCellNew) return 1;  // a cell with no stored row is no change by itself
      }
  }
  if (S == 1010)
    for (long j = 0; j < rows; ++j) {
      StJ010PICREC p;
      if (GetPicRow(j, &p) == 0 && p.Flags) return 1;
    }
  return 0;
}

// Tags of many employees in one transaction. It writes the company database
// itself, so it waits for no save: the window drains the queue first and a
// call with requests still queued is refused.
long ClJ010PrcBase::SaveFusen(const ClMem& values) {
  if (HasSaveQueue()) return -10031;
  long r;
  {
    ClLockAcr lk(m_lockData);
    r = m_pAccess->BeginTrans();
  }
  if (r < 0) return r;
  long changed = 0;
  const long n = std::min(values.GetCount(), GetShainCount());
  for (long i = 0; i < n && r >= 0; ++i) {
    UStJ010LIST row;
    GetShainListData(i, &row);
    int32_t v;
    std::memcpy(&v, values.At(i), sizeof v);
    if (row.Fusen == v) continue;
    ClLockAcr lk(m_lockData);
    r = m_pAccess->UpdateFusen(row.ShainID, v);
    if (r >= 0) ++changed;
  }
  ClLockAcr lk(m_lockData);
  if (r >= 0) r = m_pAccess->CommitTrans();
  if (r < 0) {
    J010Failure f;
    f.Set(r);
    std::memcpy(m_szErrMsg, f.szMsg, sizeof m_szErrMsg);
    std::memcpy(m_szErrDtl, f.szDtl, sizeof m_szErrDtl);
    m_pAccess->RollbackTrans();
    return r;
  }
  return changed;
}

long ClJ010PrcBase::ChangeShainCodeZan(long oldCode, long newCode) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  const std::function<long()> steps[] = {
      [&] { return g->DeleteSzanInfo(newCode, 0); },
      [&] { return g->DeletePzanInfo(newCode, 0); },
      [&] { return g->DeleteTmesInfo(newCode, 0); },
      [&] { return m_pAccess->UpdateSzanShainId(oldCode, newCode, 0); },
      [&] { return m_pAccess->UpdatePzanShainId(oldCode, newCode, 0); },
      [&] { return m_pAccess->UpdateTmesShainId(oldCode, newCode, 0); },
  };
  for (const auto& step : steps)
    if (long r = SaveCall(nullptr, step); r != 0) return r < 0 ? r : -10100;
  return 0;
}

// The two steps of the change in one transaction: a failure anywhere
// leaves every table as it was.
long ClJ010PrcBase::ChangeShainCode(long oldCode, long newCode) {
  if (HasSaveQueue()) return -10031;
  long r = SaveCall(nullptr, [&] { return m_pAccess->BeginTrans(); });
  if (r < 0) return r;
  r = SaveCall(nullptr, [&] { return ClGyomuMgr::Instance()->ChangeShainCode(oldCode, newCode, 0); });
  if (r >= 0) r = ChangeShainCodeZan(oldCode, newCode);
  if (r >= 0) r = SaveCall(nullptr, [&] { return m_pAccess->CommitTrans(); });
  if (r < 0) {
    J010Failure f;
    f.Set(r);
    std::memcpy(m_szErrMsg, f.szMsg, sizeof m_szErrMsg);
    std::memcpy(m_szErrDtl, f.szDtl, sizeof m_szErrDtl);
    ClLockAcr lk(m_lockData);
    m_pAccess->RollbackTrans();
    return r;
  }
  return 0;
}
