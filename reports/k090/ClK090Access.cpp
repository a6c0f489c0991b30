// The electronic filing screens' data access. Texts go into the calls as
// quoted arguments with their quotes doubled, which the call parser binds;
// the two year-end employee lists are plain SQL with the year alone put in.
#include "ClK090Access.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "procs/K090EltaxProcs.h"
#include "procs/K090Procs.h"
#include "win/cstring.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

constexpr long kK090NoMemory = -10000;
constexpr long kK090BadArg = -10007;

struct K090Bind {
  std::vector<ZAMBINDINFO> b;
  K090Bind(std::initializer_list<std::pair<uint16_t, uint32_t>> cols) {
    for (const auto& [type, size] : cols) b.push_back(ZAMBINDINFO{0, type, size});
    ClDataAcr::SetBindInfo(b.data(), static_cast<unsigned long>(b.size()));
  }
  ZAMBINDINFO* Data() const { return const_cast<ZAMBINDINFO*>(b.data()); }
  unsigned long Cols() const { return static_cast<unsigned long>(b.size()); }
};

const K090Bind& K090ComptBind() {
  static const K090Bind b{{DBTYPE_I4, 4},   {DBTYPE_STR, 17}, {DBTYPE_STR, 41}, {DBTYPE_STR, 41}, {DBTYPE_STR, 41},
                          {DBTYPE_DATE, 8}, {DBTYPE_DATE, 8}, {DBTYPE_STR, 21}, {DBTYPE_I4, 4},   {DBTYPE_STR, 11},
                          {DBTYPE_I4, 4},   {DBTYPE_STR, 12}, {DBTYPE_DATE, 8}};
  return b;
}

std::string K090Quoted(const char* text) {
  CString q;
  CConv().SingleQuartForm(q, text ? text : "");
  return static_cast<const char*>(q);
}

std::string K090When(double when) {
  return static_cast<const char*>(COleDateTime(when).Format("%Y-%m-%d %H:%M:%S"));
}

long K090OpenOn(ClDataAcr* acr, const std::string& sql, const K090Bind& b, long* count) {
  long n = 0;
  const long r = acr->CreateRecordset(1, sql.c_str(), b.Data(), b.Cols(), static_cast<long>(8 * b.Cols()), &n);
  if (r < 0) return r;
  if (count) *count = n;
  return 0;
}

long K090Row(ClDataAcr* acr, size_t size, void* row, long i) {
  if (!acr) return kK090BadArg;
  std::memset(row, 0, size);
  const long r = acr->GetCacheData(static_cast<long>(size), static_cast<char*>(row), i);
  return r < 0 ? r : 0;
}

// Every row of `sql` on `acr` that `keep` takes, into `out`; `acr` is
// deleted. 0 or the failing code.
template <class Row, class Keep>
long K090ReadAll(ClDataAcr* acr, const std::string& sql, const K090Bind& b, std::vector<Row>* out, Keep keep) {
  long n = 0;
  long r = K090OpenOn(acr, sql, b, &n);
  for (long i = 0; r >= 0 && i < n; ++i) {
    Row row{};
    r = K090Row(acr, sizeof row, &row, i);
    if (r >= 0 && keep(row)) out->push_back(row);
  }
  delete acr;
  return r < 0 ? r : 0;
}

}  // namespace

ClK090Access::ClK090Access() {
  K090RegisterProcedures();
  K090EltaxRegisterProcedures();
}

ClK090Access::~ClK090Access() {
  delete m_main;
  delete m_summary;
  delete m_detail;
}

long ClK090Access::Renew(ClDataAcr** holder, long kind, long rows, bool plain) {
  delete *holder;
  *holder = plain ? new (std::nothrow) ClDataAcr() : new (std::nothrow) ClDataAcr(kind, rows);
  return *holder ? 0 : kK090NoMemory;
}

