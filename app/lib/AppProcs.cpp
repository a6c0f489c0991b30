// The main program's procedures: the pay counters for the period combos
// and the saved-screen rows of KRWST.
#include <mutex>

#include "db/procs.h"

void AppRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::Procedure p;
    p.name = "kwen_sp_MAIN_GetPCNTT";
    p.sql = "SELECT * FROM PCNTT ORDER BY PCNTT_GroupId";
    wpdb::RegisterProcedure(p);
    p = {};
    p.name = "kwen_sp_MAIN_GetKRWSTData";
    p.params = {"UserId"};
    p.sql = "SELECT KRWST_UserId, KRWST_FunctionCode, KRWST_Placement, KRWST_State FROM KRWST "
            "WHERE KRWST_UserId = @UserId ORDER BY KRWST_State";
    wpdb::RegisterProcedure(p);
    p = {};
    p.name = "kwen_sp_MAIN_GetKRWSTTokuteiData";
    p.params = {"UserId", "Code"};
    p.sql = "SELECT KRWST_UserId, KRWST_FunctionCode, KRWST_Placement, KRWST_State FROM KRWST "
            "WHERE KRWST_UserId = @UserId AND KRWST_FunctionCode = @Code";
    p.base_table = "KRWST";
    p.key = {"KRWST_UserId", "KRWST_FunctionCode"};
    wpdb::RegisterProcedure(p);
    p = {};
    p.name = "kwen_sp_MAIN_DeleteKRWSTData";
    p.params = {"UserId"};
    p.sql = "DELETE FROM KRWST WHERE KRWST_UserId = @UserId";
    wpdb::RegisterProcedure(p);
    p = {};
    p.name = "kwen_sp_MAIN_GetSysKanData";
    p.sql = "SELECT KSYKT_Value1, KSYKT_Value2, KSYKT_Value3 FROM KSYKT";
    wpdb::RegisterProcedure(p);
  });
}
