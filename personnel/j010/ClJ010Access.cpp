// Call texts and bindings of the personnel record screen's procedures.
// Every value the user typed reaches the database only as a quoted literal
// (ClSqlValue doubles quotes); the procedures bind what they receive.
#include "ClJ010Access.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "ClDataAcr.h"
#include "ClImgAcr.h"
#include "ClMem.h"
#include "ClSqlValue.h"
#include "TblDef.h"
#include "db/zamdb.h"
#include "procs/J010Procs.h"

namespace {

// Turns each request of the personnel record screen into the text of one database call and runs it
// through a ClDataAcr. Reads go through Open, which pairs the text with a column binding chosen by
// a Binding value; the caller then fetches rows from that accessor, or a list method copies them
// into a ClMem block. Writes go through Write, Pair or Plain and return a negative code on
// failure. Some changes take several separate writes, which callers can enclose in BeginTrans and
// CommitTrans or RollbackTrans. Pictures travel separately, in pieces, through ClJ010ImgAcs.
enum Binding { kBumon, kWorkGroup, kList, kCell, kPrint, kPicture, kCountPair, kCount };

// The screen's own bindings; the table rows take their tables' bindings.
ZAMBINDINFO g_list[13] = {{0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},  {0, DBTYPE_I4, 0},
                          {0, DBTYPE_I4, 0},   {0, DBTYPE_STR, 31}, {0, DBTYPE_STR, 31}, {0, DBTYPE_DATE, 0},
                          {0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},  {0, DBTYPE_STR, 31},
                          {0, DBTYPE_STR, 31}};
// Shared by GetSsimPrint and GetSsimPrintPart, so both procedures have to return these nine
// columns in this order.
ZAMBINDINFO g_print[9] = {{0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},    {0, DBTYPE_I4, 0},
                          {0, DBTYPE_I4, 0},   {0, DBTYPE_I4, 0},    {0, DBTYPE_STR, 81},
                          {0, DBTYPE_STR, 81}, {0, DBTYPE_DATE, 0}, {0, DBTYPE_CY, 0}};
ZAMBINDINFO g_pair[2] = {{0, DBTYPE_I4, 0}, {0, DBTYPE_I4, 0}};
ZAMBINDINFO g_one[1] = {{0, DBTYPE_I4, 0}};

// Runs SetBindInfo once per process over the four shared arrays; call_once makes a second thread
// wait until they are done. A new array in this group needs its own line here, with its exact
// element count.
void CompleteBindings() {
  static std::once_flag once;
  std::call_once(once, [] {
    ClDataAcr::SetBindInfo(g_list, 13);
    ClDataAcr::SetBindInfo(g_print, 9);
    ClDataAcr::SetBindInfo(g_pair, 2);
    ClDataAcr::SetBindInfo(g_one, 1);
  });
}

struct Bound {
  ZAMBINDINFO* bind;
  unsigned long columns;
  long bytes;
};

// Maps a Binding value to its columns. Table rows reuse the binding of their table definition, so
// a change there reaches these reads too; the const_cast only fits the non-const pointer in Bound.
// For the screen's own arrays the column count is written by hand and has to follow the array.
// kCount takes the default branch.
Bound BindingOf(int which) {
  auto table = [](const dacr::TableDef& t) {
    return Bound{const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, long(t.recordSize)};
  };
  switch (which) {
    case kBumon: return table(dacr::TableOf<StBUMNINFO>());
    case kWorkGroup: return table(dacr::TableOf<StSGRPINFO>());
    case kList: return {g_list, 13, 164};
    case kCell: return table(dacr::TableOf<StSSIMINFO>());
    case kPrint: return {g_print, 9, 198};
    case kPicture: return table(dacr::TableOf<StSPICINFO>());
    case kCountPair: return {g_pair, 2, 8};
    default: return {g_one, 1, 4};
  }
}

// The overload, and so the kind of SQL literal, follows from the field's C++ type: int32_t gives a
// number, double a date, int64_t a money amount. Changing a record field's type therefore changes
// the text sent for it.
CString Lit(int32_t v) { return ClSqlValue(v); }
CString Lit(double v) { return ClSqlValue(DATE(v)); }
// The integer is taken as the raw CY value, which counts ten-thousandths: 12500 stands for 1.25.
// It must not be scaled beforehand.
CString Lit(int64_t v) {
  CY c;
  c.int64 = v;
  return ClSqlValue(c);
}
CString Lit(const char* text, size_t width) { return ClSqlValue(text, width); }

}  // namespace

