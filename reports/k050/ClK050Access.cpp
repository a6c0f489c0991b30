// The wage ledger's data access. Numbers go into the call texts in
// decimal, item codes between single quotes with any quote doubled; the
// call texts are unbounded strings (the layout write has 92 arguments).
#include "ClK050Access.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClDataAcr.h"
#include "common/SyukeiBind.h"
#include "db/sqltext.h"
#include "common/procs/K050Procs.h"
#include "win/oledate.h"

namespace {

// Builds each database call as text in m_sql, runs it and hands the rows back in one of three
// ways. Keep leaves a list in its slot's accessor for GetCacheData to read row by row, First
// copies a single row into the caller's record, and K050AllRows fills a vector. Each read pairs
// its call with a column binding that has to fit the receiving record. ReadSyainData must run
// before GetDataCount and GetBonusRange, since it stores the condition in m_cond that both work
// from. Negative results are errors.
constexpr long kK050BadArg = -10007;

// Formats twice: the first pass only measures, the second writes. The measuring pass uses up its
// argument list, so it gets the copy and ap stays fresh for the real one. A formatting error gives
// an empty string.
std::string K050Format(const char* fmt, ...) {
  va_list ap, copy;
  va_start(ap, fmt);
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string s(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s.data(), size_t(n) + 1, fmt, ap);
  va_end(ap);
  return s;
}


// Column types and byte widths in the order of the call's result. Rows are copied as raw bytes
// into StK050SYAININFO, so a change here needs the same change in that record and in the
// procedure.
const SyukeiBind& K050SyainBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4},   {DBTYPE_I4, 4},   {DBTYPE_DATE, 8}, {DBTYPE_DATE, 8}, {DBTYPE_I4, 4},
                            {DBTYPE_I4, 4},   {DBTYPE_STR, 5},  {DBTYPE_STR, 7},  {DBTYPE_I4, 4},   {DBTYPE_STR, 31},
                            {DBTYPE_STR, 9},  {DBTYPE_STR, 41}, {DBTYPE_STR, 41}, {DBTYPE_STR, 5},  {DBTYPE_STR, 7},
                            {DBTYPE_STR, 2},  {DBTYPE_STR, 31}, {DBTYPE_STR, 81}};
  return b;
}
// Salary and bonus headers have different columns, so each has its own binding, built once on
// first use.
const SyukeiBind& K050HedBind(bool bonus) {
  static const SyukeiBind pay = [] {
    SyukeiBind b(DBTYPE_I4, DBTYPE_I4, 20);
    for (int i = 0; i < 40; ++i) b.b.push_back({0, DBTYPE_CY, 0});
    b.b.push_back({0, DBTYPE_I4, 0});
    b.b.push_back({0, DBTYPE_CY, 0});
    // Has to follow the last push_back, because it is given the array and column count as they are
    // at that moment.
    ClDataAcr::SetBindInfo(b.b.data(), b.Cols());
    return b;
  }();
  static const SyukeiBind bon = [] {
    SyukeiBind b(DBTYPE_I4, DBTYPE_CY, 22);
    b.b.push_back({0, DBTYPE_I4, 0});
    b.b.push_back({0, DBTYPE_CY, 0});
    ClDataAcr::SetBindInfo(b.b.data(), b.Cols());
    return b;
  }();
  return bonus ? bon : pay;
}
const SyukeiBind& K050KinBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}, {DBTYPE_STR, 13}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K050SkjBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_STR, 13}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
// Unlike the per-slot lists, the range rows carry no item name, so they need bindings and records
// of their own.
const SyukeiBind& K050KinRangeBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K050SkjRangeBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
// Every row of the call into `rows`.
template <class R>
long K050AllRows(const std::string& sql, const SyukeiBind& b, std::vector<R>* rows) {
  // Clearing first, and again after a failed copy, means the caller gets either the full set of
  // rows or an empty vector. No rows is a success with 0. The accessor is local, so no kept slot
  // is disturbed.
  rows->clear();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                               static_cast<long>(b.Cols() * 8), &n);
  if (r < 0 || n == 0) return r < 0 ? r : 0;
  rows->resize(size_t(n));
  r = acr.GetRecordData(long(sizeof(R)), reinterpret_cast<char*>(rows->data()), n);
  if (r < 0) rows->clear();
  return r < 0 ? r : 0;
}
const SyukeiBind& K050CodeBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}};
  return b;
}
const SyukeiBind& K050NameBind() {
  static const SyukeiBind b{{DBTYPE_STR, 13}};
  return b;
}
const SyukeiBind& K050GroupItemBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K050ItemItemBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}, {DBTYPE_STR, 13}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K050KabusokuBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
const SyukeiBind& K050KaisyaBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4},   {DBTYPE_STR, 5},  {DBTYPE_STR, 7},  {DBTYPE_STR, 2},  {DBTYPE_STR, 41},
                            {DBTYPE_STR, 9},  {DBTYPE_STR, 41}, {DBTYPE_STR, 41}, {DBTYPE_STR, 31}, {DBTYPE_STR, 14}};
  return b;
}
const SyukeiBind& K050CountBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K050SiharaiBind() {
  static const SyukeiBind b(DBTYPE_I4, DBTYPE_DATE, 5);
  return b;
}
// One run of 90 equal code columns follows the date part, which is why a loop builds it rather
// than a written list.
const SyukeiBind& K050LayoutBind() {
  static const SyukeiBind b = [] {
    SyukeiBind l(DBTYPE_DATE, DBTYPE_DATE, 1);
    for (int i = 0; i < 90; ++i) l.b.push_back({0, DBTYPE_STR, 9});
    ClDataAcr::SetBindInfo(l.b.data(), l.Cols());
    return l;
  }();
  return b;
}
const SyukeiBind& K050Smd2Bind() {
  static const SyukeiBind b{{DBTYPE_I4, 4},   {DBTYPE_I4, 4},  {DBTYPE_I4, 4}, {DBTYPE_DATE, 8},
                            {DBTYPE_DATE, 8}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}};
  return b;
}

