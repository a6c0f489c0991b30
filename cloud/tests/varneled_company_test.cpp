// The distribution manager's companies and users: the service's lists as
// records, and the open company's record registered, updated and deleted,
// on the test run's engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ClGyomuMgr.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "wlib/convymd.h"
#include "tests/varneled_fake.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"

namespace {
using Prop = IDistributionService::Prop;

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
    ClVARNELEDMgr::SetServiceFactory([this]() -> IDistributionService* {
      IDistributionService* f = fake_;
      fake_ = nullptr;
      return f;
    });
    fake = fake_;
    m = ClVARNELEDMgr::Inst();
    ASSERT_EQ(m->Init(nullptr), 1);
  }
  void TearDown() override {
    ClVARNELEDMgr::Release();
    ClVARNELEDMgr::SetServiceFactory({});
    delete fake_;
    co_.Close();
  }
  WmTestDriver drv_;
  wmtest::OpenCompany co_;
  FakeDistribution* fake_ = nullptr;
  FakeDistribution* fake = nullptr;
  ClVARNELEDMgr* m = nullptr;
};

TEST_F(VarneledCompany, TheOpenCompanyIsRegisteredUpdatedAndDeleted) {
  fake->effects["AddCompany"] = {{Prop::CompanyId, "42"}};
  long id = 0;
  ASSERT_EQ(m->AddCompanyData(&id), 1);
  EXPECT_EQ(id, 42);
  EXPECT_EQ(fake->Get(Prop::CompanyName), "株式会社見本商事");
  EXPECT_EQ(fake->Get(Prop::CompanyRemarks), "本社一括");
  EXPECT_EQ(fake->Get(Prop::ProcessingYearMonth), "202504");

  fake->Put(Prop::CompanyId, "");
  ASSERT_EQ(m->DoukiCompanyData(42), 1);
  EXPECT_EQ(fake->Get(Prop::CompanyId), "42");
  EXPECT_EQ(fake->calls.back(), "UpdateCompany");

  // A refused step stops the deletion there, said with the service's text.
  fake->script["DeleteCabinets"].push_back({"100|キャビネットを削除できません"});
  fake->calls.clear();
  EXPECT_EQ(m->DeleteHaishinData(42), 0);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"DeleteCompany", "DeleteUsers", "DeleteCabinets"}));
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("キャビネットを削除できません"), std::string::npos);
  fake->calls.clear();
  fake->Put(Prop::ReservationKey, "OLD");
  EXPECT_EQ(m->DeleteHaishinData(42), 1);
  EXPECT_EQ(fake->calls,
            (std::vector<std::string>{"DeleteCompany", "DeleteUsers", "DeleteCabinets", "RemoveReservation"}));
  EXPECT_EQ(fake->Get(Prop::ReservationKey), "") << "every reservation of the company";
}

TEST_F(VarneledCompany, ServiceListsBecomeRecordsCutToTheirFields) {
  StKGENINFO eras[1]{};
  eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
  std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
  CConvYmd::InstallGengoList(eras, 1);
  long saved = 0;
  ClGyomuMgr::Instance()->GetGengou(&saved);
  ClGyomuMgr::Instance()->SetGengou(1);
  fake->companies = std::vector<DistCompanyRow>{{42, "株式会社見本商事", "本社", 3, "1/5/2025 9:03:07"},
                                                {43, std::string(60, 'c'), "", 0, ""}};
  long count = 0;
  StVARNELEDCOMPINFO* comps = nullptr;
  ASSERT_EQ(m->GetCompanyHaishinDataList(&count, &comps), 1);
  ASSERT_EQ(count, 2);
  std::unique_ptr<StVARNELEDCOMPINFO[]> ownComps(comps);
  EXPECT_EQ(comps[0].lCompanyId, 42);
  EXPECT_STREQ(comps[0].szDate, "2025/01/05");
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
  EXPECT_EQ(count, -1);
  ClGyomuMgr::Instance()->SetGengou(saved);
  CConvYmd::ReleaseGengoList();
}

}  // namespace
