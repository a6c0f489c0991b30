// A company for the overtime entry: pay group 1 in pay month 2024-04 (data
// from 2024-01), the items of the overtime categories, a free payment,
// deduction and substitute-holiday attendance item in the group's list,
// two employees and the unit prices of the first.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ClEnvMgr.h"
#include "ClPayZanTimeProc.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "kyo_fixture.h"
#include "wm_rawsql.h"
#include "wm_testcompany.h"
#include "wmgen.h"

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
    StCOMPINFO c{};
    c.LaborStandardLawFlag = 1, c.SubstitutionHolidayTimeYN = 1;
    StPCNTINFO g{};
    g.GroupId = 1, g.CurrentPayYM = 202404, g.CurrentCloseDate = wmgen::Day(20240420), g.CurrentCloseYM = 202404;
    g.CurrentPayDateYM = 202404;
    StPCLDINFO cal{};
    cal.GroupId = 1, cal.CurrentPayYear = 2024, cal.WorkDays4 = 2100, cal.WorkTime4 = 1008000;
    wmgen::Rows rows;
    rows.Add(c).Add(g).Add(cal);
    rows.Add(PayItem("12006", "普通残業", 2, 1));
    rows.Add(PayItem("12012", "法内残業", 2, 1));
    rows.Add(PayItem("13001", "健康保険", 3, 1));
    rows.Add(PayItem("11001", "出勤日数", 1, 1));
    rows.Add(PayItem("22001", "資格手当", 2, 2, 1, [](StITEMINFO& i) { i.ShahoShokiboYN = 1; }));
    rows.Add(PayItem("23001", "組合費", 3, 2));
    rows.Add(PayItem("24013", "代替休暇", 1, 2, 4, [](StITEMINFO& i) { i.DayKind = 13; }));
    for (const char* id : {"22001", "23001", "24013"}) {
      StGITMINFO gi{};
      gi.GroupId = 1, gi.ItemOrder = 1;
      wmgen::Text(gi.ItemId, id);
      rows.Add(gi);
    }
    rows.Add(Staffer(1, "残業一郎")).Add(Staffer(2, "残業花子"));
    StSZANINFO z{};
    z.ShainID = 1, z.GroupID = 1;
    wmgen::Text(z.ItemID, "12006");
    z.OverworkTanka1 = wmgen::Yen(1250), z.OverworkTanka2 = wmgen::Yen(1500), z.OverworkTanka3 = wmgen::Yen(1875);
    StSSKJINFO k{};
    k.ShainId = 1, k.Amount = wmgen::Yen(5000);
    wmgen::Text(k.ItemId, "22001");
    rows.Add(z).Add(k);
    std::string error;
    ASSERT_EQ(rows.Write(db(), &error), 0) << error;
  }
  void TearDown() override {
    ClEnvMgr::Instance()->SetLaborStdLawMode(0);
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    KyoDb::TearDown();
  }
  IZAMDatabase* db() { return conn_[1].GetInterfacePtr(); }
  void Row(const char* table, const std::map<std::string, std::string>& v) { wmtest::InsertRow(db(), table, v); }
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
  template <class R>
  void Put(const R& row) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(db(), row, &error), 0) << error;
  }
  // A pay item, `more` set on it.
  static StITEMINFO PayItem(const char* id, const char* name, int type, int sysFree, int kind = 1,
                            const std::function<void(StITEMINFO&)>& more = {}) {
    StITEMINFO i{};
    if (more) more(i);
    const StITEMINFO named = wmgen::Item(id, name, type, sysFree, kind, 1);
    std::memcpy(i.ItemID, named.ItemID, sizeof i.ItemID), std::memcpy(i.ItemName, named.ItemName, sizeof i.ItemName);
    i.ItemType = type, i.PayBonusType = 1, i.SysFreeType = sysFree, i.ItemKind = kind;
    return i;
  }
  void Item(const char* id, const char* name, int type, int sysFree, int kind = 1,
            const std::function<void(StITEMINFO&)>& more = {}) {
    Put(PayItem(id, name, type, sysFree, kind, more));
  }
  // An employee of group 1, monthly pay, eight hours a day.
  static StSHEDINFO Staffer(long id, const char* name, const std::function<void(StSHEDINFO&)>& more = {}) {
    StSHEDINFO m = wmgen::Employee(id, name);
    m.BasepayType = 1, m.ShugyoType = 1;
    if (more) more(m);
    m.GroupID = 1, m.ShugyoTimeDay = 48000;
    return m;
  }
  void Employee(long id, const char* name, const std::function<void(StSHEDINFO&)>& more = {}) {
    Put(Staffer(id, name, more));
  }
  // A stored overtime record of a month.
  void Pzan(long ym, long shain, const std::function<void(StPZANINFO&)>& more = {}) {
    StPZANINFO z{};
    if (more) more(z);
    z.PayYM = ym, z.ShainID = shain, z.GroupID = 1, z.CreateYMD = wmgen::Day(20240101);
    Put(z);
  }
  void Phed(long ym, long shain, const std::function<void(StPHEDINFO&)>& more = {}) {
    StPHEDINFO h{};
    if (more) more(h);
    h.PayYM = ym, h.ShainID = shain, h.GroupID = 1;
    Put(h);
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