long ClK090Access::GetComptInfo(StK090ROWDISPDATA* data) {
  if (!data) return kK090BadArg;
  if (long r = Renew(&m_main, 0, 0, true); r < 0) return r;
  m_sql = "{call kwen_sp_K090_GetComptInfo}";
  if (long r = K090OpenOn(m_main, m_sql, K090ComptBind(), nullptr); r < 0) return r;
  StK090ROWDISPDATA row{};
  if (long r = m_main->GetRecordData(sizeof row, reinterpret_cast<char*>(&row), 1); r < 0) return r;
  data->EtaxOutput = row.EtaxOutput;
  std::strcpy(data->UserDiscriminationNo, row.UserDiscriminationNo);
  std::strcpy(data->CompanyName, row.CompanyName);
  std::strcpy(data->CompanyAddress1, row.CompanyAddress1);
  std::strcpy(data->CompanyAddress2, row.CompanyAddress2);
  data->EtaxOutputDatetimeGensen = row.EtaxOutputDatetimeGensen;
  data->EtaxOutputDatetimeHoutei = row.EtaxOutputDatetimeHoutei;
  std::strcpy(data->ZeimusyoName, row.ZeimusyoName);
  data->EtaxType = row.EtaxType;
  std::strcpy(data->GensenOfficeNo, row.GensenOfficeNo);
  data->EltaxOutput = row.EltaxOutput;
  std::strcpy(data->EltaxUserId, row.EltaxUserId);
  data->EltaxOutputDatetimeSokatu = row.EltaxOutputDatetimeSokatu;
  return 0;
}

long ClK090Access::Write(const std::string& sql) {
  m_sql = sql;
  if (!m_main && Renew(&m_main, 3, 30, false) < 0) return kK090NoMemory;
  const long r = m_main->CallSQLWrite(1, m_sql.c_str(), 1);
  return r < 0 ? r : 0;
}

long ClK090Access::UpdateComptInfo(const char* name, const char* address1, const char* address2, const char* userNo,
                                   const char* office, const char* eltaxId, const char* officeNo, long etaxType) {
  return Write("{call kwen_sp_K090_UpdateComptInfo('" + K090Quoted(name) + "', '" + K090Quoted(address1) + "', '" +
               K090Quoted(address2) + "', '" + K090Quoted(userNo) + "' ,'" + K090Quoted(office) + "' ,'" +
               K090Quoted(eltaxId) + "' ,'" + K090Quoted(officeNo) + "' ," + std::to_string(etaxType) + ")}");
}

long ClK090Access::GetNormalSoukatuData(long year, long* count) {
  if (!count) return kK090BadArg;
  *count = 0;
  if (long r = Renew(&m_summary, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}, {DBTYPE_STR, 21}, {DBTYPE_I4, 4}};
  m_sql = "{call kwen_sp_A100_GetNormalSoukatuData( " + std::to_string(year) + " )}";
  return K090OpenOn(m_summary, m_sql, b, count);
}

long ClK090Access::GetNormalSoukatuRow(StK090SOUKATU* row, long i) {
  return row ? K090Row(m_summary, sizeof *row, row, i) : kK090BadArg;
}

long ClK090Access::GetShyainChousonData(long year, long pref, long area, long* count) {
  if (!count) return kK090BadArg;
  *count = 0;
  if (long r = Renew(&m_main, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_DATE, 8}};
  m_sql = "{call kwen_sp_K090_GetShyainChousonData( " + std::to_string(year) + ", " + std::to_string(pref) + ", " +
          std::to_string(area) + " )}";
  return K090OpenOn(m_main, m_sql, b, count);
}

long ClK090Access::GetShyainChousonRow(StK090CHOUSON* row, long i) {
  return row ? K090Row(m_main, sizeof *row, row, i) : kK090BadArg;
}

