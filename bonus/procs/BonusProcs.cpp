// Stored procedures of the bonus tables. Portable SQL with bound parameters;
// every date-time parameter is listed in `dates`, so that 'YYYY/MM/DD' and
// '%Y-%m-%d %H:%M:%S' both arrive in the stored form, and ZeroDate() makes
// the automation date's zero (1899-12-30) the stored "no date".
//
// Where the callers leave the rule open, the choices are written beside the
// procedure. An open round's employees are those of the employee master
// hired on or before the pay date and not gone before it (TaishokuYMD empty
// or on or after the pay date); a processed round shows the employees with
// a header. Headers of an open round held by employees outside that range
// make the deletion list.
#include "BonusProcs.h"

#include <mutex>
#include <string>
#include <vector>

#include "R020Procs.h"
#include "TblDef.h"
#include "db/procs.h"

namespace {

std::string Cols(const char* code) { return BonusColumns(code); }

std::string ZeroDate(const char* param) { return std::string("NULLIF(@") + param + ", '1899-12-30 00:00:00')"; }

// The list form's procedures that do what a ledger procedure does: one
// definition, registered under both names (ledger name, list-form name).
const char* const kSharedWithList[][2] = {
    {"CheckShainInfo", "CheckShainInfo"},         {"CheckOldShoyoData", "CheckOldShoyoData"},
    {"CheckFutureBhedInfo", "CheckFutureBhedInfo"}, {"GetBonusFutureCount", "GetBonusFutureCount"},
    {"ReadNenchoStaffIdx", "ReadNenchoStaffIdx"},
    {"ReadPayCalendar", "ReadPayCalendar"},       {"GetBcldData", "GetBcldData"},
    {"GetBskjItem", "GetBskjItem"},               {"GetBkinItem", "GetBkinItem"},
    {"ReadPhedPrevKazei", "ReadPhedPrevKazei"},   {"ReadBhedKonkaiHasuu", "ReadBhedKonkaiHasuu"},
    {"ReadPhedKonkaiHasuu", "ReadPhedKonkaiHasuu"},
    {"DeleteBskuInfo", "DeleteBskuInfo"},         {"DeleteBkojInfo", "DeleteBkojInfo"},
    {"DeleteBkinInfo", "DeleteBkinInfo"},         {"DeleteBbnkInfo", "DeleteBbnkInfo"},
    {"DeleteBhedFuture", "DeleteBhedFuture"},     {"DeleteBskjFuture", "DeleteBskjFuture"},
    {"DeleteBkinFuture", "DeleteBkinFuture"},     {"DeleteBbnkFuture", "DeleteBbnkFuture"},
    {"DeleteYearCountShain", "DeleteYearCountShain"}, {"UpdateBcntSumi", "UpdateBcntSumi"}};

void Reg(const char* name, std::vector<std::string> params, std::string sql, std::vector<std::string> dates = {}) {
  wpdb::Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.sql = std::move(sql);
  p.dates = std::move(dates);
  wpdb::RegisterProcedure(p);
  const std::string ledger = "kwen_sp_R020_";
  if (p.name.compare(0, ledger.size(), ledger) != 0) return;
  for (const auto& pair : kSharedWithList)
    if (p.name.substr(ledger.size()) == pair[0]) {
      p.name = std::string("kwen_sp_R030_") + pair[1];
      wpdb::RegisterProcedure(p);
    }
}

const char* const kStaffCols =
    "SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_BasepayType, SHEDT_ShugyoType, SHEDT_ZeihyoType, SHEDT_GroupID";
const char* const kHasHeader =
    "EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = SHEDT_ShainID)";
}  // namespace

const char* const kBonusOnRoll =
    "((SHEDT_NyushaYMD IS NULL OR SHEDT_NyushaYMD <= @PayDate) AND (SHEDT_TaishokuYMD IS NULL OR SHEDT_TaishokuYMD "
    ">= @PayDate))";

