// The list form's company: the bonus fixture with a company record, bonus
// items (system, free of kinds 1-3, attendance of kinds 4-6), a round in
// process and employees; helpers for stored bonus rows.
#pragma once

#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClLogMgr.h"
#include "bonus_fixture.h"
#include "db/procs.h"

namespace r030test {

class R030Db : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    Row("COMPT", {{"CompanyID", "1"},
                  {"CompanyName", "'株式会社テスト'"},
                  {"FurikomimotoBankCode1", "1"},
                  {"FurikomimotoShitenCode1", "10"},
                  {"FurikomimotoBankCode2", "2"},
                  {"FurikomimotoShitenCode2", "20"},
                  {"FurikomimotoMeiginin2", "'ｶｲｼｬ'"}});
    Item("22001", "賞与", 2, 1);
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) Item(id, "保険", 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Item("22102", "調整手当", 2, 2, 2);
    Item("23101", "財形", 3, 2, 1);
    Item("24001", "出勤日数", 1, 2, 4);
    Item("24002", "残業時間", 1, 2, 6);
    Round(202401, 202402);
    Calendar(2024, "'2024-01-10 00:00:00'", "'2024-06-10 00:00:00'");
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  void Staff(long id, long bumon, const char* hire = "'2015-04-01 00:00:00'",
             std::map<std::string, std::string> more = {}) {
    if (!more.count("BasebonusKin")) more["BasebonusKin"] = "300000";
    if (!more.count("KenpoType")) more["KenpoType"] = "1";
    if (!more.count("KoseiType")) more["KoseiType"] = "1";
    if (!more.count("KoyoType")) more["KoyoType"] = "1";
    if (!more.count("ZeihyoType")) more["ZeihyoType"] = "1";
    Employee(id, bumon, ("社員" + std::to_string(id)).c_str(), hire, "NULL", more);
  }
  void Header(long yc, long id, long lock = 0, std::map<std::string, std::string> more = {}) {
    more["ShoriYearCount"] = std::to_string(yc);
    more["ShainID"] = std::to_string(id);
    more["Lock"] = std::to_string(lock);
    if (!more.count("CreateYMD")) more["CreateYMD"] = "'2024-06-01 00:00:00'";
    Row("BHEDT", more);
  }
  void Bskj(long yc, long id, const char* item, long type, long kind, long yen) {
    Row("BSKJT", {{"ShoriYearCount", std::to_string(yc)},
                  {"ShainId", std::to_string(id)},
                  {"ItemId", std::string("'") + item + "'"},
                  {"ItemName", "'旧項目'"},
                  {"ItemType", std::to_string(type)},
                  {"ItemKind", std::to_string(kind)},
                  {"Amount", std::to_string(yen)}});
  }
  void Bkin(long yc, long id, const char* item, long kind, long value) {
    Row("BKINT", {{"ShoriYearCount", std::to_string(yc)},
                  {"ShainId", std::to_string(id)},
                  {"KintaiId", std::string("'") + item + "'"},
                  {"ItemName", "'旧勤怠'"},
                  {"ItemKind", std::to_string(kind)},
                  {"TimeCount", std::to_string(value)}});
  }
  void Bbnk(long yc, long id, long no) {
    Row("BBNKT", {{"ShoriYearCount", std::to_string(yc)},
                  {"ShainId", std::to_string(id)},
                  {"FurikomiNo", std::to_string(no)},
                  {"DestBankCode", std::to_string(100 + no)}});
  }
};

}  // namespace r030test
