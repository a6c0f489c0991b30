// Recordset: steps a live statement into the bound buffer, or walks rows
// already read. Write modes read all rows first and write through the
// cursor's base table, keyed by its key columns (or by all read columns).
#include <algorithm>
#include <cstring>

#include "bind.h"
#include "com/object.h"
#include "win/codepage.h"
#include "database.h"
#include "sql.h"

namespace wpdb {

namespace {

class Recordset final : public wpcom::Object<Recordset, IZAMRecordset>,
                        public IZAMRecordsetAppend,
                        public IZAMRecordsetShape {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == IZAMRecordsetAppend::iid) {
      *ppv = static_cast<IZAMRecordsetAppend*>(this);
      AddRef();
      return S_OK;
    }
    if (ppv && riid == IZAMRecordsetShape::iid) {
      *ppv = static_cast<IZAMRecordsetShape*>(this);
      AddRef();
      return S_OK;
    }
    return Object::QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return Object::AddRef(); }
  ULONG Release() override { return Object::Release(); }

  HRESULT raw_Append(const void* buffer) override {
    HRESULT hr = Writable(buffer);
    if (FAILED(hr)) return hr;
    values_.clear();
    if (FAILED(hr = Load(buffer, &values_))) return hr;
    std::string err;
    if (!loader_) {
      std::vector<std::string> cols(res_->columns.begin(), res_->columns.begin() + long(bind_.size()));
      loader_ = res_->engine->Load(res_->base_table, cols, &err);
      if (!loader_) return Database::Fail(DB_E_ERRORSINCOMMAND, err);
    }
    cells_.resize(values_.size());
    for (size_t k = 0; k < values_.size(); ++k) cells_[k] = CellOf(values_[k]);
    if (!loader_->Add(cells_.data(), &err)) return LoadFailed(err);
    return S_OK;
  }
  HRESULT raw_GetColumnCount(long* count) override {
    if (!count) return E_POINTER;
    if (!open_ || !res_) return Database::Fail(E_UNEXPECTED, "the recordset is not open");
    // The server's hidden row number is no column of the table.
    long n = 0;
    for (const std::string& c : res_->columns) n += Upper(c) == "WP_ROWID" ? 0 : 1;
    *count = n;
    return S_OK;
  }
  HRESULT raw_Flush() override {
    if (!loader_) return S_OK;
    std::string err;
    bool ok = loader_->Finish(&err);
    loader_.reset();
    return ok ? S_OK : LoadFailed(err);
  }
  HRESULT raw_Open(IZAMDatabase* db, BSTR sql, long mode, long, ZAMBINDINFO* bind, long columns, long bind_bytes,
                   long* status) override {
    raw_Close();
    if (!db) return Database::Fail(E_POINTER, "no connection given");
    if (mode < 1 || mode > 4) return Database::Fail(E_INVALIDARG, "bad open mode");
    std::string err;
    if (!CheckBinding(bind, columns, bind_bytes, &err)) return Database::Fail(E_INVALIDARG, err);
    db_ = static_cast<Database*>(db);
    db_->AddRef();
    bind_.assign(bind, bind + columns);
    writable_ = mode == ZAM_OPEN_UPDATE || mode == ZAM_OPEN_UPDATE2;
    // A read counted first keeps its rows as the bound fields, not as
    // values: a live statement's stepped into them, a procedure's stored
    // as it emits them.
    const bool images = !writable_ && status && Imageable();
    ImageSink sink(*this);
    std::unique_ptr<Result> r;
    HRESULT hr = db_->Run(wp::Utf16ToCp932(std::u16string_view(sql ? sql : u"", SysStringLen(sql))), &r,
                          images ? &sink : nullptr);
    if (FAILED(hr)) return Done(hr);
    if (!r) r = std::make_unique<Result>();  // a statement without rows: an empty cursor
    if (r->columns.size() > 0 && bind_.size() > r->columns.size()) return Done(Database::Fail(DB_E_ERRORSINCOMMAND, kWider));
    res_ = std::move(r);
    if (images && res_->live) {
      if (!ReadImages(&err)) return Done(Database::Fail(DB_E_ERRORSINCOMMAND, err));
    } else if ((writable_ || status) && !res_->Materialize(&err)) {
      return Done(Database::Fail(DB_E_ERRORSINCOMMAND, err));
    }
    if (status) *status = RowCount();
    pos_ = -1;
    eof_ = !res_->live && RowCount() == 0;
    open_ = true;
    return S_OK;
  }

