// Restore targets: a backup set names the files of the database it was
// taken from, so a restore to another name without MOVE must be refused
// rather than load the image over the live database. Also the unsigned
// 4-byte binding of count queries.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "fixture.h"

namespace {
constexpr uint16_t kUI4 = 19;
}

TEST_F(DbTest, RestoreNeverOverwritesAnotherDatabasesFiles) {
  MakeDb("LIVE");
  {
    auto c = Connect("LIVE");
    c->Execute("CREATE TABLE T (v INTEGER)");
    c->Execute("INSERT INTO T VALUES(1)");
  }
  const std::string dev = "C:\\data\\live.bak";
  master_->Execute(("BACKUP DATABASE LIVE TO DISK = '" + dev + "' WITH NAME = 'n', FORMAT").c_str());
  {
    auto c = Connect("LIVE");
    c->Execute("INSERT INTO T VALUES(2)");  // written after the backup: must survive
  }
  const std::string from = "RESTORE DATABASE LIVEBKUP FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY";
  struct Case {
    std::string sql;
    HRESULT hr;
  } cases[] = {
      {from, DB_E_ERRORSINCOMMAND},
      {from + ", REPLACE", DB_E_ERRORSINCOMMAND},
      // The data file moved, the log file still the live one's.
      {from + ", MOVE 'LIVE_dat' TO 'C:\\data\\side.mdf'", DB_E_ERRORSINCOMMAND},
      // Another spelling of the live file is the same file.
      {from + ", MOVE 'LIVE_dat' TO 'c:\\DATA\\..\\data\\LIVE.MDF', MOVE 'LIVE_log' TO 'C:\\data\\side.ldf'",
       DB_E_ERRORSINCOMMAND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Try(master_, c.sql), c.hr) << c.sql;
    EXPECT_EQ(Ints(Connect("LIVE"), "SELECT v FROM T ORDER BY v"), (std::vector<int32_t>{1, 2})) << c.sql;
    EXPECT_EQ(Ints(master_, "select count(*) from sysdatabases where name = 'LIVEBKUP'"), std::vector<int32_t>{0});
  }
  EXPECT_NE(last_.find("LIVE"), std::string::npos) << last_;

  // With both files moved the side copy is made and the live one is kept.
  master_->Execute((from + ", MOVE 'LIVE_dat' TO 'C:\\data\\side.mdf', MOVE 'LIVE_log' TO 'C:\\data\\side.ldf'").c_str());
  EXPECT_EQ(Ints(Connect("LIVEBKUP"), "SELECT v FROM T ORDER BY v"), std::vector<int32_t>{1});
  EXPECT_EQ(Ints(Connect("LIVE"), "SELECT v FROM T ORDER BY v"), (std::vector<int32_t>{1, 2}));
  // The side copy is now a database of its own: restoring LIVE onto its
  // files is refused too, while LIVE over its own files is allowed.
  EXPECT_EQ(Try(master_, "RESTORE DATABASE LIVE FROM DISK = '" + dev +
                             "' WITH FILE = 1, RECOVERY, MOVE 'LIVE_dat' TO 'C:\\data\\side.mdf'"),
            DB_E_ERRORSINCOMMAND);
  master_->Execute(("RESTORE DATABASE LIVE FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY").c_str());
  EXPECT_EQ(Ints(Connect("LIVE"), "SELECT v FROM T ORDER BY v"), std::vector<int32_t>{1});
}

TEST_F(DbTest, UnsignedFourByteBinding) {
  MakeDb("U");
  auto c = Connect("U");
  c->Execute("CREATE TABLE T (v INTEGER)");
  c->Execute("INSERT INTO T VALUES(7)");
  c->Execute("INSERT INTO T VALUES(4294967295)");
  struct Case {
    IZAMDatabase* db;
    const char* sql;
    uint32_t want;
  } cases[] = {
      {master_, "SELECT COUNT(*) FROM SYSDATABASES WHERE NAME = 'U'", 1},
      {master_, "SELECT COUNT(*) FROM SYSDATABASES WHERE NAME = 'none'", 0},
      {c, "SELECT v FROM T WHERE v > 10", 4294967295u},
  };
  for (const Case& k : cases) {
    ZAMBINDINFO b[] = {{0, kUI4, 4}};
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    rs->Open(k.db, k.sql, 1, 0, b, 1, 8, nullptr);
    uint32_t v = 12345;
    ASSERT_EQ(rs->MoveNext(&v), S_OK) << k.sql;
    EXPECT_EQ(v, k.want) << k.sql;
    rs->Close();
  }
  // Written back through a cursor, the value keeps all 32 bits.
  ZAMBINDINFO b[] = {{0, kUI4, 4}};
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  rs->Open(c, "SELECT v FROM T WHERE v = 7", 2, 0, b, 1, 8, nullptr);
  uint32_t v = 0;
  ASSERT_EQ(rs->MoveNext(&v), S_OK);
  v = 3000000000u;
  rs->Update(&v);
  rs->Close();
  EXPECT_EQ(Ints(c, "SELECT count(*) FROM T WHERE v = 3000000000"), std::vector<int32_t>{1});
}

