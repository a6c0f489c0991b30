// The time-recorder import's procedures: matched recorder codes, the
// registered employees, a day's standard, closing days, work groups and
// the day rows of a period. Date parameters take the 'YYYY/MM/DD' texts of
// the import.
#include "D060Procs.h"

#include <mutex>

#include "db/procs.h"

namespace {

}  // namespace

void D060RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, D060RegisterProceduresAgain);
}

void D060RegisterProceduresAgain() {
  wpdb::RegisterSqlProcedure(
      "kqel_sp_D060_GetCmprtInfo", {"Type", "Code"},
      "SELECT CMPRT_ShainID FROM CMPRT WHERE CMPRT_Type = @Type AND CMPRT_MatchCode1 = @Code ORDER BY CMPRT_ShainID");
  wpdb::RegisterSqlProcedure("kqel_sp_D060_GetCmprtInfo2", {"Type", "Code1", "Code2"},
                             "SELECT CMPRT_ShainID FROM CMPRT WHERE CMPRT_Type = @Type AND CMPRT_MatchCode1 = @Code1 "
                             "AND CMPRT_MatchCode2 = @Code2 ORDER BY CMPRT_ShainID");
  wpdb::RegisterSqlProcedure("kqel_sp_D060_GetGcalt", {"Date"},
                             "SELECT GCALT_GroupID FROM GCALT WHERE GCALT_CalYMD = @Date", {"Date"});
  wpdb::RegisterSqlProcedure(
      "kqel_sp_D060_GetShedtInfo", {"ShainID"},
      "SELECT SHEDT_ShainID, SHEDT_WorkGroupID, SHEDT_Name FROM SHEDT WHERE SHEDT_ShainID = @ShainID");
  wpdb::RegisterSqlProcedure("kqel_sp_D060_GetAllShain", {},
                             "SELECT SHEDT_ShainID, SHEDT_WorkGroupID, SHEDT_Name FROM SHEDT ORDER BY SHEDT_ShainID");
  wpdb::RegisterSqlProcedure("kqel_sp_D060_DeleteCMPRT", {"Type"}, "DELETE FROM CMPRT WHERE CMPRT_Type = @Type");
  // One pairing per employee and kind: a new one replaces the old.
  wpdb::RegisterSqlProcedure("kqel_sp_D060_InsertCMPRT", {"Type", "ShainID", "Code"},
                             "DELETE FROM CMPRT WHERE CMPRT_Type = @Type AND CMPRT_ShainID = @ShainID; "
                             "INSERT INTO CMPRT (CMPRT_Type, CMPRT_ShainID, CMPRT_MatchCode1, CMPRT_MatchCode2) "
                             "VALUES (@Type, @ShainID, @Code, '')");
  wpdb::RegisterSqlProcedure("kqel_sp_D060_InsertCMPRT2", {"Type", "ShainID", "Code1", "Code2"},
                             "DELETE FROM CMPRT WHERE CMPRT_Type = @Type AND CMPRT_ShainID = @ShainID; "
                             "INSERT INTO CMPRT (CMPRT_Type, CMPRT_ShainID, CMPRT_MatchCode1, CMPRT_MatchCode2) "
                             "VALUES (@Type, @ShainID, @Code1, @Code2)");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_D060_GetGcaltInfo", {"GroupID", "Date"},
      "SELECT GCALT_StdID, GCALT_StdName FROM GCALT WHERE GCALT_GroupID = @GroupID AND GCALT_CalYMD = @Date",
      {"Date"});
  wpdb::RegisterSqlProcedure(
      "kqel_sp_D060_GetSduttInfo", {"ShainID", "Date"},
      "SELECT SDUTT_StdID, SDUTT_StdName FROM SDUTT WHERE SDUTT_ShainID = @ShainID AND SDUTT_DutyYMD = @Date",
      {"Date"});
  wpdb::RegisterSqlProcedure("kqel_sp_D060_GetTimeSimebi", {"GroupID"},
                             "SELECT SGRPT_WorkCloseDay FROM SGRPT WHERE SGRPT_GroupID = @GroupID");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_D060_GetSkinInfo", {"ShainID", "First", "Last"},
      "SELECT * FROM SKINT WHERE SKINT_ShainID = @ShainID AND SKINT_KinYMD BETWEEN @First AND @Last "
      "ORDER BY SKINT_KinYMD",
      {"First", "Last"});
  wpdb::RegisterSqlProcedure("kqel_sp_D060_GetGroupInfo", {}, "SELECT * FROM SGRPT ORDER BY SGRPT_GroupID");
}
