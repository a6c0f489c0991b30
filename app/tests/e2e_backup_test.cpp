// End to end: the file menu's backup and restore (データバックアップ, データ復元): a company
// backed up and restored, over itself too, an earlier build's backup and a
// newer program's.
#include "E2eFixture.h"

namespace {

// Backup and restore from the File menu, typed file names, what lands on
// disk, and the end the restore asks for through the exit notice, whose
// export is of the restored company.
TEST_F(EndToEndWm, BackupAndRestoreFromTheFileMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string file = "C:\\Users\\Documents\\Wagemont\\e2e.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  ExpectCentredOn(frame, dlg);
  if (HDC shot = SettledGrab(DefaultRootWindow(dpy_))) {  // the whole screen: the dialog over its frame
    Keep(shot, "e2e-dialog-centred.png");
    DeleteDC(shot);
  }
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/e2e.bak";
  // The backup ends by saying where its file went: that notice is answered.
  EXPECT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  // No file proposed: Enter opens the open dialog in the backup folder,
  // where the backup's name alone is typed.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(dlg)}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const Window open = Client(wp::Cp932ToUtf8("開く"), 30000);
  ASSERT_NE(open, 0u) << "Enter on the empty restore dialog opened no file dialog";
  ASSERT_TRUE(Retype(open, "e2e.bak"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("開く"), 0) == 0; }, 30000)) << "the file dialog stayed";
  // The chosen file is the restore's: Enter runs it. The backup is of the
  // open company: asked first, and added as another.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(dlg)}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  Window ask = 0;
  WaitFor([&] { return (ask = Client(wp::Cp932ToUtf8("データ復元"), 100)) != 0 && ask != dlg; }, 30000);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  // The restored company becomes number 2; the program ends after its
  // notices, and the exit export is of company 2.
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  bool second = false;
  for (auto& n : DataFiles()) second = second || n.rfind("Wagemont_002_", 0) == 0;
  EXPECT_TRUE(second) << "no exit export of the restored company";
}

// A bonus amount typed and saved, a backup, the amount changed, and the
// restore of that backup answered 上書き from the question it asks: the
// program ends after its notices; the amount is the backup's again, the
// catalogue holds the company once, and the next start's data selection
// lists it (e2e-restore-over-selection.png).
TEST_F(EndToEndWm, ARestoreOverTheCompanyBringsBackItsBonusAmount) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::string year;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_NO_FATAL_FAILURE(LedgerRound(db, &year));
  }
  const std::string bonus = "SELECT BHEDT_BonusKin FROM BHEDT WHERE BHEDT_ShainID = 201 AND BHEDT_ShoriYearCount = ";
  // The first employee's bonus typed in the ledger entry, saved by moving
  // to the next one.
  auto enter = [&](const char* amount) {
    ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
    ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
    ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "80", amount}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
    CompanyFile db(dbFile);
    EXPECT_TRUE(WaitFor([&] { return db.Long(bonus + year + "01") == std::atol(amount); }, 15000))
        << "the typed bonus " << amount << " was not saved";
    ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));
  };
  ASSERT_NO_FATAL_FAILURE(enter("250000"));
  const std::string file = "C:\\Users\\Documents\\Wagemont\\over.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/over.bak";
  EXPECT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";
  ASSERT_NO_FATAL_FAILURE(enter("999999"));

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, file);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  if (HDC shot = SettledGrab(ask)) {
    Keep(shot, "e2e-restore-over-ask.png");
    DeleteDC(shot);
  }
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+o"}), 0);
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.Long(bonus + year + "01"), 250000) << "the backup's amount is not back";
  }
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 1) << "a second company was made";
  EXPECT_EQ(mng.Long("SELECT KDBKT_CompanyId FROM KDBKT"), 1);
  EXPECT_FALSE(Exists(dbFile + ".safety")) << "the safety copy stayed";
  // The next start: the data selection lists the one company.
  frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the next start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
  Shot(frame, "e2e-restore-over-selection.png");
}

// The backup an upgrade made of an earlier build's company, restored from
// the File menu as another company: that company opens brought up to this
// build (its version row and column on disk), after a backup of its own.
TEST_F(EndToEndWm, AnEarlierBuildBackupRestoresUpgraded) {
  ASSERT_NE(StartToFrame(), 0u) << "the first start did not reach the frame";
  Kill(app_);
  app_ = 0;
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("DELETE FROM SDBKT"));
    ASSERT_TRUE(db.Exec("INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES('', 200100)"));
    ASSERT_TRUE(db.Exec("ALTER TABLE SDETT RENAME COLUMN SDETT_Item TO SDETT_Value2"));
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start on the earlier build's company did not reach the frame";
  const std::string upgrades = root_ + "/home/drives/c/upgrade";
  auto backups = [&] {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(upgrades, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> first = backups();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first[0].rfind("KKVR25SRVDB001-V200100-", 0), 0u) << first[0];

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  Window dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, "C:\\upgrade\\" + first[0]);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  std::string second = dbFile;
  second.replace(second.find("SRVDB001"), 8, "SRVDB002");
  CompanyFile db(second);
  ASSERT_TRUE(db.ok()) << second;
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), 200101);
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM pragma_table_info('SDETT') WHERE name = 'SDETT_Item'"), 1);
  const std::vector<std::string> after = backups();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].rfind("KKVR25SRVDB002-V200100-", 0), 0u) << after[1];
}

// A backup of data a newer program wrote, restored from the File menu:
// the restored company does not open, a box names both versions
// (testdata/app/upgrade_newer_box.png, reviewed), and the catalogue does
// not list it after.
TEST_F(EndToEndWm, ANewerProgramsBackupIsRefusedOnRestore) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.Exec("UPDATE SDBKT SET SDBKT_SchemaVersion = 200102"));
  }
  const std::string file = "C:\\Users\\Documents\\Wagemont\\newer.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/newer.bak";
  ASSERT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.Exec("UPDATE SDBKT SET SDBKT_SchemaVersion = 200101"));
  }
  const size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, file);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  const std::string want = wp::Cp932ToUtf8(
      "このデータは新しいバージョン（V20.01.02）で作成されています。このプログラム（V20.01.01）では開けません。");
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::string> b = Boxes();
        for (size_t i = from; i < b.size(); ++i)
          if (b[i].find(want) != std::string::npos) return true;
        return false;
      },
      60000))
      << "no box named both versions";
  Window box = Other(frame, 10000);
  ASSERT_NE(box, 0u);
  {
    HDC dc = SettledGrab(box);
    ASSERT_NE(dc, nullptr);
    PictureMatches(dc, "upgrade_newer_box", "app", "e2e-upgrade-newer-box.png");
    DeleteDC(dc);
  }
  AnswerUntilEnd(frame, 30000);
  if (app_) {
    Kill(app_);
    app_ = 0;
  }
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 1) << "the refused company is listed";
}

}  // namespace
