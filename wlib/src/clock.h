// The local clock of the date and time helpers. Tests fix it; everything
// else reads the real local time.
#pragma once

#include <ctime>

namespace wlib {
// Local calendar time now (tm as from localtime_r).
std::tm LocalNow();
// Tests: a fixed local time, or nullptr for the real clock again.
void SetLocalNowForTest(const std::tm* fixed);
}  // namespace wlib
