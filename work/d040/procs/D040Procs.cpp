// The duty schedule's procedures: the staff lists and the work groups they
// use (the time cards' rules; the marker date is the leaving date), a
// group's calendar days and settings, and the duty rows of SDUTT. Date
// parameters take date-time texts; every argument is bound.
#include "D040Procs.h"

#include <mutex>
#include <string>
#include <vector>

#include "common/procs/WorkStaffSql.h"
#include "db/procs.h"

namespace {

// Builds the SQL texts of the duty schedule and registers each one under a name, together with its
// parameters and the subset of them that are dates. D040RegisterProcedures runs once and passes
// each text through this helper. The staff lists share one SELECT and differ in their ORDER BY,
// while the text that saves a duty row is put together in a loop over its 96 cells.
void D040Sql(const char* name, std::vector<std::string> params, const std::string& sql,
             std::vector<std::string> dates = {}) {
  wpdb::Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.sql = sql;
  p.dates = std::move(dates);
  wpdb::RegisterProcedure(p);
}

// The row of an employee and day is updated, or inserted when missing.
std::string D040UpdateDutySql(std::vector<std::string>* params) {
  *params = {"ShainID", "Day", "StdID", "StdName", "StartTime", "EndTime"};
  // The three texts grow side by side; a column added to one must be added to the others and to
  // params, or names and values no longer match.
  std::string set = "SDUTT_StdID = @StdID, SDUTT_StdName = @StdName, SDUTT_StartTime = @StartTime,"
                    " SDUTT_EndTime = @EndTime";
  std::string cols = "SDUTT_ShainID, SDUTT_DutyYMD, SDUTT_StdID, SDUTT_StdName, SDUTT_StartTime, SDUTT_EndTime";
  std::string vals = "@ShainID, @Day, @StdID, @StdName, @StartTime, @EndTime";
  // Parameters count from 0 and columns from 1: @C0 belongs to SDUTT_DutyCell1 and @C95 to
  // SDUTT_DutyCell96. With the six fixed ones this makes 102 parameters.
  for (int c = 0; c < 96; ++c) {
    const std::string p = "C" + std::to_string(c), col = "SDUTT_DutyCell" + std::to_string(c + 1);
    params->push_back(p);
    set += ", " + col + " = @" + p;
    cols += ", " + col;
    vals += ", @" + p;
  }
  const std::string key = "SDUTT_ShainID = @ShainID AND SDUTT_DutyYMD = @Day";
  // The order matters little for the data but saves a query: for a missing row the UPDATE changes
  // nothing and the INSERT adds it; for an existing row NOT EXISTS is false and nothing is
  // inserted.
  return "UPDATE SDUTT SET " + set + " WHERE " + key + "; INSERT INTO SDUTT (" + cols + ") SELECT " + vals +
         " WHERE NOT EXISTS (SELECT 1 FROM SDUTT WHERE " + key + ")";
}

}  // namespace

void D040RegisterProcedures() {
  static std::once_flag once;
  // Repeated or simultaneous calls register the procedures a single time; later callers wait until
  // the first has finished.
  std::call_once(once, [] {
    const std::vector<std::string> list = {"From", "To", "Group", "Dai", "Chu", "Sho", "Status", "Part"};
    // Ends with the filter, so that an ORDER BY can be appended directly. COALESCE gives an empty
    // text where no department or group name is found.
    const std::string staff =
        "SELECT s.SHEDT_ShainID, s.SHEDT_BumonID, s.SHEDT_WorkGroupID, s.SHEDT_Name, s.SHEDT_TaishokuYMD,"
        " COALESCE(b.BUMNT_DeptName, ''), COALESCE(g.SGRPT_GroupName, '')" +
        D070StaffFilter(true);
    // The employee number comes last in the sort, so people of the same department keep a fixed
    // order from one load to the next.
    D040Sql("kqel_sp_D040_GetStaffList_SortBumon_2", list,
            staff + " ORDER BY b.BUMNT_DaiIchiCode, b.BUMNT_ChuIchiCode, b.BUMNT_ShoIchiCode, s.SHEDT_ShainID");
    D040Sql("kqel_sp_D040_GetStaffList_SortGroup_2", list, staff + " ORDER BY s.SHEDT_WorkGroupID, s.SHEDT_ShainID");
    D040Sql("kqel_sp_D040_GetStaffList_SortCode_2", list, staff + " ORDER BY s.SHEDT_ShainID");
    D040Sql("kqel_sp_D040_GetStaffList_SortName_2", list, staff + " ORDER BY s.SHEDT_NameKana, s.SHEDT_ShainID");
    D040Sql("kqel_sp_D040_GetStaffList_NoGroup", list, D070NoGroupStaffSql());
    D040Sql("kqel_sp_D040_GetUseGroupID", {"From", "To", "Group", "Dai", "Chu", "Sho", "Status"},
            "SELECT DISTINCT s.SHEDT_WorkGroupID" + D070StaffFilter(false) + " ORDER BY 1");
    // BETWEEN includes both ends: from the 1st to the 30th gives up to 30 days.
    D040Sql("kqel_sp_D040_GetCalendarList", {"GroupID", "First", "Last"},
            "SELECT * FROM GCALT WHERE GCALT_GroupID = @GroupID AND GCALT_CalYMD BETWEEN @First AND @Last"
            " ORDER BY GCALT_CalYMD",
            {"First", "Last"});
    D040Sql("kqel_sp_D040_GetSDUTT", {"ShainID", "Day"},
            "SELECT * FROM SDUTT WHERE SDUTT_ShainID = @ShainID AND SDUTT_DutyYMD = @Day", {"Day"});
    D040Sql("kqel_sp_D040_GetDutyList", {"ShainID", "GroupID", "First", "Last"},
            "SELECT * FROM SDUTT WHERE SDUTT_ShainID = @ShainID AND SDUTT_DutyYMD BETWEEN @First AND @Last"
            " ORDER BY SDUTT_DutyYMD",
            {"First", "Last"});
    std::vector<std::string> params;
    // Kept as a statement of its own: it fills params, which the next call reads, and C++ does not
    // fix the order in which the arguments of one call are evaluated.
    const std::string update = D040UpdateDutySql(&params);
    D040Sql("kqel_sp_D040_UpdateDutyData", params, update, {"Day"});
    D040Sql("kqel_sp_D040_GetSGSDT", {"GroupID", "Day"},
            "SELECT * FROM SGSDT WHERE SGSDT_GroupID = @GroupID AND SGSDT_SetDate = @Day", {"Day"});
    // The year is bound as a plain value, so no date parameter is named.
    D040Sql("kqel_sp_D040_GetSGSWT", {"GroupID", "Year"},
            "SELECT * FROM SGSWT WHERE SGSWT_GroupID = @GroupID AND SGSWT_CalYY = @Year");
  });
}
