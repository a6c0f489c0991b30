// A company for the plan-and-result tests on the real engine: the time-card
// company (employees 1 to 3, departments, pay month 2024-04) with a data
// object attached to a window, and writers of masters and ledgers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>
#include <memory>
#include <string>

#include "D030Types.h"
#include "d030/ClD030Access.h"
#include "d030/ClD030Proc.h"
#include "d030/procs/D030Procs.h"
#include "db/procs.h"
#include "d070_fixture.h"

namespace d030test {

class D030Db : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    p_ = std::make_unique<ClD030Proc>();
    ASSERT_EQ(p_->Attach(sink_), 0);
  }
  void TearDown() override {
    D030RegisterProcedures(true);
    p_.reset();
    d070test::D070Db::TearDown();
  }
  void Master(bool business, long id, const char* name, long order, long hide = 0) {
    StD030MASTER m{};
    m.ID = static_cast<int32_t>(id), m.Order = static_cast<int32_t>(order), m.Hide = static_cast<int32_t>(hide);
    std::snprintf(m.Name, sizeof m.Name, "%s", name);
    ASSERT_EQ(business ? p_->WriteBusiness(0, m) : p_->WriteWork(0, m), 0) << wmtest::Detail();
  }
  void Link(long shain, long cls, long det, long order, long hide = 0) {
    StD030LINK l{};
    l.ShainID = static_cast<int32_t>(shain), l.ClassID = static_cast<int32_t>(cls);
    l.DetailID = static_cast<int32_t>(det), l.RegID = d030::RegIdOf(l.ClassID, l.DetailID);
    l.Order = static_cast<int32_t>(order), l.Hide = static_cast<int32_t>(hide);
    ASSERT_EQ(p_->WriteLink(0, l), 0) << wmtest::Detail();
  }
  // Businesses 1 開発 and 2 保守, works 1 設計, 2 製造, 3 試験; employee 1
  // holds 1-1, 1-2 and 2-3, employee 2 holds 2-3.
  void Standard() {
    Master(true, 1, "開発", 1);
    Master(true, 2, "保守", 2);
    Master(false, 1, "設計", 1);
    Master(false, 2, "製造", 2);
    Master(false, 3, "試験", 3);
    Link(1, 1, 1, 1);
    Link(1, 1, 2, 2);
    Link(1, 2, 3, 3);
    Link(2, 2, 3, 1);
    ASSERT_EQ(p_->LoadMasters(), 0);
  }
  // Replaces a writing procedure: its first `keep` arguments go to insert,
  // except where fail says the call fails.
  void FailOn(const char* name, std::vector<std::string> params, std::vector<std::string> dates, std::string insert,
              size_t keep, std::function<bool(const std::vector<wpdb::Value>&)> fail) {
    wpdb::Procedure p;
    p.name = name, p.params = std::move(params), p.dates = std::move(dates);
    p.native = [insert, keep, fail](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
      if (fail(a)) throw std::runtime_error("injected failure");
      ctx.Exec(insert, std::vector<wpdb::Value>(a.begin(), a.begin() + static_cast<long>(keep)));
    };
    wpdb::RegisterProcedure(p);
  }
  // The order rows of an employee's month as "business-work" texts.
  std::string OrderOf(long shain, long ym) {
    std::vector<StD030ORDER> rows;
    long n = 0;
    EXPECT_EQ(p_->FetchOrder(shain, ym, &rows, &n), 0);
    std::string s;
    for (const StD030ORDER& o : rows)
      s += (s.empty() ? "" : " ") + std::to_string(o.Order) + ":" + std::to_string(d030::ClassOf(o.RegID)) + "-" +
           std::to_string(d030::DetailOf(o.RegID));
    return s;
  }
  std::unique_ptr<ClD030Proc> p_;
};

}  // namespace d030test
