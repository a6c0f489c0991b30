// Data manager of the outside common library: holds the database core's
// objects and the connections they work on, so that the data accessor
// runs on the very same connections (and inside their transactions).
#pragma once

#include "win/types.h"

struct IZAMDatabase;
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

  // Connection of a selector: 0 management, 1 company; null when none.
  IZAMDatabase* GetConnection(long db) const;
  // Makes company database `number` the current one (-1 closes it), the
  // managers following; the user's saved company stays as it is. 0 or a
  // negative message id.
  long OpenSrvDB(long number);
  // -1 while no company database is open, else 1.
  long GetDBState() const { return m_conn[1] ? 1 : -1; }

 protected:
  _CDataMgr() = default;
  virtual ~_CDataMgr();

 private:
  static _CDataMgr* pInstance;
  _CSysDB* m_sysDB = nullptr;
  _CSysMngDB* m_mngDB = nullptr;
  _CSysSrvDB* m_srvDB = nullptr;
  IZAMDatabase* m_conn[2] = {nullptr, nullptr};
};
