// End to end: the start, the frame and the exit: the first company on a fresh
// data root, the new-data dialog, an earlier build's data, the forced close,
// the exit notice and an outside screen (データ選択) moved, sized and closed.
#include "E2eFixture.h"

namespace {

TEST_F(EndToEnd, FreshDataRootToMainFrameDialogAndCleanExit) {
  app_ = Start({}, true);
  // The first company is created on the fresh data root, then the frame shows.
  Window frame = Find(wp::Cp932ToUtf8("Wagemont２５"), 60000);
  ASSERT_NE(frame, 0u) << "no main frame on " << display_;
  // The fresh data root asks whether to create data: Enter says yes. The
  // start ends with the company's name in the title and nothing else shown.
  EXPECT_TRUE(WaitFor(
      [&] {
        auto shown = Shown();
        bool named = false;
        for (auto& [w, name] : shown)
          if (w == frame) named = name.find("] ") != std::string::npos && name.back() != ']';
        if (named && shown.size() == 1) return true;
        AnswerOthers(frame);
        return false;
      },
      60000))
      << "the start did not finish";
  HDC frameShot = SettledGrab(frame);
  ASSERT_NE(frameShot, nullptr);
  Keep(frameShot, "e2e-frame-server.png");

  // New data: a dialog with an edit; ASCII and Japanese typed in.
  ASSERT_EQ(Xdotool({"windowfocus", "--sync", std::to_string(frame)}), 0);
  const std::string dlgTitle = wp::Cp932ToUtf8("新規データ作成");
  Window dlg = 0;
  // The command bar's "新規作成" button, clicked as a person would.
  for (int attempt = 0; attempt < 3 && !dlg; ++attempt) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(frame), "127", "58", "click", "1"}), 0);
    dlg = Find(dlgTitle, 15000);
  }
  ASSERT_NE(dlg, 0u) << "the new-data dialog did not open";
  HDC before = SettledGrab(dlg);
  ASSERT_EQ(Xdotool({"key", "End", "shift+Home", "Delete"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "40", "Test01"}), 0);
  HDC ascii = SettledGrab(dlg);
  BindKeys(wp::Cp932ToUtf8("給与ｶﾅ"));
  ASSERT_EQ(Xdotool({"type", "--delay", "60", wp::Cp932ToUtf8("給与ｶﾅ")}), 0);
  HDC typed = SettledGrab(dlg);
  ASSERT_TRUE(before && ascii && typed);
  EXPECT_GT(Differences(ascii, before, 0, 0), 0) << "the ASCII did not reach the edit";
  EXPECT_GT(Differences(typed, ascii, 0, 0), 0) << "the Japanese did not reach the edit";
  Keep(typed, "e2e-dialog-server.png");
  // What the edit holds, copied out through the display's clipboard.
  ASSERT_EQ(Xdotool({"key", "shift+Home", "ctrl+c"}), 0);
  usleep(300000);
  EXPECT_EQ(ClipboardText(15000), wp::Cp932ToUtf8("Test01給与ｶﾅ"));
  // Another program's copy is what Ctrl+V pastes; the edited text goes back.
  std::atomic<bool> stop{false};
  std::thread owner = OwnClipboard(wp::Cp932ToUtf8("社員 ｼﾞﾛｳ"), &stop);
  usleep(300000);
  Xdotool({"key", "End", "shift+Home", "Delete", "ctrl+v"});
  Xdotool({"type", "--delay", "40", "9"});
  stop = true;
  owner.join();
  Xdotool({"key", "shift+Home", "ctrl+c"});
  usleep(300000);
  EXPECT_EQ(ClipboardText(15000), wp::Cp932ToUtf8("社員 ｼﾞﾛｳ9"));
  DeleteDC(before);
  DeleteDC(ascii);
  DeleteDC(typed);
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  EXPECT_TRUE(WaitFor([&] { return Find(dlgTitle, 0) == 0; }, 10000)) << "the dialog stayed open";

  // Alt+F4; the exit notice and any message box take their default.
  ASSERT_EQ(Xdotool({"windowfocus", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+F4"}), 0);
  int rc = -1, round = 0;
  const long start = NowMs();
  while (rc < 0 && NowMs() - start < 30000) {
    rc = Reap(app_, 500);
    if (rc >= 0) break;
    AnswerOthers(frame, ++round % 2 == 0);
  }
  if (rc < 0) {
    for (auto& [w, name] : Shown()) {
      std::fprintf(stderr, "still shown: %lx %s\n", w, name.c_str());
      if (HDC dc = Grab(w)) {
        Keep(dc, "e2e-left-open.png");
        DeleteDC(dc);
      }
    }
  }
  ASSERT_GE(rc, 0) << "the program did not end after Alt+F4";
  app_ = 0;
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(LastLine(root_ + "/home/drives/c/ProgramData/Wagemont/Log/ZAM2500Start.log"), "OK :起動処理完了");
  // The exit setting of a new installation exports the company: one export
  // file in the documents folder, whole (it ends at a record's end and
  // starts with the export header).
  std::vector<std::string> exports;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
    if (e.path().extension() == ".kxp") exports.push_back(e.path().string());
  ASSERT_EQ(exports.size(), 1u) << "no export file was made at the exit";
  std::string head(83, '\0');
  std::FILE* kxp = std::fopen(exports[0].c_str(), "rb");
  ASSERT_NE(kxp, nullptr);
  EXPECT_EQ(std::fread(head.data(), 1, head.size(), kxp), head.size());
  std::fclose(kxp);
  EXPECT_EQ(head.substr(0, 4), "KXPT");
  EXPECT_EQ(head.substr(8, 8), "KWEN0005");
  EXPECT_EQ(head.substr(79, 4), "SDBK") << "the first record is the version table's";

  // The headless snapshot of the same data root draws what the server showed
  // (the server's window lies inside the frame and below the caption).
  const std::string png = root_ + "/snapshot.png";
  pid_t snap = Start({"--snapshot", png}, false);
  int src = Reap(snap, 60000);
  if (src < 0) Kill(snap);
  ASSERT_EQ(src, 0);
  HBITMAP bm = wp::LoadImageFile(png.c_str());
  ASSERT_NE(bm, nullptr);
  HDC ref = CreateCompatibleDC(nullptr);
  SelectObject(ref, bm);
  SIZE whole = Size(ref), shown = Size(frameShot);
  const int border = (whole.cx - shown.cx) / 2, top = whole.cy - shown.cy - border;
  ASSERT_GE(border, 0);
  ASSERT_GE(top, 0);
  Keep(ref, "e2e-frame-headless.png");
  EXPECT_EQ(Differences(frameShot, ref, border, top), 0);
  DeleteDC(ref);
  DeleteObject(bm);
  DeleteDC(frameShot);
}

TEST_F(EndToEndWm, ForcedCloseEndsTheProgramAndFreesTheSingleInstanceMark) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u);
  // Another client destroys the frame's window, as a forced close does.
  XDestroyWindow(dpy_, frame);
  XSync(dpy_, False);
  int rc = Reap(app_, 20000);
  ASSERT_GE(rc, 0) << "the program kept running without its window";
  app_ = 0;
  // The mark is free: a second start reaches its frame.
  EXPECT_NE(StartToFrame(), 0u) << "a second start was refused";
}

