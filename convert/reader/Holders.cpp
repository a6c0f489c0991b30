// The record holders of the old-database table reader: one class per
// record kind (St<KIND>), each binding its kind's row end to end as the
// kind's layout gives it, from the one list below. A layout is read at
// compile time and checked against the kind's column count and row size,
// so a wrong bind table cannot build.
#include "reader/Holders.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/errors.h"

namespace convreader {
namespace {

// The open of every holder: the kind's whole binding, and a result of the
// kind's shape only (no row may land at offsets of another layout).
HRESULT HolderOpen(IZAMRecordset* rs, IZAMDatabase* db, const char* sql, long option, ZAMBINDINFO* bind, int columns,
                   long* rows) {
  // A null sql also gives a text without a BSTR, so a missing BSTR counts as out of memory only
  // when a statement was given. Errors are raised as _com_error here, and the dispatcher's Open
  // and the reader's ReadWhole turn them into result codes.
  _bstr_t text(sql);
  if (sql && !text.GetBSTR()) _com_issue_error(E_OUTOFMEMORY);
  // The rows are counted by the engine first and then read as they come:
  // a count asked of the open itself would read the whole table into
  // memory before the first row.
  if (rows && sql) {
    // A trailing ORDER BY of plain column names changes no count, and
    // counting through it would sort the whole table once more.
    std::string_view from(sql);
    // Finds the last ORDER BY, in capitals and with a blank on each side. If a parenthesis, quote,
    // square bracket or semicolon follows, the clause may sit in a subquery or hold an expression,
    // and the statement is counted whole. Otherwise everything from the clause on is cut, so
    // nothing that limits the rows may follow the sort columns.
    const size_t order = from.rfind(" ORDER BY ");
    if (order != std::string_view::npos && from.find_first_of("()'\"[;", order) == std::string_view::npos)
      from = from.substr(0, order);
    // "SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId" becomes "SELECT COUNT(*) FROM (SELECT * FROM
    // KDBKT) wm_counted". Wrapping the statement as a subquery counts exactly the rows it would
    // return, whatever its joins or conditions. The view is copied into a string because, once
    // cut, it no longer ends at a terminator.
    const std::string counted = "SELECT COUNT(*) FROM (" + std::string(from) + ") wm_counted";
    // The count statement has one column, bound as a 4-byte integer at offset 0, so it lands in
    // n[0].
    ZAMBINDINFO one = {0, DBTYPE_I4, 4};
    int32_t n[2] = {};
    // The count uses the same recordset that reads the rows afterwards, so it has to be opened,
    // read and closed before the real open below. An error in the statement itself, such as a
    // missing table, therefore shows up here first.
    rs->Open(db, _bstr_t(counted.c_str()), option, 0, &one, 1, 8, nullptr);
    // The raw call returns its result instead of raising it, so that the close on the next line
    // still runs when the read fails.
    const HRESULT got = rs->raw_MoveNext(n);
    // Without this close the recordset would still hold the count query when the kind's own
    // statement is opened on it. Its result is not looked at; the result of the read decides.
    rs->raw_Close();
    // S_OK is the one accepted result. An end of rows is a success code and would slip past
    // FAILED, yet it means that no count was read, so it is raised as E_FAIL. A real failure keeps
    // its own code.
    if (got != S_OK) _com_issue_error(FAILED(got) ? got : E_FAIL);
    *rows = n[0];
  }
  // No row count is asked for here, as *rows is already filled. The argument 8 * columns is 32 for
  // the four columns of KKDKP, just as the count query above passes 8 for its one. The number
  // counted earlier is only an expectation: the dispatcher's Move and ReadWhole both report an
  // error when the rows end before it.
  HRESULT hr = rs->Open(db, text, option, 0, bind, columns, 8 * columns, nullptr);
  IZAMRecordsetShape* shape = nullptr;
  // Starts as the expected number, so a recordset that cannot tell its column count passes the
  // check below instead of being refused.
  long have = columns;
  // The column count comes from a separate interface that a recordset need not offer. When it is
  // there, the query has taken a reference, which is given back right after the one call.
  if (SUCCEEDED(rs->QueryInterface(IZAMRecordsetShape::iid, reinterpret_cast<void**>(&shape))) && shape) {
    // A failed call may have written something into have, so the expected number is put back.
    if (FAILED(shape->raw_GetColumnCount(&have))) have = columns;
    shape->Release();
  }
  // The layout is checked when the program is built, but the table is only known now. Opening a
  // nine-column KDBKT as KDBKP, which binds four columns, ends here with "the table has 9 columns,
  // its record kind 4". Only the number of columns is compared, so a table with the right number
  // but other types or widths is not noticed at this point.
  if (have != columns) {
    // Closed before the error is raised, because after the raise the caller sees a failed open and
    // leaves its open flag unset; nothing later would close this query.
    rs->raw_Close();
    char text2[160];
    std::snprintf(text2, sizeof text2, "the table has %ld columns, its record kind %d", have, columns);
    // The text has to be set before the raise on the next line, which itself carries only the
    // code.
    wpcom::SetErrorText(text2);
    // This code differs from DB_E_NOTABLE on purpose: the callers treat a missing table as an
    // empty result, while a table of the wrong shape must reach them as -10100.
    _com_issue_error(DB_E_ERRORSINCOMMAND);
  }
  // The open's own result goes back to the dispatcher, which takes a negative value as a failed
  // open.
  return hr;
}

// The bind entries of one kind together with the totals gathered while its layout was parsed. It
// is built at compile time; the totals are what the static_assert on each kind compares, and what
// the size of its record area is computed from.
template <int N>
struct HolderBindTable {
  // One entry per column, in the order of the table's columns: offset in the row, type and width.
  // The order matters because the statements select * and nothing here matches columns by name.
  ZAMBINDINFO e[N];
  // The columns actually parsed. A layout shorter than N leaves the last entries zero, and this
  // number gives it away in the static_assert.
  int count;
  // The bytes of one packed row, which is also the step from row to row in the block that
  // ReadWhole fills.
  uint32_t size;
  // The number of date columns; each adds 12 bytes to the kind's record area.
  int dates;
};

// "I", "C", "D", "S<n>", "B<n>", each optionally "x<k>", separated by blanks.
template <int N>
consteval HolderBindTable<N> HolderParseLayout(const char* s) {
  // Walks the layout once and turns each item into one or more entries. "I S41x2 S81" gives an
  // integer at 0, texts at 4 and 45, and a text at 86; the end, 86 + 81, is the row size of 167
  // with 4 columns.
  HolderBindTable<N> t{};
  // Offsets run on without padding, so a column need not be aligned: in "S21 I B44 I" the integers
  // lie at 21 and 69, and the row ends at 73. Code that reads a row through a structure needs one
  // packed to a byte.
  uint32_t off = 0;
  int n = 0;
  // Reads the digits at s and moves s past them. With no digit it gives 0, so an S without a width
  // adds nothing to the size, and an x without a number adds no column; the totals then fall short
  // of the numbers stated for the kind.
  auto number = [&s]() {
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10 + uint32_t(*s++ - '0');
    return v;
  };
  while (*s) {
    // Blanks only separate the items and may be repeated. None is allowed inside an item: in "S41
    // x2" the x would be read as a new item and stop the build.
    if (*s == ' ') {
      ++s;
      continue;
    }
    uint16_t type = 0;
    uint32_t width = 0;
    // The letter is consumed here, so s stands on the width of an S or B, or already on an x, a
    // blank or the end. Integers, currency amounts and dates have fixed widths of 4, 8 and 8 bytes
    // and take no number.
    switch (*s++) {
      case 'I': type = DBTYPE_I4, width = 4; break;
      case 'C': type = DBTYPE_CY, width = 8; break;
      case 'D': type = DBTYPE_DATE, width = 8; break;
      case 'S': type = DBTYPE_STR, width = number(); break;
      case 'B': type = DBTYPE_BYTES, width = number(); break;
      // The parser runs only at compile time, so this never throws in the running program:
      // reaching it makes the evaluation fail, and the build stops at the kind with the bad
      // layout.
      default: throw "bad layout";
    }
    // An item without an x stands for one column.
    uint32_t times = 1;
    if (*s == 'x') {
      ++s;
      times = number();
    }
    // Each repetition becomes a column of its own with its own offset. "Dx2" at offset 12 gives
    // dates at 12 and 20 and moves the end to 28.
    for (uint32_t k = 0; k < times; ++k) {
      // Checked before the write, so a layout with too many columns stops the build here. One with
      // too few gets through the parser and is caught by the static_assert on the count.
      if (n >= N) throw "more columns than the kind has";
      // The offset is stored in 16 bits while off and the final size have 32, so a row has to stay
      // below 65536 bytes; the size check would not notice an offset that wrapped. The largest row
      // in the list, ODATE, has 7070.
      t.e[n++] = {static_cast<uint16_t>(off), type, width};
      if (type == DBTYPE_DATE) ++t.dates;
      // Moved on only after the entry is stored, so that the entry keeps the start of its column
      // and off ends as the size of the whole row.
      off += width;
    }
  }
  t.count = n;
  // The end of the last column is the row size, as nothing is added for alignment at the end
  // either.
  t.size = off;
  return t;
}

// The one holder shape; only the traits differ.
template <class K>
class StHolder {
 public:
  // The row at the start of the kind's record area; the rest is never
  // written.
  unsigned char Row[K::kRecordArea];
  // The count that the last Open took before reading, 0 until then. It does not go down as rows
  // are read, and Close leaves it as it was.
  int32_t RowCount = 0;
  // A plain pointer, neither counted nor released here, so the database must outlive the holder's
  // last Open.
  IZAMDatabase* Database;
  // Also borrowed. It comes from the reader's numbered recordsets, or from the one that ReadWhole
  // makes for itself, and whoever made it releases it after the holder is gone.
  IZAMRecordset* Recordset;
  IUnknown* Accessor = nullptr;