// The bindings are completed here, before any method of the object can open a recordset with them.
ClJ010AcsBase::ClJ010AcsBase() : m_pAcr(new ClDataAcr) {
  J010RegisterProcedures();
  CompleteBindings();
  m_szSql[0] = 0;
}

ClJ010AcsBase::~ClJ010AcsBase() { delete m_pAcr; }

// Sets the row count to 0 before anything can fail, so a caller never reads an old count after an
// error. rows may be null when the count is not wanted. A null accessor gives -10007. The
// recordset stays with acr, which has to outlive the fetching.
long ClJ010AcsBase::Open(ClDataAcr* acr, const char* text, int binding, long* rows) {
  long dummy = 0;
  long* n = rows ? rows : &dummy;
  *n = 0;
  if (!acr) return -10007;
  Bound b = BindingOf(binding);
  return acr->CreateRecordset(1, text, b.bind, b.columns, long(b.columns) * 8, n);
}

long ClJ010AcsBase::Write(const char* text) { return m_pAcr->CallSQLWrite(1, text, 0); }

// Reads count rows into the block from row index first, out of a recordset already opened on acr.
// The block only grows: with 25 rows, first 20 and count 10 it is set to 30, while a block of 50
// keeps its size. A count of 0 succeeds without touching anything.
long ClJ010AcsBase::FetchRows(ClDataAcr* acr, ClMem* block, long first, long count) {
  if (!acr || !block || first < 0 || count < 0) return -10007;
  if (count == 0) return 0;
  if (block->GetCount() < first + count) block->SetCount(first + count);
  return acr->GetNextRecordData(block->GetUnit(), block->At(first), count);
}

// Puts the groups behind the first rows of the block, leaving indexes 0 to first - 1 to the
// caller. With first 1 and 5 groups the block is set to 6 rows. When there are no groups it
// returns 0 and the block keeps its former size.
long ClJ010AcsBase::GetWorkGroupList(ClMem* block, long first, long* count) {
  if (!block || !count) return -10007;
  ClDataAcr acr;
  long r = Open(&acr, "{call kwen_sp_Generic_GetWorkGroupList}", kWorkGroup, count);
  if (r < 0) return r;
  if (*count < 1) return 0;
  block->SetCount(first + *count);
  return acr.GetRecordData(block->GetUnit(), block->At(first), *count);
}

// Fills the block from its start. On an empty result the block is left as it was, so the caller
// has to go by *count and not by the block's size.
long ClJ010AcsBase::GetBumonList(ClMem* block, long* count) {
  if (!block || !count) return -10007;
  ClDataAcr acr;
  long r = Open(&acr, "{call kwen_sp_Generic_GetBumonList}", kBumon, count);
  if (r < 0 || *count < 1) return r;
  block->SetCount(*count);
  return acr.GetRecordData(block->GetUnit(), block->Data(), *count);
}

