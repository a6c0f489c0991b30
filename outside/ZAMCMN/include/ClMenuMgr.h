// Menu manager of the common library: the menu mask (which functions the
// user may run) and the screen title of each function code.
#pragma once

#include <map>

#include "win/cstring.h"

class ClMenuMgr {
 public:
  static ClMenuMgr* Instance();
  static ClMenuMgr* Inst() { return Instance(); }
  static void Release();

  // Screen title of a function code; empty when the code has none.
  CString GetAppName(long code) const;
  // Non-zero when the menu command (or function code) may run.
  long GetMenuMask(long command, long reserved) const;
  // Function code of a menu command, 0 when the command opens none.
  static long CodeOfCommand(long command);
  // 1 when the function code is known, with its permission (1 allowed).
  long CheckCode(long code, long* permission) const;
  // Allows (non-zero) or forbids (0) a function code for this session.
  long UpdateMenuMask(long code, long allowed);

 protected:
  ClMenuMgr() = default;
  virtual ~ClMenuMgr() = default;

 private:
  static ClMenuMgr* pInstance;
  std::map<long, long> m_mask;  // codes not listed are allowed
};
