// The steps of the band 5.00.00: the second detail-print settings, the
// year-end generation columns, the health-insurance premium split (its
// rates out of the old dialog settings, its parts on every pay and bonus
// header from April 2008), the address history items, the taxable mark of
// the bonus items and two print switches.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "procs/ConvProcs.h"
#include "upgrade/UpgradeRows.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

namespace {

// The rows of a statement as packed bytes of `size` each.
long Rows50000(const std::string& sql, ZAMBINDINFO* bind, unsigned long count, long size, std::vector<char>* out) {
  // Returns the number of rows, or the negative error of the call that failed. The caller's `size`
  // must reach past the last bound column, since rows lie `size` bytes apart in *out. An empty
  // result leaves *out empty, so check the count before reading from it.
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql.c_str(), bind, count, static_cast<long>(count * sizeof(ZAMBINDINFO)), &rows);
      r < 0)
    return r;
  out->assign(static_cast<size_t>(rows > 0 ? rows * size : 0), 0);
  if (rows > 0)
    if (long r = acr.GetRecordData(size, out->data(), rows); r < 0) return r;
  return rows > 0 ? rows : 0;
}

// Copies the bytes instead of casting the pointer, because packed columns can start at unaligned
// offsets, such as the dates at 45 or 12. There is no bounds check: offset plus sizeof(T) has to
// lie within the rows.
template <typename T>
T At50000(const std::vector<char>& rows, size_t offset) {
  T v{};
  std::memcpy(&v, rows.data() + offset, sizeof v);
  return v;
}

// A currency amount as statement text (four decimals).
std::string Money50000(CY v) {
  // CY counts ten-thousandths, so the value is split into whole part and remainder by 10000. The
  // sign is taken off first and written separately; otherwise an amount between -1 and 0 would get
  // its minus after the point. -12345678 gives -1234.5678 and -5000 gives -0.5000.
  const int64_t a = v.int64 < 0 ? -v.int64 : v.int64;
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%04lld", v.int64 < 0 ? "-" : "", static_cast<long long>(a / 10000),
                static_cast<long long>(a % 10000));
  return b;
}

// What the split needs of the company row.
struct Split50000 {
  // specType 0 means the company has no split, and ConvPhedV50000 and ConvBhedV50000 then stop
  // early. The zero defaults make a company without a row behave the same way.
  int32_t specType = 0, hasuu = 0;
  int32_t totalShain = 0, totalCompany = 0;
  // specific, base, adjust; employee then employer.
  int32_t shain[3] = {}, company[3] = {};
};

// The select order fixes the positions in v: type, rounding, two total rates, three employee
// rates, three employer rates. A column added or moved here shifts the indexes below. No COMPT row
// is no error: *s keeps its defaults and 0 is returned.
long ReadSplit50000(bool bonus, Split50000* s) {
  const std::string p = bonus ? "COMPT_Bonus" : "COMPT_Pay";
  const std::string sql = "select COMPT_SpecType, COMPT_KenpoHasuu, COMPT_Kenpo" + std::string(bonus ? "Bonus" : "Pay") +
                          "FutanRateShain, COMPT_Kenpo" + (bonus ? "Bonus" : "Pay") + "FutanRateCompany, " + p +
                          "SpecRateShain, " + p + "BaseRateShain, " + p + "AdjustRateShain, " + p +
                          "SpecRateCompany, " + p + "BaseRateCompany, " + p + "AdjustRateCompany from COMPT";
  ZAMBINDINFO bind[10];
  for (int i = 0; i < 10; ++i) bind[i] = {static_cast<uint16_t>(i * 4), DBTYPE_I4, 4};
  std::vector<char> rows;
  const long n = Rows50000(sql, bind, 10, 40, &rows);
  if (n < 0) return n;
  if (n == 0) return 0;
  int32_t v[10];
  std::memcpy(v, rows.data(), sizeof v);
  s->specType = v[0];
  s->hasuu = v[1];
  s->totalShain = v[2];
  s->totalCompany = v[3];
  for (int i = 0; i < 3; ++i) s->shain[i] = v[4 + i], s->company[i] = v[7 + i];
  return 0;
}

