// The distribution manager's companies and users: the service's lists as
// records, and the open company's record registered, updated and deleted,
// on the test run's engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>

#include "ClGyomuMgr.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "wlib/convymd.h"
#include "wm_varneled_fake.h"
#include "win/globalmem.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"

namespace {
using Prop = IDistributionService::Prop;

// Each test runs the manager against an opened test company with one COMPT row and a fresh
// FakeDistribution. The manager reads the company from the tables and writes it to the service as
// properties and calls, which the fake records for the test to check. A test prepares the fake
// through script, effects, companies or users before it calls the manager. SetUp must release the
// old manager before it sets the factory, and Init must succeed before a test body runs.
class VarneledCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("varneledco", true);
    if (IsSkipped() || HasFatalFailure()) return;
    co_.Row("COMPT", {{"CompanyID", "12345"}, {"CompanyName", "'株式会社見本商事'"}, {"Biko", "'本社一括'"},
                      {"SpecType", "1"}});
    ClGyomuMgr::Instance()->SetNowYM(202504, 202501);
    ClVARNELEDMgr::Release();
    fake_ = new FakeDistribution();
    // The factory hands its fake out once and then returns null, so a second creation in the same
    // test would fail instead of binding an object that already has an owner.
    ClVARNELEDMgr::SetServiceFactory([this]() -> IDistributionService* {
      IDistributionService* f = fake_;
      fake_ = nullptr;
      return f;
    });
    // This copy has to be taken before Init, because the factory sets fake_ to null when it hands
    // the object over.
    fake = fake_;
    m = ClVARNELEDMgr::Inst();
    ASSERT_EQ(m->Init(nullptr), 1);
  }
  void TearDown() override {
    ClVARNELEDMgr::Release();
    ClVARNELEDMgr::SetServiceFactory({});
    // After Init has taken the fake this pointer is null and the delete does nothing; it frees the
    // object only when set-up stopped before the factory was called.
    delete fake_;
    co_.Close();
  }
  WmTestDriver drv_;
  wmtest::OpenCompany co_;
  // Holds the fake only until the factory gives it away; ownership goes with it.
  FakeDistribution* fake_ = nullptr;
  // Borrowed view of the bound fake, valid until the manager is released.
  FakeDistribution* fake = nullptr;
  ClVARNELEDMgr* m = nullptr;
};

TEST_F(VarneledCompany, TheOpenCompanyIsRegisteredUpdatedAndDeleted) {
  // The new id comes back as a property the service changes, not as a return value: a successful
  // AddCompany sets CompanyId to 42, and AddCompanyData must read it from there.
  fake->effects["AddCompany"] = {{Prop::CompanyId, "42"}};
  long id = 0;
  ASSERT_EQ(m->AddCompanyData(&id), 1);
  EXPECT_EQ(id, 42);
  EXPECT_EQ(fake->Get(Prop::CompanyName), "株式会社見本商事");
  EXPECT_EQ(fake->Get(Prop::CompanyRemarks), "本社一括");
  EXPECT_EQ(fake->Get(Prop::ProcessingYearMonth), "202504");

  // CompanyId still holds 42 from the registration, so it is emptied first; otherwise the check
  // below would pass even if DoukiCompanyData never set it.
  fake->Put(Prop::CompanyId, "");
  ASSERT_EQ(m->DoukiCompanyData(42), 1);
  EXPECT_EQ(fake->Get(Prop::CompanyId), "42");
  EXPECT_EQ(fake->calls.back(), "UpdateCompany");

  // A refused step stops the deletion there, said with the service's text.
  fake->script["DeleteCabinets"].push_back({"100|キャビネットを削除できません"});
  fake->calls.clear();
  // The refusal comes at the third step, so RemoveReservation must be missing from the calls while
  // the two earlier deletions stay done.
  EXPECT_EQ(m->DeleteHaishinData(42), 0);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"DeleteCompany", "DeleteUsers", "DeleteCabinets"}));
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("キャビネットを削除できません"), std::string::npos);
  fake->calls.clear();
  // The scripted refusal was used up by the first attempt, so this one runs through. The old key
  // is planted to show that the manager itself clears it before RemoveReservation.
  fake->Put(Prop::ReservationKey, "OLD");
  EXPECT_EQ(m->DeleteHaishinData(42), 1);
  EXPECT_EQ(fake->calls,
            (std::vector<std::string>{"DeleteCompany", "DeleteUsers", "DeleteCabinets", "RemoveReservation"}));
  EXPECT_EQ(fake->Get(Prop::ReservationKey), "") << "every reservation of the company";
}