// yyyymmdd of a date value; the empty date gives 18991230.
int32_t K050Ymd(double d) { return static_cast<int32_t>(wp::DateToYmdOr(d, ClK050Access::GetEmptyDate())); }

// Kept accessors: slots and their sizing values.
constexpr long kK050Sizing[ClK050Access::kSlots] = {20, 50, 50, 50, 10, 50, 50, 50, 5, 5, 5, 5, 5, 5,
                                                     30, 30, 50, 50, 50, 5, 5, 5, 5};

}  // namespace

// Registers the procedures before a call can name them, then makes one accessor per slot. An
// allocation that fails leaves a null pointer, which GetCacheData tests for.
ClK050Access::ClK050Access() {
  K050RegisterProcedures();
  for (int i = 0; i < kSlots; ++i) m_acr[i] = new (std::nothrow) ClDataAcr(i == kSyain || i == kSmd2 ? 3 : 1, kK050Sizing[i]);
}

ClK050Access::~ClK050Access() {
  for (ClDataAcr*& a : m_acr) {
    delete a;
    a = nullptr;
  }
}

// Runs m_sql and keeps its rows in the slot, replacing the list held there. m_sql has to be set
// just before. A null count is refused before the old list is dropped; after that point, failure
// leaves count at 0.
long ClK050Access::Keep(Slot slot, const SyukeiBind& b, long* count) {
  if (!count) return kK050BadArg;
  *count = 0;
  // A new accessor per list: a failed call leaves the slot empty.
  delete m_acr[slot];
  m_acr[slot] = new (std::nothrow) ClDataAcr(1, kK050Sizing[slot]);
  if (!m_acr[slot]) return -10000;
  long n = 0;
  const long r = m_acr[slot]->CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                                              static_cast<long>(b.Cols() * 8), &n);
  if (r < 0) {
    // Dropping the accessor makes later GetCacheData calls on this slot return an error code
    // instead of reading from a failed call.
    delete m_acr[slot];
    m_acr[slot] = nullptr;
    return r;
  }
  *count = n;
  return 0;
}

// Runs m_sql on a local accessor and copies the first row only. With no rows it returns 0 and
// leaves rec untouched, so callers either clear rec beforehand or look at count, which may be null
// here.
long ClK050Access::First(const SyukeiBind& b, void* rec, long size, long* count) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                               static_cast<long>(b.Cols() * 8), &n);
  if (r < 0) return r;
  if (count) *count = n;
  if (n == 0) return 0;
  r = acr.GetRecordData(size, static_cast<char*>(rec), 1);
  return r < 0 ? r : 0;
}

