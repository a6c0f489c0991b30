// Message manager of the outside message library: for now it keeps the
// detail text of the next error message (CP932). Showing messages comes
// with the window library.
#pragma once

#include <string>

#include "win/types.h"

class _com_error;

class ClMsgMgr {
 public:
  static ClMsgMgr* Instance();
  static void Release();

  // Detail of the next error message: a text, an HRESULT, a COM error, or
  // (no argument) the last system error of the thread.
  void SetDtlMsg(const char* text);
  void SetDtlMsg(HRESULT hr);
  void SetDtlMsg(const _com_error& e);
  void SetDtlMsg();
  const char* GetDtlMsg() const { return m_dtl.c_str(); }

 protected:
  ClMsgMgr() = default;
  virtual ~ClMsgMgr() = default;

 private:
  static ClMsgMgr* pInstance;
  std::string m_dtl;
};
