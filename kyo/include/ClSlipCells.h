// Slip-cell rules shared by the payslip printers of pay and bonus: the
// helpers of screens not built here (the tally, the past payroll ledger
// and the past bonus ledger) as free functions those screens will call.
#pragma once

#include "win/types.h"

// A duration in hundredths of a minute as hours x 10000 + minutes x 100.
long ConvMinToHmLong(long t);
// 1 when a header's date is set: neither null (NaN) nor the empty date 0.
int IsDateEntered(DATE date);
// The size step of a slip title by its byte length on a layout index
// (0 to 4; -1 the monochrome statement).
int GetNameFontSize(int layoutIndex, const char* text);
