// Product names, version, session and folders. The labour-standards-law
// mode reads the company through the business manager (ClEnvLabor.cpp).
#include "ClEnvMgr.h"

#include <cstdio>
#include <cstdlib>

#include "ClLogMgr.h"
#include "win/paths.h"

ClEnvMgr* ClEnvMgr::pInstance = nullptr;

ClEnvMgr* ClEnvMgr::Instance() {
  if (!pInstance) pInstance = new ClEnvMgr;
  return pInstance;
}

void ClEnvMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

namespace {
long EnvUser(char* user) { return ClEnvMgr::Instance()->GetUser(user); }
}  // namespace

ClEnvMgr::ClEnvMgr() : m_server("(local)") {
  if (const char* u = std::getenv("USER")) m_user = u;
  ClOpLog::SetUserSource(&EnvUser);
}

ClEnvMgr::~ClEnvMgr() { ClOpLog::SetUserSource(nullptr); }

namespace {
long Put(char* out, size_t size, const std::string& s) {
  if (!out) return -10007;
  std::snprintf(out, size, "%s", s.c_str());
  return 0;
}
}  // namespace

long ClEnvMgr::GetSystemName(char* name) const { return Put(name, 64, "Wagemont"); }
long ClEnvMgr::GetSystemShortName(char* name) const { return Put(name, 64, "Wagemont"); }
long ClEnvMgr::GetProductSymbol(char* symbol) const { return Put(symbol, 10, "KVR"); }
long ClEnvMgr::GetVersion(char* version) const { return Put(version, 50, "25.0.0"); }
long ClEnvMgr::GetExePath(char* path) const { return Put(path, MAX_PATH, wp::ProgramFolderWin()); }
long ClEnvMgr::GetDataPath(char* path) const { return Put(path, MAX_PATH, "C:\\data\\"); }
long ClEnvMgr::GetSQLServer(char* server) const { return Put(server, 64, m_server); }
long ClEnvMgr::GetUser(char* user) const { return Put(user, 64, m_user); }
long ClEnvMgr::GetPassWord(char* password) const {
  const char* e = std::getenv("WAGEMONT_SA_PASSWORD");
  return Put(password, 129, e ? e : "");
}
long ClEnvMgr::GetSerial(char* serial) const { return Put(serial, 64, ""); }
