// The fixed-amount tax-reduction record (see ClDeductionRecordBase.h):
// the columns from the pay and bonus calendars of 2024, the headings, an
// employee's record with its running totals, and the page of 20.
#include "ClDeductionRecordBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClStr.h"
#include "PrnFields.h"
#include "TblRecords.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "win/unaligned.h"

namespace {

// Turns a list of employee ids into the named fields of one printed page. SetUp works out from the
// calendars and the employees' May entries which month columns and bonus rounds exist, and keeps
// them in m_nMayFlag, m_nLastColumn and m_rounds. Headings and amounts are both laid out from
// these three, so the two layouts must change together. BuildPrnPage gets the headings first,
// which runs SetUp if needed, then adds the employees; MakePrnPage passes on the fields with the
// result code.
constexpr long kGenzeiFailed = -10450;
constexpr int64_t kGenzeiPerPerson = 30000;
constexpr int64_t kGenzeiUnit = 10000;  // currency form
constexpr double kGenzeiEnd2024 = 45657;      // 2024-12-31 as a day number
constexpr double kGenzeiFirstBonus = 45444;   // 2024-06-01

// Builds a field name from a pattern: "D%02d%02d" with 2 and 22 gives D0222. A pattern with one
// number ignores b.
std::string GenzeiName(const char* fmt, int a, int b = 0) {
  char name[16];
  std::snprintf(name, sizeof name, fmt, a, b);
  return name;
}

std::string GenzeiAmount(int64_t value, short digits) {
  char text[64] = {};
  CY v;
  v.int64 = value;
  CConv().ConvCYtoStr(text, v, digits, 0);
  return text;
}

// Stores the message and returns the code, so a caller can report and leave in one statement.
long GenzeiFail(const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return kGenzeiFailed;
}

// Drops the time of day, so 45657.5 still counts as the last day of 2024.
double GenzeiDay(double date) { return std::floor(date); }

}  // namespace

ClDeductionRecordBase::ClDeductionRecordBase() = default;
ClDeductionRecordBase::~ClDeductionRecordBase() = default;

long ClDeductionRecordBase::ChkPrnYear() {
  StPCNTINFO rec{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetPcntInfo(&rec, 1, &rows) != 0 || rows == 0) return 0;
  // 202406 / 100 is 2024. A failed read or an empty table returns 0, the same answer as another
  // year.
  return rec.CurrentPayYM / 100 == 2024 ? 1 : 0;
}

long ClDeductionRecordBase::SetUp(const int32_t* ids, long count) {
  m_nMayFlag = 0, m_nLastColumn = 0;
  m_rounds.clear();
  // The lambda gives every early return one way out, so that m_nSetUp holds the result whichever
  // step ended the work.
  m_nSetUp = [&]() -> long {
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    // Group 1 is looked at even when no ids are given; the employees' other groups are added once
    // each.
    std::vector<long> groups{1};
    for (long i = 0; ids && i < count; ++i) {
      StSHEDINFO s{};
      long found = 0;
      if (long r = g->GetShedInfo(&s, ids[i], &found); r != 0) return r;
      if (found == 0) return -10017;
      // One employee with a May record or reduction is enough to give the whole report a May
      // column.
      if (s.PayOrderRecord5 != 0 || s.PayTaxReductionKin5 != 0) m_nMayFlag = 1;
      if (std::find(groups.begin(), groups.end(), long(s.GroupID)) == groups.end()) groups.push_back(s.GroupID);
    }
    for (long group : groups) {
      // Column 13 is the highest there is, so further groups could change nothing.
      if (m_nLastColumn >= 13) break;
      StPCLDINFO cal{};
      long rows = 0;
      if (long r = g->GetPcldInfo(&cal, group, 2024, &rows); r < 0) return r;
      if (rows > 0) {
        const double dates[12] = {cal.PayDate1, cal.PayDate2, cal.PayDate3, cal.PayDate4,  cal.PayDate5,  cal.PayDate6,
                                  cal.PayDate7, cal.PayDate8, cal.PayDate9, cal.PayDate10, cal.PayDate11, cal.PayDate12};
        // The count stops at the first month paid after 2024: if December's pay falls in January
        // 2025, the last column is 11. The largest value among the groups wins.
        for (long m = 1; m <= 12 && GenzeiDay(dates[m - 1]) <= kGenzeiEnd2024; ++m) m_nLastColumn = std::max(m_nLastColumn, m);
      }
      // January 2025 pay that is handed out by 31 December 2024 belongs to this year and becomes
      // column 13.
      StPCLDINFO next{};
      rows = 0;
      if (long r = g->GetPcldInfo(&next, group, 2025, &rows); r < 0) return r;
      // An unset January date (0) is no payment in 2024.
      if (rows > 0 && next.PayDate1 > 0 && GenzeiDay(next.PayDate1) <= kGenzeiEnd2024) m_nLastColumn = 13;
    }
    StBCLDINFO bcal{};
    long found = 0;
    if (long r = g->GetBcldInfo(&bcal, 2024, &found); r < 0) return r;
    // Having no bonus calendar is not an error; the report simply has no bonus columns.
    if (found == 0) return 0;
    const double dates[5] = {bcal.BonusDate1, bcal.BonusDate2, bcal.BonusDate3, bcal.BonusDate4, bcal.BonusDate5};
    // Rounds dated 1 June 2024 or later are kept by their index from 0, so an unset date of 0
    // drops out.
    for (int k = 0; k < 5; ++k)
      if (GenzeiDay(dates[k]) >= kGenzeiFirstBonus) m_rounds.push_back(k);
    return 0;
  }();
  return m_nSetUp;
}

