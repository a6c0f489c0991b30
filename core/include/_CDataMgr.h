// Data manager of the session: holds the database core's objects and the
// connections they work on, so that the data accessor runs on the very
// same connections (and inside their transactions).
#pragma once

#include "win/types.h"

struct IZAMDatabase;
struct _SDBINFO;
struct _SSRVDBINFO;
class _CSysDB;
class _CSysMngDB;
class _CSysSrvDB;

class _CDataMgr {
 public:
  static _CDataMgr* Instance();
  static void Release();

  _CSysDB* GetSysDBObject() const { return m_sysDB; }
  _CSysMngDB* GetSysMngDBObject() const { return m_mngDB; }
  _CSysSrvDB* GetSysSrvDBObject() const { return m_srvDB; }

  // The owner of the core objects hands them over with their connections
  // (a reference is kept; null clears).
  void SetSysDBObject(_CSysDB* obj) { m_sysDB = obj; }
  void SetSysMngDBObject(_CSysMngDB* obj, IZAMDatabase* connection);
  void SetSysSrvDBObject(_CSysSrvDB* obj, IZAMDatabase* connection);

  // The session's core objects that the operations below make, open and
  // switch (the initiator's; not owned; null detaches them).
  void AttachObjects(_CSysDB* sys, _CSysMngDB* mng, _CSysSrvDB* srv);
  // The management database the instance object names, made from its
  // model files; a database of that name already there is refused
  // (-10150). 0 or a negative message id.
  long CreateMngDB();
  // That database opened and handed out with its connection.
  long OpenMngDB();
  // The database and file names of company database `no`.
  void NewDBInfo(long no, _SDBINFO* info) const;
  // Company database `no`, empty from the model, in the files given; a
  // database of its name already there is refused (-10200), never used.
  long SrvDBMake(const char* dataPath, const char* logPath, long no);
  // A catalogue entry written as it is, its number included.
  long SrvDBEntry(const _SSRVDBINFO* entry);
  // The next free company number.
  long GetDBNo(long* no);
  // The open company (`from`, -1 none) closed and company `to` opened and
  // handed out; -1 leaves none open. 0 or a negative message id.
  long ChangeDB(long from, long to);
  // The catalogue entry of the open company as the manager holds it: 1
  // with it in `rec`, 0 when no company is open.
  long SearchSrvDbRec(_SSRVDBINFO* rec) const;
  // Replaces the held entry (the catalogue itself is not written).
  long SetSrvDbRec(const _SSRVDBINFO* rec);

  // Connection of a selector: 0 management, 1 company; null when none.
  IZAMDatabase* GetConnection(long db) const;
  // Makes company database `number` the current one (-1 closes it), the
  // managers following; the user's saved company stays as it is. 0 or a
  // negative message id (-10007 while no session can open one).
  long OpenSrvDB(long number);
  // Who opens a company for OpenSrvDB: the session's initiator registers
  // itself (it sits in a library above this one); null when none.
  using CompanyOpener = long (*)(long number);
  static void SetCompanyOpener(CompanyOpener opener);
  // -1 while no company database is open, else 1.
  long GetDBState() const { return m_conn[1] ? 1 : -1; }

 protected:
  _CDataMgr() = default;
  virtual ~_CDataMgr();

 private:
  static _CDataMgr* pInstance;
  static CompanyOpener s_opener;  // outlives the instance: the session's
  _CSysDB* m_sysDB = nullptr;
  _CSysMngDB* m_mngDB = nullptr;
  _CSysSrvDB* m_srvDB = nullptr;
  IZAMDatabase* m_conn[2] = {nullptr, nullptr};
  _CSysDB* m_sysObj = nullptr;
  _CSysMngDB* m_mngObj = nullptr;
  _CSysSrvDB* m_srvObj = nullptr;
  _SSRVDBINFO* m_curRec = nullptr;  // the open company's entry
};
