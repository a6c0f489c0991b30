// Slip-cell rules shared by the payslip printers of pay and bonus: the
// helpers of screens not built here (the tally, the past payroll ledger
// and the past bonus ledger) as free functions those screens will call.
#pragma once

#include <cstdint>

#include "win/cstring.h"
#include "win/types.h"

// A duration in hundredths of a minute as hours x 10000 + minutes x 100.
long ConvMinToHmLong(long t);
// 1 when a header's date is set: neither null (NaN) nor the empty date 0.
int IsDateEntered(DATE date);
// The size step of a slip title by its byte length on a layout index
// (0 to 4; -1 the monochrome statement).
int GetNameFontSize(int layoutIndex, const char* text);

// ---- the value rules of a slip cell, shared by the pay and bonus slips

// Whether a cell's value prints: a zero value with a non-zero zero-print
// mode (2 blank numbers, 3 leave zero items out) does not, and mode 3
// also empties the label unless the cell is on the monochrome list; an
// undated header prints no value.
bool SlipValuePrints(bool zero, int zeroMode, int listFlag, int dated, CString* label);
// Money of a cell: 9 integer digits, grouped.
CString SlipMoney(CY value);

// The amounts of a header's foot, for the ten total rows.
struct StSLIPFOOT {
  CY prevHasu{}, curHasu{}, nencho{}, sashihiki{}, jitsu{}, transfer[3]{}, genkin{}, genbutsu{};
  int dated = 0;
  // Per bank row in order: in use, and its transfer number (1-3).
  int bankCount = 0;
  int bankInUse[3] = {}, bankNumber[3] = {};
};
// Total row 0-9 (fractions, year-end adjustment, net and actual payment,
// transfers 1-3, cash, payment in kind). The three switches are the print
// settings' "not printed" flags (1 = not printed).
void FormatSlipTotalRow(const StSLIPFOOT& foot, int row, int zeroMode, int noHasu, int noNencho, int noBreakdown,
                        int listFlag, CString& label, CString& value);
// Standard remuneration or bonus: prefix ("健)") and the amount padded to
// nine characters; false when mode 3 leaves a zero out.
bool FormatSlipStandardPay(const char* prefix, CY amount, int zeroMode, int dated, CString& value);
// Grade of a standard remuneration: prefix, spaces and "n等級"; false when
// mode 3 leaves grade 0 out.
bool FormatSlipGrade(const char* prefix, int grade, int zeroMode, int dated, CString& value);
// An insurance rate in thousandths of a per mille as "49.500/1000".
CString SlipRate(int32_t rate);
// A premium of the health-insurance breakdown: on KF210 and KF211 indented
// by two spaces, on the other layouts in parentheses, bare on the list.
CString SlipPremiumLabel(const char* name, int layoutIndex, int listFlag);
// The date whose grade table applies: the pay month's first day when the
// company grades by the month itself, else the month before's (yyyymmdd).
long SlipGradeRefDate(long payYM, int gradeMonthFlag);
