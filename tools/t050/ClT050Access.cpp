// Statements and bindings of the past payroll ledger (see ClT050Access.h).
#include "common/ClT050Access.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "LedgerDb.h"
#include "StITEMJOININFO.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "common/T050060Items.h"
#include "db/zamdb.h"
#include "common/procs/T050Procs.h"
#include "win/globalmem.h"

namespace {

constexpr uint16_t kI4 = 3, kStr = 129, kDate = 7, kCy = 6;
#define T050_COL(Rec, f, type, size) ZAMBINDINFO{static_cast<uint16_t>(offsetof(Rec, f)), type, size}

const ZAMBINDINFO kShainBind[] = {T050_COL(StT050SHAINROW, ShainID, kI4, 4),
                                  T050_COL(StT050SHAINROW, ShainName, kStr, 31),
                                  T050_COL(StT050SHAINROW, TaishokuYMD, kDate, 8)};
const ZAMBINDINFO kKoumokuBind[] = {
    T050_COL(StT050KOUMOKUROW, One, kI4, 4), T050_COL(StT050KOUMOKUROW, ItemType, kI4, 4),
    T050_COL(StT050KOUMOKUROW, ItemKind, kI4, 4), T050_COL(StT050KOUMOKUROW, ItemID, kStr, 9),
    T050_COL(StT050KOUMOKUROW, ItemName, kStr, 13)};
const ZAMBINDINFO kFreeKinBind[] = {
    T050_COL(StT050FREEKINROW, PayYM, kI4, 4),     T050_COL(StT050FREEKINROW, ItemKind, kI4, 4),
    T050_COL(StT050FREEKINROW, ItemID, kStr, 9),   T050_COL(StT050FREEKINROW, ItemName, kStr, 13),
    T050_COL(StT050FREEKINROW, Value, kI4, 4),     T050_COL(StT050FREEKINROW, DayKind, kI4, 4)};
const ZAMBINDINFO kFreeSkjBind[] = {
    T050_COL(StT050FREESKJROW, PayYM, kI4, 4),     T050_COL(StT050FREESKJROW, ItemType, kI4, 4),
    T050_COL(StT050FREESKJROW, ItemKind, kI4, 4),  T050_COL(StT050FREESKJROW, ItemID, kStr, 9),
    T050_COL(StT050FREESKJROW, ItemName, kStr, 13), T050_COL(StT050FREESKJROW, Amount, kCy, 8)};
const ZAMBINDINFO kDayKindBind[] = {
    T050_COL(StT050DAYKINDROW, PayYM, kI4, 4),     T050_COL(StT050DAYKINDROW, ItemKind, kI4, 4),
    T050_COL(StT050DAYKINDROW, DayKind, kI4, 4),   T050_COL(StT050DAYKINDROW, ItemID, kStr, 9),
    T050_COL(StT050DAYKINDROW, ItemName, kStr, 13), T050_COL(StT050DAYKINDROW, Value, kI4, 4)};
const ZAMBINDINFO kPrintBind[] = {
    T050_COL(StT050PRINTROW, ShainID, kI4, 4),  T050_COL(StT050PRINTROW, GroupID, kI4, 4),
    T050_COL(StT050PRINTROW, ShainName, kStr, 31), T050_COL(StT050PRINTROW, BumonID, kI4, 4),
    T050_COL(StT050PRINTROW, BumonOrder, kI4, 4), T050_COL(StT050PRINTROW, PayPayYM, kI4, 4)};
const ZAMBINDINFO kGroupItemBind[] = {T050_COL(StT050GROUPITEMROW, ItemID, kStr, 9),
                                      T050_COL(StT050GROUPITEMROW, GroupItemFlag, kI4, 4)};
#undef T050_COL

const ZAMBINDINFO* ShimeBind() {
  static const struct B {
    ZAMBINDINFO b[12];
    B() : b{} {
      for (int m = 0; m < 12; ++m) b[m] = {static_cast<uint16_t>(m * 8), kDate, 8};
    }
  } bind;
  return bind.b;
}

template <class R>
const dacr::TableDef& Tbl() {
  return dacr::TableOf<R>();
}

ZAMBINDINFO* Mut(const ZAMBINDINFO* b) { return const_cast<ZAMBINDINFO*>(b); }

}  // namespace

