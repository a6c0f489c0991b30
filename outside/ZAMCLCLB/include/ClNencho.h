// The year-end calculation as the distribution screen calls it to find
// employees whose stored year-end data is out of date. The year-end
// adjustment itself is outside this system: a recalculation answers
// kNotChecked, and the caller then takes the stored data as it is.
#pragma once

struct StNDATINFO;

class ClNencho {
 public:
  // CalcNencho's answer when no recalculation was made.
  static constexpr long kNotChecked = 2;

  // The year's calculation: 0, or -10007 for a date that is no year end.
  long NenchoInit1(long yearEndYmd);
  // Needs NenchoInit1: 0, or -10008.
  long NenchoInit2();
  void NenchoTerm1();
  void NenchoTerm2();
  void SetDenshiHaishinNencho(long year) { m_lYear = year; }
  // 0 or 1 from a real recalculation into `rec`; kNotChecked here, with
  // `rec` unchanged; -10008 before the set-up.
  long CalcNencho(StNDATINFO* rec);
  long GetYear() const { return m_lYear; }

 private:
  long m_lYearEnd = 0;
  long m_lYear = 0;
  bool m_bReady = false;
};
