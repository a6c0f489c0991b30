// What the tally benchmarks share: a monotonic clock in seconds, and a
// check that ends the run with the step's name on a negative result.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace benchrun {

inline double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline long Check(long r, const char* what) {
  if (r < 0) {
    std::fprintf(stderr, "%s failed (%ld)\n", what, r);
    std::exit(1);
  }
  return r;
}

}  // namespace benchrun
