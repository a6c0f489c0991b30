// The employee analysis tables' reads. Call texts carry numbers only; the
// procedures bind every argument. Department, employee and source reads
// keep their result set until the next read of the same kind.
#include "ClJ090Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/J090Procs.h"

namespace {

template <class Rec>
const ZAMBINDINFO* J090BindOf(unsigned long* cols) {
  const dacr::TableDef& t = dacr::TableOf<Rec>();
  *cols = t.columnCount;
  return t.bind;
}

const long kJ090IncomeItems[22] = {1080025, 1080035, 1080045, 1080055, 1080065, 1080075, 1080085, 1080095,
                                   1080105, 1080115, 1080125, 1080135, 1080145, 1080155, 1080165, 1080175,
                                   1080185, 1080140, 1080150, 1080160, 1080170, 1080180};

}  // namespace

ClJ090Access::ClJ090Access() { J090RegisterProcedures(); }

ClJ090Access::~ClJ090Access() {
  for (ClDataAcr*& a : m_acr) {
    delete a;
    a = nullptr;
  }
}

long ClJ090Access::TagCode(int tag1, int tag2) {
  if (tag1 == 1 && tag2 == 1) return 4;
  if (tag1 == 1 && tag2 == 0) return 1;
  if (tag1 == 0 && tag2 == 1) return 2;
  return 0;
}

long ClJ090Access::List(int slot, long rows, const ZAMBINDINFO* bind, unsigned long cols, long* count) {
  delete m_acr[slot];
  m_acr[slot] = new (std::nothrow) ClDataAcr(1, rows);
  if (!m_acr[slot]) return -10000;
  long n = 0;
  long r = m_acr[slot]->CreateRecordset(1, m_sql, const_cast<ZAMBINDINFO*>(bind), cols, static_cast<long>(cols * 8),
                                        &n);
  if (r < 0) return r;
  *count = n;
  return 0;
}

long ClJ090Access::One(long db, const ZAMBINDINFO* bind, unsigned long cols, void* out, long size) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(db, m_sql, const_cast<ZAMBINDINFO*>(bind), cols, static_cast<long>(cols * 8), &n);
  if (r < 0) return r;
  std::memset(out, 0, static_cast<size_t>(size));
  r = acr.GetRecordData(size, static_cast<char*>(out), 1);
  return r < 0 ? r : 0;
}

long ClJ090Access::Row(int slot, long size, void* rec, long row) {
  if (!rec) return -10007;
  if (!m_acr[slot]) return -10008;
  std::memset(rec, 0, static_cast<size_t>(size));
  long r = m_acr[slot]->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClJ090Access::ReadBumnInfo(long dai, long chu, long sho, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (sho)
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadBumnInfoSho(%ld, %ld, %ld)}", dai, chu, sho);
  else if (chu)
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadBumnInfoChu(%ld, %ld)}", dai, chu);
  else if (dai)
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadBumnInfoDai(%ld)}", dai);
  else
    std::strcpy(m_sql, "{call kqel_sp_J090_ReadBumnInfoAll}");
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StBUMNINFO>(&cols);
  return List(kBumn, 10, b, cols, count);
}

long ClJ090Access::ReadImdtInfo(long item, long sub, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (sub)
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadImdtInfo(%ld, %ld)}", item, sub);
  else
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadImdtInfoAll(%ld)}", item);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StIMDTINFO>(&cols);
  return List(kImdt, 20, b, cols, count);
}

long ClJ090Access::ReadShainInfo(long, long dai, long chu, long sho, long post, long status, int tag1, int tag2,
                                 long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ShainData(%ld,%ld,%ld,%ld,%ld,%ld)}", dai, chu, sho, post,
                status, TagCode(tag1, tag2));
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StSHEDINFO>(&cols);
  return List(kShain, 50, b, cols, count);
}

long ClJ090Access::ReadSsimtYearInfo(long yearFrom, long yearTo, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadSsimtYearInfo(%ld,%ld,%ld)}", 1080010L, yearFrom,
                yearTo);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StSSIMINFO>(&cols);
  return List(kSsim, 30, b, cols, count);
}

