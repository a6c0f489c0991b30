// The business manager's tax-office list, read from the table compiled in
// from data/tax_offices.tsv (tab-separated, '#' starts a comment line).
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"

extern const char* const kTaxOfficesText;

namespace {

std::vector<StZEIMUSYODATA> ParseTaxOffices() {
  std::vector<StZEIMUSYODATA> out;
  std::istringstream in(kTaxOfficesText);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '\t');) f.push_back(c);
    if (f.size() != 5 || f[0] != "office") continue;
    StZEIMUSYODATA d{};
    d.PrefNo = static_cast<int32_t>(std::atoi(f[1].c_str()));
    std::snprintf(d.PrefName, sizeof d.PrefName, "%s", f[2].c_str());
    std::snprintf(d.OfficeNo, sizeof d.OfficeNo, "%s", f[3].c_str());
    std::snprintf(d.OfficeName, sizeof d.OfficeName, "%s", f[4].c_str());
    out.push_back(d);
  }
  return out;
}

}  // namespace

long ClGyomuMgr::GetZeimusyo(std::vector<StZEIMUSYODATA>* list) {
  if (!list) return -10007;
  static const std::vector<StZEIMUSYODATA> offices = ParseTaxOffices();
  *list = offices;
  return 0;
}
