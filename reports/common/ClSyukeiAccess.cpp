// The tallies' data access. Numbers go into the call texts in decimal;
// texts (item codes, layout codes) between single quotes with any quote
// doubled, so a code read from a row can never end its argument early.
#include "ClSyukeiAccess.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "db/sqltext.h"
#include "SyukeiBind.h"
#include "SyukeiRecords.h"
#include "db/zamdb.h"
#include "procs/SyukeiProcs.h"
#include "win/oledate.h"

const StSyukeiKind kK020Kind = {
    "K020", 16, {10, 20, 20, 50, 50, 50, 50, 5, 5, 5, 5, 50, 50, 50, 5, 5}, false, "ReadPhedInfo", 62, 412,
    "ReadPkinInfo3", "ReadPskuInfo3", "ReadPkojInfo3", "ReadPkinRowsName2", "ReadPskuRowsName2", "ReadPkojRowsName2",
    "GetPkinNowItem", "GetPskuNowItem", "GetPkojNowItem", "1, 1, 1, 1", 4, 24, 1, 21};
const StSyukeiKind kK030Kind = {
    "K030", 14, {10, 20, 20, 50, 50, 50, 50, 5, 5, 5, 5, 50, 5, 5, 0, 0}, true, "ReadBhedInfo4", 24, 188,
    "ReadBkinInfo3", "ReadBskuInfo3", "ReadBkojInfo3", "ReadBkinRowsName2", "ReadBskuRowsName2", "ReadBkojRowsName2",
    "GetBkinNowItem", "GetBskuNowItem", "GetBkojNowItem", "1, 1, 1, 2", 3, 20, 2, 31};

namespace {

constexpr long kBadArg = -10007;

const SyukeiBind& SyukeiBumnBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}};
  return b;
}
const SyukeiBind& SyukeiShainBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_DATE, 8}};
  return b;
}
const SyukeiBind& SyukeiHedBind(bool bonus) {
  static const SyukeiBind pay = [] {
    SyukeiBind b(DBTYPE_I4, DBTYPE_I4, 20);
    for (int i = 0; i < 41; ++i) b.b.push_back({0, DBTYPE_CY, 0});
    ClDataAcr::SetBindInfo(b.b.data(), b.Cols());
    return b;
  }();
  static const SyukeiBind bon(DBTYPE_I4, DBTYPE_CY, 23);
  return bonus ? bon : pay;
}
const SyukeiBind& SyukeiKinBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}, {DBTYPE_STR, 13}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& SyukeiSkuBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_STR, 9}, {DBTYPE_STR, 13}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
const SyukeiBind& SyukeiNdatBind(bool bonus) {
  static const SyukeiBind pay{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8}};
  static const SyukeiBind bon{{DBTYPE_I4, 4}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8}};
  return bonus ? bon : pay;
}
const SyukeiBind& SyukeiCodeBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}};
  return b;
}
const SyukeiBind& SyukeiGroupItemBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& SyukeiSmd2Bind() {
  static const SyukeiBind b{{DBTYPE_I4, 4},   {DBTYPE_I4, 4},  {DBTYPE_I4, 4}, {DBTYPE_DATE, 8},
                            {DBTYPE_DATE, 8}, {DBTYPE_STR, 9}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& SyukeiItemItemBind() {
  static const SyukeiBind b{{DBTYPE_STR, 9}, {DBTYPE_STR, 13}};
  return b;
}
const SyukeiBind& SyukeiNowBind() {
  static const SyukeiBind b{{DBTYPE_STR, 13}};
  return b;
}
const SyukeiBind& SyukeiBumonCodeBind(long name) {
  static const SyukeiBind b21{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 21}};
  static const SyukeiBind b31{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}};
  return name == 21 ? b21 : b31;
}
const SyukeiBind& SyukeiLayoutBind() {
  static const SyukeiBind b(DBTYPE_DATE, DBTYPE_DATE, 1);
  static const SyukeiBind all = [] {
    SyukeiBind l = b;
    for (int i = 0; i < 22; ++i) l.b.push_back({0, DBTYPE_STR, 9});
    ClDataAcr::SetBindInfo(l.b.data(), l.Cols());
    return l;
  }();
  return all;
}
const SyukeiBind& SyukeiSiharaiBind() {
  static const SyukeiBind b(DBTYPE_I4, DBTYPE_DATE, 5);
  return b;
}


}  // namespace

