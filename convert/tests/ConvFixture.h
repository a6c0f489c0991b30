// The fixture of the conversion's database tests: a private data root on
// the test's engine with an older instance "KVR24" beside the program's,
// and read-only connections to its databases as the conversion opens them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClConvTblReader.h"
#include "ClMsgMgr.h"
#include "db/zamdb.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"
#include "wm_oldsource.h"
#include "wm_testenv.h"

namespace convtest {

inline wmtest::OldLayout LayoutOf(const char* kind) {
  wmtest::OldLayout l;
  const convreader::KindDesc* d = convreader::FindKindDesc(kind);
  const convreader::HolderOps* o = d ? convreader::HolderOpsOfSlot(d->Slot) : convreader::MngHolderOps(kind);
  if (!o) return l;
  l.kind = kind;
  l.table = d ? d->TableName : std::string(kind, 4) + "T";
  l.orderBy = d ? d->OrderBy : "";
  l.bind.assign(o->bind, o->bind + o->columns);
  l.rowSize = static_cast<uint32_t>(o->rowSize);
  return l;
}

// The kinds of the version map at one version, by table.
inline std::map<std::string, std::string> KindsAt(int32_t version) {
  std::map<std::string, std::string> out;
  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  for (size_t i = 0; i < n; ++i)
    if (map[i].SchemaVersion == version) out[map[i].TableName] = map[i].KindName;
  return out;
}

inline int SaltOf(const char* kind) {
  const convreader::KindDesc* d = convreader::FindKindDesc(kind);
  return d ? d->Slot : 300;
}

class ConvDbTest : public ::testing::Test {
 protected:
  static constexpr const char* kInstance = "KVR24";
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("cnv");
    WM_USE_TEST_ENGINE(root_);
    wmtest::OldSourceServerSection(root_, kInstance);
    ready_ = true;
    master_ = wmtest::OldSourceMaster(kInstance);
  }
  void TearDown() override {
    dbs_.clear();
    for (IZAMDatabase* c : readers_)
      if (c) c->raw_Close(), c->Release();
    readers_.clear();
    if (master_) master_->raw_Close();
    master_ = nullptr;
    if (ready_) wmtest::OldSourceDrop(kInstance);
  }
  // A database of the older instance, written through the administrator.
  IZAMDatabase* Source(const std::string& name) {
    try {
      dbs_.push_back(wmtest::OldSourceDatabase(master_, root_, kInstance, name));
    } catch (const _com_error& e) {
      ADD_FAILURE() << "making " << name << ": " << std::hex << e.Error() << " " << e.Description();
      throw;
    }
    return dbs_.back();
  }
  // The older program is gone: its connections end.
  void Written() {
    dbs_.clear();
    if (master_) master_->raw_Close();
    master_ = nullptr;
  }
  // As the conversion opens a source: read only.
  IZAMDatabase* ReadOnly(const std::string& name) {
    IZAMDatabase* c = nullptr;
    CoCreateInstance(CLSID_ZAMDatabase, nullptr, CLSCTX_INPROC_SERVER, IZAMDatabase::iid,
                     reinterpret_cast<void**>(&c));
    HRESULT hr = c->raw_Open(_bstr_t(("Provider=SQLOLEDB;Data Source=(local)\\" + std::string(kInstance) + ";Initial Catalog=" + name +
             ";uid=sa;pwd=" + wmtest::SaPassword() + ";ApplicationIntent=ReadOnly;")
                                     .c_str())
                                    .GetBSTR());
    EXPECT_EQ(hr, S_OK) << "read-only " << name << ": " << wpcom::TakeErrorText();
    readers_.push_back(c);
    return c;
  }
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }

  std::filesystem::path root_;
  IZAMDatabasePtr master_;
  std::vector<IZAMDatabasePtr> dbs_;
  std::vector<IZAMDatabase*> readers_;
  bool ready_ = false;
};

}  // namespace convtest
