// The fixture of the merged conversion's importer tests: a new company
// made as the program makes one (handed to the data manager as the
// program hands it over), and the company's older payroll and personnel
// databases in an older instance beside it, read only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ConvFixture.h"
#include "_CDataMgr.h"
#include "_CSrvDBImpExp.h"
#include "win/files.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"

namespace convtest {

template <class T>
std::string MergeTestBytes(const T& t) {
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

// An export file at `win`: the outer header this program writes (its
// wrapped bit set, the data version of `db`), then the payload.
inline void MergeTestWrapped(IZAMDatabase* db, const char* win, const std::string& payload) {
  CFile out;
  EXPECT_TRUE(out.Open(win, CFile::modeCreate | CFile::modeWrite));
  _CSrvDBImpExp engine(db, nullptr, nullptr);
  char comment[] = "wrapped";
  EXPECT_EQ(engine.SetExpHeaderInfo(&out, comment), 0);
  out.Write(payload.data(), static_cast<UINT>(payload.size()));
  out.Close();
}

class MergeDbTest : public ConvDbTest {
 protected:
  static constexpr const char* kPayrollDB = "KKVR24SRVDB001";
  static constexpr const char* kPersonnelDB = "KQELSRVDB001";

  explicit MergeDbTest(const char* company) : companyName_(company) {}
  void SetUp() override {
    company_.Open(companyName_, true);
    if (IsSkipped() || HasFatalFailure()) return;
    root_ = std::getenv("WAGEMONT_HOME");
    _CDataMgr::Instance()->SetSysMngDBObject(company_.MngObject(), company_.Mng());
    _CDataMgr::Instance()->SetSysSrvDBObject(company_.SrvObject(), company_.Srv());
    handed_ = true;
    wmtest::OldSourceServerSection(root_, kInstance);
    ready_ = true;
    master_ = wmtest::OldSourceMaster(kInstance);
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    for (IZAMDatabase** c : {proc_.PayrollSrvDB(), proc_.PersonnelSrvDB()})
      if (*c) (*c)->Release(), *c = nullptr;
    ConvDbTest::TearDown();
    if (handed_) {
      _CDataMgr::Instance()->SetSysMngDBObject(nullptr, company_.Mng());
      _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, company_.Srv());
    }
    company_.Close();
  }
  void Write(IZAMDatabase* db, const char* kind, const std::vector<std::string>& rows) {
    wmtest::OldWriteRows(db, LayoutOf(kind), rows);
  }
  wmtest::OldRow Row(const char* kind) { return wmtest::OldRow(LayoutOf(kind)); }
  // The sources written, their writers gone, opened as the merge opens them.
  void Sources(bool payroll, bool personnel) {
    Written();
    if (payroll) (*proc_.PayrollSrvDB() = ReadOnly(kPayrollDB))->AddRef();
    if (personnel) (*proc_.PersonnelSrvDB() = ReadOnly(kPersonnelDB))->AddRef();
  }
  template <class R>
  std::vector<R> Rows(const char* table, const std::string& tail = "") {
    return wmtest::TableRows<R>(company_.Srv(), table, tail);
  }
  // No kind is left open by an importer.
  void NothingLeftOpen() {
    for (const convreader::KindDesc& d : convreader::KindDescTable) {
      EXPECT_FALSE(proc_.Reader()->Dispatcher()->IsOpen(d.KindName)) << d.KindName;
      EXPECT_EQ(proc_.Reader()->GetKindRecord(d.KindName), nullptr) << d.KindName;
    }
  }

  wmtest::OpenCompany company_;
  ClDataConvertProc proc_;

 private:
  const char* companyName_;
  bool handed_ = false;
};

}  // namespace convtest
