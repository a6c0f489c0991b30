// The shared slip-cell helpers. Dates follow the OLE date type: a value
// within a second of zero is the empty date.
#include "ClSlipCells.h"

#include <cmath>

#include "ClCmnPrintPayData.h"

long ConvMinToHmLong(long t) { return t / 6000 * 10000 + (t / 100 % 60) * 100; }

int IsDateEntered(DATE date) {
  if (std::isnan(date)) return 0;
  return std::fabs(date) >= 1.0 / 86400.0 ? 1 : 0;
}

int GetNameFontSize(int layoutIndex, const char* text) {
  // The wide title boxes of KF210, KF230, KF231 and KF232 and the narrow
  // ones of KF211 and the list share the statement printers' steps.
  const bool wide = layoutIndex == 0 || layoutIndex == 2 || layoutIndex == 3 || layoutIndex == 4;
  return static_cast<int>(ClCmnPrintPayData::GetPrnTitleFontSize(wide ? 0 : 1, text));
}
