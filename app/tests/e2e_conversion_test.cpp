// End to end: the older products' data: a first start's conversion of older
// installations (payroll, personnel, both merged), their backups restored and
// export files imported.
#include "ClBkupCab.h"
#include "ConvQelInstallFixture.h"
#include "DataVersions.h"
#include "OlderExportFiles.h"
#include "db/sha256.h"
#include "wm_earlierexport.h"

#include "E2eFixture.h"

namespace {

// A first start on a data root where version 20 of the payroll product
// left two companies: the confirmation (24000) takes F12, the conversion
// shows its progress and ends with 32001, which takes Enter; the log-in of
// the converted users takes Enter, the frame opens that user's company and
// the data selection lists both converted companies.
TEST_F(EndToEndWm, FirstStartConvertsAnOlderInstallation) { ASSERT_NO_FATAL_FAILURE(FirstStartConverts(20)); }
// The same of version 10, whose menu's form indexes are checked against
// the report settings: the program has installed them by then.
TEST_F(EndToEndWm, FirstStartConvertsVersionTen) { ASSERT_NO_FATAL_FAILURE(FirstStartConverts(10)); }

// Esc at the first start's question about the older data: the program
// ends with its notice (10600), shown in front of the splash (the top
// window of the display), and taken with Enter.
TEST_F(EndToEndWm, CancelAtTheFirstStartsQuestionShowsItsNoticeInFront) {
  const std::string home = root_ + "/home";
  wmtest::OlderInstallSpec spec;
  spec.version = 20;
  OnDataRoot(home, [&] { WithDataManager([&](_CSysDB* sys) { convtest::WriteOlderInstallation(home, sys, spec); }); });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  const size_t from = Boxes().size();
  ASSERT_TRUE(Press(confirm, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Traced(from, 10600); }, 60000)) << "no notice of the cancel: " << Situation();
  Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = ProgramBox()) != 0; }, 30000)) << Situation();
  // The viewable top-level windows in stacking order, the top last: the
  // box's (or the frame the window manager put round it) is the top.
  bool inFront = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        Window root, parent, *kids = nullptr;
        unsigned n = 0;
        XSync(dpy_, False);
        if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n)) return false;
        Window top = 0;
        for (unsigned i = 0; i < n; ++i) {
          XWindowAttributes a{};
          // The window manager's 1×1 helper off the screen shows nothing.
          if (XGetWindowAttributes(dpy_, kids[i], &a) && a.map_state == IsViewable && a.width > 1 && a.height > 1)
            top = kids[i];
        }
        if (kids) XFree(kids);
        Window r2, p2, *inner = nullptr;
        unsigned m = 0;
        inFront = top == box;
        if (!inFront && top && XQueryTree(dpy_, top, &r2, &p2, &inner, &m))
          for (unsigned j = 0; j < m; ++j) inFront = inFront || inner[j] == box;
        if (inner) XFree(inner);
        return inFront;
      },
      15000))
      << "the notice is not the top window: " << Situation();
  Shot(DefaultRootWindow(dpy_), "e2e-first-start-cancelled.png");
  ASSERT_TRUE(Press(box, {"Return"}));
  const int rc = Reap(app_, 30000);
  EXPECT_GE(rc, 0) << "the program did not end after the notice";
  if (rc >= 0) app_ = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home))
    EXPECT_NE(e.path().filename().string().rfind("KKVR25", 0), 0u) << "made: " << e.path();
}

}  // namespace

void e2e::EndToEndWm::FirstStartConverts(int version) {
  const std::string home = root_ + "/home";
  wmtest::OlderInstallSpec spec;
  spec.version = version;
  OnDataRoot(home, [&] { WithDataManager([&](_CSysDB* sys) { convtest::WriteOlderInstallation(home, sys, spec); }); });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  const std::string of = version == 20 ? "" : "-" + std::to_string(version);
  Shot(confirm, ("e2e-first-start-confirm" + of + ".png").c_str());
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const Window frame = ConvertedToTheSelection("データコンバートが完了しました。", "旧二株式会社",
                                               ("e2e-first-start-selection" + of + ".png").c_str());
  ASSERT_NE(frame, 0u);
  // On disk: both companies catalogued, at this build's data version.
  const std::string dbFile = FindCompanyFile(home);
  ASSERT_FALSE(dbFile.empty());
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB00"), 8, "MNGDB");
  CompanyFile mngDb(mngFile);
  ASSERT_TRUE(mngDb.ok()) << mngFile;
  EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 2);
  EXPECT_FALSE(Exists(home + "/settings/convert.journal"));
}

