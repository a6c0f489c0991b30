// This process's peak resident memory so far (VmHWM), in kB; 0 when it
// cannot be read.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline long OwnPeakKB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  while (f && std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  if (f) std::fclose(f);
  return kb;
}
