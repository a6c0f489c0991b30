// kwen_sp_R050_: the cash part of one bonus round.
//
// Every procedure takes the round (year * 100 + round), the number n of
// selected pay groups and 99 group-id slots; the first n ids count (n cut
// to 0..99). The cash selection: the round's bonus headers (BHEDT) of the
// employees of those groups (BHEDT_GroupID) whose BHEDT_PayGenkinKin is
// not 0.
//
// GetBonusCashPaymentData2: that selection in employee-code order, with
// the section of the round's header (BHEDT_BumonID), the employee's name
// and the cash amount.
// GetBumonInfo2: every department (BUMNT) by its level codes, with the
// section id (BUMNT_DeptCode) and its name.
// GetGhostSectionID_From_BHEDT2 and _From_BHEDT_AND_BUMNT2: the sections
// other than 0 of the same cash selection that have no department, in
// order; the first is used when there are no departments at all. Taken
// from the cash selection itself, every cash row's section has an entry
// in the screen's department table.
#include "R050Procs.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"

namespace {

using wpdb::Value;

constexpr size_t kR050Slots = 99;

// The WHERE clause of the cash selection and its parameters.
std::string R050Cash(const std::vector<Value>& a, std::vector<Value>* p) {
  if (a.size() != 2 + kR050Slots) throw std::runtime_error("kwen_sp_R050: wrong number of arguments");
  long n = static_cast<long>(a[1].i);
  if (n < 0) n = 0;
  if (n > static_cast<long>(kR050Slots)) n = kR050Slots;
  p->push_back(a[0]);
  std::string in;
  for (long i = 0; i < n; ++i) {
    in += i ? ", ?" : "?";
    p->push_back(a[2 + i]);
  }
  return "BHEDT_ShoriYearCount = ? AND BHEDT_GroupID IN (" + (n ? in : std::string("NULL")) +
         ") AND COALESCE(BHEDT_PayGenkinKin, 0) <> 0";
}

void R050CashRows(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  std::vector<Value> p;
  const std::string where = R050Cash(a, &p);
  ctx.Return({"ShainID", "BumonID", "Name", "GenkinKin"},
             ctx.Query("SELECT BHEDT_ShainID, COALESCE(BHEDT_BumonID, 0), COALESCE(SHEDT_Name, ''), "
                       "BHEDT_PayGenkinKin FROM BHEDT LEFT JOIN SHEDT ON SHEDT_ShainID = BHEDT_ShainID WHERE " +
                           where + " ORDER BY BHEDT_ShainID",
                       p));
}

void R050Bumon(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  std::vector<Value> p;
  R050Cash(a, &p);  // checks the arguments
  ctx.Return({"DaiIchiCode", "ChuIchiCode", "ShoIchiCode", "DeptCode", "DeptName"},
             ctx.Query("SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode, "
                       "COALESCE(BUMNT_DeptName, '') FROM BUMNT ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, "
                       "BUMNT_ShoIchiCode, BUMNT_DeptCode"));
}

void R050Ghosts(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  std::vector<Value> p;
  const std::string where = R050Cash(a, &p);
  ctx.Return({"BumonID"}, ctx.Query("SELECT DISTINCT BHEDT_BumonID FROM BHEDT WHERE " + where +
                                        " AND COALESCE(BHEDT_BumonID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM BUMNT "
                                        "WHERE BUMNT_DeptCode = BHEDT_BumonID) ORDER BY BHEDT_BumonID",
                                    p));
}

void R050Register(const char* name, void (*body)(wpdb::ProcContext&, const std::vector<Value>&)) {
  std::vector<std::string> params = {"YearCount", "Count"};
  for (size_t i = 1; i <= kR050Slots; ++i) params.push_back("Group" + std::to_string(i));
  wpdb::RegisterNativeProcedure(name, params, body);
}

}  // namespace

void R050RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    R050Register("kwen_sp_R050_GetBonusCashPaymentData2", R050CashRows);
    R050Register("kwen_sp_R050_GetBumonInfo2", R050Bumon);
    R050Register("kwen_sp_R050_GetGhostSectionID_From_BHEDT2", R050Ghosts);
    R050Register("kwen_sp_R050_GetGhostSectionID_From_BHEDT_AND_BUMNT2", R050Ghosts);
  });
}
