// The kqel_sp_J100_* procedures of the work-group screen, on the company
// database: every argument a bound parameter. CreateGCALT is C++: it makes
// one calendar row per day of its range.
#include "J100Procs.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "TblDef.h"
#include "db/procs.h"

namespace {

using wpdb::Value;

// Days since 1970-01-01 of a civil date, and back.
long DaysFrom(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void CivilFrom(long z, int* y, int* m, int* d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}
bool ParseDay(const Value& v, long* days) {
  int y = 0, m = 0, d = 0;
  if (v.kind != Value::Text || std::sscanf(v.s.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 ||
      d > 31)
    return false;
  *days = DaysFrom(y, m, d);
  return true;
}
std::string J100ProcsDayText(long days) {
  int y, m, d;
  CivilFrom(days, &y, &m, &d);
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d 00:00:00", y, m, d);
  return b;
}
Value AsText(const Value& v) { return v.kind == Value::Text ? v : Value::OfText(""); }

// (first day, last day, group, applied start, applied end, memo 1, memo 2,
// seven standards from Sunday, their seven names): a row per day; position
// 1 of the week is Sunday, and GCALT_WeekDay holds that position.
}  // namespace

void J100CreateGcalt(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 21) throw std::runtime_error("kqel_sp_J100_CreateGCALT takes 21 arguments");
  long first = 0, last = 0;
  if (!ParseDay(a[0], &first) || !ParseDay(a[1], &last)) throw std::runtime_error("invalid calendar range");
  const std::string head =
      "INSERT INTO GCALT (GCALT_GroupID, GCALT_CalYMD, GCALT_AppliedStartYMD, GCALT_AppliedEndYMD, GCALT_WeekDay, "
      "GCALT_StdID, GCALT_StdName, GCALT_CalMemo1, GCALT_CalMemo2) VALUES ";
  const size_t chunk = 100;
  for (long day = first; day <= last; day += chunk) {
    std::string sql = head;
    std::vector<Value> v;
    for (long k = day; k <= last && k < day + static_cast<long>(chunk); ++k) {
      // 1970-01-01 was a Thursday: position 5 with Sunday as 1.
      const int pos = static_cast<int>(((k % 7) + 7 + 4) % 7);
      sql += k == day ? "(?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?)";
      v.insert(v.end(), {a[2], Value::OfText(J100ProcsDayText(k)), AsText(a[3]), AsText(a[4]), Value::Of(pos + 1),
                         a[7 + pos], AsText(a[14 + pos]), AsText(a[5]), AsText(a[6])});
    }
    ctx.Exec(sql, v);
  }
}

void J100RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, J100RegisterProceduresAgain);
}

