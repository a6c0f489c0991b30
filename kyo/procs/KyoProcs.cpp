// The dependants layer's procedures: pay data of a span of months for the
// new-table notice, and the reads and writes of the dependant update.
#include "KyoProcs.h"

#include <mutex>

#include "db/procs.h"

namespace {

}  // namespace

void KyoRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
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
