// The layout steps of the bands from 18.00.00 to 20.01.00: columns the
// newer versions added are reset, the housing-loan start dates move from
// the employee master into the year-end rows, the dependant list gains the
// two specified-relative entries, and the child-support levy is set up.
// Statements are whole std::strings; each one changes all its rows or none.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "upgrade/UpgradeRows.h"

namespace {

// "update T set a = v, b = v ..." over the named columns of T (prefix
// added), with an optional condition.
long Layout18Set(const char* table, const std::vector<std::string>& cols, const char* value,
                 const std::string& where = "") {
  std::vector<std::pair<std::string, std::string>> sets;
  for (const std::string& c : cols) sets.emplace_back(std::string(table) + "_" + c, value);
  return convupg::SetConstants(table, sets, where);
}

// Column names with the numbers from..to after a stem ("" for the first
// slot that has none).
std::vector<std::string> Layout18Slots(const std::string& stem, int from, int to, bool firstBare = false) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(stem + (firstBare && n == 1 ? "" : std::to_string(n)));
  return out;
}

}  // namespace

long ClDataConvertProc::ConvLayoutV180000(int) {
  if (long r = ConvNdatV180000(); r < 0) return r;
  if (long r = ConvNt31V180000(); r < 0) return r;
  return ConvNt51V180000();
}

long ClDataConvertProc::ConvNdatV180000() {
  std::vector<std::string> c = Layout18Slots("KojoTaishoku", 5, 9);
  for (const std::string& s : Layout18Slots("Under16Taishoku", 5, 7)) c.push_back(s);
  if (long r = Layout18Set("NDATT", c, "0"); r < 0) return r;
  return Layout18Set("NDATT", {"Over16TaishokuGUID"}, "''");
}

long ClDataConvertProc::ConvNt31V180000() {
  for (const char* k : {"KyosaiKeiyakuPayKin", "KojinNenkinPayKin"}) {
    const std::string s = k;
    if (long r = Layout18Set("NT31T", {"Before" + s, "KakoumuType" + s}, "0"); r < 0) return r;
    if (long r = Layout18Set("NT31T", {"ImportFile" + s, "OutFile" + s, "FileHash" + s}, "''"); r < 0) return r;
  }
  return Layout18Set("NT31T", {"SKakoumuType"}, "0", "NT31T_NenchoYY >= 2023");
}

long ClDataConvertProc::ConvNt51V180000() { return Layout18Set("NT51T", {"Tokureiumu"}, "1"); }

long ClDataConvertProc::ConvLayoutV180100(int) { return ConvShedV180100(); }

long ClDataConvertProc::ConvShedV180100() {
  std::vector<std::string> c = {"TaxReductionCount"};
  for (int n = 1; n <= 12; ++n)
    for (const char* s : {"PayDeductionPreTaxKin", "PayTaxReductionKin", "PayOrderRecord"})
      c.push_back(s + std::to_string(n));
  for (int n = 1; n <= 5; ++n)
    for (const char* s : {"BonusDeductionPreTaxKin", "BonusTaxReductionKin", "BonusOrderRecord"})
      c.push_back(s + std::to_string(n));
  return Layout18Set("SHEDT", c, "0");
}

long ClDataConvertProc::ConvLayoutV190000(int) {
  if (long r = ConvNdatV190000(); r < 0) return r;
  if (long r = ConvNt41V190000(); r < 0) return r;
  return ConvNt61V190000();
}

long ClDataConvertProc::ConvNdatV190000() {
  return Layout18Set("NDATT",
                     {"NenchoTaxReductionKin", "NenchoDeductionAfterTaxKin", "NenchoNonDeductionKin",
                      "NenchoTaxReductionCount", "FuyoNoChange", "NenchoTaxReductionCountTenyuryoku"},
                     "0");
}

long ClDataConvertProc::ConvNt41V190000() { return Layout18Set("NT41T", {"HaiguushaFixedTaxReductionType"}, "0"); }
long ClDataConvertProc::ConvNt61V190000() { return Layout18Set("NT61T", {"FixedTaxReductionType"}, "0"); }

long ClDataConvertProc::ConvLayoutV200000(int) {
  if (long r = ConvNdatV200000(); r < 0) return r;
  if (long r = ConvShedV200000(); r < 0) return r;
  if (long r = ConvNhuyV200000(); r < 0) return r;
  if (long r = ConvImdtV200000(); r < 0) return r;
  if (long r = ConvNt41V200000(); r < 0) return r;
  if (long r = ConvNt51V200000(); r < 0) return r;
  return ConvNt61V200000();
}

