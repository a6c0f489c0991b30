// The import command object and the table accessor of the export file's
// import. Prepare reads the table and column names of our own insert text
// (names only: identifiers, checked), opens a write cursor on that table
// through the database component and binds the accessor's record to it;
// each Execute converts the record into the cursor's row (a date's text
// back into a date) and appends it, the engine writing the rows in
// batches; End writes the rest and reports a failure of any of them.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ExpCatalogue.h"
#include "ZAMImportCmd.h"
#include "com/object.h"
#include "win/codepage.h"
#include "win/oledate.h"

namespace core {
namespace {

// Turns a caller's record buffer into rows appended to a database table. The accessor remembers
// where the record lies and how its columns are laid out; the command reads both directly. Prepare
// must follow the accessor's Initialize and builds a second, packed row layout. Execute then
// copies the record's present contents into that row, so the caller refills the same buffer
// between calls. End flushes the appended rows and lets go of the cursor and accessor, after which
// Execute is refused until the next Prepare.
class TableAccessor final : public wpcom::Object<TableAccessor, IZAMTableAccessor> {
 public:
  HRESULT raw_Initialize(void* record, long size, const ZAMBINDINFO* bind, long columns, long bindBytes) override {
    if (!record || !bind || size <= 0 || columns <= 0 || bindBytes != columns * 8) return E_INVALIDARG;
    // Columns must be non-empty and end inside the record: in a 40-byte record, offset 24 with
    // size 20 ends at 44 and is refused. Execute copies by these numbers without checking again.
    for (long i = 0; i < columns; ++i)
      if (bind[i].size == 0 || static_cast<long>(bind[i].offset) + static_cast<long>(bind[i].size) > size)
        return E_INVALIDARG;
    // Only the pointer is kept, so the buffer must outlive its use by the command; the bindings
    // below are copied.
    record_ = static_cast<unsigned char*>(record);
    size_ = size;
    bind_.assign(bind, bind + columns);
    return S_OK;
  }
  unsigned char* record_ = nullptr;
  long size_ = 0;
  std::vector<ZAMBINDINFO> bind_;
};

// Skips blanks, then takes letters, digits and underscores. Quotes, dots and brackets end the
// word, so the names that later go into the select text hold nothing else.
bool Word(const std::string& s, size_t* at, std::string* out) {
  while (*at < s.size() && std::isspace(static_cast<unsigned char>(s[*at]))) ++*at;
  size_t b = *at;
  while (*at < s.size() && (std::isalnum(static_cast<unsigned char>(s[*at])) || s[*at] == '_')) ++*at;
  *out = s.substr(b, *at - b);
  return !out->empty();
}

// Moves past the character only on a match, so a caller can test for a comma and then for a
// closing bracket at the same place.
bool Punct(const std::string& s, size_t* at, char c) {
  while (*at < s.size() && std::isspace(static_cast<unsigned char>(s[*at]))) ++*at;
  if (*at < s.size() && s[*at] == c) return ++*at, true;
  return false;
}

// The keyword must be given in lower case, as only the statement's letters are lowered. A
// mismatched word is still consumed, so the parse cannot try another one there.
bool Keyword(const std::string& s, size_t* at, const char* kw) {
  std::string w;
  if (!Word(s, at, &w) || w.size() != std::strlen(kw)) return false;
  for (size_t i = 0; i < w.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(w[i])) != kw[i]) return false;
  return true;
}

// "insert into T (a, b) values (?, ?)" into its table and column names.
bool ParseInsert(const std::string& s, std::string* table, std::vector<std::string>* cols, size_t* marks) {
  size_t at = 0;
  if (!Keyword(s, &at, "insert") || !Keyword(s, &at, "into") || !Word(s, &at, table)) return false;
  cols->clear();
  // The column list is optional; without it cols stays empty and Prepare takes the names from the
  // catalogue.
  if (Punct(s, &at, '(')) {
    do {
      std::string c;
      if (!Word(s, &at, &c)) return false;
      cols->push_back(c);
    } while (Punct(s, &at, ','));
    if (!Punct(s, &at, ')')) return false;
  }
  if (!Keyword(s, &at, "values") || !Punct(s, &at, '(')) return false;
  *marks = 0;
  do {
    if (!Punct(s, &at, '?')) return false;
    ++*marks;
  } while (Punct(s, &at, ','));
  if (!Punct(s, &at, ')')) return false;
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  // Anything but blanks after the last bracket fails the parse, even a semicolon.
  return at == s.size();
}

// Holds counted references to the cursor, its append interface and the accessor, and releases them
// in raw_End.
class ImportCommand final : public wpcom::Object<ImportCommand, IZAMImportCommand> {
 public:
  HRESULT raw_Prepare(IZAMDatabase* db, BSTR sql, IZAMTableAccessor* accessor, long) override {
    // A command may be prepared again, so the rows and references of an earlier insert are dealt
    // with first.
    raw_End();
    // Another implementation of the interface is refused, because the record and bindings are read
    // from the class's own fields.
    auto* acc = dynamic_cast<TableAccessor*>(accessor);
    if (!db || !acc || !acc->record_) return Fail(E_POINTER, "no connection or no initialised accessor");
    // A null statement has length zero and becomes an empty text, which the parse then refuses.
    std::string text = wp::Utf16ToCp932(std::u16string_view(sql ? sql : u"", SysStringLen(sql)));
    std::string table;
    std::vector<std::string> cols;
    size_t marks = 0;
    if (!ParseInsert(text, &table, &cols, &marks)) return Fail(DB_E_ERRORSINCOMMAND, "not an insert of parameters");
    const size_t n = acc->bind_.size();
    if (marks != n || (!cols.empty() && cols.size() != n))
      return Fail(DB_E_ERRORSINCOMMAND, "the insert does not name one parameter per bound column");
    const expcat::Layout* layout = nullptr;
    size_t count = 0;
    const expcat::Layout* const* all = expcat::Current(&count);
    for (size_t i = 0; i < count && !layout; ++i)
      if (table == all[i]->table) layout = all[i];
    // Names come from the layout in its own order, prefixed with the table: table T with column a
    // gives T_a. The record's columns must therefore follow that same order.
    if (cols.empty()) {
      if (!layout || layout->columnCount != n) return Fail(DB_E_ERRORSINCOMMAND, "the insert names no columns");
      for (uint32_t i = 0; i < n; ++i) cols.push_back(table + "_" + layout->columns[i].name);
    }
    // The cursor's row: the record, with each date column as a date.
    rowBind_.clear();
    uint32_t at = 0;
    // Packs the columns without gaps. A 4-byte number, a 20-byte date text and a 10-byte text take
    // offsets 0, 4 and 12, giving a row of 22 bytes, since the date shrinks to 8.
    for (size_t i = 0; i < n; ++i) {
      ZAMBINDINFO b = acc->bind_[i];
      bool date = b.type == DBTYPE_DATE;
      // A date text has the same type as other texts, so a 20-byte width only makes it a candidate
      // and the catalogue decides.
      if (!date && b.type == DBTYPE_STR && b.size == 20) date = expcat::IsDateColumn(table, cols[i]);
      if (date) b.type = DBTYPE_DATE;
      uint32_t width = date ? 8 : b.size;
      rowBind_.push_back({static_cast<uint16_t>(at), b.type, width});
      at += width;
    }
    row_.assign(at, 0);
    select_ = "select ";
    for (size_t i = 0; i < n; ++i) select_ += (i ? "," : "") + cols[i];
    // The condition matches no row, so the cursor opens on the right columns without fetching
    // existing data.
    select_ += " from " + table + " where 1 = 0";
    IZAMRecordset* rs = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                  reinterpret_cast<void**>(&rs));
    if (FAILED(hr) || !rs) return FAILED(hr) ? hr : E_NOINTERFACE;
    // Both are set before OpenCursor, which uses them, and raw_End can then clean up if it fails.
    db_ = db;
    rs_ = rs;
    if (FAILED(hr = OpenCursor())) {
      raw_End();
      return hr;
    }
    // The accessor is taken last, so a failed Prepare leaves none behind and Execute refuses to
    // run.
    accessor->AddRef();
    accessor_ = acc;
    return S_OK;
  }

