// The upgrade on opening, on both engines: a company or management
// database of an earlier build or product version opens through the core
// at this build's version after a backup, one transaction per step; a step
// this program does not have, or one that fails, leaves the version of the
// step before and the database closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClDataConvert.h"
#include "ClDataUpgrader.h"
#include "ClMsgMgr.h"
#include "CoreSettings.h"
#include "DataUpgrade.h"
#include "ExpCatalogue.h"
#include "_CSrvDBImpExp.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeGates.h"
#include "wm_testcompany.h"
#include "wm_killpoint.h"
#include "wm_testengine.h"
#include "wm_testenv.h"

namespace fs = std::filesystem;

namespace {

class DataUpgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("cnvupg");
    WM_USE_TEST_ENGINE(root_);
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
    wmtest::MakeMngDB(sys_, mng_);
    if (HasFatalFailure()) return;
    previous_ = core::SetDataUpgrader(&ClDataUpgrader::OnOpen);
  }
  void TearDown() override {
    core::SetDataUpgrader(previous_);
    ClDataUpgrader::SetObserver(nullptr);
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    wmtest::DropTestDatabases();
    ClMsgMgr::Release();
    fs::remove_all(root_);
  }
  IZAMDatabase* Mng() {
    IZAMDatabase* d = nullptr;
    mng_.GetDataObject(&d);
    return d;
  }
  // Company n as a new one is made (a catalogue entry for its backup), the
  // upgrader kept out while the test shapes it.
  IZAMDatabase* Company(int n) {
    wmtest::MakeSrvDB(mng_, n);
    _SSRVDBINFO e{};
    e.companyNo = n;
    std::snprintf(e.text1, sizeof e.text1, "upgrade %d", n);
    std::snprintf(e.physicalName, sizeof e.physicalName, "KKVR25SRVDB%03d", n);
    std::snprintf(e.logicalName, sizeof e.logicalName, "KKVR25SRVDB%03d", n);
    EXPECT_EQ(mng_.Ready(), 0) << wmtest::Detail();
    EXPECT_EQ(mng_.AddEx(&e, 0), 0) << wmtest::Detail();
    mng_.Finish();
    core::DataUpgrader keep = core::SetDataUpgrader(nullptr);
    EXPECT_EQ(srv_.Open(&mng_, n), 0) << wmtest::Detail();
    core::SetDataUpgrader(keep);
    return srv_.GetDB();
  }
  void Stamp(IZAMDatabase* db, long version) {
    wmtest::InsertRow(db, "SDBKT", {{"SchemaVersion", std::to_string(version)}});
  }
  static long Long(IZAMDatabase* db, const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 1, 8, &rows);
    IZAMRecordsetPtr hold(rs, false);
    int32_t v = -1;
    if (rs->MoveNext(&v) != S_OK) v = -1;
    rs->Close();
    return v;
  }
  static std::string Text(IZAMDatabase* db, const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 1, 8, &rows);
    IZAMRecordsetPtr hold(rs, false);
    char v[129] = {};
    if (rs->MoveNext(v) != S_OK) std::strcpy(v, "(none)");
    rs->Close();
    return v;
  }
  static std::vector<std::string> Columns(IZAMDatabase* db, const char* table) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset((std::string("SELECT name FROM pragma_table_info('") + table + "')").c_str(), 4, 0, &rs, b, 1,
                      8, &rows);
    IZAMRecordsetPtr hold(rs, false);
    std::vector<std::string> out;
    char v[129] = {};
    while (std::memset(v, 0, sizeof v), rs->MoveNext(v) == S_OK) {
      std::string s = v;
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out.push_back(s);
    }
    rs->Close();
    return out;
  }
  static std::vector<std::string> Defined(const char* table) {
    const dacr::TableDef* t = dacr::FindTable(table);
    std::vector<std::string> out;
    for (uint32_t i = 0; t && i < t->columnCount; ++i) {
      std::string s = std::string(t->table) + "_" + t->columns[i].name;
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out.push_back(s);
    }
    return out;
  }
  // The backups the upgrades made, by file name.
  std::vector<fs::path> Backups() {
    std::vector<fs::path> out;
    const fs::path dir = root_ / "drives" / "c" / "upgrade";
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
  }
  std::string Message(long id) {
    char text[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(id, text, nullptr, 0);
    return wpcom::Cp932ToUtf8(text);
  }
  // Company n on a connection of its own, past the open's version check.
  IZAMDatabasePtr Raw(int n) {
    IZAMDatabase* server = nullptr;
    sys_.GetDataObject(&server);
    IZAMDatabasePtr db = server->CreateNewObject();
    db->Open(server->GetConnectionString());
    char use[64];
    std::snprintf(use, sizeof use, "USE KKVR25SRVDB%03d", n);
    db->Execute(use);
    return db;
  }
  // The earlier build's SDETT: the item in Value2.
  void EarlierSdett(IZAMDatabase* db) {
    std::string create = dacr::CreateTableSql(*dacr::FindTable("SDETT")).GetString();
    const size_t at = create.find("SDETT_Item ");
    ASSERT_NE(at, std::string::npos);
    create.replace(at, 10, "SDETT_Value2");
    db->Execute("DROP TABLE SDETT");
    db->Execute(create.c_str());
  }

  fs::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
  core::DataUpgrader previous_ = nullptr;
};

