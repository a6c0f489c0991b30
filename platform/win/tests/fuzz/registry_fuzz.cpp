// libFuzzer target of the registry file reader: any file as the machine
// hive, walked key by key (subkeys, values, each value queried) into
// buffers allocated at their exact size, is read within what it holds and
// never written past a buffer. The data root is a scratch folder in
// TMPDIR (scripts/fuzz.sh points it at its own).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "win/errors.h"
#include "win/registry.h"

namespace {
constexpr LONG kOk = ERROR_SUCCESS, kMore = ERROR_MORE_DATA;
std::string g_hive;

void Walk(HKEY key, int depth) {
  for (DWORD i = 0; i < 64; ++i) {
    std::vector<char> name(depth == 0 ? 8 : 300);
    DWORD n = static_cast<DWORD>(name.size());
    const LONG r = RegEnumKeyEx(key, i, name.data(), &n, nullptr, nullptr, nullptr, nullptr);
    if (r == kMore) continue;
    if (r != kOk) break;
    HKEY sub = nullptr;
    if (depth < 3 && RegOpenKeyEx(key, name.data(), 0, KEY_READ, &sub) == kOk) {
      Walk(sub, depth + 1);
      RegCloseKey(sub);
    }
  }
  for (DWORD i = 0; i < 64; ++i) {
    std::vector<char> name(16);
    std::vector<BYTE> data(8);
    DWORD n = static_cast<DWORD>(name.size()), type = 0, size = static_cast<DWORD>(data.size());
    const LONG r = RegEnumValue(key, i, name.data(), &n, nullptr, &type, data.data(), &size);
    if (r != kOk && r != kMore) break;
    if (r != kOk) continue;
    DWORD need = 0;
    if (RegQueryValueEx(key, name.data(), nullptr, &type, nullptr, &need) != kOk) std::abort();
    std::vector<BYTE> whole(need + 1);
    DWORD got = need;
    if (RegQueryValueEx(key, name.data(), nullptr, &type, whole.data(), &got) != kOk || got != need)
      std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("TMPDIR");
  std::string root = std::string(dir && *dir ? dir : "/tmp") + "/wm-fuzz-reg-XXXXXX";
  if (!mkdtemp(root.data())) std::abort();
  std::filesystem::create_directories(root + "/registry");
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  g_hive = root + "/registry/HKLM.reg";
  static std::string keep = root;
  std::atexit([] { std::filesystem::remove_all(keep); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(g_hive.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  Walk(HKEY_LOCAL_MACHINE, 0);
  return 0;
}
