// _CSysMngDB: connection and catalogue of the management database.
#include "_CSysMngDB.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClConvSQ.h"
#include "CoreRecords.h"
#include "CoreSettings.h"
#include "DataUpgrade.h"
#include "Fmt.h"
#include "Guard.h"
#include "SQLDMO.h"
#include "SmoAcsHpr.h"
#include "win/cstring.h"

namespace {

const char kSysMngDBNoMem[] = "メモリを確保できません。";
const char kChanged[] = "他のクライアントにより更新がありました。";

IZAMRecordsetPtr SysMngDBNewRecordset() {
  IZAMRecordsetPtr rs;
  HRESULT hr = rs.CreateInstance(CLSID_ZAMRecordset);
  if (FAILED(hr)) _com_issue_error(hr);
  return rs;
}

void Copy(char* dst, size_t cap, const char* src) { std::snprintf(dst, cap, "%s", src ? src : ""); }

bool Same(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

// The stored row differs from the caller's copy in a compared column.
bool Differs(const StKDBKINFO& r, const _SSRVDBINFO& e) {
  return r.CompanyId != e.companyNo || !Same(r.Physical_DB_Name, e.physicalName, 41) ||
         !Same(r.Logical_DB_Name, e.logicalName, 41) || !Same(r.Biko, e.biko, 81);
}

using core::Fmt;

// A new cursor of a table class into the object's two slots, the old one
// released; after a failed open both slots are empty.
template <class Table>
long OpenCursor(IZAMDatabase* db, IZAMRecordset*& rs, Table*& table, const char* sql, long code) {
  IZAMRecordset* fresh = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                reinterpret_cast<void**>(&fresh));
  if (FAILED(hr)) return core::Fail(code, hr);
  if (rs) rs->Release();
  rs = fresh;
  delete table;
  table = new Table(db, rs);
  try {
    table->Open(sql, 2);
  } catch (const _com_error& e) {
    rs->Release();
    rs = nullptr;
    delete table;
    table = nullptr;
    return core::Fail(code, e);
  }
  return 0;
}

// The next row into the table's record: 0, DB_S_ENDOFROWSET at the end, or
// the failure code.
template <class Table>
long Fetch(Table* table, long code) {
  HRESULT hr;
  try {
    hr = table->Next();
  } catch (const _com_error& e) {
    return core::Fail(code, e);
  }
  return hr == DB_S_ENDOFROWSET ? DB_S_ENDOFROWSET : 0;
}

// Closes and empties both slots; a failed close is still reported.
template <class Table>
long CloseCursor(IZAMRecordset*& rs, Table*& table, long code) {
  long rc = 0;
  try {
    if (table) table->Close();
  } catch (const _com_error& e) {
    rc = core::Fail(code, e);
  }
  delete table;
  table = nullptr;
  rs->Release();
  rs = nullptr;
  return rc;
}

// The number in the first column of the first row (0 without a row).
uint32_t QueryNumber(IZAMDatabase* db, const std::string& sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  uint32_t n = 0;
  IZAMRecordsetPtr rs = SysMngDBNewRecordset();
  rs->Open(db, _bstr_t(sql.c_str()), 4, 0, b, 1, 8, nullptr);
  rs->MoveNext(&n);
  rs->Close();
  return n;
}

// The entry's data and log file rows.
void InsertFileRows(IZAMDatabase* db, const _SSRVDBINFO* entry) {
  for (int type = 0; type < 2; ++type)
    db->Execute(_bstr_t(Fmt("INSERT INTO KDBXT VALUES(%d, %d, %d, '%s', '%s')", static_cast<int>(entry->companyNo),
                            type, 1, ClConvSQ::Quoted(type ? entry->logLogical : entry->dataLogical).c_str(),
                            ClConvSQ::Quoted(type ? entry->logPath : entry->dataPath).c_str())
                            .c_str()));
}

// The KKDKT row; the result is the fetch status.
HRESULT ReadKkdk(IZAMDatabase* db, StKKDKINFO* out) {
  IZAMRecordsetPtr rs = SysMngDBNewRecordset();
  StKKDKT k(db, rs);
  k.Open("SELECT * FROM KKDKT", 4);
  HRESULT hr = k.Next();
  k.Close();
  *out = k.row;
  return hr;
}

// The same, as an operation's result: 0, or the failure as `code`.
long ReadKkdk(IZAMDatabase* db, StKKDKINFO* out, long code) {
  try {
    if (HRESULT hr = ReadKkdk(db, out); hr != S_OK) return core::Fail(code, hr);
  } catch (const _com_error& e) {
    return core::Fail(code, e);
  }
  return 0;
}

// Rolls back on the way out unless committed.
class Txn {
 public:
  explicit Txn(IZAMDatabase* db) : db_(db) { db_->BeginTrans(); }
  void Commit() {
    db_->CommitTrans();
    done_ = true;
  }
  ~Txn() {
    if (!done_) db_->raw_RollbackTrans();
  }

