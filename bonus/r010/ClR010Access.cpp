// The bonus settings' stored-procedure calls (see ClR010Access.h).
#include "ClR010Access.h"

#include <cinttypes>
#include <cstdio>
#include <new>
#include <vector>

#include "LedgerDb.h"
#include "../procs/BonusProcs.h"
#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

int I(long v) { return static_cast<int>(v); }

const ZAMBINDINFO kInt[] = {{0, DBTYPE_I4, 4}};

// The year row: the year, then name, pay date and status of bonuses 1-5.
const std::vector<ZAMBINDINFO>& BcldBind() {
  static const std::vector<ZAMBINDINFO> b = [] {
    std::vector<ZAMBINDINFO> v{{0, DBTYPE_I4, 4}};
    for (uint16_t i = 0; i < 5; ++i) {
      uint16_t at = static_cast<uint16_t>(4 + 53 * i);
      v.push_back({at, DBTYPE_STR, 41});
      v.push_back({static_cast<uint16_t>(at + 41), DBTYPE_DATE, 8});
      v.push_back({static_cast<uint16_t>(at + 49), DBTYPE_I4, 4});
    }
    return v;
  }();
  return b;
}

const std::vector<ZAMBINDINFO>& PcldBind() {
  static const std::vector<ZAMBINDINFO> b = [] {
    std::vector<ZAMBINDINFO> v;
    for (uint16_t i = 0; i < 12; ++i) v.push_back({static_cast<uint16_t>(8 * i), DBTYPE_DATE, 8});
    return v;
  }();
  return b;
}

// The 71 columns of the age record, from their types in order.
const std::vector<ZAMBINDINFO>& AgeBind() {
  static const std::vector<ZAMBINDINFO> b = [] {
    const char* types = "I S31 D I3 C D2 I3 C I4 C I4 C D2 I2 C I4 C I3 S5 S7 I C D2 I2 C I4 C I5 C D2 I2 C I4 C I3 D2";
    std::vector<ZAMBINDINFO> v;
    uint16_t at = 0;
    for (const char* p = types; *p;) {
      char kind = *p++;
      int n = 0;
      while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
      if (*p == ' ') ++p;
      if (kind == 'S') {
        v.push_back({at, DBTYPE_STR, static_cast<uint32_t>(n)});
        at = static_cast<uint16_t>(at + n);
        continue;
      }
      for (int k = 0; k < (n ? n : 1); ++k) {
        uint16_t type = kind == 'I' ? DBTYPE_I4 : kind == 'D' ? DBTYPE_DATE : DBTYPE_CY;
        uint32_t size = kind == 'I' ? 4 : 8;
        v.push_back({at, type, size});
        at = static_cast<uint16_t>(at + size);
      }
    }
    return v;
  }();
  return b;
}

}  // namespace

ClR010Access::ClR010Access() : m_szSQL{}, m_pBcld(nullptr), m_pPcld(nullptr), m_pPcnt(nullptr) {
  BonusRegisterProcedures();
}

ClR010Access::~ClR010Access() {
  delete m_pBcld;
  delete m_pPcld;
  delete m_pPcnt;
}

long ClR010Access::Write() {
  long r = ledgerdb::Write(m_szSQL);
  return r < 0 ? r : 0;
}

long ClR010Access::Cursor(ClDataAcr** cursor, long rowsHint, const ZAMBINDINFO* bind, unsigned long columns,
                          long* count) {
  delete *cursor;
  *cursor = new (std::nothrow) ClDataAcr(1, rowsHint);
  if (!*cursor) return -10000;
  long rows = 0;
  long r = (*cursor)->CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(bind), columns,
                                      static_cast<long>(columns) * 8, &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}

long ClR010Access::Row(ClDataAcr* cursor, long size, long row, void* rec) {
  if (!rec) return -10007;
  if (!cursor) return -10007;
  long r = cursor->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClR010Access::GetBcldData(long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_GetBcldData}");
  return Cursor(&m_pBcld, 1, BcldBind().data(), 16, count);
}

long ClR010Access::GetBcldRow(long row, StR010BCLDROW* rec) { return Row(m_pBcld, sizeof *rec, row, rec); }

long ClR010Access::UpdateBonusData(const StR010LISTDATA* b, const char* now) {
  if (!b || !now) return -10007;
  // Slots 1-5 only: another number has no column to write.
  if (b->Number < 1 || b->Number > 5) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_UpdateBonusData%d(%d, '%s', '%s', '%s')}", b->Number,
                b->Year, static_cast<const char*>(ledgerdb::Quoted(b->Name)),
                static_cast<const char*>(ledgerdb::DateTimeText(b->PayDate)),
                static_cast<const char*>(ledgerdb::Quoted(now)));
  return Write();
}

long ClR010Access::UpdateBcnt(long yearCount, const char* now, long kind) {
  if (!now) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_UpdateBcnt%s(%d, '%s')}", kind == 1 ? "2" : "",
                I(yearCount), static_cast<const char*>(ledgerdb::Quoted(now)));
  return Write();
}

long ClR010Access::UpdateBhedBonusLock(long yearCount, const char* now) {
  if (!now) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_UpdateBhedBonusLock(%d, '%s')}", I(yearCount),
                static_cast<const char*>(ledgerdb::Quoted(now)));
  return Write();
}

