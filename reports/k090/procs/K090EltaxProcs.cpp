// The salary-payment report's municipality lists; every argument is a
// bound parameter. Decisions they fix:
// - The employees are the year's complete year-end rows (tax table kind,
//   employee type, year-end kind and total pay set) not left out of the
//   tallies: the statutory summary's selection without its thresholds,
//   since every employee is reported to a municipality.
// - GetNormalSoukatuData: one row per distinct non-zero (prefecture,
//   municipality) of the summary sheet those employees are reported on,
//   joined to the municipality master (no master row, no summary row),
//   with the number of them reported there; by prefecture and
//   municipality.
// - GetDetailSoukatuData: those employees one row each, with name, birth
//   and retirement date and their municipality; by municipality and id.
// - GetShyainChousonData: the ids and retirement dates of those reported
//   to one municipality, by id.
// - GetPayPeriodHeads: an employee's pay headers of twelve pay months
//   (month, pay period start and end), by month: the pay period of the
//   year in one read rather than one a month.
// - GetLeftOutShain: every employee of the year (a year-end row of the
//   year or a pay month in From..To, not marked out of the tallies) with
//   the first reason the selections above leave them out (0 for none):
//   1 no 社員区分, 2 no year-end row, 3 an incomplete year-end row, and with
//   Eltax 1 also 4 no municipality pair or no master row of it; and 1 when
//   the master's address is empty, 2 when it is and the personnel record's
//   address history (section 1010) holds one.
// - GetEltaxShed, GetEltaxNdat: one employee's master, one employee's
//   year-end row of a year, by key, only the columns the records take
//   (an employee a call, the statement kept across calls).
// - GetHouteiSheds, GetHouteiNdats, GetHouteiPayHeads: the masters, the
//   year-end rows of a year (with the columns the e-Tax withholding slip
//   and its checks take) and the pay headers of fourteen named months of
//   the employees whose ids lie in From..To, by id (the headers by id and
//   month): the slips' rows a batch of employees a read.
// - GetEltaxSheds, GetEltaxNdats, GetEltaxPayHeads: the same lists of the
//   employees whose year-end row of the year is on one municipality pair
//   and whose ids lie in From..To; GetEltaxSpanSheds, ...SpanNdats and
//   ...SpanPayHeads those whose row lies from (Pref, Area, From) to
//   (ToPref, ToArea, To) in municipality pair and id order; each by id,
//   each row the employee's own, driven by the year-end rows'
//   municipality index, never a walk of the id range: the records of a
//   company's files a batch of employees a read, a batch running on over
//   the files.
// - GetEltaxAreas: the municipality master's rows (every column) that a
//   year-end row of the year names, by prefecture and municipality: the
//   company's files take their municipality's row from the one read.
// - GetLatePay: the pays (PayYM in From..To) and bonuses (the year's
//   counts, BonusFrom..BonusTo) whose taxable total or tax differs from
//   what the employee's year-end row of the year holds in that month's
//   place (NDATT_PayKinTaxation1-12, IncomeTaxKin1-12) or that bonus's
//   (BonusKinTaxation1-5, BonusIncomeTax1-5): the payments the year-end
//   totals lack, whenever either row was written; with their taxable
//   total, tax and pay date (PCLDT of the pay's group and year, BCLDT of
//   the year; none when the calendars hold none).
// - GetShainPaySum: one employee's taxable pays and their tax of the
//   pay months From..To, then of the bonuses BonusFrom..BonusTo: two rows.
// - GetShainTexts: the name, reading and address of each employee whose
//   complete year-end row of the year the filings take, by id.
#include "K090EltaxProcs.h"

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "db/procs.h"

