// The 2024 fixed tax reduction over the company database: the employee's
// count from SHEDT, the current payment from the bonus or pay counter, the
// used amounts in CLFTRT. Statements carry only integers formatted here.
#include "ClFixedTaxReductionMgr.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CalcRules.h"
#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "win/types.h"

namespace {

constexpr long kFixedTaxBadArg = -10007;
constexpr int64_t kUnit = 10000;
constexpr int64_t kPerPerson = 30000;
constexpr int32_t kFirstDay = 20240601, kLastDay = 20241231;

long Fail(long code, const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return code;
}

int32_t YmdOf(double oleDate) {
  if (oleDate == 0) return 0;
  return static_cast<int32_t>(wp::YmdOf(COleDateTime(oleDate)));
}

long Write(const char* sql) { return ClDataAcr().CallSQLWrite(1, sql, 1); }

// Inside the caller's transaction when `own` is 0.
long EnsureTable(int own = 1) {
  return ClDataAcr().CallSQLWrite(1,
      "CREATE TABLE IF NOT EXISTS CLFTRT (CLFTRT_ShainID INT NOT NULL, CLFTRT_Kind INT NOT NULL, "
      "CLFTRT_Payment INT NOT NULL, CLFTRT_OrderNo INT NOT NULL, CLFTRT_PreTax MONEY, CLFTRT_Reduction MONEY, "
      "PRIMARY KEY (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment))",
      own);
}

// One row of int32 columns from a query, or 0 rows.
long ReadInts(const char* sql, int n, int32_t* out, long* rows) {
  std::vector<ZAMBINDINFO> bind;
  for (int i = 0; i < n; ++i) bind.push_back({static_cast<unsigned short>(4 * i), DBTYPE_I4, 4});
  ClDataAcr acr;
  if (long r = acr.CreateRecordset(1, sql, bind.data(), n, static_cast<long>(bind.size() * sizeof(ZAMBINDINFO)), rows);
      r < 0)
    return r;
  if (*rows > 0) return acr.GetRecordData(4 * n, reinterpret_cast<char*>(out), 1);
  return 0;
}

// The current payment: kind 1 the current bonus round (year-count) and its
// pay date; kind 0 the current pay month (yyyymm) and its pay date.
long CurrentPayment(long kind, int32_t* payment, int32_t* date) {
  ClDataAcr acr;
  long rows = 0;
  if (kind == 1) {
    int32_t yc = 0;
    if (long r = ReadInts("select BCNTT_CurrentBonusCount from BCNTT", 1, &yc, &rows); r < 0) return r;
    if (rows < 1 || yc <= 0) return Fail(-17106, "賞与の処理回が設定されていません。");
    ZAMBINDINFO bind[] = {{0, DBTYPE_DATE, 8}};
    char sql[128];
    std::snprintf(sql, sizeof sql, "select BCLDT_BonusDate%d from BCLDT where BCLDT_ShoriYear = %d",
                  yc % 100 >= 1 && yc % 100 <= 5 ? yc % 100 : 1, yc / 100);
    if (long r = acr.CreateRecordset(1, sql, bind, 1, sizeof bind, &rows); r < 0) return r;
    double d = 0;
    if (rows > 0)
      if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(&d), 1); r < 0) return r;
    *payment = yc;
    *date = YmdOf(d);
    return 0;
  }
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}};
  if (long r = acr.CreateRecordset(1, "select PCNTT_CurrentPayYM, PCNTT_CurrentPayDate from PCNTT where PCNTT_SelectFlag = 1",
                                   bind, 2, sizeof bind, &rows);
      r < 0)
    return r;
  char row[12] = {};
  if (rows > 0)
    if (long r = acr.GetRecordData(12, row, 1); r < 0) return r;
  double d = 0;
  std::memcpy(payment, row, 4);
  std::memcpy(&d, row + 4, 8);
  *date = YmdOf(d);
  return 0;
}