TEST_F(VarneledCompany, ServiceListsBecomeRecordsCutToTheirFields) {
  ReiwaEras eras;
  ClGyomuMgr::Instance()->SetGengou(1);
  // The service writes month/day/year, so 1/5/2025 is 5 January. The second row has a 60-character
  // name for a char[41] field and no date.
  fake->companies = std::vector<DistCompanyRow>{{42, "株式会社見本商事", "本社", 3, "1/5/2025 9:03:07"},
                                                {43, std::string(60, 'c'), "", 0, ""}};
  long count = 0;
  StVARNELEDCOMPINFO* comps = nullptr;
  ASSERT_EQ(m->GetCompanyHaishinDataList(&count, &comps), 1);
  ASSERT_EQ(count, 2);
  // The manager allocated the array with new[]; the array form of unique_ptr releases it with
  // delete[] even when a later check fails.
  std::unique_ptr<StVARNELEDCOMPINFO[]> ownComps(comps);
  EXPECT_EQ(comps[0].lCompanyId, 42);
  EXPECT_STREQ(comps[0].szDate, "2025/01/05");
  // 41 bytes hold 40 characters and the terminator, so the 60 are cut to 40 and the field still
  // ends properly.
  EXPECT_EQ(std::strlen(comps[1].szCompanyName), 40u);
  EXPECT_STREQ(comps[1].szDate, "");

  DistUserRow u;
  u.shainId = 101, u.pdfPassword = "pw-101", u.name = "山田　太郎", u.haishin = true;
  u.mail1 = "yamada@example.jp", u.mailNo = 0, u.state = 2;
  fake->users = std::vector<DistUserRow>{u};
  StVARNELEDUSERINFO* users = nullptr;
  ASSERT_EQ(m->GetInputUserHaishinDataList(42, &users, &count), 1);
  ASSERT_EQ(count, 1);
  std::unique_ptr<StVARNELEDUSERINFO[]> ownUsers(users);
  EXPECT_EQ(fake->args["GetUserList"], "42");
  EXPECT_EQ(users[0].lShainId, 101);
  EXPECT_STREQ(users[0].szPdfPassword, "pw-101");
  EXPECT_EQ(users[0].nHaishinFlg, 1);
  EXPECT_EQ(users[0].lState, 2);

  fake->script["GetUserList"].push_back({"100|会社が登録されていません"});
  EXPECT_EQ(m->GetInputUserHaishinDataList(42, &users, &count), 0);
  // The count of -1 tells a refused list from an empty one, which a count of 0 could not do.
  EXPECT_EQ(count, -1);
}

}  // namespace

