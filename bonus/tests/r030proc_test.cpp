// The list-form processor on a fixture company: selection of stored and
// unstored employees, each record keeping its own calculation, the save
// transaction with failures injected at each step, the transfer rows, the
// calculation mode, the child-support levy and the cells of new records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ClLogMgr.h"
#include "ClR020Proc.h"
#include "ClR030Proc.h"
#include "ClTblAcr.h"
#include "ClShouyo.h"
#include "r030_fixture.h"
#include "win/globalmem.h"
#include "wm_rawsql.h"

using bonustest::Dtl;

namespace {

class R030Proc : public r030test::R030Db {
 protected:
  void Open(ClR030Proc& p) {
    ASSERT_EQ(p.Init(), 0) << Dtl();
    ASSERT_GT(p.BuildColumns(), 0);
  }
  static StBHEDINFO Bhed(const StR030SHAINREC& r) {
    StBHEDINFO h{};
    if (r.Bhed) h = *static_cast<const StBHEDINFO*>(GlobalLock(r.Bhed)), GlobalUnlock(r.Bhed);
    return h;
  }
  static StSHEDINFO Shed(const StR030SHAINREC& r) {
    StSHEDINFO s{};
    if (r.Shed) s = *static_cast<const StSHEDINFO*>(GlobalLock(r.Shed)), GlobalUnlock(r.Shed);
    return s;
  }
  long LogLines(const char* text) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    long n = 0;
    for (std::string line; std::getline(f, line);) n += line.find(text) != std::string::npos;
    return n;
  }
  static void Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << Dtl(); }
};

TEST_F(R030Proc, SelectionModesOnStoredAndUnstoredEmployees) {
  Staff(1, 10), Staff(2, 10), Staff(3, 10), Staff(4, 10);
  Header(202402, 2, 0, [&](StBHEDINFO& m) { m.BonusKin = wmgen::Yen(100000); });
  Header(202402, 4, 1, [&](StBHEDINFO& m) { m.BonusKin = wmgen::Yen(100000); });  // locked: kept as stored
  struct Case {
    long row, mode, unsaved, stored;
    bool calculated;
  };
  // An empty row made from a definition is no change of its own: an
  // employee without a stored header selected without a calculation is
  // clean (the window saves such a one on leaving all the same), the list's
  // first is marked by its own rule, a stored one by its master's changes.
  const Case cases[] = {{0, 1, 1, 0, false}, {2, 1, 0, 0, false}, {1, 1, 1, 1, false}, {3, 1, 0, 1, false},
                        {2, 0, 1, 0, true},  {1, 0, 1, 1, true},  {3, 0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.mode);
    ClR030Proc p;
    Open(p);
    long unsaved = -1;
    ASSERT_EQ(p.SelectShain(c.row, &unsaved, c.mode), 0) << Dtl();
    EXPECT_EQ(unsaved, c.unsaved);
    EXPECT_EQ(p.GetCurShainID(), c.row + 1);
    EXPECT_EQ(+p.GetCurrent()->ShainID, c.row + 1);  // never the previous employee's record
    EXPECT_EQ(p.GetCurrent()->Stored, c.stored);
    EXPECT_EQ(Bhed(*p.GetCurrent()).ShikyuKinTotal != 0, c.calculated);
  }
  // Selecting in turn: each current record is its own employee's.
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  for (long row : {0, 2, 1, 0}) {
    ASSERT_EQ(p.SelectShain(row, &unsaved, 1), 0) << Dtl();
    EXPECT_EQ(+Bhed(*p.GetCurrent()).ShainID, row + 1);
  }
}

