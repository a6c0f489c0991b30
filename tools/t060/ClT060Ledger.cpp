// The past bonus ledger's grid model (see ClT060Proc.h): the fixed rows of
// a bonus header, their cell texts and edit rules, the load of a year and
// the write-back of a payment. Ledger units: amounts as stored, codes and
// dependants x 10,000, the tax rate x 10 (three decimals), the standard
// bonus amounts in thousands of yen.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClT060Proc.h"
#include "common/T050060RowSel.h"
#include "common/ClT050Access.h"
#include "ClTblAcr.h"
#include "LedgerDb.h"
#include "common/T050060Copy.h"
#include "common/T050060Items.h"
#include "common/T050060Names.h"
#include "common/T050060Year.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "win/oledate.h"

namespace {

// How a row's slot is taken from and written back to the header.
enum T060Conv : uint8_t { kT060LcCy, kT060LcCode, kT060LcRate, kT060LcThousand, kT060LcRuikei, kT060LcMsg1, kT060LcMsg2 };

struct T060Fixed {
  const char* text;  // item code, or the label of a label row
  bool code;
  int16_t dec, range;
  int32_t disp, group;
  int16_t offset;  // in StBHEDINFO; -1 none
  T060Conv conv;
};

#define T060_CODE(c, r, col) {c, true, 0, r, 0, 0, static_cast<int16_t>(offsetof(StBHEDINFO, col)), kT060LcCy}
#define T060_LABEL(l, d, r, k, g, col, cv) {l, false, d, r, k, g, static_cast<int16_t>(offsetof(StBHEDINFO, col)), cv}
#define T060_NONE(l, d, r, k, g, cv) {l, false, d, r, k, g, -1, cv}

// G1, the special-insurance row, G3-G10: 52 rows.
constexpr T060Fixed kT060Fixed[] = {
    T060_CODE("22001", 3, BonusKin),
    T060_LABEL("特保対象額", 0, 4, 2, 2, TokubetuHokenTaishou, kT060LcCy),
    T060_LABEL("労保対象額", 0, 4, 2, 2, RoudouhokenTaishouTotal, kT060LcCy),
    T060_LABEL("課税支給計", 0, 4, 2, 2, ShikyuKinTaxationTotal, kT060LcCy),
    T060_LABEL("非税支給計", 0, 4, 2, 2, ShikyuKinTaxFreeTotal, kT060LcCy),
    T060_LABEL("支給合計", 0, 4, 2, 2, ShikyuKinTotal, kT060LcCy),
    T060_CODE("23001", 4, KenpoKinShain), T060_CODE("230011", 4, HealthBaseKinShain),
    T060_CODE("230012", 4, HealthSpecKinShain), T060_CODE("230013", 4, HealthAdjustKinShain),
    T060_CODE("23002", 4, KaigoKinShain), T060_CODE("23003", 4, KoseiKinShain),
    T060_CODE("23004", 4, KikinKinShain), T060_CODE("23005", 4, KoyoKinShain),
    T060_LABEL("社保（個）計", 0, 4, 2, 3, ShakaihokenTotalShain, kT060LcCy),
    T060_LABEL("課税対象額", 0, 4, 2, 3, TaxTaishou, kT060LcCy),
    T060_CODE("23006", 4, IncomeTaxJisitu),
    T060_LABEL("健康（事）", 0, 4, 2, 3, KenpoKinCompany, kT060LcCy),
    T060_LABEL("健保基本(事)", 0, 4, 2, 3, HealthBaseKinCompany, kT060LcCy),
    T060_LABEL("健保特定(事)", 0, 4, 2, 3, HealthSpecKinCompany, kT060LcCy),
    T060_LABEL("健保調整(事)", 0, 4, 2, 3, HealthAdjustKinCompany, kT060LcCy),
    T060_LABEL("介護（事）", 0, 4, 2, 3, KaigoKinCompany, kT060LcCy),
    T060_LABEL("厚生（事）", 0, 4, 2, 3, KoseiKinCompany, kT060LcCy),
    T060_LABEL("基金（事）", 0, 4, 2, 3, KikinKinCompany, kT060LcCy),
    T060_LABEL("控除合計", 0, 4, 2, 3, KojoTotalKin, kT060LcCy),
    // G9.
    T060_LABEL("前回端数", 0, 4, 2, 4, PrevHasuKin, kT060LcCy), T060_LABEL("今回端数", 0, 4, 2, 4, CurrentHasuKin, kT060LcCy),
    T060_LABEL("年末調整額", 0, 4, 2, 4, NenchoGaku, kT060LcCy),
    T060_LABEL("その他合計", 0, 4, 2, 4, SonotaKinTotal, kT060LcCy),
    T060_LABEL("差引支給額", 0, 4, 2, 4, KojogoShikyuKin, kT060LcCy),
    T060_LABEL("実支給額", 0, 3, 2, 4, JitsuShikyuKin, kT060LcCy),
    T060_LABEL("振込金額１", 0, 3, 2, 4, FurikomiKin1, kT060LcCy),
    T060_LABEL("振込金額２", 0, 3, 2, 4, FurikomiKin2, kT060LcCy),
    T060_LABEL("振込金額３", 0, 3, 2, 4, FurikomiKin3, kT060LcCy),
    T060_LABEL("振込合計", 0, 3, 2, 4, FurikomiTotalKin, kT060LcCy),
    T060_LABEL("現金支給額", 0, 3, 2, 4, PayGenkinKin, kT060LcCy),
    T060_LABEL("現物支給額", 0, 3, 2, 4, GenbutsuTotal, kT060LcCy),
    T060_LABEL("扶養等の数", 0, 6, 7, 4, FuyoCount, kT060LcCode),
    T060_NONE("課税支給累計", 0, 4, 2, 4, kT060LcRuikei), T060_NONE("社保控除累計", 0, 4, 2, 4, kT060LcRuikei),
    T060_NONE("所得税累計", 0, 4, 2, 4, kT060LcRuikei),
    T060_LABEL("賞与税率", 3, 10, 8, 4, TaxRate, kT060LcRate),
    T060_LABEL("健保標準（千）", 0, 6, 2, 4, KenpoStandardBonusKin, kT060LcThousand),
    T060_LABEL("厚年標準（千）", 0, 8, 2, 4, KoseiStandardBonusKin, kT060LcThousand),
    T060_LABEL("従業員区分", 0, 99, 11, 4, ShainType, kT060LcCode),
    T060_LABEL("従業員(種別)", 0, 99, 14, 4, ShainType, kT060LcCode),
    T060_LABEL("健康保険区分", 0, 99, 9, 4, KenpoType, kT060LcCode),
    T060_LABEL("厚生年金区分", 0, 99, 9, 4, KoseiType, kT060LcCode),
    T060_LABEL("雇用保険区分", 0, 99, 10, 4, KoyoType, kT060LcCode),
    T060_LABEL("労災保険区分", 0, 99, 12, 4, ShahoShokiboCompany, kT060LcCy),
    // G10.
    T060_NONE("個人ﾒｯｾｰｼﾞ1", 40, 10, 13, 4, kT060LcMsg1), T060_NONE("個人ﾒｯｾｰｼﾞ2", 40, 10, 13, 4, kT060LcMsg2)};
constexpr int kT060FixedCount = sizeof kT060Fixed / sizeof kT060Fixed[0];
static_assert(kT060FixedCount == 52);
constexpr int kT060Tokuho = 1, kT060KenpoJi = 17, kT060Ruikei0 = 38;
static_assert(kT060Fixed[kT060Ruikei0].conv == kT060LcRuikei && kT060Fixed[kT060Ruikei0 + 2].conv == kT060LcRuikei &&
              kT060Fixed[kT060Ruikei0 + 3].conv == kT060LcRate);

const struct {
  const char* code;
  const char* label;
} kT060OwnLabels[] = {{"23001", "健康（個）"},   {"230011", "健保基本(個)"}, {"230012", "健保特定(個)"},
                      {"230013", "健保調整(個)"}, {"23002", "介護（個）"},     {"23003", "厚生（個）"},
                      {"23004", "基金（個）"},     {"23005", "雇用（個）"}};

// Free groups: attendance kinds 4-6, payment classes 1-3, deduction 1-3,
// with their decimals and range.
const struct {
  int kind, cls;
  int16_t dec, range;
} kT060FreeGroups[9] = {{4, 0, 2, 0}, {5, 0, 2, 9}, {6, 0, 2, 2}, {2, 1, 0, 4}, {2, 2, 0, 4},
                        {2, 3, 0, 4}, {3, 1, 0, 4}, {3, 2, 0, 4}, {3, 3, 0, 4}};
constexpr int kT060KojoTotal = 24;
// The classification rows the window's lists address (ClT060Proc.h).
static_assert(kT060Fixed[44].disp == 11 && kT060Fixed[45].disp == 14 && kT060Fixed[46].disp == 9 &&
              kT060Fixed[47].disp == 9 && kT060Fixed[48].disp == 10 && kT060Fixed[49].disp == 12 &&
              kT060Fixed[50].conv == kT060LcMsg1);
static_assert(kT060Fixed[3].offset == offsetof(StBHEDINFO, ShikyuKinTaxationTotal) &&
              kT060Fixed[14].offset == offsetof(StBHEDINFO, ShakaihokenTotalShain) &&
              kT060Fixed[16].offset == offsetof(StBHEDINFO, IncomeTaxJisitu));

int64_t T060FromHeader(const StBHEDINFO& h, const T060Fixed& f) {
  const char* p = reinterpret_cast<const char*>(&h) + f.offset;
  int32_t i = 0;
  int64_t c = 0;
  switch (f.conv) {
    case kT060LcCy: std::memcpy(&c, p, 8); return c;
    case kT060LcThousand: std::memcpy(&c, p, 8); return c / 1000;
    case kT060LcCode: std::memcpy(&i, p, 4); return int64_t{i} * 10000;
    // The rate is kept in millionths, as the bonus calculation stores it:
    // 102,100 is 10.210 percent, which as currency is the same number.
    case kT060LcRate: std::memcpy(&i, p, 4); return int64_t{i};
    default: return 0;
  }
}

void T060ToHeader(StBHEDINFO& h, const T060Fixed& f, int64_t v) {
  char* p = reinterpret_cast<char*>(&h) + f.offset;
  int32_t i = 0;
  switch (f.conv) {
    case kT060LcCy: std::memcpy(p, &v, 8); return;
    case kT060LcThousand: v *= 1000; std::memcpy(p, &v, 8); return;
    case kT060LcCode: i = static_cast<int32_t>(v / 10000); std::memcpy(p, &i, 4); return;
    case kT060LcRate: i = static_cast<int32_t>(v); std::memcpy(p, &i, 4); return;
    default: return;
  }
}

// The edit range of a class in ledger units; a class above 10 sets none.
bool T060RangeOf(int range, int64_t* lo, int64_t* hi) {
  static const int64_t kHi[11] = {310000,   990000,   7435900,  9999999990000LL, 9999999990000LL, 9999900,
                                  99990000, 20000000, 15000000, 99990000,        9999990};
  *lo = *hi = 0;
  if (range < 0 || range > 10) return false;
  *lo = range == 4 ? -999999990000LL : 0;
  *hi = kHi[range];
  return true;
}

void T060Centre(char* label) {
  const size_t n = std::strlen(label);
  if (n >= 14) return;
  char buf[15];
  const size_t lead = (14 - n) / 2;
  std::memset(buf, ' ', 14);
  std::memcpy(buf + lead, label, n);
  buf[14] = 0;
  std::memcpy(label, buf, 15);
}

}  // namespace

