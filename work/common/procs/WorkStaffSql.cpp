// The staff lists' SQL of the work screens' procedures (see WorkStaffSql.h).
#include "WorkStaffSql.h"

#include <string>

#include "ClGyomuMgr.h"

namespace {

// Employees of the search conditions: number range, work group, the
// department's three level codes (0 = any level), employment status
// (1 without, 2 with a retirement date) and part-time management (the
// business manager's rule). An employee outside every work group keeps no
// time card or duty schedule, so the inner join leaves him out.
const char kStaffDept[] = " FROM SHEDT s LEFT JOIN BUMNT b ON b.BUMNT_DeptCode = s.SHEDT_BumonID";
const char kStaffGroup[] = " JOIN SGRPT g ON g.SGRPT_GroupID = s.SHEDT_WorkGroupID";
const char kStaffNoGroup[] = " LEFT JOIN SGRPT g ON g.SGRPT_GroupID = s.SHEDT_WorkGroupID";
const char kStaffWhere[] =
    " WHERE s.SHEDT_ShainID BETWEEN @From AND @To"
    " AND (@Group = 0 OR s.SHEDT_WorkGroupID = @Group)"
    " AND (@Dai = 0 OR b.BUMNT_DaiIchiCode = @Dai)"
    " AND (@Chu = 0 OR b.BUMNT_ChuIchiCode = @Chu)"
    " AND (@Sho = 0 OR b.BUMNT_ShoIchiCode = @Sho)"
    " AND (@Status <> 1 OR s.SHEDT_TaishokuYMD IS NULL)"
    " AND (@Status <> 2 OR s.SHEDT_TaishokuYMD IS NOT NULL)";
std::string PartTime() { return " AND " + ClGyomuMgr::PartTimeFilterSql("s.SHEDT_KinmuType", "@Part"); }

}  // namespace

std::string D070NoGroupStaffSql() {
  return std::string("SELECT s.SHEDT_ShainID") + kStaffDept + kStaffNoGroup + kStaffWhere +
         " AND g.SGRPT_GroupID IS NULL" + PartTime() + " ORDER BY s.SHEDT_ShainID";
}

std::string D070StaffFilter(bool partTime) {
  return std::string(kStaffDept) + kStaffGroup + kStaffWhere + (partTime ? PartTime() : "");
}
