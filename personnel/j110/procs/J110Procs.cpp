// The history-item screen's procedures on the company database: the
// definition tables (kqel_sp_J110_*), the use counts and clears of the
// codes of items 1001..1005 and of the posts (kwen_sp_J110_*), and the two
// reads of a post deletion (kwen_sp_I070_*). Every argument is bound.
#include "J110Procs.h"

#include <mutex>
#include <string>
#include <vector>

#include "TblDef.h"
#include "db/procs.h"

namespace {

// The stored date-time of a "yyyymmdd" parameter.
std::string J110ProcsDay(const char* p) {
  const std::string v = p;
  return "substr(" + v + ", 1, 4) || '-' || substr(" + v + ", 5, 2) || '-' || substr(" + v + ", 7, 2) || ' 00:00:00'";
}

// Item, employee column: the uses of the codes of items 1001..1005.
struct Use {
  const char* suffix;
  const char* column;
};
const Use kUses[] = {{"Employee", "SHEDT_KinmuType"},      {"Reason", "SHEDT_TaishokuCode"},
                     {"EmployClass", "SHEDT_SaiyouType"},  {"MarryClass", "SHEDT_MarryType"},
                     {"NationalClass", "SHEDT_KokusekiType"}, {"Post1", "SHEDT_Status"}};

}  // namespace

void J110RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, J110RegisterProceduresAgain);
}

