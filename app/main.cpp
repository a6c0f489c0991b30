// wagemont: the program. Until the main frame exists it prepares the data
// root and reports what it did.
#include <cstdio>
#include <string>

#include "win/dataroot.h"

int main() {
  std::string error;
  const auto made = wp::PrepareDataRoot(&error);
  if (!error.empty()) {
    std::fprintf(stderr, "wagemont: cannot prepare the data root: %s\n", error.c_str());
    return 1;
  }
  std::printf("wagemont: data root %s\n", wp::DataRoot().c_str());
  if (made.empty()) {
    std::printf("wagemont: the data root was already in place\n");
  } else {
    for (const auto& m : made) std::printf("wagemont: created %s\n", m.c_str());
  }
  return 0;
}
