// Every table on the real database component: schema applied to both kinds
// of database, then insert, search, update, search and delete through the
// accessor with values of every kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wm_testdb.h"
#include "wm_testengine.h"
#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "_CSysUser.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "src/TblText.h"
#include "win/globalmem.h"

namespace fs = std::filesystem;

namespace {

// The two databases of a fresh instance, schema applied, handed to the data
// manager as the database core does.
class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-tables-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    unsetenv("WAGEMONT_SA_PASSWORD");
    WM_USE_TEST_ENGINE(root_);
    IZAMDatabasePtr master;
    ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
    const char* names[2] = {"KWENMNGDB", "KWENSRVDB001"};
    for (int k = 0; k < 2; ++k) {
      wmtest::AttachDatabase(master, root_, names[k]);
      conn_[k] = wmtest::UseDatabase(master, names[k]);
      ASSERT_EQ(dacr::ApplySchema(conn_[k], k), S_OK) << names[k];
    }
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, conn_[0]);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, conn_[1]);
    acr_ = ClTblAcr::Instance();
  }
  void TearDown() override {
    ClTblAcr::Release();
    _CDataMgr::Release();
    conn_[0].Release();
    conn_[1].Release();
    wmtest::DropTestDatabases();
    fs::remove_all(root_);
  }
  fs::path root_;
  IZAMDatabasePtr conn_[2];
  ClTblAcr* acr_ = nullptr;
};

// CP932 text of exactly width-1 bytes, with a quote and double-byte
// characters whose trail byte is 0x5C.
std::string FullText(uint32_t width, char tag) {
  std::string s = "'";
  if (width > 2) s += tag;
  while (s.size() + 2 <= width - 1) s += "\x95\x5C";  // 表
  while (s.size() < width - 1) s += 'x';
  return s.substr(0, width - 1);
}

// A record with a value of its kind in every column; `pass` varies the
// values outside the key.
std::vector<char> Fill(const dacr::TableDef& t, int pass) {
  std::vector<char> rec(t.recordSize, 0);
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const dacr::ColumnDef& c = t.columns[i];
    char* p = rec.data() + c.offset;
    // A line table's line code names the row as its key does.
    bool key = c.key != 0 || t.lineColumn == static_cast<int32_t>(i);
    int v = key ? 0 : pass;
    switch (c.kind) {
      case dacr::ColKind::I4: {
        int32_t x = key ? static_cast<int32_t>(c.key + 1) : (i % 3 == 0 ? -7 - v : 100 + static_cast<int32_t>(i) + v);
        std::memcpy(p, &x, 4);
        break;
      }
      case dacr::ColKind::Date: {
        // Keys and every other date are 0, sent as NULL.
        double d = (key || i % 2 == 0) ? 0.0 : 45383.395833333336 + v;  // 2024-04-01 09:30
        std::memcpy(p, &d, 8);
        break;
      }
      case dacr::ColKind::Cy: {
        int64_t x = 123456789 + static_cast<int64_t>(v) * 10000;  // 12,345.6789 yen
        std::memcpy(p, &x, 8);
        break;
      }
      case dacr::ColKind::Str: {
        std::string s = key ? "K'" + std::to_string(c.key) : FullText(c.width, static_cast<char>('a' + v));
        std::memcpy(p, s.data(), std::min<size_t>(s.size(), c.width - 1));
        break;
      }
      case dacr::ColKind::Bytes:
        for (uint32_t b = 0; b < c.width; ++b) p[b] = static_cast<char>(b * 7 + v);
        break;
    }
  }
  return rec;
}

bool IsStamp(const dacr::ColumnDef& c) {
  return !std::strcmp(c.name, "CreateYMD") || !std::strcmp(c.name, "UpdateYMD") || !std::strcmp(c.name, "UpDateYMD");
}

// Tables whose plain statements stamp the rows with the server's time.
bool StampedByServer(const dacr::TableDef& t) {
  return t.plainSql || &t == &dacr::TableOf<StKFUYINFO>();
}

// The record with the server's stamps cleared, for comparing.
std::vector<char> Unstamped(const dacr::TableDef& t, std::vector<char> rec) {
  if (!StampedByServer(t)) return rec;
  for (uint32_t i = 0; i < t.columnCount; ++i)
    if (IsStamp(t.columns[i])) std::memset(rec.data() + t.columns[i].offset, 0, t.columns[i].width);
  return rec;
}

double DateAt(const dacr::TableDef& t, const std::vector<char>& rec, const char* name) {
  for (uint32_t i = 0; i < t.columnCount; ++i)
    if (!std::strcmp(t.columns[i].name, name)) {
      double d;
      std::memcpy(&d, rec.data() + t.columns[i].offset, 8);
      return d;
    }
  return -1;
}

// What the database gives back: money loses its fraction of a yen (PZANT's
// record holds whole yen and keeps them); the server stamps its own rows;
// KFUYT's plain statements leave columns 36 to 52 alone.
std::vector<char> Stored(const dacr::TableDef& t, std::vector<char> rec) {
  rec = Unstamped(t, rec);
  if (&t == &dacr::TableOf<StKFUYINFO>())
    for (uint32_t i = 35; i < t.columnCount; ++i) std::memset(rec.data() + t.columns[i].offset, 0, t.columns[i].width);
  for (uint32_t i = 0; i < t.columnCount; ++i)
    if (t.columns[i].kind == dacr::ColKind::Cy && &t != &dacr::TableOf<StPZANINFO>()) {
      int64_t x;
      std::memcpy(&x, rec.data() + t.columns[i].offset, 8);
      x = x / 10000 * 10000;
      std::memcpy(rec.data() + t.columns[i].offset, &x, 8);
    }
  return rec;
}

