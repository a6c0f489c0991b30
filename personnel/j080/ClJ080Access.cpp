// The employee list's reads. Call texts carry numbers and quote-doubled
// texts only; the procedures bind every argument.
#include "ClJ080Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/J080Procs.h"
#include "wlib/conv.h"

namespace {

// Gives the column bindings a record type has in its table definition and puts their number into
// *cols. The array belongs to the definition, so callers must not free it.
template <class Rec>
const ZAMBINDINFO* BindOf(unsigned long* cols) {
  const dacr::TableDef& t = dacr::TableOf<Rec>();
  *cols = t.columnCount;
  return t.bind;
}

// Each entry is offset, type and size. The columns follow one another without gaps, 4 + 4 + 81 + 8
// + 8 = 105 bytes, so StJ080RIREKI must keep exactly this layout. Rireki4 relies on the same 105.
const ZAMBINDINFO kRirekiBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 81}, {89, DBTYPE_DATE, 8},
                               {97, DBTYPE_CY, 8}};
const ZAMBINDINFO kSdetBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_STR, 31}};

// A date of 0 means no limit and is replaced by the fill value. The callers' 12 bytes hold the
// longest 32-bit number with its sign and terminator.
void DateArg(char* out, size_t n, int32_t ymd, int32_t fill) { std::snprintf(out, n, "%d", ymd ? ymd : fill); }

}  // namespace

// The procedures are registered here, before a member function can call them by name.
ClJ080Access::ClJ080Access() { J080RegisterProcedures(); }
ClJ080Access::~ClJ080Access() {
  for (ClDataAcr*& a : m_acr) {
    delete a;
    a = nullptr;
  }
}

// Gives null for an order or form out of range as well as for the two gaps, and Shain turns that
// into -10007. Form 1 with order 3 gives kqel_sp_J080_ShainData13.
const char* ClJ080Access::ShainDataName(long form, long order) {
  static const char* const names[3][6] = {
      {"kqel_sp_J080_ShainData00", "kqel_sp_J080_ShainData01", "kqel_sp_J080_ShainData02", "kqel_sp_J080_ShainData03",
       "kqel_sp_J080_ShainData04", "kqel_sp_J080_ShainData05"},
      {"kqel_sp_J080_ShainData10", "kqel_sp_J080_ShainData11", nullptr, "kqel_sp_J080_ShainData13",
       "kqel_sp_J080_ShainData14", "kqel_sp_J080_ShainData15"},
      {"kqel_sp_J080_ShainData20", "kqel_sp_J080_ShainData21", "kqel_sp_J080_ShainData22", nullptr,
       "kqel_sp_J080_ShainData24", "kqel_sp_J080_ShainData25"}};
  return form >= 0 && form < 3 && order >= 0 && order < 6 ? names[form][order] : nullptr;
}

void ClJ080Access::ShainDataArgs(const StJ080COND& c, const int32_t dept[3], char* out, size_t size) {
  // Folds two flags into one number: both give 4, the first alone 1, the second alone 2, neither
  // 0.
  long fusen = c.Fusen1 && c.Fusen2 ? 4 : c.Fusen1 ? 1 : c.Fusen2 ? 2 : 0;
  char hf[12], ht[12], bf[12], bt[12], rf[12], rt[12];
  DateArg(hf, sizeof hf, c.HireFrom, 18000101);
  DateArg(ht, sizeof ht, c.HireTo, 29991231);
  // With neither end given, the lower end becomes an empty text while the upper keeps 29991231.
  // With one end given, the other is filled: only HireFrom 20200401 gives '20200401', '29991231'.
  // Birth and retirement dates work the same way.
  if (!c.HireFrom && !c.HireTo) *hf = 0;
  DateArg(bf, sizeof bf, c.BirthFrom, 18000101);
  DateArg(bt, sizeof bt, c.BirthTo, 29991231);
  if (!c.BirthFrom && !c.BirthTo) *bf = 0;
  DateArg(rf, sizeof rf, c.RetireFrom, 18000101);
  DateArg(rt, sizeof rt, c.RetireTo, 29991231);
  // Doubling the quotes can at most double the length, hence twice the field plus a terminator.
  // The field is first copied into raw, one byte longer, because it may be full and have no
  // terminator of its own.
  char kana[2 * sizeof c.Kana + 1] = {};
  char raw[sizeof c.Kana + 1] = {};
  std::memcpy(raw, c.Kana, sizeof c.Kana);
  CConv().SingleQuartForm(kana, raw);
  // The order must match the parameters of the ShainData procedures. Unset codes widen to the full
  // range, 1 to 999999.
  std::snprintf(out, size, "%ld, %d, %d, %d, %ld, %ld, %ld, %ld, '%s', '%s', '%s', '%s', %d, '%s', '%s', '%s', %d",
                fusen, dept[0], dept[1], dept[2], static_cast<long>(c.Post),
                static_cast<long>(c.CodeFrom ? c.CodeFrom : 1), static_cast<long>(c.CodeTo ? c.CodeTo : 999999),
                static_cast<long>(c.Target), hf, ht, bf, bt, c.Sex, rf, rt, kana, c.PartTime);
}

