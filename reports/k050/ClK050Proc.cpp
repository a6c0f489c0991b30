// The wage ledger's tally. The item list is built block by block in the
// ledger's fixed order; look-up by code goes through an index kept with
// it (the first entry in list order, as a scan from the start finds).
// An employee's table is filled month by month from the pay headers and
// their item rows, then payment by payment from the bonus headers.
#include "ClK050Proc.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "ClGyomuMgr.h"
#include "ClK050Access.h"
#include "K050PrintState.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

const char* const kK050Fixed4[] = {"11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008"};
const char* const kK050Fixed5[] = {"11009", "11010", "11011"};
const char* const kK050Fixed6[] = {"11012", "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11020"};

struct K050Summary {
  const char* code;
  const char* name;
};
const K050Summary kK050Summary[] = {
    {"課税支給", "課税支給計"}, {"非税支給", "非税支給計"}, {"支給合計", "支給合計"},   {"社保合計", "社保合計"},
    {"課税対象", "課税対象額"}, {"控除合計", "控除合計"},   {"90001", "前回端数"},     {"90002", "今回端数"},
    {"90003", "年末調整額"},   {"90004", "差引支給額"},   {"90005", "実支給額"},     {"90006", "振込合計"},
    {"90007", "現金支給額"},   {"90008", "現物支給額"}};

const char* K050SummaryName(const char* code) {
  for (const K050Summary& s : kK050Summary)
    if (std::strcmp(s.code, code) == 0) return s.name;
  return "";
}

// Variable items at most per group: salary, bonus.
constexpr long kK050Limits[3][2] = {{50, 20}, {115, 26}, {110, 40}};

std::vector<std::string> K050Codes(std::initializer_list<const char*> codes) {
  return std::vector<std::string>(codes.begin(), codes.end());
}
template <size_t N>
std::vector<std::string> K050Codes(const char* const (&codes)[N]) {
  return std::vector<std::string>(codes, codes + N);
}

}  // namespace

ClK050Proc::ClK050Proc() = default;
ClK050Proc::~ClK050Proc() = default;

long ClK050Proc::Init() {
  m_acc.reset(new (std::nothrow) ClK050Access());
  return m_acc ? 0 : -10000;
}

int64_t ClK050Proc::ToHourMinute(int64_t v) { return CConvertTime::ConvMinute2Hour(static_cast<LONG>(v)); }

int64_t ClK050Proc::AddTime(int64_t total, int64_t t) {
  const int64_t s = (((total / 10000) * 60 + (total / 100) % 100) * 100 + t) * 100;
  return (s / 10000 / 60) * 10000 + ((s / 10000) % 60) * 100;
}

long ClK050Proc::ReadData(long, const StK050SYUKEIINFO* cond, long* count) {
  if (!cond || !count || !m_acc) return -10007;
  *count = 0;
  m_bonus = false;
  m_cond = *cond;
  if (long r = m_acc->GetKaisyaInfo(&m_kaisya); r < 0) return r;
  m_codes[0] = m_codes[1] = m_codes[2] = 0;
  if (m_cond.Bumon) {
    StBUMNINFO b{};
    long n = 0;
    if (ClGyomuMgr::Instance()->GetBumnInfo(&b, m_cond.Bumon, &n) >= 0 && n > 0)
      m_codes[0] = b.DaiIchiCode, m_codes[1] = b.ChuIchiCode, m_codes[2] = b.ShoIchiCode;
  }
  // The employee query keeps the conditions the counts read.
  long r = m_acc->ReadSyainData(&m_cond, m_codes, &m_shainCount);
  if (r < 0) return r;
  char flags[23];
  long rows = 0;
  if ((r = m_acc->GetDataCount(flags, &m_cond, m_codes, &rows)) < 0) return r;
  m_data = rows >= 1;
  *count = m_shainCount;
  return MakeColumns();
}

