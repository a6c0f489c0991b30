// The certificate screen's reads. Call texts carry numbers and
// quote-doubled texts only; the procedures bind every argument.
#include "ClJ040Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "procs/J040Procs.h"
#include "wlib/conv.h"

namespace {

constexpr ZAMBINDINFO kSyainBind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},    {8, DBTYPE_STR, 31},
                                      {39, DBTYPE_I4, 4}, {43, DBTYPE_I4, 4},   {47, DBTYPE_DATE, 8},
                                      {55, DBTYPE_DATE, 8}};
constexpr ZAMBINDINFO kKaisyaBind[] = {{0, DBTYPE_STR, 41},   {41, DBTYPE_STR, 41},  {82, DBTYPE_STR, 41},
                                       {123, DBTYPE_STR, 21}, {144, DBTYPE_STR, 21}, {165, DBTYPE_STR, 31}};
constexpr ZAMBINDINFO kBumonBind[] = {
    {0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}, {16, DBTYPE_STR, 31}};
constexpr ZAMBINDINFO kTimeBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
constexpr ZAMBINDINFO kSubBind[] = {{0, DBTYPE_STR, 31},   {31, DBTYPE_STR, 31}, {62, DBTYPE_DATE, 8},
                                    {70, DBTYPE_I4, 4},    {74, DBTYPE_DATE, 8}, {82, DBTYPE_DATE, 8},
                                    {90, DBTYPE_STR, 41}};
constexpr ZAMBINDINFO kGakuBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}, {12, DBTYPE_STR, 61}, {73, DBTYPE_STR, 5}};
constexpr ZAMBINDINFO kShokuBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}, {12, DBTYPE_STR, 41}};
constexpr ZAMBINDINFO kAddrBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},   {12, DBTYPE_STR, 9},
                                     {21, DBTYPE_STR, 41}, {62, DBTYPE_STR, 41},  {103, DBTYPE_STR, 14},
                                     {117, DBTYPE_STR, 14}};
constexpr ZAMBINDINFO kAssignBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},  {12, DBTYPE_STR, 21},
                                       {33, DBTYPE_STR, 31}, {64, DBTYPE_STR, 21}, {85, DBTYPE_STR, 41}};
constexpr ZAMBINDINFO kNenshuBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}, {12, DBTYPE_CY, 8}};

template <size_t N>
ZAMBINDINFO* Bind(const ZAMBINDINFO (&b)[N]) {
  return const_cast<ZAMBINDINFO*>(b);
}

// The first row of a call into rec (cleared first). With `counted` a
// result without rows leaves the zeroed record and gives 0.
template <class Rec, size_t N>
long First(const char* text, const ZAMBINDINFO (&bind)[N], Rec* rec, bool counted) {
  if (!rec) return -10007;
  std::memset(rec, 0, sizeof *rec);
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, Bind(bind), N, static_cast<long>(N * 8), counted ? &rows : nullptr);
  if (r < 0) return r;
  if (counted && rows == 0) return 0;
  r = acr.GetRecordData(sizeof *rec, reinterpret_cast<char*>(rec), 1);
  return r < 0 ? r : 0;
}

// Up to `room` rows from the start of the result.
template <class Rec, size_t N>
long Rows(const char* text, const ZAMBINDINFO (&bind)[N], Rec* rows, long room, long* n) {
  if (!rows || !n) return -10007;
  *n = 0;
  std::memset(rows, 0, sizeof *rows * static_cast<size_t>(room));
  ClDataAcr acr;
  long count = 0;
  long r = acr.CreateRecordset(1, text, Bind(bind), N, static_cast<long>(N * 8), &count);
  if (r < 0) return r;
  const long take = count < room ? count : room;
  for (long i = 0; i < take; ++i)
    if ((r = acr.GetCacheData(sizeof *rows, reinterpret_cast<char*>(&rows[i]), i)) < 0) return r;
  *n = take;
  return 0;
}

}  // namespace

ClJ040Access::ClJ040Access() { J040RegisterProcedures(); }
ClJ040Access::~ClJ040Access() { delete m_list; }

