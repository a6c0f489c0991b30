// The layout steps of the band of 17.00.00: the non-resident relatives'
// list 37, history item 1030053 and one entry of it per family member
// (from the member's non-resident item 1030052), the year-end rows'
// generation-0 counts from 2023 on, and new columns of five year-end
// tables reset. Rows are added only where the company lacks them.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "win/oledate.h"

namespace {

long Layout17Sql(const std::string& sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}

// The rows of a query of 32-bit columns only.
long Layout17Ints(const std::string& sql, int columns, std::vector<std::vector<int32_t>>* out) {
  std::vector<ZAMBINDINFO> bind;
  for (int i = 0; i < columns; ++i) bind.push_back({static_cast<uint16_t>(i * 4), DBTYPE_I4, 4});
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql.c_str(), bind.data(), columns, columns * 8, &rows); r < 0) return r;
  if (rows <= 0) return 0;
  std::vector<int32_t> all(static_cast<size_t>(rows * columns));
  if (long r = acr.GetRecordData(columns * 4, reinterpret_cast<char*>(all.data()), rows); r < 0) return r;
  for (long i = 0; i < rows; ++i) out->emplace_back(all.begin() + i * columns, all.begin() + (i + 1) * columns);
  return 0;
}

// The twelve count columns a year-end row's generation-0 counts come from.
const char* const kLayout17Counts[] = {
    "ShogaiIppanCount",           "ShogaiTokubetsuCount",          "DokyoTokushoIppanCount",
    "DokyoTokushoTokuteiCount",   "DokyoTokushoDokyoRosinCount",   "DokyoTokushoNotDokyoRosinCount",
    "DokyoTokushoNenshoCount",    "HonninKubunKafuYN",             "HonninKubunKinroGakuseiYN",
    "HonninKubunShogaiIppanYN",   "HaiguushaType",                 "HaiguushaShogaisha"};

std::string Layout17Columns(const char* table) {
  std::string s;
  for (const char* c : kLayout17Counts) s += std::string(", ") + table + "_" + c;
  return s;
}

}  // namespace

long ClDataConvertProc::ConvLayoutV170000(int merge) {
  if (merge == 0) {
    if (long r = AddImdtV170000(); r < 0) return r;
    if (long r = AddHtdtV170000(); r < 0) return r;
    if (long r = AddSsimV170000(); r < 0) return r;
  }
  if (long r = ConvNdatV170000(); r < 0) return r;
  if (long r = ConvNhuyV170000(); r < 0) return r;
  if (long r = ConvNt11V170000(); r < 0) return r;
  if (long r = ConvNt12V170000(); r < 0) return r;
  if (long r = ConvNt22V170000(); r < 0) return r;
  return ConvNt36V170000();
}

