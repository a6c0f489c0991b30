// The wage-base tally's procedure calls (see ClL010Access.h).
#include "ClL010Access.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "l010/procs/L010Procs.h"

namespace {

ZAMBINDINFO kL010BumonBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
ZAMBINDINFO kL010PayBind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4},
                              {16, DBTYPE_CY, 8}, {24, DBTYPE_CY, 8}, {32, DBTYPE_I4, 4}};
ZAMBINDINFO kL010CalBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},  {12, DBTYPE_DATE, 8},
                              {20, DBTYPE_DATE, 8}, {28, DBTYPE_DATE, 8}, {36, DBTYPE_DATE, 8}};
ZAMBINDINFO kL010CompanyBind[] = {
    {offsetof(StL010COMPANYINFO, CompanyName), DBTYPE_STR, 41}, {offsetof(StL010COMPANYINFO, Post), DBTYPE_STR, 9},
    {offsetof(StL010COMPANYINFO, Address1), DBTYPE_STR, 41},    {offsetof(StL010COMPANYINFO, Address2), DBTYPE_STR, 41},
    {offsetof(StL010COMPANYINFO, Tel), DBTYPE_STR, 14},         {offsetof(StL010COMPANYINFO, Name), DBTYPE_STR, 31},
    {offsetof(StL010COMPANYINFO, KoyoNo), DBTYPE_I4, 4},        {offsetof(StL010COMPANYINFO, KoyoNo) + 4, DBTYPE_I4, 4},
    {offsetof(StL010COMPANYINFO, KoyoNo) + 8, DBTYPE_I4, 4},    {offsetof(StL010COMPANYINFO, RohoFuken), DBTYPE_STR, 3},
    {offsetof(StL010COMPANYINFO, RohoShoshou), DBTYPE_STR, 2}, {offsetof(StL010COMPANYINFO, RohoShokatsu), DBTYPE_STR, 3},
    {offsetof(StL010COMPANYINFO, RohoKikan), DBTYPE_STR, 7},   {offsetof(StL010COMPANYINFO, RohoEda), DBTYPE_STR, 4}};

constexpr unsigned long Cols(const ZAMBINDINFO* b, size_t bytes) { return static_cast<unsigned long>(bytes / sizeof *b); }

}  // namespace

ClL010Access::ClL010Access() { L010RegisterProcedures(); }

ClL010Access::~ClL010Access() { delete m_pAcr; }

long ClL010Access::Open(const char* text, ZAMBINDINFO* bind, unsigned long columns, long bytes, long* count) {
  if (!count) return -10007;
  *count = 0;
  delete m_pAcr;
  m_pAcr = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_pAcr) return -10000;
  std::snprintf(m_szCall, sizeof m_szCall, "%s", text);
  const long r = m_pAcr->CreateRecordset(1, m_szCall, bind, columns, bytes, count);
  return r < 0 ? r : 0;
}

long ClL010Access::Row(void* row, long size, long index) {
  if (!row) return -10007;
  if (!m_pAcr) return -10008;
  const long r = m_pAcr->GetCacheData(size, static_cast<char*>(row), index);
  return r < 0 ? r : 0;
}

long ClL010Access::GetBumonInfo(const StL010JOKENINFO* cond, long* count) {
  if (!cond || !count) return -10007;
  if (cond->BumonID == 0) return *count = 0, 0;
  char t[96];
  std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBumonInfo(%d)}", cond->BumonID);
  return Open(t, kL010BumonBind, Cols(kL010BumonBind, sizeof kL010BumonBind), sizeof kL010BumonBind, count);
}

long ClL010Access::GetBumonCode1(long dai, long* count) {
  char t[96];
  std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBumonCode1(%ld)}", dai);
  return Open(t, kL010BumonBind, Cols(kL010BumonBind, sizeof kL010BumonBind), sizeof kL010BumonBind, count);
}

long ClL010Access::GetBumonCode2(long dai, long chu, long* count) {
  char t[96];
  std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBumonCode2(%ld, %ld)}", dai, chu);
  return Open(t, kL010BumonBind, Cols(kL010BumonBind, sizeof kL010BumonBind), sizeof kL010BumonBind, count);
}

long ClL010Access::GetPayData(const StL010JOKENINFO* cond, long* count) {
  if (!cond) return -10007;
  char t[128];
  if (cond->BumonID == 0)
    std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetPayData3(%d, %d )}", cond->StartYM, cond->EndYM);
  else
    std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetPayData4( %d, %d, %d )}", cond->BumonID, cond->StartYM,
                  cond->EndYM);
  return Open(t, kL010PayBind, Cols(kL010PayBind, sizeof kL010PayBind), sizeof kL010PayBind, count);
}

long ClL010Access::GetBonusCalendar(const StL010JOKENINFO* cond, long* count) {
  if (!cond) return -10007;
  char t[96];
  std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBonusCalendar(%d, %d )}", cond->StartYM / 100, cond->EndYM / 100);
  return Open(t, kL010CalBind, Cols(kL010CalBind, sizeof kL010CalBind), sizeof kL010CalBind, count);
}

long ClL010Access::GetBonusData(const StL010JOKENINFO* cond, long from, long to, long* count) {
  if (!cond) return -10007;
  char t[128];
  if (cond->BumonID == 0)
    std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBonusData3(%ld, %ld )}", from, to);
  else
    std::snprintf(t, sizeof t, "{call kwen_sp_L010_GetBonusData4( %d, %ld, %ld )}", cond->BumonID, from, to);
  return Open(t, kL010PayBind, Cols(kL010PayBind, sizeof kL010PayBind), sizeof kL010PayBind, count);
}

long ClL010Access::GetCompany(StL010COMPANYINFO* rec) {
  if (!rec) return -10007;
  ClDataAcr acr(3, 30);
  long n = 0;
  std::snprintf(m_szCall, sizeof m_szCall, "%s", "{call kwen_sp_L010_GetCompany}");
  if (long r = acr.CreateRecordset(1, m_szCall, kL010CompanyBind, Cols(kL010CompanyBind, sizeof kL010CompanyBind),
                                   sizeof kL010CompanyBind, &n);
      r < 0)
    return r;
  if (n > 0)
    if (long r = acr.GetCacheData(static_cast<long>(sizeof *rec), reinterpret_cast<char*>(rec), 0); r < 0) return r;
  return 0;
}

long ClL010Access::GetBumonRow(StL010BUMONINFO* row, long index) { return Row(row, 16, index); }
long ClL010Access::GetPayRow(StL010PAYINFO* row, long index) { return Row(row, 40, index); }
long ClL010Access::GetBonusCalendarRow(StL010BONUSCALINFO* row, long index) { return Row(row, 44, index); }
long ClL010Access::GetBonusRow(StL010PAYINFO* row, long index) { return Row(row, 36, index); }
