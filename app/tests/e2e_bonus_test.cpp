// End to end: the bonus screens (賞与): settings, the ledger and list entries,
// the simulation, bank transfers and cash denominations.
#include "E2eFixture.h"

#include <set>

namespace {

// Every row of a table, every column as the engine holds it, by its key
// columns (the stored bytes of the rows, compared before and after).
std::map<std::string, std::string> TableRows(CompanyFile& db, const std::string& table,
                                             const std::set<std::string>& keys) {
  std::map<std::string, std::string> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.Handle(), ("SELECT * FROM " + table).c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key, row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      const std::string v = t ? reinterpret_cast<const char*>(t) : "NULL";
      const std::string name = sqlite3_column_name(st, i);
      if (keys.count(name)) key += v + "/";
      row += name + "=" + v + ";";
    }
    out[key] = row;
  }
  sqlite3_finalize(st);
  return out;
}

// The rows of `before` whose key is not in `edited` that `after` lost or
// holds otherwise.
std::string ChangedRows(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                        const std::set<std::string>& edited) {
  std::string changed;
  for (const auto& [key, row] : before) {
    if (edited.count(key)) continue;
    auto it = after.find(key);
    if (it == after.end() || it->second != row) changed += key + " ";
  }
  for (const auto& [key, row] : after)
    if (!before.count(key) && !edited.count(key)) changed += "+" + key + " ";
  return changed;
}


// In the bonus list form an amount over the item's nine digits is refused
// at its cell with the bounds (one box for one amount), and the employee's
// row is not written; the amount corrected is.
TEST_F(EndToEndWm, BonusListRefusesAnAmountOverTheLimitAndStoresNothing) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_PayBonusType = 1 WHERE ITEMT_ItemType = 1"));
  const char* const names[] = {"上限一郎", "上限花子"};  // Down leaves the first for the second
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(301 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                    {"GroupID", "1"}, {"BasepayType", "1"}, {"ShugyoType", "1"}, {"ZeihyoType", "1"},
                                    {"BasebonusKin", "300000"}, {"KoyoType", "1"},
                                    {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"BirthYMD", "'1985-06-15 00:00:00'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  const std::string row = "FROM BHEDT WHERE BHEDT_ShainID = 301 AND BHEDT_ShoriYearCount = " + year + "01";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  const size_t from = Boxes().size();
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "9999999999"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("入力された値は受け付けられません。"), from, "e2e-r030-refused.png"));
  usleep(1000000);
  EXPECT_EQ(Boxes().size(), from + 1) << "one amount, more than one box";
  EXPECT_EQ(db.Long("SELECT count(*) " + row), 0) << "the refused amount was stored";
  // The typed text stays for correction: rubbed out, an amount is taken.
  ASSERT_TRUE(Press(frame, {"--delay", "100", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                            "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return", "Down"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + row) == 250000; }, 15000))
      << "the corrected amount was not saved: " << db.Long("SELECT BHEDT_BonusKin " + row);
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry"));
}

// The bonus settings from the 賞与 menu on the freshly made company: its
// calendar of the first year without rounds; F12 proposes round 1, the name and the
// pay date typed and F12 create it, which the list and the counter show.
TEST_F(EndToEndWm, BonusSettingsCreateTheFirstRoundFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  const std::string year = std::to_string(ym / 100);
  // The new company itself brings its first year's calendar and counter.
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCLDT WHERE BCLDT_ShoriYear = " + year), 1);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCNTT"), 1);
  ASSERT_TRUE(Choose("賞与", "賞与設定"));
  Window dlg = Client(wp::Cp932ToUtf8("賞与設定"), 30000);
  ASSERT_NE(dlg, 0u) << "the bonus settings did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-r010-list.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  Window set = Client(wp::Cp932ToUtf8("賞与作成"), 30000);
  ASSERT_NE(set, 0u) << "the create dialog did not open";
  // The name has the focus; then the pay date, the 10th of the latest month.
  ASSERT_TRUE(Retype(set, "Summer"));
  ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
  char date[16];
  std::snprintf(date, sizeof date, "%04ld/%02ld/10", ym / 100, ym % 100);
  ASSERT_TRUE(Retype(set, date));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  // Notices after the pay date (the remuneration rule) are confirmed.
  EXPECT_TRUE(WaitFor(
      [&] {
        if (Client(wp::Cp932ToUtf8("賞与作成"), 200) == 0) return true;
        AnswerABox();
        return false;
      },
      30000))
      << "the create dialog stayed open";
  EXPECT_EQ(db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), ym / 100 * 100 + 1);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCLDT WHERE BCLDT_BonusName1 = 'Summer' AND BCLDT_ShoriYear = " + year), 1);
  Shot(dlg, "e2e-r010-created.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the bonus settings stayed open";
}

