// Finding the older installation: registration keys, the upgrade record,
// the check that its management database is on its server, a server that
// cannot be reached; the login chain; and the older products' marks held
// by another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClConvDetect.h"
#include "CCorvelConfigManager.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ConvFixture.h"
#include "win/sync.h"

namespace fs = std::filesystem;

namespace {

void ConvDetectNoSleep(unsigned int) {}

class ConvDetect : public convtest::ConvDbTest {
 protected:
  void SetUp() override {
    convtest::ConvDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sleep_ = convhook::Sleep;
    convhook::Sleep = ConvDetectNoSleep;
  }
  void TearDown() override {
    if (sleep_) convhook::Sleep = sleep_;
    for (const char* v : {"WAGEMONT_SA_PASSWORD2", "WAGEMONT_SA_PASSWORD3"}) unsetenv(v);
    if (other_) wmtest::OldSourceDrop("KVR15");
    convtest::ConvDbTest::TearDown();
  }
  // An older installation of payroll version `v`, its management database
  // there or not.
  void Installation(const char* instance, const char* mngdb) {
    if (std::string(instance) == kInstance) {
      if (mngdb) Source(mngdb);
      return;
    }
    wmtest::OldSourceServerSection(root_, instance);
    other_ = true;
    IZAMDatabasePtr master = wmtest::OldSourceMaster(instance);
    if (mngdb) wmtest::OldSourceDatabase(master, root_, instance, mngdb)->raw_Close();
    master->raw_Close();
  }
  void SetFolder(const char* folder) {
    HKEY h = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    RegSetValueEx(h, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), DWORD(std::strlen(folder) + 1));
    RegCloseKey(h);
  }
  void (*sleep_)(unsigned int) = nullptr;
  bool other_ = false;
};

TEST_F(ConvDetect, TheNewestRegisteredVersionWhoseDatabaseIsThere) {
  Installation("KVR24", "KKVR24MNGDB");
  Installation("KVR15", "KKVR15MNGDB");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr24\\Registration", "(local)\\KVR24");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr15\\Registration", "(local)\\KVR15");
  Written();
  ClDataConvertProc proc;
  ASSERT_EQ(proc.Init(), 0);
  ClConvDetect detect(&proc);
  long code = -1;
  int payroll = 0, personnel = 0;
  ASSERT_EQ(detect.FindOlderVersion(&code, &payroll, &personnel), 0) << Detail();
  EXPECT_EQ(code, 16);
  EXPECT_EQ(payroll, 1);
  EXPECT_STREQ(proc.PayrollServer(), "(local)\\KVR24");
  char name[32];
  ClDataConvertProc::SourceMngDBName(code, name, sizeof name);
  EXPECT_STREQ(name, "KKVR24MNGDB");
  // Opened read only, it is the conversion's source.
  ASSERT_EQ(proc.OpenSourceMngDBs(1, 0, 0, code), 0) << Detail();
  EXPECT_NE(*proc.PayrollMngDB(), nullptr);
  EXPECT_NE((*proc.PayrollMngDB())->raw_Execute(_bstr_t("CREATE TABLE KTEST (a INTEGER)").GetBSTR(), 0, 0), S_OK);
  wpcom::TakeErrorText();
  proc.CloseMngConnections();
  EXPECT_EQ(*proc.PayrollMngDB(), nullptr);
}

TEST_F(ConvDetect, AVersionWithoutItsDatabaseLeadsToTheNextOne) {
  Installation("KVR24", nullptr);
  Installation("KVR15", "KKVR15MNGDB");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr24\\Registration", "(local)\\KVR24");
  // Only the trial key of 15.
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr15\\Registration", nullptr);
  Written();
  ClDataConvertProc proc;
  ClConvDetect detect(&proc);
  long code = -1;
  int payroll = 0, personnel = 0;
  // 15's key has no "Server": not registered; nothing else is.
  ASSERT_EQ(detect.FindOlderVersion(&code, &payroll, &personnel), 0);
  EXPECT_EQ(code, 0);
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr15\\Registration", "(local)\\KVR15");
  ASSERT_EQ(detect.FindOlderVersion(&code, &payroll, &personnel), 0);
  EXPECT_EQ(code, 7);
  EXPECT_STREQ(proc.PayrollServer(), "(local)\\KVR15");
}