// Runs a call and keeps its rows in a slot for Read. The slot's former result set is deleted
// first, so its rows are gone even when the new call fails. *count is set only on success and may
// be null.
long ClJ080Access::Open(int slot, long a, long b, const char* text, const void* bind, unsigned long cols,
                        long* count) {
  delete m_acr[slot];
  m_acr[slot] = new (std::nothrow) ClDataAcr(a, b);
  if (!m_acr[slot]) return -10000;
  long rows = 0;
  // The fifth argument is the size of the bind array in bytes. Rireki4 passes sizeof bind in the
  // same place, so the 8 here must stay equal to the size of one ZAMBINDINFO.
  long r = m_acr[slot]->CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(static_cast<const ZAMBINDINFO*>(bind)),
                                        cols, static_cast<long>(cols * 8), &rows);
  if (r < 0) return r;
  if (count) *count = rows;
  return 0;
}

// Fetches one row of a kept result set; rows count from 0. The record is zeroed before the slot is
// checked, so a slot that was never opened gives -10008 and a zeroed record. Results above 0 are
// returned as 0.
long ClJ080Access::Read(int slot, long size, void* rec, long row) {
  if (!rec) return -10007;
  std::memset(rec, 0, static_cast<size_t>(size));
  if (!m_acr[slot]) return -10008;
  long r = m_acr[slot]->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

// Shared by the list and the count. With keep, the procedure follows form and order and the rows
// stay in kShain. Without it, one fixed procedure runs in a local accessor, so a list already open
// in kShain is not disturbed.
long ClJ080Access::Shain(long order, long form, const StJ080COND* cond, long* count, bool keep) {
  if (!cond || !count) return -10007;
  const char* name = keep ? ShainDataName(form, order) : "kqel_sp_J080_ShainData00";
  if (!name) return -10007;
  StBUMNINFO b{};
  // The conditions hold only the department's id; the procedures want its three codes. Id 0 yields
  // a zeroed record and so the codes 0, 0, 0.
  if (long r = ReadBumonInfo(&b, cond->BumonID); r < 0) return r;
  const int32_t dept[3] = {b.DaiIchiCode, b.ChuIchiCode, b.ShoIchiCode};
  char args[512], text[640];
  ShainDataArgs(*cond, dept, args, sizeof args);
  std::snprintf(text, sizeof text, "{call %s(%s)}", name, args);
  unsigned long cols = 0;
  // BindOf needs a statement of its own: cols must be set before it is read as an argument, and
  // the order in which arguments are evaluated is not fixed.
  const ZAMBINDINFO* bind = BindOf<StSHEDINFO>(&cols);
  if (keep) return Open(kShain, 3, 30, text, bind, cols, count);
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), cols, static_cast<long>(cols * 8), &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}

