// The table descriptions, bind tables and key orders, expanded from the
// column lists. Offsets are checked against the compiler's own layout.
#include "TblDef.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "db/zamdb.h"

namespace dacr {
namespace {

constexpr uint16_t OleType(ColKind k) {
  switch (k) {
    case ColKind::I4: return DBTYPE_I4;
    case ColKind::Date: return DBTYPE_DATE;
    case ColKind::Cy: return DBTYPE_CY;
    case ColKind::Str: return DBTYPE_STR;
    case ColKind::Bytes: return DBTYPE_BYTES;
  }
  return 0;
}

template <size_t N>
constexpr std::array<ColumnDef, N> Laid(std::array<ColumnDef, N> cols) {
  uint32_t off = 0;
  for (auto& c : cols) {
    c.offset = static_cast<uint16_t>(off);
    off += c.width;
  }
  return cols;
}

template <size_t N>
constexpr std::array<ZAMBINDINFO, N> Bind(const std::array<ColumnDef, N>& cols) {
  std::array<ZAMBINDINFO, N> b{};
  for (size_t i = 0; i < N; ++i) b[i] = ZAMBINDINFO{cols[i].offset, OleType(cols[i].kind), cols[i].width};
  return b;
}

template <size_t N>
constexpr size_t KeyCount(const std::array<ColumnDef, N>& cols) {
  size_t n = 0;
  for (auto& c : cols) n += c.key ? 1 : 0;
  return n;
}

template <size_t K, size_t N>
constexpr std::array<uint8_t, (K ? K : 1)> Keys(const std::array<ColumnDef, N>& cols) {
  std::array<uint8_t, (K ? K : 1)> k{};
  for (size_t i = 0; i < N; ++i)
    if (cols[i].key) k[cols[i].key - 1] = static_cast<uint8_t>(i);
  return k;
}

template <size_t N>
constexpr bool KeysDense(const std::array<ColumnDef, N>& cols) {
  // Key positions must be 1..K, each once.
  size_t k = KeyCount(cols);
  for (size_t p = 1; p <= k; ++p) {
    int seen = 0;
    for (auto& c : cols) seen += c.key == p ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}

// Index of the column called `name`, -1 if none.
template <size_t N>
constexpr int32_t ColumnIndex(const std::array<ColumnDef, N>& cols, const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < N; ++i)
    if (std::string_view(name) == cols[i].name) return static_cast<int32_t>(i);
  return -1;
}

// Per-table traits; the lists below set them for the tables they name.
template <class Record>
struct Traits {
  static constexpr const char* kLine = nullptr;
  using Flat = Record;  // a struct whose members are the columns by name
};

#define WM_FIELD_I4(name, width) int32_t name;
#define WM_FIELD_DATE(name, width) double name;
#define WM_FIELD_CY(name, width) int64_t name;
#define WM_FIELD_STR(name, width) char name[width];
#define WM_FIELD_BYTES(name, width) uint8_t name[width];
#define WM_FIELD(kind, name, width, key) WM_FIELD_##kind(name, width)
// NT11T's record holds its child entries as an array; the offsets of the
// column list are checked against this flat twin and the twin against it.
#pragma pack(push, 1)
struct __attribute__((packed)) FlatNT11 {
  WM_COLS_NT11(WM_FIELD)
};
#pragma pack(pop)
static_assert(sizeof(FlatNT11) == sizeof(StNT11INFO));
static_assert(offsetof(FlatNT11, JidoName1) == offsetof(StNT11INFO, Jido));
static_assert(offsetof(FlatNT11, JidoName2) == offsetof(StNT11INFO, Jido[1]));
static_assert(offsetof(FlatNT11, JidoChangeReason20) == offsetof(StNT11INFO, Jido[19].JidoChangeReason));
static_assert(offsetof(FlatNT11, PresentYMD) == offsetof(StNT11INFO, PresentYMD));
#undef WM_FIELD
#undef WM_FIELD_I4
#undef WM_FIELD_DATE
#undef WM_FIELD_CY
#undef WM_FIELD_STR
#undef WM_FIELD_BYTES

template <>
struct Traits<StNT11INFO> {
  static constexpr const char* kLine = nullptr;
  using Flat = FlatNT11;
};

#define WM_LINE_TRAIT(CODE, col)                     \
  template <>                                        \
  struct Traits<St##CODE##INFO> {                    \
    static constexpr const char* kLine = #col;       \
    using Flat = St##CODE##INFO;                     \
  };
WM_LINE_COLUMNS(WM_LINE_TRAIT)
#undef WM_LINE_TRAIT

template <class Record>
struct MultiRow {
  static constexpr bool value = false;
};
#define WM_MULTI_TRAIT(Tt, CODE, Record, sel) \
  template <>                                 \
  struct MultiRow<Record> {                   \
    static constexpr bool value = true;       \
  };
WM_MULTIROW_TABLES(WM_MULTI_TRAIT)
#undef WM_MULTI_TRAIT

template <class Record>
constexpr bool kPlain = std::is_same_v<Record, StSZANINFO> || std::is_same_v<Record, StPZANINFO> ||
                        std::is_same_v<Record, StTMESINFO>;
template <class Record>
constexpr bool kInsertOnly = std::is_same_v<Record, StMNLGINFO>;

#define WM_KIND_I4 ColKind::I4
#define WM_KIND_DATE ColKind::Date
#define WM_KIND_CY ColKind::Cy
#define WM_KIND_STR ColKind::Str
#define WM_KIND_BYTES ColKind::Bytes
#define WM_COLDEF(kind, name, width, key) ColumnDef{#name, WM_KIND_##kind, key, 0, width},
#define WM_COUNT(kind, name, width, key) +1
#define WM_OFFSETOF(kind, name, width, key) static_cast<uint32_t>(offsetof(CurRecord, name)),

#define WM_TABLE_DATA(Tt, CODE, Record, sel)                                                              \
  namespace t_##CODE {                                                                                    \
  using CurRecord = Traits<Record>::Flat;                                                                 \
  constexpr size_t kN = 0 WM_COLS_##CODE(WM_COUNT);                                                       \
  constexpr std::array<ColumnDef, kN> kCols = Laid(std::array<ColumnDef, kN>{{WM_COLS_##CODE(WM_COLDEF)}}); \
  constexpr std::array<ZAMBINDINFO, kN> kBind = Bind(kCols);                                              \
  constexpr size_t kK = KeyCount(kCols);                                                                  \
  constexpr auto kKeys = Keys<kK>(kCols);                                                                 \
  constexpr uint32_t kOffsets[] = {WM_COLS_##CODE(WM_OFFSETOF)};                                          \
  constexpr bool OffsetsMatch() {                                                                         \
    for (size_t i = 0; i < kN; ++i)                                                                       \
      if (kOffsets[i] != kCols[i].offset) return false;                                                   \
    return true;                                                                                          \
  }                                                                                                       \
  static_assert(OffsetsMatch(), #Record " fields lie where the column list says");                       \
  static_assert(KeysDense(kCols), #Record " key positions run 1..n");                                    \
  constexpr int32_t kLine = ColumnIndex(kCols, Traits<Record>::kLine);                                   \
  static_assert(!Traits<Record>::kLine || kLine >= 0, #Record " has its line column");                   \
  const TableDef kDef{#CODE,         #CODE "T",      #Tt,          #Record,                                 \
                      sel,           kCols.data(),   uint32_t(kN), sizeof(Record),                          \
                      kBind.data(),  kKeys.data(),   uint32_t(kK), kLine,                                   \
                      uint8_t(MultiRow<Record>::value), uint8_t(kInsertOnly<Record>), uint8_t(kPlain<Record>)}; \
  }

WM_ALL_TABLES(WM_TABLE_DATA)

#define WM_TABLE_PTR(Tt, CODE, Record, sel) &t_##CODE::kDef,
const TableDef* const kAll[] = {WM_ALL_TABLES(WM_TABLE_PTR)};

}  // namespace

const TableDef* const* AllTables(size_t* count) {
  if (count) *count = sizeof(kAll) / sizeof(kAll[0]);
  return kAll;
}

const TableDef* FindTable(std::string_view codeOrName) {
  for (const TableDef* t : kAll)
    if (codeOrName == t->code || codeOrName == t->table) return t;
  return nullptr;
}

std::string ColumnList(const char* table, const char* alias) {
  const TableDef* t = FindTable(table);
  std::string s;
  for (uint32_t i = 0; t && i < t->columnCount; ++i)
    s += std::string(i ? ", " : "") + alias + t->table + "_" + t->columns[i].name;
  return s;
}

std::string PeriodsCte(const char* name, const std::string& from, const std::string& to, bool rounds) {
  const std::string f = "CAST(" + from + " AS INTEGER)", t = "CAST(" + to + " AS INTEGER)";
  const std::string n(name);
  return "WITH RECURSIVE " + n + "(p) AS (SELECT " + f + " WHERE " + f + " <= " + t + " UNION ALL SELECT CASE WHEN p % 100 " +
         (rounds ? ">= 99 THEN p + 2" : ">= 12 THEN p + 89") + " ELSE p + 1 END FROM " + n + " WHERE p < " + t + ") ";
}

std::string EmployeePeriodsSql(const char* table, const char* period, bool rounds,
                               std::initializer_list<const char*> columns, const std::string& shain,
                               const std::string& from, const std::string& to) {
  const std::string t(table);
  std::string cols;
  for (const char* c : columns) cols += (cols.empty() ? "" : ", ") + t + "_" + c;
  if (cols.empty()) cols = t + ".*";
  return PeriodsCte("y", from, to, rounds) + "SELECT " + cols + " FROM y CROSS JOIN " + t + " WHERE " + t + "_" + period +
         " = y.p AND " + t + "_ShainID = " + shain;
}

#define WM_DEFINE_TABLEOF(Tt, CODE, Record, sel) \
  template <>                                    \
  const TableDef& TableOf<Record>() {            \
    return t_##CODE::kDef;                       \
  }
WM_ALL_TABLES(WM_DEFINE_TABLEOF)

}  // namespace dacr