namespace {

// A first start on a data root where the personnel product left two
// companies of its own: the confirmation (24000) takes F12; the
// closing-day and pay-day dialog (24006) asks each company's settings and
// takes, for the first, closing on the 15th, pay on the 10th of the next
// month by the closing day, its year's dates shown; OK, the progress, the
// completion that asks to check the pay rules (32002), the log-in, and the
// data selection of both companies; on disk the first company's pay
// calendar and company row hold what was typed.
TEST_F(EndToEndWm, FirstStartConvertsThePersonnelProductsCompanies) {
  const std::string home = root_ + "/home";
  OnDataRoot(home, [&] { convtest::WritePersonnelInstallation(home, "", false); });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名：人事一株式会社"), 60000);
  ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(info)}), 0);
  // Each column's list drops with Space over the cursor cell; Home, Down
  // and Enter choose: closing day 15, pay day 10, the next month, by the
  // closing day.
  auto choose = [&](int pos) {
    std::vector<std::string> keys = {"key", "--delay", "60", "space", "Home"};
    for (int i = 0; i < pos; ++i) keys.push_back("Down");
    keys.push_back("Return");
    return Xdotool(keys) == 0;
  };
  ASSERT_TRUE(choose(14));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(9));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(1));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(0));
  Shot(info, "e2e-first-start-convinfo.png");
  // The whole screen: nothing lies over the dialog.
  if (HDC screen = SettledGrab(DefaultRootWindow(dpy_))) {
    Keep(screen, "e2e-first-start-convinfo-screen.png");
    DeleteDC(screen);
  }
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "人事二株式会社",
                                               "e2e-first-start-personnel-selection.png");
  ASSERT_NE(frame, 0u);
  // On disk: the new company files (not the source's of the same number).
  std::string company, second, mngFile;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".mdf") continue;
    if (name.rfind("KKVR25SRVDB001", 0) == 0) company = e.path().string();
    if (name.rfind("KKVR25SRVDB002", 0) == 0) second = e.path().string();
    if (name.rfind("KKVR25MNGDB", 0) == 0) mngFile = e.path().string();
  }
  ASSERT_FALSE(company.empty());
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(mngFile.empty());
  CompanyFile mngDb(mngFile);
  ASSERT_TRUE(mngDb.ok()) << mngFile;
  EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 2);
  CompanyFile db(company);
  ASSERT_TRUE(db.ok()) << company;
  // April's pay month closes on 4/15 and pays on 5/10.
  EXPECT_EQ(db.Text("SELECT PCLDT_CloseDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-15");
  EXPECT_EQ(db.Text("SELECT PCLDT_PayDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-05-10");
  EXPECT_EQ(db.Long("SELECT COMPT_PayYMKijun FROM COMPT"), 1) << "by the closing day";
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  // The second kept the dialog's defaults: closing on the 20th, pay on the
  // 25th of the same month, by the pay day.
  CompanyFile other(second);
  ASSERT_TRUE(other.ok()) << second;
  EXPECT_EQ(other.Text("SELECT PCLDT_CloseDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-20");
  EXPECT_EQ(other.Text("SELECT PCLDT_PayDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-25");
  EXPECT_EQ(other.Long("SELECT COMPT_PayYMKijun FROM COMPT"), 0);
  EXPECT_FALSE(Exists(home + "/settings/convert.journal"));
}

// The older products' backups handed to the program: the payroll
// product's backup cabinet at データ復元, with the personnel product's
// cabinet of the same company named at the question that asks for it,
// and the payroll product's export file at データインポート each become a
// company of the next number, named by the box that ends them; データ選択
// lists them under the company's name, and the employee screen shows the
// backups' employees (one both products hold once). The clerk's files
// stay as they were.
TEST_F(EndToEndWm, OlderBackupsBecomeCompaniesAtRestoreAndImport) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string home = root_ + "/home", docs = home + "/drives/c/Users/Documents/Wagemont";
  std::string cabSha, fileSha;
  {
    const convtest::OlderExportPair files =
        convtest::OlderExportFilesOf(root_ + "/older", "旧給与株式会社", {{1, "給与一郎"}, {2, "給与二郎"}, {3, "給与三郎"}},
                                     {{3, "人事三郎"}, {4, "人事四郎"}});
    ASSERT_FALSE(HasFailure());
    std::filesystem::create_directories(docs + "/older");
    std::ofstream(docs + "/older/zamexp.tmp", std::ios::binary) << files.payroll;
    std::ofstream(docs + "/older/qelexp.tmp", std::ios::binary) << files.personnel;
    std::ofstream(docs + "/older.kxp", std::ios::binary) << files.payroll;
    // The cabinet as the older product's backup wrote it.
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    ClBkupCab cab;
    EXPECT_EQ(cab.CreateFromFile("C:\\Users\\Documents\\Wagemont\\older.cab",
                                 "C:\\Users\\Documents\\Wagemont\\older\\zamexp.tmp"),
              1);
    EXPECT_EQ(cab.CreateFromFile("C:\\Users\\Documents\\Wagemont\\olderqel.cab",
                                 "C:\\Users\\Documents\\Wagemont\\older\\qelexp.tmp"),
              1);
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
    std::filesystem::remove_all(docs + "/older");
    cabSha = wpdb::Sha256(Slurp(docs + "/older.cab")) + wpdb::Sha256(Slurp(docs + "/olderqel.cab"));
    fileSha = wpdb::Sha256(Slurp(docs + "/older.kxp"));
  }
  auto exactly = [&](const std::string& title, long ms) {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (name == title && w != frame) found = w;
          return found != 0;
        },
        ms);
    return found;
  };
  // A box of `id` shown after `from`, answered with `key`.
  auto answer = [&](const char* id, size_t from, const char* key, const char* shot) {
    const bool told = WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].rfind(std::string(id) + "\t", 0) == 0) return true;
          return false;
        },
        120000);
    Window box = exactly("Wagemont", 10000);
    if (!told || !box) {
      Shot(DefaultRootWindow(dpy_), "e2e-older-not-told.png");
      return false;
    }
    if (shot) Shot(DefaultRootWindow(dpy_), shot);
    return Xdotool({"windowactivate", "--sync", std::to_string(box)}) == 0 && Xdotool({"key", key}) == 0;
  };
  std::string mngFile = FindCompanyFile(home);
  ASSERT_FALSE(mngFile.empty());
  const std::string firstFile = mngFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  auto employees = [&](long no, long count) {
    std::string f = firstFile;
    char part[16];
    std::snprintf(part, sizeof part, "SRVDB%03ld", no);
    f.replace(f.find("SRVDB001"), 8, part);
    CompanyFile db(f);
    std::vector<std::string> names;
    if (!db.ok()) return names;
    for (long id = 1; id <= count; ++id)
      names.push_back(db.Text("SELECT SHEDT_Name FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(id)));
    return names;
  };
  std::vector<std::string> want = {wp::Cp932ToUtf8("給与一郎"), wp::Cp932ToUtf8("給与二郎"),
                                   wp::Cp932ToUtf8("給与三郎")};
  // The selection and the employee screen of the open company.
  auto lookAt = [&](const char* selection, const char* list) {
    ASSERT_TRUE(Choose("ファイル", "データ選択"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
    Shot(frame, selection);
    CloseAllButTheFrame(frame);  // the selection closes; whether anything showed is not asked
    ASSERT_TRUE(Choose("人事", "社員履歴設定"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the employee screen did not open: " << [&] {
      Shot(DefaultRootWindow(dpy_), "e2e-older-no-employees.png");
      std::string all;
      for (const std::string& b : Boxes()) all += b;
      return all;
    }();
    usleep(1500 * 1000);  // the list arrives on its worker
    Shot(frame, list);
    CloseScreen(frame, "the employee screen");
  };

  // データ復元 of the cabinet, the personnel cabinet named after it.
  size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  Window dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\older.cab"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("32006", from, "Return", "e2e-older-restore-ask.png")) << "the personnel cabinet was not asked for";
  Window second = 0;
  ASSERT_TRUE(WaitFor([&] { return (second = exactly(wp::Cp932ToUtf8("データ復元"), 100)) != 0; }, 30000))
      << "no file dialog for the personnel cabinet";
  ASSERT_TRUE(Retype(second, "C:\\Users\\Documents\\Wagemont\\olderqel.cab"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("10620", from, "Return", "e2e-older-restore-made.png"))
      << "the restore did not name its company: " << [&] {
           std::string all;
           for (const std::string& b : Boxes()) all += b;
           return all;
         }();
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000));
  {
    std::vector<std::string> both = want;
    both.push_back(wp::Cp932ToUtf8("人事四郎"));
    EXPECT_EQ(employees(2, 4), both);
  }
  ASSERT_NO_FATAL_FAILURE(lookAt("e2e-older-restore-selection.png", "e2e-older-restore-employees.png"));

  // データインポート of the export file.
  from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データインポート"));
  dlg = Client(wp::Cp932ToUtf8("データインポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\older.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("10620", from, "Return", "e2e-older-import-made.png")) << "the import did not name its company";
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000));
  EXPECT_EQ(employees(3, 3), want);
  ASSERT_NO_FATAL_FAILURE(lookAt("e2e-older-import-selection.png", "e2e-older-import-employees.png"));

  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 3);
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT WHERE KDBKT_CompanyId IN (2, 3) AND KDBKT_RVN_Mode = 0 AND "
                     "KDBKT_Text1 = '" + wp::Cp932ToUtf8("旧給与株式会社") + "'"),
            2);
  EXPECT_EQ(wpdb::Sha256(Slurp(docs + "/older.cab")) + wpdb::Sha256(Slurp(docs + "/olderqel.cab")), cabSha);
  EXPECT_EQ(wpdb::Sha256(Slurp(docs + "/older.kxp")), fileSha);
  for (const char* leaf : {"tempBkupZam", "tempBkupQel", "tempBkupChk"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(firstFile).parent_path() / leaf)) << leaf;
}