long ClDeductionRecordBase::GetMidashiInfo(StGENZEIMIDASHI* table, long gengou, const int32_t* ids, long count) {
  if (!table) return -10007;
  // The table must have room for kMidashi entries. Zeroing it also marks the end: an entry with
  // Kind and Number both 0 stops SetMidashiData.
  std::memset(table, 0, sizeof(StGENZEIMIDASHI) * kMidashi);
  // The ids count only when SetUp has not run yet; after that the stored columns are used.
  if (!IsSetUp()) SetUp(ids, count);
  if (m_nSetUp != 0) return m_nSetUp;
  CConvYmd conv;
  const LONG western = gengou ? 1 : 0;
  int at = 0;
  for (long m = m_nMayFlag ? 5 : 6; m <= m_nLastColumn && at < kMidashi; ++m, ++at) {
    char ym[64] = {};
    // Column 6 becomes 202406, while 13 stands for January of the next year, 202501.
    conv.ConvYMFromSeirekiYM(m == 13 ? 202501 : 202400 + m, western, 3, ym);
    std::snprintf(table[at].Title, sizeof table[at].Title, "%s給与", ym);
    table[at].Kind = 0, table[at].Number = static_cast<int32_t>(m);
  }
  char year[64] = {};
  if (!m_rounds.empty()) conv.ConvSpYear(year, 20240101, 3, static_cast<short>(western));
  for (int k : m_rounds) {
    if (at >= kMidashi) break;
    std::snprintf(table[at].Title, sizeof table[at].Title, "%s%d回賞与", year, k + 1);
    // Kind is 1 for a bonus and 0 for pay. Number starts from 1, unlike the stored round.
    table[at].Kind = 1, table[at].Number = k + 1;
    ++at;
  }
  return 0;
}

void ClDeductionRecordBase::SetMidashiData(const StGENZEIMIDASHI* table, Fields* fields) const {
  int i = 0, heading = 0;
  for (; i < kMidashi && !(table[i].Kind == 0 && table[i].Number == 0) && table[i].Kind == 0; ++i) {
    fields->push_back({GenzeiName("Midashi%02d", i + 1), std::string(i + 1 <= 8 ? "上段：" : "下段：") + table[i].Title});
  }
  // Bonus headings start at 9, the first of the lower row. With nine pay columns, May to January,
  // the ninth has taken 09 and they start at 10.
  heading = i > 8 ? i + 1 : 9;
  for (int b = i; b < kMidashi && !(table[b].Kind == 0 && table[b].Number == 0); ++b)
    if (heading < kMidashi) fields->push_back({GenzeiName("Midashi%02d", heading++), std::string("下段：") + table[b].Title});
  fields->push_back({"Midashi16", "下段：累計"});
}

// Adds the reductions in order of Record up to and including the given slot. If slots 5, 6 and 7
// have records 2, 1, 3 and reductions 100, 50, 30, slot 5 gets 50 + 100 = 150. Both tables must
// cover 17 slots: `pairs` holds twelve months, then five bonuses.
long ClDeductionRecordBase::CalcRuikei(const StGENZEIORDER* pairs, long slot, int64_t* total) {
  if (!pairs || !total) return -10007;
  int order[17];
  std::iota(order, order + 17, 0);
  // A stable sort keeps equal records in slot order, months before bonuses, so the totals do not
  // vary between runs.
  std::stable_sort(order, order + 17, [&](int a, int b) { return pairs[a].Record < pairs[b].Record; });
  int64_t sum = 0;
  for (int i : order) {
    if (pairs[i].Record != 0 || pairs[i].Reduction != 0) sum += pairs[i].Reduction;
    if (i == slot) break;
  }
  wp::StoreUnaligned(total, sum);  // often a field of a packed record
  return 0;
}

