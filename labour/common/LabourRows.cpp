// The labour-insurance rules of a header as SQL (see LabourRows.h).
#include "LabourRows.h"

namespace labour {

namespace {

// yyyymm of a date-time column held in the stored form "YYYY-MM-DD ...".
std::string MonthOfDate(const std::string& column) {
  // "2013-01-25" yields 201301. A NULL column stays NULL through the concatenation, which
  // BonusMonthSql relies on for its fallback.
  const std::string t = "CAST(" + column + " AS TEXT)";
  return "CAST(SUBSTR(" + t + ", 1, 4) || SUBSTR(" + t + ", 6, 2) AS INTEGER)";
}

}  // namespace

// "2013-01-25" becomes 20130125, so days can be compared as integers; NULL stays NULL.
std::string DayNumberSql(const std::string& column) {
  const std::string t = "CAST(" + column + " AS TEXT)";
  return "CAST(SUBSTR(" + t + ", 1, 4) || SUBSTR(" + t + ", 6, 2) || SUBSTR(" + t + ", 9, 2) AS INTEGER)";
}

std::string PayMonthSql(const char* p) {
  const std::string a(p);
  return "CASE WHEN " + a + ".PHEDT_PayEndYMD IS NULL THEN " + a + ".PHEDT_PayYM ELSE " +
         MonthOfDate(a + ".PHEDT_PayEndYMD") + " END";
}

// Tests the month as text when an end date exists: 201301 becomes '2013-01', and fixed-width
// year-month text sorts in date order. Both ends are inclusive, and each expression is pasted in
// twice, so it must be repeatable.
std::string PayMonthInSql(const char* p, const std::string& from, const std::string& to) {
  const std::string a(p);
  auto text = [](const std::string& ym) {
    const std::string t = "CAST(" + ym + " AS TEXT)";
    return "SUBSTR(" + t + ", 1, 4) || '-' || SUBSTR(" + t + ", 5, 2)";
  };
  return "CASE WHEN " + a + ".PHEDT_PayEndYMD IS NULL THEN " + a + ".PHEDT_PayYM BETWEEN " + from + " AND " + to +
         " ELSE SUBSTR(CAST(" + a + ".PHEDT_PayEndYMD AS TEXT), 1, 7) BETWEEN " + text(from) + " AND " + text(to) + " END";
}

std::string BonusMonthSql(const char* b, const char* c) {
  const std::string r = std::string(b) + ".BHEDT_ShoriYearCount", k = c;
  // Picks the calendar date by bonus number: 201302 reads BonusDate2. A number outside 1 to 5, or
  // a missing date, gives NULL, and the COALESCE then falls back to December, as 201306 / 100 *
  // 100 + 12 = 201312.
  std::string date = "CASE " + r + " % 100";
  for (int i = 1; i <= 5; ++i)
    date += " WHEN " + std::to_string(i) + " THEN " + k + ".BCLDT_BonusDate" + std::to_string(i);
  date += " END";
  return "COALESCE(" + MonthOfDate(date) + ", " + r + " / 100 * 100 + 12)";
}

// Type 2 counts as category 1 from 202004 on and as 2 up to 202003. The dated branch must stand
// before the plain one, since the first match wins; other types and NULL give 0.
std::string CategorySql(const std::string& koyoType, const std::string& month) {
  return "CASE WHEN " + koyoType + " = 1 THEN 1 WHEN " + koyoType + " = 2 AND " + month + " >= 202004 THEN 1 WHEN " +
         koyoType + " = 2 THEN 2 ELSE 0 END";
}

// Must keep the same limits as AccidentBaseSql. Class 1 is left out here but belongs to the
// employment base.
bool InAccidentBase(int shainClass, bool accidentFlag) { return accidentFlag && shainClass >= 2 && shainClass <= 8; }

// The C++ counterpart of EmploymentBaseSql; change the two together.
bool InEmploymentBase(int shainClass, int category) {
  return shainClass >= 1 && shainClass <= 8 && (category == 1 || category == 2);
}

std::string AccidentBaseSql(const std::string& shainClass, const std::string& flag) {
  return "(" + flag + " = 1 AND " + shainClass + " BETWEEN 2 AND 8)";
}

std::string EmploymentBaseSql(const std::string& shainClass, const std::string& category) {
  return "(" + shainClass + " BETWEEN 1 AND 8 AND " + category + " IN (1, 2))";
}

// NULLIF turns a header class of 0 into NULL, so the SHEDT class is used instead. If that is NULL
// too, the result is 0, which lies outside both bases.
std::string ClassSql(const char* h, const char* prefix, const char* s) {
  return "COALESCE(NULLIF(" + std::string(h) + "." + prefix + "ShainType, 0), " + s + ".SHEDT_ShainType, 0)";
}

std::string AccidentFlagSql(const char* h, const char* prefix) {
  return "CASE WHEN " + std::string(h) + "." + prefix + "ShahoShokiboCompany = 1 THEN 1 ELSE 0 END";
}

// Passing -1 as @PayFrom or @BonusFrom switches that half off. The extra conditions are appended
// straight after a WHERE clause, so each must be empty or start with " AND".
std::string BaseRowsSql(const std::string& payWhere, const std::string& bonusWhere) {
  // Each header's class, category and flag first; the rule picks the bases.
  auto rows = [](const char* prefix, const std::string& category) {
    const std::string c = ClassSql("h", prefix, "s"), flag = AccidentFlagSql("h", prefix);
    return "SELECT h." + std::string(prefix) + "ShainID AS ShainID, CASE WHEN " + EmploymentBaseSql(c, category) +
           " THEN " + category + " ELSE 0 END AS Category, CASE WHEN " + AccidentBaseSql(c, flag) +
           " THEN 1 ELSE 0 END AS Rosai, COALESCE(h." + prefix + "RoudouhokenTaishouTotal, 0) AS Wage, COALESCE(h." +
           prefix + "KoyoKinShain, 0) AS KoyoKin";
  };
  const std::string payMonth = PayMonthSql("h");
  const std::string pay = rows("PHEDT_", CategorySql("h.PHEDT_KoyoType", payMonth)) +
                          " FROM PHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID"
                          " WHERE @PayFrom <> -1 AND " + payMonth + " BETWEEN @PayFrom AND @PayTo" + payWhere;
  // The range is tested on the year-and-number key, not on the bonus month, which only decides the
  // category.
  const std::string bonus = rows("BHEDT_", CategorySql("h.BHEDT_KoyoType", BonusMonthSql("h", "c"))) +
                            " FROM BHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = h.BHEDT_ShainID"
                            " LEFT JOIN BCLDT c ON c.BCLDT_ShoriYear = h.BHEDT_ShoriYearCount / 100"
                            " WHERE @BonusFrom <> -1 AND h.BHEDT_ShoriYearCount BETWEEN @BonusFrom AND @BonusTo" +
                            bonusWhere;
  // UNION ALL keeps equal rows; a plain UNION would merge two headers with the same employee and
  // amounts and lose wages from a total.
  return pay + " UNION ALL " + bonus;
}

}  // namespace labour