// The ledger-form bonus entry from the 賞与 menu on a company with a round
// in process and two employees: the opening questions answered Yes, Tab
// leads from the employee list to the bonus of the first employee, the
// amount typed and Tab; Left goes back to the list, Enter opens it and
// Down, Enter choose the next employee, which saves the first one's bonus
// (read from the company file). F12 closes the screen and its notice.
TEST_F(EndToEndWm, BonusLedgerEntrySavesATypedAmountWhenTheNextEmployeeIsChosen) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_NO_FATAL_FAILURE(LedgerRound(db, &year));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  // The questions before the screen opens: Yes to each, OK to notices.
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  Shot(frame, "e2e-r025.png");
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  const std::string first = "FROM BHEDT WHERE BHEDT_ShainID = 201 AND BHEDT_ShoriYearCount = " + year + "01";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + first) == 250000; }, 15000))
      << "the typed bonus was not saved";
  EXPECT_GT(db.Long("SELECT BHEDT_KoyoKinShain " + first), 0) << "the saved header is not the calculated one";
  Shot(frame, "e2e-r025-next.png");
  // F5: only the second employee checked in the search; the amount typed
  // next is hers, the only one walked.
  ASSERT_TRUE(Press(frame, {"F5"}));
  const std::string searchTitle = wp::Cp932ToUtf8("賞与データ入力（台帳形式）検索");
  Window search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "F5 did not open the search";
  ASSERT_TRUE(Press(search, {"--delay", "200", "alt+c", "alt+k", "Home", "Down", "space", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(searchTitle, 100) == 0; }, 15000))
      << "the search stayed open";
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "180000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r025-search.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShainID = 202"), 1) << "the second employee was not saved on closing";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin FROM BHEDT WHERE BHEDT_ShainID = 202"), 180000)
      << "the employee chosen in the search did not take the amount";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + first), 250000) << "the first employee was changed after the search";
}

// The generated company (build/testdata/wmgen): the program opens on it and
// on its latest pay month; the ledger-form bonus entry from the 賞与 menu
// lists its employees, and an amount typed for the first one listed is
// saved into that employee's row of the round in process.
TEST_F(EndToEndWm, AGeneratedCompanyOpensAndItsBonusLedgerListsItsEmployees) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long round = db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT");
  ASSERT_EQ(round, 202502);
  const long listed = db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502");
  ASSERT_GT(listed, 20);
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  EXPECT_NE(Name(frame).find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << Name(frame);
  Shot(frame, "e2e-generated-frame.png");
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  Shot(frame, "e2e-generated-r025.png");
  // The first employee listed takes the amount typed, saved on moving on.
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "777000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  const std::string typed = "FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502 AND BHEDT_BonusKin = 777000";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT count(*) " + typed) == 1; }, 15000)) << "the typed bonus was not saved";
  const long who = db.Long("SELECT BHEDT_ShainID " + typed);
  EXPECT_EQ(who, db.Long("SELECT min(BHEDT_ShainID) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502"))
      << "the amount went to an employee other than the first of the round";
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502"), listed)
      << "the round's rows changed in number";
  Shot(frame, "e2e-generated-r025-saved.png");
}

// The bonus simulation on the generated company (items, employees, rounds):
// the conditions dialog's F12 opens the screen on the company's employees
// with no box on the way.
TEST_F(EndToEndWm, TheBonusSimulationOpensAndSimulatesOnTheGeneratedCompany) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const size_t before = Boxes().size();
  ASSERT_TRUE(Choose("賞与", "賞与シミュレーション"));
  Window cal = Client(wp::Cp932ToUtf8("賞与シミュレーション計算条件"), 20000);
  auto since = [&] {
    const std::vector<std::string> boxes = Boxes();
    std::string shown;
    for (size_t i = before; i < boxes.size(); ++i) shown += boxes[i];
    return shown;
  };
  ASSERT_NE(cal, 0u) << "the conditions dialog did not come up: " << since();
  ASSERT_TRUE(Press(cal, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() || Boxes().size() > before; }, 40000))
      << "the bonus simulation did not open";
  const std::string shown = since();
  EXPECT_EQ(shown, "") << "boxes on the way";
  EXPECT_TRUE(ChildCaption(frame).shown()) << shown;
  Shot(frame, "e2e-generated-r060.png");
}