long ClJ090Access::ReadSknttInfo(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadSknttInfo(%ld,%ld)}", from, to);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StSKNTINFO>(&cols);
  return List(kSknt, 50, b, cols, count);
}

long ClJ090Access::ReadPhedInfo(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadPhedInfo(%ld,%ld)}", from, to);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StPHEDINFO>(&cols);
  return List(kPhed, 10, b, cols, count);
}

long ClJ090Access::ReadBhedInfo(long yearFrom, long yearTo, long numberFrom, long numberTo, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadBhedInfo(%ld,%ld)}", yearFrom * 100 + numberFrom,
                yearTo * 100 + numberTo);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StBHEDINFO>(&cols);
  return List(kBhed, 10, b, cols, count);
}

long ClJ090Access::ReadBcldInfo(long yearFrom, long yearTo, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadBcldInfo(%ld,%ld)}", yearFrom, yearTo);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StBCLDINFO>(&cols);
  return List(kBcld, 10, b, cols, count);
}

long ClJ090Access::GetImdtInfo(long item, long sub, StIMDTINFO* out) {
  if (!out) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_ReadImdtInfo(%ld, %ld)}", item, sub);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StIMDTINFO>(&cols);
  return One(1, b, cols, out, sizeof *out);
}

long ClJ090Access::GetSsimtInfo(long employee, long historyRow, StJ090INCOME* out) {
  if (!out) return -10007;
  int n = std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_Income(%ld,%ld", employee, historyRow);
  for (long id : kJ090IncomeItems) n += std::snprintf(m_sql + n, sizeof m_sql - n, ",%ld", id);
  std::snprintf(m_sql + n, sizeof m_sql - n, ")}");
  ZAMBINDINFO b[22];
  for (int i = 0; i < 22; ++i)
    b[i] = i < 17 ? ZAMBINDINFO{static_cast<uint16_t>(8 * i), DBTYPE_CY, 8}
                  : ZAMBINDINFO{static_cast<uint16_t>(136 + 8 * (i - 17)), DBTYPE_DATE, 8};
  return One(1, b, 22, out, sizeof *out);
}

long ClJ090Access::GetKRYST(StKRYSINFO* out) {
  if (!out) return -10007;
  std::strcpy(m_sql, "{call kqel_sp_J090_GeTKRYST}");
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StKRYSINFO>(&cols);
  return One(0, b, cols, out, sizeof *out);
}

long ClJ090Access::GetKDBKT(long company, StKDBKINFO* out) {
  if (!out) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J090_GetKDBKT(%ld)}", company);
  unsigned long cols = 0;
  const ZAMBINDINFO* b = J090BindOf<StKDBKINFO>(&cols);
  return One(0, b, cols, out, sizeof *out);
}

long ClJ090Access::GetBumnData(long row, StBUMNINFO* rec) { return Row(kBumn, sizeof *rec, rec, row); }
long ClJ090Access::GetImdtData(long row, StIMDTINFO* rec) { return Row(kImdt, sizeof *rec, rec, row); }
long ClJ090Access::GetShainData(unsigned long row, StSHEDINFO* rec) {
  return Row(kShain, sizeof *rec, rec, static_cast<long>(row));
}
long ClJ090Access::GetSsimtYearData(long row, StSSIMINFO* rec) { return Row(kSsim, sizeof *rec, rec, row); }
long ClJ090Access::GetSknttData(long row, StSKNTINFO* rec) { return Row(kSknt, sizeof *rec, rec, row); }
long ClJ090Access::GetPhedData(long row, StPHEDINFO* rec) { return Row(kPhed, sizeof *rec, rec, row); }
long ClJ090Access::GetBhedData(long row, StBHEDINFO* rec) { return Row(kBhed, sizeof *rec, rec, row); }
long ClJ090Access::GetBcldData(long row, StBCLDINFO* rec) { return Row(kBcld, sizeof *rec, rec, row); }
