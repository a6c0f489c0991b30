// Configuration manager of the common library: the name of the edition's
// configuration folder, "RVN" for the further edition (HKEY_LOCAL_MACHINE
// "SOFTWARE\Wagemont\Config", value "Folder") and "KVR" otherwise; and the
// installer's upgrade record, <data root>/settings/upgrade.ini, section
// [Upgrade] with the keys Version (the older version's text) and SqlServer
// (the instance it used).
#pragma once

#include <cstddef>

#include "win/cstring.h"

class CCorvelConfigManager {
 public:
  static CString GetFolder();

  // Whether the upgrade record is there (the spelling is the callers').
  static bool CheckUpgradeIniExits();
  // Into `out` of `size` bytes; the length, 0 when missing or empty.
  static long GetIniVersion(char* out, size_t size);
  static long GetIniSqlServer(char* out, size_t size);
  // Removes the record; true when it is gone.
  static bool DeleteUpgradeIni();
};
