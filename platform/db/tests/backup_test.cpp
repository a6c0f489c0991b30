// Backup devices: bad devices give messages, appends leave earlier sets
// alone, differentials hold the changed pages, failed restores leave
// nothing behind, files of killed runs go when the instance opens.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "fixture.h"
#include "src/backupdev.h"

namespace {

std::string Bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
void Put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
std::string U64(uint64_t v) {
  std::string o;
  for (int i = 0; i < 8; ++i) o += char(v >> (8 * i));
  return o;
}
// A device of the first layout: header text before the image.
std::string OldSet(const std::string& header, const std::string& image) {
  return U64(header.size()) + header + U64(image.size()) + image;
}
std::string OldHeader(const std::string& db, int position) {
  return "BackupDescription=old\nBackupFinishDate=2024-04-01 10:00:00\nBackupName=KWENDX\nBackupSize=0\n"
         "BackupStartDate=2024-04-01 10:00:00\nBackupType=1\nDatabaseBackupLSN=0\nDatabaseName=" +
         db + "\nFiles=" + db + "_dat\tC:\\\\data\\\\" + db + ".mdf\tD\\n" + db + "_log\tC:\\\\data\\\\" + db +
         ".ldf\tL\nFirstLSN=1\nLastLSN=" + std::to_string(1000000 * position) + "\nPosition=" +
         std::to_string(position) + "\n";
}
// A plain SQLite file holding table T with `rows` rows.
std::string PlainImage(const fs::path& dir, int rows) {
  fs::path p = dir / "plain.db";
  fs::remove(p);
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER, pad VARCHAR(300))", nullptr, nullptr, nullptr);
  for (int i = 0; i < rows; ++i)
    sqlite3_exec(db, ("INSERT INTO T VALUES(" + std::to_string(i) + ", 0, 'p')").c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string s = Bytes(p);
  fs::remove(p);
  return s;
}

// SQLite's own check of a database file.
std::string Integrity(const fs::path& p) {
  sqlite3* db = nullptr;
  std::string r = "cannot open";
  if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return r;
}

class BackupTest : public DbTest {
 protected:
  // Database `name` with table T of `rows` rows, each with a 300-byte text.
  void Fill(const std::string& name, int rows) {
    try {
      FillRows(name, rows);
    } catch (const _com_error& e) {
      FAIL() << wp::Cp932ToUtf8(e.Description());
    }
  }
  void FillRows(const std::string& name, int rows) {
    MakeDb(name);
    auto c = Connect(name);
    c->Execute("CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER, pad VARCHAR(300))");
    c->BeginTrans();
    for (int i = 0; i < rows; ++i)
      c->Execute(("INSERT INTO T VALUES(" + std::to_string(i) + ", 0, '" + std::string(300, char('a' + i % 26)) +
                  "')")
                     .c_str());
    c->CommitTrans();
  }
  void Backup(const std::string& name, const std::string& dev, const std::string& with) {
    master_->Execute(("BACKUP DATABASE " + name + " TO DISK = '" + dev + "' WITH NAME = 'KWENDX'" + with).c_str());
  }
  int32_t Sum(const std::string& db) { return Ints(Connect(db), "SELECT sum(v) FROM T")[0]; }
  int32_t Count(const std::string& db) { return Ints(Connect(db), "SELECT count(*) FROM T")[0]; }
  size_t Sets(const std::string& dev) {
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}};
    rs->Open(master_, ("RESTORE HEADERONLY FROM DISK = '" + dev + "'").c_str(), 4, 0, b, 1, 8, nullptr);
    char buf[129];
    size_t n = 0;
    while (rs->MoveNext(buf) == S_OK) ++n;
    return n;
  }
  // BackupType and BackupSize of each set.
  std::vector<std::pair<int32_t, long>> TypesAndSizes(const std::string& dev) {
    ZAMBINDINFO b[13] = {};
    for (auto& x : b) x = {40, DBTYPE_UI1, 0};  // columns not read
    b[2] = {0, DBTYPE_I4, 4};
    b[12] = {4, DBTYPE_STR, 21};
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    rs->Open(master_, ("RESTORE HEADERONLY FROM DISK = '" + dev + "'").c_str(), 4, 0, b, 13, 13 * 8, nullptr);
    char row[48] = {};
    std::vector<std::pair<int32_t, long>> out;
    while (rs->MoveNext(row) == S_OK) {
      int32_t type;
      std::memcpy(&type, row, 4);
      out.emplace_back(type, std::atol(row + 4));
    }
    return out;
  }
  fs::path Data() const { return root_ / "drives/c/data"; }
};

}  // namespace

