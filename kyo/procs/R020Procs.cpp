// Bodies of the shared kwen_sp_R020_* reads (see R020Procs.h), with bound
// parameters. The bonus list form reads the same rows under its own names
// (kwen_sp_R030_*): one body each, registered under both.
#include "R020Procs.h"

#include <mutex>
#include <string>
#include <vector>

#include "StITEMJOININFO.h"
#include "TblDef.h"
#include "db/procs.h"

namespace {

// The procedure, and the list form's name for it when it has one.
void R020SlipReg(const char* name, const char* listName, std::vector<std::string> params, const std::string& sql,
                 std::vector<std::string> dates = {}) {
  wpdb::Procedure p;
  p.name = std::string("kwen_sp_R020_") + name;
  p.params = std::move(params);
  p.sql = sql;
  p.dates = std::move(dates);
  wpdb::RegisterProcedure(p);
  if (!listName) return;
  p.name = std::string("kwen_sp_R030_") + listName;
  wpdb::RegisterProcedure(p);
}

std::string R020SlipCols(const char* table) { return dacr::ColumnList(table); }

std::string R020SlipZeroDate(const char* param) {
  return std::string("NULLIF(@") + param + ", '1899-12-30 00:00:00')";
}

// The row copies of a round, which the bonus ledger, its list form and the
// past bonus ledger all write: items in display group 1, attendance in 4,
// transfers in 0 (as read).
void R020SlipWrites() {
  const std::vector<std::string> dates = {"CreateYMD", "UpdateYMD"};
  const std::string stamps = R020SlipZeroDate("CreateYMD") + ", " + R020SlipZeroDate("UpdateYMD");
  R020SlipReg("InsertBskjInfo", "InsertBskjInfo",
              {"YearCount", "ShainID", "ItemID", "CreateYMD", "UpdateYMD", "ItemName", "ItemType", "ItemKind",
               "TaxationYN", "SpecialYN", "LabourYN", "InKindYN", "MutualYN", "Amount"},
              "INSERT INTO BSKJT (" + R020SlipCols("BSKJT") + ") VALUES (@YearCount, @ShainID, @ItemID, 1, " + stamps +
                  ", @ItemName, @ItemType, @ItemKind, @TaxationYN, @SpecialYN, @LabourYN, @InKindYN, @MutualYN, "
                  "@Amount)",
              dates);
  R020SlipReg("InsertBkinInfo", "InsertBkinInfo",
              {"YearCount", "ShainID", "ItemID", "CreateYMD", "UpdateYMD", "ItemKind", "DayKind", "ItemName",
               "TimeCount"},
              "INSERT INTO BKINT (" + R020SlipCols("BKINT") + ") VALUES (@YearCount, @ShainID, @ItemID, 4, " + stamps +
                  ", @ItemKind, @DayKind, @ItemName, @TimeCount)",
              dates);
  wpdb::Procedure bbnk;
  bbnk.params = {"YearCount", "ShainID", "No", "CreateYMD", "UpdateYMD", "S1", "S2", "S3", "S4", "SText",
                 "SName", "SKana", "DBank", "DBranch", "DKind", "DNo", "DName", "DKana"};
  bbnk.sql = "INSERT INTO BBNKT (" + R020SlipCols("BBNKT") + ") VALUES (@YearCount, @ShainID, @No, 0, " + stamps +
             ", @S1, @S2, @S3, @S4, @SText, @SName, @SKana, @DBank, @DBranch, @DKind, @DNo, @DName, @DKana)";
  bbnk.dates = dates;
  // The past bonus ledger sends the same transfer text under its own name.
  for (const char* name : {"kwen_sp_R020_InsertBbnkInfo", "kwen_sp_R030_InsertBbnkInfo", "kwen_sp_T060_InsertBbnkInfo"}) {
    bbnk.name = name;
    wpdb::RegisterProcedure(bbnk);
  }
  // One round of an employee, table by table.
  const char* const tables[][2] = {{"Bhed", "BHEDT"}, {"Bskj", "BSKJT"}, {"Bkin", "BKINT"}, {"Bbnk", "BBNKT"}};
  for (const auto& t : tables) {
    wpdb::Procedure p;
    p.name = std::string("kwen_sp_T060_Delete") + t[0] + "Table";
    p.params = {"YearCount", "ShainID"};
    p.sql = std::string("DELETE FROM ") + t[1] + " WHERE " + t[1] + "_ShainID = @ShainID AND " + t[1] +
            "_ShoriYearCount = @YearCount";
    wpdb::RegisterProcedure(p);
  }
}

}  // namespace

