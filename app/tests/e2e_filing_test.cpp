// End to end: the electronic filing dialog (管理資料 › 電子申告): the files it writes,
// the personal numbers behind the password and the company's filing
// information.
#include <map>

#include "ClGyomuMgr.h"
#include "ClNumMgr.h"
#include "_CSysUser.h"
#include "efiling/efiling_check.h"
#include "efiling/eltax_check.h"
#include "etax/etax_check.h"

#include "E2eFixture.h"

namespace {

// Electronic filing from the menu on the generated company, its filing
// data as another office left them: 電子申告 opens the method choice,
// Enter takes the e-Tax way, F5 chooses the ready company, F8 confirms a
// folder typed into 9194, and 9213 shows the log; the file written is
// read back apart from the program.
TEST_F(EndToEndWm, ElectronicFilingWritesTheWithholdingFileByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
  }
  const std::string out = root_ + "/etax-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  const std::string win = OnDriveZ(out);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, "e2e-k090-sub.png"));
  Shot(dlg, "e2e-k090-dlg.png");
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "F5", "F8"}));
  Window confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 30000);
  ASSERT_NE(confirm, 0u) << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, win));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  Window end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 60000);
  ASSERT_NE(end, 0u) << "the completion did not open";
  Shot(end, "e2e-k090-end.png");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find(wp::Cp932ToUtf8("_源泉所得税_")), std::string::npos) << files[0];
  const etaxcheck::Result r = etaxcheck::Check(files[0]);
  EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(r.procedure, "PGE0050");
  EXPECT_GT(std::atol(r.values.count("AAK00100") ? r.values.at("AAK00100").c_str() : "0"), 0) << "no tax in the file";
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The statutory-report summary from the menu on the generated company,
// its filing data, summary row and register as another office left them:
// 電子申告, Enter for the e-Tax way, Down to 法定調書合計表, F6 and Space
// tick the company, F8 asks for all employees' slips (Enter: yes), the
// folder typed into 9194, the recount notice, 9213; the file written holds
// one checked slip per employee of the year.
TEST_F(EndToEndWm, ElectronicFilingWritesTheStatutorySummaryByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  long employees = 0;
  std::string first, last;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
    ASSERT_TRUE(db.Exec("DELETE FROM NTLKT"));
    ASSERT_TRUE(db.Insert("NTLKT", {{"NenchoYY", "2025"}}));
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_Address1 = '東京都新宿区西新宿', SHEDT_NameKana = 'ﾜｶﾒ ﾀﾛｳ'"));
    ASSERT_EQ(db.Long("SELECT NCNTT_CurrentAdjustYear FROM NCNTT"), 2025);
    employees = db.Long("SELECT count(*) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    const std::string of = "SELECT SHEDT_Name FROM SHEDT WHERE SHEDT_ShainID = (SELECT %s(NDATT_ShainID) FROM NDATT "
                           "WHERE NDATT_NenchoYY = 2025)";
    first = db.Text(std::string(of).replace(of.find("%s"), 2, "min"));
    last = db.Text(std::string(of).replace(of.find("%s"), 2, "max"));
  }
  ASSERT_GT(employees, 0);
  ASSERT_FALSE(first.empty());
  const std::string out = root_ + "/houtei-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  const std::string win = OnDriveZ(out);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "F6", "space"}));
  Shot(dlg, "e2e-k090-houtei-dlg.png");
  ASSERT_TRUE(Press(dlg, {"F8"}));
  // The all-employees question (and the personal-number one, where the
  // company's numbers are locked) answered yes, up to the folder.
  const std::string confirmTitle = wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力");
  Window confirm = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if ((confirm = Client(confirmTitle, 200)) != 0) return true;
        AnswerProgramBox();
        return false;
      },
      30000))
      << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, win));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  // The recount notice, once, before the writer's progress (titled alike).
  Window notice = 0;
  ASSERT_TRUE(WaitFor([&] { return (notice = ProgramBox()) != 0; }, 30000)) << "no recount notice";
  Shot(notice, "e2e-k090-houtei-notice.png");
  AnswerProgramBox();
  const std::string endTitle = wp::Cp932ToUtf8("電子申告 申告・申請処理終了");
  Window end = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        return (end = Client(endTitle, 200)) != 0;
      },
      90000))
      << "the completion did not open" << OnScreen();
  Shot(end, "e2e-k090-houtei-end.png");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find(wp::Cp932ToUtf8("_法定調書合計表_")), std::string::npos) << files[0];
  int slips = 0;
  EXPECT_EQ(efilingcheck::CheckHouteiFile(files[0], &slips), "");
  EXPECT_EQ(slips, employees);
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(first), std::string::npos) << "no slip of " << first;
  EXPECT_NE(text.str().find(last), std::string::npos) << "no slip of " << last;
  {
    CompanyFile db(dbFile);
    EXPECT_FALSE(db.Text("SELECT COMPT_EtaxOutputDatetimeHoutei FROM COMPT").empty()) << "no output date stored";
  }
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// Each slip of a statutory-report file read by the strict parse: the
// employee's code (DID00020) and the personal number of its DID00030
// ("" when the slip has none); `problems` gets the parser's findings.
std::map<std::string, std::string> SlipNumbers(const std::string& file, std::string* problems) {
  std::map<std::string, std::string> out;
  xmlDocPtr doc = xmlstrict::Read(file, problems);
  if (!doc) return out;
  auto named = [](xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
  };
  auto text = [](xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string t = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return t;
  };
  std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
    for (; n; n = n->next) {
      if (named(n, "DID00000")) {
        std::string code, number;
        for (xmlNodePtr c = n->children; c; c = c->next) {
          if (named(c, "DID00020")) code = text(c);
          if (named(c, "DID00030"))
            for (xmlNodePtr g = c->children; g; g = g->next)
              if (named(g, "kojinbango") && g->ns && g->ns->prefix &&
                  std::strcmp(reinterpret_cast<const char*>(g->ns->prefix), "gen") == 0)
                number = text(g);
        }
        out[code] = number;
        continue;
      }
      walk(n->children);
    }
  };
  walk(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return out;
}

