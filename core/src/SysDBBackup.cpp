// _CSysDB: backup, restore, backup lists and history, user mode, shrink
// and re-index, all as statements of the database component.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Bind.h"
#include "ClConvSQ.h"
#include "DbTune.h"
#include "Guard.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CSysDB.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace {

const char kBadArg[] = "不正なパラメーターが渡されました。";
const char kNoMem[] = "メモリを確保できません。";

// The columns of a backup-set header that the operations read.
struct Header {
  core::Binding b;
  uint16_t desc, type, pos, db, last, dblsn, finish;
  Header() {
    b.Add(DBTYPE_STR, 129);           // BackupName
    desc = b.Add(DBTYPE_STR, 256);    // BackupDescription
    type = b.Add(DBTYPE_I4, 4);       // BackupType
    b.Add(DBTYPE_DATE, 8);            // ExpirationDate
    b.Add(DBTYPE_I4, 4);              // Compressed
    pos = b.Add(DBTYPE_I4, 4);        // Position
    b.Add(DBTYPE_I4, 4);              // DeviceType
    b.Add(DBTYPE_STR, 129);           // UserName
    b.Add(DBTYPE_STR, 129);           // ServerName
    db = b.Add(DBTYPE_STR, 129);      // DatabaseName
    b.Add(DBTYPE_I4, 4);              // DatabaseVersion
    b.Add(DBTYPE_DATE, 8);            // DatabaseCreationDate
    b.Add(DBTYPE_STR, 21);            // BackupSize
    b.Add(DBTYPE_STR, 26);            // FirstLSN
    last = b.Add(DBTYPE_STR, 26);     // LastLSN
    b.Add(DBTYPE_STR, 26);            // CheckpointLSN
    dblsn = b.Add(DBTYPE_STR, 26);    // DatabaseBackupLSN
    b.Add(DBTYPE_DATE, 8);            // BackupStartDate
    finish = b.Add(DBTYPE_DATE, 8);   // BackupFinishDate
  }
};

int32_t I4(const std::vector<char>& row, uint16_t at) {
  int32_t v;
  std::memcpy(&v, row.data() + at, 4);
  return v;
}
double R8(const std::vector<char>& row, uint16_t at) {
  double v;
  std::memcpy(&v, row.data() + at, 8);
  return v;
}

IZAMRecordsetPtr NewRecordset() {
  IZAMRecordsetPtr rs;
  HRESULT hr = rs.CreateInstance(CLSID_ZAMRecordset);
  if (FAILED(hr)) _com_issue_error(hr);
  return rs;
}

const char* SysDBBackupKind(char tape) { return tape ? "TAPE" : "DISK"; }

std::string Stamp(double d) {
  wp::DateParts p{};
  if (d == 0 || !wp::DateToParts(d, &p)) return {};
  char b[20];
  std::snprintf(b, sizeof b, "%04d%02d%02d%02d%02d%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return b;
}

}  // namespace

