// The generated company of the wage ledger's tests: pay and bonus rows of
// January 2024 to June 2025 with a few variable items of every group.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "wm_testopencompany.h"
#include "wmgen.h"

namespace k050test {

inline void MakeLedgerCompany(wmtest::OpenCompany& company, long employees, long attendanceItems) {
  wmgen::Settings s;
  s.employees = employees;
  s.firstMonth = 202401;
  s.lastMonth = 202506;
  s.fill = wmgen::kPay | wmgen::kBonus;
  s.tally.kinItems = attendanceItems, s.tally.kinRows = attendanceItems;
  s.tally.skuItems = 2, s.tally.skuRows = 2;
  s.tally.kojItems = 2, s.tally.kojRows = 2;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(company.Srv(), s, nullptr, &error), 0) << error;
}

}  // namespace k050test
