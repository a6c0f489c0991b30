// The ledger processor on a fixture company: round and employee load, the
// calculation, the save transaction with failures injected by the engine
// at each step, and the deletion of later rounds.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClLogMgr.h"
#include "db/procs.h"
#include "ClR020Proc.h"
#include "ClShouyo.h"
#include "ClTblAcr.h"
#include "bonus_fixture.h"
#include "wm_rawsql.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace {

class BonusProc : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    StCOMPINFO c{};
    c.CompanyID = 1;
    c.FurikomimotoBankCode1 = 1, c.FurikomimotoShitenCode1 = 10;
    c.FurikomimotoBankCode2 = 2, c.FurikomimotoShitenCode2 = 20;
    wmgen::Text(c.CompanyFdCode2, "0000000002");
    wmgen::Text(c.FurikomimotoMeiginin2, "ｶｲｼｬ");
    Put(c);
    Item("22001", "賞与", 2, 1);
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) Item(id, "保険", 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Item("23101", "財形", 3, 2, 1);
    Item("24001", "残業時間", 1, 2, 6);
    Round(202401, 202402);
    Calendar(2024, 20240110, 20240610);
    Employee(1, 10, "賞与一郎", 20150401, 0, [&](StSHEDINFO& m) {
      m.BasebonusKin = wmgen::Yen(300000);
      m.KenpoType = 1;
      m.KoseiType = 1;
      m.KoyoType = 1;
      m.ZeihyoType = 1;
      m.BirthYMD = wmgen::Day(19800501);
      TwoTransfers(m);
    });
    Employee(2, 20, "賞与花子", 20180401, 0, [&](StSHEDINFO& m) { m.BasebonusKin = wmgen::Yen(200000); });
    Put(MayPay(1));
    Put(Fixed(1, "22101", 50000));
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  // A statement the engine runs as it comes (a trigger body has several).
  static void Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << Dtl(); }
  // The processor on the round, employee `index` current.
  void Open(ClR020Proc& p, long index = 0) {
    ASSERT_EQ(p.Init(), 0) << Dtl();
    long changed = 0;
    ASSERT_EQ(p.SelectShain(index, &changed, 0), 0) << Dtl();
  }
  void Calc(ClR020Proc& p) {
    StR020ITEMCELL k[51], s[51], d[51];
    long counts[4] = {};
    long changed = 0;
    ASSERT_EQ(p.CalcShain(0, k, s, d, counts, &changed), 0) << Dtl();
  }
  long LogLines(const char* text) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::string line;
    long n = 0;
    while (std::getline(f, line)) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(BonusProc, RoundLoadsItsEmployeesAndAnEmptyListGivesNoEmployee) {
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  EXPECT_EQ(p.GetYearCount(), 202402);
  EXPECT_EQ(p.GetStaffCount(), 2);
  EXPECT_EQ(wpcom::Cp932ToUtf8(p.GetBonusName()), wpcom::Cp932ToUtf8("冬季賞与"));
  EXPECT_EQ(p.GetShikyuYMD(), bonustest::Ole(20240610));
  long changed = 0;
  EXPECT_EQ(p.SelectShain(5, &changed, 0), -17100);
  // A counter naming no round.
  db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 0");
  ClR020Proc none;
  EXPECT_EQ(none.Init(), -17106);
  EXPECT_EQ(none.SelectShain(0, &changed, 0), -17100);
}

TEST_F(BonusProc, NewEmployeeTakesTheMasterAndStandingAmounts) {
  ClR020Proc p;
  Open(p);
  EXPECT_EQ(p.ExistBhed(), 0);
  StBHEDINFO h = p.GetBhed();
  EXPECT_EQ(+h.ShoriYearCount, 202402);
  EXPECT_EQ(+h.BonusKin, 3000000000);
  EXPECT_EQ(+h.KenpoType, 1);
  auto pay = p.GetBShikyuRows();
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_STREQ(pay[0].ItemId, "22101");
  EXPECT_EQ(+pay[0].Amount, 500000000);
  ASSERT_EQ(p.GetBkinRows().size(), 1u);
}

