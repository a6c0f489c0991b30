// The plan-and-result screen's procedures: work groups, departments and the
// staff lists, the business and work masters, the employees' ledgers, the
// days of each pair with their sums, the order of the pairs per month and
// the saved dialog input. Masters and ledgers come in display order; every
// argument is bound. The "now" texts arrive as 'yyyymmdd hh:mm:ss' and are
// stored as date-times.
#include "D030Procs.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "common/procs/WorkStaffSql.h"
#include "db/procs.h"

namespace {

// A 'yyyymmdd hh:mm:ss' parameter in the stored date-time form.
std::string D030Now(const char* p) {
  // The parameter name comes without its "@", and the result is SQL text, so the value itself
  // stays bound. substr from 9 keeps the blank before the hour: '20240305 08:15:00' becomes
  // '2024-03-05 08:15:00'.
  const std::string a = std::string("@") + p;
  return "(substr(" + a + ", 1, 4) || '-' || substr(" + a + ", 5, 2) || '-' || substr(" + a + ", 7, 2) || substr(" +
         a + ", 9))";
}

// The pair of a RegID expression shown: neither its business nor its work
// is hidden.
std::string D030Shown(const std::string& reg) {
  // A RegID packs both halves of a pair as business * 65536 + work: 131077 is business 2, work 5.
  // The text opens with AND, so it must follow an existing condition. Because the test is NOT
  // EXISTS, a pair whose master row is gone still counts as shown. The argument is spliced into
  // the SQL, so pass a column name and not user input.
  return " AND NOT EXISTS (SELECT 1 FROM WKCLT hc WHERE hc.WKCLT_ClassID = " + reg +
         " / 65536 AND hc.WKCLT_ClassHideYN <> 0) AND NOT EXISTS (SELECT 1 FROM WKDTT hd WHERE hd.WKDTT_DetailID = " +
         reg + " % 65536 AND hd.WKDTT_DetailHideYN <> 0)";
}

// There is no FROM here: the caller appends one, and it has to name the staff table "s" for the
// columns and the ledger subquery to resolve.
const char kD030StaffCols[] =
    "SELECT s.SHEDT_ShainID, s.SHEDT_BumonID, s.SHEDT_WorkGroupID, s.SHEDT_Name, s.SHEDT_TaishokuYMD,"
    " (SELECT COUNT(*) FROM SREGT r WHERE r.SREGT_ShainID = s.SHEDT_ShainID), 0";

// The position in this array becomes the digit in the _Sort0 to _Sort3 procedure names, so the
// entries must keep their order. Each one ends with the employee code, which keeps the order fixed
// when the leading keys are equal.
const char* const kD030Sorts[4] = {
    " ORDER BY b.BUMNT_DaiIchiCode, b.BUMNT_ChuIchiCode, b.BUMNT_ShoIchiCode, s.SHEDT_ShainID",
    " ORDER BY s.SHEDT_WorkGroupID, s.SHEDT_ShainID", " ORDER BY s.SHEDT_ShainID",
    " ORDER BY s.SHEDT_NameKana, s.SHEDT_ShainID"};

// %1$s is the table and %2$s the column stem, so WKCLT with Class gives WKCLT_ClassID. The hide
// flag is selected twice, which makes seven columns; a reader that binds by position depends on
// that count.
const char kD030Master[] = "SELECT %1$s_%2$sID, %1$s_CreateYMD, %1$s_UpdateYMD, %1$s_%2$sName, %1$s_%2$sOrder,"
                           " %1$s_%2$sHideYN, %1$s_%2$sHideYN FROM %1$s";

// Text beyond 511 characters would be cut without an error. The master list stays well below that
// with the table names used here; check the size before passing a longer template.
std::string D030Fmt(const char* format, const char* table, const char* stem) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, table, stem);
  return buf;
}

