// The program killed in the middle of a new company, an import, a restore
// (as a new company or over the first), an export or a backup: the next
// start and the same operation succeed, no orphan database or temporary is
// left, every database passes its integrity check and the first company
// keeps its rows. Each step runs in a program process of its own. On the
// embedded engine the data root is a copy of one prepared root and the
// killed step dies at a file size (testdata/wm_killpoint.h); on the
// PostgreSQL test server, whose writes no file limit of ours reaches, each
// case prepares its own instance and the step is killed (SIGKILL) a time
// after it marked the operation's start.
// WM_KILL_SWEEP=N runs N points spread over each operation (by hand).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppStart.h"
#include "ClInitiator.h"
#include "ClTblAcr.h"
#include "MainFrm.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "db/instance.h"
#include "CoreSettings.h"
#include "wm_killpoint.h"
#include "wm_testserver.h"

namespace {

// The operation a step runs, by its name.
long RunOperation(const std::string& op) {
  ClInitiator* in = ClInitiator::Instance();
  long number = 0;
  if (op == "create") return in->CreateCompany("第二会社", 202404, 25, &number);
  if (op == "import") return in->ImportCompany("C:\\backups\\one.kxp", nullptr, &number);
  if (op == "restore") return in->RestoreCompany("C:\\backups\\one.bak", &number);
  if (op == "overwrite") return in->RestoreCompany("C:\\backups\\one.bak", &number, 1);
  if (op == "export") return in->ExportCompany("C:\\backups\\two.kxp", "", nullptr);
  if (op == "backup") return in->BackupCompany("C:\\backups\\two.bak");
  return -1;
}

// One step in a program process of its own (run by the test below):
// WM_KILL_STEP prepare makes the first company, its backup and its export
// file; op runs WM_KILL_OP with files limited to WM_KILL_LIMIT bytes;
// again starts anew and runs the operation unlimited. The company count
// and the first company's name go to WM_KILL_OUT.
TEST(KillChild, DISABLED_Step) {
  const char* step = std::getenv("WM_KILL_STEP");
  const char* op = std::getenv("WM_KILL_OP");
  ASSERT_TRUE(step && op);
  // Dies (exit 86) where the start's work reaches the named point.
  static std::string point;
  if (const char* at = std::getenv("WM_KILL_POINT")) {
    point = at;
    corehook::Point = [](const char* name) {
      if (point == name) _exit(86);
    };
  }
  wp::InitDrawing();
  wp::InitControls();
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver));
  ClMainFrame* frame = AppMainFrame();
  ASSERT_NE(frame, nullptr);
  const std::string s = step;
  if (s == "prepare") {
    std::filesystem::create_directories(std::string(std::getenv("WAGEMONT_HOME")) + "/drives/c/backups");
    EXPECT_EQ(ClInitiator::Instance()->BackupCompany("C:\\backups\\one.bak"), 0);
    EXPECT_EQ(ClInitiator::Instance()->ExportCompany("C:\\backups\\one.kxp", "", nullptr), 0);
  } else if (s == "op") {
    ASSERT_TRUE(wmtest::LimitFileSize(std::strtoul(std::getenv("WM_KILL_LIMIT"), nullptr, 10)));
    RunOperation(op);  // killed here, or it ended within the limit
    wmtest::LimitFileSize(0);
  } else if (s == "journal") {
    // Dies at the WM_KILL_JOURNAL_WRITE-th write to a rollback journal.
    static int at = std::atoi(std::getenv("WM_KILL_JOURNAL_WRITE"));
    wpdb::SetWriteProbe([](const char* file) {
      const size_t n = std::strlen(file);
      if (n > 8 && std::strcmp(file + n - 8, "-journal") == 0 && --at == 0) _exit(86);
    });
    RunOperation(op);  // killed here
    wpdb::SetWriteProbe(nullptr);
  } else if (s == "signalled") {
    // The test kills it at a time after this mark: the server's writes
    // know no file limit of this process.
    std::ofstream(std::string(std::getenv("WAGEMONT_HOME")) + "/begun").flush();
    RunOperation(op);
  } else {
    EXPECT_EQ(RunOperation(op), 0) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  }
  ClInitiator::Instance()->ChangeCompany(1);
  StCOMPINFO comp{};
  ClTblAcr::Instance()->GetCompInfo(&comp);
  std::ofstream(std::getenv("WM_KILL_OUT")) << ClInitiator::Instance()->GetCompanyCount() << " " << comp.CompanyName
                                            << "\n";
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
}

