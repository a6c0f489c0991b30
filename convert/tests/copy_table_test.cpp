// The table copy on both engines: older tables written by the generator in
// the layouts of their version, copied by the worker into a company made
// as the program makes one, and read back against the generator's rows
// (never against what the copy wrote): the common rule at two versions,
// the users, the year-end re-layouts, the overtime amounts, the
// dependants, the housing-loan rows, the log rows, pictures, an empty
// table, and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClDataConvertProc.h"
#include "ClSqlValue.h"
#include "ConvFixture.h"
#include "ExpCatalogue.h"
#include "TblDef.h"
#include "_CSysUser.h"
#include "wm_testopencompany.h"

namespace {

using convtest::LayoutOf;

constexpr const char* kOld = "KVR24";

class ConvCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("cnvcp", true);
    if (IsSkipped() || HasFatalFailure()) return;
    root_ = std::getenv("WAGEMONT_HOME");
    wmtest::OldSourceServerSection(root_, kOld);
    ready_ = true;
    master_ = wmtest::OldSourceMaster(kOld);
    // Made on the data root: it takes the program's login from there.
    proc_.emplace();
    ASSERT_EQ(proc_->Init(), 0);
  }
  void TearDown() override {
    proc_.reset();
    writers_.clear();
    if (master_) master_->raw_Close();
    master_ = nullptr;
    if (ready_) wmtest::OldSourceDrop(kOld);
    company_.Close();
  }
  // An older database holding `kinds`, `rows` rows each; the copy then
  // reads it, read only, as the company (or management) source.
  std::map<std::string, std::vector<std::string>> Source(const std::string& name,
                                                         const std::vector<std::string>& kinds, int rows,
                                                         bool management = false) {
    std::map<std::string, std::vector<std::string>> out;
    writers_.push_back(wmtest::OldSourceDatabase(master_, root_, kOld, name));
    for (const std::string& k : kinds)
      out[k] = wmtest::OldWriteKind(writers_.back(), LayoutOf(k.c_str()), rows, convtest::SaltOf(k.c_str()));
    return out;
  }
  // The older program has gone: its writers close; the worker connects.
  void Connect(const std::string& name, bool management = false) {
    IZAMDatabase** db = management ? proc_->PayrollMngDB() : proc_->PayrollSrvDB();
    ASSERT_EQ(proc_->OpenSrvConnection(db, ("(local)\\" + std::string(kOld)).c_str(), name.c_str()), 0)
        << wmtest::Detail();
  }
  void Written() {
    writers_.clear();
    if (master_) master_->raw_Close();
    master_ = nullptr;
  }
  // The target table's rows as stored, in the current record, by key.
  std::vector<std::string> Target(const char* table) {
    const dacr::TableDef* t = dacr::FindTable(table);
    std::vector<std::string> rows;
    if (!t) return rows;
    std::string order;
    for (uint32_t k = 0; k < t->keyCount; ++k)
      order += std::string(k ? ", " : "") + t->table + "_" + t->columns[t->keyColumns[k]].name;
    if (order.empty()) order = std::string(t->table) + "_" + t->columns[0].name;
    IZAMDatabase* db = t->selector == 0 ? company_.Mng() : company_.Srv();
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    std::vector<ZAMBINDINFO> bind(t->bind, t->bind + t->columnCount);
    std::string buf(t->recordSize, '\0');
    HRESULT hr = rs->raw_Open(db, _bstr_t(("SELECT * FROM " + std::string(table) + " ORDER BY " + order).c_str()).GetBSTR(),
                              ZAM_OPEN_LIST, 0, bind.data(), long(bind.size()), long(8 * bind.size()), nullptr);
    if (FAILED(hr)) {
      ADD_FAILURE() << table << ": " << wpcom::TakeErrorText();
      return rows;
    }
    while (rs->raw_MoveNext(buf.data()) == S_OK) rows.push_back(buf), buf.assign(t->recordSize, '\0');
    rs->raw_Close();
    return rows;
  }
  // What a copied row is once stored: the accessor keeps currency in whole
  // yen (the fraction dropped toward zero).
  static std::string Stored(const char* table, std::string row) {
    const dacr::TableDef* t = dacr::FindTable(table);
    for (uint32_t c = 0; c < t->columnCount; ++c) {
      if (t->columns[c].kind != dacr::ColKind::Cy) continue;
      int64_t v;
      std::memcpy(&v, row.data() + t->columns[c].offset, 8);
      v = v / 10000 * 10000;
      std::memcpy(row.data() + t->columns[c].offset, &v, 8);
    }
    return row;
  }
  // The common rule: the old row at the start of a zero current row.
  static std::string Prefix(const char* table, const std::string& old) {
    std::string row(dacr::FindTable(table)->recordSize, '\0');
    std::memcpy(row.data(), old.data(), std::min(old.size(), row.size()));
    return Stored(table, row);
  }
  // The plain statements of SZANT and TMEST stamp a row with the time of
  // its write, as every insert of theirs does: those two columns are dates
  // of today, not the old row's.
  static void StampsOfTheWrite(const char* table, const std::string& got, std::string* exp) {
    const dacr::TableDef* t = dacr::FindTable(table);
    for (uint32_t c = 0; c < t->columnCount; ++c) {
      const dacr::ColumnDef& d = t->columns[c];
      if (d.kind != dacr::ColKind::Date || (std::strcmp(d.name, "CreateYMD") && std::strcmp(d.name, "UpdateYMD")))
        continue;
      DATE v;
      std::memcpy(&v, got.data() + d.offset, 8);
      EXPECT_TRUE(v == 0 || v > 45000) << table << "_" << d.name << " " << v;
      exp->replace(d.offset, 8, got, d.offset, 8);
    }
  }
  // Where two rows first differ, for the failure message.
  static std::string Diff(const char* table, const std::string& a, const std::string& b) {
    const dacr::TableDef* t = dacr::FindTable(table);
    for (uint32_t c = 0; c < t->columnCount; ++c) {
      const dacr::ColumnDef& d = t->columns[c];
      if (a.compare(d.offset, d.width, b, d.offset, d.width) != 0)
        return std::string(table) + "_" + d.name + " at " + std::to_string(d.offset);
    }
    return a.size() == b.size() ? "" : "size";
  }

  wmtest::OpenCompany company_;
  std::filesystem::path root_;
  IZAMDatabasePtr master_;
  std::vector<IZAMDatabasePtr> writers_;
  std::optional<ClDataConvertProc> proc_;
  bool ready_ = false;
};

