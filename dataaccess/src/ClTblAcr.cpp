// The table accessor: singleton, the four operation families of every table,
// the readers and the row lists. Each operation builds its statement from the
// table description and runs it through a fresh data session.
#include "ClTblAcr.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "ClGeneric.h"
#include "_CSysUser.h"
#include "ClSqlValue.h"
#include "AcrOps.h"
#include "DataPort.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "TblText.h"
#include "db/procs.h"
#include "win/globalmem.h"

namespace {

using dacr::kBadArg;
using dacr::kNoData;
using dacr::kNoMemory;
using dacr::Op;
using dacr::TableDef;

constexpr long kCompanyDb = 1;
constexpr long kManagementDb = 0;

// One row of a call text into rec; rows, when given, gets the count.
long ReadOne(const TableDef& t, long selector, const char* text, void* rec, long* rows, long noRowResult) {
  auto session = dacr::Port().Open(false);
  long count = 0;
  long r = session->CreateRecordset(selector, text, t.bind, t.columnCount, t.BindBytes(), rows ? rows : &count);
  if (r < 0) return r;
  long n = rows ? *rows : count;
  if (n <= 0 && (rows || noRowResult != 0)) return noRowResult;
  r = session->GetRecordData(static_cast<long>(t.recordSize), static_cast<char*>(rec), 1);
  return r < 0 ? r : 0;
}

}  // namespace


namespace dacr {

long SearchText(const TableDef& t, const char* text, void* rec, long capacity) {
  if (!rec || capacity < 1) return kBadArg;
  auto session = Port().Open(false);
  long rows = 0;
  long r = session->CreateRecordset(t.selector, text, t.bind, t.columnCount, t.BindBytes(), &rows);
  if (r < 0) return r;
  if (rows <= 0) return 0;
  // Never more rows than the caller has room for.
  r = session->GetRecordData(static_cast<long>(t.recordSize), static_cast<char*>(rec), rows < capacity ? rows : capacity);
  if (r < 0) return r;
  return rows;
}

long SearchRec(const TableDef& t, void* rec, long capacity) {
  if (!rec) return kBadArg;
  if (t.plainSql) return PlainSearch(t, rec);
  CString text = ExecText(ProcName(t, Op::Search), BuildArgs(t, rec, true));
  return SearchText(t, text, rec, capacity);
}

long WriteText(long selector, const char* text, int flag) {
  auto session = Port().Open(false);
  return session->CallSQLWrite(selector, text, flag);
}

long WriteRec(const TableDef& t, Op op, void* rec, int flag) {
  if (!rec) return kBadArg;
  if (t.plainSql) return PlainWrite(t, op, rec, flag);
  if (&t == &TableOf<StKFUYINFO>() && (op == Op::Insert || op == Op::Update)) return KfuyWrite(op, rec, flag);
  // The row's values go to the procedure as they are: no call text to
  // write out and parse back. One buffer a thread, its texts' room kept,
  // and so for the name: a copy's write a row allocates nothing here.
  thread_local std::vector<wpdb::Value> values;
  thread_local std::string proc;
  BuildValues(t, rec, op == Op::Delete, &values);
  ProcNameInto(t, op, &proc);
  return Port().CallProcWrite(t.selector, proc.c_str(), values.data(), static_cast<long>(values.size()), flag);
}

// All rows of a call text as consecutive records in a new global block.
long ReadList(const TableDef& t, const char* text, HGLOBAL* block, long* count) {
  if (!block || !count) return kBadArg;
  *block = nullptr;
  *count = 0;
  auto session = dacr::Port().Open(false);
  long rows = 0;
  long r = session->CreateRecordset(kCompanyDb, text, t.bind, t.columnCount, t.BindBytes(), &rows);
  if (r < 0 || rows < 1) return r < 0 ? r : 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(rows) * t.recordSize);
  if (!h) return kNoMemory;
  char* p = static_cast<char*>(GlobalLock(h));
  if (!p) {
    GlobalFree(h);
    return kNoMemory;
  }
  r = session->GetRecordData(static_cast<long>(t.recordSize), p, rows);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = rows;
  return 0;
}

}  // namespace dacr

