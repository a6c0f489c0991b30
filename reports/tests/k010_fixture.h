// The payment slip's company written by hand (both engines): pays on two
// calendars (one paid the next month), bonuses, year-end amounts
// reflected in a pay, carried in a pay row and settled in cash. Every
// amount is worked by hand from the published 2025 tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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
    // The generated pays, bonuses, year-end rows, calendars and departments
    // give way to these.
    wmgen::Rows rows;
    rows.Replace<StPHEDINFO>().Replace<StBHEDINFO>().Replace<StNDATINFO>();
    rows.Replace<StPCLDINFO>().Replace<StBCLDINFO>().Replace<StBUMNINFO>().Replace<StSHEDINFO>();
    // 営業本部 (1,0,0) 100 with 営業部 (1,1,0) 110 under it; 管理部 (2,0,0) 200.
    rows.Add(wmgen::Department(1, 0, 0, 100, "営業本部"));
    rows.Add(wmgen::Department(1, 1, 0, 110, "営業部"));
    rows.Add(wmgen::Department(2, 0, 0, 200, "管理部"));
    // A was paid in 110 and has moved to 200 since: the pay's department counts.
    const int dept[kStaff] = {200, 100, 200, 200};
    const int group[kStaff] = {1, 1, 2, 1};
    for (size_t i = 0; i < staff.size(); ++i) {
      if (i < kStaff) staff[i].BumonID = dept[i], staff[i].GroupID = group[i];
      rows.Add(staff[i]);
    }
    for (int y = 2024; y <= 2025; ++y) rows.Add(Calendar(1, y, false)).Add(Calendar(2, y, true));
    StBCLDINFO bonus{};
    bonus.ShoriYear = 2025, bonus.BonusDate1 = wmgen::Day(20250710), bonus.BonusDate2 = wmgen::Day(20251210);
    rows.Add(bonus);
    rows.Add(PayRow(A, 202507, 1, 110, 500000, 18220));
    rows.Add(PayRow(A, 202512, 1, 110, 500000, 18220));
    rows.Add(PayRow(B, 202507, 1, 100, 300000, 4920));
    rows.Add(PayRow(B, 202512, 1, 100, 300000, 4920, 7000));  // an excess refunded in the pay
    rows.Add(PayRow(C, 202412, 2, 200, 360000, 8420));         // paid 2025-01-10
    rows.Add(PayRow(C, 202506, 2, 200, 360000, 8420));         // paid 2025-07-10
    rows.Add(PayRow(C, 202507, 2, 200, 360000, 8420));         // paid 2025-08-10
    rows.Add(PayRow(C, 202511, 2, 200, 0, 0, -2000));          // nothing paid, a shortage collected
    rows.Add(PayRow(C, 202512, 2, 200, 360000, 8420));         // paid 2026-01-10
    rows.Add(BonusRow(A, 202501, 1, 110, 600000, 71470));
    rows.Add(BonusRow(B, 202501, 1, 100, 350000, 12252));
    rows.Add(BonusRow(A, 202502, 1, 110, 600000, 71470));
    // Year-end rows: A's shortage of 3,000 and B's excess of 7,000
    // reflected in December's pay; C's 1,500 collected in cash on
    // 2025-12-20; D's settled without a difference on 2025-12-15; A's
    // 2024 row reflected in a month A was not paid.
    rows.Add(Nencho(A, 2025, 1, 202512, 3000, 0));
    rows.Add(Nencho(B, 2025, 1, 202512, -7000, 0));
    rows.Add(Nencho(C, 2025, 0, 0, 1500, 20251220));
    rows.Add(Nencho(D, 2025, 3, 0, 0, 20251215));
    rows.Add(Nencho(A, 2024, 1, 202412, 9999, 0));
    ASSERT_EQ(rows.Write(Db(), &error), 0) << error;
  }
  void TearDown() override {
    company_.Close();
    eras_.reset();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { ASSERT_GE(Db()->Execute(sql.c_str()), 0) << sql; }
  // Pay group `group`'s pay dates of a year: the 25th of the pay month, or
  // with `next` the 10th of the month after.
  static StPCLDINFO Calendar(int group, int year, bool next) {
    StPCLDINFO c{};
    c.GroupId = group, c.CurrentPayYear = year;
    for (int m = 1; m <= 12; ++m) {
      const int y = next && m == 12 ? year + 1 : year, mm = next ? m % 12 + 1 : m;
      wmgen::Set(c, "PayDate" + std::to_string(m), wmgen::Day(y * 10000 + mm * 100 + (next ? 10 : 25)));
    }
    return c;
  }
  StPHEDINFO PayRow(int who, int ym, int group, int dept, long taxable, long tax, long nencho = 0) const {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = id_[who], h.GroupID = group, h.BumonID = dept;
    h.ShikyuKinTaxationTotal = wmgen::Yen(taxable), h.IncomeTaxJisitu = wmgen::Yen(tax);
    h.NenchoGaku = wmgen::Yen(nencho);
    return h;
  }
  void Pay(int who, int ym, int group, int dept, long taxable, long tax, long nencho = 0) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(Db(), PayRow(who, ym, group, dept, taxable, tax, nencho), &error), 0) << error;
  }
  StBHEDINFO BonusRow(int who, int yc, int group, int dept, long taxable, long tax) const {
    StBHEDINFO h{};
    h.ShoriYearCount = yc, h.ShainID = id_[who], h.GroupID = group, h.BumonID = dept;
    h.ShikyuKinTaxationTotal = wmgen::Yen(taxable), h.IncomeTaxJisitu = wmgen::Yen(tax);
    return h;
  }
  StNDATINFO Nencho(int who, int year, int kind, int payYM, long kin, int32_t date) const {
    StNDATINFO n{};
    n.NenchoYY = year, n.ShainID = id_[who], n.GroupID = who == C ? 2 : 1, n.NenchoKind = kind;
    n.NenchoHaneiPayYM = payYM, n.NenchoKin = wmgen::Yen(kin), n.NenchoYMD = wmgen::Day(date);
    return n;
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
