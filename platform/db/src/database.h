// The connection object behind IZAMDatabase.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "db/zamdb.h"
#include "exec.h"
#include "instance.h"

namespace wpdb {

struct RunScratch;
struct Compiled;
struct ParamMap;

class Database final : public IZAMDatabase, public IZAMDatabaseNarrow, public IZAMDatabaseCall {
 public:
  Database();
  ~Database();
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;

  HRESULT raw_Open(BSTR connection) override;
  HRESULT raw_Close() override;
  HRESULT raw_BeginTrans(long option) override;
  HRESULT raw_CommitTrans() override;
  HRESULT raw_RollbackTrans() override;
  HRESULT raw_Execute(BSTR sql, long option, long reserved) override;
  HRESULT raw_OpenRecordset(BSTR sql, long option, long reserved, IZAMRecordset** rs, ZAMBINDINFO* bind,
                            long columns, long bind_bytes, long* rows) override;
  HRESULT raw_GetConnectionString(BSTR* connection) override;
  HRESULT raw_CreateNewObject(IZAMDatabase** db) override;
  HRESULT raw_GetTransCount(long* count) override;
  HRESULT raw_ExecuteNarrow(const char* cp932, long option, long reserved) override;
  HRESULT raw_CallNarrow(const char* proc, const Value* args, long count) override;

  // Runs one statement (CP932 text). Rows, when the statement has them,
  // go to `out` (null: they are stepped through and dropped); the rows a
  // C++ procedure emits go to `sink` when given, else into `out` too.
  HRESULT Run(std::string_view cp932, std::unique_ptr<Result>* out, RowSink* sink = nullptr);
  static HRESULT Fail(HRESULT hr, const std::string& utf8);

 private:
  HRESULT Enter(const std::string& name);
  // Open, and not turned out by a switch to single-user mode.
  HRESULT Usable();
  HRESULT RunIn(RunScratch& sc, std::string_view cp932, std::unique_ptr<Result>* out, RowSink* sink);
  // typed: the arguments are views of sc.values (raw_CallNarrow).
  HRESULT CallProc(RunScratch& sc, std::unique_ptr<Result>* out, bool typed = false, RowSink* sink = nullptr);
  // Buffers of the last statement, kept for the next one; taken out while
  // a statement runs.
  std::unique_ptr<RunScratch> scratch_;
  std::shared_ptr<Compiled> last_proc_;  // procedure of the last call
  uint64_t last_gen_ = 0;                // registry generation it was found in
  std::vector<std::shared_ptr<const ParamMap>> last_maps_;  // its statements' parameter maps
  uint64_t turn_outs_seen_ = 0;          // TurnedOut's count at the last look
  std::atomic<ULONG> refs_{1};
  std::shared_ptr<Instance> inst_;
  std::shared_ptr<Engine> eng_;    // current database
  std::shared_ptr<Engine> txn_;    // engine of the transaction this connection began
  int own_txn_ = 0;
  std::string current_;            // current database name
  std::string conn_text_;          // as opened, CP932
  std::string token_;
  bool sysadmin_ = false;
  bool open_ = false;
};

}  // namespace wpdb
