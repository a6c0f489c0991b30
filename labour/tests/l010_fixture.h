// The wage-base tally's rows on the labour fixture company: employees with
// their category, employment-insurance type, accident flag, department and
// dates, and pay and bonus headers with a category.
#pragma once

#include <string>

#include "L010Records.h"
#include "l010/ClL010Proc.h"
#include "l020_fixture.h"

namespace l010test {


class L010Db : public l020test::LabourDb {
 protected:
  // An employee: 社員区分, KoyoType, RosaiType, department, hire and
  // leaving dates (0: none).
  void Worker(long id, long shainType, long koyoType, long rosai = 1, long bumon = 0, long hired = 20000401,
              long left = 0) {
    StSHEDINFO m = Staff(id, bumon);
    m.ShainType = shainType, m.KoyoType = koyoType, m.RosaiType = rosai;
    m.NyushaYMD = wmgen::Day(hired), m.TaishokuYMD = wmgen::Day(left);
    Put(m);
  }
  void PayOf(long id, long ym, long end, long shainType, long koyoType, long long wage, long bumon = 0) {
    StPHEDINFO h = PayHeader(id, ym, end, koyoType, wage, bumon);
    h.ShainType = shainType, h.ShahoShokiboCompany = RosaiCopy(id);
    Put(h);
  }
  void BonusOf(long round, long id, long shainType, long koyoType, long long wage, long rosai = 1, long bumon = 0) {
    StBHEDINFO h = BonusHeader(round, id, koyoType, wage, rosai, bumon);
    h.ShainType = shainType;
    Put(h);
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
