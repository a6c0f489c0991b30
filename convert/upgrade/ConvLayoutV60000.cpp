// The layout steps of the bands 6.00.00 to 7.01.00: the company's new
// texts and time-off switches, the working times and paid-leave standard
// of the time-off by the hour, the overtime rates of the pay items, the
// dependant counts reset, the insurance numbers' history items.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "upgrade/UpgradeRows.h"

namespace {

// The overtime rates and rounding of one pay item, or (`others`) of every
// other item.
long Layout6Item(const char* item, int rate1, int rate2, int rate3, int rounding, bool others = false) {
  return convupg::Sql("update ITEMT set ITEMT_RoukiUsualOverWorkExtraRate1 = " + std::to_string(rate1) +
                    ", ITEMT_RoukiUsualOverWorkExtraRate2 = " + std::to_string(rate2) +
                    ", ITEMT_RoukiUsualOverWorkExtraRate3 = " + std::to_string(rate3) +
                    ", ITEMT_RoukiUsualOverWorkHasuShori = " + std::to_string(rounding) + " where ITEMT_ItemID " +
                    (others ? "<> '" : "= '") + item + "'");
}

}  // namespace

// The paid-leave standard: the daily time (minutes times 100) rounded up
// to a whole hour; no time counts 8 hours.
long ClDataConvertProc::PaidLeaveStandardV60000(long dayTime) {
  if (dayTime < 1) dayTime = 48000;
  const long remainder = (dayTime / 100) % 60;
  return dayTime - remainder * 100 + (remainder > 0 ? 6000 : 0);
}

long ClDataConvertProc::ConvLayoutV60000() {
  for (long (ClDataConvertProc::*step)() :
       {&ClDataConvertProc::ConvCompV60000, &ClDataConvertProc::ConvNdatV60000, &ClDataConvertProc::ConvAreaV60000,
        &ClDataConvertProc::ConvItemV60000, &ClDataConvertProc::ConvShedTimeV60000,
        &ClDataConvertProc::ConvPhedTimeV60000, &ClDataConvertProc::ConvTimeTimeV60000,
        &ClDataConvertProc::ConvSkinTimeV60000, &ClDataConvertProc::ConvSkntTimeV60000})
    if (long r = (this->*step)(); r < 0) return r;
  return 0;
}

long ClDataConvertProc::ConvCompV60000() {
  std::string sql = "update COMPT set COMPT_LaborStandardLawFlag = 0, COMPT_SubstitutionHolidayTimeYN = 0, "
                    "COMPT_PaidHolidayTimeYN = 0, COMPT_PaidHolidayTimeUpperLimitCount = 500";
  for (const char* c : {"JigyonushiNameKana", "KeiriName", "JimuName", "JimuBelongName", "JimuExtNumber", "JigyoKind",
                        "ZeimusyoName", "ZeirishiName", "AccOfficeName", "AccOfficeTel", "SokatsuPayKind",
                        "SokatsuPayDay", "CompanyAddressKana1", "CompanyAddressKana2"})
    sql += std::string(", COMPT_") + c + " = ''";
  return convupg::Sql(sql);
}

long ClDataConvertProc::ConvNdatV60000() {
  return convupg::Sql("update NDATT set NDATT_ShinkokuInputYN = 1, NDATT_FuyoTorikomiYN = 0, NDATT_SetainushiName = '', "
                    "NDATT_SetaiRelationCode = 0, NDATT_SetaiRelationName = '', NDATT_SyougaishaNaiyo = '', "
                    "NDATT_ChangeReason = ''");
}

long ClDataConvertProc::ConvAreaV60000() {
  return convupg::Sql("update AREAT set AREAT_PayBankName = '', AREAT_PayBankAddress1 = '', AREAT_PayBankAddress2 = '', "
                    "AREAT_SpecialLevyNo = ''");
}

long ClDataConvertProc::ConvItemV60000() {
  if (long r = Layout6Item("12006", 125, 125, 125, 4); r < 0) return r;
  return Layout6Item("12006", 0, 0, 0, 0, true);
}

