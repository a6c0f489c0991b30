// End to end: the past ledgers of the tools menu (給与台帳入力(過去分), 賞与台帳入力(過去分)).
#include "E2eFixture.h"

namespace {

// The past payroll ledger from the menu by keys: F12 takes the conditions
// (this year, the whole company), Tab goes to the months; the basic pay
// typed into last month's ledger is saved when Down leaves the month, and
// the month is marked and logged.
TEST_F(EndToEndWm, PastPayrollLedgerSavesATypedBasicPayWhenTheMonthIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now % 100, 0) << "no current pay month";
  // Last month of this year's ledger; in January, December of last year.
  const long last = now % 100 == 1 ? (now / 100 - 1) * 100 + 12 : now - 1;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "301"}, {"Name", "'過去一郎'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("PHEDT", {{"PayYM", std::to_string(last)}, {"ShainID", "301"}, {"GroupID", "1"},
                                  {"ShainType", "4"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "給与台帳入力(過去分)"));
  const std::string condTitle = wp::Cp932ToUtf8("給与台帳入力(過去分)条件");
  Window cond = Client(condTitle, 30000);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  std::vector<std::string> keys = {"--delay", "200"};
  if (last / 100 != now / 100) keys.push_back("Down");  // last year
  keys.push_back("F12");
  ASSERT_TRUE(Press(cond, keys));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the ledger did not open";
  Shot(frame, "e2e-t050.png");
  // The months, down to last month, then right to 基本給 (the 21st item).
  std::vector<std::string> walk = {"--delay", "150", "Tab"};
  for (long m = 1; m < last % 100; ++m) walk.push_back("Down");
  for (int i = 1; i < 21; ++i) walk.push_back("Right");
  ASSERT_TRUE(Press(frame, walk));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  Shot(frame, "e2e-t050-typed.png");
  // Down leaves the month (December, the last line, is left upwards).
  ASSERT_EQ(Xdotool({"key", "--delay", "200", last % 100 == 12 ? "Up" : "Down"}), 0);
  const std::string head = "FROM PHEDT WHERE PHEDT_ShainID = 301 AND PHEDT_PayYM = " + std::to_string(last);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_BasepayKin " + head) == 250000; }, 15000))
      << "the typed basic pay was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27402\t4\t", ""); }, 15000)) << "no log of the saved month";
  Shot(frame, "e2e-t050-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past payroll ledger"));
}

// The past bonus ledger from the menu by keys: F12 takes this year in the
// conditions (two payments, the second the latest round), Tab goes to the
// payments; the bonus amount typed into payment 1 is saved when Down
// leaves the payment, and the payment is marked and logged.
TEST_F(EndToEndWm, PastBonusLedgerSavesATypedBonusWhenThePaymentIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  ASSERT_TRUE(db.Exec("UPDATE BCLDT SET BCLDT_BonusName2 = '冬季賞与', BCLDT_BonusDate2 = '" + year +
                      "-12-20 00:00:00' WHERE BCLDT_ShoriYear = " + year));
  ASSERT_TRUE(db.Exec("UPDATE BCNTT SET BCNTT_CurrentBonusCount = " + year + "02"));
  const std::string last = year;
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "302"}, {"Name", "'過去賞与'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", last + "01"}, {"ShainID", "302"}, {"ShainType", "4"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "賞与台帳入力(過去分)"));
  Window cond = Client(wp::Cp932ToUtf8("賞与台帳入力(過去分)条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  Shot(cond, "e2e-t060-cond.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the ledger did not open";
  Shot(frame, "e2e-t060.png");
  // The payments; payment 1's first column is the bonus amount.
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "300000"}), 0);
  Shot(frame, "e2e-t060-typed.png");
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);
  const std::string head = "FROM BHEDT WHERE BHEDT_ShainID = 302 AND BHEDT_ShoriYearCount = " + last + "01";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + head) == 300000; }, 15000))
      << "the typed bonus was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9060\t27502\t4\t", ""); }, 15000)) << "no log of the saved payment";
  Shot(frame, "e2e-t060-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past bonus ledger"));
}