class KillTest : public AppTest {
 protected:
  // Runs a step on data root `home`; its exit status or 128 + signal.
  // `killAfterMs` 0 or more: the step is killed that long after it marked
  // the operation's start (step "signalled").
  int Step(const fs::path& home, const char* step, const std::string& op, unsigned long limit = 0,
           long killAfterMs = -1) {
    const fs::path mark = home / "begun";
    fs::remove(mark);
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("WAGEMONT_HOME", home.c_str(), 1);
      setenv("WM_KILL_STEP", step, 1);
      setenv("WM_KILL_OP", op.c_str(), 1);
      setenv("WM_KILL_LIMIT", std::to_string(limit).c_str(), 1);
      setenv("WM_KILL_OUT", (home / "out.txt").c_str(), 1);
      if (!freopen((home / "step.log").c_str(), "a", stdout)) _exit(126);
      execl("/proc/self/exe", "app_tests", "--gtest_filter=KillChild.DISABLED_Step", "--gtest_also_run_disabled_tests",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (killAfterMs >= 0) {
      for (int i = 0; i < 120000 && !fs::exists(mark); ++i) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        usleep(500);
      }
      usleep(static_cast<useconds_t>(killAfterMs) * 1000);
      kill(pid, SIGKILL);
    }
    return wmtest::EndOf(pid);
  }
  // The databases the server keeps under an instance's prefix.
  static std::set<std::string> ServerDatabases(const std::string& prefix) {
    std::set<std::string> out;
    const std::string cmd = "psql -h '" + std::string(std::getenv("WAGEMONT_TEST_PG_HOST")) +
                            "' -U wagemont -d postgres -Atc \"SELECT datname FROM pg_database WHERE datname LIKE '" +
                            prefix + "%'\" 2>&1";
    if (FILE* f = popen(cmd.c_str(), "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, f)) {
        std::string n = line;
        while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
        if (!n.empty()) out.insert(n);
      }
      pclose(f);
    }
    return out;
  }
  std::string Out(const fs::path& home) { return Read(home / "out.txt"); }
  // Database files of the data folder and temporaries anywhere under C:.
  std::set<std::string> DataFiles(const fs::path& home) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(home / "drives/c/data"))
      if (e.is_regular_file()) out.insert(e.path().filename().string());
    return out;
  }
  std::vector<std::string> Temporaries(const fs::path& home) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(home / "drives/c"))
      if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path().string());
    // and the records and personal temporaries of the private writer
    if (fs::exists(home / "pending"))
      for (auto& e : fs::directory_iterator(home / "pending")) out.push_back(e.path().string());
    return out;
  }
  std::string Integrity(const fs::path& file) {
    const std::string cmd = "/usr/bin/python3 -c \"import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("
                            "'PRAGMA integrity_check').fetchone()[0])\" '" +
                            file.string() + "' 2>&1";
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
      char buf[256];
      for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
      pclose(f);
    }
    return out;
  }
};

TEST_F(KillTest, AKilledOperationLeavesNothingAndTheNextOneSucceeds) {
  const fs::path prepared = root_ / "prepared";
  fs::create_directories(prepared);
  ASSERT_EQ(Step(prepared, "prepare", "none"), 0) << Read(prepared / "step.log");
  const std::set<std::string> before = DataFiles(prepared);
  ASSERT_FALSE(before.empty());
  struct Case {
    const char* op;
    unsigned long limit;  // a size inside the operation's writing
    int companies;        // after it has run once whole
  } cases[] = {
      // 2,621,440 bytes: the model company database, copied whole; the
      // import's rows grow it past the limit.
      {"create", 64 << 10, 2}, {"import", 2621440, 2}, {"import", 64 << 10, 2}, {"restore", 1 << 20, 2},
      {"overwrite", 1 << 20, 1}, {"export", 16 << 10, 1}, {"backup", 64 << 10, 1},
  };
  const char* sweep = std::getenv("WM_KILL_SWEEP");
  const int points = sweep ? std::atoi(sweep) : 1;
  const char* only = std::getenv("WM_KILL_OPS");  // a few of them, by hand
  int runs = 0, killed = 0;
  for (const Case& c : cases) {
    if (only && !std::strstr(only, c.op)) continue;
    for (int p = 0; p < points; ++p) {
      const unsigned long limit = points == 1 ? c.limit : 4096ul + (c.limit * 8 / points) * p;
      const std::string what = std::string(c.op) + " at " + std::to_string(limit);
      const fs::path home = root_ / (std::string(c.op) + std::to_string(limit));
      fs::remove_all(home);
      fs::copy(prepared, home, fs::copy_options::recursive);
      const int end = Step(home, "op", c.op, limit);
      ++runs;
      if (end == 128 + SIGXFSZ) ++killed;
      else EXPECT_EQ(end, 0) << what << Read(home / "step.log");
      if (points == 1) EXPECT_EQ(end, 128 + SIGXFSZ) << what << ": killed inside its writing";
      ASSERT_EQ(Step(home, "again", c.op), 0) << what << Read(home / "step.log");
      // A sweep's limit past the operation's writing lets it end whole: the
      // run again then made a company of its own.
      const int companies = end == 0 && c.companies == 2 ? 3 : c.companies;
      EXPECT_EQ(Out(home), std::to_string(companies) + " 新しい会社\n") << what;
      EXPECT_EQ(Temporaries(home), std::vector<std::string>{}) << what;
      std::set<std::string> want = before;
      if (companies >= 2) want.insert({"KKVR25SRVDB002.mdf", "KKVR25SRVDB002.ldf"});
      if (companies == 3) want.insert({"KKVR25SRVDB003.mdf", "KKVR25SRVDB003.ldf"});
      EXPECT_EQ(DataFiles(home), want) << what;
      for (const std::string& f : DataFiles(home))
        if (f.size() > 4 && f.substr(f.size() - 4) == ".mdf")
          EXPECT_EQ(Integrity(home / "drives/c/data" / f), "ok\n") << what << " " << f;
      fs::remove_all(home);
    }
  }
  std::printf("kill runs: %d, killed inside the operation: %d\n", runs, killed);
}

