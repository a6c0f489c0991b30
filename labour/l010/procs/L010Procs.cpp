// The wage-base tally's procedures (kwen_sp_L010_*), portable SQL with
// every argument bound:
// - GetBumonInfo(Dept): the three level codes and the id of the department;
//   GetBumonCode1(Dai), GetBumonCode2(Dai, Chu): the departments under the
//   codes (the one of the codes itself included), in code order.
// - GetPayData3(Start, End), GetPayData4(Dept, Start, End): one row per
//   employee and month of [Start, End]: each pay header in its closing
//   month (common/LabourRows.h), and, with wage 0, each employee employed
//   on the last day of a month without one, as the conditions dialog tells
//   the clerk. The category is the header's ShainType (the master's for a
//   month without a header), the accident flag the header's own copy (the
//   master's likewise), the department the header's BumonID (the master's
//   likewise); Dept keeps the rows of that department alone.
// - GetBonusCalendar(Y1, Y2): the bonus calendar rows of those years.
// - GetBonusData3(From, To), GetBonusData4(Dept, From, To): the bonus
//   headers of the rounds in [From, To].
// - GetCompany: the company row, the office number parts as numbers.
#include "L010Procs.h"

#include <mutex>
#include <string>

#include "common/LabourRows.h"
#include "db/procs.h"

namespace {

std::string L010Number(const std::string& column) {
  return "CASE WHEN TRIM(COALESCE(" + column + ", '')) = '' THEN 0 ELSE CAST(TRIM(" + column + ") AS INTEGER) END";
}

// `dept` true: the rows of department @Dept alone, the filter inside each
// part so that a pass reads only its department's employees. The headers
// are read once (hdr: those counted here and those of the department's
// employees, which tell the months they were paid), the employees' dates
// become day numbers once each (emp), and a month without a header is
// found by one number per employee and month in the list of those paid.
std::string L010PaySql(bool dept) {
  const std::string payMonth = labour::PayMonthSql("h");
  const std::string hire = labour::DayNumberSql("s.SHEDT_NyushaYMD"), leave = labour::DayNumberSql("s.SHEDT_TaishokuYMD");
  const std::string y = "(m.ym / 100)";
  // The months of the period with their last days.
  const std::string months =
      "WITH RECURSIVE m(ym) AS (SELECT CAST(@Start AS INTEGER) UNION ALL SELECT CASE WHEN ym % 100 = 12 THEN ym + 89"
      " ELSE ym + 1 END FROM m WHERE ym < CAST(@End AS INTEGER)),"
      " d(ym, last) AS (SELECT m.ym, m.ym * 100 + CASE m.ym % 100 WHEN 2 THEN CASE WHEN " + y + " % 4 = 0 AND (" + y +
      " % 100 <> 0 OR " + y + " % 400 = 0) THEN 29 ELSE 28 END WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30"
      " WHEN 11 THEN 30 ELSE 31 END FROM m),"
      " emp(ShainID, Bumon, Category, Rosai, KoyoType, Hired, LeftOn) AS MATERIALIZED (SELECT s.SHEDT_ShainID,"
      " s.SHEDT_BumonID, COALESCE(s.SHEDT_ShainType, 0), CASE WHEN s.SHEDT_RosaiType = 1 THEN 1 ELSE 0 END,"
      " s.SHEDT_KoyoType, COALESCE(" + hire + ", 0), COALESCE(" + leave + ", 99999999) FROM SHEDT s" +
      (dept ? " WHERE s.SHEDT_BumonID = @Dept" : "") + "),";
  // The master's columns of a header: for the whole company from emp (every
  // employee, a small table), for a department from SHEDT (emp holds the
  // department's employees only).
  const std::string bumon = dept ? "s.SHEDT_BumonID" : "s.Bumon", category = dept ? "s.SHEDT_ShainType" : "s.Category";
  const std::string master = dept ? "SHEDT s ON s.SHEDT_ShainID" : "emp s ON s.ShainID";
  const std::string headers =
      " hdr(YM, ShainID, Dept, Category, Rosai, Wage, Kind, Own) AS MATERIALIZED (SELECT " + payMonth + ","
      " h.PHEDT_ShainID, COALESCE(h.PHEDT_BumonID, " + bumon + "), COALESCE(NULLIF(h.PHEDT_ShainType, 0), " +
      category + ", 0), " + labour::AccidentFlagSql("h", "PHEDT_") + ", COALESCE(h.PHEDT_RoudouhokenTaishouTotal, 0), " +
      labour::CategorySql("h.PHEDT_KoyoType", payMonth) + ", " +
      (dept ? "CASE WHEN s.SHEDT_BumonID = @Dept THEN 1 ELSE 0 END" : "1") + " FROM PHEDT h LEFT JOIN " + master +
      " = h.PHEDT_ShainID WHERE " + labour::PayMonthInSql("h", "@Start", "@End") +
      (dept ? " AND (COALESCE(h.PHEDT_BumonID, s.SHEDT_BumonID) = @Dept OR s.SHEDT_BumonID = @Dept)" : "") + ") ";
  const std::string pay = "SELECT YM, ShainID, Dept, Category, Rosai, Wage, Kind FROM hdr" +
                          std::string(dept ? " WHERE Dept = @Dept" : "");
  const std::string unpaid =
      "SELECT d.ym, e.ShainID, e.Bumon, e.Category, e.Rosai, 0, " + labour::CategorySql("e.KoyoType", "d.ym") +
      " FROM d CROSS JOIN emp e WHERE e.Hired <= d.last AND e.LeftOn >= d.last AND CAST(e.ShainID AS BIGINT) * 1000000"
      " + d.ym NOT IN (SELECT CAST(p.ShainID AS BIGINT) * 1000000 + p.YM FROM hdr p WHERE p.Own = 1)";
  return months + headers + "SELECT t.YM, t.ShainID, t.Dept, t.Category, t.Rosai, t.Wage, t.Kind FROM (" + pay +
         " UNION ALL " + unpaid + ") t ORDER BY 1, 2";
}

std::string L010BonusSql(const std::string& deptWhere) {
  return "SELECT t.Round, t.ShainID, t.Dept, t.Category, t.Rosai, t.Wage, t.Kind FROM ("
         "SELECT h.BHEDT_ShoriYearCount AS Round, h.BHEDT_ShainID AS ShainID,"
         " COALESCE(h.BHEDT_BumonID, s.SHEDT_BumonID) AS Dept,"
         " " + labour::ClassSql("h", "BHEDT_", "s") + " AS Category, " + labour::AccidentFlagSql("h", "BHEDT_") +
         " AS Rosai,"
         " COALESCE(h.BHEDT_RoudouhokenTaishouTotal, 0) AS Wage, " +
         labour::CategorySql("h.BHEDT_KoyoType", labour::BonusMonthSql("h", "c")) +
         " AS Kind FROM BHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = h.BHEDT_ShainID"
         " LEFT JOIN BCLDT c ON c.BCLDT_ShoriYear = h.BHEDT_ShoriYearCount / 100"
         " WHERE h.BHEDT_ShoriYearCount BETWEEN @From AND @To) t" + deptWhere + " ORDER BY 1, 2";
}

const char kL010Bumon[] =
    "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode FROM BUMNT";
const char kL010BumonOrder[] = " ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode";

}  // namespace

