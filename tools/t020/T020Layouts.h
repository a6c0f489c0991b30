// The journal exchange file's line layouts (TT025OB, TT020OB, TT027OB,
// TT028OB, TT029OB) and its header (TT026OB), the choice of layout and
// header version by output format, and a record buffer per layout that the
// text accessor writes from: texts go quoted, numbers (codes, dates as
// numbers, amounts in whole yen) unquoted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClTextAccessor.h"

enum T020Layout { kT020NoLayout = -1, kTT025 = 0, kTT020, kTT027, kTT028, kTT029 };

// How a field is written: text (quoted), a 32-bit number or an amount.
enum T020Kind { kT020Text, kT020Int, kT020Amount };

struct T020Field {
  const char* name;
  int width;
  T020Kind kind;
};

// The fields of a layout and their count.
const T020Field* T020Fields(int layout, int* count);
const char* T020LayoutName(int layout);
// The layout of an output format: 0..65, or the Ledvio format by the
// installed version; kT020NoLayout for any other.
int T020ChooseLayout(int format, int direct, int ledvioFormat, int ledvioVersion);
// The header's FMTVER of a layout.
const char* T020FmtVer(int layout);
// Whether a file of this format starts with the two header lines.
bool T020HasHeader(int format, int ledvioFormat);
// The two header lines (without their line ends); date yyyymmdd, time hhmmss.
std::vector<std::string> T020HeaderLines(int layout, const char* appVer, long date, long time, int husen1,
                                         int husen2);

// One layout's record and its accessor.
class T020LineRecord {
 public:
  explicit T020LineRecord(int layout);
  int layout() const { return m_layout; }
  ClTextAccessor& accessor() { return m_acc; }
  // By field number from 1; every field starts empty (0 for numbers).
  void Clear();
  void Text(int field, const char* text);
  void Int(int field, int32_t value);
  void Amount(int field, int64_t yen);

 private:
  std::vector<StTAFormat> Format() const;
  int m_layout;
  const T020Field* m_fields;
  int m_count;
  std::vector<int> m_offset;
  std::vector<unsigned char> m_rec;
  ClTextAccessor m_acc;
};
