// The kqel_sp_J040_* procedures of the certificate screen, on the company
// database; every argument is a bound parameter. Decisions they fix:
// - SyainData filters as the employee list's search (its code, date, kana
//   and note rules), without birth date, sex or part-time conditions; rows
//   by employee code.
// - WorkTime(code, 1, 2): time row 2 of standard 1 of the employee's work
//   group; the kind is the standard's working-time unit (0 start and end,
//   otherwise a number of hours); times not set are -1.
// - Address, Assign and Nenshu give the employee's latest entry of the
//   section (highest display order). Assign always gives one row for an
//   existing employee: the affiliation is the department of the employee
//   record, the other texts empty when there is no entry.
// - Gakureki (at most 10 taken) and Shokureki (at most 15) give the
//   entries newest first (by the entry's date, then display order), from
//   the given year-month on (0: all; an entry without a date then drops).
#include "J040Procs.h"

#include <mutex>
#include <string>

#include "common/procs/ShainSearchSql.h"
#include "db/procs.h"

namespace {

// The text of item @<param> of the same entry as e.
std::string Of(const char* param, const char* column = "SSIMT_TextValue1") {
  return std::string("(SELECT v.") + column + " FROM SSIMT v WHERE v.SSIMT_ShainID = e.SSIMT_ShainID AND "
         "v.SSIMT_HistoryID = e.SSIMT_HistoryID AND v.SSIMT_DispOrder = e.SSIMT_DispOrder AND v.SSIMT_DiscreteNo = @" +
         param + ")";
}
// The entries of the section of item @<param> of employee @S.
std::string Entries(const char* param) {
  return std::string("(SELECT DISTINCT SSIMT_ShainID, SSIMT_HistoryID, SSIMT_DispOrder FROM SSIMT WHERE SSIMT_ShainID "
                     "= @S AND SSIMT_HistoryID = CAST(@") +
         param + " / 1000 AS INTEGER)) e";
}
std::string Latest(const char* param) {
  return Entries(param) + " WHERE e.SSIMT_DispOrder = (SELECT max(m.SSIMT_DispOrder) FROM SSIMT m WHERE "
                          "m.SSIMT_ShainID = @S AND m.SSIMT_HistoryID = e.SSIMT_HistoryID)";
}
// Entries from year-month @F on (0 all), newest first, by the date of item @<param>.
std::string History(const char* date, const std::string& columns) {
  const std::string d = Of(date, "SSIMT_DateValue1");
  return "SELECT 0, " + d + ", " + columns + " FROM " + Entries(date) + " WHERE @F = 0 OR CAST(substr(" + d +
         ", 1, 4) || substr(" + d + ", 6, 2) AS INTEGER) >= @F ORDER BY CASE WHEN " + d + " IS NULL THEN 1 ELSE 0 END, " +
         d + " DESC, e.SSIMT_DispOrder DESC";
}
std::string Text(const char* param) { return "COALESCE(" + Of(param) + ", '')"; }

std::string SyainSql() {
  std::string s = ShainSearchSql(0, 0);
  auto put = [&s](const std::string& name, const std::string& value) {
    for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + value.size()))
      s.replace(at, name.size(), value);
  };
  put("@BirthFrom", "''"), put("@BirthTo", "''"), put("@Sex", "0"), put("@Part", "0");
  return "SELECT SHEDT_Fusen, SHEDT_ShainID, SHEDT_Name, SHEDT_BumonID, SHEDT_WorkGroupID, SHEDT_NyushaYMD, "
         "SHEDT_TaishokuYMD FROM (" +
         s + ") j040s ORDER BY SHEDT_ShainID";
}