 private:
  IZAMDatabase* db_;
  bool done_ = false;
};

}  // namespace

_CSysMngDB::_CSysMngDB() = default;
_CSysMngDB::~_CSysMngDB() = default;

long _CSysMngDB::Open(_CSysDB* sys) {
  if (!sys) return core::Fail(-10152, "不正なパラメーターが渡されました。");
  IZAMDatabase* server = nullptr;
  sys->GetDataObject(&server);
  if (!server) return core::Fail(-10152, core::kWrongOrder);
  Copy(m_name, sizeof m_name, sys->MngDBName());
  if (!ClConvSQ::IsValidName(m_name)) return core::Fail(-10152, "不正なパラメーターが渡されました。");
  IZAMDatabasePtr db;
  try {
    db = server->CreateNewObject();
    db->Open(server->GetConnectionString());
  } catch (const _com_error& e) {
    return core::Fail(-10152, e);
  }
  try {
    db->Execute(_bstr_t((std::string("USE ") + m_name).c_str()));
  } catch (const _com_error& e) {
    db->raw_Close();
    return core::Fail(-10152, e);
  }
  // Data of another build's layouts: refused, or upgraded before it opens.
  core::DataOpen check;
  check.sys = sys;
  check.db = db;
  check.kind = 0;
  check.dbName = m_name;
  if (long r = core::CheckDataVersion(check)) {
    db->raw_Execute(_bstr_t("use master").GetBSTR(), 0, 0);
    wpcom::TakeErrorText();
    db->raw_Close();
    return r;
  }
  m_db = db.Detach();
  m_sys = sys;
  return 0;
}

long _CSysMngDB::Close(int toMaster) {
  if (!m_db) return 0;
  if (toMaster == 1) {
    m_db->raw_Execute(_bstr_t("use master").GetBSTR(), 0, 0);
    wpcom::TakeErrorText();
  }
  m_db->raw_Close();
  m_db->Release();
  m_db = nullptr;
  return 0;
}

long _CSysMngDB::Ready() {
  if (!m_db) return core::Fail(-10158, core::kWrongOrder);
  // A company still being made is no company to choose.
  return OpenCursor(m_db, m_rsCat, m_cat,
                    Fmt("SELECT * FROM KDBKT WHERE KDBKT_RVN_Mode <> %d ORDER BY KDBKT_CompanyId ASC", kUnfinished).c_str(),
                    -10158);
}

