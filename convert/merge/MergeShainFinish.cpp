// The employee finishing pass of the merged conversion: the grade of an
// insurance and its standard monthly amount from the grade table in force.
#include <cstdint>

#include "ClDataConvertProc.h"
#include "ClGeneric.h"
#include "win/globalmem.h"

long ClDataConvertProc::GetClassHHG(int32_t* grade, int64_t* amount, long kind, long payYm, long collectionMethod) {
  if (!grade || !amount) return -10007;
  // Premiums collected in the month after: the tables of the month before.
  long ym = payYm;
  if (collectionMethod == 0) ym = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  const long date = ym * 100 + 1;
  *amount = 0;
  ClGeneric gen;
  void* block = nullptr;
  long count = 0;
  long r = 0;
  switch (kind) {
    case 1: r = gen.ReadRketInfo(&block, date, &count); break;
    case 2: r = gen.ReadRkitInfo(&block, date, &count); break;
    case 3: r = gen.ReadRkotInfo(&block, date, &count); break;
    case 4: r = gen.ReadRkktInfo(&block, date, &count); break;
    default: return 0;
  }
  if (r != 0) {
    if (block) GlobalFree(block);
    return r;
  }
  if (*grade > count) *grade = static_cast<int32_t>(count);
  if (block) {
    const auto* rows = static_cast<const StGENRKINFO*>(GlobalLock(block));
    for (long i = 0; rows && i < count; ++i)
      if (rows[i].Tokyu == *grade) {
        *amount = rows[i].HyojunKin;
        break;
      }
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}
