// The driver seam: the one narrow table between the engine-independent
// component (sorter, binding, recordset, procedure registry, instance
// statements) and an engine. A driver gives prepared statements on one
// database (`Engine`, `Stmt`) and the instance operations on its databases
// (`Server`). Nothing above this header includes an engine's own header.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bind.h"
#include "db/procs.h"

namespace wpdb {

struct Arg;  // a call argument as parsed (sql.h)

// What failed, as the component reports it.
// NoTable: a statement names a table the database lacks.
enum class Fault { None, Constraint, Busy, NoTable, Other };

// A prepared statement. Parameters are numbered from 1, columns from 0.
class Stmt {
 public:
  enum Step { kRow, kDone, kError };
  virtual ~Stmt() = default;
  virtual int ParamCount() const = 0;
  // The name of a parameter with its prefix ("@id"), null for a "?".
  virtual const char* ParamName(int k) const = 0;
  // `copy`: the value is kept by the statement (it outlives the caller's
  // buffers); else the bytes must stay valid until the statement steps.
  virtual bool Bind(int k, const Cell& v, bool copy, std::string* err) = 0;
  // Parameter k (1 to n) takes args[map[k - 1]], every index valid: a call's
  // arguments in one step. False with the failing parameter in *failed.
  virtual bool BindArgs(const int* map, int n, const Arg* args, bool copy, int* failed, std::string* err);
  virtual Step Next() = 0;
  // Back before the first row, the bindings kept.
  virtual void Reset() = 0;
  virtual int ColumnCount() const = 0;
  virtual const char* ColumnName(int i) const = 0;
  // The value of a column of the current row; valid until the next step.
  virtual Cell Column(int i) = 0;
  // Columns 0 to n - 1 of the current row, one call a row (a driver may
  // take its handle's lock once for them all); valid until the next step.
  virtual void Columns(int n, Cell* cells) {
    for (int i = 0; i < n; ++i) cells[i] = Column(i);
  }
  // The table the first column comes from, null when none.
  virtual const char* BaseTable() = 0;
  // How many rows after the current one the statement already holds (a
  // reader sizes its buffer once); 0 when it does not know.
  virtual long RowsAhead() const { return 0; }
};

// Rows for one table in batches (an import). Add may keep a row until a
// later Add or Finish writes it, so either may report its failure; the
// caller's transaction is then to be rolled back. Rows not yet written
// when the loader goes without Finish are dropped.
class Loader {
 public:
  virtual ~Loader() = default;
  // The row's values, one per column as named at Load.
  virtual bool Add(const Cell* cells, std::string* err) = 0;
  // Writes what is held.
  virtual bool Finish(std::string* err) = 0;
};

// One database as the process's connections share it: one engine handle,
// so that they share its transactions.
class Engine {
 public:
  virtual ~Engine();
  // Prepares one statement of `sql`; `more` is set when text follows it.
  virtual std::unique_ptr<Stmt> Prepare(std::string_view sql, std::string* err, bool* more = nullptr,
                                        bool persistent = false) = 0;
  // Runs statements without rows (';' separated).
  virtual bool Exec(const std::string& sql, std::string* err) = 0;
  // Rows changed by the last statement that ran to its end.
  virtual int64_t Changes() const = 0;
  virtual std::string Error() const = 0;
  // The kind of the last failure.
  virtual Fault LastFault() const = 0;

  // Rewrites the system's T-SQL into the engine's dialect.
  virtual bool Rewrite(std::string_view utf8, std::string* out, std::string* err) = 0;
  virtual bool IsDateColumn(std::string_view name) = 0;
  virtual void SchemaChanged() = 0;
  // Whether a query with markers may be kept across calls: only where the
  // engine prepares a kept statement again when a table it reads changes.
  virtual bool KeepsQueries() const { return false; }
  // Whether `table` exists in the database.
  virtual bool HasTable(std::string_view table, std::string* err) = 0;
  // Where a write cursor without key columns finds its row: an expression
  // comparing `where` (a condition on the row's values) to one row.
  virtual std::string RowLocator(const std::string& quoted_table, const std::string& where) const = 0;
  // A procedure's portable SQL in the engine's dialect.
  virtual bool ProcText(std::string_view sql, std::string* out, std::string* err) {
    (void)err;
    out->assign(sql);
    return true;
  }
  // A name quoted as the engine finds the table or column made unquoted.
  virtual std::string QuoteName(const std::string& name) const {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  }
  // The comparison of a column with a value that may be NULL.
  virtual const char* SameAs() const = 0;
  // A loader of rows into `table` (its columns `cols`, names unquoted):
  // by default one prepared insert stepped for each row.
  virtual std::unique_ptr<Loader> Load(const std::string& table, const std::vector<std::string>& cols,
                                       std::string* err);

  int depth = 0;  // open transaction nesting
  int busy = 0;   // statements checked out or streaming
  virtual bool Begin(std::string* err) = 0;
  virtual bool Commit(std::string* err) = 0;
  virtual bool Rollback(std::string* err) = 0;

  // Statement cache for procedures: take one out, give it back after use.
  // Looked up by view: a procedure run once a row builds no key or text copy.
  Stmt* Checkout(std::string_view key, std::string_view sql, std::string* err);
  void Checkin(std::string_view key, Stmt* st);