// An earlier build of this version: renamed column, a placeholder table,
// no key indexes. It opens equal to the definitions, its rows kept, after
// a backup that only its owner reads.
TEST_F(DataUpgrade, EarlierBuildCompanyOpensAtThisBuild) try {
  IZAMDatabase* db = Company(1);
  ASSERT_NE(db, nullptr);
  Stamp(db, 200100);
  EarlierSdett(db);
  db->Execute("INSERT INTO SDETT (SDETT_No, SDETT_Eda, SDETT_Value2) VALUES(5, 1, 42)");
  db->Execute("DROP TABLE PRIFT");
  db->Execute("CREATE TABLE PRIFT (PRIFT_RowID INTEGER)");
  std::vector<std::string> keyIndexes;
  for (const CString& s : dacr::SchemaStatements(dacr::kCompanyDb)) {
    std::string sql = s.GetString();
    if (sql.rfind("CREATE UNIQUE INDEX ", 0) != 0) continue;
    keyIndexes.push_back(sql.substr(20, sql.find(' ', 20) - 20));
    db->Execute(("DROP INDEX " + keyIndexes.back()).c_str());
  }
  ASSERT_FALSE(keyIndexes.empty());
  srv_.Close(0);

  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
  db = srv_.GetDB();
  EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(Text(db, "SELECT SDBKT_Text1 FROM SDBKT"), "");
  EXPECT_EQ(Columns(db, "SDETT"), Defined("SDETT"));
  EXPECT_EQ(Columns(db, "PRIFT"), Defined("PRIFT"));
  EXPECT_EQ(Long(db, "SELECT SDETT_Item FROM SDETT WHERE SDETT_No = 5"), 42);
  for (const std::string& k : keyIndexes)
    EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM sysobjects WHERE type = 'X' AND name = '" + k + "'"), 1) << k;
  const std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().rfind("KKVR25SRVDB001-V200100-", 0), 0u) << backups[0];
  struct stat st {};
  ASSERT_EQ(::stat(backups[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  srv_.Close(0);
  // Opened again: nothing to do, no second backup.
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
  EXPECT_EQ(Backups().size(), 1u);
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}

// A column holding data that maps to none of the definition stops the
// upgrade: rolled back, not opened, the message names the backup.
TEST_F(DataUpgrade, ColumnWithDataOfNoDefinitionStops) {
  IZAMDatabase* db = Company(2);
  ASSERT_NE(db, nullptr);
  Stamp(db, 200100);
  db->Execute("DROP TABLE PRIFT");
  db->Execute("CREATE TABLE PRIFT (PRIFT_RowID INTEGER)");
  db->Execute("INSERT INTO PRIFT (PRIFT_RowID) VALUES(7)");
  srv_.Close(0);
  EXPECT_EQ(srv_.Open(&mng_, 2), -10217);
  EXPECT_EQ(srv_.GetDB(), nullptr);
  // The server gives the column's name in lower case.
  std::string detail = wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  for (char& c : detail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(detail.find("prift_rowid"), std::string::npos) << detail;
  const std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(Message(-10217).find(backups[0].filename().string()), std::string::npos) << Message(-10217);
  core::DataUpgrader keep = core::SetDataUpgrader(nullptr);
  ASSERT_EQ(srv_.Open(&mng_, 2), -10216);
  core::SetDataUpgrader(keep);
}

// The product versions: each band one transaction stamped with its bound;
// a band that fails leaves the one before and does not open.
TEST_F(DataUpgrade, BandsStampTheirBoundAndStopAtAFailingOne) {
  struct Case {
    int n;
    long from;
    long result;
    std::vector<int32_t> units;  // the stamps of the transactions worked
    std::string left;            // the version row after
    const char* step;            // the step the message names
    int32_t failAt;              // the transaction made to fail, or -1
  };
  const Case cases[] = {
      {3, 40000, 0, {0, 50000, 60000, 60100, 70000, 70100, 80000, 80100, 90000, 100000, 110000, 110100, 120000, 130000,
                     140000, 140100, 140200, 140300, 150000, 160000, 160100, 170000, 180000, 180100, 190000, 200000,
                     200100, dacr::kCompanyDataVersion},
       "200101 ", "", -1},
      // A failure in the first band leaves the start.
      {7, 40000, -10217, {0, 50000}, "40000 FROM 40000", "ConvSmd2tV50000", 50000},
      {6, 50000, 0, {0, 60000, 60100, 70000, 70100, 80000, 80100, 90000, 100000, 110000, 110100, 120000, 130000, 140000, 140100, 140200, 140300, 150000, 160000, 160100,
                      170000, 180000, 180100, 190000, 200000, 200100, dacr::kCompanyDataVersion},
       "200101 ", "", -1},
      {4, 140000, 0, {0, 140100, 140200, 140300, 150000, 160000, 160100, 170000, 180000, 180100, 190000, 200000,
                      200100, dacr::kCompanyDataVersion},
       "200101 ", "", -1},
      // A failure in the band of 20.01.00 leaves the one before.
      {5, 190000, -10217, {0, 200000, 200100}, "200000 FROM 190000", "ConvLayoutV200100", 200100},
  };
  static std::vector<int32_t>* s_seen;
  static int32_t s_failAt;
  for (const Case& c : cases) {
    s_failAt = c.failAt;
    IZAMDatabase* db = Company(c.n);
    ASSERT_NE(db, nullptr);
    Stamp(db, c.from);
    srv_.Close(0);
    std::vector<int32_t> seen;
    s_seen = &seen;
    ClDataUpgrader::SetObserver([](int, int32_t stamp) -> long {
      s_seen->push_back(stamp);
      return stamp == s_failAt ? -10100 : 0;
    });
    EXPECT_EQ(srv_.Open(&mng_, c.n), c.result) << c.from << ": " << wmtest::Detail();
    ClDataUpgrader::SetObserver(nullptr);
    EXPECT_EQ(seen, c.units) << c.from;
    srv_.Close(0);
    IZAMDatabasePtr raw = Raw(c.n);
    EXPECT_EQ(std::to_string(Long(raw, "SELECT SDBKT_SchemaVersion FROM SDBKT")) + " " +
                  Text(raw, "SELECT SDBKT_Text1 FROM SDBKT"),
              c.left);
    raw->Execute("USE master");
    raw->Close();
    if (c.result < 0) {
      const std::string message = Message(c.result);
      EXPECT_NE(message.find(c.step), std::string::npos) << message;
      EXPECT_NE(message.find("KKVR25SRVDB00" + std::to_string(c.n) + "-V" + std::to_string(c.from) + "-"),
                std::string::npos)
          << message;
    }
  }
}

}  // namespace

namespace {

// What a child process does: open company n as the program does, with the
// upgrade; 0 when it opened. `pauseAt` stops it for good before the
// transaction of that stamp, after writing `mark`.
int UpgradeChild(int n, int32_t pauseAt, const std::string& mark, const std::string& log) {
  static int32_t s_pause;
  static std::string s_mark, s_log;
  s_pause = pauseAt;
  s_mark = mark;
  s_log = log;
  core::SetDataUpgrader(&ClDataUpgrader::OnOpen);
  ClDataUpgrader::SetObserver([](int, int32_t stamp) -> long {
    if (!s_log.empty())
      if (FILE* f = std::fopen(s_log.c_str(), "a")) std::fprintf(f, "%d %d\n", static_cast<int>(getpid()), stamp), std::fclose(f);
    if (s_pause >= 0 && stamp == s_pause) {
      if (FILE* f = std::fopen(s_mark.c_str(), "w")) std::fclose(f);
      for (;;) pause();
    }
    return 0;
  });
  _CSysDB sys;
  sys.PutMngDBName("KKVR25MNGDB");
  sys.PutSrvDBName("KKVR25SRVDB");
  if (sys.Open(nullptr, nullptr, nullptr) != 0) return 2;
  _CSysMngDB mng;
  if (mng.Open(&sys) != 0) return 3;
  _CSysSrvDB srv;
  const long r = srv.Open(&mng, n);
  srv.Close(0);
  mng.Close(0);
  sys.Close();
  return r == 0 ? 0 : 4;
}

bool UpgradeWaitFor(const fs::path& p, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (fs::exists(p)) return true;
    usleep(50000);
  }
  return false;
}

}  // namespace

class DataUpgradeProcesses : public DataUpgrade {
 protected:
  // The earlier build's company n, closed, and the fixture's connections
  // closed too: a child makes its own.
  void EarlierCompany(int n) {
    IZAMDatabase* db = Company(n);
    ASSERT_NE(db, nullptr);
    Stamp(db, 200100);
    EarlierSdett(db);
    db->Execute("INSERT INTO SDETT (SDETT_No, SDETT_Eda, SDETT_Value2) VALUES(5, 1, 42)");
    srv_.Close(0);
  }
  void Detach() {
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
  }
  void Attach() {
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
    ASSERT_EQ(mng_.Open(&sys_), 0) << wmtest::Detail();
  }
  // What the upgrade decides: each table's columns and rows, and the
  // version row.
  std::string Dump(int n) {
    IZAMDatabasePtr db = Raw(n);
    std::string out = std::to_string(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT")) + " " +
                      Text(db, "SELECT SDBKT_Text1 FROM SDBKT") + "\n";
    for (const dacr::TableListRow* t = dacr::TableList(dacr::kCompanyDb); t->table; ++t) {
      out += t->table;
      for (const std::string& c : Columns(db, t->table)) out += " " + c;
      out += " rows " + std::to_string(Long(db, std::string("SELECT COUNT(*) FROM ") + t->table)) + "\n";
    }
    const bool renamed = Columns(db, "SDETT") == Defined("SDETT");
    out += "item " + std::to_string(Long(db, renamed ? "SELECT SDETT_Item FROM SDETT WHERE SDETT_No = 5"
                                                      : "SELECT SDETT_Value2 FROM SDETT WHERE SDETT_No = 5"));
    db->Execute("USE master");
    db->Close();
    return out;
  }
};

// Killed before its last transaction: the reconcile's work is committed
// with the version before; the next open finishes it, equal to a run that
// was never stopped.
TEST_F(DataUpgradeProcesses, KilledMidwayResumesToTheSameResult) {
  EarlierCompany(1);
  EarlierCompany(2);
  const fs::path mark = root_ / "paused";
  Detach();
  const pid_t child = fork();
  if (child == 0) _exit(UpgradeChild(1, dacr::kCompanyDataVersion, mark.string(), ""));
  ASSERT_GT(child, 0);
  const bool paused = UpgradeWaitFor(mark, 60);
  kill(child, SIGKILL);
  ASSERT_EQ(wmtest::EndOf(child), 128 + SIGKILL);
  ASSERT_TRUE(paused);
  Attach();
  const std::string killed = Dump(1);
  EXPECT_EQ(killed.substr(0, killed.find('\n')), "200100 FROM 200100");
  EXPECT_NE(killed.find("item 42"), std::string::npos) << killed;
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
  srv_.Close(0);
  ASSERT_EQ(srv_.Open(&mng_, 2), 0) << wmtest::Detail();
  srv_.Close(0);
  const std::string resumed = Dump(1), whole = Dump(2);
  EXPECT_EQ(resumed, whole);
  EXPECT_EQ(resumed.substr(0, resumed.find('\n')), "200101 ");
}

// Two programs opening the company at once: one upgrades, the other finds
// it done; both open it.
TEST_F(DataUpgradeProcesses, TwoProgramsUpgradeOnce) {
  EarlierCompany(1);
  const std::string log = (root_ / "units.log").string();
  Detach();
  pid_t kids[2];
  for (pid_t& k : kids) {
    k = fork();
    if (k == 0) _exit(UpgradeChild(1, -1, "", log));
  }
  for (pid_t k : kids) EXPECT_EQ(wmtest::EndOf(k), 0);
  Attach();
  std::vector<std::string> lines;
  if (FILE* f = std::fopen(log.c_str(), "r")) {
    char b[64];
    while (std::fgets(b, sizeof b, f)) lines.push_back(b);
    std::fclose(f);
  }
  // The reconcile and the last stamp, each worked once.
  EXPECT_EQ(lines.size(), 2u);
  const std::string d = Dump(1);
  EXPECT_EQ(d.substr(0, d.find('\n')), "200101 ");
}

namespace {
long DlgiVersion(IZAMDatabase* db, int kino) {
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 257}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = " + std::to_string(kino) +
                     " AND DLGIT_Eda = 1")
                        .c_str(),
                    4, 0, &rs, b, 1, 8, &rows);
  IZAMRecordsetPtr hold(rs, false);
  char v[257] = {};
  const bool found = rs->MoveNext(v) == S_OK;
  rs->Close();
  return found ? std::atol(v) : -1;
}
}  // namespace