long _CSysDB::Backup(long number, char tape, const char* device, char differential, char format,
                     const char* description) {
  if (!m_db) return core::Fail(-10107, core::kWrongOrder);
  if (!ClConvSQ::IsValidPath(device)) return core::Fail(-10107, kBadArg);
  char name[64];
  if (GetDBName(number, 0, name) != 0 || !ClConvSQ::IsValidName(name)) return core::Fail(-10107, kBadArg);
  std::string desc = ClConvSQ::Quoted(description);
  if (number == -1) {
    desc += " システムデータベース";
  } else if (number == 0) {
    desc += " 管理データベース";
  } else {
    if (!ClConvSQ::IsValidName(m_mngName)) return core::Fail(-10107, kBadArg);
    const dacr::TableDef* t = dacr::FindTable("KDBKT");
    std::vector<char> row(t->recordSize);
    IZAMDatabasePtr other;
    try {
      other = m_db->CreateNewObject();
      other->Open(m_db->GetConnectionString());
      other->Execute(_bstr_t((std::string("USE ") + m_mngName).c_str()));
      IZAMRecordsetPtr rs = NewRecordset();
      char q[96];
      std::snprintf(q, sizeof q, "SELECT * FROM KDBKT WHERE KDBKT_CompanyId = %d", static_cast<int>(number));
      rs->Open(other, _bstr_t(q), 4, 0, const_cast<ZAMBINDINFO*>(t->bind), static_cast<long>(t->columnCount),
               t->BindBytes(), nullptr);
      HRESULT hr = rs->MoveNext(row.data());
      rs->Close();
      if (hr != S_OK) {
        other->Close();
        return core::Fail(-10107, hr);
      }
      other->Execute(_bstr_t("use master"));
      other->Close();
    } catch (const _com_error& e) {
      if (other) other->raw_Close();
      return core::Fail(-10107, e);
    }
    // KDBKT_Logical_DB_Name: the fourth column.
    std::string logical = ClConvSQ::Quoted(row.data() + t->columns[3].offset);
    if (logical.size() > 255) logical.resize(255);
    desc += " " + logical;
  }
  std::string sql = std::string("BACKUP DATABASE ") + name + " TO " + SysDBBackupKind(tape) + " = '" + ClConvSQ::Quoted(device) +
                    "' WITH DESCRIPTION = '" + desc + "',NAME = 'KWENDX'";
  if (format == 1) sql += ", FORMAT";
  if (differential == 1) sql += ", DIFFERENTIAL";
  try {
    m_db->Execute(_bstr_t(sql.c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-11405, e);
  }
  return 0;
}

long _CSysDB::Restore(long number, char tape, const char* device, long flags, long position, long fileCount,
                      const _SBKUPFILELIST* files, long sideCopy) {
  if (!m_db) return core::Fail(-10108, core::kWrongOrder);
  char name[64];
  if (!ClConvSQ::IsValidPath(device) || GetDBName(number, sideCopy, name) != 0 || !ClConvSQ::IsValidName(name) ||
      fileCount < 0 || (fileCount > 0 && !files))
    return core::Fail(-10108, kBadArg);
  char head[96];
  std::snprintf(head, sizeof head, " WITH FILE = %d", static_cast<int>(position));
  std::string sql = std::string("RESTORE DATABASE ") + name + " FROM " + SysDBBackupKind(tape) + " = '" +
                    ClConvSQ::Quoted(device) + "'" + head;
  sql += (flags & 1) ? ", RECOVERY" : ", NORECOVERY";
  if (flags & 2) sql += ", REPLACE";
  for (long i = 0; i < fileCount; ++i)
    sql += ", MOVE '" + ClConvSQ::Quoted(files[i].logicalName) + "' TO '" + ClConvSQ::Quoted(files[i].physicalName) +
           "'";
  try {
    m_db->Execute(_bstr_t(sql.c_str()));
  } catch (const _com_error& e) {
    core::Fail(-10108, e);
    return e.Error() == DB_E_ERRORSINCOMMAND ? static_cast<long>(DB_E_ERRORSINCOMMAND) : -10108;
  }
  UpdateDBCmpLv(m_server, name, 90);
  return 0;
}

long _CSysDB::BackupList(char tape, const char* device, long* count, _SBKUPLIST** list) {
  if (!count || !list) return core::Fail(-10109, kBadArg);
  *count = 0;
  *list = nullptr;
  if (!m_db) return core::Fail(-10109, core::kWrongOrder);
  if (!ClConvSQ::IsValidPath(device)) return core::Fail(-10109, kBadArg);
  std::string sql = std::string("RESTORE HEADERONLY FROM ") + SysDBBackupKind(tape) + " = '" + ClConvSQ::Quoted(device) + "'";
  Header h;
  std::vector<char> row(h.b.rowSize());
  try {
    IZAMRecordsetPtr rs = NewRecordset();
    rs->Open(m_db, _bstr_t(sql.c_str()), 4, 0, h.b.items(), h.b.count(), h.b.bytes(), nullptr);
    long n = 0;
    while (rs->MoveNext(row.data()) == S_OK) ++n;
    if (n == 0) {
      rs->Close();
      return core::Fail(-10109, "バックアップセットを１つも取得できません。");
    }
    auto* out = static_cast<_SBKUPLIST*>(CoTaskMemAlloc(sizeof(_SBKUPLIST) * size_t(n)));
    if (!out) {
      rs->Close();
      return core::Fail(-10109, kNoMem);
    }
    std::memset(out, 0, sizeof(_SBKUPLIST) * size_t(n));
    long i = 0;
    for (HRESULT hr = rs->MoveFirst(row.data()); hr == S_OK && i < n; hr = rs->MoveNext(row.data()), ++i) {
      _SBKUPLIST& r = out[i];
      r.position = I4(row, h.pos);
      std::snprintf(r.text, sizeof r.text, "%s", row.data() + h.desc);
      int32_t t = I4(row, h.type);
      r.type = t == 1 ? 0 : t == 5 ? 1 : 9;
      std::snprintf(r.dbName, sizeof r.dbName, "%s", row.data() + h.db);
      r.finishDate = R8(row, h.finish);
    }
    rs->Close();
    *count = n;
    *list = out;
  } catch (const _com_error& e) {
    if (*list) CoTaskMemFree(*list);
    *list = nullptr;
    *count = 0;
    return core::Fail(-10109, e);
  }
  return 0;
}

long _CSysDB::BackupFileList(char tape, const char* device, long position, long* count, _SBKUPFILELIST** list) {
  if (!count || !list) return core::Fail(-10110, kBadArg);
  *count = 0;
  *list = nullptr;
  if (!m_db) return core::Fail(-10110, core::kWrongOrder);
  if (!ClConvSQ::IsValidPath(device)) return core::Fail(-10110, kBadArg);
  char tail[48];
  std::snprintf(tail, sizeof tail, "' WITH FILE = %d", static_cast<int>(position));
  std::string sql = std::string("RESTORE FILELISTONLY FROM ") + SysDBBackupKind(tape) + " = '" + ClConvSQ::Quoted(device) + tail;
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_STR, 261}};
  char row[390];
  try {
    IZAMRecordsetPtr rs = NewRecordset();
    rs->Open(m_db, _bstr_t(sql.c_str()), 4, 0, b, 2, 16, nullptr);
    long n = 0;
    while (rs->MoveNext(row) == S_OK) ++n;
    if (n == 0) {
      rs->Close();
      return core::Fail(-10110, "バックアップファイルセットを１つも取得できません。");
    }
    auto* out = static_cast<_SBKUPFILELIST*>(CoTaskMemAlloc(sizeof(_SBKUPFILELIST) * size_t(n)));
    if (!out) {
      rs->Close();
      return core::Fail(-10110, kNoMem);
    }
    std::memset(out, 0, sizeof(_SBKUPFILELIST) * size_t(n));
    long i = 0;
    for (HRESULT hr = rs->MoveFirst(row); hr == S_OK && i < n; hr = rs->MoveNext(row), ++i) {
      std::memcpy(out[i].logicalName, row, 129);
      std::memcpy(out[i].physicalName, row + 129, 261);
    }
    rs->Close();
    *count = n;
    *list = out;
  } catch (const _com_error& e) {
    if (*list) CoTaskMemFree(*list);
    *list = nullptr;
    *count = 0;
    return core::Fail(-10110, e);
  }
  return 0;
}

