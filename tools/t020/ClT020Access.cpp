// The journal export's procedure calls. A text argument goes as a literal
// with its single quotes doubled and the call parser binds it, so no text
// becomes SQL.
#include "t020/ClT020Access.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClDataAcr.h"
#include "db/sqltext.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "t020/procs/T020Procs.h"
#include "win/clock.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// Turns calls with typed arguments into procedure call texts, runs them through ClDataAcr and
// hands the rows back as arrays of packed records. A read builds its text, names a binding table
// that gives each column's place in the record, and passes both to Read, which allocates and fills
// the array. A write builds its text and goes to Write. Changes of several rows run as a body
// inside InTransaction, so they take effect together or not at all. Negative results are errors,
// and the last text run stays in m_last.
std::string T020Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string T020Fmt(const char* f, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, f);
  // A result longer than 1023 bytes is cut without notice. Texts of open length are therefore
  // joined on with Quoted outside this function, and only numbers and short dates pass through the
  // format.
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

// The formats use %d, which needs an int argument; a long passed there directly would not match
// where long is wider.
int T020I(long v) { return static_cast<int>(v); }

}  // namespace

DATE ClT020Access::Now() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  st.wMilliseconds = 0;
  DATE d = 0;
  SystemTimeToVariantTime(&st, &d);
  return d;
}

namespace {

// Bindings built from column widths (0: a 4-byte I4, 8 DATE/CY by type).
struct T020Col {
  uint16_t type;
  uint32_t size;
};
// Each column starts where the one before it ends, with no padding: sizes 13, 4, 4 give offsets 0,
// 13 and 17. The record types must therefore be packed and keep their fields in the column order
// of the procedure's result. Changing a field's size means changing its entry here too.
std::vector<ZAMBINDINFO> T020Bind(std::initializer_list<T020Col> cols) {
  std::vector<ZAMBINDINFO> b;
  uint32_t off = 0;
  for (const T020Col& c : cols) {
    b.push_back({static_cast<uint16_t>(off), c.type, c.size});
    off += c.size;
  }
  return b;
}

const std::vector<ZAMBINDINFO>& T020SsettBind() {
  static const std::vector<ZAMBINDINFO> b = [] {
    std::vector<ZAMBINDINFO> v = T020Bind({{DBTYPE_STR, 13},
                                       {DBTYPE_I4, 4},
                                       {DBTYPE_I4, 4},
                                       {DBTYPE_I4, 4},
                                       {DBTYPE_I4, 4},
                                       {DBTYPE_I4, 4},
                                       {DBTYPE_STR, 9},
                                       {DBTYPE_STR, 9}});
    // The account columns follow the eight head columns: 32 numbers of 4 bytes from Code on, then
    // 8 texts of 31 bytes. off runs on from the first loop into the second, so the texts begin 128
    // bytes after Code and must directly follow it in the record. 8 + 32 + 8 makes the 48 columns
    // the callers pass to Read.
    uint32_t off = offsetof(StT020SSETTINFO, Code);
    for (int i = 0; i < 32; ++i, off += 4) v.push_back({static_cast<uint16_t>(off), DBTYPE_I4, 4});
    for (int i = 0; i < 8; ++i, off += 31) v.push_back({static_cast<uint16_t>(off), DBTYPE_STR, 31});
    return v;
  }();
  return b;
}

// The last three fields lie at offsets 16, 47 and 51, so the record takes 82 bytes and its later
// numbers are unaligned.
const std::vector<ZAMBINDINFO> kT020BumonBind = T020Bind(
    {{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}});
const std::vector<ZAMBINDINFO> kT020BsettBind = T020Bind({{DBTYPE_I4, 4},
                                                  {DBTYPE_I4, 4},
                                                  {DBTYPE_I4, 4},
                                                  {DBTYPE_DATE, 8},
                                                  {DBTYPE_DATE, 8},
                                                  {DBTYPE_I4, 4},
                                                  {DBTYPE_I4, 4},
                                                  {DBTYPE_STR, 31}});
// The pay, bonus and adjustment reads share this table, so the procedures behind them must return
// the same 12 columns in this order. The sizes add up to 88 bytes, with the currency amount at
// offset 72.
const std::vector<ZAMBINDINFO> kT020SiwakeBind = T020Bind({{DBTYPE_DATE, 8},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_STR, 9},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_STR, 31},
                                                   {DBTYPE_CY, 8},
                                                   {DBTYPE_I4, 4},
                                                   {DBTYPE_I4, 4}});
