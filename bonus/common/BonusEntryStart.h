// The questions both bonus entry screens ask before the first round of a
// payment is read, written once.
#pragma once

class CWnd;

namespace bonusstart {

inline constexpr long kOlderBonusRatesMsg = 17222;

// The 2013 revision notice, from 2018 the spouse-deduction choice (kept
// under 3020/24002), and the family-data update for the pay date (yyyymmdd)
// named after the screen. 0: go on; 1: stop; 2: stop and log the screen's
// end; a negative message id: stop on that error.
long FirstRoundChecks(CWnd* main, long payYmd, const char* screen);

// When the bonus rate table in force on the pay date (yyyymmdd) is older
// than the monthly table then in force (no newer bonus table is held), the
// clerk is told that the round's tax is computed by the older table.
// Returns 1 when it was said, else 0.
int SayOlderBonusRates(CWnd* main, long payYmd);

}  // namespace bonusstart
