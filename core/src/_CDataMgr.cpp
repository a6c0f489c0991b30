// The data manager's hold on the core objects and their connections, and
// the one code that makes, opens and switches the session's databases
// (the initiator, the company maker and the data conversion call it; the
// initiator opens companies for OpenSrvDB through its registration).
#include "_CDataMgr.h"

#include <cstdio>
#include <string>

#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"

namespace {
constexpr char kDataMgrModelFolder[] = "C:\\data\\model\\";

// A database of the name already on the instance: 1, 0, or a negative id.
long DataMgrExists(_CSysDB* sys, const char* name, long id) {
  long exists = 0;
  if (long r = sys->Check(name, &exists)) return r;
  if (!exists) return 0;
  ClMsgMgr::Instance()->SetDtlMsg((std::string("データベース「") + name + "」は既にあります。").c_str());
  return id;
}
}  // namespace

_CDataMgr* _CDataMgr::pInstance = nullptr;
_CDataMgr::CompanyOpener _CDataMgr::s_opener = nullptr;

void _CDataMgr::SetCompanyOpener(CompanyOpener opener) { s_opener = opener; }

namespace {
// The data accessor's connections: a released manager is made again,
// empty, so its reads fail as with no database open.
IZAMDatabase* DataMgrConnection(long db) { return _CDataMgr::Instance()->GetConnection(db); }
}  // namespace

_CDataMgr* _CDataMgr::Instance() {
  if (!pInstance) {
    pInstance = new _CDataMgr;
    ClDataAcr::SetConnectionSource(&DataMgrConnection);
  }
  return pInstance;
}

void _CDataMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

_CDataMgr::~_CDataMgr() {
  for (IZAMDatabase*& c : m_conn)
    if (c) c->Release(), c = nullptr;
  delete m_curRec;
}

namespace {
void Hold(IZAMDatabase*& slot, IZAMDatabase* c) {
  if (c) c->AddRef();
  if (slot) slot->Release();
  slot = c;
}
}  // namespace

void _CDataMgr::SetSysMngDBObject(_CSysMngDB* obj, IZAMDatabase* connection) {
  m_mngDB = obj;
  Hold(m_conn[0], connection);
}

void _CDataMgr::SetSysSrvDBObject(_CSysSrvDB* obj, IZAMDatabase* connection) {
  m_srvDB = obj;
  Hold(m_conn[1], connection);
}

IZAMDatabase* _CDataMgr::GetConnection(long db) const { return db == 0 || db == 1 ? m_conn[db] : nullptr; }

void _CDataMgr::AttachObjects(_CSysDB* sys, _CSysMngDB* mng, _CSysSrvDB* srv) {
  m_sysObj = sys;
  m_mngObj = mng;
  m_srvObj = srv;
  delete m_curRec;
  m_curRec = nullptr;
}

long _CDataMgr::CreateMngDB() {
  if (!m_sysObj || !m_mngObj) return -10007;
  const char* name = m_sysObj->MngDBName();
  if (long r = DataMgrExists(m_sysObj, name, -10150); r != 0) return r;
  if (long r = ClFileMgr::CreateFolder(kDataMgrModelFolder, 0); r < 0) return r;
  if (long r = CoreBuildModelFiles(m_sysObj, kDataMgrModelFolder)) return r;
  _SDBINFO info{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
  std::snprintf(info.dbName, sizeof info.dbName, "%s", name);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s_dat", name);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", name);
  std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", name);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", name);
#pragma GCC diagnostic pop
  return m_mngObj->CreateDB(m_sysObj, &info, kDataMgrModelFolder, 1);
}

long _CDataMgr::OpenMngDB() {
  if (!m_sysObj || !m_mngObj) return -10007;
  if (long r = m_mngObj->Open(m_sysObj)) return r;
  IZAMDatabase* conn = nullptr;
  m_mngObj->GetDataObject(&conn);
  SetSysMngDBObject(m_mngObj, conn);
  return 0;
}

void _CDataMgr::NewDBInfo(long no, _SDBINFO* info) const {
  *info = _CSysMngDB::DBInfoOf(m_sysObj ? m_sysObj->SrvDBName() : "", no);
}

long _CDataMgr::SrvDBMake(const char* dataPath, const char* logPath, long no) {
  if (!m_sysObj || !m_mngObj || !dataPath || !*dataPath || !logPath || !*logPath || no < 1 || no > 999)
    return -10007;
  _SDBINFO info{};
  NewDBInfo(no, &info);
  std::snprintf(info.dataPath, sizeof info.dataPath, "%s", dataPath);
  std::snprintf(info.logPath, sizeof info.logPath, "%s", logPath);
  if (long r = DataMgrExists(m_sysObj, info.dbName, -10200); r != 0) return r;
  // The model of company databases may not be there yet on an older root.
  if (long r = CoreBuildModelFiles(m_sysObj, kDataMgrModelFolder)) return r;
  const std::string pwd = _CSysDB::AdminPassword();
  _CSysSrvDB maker;
  return maker.CreateDB(m_mngObj, 0, &info, kDataMgrModelFolder, "(local)", "sa", pwd.c_str(), 1, 0);
}

long _CDataMgr::SrvDBEntry(const _SSRVDBINFO* entry) {
  if (!m_mngObj || !entry) return -10007;
  _SSRVDBINFO e = *entry;
  return m_mngObj->InsertEx(&e, 0);
}

long _CDataMgr::GetDBNo(long* no) {
  if (!m_mngObj || !no) return -10007;
  return m_mngObj->GetNewDBNo(no);
}

long _CDataMgr::ChangeDB(long, long to) {
  if (!m_mngObj || !m_srvObj) return -10007;
  m_srvObj->Close(0);
  SetSysSrvDBObject(nullptr, nullptr);
  delete m_curRec;
  m_curRec = nullptr;
  if (to <= 0) return 0;
  if (long r = m_srvObj->Open(m_mngObj, to)) return r;
  IZAMDatabase* conn = nullptr;
  m_srvObj->GetDataObject(&conn);
  SetSysSrvDBObject(m_srvObj, conn);
  // The open company's entry by its names (the catalogue is not read
  // here: a caller may be walking it).
  _SDBINFO info{};
  NewDBInfo(to, &info);
  _SSRVDBINFO rec{};
  rec.companyNo = static_cast<int32_t>(to);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
  std::snprintf(rec.physicalName, sizeof rec.physicalName, "%s", info.dbName);
  std::snprintf(rec.logicalName, sizeof rec.logicalName, "%s", info.dbName);
  std::snprintf(rec.dataPath, sizeof rec.dataPath, "%s", info.dataPath);
  std::snprintf(rec.logPath, sizeof rec.logPath, "%s", info.logPath);
#pragma GCC diagnostic pop
  m_curRec = new _SSRVDBINFO(rec);
  return 0;
}

long _CDataMgr::SearchSrvDbRec(_SSRVDBINFO* rec) const {
  if (!m_curRec || !m_conn[1]) return 0;
  if (rec) *rec = *m_curRec;
  return 1;
}

long _CDataMgr::SetSrvDbRec(const _SSRVDBINFO* rec) {
  if (!rec || !m_conn[1]) return -10007;
  if (!m_curRec) m_curRec = new _SSRVDBINFO;
  *m_curRec = *rec;
  return 0;
}

long _CDataMgr::OpenSrvDB(long number) {
  long current = -1;
  if (m_mngDB) m_mngDB->GetCurSrvDB(&current);
  // Already current: the reopen would only cost the managers' reload.
  if (number > 0 && number == current && m_conn[1]) return 0;
  return s_opener ? s_opener(number) : -10007;
}
