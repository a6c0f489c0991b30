// The labour-insurance rules of a header as SQL (see LabourRows.h).
#include "LabourRows.h"

namespace labour {

namespace {

// yyyymm of a date-time column held in the stored form "YYYY-MM-DD ...".
std::string MonthOfDate(const std::string& column) {
  const std::string t = "CAST(" + column + " AS TEXT)";
  return "CAST(SUBSTR(" + t + ", 1, 4) || SUBSTR(" + t + ", 6, 2) AS INTEGER)";
}

}  // namespace

std::string DayNumberSql(const std::string& column) {
  const std::string t = "CAST(" + column + " AS TEXT)";
  return "CAST(SUBSTR(" + t + ", 1, 4) || SUBSTR(" + t + ", 6, 2) || SUBSTR(" + t + ", 9, 2) AS INTEGER)";
}

std::string PayMonthSql(const char* p) {
  const std::string a(p);
  return "CASE WHEN " + a + ".PHEDT_PayEndYMD IS NULL THEN " + a + ".PHEDT_PayYM ELSE " +
         MonthOfDate(a + ".PHEDT_PayEndYMD") + " END";
}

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
  std::string date = "CASE " + r + " % 100";
  for (int i = 1; i <= 5; ++i)
    date += " WHEN " + std::to_string(i) + " THEN " + k + ".BCLDT_BonusDate" + std::to_string(i);
  date += " END";
  return "COALESCE(" + MonthOfDate(date) + ", " + r + " / 100 * 100 + 12)";
}

std::string CategorySql(const std::string& koyoType, const std::string& month) {
  return "CASE WHEN " + koyoType + " = 1 THEN 1 WHEN " + koyoType + " = 2 AND " + month + " >= 202004 THEN 1 WHEN " +
         koyoType + " = 2 THEN 2 ELSE 0 END";
}

std::string BaseRowsSql(const std::string& payWhere, const std::string& bonusWhere) {
  const std::string payMonth = PayMonthSql("h");
  const std::string pay =
      "SELECT h.PHEDT_ShainID AS ShainID, " + CategorySql("h.PHEDT_KoyoType", payMonth) +
      " AS Category, CASE WHEN s.SHEDT_RosaiType = 1 THEN 1 ELSE 0 END AS Rosai,"
      " COALESCE(h.PHEDT_RoudouhokenTaishouTotal, 0) AS Wage, COALESCE(h.PHEDT_KoyoKinShain, 0) AS KoyoKin"
      " FROM PHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID"
      " WHERE @PayFrom <> -1 AND " + payMonth + " BETWEEN @PayFrom AND @PayTo" + payWhere;
  const std::string bonus =
      "SELECT h.BHEDT_ShainID, " + CategorySql("h.BHEDT_KoyoType", BonusMonthSql("h", "c")) +
      ", CASE WHEN h.BHEDT_ShahoShokiboCompany = 1 THEN 1 ELSE 0 END,"
      " COALESCE(h.BHEDT_RoudouhokenTaishouTotal, 0), COALESCE(h.BHEDT_KoyoKinShain, 0)"
      " FROM BHEDT h LEFT JOIN BCLDT c ON c.BCLDT_ShoriYear = h.BHEDT_ShoriYearCount / 100"
      " WHERE @BonusFrom <> -1 AND h.BHEDT_ShoriYearCount BETWEEN @BonusFrom AND @BonusTo" + bonusWhere;
  return pay + " UNION ALL " + bonus;
}

}  // namespace labour
