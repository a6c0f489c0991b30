// The accessor's one seam to the outside data accessor: every operation opens
// a session (a fresh ClDataAcr) and drops it before it returns. Tests put a
// recording port in its place to see the statements sent.
#pragma once

#include <memory>

struct ZAMBINDINFO;
namespace wpdb {
struct Value;
}

namespace dacr {

class DataSession {
 public:
  virtual ~DataSession() = default;
  virtual long CreateRecordset(long selector, const char* text, const ZAMBINDINFO* bind, unsigned long items,
                               long bindBytes, long* rows) = 0;
  virtual long GetRecordData(long size, char* record, long rows) = 0;
  virtual long GetCacheData(long size, char* record, long index) = 0;
  virtual long CallSQLWrite(long selector, const char* text, int writeFlag) = 0;
  // The write "exec proc args" with the arguments as values (texts CP932).
  virtual long CallProcWrite(long selector, const char* proc, const wpdb::Value* args, long count,
                             int writeFlag) = 0;
};

class DataPort {
 public:
  virtual ~DataPort() = default;
  // listReader: the (1, 10) form used before reading rows by index.
  virtual std::unique_ptr<DataSession> Open(bool listReader) = 0;
  virtual long BeginTrans(unsigned short mask) = 0;
  virtual long CommitTrans(unsigned short mask) = 0;
  virtual long RollbackTrans(unsigned short mask) = 0;
  // One write of a procedure with its values (DataSession::CallProcWrite)
  // in a session of its own; a port may take it without one.
  virtual long CallProcWrite(long selector, const char* proc, const wpdb::Value* args, long count, int writeFlag) {
    return Open(false)->CallProcWrite(selector, proc, args, count, writeFlag);
  }
  // Open transactions on the database of the selector.
  virtual long GetTransCount(long selector, long* count) {
    *count = 0;
    return selector >= 0 ? 0 : -10007;
  }
  // The user table through a recordset of the management database: with
  // whereUserId null, adds the row; else fetches the row of that quoted id
  // and writes the record over it. Negative on any failure.
  virtual long WriteUserRow(const void* record, long size, const char* whereUserId) = 0;
};

// The port in use: the one set for a test, else the ClDataAcr port.
DataPort& Port();
// Replaces the port (null restores ClDataAcr); for tests.
void SetPortForTest(DataPort* port);

}  // namespace dacr