// A first start on a data root where both older products left one
// company list (a payroll company paired with a personnel one, a payroll
// company alone, a personnel company alone): the confirmation (24000)
// takes F12, the closing-day dialog (24006) asks only the personnel-only
// company's settings and takes F12, the progress (caught showing the
// paired company's payroll employees "n/299"), the completion asking to
// check the pay rules, the log-in of the payroll ADMIN onto the paired
// company, the data selection of the three; the employee list of the
// paired company lists the employee only the personnel product held, with
// that product's address, in what it shows and what it exports (F9).
TEST_F(EndToEndWm, FirstStartMergesBothProductsCompanies) {
  const std::string home = root_ + "/home";
  // 300 employees in the paired company: 299 of the payroll product
  // (1, 2, 4 … 300), the personnel product's 2 and 3.
  constexpr int kPaired = 300, kPayrollRows = kPaired - 1;
  OnDataRoot(home, [&] {
    WithDataManager([&](_CSysDB* sys) { convtest::WriteMergedInstallation(home, sys, kPaired); });
  });
  ASSERT_FALSE(HasFatalFailure());
  // Mid-run the dialog shows the paired company's payroll employees one
  // by one, of three companies.
  const std::function<int(const char*)> caught = EmployeeRowsCatch(3, kPayrollRows);
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  Shot(confirm, "e2e-first-start-merged-confirm.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名：人事三"), 60000);
  ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
  Shot(info, "e2e-first-start-merged-convinfo.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(info)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const int at = caught("e2e-first-start-merged-progress.png");
  EXPECT_GE(at, 1);
  EXPECT_LE(at, kPayrollRows);
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "給与一株式会社",
                                               "e2e-first-start-merged-selection.png", at > 0);
  ASSERT_NE(frame, 0u);
  std::string mngFile, paired;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".mdf") continue;
    if (name.rfind("KKVR25MNGDB", 0) == 0) mngFile = e.path().string();
    if (name.rfind("KKVR25SRVDB001", 0) == 0) paired = e.path().string();
  }
  ASSERT_FALSE(mngFile.empty());
  ASSERT_FALSE(paired.empty());
  {
    CompanyFile mngDb(mngFile);
    ASSERT_TRUE(mngDb.ok()) << mngFile;
    EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 3);
    EXPECT_EQ(mngDb.Text("SELECT KDBKT_Text1 FROM KDBKT WHERE KDBKT_CompanyId = 3"), wp::Cp932ToUtf8("人事三株式会社"));
    CompanyFile db(paired);
    ASSERT_TRUE(db.ok()) << paired;
    EXPECT_EQ(db.Long("SELECT count(*) FROM SHEDT"), kPaired)
        << "employees 1, 2 and 4 on of the payroll side, 3 of the personnel one";
    EXPECT_EQ(db.Text("SELECT SHEDT_Address1 FROM SHEDT WHERE SHEDT_ShainID = 3"),
              wp::Cp932ToUtf8(wmtest::OlderInstallPersonnelAddress().c_str()));
  }
  // The paired company, first in the list and chosen, opened with 選択(S).
  ASSERT_TRUE(Press(frame, {"alt+s"}));
  usleep(1500 * 1000);
  ASSERT_TRUE(OpenedFromTheSelection(frame, "給与一株式会社")) << "選択(S) did not open the paired company";
  Shot(frame, "e2e-first-start-merged-opened.png");
  ASSERT_TRUE(Choose("人事", "社員一覧表"));
  Window search = Client(wp::Cp932ToUtf8("社員一覧表検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-first-start-merged-list.png");
  // The cursor onto employee 3's row and along it to the address columns.
  {
    std::vector<std::string> keys = {"--delay", "80", "Down", "Down"};
    for (int i = 0; i < 11; ++i) keys.push_back("Right");
    ASSERT_TRUE(Press(frame, keys));
  }
  Shot(frame, "e2e-first-start-merged-address.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員一覧.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員一覧.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"給与一郎", "給与二郎", "人事三郎", "給与300郎", "総社員数：300人"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // Employee 3's line carries the address stored.
  const size_t line = body.find("\n3,");
  ASSERT_NE(line, std::string::npos) << "no line of employee 3";
  const std::string third = body.substr(line + 1, body.find('\n', line + 1) - line - 1);
  EXPECT_NE(third.find("\"" + wmtest::OlderInstallPersonnelAddress() + "\""), std::string::npos)
      << "the personnel product's address: " << wp::Cp932ToUtf8(third.c_str());
}

// The paired company of the merged first start opened with 選択(S): the
// period bar shows the latest pay month and the processing month of the
// converted company (both 令和 8年 1月, the older payroll product's month
// after the year it paid), its pay group and the month buttons, as for a
// company made here (the reviewed picture of the bar); on disk the same
// month.
TEST_F(EndToEndWm, FirstStartMergedCompanyOpensOnItsPayPeriod) {
  ASSERT_NO_FATAL_FAILURE(MergedFirstStartAnswered());
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "給与一株式会社",
                                               "e2e-first-start-period-selection.png");
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(Press(frame, {"alt+s"}));
  ASSERT_TRUE(OpenedFromTheSelection(frame, "給与一株式会社")) << "選択(S) did not open the paired company";
  EXPECT_TRUE(Boxes().empty() || Boxes().back().find(wp::Cp932ToUtf8("給与規定や社員情報")) != std::string::npos)
      << "a box at the opening: " << Boxes().back();
  Shot(frame, "e2e-first-start-period-opened.png");
  // The bar below the menu: 最新給与月 令和 8年 1月, 給与処理月 with its
  // buttons and 令和 8年 1月給与, 支給グループ 標準グループ.
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, Caption{}, 0, 18, 760, 24, "first_start_merged_period", "convert"));
  std::string paired;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
    if (e.path().extension() == ".mdf" && e.path().filename().string().rfind("KKVR25SRVDB001", 0) == 0)
      paired = e.path().string();
  CompanyFile db(paired);
  ASSERT_TRUE(db.ok()) << paired;
  EXPECT_EQ(db.Long("SELECT PCNTT_CurrentPayYM FROM PCNTT WHERE PCNTT_SelectFlag = 1"), 202601);
  EXPECT_EQ(db.Long("SELECT NOWDT_PRNewYM FROM NOWDT"), 202601);
}

