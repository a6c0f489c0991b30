// The overtime entry's reads and writes through the data accessor: each
// reader formats its call into the object's buffer and binds the result
// onto the record layouts of the table definitions.
#include "ClPayZanTimeAccess.h"

#include <cstdio>
#include <cstring>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "LedgerDb.h"
#include "procs/KyoProcs.h"
#include "StITEMJOININFO.h"
#include "StPAYZANSTAFFINDEX.h"
#include "TblDef.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

constexpr unsigned short kSlot = 16;

// The employee entry: the first seven fields of StPAYZANSTAFFINDEX.
const ZAMBINDINFO kStaffBind[] = {
    {offsetof(StPAYZANSTAFFINDEX, ShainId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, BumonId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, GroupId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, Name), DBTYPE_STR, 31},
    {offsetof(StPAYZANSTAFFINDEX, BasepayType), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, ShugyoType), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, ZeihyoType), DBTYPE_I4, 4},
};
const ZAMBINDINFO kIdBind[] = {{0, DBTYPE_I4, 4}};

template <class Record>
const ZAMBINDINFO* BindOf() {
  return dacr::TableOf<Record>().bind;
}
template <class Record>
unsigned long ColumnsOf() {
  return dacr::TableOf<Record>().columnCount;
}

ZAMBINDINFO* ZanBind(const ZAMBINDINFO* b) { return const_cast<ZAMBINDINFO*>(b); }

}  // namespace

ClPayZanTimeAccess::ClPayZanTimeAccess() {
  std::memset(m_szSQL, 0, sizeof m_szSQL);
  KyoRegisterProcedures();
}

long ClPayZanTimeAccess::ReadList(const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
                                  long* count) {
  return ledgerdb::ReadBlock(m_szSQL, bind, columns, size, out, count, true);
}

long ClPayZanTimeAccess::ReadOne(const ZAMBINDINFO* bind, unsigned long columns, long size, void* row, long* count) {
  *count = 0;
  ClDataAcr acr(1, 1);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, ZanBind(bind), columns, static_cast<long>(columns) * 8, &rows); r < 0)
    return r;
  if (rows > 0)
    if (long r = acr.GetCacheData(size, static_cast<char*>(row), 0); r != 0) return r;
  *count = rows;
  return 0;
}

long ClPayZanTimeAccess::ReadStaffIdx(HGLOBAL* out, const long* ids, long count) {
  if (!out || (!ids && count > 0)) return -10007;
  *out = nullptr;
  if (count <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(count) * sizeof(StPAYZANSTAFFINDEX));
  if (!h) return -10000;
  auto* list = static_cast<StPAYZANSTAFFINDEX*>(GlobalLock(h));
  for (long i = 0; i < count; ++i) {
    std::snprintf(m_szSQL, sizeof m_szSQL,
                  "select SHEDT_ShainId, SHEDT_BumonId,   SHEDT_GroupId, SHEDT_Name,   SHEDT_BasepayType, "
                  "SHEDT_ShugyoType,   SHEDT_ZeihyoType from SHEDT where SHEDT_ShainId = %d ",
                  static_cast<int>(ids[i]));
    long rows = 0;
    long r = ReadOne(kStaffBind, 7, sizeof(StPAYZANSTAFFINDEX), &list[i], &rows);
    if (r == 0 && rows == 0) r = -10031;
    if (r != 0) {
      GlobalUnlock(h);
      GlobalFree(h);
      return r;
    }
  }
  GlobalUnlock(h);
  *out = h;
  return 0;
}

long ClPayZanTimeAccess::ReadGroupStaffIds(HGLOBAL* out, long group, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "select SHEDT_ShainId from SHEDT where SHEDT_GroupId = %d order by SHEDT_ShainId ",
                static_cast<int>(group));
  return ReadList(kIdBind, 1, 4, out, count);
}

long ClPayZanTimeAccess::ReadNenchoStaffIdx(HGLOBAL* out, long payYM, long* count) {
  if (!out || !count) return -10007;
  const long year = payYM / 100, month = payYM % 100;
  const char* proc = month == 1    ? "{call kwen_sp_S020_GetNenchoStaffId1(%d)}"
                     : month == 12 ? "{call kwen_sp_S020_GetNenchoStaffId2(%d)}"
                                   : "{call kwen_sp_S020_ReadNenchoStaffIdx(%d)}";
  std::snprintf(m_szSQL, sizeof m_szSQL, proc, static_cast<int>(year));
  return ReadList(kIdBind, 1, 4, out, count);
}

