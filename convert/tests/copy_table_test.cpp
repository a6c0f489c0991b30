// The table copy on both engines: older tables written by the generator in
// the layouts of their version, copied by the worker into a company made
// as the program makes one, and read back against the generator's rows
// (never against what the copy wrote): the common rule at two versions,
// the users, the year-end re-layouts, the overtime amounts, the
// dependants, the housing-loan rows, the log rows, pictures, an empty
// table, and the refusals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClDataConvertProc.h"
#include "ClGlobalArray.h"
#include "ClShainImage.h"
#include "ClSqlValue.h"
#include "ConvFixture.h"
#include "ExpCatalogue.h"
#include "TblDef.h"
#include "_CDataMgr.h"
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
    // As the program hands them over: the core objects with their connections.
    _CDataMgr::Instance()->SetSysMngDBObject(company_.MngObject(), company_.Mng());
    _CDataMgr::Instance()->SetSysSrvDBObject(company_.SrvObject(), company_.Srv());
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
    if (ready_) {
      _CDataMgr::Instance()->SetSysMngDBObject(nullptr, company_.Mng());
      _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, company_.Srv());
    }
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
    // The dependants' amounts are rounded half up, away from zero (1.5 yen
    // is 2, -1.5 is -2); every other table drops the fraction.
    const bool halfUp = std::strcmp(table, "KFUYT") == 0;
    for (uint32_t c = 0; c < t->columnCount; ++c) {
      if (t->columns[c].kind != dacr::ColKind::Cy) continue;
      int64_t v;
      std::memcpy(&v, row.data() + t->columns[c].offset, 8);
      v = halfUp ? (v >= 0 ? v + 5000 : v - 5000) / 10000 * 10000 : v / 10000 * 10000;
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
  // The plain statements of SZANT, TMEST and PZANT stamp a row with the time of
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

using convtest::KindsAt;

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
        if (table == "SZANT" || table == "TMEST" || table == "PZANT") StampsOfTheWrite(table.c_str(), got[r], &exp);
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

// The column of a kind at an offset: its name in the older table.
std::string OldColumnAt(const char* kind, uint16_t offset) {
  const wmtest::OldLayout l = LayoutOf(kind);
  const std::vector<std::string> names = wmtest::OldColumnNames(l);
  for (size_t i = 0; i < l.bind.size(); ++i)
    if (l.bind[i].offset == offset) return names[i];
  ADD_FAILURE() << kind << " has no column at " << offset;
  return "";
}

void PutBytes(std::string* row, size_t at, const std::string& from, size_t first, size_t last) {
  row->replace(at, last - first + 1, from, first, last - first + 1);
}

// Users keep their stored password form: 106 bytes from 110000, 110 from
// 110100, the rest of the row zero.
TEST_F(ConvCopy, UsersOfBothLayoutsKeepTheirStoredPasswords) {
  StKRYSINFO clear{}, stored{};
  std::strcpy(clear.UserId, "x");
  std::strcpy(clear.Password, "secret");
  ASSERT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
  const std::string hash(stored.Password, strnlen(stored.Password, sizeof stored.Password));
  std::map<std::string, std::vector<std::string>> want;
  for (const char* k : {"KRYSA", "KRYSI"}) {
    want[k] = Source(std::string("KCPU") + k, {k}, 2)[k];
    writers_.back()->Execute(("UPDATE KRYST SET " + OldColumnAt(k, 21) + " = " +
                              static_cast<const char*>(ClSqlValue(hash.c_str())))
                                 .c_str());
    for (std::string& r : want[k]) r.replace(21, 15, std::string(stored.Password, 15));
  }
  Written();
  const struct {
    long version;
    const char* kind;
    size_t bytes;
  } cases[] = {{110000, "KRYSA", 106}, {110100, "KRYSI", 110}};
  for (const auto& c : cases) {
    Connect(std::string("KCPU") + c.kind, true);
    ASSERT_EQ(proc_->CopyTable(0, "KRYST", c.version, 0, 0, nullptr), 0) << wmtest::Detail();
    const std::vector<std::string> got = Target("KRYST");
    ASSERT_EQ(got.size(), 2u) << c.kind;
    for (size_t r = 0; r < 2; ++r) {
      std::string exp(110, '\0');
      exp.replace(0, c.bytes, want[c.kind][r], 0, c.bytes);
      EXPECT_TRUE(got[r] == exp) << c.kind << " row " << r << ": " << Diff("KRYST", got[r], exp);
    }
    proc_->CloseSrvConnection(proc_->PayrollMngDB(), 1);
  }
}

// The year-end rows before 170000 are laid out again field by field.
TEST_F(ConvCopy, YearEndRowsOfTheOlderLayouts) {
  std::map<std::string, std::vector<std::string>> want;
  for (const char* k : {"NDATA", "NDATB", "NDATE", "NDATM"}) want[k] = Source(std::string("KCPN") + k, {k}, 2)[k];
  Written();
  auto text = [](std::string* row, size_t at, size_t width, const std::string& old, size_t from, size_t oldWidth) {
    const size_t n = std::min(strnlen(old.data() + from, oldWidth), width - 1);
    row->replace(at, n, old, from, n);
  };
  const struct {
    long version;
    const char* kind;
  } cases[] = {{40000, "NDATA"}, {50000, "NDATB"}, {80000, "NDATE"}, {160000, "NDATM"}};
  for (const auto& c : cases) {
    Connect(std::string("KCPN") + c.kind);
    ASSERT_EQ(proc_->CopyTable(1, "NDATT", c.version, 1, 1, nullptr), 0) << wmtest::Detail();
    const std::vector<std::string> got = Target("NDATT");
    ASSERT_EQ(got.size(), 2u) << c.kind;
    for (size_t r = 0; r < 2; ++r) {
      const std::string& old = want[c.kind][r];
      std::string exp(4740, '\0');
      if (c.version == 40000) {
        PutBytes(&exp, 0, old, 0, 1139);
        text(&exp, 1140, 81, old, 1140, 61);
        text(&exp, 1221, 81, old, 1201, 61);
        text(&exp, 1302, 81, old, 1262, 61);
        PutBytes(&exp, 1464, old, 1323, 1326);
        text(&exp, 1468, 61, old, 1327, 61);
        PutBytes(&exp, 1529, old, 1388, 1499);
        // The text at 1383 is new and empty; from 1641 nothing was there.
        EXPECT_EQ(got[r].substr(1383, 81), std::string(81, '\0'));
        EXPECT_EQ(got[r].substr(1641), std::string(4740 - 1641, '\0'));
      } else if (c.version == 50000) {
        PutBytes(&exp, 0, old, 0, 1656);
        PutBytes(&exp, 1665, old, 1657, 1672);
        PutBytes(&exp, 1705, old, 1673, 1696);
        PutBytes(&exp, 1737, old, 1697, 1728);
        PutBytes(&exp, 1817, old, 1729, 1752);
        PutBytes(&exp, 1849, old, 1753, 1784);
        PutBytes(&exp, 1929, old, 1785, 1796);
      } else {
        std::string ext = old;
        ext.resize(4453, '\0');
        PutBytes(&exp, 0, ext, 0, 1684);
        PutBytes(&exp, 1705, ext, 1685, 1756);
        PutBytes(&exp, 1817, ext, 1757, 1828);
        PutBytes(&exp, 1929, ext, 1829, 4452);
        EXPECT_EQ(got[r].substr(1685, 20), std::string(20, '\0'));
        EXPECT_EQ(got[r].substr(1705, 72), Stored("NDATT", exp).substr(1705, 72));
      }
      exp = Stored("NDATT", exp);
      EXPECT_TRUE(got[r] == exp) << c.kind << " row " << r << ": " << Diff("NDATT", got[r], exp);
    }
    proc_->CloseSrvConnection(proc_->PayrollSrvDB(), 1);
  }
}

// Overtime amounts: old currency, the record whole yen toward zero.
TEST_F(ConvCopy, OvertimeAmountsBecomeWholeYen) {
  std::vector<std::string> old = Source("KCPZ", {"PZANC"}, 3)["PZANC"];
  const std::string col = OldColumnAt("PZANC", 36);
  const int64_t values[] = {15000, -15000, 9999};
  const std::vector<std::string> names = wmtest::OldColumnNames(LayoutOf("PZANC"));
  for (int r = 0; r < 3; ++r) {
    int32_t first;
    std::memcpy(&first, old[r].data(), 4);
    writers_.back()->Execute(("UPDATE PZANT SET " + col + " = " + (values[r] < 0 ? "-" : "") +
                              std::to_string(std::llabs(values[r]) / 10000) + "." +
                              std::to_string(10000 + std::llabs(values[r]) % 10000).substr(1) + " WHERE " + names[0] +
                              " = " + std::to_string(first))
                                 .c_str());
    std::memcpy(old[r].data() + 36, &values[r], 8);
  }
  Written();
  Connect("KCPZ");
  ASSERT_EQ(proc_->CopyTable(1, "PZANT", 60100, 1, 1, nullptr), 0) << wmtest::Detail();
  std::vector<std::string> got = Target("PZANT");
  ASSERT_EQ(got.size(), 3u);
  const dacr::TableDef* t = dacr::FindTable("PZANT");
  int amounts = 0;
  for (int r = 0; r < 3; ++r) {
    dacr::PzanWholeYen(got[r].data());  // as every read of the accessor gives it
    std::string exp(t->recordSize, '\0');
    exp.replace(0, old[r].size(), old[r]);
    for (uint32_t c = 0; c < t->columnCount; ++c) {
      if (t->columns[c].kind != dacr::ColKind::Cy) continue;
      int64_t v;
      std::memcpy(&v, exp.data() + t->columns[c].offset, 8);
      v /= 10000;
      std::memcpy(exp.data() + t->columns[c].offset, &v, 8);
      amounts += r == 0;
    }
    StampsOfTheWrite("PZANT", got[r], &exp);
    EXPECT_TRUE(got[r] == exp) << "row " << r << ": " << Diff("PZANT", got[r], exp);
    int64_t first;
    std::memcpy(&first, got[r].data() + 36, 8);
    const int64_t whole[] = {1, -1, 0};  // 1.5, -1.5 and 0.9999 yen toward zero
    EXPECT_EQ(first, whole[r]) << r;
  }
  EXPECT_EQ(amounts, 20);
}

// Dependants: every old layout by column position into all 52 columns; a
// text with a quote, the rate 0.9999, a zero date stored as NULL.
TEST_F(ConvCopy, DependantsOfEveryLayout) {
  const struct {
    long version;
    const char* kind;
    uint32_t columns;
  } cases[] = {{40000, "KFUYA", 31}, {70100, "KFUYD", 35}, {140100, "KFUYK", 44}, {160000, "KFUYM", 52}};
  const dacr::TableDef* t = dacr::FindTable("KFUYT");
  // The first text, currency and date column of the current table.
  int text = -1, money = -1, date = -1;
  for (uint32_t c = 0; c < t->columnCount; ++c) {
    if (text < 0 && t->columns[c].kind == dacr::ColKind::Str) text = int(c);
    if (money < 0 && t->columns[c].kind == dacr::ColKind::Cy) money = int(c);
    if (date < 0 && t->columns[c].kind == dacr::ColKind::Date && std::strcmp(t->columns[c].name, "CreateYMD")) date = int(c);
  }
  ASSERT_TRUE(text >= 0 && money >= 0 && date >= 0);
  std::map<std::string, std::vector<std::string>> want;
  for (const auto& c : cases) {
    want[c.kind] = Source(std::string("KCPF") + c.kind, {c.kind}, 2)[c.kind];
    const wmtest::OldLayout l = LayoutOf(c.kind);
    ASSERT_EQ(l.bind.size(), c.columns) << c.kind;
    const std::vector<std::string> names = wmtest::OldColumnNames(l);
    int32_t first;
    std::memcpy(&first, want[c.kind][0].data(), 4);
    writers_.back()->Execute(("UPDATE KFUYT SET " + names[text] + " = 'ab''cd', " + names[money] + " = 0.9999, " +
                              names[date] + " = NULL WHERE " + names[0] + " = " + std::to_string(first))
                                 .c_str());
    std::string& r0 = want[c.kind][0];
    r0.replace(l.bind[text].offset, l.bind[text].size, std::string(l.bind[text].size, '\0'));
    r0.replace(l.bind[text].offset, 5, "ab'cd");
    const int64_t rate = 9999;
    std::memcpy(r0.data() + l.bind[money].offset, &rate, 8);
    std::memset(r0.data() + l.bind[date].offset, 0, 8);
  }
  Written();
  for (const auto& c : cases) {
    Connect(std::string("KCPF") + c.kind);
    ASSERT_EQ(proc_->CopyTable(1, "KFUYT", c.version, 1, 1, nullptr), 0) << c.kind << ": " << wmtest::Detail();
    const std::vector<std::string> got = Target("KFUYT");
    ASSERT_EQ(got.size(), 2u) << c.kind;
    const wmtest::OldLayout l = LayoutOf(c.kind);
    for (size_t r = 0; r < 2; ++r) {
      const std::string& old = want[c.kind][r];
      std::string exp(t->recordSize, '\0');
      for (uint32_t k = 0; k < c.columns; ++k) {
        const dacr::ColumnDef& d = t->columns[k];
        if (d.kind == dacr::ColKind::Str) {
          const size_t n = std::min<size_t>(strnlen(old.data() + l.bind[k].offset, l.bind[k].size), d.width - 1);
          exp.replace(d.offset, n, old, l.bind[k].offset, n);
        } else {
          exp.replace(d.offset, d.width, old, l.bind[k].offset, d.width);
        }
      }
      exp = Stored("KFUYT", exp);
      if (r == 0) {
        const int64_t rate = 9999;  // kept below a yen
        std::memcpy(exp.data() + t->columns[money].offset, &rate, 8);
      }
      EXPECT_TRUE(got[r] == exp) << c.kind << " row " << r << ": " << Diff("KFUYT", got[r], exp);
    }
    // The zero date went in as NULL, not as the first day of the calendar.
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    int32_t nulls = -1;
    rs->Open(company_.Srv(), _bstr_t(("SELECT COUNT(*) FROM KFUYT WHERE KFUYT_" + std::string(t->columns[date].name) +
                                      " IS NULL").c_str()),
             ZAM_OPEN_LIST, 0, one, 1, 8, nullptr);
    rs->MoveNext(&nulls);
    rs->Close();
    EXPECT_EQ(nulls, 1) << c.kind;
    proc_->CloseSrvConnection(proc_->PayrollSrvDB(), 1);
  }
}

// Housing-loan rows of 160100 to 179999 to the same offsets, the last
// four bytes zero; log rows through their procedure, quotes and all.
TEST_F(ConvCopy, HousingLoanAndLogRows) {
  std::vector<std::string> loan = Source("KCPH", {"NT51B"}, 2)["NT51B"];
  std::vector<std::string> log = Source("KCPL", {"LGDTB"}, 3)["LGDTB"];
  const std::string user = OldColumnAt("LGDTB", 16);
  const std::vector<std::string> names = wmtest::OldColumnNames(LayoutOf("LGDTB"));
  int32_t first;
  std::memcpy(&first, log[1].data(), 4);
  writers_.back()->Execute(
      ("UPDATE LGDT SET " + user + " = 'o''neil' WHERE " + names[0] + " = " + std::to_string(first)).c_str());
  log[1].replace(16, 21, std::string(21, '\0'));
  log[1].replace(16, 6, "o'neil");
  Written();
  Connect("KCPH");
  ASSERT_EQ(proc_->CopyTable(1, "NT51T", 160100, 1, 1, nullptr), 0) << wmtest::Detail();
  std::vector<std::string> got = Target("NT51T");
  ASSERT_EQ(got.size(), 2u);
  for (size_t r = 0; r < 2; ++r) {
    std::string exp(1929, '\0');
    exp.replace(0, 1925, loan[r], 0, 1925);
    exp = Stored("NT51T", exp);
    EXPECT_TRUE(got[r] == exp) << "row " << r << ": " << Diff("NT51T", got[r], exp);
  }
  proc_->CloseSrvConnection(proc_->PayrollSrvDB(), 1);

  Connect("KCPL");
  ASSERT_EQ(proc_->CopyTable(1, "LGDT", 50000, 1, 1, nullptr), 0) << wmtest::Detail();
  const expcat::Layout* l = expcat::Find(expcat::MakeTag("LGDT"));
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  std::vector<ZAMBINDINFO> bind(l->rowBind, l->rowBind + l->columnCount);
  rs->Open(company_.Srv(), _bstr_t(("SELECT * FROM LGDT ORDER BY LGDT_" + std::string(l->columns[0].name)).c_str()),
           ZAM_OPEN_LIST, 0, bind.data(), long(bind.size()), long(8 * bind.size()), nullptr);
  std::vector<std::string> rows;
  std::string buf(l->rowSize, '\0');
  while (rs->raw_MoveNext(buf.data()) == S_OK) rows.push_back(buf), buf.assign(l->rowSize, '\0');
  rs->Close();
  ASSERT_EQ(rows.size(), 3u);
  for (size_t r = 0; r < 3; ++r) EXPECT_TRUE(rows[r] == log[r]) << "log row " << r;
  // The ten values as the procedure takes them.
  const CString args = ClDataConvertProc::MakeLgdtParam(log[1].data());
  EXPECT_NE(std::string(args).find(",'o''neil',"), std::string::npos) << wpcom::Cp932ToUtf8(std::string(args));
}

// Refusals and empties: a version outside the product line's (nothing
// emptied), a table the version has and the source lacks, an empty source
// table, a database kind that is neither.
TEST_F(ConvCopy, RefusalsAndEmptyTables) {
  Source("KCPE", {"BANKA"}, 0);
  Written();
  Connect("KCPE");
  const size_t banks = Target("BANKT").size();  // the model's bank master
  ASSERT_GT(banks, 0u);
  EXPECT_EQ(proc_->CopyTable(1, "BANKT", 45000, 1, 1, nullptr), -32004);
  EXPECT_NE(wmtest::Detail().find("45000"), std::string::npos) << wmtest::Detail();
  EXPECT_EQ(Target("BANKT").size(), banks);

  EXPECT_EQ(proc_->CopyTable(1, "SHEDT", 200100, 1, 1, nullptr), -10100);
  EXPECT_NE(wmtest::Detail().find("SHEDT"), std::string::npos) << wmtest::Detail();

  EXPECT_EQ(proc_->CopyTable(1, "BANKT", 200100, 1, 1, nullptr), 0) << wmtest::Detail();
  EXPECT_TRUE(Target("BANKT").empty());
  company_.Row("BANKT", {{"BankCode", "2"}});
  EXPECT_EQ(proc_->CopyTable(2, "BANKT", 200100, 1, 1, nullptr), -10007);
  EXPECT_EQ(Target("BANKT").size(), 1u);
  EXPECT_EQ(proc_->CopyTable(1, "BANKT; DROP", 200100, 1, 1, nullptr), -10007);
  // The versions it takes: 29, from 40000 to 200100.
  std::set<int32_t> versions;
  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  for (size_t i = 0; i < n; ++i) versions.insert(+map[i].SchemaVersion);
  EXPECT_EQ(versions.size(), 29u);
  EXPECT_EQ(*versions.begin(), 40000);
  EXPECT_EQ(*versions.rbegin(), 200100);
}

// Pictures: a row whose picture has n bytes gets the same n bytes in the
// new database, a row of size 0 none, both rows written.
TEST_F(ConvCopy, PicturesFollowTheirRows) {
  std::vector<std::string> old = Source("KCPP", {"SPICA"}, 2)["SPICA"];
  std::string picture(70000, '\0');
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  {
    int32_t key[5];
    std::memcpy(key, old[0].data(), sizeof key);
    ClShainImage img;
    long size = -1;
    ASSERT_EQ(img.Open(writers_.back(), key[0], key[1], key[2], key[4], &size), 0) << wmtest::Detail();
    ClGlobalArray block(1, long(picture.size()));
    std::memcpy(block.Lock(), picture.data(), picture.size());
    block.UnlockAll();
    ASSERT_EQ(img.Write(&block, long(picture.size())), 0);
    ASSERT_EQ(img.Close(), 0);
  }
  Written();
  Connect("KCPP");
  ASSERT_EQ(proc_->CopyTable(1, "SPICT", 40000, 1, 1, nullptr), 0) << wmtest::Detail();
  const std::vector<std::string> got = Target("SPICT");
  ASSERT_EQ(got.size(), 2u);
  for (size_t r = 0; r < 2; ++r) {
    int32_t key[5];
    std::memcpy(key, old[r].data(), sizeof key);
    ClShainImage img;
    long size = -1;
    ASSERT_EQ(img.Open(company_.Srv(), key[0], key[1], key[2], key[4], &size), 0) << wmtest::Detail();
    EXPECT_EQ(size, r == 0 ? long(picture.size()) : 0) << r;
    if (size > 0) {
      ClGlobalArray block(1, size);
      ASSERT_EQ(img.Read(&block, 0, size), 0);
      EXPECT_TRUE(std::memcmp(block.Lock(), picture.data(), picture.size()) == 0);
      block.UnlockAll();
    }
    img.Close();
  }
}

// A copy killed in the middle of a table leaves every file of the older
// instance as it was.
TEST_F(ConvCopy, SourceUntouchedByACopyKilledMidTable) {
  Source("KCPK", {"SHEDN", "BUMNA"}, 60);
  Written();
  const auto files = [&] {
    return wmtest::OldSourceFiles({root_ / "instance" / kOld, root_ / "drives/c" / kOld});
  };
  const auto before = files();
  ASSERT_FALSE(before.empty());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child copies until the tenth employee's row, says so and waits.
    static int fd = ready[1];
    static int rows = 0;
    Connect("KCPK");
    struct Hook {
      static void Row() {
        if (++rows == 10) {
          char y = 'y';
          if (write(fd, &y, 1) != 1) _exit(2);
          for (;;) pause();
        }
      }
    };
    convhook::CopyRow = &Hook::Row;
    proc_->CopyTable(1, "SHEDT", 200100, 1, 1, nullptr);
    _exit(3);
  }
  close(ready[1]);  // a child that dies early ends the read at once
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  EXPECT_EQ(x, 'y');
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  close(ready[0]);
  EXPECT_TRUE(WIFSIGNALED(st));
  EXPECT_TRUE(files() == before);
  // And a whole copy after it reads the same rows.
  Connect("KCPK");
  ASSERT_EQ(proc_->CopyTable(1, "SHEDT", 200100, 1, 1, nullptr), 0) << wmtest::Detail();
  EXPECT_EQ(Target("SHEDT").size(), 60u);
  EXPECT_TRUE(files() == before);
}

}  // namespace
