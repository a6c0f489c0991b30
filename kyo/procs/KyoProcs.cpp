// The dependants layer's procedures: pay data of a span of months for the
// new-table notice, and the reads and writes of the dependant update.
#include "KyoProcs.h"

#include <mutex>
#include <string>

#include "S020Procs.h"
#include "TblDef.h"
#include "db/procs.h"

namespace {

std::string Cols(const char* table) { return dacr::ColumnList(table); }

// The overtime entry's reads of its own (kwen_sp_S020_*, kwen_sp_I020_*);
// the month's pay rows, items and standard rows are the shared pay-side
// ones (S020Procs.cpp).
void OvertimeProcedures() {
  // Employees whose year-end adjustment is settled in a pay: the call gives
  // the year only, so January lists the previous year's adjustments taken
  // into January's pay, December the year's into December's, and any other
  // month the year's adjustments taken into a pay from February to
  // November (the adjustments made on leaving).
  const std::string nencho = "SELECT NDATT_ShainID FROM NDATT WHERE NDATT_KakuteizumiFlag = 1 AND ";
  wpdb::RegisterSqlProcedure("kwen_sp_S020_GetNenchoStaffId1", {"Year"},
                             nencho + "NDATT_NenchoYY = @Year - 1 AND NDATT_NenchoHaneiPayYM = @Year * 100 + 1 "
                                      "ORDER BY NDATT_ShainID");
  wpdb::RegisterSqlProcedure("kwen_sp_S020_GetNenchoStaffId2", {"Year"},
                             nencho + "NDATT_NenchoYY = @Year AND NDATT_NenchoHaneiPayYM = @Year * 100 + 12 "
                                      "ORDER BY NDATT_ShainID");
  wpdb::RegisterSqlProcedure("kwen_sp_S020_ReadNenchoStaffIdx", {"Year"},
                             nencho + "NDATT_NenchoYY = @Year AND NDATT_NenchoHaneiPayYM BETWEEN @Year * 100 + 2 "
                                      "AND @Year * 100 + 11 ORDER BY NDATT_ShainID");
  wpdb::RegisterSqlProcedure(
      "kwen_sp_S020_GetPskjItem", {"PayYM", "ShainID", "ItemID"},
      "SELECT " + Cols("PSKJT") +
          " FROM PSKJT WHERE PSKJT_PayYM = @PayYM AND PSKJT_ShainId = @ShainID AND PSKJT_ItemId = @ItemID");
  wpdb::RegisterSqlProcedure(
      "kwen_sp_S020_GetPkinItem", {"PayYM", "ShainID", "ItemID"},
      "SELECT " + Cols("PKINT") +
          " FROM PKINT WHERE PKINT_PayYM = @PayYM AND PKINT_ShainId = @ShainID AND PKINT_KintaiId = @ItemID");
  // The item's small-enterprise mark of the item master.
  wpdb::RegisterSqlProcedure("kwen_sp_S020_GetItemShokibo", {"ItemID"},
                             "SELECT ITEMT_ShahoShokiboYN FROM ITEMT WHERE ITEMT_ItemID = @ItemID");
  // Item-master rows by item type, pay use (that or 3, both), system or
  // free, item kind and day kind: the substitute-holiday attendance items.
  wpdb::RegisterSqlProcedure("kwen_sp_I020_Search_ITEMT", {"ItemType", "PayBonusType", "SysFreeType", "ItemKind",
                                                           "DayKind"},
                             "SELECT " + Cols("ITEMT") +
                                 " FROM ITEMT WHERE ITEMT_ItemType = @ItemType AND ITEMT_PayBonusType IN "
                                 "(@PayBonusType, 3) AND ITEMT_SysFreeType = @SysFreeType AND ITEMT_ItemKind = "
                                 "@ItemKind AND ITEMT_DayKind = @DayKind ORDER BY ITEMT_ItemID");
  wpdb::RegisterSqlProcedure("kwen_sp_I020_Search_GITMT", {"GroupID", "ItemID"},
                             "SELECT " + Cols("GITMT") +
                                 " FROM GITMT WHERE GITMT_GroupId = @GroupID AND GITMT_ItemId = @ItemID");
}

}  // namespace

void KyoRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    S020RegisterProcedures();
    OvertimeProcedures();
    // Whether the company has employees: the pay-day notices ask it first.
    wpdb::RegisterSqlProcedure("kwen_sp_S020_CheckShainInfo", {}, "SELECT * FROM SHEDT ORDER BY SHEDT_ShainID");
    // Pay headers of the months from the current pay month to the target.
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_GetPayDayDataCnt", {"Current", "Target"},
        "SELECT * FROM PHEDT WHERE PHEDT_PayYM BETWEEN @Current AND @Target ORDER BY PHEDT_PayYM, PHEDT_ShainID");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_GetPayDayPeriod", {"GroupID", "PayYear"},
        "SELECT PCLDT_PayDate1, PCLDT_PayDate2, PCLDT_PayDate3, PCLDT_PayDate4, PCLDT_PayDate5, PCLDT_PayDate6, "
        "PCLDT_PayDate7, PCLDT_PayDate8, PCLDT_PayDate9, PCLDT_PayDate10, PCLDT_PayDate11, PCLDT_PayDate12 "
        "FROM PCLDT WHERE PCLDT_GroupId = @GroupID AND PCLDT_CurrentPayYear = @PayYear");
    wpdb::RegisterSqlProcedure("kwen_sp_BKYO_GetShedtPayGroupInfo", {},
                               "SELECT DISTINCT SHEDT_GroupID FROM SHEDT ORDER BY SHEDT_GroupID");
    // Employees whose dependants are not yet brought up to the year.
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_GetShedtFuyoChangeFlg", {"Value"},
        "SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_FuyoChangeFlag < @Value ORDER BY SHEDT_ShainID");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_GetSsimtFuyoInfo", {"HistoryID", "DiscreteNo"},
        "SELECT * FROM SSIMT WHERE SSIMT_HistoryID = @HistoryID AND SSIMT_DiscreteNo = @DiscreteNo "
        "ORDER BY SSIMT_ShainID, SSIMT_DispOrder");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_UpdateShedtFuyoInfo",
        {"HaiguushaYN",
         "HaiguushaType",
         "Ippan",
         "Tokutei",
         "DokyoRoshin",
         "NotDokyoRosin",
         "Nensho",
         "DokyoTokushoNensho",
         "DokyoTokushoIppan",
         "DokyoTokushoTokutei",
         "DokyoTokushoDokyoRosin",
         "DokyoTokushoNotDokyoRosin",
         "ShogaiIppan",
         "ShogaiTokubetsu",
         "ChangeFlag",
         "Tenyuryoku",
         "KojoType",
         "Shinzoku1",
         "Shinzoku2",
         "ShainID"},
        "UPDATE SHEDT SET SHEDT_HaiguushaYN = @HaiguushaYN, SHEDT_HaiguushaType = @HaiguushaType, "
        "SHEDT_FuyoIppanCount = @Ippan, SHEDT_FuyoTokuteiCount = @Tokutei, "
        "SHEDT_FuyoDokyoRoshinCount = @DokyoRoshin, SHEDT_FuyoNotDokyoRosinCount = @NotDokyoRosin, "
        "SHEDT_NenshoCount = @Nensho, SHEDT_DokyoTokushoNenshoCount = @DokyoTokushoNensho, "
        "SHEDT_DokyoTokushoIppanCount = @DokyoTokushoIppan, SHEDT_DokyoTokushoTokuteiCount = @DokyoTokushoTokutei, "
        "SHEDT_DokyoTokushoDokyoRosinCount = @DokyoTokushoDokyoRosin, "
        "SHEDT_DokyoTokushoNotDokyoRosinCount = @DokyoTokushoNotDokyoRosin, SHEDT_ShogaiIppanCount = @ShogaiIppan, "
        "SHEDT_ShogaiTokubetsuCount = @ShogaiTokubetsu, SHEDT_FuyoChangeFlag = @ChangeFlag, "
        "SHEDT_FuyoTenyuryoku = @Tenyuryoku, SHEDT_HaiguushaKojoType = @KojoType, "
        "SHEDT_FuyoTokuteiShinzokuCount1 = @Shinzoku1, SHEDT_FuyoTokuteiShinzokuCount2 = @Shinzoku2 "
        "WHERE SHEDT_ShainID = @ShainID");
    // Paying banks that already have saved transfer-file settings.
    wpdb::RegisterSqlProcedure("kwen_sp_BKYO_GetDLGITLstGinkouID", {"KinoNo"},
                               "SELECT DLGIT_Eda FROM DLGIT WHERE DLGIT_KinoNo = @KinoNo ORDER BY DLGIT_Eda");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_BKYO_UpdateSsimtFuyoInfo", {"Code", "Text", "ShainID", "HistoryID", "SubID", "DispOrder"},
        "UPDATE SSIMT SET SSIMT_CodeValue1 = @Code, SSIMT_TextValue1 = @Text WHERE SSIMT_ShainID = @ShainID AND "
        "SSIMT_HistoryID = @HistoryID AND SSIMT_SubID = @SubID AND SSIMT_DispOrder = @DispOrder");
  });
}
