// The record transforms of the pay and bonus calendars and counters, the
// year-end counter, the work groups, the work standards and the group
// calendar. Without the product that keeps a table, the standard group's
// rows are made from the company's pay-date settings.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "ClConvRecord.h"
#include "ClGyomuMgr.h"
#include "wlib/check.h"
#include "win/oledate.h"

namespace {
template <size_t N>
void ConvCalendarName(char (&to)[N], const char* text) {
  // strncpy leaves a text of N - 1 bytes or more without an end, so the last byte is set by hand.
  std::strncpy(to, text, N - 1);
  to[N - 1] = '\0';
}

// The spare day kinds the first personnel version lacked: kinds 6 to 15.
constexpr const char* kConvCalendarSpareName[] = {"予備日３", "予備日４", "予備日５", "予備日６", "予備日７",
                                                  "予備日８", "予備日９", "予備日１０", "予備日１１", "予備日１２"};
// Both lists are indexed by kind minus 6 and must keep the same length and order.
constexpr const char* kConvCalendarSpareShort[] = {"予３", "予４", "予５", "予６", "予７",
                                                   "予８", "予９", "予10", "予11", "予12"};
// Packed records: their numbers are read and written by byte offset (a
// pointer to a packed member need not be aligned).
template <class T>
void ConvCalendarPut(void* rec, size_t offset, T v) {
  // The number of bytes written is the size of T, so callers must pass a value of exactly the
  // member's type; an int put into a double column would fill only half of it.
  std::memcpy(static_cast<char*>(rec) + offset, &v, sizeof v);
}
template <class T>
T ConvCalendarGet(const void* rec, size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
  return v;
}

constexpr const char* kConvCalendarSpareComment = "通常勤務日以外の勤務日がある場合に使用します。";

// A month's closing and pay dates by the company's pay basis (0 by the
// closing day, 1 by the pay day), as the closing-day dialog shows them:
// by the pay day a month paid in the next month closes in the one before.
void ConvCalendarDates(long closeDay, long payDay, long payDayMonth, int payBasis, long year, long month,
                       double* closeDate, double* payDate, long* closeYM, long* payYM) {
  // The basis is turned round for GetDayDATE: 0 is passed as 1 and anything else as 0.
  ClGyomuMgr::GetDayDATE(payBasis ? 0 : 1, year, month, closeDay, payDay, payDayMonth, closeDate, payDate, closeYM,
                         payYM, 0, 0);
}
}  // namespace

// Mode 0 starts a new year row for group 1 and fills all twelve months. Any other mode completes a
// row already in `out`: keys and stamps stay, and only the months with neither date set are
// filled. In that case `out` is input as well and must hold the existing row.
int ClConvRecord::MakePcldInfo(long year, long closeDay, long payDay, long payDayMonth, int payBonusFlag,
                               StPCLDINFO* out, int mode, long payDaySetting, long closingDaySetting) const {
  if (!out) return -10007;
  // The loop reaches month m + 1 by offset, with 8 bytes to a date and 4 to a month number. These
  // assertions stop the build if the columns no longer follow one another that way.
  static_assert(offsetof(StPCLDINFO, PayDate1) - offsetof(StPCLDINFO, CloseDate1) == 12 * 8);
  static_assert(offsetof(StPCLDINFO, PayDateYM1) - offsetof(StPCLDINFO, CloseYM1) == 12 * 4);
  if (mode == 0) {
    out->GroupId = 1;
    out->CurrentPayYear = static_cast<int32_t>(year);
    out->CreateYMD = convhook::RecordNow();
    out->UpdateYMD = 0;
  }
  for (size_t m = 0; m < 12; ++m) {
    // For March m is 2, so its dates lie 16 bytes after those of January and its month numbers 8
    // bytes after.
    const size_t closeAt = offsetof(StPCLDINFO, CloseDate1) + m * 8, payAt = offsetof(StPCLDINFO, PayDate1) + m * 8;
    // One date other than 0 is enough to keep the month, including its days, time and month
    // numbers.
    if (mode != 0 && (ConvCalendarGet<double>(out, closeAt) != 0 || ConvCalendarGet<double>(out, payAt) != 0))
      continue;
    double c = 0, p = 0;
    long cy = 0, py = 0;
    ConvCalendarDates(closeDay, payDay, payDayMonth, payBonusFlag, year, static_cast<long>(m) + 1, &c, &p, &cy, &py);
    ConvCalendarPut(out, closeAt, c);
    ConvCalendarPut(out, payAt, p);
    // A new row takes fixed working days and time; completing a row takes the two settings the
    // caller hands in.
    ConvCalendarPut(out, offsetof(StPCLDINFO, WorkDays1) + m * 4, static_cast<int32_t>(mode == 0 ? 2500 : payDaySetting));
    ConvCalendarPut(out, offsetof(StPCLDINFO, WorkTime1) + m * 4,
                    static_cast<int32_t>(mode == 0 ? 1200000 : closingDaySetting));
    ConvCalendarPut(out, offsetof(StPCLDINFO, CloseYM1) + m * 4, static_cast<int32_t>(cy));
    ConvCalendarPut(out, offsetof(StPCLDINFO, PayDateYM1) + m * 4, static_cast<int32_t>(py));
  }
  return 0;
}

