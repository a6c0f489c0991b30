// Connection: connection-text parsing and login, current database (USE),
// transactions on the shared engine handle, and the executor that sorts a
// statement and runs it as a procedure call, an instance statement or
// rewritten plain SQL.
#include "database.h"

#include <cctype>
#include <unistd.h>

#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <stdexcept>

#include "bind.h"
#include "sql.h"
#include "win/codepage.h"

namespace wpdb {

// What one statement needs while it runs: its UTF-8 text, its tokens and
// arguments, and date texts put in the stored form.
struct RunScratch {
  std::string utf8;
  Statement st;
  std::deque<std::string> owned;  // stable addresses: arguments point here
  size_t used = 0;                // entries of `owned` taken by this statement
  std::vector<Value> values;      // C++ procedures: the arguments as values
};

// A registered procedure with its statements split once, the cache key of
// each and, per statement, which argument each engine parameter takes.
struct ParamMap {
  std::vector<int> arg;  // per engine parameter, the argument it takes; -1: unknown name
  int unknown = 0;       // the first parameter (from 1) of unknown name; 0: none
};
struct Compiled {
  Procedure p;
  std::vector<std::string> stmts;
  std::vector<std::string> keys;
  std::vector<size_t> dates;  // the parameters that take a date-time, ascending
  std::mutex lock;
  std::vector<std::shared_ptr<const ParamMap>> maps;  // filled on first run
};
namespace {

std::atomic<long> g_next_id{1};

// Procedure names match without regard to case, looked up without a copy.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    auto up = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return up(x) < up(y); });
  }
};
std::mutex g_proc_lock;
std::atomic<uint64_t> g_proc_generation{1};  // moves on with every change of the registry
std::map<std::string, std::shared_ptr<Compiled>, NoCaseLess>& Procs() {
  static std::map<std::string, std::shared_ptr<Compiled>, NoCaseLess> m;
  return m;
}
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (size_t k = 0; k < a.size(); ++k)
    if (up(a[k]) != up(b[k])) return false;
  return true;
}
std::shared_ptr<Compiled> FindProc(std::string_view name) {
  std::lock_guard l(g_proc_lock);
  auto it = Procs().find(name);
  return it == Procs().end() ? nullptr : it->second;
}
// Splits at ';' outside quotes, brackets and comments.
std::vector<std::string> SplitStatements(const std::string& sql) {
  std::vector<std::string> out;
  std::string cur;
  char q = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (q) {
      cur += c;
      if (c == q) q = 0;
      continue;
    }
    if (c == '\'' || c == '"') q = c;
    else if (c == '[') q = ']';
    else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
      continue;
    } else if (c == ';') {
      if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
  return out;
}

// Parses "key=value;..." as an OLE DB connection text: values may be
// quoted ("..." or '...', the quote doubled inside); a key given twice is
// refused, so a value cannot bring in keys of its own.
bool ParseConnection(const std::string& s, std::map<std::string, std::string>* out, std::string* err) {
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == ';')) ++i;
    if (i >= s.size()) break;
    size_t eq = s.find('=', i);
    if (eq == std::string::npos) return *err = "bad connection text", false;
    std::string key = Upper(s.substr(i, eq - i));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    i = eq + 1;
    while (i < s.size() && s[i] == ' ') ++i;
    std::string val;
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
      char q = s[i++];
      for (;;) {
        if (i >= s.size()) return *err = "unterminated quote in the connection text", false;
        if (s[i] == q) {
          if (i + 1 < s.size() && s[i + 1] == q) {
            val += q;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        val += s[i++];
      }
      while (i < s.size() && s[i] == ' ') ++i;
      if (i < s.size() && s[i] != ';') return *err = "text after a quoted value in the connection text", false;
    } else {
      size_t end = s.find(';', i);
      val = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
      while (!val.empty() && val.back() == ' ') val.pop_back();
      i = end == std::string::npos ? s.size() : end;
    }
    static const std::map<std::string, std::string> kAlias = {
        {"SERVER", "DATA SOURCE"}, {"DATABASE", "INITIAL CATALOG"}, {"USER ID", "UID"}, {"PASSWORD", "PWD"}};
    if (auto a = kAlias.find(key); a != kAlias.end()) key = a->second;
    if (out->count(key)) return *err = "the connection text names '" + key + "' twice", false;
    (*out)[key] = val;
  }
  return true;
}