const std::vector<ZAMBINDINFO> kT020TaishouBind =
    T020Bind({{DBTYPE_I4, 4}, {DBTYPE_DATE, 8}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}});
const std::vector<ZAMBINDINFO> kT020CodeBind = T020Bind({{DBTYPE_STR, 9}});
const std::vector<ZAMBINDINFO> kT020CountBind = T020Bind({{DBTYPE_I4, 4}});
const std::vector<ZAMBINDINFO> kT020TekiyoBind = T020Bind({{DBTYPE_STR, 9}, {DBTYPE_STR, 31}});

// "yyyy/mm/dd" of the first (or last) day of a month; empty for month 0.
std::string T020MonthDay(long ym, bool last) {
  // The month is split by division: 202404 gives year 2024 and month 4, hence 2024/04/01, or
  // 2024/04/30 when the last day is asked for.
  if (ym == 0) return "";
  const int y = static_cast<int>(ym / 100), m = static_cast<int>(ym % 100);
  int d = 1;
  if (last) {
    CGetYmd g;
    d = g.GetMaxDay(static_cast<short>(y), static_cast<short>(m));
  }
  return T020Fmt("%04d/%02d/%02d", y, m, d);
}

// Builds the tail shared by the insert and update calls: 32 numbers, four for each of eight
// entries, then the eight texts, each led by a comma. The codes must lie in one unbroken block,
// while the texts may be spread out: textStride is the distance in bytes from one to the next, 31
// when they are adjacent and the entry size when they sit inside larger entries.
std::string T020AccountsText(const int32_t (*codes)[4], const char (*texts)[31], size_t textStride) {
  std::string s;
  for (int c = 0; c < 8; ++c)
    for (int k = 0; k < 4; ++k) {
      int32_t v;  // the codes may sit unaligned in a packed record
      std::memcpy(&v, reinterpret_cast<const char*>(codes) + (c * 4 + k) * 4, 4);
      s += T020Fmt(", %d", v);
    }
  for (int c = 0; c < 8; ++c) {
    const char* t = reinterpret_cast<const char*>(texts) + textStride * c;
    // strnlen stops at the field's 31 bytes, so a text that fills its field without a terminator
    // does not run into the next one.
    s += ", " + ClT020Access::Quoted(std::string(t, strnlen(t, 31)).c_str());
  }
  return s;
}

}  // namespace

// The calls name their procedures, so registration has to come before the first of them;
// constructing the object takes care of it.
ClT020Access::ClT020Access() { T020RegisterProcedures(); }

std::string ClT020Access::Quoted(const char* text) { return wpdb::SqlLiteral(text); }

std::string ClT020Access::DateText(DATE d) {
  char buf[wp::kSqlDateTimeSize] = {};
  // A date that cannot be formatted becomes the text of day zero of the OLE calendar, so the call
  // still carries a date.
  if (!wp::FormatSqlDateTime(d, buf)) return "1899-12-30 00:00:00";
  return buf;
}

// The item goes as quoted text from ItemId, cut at the field's size. The argument order must match
// the procedure: four numbers, item, time, then the accounts.
std::string ClT020Access::InsertText(const StT020SSETTINFO& r, DATE time) {
  return T020Fmt("{call kwen_sp_T020_InsertSSETT( %d, %d, %d, %d, ", r.ShikyuType, r.ItemType, r.EigyoKeitai,
             r.Gyoushu) +
         Quoted(std::string(r.ItemId, strnlen(r.ItemId, sizeof r.ItemId)).c_str()) + ", " +
         Quoted(DateText(time).c_str()) + T020AccountsText(r.Code, r.Text, 31) + ")}";
}

