// The work-group calendar's procedures. Days arrive as yyyymmdd (quoted or
// not) and are stored as date-time texts; every argument is bound.
#include "D010Procs.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"
#include "win/oledate.h"

namespace {

using wpdb::Value;

// Text is read up to its first non-digit, so "20240405" gives 20240405. Text without a leading
// number and values of other kinds give 0, which DayOf refuses as a day. CopySgsdt also reads its
// year offset with this.
long D010ValueYmd(const Value& v) {
  if (v.kind == Value::Int) return static_cast<long>(v.i);
  if (v.kind == Value::Text) return std::strtol(v.s.c_str(), nullptr, 10);
  return 0;
}

// A day as its OLE date; a range argument that is no calendar day refuses the call.
DATE DayOf(const Value& v) {
  const long ymd = D010ValueYmd(v);
  DATE d = 0;
  if (!wp::YmdToDate(ymd, &d))
    throw std::runtime_error("no calendar day: " + std::to_string(ymd));
  return d;
}

// Fixed width and a time of midnight make equality and BETWEEN on the texts work as on dates: 5
// April 2024 becomes "2024-04-05 00:00:00".
std::string DayText(DATE d) {
  wp::DateParts p{};
  wp::DateToParts(d, &p);
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d 00:00:00", p.year, p.month, p.day);
  return b;
}

// Turns a yyyymmdd argument into the form stored in the tables; an impossible date throws before
// any SQL of the call is run with it.
Value DayArg(const Value& v) { return Value::OfText(DayText(DayOf(v))); }

// A procedure whose arguments at `days` are yyyymmdd: run as `sql` with
// positional parameters; rows (named `columns`) are returned when given.
void Dated(const char* name, std::vector<std::string> params, std::vector<size_t> days, std::string sql,
           std::vector<std::string> columns = {}) {
  wpdb::Procedure p;
  p.name = name;
  p.params = params;
  const size_t n = params.size();
  // The lambda outlives this function inside the registered procedure, so it captures copies and
  // no references.
  p.native = [n, days, sql, columns, name = std::string(name)](wpdb::ProcContext& ctx, const std::vector<Value>& a) {
    // The count is checked before the day positions are used as indexes.
    if (a.size() != n) throw std::runtime_error(name + ": wrong number of arguments");
    std::vector<Value> v = a;
    // The positions in `days` count from 0; arguments not listed there are bound as they came.
    for (size_t i : days) v[i] = DayArg(a[i]);
    // An empty column list marks a statement that returns no rows.
    if (columns.empty()) ctx.Exec(sql, v);
    else ctx.Return(columns, ctx.Query(sql, v));
  };
  wpdb::RegisterProcedure(p);
}

// One row per day of the range not yet in the calendar: weekday 1 (Sunday)
// to 7, standard 2 on Sundays and 1 otherwise, with the group's names.
}  // namespace

// Stands outside the unnamed namespace, so other source files can call it directly. Days already
// present keep their standard and memos, which makes a repeated call for the same range harmless.
void D010AppendGcalt(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 3) throw std::runtime_error("kqel_sp_D010_AppendGCALT takes 3 arguments");
  const DATE first = DayOf(a[1]), last = DayOf(a[2]);
  // Indexed by standard id, so element 0 stays unused. A group that lacks standard 1 or 2 gets an
  // empty name on those days.
  std::string names[3];
  for (const wpdb::Row& r : ctx.Query("SELECT SSTDT_StdID, SSTDT_StdName FROM SSTDT WHERE SSTDT_GroupID = ? AND "
                                      "SSTDT_StdID IN (1, 2)",
                                      {a[0]}))
    if (r.size() == 2 && r[0].i >= 1 && r[0].i <= 2) names[r[0].i] = r[1].s;
  // Both ends belong to the range; a first day after the last inserts nothing.
  for (DATE d = first; d <= last; d += 1) {
    // OLE day 0 is Saturday, 30 December 1899, and gives (0 + 6) % 7 + 1 = 7; day 1, a Sunday,
    // gives 1. 5 April 2024 is day 45387 and gives 6, a Friday.
    const int weekday = (static_cast<int>(d) + 6) % 7 + 1;
    const int std = weekday == 1 ? 2 : 1;
    const std::string day = DayText(d);
    // Group and day are bound twice, once for the new row and once for the test that it does not
    // exist yet.
    ctx.Exec(
        "INSERT INTO GCALT (GCALT_GroupID, GCALT_CalYMD, GCALT_WeekDay, GCALT_StdID, GCALT_StdName, GCALT_CalMemo1, "
        "GCALT_CalMemo2) SELECT ?, ?, ?, ?, ?, '', '' WHERE NOT EXISTS (SELECT 1 FROM GCALT WHERE GCALT_GroupID = ? "
        "AND GCALT_CalYMD = ?)",
        {a[0], Value::OfText(day), Value::Of(weekday), Value::Of(std), Value::OfText(names[std]), a[0],
         Value::OfText(day)});
  }
}

