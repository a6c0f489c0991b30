// The configuration folder's name, read at every call from the registry.
#include "CCorvelConfigManager.h"

#include "win/errors.h"
#include "win/registry.h"

CString CCorvelConfigManager::GetFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config", 0, KEY_READ, &key) != static_cast<LONG>(ERROR_SUCCESS)) return "";
  char value[64] = {};
  DWORD size = sizeof value - 1, type = 0;
  const LONG r = RegQueryValueEx(key, "Folder", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (r != static_cast<LONG>(ERROR_SUCCESS) || type != REG_SZ) return "";
  value[sizeof value - 1] = '\0';
  return value;
}