std::string InstanceName(std::string source) {
  size_t slash = source.find_last_of('\\');
  if (slash != std::string::npos) return source.substr(slash + 1);
  std::string u = Upper(source);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  if (u.empty() || u == "(LOCAL)" || u == "." || u == "LOCALHOST" || u == "127.0.0.1" || u == Upper(host))
    return "MSSQLSERVER";
  return source;
}

class Context final : public ProcContext {
 public:
  Context(Engine& e, RowSink* sink) : e_(e), sink_(sink) {}
  int64_t Exec(std::string_view sql, const std::vector<Value>& params) override {
    Run(sql, params, nullptr);
    return e_.Changes();
  }
  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params) override {
    std::vector<Row> rows;
    Run(sql, params, &rows);
    return rows;
  }
  void Return(std::vector<std::string> columns, std::vector<Row> rows) override {
    result = std::make_unique<Result>();
    result->columns = std::move(columns);
    result->rows = std::move(rows);
  }
  void Columns(std::vector<std::string> columns) override {
    std::string err;
    if (sink_ && !sink_->Columns(columns, &err)) throw std::runtime_error(err);
    result = std::make_unique<Result>();
    result->columns = std::move(columns);
  }
  void Emit(const Row& row) override {
    if (!result) throw std::runtime_error("a row emitted before its columns");
    if (sink_) sink_->Take(row);
    else result->rows.push_back(row);
  }
  std::unique_ptr<Result> result;

 private:
  // A procedure that runs one text many times (rows a batch) has it
  // rewritten and prepared once; a few texts are kept for the call. A write
  // with markers is kept by the engine, across calls: a procedure called
  // once a row prepares it once. (A write returns no row shape a later
  // change of its table could alter on the server.) So is a query with
  // markers where the engine prepares it again after a change of schema:
  // a search called once an employee then prepares once.
  void Run(std::string_view sql, const std::vector<Value>& params, std::vector<Row>* rows) {
    std::string err;
    if (!params.empty() && (KeptWrite(sql) || (e_.KeepsQueries() && KeptQuery(sql)))) {
      // One key buffer a thread: nothing here runs another procedure.
      thread_local std::string key;
      key.assign("native:");
      key.append(sql);
      Stmt* st = e_.Checkout(key, sql, &err);
      if (!st) throw std::runtime_error(err);
      const bool ok = BindInPlace(*st, params, &err) && StepAll(*st, rows);
      if (!ok && err.empty()) err = e_.Error();
      e_.Checkin(key, st);
      if (!ok) throw std::runtime_error(err);
      return;
    }
    auto it = kept_.find(sql);
    if (it == kept_.end()) {
      std::string text;
      std::unique_ptr<Stmt> st;
      if (!e_.ProcText(sql, &text, &err) || !(st = e_.Prepare(text, &err))) throw std::runtime_error(err);
      if (kept_.size() >= kKept) kept_.clear();
      it = kept_.emplace(std::string(sql), std::move(st)).first;
    }
    Stmt& st = *it->second;
    const bool ok = BindInPlace(st, params, &err) && StepAll(st, rows);
    if (!ok && err.empty()) err = e_.Error();
    st.Reset();
    if (!ok) throw std::runtime_error(err);
  }
  // The values outlive the steps here: bound without copies, in one call
  // (the engine's lock taken once for the row). Every use binds each
  // parameter before it steps, so what a kept statement still points at
  // is never read.
  static bool BindInPlace(Stmt& st, const std::vector<Value>& params, std::string* err) {
    const int n = st.ParamCount();
    if (n != static_cast<int>(params.size()))
      return *err = "the statement takes " + std::to_string(n) + " values, " + std::to_string(params.size()) + " given",
             false;
    thread_local std::vector<Arg> args;
    thread_local std::vector<int> map;
    args.resize(size_t(n));
    for (int k = static_cast<int>(map.size()); k < n; ++k) map.push_back(k);
    for (size_t k = 0; k < size_t(n); ++k) {
      const Value& v = params[k];
      args[k].kind = v.kind, args[k].i = v.i, args[k].d = v.d, args[k].s = v.s;
    }
    int failed = 0;
    return st.BindArgs(map.data(), n, args.data(), false, &failed, err);
  }
  static std::string Head(std::string_view sql) {
    const size_t b = sql.find_first_not_of(" \t\r\n");
    std::string head;
    for (size_t i = b; b != std::string_view::npos && i < sql.size() && i < b + 6; ++i)
      head += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    return head;
  }
  static bool KeptWrite(std::string_view sql) {
    const std::string head = Head(sql);
    return head == "INSERT" || head == "UPDATE" || head == "DELETE";
  }
  static bool KeptQuery(std::string_view sql) { return Head(sql) == "SELECT"; }
  static constexpr size_t kKept = 16;
  Engine& e_;
  RowSink* sink_;
  std::map<std::string, std::unique_ptr<Stmt>, std::less<>> kept_;
};

