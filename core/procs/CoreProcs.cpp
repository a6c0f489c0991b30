// Registers every procedure of the core once per process.
#include "CoreProcs.h"

#include <mutex>

namespace core {
void RegisterUserProcedures();
void RegisterGenericProcedures();
void RegisterPatchProcedures();
void RegisterDefinitionProcedures();
void RegisterBankMasterProcedures();
void RegisterSlipLayoutProcedures();

void RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterUserProcedures();
    RegisterGenericProcedures();
    RegisterPatchProcedures();
    RegisterDefinitionProcedures();
    RegisterBankMasterProcedures();
    RegisterSlipLayoutProcedures();
  });
}
}  // namespace core
