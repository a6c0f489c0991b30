// _CSysMngDB: creation of the management database from its model files,
// dropping a database, and the creation script and initial rows.
#include <cstdio>
#include <cstring>
#include <string>

#include "ClConvSQ.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "Guard.h"
#include "TblSchema.h"
#include "_CSysMngDB.h"
#include "db/zamdb.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/wnd.h"

namespace {

const char kExists[] =
    "管理DBがすでに存在しています。\n別のサーバーで管理DBを作成しているか\n以前作成した管理DBファイルが残っている可能性が"
    "あります。\n\nこの管理DBファイルを削除して、新たに管理DBを作成してよろしいですか？";

// Any attribute answer counts as existing, so a folder at that path does too.
bool Exists(const std::string& p) { return GetFileAttributes(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Only the drive and folder of the data path are kept, and the file name comes from dbName:
// D:\data\a.mdf with dbName ABC gives D:\data\ABC_log.ldf.
std::string DefaultLog(const _SDBINFO& info) {
  char drive[8], dir[270], fname[270], ext[64];
  _splitpath(info.dataPath, drive, dir, fname, ext);
  return std::string(drive) + dir + info.dbName + "_log.ldf";
}

}  // namespace

// Asks the directory search, so a folder also answers 1 and a wildcard path matches its first hit.
// The search handle is closed at once because only the hit matters.
int _CSysMngDB::CheckIsFile(const char* path) {
  if (!path) return 0;
  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile(path, &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FindClose(h);
  return 1;
}

// Returns 0 on success or when doIt is 0, and negative codes for errors. Two results are positive:
// 10600 when the user declines to replace the old file, and 10101 when an old file could not be
// deleted. A caller has to tell those two apart from 0.
long _CSysMngDB::CreateDB(_CSysDB* sys, _SDBINFO* info, const char* modelFolder, int doIt) {
  if (!sys || !info || !modelFolder) return core::Fail(-10150, "不正なパラメーターが渡されました。");
  IZAMDatabase* server = nullptr;
  sys->GetDataObject(&server);
  if (doIt == 0) return 0;
  if (!server) return core::Fail(-10150, core::kWrongOrder);
  // The three names are pasted bare into the CREATE DATABASE text below, so they must pass the
  // name check first. The paths go in as quoted literals.
  if (!ClConvSQ::IsValidName(info->dbName) || !ClConvSQ::IsValidName(info->dataLogical) ||
      !ClConvSQ::IsValidName(info->logLogical) || !ClConvSQ::IsValidPath(info->dataPath) ||
      !ClConvSQ::IsValidPath(info->logPath))
    return core::Fail(-10150, "不正なパラメーターが渡されました。");
  // The folder is joined as it stands, so modelFolder has to end with a path separator.
  std::string mdata = std::string(modelFolder) + "KKVRMMDL.mdf", mlog = std::string(modelFolder) + "KKVRMMDL.ldf";
  for (const std::string& m : {mdata, mlog}) {
    // A read-only model is refused because CopyFile carries the attributes over, and the new
    // database files would be read-only too.
    DWORD a = GetFileAttributes(m.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_READONLY)) return -10180;
  }
  {
    FILE* f = wp::fopen_win(mdata.c_str(), "rb");
    if (!f) {
      ClMsgMgr::Instance()->SetDtlMsg();
      return -10150;
    }
    std::fseek(f, 0, SEEK_END);
    uint64_t size = static_cast<uint64_t>(std::ftell(f));
    std::fclose(f);
    char drive[8], dir[270], fname[270], ext[64];
    _splitpath(info->dataPath, drive, dir, fname, ext);
    ULARGE_INTEGER avail, total, free;
    // Refused only when free space is below both 4 GiB and twice the model size. For a 100 MB
    // model, 150 MB free is refused and 200 MB passes. If the query itself fails, creation goes
    // on.
    if (GetDiskFreeSpaceEx((std::string(drive) + dir).c_str(), &avail, &total, &free) &&
        free.QuadPart < (uint64_t(4) << 30) && free.QuadPart < 2 * size)
      return core::Fail(-10150, "容量が足りません。");
  }
  std::string data = info->dataPath, log = info->logPath, dlog = DefaultLog(*info);
  // Without a data file, logs left at these paths belong to nothing, and the log copy below would
  // fail on them because it does not overwrite. When a data file exists, the logs stay until the
  // user agrees to replace it.
  if (!CheckIsFile(info->dataPath)) {
    if (Exists(log)) DeleteFile(log.c_str());
    if (Exists(dlog)) DeleteFile(dlog.c_str());
  }
  // TRUE forbids overwriting, so a failed copy with a file now at the target is taken as a clash
  // to ask about, and otherwise as a real error.
  if (!CopyFile(mdata.c_str(), data.c_str(), TRUE)) {
    if (!Exists(data)) {
      ClMsgMgr::Instance()->SetDtlMsg();
      return -10150;
    }
    if (MessageBox(nullptr, kExists, "Wagemont", MB_YESNO | MB_ICONINFORMATION | MB_TOPMOST) != IDYES) return 10600;
    // The new file is made beside the old ones first, by the one writer,
    // so a failed copy leaves the old database files as they were.
    wp::PrivateFile fresh;
    const std::string host = wp::ToHostPath(data);
    if (host.empty() || !wp::CopyToPrivate(wp::ToHostPath(mdata), host, &fresh)) {
      ClMsgMgr::Instance()->SetDtlMsg();
      return -10150;
    }
    if (!DeleteFile(data.c_str()) || (Exists(log) && !DeleteFile(log.c_str()))) return 10101;  // the copy goes
    if (Exists(dlog)) DeleteFile(dlog.c_str());
    if (!fresh.Commit()) {
      ClMsgMgr::Instance()->SetDtlMsg();
      return -10150;
    }
  }
  // A data file without its log must not stay behind, so it is deleted here. The message is
  // recorded first, since DeleteFile can change the last error.
  if (!CopyFile(mlog.c_str(), log.c_str(), TRUE)) {
    ClMsgMgr::Instance()->SetDtlMsg();
    DeleteFile(data.c_str());
    return -10150;
  }
  std::string sql = std::string("CREATE DATABASE ") + info->dbName + " ON PRIMARY (NAME = " + info->dataLogical +
                    ", FILENAME = '" + ClConvSQ::Quoted(info->dataPath) + "') LOG ON (NAME = " + info->logLogical +
                    ", FILENAME = '" + ClConvSQ::Quoted(info->logPath) + "') FOR ATTACH";
  try {
    server->Execute(_bstr_t(sql.c_str()));
  } catch (const _com_error& e) {
    // Both copies are removed so that a later attempt does not meet them as an existing database.
    DeleteFile(data.c_str());
    DeleteFile(log.c_str());
    return core::Fail(-10150, e);
  }
  return 0;
}

// Runs on the connection held by sys, not on m_db.
long _CSysMngDB::DropDB(_CSysDB* sys, _SDBINFO* info) {
  if (!sys || !info || !ClConvSQ::IsValidName(info->dbName))
    return core::Fail(-10151, "不正なパラメーターが渡されました。");
  IZAMDatabase* server = nullptr;
  sys->GetDataObject(&server);
  if (!server) return core::Fail(-10151, core::kWrongOrder);
  try {
    server->Execute(_bstr_t((std::string("DROP DATABASE ") + info->dbName).c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10151, e);
  }
  return 0;
}

// ApplySchema runs before the transaction opened here, so a rollback undoes the supplement
// statements only. The inner catch rolls back and rethrows, and the outer one turns a _com_error
// into the return code. A failing BeginTrans skips the rollback, as nothing was begun.
long _CSysMngDB::CreateTables() {
  if (!m_db) return core::Fail(-10153, core::kWrongOrder);
  HRESULT hr = dacr::ApplySchema(m_db, dacr::kManagementDb);
  if (FAILED(hr)) return core::Fail(-10153, hr);
  try {
    m_db->BeginTrans();
    try {
      for (const std::string& s : CoreSupplementStatements(0)) m_db->Execute(_bstr_t(s.c_str()));
      m_db->CommitTrans();
    } catch (...) {
      m_db->raw_RollbackTrans();
      throw;
    }
  } catch (const _com_error& e) {
    return core::Fail(-10153, e);
  }
  return 0;
}

long _CSysMngDB::DropTables() {
  if (!m_db) return core::Fail(-10154, core::kWrongOrder);
  try {
    m_db->BeginTrans();
    try {
      // The list ends at the row whose table is null. IF EXISTS lets the drop also work on a
      // database that holds only some of the tables.
      for (const dacr::TableListRow* r = dacr::TableList(0); r->table; ++r)
        m_db->Execute(_bstr_t((std::string("DROP TABLE IF EXISTS ") + r->table).c_str()));
      for (const char* t : {"KSIFT", "KAREAT", "RKETT", "RKITT", "RKKTT", "RKOTT", "RTBLT", "RKIGT", "RKNPT", "RTTHT",
                            "RTOHT", "RNKGT", "RNNNT", "RNH2T", "RNF2T", "KMNKT"})
        m_db->Execute(_bstr_t((std::string("DROP TABLE IF EXISTS ") + t).c_str()));
      m_db->CommitTrans();
    } catch (...) {
      m_db->raw_RollbackTrans();
      throw;
    }
  } catch (const _com_error& e) {
    return core::Fail(-10154, e);
  }
  return 0;
}

// Each insert stands alone: no transaction is opened here, and the first failure ends the load.
long _CSysMngDB::LoadInitialValue() {
  if (!m_db) return core::Fail(-10155, core::kWrongOrder);
  for (const CoreInitialRow* r = CoreInitialRows(0); r->table; ++r) {
    // A "----" row is a marker inside the list, not its end, so it is passed over.
    if (std::strcmp(r->table, "----") == 0) continue;
    try {
      m_db->Execute(_bstr_t((std::string("insert into ") + r->table + " values(" + r->values + ")").c_str()));
    } catch (const _com_error& e) {
      return core::Fail(-10155, e);
    }
  }
  for (const std::string& s : CoreRateTableRows()) {
    try {
      m_db->Execute(_bstr_t(s.c_str()));
    } catch (const _com_error& e) {
      return core::Fail(-10155, e);
    }
  }
  return 0;
}