long _CSysMngDB::MoveNext(_SSRVDBINFO* entry) {
  if (!m_rsCat || !m_cat) return core::Fail(-10159, core::kWrongOrder);
  if (!entry) return core::Fail(-10159, "不正なパラメーターが渡されました。");
  if (long rc = Fetch(m_cat, -10159)) return rc;
  const StKDBKINFO& r = m_cat->row;
  entry->companyNo = r.CompanyId;
  Copy(entry->text1, sizeof entry->text1, r.Text1);
  Copy(entry->physicalName, sizeof entry->physicalName, r.Physical_DB_Name);
  Copy(entry->logicalName, sizeof entry->logicalName, r.Logical_DB_Name);
  Copy(entry->biko, sizeof entry->biko, r.Biko);
  entry->rvnNaibuNo = r.RVN_NaibuNo;
  Copy(entry->rvnUserName, sizeof entry->rvnUserName, r.RVN_UserName);
  entry->rvnMode = r.RVN_Mode;
  entry->dataPath[0] = entry->logPath[0] = entry->dataLogical[0] = entry->logLogical[0] = '\0';
  return 0;
}

long _CSysMngDB::Finish() {
  if (!m_rsCat) return core::Fail(-10163, core::kWrongOrder);
  return CloseCursor(m_rsCat, m_cat, -10163);
}

void _CSysMngDB::IsEOF(int* eof) {
  if (!eof) return;
  try {
    *eof = m_rsCat ? m_rsCat->IsEOF() : 1;
  } catch (const _com_error&) {
    *eof = 1;
  }
}

long _CSysMngDB::Count(long* count) {
  if (!count) return core::Fail(-10172, "不正なパラメーターが渡されました。");
  *count = 0;
  if (!m_db) return core::Fail(-10172, core::kWrongOrder);
  uint32_t n = 0;
  try {
    n = QueryNumber(m_db, Fmt("select count(*) from KDBKT where KDBKT_RVN_Mode <> %d", kUnfinished));
  } catch (const _com_error& e) {
    return core::Fail(-10172, e);
  }
  *count = static_cast<long>(n);
  return 0;
}

// Raises KKDKT's last number (flag set) or brings it up to the entry's;
// the UPDATE comes first so that the row is locked before it is read.
long _CSysMngDB::NumberNext(_SSRVDBINFO* entry, int numberIt) {
  if (numberIt) {
    m_db->Execute(_bstr_t("UPDATE KKDKT SET KKDKT_LastDBNo = KKDKT_LastDBNo + 1"));
  } else {
    m_db->Execute(_bstr_t(Fmt("UPDATE KKDKT SET KKDKT_LastDBNo = %d WHERE KKDKT_LastDBNo < %d",
                              static_cast<int>(entry->companyNo), static_cast<int>(entry->companyNo))
                              .c_str()));
  }
  StKKDKINFO k{};
  if (ReadKkdk(m_db, &k) != S_OK) _com_issue_error(E_FAIL);
  if (numberIt) entry->companyNo = k.LastDBNo;
  return 0;
}

long _CSysMngDB::AddEx(_SSRVDBINFO* entry, int numberIt) {
  if (!m_rsCat || !m_cat) return core::Fail(-10160, core::kWrongOrder);
  if (!entry) return core::Fail(-10160, "不正なパラメーターが渡されました。");
  int32_t keep = entry->companyNo;
  try {
    Txn t(m_db);
    NumberNext(entry, numberIt);
    StKDBKINFO& r = m_cat->row;
    std::memset(&r, 0, sizeof r);
    r.CompanyId = entry->companyNo;
    Copy(r.Text1, sizeof r.Text1, entry->text1);
    Copy(r.Physical_DB_Name, sizeof r.Physical_DB_Name, entry->physicalName);
    Copy(r.Logical_DB_Name, sizeof r.Logical_DB_Name, entry->logicalName);
    Copy(r.Biko, sizeof r.Biko, entry->biko);
    r.RVN_NaibuNo = entry->rvnNaibuNo;
    Copy(r.RVN_UserName, sizeof r.RVN_UserName, entry->rvnUserName);
    r.RVN_Mode = entry->rvnMode;
    m_cat->Insert();
    InsertFileRows(m_db, entry);
    t.Commit();
  } catch (const _com_error& e) {
    entry->companyNo = keep;
    return core::Fail(-10160, e);
  }
  return 0;
}