ClTblAcr* ClTblAcr::pInstance = nullptr;

ClTblAcr::ClTblAcr() = default;

ClTblAcr::~ClTblAcr() { Terminate(); }

namespace {
// Two threads asking first get the one object.
std::mutex g_instance_lock;
}  // namespace

ClTblAcr* ClTblAcr::Instance() {
  std::lock_guard l(g_instance_lock);
  if (!pInstance) {
    dacr::RegisterTableProcedures();
    pInstance = new ClTblAcr();
  }
  return pInstance;
}

void ClTblAcr::Release() {
  std::lock_guard l(g_instance_lock);
  delete pInstance;
  pInstance = nullptr;
}

long ClTblAcr::Initiate(void* sysMngDb, void* sysSrvDb) {
  Terminate();
  m_pGeneric = new (std::nothrow)
      ClGeneric(static_cast<_CSysMngDB*>(sysMngDb), static_cast<_CSysSrvDB*>(sysSrvDb));
  return m_pGeneric ? 0 : static_cast<long>(E_OUTOFMEMORY);
}

void ClTblAcr::Terminate() {
  delete m_pGeneric;
  m_pGeneric = nullptr;
}

ClGeneric* ClTblAcr::GetGenericObject() { return m_pGeneric; }

// The families. KRYST's insert and update go through a recordset instead.
#define WM_TBLACR_BUILDERS_IMPL(Tt, CODE, Record, sel)                              \
  CString ClTblAcr::Create##Tt##ProcArgs(Record& rec) {                             \
    return dacr::BuildArgs(dacr::TableOf<Record>(), &rec, false);                   \
  }                                                                                 \
  CString ClTblAcr::Create##Tt##ProcArgsKey(Record& rec) {                          \
    return dacr::BuildArgs(dacr::TableOf<Record>(), &rec, true);                    \
  }                                                                                 \
  long ClTblAcr::Search##Tt##Info(Record* rec) { return dacr::SearchRec(dacr::TableOf<Record>(), rec, 1); } \
  long ClTblAcr::Delete##Tt##Info(Record* rec, int flag) {                          \
    return dacr::WriteRec(dacr::TableOf<Record>(), Op::Delete, rec, flag);          \
  }                                                                                 \
  long ClTblAcr::Store##Tt##Info(Record* rec, const Record* read, int flag) {       \
    return dacr::StoreRec(dacr::TableOf<Record>(), rec, read, flag);                \
  }                                                                                 \
  long ClTblAcr::Hold##Tt##Info(const Record* read) {                               \
    return dacr::HoldRec(dacr::TableOf<Record>(), read);                            \
  }
WM_TABLES(WM_TBLACR_BUILDERS_IMPL)
#undef WM_TBLACR_BUILDERS_IMPL

// KRYST is the one table whose insert and update go through a recordset.
#define WM_TBLACR_WRITES_IMPL(Tt, CODE, Record, sel)                                           \
  long ClTblAcr::Insert##Tt##Info(Record* rec, int flag) {                                     \
    if (std::is_same_v<Record, StKRYSINFO>)                                                    \
      return KrysWrite(reinterpret_cast<StKRYSINFO*>(rec), flag, &ClTblAcr::InsertKrysInfoSub); \
    return dacr::WriteRec(dacr::TableOf<Record>(), Op::Insert, rec, flag);                     \
  }                                                                                            \
  long ClTblAcr::Update##Tt##Info(Record* rec, int flag) {                                     \
    if (std::is_same_v<Record, StKRYSINFO>)                                                    \
      return KrysWrite(reinterpret_cast<StKRYSINFO*>(rec), flag, &ClTblAcr::UpdateKrysInfoSub); \
    return dacr::WriteRec(dacr::TableOf<Record>(), Op::Update, rec, flag);                     \
  }
WM_TABLES(WM_TBLACR_WRITES_IMPL)
#undef WM_TBLACR_WRITES_IMPL

long ClTblAcr::InsertMnlgInfo(StMNLGINFO* rec, int flag) {
  return dacr::WriteRec(dacr::TableOf<StMNLGINFO>(), Op::Insert, rec, flag);
}