// With a payroll counter the row is carried over and the next-month flag worked out from the two
// days: closing 20 with pay day 10 gives 1, closing 20 with pay day 25 gives 0. Without one the
// standard group is made, its dates calculated from the company's settings and payYm.
int ClConvRecord::MakePcntInfo(int fromPayroll, const StConvPCNTP& in, StPCNTINFO* out, long payYm, long closeDay,
                               long payDay, long payDayMonth, int payBonusFlag) const {
  if (!out) return -10007;
  if (fromPayroll) {
    out->GroupId = in.GroupId;
    out->CreateYMD = in.CreateYMD;
    out->UpdateYMD = convhook::RecordNow();
    // The length is that of the current field, so the source name field must be at least as wide.
    std::memcpy(out->GroupName, in.GroupName, sizeof out->GroupName);
    out->SelectFlag = in.SelectFlag;
    out->ExtraFlag = in.ExtraFlag;
    out->ExtraDate1 = in.ExtraDate1;
    out->ExtraDate2 = in.ExtraDate2;
    out->CurrentPayYM = in.CurrentPayYM;
    out->CurrentCloseDate = in.CurrentCloseDate;
    out->CurrentPayDate = in.CurrentPayDate;
    out->CurrentCloseYM = in.CurrentCloseYM;
    out->CurrentPayDateYM = in.CurrentPayDateYM;
    // The older counter had no flag: a pay day before the closing day
    // falls in the month after.
    out->NextMonthPayFlag = in.PayDay < in.CloseDay ? 1 : 0;
    out->CloseDay = in.CloseDay;
    out->PayDay = in.PayDay;
    return 0;
  }
  out->GroupId = 1;
  out->CreateYMD = convhook::RecordNow();
  ConvCalendarName(out->GroupName, "標準グループ");
  out->SelectFlag = 1;
  out->ExtraFlag = 0;
  out->CurrentPayYM = static_cast<int32_t>(payYm);
  long cy = 0, py = 0;
  double closeDate = 0, payDate = 0;
  // payYm is split into year and month: 200503 gives 2005 and 3.
  ConvCalendarDates(closeDay, payDay, payDayMonth, payBonusFlag, payYm / 100, payYm % 100, &closeDate, &payDate, &cy,
                    &py);
  out->CurrentCloseDate = closeDate;
  out->CurrentPayDate = payDate;
  out->CurrentCloseYM = static_cast<int32_t>(cy);
  out->CurrentPayDateYM = static_cast<int32_t>(py);
  // Here the caller's setting is taken as it is; the comparison of days serves only the older
  // counter.
  out->NextMonthPayFlag = static_cast<int32_t>(payDayMonth);
  out->CloseDay = static_cast<int32_t>(closeDay);
  out->PayDay = static_cast<int32_t>(payDay);
  return 0;
}