long ClK090Access::GetDetailSoukatuData(long year, long* count) {
  if (!count) return kK090BadArg;
  *count = 0;
  if (long r = Renew(&m_detail, 1, 1, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_DATE, 8}, {DBTYPE_DATE, 8},
                          {DBTYPE_I4, 4}, {DBTYPE_STR, 9},  {DBTYPE_I4, 4},   {DBTYPE_STR, 21}};
  m_sql = "{call kwen_sp_A100_GetDetailSoukatuData( " + std::to_string(year) + " )}";
  return K090OpenOn(m_detail, m_sql, b, count);
}

long ClK090Access::GetDetailSoukatuRow(StK090DETAIL* row, long i) {
  return row ? K090Row(m_detail, sizeof *row, row, i) : kK090BadArg;
}

long ClK090Access::UpdateComptELTaxOutput(long flag) {
  return Write("{call kwen_sp_K090_UpdateComptELTaxOutput('" + std::to_string(flag) + "' )} ");
}

long ClK090Access::UpdateComptELTax(long flag, double when) {
  return Write("{call kwen_sp_K090_UpdateComptELTax(" + std::to_string(flag) + ", '" + K090When(when) + "' )} ");
}

long ClK090Access::UpdateComptETaxOutput(long flag) {
  return Write("{call kwen_sp_K090_UpdateComptETaxOutput(" + std::to_string(flag) + ")}");
}

long ClK090Access::UpdateComptETax(long kind, long flag, double when) {
  if (kind != 0 && kind != 1) return kK090BadArg;
  const char* proc = kind == 0 ? "kwen_sp_K090_UpdateComptETaxGensen" : "kwen_sp_K090_UpdateComptETaxHoutei";
  return Write(std::string("{call ") + proc + "(" + std::to_string(flag) + ", '" + K090When(when) + "' )} ");
}

long ClK090Access::GetNenchoShainData(long year, long* count, long all) {
  if (!count) return kK090BadArg;
  *count = 0;
  if (long r = Renew(&m_main, 3, 30, false); r < 0) return r;
  const std::string y = std::to_string(year);
  const std::string head =
      "SELECT NDATT.NDATT_ShainId FROM NDATT INNER JOIN SHEDT ON SHEDT.SHEDT_ShainId = NDATT.NDATT_ShainId WHERE "
      "NDATT.NDATT_NenchoYY = " + y +
      " AND (NDATT.NDATT_ZeihyoType IS NOT NULL AND SHEDT.SHEDT_ShainType IS NOT NULL AND NDATT.NDATT_NenchoType IS "
      "NOT NULL AND NDATT.NDATT_TotalPayTotal IS NOT NULL)";
  const std::string tail = " AND (NDATT_SyukeiFlag = 0 OR NDATT_SyukeiFlag IS NULL) ORDER BY NDATT.NDATT_ShainId ASC";
  if (all == 1) {
    m_sql = head + " " + tail;
  } else {
    m_sql = head +
            " AND ((NDATT.NDATT_ZeihyoType = 1 AND SHEDT.SHEDT_ShainType > 3 AND NDATT.NDATT_NenchoType = 1 AND "
            "NDATT.NDATT_TotalPayTotal > 5000000) OR (NDATT.NDATT_ZeihyoType = 1 AND (SHEDT.SHEDT_ShainType = 1 OR "
            "SHEDT.SHEDT_ShainType = 2 OR SHEDT.SHEDT_ShainType = 3) AND NDATT.NDATT_NenchoType = 1 AND "
            "NDATT.NDATT_TotalPayTotal > 1500000) OR (NDATT.NDATT_ZeihyoType = 1 AND SHEDT.SHEDT_ShainType > 3 AND "
            "NDATT.NDATT_NenchoType = 0 AND NDATT.NDATT_TotalPayTotal > 2500000) OR (NDATT.NDATT_ZeihyoType = 1 AND "
            "(SHEDT.SHEDT_ShainType = 1 OR SHEDT.SHEDT_ShainType = 2 OR SHEDT.SHEDT_ShainType = 3) AND "
            "NDATT.NDATT_NenchoType = 0 AND NDATT.NDATT_TotalPayTotal > 500000) OR (NDATT.NDATT_ZeihyoType = 1 AND "
            "NDATT.NDATT_TotalPayTotal > 20000000) OR (NDATT.NDATT_ZeihyoType = 2 AND NDATT.NDATT_TotalPayTotal > "
            "500000))" +
            tail;
  }
  static const K090Bind b{{DBTYPE_I4, 4}};
  return K090OpenOn(m_main, m_sql, b, count);
}