  HRESULT raw_MoveNext(void* buffer) override { return Fetch(pos_ + 1, buffer); }
  HRESULT raw_MoveFirst(void* buffer) override { return Fetch(0, buffer); }
  HRESULT raw_Move(long count, void* buffer) override { return Fetch(pos_ + count, buffer); }
  HRESULT raw_IsEOF(BOOL* eof) override {
    if (!eof) return E_POINTER;
    *eof = !open_ || eof_;
    return S_OK;
  }

  HRESULT raw_Insert(const void* buffer) override {
    HRESULT hr = Writable(buffer);
    if (FAILED(hr)) return hr;
    Row values;
    values.reserve(res_->columns.size());
    if (FAILED(hr = Load(buffer, &values))) return hr;
    // One prepared insert for the cursor's life: a run of inserts (an
    // import) neither builds nor prepares its text again for each row.
    if (!insert_) {
      std::string cols, marks, err;
      for (size_t k = 0; k < bind_.size(); ++k) {
        cols += (k ? ", " : "") + Quote(res_->columns[k]);
        marks += k ? ", ?" : "?";
      }
      insert_ = res_->engine->Prepare("INSERT INTO " + Quote(res_->base_table) + "(" + cols + ") VALUES(" + marks + ")",
                                      &err, nullptr, true);
      if (!insert_) return Database::Fail(DB_E_ERRORSINCOMMAND, err);
    }
    if (FAILED(hr = Run(*insert_, values))) return hr;
    values.resize(res_->columns.size());
    res_->rows.push_back(std::move(values));
    pos_ = static_cast<long>(res_->rows.size()) - 1;
    eof_ = false;
    return S_OK;
  }

  HRESULT raw_Update(const void* buffer) override {
    HRESULT hr = Writable(buffer);
    if (FAILED(hr)) return hr;
    if (!Current()) return raw_Insert(buffer);  // nothing to overwrite: the row is new
    Row values;
    if (FAILED(hr = Load(buffer, &values))) return hr;
    std::string set;
    for (size_t k = 0; k < bind_.size(); ++k) set += (k ? ", " : "") + Quote(res_->columns[k]) + " = ?";
    std::vector<Value> params = values;
    std::string where = Where(&params);
    hr = Exec("UPDATE " + Quote(res_->base_table) + " SET " + set + " WHERE " + where, params);
    if (FAILED(hr)) return hr;
    Row& row = res_->rows[size_t(pos_)];
    for (size_t k = 0; k < values.size(); ++k) row[k] = values[k];
    return S_OK;
  }

  HRESULT raw_Delete() override {
    HRESULT hr = Writable(nullptr);
    if (FAILED(hr)) return hr;
    if (!Current()) return Database::Fail(DB_E_ERRORSINCOMMAND, "there is no current row to delete");
    std::vector<Value> params;
    std::string where = Where(&params);
    hr = Exec("DELETE FROM " + Quote(res_->base_table) + " WHERE " + where, params);
    if (FAILED(hr)) return hr;
    res_->rows.erase(res_->rows.begin() + pos_);
    --pos_;
    return S_OK;
  }

  HRESULT raw_Close() override {
    images_.clear();
    image_rows_ = 0;
    loader_.reset();
    insert_.reset();
    res_.reset();
    bind_.clear();
    if (db_) db_->Release();
    db_ = nullptr;
    open_ = false;
    eof_ = true;
    pos_ = -1;
    return S_OK;
  }

  ~Recordset() { raw_Close(); }

 private:
  HRESULT Done(HRESULT hr) {
    std::string keep = wpcom::TakeErrorText();
    raw_Close();
    wpcom::SetErrorText(keep);
    return hr;
  }

  bool Current() const { return pos_ >= 0 && pos_ < static_cast<long>(res_->rows.size()); }

  long RowCount() const { return image_rows_ ? image_rows_ : static_cast<long>(res_->rows.size()); }

  // Every field a binding names is written whole by a store (so a copy of
  // the field stored once gives the caller the same bytes); a wide text of
  // one byte is written only for NULL. Fields that touch or overlap are
  // copied as one span: a packed record's row is one copy.
  bool Imageable() {
    width_ = 0;
    for (const ZAMBINDINFO& b : bind_) {
      if (b.type == DBTYPE_WSTR && b.size < 2) return false;
      width_ = std::max<size_t>(width_, size_t(b.offset) + b.size);
    }
    spans_ = BoundSpans(bind_.data(), bind_.size(), width_);
    return true;
  }

