// Bound records: one row of a table in its fixed byte layout, walked and
// written through a recordset of the database component. Each call is one
// recordset call; a failing HRESULT is raised as _com_error to the owner,
// whose guard turns it into its message id.
#pragma once

#include <cstdint>

#include "TblRecords.h"
#include "db/zamdb.h"

class CoreBoundRecord {
 public:
  CoreBoundRecord(IZAMDatabase* db, IZAMRecordset* rs, void* row, const ZAMBINDINFO* bind, long columns)
      : m_db(db), m_rs(rs), m_buf(row), m_bind(bind), m_columns(columns) {}
  CoreBoundRecord(const CoreBoundRecord&) = delete;
  CoreBoundRecord& operator=(const CoreBoundRecord&) = delete;
  ~CoreBoundRecord() {
    if (m_tableAccessor) m_tableAccessor->Release();
  }

  HRESULT Open(const char* sql, long mode) {
    return m_rs->Open(m_db, _bstr_t(sql), mode, 0, const_cast<ZAMBINDINFO*>(m_bind), m_columns, m_columns * 8,
                      &m_rowCount);
  }
  HRESULT MoveFirst() { return m_rs->MoveFirst(m_buf); }
  HRESULT Move(long count) { return m_rs->Move(count, m_buf); }
  HRESULT Next() { return m_rs->MoveNext(m_buf); }
  HRESULT Insert() { return m_rs->Insert(m_buf); }
  HRESULT Update() { return m_rs->Update(m_buf); }
  HRESULT Delete() { return m_rs->Delete(); }
  HRESULT Close() { return m_rs->Close(); }
  long RowCount() const { return m_rowCount; }
  const ZAMBINDINFO* Bind() const { return m_bind; }
  long Columns() const { return m_columns; }

 protected:
  long m_rowCount = 0;
  IZAMDatabase* m_db;
  IZAMRecordset* m_rs;
  IUnknown* m_tableAccessor = nullptr;

 private:
  void* m_buf;
  const ZAMBINDINFO* m_bind;
  long m_columns;
};

// A record over one of the defined tables; the binding is the table's own.
template <class Row>
class CoreTableRecord : public CoreBoundRecord {
 public:
  CoreTableRecord(IZAMDatabase* db, IZAMRecordset* rs);
  Row row{};
};

#define WM_CORE_RECORD(Name, Row)                                                   \
  class Name : public CoreTableRecord<Row> {                                        \
   public:                                                                          \
    Name(IZAMDatabase* db, IZAMRecordset* rs) : CoreTableRecord<Row>(db, rs) {}     \
  };
WM_CORE_RECORD(StKDBKT, StKDBKINFO)
WM_CORE_RECORD(StKDBXT, StKDBXINFO)
WM_CORE_RECORD(StKKDKT, StKKDKINFO)
WM_CORE_RECORD(StKRYST, StKRYSINFO)
WM_CORE_RECORD(StKKANT, StKKANINFO)
WM_CORE_RECORD(StKSYKT, StKSYKINFO)
WM_CORE_RECORD(StAREAT, StAREAINFO)
WM_CORE_RECORD(StBANKT, StBANKINFO)
WM_CORE_RECORD(StSITNT, StSITNINFO)
WM_CORE_RECORD(StBUMNT, StBUMNINFO)
WM_CORE_RECORD(StIMDTT, StIMDTINFO)
WM_CORE_RECORD(StPCNTT, StPCNTINFO)
WM_CORE_RECORD(StSGRPT, StSGRPINFO)
WM_CORE_RECORD(StSSTDT, StSSTDINFO)
WM_CORE_RECORD(StHISTT, StHISTINFO)
#undef WM_CORE_RECORD

// A record over a layout of bytes with a binding of its own (the pick-list
// rows that no table definition describes yet).
template <size_t N>
class CoreRawRecord : public CoreBoundRecord {
 public:
  CoreRawRecord(IZAMDatabase* db, IZAMRecordset* rs, const ZAMBINDINFO* bind, long columns)
      : CoreBoundRecord(db, rs, row, bind, columns) {}
  unsigned char row[N] = {};
};