namespace {
// Four employees in two pay groups against three registered users: 12 and
// 40 are new (40 has no address at all), 20 differs only by spaces, 30
// changed name and address, and the user 305 left every staff list.
class VarneledUsers : public VarneledCompany {
 protected:
  void SetUp() override {
    VarneledCompany::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the state is checked
    // again here before co_ and fake are used.
    if (IsSkipped() || HasFatalFailure()) return;
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'月給'"}});
    co_.Row("PCNTT", {{"GroupId", "2"}, {"GroupName", "'時給'"}});
    co_.Row("SHEDT", {{"ShainID", "12"}, {"GroupID", "1"}, {"Name", "'青木　一郎'"}, {"MailAddress1", "'aoki@example.jp'"}});
    co_.Row("SHEDT", {{"ShainID", "20"}, {"GroupID", "1"}, {"Name", "'佐藤　花子'"}, {"MailAddress1", "'sato@example.jp'"}});
    co_.Row("SHEDT", {{"ShainID", "30"}, {"GroupID", "2"}, {"Name", "'鈴木　次郎'"}, {"MailAddress2", "'suzuki2@example.jp'"}});
    co_.Row("SHEDT", {{"ShainID", "40"}, {"GroupID", "2"}, {"Name", "'田中　三郎'"}});
    // The users start enabled and in state 2, so a reset to state 0 or a lost enable flag shows up
    // in what is sent back.
    auto user = [](long id, const char* name, long no, const char* m1, const char* m2) {
      DistUserRow u;
      u.shainId = id, u.name = name, u.mailNo = no, u.mail1 = m1, u.mail2 = m2, u.haishin = true, u.state = 2;
      return u;
    };
    fake->users = std::vector<DistUserRow>{user(20, "佐藤 花子 ", 0, "sato@example.jp", ""),
                                           user(30, "鈴木　二郎", 1, "", "suzuki@example.jp"),
                                           user(305, "退職　者", 0, "gone@example.jp", "")};
  }
  // Finds what the last batch sent for one employee, or null when that employee was not in it. The
  // pointer leads into fake->batch and is lost when the batch is cleared or replaced.
  const std::map<Prop, std::string>* Sent(long id) const {
    for (const auto& u : fake->batch)
      if (u.at(Prop::EmployeeId) == std::to_string(id)) return &u;
    return nullptr;
  }
};

// Employee 20 has no line because names are compared without spaces. Employee 30 gets one line
// with both reasons joined by a slash, and 305, known only to the service, is listed as removed.
// Numbers are padded to six digits.
TEST_F(VarneledUsers, TheChangeReportListsAddedRemovedAndChangedByEmployee) {
  EXPECT_EQ(std::string(m->GetListShainStatus(42).GetString()),
            "　000012　青木　一郎（配信対象に追加）\r\n"
            "　000030　鈴木　次郎（社員名変更/メールアドレス変更）\r\n"
            "　000040　田中　三郎（配信対象に追加）\r\n"
            "　000305　退職　者（配信対象から削除）\r\n");
}

TEST_F(VarneledUsers, RegistrationSendsEveryEmployeeOfEveryGroup) {
  fake->effects["AddCompany"] = {{Prop::CompanyId, "42"}};
  long id = 0;
  ASSERT_EQ(m->AddData(&id), 1);
  EXPECT_EQ(id, 42);
  // Two employees from each of the two groups make four; the leaver 305 is on no staff list and is
  // not sent.
  ASSERT_EQ(fake->batch.size(), 4u);
  EXPECT_EQ(fake->args["RegisterUsers"], "1");
  EXPECT_EQ(Sent(12)->at(Prop::UserGroupName), "月給");
  // Employee 30 has only MailAddress2, and mail number 1 stands for that field; 40 has no address
  // and falls back to 0.
  EXPECT_EQ(Sent(30)->at(Prop::UserMailNo), "1");
  EXPECT_EQ(Sent(40)->at(Prop::UserEnabled), "0") << "no address, no distribution";
  EXPECT_EQ(Sent(40)->at(Prop::UserMailNo), "0");
}

TEST_F(VarneledUsers, SynchronisingAsksFirstAndResetsChangedUsers) {
  // The answer must be set before the call, since the question is asked and answered inside
  // DoukiHaishinData.
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(m->DoukiHaishinData(42), 0);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("社員情報を最新に更新してもよろしいですか"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes().back().text.find("000305"), std::string::npos) << "the report is the detail";
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "UpdateUsers"), 0);

  drv_.AnswerMessageBox(IDYES);
  fake->marked.clear();
  ASSERT_EQ(m->DoukiHaishinData(42), 1);
  EXPECT_EQ(fake->calls.back(), "RefreshReservations");
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "UpdateUsers"), 1);
  EXPECT_EQ(fake->batch.size(), 4u) << "305 is not sent again";
  EXPECT_EQ(Sent(30)->at(Prop::UserName), "鈴木　次郎");
  // A changed name or address takes the user from state 2 back to 0, while distribution itself
  // stays enabled.
  EXPECT_EQ(Sent(30)->at(Prop::UserState), "0");
  EXPECT_EQ(Sent(30)->at(Prop::UserEnabled), "1");
  EXPECT_EQ(fake->marked, std::vector<long>{30});
  EXPECT_EQ(Sent(20)->at(Prop::UserState), "2") << "only spaces differ: unchanged";
  EXPECT_EQ(Sent(40)->at(Prop::UserEnabled), "0");
}