struct Usage {
  int64_t total = 0;       // yen of the whole reduction
  int64_t usedOthers = 0;  // used by other payments
  int64_t usedOwn = 0;     // used by the current payment
  int32_t ownOrder = 0, maxOrder = 0, maxOrderWithoutLast = 0;
};

long UsageOf(long shainID, long kind, int32_t payment, Usage* u) {
  if (long r = EnsureTable(); r < 0) return r;
  char sql[256];
  int32_t count = 0;
  long rows = 0;
  std::snprintf(sql, sizeof sql, "select SHEDT_TaxReductionCount from SHEDT where SHEDT_ShainID = %ld", shainID);
  if (long r = ReadInts(sql, 1, &count, &rows); r < 0) return r;
  if (rows < 1) return Fail(kFixedTaxBadArg, "社員が見つかりません。");
  u->total = kPerPerson * (count > 0 ? count : 0);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_CY, 8}};
  std::snprintf(sql, sizeof sql,
                "select CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_Reduction from CLFTRT where CLFTRT_ShainID = %ld "
                "order by CLFTRT_OrderNo",
                shainID);
  ClDataAcr acr;
  if (long r = acr.CreateRecordset(1, sql, bind, 4, sizeof bind, &rows); r < 0) return r;
  std::vector<char> buf(static_cast<size_t>(rows) * 20 + 1);
  if (rows > 0)
    if (long r = acr.GetRecordData(20, buf.data(), rows); r < 0) return r;
  for (long i = 0; i < rows; ++i) {
    int32_t k = 0, p = 0, order = 0;
    int64_t red = 0;
    std::memcpy(&k, &buf[i * 20], 4);
    std::memcpy(&p, &buf[i * 20 + 4], 4);
    std::memcpy(&order, &buf[i * 20 + 8], 4);
    std::memcpy(&red, &buf[i * 20 + 12], 8);
    if (k == kind && p == payment) {
      u->usedOwn = red / kUnit;
      u->ownOrder = order;
    } else {
      u->usedOthers += red / kUnit;
    }
    u->maxOrderWithoutLast = u->maxOrder;
    u->maxOrder = order;
  }
  return 0;
}

}  // namespace

ClFixedTaxReductionMgr* ClFixedTaxReductionMgr::Instance() {
  // One per thread: the calculation kind is the caller's own.
  thread_local ClFixedTaxReductionMgr mgr;
  return &mgr;
}

long ClFixedTaxReductionMgr::SetCalcInfo(long kind) {
  if (kind != 0 && kind != 1) return Fail(kFixedTaxBadArg, "定額減税の計算区分が正しくありません。");
  m_kind = kind;
  return 0;
}

long ClFixedTaxReductionMgr::CheckWithinPeriod(long shainID, long anyPayment) {
  int32_t payment = 0, date = 0;
  if (long r = CurrentPayment(m_kind, &payment, &date); r < 0) return r;
  if (date < kFirstDay || date > kLastDay) return 1;
  Usage u;
  if (long r = UsageOf(shainID, m_kind, payment, &u); r < 0) return r;
  if (u.total == 0) return 1;
  if (!anyPayment && u.total - u.usedOthers <= 0) return 1;
  return 0;
}

