// ClGeneric: the pick-list reads into global memory and the era table.
#include "ClGeneric.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClConvSQ.h"
#include "Guard.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "procs/CoreProcs.h"
#include "win/cstring.h"
#include "win/globalmem.h"
#include "win/oledate.h"

_CSysMngDB* ClGeneric::sl_pSysMngDB = nullptr;
_CSysSrvDB* ClGeneric::sl_pSysSrvDB = nullptr;

namespace {

ZAMBINDINFO kAreaBind[] = {{0, DBTYPE_DATE, 8},  {8, DBTYPE_DATE, 8}, {16, DBTYPE_I4, 4}, {20, DBTYPE_DATE, 8},
                           {28, DBTYPE_DATE, 8}, {36, DBTYPE_I4, 4},  {40, DBTYPE_STR, 9}};
ZAMBINDINFO kGradeBind[] = {{0, DBTYPE_DATE, 8}, {8, DBTYPE_DATE, 8}, {16, DBTYPE_I4, 4}, {20, DBTYPE_DATE, 8},
                            {28, DBTYPE_DATE, 8}, {36, DBTYPE_I4, 4}, {40, DBTYPE_CY, 8}, {48, DBTYPE_CY, 8},
                            {56, DBTYPE_CY, 8},   {64, DBTYPE_CY, 8}, {72, DBTYPE_CY, 8}};
ZAMBINDINFO kShainBind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31},
                            {39, DBTYPE_I4, 4}, {43, DBTYPE_I4, 4}, {47, DBTYPE_I4, 4}};

struct Binding {
  ZAMBINDINFO* items;
  long columns;
  size_t size;
};
template <class Rec>
Binding Of() {
  const dacr::TableDef& t = dacr::TableOf<Rec>();
  return {const_cast<ZAMBINDINFO*>(t.bind), static_cast<long>(t.columnCount), sizeof(Rec)};
}
template <size_t N>
Binding Raw(ZAMBINDINFO (&b)[N], size_t size) {
  return {b, static_cast<long>(N), size};
}

IZAMDatabase* MngDb() {
  IZAMDatabase* db = nullptr;
  if (ClGeneric::sl_pSysMngDB) ClGeneric::sl_pSysMngDB->GetDataObject(&db);
  return db;
}
IZAMDatabase* SrvDb() {
  IZAMDatabase* db = nullptr;
  if (ClGeneric::sl_pSysSrvDB) ClGeneric::sl_pSysSrvDB->GetDataObject(&db);
  return db;
}

std::string Fmt(const char* f, long a) {
  char b[256];
  std::snprintf(b, sizeof b, f, static_cast<int>(a));
  return b;
}

// Opens the query, copies every delivered row into a new block and hands
// it out unlocked. Nothing is set on failure. `none` leaves the handle
// untouched when no rows are reported (the employee reads).
long ReadList(IZAMDatabase* db, const std::string& sql, const Binding& b, void** block, long* count, bool none) {
  if (!db) return core::Fail(-10100, core::kWrongOrder);
  core::RegisterProcedures();
  IZAMRecordset* rs = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                reinterpret_cast<void**>(&rs));
  if (FAILED(hr)) return core::Fail(-10100, hr);
  IZAMRecordsetPtr hold(rs, false);
  HGLOBAL mem = nullptr;
  try {
    long rows = 0;
    rs->Open(db, _bstr_t(sql.c_str()), 4, 0, b.items, b.columns, b.columns * 8, &rows);
    if (rows < 0) rows = 0;
    if (rows == 0 && none) {
      rs->Close();
      *count = 0;
      return 0;
    }
    mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, static_cast<SIZE_T>(rows) * b.size);
    if (!mem) {
      rs->raw_Close();
      return -10000;
    }
    auto* p = static_cast<unsigned char*>(GlobalLock(mem));
    long n = 0;
    while (n < rows && rs->MoveNext(p + static_cast<size_t>(n) * b.size) == S_OK) ++n;
    GlobalUnlock(mem);
    rs->Close();
    *count = n;
    *block = mem;
  } catch (const _com_error& e) {
    rs->raw_Close();
    if (mem) GlobalFree(mem);
    return core::Fail(-10100, e);
  }
  return 0;
}

std::string DateArg(long ymd) {
  char b[32];
  std::snprintf(b, sizeof b, "%d-%02d-%02d", static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                static_cast<int>(ymd % 100));
  return b;
}

std::string Quoted(const CString& s) { return ClConvSQ::Quoted(s.GetString()); }

// Era start date as eight digits; a date that is no calendar day gives
// "00000000", which the database refuses.
std::string EraDate(double ole) {
  wp::DateParts p;
  char b[16];
  if (!wp::DateToParts(ole, &p)) return "00000000";
  std::snprintf(b, sizeof b, "%04d%02d%02d", p.year, p.month, p.day);
  return b;
}

std::string GenericField(const char* f, size_t width) { return ClConvSQ::Quoted(std::string(f, strnlen(f, width)).c_str()); }

