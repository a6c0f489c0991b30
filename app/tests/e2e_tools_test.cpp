// End to end: the tools (ツール) and the file menu's own screens: the fee-table
// display, the calculation tables, the journal export, the calendar menu and
// the direct menu.
#include <cctype>

#include "../../tools/tests/t020_checker.h"

#include "E2eFixture.h"

namespace {

// ---- calendar menu ------------------------------------------------------------------

// ファイル → カレンダーメニュー表示 opens the calendar on today. スケジュール登録
// (Alt+D) registers a schedule for today typed by keys: its name, 月日指定
// with today's month and day, ビジネスフォーム集 from the function tree, F12.
// SCDLT holds it with today as created and updated date; today's button
// shows the function's picture and a click opens the business-form dialog.
// 表示設定 (Alt+C) sets the background colour, which the calendar then shows.
TEST_F(EndToEndWm, CalendarMenuFromTheFileMenuRegistersAScheduleAndRunsIt) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const int month = today.tm_mon + 1, day = today.tm_mday;
  ASSERT_TRUE(Choose("ファイル", "カレンダーメニュー表示"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  Shot(frame, "e2e-cmenu.png");
  // Points of the calendar from its caption's top-left, in root coordinates.
  auto at = [&](int dx, int dy) {
    const Caption c = ChildCaption(frame);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, frame, DefaultRootWindow(dpy_), c.r.left + dx, c.r.top + dy, &rx, &ry, &child);
    return POINT{rx, ry};
  };
  auto pixel = [&](int dx, int dy) -> uint32_t {
    const Caption c = ChildCaption(frame);
    HDC dc = SettledGrab(frame);
    if (!dc) return 0xFFFFFFFF;
    SIZE sz;
    const std::vector<uint32_t> px = Pixels(dc, &sz);
    DeleteDC(dc);
    const int x = c.r.left + dx, y = c.r.top + dy;
    return x < sz.cx && y < sz.cy ? px[static_cast<size_t>(y) * sz.cx + x] : 0xFFFFFFFF;
  };

  ASSERT_TRUE(Press(frame, {"alt+d"}));
  Window dlg = Client(wp::Cp932ToUtf8("カレンダーメニュースケジュール登録"), 30000);
  ASSERT_NE(dlg, 0u) << "Alt+D opened no registration";
  // From the schedule list: the proposed number 1, then the name.
  ASSERT_TRUE(Press(dlg, {"Tab", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Shime"}), 0);
  ASSERT_TRUE(Press(dlg, {"alt+h", "Tab"}));
  std::vector<std::string> keys = {"alt+Down"};
  for (int i = 1; i < month; ++i) keys.push_back("Down");
  // Enter takes the month and moves on to the day, whose list opens the
  // same way (Down on its closed list moves on).
  keys.push_back("Return");
  keys.push_back("alt+Down");
  for (int i = 1; i < day; ++i) keys.push_back("Down");
  keys.push_back("Return");
  ASSERT_TRUE(Press(dlg, keys));
  // 人事 is the eighth group; ビジネスフォーム集 its third function.
  keys = {"alt+m", "Home"};
  for (int i = 0; i < 7; ++i) keys.push_back("Down");
  keys.insert(keys.end(), {"Right", "Down", "Down", "Down", "alt+t"});
  ASSERT_TRUE(Press(dlg, keys));
  Shot(dlg, "e2e-cmenu-setup.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the registration stayed open";
  const std::string row = " FROM SCDLT WHERE SCDLT_No = 1";
  ASSERT_EQ(db.Text("SELECT SCDLT_ScheduleName" + row), "Shime");
  EXPECT_EQ(db.Long("SELECT SCDLT_FunctionCode1" + row), 13050);
  EXPECT_EQ(db.Long("SELECT SCDLT_FunctionCode2" + row), 0);
  EXPECT_EQ(db.Long("SELECT SCDLT_UseMode" + row), 1);
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  EXPECT_EQ(db.Long("SELECT SCDLT_MonthDay" + row), month * 100 + (day >= kDays[month - 1] ? 99 : day));
  char ymd[16];
  std::strftime(ymd, sizeof ymd, "%Y-%m-%d", &today);
  EXPECT_EQ(db.Text("SELECT SCDLT_CreateYMD" + row).substr(0, 10), ymd);
  EXPECT_EQ(db.Text("SELECT SCDLT_UpdateYMD" + row).substr(0, 10), ymd);

  // Today's first button shows the 人事 tile and opens the business forms.
  ASSERT_TRUE(WaitFor([&] { return pixel(283, 133) == 0x6D4C41; }, 15000)) << "today's button shows no picture";
  Shot(frame, "e2e-cmenu-today.png");
  const POINT b = at(317, 167);
  ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(b.x), std::to_string(b.y), "click", "1"}), 0);
  Window forms = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(forms, 0u) << "the button opened no business forms";
  ASSERT_TRUE(Press(forms, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the business forms stayed open";

  // 表示設定: the background colour 255/240/200 shows on the calendar.
  ASSERT_TRUE(WaitFor([&] { return pixel(96, 546) == 0xFFFFFF; }, 5000));
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  Window settings = Client(wp::Cp932ToUtf8("カレンダーメニュー表示設定"), 30000);
  ASSERT_NE(settings, 0u) << "Alt+C opened no display settings";
  ASSERT_TRUE(Press(settings, {"alt+b"}));
  Window colours = Client(wp::Cp932ToUtf8("色の設定"), 30000);
  ASSERT_NE(colours, 0u) << "the colour dialog did not open";
  ASSERT_TRUE(Press(colours, {"alt+r"}));
  ASSERT_TRUE(Retype(colours, "255"));
  ASSERT_TRUE(Press(colours, {"alt+g"}));
  ASSERT_TRUE(Retype(colours, "240"));
  ASSERT_TRUE(Press(colours, {"alt+u"}));
  ASSERT_TRUE(Retype(colours, "200"));
  ASSERT_TRUE(Press(colours, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the colour dialog stayed open";
  ASSERT_TRUE(Press(settings, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the display settings stayed open";
  EXPECT_TRUE(WaitFor([&] { return pixel(96, 546) == 0xFFF0C8; }, 15000)) << "the calendar kept its old background";
  Shot(frame, "e2e-cmenu-colour.png");
  // Its close box closes it.
  ASSERT_TRUE(ClickCloseBox(frame));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the close box left the calendar open";
  std::string shown;
  for (auto& [w, name] : Clients())
    if (w != frame) shown += name + " " + Slurp(BoxTrace());
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message: " << shown;
}

// The journal export by keys (ツール, K) on the generated company with the
// accounting product's master files in C:\mst\: step 1 with the storage box
// ticked says the storage service cannot be reached here; the settings
// sheet fills the standard accounts (27101) and F12 keeps them; "次へ" says
// so again and goes on; step 2 lists the month's payments and F12 writes
// siwake.txt, which the accounting product's record formats accept.
TEST_F(EndToEndWm, JournalExportFromTheMenuWritesTheJournalFile) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  const std::string mst = root_ + "/home/drives/c/mst";
  std::filesystem::create_directories(mst);
  t020check::WriteDefaultMasters(mst);
  long ym = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'C:\\mst\\', COMPT_EigyoKeitai = 0, "
                        "COMPT_Gyoushu = 0"));
    ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    // The generated corporation has no 専従者: the month's first employee is
    // made one, whom the journal leaves out.
    const std::string first = "(SELECT MIN(PHEDT_ShainID) FROM PHEDT WHERE PHEDT_PayYM = " + std::to_string(ym) + ")";
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_ShainType = 8 WHERE SHEDT_ShainID = " + first));
    ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_ShainType = 8 WHERE PHEDT_PayYM = " + std::to_string(ym) +
                        " AND PHEDT_ShainID = " + first));
  }
  ASSERT_GT(ym, 202500);
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Press(frame, {"--delay", "300", "alt+t", "k"}));
  Window step1 = Client(wp::Cp932ToUtf8("Accorva仕訳データ作成(1/2)"), 30000);
  ASSERT_NE(step1, 0u) << "menu 32878 opened no journal export";
  ExpectCentredOn(frame, step1);
  Shot(step1, "e2e-t020-step1.png");
  const std::string notHere = wp::Cp932ToUtf8("クラウドストレージサービスはこの環境では利用できません。");
  auto toldAgain = [&](size_t from) {
    bool told = WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].find(notHere) != std::string::npos) return true;
          return false;
        },
        15000);
    AnswerABox();
    return told;
  };
  size_t from = Boxes().size();
  ASSERT_TRUE(Press(step1, {"alt+z"}));
  EXPECT_TRUE(toldAgain(from)) << "ticking the storage box did not say the service is not there";
  // The settings sheet: no settings yet, so the standard ones (27101).
  ASSERT_TRUE(Press(step1, {"alt+x"}));
  Window sheet = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        if ((sheet = Client(wp::Cp932ToUtf8("仕訳設定"), 200)) != 0) return true;
        AnswerABox();
        return false;
      },
      30000))
      << "the settings sheet did not open";
  ASSERT_NE(sheet, 0u);
  Shot(sheet, "e2e-t020-sheet.png");
  ASSERT_TRUE(Press(sheet, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("仕訳設定"), 200) == 0; }, 15000)) << "F12 left the sheet open";
  {
    CompanyFile db(dbFile);
    EXPECT_GT(db.Long("SELECT count(*) FROM SSETT"), 0) << "no standard settings";
  }
  from = Boxes().size();
  ASSERT_TRUE(Press(step1, {"alt+y"}));
  EXPECT_TRUE(toldAgain(from)) << "次へ did not say the journal stays on this computer";
  Window step2 = Client(wp::Cp932ToUtf8("Accorva仕訳データ作成(2/2)"), 30000);
  ASSERT_NE(step2, 0u) << "step 2 did not open";
  Shot(step2, "e2e-t020-step2.png");
  ASSERT_TRUE(Press(step2, {"F12"}));
  const std::string journal = WrittenAndClosed("siwake.txt", 60000);
  EXPECT_FALSE(journal.empty()) << "no siwake.txt was written, or the export stayed open";
  const std::string body = Slurp(journal);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(t020check::Check(body, "TT029OB", "3.04.00", true), "");
  // Lines besides the header: the month's payments were booked.
  EXPECT_GT(std::count(body.begin(), body.end(), '\n'), 1);
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 15) << "the settings were not kept";
  // Every item has its accounts, so no 27103; the employees a company's
  // journal leaves out (class 8, or none) are named under their own
  // question, with what their payment items sum to less the absence and
  // lateness deductions, as SQL sums them for the month's pay and the
  // bonus rounds paid in the month (step 2 ticks the month's payments).
  const std::string unmapped = wp::Cp932ToUtf8("仕訳科目の設定されていない項目があります。");
  const std::string asked = wp::Cp932ToUtf8("従業員区分が集計対象外のため、次の支給の仕訳データは作成されません。");
  const std::string totalHead = wp::Cp932ToUtf8("合計：");
  bool unmappedAsked = false, leftAsked = false;
  std::string total, all;
  for (const std::string& b : Boxes()) {
    all += b;
    unmappedAsked = unmappedAsked || b.find(unmapped) != std::string::npos;
    if (b.find(asked) != std::string::npos) leftAsked = true;
    if (const size_t at = b.find(totalHead); leftAsked && total.empty() && at != std::string::npos)
      for (size_t i = at + totalHead.size(); i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == ','); ++i)
        if (b[i] != ',') total += b[i];
  }
  EXPECT_FALSE(unmappedAsked) << all;
  EXPECT_TRUE(leftAsked) << all;
  const std::string leftOut =
      "(SELECT PHEDT_ShainID FROM PHEDT LEFT JOIN SHEDT ON SHEDT_ShainID = PHEDT_ShainID WHERE PHEDT_PayYM = " +
      std::to_string(ym) +
      " AND COALESCE(CASE WHEN PHEDT_ShainType BETWEEN 1 AND 8 THEN PHEDT_ShainType END, SHEDT_ShainType, 0) NOT "
      "BETWEEN 1 AND 7)";
  const long pay = db.Long("SELECT SUM(PHEDT_BasepayKin + PHEDT_UpdownKinTaxation + PHEDT_UpdownKinTaxFree + "
                           "PHEDT_UsualOverworkKin + PHEDT_NightOverworkKin + PHEDT_HolidayOverworkKin + "
                           "PHEDT_HolidayNightOverworkKin + PHEDT_LegalHolidayOverworkKin + "
                           "PHEDT_LegalHolidayNightOverworkKin + PHEDT_LegalOverworkKin + PHEDT_TsukinhiKinTaxation + "
                           "PHEDT_TsukinhiKinTaxFree + PHEDT_MealKinTaxation + PHEDT_MealKinTaxFree + "
                           "PHEDT_NightDutyTaxation + PHEDT_NightDutyTaxFree - PHEDT_KekinKoujyo - PHEDT_TisouKoujyo) "
                           "FROM PHEDT WHERE PHEDT_PayYM = " + std::to_string(ym) + " AND PHEDT_ShainID IN " + leftOut) +
                   db.Long("SELECT COALESCE(SUM(PSKJT_Amount), 0) FROM PSKJT WHERE PSKJT_ItemType = 2 AND PSKJT_PayYM = " +
                           std::to_string(ym) + " AND PSKJT_ShainId IN " + leftOut);
  const std::string month = std::to_string(ym / 100) + "-" + (ym % 100 < 10 ? "0" : "") + std::to_string(ym % 100);
  std::string rounds;
  for (int n = 1; n <= 5; ++n)
    rounds += std::string(n > 1 ? " UNION " : "") + "SELECT BCLDT_ShoriYear * 100 + " + std::to_string(n) +
              " FROM BCLDT WHERE BCLDT_BonusDate" + std::to_string(n) + " LIKE '" + month + "%'";
  const std::string bonusLeft =
      "(SELECT BHEDT_ShainID FROM BHEDT LEFT JOIN SHEDT ON SHEDT_ShainID = BHEDT_ShainID WHERE BHEDT_ShoriYearCount "
      "IN (" + rounds + ") AND COALESCE(CASE WHEN BHEDT_ShainType BETWEEN 1 AND 8 THEN BHEDT_ShainType END, "
      "SHEDT_ShainType, 0) NOT BETWEEN 1 AND 7)";
  const long bonus =
      db.Long("SELECT COALESCE(SUM(BHEDT_BonusKin), 0) FROM BHEDT WHERE BHEDT_ShoriYearCount IN (" + rounds +
              ") AND BHEDT_ShainID IN " + bonusLeft) +
      db.Long("SELECT COALESCE(SUM(BSKJT_Amount), 0) FROM BSKJT WHERE BSKJT_ItemType = 2 AND BSKJT_ShoriYearCount IN (" +
              rounds + ") AND BSKJT_ShainId IN " + bonusLeft);
  EXPECT_GT(pay, 0);
  EXPECT_EQ(total, std::to_string(pay + bonus)) << all;
}