// A restore killed at its rollback journal's second write (its header is
// written: the journal would be played back): the next start drops the
// unfinished company and its journal, and a new company and an import,
// which take that company's number and file name, both succeed.
TEST_F(KillTest, ARestoreKilledInItsJournalLeavesNothingForTheNextCompany) {
  const fs::path home = root_ / "journal";
  fs::remove_all(home);
  fs::create_directories(home);
  ASSERT_EQ(Step(home, "prepare", "none"), 0) << Read(home / "step.log");
  const std::set<std::string> before = DataFiles(home);
  setenv("WM_KILL_JOURNAL_WRITE", "2", 1);
  const int end = Step(home, "journal", "restore");
  unsetenv("WM_KILL_JOURNAL_WRITE");
  ASSERT_EQ(end, 86) << "killed at the journal's second write" << Read(home / "step.log");
  EXPECT_TRUE(fs::exists(home / "drives/c/data/KKVR25SRVDB002.mdf-journal")) << "the kill left the journal";
  ASSERT_EQ(Step(home, "again", "create"), 0) << Read(home / "step.log");
  EXPECT_EQ(Out(home), "2 新しい会社\n");
  ASSERT_EQ(Step(home, "again", "import"), 0) << Read(home / "step.log");
  EXPECT_EQ(Out(home), "3 新しい会社\n");
  std::set<std::string> want = before;
  want.insert({"KKVR25SRVDB002.mdf", "KKVR25SRVDB002.ldf", "KKVR25SRVDB003.mdf", "KKVR25SRVDB003.ldf"});
  EXPECT_EQ(DataFiles(home), want);
  for (const std::string& f : DataFiles(home))
    if (f.size() > 4 && f.substr(f.size() - 4) == ".mdf")
      EXPECT_EQ(Integrity(home / "drives/c/data" / f), "ok\n") << f;
  fs::remove_all(home);
}

// The first start killed while it makes the model databases (one left on
// the engine, made): the next start reaches the main frame and makes the
// first company.
TEST_F(KillTest, AFirstStartKilledAtItsModelsStartsNextTime) {
  const fs::path home = root_ / "models";
  fs::remove_all(home);
  fs::create_directories(home);
  const bool server = wmtest::OnTestServer();
  const char* savedPassword = std::getenv("WAGEMONT_SA_PASSWORD");
  const std::string password = savedPassword ? savedPassword : "";
  if (server) {
    setenv("WAGEMONT_SA_PASSWORD", "wm-test-sa", 1);  // the server refuses an empty one
    fs::create_directories(home / "settings");
    std::ofstream(home / "settings/instances.ini")
        << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << std::getenv("WAGEMONT_TEST_PG_HOST")
        << "\nUser=wagemont\nPrefix=km" << getpid() << "_\n";
  }
  setenv("WM_KILL_POINT", "model filled", 1);
  const int killed = Step(home, "prepare", "none");
  unsetenv("WM_KILL_POINT");
  EXPECT_EQ(killed, 86) << Read(home / "step.log");
  ASSERT_EQ(Step(home, "prepare", "none"), 0) << Read(home / "step.log");
  EXPECT_EQ(Out(home), "1 新しい会社\n");
  if (server) {
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    std::string err;
    EXPECT_TRUE(wpdb::DropServerDatabases("MSSQLSERVER", &err)) << err;
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    if (savedPassword) setenv("WAGEMONT_SA_PASSWORD", password.c_str(), 1);
    else unsetenv("WAGEMONT_SA_PASSWORD");
  }
  fs::remove_all(home);
}

