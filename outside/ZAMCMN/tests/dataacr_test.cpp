// ClDataAcr over connections the test hands it: reads, cached rows,
// write flags and transaction masks across both databases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "db/zamdb.h"
#include "wm_acrconn.h"

namespace fs = std::filesystem;

// Runs ClDataAcr against two freshly attached databases, each with its own connection and an empty
// table T. SetUp hands the connections over by number, 0 for KWENMNGDB and 1 for KWENSRVDB001, and
// keeps references so that a test can also write past ClDataAcr on the same connection. Count
// reads the row total back through ClDataAcr, which makes it the check on what a commit or
// rollback left.
class DataAcrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("wm-acr-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    unsetenv("WAGEMONT_SA_PASSWORD");
    IZAMDatabasePtr master;
    master.CreateInstance(CLSID_ZAMDatabase);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    for (const char* n : {"KWENMNGDB", "KWENSRVDB001"}) {
      // Leaves an empty file under drives/c/data, the place that C:\data in the ATTACH statement
      // refers to.
      std::ofstream((root_ / "drives/c/data" / (std::string(n) + ".mdf")).string()).flush();
      master->Execute((std::string("CREATE DATABASE [") + n + "] ON (FILENAME = N'C:\\data\\" + n +
                       ".mdf') ,(FILENAME = N'C:\\data\\" + n + ".ldf') FOR ATTACH")
                          .c_str());
    }
    // The core opens its connections with USE on a master connection.
    for (int sel = 0; sel < 2; ++sel) {
      conn_[sel] = master->CreateNewObject();
      conn_[sel]->Open(master->GetConnectionString());
      conn_[sel]->Execute(sel == 0 ? "USE KWENMNGDB" : "USE KWENSRVDB001");
      conn_[sel]->Execute("CREATE TABLE T (id INT, name VARCHAR(20))");
    }
    wmtest::SetAcrConnection(0, conn_[0]);
    wmtest::SetAcrConnection(1, conn_[1]);
  }
  void TearDown() override {
    // The accessor gives up its connections before the fixture does, and the files go last.
    wmtest::ReleaseAcrConnections();
    conn_[0].Release();
    conn_[1].Release();
    fs::remove_all(root_);
  }
  long Count(long db) {
    static ZAMBINDINFO b[] = {{0, 3, 4}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_EQ(acr.CreateRecordset(db, "select count(*) from T", b, 1, 8, &rows), 0);
    // Starts at -1 so that a read which copies nothing cannot pass for an empty table.
    int32_t n = -1;
    EXPECT_EQ(acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1), 0);
    return n;
  }
  fs::path root_;
  IZAMDatabasePtr conn_[2];
};

TEST_F(DataAcrTest, ReadsRowsAndCopiesOnlyBoundFields) {
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "INSERT INTO T VALUES(1, 'a')", 1), 0);
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "INSERT INTO T VALUES(2, 'b')", 1), 0);
  // The first number is the offset in the record and the last the bytes bound: the name takes
  // bytes 4 to 6 of 8, so byte 7 must keep its '#'.
  static ZAMBINDINFO b[] = {{0, 3, 4}, {4, 129, 3}};
  ClDataAcr acr(1, 10);
  long rows = -1;
  ASSERT_EQ(acr.CreateRecordset(1, "select id, name from T order by id", b, 2, 16, &rows), 0);
  EXPECT_EQ(rows, 2);
  char rec[2][8];
  std::memset(rec, '#', sizeof rec);
  ASSERT_EQ(acr.GetRecordData(8, rec[0], 2), 0);
  EXPECT_EQ(rec[1][4], 'b');
  EXPECT_EQ(rec[0][7], '#');  // beyond the binding: untouched
  char one[8];
  // The row index counts from 0: with two rows, 1 is the row holding 'b' and 2 is refused.
  ASSERT_EQ(acr.GetCacheData(8, one, 1), 0);
  EXPECT_STREQ(one + 4, "b");
  EXPECT_LT(acr.GetCacheData(8, one, 2), 0);
  ASSERT_EQ(acr.CreateRecordset(1, "select id, name from T where id > 9", b, 2, 16, &rows), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(acr.CreateRecordset(1, "select missing from nowhere", b, 2, 16, &rows), -10100);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("nowhere"), std::string::npos)
      << ClMsgMgr::Instance()->GetDtlMsg();
  // A database number outside the two gives the same code as a failing statement.
  EXPECT_EQ(acr.CreateRecordset(5, "select 1", b, 1, 8, &rows), -10100);
}

TEST_F(DataAcrTest, TransactionsAcrossBothDatabasesNestAndRollBack) {
  // The lowest hex digit of the mask selects database 0 and the next one database 1, so 0x11 opens
  // both.
  ASSERT_EQ(ClDataAcr::BeginTrans(0x11), 0);
  ASSERT_EQ(ClDataAcr().CallSQLWrite(0, "INSERT INTO T VALUES(1, 'm')", 0), 0);
  ASSERT_EQ(ClDataAcr::BeginTrans(0x10), 0);
  // A write of the core's own connection is inside the same transaction.
  conn_[1]->Execute("INSERT INTO T VALUES(2, 'core')");
  long n = 0;
  ASSERT_EQ(ClDataAcr().GetTransCount(1, &n), 0);
  // Database 1 was begun by 0x11 and again by 0x10, which makes two levels.
  EXPECT_EQ(n, 2);
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "INSERT INTO T VALUES(3, 's')", 1), 0);  // own, nested
  ASSERT_EQ(ClDataAcr::CommitTrans(0x10), 0);
  EXPECT_LT(ClDataAcr().CallSQLWrite(1, "INSERT INTO nosuch VALUES(1)", 0), 0);
  // One rollback undoes every level: the row from the core's connection and the row whose nested
  // transaction had already committed both vanish.
  ASSERT_EQ(ClDataAcr::RollbackTrans(0x111), 0);
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(Count(1), 0);
  ASSERT_EQ(ClDataAcr().GetTransCount(1, &n), 0);
  EXPECT_EQ(n, 0);

  // 273 is 0x111, the mask rolled back above.
  ASSERT_EQ(ClDataAcr::BeginTrans(273), 0);
  ASSERT_EQ(ClDataAcr().CallSQLWrite(0, "INSERT INTO T VALUES(1, 'm')", 0), 0);
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "INSERT INTO T VALUES(1, 's')", 0), 0);
  ASSERT_EQ(ClDataAcr::CommitTrans(273), 0);
  EXPECT_EQ(Count(0), 1);
  EXPECT_EQ(Count(1), 1);
  // A failing own-transaction write leaves nothing behind.
  EXPECT_EQ(ClDataAcr().CallSQLWrite(1, "INSERT INTO T VALUES(1, 'x', 'too many')", 1), -10100);
  EXPECT_EQ(Count(1), 1);
  EXPECT_LT(ClDataAcr::CommitTrans(0x10), 0);  // nothing open
}
