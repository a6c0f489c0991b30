// The spouse and dependant category steps of a converted company database:
// the code list and history item of the spouse deduction category, and the
// spouse and dependant columns that older versions held otherwise, reset.
// Plain statements go to the company database exactly as written, rows
// through the table accessor, inside the caller's transaction.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeRows.h"

namespace {

long SpouseSql(const char* sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, sql, 0);
  return r < 0 ? r : 0;
}

long SpouseWritten(long r) { return r < 0 ? r : 0; }

// A code master renamed; one the company lacks stays missing (an update
// of it would change no row).
long SpouseRenameCode(int32_t id, const char* name) {
  StSJIMINFO rec{};
  rec.ItemID = id;
  const long found = ClTblAcr::Instance()->SearchSjimInfo(&rec);
  if (found <= 0) return found;
  std::snprintf(rec.ItemName, sizeof rec.ItemName, "%s", name);
  return SpouseWritten(ClTblAcr::Instance()->UpdateSjimInfo(&rec, 0));
}

long SpouseRenameItem(int32_t sub, const char* name) {
  StHTDTINFO rec{};
  rec.HistoryID = 1030;
  rec.SubID = sub;
  rec.DiscreteNo = 1030000 + sub;
  const long found = ClTblAcr::Instance()->SearchHtdtInfo(&rec);
  if (found <= 0) return found;
  std::snprintf(rec.Name, sizeof rec.Name, "%s", name);
  return SpouseWritten(ClTblAcr::Instance()->UpdateHtdtInfo(&rec, 0));
}

}  // namespace

long ClDataConvertProc::ConvSjimV140000() {
  if (long r = SpouseRenameCode(10, "配偶者区分"); r < 0) return r;
  if (long r = SpouseRenameCode(11, "扶養区分"); r < 0) return r;
  StSJIMINFO rec{};
  rec.ItemID = 36;
  const long found = ClTblAcr::Instance()->SearchSjimInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  std::memset(&rec, 0, sizeof rec);
  rec.ItemID = 36;
  std::snprintf(rec.ItemName, sizeof rec.ItemName, "%s", "配偶者控除区分");
  return SpouseWritten(ClTblAcr::Instance()->InsertSjimInfo(&rec, 0));
}

long ClDataConvertProc::ConvImdtV140000() {
  static const char* const names[] = {"", "源泉控除対象／控除対象／同一生計", "源泉控除対象", "控除対象／同一生計",
                                      "同一生計"};
  for (int32_t sub = 0; sub < 5; ++sub) {
    StIMDTINFO rec{};
    rec.ItemID = 36;
    rec.SubID = sub;
    const long found = ClTblAcr::Instance()->SearchImdtInfo(&rec);
    if (found < 0) return found;
    if (found > 0) continue;
    std::memset(&rec, 0, sizeof rec);
    rec.ItemID = 36;
    rec.SubID = sub;
    rec.DetailValue1 = sub;
    std::snprintf(rec.DetailName, sizeof rec.DetailName, "%s", names[sub]);
    if (long w = ClTblAcr::Instance()->InsertImdtInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

long ClDataConvertProc::ConvHtdtV140000() {
  if (long r = SpouseRenameItem(55, "配偶者区分"); r < 0) return r;
  StHTDTINFO rec{};
  rec.HistoryID = 1030;
  rec.SubID = 58;
  rec.DiscreteNo = 1030058;
  const long found = ClTblAcr::Instance()->SearchHtdtInfo(&rec);
  if (found < 0) return found;
  if (found == 0) {
    std::memset(&rec, 0, sizeof rec);
    rec.HistoryID = 1030;
    rec.SubID = 58;
    rec.DiscreteNo = 1030058;
    std::snprintf(rec.Name, sizeof rec.Name, "%s", "配偶者控除区分");
    rec.FieldValue1 = 1;
    rec.FieldValue2 = 2;
    rec.FieldValue3 = 40;
    rec.FieldValue4 = 0;
    rec.ChoiceItemID = 36;
    if (long w = ClTblAcr::Instance()->InsertHtdtInfo(&rec, 0); w < 0) return w;
  }
  return SpouseRenameItem(60, "扶養区分");
}

long ClDataConvertProc::ConvSsimV140000() {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, "select SHEDT_ShainID from SHEDT order by SHEDT_ShainID", bind, 1, 8, &rows);
      r < 0)
    return r;
  std::vector<int32_t> ids(static_cast<size_t>(rows));
  if (rows > 0)
    if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(ids.data()), rows); r < 0) return r;
  for (int32_t id : ids) {
    const long n = ClTblAcr::Instance()->GetHistoryMaxOrder(id, 1030);
    if (n < 0) return n;
    for (int32_t order = 1; order <= n; ++order) {
      StSSIMINFO rec{};
      rec.ShainID = id;
      rec.HistoryID = 1030;
      rec.SubID = 58;
      rec.DiscreteNo = 1030058;
      rec.DispOrder = order;
      StSSIMINFO probe = rec;
      const long found = ClTblAcr::Instance()->SearchSsimInfo(&probe);
      if (found < 0) return found;
      if (found > 0) continue;
      rec.ValueKind = 2;
      rec.ItemAttr2 = 40;
      rec.ItemAttr3 = 36;
      if (long w = ClTblAcr::Instance()->InsertSsimInfo(&rec, 0); w < 0) return w;
    }
  }
  return 0;
}