long ClPayZanTimeAccess::ReadItemInfo(HGLOBAL* out, long* count) {
  long r = ReadList(dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), out, count);
  if (r == 0 && *count == 0) return -10355;
  return r;
}

#define WM_ITEM_READER(Name, Proc, Kind, Free)                                                        \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long group, long* count) {                              \
    if (!out || !count) return -10007;                                                               \
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call " Proc "(%d, %d)}", static_cast<int>(group), Kind); \
    long r = ReadItemInfo(out, count);                                                               \
    return (Free && r == -10355) ? 0 : r;                                                            \
  }
WM_ITEM_READER(ReadShikyuSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 2, false)
WM_ITEM_READER(ReadKoujyoSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 3, false)
WM_ITEM_READER(ReadKintaiSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 1, false)
WM_ITEM_READER(ReadShikyuFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 2, true)
WM_ITEM_READER(ReadKoujyoFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 3, true)
WM_ITEM_READER(ReadKintaiFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 1, true)
#undef WM_ITEM_READER

long ClPayZanTimeAccess::GetShedInfo(HGLOBAL* out, long shainId, long* count) {
  if (!out || !count) return -10007;
  *out = nullptr;
  *count = 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StSHEDINFO));
  if (!h) return -10000;
  long rows = 0;
  long r = ClGyomuMgr::Instance()->GetShedInfo(static_cast<StSHEDINFO*>(GlobalLock(h)), shainId, &rows);
  GlobalUnlock(h);
  if (r != 0) {
    GlobalFree(h);
    return r;
  }
  *out = h;
  *count = 1;
  return 0;
}

#define WM_SHAIN_READER(Name, Proc, Record)                                                    \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long shainId, long* count) {                     \
    if (!out || !count) return -10007;                                                        \
    std::snprintf(m_szSQL, sizeof m_szSQL, Proc, static_cast<int>(shainId));                  \
    return ReadList(BindOf<Record>(), ColumnsOf<Record>(), sizeof(Record), out, count);       \
  }
WM_SHAIN_READER(ReadSskuInfo, "{call kwen_sp_S020_ReadSskuInfo(%d)}", StSSKJINFO)
WM_SHAIN_READER(ReadSkojInfo, "{call kwen_sp_S020_ReadSkojInfo(%d)}", StSSKJINFO)
WM_SHAIN_READER(ReadStanInfo, "{call kwen_sp_S020_ReadStanInfo(%d)}", StSSKJINFO)
WM_SHAIN_READER(ReadSzanInfo, "select * from SZANT where SZANT_ShainID = %d order by SZANT_ItemId ", StSZANINFO)
#undef WM_SHAIN_READER

long ClPayZanTimeAccess::ReadPbnkInfo(StPBNKINFO* rows, long payYM, long shainId, long* count, long capacity) {
  if (!rows || !count) return -10007;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPbnkInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  ClDataAcr acr(1, 3);
  long n = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, ZanBind(BindOf<StPBNKINFO>()), ColumnsOf<StPBNKINFO>(),
                                   static_cast<long>(ColumnsOf<StPBNKINFO>()) * 8, &n);
      r < 0)
    return r;
  for (long i = 0; i < n && i < capacity; ++i) {
    if (long r = acr.GetCacheData(sizeof(StPBNKINFO), reinterpret_cast<char*>(&rows[i]), i); r != 0) return r;
    *count = i + 1;
  }
  return 0;
}

long ClPayZanTimeAccess::ReadPhedInfo(HGLOBAL* out, long payYM, long shainId, long* count, int alwaysOne) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPhedInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  long r = ReadList(BindOf<StPHEDINFO>(), ColumnsOf<StPHEDINFO>(), sizeof(StPHEDINFO), out, count);
  if (r != 0 || *count > 0 || alwaysOne != 1) return r;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StPHEDINFO));
  return *out ? 0 : -10000;
}