// This program's export file of an earlier data version (150000, made
// from the clerk's own データエクスポート as that build wrote it) at
// データインポート: the company of the next number, named by the box that
// ends it, listed in データ選択; on disk at this build's data version with
// its source version recorded (DLGIT 26000 branch 1 "150000").
TEST_F(EndToEndWm, EarlierVersionExportFileBecomesACompanyAtImport) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string home = root_ + "/home", docs = home + "/drives/c/Users/Documents/Wagemont";
  // A box of `id` shown after `from` (its line in the trace), answered
  // with Enter.
  auto told = [&](const char* id, size_t from) {
    return WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].rfind(std::string(id) + "\t", 0) == 0) {
              AnswerABox();
              return Clients().size() == 1;
            }
          return false;
        },
        120000);
  };
  size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データエクスポート"));
  Window dlg = Client(wp::Cp932ToUtf8("データエクスポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the export dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\now.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(told("10621", from)) << "the export did not say where its file went";
  const std::string earlier = wmtest::EarlierExportFile(Slurp(docs + "/now.kxp"), 150000);
  ASSERT_FALSE(earlier.empty()) << "no export file was written";
  std::ofstream(docs + "/v15.kxp", std::ios::binary) << earlier;

  from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データインポート"));
  dlg = Client(wp::Cp932ToUtf8("データインポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\v15.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  // An earlier version's file carries no end: the clerk is shown what it holds first.
  ASSERT_TRUE(told("10623", from)) << "the import did not show what the earlier file holds";
  ASSERT_TRUE(told("10624", from)) << "the import did not name its company: " << [&] {
    Shot(DefaultRootWindow(dpy_), "e2e-earlier-import-not-told.png");
    std::string all;
    for (const std::string& b : Boxes()) all += b;
    return all;
  }();
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
  Shot(frame, "e2e-earlier-import-selection.png");
  CloseAllButTheFrame(frame);

  std::string file = FindCompanyFile(home);
  ASSERT_FALSE(file.empty());
  std::string mngFile = file;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  file.replace(file.find("SRVDB001"), 8, "SRVDB002");
  CompanyFile db(file);
  ASSERT_TRUE(db.ok()) << file;
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(db.Text("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1"), "150000");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT WHERE KDBKT_CompanyId = 2 AND KDBKT_RVN_Mode = 0"), 1);
}

}  // namespace

namespace {

// The rows of a table as text, in their order on disk: what a close
// without an edit must leave as it was.
std::string ConvertedRows(CompanyFile& db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db.Handle(), ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &st, nullptr) !=
      SQLITE_OK)
    return "(no table " + table + ")";
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      out += t ? reinterpret_cast<const char*>(t) : "NULL";
      out += '|';
    }
    out += '\n';
  }
  sqlite3_finalize(st);
  return out;
}

