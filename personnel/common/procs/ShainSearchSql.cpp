// The employee search's statement (see ShainSearchSql.h); the decisions it
// fixes are listed with the employee list's procedures (ShainData).
#include "ShainSearchSql.h"

#include <string>

#include "ClGyomuMgr.h"
#include "TblDef.h"

namespace {

// The stored date-time bounds of a "yyyymmdd" parameter.
std::string From(const std::string& v) {
  return "(substr(" + v + ", 1, 4) || '-' || substr(" + v + ", 5, 2) || '-' || substr(" + v + ", 7, 2) || ' 00:00:00')";
}
std::string To(const std::string& v) {
  return "(substr(" + v + ", 1, 4) || '-' || substr(" + v + ", 5, 2) || '-' || substr(" + v + ", 7, 2) || ' 23:59:59')";
}
std::string Range(const char* column, const char* from, const char* to) {
  return std::string("(") + column + " >= " + From(from) + " AND " + column + " <= " + To(to) + ")";
}
std::string Last(const char* column) {
  return std::string("CASE WHEN ") + column + " IS NULL THEN 1 ELSE 0 END, " + column;
}

}  // namespace

std::string ShainSearchSql(int form, int order) {
  std::string s = "SELECT " + dacr::ColumnList("SHEDT") +
                  " FROM SHEDT LEFT JOIN BUMNT ON BUMNT_DeptCode = SHEDT_BumonID WHERE "
                  "(@Fusen = 0 OR (@Fusen = 1 AND SHEDT_Fusen IN (1, 4)) OR (@Fusen = 2 AND SHEDT_Fusen IN (2, 4)) "
                  "OR (@Fusen = 4 AND SHEDT_Fusen = 4)) "
                  "AND (@Dai = 0 OR BUMNT_DaiIchiCode = @Dai) AND (@Chu = 0 OR BUMNT_ChuIchiCode = @Chu) "
                  "AND (@Sho = 0 OR BUMNT_ShoIchiCode = @Sho) AND (@Post = 0 OR SHEDT_Status = @Post) "
                  "AND SHEDT_ShainID >= @CodeFrom AND SHEDT_ShainID <= @CodeTo "
                  "AND (@Target = 0 OR (@Target = 1 AND SHEDT_TaishokuYMD IS NULL) OR "
                  "(@Target = 2 AND SHEDT_TaishokuYMD IS NOT NULL AND " +
                  Range("SHEDT_TaishokuYMD", "@RetFrom", "@RetTo") + ")) AND (@HireFrom = '' OR " +
                  Range("SHEDT_NyushaYMD", "@HireFrom", "@HireTo") + ") AND (@BirthFrom = '' OR " +
                  Range("SHEDT_BirthYMD", "@BirthFrom", "@BirthTo") +
                  ") AND (@Sex = 0 OR SHEDT_Sex = @Sex) "
                  "AND (@Kana = '' OR SHEDT_NameKana LIKE '%' || replace(replace(replace(@Kana, '!', '!!'), '%', "
                  "'!%'), '_', '!_') || '%' ESCAPE '!') "
                  "AND " +
                  ClGyomuMgr::PartTimeFilterSql("SHEDT_KinmuType", "@Part") + " ORDER BY ";
  const std::string dept =
      "COALESCE(BUMNT_DaiIchiCode, 0), COALESCE(BUMNT_ChuIchiCode, 0), COALESCE(BUMNT_ShoIchiCode, 0), SHEDT_BumonID, ";
  if (form == 1) s += dept;
  if (form == 2) s += "SHEDT_Status, ";
  switch (order) {
    case 1: s += "SHEDT_NameKana, "; break;
    case 2: s += dept; break;
    case 3: s += "SHEDT_Status, "; break;
    case 4: s += Last("SHEDT_NyushaYMD") + ", "; break;
    case 5: s += Last("SHEDT_BirthYMD") + ", "; break;
    default: break;
  }
  return s + "SHEDT_ShainID";
}