// SREGT_RegValue holds the hide flag of the ledger row, as the insert below shows, and is returned
// as both the fifth and the ninth column. Callers append the WHERE.
const char kD030Link[] =
    "SELECT SREGT_ShainID, SREGT_RegID, SREGT_CreateYMD, SREGT_UpdateYMD, SREGT_RegValue, SREGT_RegOrder,"
    " SREGT_ClassID, SREGT_DetailID, SREGT_RegValue FROM SREGT";
const char kD030Plan[] =
    "SELECT SWCLT_ShainID, SWCLT_WorkYMD, SWCLT_RegID, SWCLT_ClassName, SWCLT_DetailName, SWCLT_CreateYMD,"
    " SWCLT_UpdateYMD, SWCLT_PlanTime, SWCLT_ResultTime FROM SWCLT";
// The four constant zeros fill the last columns of the row. The alias "o" is part of the contract,
// since the conditions and sort texts appended to this refer to it.
const char kD030Order[] =
    "SELECT o.SWODT_ShainID, o.SWODT_SyoriYM, o.SWODT_RegID, o.SWODT_DispOrder, o.SWODT_DispValue,"
    " o.SWODT_CreateYMD, o.SWODT_UpdateYMD, 0, 0, 0, 0 FROM SWODT o";

// The month of a stored date-time as its first and last day.
void D030MonthOf(const std::string& day, std::string* first, std::string* last) {
  // The scan stops after the month, so any day of the month gives the same bounds: '2024-02-15
  // 00:00:00' yields '2024-02-01 00:00:00' and '2024-02-29 23:59:59'.
  int y = 0, m = 0;
  std::sscanf(day.c_str(), "%d-%d", &y, &m);
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // A month outside 1 to 12 falls back to 31, which also keeps the table from being indexed out of
  // bounds.
  const int end = m >= 1 && m <= 12 ? kDays[m - 1] + (m == 2 && leap ? 1 : 0) : 31;
  char a[32], b[32];
  std::snprintf(a, sizeof a, "%04d-%02d-01 00:00:00", y, m);
  // The last second of the day is used because BETWEEN includes its ends; a bound at midnight
  // would lose entries stamped later on the last day.
  std::snprintf(b, sizeof b, "%04d-%02d-%02d 23:59:59", y, m, end);
  *first = a, *last = b;
}

// The arguments arrive in registration order, employee, date, RegID, while the statement wants the
// RegID second. That is why args[2] is bound before the two month bounds derived from args[1].
void D030SwcltYmCount(wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) {
  std::string first, last;
  D030MonthOf(args[1].s, &first, &last);
  ctx.Return({"n"}, ctx.Query("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_ShainID = ? AND SWCLT_RegID = ?"
                              " AND SWCLT_WorkYMD BETWEEN ? AND ?",
                              {args[0], args[2], wpdb::Value::OfText(first), wpdb::Value::OfText(last)}));
}