// `err`, when given, says what failed; else the engine's last message.
HRESULT EngineFailure(Engine& e, const std::string& err = {}) {
  const Fault f = e.LastFault();
  HRESULT hr = f == Fault::Constraint ? DB_E_INTEGRITYVIOLATION : f == Fault::NoTable ? DB_E_NOTABLE : DB_E_ERRORSINCOMMAND;
  return Database::Fail(hr, err.empty() ? e.Error() : err);
}

}  // namespace

namespace {
int g_procs_kept = 0;  // live ProceduresKept, under g_proc_lock

// The first body of each name registered while a registry is kept: a
// library that registers its own during a test, which then replaces one,
// gets its own back when the test ends, not the test's stand-in.
std::map<std::string, std::shared_ptr<Compiled>>& AddedWhileKept() {
  static std::map<std::string, std::shared_ptr<Compiled>> added;
  return added;
}

std::set<std::string>& TwiceRegistered() {
  static std::set<std::string> names;
  return names;
}

// A native body cannot be compared: two registrations of one are two bodies.
bool SameBody(const Procedure& a, const Procedure& b) {
  return !a.native && !b.native && a.params == b.params && a.sql == b.sql && a.dates == b.dates &&
         a.base_table == b.base_table && a.key == b.key && a.variadic == b.variadic;
}
}  // namespace

void RegisterProcedure(Procedure p) {
  std::string key = Upper(p.name);
  auto c = std::make_shared<Compiled>();
  c->stmts = SplitStatements(p.sql);
  for (size_t k = 0; k < c->stmts.size(); ++k) c->keys.push_back(key + "#" + std::to_string(k));
  c->maps.resize(c->stmts.size());
  for (size_t j = 0; j < p.params.size(); ++j)
    for (const std::string& d : p.dates)
      if (Upper(p.params[j]) == Upper(d)) {
        c->dates.push_back(j);
        break;
      }
  c->p = std::move(p);
  std::lock_guard l(g_proc_lock);
  auto& slot = Procs()[key];
  // Outside a test's kept registry, a second body for a name is two owners
  // of one procedure: whichever registers last would win.
  if (slot && g_procs_kept == 0 && !SameBody(slot->p, c->p)) TwiceRegistered().insert(key);
  if (!slot && g_procs_kept > 0) AddedWhileKept().emplace(key, c);
  slot = std::move(c);
  ++g_proc_generation;
}

std::vector<std::string> ProceduresRegisteredTwice() {
  std::lock_guard l(g_proc_lock);
  return {TwiceRegistered().begin(), TwiceRegistered().end()};
}

void RegisterSqlProcedure(const char* name, std::vector<std::string> params, std::string sql,
                          std::vector<std::string> dates) {
  Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.sql = std::move(sql);
  p.dates = std::move(dates);
  RegisterProcedure(std::move(p));
}

void RegisterNativeProcedure(const char* name, std::vector<std::string> params, NativeProc body, bool variadic) {
  Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.native = std::move(body);
  p.variadic = variadic;
  RegisterProcedure(std::move(p));
}