namespace {

// Each specific date of the range again `n` years later, with its name and
// standard; a date the target already has is left as it is.
void CopySgsdt(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 4) throw std::runtime_error("kqel_sp_D010_CopySGSDT takes 4 arguments");
  // The offset may be negative, which copies the dates into an earlier year.
  const long n = static_cast<long>(D010ValueYmd(a[3]));
  // The rows are fetched completely before the first insert, so copies that fall into the range
  // are not picked up again.
  const std::vector<wpdb::Row> rows =
      ctx.Query("SELECT SGSDT_SetDate, SGSDT_DateName, SGSDT_StdID FROM SGSDT WHERE SGSDT_GroupID = ? AND "
                "SGSDT_SetDate BETWEEN ? AND ?",
                {a[0], DayArg(a[1]), DayArg(a[2])});
  for (const wpdb::Row& r : rows) {
    int y = 0, m = 0, d = 0;
    // The date part of the stored text is enough; a row whose date cannot be read is skipped and
    // the others are still copied.
    if (r.size() != 3 || std::sscanf(r[0].s.c_str(), "%d-%d-%d", &y, &m, &d) != 3) continue;
    DATE t = 0;
    if (!wp::PartsToDate(y + static_cast<int>(n), m, d, 0, 0, 0, &t)) continue;  // 29 February into a common year
    const Value day = Value::OfText(DayText(t));
    ctx.Exec("INSERT INTO SGSDT (SGSDT_GroupID, SGSDT_SetDate, SGSDT_DateName, SGSDT_StdID) SELECT ?, ?, ?, ? WHERE NOT "
             "EXISTS (SELECT 1 FROM SGSDT WHERE SGSDT_GroupID = ? AND SGSDT_SetDate = ?)",
             {a[0], day, r[1], r[2], a[0], day});
  }
}

}  // namespace

