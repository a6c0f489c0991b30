// The payment slip's company written by hand (both engines): pays on two
// calendars (one paid the next month), bonuses, year-end amounts
// reflected in a pay, carried in a pay row and settled in cash. Every
// amount is worked by hand from the published 2025 tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClK010Access.h"
#include "TblRecords.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "report_fixture.h"

namespace k010test {

// A, B in pay group 1 (paid the 25th of the pay month), C in group 2
// (paid the 10th of the next month), D with a year-end row only.
// Withholding (甲欄, monthly table of 2020 in force in 2025):
//   A after insurance 420,000, 0 dependants: 419,000-422,000 → 18,220
//   B after insurance 250,000, 1 dependant:  248,000-251,000 →  4,920
//   C after insurance 299,500, 0 dependants: 299,000-302,000 →  8,420
// Bonus (rate table by the previous month's pay after insurance):
//   A 500,000 after insurance, 420,000 / 0 → 14.294 %: 71,470
//   B 300,000 after insurance, 250,000 / 1 →  4.084 %: 12,252
class K010TallyTest : public ::testing::Test {
 protected:
  enum { A, B, C, D, kStaff };
  void SetUp() override {
    eras_ = std::make_unique<reporttest::Eras>();
    company_.Open("wm-k010", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings s;
    s.employees = 8;
    s.departments = 6;
    s.firstMonth = 202501;
    s.lastMonth = 202512;
    s.fill = wmgen::kPay | wmgen::kBonus;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(Db(), s, nullptr, &error), 0) << error;
    std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID");
    ASSERT_GE(staff.size(), size_t(kStaff));
    for (int i = 0; i < kStaff; ++i) id_[i] = staff[size_t(i)].ShainID;
    for (const char* t : {"PHEDT", "BHEDT", "NDATT", "PCLDT", "BCLDT", "BUMNT"}) Exec(std::string("DELETE FROM ") + t);
    // 営業本部 (1,0,0) 100 with 営業部 (1,1,0) 110 under it; 管理部 (2,0,0) 200.
    Dept(1, 0, 0, 100, "営業本部");
    Dept(1, 1, 0, 110, "営業部");
    Dept(2, 0, 0, 200, "管理部");
    // A was paid in 110 and has moved to 200 since: the pay's department counts.
    const int dept[kStaff] = {200, 100, 200, 200};
    const int group[kStaff] = {1, 1, 2, 1};
    for (int i = 0; i < kStaff; ++i)
      Exec("UPDATE SHEDT SET SHEDT_BumonID = " + std::to_string(dept[i]) + ", SHEDT_GroupID = " +
           std::to_string(group[i]) + " WHERE SHEDT_ShainID = " + std::to_string(id_[i]));
    for (int y = 2024; y <= 2025; ++y) {
      Calendar(1, y, false);
      Calendar(2, y, true);
    }
    company_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-07-10 00:00:00'"},
                           {"BonusDate2", "'2025-12-10 00:00:00'"}});
    Pay(A, 202507, 1, 110, 500000, 18220);
    Pay(A, 202512, 1, 110, 500000, 18220);
    Pay(B, 202507, 1, 100, 300000, 4920);
    Pay(B, 202512, 1, 100, 300000, 4920, 7000);  // an excess refunded in the pay
    Pay(C, 202412, 2, 200, 360000, 8420);         // paid 2025-01-10
    Pay(C, 202506, 2, 200, 360000, 8420);         // paid 2025-07-10
    Pay(C, 202507, 2, 200, 360000, 8420);         // paid 2025-08-10
    Pay(C, 202511, 2, 200, 0, 0, -2000);          // nothing paid, a shortage collected
    Pay(C, 202512, 2, 200, 360000, 8420);         // paid 2026-01-10
    Bonus(A, 202501, 1, 110, 600000, 71470);
    Bonus(B, 202501, 1, 100, 350000, 12252);
    Bonus(A, 202502, 1, 110, 600000, 71470);
    // Year-end rows: A's shortage of 3,000 and B's excess of 7,000
    // reflected in December's pay; C's 1,500 collected in cash on
    // 2025-12-20; D's settled without a difference on 2025-12-15; A's
    // 2024 row reflected in a month A was not paid.
    Nencho(A, 2025, 1, 202512, "3000", "NULL");
    Nencho(B, 2025, 1, 202512, "-7000", "NULL");
    Nencho(C, 2025, 0, 0, "1500", "'2025-12-20 00:00:00'");
    Nencho(D, 2025, 3, 0, "0", "'2025-12-15 00:00:00'");
    Nencho(A, 2024, 1, 202412, "9999", "NULL");
  }
  void TearDown() override {
    company_.Close();
    eras_.reset();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { ASSERT_GE(Db()->Execute(sql.c_str()), 0) << sql; }
  void Dept(int dai, int chu, int sho, int id, const char* name) {
    company_.Row("BUMNT", {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                           {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                           {"DeptName", std::string("'") + name + "'"}});
  }
  void Calendar(int group, int year, bool next) {
    std::map<std::string, std::string> v = {{"GroupId", std::to_string(group)}, {"CurrentPayYear", std::to_string(year)}};
    char d[32];
    for (int m = 1; m <= 12; ++m) {
      const int y = next && m == 12 ? year + 1 : year, mm = next ? m % 12 + 1 : m;
      std::snprintf(d, sizeof d, "'%04d-%02d-%02d 00:00:00'", y, mm, next ? 10 : 25);
      v["PayDate" + std::to_string(m)] = d;
    }
    company_.Row("PCLDT", v);
  }
  void Pay(int who, int ym, int group, int dept, long taxable, long tax, long nencho = 0) {
    company_.Row("PHEDT", {{"PayYM", std::to_string(ym)}, {"ShainID", std::to_string(id_[who])},
                           {"GroupID", std::to_string(group)}, {"BumonID", std::to_string(dept)},
                           {"ShikyuKinTaxationTotal", std::to_string(taxable)}, {"IncomeTaxJisitu", std::to_string(tax)},
                           {"NenchoGaku", std::to_string(nencho)}});
  }
  void Bonus(int who, int yc, int group, int dept, long taxable, long tax) {
    company_.Row("BHEDT", {{"ShoriYearCount", std::to_string(yc)}, {"ShainID", std::to_string(id_[who])},
                           {"GroupID", std::to_string(group)}, {"BumonID", std::to_string(dept)},
                           {"ShikyuKinTaxationTotal", std::to_string(taxable)}, {"IncomeTaxJisitu", std::to_string(tax)}});
  }
  void Nencho(int who, int year, int kind, int payYM, const char* kin, const char* date) {
    company_.Row("NDATT", {{"NenchoYY", std::to_string(year)}, {"ShainID", std::to_string(id_[who])},
                           {"GroupID", who == C ? "2" : "1"}, {"NenchoKind", std::to_string(kind)},
                           {"NenchoHaneiPayYM", std::to_string(payYM)}, {"NenchoKin", kin}, {"NenchoYMD", date}});
  }
  static StK010COND Cond(int kind, int32_t start, int32_t group = 0, int32_t dept = 0) {
    StK010COND c{};
    c.Kind = static_cast<uint8_t>(kind);
    c.Start = start;
    const int32_t m = start % 100 + 5;
    c.End = !kind ? start : m > 12 ? (start / 100 + 1) * 100 + m - 12 : start + 5;
    c.Group = group;
    c.Bumon = dept;
    return c;
  }
  wmtest::OpenCompany company_;
  int32_t id_[kStaff] = {};
  std::unique_ptr<reporttest::Eras> eras_;
};

}  // namespace k010test
