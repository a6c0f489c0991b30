// What the tally benchmarks share: a monotonic clock in seconds, a check
// that ends the run with the step's name on a negative result, the median.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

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

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace benchrun
