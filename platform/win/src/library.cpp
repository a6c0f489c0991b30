// Run-time modules over dlopen, with handles of their own so that a
// resource module's handle is never taken for one.
#include "win/library.h"

#include <dlfcn.h>

#include <cctype>
#include <mutex>
#include <set>
#include <string>

#include "win/errors.h"
#include "win/paths.h"

namespace {
struct LoadedModule {
  void* dl;
};
std::mutex g_libraryLock;
std::set<LoadedModule*>& LibraryHandles() {
  static std::set<LoadedModule*> s;
  return s;
}
bool IsAbsoluteWinPath(const char* p) {
  return p && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}
}  // namespace

HMODULE LoadLibraryA(LPCSTR winPath) {
  if (!IsAbsoluteWinPath(winPath)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string host = wp::ToHostPath(winPath);
  void* dl = host.empty() ? nullptr : ::dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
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
