// End to end: the salary entry (給与データ入力): its overtime entry.
#include "E2eFixture.h"

namespace {

// ---- overtime entry ----------------------------------------------------------------

// The generated company with unit prices for its first employee of pay
// group 1: from the salary entry's stand-in (給与 menu), 残業入力 by Alt+Z
// opens the overtime entry on the latest pay month; 10:30 typed into band 1
// of the ordinary overtime and F12 store the row, the amount 10.5 h x 1,250
// yen = 13,125 yen beside it, and the pay header's overtime with it.
TEST_F(EndToEndWm, OvertimeEntryFromTheSalaryEntrySavesATypedTime) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long shain = db.Long("SELECT min(SHEDT_ShainID) FROM SHEDT WHERE SHEDT_GroupID = 1");
  ASSERT_GT(shain, 0);
  const long ym = db.Long("SELECT max(PHEDT_PayYM) FROM PHEDT");
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_LaborStandardLawFlag = 1"));
  // The month open and its amounts computed.
  ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_PayLock = 0, PHEDT_TenyuryokuMode = 0 WHERE PHEDT_PayYM = " +
                      std::to_string(ym)));
  // The calculation needs the system attendance items (an item master
  // without them is refused, -10355): the generated company has them.
  ASSERT_EQ(db.Long("SELECT count(*) FROM ITEMT WHERE ITEMT_ItemID = '11001'"), 1);
  ASSERT_TRUE(db.Insert("SZANT", {{"ShainID", std::to_string(shain)}, {"ItemID", "'12006'"}, {"GroupID", "1"},
                                  {"OverworkTanka1", "1250"}, {"OverworkTanka2", "1563"},
                                  {"OverworkTanka3", "1875"}}));
  // Everyone else of the group has unit prices too, so that the opening
  // works every month rather than naming those without.
  ASSERT_TRUE(db.Exec("INSERT INTO SZANT (SZANT_ShainID, SZANT_ItemID, SZANT_GroupID, SZANT_OverworkTanka1, "
                      "SZANT_OverworkTanka2, SZANT_OverworkTanka3) SELECT s.SHEDT_ShainID, i.id, 1, 1000, 1250, 1500 "
                      "FROM SHEDT s, (SELECT '12006' AS id UNION SELECT '12007' UNION SELECT '12008' UNION "
                      "SELECT '12009' UNION SELECT '12012') i WHERE s.SHEDT_GroupID = 1 AND NOT (s.SHEDT_ShainID = " +
                      std::to_string(shain) + " AND i.id = '12006')"));
  ASSERT_TRUE(db.Exec("COMMIT"));
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("給与", "給与データ入力（台帳形式）"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the salary entry did not open";
  ASSERT_TRUE(Press(frame, {"alt+z"}));
  const std::string title = wp::Cp932ToUtf8("残業/代替休暇入力");
  Window dlg = Client(title, 30000);
  if (!dlg) {
    Shot(frame, "e2e-zantime-missing.png");
    for (auto& [w, name] : Clients()) ADD_FAILURE() << "shown: " << name;
  }
  ASSERT_NE(dlg, 0u) << "the button did not open the overtime entry";
  Shot(dlg, "e2e-zantime.png");
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "10:30"}), 0);
  ASSERT_TRUE(Press(dlg, {"--delay", "200", "Return"}));
  Shot(dlg, "e2e-zantime-typed.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(title, 100) == 0; }, 15000)) << "F12 left the overtime entry open";
  const std::string row = "FROM PZANT WHERE PZANT_PayYM = " + std::to_string(ym) + " AND PZANT_ShainID = " +
                          std::to_string(shain);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PZANT_UsualOverworkTime1 " + row) == 63000; }, 15000))
      << "the typed time was not saved";
  EXPECT_EQ(db.Long("SELECT PZANT_UsualOverworkKin1 " + row), 13125);
  EXPECT_EQ(db.Long("SELECT PZANT_ZanKinInputMode " + row), 0);
  // The pay header's overtime is the saved row's: 10:30 and 13,125 yen
  // (nothing else of this month's overtime was entered).
  const std::string head = "FROM PHEDT WHERE PHEDT_PayYM = " + std::to_string(ym) + " AND PHEDT_ShainID = " +
                           std::to_string(shain);
  EXPECT_EQ(db.Long("SELECT PHEDT_OverworkTime " + head), 63000);
  EXPECT_EQ(db.Long("SELECT PHEDT_UsualOverworkKin " + head), 13125);
  EXPECT_EQ(db.Long("SELECT PHEDT_UsualOverworkKin " + head), db.Long("SELECT PZANT_UsualOverworkTotalKin " + row));
  EXPECT_EQ(db.Long("SELECT PHEDT_NightOverworkKin " + head), db.Long("SELECT PZANT_NightOverworkTotalKin " + row));
  EXPECT_EQ(db.Long("SELECT PHEDT_OverworkTotal " + head),
            db.Long("SELECT PHEDT_UsualOverworkKin + PHEDT_NightOverworkKin + PHEDT_HolidayOverworkKin + "
                    "PHEDT_HolidayNightOverworkKin + PHEDT_LegalHolidayOverworkKin + "
                    "PHEDT_LegalHolidayNightOverworkKin + PHEDT_LegalOverworkKin " + head));
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the salary entry"));
}

}  // namespace
