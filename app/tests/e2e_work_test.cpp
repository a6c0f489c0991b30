// End to end: the attendance screens (就業 and its settings): time-recorder
// import, time cards, work groups, the work calendar, the duty schedule and
// plans and results.
#include "E2eFixture.h"

namespace {

// ---- time-recorder import ----------------------------------------------------------

// From the menu: a fixed-format file of an employee paired by an earlier
// import becomes the day row and the month total of the time cards. F12
// reaches the confirmation after a click on one of its lists, and the
// viewer of the result file comes up above the main window.
TEST_F(EndToEndWm, TimeRecorderImportFromTheMenuReachesTheTimeCards) {
  // The shell's opener of the result file: a script that notes the file
  // and shows a window titled "viewer", as a text viewer would.
  const std::string bin = root_ + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  {
    FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // It returns 0 once the viewer is shown, as an opener that hands over
    // does; the search is asked again, since a search over windows that go
    // meanwhile (the import's dialogs) fails, which the program would take
    // for an opener that found no program.
    std::fprintf(f,
                 "#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/opened'\nxlogo -title viewer >'%s/viewer.log' 2>&1 &\n"
                 "echo $! > '%s/viewer.pid'\n"
                 "until xdotool search --onlyvisible --name '^viewer$' >/dev/null 2>&1; do sleep 0.1; done\n",
                 root_.c_str(), root_.c_str(), root_.c_str());
    std::fclose(f);
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  if (Which("xlogo").empty()) GTEST_SKIP() << "xlogo is needed (scripts/setup.sh installs x11-apps)";
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  Window frame = StartToFrame();
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  char day[96], month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  // The work group, calendar and employee, and the pairing of code 100
  // with him.
  SeedTimeCards(db, month, "打刻太郎");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("CMPRT", {{"Type", "3"}, {"ShainID", "1"}, {"MatchCode1", "'100'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  // The recorder's file, CP932 with CR LF.
  {
    FILE* f = std::fopen((root_ + "/home/drives/c/tc.csv").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "100,打刻,%04ld/%02ld/05,8:30,17:45\r\n", ym / 100, ym % 100);
    std::fclose(f);
  }
  ASSERT_TRUE(Choose("就業", "タイムカードデータ取り込み"));
  Window dlg = Client(wp::Cp932ToUtf8("タイムカードデータ取り込み"), kLoadedMs);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The format list has the focus: its last entry is the fixed format;
  // then the source, and F12.
  ASSERT_TRUE(Press(dlg, {"End", "Tab"}));
  ASSERT_TRUE(Retype(dlg, "C:\\tc.csv"));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window confirm = Client(wp::Cp932ToUtf8("タイムカードデータ取り込み確認"), kLoadedMs);
  ASSERT_NE(confirm, 0u) << "the confirmation did not open";
  Shot(confirm, "e2e-d060-confirm.png");
  // A click on the list of registered employees (232,40 to 386,98 of the
  // 400 by 268 template), then F12 by X input alone.
  const RECT cr = RootRect(confirm);
  const long cx = cr.left + (cr.right - cr.left) * 309 / 400, cy = cr.top + (cr.bottom - cr.top) * 30 / 100;
  ASSERT_TRUE(ClickAt(RECT{cx, cy, cx + 1, cy + 1}));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  // Both dialogs close after the import; the result file was shown, in a
  // window above the main window.
  auto dialogs = [&] {
    size_t n = 0;
    for (auto& [w, name] : Clients()) n += name.find(wp::Cp932ToUtf8("タイムカード")) != std::string::npos;
    return n;
  };
  EXPECT_TRUE(WaitFor([&] { return dialogs() == 0; }, kLoadedMs)) << "F12 after a click left the dialogs open";
  Window viewer = 0;
  WaitFor(
      [&] {
        for (auto& [w, name] : Clients()) {
          char* n = nullptr;
          if (XFetchName(dpy_, w, &n) && n && std::strcmp(n, "viewer") == 0) viewer = w;
          if (n) XFree(n);
        }
        return viewer != 0;
      },
      kLoadedMs);
  EXPECT_NE(viewer, 0u) << "the viewer of the result file did not show: " << Slurp(root_ + "/viewer.log") << Slurp(root_ + "/opened");
  const Atom stacking = XInternAtom(dpy_, "_NET_CLIENT_LIST_STACKING", False);
  auto above = [&] {
    const std::vector<long> order = Longs(DefaultRootWindow(dpy_), stacking);  // bottom to top
    const auto f = std::find(order.begin(), order.end(), static_cast<long>(frame));
    const auto v = std::find(order.begin(), order.end(), static_cast<long>(viewer));
    return f != order.end() && v != order.end() && v > f;
  };
  // Whatever the program asked of the window manager as its dialogs went
  // has been carried out.
  WmCaughtUp();
  EXPECT_TRUE(above()) << "the viewer of the result file lies behind the main window";
  // The opener may show the viewer before its shell has noted the pid: the
  // note is awaited, and the viewer's client is let go by the server too.
  int pid = 0;
  WaitFor(
      [&] {
        FILE* f = std::fopen((root_ + "/viewer.pid").c_str(), "r");
        if (!f) return false;
        const bool read = std::fscanf(f, "%d", &pid) == 1 && pid > 0;
        std::fclose(f);
        return read;
      },
      kLoadedMs);
  if (pid > 0) kill(pid, SIGTERM);
  if (viewer) XKillClient(dpy_, viewer);
  XSync(dpy_, False);
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, kLoadedMs)) << "the viewer stayed; " << Situation();
  std::snprintf(day, sizeof day, "%s-05 00:00:00", month);
  EXPECT_EQ(db.Long(std::string("SELECT SKINT_GotoTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + day +
                    "'"),
            51000);
  EXPECT_EQ(db.Long(std::string("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") +
                    day + "'"),
            106500);
  EXPECT_EQ(db.Long("SELECT count(*) FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)), 1);
  EXPECT_GT(db.Long("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)),
            0);
  EXPECT_TRUE(WaitFor([&] { return Exists(root_ + "/opened"); }, kLoadedMs)) << "the result file was not shown";
  ExpectAltFOpensTheFileMenu("after the import");
}

// The time cards from the attendance menu: the employee's first day gets
// 8:30 and 17:30 typed in place; F12 saves and closes, and the day row and
// the month's totals on disk carry the times and the recalculated work.
TEST_F(EndToEndWm, TimeCardScreenFromTheMenuSavesATypedDay) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠太郎", "8:30", "17:30", &month, &ym));
  Shot(frame, "e2e-d070.png");
  // Alt+C, the screen's own letter, switches the automatic totals off
  // (stored at once) and on again, which asks first (Return: Yes).
  const std::string inputType =
      "SELECT SKNTT_InputType FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym);
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long(inputType) == 1; }, 10000)) << "Alt+C did not reach the screen";
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  Window ask = Client("Wagemont", 10000);
  ASSERT_NE(ask, 0u) << "switching the totals back asked nothing";
  ASSERT_TRUE(Press(ask, {"Return"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long(inputType) == 0 && Clients().size() == 1; }, 10000));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_LeaveTime " + first) == 105000; }, 15000))
      << "the leaving time was not saved";
  EXPECT_EQ(db.Long("SELECT SKINT_GotoTime " + first), 51000);
  EXPECT_GT(db.Long("SELECT SKINT_WorkTime " + first), 0);
  EXPECT_EQ(db.Long("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)),
            db.Long("SELECT SKINT_WorkTime " + first))
      << "the month's total is not the one day's work";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14070\t36400\t3\t", ""); }, 15000)) << "no log of the saved days";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The time cards walked as a clerk works them, on a company of two
// employees whose month the first opening made (its day rows and totals):
// opened and closed by the close box untouched, nothing is written; the
// first employee's first day typed (8:30 to 17:30), Tab back to the list
// and Down to the second employee, then F12; once more with 9:00 typed
// over it and the close box. Each time the stored rows differ from those
// before only in the first employee's day and month.
TEST_F(EndToEndWm, TimeCardsEditedMovedAndClosedChangeTheEditAlone) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  char month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  ASSERT_NO_FATAL_FAILURE(SeedTimeCards(db, month, "勤怠一郎"));
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "2"}, {"WorkGroupID", "1"}, {"Name", "'勤怠二郎'"}}));
  const std::string day1 = std::string(month) + "-01";
  // Only the first employee's rows of the month, and of its first day.
  auto edited = [&](const std::string& change) {
    if (change.find("_ShainID=1|") == std::string::npos) return false;
    if (change.compare(0, 6, "SKNTT ") == 0) return true;
    return change.compare(0, 6, "SKINT ") == 0 && change.find("KinYMD=" + day1) != std::string::npos;
  };
  // The first opening makes the month's rows; the second writes nothing.
  for (int i = 0; i < 2; ++i) {
    const auto before = db.Dump();
    ASSERT_TRUE(Choose("就業", "タイムカード入力"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the time cards did not open";
    usleep(1000 * 1000);
    ASSERT_TRUE(ClickCloseBox(frame));
    EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the time cards stayed open";
    if (i == 0) continue;
    std::string written;
    for (const std::string& d : DumpDifferences(before, db.Dump()))
      if (d.compare(0, 6, "DLGIT ") != 0) written += d + "\n";
    EXPECT_EQ(written, "") << "opened and closed untouched";
  }
  struct Walk {
    const char* in;
    long stored;  // hundredths of a minute
    bool byCloseBox;
  } walks[] = {{"8:30", 51000, false}, {"9:00", 54000, true}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.in);
    const auto before = db.Dump();
    ASSERT_TRUE(Choose("就業", "タイムカード入力"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the time cards did not open";
    ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Right", "Right", "Right", "Right"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "60", w.in}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "60", "17:30"}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
    if (!w.byCloseBox) {
      ASSERT_TRUE(Press(frame, {"--delay", "300", "Tab", "Down"}));
      usleep(1000 * 1000);
      Shot(frame, "e2e-d070-walk-moved.png");
      ASSERT_TRUE(Press(frame, {"F12"}));
    } else {
      ASSERT_TRUE(ClickCloseBox(frame));
    }
    EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the time cards stayed open";
    const std::string first = "FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '" + day1 + " 00:00:00'";
    EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_GotoTime " + first) == w.stored; }, 15000))
        << "the typed time was not stored";
    std::string others;
    for (const std::string& d : DumpDifferences(before, db.Dump()))
      if (d.compare(0, 6, "DLGIT ") != 0 && !edited(d)) others += d + "\n";
    EXPECT_EQ(others, "") << "stored beside the edit";
    EXPECT_EQ(Clients().size(), 1u) << "the walk showed a message";
  }
}

// Bad inputs typed by X input are refused at their fields, each with its
// message, and nothing stored changes: the time cards' 退社 takes no time
// that is none (8:75), the day keeps 17:30 when F12 saves it.
TEST_F(EndToEndWm, TimeCardsRefuseATimeThatIsNoneAndKeepTheStoredOne) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠次郎", "8:30", "17:30", &month, &ym));
  ASSERT_EQ(Clients().size(), 1u) << "the good times were refused";
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Left"}), 0);  // back to 退社
  const size_t from = Boxes().size();
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "875"}), 0);  // 8:75
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
  EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("時刻の入力に誤りがあります。\\r\\n退社"), from, "e2e-d070-refused.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_GotoTime " + first) == 51000; }, 15000));
  EXPECT_EQ(db.Long("SELECT SKINT_LeaveTime " + first), 105000) << "a refused time was stored";
}