long _CSysMngDB::InsertEx(_SSRVDBINFO* entry, int numberIt) {
  if (!m_db) return core::Fail(-10164, core::kWrongOrder);
  if (!entry) return core::Fail(-10164, "不正なパラメーターが渡されました。");
  int32_t keep = entry->companyNo;
  try {
    Txn t(m_db);
    NumberNext(entry, numberIt);
    m_db->Execute(_bstr_t(Fmt("INSERT INTO KDBKT VALUES(%d, '%s', '%s', '%s', '%s', %d, '%s', %d)",
                              static_cast<int>(entry->companyNo), ClConvSQ::Quoted(entry->text1).c_str(),
                              ClConvSQ::Quoted(entry->physicalName).c_str(), ClConvSQ::Quoted(entry->logicalName).c_str(),
                              ClConvSQ::Quoted(entry->biko).c_str(), static_cast<int>(entry->rvnNaibuNo),
                              ClConvSQ::Quoted(entry->rvnUserName).c_str(), static_cast<int>(entry->rvnMode))
                              .c_str()));
    InsertFileRows(m_db, entry);
    t.Commit();
  } catch (const _com_error& e) {
    entry->companyNo = keep;
    return core::Fail(-10164, e);
  }
  return 0;
}

long _CSysMngDB::PositionAt(long index, const _SSRVDBINFO* entry, long code) {
  HRESULT hr = m_cat->MoveFirst();
  if (hr == S_OK && index > 0) hr = m_cat->Move(index);
  if (hr != S_OK) return core::Fail(code, hr);
  if (Differs(m_cat->row, *entry)) return core::Fail(code, kChanged);
  return 0;
}

long _CSysMngDB::Edit(long index, const _SSRVDBINFO* oldEntry, const _SSRVDBINFO* newEntry) {
  if (!m_rsCat || !m_cat) return core::Fail(-10162, core::kWrongOrder);
  if (!oldEntry || !newEntry || index < 0) return core::Fail(-10162, "不正なパラメーターが渡されました。");
  try {
    if (long r = PositionAt(index, oldEntry, -10162)) return r;
    StKDBKINFO& r = m_cat->row;
    r.CompanyId = newEntry->companyNo;
    Copy(r.Physical_DB_Name, sizeof r.Physical_DB_Name, newEntry->physicalName);
    Copy(r.Logical_DB_Name, sizeof r.Logical_DB_Name, newEntry->logicalName);
    Copy(r.Biko, sizeof r.Biko, newEntry->biko);
    m_cat->Update();
  } catch (const _com_error& e) {
    return core::Fail(-10162, e);
  }
  return 0;
}