// The kinds of the version map at one version, by table.
std::map<std::string, std::string> KindsAt(int32_t version) {
  std::map<std::string, std::string> out;
  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  for (size_t i = 0; i < n; ++i)
    if (map[i].SchemaVersion == version) out[map[i].TableName] = map[i].KindName;
  return out;
}

// Tables whose rows are not the old row at the start of the current one.
const std::set<std::string> kSpecial = {"KRYST", "SPICT", "PZANT", "NDATT", "KFUYT", "NT51T", "LGDT"};

// Every table of the common rule, company and management, at the oldest,
// a middle and the newest version: COMPT from 50000 fills 1,729 bytes and
// leaves the rest zero, from 200100 all 2,254.
TEST_F(ConvCopy, EveryPlainTableAtThreeVersions) {
  const int32_t versions[] = {50000, 140000, 200100};
  std::map<int32_t, std::map<std::string, std::vector<std::string>>> want;
  for (int32_t v : versions) {
    std::vector<std::string> srv, mng;
    for (const auto& [table, kind] : KindsAt(v)) {
      if (kSpecial.count(table)) continue;
      const dacr::TableDef* t = dacr::FindTable(table);
      ASSERT_NE(t, nullptr) << table;
      (t->selector == 0 ? mng : srv).push_back(kind);
    }
    for (auto& [k, rows] : Source("KCPS" + std::to_string(v), srv, 3)) want[v][k] = rows;
    for (auto& [k, rows] : Source("KCPM" + std::to_string(v), mng, 2, true)) want[v][k] = rows;
  }
  Written();
  int tables = 0;
  for (int32_t v : versions) {
    Connect("KCPS" + std::to_string(v));
    Connect("KCPM" + std::to_string(v), true);
    for (const auto& [table, kind] : KindsAt(v)) {
      if (kSpecial.count(table)) continue;
      const dacr::TableDef* t = dacr::FindTable(table);
      ASSERT_EQ(proc_->CopyTable(t->selector, table.c_str(), v, 1, 1, nullptr), 0)
          << table << " at " << v << ": " << wmtest::Detail();
      const std::vector<std::string> got = Target(table.c_str());
      const std::vector<std::string>& old = want[v][kind];
      ASSERT_EQ(got.size(), old.size()) << table << " at " << v;
      for (size_t r = 0; r < got.size(); ++r) {
        std::string exp = Prefix(table.c_str(), old[r]);
        if (table == "SZANT" || table == "TMEST") StampsOfTheWrite(table.c_str(), got[r], &exp);
        EXPECT_TRUE(got[r] == exp) << table << " at " << v << " row " << r << ": " << Diff(table.c_str(), got[r], exp);
      }
      ++tables;
    }
    proc_->CloseSrvConnection(proc_->PayrollSrvDB(), 1);
    proc_->CloseSrvConnection(proc_->PayrollMngDB(), 1);
  }
  EXPECT_GT(tables, 100);
  // COMPT's two ends, as the layouts give them.
  EXPECT_EQ(LayoutOf("COMPB").rowSize, 1729u);
  EXPECT_EQ(LayoutOf("COMPJ").rowSize, 2254u);
}

}  // namespace
