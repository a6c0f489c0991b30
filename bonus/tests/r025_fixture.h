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
    Row("COMPT", {{"CompanyID", "1"}, {"CompanyName", "'株式会社テスト'"}, {"StaffDispMode", "0"}});
    Item("22001", "賞与", 2, 1);
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) Item(id, "保険", 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Item("22102", "調整手当", 2, 2, 2);
    Item("23101", "財形", 3, 2, 1);
    for (const char* id : {"22001", "22101", "23001"}) Gitm(id, 1);
    Gitm("22102", 0);  // not applicable
    Round(202401, 202402);
    Calendar(2024, "'2024-01-10 00:00:00'", "'2024-06-10 00:00:00'");
    Employee(1, 10, "賞与一郎", "'2015-04-01 00:00:00'", "NULL",
             {{"BasebonusKin", "300000"}, {"KenpoType", "1"}, {"KoseiType", "1"}, {"KoyoType", "1"},
              {"ZeihyoType", "1"}, {"BirthYMD", "'1980-05-01 00:00:00'"}});
    Employee(2, 20, "賞与花子", "'2018-04-01 00:00:00'", "NULL",
             {{"BasebonusKin", "200000"}, {"BasepayType", "3"}, {"ZeihyoType", "5"}, {"ShugyoType", "0"}});
    Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}, {"DeptPrintName", "'営業部'"}});
    Row("BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'総務部'"}, {"DeptPrintName", "'総務部'"}});
    Employee(3, 20, "賞与三郎", "'2019-04-01 00:00:00'", "NULL", {{"ShugyoType", "66"}});
  }
  // One group item row; group 0 holds what the ledger window reads.
  void Gitm(const char* id, long use, long group = 0) {
    Row("GITMT", {{"GroupId", std::to_string(group)},
                  {"ItemId", std::string("'") + id + "'"},
                  {"ItemOrder", "1"},
                  {"GroupItemFlag", std::to_string(use)}});
  }
  // A statement the engine runs as it comes (a trigger body has several).
  static void R025Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << bonustest::Dtl(); }
};

}  // namespace r025test