// The facade's chain on the open company: from the larger of the version
// passed and the stored one, after a backup; in a caller's transaction
// without one, its steps going with that transaction.
TEST_F(DataUpgrade, ConvertDataLayoutOnTheOpenCompany) {
  IZAMDatabase* db = Company(4);
  ASSERT_NE(db, nullptr);
  Stamp(db, 200100);
  _CDataMgr::Instance()->SetSysDBObject(&sys_);
  _CDataMgr::Instance()->SetSysMngDBObject(&mng_, Mng());
  _CDataMgr::Instance()->SetSysSrvDBObject(&srv_, db);
  ClDataConvert facade;
  // Inside the caller's transaction: rolled back with it, no backup.
  db->BeginTrans();
  ASSERT_EQ(facade.ConvertDataLayout(150000), 0) << wmtest::Detail();
  EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(DlgiVersion(db, 26000), 150000);
  db->RollbackTrans();
  EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), 200100);
  EXPECT_EQ(DlgiVersion(db, 26000), -1);
  EXPECT_TRUE(Backups().empty());
  // By itself: a backup, then the chain from the stored 200100.
  ASSERT_EQ(facade.ConvertDataLayout(150000), 0) << wmtest::Detail();
  EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(DlgiVersion(db, 26000), 150000);
  EXPECT_EQ(DlgiVersion(db, 26001), 150000);
  EXPECT_EQ(Backups().size(), 1u);
  _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, nullptr);
  _CDataMgr::Instance()->SetSysMngDBObject(nullptr, nullptr);
  _CDataMgr::Instance()->SetSysDBObject(nullptr);
}

