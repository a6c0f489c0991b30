// Employee list: the list thread places rows as the query returns them, the
// list-column thread then replaces each row's department by the one of its
// assignment history. Both post to the window and never touch a window,
// a handle or the list state beyond the atomic state word.
#include <cstring>
#include <ctime>
#include <new>

#include "ClDataAcr.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "win/oledate.h"

namespace {
// CP932 lead bytes.
bool Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
}  // namespace

// Copies at most `max` bytes of text, never splitting a double-byte
// character, and terminates it.
void J010CopyCut(char* dst, const char* src, size_t max) {
  size_t i = 0;
  while (src[i] && i < max) {
    size_t w = Lead(static_cast<unsigned char>(src[i])) && src[i + 1] ? 2 : 1;
    if (i + w > max) break;
    i += w;
  }
  std::memcpy(dst, src, i);
  dst[i] = 0;
}

void ClJ010PrcBase::StartListLoad() {
  if (m_hListThread.IsSet()) return;
  m_nListState = 1;
  {
    ClLockAcr lk(m_lockList);
    std::memset(m_anListCount, 0, sizeof m_anListCount);
    m_nShainCount = 0;
    m_arShowRows.clear();
    m_arColRows.clear();
    m_memShainList.Free();
    m_memPrnShain.Free();
    m_listFail = J010Failure();
  }
  {
    ClLockAcr lk(m_lockData);
    m_nShainTotal = m_pAccess->CountShed();
  }
  if (m_nShainTotal < 0) {
    m_nListState = 0;
    PostToWnd(WM_J010_FATAL, WPARAM(m_nShainTotal), 0);
    return;
  }
  if (!m_hListThread.Start([this] { ListLoadBody(); })) {
    m_nListState = 0;
    PostToWnd(WM_J010_FATAL, WPARAM(-10000), 0);
    return;
  }
  m_dwListThreadId = m_hListThread.Id();
}

void ClJ010PrcBase::ListLoadBody() {
  UStJ010COND cond;
  std::memcpy(&cond, &m_stListCond, sizeof cond);
  m_nListState = 2;
  if (cond.AgeMode == 1) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    COleDateTime now(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0);
    double today = now.m_dt, e = 0, l = 0;
    cond.BirthTo = 0;
    cond.BirthFrom = 0;
    if (cond.AgeFrom >= 0) GetBirthRange(cond.AgeFrom, today, &e, &l), cond.BirthTo = l;
    if (cond.AgeTo >= 0) GetBirthRange(cond.AgeTo, today, &e, &l), cond.BirthFrom = e;
  }
  long rows = 0, code = 0;
  ClDataAcr* acr = nullptr;
  try {
    {
      ClLockAcr lk(m_lockData);
      acr = new (std::nothrow) ClDataAcr;
      if (!acr) throw long(-10000);
      code = m_pAccess->ListShain(acr, cond, &rows);
    }
    if (code < 0) throw code;
    {
      ClLockAcr lk(m_lockList);
      m_memShainList.SetCount(rows);
      m_memPrnShain.SetCount(rows);
      m_nShainCount = int32_t(rows);
    }
    PostToWnd(WM_J010_LISTCOUNT, WPARAM(rows), 0);
    ClMem one(sizeof(UStJ010LIST));
    for (long i = 0; i < rows && !m_bListAbort.load(); ++i) {
      {
        ClLockAcr lk(m_lockData);
        code = m_pAccess->FetchRows(acr, &one, 0, 1);
      }
      if (code < 0) throw code;
      auto* r = one.Rec<UStJ010LIST>(0);
      r->SortKeys.ShainID = r->ShainID;
      r->SortKeys.BumonID = r->BumonID;
      r->SortKeys.WorkGroupID = r->WorkGroupID;
      r->SortKeys.Status = r->Status;
      std::memcpy(r->SortKeys.NameKana, r->NameKana, sizeof r->NameKana);
      r->SortKeys.DaiIchiCode = r->DaiIchiCode;
      r->SortKeys.ChuIchiCode = r->ChuIchiCode;
      r->SortKeys.ShoIchiCode = r->ShoIchiCode;
      long pos;
      {
        ClLockAcr a(m_lockListLoad);
        ClLockAcr b(m_lockList);
        pos = m_anListCount[0];
        std::memcpy(m_memShainList.At(pos), r, sizeof *r);
        m_anListCount[0] += 1;
        m_arShowRows.push_back(uint32_t(pos));
      }
      if (i % 5 == 4 || i == rows - 1) {
        PostToWnd(WM_J010_LISTROWS, WPARAM(pos), 0);
        for (int k = 0; k < 5; ++k) std::this_thread::yield();
      }
    }
    code = 0;
  } catch (long c) {
    code = c;
  } catch (const std::bad_alloc&) {
    code = -10000;
  } catch (...) {
    code = -10031;
  }
  if (code < 0) {
    J010Failure f;
    f.Set(code);
    {
      ClLockAcr lk(m_lockList);
      m_listFail = f;
    }
    ReportException(__LINE__);
    PostToWnd(WM_J010_LISTFAIL, WPARAM(code), 0);
  }
  {
    ClLockAcr lk(m_lockData);
    delete acr;
  }
  const bool aborted = m_bListAbort.load() != 0;
  {
    ClLockAcr lk(m_lockList);
    m_anListCount[3] = 0;
    m_anListCount[0] = m_nShainCount;
    if (rows > 0 && code >= 0 && !aborted) {
      int32_t lo = 999999, hi = 1;
      for (long i = 0; i < rows; ++i) {
        m_memPrnShain.Rec<UStJ010PRNSHAIN>(i)->bMark = 5;
        int32_t id = m_memShainList.Rec<UStJ010LIST>(i)->ShainID;
        if (id < lo) lo = id;
        if (id > hi) hi = id;
      }
      m_stPrnSet.nRangeKind = 0;
      m_stPrnSet.nRangeFrom = lo;
      m_stPrnSet.nRangeTo = hi;
    }
  }
  m_nListState = aborted || code < 0 ? 0 : 3;
  PostToWnd(WM_J010_LISTDONE, WPARAM(rows), 0);
}

