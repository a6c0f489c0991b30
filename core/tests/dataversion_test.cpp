// Data versions: the definitions each version stands for, and what an open
// does with data of another version (refused, or handed to the upgrader).
#include <fstream>
#include <iterator>

#include "CoreFixture.h"
#include "DataUpgrade.h"
#include "TblSchema.h"
#include "db/zamdb.h"
#include "win/paths.h"

namespace {

// FNV-1a over the statements that make a kind's tables.
uint64_t DefinitionsPrint(int kind) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const char* s) {
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
    h = (h ^ '\n') * 1099511628211ull;
  };
  for (const CString& s : dacr::SchemaStatements(kind)) add(s.GetString());
  for (const std::string& s : CoreSupplementStatements(kind)) add(s.c_str());
  return h;
}

std::string FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

core::DataOpen g_seen;
int g_calls = 0;
long g_answer = 0;
long ScriptedUpgrader(const core::DataOpen& o) {
  g_seen = o;
  ++g_calls;
  return g_answer;
}

}  // namespace

// A change of a definition without a new version fails here: raise the
// version (DataVersions.h), add its upgrade step and its line below.
TEST(DataVersions, DefinitionsOfEachVersion) {
  struct Print {
    int kind;
    int32_t version;
    uint64_t print;
  };
  static const Print kPrints[] = {
      {dacr::kCompanyDb, 200101, 0xd24abae5530e1106ull},
      {dacr::kManagementDb, 200001, 0x187b39a6cae1a60cull},
  };
  for (int kind : {dacr::kManagementDb, dacr::kCompanyDb}) {
    const int32_t current = kind == dacr::kCompanyDb ? dacr::kCompanyDataVersion : dacr::kMngDataVersion;
    const Print* p = nullptr;
    for (const Print& q : kPrints)
      if (q.kind == kind && q.version == current) p = &q;
    ASSERT_NE(p, nullptr) << "no definitions recorded for version " << current;
    EXPECT_EQ(DefinitionsPrint(kind), p->print) << std::hex << "kind " << kind << ": 0x" << DefinitionsPrint(kind);
  }
  EXPECT_EQ(core::DataVersionText(200101), "V20.01.01");
  EXPECT_EQ(core::DataVersionText(40000), "V4.00.00");
}

class DataVersionOpen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_calls = 0;
    g_answer = 0;
    g_seen = {};
  }
  void TearDown() override {
    core::SetDataUpgrader(nullptr);
    CoreTest::TearDown();
  }
  // Company n with its version row (none with version 0).
  void Company(int n, long version) {
    MakeSrv(n);
    if (!version) return;
    ASSERT_EQ(srv_.Open(&mng_, n), 0) << Detail();
    wmtest::InsertRow(srv_.GetDB(), "SDBKT", {{"SchemaVersion", std::to_string(version)}});
    srv_.Close(0);
  }
  long Scalar(IZAMDatabase* db, const char* sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(sql, 4, 0, &rs, b, 1, 8, &rows);
    IZAMRecordsetPtr hold(rs, false);
    int32_t v = -1;
    if (rs->MoveNext(&v) != S_OK) v = -1;
    rs->Close();
    return v;
  }
  std::string FileOf(const char* db) {
    char path[261] = {};
    sys_.GetDBFilePath(db, path);
    return path[0] ? wp::ToHostPath(path) : std::string();
  }
};

TEST_F(DataVersionOpen, NewerCompanyIsRefusedUnchanged) {
  MakeMng();
  Company(3, 200102);
  const std::string file = FileOf("KKVR25SRVDB003");
  const std::string before = wmtest::OnTestServer() ? "" : FileBytes(file);
  core::SetDataUpgrader(ScriptedUpgrader);
  EXPECT_EQ(srv_.Open(&mng_, 3), -10215);
  EXPECT_EQ(srv_.GetDB(), nullptr);
  EXPECT_EQ(g_calls, 0);
  char text[1024];
  ClMsgMgr::Instance()->GetMsgString(-10215, text, nullptr, 1);
  EXPECT_STREQ(text,
            "このデータは新しいバージョン（V20.01.02）で作成されています。このプログラム（V20.01.01）では開けません。");
  if (!wmtest::OnTestServer()) {
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(FileBytes(file) == before) << "the refused database was written";
  }
}

