// The electronic filing processor over a whole installation (both
// engines): the company rows in catalogue order with their personal-number
// states, the starting company put back after every visit, the user's
// saved company untouched, and the all-slips flag set company by company.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "k090/ClK090Proc.h"
#include "wm_testengine.h"
#include "wm_testenv.h"

namespace {

class K090Load : public ::testing::Test {
 protected:
  void SetUp() override {
    wmtest::PrivateDataRoot("wm-k090load");
    WM_USE_TEST_ENGINE(std::string(std::getenv("WAGEMONT_HOME")));
    started_ = true;
    ASSERT_EQ(ClInitiator::Instance()->Execute1(0, 0), 0) << Detail();
    for (const char* name : {"一番商事", "二番工業", "三番物産"}) {
      long n = 0;
      ASSERT_EQ(ClInitiator::Instance()->CreateCompany(name, 202501, 25, &n), 0) << Detail();
      numbers_.push_back(n);
    }
    // The clerk works in the second; the saved choice says the first, so
    // that a visit writing it would show.
    ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(numbers_[1]), 0) << Detail();
    SaveChoice(numbers_[0]);
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    if (!started_) return;
    ClNumMgr::Instance()->Term();
    ClNumMgr::Release();
    ClInitiator::Release();
    ClMsgMgr::Release();
    wmtest::DropTestDatabases();
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
  static long Current() {
    long n = -1;
    _CDataMgr::Instance()->GetSysMngDBObject()->GetCurSrvDB(&n);
    return n;
  }
  static std::string User() {
    char user[21] = {};
    _CLoginMgr::Instance()->GetCurrentUser(user);
    return user;
  }
  static void SaveChoice(long n) {
    _bstr_t id(User().c_str());
    ASSERT_EQ(ClInitiator::Instance()->GetUser()->SetSelectedNo(id.GetBSTR(), n), 0);
  }
  static long SavedChoice() {
    _bstr_t id(User().c_str());
    long n = -1;
    EXPECT_EQ(ClInitiator::Instance()->GetUser()->GetSelectedNo(id.GetBSTR(), &n), 0);
    return n;
  }
  static void Mng(const std::string& sql) {
    IZAMDatabase* d = nullptr;
    _CDataMgr::Instance()->GetSysMngDBObject()->GetDataObject(&d);
    ASSERT_GE(d->Execute(sql.c_str()), 0) << sql;
  }
  static void Srv(const std::string& sql) {
    ASSERT_GE(_CDataMgr::Instance()->GetSysSrvDBObject()->GetDB()->Execute(sql.c_str()), 0) << sql;
  }
  // The saved all-slips choice of company n, read with n current.
  long SlipsOf(long n) {
    EXPECT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    const long flag = ClK090Proc::GetAllSlipsFlag();
    EXPECT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
    return flag;
  }
  bool started_ = false;
  std::vector<long> numbers_;
  ClK090Proc proc_;
};

TEST_F(K090Load, EveryCompanyInCatalogueOrderAndTheStartingOneBack) {
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  ASSERT_EQ(proc_.GetRowCount(), 3);
  const char* names[] = {"一番商事", "二番工業", "三番物産"};
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(proc_.GetSrvDBNo(i), numbers_[static_cast<size_t>(i)]);
    EXPECT_STREQ(proc_.GetRowDispData(i)->CompanyName, names[i]);
    EXPECT_EQ(proc_.GetRowDispData(i)->MyNumAuth, 0) << "the user handles no personal numbers";
    EXPECT_EQ(proc_.GetKyuyoTukiInfo(i)->TallyYM, 202501);
  }
  EXPECT_LT(numbers_[0], numbers_[1]);
  EXPECT_LT(numbers_[1], numbers_[2]);
  EXPECT_EQ(proc_.GetCurSrvDBNo(), numbers_[1]);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetCompNo(), numbers_[1]) << "the managers follow the company put back";
  EXPECT_EQ(SavedChoice(), numbers_[0]) << "visiting companies never writes the user's choice";

  // A reload gives the same rows, not twice as many.
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 3);
}

