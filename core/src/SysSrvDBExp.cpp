// The company and management database objects' doors to the export file
// engine: each builds an engine for one call on its own connection and a
// recordset of its own, and hands the engine's result back unchanged.
#include <string>

#include "Guard.h"
#include "_CSrvDBImpExp.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"

namespace {
// A new recordset of the component, or null.
IZAMRecordset* SysSrvDBExpNewRecordset() {
  IZAMRecordset* rs = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                              reinterpret_cast<void**>(&rs))))
    return nullptr;
  return rs;
}

// Runs `op` on an engine over the connection and a recordset of its own.
template <class Op>
long WithEngine(IZAMDatabase* db, ClScaleDlg* dialog, long failure, Op op) {
  if (!db) return core::Fail(failure, core::kWrongOrder);
  IZAMRecordset* rs = SysSrvDBExpNewRecordset();
  if (!rs) return failure;
  _CSrvDBImpExp engine(db, rs, dialog);
  long r = op(engine);
  rs->Release();
  return r;
}
}  // namespace

long _CSysSrvDB::Export(long value, const char* path, const char* comment, ClScaleDlg* dialog) {
  m_expOpenError = m_expWriteError = 0;
  std::string p = path ? path : "", c = comment ? comment : "";
  return WithEngine(m_db, dialog, -10210, [&](_CSrvDBImpExp& e) {
    long r = e.Export(value, p.data(), c.data());
    m_expOpenError = static_cast<long>(e.GetCreateError());
    m_expWriteError = static_cast<long>(e.GetWriteError());
    return r;
  });
}

long _CSysSrvDB::Import(long mode, const char* path, ClScaleDlg* dialog) {
  std::string p = path ? path : "";
  return WithEngine(m_db, dialog, -10209,
                    [&](_CSrvDBImpExp& e) { return e.Import(p.data(), (mode & 1) != 0, (mode & 2) != 0); });
}

long _CSysSrvDB::GetExpHeaderInfo(const char* path, StEXPHEAD* header) {
  std::string p = path ? path : "";
  return WithEngine(m_db, nullptr, -10209, [&](_CSrvDBImpExp& e) { return e.GetHeadInfo(p.data(), header); });
}

long _CSysSrvDB::SetExpHeaderInfo(void* file, char* comment) {
  _CSrvDBImpExp engine(m_db, nullptr, nullptr);
  return engine.SetExpHeaderInfo(file, comment);
}

long _CSysSrvDB::ReadExpHeaderInfo(void* file, StEXPHEAD* header) {
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  return engine.ReadExpHeaderInfo(file, header);
}

long _CSysMngDB::GetExpHeaderInfo(const char* path, StEXPHEAD* header) {
  std::string p = path ? path : "";
  return WithEngine(m_db, nullptr, -10209, [&](_CSrvDBImpExp& e) { return e.GetHeadInfo(p.data(), header); });
}