// Builds the search call: the display order picks the procedure and the conditions become its 18
// arguments, in the procedure's parameter order. The temporary strings from Lit live until the
// Format statement ends, so their pointers are valid there.
CString ClJ010AcsBase::ListCall(const UStJ010COND& c) {
  static const char* const kProcs[] = {"kqel_sp_J010_LIST_SHED_BUMON2", "kqel_sp_J010_LIST_SHED_BUMON3",
                                       "kqel_sp_J010_LIST_SHED_BUMON4", "kqel_sp_J010_LIST_SHED_BUMON5"};
  // An order outside 0 to 3 falls back to the first procedure instead of reading past the table.
  const char* proc = c.DispOrderKind >= 0 && c.DispOrderKind <= 3 ? kProcs[c.DispOrderKind] : kProcs[0];
  // An empty kana condition is sent as the bare word NULL, not as a quoted empty text.
  CString kana = c.NameKana[0] ? Lit(c.NameKana, sizeof c.NameKana) : CString("NULL");
  // Male only gives 1, female only 2. Both ticked and neither ticked give the same 0.
  int32_t sex = c.SexMale && !c.SexFemale ? 1 : (!c.SexMale && c.SexFemale ? 2 : 0);
  // Unlike the sex condition, both tags ticked has its own value, 4, distinct from 0 for neither;
  // the first alone gives 1, the second alone 2.
  int32_t tag = c.Fusen1 && c.Fusen2 ? 4 : (c.Fusen1 ? 1 : (c.Fusen2 ? 2 : 0));
  CString s;
  s.Format("{call %s(%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s)}", proc,
           Lit(c.DaiIchiCode).GetString(), Lit(c.ChuIchiCode).GetString(), Lit(c.ShoIchiCode).GetString(),
           Lit(c.WorkGroupID).GetString(), Lit(c.PositionCode).GetString(), Lit(c.CodeFrom).GetString(),
           Lit(c.CodeTo).GetString(), kana.GetString(), Lit(sex).GetString(), Lit(c.EmployState).GetString(),
           Lit(c.HireFrom).GetString(), Lit(c.HireTo).GetString(), Lit(c.RetireFrom).GetString(),
           Lit(c.RetireTo).GetString(), Lit(c.BirthFrom).GetString(), Lit(c.BirthTo).GetString(),
           Lit(tag).GetString(), Lit(c.PartManage).GetString());
  return s;
}

long ClJ010AcsBase::ListShain(ClDataAcr* acr, const UStJ010COND& cond, long* rows) {
  return Open(acr, ListCall(cond).GetString(), kList, rows);
}

long ClJ010AcsBase::GetSsim(ClDataAcr* acr, long shain, long section, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GET_SSIM(%ld,%ld)}", shain, section);
  return Open(acr, t, kCell, rows);
}

// Takes no section from the caller, since both item numbers are fixed. The rows have the same cell
// layout as those of GetSsim.
long ClJ010AcsBase::GetSsimBumon(ClDataAcr* acr, long shain, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GET_SSIM2(%ld,%d,%d)}", shain, 1045, 1045025);
  return Open(acr, t, kCell, rows);
}

long ClJ010AcsBase::GetSsimPrint(ClDataAcr* acr, long shain, long section, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GET_SSIM3(%ld,%ld)}", shain, section);
  return Open(acr, t, kPrint, rows);
}

long ClJ010AcsBase::GetSsimPrintPart(ClDataAcr* acr, long shain, long section, long row, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GET_SSIM4(%ld,%ld,%ld)}", shain, section, row);
  return Open(acr, t, kPrint, rows);
}

// Leaves a recordset of number pairs open on acr for the caller to fetch; *rows is the number of
// pairs, not a count of history rows. CountSsimRows, by contrast, returns its figure directly.
long ClJ010AcsBase::CountSsim(ClDataAcr* acr, long shain, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_COUNT_SSIM(%ld)}", shain);
  return Open(acr, t, kCountPair, rows);
}

long ClJ010AcsBase::SelectSpic(ClDataAcr* acr, long shain, long section, long* rows) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_SELECT_SPIC(%ld,%ld)}", shain, section);
  return Open(acr, t, kPicture, rows);
}

// Returns the single number the procedure selects, or a negative error code, so callers test for
// below zero first. A result without rows counts as 0. The record size of 4 matches the
// one-integer binding of kCount.
long ClJ010AcsBase::Count(const char* text) {
  ClDataAcr acr;
  long rows = 0;
  long r = Open(&acr, text, kCount, &rows);
  if (r < 0) return r;
  int32_t n = 0;
  if (rows < 1) return 0;
  r = acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
  return r < 0 ? r : n;
}

long ClJ010AcsBase::CountSsimRows(long shain, long section) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_COUNT_SSIM2(%ld,%ld)}", shain, section);
  return Count(t);
}

