// The layout steps of the band of 17.00.00: the non-resident relatives'
// list 37, history item 1030053 and one entry of it per family member
// (from the member's non-resident item 1030052), the year-end rows'
// generation-0 counts from 2023 on, and new columns of five year-end
// tables reset. Rows are added only where the company lacks them.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "upgrade/UpgradeRows.h"

namespace {

// The rows of a query of 32-bit columns only.
long Layout17Ints(const std::string& sql, int columns, std::vector<std::vector<int32_t>>* out) {
  // Each column is bound as four bytes at a multiple of 4, so a row is columns * 4 packed bytes
  // and the whole result fits one int32_t array that is then cut into rows. With 3 columns, the
  // row at index 2 takes elements 6 to 8. An empty result returns 0 and leaves *out as it was;
  // rows are appended, not replaced.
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

}  // namespace

// With merge other than 0 the list, the item and the entries are skipped, while the year-end
// tables are converted either way. List 37 goes in before the item that names it, and the item
// before its entries. The first negative result ends the band and is returned.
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

// The array index is stored as both sub number and display order, so reordering the names changes
// data. AddSsimV170000 writes choice 1 together with the text at index 1; the two literals have to
// stay alike.
long ClDataConvertProc::AddImdtV170000() {
  static const char* const names[] = {"", "16歳以上30歳未満又は70歳以上", "留学", "障害者", "38万円以上の支払"};
  for (int32_t sub = 0; sub < 5; ++sub)
    if (long r = convupg::AddListEntry(37, sub, sub, names[sub]); r < 0) return r;
  return 0;
}

// The numbers 53, 30 and 37 are passed again to AddFamilyEntries in AddSsimV170000, and the two
// calls have to agree.
long ClDataConvertProc::AddHtdtV170000() { return convupg::AddFamilyItem(53, "非居住者である親族", 30, 37); }

// A member marked non-resident (choice 2 of item 1030052) is a relative of
// 16 to 30 or 70 and over until the clerk says otherwise.
long ClDataConvertProc::AddSsimV170000() {
  // The 1030052 entries are read before anything is added. The callback pairs them with a new
  // entry by employee and display order; without a match it leaves the record as it got it.
  std::vector<std::vector<int32_t>> marked;
  if (long r = Layout17Ints("select SSIMT_ShainID, SSIMT_DispOrder, SSIMT_CodeValue1 from SSIMT where "
                            "SSIMT_DiscreteNo = 1030052 order by SSIMT_ShainID",
                            3, &marked);
      r < 0)
    return r;
  return convupg::AddFamilyEntries(53, 30, 37, [&marked](StSSIMINFO& rec) {
    for (const std::vector<int32_t>& m : marked)
      if (m[0] == rec.ShainID && m[1] == rec.DispOrder) {
        // Value 1 is the resident choice and gives code 0 with an empty text. Any other value, so
        // 2 but also 0, gives code 1 with the age text.
        const bool resident = m[2] == 1;
        rec.CodeValue1 = resident ? 0 : 1;
        std::snprintf(rec.TextValue1, sizeof rec.TextValue1, "%s", resident ? "" : "16歳以上30歳未満又は70歳以上");
      }
  });
}

// From 2023 the year-end rows count disabled and cohabiting specially
// disabled dependants in generation 0: from the employee master for the
// open current year, from the row itself otherwise. The older program's
// row-by-row pass as three statements over the same rows.
long ClDataConvertProc::ConvNdatV170000() {
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  // The month is cut off: 202304 becomes 2023.
  const std::string current = std::to_string(latest / 100);
  const std::string master = "(select SHEDT_%s from SHEDT where SHEDT_ShainID = NDATT.NDATT_ShainID)";
  // The coalesce stands outside the subquery, so it yields 0 both for an employee without a master
  // row and for a NULL column.
  auto fromMaster = [&](const char* c) {
    std::string m = master;
    m.replace(m.find("%s"), 2, c);
    return "coalesce(" + m + ", 0)";
  };
  auto fromRow = [](const char* c) { return std::string("coalesce(NDATT_") + c + ", 0)"; };
  auto counts = [&](const std::function<std::string(const char*)>& v) {
    // A disabled spouse is moved between two counts: taken out of the specially disabled and added
    // to the cohabiting ones. With ShogaiTokubetsuCount 2, the employee's own mark 2 and such a
    // spouse, the first count is 2 + 1 - 1 = 2. NDATT_JuminzeiKafuType comes from the master
    // whichever source v reads.
    const std::string spouse = "(case when " + v("HaiguushaType") + " in (3, 4) or " + v("HaiguushaShogaisha") +
                               " = 1 then 1 else 0 end)";
    return "NDATT_Gen0_ShogaiIppanCount = " + v("ShogaiIppanCount") + " + (case when " +
           v("HonninKubunShogaiIppanYN") + " = 1 then 1 else 0 end), NDATT_Gen0_ShogaiTokubetsuCount = " +
           v("ShogaiTokubetsuCount") + " + (case when " + v("HonninKubunShogaiIppanYN") + " = 2 then 1 else 0 end) - " +
           spouse + ", NDATT_Gen0_DokyoTokuCount = " + v("DokyoTokushoIppanCount") + " + " +
           v("DokyoTokushoTokuteiCount") + " + " + v("DokyoTokushoDokyoRosinCount") + " + " +
           v("DokyoTokushoNotDokyoRosinCount") + " + " + v("DokyoTokushoNenshoCount") + " + " + spouse +
           ", NDATT_Gen0_HonninKubunKafuYN = " + v("HonninKubunKafuYN") +
           ", NDATT_Gen0_HonninKubunKinroGakuseiYN = " + v("HonninKubunKinroGakuseiYN") +
           ", NDATT_JuminzeiKafuType = " + fromMaster("HonninKubunKafuYN");
  };
  // A NULL flag counts as open. The coalesce also keeps the negated condition below from becoming
  // NULL, so the two updates share no row and together cover 2023 onwards.
  const std::string open = "NDATT_NenchoYY = " + current + " and coalesce(NDATT_KakuteizumiFlag, 0) = 0";
  if (long r = convupg::Sql(
          "update NDATT set NDATT_Gen0_ShogaiIppanCount = 0, NDATT_Gen0_ShogaiTokubetsuCount = 0, "
          "NDATT_Gen0_DokyoTokuCount = 0, NDATT_Gen0_HonninKubunKafuYN = 0, NDATT_Gen0_HonninKubunKinroGakuseiYN = 0 "
          "where NDATT_NenchoYY < 2023");
      r < 0)
    return r;
  if (long r = convupg::Sql("update NDATT set " + counts(fromRow) + " where NDATT_NenchoYY >= 2023 and not (" + open +
                           ")");
      r < 0)
    return r;
  if (long r = convupg::Sql("update NDATT set " + counts(fromMaster) + " where NDATT_NenchoYY >= 2023 and " + open);
      r < 0)
    return r;
  // Generations 1 and 2 are zeroed in all rows, whatever their year.
  std::string clear = "update NDATT set ";
  bool firstColumn = true;
  for (const char* gen : {"Gen1", "Gen2"})
    for (const char* c : {"ShogaiIppanMD", "ShogaiIppanCount", "ShogaiTokubetsuMD", "ShogaiTokubetsuCount",
                          "DokyoTokuMD", "DokyoTokuCount", "HonninKubunKafuMD", "HonninKubunKafuYN",
                          "HonninKubunKinroGakuseiMD", "HonninKubunKinroGakuseiYN"}) {
      clear += std::string(firstColumn ? "" : ", ") + "NDATT_" + gen + "_" + c + " = 0";
      firstColumn = false;
    }
  return convupg::Sql(clear);
}

long ClDataConvertProc::ConvNhuyV170000() { return convupg::Sql("UPDATE NHUYT SET NHUYT_HikyojusyaTypeSentaku = 0"); }

long ClDataConvertProc::ConvNt11V170000() {
  // These two columns are emptied for all years, the four below for 2022 onwards, so older rows
  // keep what they hold there.
  if (long r = convupg::Sql("update NT11T set NT11T_JuminzeiKafuKubun = NULL, NT11T_HaiguushaTaishokuShotokuKin = NULL");
      r < 0)
    return r;
  return convupg::Sql(
      "update NT11T set NT11T_KafuType = NULL, NT11T_KafuKoShotokuKin = NULL, NT11T_KoIgaiShotokuKin = NULL, "
      "NT11T_KafuJuminhyoJijitsukonYN = NULL where NT11T_NenchoYY >= 2022");
}

long ClDataConvertProc::ConvNt12V170000() {
  return convupg::Sql("update NT12T set NT12T_FuyoTaishokuShotokuKin = NULL, NT12T_FuyoHikyojusyaApplicableType = NULL");
}

long ClDataConvertProc::ConvNt22V170000() {
  return convupg::Sql("update NT22T set NT22T_BHikyojusyaApplicableType = NULL");
}

long ClDataConvertProc::ConvNt36V170000() {
  return convupg::Sql(
      "update NT36T set NT36T_IImportFileName = NULL, NT36T_IOutFileName = NULL, NT36T_IFileHash = NULL, "
      "NT36T_IBeforePayKin = NULL");
}
