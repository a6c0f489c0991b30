// The catalogue of rate tables in the management database as the
// calculation library hands it out: fixed rows grouped by table number,
// each table's versions in version order; numbers may have gaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClGetTableInfo.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"

namespace {

class T110Catalogue : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const std::string& sql : CoreSupplementStatements(0))
      if (sql.find("CREATE TABLE RTBLT ") != std::string::npos) conn_[0]->Execute(sql.c_str());
  }
  void Version(int no, int eda, const char* name, const char* start) {
    conn_[0]->Execute((std::string("INSERT INTO RTBLT VALUES(") + std::to_string(no) + ", " + std::to_string(eda) +
                       ", '2024-01-01 00:00:00', '2024-01-01 00:00:00', '" + name + "', '" + start + " 00:00:00')")
                          .c_str());
  }
  static std::vector<StRTBLINFO> Take(HGLOBAL h, long n) {
    std::vector<StRTBLINFO> v;
    if (!h) return v;
    auto* p = static_cast<StRTBLINFO*>(GlobalLock(h));
    v.assign(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return v;
  }
};

TEST_F(T110Catalogue, RowsGroupedByTableInVersionOrder) {
  ClGetTableInfo t;
  HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
  long n = -1;
  ASSERT_EQ(t.GetRtblInfo(&h, 99991231, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(h, nullptr) << "an empty catalogue";
  EXPECT_EQ(n, 0);

  // Inserted out of order; table 3 is missing.
  Version(4, 2, "源泉徴収税額表", "2024-04-01");
  Version(1, 1, "健康保険標準報酬月額料額表", "2023-03-01");
  Version(2, 1, "厚生年金標準報酬月額料額表", "2020-09-01");
  Version(4, 1, "源泉徴収税額表", "2020-01-01");
  Version(1, 2, "健康保険標準報酬月額料額表", "2024-03-01");
  ASSERT_EQ(t.GetRtblInfo(&h, 99991231, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  std::vector<StRTBLINFO> rows = Take(h, n);
  ASSERT_EQ(rows.size(), 5u);
  const int no[] = {1, 1, 2, 4, 4}, eda[] = {1, 2, 1, 1, 2};
  const long start[] = {20230301, 20240301, 20200901, 20200101, 20240401};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].TableNo, no[i]) << i;
    EXPECT_EQ(rows[i].Eda, eda[i]) << i;
    EXPECT_EQ(wp::DateToYmd(rows[i].StartYMD), start[i]) << i;
  }
  EXPECT_STREQ(rows[3].TableName, "源泉徴収税額表");
  // Versions starting after the date are left out.
  ASSERT_EQ(t.GetRtblInfo(&h, 20240331, &n), 0);
  rows = Take(h, n);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back().TableNo, 4);
  EXPECT_EQ(rows.back().Eda, 1);
  EXPECT_EQ(t.GetRtblInfo(nullptr, 99991231, &n), -10007);
}

}  // namespace
