// The table catalogue of the company-data export file: for every section tag
// its table, the columns of its record in order with their kinds and widths,
// the bound row and the file record that the engine moves between the
// database and the file, and the data versions the layout belongs to. The
// current layouts are made from the table definitions of dataaccess/, so
// the file follows the tables by construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZAMBINDINFO;

namespace expcat {

// I int32, C currency (int64 x 10,000), T date (8-byte OLE date in the row,
// 20 bytes of "%Y-%m-%d %H:%M:%S" text and NUL in the record), S text of
// `width` bytes with its NUL.
enum class Kind : uint8_t { I, C, T, S };

struct Column {
  const char* name;  // without the table prefix: "SchemaVersion"
  Kind kind;
  uint32_t rowWidth;
  uint32_t recWidth;
  uint32_t rowOffset;
  uint32_t recOffset;
};

// The file formats whose records the catalogue knows: this product's own,
// that of the older payroll product and that of the personnel and
// attendance product.
enum class Format : uint8_t { Current, Zam, Qel };

struct Layout {
  uint32_t tag;       // the four letters read as a little-endian word
  char code[5];       // "SDBK"
  const char* table;  // "SDBKT"; "LGDT" for the log table
  int group;          // progress group of the export, 0 to 5
  uint32_t columnCount;
  const Column* columns;
  uint32_t rowSize;
  uint32_t recSize;
  const ZAMBINDINFO* rowBind;  // columnCount items: dates typed 7, width 8
  const ZAMBINDINFO* recBind;  // columnCount items: dates typed 129, width 20
  // Data versions whose files carry this table: from <= v < to (a file of
  // a version below 40000 is taken as current). Files of versions from
  // `noneFrom` to below `noneTo` carry none of its records.
  int32_t fromVersion;
  int32_t toVersion;
  int32_t noneFrom;
  int32_t noneTo;
  Format format;
  // An older layout of the current format, or one of an older product:
  // the insert names its columns and the table's others keep their
  // defaults.
  bool older;
};

constexpr uint32_t MakeTag(const char* s) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

// The current layouts, in the order the export writes them.
const Layout* const* Current(size_t* count);
// The current layout of a tag, or null.
const Layout* Find(uint32_t tag);
// The layout in which a current-format file of data version `version`
// carries the tag; null for an unknown tag. `absent` is set when files of
// that version carry no records of the table at all.
const Layout* ForVersion(uint32_t tag, int32_t version, bool* absent);
// The older layouts of the current format.
const Layout* const* Older(size_t* count);
// The layouts of an older product's format, in the order its tables are
// listed (for Qel the two layouts of NOWD and SSTD, the one of data
// version 10000 first).
const Layout* const* OfFormat(Format format, size_t* count);
// The layout of a tag in an older product's file; `version` is the data
// version of a personnel file's header. Null for a tag the format lacks.
const Layout* FindIn(Format format, uint32_t tag, int32_t version);
// Whether `column` ("COMPT_CreateYMD") of `table` is a date in any
// catalogued layout.
bool IsDateColumn(const std::string& table, const std::string& column);
// The CREATE TABLE statements of the temporary database that takes an
// older product's file: one table per tag, its columns in record order.
std::vector<std::string> TempTableDDL(Format format);
// The CREATE TABLE statement of a layout's table, every column nullable.
std::string TableDDL(const Layout& layout);
// "SDBKT_CreateYMD,SDBKT_UpdateYMD,..." in column order.
std::string ColumnNames(const Layout& layout);
// Row to file record, column by column: integers and amounts as they are,
// texts up to their NUL with zeros behind it, dates as their text. False
// when a date is no calendar date (the record is then not to be written);
// `badColumn` receives its index.
bool MakeExpData(const Layout& layout, const unsigned char* row, unsigned char* record, uint32_t* badColumn);
// The progress text of a group ("マスター情報出力中", ...), CP932.
const char* GroupText(int group);
// What a group holds, its progress text without "出力中" ("マスター情報").
std::string GroupName(int group);

}  // namespace expcat