namespace {

// The employees of the year whose municipality pair is set.
const char* const kK090EltaxReported =
    "FROM NDATT INNER JOIN SHEDT ON SHEDT.SHEDT_ShainID = NDATT.NDATT_ShainID "
    "INNER JOIN AREAT ON AREAT.AREAT_KenCode = NDATT.NDATT_SokatsuhyoGlobalAreaCode AND "
    "AREAT.AREAT_AreaCode = NDATT.NDATT_SokatsuhyoLocalAreaCode "
    "WHERE NDATT.NDATT_NenchoYY = @Year AND NDATT.NDATT_ZeihyoType IS NOT NULL AND SHEDT.SHEDT_ShainType IS NOT "
    "NULL AND NDATT.NDATT_NenchoType IS NOT NULL AND NDATT.NDATT_TotalPayTotal IS NOT NULL AND "
    "(NDATT.NDATT_SyukeiFlag = 0 OR NDATT.NDATT_SyukeiFlag IS NULL) AND "
    "COALESCE(NDATT.NDATT_SokatsuhyoGlobalAreaCode, 0) <> 0 AND COALESCE(NDATT.NDATT_SokatsuhyoLocalAreaCode, 0) <> 0";

std::string K090EltaxColumnList(const char* table, const std::vector<const char*>& columns) {
  std::string s;
  for (const char* c : columns) s += (s.empty() ? "" : ", ") + std::string(table) + "_" + c;
  return s;
}

void K090EltaxRegister() {
  using wpdb::RegisterSqlProcedure;
  RegisterSqlProcedure("kwen_sp_K090_GetEltaxShed", {"Shain"},
                       "SELECT " + K090EltaxColumnList("SHEDT", K090EltaxShedColumns()) +
                           " FROM SHEDT WHERE SHEDT_ShainID = @Shain");
  RegisterSqlProcedure("kwen_sp_K090_GetEltaxNdat", {"Year", "Shain"},
                       "SELECT " + K090EltaxColumnList("NDATT", K090EltaxNdatColumns()) +
                           " FROM NDATT WHERE NDATT_NenchoYY = @Year AND NDATT_ShainID = @Shain");
  RegisterSqlProcedure("kwen_sp_K090_GetHouteiSheds", {"From", "To"},
                       "SELECT " + K090EltaxColumnList("SHEDT", K090EltaxShedColumns()) +
                           " FROM SHEDT WHERE SHEDT_ShainID >= @From AND SHEDT_ShainID <= @To ORDER BY SHEDT_ShainID");
  RegisterSqlProcedure("kwen_sp_K090_GetHouteiNdats", {"Year", "From", "To"},
                       "SELECT " + K090EltaxColumnList("NDATT", K090HouteiNdatColumns()) +
                           " FROM NDATT WHERE NDATT_NenchoYY = @Year AND NDATT_ShainID >= @From AND NDATT_ShainID <= "
                           "@To ORDER BY NDATT_ShainID");
  // Each month named is a lookup on the headers' key (month, employee).
  RegisterSqlProcedure("kwen_sp_K090_GetHouteiPayHeads",
                       {"From", "To", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12", "M13",
                        "M14"},
                       "SELECT PHEDT_ShainID, PHEDT_PayYM, PHEDT_PayStartYMD, PHEDT_PayEndYMD FROM PHEDT WHERE "
                       "PHEDT_PayYM IN (@M1, @M2, @M3, @M4, @M5, @M6, @M7, @M8, @M9, @M10, @M11, @M12, @M13, @M14) "
                       "AND PHEDT_ShainID >= @From AND PHEDT_ShainID <= @To ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  // The year-end rows of one municipality pair of the year, by id; and
  // those from one (municipality pair, id) to another in the order of
  // their index (sorted by id then: the span is not in id order).
  const std::string onArea =
      "NDATT_NenchoYY = @Year AND NDATT_SokatsuhyoGlobalAreaCode = @Pref AND NDATT_SokatsuhyoLocalAreaCode = @Area "
      "AND NDATT_ShainID >= @From AND NDATT_ShainID <= @To";
  const std::string onSpan =
      "NDATT_NenchoYY = @Year AND (NDATT_SokatsuhyoGlobalAreaCode, NDATT_SokatsuhyoLocalAreaCode, NDATT_ShainID) >= "
      "(@Pref, @Area, @From) AND (NDATT_SokatsuhyoGlobalAreaCode, NDATT_SokatsuhyoLocalAreaCode, NDATT_ShainID) <= "
      "(@ToPref, @ToArea, @To)";
  const std::vector<std::string> months{"M1", "M2", "M3", "M4", "M5", "M6", "M7",
                                        "M8", "M9", "M10", "M11", "M12", "M13", "M14"};
  for (const auto& [kind, on, params] :
       {std::tuple<std::string, std::string, std::vector<std::string>>{"", onArea, {"Year", "Pref", "Area", "From", "To"}},
        {"Span", onSpan, {"Year", "Pref", "Area", "From", "ToPref", "ToArea", "To"}}}) {
    const std::string name = "kwen_sp_K090_GetEltax" + kind;
    RegisterSqlProcedure((name + "Sheds").c_str(), params,
                         "SELECT " + K090EltaxColumnList("SHEDT", K090EltaxShedColumns()) +
                             " FROM NDATT CROSS JOIN SHEDT WHERE SHEDT_ShainID = NDATT_ShainID AND " + on +
                             " ORDER BY NDATT_ShainID");
    RegisterSqlProcedure((name + "Ndats").c_str(), params,
                         "SELECT " + K090EltaxColumnList("NDATT", K090EltaxNdatColumns()) + " FROM NDATT WHERE " + on +
                             " ORDER BY NDATT_ShainID");
    std::vector<std::string> withMonths = params;
    withMonths.insert(withMonths.end(), months.begin(), months.end());
    RegisterSqlProcedure((name + "PayHeads").c_str(), withMonths,
                         "SELECT PHEDT_ShainID, PHEDT_PayYM, PHEDT_PayStartYMD, PHEDT_PayEndYMD FROM NDATT CROSS JOIN "
                         "PHEDT WHERE PHEDT_ShainID = NDATT_ShainID AND PHEDT_PayYM IN (@M1, @M2, @M3, @M4, @M5, @M6, "
                         "@M7, @M8, @M9, @M10, @M11, @M12, @M13, @M14) AND " +
                             on + " ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  }
  RegisterSqlProcedure("kwen_sp_K090_GetEltaxAreas", {"Year"},
                       "SELECT " + K090EltaxColumnList("AREAT", K090EltaxAreaColumns()) +
                           " FROM AREAT WHERE EXISTS (SELECT 1 FROM NDATT WHERE NDATT_NenchoYY = @Year AND "
                           "NDATT_SokatsuhyoGlobalAreaCode = AREAT_KenCode AND NDATT_SokatsuhyoLocalAreaCode = "
                           "AREAT_AreaCode) ORDER BY AREAT_KenCode, AREAT_AreaCode");
  const std::string from = kK090EltaxReported;
  RegisterSqlProcedure(
      "kwen_sp_A100_GetNormalSoukatuData", {"Year"},
      "SELECT AREAT.AREAT_KenCode, AREAT.AREAT_KenName, AREAT.AREAT_AreaCode, AREAT.AREAT_ShityosonName, "
      "COUNT(*) " +
          from +
          " GROUP BY AREAT.AREAT_KenCode, AREAT.AREAT_KenName, AREAT.AREAT_AreaCode, AREAT.AREAT_ShityosonName "
          "ORDER BY AREAT.AREAT_KenCode, AREAT.AREAT_AreaCode");
  RegisterSqlProcedure("kwen_sp_A100_GetDetailSoukatuData", {"Year"},
                       "SELECT NDATT.NDATT_ShainID, SHEDT.SHEDT_Name, SHEDT.SHEDT_BirthYMD, SHEDT.SHEDT_TaishokuYMD, "
                       "AREAT.AREAT_KenCode, AREAT.AREAT_KenName, AREAT.AREAT_AreaCode, AREAT.AREAT_ShityosonName " +
                           from +
                           " ORDER BY AREAT.AREAT_KenCode, AREAT.AREAT_AreaCode, NDATT.NDATT_ShainID");
  RegisterSqlProcedure("kwen_sp_K090_GetShyainChousonData", {"Year", "Pref", "Area"},
                       "SELECT NDATT.NDATT_ShainID, SHEDT.SHEDT_TaishokuYMD " + from +
                           " AND NDATT.NDATT_SokatsuhyoGlobalAreaCode = @Pref AND "
                           "NDATT.NDATT_SokatsuhyoLocalAreaCode = @Area ORDER BY NDATT.NDATT_ShainID");
  RegisterSqlProcedure(
      "kwen_sp_K090_GetLeftOutShain", {"Year", "From", "To", "Eltax"},
      "SELECT SHEDT.SHEDT_ShainID, SHEDT.SHEDT_Name, CASE WHEN SHEDT.SHEDT_ShainType IS NULL THEN 1 "
      "WHEN NDATT.NDATT_ShainID IS NULL THEN 2 WHEN NDATT.NDATT_ZeihyoType IS NULL OR NDATT.NDATT_NenchoType IS NULL "
      "OR NDATT.NDATT_TotalPayTotal IS NULL THEN 3 WHEN @Eltax = 1 AND (COALESCE(NDATT.NDATT_SokatsuhyoGlobalAreaCode, "
      "0) = 0 OR COALESCE(NDATT.NDATT_SokatsuhyoLocalAreaCode, 0) = 0 OR AREAT.AREAT_KenCode IS NULL) THEN 4 ELSE 0 "
      "END, CASE WHEN COALESCE(SHEDT.SHEDT_Address1, '') <> '' OR COALESCE(SHEDT.SHEDT_Address2, '') <> '' THEN 0 "
      "WHEN EXISTS (SELECT 1 FROM SSIMT WHERE SSIMT.SSIMT_ShainID = SHEDT.SHEDT_ShainID AND SSIMT.SSIMT_HistoryID = "
      "1010 AND SSIMT.SSIMT_DiscreteNo IN (1010032, 1010033) AND COALESCE(SSIMT.SSIMT_TextValue1, '') <> '') THEN 2 "
      "ELSE 1 END FROM SHEDT LEFT JOIN NDATT ON NDATT.NDATT_ShainID = SHEDT.SHEDT_ShainID AND NDATT.NDATT_NenchoYY = "
      "@Year LEFT JOIN AREAT ON AREAT.AREAT_KenCode = NDATT.NDATT_SokatsuhyoGlobalAreaCode AND "
      "AREAT.AREAT_AreaCode = NDATT.NDATT_SokatsuhyoLocalAreaCode WHERE (NDATT.NDATT_ShainID IS NOT NULL OR EXISTS "
      "(SELECT 1 FROM PHEDT WHERE PHEDT.PHEDT_ShainID = SHEDT.SHEDT_ShainID AND PHEDT.PHEDT_PayYM >= @From AND "
      "PHEDT.PHEDT_PayYM <= @To)) AND (NDATT.NDATT_SyukeiFlag = 0 OR NDATT.NDATT_SyukeiFlag IS NULL) "
      "ORDER BY SHEDT.SHEDT_ShainID");
  // The headers' period range is walked once, each header's year-end row
  // sought on its key (year, employee).
  const std::string lateJoin =
      " INNER JOIN NDATT ON NDATT.NDATT_ShainID = H.{T}_ShainID AND NDATT.NDATT_NenchoYY = @Year AND "
      "(NDATT.NDATT_SyukeiFlag = 0 OR NDATT.NDATT_SyukeiFlag IS NULL) INNER JOIN SHEDT ON SHEDT.SHEDT_ShainID = "
      "NDATT.NDATT_ShainID ";
  // What the year-end row holds in the place of a pay's month (a bonus's
  // count), and the calendars' date of it.
  auto held = [](const char* key, int places, const char* column) {
    std::string s = "COALESCE(CASE " + std::string(key) + " % 100";
    for (int n = 1; n <= places; ++n)
      s += " WHEN " + std::to_string(n) + " THEN NDATT.NDATT_" + column + std::to_string(n);
    return s + " END, 0)";
  };
  auto dated = [](const char* key, int places, const char* column) {
    std::string s = "CASE " + std::string(key) + " % 100";
    for (int n = 1; n <= places; ++n) s += " WHEN " + std::to_string(n) + " THEN " + column + std::to_string(n);
    return s + " END";
  };
  // One kind of payment: its rows whose amount or tax the row's place
  // does not hold, with the calendar's date of it.
  auto lacking = [&](int kind, const char* table, const char* key, int places, const std::string& calendar,
                     const char* date, const char* amount, const char* tax) {
    const std::string h = std::string("H.") + table + "_", k = h + key;
    std::string j = lateJoin;
    j.replace(j.find("{T}"), 3, table);
    return "SELECT NDATT.NDATT_ShainID, SHEDT.SHEDT_Name, " + std::to_string(kind) + ", " + k + ", COALESCE(" + h +
           "ShikyuKinTaxationTotal, 0), COALESCE(" + h + "IncomeTaxJisitu, 0), " + dated(k.c_str(), places, date) +
           " FROM " + table + " H" + j + "LEFT JOIN " + calendar + " WHERE " + k + " >= @" +
           (kind == 1 ? "From" : "BonusFrom") + " AND " + k + " <= @" + (kind == 1 ? "To" : "BonusTo") +
           " AND (COALESCE(" + h + "ShikyuKinTaxationTotal, 0) <> " + held(k.c_str(), places, amount) +
           " OR COALESCE(" + h + "IncomeTaxJisitu, 0) <> " + held(k.c_str(), places, tax) + ")";
  };
  RegisterSqlProcedure(
      "kwen_sp_K090_GetLatePay", {"Year", "From", "To", "BonusFrom", "BonusTo"},
      lacking(1, "PHEDT", "PayYM", 12,
              "PCLDT C ON C.PCLDT_GroupId = COALESCE(H.PHEDT_GroupID, 0) AND C.PCLDT_CurrentPayYear = @Year",
              "C.PCLDT_PayDate", "PayKinTaxation", "IncomeTaxKin") +
          " UNION ALL " +
          lacking(2, "BHEDT", "ShoriYearCount", 5, "BCLDT C ON C.BCLDT_ShoriYear = @Year", "C.BCLDT_BonusDate",
                  "BonusKinTaxation", "BonusIncomeTax") +
          " ORDER BY 1, 3, 4");
  RegisterSqlProcedure("kwen_sp_K090_GetShainPaySum", {"Shain", "From", "To", "BonusFrom", "BonusTo"},
                       "SELECT COALESCE(SUM(PHEDT_ShikyuKinTaxationTotal), 0), COALESCE(SUM(PHEDT_IncomeTaxJisitu), 0) "
                       "FROM PHEDT WHERE PHEDT_ShainID = @Shain AND PHEDT_PayYM >= @From AND PHEDT_PayYM <= @To "
                       "UNION ALL SELECT COALESCE(SUM(BHEDT_ShikyuKinTaxationTotal), 0), "
                       "COALESCE(SUM(BHEDT_IncomeTaxJisitu), 0) FROM BHEDT WHERE BHEDT_ShainID = @Shain AND "
                       "BHEDT_ShoriYearCount >= @BonusFrom AND BHEDT_ShoriYearCount <= @BonusTo");
  RegisterSqlProcedure("kwen_sp_K090_GetShainTexts", {"Year"},
                       "SELECT SHEDT.SHEDT_ShainID, SHEDT.SHEDT_Name, SHEDT.SHEDT_NameKana, SHEDT.SHEDT_Address1, "
                       "SHEDT.SHEDT_Address2 FROM NDATT INNER JOIN SHEDT ON SHEDT.SHEDT_ShainID = NDATT.NDATT_ShainID "
                       "WHERE NDATT.NDATT_NenchoYY = @Year AND NDATT.NDATT_ZeihyoType IS NOT NULL AND "
                       "SHEDT.SHEDT_ShainType IS NOT NULL AND NDATT.NDATT_NenchoType IS NOT NULL AND "
                       "NDATT.NDATT_TotalPayTotal IS NOT NULL AND (NDATT.NDATT_SyukeiFlag = 0 OR "
                       "NDATT.NDATT_SyukeiFlag IS NULL) ORDER BY SHEDT.SHEDT_ShainID");
  // The twelve months named one by one: each is a lookup on the key
  // (month, employee), never a walk of the months' rows.
  RegisterSqlProcedure("kwen_sp_K090_GetPayPeriodHeads",
                       {"Shain", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12"},
                       "SELECT PHEDT_PayYM, PHEDT_PayStartYMD, PHEDT_PayEndYMD FROM PHEDT WHERE PHEDT_PayYM IN (@M1, "
                       "@M2, @M3, @M4, @M5, @M6, @M7, @M8, @M9, @M10, @M11, @M12) AND PHEDT_ShainID = @Shain ORDER BY "
                       "PHEDT_PayYM");
}

}  // namespace

const std::vector<const char*>& K090EltaxShedColumns() {
  static const std::vector<const char*> c{"ShainID",   "Status",   "Address1", "Address2",    "Name",
                                          "NameKana",  "ShainType", "Sex",     "BirthYMD",    "NyushaYMD",
                                          "TaishokuYMD", "HutuuChyousyu", "GroupID"};
  return c;
}

const std::vector<const char*>& K090EltaxNdatColumns() {
  static const std::vector<const char*> c{
      "NenchoYY", "ShainID", "NenchoPayType", "NenchoType", "ZeihyoType", "NenchoPayKind", "TotalPayTotal",
      "TotalncomeTax", "KakuteiYearTaxKin", "YearTaxKin", "PayIncomeKojogoKin", "ShotokuChoseiKojoKin",
      "IncomeKojoKinTotal", "HonninIncomeKin", "ShinkokushoTeishutsuYN", "HaiguushaKojoType", "HaiguushaType",
      "HaiguushaKojoKin", "HaiguushaTokubetuKojoKin", "HaiguushaIncomeKin", "HaiguushaShogaisha",
      "HaiguushaName", "HaiguushaNameKana", "HaiguushaHikyojuKubun", "HaiguushaGUID", "FuyoTokuteiCount",
      "FuyoDokyoRoshinCount", "FuyoNotDokyoRosinCount", "FuyoIppanCount", "DokyoTokushoIppanCount",
      "DokyoTokushoTokuteiCount", "DokyoTokushoDokyoRosinCount", "DokyoTokushoNotDokyoRosinCount",
      "DokyoTokushoNenshoCount", "ShogaiTokubetsuCount", "ShogaiIppanCount", "NenshoCount", "HikyojuCount",
      "FuyoTokuteiShinzokuCount1", "FuyoTokuteiShinzokuCount2", "TotalShahoKin", "SinkokuShahoKin",
      "ShokiboKyosaiKin", "TotalShahoShokiboKin", "SeihoKoJoKin", "SonpoKojoKin", "KojinNenkinKin", "ChokiSonpo",
      "NewSeihoKin", "SeihoKin", "KaigoIryoKin", "NewKojinNenkinKin", "KokuminNenkinHoken", "KisoKojoKin",
      "KisoKojoTeishutsuYN", "ChoseiKojoTeishutsuYN", "TokuteiTokubetsuKojoKin", "HouseKojoKin",
      "HouseLoanKojoKanoKin", "HouseType", "HouseType2", "HouseLoanZandaka", "HouseLoanZandaka2",
      "HouseLoanZandaka3", "HouseLoanZandaka4", "HouseLoanZandaka5", "StartHouseDay", "StartHouseDay2",
      "StartHouseDay3", "StartHouseDay4", "StartHouseDay5", "MiseinenYN", "HonninKubunShogaiIppanYN",
      "HonninKubunRonenshaYN", "HonninKubunKafuYN", "HonninKubunKinroGakuseiYN", "ShiboTaishokuYN",
      "SaigaishaYN", "GaikokujinYN", "ZenshokuPayKinTotal", "ZenshokuShahoKinTotal", "ZenshokuIncomeTaxTotal",
      "TekiyouH28", "SokatsuhyoGlobalAreaCode", "SokatsuhyoLocalAreaCode", "KojoTaishoName1",
      "KojoTaishoName2", "KojoTaishoName3", "KojoTaishoName4", "KojoTaishoNameKana1", "KojoTaishoNameKana2",
      "KojoTaishoNameKana3", "KojoTaishoNameKana4", "KojoTaishoHikyojuKubun1", "KojoTaishoHikyojuKubun2",
      "KojoTaishoHikyojuKubun3", "KojoTaishoHikyojuKubun4", "KojoTaishoGUID1", "KojoTaishoGUID2",
      "KojoTaishoGUID3", "KojoTaishoGUID4", "KojoTaishoGUID5", "KojoTaishoGUID6", "KojoTaishoGUID7",
      "KojoTaishoGUID8", "KojoTaishoGUID9", "Under16Name1", "Under16Name2", "Under16Name3", "Under16Name4",
      "Under16NameKana1", "Under16NameKana2", "Under16NameKana3", "Under16NameKana4", "Under16HikyojuKubun1",
      "Under16HikyojuKubun2", "Under16HikyojuKubun3", "Under16HikyojuKubun4", "Under16GUID1", "Under16GUID2",
      "Under16GUID3", "Under16GUID4", "Under16GUID5", "Under16GUID6", "Under16GUID7", "Under16GUIDhaitoku"};
  return c;
}

const std::vector<const char*>& K090EltaxAreaColumns() {
  static const std::vector<const char*> c{"KenCode",         "AreaCode",        "CreateYMD",       "UpdateYMD",
                                          "AppliedStartYMD", "AppliedEndYMD",   "JichitaiCode",    "ShiteiBango",
                                          "KenName",         "ShityosonName",   "PayBankName",     "PayBankAddress1",
                                          "PayBankAddress2", "SpecialLevyNo"};
  return c;
}

const std::vector<const char*>& K090HouteiNdatColumns() {
  static const std::vector<const char*> c = [] {
    std::vector<const char*> v = K090EltaxNdatColumns();
    // The summary's pay total and the remarks the slip's checks read.
    for (const char* more : {"PayKinTaxationTotal", "BonusKinTaxationTotal", "AdjustPayTotal", "Tekiyou1", "Tekiyou2",
                             "Tekiyou3", "Tekiyou4", "Tekiyou5"})
      v.push_back(more);
    return v;
  }();
  return c;
}

void K090EltaxRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, K090EltaxRegister);
}
