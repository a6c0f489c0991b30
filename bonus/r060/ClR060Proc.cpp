// The bonus simulation's processor (see ClR060Proc.h).
#include "ClR060Proc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "TblRecords.h"
#include "common/BonusFormData.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"
#include "wlib/decimal.h"

namespace {

// A whole-yen decimal as a currency value: its whole part with the sign.
CY R060Currency(_CDecimal yen) {
  // A CY counts 1/10,000 units, so 1,234 yen becomes 12,340,000. The cast drops what lies behind
  // the point, hence the demand for a whole amount.
  yen *= 10000.0;
  CY c;
  c.int64 = static_cast<__int64>(yen);
  return c;
}

// Returns a pointer into the given text, so the result is valid only as long as that buffer.
const char* R060Trim(const char* t) {
  while (*t == ' ') ++t;
  return t;
}

}  // namespace

long R060CheckRate(const char* text, CY* rate) {
  if (!text || !rate) return -10007;
  const char* t = R060Trim(text);
  if (!*t) return -17502;
  CY v{};
  if (!CConv().Convert2(t, &v, 4)) return -17503;
  // The limits are in 1/10,000: "1.5" gives 15,000 and passes, while 0 and 10 (100,000) are
  // refused. The caller's rate is written only after this check.
  if (v.int64 < 1 || v.int64 > 99999) return -17503;
  *rate = v;
  return 0;
}

ClR060Proc::ClR060Proc() = default;

ClR060Proc::~ClR060Proc() = default;

// Has to succeed before the reads, which return -10000 without an accessor. A second call keeps
// the accessor already there.
long ClR060Proc::Init() {
  if (!m_access) m_access.reset(new (std::nothrow) ClR060Access);
  if (!m_access) return -10000;
  m_ready = true;
  return 0;
}

long ClR060Proc::GetCurrentGroup(long* group) {
  if (!group) return -10007;
  long ym = 0, day = 0;
  // The call also yields the pay month and day, which are not needed here.
  return ClGyomuMgr::Instance()->GetPayYMD(group, &ym, &day);
}

// First step of a run: the accessor caches the matching employees and one empty entry is made for
// each. GetCount stays 0 until Calculate has filled the display order.
long ClR060Proc::ReadTarget(long group, long bumon, long payForms, long* count) {
  if (!count) return -10007;
  if (!m_access) return -10000;
  long n = 0;
  const long r = m_access->ReadSHEDT(group, bumon, payForms, &n);
  // The previous run is gone with its rows.
  m_entries.clear();
  // The order holds pointers into m_entries and must be emptied together with it, or they would
  // point at released rows.
  m_order.clear();
  if (r < 0) return r;
  *count = n;
  m_entries.assign(static_cast<size_t>(n), StR060SIMDATA{});
  return 0;
}

// Loads both item lists of a group. FindBasePayItem, GetGroupItem and MakeItemList work on the
// lists and counts of the latest call, so this comes before them.
long ClR060Proc::ReadGroupItems(long group, long* count1, long* count2) {
  if (!count1 || !count2) return -10007;
  if (!m_access) return -10000;
  m_count1 = m_count2 = 0;
  if (long r = m_access->ReadGITMT(group, &m_count1, &m_count2); r < 0) return r;
  *count1 = m_count1, *count2 = m_count2;
  return 0;
}

long ClR060Proc::FindBasePayItem(StR060GITMDATA* row) {
  if (!row) return -10007;
  for (long i = 0; i < m_count1; ++i) {
    if (long r = m_access->GetGITMTData1(i, row); r < 0) return r;
    // The comparison is bounded by the field, so a code that fills it without a closing zero is
    // not read beyond its end.
    if (std::strncmp(row->Code, "12001", sizeof row->Code) == 0) return 0;
  }
  return kNoBasePay;
}

long ClR060Proc::GetGroupItem(StR060GITMDATA* row, long index) {
  // Valid indexes run from 0 to m_count2 - 1.
  if (!row || index < 0 || index >= m_count2) return -10007;
  return m_access->GetGITMTData2(index, row);
}

