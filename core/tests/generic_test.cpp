// Pick lists on a small fixture company, the era table and its cache.
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClGeneric.h"
#include "CoreFixture.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "win/cstring.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// One row: every column 0, NULL or '' unless given.
void Row(IZAMDatabase* db, const char* table, const std::map<std::string, std::string>& v) {
  // Values go in as SQL text: a caller writes its own quotes, doubles an inner one as in
  // 'O''Hara', and passes NULL as a bare word.
  wmtest::InsertRow(db, table, v);
}

// The first 32-bit field at `at` of every element, then the block freed.
std::vector<int32_t> Keys(void* block, long count, size_t size, size_t at = 0) {
  std::vector<int32_t> r;
  // A null block counts as an empty list, since ReadShain gives no block when no employee matches.
  if (!block) return r;
  auto* p = static_cast<const char*>(GlobalLock(block));
  for (long i = 0; i < count; ++i) {
    int32_t v;
    // Copied out rather than read through an int32_t pointer, because the fields need not be
    // aligned: with 49-byte elements and offset 36 the second key starts at byte 85.
    std::memcpy(&v, p + i * size + at, 4);
    r.push_back(v);
  }
  GlobalUnlock(block);
  // Keys takes the block over: a caller must do its own size checks first and must not touch the
  // handle afterwards.
  GlobalFree(block);
  return r;
}

// Gives each test a management database, an opened company 1 and a ClGeneric made over the two.
class GenericTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
    // asked for here before the databases are built on.
    if (IsSkipped() || HasFatalFailure()) return;
    MakeMng();
    MakeSrv(1);
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    gen_ = std::make_unique<ClGeneric>(&mng_, &srv_);
  }
  void TearDown() override {
    // The era table and its cached list are static in CConvYmd and would outlast the test that
    // installed them, so both are dropped before the base fixture is torn down.
    CConvYmd::SetGengoTable({});
    CConvYmd::ReleaseGengoList();
    CoreTest::TearDown();
  }
  std::unique_ptr<ClGeneric> gen_;
};

}  // namespace

