// The calendar menu's procedures on SCDLT and KSDLT. Arguments are bound
// parameters; the rows come back by schedule number.
#include "procs/CMenuProcs.h"

#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "TblDef.h"
#include "db/procs.h"

namespace {

// The colours a new installation shows: black text on white, Saturday
// blue and Sunday red (RGB values 0x00BBGGRR).
const int64_t kCMenuDefaultColours[9] = {0x000000, 0xFFFFFF, 0, 0, 0, 0, 0, 0xFF0000, 0x0000FF};

const char* const kCMenuColourCols[9] = {"TextColor",    "BackColor",     "MondayColor",   "TuesdayColor", "WednesdayColor",
                                         "ThursdayColor", "FridayColor", "SaturdayColor", "SundayColor"};

std::string CMenuColourList() {
  std::string s;
  for (const char* c : kCMenuColourCols) s += std::string(s.empty() ? "" : ", ") + "KSDLT_" + c;
  return s;
}

}  // namespace

void CMenuRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string cols = dacr::ColumnList("SCDLT");
    const std::string select = "SELECT " + cols + " FROM SCDLT";
    std::vector<std::string> rowParams = {"No", "Date", "Name"};
    std::string fnSet, fnCols, fnVals;
    for (int i = 1; i <= 20; ++i) {
      std::string f = "FunctionCode" + std::to_string(i);
      rowParams.push_back(f);
      fnSet += ", SCDLT_" + f + " = @" + f;
      fnCols += ", SCDLT_" + f;
      fnVals += ", @" + f;
    }
    rowParams.push_back("UseMode");
    rowParams.push_back("MonthDay");

    // Colours: the one row, or the defaults while none was written.
    wpdb::RegisterNativeProcedure("kwen_sp_CMENU_GetKSDLT", {}, [](wpdb::ProcContext& c, const std::vector<wpdb::Value>&) {
      std::vector<wpdb::Row> rows = c.Query("SELECT " + CMenuColourList() + " FROM KSDLT");
      if (rows.size() > 1) rows.resize(1);
      if (rows.empty()) {
        wpdb::Row r;
        for (int64_t v : kCMenuDefaultColours) r.push_back(wpdb::Value::Of(v));
        rows.push_back(r);
      }
      std::vector<std::string> names;
      for (const char* n : kCMenuColourCols) names.push_back(std::string("KSDLT_") + n);
      c.Return(names, rows);
    });
    std::vector<std::string> colourParams(std::begin(kCMenuColourCols), std::end(kCMenuColourCols));
    wpdb::RegisterNativeProcedure(
        "kwen_sp_CMENU_UpdateKSDLT", colourParams, [](wpdb::ProcContext& c, const std::vector<wpdb::Value>& a) {
          c.Exec("DELETE FROM KSDLT");
          c.Exec("INSERT INTO KSDLT (" + CMenuColourList() + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", a);
        });

    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_GetSCDLT", {}, select + " ORDER BY SCDLT_No");
    // The month's dated schedules: those of the month and those of every month.
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_SerchM_SCDLT", {"Month"},
                               select + " WHERE SCDLT_UseMode = 1 AND (SCDLT_MonthDay / 100 = @Month OR "
                                        "SCDLT_MonthDay / 100 = 99) ORDER BY SCDLT_No");
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_SerchZ_SCDLT", {}, select + " WHERE SCDLT_UseMode = 0 ORDER BY SCDLT_No");
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_SelectCDLT", {"No"}, select + " WHERE SCDLT_No = @No");
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_InsertSCDLT", rowParams,
                               "INSERT INTO SCDLT (SCDLT_No, SCDLT_CreateYMD, SCDLT_UpdateYMD, SCDLT_ScheduleName" +
                                   fnCols + ", SCDLT_UseMode, SCDLT_MonthDay) VALUES (@No, @Date, @Date, @Name" + fnVals +
                                   ", @UseMode, @MonthDay)",
                               {"Date"});
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_UpdateSCDLT", rowParams,
                               "UPDATE SCDLT SET SCDLT_UpdateYMD = @Date, SCDLT_ScheduleName = @Name" + fnSet +
                                   ", SCDLT_UseMode = @UseMode, SCDLT_MonthDay = @MonthDay WHERE SCDLT_No = @No",
                               {"Date"});
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_DeleteSCDLT", {"No"}, "DELETE FROM SCDLT WHERE SCDLT_No = @No");
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_Serch_SCDLT_No", {"No"}, "SELECT SCDLT_No FROM SCDLT WHERE SCDLT_No = @No");
    // The other dated schedules on the same code; every month's codes
    // (month 99) never equal a single month's.
    const std::string sameCode =
        "SELECT SCDLT_No FROM SCDLT WHERE SCDLT_UseMode = 1 AND SCDLT_MonthDay = @MonthDay AND SCDLT_No <> @No";
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_SerchYyMm_SCDLT1", {"No", "MonthDay"}, sameCode);
    wpdb::RegisterSqlProcedure("kwen_sp_CMENU_SerchYyMm_SCDLT2", {"No", "MonthDay"}, sameCode);
    wpdb::RegisterSqlProcedure("kwen_sp_CMenu_CountSCDLT", {}, "SELECT COUNT(*) FROM SCDLT");
    wpdb::RegisterSqlProcedure("kwen_sp_CMenu_GetGroupID", {}, "SELECT SCDLT_No FROM SCDLT ORDER BY SCDLT_No");
  });
}