ClT050Access::ClT050Access() : m_szSQL{} { T050RegisterProcedures(); }

ClT050Access::~ClT050Access() {
  delete m_group;
  m_group = nullptr;
}

long ClT050Access::Open(int* rows, const ZAMBINDINFO* bind, unsigned long columns) {
  long n = 0;
  long r = m_acr.CreateRecordset(1, m_szSQL, Mut(bind), columns, static_cast<long>(columns) * 8, &n);
  *rows = static_cast<int>(n);
  return r;
}

long ClT050Access::Fetch(long size, char* buffer, long index) {
  if (!buffer) return -10007;
  return m_acr.GetCacheData(size, buffer, index);
}

long ClT050Access::GetShainData(int* rows, long bumonId) {
  if (!rows) return -10007;
  *rows = 0;
  if (bumonId != 0)
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetShainDataBumon(%d)}", static_cast<int>(bumonId));
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetShainDataAll}");
  return Open(rows, kShainBind, 3);
}

long ClT050Access::GetShainDataRows(long size, char* buffer, long n) {
  if (!buffer) return -10007;
  return m_acr.GetRecordData(size, buffer, n);
}

long ClT050Access::GetKoumokuData(int* rows, const char* itemCode) {
  if (!rows || !itemCode) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetKoumokuData(%s, %d)}", itemCode, 1);
  return Open(rows, kKoumokuBind, 5);
}

long ClT050Access::GetKoumokuDataRow(long size, char* buffer, long) {
  if (!buffer) return -10007;
  return m_acr.GetRecordData(size, buffer, 1);
}

long ClT050Access::GetKoumokuList(int* rows, const char* const* codes, size_t count) {
  if (long r = t050060::ItemListText(m_szSQL, sizeof m_szSQL, rows, codes, count); r < 0) return r;
  return Open(rows, kKoumokuBind, 5);
}

long ClT050Access::GetKoumokuListRow(StT050KOUMOKUROW* row, long index) {
  return Fetch(sizeof *row, reinterpret_cast<char*>(row), index);
}

long ClT050Access::GetFreeKintaiData(int* rows, long shainId, long fromYM, long toYM, long kind) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetFreeKintaiData(%d, %d, %d, %d)}",
                static_cast<int>(shainId), static_cast<int>(fromYM), static_cast<int>(toYM), static_cast<int>(kind));
  return Open(rows, kFreeKinBind, 6);
}
long ClT050Access::GetFreeKintaiRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT050Access::GetFreeShikyuKojoData(int* rows, long shainId, long fromYM, long toYM, long sel, long itemKind) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetFreeShikyuKojoData(%d, %d, %d, %d, %d)}",
                static_cast<int>(shainId), static_cast<int>(fromYM), static_cast<int>(toYM), static_cast<int>(sel),
                static_cast<int>(itemKind));
  return Open(rows, kFreeSkjBind, 6);
}
long ClT050Access::GetFreeShikyuKojoRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT050Access::GetFreeKintaiYear(int* rows, long shainId, long fromYM, long toYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetFreeKintaiYear(%d, %d, %d)}", static_cast<int>(shainId),
                static_cast<int>(fromYM), static_cast<int>(toYM));
  return Open(rows, kFreeKinBind, 6);
}

long ClT050Access::GetFreeShikyuKojoYear(int* rows, long shainId, long fromYM, long toYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetFreeShikyuKojoYear(%d, %d, %d)}",
                static_cast<int>(shainId), static_cast<int>(fromYM), static_cast<int>(toYM));
  return Open(rows, kFreeSkjBind, 6);
}

