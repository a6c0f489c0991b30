// Login-chain settings from the registry store.
#include "CoreSettings.h"

#include <cstdlib>

#include "win/clock.h"
#include "win/registry.h"

namespace {
std::string Value(const char* name, bool* found) {
  *found = false;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, KEY_READ, &key) != 0) return {};
  char buf[260] = {};
  DWORD type = 0, size = sizeof buf - 1;
  LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
  RegCloseKey(key);
  if (rc != 0 || type != REG_SZ) return {};
  *found = true;
  return std::string(buf);
}
std::string Env(const char* name) {
  const char* e = std::getenv(name);
  return e ? e : "";
}
// Administrator passwords are never kept in a hive in the clear: they come
// from the environment only, and a value an earlier version left in the
// hive is removed when they are asked for.
void ScrubAdminPasswords() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, KEY_ALL_ACCESS, &key) != 0) return;
  for (const char* n : {"AdminPassword", "AdminPassword1", "AdminPassword2", "AdminPassword3"}) RegDeleteValue(key, n);
  RegCloseKey(key);
}
void RealSleep(unsigned int ms) { ::Sleep(ms); }
}  // namespace

namespace coreset {
std::string ProductPassword() {
  bool f;
  return Value("ProductLoginPassword", &f);
}
std::string AdminFallbackPassword(int index) {
  static const char* const names[] = {"WAGEMONT_SA_PASSWORD", "WAGEMONT_SA_PASSWORD2", "WAGEMONT_SA_PASSWORD3"};
  if (index < 0 || index > 2) return {};
  ScrubAdminPasswords();
  return Env(names[index]);
}
std::string AdminOwnPassword() {
  ScrubAdminPasswords();
  return Env("WAGEMONT_SA_PASSWORD");
}
}  // namespace coreset

namespace corehook {
void (*Sleep)(unsigned int ms) = RealSleep;
void (*Point)(const char* name) = nullptr;
}  // namespace corehook
