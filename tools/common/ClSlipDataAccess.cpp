// The slip print-data reader: procedure calls of the tools module with
// integer keys, rows copied into moveable global blocks.
#include "ClSlipDataAccess.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/sqltext.h"
#include "LedgerDb.h"
#include "ClDataAcr.h"
#include "SlipNdatRow.h"
#include "TblDef.h"
#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "procs/ToolProcs.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

const ZAMBINDINFO kStaff[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31}, {39, DBTYPE_I4, 4},
                              {43, DBTYPE_I4, 4}, {47, DBTYPE_I4, 4}, {51, DBTYPE_I4, 4}};

long ReadRows(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
              long* count, long bindBytes = 0) {
  *out = nullptr;
  *count = 0;
  ClDataAcr acr(1, 10);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), columns, bindBytes ? bindBytes : static_cast<long>(columns) * 8, &rows);
      r < 0)
    return r;
  if (rows <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(rows) * static_cast<size_t>(size));
  if (!h) return -10000;
  char* p = static_cast<char*>(GlobalLock(h));
  const long r = acr.GetRecordData(size, p, rows);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *out = h;
  *count = rows;
  return 0;
}

}  // namespace

ClSlipDataAccess::ClSlipDataAccess() { ToolRegisterProcedures(); }
ClSlipDataAccess::~ClSlipDataAccess() {
  if (m_hNdat) GlobalFree(m_hNdat);
}

long ClSlipDataAccess::FindS020PrintStaffIdx1(HGLOBAL* out, long group, long payYM, int listFlag, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_FindPrintStaffIdx%d(%d, %d)}", listFlag ? 2 : 1,
                static_cast<int>(group), static_cast<int>(payYM));
  return ReadRows(m_szSQL, kStaff, 7, sizeof(StSLIPSTAFFIDX), out, count);
}

long ClSlipDataAccess::FindA080OttoYNStaff(int year, int employee, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_FindOttoYNStaff( %d, %d )}", year, employee);
  static const ZAMBINDINFO kRow[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
  ClDataAcr acr(1, 1);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kRow), 3, 3 * 8, &rows); r < 0) return r;
  *count = rows;
  return 0;
}

long ClSlipDataAccess::ReadS020PhedInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPhedInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<StPHEDINFO>();
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StPHEDINFO), out, count)) return r;
  if (*out) return 0;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StPHEDINFO));
  return *out ? 0 : -10000;
}

namespace {

// A month's rows of a table by (pay month, employee).
template <class R>
long SlipMonthRows(char* sql, size_t size, const char* procedure, HGLOBAL* out, long employee, long payYM,
                   long* count) {
  if (!out || !count) return -10007;
  std::snprintf(sql, size, "{call %s(%d, %d)}", procedure, static_cast<int>(payYM), static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<R>();
  return ReadRows(sql, t.bind, t.columnCount, sizeof(R), out, count);
}

}  // namespace

long ClSlipDataAccess::ReadS020PShikyuInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows<StPSKJINFO>(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPShikyuInfo", out, employee, payYM,
                                   count);
}
long ClSlipDataAccess::ReadS020PKoujyoInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows<StPSKJINFO>(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPKoujyoInfo", out, employee, payYM,
                                   count);
}
long ClSlipDataAccess::ReadS020PkinInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows<StPKININFO>(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPkinInfo", out, employee, payYM,
                                   count);
}
long ClSlipDataAccess::ReadS020PbnkInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows<StPBNKINFO>(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPbnkInfo", out, employee, payYM,
                                   count);
}

long ClSlipDataAccess::ReadS020MeisaiLayout(StMLAYINFO* out, long group, const char* name, long* count) {
  if (!out || !count || !name) return -10007;
  *out = StMLAYINFO{};
  // A quote in the name is doubled: the call's text value stays one value.
  const std::string quoted = wpdb::SqlQuoted(name);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadMeisaiLayout(%d, '%s')}", static_cast<int>(group),
                quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StMLAYINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StMLAYINFO), &h, count)) return r;
  if (h) {
    std::memcpy(out, GlobalLock(h), sizeof *out);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return 0;
}

long ClSlipDataAccess::ReadS020StanInfo(HGLOBAL* out, long employee, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadStanInfo(%d)}", static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<StSSKJINFO>();
  return ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StSSKJINFO), out, count);
}

namespace {

// A round's rows of a bonus table by (round, employee).
template <class R>
long SlipRoundRows(char* sql, size_t size, const char* procedure, HGLOBAL* out, long employee, long bonusKey,
                   long* count) {
  if (!out || !count) return -10007;
  std::snprintf(sql, size, "{call kwen_sp_R020_%s(%d, %d)}", procedure, static_cast<int>(bonusKey),
                static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<R>();
  return ReadRows(sql, t.bind, t.columnCount, sizeof(R), out, count, t.BindBytes());
}

}  // namespace

long ClSlipDataAccess::FindR020PrintStaffIdx(HGLOBAL* out, long bonusKey, DATE payDate, int listFlag, long* count) {
  if (!out || !count) return -10007;
  wp::DateParts d{};
  if (!wp::DateToParts(payDate, &d)) d = wp::DateParts{};
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_FindPrintStaffIdx%d(%d, '%04d/%02d/%02d')}",
                listFlag ? 4 : 3, static_cast<int>(bonusKey), d.year, d.month, d.day);
  return ReadRows(m_szSQL, kStaff, 7, sizeof(StSLIPSTAFFIDX), out, count);
}