  // The record area starts as zeros, so a record looked at before the first move reads as zeros
  // and not as leftover memory.
  StHolder(IZAMDatabase* db, IZAMRecordset* rs) : Row{}, Database(db), Recordset(rs) {}
  // The query is not closed here. Whoever destroys a holder must call Close first if its query is
  // open, as the dispatcher and ReadWhole do.
  ~StHolder() {
    if (Accessor) Accessor->Release();
  }
  // A copy would share the Accessor pointer and release it a second time, and two holders would
  // drive the same recordset.
  StHolder(const StHolder&) = delete;
  StHolder& operator=(const StHolder&) = delete;

  // Counts, opens and checks the statement through HolderOpen. If that raises, RowCount keeps its
  // earlier value, because it is set only after the return. No row is read yet: Row is filled by
  // the first move.
  long Open(const char* sql, long option) {
    long rows = 0;
    // The recordset's Open wants a pointer that is not const, but the table is a compile-time
    // constant and must not be written through it. It lives as long as the program, so the pointer
    // stays valid after this call.
    HRESULT hr = HolderOpen(Recordset, Database, sql, option, const_cast<ZAMBINDINFO*>(K::kBind.e), K::kColumns, &rows);
    RowCount = static_cast<int32_t>(rows);
    return hr;
  }
  // Writes the row over the one before it, so a record that must be kept has to be copied out
  // before the next move. The end of the rows comes back as DB_S_ENDOFROWSET, a success code,
  // which the callers have to compare for; a test for a negative result would miss it.
  long MoveFirst() { return Recordset->MoveFirst(Row); }
  long MoveNext() { return Recordset->MoveNext(Row); }
  // Ends the query only. The holder and the last row in it remain until destroy, so the holder
  // could be opened again.
  long Close() { return Recordset->Close(); }
};

// Turns one holder class into a table of plain operations on void*, so that the dispatcher and the
// reader can treat the kinds alike without knowing their classes. Each operation casts the pointer
// back to H, so a holder may only be passed to the operations of the kind that created it; nothing
// checks this at run time.
template <class H>
const HolderOps MakeHolderOps(int columns, int rowSize, const ZAMBINDINFO* bind) {
  HolderOps o;
  o.columns = columns;
  // The packed row size, not the size of the record area. ReadWhole copies this many bytes from
  // the start of the holder for each row.
  o.rowSize = rowSize;
  o.bind = bind;
  // Larger than the row by the formula in the traits. For KKDKP, with 45 bytes, 4 columns and no
  // date, it is 2 * 45 + 4 * 4 = 106; for BUMNP, with 84 bytes, 8 columns and 2 dates, it is 168 +
  // 32 + 24 = 224.
  o.recordArea = static_cast<int>(sizeof(H::Row));
  // Returns null instead of throwing when memory runs out; OpenKind and ReadWhole turn that into
  // -10000.
  o.create = [](IZAMDatabase* db, IZAMRecordset* rs) -> void* { return new (std::nothrow) H(db, rs); };
  // The cast is needed for more than form: deleting through void* would run no destructor, and the
  // size of the object differs from kind to kind.
  o.destroy = [](void* h) { delete static_cast<H*>(h); };
  // Can raise _com_error as well as return a negative result, so a call to it belongs inside a try
  // block.
  o.open = [](void* h, const char* sql, long option) { return static_cast<H*>(h)->Open(sql, option); };
  o.moveFirst = [](void* h) { return static_cast<H*>(h)->MoveFirst(); };
  // Right after an open this delivers the first row, which is how ReadWhole reads a table without
  // calling moveFirst.
  o.moveNext = [](void* h) { return static_cast<H*>(h)->MoveNext(); };
  o.close = [](void* h) { return static_cast<H*>(h)->Close(); };
  // Gives the number counted at the open, which the dispatcher keeps for its own check and
  // ReadWhole uses to size its block.
  o.rowCount = [](const void* h) { return static_cast<const H*>(h)->RowCount; };
  return o;
}

// clang-format off
#define WM_CONV_KINDS(X) \
  X(KKDKP, 4, 45, "Ix3 S33") \
  X(KDBKP, 4, 167, "I S41x2 S81") \
  X(KSIFP, 5, 131, "Ix2 S41x3") \
  X(KKANP, 9, 293, "Ix4 S261 Ix4") \
  X(KRYSP, 6, 106, "S21 S15 S21 S41 Ix2") \
  X(KRWSP, 4, 73, "S21 I B44 I") \
  X(KSYKP, 2, 8, "Ix2") \
  X(KANOP, 3, 50, "I S41 S5") \
  X(SDBKP, 3, 20, "Dx2 I") \
  X(BUMNP, 8, 84, "Ix3 Dx2 I S21 S31") \
  X(BANKP, 5, 82, "I Dx2 S31x2") \
  X(SITNP, 6, 86, "Ix2 Dx2 S31x2") \
  X(AREAP, 8, 67, "Ix2 Dx2 S7 S6 S9 S21") \
  X(NOWPP, 4, 24, "Dx2 Ix2") \
  X(YAKUP, 4, 41, "I Dx2 S21") \
  X(PCLDP, 76, 408, "Ix2 Dx26 Ix48") \
  X(PCNTP, 15, 111, "I Dx2 S31 Ix2 Dx2 I Dx2 Ix4") \
  X(BCLDP, 18, 175, "I Dx2 S19 D I S19 D I S19 D I S19 D I S19 D I") \
  X(BCNTP, 4, 24, "Dx2 Ix2") \
  X(NCNTP, 3, 20, "Dx2 I") \
  X(ITEMP, 46, 206, "S9 Dx2 S13 Ix42") \
  X(GITMP, 25, 466, "I S9 Dx2 S257 S9x20") \
  X(MLAYP, 95, 843, "Ix2 S9 Dx2 S9x90") \
  X(SMDGP, 244, 2184, "Ix2 Dx2 S9x240") \
  X(SSETP, 47, 417, "Ix4 S9 Dx2 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31") \
  X(BSETP, 8, 67, "Ix3 Dx2 Ix2 S31") \
  X(PRIFP, 17, 193, "I Dx2 S33 S7 Ix7 D S31x3 I") \
  X(PRI2P, 5, 28, "I Dx2 Ix2") \
  X(COMPP, 114, 1350, "I Dx2 S41x2 S9 S41x2 S14x2 S81 I S31 Ix4 S257 Ix4 S11 S31x2 Ix4 S11 S31x2 Ix4 S11 S31x2 Ix4 S11 S31x2 Ix4 S11 S31x2 Ix14 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix2") \
  X(COM2P, 5, 28, "I Dx2 Ix2") \
  X(COM3P, 5, 28, "I Dx2 Ix2") \
  X(COM4P, 8, 40, "I Dx2 Ix5") \
  X(COM5P, 10, 72, "I Dx2 Ix2 S11 S21 Ix3") \
  X(SHEDP, 245, 1951, "Ix2 Dx2 I S31x2 Ix3 Dx3 Ix4 S31 I S81 S41x2 S14x2 S9 S129 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix21") \
  X(SHE2P, 14, 72, "I Dx2 Ix3 C I C Ix5") \
  X(SSKJP, 8, 49, "I S9 I Dx2 Ix2 C") \
  X(SHUYP, 12, 90, "Ix2 Dx2 Ix2 S31 S7 D Ix3") \
  X(PHEDP, 109, 716, "Ix4 Dx4 Ix5 Cx48 Ix2 Cx14 Ix22 Cx4 Ix6") \
  X(PSKJP, 18, 98, "Ix2 S9 I Dx2 S13 Ix10 C") \
  X(PKINP, 10, 62, "Ix2 S9 I Dx2 Ix2 S13 I") \
  X(PBNKP, 19, 199, "Ix4 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(BHEDP, 56, 396, "Ix3 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6") \
  X(BSKJP, 14, 82, "Ix2 S9 Dx2 S13 Ix7 C") \
  X(BKINP, 9, 58, "Ix2 S9 Dx2 Ix2 S13 I") \
  X(BBNKP, 18, 195, "Ix3 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(NDATP, 183, 1419, "Ix2 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S61x3 Ix25") \
  X(NDA2P, 11, 68, "Ix2 Dx2 C Ix3 Cx3") \
  X(NBNKP, 18, 195, "Ix3 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(SINFP, 4, 61, "I Dx2 S41") \
  X(SDETP, 6, 32, "Ix2 Dx2 Ix2") \
  X(DLGIP, 5, 281, "Ix2 Dx2 S257") \
  X(KAISP, 9, 93, "Ix2 Dx2 S41 I Cx3") \
  X(SKDAP, 21, 136, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2") \
  X(GHDAP, 21, 136, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2") \
  X(KFUYP, 31, 445, "Ix2 Dx2 I S31x2 D I S7 Dx2 S21 C S21x2 S5 S7 S5 S7 Ix2 D S9 S61x2 D I S31x2 I") \
  X(SCDLP, 26, 149, "I Dx2 S41 Ix22") \
  X(TIMEP, 18, 80, "I Dx2 Ix15") \
  X(TME2P, 12, 56, "I Dx2 Ix9") \
  X(KDBK1, 9, 335, "I S41x3 I S41x3 S81") \
  X(KKAN1, 9, 293, "Ix4 S261 Ix4") \
  X(KRYS1, 6, 106, "S21 S15 S21 S41 Ix2") \
  X(KRWS1, 4, 73, "S21 I B44 I") \
  X(KSYK1, 2, 8, "Ix2") \
  X(KANO1, 3, 50, "I S41 S5") \
  X(SDBK1, 3, 20, "Dx2 I") \
  X(BUMN1, 10, 100, "Ix3 Dx4 I S21 S31") \
  X(NOWD0, 9, 44, "Dx2 Ix7") \
  X(NOWD1, 11, 52, "Dx2 Ix9") \
  X(ITEM1, 7, 61, "I Dx4 S21 I") \
  X(IMDT1, 19, 353, "Ix2 Dx4 I S41x4 S31 Dx2 Ix2 C S41x2") \
  X(HIST1, 10, 110, "I Dx4 I S31x2 Ix2") \
  X(HTDT1, 15, 147, "Ix3 Dx4 S21 S31x2 Ix5") \
  X(SGRP1, 9, 79, "I Dx4 S31 Ix3") \
  X(SSTD0, 13, 85, "Ix2 Dx4 S21 Ix6") \
  X(SSTD1, 15, 151, "Ix2 Dx4 S21 Ix6 S5 S61") \
  X(STDT1, 10, 56, "Ix3 Dx4 Ix3") \
  X(STDF1, 9, 52, "Ix3 Dx4 Ix2") \
  X(STDS1, 9, 52, "Ix3 Dx4 Ix2") \
  X(GCAL1, 11, 155, "I Dx5 Ix2 S21 S41x2") \
  X(SGSW1, 13, 68, "Ix2 Dx4 Ix7") \
  X(SGSD1, 8, 69, "I Dx5 S21 I") \
  X(WKCL1, 8, 65, "I Dx4 S21 Ix2") \
  X(WKDT1, 8, 65, "I Dx4 S21 Ix2") \
  X(RESN1, 9, 60, "I Dx4 S11 S5 Ix2") \
  X(COMP1, 20, 390, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix4") \
  X(SHED1, 45, 914, "I Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 D I S41 D Ix5 D S21x2 Ix5 S41x2 S61 S14x3 S129x3") \
  X(SPIC1, 14, 680, "Ix5 Dx4 I S261 S41 S61 S261") \
  X(SSIM1, 21, 270, "Ix4 Dx4 Ix6 S81x2 Dx2 I Cx2") \
  X(SKIN1, 21, 128, "I Dx5 I S21 I S11 Ix11") \
  X(SKNT1, 44, 200, "Ix2 Dx6 Ix36") \
  X(SREG1, 10, 56, "Ix2 Dx4 Ix4") \
  X(SWCL1, 11, 98, "I D I S21x2 Dx4 Ix2") \
  X(SWOD1, 7, 36, "Ix3 Dx2 Ix2") \
  X(SDUT1, 106, 461, "I Dx5 I S21 Ix98") \
  X(TRAN1, 9, 129, "I Dx4 Ix3 S81") \
  X(CMPR1, 8, 62, "Ix2 Dx4 S11x2") \
  X(SINF1, 4, 61, "I Dx2 S41") \
  X(SDET1, 6, 32, "Ix2 Dx2 Ix2") \
  X(DLGI1, 5, 281, "Ix2 Dx2 S257") \
  X(KRYSA, 6, 106, "S21 S15 S21 S41 Ix2") \
  X(KRWSA, 4, 73, "S21 I B44 I") \
  X(KKANA, 9, 293, "Ix4 S261 Ix4") \
  X(KSYKA, 3, 12, "Ix3") \
  X(KMNKA, 26, 203, "Ix5 S101 Ix2 S2 Ix14 S5 S7 I") \
  X(KGENA, 4, 22, "I D S7 S3") \
  X(KSDLA, 9, 36, "Ix9") \
  X(SDBKA, 4, 35, "Dx2 S15 I") \
  X(BUMNA, 10, 100, "Ix3 Dx4 I S21 S31") \
  X(BANKA, 7, 98, "I Dx4 S31x2") \
  X(SITNA, 8, 102, "Ix2 Dx4 S31x2") \
  X(AREAA, 10, 83, "Ix2 Dx4 S7 S6 S9 S21") \
  X(ITEMA, 48, 222, "S9 Dx4 S13 Ix42") \
  X(NOWDA, 12, 56, "Dx2 Ix10") \
  X(SJIMA, 7, 61, "I Dx4 S21 I") \
  X(IMDTA, 19, 353, "Ix2 Dx4 I S41x4 S31 Dx2 Ix2 C S41x2") \
  X(HISTA, 10, 110, "I Dx4 I S31x2 Ix2") \
  X(HTDTA, 15, 147, "Ix3 Dx4 S21 S31x2 Ix5") \
  X(WKCLA, 8, 65, "I Dx4 S21 Ix2") \
  X(WKDTA, 8, 65, "I Dx4 S21 Ix2") \
  X(RESNA, 9, 60, "I Dx4 S11 S5 Ix2") \
  X(PCLDA, 76, 408, "Ix2 Dx26 Ix48") \
  X(PCNTA, 18, 131, "I Dx4 S31 Ix2 Dx2 I Dx2 Ix5") \
  X(BCLDA, 18, 285, "I Dx2 S41 D I S41 D I S41 D I S41 D I S41 D I") \
  X(BCNTA, 4, 24, "Dx2 Ix2") \
  X(NCNTA, 3, 20, "Dx2 I") \
  X(GITMA, 29, 490, "I S9 Ix2 Dx4 S257 S9x20") \
  X(SGRPA, 9, 79, "I Dx4 S31 Ix3") \
  X(SSTDA, 15, 151, "Ix2 Dx4 S21 Ix6 S5 S61") \
  X(STDTA, 10, 56, "Ix3 Dx4 Ix3") \
  X(STDFA, 9, 52, "Ix3 Dx4 Ix2") \
  X(STDSA, 9, 52, "Ix3 Dx4 Ix2") \
  X(GCALA, 11, 155, "I Dx5 Ix2 S21 S41x2") \
  X(SGSWA, 13, 68, "Ix2 Dx4 Ix7") \
  X(SGSDA, 8, 69, "I Dx5 S21 I") \
  X(MLAYA, 95, 843, "Ix2 S9 Dx2 S9x90") \
  X(SMDGA, 244, 2184, "Ix2 Dx2 S9x240") \
  X(SMD2A, 7, 41, "Ix3 Dx2 S9 I") \
  X(SSETA, 47, 417, "Ix4 S9 Dx2 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31 Ix4 S31") \
  X(BSETA, 8, 67, "Ix3 Dx2 Ix2 S31") \
  X(PRIFA, 20, 213, "I Dx2 S41 S7 Ix7 D S31x3 Ix4") \
  X(COMPA, 140, 1677, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2") \
  X(SHEDA, 288, 2754, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix7") \
  X(SSKJA, 8, 49, "I S9 I Dx2 Ix2 C") \
  X(SPICA, 14, 680, "Ix5 Dx4 I S261 S41 S61 S261") \
  X(SSIMA, 21, 270, "Ix4 Dx4 Ix6 S81x2 Dx2 I Cx2") \
  X(PHEDA, 111, 785, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61") \
  X(PSKJA, 18, 98, "Ix2 S9 I Dx2 S13 Ix10 C") \
  X(PKINA, 10, 62, "Ix2 S9 I Dx2 Ix2 S13 I") \
  X(PBNKA, 19, 199, "Ix4 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(BHEDA, 58, 461, "Ix4 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6 S61") \
  X(BSKJA, 15, 86, "Ix2 S9 I Dx2 S13 Ix7 C") \
  X(BKINA, 10, 62, "Ix2 S9 I Dx2 Ix2 S13 I") \
  X(BBNKA, 19, 199, "Ix4 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(NDATA, 187, 1500, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S61x3 I S61 Ix24 Cx2") \
  X(NBNKA, 18, 195, "Ix3 Dx2 Ix4 S11 S31x2 Ix4 S31x2") \
  X(SKINA, 21, 128, "I Dx5 I S21 I S11 Ix11") \
  X(SKNTA, 44, 200, "Ix2 Dx6 Ix36") \
  X(SREGA, 10, 56, "Ix2 Dx4 Ix4") \
  X(SWCLA, 11, 98, "I D I S21x2 Dx4 Ix2") \
  X(SWODA, 7, 36, "Ix3 Dx2 Ix2") \
  X(SDUTA, 106, 461, "I Dx5 I S21 Ix98") \
  X(TRANA, 9, 129, "I Dx4 Ix3 S81") \
  X(CMPRA, 8, 62, "Ix2 Dx4 S11x2") \
  X(SINFA, 4, 61, "I Dx2 S41") \
  X(SDETA, 6, 32, "Ix2 Dx2 Ix2") \
  X(DLGIA, 5, 281, "Ix2 Dx2 S257") \
  X(KAISA, 9, 93, "Ix2 Dx2 S41 I Cx3") \
  X(SKDAA, 22, 157, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S21") \
  X(GHDAA, 22, 157, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S21") \
  X(KFUYA, 31, 445, "Ix2 Dx2 I S31x2 D I S7 Dx2 S21 C S21x2 S5 S7 S5 S7 Ix2 D S9 S61x2 D I S31x2 I") \
  X(SCDLA, 26, 149, "I Dx2 S41 Ix22") \
  X(TIMEA, 23, 100, "I Dx2 Ix20") \
  X(LGDTB, 10, 629, "Ix4 S21 S6 S41 S33 S256x2") \
  X(BHEDB, 64, 509, "Ix4 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6 S61 Cx6") \
  X(COMPB, 153, 1729, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13") \
  X(NDATB, 227, 1797, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix39") \
  X(PHEDB, 117, 833, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61 Cx6") \
  X(PRIFB, 22, 221, "I Dx2 S41 S7 Ix7 D S31x3 Ix6") \
  X(KKANC, 10, 297, "Ix4 S261 Ix5") \
  X(AREAC, 14, 197, "Ix2 Dx4 S7 S6 S9 S21 S31x3 S21") \
  X(ITEMC, 52, 238, "S9 Dx4 S13 Ix46") \
  X(COMPC, 171, 2140, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13 S31x4 S11 S31 S21 S31 S51 S14 S15x2 S41x2 Ix4") \
  X(SHEDC, 294, 2778, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix13") \
  X(PHEDC, 119, 841, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61 Cx6 Ix2") \
  X(NDATC, 234, 2163, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix41 S31 I S21 S201 S101") \
  X(SKINC, 24, 140, "I Dx5 I S21 I S11 Ix14") \
  X(SKNTC, 46, 208, "Ix2 Dx6 Ix38") \
  X(TIMEC, 25, 108, "I Dx2 Ix22") \
  X(NHKKC, 111, 1846, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16") \
  X(NTLKC, 97, 1312, "I Dx2 S51x2 D Ix2 Cx4 I Cx2 I C I S41x2 I Cx2 I Cx2 S21x3 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 I Cx2 I C S41x3 I C I C S61x2 I C I C S61x2 I C I C S61x2 S7 S81") \
  X(NHUYC, 26, 587, "Ix3 Dx2 Ix2 S31 I S21 D Ix4 S31 S81x2 C S21 S31 I S21 S81 S31 S81") \
  X(SZANC, 8, 57, "I S9 I Dx2 Cx3") \
  X(PZANC, 52, 296, "Ix3 Dx2 Ix2 C I C I C I C I C I C I C I C I C I C I C I C I C I C I C I C I C I C I C I C Ix6") \
  X(TMESC, 14, 64, "I Dx2 Ix11") \
  X(KFUYD, 35, 505, "Ix2 Dx2 I S31x2 D I S21 Dx2 S31 C S21 S41 S5 S7 S5 S7 Ix2 D S9 S61x2 D I S31x2 Ix5") \
  X(SHEDD, 296, 2786, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix15") \
  X(NDATD, 235, 2167, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix41 S31 I S21 S201 S101 I") \
  X(HRHSD, 25, 108, "Ix3 Dx2 Ix20") \
  X(BHEDE, 64, 509, "Ix4 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6 S61 Cx6") \
  X(COMPE, 173, 2182, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13 S31x4 S11 S31 S21 S31 S51 S14 S15x2 S41x2 Ix4 S31 S11") \
  X(GHDAE, 22, 157, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S21") \
  X(MLAYE, 95, 843, "Ix2 S9 Dx2 S9x90") \
  X(NDATE, 249, 2223, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4") \
  X(NTLKE, 104, 1340, "I Dx2 S51x2 D Ix2 Cx4 I Cx2 I C I S41x2 I Cx2 I Cx2 S21x3 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 Ix2 Cx2 I Cx2 I C S41x3 I C I C S61x2 I C I C S61x2 I C I C S61x2 S7 S81 Ix7") \
  X(ODATE, 6, 7070, "D I Dx2 S41 S7001") \
  X(PHEDE, 119, 841, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61 Cx6 Ix2") \
  X(PRIFE, 22, 221, "I Dx2 S41 S7 Ix7 D S31x3 Ix6") \
  X(SHEDE, 299, 2798, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18") \
  X(SKDAE, 22, 157, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S21") \
  X(MLAYF, 115, 1023, "Ix2 S9 Dx2 S9x110") \
  X(PRIFF, 25, 233, "I Dx2 S41 S7 Ix7 D S31x3 Ix9") \
  X(PHEDF, 120, 902, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61 Cx6 Ix2 S61") \
  X(BHEDF, 65, 570, "Ix4 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6 S61 Cx6 S61") \
  X(NDATF, 256, 2418, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21") \
  X(SHEDF, 303, 2962, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4") \
  X(SKDAF, 22, 177, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S41") \
  X(GHDAF, 22, 177, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S41") \
  X(NHKKF, 158, 2582, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx3") \
  X(DKKSG, 8, 40, "Ix2 Dx2 Ix4") \
  X(NDATG, 257, 2422, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 I") \
  X(NHKKG, 160, 2594, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx4 I") \
  X(SHEDG, 304, 2966, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 I") \
  X(TKING, 8, 54, "Ix2 S9 Dx2 I S13 I") \
  X(COMPH, 180, 2230, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13 S31x4 S11 S31 S21 S31 S51 S14 S15x2 S41x2 Ix4 S31 S11 Ix2 Dx2 I S12 D") \
  X(KRYSI, 7, 110, "S21 S15 S21 S41 Ix3") \
  X(COMPI, 181, 2234, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13 S31x4 S11 S31 S21 S31 S51 S14 S15x2 S41x2 Ix4 S31 S11 Ix2 Dx2 I S12 D I") \
  X(NHKKI, 161, 2602, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx4 I D") \
  X(MNHTI, 17, 309, "Ix3 Dx2 S39 Ix4 S31 I S101 S41x2 Ix2") \
  X(MNLGI, 10, 629, "Ix4 S21 S6 S41 S33 S256x2") \
  X(SHEDJ, 313, 3002, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 Ix10") \
  X(NDATJ, 310, 4377, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10") \
  X(NHKKJ, 163, 2614, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx4 I D I C") \
  X(NHUYI, 29, 603, "Ix3 Dx2 Ix2 S31 I S21 D Ix4 S31 S81x2 C S21 S31 I S21 S81 S31 S81 I C I") \
  X(SHEDK, 335, 3146, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 Ix12 Cx14 Ix6") \
  X(NDATK, 317, 4405, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7") \
  X(NHUYK, 31, 638, "Ix3 Dx2 Ix2 S31 I S21 D Ix4 S31 S81x2 C S21 S31 I S21 S81 S31 S81 I C I S31 I") \
  X(KFUYK, 44, 593, "Ix2 Dx2 I S31x2 D I S21 Dx2 S31 C S21 S41 S5 S7 S5 S7 Ix2 D S9 S61x2 D I S31x2 Ix7 S14 I D I C S21x2") \
  X(SKDAK, 37, 237, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S41 Ix15") \
  X(GHDAK, 33, 248, "I Dx2 Ix2 Cx2 I Cx2 I Cx4 I Cx3 Ix2 S41 Ix7 S31 Ix3") \
  X(NDATL, 319, 4421, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2") \
  X(NHKKK, 182, 2762, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx4 I D I Cx14 I Cx5") \
  X(KFUYM, 52, 761, "Ix2 Dx2 I S31x2 D I S21 Dx2 S31 C S21 S81 S5 S7 S5 S7 Ix2 D S9 S61x2 D I S31x2 Ix7 S14 I D I C S21x2 S41 Dx2 Ix2 S21x3") \
  X(NDATM, 324, 4453, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix52 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2 Ix2 Cx3") \
  X(NHKKM, 203, 3248, "Ix2 Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 C Dx2 S41 S21 S6 S31x2 I S21 C S41 S21 S6 S31x2 I S21 Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 S21x2 S31 I S21 C I S21x2 S31 I S21 C I S21x2 S31 I S21 C I Cx4 S31x2 S81 Cx16 Ix3 S41 S21 S6 S31x2 I S21 I Cx3 S41 S21 S6 S31x2 I S21 I C S41 S21 S6 S31x2 I S21 I Cx2 Ix2 D S41 S21 S6 S31x2 I S21 I Cx4 I D I Cx14 I Cx5 I C I S31x3 D S81 C S101 C I S41 S21 S6 S31x2 I S21 I C") \
  X(NT11A, 184, 6336, "Dx2 Ix6 S21 S71 S61 S14 S9x2 S71 S201 S121 S61 I S13 S9x2 S71 S201 D S61 I S21 Ix3 S41 D Ix2 S101x2 Ix2 S61 C S61 C Ix2 S101 S61 D Ix2 S101 C I S121 S61 I S13 D C I S9 I S9 S71 S201 Ix2 S101 I S41 D Ix2 S101x2 C I S31 I S11 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 D S21 Ix2") \
  X(NT12A, 43, 1390, "I S21 I Dx2 I S121 S61 I S13 I S21 D Ix2 C I C I S31 S9 I S9 S71 S201 I S41 D Ix2 S101x2 S61 I S21 S9 I S9 S71 S201 Ix2 S101") \
  X(NT21A, 37, 1147, "Dx2 Ix6 S21 S61 S14 S9x2 S71 S201 S121 S61 I S13 S9x2 S71 S201 D S61 I S21 S61 Cx5 D S21 Ix2") \
  X(NT22A, 22, 692, "I S21 I Dx2 S121 S61 I S13 I S21 D C I S9 I S9 S71 S201 Ix2 S101") \
  X(NT23A, 20, 644, "I S21 I Dx2 S121 S61 I S13 I S21 D C I S9 I S9 S71 S201 S61") \
  X(NT31A, 47, 1095, "Dx2 Ix10 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 Cx18 I D S21 I") \
  X(NT32A, 15, 334, "I S21 I Dx2 S61x2 I S61x2 I S21 I C I") \
  X(NT33A, 14, 330, "I S21 I Dx2 S61x2 I S61x2 I S21 C I") \
  X(NT34A, 16, 342, "I S21 I Dx2 S61x2 I S61x2 I S21 D I C I") \
  X(NT35A, 15, 334, "I S21 I Dx2 S61x2 I S61x2 I S21 I C I") \
  X(NT36A, 12, 265, "I S21 I Dx2 S61x3 I S21 C I") \
  X(NT41A, 47, 1531, "Dx2 Ix8 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I S121 S61 I S13 D S9 I S9 S71 S201 I C I S31 C Ix2 Cx2 D S21 I") \
  X(NT51A, 76, 1908, "Dx2 Ix13 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 S61 I S21 Dx2 Cx6 Ix7 Cx8 Ix3 Cx7 Ix2 Cx3 S201x2 I S201 D S21 I") \
  X(NT61A, 27, 951, "Dx2 Ix6 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I C D S21 I") \
  X(NT71A, 55, 2295, "Dx2 Ix5 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 S41 D S101 S121 S61 I S13 I S21 D C S9 I S9 S71 S201 S121 S61 I S13 I S21 D C S9 I S9 S71 S201 S41 D S101 D S21 I") \
  X(NT11B, 193, 6397, "Dx2 Ix6 S21 S71 S61 S14 S9x2 S71 S201 S121 S61 I S13 S9x2 S71 S201 D S61 I S21 Ix3 S41 D Ix2 S101x2 Ix2 S61 C S61 C Ix2 S101 S61 D Ix2 S101 C I S121 S61 I S13 D C I S9 I S9 S71 S201 Ix2 S101 I S41 D Ix2 S101x2 C I S31 I S11 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 D S21 Ix2 S9 Ix2 Cx5 I") \
  X(NT21B, 38, 1156, "Dx2 Ix6 S21 S61 S14 S9x2 S71 S201 S121 S61 I S13 S9x2 S71 S201 D S61 I S21 S61 Cx5 D S21 Ix2 S9") \
  X(NT31B, 48, 1104, "Dx2 Ix10 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 Cx18 I D S21 I S9") \
  X(NT32B, 19, 1125, "I S21 I Dx2 S61x2 I S61x2 I S21 I C I S261x3 C") \
  X(NT33B, 18, 1121, "I S21 I Dx2 S61x2 I S61x2 I S21 C I S261x3 C") \
  X(NT34B, 20, 1133, "I S21 I Dx2 S61x2 I S61x2 I S21 D I C I S261x3 C") \
  X(NT35B, 19, 1125, "I S21 I Dx2 S61x2 I S61x2 I S21 I C I S261x3 C") \
  X(NT41B, 50, 1556, "Dx2 Ix8 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I S121 S61 I S13 D S9 I S9 S71 S201 I C I S31 C Ix2 Cx2 D S21 I S9 Cx2") \
  X(NT51B, 79, 1925, "Dx2 Ix13 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 S61 I S21 Dx2 Cx6 Ix7 Cx8 Ix3 Cx7 Ix2 Cx3 S201x2 I S201 D S21 Ix3 S9") \
  X(NT61B, 30, 976, "Dx2 Ix6 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I C D S21 I S9 Cx2") \
  X(NT71B, 56, 2304, "Dx2 Ix5 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 S41 D S101 S121 S61 I S13 I S21 D C S9 I S9 S71 S201 S121 S61 I S13 I S21 D C S9 I S9 S71 S201 S41 D S101 D S21 I S9") \
  X(NDATN, 350, 4557, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix77 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2 Ix2 Cx3 I") \
  X(NHUYL, 32, 642, "Ix3 Dx2 Ix2 S31 I S21 D Ix4 S31 S81x2 C S21 S31 I S21 S81 S31 S81 I C I S31 Ix2") \
  X(NT11C, 195, 6409, "Dx2 Ix6 S21 S71 S61 S14 S9x2 S71 S201 S121 S61 I S13 S9x2 S71 S201 D S61 I S21 Ix3 S41 D Ix2 S101x2 Ix2 S61 C S61 C Ix2 S101 S61 D Ix2 S101 C I S121 S61 I S13 D C I S9 I S9 S71 S201 Ix2 S101 I S41 D Ix2 S101x2 C I S31 I S11 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 S61 C Ix2 S101 D S21 Ix2 S9 Ix2 Cx5 Ix2 C") \
  X(NT12B, 45, 1402, "I S21 I Dx2 I S121 S61 I S13 I S21 D Ix2 C I C I S31 S9 I S9 S71 S201 I S41 D Ix2 S101x2 S61 I S21 S9 I S9 S71 S201 Ix2 S101 C I") \
  X(NT22B, 23, 696, "I S21 I Dx2 S121 S61 I S13 I S21 D C I S9 I S9 S71 S201 Ix2 S101 I") \
  X(NT36B, 16, 1056, "I S21 I Dx2 S61x3 I S21 C I S261x3 C") \
  X(NDATO, 359, 4628, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix77 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2 Ix2 Cx3 Ix9 S39") \
  X(NT31C, 58, 2694, "Dx2 Ix10 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 Cx18 I D S21 I S9 C S261x3 I C S261x3 I") \
  X(NT51C, 80, 1929, "Dx2 Ix13 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 S61 I S21 Dx2 Cx6 Ix7 Cx8 Ix3 Cx7 Ix2 Cx3 S201x2 I S201 D S21 Ix3 S9 I") \
  X(SHEDL, 387, 3490, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 Ix12 Cx14 Ix7 Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I") \
  X(NDATQ, 365, 4664, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix77 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2 Ix2 Cx3 Ix9 S39 Cx3 Ix3") \
  X(NT41C, 51, 1560, "Dx2 Ix8 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I S121 S61 I S13 D S9 I S9 S71 S201 I C I S31 C Ix2 Cx2 D S21 I S9 Cx2 I") \
  X(NT61C, 31, 980, "Dx2 Ix6 S21 S61 S14 S9x2 S71 S201 S121 S61 S9x2 S71 S201 C I C D S21 I S9 Cx2 I") \
  X(NDATR, 383, 4740, "Ix3 Dx2 Cx4 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx5 I Cx9 I Cx5 I Cx5 I Cx5 I Cx5 I Cx15 I Cx7 I Cx14 Ix5 D Cx2 S81x4 I S61 Ix24 Cx2 Ix77 S31 I S21 S201 S101 Ix4 S61 Cx3 S81 C S21 Ix3 S611 Cx5 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39 S31x2 I S39x10 Ix7 Cx2 Ix2 Cx3 Ix9 S39 Cx3 Ix20 C") \
  X(NHUYM, 33, 650, "Ix3 Dx2 Ix2 S31 I S21 D Ix4 S31 S81x2 C S21 S31 I S21 S81 S31 S81 I C I S31 Ix2 C") \
  X(SHEDM, 389, 3498, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 Ix12 Cx14 Ix7 Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 Ix3") \
  X(NSUMA, 13, 60, "Ix2 Dx2 Ix9") \
  X(BHEDG, 67, 586, "Ix4 Dx2 Ix2 Cx33 Ix2 Cx8 Ix6 S61 Cx6 S61 Cx2") \
  X(COMPJ, 186, 2254, "I Dx4 S41x2 S9 S41x2 S14x2 S81 I S21 S31 Ix5 S257 S17 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix5 S11 S31x2 Ix9 S11 S21 Ix11 C Ix3 S7 S9 S11 Ix8 S7 S9 S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix7 S11 S81x2 Ix13 S31x4 S11 S31 S21 S31 S51 S14 S15x2 S41x2 Ix4 S31 S11 Ix2 Dx2 I S12 D Ix6") \
  X(HRHSE, 27, 116, "Ix3 Dx2 Ix22") \
  X(PHEDG, 122, 918, "Ix4 Dx4 Ix5 Cx49 Ix2 Cx14 Ix22 Cx4 Ix6 S61 Cx6 Ix2 S61 Cx2") \
  X(SHEDN, 392, 3522, "Ix2 Dx4 Ix3 S31x2 Ix4 Dx2 Ix2 S41 Dx2 Ix4 S31 Ix2 S81 Ix3 D S21x2 Ix5 S41x2 S61 S41x2 S14x2 S9 S129 S14x3 S129x3 Ix3 Cx12 Ix2 Cx2 Ix3 Cx2 I C I C I Cx7 I Cx2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix2 C Ix4 C Ix7 S31x2 I C Ix7 S31x2 I C Ix7 S31x2 Ix3 C Dx2 Ix3 C Ix4 C Ix4 C Dx2 Ix2 C Ix4 C Ix3 S5 S7 Ix2 C Dx2 Ix2 C Ix4 C Ix3 S11 I C Dx2 Ix2 C Ix4 C Ix3 Dx2 S5 S7 S2 Ix8 D Ix24 C I C Ix18 S41x4 Ix12 Cx14 Ix7 Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 I Cx2 Ix3 Cx3") \
  /* the end */
// The two management layouts that only the whole-table reads use.
#define WM_CONV_MNG_KINDS(X) \
  X(KKDKA, 5, 60, "I S15 Ix2 S33") \
  X(KDBKA, 5, 208, "I S41x3 S81")
// clang-format on

#define WM_CONV_HOLDER(K, N, SIZE, LAYOUT)                                             \
  struct K##HolderTraits {                                                             \
    static constexpr int kColumns = N;                                                 \
    static constexpr int kRowSize = SIZE;                                              \
    static constexpr HolderBindTable<N> kBind = HolderParseLayout<N>(LAYOUT);          \
    static constexpr int kRecordArea = 2 * SIZE + 4 * N + 12 * kBind.dates;            \
  };                                                                                   \
  static_assert(K##HolderTraits::kBind.count == N && K##HolderTraits::kBind.size == SIZE, \
                #K " layout differs from its column count or row size");               \
  using St##K = StHolder<K##HolderTraits>;                                             \
  static_assert(offsetof(St##K, Row) == 0, "the row starts the holder");
// For each kind this makes its traits, its checked bind table and its holder class. KKANP, "Ix4
// S261 Ix4", must come to 4 + 1 + 4 = 9 columns and 16 + 261 + 16 = 293 bytes, or the build stops
// with the kind's name. A changed layout therefore needs both numbers changed with it. Three
// entries that agree with each other but not with the real table still build; then only the column
// count checked at the open can tell. The offset check keeps Row first in the holder, which the
// reader relies on when it hands out a holder as the record.
WM_CONV_KINDS(WM_CONV_HOLDER)
WM_CONV_MNG_KINDS(WM_CONV_HOLDER)
#undef WM_CONV_HOLDER

#define WM_CONV_OPS(K, N, SIZE, LAYOUT) MakeHolderOps<St##K>(N, SIZE, K##HolderTraits::kBind.e),
const HolderOps kHolderOps[] = {WM_CONV_KINDS(WM_CONV_OPS)};
// Kept apart from the list above, so these two kinds take no slot. MngHolderOps picks them by
// fixed position: 0 for KKDKA and 1 for KDBKA, in the order of the macro list.
const HolderOps kMngHolderOps[] = {WM_CONV_MNG_KINDS(WM_CONV_OPS)};
#undef WM_CONV_OPS
// Compares the number of kinds, not their order. The place of a kind in the list is the slot by
// which its operations are fetched, so a new kind has to go to the same place here and in the kind
// table; two swapped entries would build and pair a kind's table with the layout of another.
static_assert(std::size(kHolderOps) == kKindCount, "one holder per kind");

}  // namespace

// The result points into a constant table and is never freed. A slot outside the list gives null,
// including the -1 that SlotOf returns for an unknown kind.
const HolderOps* HolderOpsOfSlot(int slot) {
  return slot >= 0 && slot < kKindCount ? &kHolderOps[slot] : nullptr;
}

// Finds the operations of the two kinds that only ReadMngKind reads in these layouts. Null tells
// it to look for the kind among the slots instead, so it is not an error by itself.
const HolderOps* MngHolderOps(const char* name) {
  if (!name) return nullptr;
  // KKDKA binds 5 columns in 4 + 15 + 8 + 33 = 60 bytes, where KKDKP of the slot list has 4
  // columns in 45.
  if (std::strcmp(name, "KKDKA") == 0) return &kMngHolderOps[0];
  // KDBKA binds 5 columns in 4 + 3 * 41 + 81 = 208 bytes, one text of 41 more than the 167 of
  // KDBKP.
  if (std::strcmp(name, "KDBKA") == 0) return &kMngHolderOps[1];
  return nullptr;
}

}  // namespace convreader