long ClDataConvertProc::AddImdtV170000() {
  static const char* const names[] = {"", "16歳以上30歳未満又は70歳以上", "留学", "障害者", "38万円以上の支払"};
  for (int32_t sub = 0; sub < 5; ++sub) {
    StIMDTINFO rec{};
    rec.ItemID = 37;
    rec.SubID = sub;
    const long found = ClTblAcr::Instance()->SearchImdtInfo(&rec);
    if (found < 0) return found;
    if (found > 0) continue;
    rec = StIMDTINFO{};
    rec.ItemID = 37;
    rec.SubID = sub;
    rec.DispOrder = sub;
    rec.DetailValue1 = sub;
    rec.CreateYMD = rec.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
    std::snprintf(rec.DetailName, sizeof rec.DetailName, "%s", names[sub]);
    if (long w = ClTblAcr::Instance()->InsertImdtInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

long ClDataConvertProc::AddHtdtV170000() {
  StHTDTINFO rec{};
  rec.HistoryID = 1030;
  rec.SubID = 53;
  rec.DiscreteNo = 1030053;
  const long found = ClTblAcr::Instance()->SearchHtdtInfo(&rec);
  if (found < 0) return found;
  if (found > 0) return 0;
  rec = StHTDTINFO{};
  rec.HistoryID = 1030;
  rec.SubID = 53;
  rec.DiscreteNo = 1030053;
  std::snprintf(rec.Name, sizeof rec.Name, "%s", "非居住者である親族");
  rec.FieldValue1 = 1;
  rec.FieldValue2 = 2;
  rec.FieldValue3 = 30;
  rec.FieldValue4 = 0;
  rec.ChoiceItemID = 37;
  const long w = ClTblAcr::Instance()->InsertHtdtInfo(&rec, 0);
  return w < 0 ? w : 0;
}

// A member marked non-resident (choice 2 of item 1030052) is a relative of
// 16 to 30 or 70 and over until the clerk says otherwise.
long ClDataConvertProc::AddSsimV170000() {
  std::vector<std::vector<int32_t>> marked, ids;
  if (long r = Layout17Ints("select SSIMT_ShainID, SSIMT_DispOrder, SSIMT_CodeValue1 from SSIMT where "
                            "SSIMT_DiscreteNo = 1030052 order by SSIMT_ShainID",
                            3, &marked);
      r < 0)
    return r;
  if (long r = Layout17Ints("select SHEDT_ShainID from SHEDT order by SHEDT_ShainID", 1, &ids); r < 0) return r;
  for (const std::vector<int32_t>& e : ids) {
    const int32_t id = e[0];
    const long n = ClTblAcr::Instance()->GetHistoryMaxOrder(id, 1030);
    if (n < 0) return n;
    for (int32_t order = 1; order <= n; ++order) {
      StSSIMINFO rec{};
      rec.ShainID = id;
      rec.HistoryID = 1030;
      rec.SubID = 53;
      rec.DiscreteNo = 1030053;
      rec.DispOrder = order;
      StSSIMINFO probe = rec;
      const long found = ClTblAcr::Instance()->SearchSsimInfo(&probe);
      if (found < 0) return found;
      if (found > 0) continue;
      rec.ValueKind = 2;
      rec.ItemAttr2 = 30;
      rec.ItemAttr3 = 37;
      for (const std::vector<int32_t>& m : marked)
        if (m[0] == id && m[1] == order) {
          const bool resident = m[2] == 1;
          rec.CodeValue1 = resident ? 0 : 1;
          std::snprintf(rec.TextValue1, sizeof rec.TextValue1, "%s", resident ? "" : "16歳以上30歳未満又は70歳以上");
        }
      if (long w = ClTblAcr::Instance()->InsertSsimInfo(&rec, 0); w < 0) return w;
    }
  }
  return 0;
}

// From 2023 the year-end rows count disabled and cohabiting specially
// disabled dependants in generation 0: from the employee master for the
// open current year, from the row itself otherwise.
long ClDataConvertProc::ConvNdatV170000() {
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  const long current = latest / 100;
  std::vector<std::vector<int32_t>> shed, ndat;
  if (long r = Layout17Ints("select SHEDT_ShainID" + Layout17Columns("SHEDT") + " from SHEDT", 13, &shed); r < 0)
    return r;
  if (long r = Layout17Ints("select NDATT_ShainID, NDATT_NenchoYY, NDATT_KakuteizumiFlag" + Layout17Columns("NDATT") +
                                " from NDATT order by NDATT_ShainID, NDATT_NenchoYY",
                            15, &ndat);
      r < 0)
    return r;
  std::map<int32_t, std::vector<int32_t>> masters;
  for (std::vector<int32_t>& s : shed) masters[s[0]] = std::vector<int32_t>(s.begin() + 1, s.end());
  const std::vector<int32_t> none(12, 0);
  for (const std::vector<int32_t>& row : ndat) {
    const int32_t id = row[0], year = row[1], settled = row[2];
    char sql[512];
    if (year < 2023) {
      std::snprintf(sql, sizeof sql,
                    "update NDATT set NDATT_Gen0_ShogaiIppanCount = 0, NDATT_Gen0_ShogaiTokubetsuCount = 0, "
                    "NDATT_Gen0_DokyoTokuCount = 0, NDATT_Gen0_HonninKubunKafuYN = 0, "
                    "NDATT_Gen0_HonninKubunKinroGakuseiYN = 0 where NDATT_ShainID = %d and NDATT_NenchoYY = %d",
                    static_cast<int>(id), static_cast<int>(year));
    } else {
      auto it = masters.find(id);
      const std::vector<int32_t>& master = it != masters.end() ? it->second : none;
      const std::vector<int32_t> own(row.begin() + 3, row.end());
      const std::vector<int32_t>& c = year == current && settled == 0 ? master : own;
      int32_t ippan = c[0], tokubetsu = c[1], dokyo = c[2] + c[3] + c[4] + c[5] + c[6];
      if (c[9] == 1) ++ippan;
      if (c[9] == 2) ++tokubetsu;
      if (c[10] == 3 || c[10] == 4 || c[11] == 1) --tokubetsu, ++dokyo;
      std::snprintf(sql, sizeof sql,
                    "update NDATT set NDATT_Gen0_ShogaiIppanCount = %d, NDATT_Gen0_ShogaiTokubetsuCount = %d, "
                    "NDATT_Gen0_DokyoTokuCount = %d, NDATT_Gen0_HonninKubunKafuYN = %d, "
                    "NDATT_Gen0_HonninKubunKinroGakuseiYN = %d, NDATT_JuminzeiKafuType = %d where NDATT_ShainID = %d "
                    "and NDATT_NenchoYY = %d",
                    static_cast<int>(ippan), static_cast<int>(tokubetsu), static_cast<int>(dokyo),
                    static_cast<int>(c[7]), static_cast<int>(c[8]), static_cast<int>(master[7]),
                    static_cast<int>(id), static_cast<int>(year));
    }
    if (long r = Layout17Sql(sql); r < 0) return r;
  }
  std::string clear = "update NDATT set ";
  bool firstColumn = true;
  for (const char* gen : {"Gen1", "Gen2"})
    for (const char* c : {"ShogaiIppanMD", "ShogaiIppanCount", "ShogaiTokubetsuMD", "ShogaiTokubetsuCount",
                          "DokyoTokuMD", "DokyoTokuCount", "HonninKubunKafuMD", "HonninKubunKafuYN",
                          "HonninKubunKinroGakuseiMD", "HonninKubunKinroGakuseiYN"}) {
      clear += std::string(firstColumn ? "" : ", ") + "NDATT_" + gen + "_" + c + " = 0";
      firstColumn = false;
    }
  return Layout17Sql(clear);
}

long ClDataConvertProc::ConvNhuyV170000() { return Layout17Sql("UPDATE NHUYT SET NHUYT_HikyojusyaTypeSentaku = 0"); }

long ClDataConvertProc::ConvNt11V170000() {
  if (long r = Layout17Sql("update NT11T set NT11T_JuminzeiKafuKubun = NULL, NT11T_HaiguushaTaishokuShotokuKin = NULL");
      r < 0)
    return r;
  return Layout17Sql(
      "update NT11T set NT11T_KafuType = NULL, NT11T_KafuKoShotokuKin = NULL, NT11T_KoIgaiShotokuKin = NULL, "
      "NT11T_KafuJuminhyoJijitsukonYN = NULL where NT11T_NenchoYY >= 2022");
}

long ClDataConvertProc::ConvNt12V170000() {
  return Layout17Sql("update NT12T set NT12T_FuyoTaishokuShotokuKin = NULL, NT12T_FuyoHikyojusyaApplicableType = NULL");
}

long ClDataConvertProc::ConvNt22V170000() {
  return Layout17Sql("update NT22T set NT22T_BHikyojusyaApplicableType = NULL");
}

long ClDataConvertProc::ConvNt36V170000() {
  return Layout17Sql(
      "update NT36T set NT36T_IImportFileName = NULL, NT36T_IOutFileName = NULL, NT36T_IFileHash = NULL, "
      "NT36T_IBeforePayKin = NULL");
}