long ClT060Proc::BuildRows() {
  m_rows.clear();
  m_rowSource.clear();
  std::vector<StT050KOUMOKUROW> master;
  if (long r = t050060::ReadItemRows(m_pAccess.get(), kT060Fixed, &master); r < 0) return r;
  StT050KOUMOKUROW k23001{};
  for (int i = 0; i < kT060FixedCount; ++i) {
    if (i == kT060Tokuho && m_year >= 2004) continue;
    const T060Fixed& f = kT060Fixed[i];
    StLEDGERROWINFO d{};
    d.RowKind = 1, d.Decimals = f.dec, d.Range = f.range;
    if (!f.code) {
      d.Group = f.group, d.DispKind = f.disp;
      std::snprintf(d.Label, sizeof d.Label, "%s", f.text);
    } else {
      std::snprintf(d.Code, sizeof d.Code, "%s", f.text);
      StT050KOUMOKUROW k{};
      if (std::strlen(f.text) == 6) {
        k = k23001;  // the health breakdown rows are 23001's
      } else {
        k = t050060::FindItem(master, f.text);
        if (std::strcmp(f.text, "23001") == 0) k23001 = k;
      }
      // A code missing from the master still shows, as money of its group.
      d.Group = k.One ? k.ItemType : f.text[1] - '0';
      d.DispKind = k.One ? k.ItemKind : 1;
      std::snprintf(d.Label, sizeof d.Label, "%s", k.One ? k.ItemName : f.text);
      for (const auto& o : kT060OwnLabels)
        if (std::strcmp(o.code, f.text) == 0) std::snprintf(d.Label, sizeof d.Label, "%s", o.label);
    }
    m_rows.push_back(d);
    m_rowSource.push_back(i);
  }
  return 0;
}

