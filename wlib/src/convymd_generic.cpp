// The era cache's table over the database core's era rows: the window
// library reaches down to the core here, so the core needs nothing above it.
#include "ClGeneric.h"
#include "wlib/convymd.h"

namespace {
long GenericEraRead(StKGENINFO** list, long* count) { return ClGeneric().GetGengoList(list, count); }
long GenericEraAdd(StKGENINFO* era) { return ClGeneric().AddGengoData(era); }
long GenericEraUpdate(StKGENINFO* era) { return ClGeneric().UpdateGengoData(era); }
long GenericEraRemove(long no) { return ClGeneric().DeleteGengoData(no); }
}  // namespace

void CConvYmd::InstallGenericEraTable() {
  SetGengoTable({&GenericEraRead, &GenericEraAdd, &GenericEraUpdate, &GenericEraRemove});
}