void L010RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string bumon = kL010Bumon;
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBumonInfo", {"Dept"}, bumon + " WHERE BUMNT_DeptCode = @Dept");
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBumonCode1", {"Dai"},
                               bumon + " WHERE BUMNT_DaiIchiCode = @Dai" + kL010BumonOrder);
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBumonCode2", {"Dai", "Chu"},
                               bumon + " WHERE BUMNT_DaiIchiCode = @Dai AND BUMNT_ChuIchiCode = @Chu" + kL010BumonOrder);
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetPayData3", {"Start", "End"}, L010PaySql(false));
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetPayData4", {"Dept", "Start", "End"}, L010PaySql(true));
    std::string cal = "SELECT BCLDT_ShoriYear";
    for (int i = 1; i <= 5; ++i) cal += ", BCLDT_BonusDate" + std::to_string(i);
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBonusCalendar", {"Y1", "Y2"},
                               cal + " FROM BCLDT WHERE BCLDT_ShoriYear BETWEEN @Y1 AND @Y2 ORDER BY BCLDT_ShoriYear");
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBonusData3", {"From", "To"}, L010BonusSql(""));
    wpdb::RegisterSqlProcedure("kwen_sp_L010_GetBonusData4", {"Dept", "From", "To"},
                               L010BonusSql(" WHERE t.Dept = @Dept"));
    wpdb::RegisterSqlProcedure(
        "kwen_sp_L010_GetCompany", {},
        "SELECT COMPT_CompanyName, COMPT_CompanyZipCode, COMPT_CompanyAddress1, COMPT_CompanyAddress2, COMPT_CompanyTel,"
        " COMPT_JigyonushiName, " + L010Number("COMPT_KoyoCompanyNo1") + ", " + L010Number("COMPT_KoyoCompanyNo2") +
            ", " + L010Number("COMPT_KoyoCompanyNo3") +
            ", COMPT_RodoNoFuken, COMPT_RodoNoShoshou, COMPT_RodoNoShokatsu, COMPT_RodoNoKikanNo, COMPT_RodoNoEdaNo"
            " FROM COMPT");
  });
}