long ClJ010AcsBase::CountShed() { return Count("{call kqel_sp_J010_COUNT_SHED}"); }

long ClJ010AcsBase::UpdateFusen(long shain, long value) {
  char t[128];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_UPDATE_FUSEN(%ld,%ld)}", shain, value);
  return Write(t);
}

// Sends all 14 values by position, so their order here has to stay that of the procedure's
// parameters.
long ClJ010AcsBase::InsertSpic(const StSPICINFO& p) {
  CString s;
  s.Format("{call kqel_sp_J010_INSERT_SPIC(%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s )}", Lit(p.ShainID).GetString(),
           Lit(p.HistoryID).GetString(), Lit(p.SubID).GetString(), Lit(p.DiscreteNo).GetString(),
           Lit(p.Order).GetString(), Lit(p.CreateYMD).GetString(), Lit(p.UpDateYMD).GetString(),
           Lit(p.AppliedStartYMD).GetString(), Lit(p.AppliedEndYMD).GetString(), Lit(p.ImageMode).GetString(),
           Lit(p.ImagePath, sizeof p.ImagePath).GetString(), Lit(p.ImageName, sizeof p.ImageName).GetString(),
           Lit(p.ImageBiko, sizeof p.ImageBiko).GetString(), Lit(p.ImageURL, sizeof p.ImageURL).GetString());
  return Write(s.GetString());
}

// Sends only the keys, order, mode and texts. DiscreteNo and the four dates of the record are not
// passed, so changes to them in p do not reach the database by this call.
long ClJ010AcsBase::UpdateSpic(const StSPICINFO& p) {
  CString s;
  s.Format("{call kqel_sp_J010_UPDATE_SPIC(%s,%s,%s,%s,%s,%s,%s,%s,%s )}", Lit(p.ShainID).GetString(),
           Lit(p.HistoryID).GetString(), Lit(p.SubID).GetString(), Lit(p.Order).GetString(),
           Lit(p.ImageMode).GetString(), Lit(p.ImagePath, sizeof p.ImagePath).GetString(),
           Lit(p.ImageName, sizeof p.ImageName).GetString(), Lit(p.ImageBiko, sizeof p.ImageBiko).GetString(),
           Lit(p.ImageURL, sizeof p.ImageURL).GetString());
  return Write(s.GetString());
}

long ClJ010AcsBase::ClearImage(long shain, long section, long detail, long order) {
  char t[160];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_CLEAR_IMAGE(%ld,%ld,%ld,%ld)}", shain, section, detail, order);
  return Write(t);
}

// The history call first; the picture call only for section 1010 and only
// when the first succeeded.
long ClJ010AcsBase::Pair(const char* ssim, const char* spic, long shain, long section, long a, long b, bool four) {
  // b is sent only when four is true. Deleting row 3 of section 1010 sends (shain,1010,3) to the
  // history procedure, then the same arguments to the picture one; any other section stops after
  // the first.
  char t[200];
  if (four)
    std::snprintf(t, sizeof t, "{call %s(%ld,%ld,%ld,%ld)}", ssim, shain, section, a, b);
  else
    std::snprintf(t, sizeof t, "{call %s(%ld,%ld,%ld)}", ssim, shain, section, a);
  long r = Write(t);
  // The two calls are separate writes: when the second fails, the first has already been carried
  // out, and undoing it is left to a transaction of the caller.
  if (r < 0 || section != 1010) return r;
  if (four)
    std::snprintf(t, sizeof t, "{call %s(%ld,%ld,%ld,%ld)}", spic, shain, section, a, b);
  else
    std::snprintf(t, sizeof t, "{call %s(%ld,%ld,%ld)}", spic, shain, section, a);
  return Write(t);
}

// Follows the same rule as Pair but cannot use it, because the picture procedure takes five
// arguments, among them a fixed item number and the caller's picture value.
long ClJ010AcsBase::GenerateSsim(long shain, long section, long row, long picture) {
  char t[200];
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GENERATE_SSIM(%ld,%ld,%ld)}", shain, section, row);
  long r = Write(t);
  if (r < 0 || section != 1010) return r;
  std::snprintf(t, sizeof t, "{call kqel_sp_J010_GENERATE_SPIC(%ld,%d,%d,%ld,%ld)}", shain, 1010, 1010055, row,
                picture);
  return Write(t);
}

