// wmgen: a data root with one generated company, for a developer to look
// at a full company on a display (the program has no employee register).
//   wmgen --employees N --months 202501-202512 [--seed S] [--bonus N] [--class-mix 1] [--work-plans 1] --out DATAROOT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wmgen.h"

int main(int argc, char** argv) {
  wmgen::Settings settings;
  std::string out;
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: wmgen --employees N --months YYYYMM-YYYYMM [--seed S] [--bonus ROUNDS] [--class-mix 1] "
                 "[--work-plans 1] --out DATAROOT\n");
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return usage();
    ++i;
    if (!std::strcmp(a, "--employees")) {
      settings.employees = std::atoi(v);
      settings.departments = std::max(6, settings.employees / 25);
    } else if (!std::strcmp(a, "--months")) {
      int first = 0, last = 0;
      if (std::sscanf(v, "%6d-%6d", &first, &last) != 2) return usage();
      settings.firstMonth = first, settings.lastMonth = last;
    } else if (!std::strcmp(a, "--seed")) {
      settings.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
    } else if (!std::strcmp(a, "--bonus")) {
      settings.bonusRounds = std::atoi(v);
    } else if (!std::strcmp(a, "--class-mix")) {
      settings.classMix = std::atoi(v) != 0;
    } else if (!std::strcmp(a, "--work-plans")) {
      if (std::atoi(v)) settings.fill |= wmgen::kWorkPlans;
    } else if (!std::strcmp(a, "--out")) {
      out = v;
    } else {
      return usage();
    }
  }
  if (out.empty() || settings.employees < 1) return usage();
  wmgen::Made made;
  std::string error;
  if (wmgen::MakeDataRoot(out, settings, &made, &error) != 0) {
    std::fprintf(stderr, "wmgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d employees, %d departments, %d pay headers, %d bonus headers\n", out.c_str(), made.employees,
              made.departments, made.payHeaders, made.bonusHeaders);
  return 0;
}