TEST_F(BonusProc, InputModeFollowsTheHandEntrySettings) {
  struct Case {
    int tax, koyo, mode, want;
  };
  const Case cases[] = {{0, 0, 1, 1}, {1, 0, 1, 3}, {1, 0, 2, 4}, {0, 1, 1, 2}, {0, 1, 3, 4},
                        {1, 1, 1, 4}, {1, 1, 0, 0}, {0, 0, 4, 4}};
  for (const Case& c : cases) {
    db()->Execute(("UPDATE SHEDT SET SHEDT_IncomeTaxTenyuryoku = " + std::to_string(c.tax) +
                   ", SHEDT_KoyoTenyuryoku = " + std::to_string(c.koyo))
                      .c_str());
    db()->Execute("DELETE FROM BHEDT");
    StBHEDINFO h{};
    h.ShoriYearCount = 202402, h.ShainID = 1, h.CreateYMD = wmgen::Day(20240601), h.TenyuryokuMode = c.mode;
    Put(h);
    ClR020Proc p;
    Open(p);
    ASSERT_EQ(p.CalcStaff(0), 0) << Dtl();
    EXPECT_EQ(+p.GetBhed().TenyuryokuMode, c.want) << c.tax << c.koyo << c.mode;
    EXPECT_EQ(p.GetInputMode(), c.want);
    // The automatic calculation leaves the kept mode in the header.
    ASSERT_EQ(p.CalcStaff(1), 0) << Dtl();
    EXPECT_EQ(+p.GetBhed().TenyuryokuMode, c.want);
  }
}

// The four manual modes as the screens label them, through the ledger's
// calculation and save and read back from the database. Employee 2: bonus
// 200,000, employment insurance only, 甲 no dependants, 280,000 taxable
// pay in May 2024; typed premium 999 and tax 5,000.
//   premium calculated: 200,000 x 6/1000 (general, from 2023-04) = 1,200
//   tax calculated (bonus rate table, 甲 0, 252,000-300,000: 6.126%):
//     premium 1,200 -> 198,800 x 6.126% = 12,178.488 -> 12,178
//     premium   999 -> 199,001 x 6.126% = 12,190.801 -> 12,190
TEST_F(BonusProc, EachManualModeKeepsWhatItsLabelSaysIsTyped) {
  db()->Execute("UPDATE SHEDT SET SHEDT_KoyoType = 1, SHEDT_ZeihyoType = 1, "
                "SHEDT_BirthYMD = '1990-05-01 00:00:00' WHERE SHEDT_ShainID = 2");
  Put(MayPay(2));
  const struct {
    int mode;
    const char* label;
    int64_t koyo, tax;
  } cases[] = {{1, "雇用:手入 所得:手入", 999, 5000},
               {2, "雇用:計算 所得:手入", 1200, 5000},
               {3, "雇用:手入 所得:計算", 999, 12190},
               {4, "雇用:計算 所得:計算", 1200, 12178}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    db()->Execute("DELETE FROM BHEDT");
    StBHEDINFO h{};
    h.ShoriYearCount = 202402, h.ShainID = 2, h.CreateYMD = wmgen::Day(20240601), h.TenyuryokuMode = c.mode;
    h.BonusKin = wmgen::Yen(200000), h.KoyoKinShain = wmgen::Yen(999), h.IncomeTaxJisitu = wmgen::Yen(5000);
    Put(h);
    ClR020Proc p;
    Open(p, 1);
    Calc(p);
    ASSERT_EQ(p.SaveShain(0, p.GetInputMode()), 0) << Dtl();
    EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID = 2 AND BHEDT_TenyuryokuMode = " + std::to_string(c.mode) +
                                 " AND BHEDT_KoyoKinShain = " + std::to_string(c.koyo) +
                                 " AND BHEDT_IncomeTaxJisitu = " + std::to_string(c.tax)),
              1)
        << c.label << ": " << Scalar("SELECT BHEDT_KoyoKinShain || ' ' || BHEDT_IncomeTaxJisitu FROM BHEDT");
  }
}

