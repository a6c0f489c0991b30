// The ledger-form bonus entry's stored-procedure calls (see ClR020Access.h).
// Every text argument is written with its quotes doubled, item ids and form
// codes too; amounts as whole yen; date-times as the automation date's
// "%Y-%m-%d %H:%M:%S", dates that select employees as "%Y/%m/%d".
#include "ClR020Access.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "LedgerDb.h"
#include "../procs/BonusProcs.h"
#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "StITEMJOININFO.h"
#include "TblDef.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

const ZAMBINDINFO kR020AccessInt[] = {{0, DBTYPE_I4, 4}};
const ZAMBINDINFO kCy[] = {{0, DBTYPE_CY, 8}};
const ZAMBINDINFO kStaff[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31}, {39, DBTYPE_I4, 4},
                              {43, DBTYPE_I4, 4}, {47, DBTYPE_I4, 4}, {51, DBTYPE_I4, 4}};
const ZAMBINDINFO kDelStaff[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_DATE, 8}, {43, DBTYPE_I4, 4}};
const ZAMBINDINFO kBcld[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_DATE, 8},  {12, DBTYPE_DATE, 8},
                             {20, DBTYPE_DATE, 8}, {28, DBTYPE_DATE, 8}, {36, DBTYPE_DATE, 8}};
#pragma pack(push, 1)
struct __attribute__((packed)) HasuuRow {
  int32_t key;
  int64_t a, b;
};
#pragma pack(pop)
const ZAMBINDINFO kHasuu[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_CY, 8}, {12, DBTYPE_CY, 8}};

template <class R>
const dacr::TableDef& T() {
  return dacr::TableOf<R>();
}

template <class R>
long Block(const char* text, HGLOBAL* out, long* count, bool clear) {
  const dacr::TableDef& t = T<R>();
  return ledgerdb::ReadBlock(text, t.bind, t.columnCount, sizeof(R), out, count, clear);
}

template <class R>
long Record(const char* text, R* rec, long* count) {
  const dacr::TableDef& t = T<R>();
  return ledgerdb::ReadRecord(text, t.bind, t.columnCount, sizeof(R), rec, count);
}

int R020AccessI(long v) { return static_cast<int>(v); }

}  // namespace

ClR020Access::ClR020Access() : m_szSQL{}, m_pBcld(nullptr) { BonusRegisterProcedures(); }

ClR020Access::~ClR020Access() { delete m_pBcld; }

long ClR020Access::Write() { return ledgerdb::Write(m_szSQL); }

long ClR020Access::WriteKey(const char* proc, long yearCount, long shainID) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_%s(%d, %d)}", proc, R020AccessI(yearCount), R020AccessI(shainID));
  return Write();
}

long ClR020Access::StaffIdx(HGLOBAL* out, const char* proc, long yearCount, DATE payDate, long variant, long byBumon,
                            long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_%s%s%s(%d, '%s')}", proc, variant ? "4" : "3",
                byBumon ? "ByBumonID" : "", R020AccessI(yearCount), static_cast<const char*>(ledgerdb::SelectDateText(payDate)));
  return ledgerdb::ReadBlock(m_szSQL, kStaff, 7, sizeof(StR020STAFFIDX), out, count, true);
}

long ClR020Access::FindStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long variant, long byBumon, long* count) {
  return StaffIdx(out, "FindStaffIdx", yearCount, payDate, variant, byBumon, count);
}

long ClR020Access::FindPrintStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long variant, long byBumon,
                                     long* count) {
  return StaffIdx(out, "FindPrintStaffIdx", yearCount, payDate, variant, byBumon, count);
}

long ClR020Access::FindDeleteStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_FindDeleteStaffIdx(%d, '%s')}", R020AccessI(yearCount),
                static_cast<const char*>(ledgerdb::SelectDateText(payDate)));
  return ledgerdb::ReadBlock(m_szSQL, kDelStaff, 4, sizeof(StR020DELSTAFFIDX), out, count, true);
}

long ClR020Access::DeleteYearCountShain(long yearCount, long shainID) {
  return WriteKey("DeleteYearCountShain", yearCount, shainID);
}

long ClR020Access::ReadNenchoStaffIdx(HGLOBAL* out, long year, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadNenchoStaffIdx(%d)}", R020AccessI(year));
  return ledgerdb::ReadBlock(m_szSQL, kR020AccessInt, 1, 4, out, count, false);
}

long ClR020Access::ReadShedInfo(HGLOBAL* out, long shainID, long* count, const void* check) {
  if (!out || !count || !check) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadShedInfo(%d)}", R020AccessI(shainID));
  return Block<StSHEDINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadSskuInfo(HGLOBAL* out, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadSskuInfo(%d)}", R020AccessI(shainID));
  return Block<StSSKJINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadSkojInfo(HGLOBAL* out, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadSkojInfo(%d)}", R020AccessI(shainID));
  return Block<StSSKJINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadStanInfo(HGLOBAL* out, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadStanInfo(%d)}", R020AccessI(shainID));
  return Block<StSSKJINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadItems(HGLOBAL* out, const char* proc, long kind, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_%s(%d)}", proc, R020AccessI(kind));
  long r = ledgerdb::ReadBlock(m_szSQL, dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), out,
                              count, false);
  // An item group without definitions is no error for the ledger.
  return r == -10355 ? 0 : r;
}

