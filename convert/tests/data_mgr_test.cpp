// The data manager's making, opening and switching of the session's
// databases, as the conversion and the initiator call them, on the test's
// engine: a fresh data root, the management database from its model, a
// company database into the files it is given, its catalogue entry, the
// open company's entry; a name already there is never made again.
#include <gtest/gtest.h>

#include <string>

#include "ClMsgMgr.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "wm_testengine.h"
#include "wm_testenv.h"

namespace {
class ConvDataMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("cdm");
    WM_USE_TEST_ENGINE(root_);
    engine_ = true;
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    data_->AttachObjects(&sys_, &mng_, &srv_);
  }
  void TearDown() override {
    if (data_) {
      data_->ChangeDB(-1, -1);
      data_->SetSysMngDBObject(nullptr, nullptr);
      data_->AttachObjects(nullptr, nullptr, nullptr);
    }
    mng_.Close(0);
    sys_.Close();
    if (engine_) wmtest::DropTestDatabases();
    ClMsgMgr::Release();
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
  long Exists(const char* name) {
    long e = -1;
    EXPECT_EQ(sys_.Check(name, &e), 0) << Detail();
    return e;
  }

  std::filesystem::path root_;
  _CDataMgr* data_ = _CDataMgr::Instance();
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
  bool engine_ = false;
};
}  // namespace

TEST_F(ConvDataMgr, MakesOpensAndSwitchesTheSessionsDatabases) {
  ASSERT_EQ(Exists("KKVR25MNGDB"), 0);
  ASSERT_EQ(data_->CreateMngDB(), 0) << Detail();
  EXPECT_EQ(Exists("KKVR25MNGDB"), 1);
  // Made once: a second making is refused and names the database.
  EXPECT_EQ(data_->CreateMngDB(), -10150);
  EXPECT_NE(Detail().find("KKVR25MNGDB"), std::string::npos) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  EXPECT_EQ(data_->GetSysMngDBObject(), &mng_);
  EXPECT_NE(data_->GetConnection(0), nullptr);

  long no = 0;
  ASSERT_EQ(data_->GetDBNo(&no), 0) << Detail();
  EXPECT_EQ(no, 1);
  _SDBINFO info{};
  data_->NewDBInfo(no, &info);
  EXPECT_STREQ(info.dbName, "KKVR25SRVDB001");
  EXPECT_STREQ(info.dataPath, "C:\\data\\KKVR25SRVDB001.mdf");
  EXPECT_STREQ(info.logPath, "C:\\data\\KKVR25SRVDB001.ldf");
  ASSERT_EQ(data_->SrvDBMake(info.dataPath, info.logPath, no), 0) << Detail();
  EXPECT_EQ(Exists("KKVR25SRVDB001"), 1);
  EXPECT_EQ(data_->SrvDBMake(info.dataPath, info.logPath, no), -10200);
  EXPECT_NE(Detail().find("KKVR25SRVDB001"), std::string::npos) << Detail();
  for (long bad : {0L, 1000L}) EXPECT_EQ(data_->SrvDBMake(info.dataPath, info.logPath, bad), -10007) << bad;

  // Its entry as the caller writes it, read back from the catalogue.
  _SSRVDBINFO entry{};
  entry.companyNo = 1;
  std::snprintf(entry.text1, sizeof entry.text1, "%s", "株式会社変換");
  std::snprintf(entry.physicalName, sizeof entry.physicalName, "%s", info.dbName);
  std::snprintf(entry.dataPath, sizeof entry.dataPath, "%s", info.dataPath);
  std::snprintf(entry.logPath, sizeof entry.logPath, "%s", info.logPath);
  ASSERT_EQ(data_->SrvDBEntry(&entry), 0) << Detail();
  EXPECT_NE(data_->SrvDBEntry(&entry), 0) << "the same number twice";
  ClMsgMgr::Instance()->SetDtlMsg("");
  ASSERT_EQ(mng_.Ready(), 0);
  _SSRVDBINFO read{};
  ASSERT_EQ(mng_.MoveNext(&read), 0) << Detail();
  mng_.Finish();
  EXPECT_EQ(+read.companyNo, 1);
  EXPECT_STREQ(read.text1, "株式会社変換");
  EXPECT_STREQ(read.physicalName, "KKVR25SRVDB001");
  ASSERT_EQ(data_->GetDBNo(&no), 0);
  EXPECT_EQ(no, 2);

  // Switching: the open company's entry is held while it is open.
  _SSRVDBINFO rec{};
  EXPECT_EQ(data_->SearchSrvDbRec(&rec), 0);
  ASSERT_EQ(data_->ChangeDB(-1, 1), 0) << Detail();
  EXPECT_EQ(data_->GetSysSrvDBObject(), &srv_);
  EXPECT_NE(data_->GetConnection(1), nullptr);
  EXPECT_EQ(data_->GetDBState(), 1);
  ASSERT_EQ(data_->SearchSrvDbRec(&rec), 1);
  EXPECT_EQ(+rec.companyNo, 1);
  EXPECT_STREQ(rec.physicalName, "KKVR25SRVDB001");
  rec.companyNo = 7;
  ASSERT_EQ(data_->SetSrvDbRec(&rec), 0);
  ASSERT_EQ(data_->SearchSrvDbRec(&rec), 1);
  EXPECT_EQ(+rec.companyNo, 7);
  ASSERT_EQ(data_->ChangeDB(1, -1), 0);
  EXPECT_EQ(data_->GetSysSrvDBObject(), nullptr);
  EXPECT_EQ(data_->GetDBState(), -1);
  EXPECT_EQ(data_->SearchSrvDbRec(&rec), 0);
  EXPECT_EQ(data_->SetSrvDbRec(&rec), -10007);
  // A number without a database does not open and leaves none open.
  EXPECT_LT(data_->ChangeDB(-1, 5), 0);
  EXPECT_EQ(data_->GetDBState(), -1);
  ClMsgMgr::Instance()->SetDtlMsg("");
}

TEST_F(ConvDataMgr, NothingIsMadeWithoutTheSessionsObjects) {
  data_->AttachObjects(nullptr, nullptr, nullptr);
  long no = 0;
  EXPECT_EQ(data_->CreateMngDB(), -10007);
  EXPECT_EQ(data_->OpenMngDB(), -10007);
  EXPECT_EQ(data_->SrvDBMake("C:\\data\\a.mdf", "C:\\data\\a.ldf", 1), -10007);
  EXPECT_EQ(data_->GetDBNo(&no), -10007);
  EXPECT_EQ(data_->ChangeDB(-1, 1), -10007);
  EXPECT_EQ(Exists("KKVR25MNGDB"), 0);
}
