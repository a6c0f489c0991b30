// The export file of a generated company of 300 employees with a year of
// pay and bonus rounds: export, import into an empty company and export
// again give the same bytes and the same rows in every table; a damaged
// copy of the file is refused with its message and leaves nothing behind.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ImpExpFixture.h"
#include "wmgen.h"

namespace impexp_generated_test {

using namespace impexp_fixture;

// Every row of every catalogued table as the bytes of its bound row,
// sorted: the engines need not hand rows back in the order they went in.
std::map<std::string, std::vector<Bytes>> Dump(IZAMDatabase* db) {
  std::map<std::string, std::vector<Bytes>> out;
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (size_t i = 0; i < n; ++i) {
    const expcat::Layout& l = *all[i];
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    rs->Open(db, ("select " + expcat::ColumnNames(l) + " from " + l.table).c_str(), ZAM_OPEN_LIST, 0,
             const_cast<ZAMBINDINFO*>(l.rowBind), long(l.columnCount), long(l.columnCount) * 8, nullptr);
    std::vector<Bytes>& rows = out[l.code];
    Bytes row(l.rowSize);
    for (;;) {
      std::fill(row.begin(), row.end(), 0);
      if (rs->MoveNext(row.data()) != S_OK) break;
      rows.push_back(row);
    }
    rs->Close();
    std::sort(rows.begin(), rows.end());
  }
  return out;
}

class GeneratedImpExpTest : public ImpExpTest {
 protected:
  void SetUp() override {
    ImpExpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings settings;
    settings.employees = 300;
    // Personal numbers and time cards need the company open in the
    // managers, which the core's tests do not link.
    settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd | wmgen::kHistory;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(db_, settings, &made_, &error), 0) << error;
    // The version row the program's new-data step writes.
    wmtest::InsertRow(db_, "SDBKT", {{"SchemaVersion", "200100"}});
    ASSERT_EQ(Export(srv_, "C:\\out\\gen.kxp", "generated"), 0) << Detail();
    file_ = ReadAll(Host("C:\\out\\gen.kxp"));
    MakeSrv(2);
    ASSERT_EQ(second_.Open(&mng_, 2), 0) << Detail();
    Empty(second_.GetDB());
  }
  void TearDown() override {
    second_.Close(0);
    ImpExpTest::TearDown();
  }
  wmgen::Made made_;
  Bytes file_;
  _CSysSrvDB second_;
};

TEST_F(GeneratedImpExpTest, ExportImportExportGivesTheSameFileAndTheSameRows) {
  std::vector<Rec> recs;
  ASSERT_TRUE(Sections(file_, &recs));
  std::map<std::string, int> count;
  for (const Rec& r : recs) ++count[r.tag];
  EXPECT_EQ(count["SHED"], made_.employees);
  EXPECT_EQ(count["PHED"], made_.payHeaders);
  EXPECT_EQ(count["BHED"], made_.bonusHeaders);
  EXPECT_EQ(count["PSKJ"], made_.payRows);

  ASSERT_EQ(second_.Import(0, "C:\\out\\gen.kxp", nullptr), 0) << Detail();
  ASSERT_EQ(Export(second_, "C:\\out\\again.kxp", "generated"), 0) << Detail();
  const Bytes again = ReadAll(Host("C:\\out\\again.kxp"));
  EXPECT_EQ(again.size(), file_.size());
  if (!wmtest::OnTestServer()) {
    EXPECT_TRUE(again == file_) << "the second export differs";
  } else {
    // The server keeps a table's rows where its free space falls (the
    // emptied company's deleted rows left some), and the export reads them
    // in that order: the same header and the same records of each table.
    EXPECT_TRUE(std::equal(again.begin(), again.begin() + 79, file_.begin()));
    std::vector<Rec> back;
    ASSERT_TRUE(Sections(again, &back));
    auto byTable = [](std::vector<Rec> v) {
      std::map<std::string, std::vector<Bytes>> m;
      for (Rec& r : v) m[r.tag].push_back(r.rec);
      for (auto& [tag, recs] : m) std::sort(recs.begin(), recs.end());
      return m;
    };
    EXPECT_TRUE(byTable(back) == byTable(recs)) << "the second export holds other records";
  }
  const auto want = Dump(db_), got = Dump(second_.GetDB());
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [code, rows] : want) {
    const auto& other = got.at(code);
    EXPECT_EQ(other.size(), rows.size()) << code;
    EXPECT_TRUE(other == rows) << code << ": the imported rows differ";
  }
}

TEST_F(GeneratedImpExpTest, ADamagedFileIsRefusedAndLeavesNoRows) {
  std::vector<Rec> recs;
  ASSERT_TRUE(Sections(file_, &recs));
  // The offset of the record half way through the employees, and of the
  // record after it: early in the file, so that each refusal comes after
  // the masters and some employees went in, not after most of the file.
  size_t at = 79, mid = 0, next = 0;
  int staff = 0;
  for (const Rec& r : recs) {
    const size_t size = 6 + r.rec.size() + (r.tag == "SPIC" ? 8 + r.pic.size() : 0);
    if (mid && !next) next = at;
    if (r.tag == "SHED" && ++staff == made_.employees / 2) mid = at;
    at += size;
  }
  ASSERT_GT(mid, 0u);
  ASSERT_GT(next, mid);
  auto cut = [&](size_t n) { return Bytes(file_.begin(), file_.begin() + long(n)); };
  auto patch = [&](size_t pos, std::initializer_list<unsigned char> b) {
    Bytes g = file_;
    std::copy(b.begin(), b.end(), g.begin() + long(pos));
    return g;
  };
  const char* broken = "エクスポートファイルの SHED の記録が壊れています。";
  const char* kCut = "エクスポートファイルが途中で切れています。";
  struct Case {
    const char* what;
    Bytes file;
    long result;
    const char* message;
  } cases[] = {
      // The file's end says how long it is: a cut anywhere is refused as one.
      {"cut at a record boundary, the tag of the next record alone", cut(next + 4), EXP_E_RECORD, kCut},
      {"cut inside the length of the next record", cut(next + 5), EXP_E_RECORD, kCut},
      {"cut inside a record", cut(mid + 6 + 10), EXP_E_RECORD, kCut},
      // Without the end (an earlier build's file) the framing finds them.
      {"earlier: the tag of the next record alone", WithoutEnd(cut(next + 4)), EXP_E_RECORD, broken},
      {"earlier: cut inside the length of the next record", WithoutEnd(cut(next + 5)), EXP_E_RECORD, broken},
      {"earlier: cut inside a record", WithoutEnd(cut(mid + 6 + 10)), EXP_E_RECORD, broken},
      {"a flipped length byte", patch(mid + 4, {static_cast<unsigned char>(file_[mid + 4] ^ 0x01)}), EXP_E_RECORD,
       broken},
      {"a record of an unknown kind", patch(next, {'Z', 'Z', 'Z', 'Z'}), EXP_E_RECORD,
       "エクスポートファイルに不明な区分があります。（5A5A5A5A）"},
  };
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(Host("C:\\out\\bad.kxp"), c.file);
    EXPECT_EQ(second_.Import(0, "C:\\out\\bad.kxp", nullptr), c.result);
    EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8(c.message));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Count(second_.GetDB(), all[i]->table), 0) << all[i]->code;
  }
  // The whole file still goes in after the refusals.
  EXPECT_EQ(second_.Import(0, "C:\\out\\gen.kxp", nullptr), 0) << Detail();
  EXPECT_EQ(Count(second_.GetDB(), "SHEDT"), made_.employees);
}

}  // namespace impexp_generated_test
