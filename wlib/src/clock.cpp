// Local clock with a fixed time for tests.
#include "clock.h"

#include <mutex>

namespace wlib {
namespace {
std::mutex g_lock;
bool g_fixed = false;
std::tm g_time{};
}  // namespace

std::tm LocalNow() {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_fixed) return g_time;
  }
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

void SetLocalNowForTest(const std::tm* fixed) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_fixed = fixed != nullptr;
  if (fixed) g_time = *fixed;
}
}  // namespace wlib
