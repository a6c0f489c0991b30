// The older installation of the conversion's tests (testdata/wm_oldinstall.h)
// with the conversion reader's layouts and kinds.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClGyomuMgr.h"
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

// The pay counter every company of the older payroll product holds: its
// one pay group, current, closing on the 20th and paying on the 25th, at
// the company's processing month January 2026, the month after the year
// it paid (2025).
inline void AddMergedPayCounters(wmtest::MergedInstall* o) {
  StConvPCNTP c{};
  c.GroupId = 1, c.CreateYMD = 36000, c.UpdateYMD = 36001, c.SelectFlag = 1;
  std::snprintf(c.GroupName, sizeof c.GroupName, "%s", "標準グループ");
  c.CurrentPayYM = 202601, c.CloseDay = 20, c.PayDay = 25;
  long closeYM = 0, payYM = 0;
  ClGyomuMgr::GetDayDATE(c.CloseDay, c.PayDay, 0, 2026, 1, &c.CurrentCloseDate, &c.CurrentPayDate, &closeYM, &payYM);
  c.CurrentCloseYM = static_cast<int32_t>(closeYM), c.CurrentPayDateYM = static_cast<int32_t>(payYM);
  const std::string row(reinterpret_cast<const char*>(&c), sizeof c);
  const wmtest::OldLayout layout = LayoutOf("PCNTP");
  IZAMDatabasePtr master = wmtest::OldSourceMaster(o->instance);
  for (const char* name : {"KWENSRVDB001", "KWENSRVDB002"}) {
    IZAMDatabasePtr db = master->CreateNewObject();
    db->Open(master->GetConnectionString());
    db->Execute((std::string("USE ") + name).c_str());
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    std::vector<ZAMBINDINFO> bind = layout.bind;
    rs->Open(db, _bstr_t(("SELECT * FROM " + layout.table).c_str()), ZAM_OPEN_UPDATE, 0, bind.data(),
             long(bind.size()), long(8 * bind.size()), nullptr);
    if (HRESULT hr = rs->raw_Insert(row.data()); FAILED(hr)) ADD_FAILURE() << name << " PCNTP: " << wpcom::TakeErrorText();
    rs->Close();
    db->raw_Close();
    o->rows[name][layout.table] = {row};
  }
  master->raw_Close();
}

// Both older products of one company list (testdata/wm_oldinstall.h), the
// paired company of `pairedEmployees` employees; the payroll companies
// with their pay counters.
inline wmtest::MergedInstall WriteMergedInstallation(const std::filesystem::path& root, _CSysDB* sys,
                                                     int pairedEmployees = 3) {
  const std::map<std::string, std::vector<std::string>> model = wmtest::OlderInstallModel(
      sys, {"HISTT", "HTDTT", "ITEMT", "SGRPT", "SSTDT", "STDTT", "STDFT", "STDST"});
  std::vector<std::pair<std::string, std::string>> kinds;
  for (const convreader::KindDesc& k : convreader::KindDescTable) kinds.emplace_back(k.KindName, k.TableName);
  wmtest::MergedInstall o = wmtest::WriteMergedInstallation<ConvInstallKinds>(root, model, kinds, pairedEmployees);
  AddMergedPayCounters(&o);
  return o;
}

}  // namespace convtest
