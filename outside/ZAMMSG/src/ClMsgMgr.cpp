// Detail text of the message manager.
#include "ClMsgMgr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "com/comdef.h"
#include "com/textconv.h"

ClMsgMgr* ClMsgMgr::pInstance = nullptr;

ClMsgMgr* ClMsgMgr::Instance() {
  if (!pInstance) pInstance = new ClMsgMgr;
  return pInstance;
}

void ClMsgMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

void ClMsgMgr::SetDtlMsg(const char* text) { m_dtl = text ? text : ""; }

void ClMsgMgr::SetDtlMsg(HRESULT hr) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "HRESULT : 0x%08X", static_cast<uint32_t>(hr));
  m_dtl = buf;
}

void ClMsgMgr::SetDtlMsg(const _com_error& e) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "HRESULT : 0x%08X", static_cast<uint32_t>(e.Error()));
  m_dtl = buf;
  if (*e.Description()) m_dtl += std::string("\r\n") + e.Description();
}

void ClMsgMgr::SetDtlMsg() {
  int err = errno;
  m_dtl = wpcom::Utf8ToCp932(std::strerror(err));
}
