// Run-time modules over dlopen, with handles of their own so that a
// resource module's handle is never taken for one.
#include "win/library.h"

#include <dlfcn.h>

#include <strings.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "win/errors.h"
#include "win/paths.h"

namespace {
struct LoadedModule {
  void* dl;
};
std::mutex g_libraryLock;
// Never destroyed: a module still loaded at exit stays reachable.
std::set<LoadedModule*>& LibraryHandles() {
  static auto* s = new std::set<LoadedModule*>;
  return *s;
}
bool IsAbsoluteWinPath(const char* p) {
  return p && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}
}  // namespace

// The host files a path may name: itself, a ".dll" also as ".so", and a
// module of the program folder also beside the running executable, where
// the build puts the stand-ins.
static std::vector<std::string> LibraryCandidates(const std::string& win) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& host) {
    if (host.empty()) return;
    out.push_back(host);
    if (host.size() > 4 && strcasecmp(host.c_str() + host.size() - 4, ".dll") == 0)
      out.push_back(host.substr(0, host.size() - 4) + ".so");
  };
  add(wp::ToHostPath(win));
  const std::string folder = wp::ProgramFolderWin();
  if (win.size() > folder.size() && strncasecmp(win.c_str(), folder.c_str(), folder.size()) == 0 &&
      win.find('\\', folder.size()) == std::string::npos) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) add(exe.parent_path().string() + "/" + win.substr(folder.size()));
  }
  return out;
}

HMODULE LoadLibraryA(LPCSTR winPath) {
  if (!IsAbsoluteWinPath(winPath)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* dl = nullptr;
  for (const std::string& host : LibraryCandidates(winPath)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(host, ec) && (dl = ::dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
  }
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::mutex> g(g_libraryLock);
  auto* m = new LoadedModule{dl};
  LibraryHandles().insert(m);
  return reinterpret_cast<HMODULE>(m);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  std::lock_guard<std::mutex> g(g_libraryLock);
  auto* m = reinterpret_cast<LoadedModule*>(module);
  if (!m || !name || !LibraryHandles().count(m)) return nullptr;
  return reinterpret_cast<FARPROC>(::dlsym(m->dl, name));
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard<std::mutex> g(g_libraryLock);
  auto* m = reinterpret_cast<LoadedModule*>(module);
  if (!m || !LibraryHandles().erase(m)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  ::dlclose(m->dl);
  delete m;
  return TRUE;
}