long ClK050Proc::MakeColumns() {
  std::memset(m_used, 0, sizeof m_used);
  std::memset(m_key, 0, sizeof m_key);
  std::memset(m_month, 0, sizeof m_month);
  m_usedCount = 0;
  m_first = m_last = 0;
  long latest = 0, earliest = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &earliest); r < 0) return r;
  const long end = long(m_cond.EndYear) * 100 + m_cond.EndMonth;
  long y = m_cond.StartYear, m = m_cond.StartMonth;
  for (int k = 0; k < 12 && y * 100 + m <= end; ++k) {
    const long ym = y * 100 + m;
    if (ym >= earliest && ym <= latest && m >= 1 && m <= 12) m_used[k] = true, m_key[k] = m_month[k] = int32_t(ym);
    if (m >= 12) ++y, m = 1;
    else ++m;
  }
  const long lo = long(m_cond.BonusStartYear) * 10000 + m_cond.BonusStartMonth * 100 + 1;
  const long hi = long(m_cond.BonusEndYear) * 10000 + m_cond.BonusEndMonth * 100 + 31;
  int slot = 12;
  for (long by = m_cond.BonusStartYear; by <= m_cond.BonusEndYear && slot < 22; ++by) {
    const long r = m_acc->ReadSyouyoSiharai(by);
    if (r < 0) return r;
    if (r == 1) continue;  // no calendar that year: the kept dates are another year's
    for (int n = 0; n < 5 && slot < 22; ++n) {
      const long d = m_acc->SiharaiDates()[n];
      if (d == 0 || d < lo || d > hi) continue;
      m_used[slot] = true;
      m_key[slot] = int32_t(by * 100 + n + 1);
      m_month[slot] = int32_t(d / 100);
      if (!m_first) m_first = m_key[slot];
      m_last = m_key[slot];
      ++slot;
      m_bonus = true;
    }
  }
  for (int i = 0; i < 22; ++i) m_usedCount += m_used[i];
  return 0;
}

void ClK050Proc::Push(const char* code, const char* name, bool found, long kind) {
  StK050ITEM it{};
  std::snprintf(it.Code, sizeof it.Code, "%s", code);
  const size_t len = std::strlen(name);
  if (len < 14) {
    const size_t pad = (14 - len) / 2;
    std::memset(it.Name, ' ', 14);
    std::memcpy(it.Name + pad, name, len);
  } else {
    std::snprintf(it.Name, sizeof it.Name, "%s", name);
  }
  it.Found = found ? 1 : 0;
  it.Kind = int32_t(kind);
  m_index[it.Code].push_back(long(m_items.size()));
  m_items.push_back(it);
  m_groupOf.push_back(m_group);
}

long ClK050Proc::Names(bool bonus, const char* family, long from, long to, long kind, std::vector<std::string>* out) {
  long n = 0;
  if (long r = m_acc->ReadRowsName(bonus, family, from, to, kind, &n); r < 0) return r;
  const int f = std::strcmp(family, "kin") == 0 ? 0 : std::strcmp(family, "sku") == 0 ? 1 : 2;
  const ClK050Access::Slot slot = ClK050Access::Slot((bonus ? ClK050Access::kBkinNames : ClK050Access::kPkinNames) + f);
  for (long i = 0; i < n; ++i) {
    char code[9] = {};
    if (long r = m_acc->GetCacheData(slot, i, code, sizeof code); r < 0) return r;
    out->push_back(code);
  }
  return 0;
}

// Adds a block's codes; variable blocks count against the group's room
// of their side and are cut to it.
long ClK050Proc::AddBlock(int group, const std::vector<std::string>& codes, long kind, bool variable, bool bonus,
                          long* room, long* truncated, const char* nowFamily) {
  size_t take = codes.size();
  if (variable && group < 3) {
    long& left = room[bonus ? 1 : 0];
    if (long(take) > left) take = size_t(left < 0 ? 0 : left), *truncated = 1;
    left -= long(take);
  }
  for (size_t i = 0; i < take; ++i) {
    if (m_items.size() >= size_t(kK050MaxItems)) return *truncated = 1, 0;
    const char* code = codes[i].c_str();
    StK050ITEMITEM master{};
    long n = 0;
    if (long r = m_acc->GetItemItem(&master, code, &n); r < 0) return r;
    if (n > 0) {
      Push(code, master.ItemName, true, kind);
    } else if (!variable) {
      Push(code, "", false, kind);
    } else {
      char now[13] = {};
      if (long r = m_acc->GetNowItem(bonus, nowFamily, now, code); r < 0) return r;
      Push(code, (std::string("*") + now).c_str(), false, kind);
    }
  }
  (void)group;
  return 0;
}