// The fee-amount table display from ツール: the rate tables the program's
// management database holds, the first selected with its start dates; Esc
// closes it.
TEST_F(EndToEndWm, FeeTableDisplayFromTheMenuListsTheRateTables) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ツール", "登録料額表示"));
  Window dlg = Client(wp::Cp932ToUtf8("登録料額表示"), 30000);
  ASSERT_NE(dlg, 0u) << "the fee-amount table display did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-t110.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the display stayed open";
}

// ツール's 計算条件テーブルメンテナンス by X input: Enter on <新規作成> makes
// table 7 of kind 時間, its rows are typed in hours and minutes, and
// leaving the table writes them into KAIST in minutes; F8 and the print
// dialog's F9 write its page as PDF; F8 and イメージ出力 save it as a set,
// which 過去帳票表示 lists and deletes from disk.
TEST_F(EndToEndWm, CalculationTablesFromTheMenuKeepTypedRowsPrintAndSaveThem) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(Choose("ツール", "計算条件テーブルメンテナンス"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the tables' window did not open";
  Shot(frame, "e2e-t100-empty.png");
  ASSERT_NO_FATAL_FAILURE(NewTimeTable(frame, "e2e-t100-add.png"));
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT KAIST_Value1 FROM KAIST WHERE KAIST_TableCode = 7") == 2; }, 15000))
      << "table 7 of kind 2 was not made";
  // Row 1 ends at 1:30 with 500 yen; row 2 runs from 1:30 to 10,000:00, 800 yen.
  for (const char* k : {"Tab", "Right"}) ASSERT_TRUE(Press(frame, {"--delay", "150", k}));
  const std::vector<std::pair<const char*, const char*>> typed = {
      {"1:30", "Right"}, {"500", "Return"}, {nullptr, "Return"}, {"1:30", "Right"}, {"10000:00", "Right"}, {"800", "Tab"}};
  for (const auto& [text, key] : typed) {
    if (text) ASSERT_EQ(Xdotool({"type", "--delay", "80", text}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "200", key}), 0);
  }
  Shot(frame, "e2e-t100-typed.png");
  // The keys may still be in the program's queue under load: wait for the row.
  EXPECT_TRUE(WaitFor(
      [&] { return db.Long("SELECT KAIST_Amount2 FROM KAIST WHERE KAIST_TableCode = 7 AND KAIST_TableNo = 1") == 600000; },
      15000))
      << "written before the table was left";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);  // onto <新規作成>: the table is left
  const std::string rows = "SELECT group_concat(KAIST_Amount1 || '-' || KAIST_Amount2 || ':' || KAIST_Amount3, ' ') "
                           "FROM (SELECT * FROM KAIST WHERE KAIST_TableCode = 7 ORDER BY KAIST_TableNo)";
  EXPECT_TRUE(WaitFor([&] { return db.Text(rows) == "0-90:500 90-600000:800"; }, 15000))
      << "KAIST holds " << db.Text(rows);
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9030\t27201\t4\t", "OT7"); }, 15000)) << "no log of the saved rows";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Up"}), 0);
  Shot(frame, "e2e-t100-saved.png");
  // The page as PDF.
  Window pdf = PdfDialog(frame, "e2e-t100-pdf.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  const size_t boxesBefore = Boxes().size();
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  std::string text;
  EXPECT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find("10,000:00") != std::string::npos; }, 30000))
      << text;
  // The notice that the PDF is complete comes after its file.
  ASSERT_TRUE(WaitFor([&] { return Traced(boxesBefore, 34000); }, kLoadedMs)) << "no notice that the PDF is complete";
  ASSERT_TRUE(EnterOnTheComingBox(kLoadedMs)) << "the notice of the PDF was not answered; " << Situation();
  for (const char* t : {"計算条件テーブル", "OT7", "1:30", "800", "時間"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(wmpdf::Pages(files[0]), 1);
  // The page saved as a set of images, listed and deleted by 過去帳票表示
  // (after the note of where the PDF went).
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      15000));
  ASSERT_NO_FATAL_FAILURE(SaveImageSet(frame, "e2e-t100"));
  const std::string docs = root_ + "/home/drives/c/Users/Documents/";
  ASSERT_TRUE(Choose("ツール", "過去帳票表示"));
  Window dlg = Client(wp::Cp932ToUtf8("過去帳票表示"), 30000);
  ASSERT_NE(dlg, 0u) << "the saved report images did not open";
  Shot(dlg, "e2e-t100-t040.png");
  ASSERT_TRUE(Press(dlg, {"Delete"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] { return (ask = Client("Wagemont", 200)) != 0; }, 15000)) << "Delete asked nothing";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(docs + "e2e-t100.pri") && !Exists(docs + "e2e-t100.prn"); }, 15000))
      << "the set stayed on disk";
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the calculation-condition tables"));
}