int ClConvRecord::MakeBcldInfo(int fromPayroll, const StConvBCLDP& in, StBCLDINFO* out, long bonusYear) const {
  // `out` is checked before either path; the source row is read only when fromPayroll is set.
  if (!out) return -10007;
  // The five rounds lie back to back: name, date, setting.
  constexpr size_t kRound = offsetof(StBCLDINFO, BonusName2) - offsetof(StBCLDINFO, BonusName1);
  // The distance from the first to the fifth setting must be four rounds, otherwise the offsets in
  // the loop would land in other members.
  static_assert(offsetof(StBCLDINFO, BonusSetting5) - offsetof(StBCLDINFO, BonusSetting1) == 4 * kRound);
  // A company without payroll data gets a year row with its stamps only; the five rounds stay as
  // the caller passed them.
  if (!fromPayroll) {
    out->ShoriYear = static_cast<int32_t>(bonusYear);
    out->CreateYMD = convhook::RecordNow();
    out->UpdateYMD = 0;
    return 0;
  }
  out->ShoriYear = in.ShoriYear;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  for (size_t i = 0; i < 5; ++i) {
    // Round i + 1 starts i strides after the first, so the third name lies 2 * kRound bytes after
    // BonusName1.
    char* name = reinterpret_cast<char*>(out) + offsetof(StBCLDINFO, BonusName1) + i * kRound;
    // The read stops at the source field's width. A name filling that field has its end written
    // one byte further on, so the current field has to be at least one byte longer.
    const size_t n = strnlen(in.Rounds[i].Name, sizeof in.Rounds[i].Name);
    std::memcpy(name, in.Rounds[i].Name, n);
    name[n] = '\0';
    // The braces copy the packed value into a temporary and fix its type, which also decides how
    // many bytes are written.
    ConvCalendarPut(out, offsetof(StBCLDINFO, BonusDate1) + i * kRound, double{in.Rounds[i].Date});
    ConvCalendarPut(out, offsetof(StBCLDINFO, BonusSetting1) + i * kRound, int32_t{in.Rounds[i].Setting});
  }
  return 0;
}

// Value1 goes to the sub count and Value2 to the current count; MakeNcntInfo takes the same source
// type but reads Value1 as the year.
int ClConvRecord::MakeBcntInfo(int fromPayroll, const StConvCount& in, StBCNTINFO* out) const {
  if (!out) return -10007;
  if (!fromPayroll) {
    out->CreateYMD = convhook::RecordNow();
    return 0;
  }
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->BonusCountSub = in.Value1;
  out->CurrentBonusCount = in.Value2;
  return 0;
}

int ClConvRecord::MakeNcntInfo(int fromPayroll, const StConvCount& in, StNCNTINFO* out, long payYm) const {
  if (!out) return -10007;
  if (!fromPayroll) {
    out->CreateYMD = convhook::RecordNow();
    out->UpdateYMD = 0;
    // The year is cut from the pay month: 200412 gives 2004.
    out->CurrentAdjustYear = static_cast<int32_t>(payYm / 100);
    return 0;
  }
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->CurrentAdjustYear = in.Value1;
  return 0;
}

// A personnel group is carried over under its own number; without one a single standard group with
// number 1 is made. MakeSstdInfo and MakeGcalInfo use that same number for the rows they make
// themselves.
int ClConvRecord::MakeSgrpInfo(int fromPersonnel, const StSGRPINFO& in, StSGRPINFO* out, long closingDay) const {
  if (!out) return -10007;
  if (fromPersonnel) {
    out->GroupID = in.GroupID;
    out->CreateYMD = in.CreateYMD;
    out->UpdateYMD = convhook::RecordNow();
    std::memcpy(out->GroupName, in.GroupName, sizeof out->GroupName);
    // The whole field was copied, so the last byte is set to guarantee an end.
    out->GroupName[sizeof out->GroupName - 1] = '\0';
    out->WorkCloseDay = in.WorkCloseDay;
    out->DayChangeTime = in.DayChangeTime;
    out->GroupValue = in.GroupValue;
    return 0;
  }
  out->GroupID = 1;
  out->CreateYMD = convhook::RecordNow();
  ConvCalendarName(out->GroupName, "標準グループ");
  out->WorkCloseDay = 20;
  out->DayChangeTime = 30000;
  out->GroupValue = static_cast<int32_t>(closingDay);
  return 0;
}