std::vector<char> KeyOnly(const dacr::TableDef& t, const std::vector<char>& rec) {
  std::vector<char> k(t.recordSize, 0);
  for (uint32_t i = 0; i < t.keyCount; ++i) {
    const dacr::ColumnDef& c = t.columns[t.keyColumns[i]];
    std::memcpy(k.data() + c.offset, rec.data() + c.offset, c.width);
  }
  return k;
}

// The record as the search gives it, with the server's stamps cleared.
std::vector<char> Got(const dacr::TableDef& t, const std::vector<char>& rec) { return Unstamped(t, rec); }

// The first differing column, for a readable failure.
std::string Diff(const dacr::TableDef& t, const std::vector<char>& a, const std::vector<char>& b) {
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const dacr::ColumnDef& c = t.columns[i];
    // A user's password is kept hashed: the stored form must verify the text.
    if (&t == &dacr::TableOf<StKRYSINFO>() && !std::strcmp(c.name, "Password")) {
      if (!_CSysUser::CheckPassword(reinterpret_cast<const StKRYSINFO*>(a.data()), b.data() + c.offset)) return c.name;
      continue;
    }
    if (std::memcmp(a.data() + c.offset, b.data() + c.offset, c.width)) return c.name;
  }
  return "";
}

struct Entry {
  const dacr::TableDef* def;
  long (*search)(ClTblAcr*, void*);
  long (*insert)(ClTblAcr*, void*, int);
  long (*update)(ClTblAcr*, void*, int);
  long (*del)(ClTblAcr*, void*, int);
};