long ClT060Proc::ReadLedgerYear(int* count, long shainId, long year) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  *count = 0;
  m_bonus.clear();
  m_year = year;
  if (long r = BuildRows(); r < 0) return r;
  // The calendar read once: its payment count now, held from where the
  // load reads it.
  int n = 0;
  StBCLDINFO calendar{};
  if (long r = ReadBonusCount(year, &calendar, &n); r < 0) return r;
  std::vector<StBHEDINFO> headers;
  if (!m_shain.empty()) {
    if (long r = t050060::ReadYearRecords("kwen_sp_T060_ReadBhedYear", shainId, year * 100 + 1, year * 100 + 5,
                                               &headers);
        r < 0)
      return r;
    for (const StBHEDINFO& h : headers) {
      StT060BONUSINFO b{};
      b.ShoriYearCount = h.ShoriYearCount;
      for (int i = 0; i < kT060FixedCount; ++i)
        if (kT060Fixed[i].offset >= 0) b.Slot[i] = T060FromHeader(h, kT060Fixed[i]);
      std::snprintf(b.Message[0], 61, "%s", h.Message);
      std::snprintf(b.Message[1], 61, "%s", h.Message2);
      m_bonus.push_back(b);
    }
  }
  for (auto& g : m_freeRows) g.clear();
  if (!m_bonus.empty())
    if (long r = ReadFreeRows(shainId); r < 0) return r;
  AssembleRows();
  m_calendar = calendar;
  *count = n;
  if (m_shain.empty()) return 0;
  return SetRuikeiRows(shainId, headers);
}

