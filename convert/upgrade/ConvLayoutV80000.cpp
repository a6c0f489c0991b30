// The layout steps of the bands 8.00.00 and 8.01.00: the young-dependant
// counts of the 2011 rules, the household head carried into the newest
// year-end row, two report items and operation-log texts, a saved setting.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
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
  if (long r = convupg::IntPairs("select SHEDT_ShainID, SHEDT_GroupID from SHEDT order by SHEDT_ShainID", &emp); r < 0)
    return r;
  convupg::CompanyFamilies families;
  if (long r = families.Read(); r < 0) return r;
  // Each employee's young count from his family; the rows are written once
  // the counts are known, by one statement for the rule all share and one
  // kept one per employee with a count. A pass that stops writes what the
  // employees before the failing one would have had.
  ClZeitai22Proc zeitai;
  std::map<int32_t, long> paydays;
  std::vector<std::pair<int32_t, long>> counts;  // employee, young count other than 0
  long failed = 0;
  size_t reached = 0;
  for (; reached + 1 < emp.size() && failed == 0; reached += 2) {
    const int32_t id = emp[reached], group = emp[reached + 1];
    auto day = paydays.find(group);
    if (day == paydays.end()) {
      long d = 0;
      if (long r = convupg::GroupPayday(zeitai, group, newest, &d); r < 0) {
        failed = r;
        break;
      }
      day = paydays.emplace(group, d).first;
    }
    void* block = nullptr;
    long count = 0;
    if (long r = families.Block(id, block, count); r < 0) {
      failed = r;
      break;
    }
    StSHEDINFO counted{};
    const long rc = ClBkyoKzkProc::CalcFuyoInfo(&counted, static_cast<HGLOBAL>(block), count, 1, day->second);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    if (rc < 0) {
      failed = rc;
      break;
    }
    if (counted.NenshoCount != 0) counts.emplace_back(id, +counted.NenshoCount);
  }
  if (reached == 0) return failed;
  const int64_t last = emp[reached - 2];
  // The year-end rows' counts are 0 already (the first statements above).
  if (long r = convupg::Proc("kwen_sp_CNV_ResetShedNenshoV80000", {last}); r < 0) return r;
  for (const auto& [id, n] : counts) {
    if (long r = convupg::Proc("kwen_sp_CNV_SetShedNenshoV80000", {id, n}); r < 0) return r;
    if (long r = convupg::Proc("kwen_sp_CNV_SetNdatNenshoV80000", {id, n}); r < 0) return r;
  }
  if (long r = convupg::Proc("kwen_sp_CNV_TakeOverSetainushiV80000", {newest, newest - 1, last}); r < 0) return r;
  return failed;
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