long ClK050Proc::MakeItemList(long, long, long start, long end, long* count, long* truncated) {
  if (!count || !truncated || !m_acc) return -10007;
  *truncated = 0;
  m_items.clear();
  m_index.clear();
  m_groupOf.clear();
  const long bf = m_first, bl = m_last;
  long room[2];
  std::vector<std::string> v;
  auto var = [&](int group, bool bonus, const char* fam, long kind) -> long {
    if (bonus && !m_bonus) return 0;
    v.clear();
    if (long r = Names(bonus, fam, bonus ? bf : start, bonus ? bl : end, kind, &v); r < 0) return r;
    return AddBlock(group, v, kind, true, bonus, room, truncated, fam);
  };
  auto fixed = [&](int group, const std::vector<std::string>& codes, long kind) {
    return AddBlock(group, codes, kind, false, false, room, truncated, "");
  };
  auto summary = [&](std::initializer_list<const char*> codes) {
    for (const char* c : codes) Push(c, K050SummaryName(c), false, 0);
  };
  long r = 0;
  // Attendance.
  m_group = 1;
  room[0] = kK050Limits[0][0], room[1] = kK050Limits[0][1];
  if ((r = fixed(0, K050Codes(kK050Fixed4), 4)) || (r = var(0, false, "kin", 4)) || (r = fixed(0, K050Codes(kK050Fixed5), 5)) ||
      (r = var(0, false, "kin", 5)) || (r = fixed(0, K050Codes(kK050Fixed6), 6)) || (r = var(0, false, "kin", 6)) ||
      (r = var(0, true, "kin", 4)) || (r = var(0, true, "kin", 5)) || (r = var(0, true, "kin", 6)))
    return r;
  // Payments.
  m_group = 2;
  room[0] = kK050Limits[1][0], room[1] = kK050Limits[1][1];
  if ((r = fixed(1, K050Codes({"12001"}), 1)) || (m_bonus && (r = fixed(1, K050Codes({"22001"}), 1))) ||
      (r = var(1, false, "sku", 1)) || (r = var(1, true, "sku", 1)) ||
      (r = fixed(1, K050Codes({"12015", "12016", "12017", "12018", "12019", "12020"}), 1)) ||
      (r = fixed(1, K050Codes({"12002", "12003"}), 1)) || (r = var(1, false, "sku", 2)) || (r = var(1, true, "sku", 2)) ||
      (r = fixed(1, K050Codes({"12006", "12007", "12008", "12009", "12010", "12011", "12012", "12013", "12014"}), 2)) ||
      (r = var(1, false, "sku", 3)) || (r = var(1, true, "sku", 3)))
    return r;
  summary({"課税支給", "非税支給", "支給合計"});
  // Deductions.
  m_group = 3;
  room[0] = kK050Limits[2][0], room[1] = kK050Limits[2][1];
  if ((r = fixed(2, K050Codes({"13001", "13002", "13003", "13004", "13005"}), 2))) return r;
  summary({"社保合計", "課税対象"});
  if ((r = fixed(2, K050Codes({"13006", "13007"}), 2))) return r;
  for (long kind = 1; kind <= 3; ++kind)
    if ((r = var(2, false, "koj", kind)) || (r = var(2, true, "koj", kind))) return r;
  summary({"控除合計"});
  // Other items.
  m_group = 4;
  summary({"90001", "90002", "90003", "90004", "90005", "90006", "90007", "90008"});
  *count = long(m_items.size());
  return 0;
}

long ClK050Proc::FindItem(const char* code, long kind) const {
  if (!code) return -1;
  const auto it = m_index.find(code);
  if (it == m_index.end()) return -1;
  for (long i : it->second)
    if (kind == 0 || m_items[size_t(i)].Kind == kind) return i;
  return -1;
}

const StK050ITEM* ClK050Proc::GetItem(long index) const {
  return index >= 0 && index < long(m_items.size()) ? &m_items[size_t(index)] : nullptr;
}

namespace {

int32_t K050LineYmd(double d) { return static_cast<int32_t>(wp::DateToYmdOr(d, 18991230)); }

}  // namespace