// A null `in` asks for one of the spare kinds and spareKind says which; with a row given,
// spareKind is ignored and the row is brought to the current form.
int ClConvRecord::MakeSstdInfo(const StSSTDINFO* in, long spareKind, StSSTDINFO* out) const {
  if (!out) return -10007;
  out->GroupID = 1;
  if (!in) {
    // The range guards the two lists: kind 6 reads index 0 (予備日３) and kind 15 index 9 (予備日１２).
    // GroupID has already been written when this fails.
    if (spareKind < 6 || spareKind > 15) return -10007;
    out->StdID = static_cast<int32_t>(spareKind);
    out->CreateYMD = convhook::RecordNow();
    ConvCalendarName(out->StdName, kConvCalendarSpareName[spareKind - 6]);
    out->DispColor = 0xA0A0A0;
    ConvCalendarName(out->StdShortName, kConvCalendarSpareShort[spareKind - 6]);
    ConvCalendarName(out->StdComment, kConvCalendarSpareComment);
    return 0;
  }
  out->GroupID = in->GroupID;
  out->StdID = in->StdID;
  out->CreateYMD = in->CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  std::memcpy(out->StdName, in->StdName, sizeof out->StdName);
  out->StdName[sizeof out->StdName - 1] = '\0';
  // Kinds 4 and 5 take fixed colours whatever the row held; every other kind keeps its own.
  out->DispColor = in->StdID == 4 ? 0x8000 : in->StdID == 5 ? 0x4080FF : in->DispColor;
  out->WorkManage = in->WorkManage;
  out->BreakManage = in->BreakManage;
  out->TimeUnit = in->TimeUnit;
  out->Unit = in->Unit;
  out->FractionYN = in->FractionYN;
  // Kinds 1 to 5 get their short name and comment from here, not from the row, although StdName
  // itself is kept.
  switch (in->StdID) {
    case 1:
      ConvCalendarName(out->StdShortName, "通常");
      ConvCalendarName(out->StdComment, "所定の労働を行う日を指します。");
      break;
    case 2:
      ConvCalendarName(out->StdShortName, "法休");
      ConvCalendarName(out->StdComment, "労働基準法で定められた週一回の休日を指します。");
      break;
    case 3:
      ConvCalendarName(out->StdShortName, "所休");
      ConvCalendarName(out->StdComment, "法定休日以外に会社が定めた休日を指します。");
      break;
    case 4:
    case 5: {
      // The copied StdName is compared because it is certain to be ended. A kind still under its
      // preset name gets the preset short form; a renamed one gets a short form cut from its name.
      const bool standard = std::strcmp(out->StdName, in->StdID == 4 ? "予備日１" : "予備日２") == 0;
      if (standard) {
        ConvCalendarName(out->StdShortName, in->StdID == 4 ? "予１" : "予２");
      } else {
        // The name's first four bytes, three where the fourth begins a
        // double-byte character.
        size_t n = std::min<size_t>(std::strlen(out->StdName), 4);
        CCheck check;
        // Only a cut at four bytes can split a character, so shorter names skip the check. Three
        // single-byte letters followed by a double-byte character keep just the three letters.
        if (n == 4 && check.CheckLetter(out->StdName, 3, 0) == 1) n = 3;
        std::memcpy(out->StdShortName, out->StdName, n);
        out->StdShortName[n] = '\0';
      }
      ConvCalendarName(out->StdComment, kConvCalendarSpareComment);
      break;
    }
    default:  // a later personnel version's own kinds keep their texts
      std::memcpy(out->StdShortName, in->StdShortName, sizeof out->StdShortName);
      out->StdShortName[sizeof out->StdShortName - 1] = '\0';
      std::memcpy(out->StdComment, in->StdComment, sizeof out->StdComment);
      out->StdComment[sizeof out->StdComment - 1] = '\0';
      break;
  }
  return 0;
}