long ClJ010AcsBase::DeleteSsim(long shain, long section, long row) {
  return Pair("kqel_sp_J010_DELETE_SSIM", "kqel_sp_J010_DELETE_SPIC", shain, section, row, 0, false);
}

long ClJ010AcsBase::NumberSsim(long shain, long section, long from, long to) {
  return Pair("kqel_sp_J010_NUMBER_SSIM", "kqel_sp_J010_NUMBER_SPIC", shain, section, from, to, true);
}

long ClJ010AcsBase::ExchangeSsim(long shain, long section, long a, long b) {
  return Pair("kqel_sp_J010_EXCHANGE_SSIM", "kqel_sp_J010_EXCHANGE_SPIC", shain, section, a, b, true);
}

// Gives the 13 arguments of one cell without brackets, for joining into a longer call. The amounts
// come before NumValue here, whereas InsertSsim sends NumValue first; the two lists are not
// interchangeable.
CString ClJ010AcsBase::CellArgs(const StSSIMINFO& c) {
  CString s;
  s.Format("%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s", Lit(c.ShainID).GetString(), Lit(c.HistoryID).GetString(),
           Lit(c.SubID).GetString(), Lit(c.DispOrder).GetString(), Lit(c.CodeValue1).GetString(),
           Lit(c.CodeValue2).GetString(), Lit(c.TextValue1, sizeof c.TextValue1).GetString(),
           Lit(c.TextValue2, sizeof c.TextValue2).GetString(), Lit(c.DateValue1).GetString(),
           Lit(c.DateValue2).GetString(), Lit(c.AmountValue1).GetString(), Lit(c.AmountValue2).GetString(),
           Lit(c.NumValue).GetString());
  return s;
}

// Sends the cells in calls of at most ten: 23 cells make calls of 10, 10 and 3, that is 130, 130
// and 39 arguments. An n of 0 or less writes nothing and returns 0. A failing call ends the loop,
// with the earlier groups already sent.
long ClJ010AcsBase::UpdateSsim10(const StJ010CELL* cells, long n) {
  if (n > 0 && !cells) return -10007;
  CString text("{call kqel_sp_J010_UPDATE_10_SSIM(");
  for (long i = 1; i <= n; ++i) {
    // i counts from 1, so cells 1, 11, 21 open a new call and take no comma before them.
    if (i % 10 != 1) text += ",";
    text += CellArgs(cells[i - 1].c);
    if (i % 10 == 0 || i == n) {
      text += ")}";
      long r = Write(text.GetString());
      if (r < 0) return r;
      text = "{call kqel_sp_J010_UPDATE_10_SSIM(";
    }
  }
  return 0;
}

long ClJ010AcsBase::InsertSsim(const StJ010CELL& cell) {
  const StSSIMINFO& c = cell.c;
  CString s;
  s.Format("{call kqel_sp_J010_INSERT_SSIM(%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s)}",
           Lit(c.ShainID).GetString(), Lit(c.HistoryID).GetString(), Lit(c.SubID).GetString(),
           Lit(c.DiscreteNo).GetString(), Lit(c.CreateYMD).GetString(), Lit(c.UpdateYMD).GetString(),
           Lit(c.AppliedStartYMD).GetString(), Lit(c.AppliedEndYMD).GetString(), Lit(c.DispOrder).GetString(),
           Lit(c.ValueKind).GetString(), Lit(c.ItemAttr2).GetString(), Lit(c.ItemAttr3).GetString(),
           Lit(c.CodeValue1).GetString(), Lit(c.CodeValue2).GetString(),
           Lit(c.TextValue1, sizeof c.TextValue1).GetString(), Lit(c.TextValue2, sizeof c.TextValue2).GetString(),
           Lit(c.DateValue1).GetString(), Lit(c.DateValue2).GetString(), Lit(c.NumValue).GetString(),
           Lit(c.AmountValue1).GetString(), Lit(c.AmountValue2).GetString());
  return Write(s.GetString());
}

