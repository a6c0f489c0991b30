// _CSysSrvDB: company databases.
#include "_CSysSrvDB.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClConvSQ.h"
#include "CoreModel.h"
#include "DataUpgrade.h"
#include "Fmt.h"
#include "CoreSettings.h"
#include "Guard.h"
#include "TblSchema.h"
#include "_CSysMngDB.h"
#include "db/zamdb.h"
#include "win/cstring.h"
#include "win/files.h"

namespace {

const char kSysSrvDBBadArg[] = "不正なパラメーターが渡されました。";
const char kCreating[] = "データベース生成中";

using core::Fmt;

// Gives null when mng or its _CSysDB is missing, so callers test the result instead of each step.
IZAMDatabase* ServerOf(_CSysMngDB* mng) {
  _CSysDB* sys = nullptr;
  if (mng) mng->GetSysDB(&sys);
  IZAMDatabase* db = nullptr;
  if (sys) sys->GetDataObject(&db);
  return db;
}
// The management database's own connection, as opposed to the server connection that ServerOf
// returns.
IZAMDatabase* MngOf(_CSysMngDB* mng) {
  IZAMDatabase* db = nullptr;
  if (mng) mng->GetDataObject(&db);
  return db;
}
// Falls back to an empty prefix, never null, so the result can go straight into a %s format.
const char* PrefixOf(_CSysMngDB* mng) {
  _CSysDB* sys = nullptr;
  if (mng) mng->GetSysDB(&sys);
  return sys ? sys->SrvDBName() : "";
}

// A model copy refused: the file it could not write, by its program path
// (the system's own text would name a missing source).
long CopyRefused(const char* target) {
  // CopyFile is called without overwriting, so a file present at the target explains the refusal.
  // Otherwise the target could not be created.
  const DWORD a = GetFileAttributes(target);
  const std::string text = a != INVALID_FILE_ATTRIBUTES ? Fmt("%sはすでに存在しています。", target)
                                                        : Fmt("%sを作成できません。", target);
  return core::Fail(-10200, text.c_str());
}

}  // namespace

_CSysSrvDB::_CSysSrvDB() = default;
_CSysSrvDB::~_CSysSrvDB() = default;

// A server-level connection into m_db, with the credentials of the
// instance object's master connection.
long _CSysSrvDB::ServerConnection(_CSysMngDB* mng, long code) {
  IZAMDatabase* server = ServerOf(mng);
  if (!server) return core::Fail(code, core::kWrongOrder);
  try {
    // A separate connection is opened because Open later issues USE on it, which would otherwise
    // move the shared server connection off its database.
    IZAMDatabasePtr db = server->CreateNewObject();
    db->Open(server->GetConnectionString());
    // Detach hands the reference to m_db, so whoever ends the connection must Release it. An
    // earlier m_db is not released here, so the object has to be closed before Open,
    // AttachDatabase or DetachDatabase is called.
    m_db = db.Detach();
  } catch (const _com_error& e) {
    m_db = nullptr;
    return core::Fail(code, e);
  }
  return 0;
}

// On any failure after connecting, the connection is closed and m_db goes back to null, so a
// non-null m_db after Open means a usable company database.
long _CSysSrvDB::Open(_CSysMngDB* mng, long number) {
  if (!mng || number < 1 || number > 999) return core::Fail(-10204, kSysSrvDBBadArg);
  // The range check above keeps the number at three digits: prefix ABC with number 7 gives ABC007.
  // The finished name is checked because it goes unquoted into USE.
  std::snprintf(m_name, sizeof m_name, "%s%03d", PrefixOf(mng), static_cast<int>(number));
  if (!ClConvSQ::IsValidName(m_name)) return core::Fail(-10204, kSysSrvDBBadArg);
  if (long r = ServerConnection(mng, -10204)) return r;
  try {
    m_db->Execute(_bstr_t((std::string("USE ") + m_name).c_str()));
  } catch (const _com_error& e) {
    // The raw_ calls return a result code instead of throwing, so cleanup cannot hide the error
    // being reported.
    m_db->raw_Close();
    m_db->Release();
    m_db = nullptr;
    return core::Fail(-10204, e);
  }
  // Data of another build's layouts: refused, or upgraded before it opens.
  core::DataOpen check;
  mng->GetSysDB(&check.sys);
  check.db = m_db;
  check.kind = 1;
  check.dbName = m_name;
  check.number = number;
  if (long r = core::CheckDataVersion(check)) {
    // The connection leaves the company database before it closes. A failure of this step is
    // ignored, and r, the reason for the refusal, is what the caller gets.
    m_db->raw_Execute(_bstr_t("use master").GetBSTR(), 0, 0);
    wpcom::TakeErrorText();
    m_db->raw_Close();
    m_db->Release();
    m_db = nullptr;
    return r;
  }
  // These are set only after the version check has passed, so a failed Open does not change the
  // current company number in mng.
  m_mng = mng;
  m_no = number;
  mng->SetCurSrvDB(number);
  return 0;
}

