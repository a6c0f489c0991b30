// A fixture company for the premium summary: the two databases of
// wm_testdbs.h with the company record (rates, business kind and type),
// departments on three levels, employees, pay and bonus headers and bonus
// calendars, each row written through the generator's writer.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "L020Records.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wm_testcompany.h"
#include "wm_tablerows.h"
#include "wm_testdbs.h"
#include "wmgen.h"

namespace l020test {

inline std::string Dtl() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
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
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
  // The rows of a test, written at once through the generator's writer.
  template <class R>
  void Put(const R& row) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(db(), row, &error), 0) << error;
  }
  // The company: estimated rates (parts per million) and the business.
  void Company(long rosai = 3000, long shain = 5500, long company = 9000, long koyoType = 0,
               const char* jigyo = "94 その他の各種事業") {
    StCOMPINFO c{};
    wmgen::Text(c.CompanyName, "テスト株式会社");
    c.RosaiFutanRate = rosai, c.KoyoFutanRateShain = shain, c.KoyoFutanrateCompany = company, c.KoyoType = koyoType;
    wmgen::Text(c.JigyoKind, jigyo);
    std::string error;
    ASSERT_EQ(wmgen::Rows().Replace<StCOMPINFO>().Add(c).Write(db(), &error), 0) << error;
  }
  // The company as the forms head it, in place of the one there: address,
  // telephone, owner and employment-insurance office number, and with
  // `labourNo` the labour-insurance number 13-1-01-123456-000.
  void Office(const char* address1, const char* address2, const char* no1, const char* no2, const char* no3,
              bool labourNo) {
    StCOMPINFO c{};
    wmgen::Text(c.CompanyName, "テスト株式会社");
    wmgen::Text(c.CompanyZipCode, "100-0001");
    wmgen::Text(c.CompanyAddress1, address1), wmgen::Text(c.CompanyAddress2, address2);
    wmgen::Text(c.CompanyTel, "03-1234-5678");
    wmgen::Text(c.JigyonushiName, "代表 太郎");
    wmgen::Text(c.KoyoCompanyNo1, no1), wmgen::Text(c.KoyoCompanyNo2, no2), wmgen::Text(c.KoyoCompanyNo3, no3);
    if (labourNo) {
      wmgen::Text(c.RodoNoFuken, "13"), wmgen::Text(c.RodoNoShoshou, "1"), wmgen::Text(c.RodoNoShokatsu, "01");
      wmgen::Text(c.RodoNoKikanNo, "123456"), wmgen::Text(c.RodoNoEdaNo, "000");
    }
    std::string error;
    ASSERT_EQ(wmgen::Rows().Replace<StCOMPINFO>().Add(c).Write(db(), &error), 0) << error;
  }
  void Dept(long dai, long chu, long sho, long code, const char* name) {
    Put(wmgen::Department(dai, chu, sho, code, name));
  }
  static StSHEDINFO Staff(long id, long bumon) { return wmgen::Employee(id, "社員" + std::to_string(id), bumon); }
  // An employee of class (社員区分) 4, a regular employee, unless given.
  void Employee(long id, long bumon = 0, long rosai = 1, long shainType = 4) {
    StSHEDINFO m = Staff(id, bumon);
    m.RosaiType = rosai, m.ShainType = shainType;
    Put(m);
  }
  // The master's RosaiType as the pay rules copy it into the header (0
  // without the employee).
  int64_t RosaiCopy(long shain) {
    const auto m = wmtest::TableRows<StSHEDINFO>(db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(shain));
    return wmgen::Yen(m.empty() ? 0 : m[0].RosaiType);
  }
  static StPHEDINFO PayHeader(long shain, long ym, long end, long koyoType, long long wage, long bumon) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = shain, h.BumonID = bumon, h.PayEndYMD = wmgen::Day(end), h.KoyoType = koyoType;
    h.RoudouhokenTaishouTotal = wmgen::Yen(wage);
    return h;
  }
  static StBHEDINFO BonusHeader(long round, long shain, long koyoType, long long wage, long rosai, long bumon) {
    StBHEDINFO h{};
    h.ShoriYearCount = round, h.ShainID = shain, h.BumonID = bumon, h.KoyoType = koyoType;
    h.RoudouhokenTaishouTotal = wmgen::Yen(wage), h.ShahoShokiboCompany = wmgen::Yen(rosai);
    return h;
  }
  // A pay header of month `ym` whose period ends on `end` (0: NULL).
  void Pay(long shain, long ym, long end, long koyoType, long long wage, long long koyoKin, long bumon = 0) {
    StPHEDINFO h = PayHeader(shain, ym, end, koyoType, wage, bumon);
    h.KoyoKinShain = wmgen::Yen(koyoKin), h.ShahoShokiboCompany = RosaiCopy(shain);
    Put(h);
  }
  void Bonus(long round, long shain, long koyoType, long long wage, long long koyoKin, long rosai = 1,
             long bumon = 0) {
    StBHEDINFO h = BonusHeader(round, shain, koyoType, wage, rosai, bumon);
    h.KoyoKinShain = wmgen::Yen(koyoKin);
    Put(h);
  }
  // The bonus calendar of a year: payment dates of rounds 1 to 5 (0 none).
  void Calendar(long year, std::initializer_list<long> dates) {
    StBCLDINFO c{};
    c.ShoriYear = year;
    const std::vector<long> d(dates);
    auto name = [&](char(&field)[41], size_t n) {
      if (n < d.size()) wmgen::Text(field, "賞与" + std::to_string(n + 1));
    };
    auto day = [&](size_t n) { return n < d.size() ? wmgen::Day(d[n]) : 0; };
    name(c.BonusName1, 0), name(c.BonusName2, 1), name(c.BonusName3, 2), name(c.BonusName4, 3), name(c.BonusName5, 4);
    c.BonusDate1 = day(0), c.BonusDate2 = day(1), c.BonusDate3 = day(2), c.BonusDate4 = day(3), c.BonusDate5 = day(4);
    Put(c);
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
