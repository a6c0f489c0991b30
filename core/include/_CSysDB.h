// _CSysDB: one database instance. Logs in (StartServer), holds the master
// connection, builds database names, and backs up, restores, lists backup
// sets, switches user mode, shrinks and re-indexes databases.
// Results: 0 (or the value named) on success, a negative message id on
// failure with the detail handed to ClMsgMgr::SetDtlMsg first.
#pragma once

#include <cstdint>
#include <string>

#include "_CUtyProgress.h"
#include "com/com.h"

struct IZAMDatabase;

#pragma pack(push, 1)
// One backup set, as BackupList and the history reads fill it.
struct __attribute__((packed)) _SBKUPLIST {
  int32_t position;
  char text[255];
  char type;  // 0 full, 1 differential, 9 other
  char reserved1[256];
  char dbName[128];
  double finishDate;  // OLE automation date
  char reserved2[128];
};
// One file of a backup set.
struct __attribute__((packed)) _SBKUPFILELIST {
  char logicalName[129];
  char physicalName[261];
  char reserved[2];
};
#pragma pack(pop)

class _CSysDB {
 public:
  enum EnumSQLUsrMode { MultiUser = 0, SingleUser = 1 };

  _CSysDB();
  _CSysDB(const _CSysDB&) = default;
  _CSysDB& operator=(const _CSysDB&) = default;
  ~_CSysDB();

  long StartServer(long, const char* server, const char* login, const char* password);
  long ShutdownServer(long flags, const char* server, const char* login, const char* password);
  long Open(const char* server, const char* login, const char* password);
  long Close();
  long Check(const char* name, long* exists);
  long GetDBFilePath(const char* name, char* path);
  long GetFileSize(const char* name, uint64_t* size);
  long GetDBName(long number, long backupFlag, char* name);
  void GetDataObject(IZAMDatabase** db) const { *db = m_db; }
  long Advise(_ICoreEvents* sink, int flags, long start, long end) {
    return m_progress.Advise(sink, flags, start, end);
  }
  long Unadvise(long cookie) {
    m_progress.Unadvise(cookie);
    return 0;
  }
  void get_MngDBName(BSTR* out) const;
  void get_SrvDBName(BSTR* out) const;
  void GetServerName(BSTR* out) const;
  void PutMngDBName(const char* name);
  void PutSrvDBName(const char* name);
  long AddLogin(IZAMDatabase* db, const char* server, const char* login, const char* password);
  long DispChangeSrvChooser(char* server);
  // The instance administrator's own password: from the environment only,
  // never from a hive (a clear value an earlier version left is removed).
  static std::string AdminPassword();

  // Backup, restore and maintenance.
  long Backup(long number, char tape, const char* device, char differential, char format, const char* description);
  long Restore(long number, char tape, const char* device, long flags, long position, long fileCount,
               const _SBKUPFILELIST* files, long sideCopy);
  long BackupList(char tape, const char* device, long* count, _SBKUPLIST** list);
  long BackupFileList(char tape, const char* device, long position, long* count, _SBKUPFILELIST** list);
  long BackupLastHistory(char type, const char* name, _SBKUPLIST* out);
  long BackupLastHistory2(const char* name, _SBKUPLIST* out);
  long CheckBackupAdjustment(const char* full, short fullPos, const char* diff, short diffPos);
  long ChangeUserMode(IZAMDatabase* db, const char* name, EnumSQLUsrMode mode, int* changed);
  long ShrinkDataBase(const char* name);
  long ReIndex(const char* name);

  // Names held by the object (CP932).
  const char* MngDBName() const { return m_mngName; }
  const char* SrvDBName() const { return m_srvName; }

 private:
  long SQLLoginServer(IZAMDatabase* db, long waitMs, const char* server, const char* login, const char* password);
  long SQLStartService(void* dmoServer, const char* server);
  long OwnConnection(const char* catalog, IZAMDatabase** out);

  IZAMDatabase* m_db = nullptr;
  char m_mngName[33] = {};
  char m_srvName[33] = {};
  _CUtyProgress m_progress;
  int32_t m_savedState = 1;
  char m_server[261] = {};
};