void ClJ010PrcBase::AbortListLoad() {
  if (!m_hListThread.IsSet()) return;
  m_bListAbort = 1;
  m_hListThread.Join();
  m_bListAbort = 0;
  m_nListState = 0;
}

void ClJ010PrcBase::StartListColumnLoad() {
  if (m_hListColThread.IsSet()) return;
  if (!m_hListColThread.Start([this] { ListColumnBody(); })) {
    m_nListState = 0;
    PostToWnd(WM_J010_FATAL, WPARAM(-10000), 0);
    return;
  }
  m_dwListColThreadId = m_hListColThread.Id();
}

void ClJ010PrcBase::ListColumnBody() {
  m_nListState = 4;
  PostToWnd(WM_J010_COLSTART, 0, 0);
  long code = 0;
  ClDataAcr* acr = nullptr;
  auto advance = [this] {
    ClLockAcr lk(m_lockList);
    if (m_anListCount[2] != 0) {
      m_anListCount[1] += 1;
      m_anListCount[2] = 0;
    }
  };
  try {
    {
      ClLockAcr lk(m_lockData);
      acr = new (std::nothrow) ClDataAcr;
    }
    if (!acr) throw long(-10000);
    ClMem cells(sizeof(StJ010CELL));
    while (!m_bListColAbort.load()) {
      long pos, shain;
      char listed[31];
      {
        ClLockAcr lk(m_lockList);
        pos = m_anListCount[1];
        if (pos >= m_nShainCount) break;
        const auto* r = m_memShainList.Rec<UStJ010LIST>(pos);
        m_anListCount[2] = shain = r->ShainID;
        std::memcpy(listed, r->BumonName, sizeof listed);
      }
      long n = 0;
      {
        ClLockAcr lk(m_lockData);
        code = m_pAccess->GetSsimBumon(acr, shain, &n);
        if (code >= 0 && n > 0) code = m_pAccess->FetchRows(acr, &cells, 0, n);
      }
      if (code < 0) throw code;
      if (n <= 0) {
        advance();
        continue;
      }
      const char* text = cells.Rec<StJ010CELL>(0)->c.TextValue2;
      if (std::strncmp(text, listed, sizeof listed) != 0) {
        ClLockAcr lk(m_lockList);
        auto* r = m_memShainList.Rec<UStJ010LIST>(pos);
        if (m_anListCount[2] != 0 && r->ShainID == m_anListCount[2]) {
          J010CopyCut(r->BumonName, text, 30);
          m_arColRows.push_back(uint32_t(pos));
          PostToWnd(WM_J010_COLROWS, WPARAM(pos), 0);
        }
      }
      advance();
    }
    code = 0;
  } catch (long c) {
    code = c;
  } catch (const std::bad_alloc&) {
    code = -10000;
  } catch (...) {
    code = -10031;
  }
  if (code < 0) {
    J010Failure f;
    f.Set(code);
    {
      ClLockAcr lk(m_lockList);
      m_listFail = f;
    }
    ReportException(__LINE__);
    PostToWnd(WM_J010_COLFAIL, WPARAM(code), 0);
  }
  {
    ClLockAcr lk(m_lockData);
    delete acr;
  }
  m_nListState = m_bListColAbort.load() || code < 0 ? 0 : 6;
  PostToWnd(WM_J010_COLDONE, 0, 0);
}