// a, b and c go into the call in the order given; some callers put the period first and the group
// or kind last.
long ClK050Access::Three(Slot slot, const char* proc, long a, long b, long c, const SyukeiBind& bind, long* count) {
  m_sql = K050Format("{call %s(%ld, %ld, %ld)}", proc, a, b, c);
  return Keep(slot, bind, count);
}

// An empty slot gives -10008 for kSmd2 and -10007 for the others. The row number is not checked
// here but passed on to the accessor.
long ClK050Access::GetCacheData(Slot slot, long row, void* rec, long size) {
  if (!rec || slot < 0 || slot >= kSlots) return kK050BadArg;
  if (!m_acr[slot]) return slot == kSmd2 ? -10008 : kK050BadArg;
  const long r = m_acr[slot]->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClK050Access::ReadSyainData(const StK050SYUKEIINFO* c, const int32_t codes[3], long* count) {
  if (!c || !codes || !count) return kK050BadArg;
  // Stored before GetBonusRange, which reads its years and months from m_cond and not from c.
  m_cond = *c;
  long first = 0, last = 0;
  const long r = GetBonusRange(&first, &last);
  if (r < 0) return r;
  // Without a bonus round in range both ends become round 0 of the start year, such as 202400.
  // GetBonusRange numbers rounds from 1, so this value can't name a found one.
  if (r == 1) first = last = long(c->StartYear) * 100;
  const long from = long(c->StartYear) * 100 + c->StartMonth, to = long(c->EndYear) * 100 + c->EndMonth;
  // The call text is built only now because GetBonusRange overwrites m_sql. Selections up to 2
  // share one procedure that also takes the bonus range; 3 and above use the term procedures with
  // the months alone.
  if (c->SyainSel <= 2)
    m_sql = K050Format("{call kwen_sp_K050_SyainNomiData3( %d, %d, %d, %d, %ld, %ld, %ld, %ld, %ld)}", c->Group,
                       codes[0], codes[1], codes[2], from, to, first, last, long(c->SyainSel));
  else
    m_sql = K050Format("{call kwen_sp_K050_%sSyainData(%d, %d, %d, %d, %ld, %ld)}",
                       c->SyainSel == 3 ? "InServiceTerm" : "RetirementTerm", c->Group, codes[0], codes[1], codes[2],
                       from, to);
  return Keep(kSyain, K050SyainBind(), count);
}

long ClK050Access::GetSyainData(StK050SYAININFO* rec, long row) {
  return GetCacheData(kSyain, row, rec, sizeof *rec);
}

// Fills flags with 0 to 11 for the months from the start month and 12 to 21 for bonus rows; 22
// stays 0. The period and the selection come from m_cond, only the group from c. count adds up
// both parts, and an error part way leaves what was gathered so far.
long ClK050Access::GetDataCount(char flags[23], const StK050SYUKEIINFO* c, const int32_t codes[3], long* count) {
  if (!flags || !c || !codes || !count) return kK050BadArg;
  std::memset(flags, 0, 23);
  *count = 0;
  const StK050SYUKEIINFO& k = m_cond;
  const long from = long(k.StartYear) * 100 + k.StartMonth, to = long(k.EndYear) * 100 + k.EndMonth;
  const char* term = k.SyainSel == 3 ? "InServiceTerm" : "RetirementTerm";
  // Runs the current m_sql, adds every row's Count to the total and passes the row on, so both
  // halves below differ only in how they set flags.
  auto rows = [&](const SyukeiBind& b, auto&& each) -> long {
    ClDataAcr acr;
    long n = 0;
    long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                                 static_cast<long>(b.Cols() * 8), &n);
    if (r < 0) return r;
    for (long i = 0; i < n; ++i) {
      StK050COUNTINFO row{};
      if ((r = acr.GetCacheData(sizeof row, reinterpret_cast<char*>(&row), i)) < 0) return r;
      *count += row.Count;
      each(i, row);
    }
    return 0;
  };
  if (k.SyainSel <= 2)
    m_sql = K050Format("{call kwen_sp_K050_KyuyoCnt3( %d, %d, %d, %d, %ld, %ld, %ld )}", c->Group, codes[0], codes[1],
                       codes[2], from, to, long(k.SyainSel));
  else
    m_sql = K050Format("{call kwen_sp_K050_%sSyainDataCnt(%d, %d, %d, %d, %ld, %ld)}", term, c->Group, codes[0],
                       codes[1], codes[2], from, to);
  long r = rows(K050CountBind(), [&](long, const StK050COUNTINFO& row) {
    // Months since the start: with a start of 2024-04, key 202502 gives 12 + 2 - 4 = 10. A key
    // outside the twelve months sets no flag, though its Count is already in the total.
    const long m = (row.Key / 100 - k.StartYear) * 12 + row.Key % 100 - k.StartMonth;
    if (m >= 0 && m < 12) flags[m] = 1;
  });
  if (r < 0) return r;
  long first = 0, last = 0;
  if ((r = GetBonusRange(&first, &last)) < 0) return r;
  // No bonus round in range is a normal end; the month results stand.
  if (r == 1) return 0;
  if (k.SyainSel <= 2)
    m_sql = K050Format("{call kwen_sp_K050_SyoyoCnt3( %d, %d, %d, %ld, %ld, %ld )}", codes[0], codes[1], codes[2], first,
                       last, long(k.SyainSel));
  else
    m_sql = K050Format("{call kwen_sp_K050_%sSyoyoDataCnt( %d, %d, %d, %ld, %ld, %ld, %ld)}", term, codes[0], codes[1],
                       codes[2], first, last, from, to);
  return rows(K050CountBind(), [&](long i, const StK050COUNTINFO&) {
    // Bonus flags go by the row's position in the result, not by its key, so the procedure's row
    // order matters.
    if (i < 10) flags[12 + i] = 1;
  });
}