long ClT050Access::GetPskjTable(int* rows, long shainId, long payYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetPskjTable(%d, %d)}", static_cast<int>(shainId),
                static_cast<int>(payYM));
  return Open(rows, Tbl<StPSKJINFO>().bind, 18);
}
long ClT050Access::GetPskjTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT050Access::GetPkinTable(int* rows, long shainId, long payYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetPkinTable(%d, %d)}", static_cast<int>(shainId),
                static_cast<int>(payYM));
  return Open(rows, Tbl<StPKININFO>().bind, 10);
}
long ClT050Access::GetPkinTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT050Access::GetPbnkTable(int* rows, long shainId, long payYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetPbnkTable(%d, %d)}", static_cast<int>(shainId),
                static_cast<int>(payYM));
  return Open(rows, Tbl<StPBNKINFO>().bind, 19);
}
long ClT050Access::GetPbnkTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT050Access::GetDayKindFreeData(int* rows, long shainId, long fromYM, long toYM, long k, long dayKind) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetDayKindFreeData(%d, %d, %d, %d, %d)}",
                static_cast<int>(shainId), static_cast<int>(fromYM), static_cast<int>(toYM), static_cast<int>(k),
                static_cast<int>(dayKind));
  return Open(rows, kDayKindBind, 6);
}
long ClT050Access::GetDayKindFreeRow(char* buffer, long index) { return Fetch(38, buffer, index); }

long ClT050Access::GetPzanData(int* rows, long shainId, long fromYM, long toYM) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "SELECT * FROM PZANT WHERE PZANT_PayYM >= %d AND PZANT_PayYM <= %dAND PZANT_ShainID = %d ORDER BY "
                "PZANT_PayYM",
                static_cast<int>(fromYM), static_cast<int>(toYM), static_cast<int>(shainId));
  return Open(rows, Tbl<StPZANINFO>().bind, 52);
}
long ClT050Access::GetPzanRow(char* buffer, long index) { return Fetch(296, buffer, index); }

long ClT050Access::GetShimeInfo(int* rows, long year, long groupId, char* buffer, long size) {
  if (!rows || !buffer) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetShimeInfo(%d, %d)}", static_cast<int>(groupId),
                static_cast<int>(year));
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_szSQL, Mut(ShimeBind()), 12, 96, &n);
  if (r < 0) return r;
  *rows = static_cast<int>(n);
  if (n <= 0) return 0;
  return acr.GetRecordData(size, buffer, 1);
}

long ClT050Access::Write() {
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSQL, 0);
}

long ClT050Access::InsertPskjInfo(const StPSKJINFO* r) {
  if (!r) return -10007;
  // The ten fields from ItemType on, copied: the packed record's fields are
  // not aligned for a pointer.
  int32_t f[10];
  std::memcpy(f, &r->ItemType, sizeof f);
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_S020_InsertPskjInfo(%d, %d, '%s', %d, '%s', '%s', '%s', %d, %d, %d, %d, %d, %d, %d, "
                "%d, %d, %d, %" PRId64 " )}",
                r->PayYM, r->ShainId, static_cast<const char*>(ledgerdb::Quoted(r->ItemId)), r->GroupID, static_cast<const char*>(ledgerdb::DateTimeText(r->CreateYMD)),
                static_cast<const char*>(ledgerdb::DateTimeText(r->UpdateYMD)),
                static_cast<const char*>(ledgerdb::Quoted(r->ItemName)), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7],
                f[8], f[9], ledgerdb::Yen(r->Amount));
  return Write();
}

long ClT050Access::InsertPkinInfo(const StPKININFO* r) {
  if (!r) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_S020_InsertPkinInfo(%d, %d, '%s', %d, '%s', '%s', %d, %d, '%s', %d )}", r->PayYM,
                r->ShainId, static_cast<const char*>(ledgerdb::Quoted(r->KintaiId)), r->GroupID,
                static_cast<const char*>(ledgerdb::DateTimeText(r->CreateYMD)),
                static_cast<const char*>(ledgerdb::DateTimeText(r->UpdateYMD)), r->ItemKind, r->DayKind,
                static_cast<const char*>(ledgerdb::Quoted(r->ItemName)), r->TimeCount);
  return Write();
}