long ClT060Proc::ReadFreeRows(long shainId) {
  ClT060Access* a = m_pAccess.get();
  const long first = m_year * 100 + 1, last = m_year * 100 + 5;
  // A row of group g: rows come by code, then round: one ledger row per code.
  auto take = [&](int g, const char* itemId, const char* itemName, int32_t yc, int32_t itemKind, int64_t v) {
    const auto& fg = kT060FreeGroups[g];
    std::vector<FreeRow>& out = m_freeRows[g];
    char code[9] = {}, name[13] = {};
    std::memcpy(code, itemId, 9), std::memcpy(name, itemName, 13);
    code[8] = 0, name[12] = 0;
    const int payment = yc % 100;
    if (payment < 1 || payment > 5) return;
    if (out.empty() || std::strcmp(out.back().def.Code, code) != 0) {
      FreeRow fr{};
      fr.def.RowKind = 2, fr.def.ItemKind = g < 3 ? 1 : itemKind, fr.def.Decimals = fg.dec, fr.def.Range = fg.range;
      fr.def.DispKind = g < 3 ? fg.kind : 1;
      fr.kind = g < 3 ? fg.kind : fg.cls;
      std::snprintf(fr.def.Code, sizeof fr.def.Code, "%s", code);
      std::snprintf(fr.def.Name, sizeof fr.def.Name, "%s", name);
      out.push_back(fr);
    }
    out.back().value[payment] = v;
    out.back().has[payment] = true;
  };
  auto groupOf = [](int from, int to, auto match) {
    for (int g = from; g < to; ++g)
      if (match(kT060FreeGroups[g])) return g;
    return -1;
  };
  // Every kind's rows in one read a table, each row to its group.
  int rows = 0;
  long r = a->GetFreeKintaiYear(&rows, shainId, first, last);
  if (r < 0) return r;
  for (int i = 0; i < rows; ++i) {
    StT060FREEKINROW k{};
    if ((r = a->GetFreeKintaiRow(sizeof k, reinterpret_cast<char*>(&k), i)) != 0) return r < 0 ? r : -10017;
    const int g = groupOf(0, 3, [&](const auto& fg) { return fg.kind == k.ItemKind; });
    if (g >= 0)
      take(g, k.ItemID, k.ItemName, k.ShoriYearCount, k.ItemKind,
           k.ItemKind == 6 ? CConvertTime::ConvMinute2Hour(k.Value) : int64_t{k.Value} * 100);
  }
  if ((r = a->GetFreeShikyuKojoYear(&rows, shainId, first, last)) < 0) return r;
  for (int i = 0; i < rows; ++i) {
    StT050FREESKJROW f{};
    if ((r = a->GetFreeShikyuKojoRow(sizeof f, reinterpret_cast<char*>(&f), i)) != 0) return r < 0 ? r : -10017;
    const int g = groupOf(3, 9, [&](const auto& fg) { return fg.kind == f.ItemType && fg.cls == f.ItemKind; });
    if (g >= 0) take(g, f.ItemID, f.ItemName, f.PayYM, f.ItemType, f.Amount);
  }
  return 0;
}