// The slot, the procedure and the binding have to agree: false picks the salary header columns,
// true in ReadBhedInfo the bonus ones.
long ClK050Access::ReadPhedInfo(long e, long f, long t, long* n) {
  return Three(kPhed, "kwen_sp_K050_ReadPhedInfo", e, f, t, K050HedBind(false), n);
}
long ClK050Access::ReadPkinInfo(long e, long f, long t, long* n) {
  return Three(kPkin, "kwen_sp_K050_ReadPkinInfo", e, f, t, K050KinBind(), n);
}
long ClK050Access::ReadPskuInfo(long e, long f, long t, long* n) {
  return Three(kPsku, "kwen_sp_K050_ReadPskuInfo", e, f, t, K050SkjBind(), n);
}
long ClK050Access::ReadPkojInfo(long e, long f, long t, long* n) {
  return Three(kPkoj, "kwen_sp_K050_ReadPkojInfo", e, f, t, K050SkjBind(), n);
}
long ClK050Access::ReadBhedInfo(long e, long f, long t, long* n) {
  return Three(kBhed, "kwen_sp_K050_ReadBhedInfo", e, f, t, K050HedBind(true), n);
}
long ClK050Access::ReadBkinInfo(long e, long f, long t, long* n) {
  return Three(kBkin, "kwen_sp_K050_ReadBkinInfo", e, f, t, K050KinBind(), n);
}
long ClK050Access::ReadBskuInfo(long e, long f, long t, long* n) {
  return Three(kBsku, "kwen_sp_K050_ReadBskuInfo", e, f, t, K050SkjBind(), n);
}
long ClK050Access::ReadBkojInfo(long e, long f, long t, long* n) {
  return Three(kBkoj, "kwen_sp_K050_ReadBkojInfo", e, f, t, K050SkjBind(), n);
}

// The letter completes the procedure name, giving ReadPkinRange or ReadBkinRange. Rows go straight
// to the vector, so the kept lists stay as they are.
long ClK050Access::ReadKinRange(bool bonus, long e, long f, long t, std::vector<StK050YEARKIN>* rows) {
  if (!rows) return kK050BadArg;
  m_sql = K050Format("{call kwen_sp_K050_Read%skinRange(%ld, %ld, %ld)}", bonus ? "B" : "P", e, f, t);
  return K050AllRows(m_sql, K050KinRangeBind(), rows);
}
long ClK050Access::ReadSkjRange(bool bonus, long e, long f, long t, std::vector<StK050YEARSKJ>* rows) {
  if (!rows) return kK050BadArg;
  // The double s is intended: one ends the placeholder, the other begins skjRange.
  m_sql = K050Format("{call kwen_sp_K050_Read%sskjRange(%ld, %ld, %ld)}", bonus ? "B" : "P", e, f, t);
  return K050AllRows(m_sql, K050SkjRangeBind(), rows);
}