long _CSysMngDB::Update(const _SSRVDBINFO* o, const _SSRVDBINFO* n) {
  if (!m_db) return core::Fail(-10166, core::kWrongOrder);
  if (!o || !n) return core::Fail(-10166, "不正なパラメーターが渡されました。");
  try {
    m_db->Execute(_bstr_t(
        Fmt("UPDATE KDBKT SET KDBKT_Physical_DB_Name = '%s',KDBKT_Logical_DB_Name = '%s',KDBKT_Biko = '%s',"
            "KDBKT_RVN_NaibuNo = %d,KDBKT_RVN_UserName = '%s',KDBKT_RVN_Mode = %d WHERE KDBKT_CompanyId = %d",
            ClConvSQ::Quoted(n->physicalName).c_str(), ClConvSQ::Quoted(n->logicalName).c_str(),
            ClConvSQ::Quoted(n->biko).c_str(), static_cast<int>(n->rvnNaibuNo), ClConvSQ::Quoted(n->rvnUserName).c_str(),
            static_cast<int>(n->rvnMode), static_cast<int>(o->companyNo))
            .c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10166, e);
  }
  return 0;
}

// The row is checked before anything is deleted, and the three deletions
// stand or fall together.
long _CSysMngDB::Remove(long index, const _SSRVDBINFO* entry) {
  if (!m_rsCat || !m_cat) return core::Fail(-10161, core::kWrongOrder);
  if (!entry || index < 0) return core::Fail(-10161, "不正なパラメーターが渡されました。");
  try {
    if (long r = PositionAt(index, entry, -10161)) return r;
    Txn t(m_db);
    int no = static_cast<int>(entry->companyNo);
    m_db->Execute(_bstr_t(Fmt("DELETE KDBXT WHERE KDBXT_KDBKT_CompanyId = %d", no).c_str()));
    m_db->Execute(_bstr_t(Fmt("DELETE KSIFT WHERE KSIFT_CompanyId = %d", no).c_str()));
    m_cat->Delete();
    t.Commit();
  } catch (const _com_error& e) {
    return core::Fail(-10161, e);
  }
  return 0;
}

long _CSysMngDB::Delete(const _SSRVDBINFO* entry) {
  if (!m_db) return core::Fail(-10165, core::kWrongOrder);
  if (!entry) return core::Fail(-10165, "不正なパラメーターが渡されました。");
  try {
    Txn t(m_db);
    int no = static_cast<int>(entry->companyNo);
    m_db->Execute(_bstr_t(Fmt("DELETE KDBXT WHERE KDBXT_KDBKT_CompanyId = %d", no).c_str()));
    m_db->Execute(_bstr_t(Fmt("DELETE KDBKT WHERE KDBKT_CompanyId = %d", no).c_str()));
    t.Commit();
  } catch (const _com_error& e) {
    return core::Fail(-10165, e);
  }
  return 0;
}

long _CSysMngDB::ReadyX(long companyNo, long fileType) {
  if (!m_db) return core::Fail(-10167, core::kWrongOrder);
  const std::string sql = Fmt("SELECT * FROM KDBXT WHERE KDBXT_KDBKT_CompanyId = %d AND KDBXT_FileType = %d ORDER BY "
                              "KDBXT_ExtentNo ASC",
                              static_cast<int>(companyNo), static_cast<int>(fileType));
  return OpenCursor(m_db, m_rsFile, m_file, sql.c_str(), -10167);
}

long _CSysMngDB::MoveNextX(_SDBXTINFO* row) {
  if (!m_rsFile || !m_file) return core::Fail(-10167, core::kWrongOrder);
  if (!row) return core::Fail(-10167, "不正なパラメーターが渡されました。");
  if (long rc = Fetch(m_file, -10167)) return rc;
  const StKDBXINFO& r = m_file->row;
  row->companyNo = r.KDBKT_CompanyId;
  row->fileType = r.FileType;
  row->extentNo = r.ExtentNo;
  Copy(row->logicalName, sizeof row->logicalName, r.RonriFileName);
  Copy(row->filePath, sizeof row->filePath, r.FilePath);
  return 0;
}

long _CSysMngDB::FinishX() {
  if (!m_rsFile) return core::Fail(-10169, core::kWrongOrder);
  return CloseCursor(m_rsFile, m_file, -10169);
}

long _CSysMngDB::UpdateX(const _SDBXTINFO* o, const _SDBXTINFO* n) {
  if (!m_db) return core::Fail(-10170, core::kWrongOrder);
  if (!o || !n) return core::Fail(-10170, "不正なパラメーターが渡されました。");
  try {
    m_db->Execute(_bstr_t(Fmt("UPDATE KDBXT SET KDBXT_RonriFileName = '%s', KDBXT_FilePath = '%s' WHERE "
                              "KDBXT_KDBKT_CompanyId = %d   AND KDBXT_FileType = %d   AND KDBXT_ExtentNo = %d",
                              ClConvSQ::Quoted(n->logicalName).c_str(), ClConvSQ::Quoted(n->filePath).c_str(),
                              static_cast<int>(o->companyNo), static_cast<int>(n->fileType),
                              static_cast<int>(n->extentNo))
                              .c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10170, e);
  }
  return 0;
}

long _CSysMngDB::GetLastExtentNo(long companyNo, long fileType, long* last) {
  if (!last) return core::Fail(-10171, "不正なパラメーターが渡されました。");
  *last = 0;
  if (!m_db) return core::Fail(-10171, core::kWrongOrder);
  uint32_t n = 0;
  try {
    n = QueryNumber(m_db, Fmt("select max(KDBXT_ExtentNo) from KDBXT where KDBXT_KDBKT_CompanyId = %d and "
                              "KDBXT_FileType = %d",
                              static_cast<int>(companyNo), static_cast<int>(fileType)));
  } catch (const _com_error& e) {
    return core::Fail(-10171, e);
  }
  *last = static_cast<long>(n);
  return 0;
}

long _CSysMngDB::GetDBFileName(long companyNo, CString& name) {
  name.Empty();
  if (!m_db) return core::Fail(-10159, core::kWrongOrder);
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 261}};
  char path[261] = {};
  try {
    IZAMRecordsetPtr rs = SysMngDBNewRecordset();
    rs->Open(m_db,
             _bstr_t(Fmt("select KDBXT_FilePath from KDBXT where KDBXT_KDBKT_CompanyId = %d and KDBXT_FileType = %d",
                         static_cast<int>(companyNo), 0)
                         .c_str()),
             4, 0, b, 1, 8, nullptr);
    rs->MoveNext(path);
    rs->Close();
  } catch (const _com_error& e) {
    return core::Fail(-10159, e);
  }
  const char* slash = std::strrchr(path, '\\');
  name = slash ? slash + 1 : path;
  return 0;
}