void ClT060Proc::AssembleRows() {
  std::vector<StLEDGERROWINFO> fixed;
  std::vector<int> fixedSrc;
  fixed.swap(m_rows);
  fixedSrc.swap(m_rowSource);
  int freeIndex = 0;
  auto addFree = [&](int from, int to) {
    for (int g = from; g <= to; ++g)
      for (FreeRow& f : m_freeRows[g]) {
        StLEDGERROWINFO d{};
        d.RowKind = 2, d.DispKind = f.def.DispKind, d.Group = f.def.ItemKind, d.Decimals = f.def.Decimals;
        d.Range = f.def.Range;
        std::snprintf(d.Code, sizeof d.Code, "%s", f.def.Code);
        std::snprintf(d.Label, sizeof d.Label, "%s", f.def.Name);
        m_rows.push_back(d);
        m_rowSource.push_back(-1 - freeIndex++);
      }
  };
  // Attendance before 22001, payments after it, deductions before 控除合計.
  addFree(0, 2);
  for (size_t i = 0; i < fixed.size(); ++i) {
    if (fixedSrc[i] == kT060KojoTotal) addFree(6, 8);
    m_rows.push_back(fixed[i]);
    m_rowSource.push_back(fixedSrc[i]);
    if (fixedSrc[i] == 0) addFree(3, 5);
  }
}

ClT060Proc::FreeRow* ClT060Proc::FreeAt(int row) {
  const int src = m_rowSource.at(static_cast<size_t>(row));
  if (src >= 0) return nullptr;
  int k = -1 - src;
  for (auto& g : m_freeRows) {
    if (k < static_cast<int>(g.size())) return &g[static_cast<size_t>(k)];
    k -= static_cast<int>(g.size());
  }
  return nullptr;
}

long ClT060Proc::SetRuikeiRows(long shainId, const std::vector<StBHEDINFO>& headers) {
  m_sum.SetPayBonus(1);
  if (long r = m_sum.SetPayYM(m_year * 100 + 1); r != 0) return r;
  // A bonus window of the loaded year takes its rounds from the headers read.
  long r = 0;
  if (m_sum.GetFirstBonus() < m_year * 100 + 1 || m_sum.GetLastBonus() > m_year * 100 + 5) {
    r = m_sum.CalcSum(shainId);
  } else {
    const std::vector<StPAYSUMPAY> bonus = t050060::SummaryRows(
        headers, [](const StBHEDINFO& h) { return long{h.ShoriYearCount}; }, m_sum.GetFirstBonus(),
        m_sum.GetLastBonus());
    r = m_sum.CalcSum(shainId, nullptr, &bonus);
  }
  if (r != 0) return r;
  FillRuikeiRows();
  return 0;
}

void ClT060Proc::FillRuikeiRows() {
  for (StT060BONUSINFO& b : m_bonus) {
    const StPAYSUMPAY p = m_sum.GetSumAt(b.ShoriYearCount);
    b.Slot[kT060Ruikei0] = p.cyTaxation.int64;
    b.Slot[kT060Ruikei0 + 1] = p.cyShaho.int64;
    b.Slot[kT060Ruikei0 + 2] = p.cyIncomeTax.int64;
  }
}

