// Folders and file paths of the product, over the drive map.
#include "ClFileMgr.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "ClMsgMgr.h"
#include "win/dataroot.h"
#include "win/mbcs.h"
#include "win/files.h"
#include "win/paths.h"

namespace fs = std::filesystem;

ClFileMgr* ClFileMgr::pInstance = nullptr;

ClFileMgr* ClFileMgr::Instance() {
  if (!pInstance) pInstance = new ClFileMgr;
  return pInstance;
}

void ClFileMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

ClFileMgr::ClFileMgr() : m_strExePath(wp::ProgramFolderWin().c_str()) {}

int ClFileMgr::AddBackSlash(CString& path) {
  // A path that cannot hold its separator within MAX_PATH + 1 bytes is
  // refused whole, never cut.
  constexpr size_t kLongest = MAX_PATH + 1;
  const char* buf = path.GetString();
  const size_t n = std::strlen(buf);
  // A final 0x5C that is the trail byte of a double-byte character is not
  // a separator.
  const bool ends = n > 0 && buf[n - 1] == '\\' &&
                    !_ismbstrail(reinterpret_cast<const unsigned char*>(buf), reinterpret_cast<const unsigned char*>(buf + n - 1));
  if (n + (ends ? 0 : 1) > kLongest) return 0;
  if (!ends) path += "\\";
  return 1;
}

int ClFileMgr::GetTempPath(CString& path) {
  char buf[MAX_PATH];
  if (::GetTempPath(MAX_PATH, buf) == 0) return 0;
  CString p(buf);
  AddBackSlash(p);
  path = p;
  return 1;
}

namespace {
constexpr const char kOwnTempWin[] = "C:\\Temp\\Wagemont\\";

// A new file (`folder` false) or folder of this run in the program's own
// temporary folder, by its Windows path; "" with the detail set when it
// cannot be made. The folder is ours alone whatever the drive map points C:
// at: the temporary copies of reports may be payslips.
std::string MakeOwnTemp(bool folder) {
  const std::string win = kOwnTempWin;
  const std::string host = wp::ToHostPath(win.c_str());
  std::string name = host + "/wm" + std::to_string(::getpid()) + (folder ? "-XXXXXX" : "-XXXXXX.tmp");
  bool made = !host.empty() && wp::MakePrivateFolders(host) && ::chmod(host.c_str(), 0700) == 0;
  if (made && folder) {
    made = ::mkdtemp(name.data()) != nullptr;
  } else if (made) {
    const int fd = ::mkstemps(name.data(), 4);
    made = fd >= 0;
    if (made) ::close(fd);
  }
  if (!made) {
    ClMsgMgr::Instance()->SetDtlMsg(("FilePath : " + win).c_str());
    return {};
  }
  return win + name.substr(name.rfind('/') + 1) + (folder ? "\\" : "");
}
}  // namespace

int ClFileMgr::CreateTmpFile(CString& path) {
  const std::string made = MakeOwnTemp(false);
  if (made.empty()) return 0;
  path = made.c_str();
  return 1;
}

int ClFileMgr::RemoveLeftTmpFiles() {
  const std::string folder = wp::ToHostPath(kOwnTempWin);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // "wm<pid>-XXXXXX.tmp" and "wm<pid>-XXXXXX" as CreateTmpFile and
    // CreateTmpFolder name them; only this folder's.
    const std::string name = it->path().filename().string();
    const size_t dash = name.find('-');
    if (name.compare(0, 2, "wm") != 0 || dash == std::string::npos || dash < 3 || dash > 11) continue;
    bool digits = true;
    for (size_t i = 2; i < dash; ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
    if (!digits) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name.substr(2, dash - 2)));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    if (fs::remove_all(it->path(), rm) > 0) ++removed;
  }
  return removed;
}

int ClFileMgr::CreateTmpFolder(CString& path) {
  const std::string made = MakeOwnTemp(true);
  if (made.empty()) return 0;
  path = made.c_str();
  return 1;
}

int ClFileMgr::CreateTmpFile(char* path) {
  if (!path) return 0;
  CString p;
  if (!CreateTmpFile(p)) return 0;
  std::snprintf(path, MAX_PATH + 1, "%s", p.GetString());
  return 1;
}

int ClFileMgr::GetSpecialFolder(int csidl, CString& path) const {
  if (csidl == 5) return GetMyDocumentsPath(path);
  if (csidl == 0x2E) {
    path = "C:\\Users\\Public\\Documents\\";
    return 1;
  }
  return 0;
}

int ClFileMgr::GetMyDocumentsPath(CString& path) const {
  path = wp::DocumentsFolderWin().c_str();
  return 1;
}

int ClFileMgr::GetMyDocKvrPath(CString& path) const {
  std::string p = wp::DocumentsFolderWin() + "Wagemont\\";
  int r = CreateFolder(p.c_str(), 0);
  if (r < 0) return r;
  path = p.c_str();
  return 1;
}

int ClFileMgr::GetCommonDocKvrPath(CString& path) const {
  std::string p = "C:\\Users\\Public\\Documents\\Wagemont\\";
  int r = CreateFolder(p.c_str(), 0);
  if (r < 0) return r;
  path = p.c_str();
  return 1;
}

