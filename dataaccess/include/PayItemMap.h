// The fixed pay and bonus items that live in a header column rather than
// in item rows: item code -> column of PHEDT (attendance counts and times,
// payments) and of BHEDT (the bonus and its statutory deductions). The pay
// statements and the tallies read these tables, so an item has one source.
#pragma once

#include <cstddef>

namespace dacr {

struct HeaderItem {
  const char* code;    // item code
  const char* column;  // column name without the table prefix
  size_t offset;       // offset in the table's record
  bool time;           // attendance: minutes x 100, else hundredths
};

// 11001-11020 -> int32 columns of StPHEDINFO, in item-code order.
extern const HeaderItem kPhedKintai[20];
// 12001-12003, 12006-12020 -> currency columns of StPHEDINFO.
extern const HeaderItem kPhedShikyu[18];
// 22001, 23001-23006 -> currency columns of StBHEDINFO.
extern const HeaderItem kBhedItems[7];

// A payment item the pay subtracts rather than adds: the absence and
// lateness deductions (12013 欠勤控除, 12014 遅早控除), kept as positive
// amounts among the payments. `code` ends in a NUL or blanks.
bool PayReduces(const char* code);

}  // namespace dacr