// An earlier build's management database: the menu table's access key,
// key code and mask under their old names. It opens with them renamed,
// their values kept, after a backup.
TEST_F(DataUpgrade, EarlierBuildManagementOpensAtThisBuild) {
  IZAMDatabase* db = Mng();
  ASSERT_NE(db, nullptr);
  db->Execute("UPDATE KMNKT SET KMNKT_AccessKey = 'Q', KMNKT_KeyCode = 'PC', KMNKT_MaskFilter = 9 WHERE KMNKT_No = 991");
  const long rows = Long(db, "SELECT COUNT(*) FROM KMNKT");
  db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_KeyCode TO KMNKT_Text1");
  db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_AccessKey TO KMNKT_KeyCode");
  db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_MaskFilter TO KMNKT_Value11");
  db->Execute("UPDATE KKDKT SET KKDKT_SchemaVersion = 200000");
  mng_.Close(0);
  ASSERT_EQ(mng_.Open(&sys_), 0) << wmtest::Detail();
  db = Mng();
  EXPECT_EQ(Long(db, "SELECT KKDKT_SchemaVersion FROM KKDKT"), dacr::kMngDataVersion);
  EXPECT_EQ(Columns(db, "KMNKT"), Defined("KMNKT"));
  EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM KMNKT"), rows);
  EXPECT_EQ(Text(db, "SELECT KMNKT_AccessKey FROM KMNKT WHERE KMNKT_No = 991"), "Q");
  EXPECT_EQ(Text(db, "SELECT KMNKT_KeyCode FROM KMNKT WHERE KMNKT_No = 991"), "PC");
  EXPECT_EQ(Long(db, "SELECT KMNKT_MaskFilter FROM KMNKT WHERE KMNKT_No = 991"), 9);
  const std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().rfind("KKVR25MNGDB-V200000-", 0), 0u) << backups[0];
}

namespace {
void UpgradeEmptyTables(IZAMDatabase* db) {
  size_t count = 0;
  const expcat::Layout* const* layouts = expcat::Current(&count);
  for (size_t i = 0; i < count; ++i) db->Execute((std::string("DELETE FROM ") + layouts[i]->table).c_str());
}
}  // namespace

// An export file of the first build of this version imports as this
// build's data, upgraded in the import's transaction without a backup;
// that company's own export then imports again.
TEST_F(DataUpgrade, ImportedOlderExportImportsAgain) {
  IZAMDatabase* db = Company(5);
  ASSERT_NE(db, nullptr);
  Stamp(db, 200100);
  wmtest::InsertRow(db, "BUMNT", {{"DaiIchiCode", "7"}, {"DeptCode", "7"}, {"DeptName", "'総務'"}});
  fs::create_directories(root_ / "drives" / "c" / "exp");
  ASSERT_EQ(srv_.Export(0, "C:\\exp\\old.kxp", "", nullptr), 0) << wmtest::Detail();
  StEXPHEAD head{};
  ASSERT_EQ(srv_.GetExpHeaderInfo("C:\\exp\\old.kxp", &head), 0);
  EXPECT_EQ(+head.version, 200100);
  srv_.Close(0);
  for (int n : {6, 7}) {
    db = Company(n);
    ASSERT_NE(db, nullptr);
    UpgradeEmptyTables(db);
    ASSERT_EQ(srv_.Import(0, n == 6 ? "C:\\exp\\old.kxp" : "C:\\exp\\again.kxp", nullptr), 0) << wmtest::Detail();
    EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion) << n;
    EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM SDBKT"), 1) << n;
    EXPECT_EQ(Text(db, "SELECT BUMNT_DeptName FROM BUMNT WHERE BUMNT_DaiIchiCode = 7"), "総務") << n;
    if (n == 6) {
      ASSERT_EQ(srv_.Export(0, "C:\\exp\\again.kxp", "", nullptr), 0) << wmtest::Detail();
      ASSERT_EQ(srv_.GetExpHeaderInfo("C:\\exp\\again.kxp", &head), 0);
      EXPECT_EQ(+head.version, dacr::kCompanyDataVersion);
    }
    srv_.Close(0);
    ASSERT_EQ(srv_.Open(&mng_, n), 0) << wmtest::Detail();
    srv_.Close(0);
  }
  EXPECT_TRUE(Backups().empty());
}