  HRESULT raw_Execute() override {
    if (!rs_ || !accessor_) return Fail(E_UNEXPECTED, "no prepared insert");
    const unsigned char* rec = accessor_->record_;
    for (size_t i = 0; i < rowBind_.size(); ++i) {
      const ZAMBINDINFO& from = accessor_->bind_[i];
      const ZAMBINDINFO& to = rowBind_[i];
      unsigned char* dst = row_.data() + to.offset;
      if (to.type == DBTYPE_DATE && from.type == DBTYPE_STR) {
        // One byte more than the longest copy keeps the text terminated even when all 20 bytes are
        // used.
        char text[21] = {};
        std::memcpy(text, rec + from.offset, from.size < 20 ? from.size : 20);
        DATE v = 0;
        // An empty text is accepted and stored as date value 0. A text that does not parse returns
        // before the append, so no row is added for this record.
        if (text[0] && !wp::ParseSqlDateTime(text, &v)) return Fail(DB_E_ERRORSINCOMMAND, "a date text is no date");
        std::memcpy(dst, &v, 8);
      } else {
        std::memcpy(dst, rec + from.offset, to.size);
        if (to.type == DBTYPE_STR) dst[to.size - 1] = 0;  // a text stays inside its width
      }
    }
    return append_->raw_Append(row_.data());
  }

