// A company for the time-card tests on the real engine: the import's
// company (work group 1, closing day 20, calendar February to June 2024,
// employees 1 to 3, time-card month 2024-04) with departments, classes
// under part-time management, a retired employee, a processing object and
// a main window that keeps the change notices.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ClDataAcr.h"
#include "ClEnvMgr.h"
#include "ClLogMgr.h"
#include "D070Types.h"
#include "d060_fixture.h"
#include "d070/ClD070Access.h"
#include "d070/ClD070Proc.h"
#include "db/zamdb.h"
#include "win/afxwnd.h"
#include "win/globalmem.h"
#include "wm_tablerows.h"
#include "wmgen.h"

namespace d070test {

using d060test::Hm;
using d060test::Ole;

// The main window stand-in: it keeps the change bits it receives.
class D070Sink : public CFrameWnd {
 public:
  std::vector<int32_t> bits;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134) {
      auto* n = reinterpret_cast<const int32_t*>(w);
      EXPECT_EQ(n[0] | n[1] | n[3], 0);
      bits.push_back(n[2]);
      return 0;
    }
    return CFrameWnd::WindowProc(m, w, l);
  }
};

class D070Db : public d060test::D060Db {
 protected:
  void SetUp() override {
    d060test::D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("D070Tests");
    (void)app;
    sink_ = new D070Sink;
    ASSERT_TRUE(sink_->Create(nullptr, "main"));
    AfxGetApp()->m_pMainWnd = sink_;
    AfxGetThread()->m_pMainWnd = sink_;
    ClGyomuMgr::Instance()->SetGengou(1);  // western dates
    ClLogMgr::Instance()->Init();
    // Departments 10 (1-0-0) and 11 (1-1-0), 20 (2-0-0).
    Dept(10, 1, 0, 0, "営業部");
    Dept(11, 1, 1, 0, "営業一課");
    Dept(20, 2, 0, 0, "総務部");
    // The three employees' departments, readings and classes; the third left.
    const struct {
      int32_t id, dept;
      const char* kana;
      int32_t type, left;
    } staff[] = {{1, 11, "ﾔﾏﾀﾞ", 1, 0}, {2, 20, "ｻﾄｳ", 2, 0}, {3, 10, "ｽｽﾞｷ", 2, 20240331}};
    wmgen::Rows rows;
    rows.Replace<StSHEDINFO>();
    for (StSHEDINFO m : wmtest::TableRows<StSHEDINFO>(conn_[1].GetInterfacePtr(), "SHED")) {
      for (const auto& e : staff)
        if (e.id == m.ShainID) {
          m.BumonID = e.dept, m.ShainType = m.KinmuType = e.type;
          wmgen::Text(m.NameKana, e.kana);
          if (e.left) m.TaishokuYMD = wmgen::Day(e.left);
        }
      rows.Add(m);
    }
    // Class 2 is managed part-time.
    for (const auto& [sub, name, kind] : {std::tuple{1, "正社員", 1}, std::tuple{2, "パート", 2}}) {
      StIMDTINFO c{};
      c.ItemID = 1001, c.SubID = sub, c.DetailValue1 = kind;
      wmgen::Text(c.DetailName, name);
      rows.Add(c);
    }
    std::string error;
    ASSERT_EQ(rows.Write(conn_[1].GetInterfacePtr(), &error), 0) << error;
  }
  void TearDown() override {
    proc_.reset();
    AfxGetApp()->m_pMainWnd = nullptr;
    AfxGetThread()->m_pMainWnd = nullptr;
    if (sink_) sink_->DestroyWindow();
    ClVARNELMgr::Release();
    ClLogMgr::Instance()->Term();
    d060test::D060Db::TearDown();
  }
  void Exec(const std::string& sql) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(1, sql.c_str(), 1), 0) << sql << " " << wmtest::Detail();
  }
  std::vector<int32_t> Ints(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql;
    std::vector<int32_t> v(static_cast<size_t>(rows));
    for (long i = 0; i < rows; ++i) acr.GetCacheData(4, reinterpret_cast<char*>(&v[size_t(i)]), i);
    return v;
  }
  int32_t Int(const std::string& sql) {
    auto v = Ints(sql);
    return v.empty() ? -999 : v[0];
  }
  void Dept(long code, long dai, long chu, long sho, const char* name) {
    StBUMNINFO b{};
    b.DeptCode = static_cast<int32_t>(code), b.DaiIchiCode = static_cast<int32_t>(dai);
    b.ChuIchiCode = static_cast<int32_t>(chu), b.ShoIchiCode = static_cast<int32_t>(sho);
    std::snprintf(b.DeptName, sizeof b.DeptName, "%s", name);
    ASSERT_EQ(acr_->InsertBumnInfo(&b, 1), 0) << wmtest::Detail();
  }
  // A day row with the given stamps (other times -1).
  void Day(long shain, long ymd, long go = -1, long leave = -1, long std = 1) {
    StSKININFO d{};
    d.ShainID = static_cast<int32_t>(shain), d.KinYMD = Ole(ymd), d.StdID = static_cast<int32_t>(std);
    std::snprintf(d.StdName, sizeof d.StdName, "%s", std == 1 ? "通常" : "基準");
    d.GotoTime = d.LeaveTime = d.WorkTime = d.LateTime = d.LeaveBeforeTime = d.EarlyOverworkTime =
        d.LegalOverworkTime = d.UsualOverworkTime = d.NightOverworkTime = d.DutyOutTime = d.OverworkOutTime =
            d.PaidHolidayTime = d.SubstitutionHolidayTime = -1;
    d.GotoTime = static_cast<int32_t>(go), d.LeaveTime = static_cast<int32_t>(leave);
    d.InputType = 0;
    ASSERT_EQ(acr_->InsertSkinInfo(&d, 1), 0) << wmtest::Detail();
  }
  void Total(long shain, long ym, long first, long last, long input = 0, long total = 0) {
    StSKNTINFO t{};
    t.ShainID = static_cast<int32_t>(shain), t.KinYM = static_cast<int32_t>(ym);
    t.SumStartYMD = Ole(first), t.SumEndYMD = Ole(last);
    t.InputType = static_cast<int32_t>(input), t.TotalInputType = static_cast<int32_t>(total);
    ASSERT_EQ(acr_->InsertSkntInfo(&t, 1), 0) << wmtest::Detail();
  }
  void SetTC(long current, long newest) {
    Exec("UPDATE NOWDT SET NOWDT_TCNowYM = " + std::to_string(current) + ", NOWDT_TCNewYM = " + std::to_string(newest));
  }
  // A processing object over the whole staff list in number order.
  ClD070Proc& Proc() {
    if (!proc_) {
      proc_ = std::make_unique<ClD070Proc>();
      EXPECT_EQ(proc_->Init(), 0);
      StD070FINDDATA all{0, 0, -1, -1, 0, 0};
      long n = 0;
      EXPECT_EQ(proc_->ReadStaffList(&all, 2, &n), 0);
    }
    return *proc_;
  }
  StD070LISTDATA Staff(long index) {
    StD070LISTDATA row{};
    EXPECT_EQ(Proc().GetStaff(&row, index), 0);
    return row;
  }
  D070Sink* sink_ = nullptr;
  std::unique_ptr<ClD070Proc> proc_;
};

}  // namespace d070test