#include "wmgen.h"

namespace {

// The generator's company of `employees`, two months of pay, a bonus
// round, year-end rows and histories (personal numbers and time cards
// need the company open in the managers).
void UpgradeFill(IZAMDatabase* db, int employees) {
  wmgen::Settings settings;
  settings.employees = employees;
  settings.departments = 3;
  settings.firstMonth = 202411;
  settings.lastMonth = 202412;
  settings.bonusRounds = 1;
  settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd | wmgen::kHistory;
  wmgen::Made made;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(db, settings, &made, &error), 0) << error;
}

// The catalogue's account of a database: every table with its columns and
// their kinds in order, then the index names, all in lower case.
std::vector<std::string> UpgradeSchema(IZAMDatabase* db) {
  auto texts = [db](const std::string& sql, int columns) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_STR, 129}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(sql.c_str(), 4, 0, &rs, b, columns, static_cast<long>(columns * sizeof(ZAMBINDINFO)), &rows);
    IZAMRecordsetPtr hold(rs, false);
    std::vector<std::string> out;
    char v[258] = {};
    while (std::memset(v, 0, sizeof v), rs->MoveNext(v) == S_OK) {
      std::string s = v;
      if (columns > 1) s += std::string(" ") + (v + 129);
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out.push_back(s);
    }
    rs->Close();
    return out;
  };
  std::vector<std::string> tables = texts("SELECT name FROM sysobjects WHERE type = 'U'", 1);
  std::sort(tables.begin(), tables.end());
  std::vector<std::string> out;
  for (const std::string& t : tables) {
    std::string line = t + ":";
    for (const std::string& c : texts("SELECT name, type FROM pragma_table_info('" + t + "')", 2)) line += " " + c;
    out.push_back(line);
  }
  std::vector<std::string> indexes = texts("SELECT name FROM sysobjects WHERE type = 'X'", 1);
  std::sort(indexes.begin(), indexes.end());
  // The server numbers the index of a table's key constraint when a table
  // of the old name still held it at its creation ("_key1"): the same index.
  for (std::string i : indexes) {
    const size_t key = i.rfind("_key");
    if (key != std::string::npos && key + 4 < i.size() &&
        i.find_first_not_of("0123456789", key + 4) == std::string::npos)
      i.resize(key + 4);
    out.push_back("index " + i);
  }
  return out;
}

// What one account has and the other lacks ("" when they are equal).
std::string UpgradeSchemaDiff(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  std::string out;
  for (const std::string& g : got)
    if (std::find(want.begin(), want.end(), g) == want.end()) out += "\n+ " + g;
  for (const std::string& w : want)
    if (std::find(got.begin(), got.end(), w) == got.end()) out += "\n- " + w;
  if (out.empty() && got != want) out = "\nthe same entries in another order";
  return out;
}

// The tables of the company in the layouts of product version v: a table
// that version's files never carry is dropped, one of another layout made
// again from it with the columns of both copied by name (no key index).
void UpgradeMakeOlder(IZAMDatabase* db, int32_t v) {
  size_t count = 0;
  const expcat::Layout* const* layouts = expcat::Current(&count);
  for (size_t i = 0; i < count; ++i) {
    bool absent = false;
    const expcat::Layout* cur = layouts[i];
    const expcat::Layout* old = expcat::ForVersion(cur->tag, v, &absent);
    const std::string t = cur->table;
    if (absent) {
      db->Execute(("DROP TABLE " + t).c_str());
      continue;
    }
    if (old == cur) continue;
    std::string common;
    for (uint32_t a = 0; a < old->columnCount; ++a)
      for (uint32_t b = 0; b < cur->columnCount; ++b)
        if (std::strcmp(old->columns[a].name, cur->columns[b].name) == 0)
          common += (common.empty() ? "" : ", ") + t + "_" + old->columns[a].name;
    db->Execute(("ALTER TABLE " + t + " RENAME TO OLDER_" + t).c_str());
    db->Execute(expcat::TableDDL(*old).c_str());
    db->Execute(("INSERT INTO " + t + " (" + common + ") SELECT " + common + " FROM OLDER_" + t).c_str());
    db->Execute(("DROP TABLE OLDER_" + t).c_str());
  }
}

}  // namespace

// Companies of the product versions made by the test: the generator's
// rows in the tables of each version's layouts. Each opens at this build
// with a schema equal to a fresh company's, its employees' rows kept.
TEST_F(DataUpgrade, OlderProductVersionsOpenEqualToAFreshCompany) try {
  IZAMDatabase* fresh = Company(9);
  ASSERT_NE(fresh, nullptr);
  const std::vector<std::string> want = UpgradeSchema(fresh);
  srv_.Close(0);
  const char* const kept[] = {"SHEDT", "PHEDT", "PSKJT", "BHEDT", "BSKJT", "KFUYT", "NDATT"};
  int n = 10;
  for (int32_t v : {40000, 70000, 90000, 110000, 150000, 200000}) {
    SCOPED_TRACE(v);
    IZAMDatabase* db = Company(n);
    ASSERT_NE(db, nullptr);
    ASSERT_NO_FATAL_FAILURE(UpgradeFill(db, 12));
    std::map<std::string, long> rows;
    for (const char* t : kept) rows[t] = Long(db, std::string("SELECT COUNT(*) FROM ") + t);
    UpgradeMakeOlder(db, v);
    const std::vector<std::string> older = UpgradeSchema(db);
    size_t differ = older.size() > want.size() ? older.size() - want.size() : want.size() - older.size();
    for (size_t i = 0; i < older.size() && i < want.size(); ++i) differ += older[i] != want[i];
    EXPECT_GT(differ, 10u);
    db->Execute("DELETE FROM SDBKT");
    Stamp(db, v);
    srv_.Close(0);
    ASSERT_EQ(srv_.Open(&mng_, n), 0) << wmtest::Detail();
    db = srv_.GetDB();
    EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
    EXPECT_EQ(UpgradeSchemaDiff(UpgradeSchema(db), want), "");
    for (const char* t : kept) EXPECT_EQ(Long(db, std::string("SELECT COUNT(*) FROM ") + t), rows[t]) << t;
    EXPECT_GT(rows["SHEDT"], 0);
    srv_.Close(0);
    ++n;
  }
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}