// May be called repeatedly; the registration runs once. If it throws, call_once lets a later call
// try again.
void D010RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D010_GetGRPT", {},
        "SELECT SGRPT_GroupID, SGRPT_GroupName, SGRPT_GroupValue FROM SGRPT ORDER BY SGRPT_GroupID");
    // The month passed as YM is stored in the general value column of the group.
    wpdb::RegisterSqlProcedure("kqel_sp_D010_UpdateGRPT", {"G", "YM"},
                               "UPDATE SGRPT SET SGRPT_GroupValue = @YM WHERE SGRPT_GroupID = @G");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D010_GetSSTDT", {"G"},
        "SELECT SSTDT_StdID, SSTDT_StdName, SSTDT_DispColor FROM SSTDT WHERE SSTDT_GroupID = @G ORDER BY SSTDT_StdID");
    // The left join keeps days that have no specific date, with an empty date name. The column
    // names must follow the order of the SELECT list.
    Dated("kqel_sp_D010_GetGCALT", {"G", "From", "To"}, {1, 2},
          "SELECT c.GCALT_GroupID, c.GCALT_CalYMD, c.GCALT_WeekDay, c.GCALT_StdID, COALESCE(c.GCALT_StdName, ''),"
          " COALESCE(c.GCALT_CalMemo1, ''), COALESCE(c.GCALT_CalMemo2, ''), COALESCE(s.SGSDT_DateName, '')"
          " FROM GCALT c LEFT JOIN SGSDT s ON s.SGSDT_GroupID = c.GCALT_GroupID AND s.SGSDT_SetDate = c.GCALT_CalYMD"
          " WHERE c.GCALT_GroupID = ? AND c.GCALT_CalYMD BETWEEN ? AND ? ORDER BY c.GCALT_CalYMD",
          {"GroupID", "CalYMD", "WeekDay", "StdID", "StdName", "CalMemo1", "CalMemo2", "DateName"});
    // Registered as native code because weekday and default standard are worked out for each day.
    wpdb::Procedure append;
    append.name = "kqel_sp_D010_AppendGCALT";
    append.params = {"G", "From", "To"};
    append.native = D010AppendGcalt;
    wpdb::RegisterProcedure(append);
    // Shared by the read, insert and copy statements, so their weekday columns stay in the same
    // order.
    const std::string week = "SGSWT_WeekStd1, SGSWT_WeekStd2, SGSWT_WeekStd3, SGSWT_WeekStd4, SGSWT_WeekStd5, "
                             "SGSWT_WeekStd6, SGSWT_WeekStd7";
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D010_GetSGSWT", {"G", "Y"},
        "SELECT SGSWT_GroupID, SGSWT_CalYY, " + week + " FROM SGSWT WHERE SGSWT_GroupID = @G AND SGSWT_CalYY = @Y");
    // Group and year, followed by the seven weekday standards in the order of `week`. Insert and
    // update take the same list.
    const std::vector<std::string> wp = {"G", "Y", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
    wpdb::RegisterSqlProcedure("kqel_sp_D010_AppendSGSWT", wp,
                               "INSERT INTO SGSWT (SGSWT_GroupID, SGSWT_CalYY, " + week +
                                   ") VALUES (@G, @Y, @S1, @S2, @S3, @S4, @S5, @S6, @S7)");
    // Changes an existing year; where the group has no row for it, nothing happens and no row is
    // added.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D010_UpdateSGSWT", wp,
        "UPDATE SGSWT SET SGSWT_WeekStd1 = @S1, SGSWT_WeekStd2 = @S2, SGSWT_WeekStd3 = @S3, SGSWT_WeekStd4 = @S4,"
        " SGSWT_WeekStd5 = @S5, SGSWT_WeekStd6 = @S6, SGSWT_WeekStd7 = @S7 WHERE SGSWT_GroupID = @G AND SGSWT_CalYY = "
        "@Y");
    // Copies the row of year Y to Y + N unless that year exists. The test is turned round: for Y
    // 2024 and N 1, a row of 2025 matches because 2025 - 1 = 2024.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D010_CopySGSWT", {"G", "Y", "N"},
        "INSERT INTO SGSWT (SGSWT_GroupID, SGSWT_CalYY, " + week + ") SELECT SGSWT_GroupID, SGSWT_CalYY + @N, " + week +
            " FROM SGSWT s WHERE SGSWT_GroupID = @G AND SGSWT_CalYY = @Y AND NOT EXISTS (SELECT 1 FROM SGSWT t"
            " WHERE t.SGSWT_GroupID = @G AND t.SGSWT_CalYY - @N = @Y)");  // the server types two bare markers apart
    // The name comes from the group's current standards and is empty when the id no longer exists
    // there.
    Dated("kqel_sp_D010_GetSGSDT", {"G", "From", "To"}, {1, 2},
          "SELECT SGSDT_GroupID, SGSDT_SetDate, SGSDT_DateName, SGSDT_StdID, COALESCE(SSTDT_StdName, '') FROM SGSDT"
          " LEFT JOIN SSTDT ON SGSDT_GroupID = SSTDT_GroupID AND SGSDT_StdID = SSTDT_StdID"
          " WHERE SGSDT_GroupID = ? AND SGSDT_SetDate BETWEEN ? AND ? ORDER BY SGSDT_SetDate",
          {"GroupID", "SetDate", "DateName", "StdID", "StdName"});
    Dated("kqel_sp_D010_AppendSGSDT", {"G", "Day", "Name", "Std"}, {1},
          "INSERT INTO SGSDT (SGSDT_GroupID, SGSDT_SetDate, SGSDT_DateName, SGSDT_StdID) VALUES (?, ?, ?, ?)");
    // Numbered markers are needed because the SET clause uses the third and fourth argument before
    // the WHERE clause uses the first two.
    Dated("kqel_sp_D010_UpdateSGSDT", {"G", "Day", "Name", "Std"}, {1},
          "UPDATE SGSDT SET SGSDT_DateName = ?3, SGSDT_StdID = ?4 WHERE SGSDT_GroupID = ?1 AND SGSDT_SetDate = ?2");
    Dated("kqel_sp_D010_DeleteSGSDT", {"G", "Day"}, {1},
          "DELETE FROM SGSDT WHERE SGSDT_GroupID = ? AND SGSDT_SetDate = ?");
    wpdb::Procedure copy;
    copy.name = "kqel_sp_D010_CopySGSDT";
    copy.params = {"G", "From", "To", "N"};
    copy.native = CopySgsdt;
    wpdb::RegisterProcedure(copy);
    // Sets the standard of a single day and leaves its memos alone; the next procedure writes the
    // memos too.
    Dated("kqel_sp_D010_UpdateGCALT1", {"G", "Day", "Std", "Name"}, {1},
          "UPDATE GCALT SET GCALT_StdID = ?3, GCALT_StdName = ?4 WHERE GCALT_GroupID = ?1 AND GCALT_CalYMD = ?2");
    Dated("kqel_sp_D010_UpdateGCALT2", {"G", "Day", "Std", "Name", "Memo1", "Memo2"}, {1},
          "UPDATE GCALT SET GCALT_StdID = ?3, GCALT_StdName = ?4, GCALT_CalMemo1 = ?5, GCALT_CalMemo2 = ?6"
          " WHERE GCALT_GroupID = ?1 AND GCALT_CalYMD = ?2");
    // Sets the standard for one weekday throughout a range, both ends included. WeekDay counts as
    // in D010AppendGcalt, with 1 for Sunday, and both range ends are converted from yyyymmdd.
    Dated("kqel_sp_D010_UpdateGCALT3", {"G", "From", "To", "WeekDay", "Std", "Name"}, {1, 2},
          "UPDATE GCALT SET GCALT_StdID = ?5, GCALT_StdName = ?6 WHERE GCALT_GroupID = ?1"
          " AND GCALT_CalYMD BETWEEN ?2 AND ?3 AND GCALT_WeekDay = ?4");
  });
}
