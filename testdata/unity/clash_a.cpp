// Planted clashes for scripts/unity_clash_check.py: this file and
// clash_b.cpp in one batch (never compiled).
#include <string>

#include "clash_h.h"

#define WIDTH 12

namespace {
int Helper(int v) { return v + 1; }
constexpr int kLimit = 3;
enum { kFirst, kSecond };
}  // namespace

static std::string Label(const char* s) { return s; }
const char kCaption[] = "a";

int UseA() { return Helper(kLimit) + WIDTH; }