// The joined update of the older program as correlated subqueries: a slot
// goes over when the employee's start date is set and either its year is
// before the row's or the row has a loan balance.
long ClDataConvertProc::ConvNdatV200000() {
  std::string sql = "update NDATT set ";
  auto shed = [](const std::string& col) {
    return "(select SHEDT_" + col + " from SHEDT where SHEDT_ShainID = NDATT.NDATT_ShainID)";
  };
  auto taken = [&](const std::string& n) {
    const std::string start = shed("NenchoType" + n);
    return "coalesce(" + start + ", 0) <> 0 and (" + start + " / 10000 < NDATT_NenchoYY or NDATT_HouseLoanZandaka" +
           n + " > 0)";
  };
  const char* const slots[] = {"", "2", "3", "4", "5"};
  bool first = true;
  for (const char* target : {"StartHouseDay", "HouseType"})
    for (const char* n : slots) {
      const std::string from = std::string(target[0] == 'S' ? "NenchoType" : "HouseType") + n;
      const std::string to = std::string("NDATT_") + target + n;
      sql += (first ? "" : ", ") + to + " = case when " + taken(n) + " then " + shed(from) + " else " + to + " end";
      first = false;
    }
  if (long r = convupg::Sql(sql); r < 0) return r;
  return Layout18Set("NDATT",
                     {"Gen0_FuyoTokuteiShinzoku", "Gen1_FuyoTokuteiShinzoku_MD", "Gen1_FuyoTokuteiShinzoku_Num",
                      "Gen2_FuyoTokuteiShinzoku_MD", "Gen2_FuyoTokuteiShinzoku_Num", "FuyoTokuteiShinzokuCount1",
                      "FuyoTokuteiShinzokuCount2", "TokuteiTokubetsuKojoKin"},
                     "0");
}

long ClDataConvertProc::ConvShedV200000() {
  std::vector<std::string> c = Layout18Slots("NenchoType", 1, 5, true);
  for (const std::string& s : Layout18Slots("HouseType", 1, 5, true)) c.push_back(s);
  c.push_back("FuyoTokuteiShinzokuCount1");
  c.push_back("FuyoTokuteiShinzokuCount2");
  return Layout18Set("SHEDT", c, "0");
}

long ClDataConvertProc::ConvNhuyV200000() { return Layout18Set("NHUYT", {"TokuteiTokubetsuKojoKin"}, "0"); }

// List 11 gains the specified relatives before the elderly dependants.
// A failing existence check is an error, not a row found or missing.
long ClDataConvertProc::ConvImdtV200000() {
  ClTblAcr* t = ClTblAcr::Instance();
  struct Entry {
    int32_t sub, order;
    const char* name;
  };
  for (const Entry& e : {Entry{6, 3, "特定親族1"}, Entry{7, 4, "特定親族2"}})
    if (long r = convupg::AddListEntry(11, e.sub, e.order, e.name); r < 0) return r;
  for (const Entry& e : {Entry{4, 5, ""}, Entry{5, 6, ""}}) {
    StIMDTINFO rec{};
    rec.ItemID = 11;
    rec.SubID = e.sub;
    const long found = t->SearchImdtInfo(&rec);
    if (found < 0) return found;
    if (found == 0) continue;
    rec.DispOrder = e.order;
    if (long r = t->UpdateImdtInfo(&rec, 0); r < 0) return r;
  }
  return 0;
}

long ClDataConvertProc::ConvNt41V200000() {
  return Layout18Set("NT41T", {"HaiguushaFixedTaxReductionType"}, "0", "NT41T_NenchoYY >= 2025");
}
long ClDataConvertProc::ConvNt51V200000() { return Layout18Set("NT51T", {"SaikoKin1"}, "0", "NT51T_NenchoYY >= 2025"); }
long ClDataConvertProc::ConvNt61V200000() {
  return Layout18Set("NT61T", {"FixedTaxReductionType"}, "0", "NT61T_NenchoYY >= 2025");
}

long ClDataConvertProc::ConvLayoutV200100(int) {
  if (long r = ConvBhedV200100(); r < 0) return r;
  if (long r = ConvCompV200100(); r < 0) return r;
  if (long r = ConvHrhsV200100(); r < 0) return r;
  if (long r = ConvPhedV200100(); r < 0) return r;
  return ConvShedV200100();
}

long ClDataConvertProc::ConvBhedV200100() {
  return Layout18Set("BHEDT", {"KodomoShienKinShain", "KodomoShienKinCompany"}, "0");
}

// The child-support levy takes over the health insurance's rounding.
long ClDataConvertProc::ConvCompV200100() {
  return convupg::Sql(
      "update COMPT set COMPT_KodomoShienHasuu = COMPT_KenpoHasuu, COMPT_KodomoShienPayFutanRateShain = 1150, "
      "COMPT_KodomoShienPayFutanRateCompany = 1150, COMPT_KodomoShienBonusFutanRateShain = 1150, "
      "COMPT_KodomoShienBonusFutanRateCompany = 1150");
}

long ClDataConvertProc::ConvHrhsV200100() {
  return Layout18Set("HRHST", {"KodomoShienFutanRateShain", "KodomoShienFutanRateCompany"}, "0");
}
long ClDataConvertProc::ConvPhedV200100() {
  return Layout18Set("PHEDT", {"KodomoShienKinShain", "KodomoShienKinCompany"}, "0");
}
long ClDataConvertProc::ConvShedV200100() {
  return Layout18Set("SHEDT", {"KodomoShienKinShain", "KodomoShienKinCompany", "TaxFreeLimitParking"}, "0");
}
