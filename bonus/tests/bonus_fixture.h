// A fixture company for the bonus module: the two databases of
// wm_testdbs.h with bonus items, a counter and calendars, and employees,
// written through the generator's row lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "ClDataAcr.h"
#include "ClR020Access.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "frame/TextOutSettings.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"
#include "wmgen.h"

namespace bonustest {

inline std::string Dtl() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

// The text-output settings stored under `key`: the defaults (commas,
// double quotes, every column, a file) and `path`; false when not stored.
inline bool StoreTextOut(const char* key, const char* path) {
  StTXTOUTSAVE s;
  std::snprintf(s.Path, sizeof s.Path, "%s", path);
  return ClSaveMgr::Instance()->SetSaveData(2, key, &s, sizeof s) == 0;
}

inline DATE Ole(long ymd) {
  DATE d = 0;
  wp::PartsToDate(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0, &d);
  return d;
}

class BonusDb : public wmtest::TwoDbTest {
 protected:
  IZAMDatabase* db() { return conn_[1].GetInterfacePtr(); }
  // The first column of the first row, as text (CP932), "" without rows.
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
    ClDataAcr acr;
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    long rows = 0;
    int32_t n = -1;
    std::string sql = "SELECT COUNT(*) FROM " + table + " WHERE " + where;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql << Dtl();
    acr.GetCacheData(4, reinterpret_cast<char*>(&n), 0);
    return n;
  }
  // Every stored row of an employee's bonus of a round, byte for byte as
  // the program reads it: header, payment, deduction, attendance and
  // transfer rows.
  static std::string StoredBonusBytes(long yearCount, long shain) {
    ClR020Access a;
    std::string out;
    auto take = [&](HGLOBAL h, long n, size_t size) {
      if (h && n > 0) out.append(static_cast<const char*>(GlobalLock(h)), static_cast<size_t>(n) * size), GlobalUnlock(h);
      if (h) GlobalFree(h);
      out += '|';
    };
    HGLOBAL h = nullptr;
    long n = 0;
    EXPECT_EQ(a.ReadBhedInfo(&h, yearCount, shain, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    take(h, n, sizeof(StBHEDINFO));
    h = nullptr, n = 0;
    EXPECT_EQ(a.ReadBShikyuInfo(&h, yearCount, shain, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    take(h, n, sizeof(StBSKJINFO));
    h = nullptr, n = 0;
    EXPECT_EQ(a.ReadBKoujyoInfo(&h, yearCount, shain, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    take(h, n, sizeof(StBSKJINFO));
    h = nullptr, n = 0;
    EXPECT_EQ(a.ReadBkinInfo(&h, yearCount, shain, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    take(h, n, sizeof(StBKININFO));
    StBBNKINFO b[3]{};
    n = 0;
    EXPECT_EQ(a.ReadBbnkInfo(b, yearCount, shain, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    out.append(reinterpret_cast<const char*>(b), static_cast<size_t>(n) * sizeof(StBBNKINFO));
    return out;
  }
  template <class R>
  void Put(const R& row) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(db(), row, &error), 0) << error;
  }
  // An employee's pay of May 2024 (taxable 280,000 yen): the bonus tax's
  // rate is read from it.
  static StPHEDINFO MayPay(int32_t shain) {
    StPHEDINFO h{};
    h.PayYM = 202405, h.ShainID = shain, h.TaxTaishou = wmgen::Yen(280000);
    return h;
  }
  // An employee's fixed amount of an item.
  static StSSKJINFO Fixed(int32_t shain, const char* item, int64_t yen, int32_t group = 0) {
    StSSKJINFO f{};
    f.ShainId = shain, f.GroupID = group, f.Amount = wmgen::Yen(yen);
    wmgen::Text(f.ItemId, item);
    return f;
  }
  // A form stock's layout of bonus slips for every group: the item codes
  // by the places' column names (Kintai1, Shikyu2, Sonota1_1, ...).
  static StMLAYINFO Layout(const char* form, std::initializer_list<std::pair<const char*, const char*>> places) {
    StMLAYINFO l{};
    l.PayBonusType = 2, l.GroupId = 0;
    wmgen::Text(l.MeisaiName, form);
    for (const auto& [place, code] : places) wmgen::SetText(l, place, code);
    return l;
  }
  // Company 1, its other settings left alone.
  void Company() {
    StCOMPINFO c{};
    c.CompanyID = 1;
    Put(c);
  }
  // The departments 営業部 (10) and 総務部 (20), each printed under its name.
  static void TwoDepartments(wmgen::Rows& rows) {
    for (const auto& [dai, code, name] : {std::tuple{1, 10, "営業部"}, std::tuple{2, 20, "総務部"}}) {
      StBUMNINFO d = wmgen::Department(dai, 0, 0, code, name);
      wmgen::Text(d.DeptPrintName, name);
      rows.Add(d);
    }
  }
  // Company 1 with pay group 1 (給与) and the two departments.
  void CompanyOfTwoDepartments() {
    StCOMPINFO c{};
    c.CompanyID = 1;
    StPCNTINFO g{};
    g.GroupId = 1;
    wmgen::Text(g.GroupName, "給与");
    wmgen::Rows rows;
    rows.Add(c).Add(g);
    TwoDepartments(rows);
    std::string error;
    ASSERT_EQ(rows.Write(db(), &error), 0) << error;
  }
  // An employee of pay group 1, monthly pay and in work unless `more` says
  // otherwise; hire and leaving dates yyyymmdd (0: none).
  static StSHEDINFO Staffer(long id, long bumon, const char* name, int32_t hire, int32_t leave = 0,
                            const std::function<void(StSHEDINFO&)>& more = {}) {
    StSHEDINFO m = wmgen::Employee(id, name, bumon);
    m.NyushaYMD = wmgen::Day(hire), m.TaishokuYMD = wmgen::Day(leave);
    m.GroupID = 1, m.BasepayType = 1, m.ShugyoType = 1;
    if (more) more(m);
    return m;
  }
  void Employee(long id, long bumon, const char* name, int32_t hire, int32_t leave = 0,
                const std::function<void(StSHEDINFO&)>& more = {}) {
    Put(Staffer(id, bumon, name, hire, leave, more));
  }
  // A bonus item: ItemType 1 attendance, 2 payment, 3 deduction; SysFreeType 1 system, 2 free.
  static StITEMINFO BonusItem(const char* id, const char* name, int type, int sysFree, int kind = 1) {
    return wmgen::Item(id, name, type, sysFree, kind, 2);
  }
  // The items of the ledger's company: the bonus, the six insurance
  // deductions, free payments of kinds 1 and 2 and a free deduction.
  static void LedgerItems(wmgen::Rows& rows) {
    rows.Add(BonusItem("22001", "賞与", 2, 1));
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) rows.Add(BonusItem(id, "保険", 3, 1));
    rows.Add(BonusItem("22101", "特別手当", 2, 2, 1));
    rows.Add(BonusItem("22102", "調整手当", 2, 2, 2));
    rows.Add(BonusItem("23101", "財形", 3, 2, 1));
  }
  // Two transfers of the bonus: first from paying account 2 to bank 9,
  // third from account 1 to bank 8.
  static void TwoTransfers(StSHEDINFO& m) {
    m.BonusFurikomiJyuni1 = 1, m.BonusFurikomiMotoBankNo1 = 2, m.BonusFurikomiSakiBankCode1 = 9;
    m.BonusFurikomiJyuni3 = 2, m.BonusFurikomiMotoBankNo3 = 1, m.BonusFurikomiSakiBankCode3 = 8;
  }
  void Item(const char* id, const char* name, int type, int sysFree, int kind = 1) {
    Put(BonusItem(id, name, type, sysFree, kind));
  }
  // Counter (last processed, current) and the calendar of a year (dates
  // yyyymmdd, 0: none).
  static StBCNTINFO Counter(long sumi, long current) {
    StBCNTINFO c{};
    c.BonusCountSub = sumi, c.CurrentBonusCount = current;
    return c;
  }
  void Round(long sumi, long current) { Put(Counter(sumi, current)); }
  static StBCLDINFO Year(long year, int32_t date1, int32_t date2 = 0, int status1 = 0) {
    StBCLDINFO c{};
    c.ShoriYear = year;
    wmgen::Text(c.BonusName1, "夏季賞与");
    wmgen::Text(c.BonusName2, "冬季賞与");
    c.BonusDate1 = wmgen::Day(date1), c.BonusDate2 = wmgen::Day(date2), c.BonusSetting1 = status1;
    return c;
  }
  void Calendar(long year, int32_t date1, int32_t date2 = 0, int status1 = 0) {
    Put(Year(year, date1, date2, status1));
  }
};

// The master reader of the pull-downs and list boxes (ClGeneric) on the
// fixture's company database: opened after BonusDb::SetUp, closed before
// its TearDown.
struct MasterReader {
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB srv;
  void Open() {
    sys.PutMngDBName("KWENMNGDB");
    sys.PutSrvDBName("KWENSRVDB");
    ASSERT_EQ(sys.Open(nullptr, nullptr, nullptr), 0) << Dtl();
    ASSERT_EQ(mng.Open(&sys), 0) << Dtl();
    ASSERT_EQ(srv.Open(&mng, 1), 0) << Dtl();
    ASSERT_EQ(ClTblAcr::Instance()->Initiate(&mng, &srv), 0);
  }
  void Close() {
    ClTblAcr::Instance()->Terminate();
    srv.Close(0);
    mng.Close(0);
    sys.Close();
  }
};

}  // namespace bonustest
