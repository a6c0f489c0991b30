// The past payroll ledger's grid model (see ClT050Proc.h): the fixed rows
// and their header columns, the free rows of a year, cell texts and edit
// rules, the row selection, the load of a year and the write-back of a
// month. Ledger units: amounts as stored, counts x 100 once more, times as
// h.mm (hours x 10,000 + minutes x 100), codes and dependants x 10,000.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "common/ClT050Proc.h"
#include "common/T050060RowSel.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "LedgerDb.h"
#include "common/T050060Items.h"
#include "common/T050060Names.h"
#include "common/T050060Year.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "win/globalmem.h"

namespace {

// How a fixed row's slot is taken from and written back to the header.
enum LedgerConv : uint8_t { kLcCy, kLcCount, kLcTime, kLcCode, kLcNone };

// One fixed row of the ledger. A code row gets its label, group and display kind from the item
// master in BuildFixedRows, while a label row carries them here. The range is a key for
// LedgerRangeOf, not a limit itself.
struct LedgerFixed {
  const char* text;  // item code, or the label of a label row
  bool code;
  int16_t dec, range;
  int32_t disp, group;  // label rows only
  int16_t offset;       // in StPHEDINFO; -1 none
  LedgerConv conv;
};

// The conversion must suit the width of the named field: kLcCy copies 8 bytes, the others 4. A
// wrong pairing would compile and then read or overwrite the neighbouring field.
#define LF_CODE(c, d, r, col, cv) {c, true, d, r, 0, 0, static_cast<int16_t>(offsetof(StPHEDINFO, col)), cv}
#define LF_LABEL(l, d, r, k, g, col, cv) {l, false, d, r, k, g, static_cast<int16_t>(offsetof(StPHEDINFO, col)), cv}
#define LF_NONE(l, d, r, k, g) {l, false, d, r, k, g, -1, kLcNone}

// Groups A to L (69 rows), then M (27) and N (2).
const LedgerFixed kLedgerFixed[] = {
    LF_CODE("11001", 2, 0, ShugyodayCount, kLcCount), LF_CODE("11002", 2, 0, WorkdayCount, kLcCount),
    LF_CODE("11003", 2, 0, AbsencedayCount, kLcCount), LF_CODE("11004", 2, 0, PaidHolidayCount, kLcCount),
    LF_CODE("11005", 2, 0, SpecialHolidayCount, kLcCount), LF_CODE("11006", 2, 0, WorkHolidayCount, kLcCount),
    LF_CODE("11007", 2, 0, WorkLegalHolidayCount, kLcCount), LF_CODE("11008", 2, 0, ExtraHolidayCount, kLcCount),
    LF_CODE("11009", 2, 1, MealCount, kLcCount), LF_CODE("11010", 2, 0, NightDutyCount, kLcCount),
    LF_CODE("11011", 2, 1, ChisoCount, kLcCount),
    LF_CODE("11012", 2, 2, WorkTime, kLcTime), LF_CODE("11013", 2, 2, ChisoTime, kLcTime),
    LF_CODE("11014", 2, 2, OverworkTime, kLcTime), LF_CODE("11015", 2, 2, NightOverworkTime, kLcTime),
    LF_CODE("11016", 2, 2, HolidayOverworkTime, kLcTime), LF_CODE("11017", 2, 2, HolidayNightOverworkTime, kLcTime),
    LF_CODE("11018", 2, 2, LegalHolidayOverworkTime, kLcTime),
    LF_CODE("11019", 2, 2, LegalHolidayNightOverworkTime, kLcTime),
    LF_CODE("11020", 2, 2, LegalOverworkTime, kLcTime),
    LF_CODE("12001", 0, 3, BasepayKin, kLcCy),
    LF_LABEL("基本給単価", 0, 3, 1, 2, BasepayTankaKin, kLcCy),
    LF_CODE("12015", 0, 4, TsukinhiKinTaxation, kLcCy), LF_CODE("12016", 0, 4, TsukinhiKinTaxFree, kLcCy),
    LF_CODE("12017", 0, 4, MealKinTaxation, kLcCy), LF_CODE("12018", 0, 4, MealKinTaxFree, kLcCy),
    LF_CODE("12019", 0, 4, NightDutyTaxation, kLcCy), LF_CODE("12020", 0, 4, NightDutyTaxFree, kLcCy),
    LF_CODE("12002", 0, 4, UpdownKinTaxation, kLcCy), LF_CODE("12003", 0, 4, UpdownKinTaxFree, kLcCy),
    LF_CODE("12006", 0, 3, UsualOverworkKin, kLcCy), LF_CODE("12007", 0, 3, NightOverworkKin, kLcCy),
    LF_CODE("12008", 0, 3, HolidayOverworkKin, kLcCy), LF_CODE("12009", 0, 3, HolidayNightOverworkKin, kLcCy),
    LF_CODE("12010", 0, 3, LegalHolidayOverworkKin, kLcCy),
    LF_CODE("12011", 0, 3, LegalHolidayNightOverworkKin, kLcCy), LF_CODE("12012", 0, 3, LegalOverworkKin, kLcCy),
    LF_CODE("12013", 0, 4, KekinKoujyo, kLcCy), LF_CODE("12014", 0, 4, TisouKoujyo, kLcCy),
    LF_LABEL("課税遡及額", 0, 4, 2, 2, SokyuKinTaxation, kLcCy),
    LF_LABEL("非税遡及額", 0, 4, 2, 2, SokyuKinTaxFree, kLcCy),
    LF_LABEL("社保対象金銭", 0, 4, 2, 2, ShakaihokenTaishouMoney, kLcCy),
    LF_LABEL("社保対象現物", 0, 4, 2, 2, ShakaihokenTaishouGenbutsu, kLcCy),
    LF_LABEL("固定賃金計", 0, 4, 2, 2, KoteiChinginTotal, kLcCy),
    LF_LABEL("労保対象額", 0, 4, 2, 2, RoudouhokenTaishouTotal, kLcCy),
    LF_LABEL("雇用対象額", 0, 4, 2, 2, KoyohokenTaishouTotal, kLcCy),
    LF_LABEL("課税支給計", 0, 4, 2, 2, ShikyuKinTaxationTotal, kLcCy),
    LF_LABEL("非税支給計", 0, 4, 2, 2, ShikyuKinTaxFreeTotal, kLcCy),
    LF_LABEL("支給合計", 0, 4, 2, 2, ShikyuKinTotal, kLcCy),
    LF_CODE("13001", 0, 4, KenpoKinShain, kLcCy), LF_CODE("130011", 0, 4, HealthBaseKinShain, kLcCy),
    LF_CODE("130012", 0, 4, HealthSpecKinShain, kLcCy), LF_CODE("130013", 0, 4, HealthAdjustKinShain, kLcCy),
    LF_CODE("13002", 0, 4, KaigoKinShain, kLcCy), LF_CODE("13003", 0, 4, KoseiKinShain, kLcCy),
    LF_CODE("13004", 0, 4, KikinKinShain, kLcCy), LF_CODE("13005", 0, 4, KoyoKinShain, kLcCy),
    LF_LABEL("社保（個）計", 0, 4, 2, 3, ShakaihokenTotalShain, kLcCy),
    LF_LABEL("課税対象額", 0, 4, 2, 3, TaxTaishou, kLcCy),
    LF_CODE("13006", 0, 4, IncomeTaxJisitu, kLcCy), LF_CODE("13007", 0, 3, ResidentTax, kLcCy),
    LF_LABEL("健康（事）", 0, 4, 2, 3, KenpoKinCompany, kLcCy),
    LF_LABEL("健保基本(事)", 0, 4, 2, 3, HealthBaseKinCompany, kLcCy),
    LF_LABEL("健保特定(事)", 0, 4, 2, 3, HealthSpecKinCompany, kLcCy),
    LF_LABEL("健保調整(事)", 0, 4, 2, 3, HealthAdjustKinCompany, kLcCy),
    LF_LABEL("介護（事）", 0, 4, 2, 3, KaigoKinCompany, kLcCy),
    LF_LABEL("厚生（事）", 0, 4, 2, 3, KoseiKinCompany, kLcCy),
    LF_LABEL("基金（事）", 0, 4, 2, 3, KikinKinCompany, kLcCy),
    LF_LABEL("控除合計", 0, 4, 2, 3, KojoTotalKin, kLcCy),
    // Group M.
    LF_LABEL("前回端数", 0, 4, 2, 4, PrevHasuKin, kLcCy), LF_LABEL("今回端数", 0, 4, 2, 4, CurrentHasuKin, kLcCy),
    LF_LABEL("年末調整額", 0, 4, 2, 4, NenchoGaku, kLcCy), LF_LABEL("その他合計", 0, 4, 2, 4, SonotaKinTotal, kLcCy),
    LF_LABEL("差引支給額", 0, 4, 2, 4, KojogoShikyuKin, kLcCy),
    LF_LABEL("実支給額", 0, 3, 2, 4, JitsuShikyuKin, kLcCy),
    LF_LABEL("振込金額１", 0, 3, 2, 4, FurikomiKin1, kLcCy), LF_LABEL("振込金額２", 0, 3, 2, 4, FurikomiKin2, kLcCy),
    LF_LABEL("振込金額３", 0, 3, 2, 4, FurikomiKin3, kLcCy),
    LF_LABEL("振込合計", 0, 3, 2, 4, FurikomiTotalKin, kLcCy),
    LF_LABEL("現金支給額", 0, 3, 2, 4, PayGenkinKin, kLcCy), LF_LABEL("現物支給額", 0, 3, 2, 4, GenbutsuTotal, kLcCy),
    LF_LABEL("扶養等の数", 0, 6, 7, 4, FuyoCount, kLcCode),
    LF_LABEL("有休残日数", 2, 5, 4, 4, YukyuZanCount, kLcCount),
    LF_LABEL("有休残時間", 0, 10, 6, 4, YukyuZanTime, kLcTime),
    LF_NONE("代替休暇対象", 2, 0, 4, 4),
    LF_NONE("課税支給累計", 0, 4, 2, 4), LF_NONE("社保控除累計", 0, 4, 2, 4), LF_NONE("所得税累計", 0, 4, 2, 4),
    LF_LABEL("健保標準月額", 0, 3, 2, 4, KenpoHHG, kLcCy), LF_LABEL("介護標準月額", 0, 3, 2, 4, KaigoHHG, kLcCy),
    LF_LABEL("厚生標準月額", 0, 3, 2, 4, KoseiHHG, kLcCy), LF_LABEL("基金標準月額", 0, 3, 2, 4, KikinHHG, kLcCy),
    LF_LABEL("従業員区分", 0, 99, 9, 4, ShainType, kLcCode), LF_LABEL("従業員(種別)", 0, 99, 14, 4, ShainType, kLcCode),
    LF_LABEL("雇用保険区分", 0, 99, 8, 4, KoyoType, kLcCode),
    LF_LABEL("労災保険区分", 0, 99, 10, 4, ShahoShokiboCompany, kLcCy),
    // Group N.
    LF_NONE("個人ﾒｯｾｰｼﾞ1", 40, 8, 11, 4), LF_NONE("個人ﾒｯｾｰｼﾞ2", 40, 8, 11, 4)};
constexpr int kLedgerFixedCount = sizeof kLedgerFixed / sizeof kLedgerFixed[0];
// 69 + 27 + 2 rows. The assertion stops a row from being added to the table without a look at the
// index constants below.
static_assert(kLedgerFixedCount == 98);
// Positions in kLedgerFixed: 83 and 84 are the two conditional rows, 85 to 87 the running totals,
// 96 and 97 the messages. Reordering group M means changing these offsets as well.
constexpr int kLedgerM = 69, kLedgerYukyuTime = kLedgerM + 14, kLedgerDaitai = kLedgerM + 15,
              kLedgerRuikei = kLedgerM + 16, kLedgerN = kLedgerM + 27;
// Rows per group A..L and the fixed rows that end each block of free rows.
constexpr int kLedgerGroupRows[12] = {8, 3, 9, 1, 1, 8, 9, 10, 8, 2, 2, 8};

// The employee rows' own labels in place of the master's names.
const struct {
  const char* code;
  const char* label;
} kLedgerOwnLabels[] = {{"13001", "健康（個）"},   {"130011", "健保基本(個)"}, {"130012", "健保特定(個)"},
                        {"130013", "健保調整(個)"}, {"13002", "介護（個）"},     {"13003", "厚生（個）"},
                        {"13004", "基金（個）"},     {"13005", "雇用（個）"}};

using t050060::kShainKindNames;
using t050060::kShainTypeNames;

// Free groups: attendance kinds 4-6, payment classes 1-3, deduction 1-3;
// the group whose fixed rows each follows, and its decimals and range.
const struct {
  // The class is compared for payments and deductions but not for attendance. The last three
  // entries share one afterGroup and so stack up in table order.
  int kind, cls, afterGroup;
  int16_t dec, range;
} kLedgerFreeGroups[9] = {{4, 0, 0, 2, 0}, {5, 0, 1, 2, 7}, {6, 0, 2, 2, 2}, {2, 1, 4, 0, 4}, {2, 2, 5, 0, 4},
                          {2, 3, 6, 0, 4}, {3, 1, 10, 0, 4}, {3, 2, 10, 0, 4}, {3, 3, 10, 0, 4}};

// This and the next function must stay inverses: a time loaded through one is written back through
// the other by UpdateMonth.
int64_t LedgerMinutesToHm(int32_t minutes100) { return CConvertTime::ConvMinute2Hour(minutes100); }
int32_t LedgerHmToMinutes(int64_t hm) { return static_cast<int32_t>(CConvertTime::ConvHour2Minute(hm)); }

// Reads one field as a ledger value. The copy through memcpy is needed because fields of the
// packed record may be unaligned. Callers must skip rows with offset -1. A count stored as 2050
// becomes 205000, and a code 3 becomes 30000.
int64_t LedgerFromHeader(const StPHEDINFO& h, const LedgerFixed& f) {
  const char* p = reinterpret_cast<const char*>(&h) + f.offset;
  int32_t i = 0;
  int64_t c = 0;
  if (f.conv == kLcCy) {
    std::memcpy(&c, p, 8);
    return c;
  }
  std::memcpy(&i, p, 4);
  return f.conv == kLcCount ? int64_t{i} * 100 : f.conv == kLcTime ? LedgerMinutesToHm(i) : int64_t{i} * 10000;
}

// The reverse of LedgerFromHeader, with the same demand for a real offset. The divisions cut off
// what the stored unit cannot hold: 205050 as a count is written as 2050.
void LedgerToHeader(StPHEDINFO& h, const LedgerFixed& f, int64_t v) {
  char* p = reinterpret_cast<char*>(&h) + f.offset;
  if (f.conv == kLcCy) {
    std::memcpy(p, &v, 8);
    return;
  }
  const int32_t i = f.conv == kLcCount  ? static_cast<int32_t>(v / 100)
                    : f.conv == kLcTime ? LedgerHmToMinutes(v)
                                        : static_cast<int32_t>(v / 10000);
  std::memcpy(p, &i, 4);
}

void LedgerCopy(char* out, size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
}

// A CP932 label's length in bytes (a double-byte character counts 2).
void LedgerCentre(char* label) {
  // The buffer must hold 15 bytes, since a short label is padded in place to 14 plus the
  // terminator. A 10-byte label gets two spaces on either side; 11 bytes get one before and two
  // after. A padded label is 14 long, so centring it again changes nothing, which GetRowName
  // relies on.
  const size_t n = std::strlen(label);
  if (n >= 14) return;
  char buf[15];
  const size_t lead = (14 - n) / 2;
  std::memset(buf, ' ', 14);
  std::memcpy(buf + lead, label, n);
  buf[14] = 0;
  std::memcpy(label, buf, 15);
}

// Limits are in ledger units: 310000 is a count of 31.00, and 7435900 is 743 hours 59 minutes (743
// x 10,000 + 59 x 100). A key not in the table, such as 99, yields 0 to 0.
void LedgerRangeOf(int range, int64_t* lo, int64_t* hi) {
  static const struct {
    int range;
    int64_t lo, hi;
  } kRanges[] = {{0, 0, 310000},          {1, 0, 990000},           {2, 0, 7435900},
                 {3, 0, 9999999990000LL}, {4, -999999990000LL, 9999999990000LL},
                 {5, -9999900, 9999900}, {6, 0, 99990000},         {7, 0, 99990000},
                 {9, 0, 7440000},        {10, -7440000, 7440000}};
  *lo = *hi = 0;
  for (const auto& r : kRanges)
    if (r.range == range) *lo = r.lo, *hi = r.hi;
}

// The same ten codes that ApplyOvertime fills. GetCellAttr locks them in months with an overtime
// record, so the two lists must be changed together.
bool LedgerOvertimeCode(const char* code) {
  for (const char* c : {"11014", "11015", "11016", "11017", "11020", "12006", "12007", "12008", "12009", "12012"})
    if (std::strcmp(code, c) == 0) return true;
  return false;
}

}  // namespace

