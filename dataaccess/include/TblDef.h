// Descriptions of the tables made from TblColumns.h: columns with their kind,
// offset and width, key order, database selector and bind table. The table
// accessor, the schema and the generic procedures all read these, and the
// database core's bound records may take their bind tables from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct ZAMBINDINFO;

namespace dacr {

enum class ColKind : uint8_t { I4, Date, Cy, Str, Bytes };

struct ColumnDef {
  const char* name;  // without the table prefix: "CompanyID"
  ColKind kind;
  uint8_t key;       // position in the key from 1, 0 outside it
  uint16_t offset;   // in the packed record
  uint32_t width;    // bytes; text widths count the NUL
};

struct TableDef {
  const char* code;    // "KKDK"
  const char* table;   // "KKDKT"
  const char* member;  // "Kkdk", as in SearchKkdkInfo
  const char* record;  // "StKKDKINFO"
  int32_t selector;    // 0 management database, 1 company database
  const ColumnDef* columns;
  uint32_t columnCount;
  uint32_t recordSize;
  const ZAMBINDINFO* bind;  // columnCount items
  const uint8_t* keyColumns;  // column indexes in key order
  uint32_t keyCount;
  // Line tables: the column that tells the lines of one key apart. It is not
  // in the key text, but in the primary key and in the row an update
  // rewrites. -1 for the other tables.
  int32_t lineColumn;
  uint8_t multiRow;    // the search copies every row found, up to a capacity
  uint8_t insertOnly;  // only the insert operation exists
  uint8_t plainSql;    // all four operations are plain statements, no procedures

  // Bind-table size in bytes, as the data accessor is told it.
  long BindBytes() const { return static_cast<long>(columnCount) * 8; }
};

// All tables in definition order.
const TableDef* const* AllTables(size_t* count);
// By code ("KKDK") or table name ("KKDKT"), case-sensitive; null if unknown.
const TableDef* FindTable(std::string_view codeOrName);
// Its column names, comma-separated, each "<alias><table>_<column>"
// (alias "" or like "a."); empty for an unknown table.
std::string ColumnList(const char* table, const char* alias = "");
// "WITH RECURSIVE <name>(p) AS (...)": the periods from `from` to `to` (SQL
// expressions; months yyyymm, or rounds yyyynn), none when from > to. An
// item table's key leads with the period: a read of one employee joined
// from these (CROSS JOIN) seeks each period's rows instead of walking the
// range's rows of every employee.
std::string PeriodsCte(const char* name, const std::string& from, const std::string& to, bool rounds);
// One employee's rows of a table over the periods from-to, each sought:
// the columns named (table_<name>; none: every column), `shain` and the
// bounds SQL expressions. The caller adds its filters and order.
std::string EmployeePeriodsSql(const char* table, const char* period, bool rounds,
                               std::initializer_list<const char*> columns, const std::string& shain,
                               const std::string& from, const std::string& to);
// PZANT holds currency, its record whole yen: a row bound as the table's
// made the record's (the fraction dropped toward zero), as every read of
// the accessor gives it.
void PzanWholeYen(void* rec);

// The table of a record type: TableOf<StKKDKINFO>().
template <class Record>
const TableDef& TableOf();

}  // namespace dacr

#include "TblRecords.h"

#define WM_DECLARE_TABLEOF(Tt, CODE, Record, sel) \
  template <>                                     \
  const dacr::TableDef& dacr::TableOf<Record>();
WM_ALL_TABLES(WM_DECLARE_TABLEOF)
#undef WM_DECLARE_TABLEOF