long ClT050Access::InsertPbnkInfo(const StPBNKINFO* r) {
  if (!r) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_S020_InsertPbnkInfo(%d, %d, %d, %d, '%s', '%s', %d, %d, %d, %d, '%s', '%s', '%s', %d, "
                "%d, %d, %d, '%s', '%s' )}",
                r->PayYM, r->ShainId, r->FurikomiNo, r->GroupID,
                static_cast<const char*>(ledgerdb::DateTimeText(r->CreateYMD)),
                static_cast<const char*>(ledgerdb::DateTimeText(r->UpdateYMD)), r->SourceCode1, r->SourceCode2,
                r->SourceCode3, r->SourceCode4, static_cast<const char*>(ledgerdb::Quoted(r->SourceText)),
                static_cast<const char*>(ledgerdb::Quoted(r->SourceName)),
                static_cast<const char*>(ledgerdb::Quoted(r->SourceNameKana)), r->DestBankCode, r->DestBranchCode,
                r->DestAccountKind, r->DestAccountNo, static_cast<const char*>(ledgerdb::Quoted(r->DestName)),
                static_cast<const char*>(ledgerdb::Quoted(r->DestNameKana)));
  return Write();
}

long ClT050Access::DeletePayTable(long shainId, long payYM) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_DeletePayTable(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Write();
}
long ClT050Access::DeletePskjTable(long shainId, long payYM) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_DeletePskjTable(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Write();
}
long ClT050Access::DeletePkinInfo(long shainId, long payYM) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_DeletePkinInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Write();
}
long ClT050Access::DeletePbnkInfo(long shainId, long payYM) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_DeletePbnkInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Write();
}

long ClT050Access::UpdatePskjTable(long shainId, DATE now, const StT050PAYCELL* c) {
  if (!c) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_UpdatePskjTable(%d, %d, '%s', '%s', %d, %d, %" PRId64 " )}",
                c->PayYM, static_cast<int>(shainId), static_cast<const char*>(ledgerdb::DateTimeText(now)), static_cast<const char*>(ledgerdb::Quoted(c->ItemID)),
                c->ItemKind, c->ItemType, ledgerdb::Yen(c->Amount));
  return Write();
}

long ClT050Access::UpdatePkinTable(long shainId, DATE now, const StT050KINCELL* c) {
  if (!c) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_UpdatePkinTable(%d, %d, '%s', '%s', %d, %d )}",
                c->PayYM, static_cast<int>(shainId), static_cast<const char*>(ledgerdb::DateTimeText(now)), static_cast<const char*>(ledgerdb::Quoted(c->ItemID)),
                c->ItemKind, c->Value);
  return Write();
}

long ClT050Access::BeginTrans() { return ledgerdb::BeginTrans(); }
long ClT050Access::RollbackTrans() { return ledgerdb::RollbackTrans(); }
long ClT050Access::CommitOrRollbackTrans() { return ledgerdb::CommitOrRollbackTrans(); }

long ClT050Access::Block(void** block, const ZAMBINDINFO* bind, unsigned long columns, long size, int* rows,
                         bool oneIfNone) {
  HGLOBAL h = nullptr;
  long n = 0;
  long r = ledgerdb::ReadBlock(m_szSQL, bind, columns, size, &h, &n, true);
  if (r < 0) return r;
  if (n == 0 && oneIfNone) {
    h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(size));
    if (!h) return -10000;
    *block = h;
    return 0;
  }
  if (n > 0) {
    *block = h;
    *rows = static_cast<int>(n);
  }
  return r;
}

long ClT050Access::ReadPhedInfo(void** block, long payYM, long shainId, int* rows, int oneIfNone) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPhedInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Block(block, Tbl<StPHEDINFO>().bind, 122, 918, rows, oneIfNone != 0);
}

long ClT050Access::ReadPkinInfo(void** block, long payYM, long shainId, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPkinInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Block(block, Tbl<StPKININFO>().bind, 10, 62, rows, false);
}

long ClT050Access::ReadPShikyuInfo(void** block, long payYM, long shainId, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPShikyuInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Block(block, Tbl<StPSKJINFO>().bind, 18, 98, rows, false);
}