long ExecMng(const std::string& sql) {
  IZAMDatabase* db = MngDb();
  if (!db) return core::Fail(-10100, core::kWrongOrder);
  try {
    db->Execute(sql.c_str());
  } catch (const _com_error& e) {
    return core::Fail(-10100, e);
  }
  return 0;
}

}  // namespace

ClGeneric::ClGeneric(_CSysMngDB* sysMngDb, _CSysSrvDB* sysSrvDb) {
  sl_pSysMngDB = sysMngDb;
  sl_pSysSrvDB = sysSrvDb;
  core::RegisterProcedures();
}

// Leaves the class-wide pointers in place: other objects still read them.
ClGeneric::~ClGeneric() = default;

#define WM_NULLS(b, c) \
  if (!(b) || !(c)) return -10007

long ClGeneric::ReadBank(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetBankList}", Of<StBANKINFO>(), b, c, false);
}
long ClGeneric::ReadBankname(long bank, void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), Fmt("{call kwen_sp_Generic_GetShiteiBankList(%d)}", bank), Of<StSITNINFO>(), b, c, false);
}
long ClGeneric::ReadArea(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(MngDb(), "{call kwen_sp_Generic_GetAreaList}", Raw(kAreaBind, sizeof(StGENAREAINFO)), b, c, false);
}
long ClGeneric::ReadAreaname(long ken, void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), Fmt("{call kwen_sp_Generic_GetShiteiAreaList(%d)}", ken), Of<StAREAINFO>(), b, c, false);
}
long ClGeneric::ReadBumon(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetBumonList}", Of<StBUMNINFO>(), b, c, false);
}
long ClGeneric::ReadPosition(void** b, long* c) { return ReadIMDTINFO(1014, b, c); }
long ClGeneric::ReadIMDTINFO(long item, void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), Fmt("{call kwen_sp_Generic_GetIMDTT(%d)}", item), Of<StIMDTINFO>(), b, c, false);
}
long ClGeneric::ReadGroup(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetGroupList}", Of<StPCNTINFO>(), b, c, false);
}
long ClGeneric::ReadSGRPINFO(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetWorkGroupList}", Of<StSGRPINFO>(), b, c, false);
}
long ClGeneric::ReadSSTDINFO(long group, void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), Fmt("{call kwen_sp_Generic_GetGroupStandardList(%d)}", group), Of<StSSTDINFO>(), b, c,
                  false);
}
long ClGeneric::ReadHISTINFO(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetHISTT}", Of<StHISTINFO>(), b, c, false);
}
long ClGeneric::ReadWKCLINFO(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetWKCLT}", Of<StWKCLINFO>(), b, c, false);
}
long ClGeneric::ReadWKDTINFO(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetWKDTT}", Of<StWKDTINFO>(), b, c, false);
}
long ClGeneric::ReadRESNINFO(void** b, long* c) {
  WM_NULLS(b, c);
  return ReadList(SrvDb(), "{call kwen_sp_Generic_GetRESNT}", Of<StRESNINFO>(), b, c, false);
}

long ClGeneric::ReadRketInfo(void** b, long date, long* c) {
  WM_NULLS(b, c);
  return ReadList(MngDb(), "{call kwen_sp_Generic_GetRketList('" + DateArg(date) + "')}",
                  Raw(kGradeBind, sizeof(StGENRKINFO)), b, c, false);
}
long ClGeneric::ReadRkitInfo(void** b, long date, long* c) {
  WM_NULLS(b, c);
  return ReadList(MngDb(), "{call kwen_sp_Generic_GetRkitList('" + DateArg(date) + "')}",
                  Raw(kGradeBind, sizeof(StGENRKINFO)), b, c, false);
}
long ClGeneric::ReadRkktInfo(void** b, long date, long* c) {
  WM_NULLS(b, c);
  return ReadList(MngDb(), "{call kwen_sp_Generic_GetRkktList('" + DateArg(date) + "')}",
                  Raw(kGradeBind, sizeof(StGENRKINFO)), b, c, false);
}
long ClGeneric::ReadRkotInfo(void** b, long date, long* c) {
  WM_NULLS(b, c);
  return ReadList(MngDb(), "{call kwen_sp_Generic_GetRkotList('" + DateArg(date) + "')}",
                  Raw(kGradeBind, sizeof(StGENRKINFO)), b, c, false);
}

long ClGeneric::ReadShain(void** b, long bumon, long group, CString& from, CString& to, long* c, long flag,
                          long number, long byBumon) {
  WM_NULLS(b, c);
  *c = 0;
  char sql[512];
  if (bumon != 0 && flag == 0)
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiGroupBumonData1(%d, %d, '%s', '%s')}", int(bumon),
                  int(group), Quoted(from).c_str(), Quoted(to).c_str());
  else if (bumon != 0)
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiGroupBumonData2(%d, %d, %d)}", int(bumon),
                  int(group), int(number));
  else if (flag == 0)
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiGroupData1%s(%d, '%s', '%s')}",
                  byBumon ? "ByBumonID" : "", int(group), Quoted(from).c_str(), Quoted(to).c_str());
  else
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiGroupData2%s(%d, %d)}", byBumon ? "ByBumonID" : "",
                  int(group), int(number));
  // Texts too long for the statement are refused rather than cut.
  if (std::strlen(sql) >= sizeof sql - 1) return -10007;
  return ReadList(SrvDb(), sql, Raw(kShainBind, sizeof(StGENSHAININFO)), b, c, true);
}