  // The remaining live rows, each stored once into a row of the bound
  // layout; the statement goes back as Materialize leaves it.
  bool ReadImages(std::string* err) {
    Stmt& st = *res_->stmt;
    Stmt::Step rc = res_->pending_row ? Stmt::kRow : st.Next();
    res_->pending_row = false;
    long n = 0;
    for (; rc == Stmt::kRow; rc = st.Next(), ++n) {
      // Room for the rows the statement holds, at once rather than by doubling.
      if (images_.size() == images_.capacity())
        images_.reserve(std::max(2 * images_.capacity(), images_.size() + size_t(1 + st.RowsAhead()) * width_));
      images_.resize(images_.size() + width_);
      Store(st, images_.data() + images_.size() - width_);
    }
    if (rc != Stmt::kDone) {
      *err = res_->engine->Error();
      images_.clear();
      res_->Release();
      return false;
    }
    res_->Release();
    image_rows_ = n;
    return true;
  }

  static constexpr const char* kWider = "the binding names more columns than the result has";

  // The rows a procedure emits, each stored as the bound fields at once.
  class ImageSink final : public RowSink {
   public:
    explicit ImageSink(Recordset& rs) : rs_(rs) {}
    bool Columns(const std::vector<std::string>& columns, std::string* err) override {
      if (!columns.empty() && rs_.bind_.size() > columns.size()) return *err = kWider, false;
      return true;
    }
    void Take(const Row& row) override { rs_.StoreImage(row); }

   private:
    Recordset& rs_;
  };
  void StoreImage(const Row& row) {
    if (images_.size() == images_.capacity()) images_.reserve(std::max(2 * images_.capacity(), 64 * width_));
    images_.resize(images_.size() + width_);
    uint8_t* buf = images_.data() + images_.size() - width_;
    for (size_t k = 0; k < bind_.size() && k < row.size(); ++k) StoreCell(bind_[k], CellOf(row[k]), buf);
    ++image_rows_;
  }

  void Store(Stmt& st, uint8_t* buf) {
    cells_.resize(bind_.size());
    st.Columns(static_cast<int>(cells_.size()), cells_.data());
    for (size_t k = 0; k < bind_.size(); ++k) StoreCell(bind_[k], cells_[k], buf);
  }

  HRESULT Fetch(long target, void* buffer) {
    if (!open_) return Database::Fail(E_UNEXPECTED, "the recordset is not open");
    auto* buf = static_cast<uint8_t*>(buffer);
    if (res_->live) {
      if (target < 0) target = -1;
      Stmt& st = *res_->stmt;
      if (target <= pos_) {  // back: from the start again
        st.Reset();
        pos_ = -1;
      }
      Stmt::Step rc = Stmt::kRow;
      while (pos_ < target) {
        rc = st.Next();
        if (rc != Stmt::kRow) break;
        ++pos_;
      }
      if (target < 0 || rc == Stmt::kDone) {
        eof_ = true;
        if (rc == Stmt::kDone) pos_ = target;
        return DB_S_ENDOFROWSET;
      }
      if (rc != Stmt::kRow) return Database::Fail(DB_E_ERRORSINCOMMAND, res_->engine->Error());
      eof_ = false;
      if (!buf) return Database::Fail(E_POINTER, "no row buffer");
      Store(st, buf);
      return S_OK;
    }
    long n = RowCount();
    if (target < 0 || target >= n) {
      pos_ = target < 0 ? -1 : n;
      eof_ = true;
      return DB_S_ENDOFROWSET;
    }
    if (!buf) return Database::Fail(E_POINTER, "no row buffer");
    pos_ = target;
    eof_ = false;
    if (image_rows_) {
      const uint8_t* image = images_.data() + size_t(pos_) * width_;
      for (const auto& [from, to] : spans_) std::memcpy(buf + from, image + from, to - from);
      return S_OK;
    }
    const Row& row = res_->rows[size_t(pos_)];
    for (size_t k = 0; k < bind_.size() && k < row.size(); ++k) StoreCell(bind_[k], CellOf(row[k]), buf);
    return S_OK;
  }

