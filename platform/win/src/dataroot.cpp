// Data root location and its standard folders.
#include "win/dataroot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wp {

namespace {
// The root made from a variable's text, kept for the last text: the registry
// and the path calls ask for the root on every call. A relative
// WAGEMONT_HOME depends on the current folder and is not kept.
std::string KeptRoot(bool fromHome, const char* text) {
  static std::mutex m;
  static bool lastFromHome = false;
  static std::string lastText, lastRoot;
  std::lock_guard lock(m);
  if (lastRoot.empty() || lastFromHome != fromHome || lastText != text) {
    lastRoot = fromHome ? (fs::path(text) / ".local/share/wagemont").string()
                        : fs::path(text).lexically_normal().string();
    lastFromHome = fromHome;
    lastText = text;
  }
  return lastRoot;
}
}  // namespace

std::string DataRoot() {
  if (const char* h = std::getenv("WAGEMONT_HOME"); h && *h)
    return h[0] == '/' ? KeptRoot(false, h) : fs::absolute(h).lexically_normal().string();
  if (const char* e = std::getenv("HOME"); e && *e) return KeptRoot(true, e);
  std::string home;
  if (const passwd* pw = getpwuid(getuid())) {
    home = pw->pw_dir;
  } else {
    home = "/tmp";
  }
  return (fs::path(home) / ".local/share/wagemont").string();
}

bool InDataRoot(const std::string& hostPath) {
  const std::string root = DataRoot();
  if (hostPath.size() < root.size() || hostPath.compare(0, root.size(), root) != 0) return false;
  return hostPath.size() == root.size() || hostPath[root.size()] == '/';
}

bool MakePrivateFolders(const std::string& hostPath) {
  std::error_code ec;
  if (fs::is_directory(hostPath, ec)) return true;
  fs::path p(hostPath);
  if (p.has_parent_path() && p.parent_path() != p) MakePrivateFolders(p.parent_path().string());
  if (::mkdir(hostPath.c_str(), NewFolderMode(hostPath)) != 0) {
    if (errno != EEXIST) return false;
  } else {
    ::chmod(hostPath.c_str(), NewFolderMode(hostPath));  // the mode itself, whatever the umask
  }
  return fs::is_directory(hostPath, ec);
}

std::vector<std::string> PrepareDataRoot(std::string* error) {
  static const char* const kFolders[] = {"", "instance", "settings", "registry", "logs",
                                         "drives/c", "drives/c/Program Files/Wagemont", "drives/c/Users/Documents",
                                         "drives/c/Windows", "drives/c/Temp"};
  std::vector<std::string> made;
  const fs::path root = DataRoot();
  for (const char* sub : kFolders) {
    fs::path p = root / sub;
    std::error_code ec;
    if (fs::is_directory(p, ec)) continue;
    if (!MakePrivateFolders(p.string())) {
      if (error) *error = p.string() + ": " + std::error_code(errno, std::generic_category()).message();
      return made;
    }
    made.push_back(p.string());
  }
  // A root made by an earlier version was open to every user.
  ::chmod(root.c_str(), 0700);
  return made;
}

}  // namespace wp