long ClR060Proc::MakeItemList(const StR060CAL*, long* count, StR060CALITEM* items, long room) {
  if (!count || !items || room < 1) return -10007;
  *count = 0;
  StR060GITMDATA row{};
  if (long r = FindBasePayItem(&row); r < 0) return r;
  auto put = [&](const StR060GITMDATA& g, uint8_t added) {
    StR060CALITEM& e = items[(*count)++];
    e = StR060CALITEM{};
    // The entry was just zeroed, so leaving out the last byte keeps the name terminated.
    std::memcpy(e.Name, g.Name, sizeof e.Name - 1);
    // atol needs a closing zero, which the code field itself may lack.
    char code[sizeof g.Code + 1] = {};
    std::memcpy(code, g.Code, sizeof g.Code);
    e.Code = static_cast<int32_t>(std::atol(code));
    e.Added = added;
  };
  put(row, 1);
  // Basic pay already took one entry, so a room of 3 takes at most two items from the second list.
  for (long i = 0; i < m_count2 && *count < room; ++i) {
    if (long r = GetGroupItem(&row, i); r < 0) return r;
    put(row, 0);
  }
  return 0;
}

// Adds up the selected items of one employee. Basic pay is turned into a monthly amount according
// to the pay form; the other codes are looked up as standing amounts. The caller's amount is
// written only when all lookups succeeded.
long ClR060Proc::CalcBaseAmount(const StR060SHEDDATA& row, const StR060CAL& cal, const StCOMPINFO& comp,
                                const StITEMINFO& item, CY* base) {
  if (!base) return -10007;
  _CDecimal sum;
  // Keeps the loop inside ItemCode whatever count the conditions carry.
  const int n = cal.ItemCount < 0 ? 0 : cal.ItemCount > kR060MaxItems ? kR060MaxItems : cal.ItemCount;
  for (int k = 0; k < n; ++k) {
    if (cal.ItemCode[k] == 12001) {
      double x = 0;
      long kind = 0;
      // Pay forms 1 and 2 are monthly amounts already and are added without rounding.
      if (row.PayForm == 1 || row.PayForm == 2) {
        sum += row.BasePay;
        continue;
      } else if (row.PayForm == 4) {
        // ShugyoNissu holds hundredths of a day: 10,000 yen a day with 2,150 gives 10,000 x 21.5 =
        // 215,000 yen. The product is still in 1/10,000 yen until the division below.
        x = static_cast<double>(row.BasePay.int64) * (comp.ShugyoNissu / 100.0);
        kind = item.SysBasepayNHasuShori;
      } else if (row.PayForm == 8) {
        // ShugyoTimeMonth holds hundredths of a minute: 960,000 / 60 / 100 is 160 hours, so 1,000
        // yen an hour becomes 160,000 yen.
        x = static_cast<double>(row.BasePay.int64) * (comp.ShugyoTimeMonth / 60.0 / 100.0);
        kind = item.SysBasepayJHasuShori;
      } else {
        // Another pay form adds nothing for basic pay, but the remaining items still count.
        continue;
      }
      // Kind 4 on the item defers to the company's own rounding setting, so it is replaced before
      // Round is called.
      if (kind == 4) kind = comp.ShikyuKinHasu;
      _CDecimal yen(x);
      yen /= 10000.0;
      yen.Round(static_cast<short>(kind), 0);
      sum += R060Currency(yen);
      continue;
    }
    StR060SSKJDATA q{};
    q.ShainID = row.ShainID;
    char code[32];
    m_conv.NotCommaStr(code, static_cast<LONG>(cal.ItemCode[k]));
    // The query was zeroed and at most size - 1 bytes are copied, so the code stays terminated.
    std::memcpy(q.Code, code, std::min(std::strlen(code), sizeof q.Code - 1));
    if (long r = m_access->ReadSSKJT(&q); r < 0) return r;
    sum += q.Amount;
  }
  *base = sum.GetCY();
  return 0;
}

// Multiplies base by rate and rounds to whole yen: 250,000 yen at 15,000 (1.5) gives 375,000.
// Above kR060MaxYen the employee keeps the master amount and the flag is raised: 200,000,000 at
// 9.9999 would be 1,999,980,000. The flag is not cleared here and may be null.
CY ClR060Proc::CalcSimAmount(CY base, CY rate, CY master, long* overflow) {
  const double v = (static_cast<double>(base.int64) / 10000.0) * static_cast<double>(rate.int64) / 10000.0;
  _CDecimal yen(v);
  yen.Round(2, 0);
  if (static_cast<__int64>(yen) > kR060MaxYen) {
    if (overflow) *overflow = 1;
    yen = master;
  }
  return R060Currency(yen);
}