TEST_F(ConvDetect, TrialAndPersonnelKeys) {
  Installation("KVR24", "KQELMNGDB");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\QeloTrial\\Registration", "(local)\\KVR24");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\CorvelTrial\\Registration", "(local)\\KVR24");
  Written();
  ClDataConvertProc proc;
  EXPECT_EQ(proc.FindRegServer(1), 1);
  EXPECT_STREQ(proc.PersonnelServer(), "(local)\\KVR24");
  EXPECT_STREQ(proc.PayrollServer(), "");
  EXPECT_EQ(proc.FindRegServer(0), 1);
  EXPECT_STREQ(proc.PayrollServer(), "(local)\\KVR24");
  EXPECT_EQ(proc.FindRegServer(2), 0);
  // The first key opens: the second is not asked even when it has a server.
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", nullptr);
  EXPECT_EQ(proc.FindRegServer(1), 0);
  int payroll = 0, personnel = 0;
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", "(local)\\KVR24");
  ASSERT_EQ(proc.FindRegServer(1), 1);
  ASSERT_EQ(proc.CheckMngDBExists(0, 1, &payroll, &personnel, 0), 1);
  EXPECT_EQ(personnel, 1);
  EXPECT_EQ(payroll, 0);
}

// Both sides' management databases, and the restored backup of the oldest
// generation on the program's own server.
TEST_F(ConvDetect, TheSourceManagementDatabases) {
  Source("KWENMNGDB");
  Source("KQELMNGDB");
  Source("KWENMNGDBBKUP");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Corvel\\Registration", "(local)\\KVR24");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", "(local)\\KVR24");
  Written();
  {
    ClDataConvertProc proc;
    ASSERT_EQ(proc.FindRegServer(0), 1);
    ASSERT_EQ(proc.FindRegServer(1), 1);
    int payroll = 0, personnel = 0;
    ASSERT_EQ(proc.CheckMngDBExists(1, 1, &payroll, &personnel, 0), 1);
    EXPECT_EQ(payroll, 1);
    EXPECT_EQ(personnel, 1);
    ASSERT_EQ(proc.OpenSourceMngDBs(1, 1, 0, 0), 0) << Detail();
    EXPECT_NE(*proc.PayrollMngDB(), nullptr);
    EXPECT_NE(*proc.PersonnelMngDB(), nullptr);
  }
  char server[64] = {};
  ClEnvMgr::Instance()->GetSQLServer(server);
  ClEnvMgr::Instance()->SetSQLServer("(local)\\KVR24");
  ClDataConvertProc proc;
  EXPECT_EQ(proc.OpenSourceMngDBs(1, 0, 1, 0), 0) << Detail();
  EXPECT_STREQ(proc.PayrollServer(), "(local)\\KVR24");
  EXPECT_NE(*proc.PayrollMngDB(), nullptr);
  // A source that is not there: -10152, no connection left.
  EXPECT_EQ(proc.OpenSourceMngDBs(1, 0, 0, 3), -10152);
  EXPECT_EQ(*proc.PayrollMngDB(), nullptr);
  ClEnvMgr::Instance()->SetSQLServer(server);
}

