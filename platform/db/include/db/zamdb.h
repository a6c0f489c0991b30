// The database component: connection (IZAMDatabase) and recordset
// (IZAMRecordset) objects created by class identifier, rows bound into the
// caller's byte-packed buffer by ZAMBINDINFO. Raw methods return HRESULT;
// the wrappers without the raw_ prefix raise _com_error on failure.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "com/comdef.h"

namespace wpdb {
struct Value;
}

// One bound column: position in the row buffer, OLE DB type, width.
struct ZAMBINDINFO {
  uint16_t offset;
  uint16_t type;
  uint32_t size;
};
static_assert(sizeof(ZAMBINDINFO) == 8, "bind item is 8 bytes");

namespace wpdb {
// The bytes the fields of a binding cover within the first `limit` of a
// row, [from, to) in order, fields that touch or overlap joined: a row of
// a packed record is copied in one span. A field past `limit` is left out.
inline std::vector<std::pair<size_t, size_t>> BoundSpans(const ZAMBINDINFO* bind, size_t count, size_t limit) {
  std::vector<std::pair<size_t, size_t>> spans;
  for (size_t k = 0; k < count; ++k)
    if (bind[k].size && size_t(bind[k].offset) + bind[k].size <= limit)
      spans.emplace_back(bind[k].offset, size_t(bind[k].offset) + bind[k].size);
  std::sort(spans.begin(), spans.end());
  size_t kept = 0;
  for (const auto& [from, to] : spans) {
    if (kept && from <= spans[kept - 1].second) spans[kept - 1].second = std::max(spans[kept - 1].second, to);
    else spans[kept++] = {from, to};
  }
  spans.resize(kept);
  return spans;
}
}  // namespace wpdb

// OLE DB type codes accepted in a binding.
enum : uint16_t {
  DBTYPE_I2 = 2, DBTYPE_I4 = 3, DBTYPE_R4 = 4, DBTYPE_R8 = 5, DBTYPE_CY = 6, DBTYPE_DATE = 7,
  DBTYPE_BOOL = 11, DBTYPE_UI1 = 17, DBTYPE_I8 = 20, DBTYPE_BYTES = 128, DBTYPE_STR = 129,
  DBTYPE_WSTR = 130, DBTYPE_NUMERIC = 131
};

inline constexpr CLSID CLSID_ZAMDatabase = wpcom::MakeGuid("{9CA740A1-A81D-44F6-B2FE-BE50882FDD7F}");
inline constexpr CLSID CLSID_ZAMRecordset = wpcom::MakeGuid("{2ED9858E-B86A-4900-990E-6211C9702B08}");

struct IZAMRecordset;

