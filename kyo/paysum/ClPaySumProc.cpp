// The year-to-date table of one employee, the breakdown layout adjusters
// and the health-insurance breakdown text.
#include "ClPaySumProc.h"

#include <cstddef>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "win/cstring.h"
#include "wlib/conv.h"

namespace {

constexpr StPRNITEMID Id(const char* s) {
  StPRNITEMID r{};
  for (int i = 0; i < 8 && s[i]; ++i) r.szID[i] = s[i];
  return r;
}

struct Tables {
  StPRNITEMID p[ClPaySumProc::kKoujyoCount];
  StPRNITEMID b[ClPaySumProc::kKoujyoCount];
};

constexpr Tables MakeTables() {
  Tables t{};
  const char* pay[] = {"13001", "13002", "13003", "13004", "13005", "SUM_K1", "SUM_K2", "13006", "13007"};
  const char* bonus[] = {"23001", "23002", "23003", "23004", "23005", "SUM_K1", "SUM_K2", "SPACE", "23006"};
  for (int i = 0; i < ClPaySumProc::kKoujyoCount; ++i) {
    const char* last = i == ClPaySumProc::kKoujyoCount - 1 ? "SUM_K3" : "FREE";
    t.p[i] = Id(i < 9 ? pay[i] : last);
    t.b[i] = Id(i < 9 ? bonus[i] : last);
  }
  return t;
}
constexpr Tables kTables = MakeTables();

long NextMonth(long k) { return (k / 100 + (k % 100) / 12) * 100 + 1 + (k % 100) % 12; }

void AddMoney(StPAYSUMPAY& to, const StPAYSUMPAY& from) {
  to.cyTaxation.int64 += from.cyTaxation.int64;
  to.cyShaho.int64 += from.cyShaho.int64;
  to.cyIncomeTax.int64 += from.cyIncomeTax.int64;
}

DATE PcldPayDate(const StPCLDINFO& cal, long month) {
  if (month < 1 || month > 12) return 0;
  DATE d = 0;
  std::memcpy(&d, reinterpret_cast<const char*>(&cal) + offsetof(StPCLDINFO, PayDate1) + 8 * (month - 1), 8);
  return d;
}

DATE BcldPayDate(const StBCLDINFO& cal, int round) {
  const DATE d[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  return round >= 1 && round <= 5 ? d[round - 1] : 0;
}

// Which breakdown lines a company shows, and their codes, in a mode.
struct Breakdown {
  bool basic = false, specific = false, adjust = false;
  const char* codes[3] = {};
  int count() const { return basic + specific + adjust; }
};

Breakdown BreakdownOf(const StCOMPINFO& comp, long mode) {
  Breakdown b;
  if (comp.SpecType != 0) {
    b.basic = b.specific = true;
    b.adjust = mode == 0 ? comp.PayAdjustRateShain != 0 : mode == 1 ? comp.BonusAdjustRateShain != 0 : true;
  }
  const bool pay = mode == 0;
  b.codes[0] = pay ? "130011" : "230011";
  b.codes[1] = pay ? "130012" : "230012";
  b.codes[2] = pay ? "130013" : "230013";
  return b;
}

bool IsHealth(const char* s) { return std::strcmp(s, "13001") == 0 || std::strcmp(s, "23001") == 0; }

}  // namespace

const StPRNITEMID (&ClPaySumProc::l_PrnKoujyoTblIniP)[kKoujyoCount] = kTables.p;
const StPRNITEMID (&ClPaySumProc::l_PrnKoujyoTblIniB)[kKoujyoCount] = kTables.b;

ClPaySumProc::ClPaySumProc() : m_pKoujyoTbl(m_KoujyoTbl) {}

ClPaySumProc::~ClPaySumProc() = default;

long ClPaySumProc::SetPayYM(long ym) {
  if (!m_bCompKept) {
    StCOMPINFO read{};
    const long r = ClTblAcr::Instance()->SearchCompInfo(&read);
    if (r < 0) return r;
    if (r == 0) return -10336;
    m_KeptComp = read;
    m_bCompKept = m_bKeepComp;
  }
  const StCOMPINFO& comp = m_KeptComp;
  const long y = ym / 100, m = ym % 100, t = comp.NenchoPayType;
  long first = m_lFirstYM, base = y;
  if (m_lPayBonus == 0) {
    if (t == 0) first = y * 100 + 1;
    else if (t == 1) first = m == 12 ? y * 100 + 12 : (y - 1) * 100 + 12;
    else if (t == 2) first = m == 1 ? (y - 1) * 100 + 2 : y * 100 + 2;
    if (t == 1 && m == 12) base = y + 1;
    if (t == 2 && m == 1) base = y - 1;
  } else {
    if (t == 0) first = y * 100 + 1;
    else if (t == 1) first = (y - 1) * 100 + 12;
    else if (t == 2) first = y * 100 + 2;
  }
  m_lFirstYM = first;
  m_lLastYM = (first / 100 + (first % 100 + 10) / 12) * 100 + 1 + (first % 100 + 10) % 12;
  m_lFirstBonus = base * 100 + 1;
  m_lLastBonus = base * 100 + 5;
  return 0;
}

int ClPaySumProc::MonthSlot(long k) const {
  const long s = (k / 100 * 12 + k % 100) - (m_lFirstYM / 100 * 12 + m_lFirstYM % 100);
  return s >= 0 && s < 12 ? static_cast<int>(s) : -1;
}

int ClPaySumProc::BonusSlot(long k) const {
  const long s = (k / 100 * 5 + k % 100) - (m_lFirstBonus / 100 * 5 + m_lFirstBonus % 100);
  return s >= 0 && s < 5 ? static_cast<int>(s) : -1;
}

long ClPaySumProc::CalcSum(long employee) { return CalcSum(employee, nullptr, nullptr); }

long ClPaySumProc::CalcSum(long employee, const std::vector<StPAYSUMPAY>* held, const std::vector<StPAYSUMPAY>* heldBonus) {
  m_Sum = StPAYSUMSUM{};
  StPAYSUMPAY pay[12] = {}, bonus[5] = {};
  // As many as the summary's read would give, the first ones.
  auto take = [](const std::vector<StPAYSUMPAY>& from, StPAYSUMPAY* to, size_t max) {
    for (size_t i = 0; i < from.size() && i < max; ++i) to[i] = from[i];
  };
  if (held) take(*held, pay, 12);
  else if (long r = m_Access.GetPaySummary(employee, m_lFirstYM, m_lLastYM, pay, 12)) return r;
  if (heldBonus) take(*heldBonus, bonus, 5);
  else if (long r = m_Access.GetBonusSummary(employee, m_lFirstBonus, m_lLastBonus, bonus, 5)) return r;
  for (const StPAYSUMPAY& p : pay)
    if (int s = MonthSlot(p.lKey); s >= 0) m_Sum.Pay[s] = p;
  for (const StPAYSUMPAY& b : bonus)
    if (int s = BonusSlot(b.lKey); s >= 0) m_Sum.Bonus[s] = b;
  if (long r = SetPayday()) return r;
  SumUp();
  return 0;
}

long ClPaySumProc::SetPayday() {
  for (DATE& d : m_dPayDate) d = 0;
  long lastGroup = -1, lastYear = -1;
  StPCLDINFO cal{};
  long k = m_lFirstYM;
  for (int i = 0; i < 12; ++i, k = NextMonth(k)) {
    const long group = m_Sum.Pay[i].lGroup;
    if (group == 0) continue;
    if (group != lastGroup || k / 100 != lastYear) {
      if (long r = GetPcldInfo(cal, group, k / 100)) return r;
      lastGroup = group, lastYear = k / 100;
    }
    m_dPayDate[i] = PcldPayDate(cal, k % 100);
  }
  return SetBonusday();
}

long ClPaySumProc::SetBonusday() {
  StBCLDINFO cal{};
  if (long r = GetBcldInfo(cal, m_lFirstBonus / 100)) return r;
  for (int j = 0; j < 5; ++j) m_dBonusDate[j] = BcldPayDate(cal, j + 1);
  return 0;
}

long ClPaySumProc::GetPcldInfo(StPCLDINFO& rec, long group, long year) {
  for (const StPCLDINFO& c : m_PcldCache)
    if (c.GroupId == group && c.CurrentPayYear == year) {
      rec = c;
      return 0;
    }
  // A year without a calendar leaves the record zero: its dates never count.
  rec = StPCLDINFO{};
  long found = 0;
  const long r = ClGyomuMgr::Instance()->GetPcldInfo(&rec, group, year, &found);
  if (r == 0 && found) m_PcldCache.push_back(rec);
  if (r == 0 && !found) rec = StPCLDINFO{};
  return r;
}

long ClPaySumProc::GetBcldInfo(StBCLDINFO& rec, long year) {
  for (const StBCLDINFO& c : m_BcldCache)
    if (c.ShoriYear == year) {
      rec = c;
      return 0;
    }
  rec = StBCLDINFO{};
  long found = 0;
  const long r = ClGyomuMgr::Instance()->GetBcldInfo(&rec, year, &found);
  if (r == 0 && found) m_BcldCache.push_back(rec);
  if (r == 0 && !found) rec = StBCLDINFO{};
  return r;
}

void ClPaySumProc::SumUp() {
  StPAYSUMPAY run{};
  for (int i = 0; i < 12; ++i) {
    AddMoney(run, m_Sum.Pay[i]);
    m_Sum.PaySum[i] = run;
  }
  run = StPAYSUMPAY{};
  for (int j = 0; j < 5; ++j) {
    AddMoney(run, m_Sum.Bonus[j]);
    m_Sum.BonusSum[j] = run;
  }
}

StPAYSUMPAY ClPaySumProc::GetSumAt(long key) {
  StPAYSUMPAY r{};
  if (m_lPayBonus == 0) {
    const int i = MonthSlot(key);
    if (i < 0) return r;
    r = m_Sum.PaySum[i];
    const DATE at = m_dPayDate[i];
    int last = -1;
    for (int j = 0; j < 5; ++j)
      if (at != 0 && m_dBonusDate[j] != 0 && m_dBonusDate[j] <= at) last = j;
    if (last >= 0) AddMoney(r, m_Sum.BonusSum[last]);
  } else {
    const int j = BonusSlot(key);
    if (j < 0) return r;
    r = m_Sum.BonusSum[j];
    const DATE at = m_dBonusDate[j];
    int last = -1;
    for (int i = 0; i < 12; ++i)
      if (at != 0 && m_dPayDate[i] != 0 && m_dPayDate[i] <= at) last = i;
    if (last >= 0) AddMoney(r, m_Sum.PaySum[last]);
    r.lKey = r.lGroup = 0;
  }
  return r;
}

StPAYSUMPAY ClPaySumProc::GetSumPayAt(long key) {
  if (m_lPayBonus == 0) {
    const int i = MonthSlot(key);
    return i < 0 ? StPAYSUMPAY{} : m_Sum.Pay[i];
  }
  const int j = BonusSlot(key);
  return j < 0 ? StPAYSUMPAY{} : m_Sum.Bonus[j];
}

long ClPaySumProc::RecalcSum(long ym, StPHEDINFO& head) {
  const int i = MonthSlot(ym);
  if (i < 0) return 0;
  StPAYSUMPAY& s = m_Sum.Pay[i];
  s.cyTaxation.int64 = head.ShikyuKinTaxationTotal;
  s.cyShaho.int64 = head.ShakaihokenTotalShain;
  s.cyIncomeTax.int64 = head.IncomeTaxJisitu;
  SumUp();
  if (head.GroupID != s.lGroup) {
    StPCLDINFO cal{};
    if (long r = GetPcldInfo(cal, head.GroupID, ym / 100)) return r;
    m_dPayDate[i] = PcldPayDate(cal, ym % 100);
  }
  return 0;
}

long ClPaySumProc::RecalcSum(long yc, StBHEDINFO& head) {
  const int j = BonusSlot(yc);
  if (j < 0) return 0;
  StPAYSUMPAY& s = m_Sum.Bonus[j];
  s.cyTaxation.int64 = head.ShikyuKinTaxationTotal;
  s.cyShaho.int64 = head.ShakaihokenTotalShain;
  s.cyIncomeTax.int64 = head.IncomeTaxJisitu;
  SumUp();
  return 0;
}

long ClPaySumProc::RecalcSum(long key, StPAYSUMPAY& rec) {
  if (m_lPayBonus == 0) {
    if (int i = MonthSlot(key); i >= 0) m_Sum.Pay[i] = rec;
  } else if (int j = BonusSlot(key); j >= 0) {
    m_Sum.Bonus[j] = rec;
  }
  SumUp();
  return 0;
}

BOOL ClPaySumProc::AdjustMeisaiLayout(StCOMPINFO& comp, StMLAYINFO& layout) {
  static_assert(offsetof(StMLAYINFO, Kojo15) == offsetof(StMLAYINFO, Kojo1) + 14 * 9, "deduction slots in a row");
  constexpr int kSlots = 15, kW = 9;
  char (*slot)[kW] = reinterpret_cast<char (*)[kW]>(layout.Kojo1);
  auto empty = [&](int i) { return slot[i][0] == '\0'; };
  int h = -1;
  for (int i = 0; i < kSlots && h < 0; ++i)
    if (IsHealth(slot[i])) h = i;
  if (h < 0) return TRUE;
  const Breakdown b = BreakdownOf(comp, m_lPayBonus);
  int free = 0;
  for (int i = 0; i < kSlots; ++i) free += empty(i);
  if (free < b.count()) return FALSE;
  for (int n = 0; n < b.count(); ++n) {
    // The longest run of empty slots; scanning downwards, a later equal
    // run does not replace a higher one.
    int bestTop = -1, bestLen = 0;
    for (int i = kSlots - 1; i >= 0;) {
      if (!empty(i)) {
        --i;
        continue;
      }
      int top = i;
      while (i >= 0 && empty(i)) --i;
      const int len = top - i;
      if (len > bestLen) bestLen = len, bestTop = top;
    }
    const int low = bestTop - bestLen + 1;
    if (low > h) {
      // Shift the slots after the health code into the run's first slot.
      for (int i = low; i > h + 1; --i) std::memcpy(slot[i], slot[i - 1], kW);
      std::memset(slot[h + 1], 0, kW);
      std::strcpy(slot[h + 1], "*");
    } else {
      for (int i = bestTop; i < h; ++i) std::memcpy(slot[i], slot[i + 1], kW);
      std::memset(slot[h], 0, kW);
      std::strcpy(slot[h], "*");
      --h;
    }
  }
  const bool on[3] = {b.basic, b.specific, b.adjust};
  int pos = h + 1;
  for (int k = 0; k < 3 && pos < kSlots; ++k) {
    if (!on[k] || std::strcmp(slot[pos], "*") != 0) continue;
    std::memset(slot[pos], 0, kW);
    std::strcpy(slot[pos], b.codes[k]);
    ++pos;
  }
  return TRUE;
}

void ClPaySumProc::AdjustIchiranLayout(long keep, StCOMPINFO& comp) {
  m_lKoujyoCount = kKoujyoCount;
  std::memcpy(m_KoujyoTbl, m_lPayBonus == 0 ? l_PrnKoujyoTblIniP : l_PrnKoujyoTblIniB, sizeof m_KoujyoTbl);
  const Breakdown b = BreakdownOf(comp, m_lPayBonus);
  const int n = b.count();
  if (keep != 0 || n == 0) return;
  int h = -1;  // counted from 1
  for (int e = 1; e <= kKoujyoCount && h < 0; ++e)
    if (IsHealth(m_KoujyoTbl[e - 1].szID)) h = e;
  if (h < 0) return;
  for (int e = kKoujyoCount - 1; e >= h + n + 1; --e) m_KoujyoTbl[e - 1] = m_KoujyoTbl[e - n - 1];
  const bool on[3] = {b.basic, b.specific, b.adjust};
  int e = h + 1;
  for (int k = 0; k < 3; ++k)
    if (on[k] && e < kKoujyoCount) m_KoujyoTbl[(e++) - 1] = Id(b.codes[k]);
}

void ClPaySumProc::GetKenpoStr(StCOMPINFO& comp, StPHEDINFO& head, long flags, CString& title, CString& text) {
  int64_t basic = head.HealthBaseKinShain, spec = head.HealthSpecKinShain, adj = head.HealthAdjustKinShain;
  if (flags != 0) {
    if (head.KenpoKinShain != 0) flags = 0;
    else basic = spec = adj = 0;
  }
  GetKenpoStr(comp, "基本保険料", "特定保険料", "調整保険料", basic, spec, adj, flags, title, text);
}

void ClPaySumProc::GetKenpoStr(StCOMPINFO& comp, StBHEDINFO& head, long flags, CString& title, CString& text) {
  int64_t basic = head.HealthBaseKinShain, spec = head.HealthSpecKinShain, adj = head.HealthAdjustKinShain;
  if (flags != 0) {
    if (head.KenpoKinShain != 0) flags = 0;
    else basic = spec = adj = 0;
  }
  GetKenpoStr(comp, "基本保険料", "特定保険料", "調整保険料", basic, spec, adj, flags, title, text);
}

void ClPaySumProc::GetKenpoStr(StCOMPINFO& comp, const char* label1, const char* label2, const char* label3,
                               int64_t basic, int64_t specific, int64_t adjust, long flags, CString& title,
                               CString& text) {
  const Breakdown b = BreakdownOf(comp, m_lPayBonus);
  const bool on[3] = {b.basic, b.specific, b.adjust};
  const char* labels[3] = {label1, label2, label3};
  const int64_t amounts[3] = {basic, specific, adjust};
  CConv conv;
  CString lines;
  for (int k = 0; k < 3; ++k) {
    if (!on[k]) continue;
    CY cy;
    cy.int64 = amounts[k];
    CString amount, label;
    conv.ConvCYtoStr(amount, cy, 9, 0);
    const bool zero = amounts[k] == 0;
    if (!(zero && (flags & 1))) label.Format("%s:", labels[k] ? labels[k] : "");
    if (zero && (flags & 2)) amount = "           ";
    if (!lines.IsEmpty()) lines += " ";
    lines += label + amount + "円";
  }
  title = "健康保険料(一般保険料)の内訳";
  text = "[" + lines + "]";
}
