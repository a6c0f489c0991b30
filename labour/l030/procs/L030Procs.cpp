// The separation certificate's procedures, portable SQL with every
// argument bound:
// - kwen_sp_L030_SyainData(Dai, Chu, Sho, From, To): the employees whose
//   insurance-loss date lies in [From, To] (texts read as dates), in the
//   departments matching the non-zero codes, in employee order. The third
//   column is the loss date: the screen takes the day before it as the
//   separation date when TaishokuYMD is unset (a day's arithmetic is not
//   portable SQL). The last is set for a death (no certificate needed).
// - kwen_sp_L030_KaisyaInfo: the company row.
#include "L030Procs.h"

#include <mutex>
#include <string>

#include "db/procs.h"

void L030RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterSqlProcedure(
        "kwen_sp_L030_SyainData", {"Dai", "Chu", "Sho", "From", "To"},
        "SELECT 0, s.SHEDT_ShainID, s.SHEDT_KoyoShikakuLostYMD, s.SHEDT_TaishokuYMD,"
        " CASE WHEN s.SHEDT_BasepayType = 1 THEN 1 ELSE 0 END, COALESCE(s.SHEDT_TanjikanType, 0), s.SHEDT_Name,"
        " '', '', '', s.SHEDT_KoyoNo1, s.SHEDT_KoyoNo2, s.SHEDT_KoyoNo3, s.SHEDT_NameKana, s.SHEDT_TaishokuReson, 0,"
        " s.SHEDT_KoyoShikakuGetYMD, '',"
        " CASE WHEN s.SHEDT_ShiboTaishokuYN = 1 THEN COALESCE(s.SHEDT_TaishokuYMD, s.SHEDT_KoyoShikakuLostYMD) END"
        " FROM SHEDT s LEFT JOIN BUMNT b ON b.BUMNT_DeptCode = s.SHEDT_BumonID"
        " WHERE s.SHEDT_KoyoShikakuLostYMD >= @From AND s.SHEDT_KoyoShikakuLostYMD <= @To"
        " AND (@Dai = 0 OR b.BUMNT_DaiIchiCode = @Dai) AND (@Chu = 0 OR b.BUMNT_ChuIchiCode = @Chu)"
        " AND (@Sho = 0 OR b.BUMNT_ShoIchiCode = @Sho) ORDER BY s.SHEDT_ShainID",
        {"From", "To"});
    wpdb::RegisterSqlProcedure(
        "kwen_sp_L030_KaisyaInfo", {},
        "SELECT 0, COMPT_KoyoCompanyNo1, COMPT_KoyoCompanyNo2, COMPT_KoyoCompanyNo3, COMPT_CompanyName,"
        " COMPT_CompanyZipCode, COMPT_CompanyAddress1, COMPT_CompanyAddress2, COMPT_JigyonushiName, COMPT_CompanyTel"
        " FROM COMPT");
  });
}