long ClDeductionRecordBase::GetShainData(StGENZEISHAIN* rec, int32_t id) {
  *rec = StGENZEISHAIN{};
  // Only the last six digits are kept: 1234567 prints as 234567 and 42 as 000042.
  std::snprintf(rec->Number, sizeof rec->Number, "%06d", static_cast<int>(id % 1000000));
  StSHEDINFO s{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfo(&s, id, &found); r != 0) return r;
  if (found == 0) return -10017;
  std::snprintf(rec->Name, sizeof rec->Name, "%s", s.Name);
  rec->Group = s.GroupID;
  rec->Persons = s.TaxReductionCount;
  // For 3 persons this is 3 x 30000 x 10000 = 900000000, which is 90,000 in currency form.
  rec->Amount = int64_t(rec->Persons) * kGenzeiPerPerson * kGenzeiUnit;
  const int64_t pre[12] = {s.PayDeductionPreTaxKin1,  s.PayDeductionPreTaxKin2,  s.PayDeductionPreTaxKin3,
                           s.PayDeductionPreTaxKin4,  s.PayDeductionPreTaxKin5,  s.PayDeductionPreTaxKin6,
                           s.PayDeductionPreTaxKin7,  s.PayDeductionPreTaxKin8,  s.PayDeductionPreTaxKin9,
                           s.PayDeductionPreTaxKin10, s.PayDeductionPreTaxKin11, s.PayDeductionPreTaxKin12};
  const int64_t red[12] = {s.PayTaxReductionKin1,  s.PayTaxReductionKin2,  s.PayTaxReductionKin3,  s.PayTaxReductionKin4,
                           s.PayTaxReductionKin5,  s.PayTaxReductionKin6,  s.PayTaxReductionKin7,  s.PayTaxReductionKin8,
                           s.PayTaxReductionKin9,  s.PayTaxReductionKin10, s.PayTaxReductionKin11, s.PayTaxReductionKin12};
  const int32_t ord[12] = {s.PayOrderRecord1, s.PayOrderRecord2,  s.PayOrderRecord3,  s.PayOrderRecord4,
                           s.PayOrderRecord5, s.PayOrderRecord6,  s.PayOrderRecord7,  s.PayOrderRecord8,
                           s.PayOrderRecord9, s.PayOrderRecord10, s.PayOrderRecord11, s.PayOrderRecord12};
  const int64_t bpre[5] = {s.BonusDeductionPreTaxKin1, s.BonusDeductionPreTaxKin2, s.BonusDeductionPreTaxKin3,
                           s.BonusDeductionPreTaxKin4, s.BonusDeductionPreTaxKin5};
  const int64_t bred[5] = {s.BonusTaxReductionKin1, s.BonusTaxReductionKin2, s.BonusTaxReductionKin3,
                           s.BonusTaxReductionKin4, s.BonusTaxReductionKin5};
  const int32_t bord[5] = {s.BonusOrderRecord1, s.BonusOrderRecord2, s.BonusOrderRecord3, s.BonusOrderRecord4,
                           s.BonusOrderRecord5};
  // Slots 0 to 11 are the months and 12 to 16 the bonuses, the order CalcRuikei's slot numbers
  // rely on.
  StGENZEIORDER pairs[17];
  for (int m = 0; m < 12; ++m) pairs[m] = {ord[m], red[m]}, rec->Pay[m] = {pre[m], red[m], 0, ord[m]};
  for (int k = 0; k < 5; ++k) pairs[12 + k] = {bord[k], bred[k]}, rec->Bonus[k] = {bpre[k], bred[k], 0, bord[k]};
  // Totals wait until all 17 pairs are filled, because a bonus recorded between two months counts
  // in the later month's total.
  for (int m = 0; m < 12; ++m) CalcRuikei(pairs, m, &rec->Pay[m].Ruikei);
  for (int k = 0; k < 5; ++k) CalcRuikei(pairs, 12 + k, &rec->Bonus[k].Ruikei);
  return 0;
}