// The format must hold exactly two %ld, the new code first and the old one second, as SET precedes
// WHERE. The parameters come the other way round: old 100 and new 200 give "= 200 ... where ... =
// 100". The text stays in m_szSql afterwards, and flag goes on to CallSQLWrite, where Write passes
// a constant 0.
long ClJ010AcsBase::Plain(const char* format, long oldCode, long newCode, int flag) {
  std::snprintf(m_szSql, sizeof m_szSql, format, newCode, oldCode);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSql, flag);
}

long ClJ010AcsBase::UpdateSzanShainId(long oldCode, long newCode, int flag) {
  return Plain("update SZANT set SZANT_ShainId = %ld, SZANT_UpdateYMD = GETDATE() where SZANT_ShainId = %ld ", oldCode,
               newCode, flag);
}

long ClJ010AcsBase::UpdatePzanShainId(long oldCode, long newCode, int flag) {
  return Plain("update PZANT set PZANT_ShainId = %ld, PZANT_UpdateYMD = GETDATE() where PZANT_ShainId = %ld ", oldCode,
               newCode, flag);
}

long ClJ010AcsBase::UpdateTmesShainId(long oldCode, long newCode, int flag) {
  return Plain("update TMEST set TMEST_ShainID = %ld, TMEST_UpdateYMD = GETDATE() where TMEST_ShainID = %ld ", oldCode,
               newCode, flag);
}

// Overwrites the same m_szSql buffer as Plain, so only the text of the latest of these calls is
// kept there.
long ClJ010AcsBase::ExchangeDispOrderMnht(long shain, long second, long a, long b, int flag) {
  std::snprintf(m_szSql, sizeof m_szSql, "exec %s %ld,%ld,%ld,%ld", "kwen_sp_DACR_ExchangeDispOrderMnht", shain,
                second, a, b);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSql, flag);
}

// The three transaction calls are static in ClDataAcr and not bound to m_pAcr; each passes the
// same 16.
long ClJ010AcsBase::BeginTrans() { return ClDataAcr::BeginTrans(16); }
long ClJ010AcsBase::CommitTrans() { return ClDataAcr::CommitTrans(16); }
long ClJ010AcsBase::RollbackTrans() { return ClDataAcr::RollbackTrans(16); }

// An accessor that could not be allocated or is not ready ends up as a null pointer. A non-null
// m_pImgAcr thus means it was ready at construction, and the other methods need only the null
// test, returning -10000 otherwise.
ClJ010ImgAcs::ClJ010ImgAcs() : m_pImgAcr(new (std::nothrow) ClImgAcr) {
  if (m_pImgAcr && !m_pImgAcr->IsReady()) {
    delete m_pImgAcr;
    m_pImgAcr = nullptr;
  }
}

ClJ010ImgAcs::~ClJ010ImgAcs() { delete m_pImgAcr; }

bool ClJ010ImgAcs::IsReady() const { return m_pImgAcr != nullptr; }

// Selects one picture by its four keys on the caller's database and hands back its size through
// size; Read, Write and Close then work on the same accessor.
long ClJ010ImgAcs::Open(IZAMDatabase* db, long shain, long section, long sub, long order, long* size) {
  if (!m_pImgAcr) return -10000;
  char t[160];
  std::snprintf(t, sizeof t, "{call %s(%ld,%ld,%ld,%ld)}", "kqel_sp_J010_SELECT_IMAGE", shain, section, sub, order);
  return m_pImgAcr->Open(db, t, size);
}

long ClJ010ImgAcs::Read(void* buffer, long count, long* read) {
  return m_pImgAcr ? m_pImgAcr->Read(buffer, count, read) : -10000;
}

long ClJ010ImgAcs::Write(const void* buffer, long count, long* written) {
  return m_pImgAcr ? m_pImgAcr->Write(buffer, count, written) : -10000;
}

long ClJ010ImgAcs::Close() { return m_pImgAcr ? m_pImgAcr->Close() : -10000; }