// The restoring workstation as a process of its own: runs the restore
// statement it is given on the instance of the data root it inherits.
TEST(RestoringProcess, Restores) {
  const char* sql = std::getenv("WM_RESTORE_CHILD");
  if (!sql) GTEST_SKIP() << "the restoring process of AStopAtAnyDropOfARestoreLeavesTheDatabaseAsItWas";
  IZAMDatabasePtr master;
  ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
  master->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
  master->Execute(sql);
}

// A restore over a database on the server, its process killed while each
// of its drops waits (another session reads that table): the database
// keeps every table with the rows it had, the catalogue does not call it
// restoring, and it opens; the restore left alone replaces it whole.
TEST_F(DbTest, AStopAtAnyDropOfARestoreLeavesTheDatabaseAsItWas) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine restores into a side file it renames";
  MakeDb("CO");
  const char* tables[] = {"TA", "TB", "TC"};
  {
    auto c = Connect("CO");
    for (int k = 0; k < 3; ++k) {
      c->Execute((std::string("CREATE TABLE ") + tables[k] + " (v INTEGER)").c_str());
      for (int n = 0; n <= k; ++n) c->Execute((std::string("INSERT INTO ") + tables[k] + " VALUES(1)").c_str());
    }
  }
  const std::string dev = "C:\\data\\co.bak";
  master_->Execute(("BACKUP DATABASE CO TO DISK = '" + dev + "' WITH NAME = 'n', FORMAT").c_str());
  {
    auto c = Connect("CO");
    for (const char* t : tables) c->Execute((std::string("INSERT INTO ") + t + " VALUES(2)").c_str());
  }
  auto counts = [&] {
    std::vector<int32_t> v;
    auto c = Connect("CO");
    for (const char* t : tables) v.push_back(Ints(c, std::string("SELECT count(*) FROM ") + t).at(0));
    return v;
  };
  const std::vector<int32_t> before = counts();  // 2, 3, 4
  const std::string restore = "RESTORE DATABASE CO FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY, REPLACE";
  const std::string filter = "--gtest_filter=RestoringProcess.Restores";
  for (const char* held : tables) {
    SCOPED_TRACE(held);
    auto reader = Connect("CO");
    reader->BeginTrans();
    Ints(reader, std::string("SELECT count(*) FROM ") + held);  // holds the table until the transaction ends
    setenv("WM_RESTORE_CHILD", restore.c_str(), 1);
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
    unsetenv("WM_RESTORE_CHILD");
    bool waiting = false;
    for (int i = 0; i < 600 && !waiting; ++i) {
      waiting = Ints(master_, "select count(*) from pg_stat_activity where wait_event_type = 'Lock'").at(0) > 0;
      if (!waiting) usleep(50000);
    }
    EXPECT_TRUE(waiting) << "the restore never reached the held table";
    kill(child, SIGKILL);
    int st = 0;
    waitpid(child, &st, 0);
    reader->CommitTrans();
    reader.Release();
    // The server ends the killed session's transaction once it finds it gone.
    for (int i = 0; i < 200 && Ints(master_, "select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                                             "or state = 'idle in transaction'").at(0) > 0; ++i)
      usleep(50000);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(Ints(master_, "select state from sysdatabases where name = 'CO'"), std::vector<int32_t>{0});
  }
  master_->Execute(restore.c_str());
  EXPECT_EQ(counts(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ints(master_, "select state from sysdatabases where name = 'CO'"), std::vector<int32_t>{0});
}
