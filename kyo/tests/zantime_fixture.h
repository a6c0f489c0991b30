// A company for the overtime entry: pay group 1 in pay month 2024-04 (data
// from 2024-01), the items of the overtime categories, a free payment,
// deduction and substitute-holiday attendance item in the group's list,
// two employees and the unit prices of the first.
#pragma once

#include <map>
#include <string>

#include "ClEnvMgr.h"
#include "ClPayZanTimeProc.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "kyo_fixture.h"
#include "wm_rawsql.h"
#include "wm_testcompany.h"

namespace zantest {

constexpr int32_t kHour = 6000;  // minutes x 100

inline std::string Dtl() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

class ZanDb : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    KyoDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClEnvMgr::Instance()->SetLaborStdLawMode(1);
    ClGyomuMgr::Instance()->SetNowYM(202404, 202401);
    Row("COMPT", {{"LaborStandardLawFlag", "1"}, {"SubstitutionHolidayTimeYN", "1"}});
    Row("PCNTT", {{"GroupId", "1"},
                  {"CurrentPayYM", "202404"},
                  {"CurrentCloseDate", "'2024-04-20 00:00:00'"},
                  {"CurrentCloseYM", "202404"},
                  {"CurrentPayDateYM", "202404"}});
    Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2024"}, {"WorkDays4", "2100"}, {"WorkTime4", "1008000"}});
    Item("12006", "普通残業", 2, 1);
    Item("12012", "法内残業", 2, 1);
    Item("13001", "健康保険", 3, 1);
    Item("11001", "出勤日数", 1, 1);
    Item("22001", "資格手当", 2, 2, 1, {{"ShahoShokiboYN", "1"}});
    Item("23001", "組合費", 3, 2);
    Item("24013", "代替休暇", 1, 2, 4, {{"DayKind", "13"}});
    for (const char* id : {"22001", "23001", "24013"})
      Row("GITMT", {{"GroupId", "1"}, {"ItemId", std::string("'") + id + "'"}, {"ItemOrder", "1"}});
    Employee(1, "残業一郎");
    Employee(2, "残業花子");
    Row("SZANT", {{"ShainID", "1"},
                  {"ItemID", "'12006'"},
                  {"GroupID", "1"},
                  {"OverworkTanka1", "1250"},
                  {"OverworkTanka2", "1500"},
                  {"OverworkTanka3", "1875"}});
    Row("SSKJT", {{"ShainId", "1"}, {"ItemId", "'22001'"}, {"Amount", "5000"}});
  }
  void TearDown() override {
    ClEnvMgr::Instance()->SetLaborStdLawMode(0);
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    KyoDb::TearDown();
  }
  IZAMDatabase* db() { return conn_[1].GetInterfacePtr(); }
  void Row(const char* table, const std::map<std::string, std::string>& v) { wmtest::InsertRow(db(), table, v); }
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
  void Item(const char* id, const char* name, int type, int sysFree, int kind = 1,
            std::map<std::string, std::string> more = {}) {
    more["ItemID"] = std::string("'") + id + "'";
    more["ItemName"] = std::string("'") + name + "'";
    more["ItemType"] = std::to_string(type);
    more["PayBonusType"] = "1";
    more["SysFreeType"] = std::to_string(sysFree);
    more["ItemKind"] = std::to_string(kind);
    Row("ITEMT", more);
  }
  void Employee(long id, const char* name, std::map<std::string, std::string> more = {}) {
    more["ShainID"] = std::to_string(id);
    more["Name"] = std::string("'") + name + "'";
    more["GroupID"] = "1";
    if (!more.count("BasepayType")) more["BasepayType"] = "1";
    if (!more.count("ShugyoType")) more["ShugyoType"] = "1";
    more["ShugyoTimeDay"] = "48000";
    Row("SHEDT", more);
  }
  // A stored overtime record of a month.
  void Pzan(long ym, long shain, std::map<std::string, std::string> more = {}) {
    more["PayYM"] = std::to_string(ym);
    more["ShainID"] = std::to_string(shain);
    more["GroupID"] = "1";
    more["CreateYMD"] = "'2024-01-01 00:00:00'";
    Row("PZANT", more);
  }
  void Phed(long ym, long shain, std::map<std::string, std::string> more = {}) {
    more["PayYM"] = std::to_string(ym);
    more["ShainID"] = std::to_string(shain);
    more["GroupID"] = "1";
    Row("PHEDT", more);
  }
  std::string Scalar(const std::string& sql) {
    ClDataAcr acr;
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 128}};
    long rows = 0;
    char buf[129] = {};
    if (acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows) < 0 || rows <= 0) return "";
    acr.GetCacheData(128, buf, 0);
    return buf;
  }
  long Count(const std::string& table, const std::string& where = "1 = 1") {
    return std::stol("0" + Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
  }
  // Every row of PZANT and PKINT as text, to compare a state with another.
  std::string Stored() {
    std::string s;
    for (const char* q : {"SELECT COUNT(*) || ':' || COALESCE(SUM(PZANT_UsualOverworkTime1 + PZANT_UsualOverworkKin1 "
                          "+ PZANT_AcquisitionDay2 + PZANT_PayYM * PZANT_ShainID), 0) FROM PZANT",
                          "SELECT COUNT(*) || ':' || COALESCE(SUM(PKINT_TimeCount), 0) FROM PKINT"})
      s += Scalar(q) + " ";
    return s;
  }
  // A trigger that refuses a write (RAISE in the engine's own statement).
  void Refuse(const std::string& when, const char* name = "wm_fail") {
    ASSERT_EQ(wmtest::RawSql(std::string("CREATE TRIGGER ") + name + " " + when +
                             " BEGIN SELECT RAISE(ABORT, 'injected'); END"),
              0)
        << Dtl();
  }
  void Allow(const char* name = "wm_fail") { Exec(std::string("DROP TRIGGER ") + name); }
  long ids_[2] = {1, 2};
};

}  // namespace zantest
