// The least raw work of a benchmark's rows: a plain sqlite3 read of the
// company file (read only), each statement prepared once, every column of
// every row taken (integers and reals read, texts measured).
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace benchrun {

// The periods from `first` to `last` as an SQL list, months (yyyymm) or
// rounds (yyyy0n) alike: the tables' keys lead with the period, so a read
// of one employee names each period and seeks it.
inline std::string PeriodList(long first, long last) {
  std::string s;
  for (long p = first; p <= last; p = p % 100 == 12 ? (p / 100 + 1) * 100 + 1 : p + 1)
    s += (s.empty() ? "" : ", ") + std::to_string(p);
  return "(" + s + ")";
}

// One employee's rows (?1) of a table over the periods, each period sought.
inline std::string EmployeePeriodsSql(const std::string& table, const char* period, long first, long last) {
  return "SELECT * FROM " + table + " WHERE " + table + "_" + period + " IN " + PeriodList(first, last) + " AND " +
         table + "_ShainID = ?1";
}

// A past ledger window's list: every employee's key, names, department and dates.
inline const char* const kLedgerListSql =
    "SELECT SHEDT_ShainID, SHEDT_Name, SHEDT_NameKana, SHEDT_BumonID, SHEDT_NyushaYMD, SHEDT_TaishokuYMD FROM SHEDT "
    "ORDER BY SHEDT_ShainID";

// The item master rows of the codes, in code order.
template <size_t N>
std::string ItemRowsSql(const char* const (&codes)[N]) {
  std::string list;
  for (const char* c : codes) list += std::string(list.empty() ? "'" : ", '") + c + "'";
  return "SELECT * FROM ITEMT WHERE ITEMT_ItemID IN (" + list + ") ORDER BY ITEMT_ItemID";
}

class RawRead {
 public:
  explicit RawRead(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail(file.c_str());
  }
  ~RawRead() {
    for (sqlite3_stmt* s : kept_) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
  }
  RawRead(const RawRead&) = delete;
  RawRead& operator=(const RawRead&) = delete;

  // A statement prepared once, kept until the end.
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db_));
    kept_.push_back(s);
    return s;
  }

  // The rows of `s` with the integers bound to ?1, ?2, ...; every column taken.
  long Rows(sqlite3_stmt* s, std::initializer_list<long long> args = {}) {
    int i = 0;
    for (long long a : args) sqlite3_bind_int64(s, ++i, a);
    long rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++rows;
      for (int c = 0, n = sqlite3_column_count(s); c < n; ++c) switch (sqlite3_column_type(s, c)) {
          case SQLITE_INTEGER: taken += sqlite3_column_int64(s, c); break;
          case SQLITE_FLOAT: taken += static_cast<long long>(sqlite3_column_double(s, c)); break;
          case SQLITE_TEXT:
            taken += static_cast<long long>(std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(s, c))));
            break;
          default: break;
        }
    }
    sqlite3_reset(s);
    return rows;
  }

  // The first column of every row of `sql`, as integers (a list of keys).
  std::vector<long long> Keys(const std::string& sql, std::initializer_list<long long> args = {}) {
    sqlite3_stmt* s = Prepare(sql);
    int i = 0;
    for (long long a : args) sqlite3_bind_int64(s, ++i, a);
    std::vector<long long> out;
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    return out;
  }

  long long taken = 0;  // what the columns added up to: kept from the optimiser

 private:
  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "raw read: %s\n", why);
    std::exit(1);
  }
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> kept_;
};

}  // namespace benchrun