void J110RegisterProceduresAgain() {
  {
    wpdb::RegisterSqlProcedure("kqel_sp_J110_ItemInfo", {},
                               "SELECT " + dacr::ColumnList("SJIMT") +
                                   " FROM SJIMT WHERE SJIMT_ItemID BETWEEN 1001 AND 1026 ORDER BY SJIMT_ItemID");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_ImdtInfo", {"Item"},
                               "SELECT " + dacr::ColumnList("IMDTT") +
                                   " FROM IMDTT WHERE IMDTT_ItemID = @Item ORDER BY IMDTT_DispOrder, IMDTT_SubID");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_HistInfo", {},
                               "SELECT " + dacr::ColumnList("HISTT") + " FROM HISTT ORDER BY HISTT_HistoryID");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_HtdtInfo", {"Hist"},
        "SELECT " + dacr::ColumnList("HTDTT") + " FROM HTDTT WHERE HTDTT_HistoryID = @Hist ORDER BY HTDTT_SubID");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_CountImdtID", {"Item", "Sub"},
        "SELECT " + dacr::ColumnList("IMDTT") + " FROM IMDTT WHERE IMDTT_ItemID = @Item AND IMDTT_SubID = @Sub");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_CountHtdtID", {"Hist", "Sub"},
        "SELECT " + dacr::ColumnList("HTDTT") + " FROM HTDTT WHERE HTDTT_HistoryID = @Hist AND HTDTT_SubID = @Sub");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_GetImdtMaxSubID", {"Item"},
                               "SELECT COALESCE(MAX(IMDTT_SubID), 0) FROM IMDTT WHERE IMDTT_ItemID = @Item");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_GetHtdtMaxSubID", {"Hist"},
                               "SELECT COALESCE(MAX(HTDTT_SubID), 0) FROM HTDTT WHERE HTDTT_HistoryID = @Hist");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateImdtOrder", {"Item", "Sub", "Ord"},
        "UPDATE IMDTT SET IMDTT_DispOrder = @Ord WHERE IMDTT_ItemID = @Item AND IMDTT_SubID = @Sub");
    // Renumbered 1.. by display order, then code.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateImdtOrderAll", {"Item"},
        "UPDATE IMDTT SET IMDTT_DispOrder = (SELECT COUNT(*) FROM IMDTT o WHERE o.IMDTT_ItemID = IMDTT.IMDTT_ItemID "
        "AND (o.IMDTT_DispOrder < IMDTT.IMDTT_DispOrder OR (o.IMDTT_DispOrder = IMDTT.IMDTT_DispOrder AND "
        "o.IMDTT_SubID <= IMDTT.IMDTT_SubID))) WHERE IMDTT_ItemID = @Item");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_InsertItem", {"Item", "Name", "Attr"},
        "INSERT INTO SJIMT (SJIMT_ItemID, SJIMT_ItemName, SJIMT_ItemSetting) VALUES (@Item, @Name, @Attr)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateItem", {"Item", "Name", "Attr"},
        "UPDATE SJIMT SET SJIMT_ItemName = @Name, SJIMT_ItemSetting = @Attr WHERE SJIMT_ItemID = @Item");
    const std::vector<std::string> imdt = {"Item", "Sub",  "Ord",  "Name", "T2",   "T3",  "T4",   "Abbr",
                                           "From", "To",   "Sel1", "Sel2", "Amount", "T5", "T6"};
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_InsertImdt", imdt,
        "INSERT INTO IMDTT (IMDTT_ItemID, IMDTT_SubID, IMDTT_DispOrder, IMDTT_DetailName, IMDTT_DetailText1, "
        "IMDTT_DetailText2, IMDTT_DetailText3, IMDTT_DetailText4, IMDTT_DetailDate1, IMDTT_DetailDate2, "
        "IMDTT_DetailValue1, IMDTT_DetailValue2, IMDTT_DetailAmount, IMDTT_DetailText5, IMDTT_DetailText6) VALUES "
        "(@Item, @Sub, @Ord, @Name, @T2, @T3, @T4, @Abbr, " +
            J110ProcsDay("@From") + ", " + J110ProcsDay("@To") + ", @Sel1, @Sel2, @Amount, @T5, @T6)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateImdt", imdt,
        "UPDATE IMDTT SET IMDTT_DispOrder = @Ord, IMDTT_DetailName = @Name, IMDTT_DetailText1 = @T2, "
        "IMDTT_DetailText2 = @T3, IMDTT_DetailText3 = @T4, IMDTT_DetailText4 = @Abbr, IMDTT_DetailDate1 = " +
            J110ProcsDay("@From") + ", IMDTT_DetailDate2 = " + J110ProcsDay("@To") +
            ", IMDTT_DetailValue1 = @Sel1, IMDTT_DetailValue2 = @Sel2, "
            "IMDTT_DetailAmount = @Amount, IMDTT_DetailText5 = @T5, IMDTT_DetailText6 = @T6 "
            "WHERE IMDTT_ItemID = @Item AND IMDTT_SubID = @Sub");
    const std::vector<std::string> hist = {"Hist", "Attr", "Name", "Kana", "V1", "V2"};
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_InsertHist", hist,
        "INSERT INTO HISTT (HISTT_HistoryID, HISTT_DispOrder, HISTT_HistoryName, HISTT_HistoryNote, HISTT_HideFlag, "
        "HISTT_HistorySetting) VALUES (@Hist, @Attr, @Name, @Kana, @V1, @V2)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateHist", hist,
        "UPDATE HISTT SET HISTT_DispOrder = @Attr, HISTT_HistoryName = @Name, HISTT_HistoryNote = @Kana, "
        "HISTT_HideFlag = @V1, HISTT_HistorySetting = @V2 WHERE HISTT_HistoryID = @Hist");
    const std::vector<std::string> htdt = {"Hist", "Sub", "No", "Short", "Name", "Kana",
                                           "V1",   "V2",  "V3", "V4",    "Choice"};
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_InsertHtdt", htdt,
        "INSERT INTO HTDTT (HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, HTDTT_FieldText1, HTDTT_Name, "
        "HTDTT_FieldText2, HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, HTDTT_FieldValue4, "
        "HTDTT_ChoiceItemID) VALUES (@Hist, @Sub, @No, @Short, @Name, @Kana, @V1, @V2, @V3, @V4, @Choice)");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J110_UpdateHtdt", htdt,
        "UPDATE HTDTT SET HTDTT_DiscreteNo = @No, HTDTT_FieldText1 = @Short, HTDTT_Name = @Name, "
        "HTDTT_FieldText2 = @Kana, HTDTT_FieldValue1 = @V1, HTDTT_FieldValue2 = @V2, HTDTT_FieldValue3 = @V3, "
        "HTDTT_FieldValue4 = @V4, HTDTT_ChoiceItemID = @Choice WHERE HTDTT_HistoryID = @Hist AND HTDTT_SubID = @Sub");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_DeleteIMDT", {"Item", "Sub"},
                               "DELETE FROM IMDTT WHERE IMDTT_ItemID = @Item AND IMDTT_SubID = @Sub");
    wpdb::RegisterSqlProcedure("kqel_sp_J110_DeleteHTDT", {"Hist", "Sub"},
                               "DELETE FROM HTDTT WHERE HTDTT_HistoryID = @Hist AND HTDTT_SubID = @Sub");
    for (const Use& u : kUses) {
      wpdb::RegisterSqlProcedure((std::string("kwen_sp_J110_GetCount") + u.suffix).c_str(), {"Code"},
                                 std::string("SELECT COUNT(*) FROM SHEDT WHERE ") + u.column + " = @Code");
      wpdb::RegisterSqlProcedure((std::string("kwen_sp_J110_Clear") + u.suffix).c_str(), {"Code"},
                                 std::string("UPDATE SHEDT SET ") + u.column + " = 0 WHERE " + u.column + " = @Code");
    }
    wpdb::RegisterSqlProcedure("kwen_sp_J110_GetCountPost2", {"Code"},
                               "SELECT COUNT(*) FROM COMPT WHERE COMPT_JigyonushiStatusCode = @Code");
    wpdb::RegisterSqlProcedure("kwen_sp_J110_ClearPost2", {"Code"},
                               "UPDATE COMPT SET COMPT_JigyonushiStatusCode = 0, COMPT_JigyonushiStatusName = '' "
                               "WHERE COMPT_JigyonushiStatusCode = @Code");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_I070_GetSsimtMaxOrder", {"Hist", "Code"},
        "SELECT COALESCE(MAX(SSIMT_DispOrder), 0) FROM SSIMT WHERE SSIMT_HistoryID = @Hist AND SSIMT_ShainID IN "
        "(SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_Status = @Code)");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_I070_ListShainToClear", {"Code"},
        "SELECT SHEDT_ShainID, SHEDT_BumonID FROM SHEDT WHERE SHEDT_Status = @Code ORDER BY SHEDT_ShainID");
  }
}