long ClFixedTaxReductionMgr::GetMonthlyFixedTaxReduction(long shainID, CY preTax, CY* reduction, long record) {
  if (!reduction || preTax.int64 < 0 || preTax.int64 > calc::kMaxAmount * kUnit)
    return Fail(kFixedTaxBadArg, "定額減税の税額が正しくありません。");
  int32_t payment = 0, date = 0;
  if (long r = CurrentPayment(m_kind, &payment, &date); r < 0) return r;
  Usage u;
  if (long r = UsageOf(shainID, m_kind, payment, &u); r < 0) return r;
  int64_t left = u.total - u.usedOthers;
  if (left < 0 || date < kFirstDay || date > kLastDay) left = 0;
  const int64_t tax = preTax.int64 / kUnit;
  const int64_t red = tax < left ? tax : left;
  if (record) {
    // The payment's record replaced in one transaction.
    char del[200], ins[320];
    std::snprintf(del, sizeof del,
                  "delete from CLFTRT where CLFTRT_ShainID = %ld and CLFTRT_Kind = %ld and CLFTRT_Payment = %d", shainID,
                  m_kind, payment);
    std::snprintf(ins, sizeof ins,
                  "insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_PreTax, "
                  "CLFTRT_Reduction) values (%ld, %ld, %d, %d, %lld, %lld)",
                  shainID, m_kind, payment, u.ownOrder ? u.ownOrder : u.maxOrder + 1, static_cast<long long>(tax),
                  static_cast<long long>(red));
    if (long r = ClDataAcr::BeginTrans(0x10); r < 0) return r;
    long r = ClDataAcr().CallSQLWrite(1, del, 0);
    if (r >= 0) r = ClDataAcr().CallSQLWrite(1, ins, 0);
    if (r < 0) {
      ClDataAcr::RollbackTrans(0x10);
      return r;
    }
    if ((r = ClDataAcr::CommitTrans(0x10)) < 0) return r;
  }
  reduction->int64 = red * kUnit;
  return 0;
}

long ClFixedTaxReductionMgr::ClearMonthlyFixedTaxReduction(long shainID, long number, long) {
  if (number < 1 || number > 12) return Fail(kFixedTaxBadArg, "定額減税を取り消す回が正しくありません。");
  int32_t payment = 0, date = 0;
  if (long r = CurrentPayment(m_kind, &payment, &date); r < 0) return r;
  if (long r = EnsureTable(); r < 0) return r;
  const long target = payment / 100 * 100 + number;
  char sql[200];
  std::snprintf(sql, sizeof sql,
                "delete from CLFTRT where CLFTRT_ShainID = %ld and CLFTRT_Kind = %ld and CLFTRT_Payment = %ld", shainID,
                m_kind, target);
  long r = Write(sql);
  return r < 0 ? r : 0;
}

long ClFixedTaxReductionMgr::CheckSelWithinPeriod(long key, long shainID) {
  const long year = key / 100, n = key % 100;
  if (year < 1900 || n < 1 || n > (m_kind == 1 ? 5 : 12))
    return Fail(kFixedTaxBadArg, "定額減税の対象を調べる支給が正しくありません。");
  char sql[256];
  if (m_kind == 1) {
    std::snprintf(sql, sizeof sql, "select BCLDT_BonusDate%ld from BCLDT where BCLDT_ShoriYear = %ld", n, year);
  } else {
    int32_t group = 0;
    long rows = 0;
    if (shainID == -1)
      std::snprintf(sql, sizeof sql, "select PCNTT_GroupId from PCNTT where PCNTT_SelectFlag = 1");
    else
      std::snprintf(sql, sizeof sql, "select SHEDT_GroupID from SHEDT where SHEDT_ShainID = %ld", shainID);
    if (long r = ReadInts(sql, 1, &group, &rows); r < 0) return r;
    if (rows < 1) return shainID == -1 ? 1 : Fail(kFixedTaxBadArg, "社員が見つかりません。");
    std::snprintf(sql, sizeof sql,
                  "select PCLDT_PayDate%ld from PCLDT where PCLDT_GroupId = %d and PCLDT_CurrentPayYear = %ld", n, group,
                  year);
  }
  ZAMBINDINFO bind[] = {{0, DBTYPE_DATE, 8}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 1, sizeof bind, &rows); r < 0) return r;
  double d = 0;
  if (rows > 0)
    if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(&d), 1); r < 0) return r;
  const int32_t date = YmdOf(d);
  return date >= kFirstDay && date <= kLastDay ? 0 : 1;
}

