// Statements and bindings of the past bonus ledger (see ClT060Access.h).
#include "ClT060Access.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <string>

#include "LedgerDb.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "common/T050060Items.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "t060/procs/T060Procs.h"

namespace {

constexpr uint16_t kT060I4 = 3, kT060Str = 129, kT060Date = 7, kT060Cy = 6;
// Builds one binding from a field's offset, its type code and its byte size. The offset is taken
// from the struct itself, so moving a field is followed automatically, but changing a field's
// length also means changing the size written beside it.
#define T060_COL(Rec, f, type, size) ZAMBINDINFO{static_cast<uint16_t>(offsetof(Rec, f)), type, size}

// The bindings carry no column name or number, so their order has to be the order of the SELECT
// list: code, name, retirement date.
const ZAMBINDINFO kT060ShainBind[] = {T060_COL(StT050SHAINROW, ShainID, kT060I4, 4),
                                      T060_COL(StT050SHAINROW, ShainName, kT060Str, 31),
                                      T060_COL(StT050SHAINROW, TaishokuYMD, kT060Date, 8)};
// The item procedures select a constant 1 as their first column. One exists to receive it; without
// that entry each later column would land one field too early.
const ZAMBINDINFO kT060KoumokuBind[] = {
    T060_COL(StT050KOUMOKUROW, One, kT060I4, 4), T060_COL(StT050KOUMOKUROW, ItemType, kT060I4, 4),
    T060_COL(StT050KOUMOKUROW, ItemKind, kT060I4, 4), T060_COL(StT050KOUMOKUROW, ItemID, kT060Str, 9),
    T060_COL(StT050KOUMOKUROW, ItemName, kT060Str, 13)};
const ZAMBINDINFO kT060FreeKinBind[] = {
    T060_COL(StT060FREEKINROW, ShoriYearCount, kT060I4, 4), T060_COL(StT060FREEKINROW, ItemKind, kT060I4, 4),
    T060_COL(StT060FREEKINROW, ItemID, kT060Str, 9), T060_COL(StT060FREEKINROW, ItemName, kT060Str, 13),
    T060_COL(StT060FREEKINROW, Value, kT060I4, 4)};
// Bonus rows reuse the monthly ledger's row struct, so the period column arrives in PayYM.
const ZAMBINDINFO kT060FreeSkjBind[] = {
    T060_COL(StT050FREESKJROW, PayYM, kT060I4, 4), T060_COL(StT050FREESKJROW, ItemType, kT060I4, 4),
    T060_COL(StT050FREESKJROW, ItemKind, kT060I4, 4), T060_COL(StT050FREESKJROW, ItemID, kT060Str, 9),
    T060_COL(StT050FREESKJROW, ItemName, kT060Str, 13), T060_COL(StT050FREESKJROW, Amount, kT060Cy, 8)};
const ZAMBINDINFO kT060SelBind[] = {T060_COL(StT060SELROW, ShoriYearCount, kT060I4, 4),
                                    T060_COL(StT060SELROW, ShainID, kT060I4, 4)};
// A single integer at offset 0 with no struct around it, which is why GetBcldtNenRows asks for 4
// bytes a row.
const ZAMBINDINFO kT060YearBind[] = {{0, kT060I4, 4}};
const ZAMBINDINFO kT060PrintBind[] = {
    T060_COL(StT050PRINTROW, ShainID, kT060I4, 4), T060_COL(StT050PRINTROW, GroupID, kT060I4, 4),
    T060_COL(StT050PRINTROW, ShainName, kT060Str, 31), T060_COL(StT050PRINTROW, BumonID, kT060I4, 4),
    T060_COL(StT050PRINTROW, BumonOrder, kT060I4, 4), T060_COL(StT050PRINTROW, PayPayYM, kT060I4, 4)};
#undef T060_COL

template <class R>
ZAMBINDINFO* T060Bind() {
  // The record's own column table serves as the binding. The cast only satisfies the accessor's
  // non-const parameter. The column count is not taken from here: each caller passes it as a
  // literal that must agree with the record.
  return const_cast<ZAMBINDINFO*>(dacr::TableOf<R>().bind);
}

// A long passed to a variadic call does not match %d, so every number is narrowed to int before it
// is formatted.
int T060I(long v) { return static_cast<int>(v); }

}  // namespace

// The procedures are registered here, before any method can send a call that names them.
ClT060Access::ClT060Access() : m_szSQL{} { T060RegisterProcedures(); }

// Runs the statement its caller has just written into m_szSQL and leaves the result open in m_acr,
// where the row getters read it. One object therefore serves one list at a time: take the rows of
// a list before asking for the next.
long ClT060Access::Open(int* rows, const ZAMBINDINFO* bind, unsigned long columns) {
  long n = 0;
  // The fifth argument is eight for each column: the employee list's 3 columns give 24, just as
  // GetSelBhedData passes 16 for its 2.
  long r = m_acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(bind), columns, static_cast<long>(columns) * 8,
                                 &n);
  *rows = static_cast<int>(n);
  // The row count is stored even when the call failed, so check the result before using the count.
  return r;
}

