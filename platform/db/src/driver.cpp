// What every driver shares: the per-engine statement cache and the
// helpers that run statements with positional values.
#include "driver.h"

#include "sql.h"

namespace wpdb {

Engine::~Engine() = default;

namespace {
class InsertLoader final : public Loader {
 public:
  InsertLoader(Engine& e, std::unique_ptr<Stmt> st, int n) : e_(e), st_(std::move(st)), n_(n) {}
  bool Add(const Cell* cells, std::string* err) override {
    for (int k = 0; k < n_; ++k)
      if (!st_->Bind(k + 1, cells[k], false, err)) return false;
    Stmt::Step rc = st_->Next();
    st_->Reset();
    return rc == Stmt::kDone || (*err = e_.Error(), false);
  }
  bool Finish(std::string*) override { return true; }

 private:
  Engine& e_;
  std::unique_ptr<Stmt> st_;
  int n_;
};
}  // namespace

std::unique_ptr<Loader> Engine::Load(const std::string& table, const std::vector<std::string>& cols,
                                     std::string* err) {
  std::string names, marks;
  for (size_t k = 0; k < cols.size(); ++k) {
    names += (k ? ", " : "") + QuoteName(cols[k]);
    marks += k ? ", ?" : "?";
  }
  std::unique_ptr<Stmt> st = Prepare("INSERT INTO " + QuoteName(table) + "(" + names + ") VALUES(" + marks + ")", err,
                                     nullptr, true);
  if (!st) return nullptr;
  return std::make_unique<InsertLoader>(*this, std::move(st), int(cols.size()));
}

bool Stmt::BindArgs(const int* map, int n, const Arg* args, bool copy, int* failed, std::string* err) {
  for (int k = 1; k <= n; ++k) {
    const Arg& v = args[map[k - 1]];
    if (!Bind(k, Cell{v.kind, v.i, v.d, v.s.data(), v.s.size()}, copy, err)) return *failed = k, false;
  }
  return true;
}

Stmt* Engine::Checkout(std::string_view key, std::string_view sql, std::string* err) {
  auto it = cache_.find(key);
  if (it != cache_.end() && !it->second.empty()) {
    Stmt* s = it->second.back().release();
    it->second.pop_back();
    return s;
  }
  std::string text;
  if (!ProcText(sql, &text, err)) return nullptr;
  return Prepare(text, err, nullptr, true).release();
}

void Engine::Checkin(std::string_view key, Stmt* st) {
  // The bindings stay: every use binds each parameter before it steps.
  std::unique_ptr<Stmt> keep(st);
  keep->Reset();
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    // Texts built with their values are all different: a bound keeps them
    // from filling the cache (and the server with prepared statements).
    if (cache_.size() >= kCachedTexts) return;
    it = cache_.emplace(std::string(key), std::vector<std::unique_ptr<Stmt>>()).first;
  }
  if (it->second.size() < 4) it->second.push_back(std::move(keep));
}

bool BindValues(Stmt& st, const std::vector<Value>& params, std::string* err) {
  int n = st.ParamCount();
  if (n != static_cast<int>(params.size()))
    return *err = "the statement takes " + std::to_string(n) + " values, " + std::to_string(params.size()) + " given",
           false;
  for (int k = 0; k < n; ++k)
    if (!st.Bind(k + 1, CellOf(params[size_t(k)]), true, err)) return false;
  return true;
}

Row RowValues(Stmt& st, int n, std::vector<Cell>* cells) {
  cells->resize(size_t(n));
  st.Columns(n, cells->data());  // the handle's lock once a row, not once a column
  Row r(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const Cell& c = (*cells)[size_t(k)];
    Value& v = r[size_t(k)];
    v.kind = c.kind, v.i = c.i, v.d = c.d;
    if (c.kind == Value::Text || c.kind == Value::Blob) v.s.assign(c.p ? c.p : "", c.n);
  }
  return r;
}

bool StepAll(Stmt& st, std::vector<Row>* out) {
  Stmt::Step rc;
  std::vector<Cell> cells;
  while ((rc = st.Next()) == Stmt::kRow)
    if (out) out->push_back(RowValues(st, st.ColumnCount(), &cells));
  return rc == Stmt::kDone;
}

bool RunQuery(Engine& e, std::string_view sql, const std::vector<Value>& args, std::vector<Row>* out,
              std::string* err) {
  std::unique_ptr<Stmt> st = e.Prepare(sql, err);
  if (!st || !BindValues(*st, args, err)) return false;
  if (!StepAll(*st, out)) return *err = e.Error(), false;
  return true;
}

}  // namespace wpdb