long ClFixedTaxReductionMgr::ClearFixedTaxReductionOf(long shainID, long key) {
  if (long r = EnsureTable(0); r < 0) return r;
  char sql[200];
  std::snprintf(sql, sizeof sql,
                "delete from CLFTRT where CLFTRT_ShainID = %ld and CLFTRT_Kind = %ld and CLFTRT_Payment = %ld", shainID,
                m_kind, key);
  long r = ClDataAcr().CallSQLWrite(1, sql, 0);
  return r < 0 ? r : 0;
}

long ClFixedTaxReductionMgr::RenumberFixedTaxReductionOf(long shainID, long kind, long key, long order) {
  if (long r = EnsureTable(0); r < 0) return r;
  char sql[200];
  std::snprintf(sql, sizeof sql,
                "update CLFTRT set CLFTRT_OrderNo = %ld where CLFTRT_ShainID = %ld and CLFTRT_Kind = %ld and "
                "CLFTRT_Payment = %ld",
                order, shainID, kind, key);
  long r = ClDataAcr().CallSQLWrite(1, sql, 0);
  return r < 0 ? r : 0;
}

long ClFixedTaxReductionMgr::StoreFixedTaxReductionOf(long shainID, long key, long order, CY preTax, CY reduction) {
  if (preTax.int64 < 0 || reduction.int64 < 0 || preTax.int64 > calc::kMaxAmount * kUnit ||
      reduction.int64 > calc::kMaxAmount * kUnit)
    return Fail(kFixedTaxBadArg, "定額減税の税額が正しくありません。");
  if (long r = ClearFixedTaxReductionOf(shainID, key); r < 0 || reduction.int64 == 0) return r;
  char sql[320];
  std::snprintf(sql, sizeof sql,
                "insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_PreTax, "
                "CLFTRT_Reduction) values (%ld, %ld, %ld, %ld, %lld, %lld)",
                shainID, m_kind, key, order, static_cast<long long>(preTax.int64 / kUnit),
                static_cast<long long>(reduction.int64 / kUnit));
  long r = ClDataAcr().CallSQLWrite(1, sql, 0);
  return r < 0 ? r : 0;
}

long ClFixedTaxReductionMgr::GetMaxOrderWithoutLastTime(long shainID, long* order) {
  if (!order) return Fail(kFixedTaxBadArg, "不正なパラメーターが渡されました。");
  Usage u;
  if (long r = UsageOf(shainID, m_kind, -1, &u); r < 0) return r;
  *order = u.maxOrderWithoutLast;
  return 0;
}

long ClFixedTaxReductionMgr::GetTotalReduction(long shainID, CY* total) {
  if (!total) return Fail(kFixedTaxBadArg, "不正なパラメーターが渡されました。");
  Usage u;
  if (long r = UsageOf(shainID, m_kind, -1, &u); r < 0) return r;
  total->int64 = u.total * kUnit;
  return 0;
}

long ClFixedTaxReductionMgr::GetTotalRemainAmountOfReduction(long shainID, CY* remain) {
  if (!remain) return Fail(kFixedTaxBadArg, "不正なパラメーターが渡されました。");
  Usage u;
  if (long r = UsageOf(shainID, m_kind, -1, &u); r < 0) return r;
  int64_t left = u.total - u.usedOthers;
  remain->int64 = (left > 0 ? left : 0) * kUnit;
  return 0;
}

long ClFixedTaxReductionMgr::GetRemainAmountOfReduction(long shainID, CY* remain) {
  if (!remain) return Fail(kFixedTaxBadArg, "不正なパラメーターが渡されました。");
  int32_t payment = 0, date = 0;
  if (long r = CurrentPayment(m_kind, &payment, &date); r < 0) return r;
  Usage u;
  if (long r = UsageOf(shainID, m_kind, payment, &u); r < 0) return r;
  int64_t left = u.total - u.usedOthers;
  remain->int64 = (left > 0 ? left : 0) * kUnit;
  return 0;
}
