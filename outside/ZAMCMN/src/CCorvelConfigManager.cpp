// The configuration folder's name, read at every call from the registry;
// the upgrade record, read at every call from its file.
#include "CCorvelConfigManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "win/dataroot.h"
#include "win/errors.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/registry.h"

namespace {
std::string UpgradeIniHostPath() { return wp::DataRoot() + "/settings/upgrade.ini"; }

long UpgradeIniValue(const char* key, char* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  struct stat st {};
  const std::string host = UpgradeIniHostPath();
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  const std::string ini = wp::ToWinPath(host);
  if (ini.empty()) return 0;
  return static_cast<long>(GetPrivateProfileString("Upgrade", key, "", out, static_cast<DWORD>(size), ini.c_str()));
}
}  // namespace

CString CCorvelConfigManager::GetFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config", 0, KEY_READ, &key) != static_cast<LONG>(ERROR_SUCCESS)) return "KVR";
  char value[64] = {};
  DWORD size = sizeof value - 1, type = 0;
  const LONG r = RegQueryValueEx(key, "Folder", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (r != static_cast<LONG>(ERROR_SUCCESS) || type != REG_SZ) return "KVR";
  value[sizeof value - 1] = '\0';
  return CString(value) == "RVN" ? "RVN" : "KVR";
}

bool CCorvelConfigManager::CheckUpgradeIniExits() {
  struct stat st {};
  return ::stat(UpgradeIniHostPath().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long CCorvelConfigManager::GetIniVersion(char* out, size_t size) { return UpgradeIniValue("Version", out, size); }

long CCorvelConfigManager::GetIniSqlServer(char* out, size_t size) { return UpgradeIniValue("SqlServer", out, size); }

bool CCorvelConfigManager::DeleteUpgradeIni() {
  return ::unlink(UpgradeIniHostPath().c_str()) == 0 || !CheckUpgradeIniExits();
}
