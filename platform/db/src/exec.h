// What a statement hands back: a live engine statement to step, or rows
// already read (instance statements, C++ procedures, write cursors).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/procs.h"
#include "driver.h"

namespace wpdb {

struct Result {
  std::shared_ptr<Engine> engine;
  Stmt* stmt = nullptr;   // owned, or the engine's cached one
  std::string cache_key;  // empty: the statement is deleted on release
  bool live = false;
  bool pending_row = false;  // stepped once already; the row is ready
  bool done = false;
  std::vector<std::string> columns;
  std::vector<Row> rows;
  std::string base_table;
  std::vector<std::string> key;

  ~Result();
  void Release();
  // Reads the remaining live rows into `rows`.
  bool Materialize(std::string* err);
};

// Takes the rows of a procedure that emits them, as they are made.
struct RowSink {
  virtual ~RowSink() = default;
  // Before any row; false refuses the rows, saying why in `err`.
  virtual bool Columns(const std::vector<std::string>& columns, std::string* err) = 0;
  virtual void Take(const Row& row) = 0;
};

// Instance statements; defined in instance.cpp.
class Instance;
struct Statement;

}  // namespace wpdb