  HRESULT Writable(const void* buffer) {
    if (!open_) return Database::Fail(E_UNEXPECTED, "the recordset is not open");
    if (!writable_) return Database::Fail(DB_E_ERRORSINCOMMAND, "the recordset was opened for reading");
    if (res_->base_table.empty() || res_->columns.size() < bind_.size())
      return Database::Fail(DB_E_ERRORSINCOMMAND, "the rows of this statement cannot be written");
    (void)buffer;
    return S_OK;
  }

  // The row buffer as values; a date the engine cannot keep refuses the
  // write, as the server refuses a conversion out of range.
  HRESULT Load(const void* buffer, Row* r) {
    const auto* row = static_cast<const uint8_t*>(buffer);
    for (const ZAMBINDINFO& b : bind_) {
      r->push_back(LoadField(b, row));
      if (b.type == DBTYPE_DATE && r->back().kind == Value::Null) {
        double v;
        std::memcpy(&v, row + b.offset, 8);
        if (v != 0)
          return Database::Fail(DB_E_ERRORSINCOMMAND, "The date value of column " + std::to_string(r->size()) +
                                                          " is no date and time that can be stored (1753 to 9999).");
      }
    }
    return S_OK;
  }

  std::string Quote(const std::string& n) const { return res_->engine->QuoteName(n); }

  // The current row's key: named key columns, else every read column.
  std::string Where(std::vector<Value>* params) {
    const Row& row = res_->rows[size_t(pos_)];
    std::string w;
    auto add = [&](size_t k) {
      w += (w.empty() ? "" : " AND ") + Quote(res_->columns[k]) + res_->engine->SameAs() + "?";
      params->push_back(row[k]);
    };
    if (!res_->key.empty()) {
      for (const std::string& key : res_->key)
        for (size_t k = 0; k < res_->columns.size(); ++k)
          if (Upper(res_->columns[k]) == Upper(key)) add(k);
      return w.empty() ? "1 = 0" : w;
    }
    for (size_t k = 0; k < res_->columns.size(); ++k) add(k);
    return res_->engine->RowLocator(Quote(res_->base_table), w);
  }

  HRESULT Exec(const std::string& sql, const std::vector<Value>& params) {
    std::string err;
    std::unique_ptr<Stmt> st = res_->engine->Prepare(sql, &err);
    if (!st) return Database::Fail(DB_E_ERRORSINCOMMAND, err);
    return Run(*st, params);
  }
  // Binds the values and steps the statement to its end; the statement is
  // reset after, its bindings dropped with the values.
  HRESULT Run(Stmt& st, const std::vector<Value>& params) {
    Engine& e = *res_->engine;
    std::string err;
    bool bound = BindValues(st, params, &err);
    Stmt::Step rc = bound ? st.Next() : Stmt::kError;
    HRESULT hr = S_OK;
    if (rc != Stmt::kDone)
      hr = Database::Fail(bound && e.LastFault() == Fault::Constraint ? DB_E_INTEGRITYVIOLATION : DB_E_ERRORSINCOMMAND,
                          err.empty() ? e.Error() : err);
    st.Reset();
    return hr;
  }

  HRESULT LoadFailed(const std::string& err) {
    return Database::Fail(res_->engine->LastFault() == Fault::Constraint ? DB_E_INTEGRITYVIOLATION
                                                                         : DB_E_ERRORSINCOMMAND,
                          err);
  }

  Database* db_ = nullptr;
  std::unique_ptr<Result> res_;
  std::unique_ptr<Loader> loader_;  // the appended rows' loader, once asked for
  Row values_;
  std::unique_ptr<Stmt> insert_;  // the cursor's insert, once prepared
  std::vector<ZAMBINDINFO> bind_;
  std::vector<Cell> cells_;  // the current row's values, kept between rows
  std::vector<uint8_t> images_;  // a counted read's rows in the bound layout
  size_t width_ = 0;             // bytes of one such row
  std::vector<std::pair<size_t, size_t>> spans_;  // its bound bytes, [from, to) in order
  long image_rows_ = 0;
  long pos_ = -1;
  bool eof_ = true;
  bool open_ = false;
  bool writable_ = false;
};

}  // namespace

bool RegisterClasses() {
  static const bool done = wpcom::RegisterFactory(CLSID_ZAMDatabase, wpcom::Create<Database>) &&
                           wpcom::RegisterFactory(CLSID_ZAMRecordset, wpcom::Create<Recordset>);
  return done;
}

}  // namespace wpdb