// The boxes of an error (a negative message id) among those traced from
// `from` on, but those of `allowed`.
std::string ErrorBoxes(const std::vector<std::string>& boxes, size_t from, long allowed) {
  std::string all;
  for (size_t i = from; i < boxes.size(); ++i)
    if (!boxes[i].empty() && boxes[i][0] == '-' && boxes[i].rfind(std::to_string(allowed) + "\t", 0) != 0)
      all += boxes[i] + " | ";
  return all;
}

// Text and a number of each row a statement selects (UTF-8 as stored).
std::vector<std::pair<std::string, long long>> ConvertedPairs(CompanyFile& db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  std::vector<std::pair<std::string, long long>> out;
  if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out.emplace_back(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace

void e2e::EndToEndWm::ConvertedCompanyShows(Window frame, const std::string& dbFile) {
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok()) << dbFile;
  CloseAllButTheFrame(frame);  // the screens the start opened (the converted menu's direct menu)
  auto errors = [&](size_t from, long allowed = 0) { return ErrorBoxes(Boxes(), from, allowed); };
  // The text export (F9, then its F12) of the open screen, as the clerk's
  // file `name` holds it (CP932), once the export has closed again.
  auto exported = [&](const char* name) {
    std::filesystem::remove(OnDrives(wp::Cp932ToUtf8(name)));
    std::string body;
    if (!Press(frame, {"F9"})) return body;
    Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
    EXPECT_NE(text, 0u) << "F9 opened no text export";
    if (!text || !Press(text, {"F12"})) return body;
    std::string file;
    EXPECT_TRUE(WaitFor(
        [&] {
          file = OnDrives(wp::Cp932ToUtf8(name));
          return !file.empty() && Clients().size() == 1;
        },
        30000))
        << "no " << wp::Cp932ToUtf8(name) << " was written";
    return file.empty() ? body : Slurp(file);
  };

  // The pay tally of the latest month that holds pay rows, every employee
  // (全社員, Alt+W) also when paid nothing (Alt+Z clears the box): the
  // month chosen in both period lists, which list the months from the
  // newest (the company's latest pay month) back.
  const long latest = db.Long("SELECT coalesce(max(PHEDT_PayYM), 0) FROM PHEDT");
  const long newest = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT"), first = db.Long("SELECT NOWDT_StandardYM FROM NOWDT");
  const auto paid = ConvertedPairs(db, "SELECT SHEDT_Name, PHEDT_ShikyuKinTotal FROM PHEDT JOIN SHEDT ON SHEDT_ShainID = "
                                       "PHEDT_ShainID WHERE PHEDT_PayYM = " + std::to_string(latest) +
                                       " ORDER BY SHEDT_ShainID");
  EXPECT_EQ(static_cast<long>(paid.size()),
            db.Long("SELECT count(*) FROM PHEDT WHERE PHEDT_PayYM = " + std::to_string(latest)))
      << "a pay row of an employee the company does not hold";
  {
    SCOPED_TRACE("給与集計表");
    const size_t from = Boxes().size();
    ASSERT_TRUE(Choose("管理資料", "給与集計表"));
    Window cond = Client(wp::Cp932ToUtf8("給与集計表集計条件"), 30000);
    ASSERT_NE(cond, 0u) << "the conditions dialog did not open: " << Situation();
    if (latest > 0) {
      EXPECT_GE(latest, first) << "the latest month of pay is before the first month offered";
      EXPECT_LE(latest, newest) << "the latest month of pay is after the newest month offered";
    }
    std::vector<std::string> keys = {"--delay", "200", "alt+w", "alt+z", "alt+s"};
    const long back = latest > 0 ? (newest / 100 - latest / 100) * 12 + newest % 100 - latest % 100 : 0;
    // Enter on a list's month moves on to the next control: the second list.
    for (int list = 0; list < 2 && back > 0 && back < 24; ++list) {
      keys.push_back("alt+Down");
      for (long i = 0; i < back; ++i) keys.push_back("Down");
      keys.push_back("Return");
    }
    ASSERT_TRUE(Press(cond, keys));
    Shot(cond, "e2e-converted-k020-conditions.png");
    ASSERT_TRUE(Press(cond, {"F12"}));
    if (paid.empty()) {
      // Nobody paid (a company of the personnel product alone): the tally
      // says it finds nobody.
      EXPECT_TRUE(WaitFor(
          [&] {
            AnswerABox();
            return Traced(from, -25100) && Clients().size() == 1;
          },
          30000))
          << "no box for a tally of nobody: " << Situation();
      CloseAllButTheFrame(frame);
      EXPECT_EQ(errors(from, -25100), "");
    } else {
      ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
          << "the tally did not open: " << Situation();
      Shot(frame, "e2e-converted-k020.png");
      const std::string body = exported("給与集計表.txt");
      const std::vector<std::vector<std::string>> lines = CommaLines(body);
      ASSERT_GE(lines.size(), 3u) << wp::Cp932ToUtf8(body.c_str());
      size_t col = 0;
      for (size_t i = 0; i < lines[1].size(); ++i)
        if (lines[1][i] == "支給合計") col = i;
      ASSERT_NE(col, 0u) << wp::Cp932ToUtf8(body.c_str());
      std::vector<std::pair<std::string, long long>> listed;
      for (size_t l = 2; l < lines.size(); ++l) {
        if (lines[l].size() <= col || lines[l][0].rfind("＜", 0) == 0) continue;
        listed.emplace_back(wp::Cp932ToUtf8(lines[l][1].c_str()), std::stoll(lines[l][col]));
      }
      EXPECT_EQ(listed, paid) << wp::Cp932ToUtf8(body.c_str());
      ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the tally"));
      EXPECT_EQ(errors(from), "");
    }
  }

  // The personnel list: every employee the company holds, and their count.
  {
    SCOPED_TRACE("社員一覧表");
    const size_t from = Boxes().size();
    const auto employees = ConvertedPairs(db, "SELECT SHEDT_Name, SHEDT_ShainID FROM SHEDT ORDER BY SHEDT_ShainID");
    ASSERT_FALSE(employees.empty());
    ASSERT_TRUE(Choose("人事", "社員一覧表"));
    Window search = Client(wp::Cp932ToUtf8("社員一覧表検索"), 30000);
    ASSERT_NE(search, 0u) << "the search dialog did not open: " << Situation();
    ASSERT_TRUE(Press(search, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
        << "the list did not open: " << Situation();
    Shot(frame, "e2e-converted-j080.png");
    const std::string body = wp::Cp932ToUtf8(exported("社員一覧.txt").c_str());
    for (const auto& [name, id] : employees) EXPECT_NE(body.find(name), std::string::npos) << id << " " << name << "\n" << body;
    EXPECT_NE(body.find(wp::Cp932ToUtf8("総社員数：") + std::to_string(employees.size()) + wp::Cp932ToUtf8("人")),
              std::string::npos)
        << body;
    ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list"));
    EXPECT_EQ(errors(from), "");
  }

}

void e2e::EndToEndWm::ConvertedBonusLedgerCloses(Window frame, const std::string& dbFile) {
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok()) << dbFile;
  CloseAllButTheFrame(frame);
  auto errors = [&](size_t from) { return ErrorBoxes(Boxes(), from, 0); };
  ASSERT_GT(db.Long("SELECT count(*) FROM BHEDT"), 0) << "no bonus to list";
  // The ledger-form bonus entry, closed by F12 and then by its close box
  // without an edit: no error box, the bonus rows as they were.
  const char* const bonusTables[] = {"BHEDT", "BSKJT", "BKINT", "BBNKT", "BCNTT", "BCLDT"};
  std::string before;
  for (const char* t : bonusTables) before += ConvertedRows(db, t);
  for (const char* how : {"F12", "close box"}) {
    SCOPED_TRACE(std::string("賞与データ入力（台帳形式） closed by ") + how);
    const size_t from = Boxes().size();
    ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
    // Its questions before it opens (the spouse rules' review) answered yes.
    ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open: " << Situation();
    usleep(1000 * 1000);  // its employees arrive
    Shot(frame, (std::string("e2e-converted-r025-") + (how[0] == 'F' ? "f12" : "x") + ".png").c_str());
    if (how[0] == 'F') {
      ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));
    } else {
      ASSERT_TRUE(ClickCloseBox(frame));
      EXPECT_TRUE(WaitFor(
          [&] {
            AnswerABox();
            return !ChildCaption(frame).shown() && Clients().size() == 1;
          },
          kLoadedMs))
          << "the close box left the ledger entry open: " << Situation();
    }
    EXPECT_EQ(errors(from), "");
    std::string after;
    for (const char* t : bonusTables) after += ConvertedRows(db, t);
    EXPECT_EQ(after, before) << "the bonus rows changed";
  }
}

