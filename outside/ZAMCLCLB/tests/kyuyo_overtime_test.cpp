// The overtime part of the salary engine: band amounts from times and the
// employee's unit prices, the company's rounding, amounts entered by hand,
// the beyond-60-hours band taken as substitute holidays, and the months of
// leave without pay. Expected amounts are worked by hand below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ClKyuyo.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"

namespace {

constexpr int32_t kHour = 6000;  // minutes x 100

StSZANINFO Price(const char* item, long yen1, long yen2, long yen3) {
  StSZANINFO s{};
  std::strcpy(s.ItemID, item);
  s.OverworkTanka1 = yen1 * 10000LL, s.OverworkTanka2 = yen2 * 10000LL, s.OverworkTanka3 = yen3 * 10000LL;
  return s;
}

struct Engine {
  ClKyuyo k;
  StCOMPINFO comp{};
  StSHEDINFO shed{};
  StPHEDINFO phed{};
  StSZANINFO prices[2] = {Price("12006", 1250, 1500, 1875), Price("12012", 1000, 1000, 1000)};
  explicit Engine(long rounding = 0) {
    comp.ShikyuKinHasu = static_cast<int32_t>(rounding);
    EXPECT_EQ(k.PayInit1(202404, 20240420, 0), 0);
    EXPECT_EQ(k.PayInit2(&comp, nullptr, 18, nullptr, 0, nullptr, 7, nullptr, 0, nullptr, 20, nullptr, 0), 0);
  }
  long Run(StPZANINFO* z, int kind = 1) {
    auto f = kind == 1 ? &ClKyuyo::CalcPay : kind == 2 ? &ClKyuyo::CalcPayAbsence : &ClKyuyo::CalcPayNoAbsence;
    return (k.*f)(&shed, nullptr, 0, nullptr, 0, nullptr, 0, prices, 2, &phed, nullptr, 0, nullptr, 0, nullptr, 0, z,
                  CY{}, 0, 0);
  }
};

TEST(KyuyoOvertime, BandAmountsAreTimeTimesTheBandsPriceRoundedByTheCompany) {
  struct Case {
    int32_t time;
    long price1;  // yen per hour of band 1 of the ordinary overtime
    long rounding;
    int64_t yen;
  } cases[] = {
      {10 * kHour + 30 * 100, 1250, 0, 13125},  // 10.5 h x 1,250 = 13,125 exactly
      {100, 1250, 0, 21},                       // 1/60 h x 1,250 = 20.83 -> half up 21
      {100, 1250, 3, 20},                       // truncated
      {100, 1250, 1, 21},                       // up
      {100, 1230, 0, 21},                       // 1,230 / 60 = 20.50 -> half up 21
      {100, 1230, 4, 20},                       // 20.50 -> half down 20
      {100, 1231, 4, 21},                       // 20.516 -> half down still 21
  };
  for (const Case& c : cases) {
    Engine e(c.rounding);
    e.prices[0].OverworkTanka1 = c.price1 * 10000LL;
    StPZANINFO z{};
    z.UsualOverworkTime1 = c.time;
    ASSERT_EQ(e.Run(&z), 0);
    EXPECT_EQ(+z.UsualOverworkKin1, c.yen) << c.time << " x " << c.price1 << " rounding " << c.rounding;
    EXPECT_EQ(+z.UsualOverworkTotalKin, c.yen);
    EXPECT_EQ(+z.UsualOverworkTotalTime, c.time);
    EXPECT_EQ(+e.phed.OverworkTime, c.time);
    EXPECT_EQ(+e.phed.UsualOverworkKin, c.yen * 10000) << "the header holds currency";
  }
}

// A category with time but no SZANT row is refused, naming the employee,
// with both records as they were; paid without that time.
TEST(KyuyoOvertime, TotalsAddTheBandsAndACategoryWithoutPricesIsRefused) {
  Engine e;
  e.shed.ShainID = 7;
  std::snprintf(e.shed.Name, sizeof e.shed.Name, "%s", "単価無");
  StPZANINFO z{};
  z.UsualOverworkTime1 = 45 * kHour;  // 45 h x 1,250 = 56,250
  z.UsualOverworkTime2 = 15 * kHour;  // 15 h x 1,500 = 22,500
  z.UsualOverworkTime3 = 2 * kHour;   // 2 h x 1,875 = 3,750
  z.LegalOverworkTime1 = 3 * kHour;   // 3 h x 1,000 = 3,000
  z.NightOverworkTime1 = 4 * kHour;   // no SZANT row of 12007
  const StPZANINFO was = z;
  const StPHEDINFO head = e.phed;
  ASSERT_EQ(e.Run(&z), -10028);
  const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_NE(detail.find("単価無"), std::string::npos);
  EXPECT_NE(detail.find("深夜残業"), std::string::npos);
  EXPECT_NE(detail.find(" 7 "), std::string::npos);
  EXPECT_EQ(std::memcmp(&z, &was, sizeof z), 0);
  EXPECT_EQ(std::memcmp(&e.phed, &head, sizeof head), 0);
  z.NightOverworkTime1 = 0;
  ASSERT_EQ(e.Run(&z), 0);
  EXPECT_EQ(+z.UsualOverworkTotalTime, 62 * kHour);
  EXPECT_EQ(+z.UsualOverworkTotalKin, 56250 + 22500 + 3750);
  EXPECT_EQ(+z.LegalOverworkTotalKin, 3000);
  EXPECT_EQ(+z.NightOverworkKin1, 0);
  EXPECT_EQ(+z.NightOverworkTotalTime, 0);
  EXPECT_EQ(+e.phed.SubstitutionHolidayTime, 0) << "no substitute holidays chosen";
}

TEST(KyuyoOvertime, AmountsEnteredByHandAreKeptAndAdded) {
  Engine e;
  StPZANINFO z{};
  z.ZanKinInputMode = 1;
  z.UsualOverworkTime1 = 10 * kHour;
  z.UsualOverworkKin1 = 9999;
  z.UsualOverworkKin2 = 1;
  ASSERT_EQ(e.Run(&z), 0);
  EXPECT_EQ(+z.UsualOverworkKin1, 9999);
  EXPECT_EQ(+z.UsualOverworkTotalKin, 10000);
}

TEST(KyuyoOvertime, BeyondSixtyHoursTakenAsSubstituteHolidaysIsPaidAtBandTwo) {
  // Band 3 of 10:00: with substitute holidays 10 h x 1,500 (band 2) =
  // 15,000 and a quarter of the time, 2:30, to be taken as holidays;
  // without them 10 h x 1,875 = 18,750 and no substitute time.
  for (int yn : {1, 0}) {
    Engine e;
    StPZANINFO z{};
    z.SubstitutionYN = yn;
    z.UsualOverworkTime3 = 10 * kHour;
    z.LegalOverworkTime3 = 4 * kHour;  // within the statutory hours: never substituted
    ASSERT_EQ(e.Run(&z), 0);
    EXPECT_EQ(+z.UsualOverworkKin3, yn ? 15000 : 18750);
    EXPECT_EQ(+z.LegalOverworkKin3, 4000);
    EXPECT_EQ(+e.phed.SubstitutionHolidayTime, yn ? 2 * kHour + 30 * 100 : 0);
  }
}

TEST(KyuyoOvertime, LeaveWithoutPayPaysNoOvertimeAndTheKindIsReported) {
  for (int kind : {1, 2, 3}) {
    Engine e;
    StPZANINFO z{};
    z.UsualOverworkTime1 = 10 * kHour + 30 * 100;
    ASSERT_EQ(e.Run(&z, kind), 0);
    EXPECT_EQ(e.k.LastCalcKind(), kind);
    EXPECT_EQ(+z.UsualOverworkKin1, kind == 3 ? 0 : 13125);
    EXPECT_EQ(+z.UsualOverworkTotalTime, 10 * kHour + 30 * 100);
  }
}

TEST(KyuyoOvertime, RefusesWithoutInitialisationOrRecordsAndLeavesThemAsTheyWere) {
  ClKyuyo k;
  StCOMPINFO comp{};
  EXPECT_EQ(k.PayInit2(&comp, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), -10008);
  EXPECT_EQ(k.PayInit1(202413, 0, 0), -10007);
  EXPECT_EQ(k.PayInit1(202404, 20240431, 0), -10007);
  ASSERT_EQ(k.PayInit1(202404, 0, 0), 0);
  StSHEDINFO shed{};
  StPHEDINFO phed{};
  StPZANINFO z{};
  z.UsualOverworkTime1 = kHour;
  z.UsualOverworkKin1 = 77;
  EXPECT_EQ(k.CalcPay(&shed, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, &phed, nullptr, 0, nullptr, 0, nullptr,
                      0, &z, CY{}, 0, 0),
            -10008)
      << "before PayInit2";
  EXPECT_EQ(+z.UsualOverworkKin1, 77);
  ASSERT_EQ(k.PayInit2(&comp, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(k.CalcPay(&shed, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, &phed, nullptr, 0, nullptr, 0, nullptr,
                      0, nullptr, CY{}, 0, 0),
            -10007);
  k.PayTerm();
  EXPECT_EQ(k.PayInit2(&comp, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), -10008);
}

}  // namespace