// The past payroll ledger's commands by keys, on a June 2024 typed as the
// clerk found it (premiums 15,000 yen, tax 7,000, no totals): the year
// 2024 in the conditions, F6 and 開始(F12) re-sum June (the deductions
// 15,000 + 7,000 = 22,000 on disk, logged); F11 and R open 定額減税入力,
// 3,000 yen typed as June's reduction and F12 store it in the employee
// record and the reduction's record.
TEST_F(EndToEndWm, PastPayrollLedgerReSumsAMonthAndTakesTheFixedTaxReduction) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now, 202406) << "June 2024 must lie before the current pay month";
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "302"}, {"Name", "'過去二郎'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"TaxReductionCount", "1"},
                                  {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("PHEDT", {{"PayYM", "202406"}, {"ShainID", "302"}, {"GroupID", "1"}, {"ShainType", "4"},
                                  {"KenpoKinShain", "15000"}, {"IncomeTaxJisitu", "7000"}}));
  if (db.Long("SELECT count(*) FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = 2024") == 0) {
    std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m) {
      const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
      cal["PayDate" + std::to_string(m)] = "'2024-" + mm + "-25 00:00:00'";
      cal["CloseDate" + std::to_string(m)] = "'2024-" + mm + "-20 00:00:00'";
    }
    ASSERT_TRUE(db.Insert("PCLDT", cal));
  }
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "給与台帳入力(過去分)"));
  Window cond = Client(wp::Cp932ToUtf8("給与台帳入力(過去分)条件"), kLoadedMs);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  // The year list opened, newest year first, down to 2024.
  std::vector<std::string> keys = {"--delay", "200", "alt+Down"};
  for (long y = now / 100; y > 2024; --y) keys.push_back("Down");
  keys.push_back("Return");
  ASSERT_TRUE(Press(cond, keys));
  Shot(cond, "e2e-t050-cond2024.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, kLoadedMs)) << "the ledger did not open";
  // The employee of the seeded month, then the months down to June.
  std::vector<std::string> walk = {"--delay", "150"};
  const long before = db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_ShainID < 302");
  for (long i = 0; i < before; ++i) walk.push_back("Down");
  walk.push_back("Tab");
  for (int m = 1; m < 6; ++m) walk.push_back("Down");
  ASSERT_TRUE(Press(frame, walk));
  Shot(frame, "e2e-t050-june.png");
  ASSERT_TRUE(Press(frame, {"F6"}));
  Window sum = Client(wp::Cp932ToUtf8("給与台帳入力（過去分）集計処理"), kLoadedMs);
  ASSERT_NE(sum, 0u) << "F6 asked nothing";
  Shot(sum, "e2e-t050-sum.png");
  ASSERT_TRUE(Press(sum, {"F12"}));
  const std::string june = "FROM PHEDT WHERE PHEDT_ShainID = 302 AND PHEDT_PayYM = 202406";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_KojoTotalKin " + june) == 22000; }, kLoadedMs))
      << "the month was not re-summed";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_ShakaihokenTotalShain " + june) == 15000; }, kLoadedMs))
      << db.Long("SELECT PHEDT_ShakaihokenTotalShain " + june);
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27403\t4\t", ""); }, kLoadedMs)) << "no log of the summing";
  Shot(frame, "e2e-t050-summed.png");
  // F11's sub-menu, 定額減税入力(&R): June's reduction after its tax before.
  ASSERT_TRUE(Press(frame, {"--delay", "300", "F11", "r"}));
  Window gen = Client(wp::Cp932ToUtf8("給与台帳入力（過去分）定額減税入力"), kLoadedMs);
  ASSERT_NE(gen, 0u) << "F11 and R did not open the fixed tax reduction entry";
  ASSERT_TRUE(Press(gen, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "3000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab"}), 0);
  Shot(gen, "e2e-t050-genzei.png");
  ASSERT_TRUE(Press(gen, {"F12"}));
  EXPECT_TRUE(WaitFor(
      [&] { return db.Long("SELECT SHEDT_PayTaxReductionKin6 FROM SHEDT WHERE SHEDT_ShainID = 302") == 3000; }, kLoadedMs))
      << "the reduction was not stored in the employee record";
  EXPECT_TRUE(WaitFor(
      [&] {
        return db.Long("SELECT CLFTRT_Reduction FROM CLFTRT WHERE CLFTRT_ShainID = 302 AND CLFTRT_Payment = 202406") ==
               3000;
      },
      kLoadedMs))
      << "no reduction record for June";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27402\t4\t", ""); }, kLoadedMs)) << "no log of the changed month";
  // F8: June's payslip of the employee on the screen as PDF, titled as
  // the month before's pay (the settings' default).
  Window pdf = PdfDialog(frame, "e2e-t050-pdf.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, kLoadedMs)) << "no PDF was written";
  std::string text;
  EXPECT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find(wp::Cp932ToUtf8("過去二郎")) != std::string::npos; },
                      kLoadedMs))
      << text;
  for (const char* t : {"令和 6年 5月分給与", "(000302)", "控除合計", "22,000"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(wmpdf::Pages(files[0]), 1) << "one page for the one employee chosen";
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      kLoadedMs));
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past payroll ledger"));
}

}  // namespace