  // Can be called repeatedly: with nothing open it returns success. The result is that of the
  // flush, which must come before the cursor is closed.
  HRESULT raw_End() override {
    HRESULT hr = S_OK;
    if (append_) {
      hr = append_->raw_Flush();
      append_->Release();
    }
    append_ = nullptr;
    if (rs_) {
      // Closing the cursor could replace the error text, so the flush's message is set aside and
      // put back afterwards.
      std::string keep = FAILED(hr) ? wpcom::TakeErrorText() : std::string();
      rs_->raw_Close();
      rs_->Release();
      if (FAILED(hr)) wpcom::SetErrorText(keep);
    }
    rs_ = nullptr;
    if (accessor_) accessor_->Release();
    accessor_ = nullptr;
    return hr;
  }

  // A destructor cannot hand back the flush's result, so a caller who needs it must call End
  // first.
  ~ImportCommand() { raw_End(); }

 private:
  HRESULT OpenCursor() {
    const long n = static_cast<long>(rowBind_.size());
    // The cursor is bound to the packed row layout, not to the caller's record, with eight bytes
    // counted per binding.
    HRESULT hr = rs_->raw_Open(db_, _bstr_t(select_.c_str()).GetBSTR(), ZAM_OPEN_UPDATE, 0, rowBind_.data(), n,
                               n * 8, nullptr);
    if (FAILED(hr)) return hr;
    return rs_->QueryInterface(IZAMRecordsetAppend::iid, reinterpret_cast<void**>(&append_));
  }
  static HRESULT Fail(HRESULT hr, const char* text) {
    wpcom::SetErrorText(text);
    return hr;
  }
  IZAMDatabase* db_ = nullptr;  // the caller's, for the command's life
  IZAMRecordset* rs_ = nullptr;
  IZAMRecordsetAppend* append_ = nullptr;
  TableAccessor* accessor_ = nullptr;
  std::string select_;
  std::vector<ZAMBINDINFO> rowBind_;
  std::vector<unsigned char> row_;
};

}  // namespace

// The accessor class is local to this file, so other code creates it through this factory.
wpcom::Factory TableAccessorFactory() { return wpcom::Create<TableAccessor>; }

bool RegisterImportClasses() {
  // The static runs the registration once and keeps its result for later calls; the second class
  // is registered only if the first succeeded.
  static const bool done = wpcom::RegisterFactory(CLSID_ZAMTableAccessor, TableAccessorFactory()) &&
                           wpcom::RegisterFactory(CLSID_ZAMImportCommand, wpcom::Create<ImportCommand>);
  return done;
}

}  // namespace core