namespace {

void StaffLists() {
  const std::string open = std::string("SELECT ") + kStaffCols + " FROM SHEDT WHERE " + kBonusOnRoll;
  const std::string done = std::string("SELECT ") + kStaffCols + " FROM SHEDT WHERE " + kHasHeader;
  // Print lists: variant 3 every employee with a header of the round,
  // variant 4 those whose header is locked (calculation confirmed).
  const std::string print3 = done;
  const std::string print4 = std::string("SELECT ") + kStaffCols +
                             " FROM SHEDT WHERE EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount "
                             "AND BHEDT_ShainID = SHEDT_ShainID AND BHEDT_Lock = 1)";
  const char* byId = " ORDER BY SHEDT_ShainID";
  const char* byBumon = " ORDER BY SHEDT_BumonID, SHEDT_ShainID";
  const std::vector<std::string> ps = {"YearCount", "PayDate"};
  Reg("kwen_sp_R020_FindStaffIdx3", ps, open + byId, {"PayDate"});
  Reg("kwen_sp_R020_FindStaffIdx4", ps, done + byId, {"PayDate"});
  Reg("kwen_sp_R020_FindStaffIdx3ByBumonID", ps, open + byBumon, {"PayDate"});
  Reg("kwen_sp_R020_FindStaffIdx4ByBumonID", ps, done + byBumon, {"PayDate"});
  Reg("kwen_sp_R020_FindPrintStaffIdx3ByBumonID", ps, print3 + byBumon, {"PayDate"});
  Reg("kwen_sp_R020_FindPrintStaffIdx4ByBumonID", ps, print4 + byBumon, {"PayDate"});
  // Deletion list: headers of the round held by employees out of range.
  Reg("kwen_sp_R020_FindDeleteStaffIdx", ps,
      std::string("SELECT SHEDT_ShainID, SHEDT_Name, SHEDT_NyushaYMD, BHEDT_Lock FROM BHEDT JOIN SHEDT ON "
                  "SHEDT_ShainID = BHEDT_ShainID WHERE BHEDT_ShoriYearCount = @YearCount AND NOT ") +
          kBonusOnRoll + " ORDER BY SHEDT_ShainID",
      {"PayDate"});
  // Year-end adjustments of the year that are confirmed.
  Reg("kwen_sp_R020_ReadNenchoStaffIdx", {"Year"},
      "SELECT NDATT_ShainID FROM NDATT WHERE NDATT_NenchoYY = @Year AND NDATT_KakuteizumiFlag = 1 ORDER BY "
      "NDATT_ShainID");
  Reg("kwen_sp_R020_CheckShainInfo", {}, "SELECT " + Cols("SHED") + " FROM SHEDT");
}

void EmployeeReads() {
  Reg("kwen_sp_R020_ReadShedInfo", {"ShainID"}, "SELECT " + Cols("SHED") + " FROM SHEDT WHERE SHEDT_ShainID = @ShainID");
  // Standing amounts: payment items (kind 2) and deduction items (kind 3)
  // of the master; the standard rows are the system items of the master.
  const std::string sskj = "SELECT " + Cols("SSKJ") + " FROM SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId WHERE " +
                           "SSKJT_ShainId = @ShainID AND ";
  Reg("kwen_sp_R020_ReadSskuInfo", {"ShainID"}, sskj + "ITEMT_ItemType = 2 ORDER BY SSKJT_ItemId");
  Reg("kwen_sp_R020_ReadSkojInfo", {"ShainID"}, sskj + "ITEMT_ItemType = 3 ORDER BY SSKJT_ItemId");
  // The small-scale mark of an item, one row.
  Reg("kwen_sp_R020_GetItemShokibo", {"ItemID"}, "SELECT ITEMT_ShahoShokiboYN FROM ITEMT WHERE ITEMT_ItemID = @ItemID");
  Reg("kwen_sp_R020_ReadPhedPrevKazei", {"PayYM", "ShainID"},
      "SELECT PHEDT_TaxTaishou FROM PHEDT WHERE PHEDT_PayYM = @PayYM AND PHEDT_ShainID = @ShainID");
  // The employee's latest bonus up to this one: its year-count, the
  // fraction it carried in and the fraction it leaves.
  Reg("kwen_sp_R020_ReadBhedKonkaiHasuu", {"YearCount", "ShainID"},
      "SELECT BHEDT_ShoriYearCount, BHEDT_PrevHasuKin, BHEDT_CurrentHasuKin FROM BHEDT WHERE BHEDT_ShainID = "
      "@ShainID AND BHEDT_ShoriYearCount <= @YearCount ORDER BY BHEDT_ShoriYearCount DESC LIMIT 1");
  Reg("kwen_sp_R020_ReadPhedKonkaiHasuu", {"PayYM", "ShainID"},
      "SELECT PHEDT_PayYM, PHEDT_PrevHasuKin, PHEDT_CurrentHasuKin FROM PHEDT WHERE PHEDT_PayYM = @PayYM AND "
      "PHEDT_ShainID = @ShainID AND PHEDT_CurrentHasuKin <> 0");
  // The pay calendars of the group from the year of the date on.
  Reg("kwen_sp_R020_ReadPayCalendar", {"FromDate", "GroupID"},
      "SELECT " + Cols("PCLD") +
          " FROM PCLDT WHERE PCLDT_GroupId = @GroupID AND PCLDT_CurrentPayYear >= CAST(SUBSTR(@FromDate, 1, 4) AS "
          "INTEGER) ORDER BY PCLDT_CurrentPayYear",
      {"FromDate"});
}

void BonusReads() {
  const std::vector<std::string> key = {"YearCount", "ShainID"};
  const char* bhedKey = " WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = @ShainID";
  Reg("kwen_sp_R020_CheckBhedInfo", key, std::string("SELECT 1 FROM BHEDT") + bhedKey);
  Reg("kwen_sp_R020_CheckBhedLock", key, std::string("SELECT BHEDT_Lock FROM BHEDT") + bhedKey);
  Reg("kwen_sp_R020_CheckFutureBhedInfo", key,
      "SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount > @YearCount AND BHEDT_ShainID = @ShainID LIMIT 1");
  Reg("kwen_sp_R020_GetBonusFutureCount", {"YearCount"},
      "SELECT COUNT(*) FROM BHEDT WHERE BHEDT_ShoriYearCount > @YearCount");
  const std::string bskj = "SELECT " + Cols("BSKJ") +
                           " FROM BSKJT WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ShainId = @ShainID";
  Reg("kwen_sp_R020_GetBskjItem", {"YearCount", "ShainID", "ItemID"}, bskj + " AND BSKJT_ItemId = @ItemID");
  const std::string bkin = "SELECT " + Cols("BKIN") +
                           " FROM BKINT WHERE BKINT_ShoriYearCount = @YearCount AND BKINT_ShainId = @ShainID";
  Reg("kwen_sp_R020_GetBkinItem", {"YearCount", "ShainID", "ItemID"}, bkin + " AND BKINT_KintaiId = @ItemID");
  // Newest year first: walked with each year's rounds 5 down to 1, the
  // rounds met before the current one are the later ones.
  Reg("kwen_sp_R020_GetBcldData", {},
      "SELECT BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3, BCLDT_BonusDate4, "
      "BCLDT_BonusDate5 FROM BCLDT ORDER BY BCLDT_ShoriYear DESC");
  // Headers of that round (an older round than the latest has data).
  Reg("kwen_sp_R020_CheckOldShoyoData", {"YearCount"},
      "SELECT " + Cols("BHED") + " FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount");
}

void BonusWrites() {
  const std::vector<std::string> key = {"YearCount", "ShainID"};
  // The row inserts and the single-round deletes are the shared library's
  // (R020RegisterSlipProcedures): the past bonus ledger copies rows too.
  const char* bskj = "DELETE FROM BSKJT WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ShainId = @ShainID";
  Reg("kwen_sp_R020_DeleteBskuInfo", key, std::string(bskj) + " AND BSKJT_ItemType = 2");
  Reg("kwen_sp_R020_DeleteBkojInfo", key, std::string(bskj) + " AND BSKJT_ItemType = 3");
  Reg("kwen_sp_R020_DeleteBkinInfo", key,
      "DELETE FROM BKINT WHERE BKINT_ShoriYearCount = @YearCount AND BKINT_ShainId = @ShainID");
  Reg("kwen_sp_R020_DeleteBbnkInfo", key,
      "DELETE FROM BBNKT WHERE BBNKT_ShoriYearCount = @YearCount AND BBNKT_ShainId = @ShainID");
  struct Tbl {
    const char *name, *table;
  };
  const Tbl tables[] = {{"Bhed", "BHEDT"}, {"Bskj", "BSKJT"}, {"Bkin", "BKINT"}, {"Bbnk", "BBNKT"}};
  for (const Tbl& t : tables) {
    std::string where = std::string(" WHERE ") + t.table + "_ShainID = @ShainID AND " + t.table + "_ShoriYearCount ";
    Reg(("kwen_sp_R020_Delete" + std::string(t.name) + "Future").c_str(), key,
        std::string("DELETE FROM ") + t.table + where + "> @YearCount");
  }
  Reg("kwen_sp_R020_DeleteYearCountShain", key,
      "DELETE FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = @ShainID; DELETE FROM BSKJT "
      "WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ShainId = @ShainID; DELETE FROM BKINT WHERE "
      "BKINT_ShoriYearCount = @YearCount AND BKINT_ShainId = @ShainID; DELETE FROM BBNKT WHERE BBNKT_ShoriYearCount = "
      "@YearCount AND BBNKT_ShainId = @ShainID");
  Reg("kwen_sp_R020_UpdateBcntSumi", {"Now", "YearCount"},
      "UPDATE BCNTT SET BCNTT_BonusCountSub = @YearCount, BCNTT_UpdateYMD = @Now", {"Now"});
}

void Settings() {
  std::string bcld = "SELECT BCLDT_ShoriYear";
  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    bcld += ", BCLDT_BonusName" + k + ", BCLDT_BonusDate" + k + ", BCLDT_BonusSetting" + k;
    // A year's calendar row is made on its first bonus.
    Reg(("kwen_sp_R010_UpdateBonusData" + k).c_str(), {"Year", "Name", "PayDate", "Now"},
        "INSERT INTO BCLDT (" + Cols("BCLD") +
            ") SELECT @Year, @Now, NULL, '', NULL, 0, '', NULL, 0, '', NULL, 0, '', NULL, 0, '', NULL, 0 WHERE NOT "
            "EXISTS (SELECT 1 FROM BCLDT WHERE BCLDT_ShoriYear = @Year); UPDATE BCLDT SET BCLDT_BonusName" + k +
            " = @Name, BCLDT_BonusDate" + k + " = " + ZeroDate("PayDate") + ", BCLDT_UpdateYMD = @Now WHERE "
            "BCLDT_ShoriYear = @Year",
        {"PayDate", "Now"});
    Reg(("kwen_sp_R010_UpdateShoriJokyo" + k).c_str(), {"Year", "Now", "Status"},
        "UPDATE BCLDT SET BCLDT_BonusSetting" + k + " = @Status, BCLDT_UpdateYMD = @Now WHERE BCLDT_ShoriYear = @Year",
        {"Now"});
  }
  Reg("kwen_sp_R010_GetBcldData", {}, bcld + " FROM BCLDT ORDER BY BCLDT_ShoriYear");
  // The counter row is made on the first round.
  const std::string counter =
      "INSERT INTO BCNTT (BCNTT_CreateYMD, BCNTT_UpdateYMD, BCNTT_BonusCountSub, BCNTT_CurrentBonusCount) SELECT @Now, "
      "NULL, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM BCNTT); ";
  Reg("kwen_sp_R010_UpdateBcnt", {"YearCount", "Now"},
      counter + "UPDATE BCNTT SET BCNTT_CurrentBonusCount = @YearCount, BCNTT_UpdateYMD = @Now", {"Now"});
  // After a deletion the processed mark cannot stay beyond the current round.
  Reg("kwen_sp_R010_UpdateBcnt2", {"YearCount", "Now"},
      counter +
          "UPDATE BCNTT SET BCNTT_CurrentBonusCount = @YearCount, BCNTT_BonusCountSub = CASE WHEN "
          "BCNTT_BonusCountSub > @YearCount THEN @YearCount ELSE BCNTT_BonusCountSub END, BCNTT_UpdateYMD = @Now",
      {"Now"});
  // Choosing a round locks the headers of the rounds before it.
  Reg("kwen_sp_R010_UpdateBhedBonusLock", {"YearCount", "Now"},
      "UPDATE BHEDT SET BHEDT_Lock = 1, BHEDT_UpdateYMD = @Now WHERE BHEDT_ShoriYearCount < @YearCount AND BHEDT_Lock "
      "<> 1",
      {"Now"});
  Reg("kwen_sp_R010_GetPcldData", {"Year"},
      "SELECT PCLDT_PayDate1, PCLDT_PayDate2, PCLDT_PayDate3, PCLDT_PayDate4, PCLDT_PayDate5, PCLDT_PayDate6, "
      "PCLDT_PayDate7, PCLDT_PayDate8, PCLDT_PayDate9, PCLDT_PayDate10, PCLDT_PayDate11, PCLDT_PayDate12 FROM PCLDT "
      "WHERE PCLDT_CurrentPayYear = @Year ORDER BY PCLDT_GroupId");
  Reg("kwen_sp_R010_GetPcntData", {}, "SELECT PCNTT_CurrentPayDate FROM PCNTT ORDER BY PCNTT_GroupId");
  Reg("kwen_sp_R010_SearchBhedData", {"YearCount"},
      "SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount ORDER BY BHEDT_ShainID");
  // The old-age deduction check: employees still marked for the deduction
  // that was abolished from 2005, in service (open round) or with a header
  // of the round (processed round).
  Reg("kwen_sp_R010_FindStaffIdx1", {"YearCount"},
      std::string("SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_HonninKubunRonenshaYN = 1 AND (SHEDT_TaishokuYMD IS "
                  "NULL OR EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = "
                  "SHEDT_ShainID))"));
  Reg("kwen_sp_R010_FindStaffIdx2", {"YearCount"},
      "SELECT BHEDT_ShainID FROM BHEDT JOIN SHEDT ON SHEDT_ShainID = BHEDT_ShainID WHERE BHEDT_ShoriYearCount = "
      "@YearCount AND SHEDT_HonninKubunRonenshaYN = 1");
  // Age checks: employees in service on the pay date whose birth date puts
  // them past the boundary, in the class that the boundary changes.
  std::string age = "SELECT SHEDT_ShainID, SHEDT_Name, SHEDT_BirthYMD, SHEDT_KenpoType, SHEDT_KaigoType, "
                    "SHEDT_KoseiType";
  // The other 65 columns carry nothing here; 30 and 31 are texts.
  for (int i = 0; i < 65; ++i) age += i == 30 || i == 31 ? ", ''" : ", NULL";
  age += " FROM SHEDT WHERE SHEDT_BirthYMD IS NOT NULL AND (SHEDT_TaishokuYMD IS NULL OR SHEDT_TaishokuYMD >= "
         "@PayDate) AND ";
  Reg("kwen_sp_R010_ReadKaigo40", {"PayDate", "Date65", "Date40"},
      age + "SHEDT_BirthYMD > @Date65 AND SHEDT_BirthYMD <= @Date40 AND SHEDT_KaigoType = 0 ORDER BY SHEDT_ShainID",
      {"PayDate", "Date65", "Date40"});
  Reg("kwen_sp_R010_ReadKaigo65", {"PayDate", "Date65"},
      age + "SHEDT_BirthYMD <= @Date65 AND SHEDT_KaigoType IN (1, 3) ORDER BY SHEDT_ShainID", {"PayDate", "Date65"});
  Reg("kwen_sp_R010_ReadKenpo75", {"PayDate", "Date75"},
      age + "SHEDT_BirthYMD <= @Date75 AND SHEDT_KenpoType = 1 ORDER BY SHEDT_ShainID", {"PayDate", "Date75"});
  Reg("kwen_sp_R010_ReadKosei70", {"PayDate", "Date70"},
      age + "SHEDT_BirthYMD <= @Date70 AND SHEDT_KoseiType = 1 ORDER BY SHEDT_ShainID", {"PayDate", "Date70"});
}

}  // namespace

std::string BonusColumns(const char* code) {
  const dacr::TableDef* t = dacr::FindTable(code);
  std::string s;
  for (uint32_t i = 0; i < t->columnCount; ++i) s += (i ? ", " : "") + std::string(t->table) + "_" + t->columns[i].name;
  return s;
}

void BonusRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The reads the distribution shares are the shared library's.
    R020RegisterSlipProcedures();
    StaffLists();
    EmployeeReads();
    BonusReads();
    BonusWrites();
    Settings();
  });
}