// Differs from InsertText in that the item code is a number in fifth place, and that codes and
// texts come separately, so both template rows and program rows can feed it.
std::string ClT020Access::InsertText5(long shikyu, long itemType, long eigyo, long gyoushu, long code, DATE time,
                                      const int32_t (*codes)[4], const char (*texts)[31], size_t textStride) {
  return T020Fmt("{call kwen_sp_T020_InsertSSETT( %d, %d, %d, %d, %d, ", T020I(shikyu), T020I(itemType), T020I(eigyo), T020I(gyoushu),
             T020I(code)) +
         Quoted(DateText(time).c_str()) + T020AccountsText(codes, texts, textStride) + ")}";
}

// Returns the number of rows, 0 when there are none, or a negative error. *out is left alone for
// an empty result or a failed query, but it is set before the rows are fetched, so a failed fetch
// returns an error and still leaves an array to free. Callers start with a null pointer and
// delete[] it on errors as well. T must have the layout that the bindings describe.
template <class T>
int ClT020Access::Read(const std::string& text, const void* bind, int columns, T** out, bool allAtOnce) {
  if (!out) return -10007;
  m_last = text;
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text.c_str(), static_cast<ZAMBINDINFO*>(const_cast<void*>(bind)),
                               static_cast<unsigned long>(columns), columns * 8, &rows);
  if (r < 0) return static_cast<int>(r);
  if (rows <= 0) return 0;
  // The empty parentheses zero the records, so bytes that no column fills do not hold leftovers.
  // nothrow makes a lack of memory an error code instead of an exception.
  T* a = new (std::nothrow) T[static_cast<size_t>(rows)]();
  if (!a) return -10000;
  *out = a;
  if (allAtOnce) {
    r = acr.GetRecordData(sizeof(T), reinterpret_cast<char*>(a), rows);
    if (r < 0) return static_cast<int>(r);
    return static_cast<int>(rows);
  }
  for (long i = 0; i < rows; ++i) {
    r = acr.GetNextRecordData(sizeof(T), reinterpret_cast<char*>(a + i), 1);
    if (r < 0) return static_cast<int>(r);
  }
  return static_cast<int>(rows);
}

// Positive results are folded into 0, so a caller can treat a nonzero value as failure. The calls
// here pass flag 1 for a statement that stands alone and 0 for one inside a transaction they have
// opened.
int ClT020Access::Write(const std::string& text, int flag) {
  m_last = text;
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text.c_str(), flag);
  return r < 0 ? static_cast<int>(r) : 0;
}

// The range covers whole months: 202404 to 202503 asks for '2024/04/01' to '2025/03/31'.
int ClT020Access::GetTaishou(long fromYm, long toYm, StT020TAISHOUINFO** out) {
  return Read(T020Fmt("{call kwen_sp_T020_GetTaishou('%s','%s')}", T020MonthDay(fromYm, false).c_str(),
                  T020MonthDay(toYm, true).c_str()),
              kT020TaishouBind.data(), 5, out);
}

int ClT020Access::UpdateCompt(const char* folder) {
  if (!folder) return -10007;
  return Write("{call kwen_sp_T020_UpdateCompt(" + Quoted(folder) + ")}", 1);
}