TEST_F(KillTest, OnTheServerAKilledOperationLeavesNothingAndTheNextOneSucceeds) {
  if (const std::string why = wmtest::TestServerMissing(); !why.empty()) {
    if (wmtest::TestServerRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const char* host = std::getenv("WAGEMONT_TEST_PG_HOST");
  const char* savedPassword = std::getenv("WAGEMONT_SA_PASSWORD");
  const std::string password = savedPassword ? savedPassword : "";
  setenv("WAGEMONT_SA_PASSWORD", "wm-test-sa", 1);  // the server refuses an empty one
  struct Case {
    const char* op;
    long ms;        // after the operation's start: inside its work on the server
    int companies;  // after it has run once whole
  } cases[] = {
      {"create", 15, 2}, {"import", 15, 2}, {"restore", 10, 2}, {"overwrite", 10, 1}, {"export", 5, 1}, {"backup", 5, 1},
  };
  const char* sweep = std::getenv("WM_KILL_SWEEP");
  const int points = sweep ? std::atoi(sweep) : 1;
  const char* only = std::getenv("WM_KILL_OPS");
  const char* span = std::getenv("WM_KILL_SPAN_MS");  // the sweep's reach after the start, by hand
  int runs = 0, killed = 0, serial = 0;
  for (const Case& c : cases) {
    if (only && !std::strstr(only, c.op)) continue;
    for (int p = 0; p < points; ++p) {
      const long ms = points == 1 ? c.ms : (span ? std::atol(span) : 1000) * p / points;
      const std::string what = std::string(c.op) + " after " + std::to_string(ms) + " ms";
      const std::string prefix = "k" + std::to_string(getpid()) + "_" + std::to_string(++serial) + "_";
      const fs::path home = root_ / (std::string(c.op) + std::to_string(ms));
      fs::remove_all(home);
      fs::create_directories(home / "settings");
      std::ofstream(home / "settings/instances.ini")
          << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << host << "\nUser=wagemont\nPrefix=" << prefix << "\n";
      ASSERT_EQ(Step(home, "prepare", "none"), 0) << what << Read(home / "step.log");
      const std::set<std::string> before = ServerDatabases(prefix);
      ASSERT_FALSE(before.empty()) << what;
      const int end = Step(home, "signalled", c.op, 0, ms);
      ++runs;
      if (end == 128 + SIGKILL) ++killed;
      else EXPECT_EQ(end, 0) << what << Read(home / "step.log");
      if (points == 1) EXPECT_EQ(end, 128 + SIGKILL) << what << ": killed inside its work";
      ASSERT_EQ(Step(home, "again", c.op), 0) << what << Read(home / "step.log");
      const int companies = end == 0 && c.companies == 2 ? 3 : c.companies;  // as above
      EXPECT_EQ(Out(home), std::to_string(companies) + " 新しい会社\n") << what;
      EXPECT_EQ(Temporaries(home), std::vector<std::string>{}) << what;
      std::set<std::string> want = before;
      for (const std::string& db : before)
        if (db.size() > 3 && db.compare(db.size() - 3, 3, "001") == 0)
          for (int n = 2; n <= companies; ++n) want.insert(db.substr(0, db.size() - 3) + "00" + std::to_string(n));
      EXPECT_EQ(ServerDatabases(prefix), want) << what;
      for (auto& e : fs::directory_iterator(home / "drives/c/data"))
        EXPECT_EQ(e.path().string().find(".safety"), std::string::npos) << what << " " << e.path();
      // The instance's databases go with the case.
      setenv("WAGEMONT_HOME", home.c_str(), 1);
      std::string err;
      EXPECT_TRUE(wpdb::DropServerDatabases("MSSQLSERVER", &err)) << err;
      setenv("WAGEMONT_HOME", root_.c_str(), 1);
      fs::remove_all(home);
    }
  }
  if (savedPassword) setenv("WAGEMONT_SA_PASSWORD", password.c_str(), 1);
  else unsetenv("WAGEMONT_SA_PASSWORD");
  std::printf("server kill runs: %d, killed inside the operation: %d\n", runs, killed);
}

}  // namespace