// 0855 typed into 出社 of the time cards is 8:55, as the other time fields
// take four digits: saved by F12 and read back from the day row.
TEST_F(EndToEndWm, TimeCardsTakeFourDigitsTypedInClockInAsHoursAndMinutes) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠花子", "0855", "1730", &month, &ym));
  EXPECT_EQ(Clients().size(), 1u) << "the times typed were refused";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  // Times are kept in hundredths of a minute: 8:55 is 535 minutes, 17:30 is 1,050.
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_GotoTime " + first) == 53500; }, 15000))
      << "0855 was not saved as 8:55: " << db.Long("SELECT SKINT_GotoTime " + first);
  EXPECT_EQ(db.Long("SELECT SKINT_LeaveTime " + first), 105000);
}

// The work-group screen from the Settings menu: it shows the new company's
// group with its standard; F3 opens the new-group dialog, the name typed
// and F12 store a second group, which unlocks F4: its question appears and
// No keeps both; F12 closes the screen.
TEST_F(EndToEndWm, WorkGroupScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  OpenPersonnelSetting("就業グループ設定");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the screen did not open";
  Shot(frame, "e2e-workgroups.png");
  // With one group F4 is locked: nothing opens.
  ASSERT_TRUE(Press(frame, {"F4"}));
  EXPECT_FALSE(WaitFor([&] { return Clients().size() > 1; }, 2000)) << "F4 opened something with one group";
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window dlg = Client(wp::Cp932ToUtf8("就業グループ設定新規"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-group dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The proposed number 2 has the focus; Tab goes on to the name.
  ASSERT_TRUE(Press(dlg, {"Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Night"}), 0);
  Shot(dlg, "e2e-workgroups-new.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  // On disk: the operation log has a line of the new group (13100, event
  // 34500, kind 3) with its number 2 and its name.
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13100\t34500\t3\t", "\t2\tNight\n"); }, 15000)) << "no log of the new group";
  // Two groups now: F4 asks before deleting the second one.
  ASSERT_TRUE(Press(frame, {"Down", "F4"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (auto& [w, name] : Clients())
      if (w != frame) ask = w;
    return ask != 0;
  }, 15000)) << "F4 did not ask with two groups";
  if (HDC shot = SettledGrab(DefaultRootWindow(dpy_))) {
    Keep(shot, "e2e-workgroups-delete.png");
    DeleteDC(shot);
  }
  Xdotool({"windowactivate", "--sync", std::to_string(ask)});
  ASSERT_EQ(Xdotool({"key", "n"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "the question stayed open";
  EXPECT_FALSE(Logged("\t13100\t34502\t", "")) << "No deleted the group";
  // The group list's right-click menu: its 新規 opens the new-group dialog.
  const Caption screen = ChildCaption(frame);
  ASSERT_TRUE(screen.shown());
  ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(screen.r.left + 80), std::to_string(screen.r.top + 300)}), 0);
  ASSERT_EQ(Xdotool({"click", "3"}), 0);
  const Place* fresh = nullptr;
  std::vector<Place> menu;
  ASSERT_TRUE(WaitFor([&] {
    menu = Kind("popup");
    for (auto& it : menu)
      if (it.text.find(wp::Cp932ToUtf8("新規")) == 0) fresh = &it;
    return fresh != nullptr;
  }, 15000)) << "the right-click menu did not open";
  ASSERT_TRUE(ClickAt(fresh->r));
  Window again = Client(wp::Cp932ToUtf8("就業グループ設定新規"), 30000);
  ASSERT_NE(again, 0u) << "新規 of the right-click menu opened no dialog";
  Xdotool({"windowactivate", "--sync", std::to_string(again)});
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "Escape left the dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The work-group calendar from the attendance menu: a new company's group
// shows the processing month, generated on first opening (Sundays the
// second standard, other days the first). Right moves to the first day's
// standard, Down picks the next one, Enter confirms and F12 saves and
// closes: the day's row and the operation log on disk say so.
TEST_F(EndToEndWm, WorkCalendarScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  ASSERT_TRUE(Choose("就業", "カレンダー設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  Shot(frame, "e2e-calendar.png");
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1");
  const long year = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT") / 100;
  char first[40];
  std::snprintf(first, sizeof first, "'%04ld-%02ld-01 00:00:00'", ym / 100, ym % 100);
  const std::string day = std::string("FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD = ") + first;
  char range[120];
  std::snprintf(range, sizeof range, "SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD LIKE '%ld-%%'",
                ym / 100);
  EXPECT_GE(ym / 100, year - 1) << "the month shown is before the earliest year";
  EXPECT_EQ(db.Long(range), (ym / 100) % 4 == 0 ? 366 : 365) << "the year shown was not generated whole";
  const long before = db.Long("SELECT GCALT_StdID " + day);
  ASSERT_TRUE(before == 1 || before == 2) << before;
  EXPECT_EQ(db.Long("SELECT GCALT_WeekDay " + day) == 1, before == 2) << "Sunday's standard is not the second";
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Right", "Down", "Return"}));
  Shot(frame, "e2e-calendar-edit.png");
  // F3: the year's weekly standard and given dates; a cancel stores no week.
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window settings = Client(wp::Cp932ToUtf8("カレンダー設定 基準設定"), 30000);
  ASSERT_NE(settings, 0u) << "F3 did not open the settings";
  Shot(settings, "e2e-calendar-settings.png");
  // F3 in it adds a given date (month, day, then the name); Esc drops it.
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window dayDlg = Client(wp::Cp932ToUtf8("カレンダー設定 特定日付追加"), 30000);
  ASSERT_NE(dayDlg, 0u) << "F3 did not open the given-date dialog";
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "100", "Fest"}), 0);
  Shot(dayDlg, "e2e-calendar-day.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Client(wp::Cp932ToUtf8("カレンダー設定 特定日付追加"), 0); }, 10000))
      << "F12 left the given-date dialog open";
  Shot(settings, "e2e-calendar-settings-added.png");
  // The key goes to the settings, whenever the window manager hands them the focus back.
  ASSERT_TRUE(Press(settings, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return !Client(wp::Cp932ToUtf8("カレンダー設定 基準設定"), 0); }, 10000))
      << "Esc left the settings open";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM SGSWT WHERE SGSWT_GroupID = 1"), 0) << "a cancel stored a week";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM SGSDT WHERE SGSDT_GroupID = 1"), 0) << "a cancel kept a given date";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  // 次月 from December into January: the next year is made first.
  const long shownYear = ym / 100, next = (shownYear + 1) * 100 + 1;
  for (long m = ym % 100; m <= 12; ++m) ASSERT_EQ(Xdotool({"key", "--delay", "300", "alt+n"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1") == next; },
                      10000))
      << "次月 did not reach January";
  std::snprintf(range, sizeof range,
                "SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD LIKE '%ld-%%'", shownYear + 1);
  EXPECT_EQ(db.Long(range), (shownYear + 1) % 4 == 0 ? 366 : 365) << "January's year was not made whole";
  // 前月 back to the earliest month (November of the year before the
  // processing year), then once more: -31101.
  const long earliest = (year - 1) * 100 + 11;
  const long back = (next / 100 * 12 + 1) - (earliest / 100 * 12 + 11);
  for (long k = 0; k < back; ++k) ASSERT_EQ(Xdotool({"key", "--delay", "300", "alt+b"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1") == earliest; },
                      10000))
      << "前月 did not reach the earliest month";
  ASSERT_EQ(Xdotool({"key", "alt+b"}), 0);
  Window box = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        for (auto& [w, name] : Clients())
          if (name == "Wagemont") box = w;
        return box != 0;
      },
      10000))
      << "no message before the earliest month";
  if (box) {
    Shot(box, "e2e-calendar-31101.png");
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1u; }, 10000)) << "the message stayed";
  }
  EXPECT_EQ(db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1"), earliest);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the calendar open";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT GCALT_StdID " + day) == before + 1; }, 15000))
      << "the day's new standard was not saved";
  EXPECT_EQ(db.Long("SELECT COUNT(*) " + day + " AND GCALT_StdName = (SELECT SSTDT_StdName FROM SSTDT WHERE "
                    "SSTDT_GroupID = 1 AND SSTDT_StdID = GCALT_StdID)"),
            1) << "the day's standard name is not the standard's";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14010\t36000\t4\t", ""); }, 15000)) << "no log of the standard change";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The duty schedule from the 就業 menu: the employee's month shown from the
// group's day change (5:00); Tab to the grid, Right to 5:00 of the first
// day, Shift+Right three times and Alt+E set 5:00-6:00 on duty, which the
// first day's row on disk holds (its cells 20-23 from midnight); F12
// closes and stores the entry's flag.
TEST_F(EndToEndWm, DutyScheduleFromTheMenuSavesSetCells) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  char month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  SeedTimeCards(db, month, "予定太郎");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "勤務予定管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the duty schedule did not open";
  const std::string first = std::string("FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '") + month + "-01 00:00:00'";
  // The rows are made as the screen opens, on a loaded machine a moment
  // after its caption shows.
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_StdID " + first) == 1; }, 10000))
      << "the first day's row was not made from the calendar";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_DutyCell33 " + first) == 1; }, 10000))
      << "8:00 of the standard is not marked";
  EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell21 " + first), 0);
  Shot(frame, "e2e-duty.png");
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Right", "shift+Right", "shift+Right", "shift+Right", "alt+e"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_DutyCell24 " + first) == 1; }, 10000))
      << "the set cells were not saved";
  for (int c : {21, 22, 23, 24}) EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell" + std::to_string(c) + " " + first), 1) << c;
  EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell25 " + first), 0);
  EXPECT_EQ(db.Long("SELECT SDUTT_StartTime " + first), 30000) << "the day's start is not 5:00";
  Shot(frame, "e2e-duty-set.png");
  // F8, then the print dialog's 詳細設定 (F5): the report details open over
  // it; Esc closes each in turn.
  ASSERT_EQ(Xdotool({"key", "F8"}), 0);
  Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F5"}));
  Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
  ASSERT_NE(details, 0u) << "the print dialog's F5 opened no report details";
  Shot(details, "e2e-duty-details.png");
  ASSERT_TRUE(Press(details, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the report details open";
  ASSERT_TRUE(Press(print, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  // F5: the search with a code range that holds nobody is told and the
  // dialog comes back with what was typed; Esc leaves the list as it was.
  ASSERT_TRUE(Press(frame, {"F5"}));
  const std::string searchTitle = wp::Cp932ToUtf8("勤務予定管理検索");
  Window search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "F5 opened no search dialog";
  ASSERT_EQ(Clients().size(), 2u) << "the search dialog did not open cleanly";
  Shot(search, "e2e-duty-search.png");
  ASSERT_TRUE(Press(search, {"--delay", "100", "Tab", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "40", "900000"}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  auto boxShown = [&] {
    auto shown = Clients();
    if (shown.size() != 2) return false;
    for (auto& [w, name] : shown)
      if (name == searchTitle) return false;
    return true;
  };
  ASSERT_TRUE(WaitFor(boxShown, 15000)) << "a search that finds nobody was not told";
  for (auto& [w, name] : Clients())
    if (w != frame) {
      Shot(w, "e2e-duty-nobody.png");
      ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(w)}), 0);
    }
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not come back";
  ASSERT_TRUE(Press(search, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the search dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the duty schedule open";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 14040 AND DLGIT_Eda = 1 AND DLGIT_SaveData = '0'"),
            1) << "closing did not store the entry's flag";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The plan-and-result screen from the attendance menu: employee 1 holds one
// business-work pair with its month rows; Tab, Down twice and a typed
// 7:30 enter the first day's plan, F12 saves the row and closes.
// A company whose employee 1 holds the pair 開発-設計 with every day of the
// current plan-and-result month unset; the month as "yyyy-mm".
std::string SeedPlanAndResult(CompanyFile& db) {
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  EXPECT_GT(ym, 190000);
  char month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  SeedTimeCards(db, month, "予実太郎");
  const int y = static_cast<int>(ym / 100), m = static_cast<int>(ym % 100);
  const int days = m == 2 ? ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
  bool ok = db.Exec("BEGIN") && db.Insert("WKCLT", {{"ClassID", "1"}, {"ClassName", "'開発'"}, {"ClassOrder", "1"}}) &&
            db.Insert("WKDTT", {{"DetailID", "1"}, {"DetailName", "'設計'"}, {"DetailOrder", "1"}}) &&
            db.Insert("SREGT", {{"ShainID", "1"}, {"RegID", "65537"}, {"RegOrder", "1"}, {"ClassID", "1"},
                                {"DetailID", "1"}}) &&
            db.Insert("SWODT", {{"ShainID", "1"}, {"SyoriYM", std::to_string(ym)}, {"RegID", "65537"},
                                {"DispOrder", "1"}});
  for (int d = 1; d <= days && ok; ++d) {
    char day[48];
    std::snprintf(day, sizeof day, "'%s-%02d 00:00:00'", month, d);
    ok = db.Insert("SWCLT", {{"ShainID", "1"}, {"WorkYMD", day}, {"RegID", "65537"}, {"ClassName", "'開発'"},
                             {"DetailName", "'設計'"}, {"PlanTime", "-1"}, {"ResultTime", "-1"}});
  }
  EXPECT_TRUE(ok && db.Exec("COMMIT"));
  return month;
}

TEST_F(EndToEndWm, PlanAndResultScreenFromTheMenuSavesATypedPlan) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::string month = SeedPlanAndResult(db);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "予定実績管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the plan-and-result screen did not open";
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Down", "Down"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "7:30"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
  Shot(frame, "e2e-d030.png");
  const std::string first =
      std::string("SELECT SWCLT_PlanTime FROM SWCLT WHERE SWCLT_ShainID = 1 AND SWCLT_WorkYMD = '") + month + "-01 00:00:00'";
  EXPECT_EQ(db.Long(first), -1) << "saved before the row was left";
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_TRUE(WaitFor([&] { return db.Long(first) == 45000; }, 15000)) << "the typed plan was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14030\t36109\t4\t", ""); }, 15000)) << "no log of the saved day";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The plan-and-result screen's F7: its submenu's output writes the
// employee's workbook into the documents folder's Sheet folder (made on
// the way); a day filled in it, as a spreadsheet program would, is read
// back by the submenu's import; F8 previews the weekly sheet; F12 closes
// the screen.
TEST_F(EndToEndWm, PlanAndResultSheetsFromF7WriteAndReadTheWorkbook) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::string month = SeedPlanAndResult(db);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "予定実績管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, kLoadedMs)) << "the plan-and-result screen did not open";
  auto answerBoxes = [&] {
    AnswerABox();
  };
  auto findSheet = [&] {
    std::string file;
    std::error_code ec;
    const std::string tail = month.substr(0, 4) + month.substr(5, 2) + ".xlsx";
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (n.rfind("QEL000001", 0) == 0 && n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0)
        file = it->path().string();
    }
    return file;
  };
  ASSERT_TRUE(Press(frame, {"F7"}));
  ASSERT_TRUE(WaitFor([&] { return !Kind("popup").empty(); }, kLoadedMs)) << "F7 dropped no submenu down";
  ASSERT_EQ(Xdotool({"key", "o"}), 0);
  Window out = Client(wp::Cp932ToUtf8("入力シート出力"), kLoadedMs);
  ASSERT_NE(out, 0u) << "the submenu opened no sheet output";
  Shot(out, "e2e-d030-sheetout.png");
  ASSERT_TRUE(Press(out, {"F12"}));
  std::string sheet;
  ASSERT_TRUE(WaitFor([&] { answerBoxes(); return !(sheet = findSheet()).empty() && Clients().size() == 1; }, kLoadedMs))
      << "no workbook was written";
  EXPECT_NE(sheet.find(wp::Cp932ToUtf8("予実太郎")), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("/Sheet/"), std::string::npos) << sheet;
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 14030 AND DLGIT_Eda = 1"), 1);
  // A person types 6:15 into the first day's plan and saves.
  const std::string script = root_ + "/fill.py";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("import sys, datetime, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\nws = wb.active\n"
               "print(ws['G4'].value)\nws['J8'] = datetime.time(6, 15)\nwb.save(sys.argv[1])\n", f);
    std::fclose(f);
  }
  std::string shown;
  if (FILE* p = popen(("/usr/bin/python3 '" + script + "' '" + sheet + "' 2>&1").c_str(), "r")) {
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) shown.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << shown;
  }
  EXPECT_EQ(shown, wp::Cp932ToUtf8("社員コード：000001") + "\n");
  ASSERT_TRUE(Press(frame, {"F7"}));
  ASSERT_TRUE(WaitFor([&] { return !Kind("popup").empty(); }, kLoadedMs)) << "F7 dropped no submenu down";
  ASSERT_EQ(Xdotool({"key", "i"}), 0);
  Window in = Client(wp::Cp932ToUtf8("入力シート取り込み"), kLoadedMs);
  ASSERT_NE(in, 0u) << "the submenu opened no sheet import";
  ASSERT_TRUE(Press(in, {"F12"}));
  const std::string first =
      std::string("SELECT SWCLT_PlanTime FROM SWCLT WHERE SWCLT_ShainID = 1 AND SWCLT_WorkYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { answerBoxes(); return db.Long(first) == 37500 && Clients().size() == 1; }, kLoadedMs))
      << "the filled day was not read back";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14030\t36112\t3\t", ""); }, kLoadedMs)) << "no log of the import";
  Shot(frame, "e2e-d030-imported.png");
  // F8 prints: the print dialog's preview shows the weekly sheet.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-d030-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, kLoadedMs)) << "F12 left the screen open";
}

}  // namespace
