// The port onto the outside data accessor ClDataAcr, and the user table's
// recordset on the data manager's management-database connection.
#include <cstring>
#include <vector>

#include "ClDataAcr.h"
#include "DataPort.h"
#include "TblDef.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"

namespace dacr {
namespace {

class AcrSession final : public DataSession {
 public:
  explicit AcrSession(bool listReader) : m_acr(listReader ? new ClDataAcr(1, 10) : new ClDataAcr()) {}
  ~AcrSession() override { delete m_acr; }
  long CreateRecordset(long selector, const char* text, const ZAMBINDINFO* bind, unsigned long items,
                       long bindBytes, long* rows) override {
    return m_acr->CreateRecordset(selector, text, const_cast<ZAMBINDINFO*>(bind), items, bindBytes, rows);
  }
  long GetRecordData(long size, char* record, long rows) override { return m_acr->GetRecordData(size, record, rows); }
  long GetCacheData(long size, char* record, long index) override {
    return m_acr->GetCacheData(size, record, index);
  }
  long CallSQLWrite(long selector, const char* text, int writeFlag) override {
    return m_acr->CallSQLWrite(selector, text, writeFlag);
  }
  long CallProcWrite(long selector, const char* proc, const wpdb::Value* args, long count, int writeFlag) override {
    return m_acr->CallProcWrite(selector, proc, args, count, writeFlag);
  }

 private:
  ClDataAcr* m_acr;
};

class AcrPort final : public DataPort {
 public:
  std::unique_ptr<DataSession> Open(bool listReader) override { return std::make_unique<AcrSession>(listReader); }
  long BeginTrans(unsigned short mask) override { return ClDataAcr::BeginTrans(mask); }
  long CommitTrans(unsigned short mask) override { return ClDataAcr::CommitTrans(mask); }
  long RollbackTrans(unsigned short mask) override { return ClDataAcr::RollbackTrans(mask); }
  long GetTransCount(long selector, long* count) override { return ClDataAcr().GetTransCount(selector, count); }
  // A write keeps no rows: an accessor on the stack, no session to allocate.
  long CallProcWrite(long selector, const char* proc, const wpdb::Value* args, long count, int writeFlag) override {
    return ClDataAcr().CallProcWrite(selector, proc, args, count, writeFlag);
  }

  long WriteUserRow(const void* record, long size, const char* whereUserId) override {
    IZAMDatabase* db = _CDataMgr::Instance()->GetConnection(0);
    if (!db) return -1;
    const TableDef& t = TableOf<StKRYSINFO>();
    std::vector<ZAMBINDINFO> bind(t.bind, t.bind + t.columnCount);
    // Room to spare behind the record, as the bound row buffer has.
    std::vector<unsigned char> row(static_cast<size_t>(size) + 64, 0);
    try {
      IZAMRecordsetPtr rs;
      if (FAILED(rs.CreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER)) || !rs) return -1;
      _bstr_t sql(whereUserId ? (std::string("select * from KRYST where KRYST_UserId = ") + whereUserId).c_str()
                              : "select * from KRYST");
      long rows = 0;
      rs->Open(db, sql, ZAM_OPEN_UPDATE, 0, bind.data(), static_cast<long>(bind.size()),
               static_cast<long>(bind.size() * sizeof(ZAMBINDINFO)), &rows);
      HRESULT hr = S_OK;
      if (whereUserId) {
        hr = rs->raw_MoveNext(row.data());
        if (hr != S_OK) {  // no such user: nothing to write over
          rs->raw_Close();
          return -1;
        }
      }
      std::memcpy(row.data(), record, static_cast<size_t>(size));
      hr = whereUserId ? rs->raw_Update(row.data()) : rs->raw_Insert(row.data());
      rs->raw_Close();
      return FAILED(hr) ? -1 : 0;
    } catch (const _com_error&) {
      return -1;
    }
  }
};

}  // namespace

DataPort& DataAcrPort() {
  static AcrPort port;
  return port;
}

}  // namespace dacr