long ClT060Proc::RecalcBonus(long yearCount) {
  const int payment = static_cast<int>(yearCount % 100);
  StT060BONUSINFO* b = payment >= 1 && payment <= 5 ? BonusAt(payment) : nullptr;
  if (!b || yearCount / 100 != m_year) return 0;
  StPAYSUMPAY p = m_sum.GetSumPayAt(yearCount);
  // 課税支給計, 社保（個）計 and 23006 of the payment as typed.
  p.cyTaxation.int64 = b->Slot[3], p.cyShaho.int64 = b->Slot[14], p.cyIncomeTax.int64 = b->Slot[16];
  if (long r = m_sum.RecalcSum(yearCount, p); r < 0) return r;
  FillRuikeiRows();
  return 0;
}

StT060BONUSINFO* ClT060Proc::BonusAt(int payment) {
  for (StT060BONUSINFO& b : m_bonus)
    if (b.ShoriYearCount == m_year * 100 + payment) return &b;
  return nullptr;
}

const StT060BONUSINFO* ClT060Proc::BonusOf(int payment) const {
  return const_cast<ClT060Proc*>(this)->BonusAt(payment);
}

int ClT060Proc::GetRowCount(int column) const {
  if (column == 0) return static_cast<int>(m_rows.size());
  return BonusOf(column) ? static_cast<int>(m_rows.size()) : 0;
}

const char* ClT060Proc::GetRowName(int row) {
  char* label = m_rows.at(static_cast<size_t>(row)).Label;
  T060Centre(label);
  return label;
}

int ClT060Proc::RowOfFixed(int fixed) const {
  for (size_t i = 0; i < m_rowSource.size(); ++i)
    if (m_rowSource[i] == fixed) return static_cast<int>(i);
  return -1;
}

long ClT060Proc::GetCellValue(int payment, int row, int64_t** value, long, int* dispKind) {
  if (value) *value = nullptr;
  StT060BONUSINFO* b = BonusAt(payment);
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return 0;
  const int src = m_rowSource[static_cast<size_t>(row)];
  if (dispKind) *dispKind = m_rows[static_cast<size_t>(row)].DispKind;
  if (b && src >= 0 && kT060Fixed[src].conv != kT060LcMsg1 && kT060Fixed[src].conv != kT060LcMsg2 && value)
    *value = &b->Slot[src];
  return Editable(payment) ? 1 : 0;
}

bool ClT060Proc::Editable(int payment) const { return m_year * 100 + payment < m_latestYC; }

bool ClT060Proc::CompanyHealthHidden(int payment, int row) const {
  const int src = m_rowSource[static_cast<size_t>(row)];
  if (src < kT060KenpoJi || src > kT060KenpoJi + 3) return false;
  DATE paid = 0;
  GetBonusInfo(payment, nullptr, &paid);
  DATE cut = 0;
  wp::PartsToDate(2003, 4, 1, 0, 0, 0, &cut);
  return paid < cut;
}

char* ClT060Proc::GetCellTextSlot(int payment, int row) {
  StT060BONUSINFO* b = BonusAt(payment);
  const int src = m_rowSource.at(static_cast<size_t>(row));
  if (!b || src < 0) return nullptr;
  const T060Conv c = kT060Fixed[src].conv;
  return c == kT060LcMsg1 ? b->Message[0] : c == kT060LcMsg2 ? b->Message[1] : nullptr;
}