TEST_F(VarneledUsers, AnUpdateAppliesChangesOnlyForTheListedEmployees) {
  const size_t boxes = drv_.MessageBoxes().size();
  // With an empty list the staff changes are not taken over: 30 goes back to the service with its
  // old name, address and state, and nobody is marked.
  ASSERT_EQ(m->UpdateHaishinData(42, {}), 1);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << "no report to confirm";
  EXPECT_EQ(Sent(30)->at(Prop::UserName), "鈴木　二郎");
  EXPECT_EQ(Sent(30)->at(Prop::UserMailAddress2), "suzuki@example.jp");
  EXPECT_EQ(Sent(30)->at(Prop::UserState), "2");
  EXPECT_TRUE(fake->marked.empty());
  // Without this, Sent could find the entry of the first update, as it returns the first match.
  fake->batch.clear();
  ASSERT_EQ(m->UpdateHaishinData(42, {30}), 1);
  EXPECT_EQ(Sent(30)->at(Prop::UserName), "鈴木　次郎");
  EXPECT_EQ(Sent(30)->at(Prop::UserMailAddress2), "suzuki2@example.jp");
  EXPECT_EQ(fake->marked, std::vector<long>{30});

  // Another update running at the service stops it.
  fake->locks = std::vector<DistLockRow>{{1, "", "", 0}};
  EXPECT_EQ(m->UpdateHaishinData(42, {30}), 0);
  EXPECT_NE(drv_.MessageBoxes().back().text.find("更新処理中のため"), std::string::npos);
}
}  // namespace

namespace {
// Who is on a pay group's staff list for a range: joined by its end and
// not left before its start.
TEST_F(VarneledCompany, AStaffListHoldsThoseInOfficeWithinTheRange) {
  co_.Row("PCNTT", {{"GroupId", "3"}, {"GroupName", "'パート'"}});
  // Each row covers one case for the range: 50 has left, 51 joins in 2030, 52 is in office with no
  // leaving date, and 60 belongs to another group.
  co_.Row("SHEDT", {{"ShainID", "50"}, {"GroupID", "3"}, {"Name", "'退職済'"},
                    {"NyushaYMD", "'2010-04-01 00:00:00'"}, {"TaishokuYMD", "'2020-03-31 00:00:00'"}});
  co_.Row("SHEDT", {{"ShainID", "51"}, {"GroupID", "3"}, {"Name", "'入社予定'"}, {"NyushaYMD", "'2030-01-01 00:00:00'"}});
  co_.Row("SHEDT", {{"ShainID", "52"}, {"GroupID", "3"}, {"Name", "'在籍'"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}});
  co_.Row("SHEDT", {{"ShainID", "60"}, {"GroupID", "4"}, {"Name", "'別グループ'"}});
  // Copies the ids out and frees the list. The global memory belongs to the caller after a
  // successful call and must be unlocked before it is freed. Success here is 0, unlike the
  // distribution manager's 1.
  auto ids = [](long group, const char* from, const char* to) {
    HGLOBAL h = nullptr;
    long n = 0;
    std::vector<long> out;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetStaffIndexList(group, from, to, &h, &n), 0);
    if (h) {
      const auto* s = static_cast<const StSTAFFINDEX*>(GlobalLock(h));
      for (long i = 0; i < n; ++i) out.push_back(s[i].ShainID);
      GlobalUnlock(h);
      GlobalFree(h);
    }
    return out;
  };
  // 50 left in March 2020, before the range starts, and 51 joins after it ends, so only 52
  // remains.
  EXPECT_EQ(ids(3, "2021-01-01 00:00:00", "2025-12-31 23:59:59"), std::vector<long>{52});
  EXPECT_EQ(ids(3, "2020-03-31 00:00:00", "2025-12-31 23:59:59"), (std::vector<long>{50, 52})) << "left that day";
  EXPECT_EQ(ids(3, "1900-01-01 00:00:00", "2031-01-01 00:00:00"), (std::vector<long>{50, 51, 52}));
  HGLOBAL h = nullptr;
  long n = 0;
  // A start without its time part is refused with -10007, and no memory is handed out that the
  // caller would have to free.
  EXPECT_EQ(ClGyomuMgr::Instance()->GetStaffIndexList(3, "2021-01-01", "2025-12-31 23:59:59", &h, &n), -10007);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(ClGyomuMgr::Instance()->GetPayGroupList(&h, &n), 0);
  // Only group 3 has a PCNTT row; group 4 appears on an employee but does not become a pay group
  // by that.
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(static_cast<const StPCNTINFO*>(GlobalLock(h))->GroupName, "パート");
  GlobalUnlock(h);
  GlobalFree(h);
  long count = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->CheckShainInfo(&count), 0);
  // CheckShainInfo counts all four SHEDT rows, without regard to dates or to whether the group
  // exists.
  EXPECT_EQ(count, 4);
}
}  // namespace
