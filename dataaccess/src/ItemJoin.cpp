// The binding and select list of StITEMJOININFO, made from the item master's
// own column list so that the two cannot drift apart.
#include <cstddef>
#include <string>

#include "StITEMJOININFO.h"
#include "TblDef.h"
#include "db/zamdb.h"

namespace {
constexpr uint32_t kItemColumns = 48;

struct Tables {
  ZAMBINDINFO bind[dacr::kItemJoinColumns];
  std::string select;
  Tables() {
    const dacr::TableDef& item = dacr::TableOf<StITEMINFO>();
    uint32_t n = 0;
    for (; n < kItemColumns; ++n) {
      const dacr::ColumnDef& c = item.columns[n];
      bind[n] = item.bind[n];
      select += (n ? ", ITEMT_" : "ITEMT_") + std::string(c.name);
    }
    auto add = [&](uint16_t offset, uint16_t type, uint32_t size, const std::string& expr) {
      bind[n++] = {offset, type, size};
      select += ", " + expr;
    };
    add(offsetof(StITEMJOININFO, GroupId), DBTYPE_I4, 4, "COALESCE(GITMT_GroupId, 0)");
    add(offsetof(StITEMJOININFO, ItemOrder), DBTYPE_I4, 4, "COALESCE(GITMT_ItemOrder, 0)");
    add(offsetof(StITEMJOININFO, GroupItemFlag), DBTYPE_I4, 4, "COALESCE(GITMT_GroupItemFlag, 0)");
    add(offsetof(StITEMJOININFO, DispGroup), DBTYPE_I4, 4, "DispGroup");
    add(offsetof(StITEMJOININFO, Formula), DBTYPE_STR, 257, "COALESCE(GITMT_Formula, '')");
    for (int k = 0; k < 20; ++k)
      add(static_cast<uint16_t>(offsetof(StITEMJOININFO, FormulaItem) + 9 * k), DBTYPE_STR, 9,
          "COALESCE(GITMT_FormulaItem" + std::to_string(k + 1) + ", '')");
  }
};

const Tables& Get() {
  static const Tables t;
  return t;
}
}  // namespace

const ZAMBINDINFO* dacr::ItemJoinBind() { return Get().bind; }
const char* dacr::ItemJoinSelectList() { return Get().select.c_str(); }