// Reads from whichever list was opened last; nothing here checks that the buffer's type belongs to
// that list. A null buffer gives -10007, the code this class returns for missing pointers.
long ClT060Access::Fetch(long size, char* buffer, long index) {
  if (!buffer) return -10007;
  return m_acr.GetCacheData(size, buffer, index);
}

long ClT060Access::GetShainData(int* rows, long bumonId) {
  *rows = 0;
  // Department 0 means every employee, and takes the procedure without a parameter.
  if (bumonId != 0)
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetShainDataBumon(%d)}", T060I(bumonId));
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetShainDataAll}");
  return Open(rows, kT060ShainBind, 3);
}

long ClT060Access::GetShainDataRows(long size, char* buffer, long n) {
  if (!buffer) return -10007;
  return m_acr.GetRecordData(size, buffer, n);
}

long ClT060Access::GetKoumokuData(int* rows, const char* itemCode) {
  if (!itemCode) return -10007;
  *rows = 0;
  // The code goes in without quotes and so reaches the procedure as a number, which casts it back
  // to text for the comparison. It must consist of digits.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T050_GetKoumokuData(%s, %d)}", itemCode, 2);
  return Open(rows, kT060KoumokuBind, 5);
}

// The index is ignored and 1 is always passed on, since the lookup was for one item code.
long ClT060Access::GetKoumokuDataRow(long size, char* buffer, long) {
  if (!buffer) return -10007;
  return m_acr.GetRecordData(size, buffer, 1);
}

long ClT060Access::GetKoumokuList(int* rows, const char* const* codes, size_t count) {
  // The helper writes the complete call into m_szSQL. A negative result returns before anything is
  // opened, so m_acr still holds the previous list.
  if (long r = t050060::ItemListText(m_szSQL, sizeof m_szSQL, rows, codes, count); r < 0) return r;
  return Open(rows, kT060KoumokuBind, 5);
}

long ClT060Access::GetKoumokuListRow(StT050KOUMOKUROW* row, long index) {
  // The size comes from the row type, so a caller cannot give a wrong one. A null row is caught in
  // Fetch.
  return Fetch(sizeof *row, reinterpret_cast<char*>(row), index);
}

long ClT060Access::GetFreeKintaiData(int* rows, long shainId, long fromYC, long toYC, long kind) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetFreeKintaiData(%d, %d, %d, %d)}", T060I(shainId),
                T060I(fromYC), T060I(toYC), T060I(kind));
  return Open(rows, kT060FreeKinBind, 5);
}
long ClT060Access::GetFreeKintaiRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT060Access::GetFreeShikyuKojoData(int* rows, long shainId, long fromYC, long toYC, long sel, long itemKind) {
  *rows = 0;
  // Arguments are matched by position: sel goes fourth and itemKind fifth.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetFreeShikyuKojoData(%d, %d, %d, %d, %d)}",
                T060I(shainId), T060I(fromYC), T060I(toYC), T060I(sel), T060I(itemKind));
  return Open(rows, kT060FreeSkjBind, 6);
}
long ClT060Access::GetFreeShikyuKojoRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

// Takes the whole range without a kind filter, so one statement replaces a call for each kind. The
// binding is the one GetFreeKintaiData uses, and ItemKind in each row tells the kinds apart.
long ClT060Access::GetFreeKintaiYear(int* rows, long shainId, long fromYC, long toYC) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetFreeKintaiYear(%d, %d, %d)}", T060I(shainId),
                T060I(fromYC), T060I(toYC));
  return Open(rows, kT060FreeKinBind, 5);
}

long ClT060Access::GetFreeShikyuKojoYear(int* rows, long shainId, long fromYC, long toYC) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetFreeShikyuKojoYear(%d, %d, %d)}", T060I(shainId),
                T060I(fromYC), T060I(toYC));
  return Open(rows, kT060FreeSkjBind, 6);
}

long ClT060Access::GetBskjTable(int* rows, long shainId, long yearCount) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetBskjTable(%d, %d)}", T060I(shainId), T060I(yearCount));
  // The 15 is the column count of StBSKJINFO, repeated in the two print reads of the same record;
  // change them together.
  return Open(rows, T060Bind<StBSKJINFO>(), 15);
}
long ClT060Access::GetBskjTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT060Access::GetBkinTable(int* rows, long shainId, long yearCount) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetBkinTable(%d, %d)}", T060I(shainId), T060I(yearCount));
  return Open(rows, T060Bind<StBKININFO>(), 10);
}
long ClT060Access::GetBkinTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT060Access::GetBbnkTable(int* rows, long shainId, long yearCount) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetBbnkTable(%d, %d)}", T060I(shainId), T060I(yearCount));
  return Open(rows, T060Bind<StBBNKINFO>(), 19);
}
long ClT060Access::GetBbnkTableRow(long size, char* buffer, long index) { return Fetch(size, buffer, index); }