ClSyukeiAccess::ClSyukeiAccess(const StSyukeiKind& kind) : m_kind(kind) {
  SyukeiRegisterProcedures();
  for (int i = 0; i < m_kind.accessors; ++i) m_acr[i] = new (std::nothrow) ClDataAcr(1, m_kind.sizing[i]);
}

ClSyukeiAccess::~ClSyukeiAccess() {
  for (ClDataAcr*& a : m_acr) {
    delete a;
    a = nullptr;
  }
}

long ClSyukeiAccess::Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vsnprintf(m_sql, sizeof m_sql, fmt, ap);
  va_end(ap);
  if (n < 0 || static_cast<size_t>(n) >= sizeof m_sql) {
    m_sql[0] = '\0';
    return kBadArg;
  }
  return 0;
}

long ClSyukeiAccess::List(Slot slot, const ZAMBINDINFO* bind, unsigned long cols, long* count) {
  if (slot >= m_kind.accessors || !m_acr[slot]) return -10000;
  long n = 0;
  const long r = m_acr[slot]->CreateRecordset(1, m_sql, const_cast<ZAMBINDINFO*>(bind), cols,
                                              static_cast<long>(cols * 8), &n);
  if (r < 0) return r;
  *count = n;
  return 0;
}

long ClSyukeiAccess::First(const ZAMBINDINFO* bind, unsigned long cols, void* rec, long size, long* count) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql, const_cast<ZAMBINDINFO*>(bind), cols, static_cast<long>(cols * 8), &n);
  if (r < 0) return r;
  if (count) *count = n;
  // No row: the caller's cleared buffer stays as it was.
  if (n == 0) return 0;
  r = acr.GetRecordData(size, static_cast<char*>(rec), 1);
  return r < 0 ? r : 0;
}

// A period read: "{call kwen_sp_<id>_<proc>(from, to, third)}".
long ClSyukeiAccess::Period(Slot slot, const char* proc, long from, long to, long third, const SyukeiBind& b,
                            long* count) {
  if (!count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_%s_%s(%ld, %ld, %ld)}", m_kind.id, proc, from, to, third); r < 0) return r;
  return List(slot, b.b.data(), b.Cols(), count);
}

long ClSyukeiAccess::GetCacheData(Slot slot, long row, void* rec, long size) {
  if (!rec) return kBadArg;
  if (slot < 0 || slot >= m_kind.accessors || !m_acr[slot]) return kBadArg;
  const long r = m_acr[slot]->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClSyukeiAccess::ReadBumnInfo(long dai, long chu, long sho, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  const char* id = m_kind.id;
  long r = sho   ? Format("{call kwen_sp_%s_ReadBumnInfoSho(%ld, %ld, %ld)}", id, dai, chu, sho)
           : chu ? Format("{call kwen_sp_%s_ReadBumnInfoChu(%ld, %ld)}", id, dai, chu)
           : dai ? Format("{call kwen_sp_%s_ReadBumnInfoDai(%ld)}", id, dai)
                 : Format("{call kwen_sp_%s_ReadBumnInfoAll}", id);
  if (r < 0) return r;
  return List(kBumn, SyukeiBumnBind().b.data(), SyukeiBumnBind().Cols(), count);
}

long ClSyukeiAccess::ReadShainInfo(long group, long from, long to, long shainKbn, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  long r = 0;
  if (!m_kind.bonus)
    r = group ? Format("{call kwen_sp_K020_ReadShainInfoGroup3(%ld, %ld, %ld, %ld)}", from, to, group, shainKbn)
              : Format("{call kwen_sp_K020_ReadShainInfoGroupAll3(%ld, %ld, %ld)}", from, to, shainKbn);
  else
    r = group ? Format("{call kwen_sp_K030_ReadShainInfo4(%ld, %ld, %ld, %ld)}", from, to, shainKbn, group)
              : Format("{call kwen_sp_K030_ReadShainInfo3(%ld, %ld, %ld)}", from, to, shainKbn);
  if (r < 0) return r;
  return List(kShain, SyukeiShainBind().b.data(), SyukeiShainBind().Cols(), count);
}

long ClSyukeiAccess::ReadHedInfo(long from, long to, long shainKbn, long* count) {
  return Period(kHed, m_kind.hed, from, to, shainKbn, SyukeiHedBind(m_kind.bonus), count);
}

long ClSyukeiAccess::ReadKinInfo(long from, long to, long shainKbn, long* count) {
  return Period(kKin, m_kind.kin, from, to, shainKbn, SyukeiKinBind(), count);
}

long ClSyukeiAccess::ReadSkuInfo(long from, long to, long shainKbn, long* count) {
  return Period(kSku, m_kind.sku, from, to, shainKbn, SyukeiSkuBind(), count);
}

long ClSyukeiAccess::ReadKojInfo(long from, long to, long shainKbn, long* count) {
  return Period(kKoj, m_kind.koj, from, to, shainKbn, SyukeiSkuBind(), count);
}

long ClSyukeiAccess::GetNdatInfo(long from, long to, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_%s_GetNdatInfo(%s, %ld, %ld)}", m_kind.id, m_kind.ndatArgs, from, to); r < 0)
    return r;
  const SyukeiBind& b = SyukeiNdatBind(m_kind.bonus);
  return List(kNdat, b.b.data(), b.Cols(), count);
}

