// The calculation-condition tables' procedure calls. A text argument goes
// as a literal with its single quotes doubled and the call parser binds
// it, so no text becomes SQL.
#include "t100/ClT100Access.h"

#include <cinttypes>
#include <cstdio>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "t100/T100Types.h"
#include "t100/procs/T100Procs.h"
#include "win/clock.h"
#include "wlib/conv.h"

namespace {

const ZAMBINDINFO kT100ListBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_I4, 4}};
const ZAMBINDINFO kT100RowBind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_I4, 4},
                                    {12, DBTYPE_CY, 8}, {20, DBTYPE_CY, 8}, {28, DBTYPE_CY, 8}};
const ZAMBINDINFO kT100FormulaBind[] = {{0, DBTYPE_STR, 256}};

// The current local time as the procedures take it.
void T100Now(char* out, size_t size) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  std::snprintf(out, size, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                st.wSecond);
}

void T100Quote(char* out, const char* text) {
  CConv conv;
  conv.SingleQuartForm(out, text ? text : "");
}

}  // namespace

ClT100Access::ClT100Access() : m_szSQL{} { T100RegisterProcedures(); }

ClT100Access::~ClT100Access() { FreeRecordsets(); }

void ClT100Access::FreeRecordsets() {
  for (ClDataAcr** h : {&m_pList, &m_pDetail, &m_pPrint, &m_pFormula}) {
    delete *h;
    *h = nullptr;
  }
}

long ClT100Access::Open(ClDataAcr** holder, long hint, int* rows, const void* bind, unsigned long columns) {
  if (!rows) return -10007;
  *rows = 0;
  delete *holder;
  *holder = new (std::nothrow) ClDataAcr(3, hint);
  if (!*holder) return -10000;
  long n = 0;
  long r = (*holder)->CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(static_cast<const ZAMBINDINFO*>(bind)),
                                      columns, static_cast<long>(columns * sizeof(ZAMBINDINFO)), &n);
  if (r < 0) return r;
  *rows = static_cast<int>(n);
  return 0;
}

long ClT100Access::Fetch(ClDataAcr* holder, long size, char* rec, int index) {
  if (!rec) return -10007;
  if (!holder) return -10000;
  long r = holder->GetCacheData(size, rec, index);
  return r < 0 ? r : 0;
}

long ClT100Access::Write(int flag) {
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, m_szSQL, flag);
  return r < 0 ? r : 0;
}

long ClT100Access::GetTableData(int* rows) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_GetTableData}");
  return Open(&m_pList, 30, rows, kT100ListBind, 3);
}

long ClT100Access::GetTableInfo(StT100_TABLEINFO* rec, int index) {
  return Fetch(m_pList, sizeof *rec, reinterpret_cast<char*>(rec), index);
}

long ClT100Access::GetDetailTableData(int* rows, int table) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_GetDetailTableData( %d )}", table);
  return Open(&m_pDetail, 40, rows, kT100RowBind, 6);
}

long ClT100Access::GetDetailData(StT100_DETAILDATA* rec, int index) {
  return Fetch(m_pDetail, sizeof *rec, reinterpret_cast<char*>(rec), index);
}

long ClT100Access::GetPrnDetailTableData(int* rows, int table) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_GetDetailTableData( %d )}", table);
  return Open(&m_pPrint, 40, rows, kT100RowBind, 6);
}

long ClT100Access::GetPrnDetailData(StT100_DETAILDATA* rec, int index) {
  return Fetch(m_pPrint, sizeof *rec, reinterpret_cast<char*>(rec), index);
}

long ClT100Access::DeleteTableData(int table, int row, int flag) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_DeleteTableData( %d, %d)}", table, row);
  return Write(flag);
}

long ClT100Access::UpdateTableName(int table, const char* name) {
  char q[64], now[32];
  T100Quote(q, name);
  T100Now(now, sizeof now);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_UpdateTableName( %d, '%s', '%s' )}", table, q, now);
  return Write(1);
}

// The first row of a new table runs from 0 to the kind's largest value.
long ClT100Access::InsertTable(const StT100_TABLEINFO* info) {
  if (!info) return -10007;
  const int64_t end = info->Kind == 1 ? INT64_C(100000000000) : info->Kind == 2 ? 600000 : 1000000000;
  char q[64], now[32];
  T100Quote(q, info->Name);
  T100Now(now, sizeof now);
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_T100_InsertTable( %d,  1, '%s', '%s', %d, 0, %" PRId64 ", 0 )}", info->TableID, now, q,
                info->Kind, end);
  return Write(1);
}

long ClT100Access::InsertTableData(const StT100_DETAILDATA* row, const StT100_TABLEINFO* info) {
  if (!row || !info) return -10007;
  char q[64], now[32];
  T100Quote(q, info->Name);
  T100Now(now, sizeof now);
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "{call kwen_sp_T100_InsertTableData( %d, %d, '%s', '%s', %d, %" PRId64 ", %" PRId64 ", %" PRId64
                " )}",
                info->TableID, row->RowNo, now, q, info->Kind, row->Start.int64, row->End.int64, row->Amount.int64);
  return Write(0);
}

long ClT100Access::GetGITMTFormula(int* rows) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_T100_GetGITMTFormula}");
  return Open(&m_pFormula, 30, rows, kT100FormulaBind, 1);
}

long ClT100Access::GetFormula(char* text, int index) { return Fetch(m_pFormula, 256, text, index); }
