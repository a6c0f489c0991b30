// The business-form collection's catalogue, copies, folders, preview
// place and opener.
#include "J050Forms.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ClFileMgr.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/profile.h"
#include "win/types.h"

extern char** environ;

namespace j050 {
struct EmbeddedFile {
  const char* name;  // UTF-8, as the generator wrote it
  const unsigned char* data;
  size_t size;
};
extern const EmbeddedFile kTemplates[];
}  // namespace j050

namespace {

const char kPart[] = "パート関係の手続書類";

std::string J050Profile(const char* section, const char* key, const std::string& file) {
  char v[101] = {};
  GetPrivateProfileString(section, key, "_", v, sizeof v, file.c_str());
  return v;
}

bool J050Exists(const std::string& winPath) { return GetFileAttributes(winPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs xdg-open on the host form of the path and waits for its status.
int J050DesktopOpener(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

J050Opener& J050CurrentOpener() {
  static J050Opener opener = [](const std::vector<std::string>& args) { return J050DesktopOpener(args); };
  return opener;
}

}  // namespace

bool J050SafeName(const std::string& n) {
  if (n.empty() || n == "_" || n.find("..") != std::string::npos) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(n[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < n.size()) {
      ++i;  // a trail byte may be 0x5C or 0x2F and is no separator
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

long J050ReadCatalogue(const char* folder, int partMode, J050Catalogue* out) {
  *out = J050Catalogue{};
  const std::string file = std::string(folder) + "Business.Inf";
  const int count = static_cast<int>(GetPrivateProfileInt("分類", "COUNT", 0, file.c_str()));
  if (count <= 0) return -30300;
  for (int i = 0; i < count; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "NAME%02d", i);
    J050Category cat;
    cat.name = J050Profile("分類", key, file);
    if (!J050SafeName(cat.name)) return -30300;
    if (partMode == 1 && cat.name == kPart) out->selected = i;
    const int docs = static_cast<int>(GetPrivateProfileInt(cat.name.c_str(), "COUNT", 0, file.c_str()));
    if (docs <= 0) return -30300;
    for (int j = 0; j < docs; ++j) {
      std::snprintf(key, sizeof key, "NAME%02d", j);
      std::string doc = J050Profile(cat.name.c_str(), key, file);
      if (!J050SafeName(doc)) return -30300;
      cat.documents.push_back(doc);
    }
    out->categories.push_back(cat);
  }
  return 0;
}

std::string J050Template(const std::string& folder, const std::string& name) {
  const std::string x = folder + name + ".xlsx";
  return J050Exists(x) ? x : folder + name + ".xls";
}

std::string J050Workbook(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".xls" || ext == ".xlsx" ? ext : "";
}

long J050NextCopy(const std::string& folder, const std::string& name, const std::string& ext,
                  const std::function<int(const std::string&)>& exists, std::string* out) {
  for (int i = 1; i <= 99998; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%05d", i);
    const std::string target = folder + name + n + ext;
    const int e = exists(target);
    if (e < 0) return e;
    if (e == 0) return *out = target, 0;
  }
  return -30303;
}

int J050MakeFolders(const std::string& path, const std::function<bool(const std::string&)>& make) {
  auto create = make ? make : [](const std::string& p) { return CreateDirectory(p.c_str(), nullptr) != FALSE; };
  size_t at = 0;
  if (path.rfind("\\\\", 0) == 0) {
    // \\server\share\ : the walk starts after the share.
    at = path.find('\\', 2);
    at = at == std::string::npos ? path.size() : path.find('\\', at + 1);
  } else if (path.size() >= 2 && path[1] == ':') {
    at = 2;
  }
  std::vector<std::string> made;
  while (at != std::string::npos && at < path.size()) {
    const size_t next = path.find('\\', at + 1);
    const std::string prefix = path.substr(0, next == std::string::npos ? path.size() : next);
    at = next;
    if (prefix.empty() || prefix.back() == ':' || ClFileMgr::CheckFolderExist(prefix.c_str()) == 1) continue;
    if (!create(prefix)) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectory(it->c_str());
      return 0;
    }
    made.push_back(prefix);
  }
  return 1;
}

RECT J050PreviewRect(int w, int h) {
  const RECT box{350, 30, 650, 430};
  if (w <= 300 && h <= 400) {
    const int left = 350 + (300 - w) / 2;
    return RECT{left, 30, left + w, 30 + h};
  }
  // Fitted keeping the aspect ratio, at the top of the box.
  const double scale = std::min(300.0 / w, 400.0 / h);
  const int fw = static_cast<int>(w * scale + 0.5), fh = static_cast<int>(h * scale + 0.5);
  const int left = box.left + (300 - fw) / 2;
  return RECT{left, 30, left + fw, 30 + fh};
}

void J050SetOpener(J050Opener opener) {
  J050CurrentOpener() = opener ? std::move(opener) : [](const std::vector<std::string>& a) { return J050DesktopOpener(a); };
}

long J050Open(const std::string& winPath) {
  if (J050Workbook(winPath).empty()) return -10026;
  const std::string host = wp::ToHostPath(winPath);
  if (host.empty()) return -10026;
  return J050CurrentOpener()({"xdg-open", host}) == 0 ? 0 : -30301;
}

long J050InstallTemplates(const std::string& folder) {
  if (ClFileMgr::CreateFolder(folder.c_str(), 0) != 1) return -10015;
  for (const j050::EmbeddedFile* f = j050::kTemplates; f->name; ++f) {
    const std::string path = folder + wp::Utf8ToCp932(f->name);
    if (J050Exists(path)) continue;
    // Never over a file put there meanwhile.
    wp::PrivateFile out;
    const std::string host = wp::ToHostPath(path);
    if (host.empty() || !out.Open(host) || !out.Write(f->data, f->size) || !out.CommitNew()) return -10015;
  }
  return 0;
}