namespace {

// Each older installation the first start converts, on its own data root:
// the merged payroll-and-personnel one (its paired company), the personnel
// product's (its second company) and the payroll product's versions (the
// second company, the user's), started on X after the conversion by keys.
struct ConvertedKind {
  const char* tag;
  int version;  // 0 both products, -1 the personnel product
  const char* company;
  const char* done;
  int number;  // the company's database number
};
constexpr ConvertedKind kConvertedKinds[] = {
    {"Merged", 0, "給与一株式会社", "給与規定や社員情報を確認して下さい。", 1},
    {"Personnel", -1, "人事二株式会社", "給与規定や社員情報を確認して下さい。", 2},
    {"VersionNine", 9, "旧二株式会社", "データコンバートが完了しました。", 2},
    {"VersionTen", 10, "旧二株式会社", "データコンバートが完了しました。", 2},
    {"VersionEleven", 11, "旧二株式会社", "データコンバートが完了しました。", 2},
    {"VersionNineteen", 19, "旧二株式会社", "データコンバートが完了しました。", 2},
    {"VersionTwentyFour", 24, "旧二株式会社", "データコンバートが完了しました。", 2},
};

void PrintTo(const ConvertedKind& k, std::ostream* os) { *os << k.tag; }

class EndToEndWmConverted : public EndToEndWm, public ::testing::WithParamInterface<ConvertedKind> {
 protected:
  // The installation written and the program started on it, its
  // questions answered by keys up to the conversion's progress.
  void FirstStartOf(const ConvertedKind& k);
  // This program's company database `number` under `home`.
  static std::string ConvertedFile(const std::string& home, int number) {
    const std::string name = "KKVR25SRVDB00" + std::to_string(number);
    for (const auto& e : std::filesystem::recursive_directory_iterator(home))
      if (e.path().filename().string().rfind(name, 0) == 0 && e.path().extension() == ".mdf") return e.path().string();
    return "";
  }
};
INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndWmConverted, ::testing::ValuesIn(kConvertedKinds),
                         [](const ::testing::TestParamInfo<ConvertedKind>& i) { return std::string(i.param.tag); });

