// End to end: the personnel screens (人事, パート管理): the employee list and
// analysis, the personnel records and their history items, notices and
// certificates, business forms and the part-timers' list.
#include "E2eFixture.h"

namespace {

// The history-item screen from the Settings menu: the item list takes no
// F3; Tab moves to the first item's entries, Down to its new row and Enter
// opens the new-entry dialog; the name typed and F12 store entry 006, which
// the operation log records; F12 closes the screen.
TEST_F(EndToEndWm, HistoryItemScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  OpenPersonnelSetting("履歴項目設定");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the screen did not open";
  Shot(frame, "e2e-historyitems.png");
  ASSERT_TRUE(Press(frame, {"F3"}));
  EXPECT_FALSE(WaitFor([&] { return Clients().size() > 1; }, 2000)) << "F3 opened something on the item list";
  ASSERT_EQ(Xdotool({"key", "--delay", "60", "Tab", "Down", "Down", "Down", "Down", "Down", "Return"}), 0);
  Window dlg = Client(wp::Cp932ToUtf8("履歴項目設定新規 - 基本明細"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-entry dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The proposed code has the focus; Tab goes on to the name.
  ASSERT_TRUE(Press(dlg, {"Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Night"}), 0);
  Shot(dlg, "e2e-historyitems-new.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  // On disk: a log line of the new entry (13110, event 34600, kind 3) with
  // item 1001 and code 6.
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13110\t34600\t3\t", "\t1001\t6\n"); }, 15000))
      << "no log of the new entry";
  Shot(frame, "e2e-historyitems-added.png");
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The employee list from the Personnel menu on a company with three
// employees: the search dialog's 開始(F12) opens the list; F9 and the text
// export's F12 write the listed employees to the documents folder; F8 and
// the print dialog's preview show them; F12 closes the screen, which
// remembers how it was opened.
TEST_F(EndToEndWm, EmployeeListFromTheMenuWritesItsTextAndPreviews) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}}));
    const char* const names[] = {"山田太郎", "佐藤花子", "鈴木一郎"};
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(101 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"BumonID", "10"}, {"WorkGroupID", "1"}, {"Sex", std::to_string(1 + i % 2)},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"BirthYMD", "'1985-06-15 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "社員一覧表"));
  Window search = Client(wp::Cp932ToUtf8("社員一覧表検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ExpectCentredOn(frame, search);
  Shot(search, "e2e-j080-search.png");
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-j080.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  // The file in the documents folder: a heading, the three, the total.
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員一覧.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員一覧.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"社員基本情報-社員コード", "山田太郎", "佐藤花子", "鈴木一郎", "営業部", "総社員数：3人"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F8 prints: the print dialog's プレビュー(F8) shows the list's page on the
  // preview's grey in the frame, ended by its 閉じる(C). The grey is a share
  // of the frame's picture (the list shows a little of it in its edges).
  // The menu bar's strip: the preview's toolbar covers it, its end must
  // paint the bar again.
  auto barStrip = [&] {
    std::vector<uint32_t> strip;
    if (HDC dc = SettledGrab(frame)) {
      SIZE sz;
      const std::vector<uint32_t> px = Pixels(dc, &sz);
      DeleteDC(dc);
      const size_t n = static_cast<size_t>(sz.cx) * 20;
      if (px.size() >= n) strip.assign(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return strip;
  };
  const std::vector<uint32_t> barBefore = barStrip();
  ASSERT_FALSE(barBefore.empty());
  // The preview's end opens the print dialog again; Esc ends it and the
  // list takes its keys.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-j080-preview.png", [&] {
    EXPECT_TRUE(WaitFor([&] { return GreyShare(frame) < 0.045; }, 30000)) << "the preview did not close";
  }));
  EXPECT_TRUE(barStrip() == barBefore) << "the menu bar was not painted again after the preview";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the list open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 13080 AND DLGIT_Eda = 1"), 1);
}

TEST_F(EndToEndWm, EmployeeAnalysisFromTheMenuWritesItsTable) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  // Pay of this year: the conditions' default period ends with it.
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const int ym = (tm.tm_year + 1900) * 100 + 4;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"山田太郎", "佐藤花子"};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(101 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"WorkGroupID", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", std::to_string(101 + i)}, {"PayYM", std::to_string(ym)},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "社員分析表"));
  Window cond = Client(wp::Cp932ToUtf8("社員分析表検索"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-j090-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the table did not open";
  Shot(frame, "e2e-j090.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員分析表.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員分析表.txt was written";
  const std::string body = Slurp(file);
  // The table's name, each employee's pay of the year and the grand total.
  for (const char* s : {"分析表名：社員別年別給与・賞与支給額推移表", "山田太郎", "250,000", "198,765", "＜総計＞",
                        "448,765"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s) << "\n" << wp::Cp932ToUtf8(body);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the table open";
}

// The personnel records from the 人事 menu: the list loads with the first
// employee chosen; Down chooses the second, Tab enters the form at its
// work group and four more Tabs reach the mail address; what is typed
// there is saved when F8 opens the print dialog (its print details over
// it, both closed with Esc) and F12 closes the screen; the main log records
// the opening and the closing.
TEST_F(EndToEndWm, PersonnelRecordsFromTheMenuSaveAFormValue) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "e2e@example.jp"}), 0);
  Shot(frame, "e2e-j010.png");
  // F8 saves the record and opens the print dialog; its 詳細設定 (F5) opens
  // the print details over it; Esc closes each in turn.
  ASSERT_EQ(Xdotool({"key", "F8"}), 0);
  Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F5"}));
  Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
  ASSERT_NE(details, 0u) << "the print dialog's F5 opened no print details";
  Shot(details, "e2e-j010-details.png");
  ASSERT_TRUE(Press(details, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the print details open";
  ASSERT_TRUE(Press(print, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  std::string mail;
  EXPECT_TRUE(WaitFor(
      [&] { return (mail = db.Text("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 202")) == "e2e@example.jp"; },
      10000))
      << "the mail address was not saved: " << mail;
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13010\t10200\t", ""); }, 15000)) << "no log of the closing";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// What a walk of an entry screen changed beyond the screen's remembered
// opening (DLGIT, written by every close), as the dump differences.
std::vector<std::string> StoredChanges(const std::map<std::string, std::vector<std::string>>& before,
                                       const std::map<std::string, std::vector<std::string>>& after) {
  std::vector<std::string> out;
  for (const std::string& d : DumpDifferences(before, after))
    if (d.compare(0, 6, "DLGIT ") != 0) out.push_back(d);
  return out;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string t;
  for (const std::string& l : v) t += l + "\n";
  return t;
}

// The one row of `table` that a walk changed and the columns that changed
// in it beside its update time; the row's key (its first column) must be
// the same before and after.
std::vector<std::string> OneRowChanged(const std::vector<std::string>& changes, const std::string& table) {
  std::string was, now;
  for (const std::string& d : changes) {
    if (d.compare(0, table.size() + 3, table + " - ") == 0) was = d.substr(table.size() + 3);
    if (d.compare(0, table.size() + 3, table + " + ") == 0) now = d.substr(table.size() + 3);
  }
  if (changes.size() != 2 || was.empty() || now.empty()) return {"(" + std::to_string(changes.size()) + " changes)"};
  if (was.substr(0, was.find('|')) != now.substr(0, now.find('|'))) return {"(another row)"};
  // The row's update time goes with its change.
  std::vector<std::string> cols;
  for (const std::string& c : ChangedColumns(was, now))
    if (c.size() < 9 || c.compare(c.size() - 9, 9, "UpdateYMD") != 0) cols.push_back(c);
  return cols;
}

// On the generated company, the personnel records are stepped through ten
// employees (Down in the list) and closed by F12, nothing edited: the whole
// database is as it was, update times included.
TEST_F(EndToEndWm, PersonnelRecordsSteppedThroughTenEmployeesWriteNothing) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const auto before = db.Dump();
  ASSERT_TRUE(Choose("人事", "社員履歴設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open";
  usleep(2000 * 1000);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Press(frame, {"Down"}));
    usleep(700 * 1000);
  }
  Shot(frame, "e2e-j010-stepped.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the personnel records"));
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13010\t10200\t", ""); }, 15000)) << "no log of the closing";
  EXPECT_EQ(Lines(StoredChanges(before, db.Dump())), "");
  EXPECT_EQ(Clients().size(), 1u) << "the walk showed a message";
}

// On the generated company, an entry walked as a clerk works it: the
// second employee's mail address typed in the form, Shift+Tab back to the
// list and Down to the next employee, then the screen closed by F12; once
// more with another address and closed by its close box. Each time the
// stored rows differ from those before by the edited value alone.
TEST_F(EndToEndWm, PersonnelRecordsEditedMovedAndClosedChangeTheEditAlone) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  struct Walk {
    const char* mail;
    bool byCloseBox;
  } walks[] = {{"walk1@example.jp", false}, {"walk2@example.jp", true}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.mail);
    const auto before = db.Dump();
    ASSERT_TRUE(Choose("人事", "社員履歴設定"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open";
    usleep(2000 * 1000);
    ASSERT_TRUE(Press(frame, {"--delay", "300", "Down"}));
    usleep(1000 * 1000);
    // The form at 就業グループ, four more to 社員メール; the old text goes.
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a", "BackSpace"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "30", w.mail}), 0);
    if (!w.byCloseBox) {
      ASSERT_EQ(Xdotool({"key", "--delay", "200", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"}), 0);
      ASSERT_TRUE(Press(frame, {"--delay", "300", "Down"}));
      usleep(1500 * 1000);
      Shot(frame, "e2e-j010-walk-moved.png");
      ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the personnel records"));
    } else {
      ASSERT_TRUE(ClickCloseBox(frame));
      EXPECT_TRUE(WaitFor(
          [&] {
            AnswerABox();
            return !ChildCaption(frame).shown();
          },
          30000))
          << "the close box left the screen open";
    }
    std::vector<std::string> changes;
    ASSERT_TRUE(WaitFor(
        [&] {
          changes = StoredChanges(before, db.Dump());
          return Lines(changes).find(w.mail) != std::string::npos;
        },
        15000))
        << "the address was not stored:\n"
        << Lines(changes);
    EXPECT_EQ(OneRowChanged(changes, "SHEDT"), std::vector<std::string>{"SHEDT_MailAddress1"}) << Lines(changes);
    EXPECT_EQ(Clients().size(), 1u) << "the walk showed a message";
  }
}

// Up and Down on the closed 社員区分 of the personal-data form move to the
// field above or below (就業グループ, 本採用日) by X input and change
// nothing: after the close the stored rows are as they were.
TEST_F(EndToEndWm, PersonnelRecordsArrowsOverAClosedChoiceChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const auto before = db.Dump();
  ASSERT_TRUE(Choose("人事", "社員履歴設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open";
  usleep(2000 * 1000);
  // Into the form at 就業グループ, on to 社員区分; Down, Up, Up, Down.
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Tab", "Down", "Up", "Up", "Down"}), 0);
  Shot(frame, "e2e-j010-arrows.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the personnel records"));
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13010\t10200\t", ""); }, 15000)) << "no log of the closing";
  EXPECT_EQ(Lines(StoredChanges(before, db.Dump())), "");
  EXPECT_EQ(Clients().size(), 1u) << "the walk showed a message";
}

// An era date typed into the personnel record's 採用年月日 (the era
// letter, then its year, month and day) is the date it names, by the era
// table of the company: saved on the close and read back from disk.
TEST_F(EndToEndWm, PersonnelRecordsTakeAnEraDateTypedInTheForm) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "H310430"}), 0);  // the last day of 平成
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab"}), 0);
  Shot(frame, "e2e-j010-era.png");
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  std::string hired;
  EXPECT_TRUE(WaitFor(
      [&] {
        hired = db.Text("SELECT SHEDT_SaiyouYMD FROM SHEDT WHERE SHEDT_ShainID = 202");
        return hired.compare(0, 10, "2019-04-30") == 0;
      },
      10000))
      << "the era date was not saved: " << hired;
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// An impossible date typed into 本採用日, in the western form and in each
// era's (the era letter, then its year, month and day), is refused as the
// field is left with the date message naming the field; the employee's
// stored date is unchanged after the close saves the record.
TEST_F(EndToEndWm, PersonnelRecordsRefuseAnImpossibleDateInEveryForm) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab"}), 0);
  // 2025-02-30, 令和7-02-30, 平成31-02-30, 昭和63-02-30, 平成2-13-01.
  for (const char* bad : {"20250230", "R070230", "H310230", "S630230", "H021301"}) {
    SCOPED_TRACE(bad);
    const size_t from = Boxes().size();
    ASSERT_EQ(Xdotool({"key", "--delay", "100", "Home", "shift+End", "Delete"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "60", bad}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab"}), 0);
    EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("日付の入力に誤りがあります。\\r\\n本採用日"), from,
                                std::string(bad) == "R070230" ? "e2e-j010-refused.png" : nullptr))
        << "no message for " << bad;
  }
  // The text cleared, the field is left empty as it was stored.
  ASSERT_EQ(Xdotool({"key", "--delay", "100", "Home", "shift+End", "Delete", "Tab"}), 0);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return !ChildCaption(frame).shown();
      },
      30000))
      << "F12 left the screen open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Text("SELECT coalesce(SHEDT_SaiyouYMD, '') FROM SHEDT WHERE SHEDT_ShainID = 202"), "")
      << "a refused date was stored";
}