#define WM_MONTH_READER(Name, Proc, Record)                                                                    \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long payYM, long shainId, long* count) {                        \
    if (!out || !count) return -10007;                                                                       \
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call " Proc "(%d, %d)}", static_cast<int>(payYM),                \
                  static_cast<int>(shainId));                                                                \
    return ReadList(BindOf<Record>(), ColumnsOf<Record>(), sizeof(Record), out, count);                      \
  }
WM_MONTH_READER(ReadPShikyuInfo, "kwen_sp_S020_ReadPShikyuInfo", StPSKJINFO)
WM_MONTH_READER(ReadPKoujyoInfo, "kwen_sp_S020_ReadPKoujyoInfo", StPSKJINFO)
WM_MONTH_READER(ReadPkinInfo, "kwen_sp_S020_ReadPkinInfo", StPKININFO)
#undef WM_MONTH_READER

long ClPayZanTimeAccess::GetPskjItem(StPSKJINFO* row, long payYM, long shainId, const char* itemId, long* count) {
  if (!row || !itemId || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetPskjItem(%d, %d, '%s')}", static_cast<int>(payYM),
                static_cast<int>(shainId), itemId);
  return ReadOne(BindOf<StPSKJINFO>(), ColumnsOf<StPSKJINFO>(), sizeof(StPSKJINFO), row, count);
}

long ClPayZanTimeAccess::GetPkinItem(StPKININFO* row, long payYM, long shainId, const char* itemId, long* count) {
  if (!row || !itemId || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetPkinItem(%d, %d, '%s')}", static_cast<int>(payYM),
                static_cast<int>(shainId), itemId);
  return ReadOne(BindOf<StPKININFO>(), ColumnsOf<StPKININFO>(), sizeof(StPKININFO), row, count);
}

long ClPayZanTimeAccess::CheckInsertDayKind(long dayKind, StITEMINFO* item, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_ITEMT( %d, %d, %d, %d, %d )}", 1, 1, 2, 4,
                static_cast<int>(dayKind));
  StITEMINFO first{};
  long r = ReadOne(BindOf<StITEMINFO>(), ColumnsOf<StITEMINFO>(), sizeof(StITEMINFO), &first, count);
  if (r == 0 && item && *count > 0) *item = first;
  return r;
}

long ClPayZanTimeAccess::CheckInsertGITMT(long group, const char* itemId, long* count) {
  if (!itemId || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_GITMT( %d, '%s' )}", static_cast<int>(group),
                itemId);
  ClDataAcr acr(1, 1);
  long r = acr.CreateRecordset(1, m_szSQL, ZanBind(BindOf<StGITMINFO>()), ColumnsOf<StGITMINFO>(),
                               static_cast<long>(ColumnsOf<StGITMINFO>()) * 8, count);
  return r < 0 ? r : 0;
}

// The one row is fetched from index 0: a one-row result has no row 1.
long ClPayZanTimeAccess::GetItemShokibo(long* value, const char* itemId) {
  if (!value || !itemId) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetItemShokibo('%s')}", itemId);
  int32_t v = 0;
  long rows = 0;
  if (long r = ReadOne(kIdBind, 1, 4, &v, &rows); r != 0) return r;
  if (rows > 0) *value = v;
  return 0;
}

long ClPayZanTimeAccess::UpdateDaitaiSyutoku(const StPZANINFO* rec) {
  if (!rec) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "UPDATE PKINT SET PKINT_TimeCount = %d, PKINT_UpdateYMD = GetDate() WHERE PKINT_PayYM IS NOT NULL "
                "AND PKINT_PayYM = %d AND PKINT_ShainId IS NOT NULL AND PKINT_ShainId = %d AND PKINT_DayKind IN "
                "(13,14,15) ",
                static_cast<int>(rec->AcquisitionDay1 + rec->AcquisitionDay2), static_cast<int>(rec->PayYM),
                static_cast<int>(rec->ShainID));
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSQL, 0);
}

long ClPayZanTimeAccess::BeginTrans() { return ClDataAcr::BeginTrans(kSlot); }

long ClPayZanTimeAccess::CommitTrans() {
  long r = ClDataAcr::CommitTrans(kSlot);
  if (r < 0) ClDataAcr::RollbackTrans(kSlot);
  return r;
}

long ClPayZanTimeAccess::RollbackTrans() { return ClDataAcr::RollbackTrans(kSlot); }
