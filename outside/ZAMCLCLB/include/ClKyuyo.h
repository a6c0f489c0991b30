// Salary calculator of the calculation library: for now the number of
// dependants (扶養親族等の数) that the withholding tables read for an
// employee record on a pay date, which the dependants dialogs show and
// the bonus calculator taxes with.
#pragma once

struct StSHEDINFO;

class ClKyuyo {
 public:
  // The pay date (yyyymmdd) the next calls count for; 0, or -10007 for a
  // date that is not one. Without it the count is for today.
  long ShikyuYmdInit(long payDate);
  // The count of `master` as of the pay date: the spouse for withholding,
  // the dependants aged 16 and over, one for each disability, widow or
  // single-parent and working-student status, one more for each
  // co-resident special disability, and from 2026 the special relatives
  // of income up to 1 million yen. `spouse` gets the spouse's share (0/1)
  // and `additions` the disability and status additions (either may be
  // null). 0, or -10007 for a record whose counts are out of range.
  long Fuyosu(const StSHEDINFO* master, long* count, long* spouse, long* additions) const;
  // The same count without an object; negative as above.
  static long FuyosuOf(const StSHEDINFO& master, long payDate, long* spouse = nullptr, long* additions = nullptr);

 private:
  long m_payDate = 0;
};