long ClSlipDataAccess::ReadBhedInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  if (long r = SlipRoundRows<StBHEDINFO>(m_szSQL, sizeof m_szSQL, "ReadBhedInfo", out, employee, bonusKey, count))
    return r;
  if (*out) return 0;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
  return *out ? 0 : -10000;
}
long ClSlipDataAccess::ReadR020BShikyuInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBSKJINFO>(m_szSQL, sizeof m_szSQL, "ReadBShikyuInfo", out, employee, bonusKey, count);
}
long ClSlipDataAccess::ReadR020BKoujyoInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBSKJINFO>(m_szSQL, sizeof m_szSQL, "ReadBKoujyoInfo", out, employee, bonusKey, count);
}
long ClSlipDataAccess::ReadR020BkinInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return ledgerdb::ReadBkinInfo(out, bonusKey, employee, count);
}
long ClSlipDataAccess::ReadR020BcntInfo(StBCNTINFO* rec, long* count) { return ledgerdb::ReadBcntInfo(rec, count); }
long ClSlipDataAccess::ReadR020BbnkInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBBNKINFO>(m_szSQL, sizeof m_szSQL, "ReadBbnkInfo", out, employee, bonusKey, count);
}

long ClSlipDataAccess::ReadR020StanInfo(HGLOBAL* out, long employee, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadStanInfo(%d)}", static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<StSSKJINFO>();
  return ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StSSKJINFO), out, count, t.BindBytes());
}

long ClSlipDataAccess::ReadR020MeisaiLayout(StMLAYINFO* out, const char* name, long* count) {
  if (!out || !count || !name) return -10007;
  *out = StMLAYINFO{};
  const std::string quoted = wpdb::SqlQuoted(name);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadMeisaiLayout('%s')}", quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StMLAYINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StMLAYINFO), &h, count, t.BindBytes())) return r;
  if (h) {
    std::memcpy(out, GlobalLock(h), sizeof *out);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return 0;
}

long ClSlipDataAccess::ReadR020ItemSystemInfo(HGLOBAL* out, long kind, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadItemSystemInfo(%d)}", static_cast<int>(kind));
  return ReadRows(m_szSQL, dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), out, count);
}

long ClSlipDataAccess::SearchI020_ITEMT(long dayKind, StITEMINFO* item, long* count) {
  if (!count) return -10007;
  *count = 0;
  const int kind = dayKind >= 13 && dayKind <= 15 ? 4 : 6;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_ITEMT( %d, %d, %d, %d, %d )}", 1, 1, 2, kind,
                static_cast<int>(dayKind));
  const dacr::TableDef& t = dacr::TableOf<StITEMINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StITEMINFO), &h, count, t.BindBytes())) return r;
  if (h && item) std::memcpy(item, GlobalLock(h), sizeof *item), GlobalUnlock(h);
  if (h) GlobalFree(h);
  return 0;
}

long ClSlipDataAccess::SearchI020_GITMT(long group, const char* code, long* count) {
  if (!code || !count) return -10007;
  *count = 0;
  const std::string quoted = wpdb::SqlQuoted(code);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_GITMT( %d, '%s' )}", static_cast<int>(group),
                quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StGITMINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StGITMINFO), &h, count, t.BindBytes())) return r;
  if (h) GlobalFree(h);
  return 0;
}

namespace {

// The list row's binding, from its column list; the spare columns are
// 32-bit integers.
const ZAMBINDINFO* SlipNdatBind() {
  static const std::vector<ZAMBINDINFO> bind = [] {
    std::vector<ZAMBINDINFO> b;
    uint16_t at = 0;
    auto add = [&](uint16_t type, uint32_t size) {
      b.push_back({at, type, size});
      at = static_cast<uint16_t>(at + size);
    };
#define WM_SLIP_NDAT_BIND(t, f, n, sql) add(DBTYPE_##t, n);
    WM_SLIP_NDAT_COLUMNS(WM_SLIP_NDAT_BIND)
#undef WM_SLIP_NDAT_BIND
    while (b.size() < kSlipNdatColumns) add(DBTYPE_I4, 4);
    return b;
  }();
  static_assert(sizeof(StSLIPNDATROW) < 65536, "offsets in 16 bits");
  return bind.data();
}

}  // namespace

long ClSlipDataAccess::OpenNdatList(long year, long selection, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (m_hNdat) GlobalFree(m_hNdat);
  m_hNdat = nullptr;
  m_lNdat = 0;
  const int y = static_cast<int>(year);
  if (selection == 0) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatDataN(%d)}", y);
  else if (selection == 1) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatTyutoDataN(%d)}", y);
  else if (selection == 3) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatZaishokuDataN(%d)}", y);
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatTaishokuDataN(%d, '%ld', '%ld')}", y, from, to);
  if (long r = ReadRows(m_szSQL, SlipNdatBind(), kSlipNdatColumns, sizeof(StSLIPNDATROW), &m_hNdat, &m_lNdat,
                        kSlipNdatColumns * 8))
    return r;
  *count = m_lNdat;
  return 0;
}

long ClSlipDataAccess::GetCacheRecord(void* buffer, long index) {
  if (!buffer) return -10007;
  if (!m_hNdat || index < 0 || index >= m_lNdat) return -10008;
  std::memcpy(buffer, static_cast<const char*>(GlobalLock(m_hNdat)) + index * sizeof(StSLIPNDATROW),
              sizeof(StSLIPNDATROW));
  GlobalUnlock(m_hNdat);
  return 0;
}