void J100RegisterProceduresAgain() {
  {
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_GetGroup", {},
        "SELECT SGRPT_GroupID, SGRPT_GroupName, SGRPT_WorkCloseDay, SGRPT_DayChangeTime FROM SGRPT "
        "ORDER BY SGRPT_GroupID");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_GetSgrptInfo", {},
                               "SELECT " + dacr::ColumnList("SGRPT") + " FROM SGRPT ORDER BY SGRPT_GroupID");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_InsertSGRPT", {"G", "Name", "Close", "Change", "Value"},
                               "INSERT INTO SGRPT (SGRPT_GroupID, SGRPT_GroupName, SGRPT_WorkCloseDay, "
                               "SGRPT_DayChangeTime, SGRPT_GroupValue) VALUES (@G, @Name, @Close, "
                               "@Change, @Value)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_InsertSSTDT2",
        {"G", "S", "Name", "Color", "Work", "Break", "TimeUnit", "Unit", "Fraction", "Short", "Comment"},
        "INSERT INTO SSTDT (SSTDT_GroupID, SSTDT_StdID, SSTDT_StdName, "
        "SSTDT_DispColor, SSTDT_WorkManage, SSTDT_BreakManage, SSTDT_TimeUnit, SSTDT_Unit, SSTDT_FractionYN, "
        "SSTDT_StdShortName, SSTDT_StdComment) VALUES (@G, @S, @Name, @Color, "
        "@Work, @Break, @TimeUnit, @Unit, @Fraction, @Short, @Comment)");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_InsertSTDTT", {"G", "S", "R", "Start", "End", "Hours"},
                               "INSERT INTO STDTT (STDTT_GroupID, STDTT_StdID, STDTT_StdTimeCode, "
                               "STDTT_StartTime, STDTT_EndTime, STDTT_TimeSetting) VALUES (@G, @S, @R, "
                               "@Start, @End, @Hours)");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_InsertSTDFT", {"G", "S", "R", "Method", "Unit"},
                               "INSERT INTO STDFT (STDFT_GroupID, STDFT_StdID, STDFT_FractionCode, "
                               "STDFT_FractionValue1, STDFT_FractionValue2) VALUES (@G, @S, @R, "
                               "@Method, @Unit)");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_InsertSTDST", {"G", "S", "R", "Item", "Method"},
                               "INSERT INTO STDST (STDST_GroupID, STDST_StdID, STDST_SumConditionCode, "
                               "STDST_SumValue1, STDST_SumValue2) VALUES (@G, @S, @R, @Item, "
                               "@Method)");
    {
      wpdb::Procedure p;
      p.name = "kqel_sp_J100_CreateGCALT";
      p.params = {"First", "Last", "G", "Start", "End", "Memo1", "Memo2", "Std1", "Std2", "Std3", "Std4", "Std5",
                  "Std6", "Std7", "Name1", "Name2", "Name3", "Name4", "Name5", "Name6", "Name7"};
      p.native = J100CreateGcalt;
      wpdb::RegisterProcedure(p);
    }
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_UpdateSGRPT", {"G", "Name", "Close", "Change"},
        "UPDATE SGRPT SET SGRPT_GroupName = @Name, SGRPT_WorkCloseDay = @Close, SGRPT_DayChangeTime = @Change "
        "WHERE SGRPT_GroupID = @G");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_UpdateSSTDT2", {"G", "S", "Name", "Short", "Comment", "Color"},
        "UPDATE SSTDT SET SSTDT_StdName = @Name, SSTDT_StdShortName = @Short, SSTDT_StdComment = @Comment, "
        "SSTDT_DispColor = @Color WHERE SSTDT_GroupID = @G AND "
        "SSTDT_StdID = @S");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_UpdateSstdInfo", {"G", "S", "Work", "Break", "TimeUnit", "Unit", "Fraction"},
        "UPDATE SSTDT SET SSTDT_WorkManage = @Work, SSTDT_BreakManage = @Break, SSTDT_TimeUnit = @TimeUnit, "
        "SSTDT_Unit = @Unit, SSTDT_FractionYN = @Fraction "
        "WHERE SSTDT_GroupID = @G AND SSTDT_StdID = @S");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J100_UpdateStdtInfo", {"G", "S", "R", "Start", "End", "Hours"},
        "UPDATE STDTT SET STDTT_StartTime = @Start, STDTT_EndTime = @End, STDTT_TimeSetting = @Hours "
        "WHERE STDTT_GroupID = @G AND STDTT_StdID = @S AND "
        "STDTT_StdTimeCode = @R");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_UpdateStdfInfo", {"G", "S", "R", "Method", "Unit"},
                               "UPDATE STDFT SET STDFT_FractionValue1 = @Method, STDFT_FractionValue2 = @Unit "
                               "WHERE STDFT_GroupID = @G AND STDFT_StdID = @S AND "
                               "STDFT_FractionCode = @R");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_UpdateStdsInfo", {"G", "S", "R", "Item", "Method"},
                               "UPDATE STDST SET STDST_SumValue1 = @Item, STDST_SumValue2 = @Method "
                               "WHERE STDST_GroupID = @G AND STDST_StdID = @S AND STDST_SumConditionCode = @R");
    for (const char* t : {"SGSWT", "SGSDT", "STDST", "STDFT", "STDTT", "SSTDT", "GCALT", "SGRPT"})
      wpdb::RegisterSqlProcedure((std::string("kqel_sp_J100_Delete") + t).c_str(), {"G"},
                                 std::string("DELETE FROM ") + t + " WHERE " + t + "_GroupID = @G");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_Search_SHEDTGroupId", {"G"},
                               "SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_WorkGroupID = @G");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_GetSHEDTShainID", {"G"},
                               "SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_WorkGroupID = @G ORDER BY SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_J100_SearchSkntt", {"Shain", "YM"},
                               "SELECT SKNTT_ShainID FROM SKNTT WHERE SKNTT_ShainID = @Shain AND SKNTT_KinYM = @YM");
  }
}
