// Saved settings as binary values of the user's registry hive, one key per
// kind, so each write is atomic and survives a crash of the program.
#include "ClSaveMgr.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "win/errors.h"
#include "win/registry.h"

ClSaveMgr* ClSaveMgr::pInstance = nullptr;

ClSaveMgr* ClSaveMgr::Instance() {
  if (!pInstance) pInstance = new ClSaveMgr;
  return pInstance;
}

void ClSaveMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

namespace {
bool ValidKey(const char* key) {
  if (!key || !*key) return false;
  for (const char* p = key; *p; ++p) {
    // Keys are letters and digits ('#' numbers a variant, as in the text
    // export's orders); anything else could reach another value.
    if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '#'))
      return false;
  }
  return std::strlen(key) <= 16;
}
void KindKey(long kind, char* out, size_t size) {
  std::snprintf(out, size, "Software\\Wagemont\\SaveData\\%ld", kind);
}
}  // namespace

long ClSaveMgr::GetSaveData(long kind, const char* key, void* data, long size) {
  if (!ValidKey(key) || !data || size <= 0) return -10007;
  char sub[64];
  KindKey(kind, sub, sizeof sub);
  HKEY h = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, sub, 0, KEY_READ, &h) != ERROR_SUCCESS) return -5;
  std::vector<BYTE> buf(static_cast<size_t>(size));
  DWORD type = 0, cb = static_cast<DWORD>(size);
  LONG r = RegQueryValueEx(h, key, nullptr, &type, buf.data(), &cb);
  RegCloseKey(h);
  // A value of another size was saved by another layout: treat as none.
  if (r != ERROR_SUCCESS || type != REG_BINARY || cb != static_cast<DWORD>(size)) return -5;
  std::memcpy(data, buf.data(), buf.size());
  return 0;
}

long ClSaveMgr::SetSaveData(long kind, const char* key, const void* data, long size) {
  if (!ValidKey(key) || !data || size <= 0) return -10007;
  char sub[64];
  KindKey(kind, sub, sizeof sub);
  HKEY h = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return -10032;
  LONG r = RegSetValueEx(h, key, 0, REG_BINARY, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  RegCloseKey(h);
  return r == ERROR_SUCCESS ? 0 : -10032;
}