TEST_F(K090Load, PersonalNumberStatesNeverHoldThePassword) {
  Mng("UPDATE KRYST SET KRYST_MyNumUser = 1");
  // Numbers in the first and second companies, none in the third.
  char guid[39] = {};
  for (long n : {numbers_[0], numbers_[1]}) {
    ASSERT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", guid), 0);
  }
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  struct Case {
    long given;
    int32_t states[3];
  } cases[] = {
      {0, {1, 1, 0}},  // numbers held, no password given: asked for
      {1, {1, 2, 0}},  // given: for the starting company only
  };
  for (const Case& c : cases) {
    ClNumMgr::Instance()->SetAuthFlg(c.given);
    if (c.given) ASSERT_EQ(ClNumMgr::Instance()->SetPass("mynum-pass"), 0);
    ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
    ASSERT_EQ(proc_.GetRowCount(), 3);
    for (long i = 0; i < 3; ++i) {
      const StK090ROWDISPDATA* row = proc_.GetRowDispData(i);
      EXPECT_EQ(row->MyNumAuth, c.states[i]) << "given " << c.given << ", row " << i;
      const char zero[sizeof row->MyNumPass] = {};
      EXPECT_EQ(std::memcmp(row->MyNumPass, zero, sizeof zero), 0) << "the password stays out of the row";
    }
    EXPECT_EQ(ClNumMgr::Instance()->GetAuthFlg(), c.given) << "the session's state is left as it was";
  }
}

TEST_F(K090Load, AFailingCompanyEndsTheLoadWithTheStartingCompanyBack) {
  // The second company's filing record cannot be read.
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[2]), 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  Srv("ALTER TABLE COMPT RENAME TO COMPT_GONE");
  EXPECT_LT(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 0) << "no rows of a half-read installation";
  EXPECT_EQ(Current(), numbers_[1]);
  Srv("ALTER TABLE COMPT_GONE RENAME TO COMPT");

  // A catalogue entry whose database is not there: the same, and the
  // catalogue walk was ended (the next load walks it again).
  Mng("INSERT INTO KDBKT (KDBKT_CompanyId, KDBKT_Text1, KDBKT_Physical_DB_Name, KDBKT_Logical_DB_Name, "
      "KDBKT_Biko, KDBKT_RVN_NaibuNo, KDBKT_RVN_UserName, KDBKT_RVN_Mode) "
      "VALUES (900, 'どこにもない会社', 'KKVR25SRVDB900', 'KKVR25SRVDB900', '', 0, '', 0)");
  EXPECT_LT(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 0);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetCompNo(), numbers_[1]);
  Mng("DELETE FROM KDBKT WHERE KDBKT_CompanyId = 900");
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  EXPECT_EQ(proc_.GetRowCount(), 3);
  EXPECT_EQ(SavedChoice(), numbers_[0]);
}

TEST_F(K090Load, AllSlipsForTheSelectedCompaniesOnly) {
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  // Selected: the first (no flag yet) and the third (flag already set).
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[2]), 0);
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  proc_.GetRowDispData(0)->EtaxOutput = 1;
  proc_.GetRowDispData(2)->EtaxOutput = 1;
  ASSERT_EQ(proc_.GetRowDispData(2)->AllSlipsFlag, 1);

  ASSERT_EQ(proc_.SetAllSlipsForSelected(), 0) << Detail();
  EXPECT_EQ(proc_.GetRowDispData(0)->AllSlipsFlag, 1);
  EXPECT_EQ(proc_.GetRowDispData(1)->AllSlipsFlag, 0) << "not selected";
  EXPECT_EQ(proc_.GetRowDispData(2)->AllSlipsFlag, 1);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(SlipsOf(numbers_[0]), 1);
  EXPECT_EQ(SlipsOf(numbers_[1]), 0);
  EXPECT_EQ(SlipsOf(numbers_[2]), 1);
  EXPECT_EQ(SavedChoice(), numbers_[0]);
}

TEST(K090FileName, ForbiddenCharactersBecomeFullWidthAndDoubleByteOnesStayWhole) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\\b/c*d:e?f\"g<h>i|j", "a￥b／c＊d：e？f”g＜h＞i｜j"},
      {"株式会社ソフト表示", "株式会社ソフト表示"},  // ソ and 表 end in 0x5C
      {"ポ|ソ/", "ポ｜ソ／"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClK090Proc::MakeSafeFileName(c.in), c.out) << wpcom::Cp932ToUtf8(c.in);
  EXPECT_EQ(ClK090Proc::MakeSafeFileName(nullptr), "");
}

}  // namespace