void ClDeductionRecordBase::SetMeisaiData(long n, const StGENZEISHAIN& rec, int64_t remain, Fields* fields) const {
  // Each employee takes two printed rows: the third one has rows 5 and 6.
  const int upper = int(2 * n - 1), lower = int(2 * n);
  // Writes three neighbouring cells, or none when the slot has neither a record nor a reduction,
  // so unused columns stay blank.
  const auto slot = [&](const StGENZEIKIN& k, int row, int cell) {
    if (k.Record == 0 && k.Reduction == 0) return;
    fields->push_back({GenzeiName("D%02d%02d", row, cell), GenzeiAmount(k.PreTax, 9)});
    fields->push_back({GenzeiName("D%02d%02d", row, cell + 1), GenzeiAmount(k.Reduction, 6)});
    fields->push_back({GenzeiName("D%02d%02d", row, cell + 2), GenzeiAmount(k.Ruikei, 9)});
  };
  const long first = m_nMayFlag ? 5 : 6;
  // June to December gives 12 - 5 = 7 columns; May to January gives 13 - 5 + 1 = 9. The lower
  // bound covers a year without pay columns.
  const long columns = std::max(0L, m_nLastColumn - 5 + (m_nMayFlag ? 1 : 0));
  bool januaryBelow = false;
  for (long i = 0; i < columns; ++i) {
    const long m = first + i;
    // Column 13 takes its amounts from the January slot, Pay[0].
    const StGENZEIKIN& k = rec.Pay[m == 13 ? 0 : m - 1];
    // The upper row holds eight groups of three cells, up to 24. A ninth column, which can only be
    // January, moves to the start of the lower row.
    if (m == 13 && columns > 8) {
      januaryBelow = true;
      slot(k, lower, 1);
    } else {
      slot(k, upper, int(3 * i + 1));
    }
  }
  // Bonuses move one group to the right when January is below. Even then five rounds end at cell
  // 18, clear of the totals in 22 to 24.
  for (size_t j = 0; j < m_rounds.size(); ++j)
    slot(rec.Bonus[m_rounds[j]], lower, int(3 * (j + (januaryBelow ? 1 : 0)) + 1));
  fields->push_back({GenzeiName("D%02d22", lower), "-"});
  // What has been used so far is the full amount less what remains; the remainder goes in the next
  // cell.
  fields->push_back({GenzeiName("D%02d23", lower), GenzeiAmount(rec.Amount - remain, 6)});
  fields->push_back({GenzeiName("D%02d24", lower), GenzeiAmount(remain, 6)});
}

long ClDeductionRecordBase::BuildPrnPage(long page, long gengou, const int32_t* ids, long count, Fields* fields) {
  if (!fields) return -10007;
  fields->clear();
  char comp[81] = {};
  ClGyomuMgr::Instance()->GetCompName(comp);
  fields->push_back({"Title", ""});
  fields->push_back({"CompanyName", comp});
  fields->push_back({"Page", ""});
  fields->push_back({"Date", std::to_string(gengou)});
  StGENZEIMIDASHI table[kMidashi];
  // The headings come before the employees, since this call also makes sure that SetUp has chosen
  // the columns SetMeisaiData needs.
  if (GetMidashiInfo(table, gengou, ids, count) < 0) return GenzeiFail("見出し情報の取得に失敗しました。");
  SetMidashiData(table, fields);
  const long top = kRows * (page - 1);
  // Pages count from 1, so page 2 starts at ids[kRows]. A page past the end has headings and no
  // employees, and a page below 1 is stopped by the check on top.
  for (long n = 1; n <= kRows && top + n - 1 < count && top >= 0; ++n) {
    const int32_t id = ids[top + n - 1];
    StGENZEISHAIN rec;
    // A record printed short would misstate what was withheld: no page.
    if (GetShainData(&rec, id) != 0) return GenzeiFail("社員情報の取得に失敗しました。");
    fields->push_back({GenzeiName("ID%02d01", int(n)), rec.Number});
    // A name longer than 16 bytes is split over two fields, with widths of 16 and 14.
    if (std::strlen(rec.Name) <= 16) {
      fields->push_back({GenzeiName("ID%02d02", int(n)), rec.Name});
    } else {
      static const long kWidths[2] = {16, 14};
      std::vector<std::string> parts;
      ClStr::Split(rec.Name, kWidths, 2, &parts);
      fields->push_back({GenzeiName("ID%02d02", int(n)), parts[0]});
      fields->push_back({GenzeiName("ID%02d03", int(n)), parts[1]});
    }
    // An employee with no persons to count gets a number and a name only, and the remaining amount
    // is not asked for.
    if (rec.Persons <= 0) continue;
    char persons[32] = {};
    CConv().NotCommaStr(persons, static_cast<LONG>(rec.Persons));
    fields->push_back({GenzeiName("ID%02d04", int(n)), persons});
    fields->push_back({GenzeiName("ID%02d05", int(n)), GenzeiAmount(rec.Amount, 6)});
    CY remain;
    remain.int64 = 0;
    if (ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(id, &remain) != 0)
      return GenzeiFail("定額減税の残額の取得に失敗しました。");
    SetMeisaiData(n, rec, remain.int64, fields);
  }
  return 0;
}

// The result code goes along with the fields, which may be only partly filled when it reports a
// failure.
void ClDeductionRecordBase::MakePrnPage(long page, long gengou, const int32_t* ids, long count) {
  Fields fields;
  const long r = BuildPrnPage(page, gengou, ids, count, &fields);
  HandPrnFields(kCapacity, r, fields);
}