long ClR020Access::KeyValue(const char* proc, long yearCount, long shainID, long* value) {
  if (!value) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_%s(%d, %d)}", proc, R020AccessI(yearCount), R020AccessI(shainID));
  int32_t v = 0;
  long n = 0;
  long r = ledgerdb::ReadRecord(m_szSQL, kR020AccessInt, 1, 4, &v, &n);
  if (r == 0 && n > 0) *value = v;
  return r;
}

long ClR020Access::CheckBhedInfo(long yearCount, long shainID, long* value) {
  return KeyValue("CheckBhedInfo", yearCount, shainID, value);
}
long ClR020Access::CheckBhedLock(long yearCount, long shainID, long* value) {
  return KeyValue("CheckBhedLock", yearCount, shainID, value);
}
long ClR020Access::CheckFutureBhedInfo(long yearCount, long shainID, long* value) {
  return KeyValue("CheckFutureBhedInfo", yearCount, shainID, value);
}

long ClR020Access::GetBonusFutureCount(long yearCount, long* value) {
  if (!value) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetBonusFutureCount(%d)}", R020AccessI(yearCount));
  int32_t v = 0;
  long n = 0;
  if (long r = ledgerdb::ReadRecord(m_szSQL, kR020AccessInt, 1, 4, &v, &n); r < 0) return r;
  if (n <= 0) return -10100;
  *value = v;
  return 0;
}

long ClR020Access::ReadBhedInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadBhedInfo(%d, %d)}", R020AccessI(yearCount), R020AccessI(shainID));
  if (long r = Block<StBHEDINFO>(m_szSQL, out, count, false); r != 0) return r;
  if (*count > 0) return 0;
  // No header: one zeroed record, so that a new one can be prepared in it.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
  if (!h) return -10000;
  *out = h;
  return 0;
}

long ClR020Access::ReadBShikyuInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadBShikyuInfo(%d, %d)}", R020AccessI(yearCount), R020AccessI(shainID));
  return Block<StBSKJINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadBKoujyoInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadBKoujyoInfo(%d, %d)}", R020AccessI(yearCount), R020AccessI(shainID));
  return Block<StBSKJINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadBkinInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  return ledgerdb::ReadBkinInfo(out, yearCount, shainID, count);
}

long ClR020Access::GetBskjItem(StBSKJINFO* rec, long yearCount, long shainID, const char* itemID, long* count) {
  if (!rec || !itemID || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetBskjItem(%d, %d, '%s')}", R020AccessI(yearCount), R020AccessI(shainID),
                static_cast<const char*>(ledgerdb::Quoted(itemID)));
  return Record(m_szSQL, rec, count);
}

long ClR020Access::GetBkinItem(StBKININFO* rec, long yearCount, long shainID, const char* itemID, long* count) {
  if (!rec || !itemID || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetBkinItem(%d, %d, '%s')}", R020AccessI(yearCount), R020AccessI(shainID),
                static_cast<const char*>(ledgerdb::Quoted(itemID)));
  return Record(m_szSQL, rec, count);
}

long ClR020Access::ReadBbnkInfo(StBBNKINFO* buffer, long yearCount, long shainID, long* count) {
  if (!buffer || !count) return -10007;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadBbnkInfo(%d, %d)}", R020AccessI(yearCount), R020AccessI(shainID));
  const dacr::TableDef& t = T<StBBNKINFO>();
  ClDataAcr acr(1, 3);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &rows);
      r < 0)
    return r;
  if (rows > 3) {
    // The buffer holds the three transfer destinations of an employee.
    ClMsgMgr::Instance()->SetDtlMsg("賞与の振込先が4件以上登録されています。");
    return -10100;
  }
  for (long i = 0; i < rows; ++i)
    if (long r = acr.GetCacheData(sizeof(StBBNKINFO), reinterpret_cast<char*>(buffer + i), i); r != 0) return r;
  *count = rows;
  return 0;
}

long ClR020Access::ReadBcntInfo(StBCNTINFO* rec, long* count) { return ledgerdb::ReadBcntInfo(rec, count); }

long ClR020Access::ReadBonusCalendar(StBCLDINFO* rec, long year, long* count) {
  if (!rec || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadBonusCalendar(%d)}", R020AccessI(year));
  if (long r = Record(m_szSQL, rec, count); r != 0) return r;
  return *count > 0 ? 0 : -17104;
}

long ClR020Access::ReadPayCalendar(HGLOBAL* out, const char* dateText, long groupID, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadPayCalendar('%s', %d)}",
                static_cast<const char*>(ledgerdb::Quoted(dateText)), R020AccessI(groupID));
  return Block<StPCLDINFO>(m_szSQL, out, count, false);
}