long ClT060Access::GetBcldtNen(int* rows) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetBcldtNen}");
  return Open(rows, kT060YearBind, 1);
}

long ClT060Access::GetBcldtNenRows(long n, char* buffer) {
  if (!buffer) return -10007;
  return m_acr.GetRecordData(4, buffer, n);
}

long ClT060Access::GetSelBhedData(int* rows, long shainId, long yearCount) {
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_GetSelBhedData(%d, %d)}", T060I(shainId),
                T060I(yearCount));
  // A local accessor keeps the list open in m_acr undisturbed. Only the number of matching rows
  // leaves this method; the rows go with the accessor. m_szSQL is still overwritten.
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kT060SelBind), 2, 16, &n);
  *rows = static_cast<int>(n);
  return r;
}

// Sends m_szSQL through an accessor of its own, so a list open in m_acr can go on being read
// between writes. It starts no transaction; callers that need several writes to stand or fall
// together must bracket them with BeginTrans and CommitOrRollbackTrans.
long ClT060Access::Write() {
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSQL, 0);
}

long ClT060Access::InsertBskjInfo(const StBSKJINFO* r) {
  if (!r) return -10007;
  // Row order, as the procedure takes it: the copy keeps its in-kind flag
  // and its deduction class.
  ledgerdb::InsertBskjText(m_szSQL, sizeof m_szSQL, "R020", *r);
  return Write();
}

long ClT060Access::InsertBkinInfo(const StBKININFO* r) {
  if (!r) return -10007;
  // The casts give snprintf the plain C strings that %s needs. Temporaries returned by the helpers
  // live until the call ends, so the pointers stay valid while the text is built.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_InsertBkinInfo(%d, %d, '%s', '%s', '%s', %d, '%s', %d )}",
                r->ShoriYearCount, r->ShainId, static_cast<const char*>(ledgerdb::Quoted(r->KintaiId)),
                static_cast<const char*>(ledgerdb::DateTimeText(r->CreateYMD)),
                static_cast<const char*>(ledgerdb::DateTimeText(r->UpdateYMD)), r->ItemKind,
                static_cast<const char*>(ledgerdb::Quoted(r->ItemName)), r->TimeCount);
  return Write();
}

long ClT060Access::InsertBbnkInfo(const StBBNKINFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBbnkText(m_szSQL, sizeof m_szSQL, "T060", *r);
  return Write();
}

long ClT060Access::Delete(const char* table, long shainId, long yearCount) {
  // The table name completes the procedure name, and the round goes before the employee, the
  // reverse of this method's own parameters: Delete("Bskj", 12, 3) sends
  // kwen_sp_T060_DeleteBskjTable(3, 12).
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_Delete%sTable(%d, %d)}", table, T060I(yearCount),
                T060I(shainId));
  return Write();
}
// Each of these four clears one table only. Removing a round completely takes all four calls,
// inside one transaction if a failure must not leave part of it behind.
long ClT060Access::DeleteBhedTable(long s, long yc) { return Delete("Bhed", s, yc); }
long ClT060Access::DeleteBskjTable(long s, long yc) { return Delete("Bskj", s, yc); }
long ClT060Access::DeleteBkinTable(long s, long yc) { return Delete("Bkin", s, yc); }
long ClT060Access::DeleteBbnkTable(long s, long yc) { return Delete("Bbnk", s, yc); }

long ClT060Access::UpdateBskjTable(long shainId, DATE now, const StT050PAYCELL* c) {
  if (!c) return -10007;
  // The cell type is the monthly ledger's, so the period is read from PayYM. Kind is sent before
  // type, and the amount goes as a 64-bit whole number, hence PRId64.
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_T060_UpdateBskjTable(%d, %d, '%s', '%s', %d, %d, %" PRId64 " )}", c->PayYM,
                T060I(shainId), static_cast<const char*>(ledgerdb::DateTimeText(now)),
                static_cast<const char*>(ledgerdb::Quoted(c->ItemID)), c->ItemKind, c->ItemType,
                ledgerdb::Yen(c->Amount));
  return Write();
}

long ClT060Access::UpdateBkinTable(long shainId, DATE now, const StT050KINCELL* c) {
  if (!c) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T060_UpdateBkinTable(%d, %d, '%s', '%s', %d, %d )}",
                c->PayYM, T060I(shainId), static_cast<const char*>(ledgerdb::DateTimeText(now)),
                static_cast<const char*>(ledgerdb::Quoted(c->ItemID)), c->ItemKind, c->Value);
  return Write();
}