long ClK050Access::ReadRowsName(bool bonus, const char* family, long from, long to, long kind, long* count) {
  if (!family) return kK050BadArg;
  // Relies on the name slots following each other as kin, sku and then the third family. For a
  // bonus "sku" this gives slot kBkinNames + 1 and procedure kwen_sp_K030_ReadBskuRowsName2.
  const int f = std::strcmp(family, "kin") == 0 ? 0 : std::strcmp(family, "sku") == 0 ? 1 : 2;
  const std::string proc = std::string("kwen_sp_") + (bonus ? "K030_ReadB" : "K020_ReadP") + family + "RowsName2";
  return Three(Slot((bonus ? kBkinNames : kPkinNames) + f), proc.c_str(), from, to, kind, K050CodeBind(), count);
}

long ClK050Access::GetKaisyaInfo(StK050KAISYAINFO* rec) {
  if (!rec) return kK050BadArg;
  // Cleared first, because no count is returned: a missing row shows as a blank record with result
  // 0.
  std::memset(rec, 0, sizeof *rec);
  m_sql = "{call kwen_sp_K050_KaisyaInfo}";
  return First(K050KaisyaBind(), rec, sizeof *rec, nullptr);
}

// A count of 0 means the code was not found; rec then still holds what the caller had in it.
long ClK050Access::GetItemItem(StK050ITEMITEM* rec, const char* code, long* count) {
  if (!rec || !code || !count) return kK050BadArg;
  m_sql = "{call kwen_sp_K050_GetItemItem(" + wpdb::SqlLiteral(code, 8) + ")}";
  return First(K050ItemItemBind(), rec, sizeof *rec, count);
}

// name needs at least 13 bytes, the width of the bound column, and is all zero bytes when there is
// no row.
long ClK050Access::GetNowItem(bool bonus, const char* family, char* name, const char* code) {
  if (!family || !name || !code) return kK050BadArg;
  std::memset(name, 0, 13);
  m_sql = std::string("{call kwen_sp_K050_Get") + (bonus ? "B" : "P") + family + "NowItem(" + wpdb::SqlLiteral(code, 8) + ")}";
  return First(K050NameBind(), name, 13, nullptr);
}

long ClK050Access::ReadSyukeiLayout(long number, StK050LAYOUTINFO* rec, long* count) {
  if (!rec || !count) return kK050BadArg;
  m_sql = K050Format("{call kwen_sp_K050_ReadSyukeiLayout(%ld)}", number);
  return First(K050LayoutBind(), rec, sizeof *rec, count);
}

long ClK050Access::GetKabusokuData(long shain, long year, StK050KABUSOKUINFO* rec, long* count) {
  if (!rec || !count) return kK050BadArg;
  // Zeroed so that an employee without a row for the year reads as zero amounts; count tells the
  // two cases apart.
  std::memset(rec, 0, sizeof *rec);
  m_sql = K050Format("{call kwen_sp_K050_KabusokuData(%ld, %ld)}", shain, year);
  return First(K050KabusokuBind(), rec, sizeof *rec, count);
}

long ClK050Access::UpdateSyukeiLayout(long number, const StK050LAYOUTINFO* rec) {
  if (!rec) return kK050BadArg;
  wp::DateParts t{};
  // A date that can't be split into parts is refused before anything is written.
  if (!wp::DateToParts(rec->UpdateYMD, &t)) return kK050BadArg;
  m_sql = K050Format("{call kwen_sp_K050_UpdateSyukeiLayout( %ld , '%04d-%02d-%02d %02d:%02d:%02d'", number, t.year,
                     t.month, t.day, t.hour, t.minute, t.second);
  for (const auto& code : rec->Item) m_sql += ", " + wpdb::SqlLiteral(code, 8);
  m_sql += ")}";
  ClDataAcr acr;
  // The write's result is returned as it is, whereas the reads turn positive results into 0.
  return acr.CallSQLWrite(1, m_sql.c_str(), 1);
}

long ClK050Access::ReadSmd2Info(long kind, long* count) {
  m_sql = K050Format("{call kwen_sp_K050_ReadSmd2Info(%d, %ld)}", 4, kind);
  return Keep(kSmd2, K050Smd2Bind(), count);
}

long ClK050Access::ReadGroupItemInfo(long group, long* count) {
  m_sql = K050Format("{call kwen_sp_K050_ReadGroupItemInfo(%ld)}", group);
  return Keep(kGroupItem, K050GroupItemBind(), count);
}