// The multiplier actually reached, in 1/10,000: 375,000 over 250,000 gives 15,000. A zero on
// either side gives 0, which also avoids the division by zero. Unlike the typed multiplier it has
// no upper limit.
int64_t ClR060Proc::CalcRate(CY base, CY sim) {
  if (sim.int64 == 0 || base.int64 == 0) return 0;
  _CDecimal r(static_cast<double>(sim.int64) * 10000.0 / static_cast<double>(base.int64));
  r.Round(2, 0);
  return static_cast<__int64>(r);
}

// Second step, after ReadTarget: recomputes all entries and puts them back in the accessor's
// order. Typed amounts and dropped employees are absent afterwards until ReapplyEdits is called.
long ClR060Proc::Calculate(const StR060CAL* cal, long* overflow) {
  if (!cal) return -10007;
  if (!m_access) return -10000;
  const size_t n = m_entries.size();
  std::fill(m_entries.begin(), m_entries.end(), StR060SIMDATA{});
  m_order.assign(n, nullptr);
  // The pointers stay valid because m_entries is not resized before the next ReadTarget, which
  // clears both vectors.
  for (size_t i = 0; i < n; ++i) m_order[i] = &m_entries[i];
  StCOMPINFO comp{};
  StITEMINFO item{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  // Item 12001 supplies the rounding kinds for daily and hourly basic pay.
  if (long r = ClGyomuMgr::Instance()->GetItemInfo(&item, "12001", &found); r < 0) return r;
  for (size_t i = 0; i < n; ++i) {
    StR060SHEDDATA row{};
    if (long r = m_access->GetSHEDTData(static_cast<long>(i), &row); r < 0) return r;
    StR060SIMDATA& e = m_entries[i];
    e.ShainID = row.ShainID;
    // Row remembers the accessor's row, which no longer equals the display index once an employee
    // has been dropped.
    e.Row = static_cast<int32_t>(i);
    if (long r = CalcBaseAmount(row, *cal, comp, item, &e.Base); r < 0) return r;
    e.Sim = CalcSimAmount(e.Base, cal->Rate, row.MasterBonus, overflow);
  }
  return 0;
}

void ClR060Proc::ForgetEdits() {
  m_typed.clear();
  m_dropped.clear();
}

long ClR060Proc::ReapplyEdits() {
  std::vector<StR060SIMDATA*> kept;
  kept.reserve(m_order.size());
  for (StR060SIMDATA* e : m_order) {
    // Dropping wins over a typed amount for the same employee. The unary plus passes a copy of the
    // number instead of a reference into the packed record.
    if (m_dropped.count(+e->ShainID)) continue;
    if (auto it = m_typed.find(+e->ShainID); it != m_typed.end()) e->Sim = it->second;
    kept.push_back(e);
  }
  m_order.swap(kept);
  return GetCount();
}

// Sums the rows still in the display order, so it has to run again after an edit or a drop. An
// error leaves the previous totals in place.
long ClR060Proc::CalcTotal() {
  StR060TOTAL t{};
  for (const StR060SIMDATA* e : m_order) {
    StR060SHEDDATA row{};
    if (long r = m_access->GetSHEDTData(e->Row, &row); r < 0) return r;
    t.Base.int64 += e->Base.int64;
    t.Sim.int64 += e->Sim.int64;
    t.MasterBonus.int64 += row.MasterBonus.int64;
  }
  // The multiplier comes from the sums and is no average: 200,000 to 300,000 and 100,000 to
  // 100,000 give 400,000 / 300,000 = 1.3333, not 1.25.
  t.Rate.int64 = CalcRate(t.Base, t.Sim);
  m_total = t;
  return 0;
}

// The index counts displayed rows; the copy's Row leads to the matching accessor row.
long ClR060Proc::GetEntry(StR060SIMDATA* out, long index) const {
  if (!out || index < 0 || index >= GetCount()) return -10007;
  *out = *m_order[static_cast<size_t>(index)];
  return 0;
}

long ClR060Proc::GetRowData(StR060MTRXDATA* out, long index) {
  if (!out) return -10007;
  *out = StR060MTRXDATA{};
  StR060SIMDATA e{};
  if (long r = GetEntry(&e, index); r < 0) return r;
  StR060SHEDDATA row{};
  if (long r = m_access->GetSHEDTData(e.Row, &row); r < 0) return r;
  std::snprintf(out->Code, sizeof out->Code, "%06d", static_cast<int>(row.ShainID));
  std::memcpy(out->Name, row.Name, sizeof out->Name - 1);
  // The names are padded to equal width for the grid; MakeFormFields removes the blanks for print.
  const char* form = row.PayForm == 1   ? "月給    "
                     : row.PayForm == 2 ? "日給月給"
                     : row.PayForm == 4 ? "日給    "
                     : row.PayForm == 8 ? "時給    "
                                        : "";
  std::snprintf(out->PayForm, sizeof out->PayForm, "%s", form);
  std::memcpy(out->BumonName, row.BumonName, sizeof out->BumonName - 1);
  out->Base.int64 = e.Base.int64;  // packed records: amounts by value
  out->BasePay.int64 = row.BasePay.int64;
  out->Sim.int64 = e.Sim.int64;
  out->MasterBonus.int64 = row.MasterBonus.int64;
  out->Rate = CalcRate(e.Base, e.Sim);
  // A DATE counts days, so this is half a second: a time that close to zero counts as not written.
  out->Written = std::fabs(row.WrittenAt) > 0.5 / 86400.0 ? 1 : 0;
  return 0;
}

// Takes the employee out of display, totals, print and write-back, all of which follow m_order.
// The entry itself stays in m_entries. An index out of range changes nothing and returns the
// current count.
long ClR060Proc::DeleteEntry(long index) {
  if (index < 0 || index >= GetCount()) return GetCount();
  m_dropped.insert(m_order[static_cast<size_t>(index)]->ShainID);
  m_order.erase(m_order.begin() + index);
  return GetCount();
}

long ClR060Proc::SetSimAmount(CY amount, long index) {
  if (index < 0 || index >= GetCount()) return -10007;
  StR060SIMDATA* e = m_order[static_cast<size_t>(index)];
  e->Sim = amount;
  // Kept by employee number as well, because a reload overwrites the entry and may place the
  // employee in another row.
  m_typed[e->ShainID] = amount;
  return 0;
}

// Gives base, simulated amount, master amount and multiplier, in this order, from the last
// CalcTotal. The buffers take 15 characters and a closing zero; callers trim leading blanks.
long ClR060Proc::GetTotalText(char texts[4][16]) {
  if (!texts) return -10007;
  char t[64];
  const CY* money[3] = {&m_total.Base, &m_total.Sim, &m_total.MasterBonus};
  for (int i = 0; i < 3; ++i) {
    std::memset(t, 0, sizeof t);
    m_conv.ConvCYtoStr(t, *money[i], 11, 0);
    std::snprintf(texts[i], 16, "%s", t);
  }
  std::memset(t, 0, sizeof t);
  m_conv.CommaStr(t, m_total.Rate, 4);
  std::snprintf(texts[3], 16, "%s", t);
  return 0;
}

// Writes the displayed rows in one transaction: an error on a row rolls everything back, so the
// master never holds part of a run. Dropped employees are left alone.
long ClR060Proc::UpdateShain() {
  if (!m_access) return -10000;
  if (long r = m_access->BeginTrans(); r != 0) return r;
  // Taken once, so all rows of this run carry the same time.
  const DATE now = COleDateTime::GetCurrentTime();
  ClLogMgr* log = ClLogMgr::Instance();
  // The log records wait for the commit: a rolled-back write logs nothing.
  auto fail = [&](long r) {
    m_access->RollbackTrans();
    log->RemoveCache();
    return r;
  };
  for (const StR060SIMDATA* e : m_order) {
    StR060SHEDDATA row{};
    if (long r = m_access->GetSHEDTData(e->Row, &row); r < 0) return fail(r);
    // An amount equal to the master's is neither written nor logged.
    if (e->Sim.int64 == row.MasterBonus.int64) continue;
    if (long r = m_access->UpdateSHEDT(e, now); r < 0) return fail(r);
    // The number and then the name are queued before InsertLogData makes the record from them.
    log->SetArray(static_cast<long>(row.ShainID));
    char name[sizeof row.Name + 1] = {};
    std::memcpy(name, row.Name, sizeof row.Name);
    log->SetArray(name);
    log->InsertLogData(4060, 17500, 4, 1, 0);
  }
  if (long r = m_access->CommitTrans(); r != 0) {
    log->RemoveCache();
    return r;
  }
  // Reached only after the commit; this is the call that the collected records wait for.
  log->InsertLogData(1);
  return 0;
}

// ---- printing -------------------------------------------------------------------------------------

long ClR060Proc::SetPrintHeader(const StR060CAL* cal) {
  if (!cal) return -10007;
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  char company[81] = {};
  if (long r = gm->GetCompName(company); r < 0) return r;
  std::memset(m_company, 0, sizeof m_company);
  m_conv.KanjiCopy(m_company, company, sizeof m_company - 1);
  if (long r = gm->GetGengou(&m_era); r < 0) return r;
  std::memset(m_group, 0, sizeof m_group);
  std::memcpy(m_group, cal->GroupName, sizeof m_group - 1);
  std::memset(m_bumon, 0, sizeof m_bumon);
  // The smaller of the two sizes, less one, neither reads past the source nor overwrites the
  // closing zero.
  std::memcpy(m_bumon, cal->BumonName, std::min(sizeof m_bumon, sizeof cal->BumonName) - 1);
  return 0;
}

long ClR060Proc::MakeFormFields(long page, const StR060CALITEM* items, R060Fields* out) {
  if (!out || page < 1) return -10007;
  out->clear();
  auto put = [&](const std::string& name, const std::string& value) { out->emplace_back(name, value); };
  char t[64];
  put("Title", "");
  put("Page", "");
  put("CompanyName", m_company);
  put("GroupName", m_group);
  put("BumonName", m_bumon);
  std::snprintf(t, sizeof t, "%d", static_cast<int>(m_era));
  put("Date", t);
  // strnlen stops at the field's end in case the name fills it.
  put("BasePay", items ? std::string(items[0].Name, strnlen(items[0].Name, sizeof items[0].Name)) : "");
  auto name = [](int line, int col) {
    char n[8];
    std::snprintf(n, sizeof n, "D%02d%02d", line, col);
    return std::string(n);
  };
  auto money = [&](CY v) {
    char m[64] = {};
    m_conv.ConvCYtoStr(m, v, 9, 0);
    return std::string(R060Trim(m));
  };
  auto rate = [&](int64_t v) {
    char m[64] = {};
    CY c;
    c.int64 = v;
    m_conv.CommaStr(m, c, 4);
    return std::string(R060Trim(m));
  };
  // Page 2 starts at index 23.
  const long first = (page - 1) * kR060Lines;
  for (int line = 1; line <= kR060Lines; ++line) {
    const long index = first + line - 1;
    if (index >= GetCount()) {
      char totals[4][16] = {};
      if (long r = GetTotalText(totals); r < 0) return r;
      put(name(23, 2), "合　計");
      put(name(23, 5), R060Trim(totals[0]));
      put(name(23, 6), R060Trim(totals[1]));
      put(name(23, 9), R060Trim(totals[2]));
      put(name(23, 7), R060Trim(totals[3]));
      break;
    }
    StR060MTRXDATA d{};
    if (long r = GetRowData(&d, index); r < 0) return r;
    put(name(line, 1), d.Code);
    put(name(line, 2), d.Name);
    std::string form = d.PayForm;
    while (!form.empty() && form.back() == ' ') form.pop_back();
    put(name(line, 3), form);
    put(name(line, 4), d.BumonName);
    put(name(line, 5), money(d.Base));
    put(name(line, 8), money(d.BasePay));
    put(name(line, 6), money(d.Sim));
    put(name(line, 9), money(d.MasterBonus));
    put(name(line, 7), rate(d.Rate));
  }
  return 0;
}

void ClR060Proc::SetFormData(long page, const StR060CALITEM* items) {
  R060Fields fields;
  if (MakeFormFields(page, items, &fields) < 0) {
    // The method returns nothing, so a failure is passed on through the print manager.
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return;
  }
  bonusprint::HandFormData(fields, 237);
}