TEST_F(R030Proc, TwoEmployeesSelectedInTurnKeepTheirOwnReductions) {
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) {
    m.TaxReductionCount = 1;
    m.BasebonusKin = wmgen::Yen(3000000);
  });
  Staff(2, 10, 20150401, [&](StSHEDINFO& m) {
    m.TaxReductionCount = 2;
    m.BasebonusKin = wmgen::Yen(3000000);
  });
  CY alone[2];
  for (long row : {0, 1}) {
    ClR030Proc p;
    Open(p);
    long unsaved = 0;
    ASSERT_EQ(p.SelectShain(row, &unsaved, 0), 0) << Dtl();
    alone[row].int64 = Shed(*p.GetCurrent()).BonusTaxReductionKin2;
  }
  ASSERT_NE(+alone[0].int64, 0);
  ASSERT_NE(+alone[0].int64, +alone[1].int64);
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  for (long row : {0, 1, 0}) {
    ASSERT_EQ(p.SelectShain(row, &unsaved, 0), 0) << Dtl();
    EXPECT_EQ(+Shed(*p.GetCurrent()).BonusTaxReductionKin2, +alone[row].int64) << row;
    EXPECT_EQ(+Bhed(*p.GetCurrent()).IncomeTaxJisitu, +Bhed(*p.GetSlot(row)).IncomeTaxJisitu) << row;
  }
}

TEST_F(R030Proc, AFailureAtAnySaveStepLeavesDatabaseAndRecordAndTheNextSaveInserts) {
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) {
    m.TaxReductionCount = 1;
    m.IncomeTaxTenyuryoku = 1;
    m.BonusFurikomiJyuni1 = 1;
    m.BonusFurikomiSakiBankCode1 = 9;
  });
  Put(Fixed(1, "22101", 50000));
  Bskj(202402, 1, "23101", 3, 1, 0);  // a stored row, so that its delete runs one
  struct Step {
    const char *what, *trigger;
  };
  const Step steps[] = {{"header", "BEFORE INSERT ON BHEDT"},
                        {"payment rows", "BEFORE INSERT ON BSKJT WHEN NEW.BSKJT_ItemType = 2"},
                        {"deduction rows", "BEFORE DELETE ON BSKJT WHEN OLD.BSKJT_ItemType = 3"},
                        {"attendance rows", "BEFORE INSERT ON BKINT"},
                        {"bank rows", "BEFORE INSERT ON BBNKT"},
                        {"tax reduction", "BEFORE UPDATE ON SHEDT"},
                        {"counter", "BEFORE UPDATE ON BCNTT"}};
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  for (const Step& s : steps) {
    Raw(std::string("CREATE TRIGGER wm_fail ") + s.trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const StBHEDINFO before = Bhed(*p.GetCurrent());
    const StR030SHAINREC flags = *p.GetCurrent();
    EXPECT_LT(p.SaveShain(1, 1), 0) << s.what;
    EXPECT_EQ(Count("BHEDT"), 0) << s.what;
    EXPECT_EQ(Count("BSKJT"), 1) << s.what;
    EXPECT_EQ(Count("BKINT") + Count("BBNKT"), 0) << s.what;
    EXPECT_EQ(Scalar("SELECT BCNTT_BonusCountSub FROM BCNTT"), "202401") << s.what;
    const StBHEDINFO after = Bhed(*p.GetCurrent());
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0) << s.what;  // no stamp, no lock, no mode
    EXPECT_EQ(p.GetCurrent()->Stored, flags.Stored) << s.what;
    EXPECT_EQ(+p.GetCurrent()->Lock, +flags.Lock) << s.what;
    EXPECT_EQ(+p.GetCurrent()->Mode, +flags.Mode) << s.what;
    EXPECT_EQ(p.GetSumiYearCount(), 202401) << s.what;
    db()->Execute("DROP TRIGGER wm_fail");
  }
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT"), 1);
  EXPECT_EQ(Count("BSKJT", "BSKJT_ItemType = 2 AND BSKJT_Amount = 50000"), 1);
  EXPECT_EQ(Count("BBNKT"), 1);
  EXPECT_EQ(p.GetCurrent()->Stored, 1);
  EXPECT_EQ(p.GetCurrent()->Changed, 0);
  EXPECT_EQ(p.GetSlot(0)->Stored, 1);  // copied back into the window
  EXPECT_EQ(p.GetSumiYearCount(), 202402);
  // Saved again: an update, not a second header.
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT"), 1);
}

