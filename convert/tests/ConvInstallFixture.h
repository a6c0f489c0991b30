// The older installation of the conversion's tests (testdata/wm_oldinstall.h)
// with the conversion reader's layouts and kinds.
#pragma once

#include <map>
#include <string>

#include "ConvFixture.h"
#include "reader/KindCatalogue.h"
#include "wm_oldinstall.h"

namespace convtest {

inline constexpr const char* kVersion20Instance = "KVR20";

struct ConvInstallKinds {
  static wmtest::OldLayout LayoutOf(const char* kind) { return convtest::LayoutOf(kind); }
  static std::map<std::string, std::string> KindsAt(int32_t version) { return convtest::KindsAt(version); }
};

inline wmtest::OlderInstall WriteOlderInstallation(const std::filesystem::path& root, _CSysDB* sys,
                                                   const wmtest::OlderInstallSpec& spec) {
  return wmtest::WriteOlderInstallation<ConvInstallKinds>(root, sys, spec);
}

// Both older products of one company list (testdata/wm_oldinstall.h), the
// paired company of `pairedEmployees` employees.
inline wmtest::MergedInstall WriteMergedInstallation(const std::filesystem::path& root, _CSysDB* sys,
                                                     int pairedEmployees = 3) {
  const std::map<std::string, std::vector<std::string>> model = wmtest::OlderInstallModel(sys, {"HISTT", "HTDTT"});
  std::vector<std::pair<std::string, std::string>> kinds;
  for (const convreader::KindDesc& k : convreader::KindDescTable) kinds.emplace_back(k.KindName, k.TableName);
  return wmtest::WriteMergedInstallation<ConvInstallKinds>(root, model, kinds, pairedEmployees);
}

}  // namespace convtest
