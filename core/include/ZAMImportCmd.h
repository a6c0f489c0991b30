// The import command object of the export file's import and the table
// accessor that binds an export record as its parameter row. Our own
// objects, made by class identifier, over the public face of the database
// component (a write cursor on the table), so they run on every engine.
// Values reach the database as bound parameters, never as SQL text.
#pragma once

#include "db/zamdb.h"

inline constexpr CLSID CLSID_ZAMTableAccessor = wpcom::MakeGuid("{5DF47C28-AF12-4647-AA28-705D0314F542}");
inline constexpr CLSID CLSID_ZAMImportCommand = wpcom::MakeGuid("{FFFD92E9-CAA8-4BDA-9EA9-837DD2B4A260}");

struct IZAMTableAccessor : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{EB61EDE4-1447-4867-9D1B-1F06A234B82A}");
  // The record buffer whose values each execution hands on, its size, its
  // bind table (one entry per "?", in order) and the table's size in bytes.
  virtual HRESULT raw_Initialize(void* record, long size, const ZAMBINDINFO* bind, long columns, long bindBytes) = 0;
  HRESULT Initialize(void* record, long size, const ZAMBINDINFO* bind, long columns, long bindBytes) {
    HRESULT hr = raw_Initialize(record, size, bind, columns, bindBytes);
    if (FAILED(hr)) _com_issue_error(hr);
    return hr;
  }

 protected:
  ~IZAMTableAccessor() = default;
};

struct IZAMImportCommand : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{84EA1003-52D1-4AD0-BB08-15E8F0473B21}");
  // "insert into <table> (<columns>) values (?, ...)": one "?" per column
  // of the accessor's record. A text column of width 20 whose name the
  // table's catalogue gives as a date takes the record's date text.
  virtual HRESULT raw_Prepare(IZAMDatabase* db, BSTR sql, IZAMTableAccessor* accessor, long reserved) = 0;
  // Inserts one row from the accessor's record as it stands. Rows are
  // written in batches: a failure may be reported by a later Execute or
  // by End, and the caller then rolls back.
  virtual HRESULT raw_Execute() = 0;
  // Writes the rows still held and ends the prepared statement (their
  // failure is its result); harmless when none is prepared.
  virtual HRESULT raw_End() = 0;

  HRESULT Prepare(IZAMDatabase* db, const _bstr_t& sql, IZAMTableAccessor* accessor, long reserved = 0) {
    return Check(raw_Prepare(db, sql.GetBSTR(), accessor, reserved));
  }
  HRESULT Execute() { return Check(raw_Execute()); }
  HRESULT End() { return Check(raw_End()); }

 protected:
  ~IZAMImportCommand() = default;
  static HRESULT Check(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
    return hr;
  }
};

namespace core {
// Enters both classes in the factory table (once).
bool RegisterImportClasses();
// The table accessor's factory as registered (a test puts another in its
// place for a while).
wpcom::Factory TableAccessorFactory();
}  // namespace core
