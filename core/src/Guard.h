// Shared steps of the core's failure paths: the detail text goes to the
// message manager before an operation returns its own message id.
#pragma once

#include "ClMsgMgr.h"
#include "com/comdef.h"

namespace core {
inline const char kWrongOrder[] = "メソッドの使用手順が間違っています。";
inline long Fail(long code, const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return code;
}
inline long Fail(long code, HRESULT hr) {
  ClMsgMgr::Instance()->SetDtlMsg(hr);
  return code;
}
inline long Fail(long code, const _com_error& e) {
  ClMsgMgr::Instance()->SetDtlMsg(e);
  return code;
}
}  // namespace core
