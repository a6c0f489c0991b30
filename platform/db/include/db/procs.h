// Stored-procedure registry: each library registers the procedures of its
// tables by name. A procedure is portable SQL with named parameters
// (@name or :name), or C++; it may return rows. A cursor procedure names
// its base table and key so that a recordset over it can write rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wpdb {

// One value as the engine holds it; text is UTF-8, blobs are raw bytes.
struct Value {
  enum Kind : uint8_t { Null, Int, Real, Text, Blob };
  Kind kind = Null;
  int64_t i = 0;
  double d = 0;
  std::string s;

  static Value Of(int64_t v) { return {Int, v, 0, {}}; }
  static Value OfReal(double v) { return {Real, 0, v, {}}; }
  static Value OfText(std::string v) { return {Text, 0, 0, std::move(v)}; }
  static Value OfBlob(std::string v) { return {Blob, 0, 0, std::move(v)}; }
  bool operator==(const Value&) const = default;
};
using Row = std::vector<Value>;

// What a C++ procedure may do on the connection's current database.
// Statements take positional ? parameters; failures throw std::runtime_error.
class ProcContext {
 public:
  virtual ~ProcContext() = default;
  // Runs a statement without rows; returns the number of rows changed.
  virtual int64_t Exec(std::string_view sql, const std::vector<Value>& params = {}) = 0;
  virtual std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
  // Sets the rows the procedure returns.
  virtual void Return(std::vector<std::string> columns, std::vector<Row> rows) = 0;
  // The other way, for a procedure of many rows: the columns once, then
  // each row as it is made. A reader may store each row as it comes and
  // keep none of them, so the procedure may reuse a row for the next.
  virtual void Columns(std::vector<std::string> columns) = 0;
  virtual void Emit(const Row& row) = 0;
};

using NativeProc = std::function<void(ProcContext&, const std::vector<Value>& args)>;

struct Procedure {
  std::string name;                 // matched without regard to case
  std::vector<std::string> params;  // parameter names in call order, without prefix
  std::string sql;                  // statements separated by ';', the last may return rows
  NativeProc native;                // used instead of sql when set
  std::string base_table;           // cursor procedures: table written by Update/Insert/Delete
  std::vector<std::string> key;     // cursor procedures: key columns of the base table
  // Parameters (names from `params`) that take a date-time: text given for
  // one of them is put in the stored form "YYYY-MM-DD HH:MM:SS", and text
  // that is no date the calendar holds refuses the call. Text for any other
  // parameter is bound as it came.
  std::vector<std::string> dates;
  // C++ procedures taking a run of argument groups: any number of arguments
  // up to params.size() is accepted.
  bool variadic = false;
};

// Adds or replaces a procedure (process-wide).
void RegisterProcedure(Procedure p);
// The two usual forms in one call: statements, and a C++ procedure.
void RegisterSqlProcedure(const char* name, std::vector<std::string> params, std::string sql,
                          std::vector<std::string> dates = {});
void RegisterNativeProcedure(const char* name, std::vector<std::string> params, NativeProc body, bool variadic = false);
bool UnregisterProcedure(std::string_view name);
// Names (upper case) that were registered again with another body while no
// ProceduresKept was alive: two owners of one name, the later winning.
std::vector<std::string> ProceduresRegisteredTwice();

// Keeps the registry as it stands; the destructor puts back every procedure
// replaced or removed since. Procedures added since stay, as first
// registered (a library registers its own once a process, perhaps inside
// the test that then replaces one). For tests that replace a procedure.
class ProceduresKept {
 public:
  ProceduresKept();
  ~ProceduresKept();
  ProceduresKept(const ProceduresKept&) = delete;
  ProceduresKept& operator=(const ProceduresKept&) = delete;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace wpdb