// Registers the same eight procedures for either master. The kind goes into the procedure names,
// the table and stem into the columns: Business, WKCLT and Class give kqel_sp_D030_GetBusinessInfo
// reading WKCLT_ClassID.
void D030RegisterMasters(const char* kind, const char* table, const char* stem) {
  const std::string k = kind, t = table, st = stem;
  const std::string col = t + "_" + st;
  const std::string list = D030Fmt(kD030Master, table, stem);
  using wpdb::RegisterSqlProcedure;
  // The ID after the order number decides between entries that share a display order, so lists do
  // not change from one read to the next.
  RegisterSqlProcedure(("kqel_sp_D030_Get" + k + "Info").c_str(), {},
                       list + " ORDER BY " + col + "Order, " + col + "ID");
  RegisterSqlProcedure(("kqel_sp_D030_GetDisp" + k + "Info").c_str(), {},
                       list + " WHERE " + col + "HideYN = 0 ORDER BY " + col + "Order, " + col + "ID");
  RegisterSqlProcedure(("kqel_sp_D030_GetAll" + k + "Count").c_str(), {}, "SELECT COUNT(*) FROM " + t);
  RegisterSqlProcedure(("kqel_sp_D030_GetDisp" + k + "Count").c_str(), {},
                       "SELECT COUNT(*) FROM " + t + " WHERE " + col + "HideYN = 0");
  // MAX over an empty table is NULL; COALESCE turns that into 0, so the caller gets a number in
  // either case.
  RegisterSqlProcedure(("kqel_sp_D030_GetLast" + k + "Id").c_str(), {},
                       "SELECT COALESCE(MAX(" + col + "ID), 0) FROM " + t);
  // Now is rearranged by D030Now to become the creation time, while Upd enters the statement as it
  // was passed.
  RegisterSqlProcedure(("kqel_sp_D030_Insert" + k).c_str(), {"ID", "Now", "Upd", "Name", "Ord", "Hide"},
                       "INSERT INTO " + t + " (" + col + "ID, " + t + "_CreateYMD, " + t + "_UpdateYMD, " + col +
                           "Name, " + col + "Order, " + col + "HideYN) VALUES (@ID, " + D030Now("Now") +
                           ", @Upd, @Name, @Ord, @Hide)",
                       {"Upd"});
  // The creation time is left alone and the ID serves only to find the row. An unknown ID changes
  // nothing and is not an error in SQL.
  RegisterSqlProcedure(("kqel_sp_D030_Update" + k).c_str(), {"ID", "Now", "Name", "Ord", "Hide"},
                       "UPDATE " + t + " SET " + t + "_UpdateYMD = " + D030Now("Now") + ", " + col + "Name = @Name, " +
                           col + "Order = @Ord, " + col + "HideYN = @Hide WHERE " + col + "ID = @ID");
  // Removes the master row alone. Ledger rows that refer to it are removed by the separate
  // DeleteLinkFrom procedures.
  RegisterSqlProcedure(("kqel_sp_D030_Delete" + k).c_str(), {"ID"}, "DELETE FROM " + t + " WHERE " + col + "ID = @ID");
}

}  // namespace

namespace {
// Declared ahead because D030RegisterProcedures uses it before its body appears. The unnamed
// namespace blocks of one source file are the same namespace, so this and the later definition are
// one function.
void D030RegisterAll();
}  // namespace

// With call_once, concurrent first callers wait until the registration has finished. The "again"
// path bypasses the flag and does not set it, so a later plain call may still register once more.
// It also has no lock of its own here.
void D030RegisterProcedures(bool again) {
  static std::once_flag once;
  if (again)
    D030RegisterAll();
  else
    std::call_once(once, D030RegisterAll);
}

