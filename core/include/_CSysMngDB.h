// _CSysMngDB: the management database: its connection, the catalogue of
// company databases (KDBKT, KDBXT, KKDKT) with the numbering of new
// companies, the schema version, the service check, and the creation and
// removal of the management database itself from its model files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "_CSysDB.h"
#include "_CUtyProgress.h"

class CString;
class StKDBKT;
class StKDBXT;
struct IZAMDatabase;
struct StEXPHEAD;
struct IZAMRecordset;

#pragma pack(push, 1)
// One catalogue entry as callers see it.
struct __attribute__((packed)) _SSRVDBINFO {
  int32_t companyNo;
  char text1[41];
  char dataPath[261];
  char logPath[261];
  char physicalName[41];
  char logicalName[41];
  char dataLogical[33];
  char logLogical[33];
  char biko[81];
  int32_t rvnNaibuNo;
  char rvnUserName[21];
  int32_t rvnMode;
};
// One KDBXT row.
struct __attribute__((packed)) _SDBXTINFO {
  int32_t companyNo;
  int32_t fileType;  // 0 data, 1 log
  int32_t extentNo;
  char logicalName[33];
  char filePath[261];
};
// A database to create or drop.
struct __attribute__((packed)) _SDBINFO {
  char dbName[129];
  char dataLogical[129];
  char dataPath[270];
  char logLogical[129];
  char logPath[270];
};
#pragma pack(pop)

class _CSysMngDB {
 public:
  _CSysMngDB();
  _CSysMngDB(const _CSysMngDB&) = default;
  _CSysMngDB& operator=(const _CSysMngDB&) = default;
  ~_CSysMngDB();

  long Open(_CSysDB* sys);
  long Close(int toMaster);
  void GetDataObject(IZAMDatabase** db) const { *db = m_db; }
  void GetSysDB(_CSysDB** sys) const { *sys = m_sys; }
  void SetCurSrvDB(long no) { m_curSrv = no; }
  void GetCurSrvDB(long* no) const { *no = m_curSrv; }

  long Ready();
  long MoveNext(_SSRVDBINFO* entry);
  long Finish();
  void IsEOF(int* eof);
  long Count(long* count);
  long Add(_SSRVDBINFO* entry) { return AddEx(entry, 1); }
  long AddEx(_SSRVDBINFO* entry, int numberIt);
  long Insert(_SSRVDBINFO* entry) { return InsertEx(entry, 1); }
  long InsertEx(_SSRVDBINFO* entry, int numberIt);
  long Edit(long index, const _SSRVDBINFO* oldEntry, const _SSRVDBINFO* newEntry);
  long Update(const _SSRVDBINFO* oldEntry, const _SSRVDBINFO* newEntry);
  long Remove(long index, const _SSRVDBINFO* entry);
  long Delete(const _SSRVDBINFO* entry);

  long ReadyX(long companyNo, long fileType);
  long MoveNextX(_SDBXTINFO* row);
  long FinishX();
  long UpdateX(const _SDBXTINFO* oldRow, const _SDBXTINFO* newRow);
  long GetLastExtentNo(long companyNo, long fileType, long* last);
  long GetDBFileName(long companyNo, CString& name);
  long GetLastDBNo(long* no);
  long SetLastDBNo(long no);
  long GetNewDBNo(long* no);
  // A company being made (new company, import, restore) holds its number
  // from before its database file is made until it is finished: its entry
  // is marked unfinished (KDBKT_RVN_Mode kUnfinished, the owner's process
  // id and host in the other two RVN columns), hidden from Ready and
  // Count. Reserve takes the next free number and fills `info` with its
  // database and file names; Complete names the company and clears the
  // mark; a failed making removes the entry with Delete.
  static constexpr int32_t kUnfinished = -1;
  static _SDBINFO DBInfoOf(const char* prefix, long no);
  long Reserve(const char* name, long* no, _SDBINFO* info, _SSRVDBINFO* entry);
  long Complete(long no, const char* name);
  // At start: the unfinished entries whose process is gone (on this host)
  // lose their database and files and then their entry; the names of the
  // databases removed go to `removed`. 0 or -10165.
  long SweepUnfinished(std::vector<std::string>* removed);
  long GetSchemaVersion(long* version);
  // The header of an export file, read on this connection; -10209 when
  // not open.
  long GetExpHeaderInfo(const char* path, StEXPHEAD* header);
  long CheckSQLState(_CSysDB* sys, const char* instance);
  long ChangeUserMode(_CSysDB* sys, const char* name, _CSysDB::EnumSQLUsrMode mode, int* done);
  long Advise(_ICoreEvents* sink, int flags, long start, long end) {
    return m_progress.Advise(sink, flags, start, end);
  }
  long Unadvise(long cookie) {
    m_progress.Unadvise(cookie);
    return 0;
  }

  // Creation and removal.
  long CreateDB(_CSysDB* sys, _SDBINFO* info, const char* modelFolder, int doIt);
  long DropDB(_CSysDB* sys, _SDBINFO* info);
  long CreateTables();
  long DropTables();
  long LoadInitialValue();
  int CheckIsFile(const char* path);

  const char* Name() const { return m_name; }

 private:
  long PositionAt(long index, const _SSRVDBINFO* entry, long code);
  long NumberNext(_SSRVDBINFO* entry, int numberIt);

  IZAMDatabase* m_db = nullptr;
  IZAMRecordset* m_rsCat = nullptr;
  IZAMRecordset* m_rsFile = nullptr;
  _CSysDB* m_sys = nullptr;
  char m_name[33] = {};
  long m_curSrv = -1;
  StKDBKT* m_cat = nullptr;
  StKDBXT* m_file = nullptr;
  _CUtyProgress m_progress;
};