// The headers' initialising procedure, then the company's split.
long StartSplit50000(bool bonus, Split50000* s) {
  // Registration comes before the call, as in ConvSmd2tV50000. The initialising procedure runs
  // even when the company turns out to have no split, because the rates are read after it.
  ConvRegisterProcedures();
  ClDataAcr acr;
  if (long r = acr.CallSQLWrite(1, bonus ? "{call kwen_sp_CMN_SetInitDataBHEDT}" : "{call kwen_sp_CMN_SetInitDataPHEDT}", 0);
      r < 0)
    return r;
  return ReadSplit50000(bonus, s);
}

// Whole yen by the company's rounding of health-insurance amounts.
CY Round50000(_CDecimal a, int32_t hasuu) {
  // Settings 1 and 3 are passed on as rounding modes 1 and 3; any other value, 0 included, uses
  // mode 4. The second argument keeps no decimals.
  a.Round(hasuu == 1 ? 1 : hasuu == 3 ? 3 : 4, 0);
  return a.GetCY();
}

// B x (R / 1000) / 1000, never below 0.
_CDecimal Part50000(CY base, int32_t rate) {
  // Multiplying before dividing, in decimal, keeps the fraction for Round50000. A base of 300000
  // with rate 41000 gives 300000 x 41000 / 1000000 = 12300.
  _CDecimal a(base);
  a *= static_cast<__int64>(rate);
  a /= static_cast<__int64>(1000000);
  if (static_cast<double>(a) < 0) a = static_cast<__int64>(0);
  return a;
}

// One header's six parts (specific, base, adjust; employee then employer)
// recomputed from base B and the premiums; `parts` holds the stored ones
// and gets the new ones; `set` marks those computed.
void SplitHeader50000(const Split50000& s, CY base, const CY premium[2], CY parts[6], bool set[6]) {
  // The specific and adjust parts have to be settled before the base part, which is what remains
  // after both. A part whose rate is 0 keeps its stored amount, is not marked in `set`, and that
  // stored amount still enters the subtraction.
  for (int side = 0; side < 2; ++side) {
    const int32_t* rate = side == 0 ? s.shain : s.company;
    const int32_t total = side == 0 ? s.totalShain : s.totalCompany;
    CY* spec = &parts[side * 3 + 0];
    CY* basic = &parts[side * 3 + 1];
    CY* adjust = &parts[side * 3 + 2];
    if (rate[2] != 0) *adjust = Round50000(Part50000(base, rate[2]), s.hasuu), set[side * 3 + 2] = true;
    if (rate[0] != 0) *spec = Round50000(Part50000(base, rate[0]), s.hasuu), set[side * 3 + 0] = true;
    // Without a base rate the stored base part stays, even if the other two parts were recomputed.
    if (rate[1] == 0) continue;
    const int64_t sum = static_cast<int64_t>(rate[0]) + rate[1] + rate[2];
    _CDecimal b(static_cast<__int64>(0));
    // When the three rates add up to the total rate, the base part is the rest of the stored
    // premium, so rounding differences land in it and the parts still sum to the premium. Base
    // 300000, rates 16000 + 24000 + 1000 = 41000: specific 4800, adjust 300, and a premium of
    // 12300 leaves 7200.
    if (sum == total) {
      b = _CDecimal(premium[side]);
      b -= *spec;
      b -= *adjust;
    } else if (sum < total) {
      // Rates below the total cannot explain the whole premium, so the amount is worked out from
      // the base and their sum. Rates 16000 + 20000 + 0 on 300000 give 10800, less 4800 and a
      // stored adjust part of 0, so 6000. When the sum exceeds the total neither branch runs and
      // the base part becomes 0.
      b = _CDecimal(base);
      b *= static_cast<__int64>(sum);
      b /= static_cast<__int64>(1000000);
      b -= *spec;
      b -= *adjust;
      if (static_cast<double>(b) < 0) b = static_cast<__int64>(0);
    }
    *basic = Round50000(b, s.hasuu);
    set[side * 3 + 1] = true;
  }
}