// Two clerks on one employee: the ledger read his header, then another
// workstation stored its change of 賞与 (1,010,000 -> 1,020,000). This
// ledger's save writes nothing of him and is refused; read again, it saves,
// and saves again over its own saved row.
TEST_F(BonusProc, ASaveOverAHeaderChangedSinceItWasReadIsRefused) {
  StBHEDINFO h{};
  h.ShoriYearCount = 202402, h.ShainID = 2, h.CreateYMD = wmgen::Day(20240601), h.TenyuryokuMode = 4;
  h.BonusKin = wmgen::Yen(1010000);
  Put(h);
  ClR020Proc p;
  Open(p, 1);
  Calc(p);
  const long items = Count("BSKJT") + Count("BKINT");
  db()->Execute("UPDATE BHEDT SET BHEDT_BonusKin = 1020000, BHEDT_UpdateYMD = '2024-06-02 10:00:00' WHERE BHEDT_ShainID = 2");
  EXPECT_EQ(p.SaveShain(0, p.GetInputMode()), ClTblAcr::kChangedEmployee);
  EXPECT_EQ(Count("BHEDT", "BHEDT_BonusKin = 1020000 AND BHEDT_UpdateYMD = '2024-06-02 10:00:00'"), 1);
  EXPECT_EQ(Count("BSKJT") + Count("BKINT"), items);
  ClR020Proc q;
  Open(q, 1);
  Calc(q);
  EXPECT_EQ(q.SaveShain(0, q.GetInputMode()), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT", "BHEDT_BonusKin = 1020000"), 1);
  EXPECT_EQ(q.SaveShain(0, q.GetInputMode()), 0) << Dtl();
  // The first, still on what it read, is refused again.
  EXPECT_EQ(p.SaveShain(0, p.GetInputMode()), ClTblAcr::kChangedEmployee);
}

// A bonus paid on a date before any rate table in force: the calculation
// fails with its message, and the employee is not saved with empty amounts.
TEST_F(BonusProc, AFailedCalculationShowsItsMessageAndSavesNothing) {
  Calendar(2019, 20190610, 20191210);
  db()->Execute("UPDATE BCNTT SET BCNTT_BonusCountSub = 201901, BCNTT_CurrentBonusCount = 201902");
  ClR020Proc p;
  Open(p);
  StR020ITEMCELL k[51], s[51], d[51];
  long counts[4] = {}, changed = 0;
  EXPECT_EQ(p.CalcShain(0, k, s, d, counts, &changed), -10070);
  const std::string why = Dtl();
  EXPECT_NE(why.find(wpcom::Cp932ToUtf8("有効な税額表")), std::string::npos) << why;
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(p.SaveShain(0, 0), -10070);
  EXPECT_EQ(Dtl(), why);
  EXPECT_EQ(Count("BHEDT") + Count("BSKJT") + Count("BBNKT"), 0);
  EXPECT_EQ(Scalar("SELECT BCNTT_BonusCountSub FROM BCNTT"), "201901");
  // A calculation that succeeds again lets the employee be saved.
  db()->Execute("UPDATE BCNTT SET BCNTT_BonusCountSub = 202401, BCNTT_CurrentBonusCount = 202402");
  ClR020Proc q;
  Open(q);
  Calc(q);
  EXPECT_EQ(q.SaveShain(0, 0), 0) << Dtl();
}

// The 2024 fixed reduction (30,000 yen for the employee alone) over a bonus
// paid 2024-06-10: 600,000, employment insurance only, 甲 no dependants,
// 280,000 taxable pay in May.
//   premium 600,000 x 6/1000 = 3,600; 596,400 x 6.126% = 36,535.46 -> 36,535
//   reduction min(36,535, 30,000) = 30,000; tax withheld 6,535
// The reduced tax is what is saved, and the reduction is recorded only by
// a save that commits.
TEST_F(BonusProc, TheReducedTaxIsSavedAndTheReductionRecordedOnlyWithTheSave) {
  db()->Execute("UPDATE SHEDT SET SHEDT_KoyoType = 1, SHEDT_ZeihyoType = 1, SHEDT_TaxReductionCount = 1, "
                "SHEDT_BasebonusKin = 600000, SHEDT_BirthYMD = '1990-05-01 00:00:00' WHERE SHEDT_ShainID = 2");
  Put(MayPay(2));
  ClR020Proc p;
  Open(p, 1);
  Calc(p);
  EXPECT_EQ(+p.GetBhed().IncomeTaxJisitu, 6535 * 10000);
  EXPECT_EQ(Count("CLFTRT"), 0) << "a calculation alone records nothing";
  Raw("CREATE TRIGGER wm_fail BEFORE UPDATE ON BCNTT BEGIN SELECT RAISE(ABORT, 'injected'); END");
  EXPECT_LT(p.SaveShain(0, 0), 0);
  EXPECT_EQ(Count("CLFTRT") + Count("BHEDT"), 0) << "a failed save leaves the reduction as it was";
  db()->Execute("DROP TRIGGER wm_fail");
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID = 2 AND BHEDT_IncomeTaxJisitu = 6535"), 1)
      << Scalar("SELECT BHEDT_IncomeTaxJisitu FROM BHEDT");
  EXPECT_EQ(Count("CLFTRT", "CLFTRT_ShainID = 2 AND CLFTRT_Payment = 202402 AND CLFTRT_PreTax = 36535 AND "
                            "CLFTRT_Reduction = 30000"),
            1);
  CY left{};
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  ASSERT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(2, &left), 0);
  EXPECT_EQ(+left.int64, 0);
}