// The list form on an employee whose header another workstation changed
// after the form read it: the save writes nothing of him and is refused;
// the employee read again saves.
TEST_F(R030Proc, ASaveOverAHeaderChangedSinceItWasReadIsRefused) {
  Staff(1, 10, 20150401, [&](StSHEDINFO&) {});
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();  // over its own saved header
  db()->Execute("UPDATE BHEDT SET BHEDT_BonusKin = 1020000, BHEDT_UpdateYMD = '2024-06-02 10:00:00'");
  // This workstation's clerk types a bonus of his own: its save is refused.
  {
    auto* h = static_cast<StBHEDINFO*>(GlobalLock(p.GetCurrent()->Bhed));
    h->BonusKin = wmgen::Yen(990000);
    GlobalUnlock(p.GetCurrent()->Bhed);
  }
  EXPECT_EQ(p.SaveShain(0, 0), ClTblAcr::kChangedEmployee);
  EXPECT_EQ(Count("BHEDT", "BHEDT_BonusKin = 1020000 AND BHEDT_UpdateYMD = '2024-06-02 10:00:00'"), 1);
  ASSERT_EQ(p.ReloadShain(0), 0);
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  EXPECT_EQ(+Bhed(*p.GetCurrent()).BonusKin, 1020000LL * 10000);
  EXPECT_EQ(p.SaveShain(0, 0), 0) << Dtl();
}

TEST_F(R030Proc, TransferRowsModeAndLevy) {
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) {
    TwoTransfers(m);
    m.IncomeTaxTenyuryoku = 1;
    m.KoyoTenyuryoku = 1;
  });
  Header(202402, 1, 0, [&](StBHEDINFO& m) {
    m.TenyuryokuMode = 1;
    m.KenpoKinShain = wmgen::Yen(15000);
    m.KodomoShienKinShain = wmgen::Yen(0);
  });
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 1), 0) << Dtl();
  StR030SHAINREC& cur = *p.GetCurrent();
  p.MakeBbnkList(cur);
  const auto* b = static_cast<const StBBNKINFO*>(GlobalLock(cur.Bbnk));
  EXPECT_EQ(+b[0].FurikomiNo, 1);
  EXPECT_EQ(+b[0].DestBankCode, 9);
  EXPECT_EQ(+b[0].SourceCode1, 2);  // the company's account 2
  EXPECT_EQ(+b[1].FurikomiNo, 2);
  EXPECT_EQ(+b[1].DestBankCode, 8);
  EXPECT_EQ(+b[1].SourceCode1, 1);
  EXPECT_EQ(+b[2].ShoriYearCount, 0);
  GlobalUnlock(cur.Bbnk);
  p.AdjustCurTenyuryokuMode();
  EXPECT_EQ(+Bhed(cur).TenyuryokuMode, 4);  // 1 with both switches
  p.SetCurTenyuryokuMode();
  EXPECT_EQ(p.GetTenyuryokuMode(), 4);
  CY levy{};
  levy.int64 = 160000000;  // above the premium: refused
  p.SetKodomoShienKinShain(levy);
  EXPECT_EQ(+Bhed(cur).KodomoShienKinShain, 0);
  levy.int64 = 150000000;
  p.SetKodomoShienKinShain(levy);
  EXPECT_EQ(+Bhed(cur).KodomoShienKinShain, 150000000);
}

// The list form's 23001 cell from April 2026 is the stored health premium,
// the levy inside it, and a typed cell is what is stored. Tokyo 2026-06-10,
// 300,000: 300,000 x 9.85 % / 2 = 14,775 and the levy x 0.23 % / 2 = 345.
TEST_F(R030Proc, TheHealthCellFromApril2026IsTheStoredPremiumWithTheLevy) {
  db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 202601");
  Calendar(2026, 20260610);
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) { m.BirthYMD = wmgen::Day(19910510); });
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  ASSERT_EQ(p.RecalcShain(-1, 1), 0) << Dtl();
  const long col = p.FindColumn("23001");
  ASSERT_GE(col, 0);
  EXPECT_EQ(+p.GetCurBhed().KodomoShienKinShain, 345 * 10000);
  EXPECT_EQ(+p.GetCurBhed().KenpoKinShain, 15120 * 10000);
  EXPECT_EQ(+p.GetItemValues(0)[col].Value.int64, 15120 * 10000);
  p.GetItemValues(0)[col].Value.int64 = 15000 * 10000;
  p.SetKoujyoToBskj();
  EXPECT_EQ(+p.GetCurBhed().KenpoKinShain, 15000 * 10000) << "the typed figure, not the levy added again";
  EXPECT_EQ(+p.GetCurBhed().KodomoShienKinShain, 345 * 10000);
}