namespace {
// Statements are put together from shared fragments. Those that begin with AND need a WHERE before
// them, and each procedure must list the parameters that its fragments mention.
void D030RegisterAll() {
  {
    using wpdb::RegisterSqlProcedure;
    // Callers supply values in the order of these names. The month variant puts Month in front and
    // DispOnly at the end, giving nine arguments: Month, From, To, Group, Dai, Chu, Sho, Status,
    // DispOnly.
    const std::vector<std::string> sel = {"From", "To", "Group", "Dai", "Chu", "Sho", "Status"};
    std::vector<std::string> monthSel = {"Month"};
    monthSel.insert(monthSel.end(), sel.begin(), sel.end());
    monthSel.push_back("DispOnly");
    // This text is placed directly after a select list, so it has to bring the FROM with the alias
    // "s" as well as the conditions on the seven selection parameters.
    const std::string filter = D070StaffFilter(false);
    // Keeps employees who have order rows in the month. With DispOnly 0 any row will do; otherwise
    // at least one row must be unhidden itself and belong to a pair whose business and work are
    // both unhidden.
    const std::string inMonth =
        " AND EXISTS (SELECT 1 FROM SWODT o WHERE o.SWODT_ShainID = s.SHEDT_ShainID AND o.SWODT_SyoriYM = @Month"
        " AND (@DispOnly = 0 OR (o.SWODT_DispValue = 0" +
        D030Shown("o.SWODT_RegID") + ")))";

    RegisterSqlProcedure("kqel_sp_D030_GetGroup", {},
                         "SELECT SGRPT_GroupID, SGRPT_WorkCloseDay FROM SGRPT ORDER BY SGRPT_GroupID");
    RegisterSqlProcedure("kqel_sp_D030_GetBumonInfo", {},
                         "SELECT BUMNT_DeptCode, BUMNT_DeptName FROM BUMNT ORDER BY BUMNT_DaiIchiCode,"
                         " BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode");
    RegisterSqlProcedure("kqel_sp_D030_GetAllShainCount", {}, "SELECT COUNT(*) FROM SHEDT");
    // Uses the same filter and month condition as the GetStaffOfSwodt lists, so the count agrees
    // with them. Change them together.
    RegisterSqlProcedure("kqel_sp_D030_GetStaffCount", monthSel, "SELECT COUNT(*)" + filter + inMonth);
    // Each sort gets two lists. The Swodt one requires order rows in the month; the Sregt one adds
    // no ledger condition, so employees whose ledger count is 0 can appear in it.
    for (int k = 0; k < 4; ++k) {
      const std::string n = std::to_string(k);
      RegisterSqlProcedure(("kqel_sp_D030_GetStaffOfSwodt_Sort" + n).c_str(), monthSel,
                           kD030StaffCols + filter + inMonth + kD030Sorts[k]);
      RegisterSqlProcedure(("kqel_sp_D030_GetStaffOfSregt_Sort" + n).c_str(), sel,
                           kD030StaffCols + filter + kD030Sorts[k]);
    }
    // Looks up one employee by code alone, outside the selection filter, so none of the group,
    // department or status conditions apply.
    RegisterSqlProcedure("kqel_sp_D030_GetDirectStaff", {"ShainID"},
                         std::string(kD030StaffCols) + " FROM SHEDT s WHERE s.SHEDT_ShainID = @ShainID");

    D030RegisterMasters("Business", "WKCLT", "Class");
    D030RegisterMasters("Work", "WKDTT", "Detail");
    // Integer division by 65536 takes the business out of the RegID, and the remainder in the next
    // procedure takes the work: 131077 gives 2 and 5. Both count saved days over all employees and
    // dates.
    RegisterSqlProcedure("kqel_sp_D030_GetSwcltCountFromBusinessID", {"ID"},
                         "SELECT COUNT(*) FROM SWCLT WHERE SWCLT_RegID / 65536 = @ID");
    RegisterSqlProcedure("kqel_sp_D030_GetSwcltCountFromWorkID", {"ID"},
                         "SELECT COUNT(*) FROM SWCLT WHERE SWCLT_RegID % 65536 = @ID");

    // Ledgers.
    const std::string linkShown = " AND SREGT_RegValue = 0" + D030Shown("SREGT_RegID");
    const std::string linkOrder = " ORDER BY SREGT_RegOrder, SREGT_RegID";
    RegisterSqlProcedure("kqel_sp_D030_GetAllLinkCount", {}, "SELECT COUNT(*) FROM SREGT");
    RegisterSqlProcedure("kqel_sp_D030_GetLinkCount", {"ShainID"},
                         "SELECT COUNT(*) FROM SREGT WHERE SREGT_ShainID = @ShainID");
    // Shares its condition with GetLinkDispInfo, so the count equals the number of rows that list
    // returns. Hidden here means the ledger row's own flag, the business or the work.
    RegisterSqlProcedure("kqel_sp_D030_GetLinkDispCount", {"ShainID"},
                         "SELECT COUNT(*) FROM SREGT WHERE SREGT_ShainID = @ShainID" + linkShown);
    RegisterSqlProcedure("kqel_sp_D030_GetLinkInfo", {"ShainID"},
                         std::string(kD030Link) + " WHERE SREGT_ShainID = @ShainID" + linkOrder);
    RegisterSqlProcedure("kqel_sp_D030_GetLinkDispInfo", {"ShainID"},
                         std::string(kD030Link) + " WHERE SREGT_ShainID = @ShainID" + linkShown + linkOrder);
    // Compares the separately stored business and work columns, not the RegID, so it depends on
    // those columns being filled correctly at insert.
    RegisterSqlProcedure("kqel_sp_D030_GetLinkSameUseCount", {"ShainID", "ClassID", "DetailID"},
                         "SELECT COUNT(*) FROM SREGT WHERE SREGT_ShainID = @ShainID AND SREGT_ClassID = @ClassID"
                         " AND SREGT_DetailID = @DetailID");
    RegisterSqlProcedure("kqel_sp_D030_GetLinkClassDetailInfo", {"ShainID", "RegID"},
                         std::string(kD030Link) + " WHERE SREGT_ShainID = @ShainID AND SREGT_RegID = @RegID");
    // RegID, ClassID and DetailID are passed separately and nothing here compares them. The caller
    // must keep RegID equal to ClassID * 65536 + DetailID, because the hide checks split the RegID
    // while the deletions by master use the two columns.
    RegisterSqlProcedure("kqel_sp_D030_InsertLink",
                         {"ShainID", "RegID", "Now", "Upd", "Hide", "Ord", "ClassID", "DetailID"},
                         "INSERT INTO SREGT (SREGT_ShainID, SREGT_RegID, SREGT_CreateYMD, SREGT_UpdateYMD,"
                         " SREGT_RegValue, SREGT_RegOrder, SREGT_ClassID, SREGT_DetailID) VALUES (@ShainID, @RegID, " +
                             D030Now("Now") + ", @Upd, @Hide, @Ord, @ClassID, @DetailID)",
                         {"Upd"});
    // The employee and RegID locate the row and are not changed. Moving a ledger entry to another
    // pair therefore takes a delete and an insert.
    RegisterSqlProcedure("kqel_sp_D030_UpdateLink", {"ShainID", "RegID", "Now", "Hide", "Ord", "ClassID", "DetailID"},
                         "UPDATE SREGT SET SREGT_UpdateYMD = " + D030Now("Now") +
                             ", SREGT_RegValue = @Hide, SREGT_RegOrder = @Ord, SREGT_ClassID = @ClassID,"
                             " SREGT_DetailID = @DetailID WHERE SREGT_ShainID = @ShainID AND SREGT_RegID = @RegID");
    RegisterSqlProcedure("kqel_sp_D030_DeleteLink", {"ShainID", "RegID"},
                         "DELETE FROM SREGT WHERE SREGT_ShainID = @ShainID AND SREGT_RegID = @RegID");
    // Has no employee condition: it clears the business from all ledgers at once.
    RegisterSqlProcedure("kqel_sp_D030_DeleteLinkFromBusinessID", {"ID"}, "DELETE FROM SREGT WHERE SREGT_ClassID = @ID");
    RegisterSqlProcedure("kqel_sp_D030_DeleteLinkFromWorkID", {"ID"}, "DELETE FROM SREGT WHERE SREGT_DetailID = @ID");

    // Days of the pairs.
    const std::string range = " AND SWCLT_WorkYMD BETWEEN @First AND @Last";
    // Both ends of the range are included. The fragment needs First and Last among the parameters
    // of each procedure that appends it.
    RegisterSqlProcedure("kqel_sp_D030_GetSwcltInfo", {"ShainID", "RegID", "First", "Last"},
                         std::string(kD030Plan) + " WHERE SWCLT_ShainID = @ShainID AND SWCLT_RegID = @RegID" + range +
                             " ORDER BY SWCLT_WorkYMD",
                         {"First", "Last"});
    RegisterSqlProcedure("kqel_sp_D030_GetSwcltInfoDesc", {"ShainID", "RegID", "First", "Last"},
                         std::string(kD030Plan) + " WHERE SWCLT_ShainID = @ShainID AND SWCLT_RegID = @RegID" + range +
                             " ORDER BY SWCLT_WorkYMD DESC",
                         {"First", "Last"});
    // No employee is given, so rows of all employees for the pair come back. DESC applies to the
    // day alone: the first row is the newest day and, within that day, the lowest employee code.
    RegisterSqlProcedure("kqel_sp_D030_GetSwcltInfoDescOfFirstStaff", {"RegID", "First", "Last"},
                         std::string(kD030Plan) + " WHERE SWCLT_RegID = @RegID" + range +
                             " ORDER BY SWCLT_WorkYMD DESC, SWCLT_ShainID",
                         {"First", "Last"});
    // Builds twelve procedures: with and without hidden pairs, plan and result, and three kinds of
    // sum. An example name is kqel_sp_D030_GetDispSwcltPlanSum2.
    for (const char* disp : {"", "Disp"}) {
      const std::string shown = *disp ? D030Shown("SWCLT_RegID") : "";
      for (const char* what : {"Plan", "Result"}) {
        const std::string w = what, col = "SWCLT_" + w + "Time";
        // A time of -1 counts as 0 so that it does not lower the total: 480, -1 and 60 add up to
        // 540, not 539.
        const std::string value = "CASE WHEN " + col + " <> -1 THEN " + col + " ELSE 0 END";
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses, not text.
        const std::string base = std::string(disp) == "Disp" ? "kqel_sp_D030_GetDispSwclt" : "kqel_sp_D030_GetSwclt";
        // One row per day with the total over all works of the business. Days without entries
        // produce no row, so the caller has to fill gaps.
        RegisterSqlProcedure((base + w + "Sum1").c_str(), {"ShainID", "ClassID", "First", "Last"},
                             "SELECT SUM(" + value + "), SWCLT_WorkYMD FROM SWCLT WHERE SWCLT_ShainID = @ShainID"
                             " AND SWCLT_RegID / 65536 = @ClassID" + range + shown +
                                 " GROUP BY SWCLT_WorkYMD ORDER BY SWCLT_WorkYMD",
                             {"First", "Last"});
        // A single total for one pair, whose RegID is rebuilt from its halves: 2 and 5 give
        // 131077. Without GROUP BY a row always comes back, and COALESCE makes it 0 when no day
        // matches.
        RegisterSqlProcedure((base + w + "Sum2").c_str(), {"ShainID", "ClassID", "DetailID", "First", "Last"},
                             "SELECT COALESCE(SUM(" + value + "), 0) FROM SWCLT WHERE SWCLT_ShainID = @ShainID"
                             " AND SWCLT_RegID = @ClassID * 65536 + @DetailID" + range + shown,
                             {"First", "Last"});
        RegisterSqlProcedure((base + w + "Sum3").c_str(), {"ShainID", "ClassID", "DetailID", "First", "Last"},
                             "SELECT SUM(" + value + "), SWCLT_WorkYMD FROM SWCLT WHERE SWCLT_ShainID = @ShainID"
                             " AND SWCLT_RegID = @ClassID * 65536 + @DetailID" + range + shown +
                                 " GROUP BY SWCLT_WorkYMD ORDER BY SWCLT_WorkYMD",
                             {"First", "Last"});
      }
    }
    // Registered with a C++ handler because the month's bounds are worked out from First before
    // the query. The handler reads its arguments by index, so this parameter order must not change
    // on its own.
    wpdb::RegisterProcedure(wpdb::Procedure{"kqel_sp_D030_GetSwcltYmCount", {"ShainID", "First", "RegID"}, "",
                                            D030SwcltYmCount, "", {}, {"First"}});
    // The business and work names are stored in the day row itself. A later change in the masters
    // does not reach it until one of the UpdateSwcltFrom procedures is run.
    RegisterSqlProcedure("kqel_sp_D030_InsertSwclt",
                         {"ShainID", "Day", "RegID", "CName", "DName", "Now", "Upd", "Plan", "Result"},
                         "INSERT INTO SWCLT (SWCLT_ShainID, SWCLT_WorkYMD, SWCLT_RegID, SWCLT_ClassName,"
                         " SWCLT_DetailName, SWCLT_CreateYMD, SWCLT_UpdateYMD, SWCLT_PlanTime, SWCLT_ResultTime)"
                         " VALUES (@ShainID, @Day, @RegID, @CName, @DName, " +
                             D030Now("Now") + ", @Upd, @Plan, @Result)",
                         {"Day", "Upd"});
    RegisterSqlProcedure("kqel_sp_D030_UpdateSwclt", {"ShainID", "Day", "RegID", "Now", "Plan", "Result"},
                         "UPDATE SWCLT SET SWCLT_UpdateYMD = " + D030Now("Now") +
                             ", SWCLT_PlanTime = @Plan, SWCLT_ResultTime = @Result WHERE SWCLT_ShainID = @ShainID"
                             " AND SWCLT_WorkYMD = @Day AND SWCLT_RegID = @RegID",
                         {"Day"});
    // Carries a new master name into the saved days between First and Last. Business matches RegID
    // / 65536 and writes the class name; Work matches RegID % 65536 and writes the detail name.
    // For RegID 131077 that means ID 2 or ID 5.
    for (const char* kind : {"Business", "Work"}) {
      const bool b = kind[0] == 'B';
      RegisterSqlProcedure((std::string("kqel_sp_D030_UpdateSwcltFrom") + kind + "Name").c_str(),
                           {"First", "Last", "ID", "Name", "Now"},
                           std::string("UPDATE SWCLT SET ") + (b ? "SWCLT_ClassName" : "SWCLT_DetailName") +
                               " = @Name, SWCLT_UpdateYMD = " + D030Now("Now") + " WHERE SWCLT_RegID " +
                               (b ? "/" : "%") + " 65536 = @ID" + range,
                           {"First", "Last"});
    }
    RegisterSqlProcedure("kqel_sp_D030_DeleteSwcltYm", {"ShainID", "First", "Last", "RegID"},
                         "DELETE FROM SWCLT WHERE SWCLT_ShainID = @ShainID AND SWCLT_RegID = @RegID" + range,
                         {"First", "Last"});

    // Order of the pairs per month.
    const std::string orderShown = " AND o.SWODT_DispValue = 0" + D030Shown("o.SWODT_RegID");
    // The texts below use the alias "o" from kD030Order. They must be joined as condition, extra
    // conditions, then sort to form a valid statement.
    const std::string mine = " WHERE o.SWODT_ShainID = @ShainID AND o.SWODT_SyoriYM = @Month";
    const std::string byOrder = " ORDER BY o.SWODT_DispOrder, o.SWODT_RegID";
    RegisterSqlProcedure("kqel_sp_D030_GetSwodtInfo", {"ShainID", "Month"}, kD030Order + mine + byOrder);
    RegisterSqlProcedure("kqel_sp_D030_GetSwodtDispInfo", {"ShainID", "Month"},
                         kD030Order + mine + orderShown + byOrder);
    // Finds order rows whose pair is no longer in the same employee's ledger.
    RegisterSqlProcedure("kqel_sp_D030_GetSwodtUnmatchInfo", {"ShainID", "Month"},
                         kD030Order + mine +
                             " AND NOT EXISTS (SELECT 1 FROM SREGT r WHERE r.SREGT_ShainID = o.SWODT_ShainID"
                             " AND r.SREGT_RegID = o.SWODT_RegID)" +
                             byOrder);
    // Grouped by business (in the master's order), then display order,
    // then employee: the reports' columns rely on the ties.
    const std::string byClass =
        " LEFT JOIN WKCLT c ON c.WKCLT_ClassID = o.SWODT_RegID / 65536 WHERE o.SWODT_SyoriYM = @Month";
    // The LEFT JOIN keeps rows whose business has no master, and COALESCE sorts those as order 0.
    // The business number comes next, so two businesses with the same order number do not mix
    // their rows.
    const std::string classOrder =
        " ORDER BY COALESCE(c.WKCLT_ClassOrder, 0), o.SWODT_RegID / 65536, o.SWODT_DispOrder, o.SWODT_ShainID";
    RegisterSqlProcedure("kqel_sp_D030_GetSwodtOrderClassDetail", {"Month"}, kD030Order + byClass + classOrder);
    RegisterSqlProcedure("kqel_sp_D030_GetSwodtOrderClassDetailDisp", {"Month"},
                         kD030Order + byClass + orderShown + classOrder);
    RegisterSqlProcedure("kqel_sp_D030_InsertSwodt", {"ShainID", "Month", "RegID", "Ord", "Hide", "Now", "Upd"},
                         "INSERT INTO SWODT (SWODT_ShainID, SWODT_SyoriYM, SWODT_RegID, SWODT_DispOrder,"
                         " SWODT_DispValue, SWODT_CreateYMD, SWODT_UpdateYMD) VALUES (@ShainID, @Month, @RegID, @Ord,"
                         " @Hide, " +
                             D030Now("Now") + ", @Upd)",
                         {"Upd"});
    // Clears the employee's whole month. There is no procedure here that removes a single pair
    // from it.
    RegisterSqlProcedure("kqel_sp_D030_DeleteSwodt", {"ShainID", "Month"},
                         "DELETE FROM SWODT WHERE SWODT_ShainID = @ShainID AND SWODT_SyoriYM = @Month");
    // There is no month condition, so the flag changes for the pair in all months saved for the
    // employee.
    RegisterSqlProcedure("kqel_sp_D030_UpdateSwodt99", {"ShainID", "RegID", "Hide", "Now"},
                         "UPDATE SWODT SET SWODT_DispValue = @Hide, SWODT_UpdateYMD = " + D030Now("Now") +
                             " WHERE SWODT_ShainID = @ShainID AND SWODT_RegID = @RegID");

    // Saved dialog input.
    RegisterSqlProcedure("kqel_sp_D030_GetDlgitCount", {"Kino", "Eda"},
                         "SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = @Kino AND DLGIT_Eda = @Eda");
    RegisterSqlProcedure("kqel_sp_D030_GetDlgit", {"Kino", "Eda"},
                         "SELECT DLGIT_KinoNo, DLGIT_Eda, DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = @Kino"
                         " AND DLGIT_Eda = @Eda");
    RegisterSqlProcedure("kqel_sp_D030_InsertDlgit", {"Kino", "Eda", "Now", "Text"},
                         "INSERT INTO DLGIT (DLGIT_KinoNo, DLGIT_Eda, DLGIT_CreateYMD, DLGIT_SaveData) VALUES (@Kino,"
                         " @Eda, " +
                             D030Now("Now") + ", @Text)");
    // Changes nothing when the key has no row yet, so GetDlgitCount tells a caller whether to
    // insert or update. The insert leaves the update time unset, and this one leaves the creation
    // time.
    RegisterSqlProcedure("kqel_sp_D030_UpdateDlgit", {"Kino", "Eda", "Now", "Text"},
                         "UPDATE DLGIT SET DLGIT_UpdateYMD = " + D030Now("Now") +
                             ", DLGIT_SaveData = @Text WHERE DLGIT_KinoNo = @Kino AND DLGIT_Eda = @Eda");
  }
}
}  // namespace
