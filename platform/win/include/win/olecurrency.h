// Currency values (CY: the amount times 10,000 in a signed 64-bit integer):
// COleCurrency, and the whole-yen form in which amounts reach SQL text.
#pragma once

#include "win/cstring.h"
#include "win/oledate.h"  // LANG_USER_DEFAULT
#include "win/types.h"

namespace wp {

// The whole amount, the fraction of a yen dropped toward zero
// (12,345,678 gives 1234, -5,000 gives 0).
int64_t CurrencyWholeYen(CY cy);
// That amount as decimal text ("%" PRId64, no grouping, no quotes).
constexpr size_t kWholeYenSize = 24;
void FormatWholeYen(CY cy, char (&out)[kWholeYenSize]);

}  // namespace wp

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() : m_status(valid) { m_cur.int64 = 0; }
  COleCurrency(CY cySrc) : m_cur(cySrc), m_status(valid) {}  // NOLINT: as in MFC
  // nUnits whole units and nFractionalUnits ten-thousandths (-9999 .. 9999).
  COleCurrency(long nUnits, long nFractionalUnits) { SetCurrency(nUnits, nFractionalUnits); }

  void SetCurrency(long nUnits, long nFractionalUnits);
  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }

  operator CY() const { return m_cur; }

  // Results that overflow 64 bits, or a division by zero, are invalid.
  COleCurrency operator+(const COleCurrency& o) const;
  COleCurrency operator-(const COleCurrency& o) const;
  COleCurrency operator-() const;
  COleCurrency operator*(long n) const;
  COleCurrency operator/(long n) const;
  COleCurrency& operator+=(const COleCurrency& o) { return *this = *this + o; }
  COleCurrency& operator-=(const COleCurrency& o) { return *this = *this - o; }
  COleCurrency& operator*=(long n) { return *this = *this * n; }
  COleCurrency& operator/=(long n) { return *this = *this / n; }

  bool operator==(const COleCurrency& o) const { return m_status == o.m_status && m_cur.int64 == o.m_cur.int64; }
  bool operator!=(const COleCurrency& o) const { return !(*this == o); }
  bool operator<(const COleCurrency& o) const { return m_cur.int64 < o.m_cur.int64; }
  bool operator>(const COleCurrency& o) const { return m_cur.int64 > o.m_cur.int64; }
  bool operator<=(const COleCurrency& o) const { return m_cur.int64 <= o.m_cur.int64; }
  bool operator>=(const COleCurrency& o) const { return m_cur.int64 >= o.m_cur.int64; }

  // Plain decimal text with up to four decimals and no trailing zeros
  // ("1234.5", "-0.5", "0"); empty when null, "Invalid Currency" when invalid.
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  // Reads an optional sign, digits (thousands commas allowed) and up to four
  // decimals; further decimals round half to even. False, with the status
  // invalid, for anything else or a value beyond the currency range.
  bool ParseCurrency(LPCTSTR lpszCurrency, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

  CY m_cur;
  CurrencyStatus m_status;
};