TEST_F(BonusProc, CalculationFillsPremiumsBanksAndLogsOnlyWhenItRan) {
  ClR020Proc p;
  Open(p);
  const char* kLog = "\t4020\t17100\t3";
  long before = LogLines(kLog);
  ASSERT_EQ(p.CalcStaff(0), 0) << Dtl();
  StBHEDINFO h = p.GetBhed();
  EXPECT_GT(+h.KenpoKinShain, 0);
  EXPECT_GT(+h.KoseiKinShain, 0);
  EXPECT_GT(+h.IncomeTaxJisitu, 0);
  EXPECT_EQ(LogLines(kLog), before + 1);
  // Destinations 1 and 3 become transfer rows 1 and 2.
  auto banks = p.GetBbnkRows();
  EXPECT_EQ(+banks[0].FurikomiNo, 1);
  EXPECT_EQ(+banks[0].DestBankCode, 9);
  EXPECT_EQ(+banks[0].SourceCode1, 2);
  EXPECT_EQ(+banks[0].SourceCode2, 20);
  EXPECT_STREQ(banks[0].SourceText, "0000000002");
  EXPECT_EQ(+banks[1].FurikomiNo, 2);
  EXPECT_EQ(+banks[1].DestBankCode, 8);
  EXPECT_EQ(+banks[1].SourceCode1, 1);
  EXPECT_EQ(+banks[2].ShoriYearCount, 0);
  // A failing preparation skips the calculation and its log line.
  p.Calculator().FailNextInit2(-10070);
  EXPECT_EQ(p.CalcStaff(0), -10070);
  EXPECT_EQ(LogLines(kLog), before + 1);
}

TEST_F(BonusProc, EntriesGoIntoTheRecords) {
  ClR020Proc p;
  Open(p);
  StR020ITEMCELL k[51], s[51], d[51];
  long n = 0;
  p.SetKintaiCells(k, &n);
  ASSERT_EQ(n, 1);
  ASSERT_TRUE(+k[0].TimeItem);
  k[0].Amount.int64 = 73000;  // 7.30
  p.SetKintaiData(k);
  EXPECT_EQ(+p.GetBkinRows()[0].TimeCount, 45000);
  p.SetShikyuCells(s, &n);
  ASSERT_EQ(n, 2);
  s[0].Amount.int64 = 4000000000, s[1].Amount.int64 = 10000;
  p.SetShikyuData(s);
  EXPECT_EQ(+p.GetBhed().BonusKin, 4000000000);
  EXPECT_EQ(+p.GetBShikyuRows()[0].Amount, 10000);
  p.SetKoujyoCells(d, &n);
  ASSERT_EQ(n, 10);
  d[0].Amount.int64 = 150000000;
  d[8].Amount.int64 = 70000000;
  p.SetKoujyoData(d);
  EXPECT_EQ(+p.GetBhed().KenpoKinShain, 150000000);
  EXPECT_EQ(+p.GetBhed().IncomeTaxJisitu, 70000000);
}

TEST_F(BonusProc, PrintListsLayoutsAndPayDates) {
  Put(Layout("KF230", {{"Kintai1", "24001"}}));
  for (const auto& [shain, lock] : {std::pair{2, 1}, std::pair{1, 0}}) {
    StBHEDINFO h{};
    h.ShoriYearCount = 202402, h.ShainID = shain, h.Lock = lock;
    Put(h);
  }
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  EXPECT_EQ(p.GetMeisaiForm(), -1);
  ASSERT_EQ(p.ReadMeisaiLayouts(2), 0) << Dtl();
  EXPECT_EQ(p.GetMeisaiForm(), 2);
  EXPECT_STREQ(p.GetMeisaiLayout(2).Kintai1, "24001");
  EXPECT_STREQ(p.GetMeisaiLayout(0).Kintai1, "");
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  EXPECT_EQ(p.GetPrintStaffIdx(&a, &na, nullptr, &nb), -10007);
  ASSERT_EQ(p.GetPrintStaffIdx(&a, &na, &b, &nb), 0) << Dtl();
  EXPECT_EQ(na, 2);  // every header of the round
  EXPECT_EQ(nb, 1);  // the locked one
  DATE d = 0;
  ASSERT_EQ(p.GetPayDate(202401, &d), 0);
  EXPECT_EQ(d, bonustest::Ole(20240110));
  EXPECT_EQ(p.GetPayDate(202501, &d), -17104);
  EXPECT_FALSE(p.IsTotalReturns());
}

