// Instance object: names, login chain, backup and restore, user mode,
// shrink and re-index.
#include <cstring>

#include "CoreFixture.h"
#include "SrvChooser.h"
#include "win/registry.h"
#include "db/zamdb.h"

TEST(SysDBNames, GetDBName) {
  _CSysDB s;
  s.PutMngDBName("KKVR25MNGDB");
  s.PutSrvDBName("KKVR25SRVDB");
  struct Case {
    long no, flag;
    long rc;
    const char* name;
  } cases[] = {
      {-1, 0, 0, "master"},          {-1, 1, 0, "master"},          {0, 0, 0, "KKVR25MNGDB"},
      {0, 1, 0, "KWENMNGDBBKUP"},    {7, 0, 0, "KKVR25SRVDB007"},   {7, 1, 0, "KWENSRVDBBKUP007"},
      {999, 0, 0, "KKVR25SRVDB999"}, {-2, 0, -10007, nullptr},
  };
  for (const Case& c : cases) {
    char name[64] = "x";
    EXPECT_EQ(s.GetDBName(c.no, c.flag, name), c.rc) << c.no;
    if (c.name) {
      EXPECT_STREQ(name, c.name) << c.no;
    }
  }
  EXPECT_EQ(s.GetDBName(0, 0, nullptr), -10007);
}

TEST_F(CoreTest, LoginChain) {
  IZAMDatabase* m = nullptr;
  sys_.GetDataObject(&m);
  ASSERT_EQ(sys_.AddLogin(m, "(local)", "clerk", "pa';ss"), 0) << Detail();
  EXPECT_EQ(sys_.AddLogin(m, "(local)", "bad'name", "x"), -10117);
  int dialogs = 0;
  const char* answer = nullptr;
  srvchooser::SetAnswer([&](int, char*, char* pwd) {
    ++dialogs;
    if (!answer) return 2;
    std::strcpy(pwd, answer);
    answer = "adm";
    return 1;
  });
  struct Case {
    const char* login;
    const char* password;
    bool saKnown;         // the administrator fall-back password is set
    const char* dialog;   // what the server dialog answers (null: cancel)
    long rc;
    int dialogs;
  } cases[] = {
      {"clerk", "pa';ss", false, nullptr, 0, 0},
      {"sa", "adm", false, nullptr, 0, 0},
      {"clerk", "wrong", true, nullptr, 0, 0},
      {"clerk", "wrong", false, nullptr, 10600, 1},
      {"clerk", "wrong", false, "bad", 0, 2},
  };
  for (const Case& c : cases) {
    if (c.saKnown) setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    else unsetenv("WAGEMONT_SA_PASSWORD");
    dialogs = 0;
    answer = c.dialog;
    EXPECT_EQ(sys_.StartServer(0, "(local)", c.login, c.password), c.rc) << c.login << " " << c.password;
    EXPECT_EQ(dialogs, c.dialogs) << c.login << " " << c.password;
  }
  srvchooser::SetAnswer(nullptr);
  setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
  // The caller's login is not made an administrator along the way.
  IZAMDatabasePtr c;
  ASSERT_EQ(c.CreateInstance(CLSID_ZAMDatabase), S_OK);
  EXPECT_EQ(c->raw_Open(_bstr_t("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=TEVARIN_ID;pwd=;").GetBSTR()),
            DB_E_ERRORSOCCURRED);
}

// The administrator's fall-back passwords are no hive values in the clear:
// one an earlier version left there is neither used nor kept.
TEST_F(CoreTest, AdministratorPasswordsComeFromTheEnvironmentOnly) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            0);
  const char clear[] = "adm";
  for (const char* n : {"AdminPassword1", "AdminPassword"})
    ASSERT_EQ(RegSetValueEx(key, n, 0, REG_SZ, reinterpret_cast<const BYTE*>(clear), sizeof clear), 0);
  RegCloseKey(key);
  unsetenv("WAGEMONT_SA_PASSWORD");
  int dialogs = 0;
  srvchooser::SetAnswer([&](int, char*, char*) { return ++dialogs, 2; });
  // Only the hive knows sa's password now: the chain cannot use it.
  EXPECT_EQ(sys_.StartServer(0, "(local)", "nobody", "x"), 10600);
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, KEY_READ, &key), 0);
  char buf[64] = {};
  DWORD type = 0, size = sizeof buf;
  for (const char* n : {"AdminPassword1", "AdminPassword"}) {
    size = sizeof buf;
    EXPECT_NE(RegQueryValueEx(key, n, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size), 0) << n;
  }
  RegCloseKey(key);
  setenv("WAGEMONT_SA_PASSWORD2", "adm", 1);
  EXPECT_EQ(sys_.StartServer(0, "(local)", "nobody", "x"), 0);
  EXPECT_EQ(dialogs, 1);
  unsetenv("WAGEMONT_SA_PASSWORD2");
  srvchooser::SetAnswer(nullptr);
  setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
}
