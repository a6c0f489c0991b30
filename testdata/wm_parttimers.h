// The part-timer proof's company: a generated one whose class mix gives
// every combination the part-timer rule has to tell apart (a 社員区分 of
// full-time or part-time management, a code without an entry, none; the
// payroll type 1, 2 or none). The rule: the 社員区分 (item 1001) entry whose
// code is the employee's SHEDT_KinmuType has パート管理する (first
// selection 2). Which employees are part-timers the generator says: those
// it made of a part-time class.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "db/zamdb.h"
#include "wmgen.h"

namespace wmtest {

// Masters and forty employees, the company's other rows replaced.
inline wmgen::Made MakePartTimeCompany(IZAMDatabase* company) {
  wmgen::Settings settings;
  settings.employees = 40;
  settings.departments = 6;
  settings.firstMonth = 202404;
  settings.lastMonth = 202405;
  settings.fill = 0;
  settings.classMix = true;
  wmgen::Made made;
  std::string error;
  EXPECT_EQ(wmgen::MakeCompany(company, settings, &made, &error), 0) << error;
  return made;
}

// The company's employees by number, or those in service (no leave date).
inline std::vector<int32_t> EmployeeIds(IZAMDatabase* company, bool inService) {
  std::vector<int32_t> ids;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  rs->Open(company,
           inService ? "SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_TaishokuYMD IS NULL ORDER BY 1"
                     : "SELECT SHEDT_ShainID FROM SHEDT ORDER BY 1",
           4, 0, b, 1, sizeof b, nullptr);
  int32_t id = 0;
  while (rs->raw_MoveNext(&id) == S_OK) ids.push_back(id);
  rs->Close();
  return ids;
}

// Employees × screens: for each employee of `all`, one mark a screen, 'x'
// when its list shows him, '.' when not. `lists` holds each screen's list.
inline std::map<int32_t, std::string> ListedBy(const std::vector<int32_t>& all,
                                               const std::vector<std::vector<int32_t>>& lists) {
  std::map<int32_t, std::string> table;
  for (int32_t id : all) {
    std::string marks;
    for (const auto& l : lists) marks += std::count(l.begin(), l.end(), id) ? 'x' : '.';
    table[id] = marks;
  }
  return table;
}

// What the table must be: `part` marks for the generator's part-timers,
// `others` for the rest.
inline std::map<int32_t, std::string> RuleTable(const wmgen::Made& made, const std::vector<int32_t>& all,
                                                const std::string& part, const std::string& others) {
  std::map<int32_t, std::string> table;
  for (int32_t id : all)
    table[id] = std::count(made.partTimers.begin(), made.partTimers.end(), id) ? part : others;
  return table;
}

}  // namespace wmtest