// Version 25 of the upgrade record: the further edition's database when
// the edition is the further one; nothing offered in the main edition.
TEST_F(ConvDetect, TheUpgradeRecord) {
  Installation("KVR24", "KRVN25MNGDB");
  Source("KKVR09MNGDB");
  Written();
  ClDataConvertProc proc;
  ClConvDetect detect(&proc);
  long code = -1;
  int payroll = 0;
  EXPECT_EQ(detect.CheckUpgradeIni(25, &code, &payroll), 0);  // no record
  EXPECT_EQ(code, 0);
  for (const char* version : {"25.01", "25"}) {
    wmtest::OldSourceUpgradeIni(root_, version, "(local)\\KVR24");
    SetFolder("KVR");
    EXPECT_EQ(detect.CheckUpgradeIni(25, &code, &payroll), 0) << version;
    EXPECT_EQ(payroll, 1) << "KKVR09MNGDB is there";
    EXPECT_EQ(code, 0) << version << ": the main edition offers nothing";
    SetFolder("RVN");
    EXPECT_EQ(detect.CheckUpgradeIni(25, &code, &payroll), 0) << version;
    EXPECT_EQ(payroll, 1);
    EXPECT_EQ(code, 1) << version;
    EXPECT_STREQ(proc.PayrollServer(), "(local)\\KVR24");
    // Another version looks for the oldest generation's database.
    EXPECT_EQ(detect.CheckUpgradeIni(24, &code, &payroll), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(payroll, 0);
  }
  EXPECT_TRUE(CCorvelConfigManager::DeleteUpgradeIni());
  EXPECT_FALSE(CCorvelConfigManager::CheckUpgradeIniExits());
}

// A registered server that cannot be reached ends the search with -10103,
// and nothing is made for it: no instance folder, no database.
TEST_F(ConvDetect, AnUnreachableServerMakesNothing) {
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr20\\Registration", "(local)\\KVR99");
  Written();
  const auto before = wmtest::OldSourceFiles({root_ / "instance", root_ / "drives"});
  ClDataConvertProc proc;
  ClConvDetect detect(&proc);
  long code = -1;
  int payroll = 0, personnel = 0;
  EXPECT_EQ(detect.FindOlderVersion(&code, &payroll, &personnel), -10103);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(root_ / "instance/KVR99"));
  EXPECT_EQ(wmtest::OldSourceFiles({root_ / "instance", root_ / "drives"}), before);
  wmtest::OldSourceUpgradeIni(root_, "25", "(local)\\KVR99");
  EXPECT_EQ(detect.CheckUpgradeIni(25, &code, &payroll), -10103);
  EXPECT_FALSE(fs::exists(root_ / "instance/KVR99"));
}

// The login chain: the program's own, the product's, the administrator's
// fall-backs; a password with ";" and "=" stays one value.
TEST_F(ConvDetect, TheLoginChain) {
  const std::string product = "pw;uid=sa;pwd=" + wmtest::SaPassword();
  master_->Execute(("sp_addlogin 'TEVARIN_ID', '" + product + "'").c_str());
  Source("KKVR24MNGDB");
  Written();
  HKEY h = nullptr;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                 nullptr);
  RegSetValueEx(h, "ProductLoginPassword", 0, REG_SZ, reinterpret_cast<const BYTE*>(product.c_str()),
                DWORD(product.size() + 1));
  RegCloseKey(h);
  const std::string sa = wmtest::SaPassword();
  auto opens = [&]() {
    ClDataConvertProc proc;
    IZAMDatabase* db = nullptr;
    HRESULT hr = proc.OpenWithLogins(&db, "(local)\\KVR24", "KKVR24MNGDB");
    if (db) proc.CloseSrvConnection(&db, 0);
    return hr;
  };
  // The program's own login.
  EXPECT_EQ(opens(), S_OK);
  // Its password wrong: the product's login.
  setenv("WAGEMONT_SA_PASSWORD", "wrong-one", 1);
  EXPECT_EQ(opens(), S_OK);
  // Without the product's: the second fall-back of the administrator.
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                 nullptr);
  RegDeleteValue(h, "ProductLoginPassword");
  RegCloseKey(h);
  setenv("WAGEMONT_SA_PASSWORD3", sa.c_str(), 1);
  EXPECT_EQ(opens(), S_OK);
  // All refused: the last refusal.
  unsetenv("WAGEMONT_SA_PASSWORD3");
  setenv("WAGEMONT_SA_PASSWORD2", "wrong-two", 1);
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(opens(), static_cast<HRESULT>(0x80040E4D));
  const std::string detail = Detail();
  for (const std::string& pw : {sa, std::string("wrong-one"), std::string("wrong-two"), product})
    EXPECT_EQ(detail.find(pw), std::string::npos) << detail;
  // No password in a file of the data root but the registry store's own.
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    if (!e.is_regular_file() || e.path().string().find("/registry") != std::string::npos) continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& pw : {std::string("wrong-one"), std::string("wrong-two"), product})
      EXPECT_EQ(data.find(pw), std::string::npos) << e.path();
  }
  setenv("WAGEMONT_SA_PASSWORD", sa.c_str(), 1);
  // A server name with ";" stays the one value: no key of its own.
  {
    ClDataConvertProc proc;
    IZAMDatabase* db = nullptr;
    EXPECT_TRUE(FAILED(proc.OpenWithLogins(&db, "(local)\\KVR24;Initial Catalog=master;uid=sa", "KKVR24MNGDB")));
    EXPECT_EQ(db, nullptr);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "instance"), fs::directory_iterator()), 1);
  }
  // A catalogue that is no name never reaches "USE".
  ClDataConvertProc proc;
  IZAMDatabase* db = nullptr;
  EXPECT_EQ(proc.OpenSrvConnection(&db, "(local)\\KVR24", "KKVR24MNGDB; DROP TABLE X"), -10152);
  EXPECT_EQ(db, nullptr);
  EXPECT_EQ(proc.OpenSrvConnection(&db, "(local)\\KVR24", "KNOSUCHDB"), -10152);
  EXPECT_EQ(db, nullptr);
  int exists = -1;
  EXPECT_EQ(proc.CheckDBExists("(local)\\KVR24", "KKVR24MNGDB", &exists), 1);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(proc.CheckDBExists("(local)\\KVR24", "K'QUOTE", &exists), 1);
  EXPECT_EQ(exists, 0);
}

