// The time-card screen's procedures: the staff lists and the work groups
// they use, calendars, day rows and totals, reasons, the duty schedule, the
// payroll lookups of the transfer and its log. Date parameters take
// date-time texts; every argument is bound.
#include "D070Procs.h"

#include <mutex>
#include <string>

#include "common/procs/WorkStaffSql.h"
#include "db/procs.h"

namespace {

// The staff lists' columns; their FROM and WHERE are the work screens' one
// rule (common/procs/WorkStaffSql.h).
const char kStaffColumns[] =
    "SELECT s.SHEDT_ShainID, s.SHEDT_BumonID, s.SHEDT_WorkGroupID, s.SHEDT_Name, s.SHEDT_TaishokuYMD,"
    " COALESCE(b.BUMNT_DeptName, ''), COALESCE(g.SGRPT_GroupName, ''), s.SHEDT_ShainType";

}  // namespace

void D070RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::vector<std::string> list = {"From", "To", "Group", "Dai", "Chu", "Sho", "Status", "Part"};
    const std::string staff = kStaffColumns + D070StaffFilter(true);
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_GetStaffList_SortBumon_2", list,
        staff + " ORDER BY b.BUMNT_DaiIchiCode, b.BUMNT_ChuIchiCode, b.BUMNT_ShoIchiCode, s.SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetStaffList_SortGroup_2", list,
                               staff + " ORDER BY s.SHEDT_WorkGroupID, s.SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetStaffList_SortCode_2", list, staff + " ORDER BY s.SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetStaffList_SortName_2", list,
                               staff + " ORDER BY s.SHEDT_NameKana, s.SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetUseGroupID", {"From", "To", "Group", "Dai", "Chu", "Sho", "Status"},
                               "SELECT DISTINCT s.SHEDT_WorkGroupID" + D070StaffFilter(false) + " ORDER BY 1");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetStaffList_NoGroup", list, D070NoGroupStaffSql());
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_GetCalendarList", {"GroupID", "First", "Last"},
        "SELECT * FROM GCALT WHERE GCALT_GroupID = @GroupID AND GCALT_CalYMD BETWEEN @First AND @Last"
        " ORDER BY GCALT_CalYMD",
        {"First", "Last"});
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetSKINT", {"ShainID", "Day"},
                               "SELECT * FROM SKINT WHERE SKINT_ShainID = @ShainID AND SKINT_KinYMD = @Day", {"Day"});
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_GetKintaiList", {"ShainID", "GroupID", "First", "Last"},
        "SELECT * FROM SKINT WHERE SKINT_ShainID = @ShainID AND SKINT_KinYMD BETWEEN @First AND @Last"
        " ORDER BY SKINT_KinYMD",
        {"First", "Last"});
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetKintaiTotalData", {"ShainID", "KinYM"},
                               "SELECT * FROM SKNTT WHERE SKNTT_ShainID = @ShainID AND SKNTT_KinYM = @KinYM");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetReasonList", {}, "SELECT * FROM RESNT ORDER BY RESNT_ReasonID");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_CheckDeleteReason", {"ReasonID"},
        "SELECT * FROM SKINT WHERE SKINT_ReasonID = @ReasonID ORDER BY SKINT_ShainID, SKINT_KinYMD");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_InsertResnInfo", {"ReasonID", "Name", "ShortName", "Tally", "Extra"},
        "INSERT INTO RESNT (RESNT_ReasonID, RESNT_ReasonName, RESNT_ReasonShortName, RESNT_TallyKind,"
        " RESNT_ReasonExtra) VALUES (@ReasonID, @Name, @ShortName, @Tally, @Extra)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_UpdateResnInfo", {"ReasonID", "Name", "ShortName", "Tally", "Extra"},
        "UPDATE RESNT SET RESNT_ReasonName = @Name, RESNT_ReasonShortName = @ShortName, RESNT_TallyKind = @Tally,"
        " RESNT_ReasonExtra = @Extra WHERE RESNT_ReasonID = @ReasonID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_DeleteResnInfo", {"ReasonID"},
                               "DELETE FROM RESNT WHERE RESNT_ReasonID = @ReasonID");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_GetDutyInfo", {"ShainID", "First", "Last"},
        "SELECT * FROM SDUTT WHERE SDUTT_ShainID = @ShainID AND SDUTT_DutyYMD BETWEEN @First AND @Last"
        " ORDER BY SDUTT_DutyYMD",
        {"First", "Last"});
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetGroupInfo", {}, "SELECT * FROM SGRPT ORDER BY SGRPT_GroupID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_CheckShedId", {"ShainID"},
                               "SELECT * FROM SHEDT WHERE SHEDT_ShainID = @ShainID");
    // Names compare without edge blanks and without case: TRIM gives plain
    // text on the server, where the column's own rule no longer holds.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_CheckShedName", {"Name"},
        "SELECT * FROM SHEDT WHERE UPPER(TRIM(SHEDT_Name)) = UPPER(TRIM(@Name)) ORDER BY SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetPHEDT", {"PayYM", "ShainID"},
                               "SELECT * FROM PHEDT WHERE PHEDT_PayYM = @PayYM AND PHEDT_ShainID = @ShainID");
    // Payroll keeps one attendance row per employee: that row, whatever
    // its pay month; the transfer compares the month.
    wpdb::RegisterSqlProcedure("kqel_sp_D070_GetTimeInfo", {"ShainID", "PayYM"},
                               "SELECT * FROM TIMET WHERE TIMET_ShainID = @ShainID");
    // One log row per employee and time-card month: a later transfer
    // replaces it.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_D070_InsertTranInfo", {"ShainID", "MonthDay", "Transfer", "PayYM", "Result", "Mode", "Message"},
        "DELETE FROM TRANT WHERE TRANT_ShainID = @ShainID AND TRANT_TimeCardMonthYMD = @MonthDay;"
        " INSERT INTO TRANT (TRANT_ShainID, TRANT_TimeCardMonthYMD, TRANT_CreateYMD, TRANT_UpdateYMD,"
        " TRANT_TransferYMD, TRANT_TargetPayYM, TRANT_ResultType, TRANT_UpdateMode, TRANT_ResultMessage)"
        " VALUES (@ShainID, @MonthDay, @Transfer, @Transfer, @Transfer, @PayYM, @Result, @Mode, @Message)",
        {"MonthDay", "Transfer"});
  });
}
