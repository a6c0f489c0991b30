// The employee finishing pass of the merged conversion: the grade of an
// insurance and its standard monthly amount from the grade table in force,
// and the blank test of the texts it reconciles.
#include <cstdint>
#include <cstring>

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

long ClDataConvertProc::RemoveSpaces(char* text) {
  if (!text) return 0;
  char* to = text;
  for (const char* at = text; *at;) {
    const auto b = static_cast<unsigned char>(*at);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && at[1]) {
      // The full-width space; other double-byte characters whole, so a
      // trail byte is never taken for a space.
      if (!(b == 0x81 && static_cast<unsigned char>(at[1]) == 0x40)) *to++ = at[0], *to++ = at[1];
      at += 2;
      continue;
    }
    if (b != ' ') *to++ = *at;
    ++at;
  }
  *to = '\0';
  return 0;
}
