// Every library's stored procedures registered in one process: a name that
// two libraries register with different bodies would be whichever came
// last, so none may.
#include <gtest/gtest.h>

#include <string>

#include "db/procs.h"

// These are declared by hand, so each name and namespace must match its library's definition, or
// the test will not link once it is called below.
void AppRegisterProcedures();
void BonusRegisterProcedures();
void BpayRegisterProcedures();
void D010RegisterProcedures();
void D040RegisterProcedures();
void D060RegisterProcedures();
void D070RegisterProcedures();
void GyomuRegisterProcedures();
void J010RegisterProcedures();
void J040RegisterProcedures();
void J080RegisterProcedures();
void J090RegisterProcedures();
void J100RegisterProcedures();
void J110RegisterProcedures();
void K050RegisterProcedures();
void K100RegisterProcedures();
void KyoRegisterProcedures();
void L010RegisterProcedures();
void L020RegisterProcedures();
void L030RegisterProcedures();
void R025RegisterProcedures();
void R030RegisterProcedures();
void R040RegisterProcedures();
void R050RegisterProcedures();
void R060RegisterProcedures();
void S020RegisterProcedures();
void SyukeiRegisterProcedures();
void T020RegisterProcedures();
void T050RegisterProcedures();
void ToolRegisterProcedures();
namespace core {
// Several libraries use the plain name RegisterProcedures; the namespace alone tells them apart.
void RegisterProcedures();
}
namespace dacr {
void RegisterTableProcedures();
}
namespace timecalc {
void RegisterProcedures();
}
namespace zamimage {
void RegisterProcedures();
}

// Only the libraries in this list are compared. A new library needs both a declaration above and
// an entry here, or a name it shares with another goes unnoticed.
TEST(Procedures, NoNameHasTwoOwners) {
  // All registrations run before the question is asked, because a clash shows only once both
  // owners have registered. The order in the list does not decide whether a clash is found.
  for (void (*reg)() :
       {dacr::RegisterTableProcedures, core::RegisterProcedures, timecalc::RegisterProcedures,
        zamimage::RegisterProcedures, AppRegisterProcedures, BonusRegisterProcedures, BpayRegisterProcedures,
        D010RegisterProcedures, D040RegisterProcedures, D060RegisterProcedures, D070RegisterProcedures,
        GyomuRegisterProcedures,
        J010RegisterProcedures, J040RegisterProcedures, J080RegisterProcedures, J090RegisterProcedures,
        J100RegisterProcedures, J110RegisterProcedures, K050RegisterProcedures, K100RegisterProcedures, KyoRegisterProcedures, L010RegisterProcedures,
        L020RegisterProcedures, L030RegisterProcedures, R025RegisterProcedures, R030RegisterProcedures,
        R040RegisterProcedures, R050RegisterProcedures, R060RegisterProcedures, S020RegisterProcedures,
        SyukeiRegisterProcedures, T020RegisterProcedures, T050RegisterProcedures, ToolRegisterProcedures})
    reg();
  // The names are joined one to a line, so a failure prints every clashing procedure at once
  // instead of stopping at the first.
  std::string twice;
  for (const std::string& name : wpdb::ProceduresRegisteredTwice()) twice += name + "\n";
  EXPECT_EQ(twice, "") << "registered twice with different bodies";
}