long ClGeneric::ReadBShain(void** b, long bumon, long, CString&, CString&, long* c, long flag, long roundCode,
                           long group, long byBumon) {
  WM_NULLS(b, c);
  *c = 0;
  char sql[256];
  const char* form = flag ? "2" : "1";
  if (bumon != 0)
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiBGroupBumonData%s(%d, %d, %d)}", form, int(bumon),
                  int(roundCode), int(group));
  else
    std::snprintf(sql, sizeof sql, "{call kwen_sp_Generic_GetShiteiBGroupData%s%s(%d, %d)}", form,
                  byBumon ? "ByBumonID" : "", int(roundCode), int(group));
  return ReadList(SrvDb(), sql, Raw(kShainBind, sizeof(StGENSHAININFO)), b, c, true);
}

long ClGeneric::CallSQLRead(const char* sql, IZAMRecordset** rs, ZAMBINDINFO* bind, long columns, long bindBytes,
                            long* rows) {
  IZAMDatabase* db = SrvDb();
  if (!db) return core::Fail(-10100, core::kWrongOrder);
  try {
    db->OpenRecordset(sql, 4, 0, rs, bind, columns, bindBytes, rows);
  } catch (const _com_error& e) {
    return core::Fail(-10100, e);
  }
  return 0;
}

// No row: the name is empty.
long ClGeneric::GetBumonShortName(long dept, char* name) {
  if (!name) return -10007;
  name[0] = '\0';
  core::RegisterProcedures();
  Binding b = Of<StBUMNINFO>();
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  if (long rc = CallSQLRead(Fmt("{call kwen_sp_Generic_GetShiteiBumonName(%d)}", dept).c_str(), &rs, b.items,
                            b.columns, b.columns * 8, &rows))
    return rc;
  IZAMRecordsetPtr hold(rs, false);
  StBUMNINFO row{};
  try {
    if (rs->MoveNext(&row) == S_OK) std::snprintf(name, sizeof row.DeptPrintName, "%s", row.DeptPrintName);
    rs->Close();
  } catch (const _com_error& e) {
    return core::Fail(-10100, e);
  }
  return 0;
}

long ClGeneric::GetGengoList(StKGENINFO** list, long* count) {
  if (!list || !count) return -10007;
  *list = nullptr;
  IZAMDatabase* db = MngDb();
  if (!db) return core::Fail(-10100, core::kWrongOrder);
  Binding b = Of<StKGENINFO>();
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  try {
    db->OpenRecordset("select * from KGENT order by KGENT_GengoNo", 4, 0, &rs, b.items, b.columns, b.columns * 8,
                      &rows);
  } catch (const _com_error& e) {
    return core::Fail(-10100, e);
  }
  IZAMRecordsetPtr hold(rs, false);
  if (rows < 0) rows = 0;
  StKGENINFO* a = new (std::nothrow) StKGENINFO[static_cast<size_t>(rows) + 1]{};
  if (!a) {
    rs->raw_Close();
    return -10000;
  }
  long n = 0;
  try {
    while (n < rows && rs->MoveNext(&a[n]) == S_OK) ++n;
    rs->Close();
  } catch (const _com_error& e) {
    delete[] a;
    *count = 0;
    return core::Fail(-10100, e);
  }
  *list = a;
  *count = n;
  return 0;
}

long ClGeneric::UpdateGengoData(StKGENINFO* era) {
  if (!era) return -10007;
  char sql[256];
  std::snprintf(sql, sizeof sql,
                "update KGENT set KGENT_KaishiDate = '%s', KGENT_GengoName = '%s', KGENT_Ryakugo = '%s' where "
                "KGENT_GengoNo = %d",
                EraDate(era->KaishiDate).c_str(), GenericField(era->GengoName, sizeof era->GengoName).c_str(),
                GenericField(era->Ryakugo, sizeof era->Ryakugo).c_str(), int(era->GengoNo));
  return ExecMng(sql);
}

long ClGeneric::AddGengoData(StKGENINFO* era) {
  if (!era) return -10007;
  char sql[256];
  std::snprintf(sql, sizeof sql, "insert into KGENT values( %d, '%s', '%s', '%s' )", int(era->GengoNo),
                EraDate(era->KaishiDate).c_str(), GenericField(era->GengoName, sizeof era->GengoName).c_str(),
                GenericField(era->Ryakugo, sizeof era->Ryakugo).c_str());
  return ExecMng(sql);
}

long ClGeneric::DeleteGengoData(long eraNumber) {
  return ExecMng(Fmt("delete from KGENT where KGENT_GengoNo = %d", eraNumber));
}