// The headers a statement selects (key columns, base, the two premiums,
// the six parts in the order of SplitHeader50000), recomputed and the
// computed parts written back.
long SplitHeaders50000(const Split50000& s, const std::string& select, const char* table, const char* key1,
                       const char* key2) {
  // A row is two 4-byte keys and nine 8-byte amounts, 80 bytes in all: base at 8, premiums at 16
  // and 24, parts from 32. The select must deliver them in just this order, since binding goes by
  // position and not by name.
  ZAMBINDINFO bind[11] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  for (int i = 0; i < 9; ++i) bind[2 + i] = {static_cast<uint16_t>(8 + i * 8), DBTYPE_CY, 8};
  std::vector<char> rows;
  const long n = Rows50000(select, bind, 11, 80, &rows);
  if (n < 0) return n;
  // Same order as the parts in SplitHeader50000 and as the last six columns of HeaderColumns50000;
  // changing one of the three alone would write amounts into the wrong columns.
  static const char* const kParts[6] = {"HealthSpecKinShain",   "HealthBaseKinShain",   "HealthAdjustKinShain",
                                        "HealthSpecKinCompany", "HealthBaseKinCompany", "HealthAdjustKinCompany"};
  for (long i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 80;
    const CY base = At50000<CY>(rows, at + 8);
    const CY premium[2] = {At50000<CY>(rows, at + 16), At50000<CY>(rows, at + 24)};
    CY parts[6];
    for (int k = 0; k < 6; ++k) parts[k] = At50000<CY>(rows, at + 32 + k * 8);
    bool set[6] = {};
    SplitHeader50000(s, base, premium, parts, set);
    std::string sql;
    for (int k = 0; k < 6; ++k)
      if (set[k]) sql += (sql.empty() ? "" : ", ") + std::string(table) + "_" + kParts[k] + " = " + Money50000(parts[k]);
    // With all rates 0 nothing was computed, and an update with an empty set list would be no
    // valid statement.
    if (sql.empty()) continue;
    // key1 and key2 must name the first and second selected column, because their values are taken
    // from offsets 0 and 4. Together they must single out one header; otherwise its amounts would
    // be written to others too.
    sql = "update " + std::string(table) + " set " + sql + " where " + table + "_" + key1 + " = " +
          std::to_string(At50000<int32_t>(rows, at)) + " and " + table + "_" + key2 + " = " +
          std::to_string(At50000<int32_t>(rows, at + 4));
    if (long r = convupg::Sql(sql); r < 0) return r;
  }
  return 0;
}

// Yields the nine amount columns that follow the two keys. `base` is the one name that differs
// between pay and bonus headers.
std::string HeaderColumns50000(const char* table, const char* base) {
  std::string t = table;
  return t + "_" + base + ", " + t + "_KenpoKinShain, " + t + "_KenpoKinCompany, " + t + "_HealthSpecKinShain, " + t +
         "_HealthBaseKinShain, " + t + "_HealthAdjustKinShain, " + t + "_HealthSpecKinCompany, " + t +
         "_HealthBaseKinCompany, " + t + "_HealthAdjustKinCompany";
}

// The employees whose health insurance is split: not an officer's kind
// of work, insured, with the premium not entered by hand.
const char kSplitEmployees50000[] =
    "(select SHEDT_ShainID from SHEDT where SHEDT_ShugyoType < 32 and SHEDT_KenpoTenyuryoku = 0 and "
    "SHEDT_KenpoType <> 0)";