long _CSysMngDB::GetLastDBNo(long* no) {
  if (!no) return core::Fail(-10156, "不正なパラメーターが渡されました。");
  if (!m_db) return core::Fail(-10156, core::kWrongOrder);
  StKKDKINFO r{};
  if (long rc = ReadKkdk(m_db, &r, -10156)) return rc;
  *no = r.LastDBNo;
  return 0;
}

long _CSysMngDB::SetLastDBNo(long no) {
  if (!m_db) return core::Fail(-10174, core::kWrongOrder);
  try {
    IZAMRecordsetPtr rs = SysMngDBNewRecordset();
    StKKDKT k(m_db, rs);
    k.Open("SELECT * FROM KKDKT", 2);
    HRESULT hr = k.Next();
    if (hr != S_OK) {
      k.Close();
      return core::Fail(-10174, hr);
    }
    k.row.LastDBNo = static_cast<int32_t>(no);
    k.Update();
    k.Close();
  } catch (const _com_error& e) {
    return core::Fail(-10174, e);
  }
  return 0;
}

long _CSysMngDB::GetSchemaVersion(long* version) {
  if (!version) return core::Fail(-10179, "不正なパラメーターが渡されました。");
  if (!m_db) return core::Fail(-10179, core::kWrongOrder);
  StKKDKINFO r{};
  if (long rc = ReadKkdk(m_db, &r, -10179)) return rc;
  *version = r.SchemaVersion;
  return 0;
}

long _CSysMngDB::GetNewDBNo(long* out) {
  if (!out) return core::Fail(-10157, "不正なパラメーターが渡されました。");
  if (!m_db) return core::Fail(-10157, core::kWrongOrder);
  try {
    StKKDKINFO k{};
    if (HRESULT hr = ReadKkdk(m_db, &k); hr != S_OK) return core::Fail(-10157, hr);
    long n = k.LastDBNo;
    IZAMRecordsetPtr rs = SysMngDBNewRecordset();
    StKDBKT c(m_db, rs);
    c.Open("SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId ASC ", 4);
    if (n >= 999) {
      n = 1;
      while (c.Next() == S_OK) {
        if (c.row.CompanyId == n) ++n;
        else if (c.row.CompanyId > n) break;
      }
    } else {
      while (c.Next() == S_OK)
        if (c.row.CompanyId == n) ++n;
      if (n == 0) n = 1;
    }
    c.Close();
    // A number whose database file is there already (left by a run killed
    // before its catalogue entry was written) is passed over.
    const char* prefix = m_sys ? m_sys->SrvDBName() : "";
    std::vector<int32_t> taken;
    {
      IZAMRecordsetPtr all = SysMngDBNewRecordset();
      StKDBKT t(m_db, all);
      t.Open("SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId ASC ", 4);
      while (t.Next() == S_OK) taken.push_back(t.row.CompanyId);
      t.Close();
    }
    auto used = [&](long no) {
      if (std::find(taken.begin(), taken.end(), no) != taken.end()) return true;
      const _SDBINFO info = DBInfoOf(prefix, no);
      return CheckIsFile(info.dataPath) || CheckIsFile(info.logPath);
    };
    const long first = n;
    while (n <= 999 && used(n)) ++n;
    if (n > 999)
      for (n = 1; n < first && used(n); ++n) {
      }
    // A company number has three digits: 1000 would name no database.
    if (n > 999 || used(n)) return core::Fail(-10157, "使用可能なデータベース番号がありません。");
    *out = n;
  } catch (const _com_error& e) {
    return core::Fail(-10157, e);
  }
  return 0;
}

