// The ledger window's company: the bonus fixture with a company record, the
// bonus items with their group settings (one not applicable), a round in
// process, two departments and three employees (the third retired during
// childcare leave).
#pragma once

#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "bonus_fixture.h"
#include "db/procs.h"
#include "wm_rawsql.h"

namespace r025test {

class R025Db : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StCOMPINFO c{};
    c.CompanyID = 1, c.StaffDispMode = 0;
    wmgen::Text(c.CompanyName, "株式会社テスト");
    wmgen::Rows rows;
    rows.Add(c);
    LedgerItems(rows);
    for (const char* id : {"22001", "22101", "23001"}) rows.Add(GroupItem(id, 1));
    rows.Add(GroupItem("22102", 0));  // not applicable
    rows.Add(Counter(202401, 202402)).Add(Year(2024, 20240110, 20240610));
    rows.Add(Staffer(1, 10, "賞与一郎", 20150401, 0, [](StSHEDINFO& m) {
      m.BasebonusKin = wmgen::Yen(300000), m.KenpoType = 1, m.KoseiType = 1, m.KoyoType = 1, m.ZeihyoType = 1;
      m.BirthYMD = wmgen::Day(19800501);
    }));
    rows.Add(Staffer(2, 20, "賞与花子", 20180401, 0, [](StSHEDINFO& m) {
      m.BasebonusKin = wmgen::Yen(200000), m.BasepayType = 3, m.ZeihyoType = 5, m.ShugyoType = 0;
    }));
    rows.Add(Staffer(3, 20, "賞与三郎", 20190401, 0, [](StSHEDINFO& m) { m.ShugyoType = 66; }));
    TwoDepartments(rows);
    std::string error;
    ASSERT_EQ(rows.Write(db(), &error), 0) << error;
  }
  // A bonus header of an employee: the round, the bonus in yen, the day it
  // was made (yyyymmdd) and the lock.
  static StBHEDINFO Header(int32_t round, int32_t shain, int64_t bonus, int32_t made, int32_t lock = 0) {
    StBHEDINFO h{};
    h.ShoriYearCount = round, h.ShainID = shain, h.BonusKin = wmgen::Yen(bonus), h.CreateYMD = wmgen::Day(made);
    h.Lock = lock;
    return h;
  }
  // One group item row; group 0 holds what the ledger window reads.
  static StGITMINFO GroupItem(const char* id, long use, long group = 0) {
    StGITMINFO g{};
    g.GroupId = group, g.ItemOrder = 1, g.GroupItemFlag = use;
    wmgen::Text(g.ItemId, id);
    return g;
  }
  void Gitm(const char* id, long use, long group = 0) { Put(GroupItem(id, use, group)); }
  // A statement the engine runs as it comes (a trigger body has several).
  static void R025Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << bonustest::Dtl(); }
};

}  // namespace r025test