// 個人番号の出力 of the filing dialog by X input, on the generated company
// whose user handles personal numbers behind a password and two of whose
// employees have numbers stored through the personal-number manager.
// The statutory summary (Down, F6 and Space tick the company): a click on
// the company's 個人番号の出力 opens the manager's password dialog; Esc
// there, and F8 tells the clerk that the numbers stay locked (Enter: go
// on), and the file goes out without a number. A second click, the user's
// password typed: F8 asks nothing of numbers, and the file carries the
// stored numbers on those two employees' slips and on nobody else's.
TEST_F(EndToEndWm, ElectronicFilingPersonalNumbersThroughThePasswordByClicks) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string home = root_ + "/home";
  const std::string dbFile = FindCompanyFile(home);
  ASSERT_FALSE(dbFile.empty());
  std::string mngFile;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home))
    if (e.path().filename().string().rfind("KKVR25MNGDB", 0) == 0 && e.path().extension() == ".mdf")
      mngFile = e.path().string();
  ASSERT_FALSE(mngFile.empty());
  const char* kPassword = "wmpass9";
  {
    // The user handles personal numbers and logs in with a password, kept
    // as the user object keeps it.
    StKRYSINFO clear{}, stored{};
    std::snprintf(clear.Password, sizeof clear.Password, "%s", kPassword);
    ASSERT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    ASSERT_EQ(stored.Password[0], '\x01');
    CompanyFile mng(mngFile);
    ASSERT_TRUE(mng.ok());
    ASSERT_EQ(mng.Long("SELECT count(*) FROM KRYST"), 1);
    ASSERT_TRUE(mng.Exec(std::string("UPDATE KRYST SET KRYST_MyNumUser = 1, KRYST_Password = char(1) || '") +
                         (stored.Password + 1) + "'"));
    StKRYSINFO back{};
    std::snprintf(back.Password, sizeof back.Password, "%s", mng.Text("SELECT KRYST_Password FROM KRYST").c_str());
    ASSERT_EQ(_CSysUser::CheckPassword(&back, kPassword), 1) << "the stored row does not take the password";
  }
  // Valid numbers by the published check digit: the first eleven digits
  // from the right weighted 2,3,4,5,6,7,2,3,4,5,6 give 212 for both,
  // 212 mod 11 = 3, and 11 - 3 = 8 is the twelfth digit.
  const std::string numbers[2] = {"123456789018", "987654321018"};
  long ids[2] = {0, 0};
  long employees = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
    ASSERT_TRUE(db.Exec("DELETE FROM NTLKT"));
    ASSERT_TRUE(db.Insert("NTLKT", {{"NenchoYY", "2025"}}));
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_Address1 = '東京都新宿区西新宿', SHEDT_NameKana = 'ﾜｶﾒ ﾀﾛｳ'"));
    employees = db.Long("SELECT count(*) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ids[0] = db.Long("SELECT min(NDATT_ShainID) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ids[1] = db.Long("SELECT max(NDATT_ShainID) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ASSERT_GT(ids[1], ids[0]);
    // Only the test's numbers are the employees' own.
    ASSERT_TRUE(db.Exec("DELETE FROM MNHTT"));
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    ClGyomuMgr::Instance()->SetCompany(1, "");
    for (int i = 0; i < 2; ++i) {
      char guid[39] = {};
      ASSERT_EQ(ClNumMgr::Instance()->SetMyNum(numbers[i].c_str(), guid), 0);
      ASSERT_TRUE(db.Insert("MNHTT", {{"ShainID", std::to_string(ids[i])},
                                      {"DispOrder", std::to_string(ClNumMgr::kOwnNumber)},
                                      {"PeriodEnd", std::to_string(ClNumMgr::kOpenEnd)},
                                      {"GUID", std::string("'") + guid + "'"},
                                      {"InputOrNot", "1"}}));
    }
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    ClNumMgr::Release();
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
  }
  ASSERT_GT(employees, 2);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr, kPassword));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "F6", "space"}));
  Shot(dlg, "e2e-k090-mynum-dlg.png");
  const std::string passTitle = wp::Cp932ToUtf8("マイナンバー パスワード認証");
  // Line 1, column 0 of the first company's row, where the grid's three
  // header lines end (the dialog's own pixels).
  auto clickNumbers = [&] {
    if (Xdotool({"mousemove", "--window", std::to_string(dlg), "86", "162", "click", "1"}) != 0) return Window(0);
    return Client(passTitle, 30000);
  };
  // F8 to the completion, the boxes on the way answered with Enter (their
  // ids in `told`); the one file written into `out`.
  auto run = [&](const std::string& out, std::vector<long>* told) {
    std::string file;
    [&] {
      ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
      const size_t from = Boxes().size();
      ASSERT_TRUE(Press(dlg, {"F8"}));
      Window confirm = 0;
      ASSERT_TRUE(WaitFor(
          [&] {
            if ((confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 200)) != 0) return true;
            AnswerProgramBox();
            return false;
          },
          30000))
          << "the output folder did not open" << OnScreen();
      const std::vector<std::string> boxes = Boxes();
      for (size_t i = from; i < boxes.size(); ++i) told->push_back(std::atol(boxes[i].c_str()));
      ASSERT_TRUE(Retype(confirm, OnDriveZ(out)));
      ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
      Window notice = 0;
      ASSERT_TRUE(WaitFor([&] { return (notice = ProgramBox()) != 0; }, 30000)) << "no recount notice";
      AnswerProgramBox();
      Window end = 0;
      ASSERT_TRUE(WaitFor([&] { return (end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 200)) != 0; }, 90000))
          << "the completion did not open" << OnScreen();
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
      ASSERT_EQ(files.size(), 1u);
      file = files[0];
      ASSERT_TRUE(Press(end, {"Escape"}));
      ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000)) << OnScreen();
    }();
    return file;
  };
  char code[2][16];
  for (int i = 0; i < 2; ++i) std::snprintf(code[i], sizeof code[i], "%06ld", ids[i]);

  // Cancelled: told before the folder, the file without a number.
  Window pass = clickNumbers();
  ASSERT_NE(pass, 0u) << "個人番号の出力 opened no password dialog" << OnScreen();
  Shot(pass, "e2e-k090-mynum-pass.png");
  ASSERT_TRUE(Press(pass, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Client(passTitle, 200) == 0; }, 20000));
  std::vector<long> told;
  const std::string locked = run(root_ + "/houtei-locked", &told);
  ASSERT_FALSE(locked.empty());
  EXPECT_NE(std::find(told.begin(), told.end(), 25600), told.end())
      << "the clerk was not told the numbers stay out: " << ::testing::PrintToString(told);
  std::string problems;
  std::map<std::string, std::string> slips = SlipNumbers(locked, &problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(static_cast<long>(slips.size()), employees);
  for (const auto& [who, number] : slips) EXPECT_EQ(number, "") << who << " has a number without the password";
  EXPECT_EQ(xmlstrict::Lint(locked), "");

  // The password typed: nothing asked of numbers, the stored ones filed.
  pass = clickNumbers();
  ASSERT_NE(pass, 0u) << "the second click opened no password dialog" << OnScreen();
  ASSERT_TRUE(TypeIn(pass, kPassword));
  ASSERT_TRUE(Press(pass, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Client(passTitle, 200) == 0; }, 20000)) << "the password was refused" << OnScreen();
  Shot(dlg, "e2e-k090-mynum-given.png");
  told.clear();
  const std::string given = run(root_ + "/houtei-given", &told);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(std::find(told.begin(), told.end(), 25600), told.end()) << "asked of numbers after the password";
  slips = SlipNumbers(given, &problems);
  EXPECT_EQ(problems, "");
  int checked = 0;
  EXPECT_EQ(efilingcheck::CheckHouteiFile(given, &checked), "");
  EXPECT_EQ(checked, employees);
  EXPECT_EQ(xmlstrict::Lint(given), "");
  EXPECT_EQ(static_cast<long>(slips.size()), employees);
  for (const auto& [who, number] : slips) {
    if (who == code[0])
      EXPECT_EQ(number, numbers[0]);
    else if (who == code[1])
      EXPECT_EQ(number, numbers[1]);
    else
      EXPECT_EQ(number, "") << who << " has a number nobody stored";
  }
  EXPECT_EQ(slips.count(code[0]) + slips.count(code[1]), 2u) << "a slip of a numbered employee is missing";
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The company filing information 9055 from the filing dialog by keys: F3
// opens it on the company, Tab goes to the tax office, Down takes the next
// office of the prefecture, F12 stores it in the company's row on disk;
// reopened, the dialog holds the stored office (F12 there stores what it
// shows, and the row keeps the office).
TEST_F(EndToEndWm, ElectronicFilingCompanyInformationByKeys) {
  std::string dbFile;
  Window dlg = 0, info = 0;
  ASSERT_NO_FATAL_FAILURE(FilingInfoOfTheGeneratedCompany("東京都千代田区九段南１－１", "麹町", "01101", "e2e-k090-info.png",
                                                          &dbFile, &dlg, &info));
  auto office = [&] { return StoredOffice(dbFile); };
  const std::string infoTitle = wp::Cp932ToUtf8("電子申告 修正");
  // Address 2, the four parts of the id, the eLTAX id, the prefecture.
  std::vector<std::string> keys = {"--delay", "150"};
  for (int i = 0; i < 8; ++i) keys.push_back("Tab");
  keys.push_back("Down");
  ASSERT_TRUE(Press(info, keys));
  Shot(info, "e2e-k090-info-changed.png");
  ASSERT_TRUE(Press(info, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("神田 01102"));
  EXPECT_TRUE(WaitFor([&] { return Logged("\t8090\t25601\t2", ""); }, 15000)) << "no log of the change";
  info = FilingInfo(dlg, "e2e-k090-info-again.png");
  ASSERT_NE(info, 0u) << "the filing information did not open again";
  ASSERT_TRUE(Press(info, {"--delay", "300", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("神田 01102")) << "the office shown again was not the stored one";
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// 9055 by keys on a company whose tax office the list lacks: F3 and F12
// keep it; the number typed over (nine Tabs reach 署番号) is stored and is
// the office of the next withholding-tax file.
TEST_F(EndToEndWm, ElectronicFilingKeepsAndTakesAnOfficeTheListLacksByKeys) {
  std::string dbFile;
  Window dlg = 0, info = 0;
  ASSERT_NO_FATAL_FAILURE(FilingInfoOfTheGeneratedCompany("北海道札幌市中央区大通西１", "札幌中", "01234",
                                                          "e2e-k090-info-unlisted.png", &dbFile, &dlg, &info));
  auto office = [&] { return StoredOffice(dbFile); };
  const std::string infoTitle = wp::Cp932ToUtf8("電子申告 修正");
  ASSERT_TRUE(Press(info, {"--delay", "300", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("札幌中 01234")) << "the unlisted office was not kept";
  info = FilingInfo(dlg, "e2e-k090-info-unlisted-again.png");
  ASSERT_NE(info, 0u) << "the filing information did not open again";
  std::vector<std::string> keys = {"--delay", "150"};
  for (int i = 0; i < 9; ++i) keys.push_back("Tab");
  for (const char* k : {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "0", "1", "2", "3", "5"})
    keys.push_back(k);
  ASSERT_TRUE(Press(info, keys));
  Shot(info, "e2e-k090-info-typed.png");
  ASSERT_TRUE(Press(info, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("札幌中 01235"));
  const std::string out = root_ + "/etax-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "F5", "F8"}));
  Window confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 30000);
  ASSERT_NE(confirm, 0u) << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, OnDriveZ(out)));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  Window end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 60000);
  ASSERT_NE(end, 0u) << "the completion did not open";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(etaxcheck::Check(files[0]).problems.empty());
  EXPECT_EQ(xmlstrict::Lint(files[0]), "");
  std::ifstream in(files[0], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<gen:zeimusho_CD>01235</gen:zeimusho_CD>"), std::string::npos) << text.substr(0, 2000);
  EXPECT_NE(text.find(wp::Cp932ToUtf8("<gen:zeimusho_NM>札幌中</gen:zeimusho_NM>")), std::string::npos);
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The salary-payment reports by keys on the generated company: the eLTAX
// procedure chosen (Down twice), F5 ticks the ready companies, F8 starts;
// the questions before the folder answered Yes ("y"), among them the
// header fields the agency refuses (the receiving offices' short codes
// are not known here), the folder typed into 9194. One file per
// municipality of the year, each passing xmllint and the strict
// namespace-aware parse with its forms in the KOJIN_TOKUCYO namespace,
// every employee of the year in exactly one file, each record's pay and
// tax those of the employee's year-end row; the completion's log does not
// report plain success.
TEST_F(EndToEndWm, ElectronicFilingWritesTheSalaryPaymentReportsByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  // The employees of the year the report files: a complete year-end row
  // on a municipality of the master, by id.
  const std::string filed =
      "FROM NDATT N INNER JOIN SHEDT S ON S.SHEDT_ShainID = N.NDATT_ShainID INNER JOIN AREAT A ON A.AREAT_KenCode = "
      "N.NDATT_SokatsuhyoGlobalAreaCode AND A.AREAT_AreaCode = N.NDATT_SokatsuhyoLocalAreaCode WHERE N.NDATT_NenchoYY "
      "= 2025 AND N.NDATT_ZeihyoType IS NOT NULL AND S.SHEDT_ShainType IS NOT NULL AND N.NDATT_NenchoType IS NOT NULL "
      "AND N.NDATT_TotalPayTotal IS NOT NULL AND COALESCE(N.NDATT_SyukeiFlag, 0) = 0";
  long employees = 0, areas = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_EltaxUserId = 'wm0001', COMPT_ZeimusyoName = '四谷', "
                        "COMPT_EltaxOutput = 0"));
    ASSERT_TRUE(db.Exec("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = 2025"));
    employees = db.Long("SELECT count(*) " + filed);
    areas = db.Long("SELECT count(*) FROM (SELECT DISTINCT N.NDATT_SokatsuhyoGlobalAreaCode, "
                    "N.NDATT_SokatsuhyoLocalAreaCode " + filed + ") Q");
  }
  ASSERT_GT(employees, 0);
  ASSERT_GT(areas, 1);
  const std::string out = root_ + "/eltax-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "Down", "F5"}));
  Shot(dlg, "e2e-k090-dlg-eltax.png");
  const size_t boxes = Boxes().size();
  ASSERT_TRUE(Press(dlg, {"F8"}));
  const std::string folderTitle = wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力");
  Window confirm = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Window box = ProgramBox()) {
          (void)Press(box, {"y"});
          (void)Unmapped(box, 15000);
        }
        return (confirm = Client(folderTitle, 200)) != 0;
      },
      60000))
      << "the output folder did not open" << OnScreen();
  EXPECT_TRUE(Traced(boxes, 25625)) << "the header fields were not named before the folder";
  ASSERT_TRUE(Retype(confirm, OnDriveZ(out)));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  const std::string endTitle = wp::Cp932ToUtf8("電子申告 申告・申請処理終了");
  Window end = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Window box = ProgramBox()) (void)Press(box, {"Return"});
        return (end = Client(endTitle, 200)) != 0;
      },
      120000))
      << "the completion did not open" << OnScreen();
  Shot(end, "e2e-k090-eltax-end.png");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(static_cast<long>(files.size()), areas) << "one file per municipality";
  std::map<long, int> seen;
  for (const std::string& f : files) {
    EXPECT_NE(f.find("wm0001_001_"), std::string::npos) << f;
    EXPECT_EQ(xmlstrict::Lint(f), "") << f;
    EXPECT_EQ(eltaxcheck::CheckFile(f, 2025), "") << f;
    eltaxcheck::Xml x(f);
    ASSERT_TRUE(x.Ok()) << x.Problems();
    EXPECT_EQ(x.Num("count(//k:*[starts-with(local-name(), 'R0502A')])"), 2) << f;
    CompanyFile db(dbFile);
    for (const std::string& record : x.All("//k:ABP00200")) {
      const std::vector<std::string> v = eltaxcheck::RecordTable::Split(record);
      ASSERT_GT(v.size(), 137u);
      const long id = std::atol(v[137].c_str());
      ++seen[id];
      const std::string row = " FROM NDATT WHERE NDATT_NenchoYY = 2025 AND NDATT_ShainID = " + std::to_string(id);
      EXPECT_EQ(v[16], db.Text("SELECT CAST(NDATT_TotalPayTotal AS INTEGER)" + row)) << id;
      EXPECT_EQ(v[20], db.Text("SELECT CAST(CASE WHEN NDATT_NenchoType = 1 AND NDATT_ZeihyoType = 1 AND "
                               "NDATT_TotalPayTotal <= 20000000 THEN NDATT_KakuteiYearTaxKin ELSE NDATT_TotalncomeTax "
                               "END AS INTEGER)" + row))
          << id;
    }
  }
  EXPECT_EQ(static_cast<long>(seen.size()), employees) << "every employee of the year";
  for (const auto& [id, times] : seen) EXPECT_EQ(times, 1) << id << " is in more than one file";
  {
    CompanyFile db(dbFile);
    EXPECT_EQ(db.Long("SELECT count(*) FROM COMPT WHERE COMPT_EltaxOutputDatetimeSokatu IS NOT NULL"), 1);
  }
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

}  // namespace