long ClK050Proc::GetSyainInfo(StK050SYAINLINE* line, long row) {
  if (!line || !m_acc) return -10007;
  std::memset(line, 0, sizeof *line);
  StK050SYAININFO s{};
  if (long r = m_acc->GetSyainData(&s, row); r < 0) return r;
  std::snprintf(line->Code, sizeof line->Code, "%06d", s.ShainCode);
  std::memcpy(line->Name, s.Name, sizeof line->Name);
  line->Col5 = s.Col5, line->Sex = s.Sex;
  std::memcpy(line->Col7, s.Col7, sizeof line->Col7);
  std::memcpy(line->Col8, s.Col8, sizeof line->Col8);
  line->NyushaYMD = K050LineYmd(s.NyushaYMD);
  if (s.Col9) std::snprintf(line->Col9, sizeof line->Col9, "%d", s.Col9);
  line->TaishokuYMD = K050LineYmd(s.TaishokuYMD);
  std::memcpy(line->Col14, s.Col14, sizeof line->Col14);
  std::memcpy(line->Col15, s.Col15, sizeof line->Col15);
  std::memcpy(line->Col16, s.Col16, sizeof line->Col16);
  return 0;
}

long ClK050Proc::GetSyainID(char* name, long* code, long row) {
  if (!name || !code || !m_acc) return -10007;
  StK050SYAININFO s{};
  if (long r = m_acc->GetSyainData(&s, row); r < 0) return r;
  std::memcpy(name, s.Name, sizeof s.Name);
  *code = s.ShainCode;
  return 0;
}

long ClK050Proc::GetSyoyoFlag(long* flag) const {
  if (!flag) return -10007;
  *flag = m_bonus;
  return 0;
}

void ClK050Proc::Add(StK050TABLE* t, int col, long idx, int64_t v, int i, int d, bool time, int64_t raw, int totalDigits) {
  StK050COLUMN& c = t->Col[col];
  StK050COLUMN& tot = t->Col[kK050Total];
  const char* code = m_items[size_t(idx)].Code;
  std::memcpy(c.Codes[idx], code, 9);
  if (!tot.Codes[idx][0]) std::memcpy(tot.Codes[idx], code, 9);
  c.Values[idx] = v;
  c.IntDigits[idx] = uint8_t(i), c.DecDigits[idx] = uint8_t(d);
  tot.Values[idx] = time ? AddTime(tot.Values[idx], raw) : tot.Values[idx] + v;
  tot.IntDigits[idx] = uint8_t(totalDigits ? totalDigits : i), tot.DecDigits[idx] = uint8_t(d);
}

long ClK050Proc::AddFixed(StK050TABLE* t, int col, const char* code, int64_t v, int i, int d) {
  const long idx = FindItem(code, 0);
  if (idx >= 0) Add(t, col, idx, v, i, d, false, 0, 0);
  return idx;
}

// The item rows of a month (a payment) into column col: its attendance
// rows, then its payments, then its deductions, each in code order.
void ClK050Proc::AddRows(StK050TABLE* t, int col, long period, const std::vector<StK050YEARKIN>& kin,
                         const std::vector<StK050YEARSKJ>& skj) {
  const auto kinAt = std::lower_bound(kin.begin(), kin.end(), period,
                                      [](const StK050YEARKIN& k, long p) { return k.Period < p; });
  for (auto k = kinAt; k != kin.end() && k->Period == period; ++k) {
    const long idx = FindItem(k->ItemCode, k->ItemKind);
    if (idx < 0) continue;  // cut by a limit
    if (k->ItemKind == 6) Add(t, col, idx, ToHourMinute(k->Value), 5, 2, true, k->Value, 0);
    else Add(t, col, idx, int64_t(k->Value) * 100, 4, 2, false, 0, k->ItemKind == 5 ? 8 : 0);
  }
  const auto skjAt = std::lower_bound(skj.begin(), skj.end(), period,
                                      [](const StK050YEARSKJ& s, long p) { return s.Period < p; });
  for (int type : {2, 3})
    for (auto s = skjAt; s != skj.end() && s->Period == period; ++s) {
      if (s->ItemType != type) continue;
      const long idx = FindItem(s->ItemCode, s->ItemKind);
      if (idx >= 0) Add(t, col, idx, s->Kin, 11, 0, false, 0, 0);
    }
}