// The year-end dependant counts from the columns `c` names: the row's own
// or its employee's master row (none: nothing counted).
std::string Gen0Counts50000(bool master) {
  // The master's columns are read through a subquery per row, with 0 for an absent employee or a
  // NULL.
  auto c = [master](const char* name) {
    return master ? std::string("coalesce((select SHEDT_") + name + " from SHEDT where SHEDT_ShainID = NDATT_ShainID), 0)"
                  : std::string("NDATT_") + name;
  };
  std::string sql;
  // Spouse types 1 and 3 count as general, 2 and 4 as elderly; 3 and 4 add one to the disabled
  // count as well. Type 4 thus gives Ippan 0, Rojin 1 and one in Shogaisya. Cohabiting specially
  // disabled dependants are likewise counted twice on purpose of the columns: once in their age
  // class, once in Shogaisya.
  sql += "NDATT_Gen0_KojoHaigu_Ippan = case when " + c("HaiguushaType") + " in (1, 3) then 1 else 0 end";
  sql += ", NDATT_Gen0_KojoHaigu_Rojin = case when " + c("HaiguushaType") + " in (2, 4) then 1 else 0 end";
  sql += ", NDATT_Gen0_FuyoIppan = " + c("FuyoIppanCount") + " + " + c("DokyoTokushoIppanCount");
  sql += ", NDATT_Gen0_FuyoTokutei = " + c("FuyoTokuteiCount") + " + " + c("DokyoTokushoTokuteiCount");
  sql += ", NDATT_Gen0_RojinFuyo_Dokyo = " + c("FuyoDokyoRoshinCount") + " + " + c("DokyoTokushoDokyoRosinCount");
  sql += ", NDATT_Gen0_RojinFuyo_Sonota = " + c("FuyoNotDokyoRosinCount") + " + " + c("DokyoTokushoNotDokyoRosinCount");
  sql += ", NDATT_Gen0_Shogaisya = " + c("DokyoTokushoIppanCount") + " + " + c("DokyoTokushoTokuteiCount") + " + " +
         c("DokyoTokushoDokyoRosinCount") + " + " + c("DokyoTokushoNotDokyoRosinCount") + " + " +
         c("ShogaiIppanCount") + " + " + c("ShogaiTokubetsuCount") + " + case when " + c("HonninKubunShogaiIppanYN") +
         " in (1, 2) then 1 else 0 end + case when " + c("HaiguushaType") + " in (3, 4) then 1 else 0 end";
  return sql;
}

}  // namespace

long ClDataConvertProc::ConvSmd2tV50000() {
  ConvRegisterProcedures();
  // The text is bound at 8 with 9 bytes, yet the last number starts at 28; the bytes between are
  // unbound. The row size of 32 passed below follows from that last column.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 9}, {28, DBTYPE_I4, 4}};
  std::vector<char> rows;
  const long n = Rows50000("{call kwen_sp_CMN_GetDataForSMD2T}", bind, 4, 32, &rows);
  if (n < 0) return n;
  for (long i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 32;
    StSMD2INFO rec{};
    rec.Value1 = 4;
    rec.Value2 = At50000<int32_t>(rows, at);
    rec.Value3 = At50000<int32_t>(rows, at + 4);
    std::snprintf(rec.Text1, sizeof rec.Text1, "%.8s", rows.data() + at + 8);
    rec.Value4 = At50000<int32_t>(rows, at + 28);
    // A company of this version may hold the row already.
    StSMD2INFO probe = rec;
    const long found = ClTblAcr::Instance()->SearchSmd2Info(&probe);
    if (found < 0) return found;
    if (found > 0) continue;
    if (long w = ClTblAcr::Instance()->InsertSmd2Info(&rec, 0); w < 0) return w;
  }
  return 0;
}