void ClJ040Access::SyainDataCall(const StJ040COND& c, const StJ040BUMON& d, char* out, size_t size) {
  const long fusen = c.Fusen1 && c.Fusen2 ? 4 : c.Fusen1 ? 1 : c.Fusen2 ? 2 : 0;
  auto date = [](char* t, int32_t ymd, int32_t fill) { std::snprintf(t, 12, "%d", ymd ? ymd : fill); };
  char hf[12], ht[12], rf[12], rt[12];
  date(hf, c.HireFrom, 18000101), date(ht, c.HireTo, 29991231);
  if (!c.HireFrom && !c.HireTo) *hf = 0;
  date(rf, c.RetireFrom, 18000101), date(rt, c.RetireTo, 29991231);
  char raw[sizeof c.Kana + 1] = {};
  std::memcpy(raw, c.Kana, sizeof c.Kana);
  char kana[2 * sizeof raw + 1] = {};
  CConv().SingleQuartForm(kana, raw);
  std::snprintf(out, size, "{call kqel_sp_J040_SyainData(%ld, %d, %d, %d, %ld, %ld, %ld, %ld, '%s', '%s', '%s', '%s', '%s')}",
                fusen, d.Dai, d.Chu, d.Sho, static_cast<long>(c.Post), static_cast<long>(c.CodeFrom ? c.CodeFrom : 1),
                static_cast<long>(c.CodeTo ? c.CodeTo : 999999), static_cast<long>(c.Status), hf, ht, rf, rt, kana);
}

long ClJ040Access::ReadSyainData(const StJ040COND* cond, const StJ040BUMON* dept, long* count) {
  if (!cond || !dept || !count) return -10007;
  delete m_list;
  m_list = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_list) return -10000;
  char text[512];
  SyainDataCall(*cond, *dept, text, sizeof text);
  long rows = 0;
  long r = m_list->CreateRecordset(1, text, Bind(kSyainBind), 7, 7 * 8, &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}

long ClJ040Access::CountSyainData(const StJ040COND* cond, const StJ040BUMON* dept, long* count) {
  if (!cond || !dept || !count) return -10007;
  char text[512];
  SyainDataCall(*cond, *dept, text, sizeof text);
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, Bind(kSyainBind), 7, 7 * 8, &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}

long ClJ040Access::GetSyainData(StJ040SYAIN* rec, long row) {
  if (!rec) return -10007;
  std::memset(rec, 0, sizeof *rec);
  if (!m_list) return -10008;
  long r = m_list->GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClJ040Access::GetKaisyaInfo(StJ040KAISYA* rec) { return First("{call kqel_sp_J040_KaisyaInfo}", kKaisyaBind, rec, false); }

long ClJ040Access::GetBumonInfo(StJ040BUMON* rec, long id) {
  if (rec && !id) return std::memset(rec, 0, sizeof *rec), 0;
  char text[80];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_BumonInfo(%ld)}", id);
  return First(text, kBumonBind, rec, false);
}

long ClJ040Access::GetBumonInfo2(StJ040BUMON* rec, long dai, long chu, long sho) {
  if (rec && !dai && !chu && !sho) return std::memset(rec, 0, sizeof *rec), 0;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_BumonInfo2(%ld, %ld, %ld)}", dai, chu, sho);
  return First(text, kBumonBind, rec, false);
}

long ClJ040Access::GetWorkTime(StJ040WORKTIME* rec, long code) {
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_WorkTime(%ld, %ld, %ld)}", code, 1L, 2L);
  return First(text, kTimeBind, rec, false);
}

long ClJ040Access::GetPrintDataSub(StJ040PRINTSUB* rec, long code) {
  char text[80];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_PrintDataSub(%ld)}", code);
  return First(text, kSubBind, rec, false);
}

long ClJ040Access::GetGakureki(StJ040GAKUREKI* rows, long code, long from, long* n) {
  char text[128];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_Gakureki(%ld, %ld, %ld, %ld, %ld)}", code, from, 1015005L,
                1015010L, 1015025L);
  return Rows(text, kGakuBind, rows, 10, n);
}

long ClJ040Access::GetShokureki(StJ040SHOKUREKI* rows, long code, long from, long* n) {
  char text[128];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_Shokureki(%ld, %ld, %ld, %ld)}", code, from, 1020010L, 1020030L);
  return Rows(text, kShokuBind, rows, 15, n);
}

long ClJ040Access::GetAddress(StJ040ADDRESS* rec, long code) {
  char text[160];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_Address(%ld, %ld, %ld, %ld, %ld, %ld, %ld)}", code, 1010005L,
                1010010L, 1010015L, 1010020L, 1010035L, 1010040L);
  return First(text, kAddrBind, rec, true);
}

long ClJ040Access::GetAssign(StJ040ASSIGN* rec, long code) {
  char text[128];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_Assign(%ld, %ld, %ld, %ld, %ld)}", code, 1045015L, 1045025L,
                1045030L, 1045035L);
  return First(text, kAssignBind, rec, true);
}

long ClJ040Access::GetNenshu(StJ040NENSHU* rec, long code) {
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J040_Nenshu(%ld,%ld,%ld)}", code, 1080010L, 1080015L);
  return First(text, kNenshuBind, rec, true);
}
