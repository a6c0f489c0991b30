// The procedures of the employee roster (K070); every argument is a bound
// parameter. Decisions they fix:
// - GetData: SHEDT LEFT JOIN BUMNT on the employee's department and the
//   position list (IMDTT item 1014) on SHEDT_Status; code from, code to
//   (0 = open), pay group, the three section codes (each 0 = any), the
//   phonetic name as a LIKE pattern when its flag is set, sex, position
//   (0 = any), each date range only when its flag is nonzero (yyyymmdd,
//   a missing date never matches a given range), status 1 without a
//   retirement date, 2 with one. The age in days is the program's local
//   date less the birth date (0 without one). Columns as the roster's row,
//   column 14 SHEDT_Gakureki, 15 SHEDT_NameKana; in code order.
// - GetSectionCode: the large, middle and small codes of a department.
#include "K070Procs.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "db/procs.h"
#include "win/oledate.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

long K070Number(const Value& v) {
  if (v.kind == Value::Int) return static_cast<long>(v.i);
  if (v.kind == Value::Real) return static_cast<long>(v.d);
  if (v.kind == Value::Text) return std::atol(v.s.c_str());
  return 0;
}

// yyyymmdd of a stored date (text "yyyy-mm-dd ..." or an OLE day count);
// 0 for none.
long K070Ymd(const Value& v) {
  if (v.kind == Value::Text && v.s.size() >= 10)
    return std::atol(v.s.substr(0, 4).c_str()) * 10000 + std::atol(v.s.substr(5, 2).c_str()) * 100 +
           std::atol(v.s.substr(8, 2).c_str());
  if (v.kind == Value::Real || v.kind == Value::Int)
    return wp::DateToYmd(v.kind == Value::Real ? v.d : static_cast<double>(v.i));
  return 0;
}


double K070Today() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return wp::YmdToDate((tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday);
}

void K070GetData(ProcContext& ctx, const std::vector<Value>& a) {
  long n[23];
  for (int i = 0; i < 23; ++i) n[i] = i == 6 ? 0 : K070Number(a.at(size_t(i)));
  const Value kana = a.at(6).kind == Value::Text ? a.at(6) : Value::OfText("");
  const auto I = [](long v) { return Value::Of(v); };
  std::vector<wpdb::Row> rows = ctx.Query(
      "SELECT S.SHEDT_ShainID, S.SHEDT_Name, S.SHEDT_BirthYMD, S.SHEDT_NyushaYMD, COALESCE(D.BUMNT_DeptName, ''), 0, "
      "S.SHEDT_TaishokuYMD, S.SHEDT_Zipcode, S.SHEDT_Address1, S.SHEDT_Tel1, COALESCE(S.SHEDT_Sex, 0), "
      "S.SHEDT_Address2, COALESCE(Y.IMDTT_DetailName, ''), S.SHEDT_Gakureki, S.SHEDT_NameKana, "
      "COALESCE(S.SHEDT_BumonID, 0) FROM SHEDT S LEFT JOIN BUMNT D ON D.BUMNT_DeptCode = S.SHEDT_BumonID LEFT JOIN "
      "IMDTT Y ON Y.IMDTT_ItemID = 1014 AND Y.IMDTT_SubID = S.SHEDT_Status WHERE S.SHEDT_ShainID >= ? AND (? = 0 OR "
      "S.SHEDT_ShainID <= ?) AND (? = 0 OR COALESCE(S.SHEDT_GroupID, 0) = ?) AND (? = 0 OR D.BUMNT_DaiIchiCode = ?) "
      "AND (? = 0 OR D.BUMNT_ChuIchiCode = ?) AND (? = 0 OR D.BUMNT_ShoIchiCode = ?) AND (? = 0 OR S.SHEDT_NameKana "
      "LIKE ?) AND (? = 0 OR COALESCE(S.SHEDT_Sex, 0) = ?) AND (? = 0 OR COALESCE(S.SHEDT_Status, 0) = ?) AND (? = 0 "
      "OR (? = 1 AND S.SHEDT_TaishokuYMD IS NULL) OR (? = 2 AND S.SHEDT_TaishokuYMD IS NOT NULL)) ORDER BY "
      "S.SHEDT_ShainID",
      {I(n[0]), I(n[1]), I(n[1]), I(n[2]), I(n[2]), I(n[3]), I(n[3]), I(n[4]), I(n[4]), I(n[5]), I(n[5]), I(n[22]),
       kana, I(n[7]), I(n[7]), I(n[8]), I(n[8]), I(n[15]), I(n[15]), I(n[15])});
  // (argument of the date, its flag, column): hire, retirement, birth.
  const struct {
    int from, to, fromFlag, toFlag, column;
  } ranges[3] = {{9, 10, 16, 17, 3}, {11, 12, 18, 19, 6}, {13, 14, 20, 21, 2}};
  const double today = K070Today();
  std::vector<wpdb::Row> out;
  for (wpdb::Row& r : rows) {
    bool keep = true;
    for (const auto& g : ranges) {
      const long ymd = K070Ymd(r.at(size_t(g.column)));
      if (n[g.fromFlag] != 0 && (ymd == 0 || ymd < n[g.from])) keep = false;
      if (n[g.toFlag] != 0 && (ymd == 0 || ymd > n[g.to])) keep = false;
    }
    if (!keep) continue;
    const long birth = K070Ymd(r.at(2));
    r.at(5) = Value::Of(birth ? static_cast<int64_t>(today - wp::YmdToDate(birth)) : 0);
    out.push_back(std::move(r));
  }
  ctx.Return({"ShainID", "Name", "BirthYMD", "NyushaYMD", "DeptName", "AgeDays", "TaishokuYMD", "Zipcode",
              "Address1", "Tel1", "Sex", "Address2", "YakuName", "Gakureki", "NameKana", "BumonID"},
             std::move(out));
}

void K070Register() {
  std::vector<std::string> params;
  for (int i = 1; i <= 23; ++i) params.push_back("A" + std::to_string(i));
  wpdb::RegisterNativeProcedure("kwen_sp_K070_GetData", params, K070GetData);
  wpdb::RegisterSqlProcedure("kwen_sp_K070_GetSectionCode", {"D"},
                             "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode FROM BUMNT WHERE "
                             "BUMNT_DeptCode = @D");
}

}  // namespace

void K070RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, K070Register);
}