namespace {
// The work-standard codes: group, standard and code, stamps, `n` trailing
// numbers copied or the new code's `fresh`.
template <class Rec>
int ConvCalendarCode(const Rec* in, long group, long stdId, long code, Rec* out, size_t trailing, int n,
                     int32_t fresh) {
  if (!out) return -10007;
  if (in) {
    // The offset of CreateYMD is also the length of the keys; each caller asserts that it is 12.
    std::memcpy(out, in, offsetof(Rec, CreateYMD));  // the three keys
    out->CreateYMD = in->CreateYMD;
    out->UpdateYMD = convhook::RecordNow();
    // Only the n numbers from `trailing` on are copied, so these must be 4-byte members lying back
    // to back in Rec.
    std::memcpy(reinterpret_cast<char*>(out) + trailing, reinterpret_cast<const char*>(in) + trailing, 4 * size_t(n));
    return 0;
  }
  // The order group, standard, code must match the record's first three members, because they are
  // copied as one block.
  int32_t keys[3] = {static_cast<int32_t>(group), static_cast<int32_t>(stdId), static_cast<int32_t>(code)};
  static_assert(sizeof keys == 12);
  std::memcpy(out, keys, sizeof keys);
  out->CreateYMD = convhook::RecordNow();
  out->UpdateYMD = 0;
  for (int i = 0; i < n; ++i) ConvCalendarPut(out, trailing + 4 * size_t(i), fresh);
  return 0;
}
}  // namespace

int ClConvRecord::MakeStdtInfo(const StSTDTINFO* in, long group, long stdId, long code, StSTDTINFO* out) const {
  static_assert(offsetof(StSTDTINFO, CreateYMD) == 12);
  // A new code starts with its three numbers at -1, unlike the fraction and sum records below,
  // which start at 0.
  return ConvCalendarCode(in, group, stdId, code, out, offsetof(StSTDTINFO, StartTime), 3, -1);
}

int ClConvRecord::MakeStdfInfo(const StSTDFINFO* in, long group, long stdId, long code, StSTDFINFO* out) const {
  static_assert(offsetof(StSTDFINFO, CreateYMD) == 12);
  return ConvCalendarCode(in, group, stdId, code, out, offsetof(StSTDFINFO, FractionValue1), 2, 0);
}

int ClConvRecord::MakeStdsInfo(const StSTDSINFO* in, long group, long stdId, long code, StSTDSINFO* out) const {
  static_assert(offsetof(StSTDSINFO, CreateYMD) == 12);
  return ConvCalendarCode(in, group, stdId, code, out, offsetof(StSTDSINFO, SumValue1), 2, 0);
}

int ClConvRecord::MakeGcalInfo(double date, StGCALINFO* out) const {
  if (!out) return -10007;
  out->GroupID = 1;
  out->CalYMD = date;
  out->CreateYMD = convhook::RecordNow();
  // COleDateTime counts the week from Sunday as 1 to Saturday as 7. The date 38354, 2 January
  // 2005, gives 1 and so standard 2; the day before gives 7 and standard 1.
  out->WeekDay = COleDateTime(date).GetDayOfWeek();
  const bool sunday = out->WeekDay == 1;
  // Standards 1 and 2 are the kinds MakeSstdInfo describes as the normal working day and the legal
  // holiday. Only Sundays are told apart here; public holidays are not looked at.
  out->StdID = sunday ? 2 : 1;
  ConvCalendarName(out->StdName, sunday ? "法定休日" : "通常勤務日");
  return 0;
}
