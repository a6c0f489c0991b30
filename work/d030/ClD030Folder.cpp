// ClD030Proc::CreateFolderPath: a folder and every missing one above it.
#include <string>
#include <vector>

#include "d030/ClD030Proc.h"
#include "win/files.h"
#include "win/mbcs.h"

int ClD030Proc::CreateFolderPath(const char* path) {
  if (!path || !*path) return 0;
  std::string p(path);
  // Where the levels start: after "C:\", or after "\\server\share\".
  size_t start = 0, seps = 0;
  if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
    start = 2;
    seps = 2;
  } else if (p.size() >= 2 && p[1] == ':') {
    start = p.size() > 2 && p[2] == '\\' ? 3 : 2;
  }
  std::vector<size_t> ends;  // the end of each level, the separators
  for (size_t i = start; i < p.size();) {
    const int n = wp::CharBytes(p.c_str() + i);
    if (n == 1 && p[i] == '\\') {
      if (seps > 0) {
        --seps;  // the server's and the share's separators are no levels
      } else {
        ends.push_back(i);
      }
    }
    i += n > 0 ? static_cast<size_t>(n) : 1;
  }
  if (seps > 1) return 0;   // a network path without a share
  if (seps == 1) return 1;  // the share alone: nothing to make
  if (ends.empty() || ends.back() + 1 != p.size()) ends.push_back(p.size());
  std::vector<std::string> made;
  for (size_t e : ends) {
    if (e == 0 || e == start) continue;
    const std::string level = p.substr(0, e);
    const DWORD attr = ::GetFileAttributes(level.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (!::CreateDirectory(level.c_str(), nullptr)) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) ::RemoveDirectory(it->c_str());
      return 0;
    }
    made.push_back(level);
  }
  return 1;
}
