// The kqel_sp_J090_* procedures of the employee analysis tables; every
// argument is a bound parameter. Decisions they fix:
// - departments come large -> middle -> small by their three codes, so a
//   department stands before its children; positions by display order,
//   then sub id; employees and every source set by employee code, then
//   period (year-month, year x 100 + round, the entry's year).
// - ShainData: (large, middle, small) codes 0 = any; post 0 = any; status
//   1 employed (no retirement date), 2 retired; sticky-note code 1/2/4 =
//   note 1 / note 2 / both (SHEDT_Fusen 4 holds both).
// - ReadSsimtYearInfo: the annual-income entries (the rows of the given
//   year item) whose year lies in the range; Income: one row of the given
//   amount and date items of one entry (a missing value: 0, no date).
// - GeTKRYST and GetKDBKT read the management database: the logged-in
//   user's row and the company row of a number.
#include "J090Procs.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "_CLoginMgr.h"
#include "TblDef.h"
#include "db/procs.h"
#include "win/codepage.h"
#include "win/oledate.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

// The calendar year of a stored date: text "yyyy-..." or an OLE day count.
long J090YearOf(const Value& v) {
  if (v.kind == Value::Text && v.s.size() >= 4) return std::atol(v.s.substr(0, 4).c_str());
  if (v.kind == Value::Real || v.kind == Value::Int) {
    wp::DateParts p{};
    if (wp::DateToParts(v.kind == Value::Real ? v.d : static_cast<double>(v.i), &p)) return p.year;
  }
  return 0;
}

std::vector<std::string> J090ColumnNames(const char* table) {
  const dacr::TableDef* t = dacr::FindTable(table);
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t->columnCount; ++i) v.push_back(std::string(t->table) + "_" + t->columns[i].name);
  return v;
}

void J090SsimYears(ProcContext& ctx, const std::vector<Value>& a) {
  const long from = static_cast<long>(a.at(1).i), to = static_cast<long>(a.at(2).i);
  std::vector<wpdb::Row> rows = ctx.Query("SELECT " + dacr::ColumnList("SSIMT") +
                                              " FROM SSIMT WHERE SSIMT_DiscreteNo = ? ORDER BY SSIMT_ShainID, "
                                              "SSIMT_DateValue1, SSIMT_DispOrder",
                                          {a.at(0)});
  const dacr::TableDef* t = dacr::FindTable("SSIMT");
  size_t dateCol = 0;
  for (uint32_t i = 0; i < t->columnCount; ++i)
    if (std::string(t->columns[i].name) == "DateValue1") dateCol = i;
  std::vector<wpdb::Row> out;
  for (wpdb::Row& r : rows) {
    long y = J090YearOf(r.at(dateCol));
    if (y >= from && y <= to) out.push_back(std::move(r));
  }
  ctx.Return(J090ColumnNames("SSIMT"), std::move(out));
}

void J090Income(ProcContext& ctx, const std::vector<Value>& a) {
  std::map<int64_t, wpdb::Row> values;
  for (wpdb::Row& r : ctx.Query("SELECT SSIMT_DiscreteNo, SSIMT_AmountValue1, SSIMT_DateValue1 FROM SSIMT WHERE "
                                "SSIMT_ShainID = ? AND SSIMT_HistoryID = 1080 AND SSIMT_DispOrder = ?",
                                {a.at(0), a.at(1)}))
    values[r[0].i] = std::move(r);
  wpdb::Row row;
  std::vector<std::string> names;
  for (size_t i = 2; i < a.size() && i < 24; ++i) {
    auto v = values.find(a[i].i);
    const bool date = i >= 19;
    if (v == values.end()) row.push_back(date ? Value() : Value::Of(0));
    else row.push_back(date ? v->second[2] : v->second[1]);
    names.push_back((date ? "D" : "A") + std::to_string(i - 2));
  }
  ctx.Return(names, {row});
}

void J090User(ProcContext& ctx, const std::vector<Value>&) {
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  ctx.Return(J090ColumnNames("KRYST"),
             ctx.Query("SELECT " + dacr::ColumnList("KRYST") + " FROM KRYST WHERE KRYST_UserId = ?",
                       {Value::OfText(wp::Cp932ToUtf8(user))}));
}