struct IZAMDatabase : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{78D2C195-F4C7-4D75-9CD4-E8BC4BDB1C32}");

  virtual HRESULT raw_Open(BSTR connection) = 0;
  virtual HRESULT raw_Close() = 0;
  virtual HRESULT raw_BeginTrans(long option) = 0;
  virtual HRESULT raw_CommitTrans() = 0;
  virtual HRESULT raw_RollbackTrans() = 0;
  // Runs a statement that returns no rows.
  virtual HRESULT raw_Execute(BSTR sql, long option, long reserved) = 0;
  // Opens a query into a new recordset (read mode) in one step.
  virtual HRESULT raw_OpenRecordset(BSTR sql, long option, long reserved, IZAMRecordset** rs,
                                    ZAMBINDINFO* bind, long columns, long bind_bytes, long* rows) = 0;
  virtual HRESULT raw_GetConnectionString(BSTR* connection) = 0;
  // A further, unopened connection object of the same kind.
  virtual HRESULT raw_CreateNewObject(IZAMDatabase** db) = 0;
  // Open transactions on the current database (nesting depth).
  virtual HRESULT raw_GetTransCount(long* count) = 0;

  HRESULT Open(const _bstr_t& connection) { return Check(raw_Open(connection.GetBSTR())); }
  HRESULT Close() { return Check(raw_Close()); }
  HRESULT BeginTrans(long option = 0) { return Check(raw_BeginTrans(option)); }
  HRESULT CommitTrans() { return Check(raw_CommitTrans()); }
  HRESULT RollbackTrans() { return Check(raw_RollbackTrans()); }
  HRESULT Execute(const _bstr_t& sql, long option = 0, long reserved = 0) {
    return Check(raw_Execute(sql.GetBSTR(), option, reserved));
  }
  // Narrow (CP932) text goes to the component as it stands when it takes
  // it (IZAMDatabaseNarrow), else through a BSTR.
  inline HRESULT Execute(const char* cp932, long option = 0, long reserved = 0);
  // A registered procedure called with its arguments as values (IZAMDatabaseCall).
  inline HRESULT CallProcedure(const char* proc, const wpdb::Value* args, long count);
  HRESULT OpenRecordset(const _bstr_t& sql, long option, long reserved, IZAMRecordset** rs, ZAMBINDINFO* bind,
                        long columns, long bind_bytes, long* rows) {
    return Check(raw_OpenRecordset(sql.GetBSTR(), option, reserved, rs, bind, columns, bind_bytes, rows));
  }
  _bstr_t GetConnectionString() {
    BSTR b = nullptr;
    Check(raw_GetConnectionString(&b));
    return _bstr_t(b, false);
  }
  _com_ptr_t<IZAMDatabase> CreateNewObject() {
    IZAMDatabase* p = nullptr;
    Check(raw_CreateNewObject(&p));
    return _com_ptr_t<IZAMDatabase>(p, false);
  }
  long GetTransCount() {
    long n = 0;
    Check(raw_GetTransCount(&n));
    return n;
  }

 protected:
  ~IZAMDatabase() = default;
  static HRESULT Check(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
    return hr;
  }
};

// Open modes of a recordset.
enum : long { ZAM_OPEN_READ = 1, ZAM_OPEN_UPDATE = 2, ZAM_OPEN_UPDATE2 = 3, ZAM_OPEN_LIST = 4 };

struct IZAMRecordset : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{97736283-42B8-4DCF-9EBA-CEB13705959A}");

  // Mode 1 reads, 2 and 3 allow writes (a cursor on one base table), 4 reads
  // lists. `status`, when given, receives the number of rows.
  virtual HRESULT raw_Open(IZAMDatabase* db, BSTR sql, long mode, long reserved, ZAMBINDINFO* bind, long columns,
                           long bind_bytes, long* status) = 0;
  // Fetches into `buffer`; DB_S_ENDOFROWSET after the last row, buffer untouched.
  virtual HRESULT raw_MoveNext(void* buffer) = 0;
  virtual HRESULT raw_MoveFirst(void* buffer) = 0;
  virtual HRESULT raw_Move(long count, void* buffer) = 0;
  virtual HRESULT raw_IsEOF(BOOL* eof) = 0;
  // Writes: insert the buffer as a new row; write it over the current row
  // (on a cursor without a current row this inserts); delete the current row.
  virtual HRESULT raw_Insert(const void* buffer) = 0;
  virtual HRESULT raw_Update(const void* buffer) = 0;
  virtual HRESULT raw_Delete() = 0;
  virtual HRESULT raw_Close() = 0;

  HRESULT Open(IZAMDatabase* db, const _bstr_t& sql, long mode, long reserved, ZAMBINDINFO* bind, long columns,
               long bind_bytes, long* status) {
    return Check(raw_Open(db, sql.GetBSTR(), mode, reserved, bind, columns, bind_bytes, status));
  }
  HRESULT MoveNext(void* buffer) { return Check(raw_MoveNext(buffer)); }
  HRESULT MoveFirst(void* buffer) { return Check(raw_MoveFirst(buffer)); }
  HRESULT Move(long count, void* buffer) { return Check(raw_Move(count, buffer)); }
  BOOL IsEOF() {
    BOOL e = TRUE;
    Check(raw_IsEOF(&e));
    return e;
  }
  HRESULT Insert(const void* buffer) { return Check(raw_Insert(buffer)); }
  HRESULT Update(const void* buffer) { return Check(raw_Update(buffer)); }
  HRESULT Delete() { return Check(raw_Delete()); }
  HRESULT Close() { return Check(raw_Close()); }

 protected:
  ~IZAMRecordset() = default;
  static HRESULT Check(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
    return hr;
  }
};

