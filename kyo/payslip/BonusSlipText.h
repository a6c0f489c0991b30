// What the bonus slip's cell rules and its page fill share: a locked view
// of a record block, a record's fixed-width text and an amount's text.
#pragma once

#include <cstring>
#include <string>

#include "win/globalmem.h"
#include "wlib/conv.h"


template <size_t N>
std::string BonusSlipField(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

// An item holds nine digits; a total adds items up and takes eleven, which
// the statements' total boxes hold (fourteen places with the commas).
constexpr short kBonusSlipTotalDigits = 11;

inline CString BonusSlipAmount(int64_t v, short digits = 9) {
  CY cy;
  cy.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, cy, digits, 0);
  return s;
}