// The management database stamped with each product version from 6.00.00
// on (before it the print-index step needs the report settings of every
// menu row's print id), its menu table in the earlier build's names and
// its language table a placeholder: it opens at this build with the
// schema of a fresh one.
TEST_F(DataUpgrade, OlderManagementVersionsOpenEqualToAFreshOne) try {
  const std::vector<std::string> want = UpgradeSchema(Mng());
  for (int32_t v : {70000, 90000, 110000, 150000, 200000}) {
    SCOPED_TRACE(v);
    IZAMDatabase* db = Mng();
    ASSERT_NE(db, nullptr);
    db->Execute(("UPDATE KKDKT SET KKDKT_SchemaVersion = " + std::to_string(v)).c_str());
    db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_KeyCode TO KMNKT_Text1");
    db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_AccessKey TO KMNKT_KeyCode");
    db->Execute("ALTER TABLE KMNKT RENAME COLUMN KMNKT_MaskFilter TO KMNKT_Value11");
    db->Execute("DROP TABLE KGENT");
    db->Execute("CREATE TABLE KGENT (KGENT_RowID INTEGER)");
    EXPECT_NE(UpgradeSchema(db), want);
    mng_.Close(0);
    ASSERT_EQ(mng_.Open(&sys_), 0) << wmtest::Detail() << " " << Message(-10183);
    db = Mng();
    EXPECT_EQ(Long(db, "SELECT KKDKT_SchemaVersion FROM KKDKT"), dacr::kMngDataVersion);
    EXPECT_EQ(UpgradeSchemaDiff(UpgradeSchema(db), want), "");
    EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM KMNKT WHERE KMNKT_No = 991"), 1);
  }
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}

#include "wm_rawsql.h"

namespace {

// Every table of a database as text: its columns and kinds, then each row
// (all columns, in their order) sorted. Equal texts, equal contents.
std::string UpgradeDump(IZAMDatabase* db) {
  std::string out;
  for (const std::string& line : UpgradeSchema(db)) {
    out += line + "\n";
    if (line.rfind("index ", 0) == 0) continue;
    const std::string table = line.substr(0, line.find(':'));
    std::vector<std::string> cols;
    std::string select;
    {
      std::string rest = line.substr(line.find(':') + 1);
      std::vector<std::string> words;
      for (size_t at = 0; at < rest.size();) {
        const size_t next = rest.find(' ', at);
        if (next != at) words.push_back(rest.substr(at, next - at));
        if (next == std::string::npos) break;
        at = next + 1;
      }
      // name kind pairs; a kind of more words ("character varying") is
      // not among them on these engines.
      for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string& kind = words[i + 1];
        const bool blob = kind.find("blob") != std::string::npos || kind.find("bytea") != std::string::npos ||
                          kind.find("image") != std::string::npos;
        cols.push_back(blob ? "length(" + words[i] + ")" : words[i]);
      }
    }
    if (cols.empty()) continue;
    std::string order;
    for (size_t i = 0; i < cols.size(); ++i) {
      select += (i ? ", " : "") + cols[i];
      order += (i ? ", " : "") + std::to_string(i + 1);
    }
    std::vector<ZAMBINDINFO> bind(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) bind[i] = {static_cast<unsigned long>(i * 257), DBTYPE_STR, 257};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(("SELECT " + select + " FROM " + table + " ORDER BY " + order).c_str(), 4, 0, &rs, bind.data(),
                      static_cast<long>(cols.size()), static_cast<long>(cols.size() * sizeof(ZAMBINDINFO)), &rows);
    IZAMRecordsetPtr hold(rs, false);
    std::vector<char> row(cols.size() * 257);
    while (std::fill(row.begin(), row.end(), 0), rs->MoveNext(row.data()) == S_OK) {
      out += " ";
      for (size_t i = 0; i < cols.size(); ++i) out += std::string("|") + (row.data() + i * 257);
      out += "\n";
    }
    rs->Close();
  }
  return out;
}

}  // namespace