// The generated company end to end, X input only: 賞与設定 opens and
// closes; in the ledger form the first four employees of the round take a
// typed bonus, each in another of the four calculation modes (F11 to the
// manual mode, Shift+F11 and Shift+F12 switch its two halves), saved with
// their mode; the list form previews ten times running without a failure
// and writes the statements as a PDF through F8 and the print dialog's F9;
// Enter ends the notice of the written PDF and F12 then closes the form.
TEST_F(EndToEndWm, AGeneratedCompanysBonusRoundGoesThroughBothFormsToItsStatements) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  ASSERT_EQ(db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), 202502);
  const std::string round = "FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502";
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("賞与", "賞与設定"));
  Window settings = Client(wp::Cp932ToUtf8("賞与設定"), 30000);
  ASSERT_NE(settings, 0u) << "the bonus settings did not open";
  Shot(settings, "e2e-gen-r010.png");
  ASSERT_TRUE(Press(settings, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the bonus settings stayed open";

  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  const std::vector<std::vector<std::string>> modeKeys = {{}, {"shift+F11"}, {"shift+F12"}, {"shift+F11", "shift+F12"}};
  for (size_t k = 0; k < modeKeys.size(); ++k) {
    std::vector<std::string> keys = {"--delay", "300", "F11"};
    keys.insert(keys.end(), modeKeys[k].begin(), modeKeys[k].end());
    // The focus is on the employee combo at the opening and on the bonus
    // once an employee was chosen with Enter.
    if (k == 0) keys.push_back("Tab");
    ASSERT_TRUE(Press(frame, keys));
    ASSERT_EQ(Xdotool({"type", "--delay", "80", std::to_string(611000 + 1000 * k)}), 0);
    if (k == 0 || k == 3) Shot(frame, k == 0 ? "e2e-gen-r025-mode1.png" : "e2e-gen-r025-mode4.png");
    ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  }
  // Each employee, in code order, saved with the amount and the mode typed.
  std::vector<long> modes;
  for (size_t k = 0; k < modeKeys.size(); ++k) {
    const std::string row = round + " AND BHEDT_BonusKin = " + std::to_string(611000 + 1000 * k);
    EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT count(*) " + row) == 1; }, 15000)) << "amount " << k << " not saved";
    EXPECT_EQ(db.Long("SELECT BHEDT_ShainID " + row),
              db.Long("SELECT BHEDT_ShainID " + round + " ORDER BY BHEDT_ShainID LIMIT 1 OFFSET " + std::to_string(k)));
    modes.push_back(db.Long("SELECT BHEDT_TenyuryokuMode " + row));
  }
  std::sort(modes.begin(), modes.end());
  EXPECT_EQ(modes, (std::vector<long>{1, 2, 3, 4})) << "the four employees are not in the four modes";
  Shot(frame, "e2e-gen-r025-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));

  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  Shot(frame, "e2e-gen-r030.png");
  for (int run = 1; run <= 10; ++run) {
    SCOPED_TRACE("preview " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, run == 1 ? "e2e-gen-r030-preview.png" : "e2e-gen-r030-preview-last.png"));
  }
  // F8, the print dialog's F9, the PDF dialog's "何もしない" and F12.
  Window pdfDlg = PdfDialog(frame, "e2e-gen-r030-pdfdlg.png");
  ASSERT_NE(pdfDlg, 0u) << "F8 and F9 opened no PDF dialog";
  const size_t boxesBefore = Boxes().size();
  ASSERT_TRUE(Press(pdfDlg, {"--delay", "200", "alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  const std::string pdf = files.front();
  // The notice that the PDF is complete comes after its file and holds the
  // keyboard (F12 sent before Enter goes to it): Enter ends it.
  ASSERT_TRUE(WaitFor([&] { return Traced(boxesBefore, 34000); }, 60000)) << "no notice that the PDF is complete";
  Window notice = Client("Wagemont", 30000);
  ASSERT_NE(notice, 0u) << "the notice of the PDF is not shown";
  ASSERT_TRUE(Press(notice, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Enter left the notice of the PDF open";
  const long staff = db.Long("SELECT count(*) " + round);
  EXPECT_TRUE(WaitFor([&] { return wmpdf::Pages(pdf) >= 1; }, 30000)) << pdf;
  const wmpdf::Output text = wmpdf::Text(pdf);
  // The first employee's statement with the amount typed for him.
  EXPECT_NE(text.text.find("611,000"), std::string::npos) << "the typed bonus is not in " << pdf;
  if (const char* dir = std::getenv("WAGEMONT_X11_SHOTS"))
    wmpdf::Shell("pdftoppm -png -r 80 -singlefile -f 1 -l 1 " + wmpdf::Quote(pdf) + " " +
                 wmpdf::Quote(std::string(dir) + "/e2e-gen-r030-pdf-page1"));
  EXPECT_GT(staff, 20);
  // The PDF written, F12 closes the list form.
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry after the PDF"));
}

// The list-form bonus entry from the 賞与 menu on a round in process with
// two employees: the bonus typed into the first row's cell is recalculated
// at once and saved when Down leaves the row; F9 exports the round as text;
// F5 searches with the first employee unchecked and the grid then holds the
// second only; F12 closes the window.
TEST_F(EndToEndWm, BonusListEntrySavesATypedCellWhenTheRowIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  // No attendance items in the bonus: the first item column is the bonus.
  ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_PayBonusType = 1 WHERE ITEMT_ItemType = 1"));
  const char* const names[] = {"一覧一郎", "一覧花子"};
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(301 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                    {"GroupID", "1"}, {"BasepayType", "1"}, {"ShugyoType", "1"}, {"ZeihyoType", "1"},
                                    {"BasebonusKin", "300000"}, {"KoyoType", "1"},
                                    {"NyushaYMD", "'2015-04-01 00:00:00'"},
                                    {"BirthYMD", "'1985-06-15 00:00:00'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  Shot(frame, "e2e-r030.png");
  const std::string first = "FROM BHEDT WHERE BHEDT_ShainID = 301 AND BHEDT_ShoriYearCount = " + year + "01";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r030-typed.png");
  EXPECT_EQ(db.Long("SELECT count(*) " + first), 0) << "saved before the row was left";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + first) == 250000; }, 15000))
      << "the typed bonus was not saved when the row was left";
  EXPECT_GT(db.Long("SELECT BHEDT_KoyoKinShain " + first), 0) << "the saved header is not the calculated one";
  // F9 and the export dialog's F12: the stored employee's line in the
  // documents folder.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string exported;
  ASSERT_TRUE(WaitFor(
      [&] {
        exported = OnDrives(wp::Cp932ToUtf8("賞与データ入力（一覧形式）.txt"));
        return !exported.empty() && Clients().size() == 1;
      },
      30000))
      << "no export was written";
  const std::string body = Slurp(exported);
  for (const char* s : {"賞与年回", "\"000301\"", "一覧一郎", "250000"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F5: the search by keys, the first employee unchecked in its list; the
  // grid then holds the second only, so the amount typed into its first
  // row is the second employee's.
  ASSERT_TRUE(Press(frame, {"F5"}));
  Window find = Client(wp::Cp932ToUtf8("賞与データ入力（一覧形式）検索"), 30000);
  ASSERT_NE(find, 0u) << "F5 opened no search";
  ASSERT_TRUE(Press(find, {"--delay", "200", "Tab", "Tab", "Home", "space"}));
  Shot(find, "e2e-r030-search.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the search stayed open";
  const std::string second = "FROM BHEDT WHERE BHEDT_ShainID = 302 AND BHEDT_ShoriYearCount = " + year + "01";
  // Enter left the first item; Left goes back to it.
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Left"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "180000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r030-found.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry"));
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + second), 180000) << "the row after the search is not the second employee's";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + first), 250000);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShainID = 302"), 1)
      << "the second employee was not saved on closing";
}

// The bonus bank transfers from the 賞与 menu on a company with a round in
// process: two employees of pay group 1 with a transfer each on the
// company's paying account. The screen lists them with the account's
// heading and subtotal; F9 and the text export's F12 write them with their
// total to the documents folder; F11 and the file dialog's F12 write the
// bonus transfer file (type code 12); F12 closes the screen, which keeps
// its inputs.
TEST_F(EndToEndWm, BonusBankTransfersFromTheMenuWriteTheTextAndTheTransferFile) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_FurikomimotoBankCode1 = 1, COMPT_FurikomimotoShitenCode1 = 100, "
                        "COMPT_FurikomimotoKamokuCode1 = 1, COMPT_FurikomimotoKozaNo1 = 1234567, "
                        "COMPT_FurikomimotoFurikomiKind1 = 2, COMPT_CompanyFdCode1 = '0000000123', "
                        "COMPT_FurikomimotoMeigiKana1 = 'ﾃｽﾄ(ｶ'"));
    ASSERT_TRUE(db.Exec("DELETE FROM BANKT WHERE BANKT_BankCode = 1"));
    ASSERT_TRUE(db.Exec("DELETE FROM SITNT WHERE SITNT_BankCode = 1"));
    ASSERT_TRUE(db.Insert("BANKT", {{"BankCode", "1"}, {"BankName", "'みずなみ銀行'"}, {"BankNameKana", "'ﾐｽﾞﾅﾐ'"}}));
    ASSERT_TRUE(db.Insert("SITNT", {{"BankCode", "1"}, {"ShitenCode", "100"}, {"BranchName", "'本店'"},
                                    {"BranchNameKana", "'ﾎﾝﾃﾝ'"}}));
    ASSERT_TRUE(db.Insert("SITNT", {{"BankCode", "1"}, {"ShitenCode", "200"}, {"BranchName", "'東支店'"},
                                    {"BranchNameKana", "'ﾋｶﾞｼ'"}}));
    const char* const names[] = {"振込一郎", "振込花子"};
    const char* const kanas[] = {"ﾌﾘｺﾐ ｲﾁﾛｳ", "ﾌﾘｺﾐ ﾊﾅｺ"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(301 + i), kin = i ? "200000" : "150000";
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"BonusFurikomiJyuni1", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"FurikomiKin1", kin}}));
      ASSERT_TRUE(db.Insert("BBNKT", {{"ShoriYearCount", year + "01"}, {"ShainId", id}, {"FurikomiNo", "1"},
                                      {"SourceCode1", "1"}, {"SourceCode2", "100"}, {"SourceCode3", "1"},
                                      {"SourceCode4", "1234567"}, {"SourceText", "'0000000123'"},
                                      {"SourceNameKana", "'ﾃｽﾄ(ｶ'"}, {"DestBankCode", "1"},
                                      {"DestBranchCode", "200"}, {"DestAccountKind", "1"},
                                      {"DestAccountNo", std::to_string(1111111 * (i + 1))},
                                      {"DestName", std::string("'") + names[i] + "'"},
                                      {"DestNameKana", std::string("'") + kanas[i] + "'"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与銀行振込"));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the bonus bank transfers did not open";
  Shot(frame, "e2e-r040.png");
  // F9: the export of the listed rows.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] { return !(file = OnDrives(wp::Cp932ToUtf8("賞与銀行振込.txt"))).empty() && Clients().size() == 1; },
                      30000))
      << "no 賞与銀行振込.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"賞与名称：夏季賞与", "＜振込元＞", "振込一郎", "振込花子", "＜小計＞", "＜合計＞", "2件"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F11: the transfer file under its default name, and the notice of it.
  ASSERT_TRUE(Press(frame, {"F11"}));
  Window fd = Client(wp::Cp932ToUtf8("銀行ＦＤ作成"), 30000);
  ASSERT_NE(fd, 0u) << "F11 opened no transfer-file dialog";
  Shot(fd, "e2e-r040-fd.png");
  ASSERT_TRUE(Press(fd, {"F12"}));
  const std::string data = WrittenAndClosed("DATA", 30000);
  EXPECT_FALSE(data.empty()) << "no transfer file was written";
  const std::string records = Slurp(data);
  EXPECT_EQ(records.substr(0, 3), "112") << "a bonus transfer header";
  EXPECT_NE(records.find("0000150000"), std::string::npos);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 4040"), 4);
}

// The cash denomination table from the 賞与 menu on a company with a round
// in process: two employees of pay group 1 with cash parts. The screen
// breaks them down; F9 and the text export's F12 write the lines and the
// company total to the documents folder; F12 closes the screen, which
// keeps its display order and denominations.
TEST_F(EndToEndWm, BonusCashDenominationsFromTheMenuWriteTheirText) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "9"}, {"DeptCode", "901"}, {"DeptName", "'現金部'"}}));
    const char* const names[] = {"現金一郎", "現金花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(401 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"BumonID", "901"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"BumonID", "901"}, {"PayGenkinKin", i ? "8000" : "123456"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与金種表"));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the cash denomination table did not open";
  Shot(frame, "e2e-r050.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("賞与金種表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 賞与金種表.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"賞与名称：夏季賞与", "表示順：社員コード順", "現金一郎", "現金花子", "123456", "＜合計＞", "2名"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the screen open";
}