long ClSyukeiAccess::ReadKinRowsName(long from, long to, long kind, long* count) {
  return Period(kKinNames, m_kind.kinNames, from, to, kind, SyukeiCodeBind(), count);
}

long ClSyukeiAccess::ReadSkuRowsName(long from, long to, long kind, long* count) {
  return Period(kSkuNames, m_kind.skuNames, from, to, kind, SyukeiCodeBind(), count);
}

long ClSyukeiAccess::ReadKojRowsName(long from, long to, long kind, long* count) {
  return Period(kKojNames, m_kind.kojNames, from, to, kind, SyukeiCodeBind(), count);
}

long ClSyukeiAccess::ReadSmd2Info(long* count) {
  if (!count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_K050_ReadSmd2Info(%ld, %ld)}", m_kind.smd2Key, m_kind.smd2Key); r < 0) return r;
  return List(kSmd2, SyukeiSmd2Bind().b.data(), SyukeiSmd2Bind().Cols(), count);
}

long ClSyukeiAccess::ReadGroupItemInfo(long group, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  if (m_kind.bonus) return kBadArg;
  if (long r = Format("{call kwen_sp_K020_ReadGroupItemInfo(%ld)}", group); r < 0) return r;
  return List(kGroupItem, SyukeiGroupItemBind().b.data(), SyukeiGroupItemBind().Cols(), count);
}

long ClSyukeiAccess::ReadGroupItemInfoNoSelect(long select, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  if (m_kind.bonus) {
    if (long r = Format("{call kwen_sp_K030_ReadGroupItemInfoNoSelect}"); r < 0) return r;
    return List(kGroupItem, SyukeiGroupItemBind().b.data(), SyukeiGroupItemBind().Cols(), count);
  }
  if (long r = Format("{call kwen_sp_K020_ReadGroupItemInfoNoSelect(%ld)}", select); r < 0) return r;
  return List(select == 0 ? kNoSelect0 : kNoSelect1, SyukeiCodeBind().b.data(), 1, count);
}

long ClSyukeiAccess::ReadKinRowsNameGroup(long group, long from, long to, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  long r = m_kind.bonus ? Format("{call kwen_sp_K030_ReadBkinRowsNameAll(%ld, %ld)}", from, to)
                        : Format("{call kwen_sp_K020_ReadPkinRowsNameSelectGroup(%ld, %ld, %ld)}", from, to, group);
  if (r < 0) return r;
  return List(m_kind.bonus ? kNoSelect0 : kKinGroup, SyukeiCodeBind().b.data(), 1, count);
}

long ClSyukeiAccess::ReadSkjRowsNameGroup(long group, long from, long to, long* count) {
  if (!count) return kBadArg;
  *count = 0;
  long r = m_kind.bonus ? Format("{call kwen_sp_K030_ReadBskjRowsNameAll(%ld, %ld)}", from, to)
                        : Format("{call kwen_sp_K020_ReadPskjRowsNameSelectGroup(%ld, %ld, %ld)}", from, to, group);
  if (r < 0) return r;
  return List(m_kind.bonus ? kNoSelect1 : kSkjGroup, SyukeiCodeBind().b.data(), 1, count);
}

long ClSyukeiAccess::GetItemItem(void* rec, const char* code, long* count) {
  if (!rec || !code || !count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_%s_GetItemItem(%s)}", m_kind.id, wpdb::SqlLiteral(code, 8).c_str()); r < 0) return r;
  return First(SyukeiItemItemBind().b.data(), SyukeiItemItemBind().Cols(), rec, sizeof(StK020ITEMITEM), count);
}