long ClJ080Access::OpenShainList(long order, long form, const StJ080COND* cond, long* count) {
  return Shain(order, form, cond, count, true);
}
long ClJ080Access::CountShainList(const StJ080COND* cond, long* count) { return Shain(0, 0, cond, count, false); }
// sizeof does not evaluate rec, so a null pointer gets as far as the check in Read.
long ClJ080Access::GetShainData(long row, StSHEDINFO* rec) { return Read(kShain, sizeof *rec, rec, row); }

// Shares the slot kRireki with OpenRirekiInfo2. Opening either replaces the other's rows, and
// GetRirekiInfo and FindRirekiInfo read whichever was opened last.
long ClJ080Access::OpenRirekiInfo(long code, long* count) {
  if (!count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_CreateRirekiInfo(%ld)}", code);
  return Open(kRireki, 5, 20, text, kRirekiBind, 5, count);
}

// Searches the rows now open in kRireki from the front, so the first of several equal items wins.
// count should be the one given by the open call.
long ClJ080Access::FindRirekiInfo(StJ080RIREKI* rec, long count, long item) {
  if (!rec) return -10007;
  for (long i = 0; i < count; ++i) {
    if (long r = GetRirekiInfo(rec, i); r < 0) return r;
    if (rec->ItemID == item) return 0;
  }
  // The record still holds the last row compared. An item not found is no error: the result is 0
  // with a zeroed record, so callers must look at the contents to tell.
  std::memset(rec, 0, sizeof *rec);
  return 0;
}

long ClJ080Access::OpenRirekiInfo2(long code, long* count) {
  if (!count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_CreateRirekiInfo2(%ld)}", code);
  return Open(kRireki, 3, 30, text, kRirekiBind, 5, count);
}
long ClJ080Access::GetRirekiInfo(StJ080RIREKI* rec, long row) { return Read(kRireki, sizeof *rec, rec, row); }

long ClJ080Access::ReadRirekiInfo3(long code, long section, long item, long item2, long number, StJ080RIREKI* rec) {
  if (!rec) return -10007;
  char text[160];
  std::snprintf(text, sizeof text, "{call %s(%ld,%ld,%ld,%ld,%ld)}", "kqel_sp_J080_CreateRirekiInfo3", code, section,
                item, item2, number);
  return ReadOne(text, kRirekiBind, 5, rec, sizeof *rec);
}

// One row carries three values of five columns each, so the binding is repeated with its offsets
// moved by 105 bytes per value. The date column at 89 is bound at 89, 194 and 299, which lays a
// row out as three StJ080RIREKI in sequence.
long ClJ080Access::Rireki4(long code, long section, long i1, long i2, long i3, ClDataAcr* acr, long* rows) {
  ZAMBINDINFO bind[15];
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 5; ++c) {
      bind[k * 5 + c] = kRirekiBind[c];
      bind[k * 5 + c].offset = static_cast<uint16_t>(kRirekiBind[c].offset + 105 * k);
    }
  char text[160];
  std::snprintf(text, sizeof text, "{call %s(%ld,%ld,%ld,%ld,%ld)}", "kqel_sp_J080_CreateRirekiInfo4", code, section,
                i1, i2, i3);
  return acr->CreateRecordset(1, text, bind, 15, sizeof bind, rows);
}

long ClJ080Access::ReadRirekiInfo4(long code, long section, long i1, long i2, long i3, StJ080RIREKI* recs,
                                   long room) {
  if (!recs || room < 0) return -10007;
  std::memset(recs, 0, sizeof *recs * static_cast<size_t>(room));
  ClDataAcr acr;
  long rows = 0;
  long r = Rireki4(code, section, i1, i2, i3, &acr, &rows);
  if (r < 0) return r;
  // room counts values, not rows: 4 rows need 12, so a room of 11 is refused before the copy.
  if (rows * 3 > room) return -10007;
  if (rows > 0 && (r = acr.GetRecordData(3 * sizeof *recs, reinterpret_cast<char*>(recs), rows)) < 0) return r;
  return rows;
}