CString ClTblAcr::CreateMnlgProcArgs(StMNLGINFO& rec) {
  return dacr::BuildArgs(dacr::TableOf<StMNLGINFO>(), &rec, false);
}

#define WM_TBLACR_ROWS_IMPL(Tt, CODE, Record, sel)                   \
  long ClTblAcr::Search##Tt##Info(Record* rec, long capacity) {      \
    return dacr::SearchRec(dacr::TableOf<Record>(), rec, capacity);  \
  }
WM_MULTIROW_TABLES(WM_TBLACR_ROWS_IMPL)
#undef WM_TBLACR_ROWS_IMPL

// flag 1: the write is a transaction of its own on the management database.
long ClTblAcr::KrysWrite(StKRYSINFO* rec, int flag, long (ClTblAcr::*sub)(StKRYSINFO*)) {
  if (!rec) return kBadArg;
  constexpr unsigned short kMng = 0x01;
  dacr::DataPort& port = dacr::Port();
  if (flag == 1) {
    long r = port.BeginTrans(kMng);
    if (r < 0) return r;
  }
  long r = (this->*sub)(rec);
  if (r < 0) {
    if (flag == 1) port.RollbackTrans(kMng);
    return r;
  }
  if (flag == 1) {
    long c = port.CommitTrans(kMng);
    if (c < 0) {
      port.RollbackTrans(kMng);
      return c;
    }
  }
  return 0;
}

// The password is stored as the user object stores it: hashed.
long ClTblAcr::InsertKrysInfoSub(StKRYSINFO* rec) {
  StKRYSINFO row{};
  if (!_CSysUser::MakeStoredRow(*rec, &row)) return -10257;
  return dacr::Port().WriteUserRow(&row, sizeof row, nullptr) < 0 ? -10257 : 0;
}

long ClTblAcr::UpdateKrysInfoSub(StKRYSINFO* rec) {
  StKRYSINFO row{};
  if (!_CSysUser::MakeStoredRow(*rec, &row)) return -10259;
  CString id = ClSqlValue(rec->UserId, sizeof rec->UserId);
  return dacr::Port().WriteUserRow(&row, sizeof row, id) < 0 ? -10259 : 0;
}

// ---- readers

long ClTblAcr::GetSdbkInfo(StSDBKINFO* rec) {
  if (!rec) return kBadArg;
  return ReadOne(dacr::TableOf<StSDBKINFO>(), kCompanyDb, "{call kwen_sp_DACR_GetSdbkInfo}", rec, nullptr, 0);
}

long ClTblAcr::GetCompInfo(StCOMPINFO* rec) {
  if (!rec) return kBadArg;
  return ReadOne(dacr::TableOf<StCOMPINFO>(), kCompanyDb, "{call kwen_sp_DACR_GetCompInfo}", rec, nullptr, 0);
}

long ClTblAcr::GetNowdInfo(StNOWDINFO* rec) {
  if (!rec) return kBadArg;
  return ReadOne(dacr::TableOf<StNOWDINFO>(), kCompanyDb, "{call kwen_sp_DACR_GetNowdInfo}", rec, nullptr, 0);
}

long ClTblAcr::GetPcldInfo(StPCLDINFO* rec, long groupId, long payYear, long* rows) {
  if (!rec) return kBadArg;
  if (rows) *rows = 0;
  CString text;
  text.Format("{call kwen_sp_DACR_GetPcldInfo(%ld, %ld)}", groupId, payYear);
  return ReadOne(dacr::TableOf<StPCLDINFO>(), kCompanyDb, text, rec, rows, 0);
}

long ClTblAcr::GetPcntInfo(StPCNTINFO* rec, long groupId, long* rows) {
  if (!rec) return kBadArg;
  if (rows) *rows = 0;
  CString text;
  text.Format("{call kwen_sp_DACR_GetPcntInfo(%ld)}", groupId);
  return ReadOne(dacr::TableOf<StPCNTINFO>(), kCompanyDb, text, rec, rows, 0);
}

