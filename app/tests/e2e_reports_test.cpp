// End to end: the management reports (管理資料): the income-tax payment slip, the
// annual pay list, the employee roster, the salary and bonus tallies, the
// annual wage ledger and the electronic distribution of slips.
#include "wm_pdfpage.h"

#include "E2eFixture.h"

namespace {

// The income-tax payment slip from the 管理資料 menu on two employees paid
// in the latest pay month on the 25th: taxable 500,000 and 300,000 with
// the withholding of the monthly table's 甲欄 (420,000 after insurance and
// no dependant: 18,220; 250,000 and one: 4,920). F12 in the conditions
// dialog tallies the general form of that month; the window shows the
// five rows; F9's F12 writes 所得税領収済通知書.txt, whose salary and total
// lines carry 2 persons, 800,000 and 23,140; F12 closes the screen.
TEST_F(EndToEndWm, IncomeTaxPaymentSlipFromTheMenuTalliesTheMonth) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    const std::string year = std::to_string(ym / 100);
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"納付一郎", "納付花子"};
    const char* const taxable[] = {"500000", "300000"};
    const char* const tax[] = {"18220", "4920"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(601 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTaxationTotal", taxable[i]}, {"IncomeTaxJisitu", tax[i]}}));
    }
    ASSERT_TRUE(db.Exec("DELETE FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = " + year));
    std::map<std::string, std::string> cal{{"GroupId", "1"}, {"CurrentPayYear", year}};
    for (int m = 1; m <= 12; ++m)
      cal["PayDate" + std::to_string(m)] = "'" + year + "-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-25 00:00:00'";
    ASSERT_TRUE(db.Insert("PCLDT", cal));
    ASSERT_TRUE(db.Exec("UPDATE PCNTT SET PCNTT_NextMonthPayFlag = 0"));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "所得税領収済通知書"));
  Window cond = Client(wp::Cp932ToUtf8("所得税領収済通知書集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k010-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the slip did not open";
  Shot(frame, "e2e-k010.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("所得税領収済通知書.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 所得税領収済通知書.txt was written";
  const std::string body = Slurp(file);
  for (const char* line : {"\"  給与\",", "\"           2\",\"      800000\",23140\r\n",
                           "\"　合計\",\"\",\"\",\"      800000\",23140\r\n", "\"種別：一般用納付書\""})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the slip open";
}

// The annual pay list from the 管理資料 menu on two employees paid in the
// latest pay month (250,000 and 198,765): F12 in the conditions dialog
// lists the twelve months from that month; F9's F12 writes 年俸一覧表.txt,
// whose total line carries 2人 and 448,765; F12 closes the screen.
TEST_F(EndToEndWm, AnnualPayListFromTheMenuTotalsTheYear) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"年俸一郎", "年俸花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(701 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "年俸一覧表"));
  Window cond = Client(wp::Cp932ToUtf8("年俸一覧表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k060-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-k060.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("年俸一覧表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 年俸一覧表.txt was written";
  const std::string body = Slurp(file);
  for (const char* line : {"\"年俸一郎\",250000,0,250000\r\n", "\"＜合計＞\",\"2人\",448765,0,448765\r\n"})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  // F7, 部門順 (Alt+A) and F12: the pane comes back as the active one, its
  // caption, keys and title bar as a person sees them (the conditions'
  // months below them move on with the clock).
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("年俸一覧表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed";
  ASSERT_NO_FATAL_FAILURE(PartSettlesAs(frame, 0, 0, 640, 88, "k060_after_conditions", "k060"));
  // A pane of an outside module over it, the two cascaded: the front pane's
  // own background covers the list behind it whole.
  c = ChildCaption(frame);
  ASSERT_TRUE(Choose("設定", "市町村設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).r.right < c.r.right; }, 30000)) << "市町村設定 did not open";
  ASSERT_TRUE(Choose("ウインドウ", "重ねて表示"));
  // Each cascaded pane a caption and a frame down and right of the one behind.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  ASSERT_NO_FATAL_FAILURE(PartSettlesAs(frame, -step, -step, 700, 360, "k060_cascaded", "k060"));
  const Caption front = ChildCaption(frame);
  ASSERT_TRUE(Press(frame, {"ctrl+F4"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).r.left < front.r.left; }, 15000)) << "Ctrl+F4 left 市町村設定 open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the list open";
}

// The employee roster from the 管理資料 menu on three employees written
// into the company: the search dialog, F12, the grid; F9 writes the
// default file whose total line holds the head count and the average age
// worked from the birth dates (whole years = days x 4 / 1461).
TEST_F(EndToEndWm, EmployeeRosterFromTheMenuListsAndExports) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  const char* const names[] = {"名簿一郎", "名簿花子", "名簿三郎"};
  const int births[3][3] = {{1990, 4, 1}, {1985, 10, 15}, {1970, 1, 20}};
  long years = 0;
  {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const std::time_t today = timegm(&t) / 86400;
    for (const auto& b : births) {
      std::tm d{};
      d.tm_year = b[0] - 1900, d.tm_mon = b[1] - 1, d.tm_mday = b[2];
      years += long(today - timegm(&d) / 86400) * 4 / 1461;
    }
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    for (int i = 0; i < 3; ++i) {
      char birth[40];
      std::snprintf(birth, sizeof birth, "'%04d-%02d-%02d 00:00:00'", births[i][0], births[i][1], births[i][2]);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(801 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"GroupID", "1"}, {"Sex", i == 1 ? "2" : "1"}, {"BirthYMD", birth},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  char average[32];
  std::snprintf(average, sizeof average, "%.1lf歳", double(years) / 3.0);
  ASSERT_TRUE(Choose("管理資料", "社員名簿一覧表"));
  Window cond = Client(wp::Cp932ToUtf8("社員名簿一覧表検索"), 30000);
  ASSERT_NE(cond, 0u) << "the search dialog did not open";
  Shot(cond, "e2e-k070-search.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the roster did not open";
  Shot(frame, "e2e-k070.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("社員名簿一覧表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 社員名簿一覧表.txt was written";
  const std::string body = Slurp(file);
  const std::string total = std::string("\"合計\",\"3人\",\"\",\"平均年齢\",\"") + average + "\"";
  for (const std::string& line : {std::string("\"000801\",\"名簿一郎\",\"所属なし\",\"H.02/04/01\""), total})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  // F8, the print dialog's 詳細設定 (F5): 8141 over it on every employee
  // shown; F12 sets, Esc closes the print dialog.
  {
    Window print = PrintDialog(frame);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window settings = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(settings, 0u) << "the print dialog's F5 opened no 8141";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(settings, "k070_e2e_prnd", "k070"));
    ASSERT_TRUE(Press(settings, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 8141 open";
    ASSERT_TRUE(Press(print, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the roster open";
}

// The salary tally from the 管理資料 menu on two employees paid in the
// latest pay month: the conditions dialog opens on that month; with every
// item and then zero totals switched by their keys, F12 tallies; the grid shows both codes, 250,000 and the totals line 448,765
// (250,000 + 198,765), read from the display against the reviewed image of
// the grid. F7, the department order chosen with the keys and F12 again:
// the title bar says 部門順. The bonus tally over a seeded round and its
// bonus rows shows its grid; F12 closes each screen.
TEST_F(EndToEndWm, SalaryAndBonusTalliesFromTheMenuShowTheirGrids) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    const char* const names[] = {"集計一郎", "集計花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(501 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"BonusKin", i ? "300000" : "400000"}, {"ShikyuKinTotal", i ? "300000" : "400000"}}));
    }
    // 集計一郎 has two persons of the 2024 tax reduction (60,000 yen) and a
    // June 2024 salary whose 12,000 of tax it took; group 1 paid on the 25th.
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_TaxReductionCount = 2, SHEDT_PayDeductionPreTaxKin6 = 12000, "
                        "SHEDT_PayTaxReductionKin6 = 12000, SHEDT_PayOrderRecord6 = 1 WHERE SHEDT_ShainID = 501"));
    ASSERT_TRUE(db.Exec("DELETE FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = 2024"));
    std::map<std::string, std::string> cal{{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m)
      cal["PayDate" + std::to_string(m)] = "'2024-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-25 00:00:00'";
    ASSERT_TRUE(db.Insert("PCLDT", cal));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "給与集計表"));
  Window cond = Client(wp::Cp932ToUtf8("給与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k020-conditions.png");
  // Not every item, and not those whose total is zero: the pay total alone.
  ASSERT_TRUE(Press(cond, {"alt+1", "alt+2", "F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the tally did not open";
  Shot(frame, "e2e-k020.png");
  ASSERT_NO_FATAL_FAILURE(GridMatches(frame, c, "k020_grid"));
  // F9: the text export's F12 writes 給与集計表.txt; its grand-total line
  // carries the sum of the employee lines of the pay total's column.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  Shot(text, "e2e-k020-text.png");
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("給与集計表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 給与集計表.txt was written";
  {
    const std::string body = Slurp(file);
    const std::vector<std::vector<std::string>> lines = CommaLines(body);
    ASSERT_GE(lines.size(), 4u) << wp::Cp932ToUtf8(body);
    EXPECT_NE(body.find("集計一郎"), std::string::npos);
    EXPECT_NE(body.find("集計花子"), std::string::npos);
    const std::vector<std::string>& total = lines.back().size() > 1 ? lines.back() : lines[lines.size() - 2];
    ASSERT_EQ(total[0], "＜総計＞") << wp::Cp932ToUtf8(body);
    size_t col = 0;
    for (size_t i = 0; i < lines[1].size(); ++i)
      if (lines[1][i] == "支給合計") col = i;
    ASSERT_NE(col, 0u) << wp::Cp932ToUtf8(body);
    long long sum = 0;
    bool ichiro = false;
    for (size_t l = 2; l + 1 < lines.size() && &lines[l] != &total; ++l) {
      if (lines[l].size() <= col) continue;
      sum += std::stoll(lines[l][col]);
      ichiro = ichiro || (lines[l][1] == "集計一郎" && lines[l][col] == "250000");
    }
    EXPECT_TRUE(ichiro) << "250,000 of 集計一郎";
    EXPECT_EQ(std::stoll(total[col]), sum) << wp::Cp932ToUtf8(body);
  }
  // F8 previews the items-by-employee page.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-k020-preview.png"));
  // The record of the fixed-amount tax reduction: 書式設定 (F6) chooses the
  // fifth report type, 詳細設定 (F5) lists the employees it prints, and F8
  // previews it once the question about a pay month outside 2024 is
  // answered Yes.
  {
    ASSERT_TRUE(Press(frame, {"F8"}));
    Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F6"}));
    Window format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u) << "F6 opened no format dialog";
    Shot(format, "e2e-k020-format.png");
    // Alt+C reaches the report type; End chooses the last, the record.
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "End"}));
    Shot(format, "e2e-k020-format-genzei.png");
    ASSERT_TRUE(Press(format, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the format dialog stayed";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(details, 0u) << "F5 opened no details of the record";
    Shot(details, "e2e-k020-genzei-details.png");
    ASSERT_TRUE(Press(details, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the details open";
    ASSERT_TRUE(Press(print, {"F8"}));
    bool asked = false;
    EXPECT_TRUE(WaitFor(
        [&] {
          if (Clients().size() == 1 && GreyShare(frame) > 0.06) return true;
          if (Clients().size() > 1)
            if (Window box = Client("Wagemont", 200)) {
              asked = true;
              Xdotool({"windowactivate", "--sync", std::to_string(box)});
              Xdotool({"key", "y"});
            }
          return false;
        },
        40000))
        << "no preview of the record";
    EXPECT_TRUE(asked) << "the pay month outside 2024 was not asked about";
    if (HDC dc = SettledGrab(frame)) {
      Keep(dc, "e2e-k020-genzei-preview.png");
      DeleteDC(dc);
    }
    // The headings of June to December 2024 and 集計一郎's row: two persons,
    // 60,000 yen, June's 12,000 taken.
    ASSERT_NO_FATAL_FAILURE(PartMatches(frame, Caption{}, 40, 165, 1180, 112, "k020_genzei_preview"));
    ASSERT_TRUE(Press(frame, {"alt+c"}));
    Window again = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(again, 0u) << "the print dialog did not come back after the preview";
    // The record stays the chosen type: back to the items by employee for later prints.
    ASSERT_TRUE(Press(again, {"F6"}));
    format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u);
    Shot(format, "e2e-k020-format-again.png");
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "Home", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000));
    ASSERT_TRUE(Press(again, {"Escape"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  // F7: Alt+A chooses 部門順, F12 starts.
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("給与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed";
  Shot(frame, "e2e-k020-bumon.png");
  ASSERT_NO_FATAL_FAILURE(TitleMatches(frame, c, "k020_title_bumon"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the tally open";
  // The bonus tally: its round of this year, both employees.
  ASSERT_TRUE(Choose("管理資料", "賞与集計表"));
  cond = Client(wp::Cp932ToUtf8("賞与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the bonus conditions dialog did not open";
  Shot(cond, "e2e-k030-conditions.png");
  ASSERT_TRUE(Press(cond, {"alt+1", "alt+2", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the bonus tally did not open";
  Shot(frame, "e2e-k030.png");
  ASSERT_NO_FATAL_FAILURE(GridMatches(frame, c, "k030_grid"));
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-k030-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the bonus tally open";
}

// The annual wage ledger from the 管理資料 menu on the generated company:
// 全社員 (Alt+W) and the items whose total is zero hidden (Alt+2), F12 in
// the conditions dialog. Attendance is cleared for everybody, so the first
// columns are 基本給 and 賞与. The first employee by code, the label's
// employee, is paid 250,000 yen of base pay in each month of 2025
// (12 x 250,000 = 3,000,000 on the total line) and bonuses of 500,000 and
// 600,000 yen in the two rounds of 2025 (1,100,000 on the total line).
TEST_F(EndToEndWm, TheAnnualWageLedgerFromTheMenuShowsTheFirstEmployeesYear) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long first = db.Long(
        "SELECT min(id) FROM (SELECT PHEDT_ShainID AS id FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 "
        "UNION SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202505)");
    ASSERT_GT(first, 0);
    const std::string who = std::to_string(first);
    ASSERT_EQ(db.Long("SELECT count(*) FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 AND PHEDT_ShainID = " + who), 12);
    ASSERT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount IN (202501, 202502) AND BHEDT_ShainID = " + who), 2);
    ASSERT_TRUE(db.Exec("BEGIN"));
    std::string zero;
    for (const char* c : {"ShugyodayCount", "WorkdayCount", "AbsencedayCount", "PaidHolidayCount", "SpecialHolidayCount",
                          "WorkHolidayCount", "WorkLegalHolidayCount", "ExtraHolidayCount", "MealCount", "NightDutyCount",
                          "ChisoCount", "WorkTime", "ChisoTime", "OverworkTime", "NightOverworkTime", "HolidayOverworkTime",
                          "HolidayNightOverworkTime", "LegalHolidayOverworkTime", "LegalHolidayNightOverworkTime",
                          "LegalOverworkTime"})
      zero += std::string(zero.empty() ? "" : ", ") + "PHEDT_" + c + " = 0";
    ASSERT_TRUE(db.Exec("UPDATE PHEDT SET " + zero));
    ASSERT_TRUE(db.Exec("DELETE FROM PKINT"));
    ASSERT_TRUE(db.Exec("DELETE FROM BKINT"));
    ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_BasepayKin = 250000 WHERE PHEDT_ShainID = " + who));
    ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_BonusKin = 500000 WHERE BHEDT_ShoriYearCount = 202501 AND BHEDT_ShainID = " + who));
    ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_BonusKin = 600000 WHERE BHEDT_ShoriYearCount = 202502 AND BHEDT_ShainID = " + who));
    // The item ledger's saved print selection: 基本給 of the salaries, 賞与 of the bonuses.
    ASSERT_TRUE(db.Exec("DELETE FROM SMD2T WHERE SMD2T_Value1 = 4"));
    ASSERT_TRUE(db.Exec("INSERT INTO SMD2T (SMD2T_Value1, SMD2T_Value2, SMD2T_Value3, SMD2T_Date1, SMD2T_Text1, SMD2T_Value4) "
                        "VALUES (4, 1, 2, '2025-01-01 00:00:00', '12001', 1), (4, 2, 2, '2025-01-01 00:00:00', '22001', 1)"));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("管理資料", "年間賃金台帳"));
  Window cond = Client(wp::Cp932ToUtf8("年間賃金台帳集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k050-conditions.png");
  ASSERT_TRUE(Press(cond, {"--delay", "200", "alt+w", "alt+2", "F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the ledger did not open";
  Shot(frame, "e2e-k050.png");
  // The label of the first employee and the ledger's first two item
  // columns: twelve months, two bonuses and the total line.
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 0, 90, 1000, 24, "k050_label", "k050"));
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 228, 110, 284, 272, "k050_grid", "k050"));
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 228, 630, 284, 24, "k050_total", "k050"));
  // F8, the print dialog's F9 and the PDF dialog's F12: the item ledger of
  // every listed employee, each on the same number of pages (its months,
  // bonuses and total run across two pages of nine columns). The first
  // employee's hand-worked amounts: 250,000 a month, 3,000,000 for the
  // twelve months; bonuses 500,000 and 600,000.
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long listed = db.Long(
        "SELECT count(*) FROM (SELECT PHEDT_ShainID AS id FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 "
        "UNION SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202505)");
    ASSERT_GT(listed, 0);
    Window pdf = PdfDialog(frame, "e2e-k050-pdf.png");
    ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
    const size_t boxesBefore = Boxes().size();
    ASSERT_TRUE(Press(pdf, {"--delay", "200", "alt+n", "F12"}));
    std::vector<std::string> files;
    ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty() && wmpdf::Pages(files[0]) > 0; }, 60000))
        << "no PDF was written";
    // The notice that the PDF is complete holds the keyboard: Enter ends it.
    ASSERT_TRUE(WaitFor([&] { return Traced(boxesBefore, 34000); }, 60000)) << "no notice that the PDF is complete";
    Window notice = Client("Wagemont", 30000);
    ASSERT_NE(notice, 0u) << "the notice of the PDF is not shown";
    ASSERT_TRUE(Press(notice, {"Return"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the print dialogs stayed open";
    const int pages = wmpdf::Pages(files[0]);
    EXPECT_EQ(pages % listed, 0) << pages << " pages for " << listed << " employees";
    EXPECT_GE(pages, 2 * listed);
    const std::string text = wmpdf::Text(files[0]).text;
    for (const char* amount : {"250,000", "3,000,000", "500,000", "600,000"})
      EXPECT_NE(text.find(amount), std::string::npos) << amount << " is not in the PDF";
    // One amount, one value: the total line's two cells the screen shows
    // (k050_total: 3,000,000 and 1,100,000) are on the first employee's own
    // pages (pdftotext ends each page with a form feed).
    {
      std::string own;
      size_t at = 0;
      for (int p = 0; p < pages / listed && at != std::string::npos; ++p) {
        const size_t end = text.find('\f', at);
        own += text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? end : end + 1;
      }
      for (const char* amount : {"3,000,000", "1,100,000"})
        EXPECT_NE(own.find(amount), std::string::npos) << amount << " is not on the first employee's pages";
    }
    // The first page below the print date (which moves on): the employee, the period and the table.
    {
      const std::string out = root_ + "/k050_page1.png", ref = std::string(WM_TESTDATA) + "/k050/k050_page1.png";
      const std::string stem = out.substr(0, out.size() - 4);
      ASSERT_EQ(wmpdf::Shell("pdftoppm -png -r 100 -singlefile -f 1 -l 1 -x 0 -y 100 -W 1170 -H 700 " +
                             wmpdf::Quote(files[0]) + " " + wmpdf::Quote(stem)).status,
                0);
      if (const char* u = std::getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1')
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
      if (const char* dir = std::getenv("WAGEMONT_X11_SHOTS"))
        std::filesystem::copy_file(out, std::string(dir) + "/e2e-k050-page1.png",
                                   std::filesystem::copy_options::overwrite_existing);
      wmtest::ExpectImageMatches(out, ref, wmtest::kPdfPageTolerance, "k050_page1");
    }
  }
  // F9 and the text export's F12: 年間賃金台帳.txt, one record per month,
  // bonus and total of each employee; the first employee's carry the
  // amounts the ledger shows and prints.
  {
    ASSERT_TRUE(Press(frame, {"F9"}));
    Window textDlg = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
    ASSERT_NE(textDlg, 0u) << "F9 opened no text export";
    Shot(textDlg, "e2e-k050-text.png");
    ASSERT_TRUE(Press(textDlg, {"F12"}));
    std::string file;
    ASSERT_TRUE(WaitFor(
        [&] {
          file = OnDrives(wp::Cp932ToUtf8("年間賃金台帳.txt"));
          return !file.empty() && Clients().size() == 1;
        },
        30000))
        << "no 年間賃金台帳.txt was written";
    std::vector<std::vector<std::string>> lines;
    ASSERT_TRUE(WaitFor(
        [&] {
          lines = CommaLines(Slurp(file));
          return lines.size() >= 17;
        },
        15000))
        << "the text holds fewer than the heading, the names and one employee's records";
    const std::vector<std::string>& names = lines[1];
    const auto column = [&](const char* name) {
      const auto at = std::find(names.begin(), names.end(), std::string(name));
      return at == names.end() ? -1L : long(at - names.begin());
    };
    const long basic = column("基本給"), bonus = column("賞与");
    ASSERT_GE(basic, 4) << "no 基本給 column";
    ASSERT_GE(bonus, 4) << "no 賞与 column";
    const std::string who = lines[2][0];
    std::vector<std::vector<std::string>> mine;
    for (size_t i = 2; i < lines.size(); ++i)
      if (!lines[i].empty() && lines[i][0] == who) mine.push_back(lines[i]);
    // Twelve months, two bonuses and the total.
    ASSERT_EQ(mine.size(), 15u) << "records of " << who;
    for (size_t m = 0; m < 12; ++m) EXPECT_EQ(mine[m].at(size_t(basic)), "250000") << "month " << m + 1;
    EXPECT_EQ(mine[12].at(size_t(bonus)), "500000");
    EXPECT_EQ(mine[13].at(size_t(bonus)), "600000");
    EXPECT_EQ(mine[14].at(3), std::string("合計"));
    EXPECT_EQ(mine[14].at(size_t(basic)), "3000000");
    EXPECT_EQ(mine[14].at(size_t(bonus)), "1100000");
  }
  // The print dialog's 詳細設定 (F5) by keys: 8012 of the item ledger over
  // it (勤怠 ticked off with Alt+1, F12 sets); then 書式設定
  // (F6), its report type list opened (Alt+C, Alt+Down), two down to
  // 各人別控除事績簿, Enter, F12; F5
  // opens 9470 (Alt+T ticks the reduction's targets only, F12 sets); Esc
  // closes the print dialog.
  {
    Window print = PrintDialog(frame);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window items = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(items, 0u) << "the print dialog's F5 opened no 8012";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(items, "k050_e2e_prnd", "k050"));
    ASSERT_TRUE(Press(items, {"--delay", "200", "alt+1", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 8012 open";
    ASSERT_TRUE(Press(print, {"F6"}));
    Window format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u) << "F6 opened no format dialog";
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "alt+Down", "Down", "Down", "Return"}));
    Shot(format, "e2e-k050-format.png");
    ASSERT_TRUE(Press(format, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left the format dialog open";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window record = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(record, 0u) << "the print dialog's F5 opened no 9470";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(record, "k050_e2e_prnd2", "k050"));
    ASSERT_TRUE(Press(record, {"--delay", "200", "alt+t", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 9470 open";
    ASSERT_TRUE(Press(print, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  // F7 brings the conditions back; Esc keeps the ledger.
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("年間賃金台帳集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the ledger open";
  // What the keys set, as the closing stored it under "K0500004" (58
  // bytes): 8012's four groups (勤怠 off) and the simple form's two pages,
  // the code range, the year-end years of 2025, 9470's reduction targets
  // only (off).
  std::string rec;
  ASSERT_TRUE(WaitFor([&] { return (rec = SavedSetting(2, "K0500004")).size() == 58; }, 15000))
      << "no 58-byte K0500004 record: " << rec.size();
  const auto at = [&](size_t off) {
    int32_t v = 0;
    std::memcpy(&v, rec.data() + off, 4);
    return v;
  };
  const std::pair<size_t, int32_t> ints[] = {{0, 0}, {4, 1}, {8, 1}, {12, 1}, {16, 1}, {20, 1},
                                             {24, 0}, {28, 0}, {50, 0}, {54, 0}};
  for (const auto& [off, want] : ints) EXPECT_EQ(at(off), want) << "offset " << off;
  EXPECT_EQ(std::string(rec.data() + 32), std::string("令和 7年")) << "Year1 at 32";
  EXPECT_EQ(std::string(rec.data() + 41), "") << "Year2 at 41";
}

// 給与 → 電子配信 on the generated company, its month closed and its
// employees given mail addresses, X input only: the log-in says plainly
// that the service cannot be reached and the screen stays; 選択 opens the
// layout choice, where KF210 is set with F12; Space checks the first
// employee and プレビュー writes that one slip as one PDF (the name and the
// net pay stored for the month); F12 shows the service's text and writes
// no file; Esc asks 27612 and Yes closes, the preview folder with it.
// 賞与 and 年調 open the screen on their kinds first.
TEST_F(EndToEndWm, ElectronicDistributionPreviewsTheCheckedSlipAndCannotReachTheService) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now, 202000);
  ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_PayLock = 1 WHERE PHEDT_PayYM = " + std::to_string(now)));
  ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_MailAddress = 'staff' || SHEDT_ShainID || '@example.jp'"));
  ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_Lock = 1"));
  const std::string bin = root_ + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  {
    FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/opened'\n", root_.c_str());
    std::fclose(f);
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  Window frame = StartToFrame();
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string title = wp::Cp932ToUtf8("電子配信"), notThere = wp::Cp932ToUtf8("電子配信サービスはこの環境では利用できません。");
  // The screen once its start-up's boxes are answered with Enter.
  auto opened = [&](const char* menu) -> Window {
    const size_t before = Boxes().size();
    if (!Choose(menu, "電子配信")) return 0;
    Window screen = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) {
            if (name == "Wagemont") {
              // The box's OK, clicked where a box puts it.
              XWindowAttributes a{};
              if (!XGetWindowAttributes(dpy_, w, &a)) continue;
              Xdotool({"mousemove", "--window", std::to_string(w), std::to_string(a.width / 2),
                       std::to_string(a.height - 20), "click", "1"});
            } else if (name == title) {
              screen = w;
            }
          }
          return screen != 0 && Boxes().size() >= before + 1 && Clients().size() == 2;
        },
        60000);
    const std::vector<std::string> boxes = Boxes();
    int said = 0;
    for (size_t i = before; i < boxes.size(); ++i) said += boxes[i].find(notThere) != std::string::npos;
    std::string shown;
    for (size_t i = before; i < boxes.size(); ++i) shown += boxes[i];
    for (auto& [w, name] : Clients()) shown += "\nclient " + name;
    // Once: the start-up's two tries of the service do not both say so.
    EXPECT_EQ(said, 1) << "the start-up did not say once that the service cannot be reached: " << shown;
    return screen;
  };
  auto close = [&](Window screen) {
    ASSERT_TRUE(Press(screen, {"Escape"}));
    Window ask = 0;
    ASSERT_TRUE(WaitFor([&] {
      for (auto& [w, name] : Clients())
        if (name == "Wagemont") ask = w;
      return ask != 0;
    }, kLoadedMs)) << "Esc asked nothing; " << Situation();
    ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
    ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the screen stayed open";
    EXPECT_NE(Boxes().back().find(wp::Cp932ToUtf8("処理を終了しますがよろしいですか？")), std::string::npos) << Boxes().back();
  };
  // The bonus and the year-end menus open the screen on their kinds.
  for (const char* menu : {"賞与", "年調"}) {
    SCOPED_TRACE(menu);
    Window other = opened(menu);
    ASSERT_NE(other, 0u) << "電子配信 did not open";
    Shot(other, std::string(menu) == "賞与" ? "e2e-t070-bonus.png" : "e2e-t070-yearend.png");
    ASSERT_NO_FATAL_FAILURE(close(other));
  }
  Window screen = opened("給与");
  ASSERT_NE(screen, 0u) << "電子配信 did not open";
  ExpectCentredOn(frame, screen);
  Shot(screen, "e2e-t070.png");
  // 選択: the layout choice; KF210 (alt+a) set with F12.
  ASSERT_TRUE(Press(screen, {"alt+s"}));
  Window choice = Client(wp::Cp932ToUtf8("明細レイアウト選択"), 20000);
  ASSERT_NE(choice, 0u) << "選択 opened no layout choice";
  Shot(choice, "e2e-t070-layout.png");
  ASSERT_TRUE(Press(choice, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the layout choice stayed open";
  // The grid has the keys: Space checks the first employee, プレビュー writes.
  ASSERT_TRUE(Press(screen, {"space"}));
  Shot(screen, "e2e-t070-checked.png");
  ASSERT_TRUE(Press(screen, {"alt+p"}));
  const std::string previews = root_ + "/home/drives/c/Temp/Wagemont/T070Preview";
  std::string pdf;
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(previews, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".pdf") pdf = it->path().string();
    return !pdf.empty() && Slurp(root_ + "/opened").find(".pdf") != std::string::npos;
  }, 60000)) << "プレビュー wrote and opened no PDF";
  EXPECT_EQ(wmpdf::Pages(pdf), 1);
  const std::string text = wmpdf::Text(pdf).text;
  // Exactly one employee of the month is on the page, with the net pay stored.
  sqlite3_stmt* st = nullptr;
  const std::string q = "SELECT SHEDT_Name, PHEDT_KojogoShikyuKin FROM PHEDT JOIN SHEDT ON SHEDT_ShainID = PHEDT_ShainID "
                        "WHERE PHEDT_PayYM = " + std::to_string(now);
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), q.c_str(), -1, &st, nullptr), SQLITE_OK);
  int shown = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string family = name.substr(0, name.find("\xe3\x80\x80"));
    const std::string given = name.find("\xe3\x80\x80") == std::string::npos ? "" : name.substr(name.find("\xe3\x80\x80") + 3);
    if (text.find(family) == std::string::npos || (!given.empty() && text.find(given) == std::string::npos)) continue;
    ++shown;
    EXPECT_NE(text.find(Grouped(sqlite3_column_int64(st, 1))), std::string::npos) << name << "\n" << text;
  }
  sqlite3_finalize(st);
  EXPECT_EQ(shown, 1) << text;
  // F12: the service's text, nothing written for a distribution.
  const size_t before = Boxes().size();
  ASSERT_TRUE(Press(screen, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() > before; }, 20000)) << "F12 said nothing";
  EXPECT_NE(Boxes()[before].find(notThere), std::string::npos) << Boxes()[before];
  ASSERT_TRUE(EnterOnTheComingBox(kLoadedMs)) << "the service's text was not answered; " << Situation();
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000));
  {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      EXPECT_NE(it->path().filename().string(), "Cabinet") << "F12 made the work folder " << it->path();
  }
  for (const std::string& b : Boxes()) EXPECT_EQ(b.find(wp::Cp932ToUtf8("電子配信が完了しました。")), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(close(screen));
  // The screen's end removes the folder after its window has gone.
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(previews); }, kLoadedMs))
      << "the preview folder outlived the screen";
}

}  // namespace