// Data an earlier build of this version left (a version row of 20.01.00
// and a column under its old name in the company, the menu table's old
// column names and version in the management database): the next start
// reaches the frame with both brought up to this build, each after a
// backup of its own under upgrade/.
TEST_F(EndToEndWm, EarlierBuildDataOpensOnTheNextStart) {
  ASSERT_NE(StartToFrame(), 0u) << "the first start did not reach the frame";
  Kill(app_);
  app_ = 0;
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("DELETE FROM SDBKT"));
    ASSERT_TRUE(db.Exec("INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES('', 200100)"));
    ASSERT_TRUE(db.Exec("ALTER TABLE SDETT RENAME COLUMN SDETT_Item TO SDETT_Value2"));
    CompanyFile mng(mngFile);
    ASSERT_TRUE(mng.ok()) << mngFile;
    ASSERT_TRUE(mng.Exec("UPDATE KKDKT SET KKDKT_SchemaVersion = 200000"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_KeyCode TO KMNKT_Text1"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_AccessKey TO KMNKT_KeyCode"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_MaskFilter TO KMNKT_Value11"));
  }
  ASSERT_NE(StartToFrame(), 0u) << "the start on the earlier build's data did not reach the frame";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), 200101);
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM pragma_table_info('SDETT') WHERE name = 'SDETT_Item'"), 1);
  CompanyFile mng(mngFile);
  EXPECT_EQ(mng.Long("SELECT KKDKT_SchemaVersion FROM KKDKT"), 200001);
  EXPECT_EQ(mng.Long("SELECT COUNT(*) FROM pragma_table_info('KMNKT') WHERE name = 'KMNKT_AccessKey'"), 1);
  std::vector<std::string> backups;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(root_ + "/home/drives/c/upgrade", ec))
    backups.push_back(e.path().filename().string());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].rfind("KKVR25MNGDB-V200000-", 0), 0u) << backups[0];
  EXPECT_EQ(backups[1].rfind("KKVR25SRVDB001-V200100-", 0), 0u) << backups[1];
}