long ClK050Proc::GetSyainData(StK050TABLE* t, long e, long* used) {
  if (!t || !used || !m_acc) return -10007;
  *used = m_usedCount;
  std::memset(t, 0, sizeof *t);
  if (!m_data) return 0;
  const long start = long(m_cond.StartYear) * 100 + m_cond.StartMonth, end = long(m_cond.EndYear) * 100 + m_cond.EndMonth;
  long n = 0, r = 0;
  if ((r = m_acc->ReadPhedInfo(e, start, end, &n)) < 0) return r;
  std::vector<StK050PHEDINFO> pay(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i)
    if ((r = m_acc->GetCacheData(ClK050Access::kPhed, i, &pay[size_t(i)], sizeof pay[0])) < 0) return r;
  // The range's item rows in two reads, dealt to the months by period.
  std::vector<StK050YEARKIN> kin;
  std::vector<StK050YEARSKJ> skj;
  if (n > 0 && ((r = m_acc->ReadKinRange(false, e, start, end, &kin)) < 0 ||
                (r = m_acc->ReadSkjRange(false, e, start, end, &skj)) < 0))
    return r;
  for (const StK050PHEDINFO& h : pay) {
    const long slot = (h.PayYM / 100 - m_cond.StartYear) * 12 + h.PayYM % 100 - m_cond.StartMonth;
    // A month outside the processed range has no column: it adds nothing to the total either.
    if (slot < 0 || slot > 11 || !m_used[slot]) continue;
    const int c = int(slot);
    for (int k = 0; k < 8; ++k) AddFixed(t, c, kK050Fixed4[k], int64_t(h.Kintai[k]) * 100, 4, 2);
    // 11009, 11010, 11011 sit in the header's columns 12, 11, 10.
    for (int k = 0; k < 3; ++k) AddFixed(t, c, kK050Fixed5[k], int64_t(h.Kintai[10 - k]) * 100, 4, 2);
    for (int k = 0; k < 9; ++k) {
      const long idx = FindItem(kK050Fixed6[k], 0);
      if (idx >= 0) Add(t, c, idx, ToHourMinute(h.Kintai[11 + k]), 5, 2, true, h.Kintai[11 + k], 0);
    }
    const char* const pays[] = {"12001", "12002", "12003", "12006", "12007", "12008", "12009", "12010", "12011",
                                "12012", "12013", "12014", "12015", "12016", "12017", "12018", "12019", "12020",
                                "課税支給", "非税支給", "支給合計"};
    for (int k = 0; k < 21; ++k) AddFixed(t, c, pays[k], h.Kin[k], 11, 0);
    AddFixed(t, c, "13001", h.Kin[21] + h.Levy, 11, 0);
    const char* const deds[] = {"13002", "13003", "13004", "13005", "社保合計", "課税対象", "13006", "13007", "控除合計",
                                "90001", "90002", "90003"};
    for (int k = 0; k < 12; ++k) AddFixed(t, c, deds[k], h.Kin[22 + k], 11, 0);
    for (int k = 0; k < 5; ++k) AddFixed(t, c, kK050Summary[9 + k].code, h.Kin[35 + k], 11, 0);
    AddRows(t, c, h.PayYM, kin, skj);
  }
  if (!m_first) return 0;
  if ((r = m_acc->ReadBhedInfo(e, m_first, m_last, &n)) < 0) return r;
  std::vector<StK050BHEDINFO> bon(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i)
    if ((r = m_acc->GetCacheData(ClK050Access::kBhed, i, &bon[size_t(i)], sizeof bon[0])) < 0) return r;
  if (n > 0 && ((r = m_acc->ReadKinRange(true, e, m_first, m_last, &kin)) < 0 ||
                (r = m_acc->ReadSkjRange(true, e, m_first, m_last, &skj)) < 0))
    return r;
  for (const StK050BHEDINFO& h : bon) {
    int c = -1;
    for (int s = 12; s < 22; ++s)
      if (m_used[s] && m_key[s] == h.Key) c = s;
    if (c < 0) continue;
    AddRows(t, c, h.Key, kin, skj);
    const char* const first[] = {"22001", "課税支給", "非税支給", "支給合計"};
    for (int k = 0; k < 4; ++k) AddFixed(t, c, first[k], h.Kin[k], 11, 0);
    AddFixed(t, c, "13001", h.Kin[4] + h.Levy, 11, 0);
    const char* const deds[] = {"13002", "13003", "13004", "13005", "社保合計", "課税対象", "13006", "控除合計",
                                "90001", "90002", "90003"};
    for (int k = 0; k < 11; ++k) AddFixed(t, c, deds[k], h.Kin[5 + k], 11, 0);
    for (int k = 0; k < 5; ++k) AddFixed(t, c, kK050Summary[9 + k].code, h.Kin[17 + k], 11, 0);
    // No bonus value for 13007: its code only, the cell stays blank.
    if (const long idx = FindItem("13007", 0); idx >= 0) std::memcpy(t->Col[c].Codes[idx], "13007", 6);
  }
  return 0;
}