TEST_F(BonusProc, PremiumRecordCarriesTheHeaderBothWays) {
  ClR020Proc p;
  Open(p);
  ASSERT_EQ(p.CalcStaff(0), 0) << Dtl();
  StBHEDINFO h = p.GetBhed();
  StR020HKNDATA d{};
  p.GetHknData(&d);
  EXPECT_EQ(+d.KenpoShain.int64, +h.KenpoKinShain);
  EXPECT_EQ(+d.KoseiCompany.int64, +h.KoseiKinCompany);
  EXPECT_EQ(+d.KenpoType, 1);
  EXPECT_EQ(+d.PayYM, 202406);
  d.KenpoShain.int64 = 123450000;
  d.KenpoType = 0;  // flags are not written back
  p.SetHknData(&d);
  EXPECT_EQ(+p.GetBhed().KenpoKinShain, 123450000);
  EXPECT_EQ(+p.GetBhed().KenpoType, 1);
}

// From April 2026 the stored health premium holds the child-support levy;
// the 23001 cell shows that one amount and takes it back as typed.
TEST_F(BonusProc, HealthCellAfterMarch2026IsTheStoredPremiumWithTheLevy) {
  Calendar(2026, 20260410);
  db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 202601");
  ClR020Proc p;
  Open(p);
  ASSERT_EQ(p.CalcStaff(0), 0) << Dtl();
  StBHEDINFO h = p.GetBhed();
  // 300,000 at Tokyo's 9.85 % and the levy's 0.23 %, halves: 14,775 + 345.
  EXPECT_EQ(+h.KodomoShienKinShain, 345 * 10000);
  EXPECT_EQ(+h.KenpoKinShain, (14775 + 345) * 10000);
  StR020ITEMCELL d[51];
  long n = 0;
  p.SetDispKenpo();
  p.SetKoujyoCells(d, &n);
  EXPECT_EQ(+d[0].Amount.int64, +h.KenpoKinShain);
  d[0].Amount.int64 = 100000000;
  p.SetKoujyoData(d);
  EXPECT_EQ(+p.GetBhed().KenpoKinShain, 100000000);
  EXPECT_EQ(+p.GetBhed().KodomoShienKinShain, +h.KodomoShienKinShain);
  // Typed below the levy: the levy, a part of it, is cut to the premium.
  d[0].Amount.int64 = 2000000;
  p.SetKoujyoData(d);
  EXPECT_EQ(+p.GetBhed().KenpoKinShain, 2000000);
  EXPECT_EQ(+p.GetBhed().KodomoShienKinShain, 2000000);
}

TEST_F(BonusProc, SaveInsertsThenUpdatesAndAdvancesTheCountOnce) {
  ClR020Proc p;
  Open(p);
  Calc(p);
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShoriYearCount = 202402 AND BHEDT_ShainID = 1"), 1);
  EXPECT_EQ(Count("BSKJT"), 2);
  EXPECT_EQ(Count("BKINT"), 1);
  EXPECT_EQ(Count("BBNKT"), 2);
  EXPECT_EQ(Scalar("SELECT BHEDT_UpdateYMD FROM BHEDT"), "");
  EXPECT_EQ(Scalar("SELECT BCNTT_BonusCountSub FROM BCNTT"), "202402");
  EXPECT_EQ(p.GetSumiYearCount(), 202402);
  EXPECT_EQ(p.ExistBhed(), 1);
  ASSERT_EQ(p.SaveShain(1, 0), 0) << Dtl();
  EXPECT_NE(Scalar("SELECT BHEDT_UpdateYMD FROM BHEDT"), "");
  EXPECT_EQ(Scalar("SELECT BHEDT_Lock FROM BHEDT"), "1");
  EXPECT_EQ(p.GetLock(), 1);
  // An earlier round leaves the count alone.
  db()->Execute("UPDATE BCNTT SET BCNTT_BonusCountSub = 202402, BCNTT_CurrentBonusCount = 202401");
  ClR020Proc earlier;
  Open(earlier);
  Calc(earlier);
  ASSERT_EQ(earlier.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Scalar("SELECT BCNTT_BonusCountSub FROM BCNTT"), "202402");
}