TEST_F(R030Proc, NewRecordsShowClearedCellsByHealthTypeAndOnlyTheFirstRowIsMarked) {
  // Without free definitions only the rule of the list's first row marks.
  db()->Execute("DELETE FROM ITEMT WHERE ITEMT_SysFreeType = 2");
  Staff(1, 10), Staff(2, 10, 20150401, [&](StSHEDINFO& m) {
    m.KenpoType = 0;
    m.KaigoType = 0;
  });
  Staff(3, 10);
  Header(202402, 3, 1);
  Bskj(202402, 3, "22901", 2, 1, 500);  // a lock-free column
  ClR030Proc p;
  Open(p);
  ASSERT_EQ(p.LoadStaffRow(0), 0) << Dtl();
  EXPECT_EQ(+p.GetSlot(0)->Changed, 1);  // slot 0 of the list's top
  EXPECT_EQ(+p.GetSlot(1)->Changed, 0);
  struct Case {
    long slot;
    const char* code;
    int state;
  };
  const Case cases[] = {{0, "230011", 1}, {1, "230011", 0}, {1, "230013", 0}, {0, "22901", 0},
                        {1, "22001", 1},  {2, "22901", 1},  {1, "23001", 1}};
  for (const Case& c : cases) {
    const StR030SHAINREC* rec = p.GetSlot(c.slot);
    long col = p.FindColumn(c.code);
    ASSERT_GE(col, 0) << c.code;
    EXPECT_EQ(+rec->Cells[col].State, +c.state) << c.slot << " " << c.code;
    if (c.slot == 1) EXPECT_EQ(+rec->Cells[col].ShowMask, 255) << c.code;
  }
}

// The four manual modes through the list form's own order (select, then
// save, which calculates again) and read back. Bonus 200,000, employment
// insurance only, 甲 no dependants, 280,000 taxable pay in May 2024;
// typed premium 999 and tax 5,000.
//   premium calculated: 200,000 x 6/1000 = 1,200
//   tax calculated (6.126%): 198,800 -> 12,178; 199,001 -> 12,190
TEST_F(R030Proc, EachManualModeKeepsWhatItsLabelSaysIsTyped) {
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) {
    m.KenpoType = 0;
    m.KoseiType = 0;
    m.BasebonusKin = wmgen::Yen(200000);
    m.BirthYMD = wmgen::Day(19900501);
  });
  Put(MayPay(1));
  const struct {
    int mode;
    int64_t koyo, tax;
  } cases[] = {{1, 999, 5000}, {2, 1200, 5000}, {3, 999, 12190}, {4, 1200, 12178}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    db()->Execute("DELETE FROM BHEDT");
    Header(202402, 1, 0, [&](StBHEDINFO& m) {
      m.BonusKin = wmgen::Yen(200000);
      m.KoyoKinShain = wmgen::Yen(999);
      m.IncomeTaxJisitu = wmgen::Yen(5000);
      m.TenyuryokuMode = c.mode;
    });
    ClR030Proc p;
    Open(p);
    long unsaved = 0;
    ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
    ASSERT_EQ(p.SaveShain(0, p.GetTenyuryokuMode()), 0) << Dtl();
    EXPECT_EQ(Count("BHEDT", "BHEDT_TenyuryokuMode = " + std::to_string(c.mode) + " AND BHEDT_KoyoKinShain = " +
                                 std::to_string(c.koyo) + " AND BHEDT_IncomeTaxJisitu = " + std::to_string(c.tax)),
              1)
        << Scalar("SELECT BHEDT_KoyoKinShain || ' ' || BHEDT_IncomeTaxJisitu FROM BHEDT");
    EXPECT_EQ(+Bhed(*p.GetCurrent()).IncomeTaxJisitu, c.tax * 10000);
  }
}