long ClSyukeiAccess::GetBumonCode(long* dai, long* chu, long* sho, char* name, long bumonId, long* count) {
  if (!dai || !chu || !sho || !name || !count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_%s_GetBumonCode(%ld)}", m_kind.id, bumonId); r < 0) return r;
  StK030BUMONCODE row{};  // the wider of the two rows
  const SyukeiBind& b = SyukeiBumonCodeBind(m_kind.bumonName);
  if (long r = First(b.b.data(), b.Cols(), &row, 12 + m_kind.bumonName, count); r < 0) return r;
  if (*count == 0) return 0;
  *dai = row.DaiCode, *chu = row.ChuCode, *sho = row.ShoCode;
  std::memcpy(name, row.Name, static_cast<size_t>(m_kind.bumonName));
  name[m_kind.bumonName - 1] = '\0';
  return 0;
}

long ClSyukeiAccess::ReadSyukeiLayout(StK020SYUKEILAYOUT* rec, long* count) {
  if (!rec || !count) return kBadArg;
  *count = 0;
  if (long r = Format("{call kwen_sp_%s_ReadSyukeiLayout}", m_kind.id); r < 0) return r;
  return First(SyukeiLayoutBind().b.data(), SyukeiLayoutBind().Cols(), rec, sizeof *rec, count);
}

long ClSyukeiAccess::UpdateSyukeiLayout(const StK020SYUKEILAYOUT* rec) {
  if (!rec) return kBadArg;
  char stamp[wp::kSqlDateTimeSize];
  if (!wp::FormatSqlDateTime(rec->UpdateYMD, stamp)) return kBadArg;
  std::string args = wpdb::SqlLiteral(stamp, sizeof stamp);
  for (const auto* list : {rec->List1, rec->List2})
    for (int i = 0; i < 11; ++i) args += ", " + wpdb::SqlLiteral(list[i], 8);
  if (long r = Format("{call kwen_sp_%s_UpdateSyukeiLayout(%s)}", m_kind.id, args.c_str()); r < 0) return r;
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_sql, 1);
}

long ClSyukeiAccess::NowItem(const char* proc, char* name, const char* code) {
  if (!name || !code) return kBadArg;
  if (long r = Format("{call kwen_sp_%s_%s(%s)}", m_kind.id, proc, wpdb::SqlLiteral(code, 8).c_str()); r < 0) return r;
  long n = 0;
  return First(SyukeiNowBind().b.data(), 1, name, sizeof(StK020NOWITEM), &n);
}

long ClSyukeiAccess::GetKinNowItem(char* name, const char* code) { return NowItem(m_kind.kinNow, name, code); }
long ClSyukeiAccess::GetSkuNowItem(char* name, const char* code) { return NowItem(m_kind.skuNow, name, code); }
long ClSyukeiAccess::GetKojNowItem(char* name, const char* code) { return NowItem(m_kind.kojNow, name, code); }

long ClSyukeiAccess::SyouyoSiharaiData(long year, int32_t* list) {
  if (!list) return kBadArg;
  list[0] = 0;
  if (long r = Format("{call kwen_sp_K030_SyouyoSiharaiData( %ld )}", year); r < 0) return r;
  ClDataAcr acr;
  long n = 0;
  const SyukeiBind& b = SyukeiSiharaiBind();
  if (long r = acr.CreateRecordset(1, m_sql, const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(), b.Cols() * 8, &n); r < 0)
    return r;
  if (n == 0) return 1;
  // More rounds than the list holds: the newest 160 are kept.
  std::vector<std::pair<int32_t, int32_t>> rounds;
  for (long i = 0; i < n; ++i) {
    StK030SIHARAIINFO row{};
    if (long r = acr.GetNextRecordData(sizeof row, reinterpret_cast<char*>(&row), 1); r < 0) return r;
    for (int k = 0; k < 5; ++k) {
      if (std::fabs(row.PayDate[k]) < 0.5 / 86400.0) continue;
      wp::DateParts d{};
      wp::DateToParts(row.PayDate[k], &d);
      rounds.push_back({row.Year * 100 + k + 1, d.month});
    }
  }
  const size_t first = rounds.size() > 160 ? rounds.size() - 160 : 0;
  for (size_t i = first; i < rounds.size(); ++i) {
    const int32_t at = ++list[0];
    list[at] = rounds[i].first;
    list[at + 160] = rounds[i].second;
  }
  return 0;
}