#define WM_ENTRY(Tt, CODE, Record, sel)                                                                   \
  Entry{&dacr::TableOf<Record>(),                                                                         \
        [](ClTblAcr* a, void* r) { return a->Search##Tt##Info(static_cast<Record*>(r)); },                \
        [](ClTblAcr* a, void* r, int f) { return a->Insert##Tt##Info(static_cast<Record*>(r), f); },      \
        [](ClTblAcr* a, void* r, int f) { return a->Update##Tt##Info(static_cast<Record*>(r), f); },      \
        [](ClTblAcr* a, void* r, int f) { return a->Delete##Tt##Info(static_cast<Record*>(r), f); }},
const Entry kEntries[] = {WM_TABLES(WM_ENTRY)};

TEST_F(RoundTrip, EveryTableInsertSearchUpdateSearchDelete) {
  size_t tables = 0;
  dacr::AllTables(&tables);
  ASSERT_EQ(std::size(kEntries) + 1, tables);  // and the insert-only log
  for (const Entry& e : kEntries) {
    const dacr::TableDef& t = *e.def;
    SCOPED_TRACE(t.table);
    std::vector<char> rec = Fill(t, 0);
    ASSERT_EQ(e.insert(acr_, rec.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();

    std::vector<char> got = KeyOnly(t, rec);
    ASSERT_EQ(e.search(acr_, got.data()), 1) << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_EQ(Diff(t, Got(t, got), Stored(t, rec)), "");
    if (StampedByServer(t)) {
      EXPECT_GT(DateAt(t, got, "CreateYMD"), 40000.0);  // the server's time, not the record's
      EXPECT_EQ(DateAt(t, got, t.plainSql ? "UpdateYMD" : "UpDateYMD"), 0.0);
    }

    std::vector<char> upd = Fill(t, 1);
    ASSERT_EQ(e.update(acr_, upd.data(), 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    got = KeyOnly(t, rec);
    ASSERT_EQ(e.search(acr_, got.data()), 1);
    EXPECT_EQ(Diff(t, Got(t, got), Stored(t, upd)), "");
    if (StampedByServer(t)) {
      EXPECT_GT(DateAt(t, got, t.plainSql ? "UpdateYMD" : "UpDateYMD"), 40000.0);
    }

    got = KeyOnly(t, rec);
    EXPECT_EQ(e.del(acr_, got.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    std::vector<char> after = KeyOnly(t, rec);
    EXPECT_EQ(e.search(acr_, after.data()), 0);
    EXPECT_EQ(after, KeyOnly(t, rec));  // untouched
    // Nothing left to rewrite: said so, not reported as done. The plain
    // statements report what the write call reports for no row. Nothing
    // left to remove is what a delete is for: it succeeds.
    if (!t.plainSql && &t != &dacr::TableOf<StKFUYINFO>()) {
      EXPECT_LT(e.update(acr_, upd.data(), 1), 0);
    }
    EXPECT_EQ(e.del(acr_, got.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
}

// A row that exists already is not added a second time.
TEST_F(RoundTrip, InsertingAnExistingRowFails) {
  for (const Entry& e : kEntries) {
    const dacr::TableDef& t = *e.def;
    if (!t.keyCount) continue;
    SCOPED_TRACE(t.table);
    std::vector<char> rec = Fill(t, 0);
    // Date keys of a real day: a missing date is no key value.
    for (uint32_t k = 0; k < t.keyCount; ++k) {
      const dacr::ColumnDef& c = t.columns[t.keyColumns[k]];
      if (c.kind == dacr::ColKind::Date) {
        double d = 45383.0;
        std::memcpy(rec.data() + c.offset, &d, 8);
      }
    }
    ASSERT_EQ(e.insert(acr_, rec.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    std::vector<char> again = Fill(t, 1);
    for (uint32_t k = 0; k < t.keyCount; ++k) {
      const dacr::ColumnDef& c = t.columns[t.keyColumns[k]];
      std::memcpy(again.data() + c.offset, rec.data() + c.offset, c.width);
    }
    EXPECT_LT(e.insert(acr_, again.data(), 1), 0);
    std::vector<char> got = KeyOnly(t, rec);
    EXPECT_EQ(e.search(acr_, got.data()), 1);
    EXPECT_EQ(Diff(t, Got(t, got), Stored(t, rec)), "");  // the first row stands
    EXPECT_EQ(e.del(acr_, got.data(), 1), 0);

    // A key date of 0 (NULL) is a key value too: no second row of it.
    bool dated = false;
    for (uint32_t k = 0; k < t.keyCount; ++k) {
      const dacr::ColumnDef& c = t.columns[t.keyColumns[k]];
      if (c.kind == dacr::ColKind::Date) {
        std::memset(rec.data() + c.offset, 0, 8), std::memset(again.data() + c.offset, 0, 8);
        dated = true;
      }
    }
    if (!dated) continue;
    ASSERT_EQ(e.insert(acr_, rec.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_LT(e.insert(acr_, again.data(), 1), 0);
    got = KeyOnly(t, rec);
    EXPECT_EQ(e.search(acr_, got.data()), 1);
    EXPECT_EQ(e.del(acr_, got.data(), 1), 0);
  }
}

// A dependant's personal-number row that was never made, and the lines of
// a declaration rewritten by delete and insert: removing nothing is no error.
TEST_F(RoundTrip, DeletingWhatIsNotThereSucceeds) {
  StMNHTINFO m{};
  m.ShainID = 7, m.DispOrder = 3, m.PeriodEnd = 99991231;
  EXPECT_EQ(acr_->DeleteMnhtInfo(&m, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StNT32INFO line{};
  line.NenchoYY = 2025, std::strcpy(line.SankoShainID, "A001");
  EXPECT_EQ(acr_->DeleteNt32Info(&line, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  for (int code = 1; code <= 2; ++code) {
    line.LCode = code;
    ASSERT_EQ(acr_->InsertNt32Info(&line, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  EXPECT_EQ(acr_->DeleteNt32Info(&line, 0), 0);
  StNT32INFO rows[2] = {};
  rows[0] = line;
  EXPECT_EQ(acr_->SearchNt32Info(rows, 2), 0);
  // An update of nothing stays a failure.
  EXPECT_LT(acr_->UpdateNt32Info(&line, 0), 0);
}

// The log table has no key and many rows: its update and delete act on
// every row their empty key names, not on the first one only.
TEST_F(RoundTrip, LogTableWritesActOnEveryRow) {
  for (int k = 1; k <= 3; ++k) {
    StLOGDINFO r{};
    r.Value1 = k;
    ASSERT_EQ(acr_->InsertLogdInfo(&r, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  StLOGDINFO u{};
  u.Value1 = 9, std::strcpy(u.Text2, "rewritten");
  EXPECT_EQ(acr_->UpdateLogdInfo(&u, 1), 0);
  StLOGDINFO r{};
  EXPECT_EQ(acr_->SearchLogdInfo(&r), 3);
  EXPECT_EQ(ClDataAcr().CallSQLWrite(1, "DELETE FROM LOGDT WHERE LOGDT_Value1 = 9", 1), 0);
  EXPECT_EQ(acr_->SearchLogdInfo(&r), 0);
  for (int k = 1; k <= 2; ++k) ASSERT_EQ(acr_->InsertLogdInfo(&u, 1), 0);
  EXPECT_EQ(acr_->DeleteLogdInfo(&u, 1), 0);
  EXPECT_EQ(acr_->SearchLogdInfo(&r), 0);
}

TEST_F(RoundTrip, SearchOfTwoRowsGivesTheFirstByKey) {
  StSITNINFO a{}, b{};
  a.BankCode = 5, a.ShitenCode = 2, std::strcpy(a.BranchName, "second");
  b.BankCode = 5, b.ShitenCode = 1, std::strcpy(b.BranchName, "first");
  ASSERT_EQ(acr_->InsertSitnInfo(&a, 1), 0);
  ASSERT_EQ(acr_->InsertSitnInfo(&b, 1), 0);
  // A key-less table holds one row; a second insert makes two, and update
  // and delete still act on one.
  StNOWDINFO n1{}, n2{};
  n1.PRNowYM = 202404, n2.PRNowYM = 202405;
  ASSERT_EQ(acr_->InsertNowdInfo(&n1, 1), 0);
  ASSERT_EQ(acr_->InsertNowdInfo(&n2, 1), 0);
  StNOWDINFO r{};
  EXPECT_EQ(acr_->SearchNowdInfo(&r), 2);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+r.PRNowYM, 202404);
  EXPECT_EQ(acr_->DeleteNowdInfo(&r, 1), 0);
  EXPECT_EQ(acr_->SearchNowdInfo(&r), 1);
  EXPECT_EQ(+r.PRNowYM, 202405);
  EXPECT_EQ(acr_->GetNowdInfo(&r), 0);
  EXPECT_EQ(+r.PRNowYM, 202405);
}

TEST_F(RoundTrip, ReadersAndListsOnTheComponent) {
  for (int s = 1; s <= 3; ++s) {
    StSSTDINFO r{};
    r.GroupID = 1, r.StdID = s;
    std::snprintf(r.StdName, sizeof r.StdName, "std%d", s);
    ASSERT_EQ(acr_->InsertSstdInfo(&r, 1), 0);
  }
  StSSTDINFO one{};
  long rows = -1;
  EXPECT_EQ(acr_->GetSstdInfo(&one, 1, 2, &rows), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_STREQ(one.StdName, "std2");
  HGLOBAL h = nullptr;
  EXPECT_EQ(acr_->GetSstdListInfo(&h, 1, &rows), 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rows, 3);
  auto* list = static_cast<StSSTDINFO*>(GlobalLock(h));
  EXPECT_STREQ(list[2].StdName, "std3");
  GlobalUnlock(h);
  GlobalFree(h);

  StKMNKINFO m{};
  m.No = 178, m.KinoNo = 9080, std::strcpy(m.AccessKey, "L"), std::strcpy(m.PrintID, "T0700");
  ASSERT_EQ(acr_->InsertKmnkInfo(&m, 1), 0);
  StKMNKINFO got{};
  EXPECT_EQ(acr_->GetKMNKTfromKinoNo(9080, &got), 0);
  EXPECT_EQ(+got.No, 178);
  EXPECT_EQ(acr_->GetKMNKTfromPrintID("T0700", &got), 0);
  EXPECT_EQ(acr_->GetKMNKTfromPrintID("PC07", &got), -10102);

  StIMDTINFO d{};
  d.ItemID = 1014, d.SubID = 1, d.DetailAmount = 15000000;
  ASSERT_EQ(acr_->InsertImdtInfo(&d, 1), 0);
  long n = 0;
  EXPECT_EQ(acr_->GetAllImdtInfo(&h, &n, 1014), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+static_cast<StIMDTINFO*>(GlobalLock(h))->DetailAmount, 15000000);
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_EQ(acr_->GetAllImdtInfo(&h, &n, 1011), 0);
  EXPECT_EQ(h, nullptr);

  // Group items selected by the item's type and pay-or-bonus kind.
  StITEMINFO it{};
  std::strcpy(it.ItemID, "12001");
  it.ItemType = 1, it.PayBonusType = 2;
  ASSERT_EQ(acr_->InsertItemInfo(&it, 1), 0);
  std::strcpy(it.ItemID, "12002");
  it.ItemType = 3;
  ASSERT_EQ(acr_->InsertItemInfo(&it, 1), 0);
  for (const char* id : {"12001", "12002"}) {
    StGITMINFO g{};
    std::strcpy(g.ItemId, id);
    g.ItemOrder = 1;
    ASSERT_EQ(acr_->InsertGitmInfo(&g, 1), 0);
  }
  EXPECT_EQ(acr_->GetGitmtWithType(&h, &n, 0, 1, 2, 0), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(static_cast<StGITMINFO*>(GlobalLock(h))->ItemId, "12001");
  GlobalUnlock(h);
  GlobalFree(h);
}

// The columns the conversion writes by name, the calendar-menu delete and
// the single-row readers on empty tables, on the real component.
TEST_F(RoundTrip, NamedColumnsCalendarMenuDeleteAndEmptyReaders) {
  StKMNKINFO m{};
  m.No = 178, m.KinoNo = 1110, std::strcpy(m.AccessKey, "C"), std::strcpy(m.KeyCode, "1234");
  m.MaskFilter = 255;
  ASSERT_EQ(acr_->InsertKmnkInfo(&m, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  m.No = 179, m.KinoNo = 3020;
  ASSERT_EQ(acr_->InsertKmnkInfo(&m, 1), 0);
  ClDataAcr da;
  EXPECT_EQ(da.CallSQLWrite(0, "update KMNKT set KMNKT_MaskFilter = 1 where KMNKT_KinoNo = 3020", 0), 0)
      << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(da.CallSQLWrite(0, "update KMNKT set KMNKT_KeyCode = '' where KMNKT_KinoNo = 3020", 0), 0);
  StKMNKINFO got{};
  ASSERT_EQ(acr_->GetKMNKTfromKinoNo(3020, &got), 0);
  EXPECT_EQ(+got.MaskFilter, 1);
  EXPECT_STREQ(got.KeyCode, "");
  EXPECT_STREQ(got.AccessKey, "C");
  EXPECT_EQ(acr_->DeleteCalendarMenuInfo(1110, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(acr_->GetKMNKTfromKinoNo(1110, &got), -10102);
  EXPECT_EQ(acr_->GetKMNKTfromKinoNo(3020, &got), 0);
  EXPECT_EQ(acr_->DeleteCalendarMenuInfo(1110, 1), 0);  // nothing left: no error

  StSDETINFO d{};
  d.No = 1, d.Eda = 1, d.Item = 7140;
  ASSERT_EQ(acr_->InsertSdetInfo(&d, 1), 0);
  d.Eda = 2, d.Item = 1010;
  ASSERT_EQ(acr_->InsertSdetInfo(&d, 1), 0);
  EXPECT_EQ(da.CallSQLWrite(1, "delete from SDETT where SDETT_Item = 7140", 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StSDETINFO s{};
  s.No = 1, s.Eda = 1;
  EXPECT_EQ(acr_->SearchSdetInfo(&s), 0);
  s.Eda = 2;
  EXPECT_EQ(acr_->SearchSdetInfo(&s), 1);
  EXPECT_EQ(+s.Item, 1010);

  // No row to copy: the component's failure, the record as it was.
  StCOMPINFO comp;
  std::memset(&comp, 0x33, sizeof comp);
  StCOMPINFO before = comp;
  EXPECT_EQ(acr_->GetCompInfo(&comp), -10100);
  EXPECT_EQ(std::memcmp(&comp, &before, sizeof comp), 0);
  StSDBKINFO sdbk{};
  EXPECT_EQ(acr_->GetSdbkInfo(&sdbk), -10100);
  StNOWDINFO nowd{};
  EXPECT_EQ(acr_->GetNowdInfo(&nowd), -10100);
  nowd.PRNowYM = 202604;
  ASSERT_EQ(acr_->InsertNowdInfo(&nowd, 1), 0);
  StNOWDINFO n{};
  EXPECT_EQ(acr_->GetNowdInfo(&n), 0);
  EXPECT_EQ(+n.PRNowYM, 202604);
}

TEST_F(RoundTrip, UserTableThroughTheRecordset) {
  StKRYSINFO u{};
  std::strcpy(u.UserId, "o'hara");
  std::strcpy(u.FullName, "小原");
  std::strcpy(u.Password, "secret");
  u.KanrisyaKengen = 255;
  u.CurrentKaisyaNo = -1;
  ASSERT_EQ(acr_->InsertKrysInfo(&u, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  u.CurrentKaisyaNo = 3;
  u.MyNumUser = 1;
  ASSERT_EQ(acr_->UpdateKrysInfo(&u, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StKRYSINFO got{};
  std::strcpy(got.UserId, "o'hara");
  ASSERT_EQ(acr_->SearchKrysInfo(&got), 1);
  // The password is kept hashed, as the user object keeps it.
  EXPECT_STRNE(got.Password, "secret");
  EXPECT_EQ(_CSysUser::CheckPassword(&got, "secret"), 1);
  EXPECT_EQ(_CSysUser::CheckPassword(&got, "Secret"), 0);
  StKRYSINFO same = u;
  std::memcpy(same.Password, got.Password, sizeof got.Password);
  EXPECT_EQ(std::memcmp(&got, &same, sizeof u), 0);
  // The stored form written back stays the same hash.
  ASSERT_EQ(acr_->UpdateKrysInfo(&got, 1), 0);
  StKRYSINFO again{};
  std::strcpy(again.UserId, "o'hara");
  ASSERT_EQ(acr_->SearchKrysInfo(&again), 1);
  EXPECT_EQ(std::memcmp(&again, &got, sizeof got), 0);
  StKRYSINFO nobody{};
  std::strcpy(nobody.UserId, "nobody");
  EXPECT_EQ(acr_->UpdateKrysInfo(&nobody, 1), -10259);
  EXPECT_EQ(acr_->SearchKrysInfo(&nobody), 0);
}

// History-item definitions: sub-items of items 1005, 1010 and 1030.
void DefineHistory(ClTblAcr* acr) {
  struct Def {
    int32_t history, sub, kind;
  } defs[] = {{1005, 140, 7}, {1010, 10, 2}, {1010, 55, 7}, {1030, 10, 2}, {1030, 20, 0}, {1030, 58, 5}};
  for (const Def& d : defs) {
    StHTDTINFO h{};
    h.HistoryID = d.history, h.SubID = d.sub, h.DiscreteNo = d.history * 1000 + d.sub;
    h.FieldValue1 = d.kind, h.FieldValue2 = 2, h.FieldValue3 = 40;
    ASSERT_EQ(acr->InsertHtdtInfo(&h, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
}

// The rows of one entry, by sub-item.
std::vector<StSSIMINFO> Entry(ClTblAcr* acr, long shain, long history, long order) {
  HGLOBAL h = nullptr;
  long n = 0;
  EXPECT_EQ(acr->GetOneSsimInfo(&h, &n, shain, history, order), 0);
  std::vector<StSSIMINFO> rows;
  if (h) {
    auto* p = static_cast<StSSIMINFO*>(GlobalLock(h));
    rows.assign(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return rows;
}

bool HasPicture(ClTblAcr* acr, long shain, long history, long sub, long order) {
  StSPICINFO p{};
  p.ShainID = shain, p.HistoryID = history, p.SubID = sub, p.Order = order;
  return acr->SearchSpicInfo(&p) == 1;
}

TEST_F(RoundTrip, GenerateHistoryLeavesTheEntryItsItemDefines) {
  DefineHistory(acr_);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1030), 0);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(-1, 1030), 0);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1005), 0);

  // 1030: one empty row per sub-item, nothing in the picture table.
  ASSERT_EQ(acr_->GenerateHistory(5, 1030, 1, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  std::vector<StSSIMINFO> e = Entry(acr_, 5, 1030, 1);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(+e[0].SubID, 10);
  EXPECT_EQ(+e[2].DiscreteNo, 1030058);
  EXPECT_EQ(+e[2].ValueKind, 5);  // copied from the definition
  EXPECT_EQ(+e[2].ItemAttr3, 40);
  EXPECT_STREQ(e[1].TextValue1, "");
  EXPECT_EQ(+e[1].DateValue1, 0.0);
  EXPECT_GT(+e[1].CreateYMD, 40000.0);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1005), 0);
  // 1010: its rows and its picture row; 1005: the picture row only.
  ASSERT_EQ(acr_->GenerateHistory(5, 1010, 1, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(Entry(acr_, 5, 1010, 1).size(), 2u);
  EXPECT_TRUE(HasPicture(acr_, 5, 1010, 55, 1));
  ASSERT_EQ(acr_->GenerateHistory(5, 1005, 1, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_TRUE(Entry(acr_, 5, 1005, 1).empty());
  EXPECT_TRUE(HasPicture(acr_, 5, 1005, 140, 1));
  StSPICINFO pic{};
  pic.ShainID = 5, pic.HistoryID = 1010, pic.SubID = 55, pic.Order = 1;
  ASSERT_EQ(acr_->SearchSpicInfo(&pic), 1);
  EXPECT_EQ(+pic.DiscreteNo, 1010055);
  EXPECT_EQ(+pic.ImageMode, 1);  // the picture argument

  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1030), 1);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1005), 1);
  ASSERT_EQ(acr_->GenerateHistory(6, 1030, 4, 0), 0);
  ASSERT_EQ(acr_->GenerateHistory(6, 1005, 2, 0), 0);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(-1, 1030), 4);  // over all employees
  EXPECT_EQ(acr_->GetHistoryMaxOrder(-1, 1005), 2);
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1030), 1);

  // An entry that exists already is not made twice: nothing changes.
  EXPECT_LT(acr_->GenerateHistory(5, 1030, 1, 0), 0);
  EXPECT_EQ(Entry(acr_, 5, 1030, 1).size(), 3u);
  // The picture step failing takes the rows of the first step with it.
  StSPICINFO taken{};
  taken.ShainID = 5, taken.HistoryID = 1010, taken.SubID = 55, taken.DiscreteNo = 1010055, taken.Order = 2;
  ASSERT_EQ(acr_->InsertSpicInfo(&taken, 1), 0);
  EXPECT_LT(acr_->GenerateHistory(5, 1010, 2, 0), 0);
  EXPECT_TRUE(Entry(acr_, 5, 1010, 2).empty());
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1010), 1);
}

TEST_F(RoundTrip, EntriesAreFilledRenumberedAndRemoved) {
  DefineHistory(acr_);
  ASSERT_EQ(acr_->GenerateHistory(5, 1030, 1, 0), 0);
  ASSERT_EQ(acr_->GenerateHistory(5, 1030, 2, 0), 0);
  StSSIMINFO v{};
  v.ShainID = 5, v.HistoryID = 1030, v.DiscreteNo = 1030010, v.DispOrder = 2;
  v.CodeValue1 = 3;
  std::strcpy(v.TextValue1, "O'Neil");
  v.DateValue1 = 45383.0;
  v.AmountValue1 = 15005000;
  v.NumValue = 9;  // not written
  ASSERT_EQ(acr_->UpdateHistory(&v, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  std::vector<StSSIMINFO> e = Entry(acr_, 5, 1030, 2);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_STREQ(e[0].TextValue1, "O'Neil");
  EXPECT_EQ(+e[0].CodeValue1, 3);
  EXPECT_EQ(+e[0].DateValue1, 45383.0);
  EXPECT_EQ(+e[0].AmountValue1, 15000000);
  EXPECT_EQ(+e[0].NumValue, 0);
  EXPECT_STREQ(Entry(acr_, 5, 1030, 1)[0].TextValue1, "");  // the other entry untouched
  v.DispOrder = 9;  // no such row: said so
  EXPECT_LT(acr_->UpdateHistory(&v, 0), 0);

  HGLOBAL h = nullptr;
  long n = 0;
  ASSERT_EQ(acr_->GetAllSsimInfo(&h, &n, 5, 1030), 0);
  ASSERT_EQ(n, 6);
  auto* all = static_cast<StSSIMINFO*>(GlobalLock(h));
  EXPECT_EQ(+all[0].DispOrder, 1);
  EXPECT_EQ(+all[3].DispOrder, 2);
  EXPECT_EQ(+all[3].SubID, 10);
  GlobalUnlock(h);
  GlobalFree(h);

  // Moving onto an entry that exists fails and moves nothing.
  EXPECT_LT(acr_->ReNumberSsim(5, 1030, 2, 1), 0);
  ASSERT_EQ(acr_->DeleteSsim(5, 1030, 1), 0);
  EXPECT_TRUE(Entry(acr_, 5, 1030, 1).empty());
  ASSERT_EQ(acr_->ReNumberSsim(5, 1030, 2, 1), 0);
  EXPECT_STREQ(Entry(acr_, 5, 1030, 1)[0].TextValue1, "O'Neil");
  EXPECT_EQ(acr_->GetHistoryMaxOrder(5, 1030), 1);
}

TEST_F(RoundTrip, UpdatingOneLineLeavesTheOtherLines) {
  auto line = [](const char* who, int32_t code, const char* company) {
    StNT32INFO l{};
    l.NenchoYY = 2025, l.LCode = code;
    std::strcpy(l.SankoShainID, who);
    std::strcpy(l.LCompName, company);
    l.LPayKin = code * 10000 * 1000;
    return l;
  };
  for (int32_t code : {3, 1, 2}) {
    StNT32INFO l = line("A001", code, "first");
    ASSERT_EQ(acr_->InsertNt32Info(&l, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  StNT32INFO other = line("B002", 1, "other");
  ASSERT_EQ(acr_->InsertNt32Info(&other, 1), 0);
  StNT32INFO dup = line("A001", 2, "again");
  EXPECT_LT(acr_->InsertNt32Info(&dup, 1), 0);

  StNT32INFO changed = line("A001", 2, "changed");
  changed.LPayKin = 77770000;
  ASSERT_EQ(acr_->UpdateNt32Info(&changed, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StNT32INFO none = line("A001", 4, "none");
  EXPECT_LT(acr_->UpdateNt32Info(&none, 1), 0);

  StNT32INFO rows[5] = {};
  rows[0].NenchoYY = 2025;
  std::strcpy(rows[0].SankoShainID, "A001");
  ASSERT_EQ(acr_->SearchNt32Info(rows, 5), 3);
  EXPECT_EQ(+rows[0].LCode, 1);  // in line order
  EXPECT_STREQ(rows[0].LCompName, "first");
  EXPECT_EQ(+rows[0].LPayKin, 10000000);
  EXPECT_STREQ(rows[1].LCompName, "changed");
  EXPECT_EQ(+rows[1].LPayKin, 77770000);
  EXPECT_STREQ(rows[2].LCompName, "first");
  EXPECT_EQ(+rows[2].LCode, 3);
  EXPECT_EQ(+rows[3].LCode, 0);

  // The key names every line of the declaration, and no other's.
  StNT32INFO key = line("A001", 0, "");
  ASSERT_EQ(acr_->DeleteNt32Info(&key, 1), 0);
  EXPECT_EQ(acr_->SearchNt32Info(&key), 0);
  StNT32INFO b = line("B002", 0, "");
  EXPECT_EQ(acr_->SearchNt32Info(&b), 1);
  EXPECT_STREQ(b.LCompName, "other");
}

TEST_F(RoundTrip, PersonalNumberRowsByIdentifierAndOrder) {
  for (int32_t order : {0, 1, 2}) {
    StMNHTINFO m{};
    m.ShainID = 8, m.DispOrder = order, m.PeriodEnd = 99991231;
    if (order == 1) std::strcpy(m.GUID, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    ASSERT_EQ(acr_->InsertMnhtInfo(&m, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  StMNHTINFO q{};
  std::strcpy(q.GUID, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  ASSERT_EQ(acr_->SearchMnhtInfoByGUID(&q), 1);
  EXPECT_EQ(+q.ShainID, 8);
  EXPECT_EQ(+q.DispOrder, 1);
  // An empty identifier is no number: it finds none of the rows without one.
  StMNHTINFO empty{};
  empty.ShainID = 77;
  EXPECT_EQ(acr_->SearchMnhtInfoByGUID(&empty), 0);
  EXPECT_EQ(+empty.ShainID, 77);

  ASSERT_EQ(acr_->DeleteMnhtInfo(&q, 1), 0);
  ASSERT_EQ(acr_->UpdateDispOrderMnht(8, 99991231, 2, 1, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StMNHTINFO moved{};
  moved.ShainID = 8, moved.DispOrder = 1, moved.PeriodEnd = 99991231;
  EXPECT_EQ(acr_->SearchMnhtInfo(&moved), 1);
  moved.DispOrder = 2;
  EXPECT_EQ(acr_->SearchMnhtInfo(&moved), 0);

  StMNLGINFO log{};
  log.DATT_No = 1;
  std::strcpy(log.Operation, "参照");
  EXPECT_EQ(acr_->InsertMnlgInfo(&log, 1), 0);
  EXPECT_EQ(acr_->InsertMnlgInfo(&log, 1), 0);  // a log, no key
}

TEST_F(RoundTrip, OvertimeBreakdownKeepsWholeYen) {
  StPZANINFO r{};
  r.PayYM = 202404, r.ShainID = 15;
  r.UsualOverworkKin1 = 1500;
  r.LegalOverworkTotalKin = -1500;
  r.CreateYMD = 1.0;  // never sent
  ASSERT_EQ(acr_->InsertPzanInfo(&r, 0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StPZANINFO got{};
  got.PayYM = 202404, got.ShainID = 15;
  ASSERT_EQ(acr_->SearchPzanInfo(&got), 1);
  EXPECT_EQ(+got.UsualOverworkKin1, 1500);
  EXPECT_EQ(+got.LegalOverworkTotalKin, -1500);
  EXPECT_GT(+got.CreateYMD, 40000.0);
  EXPECT_EQ(+got.UpdateYMD, 0.0);
  EXPECT_LT(acr_->InsertPzanInfo(&r, 0), 0);  // the key is taken
}

// The rows a table holds, every value with the kind the engine gives it,
// read by a procedure of the test (the select list from the description).
std::string g_roundTripRowsSql;
std::vector<wpdb::Row> g_roundTripRows;
std::vector<wpdb::Row> RoundTripStoredRows(const dacr::TableDef& t) {
  static const bool registered = [] {
    wpdb::RegisterNativeProcedure("test_sp_DACR_StoredRows", {}, [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
      g_roundTripRows = ctx.Query(g_roundTripRowsSql);
    });
    return true;
  }();
  (void)registered;
  g_roundTripRowsSql = "SELECT ";
  for (uint32_t i = 0; i < t.columnCount; ++i)
    g_roundTripRowsSql += std::string(i ? ", " : "") + t.table + "_" + t.columns[i].name;
  g_roundTripRowsSql += std::string(" FROM ") + t.table;
  g_roundTripRows.clear();
  EXPECT_EQ(ClDataAcr().CallSQLWrite(t.selector, "exec test_sp_DACR_StoredRows", 0), 0)
      << ClMsgMgr::Instance()->GetDtlMsg();
  return g_roundTripRows;
}

void RoundTripEmptyTable(const dacr::TableDef& t) {
  ASSERT_EQ(ClDataAcr().CallSQLWrite(t.selector, (std::string("DELETE FROM ") + t.table).c_str(), 0), 0);
}

// The call text the accessor sent before its writes took values.
long RoundTripTextWrite(const dacr::TableDef& t, dacr::Op op, const std::vector<char>& rec) {
  CString text = dacr::ExecText(dacr::ProcName(t, op), dacr::BuildArgs(t, rec.data(), op == dacr::Op::Delete));
  return ClDataAcr().CallSQLWrite(t.selector, text, 1);
}

// A record of other edge values: amounts with fractions of a yen either
// side of zero and zero itself, empty texts, a text cut after a lead byte,
// negative numbers, and an unkeepable date where `badDate` is set.
std::vector<char> RoundTripEdges(const dacr::TableDef& t, bool badDate) {
  std::vector<char> rec = Fill(t, 2);
  static const int64_t kAmounts[] = {-123456789, 9999, 0, -5000, 10000, -1};
  int cy = 0, str = 0;
  bool bad = false;
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const dacr::ColumnDef& c = t.columns[i];
    if (c.key || t.lineColumn == static_cast<int32_t>(i)) continue;
    char* p = rec.data() + c.offset;
    if (c.kind == dacr::ColKind::Cy) std::memcpy(p, &kAmounts[cy++ % std::size(kAmounts)], 8);
    if (c.kind == dacr::ColKind::I4 && i % 2) {
      int32_t x = INT32_MIN + static_cast<int32_t>(i);
      std::memcpy(p, &x, 4);
    }
    if (c.kind == dacr::ColKind::Str && c.width > 2) {
      std::memset(p, 0, c.width);
      if (str++ % 2) std::memcpy(p, "a'\x95", 3);  // a lead byte with no trail
    }
    if (c.kind == dacr::ColKind::Date && badDate && !bad) {
      double d = 3e6;  // past 9999
      std::memcpy(p, &d, 8);
      bad = true;
    }
  }
  return rec;
}

// The values the accessor hands its procedures are those the call text
// carried: every table's insert and update store the same row both ways,
// on either engine, and a date neither can keep is refused the same way.
TEST_F(RoundTrip, ValuesStoreWhatTheCallTextStored) {
  using dacr::Op;
  for (const auto& e : kEntries) {
    const dacr::TableDef& t = *e.def;
    // Plain statements and the user table's recordset send no procedure call.
    if (t.plainSql || &t == &dacr::TableOf<StKFUYINFO>() || &t == &dacr::TableOf<StKRYSINFO>()) continue;
    SCOPED_TRACE(t.table);
    const std::vector<char> cases[] = {Fill(t, 0), Fill(t, 1), RoundTripEdges(t, false)};
    for (const std::vector<char>& rec : cases) {
      RoundTripEmptyTable(t);
      ASSERT_EQ(RoundTripTextWrite(t, Op::Insert, rec), 0) << ClMsgMgr::Instance()->GetDtlMsg();
      const std::vector<wpdb::Row> byText = RoundTripStoredRows(t);
      ASSERT_EQ(byText.size(), 1u);
      RoundTripEmptyTable(t);
      std::vector<char> copy = rec;
      ASSERT_EQ(e.insert(acr_, copy.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
      EXPECT_EQ(RoundTripStoredRows(t), byText);

      // Update over the row of the first case, either way.
      RoundTripEmptyTable(t);
      std::vector<char> first = Fill(t, 0);
      ASSERT_EQ(RoundTripTextWrite(t, Op::Insert, first), 0);
      ASSERT_EQ(RoundTripTextWrite(t, Op::Update, rec), 0) << ClMsgMgr::Instance()->GetDtlMsg();
      const std::vector<wpdb::Row> updatedByText = RoundTripStoredRows(t);
      RoundTripEmptyTable(t);
      ASSERT_EQ(RoundTripTextWrite(t, Op::Insert, first), 0);
      ASSERT_EQ(e.update(acr_, copy.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
      EXPECT_EQ(RoundTripStoredRows(t), updatedByText);

      ASSERT_EQ(e.del(acr_, copy.data(), 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
      EXPECT_TRUE(RoundTripStoredRows(t).empty());
    }

    bool dated = false;
    for (uint32_t i = 0; i < t.columnCount; ++i)
      dated |= t.columns[i].kind == dacr::ColKind::Date && !t.columns[i].key && t.lineColumn != static_cast<int32_t>(i);
    if (!dated) continue;
    RoundTripEmptyTable(t);
    std::vector<char> bad = RoundTripEdges(t, true);
    ASSERT_LT(RoundTripTextWrite(t, Op::Insert, bad), 0);
    const std::string byText = ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_NE(byText.find("is no date and time that can be stored"), std::string::npos) << byText;
    EXPECT_LT(e.insert(acr_, bad.data(), 1), 0);
    EXPECT_EQ(ClMsgMgr::Instance()->GetDtlMsg(), byText);
    EXPECT_TRUE(RoundTripStoredRows(t).empty());
  }
}

}  // namespace