long _CSysDB::BackupLastHistory(char type, const char* name, _SBKUPLIST* out) {
  if (!out) return core::Fail(-10111, kBadArg);
  std::memset(out, 0, sizeof *out);
  bool hasName = name && *name;
  std::string sql = "select database_name, backup_set_id, backup_finish_date, type from backupset ";
  if (type != 0 || hasName) sql += "where";
  if (type != 0) {
    sql += std::string(" type = ") + (type == 1 ? "'D'" : "'I'");
    if (hasName) sql += " and";
  }
  if (hasName) sql += " database_name = '" + ClConvSQ::Quoted(name) + "'";
  sql += " order by backup_finish_date desc";
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_I4, 4}, {133, DBTYPE_DATE, 8}, {141, DBTYPE_STR, 2}};
  char row[143] = {};
  IZAMDatabase* db = nullptr;
  long hr0 = OwnConnection("msdb", &db);
  if (hr0 != 0) {
    std::string d = wpcom::TakeErrorText();
    return d.empty() ? core::Fail(-10111, static_cast<HRESULT>(hr0)) : core::Fail(-10111, d.c_str());
  }
  IZAMDatabasePtr hold(db, false);
  try {
    IZAMRecordsetPtr rs = NewRecordset();
    rs->Open(db, _bstr_t(sql.c_str()), 4, 0, b, 4, 32, nullptr);
    HRESULT hr = rs->MoveNext(row);
    rs->Close();
    db->Close();
    if (hr == S_OK) {
      std::memcpy(&out->position, row + 129, 4);
      std::snprintf(out->text, sizeof out->text, "%s", row);
      out->type = row[141] == 'I' ? 1 : 0;
      std::memcpy(&out->finishDate, row + 133, 8);
    }
  } catch (const _com_error& e) {
    db->raw_Close();
    return core::Fail(-10111, e);
  }
  return 0;
}