TEST_F(DataVersionOpen, NewerManagementIsRefused) {
  MakeMng();
  Mng()->Execute("UPDATE KKDKT SET KKDKT_SchemaVersion = 210000");
  mng_.Close(0);
  core::SetDataUpgrader(ScriptedUpgrader);
  EXPECT_EQ(mng_.Open(&sys_), -10181);
  IZAMDatabase* db = nullptr;
  mng_.GetDataObject(&db);
  EXPECT_EQ(db, nullptr);
  char text[1024];
  ClMsgMgr::Instance()->GetMsgString(-10181, text, nullptr, 1);
  EXPECT_STREQ(text,
            "このデータは新しいバージョン（V21.00.00）で作成されています。このプログラム（V20.00.01）では開けません。");
  EXPECT_EQ(g_calls, 0);
}

// Older data: the registered upgrader is asked, and its answer is the
// open's; with none registered it does not open.
TEST_F(DataVersionOpen, OlderDataGoesToTheUpgrader) {
  MakeMng();
  Company(4, 150000);
  EXPECT_EQ(srv_.Open(&mng_, 4), -10216);
  EXPECT_EQ(srv_.GetDB(), nullptr);
  core::SetDataUpgrader(ScriptedUpgrader);
  g_answer = -10100;
  EXPECT_EQ(srv_.Open(&mng_, 4), -10100);
  EXPECT_EQ(srv_.GetDB(), nullptr);
  ASSERT_EQ(g_calls, 1);
  EXPECT_EQ(+g_seen.kind, 1);
  EXPECT_EQ(g_seen.stored, 150000);
  EXPECT_EQ(+g_seen.number, 4);
  EXPECT_STREQ(g_seen.dbName, "KKVR25SRVDB004");
  EXPECT_EQ(g_seen.sys, &sys_);
  g_answer = 0;
  EXPECT_EQ(srv_.Open(&mng_, 4), 0) << Detail();
  EXPECT_NE(srv_.GetDB(), nullptr);
  srv_.Close(0);

  Mng()->Execute("UPDATE KKDKT SET KKDKT_SchemaVersion = 200000");
  mng_.Close(0);
  core::SetDataUpgrader(nullptr);
  EXPECT_EQ(mng_.Open(&sys_), -10182);
  core::SetDataUpgrader(ScriptedUpgrader);
  g_calls = 0;
  EXPECT_EQ(mng_.Open(&sys_), 0);
  ASSERT_EQ(g_calls, 1);
  EXPECT_EQ(+g_seen.kind, 0);
  EXPECT_EQ(+g_seen.number, 0);
  EXPECT_EQ(g_seen.stored, 200000);
}

// A company without a version row is this build's when all its tables are
// there (nothing is written), else of the last build before the versions.
TEST_F(DataVersionOpen, CompanyWithoutAVersionRow) {
  MakeMng();
  Company(5, 0);
  core::SetDataUpgrader(ScriptedUpgrader);
  ASSERT_EQ(srv_.Open(&mng_, 5), 0) << Detail();
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(Scalar(srv_.GetDB(), "SELECT COUNT(*) FROM SDBKT"), 0);
  srv_.GetDB()->Execute("DROP TABLE PRIFT");
  srv_.Close(0);
  ASSERT_EQ(srv_.Open(&mng_, 5), 0) << Detail();
  ASSERT_EQ(g_calls, 1);
  EXPECT_EQ(g_seen.stored, 200100);
  EXPECT_EQ(Scalar(srv_.GetDB(), "SELECT COUNT(*) FROM SDBKT"), 0);
}

// Models made for other data versions are made again; those of this
// build are kept (an emptied model shows which).
TEST_F(DataVersionOpen, ModelsOfAnotherVersionAreMadeAgain) {
  MakeMng();
  const fs::path folder = root_ / "drives" / "c" / "model";
  auto ver = [&] { return FileBytes((folder / "KKVRMODEL.ver").string()); };
  EXPECT_EQ(ver(), "200101 200001");
  fs::resize_file(folder / "KKVRSMDL.mdf", 0);
  ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << Detail();
  EXPECT_EQ(fs::file_size(folder / "KKVRSMDL.mdf"), 0u) << "a model of this build was made again";
  { std::ofstream(folder / "KKVRMODEL.ver") << "200100 200000"; }
  ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << Detail();
  EXPECT_GT(fs::file_size(folder / "KKVRSMDL.mdf"), 0u);
  EXPECT_EQ(ver(), "200101 200001");
}
