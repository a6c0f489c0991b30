// What the manager's list members share: a service text cut into a fixed
// field, and the caller's array of zeroed records.
#pragma once

#include <cstring>
#include <new>
#include <string>

#include "ClMsgMgr.h"

class CWnd;

inline void VarneledCopy(char* field, size_t width, const std::string& text) {
  std::strncpy(field, text.c_str(), width - 1);
  field[width - 1] = '\0';
}

// `n` zeroed records for the caller to free with delete[], or null after
// -34000.
template <class Rec>
Rec* VarneledNewRecords(CWnd* owner, size_t n) {
  Rec* list = new (std::nothrow) Rec[n ? n : 1]();
  if (!list) ClMsgMgr::Instance()->DispErrMsg(owner, -34000, 0, "");
  return list;
}
