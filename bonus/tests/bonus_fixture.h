// A fixture company for the bonus module: the two databases of
// wm_testdbs.h with bonus items, a counter and calendars, and employees put
// straight into the master (values are SQL text).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "frame/TextOutSettings.h"
#include "win/oledate.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"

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
  void Row(const char* table, const std::map<std::string, std::string>& v) { wmtest::InsertRow(db(), table, v); }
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
  void Employee(long id, long bumon, const char* name, const char* hire, const char* leave = "NULL",
                std::map<std::string, std::string> more = {}) {
    more["ShainID"] = std::to_string(id);
    more["BumonID"] = std::to_string(bumon);
    more["Name"] = std::string("'") + name + "'";
    more["NyushaYMD"] = hire;
    more["TaishokuYMD"] = leave;
    if (!more.count("GroupID")) more["GroupID"] = "1";
    if (!more.count("BasepayType")) more["BasepayType"] = "1";
    if (!more.count("ShugyoType")) more["ShugyoType"] = "1";
    Row("SHEDT", more);
  }
  void Item(const char* id, const char* name, int type, int sysFree, int kind = 1) {
    Row("ITEMT", {{"ItemID", std::string("'") + id + "'"},
                  {"ItemName", std::string("'") + name + "'"},
                  {"ItemType", std::to_string(type)},
                  {"PayBonusType", "2"},
                  {"SysFreeType", std::to_string(sysFree)},
                  {"ItemKind", std::to_string(kind)}});
  }
  // Counter (last processed, current) and the calendar of a year.
  void Round(long sumi, long current) {
    Row("BCNTT", {{"BonusCountSub", std::to_string(sumi)}, {"CurrentBonusCount", std::to_string(current)}});
  }
  void Calendar(long year, const std::string& date1, const std::string& date2 = "NULL", int status1 = 0) {
    Row("BCLDT", {{"ShoriYear", std::to_string(year)},
                  {"BonusName1", "'夏季賞与'"},
                  {"BonusDate1", date1},
                  {"BonusSetting1", std::to_string(status1)},
                  {"BonusName2", "'冬季賞与'"},
                  {"BonusDate2", date2}});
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
