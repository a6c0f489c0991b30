// A company's database file opened straight, beside the program that has
// it open: rows put in the way another office's program would have left
// them, the whole database dumped to compare before and after a walk, and
// the time-card seed (a work group, its standards, a calendar, one
// employee), a bonus round.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TblDef.h"
#include "win/codepage.h"

// Rows put straight into the company's database file while the program
// runs, the way another office's program would have left them.
class CompanyFile {
 public:
  explicit CompanyFile(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) db_ = nullptr;
    if (db_) sqlite3_busy_timeout(db_, 10000);
  }
  ~CompanyFile() {
    if (db_) sqlite3_close(db_);
  }
  bool ok() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  bool Exec(const std::string& sql) {
    char* err = nullptr;
    // Literals here are CP932; the engine keeps UTF-8.
    const bool done = sqlite3_exec(db_, wp::Cp932ToUtf8(sql).c_str(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!done) std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "");
    sqlite3_free(err);
    return done;
  }
  // Every column of the table: 0, NULL or '' unless given (SQL text).
  bool Insert(const char* table, const std::map<std::string, std::string>& v) {
    const dacr::TableDef* t = dacr::FindTable(table);
    if (!t) return false;
    std::string cols, vals;
    for (uint32_t i = 0; i < t->columnCount; ++i) {
      const dacr::ColumnDef& c = t->columns[i];
      auto it = v.find(c.name);
      cols += std::string(i ? ", " : "") + t->table + "_" + c.name;
      vals += i ? ", " : "";
      vals += it != v.end() ? it->second : c.kind == dacr::ColKind::Str ? "''" : c.kind == dacr::ColKind::Date ? "NULL" : "0";
    }
    return Exec(std::string("INSERT INTO ") + table + " (" + cols + ") VALUES(" + vals + ")");
  }
  long Long(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long v = -999;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      v = static_cast<long>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return v;
  }
  // The first column of the first row as text, empty for none or NULL.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
      v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
  }
  // Every row of every table, as "column=value|..." lines sorted within
  // their table (UTF-8, as the engine keeps them).
  std::map<std::string, std::vector<std::string>> Dump() {
    std::map<std::string, std::vector<std::string>> out;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
      std::vector<std::string>& rows = out[t];
      if (sqlite3_prepare_v2(db_, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
          const unsigned char* v = sqlite3_column_text(st, c);
          row += std::string(c ? "|" : "") + sqlite3_column_name(st, c) + "=" + (v ? reinterpret_cast<const char*>(v) : "NULL");
        }
        rows.push_back(row);
      }
      sqlite3_finalize(st);
      std::sort(rows.begin(), rows.end());
    }
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The rows one dump holds and the other not: "table - row" (gone or
// changed from) and "table + row" (new or changed to).
inline std::vector<std::string> DumpDifferences(const std::map<std::string, std::vector<std::string>>& before,
                                                const std::map<std::string, std::vector<std::string>>& after) {
  std::vector<std::string> out;
  std::set<std::string> tables;
  for (auto& [t, r] : before) tables.insert(t);
  for (auto& [t, r] : after) tables.insert(t);
  static const std::vector<std::string> none;
  for (const std::string& t : tables) {
    auto b = before.find(t), a = after.find(t);
    const std::vector<std::string>& rb = b == before.end() ? none : b->second;
    const std::vector<std::string>& ra = a == after.end() ? none : a->second;
    std::vector<std::string> gone, added;
    std::set_difference(rb.begin(), rb.end(), ra.begin(), ra.end(), std::back_inserter(gone));
    std::set_difference(ra.begin(), ra.end(), rb.begin(), rb.end(), std::back_inserter(added));
    for (auto& r : gone) out.push_back(t + " - " + r);
    for (auto& r : added) out.push_back(t + " + " + r);
  }
  return out;
}

// The columns whose values differ between two rows of a dump.
inline std::vector<std::string> ChangedColumns(const std::string& was, const std::string& now) {
  auto split = [](const std::string& row) {
    std::map<std::string, std::string> m;
    size_t at = 0;
    while (at <= row.size()) {
      const size_t end = std::min(row.find('|', at), row.size());
      const std::string cell = row.substr(at, end - at);
      const size_t eq = cell.find('=');
      if (eq != std::string::npos) m[cell.substr(0, eq)] = cell.substr(eq + 1);
      at = end + 1;
    }
    return m;
  };
  const auto a = split(was), b = split(now);
  std::vector<std::string> out;
  for (auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end() || it->second != v) out.push_back(k);
  }
  return out;
}