_SDBINFO _CSysMngDB::DBInfoOf(const char* prefix, long no) {
  _SDBINFO info{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
  std::snprintf(info.dbName, sizeof info.dbName, "%s%03ld", prefix ? prefix : "", no);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s", info.dbName);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", info.dbName);
  std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", info.dbName);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", info.dbName);
#pragma GCC diagnostic pop
  return info;
}

namespace {
std::string ThisHost() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return std::string(host).substr(0, 20);
}
}  // namespace

long _CSysMngDB::Reserve(const char* name, long* no, _SDBINFO* info, _SSRVDBINFO* out) {
  if (!no || !info) return core::Fail(-10157, "不正なパラメーターが渡されました。");
  if (!m_db) return core::Fail(-10157, core::kWrongOrder);
  // Another client may take the same number between the look and the
  // insert: the insert then fails on the key and the next number is tried.
  long rc = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    long n = 0;
    if ((rc = GetNewDBNo(&n))) return rc;
    const _SDBINFO names = DBInfoOf(m_sys ? m_sys->SrvDBName() : "", n);
    _SSRVDBINFO entry{};
    entry.companyNo = static_cast<int32_t>(n);
    Copy(entry.text1, sizeof entry.text1, name);
    Copy(entry.dataPath, sizeof entry.dataPath, names.dataPath);
    Copy(entry.logPath, sizeof entry.logPath, names.logPath);
    Copy(entry.physicalName, sizeof entry.physicalName, names.dbName);
    Copy(entry.logicalName, sizeof entry.logicalName, names.dbName);
    Copy(entry.dataLogical, sizeof entry.dataLogical, names.dataLogical);
    Copy(entry.logLogical, sizeof entry.logLogical, names.logLogical);
    entry.rvnMode = kUnfinished;
    entry.rvnNaibuNo = static_cast<int32_t>(getpid());
    Copy(entry.rvnUserName, sizeof entry.rvnUserName, ThisHost().c_str());
    if ((rc = InsertEx(&entry, 0)) == 0) {
      *no = n;
      *info = names;
      if (out) *out = entry;
      return 0;
    }
  }
  return rc;
}

