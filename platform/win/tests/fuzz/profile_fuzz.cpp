// libFuzzer target of the INI reader: any file, asked for its section
// names, a section's keys, a section's lines and a value into buffers of
// every small size and a large one, stays inside the buffer and ends each
// list with its two NULs. The buffer is allocated at its exact size so
// that the address sanitizer sees a byte written past it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/profile.h"

namespace {

// The file as a Z: path (Z: is the host's root).
const std::string& File(std::string* host) {
  static std::string h = [] {
    // In TMPDIR: scripts/fuzz.sh points it at its scratch folder, which
    // goes with the run even when an input stops it.
    const char* dir = std::getenv("TMPDIR");
    std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/wm-fuzz-ini-XXXXXX";
    const int fd = mkstemp(tmpl.data());
    if (fd >= 0) close(fd);
    std::atexit([] { std::remove(File(nullptr).c_str()); });
    return tmpl;
  }();
  static std::string win = [] {
    std::string w = "Z:" + h;
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }();
  if (host) *host = win;
  return h;
}

// A list answer: within the buffer and ended by two NULs, after its last
// name (the count covers the first) or, when it was cut, at the count.
void CheckList(const char* buf, DWORD size, DWORD got) {
  if (got > size - 1 || buf[got] != '\0') std::abort();
  const bool closed = got == 0 || buf[got - 1] == '\0';
  const bool cut = got == size - 2 && buf[got + 1] == '\0';
  if (!closed && !cut) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string win;
  const std::string& host = File(&win);
  FILE* f = std::fopen(host.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // The first section and its first key from the file itself, so that the
  // mutations reach the section and value paths.
  std::vector<char> names(4096);
  GetPrivateProfileString(nullptr, nullptr, "", names.data(), static_cast<DWORD>(names.size()), win.c_str());
  const std::string app = names.data();
  std::vector<char> keys(4096);
  GetPrivateProfileString(app.c_str(), nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), win.c_str());
  const std::string key = keys.data();
  for (DWORD n : {1u, 2u, 3u, 4u, 5u, 8u, 13u, 64u}) {
    std::vector<char> b(n);
    DWORD got = GetPrivateProfileString(nullptr, nullptr, "", b.data(), n, win.c_str());
    CheckList(b.data(), n, got);
    b.assign(n, 'x');
    got = GetPrivateProfileString(app.c_str(), nullptr, "", b.data(), n, win.c_str());
    CheckList(b.data(), n, got);
    b.assign(n, 'x');
    got = GetPrivateProfileSection(app.c_str(), b.data(), n, win.c_str());
    CheckList(b.data(), n, got);
    b.assign(n, 'x');
    got = GetPrivateProfileString(app.c_str(), key.c_str(), "default", b.data(), n, win.c_str());
    if (got > n - 1 || b[got] != '\0') std::abort();
  }
  GetPrivateProfileInt(app.c_str(), key.c_str(), 7, win.c_str());
  return 0;
}
