// The cloud stamp import with a scripted attendance service on the real
// engine, and the product's manager, which has no service to ask.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ClMsgMgr.h"
#include "d070_fixture.h"

namespace {

using d070test::D070Db;
using d070test::Hm;

class ScriptedCloud : public ClVARNELMgr {
 public:
  long ready = 1;
  std::map<long, std::vector<StVARNELDAKOKUINFO>> stamps;
  std::vector<long> asked;
  long CreateInputUserDataList(int) override { return ready; }
  long CreateDakokuDataList(int, long from, long to) override {
    range = {from, to};
    return 1;
  }
  long GetDakokuDataList(int, long shain, const char*, long, long, StVARNELDAKOKUINFO** days,
                         long* count) override {
    asked.push_back(shain);
    auto it = stamps.find(shain);
    if (it == stamps.end()) return 0;
    *days = new StVARNELDAKOKUINFO[it->second.size()];
    std::copy(it->second.begin(), it->second.end(), *days);
    *count = static_cast<long>(it->second.size());
    return 1;
  }
  std::pair<long, long> range;
};

class D070Cloud : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Employee(4, "高橋");
    for (long e : {1, 2, 3, 4}) {
      Total(e, 202404, 20240321, 20240420);
      for (long d : {20240401, 20240402}) Day(e, d);
    }
    cloud_ = new ScriptedCloud;
    ClVARNELMgr::Install(cloud_);
  }
  int32_t Go(long shain, const char* day) {
    return Int("SELECT SKINT_GotoTime FROM SKINT WHERE SKINT_ShainID = " + std::to_string(shain) +
               " AND SKINT_KinYMD = '" + day + " 00:00:00'");
  }
  ScriptedCloud* cloud_ = nullptr;
};

TEST_F(D070Cloud, EachEmployeeIsImportedWholeOrNotAtAll) {
  cloud_->stamps[1] = {{20240401, Hm(8), -1, -1, Hm(17)}, {20240402, Hm(9), Hm(10), Hm(10, 30), Hm(18)}};
  // Employee 2 has a stamp on a day without a row: none of his is kept.
  cloud_->stamps[2] = {{20240401, Hm(8), -1, -1, Hm(17)}, {20240405, Hm(8), -1, -1, Hm(17)}};
  // Employee 3 has none; employee 4 a stamp the service cannot mean.
  cloud_->stamps[4] = {{20240401, Hm(24, 10), -1, -1, Hm(17)}};
  std::vector<long> positions;
  Proc().SetProgressTrace(&positions);
  long count = 0;
  ASSERT_EQ(Proc().ImportCloudStamps(nullptr, 7, 0, 1, 0, 0, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(positions, (std::vector<long>{10, 20, 20, 40, 60, 80, 100}));
  EXPECT_EQ(cloud_->asked, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(cloud_->range, std::make_pair(20240301L, 20240430L));
  EXPECT_EQ(Go(1, "2024-04-02"), Hm(9));
  EXPECT_EQ(Int("SELECT SKINT_DutyOutTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = "
                "'2024-04-02 00:00:00'"),
            Hm(0, 30));
  EXPECT_GE(Int("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1"), Hm(14));
  EXPECT_EQ(Int("SELECT COUNT(*) FROM DKKST WHERE DKKST_ShainID = 1"), 2);
  EXPECT_EQ(Go(2, "2024-04-01"), -1);
  EXPECT_EQ(Go(4, "2024-04-01"), -1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM DKKST WHERE DKKST_ShainID <> 1"), 0);
  EXPECT_EQ(Int("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 2"), 0);
  // One employee: his failure is the run's.
  count = 0;
  EXPECT_EQ(Proc().ImportCloudStamps(nullptr, 7, 1, 0, 20240321, 20240420, &count), -10378);
  EXPECT_EQ(Proc().ImportCloudStamps(nullptr, 7, 2, 0, 20240321, 20240420, &count), -10378);
  EXPECT_EQ(count, 0);
  // A company whose users cannot be prepared ends the run at once.
  cloud_->ready = 0;
  cloud_->asked.clear();
  positions.clear();
  ASSERT_EQ(Proc().ImportCloudStamps(nullptr, 7, 0, 1, 0, 0, &count), 0);
  EXPECT_TRUE(cloud_->asked.empty());
  EXPECT_TRUE(positions.empty());
}

TEST_F(D070Cloud, TheProductsManagerSaysItCannotAndImportsNothing) {
  ClVARNELMgr::Release();  // the real one again
  ASSERT_EQ(ClVARNELMgr::Inst()->Init(nullptr), 0);
  long count = 0;
  ASSERT_EQ(Proc().ImportCloudStamps(nullptr, 7, 0, 1, 0, 0, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), ClVARNELMgr::AttendanceNotAvailableText());
  EXPECT_EQ(Proc().ImportCloudStampsOfStaff(7, 1, "山田太郎", 1, 20240321, 20240420), -10378);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_GotoTime <> -1"), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM DKKST"), 0);
}

}  // namespace