long ClK090Access::GetLeftOutShain(long year, long eltax, std::vector<StK090LEFTOUT>* out) {
  if (!out) return kK090BadArg;
  out->clear();
  ClDataAcr* acr = nullptr;
  if (long r = Renew(&acr, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  m_sql = "{call kwen_sp_K090_GetLeftOutShain( " + std::to_string(year) + ", " + std::to_string(year * 100 + 1) +
          ", " + std::to_string(year * 100 + 12) + ", " + std::to_string(eltax == 1 ? 1 : 0) + " )}";
  // Both filings also name whom they file without an address.
  return K090ReadAll(acr, m_sql, b, out, [](const StK090LEFTOUT& row) { return row.Reason != 0 || row.NoAddress != 0; });
}

long ClK090Access::GetLatePay(long year, std::vector<StK090LATEPAY>* out) {
  if (!out) return kK090BadArg;
  out->clear();
  ClDataAcr* acr = nullptr;
  if (long r = Renew(&acr, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4},
                          {DBTYPE_CY, 8}, {DBTYPE_CY, 8},   {DBTYPE_DATE, 8}};
  m_sql = "{call kwen_sp_K090_GetLatePay( " + std::to_string(year) + ", " + std::to_string(year * 100 + 1) + ", " +
          std::to_string(year * 100 + 12) + ", " + std::to_string(year * 100 + 1) + ", " +
          std::to_string(year * 100 + 5) + " )}";
  return K090ReadAll(acr, m_sql, b, out, [](const StK090LATEPAY&) { return true; });
}

long ClK090Access::GetShainTexts(long year, std::vector<StK090SHAINTEXT>* out) {
  if (!out) return kK090BadArg;
  out->clear();
  ClDataAcr* acr = nullptr;
  if (long r = Renew(&acr, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_STR, 31}, {DBTYPE_STR, 41}, {DBTYPE_STR, 41}};
  m_sql = "{call kwen_sp_K090_GetShainTexts( " + std::to_string(year) + " )}";
  return K090ReadAll(acr, m_sql, b, out, [](const StK090SHAINTEXT&) { return true; });
}

long ClK090Access::GetShainPaySum(long year, int32_t shain, int64_t* pay, int64_t* tax) {
  if (!pay || !tax) return kK090BadArg;
  *pay = *tax = 0;
  ClDataAcr* acr = nullptr;
  if (long r = Renew(&acr, 3, 30, false); r < 0) return r;
  static const K090Bind b{{DBTYPE_CY, 8}, {DBTYPE_CY, 8}};
  m_sql = "{call kwen_sp_K090_GetShainPaySum( " + std::to_string(shain) + ", " + std::to_string(year * 100 + 1) +
          ", " + std::to_string(year * 100 + 12) + ", " + std::to_string(year * 100 + 1) + ", " +
          std::to_string(year * 100 + 5) + " )}";
  struct Sums {
    int64_t pay, tax;
  };
  std::vector<Sums> rows;
  const long r = K090ReadAll(acr, m_sql, b, &rows, [](const Sums&) { return true; });
  for (const Sums& s : rows) *pay += s.pay, *tax += s.tax;
  return r;
}

long ClK090Access::GetNenchoShainRow(int32_t* shain, long i) {
  return shain ? K090Row(m_main, sizeof *shain, shain, i) : kK090BadArg;
}