long ClT060Access::BeginTrans() { return ledgerdb::BeginTrans(); }
long ClT060Access::RollbackTrans() { return ledgerdb::RollbackTrans(); }
long ClT060Access::CommitOrRollbackTrans() { return ledgerdb::CommitOrRollbackTrans(); }

// Reads the whole result of m_szSQL into a global memory block that the caller then owns and must
// free. On failure neither block nor rows is written, so the zero the callers set beforehand
// remains.
long ClT060Access::Block(void** block, const ZAMBINDINFO* bind, unsigned long columns, long size, int* rows,
                         bool empty) {
  HGLOBAL h = nullptr;
  long n = 0;
  long r = ledgerdb::ReadBlock(m_szSQL, bind, columns, size, &h, &n, true);
  if (r < 0) return r;
  // With empty set, a result without rows still yields a handle, of zero length, so the caller has
  // one to free although the count is 0.
  if (n == 0 && empty) {
    h = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!h) return -10000;
  }
  // Without rows and without empty, the caller's pointer keeps its old value. Set it to null
  // before the call to be able to tell.
  if (h) *block = h;
  *rows = static_cast<int>(n);
  return r;
}

long ClT060Access::ReadRound(void** block, const char* name, long yearCount, long shainId, int* rows,
                             const ZAMBINDINFO* bind, unsigned long columns, long size, bool empty) {
  if (!block || !rows) return -10007;
  *rows = 0;
  // The round comes first and the employee second, unlike the table reads above, which send the
  // employee first.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call %s(%d, %d)}", name, T060I(yearCount), T060I(shainId));
  return Block(block, bind, columns, size, rows, empty);
}

long ClT060Access::ReadBhedPrint(void** b, long yc, long s, int* n) {
  // The header read is the only one that asks for a handle when there are no rows. 67 columns and
  // 586 bytes describe one StBHEDINFO and must follow any change to that record.
  return ReadRound(b, "kwen_sp_R030_ReadBhedPrint", yc, s, n, T060Bind<StBHEDINFO>(), 67, 586, true);
}
long ClT060Access::ReadBShikyuPrint(void** b, long yc, long s, int* n) {
  return ReadRound(b, "kwen_sp_R030_ReadBShikyuPrint", yc, s, n, T060Bind<StBSKJINFO>(), 15, 86, false);
}
long ClT060Access::ReadBKoujyoPrint(void** b, long yc, long s, int* n) {
  // Same record, column count and row size as ReadBShikyuPrint; only the procedure separates the
  // two sets of rows.
  return ReadRound(b, "kwen_sp_R030_ReadBKoujyoPrint", yc, s, n, T060Bind<StBSKJINFO>(), 15, 86, false);
}
long ClT060Access::ReadBkinPrint(void** b, long yc, long s, int* n) {
  return ReadRound(b, "kwen_sp_R030_ReadBkinPrint", yc, s, n, T060Bind<StBKININFO>(), 10, 62, false);
}
long ClT060Access::ReadBbnkInfo(void** b, long yc, long s, int* n) {
  return ReadRound(b, "kwen_sp_R020_ReadBbnkInfo", yc, s, n, T060Bind<StBBNKINFO>(), 19, 199, false);
}

long ClT060Access::ReadStanInfo(void** block, long shainId, int* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadStanInfo(%d)}", T060I(shainId));
  return Block(block, T060Bind<StSSKJINFO>(), 8, 49, rows, false);
}

long ClT060Access::FindPrintStaffIdx(void** block, long yearCount, int second, unsigned* rows) {
  if (!block || !rows) return -10007;
  *rows = 0;
  // The flag does two jobs: zero or not chooses the procedure, and its value is also sent as the
  // second argument.
  std::snprintf(m_szSQL, sizeof m_szSQL,
                second == 0 ? "{call kwen_sp_R030_FindPrintStaffIdx1(%d, %d)}" : "{call kwen_sp_R030_FindPrintStaffIdx2(%d, %d)}",
                T060I(yearCount), second);
  // Block counts in int while this method reports unsigned, so the count passes through a local.
  int n = 0;
  long r = Block(block, kT060PrintBind, 6, 55, &n, false);
  *rows = static_cast<unsigned>(n);
  return r;
}

long ClT060Access::ReadMeisaiLayout(char* record, const char* formCode, int* rows) {
  if (!record || !formCode || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadMeisaiLayout('%s')}",
                static_cast<const char*>(ledgerdb::Quoted(formCode)));
  long n = 0;
  // The record is copied straight into the caller's buffer, which needs room for 1023 bytes; there
  // is no memory block to free.
  long r = ledgerdb::ReadRecord(m_szSQL, T060Bind<StMLAYINFO>(), 115, 1023, record, &n);
  *rows = static_cast<int>(n);
  return r;
}