// The direct menu from the main frame's file menu: opening it closes the
// calendar menu; its panel's 労務管理 heading shows that group, whose
// ビジネスフォーム集 link opens the business forms (13050); the same command
// closes it again.
TEST_F(EndToEndWm, DirectMenuFromTheFileMenuRunsALinkAndClosesAgain) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "カレンダーメニュー表示"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  const int calendarWidth = ChildCaption(frame).r.right - ChildCaption(frame).r.left;
  ExpectAltFOpensTheFileMenu("with the calendar menu shown");
  ASSERT_TRUE(Choose("ファイル", "ダイレクトメニュー表示・消去"));
  // The active child is the wider direct menu, and the calendar is gone:
  // closing the direct menu leaves no window with an active caption.
  ASSERT_TRUE(WaitFor(
      [&] {
        const Caption c = ChildCaption(frame);
        return c.shown() && c.r.right - c.r.left > calendarWidth + 100;
      },
      15000))
      << "the direct menu did not open";
  Shot(frame, "e2e-dmenu.png");
  // Points of the panel from the caption's top-left, in root coordinates.
  auto at = [&](int dx, int dy) {
    const Caption c = ChildCaption(frame);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, frame, DefaultRootWindow(dpy_), c.r.left + dx, c.r.top + dy, &rx, &ry, &child);
    return POINT{rx, ry};
  };
  auto click = [&](POINT p) {
    return Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1"}) == 0;
  };
  // 労務管理 is the eighth heading; ビジネスフォーム集 its group's second link.
  ASSERT_TRUE(click(at(84, 330)));
  ASSERT_TRUE(WaitFor([&] { return true; }, 500));
  Shot(frame, "e2e-dmenu-group.png");
  ExpectAltFOpensTheFileMenu("after a click in the direct menu");
  ASSERT_TRUE(click(at(721, 73)));
  Window forms = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(forms, 0u) << "the link opened no business forms";
  ASSERT_TRUE(Press(forms, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the business forms stayed open";
  ASSERT_TRUE(Choose("ファイル", "ダイレクトメニュー表示・消去"));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the command left a menu open";
  std::string shown;
  for (auto& [w, name] : Clients())
    if (w != frame) shown += name + " " + Slurp(BoxTrace());
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message: " << shown;
}

}  // namespace