// Calling it with nothing open does nothing and returns 0. With leaveFirst equal to 1 the
// connection switches to master before closing, so it no longer holds the company database. The
// number -1, here and in mng, stands for no open company.
long _CSysSrvDB::Close(int leaveFirst) {
  if (!m_db) return 0;
  if (leaveFirst == 1) m_db->Execute(_bstr_t("use master"));
  m_db->Close();
  m_db->Release();
  m_db = nullptr;
  if (m_mng) m_mng->SetCurSrvDB(-1);
  m_no = -1;
  return 0;
}

// Works in a fixed order: check the arguments and model, check space, copy both files, make sure
// the name is free, then attach. Each failure after a copy deletes what this call copied. With
// doIt equal to 0 it returns before looking at the arguments.
long _CSysSrvDB::CreateDB(_CSysMngDB* mng, long, _SDBINFO* info, const char* modelFolder, const char* server,
                          const char* login, const char* password, int doIt, long kind) {
  if (doIt == 0) return 0;
  if (!mng || !info || !modelFolder || !server || !login || !password) return core::Fail(-10200, kSysSrvDBBadArg);
  // dataLogical is not checked because it is not used here: dbName also serves as the logical name
  // of the data file in the attach statement.
  if (!ClConvSQ::IsValidName(info->dbName) || !ClConvSQ::IsValidName(info->logLogical) ||
      !ClConvSQ::IsValidPath(info->dataPath) || !ClConvSQ::IsValidPath(info->logPath))
    return core::Fail(-10200, kSysSrvDBBadArg);
  static const char* const kModels[] = {"KKVRSMDL", "kwensmdl", "kqelsmdl"};
  // kind indexes kModels directly, so this range has to grow together with the array.
  if (kind < 0 || kind > 2) return core::Fail(-10200, kSysSrvDBBadArg);
  std::string mdata = std::string(modelFolder) + kModels[kind] + ".mdf";
  std::string mlog = std::string(modelFolder) + kModels[kind] + ".ldf";
  for (const std::string& m : {mdata, mlog}) {
    DWORD a = GetFileAttributes(m.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_READONLY)) return -10212;
  }
  FILE* f = wp::fopen_win(mdata.c_str(), "rb");
  if (!f) {
    ClMsgMgr::Instance()->SetDtlMsg();
    return -10200;
  }
  std::fseek(f, 0, SEEK_END);
  uint64_t size = static_cast<uint64_t>(std::ftell(f));
  std::fclose(f);
  {
    char drive[8], dir[270], fname[270], ext[64];
    _splitpath(info->dataPath, drive, dir, fname, ext);
    ULARGE_INTEGER avail, total, fr;
    // The 4 GiB mark is enough by itself: a 3 GiB model with 5 GiB free passes, although twice its
    // size would be 6 GiB.
    if (GetDiskFreeSpaceEx((std::string(drive) + dir).c_str(), &avail, &total, &fr) &&
        fr.QuadPart < (uint64_t(4) << 30) && fr.QuadPart < 2 * size)
      return core::Fail(-10200, "容量が足りません。");
  }
  // An existing file is never replaced and the user is not asked, unlike in the management
  // database's CreateDB.
  if (!CopyFile(mdata.c_str(), info->dataPath, TRUE)) return CopyRefused(info->dataPath);
  corehook::At("company file copied");
  m_progress.Progress(10, kCreating);
  // Deletes both files, so it may be used only once both copies have succeeded. Before that, a
  // file at logPath could belong to another database.
  auto cleanup = [&] {
    DeleteFile(info->dataPath);
    DeleteFile(info->logPath);
  };
  // Only the data file is removed here, because a log file already at the target was not made by
  // this call.
  if (!CopyFile(mlog.c_str(), info->logPath, TRUE)) {
    const long r = CopyRefused(info->logPath);
    DeleteFile(info->dataPath);
    return r;
  }
  // Looks the name up in master over a short-lived connection built from the given server and
  // login. ConnValue prepares each value for its place in the connection string.
  try {
    IZAMDatabasePtr conn;
    HRESULT hr = conn.CreateInstance(CLSID_ZAMDatabase);
    if (FAILED(hr)) _com_issue_error(hr);
    conn->Open(_bstr_t(("Provider=SQLOLEDB;Data Source=" + ClConvSQ::ConnValue(server) +
                        ";Initial Catalog=master;uid=" + ClConvSQ::ConnValue(login) +
                        ";pwd=" + ClConvSQ::ConnValue(password) + ";")
                           .c_str()));
    // The query returns a single row with one 4-byte integer, which MoveNext writes into n.
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    uint32_t n = 0;
    IZAMRecordsetPtr rs;
    hr = rs.CreateInstance(CLSID_ZAMRecordset);
    if (FAILED(hr)) _com_issue_error(hr);
    rs->Open(conn, _bstr_t(("SELECT COUNT(*) FROM SYSDATABASES WHERE NAME = '" + ClConvSQ::Quoted(info->dbName) + "'").c_str()),
             1, 0, b, 1, 8, nullptr);
    rs->MoveNext(&n);
    rs->Close();
    conn->Close();
    // A database of this name is already registered, so the fresh copies are removed and the
    // registered one is left alone.
    if (n != 0) {
      cleanup();
      return core::Fail(-10200, Fmt("%sはすでに存在しています。", info->dbName).c_str());
    }
  } catch (const _com_error& e) {
    cleanup();
    return core::Fail(-10200, e);
  }
  m_progress.Progress(15, kCreating);
  IZAMDatabase* mngdb = MngOf(mng);
  try {
    // A missing management connection is raised as a COM error so that it takes the same cleanup
    // path as a failed attach.
    if (!mngdb) _com_issue_error(E_UNEXPECTED);
    mngdb->Execute(_bstr_t(Fmt("CREATE DATABASE %s ON PRIMARY (NAME = %s, FILENAME = '%s') LOG ON (NAME = %s, FILENAME = '%s') FOR ATTACH",
                               info->dbName, info->dbName, ClConvSQ::Quoted(info->dataPath).c_str(), info->logLogical,
                               ClConvSQ::Quoted(info->logPath).c_str())
                               .c_str()));
  } catch (const _com_error& e) {
    cleanup();
    return core::Fail(-10200, e);
  }
  m_progress.Progress(20, kCreating);
  return 0;
}