// Our component's second face: statements as CP932 text, sparing the
// program's narrow callers the trip through UTF-16 and back.
struct IZAMDatabaseNarrow : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{5B0E2C7A-3D41-4F8E-9A36-1C7D0B52E4F9}");
  virtual HRESULT raw_ExecuteNarrow(const char* cp932, long option, long reserved) = 0;

 protected:
  ~IZAMDatabaseNarrow() = default;
};

// Its third face: a registered procedure called with values already typed,
// as the statement parser makes them from a call text (texts in CP932, a
// date-time parameter's text put in the stored form or refused), without
// the text written out and parsed back. No row is returned.
struct IZAMDatabaseCall : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{9C41E6B2-58D3-4A07-B1F4-6E2D83A05C19}");
  virtual HRESULT raw_CallNarrow(const char* proc, const wpdb::Value* args, long count) = 0;

 protected:
  ~IZAMDatabaseCall() = default;
};

// A write cursor's third face, for loads of many rows (an import): rows
// appended are written in batches, so an Append or the Flush after it may
// report the failure of an earlier row, and the caller's transaction is
// then to be rolled back. The cursor keeps no appended row; Close without
// Flush drops the rows not yet written.
struct IZAMRecordsetAppend : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{702E7C2B-915F-47F2-A6C5-C6D5092EF660}");
  virtual HRESULT raw_Append(const void* buffer) = 0;
  virtual HRESULT raw_Flush() = 0;

 protected:
  ~IZAMRecordsetAppend() = default;
};
// A recordset's fourth face: the number of columns of the open result, for
// readers that bind a whole row and must not take a result of another shape.
struct IZAMRecordsetShape : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{3F6A9D14-7C2E-4B58-8E61-0D9A4C7B2E35}");
  virtual HRESULT raw_GetColumnCount(long* count) = 0;

 protected:
  ~IZAMRecordsetShape() = default;
};

inline HRESULT IZAMDatabase::Execute(const char* cp932, long option, long reserved) {
  IZAMDatabaseNarrow* n = nullptr;
  if (SUCCEEDED(QueryInterface(IZAMDatabaseNarrow::iid, reinterpret_cast<void**>(&n))) && n) {
    HRESULT hr = n->raw_ExecuteNarrow(cp932 ? cp932 : "", option, reserved);
    n->Release();
    return Check(hr);
  }
  return Execute(_bstr_t(cp932 ? cp932 : ""), option, reserved);
}

inline HRESULT IZAMDatabase::CallProcedure(const char* proc, const wpdb::Value* args, long count) {
  IZAMDatabaseCall* c = nullptr;
  if (FAILED(QueryInterface(IZAMDatabaseCall::iid, reinterpret_cast<void**>(&c))) || !c) return Check(E_NOINTERFACE);
  HRESULT hr = c->raw_CallNarrow(proc ? proc : "", args, count);
  c->Release();
  return Check(hr);
}

using IZAMDatabasePtr = _com_ptr_t<IZAMDatabase>;
using IZAMRecordsetPtr = _com_ptr_t<IZAMRecordset>;

namespace wpdb {
// Enters the two classes in the factory table; run once by every unit that
// includes this header, so CoCreateInstance finds them.
bool RegisterClasses();
inline const bool kClassesRegistered = RegisterClasses();
}  // namespace wpdb
