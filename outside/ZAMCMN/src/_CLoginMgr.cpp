// Session login state.
#include "_CLoginMgr.h"

#include <cstdio>

// Keeps the current company number and user name in one object made on first use; both getters
// answer -10007 to a null pointer.
_CLoginMgr* _CLoginMgr::pInstance = nullptr;

_CLoginMgr* _CLoginMgr::Instance() {
  if (!pInstance) pInstance = new _CLoginMgr;
  return pInstance;
}
void _CLoginMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}
long _CLoginMgr::GetCurrentData(long* companyNo) const {
  if (!companyNo) return -10007;
  *companyNo = m_company;
  return 0;
}
long _CLoginMgr::GetCurrentUser(char* user) const {
  if (!user) return -10007;
  // The bound is the size of m_user, so the caller's buffer must be at least that large.
  std::snprintf(user, sizeof m_user, "%s", m_user);
  return 0;
}
void _CLoginMgr::SetCurrentUser(const char* user) { std::snprintf(m_user, sizeof m_user, "%s", user ? user : ""); }
