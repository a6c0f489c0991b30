// Company databases: creation, open, past-data deletion, backup and
// restore (live and side copy), user mode, shrink and re-index.
#include <cstring>

#include "CoreFixture.h"
#include "db/zamdb.h"
#include "TblDef.h"
#include "win/cstring.h"

namespace {
std::vector<int32_t> Ints(IZAMDatabase* db, const char* sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(sql, 4, 0, &rs, b, 1, 8, &rows);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<int32_t> r;
  int32_t v = 0;
  while (rs->MoveNext(&v) == S_OK) r.push_back(v);
  rs->Close();
  return r;
}
void SrvExec(IZAMDatabase* db, const char* sql) {
  try {
    db->Execute(sql);
  } catch (const _com_error& e) {
    ADD_FAILURE() << sql << ": " << wpcom::Cp932ToUtf8(e.Description());
  }
}
// One row with `column` = value; key columns get values unique per call.
void InsertRow(IZAMDatabase* db, const char* table, const char* column, int value) {
  static int uniq = 0;
  ++uniq;
  std::string cols, vals;
  std::string want = std::string(table) + "_" + column;
  if (const dacr::TableDef* t = dacr::FindTable(table)) {
    for (uint32_t i = 0; i < t->columnCount; ++i) {
      const dacr::ColumnDef& c = t->columns[i];
      std::string name = std::string(table) + "_" + c.name;
      if (!c.key || name == want) continue;
      cols += name + ", ";
      vals += c.kind == dacr::ColKind::Str ? "'k" + std::to_string(uniq) + "', "
              : c.kind == dacr::ColKind::Date ? std::string("'2000-01-01', ")
                                               : std::to_string(uniq) + ", ";
    }
  }
  std::string sql = std::string("INSERT INTO ") + table + " (" + cols + want + ") VALUES(" + vals +
                    std::to_string(value) + ")";
  SrvExec(db, sql.c_str());
}
}  // namespace

