// The fixed tax reduction records of an employee as the tests set and read
// them: (kind, payment) to order number; kind 0 a pay month, 1 a bonus.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"

namespace t050060test {

// Makes the table first (the manager makes it on its first read).
inline bool PutReductionRecord(long shainId, int kind, long payment, int order, long yen) {
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  CY remain{};
  if (m->GetTotalRemainAmountOfReduction(shainId, &remain) != 0) return false;
  const std::string v = std::to_string(shainId) + ", " + std::to_string(kind) + ", " + std::to_string(payment) + ", " +
                        std::to_string(order) + ", " + std::to_string(yen) + ", " + std::to_string(yen);
  return ClDataAcr().CallSQLWrite(1,
                                  ("insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, "
                                   "CLFTRT_PreTax, CLFTRT_Reduction) values (" + v + ")")
                                      .c_str(),
                                  1) == 0;
}

inline std::map<std::pair<int, int>, int> ReductionOrders(long shainId) {
  std::map<std::pair<int, int>, int> out;
  ClDataAcr r;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
  long rows = 0;
  const std::string sql =
      "select CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo from CLFTRT where CLFTRT_ShainID = " + std::to_string(shainId);
  if (r.CreateRecordset(1, sql.c_str(), bind, 3, sizeof bind, &rows) != 0) return out;
  for (long i = 0; i < rows; ++i) {
    int32_t row[3] = {};
    if (r.GetCacheData(12, reinterpret_cast<char*>(row), i) != 0) break;
    out[{row[0], row[1]}] = row[2];
  }
  return out;
}

}  // namespace t050060test
