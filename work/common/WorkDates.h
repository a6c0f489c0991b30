// Dates of the time-card code (yyyymmdd and OLE dates convert through
// wp::YmdToDate and wp::DateToYmd).
#pragma once

#include <cstddef>

#include "win/oledate.h"

namespace workdates {

// Cuts a CP932 date text after its first "月".
inline void CutAfterMonth(char* text) {
  static const char kMonth[] = "月";
  for (size_t i = 0; text[i];) {
    if (text[i] == kMonth[0] && text[i + 1] == kMonth[1]) {
      text[i + 2] = '\0';
      return;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && text[i + 1] ? 2 : 1;
  }
}

}  // namespace workdates
