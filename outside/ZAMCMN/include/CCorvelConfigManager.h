// Configuration manager of the common library: the name of the edition's
// configuration folder ("RVN" for the further edition), a setting of the
// machine's registry (HKEY_LOCAL_MACHINE "SOFTWARE\Wagemont\Config", value
// "Folder"), empty when unset.
#pragma once

#include "win/cstring.h"

class CCorvelConfigManager {
 public:
  static CString GetFolder();
};
