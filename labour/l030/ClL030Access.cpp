// The separation certificate's queries (see ClL030Access.h).
#include "ClL030Access.h"

#include <cstddef>
#include <cstdio>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "l030/procs/L030Procs.h"

namespace {

#define L030_AT(f) static_cast<uint16_t>(offsetof(StL030SYAININFO, f))
ZAMBINDINFO kL030SyainBind[] = {
    {L030_AT(Unused1), DBTYPE_I4, 4},   {L030_AT(ShainID), DBTYPE_I4, 4},    {L030_AT(LostYMD), DBTYPE_DATE, 8},
    {L030_AT(RishokuYMD), DBTYPE_DATE, 8}, {L030_AT(Gekkyu), DBTYPE_I4, 4}, {L030_AT(Tanjikan), DBTYPE_I4, 4},
    {L030_AT(Name), DBTYPE_STR, 31},    {L030_AT(Post), DBTYPE_STR, 9},      {L030_AT(Address1), DBTYPE_STR, 41},
    {L030_AT(Address2), DBTYPE_STR, 41}, {L030_AT(HihoNo1), DBTYPE_STR, 5},  {L030_AT(HihoNo2), DBTYPE_STR, 7},
    {L030_AT(HihoNo3), DBTYPE_STR, 2},  {L030_AT(NameKana), DBTYPE_STR, 31}, {L030_AT(Reason), DBTYPE_STR, 81},
    {L030_AT(Unused2), DBTYPE_I4, 4},   {L030_AT(GetYMD), DBTYPE_DATE, 8},   {L030_AT(Tel), DBTYPE_STR, 14},
    {L030_AT(FurtherYMD), DBTYPE_DATE, 8}};
#undef L030_AT
#define L030_AT(f) static_cast<uint16_t>(offsetof(StL030KAISYAINFO, f))
ZAMBINDINFO kL030KaisyaBind[] = {
    {L030_AT(Unused), DBTYPE_I4, 4},        {L030_AT(KoyoNo1), DBTYPE_STR, 5},     {L030_AT(KoyoNo2), DBTYPE_STR, 7},
    {L030_AT(KoyoNo3), DBTYPE_STR, 2},      {L030_AT(CompanyName), DBTYPE_STR, 41}, {L030_AT(Post), DBTYPE_STR, 9},
    {L030_AT(Address1), DBTYPE_STR, 41},    {L030_AT(Address2), DBTYPE_STR, 41},  {L030_AT(Name), DBTYPE_STR, 31},
    {L030_AT(Tel), DBTYPE_STR, 14}};
#undef L030_AT
ZAMBINDINFO kL030PayBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_I4, 4},  {8, DBTYPE_DATE, 8}, {16, DBTYPE_DATE, 8},
                              {24, DBTYPE_CY, 8},   {32, DBTYPE_I4, 4}, {36, DBTYPE_I4, 4},  {40, DBTYPE_I4, 4},
                              {44, DBTYPE_I4, 4},   {48, DBTYPE_I4, 4}};

template <size_t N>
unsigned long L030Cols(const ZAMBINDINFO (&)[N]) {
  return static_cast<unsigned long>(N);
}

void L030Date(char* out, size_t size, long ymd) {
  std::snprintf(out, size, "%ld-%ld-%ld", ymd / 10000, ymd / 100 % 100, ymd % 100);
}

}  // namespace

ClL030Access::ClL030Access(CConvYmd* ymd) : m_ymd(ymd) { L030RegisterProcedures(); }

ClL030Access::~ClL030Access() {
  delete m_syain;
  delete m_pay;
}

long ClL030Access::GetSyainData(const StL030JOKENINFO* cond, const StL030BUMONINFO* dept, long* count) {
  if (!cond || !dept || !count) return -10007;
  *count = 0;
  m_cond = *cond;
  char from[16], to[16];
  L030Date(from, sizeof from, cond->LostFrom);
  L030Date(to, sizeof to, cond->LostTo);
  std::snprintf(m_szCall, sizeof m_szCall, "{call kwen_sp_L030_SyainData( %d, %d, %d, '%s', '%s')}", dept->Dai,
                dept->Chu, dept->Sho, from, to);
  delete m_syain;
  m_syain = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_syain) return -10000;
  const long r = m_syain->CreateRecordset(1, m_szCall, kL030SyainBind, L030Cols(kL030SyainBind), sizeof kL030SyainBind,
                                          count);
  return r < 0 ? r : 0;
}

long ClL030Access::GetKaisyaInfo(StL030KAISYAINFO* rec) {
  if (!rec) return -10007;
  ClDataAcr acr(3, 30);
  long n = 0;
  if (long r = acr.CreateRecordset(1, "{call kwen_sp_L030_KaisyaInfo}", kL030KaisyaBind, L030Cols(kL030KaisyaBind),
                                   sizeof kL030KaisyaBind, &n);
      r < 0)
    return r;
  if (n > 0)
    if (long r = acr.GetCacheData(static_cast<long>(sizeof *rec), reinterpret_cast<char*>(rec), 0); r < 0) return r;
  return 0;
}

long ClL030Access::GetSyainRow(StL030SYAININFO* row, long index) {
  if (!row) return -10007;
  if (!m_syain) return -10008;
  const long r = m_syain->GetCacheData(static_cast<long>(sizeof *row), reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}

long ClL030Access::SelectPayData(long shainId, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  char f[16], t[16];
  L030Date(f, sizeof f, from);
  L030Date(t, sizeof t, to);
  std::snprintf(m_szCall, sizeof m_szCall,
                "select  PHEDT_ShainId,  PHEDT_PayYM,  PHEDT_PayStartYMD,  PHEDT_PayEndYMD,  PHEDT_ShikyuKinTotal,  "
                "PHEDT_WorkdayCount,  PHEDT_PaidHolidayCount,  PHEDT_SpecialHolidayCount,  PHEDT_WorkHolidayCount,  "
                "PHEDT_WorkLegalHolidayCount from PHEDT where  (PHEDT_ShainId IS NOT NULL AND PHEDT_ShainId = %ld and  "
                "PHEDT_PayStartYMD IS NOT NULL AND PHEDT_PayStartYMD >= '%s' and PHEDT_PayStartYMD <= '%s') order by "
                "PHEDT_ShainId, PHEDT_PayYM DESC",
                shainId, f, t);
  delete m_pay;
  m_pay = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_pay) return -10000;
  const long r = m_pay->CreateRecordset(1, m_szCall, kL030PayBind, L030Cols(kL030PayBind), sizeof kL030PayBind, count);
  return r < 0 ? r : 0;
}

long ClL030Access::GetPayRow(StL030PAYINFO* row, long index) {
  if (!row) return -10007;
  if (!m_pay) return -10008;
  const long r = m_pay->GetCacheData(static_cast<long>(sizeof *row), reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}
