// The other half of clean_a.cpp's batch.
#include <string>

struct Other {
  static int Helper(const char* s);
  int calls = 0;
};
int Other::Helper(const char* s) { return s ? 1 : 0; }
int Run2(int v) {
  static int calls = 0;
  const int limit = 2;
  return v + ++calls + limit;
}
const std::string Describe(int v) { return std::to_string(v); }
static int Twice(int v) { return v + v; }  // not clean_h.h's cleanh::Twice
