// Names that are not file-local, or local to a class or a function: no
// clash with clean_b.cpp (never compiled).
#include <string>

#include "clean_h.h"

#define CLEAN_A_ONLY 1

struct Shared {
  static int Helper(int v);
  int limit = 3;
};
int Shared::Helper(int v) { return v; }

namespace {
class Local {
 public:
  static int Count() { return 1; }
};
}  // namespace

int Run(int v) {
  static int calls = 0;
  auto twice = [](int x) { return 2 * x; };
  return twice(v) + ++calls + Local::Count() + CLEAN_A_ONLY;
}
extern const int kShared = 1;
BEGIN_MESSAGE_MAP(Shared, Base)
  ON_COMMAND(1, Run)
END_MESSAGE_MAP()