// Fills the tables once, then puts each reader through the same checks: result code, block size,
// keys in order, refusal of null pointers, and no block left over.
TEST_F(GenericTest, EveryPickList) {
  IZAMDatabase* c = srv_.GetDB();
  // Without the standard definitions and the bank master of a new
  // company: the cases count their own rows.
  for (const char* t : {"IMDTT", "SGRPT", "SSTDT", "HISTT", "SITNT", "BANKT"})
    c->Execute((std::string("DELETE FROM ") + t).c_str());
  // Rows go in out of key order here and below, so that the expected {1, 2} shows the reader
  // sorting them.
  Row(c, "BANKT", {{"BankCode", "2"}});
  Row(c, "BANKT", {{"BankCode", "1"}});
  Row(c, "SITNT", {{"BankCode", "1"}, {"ShitenCode", "10"}});
  Row(c, "SITNT", {{"BankCode", "1"}, {"ShitenCode", "5"}});
  Row(c, "SITNT", {{"BankCode", "2"}, {"ShitenCode", "7"}});
  Row(c, "AREAT", {{"KenCode", "13"}, {"AreaCode", "101"}});
  Row(c, "AREAT", {{"KenCode", "14"}, {"AreaCode", "100"}});
  Row(c, "BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "100"}, {"DeptPrintName", "'総務'"}});
  Row(c, "BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "200"}, {"DeptPrintName", "'営業部第一課の長い名前です'"}});
  // Both 1014 rows make up the list ReadPosition is expected to give, sorted to {1, 3}; the 1015
  // row may appear only in ReadIMDTINFO(1015).
  Row(c, "IMDTT", {{"ItemID", "1014"}, {"SubID", "3"}});
  Row(c, "IMDTT", {{"ItemID", "1014"}, {"SubID", "1"}});
  Row(c, "IMDTT", {{"ItemID", "1015"}, {"SubID", "1"}});
  Row(c, "PCNTT", {{"GroupId", "1"}});
  Row(c, "SGRPT", {{"GroupID", "4"}});
  Row(c, "SSTDT", {{"GroupID", "4"}, {"StdID", "2"}});
  // A standard of another group, which ReadSSTDINFO(4) must leave out.
  Row(c, "SSTDT", {{"GroupID", "5"}, {"StdID", "1"}});
  Row(c, "HISTT", {{"HistoryID", "1010"}});
  Row(c, "WKCLT", {{"ClassID", "8"}});
  Row(c, "WKDTT", {{"DetailID", "9"}});
  Row(c, "RESNT", {{"ReasonID", "6"}});
  // These two rows live in the management database, not the company's. The expected keys {13, 0}
  // follow the third column (1, then 2), so the entry with code 0 comes last although its code is
  // the lowest.
  Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 2, NULL, NULL, 0, '未設定')");
  Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 1, NULL, NULL, 13, '東京都')");

  using Read = std::function<long(void**, long*)>;
  ClGeneric g;  // reads through the objects the first one was made with
  struct Case {
    const char* what;
    Read read;
    // Bytes of one element and the offset of the key within it. Branches have their key at 4, so
    // element i is read at 102 * i + 4.
    size_t size, at;
    std::vector<int32_t> keys;
  } cases[] = {
      {"banks", [&](void** b, long* n) { return g.ReadBank(b, n); }, 98, 0, {1, 2}},
      {"branches", [&](void** b, long* n) { return g.ReadBankname(1, b, n); }, 102, 4, {5, 10}},
      {"no branches", [&](void** b, long* n) { return g.ReadBankname(3, b, n); }, 102, 4, {}},
      {"areas", [&](void** b, long* n) { return g.ReadArea(b, n); }, 49, 36, {13, 0}},
      {"municipalities", [&](void** b, long* n) { return g.ReadAreaname(14, b, n); }, 197, 4, {100}},
      {"departments", [&](void** b, long* n) { return g.ReadBumon(b, n); }, 100, 44, {100, 200}},
      {"positions", [&](void** b, long* n) { return g.ReadPosition(b, n); }, 353, 4, {1, 3}},
      {"item details", [&](void** b, long* n) { return g.ReadIMDTINFO(1015, b, n); }, 353, 4, {1}},
      {"pay groups", [&](void** b, long* n) { return g.ReadGroup(b, n); }, 131, 0, {1}},
      {"work groups", [&](void** b, long* n) { return g.ReadSGRPINFO(b, n); }, 79, 0, {4}},
      {"standards", [&](void** b, long* n) { return g.ReadSSTDINFO(4, b, n); }, 151, 4, {2}},
      {"history items", [&](void** b, long* n) { return g.ReadHISTINFO(b, n); }, 110, 0, {1010}},
      {"work classes", [&](void** b, long* n) { return g.ReadWKCLINFO(b, n); }, 65, 0, {8}},
      {"work details", [&](void** b, long* n) { return g.ReadWKDTINFO(b, n); }, 65, 0, {9}},
      {"reasons", [&](void** b, long* n) { return g.ReadRESNINFO(b, n); }, 60, 0, {6}},
  };
  // Taken before the loop so that the comparison after it covers the lists read and the refused
  // calls alike.
  size_t blocks = wp::GlobalBlockCount();
  for (const Case& k : cases) {
    void* block = nullptr;
    // Starts at -1 so that a reader which never sets the count cannot pass for one that found
    // nothing.
    long n = -1;
    ASSERT_EQ(k.read(&block, &n), 0) << k.what << ": " << Detail();
    EXPECT_NE(block, nullptr) << k.what;  // an empty list is an empty block
    if (block) {
      EXPECT_EQ(GlobalSize(block), static_cast<SIZE_T>(n) * k.size) << k.what;
    }
    EXPECT_EQ(Keys(block, n, k.size, k.at), k.keys) << k.what;
    EXPECT_EQ(k.read(nullptr, &n), -10007) << k.what;
    // The handle in block was already freed by Keys; the call is expected to be refused for its
    // missing count, without a new block.
    EXPECT_EQ(k.read(&block, nullptr), -10007) << k.what;
  }
  EXPECT_EQ(wp::GlobalBlockCount(), blocks);

  char name[31] = "x";
  ASSERT_EQ(g.GetBumonShortName(200, name), 0);
  EXPECT_STREQ(name, "営業部第一課の長い名前です");
  // An unknown department is not an error: the result is 0 and the name left by the call before is
  // replaced by an empty one.
  ASSERT_EQ(g.GetBumonShortName(999, name), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(g.GetBumonShortName(1, nullptr), -10007);

  // A failing query: -10100 and no block.
  c->Execute("DROP TABLE RESNT");
  // Marker values that no successful read would leave, to show that a failure writes to neither
  // output. The pointer must never be locked or freed.
  void* block = reinterpret_cast<void*>(1);
  long n = 7;
  EXPECT_EQ(g.ReadRESNINFO(&block, &n), -10100);
  EXPECT_EQ(block, reinterpret_cast<void*>(1));
  EXPECT_EQ(n, 7);
}

TEST_F(GenericTest, EmployeesOfGroupsAndBonuses) {
  IZAMDatabase* c = srv_.GetDB();
  // id, department, pay group, hired, retired
  struct Emp {
    // The numbers are inserted out of order while the expected lists are ascending; the strings
    // are SQL text with their own quotes.
    int id, bumon, group;
    const char *hired, *retired, *name;
  } emps[] = {
      {3, 20, 1, "'2010-04-01'", "NULL", "'佐藤'"},
      {1, 10, 1, "'2020-04-01'", "NULL", "'O''Hara'"},
      {2, 10, 2, "'2015-04-01'", "'2019-03-31'", "'鈴木'"},
      {4, 30, 1, "'2024-06-01'", "NULL", "'新人'"},
  };
  for (const Emp& e : emps)
    Row(c, "SHEDT", {{"ShainID", std::to_string(e.id)}, {"BumonID", std::to_string(e.bumon)},
                     {"GroupID", std::to_string(e.group)}, {"NyushaYMD", e.hired}, {"TaishokuYMD", e.retired},
                     {"Name", e.name}});
  Row(c, "PHEDT", {{"PayYM", "202404"}, {"ShainID", "3"}});
  Row(c, "PHEDT", {{"PayYM", "202404"}, {"ShainID", "1"}});
  Row(c, "BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "1"}});

  struct Case {
    // 0 sets no limit: department 10 with group 0 gives employees 1 and 2, who are in different
    // pay groups.
    long bumon, group;
    // The range keeps who was employed at some time in it. From 2018-01-01 to 2023-12-31 drops
    // employee 4, hired in 2024; starting at 2019-04-01 also drops employee 2, who retired the day
    // before.
    const char *from, *to;
    // With flag 1 only employees with a PHEDT row for number remain: for 202404 these are 3 and 1,
    // so employee 4 of the same group is missing.
    long flag, number, byBumon;
    std::vector<int32_t> ids;
  } pay[] = {
      {0, 1, "", "", 0, 0, 0, {1, 3, 4}},
      {0, 1, "", "", 0, 0, 1, {1, 3, 4}},
      {0, 0, "2018-01-01", "2023-12-31", 0, 0, 0, {1, 2, 3}},
      {0, 0, "2019-04-01", "2023-12-31", 0, 0, 1, {1, 3}},
      // A quote reaches the procedure as it stands; as no date it bounds
      // nothing but the retired.
      {0, 0, "it's", "", 0, 0, 0, {1, 3, 4}},
      {10, 0, "", "", 0, 0, 0, {1, 2}},
      {0, 1, "", "", 1, 202404, 0, {1, 3}},
      {20, 1, "", "", 1, 202404, 0, {3}},
      {0, 9, "", "", 0, 0, 0, {}},
  };
  for (const Case& k : pay) {
    CString from(k.from), to(k.to);
    void* block = nullptr;
    long n = -1;
    ASSERT_EQ(gen_->ReadShain(&block, k.bumon, k.group, from, to, &n, k.flag, k.number, k.byBumon), 0) << Detail();
    EXPECT_EQ(n, static_cast<long>(k.ids.size()));
    if (k.ids.empty()) {
      EXPECT_EQ(block, nullptr);  // no rows: no block at all
    }
    // The employee number is read at offset 0 of the record, and the block is freed here.
    EXPECT_EQ(Keys(block, n, sizeof(StGENSHAININFO)), k.ids) << k.group << " " << k.from;
  }

  // Names and the other columns arrive in the record.
  CString none("");
  void* block = nullptr;
  long n = 0;
  ASSERT_EQ(gen_->ReadShain(&block, 0, 1, none, none, &n, 0, 0, 0), 0);
  {
    // Sorted by number, e[0] is employee 1 and e[1] is employee 3. The pointer holds only until
    // the unlock, and freeing the block is the caller's part.
    auto* e = static_cast<const StGENSHAININFO*>(GlobalLock(block));
    EXPECT_STREQ(e[0].Name, "O'Hara");
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    EXPECT_EQ(+e[0].BumonID, 10);
    EXPECT_EQ(+e[1].GroupID, 1);
    GlobalUnlock(block);
    GlobalFree(block);
  }

  struct BCase {
    // With flag 1 a BHEDT row for the round is required. Only employee 1 has one, for 202401, so
    // round 202402 gives nobody; with flag 0 the round does not narrow the list.
    long bumon, flag, round, group, byBumon;
    std::vector<int32_t> ids;
  } bonus[] = {
      {0, 0, 202401, 1, 0, {1, 3, 4}},
      {0, 0, 202401, 1, 1, {1, 3, 4}},
      {0, 1, 202401, 1, 0, {1}},
      {0, 1, 202402, 1, 1, {}},
      {20, 0, 202401, 1, 0, {3}},
      {10, 1, 202401, 0, 0, {1}},
  };
  for (const BCase& k : bonus) {
    void* b = nullptr;
    long count = -1;
    // No employee has pay group 99, yet rows are expected: the group that selects is k.group,
    // further along the arguments.
    ASSERT_EQ(gen_->ReadBShain(&b, k.bumon, 99, none, none, &count, k.flag, k.round, k.group, k.byBumon), 0)
        << Detail();
    EXPECT_EQ(Keys(b, count, sizeof(StGENSHAININFO)), k.ids) << k.bumon << " " << k.flag << " " << k.round;
  }
}

// Follows the eras from the table through ClGeneric's edits to the static cache that CConvYmd
// converts with.
TEST_F(GenericTest, EraTableAndCache) {
  StKGENINFO* list = nullptr;
  long n = 0;
  ASSERT_EQ(gen_->GetGengoList(&list, &n), 0) << Detail();
  // A new management database already holds five eras, the latest at index 4.
  ASSERT_EQ(n, 5);
  EXPECT_STREQ(list[4].GengoName, "令和");
  wp::DateParts p;
  ASSERT_TRUE(wp::DateToParts(list[4].KaishiDate, &p));
  EXPECT_EQ(+p.year * 10000 + p.month * 100 + p.day, 20190501);
  // This list comes from new[], unlike the pick lists in global memory, so it goes back with
  // delete[].
  delete[] list;
  EXPECT_EQ(gen_->GetGengoList(nullptr, &n), -10007);

  // Add, update, delete; a quote in a name is stored as it stands.
  StKGENINFO era{};
  era.GengoNo = 6;
  DATE start = 0;  // the records are packed: dates go through an aligned local
  ASSERT_TRUE(wp::PartsToDate(2040, 1, 1, 0, 0, 0, &start));
  era.KaishiDate = start;
  std::strcpy(era.GengoName, "仮'元");
  std::strcpy(era.Ryakugo, "K");
  ASSERT_EQ(gen_->AddGengoData(&era), 0) << Detail();
  // Only the abbreviation changes, so the checks below also show that the update kept the name and
  // the date and added no row.
  std::strcpy(era.Ryakugo, "X");
  ASSERT_EQ(gen_->UpdateGengoData(&era), 0) << Detail();
  ASSERT_EQ(gen_->GetGengoList(&list, &n), 0);
  ASSERT_EQ(n, 6);
  EXPECT_STREQ(list[5].GengoName, "仮'元");
  EXPECT_STREQ(list[5].Ryakugo, "X");
  ASSERT_TRUE(wp::DateToParts(list[5].KaishiDate, &p));
  EXPECT_EQ(+p.year, 2040);
  delete[] list;
  EXPECT_EQ(gen_->AddGengoData(&era), -10100);  // the number is taken
  ASSERT_EQ(gen_->DeleteGengoData(6), 0);
  ASSERT_EQ(gen_->DeleteGengoData(77), 0);  // no such era: nothing to do
  ASSERT_EQ(gen_->GetGengoList(&list, &n), 0);
  // Back to five: era 6 is gone and deleting 77 took nothing else with it.
  EXPECT_EQ(n, 5);
  delete[] list;
  EXPECT_EQ(gen_->AddGengoData(nullptr), -10007);

  // The window library's era cache reads the table once installed; a
  // renamed 令和 shows that the conversion used the table's eras.
  Mng()->Execute("UPDATE KGENT SET KGENT_GengoName = '令和試' WHERE KGENT_GengoNo = 5");
  // The install is static and not tied to one CConvYmd; it stays in force until TearDown clears
  // it.
  CConvYmd::InstallGenericEraTable();
  CConvYmd ymd;
  // 2024-04-01 falls after the start of era 5 on 2019-05-01, and no later era is in the table.
  EXPECT_EQ(ymd.GetWareki(20240401, nullptr), 5);
  char text[64] = {};
  ASSERT_EQ(ymd.GetGengoName(ymd.GetWareki(20240401, nullptr), text), 0);
  EXPECT_STREQ(text, "令和試") << wpcom::Cp932ToUtf8(text);
  // The cache's own writes go through the table.
  StKGENINFO next{};
  ASSERT_TRUE(wp::PartsToDate(2050, 2, 1, 0, 0, 0, &start));
  // GengoNo stays 0 in this record; the era is still expected to come out as number 6, the next
  // one free.
  next.KaishiDate = start;
  std::strcpy(next.GengoName, "新元");
  std::strcpy(next.Ryakugo, "N");
  ASSERT_EQ(CConvYmd::AddGengoData(&next), 0) << Detail();
  // Found without installing again, so the cache took in the new era itself; the count below shows
  // that the table got it too.
  EXPECT_EQ(ymd.GetWareki(20500301, nullptr), 6);
  ASSERT_EQ(gen_->GetGengoList(&list, &n), 0);
  EXPECT_EQ(n, 6);
  delete[] list;
}