long ClK050Access::ReadGroupItemInfoNoSelect(long flag, long* count) {
  m_sql = K050Format("{call kwen_sp_K050_ReadGroupItemInfoNoSelect(%ld)}", flag);
  // Two slots let the list for flag 0 and the one for a non-zero flag be held at the same time.
  return Keep(flag ? kNoSelect1 : kNoSelect0, K050CodeBind(), count);
}

// Every group's codes walked on the kind index; a group's from the
// period's rows.
long ClK050Access::ReadPkinRowsNameSelectGroup(long group, long from, long to, long* count) {
  // Both branches fill the same slot with the same one-column binding, so readers of the list need
  // not know which procedure ran.
  if (group) return Three(kPkinGroup, "kwen_sp_K020_ReadPkinRowsNameSelectGroup", from, to, group, K050CodeBind(), count);
  m_sql = K050Format("{call kwen_sp_K050_ReadPkinPeriodCodes(%ld, %ld)}", from, to);
  return Keep(kPkinGroup, K050CodeBind(), count);
}
long ClK050Access::ReadPskjRowsNameSelectGroup(long group, long from, long to, long* count) {
  if (group) return Three(kPskjGroup, "kwen_sp_K020_ReadPskjRowsNameSelectGroup", from, to, group, K050CodeBind(), count);
  m_sql = K050Format("{call kwen_sp_K050_ReadPskjPeriodCodes(%ld, %ld)}", from, to);
  return Keep(kPskjGroup, K050CodeBind(), count);
}
long ClK050Access::ReadBkinRowsNameAll(long from, long to, long* count) {
  m_sql = K050Format("{call kwen_sp_K030_ReadBkinRowsNameAll(%ld, %ld)}", from, to);
  return Keep(kBkinAll, K050CodeBind(), count);
}
long ClK050Access::ReadBskjRowsNameAll(long from, long to, long* count) {
  m_sql = K050Format("{call kwen_sp_K030_ReadBskjRowsNameAll(%ld, %ld)}", from, to);
  return Keep(kBskjAll, K050CodeBind(), count);
}

// Returns 0 with m_year and m_dates filled, 1 when the year has no row, or an error. In the last
// two cases the fields keep the year read before, so check the result before using them.
long ClK050Access::ReadSyouyoSiharai(long year) {
  m_sql = K050Format("{call kwen_sp_K050_SyouyoSiharaiData( %ld )}", year);
  StK050SIHARAIINFO row{};
  long n = 0;
  if (long r = First(K050SiharaiBind(), &row, sizeof row, &n); r < 0) return r;
  if (n == 0) return 1;
  m_year = row.Year;
  for (int i = 0; i < 5; ++i) {
    const int32_t d = K050Ymd(row.Dates[i]);
    // Unused rounds become 0, which GetBonusRange skips.
    m_dates[i] = d == GetEmptyDate() ? 0 : d;
  }
  return 0;
}

// Finds the first and last bonus round paid within the condition's bonus months, each as year *
// 100 + round. For 2024-04 to 2025-03, with 20240210 and 20240710 in 2024 and 20250310 in 2025,
// first is 202402 and last 202501. Returns 1 with both at 0 when nothing falls in range. Each year
// costs one query and replaces m_sql and m_dates.
long ClK050Access::GetBonusRange(long* first, long* last) {
  if (!first || !last) return kK050BadArg;
  *first = *last = 0;
  const StK050SYUKEIINFO& k = m_cond;
  const long lo = long(k.BonusStartYear) * 10000 + k.BonusStartMonth * 100 + 1;
  // Day 31 is used for every month, as the dates are only compared as numbers: 20250231 still lies
  // above each day of February.
  const long hi = long(k.BonusEndYear) * 10000 + k.BonusEndMonth * 100 + 31;
  bool found = false;
  for (long y = k.BonusStartYear; y <= k.BonusEndYear; ++y) {
    const long r = ReadSyouyoSiharai(y);
    if (r < 0) return r;
    if (r == 1) continue;
    for (int n = 0; n < 5; ++n) {
      const long d = m_dates[n];
      if (d == 0 || d < lo || d > hi) continue;
      if (!found) *first = y * 100 + n + 1;
      *last = y * 100 + n + 1;
      found = true;
    }
  }
  return found ? 0 : 1;
}