long ClTblAcr::GetSgrpInfo(StSGRPINFO* rec, long groupId, long* rows) {
  if (!rec) return kBadArg;
  if (rows) *rows = 0;
  CString text;
  text.Format("{call kwen_sp_DACR_GetSgrpInfo(%ld)}", groupId);
  return ReadOne(dacr::TableOf<StSGRPINFO>(), kCompanyDb, text, rec, rows, 0);
}

long ClTblAcr::GetSstdInfo(StSSTDINFO* rec, long groupId, long stdId, long* rows) {
  if (!rec) return kBadArg;
  if (rows) *rows = 0;
  CString text;
  text.Format("{call kwen_sp_DACR_GetSstdInfo(%ld, %ld)}", groupId, stdId);
  return ReadOne(dacr::TableOf<StSSTDINFO>(), kCompanyDb, text, rec, rows, 0);
}

long ClTblAcr::GetSstdListInfo(HGLOBAL* handle, long groupId, long* rows) {
  if (!handle) return kBadArg;
  if (rows) *rows = 0;
  const TableDef& t = dacr::TableOf<StSSTDINFO>();
  auto session = dacr::Port().Open(true);
  if (!session) return kNoMemory;
  CString text;
  text.Format("{call kwen_sp_DACR_GetSstdListInfo(%ld)}", groupId);
  long count = 0;
  long r = session->CreateRecordset(kCompanyDb, text, t.bind, t.columnCount, t.BindBytes(), &count);
  if (r < 0) return r;
  if (count <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(count) * t.recordSize);
  if (!h) return kNoMemory;
  char* p = static_cast<char*>(GlobalLock(h));
  if (!p) {
    GlobalFree(h);
    return kNoMemory;
  }
  StSSTDINFO row;
  for (long i = 0; i < count; ++i) {
    std::memset(&row, 0, sizeof row);
    r = session->GetCacheData(static_cast<long>(sizeof row), reinterpret_cast<char*>(&row), i);
    if (r < 0) {
      GlobalUnlock(h);
      GlobalFree(h);
      return r;
    }
    std::memcpy(p + static_cast<size_t>(i) * sizeof row, &row, sizeof row);
  }
  GlobalUnlock(h);
  *handle = h;
  if (rows) *rows = count;
  return 0;
}

long ClTblAcr::GetKMNKTfromKinoNo(long kinoNo, StKMNKINFO* rec) {
  if (!rec) return kBadArg;
  CString code;
  code.Format("%ld", kinoNo);
  CString text = "{call kwen_sp_DACR_GetKMNKTfromKinoNo(" + CString(ClSqlValue(static_cast<const char*>(code))) + ")}";
  return ReadOne(dacr::TableOf<StKMNKINFO>(), kManagementDb, text, rec, nullptr, kNoData);
}

long ClTblAcr::GetKMNKTfromPrintID(const char* printId, StKMNKINFO* rec) {
  if (!printId || !rec) return kBadArg;
  // The id travels as a text literal, its quotes doubled.
  CString text = "{call kwen_sp_DACR_GetKMNKTfromPrintID(" + CString(ClSqlValue(printId)) + ")}";
  return ReadOne(dacr::TableOf<StKMNKINFO>(), kManagementDb, text, rec, nullptr, kNoData);
}

long ClTblAcr::DeleteCalendarMenuInfo(long number, int flag) {
  CString text;
  text.Format("exec kwen_sp_DACR_DeleteCalendarMenuInfo %ld", number);
  auto session = dacr::Port().Open(false);
  return session->CallSQLWrite(kManagementDb, text, flag);
}

long ClTblAcr::GetAllImdtInfo(HGLOBAL* block, long* count, long itemId) {
  if (!block || !count) return kBadArg;
  CString text;
  text.Format("exec kwen_sp_DACR_GetAllImdtInfo %ld", itemId);
  return dacr::ReadList(dacr::TableOf<StIMDTINFO>(), text, block, count);
}

long ClTblAcr::GetGitmtWithType(HGLOBAL* block, long* count, long a, long b, long c, long d) {
  if (!block || !count) return kBadArg;
  CString text;
  text.Format("exec kwen_sp_DACR_GetGitmtWithType %ld,%ld,%ld,%ld", a, b, c, d);
  return dacr::ReadList(dacr::TableOf<StGITMINFO>(), text, block, count);
}
