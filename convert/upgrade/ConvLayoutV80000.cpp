// The layout steps of the bands 8.00.00 and 8.01.00: the young-dependant
// counts of the 2011 rules, the household head carried into the newest
// year-end row, two report items and operation-log texts, a saved setting.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "upgrade/UpgradeRows.h"

long ClDataConvertProc::ConvLayoutV80000() {
  if (long r = ConvNenshoV80000(); r < 0) return r;
  if (long r = DeleteSdetV80000(); r < 0) return r;
  const long r = ConvLgdtV80000();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvNenshoV80000() {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long newest = 0;
  if (long r = g->GetNewNenchoYear(&newest); r < 0) return r;
  if (long r = convupg::Sql(
          "update NDATT set NDATT_NenshoCount = 0, NDATT_Gen0_FuyoNensyo = 0, NDATT_Gen0_FuyoIppanSeinen = 0, "
          "NDATT_Gen0_FuyoIppanNotSeinen = 0, NDATT_Gen1_FuyoIppanSeinen_Num = 0, NDATT_Gen1_FuyoIppanNotSeinen_Num = 0, "
          "NDATT_Gen1_FuyoNensyo_MD = 0, NDATT_Gen1_FuyoNensyo_Num = 0, NDATT_Gen2_FuyoIppanSeinen_Num = 0, "
          "NDATT_Gen2_FuyoIppanNotSeinen_Num = 0, NDATT_Gen2_FuyoNensyo_MD = 0, NDATT_Gen2_FuyoNensyo_Num = 0, "
          "NDATT_FuyoSeinenCount = 0, NDATT_FuyoNotSeinenCount = 0");
      r < 0)
    return r;
  if (long r = convupg::Sql("update NDATT set NDATT_OttoYN = 0, NDATT_HonninKubunRonenshaYN = 0 where NDATT_NenchoYY >= 2011");
      r < 0)
    return r;
  std::vector<int32_t> emp;
  {
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    if (long r = acr.CreateRecordset(1, "select SHEDT_ShainID, SHEDT_GroupID from SHEDT order by SHEDT_ShainID", bind, 2,
                                     sizeof bind, &rows);
        r < 0)
      return r;
    emp.assign(static_cast<size_t>(rows > 0 ? rows * 2 : 0), 0);
    if (rows > 0)
      if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(emp.data()), rows); r < 0) return r;
  }
  ClZeitai22Proc zeitai;
  std::map<int32_t, long> paydays;
  const std::string y = std::to_string(newest), last = std::to_string(newest - 1);
  for (size_t i = 0; i + 1 < emp.size(); i += 2) {
    const std::string id = std::to_string(emp[i]);
    auto day = paydays.find(emp[i + 1]);
    if (day == paydays.end()) {
      long d = 0;
      if (long r = convupg::GroupPayday(zeitai, emp[i + 1], newest, &d); r < 0) return r;
      day = paydays.emplace(emp[i + 1], d).first;
    }
    void* block = nullptr;
    long count = 0;
    if (long r = g->GetFamilyInfo(block, count, emp[i]); r < 0) return r;
    StSHEDINFO counted{};
    const long rc = ClBkyoKzkProc::CalcFuyoInfo(&counted, static_cast<HGLOBAL>(block), count, 1, day->second);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    if (rc < 0) return rc;
    const std::string n = std::to_string(counted.NenshoCount);
    const std::string statements[] = {
        "update SHEDT set SHEDT_NenshoCount = " + n +
            ", SHEDT_FuyoSeinenCount = 0, SHEDT_FuyoNotSeinenCount = 0, SHEDT_OttoYN = 0, "
            "SHEDT_HonninKubunRonenshaYN = 0 where SHEDT_ShainID = " + id,
        "update SHEDT set SHEDT_FuyoChangeFlag = 2011 where SHEDT_ShainID = " + id + " and SHEDT_FuyoChangeFlag = 1",
        "update NDATT set NDATT_NenshoCount = " + n + ", NDATT_Gen0_FuyoNensyo = " + n + " where NDATT_ShainID = " + id +
            " and NDATT_KakuteizumiFlag = 0 and NDATT_NenchoYY >= 2011",
        // The household head of the year before, into a newest row that is
        // unsettled and has none (an empty text may be stored as NULL).
        "update NDATT set NDATT_SetainushiName = (select NDATT_SetainushiName from NDATT where NDATT_ShainID = " + id +
            " and NDATT_NenchoYY = " + last +
            "), NDATT_SetaiRelationCode = (select NDATT_SetaiRelationCode from NDATT where NDATT_ShainID = " + id +
            " and NDATT_NenchoYY = " + last +
            "), NDATT_SetaiRelationName = (select NDATT_SetaiRelationName from NDATT where NDATT_ShainID = " + id +
            " and NDATT_NenchoYY = " + last + ") where NDATT_ShainID = " + id + " and NDATT_NenchoYY = " + y +
            " and NDATT_KakuteizumiFlag = 0 and (NDATT_SetainushiName = '' or NDATT_SetainushiName is null) and "
            "(NDATT_SetaiRelationCode = 0 or NDATT_SetaiRelationCode is null) and (NDATT_SetaiRelationName = '' or "
            "NDATT_SetaiRelationName is null) and exists (select NDATT_ShainID from NDATT where NDATT_ShainID = " +
            id + " and NDATT_NenchoYY = " + last + ")",
    };
    for (const std::string& s : statements)
      if (long r = convupg::Sql(s); r < 0) return r;
  }
  return 0;
}

long ClDataConvertProc::DeleteSdetV80000() { return convupg::Sql("delete from SDETT where SDETT_Item in (7140, 7170)"); }

long ClDataConvertProc::ConvLgdtV80000() {
  return convupg::Sql("update LGDT set LGDT_FunctionName = '他社製品データ取り込み' where LGDT_FunctionNo = '2140'");
}

// Both always run and the band goes on whatever they report.
long ClDataConvertProc::ConvLayoutV80100() {
  ConvLgdtV80100();
  AddDlgiV80100();
  return 0;
}

long ClDataConvertProc::ConvLgdtV80100() {
  return convupg::Sql(
      "update LGDT set LGDT_Contents1 = REPLACE(LGDT_Contents1, '箇所：住所', '箇所：住民税／住所') where "
      "LGDT_RecordValue = 4 and LGDT_FunctionNo = '2100' and LGDT_Contents1 like '%箇所：住所%'");
}

long ClDataConvertProc::AddDlgiV80100() {
  StDLGIINFO rec{};
  rec.KinoNo = 6010;
  rec.Eda = 7;
  const long found = ClTblAcr::Instance()->SearchDlgiInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StDLGIINFO{};
  rec.KinoNo = 6010;
  rec.Eda = 7;
  rec.CreateYMD = COleDateTime::GetCurrentTime().m_dt;
  std::snprintf(rec.SaveData, sizeof rec.SaveData, "%s", "2");
  const long w = ClTblAcr::Instance()->InsertDlgiInfo(&rec, 0);
  return w < 0 ? w : 0;
}