void Register() {
  using wpdb::RegisterSqlProcedure;
  RegisterSqlProcedure("kqel_sp_J040_SyainData",
                       {"Fusen", "Dai", "Chu", "Sho", "Post", "CodeFrom", "CodeTo", "Target", "HireFrom", "HireTo",
                        "RetFrom", "RetTo", "Kana"},
                       SyainSql());
  RegisterSqlProcedure("kqel_sp_J040_KaisyaInfo", {},
                       "SELECT COMPT_CompanyName, COMPT_CompanyAddress1, COMPT_CompanyAddress2, COMPT_CompanyTel, "
                       "COMPT_JigyonushiStatusName, COMPT_JigyonushiName FROM COMPT ORDER BY COMPT_CompanyID LIMIT 1");
  const std::string dept =
      "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode, BUMNT_DeptName FROM BUMNT WHERE ";
  RegisterSqlProcedure("kqel_sp_J040_BumonInfo", {"B"}, dept + "BUMNT_DeptCode = @B");
  RegisterSqlProcedure("kqel_sp_J040_BumonInfo2", {"D", "C", "K"},
                       dept + "BUMNT_DaiIchiCode = @D AND BUMNT_ChuIchiCode = @C AND BUMNT_ShoIchiCode = @K");
  RegisterSqlProcedure(
      "kqel_sp_J040_WorkTime", {"S", "Std", "Row"},
      "SELECT COALESCE(d.SSTDT_WorkManage, 0), COALESCE(t.STDTT_StartTime, -1), COALESCE(t.STDTT_EndTime, -1), "
      "COALESCE(t.STDTT_TimeSetting, -1) FROM SHEDT s JOIN SSTDT d ON d.SSTDT_GroupID = s.SHEDT_WorkGroupID AND "
      "d.SSTDT_StdID = @Std LEFT JOIN STDTT t ON t.STDTT_GroupID = d.SSTDT_GroupID AND t.STDTT_StdID = d.SSTDT_StdID "
      "AND t.STDTT_StdTimeCode = @Row WHERE s.SHEDT_ShainID = @S");
  RegisterSqlProcedure("kqel_sp_J040_PrintDataSub", {"S"},
                       "SELECT SHEDT_Name, SHEDT_NameKana, SHEDT_BirthYMD, SHEDT_Sex, SHEDT_NyushaYMD, "
                       "SHEDT_TaishokuYMD, SHEDT_TaishokuReson FROM SHEDT WHERE SHEDT_ShainID = @S");
  RegisterSqlProcedure("kqel_sp_J040_Gakureki", {"S", "F", "ID", "IK", "IS"},
                       History("ID", Text("IS") + ", " + Text("IK")));
  RegisterSqlProcedure("kqel_sp_J040_Shokureki", {"S", "F", "ID", "IC"}, History("ID", Text("IC")));
  RegisterSqlProcedure("kqel_sp_J040_Address", {"S", "ID", "IZ", "I1", "I2", "IT", "IM"},
                       "SELECT 0, " + Of("ID", "SSIMT_DateValue1") + ", " + Text("IZ") + ", " + Text("I1") + ", " +
                           Text("I2") + ", " + Text("IT") + ", " + Text("IM") + " FROM " + Latest("ID"));
  RegisterSqlProcedure(
      "kqel_sp_J040_Assign", {"S", "ID", "IB", "IP", "IK"},
      "SELECT 0, a.d, COALESCE(a.b, ''), COALESCE(BUMNT_DeptName, ''), COALESCE(a.p, ''), COALESCE(a.k, '') FROM "
      "SHEDT LEFT JOIN BUMNT ON BUMNT_DeptCode = SHEDT_BumonID LEFT JOIN (SELECT " +
          Of("ID", "SSIMT_DateValue1") + " AS d, " + Of("IB") + " AS b, " + Of("IP") + " AS p, " + Of("IK") +
          " AS k FROM " + Latest("ID") + ") a ON 1 = 1 WHERE SHEDT_ShainID = @S");
  RegisterSqlProcedure("kqel_sp_J040_Nenshu", {"S", "ID", "IA"},
                       "SELECT 0, " + Of("ID", "SSIMT_DateValue1") + ", COALESCE(" + Of("IA", "SSIMT_AmountValue1") +
                           ", 0) FROM " + Latest("ID"));
}

}  // namespace

void J040RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, Register);
}
