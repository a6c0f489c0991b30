// The conversion worker's life: its reader and transformer, the lists it
// owns, the connections it closes, the source schema versions.
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClConvRecTrans.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"

ClDataConvertProc::ClDataConvertProc() {
  // The program's own instance login (sa) and its password setting.
  std::strcpy(m_login, "sa");
  char password[129] = {};
  ClEnvMgr::Instance()->GetPassWord(password);
  std::memcpy(m_password, password, sizeof password);
  std::memset(password, 0, sizeof password);
}

ClDataConvertProc::~ClDataConvertProc() {
  CloseSrvConnection(&m_zamMngDB, 1);
  CloseSrvConnection(&m_zamSrvDB, 1);
  CloseSrvConnection(&m_qelMngDB, 1);
  CloseSrvConnection(&m_qelSrvDB, 1);
  delete m_reader;
  delete m_trans;
  FreeCompanyList();
  FreeMergeList();
  std::memset(m_password, 0, sizeof m_password);
}

long ClDataConvertProc::Init() {
  if (!m_reader) {
    m_reader = new (std::nothrow) ClConvTblReader;
    if (!m_reader) return -10000;
  }
  if (long r = m_reader->Init()) return r;
  if (!m_trans) {
    m_trans = new (std::nothrow) ClConvRecTrans;
    if (!m_trans) return -10000;
  }
  return 0;
}

void ClDataConvertProc::SetSrcSchemaVer(long payroll, long personnel) {
  m_zamSchemaVer = payroll;
  m_qelSchemaVer = personnel;
}

void ClDataConvertProc::CloseMngConnections() {
  CloseSrvConnection(&m_zamMngDB, 1);
  CloseSrvConnection(&m_qelMngDB, 1);
}
