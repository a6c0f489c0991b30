// Text-export layouts of the attendance screens, each a text accessor bound
// to a static layout table of the module with its own row buffer right
// behind it: the work calendar's header, column titles and days ("TD010OH",
// "TD010OH2", "TD010OB") and the time cards' header, column titles, days
// and footer ("TD070OH", "TS071OH", "TD070OB", "TD070OF"). The time cards'
// title and day layouts are built with 18 to 20 columns (the two optional
// ones last).
#pragma once

#include <cstring>

#include "ClTextAccessor.h"

namespace worktext {
struct Layout {
  const char* id;
  long count;
  const StTAFormat* columns;
};
// Copies text into a column of the accessor's record, cut on a character
// to the column's width; clears the whole record.
void Put(ClTextAccessor* acc, long column, const char* text);
void ClearRecord(ClTextAccessor* acc);

extern const Layout kTD010OB, kTD010OH2, kTD010OH, kTD070OH, kTS071OH, kTD070OB, kTD070OF;

// The accessor of a layout with a row buffer of Size bytes.
template <size_t Size>
class BoundAccessor : public ClTextAccessor {
 public:
  static constexpr size_t kRowSize = Size;
  BoundAccessor(const Layout& l, long count) : ClTextAccessor(l.id, l.columns, count, m_row, Size) {
    std::memset(m_row, 0, Size);
  }
  char* Row() { return m_row; }
  void Clear() { std::memset(m_row, 0, Size); }

 private:
  char m_row[Size];
};
}  // namespace worktext

class ClTD010OBAccessor : public worktext::BoundAccessor<137> {
 public:
  ClTD010OBAccessor() : BoundAccessor(worktext::kTD010OB, worktext::kTD010OB.count) {}
};
class ClTD010OH2Accessor : public worktext::BoundAccessor<91> {
 public:
  ClTD010OH2Accessor() : BoundAccessor(worktext::kTD010OH2, worktext::kTD010OH2.count) {}
};
class ClTD010OHAccessor : public worktext::BoundAccessor<92> {
 public:
  ClTD010OHAccessor() : BoundAccessor(worktext::kTD010OH, worktext::kTD010OH.count) {}
};
class ClTD070OHAccessor : public worktext::BoundAccessor<114> {
 public:
  ClTD070OHAccessor() : BoundAccessor(worktext::kTD070OH, worktext::kTD070OH.count) {}
};
class ClTS071OHAccessor : public worktext::BoundAccessor<222> {
 public:
  explicit ClTS071OHAccessor(long count) : BoundAccessor(worktext::kTS071OH, count) {}
};
class ClTD070OBAccessor : public worktext::BoundAccessor<251> {
 public:
  explicit ClTD070OBAccessor(long count) : BoundAccessor(worktext::kTD070OB, count) {}
  // The columns of the options that are on follow the eighteen, under the
  // names the export dialog lists them by.
  ClTD070OBAccessor(bool hourly, bool substitute) : ClTD070OBAccessor(18L + hourly + substitute) {
    long column = 18;
    if (hourly) SetName(column++, "時間単位年休");
    if (substitute) SetName(column, "代替休暇取得");
  }
};
class ClTD070OFAccessor : public worktext::BoundAccessor<21> {
 public:
  ClTD070OFAccessor() : BoundAccessor(worktext::kTD070OF, worktext::kTD070OF.count) {}
};
