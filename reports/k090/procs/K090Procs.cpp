// The electronic filing screens' procedures on the current company's one
// COMPT row; every argument is a bound parameter. Decisions they fix:
// - GetComptInfo: the thirteen filing columns in the dialog row's order.
// - The update procedures change only the columns they name; the e-Tax
//   output date procedures also set the e-Tax selection flag, the eLTAX
//   one the eLTAX flag.
// - UpdateComptELTaxOutput is sent its flag as quoted text: it is read as
//   an integer.
// - The municipality lists of the salary-payment reports belong to the
//   eLTAX writer, which registers them.
#include "K090Procs.h"

#include <mutex>

#include "db/procs.h"

namespace {

void K090Register() {
  using wpdb::RegisterSqlProcedure;
  RegisterSqlProcedure("kwen_sp_K090_GetComptInfo", {},
                       "SELECT COMPT_EtaxOutput, COMPT_UserDiscriminationNo, COMPT_CompanyName, "
                       "COMPT_CompanyAddress1, COMPT_CompanyAddress2, COMPT_EtaxOutputDatetimeGensen, "
                       "COMPT_EtaxOutputDatetimeHoutei, COMPT_ZeimusyoName, COMPT_EtaxType, COMPT_GensenOfficeNo, "
                       "COMPT_EltaxOutput, COMPT_EltaxUserId, COMPT_EltaxOutputDatetimeSokatu FROM COMPT");
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptInfo",
                       {"Name", "Address1", "Address2", "UserNo", "Office", "EltaxId", "OfficeNo", "EtaxType"},
                       "UPDATE COMPT SET COMPT_CompanyName = @Name, COMPT_CompanyAddress1 = @Address1, "
                       "COMPT_CompanyAddress2 = @Address2, COMPT_UserDiscriminationNo = @UserNo, COMPT_ZeimusyoName = "
                       "@Office, COMPT_EltaxUserId = @EltaxId, COMPT_GensenOfficeNo = @OfficeNo, COMPT_EtaxType = "
                       "@EtaxType");
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptETaxOutput", {"Flag"}, "UPDATE COMPT SET COMPT_EtaxOutput = @Flag");
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptELTaxOutput", {"Flag"},
                       "UPDATE COMPT SET COMPT_EltaxOutput = CAST(@Flag AS INTEGER)");
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptETaxGensen", {"Flag", "At"},
                       "UPDATE COMPT SET COMPT_EtaxOutput = @Flag, COMPT_EtaxOutputDatetimeGensen = @At", {"At"});
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptETaxHoutei", {"Flag", "At"},
                       "UPDATE COMPT SET COMPT_EtaxOutput = @Flag, COMPT_EtaxOutputDatetimeHoutei = @At", {"At"});
  RegisterSqlProcedure("kwen_sp_K090_UpdateComptELTax", {"Flag", "At"},
                       "UPDATE COMPT SET COMPT_EltaxOutput = @Flag, COMPT_EltaxOutputDatetimeSokatu = @At", {"At"});
}

}  // namespace

void K090RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, K090Register);
}