// A step that the engine refuses (a trigger the observer puts on the print
// settings before the first band): the band's earlier steps are undone
// with it, the trigger too, the version stays at the start's, and the
// message names the step and the backup. Without the trigger it opens.
TEST_F(DataUpgrade, StepFailedByATriggerRollsItsBandBack) {
  IZAMDatabase* db = Company(3);
  ASSERT_NE(db, nullptr);
  Stamp(db, 40000);
  wmtest::InsertRow(db, "NDATT", {{"ShainID", "1"}, {"NenchoYY", "2008"}, {"Tekiyou4", "'old'"}});
  db->Execute("DELETE FROM PRIFT");
  wmtest::InsertRow(db, "PRIFT", {{"Kbn", "1"}});
  for (int eda = 1; eda <= 8; ++eda)
    wmtest::InsertRow(db, "DLGIT", {{"KinoNo", "2020"}, {"Eda", std::to_string(eda)}, {"SaveData", "'1000'"}});
  srv_.Close(0);
  ClDataUpgrader::SetObserver([](int, int32_t stamp) -> long { return stamp == 50000 ? wmtest::RefuseWrites("PRIFT") : 0; });
  EXPECT_EQ(srv_.Open(&mng_, 3), -10217);
  ClDataUpgrader::SetObserver(nullptr);
  const std::string message = Message(-10217);
  EXPECT_NE(message.find("ConvPrifV50000"), std::string::npos) << message;
  const std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(message.find(backups[0].filename().string()), std::string::npos) << message;
  {
    IZAMDatabasePtr raw = Raw(3);
    EXPECT_EQ(std::to_string(Long(raw, "SELECT SDBKT_SchemaVersion FROM SDBKT")) + " " +
                  Text(raw, "SELECT SDBKT_Text1 FROM SDBKT"),
              "40000 FROM 40000");
    EXPECT_EQ(Text(raw, "SELECT NDATT_Tekiyou4 FROM NDATT WHERE NDATT_ShainID = 1"), "old");
    EXPECT_EQ(Long(raw, "SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 2020"), 8);
    raw->Execute("USE master");
    raw->Close();
  }
  ASSERT_EQ(srv_.Open(&mng_, 3), 0) << wmtest::Detail() << " " << Message(-10217);
  db = srv_.GetDB();
  EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 2020"), 0);
}

// An upgrade that fails after bands were committed: restoring its backup
// gives the database it was before, row for row.
TEST_F(DataUpgrade, BackupRestoresTheOriginalAfterAFailedUpgrade) try {
  IZAMDatabase* db = Company(12);
  ASSERT_NE(db, nullptr);
  ASSERT_NO_FATAL_FAILURE(UpgradeFill(db, 8));
  UpgradeMakeOlder(db, 150000);
  db->Execute("DELETE FROM SDBKT");
  Stamp(db, 150000);
  srv_.Close(0);
  std::string before;
  {
    IZAMDatabasePtr raw = Raw(12);
    before = UpgradeDump(raw);
    raw->Execute("USE master");
    raw->Close();
  }
  ClDataUpgrader::SetObserver([](int, int32_t stamp) -> long { return stamp == 200100 ? -10100 : 0; });
  EXPECT_EQ(srv_.Open(&mng_, 12), -10217);
  ClDataUpgrader::SetObserver(nullptr);
  const std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  {
    IZAMDatabasePtr raw = Raw(12);
    const std::string failed = UpgradeDump(raw);
    EXPECT_NE(failed, before);
    EXPECT_EQ(std::to_string(Long(raw, "SELECT SDBKT_SchemaVersion FROM SDBKT")), "200000");
    raw->Execute("USE master");
    raw->Close();
  }
  const std::string device = "C:\\upgrade\\" + backups[0].filename().string();
  ASSERT_EQ(sys_.Restore(12, 0, device.c_str(), 3, 1, 0, nullptr, 0), 0) << wmtest::Detail();
  IZAMDatabasePtr raw = Raw(12);
  const std::string after = UpgradeDump(raw);
  raw->Execute("USE master");
  raw->Close();
  EXPECT_GT(before.size(), 10000u);
  EXPECT_TRUE(after == before) << UpgradeSchemaDiff({after}, {before}).size();
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}

namespace {

using UpgradeBytes = std::vector<unsigned char>;

UpgradeBytes UpgradeRead(const std::string& win) {
  UpgradeBytes b;
  if (FILE* f = std::fopen(wp::ToHostPath(win).c_str(), "rb")) {
    unsigned char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
  }
  return b;
}

// An export file of this version turned into one of product version v:
// each record in that version's layout (columns copied by name, a text
// too long for its older width left empty), the tables that version's
// files never carry left out, v in the header and in the version record.
// False when the file does not frame.
bool UpgradeOlderFile(const UpgradeBytes& in, int32_t v, UpgradeBytes* out) {
  if (in.size() < 79) return false;
  out->assign(in.begin(), in.begin() + 79);
  std::memcpy(out->data() + 75, &v, 4);
  // Earlier versions wrote no end.
  (*out)[24] = 1;
  std::fill(out->begin() + 26, out->begin() + 34, 0);
  size_t at = 79;
  while (at < in.size()) {
    if (at + 6 > in.size()) return false;
    char tag[5] = {};
    std::memcpy(tag, &in[at], 4);
    const uint16_t n = static_cast<uint16_t>(in[at + 4] | in[at + 5] << 8);
    at += 6;
    if (at + n > in.size()) return false;
    const unsigned char* rec = &in[at];
    at += n;
    size_t picAt = at, picLen = 0;
    if (std::strcmp(tag, "SPIC") == 0) {
      int32_t m = 0;
      std::memcpy(&m, &in[at + 4], 4);
      picLen = 8 + static_cast<size_t>(m);
      at += picLen;
    }
    const expcat::Layout* cur = expcat::Find(expcat::MakeTag(tag));
    if (!cur || cur->recSize != n) return false;
    bool absent = false;
    const expcat::Layout* old = expcat::ForVersion(cur->tag, v, &absent);
    if (absent) continue;
    UpgradeBytes r(old->recSize, 0);
    for (uint32_t a = 0; a < old->columnCount; ++a) {
      const expcat::Column& oc = old->columns[a];
      for (uint32_t b = 0; b < cur->columnCount; ++b) {
        const expcat::Column& cc = cur->columns[b];
        if (std::strcmp(oc.name, cc.name) != 0) continue;
        if (oc.kind == expcat::Kind::S || oc.kind == expcat::Kind::T) {
          const size_t len = strnlen(reinterpret_cast<const char*>(rec + cc.recOffset), cc.recWidth);
          if (len < oc.recWidth) std::memcpy(r.data() + oc.recOffset, rec + cc.recOffset, len);
        } else {
          std::memcpy(r.data() + oc.recOffset, rec + cc.recOffset, std::min(oc.recWidth, cc.recWidth));
        }
      }
      if (std::strcmp(tag, "SDBK") == 0 && std::strcmp(oc.name, "SchemaVersion") == 0)
        std::memcpy(r.data() + oc.recOffset, &v, 4);
    }
    out->insert(out->end(), tag, tag + 4);
    const uint16_t m = static_cast<uint16_t>(r.size());
    out->push_back(static_cast<unsigned char>(m)), out->push_back(static_cast<unsigned char>(m >> 8));
    out->insert(out->end(), r.begin(), r.end());
    out->insert(out->end(), in.begin() + static_cast<long>(picAt), in.begin() + static_cast<long>(picAt + picLen));
  }
  return true;
}

}  // namespace

