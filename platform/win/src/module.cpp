// Run-time libraries over dlopen; see win/module.h.
#include "win/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "win/errors.h"
#include "win/paths.h"

namespace {

// Keeps the given name first, then swaps the ending: "/a/x.DLL" also yields "/a/x.so". The length
// test keeps substr in range for short names.
std::vector<std::string> ModuleCandidates(const std::string& host) {
  std::vector<std::string> out{host};
  const std::string ext = host.size() > 4 ? host.substr(host.size() - 4) : "";
  if (strcasecmp(ext.c_str(), ".dll") == 0) out.push_back(host.substr(0, host.size() - 4) + ".so");
  return out;
}

// Gives an empty string when the link can't be read, which the caller takes as having no folder to
// try.
std::string ModuleExeFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

HMODULE LoadLibrary(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::string> tries;
  const std::string host = wp::ToHostPath(fileName);
  if (!host.empty())
    for (const std::string& c : ModuleCandidates(host)) tries.push_back(c);
  // The program folder's stand-ins are built beside the program.
  const std::string win(fileName), folder = wp::ProgramFolderWin();
  // Accepts just files directly in the program folder: the prefix matches without regard to case
  // and no further backslash follows. The remainder is then used as a bare file name.
  if (win.size() > folder.size() && strncasecmp(win.c_str(), folder.c_str(), folder.size()) == 0 &&
      win.find('\\', folder.size()) == std::string::npos) {
    const std::string exe = ModuleExeFolder();
    if (!exe.empty())
      for (const std::string& c : ModuleCandidates(exe + "/" + win.substr(folder.size()))) tries.push_back(c);
  }
  for (const std::string& t : tries) {
    // Passing over missing files keeps dlopen to paths that exist. A file that exists but fails to
    // load doesn't end the search either; the next candidate is tried.
    if (!std::filesystem::is_regular_file(t)) continue;
    if (void* h = dlopen(t.c_str(), RTLD_NOW | RTLD_LOCAL)) return reinterpret_cast<HMODULE>(h);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) return nullptr;
  void* p = dlsym(reinterpret_cast<void*>(module), name);
  FARPROC f = nullptr;
  // Copies the bits, since dlsym returns an object pointer and the result is a function pointer.
  // An unknown name leaves it null.
  std::memcpy(&f, &p, sizeof f);
  return f;
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(reinterpret_cast<void*>(module)) == 0 ? TRUE : FALSE; }