// The bonus simulation from the 賞与 menu on a company with two monthly-paid
// employees of the current pay group: the conditions dialog's F12 starts
// the run at 1.0000; F8 and the print dialog's preview show the list; an
// amount typed over the first employee's result and Enter; F12 offers the
// write-back, Enter (Yes) writes both results into
// the employee master and closes the screen.
TEST_F(EndToEndWm, BonusSimulationFromTheMenuWritesWhatItShowsIntoTheMaster) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    long group = db.Long("SELECT PCNTT_GroupId FROM PCNTT WHERE PCNTT_SelectFlag = 1");
    if (group <= 0) group = 1;
    const std::string g = std::to_string(group);
    ASSERT_TRUE(db.Exec("BEGIN"));
    if (db.Long("SELECT count(*) FROM ITEMT WHERE ITEMT_ItemID = '12001'") == 0)
      ASSERT_TRUE(db.Insert("ITEMT", {{"ItemID", "'12001'"}, {"ItemName", "'基本給'"}, {"ItemType", "2"},
                                      {"PayBonusType", "3"}, {"SysFreeType", "1"}, {"ItemKind", "1"}}));
    ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_ItemType = 2, ITEMT_PayBonusType = 3, ITEMT_SysFreeType = 1 WHERE "
                        "ITEMT_ItemID = '12001'"));
    if (db.Long("SELECT count(*) FROM GITMT WHERE GITMT_GroupId = " + g + " AND GITMT_ItemId = '12001'") == 0)
      ASSERT_TRUE(db.Insert("GITMT", {{"GroupId", g}, {"ItemId", "'12001'"}, {"ItemOrder", "1"}}));
    const char* const names[] = {"試算一郎", "試算花子"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(501 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"GroupID", g}, {"BasepayType", "1"}, {"BasepayKin", i ? "200000" : "300000"},
                                      {"BasebonusKin", "0"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与シミュレーション"));
  Window cal = Client(wp::Cp932ToUtf8("賞与シミュレーション計算条件"), 20000);
  ASSERT_NE(cal, 0u) << "the conditions dialog did not come up";
  Shot(cal, "e2e-r060-cal.png");
  ASSERT_TRUE(Press(cal, {"F12"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the bonus simulation did not open";
  Shot(frame, "e2e-r060.png");
  // F8: the list's page on the preview, then back to the window.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-r060-preview.png"));
  // The editor sits on the first employee's simulated amount, selected.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"type", "333333"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  Shot(frame, "e2e-r060-typed.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window ask = Client("Wagemont", 30000);
  ASSERT_NE(ask, 0u) << "closing offered no write-back";
  ASSERT_TRUE(Press(ask, {"Return"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the screen stayed open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 501"), 333333);
  EXPECT_EQ(db.Long("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 502"), 200000);
  EXPECT_EQ(db.Long("SELECT count(*) FROM SSKJT WHERE SSKJT_ItemId = '22001' AND SSKJT_UpdateYMD IS NOT NULL"), 2);
}

// The ledger's places in the frame's window as the program lays it out on
// its first opening (the frame 1272 wide): the value of the payment pane's
// first row (賞与) and second row (特別手当), and the "→" button.
constexpr int kLedgerValueX = 413, kLedgerBonusY = 395, kLedgerExtraY = 413, kLedgerNextX = 406, kLedgerNextY = 226;

class BonusEntryWm : public EndToEndWm {
 protected:
  using Rows = std::map<std::string, std::string>;
  // Each step of a clerk's waits for the screen to have shown the one
  // before (a slower machine takes the next key no sooner).
  void Settle() {
    if (!frame_) return;
    if (HDC settled = SettledGrab(frame_)) DeleteDC(settled);
  }
  void Click(Window frame, int x, int y) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(frame), std::to_string(x), std::to_string(y), "click",
                       "1"}),
              0);
    Settle();
  }
  void Keys(std::vector<std::string> keys) {
    keys.insert(keys.begin(), {"key", "--delay", "150"});
    ASSERT_EQ(Xdotool(keys), 0);
    Settle();
  }
  void Type(const std::string& text) {
    ASSERT_EQ(Xdotool({"type", "--delay", "80", text}), 0);
    Settle();
  }
  Window frame_ = 0;
  // F12 once: the closing notice (17126) comes up, Enter ends it and the
  // screen is gone; a lost F12 fails here (it is never pressed again).
  // `alone`: no other screen is open (the frame then shows no child).
  void ClosedByOneF12(Window frame, const char* what, bool alone = true) {
    const size_t boxes = Boxes().size();
    ASSERT_TRUE(Press(frame, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Traced(boxes, 17126); }, 30000)) << "F12 did not close " << what;
    ASSERT_TRUE(EnterOnTheComingBox(30000)) << "no closing notice to answer for " << what;
    if (alone) {
      EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << what << " stayed open";
    }
    EXPECT_FALSE(Traced(boxes, -10100)) << "an error box on closing " << what;
  }
  // One way of typing on a bonus entry screen of the generated company, and
  // what it stores: employee and bonus, employee and 特別手当.
  struct Typing {
    const char* what;
    std::function<void()> steps;
    std::vector<std::pair<std::string, long>> bonus, extra;
  };
  // The generated company's screen (賞与 menu `item`) by X input, the
  // stored rows read by SQL before and after each run: `walk` (ten
  // employees stepped through) and F12 leave every row of BHEDT and BSKJT
  // as it was; then each typing, from a new opening closed by F12, stores
  // what was typed for the employee it was typed for, and no other
  // employee's row changes. `typings` are made for the frame once the
  // first two employees' codes are known.
  void WalkAndType(
      const char* item, const std::function<void(Window)>& walk,
      const std::function<std::vector<Typing>(Window, const std::string&, const std::string&, long)>& typings) {
    ASSERT_NO_FATAL_FAILURE(Generate());
    const std::string dbFile = FindCompanyFile(root_ + "/home");
    ASSERT_FALSE(dbFile.empty());
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const std::string round = "FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502 AND BHEDT_ShainID = ";
    const std::string first = db.Text("SELECT min(BHEDT_ShainID) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502");
    const std::string second = db.Text("SELECT min(BHEDT_ShainID) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502 AND "
                                       "BHEDT_ShainID > " + first);
    // Both screens list every employee on the pay date's roll in code
    // order: the first two rows are these two when they are codes 1 and 2.
    ASSERT_EQ(first, "1");
    ASSERT_EQ(second, "2");
    auto key = [](const std::string& id) { return "202502/" + id + "/"; };
    Window frame = StartToFrame();
    ASSERT_NE(frame, 0u);
    frame_ = frame;
    auto open = [&] {
      ASSERT_TRUE(Choose("賞与", item));
      ASSERT_TRUE(OpenedAnsweringYes(frame)) << item << " did not open";
      ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
      // The keys go to the screen once it has drawn itself whole.
      if (HDC settled = SettledGrab(frame)) DeleteDC(settled);
    };
    Rows heads = TableRows(db, "BHEDT", kBhedKeys), items = TableRows(db, "BSKJT", kBskjKeys);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(walk(frame));
    ASSERT_NO_FATAL_FAILURE(ClosedByOneF12(frame, "the screen after the walk"));
    EXPECT_EQ(ChangedRows(heads, TableRows(db, "BHEDT", kBhedKeys), {}), "") << "bonus headers written by a walk";
    EXPECT_EQ(ChangedRows(items, TableRows(db, "BSKJT", kBskjKeys), {}), "") << "bonus items written by a walk";
    for (const Typing& c : typings(frame, first, second, db.Long("SELECT BHEDT_BonusKin " + round + second))) {
      SCOPED_TRACE(c.what);
      heads = TableRows(db, "BHEDT", kBhedKeys);
      items = TableRows(db, "BSKJT", kBskjKeys);
      ASSERT_NO_FATAL_FAILURE(open());
      ASSERT_NO_FATAL_FAILURE(c.steps());
      ASSERT_NO_FATAL_FAILURE(ClosedByOneF12(frame, item));
      // The employees whose figures were typed; one whose bonus stays as it
      // was is compared whole with the others.
      std::set<std::string> edited;
      for (const auto& [who, yen] : c.bonus) {
        if (heads[key(who)].find("BHEDT_BonusKin=" + std::to_string(yen) + ";") == std::string::npos)
          edited.insert(key(who));
        EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + round + who), yen) << who;
      }
      for (const auto& [who, yen] : c.extra) {
        EXPECT_EQ(db.Long("SELECT BSKJT_Amount FROM BSKJT WHERE BSKJT_ShoriYearCount = 202502 AND BSKJT_ShainId = " +
                          who + " AND BSKJT_ItemId = '22101'"),
                  yen)
            << who;
        edited.insert(key(who));
      }
      EXPECT_EQ(ChangedRows(heads, TableRows(db, "BHEDT", kBhedKeys), edited), "") << "headers of others changed";
      const Rows now = TableRows(db, "BSKJT", kBskjKeys);
      std::string others;
      for (const auto& [k, row] : items) {
        bool mine = false;
        for (const std::string& e : edited) mine = mine || k.rfind(e, 0) == 0;
        if (!mine && (now.find(k) == now.end() || now.at(k) != row)) others += k + " ";
      }
      EXPECT_EQ(others, "") << "items of others changed";
    }
  }
  static const std::set<std::string> kBhedKeys, kBskjKeys;
};
const std::set<std::string> BonusEntryWm::kBhedKeys = {"BHEDT_ShoriYearCount", "BHEDT_ShainID"};
const std::set<std::string> BonusEntryWm::kBskjKeys = {"BSKJT_ShoriYearCount", "BSKJT_ShainId", "BSKJT_ItemId"};