// freeFlag 1 reads the free items, and another value reads the system ones. The rows stay in a
// local pointer until the result is final, so on an error or an empty result the caller's pointer
// is untouched and there is nothing for it to free.
int ClT020Access::GetSsett(int freeFlag, StT020SSETTINFO** out, long eigyo, long gyoushu) {
  if (!out) return -10007;
  StT020SSETTINFO* rows = nullptr;
  int n = Read(T020Fmt(freeFlag == 1 ? "{call kwen_sp_T020_GetFreeSsett('%d','%d')}"
                                 : "{call kwen_sp_T020_GetSystemSsett('%d','%d')}",
                   T020I(eigyo), T020I(gyoushu)),
               T020SsettBind().data(), 48, &rows);
  if (n <= 0) {
    delete[] rows;
    return n;
  }
  if (freeFlag == 1) {  // the bonus deduction items 23005 and 23006 are not free items
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      const StT020SSETTINFO& r = rows[i];
      const bool drop = r.ShikyuType == 2 && r.ItemType == 3 &&
                        (std::strcmp(r.ItemCode, "23005") == 0 || std::strcmp(r.ItemCode, "23006") == 0);
      // Kept rows move down over dropped ones in place, which works because kept never passes i.
      // With rows A, 23005, B the array becomes A, B, B and the count 2; the entries past the
      // count are stale and must not be read.
      if (!drop) rows[kept++] = r;
    }
    n = kept;
    // When the filter has dropped the whole list, the result looks the same as an empty read.
    if (!n) {
      delete[] rows;
      return 0;
    }
  }
  *out = rows;
  return n;
}

// Read's result is passed straight on, so after an error the caller may still have an array to
// free, as InsertFreeSsett does.
int ClT020Access::GetFreeMasterSsett(StT020SSETTINFO** out, long eigyo, long gyoushu) {
  return Read(T020Fmt("{call kwen_sp_T020_GetFreeMasterSsett('%d','%d')}", T020I(eigyo), T020I(gyoushu)), T020SsettBind().data(),
              48, out);
}

// The row is addressed by ItemCode, while the insert calls send ItemId of the same record.
int ClT020Access::UpdateSsett(const StT020SSETTINFO* r, DATE time) {
  if (!r) return -10007;
  return Write(T020Fmt("{call kwen_sp_T020_UpdateSSETT( %d, %d, %d, %d, ", r->ShikyuType, r->ItemType, r->EigyoKeitai,
                   r->Gyoushu) +
                   Quoted(std::string(r->ItemCode, strnlen(r->ItemCode, 9)).c_str()) + ", " +
                   Quoted(DateText(time).c_str()) + T020AccountsText(r->Code, r->Text, 31) + ")}",
               1);
}

int ClT020Access::DeleteAllSsett() { return Write("{call kwen_sp_T020_DeleteAllSSETT}", 1); }

// Both a failed insert and a failed commit end in the rollback, and the code of the step that
// failed is returned.
int ClT020Access::InsertSsett(const StT020SSETTINFO* r) {
  if (!r) return -10007;
  if (long b = ClDataAcr::BeginTrans(16); b < 0) return static_cast<int>(b);
  int w = Write(InsertText(*r, Now()), 0);
  if (w == 0) {
    long c = ClDataAcr::CommitTrans(16);
    if (c >= 0) return 0;
    w = static_cast<int>(c);
  }
  ClDataAcr::RollbackTrans(16);
  return w;
}

// Inside the caller's transaction.
int ClT020Access::InsertAll(const StT020PRGREC* rows, long count) {
  // The table is emptied first within the same transaction, so a later insert that fails brings
  // the old rows back with the rollback.
  if (int r = Write("{call kwen_sp_T020_DeleteAllSSETT}", 0)) return r;
  for (long i = 0; i < count; ++i) {
    const StT020PRGREC& p = rows[i];
    // In a program row the codes are spread over the eight entries, each beside its text. They are
    // gathered here into the unbroken block that T020AccountsText reads; the texts stay in place
    // and are reached by stepping one entry size from Entry[0].
    int32_t codes[8][4];
    for (int c = 0; c < 8; ++c) std::memcpy(codes[c], p.Entry[c].Code, sizeof codes[c]);
    if (int r = Write(InsertText5(p.ShikyuType, p.ItemType, p.EigyoKeitai, p.Gyoushu, p.ItemCode, p.Time, codes,
                                  reinterpret_cast<const char(*)[31]>(p.Entry[0].Tekiyo), sizeof(StT020PRGENTRY)),
                      0))
      return r;
  }
  return 0;
}