TEST_F(BackupTest, BadDevicesGiveMessages) {
  Fill("A", 10);
  fs::create_directories(root_ / "drives/c/backups");
  Put(Data() / "foreign.bak", "PK\x03\x04 not a backup at all");
  // A header without the fields the statements read, and one whose length
  // runs past the end, in both layouts.
  Put(Data() / "noheader.bak", "WPBACKUP1\n" + OldSet("Position=1\n", ""));
  Put(Data() / "cut.bak", "WPBACKUP1\n" + U64(uint64_t(1) << 40) + "x");
  Put(Data() / "noheader2.bak", std::string("WPBACKUP2\n") + std::string("WPSET2\0\0", 8) + U64(11) + U64(0) +
                                    "Position=1\n");
  Put(Data() / "badmark.bak", std::string("WPBACKUP2\n") + std::string(40, 'z'));
  const char* devices[] = {"C:\\backups", "C:\\backups\\", "C:\\data\\foreign.bak", "C:\\data\\noheader.bak",
                           "C:\\data\\cut.bak", "C:\\data\\noheader2.bak", "C:\\data\\badmark.bak",
                           "C:\\data\\missing.bak"};
  for (const char* d : devices) {
    const std::string dev = d;
    for (const std::string& sql :
         {"RESTORE DATABASE B FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY",
          "RESTORE HEADERONLY FROM DISK = '" + dev + "'", "RESTORE FILELISTONLY FROM DISK = '" + dev + "' WITH FILE = 1"}) {
      EXPECT_EQ(Try(master_, sql), DB_E_ERRORSINCOMMAND) << sql;
      EXPECT_FALSE(last_.empty()) << sql;
      IZAMRecordsetPtr rs;
      rs.CreateInstance(CLSID_ZAMRecordset);
      ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}};
      EXPECT_THROW(rs->Open(master_, sql.c_str(), 4, 0, b, 1, 8, nullptr), _com_error) << sql;
    }
    if (dev != "C:\\data\\missing.bak") {
      EXPECT_EQ(Try(master_, "BACKUP DATABASE A TO DISK = '" + dev + "' WITH NAME = 'n'"), DB_E_ERRORSINCOMMAND) << dev;
    }
    EXPECT_EQ(Ints(master_, "select count(*) from sysdatabases where name = 'B'"), std::vector<int32_t>{0}) << dev;
  }
  EXPECT_NE(last_.find("missing.bak"), std::string::npos) << last_;
  EXPECT_EQ(Try(master_, "BACKUP DATABASE A TO DISK = 'C:\\backups' WITH NAME = 'n', FORMAT"), DB_E_ERRORSINCOMMAND);
  EXPECT_NE(last_.find("folder"), std::string::npos) << last_;
  EXPECT_TRUE(fs::is_directory(root_ / "drives/c/backups"));
  // The header and file lists run through Execute: checked, rows dropped.
  Backup("A", "C:\\data\\a.bak", ", FORMAT");
  EXPECT_EQ(Try(master_, "RESTORE HEADERONLY FROM DISK = 'C:\\data\\a.bak'"), S_OK) << last_;
  EXPECT_EQ(Try(master_, "RESTORE FILELISTONLY FROM DISK = 'C:\\data\\a.bak' WITH FILE = 1"), S_OK) << last_;
  EXPECT_EQ(Try(master_, "RESTORE FILELISTONLY FROM DISK = 'C:\\data\\a.bak' WITH FILE = 2"), DB_E_ERRORSINCOMMAND);
}

