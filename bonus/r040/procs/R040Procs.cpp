// kwen_sp_R040_: the bonus bank transfers of a round.
//
// GetGroup: the pay groups with at least one employee whose bonus transfer
// order is set (any of SHEDT_BonusFurikomiJyuni1-3 above 0), by group id.
//
// GetFurikomiData3/4 and GetFurikomiDataSaki3/4 (year-round code, group
// count n, 99 group ids[, paying bank, branch, account type, account
// number]): the BBNKT rows of the round whose employee's bonus header of
// that round (BHEDT_GroupID) is in the first n ids (n cut to 0..99). The
// amounts are the header's BHEDT_FurikomiKin1-3, column 20 the row's
// transfer number (which of the three it transfers), column 2 the
// employee's name and column 3 the header's department (the file's second
// customer code). The "4" forms leave out rows whose transferred amount is
// 0. Paying side ordered by paying account, employee and transfer number;
// receiving side by receiving bank, branch, employee and transfer number,
// restricted to one paying account when its four values are given.
#include "R040Procs.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"

namespace {

using wpdb::Value;

constexpr size_t kR040Slots = 99;

const char* const kR040Cols[] = {"ShainCode", "ShainText", "BumonCode", "Kin1", "Kin2", "Kin3", "MotoBank",
                                 "MotoShiten", "MotoKamoku", "MotoKoza", "Client", "ClientName", "ClientKana",
                                 "SakiBank", "SakiShiten", "SakiKamoku", "SakiKoza", "Name", "Kana", "Sel"};

void R040Transfers(wpdb::ProcContext& ctx, const std::vector<Value>& a, bool zero, bool saki) {
  const size_t fixed = 2 + kR040Slots;
  if (a.size() != fixed && !(saki && a.size() == fixed + 4))
    throw std::runtime_error("kwen_sp_R040 transfers: wrong number of arguments");
  long n = static_cast<long>(a[1].i);
  if (n < 0) n = 0;
  if (n > static_cast<long>(kR040Slots)) n = kR040Slots;
  std::vector<Value> p = {a[0]};
  std::string in;
  for (long i = 0; i < n; ++i) {
    in += i ? ", ?" : "?";
    p.push_back(a[2 + i]);
  }
  std::string sql =
      "SELECT BBNKT_ShainId, COALESCE(SHEDT_Name, ''), BHEDT_BumonID, BHEDT_FurikomiKin1, BHEDT_FurikomiKin2, "
      "BHEDT_FurikomiKin3, BBNKT_SourceCode1, BBNKT_SourceCode2, BBNKT_SourceCode3, BBNKT_SourceCode4, "
      "COALESCE(BBNKT_SourceText, ''), COALESCE(BBNKT_SourceName, ''), COALESCE(BBNKT_SourceNameKana, ''), "
      "BBNKT_DestBankCode, BBNKT_DestBranchCode, BBNKT_DestAccountKind, BBNKT_DestAccountNo, "
      "COALESCE(BBNKT_DestName, ''), COALESCE(BBNKT_DestNameKana, ''), BBNKT_FurikomiNo FROM BBNKT JOIN BHEDT ON "
      "BHEDT_ShoriYearCount = BBNKT_ShoriYearCount AND BHEDT_ShainID = BBNKT_ShainId LEFT JOIN SHEDT ON "
      "SHEDT_ShainID = BBNKT_ShainId WHERE BBNKT_ShoriYearCount = ? AND BHEDT_GroupID IN (" +
      (n ? in : std::string("NULL")) + ")";
  if (!zero)
    sql += " AND COALESCE(CASE BBNKT_FurikomiNo WHEN 1 THEN BHEDT_FurikomiKin1 WHEN 2 THEN BHEDT_FurikomiKin2 WHEN 3 "
           "THEN BHEDT_FurikomiKin3 END, 0) <> 0";
  if (saki && a.size() == fixed + 4) {
    sql += " AND BBNKT_SourceCode1 = ? AND BBNKT_SourceCode2 = ? AND BBNKT_SourceCode3 = ? AND BBNKT_SourceCode4 = ?";
    for (size_t i = fixed; i < fixed + 4; ++i) p.push_back(a[i]);
  }
  sql += saki ? " ORDER BY BBNKT_DestBankCode, BBNKT_DestBranchCode, BBNKT_ShainId, BBNKT_FurikomiNo"
              : " ORDER BY BBNKT_SourceCode1, BBNKT_SourceCode2, BBNKT_SourceCode3, BBNKT_SourceCode4, BBNKT_ShainId, "
                "BBNKT_FurikomiNo";
  ctx.Return(std::vector<std::string>(std::begin(kR040Cols), std::end(kR040Cols)), ctx.Query(sql, p));
}

void R040RegisterTransfer(const char* name, bool zero, bool saki) {
  std::vector<std::string> params = {"YearCount", "Count"};
  for (size_t i = 1; i <= kR040Slots; ++i) params.push_back("Group" + std::to_string(i));
  if (saki)
    for (const char* s : {"MotoBank", "MotoShiten", "MotoKamoku", "MotoKoza"}) params.push_back(s);
  wpdb::RegisterNativeProcedure(
      name, params, [zero, saki](wpdb::ProcContext& ctx, const std::vector<Value>& a) { R040Transfers(ctx, a, zero, saki); },
      saki);
}

}  // namespace

void R040RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterSqlProcedure("kwen_sp_R040_GetGroup", {},
                               "SELECT DISTINCT SHEDT_GroupID FROM SHEDT WHERE SHEDT_BonusFurikomiJyuni1 > 0 OR "
                               "SHEDT_BonusFurikomiJyuni2 > 0 OR SHEDT_BonusFurikomiJyuni3 > 0 ORDER BY SHEDT_GroupID");
    R040RegisterTransfer("kwen_sp_R040_GetFurikomiData3", true, false);
    R040RegisterTransfer("kwen_sp_R040_GetFurikomiData4", false, false);
    R040RegisterTransfer("kwen_sp_R040_GetFurikomiDataSaki3", true, true);
    R040RegisterTransfer("kwen_sp_R040_GetFurikomiDataSaki4", false, true);
  });
}