void J090Register() {
  const std::string dept = "SELECT " + dacr::ColumnList("BUMNT") + " FROM BUMNT";
  const std::string order = " ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode";
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBumnInfoAll", {}, dept + order);
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBumnInfoDai", {"D"}, dept + " WHERE BUMNT_DaiIchiCode = @D" + order);
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBumnInfoChu", {"D", "C"},
                 dept + " WHERE BUMNT_DaiIchiCode = @D AND BUMNT_ChuIchiCode = @C" + order);
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBumnInfoSho", {"D", "C", "S"},
                 dept + " WHERE BUMNT_DaiIchiCode = @D AND BUMNT_ChuIchiCode = @C AND BUMNT_ShoIchiCode = @S" + order);
  const std::string imdt = "SELECT " + dacr::ColumnList("IMDTT") + " FROM IMDTT WHERE IMDTT_ItemID = @I";
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadImdtInfoAll", {"I"}, imdt + " ORDER BY IMDTT_DispOrder, IMDTT_SubID");
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadImdtInfo", {"I", "S"}, imdt + " AND IMDTT_SubID = @S");
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ShainData", {"Dai", "Chu", "Sho", "Post", "Status", "Fusen"},
                 "SELECT " + dacr::ColumnList("SHEDT") +
                     " FROM SHEDT LEFT JOIN BUMNT ON BUMNT_DeptCode = SHEDT_BumonID WHERE "
                     "(@Dai = 0 OR BUMNT_DaiIchiCode = @Dai) AND (@Chu = 0 OR BUMNT_ChuIchiCode = @Chu) "
                     "AND (@Sho = 0 OR BUMNT_ShoIchiCode = @Sho) AND (@Post = 0 OR SHEDT_Status = @Post) "
                     "AND (@Status = 0 OR (@Status = 1 AND SHEDT_TaishokuYMD IS NULL) OR "
                     "(@Status = 2 AND SHEDT_TaishokuYMD IS NOT NULL)) "
                     "AND (@Fusen = 0 OR (@Fusen = 1 AND SHEDT_Fusen IN (1, 4)) OR (@Fusen = 2 AND SHEDT_Fusen IN "
                     "(2, 4)) OR (@Fusen = 4 AND SHEDT_Fusen = 4)) ORDER BY SHEDT_ShainID");
  wpdb::RegisterNativeProcedure("kqel_sp_J090_ReadSsimtYearInfo", {"I", "F", "T"}, J090SsimYears);
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadSknttInfo", {"F", "T"},
                 "SELECT " + dacr::ColumnList("SKNTT") +
                     " FROM SKNTT WHERE SKNTT_KinYM >= @F AND SKNTT_KinYM <= @T ORDER BY SKNTT_ShainID, SKNTT_KinYM");
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadPhedInfo", {"F", "T"},
                 "SELECT " + dacr::ColumnList("PHEDT") +
                     " FROM PHEDT WHERE PHEDT_PayYM >= @F AND PHEDT_PayYM <= @T ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBhedInfo", {"F", "T"},
                 "SELECT " + dacr::ColumnList("BHEDT") +
                     " FROM BHEDT WHERE BHEDT_ShoriYearCount >= @F AND BHEDT_ShoriYearCount <= @T ORDER BY "
                     "BHEDT_ShainID, BHEDT_ShoriYearCount");
  wpdb::RegisterSqlProcedure("kqel_sp_J090_ReadBcldInfo", {"F", "T"},
                 "SELECT " + dacr::ColumnList("BCLDT") +
                     " FROM BCLDT WHERE BCLDT_ShoriYear >= @F AND BCLDT_ShoriYear <= @T ORDER BY BCLDT_ShoriYear");
  std::vector<std::string> income = {"S", "R"};
  for (int i = 0; i < 22; ++i) income.push_back("I" + std::to_string(i));
  wpdb::RegisterNativeProcedure("kqel_sp_J090_Income", income, J090Income);
  wpdb::RegisterNativeProcedure("kqel_sp_J090_GeTKRYST", {}, J090User);
  wpdb::RegisterSqlProcedure("kqel_sp_J090_GetKDBKT", {"C"},
                 "SELECT " + dacr::ColumnList("KDBKT") + " FROM KDBKT WHERE KDBKT_CompanyId = @C");
}

}  // namespace

void J090RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, J090Register);
}