long _CSysMngDB::Complete(long no, const char* name) {
  if (!m_db) return core::Fail(-10166, core::kWrongOrder);
  try {
    m_db->Execute(_bstr_t(Fmt("UPDATE KDBKT SET KDBKT_Text1 = '%s', KDBKT_RVN_Mode = 0, KDBKT_RVN_NaibuNo = 0, "
                              "KDBKT_RVN_UserName = '' WHERE KDBKT_CompanyId = %d AND KDBKT_RVN_Mode = %d",
                              ClConvSQ::Quoted(name ? name : "").c_str(), static_cast<int>(no), kUnfinished)
                              .c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10166, e);
  }
  return 0;
}

long _CSysMngDB::SweepUnfinished(std::vector<std::string>* removed) {
  if (!m_db) return core::Fail(-10165, core::kWrongOrder);
  std::vector<_SSRVDBINFO> gone;
  try {
    IZAMRecordsetPtr rs = SysMngDBNewRecordset();
    StKDBKT c(m_db, rs);
    c.Open(Fmt("SELECT * FROM KDBKT WHERE KDBKT_RVN_Mode = %d", kUnfinished).c_str(), 4);
    const std::string host = ThisHost();
    while (c.Next() == S_OK) {
      const pid_t pid = static_cast<pid_t>(c.row.RVN_NaibuNo);
      // Only an owner of this host can be known to be gone; this process
      // owns nothing yet, so an entry of its own number is a dead one's.
      if (host != c.row.RVN_UserName) continue;
      if (pid > 0 && pid != getpid() && (kill(pid, 0) == 0 || errno != ESRCH)) continue;
      _SSRVDBINFO e{};
      e.companyNo = c.row.CompanyId;
      Copy(e.physicalName, sizeof e.physicalName, c.row.Physical_DB_Name);
      gone.push_back(e);
    }
    c.Close();
  } catch (const _com_error& e) {
    return core::Fail(-10165, e);
  }
  for (const _SSRVDBINFO& e : gone) {
    // Its files as the catalogue lists them, then as they are named.
    std::vector<std::string> files;
    for (int type = 0; type < 2; ++type) {
      if (ReadyX(e.companyNo, type) != 0) continue;
      _SDBXTINFO x{};
      while (MoveNextX(&x) == 0) files.emplace_back(x.filePath);
      FinishX();
    }
    const _SDBINFO names = DBInfoOf(m_sys ? m_sys->SrvDBName() : "", e.companyNo);
    files.emplace_back(names.dataPath);
    files.emplace_back(names.logPath);
    if (ClConvSQ::IsValidName(e.physicalName)) {
      m_db->raw_Execute(_bstr_t((std::string("DROP DATABASE ") + e.physicalName).c_str()).GetBSTR(), 0, 0);
      wpcom::TakeErrorText();  // not attached yet: only its files are there
    }
    for (const std::string& f : files)
      if (!f.empty() && CheckIsFile(f.c_str())) DeleteFile(f.c_str());
    if (long rc = Delete(&e)) return rc;
    if (removed) removed->push_back(e.physicalName);
  }
  return 0;
}

long _CSysMngDB::CheckSQLState(_CSysDB*, const char* instance) {
  if (!m_db) return core::Fail(-10616, core::kWrongOrder);
  try {
    IZAMRecordsetPtr rs = SysMngDBNewRecordset();
    StKKDKT k(m_db, rs);
    k.Open("SELECT * FROM KKDKT", 4);
    k.Close();
  } catch (const _com_error& e) {
    return core::Fail(-10616, e);
  }
  {
    ClSmoAcsHpr helper;
    if (helper.CreateAccessObject() == 1) {
      if (helper.CheckService(instance ? instance : "", "KVR") == 0)
        return core::Fail(-10173, "SQL Serverのサービスが開始されていません。");
      return 0;
    }
  }
  IWSQLDMOServer* s = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_SQLDMOServer, nullptr, CLSCTX_INPROC_SERVER, IWSQLDMOServer::iid,
                                 reinterpret_cast<void**>(&s)))) {
    _bstr_t name(instance ? instance : "");
    long st = 1;
    s->put_Name(name.GetBSTR());
    HRESULT hr = s->get_Status(&st);
    s->Release();
    if (SUCCEEDED(hr) && (st == 2 || st == 7)) return -10617;
  }
  return 0;
}

long _CSysMngDB::ChangeUserMode(_CSysDB* sys, const char* name, _CSysDB::EnumSQLUsrMode mode, int* done) {
  if (!sys || !name || (mode != _CSysDB::MultiUser && mode != _CSysDB::SingleUser) || !done) return -10007;
  IZAMDatabase* server = nullptr;
  sys->GetDataObject(&server);
  return sys->ChangeUserMode(server, name, mode, done);
}