namespace {
}  // namespace

// If the transaction cannot be opened, the body does not run. A positive result of the body rolls
// back just like a negative one, and a failed commit replaces the result with its own error.
int ClT020Access::InTransaction(const std::function<int()>& body) {
  if (long b = ClDataAcr::BeginTrans(16); b < 0) return static_cast<int>(b);
  int r = body();
  if (r == 0) {
    long c = ClDataAcr::CommitTrans(16);
    if (c >= 0) return 0;
    r = static_cast<int>(c);
  }
  ClDataAcr::RollbackTrans(16);
  return r;
}

int ClT020Access::ReplaceAllSsett(const StT020PRGREC* rows, long count) {
  // A null pointer is accepted with a count of 0, which simply empties the table.
  if (!rows && count > 0) return -10007;
  return InTransaction([&] { return InsertAll(rows, count); });
}

// The rows must already be in memory, since the table is emptied before they are written back.
// They carry one common time, taken once before the loop.
int ClT020Access::ReinsertSsett(const StT020SSETTINFO* rows, long count, const int* skip, long skipCount) {
  if (!rows && count > 0) return -10007;
  return InTransaction([&] {
    if (int r = Write("{call kwen_sp_T020_DeleteAllSSETT}", 0)) return r;
    const DATE now = Now();
    for (long i = 0; i < count; ++i) {
      // The stored code is text and the skip list holds numbers, so they are compared as numbers
      // and leading zeros make no difference.
      const long code = std::atol(rows[i].ItemId);
      bool gone = false;
      for (long k = 0; k < skipCount && !gone; ++k) gone = skip[k] == code;
      if (gone) continue;
      if (int r = Write(InsertText(rows[i], now), 0)) return r;
    }
    return 0;
  });
}

// Adds a settings row for each code that has a model to copy. Models come from the master rows in
// the database; only when that read finds none at all do the caller's program rows serve instead.
// A code without a model is passed over and is not an error, while a failed write undoes the rows
// added before it.
int ClT020Access::InsertFreeSsett(const StT020PRGREC* rows, long count, const int* codes, long codeCount, long eigyo,
                                  long gyoushu) {
  if (!codes && codeCount > 0) return -10007;
  StT020SSETTINFO* tpl = nullptr;
  const int nt = GetFreeMasterSsett(&tpl, eigyo, gyoushu);
  if (nt < 0) {
    delete[] tpl;
    return nt;
  }
  const DATE now = Now();
  int r = InTransaction([&] {
    for (long i = 0; i < codeCount; ++i) {
      // The model of a code is the row of its thousand: 23005 / 1000 * 1000 gives 23000.
      const long group = codes[i] / 1000 * 1000;
      std::string text;
      if (nt > 0) {
        // ItemId is text, so the group is compared as text and must be stored in the same plain
        // form, such as 23000 without padding.
        const std::string g = std::to_string(group);
        const StT020SSETTINFO* t = nullptr;
        for (int k = 0; k < nt && !t; ++k)
          if (g == tpl[k].ItemId) t = &tpl[k];
        if (!t) continue;  // no template: no row with undetermined accounts
        text = InsertText5(t->ShikyuType, t->ItemType, t->EigyoKeitai, t->Gyoushu, codes[i], now, t->Code, t->Text,
                           31);
      } else {
        const StT020PRGREC* d = nullptr;
        for (long k = 0; k < count && !d; ++k)
          if (rows[k].ItemCode == group) d = &rows[k];
        if (!d) continue;
        int32_t c[8][4];
        for (int e = 0; e < 8; ++e) std::memcpy(c[e], d->Entry[e].Code, sizeof c[e]);
        // A program row gives its accounts and its own time, but eigyo and gyoushu come from the
        // caller. A master row supplies those two itself and is stamped with the current time.
        text = InsertText5(d->ShikyuType, d->ItemType, eigyo, gyoushu, codes[i], d->Time, c,
                           reinterpret_cast<const char(*)[31]>(d->Entry[0].Tekiyo), sizeof(StT020PRGENTRY));
      }
      if (int w = Write(text, 0)) return w;
    }
    return 0;
  });
  // The body's early returns leave only the lambda, so this line is reached after both success and
  // failure.
  delete[] tpl;
  return r;
}

