// The generated company of the wage ledger's tests: pay and bonus rows of
// January 2024 to June 2025 with a few variable items of every group, pay
// and bonus, the simple form's two layouts and the reduction of 2024.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "wlib/convymd.h"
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
  s.tally.bonusAttendanceItems = 1;
  s.ledger.skuItems = 2, s.ledger.skuRows = 1;
  s.ledger.kojItems = 2, s.ledger.kojRows = 1;
  s.ledger.layouts = true;
  s.ledger.reduction2024 = true;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(company.Srv(), s, nullptr, &error), 0) << error;
}

// Heisei from 1989-01-08 and Reiwa from 2019-05-01 as the converter's era list.
inline void InstallHeiseiReiwa() {
  StKGENINFO eras[2] = {};
  eras[0].GengoNo = 4, eras[0].KaishiDate = 32516;  // 1989-01-08
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
  std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
  eras[1].GengoNo = 5, eras[1].KaishiDate = 43586;  // 2019-05-01
  std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
  std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
  CConvYmd::InstallGengoList(eras, 2);
}

}  // namespace k050test