void R020RegisterSlipProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Print lists: variant 3 every employee with a header of the round,
    // variant 4 those whose header is locked (calculation confirmed).
    const std::string staff =
        "SELECT SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_BasepayType, SHEDT_ShugyoType, SHEDT_ZeihyoType, "
        "SHEDT_GroupID FROM SHEDT WHERE EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND "
        "BHEDT_ShainID = SHEDT_ShainID";
    const std::vector<std::string> ps = {"YearCount", "PayDate"};
    R020SlipReg("FindPrintStaffIdx3", nullptr, ps, staff + ") ORDER BY SHEDT_ShainID", {"PayDate"});
    R020SlipReg("FindPrintStaffIdx4", nullptr, ps, staff + " AND BHEDT_Lock = 1) ORDER BY SHEDT_ShainID", {"PayDate"});
    // Standard rows: the system items of the employee master.
    R020SlipReg("ReadStanInfo", nullptr, {"ShainID"},
                "SELECT " + R020SlipCols("SSKJT") +
                    " FROM SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId WHERE SSKJT_ShainId = @ShainID AND "
                    "ITEMT_SysFreeType = 1 ORDER BY SSKJT_ItemId");
    // Item definitions of the bonus (PayBonusType 2 bonus or 3 both), system
    // (SysFreeType 1) or free (2); the ledger shows every free item in the
    // first display group of its section (4 for attendance).
    const std::string item = std::string("SELECT ") + dacr::ItemJoinSelectList() +
                             " FROM (SELECT ITEMT.*, CASE WHEN ITEMT_ItemType = 1 THEN 4 ELSE 1 END AS DispGroup "
                             "FROM ITEMT) ITEMT LEFT JOIN GITMT ON GITMT_ItemId = ITEMT_ItemID AND GITMT_GroupId = 0 "
                             "WHERE ITEMT_ItemType = @Kind AND ITEMT_PayBonusType IN (2, 3) AND ITEMT_SysFreeType = ";
    R020SlipReg("ReadItemSystemInfo", "ReadItemSystemInfo", {"Kind"}, item + "1 ORDER BY ITEMT_ItemID");
    R020SlipReg("ReadItemFreeInfo", "ReadItemFreeInfo", {"Kind"},
                item + "2 ORDER BY COALESCE(GITMT_ItemOrder, 0), ITEMT_ItemID");
    // Bonus statement layouts (PayBonusType 2) of the company's group 0.
    R020SlipReg("ReadMeisaiLayout", "ReadMeisaiLayout", {"Form"},
                "SELECT " + R020SlipCols("MLAYT") +
                    " FROM MLAYT WHERE MLAYT_PayBonusType = 2 AND MLAYT_MeisaiName = @Form ORDER BY MLAYT_GroupId "
                    "LIMIT 1");
    const std::vector<std::string> key = {"YearCount", "ShainID"};
    R020SlipReg("ReadBhedInfo", "ReadBhedPrint", key,
                "SELECT " + R020SlipCols("BHEDT") +
                    " FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = @ShainID");
    const std::string bskj = "SELECT " + R020SlipCols("BSKJT") +
                             " FROM BSKJT WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ShainId = @ShainID";
    R020SlipReg("ReadBShikyuInfo", "ReadBShikyuPrint", key,
                bskj + " AND BSKJT_ItemType = 2 ORDER BY BSKJT_GroupID, BSKJT_ItemId");
    R020SlipReg("ReadBKoujyoInfo", "ReadBKoujyoPrint", key,
                bskj + " AND BSKJT_ItemType = 3 ORDER BY BSKJT_GroupID, BSKJT_ItemId");
    R020SlipReg("ReadBkinInfo", "ReadBkinPrint", key,
                "SELECT " + R020SlipCols("BKINT") +
                    " FROM BKINT WHERE BKINT_ShoriYearCount = @YearCount AND BKINT_ShainId = @ShainID ORDER BY "
                    "BKINT_GroupID, BKINT_KintaiId");
    R020SlipReg("ReadBbnkInfo", nullptr, key,
                "SELECT " + R020SlipCols("BBNKT") +
                    " FROM BBNKT WHERE BBNKT_ShoriYearCount = @YearCount AND BBNKT_ShainId = @ShainID ORDER BY "
                    "BBNKT_FurikomiNo");
    R020SlipReg("ReadBcntInfo", "ReadBcntInfo", {}, "SELECT " + R020SlipCols("BCNTT") + " FROM BCNTT");
    R020SlipReg("ReadBonusCalendar", "ReadBonusCalendar", {"Year"},
                "SELECT " + R020SlipCols("BCLDT") + " FROM BCLDT WHERE BCLDT_ShoriYear = @Year");
    // The past bonus ledger's print orders of a round, by code: 1 every
    // employee with a header, 2 those paid something (支給合計 not 0); the
    // second argument selects nothing.
    const std::string print =
        "SELECT SHEDT_ShainID, SHEDT_GroupID, SHEDT_Name, SHEDT_BumonID, BHEDT_BumonID, BHEDT_ShoriYearCount FROM "
        "BHEDT JOIN SHEDT ON SHEDT_ShainID = BHEDT_ShainID WHERE BHEDT_ShoriYearCount = @YearCount";
    for (int v = 1; v <= 2; ++v) {
      wpdb::Procedure p;
      p.name = "kwen_sp_R030_FindPrintStaffIdx" + std::to_string(v);
      p.params = {"YearCount", "Flag"};
      p.sql = print + (v == 2 ? " AND BHEDT_ShikyuKinTotal <> 0" : "") + " ORDER BY SHEDT_ShainID";
      wpdb::RegisterProcedure(p);
    }
    R020SlipWrites();
  });
}