// No rate table in force on the pay date: the list form shows the message
// and saves nothing, however it is asked.
TEST_F(R030Proc, AFailedCalculationShowsItsMessageAndSavesNothing) {
  Staff(1, 10);
  Calendar(2019, 20190610, 20191210);
  db()->Execute("UPDATE BCNTT SET BCNTT_BonusCountSub = 201901, BCNTT_CurrentBonusCount = 201902");
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  EXPECT_EQ(p.SelectShain(0, &unsaved, 0), -10070);
  const std::string why = Dtl();
  EXPECT_NE(why.find(wpcom::Cp932ToUtf8("有効な税額表")), std::string::npos) << why;
  for (long lock : {0, 1}) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    EXPECT_EQ(p.SaveShain(lock, 0), -10070) << lock;
    EXPECT_EQ(Dtl(), why);
  }
  EXPECT_EQ(Count("BHEDT") + Count("BSKJT") + Count("BKINT") + Count("BBNKT"), 0);
  EXPECT_EQ(p.GetCurrent()->Stored, 0);
}

// The list form on the 2024 reduction: 600,000 on 2024-06-10, employment
// insurance only, 280,000 taxable in May: 596,400 x 6.126% -> 36,535 before
// the reduction, 30,000 taken, 6,535 withheld; recorded only with the save.
TEST_F(R030Proc, TheReducedTaxIsSavedAndTheReductionRecordedOnlyWithTheSave) {
  Staff(1, 10, 20150401, [&](StSHEDINFO& m) {
    m.KenpoType = 0;
    m.KoseiType = 0;
    m.BasebonusKin = wmgen::Yen(600000);
    m.TaxReductionCount = 1;
    m.BirthYMD = wmgen::Day(19900501);
  });
  Put(MayPay(1));
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  EXPECT_EQ(+Bhed(*p.GetCurrent()).IncomeTaxJisitu, 6535 * 10000);
  EXPECT_EQ(Count("CLFTRT"), 0);
  Raw("CREATE TRIGGER wm_fail BEFORE UPDATE ON BCNTT BEGIN SELECT RAISE(ABORT, 'injected'); END");
  EXPECT_LT(p.SaveShain(0, 0), 0);
  EXPECT_EQ(Count("CLFTRT") + Count("BHEDT"), 0);
  db()->Execute("DROP TRIGGER wm_fail");
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  EXPECT_EQ(Count("BHEDT", "BHEDT_IncomeTaxJisitu = 6535"), 1) << Scalar("SELECT BHEDT_IncomeTaxJisitu FROM BHEDT");
  EXPECT_EQ(Count("CLFTRT", "CLFTRT_PreTax = 36535 AND CLFTRT_Reduction = 30000"), 1);
}

// Who is on the roll of the 2024-06-10 bonus is one rule for both forms:
// employee 2 left on 2024-05-31 and is on neither, employee 3 leaves on the
// pay date and is on both, employee 4 joins after it.
TEST_F(R030Proc, BothFormsListTheEmployeesOnThePayDatesRoll) {
  Staff(1, 10), Staff(2, 10), Staff(3, 10), Staff(4, 10, 20240611);
  db()->Execute("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2024-05-31 00:00:00' WHERE SHEDT_ShainID = 2");
  db()->Execute("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2024-06-10 00:00:00' WHERE SHEDT_ShainID = 3");
  ClR030Proc list;
  Open(list);
  ASSERT_EQ(list.GetShainCount(), 2);
  EXPECT_EQ(list.GetShainID(0), 1);
  EXPECT_EQ(list.GetShainID(1), 3);
  ClR020Proc ledger;
  ASSERT_EQ(ledger.Init(), 0) << Dtl();
  EXPECT_EQ(ledger.GetStaffCount(), 2);
}

TEST_F(R030Proc, CalculationFailureIsReturnedAndNotLoggedAsDone) {
  Staff(1, 10);
  const char* kLog = "\t4030\t17200\t3";
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  const long before = LogLines(kLog);
  ASSERT_EQ(p.SelectShain(0, &unsaved, 0), 0) << Dtl();
  EXPECT_EQ(LogLines(kLog), before + 1);
  p.Calculator().FailNextInit2(-10070);
  EXPECT_EQ(p.CalcShainData(*p.GetCurrent()), -10070);
  EXPECT_EQ(LogLines(kLog), before + 1);
  p.Calculator().FailNextInit2(-10070);
  EXPECT_EQ(p.SelectShain(0, &unsaved, 0), -10070);
}

}  // namespace