// The ledger: ten employees stepped through by clicks on "→" and F12 after
// the last click (which closes it); then the three ways of typing that once
// lost or moved an amount: 900,000 entered on the first with the editor
// left on 特別手当, → and a click on the next one's bonus; 1,020,000 and,
// after →, 990,000; 12,345 typed into the second one's 特別手当 without
// Enter and →.
TEST_F(BonusEntryWm, TheGeneratedLedgerStoresWhatIsTypedAndNothingElse) {
  auto next = [&](Window frame) { Click(frame, kLedgerNextX, kLedgerNextY); };
  auto cell = [&](Window frame, int y) { Click(frame, kLedgerValueX, y); };
  WalkAndType(
      "賞与データ入力（台帳形式）",
      [&](Window frame) {
        for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(next(frame));
        Shot(frame, "e2e-gen-r025-walked.png");
      },
      [&](Window frame, const std::string& first, const std::string& second, long secondBonus) {
        return std::vector<Typing>{
            {"900,000 entered, the editor left on 特別手当, → and a click on the next one's bonus",
             [=, this] {
               cell(frame, kLedgerBonusY);
               Keys({"Escape", "Up"});
               Type("900000");
               Keys({"Return"});
               next(frame);
               cell(frame, kLedgerBonusY);
             },
             {{first, 900000}, {second, secondBonus}},
             {}},
            {"1,020,000, → and 990,000 on the second",
             [=, this] {
               cell(frame, kLedgerBonusY);
               Type("1020000");
               Keys({"Return"});
               next(frame);
               cell(frame, kLedgerBonusY);
               Type("990000");
               Keys({"Return"});
               next(frame);
             },
             {{first, 1020000}, {second, 990000}},
             {}},
            {"12,345 typed into the second one's 特別手当 without Enter and →",
             [=, this] {
               next(frame);
               cell(frame, kLedgerExtraY);
               Type("12345");
               next(frame);
             },
             {},
             {{second, 12345}}},
        };
      });
}

