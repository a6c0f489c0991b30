// The year-end calculation stand-in (see ClNencho.h).
#include "ClNencho.h"

long ClNencho::NenchoInit1(long ymd) {
  // 20241231 % 10000 gives 1231 and passes; 20241130 is refused, leaving the stored date and
  // readiness unchanged.
  if (ymd % 10000 != 1231 || ymd / 10000 < 1900) return -10007;
  m_lYearEnd = ymd;
  m_bReady = false;
  return 0;
}

long ClNencho::NenchoInit2() {
  if (m_lYearEnd == 0) return -10008;
  m_bReady = true;
  return 0;
}

void ClNencho::NenchoTerm1() {
  m_lYearEnd = 0;
  m_bReady = false;
}

// Keeps the year end, so NenchoInit2 alone restores readiness.
void ClNencho::NenchoTerm2() { m_bReady = false; }

long ClNencho::CalcNencho(StNDATINFO* rec) {
  if (!m_bReady || !rec) return -10008;
  return kNotChecked;
}