int ClFileMgr::GetFilePath(int kind, CString& path) const {
  std::string p;
  switch (kind) {
    case kCommonData: p = "C:\\ProgramData\\Wagemont\\"; break;
    case kProgram: p = m_strExePath.GetString(); break;
    case kMyDocKvr: p = wp::DocumentsFolderWin() + "Wagemont\\"; break;
    case kStartLog: p = "C:\\ProgramData\\Wagemont\\Log\\ZAM2500Start.log"; break;
    case kLogs: p = "C:\\ProgramData\\Wagemont\\Log\\"; break;
    default: return -10007;
  }
  // The folder of a path is made on the way, so callers can write at once.
  std::string folder = p.substr(0, p.rfind('\\') + 1);
  if (int r = CreateFolder(folder.c_str(), 0); r < 0) return r;
  path = p.c_str();
  return 1;
}

int ClFileMgr::GetCommonFilesPath(CString& path) {
  path = "C:\\Program Files\\Common Files\\";
  return 1;
}

int ClFileMgr::GetAppDataPath(CString& path) {
  path = "C:\\Users\\AppData\\Roaming\\";
  return 1;
}

int ClFileMgr::GetFilePath(int kind, char* path) const {
  if (!path) return -10007;
  CString p;
  int r = GetFilePath(kind, p);
  if (r == 1) std::snprintf(path, MAX_PATH, "%s", p.GetString());
  return r;
}

int ClFileMgr::CheckFolderExist(const char* folder) {
  std::string host = folder ? wp::ToHostPath(folder) : std::string();
  std::error_code ec;
  return !host.empty() && fs::is_directory(host, ec) ? 1 : -10044;
}

int ClFileMgr::CheckFileExist(const char* file) {
  std::string host = file ? wp::ToHostPath(file) : std::string();
  std::error_code ec;
  return !host.empty() && fs::is_regular_file(host, ec) ? 1 : -10015;
}

int ClFileMgr::CreateFolder(const char* folder, int /*flag*/) {
  std::string host = folder ? wp::ToHostPath(folder) : std::string();
  if (!host.empty() && wp::MakePrivateFolders(host)) return 1;
  char dtl[512];
  std::snprintf(dtl, sizeof dtl, "FilePath : %s", folder ? folder : "");
  ClMsgMgr::Instance()->SetDtlMsg(dtl);
  return -10045;
}

int ClFileMgr::RemoveAllInFolder(const char* folder) {
  std::string host = folder ? wp::ToHostPath(folder) : std::string();
  std::error_code ec;
  if (host.empty() || !fs::is_directory(host, ec)) return -10032;
  for (const auto& e : fs::directory_iterator(host, ec)) {
    fs::remove_all(e.path(), ec);
    if (ec) return -10032;
  }
  return ec ? -10032 : 1;
}

namespace {

std::string FmJoin(const char* folder, const char* name) {
  std::string p = folder ? folder : "";
  if (!p.empty() && p.back() != '\\') p += '\\';
  return p + (name ? name : "");
}

// One file copied into a new owner-only file.
bool FmCopyOwnerOnly(const std::string& fromWin, const std::string& toWin) {
  std::ifstream in(wp::ToHostPath(fromWin), std::ios::binary);
  if (!in) return false;
  const std::string to = wp::ToHostPath(toWin);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  char buf[65536];
  while (ok && in) {
    in.read(buf, sizeof buf);
    const char* p = buf;
    for (std::streamsize left = in.gcount(); ok && left > 0;) {
      const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
      ok = n > 0;
      p += n, left -= n;
    }
  }
  ok = ::close(fd) == 0 && ok && !in.bad();
  if (!ok) ::unlink(to.c_str());
  return ok;
}

int FmCopyFailed(const std::string& file) {
  ClMsgMgr::Instance()->SetDtlMsg(file.c_str());
  return 0;
}

}  // namespace

int ClFileMgr::CopyFolderFile(const char* from, const char* to, const char* pattern, int, int) {
  const std::string host = from ? wp::ToHostPath(from) : std::string();
  std::error_code ec;
  if (host.empty() || !fs::is_directory(host, ec)) return FmCopyFailed(FmJoin(from, pattern));
  int copied = 0;
  for (const auto& e : fs::directory_iterator(host, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = wp::Utf8NameToCp932(e.path().filename().string());
    if (!wp::WildcardMatch(pattern ? pattern : "*", name.c_str())) continue;
    if (!FmCopyOwnerOnly(FmJoin(from, name.c_str()), FmJoin(to, name.c_str()))) return FmCopyFailed(FmJoin(from, name.c_str()));
    ++copied;
  }
  return copied ? 1 : FmCopyFailed(FmJoin(from, pattern));
}

int ClFileMgr::CopyFolderDifNameFile(const char* from, const char* to, const char* name, const char* newName, int,
                                     int) {
  if (!name || !*name || !newName || !*newName) return FmCopyFailed(FmJoin(from, name));
  return FmCopyOwnerOnly(FmJoin(from, name), FmJoin(to, newName)) ? 1 : FmCopyFailed(FmJoin(from, name));
}

int ClFileMgr::WriteLog(const char* path, const char* text, int flag) {
  std::string host = path ? wp::ToHostPath(path) : std::string();
  if (host.empty()) return -10032;
  // Created with the data root's modes, then appended to as a stream.
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, wp::NewFileMode(host));
  if (fd < 0) return -10032;
  ::close(fd);
  std::ofstream out(host, std::ios::app | std::ios::binary);
  if (!out) return -10032;
  if (flag) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &tm);
    out << stamp;
  }
  out << (text ? text : "") << "\r\n";
  return out.good() ? 1 : -10032;
}