TEST_P(EndToEndWmConverted, TheConvertedCompanyShowsItsPayAndEmployees) {
  const ConvertedKind& k = GetParam();
  const std::string home = root_ + "/home";
  ASSERT_NO_FATAL_FAILURE(FirstStartOf(k));
  const Window frame = ConvertedToTheFrame(k.done, k.company);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(FrameAlone(frame)) << "the converted company's frame did not come alone";
  ASSERT_NO_FATAL_FAILURE(ConvertedCompanyShows(frame, ConvertedFile(home, k.number)));
}

void EndToEndWmConverted::FirstStartOf(const ConvertedKind& k) {
  const std::string home = root_ + "/home";
  OnDataRoot(home, [&] {
    if (k.version < 0) {
      convtest::WritePersonnelInstallation(home, "", false);
      return;
    }
    WithDataManager([&](_CSysDB* sys) {
      if (k.version == 0) {
        convtest::WriteMergedInstallation(home, sys);
        return;
      }
      wmtest::OlderInstallSpec spec;
      spec.version = k.version;
      convtest::WriteOlderInstallation(home, sys, spec);
    });
  });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  ASSERT_TRUE(Press(confirm, {"F12"}));
  if (k.version <= 0) {  // the closing-day dialog of the personnel-only company, its defaults
    Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名："), 60000);
    ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
    ASSERT_TRUE(Press(info, {"F12"}));
  }
}


}  // namespace