 protected:
  // Drivers whose statements need the open handle to go empty it first.
  void ClearCache() { cache_.clear(); }

 private:
  static constexpr size_t kCachedTexts = 2048;
  struct KeyHash {
    using is_transparent = void;
    // A kept write's text runs to kilobytes and is looked up twice a row:
    // its length, head and tail pick the bucket; equality still compares all.
    size_t operator()(std::string_view s) const noexcept {
      constexpr size_t kPart = 96;
      if (s.size() <= 2 * kPart) return std::hash<std::string_view>()(s);
      const size_t h = std::hash<std::string_view>()(s.substr(0, kPart));
      const size_t t = std::hash<std::string_view>()(s.substr(s.size() - kPart));
      return h ^ (t * 0x9E3779B97F4A7C15ull) ^ s.size();
    }
  };
  std::unordered_map<std::string, std::vector<std::unique_ptr<Stmt>>, KeyHash, std::equal_to<>> cache_;
};

// Binds positional values (the count must match).
bool BindValues(Stmt& st, const std::vector<Value>& params, std::string* err);
// The current row's n columns as values, read in one call (`cells` is room
// the caller keeps between rows).
Row RowValues(Stmt& st, int n, std::vector<Cell>* cells);
// Steps a bound statement to its end, its rows into `out` when given;
// false when a step failed.
bool StepAll(Stmt& st, std::vector<Row>* out);
// Runs a statement with values to its end; rows, when asked for, go to `out`.
bool RunQuery(Engine& e, std::string_view sql, const std::vector<Value>& args, std::vector<Row>* out,
              std::string* err);

namespace bk {
struct SetInfo;
struct WriteOptions;
using Fields = std::map<std::string, std::string>;
}  // namespace bk

// A database of an instance as the driver knows it: its name and the file
// the catalogue names for it (mapped to a real path).
struct DbRef {
  std::string name, path;
};

// The instance operations of an engine.
class Server {
 public:
  virtual ~Server() = default;
  // A read-only server opens what is there and writes nothing: no file, no
  // database, no catalogue table is made or changed through it.
  void SetReadOnly() { read_only_ = true; }
  bool ReadOnly() const { return read_only_; }
  // Short engine name for messages.
  virtual const char* Kind() const = 0;
  // The management database holding the catalogue.
  virtual std::shared_ptr<Engine> Catalogue(std::string* err) = 0;
  // The catalogue's tables, in this engine's DDL.
  virtual const char* CatalogueSchema() const = 0;
  // Leftovers of killed runs beside a database go.
  virtual void Tidy(const DbRef& db) = 0;
  // The engine of a database, opened on first use (made when `create`).
  virtual std::shared_ptr<Engine> Open(const DbRef& db, bool create, std::string* err) = 0;
  // The engine when this process has the database open, else null.
  virtual std::shared_ptr<Engine> Peek(const DbRef& db) = 0;
  // Whether the database's storage exists.
  virtual bool Exists(const DbRef& db) = 0;
  // Takes in the file named by an attach: the database must be usable after.
  virtual bool Attach(const DbRef& db, std::string* err) = 0;
  // Removes a dropped database's storage; a detach keeps its file, holding
  // the data.
  virtual bool Remove(const DbRef& db, bool keep_file, const std::string& logfile, std::string* err) = 0;
  virtual bool Shrink(Engine& e, std::string* err) = 0;
  virtual bool Reindex(Engine& e, const std::string& table, std::string* err) = 0;
  // Drops every database of the instance (see db/instance.h).
  virtual bool DropAll(std::string* err) = 0;
  // Single-user mode: ends the sessions other programs hold on the database
  // (this process's own engine stays). The embedded engine serves one
  // program, which the single-instance mark ensures: nothing to end.
  virtual bool EndOtherSessions(const DbRef&, std::string*) { return true; }
  // Logins whose passwords the server itself keeps and checks (roles of a
  // server); the embedded engine has none and the instance keeps salted
  // hashes in its catalogue instead.
  virtual bool ChecksLogins() const { return false; }
  // Makes the login on the server with its password; `existed` is set when
  // the server had it already (the call then fails, its password unchanged).
  virtual bool CreateLogin(const std::string& name, const std::string& password, bool* existed, std::string* err) {
    (void)name, (void)password;
    *existed = false;
    return *err = "the engine keeps no logins", false;
  }
  // Whether the server accepts the password for the login (it checks it).
  // `refused` tells a refusal from a server that could not be asked.
  virtual bool CheckLogin(const std::string& name, const std::string& password, bool* refused, std::string* err) {
    (void)name, (void)password;
    *refused = false;
    return *err = "the engine keeps no logins", false;
  }
  // Writes a backup set of the database to the device (backupdev.h).
  virtual bool WriteBackup(const DbRef& db, const std::string& device, const bk::WriteOptions& o, bk::Fields* h,
                           std::string* err) = 0;
  // Loads a backup set into the database's engine.
  virtual bool LoadBackup(const std::string& device, const bk::SetInfo& set, const std::string& base_device,
                          const bk::SetInfo* base, Engine& dst, std::string* err) = 0;
  // Whether LoadBackup replaces a database in one transaction of the
  // engine's: a load cut anywhere leaves the database as it was.
  virtual bool LoadsAtomically() const { return false; }

 protected:
  bool read_only_ = false;
};

}  // namespace wpdb
