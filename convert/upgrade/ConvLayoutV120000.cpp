// The layout steps of the bands from 12.00.00 to 16.01.00: the spouse and
// dependant bands run the category steps of the conversion (layout/). The
// older statements' CONVERT(MONEY, text) is a checked read here.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "upgrade/UpgradeRows.h"

long ClDataConvertProc::ConvLayoutV120000() { return ConvNtlkV120000(); }

// The 2015 statutory-report rows were marked for submission by default.
long ClDataConvertProc::ConvNtlkV120000() {
  ClDataAcr acr;
  const std::string sql =
      "update NTLKT set NTLKT_PresentYouhi = 0 where NTLKT_PresentYouhi = 1 and NTLKT_NenchoYY = " + std::to_string(2015);
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140000(int merge) {
  if (merge == 0) {
    if (long r = ConvSjimV140000(); r < 0) return r;
    if (long r = ConvImdtV140000(); r < 0) return r;
    if (long r = ConvHtdtV140000(); r < 0) return r;
    if (long r = ConvSsimV140000(); r < 0) return r;
  }
  if (long r = ResetNhuyHaiguV140000(); r < 0) return r;
  if (long r = ResetShedHaiguV140000(); r < 0) return r;
  const long r = ResetNdatHaiguV140000();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140100() {
  const long r = ResetKfuyV140100();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140200() {
  if (long r = ResetSkdaV140200(); r < 0) return r;
  const long r = ResetGhdaV140200();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140300() {
  const long r = ResetNdatGenV140300();
  return r < 0 ? r : 0;
}

// 15.00.00 changed no data.
long ClDataConvertProc::ConvLayoutV150000(int) { return 0; }

namespace {

// The amount a text holds as the older program's CONVERT(MONEY, ...) read
// it: digits with an optional sign, commas and decimals; any other text
// counts 0 (the older statement failed the step on it).
double Layout12Money(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ',' && c != ' ') t += c;
  if (t.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  return end && *end == '\0' ? v : 0;
}

// max(0, a - b) as the older statements wrote it.
std::string Layout12Positive(const std::string& a, const std::string& b) {
  return "(case when sign(" + a + " - " + b + ") < 0 then 0 else (" + a + " - " + b + ") end)";
}

}  // namespace

long ClDataConvertProc::ConvLayoutV160000(long version, int) {
  if (long r = ConvKfuyV160000(); r < 0) return r;
  if (long r = ConvNdatV160000(version); r < 0) return r;
  return ConvNhkkV160000(version);
}

long ClDataConvertProc::ConvKfuyV160000() {
  return convupg::Sql(
      "update KFUYT set KFUYT_Address2 = '', KFUYT_KaigaiTokureiStartYMD = NULL, KFUYT_KaigaiTokureiLostYMD = NULL, "
      "KFUYT_KaigaiTokureiGetReason1 = 0, KFUYT_KaigaiTokureiLostReason1 = 0, KFUYT_KaigaiTokureiGetReason2 = '', "
      "KFUYT_KaigaiTokureiLostReason2 = '', KFUYT_RelationDetail = ''");
}

// A 15.00.00 source kept the basic deduction in AdjustKojoKin and the
// income adjustment as text in Tekiyou4 from 2020 on.
long ClDataConvertProc::ConvNdatV160000(long version) {
  if (long r = convupg::Sql("update NDATT set NDATT_KisoKojoTeishutsuYN = 0, NDATT_ChoseiKojoTeishutsuYN = 0, "
                           "NDATT_KisoKojoKin = 0, NDATT_ShotokuChoseiKojoKin = 0, NDATT_PayIncomeChoseiKojogoKin = 0");
      r < 0)
    return r;
  if (version != 150000) return 0;
  // Rows without an adjustment text in one statement, the others row by row.
  if (long r = convupg::Sql("update NDATT set NDATT_KisoKojoKin = NDATT_AdjustKojoKin, NDATT_ShotokuChoseiKojoKin = 0, "
                           "NDATT_PayIncomeChoseiKojogoKin = (case when NDATT_PayIncomeKojogoKin < 0 then 0 else "
                           "NDATT_PayIncomeKojogoKin end) where NDATT_NenchoYY >= 2020 and (NDATT_Tekiyou4 is null or "
                           "NDATT_Tekiyou4 = '')");
      r < 0)
    return r;
  struct Row {
    int32_t shain, year;
    double income;
    char text[81];
  };
  std::vector<Row> rows;
  {
    ClDataAcr acr;
    // Money as the currency value: whole yen times 10,000.
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_CY, 8}, {16, DBTYPE_STR, 81}};
    long n = 0;
    if (long r = acr.CreateRecordset(1,
                                     "select NDATT_ShainID, NDATT_NenchoYY, NDATT_PayIncomeKojogoKin, NDATT_Tekiyou4 "
                                     "from NDATT where NDATT_NenchoYY >= 2020 and NDATT_Tekiyou4 <> ''",
                                     bind, 4, sizeof bind, &n);
        r < 0)
      return r;
    constexpr size_t kSize = 97;
    std::vector<char> all(static_cast<size_t>(n > 0 ? n : 0) * kSize);
    if (n > 0)
      if (long r = acr.GetRecordData(kSize, all.data(), n); r < 0) return r;
    for (long i = 0; i < n; ++i) {
      const char* b = all.data() + i * kSize;
      Row row{};
      int64_t cy = 0;
      std::memcpy(&row.shain, b, 4);
      std::memcpy(&row.year, b + 4, 4);
      std::memcpy(&cy, b + 8, 8);
      row.income = static_cast<double>(cy) / 10000.0;
      std::memcpy(row.text, b + 16, 81);
      row.text[80] = '\0';
      rows.push_back(row);
    }
  }
  for (const Row& row : rows) {
    const double adjust = Layout12Money(row.text);
    const double after = row.income - adjust > 0 ? row.income - adjust : 0;
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "update NDATT set NDATT_KisoKojoKin = NDATT_AdjustKojoKin, NDATT_ShotokuChoseiKojoKin = %.4f, "
                  "NDATT_PayIncomeChoseiKojogoKin = %.4f where NDATT_ShainID = %d and NDATT_NenchoYY = %d",
                  adjust, after, static_cast<int>(row.shain), static_cast<int>(row.year));
    if (long r = convupg::Sql(sql); r < 0) return r;
  }
  if (long r = convupg::Sql("update NDATT set NDATT_ChoseiKojoTeishutsuYN = 1 where NDATT_NenchoYY >= 2020 and "
                           "NDATT_ShotokuChoseiKojoKin is not null and NDATT_ShotokuChoseiKojoKin > 0");
      r < 0)
    return r;
  return convupg::Sql("update NDATT set NDATT_AdjustKojoKin = 0, NDATT_Tekiyou4 = '' where NDATT_NenchoYY >= 2020");
}

long ClDataConvertProc::ConvNhkkV160000(long version) {
  if (long r = convupg::Sql(
          "update NHKKT set NHKKT_KisoKojoTeishutsuYN = 0, NHKKT_KisoKojoKin = 0, NHKKT_ChoseiKojoTekiyoJoken = 0, "
          "NHKKT_ChoseiKojoShaName = '', NHKKT_ChoseiKojoShaNameKana = '', NHKKT_ChoseiKojoShaRelation = '', "
          "NHKKT_ChoseiKojoShaBirthYMD = NULL, NHKKT_ChoseiKojoShaAddress = '', NHKKT_ChoseiKojoShaGokeiShotokuKin = 0, "
          "NHKKT_ChoseiKojoShaShogaiJotai = '', NHKKT_ShainPayIncomeSyotokuKin = -1, "
          "NHKKT_ShainPayIncomeSyotokuTenyuryoku = 0, NHKKT_KCompName3 = '', NHKKT_KKind3 = '', NHKKT_KPeriod3 = '', "
          "NHKKT_KKeiyakuName3 = '', NHKKT_KUketoriName3 = '', NHKKT_KRelationCode3 = 0, NHKKT_KRelationName3 = '', "
          "NHKKT_KHokenKind3 = 0, NHKKT_KPayKin3 = 0");
      r < 0)
    return r;
  // The other incomes of 2020 on are folded into the "other" totals (an
  // update of no rows when the table is empty).
  auto folded = [](const std::string& p) {
    return "(NHKKT_" + p + "BusinessIncomeKin - NHKKT_" + p + "BusinessKeihiKin) + " +
           Layout12Positive("NHKKT_" + p + "OddIncomeKin", "NHKKT_" + p + "OddKeihiKin") + " + " +
           Layout12Positive("NHKKT_" + p + "AllotmentIncomeKin", "NHKKT_" + p + "AllotmentKeihiKin") + " + (NHKKT_" +
           p + "PropertyIncomeKin - NHKKT_" + p + "PropertyKeihiKin) + NHKKT_" + p + "RetireSyotokuKin";
  };
  if (long r = convupg::Sql("update NHKKT set NHKKT_ShainExceptSyotokuKin = NHKKT_ShainExceptSyotokuKin + " +
                           folded("Shain") + ", NHKKT_ExceptSyotokuKin = NHKKT_ExceptSyotokuKin + " + folded("") +
                           " where NHKKT_NenchoYY >= 2020");
      r < 0)
    return r;
  if (version != 150000) return 0;
  return convupg::Sql(
      "update NHKKT set NHKKT_KisoKojoTeishutsuYN = 2, NHKKT_KisoKojoKin = 480000 where NHKKT_NenchoYY >= 2020");
}

long ClDataConvertProc::ConvLayoutV160100() {
  if (long r = ConvNt11V160100(); r < 0) return r;
  return ConvNt51V160100();
}

long ClDataConvertProc::ConvNt11V160100() {
  std::string sql =
      "update NT11T set NT11T_FuyoShinzokuCount = 0, NT11T_KafuKoName = '', NT11T_KoIgaiName = '', NT11T_JidoType = 0, "
      "NT11T_JidoCode = ''";
  for (int n = 1; n <= 20; ++n) {
    const std::string k = std::to_string(n);
    sql += ", NT11T_JidoName" + k + " = '', NT11T_JidoShotokuKin" + k + " = 0, NT11T_JidoChangeReasonMD" + k +
           " = 0, NT11T_JidoChangeReasonCode" + k + " = 0, NT11T_JidoChangeReason" + k + " = ''";
  }
  return convupg::Sql(sql + " where NT11T_NenchoYY >= 2021");
}

// The older statement emptied it as text; the column holds a number here.
long ClDataConvertProc::ConvNt51V160100() {
  return convupg::Sql("update NT51T set NT51T_KyojuWariaiJutakuTochi = 0 where NT51T_NenchoYY >= 2021");
}

// 13.00.00: list 35 (the non-resident mark) and list 20's leave before and
// after childbirth, history item 1030052 and one entry of it for every
// family member; each only where the company lacks it.
long ClDataConvertProc::ConvLayoutV130000(int merge) {
  if (merge == 0)
    if (long r = AddImdtV130000(); r < 0) return r;
  if (long r = AddHtdtV130000(); r < 0) return r;
  return AddSsimV130000();
}

long ClDataConvertProc::AddImdtV130000() {
  if (long r = convupg::AddListEntry(35, 1, 0, ""); r < 0) return r;
  if (long r = convupg::AddListEntry(35, 2, 1, "非居住者"); r < 0) return r;
  return convupg::AddListEntry(20, 5, 5, "産前産後休暇");
}

long ClDataConvertProc::AddHtdtV130000() { return convupg::AddFamilyItem(52, "非居住者", 10, 35); }

// The empty first entry of list 35, not the non-resident one; the row's
// list column holds 11 as the older program wrote it.
long ClDataConvertProc::AddSsimV130000() {
  return convupg::AddFamilyEntries(52, 10, 11, [](StSSIMINFO& rec) { rec.CodeValue1 = 1; });
}