namespace {

// The same first starts: the bonus statements of the converted company's
// current round on the stock KF230 (書式設定's third 帳票タイプ), from the
// ledger-form entry's print dialog: previewed, then written as a PDF whose
// text holds every employee of the round and the items of the company's
// KF230 bonus layout (the conversion made it) with the first employee's
// bonus.
// The converted companies with bonuses (all but the personnel product's).
class EndToEndWmSlips : public EndToEndWmConverted {};
INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndWmSlips, ::testing::ValuesIn(kConvertedKinds + 2, std::end(kConvertedKinds)),
                         [](const ::testing::TestParamInfo<ConvertedKind>& i) { return std::string(i.param.tag); });
INSTANTIATE_TEST_SUITE_P(EndToEndMerged, EndToEndWmSlips, ::testing::Values(kConvertedKinds[0]),
                         [](const ::testing::TestParamInfo<ConvertedKind>& i) { return std::string(i.param.tag); });

// The same first starts of a company with bonuses: its ledger-form bonus
// entry closes by F12 and by its close box writing nothing.
TEST_P(EndToEndWmSlips, TheConvertedCompanysBonusLedgerClosesWritingNothing) {
  const ConvertedKind& k = GetParam();
  // The older products' fixtures hold made-up figures in their bonus
  // headers, which the ledger's load works out again from the master and
  // saves as a change (as it does for a header the master changed).
  if (std::string(k.tag) != "Merged") GTEST_SKIP() << "the fixture's bonus figures are not a calculation's";
  const std::string home = root_ + "/home";
  ASSERT_NO_FATAL_FAILURE(FirstStartOf(k));
  const Window frame = ConvertedToTheFrame(k.done, k.company);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(FrameAlone(frame)) << "the converted company's frame did not come alone";
  ASSERT_NO_FATAL_FAILURE(ConvertedBonusLedgerCloses(frame, ConvertedFile(home, k.number)));
}

TEST_P(EndToEndWmSlips, TheConvertedCompanysBonusStatementsPrintOnKF230) {
  const ConvertedKind& k = GetParam();
  const std::string home = root_ + "/home";
  ASSERT_NO_FATAL_FAILURE(FirstStartOf(k));
  const Window frame = ConvertedToTheFrame(k.done, k.company);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(FrameAlone(frame)) << "the converted company's frame did not come alone";
  CompanyFile db(ConvertedFile(home, k.number));
  ASSERT_TRUE(db.ok());
  const std::string round = std::to_string(db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT"));
  const auto employees = ConvertedPairs(db, "SELECT SHEDT_Name, BHEDT_BonusKin FROM BHEDT JOIN SHEDT ON SHEDT_ShainID = "
                                            "BHEDT_ShainID WHERE BHEDT_ShoriYearCount = " + round +
                                            " ORDER BY SHEDT_ShainID");
  ASSERT_FALSE(employees.empty()) << "no bonus of the round " << round;
  const auto items = ConvertedPairs(db, "SELECT ITEMT_ItemName, 0 FROM MLAYT JOIN ITEMT ON ITEMT_ItemID IN (MLAYT_Shikyu1, "
                                        "MLAYT_Kojo1) WHERE MLAYT_PayBonusType = 2 AND MLAYT_GroupId = 0 AND "
                                        "MLAYT_MeisaiName = 'KF230'");
  ASSERT_FALSE(items.empty()) << "the company has no KF230 bonus layout";
  CloseAllButTheFrame(frame);
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open: " << Situation();
  ASSERT_TRUE(Press(frame, {"F8"}));
  Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog: " << Situation();
  ASSERT_TRUE(Press(print, {"F6"}));
  Window format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
  ASSERT_NE(format, 0u) << "F6 opened no format dialog";
  ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "alt+Down", "Home", "Down", "Down", "Return"}));
  Shot(format, "e2e-converted-kf230-format.png");
  ASSERT_TRUE(Press(format, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("書式設定"), 100) == 0; }, 15000)) << "the format dialog stayed";
  Shot(print, "e2e-converted-kf230-print.png");
  ASSERT_TRUE(Press(print, {"F8"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1 && GreyShare(frame) > 0.06; }, 30000)) << "no preview shown";
  if (HDC dc = SettledGrab(frame)) {
    Keep(dc, "e2e-converted-kf230-preview.png");
    DeleteDC(dc);
  }
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  Window pdf = PdfDialog(frame, "e2e-converted-kf230-pdf.png");
  ASSERT_NE(pdf, 0u) << "no PDF dialog after the preview: " << Situation();
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  std::string text;
  WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find(employees[0].first) != std::string::npos; }, 30000);
  for (const auto& [name, bonus] : employees) EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
  for (const auto& [item, none] : items) EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
  EXPECT_NE(text.find(Grouped(employees[0].second)), std::string::npos) << Grouped(employees[0].second) << "\n" << text;
}

}  // namespace
