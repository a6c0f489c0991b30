// The wage-base tally's rows on the labour fixture company: employees with
// their category, employment-insurance type, accident flag, department and
// dates, and pay and bonus headers with a category (values are SQL text).
#pragma once

#include <string>

#include "L010Records.h"
#include "l010/ClL010Proc.h"
#include "l020_fixture.h"

namespace l010test {

using l020test::Day;
using l020test::Q;

class L010Db : public l020test::LabourDb {
 protected:
  // An employee: 社員区分, KoyoType, RosaiType, department, hire and
  // leaving dates (0: none).
  void Worker(long id, long shainType, long koyoType, long rosai = 1, long bumon = 0, long hired = 20000401,
              long left = 0) {
    Row("SHEDT", {{"ShainID", std::to_string(id)}, {"BumonID", std::to_string(bumon)},
                  {"Name", Q("社員" + std::to_string(id))}, {"ShainType", std::to_string(shainType)},
                  {"KoyoType", std::to_string(koyoType)}, {"RosaiType", std::to_string(rosai)},
                  {"NyushaYMD", hired ? Day(hired) : "NULL"}, {"TaishokuYMD", left ? Day(left) : "NULL"}});
  }
  void PayOf(long id, long ym, long end, long shainType, long koyoType, long long wage, long bumon = 0) {
    Row("PHEDT", {{"PayYM", std::to_string(ym)}, {"ShainID", std::to_string(id)},
                  {"BumonID", std::to_string(bumon)}, {"PayEndYMD", end ? Day(end) : "NULL"},
                  {"ShainType", std::to_string(shainType)}, {"KoyoType", std::to_string(koyoType)},
                  {"RoudouhokenTaishouTotal", std::to_string(wage)}, {"ShahoShokiboCompany", RosaiCopy(id)}});
  }
  void BonusOf(long round, long id, long shainType, long koyoType, long long wage, long rosai = 1, long bumon = 0) {
    Row("BHEDT", {{"ShoriYearCount", std::to_string(round)}, {"ShainID", std::to_string(id)},
                  {"BumonID", std::to_string(bumon)}, {"ShainType", std::to_string(shainType)},
                  {"KoyoType", std::to_string(koyoType)}, {"RoudouhokenTaishouTotal", std::to_string(wage)},
                  {"ShahoShokiboCompany", std::to_string(rosai)}});
  }
  static StL010JOKENINFO Period(int32_t start, int32_t dept = 0) {
    StL010JOKENINFO c{};
    c.StartYM = start;
    c.EndYM = ClL010Proc::EndOf(start);
    c.BumonID = dept;
    return c;
  }
};

}  // namespace l010test
