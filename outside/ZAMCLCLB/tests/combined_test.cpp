// The health premium of health insurance, long-term care and the
// child-support contribution as one premium, against the association's
// published tables: the employee's share is the standard amount times the
// summed rate, halved (the 折半額), then 50 sen or less cut and more raised;
// one rounding of the combined rate, never one per part.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CalcRules.h"

namespace {

using calc::Yen;

struct Revision {
  int32_t from;
  int32_t care;       // 1/10000
  int32_t rate[47];   // 1/10000
};

// Transcribed from kyoukaikenpo-prefectures.yaml: the association's rate of
// each prefecture (JIS 01-47) and the nationwide care rate, in 1/10000.
const Revision kRevisions[] = {
    {20240301, 160,
     {
      1021, 949, 963, 1001, 985, 984, 959, 966, 979, 981, 978, 977, 998, 1002, 935, 962,
      994, 1007, 994, 955, 991, 985, 1002, 994, 989, 1013, 1034, 1018, 1022, 1000, 968, 992,
      1002, 995, 1020, 1019, 1033, 1003, 989, 1035, 1042, 1017, 1030, 1025, 985, 1013, 952,
     }},
    {20250301, 159,
     {
      1031, 985, 962, 1011, 1001, 975, 962, 967, 982, 977, 976, 979, 991, 992, 955, 965,
      988, 994, 989, 969, 993, 980, 1003, 999, 997, 1003, 1024, 1016, 1002, 1019, 993, 994,
      1017, 997, 1036, 1047, 1021, 1018, 1013, 1031, 1078, 1041, 1012, 1025, 1009, 1031, 944,
     }},
    {20260301, 162,
     {
      1028, 985, 951, 1010, 1001, 975, 950, 952, 982, 968, 967, 973, 985, 992, 921, 959,
      970, 971, 955, 963, 980, 961, 993, 977, 988, 989, 1013, 1012, 991, 1006, 986, 994,
      1005, 978, 1015, 1024, 1002, 998, 1005, 1011, 1055, 1006, 1008, 1008, 977, 1013, 944,
     }},
};
// The 50 grades of the health table of 2016-04-01.
const int64_t kGrades[50] = {
    58000, 68000, 78000, 88000, 98000, 104000, 110000, 118000, 126000, 134000,
    142000, 150000, 160000, 170000, 180000, 190000, 200000, 220000, 240000, 260000,
    280000, 300000, 320000, 340000, 360000, 380000, 410000, 440000, 470000, 500000,
    530000, 560000, 590000, 620000, 650000, 680000, 710000, 750000, 790000, 830000,
    880000, 930000, 980000, 1030000, 1090000, 1150000, 1210000, 1270000, 1330000, 1390000,
};

constexpr int32_t kChildSupport = 23;  // 0.23 % from 2026-04-01, 1/10000

// The association's rule, worked on the published rates in 1/10000: the
// premium is base x rate / 10000, the employee's half of it is
// base x rate / 20000; a remainder above half of 20000 (more than 50 sen)
// raises it.
Yen Half(Yen base, int32_t rate10000) {
  const Yen p = base * rate10000;
  return p / 20000 + (p % 20000 > 10000 ? 1 : 0);
}
Yen WholeCut(Yen base, int32_t rate10000) { return base * rate10000 / 10000; }

calc::BonusPremiumInput HealthOnly(const std::string& key, int32_t date, bool care) {
  calc::BonusPremiumInput in;
  EXPECT_EQ(calc::StatutoryRates(key.c_str(), calc::EmploymentKind::General, date, &in), calc::kCalcOk) << key;
  in.payDate = date;
  in.birthDate = 19800101;  // 44 to 46 in these years: care-insured when kept
  in.care = care;
  in.pension = in.employment = false;
  return in;
}

// Worked by hand, Tokyo (13) 2025, health 9.91 % and care 1.59 %:
//   grade 470,000: 470,000 x 11.50 % = 54,050.0, half 27,025.0 -> 27,025
//   (one rounding per part gave 23,288 + 3,736 = 27,024); health alone
//   470,000 x 9.91 % / 2 = 23,288.5 -> 23,288, care the rest 3,737.
//   Company: 54,050 - 27,025 = 27,025.
// Tokyo from April 2026, 9.85 % + 1.62 % + 0.23 % = 11.70 %:
//   grade 410,000: 47,970.0, half 23,985.0 -> 23,985; without care
//   10.08 %: 41,328.0, half 20,664.
// Every other prefecture, year and grade is the same rule on the table above.
TEST(CombinedHealth, EveryPrefectureAndGradeAsTheAssociationsTable) {
  struct Month {
    int32_t payDate;
    int revision;
    bool child;
  } months[] = {{20240625, 0, false}, {20250625, 1, false}, {20260325, 2, false}, {20260525, 2, true}};
  int checked = 0;
  for (const Month& m : months) {
    const Revision& r = kRevisions[m.revision];
    for (int pref = 1; pref <= 47; ++pref) {
      char key[16];
      std::snprintf(key, sizeof key, "kyokai-%02d", pref);
      calc::HealthRates h;
      ASSERT_EQ(calc::HealthRatesOf(key, m.payDate, &h), calc::kCalcOk) << key;
      ASSERT_EQ(h.ratePpm, r.rate[pref - 1] * 100) << key << " on " << m.payDate;
      ASSERT_EQ(h.carePpm, r.care * 100) << key << " on " << m.payDate;
      ASSERT_EQ(h.childPpm, m.child ? kChildSupport * 100 : 0) << key << " on " << m.payDate;
      for (bool care : {false, true}) {
        const calc::BonusPremiumInput in = HealthOnly(key, m.payDate, care);
        const int32_t sum = r.rate[pref - 1] + (care ? r.care : 0) + (m.child ? kChildSupport : 0);
        for (Yen grade : kGrades) {
          calc::BonusPremiums p;
          ASSERT_EQ(calc::MonthlyPremiumsOf(in, grade, 0, &p), calc::kCalcOk);
          const std::string what = std::string(key) + " " + std::to_string(m.payDate) + " grade " +
                                   std::to_string(grade) + (care ? " care" : "");
          EXPECT_EQ(p.careInsured, care) << what;
          EXPECT_EQ(p.health + p.care + p.child, Half(grade, sum)) << what;
          EXPECT_EQ(p.health, Half(grade, r.rate[pref - 1])) << what;
          if (!care) EXPECT_EQ(p.care, 0) << what;
          if (!m.child) EXPECT_EQ(p.child, 0) << what;
          EXPECT_GE(p.care, 0) << what;
          EXPECT_GE(p.child, 0) << what;
          EXPECT_EQ(p.healthCo + p.careCo + p.childCo, WholeCut(grade, sum) - Half(grade, sum)) << what;
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 4 * 47 * 2 * 50);
}

TEST(CombinedHealth, WorkedCases) {
  calc::BonusPremiums p;
  ASSERT_EQ(calc::MonthlyPremiumsOf(HealthOnly("kyokai-13", 20250625, true), 470000, 0, &p), calc::kCalcOk);
  EXPECT_EQ(p.health + p.care, 27025);
  EXPECT_EQ(p.health, 23288);
  EXPECT_EQ(p.care, 3737);
  EXPECT_EQ(p.healthCo + p.careCo, 27025);
  ASSERT_EQ(calc::MonthlyPremiumsOf(HealthOnly("kyokai-13", 20260525, true), 410000, 0, &p), calc::kCalcOk);
  EXPECT_EQ(p.health + p.care + p.child, 23985);
  ASSERT_EQ(calc::MonthlyPremiumsOf(HealthOnly("kyokai-13", 20260525, false), 410000, 0, &p), calc::kCalcOk);
  EXPECT_EQ(p.health + p.child, 20664);
}

// Standard bonuses (the bonus cut to the thousand yen), Tokyo:
//   2025 without care, 9.91 %: 530,000 -> 52,523.0, half 26,261.50:
//     exactly 50 sen, cut -> 26,261; 501,000 -> 49,649.1, half 24,824.55:
//     just above, raised -> 24,825.
//   2025 with care, 11.50 %: 501,000 -> 57,615.0, half 28,807.50 -> 28,807
//     (one rounding per part: 24,825 + 3,983 = 28,808).
//   July 2026 with care, 11.70 %: 501,000 -> 58,617.0, half 29,308.50 ->
//     29,308; without care 10.08 %: 504,000 -> 50,803.2, half 25,401.60 ->
//     25,402.
TEST(CombinedHealth, BonusAtFiftySenAndJustAbove) {
  struct {
    int32_t payDate;
    bool care;
    Yen bonus, employee, whole;
  } cases[] = {
      {20250710, false, 530800, 26261, 52523}, {20250710, false, 501999, 24825, 49649},
      {20250710, true, 501000, 28807, 57615},  {20260710, true, 501500, 29308, 58617},
      {20260710, false, 504000, 25402, 50803},
  };
  for (const auto& c : cases) {
    calc::BonusPremiumInput in = HealthOnly("kyokai-13", c.payDate, c.care);
    in.amount = c.bonus;
    calc::BonusPremiums p;
    ASSERT_EQ(calc::BonusPremiumsOf(in, &p), calc::kCalcOk);
    const std::string what = std::to_string(c.payDate) + " " + std::to_string(c.bonus);
    EXPECT_EQ(p.standard, c.bonus / 1000 * 1000) << what;
    EXPECT_EQ(p.health + p.care + p.child, c.employee) << what;
    EXPECT_EQ(p.healthCo + p.careCo + p.childCo, c.whole - c.employee) << what;
  }
}

}  // namespace