long ClDataConvertProc::ConvNdatV50000() {
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  const std::string year = std::to_string(latest / 100);
  // All rows are zeroed first, and the counting statements below then fill generation 0. Run after
  // them, this would wipe their results.
  std::string clear = "update NDATT set NDATT_Tekiyou4 = ''";
  for (const char* c : {"Gen0_CreateYMD", "Gen0_KojoHaigu_Ippan", "Gen0_KojoHaigu_Rojin", "Gen0_FuyoIppan",
                        "Gen0_FuyoTokutei", "Gen0_RojinFuyo_Dokyo", "Gen0_RojinFuyo_Sonota", "Gen0_Shogaisya",
                        "Gen0_JyuKyuyo_Num", "Gen1_JyuKyuyo_MD", "Gen1_JyuKyuyo_Num"})
    clear += std::string(", NDATT_") + c + " = 0";
  // The generation-1 and -2 columns, as the definition orders them.
  static const char* const kGenerations[] = {
      "KojoHaigu_Ippan_MD", "KojoHaigu_Ippan", "KojoHaigu_Rojin_MD", "KojoHaigu_Rojin", "FuyoIppan_MD",
      "FuyoIppan_Num", "FuyoIppanSeinen_Num", "FuyoIppanNotSeinen_Num", "FuyoTokutei_MD", "FuyoTokutei_Num",
      "RojinFuyo_Dokyo_MD", "RojinFuyo_Dokyo_Num", "RojinFuyo_Sonota_MD", "RojinFuyo_Sonota_Num", "Shogaisya_MD",
      "Shogaisya_Num", "FuyoNensyo_MD", "FuyoNensyo_Num", "ShogaiIppanMD", "ShogaiIppanCount", "ShogaiTokubetsuMD",
      "ShogaiTokubetsuCount", "DokyoTokuMD", "DokyoTokuCount", "HonninKubunKafuMD", "HonninKubunKafuYN",
      "HonninKubunKinroGakuseiMD", "HonninKubunKinroGakuseiYN"};
  for (const char* g : {"Gen1_", "Gen2_"})
    for (const char* c : kGenerations) clear += std::string(", NDATT_") + g + c + " = 0";
  if (long r = convupg::Sql(clear); r < 0) return r;
  LONG today = 0;
  CConvYmd().GetNowDate(&today);
  const std::string created = "update NDATT set NDATT_Gen0_CreateYMD = " + std::to_string(today) + ", ";
  // Rows of other years and finalised rows are counted from their own columns, open rows of the
  // current year from the employee master. The year is the latest processing month without its
  // month: 200804 gives 2008.
  const std::string own = " where NDATT_NenchoYY <> " + year + " or NDATT_KakuteizumiFlag <> 0";
  const std::string master = " where NDATT_NenchoYY = " + year + " and NDATT_KakuteizumiFlag = 0";
  if (long r = convupg::Sql(created + Gen0Counts50000(false) + own); r < 0) return r;
  if (long r = convupg::Sql(created + Gen0Counts50000(true) + master); r < 0) return r;
  // Has to be a statement of its own: within one update the right-hand sides see the old column
  // values, here the zeros set above. The disabled count is left out, as those persons are already
  // in one of the six classes.
  return convupg::Sql(
      "update NDATT set NDATT_Gen0_JyuKyuyo_Num = NDATT_Gen0_KojoHaigu_Ippan + NDATT_Gen0_KojoHaigu_Rojin + "
      "NDATT_Gen0_FuyoIppan + NDATT_Gen0_FuyoTokutei + NDATT_Gen0_RojinFuyo_Dokyo + NDATT_Gen0_RojinFuyo_Sonota");
}

// Decides whether the company has a premium split and stores its rates, so it must run before
// ConvPhedV50000 and ConvBhedV50000, which read them from COMPT, and before DeleteDlgiV50000,
// which removes the settings read here. *outFlag is 1 when rates were carried over, otherwise 0.
long ClDataConvertProc::ChkDlgiV50000(long* outFlag, int merge) {
  if (!outFlag) return -10007;
  *outFlag = 0;
  bool present = false, nonZero = false;
  // Indexed by the entry number 1 to 8, so element 0 stays unused. Entries that are not found keep
  // rate 0.
  int32_t rate[9] = {};
  for (int32_t eda = 1; eda <= 8; ++eda) {
    StDLGIINFO rec{};
    rec.KinoNo = 2020;
    rec.Eda = eda;
    const long found = ClTblAcr::Instance()->SearchDlgiInfo(&rec);
    if (found < 0) return found;
    if (found == 0) continue;
    present = true;
    // A text that does not start with a number reads as 0.
    rate[eda] = static_cast<int32_t>(std::strtol(rec.SaveData, nullptr, 10));
    nonZero = nonZero || rate[eda] != 0;
  }
  // Settings that are all 0 count like no settings, and a merge does not carry them over. Both
  // cases take the branch that sets COMPT_SpecType and all twelve rates to 0, which turns the
  // header split off.
  const bool carry = merge == 0 && present && nonZero;
  std::string sql;
  if (carry) {
    *outFlag = 1;
    const struct {
      const char* column;
      int eda;
    } moved[] = {{"PaySpecRateShain", 1},   {"PayBaseRateShain", 2},   {"PaySpecRateCompany", 3},
                 {"PayBaseRateCompany", 4}, {"BonusSpecRateShain", 5}, {"BonusBaseRateShain", 6},
                 {"BonusSpecRateCompany", 7}, {"BonusBaseRateCompany", 8}};
    sql = "update COMPT set COMPT_SpecType = 1";
    for (const auto& m : moved) sql += std::string(", COMPT_") + m.column + " = " + std::to_string(rate[m.eda]);
    sql += ", COMPT_PayAdjustRateShain = 0, COMPT_PayAdjustRateCompany = 0, COMPT_BonusAdjustRateShain = 0, "
           "COMPT_BonusAdjustRateCompany = 0";
  } else {
    sql = "update COMPT set COMPT_SpecType = 0";
    for (const char* side : {"Pay", "Bonus"})
      for (const char* part : {"Spec", "Base", "Adjust"})
        for (const char* who : {"Shain", "Company"})
          sql += std::string(", COMPT_") + side + part + "Rate" + who + " = 0";
  }
  return convupg::Sql(sql);
}