TEST_F(CoreTest, CompanyOpenAndPastData) {
  MakeMng();
  MakeSrv(7);
  ASSERT_EQ(srv_.Open(&mng_, 7), 0) << Detail();
  long cur = 0;
  mng_.GetCurSrvDB(&cur);
  EXPECT_EQ(cur, 7);
  EXPECT_STREQ(srv_.Name(), "KKVR25SRVDB007");
  IZAMDatabase* db = srv_.GetDB();
  // Rows of 2022, 2023 and 2024 in a few of the tables.
  for (int y : {2022, 2023, 2024}) {
    InsertRow(db, "PHEDT", "PayYM", y * 100 + 4);
    InsertRow(db, "NDATT", "NenchoYY", y);
  }
  InsertRow(db, "BCNTT", "CurrentBonusCount", 202301);
  InsertRow(db, "BCNTT", "CurrentBonusCount", 202402);
  struct Case {
    long year, reset;
    std::vector<int32_t> pay, nen, bonus;
  } cases[] = {
      {2021, 0, {202204, 202304, 202404}, {2022, 2023, 2024}, {202301, 202402}},
      {2022, 0, {202304, 202404}, {2023, 2024}, {202301, 202402}},
      {2023, 1, {202404}, {2024}, {202402}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(srv_.DeletePastData(c.year, c.reset), 0) << Detail();
    EXPECT_EQ(Ints(db, "SELECT PHEDT_PayYM FROM PHEDT ORDER BY 1"), c.pay) << c.year;
    EXPECT_EQ(Ints(db, "SELECT NDATT_NenchoYY FROM NDATT ORDER BY 1"), c.nen) << c.year;
    EXPECT_EQ(Ints(db, "SELECT BCNTT_CurrentBonusCount FROM BCNTT WHERE BCNTT_CurrentBonusCount IS NOT NULL ORDER BY 1"),
              c.bonus)
        << c.year;
  }
  // A failing statement leaves every table as it was.
  SrvExec(db, "DROP TABLE NT81T");
  EXPECT_EQ(srv_.DeletePastData(2024, 0), -10208);
  EXPECT_EQ(Ints(db, "SELECT PHEDT_PayYM FROM PHEDT"), std::vector<int32_t>{202404});
  EXPECT_EQ(srv_.Close(1), 0);
  mng_.GetCurSrvDB(&cur);
  EXPECT_EQ(cur, -1);
  EXPECT_EQ(srv_.Close(1), 0);
  EXPECT_EQ(srv_.DeletePastData(2024, 0), -10208);
}

TEST_F(CoreTest, CompanyCreateRefusals) {
  MakeMng();
  MakeSrv(1);
  _SDBINFO info{};
  std::strcpy(info.dbName, "KKVR25SRVDB001");
  std::strcpy(info.dataPath, "C:\\data\\other.mdf");
  std::strcpy(info.logLogical, "x_log");
  std::strcpy(info.logPath, "C:\\data\\other.ldf");
  _CSysSrvDB s;
  EXPECT_EQ(s.CreateDB(&mng_, 0, &info, "C:\\model\\", "(local)", "sa", "adm", 0, 0), 0);
  EXPECT_EQ(s.CreateDB(&mng_, 0, &info, "C:\\none\\", "(local)", "sa", "adm", 1, 0), -10212);
  // The database exists: both copies are taken away again.
  EXPECT_EQ(s.CreateDB(&mng_, 0, &info, "C:\\model\\", "(local)", "sa", "adm", 1, 0), -10200);
  EXPECT_FALSE(fs::exists(root_ / "drives/c/data/other.mdf"));
  EXPECT_FALSE(fs::exists(root_ / "drives/c/data/other.ldf"));
  std::strcpy(info.dbName, "X; DROP DATABASE KKVR25MNGDB");
  EXPECT_EQ(s.CreateDB(&mng_, 0, &info, "C:\\model\\", "(local)", "sa", "adm", 1, 0), -10200);
  long exists = 0;
  EXPECT_EQ(sys_.Check("KKVR25MNGDB", &exists), 0);
  EXPECT_EQ(exists, 1);
}

TEST_F(CoreTest, BackupRestoreAndMaintenance) {
  MakeMng();
  MakeSrv(3);
  _SSRVDBINFO e{};
  e.companyNo = 3;
  std::strcpy(e.physicalName, "KKVR25SRVDB003");
  std::strcpy(e.logicalName, "テスト's");
  ASSERT_EQ(mng_.InsertEx(&e, 0), 0) << Detail();
  ASSERT_EQ(srv_.Open(&mng_, 3), 0) << Detail();
  InsertRow(srv_.GetDB(), "PHEDT", "PayYM", 202401);
  srv_.Close(1);
  ASSERT_EQ(sys_.Backup(3, 0, "C:\\bk\\it's.bak", 0, 1, "月次"), 0) << Detail();
  ASSERT_EQ(srv_.Open(&mng_, 3), 0);
  InsertRow(srv_.GetDB(), "PHEDT", "PayYM", 202402);
  srv_.Close(1);
  ASSERT_EQ(sys_.Backup(3, 0, "C:\\bk\\it's.bak", 0, 0, "二回目"), 0) << Detail();
  long n = 0;
  _SBKUPLIST* list = nullptr;
  ASSERT_EQ(sys_.BackupList(0, "C:\\bk\\it's.bak", &n, &list), 0) << Detail();
  ASSERT_EQ(n, 2);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+list[0].position, 1);
  EXPECT_EQ(+list[1].position, 2);
  EXPECT_EQ(+list[0].type, 0);
  EXPECT_STREQ(list[0].text, "月次 テスト's");
  EXPECT_STREQ(list[1].dbName, "KKVR25SRVDB003");
  EXPECT_GT(+list[1].finishDate, 0);
  CoTaskMemFree(list);
  EXPECT_EQ(sys_.BackupList(0, "C:\\bk\\none.bak", &n, &list), -10109);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list, nullptr);
  _SBKUPFILELIST* files = nullptr;
  ASSERT_EQ(sys_.BackupFileList(0, "C:\\bk\\it's.bak", 1, &n, &files), 0) << Detail();
  ASSERT_EQ(n, 2);
  // Restore the first set to the side copy, its files beside the live ones.
  for (long i = 0; i < n; ++i) {
    std::string p = files[i].physicalName;
    p.insert(p.rfind('.'), "BK");
    std::snprintf(files[i].physicalName, sizeof files[i].physicalName, "%s", p.c_str());
  }
  ASSERT_EQ(sys_.Restore(3, 0, "C:\\bk\\it's.bak", 1, 1, n, files, 1), 0) << Detail();
  CoTaskMemFree(files);
  long exists = 0;
  EXPECT_EQ(sys_.Check("KWENSRVDBBKUP003", &exists), 0);
  EXPECT_EQ(exists, 1);
  // The live database keeps both rows; the first set comes back live.
  ASSERT_EQ(srv_.Open(&mng_, 3), 0);
  EXPECT_EQ(Ints(srv_.GetDB(), "SELECT PHEDT_PayYM FROM PHEDT ORDER BY 1"), (std::vector<int32_t>{202401, 202402}));
  srv_.Close(1);
  ASSERT_EQ(sys_.Restore(3, 0, "C:\\bk\\it's.bak", 3, 1, 0, nullptr, 0), 0) << Detail();
  ASSERT_EQ(srv_.Open(&mng_, 3), 0);
  EXPECT_EQ(Ints(srv_.GetDB(), "SELECT PHEDT_PayYM FROM PHEDT"), std::vector<int32_t>{202401});
  srv_.Close(1);
  _SBKUPLIST last{};
  EXPECT_EQ(sys_.BackupLastHistory(1, "KKVR25SRVDB003", &last), 0) << Detail();
  EXPECT_GT(+last.position, 0);
  EXPECT_EQ(+last.type, 0);
  EXPECT_STREQ(last.text, "KKVR25SRVDB003");
  EXPECT_EQ(sys_.BackupLastHistory(0, "", &last), 0) << Detail();
  EXPECT_GT(+last.position, 0);
  // User mode: switched, and back.
  int changed = 0;
  EXPECT_EQ(sys_.ChangeUserMode(Mng(), "KKVR25SRVDB003", _CSysDB::SingleUser, &changed), 0) << Detail();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(sys_.ChangeUserMode(Mng(), "KKVR25SRVDB003", _CSysDB::MultiUser, &changed), 0) << Detail();
  EXPECT_EQ(sys_.ChangeUserMode(Mng(), "NOSUCHDB", _CSysDB::SingleUser, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(sys_.ChangeUserMode(Mng(), "KKVR25SRVDB003", static_cast<_CSysDB::EnumSQLUsrMode>(2), &changed), -10007);
  EXPECT_EQ(sys_.ShrinkDataBase("KKVR25SRVDB003"), 0) << Detail();
  EXPECT_EQ(sys_.ReIndex("KKVR25SRVDB003"), 0) << Detail();
  EXPECT_EQ(sys_.ShrinkDataBase("KKVR25SRVDB003 ) DROP"), -10112);
}