long ClR020Access::ReadMeisaiLayout(StMLAYINFO* rec, const char* formCode, long* count) {
  if (!rec || !formCode || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadMeisaiLayout('%s')}",
                static_cast<const char*>(ledgerdb::Quoted(formCode)));
  return Record(m_szSQL, rec, count);
}

long ClR020Access::Hasuu(const char* proc, long* key, CY* amount1, CY* amount2, long a, long b, long* count) {
  if (!key || !amount1 || !amount2 || !count) return -10007;
  *key = 0, amount1->int64 = 0, amount2->int64 = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_%s(%d, %d)}", proc, R020AccessI(a), R020AccessI(b));
  HasuuRow row{};
  if (long r = ledgerdb::ReadRecord(m_szSQL, kHasuu, 3, sizeof row, &row, count); r != 0) return r;
  if (*count > 0) *key = row.key, amount1->int64 = row.a, amount2->int64 = row.b;
  return 0;
}

long ClR020Access::ReadBhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long yearCount, long shainID,
                                       long* count) {
  return Hasuu("ReadBhedKonkaiHasuu", key, amount1, amount2, yearCount, shainID, count);
}

long ClR020Access::ReadPhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long payYM, long shainID, long* count) {
  return Hasuu("ReadPhedKonkaiHasuu", key, amount1, amount2, payYM, shainID, count);
}

long ClR020Access::ReadPhedPrevKazei(CY* amount, long payYM, long shainID, long* count) {
  if (!amount) return -10007;
  amount->int64 = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadPhedPrevKazei(%d, %d)}", R020AccessI(payYM), R020AccessI(shainID));
  int64_t v = 0;
  long n = 0;
  if (long r = ledgerdb::ReadRecord(m_szSQL, kCy, 1, 8, &v, &n); r != 0) return r;
  if (n > 0) amount->int64 = v;
  if (count) *count = n;
  return 0;
}

long ClR020Access::GetItemShokibo(long* value, const char* itemID) {
  if (!value) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetItemShokibo('%s')}",
                static_cast<const char*>(ledgerdb::Quoted(itemID)));
  ClDataAcr acr(1, 2);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kR020AccessInt), 1, 8, &rows); r < 0) return r;
  if (rows <= 0) return 0;
  // The procedure's value sits in the second row when it has two.
  int32_t v = 0;
  if (long r = acr.GetCacheData(4, reinterpret_cast<char*>(&v), rows == 2 ? 1 : 0); r != 0) return r;
  *value = v;
  return 0;
}

long ClR020Access::InsertBskjInfo(const StBSKJINFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBskjText(m_szSQL, sizeof m_szSQL, "R020", *r);
  return Write();
}

long ClR020Access::InsertBkinInfo(const StBKININFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBkinText(m_szSQL, sizeof m_szSQL, "R020", *r);
  return Write();
}

long ClR020Access::InsertBbnkInfo(const StBBNKINFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBbnkText(m_szSQL, sizeof m_szSQL, "R020", *r);
  return Write();
}

long ClR020Access::UpdateBcntSumi(const char* timeText, long yearCount) {
  if (!timeText) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_UpdateBcntSumi('%s', %d)}",
                static_cast<const char*>(ledgerdb::Quoted(timeText)), R020AccessI(yearCount));
  return Write();
}

long ClR020Access::GetBcldData(long* count) {
  if (!count) return -10007;
  *count = 0;
  delete m_pBcld;
  m_pBcld = new (std::nothrow) ClDataAcr(1, 1);
  if (!m_pBcld) return -10000;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetBcldData}");
  long rows = 0;
  if (long r = m_pBcld->CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kBcld), 6, 48, &rows); r < 0) return r;
  *count = rows;
  return 0;
}

long ClR020Access::GetBcldRow(long row, StR020BCLDDATA* rec) {
  if (!rec || !m_pBcld) return -10007;
  long r = m_pBcld->GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClR020Access::SearchBhedData(long yearCount, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_SearchBhedData(%d)}", R020AccessI(yearCount));
  return ledgerdb::RowCount(m_szSQL, kR020AccessInt, 1, count);
}

long ClR020Access::CheckShainInfo(long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_CheckShainInfo}");
  const dacr::TableDef& t = T<StSHEDINFO>();
  return ledgerdb::RowCount(m_szSQL, t.bind, t.columnCount, count);
}

long ClR020Access::CheckOldShoyoData(long yearCount, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_CheckOldShoyoData(%d)}", R020AccessI(yearCount));
  const dacr::TableDef& t = T<StBHEDINFO>();
  return ledgerdb::RowCount(m_szSQL, t.bind, t.columnCount, count);
}

long ClR020Access::BeginTrans() { return ledgerdb::BeginTrans(); }
long ClR020Access::RollbackTrans() { return ledgerdb::RollbackTrans(); }
long ClR020Access::CommitTrans() { return ledgerdb::CommitOrRollbackTrans(); }