// The notices and certificates from the personnel menu: the search
// dialog's 開始 lists the fixture's employees, F8 previews the chosen
// transfer notice and the preview's end brings the print dialog back.
TEST_F(EndToEndWm, NoticesAndCertificatesFromTheMenuSearchAndPrint) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}}));
    const char* const names[] = {"山田太郎", "佐藤花子"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(201 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"BumonID", "10"}, {"WorkGroupID", "1"}, {"Sex", std::to_string(1 + i)},
                                      {"NyushaYMD", "'2016-04-01 00:00:00'"}, {"BirthYMD", "'1988-02-03 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "辞令・証明書発行"));
  Window search = Client(wp::Cp932ToUtf8("辞令・証明書発行検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ExpectCentredOn(frame, search);
  Shot(search, "e2e-j040-search.png");
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-j040.png");
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-j040-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the list open";
}

// On a generated company, the transfer notices (異動辞令) of 辞令・証明書発行
// go through F8 and the print dialog's 電子帳票(PDF)(F9) into a PDF whose
// text names the employer.
TEST_F(EndToEndWm, TransferNoticeToPdfNamesTheEmployer) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-j040pdf-search.png"));
  Shot(frame, "e2e-j040pdf-list.png");
  Window pdf = PdfDialog(frame, "e2e-j040pdf-dialog.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  // 何もしない: no viewer after the output.
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  std::string text;
  ASSERT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find(wp::Cp932ToUtf8("異動辞令")) != std::string::npos; }, 30000))
      << "the PDF holds no transfer notice:\n" << text;
  EXPECT_NE(text.find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << "the employer is missing:\n" << text;
}

// On a generated company with every combination of 社員区分 and payroll
// type, パート社員一覧表 of the パート管理 menu lists, as its search starts,
// the part-timers in service (the 社員区分 entry of an employee's
// SHEDT_KinmuType with パート管理する) and no one else: the codes of the
// list's text export.
TEST_F(EndToEndWm, PartTimeEmployeeListListsTheGeneratedPartTimers) {
  ASSERT_NO_FATAL_FAILURE(Generate({"--class-mix", "1"}));
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::vector<long> expected;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    for (long id = 1; id <= 40; ++id)
      if (db.Long("SELECT count(*) FROM SHEDT JOIN IMDTT ON IMDTT_ItemID = 1001 AND IMDTT_SubID = SHEDT_KinmuType "
                  "AND IMDTT_DetailValue1 = 2 WHERE SHEDT_TaishokuYMD IS NULL AND SHEDT_ShainID = " +
                  std::to_string(id)) == 1)
        expected.push_back(id);
    ASSERT_GE(expected.size(), 3u);
    // Among the others: payroll type 2 and none, a class without an entry, no class.
    EXPECT_GT(db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_ShainType IS NULL"), 0);
    EXPECT_GT(db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_KinmuType IS NULL"), 0);
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "パート管理", "パート社員一覧表", "e2e-j080part-search.png"));
  Shot(frame, "e2e-j080part.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".txt")).empty() && Clients().size() == 1; }, 30000))
      << "no text was written";
  // One line an employee, his code first.
  const std::string body = Slurp(files[0]);
  std::vector<long> listed;
  for (size_t at = 0; at < body.size();) {
    const size_t end = std::min(body.find('\n', at), body.size());
    if (body[at] >= '1' && body[at] <= '9') listed.push_back(std::atol(body.c_str() + at));
    at = end + 1;
  }
  EXPECT_EQ(listed, expected) << wp::Cp932ToUtf8(body.c_str());
}

// The business-form collection from the personnel menu: Excel起動(F12)
// makes the first numbered copy of the first document in the documents
// folder and hands exactly its path to the desktop's opener (a script
// here that notes it).
TEST_F(EndToEndWm, BusinessFormsFromTheMenuMakeAndOpenACopy) {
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
  ASSERT_TRUE(Choose("人事", "ビジネスフォーム集"));
  Window dlg = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(dlg, 0u) << "the collection did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-j050.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed open";
  ASSERT_TRUE(WaitFor([&] { return Exists(root_ + "/opened"); }, 10000)) << "nothing was opened";
  const std::string opened = LastLine(root_ + "/opened");
  EXPECT_NE(opened.find(wp::Cp932ToUtf8("休暇届00001.xlsx")), std::string::npos) << opened;
  EXPECT_NE(opened.find("/Documents/Wagemont/Business/"), std::string::npos) << opened;
  EXPECT_TRUE(Exists(opened)) << opened;
}

}  // namespace
