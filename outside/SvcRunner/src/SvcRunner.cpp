// Service runner of the embedded instance.
#include "SvcRunner.h"

#include <cstring>

// Only checks its arguments: "sql", then "start" or "restart", then a non-empty string give 0
// without further work.
int SvcRunnerMain(int argc, const char* const* argv) {
  if (argc != 4 || !argv[1] || !argv[2] || !argv[3]) return 1;
  if (std::strcmp(argv[1], "sql") != 0) return 1;
  if (std::strcmp(argv[2], "start") != 0 && std::strcmp(argv[2], "restart") != 0) return 1;
  return *argv[3] ? 0 : 1;
}
