// Data accessor of the outside common library: runs statements on the
// management database (selector 0) or the open company database (1)
// through the connections the data manager holds (it sits in the core
// and registers itself, SetConnectionSource), keeps result rows bound
// for copying, and begins, commits and rolls back transactions by mask
// (0x01 management, 0x10 company). Results: 0 or more, or a negative
// message id with the detail handed to ClMsgMgr::SetDtlMsg.
#pragma once

#include <utility>
#include <vector>

#include "win/types.h"

struct ZAMBINDINFO;
struct IZAMDatabase;
namespace wpdb {
struct Value;
}

// The connection of a selector (0 management, 1 company); null when none.
using ClDataAcrConnections = IZAMDatabase* (*)(long db);

class ClDataAcr {
 public:
  ClDataAcr();
  // Kept accessors pass two numbers; they only size the row cache here.
  ClDataAcr(long kind, long rows_hint);
  virtual ~ClDataAcr();

  long CreateRecordset(long db, const char* text, ZAMBINDINFO* bind, unsigned long count, long bind_bytes,
                       long* rows);
  // Copies the first `count` kept rows, one record of `size` bytes each;
  // only the bound fields are written.
  long GetRecordData(long size, char* record, long count);
  long GetCacheData(long size, char* record, long index);
  // Copies the next `count` kept rows after those this call gave before.
  long GetNextRecordData(long size, char* record, long count);
  // Write flag 1: a transaction of its own; 0: inside the caller's.
  long CallSQLWrite(long db, const char* text, int flag);
  // The same write as "exec proc args", the arguments given as values
  // (texts in CP932), not written out as text.
  long CallProcWrite(long db, const char* proc, const wpdb::Value* args, long count, int flag);
  long GetTransCount(long db, long* count);

  // Completes a binding whose types and text widths are set: the widths
  // of the fixed-size types and the offsets, columns back to back.
  static void SetBindInfo(ZAMBINDINFO* bind, unsigned long count);

  static long BeginTrans(unsigned short mask);
  static long CommitTrans(unsigned short mask);
  static long RollbackTrans(unsigned short mask);

  // Who holds the connections: the data manager registers itself when it
  // is made. Without one no selector has a connection, and every call
  // fails as with no database open (-10100).
  static void SetConnectionSource(ClDataAcrConnections source);

 private:
  long Copy(long size, char* record, long first, long count);
  std::vector<ZAMBINDINFO> m_bind;
  // The bound bytes that fit a record of m_spanSize bytes, [from, to) in
  // order, fields that touch or overlap joined: a packed record is one copy.
  std::vector<std::pair<size_t, size_t>> m_spans;
  long m_spanSize = -1;
  std::vector<char> m_rows;
  long m_rowSize = 0;
  long m_rowCount = 0;
  long m_next = 0;
};