// Runs on the management connection, not on m_db. SQL Server refuses to drop a database that is in
// use, so a company opened through this class has to be closed first.
long _CSysSrvDB::DropDB(_CSysMngDB* mng, long, _SDBINFO* info) {
  IZAMDatabase* mngdb = MngOf(mng);
  if (!mngdb || !info || !ClConvSQ::IsValidName(info->dbName)) return core::Fail(-10201, kSysSrvDBBadArg);
  try {
    mngdb->Execute(_bstr_t((std::string("DROP DATABASE ") + info->dbName).c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10201, e);
  }
  return 0;
}

// Attaches the two files where they lie, without copying them. m_db serves only as a temporary
// connection, so this object has no company open afterwards, whether the attach worked or not.
long _CSysSrvDB::AttachDatabase(_CSysMngDB* mng, CString name, CString first, CString second) {
  if (!mng) return -10007;
  if (!ClConvSQ::IsValidName(name.GetString()) || !ClConvSQ::IsValidPath(first.GetString()) ||
      !ClConvSQ::IsValidPath(second.GetString()))
    return core::Fail(-10214, kSysSrvDBBadArg);
  if (long r = ServerConnection(mng, -10214)) return r;
  long rc = 0;
  try {
    m_db->Execute(_bstr_t(("CREATE DATABASE [" + ClConvSQ::Bracketed(name.GetString()) + "] ON (FILENAME = N'" +
                           ClConvSQ::Quoted(first.GetString()) + "') ,(FILENAME = N'" +
                           ClConvSQ::Quoted(second.GetString()) + "') FOR ATTACH")
                              .c_str()));
  } catch (const _com_error& e) {
    rc = core::Fail(-10214, e);
  }
  // Success and failure both pass through here, so the connection is always released before rc is
  // returned.
  m_db->raw_Close();
  m_db->Release();
  m_db = nullptr;
  return rc;
}

long _CSysSrvDB::DetachDatabase(_CSysMngDB* mng, CString name) {
  if (!mng) return -10007;
  if (!ClConvSQ::IsValidName(name.GetString())) return core::Fail(-10213, kSysSrvDBBadArg);
  if (long r = ServerConnection(mng, -10213)) return r;
  long rc = 0;
  try {
    // Puts out the other connections and rolls back their open transactions, since a database in
    // use cannot be detached. It must therefore come before sp_detach_db.
    m_db->Execute(_bstr_t(("ALTER DATABASE [" + ClConvSQ::Bracketed(name.GetString()) +
                           "] SET SINGLE_USER WITH ROLLBACK IMMEDIATE")
                              .c_str()));
    // The name is a string argument of the procedure here, so it is quoted as a literal, while
    // ALTER DATABASE needs it as a bracketed identifier.
    m_db->Execute(_bstr_t(("EXEC sp_detach_db N'" + ClConvSQ::Quoted(name.GetString()) + "', 'true'").c_str()));
  } catch (const _com_error& e) {
    rc = core::Fail(-10213, e);
  }
  m_db->raw_Close();
  m_db->Release();
  m_db = nullptr;
  return rc;
}

// Adds the file on the server first and then records it in KDBXT. The two steps run on different
// connections and share no transaction, so a failed insert is undone by removing the file again.
long _CSysSrvDB::AddDBFile(_CSysMngDB* mng, _SDBXTINFO* row) {
  IZAMDatabase* server = ServerOf(mng);
  IZAMDatabase* mngdb = MngOf(mng);
  if (!server || !mngdb || !row || !ClConvSQ::IsValidName(row->logicalName) || !ClConvSQ::IsValidPath(row->filePath))
    return core::Fail(-10202, kSysSrvDBBadArg);
  try {
    // A nonzero fileType adds a log file: prefix ABC, company 3 and fileType 1 give ALTER DATABASE
    // ABC003 ADD LOG FILE. Zero leaves the word out and adds a data file.
    server->Execute(_bstr_t(Fmt("ALTER DATABASE %s%03d ADD %s FILE (NAME = %s, FILENAME = '%s')", PrefixOf(mng),
                                static_cast<int>(row->companyNo), row->fileType ? "LOG" : "", row->logicalName,
                                ClConvSQ::Quoted(row->filePath).c_str())
                                .c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10202, e);
  }
  try {
    // No column list is given, so the values must follow the column order of KDBXT.
    mngdb->Execute(_bstr_t(Fmt("INSERT INTO KDBXT VALUES(%d, %d, %d, '%s', '%s')", static_cast<int>(row->companyNo),
                               static_cast<int>(row->fileType), static_cast<int>(row->extentNo),
                               ClConvSQ::Quoted(row->logicalName).c_str(), ClConvSQ::Quoted(row->filePath).c_str())
                               .c_str()));
  } catch (const _com_error& e) {
    // A failure of the undo is swallowed so that the caller hears why the insert failed.
    try {
      server->Execute(_bstr_t(Fmt("ALTER DATABASE %s%03d REMOVE FILE %s", PrefixOf(mng),
                                  static_cast<int>(row->companyNo), row->logicalName)
                                  .c_str()));
    } catch (const _com_error&) {
    }
    return core::Fail(-10202, e);
  }
  return 0;
}

// The server finds the file by logicalName, while the KDBXT row is found by company, type and
// extent number, so the caller must fill in all four consistently.
long _CSysSrvDB::DeleteDBFile(_CSysMngDB* mng, _SDBXTINFO* row) {
  IZAMDatabase* server = ServerOf(mng);
  IZAMDatabase* mngdb = MngOf(mng);
  if (!server || !mngdb || !row || !ClConvSQ::IsValidName(row->logicalName)) return core::Fail(-10203, kSysSrvDBBadArg);
  try {
    // Goes first: if the server refuses to remove the file, the exception skips the DELETE and the
    // KDBXT row stays.
    server->Execute(_bstr_t(Fmt("ALTER DATABASE %s%03d REMOVE FILE %s", PrefixOf(mng), static_cast<int>(row->companyNo),
                                row->logicalName)
                                .c_str()));
    mngdb->Execute(_bstr_t(Fmt("DELETE KDBXT WHERE KDBXT_KDBKT_CompanyId = %d AND KDBXT_FileType = %d AND "
                               "KDBXT_ExtentNo = %d",
                               static_cast<int>(row->companyNo), static_cast<int>(row->fileType),
                               static_cast<int>(row->extentNo))
                               .c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10203, e);
  }
  return 0;
}

// Accepts only the two listed modes and leaves the switch itself to _CSysDB, passing it the
// management connection.
long _CSysSrvDB::ChangeUserMode(_CSysMngDB* mng, const char* name, _CSysDB::EnumSQLUsrMode mode, int* changed) {
  if (!mng || !name || !changed || (mode != _CSysDB::MultiUser && mode != _CSysDB::SingleUser)) return -10007;
  _CSysDB* sys = nullptr;
  mng->GetSysDB(&sys);
  if (!sys) return -10007;
  return sys->ChangeUserMode(MngOf(mng), name, mode, changed);
}

// One transaction: either every past year is gone, or nothing is.
long _CSysSrvDB::DeletePastData(long year, long resetBonusCount) {
  if (!m_db) return core::Fail(-10208, core::kWrongOrder);
  // m is an upper bound for keys made of a year and two more digits. For 2023 it is 202399, which
  // is above 202312 and any count up to 99 in that year, but below 202401.
  int y = static_cast<int>(year), m = y * 100 + 99;
  // All statements are prepared before the transaction begins, so it is open only while they run.
  std::vector<std::string> sql;
  sql.push_back(Fmt("DELETE FROM PCLDT WHERE PCLDT_CurrentPayYear <= %d", y));
  // The table name is also the prefix of its columns, so one format serves the whole list. This
  // holds for the other loops too.
  for (const char* t : {"PHEDT", "PKINT", "PSKJT", "PBNKT", "PZANT"})
    sql.push_back(Fmt("DELETE FROM %s WHERE %s_PayYM <= %d", t, t, m));
  sql.push_back(Fmt("DELETE FROM BCLDT WHERE BCLDT_ShoriYear <= %d", y));
  // Only the bonus counts that point into the deleted years are cleared.
  if (resetBonusCount) sql.push_back(Fmt("UPDATE BCNTT SET BCNTT_CurrentBonusCount = NULL WHERE BCNTT_CurrentBonusCount <= %d", m));
  for (const char* t : {"BHEDT", "BKINT", "BSKJT", "BBNKT"})
    sql.push_back(Fmt("DELETE FROM %s WHERE %s_ShoriYearCount <= %d", t, t, m));
  // NenchoYY is compared with the plain year y, not with m.
  for (const char* t : {"NDATT", "NBNKT", "NHUYT", "NHKKT", "NTLKT", "NT11T", "NT12T", "NT21T", "NT22T", "NT23T",
                        "NT31T", "NT32T", "NT33T", "NT34T", "NT35T", "NT36T", "NT41T", "NT51T", "NT61T", "NT71T"})
    sql.push_back(Fmt("DELETE FROM %s WHERE %s_NenchoYY <= %d", t, t, y));
  // Resets columns instead of deleting rows, and has no WHERE, so it touches every SHEDT row. The
  // statement sets 52 columns: 1 count, 3 for each of 12 months and 3 for each of 5 bonuses. With
  // a year of 2023 or earlier it is not added.
  if (y >= 2024) {
    std::string s = "UPDATE SHEDT SET SHEDT_TaxReductionCount = 0";
    for (int i = 1; i <= 12; ++i)
      s += Fmt(",SHEDT_PayDeductionPreTaxKin%d = 0,SHEDT_PayTaxReductionKin%d = 0,SHEDT_PayOrderRecord%d = 0", i, i, i);
    for (int i = 1; i <= 5; ++i)
      s += Fmt(",SHEDT_BonusDeductionPreTaxKin%d = 0,SHEDT_BonusTaxReductionKin%d = 0,SHEDT_BonusOrderRecord%d = 0", i,
               i, i);
    sql.push_back(s);
  }
  for (const char* t : {"NSUMT", "NT81T", "NT82T"}) sql.push_back(Fmt("DELETE FROM %s WHERE %s_NenchoYY <= %d", t, t, y));
  // Kept apart from the loop because a failed BeginTrans leaves nothing to roll back.
  try {
    m_db->BeginTrans();
  } catch (const _com_error& e) {
    return core::Fail(-10208, e);
  }
  for (const std::string& s : sql) {
    try {
      m_db->Execute(_bstr_t(s.c_str()));
    } catch (const _com_error& e) {
      // The first failing statement undoes all earlier ones and ends the run.
      m_db->raw_RollbackTrans();
      return core::Fail(-10208, e);
    }
  }
  try {
    m_db->CommitTrans();
  } catch (const _com_error& e) {
    m_db->raw_RollbackTrans();
    return core::Fail(-10208, e);
  }
  return 0;
}

// Empties the tables but keeps them. Errors from Execute are not caught here, so a _com_error
// reaches the caller.
long _CSysSrvDB::DeleteAllTableData(long limit) {
  if (!m_db) return core::Fail(-10007, core::kWrongOrder);
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kCompanyDb); r->table; ++r) {
    // Tables with a version above limit are skipped: with limit 300, "250" is emptied and "310" is
    // not. LGDT keeps its rows whatever the limit.
    if (std::atol(r->version) > limit || std::strcmp(r->table, "LGDT") == 0) continue;
    m_db->Execute(_bstr_t((std::string("DELETE FROM ") + r->table).c_str()));
  }
  return 0;
}

// The supplement statements run after ApplySchema, so they can build on the tables it made. They
// share one transaction, which does not cover the schema step before it.
long _CSysSrvDB::CreateTables() {
  if (!m_db) return core::Fail(-10205, core::kWrongOrder);
  HRESULT hr = dacr::ApplySchema(m_db, dacr::kCompanyDb);
  if (FAILED(hr)) return core::Fail(-10205, hr);
  try {
    m_db->BeginTrans();
    try {
      for (const std::string& s : CoreSupplementStatements(1)) m_db->Execute(_bstr_t(s.c_str()));
      m_db->CommitTrans();
    } catch (...) {
      m_db->raw_RollbackTrans();
      throw;
    }
  } catch (const _com_error& e) {
    return core::Fail(-10205, e);
  }
  return 0;
}

// SQL Server can roll back DROP TABLE, so a failure midway brings back the tables already dropped.
long _CSysSrvDB::DropTables() {
  if (!m_db) return core::Fail(-10206, core::kWrongOrder);
  try {
    m_db->BeginTrans();
    try {
      for (const dacr::TableListRow* r = dacr::TableList(1); r->table; ++r)
        m_db->Execute(_bstr_t((std::string("DROP TABLE IF EXISTS ") + r->table).c_str()));
      // The image component keeps the picture bytes in a table of its own;
      // left behind, old pictures would come back on rows that reuse a key.
      m_db->Execute(_bstr_t("DROP TABLE IF EXISTS ZIMGT"));
      m_db->CommitTrans();
    } catch (...) {
      m_db->raw_RollbackTrans();
      throw;
    }
  } catch (const _com_error& e) {
    return core::Fail(-10206, e);
  }
  return 0;
}

// set is a small number held in a char, so pass 1 and not '1'. It selects the list of rows, which
// ends at a null table.
long _CSysSrvDB::LoadInitialValue(char set) {
  if (!m_db) return core::Fail(-10207, core::kWrongOrder);
  for (const CoreInitialRow* r = CoreInitialRows(set); r->table; ++r) {
    if (std::strcmp(r->table, "----") == 0) continue;
    try {
      // The values text goes into the statement unchanged, so each row must already hold a
      // complete SQL value list with its own quotes.
      m_db->Execute(_bstr_t((std::string("insert into ") + r->table + " values(" + r->values + ")").c_str()));
    } catch (const _com_error& e) {
      return core::Fail(-10207, e);
    }
  }
  // Only set 1 also gets the definitions, and they are written after its rows are in place.
  if (set == 1) {
    try {
      CoreInitDefinitions(m_db);
    } catch (const _com_error& e) {
      return core::Fail(-10207, e);
    }
  }
  return 0;
}