int ClT020Access::DeleteAllBsett() { return Write("{call kwen_sp_T020_DeleteAllBSETT}", 1); }

int ClT020Access::GetBumon(StT020BUMONINFO** out) {
  return Read("{call kwen_sp_T020_GetBumon}", kT020BumonBind.data(), 7, out);
}

// Three position codes lead the call, followed by the time and then the values. Only one date goes
// along, unlike InsertBsett, which also sends the creation date.
int ClT020Access::UpdateBsett(const StT020BUMONINFO* r, DATE time) {
  if (!r) return -10007;
  return Write(T020Fmt("{call kwen_sp_T020_UpdateBSETT( %d, %d, %d, ", r->DaiIchiCode, r->ChuIchiCode, r->ShoIchiCode) +
                   Quoted(DateText(time).c_str()) + T020Fmt(", %d, %d, ", r->BumonID, r->KaikeiCode) +
                   Quoted(std::string(r->KaikeiName, strnlen(r->KaikeiName, 31)).c_str()) + ")}",
               1);
}

int ClT020Access::SsettCount() {
  int32_t* n = nullptr;
  int rows = Read("{call kwen_sp_T020_SSETTCount}", kT020CountBind.data(), 1, &n);
  // The result is the number in the first row, 0 if no row came back, or the read's negative
  // error, so a caller must check the sign before using it as a count.
  int count = rows > 0 ? n[0] : rows;
  delete[] n;
  return count;
}

int ClT020Access::SupplyBsett() { return Write("{call kwen_sp_T020_SupplyBSETT}", 1); }

// tekiyoMode 1 picks the first procedure and another value the second; the bonus and adjustment
// reads choose in the same way.
int ClT020Access::GetSiwakePay(StT020SIWAKEINFO** out, long key1, long key2, int tekiyoMode) {
  return Read(T020Fmt(tekiyoMode == 1 ? "{call kwen_sp_T020_GetSiwakePay1Ex(%ld, %ld)}"
                                  : "{call kwen_sp_T020_GetSiwakePay2Ex(%ld, %ld)}",
                  key1, key2),
              kT020SiwakeBind.data(), 12, out);
}

int ClT020Access::GetSiwakeBonus(StT020SIWAKEINFO** out, long key, int tekiyoMode) {
  return Read(T020Fmt(tekiyoMode == 1 ? "{call kwen_sp_T020_GetSiwakeBouns1(%ld)}" : "{call kwen_sp_T020_GetSiwakeBouns2(%ld)}",
                  key),
              kT020SiwakeBind.data(), 12, out);
}

int ClT020Access::GetSiwakeAjust(StT020SIWAKEINFO** out, const char* date, int tekiyoMode) {
  if (!date) return -10007;
  return Read(std::string(tekiyoMode == 1 ? "{call kwen_sp_T020_GetSiwakeAjust1(" : "{call kwen_sp_T020_GetSiwakeAjust2(") +
                  Quoted(date) + ")}",
              kT020SiwakeBind.data(), 12, out);
}