// The company databases of the data root: the file of the first one.
inline std::string FindCompanyFile(const std::string& root) {
  std::string found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find("SRVDB001") == std::string::npos || !it->is_regular_file(ec)) continue;
    char head[16] = {};
    if (FILE* f = std::fopen(it->path().c_str(), "rb")) {
      if (std::fread(head, 1, sizeof head, f) == sizeof head && std::memcmp(head, "SQLite format 3", 16) == 0)
        found = it->path().string();
      std::fclose(f);
    }
  }
  return found;
}

// One work group (closing at the month's end, standard 1 from 8:00 to
// 17:00), a calendar of days 1 to 28 of the month and employee 1 in it.
inline void SeedTimeCards(CompanyFile& db, const char* month, const char* name) {
  char day[96];
  ASSERT_TRUE(db.Exec("BEGIN"));
  // A new company may bring a group 1 of its own: this one replaces it.
  for (const char* t : {"SGRPT", "SSTDT", "STDTT", "STDFT", "STDST", "GCALT"})
    ASSERT_TRUE(db.Exec(std::string("DELETE FROM ") + t + " WHERE " + t + "_GroupID = 1"));
  ASSERT_TRUE(db.Insert("SGRPT", {{"GroupID", "1"}, {"WorkCloseDay", "99"}, {"DayChangeTime", "30000"}}));
  for (int s = 1; s <= 15; ++s) {
    const std::string key = std::to_string(s);
    ASSERT_TRUE(db.Insert("SSTDT", {{"GroupID", "1"}, {"StdID", key}, {"StdName", s == 1 ? "'通常'" : "''"}}));
    for (int c = 1; c <= 10; ++c) {
      const bool work = s == 1 && c == 2;
      ASSERT_TRUE(db.Insert("STDTT", {{"GroupID", "1"}, {"StdID", key}, {"StdTimeCode", std::to_string(c)},
                                      {"StartTime", work ? "48000" : "-1"}, {"EndTime", work ? "102000" : "-1"},
                                      {"TimeSetting", work ? "54000" : "-1"}}));
    }
    for (int c = 1; c <= 11; ++c)
      ASSERT_TRUE(db.Insert("STDFT", {{"GroupID", "1"}, {"StdID", key}, {"FractionCode", std::to_string(c)}}));
    for (int c = 1; c <= 5; ++c)
      ASSERT_TRUE(db.Insert("STDST", {{"GroupID", "1"}, {"StdID", key}, {"SumConditionCode", std::to_string(c)}}));
  }
  for (int d = 1; d <= 28; ++d) {
    std::snprintf(day, sizeof day, "'%s-%02d 00:00:00'", month, d);
    ASSERT_TRUE(db.Insert("GCALT", {{"GroupID", "1"}, {"CalYMD", day}, {"StdID", "1"}, {"StdName", "'通常'"}}));
  }
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "1"}, {"WorkGroupID", "1"}, {"Name", std::string("'") + name + "'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
}


// The first bonus round of the latest pay month's year in process: its
// calendar (夏季賞与, paid on the 10th of that month) and the counter.
inline void OpenBonusRound(CompanyFile& db, std::string* year) {
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  *year = std::to_string(ym / 100);
  char pay[40];
  std::snprintf(pay, sizeof pay, "'%04ld-%02ld-10 00:00:00'", ym / 100, ym % 100);
  ASSERT_TRUE(db.Exec("DELETE FROM BCLDT"));
  ASSERT_TRUE(db.Insert("BCLDT", {{"ShoriYear", *year}, {"BonusName1", "'夏季賞与'"}, {"BonusDate1", pay}}));
  ASSERT_TRUE(db.Exec("DELETE FROM BCNTT"));
  ASSERT_TRUE(db.Insert("BCNTT", {{"BonusCountSub", "0"}, {"CurrentBonusCount", *year + "01"}}));
}
