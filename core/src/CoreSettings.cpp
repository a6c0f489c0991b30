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
std::string SaDefault() {
  const char* e = std::getenv("WAGEMONT_SA_PASSWORD");
  return e ? e : "";
}
void RealSleep(unsigned int ms) { ::Sleep(ms); }
}  // namespace

namespace coreset {
std::string ProductPassword() {
  bool f;
  return Value("ProductLoginPassword", &f);
}
std::string AdminFallbackPassword(int index) {
  static const char* const names[] = {"AdminPassword1", "AdminPassword2", "AdminPassword3"};
  if (index < 0 || index > 2) return {};
  bool f;
  std::string v = Value(names[index], &f);
  return f || index != 0 ? v : SaDefault();
}
std::string AdminOwnPassword() {
  bool f;
  std::string v = Value("AdminPassword", &f);
  return f ? v : SaDefault();
}
}  // namespace coreset

namespace corehook {
void (*Sleep)(unsigned int ms) = RealSleep;
}  // namespace corehook
