// The data manager's hold on the core objects and their connections.
#include "_CDataMgr.h"

#include "ClInitiator.h"
#include "_CSysMngDB.h"
#include "db/zamdb.h"

// Keeps the two database objects and a counted reference to the connection of each, in slot 0 for
// the m_mngDB side and slot 1 for m_srvDB. The database objects are plain pointers that this class
// does not delete.
_CDataMgr* _CDataMgr::pInstance = nullptr;

_CDataMgr* _CDataMgr::Instance() {
  if (!pInstance) pInstance = new _CDataMgr;
  return pInstance;
}

void _CDataMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

_CDataMgr::~_CDataMgr() {
  for (IZAMDatabase*& c : m_conn)
    if (c) c->Release(), c = nullptr;
}

namespace {
// AddRef comes first so that setting the same connection again cannot drop its last reference.
// Null empties the slot.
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

// The pointer is lent without an AddRef.
IZAMDatabase* _CDataMgr::GetConnection(long db) const { return db == 0 || db == 1 ? m_conn[db] : nullptr; }

long _CDataMgr::OpenSrvDB(long number) {
  // Without m_mngDB this stays -1, which matches no positive number, so the company is opened.
  long current = -1;
  if (m_mngDB) m_mngDB->GetCurSrvDB(&current);
  // Already current: the reopen would only cost the managers' reload.
  if (number > 0 && number == current && m_conn[1]) return 0;
  return ClInitiator::Instance()->OpenCompany(number);
}