long ClR010Access::UpdateShoriJokyo(long year, long number, const char* now, long status) {
  if (!now) return -10007;
  if (number < 1 || number > 5) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_UpdateShoriJokyo%d( %d, '%s', %d )}", I(number), I(year),
                static_cast<const char*>(ledgerdb::Quoted(now)), I(status));
  return Write();
}

long ClR010Access::GetPcldData(long year, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_GetPcldData(%d)}", I(year));
  return Cursor(&m_pPcld, 10, PcldBind().data(), 12, count);
}

long ClR010Access::GetPcldRow(long row, DATE* twelve) { return Row(m_pPcld, 96, row, twelve); }

long ClR010Access::GetPcntData(long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_GetPcntData}");
  static const ZAMBINDINFO bind[] = {{0, DBTYPE_DATE, 8}};
  return Cursor(&m_pPcnt, 10, bind, 1, count);
}

long ClR010Access::GetPcntRow(long row, DATE* payDate) { return Row(m_pPcnt, 8, row, payDate); }

long ClR010Access::SearchBhedData(long yearCount, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_SearchBhedData(%d)}", I(yearCount));
  return ledgerdb::RowCount(m_szSQL, kInt, 1, count);
}

long ClR010Access::DeleteBonusData(long yearCount) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_SearchBhedData(%d)}", I(yearCount));
  ClDataAcr search(1, 10);
  long rows = 0;
  if (long r = search.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kInt), 1, 8, &rows); r < 0) return r;
  static const char* const kTables[] = {"Bhed", "Bskj", "Bkin", "Bbnk"};
  for (long i = 0; i < rows; ++i) {
    int32_t shain = 0;
    if (long r = search.GetCacheData(4, reinterpret_cast<char*>(&shain), i); r < 0) return r;
    for (const char* t : kTables) {
      std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_Delete%sTable(%d, %d)}", t, I(yearCount), shain);
      if (long r = Write(); r < 0) return r;
    }
  }
  return 0;
}

long ClR010Access::ClearTaxReduction(long yearCount) {
  int n = I(yearCount % 100);
  if (n < 1 || n > 5) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "update SHEDT set SHEDT_UpdateYMD = GetDate(), SHEDT_BonusDeductionPreTaxKin%d = %" PRId64
                ", SHEDT_BonusTaxReductionKin%d = %" PRId64 ", SHEDT_BonusOrderRecord%d = %" PRId64 " ",
                n, int64_t{0}, n, int64_t{0}, n, int64_t{0});
  return Write();
}

long ClR010Access::FindStaffIdx(const StR010LISTDATA* b, long* count) {
  if (!b || !count) return -10007;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_FindStaffIdx%d( %d )}", b->Status ? 2 : 1,
                b->Year * 100 + b->Number);
  return ledgerdb::RowCount(m_szSQL, kInt, 1, count);
}

long ClR010Access::ReadAgeInfo(HGLOBAL* out, long* count) {
  *count = 0;
  ClDataAcr acr(1, 10);
  long rows = 0;
  const auto& bind = AgeBind();
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(bind.data()), bind.size(),
                                   static_cast<long>(bind.size()) * 8, &rows);
      r < 0)
    return r;
  if (rows <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(rows) * sizeof(StR010AGEINFO));
  if (!h) return -10000;
  long r = acr.GetRecordData(sizeof(StR010AGEINFO), static_cast<char*>(GlobalLock(h)), rows);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *out = h;
  *count = rows;
  return 0;
}

long ClR010Access::ReadKaigo40(HGLOBAL* out, const char* payDate, const char* date65, const char* date40,
                               long* count) {
  if (!out || !count || !payDate || !date65 || !date40) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_ReadKaigo40('%s', '%s', '%s')}",
                static_cast<const char*>(ledgerdb::Quoted(payDate)), static_cast<const char*>(ledgerdb::Quoted(date65)),
                static_cast<const char*>(ledgerdb::Quoted(date40)));
  return ReadAgeInfo(out, count);
}

long ClR010Access::ReadKaigo65(HGLOBAL* out, const char* payDate, const char* date65, long* count) {
  if (!out || !count || !payDate || !date65) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_ReadKaigo65('%s', '%s')}",
                static_cast<const char*>(ledgerdb::Quoted(payDate)), static_cast<const char*>(ledgerdb::Quoted(date65)));
  return ReadAgeInfo(out, count);
}

long ClR010Access::ReadKenpo75(HGLOBAL* out, const char* payDate, const char* date75, long* count) {
  if (!out || !count || !payDate || !date75) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_ReadKenpo75('%s', '%s')}",
                static_cast<const char*>(ledgerdb::Quoted(payDate)), static_cast<const char*>(ledgerdb::Quoted(date75)));
  return ReadAgeInfo(out, count);
}

long ClR010Access::ReadKosei70(HGLOBAL* out, const char* payDate, const char* date70, long* count) {
  if (!out || !count || !payDate || !date70) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_ReadKosei70('%s', '%s')}",
                static_cast<const char*>(ledgerdb::Quoted(payDate)), static_cast<const char*>(ledgerdb::Quoted(date70)));
  return ReadAgeInfo(out, count);
}
