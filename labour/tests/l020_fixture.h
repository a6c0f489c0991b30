// A fixture company for the premium summary: the two databases of
// wm_testdbs.h with the company record (rates, business kind and type),
// departments on three levels, employees, pay and bonus headers and bonus
// calendars put straight into the tables (values are SQL text).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "L020Records.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"

namespace l020test {

inline std::string Dtl() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
inline std::string Q(const std::string& s) { return "'" + s + "'"; }
inline std::string Day(long ymd) {
  char t[32];
  std::snprintf(t, sizeof t, "'%04ld-%02ld-%02ld 00:00:00'", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return t;
}
inline CY Yen(long long v) {
  CY c;
  c.int64 = v * 10000;
  return c;
}

class LabourDb : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = Ole(19890108);
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = Ole(20190501);
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
    ClGyomuMgr::Instance()->SetGengou(1);
    ClGyomuMgr::Instance()->SetNowYM(202503, 202004);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetGengou(0);
    wmtest::TwoDbTest::TearDown();
  }
  static DATE Ole(long ymd) {
    DATE d = 0;
    wp::PartsToDate(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0, &d);
    return d;
  }
  IZAMDatabase* db() { return conn_[1].GetInterfacePtr(); }
  void Row(const char* table, const std::map<std::string, std::string>& v) { wmtest::InsertRow(db(), table, v); }
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
  // The company: estimated rates (parts per million) and the business.
  void Company(long rosai = 3000, long shain = 5500, long company = 9000, long koyoType = 0,
               const char* jigyo = "94 その他の各種事業") {
    Exec("DELETE FROM COMPT");
    Row("COMPT", {{"CompanyName", "'テスト株式会社'"}, {"RosaiFutanRate", std::to_string(rosai)},
                  {"KoyoFutanRateShain", std::to_string(shain)}, {"KoyoFutanrateCompany", std::to_string(company)},
                  {"KoyoType", std::to_string(koyoType)}, {"JigyoKind", Q(jigyo)}});
  }
  void Dept(long dai, long chu, long sho, long code, const char* name) {
    Row("BUMNT", {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                  {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(code)}, {"DeptName", Q(name)}});
  }
  // An employee of class (社員区分) 4, a regular employee, unless given.
  void Employee(long id, long bumon = 0, long rosai = 1, long shainType = 4) {
    Row("SHEDT", {{"ShainID", std::to_string(id)}, {"BumonID", std::to_string(bumon)},
                  {"Name", Q("社員" + std::to_string(id))}, {"RosaiType", std::to_string(rosai)},
                  {"ShainType", std::to_string(shainType)}});
  }
  // The master's RosaiType as the pay rules copy it into the header.
  static std::string RosaiCopy(long shain) {
    return "COALESCE((SELECT SHEDT_RosaiType FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(shain) + "), 0)";
  }
  // A pay header of month `ym` whose period ends on `end` (0: NULL).
  void Pay(long shain, long ym, long end, long koyoType, long long wage, long long koyoKin, long bumon = 0) {
    Row("PHEDT", {{"PayYM", std::to_string(ym)}, {"ShainID", std::to_string(shain)},
                  {"BumonID", std::to_string(bumon)}, {"PayEndYMD", end ? Day(end) : "NULL"},
                  {"KoyoType", std::to_string(koyoType)}, {"RoudouhokenTaishouTotal", std::to_string(wage)},
                  {"KoyoKinShain", std::to_string(koyoKin)}, {"ShahoShokiboCompany", RosaiCopy(shain)}});
  }
  void Bonus(long round, long shain, long koyoType, long long wage, long long koyoKin, long rosai = 1,
             long bumon = 0) {
    Row("BHEDT", {{"ShoriYearCount", std::to_string(round)}, {"ShainID", std::to_string(shain)},
                  {"BumonID", std::to_string(bumon)}, {"KoyoType", std::to_string(koyoType)},
                  {"RoudouhokenTaishouTotal", std::to_string(wage)}, {"KoyoKinShain", std::to_string(koyoKin)},
                  {"ShahoShokiboCompany", std::to_string(rosai)}});
  }
  // The bonus calendar of a year: payment dates of rounds 1 to 5 (0 none).
  void Calendar(long year, std::initializer_list<long> dates) {
    std::map<std::string, std::string> v{{"ShoriYear", std::to_string(year)}};
    int n = 0;
    for (long d : dates) {
      ++n;
      v["BonusName" + std::to_string(n)] = Q("賞与" + std::to_string(n));
      v["BonusDate" + std::to_string(n)] = d ? Day(d) : "NULL";
    }
    Row("BCLDT", v);
  }
  // Conditions of a period and item kind with typed rates.
  static StL020JOKENINFO Cond(long from, long to, int item = 0, long dept = 0) {
    StL020JOKENINFO c{};
    c.StartYear = static_cast<int32_t>(from / 100), c.StartMonth = static_cast<int32_t>(from % 100);
    c.EndYear = static_cast<int32_t>(to / 100), c.EndMonth = static_cast<int32_t>(to % 100);
    c.ItemKind = static_cast<int16_t>(item);
    c.BumonID = static_cast<int32_t>(dept);
    return c;
  }
};

}  // namespace l020test