void ClT060Proc::GetCellText(int payment, int row, char* text, int size) {
  if (!text || size <= 0) return;
  text[0] = 0;
  StT060BONUSINFO* b = BonusAt(payment);
  if (!b || CompanyHealthHidden(payment, row)) return;
  const int src = m_rowSource.at(static_cast<size_t>(row));
  const int disp = m_rows[static_cast<size_t>(row)].DispKind;
  CConv conv;
  CY cy;
  if (src >= 0) {
    cy.int64 = b->Slot[src];
  } else {
    const FreeRow* f = FreeAt(row);
    if (!f || !f->has[payment]) return;
    cy.int64 = f->value[payment];
  }
  const int64_t code = cy.int64 / 10000;
  char buf[128] = {};
  switch (disp) {
    case 1: case 2: case 3: case 7: conv.ConvCYtoStr(buf, cy, 9, 0); break;
    case 4: case 5: conv.CommaStr(buf, cy, 2); break;
    case 6: CConvertTime::ConvertTime(buf, cy, 9, false, 0); break;
    case 8: conv.CommaStr(buf, cy, 3); break;
    case 9: std::snprintf(buf, sizeof buf, "%s", code == 0 ? "なし　　　　" : code == 1 ? "計算　　　　" : ""); break;
    case 10:
      std::snprintf(buf, sizeof buf, "%s",
                    code == 0 ? "なし　　　　" : code == 1 ? "計算　　　　" : code == 2 ? "高年齢者　　" : "");
      break;
    case 11: if (code >= 1 && code <= 8) std::snprintf(buf, sizeof buf, " %s", t050060::kShainTypeNames[code - 1]); break;
    case 14: if (code >= 1 && code <= 8) std::snprintf(buf, sizeof buf, " %s", t050060::kShainKindNames[code - 1]); break;
    case 12: std::snprintf(buf, sizeof buf, "%s", code != 0 ? "受ける　　　" : "受けない　　"); break;
    case 13: std::snprintf(buf, sizeof buf, " %.38s", GetCellTextSlot(payment, row)); break;
    default: break;
  }
  std::snprintf(text, static_cast<size_t>(size), "%s", buf);
}

void ClT060Proc::GetCellAttr(int payment, int row, StLEDGERCELLATTR* attr, int64_t** value) {
  if (!attr) return;
  *attr = {};
  if (value) *value = nullptr;
  StT060BONUSINFO* b = BonusAt(payment);
  if (!b || !Editable(payment) || CompanyHealthHidden(payment, row)) return;
  const int src = m_rowSource.at(static_cast<size_t>(row));
  const StLEDGERROWINFO& d = m_rows[static_cast<size_t>(row)];
  FreeRow* f = FreeAt(row);
  if (src < 0 && (!f || !f->has[payment])) return;
  if (src >= 0 && kT060Fixed[src].conv == kT060LcRuikei) return;
  // Choices are the window's lists, not the numeric editor.
  if (d.DispKind == 9 || d.DispKind == 10 || d.DispKind == 11 || d.DispKind == 12 || d.DispKind == 14) return;
  attr->Editable = 1, attr->Decimals = d.Decimals;
  // Through copies: the packed record's fields are not aligned for a pointer.
  int64_t lo = 0, hi = 0;
  T060RangeOf(d.Range, &lo, &hi);
  attr->Min = lo, attr->Max = hi;
  attr->Time = d.DispKind == 6 ? 1 : 0;
  attr->Text = d.DispKind == 13 ? 1 : 0;
  if (value && !attr->Text) *value = src >= 0 ? &b->Slot[src] : &f->value[payment];
}

long ClT060Proc::UpdateBonus(long shainId, long yearCount) {
  if (!m_pAccess) return -10008;
  StT060BONUSINFO* b = BonusAt(static_cast<int>(yearCount % 100));
  if (!b || yearCount / 100 != m_year) return -27506;
  return t050060::InTransaction(m_pAccess.get(), [&]() -> long {
    StBHEDINFO h{};
    h.ShoriYearCount = static_cast<int32_t>(yearCount), h.ShainID = static_cast<int32_t>(shainId);
    const long found = ClTblAcr::Instance()->SearchBhedInfo(&h);
    if (found < 0) return found;
    if (found == 0) return -27506;
    // 従業員(種別) follows 従業員区分, so its code is the one written.
    for (int i = 0; i < kT060FixedCount; ++i)
      if (kT060Fixed[i].offset >= 0 && (i != kT060Tokuho || m_year < 2004)) T060ToHeader(h, kT060Fixed[i], b->Slot[i]);
    h.IncomeTaxKeisan = h.IncomeTaxJisitu;
    std::snprintf(h.Message, sizeof h.Message, "%s", b->Message[0]);
    std::snprintf(h.Message2, sizeof h.Message2, "%s", b->Message[1]);
    const DATE stamp = ledgerdb::Now();
    h.UpdateYMD = stamp;
    if (long r = ClTblAcr::Instance()->UpdateBhedInfo(&h, 0); r < 0) return r;
    const int payment = static_cast<int>(yearCount % 100);
    for (int g = 0; g < 9; ++g)
      for (const FreeRow& f : m_freeRows[g]) {
        if (!f.has[payment]) continue;
        long r = 0;
        if (g < 3) {
          StT050KINCELL k{};
          k.PayYM = static_cast<int32_t>(yearCount), k.ItemKind = f.kind;
          std::snprintf(k.ItemID, sizeof k.ItemID, "%s", f.def.Code);
          std::snprintf(k.ItemName, sizeof k.ItemName, "%s", f.def.Name);
          k.Value = f.kind == 6 ? static_cast<int32_t>(CConvertTime::ConvHour2Minute(f.value[payment]))
                                : static_cast<int32_t>(f.value[payment] / 100);
          r = m_pAccess->UpdateBkinTable(shainId, stamp, &k);
        } else {
          StT050PAYCELL c{};
          c.PayYM = static_cast<int32_t>(yearCount), c.ItemType = f.def.ItemKind, c.ItemKind = f.kind;
          c.Amount = f.value[payment];
          std::snprintf(c.ItemID, sizeof c.ItemID, "%s", f.def.Code);
          std::snprintf(c.ItemName, sizeof c.ItemName, "%s", f.def.Name);
          r = m_pAccess->UpdateBskjTable(shainId, stamp, &c);
        }
        if (r < 0) return r;
      }
    return 0;
  });
}

