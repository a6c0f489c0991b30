// The static layout tables of the attendance module's text exports. Each
// column is {name, width, 0, offset, size, 0 (text), selected 1}; offsets
// are the running sum of the sizes.
#include "WorkTextLayouts.h"

#include <algorithm>
#include <cstring>

namespace worktext {
namespace {

struct Col {
  const char* name;
  int32_t width;
  int32_t size;
};

// Turns a column list into the accessor's formats, placing each column right behind the one
// before. For kOB the sizes 10, 3, 21, 41, 41, 21 give the offsets 0, 10, 13, 34, 75, 116 and a
// record of 137 bytes, so a changed size moves every later column.
template <size_t N>
struct Table {
  StTAFormat f[N];
  constexpr explicit Table(const Col (&cols)[N]) : f{} {
    int32_t offset = 0;
    for (size_t i = 0; i < N; ++i) {
      // The copy stops one byte short of the field; the zeroed array supplies the terminator.
      for (size_t k = 0; cols[i].name[k] && k < sizeof f[i].name - 1; ++k) f[i].name[k] = cols[i].name[k];
      f[i].length = cols[i].width;
      f[i].reserved = 0;
      f[i].offset = offset;
      f[i].size = cols[i].size;
      f[i].kind = 0;
      f[i].selected = 1;
      offset += cols[i].size;
    }
  }
};

const Table<6> kOB({{"日付", 9, 10},
                    {"就業基準コード", 2, 3},
                    {"就業基準名称", 20, 21},
                    {"メモ１", 40, 41},
                    {"メモ２", 40, 41},
                    {"日付名称", 20, 21}});
// The title texts' widths are their lengths; 就業基準名称 keeps a wider cell.
const Table<6> kOH2({{"日付", 4, 5},
                     {"就業基準コード", 14, 15},
                     {"就業基準名称", 12, 48},
                     {"メモ１", 6, 7},
                     {"メモ２", 6, 7},
                     {"日付名称", 8, 9}});
const Table<3> kOH({{"処理年", 21, 22}, {"就業ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 21, 22}, {"就業グループ名称", 47, 48}});

const Table<4> k70H({{"処理年月", 21, 22}, {"部門", 25, 26}, {"就業グループ", 43, 44}, {"対象社員", 21, 22}});
// Holds the same twenty columns in the same order as k70B, so one column index fits both the title
// and the body; keep the two in step.
const Table<20> k71T({{"社員コード", 11, 12},   {"氏名", 5, 6},          {"所属", 5, 6},
                      {"就業グループ", 13, 14}, {"日付", 5, 6},          {"就業基準", 9, 10},
                      {"事由", 5, 6},           {"出社時刻", 9, 10},     {"退社時刻", 9, 10},
                      {"出勤時間", 9, 10},      {"遅刻時刻", 9, 10},     {"早退時刻", 9, 10},
                      {"早出残業時間", 13, 14}, {"普通残業時間", 13, 14}, {"深夜残業時間", 13, 14},
                      {"法内残業時間", 13, 14}, {"勤務外出時間", 13, 14}, {"残業外出時間", 13, 14},
                      {"", 13, 14},             {"", 13, 14}});
const Table<20> k70B({{"社員コード", 7, 8},    {"氏名", 31, 32},        {"所属", 31, 32},
                      {"就業グループ", 31, 32}, {"日付", 21, 22},        {"就業基準", 21, 22},
                      {"事由", 11, 12},         {"出社時刻", 6, 7},      {"退社時刻", 6, 7},
                      {"出勤時間", 6, 7},       {"遅刻時刻", 6, 7},      {"早退時刻", 6, 7},
                      {"早出残業時間", 6, 7},   {"普通残業時間", 6, 7},  {"深夜残業時間", 6, 7},
                      {"法内残業時間", 6, 7},   {"勤務外出時間", 6, 7},  {"残業外出時間", 6, 7},
                      {"", 6, 7},               {"", 6, 7}});
const Table<1> k70F({{"総社員数", 20, 21}});

}  // namespace

// The count is written by hand and must equal the table's number of columns.
const Layout kTD010OB{"TD010OB", 6, kOB.f};
const Layout kTD010OH2{"TD010OH2", 6, kOH2.f};
const Layout kTD010OH{"TD010OH", 3, kOH.f};
const Layout kTD070OH{"TD070OH", 4, k70H.f};
const Layout kTS071OH{"TS071OH", 20, k71T.f};
const Layout kTD070OB{"TD070OB", 20, k70B.f};
const Layout kTD070OF{"TD070OF", 1, k70F.f};

// Copies text into a column of the accessor's record, cut on a character
// to the column's width.
void Put(ClTextAccessor* acc, long column, const char* text) {
  // The column index is not checked here; the caller must keep it below the accessor's format
  // count.
  const StTAFormat& f = acc->GetFormat()[column];
  char* cell = reinterpret_cast<char*>(acc->GetRecord()) + f.offset;
  std::memset(cell, 0, static_cast<size_t>(f.size));
  // The last byte of the cell stays zero as terminator even if the width were as large as the
  // size. The wide cell of kOH2 takes min(12, 47) = 12 bytes.
  const size_t max = static_cast<size_t>(std::min(f.length, f.size - 1));
  size_t n = 0;
  while (text[n] && n < max) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    const size_t w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    // A two-byte character that would cross the limit is dropped whole: with 9 bytes of room, five
    // such characters are cut to four, 8 bytes.
    if (n + w > max) break;
    n += w;
  }
  std::memcpy(cell, text, n);
}

// The record's length is derived from the formats as the furthest column end, so it holds whatever
// order the columns have; for kOB that is 116 + 21 = 137.
void ClearRecord(ClTextAccessor* acc) {
  long size = 0;
  for (long i = 0; i < acc->GetFormatCount(); ++i) {
    const StTAFormat& f = acc->GetFormat()[i];
    size = std::max<long>(size, f.offset + f.size);
  }
  std::memset(acc->GetRecord(), 0, static_cast<size_t>(size));
}

}  // namespace worktext
