// Data root location and its standard folders.
#include "win/dataroot.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wp {

std::string DataRoot() {
  if (const char* h = std::getenv("WAGEMONT_HOME"); h && *h) return fs::absolute(h).lexically_normal().string();
  std::string home;
  if (const char* e = std::getenv("HOME"); e && *e) {
    home = e;
  } else if (const passwd* pw = getpwuid(getuid())) {
    home = pw->pw_dir;
  } else {
    home = "/tmp";
  }
  return (fs::path(home) / ".local/share/wagemont").string();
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
    if (!fs::create_directories(p, ec) && ec) {
      if (error) *error = p.string() + ": " + ec.message();
      return made;
    }
    made.push_back(p.string());
  }
  return made;
}

}  // namespace wp