// A child process holds one payroll mark and the personnel mark: the
// payroll one is told; all are free again once it ends, and the
// conversion's own hold takes all 18.
TEST(ConvMarks, HeldByAnotherProcess) {
  const std::filesystem::path root = wmtest::PrivateDataRoot("cnvmark");
  wmtest::PrivateNamedObjects(root);  // the marks are the user's
  ClConvDetect detect(nullptr);
  ASSERT_EQ(detect.CheckRunningProducts(), 0);
  const struct {
    int first, second;
    long told;
  } cases[] = {{8, 17, -32002}, {17, -1, -32003}, {16, -1, -32002}, {0, -1, -32002}};
  for (const auto& c : cases) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      HANDLE m1 = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, convdetect::MarkMapping(c.first));
      HANDLE m2 = CreateMutex(nullptr, FALSE, convdetect::MarkMutex(c.first));
      HANDLE m3 = c.second >= 0 ? CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256,
                                                    convdetect::MarkMapping(c.second))
                                : nullptr;
      char x = m1 && m2 && (c.second < 0 || m3) ? 'y' : 'n';
      if (write(ready[1], &x, 1) != 1) _exit(2);
      if (read(done[0], &x, 1) < 0) _exit(3);
      _exit(0);
    }
    char x = 0;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    ASSERT_EQ(x, 'y');
    EXPECT_EQ(detect.CheckRunningProducts(), c.told) << convdetect::MarkMapping(c.first);
    EXPECT_EQ(detect.HoldProductMarks(), 0) << "a mark of another process";
    detect.ReleaseProductMarks();
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int st = 0;
    waitpid(pid, &st, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    EXPECT_EQ(detect.CheckRunningProducts(), 0) << "released";
  }
  EXPECT_STREQ(convdetect::MarkMapping(0), "KWENMARK24");
  EXPECT_STREQ(convdetect::MarkMutex(15), "Global\\KWENMARK09_G");
  EXPECT_STREQ(convdetect::MarkMutex(17), "Global\\KQELO_MUT");
  // Held here, a second holder of this process finds them taken.
  ASSERT_EQ(detect.HoldProductMarks(), 1);
  ClConvDetect other(nullptr);
  EXPECT_EQ(other.CheckRunningProducts(), -32002);
  detect.ReleaseProductMarks();
  EXPECT_EQ(other.CheckRunningProducts(), 0);
}

}  // namespace