long _CSysDB::BackupLastHistory2(const char* name, _SBKUPLIST* out) {
  if (!out) return core::Fail(-10115, kBadArg);
  std::memset(out, 0, sizeof *out);
  if (!name || !*name) return core::Fail(-10115, kBadArg);
  IZAMDatabase* db = nullptr;
  long hr0 = OwnConnection("master", &db);
  if (hr0 != 0) {
    std::string d = wpcom::TakeErrorText();
    return d.empty() ? core::Fail(-10115, static_cast<HRESULT>(hr0)) : core::Fail(-10115, d.c_str());
  }
  IZAMDatabasePtr hold(db, false);
  ZAMBINDINFO hb[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_I4, 4}, {133, DBTYPE_DATE, 8}};
  char row[141];
  try {
    std::string created;
    {
      ZAMBINDINFO sb[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_I4, 4}, {133, DBTYPE_DATE, 8}};
      IZAMRecordsetPtr rs = NewRecordset();
      rs->Open(db, _bstr_t("select name, category, crdate from sysdatabases"), 4, 0, sb, 3, 24, nullptr);
      bool found = false;
      while (!found && rs->MoveNext(row) == S_OK) found = std::strcmp(row, name) == 0;
      rs->Close();
      if (!found) {
        db->Close();
        return core::Fail(-10115, "一致するレコードがみつかりません。");
      }
      double d;
      std::memcpy(&d, row + 133, 8);
      created = Stamp(d);
    }
    db->Execute(_bstr_t("USE msdb"));
    std::string q = ClConvSQ::Quoted(name);
    std::string restored, backed;
    int32_t restoredSet = 0;
    {
      IZAMRecordsetPtr rs = NewRecordset();
      std::string sql =
          "select destination_database_name, backup_set_id, restore_date from restorehistory where restore_type = "
          "'D' and  destination_database_name = '" + q + "' order by restore_date desc";
      rs->Open(db, _bstr_t(sql.c_str()), 4, 0, hb, 3, 24, nullptr);
      if (rs->MoveNext(row) == S_OK) {
        double d;
        std::memcpy(&d, row + 133, 8);
        restored = Stamp(d);
        std::memcpy(&restoredSet, row + 129, 4);
      }
      rs->Close();
    }
    char last[141] = {};
    bool haveLast = false;
    {
      IZAMRecordsetPtr rs = NewRecordset();
      std::string sql =
          "select database_name, backup_set_id, backup_finish_date from backupset where type = 'D' and  "
          "database_name = '" + q + "' order by backup_finish_date desc";
      rs->Open(db, _bstr_t(sql.c_str()), 4, 0, hb, 3, 24, nullptr);
      if (rs->MoveNext(last) == S_OK) {
        double d;
        std::memcpy(&d, last + 133, 8);
        backed = Stamp(d);
        haveLast = true;
      }
      rs->Close();
    }
    const char* pick = haveLast ? last : nullptr;
    if (backed < created && restored < created) {
      db->Close();
      return core::Fail(-10115, "データベースの作成日が最新です。");
    }
    char set[141] = {};
    if (backed < restored && created < restored) {
      IZAMRecordsetPtr rs = NewRecordset();
      char sql[160];
      std::snprintf(sql, sizeof sql,
                    "select database_name, backup_set_id, backup_finish_date from backupset where backup_set_id = %d",
                    static_cast<int>(restoredSet));
      rs->Open(db, _bstr_t(sql), 4, 0, hb, 3, 24, nullptr);
      if (rs->MoveNext(set) == S_OK) pick = set;
      rs->Close();
    }
    db->Close();
    if (pick) {
      std::memcpy(&out->position, pick + 129, 4);
      std::snprintf(out->text, sizeof out->text, "%s", pick);
      out->type = 0;
      std::memcpy(&out->finishDate, pick + 133, 8);
    }
  } catch (const _com_error& e) {
    db->raw_Close();
    return core::Fail(-10115, e);
  }
  return 0;
}