void ClJ010PrcBase::AbortListColumnLoad() {
  if (!m_hListColThread.IsSet()) return;
  m_bListColAbort = 1;
  m_hListColThread.Join();
  m_bListColAbort = 0;
  m_nListState = 0;
}

long ClJ010PrcBase::GetShainListData(long idx, UStJ010LIST* out) {
  if (!out) return -10007;
  std::memset(out, 0, sizeof *out);
  ClLockAcr lk(m_lockList);
  if (idx < 0 || idx >= m_nShainCount) return -10007;
  std::memcpy(out, m_memShainList.At(idx), sizeof *out);
  return 0;
}

long ClJ010PrcBase::GetCurShainListData(UStJ010LIST* out) { return GetShainListData(m_nCurShain, out); }

long ClJ010PrcBase::SetShainListData(long idx, const UStJ010LIST& row) {
  ClLockAcr lk(m_lockList);
  if (idx < 0 || idx >= m_nShainCount) return -10007;
  std::memcpy(m_memShainList.At(idx), &row, sizeof row);
  return 0;
}

long ClJ010PrcBase::PopShowRow() {
  ClLockAcr lk(m_lockList);
  if (m_arShowRows.empty()) return -1;
  long r = long(m_arShowRows.front());
  m_arShowRows.erase(m_arShowRows.begin());
  return r;
}

long ClJ010PrcBase::PopColRow() {
  ClLockAcr lk(m_lockList);
  if (m_arColRows.empty()) return -1;
  long r = long(m_arColRows.front());
  m_arColRows.erase(m_arColRows.begin());
  return r;
}

long ClJ010PrcBase::RefreshCurShainRow(long idx) {
  if (idx != m_nCurShain) return 0;
  UStJ010LIST row;
  if (GetShainListData(idx, &row) < 0) return 0;
  StBUMNINFO b;
  StSGRPINFO g;
  FindBumon(m_stShed.BumonID, &b);
  FindWorkGroup(m_stShed.WorkGroupID, &g);
  row.BumonID = m_stShed.BumonID;
  row.WorkGroupID = m_stShed.WorkGroupID;
  row.DaiIchiCode = b.DaiIchiCode;
  row.ChuIchiCode = b.ChuIchiCode;
  row.ShoIchiCode = b.ShoIchiCode;
  row.Status = m_stLatestIdou2.c.CodeValue1;
  row.TaishokuYMD = m_stShed.TaishokuYMD;
  std::memcpy(row.Name, m_stShed.Name, sizeof row.Name);
  std::memcpy(row.NameKana, m_stShed.NameKana, sizeof row.NameKana);
  J010CopyCut(row.BumonName, m_stLatestIdou1.c.TextValue2, 30);
  J010CopyCut(row.WorkGroupName, g.GroupName, 30);
  SetShainListData(idx, row);
  return 0;
}