long ClDataConvertProc::ResetNhuyHaiguV140000() { return SpouseSql("update NHUYT set NHUYT_HaiguushaKojoType = 0"); }

// The master's rows that hold these values already are not written again.
long ClDataConvertProc::ResetShedHaiguV140000() {
  return convupg::SetConstants("SHEDT", {{"SHEDT_HaiguushaShogaisha", "0"},
                                         {"SHEDT_HaiguushaKojoType", "0"},
                                         {"SHEDT_PayRangeMode", "0"},
                                         {"SHEDT_PayRange", "0"},
                                         {"SHEDT_HaiguushaRangeMode", "1"},
                                         {"SHEDT_HaiguushaRange", "0"}});
}

long ClDataConvertProc::ResetNdatHaiguV140000() {
  return SpouseSql(
      "update NDATT set NDATT_HaiguushaShogaisha = 0, NDATT_HaiguushaKojoType = 0, NDATT_PayRangeMode = 0, "
      "NDATT_PayRange = 0, NDATT_HaiguushaRangeMode = 1, NDATT_HaiguushaRange = 0");
}

long ClDataConvertProc::ResetKfuyV140100() {
  if (long r = SpouseSql(
          "update KFUYT set  KFUYT_Syokugyo = '', KFUYT_FuyoGetLostReson = '', KFUYT_TecyoKigoNo1 = '', "
          "KFUYT_TecyoKigoNo2 = '',  KFUYT_HifuyogetReason = 0, KFUYT_HifuyolostReason = 0, KFUYT_BirthYMD2 = NULL,  "
          "KFUYT_NameUpdateYMD = NULL, KFUYT_ForeignerKBN = 0, KFUYT_RelationID = 0,  KFUYT_SyokugyoID = 0, "
          "KFUYT_Kaijojiyu = 0, KFUYT_HihokenshaYMD = NULL");
      r < 0)
    return r;
  return SpouseSql("update KFUYT set KFUYT_Syubetsu = 0 WHERE KFUYT_Syubetsu = 38");
}

long ClDataConvertProc::ResetSkdaV140200() {
  return SpouseSql(
      "update SKDAT set  SKDAT_UpdownMonth = 0, SKDAT_Updown = 0, SKDAT_SokyuMonth = 0,  SKDAT_Biko70Hiyosha = 0, "
      "SKDAT_Biko70Hiyosha5 = 0, SKDAT_Biko70Hiyosha6 = 0,  SKDAT_Biko2ijou = 0, SKDAT_BikoGeppen = 0, "
      "SKDAT_BikoChuto = 0,  SKDAT_BikoKyushoku = 0, SKDAT_BikoTanjikan = 0, SKDAT_BikoPart = 0,  SKDAT_BikoNenkan = "
      "0, SKDAT_BikoSonota = 0, SKDAT_JuzenKaiteiYM = 0");
}

long ClDataConvertProc::ResetGhdaV140200() {
  return SpouseSql(
      "update GHDAT set  GHDAT_UpdownMonth = 0, GHDAT_Updown = 0, GHDAT_SokyuMonth = 0,  GHDAT_Biko70Hiyosha = 0, "
      "GHDAT_Biko2ijou = 0, GHDAT_BikoTanjikan = 0,  GHDAT_BikoReason = 0, GHDAT_BikoReasonText = '',  "
      "GHDAT_BikoKenpoOnlyChange = 0, GHDAT_BikoSonota = 0, GHDAT_JuzenKaiteiYM = 0");
}

long ClDataConvertProc::ResetNdatGenV140300() {
  return SpouseSql(
      "UPDATE NDATT SET  NDATT_Gen0_KojoHaigu_Ippan = 0, NDATT_Gen0_KojoHaigu_Rojin = 0, NDATT_Gen0_Shogaisya = 0,  "
      "NDATT_Gen1_KojoHaigu_Ippan_MD = 0, NDATT_Gen1_KojoHaigu_Ippan = 0, NDATT_Gen1_KojoHaigu_Rojin_MD = 0, "
      "NDATT_Gen1_KojoHaigu_Rojin = 0,  NDATT_Gen1_Shogaisya_MD = 0, NDATT_Gen1_Shogaisya_Num = 0,  "
      "NDATT_Gen2_KojoHaigu_Ippan_MD = 0, NDATT_Gen2_KojoHaigu_Ippan = 0, NDATT_Gen2_KojoHaigu_Rojin_MD = 0, "
      "NDATT_Gen2_KojoHaigu_Rojin = 0,  NDATT_Gen2_Shogaisya_MD = 0, NDATT_Gen2_Shogaisya_Num = 0,  "
      "NDATT_Gen0_JyuKyuyo_Num = 0, NDATT_Gen1_JyuKyuyo_MD = 0, NDATT_Gen1_JyuKyuyo_Num = 0  WHERE NDATT_NenchoYY >= "
      "2018 ");
}