TEST_F(BackupTest, AppendLeavesEarlierSetsAsTheyWere) {
  Fill("A", 2000);
  const std::string dev = "C:\\data\\a.bak";
  const fs::path file = Data() / "a.bak";
  Backup("A", dev, ", FORMAT");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::string first = Bytes(file);
  struct stat before {};
  ::stat(file.c_str(), &before);
  Connect("A")->Execute("UPDATE T SET v = 1 WHERE id < 10");
  Backup("A", dev, "");
  struct stat after {};
  ::stat(file.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "appended in place, not rewritten";
  EXPECT_EQ(Bytes(file).compare(0, first.size(), first), 0) << "the first set's bytes are untouched";
  EXPECT_EQ(Sets(dev), 2u);

  // An append that fails half-way (the file may grow no further) takes
  // its bytes back; both sets still restore.
  const size_t size = fs::file_size(file);
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{}, cap{};
  getrlimit(RLIMIT_FSIZE, &old);
  cap = old;
  cap.rlim_cur = size + 20000;
  setrlimit(RLIMIT_FSIZE, &cap);
  HRESULT hr = Try(master_, "BACKUP DATABASE A TO DISK = '" + dev + "' WITH NAME = 'n'");
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(hr, DB_E_ERRORSINCOMMAND);
  EXPECT_NE(last_.find("a.bak"), std::string::npos) << last_;
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_EQ(Sets(dev), 2u);
  EXPECT_EQ(Ints(master_, "select count(*) from backupset where database_name = 'A'"), std::vector<int32_t>{2});

  // A set cut short by a killed run is not listed, and the next append
  // takes its place.
  {
    std::ofstream f(file, std::ios::binary | std::ios::app);
    f << std::string("WPSET2\0\0", 8) << U64(0) << U64(0) << std::string(5000, 'q');
  }
  EXPECT_EQ(Sets(dev), 2u);
  Connect("A")->Execute("UPDATE T SET v = 2 WHERE id < 10");
  Backup("A", dev, "");
  EXPECT_EQ(Sets(dev), 3u);
  for (auto [set, sum] : {std::pair{1, 0}, std::pair{2, 10}, std::pair{3, 20}}) {
    master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = " + std::to_string(set) + ", RECOVERY").c_str());
    EXPECT_EQ(Sum("A"), sum) << set;
    EXPECT_EQ(Count("A"), 2000) << set;
  }
}

TEST_F(BackupTest, DifferentialHoldsTheChangedPages) try {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "pages of the embedded engine's own file";
  Fill("A", 3000);  // about 250 pages
  const std::string dev = "C:\\data\\a.bak";
  Backup("A", dev, ", FORMAT");
  Connect("A")->Execute("UPDATE T SET v = 5 WHERE id IN (7, 1500)");
  Backup("A", dev, ", DIFFERENTIAL");
  std::vector<std::pair<int32_t, long>> got = TypesAndSizes(dev);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, 1);
  EXPECT_EQ(got[1].first, 5);
  EXPECT_LT(got[1].second * 10, got[0].second) << got[1].second << " of " << got[0].second;
  EXPECT_EQ(fs::status(root_ / "instance/MSSQLSERVER/pagemaps").permissions() & fs::perms::all, fs::perms::owner_all);

  // Base then differential, into a side copy and over the database itself.
  Connect("A")->Execute("UPDATE T SET v = 9");
  const std::string side = ", MOVE 'A_dat' TO 'C:\\data\\side.mdf', MOVE 'A_log' TO 'C:\\data\\side.ldf'";
  master_->Execute(("RESTORE DATABASE SIDE FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY" + side).c_str());
  master_->Execute(("RESTORE DATABASE SIDE FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
  EXPECT_EQ(Sum("SIDE"), 10);
  EXPECT_EQ(Count("SIDE"), 3000);
  EXPECT_EQ(Integrity(Data() / "side.mdf"), "ok");
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY").c_str());
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
  EXPECT_EQ(Sum("A"), 10);

  // Without the page map of its base a differential holds every page, and
  // still restores.
  Backup("A", dev, ", FORMAT");
  fs::remove_all(root_ / "instance/MSSQLSERVER/pagemaps");
  Connect("A")->Execute("DELETE FROM T WHERE id >= 2000");
  Backup("A", dev, ", DIFFERENTIAL");
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY").c_str());
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
  EXPECT_EQ(Count("A"), 2000);
  EXPECT_EQ(Integrity(Data() / "A.mdf"), "ok");
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

// While the company stays open, a differential reads only the pages its
// connection wrote since the full backup; whenever that record cannot be
// trusted it compares every page. Either way base and differential
// restore to what the database holds.
// On the server a differential is the full backup's copy with the rows
// changed that differ since: it holds the pages of those rows only, and
// base and differential restore to what the database holds, rows keyed by
// an INTEGER PRIMARY KEY (T) or by none (U). Changed definitions make the
// copy anew, whole and still right.
TEST_F(BackupTest, ServerDifferentialHoldsTheChangedRows) try {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine's differential (DifferentialHoldsTheChangedPages)";
  Fill("A", 3000);
  auto a = Connect("A");
  a->Execute("CREATE TABLE U (code VARCHAR(8), v INT, note VARCHAR(200))");
  a->BeginTrans();
  for (int i = 0; i < 2000; ++i)
    a->Execute(("INSERT INTO U VALUES('c" + std::to_string(i) + "', " + std::to_string(i % 7) + ", '" +
                std::string(150, char('A' + i % 26)) + "')")
                   .c_str());
  a->CommitTrans();
  const std::string dev = "C:\\data\\s.bak";
  Backup("A", dev, ", FORMAT");
  // About 1 % of the rows, most of them together as a month's rows are.
  a->Execute("UPDATE T SET v = 3 WHERE id BETWEEN 100 AND 129");
  a->Execute("UPDATE U SET note = 'changed' WHERE code IN ('c5', 'c1500')");
  a->Execute("DELETE FROM U WHERE code IN ('c7', 'c8')");
  a->Execute("DELETE FROM T WHERE id = 2999");
  a->Execute("INSERT INTO T VALUES(5000, 1, 'new')");
  a->Execute("INSERT INTO U VALUES('new', 1, NULL)");
  Backup("A", dev, ", DIFFERENTIAL");
  std::vector<std::pair<int32_t, long>> got = TypesAndSizes(dev);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].first, 5);
  EXPECT_LT(got[1].second * 10, got[0].second) << got[1].second << " of " << got[0].second;

  const char* kRows[] = {"SELECT count(*) FROM T", "SELECT sum(v) FROM T", "SELECT sum(id) FROM T",
                         "SELECT count(*) FROM U", "SELECT sum(v) FROM U",
                         "SELECT sum(length(note)) FROM U", "SELECT count(*) FROM U WHERE note IS NULL"};
  std::vector<int32_t> want;
  for (const char* q : kRows) want.push_back(Ints(a, q)[0]);
  a->Execute("UPDATE T SET v = 9");
  const std::string side = ", MOVE 'A_dat' TO 'C:\\data\\side.mdf', MOVE 'A_log' TO 'C:\\data\\side.ldf'";
  auto restored = [&](const std::string& db) {
    std::vector<int32_t> r;
    auto c = Connect(db);
    for (const char* q : kRows) r.push_back(Ints(c, q)[0]);
    return r;
  };
  master_->Execute(("RESTORE DATABASE SIDE FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY" + side).c_str());
  master_->Execute(("RESTORE DATABASE SIDE FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
  EXPECT_EQ(restored("SIDE"), want);
  EXPECT_EQ(Text(Connect("SIDE"), "SELECT note FROM U WHERE code = 'c1500'"), "changed");

  // A new table since the full backup: the differential holds it too.
  a->Execute("CREATE TABLE X (k INT)");
  a->Execute("INSERT INTO X VALUES(42)");
  Backup("A", dev, ", DIFFERENTIAL");
  want = restored("A");
  a.Release();
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY").c_str());
  master_->Execute(("RESTORE DATABASE A FROM DISK = '" + dev + "' WITH FILE = 3, RECOVERY").c_str());
  EXPECT_EQ(restored("A"), want);
  EXPECT_EQ(Ints(Connect("A"), "SELECT k FROM X"), std::vector<int32_t>{42});
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

TEST_F(BackupTest, DifferentialReadsTheWrittenPagesOnlyWhileTheRecordHolds) try {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "pages of the embedded engine's own file";
  Fill("A", 3000);  // about 250 pages
  const std::string dev = "C:\\data\\t.bak";
  IZAMDatabasePtr company = Connect("A");
  auto outside = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Data() / "A.mdf").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool recorded;
  } cases[] = {
      {"written through the company", [&] { company->Execute("UPDATE T SET v = v + 1 WHERE id IN (7, 1500)"); }, true},
      {"rows added and removed", [&] {
         company->Execute("DELETE FROM T WHERE id >= 2900");
         company->Execute(("INSERT INTO T VALUES(5000, 3, '" + std::string(300, 'z') + "')").c_str());
       }, true},
      {"written by another connection", [&] { outside("UPDATE T SET v = v + 2 WHERE id = 100"); }, false},
      {"both", [&] {
         company->Execute("UPDATE T SET v = v + 1 WHERE id = 8");
         outside("UPDATE T SET v = v + 2 WHERE id = 2000");
       }, false},
      {"the company closed and opened again", [&] {
         company.Release();
         company = Connect("A");
         company->Execute("UPDATE T SET v = v + 1 WHERE id = 9");
       }, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Backup("A", dev, ", FORMAT");
    c.change();
    Backup("A", dev, ", DIFFERENTIAL");
    const wpdb::bk::ImageStats st = wpdb::bk::LastImageStats();
    EXPECT_EQ(st.tracked, c.recorded);
    if (c.recorded) EXPECT_LT(st.pages_read, 20u);
    else EXPECT_GT(st.pages_read, 200u);
    const std::string side = "S" + std::to_string(++n);
    master_->Execute(("RESTORE DATABASE " + side + " FROM DISK = '" + dev + "' WITH FILE = 1, NORECOVERY, MOVE 'A_dat' TO 'C:\\data\\" +
                      side + ".mdf', MOVE 'A_log' TO 'C:\\data\\" + side + ".ldf'")
                         .c_str());
    master_->Execute(("RESTORE DATABASE " + side + " FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
    EXPECT_EQ(Sum(side), Sum("A"));
    EXPECT_EQ(Count(side), Count("A"));
    EXPECT_EQ(Integrity(Data() / (side + ".mdf")), "ok");
  }
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

TEST_F(BackupTest, BackupSeesWhatIsStillInTheLogAndWhatOthersHold) {
  Fill("A", 100);
  auto writer = Connect("A");
  writer->Execute("UPDATE T SET v = 3");  // committed, in the write-ahead log
  // A reader in another connection of the engine keeps the log from being
  // emptied: the backup copies through the online backup instead.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((Data() / "A.mdf").c_str(), &other), SQLITE_OK);
  sqlite3_exec(other, "BEGIN; SELECT count(*) FROM T;", nullptr, nullptr, nullptr);
  Backup("A", "C:\\data\\held.bak", ", FORMAT");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Backup("A", "C:\\data\\free.bak", ", FORMAT");
  writer->Execute("UPDATE T SET v = 0");
  writer.Release();
  for (const char* dev : {"C:\\data\\held.bak", "C:\\data\\free.bak"}) {
    master_->Execute((std::string("RESTORE DATABASE A FROM DISK = '") + dev + "' WITH FILE = 1, RECOVERY").c_str());
    EXPECT_EQ(Sum("A"), 300) << dev;
  }
  for (const auto& e : fs::directory_iterator(Data()))
    EXPECT_EQ(e.path().filename().string().find(".mdf.bak"), std::string::npos) << e.path();
}

TEST_F(BackupTest, FailedRestoreLeavesNothingBehind) {
  Fill("A", 20);
  const std::string dev = "C:\\data\\a.bak";
  Backup("A", dev, ", FORMAT");
  // Headers intact, image not a database.
  std::string bytes = Bytes(Data() / "a.bak");
  size_t image = bytes.find("SQLite format 3");
  ASSERT_NE(image, std::string::npos);
  for (size_t i = image; i < image + 4096; ++i) bytes[i] = 'x';
  Put(Data() / "bad.bak", bytes);
  const std::string to = ", MOVE 'A_dat' TO 'C:\\data\\new.mdf', MOVE 'A_log' TO 'C:\\data\\new.ldf'";
  EXPECT_EQ(Try(master_, "RESTORE DATABASE NEWDB FROM DISK = 'C:\\data\\bad.bak' WITH FILE = 1, RECOVERY" + to),
            DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Ints(master_, "select count(*) from sysdatabases where name = 'NEWDB'"), std::vector<int32_t>{0});
  for (const char* f : {"new.mdf", "new.mdf-wal", "new.mdf-shm", "new.ldf"}) EXPECT_FALSE(fs::exists(Data() / f)) << f;
  // Over an existing database: its data and its state stay.
  Connect("A")->Execute("UPDATE T SET v = 4");
  EXPECT_EQ(Try(master_, "RESTORE DATABASE A FROM DISK = 'C:\\data\\bad.bak' WITH FILE = 1, RECOVERY"),
            DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Sum("A"), 80);
  EXPECT_EQ(Ints(master_, "select state from sysdatabases where name = 'A'"), std::vector<int32_t>{0});
  EXPECT_EQ(Ints(master_, "select count(*) from restorehistory"), std::vector<int32_t>{0});
}

TEST_F(BackupTest, OlderDevicesStillRestoreAndTakeNewSets) {
  Fill("A", 5);
  const std::string image = PlainImage(root_, 7);
  Put(Data() / "old.bak", "WPBACKUP1\n" + OldSet(OldHeader("A", 1), image));
  EXPECT_EQ(Sets("C:\\data\\old.bak"), 1u);
  master_->Execute("RESTORE DATABASE A FROM DISK = 'C:\\data\\old.bak' WITH FILE = 1, RECOVERY");
  EXPECT_EQ(Count("A"), 7);
  Connect("A")->Execute("INSERT INTO T VALUES(100, 1, 'x')");
  Backup("A", "C:\\data\\old.bak", "");
  EXPECT_EQ(Sets("C:\\data\\old.bak"), 2u);
  master_->Execute("RESTORE DATABASE A FROM DISK = 'C:\\data\\old.bak' WITH FILE = 1, RECOVERY");
  EXPECT_EQ(Count("A"), 7);
  master_->Execute("RESTORE DATABASE A FROM DISK = 'C:\\data\\old.bak' WITH FILE = 2, RECOVERY");
  EXPECT_EQ(Count("A"), 8);
}

TEST_F(BackupTest, FilesOfKilledRunsGoWhenTheInstanceOpens) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "temporaries beside the embedded engine's files";
  Fill("A", 5);
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string d = std::to_string(dead);
  // With them the journal, log and shared memory of a database file that a
  // clean-up removed (GONE.mdf is not there).
  const std::vector<std::string> stale = {"A.mdf.bak" + d,      "A.mdf.bak" + d + "-journal", "A.mdf.rst" + d,
                                          "A.mdf.rst" + d + "-wal", "GONE.mdf-journal", "GONE.mdf-wal",
                                          "GONE.mdf-shm"};
  const std::vector<std::string> kept = {"A.mdf.bak1", "A.mdf.bakup", "B.mdf.bak" + d, "A.mdf.bak" + d + ".txt",
                                         "GONE.mdf-journal.txt"};
  for (const auto& f : stale) Put(Data() / f, std::string(1000, 'x'));
  for (const auto& f : kept) Put(Data() / f, "x");
  Put(root_ / ("instance/MSSQLSERVER/master.db.bak" + d), "x");
  master_.Release();  // the instance closes with its last connection
  ASSERT_EQ(master_.CreateInstance(CLSID_ZAMDatabase), S_OK);
  master_->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
  for (const auto& f : stale) EXPECT_FALSE(fs::exists(Data() / f)) << f;
  for (const auto& f : kept) EXPECT_TRUE(fs::exists(Data() / f)) << f;  // pid 1 lives; the rest are no temporaries
  EXPECT_FALSE(fs::exists(root_ / ("instance/MSSQLSERVER/master.db.bak" + d)));
}

// A database a killed run made on the server and never set up (none of the
// helper objects the engine adds) takes a restore, which sets it up.
TEST_F(BackupTest, ARestoreTakesADatabaseAKilledRunLeftUnsetOnTheServer) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "only a server keeps databases apart from their files";
  Fill("SRC", 10);
  Backup("SRC", "C:\\data\\src.bak", ", FORMAT");
  std::ifstream ini(root_ / "settings/instances.ini");
  std::string line, prefix;
  while (std::getline(ini, line))
    if (line.rfind("Prefix=", 0) == 0) prefix = line.substr(7);
  ASSERT_FALSE(prefix.empty());
  const std::string cmd = "psql -q -h '" + std::string(std::getenv("WAGEMONT_TEST_PG_HOST")) +
                          "' -U wagemont -d postgres -c 'CREATE DATABASE \"" + prefix + "dst\"' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_EQ(Try(master_, "RESTORE DATABASE DST FROM DISK = 'C:\\data\\src.bak' WITH MOVE 'SRC_dat' TO "
                         "'C:\\data\\DST.mdf', MOVE 'SRC_log' TO 'C:\\data\\DST.ldf'"),
            S_OK)
      << last_;
  EXPECT_EQ(Count("DST"), 10);
}