long ClT050Access::ReadPKoujyoInfo(void** block, long payYM, long shainId, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPKoujyoInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  return Block(block, Tbl<StPSKJINFO>().bind, 18, 98, rows, false);
}

long ClT050Access::ReadItems(void** block, long groupId, int kind, bool system, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                system ? "{call kwen_sp_S020_ReadItemSystemInfo2(%d, %d)}" : "{call kwen_sp_S020_ReadItemFreeInfo2(%d, %d)}",
                static_cast<int>(groupId), kind);
  long r = Block(block, dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), rows, false);
  if (r == 0 && *rows == 0 && system) return -10355;
  return r;
}

long ClT050Access::ReadShikyuSystemInfo(void** b, long g, int* n) { return ReadItems(b, g, 2, true, n); }
long ClT050Access::ReadKoujyoSystemInfo(void** b, long g, int* n) { return ReadItems(b, g, 3, true, n); }
long ClT050Access::ReadKintaiSystemInfo(void** b, long g, int* n) { return ReadItems(b, g, 1, true, n); }
long ClT050Access::ReadShikyuFreeInfo(void** b, long g, int* n) { return ReadItems(b, g, 2, false, n); }
long ClT050Access::ReadKoujyoFreeInfo(void** b, long g, int* n) { return ReadItems(b, g, 3, false, n); }
long ClT050Access::ReadKintaiFreeInfo(void** b, long g, int* n) { return ReadItems(b, g, 1, false, n); }

long ClT050Access::ReadStanInfo(void** block, long shainId, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadStanInfo(%d)}", static_cast<int>(shainId));
  return Block(block, Tbl<StSSKJINFO>().bind, 8, 49, rows, false);
}

long ClT050Access::FindPrintStaffIdx(void** block, long payYM, int second, unsigned* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                second == 0 ? "{call kwen_sp_T050_FindPrintStaffIdx1(%d)}" : "{call kwen_sp_T050_FindPrintStaffIdx2(%d)}",
                static_cast<int>(payYM));
  int n = 0;
  long r = Block(block, kPrintBind, 6, 55, &n, false);
  *rows = static_cast<unsigned>(n);
  return r;
}

long ClT050Access::ReadMeisaiLayout(char* record, long groupId, const char* formCode, int* rows) {
  if (!record || !formCode || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadMeisaiLayout(%d, '%s')}", static_cast<int>(groupId),
                static_cast<const char*>(ledgerdb::Quoted(formCode)));
  long n = 0;
  long r = ledgerdb::ReadRecord(m_szSQL, Tbl<StMLAYINFO>().bind, 115, 1023, record, &n);
  *rows = static_cast<int>(n);
  return r;
}

long ClT050Access::ReadPbnkInfo(char* records, long payYM, long shainId, int* rows) {
  if (!records || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPbnkInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_szSQL, Mut(Tbl<StPBNKINFO>().bind), 19, 19 * 8, &n);
  if (r < 0) return r;
  const long keep = n < 3 ? n : 3;  // the caller's array holds three
  for (long i = 0; i < keep; ++i)
    if (long e = acr.GetCacheData(199, records + i * 199, i); e != 0) return e;
  *rows = static_cast<int>(keep);
  return 0;
}

long ClT050Access::ReadGroupItemInfo(long groupId, int* rows) {
  if (!rows) return -10007;
  *rows = 0;
  delete m_group;
  m_group = new (std::nothrow) ClDataAcr(1, 50);
  if (!m_group) return -10000;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_K020_ReadGroupItemInfo(%d)}", static_cast<int>(groupId));
  long n = 0;
  long r = m_group->CreateRecordset(1, m_szSQL, Mut(kGroupItemBind), 2, 16, &n);
  if (r < 0) return r;
  *rows = static_cast<int>(n);
  return 0;
}

long ClT050Access::GetGroupItemRow(long index, char* buffer, long size) {
  if (!buffer) return -10007;
  if (!m_group) return -10008;
  return m_group->GetCacheData(size, buffer, index);
}