long _CSysDB::CheckBackupAdjustment(const char* full, short fullPos, const char* diff, short diffPos) {
  if (!m_db) return core::Fail(-10114, core::kWrongOrder);
  if (!ClConvSQ::IsValidPath(full) || !ClConvSQ::IsValidPath(diff) || fullPos < 1 || diffPos < 1)
    return core::Fail(-10114, kBadArg);
  Header h;
  std::vector<char> row(h.b.rowSize());
  auto read = [&](const char* file, short pos, int wantType, std::string* lsn, uint16_t at) -> long {
    IZAMRecordsetPtr rs = NewRecordset();
    std::string sql = "RESTORE HEADERONLY FROM DISK = '" + ClConvSQ::Quoted(file) + "'";
    rs->Open(m_db, _bstr_t(sql.c_str()), 4, 0, h.b.items(), h.b.count(), h.b.bytes(), nullptr);
    HRESULT hr = S_OK;
    for (short i = 0; i < pos && hr == S_OK; ++i) hr = rs->MoveNext(row.data());
    rs->Close();
    if (hr != S_OK) return core::Fail(-10114, hr);
    if (I4(row, h.type) != wantType) return core::Fail(-10114, kBadArg);
    *lsn = row.data() + at;
    return 0;
  };
  std::string a, b;
  try {
    if (long r = read(full, fullPos, 1, &a, h.last)) return r;
    if (long r = read(diff, diffPos, 5, &b, h.dblsn)) return r;
  } catch (const _com_error& e) {
    return core::Fail(-10114, e);
  }
  if (a != b)
    return core::Fail(-10114,
                      "全体バックアップの最後のログシーケンス番号と差分バックアップが持つ\r\n最新の全体バックアップのログシ"
                      "ーケンス番号が一致しません。");
  return 0;
}

long _CSysDB::ChangeUserMode(IZAMDatabase* db, const char* name, EnumSQLUsrMode mode, int* changed) {
  if (!db || (mode != MultiUser && mode != SingleUser) || !changed || !name) return -10007;
  *changed = 0;
  long exists = 0;
  if (long r = Check(name, &exists)) return r;
  if (!exists) return 0;
  std::string sql = "ALTER DATABASE [" + ClConvSQ::Bracketed(name) + "] SET " +
                    (mode == MultiUser ? "MULTI_USER" : "SINGLE_USER WITH ROLLBACK IMMEDIATE");
  try {
    db->Execute(_bstr_t(sql.c_str()));
  } catch (const _com_error& e) {
    core::Fail(-10119, e);
    return e.Error() == DB_E_ERRORSINCOMMAND ? static_cast<long>(DB_E_ERRORSINCOMMAND) : -10119;
  }
  *changed = 1;
  return 0;
}

long _CSysDB::ShrinkDataBase(const char* name) {
  if (!m_db) return core::Fail(-10112, core::kWrongOrder);
  if (!ClConvSQ::IsValidName(name)) return core::Fail(-10112, kBadArg);
  try {
    m_db->Execute(_bstr_t((std::string("DBCC SHRINKDATABASE ( ") + name + " ) ").c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10112, e);
  }
  return 0;
}

long _CSysDB::ReIndex(const char* name) {
  if (!m_db) return core::Fail(-10113, core::kWrongOrder);
  if (!ClConvSQ::IsValidName(name)) return core::Fail(-10113, kBadArg);
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kCompanyDb); r->table; ++r) {
    if (std::strcmp(r->reindex, "0") == 0) continue;
    std::string sql = std::strcmp(r->table, "LGDT") == 0
                          ? "if exists(select * from sysobjects where name = 'LGDT' and type = 'U') DBCC DBREINDEX ('" +
                                std::string(name) + ".dbo." + r->table + "')"
                          : "DBCC DBREINDEX ( '" + std::string(name) + ".dbo." + r->table + "' ) ";
    try {
      m_db->Execute(_bstr_t(sql.c_str()));
    } catch (const _com_error& e) {
      return core::Fail(-10113, e);
    }
  }
  return 0;
}