long ClJ080Access::ReadRirekiInfo4(long code, long section, long i1, long i2, long i3,
                                   std::vector<StJ080RIREKI>* recs) {
  if (!recs) return -10007;
  recs->clear();
  ClDataAcr acr;
  long rows = 0;
  long r = Rireki4(code, section, i1, i2, i3, &acr, &rows);
  if (r < 0) return r;
  // The elements must exist before GetRecordData writes into their memory. The vector gets three
  // per row, although the function returns the number of rows.
  recs->assign(static_cast<size_t>(rows) * 3, StJ080RIREKI{});
  if (rows > 0 && (r = acr.GetRecordData(3 * sizeof(StJ080RIREKI), reinterpret_cast<char*>(recs->data()), rows)) < 0)
    return r;
  return rows;
}

long ClJ080Access::OpenKoumokuInfo(long kind, long* count) {
  if (!count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_CreateKoumokuInfo(%ld)}", kind);
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StIMDTINFO>(&cols);
  return Open(kKoumoku, 3, 30, text, bind, cols, count);
}
long ClJ080Access::GetKoumokuInfo(StIMDTINFO* rec, long row) { return Read(kKoumoku, sizeof *rec, rec, row); }

long ClJ080Access::OpenSgrptInfo(long* count) {
  if (!count) return -10007;
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StSGRPINFO>(&cols);
  return Open(kSgrp, 3, 30, "{call kqel_sp_J080_CreateSgrptInfo}", bind, cols, count);
}
long ClJ080Access::GetSgrptInfo(StSGRPINFO* rec, long row) { return Read(kSgrp, sizeof *rec, rec, row); }

long ClJ080Access::OpenRirekiMeisaiInfo(long* count) {
  if (!count) return -10007;
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StHTDTINFO>(&cols);
  return Open(kMeisai, 3, 30, "{call kqel_sp_J080_CreateRirekiMeisaiInfo}", bind, cols, count);
}

// The first row of a call into a zeroed record (none: zeros).
long ClJ080Access::ReadOne(const char* text, const ZAMBINDINFO* bind, unsigned long cols, void* rec, long size) {
  std::memset(rec, 0, static_cast<size_t>(size));
  // A local accessor leaves the kept slots alone; its result set ends with this function.
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), cols, static_cast<long>(cols * 8), &rows);
  if (r < 0) return r;
  if (rows > 0 && (r = acr.GetRecordData(size, static_cast<char*>(rec), 1)) < 0) return r;
  return 0;
}

long ClJ080Access::ReadBumonInfo(StBUMNINFO* rec, long id) {
  if (!rec) return -10007;
  std::memset(rec, 0, sizeof *rec);
  // Id 0 stands for no department and succeeds with zeros, without a call to the database.
  if (!id) return 0;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_BumonInfo(%ld)}", id);
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StBUMNINFO>(&cols);
  return ReadOne(text, bind, cols, rec, sizeof *rec);
}

long ClJ080Access::ReadSpictData(StSPICINFO* rec, long code, long item) {
  if (!rec) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_GetSpictData(%ld, %ld)}", code, item);
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StSPICINFO>(&cols);
  return ReadOne(text, bind, cols, rec, sizeof *rec);
}

long ClJ080Access::OpenSinfInfo(long* count) {
  if (!count) return -10007;
  unsigned long cols = 0;
  const ZAMBINDINFO* bind = BindOf<StSINFINFO>(&cols);
  return Open(kSinf, 3, 30, "{call kqel_sp_J080_GetSinfInfo}", bind, cols, count);
}
long ClJ080Access::GetSinfInfo(StSINFINFO* rec, long row) { return Read(kSinf, sizeof *rec, rec, row); }

long ClJ080Access::OpenSdetInfo(long number, long* count) {
  if (!count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kqel_sp_J080_GetSdetInfo(%ld)}", number);
  // The count of 4 must match the entries of kSdetBind, which cover 43 bytes without gaps.
  return Open(kSdet, 3, 30, text, kSdetBind, 4, count);
}
long ClJ080Access::GetSdetInfo(StJ080SDET* rec, long row) { return Read(kSdet, sizeof *rec, rec, row); }