bool UnregisterProcedure(std::string_view name) {
  std::lock_guard l(g_proc_lock);
  ++g_proc_generation;
  return Procs().erase(Upper(name)) > 0;
}

struct ProceduresKept::Kept {
  std::map<std::string, std::shared_ptr<Compiled>, NoCaseLess> procs;
};

ProceduresKept::ProceduresKept() : kept_(new Kept) {
  std::lock_guard l(g_proc_lock);
  kept_->procs = Procs();
  ++g_procs_kept;
}

ProceduresKept::~ProceduresKept() {
  std::lock_guard l(g_proc_lock);
  --g_procs_kept;
  for (const auto& [name, c] : kept_->procs) Procs()[name] = c;
  for (const auto& [name, c] : AddedWhileKept())
    if (!kept_->procs.count(name)) Procs()[name] = c;
  if (g_procs_kept == 0) AddedWhileKept().clear();
  ++g_proc_generation;
}

// ---- Result

Result::~Result() { Release(); }

void Result::Release() {
  if (stmt) {
    if (!cache_key.empty() && engine) engine->Checkin(cache_key, stmt);
    else delete stmt;
    stmt = nullptr;
    if (engine) --engine->busy;
  }
  live = false;
}

bool Result::Materialize(std::string* err) {
  if (!live) return true;
  Stmt::Step rc = Stmt::kRow;
  if (pending_row) {
    pending_row = false;
  } else {
    rc = stmt->Next();
  }
  int n = stmt->ColumnCount();
  std::vector<Cell> cells;
  while (rc == Stmt::kRow) {
    rows.push_back(RowValues(*stmt, n, &cells));
    rc = stmt->Next();
  }
  if (rc != Stmt::kDone) {
    *err = engine->Error();
    Release();
    return false;
  }
  Release();
  return true;
}

// ---- Database

Database::Database() : token_(std::to_string(getpid()) + ":" + std::to_string(g_next_id++)) {}

Database::~Database() { raw_Close(); }

