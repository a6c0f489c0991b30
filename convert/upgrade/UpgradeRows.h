// Rows the upgrade steps add only where the company lacks them: an entry
// of a selection list, a family history item, and one entry of such an
// item for every family member of every employee.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct StSSIMINFO;

namespace convupg {

// One statement on the company database: 0 or its negative result.
long Sql(const std::string& sql);
// The two 32-bit columns of the rows a statement selects, row after row.
long IntPairs(const char* sql, std::vector<int32_t>* out);

// 0, or the first negative result of the search or the insert.
// A code of the code master, shown (setting 1).
long AddCode(int32_t item, const char* name);
long AddListEntry(int32_t item, int32_t sub, int32_t order, const char* name);
// Family history item 1030/sub (discrete number 1030000 + sub) taking
// `length` characters from list `list`.
long AddFamilyItem(int32_t sub, const char* name, int32_t length, int32_t list);
// For every family member (display orders 1 to the employee's highest of
// history 1030) an entry of item 1030/sub where missing; `fill` sets the
// chosen entry and text of the new row.
long AddFamilyEntries(int32_t sub, int32_t length, int32_t list, const std::function<void(StSSIMINFO&)>& fill);

}  // namespace convupg