// Finds one text for an account pair that may match several items. The first row's text stands
// unless a later row, other than a group row, has a different one; that later text is then taken
// and marked as standing for others too.
int ClT020Access::GetTekiyo(long shainType, long shikyu, long eigyo, long gyoushu, long kari, long kariHojo,
                            long kashi, long kashiHojo, char* out) {
  if (!out) return -10007;
  // Made of char arrays alone, so it has no padding and matches the bound offsets 0 and 9; the
  // assertion stops the build if a size changes on this side.
  struct Row {
    char code[9];
    char text[31];
  };
  static_assert(sizeof(Row) == 40);
  Row* rows = nullptr;
  int n = Read(T020Fmt("{call kwen_sp_T020_GetTekiyo(%d, %d, %d, %d, %d, %d, %d, %d)}", T020I(shainType), T020I(shikyu), T020I(eigyo),
                   T020I(gyoushu), T020I(kari), T020I(kariHojo), T020I(kashi), T020I(kashiHojo)),
               kT020TekiyoBind.data(), 2, &rows);
  // Cleared before the result is examined, so the caller has an empty text after an error or when
  // no row is found.
  out[0] = '\0';
  if (n < 0) {
    delete[] rows;
    return n;
  }
  if (n == 0) return 0;
  int kept = 0;
  bool combined = false;
  for (int i = 0; i < n && !combined && n > 1; ++i) {
    const char* code = rows[i].code;
    // Codes that end in 000 after two characters, such as 23000, are group rows and do not count
    // as a difference. With 23000 A, 23001 A and 23002 B, the first is skipped, the second equals
    // row 0, and the third sets kept to 2 and ends the loop.
    if (std::strlen(code) >= 2 && std::strcmp(code + 2, "000") == 0) continue;
    if (std::strcmp(rows[i].text, rows[kept].text) != 0) {
      kept = i;
      combined = true;
    }
  }
  std::snprintf(out, 31, "%s", rows[kept].text);
  if (combined && std::strlen(out) <= 27) std::strcat(out, " 他");
  delete[] rows;
  return 0;
}

// Item codes (one text column) as numbers.
int ClT020Access::ReadCodes(const std::string& text, int** out) {
  // The rows are read as 9-byte texts and converted into a second array, which alone goes to the
  // caller. *out is set only when that array exists; the text rows are freed in either case.
  if (!out) return -10007;
  char(*codes)[9] = nullptr;
  int n = Read(text, kT020CodeBind.data(), 1, &codes);
  if (n > 0) {
    int* v = new (std::nothrow) int[static_cast<size_t>(n)];
    if (!v) n = -10000;
    for (int i = 0; v && i < n; ++i) v[i] = std::atoi(codes[i]);
    if (v) *out = v;
  }
  delete[] codes;
  return n;
}

int ClT020Access::GetNotExistFreeSsett(int** out, long eigyo, long gyoushu) {
  return ReadCodes(T020Fmt("{call kwen_sp_T020_GetNotExistFreeSSETT('%d','%d')}", T020I(eigyo), T020I(gyoushu)), out);
}

int ClT020Access::GetNotExistFreeItem(int** out) { return ReadCodes("{call kwen_sp_T020_GetNotExistFreeITEMT}", out); }

// Fetches the whole table in a single call instead of row by row, so the record size must equal
// the 67 bytes of its bindings for the rows to line up.
int ClT020Access::GetAllBsett(StBSETTINFO** out) {
  return Read("{call kwen_sp_T020_GetAllBSETT}", kT020BsettBind.data(), 8, out, true);
}

// The creation date comes from the record, so a row written back keeps it, while the second date
// is the time passed in.
int ClT020Access::InsertBsett(const StBSETTINFO* r, DATE time) {
  if (!r) return -10007;
  return Write(T020Fmt("{call kwen_sp_T020_InsertBSETT( %d, %d, %d, ", r->DaiIchiCode, r->ChuIchiCode,
                   r->ShoIchiCode) +
                   Quoted(DateText(r->CreateYMD).c_str()) + ", " + Quoted(DateText(time).c_str()) +
                   T020Fmt(", %d, %d, ", r->JournalDeptCode1, r->JournalDeptCode2) +
                   Quoted(std::string(r->JournalDeptName, strnlen(r->JournalDeptName, 31)).c_str()) + ")}",
               1);
}