// Recomputes pay headers from payment month 200804 on that were not entered by hand. The two keys
// PayYM and ShainID are selected first, in the order in which they are passed at the end.
long ClDataConvertProc::ConvPhedV50000() {
  Split50000 s;
  if (long r = StartSplit50000(false, &s); r < 0) return r;
  if (s.specType == 0) return 0;
  return SplitHeaders50000(s,
                           "select PHEDT_PayYM, PHEDT_ShainID, " + HeaderColumns50000("PHEDT", "KenpoHHG") +
                               " from PHEDT where PHEDT_TenyuryokuMode = 0 and PHEDT_PayPayYM >= 200804 and "
                               "PHEDT_ShainID in " +
                               kSplitEmployees50000 + " order by PHEDT_ShainID, PHEDT_PayYM",
                           "PHEDT", "PayYM", "ShainID");
}

long ClDataConvertProc::ConvBhedV50000() {
  Split50000 s;
  if (long r = StartSplit50000(true, &s); r < 0) return r;
  if (s.specType == 0) return 0;
  // The year, then the name and the payment date of each of its five bonuses.
  ZAMBINDINFO bind[11] = {{0, DBTYPE_I4, 4}};
  std::string sql = "select BCLDT_ShoriYear";
  for (int j = 0; j < 5; ++j) {
    bind[1 + j * 2] = {static_cast<uint16_t>(4 + j * 49), DBTYPE_STR, 41};
    bind[2 + j * 2] = {static_cast<uint16_t>(45 + j * 49), DBTYPE_DATE, 8};
    sql += ", BCLDT_BonusName" + std::to_string(j + 1) + ", BCLDT_BonusDate" + std::to_string(j + 1);
  }
  std::vector<char> years;
  const long n = Rows50000(sql + " from BCLDT where BCLDT_ShoriYear >= 2008 order by BCLDT_ShoriYear", bind, 11, 252,
                           &years);
  if (n < 0) return n;
  for (long i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 252;
    const int32_t year = At50000<int32_t>(years, at);
    for (int j = 0; j < 5; ++j) {
      const char* name = years.data() + at + 4 + j * 49;
      const double paid = At50000<double>(years, at + 45 + j * 49);
      // A slot without a name or date holds no bonus.
      if (name[0] == '\0' || paid == 0) continue;
      const COleDateTime d(paid);
      // The select limits by processing year alone, so the month is checked here: a bonus paid on
      // 31 March 2008 gives 200803 and is skipped, one paid on 1 April gives 200804 and is split.
      if (d.GetYear() * 100 + d.GetMonth() <= 200803) continue;
      // The header key is the year times 100 plus the bonus number from 1, not a month: the third
      // bonus of 2008 has 200803. Do not compare it with the payment month above.
      if (long r = SplitHeaders50000(s,
                                     "select BHEDT_ShoriYearCount, BHEDT_ShainID, " +
                                         HeaderColumns50000("BHEDT", "KenpoStandardBonusKin") +
                                         " from BHEDT where BHEDT_ShoriYearCount = " +
                                         std::to_string(year * 100 + j + 1) +
                                         " and BHEDT_TenyuryokuMode = 0 and BHEDT_ShainID in " + kSplitEmployees50000 +
                                         " order by BHEDT_ShainID",
                                     "BHEDT", "ShoriYearCount", "ShainID");
          r < 0)
        return r;
    }
  }
  return 0;
}

