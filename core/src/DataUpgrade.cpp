// The data version check of an open and the one registered upgrader.
#include "DataUpgrade.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "Bind.h"
#include "ClMsgMgr.h"
#include "Fmt.h"
#include "Guard.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "db/zamdb.h"

namespace {

std::atomic<core::DataUpgrader> g_upgrader{nullptr};

// The version a database of this build's tables without a version row had
// before versions were kept by build.
constexpr long kUnstampedCompany = 200100;
constexpr long kUnstampedMng = 200000;

IZAMRecordsetPtr DataUpgradeRecordset() {
  IZAMRecordsetPtr rs;
  HRESULT hr = rs.CreateInstance(CLSID_ZAMRecordset);
  if (FAILED(hr)) _com_issue_error(hr);
  return rs;
}

// The one integer of a query's first row; false without a row.
bool DataUpgradeScalar(IZAMDatabase* db, const std::string& sql, long* out) {
  core::Binding b;
  b.Add(DBTYPE_I4, 4);
  int32_t v = 0;
  IZAMRecordsetPtr rs = DataUpgradeRecordset();
  rs->Open(db, _bstr_t(sql.c_str()), 4, 0, b.items(), b.count(), b.bytes(), nullptr);
  HRESULT hr = rs->MoveNext(&v);
  rs->Close();
  if (hr != S_OK) return false;
  *out = v;
  return true;
}

// Every table the definitions of the kind describe is in the database.
bool DataUpgradeAllTables(IZAMDatabase* db, int kind) {
  std::string in;
  long n = 0;
  for (const dacr::TableListRow* r = dacr::TableList(kind); r->table; ++r) {
    const dacr::TableDef* t = dacr::FindTable(r->table);
    if (!t || t->selector != kind) continue;
    in += std::string(in.empty() ? "'" : ", '") + r->table + "'";
    ++n;
  }
  if (n == 0) return false;
  long found = 0;
  if (!DataUpgradeScalar(db, "SELECT COUNT(*) FROM sysobjects WHERE type = 'U' AND name IN (" + in + ")", &found))
    return false;
  return found == n;
}

}  // namespace

namespace core {

DataUpgrader SetDataUpgrader(DataUpgrader upgrader) { return g_upgrader.exchange(upgrader); }

std::string DataVersionText(long v) {
  return Fmt("V%d.%02d.%02d", static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100));
}

long ReadDataVersion(IZAMDatabase* db, int kind, long* version, bool* hasRow) {
  if (!db || !version) return Fail(-10100, kWrongOrder);
  try {
    long v = 0;
    const bool row = DataUpgradeScalar(
        db, kind == 0 ? "SELECT KKDKT_SchemaVersion FROM KKDKT" : "SELECT SDBKT_SchemaVersion FROM SDBKT", &v);
    if (hasRow) *hasRow = row;
    if (!row)
      v = DataUpgradeAllTables(db, kind) ? (kind == 0 ? dacr::kMngDataVersion : dacr::kCompanyDataVersion)
                                         : (kind == 0 ? kUnstampedMng : kUnstampedCompany);
    *version = v;
  } catch (const _com_error& e) {
    // A database without the version table is of no build of ours.
    return Fail(-10100, e);
  }
  return 0;
}

long CheckDataVersion(const DataOpen& open) {
  const bool mng = open.kind == 0;
  const long current = mng ? dacr::kMngDataVersion : dacr::kCompanyDataVersion;
  long stored = 0;
  if (ReadDataVersion(open.db, open.kind, &stored) != 0) return mng ? -10182 : -10216;
  if (stored == current) return 0;
  if (stored > current) {
    // The message names both versions; its table text is the format.
    const long id = mng ? -10181 : -10215;
    const char* format = ClMsgMgr::FindText(id);
    char text[512];
    std::snprintf(text, sizeof text, format ? format : "", static_cast<int>(stored / 10000),
                  static_cast<int>(stored / 100 % 100), static_cast<int>(stored % 100),
                  static_cast<int>(current / 10000), static_cast<int>(current / 100 % 100),
                  static_cast<int>(current % 100));
    ClMsgMgr::Instance()->SetMsgText(id, text);
    return id;
  }
  DataUpgrader up = g_upgrader.load();
  if (!up)
    return Fail(mng ? -10182 : -10216, Fmt("%s (%s)", open.dbName, DataVersionText(stored).c_str()).c_str());
  DataOpen o = open;
  o.stored = stored;
  return up(o);
}

long UpgradeInTransaction(IZAMDatabase* db, int kind) {
  DataUpgrader up = g_upgrader.load();
  if (!up || !db) return 0;
  long stored = 0;
  if (long r = ReadDataVersion(db, kind, &stored)) return r;
  if (stored >= (kind == 0 ? dacr::kMngDataVersion : dacr::kCompanyDataVersion)) return 0;
  DataOpen o;
  o.db = db;
  o.kind = kind;
  o.stored = stored;
  return up(o);
}

}  // namespace core