// New data from the File menu, then Exit from the File menu: the program
// ends with its exit export and a clean start log.
TEST_F(EndToEndWm, NewDataThenExitFromTheFileMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "新規作成"));
  Window dlg = Client(wp::Cp932ToUtf8("新規データ作成"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-data dialog did not open";
  ExpectCentredOn(frame, dlg);
  ASSERT_TRUE(Retype(dlg, "E2E Second"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  // Notices on the way take Enter; the frame then names the new company.
  EXPECT_TRUE(WaitFor(
      [&] {
        auto shown = Clients();
        for (auto& [w, name] : shown)
          if (w == frame && name.find("E2E Second") != std::string::npos && shown.size() == 1) return true;
        for (auto& [w, name] : shown)
          if (w != frame && Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0) Xdotool({"key", "Return"});
        return false;
      },
      60000))
      << "the new company is not the frame's";
  const size_t before = DataFiles().size();
  ASSERT_TRUE(Choose("ファイル", "終了"));
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after Exit from the menu";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(DataFiles().size(), before + 1) << "no exit export";
  EXPECT_EQ(LastLine(root_ + "/home/drives/c/ProgramData/Wagemont/Log/ZAM2500Start.log"), "OK :起動処理完了");
}

// ファイル › 終了 shows the exit notice: Esc calls the exit off and the
// program runs on, its keyboard the frame's; chosen again, Enter presses OK
// and the program ends with its exit export made.
TEST_F(EndToEndWm, TheExitNoticeTakesEscAsCancelAndEnterAsOk) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  auto notice = [&] {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) {
            XWindowAttributes a{};
            if (w != frame && XGetWindowAttributes(dpy_, w, &a) && a.width >= 400 && a.height >= 200) found = w;
          }
          return found != 0;
        },
        30000);
    return found;
  };
  const size_t before = DataFiles().size();
  ASSERT_TRUE(Choose("ファイル", "終了"));
  Window shown = notice();
  ASSERT_NE(shown, 0u) << "no exit notice";
  ASSERT_TRUE(Press(shown, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the notice open";
  EXPECT_LT(Reap(app_, 2000), 0) << "Esc ended the program";
  EXPECT_EQ(DataFiles().size(), before) << "Esc made the exit export";
  ExpectAltFOpensTheFileMenu("after the exit was called off");
  ASSERT_TRUE(Choose("ファイル", "終了"));
  shown = notice();
  ASSERT_NE(shown, 0u) << "no exit notice the second time";
  ASSERT_TRUE(Press(shown, {"Return"}));
  EXPECT_TRUE(WaitFor(
      [&] {
        for (auto& [w, name] : Clients())
          if (w == shown) return false;
        return true;
      },
      15000))
      << "Enter left the notice open";
  const int rc = AnswerUntilEnd(frame, 240000);  // what follows takes Enter
  ASSERT_GE(rc, 0) << "the program did not end after Enter";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(DataFiles().size(), before + 1) << "Enter made no exit export";
}

// An outside module's stand-in screen (the data selection), opened from the
// menu, moved by its caption, sized by a corner, closed by its close box and
// by Ctrl+F4, all with the mouse and keys on the real display.
TEST_F(EndToEndWm, OutsideScreenMovesSizesAndClosesByMouseAndKeys) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  // Shown, and in the same place on two looks in a row: the screen has
  // finished opening before the pointer goes for its caption.
  Caption c, last;
  ASSERT_TRUE(WaitFor(
      [&] {
        last = c;
        c = ChildCaption(frame);
        return c.shown() && c.r.left == last.r.left && c.r.top == last.r.top && c.r.right == last.r.right &&
               c.r.bottom == last.r.bottom;
      },
      60000))
      << "no screen opened";
  const RECT fr = RootRect(frame);
  auto onScreen = [&](int x, int y) { return POINT{fr.left + x, fr.top + y}; };
  // By the caption, 60 to the right and 40 down.
  const int midY = (c.r.top + c.r.bottom) / 2;
  ASSERT_TRUE(Drag(onScreen(c.r.left + 30, midY), onScreen(c.r.left + 90, midY + 40)));
  Caption moved;
  EXPECT_TRUE(WaitFor([&] { return (moved = ChildCaption(frame)).r.left == c.r.left + 60; }, 30000));
  EXPECT_EQ(moved.r.left - c.r.left, 60);
  EXPECT_EQ(moved.r.top - c.r.top, 40);
  EXPECT_EQ(moved.r.right - moved.r.left, c.r.right - c.r.left);
  // By the top-left corner, 40 wider and 30 taller.
  ASSERT_TRUE(Drag(onScreen(moved.r.left - 2, moved.r.top - 2), onScreen(moved.r.left - 42, moved.r.top - 32)));
  Caption sized;
  EXPECT_TRUE(WaitFor([&] { return (sized = ChildCaption(frame)).r.left == moved.r.left - 40; }, 30000));
  EXPECT_EQ(sized.r.top - moved.r.top, -30);
  EXPECT_EQ(sized.r.right - sized.r.left, moved.r.right - moved.r.left + 40);
  EXPECT_EQ(sized.r.right, moved.r.right);
  Shot(frame, "e2e-screen-moved-sized.png");
  // The minimise box (two boxes left of the close box) makes it an icon at
  // the bottom of the frame's client; the same box on the icon restores it.
  auto box = [&](const Caption& of, int dx) {
    return RECT{fr.left + of.close.x + dx, fr.top + of.close.y, fr.left + of.close.x + dx + 1, fr.top + of.close.y + 1};
  };
  ASSERT_TRUE(ClickAt(box(sized, -34)));
  Caption icon;
  EXPECT_TRUE(WaitFor([&] { return (icon = ChildCaption(frame)).shown() && icon.r.top > sized.r.bottom; }, 30000))
      << "the minimise box left the screen in place";
  EXPECT_EQ(icon.r.right - icon.r.left, 160 - 8);
  Shot(frame, "e2e-screen-minimised.png");
  ASSERT_TRUE(ClickAt(box(icon, -34)));
  Caption back;
  EXPECT_TRUE(WaitFor([&] { return (back = ChildCaption(frame)).r.top == sized.r.top; }, 30000))
      << "the icon's restore box did not restore it";
  EXPECT_EQ(back.r.left, sized.r.left);
  EXPECT_EQ(back.r.right, sized.r.right);
  // The close box.
  ASSERT_TRUE(ClickAt(box(back, 0)));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "the close box left the screen open";
  // Again from the menu, closed by Ctrl+F4.
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open again";
  ASSERT_TRUE(Press(frame, {"ctrl+F4"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "Ctrl+F4 left the screen open";
}

}  // namespace
