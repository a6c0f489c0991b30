// The questions both bonus entry screens ask before the first round of a
// payment is read, written once.
#pragma once

class CWnd;

namespace bonusstart {

// The 2013 revision notice, from 2018 the spouse-deduction choice (kept
// under 3020/24002), and the family-data update for the pay date (yyyymmdd)
// named after the screen. 0: go on; 1: stop; 2: stop and log the screen's
// end; a negative message id: stop on that error.
long FirstRoundChecks(CWnd* main, long payYmd, const char* screen);

}  // namespace bonusstart