namespace {

// The codes of a kept list (code first in each row of `size` bytes).
long K050CodeSet(ClK050Access* acc, ClK050Access::Slot slot, long n, long size,
                 std::unordered_map<std::string, int32_t>* out) {
  std::vector<char> row(static_cast<size_t>(size));
  for (long i = 0; i < n; ++i) {
    std::fill(row.begin(), row.end(), 0);
    if (long r = acc->GetCacheData(slot, i, row.data(), size); r < 0) return r;
    int32_t flag = 0;
    if (size > 9) std::memcpy(&flag, row.data() + 9, 4);
    out->emplace(std::string(row.data()), flag);
  }
  return 0;
}

}  // namespace

long ClK050Proc::MakeListRows(const StK050SYUKEIINFO* cond, long shainCount, long itemCount) {
  if (!cond || !m_acc) return -10007;
  const long m = std::min<long>(itemCount, long(m_items.size()));
  m_rows.assign(static_cast<size_t>(m < 0 ? 0 : m), StK050LISTROW{});
  const long start = long(cond->StartYear) * 100 + cond->StartMonth, end = long(cond->EndYear) * 100 + cond->EndMonth;
  std::unordered_map<std::string, int32_t> group, paySet, bonusSet, payUsed, bonusUsed;
  long n = 0, r = 0;
  if (cond->Group) {
    if ((r = m_acc->ReadGroupItemInfo(cond->Group, &n)) < 0 ||
        (r = K050CodeSet(m_acc.get(), ClK050Access::kGroupItem, n, 13, &group)) < 0)
      return r;
  } else {
    if ((r = m_acc->ReadGroupItemInfoNoSelect(0, &n)) < 0 ||
        (r = K050CodeSet(m_acc.get(), ClK050Access::kNoSelect0, n, 9, &paySet)) < 0 ||
        (r = m_acc->ReadGroupItemInfoNoSelect(1, &n)) < 0 ||
        (r = K050CodeSet(m_acc.get(), ClK050Access::kNoSelect1, n, 9, &bonusSet)) < 0)
      return r;
  }
  if ((r = m_acc->ReadPkinRowsNameSelectGroup(cond->Group, start, end, &n)) < 0 ||
      (r = K050CodeSet(m_acc.get(), ClK050Access::kPkinGroup, n, 9, &payUsed)) < 0 ||
      (r = m_acc->ReadPskjRowsNameSelectGroup(cond->Group, start, end, &n)) < 0 ||
      (r = K050CodeSet(m_acc.get(), ClK050Access::kPskjGroup, n, 9, &payUsed)) < 0 ||
      (r = m_acc->ReadBkinRowsNameAll(start, end, &n)) < 0 ||
      (r = K050CodeSet(m_acc.get(), ClK050Access::kBkinAll, n, 9, &bonusUsed)) < 0 ||
      (r = m_acc->ReadBskjRowsNameAll(start, end, &n)) < 0 ||
      (r = K050CodeSet(m_acc.get(), ClK050Access::kBskjAll, n, 9, &bonusUsed)) < 0)
    return r;
  for (long i = 0; i < m; ++i) {
    StK050LISTROW& row = m_rows[size_t(i)];
    const StK050ITEM& it = m_items[size_t(i)];
    std::memcpy(row.Code, it.Code, sizeof row.Code);
    std::snprintf(row.Name, sizeof row.Name, "%s", it.Name);
    row.Kind = it.Kind;
    row.Group = m_groupOf[size_t(i)];
    const std::string code = it.Code;
    if (row.Group == 4 || it.Kind == 0) row.Usage = 2, row.Bonus = 1;  // summary and other items
    if (cond->Group) {
      if (const auto g = group.find(code); g != group.end()) {
        row.Usage = std::max(row.Usage, 1);
        if (g->second == 1) row.Bonus = 1;
      }
    } else {
      if (paySet.count(code)) row.Usage = std::max(row.Usage, 1);
      if (bonusSet.count(code)) row.Bonus = 1;
    }
    if (code.size() == 5 && code.compare(0, 4, "1300") == 0 && code[4] >= '1' && code[4] <= '6') {
      StGITMINFO g{};
      long found = 0;
      const std::string twin = "2300" + code.substr(4);
      if (ClGyomuMgr::Instance()->GetGitmInfo(&g, 0, twin.c_str(), &found) >= 0 && found > 0 && g.GroupItemFlag == 1)
        row.Bonus = 1;
    }
    if (payUsed.count(code)) row.Usage = 2;
    if (bonusUsed.count(code) && row.Usage == 0) row.Usage = 2;
  }
  // Has-value: every listed employee's year, one working table for all.
  std::unique_ptr<StK050TABLE> work(new (std::nothrow) StK050TABLE);
  if (!work) return -10000;
  for (long e = 0; e < shainCount; ++e) {
    char name[31];
    long code = 0, used = 0;
    if ((r = GetSyainID(name, &code, e)) < 0 || (r = GetSyainData(work.get(), code, &used)) < 0) return r;
    for (long i = 0; i < m; ++i)
      if (work->Col[kK050Total].Values[i] != 0) m_rows[size_t(i)].HasValue = 1;
  }
  const bool a = cond->AllItems != 0, z = cond->HideZero != 0, g = cond->Group != 0;
  for (StK050LISTROW& row : m_rows) {
    const bool usedOrBonus = row.Usage == 2 || row.Bonus == 1;
    const bool groupOrBonus = row.Usage > 0 || row.Bonus == 1;
    if (!a) row.Show = usedOrBonus && (!z || row.HasValue);
    else if (!z) {
      if (g) row.Show = groupOrBonus;
      else {
        row.Show = 1;
        if (row.Usage == 0) row.Usage = 2;
      }
    } else {
      row.Show = row.HasValue && (!g || groupOrBonus);
    }
  }
  return 0;
}