// The two dates are changed where they exist, the two addresses added where they are missing.
// FieldValue2 and FieldValue3 (0 and 10, 2 and 40) are the same pairs that ConvShedV50000 gives
// the employees' entries as ValueKind and ItemAttr2, so change them together.
long ClDataConvertProc::ConvHtdtV50000() {
  ClTblAcr* t = ClTblAcr::Instance();
  const struct {
    int32_t sub;
    const char* name;
  } dates[] = {{10, "入社日"}, {15, "退職日"}};
  for (const auto& d : dates) {
    StHTDTINFO rec{};
    rec.HistoryID = 1020;
    rec.SubID = d.sub;
    rec.DiscreteNo = 1020000 + d.sub;
    const long found = t->SearchHtdtInfo(&rec);
    if (found < 0) return found;
    if (found == 0) continue;
    // Name and the two field values are replaced in the record after the look-up, which is then
    // written back.
    std::snprintf(rec.Name, sizeof rec.Name, "%s", d.name);
    rec.FieldValue2 = 0;
    rec.FieldValue3 = 10;
    if (long w = t->UpdateHtdtInfo(&rec, 0); w < 0) return w;
  }
  const struct {
    int32_t sub;
    const char* name;
  } addresses[] = {{32, "住所１"}, {33, "住所２"}};
  for (const auto& a : addresses) {
    StHTDTINFO rec{};
    rec.HistoryID = 1020;
    rec.SubID = a.sub;
    rec.DiscreteNo = 1020000 + a.sub;
    // A failed look-up adds nothing.
    if (t->SearchHtdtInfo(&rec) != 0) continue;
    // Starts from an empty record again, so nothing the look-up may have left in it gets inserted.
    rec = StHTDTINFO{};
    rec.HistoryID = 1020;
    rec.SubID = a.sub;
    rec.DiscreteNo = 1020000 + a.sub;
    std::snprintf(rec.Name, sizeof rec.Name, "%s", a.name);
    rec.FieldValue2 = 2;
    rec.FieldValue3 = 40;
    if (long w = t->InsertHtdtInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

// Works in three steps on history 1020: adds empty address entries, moves the dates to the first
// of their month, then sets kind and attribute of the date entries. Employees missing from SHEDT
// get no address entries and are left out of the last statement.
long ClDataConvertProc::ConvShedV50000() {
  // The entries of the address items, for every entry number an employee
  // has of history 1020.
  std::vector<int32_t> orders;
  if (long r = convupg::IntPairs(
          "select distinct SSIMT_ShainID, SSIMT_DispOrder from SSIMT where SSIMT_HistoryID = 1020 and "
          "SSIMT_DispOrder >= 1 and SSIMT_ShainID in (select SHEDT_ShainID from SHEDT) order by SSIMT_ShainID, "
          "SSIMT_DispOrder",
          &orders);
      r < 0)
    return r;
  ClTblAcr* t = ClTblAcr::Instance();
  // The list is flat, employee and entry number in turn, hence the step of 2. An employee with
  // entries 1 and 2 gets up to four new rows, 32 and 33 for each.
  for (size_t i = 0; i + 1 < orders.size(); i += 2)
    for (int32_t sub : {32, 33}) {
      StSSIMINFO rec{};
      rec.ShainID = orders[i];
      rec.HistoryID = 1020;
      rec.SubID = sub;
      rec.DiscreteNo = 1020000 + sub;
      rec.DispOrder = orders[i + 1];
      StSSIMINFO probe = rec;
      // Skips an entry that exists and also one whose look-up failed.
      if (t->SearchSsimInfo(&probe) != 0) continue;
      rec.ValueKind = 2;
      rec.ItemAttr2 = 40;
      if (long w = t->InsertSsimInfo(&rec, 0); w < 0) return w;
    }
  // The two dates: from the first day of their month. The employees with
  // such rows are taken from the key first, so that their rows are found by
  // it and not by reading every history row.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_DATE, 8}};
  // The date lies at offset 12 of a 20-byte row, which At50000 can read although it is not
  // aligned.
  std::vector<char> rows;
  const long n = Rows50000(
      "select SSIMT_ShainID, SSIMT_DiscreteNo, SSIMT_DispOrder, SSIMT_DateValue1 from SSIMT where SSIMT_ShainID in "
      "(select SSIMT_ShainID from SSIMT where SSIMT_HistoryID = 1020) and SSIMT_HistoryID = 1020 and "
      "SSIMT_DiscreteNo in (1020010, 1020015) and SSIMT_DateValue1 is not null",
      bind, 4, 20, &rows);
  if (n < 0) return n;
  for (long i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 20;
    const double stored = At50000<double>(rows, at + 12);
    if (stored == 0) continue;
    const COleDateTime d(stored);
    // Dates already on the first need no update; 15 April 2008 becomes 1 April 2008.
    if (d.GetDay() == 1) continue;
    COleDateTime firstDay;
    firstDay.SetDate(d.GetYear(), d.GetMonth(), 1);
    StSSIMINFO rec{};
    rec.ShainID = At50000<int32_t>(rows, at);
    rec.HistoryID = 1020;
    rec.DiscreteNo = At50000<int32_t>(rows, at + 4);
    // The item number is 1020000 plus the sub number, so 1020015 gives back 15.
    rec.SubID = rec.DiscreteNo - 1020000;
    rec.DispOrder = At50000<int32_t>(rows, at + 8);
    // The record is looked up by its keys before the date is replaced and the whole record goes to
    // the update. An entry not found, or a failed look-up, is passed over.
    if (t->SearchSsimInfo(&rec) <= 0) continue;
    rec.DateValue1 = firstDay.m_dt;
    if (long w = t->UpdateSsimInfo(&rec, 0); w < 0) return w;
  }
  return convupg::Sql(
      "update SSIMT set SSIMT_ValueKind = 0, SSIMT_ItemAttr2 = 10 where SSIMT_HistoryID = 1020 and SSIMT_DiscreteNo "
      "in (1020010, 1020015) and SSIMT_ShainID in (select SHEDT_ShainID from SHEDT)");
}

// Removes the eight settings ChkDlgiV50000 reads, so it has to come after it. The results of the
// deletes are not examined and 0 is returned in any case.
long ClDataConvertProc::DeleteDlgiV50000() {
  for (int32_t eda = 1; eda <= 8; ++eda) {
    StDLGIINFO rec{};
    rec.KinoNo = 2020;
    rec.Eda = eda;
    ClTblAcr::Instance()->DeleteDlgiInfo(&rec, 0);
  }
  return 0;
}

// Flag 1 switches PRIFT_KenpoUchiwakePrintYN off and any other value switches it on;
// PRIFT_RuikeiPrintYN is set to 1 either way.
long ClDataConvertProc::ConvPrifV50000(long flag) {
  return convupg::Sql(flag == 1 ? "update PRIFT set PRIFT_RuikeiPrintYN = 1, PRIFT_KenpoUchiwakePrintYN = 0"
                                : "update PRIFT set PRIFT_RuikeiPrintYN = 1, PRIFT_KenpoUchiwakePrintYN = 1");
}

// Gives the same result as ConvPrifV50000 with a flag other than 1.
long ClDataConvertProc::ConvPrifMergeV50000() {
  return convupg::Sql("update PRIFT set PRIFT_RuikeiPrintYN = 1, PRIFT_KenpoUchiwakePrintYN = 1");
}

// An item's mark follows its header when that header has at most one kind of total: taxable 50000
// and tax-free 0 give 1, taxable 0 and tax-free 30000 give 0, and so do two zeros. The exists
// condition also keeps out items without a header, for which the subquery would give NULL.
long ClDataConvertProc::ConvBskjV50000() {
  // Headers with both totals keep their items' marks.
  return convupg::Sql(
      "update BSKJT set BSKJT_TaxationYN = (select case when BHEDT_ShikyuKinTaxationTotal <> 0 then 1 else 0 end "
      "from BHEDT where BHEDT_ShoriYearCount = BSKJT_ShoriYearCount and BHEDT_ShainID = BSKJT_ShainId) where exists "
      "(select BHEDT_ShainID from BHEDT where BHEDT_ShoriYearCount = BSKJT_ShoriYearCount and BHEDT_ShainID = "
      "BSKJT_ShainId and (BHEDT_ShikyuKinTaxationTotal = 0 or BHEDT_ShikyuKinTaxFreeTotal = 0))");
}
