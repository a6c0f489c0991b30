// Compatibility level: nothing to change on the embedded engine.
#include "DbTune.h"

extern "C" int UpdateDBCmpLv(const char* instance, const char* database, int level) {
  if (!instance || !database || !*database || level <= 0) return -1;
  return 0;
}