long ClK050Proc::GetListRow(StK050LISTROW* row, long index) const {
  if (!row) return -10007;
  if (index < 0 || index >= long(m_rows.size())) return -10008;
  *row = m_rows[size_t(index)];
  return 0;
}

long ClK050Proc::FindListRow(StK050LISTROW* row, const char* code) const {
  if (!row || !code) return -10007;
  for (const StK050LISTROW& r : m_rows)
    if (std::strcmp(r.Code, code) == 0) return *row = r, 0;
  return -1;
}

std::string ClK050Proc::Conv(long ymd, short code) {
  char out[64] = {};
  if (!m_conv) return "";
  if (m_seireki) m_conv->ConvSeireki(out, LONG(ymd), code);
  else m_conv->ConvWareki(out, LONG(ymd), code);
  return out;
}

std::string ClK050Proc::FormatNen(long y, long m, long f) {
  const std::string t = Conv(y * 10000 + m * 100 + 1, short(!m_seireki && f == 1 ? 8 : 3));
  const size_t at = t.find("年");
  return at == std::string::npos ? t : t.substr(0, at + std::strlen("年"));
}

std::string ClK050Proc::FormatNengetsu(long ym, long f) {
  const long y = ym / 100, m = ym % 100;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = m >= 1 && m <= 12 ? days[m - 1] : 31;
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) last = 29;
  const std::string t = Conv(ym * 100 + last, short(!m_seireki && f == 1 ? 8 : 3));
  const size_t at = t.find("月");
  return at == std::string::npos ? t : t.substr(0, at + std::strlen("月"));
}

std::string ClK050Proc::FormatNen2(long y, long m) {
  const std::string t = Conv(y * 10000 + m * 100 + 1, 0);
  const size_t at = t.find('/');
  return at == std::string::npos ? "" : t.substr(0, at) + "年";
}

