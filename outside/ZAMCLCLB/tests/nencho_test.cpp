// The year-end calculation as the distribution calls it: its set-up
// refuses what is no year end or comes out of order, and a recalculation
// says it was not made, leaving the record as stored.
#include <gtest/gtest.h>

#include <cstring>

#include "ClNencho.h"
#include "TblRecords.h"

TEST(Nencho, SetUpOrderAndARecalculationThatIsNotMade) {
  ClNencho n;
  StNDATINFO rec{};
  rec.NenchoYY = 2025;
  rec.ShainID = 7;
  EXPECT_EQ(n.CalcNencho(&rec), -10008);
  EXPECT_EQ(n.NenchoInit2(), -10008);
  EXPECT_EQ(n.NenchoInit1(20251230), -10007);
  ASSERT_EQ(n.NenchoInit1(20251231), 0);
  ASSERT_EQ(n.NenchoInit2(), 0);
  n.SetDenshiHaishinNencho(2025);
  StNDATINFO before = rec;
  EXPECT_EQ(n.CalcNencho(&rec), ClNencho::kNotChecked);
  EXPECT_EQ(std::memcmp(&before, &rec, sizeof rec), 0);
  EXPECT_EQ(n.CalcNencho(nullptr), -10008);
  n.NenchoTerm1();
  EXPECT_EQ(n.CalcNencho(&rec), -10008);
}