// Every work group's employees take the company's daily working time
// (this program keeps it per company) and its paid-leave standard.
long ClDataConvertProc::ConvShedTimeV60000() {
  long dayTime = 0;
  {
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    if (long r = acr.CreateRecordset(1, "select COMPT_ShugyoTimeDay from COMPT", one, 1, sizeof one, &rows); r < 0)
      return r;
    int32_t t = 0;
    if (rows > 0)
      if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(&t), 1); r < 0) return r;
    dayTime = t;
  }
  std::vector<int32_t> groups;
  {
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    if (long r = acr.CreateRecordset(1, "select PCNTT_GroupId from PCNTT order by PCNTT_GroupId", one, 1, sizeof one,
                                     &rows);
        r < 0)
      return r;
    groups.assign(static_cast<size_t>(rows > 0 ? rows : 0), 0);
    if (rows > 0)
      if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(groups.data()), rows); r < 0) return r;
  }
  const long time = dayTime < 1 ? 48000 : dayTime, standard = PaidLeaveStandardV60000(dayTime);
  for (int32_t group : groups)
    if (long r = convupg::SetConstants("SHEDT",
                                       {{"SHEDT_ShugyoTimeDay", std::to_string(time)},
                                        {"SHEDT_PaidHolidayStdTime", std::to_string(standard)},
                                        {"SHEDT_ShugyoNissuWeek", "0"},
                                        {"SHEDT_PrevPaidHolidayTimeShoka", "0"},
                                        {"SHEDT_CurrentPaidHolidayTimeShoka", "0"},
                                        {"SHEDT_CurrentPaidHolidayTimeZan", "0"}},
                                       "SHEDT_GroupID = " + std::to_string(group));
        r < 0)
      return r;
  return 0;
}

long ClDataConvertProc::ConvPhedTimeV60000() {
  return convupg::SetConstants("PHEDT", {{"PHEDT_YukyuZanTime", "0"}, {"PHEDT_SubstitutionHolidayTime", "0"}});
}
long ClDataConvertProc::ConvTimeTimeV60000() {
  return convupg::SetConstants("TIMET", {{"TIMET_PaidHolidayTime", "0"}, {"TIMET_SubstitutionHolidayTime", "0"}});
}
long ClDataConvertProc::ConvSkinTimeV60000() {
  return convupg::SetConstants(
      "SKINT", {{"SKINT_PaidHolidayTime", "-1"}, {"SKINT_SubstitutionHolidayTime", "-1"}, {"SKINT_InputType", "0"}});
}
long ClDataConvertProc::ConvSkntTimeV60000() {
  return convupg::SetConstants("SKNTT", {{"SKNTT_PaidHolidayTime", "0"}, {"SKNTT_SubstitutionHolidayTime", "0"}});
}

long ClDataConvertProc::ConvLayoutV60100() {
  const struct {
    const char* item;
    int rate;
  } items[] = {{"12006", 125}, {"12007", 150}, {"12008", 125}, {"12009", 150}, {"12012", 100}};
  for (const auto& i : items)
    if (long r = Layout6Item(i.item, i.rate, i.rate, i.rate, 0); r < 0) return r;
  return 0;
}

long ClDataConvertProc::ConvLayoutV70000() {
  if (long r = convupg::SetConstants("SHEDT", {{"SHEDT_DokyoTokushoNenshoCount", "0"}, {"SHEDT_FuyoChangeFlag", "0"}});
      r < 0)
    return r;
  return convupg::SetConstants("NDATT", {{"NDATT_DokyoTokushoNenshoCount", "0"}});
}

long ClDataConvertProc::ConvLayoutV70100() {
  if (long r = convupg::Sql("update KFUYT set KFUYT_RelationID = 0, KFUYT_SyokugyoID = 0, KFUYT_Kaijojiyu = 0, "
                          "KFUYT_DoukyoKubun = 0");
      r < 0)
    return r;
  return ConvHtdtV70100();
}

// The insurance numbers' history items renamed. This layout keeps no
// input place for a history item.
long ClDataConvertProc::ConvHtdtV70100() {
  const struct {
    const char* name;
    int sub;
  } items[] = {{"健康保険整理番号", 15}, {"厚生年金整理番号", 55}};
  for (const auto& i : items)
    if (long r = convupg::Sql(std::string("update HTDTT set HTDTT_Name = '") + i.name +
                            "' where HTDTT_HistoryID = 1075 and HTDTT_SubID = " + std::to_string(i.sub) +
                            " and HTDTT_DiscreteNo = " + std::to_string(1075000 + i.sub));
        r < 0)
      return r;
  return 0;
}

// The saved two-sheet settings of the three payslips, where missing.
long ClDataConvertProc::ConvLayoutAt70000() {
  const struct {
    int32_t kino, eda;
  } rows[] = {{3020, 100}, {4020, 1}, {5030, 1}};
  for (const auto& row : rows) {
    StDLGIINFO rec{};
    rec.KinoNo = row.kino;
    rec.Eda = row.eda;
    const long found = ClTblAcr::Instance()->SearchDlgiInfo(&rec);
    if (found < 0) return found;
    if (found > 0) continue;
    rec = StDLGIINFO{};
    rec.KinoNo = row.kino;
    rec.Eda = row.eda;
    rec.CreateYMD = COleDateTime::GetCurrentTime().m_dt;
    std::snprintf(rec.SaveData, sizeof rec.SaveData, "%s", "0");
    if (long w = ClTblAcr::Instance()->InsertDlgiInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}