long ClK050Proc::GetColumnData(const StK050TABLE* t, const char*, StK050COLUMN* out, long n, long style) {
  if (!t || !out) return -10007;
  std::memset(out, 0, sizeof *out);
  if (n == kK050Total) {
    *out = t->Col[kK050Total];
    std::memset(out->Heading, 0, sizeof out->Heading);
    std::snprintf(out->Heading, sizeof out->Heading, "%s", "  合  計");
    return 0;
  }
  long j = -1;
  for (long s = 0, seen = 0; s < 22; ++s)
    if (m_used[s] && seen++ == n) j = s;
  if (j < 0 || style < 0 || style > 3) return -10007;
  *out = t->Col[j];
  std::memset(out->Heading, 0, sizeof out->Heading);
  const bool bonus = j >= 12;
  const long key = m_key[j], month = m_month[j];
  const long m = bonus ? month % 100 : key % 100;
  std::string y;
  const char* pattern = nullptr;
  switch (style) {
    case 0:
      pattern = bonus ? "賞与%s%d回目" : "給与%s%2d月";
      y = FormatNen(key / 100, key % 100, 0);
      break;
    case 1: {
      pattern = bonus ? "賞与 %s%d回目" : "給与 %s%2d月";
      const long first = bonus ? 12 : 0;
      auto inNewEra = [&](long s) { return m_month[s] >= 201905 && m_month[s] <= 201912; };
      if (!m_seireki && inNewEra(j)) {
        bool earlier = false;
        for (long s = first; s < j; ++s) earlier = earlier || (m_used[s] && inNewEra(s));
        y = earlier ? "" : FormatNen(month / 100, month % 100, 0);
      } else {
        const bool same = j != first && m_key[j - 1] / 100 == key / 100;
        y = same ? "" : FormatNen(key / 100, key % 100, 0);
      }
      if (y.empty()) y = m_seireki ? "　　　" : "　　　　";
      break;
    }
    case 2:
      pattern = bonus ? "賞与%s%d回" : "給与%s%2d月";
      y = FormatNen2(key / 100, m);
      break;
    default:
      pattern = bonus ? "賞与%s%d回" : "給与%s%2d月";
      y = FormatNen(key / 100, m, 0);
      break;
  }
  std::snprintf(out->Heading, sizeof out->Heading, pattern, y.c_str(), int(key % 100));
  return 0;
}

long ClK050Proc::GetBumonName(long kind, long bumon, std::string* out) {
  if (!out) return -10007;
  out->clear();
  StBUMNINFO b{};
  long n = 0;
  if (!bumon || ClGyomuMgr::Instance()->GetBumnInfo(&b, bumon, &n) < 0 || n == 0) return 1;
  *out = kind == 0 ? b.DeptName : b.DeptPrintName;
  return 0;
}

long ClK050Proc::GetGroupName(long group, std::string* out) {
  if (!out) return -10007;
  out->clear();
  if (group == 0) return *out = "指定なし", 0;
  StPCNTINFO p{};
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetPcntInfo(&p, group, &n); r < 0) return r;
  if (n > 0) *out = p.GroupName;
  return 0;
}

long ClK050Proc::GetJokenText(long style, const StK050SYUKEIINFO* c, std::string* out) {
  if (!c || !out) return -10007;
  out->clear();
  if (style == 0 || style == 1) {
    *out += "集計期間：" + FormatNengetsu(long(c->StartYear) * 100 + c->StartMonth, 0) + "～" +
            FormatNengetsu(long(c->EndYear) * 100 + c->EndMonth, 0);
    if (style == 0) *out += "　";
  }
  if (style == 0 || style == 2) {
    std::string name;
    if (c->Bumon == 0) name = "全社";
    else GetBumonName(0, c->Bumon, &name);
    *out += "部門：" + name;
  }
  if (style == 0 || style == 3) {
    std::string name;
    GetGroupName(c->Group, &name);  // a look-up failure leaves the name empty
    *out += "支給グループ：" + name;
  }
  return 0;
}

long ClK050Proc::GetSyoyoDates(long year, int32_t dates[6]) {
  if (!dates || !m_acc) return -10007;
  std::memset(dates, 0, 6 * sizeof dates[0]);
  const long r = m_acc->ReadSyouyoSiharai(year);
  if (r < 0) return r;
  if (r == 1) return 0;
  dates[0] = m_acc->SiharaiYear();
  for (int i = 0; i < 5; ++i) dates[1 + i] = m_acc->SiharaiDates()[i];
  return 0;
}