// Export files of the product versions (a generated company's export in
// each version's layouts): each imports as this build's data, its
// employees and pay rows kept, and that company's own export imports
// again.
TEST_F(DataUpgrade, ExportFilesOfEachOlderLayoutImportAndImportAgain) try {
  IZAMDatabase* db = Company(20);
  ASSERT_NE(db, nullptr);
  ASSERT_NO_FATAL_FAILURE(UpgradeFill(db, 6));
  const long employees = Long(db, "SELECT COUNT(*) FROM SHEDT"), pay = Long(db, "SELECT COUNT(*) FROM PHEDT");
  ASSERT_GT(employees, 0);
  db->Execute("DELETE FROM SDBKT");
  Stamp(db, dacr::kCompanyDataVersion);
  fs::create_directories(root_ / "drives" / "c" / "exp");
  ASSERT_EQ(srv_.Export(0, "C:\\exp\\now.kxp", "", nullptr), 0) << wmtest::Detail();
  srv_.Close(0);
  const UpgradeBytes now = UpgradeRead("C:\\exp\\now.kxp");
  int n = 21;
  for (int32_t v : {40000, 70000, 90000, 110000, 150000, 200000}) {
    SCOPED_TRACE(v);
    UpgradeBytes older;
    ASSERT_TRUE(UpgradeOlderFile(now, v, &older));
    const std::string name = "C:\\exp\\v" + std::to_string(v) + ".kxp";
    if (FILE* f = std::fopen(wp::ToHostPath(name).c_str(), "wb")) {
      std::fwrite(older.data(), 1, older.size(), f);
      std::fclose(f);
    }
    for (const std::string& file : {name, std::string("C:\\exp\\again.kxp")}) {
      db = Company(n++);
      ASSERT_NE(db, nullptr);
      UpgradeEmptyTables(db);
      StEXPHEAD head{};
      ASSERT_EQ(srv_.GetExpHeaderInfo(file.c_str(), &head), 0) << wmtest::Detail();
      EXPECT_EQ(+head.version, file == name ? v : dacr::kCompanyDataVersion);
      ASSERT_EQ(srv_.Import(0, file.c_str(), nullptr), 0) << file << ": " << wmtest::Detail() << " " << Message(-10217);
      EXPECT_EQ(Long(db, "SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion) << file;
      EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM SHEDT"), employees) << file;
      EXPECT_EQ(Long(db, "SELECT COUNT(*) FROM PHEDT"), pay) << file;
      if (file == name) ASSERT_EQ(srv_.Export(0, "C:\\exp\\again.kxp", "", nullptr), 0) << wmtest::Detail();
      srv_.Close(0);
    }
  }
  EXPECT_TRUE(Backups().empty());
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}

// A company of 15.00.00 killed in the band of 18.00.00: the bands before
// it are committed and the database is whole; the next open finishes it
// equal to a company never stopped (tables, columns, row counts, the
// version row).
TEST_F(DataUpgradeProcesses, ProductVersionKilledInABandResumes) try {
  for (int n : {30, 31}) {
    IZAMDatabase* db = Company(n);
    ASSERT_NE(db, nullptr);
    ASSERT_NO_FATAL_FAILURE(UpgradeFill(db, 6));
    UpgradeMakeOlder(db, 150000);
    db->Execute("DELETE FROM SDBKT");
    Stamp(db, 150000);
    srv_.Close(0);
  }
  const fs::path mark = root_ / "paused";
  Detach();
  const pid_t child = fork();
  if (child == 0) _exit(UpgradeChild(30, 180000, mark.string(), ""));
  ASSERT_GT(child, 0);
  const bool paused = UpgradeWaitFor(mark, 120);
  kill(child, SIGKILL);
  ASSERT_EQ(wmtest::EndOf(child), 128 + SIGKILL);
  ASSERT_TRUE(paused);
  Attach();
  {
    IZAMDatabasePtr raw = Raw(30);
    if (!wmtest::OnTestServer())
      EXPECT_EQ(Text(raw, "SELECT * FROM pragma_integrity_check"), "ok");
    EXPECT_EQ(std::to_string(Long(raw, "SELECT SDBKT_SchemaVersion FROM SDBKT")) + " " +
                  Text(raw, "SELECT SDBKT_Text1 FROM SDBKT"),
              "170000 FROM 150000");
    raw->Execute("USE master");
    raw->Close();
  }
  ASSERT_EQ(srv_.Open(&mng_, 30), 0) << wmtest::Detail();
  srv_.Close(0);
  ASSERT_EQ(srv_.Open(&mng_, 31), 0) << wmtest::Detail();
  srv_.Close(0);
  std::string schema[2];
  for (int i = 0; i < 2; ++i) {
    IZAMDatabasePtr raw = Raw(30 + i);
    for (const std::string& s : UpgradeSchema(raw)) schema[i] += s + "\n";
    raw->Execute("USE master");
    raw->Close();
  }
  EXPECT_EQ(schema[0], schema[1]);
  const std::string resumed = Dump(30), whole = Dump(31);
  EXPECT_EQ(resumed, whole);
  EXPECT_EQ(resumed.substr(0, resumed.find('\n')), "200101 ");
} catch (const _com_error& e) {
  FAIL() << wpcom::Cp932ToUtf8(e.Description());
}
