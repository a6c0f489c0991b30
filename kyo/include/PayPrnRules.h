// What the two payslip settings dialogs share: the print kinds, the pay
// title of a month, date checks, and the PRIFT row of a print state.
#pragma once

#include "StPBPRNSTATE.h"
#include "TblRecords.h"

class CString;

namespace payprn {

// Print kind of dialog 10152: layout kind 0-5 and the calling function.
long PrintKindOf(long layoutKind, long function);
// Print kind of dialog 10445: layout number 1-6, pay (0) or bonus (1).
long DetailKindOf(long layout, int payBonus);
// "令和 6年12月給与", or one month back with "月分給与".
void ZengetsuTitle(CString& out, unsigned long ym, long western, int previous);
// A date typed in era or western form: yyyymmdd, or 0 when invalid.
long CheckedDate(const CString& text);
// The date as the dialogs show it (empty when it cannot be formatted).
CString DateText(long yyyymmdd, long western);
long DateOf(double oleDate);
double OleOf(long yyyymmdd);
// The PRIFT row of a state (dates zero) and back; a stored zero mode 1
// reads as 3.
StPRIFINFO RowOf(const StPBPRNSTATE& s);
void LoadRow(const StPRIFINFO& row, StPBPRNSTATE& s);
// Writes the row (inserted the first time); 0, or the negative result.
long SaveRow(const StPBPRNSTATE& s);

}  // namespace payprn