// A company converted at the first start (the merged payroll and
// personnel installation): the ledger opened, F12 at once, and again
// closed by its caption's ×: no error box, no bonus row changed.
TEST_F(BonusEntryWm, TheConvertedCompanysLedgerClosesWithoutAnErrorOrAWrite) {
  ASSERT_NO_FATAL_FAILURE(MergedFirstStartAnswered());
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "給与一株式会社",
                                               "e2e-r025-converted-selection.png");
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(Press(frame, {"alt+s"}));
  ASSERT_TRUE(OpenedFromTheSelection(frame, "給与一株式会社"));
  std::string paired;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
    if (e.path().extension() == ".mdf" && e.path().filename().string().rfind("KKVR25SRVDB001", 0) == 0)
      paired = e.path().string();
  CompanyFile db(paired);
  ASSERT_TRUE(db.ok()) << paired;
  ASSERT_GT(db.Long("SELECT count(*) FROM BHEDT"), 0);
  const auto heads = TableRows(db, "BHEDT", kBhedKeys);
  for (bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "×" : "F12");
    const size_t boxes = Boxes().size();
    ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
    ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
    if (byCloseBox) {
      ASSERT_TRUE(ClickCloseBox(frame));
      ASSERT_TRUE(WaitFor([&] { return Traced(boxes, 17126); }, 30000)) << "× did not close the ledger";
      ASSERT_TRUE(EnterOnTheComingBox(30000));
    } else {
      // The company's direct menu stays open under it.
      ASSERT_NO_FATAL_FAILURE(ClosedByOneF12(frame, "the converted company's ledger", false));
    }
    Shot(frame, byCloseBox ? "e2e-r025-converted-closebox.png" : "e2e-r025-converted-f12.png");
    EXPECT_FALSE(Traced(boxes, -10100)) << "an error box";
    EXPECT_EQ(ChangedRows(heads, TableRows(db, "BHEDT", kBhedKeys), {}), "") << "bonus headers changed";
  }
}

