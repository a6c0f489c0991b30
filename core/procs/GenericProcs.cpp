#include "db/procs.h"
namespace core {
void RegisterGenericProcedures() {}
}
