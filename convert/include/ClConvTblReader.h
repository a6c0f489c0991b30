// ClConvTblReader: the old-database table reader. It reads the tables of
// an older installation row by row in the record layout of the version
// that wrote them (a record kind, named like "SHEDK"), through recordset
// objects 1 to 10 that it owns, on connections its callers own; and it
// reads small management tables whole into global memory blocks.
// Results: 0 or a negative message id, with the kind and its label as the
// detail text of the next message.
#pragma once

#include <cstdint>

#include "win/types.h"

struct IZAMDatabase;
struct IZAMRecordset;

namespace convreader {
inline constexpr int kReaderKinds = 292;
inline constexpr int kReaderRecordsets = 10;
// A row of ReadGroupItems: item id (8 characters and NUL), item type, pay or
// bonus type, packed.
inline constexpr int kGroupItemRowSize = 17;
}  // namespace convreader

class ClConvKindDispatcher {
 public:
  ClConvKindDispatcher();
  ClConvKindDispatcher(const ClConvKindDispatcher&) = delete;
  ClConvKindDispatcher& operator=(const ClConvKindDispatcher&) = delete;

  // The holder is the kind's own (the engine's); 0, -10007, -10008, -10100.
  int Open(void* holder, int32_t* rowCount, const char* kind);
  int MoveFirst(void* holder, const char* kind);
  int MoveNext(void* holder, const char* kind);
  int Close(void* holder, const char* kind);
  bool IsOpen(const char* kind) const;
  // The statement the last Open built.
  const char* Statement() const { return m_sql; }

 private:
  int Move(void* holder, const char* kind, bool first);

  char m_sql[1024];
  int32_t m_open[convreader::kReaderKinds];
  // Rows the open counted and rows delivered since: the end of the rows
  // before the count is a failure, not a quiet end.
  int32_t m_rows[convreader::kReaderKinds];
  int32_t m_read[convreader::kReaderKinds];
};

class ClConvTblReader {
 public:
  ClConvTblReader();
  ~ClConvTblReader();
  ClConvTblReader(const ClConvTblReader&) = delete;
  ClConvTblReader& operator=(const ClConvTblReader&) = delete;

  long Init();
  // Recordset objects 1 to count (0..10); one still there is released first.
  long CreateDatabases(long count);
  void ReleaseDatabases();

  // 0 also for a name that is no kind (nothing made, the count untouched).
  int OpenKind(IZAMDatabase* db, int recordset, int32_t* rowCount, const char* kind);
  int MoveFirstKind(const char* kind);
  int MoveNextKind(const char* kind);
  // The kind's holder, its row at its first byte; null when it has none.
  void* GetKindRecord(const char* kind);
  int CloseKind(const char* kind);
  // Phase 0 reading, 1 transforming, 2 writing: the next message's detail.
  int SetProgressMsg(const char* kind, int phase);

  // Whole tables into a movable zero-filled block the caller frees; a table
  // the source lacks gives 0 with no block and the count untouched.
  long ReadMngKind(IZAMDatabase* db, const char* table, const char* kind, HGLOBAL* block, int32_t* count);
  long ReadKKDKT(IZAMDatabase* db, HGLOBAL* block, int32_t* count);     // KKDKP, 45-byte rows
  long ReadZamKDBKT(IZAMDatabase* db, HGLOBAL* block, int32_t* count);  // KDBKP, 167
  long ReadKSIFT(IZAMDatabase* db, HGLOBAL* block, int32_t* count);     // KSIFP, 131
  long ReadQelKDBKT(IZAMDatabase* db, HGLOBAL* block, int32_t* count);  // KDBK1, 335
  // The company's own pay and deduction items of pay group 1, read through
  // the data accessor's company connection (`db` is only tested for null).
  // No matching item: 0, the block untouched.
  long ReadGroupItems(IZAMDatabase* db, HGLOBAL* block, int32_t* count);

  // The text of the last whole-table read's statement.
  const char* StatementText() const { return m_sql; }
  const ClConvKindDispatcher* Dispatcher() const { return m_dispatcher; }

 private:
  int MoveKind(const char* kind, bool first);
  long ReadWhole(IZAMDatabase* db, const void* ops, HGLOBAL* block, int32_t* count);
  int SlotOf(const char* kind) const;

  ClConvKindDispatcher* m_dispatcher = nullptr;
  IZAMRecordset* m_rs[convreader::kReaderRecordsets] = {};
  char m_sql[512];
  void* m_holders[convreader::kReaderKinds] = {};
};

// Seam for headless tests: how a recordset object is made.
namespace convhook {
extern HRESULT (*CreateRecordset)(IZAMRecordset** rs);
}  // namespace convhook
