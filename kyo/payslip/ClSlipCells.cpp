// The shared slip-cell helpers. Dates follow the OLE date type: a value
// within a second of zero is the empty date.
#include "ClSlipCells.h"

#include <cmath>
#include <cstdio>

#include "ClCmnPrintPayData.h"
#include "StPBPRNSTATE.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"

long ConvMinToHmLong(long t) { return CConvertTime::ConvMinute2Hour(static_cast<LONG>(t)); }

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

bool SlipValuePrints(bool zero, int zeroMode, int listFlag, int dated, CString* label) {
  if (zero && zeroMode != 0) {
    if (label && (zeroMode & 1) && !listFlag) label->Empty();
    return false;
  }
  return dated != 0;
}

CString SlipMoney(CY value) {
  CString s;
  CConv().ConvCYtoStr(s, value, 9, 0);
  return s;
}

void FormatSlipTotalRow(const StSLIPFOOT& f, int row, int zeroMode, int noHasu, int noNencho, int noBreakdown,
                        int listFlag, CString& label, CString& value) {
  label.Empty();
  value.Empty();
  CY amount{};
  switch (row) {
    case 0:
      if (noHasu) return;
      if (noBreakdown) {
        label = "端数調整額";
        amount.int64 = f.prevHasu.int64 + f.curHasu.int64;
      } else {
        label = "前回端数";
        amount = f.prevHasu;
      }
      break;
    case 1:
      if (noNencho && (noHasu || noBreakdown)) return;
      if (noHasu || noBreakdown) {
        label = "年末調整額";
        amount = f.nencho;
      } else {
        label = "今回端数";
        amount = f.curHasu;
      }
      break;
    case 2:
      if (noHasu || noNencho || noBreakdown) return;
      label = "年末調整額";
      amount = f.nencho;
      break;
    case 3: label = "差引支給額", amount = f.sashihiki; break;
    case 4: label = "実支給額", amount = f.jitsu; break;
    case 5:
    case 6:
    case 7: {
      const int k = row - 4;
      bool shown = listFlag != 0 || f.transfer[k - 1].int64 != 0;
      for (int i = 0; !shown && i < f.bankCount && i < 3; ++i) shown = f.bankInUse[i] && f.bankNumber[i] == k;
      if (!shown) return;
      static const char* const kNames[3] = {"銀行振込１", "銀行振込２", "銀行振込３"};
      label = kNames[k - 1];
      amount = f.transfer[k - 1];
      break;
    }
    case 8: label = "現金支給額", amount = f.genkin; break;
    case 9: label = "現物支給額", amount = f.genbutsu; break;
    default: return;
  }
  // The zero rule never blanks a total row's label.
  if ((amount.int64 == 0 && zeroMode != 0) || !f.dated) return;
  value = SlipMoney(amount);
}

namespace {
CString SlipCellsTrim(CString s) {
  s.TrimLeft();
  s.TrimRight();
  return s;
}
}  // namespace

bool FormatSlipStandardPay(const char* prefix, CY amount, int zeroMode, int dated, CString& value) {
  value.Empty();
  if (amount.int64 == 0 && zeroMode == 3) return false;
  if (!dated) return true;
  CString digits = amount.int64 == 0 ? CString() : SlipCellsTrim(SlipMoney(amount));
  while (digits.GetLength() < 9) digits = " " + digits;
  value = CString(prefix) + digits;
  return true;
}

bool FormatSlipGrade(const char* prefix, int grade, int zeroMode, int dated, CString& value) {
  value.Empty();
  if (grade == 0 && zeroMode == 3) return false;
  if (!dated) return true;
  char buf[48];
  if (grade == 0) std::snprintf(buf, sizeof buf, "%s         ", prefix);
  else std::snprintf(buf, sizeof buf, "%s%s%d等級", prefix, grade > 9 ? "   " : "    ", grade);
  value = buf;
  return true;
}

CString SlipRate(int32_t rate) {
  CY v{};
  v.int64 = static_cast<int64_t>(rate) * 10;
  CString s;
  CConv().CommaStr(s, v, 3);
  return s + "/1000";
}

CString SlipPremiumLabel(const char* name, int layoutIndex, int listFlag) {
  if (layoutIndex == 0 || layoutIndex == 1) return CString("  ") + name;
  if (listFlag) return name;
  return CString("(") + name + ")";
}

long SlipGradeRefDate(long payYM, int gradeMonthFlag) {
  if (gradeMonthFlag) return payYM * 100 + 1;
  const long y = payYM / 100, m = payYM % 100;
  return m == 1 ? (y - 1) * 10000 + 1201 : y * 10000 + (m - 1) * 100 + 1;
}

long PbPrnChosenEntry(const StPBPRNSTATE& st, long ordinal, HGLOBAL* list) {
  const bool b = st.nSikyugakuPrintYN == 1;
  const BYTE* chosen = b ? st.pFlagB : st.pFlagA;
  const long rows = b ? st.nCountB : st.nCountA;
  if (list) *list = b ? st.hListB : st.hListA;
  if (!(b ? st.hListB : st.hListA) || !chosen) return -1;
  for (long i = 0, n = 0; i < rows; ++i)
    if (chosen[i] && ++n == ordinal) return i;
  return -1;
}