TEST_F(BonusProc, FailureAtAnySaveStepStoresNothingAndKeepsMemory) {
  // Employee 1 takes the 2024 tax reduction, so that the master write runs.
  db()->Execute("UPDATE SHEDT SET SHEDT_TaxReductionCount = 1, SHEDT_IncomeTaxTenyuryoku = 1");
  struct Step {
    const char* what;
    const char* trigger;
  };
  const Step steps[] = {
      {"header", "BEFORE INSERT ON BHEDT"},
      {"payment rows", "BEFORE INSERT ON BSKJT WHEN NEW.BSKJT_ItemType = 2"},
      {"deduction rows", "BEFORE DELETE ON BSKJT WHEN OLD.BSKJT_ItemType = 3"},
      {"attendance rows", "BEFORE INSERT ON BKINT"},
      {"bank rows", "BEFORE INSERT ON BBNKT"},
      {"tax reduction", "BEFORE UPDATE ON SHEDT"},
      {"counter", "BEFORE UPDATE ON BCNTT"},
  };
  // A deduction row already stored, so that its delete step runs a row.
  StBSKJINFO stored{};
  stored.ShoriYearCount = 202402, stored.ShainId = 1, stored.ItemType = 3;
  wmgen::Text(stored.ItemId, "23101");
  Put(stored);
  for (const Step& s : steps) {
    Raw(std::string("CREATE TRIGGER wm_fail ") + s.trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ClR020Proc p;
    Open(p);
    Calc(p);
    const StBHEDINFO before = p.GetBhed();
    const auto pay = p.GetBShikyuRows();
    const long lock = p.GetLock(), mode = p.GetInputMode(), sumi = p.GetSumiYearCount();
    EXPECT_LT(p.SaveShain(1, 1), 0) << s.what;
    EXPECT_EQ(Count("BHEDT"), 0) << s.what;
    EXPECT_EQ(Count("BSKJT"), 1) << s.what;
    EXPECT_EQ(Count("BKINT") + Count("BBNKT"), 0) << s.what;
    EXPECT_EQ(Scalar("SELECT BCNTT_BonusCountSub FROM BCNTT"), "202401") << s.what;
    EXPECT_EQ(Scalar("SELECT SHEDT_UpdateYMD FROM SHEDT WHERE SHEDT_ShainID = 1"), "") << s.what;
    StBHEDINFO after = p.GetBhed();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0) << s.what;
    EXPECT_EQ(std::memcmp(pay.data(), p.GetBShikyuRows().data(), pay.size() * sizeof pay[0]), 0) << s.what;
    EXPECT_EQ(p.GetLock(), lock) << s.what;
    EXPECT_EQ(p.GetInputMode(), mode) << s.what;
    EXPECT_EQ(p.GetSumiYearCount(), sumi) << s.what;
    db()->Execute("DROP TRIGGER wm_fail");
  }
  ClR020Proc p;
  Open(p);
  Calc(p);
  ASSERT_EQ(p.SaveShain(1, 1), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT"), 1);
  EXPECT_NE(Scalar("SELECT SHEDT_UpdateYMD FROM SHEDT WHERE SHEDT_ShainID = 1"), "");
}

TEST_F(BonusProc, DeletingLaterRoundsClearsTheProcessedMarkWhenNoneRemain) {
  for (const int32_t yc : {202402, 202403}) {
    StBHEDINFO h{};
    h.ShoriYearCount = yc, h.ShainID = 1;
    StBBNKINFO b{};
    b.ShoriYearCount = yc, b.ShainId = 1;
    Put(h);
    Put(b);
  }
  db()->Execute("UPDATE BCNTT SET BCNTT_BonusCountSub = 202403");
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  EXPECT_EQ(p.GetSumiYearCount(), 202403);
  ASSERT_EQ(p.DeleteFutureData(1), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT"), 1);
  EXPECT_EQ(Count("BBNKT", "BBNKT_ShoriYearCount = 202403"), 0);
  EXPECT_EQ(p.GetSumiYearCount(), 0);
  // The round's own data go with DeleteStaffBonus.
  ASSERT_EQ(p.DeleteStaffBonus(1), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT") + Count("BBNKT"), 0);
}

}  // namespace