HRESULT Database::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IZAMDatabase::iid) {
    *ppv = static_cast<IZAMDatabase*>(this);
    AddRef();
    return S_OK;
  }
  if (riid == IZAMDatabaseNarrow::iid) {
    *ppv = static_cast<IZAMDatabaseNarrow*>(this);
    AddRef();
    return S_OK;
  }
  if (riid == IZAMDatabaseCall::iid) {
    *ppv = static_cast<IZAMDatabaseCall*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG Database::Release() {
  ULONG r = --refs_;
  if (r == 0) delete this;
  return r;
}

HRESULT Database::Fail(HRESULT hr, const std::string& utf8) {
  wpcom::SetErrorText(wp::Utf8ToCp932(utf8));
  return hr;
}

HRESULT Database::raw_Open(BSTR connection) {
  if (open_) return Fail(E_UNEXPECTED, "the connection is already open");
  std::string text = wp::Utf16ToUtf8(std::u16string_view(connection ? connection : u"", SysStringLen(connection)));
  std::map<std::string, std::string> kv;
  std::string err;
  if (!ParseConnection(text, &kv, &err)) return Fail(E_INVALIDARG, err);
  if (kv.count("PROVIDER") && Upper(kv["PROVIDER"]).rfind("SQLOLEDB", 0) != 0 && Upper(kv["PROVIDER"]).rfind("SQLNCLI", 0) != 0)
    return Fail(E_INVALIDARG, "unknown provider " + kv["PROVIDER"]);
  // A source of a conversion asks to be read only: nothing of its instance
  // is made or written.
  const bool read_only = Upper(kv["APPLICATIONINTENT"]) == "READONLY";
  auto inst = Instance::Get(InstanceName(kv["DATA SOURCE"]), &err, read_only);
  if (!inst) return Fail(E_FAIL, err);
  bool admin = false;
  if (!inst->Login(kv["UID"], kv["PWD"], &admin, &err)) return Fail(DB_E_ERRORSOCCURRED, err);
  inst_ = inst;
  sysadmin_ = admin;
  std::string catalog = kv.count("INITIAL CATALOG") && !kv["INITIAL CATALOG"].empty() ? kv["INITIAL CATALOG"] : "master";
  HRESULT hr = Enter(catalog);
  if (FAILED(hr)) {
    inst_.reset();
    return hr == DB_E_ERRORSINCOMMAND ? DB_E_ERRORSOCCURRED : hr;
  }
  conn_text_ = wp::Utf8ToCp932(text);
  open_ = true;
  return S_OK;
}

HRESULT Database::Enter(const std::string& name) {
  std::string err;
  std::string u = Upper(name);
  std::shared_ptr<Engine> e;
  std::string canonical = name;
  if (u == "MASTER" || u == "MSDB" || u == "TEMPDB") {
    e = inst_->catalogue();
    canonical = u == "MSDB" ? "msdb" : "master";
  } else {
    Instance::Db db;
    if (!inst_->Find(name, &db)) return Fail(DB_E_ERRORSINCOMMAND, "Database '" + name + "' does not exist.");
    if (!inst_->Admit(db.name, token_, &err)) return Fail(DB_E_ERRORSINCOMMAND, err);
    e = inst_->server().Open(db.ref(), false, &err);
    if (!e) {
      inst_->Leave(db.name, token_);
      return Fail(DB_E_ERRORSINCOMMAND, err);
    }
    canonical = db.name;
  }
  if (!current_.empty() && Upper(current_) != Upper(canonical)) inst_->Leave(current_, token_);
  eng_ = e;
  current_ = canonical;
  TrackConnection(token_, current_);
  return S_OK;
}

HRESULT Database::raw_Close() {
  if (!open_) return S_OK;
  std::string err;
  if (own_txn_ > 0 && txn_ && txn_->depth > 0) txn_->Rollback(&err);
  own_txn_ = 0;
  txn_.reset();
  if (inst_ && !current_.empty()) inst_->Leave(current_, token_);
  ForgetConnection(token_);
  eng_.reset();
  inst_.reset();
  current_.clear();
  open_ = false;
  return S_OK;
}

HRESULT Database::raw_BeginTrans(long) {
  if (!open_) return Fail(E_UNEXPECTED, "the connection is not open");
  std::string err;
  if (own_txn_ > 0 && txn_ != eng_) return Fail(DB_E_ERRORSINCOMMAND, "a transaction is open on another database");
  if (!eng_->Begin(&err)) return EngineFailure(*eng_);
  txn_ = eng_;
  ++own_txn_;
  return S_OK;
}

HRESULT Database::raw_CommitTrans() {
  if (!open_) return Fail(E_UNEXPECTED, "the connection is not open");
  std::shared_ptr<Engine> e = txn_ ? txn_ : eng_;
  std::string err;
  if (e->depth == 0) return Fail(DB_E_ERRORSINCOMMAND, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  if (!e->Commit(&err)) return Fail(DB_E_ERRORSINCOMMAND, err);
  if (own_txn_ > 0 && --own_txn_ == 0) txn_.reset();
  return S_OK;
}

HRESULT Database::raw_RollbackTrans() {
  if (!open_) return Fail(E_UNEXPECTED, "the connection is not open");
  std::shared_ptr<Engine> e = txn_ ? txn_ : eng_;
  std::string err;
  if (e->depth == 0) return Fail(DB_E_ERRORSINCOMMAND, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  if (!e->Rollback(&err)) return Fail(DB_E_ERRORSINCOMMAND, err);
  own_txn_ = 0;
  txn_.reset();
  return S_OK;
}

HRESULT Database::raw_GetTransCount(long* count) {
  if (!count) return E_POINTER;
  *count = open_ ? (txn_ ? txn_->depth : eng_->depth) : 0;
  return S_OK;
}

HRESULT Database::raw_GetConnectionString(BSTR* connection) {
  if (!connection) return E_POINTER;
  std::u16string w = wp::Cp932ToUtf16(conn_text_);
  *connection = SysAllocStringLen(w.data(), UINT(w.size()));
  return S_OK;
}

HRESULT Database::raw_CreateNewObject(IZAMDatabase** db) {
  if (!db) return E_POINTER;
  *db = new Database;
  return S_OK;
}

HRESULT Database::raw_Execute(BSTR sql, long, long) {
  return Run(wp::Utf16ToCp932(std::u16string_view(sql ? sql : u"", SysStringLen(sql))), nullptr);
}

HRESULT Database::raw_ExecuteNarrow(const char* cp932, long, long) {
  return Run(cp932 ? std::string_view(cp932) : std::string_view(), nullptr);
}

HRESULT Database::CallProc(RunScratch& sc, std::unique_ptr<Result>* out, bool typed, RowSink* sink) {
  Statement& s = sc.st;
  // The procedure of the last call is taken again while the registry stands.
  uint64_t gen = g_proc_generation.load(std::memory_order_acquire);
  if (!last_proc_ || last_gen_ != gen || !SameName(last_proc_->p.name, s.name)) {
    last_proc_ = FindProc(s.name);
    last_gen_ = gen;
    last_maps_.clear();
  }
  std::shared_ptr<Compiled> compiled = last_proc_;
  if (!compiled) return Fail(DB_E_ERRORSINCOMMAND, "Could not find stored procedure '" + s.name + "'.");
  const Procedure* proc = &compiled->p;
  std::vector<Arg>& args = s.call_args;
  if (proc->variadic ? args.size() > proc->params.size() : args.size() != proc->params.size())
    return Fail(DB_E_ERRORSINCOMMAND, "Procedure '" + proc->name + "' expects " + std::to_string(proc->params.size()) +
                                          " arguments, " + std::to_string(args.size()) + " were given.");
  // Text for a date-time parameter is put in the stored form; text that is
  // no date is refused, as the server refuses a conversion that fails.
  sc.used = 0;
  for (size_t j : compiled->dates) {
    if (j >= args.size()) break;
    Arg& a = args[j];
    if (a.kind != Value::Text || a.s.empty() || StoredDateValid(a.s)) continue;
    std::string c;
    if (!CanonicalDate(a.s, &c, false))
      return Fail(DB_E_ERRORSINCOMMAND, proc->name + ": '" + std::string(a.s) + "' for @" + proc->params[j] +
                                            " is no date and time that can be stored (1753 to 9999).");
    if (sc.used == sc.owned.size()) sc.owned.emplace_back();
    std::string& keep = sc.owned[sc.used++];
    keep = std::move(c);
    a.s = keep;
  }
  Engine& e = *eng_;
  if (proc->native) {
    std::vector<Value>& values = sc.values;
    if (!typed) values.resize(args.size());
    for (size_t j = 0; j < args.size(); ++j) {
      const Arg& a = args[j];
      Value& v = values[j];
      // Typed arguments are views of these values already, but for a date
      // put in the stored form.
      if (typed && a.s.data() == v.s.data() && a.s.size() == v.s.size()) continue;
      v.kind = a.kind, v.i = a.i, v.d = a.d;
      v.s.assign(a.s.data() ? a.s.data() : "", a.s.size());
    }
    Context ctx(e, sink);
    try {
      proc->native(ctx, values);
    } catch (const std::exception& ex) {
      return Fail(DB_E_ERRORSINCOMMAND, proc->name + ": " + ex.what());
    }
    if (out && ctx.result) {
      ctx.result->base_table = proc->base_table;
      ctx.result->key = proc->key;
      ctx.result->engine = eng_;
      *out = std::move(ctx.result);
    }
    return S_OK;
  }
  // SQL form: each statement from the engine's cache, parameters bound by name.
  std::vector<std::shared_ptr<const ParamMap>> maps_held;  // maps not kept in last_maps_
  for (size_t index = 0; index < compiled->stmts.size(); ++index) {
    const std::string& key = compiled->keys[index];
    std::string err;
    Stmt* st = e.Checkout(key, compiled->stmts[index], &err);
    if (!st) return EngineFailure(e, err);
    int n = st->ParamCount();
    // The map of the last call's procedure is kept here, without the lock.
    const ParamMap* map = index < last_maps_.size() ? last_maps_[index].get() : nullptr;
    if (!map || map->arg.size() != size_t(n)) {
      std::shared_ptr<const ParamMap> shared;
      {
        std::lock_guard l(compiled->lock);
        shared = compiled->maps[index];
        if (!shared || shared->arg.size() != size_t(n)) {
          auto m = std::make_shared<ParamMap>();
          m->arg.assign(size_t(n), -1);
          for (int k = 1; k <= n; ++k) {
            const char* pn = st->ParamName(k);
            if (pn && (pn[0] == '@' || pn[0] == ':' || pn[0] == '$'))
              for (size_t j = 0; j < proc->params.size(); ++j)
                if (Upper(proc->params[j]) == Upper(pn + 1)) m->arg[size_t(k - 1)] = int(j);
            if (m->arg[size_t(k - 1)] < 0 && !m->unknown) m->unknown = k;
          }
          compiled->maps[index] = shared = std::move(m);
        }
      }
      if (compiled == last_proc_) {
        if (last_maps_.size() <= index) last_maps_.resize(index + 1);
        last_maps_[index] = shared;
      }
      map = shared.get();
      maps_held.push_back(std::move(shared));
    }
    bool last = index + 1 == compiled->stmts.size();
    bool live = last && st->ColumnCount() > 0 && out;
    // Text is bound in place while the statement runs here; a statement
    // that outlives this call keeps its own copy.
    if (map->unknown) {
      const char* pn = st->ParamName(map->unknown);
      std::string name = pn ? pn : "?";
      e.Checkin(key, st);
      return Fail(DB_E_ERRORSINCOMMAND, proc->name + ": unknown parameter " + name);
    }
    int failed = 0;
    if (!st->BindArgs(map->arg.data(), n, args.data(), live, &failed, &err)) {
      e.Checkin(key, st);
      return Fail(DB_E_ERRORSINCOMMAND, proc->name + ": " + err);
    }
    if (live) {
      auto r = std::make_unique<Result>();
      r->engine = eng_;
      r->stmt = st;
      r->cache_key = key;
      r->live = true;
      ++e.busy;
      for (int k = 0; k < st->ColumnCount(); ++k) r->columns.push_back(st->ColumnName(k));
      r->base_table = proc->base_table;
      r->key = proc->key;
      *out = std::move(r);
      return S_OK;
    }
    Stmt::Step rc;
    while ((rc = st->Next()) == Stmt::kRow) {
    }
    if (rc != Stmt::kDone) {
      HRESULT hr = EngineFailure(e);
      e.Checkin(key, st);
      return hr;
    }
    e.Checkin(key, st);
  }
  return S_OK;
}

HRESULT Database::Usable() {
  if (!open_) return Fail(E_UNEXPECTED, "the connection is not open");
  if (TurnedOut(token_, &turn_outs_seen_)) {  // by a switch to single-user mode
    current_.clear();
    Enter("master");
    return Fail(DB_E_ERRORSINCOMMAND, "The connection was closed because the database was set to single-user mode.");
  }
  return S_OK;
}

HRESULT Database::raw_CallNarrow(const char* proc, const Value* args, long count) {
  if (!proc || count < 0 || (count && !args)) return E_POINTER;
  if (HRESULT hr = Usable(); FAILED(hr)) return hr;
  std::unique_ptr<RunScratch> sc = std::move(scratch_);
  if (!sc) sc = std::make_unique<RunScratch>();
  // The arguments as the parser leaves them, held as the values a C++
  // procedure takes (texts with double-byte characters in UTF-8), each
  // argument a view of its value.
  Statement& s = sc->st;
  s.kind = Kind::Call;
  s.name.assign(proc);
  std::vector<Arg>& a = s.call_args;
  std::vector<Value>& values = sc->values;
  a.resize(size_t(count));
  values.resize(size_t(count));
  for (size_t j = 0; j < size_t(count); ++j) {
    const Value& v = args[j];
    Value& d = values[j];
    d.kind = v.kind, d.i = v.i, d.d = v.d;
    if (v.kind == Value::Text && HasHighByte(v.s)) {
      d.s.resize(3 * v.s.size());
      d.s.resize(Cp932ToUtf8At(v.s, d.s.data()));
    } else if (v.kind == Value::Text || v.kind == Value::Blob) {
      d.s.assign(v.s);
    } else {
      d.s.clear();
    }
    a[j].kind = d.kind, a[j].i = d.i, a[j].d = d.d, a[j].s = d.s;
  }
  HRESULT hr = CallProc(*sc, nullptr, true);
  scratch_ = std::move(sc);
  return hr;
}

HRESULT Database::Run(std::string_view cp932, std::unique_ptr<Result>* out, RowSink* sink) {
  if (HRESULT hr = Usable(); FAILED(hr)) return hr;
  // A statement run from inside another one gets buffers of its own.
  std::unique_ptr<RunScratch> sc = std::move(scratch_);
  if (!sc) sc = std::make_unique<RunScratch>();
  HRESULT hr = RunIn(*sc, cp932, out, sink);
  scratch_ = std::move(sc);
  return hr;
}

HRESULT Database::RunIn(RunScratch& sc, std::string_view cp932, std::unique_ptr<Result>* out, RowSink* sink) {
  Statement& s = sc.st;
  // A procedure call is parsed as it came, in CP932, only its texts with
  // double-byte characters converted; anything else, or a call the quick
  // parser leaves, is converted whole and sorted.
  s.tokens.text.assign(cp932.data(), cp932.size());
  if (ParseCallInPlace(&s, &sc.utf8)) return CallProc(sc, out, false, sink);
  Cp932ToUtf8Into(cp932, &sc.utf8);
  const std::string& utf8 = sc.utf8;
  std::string err;
  if (!SortInto(utf8, &s, &err)) return Fail(DB_E_ERRORSINCOMMAND, err);
  switch (s.kind) {
    case Kind::Call: return CallProc(sc, out, false, sink);
    case Kind::Use: return Enter(s.name);
    case Kind::Plain: break;
    default: {
      if (own_txn_ > 0 || (eng_ && eng_->depth > 0))
        return Fail(DB_E_ERRORSINCOMMAND, "This statement is not allowed within a transaction.");
      HRESULT hr;
      if (!inst_->Run(s, token_, current_, sysadmin_, out, &hr, &err)) return Fail(hr, err);
      return S_OK;
    }
  }
  std::string sql;
  Engine& e = *eng_;
  if (!e.Rewrite(utf8, &sql, &err)) return Fail(DB_E_ERRORSINCOMMAND, err);
  bool more = false;
  std::unique_ptr<Stmt> st = e.Prepare(sql, &err, &more);
  if (!st) return EngineFailure(e, err);
  if (more) return Fail(DB_E_ERRORSINCOMMAND, "only one statement may be sent at a time");
  if (st->ColumnCount() > 0 && out) {
    auto r = std::make_unique<Result>();
    r->engine = eng_;
    ++e.busy;
    for (int k = 0; k < st->ColumnCount(); ++k) r->columns.push_back(st->ColumnName(k));
    if (const char* t = st->BaseTable()) r->base_table = t;
    r->stmt = st.release();
    r->live = true;
    *out = std::move(r);
    return S_OK;
  }
  Stmt::Step rc;
  while ((rc = st->Next()) == Stmt::kRow) {
  }
  st.reset();
  if (rc != Stmt::kDone) return EngineFailure(e);
  std::string u = Upper(sql.substr(0, 12));
  if (u.rfind("CREATE", 0) == 0 || u.rfind("ALTER", 0) == 0 || u.rfind("DROP", 0) == 0) e.SchemaChanged();
  return S_OK;
}

HRESULT Database::raw_OpenRecordset(BSTR sql, long option, long, IZAMRecordset** rs, ZAMBINDINFO* bind,
                                    long columns, long bind_bytes, long* rows) {
  if (!rs) return E_POINTER;
  *rs = nullptr;
  IZAMRecordset* r = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                reinterpret_cast<void**>(&r));
  if (FAILED(hr)) return hr;
  hr = r->raw_Open(this, sql, option == 4 ? ZAM_OPEN_LIST : ZAM_OPEN_READ, 0, bind, columns, bind_bytes, rows);
  if (FAILED(hr)) {
    std::string keep = wpcom::TakeErrorText();
    r->Release();
    wpcom::SetErrorText(keep);
    return hr;
  }
  *rs = r;
  return S_OK;
}

}  // namespace wpdb