// The same through the list form, by keys (the first item column is the
// bonus: the company has no attendance items; the second is 特別手当): ten
// rows walked by Down; 900,000 entered on the first row (the editor moves
// on to 特別手当) and Down; 1,020,000, Down, Left and 990,000; Down,
// Right and 12,345 without Enter, then Down.
TEST_F(BonusEntryWm, TheGeneratedListFormStoresWhatIsTypedAndNothingElse) {
  WalkAndType(
      "賞与データ入力（一覧形式）",
      [&](Window) { Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}); },
      [&](Window, const std::string& first, const std::string& second, long secondBonus) {
        return std::vector<Typing>{
            {"900,000 entered on the first row, the editor on to 特別手当, Down",
             [&] {
               Type("900000");
               Keys({"Return", "Down"});
             },
             {{first, 900000}, {second, secondBonus}},
             {}},
            {"1,020,000, Down, Left and 990,000 on the second row",
             [&] {
               Type("1020000");
               Keys({"Return", "Down", "Left"});
               Type("990000");
               Keys({"Return", "Down"});
             },
             {{first, 1020000}, {second, 990000}},
             {}},
            {"12,345 typed into the second row's 特別手当 without Enter, Down",
             [&] {
               Keys({"Down", "Right"});
               Type("12345");
               Keys({"Down"});
             },
             {},
             {{second, 12345}}},
        };
      });
}

}  // namespace
