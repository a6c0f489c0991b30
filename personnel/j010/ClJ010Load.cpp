// The current employee and the history-row cache: reading the master and
// photo rows, the sections from the cache, a queued save or the record-load
// thread, and the row operations that change only the directories. All on
// the window thread but LoadShainData, which writes only its request.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClDataAcr.h"
#include "ClImage.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "ClTblAcr.h"
#include "win/oledate.h"
#include "win/wnd.h"

namespace {

std::string Num(long v) { return std::to_string(v); }

std::vector<long> Fields(const std::string& v) {
  std::vector<long> out;
  size_t at = 0;
  while (at <= v.size()) {
    size_t dot = v.find('.', at);
    std::string f = v.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    out.push_back(std::strtol(f.c_str(), nullptr, 10));
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return out;
}

std::string Field(const std::string& v, int index) {
  size_t at = 0;
  for (int i = 0; i < index; ++i) {
    at = v.find('.', at);
    if (at == std::string::npos) return "";
    ++at;
  }
  size_t dot = v.find('.', at);
  return v.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
}

std::string RowValue(long first, long cells, const std::string& mark, long order) {
  std::string v = Num(first) + "." + Num(cells) + "." + mark;
  if (mark != "I") v += "." + Num(order);
  return v;
}

}  // namespace

std::string ClJ010PrcBase::RowKey(long section, long row) const { return Num(section) + "." + Num(row); }

bool ClJ010PrcBase::GetSectionEntry(long section, long* rows, long* deleted, long* first) const {
  auto it = m_mapSection.find(Num(section));
  if (it == m_mapSection.end()) return false;
  std::vector<long> f = Fields(it->second);
  f.resize(3, 0);
  if (rows) *rows = f[0];
  if (deleted) *deleted = f[1];
  if (first) *first = f[2];
  return true;
}

bool ClJ010PrcBase::GetRowEntry(long section, long row, long* first, long* cells, std::string* mark,
                                long* order) const {
  auto it = m_mapRow.find(RowKey(section, row));
  if (it == m_mapRow.end()) return false;
  const std::string& v = it->second;
  if (first) *first = std::strtol(Field(v, 0).c_str(), nullptr, 10);
  if (cells) *cells = std::strtol(Field(v, 1).c_str(), nullptr, 10);
  if (mark) *mark = Field(v, 2);
  if (order) *order = std::strtol(Field(v, 3).c_str(), nullptr, 10);
  return true;
}

long ClJ010PrcBase::GetSectionRows(long section) const {
  long rows = -1;
  GetSectionEntry(section, &rows, nullptr, nullptr);
  return rows;
}

void ClJ010PrcBase::ClearShainData() {
  std::memset(&m_stShed, 0, sizeof m_stShed);
  std::memset(&m_stShedOrg, 0, sizeof m_stShedOrg);
  std::memset(&m_stImage, 0, sizeof m_stImage);
  std::memset(&m_stImageOrg, 0, sizeof m_stImageOrg);
  m_nCurShain = -1;
  m_nCellCount = 0;
  m_memCell.Free();
  m_mapRow.clear();
  m_mapSection.clear();
  m_nPicCount = 0;
  m_memPic.Free();
  m_mapPic.clear();
  m_dwImageThreadId = 0;
  delete m_pImage;
  delete m_pPicImage;
  m_pImage = m_pPicImage = nullptr;
  m_bImageChanged = m_bImageRead = m_bImageNew = 0;
  m_nImageErr = 0;
  std::memset(&m_stLatestIdou1, 0, sizeof m_stLatestIdou1);
  std::memset(&m_stLatestIdou2, 0, sizeof m_stLatestIdou2);
  std::memset(&m_stLatestIdou3, 0, sizeof m_stLatestIdou3);
  std::memset(&m_stLatestGakureki, 0, sizeof m_stLatestGakureki);
  m_spanService = m_spanLeave = m_dtLeave = 0;
  m_nAge = -1;
  std::memset(&m_stNdat, 0, sizeof m_stNdat);
  m_nCurRowFirst = m_nCurRowCells = -1;
}

long ClJ010PrcBase::ExistShainCode(long shain, StSHEDINFO* out) {
  std::memset(out, 0, sizeof *out);
  out->ShainID = int32_t(shain);
  ClLockAcr lk(m_lockData);
  long r = ClTblAcr::Instance()->SearchShedInfo(out);
  if (r < 0) return r;
  return r > 0 ? 0 : 1;
}

long ClJ010PrcBase::CountShain() {
  ClLockAcr lk(m_lockData);
  return m_pAccess->CountShed();
}

void ClJ010PrcBase::InitImageRow(StJ010SPIC* row, long shain) {
  std::memset(row, 0, sizeof *row);
  SelectHist(1005);
  StHTDTINFO d = GetHtdtDisc(1005140);
  row->r.ShainID = int32_t(shain);
  row->r.HistoryID = 1005;
  row->r.SubID = d.SubID ? d.SubID : 140;
  row->r.DiscreteNo = 1005140;
  row->r.Order = 1;
  row->r.ImageMode = 0;
}

void ClJ010PrcBase::InitPicRow(StJ010SPIC* row, long shain) {
  std::memset(row, 0, sizeof *row);
  row->r.ShainID = int32_t(shain);
  row->r.HistoryID = 1010;
  row->r.SubID = 55;
  row->r.DiscreteNo = 1010055;
  row->r.Order = 1;
  row->r.ImageMode = 1;
}

long ClJ010PrcBase::ReadImageRow(long shain, StJ010SPIC* row) {
  InitImageRow(row, shain);
  ClDataAcr acr;
  ClMem block(sizeof(StJ010SPIC));
  long n = 0;
  ClLockAcr lk(m_lockData);
  long r = m_pAccess->SelectSpic(&acr, shain, 1005, &n);
  if (r < 0) return ReportException(__LINE__), r;
  if (n < 1) return 1;
  r = m_pAccess->FetchRows(&acr, &block, 0, 1);
  if (r < 0) return ReportException(__LINE__), r;
  std::memcpy(row, block.At(0), sizeof *row);
  return 0;
}

long ClJ010PrcBase::ReadPicRows(long shain, ClMem* out, long* count) {
  *count = 0;
  out->SetCount(0);
  ClDataAcr acr;
  ClMem rows(sizeof(StJ010SPIC));
  long n = 0;
  long r;
  {
    ClLockAcr lk(m_lockData);
    r = m_pAccess->SelectSpic(&acr, shain, 1010, &n);
    if (r >= 0 && n > 0) r = m_pAccess->FetchRows(&acr, &rows, 0, n);
  }
  if (r < 0) {
    J010Failure f;
    f.Set(r);
    std::memcpy(m_szErrMsg, f.szMsg, sizeof m_szErrMsg);
    std::memcpy(m_szErrDtl, f.szDtl, sizeof m_szErrDtl);
    ReportException(__LINE__);
    return r;
  }
  out->SetCount(n);
  for (long i = 0; i < n; ++i) std::memcpy(out->At(i), rows.At(i), sizeof(StJ010SPIC));
  *count = n;
  return 0;
}

long ClJ010PrcBase::LoadPicRows() {
  long n = 0;
  long r = ReadPicRows(m_stShed.ShainID, &m_memPic, &n);
  if (r < 0) return r;
  m_nPicCount = n;
  m_mapPic.clear();
  for (long i = 0; i < n; ++i) m_mapPic[Num(i)] = Num(i);
  return 0;
}

long ClJ010PrcBase::ReadShainInfo(long idx) {
  long fail = 0;
  if (idx < 0 || idx >= GetShainCount()) fail = -10007;
  ClearShainData();
  UStJ010LIST row;
  if (!fail) {
    m_nCurShain = idx;
    GetShainListData(idx, &row);
    long r = ExistShainCode(row.ShainID, &m_stShed);
    if (r < 0) fail = r;
    else if (r == 1) fail = -30143;
  }
  if (!fail) {
    long r = ReadImageRow(row.ShainID, &m_stImage);
    if (r < 0) fail = r;
    else if (r == 1) m_bImageNew = 1;
  }
  if (fail) {
    ClearShainData();
    PostToWnd(WM_J010_FATAL, WPARAM(fail), 0);
    return 0;
  }
  // A save of this employee still queued holds newer personal data and
  // photo row than the database: take them, or the next save would write
  // the stored ones back over them (and insert the photo row twice).
  for (auto it = m_lstSaveQueue.rbegin(); it != m_lstSaveQueue.rend(); ++it)
    if ((*it)->stShed.ShainID == row.ShainID) {
      m_stShed = (*it)->stShed;
      m_stImage = (*it)->stImage.p;
      if ((*it)->bImageNew) m_bImageNew = 0;
      break;
    }
  m_stShedOrg = m_stShed;
  m_stImageOrg = m_stImage;
  m_stLatestIdou1.c.CodeValue1 = row.BumonID;
  std::memcpy(m_stLatestIdou1.c.TextValue2, row.BumonName, sizeof row.BumonName);
  m_nAge = GetAgeAt(m_stShed.BirthYMD, 0);
  CalcService();
  return 1;
}

long ClJ010PrcBase::GetHistRowCount(long shain, long section) {
  ClLockAcr lk(m_lockData);
  return m_pAccess->CountSsimRows(shain, section);
}

long ClJ010PrcBase::StartLoadThread(UStJ010LOADREQ* req) {
  if (m_hLoadThread.IsSet()) {
    m_bLoadAbort = 1;
    m_hLoadThread.Join();
    m_bLoadAbort = 0;
  }
  if (!m_hLoadThread.Start([this, req] { LoadShainData(req); })) return -10000;
  m_dwLoadThreadId = m_hLoadThread.Id();
  return 0;
}

void ClJ010PrcBase::SelectSection(long section) {
  const bool changed = section != m_nCurSection;
  m_nCurSection = section;
  // The history list prints the section on screen by default.
  if (changed) ResetPrnSections();
  long first = 0, count = 0;
  LoadHtdtDefs(section, &first, &count);
  m_nCurHtdtFirst = first;
  m_nCurHtdtCount = count;
  long rows = 0;
  if (GetSectionEntry(section, &rows, nullptr, nullptr)) {
    PostToWnd(WM_J010_LOADSTART, WPARAM(rows), 0);
    PostToWnd(WM_J010_LOADDONE, WPARAM(rows), 0);
    return;
  }
  if (m_stShed.ShainID == 0) return;
  if (LoadSectionFromSaveQueue()) return;
  if (m_pLoadReq) {
    m_lstOldLoadReq.push_back(m_pLoadReq);
    m_pLoadReq = nullptr;
  }
  rows = GetHistRowCount(m_stShed.ShainID, section);
  if (rows < 0) return PostToWnd(WM_J010_FATAL, WPARAM(rows), 0);
  auto* req = new (std::nothrow) UStJ010LOADREQ;
  if (!req) return PostToWnd(WM_J010_FATAL, WPARAM(-10000), 0);
  req->nShain = m_stShed.ShainID;
  req->nSection = int32_t(section);
  req->nCellsPerRow = int32_t(m_nCurHtdtCount);
  req->nRows = int32_t(rows);
  m_pLoadReq = req;
  if (section == 1005) {
    PostToWnd(WM_J010_LOADSTART, 0, LPARAM(req));
    PostToWnd(WM_J010_LOADDONE, 0, LPARAM(req));
    return;
  }
  long r = 0;
  if (section == 1010) r = LoadPicRows();
  if (r >= 0) r = StartLoadThread(req);
  if (r < 0) {
    delete req;
    m_pLoadReq = nullptr;
    PostToWnd(WM_J010_FATAL, WPARAM(r), 0);
  }
}

// Stops the record load; the section whose rows were still arriving is
// dropped from the cache so that it is read again (the one the stopped
// request loads, not necessarily the one on screen).
void ClJ010PrcBase::AbortShainLoad() {
  if (!m_hLoadThread.IsSet()) return;
  m_bLoadAbort = 1;
  m_hLoadThread.Join();
  m_bLoadAbort = 0;
  if (m_pLoadReq) {
    m_pLoadReq->bAborted = 1;
    const long s = m_pLoadReq->nSection;
    if (IsSectionLoading(s) || GetSectionRows(s) < 0) {
      long rows = 0, deleted = 0;
      if (GetSectionEntry(s, &rows, &deleted, nullptr))
        for (long k = -deleted; k < rows; ++k) m_mapRow.erase(RowKey(s, k));
      m_mapSection.erase(Num(s));
    }
  }
}

void ClJ010PrcBase::LoadShainData(UStJ010LOADREQ* req) {
  ClDataAcr* acr = nullptr;
  long code = 0;
  try {
    {
      ClLockAcr lk(m_lockData);
      acr = new (std::nothrow) ClDataAcr;
      if (!acr) throw long(-10000);
      long cells = 0;
      code = m_pAccess->GetSsim(acr, req->nShain, req->nSection, &cells);
      if (code < 0) throw code;
      req->nCells = int32_t(cells);
    }
    req->memCell.SetCount(req->nCells);
    PostToWnd(WM_J010_LOADSTART, 0, LPARAM(req));
    const long n = req->nCellsPerRow > 0 ? req->nCellsPerRow : 1;
    int32_t ref = 0;
    for (long i = 0; i < req->nCells; i += n) {
      if (m_bLoadAbort.load()) {
        req->bAborted = 1;
        break;
      }
      long k = std::min<long>(n, req->nCells - i);
      {
        ClLockAcr lk(m_lockData);
        code = m_pAccess->FetchRows(acr, &req->memCell, i, k);
      }
      if (code < 0) throw code;
      for (long j = 0; j < k; ++j) {
        int32_t order = req->memCell.Rec<StJ010CELL>(i + j)->c.DispOrder;
        if (i + j == 0) {
          ref = order;
        } else if (order != ref) {
          PostToWnd(WM_J010_LOADROW, WPARAM(i + j), LPARAM(req));
          ref = order;
        }
      }
    }
    PostToWnd(WM_J010_LOADROW, WPARAM(req->nCells), LPARAM(req));
  } catch (long c) {
    code = c;
  } catch (const std::bad_alloc&) {
    code = -10000;
  } catch (...) {
    code = -10031;
  }
  if (code < 0) {
    req->fail.Set(code);
    ReportException(__LINE__);
    req->bAborted = 1;
    PostToWnd(WM_J010_LOADFAIL, WPARAM(code), 0);
  }
  {
    ClLockAcr lk(m_lockData);
    delete acr;
  }
  PostToWnd(WM_J010_LOADDONE, 0, LPARAM(req));
}

void ClJ010PrcBase::OnLoadStart(UStJ010LOADREQ* req) {
  AddSectionRows(req->nSection, req->nCellsPerRow, req->nRows, " ");
}

void ClJ010PrcBase::AddSectionRows(long section, long n, long rows, const char* mark) {
  m_memCell.SetCount(m_nCellCount + n * rows);
  m_mapSection[Num(section)] = Num(rows) + ".0." + Num(m_nCellCount);
  for (long i = 0; i < rows; ++i) m_mapRow[RowKey(section, i)] = RowValue(m_nCellCount + n * i, n, mark, i + 1);
  m_nCellCount += n * rows;
}

long ClJ010PrcBase::FillLoadedRow(UStJ010LOADREQ* req) {
  constexpr long kNoRow = long(int32_t(0x80000000));
  if (req->nCellsReady == 0) return 0;
  long first0 = 0, count = 0;
  LoadHtdtDefs(req->nSection, &first0, &count);
  const long n = count;
  long rows = 0, deleted = 0, first = 0;
  if (!GetSectionEntry(req->nSection, &rows, &deleted, &first)) return kNoRow;
  const long expected = long(req->nRowOrdinal) * n + first;
  long found = kNoRow;
  for (long r = 0; r < rows && found == kNoRow; ++r) {
    long f = -1;
    if (GetRowEntry(req->nSection, r, &f, nullptr, nullptr, nullptr) && f == expected) found = r;
  }
  for (long k = -1; k >= -deleted && found == kNoRow; --k) {
    long f = -1;
    if (GetRowEntry(req->nSection, k, &f, nullptr, nullptr, nullptr) && f == expected) found = k;
  }
  if (found == kNoRow || expected + n > m_nCellCount) return kNoRow;
  long j = req->nNextCell;
  const int32_t order = req->memCell.Rec<StJ010CELL>(j)->c.DispOrder;
  m_mapRow[RowKey(req->nSection, found)] = RowValue(expected, n, "R", order);
  for (long d = 0; d < n; ++d) {
    const StJ010HTDTDEF g = GetHtdtDef(first0 + d);
    auto* c = m_memCell.Rec<StJ010CELL>(expected + d);
    while (j < req->nCellsReady && req->memCell.Rec<StJ010CELL>(j)->c.SubID < g.d.SubID) ++j;
    if (j < req->nCellsReady && req->memCell.Rec<StJ010CELL>(j)->c.SubID == g.d.SubID) {
      std::memcpy(c, req->memCell.At(j), sizeof *c);
      c->State = 0;
      ++j;
    } else {
      std::memset(c, 0, sizeof *c);
      c->c.ShainID = req->nShain;
      c->c.HistoryID = req->nSection;
      c->c.SubID = g.d.SubID;
      c->c.DiscreteNo = g.d.DiscreteNo;
      c->c.DispOrder = order;
      c->c.ValueKind = g.d.FieldValue2;
      c->c.ItemAttr2 = g.d.FieldValue3;
      c->c.ItemAttr3 = g.d.FieldValue4;
      c->State = kCellNew;
    }
  }
  return found;
}

void ClJ010PrcBase::OnLoadDone(UStJ010LOADREQ* req) {
  long next = 0;
  const bool current = req->nShain == m_stShed.ShainID && !req->bAborted.load();
  if (current) {
    if (req->nCells == 0) m_mapSection[Num(req->nSection)] = "0.0.0";
    switch (req->nSection) {
      case 1045: CalcLatestIdou(); break;
      case 1055: CalcLeave(), CalcService(); break;
      case 1015: CalcLatestGakureki(); break;
      default: break;
    }
    if (req->nSection == 1045 || req->nSection == 1055 || req->nSection == 1015)
      if (m_hWndOwner) ::SendMessage(m_hWndOwner, WM_J010_SUMMARY, 0, 0);
    for (long s : {1045L, 1015L, 1055L})
      if (!m_mapSection.count(Num(s))) {
        next = s;
        break;
      }
  }
  if (req == m_pLoadReq) {
    delete m_pLoadReq;
    m_pLoadReq = nullptr;
  }
  if (!next && current && !m_bImageRead && !m_bImageChanged && m_stImage.r.ImagePath[0]) {
    m_stImageWork = m_stImage;
    long r = StartImageRead();
    if (r < 0)
      PostToWnd(WM_J010_SHOWMSG, WPARAM(r), 0);
    else
      m_bImageRead = 1;
  }
  if (next && GetShainCount() > 0) {
    long first = 0, count = 0;
    LoadHtdtDefs(next, &first, &count);
    long rows = GetHistRowCount(m_stShed.ShainID, next);
    if (rows < 0) return PostToWnd(WM_J010_FATAL, WPARAM(rows), 0);
    auto* r = new (std::nothrow) UStJ010LOADREQ;
    if (!r) return PostToWnd(WM_J010_FATAL, WPARAM(-10000), 0);
    r->nShain = m_stShed.ShainID;
    r->nSection = int32_t(next);
    r->nCellsPerRow = int32_t(count);
    r->nRows = int32_t(rows);
    m_pLoadReq = r;
    if (StartLoadThread(r) < 0) {
      delete r;
      m_pLoadReq = nullptr;
      PostToWnd(WM_J010_FATAL, WPARAM(-10000), 0);
    }
  }
}

// A queued save of the current employee holds a snapshot of the section:
// its rows come from the newest such request, already saved.
long ClJ010PrcBase::LoadSectionFromSaveQueue() {
  for (auto it = m_lstSaveQueue.rbegin(); it != m_lstSaveQueue.rend(); ++it) {
    UStJ010SAVEREQ* q = *it;
    if (q->stShed.ShainID != m_stShed.ShainID) continue;
    auto s = q->mapSection.find(Num(m_nCurSection));
    if (s == q->mapSection.end()) continue;
    const long n = Fields(s->second)[0];
    const long N = m_nCurHtdtCount;
    const long at = m_nCellCount;
    AddSectionRows(m_nCurSection, N, n > 0 ? n : 0, "R");
    if (n > 0) {
      long from = 0;
      auto r0 = q->mapRow.find(RowKey(m_nCurSection, 0));
      if (r0 != q->mapRow.end()) from = std::strtol(Field(r0->second, 0).c_str(), nullptr, 10);
      std::memcpy(m_memCell.At(at), q->memSnapCells.At(from), size_t(n * N) * sizeof(StJ010CELL));
      if (m_nCurSection == 1010 && q->nSnapPicCount > 0) {
        m_nPicCount = q->nSnapPicCount;
        m_memPic.SetCount(m_nPicCount);
        std::memcpy(m_memPic.Data(), q->memSnapPics.Data(), size_t(m_nPicCount) * sizeof(StJ010PICREC));
        m_mapPic.clear();
        for (long i = 0; i < m_nPicCount; ++i) m_mapPic[Num(i)] = Num(i);
      }
    }
    PostToWnd(WM_J010_LOADSTART, WPARAM(n), 0);
    PostToWnd(WM_J010_LOADDONE, WPARAM(n), 0);
    return 1;
  }
  return 0;
}

long ClJ010PrcBase::SelectHistRows(long row) {
  long first = -1, cells = -1;
  if (GetRowEntry(m_nCurSection, row, &first, &cells, nullptr, nullptr)) {
    m_nCurRowFirst = first;
    m_nCurRowCells = cells;
    return 0;
  }
  m_nCurRowFirst = m_nCurRowCells = -1;
  return -1;
}

long ClJ010PrcBase::GetHistRow(long d, StJ010CELL* cell) {
  if (m_nCurRowFirst < 0) return 0;
  if (d < 0 || d >= m_nCurRowCells || m_nCurRowFirst + d >= m_nCellCount) {
    PostToWnd(WM_J010_FATAL, WPARAM(-10031), 0);
    return -1;
  }
  std::memcpy(cell, m_memCell.At(m_nCurRowFirst + d), sizeof *cell);
  return 0;
}

long ClJ010PrcBase::SetHistRow(long d, const StJ010CELL& cell) {
  if (m_nCurRowFirst < 0) return 0;
  if (d < 0 || d >= m_nCurRowCells || m_nCurRowFirst + d >= m_nCellCount) {
    PostToWnd(WM_J010_FATAL, WPARAM(-10031), 0);
    return -1;
  }
  std::memcpy(m_memCell.At(m_nCurRowFirst + d), &cell, sizeof cell);
  return 0;
}

long ClJ010PrcBase::GetPicRow(long row, StJ010PICREC* rec) {
  auto it = m_mapPic.find(Num(row));
  if (it == m_mapPic.end()) return std::memset(rec, 0, sizeof *rec), -1;
  std::memcpy(rec, m_memPic.At(std::strtol(it->second.c_str(), nullptr, 10)), sizeof *rec);
  return 0;
}

long ClJ010PrcBase::SetPicRow(long row, const StJ010PICREC& rec) {
  auto it = m_mapPic.find(Num(row));
  if (it == m_mapPic.end()) return -1;
  std::memcpy(m_memPic.At(std::strtol(it->second.c_str(), nullptr, 10)), &rec, sizeof rec);
  return 0;
}

long ClJ010PrcBase::InsertHistRow(long a) {
  const long N = m_nCurHtdtCount;
  const long S = m_nCurSection;
  long rows = 0, deleted = 0, first = 0;
  if (!GetSectionEntry(S, &rows, &deleted, &first)) return -1;
  for (long k = rows - 1; k >= a; --k) {
    auto it = m_mapRow.find(RowKey(S, k));
    if (it == m_mapRow.end()) return -1;
    m_mapRow[RowKey(S, k + 1)] = it->second;
  }
  m_mapRow[RowKey(S, a)] = RowValue(m_nCellCount, N, "I", 0);
  m_mapSection[Num(S)] = Num(rows + 1) + "." + Num(deleted) + "." + Num(first);
  m_memCell.SetCount(m_nCellCount + N);
  for (long i = 0; i < N; ++i) {
    const StJ010HTDTDEF g = GetCurHtdtDef(i);
    auto* c = m_memCell.Rec<StJ010CELL>(m_nCellCount + i);
    std::memset(c, 0, sizeof *c);
    c->c.ShainID = m_stShed.ShainID;
    c->c.HistoryID = g.d.HistoryID;
    c->c.SubID = g.d.SubID;
    c->c.DiscreteNo = g.d.DiscreteNo;
    c->c.ValueKind = g.d.FieldValue2;
    if (g.d.FieldValue1 == 1) {
      StIMDTINFO t;
      GetItemDetail(S, g.d.DiscreteNo, &t);
      if (t.DispOrder == 0 || g.nDefaultKind == 1) {
        c->c.CodeValue1 = t.SubID;
        std::memcpy(c->c.TextValue1, t.DetailName, std::min(sizeof c->c.TextValue1 - 1, sizeof t.DetailName));
        c->State = kCellChanged;
      }
    } else if (g.nDefaultKind == 2) {
      c->c.DateValue1 = COleDateTime::GetCurrentTime().m_dt;
      c->State = kCellChanged;
    }
  }
  m_nCellCount += N;
  if (S == 1010) {
    for (long k = rows - 1; k >= a; --k) {
      auto it = m_mapPic.find(Num(k));
      if (it == m_mapPic.end()) return -1;
      m_mapPic[Num(k + 1)] = it->second;
    }
    m_mapPic[Num(a)] = Num(m_nPicCount);
    m_memPic.SetCount(m_nPicCount + 1);
    auto* p = m_memPic.Rec<StJ010PICREC>(m_nPicCount);
    std::memset(p, 0, sizeof *p);
    InitPicRow(&p->p, m_stShed.ShainID);
    m_nPicCount += 1;
  }
  return 0;
}

long ClJ010PrcBase::DeleteHistRow(long a) {
  const long S = m_nCurSection;
  long rows = 0, deleted = 0, first = 0;
  if (!GetSectionEntry(S, &rows, &deleted, &first)) return -1;
  m_mapSection[Num(S)] = Num(rows - 1) + "." + Num(deleted + 1) + "." + Num(first);
  auto it = m_mapRow.find(RowKey(S, a));
  if (it == m_mapRow.end()) return -1;
  m_mapRow[RowKey(S, -1 - deleted)] = it->second;
  for (long i = a + 1; i < rows; ++i) {
    auto e = m_mapRow.find(RowKey(S, i));
    if (e == m_mapRow.end()) return -1;
    m_mapRow[RowKey(S, i - 1)] = e->second;
  }
  m_mapRow.erase(RowKey(S, rows - 1));
  if (S == 1010) {
    for (long i = a + 1; i < rows; ++i) {
      auto e = m_mapPic.find(Num(i));
      if (e == m_mapPic.end()) return -1;
      m_mapPic[Num(i - 1)] = e->second;
    }
    m_mapPic.erase(Num(rows - 1));
  }
  return 0;
}

long ClJ010PrcBase::ExchangeHistRow(long a) {
  const long S = m_nCurSection;
  auto x = m_mapRow.find(RowKey(S, a)), y = m_mapRow.find(RowKey(S, a + 1));
  if (x == m_mapRow.end() || y == m_mapRow.end()) return -1;
  std::swap(x->second, y->second);
  if (S == 1010) {
    auto p = m_mapPic.find(Num(a)), q = m_mapPic.find(Num(a + 1));
    if (p == m_mapPic.end() || q == m_mapPic.end()) return -1;
    std::swap(p->second, q->second);
  }
  return 0;
}

void ClJ010PrcBase::ClearHistValue(StJ010CELL* cell) {
  StSSIMINFO& c = cell->c;
  c.CodeValue1 = c.CodeValue2 = 0;
  std::memset(c.TextValue1, 0, sizeof c.TextValue1);
  std::memset(c.TextValue2, 0, sizeof c.TextValue2);
  c.DateValue1 = c.DateValue2 = 0;
  c.AmountValue1 = c.AmountValue2 = 0;
}

CString ClJ010PrcBase::GetHistRowMark(long section, long row) const {
  std::string mark;
  if (!GetRowEntry(section, row, nullptr, nullptr, &mark, nullptr)) return CString();
  return CString(mark.c_str());
}

long ClJ010PrcBase::IsSectionLoading(long section) const {
  long rows = 0;
  if (!GetSectionEntry(section, &rows, nullptr, nullptr)) return 0;
  for (long r = 0; r < rows; ++r) {
    std::string mark;
    if (GetRowEntry(section, r, nullptr, nullptr, &mark, nullptr) && mark == " ") return 1;
  }
  return 0;
}