// ---- lists

long ClT050Proc::ReadShainList(long bumonId, int* count) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  int rows = 0;
  if (long r = m_pAccess->GetShainData(&rows, bumonId); r < 0) return r;
  // Rows are read into a local list and swapped in at the end, so a failure leaves the previous
  // employee list and the caller's count as they were.
  std::vector<StT050SHAINROW> list;
  try {
    list.resize(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  // A nonzero result counts as failure even when positive; it is turned into -10017 so that
  // callers testing for negative values see it.
  if (rows > 0)
    if (long r = m_pAccess->GetShainDataRows(sizeof(StT050SHAINROW), reinterpret_cast<char*>(list.data()), rows);
        r != 0)
      return r < 0 ? r : -10017;
  m_shain.swap(list);
  *count = rows;
  return 0;
}

// ---- the year

void ClT050Proc::ClearYear() {
  // The grid holds pointers into the free, month and fixed vectors, so it is emptied together with
  // them. m_savedSel is left alone, which lets a saved row selection outlive the load of another
  // year.
  for (auto& g : m_grid) g.clear();
  for (auto& f : m_free) f.clear();
  m_months.clear();
  m_fixed.clear();
  m_fixedSlot.clear();
  std::memset(m_start, 0, sizeof m_start);
  std::memset(m_fixedEnd, 0, sizeof m_fixedEnd);
  std::memset(m_yukyu, 0, sizeof m_yukyu);
  std::memset(m_daitai, 0, sizeof m_daitai);
  std::memset(m_pzan, 0, sizeof m_pzan);
  m_sel.clear();
}

long ClT050Proc::BuildFixedRows() {
  // Given its full size at once, because AssembleRows later puts the addresses of these elements
  // into column 0; resizing after that would leave the grid pointing at freed memory.
  m_fixed.assign(kLedgerFixedCount, StLEDGERROWINFO{});
  m_fixedSlot.assign(kLedgerFixedCount, 0);
  std::vector<StT050KOUMOKUROW> master;
  if (long r = t050060::ReadItemRows(m_pAccess.get(), kLedgerFixed, &master); r < 0) return r;
  // Keeps the master record of 13001 for the three breakdown rows, so 13001 must stand before them
  // in kLedgerFixed.
  StT050KOUMOKUROW k13001{};
  for (int i = 0; i < kLedgerFixedCount; ++i) {
    const LedgerFixed& f = kLedgerFixed[i];
    StLEDGERROWINFO& d = m_fixed[static_cast<size_t>(i)];
    d.RowKind = 1, d.Decimals = f.dec, d.Range = f.range;
    // Rows before the messages use their own index as slot. The two message rows get -1 and -2,
    // which AssembleRows turns back into Message[0] and Message[1].
    m_fixedSlot[static_cast<size_t>(i)] = i < kLedgerN ? i : -(i - kLedgerN + 1);
    if (!f.code) {
      d.Group = f.group, d.DispKind = f.disp;
      LedgerCopy(d.Label, sizeof d.Label, f.text);
      continue;
    }
    LedgerCopy(d.Code, sizeof d.Code, f.text);
    StT050KOUMOKUROW k{};
    if (std::strlen(f.text) == 6) {
      k = k13001;  // the health breakdown rows are 13001's
    } else {
      k = t050060::FindItem(master, f.text);
      if (std::strcmp(f.text, "13001") == 0) k13001 = k;
    }
    // A code missing from the master (a company whose item master is not
    // set up) still shows: its code as label, the kind of its column.
    if (!k.One) {
      // The second digit of the code serves as the group: "12001" gives 2.
      d.Group = f.text[1] - '0';
      d.DispKind = f.conv == kLcCount ? 4 : f.conv == kLcTime ? 6 : 1;
      LedgerCopy(d.Label, sizeof d.Label, f.text);
    } else {
      d.RowKind = k.One, d.Group = k.ItemType, d.DispKind = k.ItemKind;
      LedgerCopy(d.Label, sizeof d.Label, k.ItemName);
    }
    // Comes after the master's name has been copied, so that the employee-side labels win over it.
    for (const auto& o : kLedgerOwnLabels)
      if (std::strcmp(o.code, f.text) == 0) LedgerCopy(d.Label, sizeof d.Label, o.label);
  }
  return 0;
}

namespace {

// The year's attendance rows of every kind in one read.
long ReadAttendanceYear(ClT050Access* a, long shainId, long first, long last, std::vector<StT050FREEKINROW>* out) {
  // The first call opens the result and tells its row count; the rows are then fetched by index.
  int rows = 0;
  if (long r = a->GetFreeKintaiYear(&rows, shainId, first, last); r < 0) return r;
  try {
    out->assign(static_cast<size_t>(rows), StT050FREEKINROW{});
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (int i = 0; i < rows; ++i)
    if (long r = a->GetFreeKintaiRow(sizeof(StT050FREEKINROW), reinterpret_cast<char*>(&(*out)[static_cast<size_t>(i)]), i);
        r != 0)
      return r < 0 ? r : -10017;
  return 0;
}

}  // namespace

// Sorts the records into the nine lists of m_free in the order read. InsertFreeGroup compares a
// record with the code before it, so the records of one code should arrive next to each other.
long ClT050Proc::ReadFreeGroups(long shainId, long first, long last, const std::vector<StT050FREEKINROW>& attendance) {
  ClT050Access* a = m_pAccess.get();
  // Every kind's rows in one read a table, each row to its group.
  auto groupOf = [](int from, int to, auto match) {
    // First match in the given part of the table. A record that fits no group gets -1 and is left
    // out of the ledger.
    for (int g = from; g < to; ++g)
      if (match(kLedgerFreeGroups[g])) return g;
    return -1;
  };
  int rows = 0;
  try {
    for (const StT050FREEKINROW& k : attendance) {
      const int g = groupOf(0, 3, [&](const auto& fg) { return fg.kind == k.ItemKind; });
      if (g < 0) continue;
      const auto& fg = kLedgerFreeGroups[g];
      StLEDGERFREEINFO f{};
      f.RowKind = 2, f.Decimals = fg.dec, f.Range = fg.range;
      f.ItemKind = 1, f.DispKind = k.ItemKind, f.PayYM = k.PayYM;
      LedgerCopy(f.Code, sizeof f.Code, k.ItemID);
      LedgerCopy(f.Name, sizeof f.Name, k.ItemName);
      // Kind 6 is a time and goes to h.mm; the other kinds are counts and take the extra factor
      // 100.
      f.Value = k.ItemKind == 6 ? LedgerMinutesToHm(k.Value) : int64_t{k.Value} * 100;
      // The day kind overrides the group's limits per record: 11 has no decimals and allows up to
      // 7440000, which is 744 hours, while 13 to 15 allow up to 31.00. GetCellAttr therefore takes
      // decimals and range from the cell, not from the row.
      if (k.DayKind == 11) f.Decimals = 0, f.Range = 9;
      if (k.DayKind >= 13 && k.DayKind <= 15) f.Range = 0;
      m_free[g].push_back(f);
    }
    if (long r = a->GetFreeShikyuKojoYear(&rows, shainId, first, last); r < 0) return r;
    for (int i = 0; i < rows; ++i) {
      StT050FREESKJROW s{};
      if (long r = a->GetFreeShikyuKojoRow(sizeof s, reinterpret_cast<char*>(&s), i); r != 0) return r < 0 ? r : -10017;
      // Payments and deductions need both type and class to match. Their amounts are kept as
      // stored, without conversion.
      const int g = groupOf(3, 9, [&](const auto& fg) { return fg.kind == s.ItemType && fg.cls == s.ItemKind; });
      if (g < 0) continue;
      const auto& fg = kLedgerFreeGroups[g];
      StLEDGERFREEINFO f{};
      f.RowKind = 2, f.Decimals = fg.dec, f.Range = fg.range;
      f.ItemKind = s.ItemType, f.DispKind = s.ItemKind, f.PayYM = s.PayYM, f.Value = s.Amount;
      LedgerCopy(f.Code, sizeof f.Code, s.ItemID);
      LedgerCopy(f.Name, sizeof f.Name, s.ItemName);
      m_free[g].push_back(f);
    }
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

void ClT050Proc::SetMonthFlags(const std::vector<StT050FREEKINROW>& attendance,
                               const std::vector<StPZANINFO>& overtime) {
  // From the year's rows already read: the months with a row of the day
  // kinds, the first kind that has any.
  auto flags = [&](char* out, const std::initializer_list<int>& dayKinds, int kind) {
    // Thirteen entries: 1 to 12 are the months, and 0 tells whether any month is set. With day
    // kinds {13, 14, 15}, a row of 13 in March and one of 14 in May set March alone, since the
    // search ends at the first kind found.
    std::memset(out, 0, 13);
    for (int dk : dayKinds) {
      bool any = false;
      for (const StT050FREEKINROW& d : attendance) {
        if (d.ItemKind != kind || d.DayKind != dk) continue;
        any = true;
        const int m = d.PayYM % 100;
        if (m >= 1 && m <= 12) out[m] = out[0] = 1;
      }
      if (any) break;  // the next day kind only when this one has none
    }
  };
  flags(m_yukyu, {11}, 6);
  flags(m_daitai, {13, 14, 15}, 4);
  for (const StPZANINFO& z : overtime) {
    const int m = z.PayYM % 100;
    if (m >= 1 && m <= 12) m_pzan[m] = m_pzan[0] = 1;
  }
}

// The order matters. The month records, free rows and month flags have to be complete before
// AssembleRows, which stores addresses of their elements and drops conditional rows by the flags.
// The sums come after it because SetRuikeiRows writes through the finished grid.
long ClT050Proc::ReadLedgerYear(int* months, long shainId, long year) {
  if (!months) return -10007;
  if (!m_pAccess) return -10008;
  ClearYear();
  *months = 0;
  m_year = year;
  if (long r = BuildFixedRows(); r < 0) return r;
  // For 2024 the bounds are 202401 and 202412, both included.
  const long first = year * 100 + 1, last = year * 100 + 12;
  std::vector<StPHEDINFO> headers;
  // Without an employee list just the fixed rows are built; the month columns stay empty and the
  // sums are not run.
  if (!m_shain.empty()) {
    std::vector<StPZANINFO> overtime;
    std::vector<StT050FREEKINROW> attendance;
    if (long r = t050060::ReadYearRecords("kwen_sp_T050_ReadPhedYear", shainId, first, last, &headers); r < 0) return r;
    if (long r = t050060::ReadYearRecords("kwen_sp_T050_ReadPzanYear", shainId, first, last, &overtime); r < 0) return r;
    for (const StPHEDINFO& h : headers) {
      StT050MONTHINFO mi{};
      mi.PayYM = h.PayYM;
      // The loop ends before the message rows, which are text. Rows without a header column stay 0
      // here: the substitute row is filled from the overtime record below, the running totals by
      // SetRuikeiRows.
      for (int i = 0; i < kLedgerN; ++i)
        if (kLedgerFixed[i].offset >= 0) mi.Slot[i] = LedgerFromHeader(h, kLedgerFixed[i]);
      LedgerCopy(mi.Message[0], 61, h.Message);
      LedgerCopy(mi.Message[1], 61, h.Message2);
      for (const StPZANINFO& z : overtime)
        if (z.PayYM == h.PayYM) mi.Slot[kLedgerDaitai] = int64_t{z.SubstitutionDay} * 100;
      m_months.push_back(mi);
    }
    *months = static_cast<int>(m_months.size());
    if (long r = ReadAttendanceYear(m_pAccess.get(), shainId, first, last, &attendance); r < 0) return r;
    // A free row needs a month column to stand in, so without headers the read is skipped.
    if (!m_months.empty())
      if (long r = ReadFreeGroups(shainId, first, last, attendance); r < 0) return r;
    SetMonthFlags(attendance, overtime);
  }
  AssembleRows();
  if (m_shain.empty()) return 0;
  // A summing window inside the year takes its months from the headers read.
  auto sum = [&](ClPaySumProc& s, long ym) -> long {
    if (long r = s.SetPayYM(ym); r != 0) return r;
    // A window that reaches outside the loaded year cannot be summed from these headers, so
    // CalcSum is left to work from the employee id alone.
    if (s.GetFirstYM() < first || s.GetLastYM() > last) return s.CalcSum(shainId);
    const std::vector<StPAYSUMPAY> pay = t050060::SummaryRows(
        headers, [](const StPHEDINFO& h) { return long{h.PayYM}; }, s.GetFirstYM(), s.GetLastYM());
    return s.CalcSum(shainId, &pay, nullptr);
  };
  // The first window is placed by January. The second, placed by December, is calculated when the
  // first does not reach that far. SetRuikeiRows and RecalcMonth ask the January window first, so
  // a December window left from another year is not used.
  if (long r = sum(m_sumJan, first); r != 0) return r;
  if (!m_sumJan.SumIncludeYM(last))
    if (long r = sum(m_sumDec, last); r != 0) return r;
  return SetRuikeiRows();
}

// ---- rows

void ClT050Proc::InsertRow(size_t at, void* def, StLEDGERFREEINFO* cell) {
  // Keeps column 0 and the filled month columns at equal length: the row gets its definition in
  // column 0 and the shared m_empty cell in each filled month. Months without a header stay empty
  // vectors.
  m_grid[0].insert(m_grid[0].begin() + static_cast<std::ptrdiff_t>(at), def);
  for (int m = 1; m <= 12; ++m)
    if (!m_grid[m].empty()) m_grid[m].insert(m_grid[m].begin() + static_cast<std::ptrdiff_t>(at), &m_empty);
  // Replaces the placeholder in the record's own month; the caller must have checked that this
  // column is filled.
  if (cell) m_grid[cell->PayYM % 100][at] = cell;
}

void ClT050Proc::AssembleRows() {
  // Group M leaves out the two conditional rows the year does not record.
  std::vector<int> rows;
  for (int i = 0; i < kLedgerFixedCount; ++i) {
    if (i == kLedgerYukyuTime && !m_yukyu[0]) continue;
    if (i == kLedgerDaitai && !m_daitai[0]) continue;
    rows.push_back(i);
  }
  // The rows of group M that are left, without the 2 message rows: 27 with both conditional rows,
  // 25 with neither.
  const int mCount = static_cast<int>(rows.size()) - kLedgerM - 2;
  // Column 0 points at row definitions, columns 1 to 12 at the values themselves. An edit through
  // a cell pointer therefore changes m_months or m_free directly, and neither may grow while the
  // grid is in use.
  for (int i : rows) m_grid[0].push_back(&m_fixed[static_cast<size_t>(i)]);
  for (StT050MONTHINFO& mi : m_months) {
    std::vector<void*>& g = m_grid[mi.PayYM % 100];
    for (int i : rows) {
      // Slot -1 leads to Message[0] and -2 to Message[1].
      const int slot = m_fixedSlot[static_cast<size_t>(i)];
      g.push_back(slot >= 0 ? static_cast<void*>(&mi.Slot[slot]) : static_cast<void*>(mi.Message[-slot - 1]));
    }
  }
  int s = 0;
  // Running sums of the fixed rows: the groups start at 0, 8, 11, 20 and so on, and the twelve
  // counts add up to 69. InsertFreeGroup moves these starts as it adds rows.
  for (int g = 0; g < 12; ++g) m_start[g] = s, s += kLedgerGroupRows[g];
  m_start[12] = kLedgerM, m_start[13] = kLedgerM + mCount;
  for (int fg = 0; fg < 9; ++fg) {
    // Rows go after the group's fixed rows and the free rows before them.
    int pos = m_start[kLedgerFreeGroups[fg].afterGroup + 1];
    // The position is taken anew from m_start in each pass, because earlier inserts have moved it.
    // For the three deduction groups it is the start of group 11, which moves down with each row,
    // so the groups follow one another.
    InsertFreeGroup(kLedgerFreeGroups[fg].afterGroup + 1, &pos, fg);
  }
  static const int kEndGroups[7] = {0, 1, 2, 3, 5, 6, 10};
  static const int kEndRows[7] = {8, 3, 9, 2, 8, 9, 2};
  // Taken after the inserts, so the ends fit the final positions. Entry 3 covers groups 3 and 4
  // together, one fixed row each, hence 2 rows.
  for (int i = 0; i < 7; ++i) m_fixedEnd[i] = m_start[kEndGroups[i]] + kEndRows[i];
  FindSpecialRows();
}

void ClT050Proc::InsertFreeGroup(int nextGroup, int* pos, int fg) {
  // Lays one free group's records out as rows. The first record of a row serves both as its
  // definition in column 0 and as the cell of its own month; later records with the same code fill
  // other months or, for attendance with another name, open a row of their own. The grid keeps
  // pointers to the records, so this list must not change afterwards.
  std::vector<StLEDGERFREEINFO>& recs = m_free[fg];
  struct Added {
    int row;
    StLEDGERFREEINFO* def;
  };
  std::vector<Added> added;  // rows of this group, in grid order
  const char* prevCode = nullptr;
  int lastRow = *pos - 1;
  auto add = [&](size_t at, StLEDGERFREEINFO* r) {
    InsertRow(at, r, r);
    // Remembered rows at or below the insertion point move down by one before the new row is
    // noted, so that their numbers still fit the grid.
    for (Added& a : added)
      if (a.row >= static_cast<int>(at)) ++a.row;
    added.push_back({static_cast<int>(at), r});
    // The groups that follow start one row later.
    for (int g = nextGroup; g < 14; ++g) ++m_start[g];
    ++*pos;
  };
  for (StLEDGERFREEINFO& r : recs) {
    const int m = r.PayYM % 100;
    // A record of a month without a header has no column and is left out.
    if (m < 1 || m > 12 || m_grid[m].empty()) continue;
    // A change of code opens a new row behind the last one used.
    if (!prevCode || std::strcmp(prevCode, r.Code) != 0) {
      add(static_cast<size_t>(lastRow + 1), &r);
      lastRow = added.back().row;
    } else if (r.ItemKind == 1) {
      // Attendance rows are told apart by code and name. One code named X in January, Y in
      // February and X in March gives two rows, with the March value in the January row.
      Added* same = nullptr;
      for (Added& a : added)
        if (std::strcmp(a.def->Code, r.Code) == 0 && std::strcmp(a.def->Name, r.Name) == 0) same = &a;
      if (same) {
        m_grid[m][static_cast<size_t>(same->row)] = &r;
        lastRow = same->row;
      } else {
        // A further name of a known code goes below the rows that code already has.
        int after = lastRow;
        for (Added& a : added)
          if (std::strcmp(a.def->Code, r.Code) == 0 && a.row > after) after = a.row;
        add(static_cast<size_t>(after + 1), &r);
        lastRow = added.back().row;
      }
    } else {
      // Payments and deductions keep one row per code even when the name changed during the year.
      // The last added row is this code's row, because a code change would have added one.
      Added& row = added.back();
      m_grid[m][static_cast<size_t>(row.row)] = &r;
      if (std::strcmp(row.def->Name, r.Name) != 0) {
        // The row takes the item's current name from the master.
        int n = 0;
        StT050KOUMOKUROW k{};
        if (m_pAccess->GetKoumokuData(&n, r.Code) >= 0 && n > 0 &&
            m_pAccess->GetKoumokuDataRow(sizeof k, reinterpret_cast<char*>(&k)) == 0)
          LedgerCopy(row.def->Name, sizeof row.def->Name, k.ItemName);
      }
    }
    // Points into the record list itself, which stays unchanged during the loop.
    prevCode = r.Code;
  }
}

// A negative display kind, a null label and a null code each mean that this field is not compared.
// Returns the first fixed row from the given position on, or -1.
int ClT050Proc::FindRow(int from, int dispKind, const char* label, const char* code) const {
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(m_grid[0].size()); ++i) {
    if (RowKindAt(i) != 1) continue;
    const auto* d = static_cast<const StLEDGERROWINFO*>(m_grid[0][static_cast<size_t>(i)]);
    if (dispKind >= 0 && d->DispKind != dispKind) continue;
    char l[15];
    // GetRowName centres labels in place, so a label may be stored plain or padded; both forms are
    // accepted.
    LedgerCopy(l, sizeof l, label ? label : "");
    if (label) LedgerCentre(l);
    if (label && std::strcmp(d->Label, label) != 0 && std::strcmp(d->Label, l) != 0) continue;
    if (code && std::strcmp(d->Code, code) != 0) continue;
    return i;
  }
  return -1;
}

// Row numbers change whenever rows are added or removed, so AssembleRows and FilterRows both end
// with this. A row that is not in the grid gets -1, and code using these numbers has to test for
// it.
void ClT050Proc::FindSpecialRows() {
  m_rowShainType = FindRow(0, 9, nullptr, nullptr);
  m_rowShainKind = FindRow(0, 14, nullptr, nullptr);
  m_rowRosai = FindRow(0, 10, nullptr, nullptr);
  m_rowKoyo = FindRow(0, 8, nullptr, nullptr);
  m_rowMessage = FindRow(0, 11, "個人ﾒｯｾｰｼﾞ1", nullptr);
  m_rowTaxable = FindRow(m_start[7], 2, "課税支給計", nullptr);
  m_rowShaho = FindRow(m_start[9], 2, "社保（個）計", nullptr);
  m_rowIncomeTax = FindRow(m_start[10], -1, nullptr, "13006");
  m_rowRuikei[0] = FindRow(m_start[12], 2, "課税支給累計", nullptr);
  m_rowRuikei[1] = FindRow(m_start[12], 2, "社保控除累計", nullptr);
  m_rowRuikei[2] = FindRow(m_start[12], 2, "所得税累計", nullptr);
}

// ---- grid accessors

int ClT050Proc::GetRowCount(int column) const {
  // Column 0 gives the number of ledger rows; a month without a header gives 0.
  return column >= 0 && column <= 12 ? static_cast<int>(m_grid[column].size()) : 0;
}

// Null for a free row, which callers use to tell the two kinds of row apart.
const StLEDGERROWINFO* ClT050Proc::FixedDefAt(int row) const {
  return RowKindAt(row) == 1 ? static_cast<const StLEDGERROWINFO*>(m_grid[0][static_cast<size_t>(row)]) : nullptr;
}

const StT050MONTHINFO* ClT050Proc::MonthOf(int month) const {
  // Compares the month number and not the year; UpdateMonth checks the full year-month afterwards.
  for (const StT050MONTHINFO& m : m_months)
    if (m.PayYM % 100 == month) return &m;
  return nullptr;
}

const char* ClT050Proc::GetRowName(int row) {
  // The label is centred in the stored definition and a pointer to it is returned, so the text
  // lasts until the year is cleared. A row outside the grid makes at() throw.
  void* def = m_grid[0].at(static_cast<size_t>(row));
  char* label = RowKindAt(row) == 1 ? static_cast<StLEDGERROWINFO*>(def)->Label : static_cast<StLEDGERFREEINFO*>(def)->Name;
  LedgerCentre(label);
  return label;
}

bool ClT050Proc::RowHiddenIn(int month, int row) const {
  const StLEDGERROWINFO* d = FixedDefAt(row);
  if (!d) return false;
  // The distance from the start of m_fixed gives the row's place in kLedgerFixed, whatever its
  // present grid position. A conditional row stands in the grid if any month needs it, so the
  // other months must be blanked here.
  const int slotRow = static_cast<int>(d - m_fixed.data());
  return (slotRow == kLedgerYukyuTime && !m_yukyu[month]) || (slotRow == kLedgerDaitai && !m_daitai[month]);
}

int ClT050Proc::SlotOfRow(int row) const {
  // Free rows give -1. The result does not change when FilterRows removes rows.
  const StLEDGERROWINFO* d = FixedDefAt(row);
  return d ? static_cast<int>(d - m_fixed.data()) : -1;
}

void ClT050Proc::GetCellText(int month, int row, char* text, int size) {
  if (!text || size <= 0) return;
  text[0] = 0;
  // The month must have a column: at() throws on an empty one.
  void* cell = m_grid[month].at(static_cast<size_t>(row));
  int disp = 0;
  int64_t v = 0;
  if (RowKindAt(row) == 1) {
    if (RowHiddenIn(month, row)) return;
    disp = FixedDefAt(row)->DispKind;
    // A message cell is a character array and not a number, so it is not read as 8 bytes.
    if (disp != 11) std::memcpy(&v, cell, 8);
  } else {
    // The placeholder is recognised by its address; it stands for a month in which the item has no
    // record.
    if (cell == &m_empty) return;
    disp = static_cast<const StLEDGERFREEINFO*>(m_grid[0][static_cast<size_t>(row)])->DispKind;
    v = static_cast<const StLEDGERFREEINFO*>(cell)->Value;
  }
  CConv conv;
  CY cy;
  cy.int64 = v;
  // Codes are held times 10,000, so 30000 is code 3 and picks the third name. A code outside the
  // tables leaves the cell blank.
  const int64_t code = v / 10000;
  char buf[128] = {};
  switch (disp) {
    case 1: case 2: case 3: case 7: conv.ConvCYtoStr(buf, cy, 9, 0); break;
    case 4: case 5: conv.CommaStr(buf, cy, 2); break;
    case 6: CConvertTime::ConvertTime(buf, cy, 9, false, 0); break;
    case 8: LedgerCopy(buf, sizeof buf, code == 0 ? "なし　　　　" : code == 1 ? "計算　　　　" : code == 2 ? "高年齢者　　" : ""); break;
    case 9: if (code >= 1 && code <= 8) std::snprintf(buf, sizeof buf, " %s", kShainTypeNames[code - 1]); break;
    case 14: if (code >= 1 && code <= 8) std::snprintf(buf, sizeof buf, " %s", kShainKindNames[code - 1]); break;
    case 10: LedgerCopy(buf, sizeof buf, code != 0 ? "受ける　　　" : "受けない　　"); break;
    case 11: {
      // The row's decimals field holds the text width here: 40 gives one leading space and at most
      // 38 bytes of the message.
      const int width = FixedDefAt(row) ? FixedDefAt(row)->Decimals : 40;
      std::snprintf(buf, sizeof buf, " %.*s", width - 2 > 0 ? width - 2 : 0, static_cast<const char*>(cell));
      break;
    }
    default: break;
  }
  LedgerCopy(text, static_cast<size_t>(size), buf);
}

// Despite its name this is a flag: 1 for months before m_currentYM, 0 for that month and later
// ones. With 202405 as current month, 202404 gives 1 and 202405 gives 0.
int ClT050Proc::CurrentMonthIndex(long year, int month) const { return year * 100 + month < m_currentYM ? 1 : 0; }

// The attributes are zeroed first, so the early returns all mean not editable. They also leave
// *value untouched, so the caller should preset it.
void ClT050Proc::GetCellAttr(int month, int row, StLEDGERCELLATTR* attr, int64_t** value, long year) {
  if (!attr) return;
  *attr = {};
  void* cell = m_grid[month].at(static_cast<size_t>(row));
  if (!CurrentMonthIndex(year, month)) return;
  int16_t dec = 0, range = 0;
  int disp = 0;
  if (const StLEDGERROWINFO* d = FixedDefAt(row)) {
    disp = d->DispKind;
    const int slot = SlotOfRow(row);
    if (disp == 8 || disp == 9 || disp == 10 || disp == 14) return;
    // Cells that come from the month's overtime record are locked; ApplyOvertime sets them
    // together.
    if (m_pzan[month] && LedgerOvertimeCode(d->Code)) return;
    // The running totals are calculated from other rows and cannot be typed over.
    if (slot >= kLedgerRuikei && slot < kLedgerRuikei + 3) return;
    if (RowHiddenIn(month, row)) return;
    dec = d->Decimals, range = d->Range;
    if (value) *value = disp == 11 ? nullptr : static_cast<int64_t*>(cell);
  } else {
    if (cell == &m_empty) return;
    auto* f = static_cast<StLEDGERFREEINFO*>(cell);
    disp = static_cast<const StLEDGERFREEINFO*>(m_grid[0][static_cast<size_t>(row)])->DispKind;
    // Taken from the cell's own record, since the day kind may give two months of one row
    // different limits.
    dec = f->Decimals, range = f->Range;
    if (value) *value = &f->Value;
  }
  attr->Editable = 1, attr->Decimals = dec;
  // Through copies: the packed record's fields are not aligned for a pointer.
  int64_t lo = 0, hi = 0;
  LedgerRangeOf(range, &lo, &hi);
  attr->Min = lo, attr->Max = hi;
  attr->Time = disp == 6 ? 1 : 0;
  attr->Text = disp == 11 ? 1 : 0;
}

// The result is the earlier-month flag and not an error code. For a free row *value becomes null
// and *dispKind is left as it was.
long ClT050Proc::GetCellValue(int month, int row, int64_t** value, long year, int* dispKind) {
  if (value) *value = nullptr;
  if (const StLEDGERROWINFO* d = FixedDefAt(row)) {
    if (value && d->DispKind != 11) *value = static_cast<int64_t*>(m_grid[month].at(static_cast<size_t>(row)));
    if (dispKind) *dispKind = d->DispKind;
  }
  return CurrentMonthIndex(year, month);
}

char* ClT050Proc::GetCellTextSlot(int month, int row) {
  const StLEDGERROWINFO* d = FixedDefAt(row);
  // Null for rows that are not messages. ReadLedgerYear fills this buffer with a limit of 61 bytes
  // including the terminator, which a writer has to keep to as well.
  if (!d || d->DispKind != 11) return nullptr;
  return static_cast<char*>(m_grid[month].at(static_cast<size_t>(row)));
}

// Returns 1 for the fixed substitute leave row, 2 for a free row whose stored record has day kind
// 13 to 15, and 0 otherwise, also when the record is not found or the search fails.
int ClT050Proc::GetSubstituteRowKind(long shainId, int row) {
  if (SlotOfRow(row) == kLedgerDaitai) return 1;
  if (RowKindAt(row) != 2) return 0;
  const auto* f = static_cast<const StLEDGERFREEINFO*>(m_grid[0][static_cast<size_t>(row)]);
  StPKININFO k{};
  // The month is that of the record which opened the row, so the day kind is looked up for that
  // month alone.
  k.PayYM = f->PayYM, k.ShainId = static_cast<int32_t>(shainId);
  LedgerCopy(k.KintaiId, sizeof k.KintaiId, f->Code);
  if (ClTblAcr::Instance()->SearchPkinInfo(&k) <= 0) return 0;
  return k.DayKind >= 13 && k.DayKind <= 15 ? 2 : 0;
}

long ClT050Proc::MakeShainBlock(void** handle, int* count) {
  if (!handle || !count) return -10007;
  if (!m_pAccess) return -10008;
  // A block from an earlier call is freed first, so the handle must be null or valid on entry. The
  // new block belongs to the caller.
  if (*handle) GlobalFree(*handle), *handle = nullptr;
  *count = 0;
  int rows = 0;
  if (long r = m_pAccess->GetShainData(&rows, 0); r < 0) return r;
  // No employees is a success with a null handle and a count of 0.
  if (rows == 0) return 0;
  std::vector<StT050SHAINROW> list(static_cast<size_t>(rows));
  if (long r = m_pAccess->GetShainDataRows(sizeof(StT050SHAINROW), reinterpret_cast<char*>(list.data()), rows); r != 0)
    return r < 0 ? r : -10017;
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(rows) * 52);
  if (!b) return -10000;
  auto* p = static_cast<char*>(GlobalLock(b));
  // Records are 52 bytes apart. The employee id fills the first 4, and the rest stays zero from
  // the allocation.
  for (int i = 0; i < rows; ++i) std::memcpy(p + i * 52, &list[static_cast<size_t>(i)].ShainID, 4);
  GlobalUnlock(b);
  *handle = b, *count = rows;
  return 0;
}

long ClT050Proc::GetSumItemCount(int* count) const {
  if (!count) return -10007;
  *count = 18;
  return 0;
}

long ClT050Proc::GetSumItems(StITEMINFO* items) {
  if (!items) return -10007;
  static const char* const kCodes[18] = {"12001", "12015", "12016", "12017", "12018", "12019",
                                         "12020", "12002", "12003", "12006", "12007", "12008",
                                         "12009", "12010", "12011", "12012", "12013", "12014"};
  size_t systemCount = 0;
  const CoreSystemItem* system = CoreSystemItems(&systemCount);
  long first = 0;
  for (int i = 0; i < 18; ++i) {
    items[i] = StITEMINFO{};
    LedgerCopy(items[i].ItemID, sizeof items[i].ItemID, kCodes[i]);
    const long r = ClTblAcr::Instance()->SearchItemInfo(&items[i]);
    // The first error is remembered and returned at the end, while the remaining items are still
    // looked up. A result of 0 means the master has no such item, and the system defaults below
    // are used instead.
    if (r < 0 && first == 0) first = r;
    if (r != 0) continue;
    // A company whose master lacks the row still sums the typed amount,
    // with the flags a new company's master gives the item.
    for (size_t k = 0; k < systemCount; ++k)
      if (std::strcmp(system[k].id, kCodes[i]) == 0) {
        const CoreSystemItem& d = system[k];
        LedgerCopy(items[i].ItemName, sizeof items[i].ItemName, d.name);
        items[i].ItemType = d.type, items[i].PayBonusType = d.payBonus, items[i].ItemKind = d.kind;
        items[i].TaxationYN = d.taxed, items[i].HyojunHoshuYN = d.wages, items[i].RohoYN = d.wages;
        items[i].TokubetsuHokenTaishouYN = d.wages;
      }
  }
  return first;
}

long ClT050Proc::OpenPkinTable(long shainId, long payYM, int* count) {
  if (!count) return -10007;
  // Gives the row count for the caller's array; ReadPkinRows then fetches the rows by index, so
  // this has to succeed first.
  return m_pAccess ? m_pAccess->GetPkinTable(count, shainId, payYM) : -10008;
}

long ClT050Proc::ReadPkinRows(StPKININFO* rows, int count) {
  if (!rows) return -10007;
  // Stops at the first nonzero result and returns it; the rows before it are already filled in.
  for (int i = 0; i < count; ++i)
    if (long r = m_pAccess->GetPkinTableRow(sizeof *rows, reinterpret_cast<char*>(&rows[i]), i); r != 0) return r;
  return 0;
}

long ClT050Proc::OpenPskjTable(long shainId, long payYM, int* count) {
  if (!count) return -10007;
  // The same pairing as for the attendance table: this call first, then ReadPskjRows with the
  // count it gave.
  return m_pAccess ? m_pAccess->GetPskjTable(count, shainId, payYM) : -10008;
}

long ClT050Proc::ReadPskjRows(StPSKJINFO* rows, int count) {
  if (!rows) return -10007;
  for (int i = 0; i < count; ++i)
    if (long r = m_pAccess->GetPskjTableRow(sizeof *rows, reinterpret_cast<char*>(&rows[i]), i); r != 0) return r;
  return 0;
}

// ---- running totals and edits

long ClT050Proc::SetRuikeiRows() {
  // Writes the three running totals of each month. A month without a column or outside both
  // summing windows is passed over, and a total whose row is not in the grid is skipped.
  for (int m = 1; m <= 12; ++m) {
    const long ym = m_year * 100 + m;
    ClPaySumProc* s = m_sumJan.SumIncludeYM(ym) ? &m_sumJan : m_sumDec.SumIncludeYM(ym) ? &m_sumDec : nullptr;
    if (!s || m_grid[m].empty()) continue;
    const StPAYSUMPAY p = s->GetSumAt(ym);
    const int64_t v[3] = {p.cyTaxation.int64, p.cyShaho.int64, p.cyIncomeTax.int64};
    for (int k = 0; k < 3; ++k)
      if (m_rowRuikei[k] >= 0) std::memcpy(m_grid[m][static_cast<size_t>(m_rowRuikei[k])], &v[k], 8);
  }
  return 0;
}

// Brings the running totals up to date after an edit. The month's taxable pay, social insurance
// and income tax are read from the grid, put into the summing window, and the total rows are then
// rewritten.
long ClT050Proc::RecalcMonth(long payYM) {
  const int m = static_cast<int>(payYM % 100);
  if (m < 1 || m > 12 || m_grid[m].empty()) return 0;
  ClPaySumProc* s = m_sumJan.SumIncludeYM(payYM) ? &m_sumJan : m_sumDec.SumIncludeYM(payYM) ? &m_sumDec : nullptr;
  if (!s) return 0;
  // Starts from the month's own record in the window so that its other fields keep their values.
  StPAYSUMPAY p = s->GetSumPayAt(payYM);
  auto at = [&](int row) {
    int64_t v = 0;
    if (row >= 0) std::memcpy(&v, m_grid[m][static_cast<size_t>(row)], 8);
    return v;
  };
  p.cyTaxation.int64 = at(m_rowTaxable), p.cyShaho.int64 = at(m_rowShaho), p.cyIncomeTax.int64 = at(m_rowIncomeTax);
  if (long r = s->RecalcSum(payYM, p); r < 0) return r;
  return SetRuikeiRows();
}

// Puts an overtime record's times and amounts into the month's cells. This changes the grid in
// memory; the header is written by UpdateMonth.
long ClT050Proc::ApplyOvertime(const StPZANINFO& z) {
  const int m = z.PayYM % 100;
  if (m < 1 || m > 12 || m_grid[m].empty()) return 0;
  const struct {
    const char* code;
    int64_t v;
  } cells[] = {{"11014", LedgerMinutesToHm(z.UsualOverworkTotalTime)},       {"12006", z.UsualOverworkTotalKin},
               {"11015", LedgerMinutesToHm(z.NightOverworkTotalTime)},       {"12007", z.NightOverworkTotalKin},
               {"11016", LedgerMinutesToHm(z.HolidayOverworkTotalTime)},     {"12008", z.HolidayOverworkTotalKin},
               {"11017", LedgerMinutesToHm(z.HolidayNightOverworkTotalTime)}, {"12009", z.HolidayNightOverworkTotalKin},
               {"11020", LedgerMinutesToHm(z.LegalOverworkTotalTime)},       {"12012", z.LegalOverworkTotalKin}};
  // Rows are found by code at each call because their numbers shift with inserts and filtering; a
  // code with no row in the grid is passed over.
  for (const auto& c : cells)
    for (int i = 0; i < static_cast<int>(m_grid[0].size()); ++i)
      if (const StLEDGERROWINFO* d = FixedDefAt(i); d && std::strcmp(d->Code, c.code) == 0)
        std::memcpy(m_grid[m][static_cast<size_t>(i)], &c.v, 8);
  return 0;
}

// Writes one month back in a single transaction: the overtime record, the header, then the free
// cells. A negative result anywhere in the body undoes the whole month.
long ClT050Proc::UpdateMonth(long shainId, long payYM) {
  if (!m_pAccess) return -10008;
  ClT050Access* a = m_pAccess.get();
  ClTblAcr* t = ClTblAcr::Instance();
  const StT050MONTHINFO* mi = MonthOf(static_cast<int>(payYM % 100));
  // The month number alone could match another year, so the full year-month must agree before the
  // header is touched.
  if (mi && mi->PayYM != payYM) mi = nullptr;
  const int m = static_cast<int>(payYM % 100);
  // Taken once, so that the header and the free records of this save carry the same time.
  const DATE stamp = ledgerdb::Now();
  if (long r = a->BeginTrans(); r < 0) return r;
  auto body = [&]() -> long {
    if (mi) {
      // The stored header is read first and then overlaid with the ledger's slots, so columns that
      // the ledger does not show keep their values.
      StPHEDINFO h{};
      h.PayYM = static_cast<int32_t>(payYM), h.ShainID = static_cast<int32_t>(shainId);
      const long found = t->SearchPhedInfo(&h);
      if (found < 0) return found;
      // If the header is not in the database the body ends without writing anything, and this is
      // not an error.
      if (found == 0) return 0;
      // 従業員(種別) comes after 従業員区分 in the table, so its code is kept.
      for (int i = 0; i < kLedgerN; ++i)
        if (kLedgerFixed[i].offset >= 0) LedgerToHeader(h, kLedgerFixed[i], mi->Slot[i]);
      // The edited tax also replaces the calculated one, so the two agree after a save.
      h.IncomeTaxKeisan = h.IncomeTaxJisitu;
      LedgerCopy(h.Message, sizeof h.Message, mi->Message[0]);
      LedgerCopy(h.Message2, sizeof h.Message2, mi->Message[1]);
      h.UpdateYMD = stamp;
      StPZANINFO z{};
      z.PayYM = h.PayYM, z.ShainID = h.ShainID;
      const long pz = t->SearchPzanInfo(&z);
      if (pz < 0) return pz;
      if (pz > 0) {
        // Undoes the factor 100 from the load. Without an overtime record there is nowhere to keep
        // this value, so it is not written.
        z.SubstitutionDay = static_cast<int32_t>(mi->Slot[kLedgerDaitai] / 100);
        if (long r = t->UpdatePzanInfo(&z, 0); r < 0) return r;
      }
      if (long r = t->UpdatePhedInfo(&h, 0); r < 0) return r;
    }
    if (m < 1 || m > 12 || m_grid[m].empty()) return 0;
    for (int i = 0; i < static_cast<int>(m_grid[0].size()); ++i) {
      // Free cells are reached through the grid, so rows removed by FilterRows are not written.
      // The fixed values come from m_months and are saved whether their rows are shown or not.
      if (RowKindAt(i) != 2 || m_grid[m][static_cast<size_t>(i)] == &m_empty) continue;
      const auto* f = static_cast<const StLEDGERFREEINFO*>(m_grid[m][static_cast<size_t>(i)]);
      if (f->ItemKind == 1) {
        StT050KINCELL k{};
        k.PayYM = f->PayYM, k.ItemKind = f->DispKind;
        LedgerCopy(k.ItemID, sizeof k.ItemID, f->Code);
        LedgerCopy(k.ItemName, sizeof k.ItemName, f->Name);
        // The reverse of the conversion in ReadFreeGroups: times back from h.mm, counts divided by
        // 100.
        k.Value = f->DispKind == 6 ? LedgerHmToMinutes(f->Value) : static_cast<int32_t>(f->Value / 100);
        if (long r = a->UpdatePkinTable(shainId, stamp, &k); r < 0) return r;
      } else {
        StT050PAYCELL c{};
        c.PayYM = f->PayYM, c.ItemType = f->ItemKind, c.ItemKind = f->DispKind, c.Amount = f->Value;
        LedgerCopy(c.ItemID, sizeof c.ItemID, f->Code);
        LedgerCopy(c.ItemName, sizeof c.ItemName, f->Name);
        if (long r = a->UpdatePskjTable(shainId, stamp, &c); r < 0) return r;
      }
    }
    return 0;
  };
  if (long r = body(); r < 0) {
    a->RollbackTrans();
    return r;
  }
  return a->CommitOrRollbackTrans();
}

// ---- row selection

long ClT050Proc::SaveRowSelect() {
  try {
    // The copy is what FilterRows passes to ApplySaved. It has to be taken before the next load,
    // because ClearYear empties m_sel.
    m_savedSel = m_sel;
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

// Decides row by row what stays, then removes the rest from the loaded grid. Removed rows cannot
// be brought back by another call, so showing more rows needs ReadLedgerYear again.
long ClT050Proc::FilterRows(long shainId, int allItems, int withData) {
  const size_t n = m_grid[0].size();
  std::vector<StLEDGERROWSEL> sel(n);
  StSHEDINFO e{};
  long count = 0;
  long r = ClGyomuMgr::Instance()->GetShedInfo(&e, shainId, &count);
  t050060::RowSelection rule(allItems, withData);
  if (r >= 0) r = rule.ReadLayout(m_pAccess.get(), e.GroupID);
  if (r < 0) return r;  // shown by the caller; the rows stay unfiltered
  for (size_t i = 0; i < n; ++i) {
    StLEDGERROWSEL& s = sel[i];
    const int row = static_cast<int>(i);
    if (const StLEDGERROWINFO* d = FixedDefAt(row)) {
      LedgerCopy(s.Code, sizeof s.Code, d->Code), LedgerCopy(s.Label, sizeof s.Label, d->Label);
      s.DispKind = d->DispKind, s.Group = d->Group;
    } else {
      const auto* f = static_cast<const StLEDGERFREEINFO*>(m_grid[0][i]);
      LedgerCopy(s.Code, sizeof s.Code, f->Code), LedgerCopy(s.Label, sizeof s.Label, f->Name);
      s.DispKind = f->DispKind, s.Group = f->ItemKind;
    }
    rule.TakeLayoutOf(&s, s.Code);
    // Looks through the months until one has data.
    for (int m = 1; m <= 12 && !s.HasData; ++m) {
      if (m_grid[m].empty()) continue;
      void* cell = m_grid[m][i];
      if (FixedDefAt(row)) {
        const int k = s.DispKind;
        if (RowHiddenIn(m, row)) continue;
        int64_t v = 0;
        if (k != 11) std::memcpy(&v, cell, 8);
        // Code and message rows count as data in any month where they are not hidden, even when
        // zero or empty. Other fixed rows need a value other than 0.
        s.HasData = k == 8 || k == 9 || k == 10 || k == 11 || k == 14 || v != 0;
      } else if (cell != &m_empty) {
        s.HasData = static_cast<const StLEDGERFREEINFO*>(cell)->Value != 0;
      }
    }
    rule.Decide(&s);
  }
  // The company-side and breakdown health rows follow their employee rows.
  static const struct {
    const char* code;
    const char* follows;
  } kFollow[] = {{"130011", "13001"},        {"130012", "13001"},        {"130013", "13001"},
                 {"健康（事）", "13001"},     {"健保基本(事)", "13001"},   {"健保特定(事)", "13001"},
                 {"健保調整(事)", "13001"},   {"介護（事）", "13002"},     {"厚生（事）", "13003"},
                 {"基金（事）", "13004"}};
  for (StLEDGERROWSEL& s : sel)
    for (const auto& f : kFollow) {
      char centred[15];
      LedgerCopy(centred, sizeof centred, f.code);
      LedgerCentre(centred);
      // Company-side rows have no code and are matched by label, plain or centred, since
      // GetRowName may already have padded it. The test for an empty code keeps other rows with
      // such a label out.
      if (std::strcmp(s.Code, f.code) != 0 && !(s.Code[0] == 0 && (std::strcmp(s.Label, f.code) == 0 ||
                                                                   std::strcmp(s.Label, centred) == 0)))
        continue;
      // Takes the layout of the employee row and decides again, which replaces the decision made
      // in the first loop.
      rule.TakeLayoutOf(&s, f.follows);
      rule.Decide(&s);
    }
  rule.ApplySaved(&sel, m_savedSel);
  // Stored before any row is removed, so m_sel describes the full list and its indexes are not
  // those of the filtered grid.
  m_sel = sel;
  // Going from the last row up keeps the indexes of the rows still to be checked valid while
  // others are erased.
  for (size_t i = n; i-- > 0;) {
    if (sel[i].Selected) continue;
    for (auto& g : m_grid)
      if (!g.empty()) g.erase(g.begin() + static_cast<std::ptrdiff_t>(i));
    // Boundaries below the erased row move up by one. With a start at 11, erasing row 8 makes it
    // 10, while erasing row 11 leaves it, as the next row takes that place.
    for (int& s : m_start)
      if (s > static_cast<int>(i)) --s;
    for (int& s : m_fixedEnd)
      if (s > static_cast<int>(i)) --s;
  }
  FindSpecialRows();
  return 0;
}