// ---- row selection

namespace {

// A label as defined, without the blanks that centre it.
std::string T060Trimmed(const char* label) {
  std::string t(label);
  const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

}  // namespace

long ClT060Proc::SaveRowSelect() {
  try {
    m_savedSel = m_sel;
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

long ClT060Proc::FilterRows(long, int allItems, int withData) {
  // The bonus items' layout is the company's (group 0).
  ClT050Access layoutAccess;
  t050060::RowSelection rule(allItems, withData);
  if (long r = rule.ReadLayout(&layoutAccess, 0); r < 0) return r;  // the rows stay unfiltered
  const size_t n = m_rows.size();
  std::vector<StLEDGERROWSEL> sel(n);
  for (size_t i = 0; i < n; ++i) {
    StLEDGERROWSEL& s = sel[i];
    const StLEDGERROWINFO& d = m_rows[i];
    std::snprintf(s.Code, sizeof s.Code, "%s", d.Code);
    std::snprintf(s.Label, sizeof s.Label, "%s", T060Trimmed(d.Label).c_str());
    s.DispKind = d.DispKind, s.Group = d.Group;
    rule.TakeLayoutOf(&s, s.Code);
    const int k = d.DispKind;
    s.HasData = k == 9 || k == 10 || k == 11 || k == 12 || k == 13 || k == 14;
    const int src = m_rowSource[i];
    const FreeRow* f = src < 0 ? FreeAt(static_cast<int>(i)) : nullptr;
    for (const StT060BONUSINFO& b : m_bonus) {
      if (s.HasData) break;
      const int payment = b.ShoriYearCount % 100;
      if (src >= 0) s.HasData = !CompanyHealthHidden(payment, static_cast<int>(i)) && b.Slot[src] != 0;
      else s.HasData = f && payment >= 1 && payment <= 5 && f->has[payment] && f->value[payment] != 0;
    }
    rule.Decide(&s);
  }
  // The breakdown and company-side health rows follow their employee rows.
  static const struct {
    const char* label;
    const char* follows;
  } kFollow[] = {{"健保基本(個)", "23001"}, {"健保特定(個)", "23001"}, {"健保調整(個)", "23001"},
                 {"健康（事）", "23001"},   {"健保基本(事)", "23001"}, {"健保特定(事)", "23001"},
                 {"健保調整(事)", "23001"}, {"介護（事）", "23002"},   {"厚生（事）", "23003"},
                 {"基金（事）", "23004"}};
  for (StLEDGERROWSEL& s : sel)
    for (const auto& f : kFollow)
      if (std::strcmp(s.Label, f.label) == 0) {
        rule.TakeLayoutOf(&s, f.follows);
        rule.Decide(&s);
      }
  rule.ApplySaved(&sel, m_savedSel);
  m_sel = sel;
  for (size_t i = n; i-- > 0;)
    if (!sel[i].Selected) {
      m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
      m_rowSource.erase(m_rowSource.begin() + static_cast<std::ptrdiff_t>(i));
    }
  return 0;
}
