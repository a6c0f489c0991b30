// Rows the upgrade steps add only where the company lacks them: an entry
// of a selection list, a family history item, and one entry of such an
// item for every family member of every employee.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct StSSIMINFO;
struct StSHUYINFOEX;
class ClZeitai22Proc;

namespace convupg {

// One statement on the company database: 0 or its negative result.
long Sql(const std::string& sql);
// "update table set column = value, ..." with constant values ("0", "''",
// "NULL"), on the rows (of `where` when given) that hold another value or
// NULL in one of the columns: the rows end the same, and those that are so
// already are only read, not written again.
long SetConstants(const std::string& table, const std::vector<std::pair<std::string, std::string>>& sets,
                  const std::string& where = "");
// One of the conversion's procedures on the company database, its
// arguments bound: 0 or its negative result.
long Proc(const char* name, std::initializer_list<int64_t> args);
// The two 32-bit columns of the rows a statement selects, row after row.
long IntPairs(const char* sql, std::vector<int32_t>* out);

// Every employee's family rows, read once for a pass over the company in
// place of one read an employee.
class CompanyFamilies {
 public:
  CompanyFamilies();
  ~CompanyFamilies();
  long Read();
  // The employee's rows in a block of their own that the caller frees
  // (null and 0 rows without any), as ClGyomuMgr::GetFamilyInfo gives them.
  long Block(int32_t shain, void*& block, long& rows) const;

 private:
  std::vector<StSHUYINFOEX> members_;  // by employee and family number
};

// The latest pay day (yyyymmdd) of a pay group in the current pay month;
// a group without a pay calendar of that year (a merged company's, one
// never paid) counts at 31 December of `newest`, the newest year-end year
// (this year's when 0). 0 or the reader's failure.
long GroupPayday(ClZeitai22Proc& zeitai, int32_t group, long newest, long* day);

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
