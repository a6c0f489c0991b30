// Drive map, Windows path parsing, case folding and the name code page.
// Calls only the C++ library, iconv and POSIX.
#include "win/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "win/dataroot.h"
#include "win/errors.h"
#include "win/mbcs.h"
#include "pathutil.h"

namespace fs = std::filesystem;

namespace wp {
namespace {

// Translates between Windows paths in CP932 and host paths in UTF-8, and answers the Windows path
// calls on top of that. FullWinPath makes a request absolute by text alone, using the current
// directory in g_cwd; ToHostPath then picks the drive's folder and matches each name on disk,
// ignoring ASCII case. ToWinPath goes the other way and also supplies the first current directory.
// g_cwd is shared under g_cwdMutex, which is not recursive, so code holding it must not reach
// CurrentDir.
bool IsSep(char c) { return c == '\\' || c == '/'; }

// One iconv conversion; false when the input does not convert.
bool Convert(const char* to, const char* from, const std::string& in, std::string* out, bool lossy) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  std::string buf(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  bool ok = true;
  // iconv moves src and srcLeft on itself, so a full buffer (E2BIG) just means another pass with
  // the buffer emptied into out.
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out->append(buf.data(), buf.size() - dstLeft);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // A strict caller gets false, and out may already hold the part converted before the bad byte.
    if (!lossy) {
      ok = false;
      break;
    }
    // Skip one UTF-8 character and show it as '?'.
    out->push_back('?');
    // The first byte is dropped unconditionally, so the loop advances even on a stray byte;
    // continuation bytes (10xxxxxx) follow it. A three-byte character without a CP932 form thus
    // gives one '?', not three.
    do {
      ++src;
      --srcLeft;
    } while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
  }
  iconv_close(cd);
  return ok;
}

std::mutex g_cwdMutex;
std::string g_cwd;  // Windows form, no trailing backslash except at a root

// Runs with g_cwdMutex held by CurrentDir. Falls back to the root of C: when the process directory
// cannot be read or lies under no mapped drive.
std::string InitialCwd() {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  if (!ec) {
    std::string w = ToWinPath(here.string());
    if (!w.empty()) return w;
  }
  return "C:\\";
}

std::string CurrentDir() {
  std::lock_guard<std::mutex> lock(g_cwdMutex);
  if (g_cwd.empty()) g_cwd = InitialCwd();
  return g_cwd;
}

// Folds A-Z only; bytes of multi-byte UTF-8 characters must match exactly.
bool AsciiIEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

// Name in `dir` equal to `name` but for case; empty when none.
std::string FindFolded(const std::string& dir, const std::string& name) {
  // A name of few letters has few case forms: asking for each costs less
  // than reading a large folder, which made a thousand new files in one
  // folder quadratic. The first in sort order wins, as below.
  std::vector<size_t> letters;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::isalpha(static_cast<unsigned char>(name[i])) && static_cast<unsigned char>(name[i]) < 0x80)
      letters.push_back(i);
  // Five letters mean at most 32 lookups, whatever the size of the folder.
  if (letters.size() <= 5) {
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return {};
    std::string best, form = name;
    // Bit k of bits selects upper case for the k-th letter. For "a1.b" the letters sit at 0 and 3,
    // so bits = 2 asks for "a1.B".
    for (unsigned bits = 0; bits < (1u << letters.size()); ++bits) {
      for (size_t k = 0; k < letters.size(); ++k) {
        const char c = name[letters[k]];
        form[letters[k]] = static_cast<char>((bits >> k) & 1 ? std::toupper(c) : std::tolower(c));
      }
      struct stat st;
      // A form that sorts after the best hit cannot win, so its lookup is skipped. Links are not
      // followed, so a dangling link still counts as an existing name, as with lstat in
      // ToHostPath.
      if ((best.empty() || form < best) && ::fstatat(dfd, form.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) best = form;
    }
    ::close(dfd);
    return best;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return {};
  std::vector<std::string> hits;
  while (dirent* e = readdir(d)) {
    if (AsciiIEqual(e->d_name, name)) hits.emplace_back(e->d_name);
  }
  closedir(d);
  if (hits.empty()) return {};
  std::sort(hits.begin(), hits.end());  // same answer on every call
  return hits.front();
}

// Separators are absent from the list because SplitWin has already removed them from the names
// tested here.
bool BadNameChar(unsigned char c, bool wild) {
  if (c < 0x20) return true;
  switch (c) {
    case '<': case '>': case ':': case '"': case '|':
      return true;
    case '*': case '?':
      return !wild;
    default:
      return false;
  }
}

}  // namespace

bool Cp932NameToUtf8(const std::string& cp932, std::string* utf8) {
  // Plain ASCII needs no converter.
  if (std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    *utf8 = cp932;
    return true;
  }
  return Convert("UTF-8", "CP932", cp932, utf8, false);
}

// Characters that CP932 lacks become '?', and such a result can no longer be turned back into the
// host name.
std::string Utf8NameToCp932(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return utf8;
  std::string out;
  Convert("CP932", "UTF-8", utf8, &out, true);
  return out;
}

namespace detail {

// Stepping by CharBytes keeps a two-byte character whole when its second byte is 0x5C, the code of
// '\'. Empty parts are kept, so "\a" gives "" and "a", and an empty string gives one empty part;
// callers drop them.
std::vector<std::string> SplitWin(const char* p) {
  std::vector<std::string> parts;
  std::string cur;
  while (*p) {
    int n = CharBytes(p);
    if (n == 1 && IsSep(*p)) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.append(p, n);
    }
    p += n;
  }
  parts.push_back(cur);
  return parts;
}

// Empty when the path ends in a separator: "C:\a\b.txt" gives "b.txt", "C:\a\" gives "".
std::string LastWinName(const std::string& path) {
  size_t start = 0;
  const char* s = path.c_str();
  for (size_t i = 0; i < path.size();) {
    int n = CharBytes(s + i);
    if (n == 1 && (IsSep(s[i]) || s[i] == ':')) start = i + 1;
    i += n;
  }
  return path.substr(start);
}

// For "C:\" (length 3) a size of 4 copies and returns 3; a size of 3 leaves the buffer untouched
// and returns 4.
DWORD CopyOut(const std::string& s, LPSTR buf, DWORD size) {
  if (!buf || size <= s.size()) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(buf, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

}  // namespace detail

// Never looks at the disk for the path's names, and leaves the last error to the caller, who gets
// the code through the optional error pointer. *full is written only on success.
bool FullWinPath(const char* winPath, std::string* full, DWORD* error) {
  auto fail = [&](DWORD e) {
    if (error) *error = e;
    return false;
  };
  if (!winPath || !*winPath) return fail(ERROR_INVALID_NAME);
  std::string cwd = CurrentDir();
  char drive = cwd[0];
  const char* rest = winPath;
  std::vector<std::string> names;
  bool rooted = false;
  // With the current directory on C:, "C:x" is relative to it while "D:x" starts at the root of
  // D:. The letter is made upper case first so that it compares with cwd[0].
  if (std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest += 2;
    if (IsSep(*rest)) rooted = true;
    else if (drive != cwd[0]) rooted = true;  // no per-drive directories: its root
  } else if (IsSep(rest[0]) && IsSep(rest[1])) {
    return fail(ERROR_BAD_PATHNAME);  // UNC and device paths have no map
  } else if (IsSep(rest[0])) {
    rooted = true;
  }
  if (!rooted) {
    // Skips the drive letter and colon; the empty part before the first backslash is dropped
    // below.
    auto base = detail::SplitWin(cwd.c_str() + 2);
    for (auto& b : base)
      if (!b.empty()) names.push_back(b);
  }
  for (std::string& n : detail::SplitWin(rest)) {
    if (n.empty() || n == ".") continue;
    // Must come before the trimming of trailing dots, which would reduce ".." to nothing and lose
    // the step up.
    if (n == "..") {
      if (!names.empty()) names.pop_back();  // never above the drive's root
      continue;
    }
    // Windows drops trailing dots and blanks of a name.
    while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
    // A name of just dots and blanks, such as "...", vanishes here. Trimming by bytes cannot split
    // a character, since CP932 second bytes start at 0x40.
    if (n.empty()) continue;
    names.push_back(n);
  }
  std::string out(1, drive);
  out += ":\\";
  // Separators go between names only, so a root stays "C:\" and other results have no trailing
  // backslash.
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += '\\';
    out += names[i];
  }
  *full = out;
  return true;
}

std::string DriveFolder(char drive) {
  char d = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
  if (d < 'a' || d > 'z') return {};
  fs::path p = fs::path(DataRoot()) / "drives" / std::string(1, d);
  std::error_code ec;
  // An existing folder, or a link to one, takes precedence over the fallbacks, for z as well.
  if (fs::is_directory(p, ec)) return p.string();
  // C: is answered even before its folder exists, which lets GetTempPath create folders beneath
  // it.
  if (d == 'c') return p.string();
  if (d == 'z') return "/";
  return {};
}

// A result does not mean the file exists: missing names are appended as given, and callers check
// for themselves. An empty result comes with the last error set.
std::string ToHostPath(const char* winPath, bool allowWildcards) {
  std::string full;
  DWORD err = 0;
  if (!FullWinPath(winPath, &full, &err)) {
    SetLastError(err);
    return {};
  }
  std::string host = DriveFolder(full[0]);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return {};
  }
  auto names = detail::SplitWin(full.c_str() + 3);
  // The root alone splits into one empty name; clearing it returns the drive's folder itself.
  if (names.size() == 1 && names[0].empty()) names.clear();
  bool probing = true;  // stop looking on disk once a name is missing
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    // A double-byte character's second byte may be any of the ASCII marks.
    for (size_t at = 0; at < names[i].size();) {
      const int n = CharBytes(names[i].c_str() + at);
      if (n == 1 && BadNameChar(static_cast<unsigned char>(names[i][at]), allowWildcards && last)) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
      }
      at += n > 0 ? static_cast<size_t>(n) : 1;
    }
    std::string u;
    if (!Cp932NameToUtf8(names[i], &u)) {
      SetLastError(ERROR_INVALID_NAME);
      return {};
    }
    // The folder of a drive may be "/" already, and a second slash must not follow.
    if (host.empty() || host.back() != '/') host += '/';
    if (probing) {
      struct stat st;
      std::string exact = host + u;
      // The exact spelling is tried first, so it wins when the folder also holds the name in
      // another case.
      if (::lstat(exact.c_str(), &st) == 0) {
        host = exact;
        continue;
      }
      std::string folded = FindFolded(host, u);
      if (!folded.empty()) {
        host += folded;
        continue;
      }
      // Nothing can exist below a missing name. With "docs" on disk but no "New", "Docs\New\a.txt"
      // ends in "docs/New/a.txt".
      probing = false;
    }
    host += u;
  }
  return host;
}

std::string ToWinPath(const std::string& hostPath) {
  std::error_code ec;
  // Links are resolved here and in each drive root below, so that the two compare as prefixes even
  // when a drive folder is a link.
  fs::path p = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
  if (ec) p = fs::absolute(hostPath).lexically_normal();
  const std::string hp = p.string();
  // The drive whose folder is the longest prefix of the path wins.
  std::string bestRoot;
  char bestDrive = 0;
  for (char d = 'a'; d <= 'z'; ++d) {
    std::string f = DriveFolder(d);
    if (f.empty()) continue;
    std::error_code ec2;
    std::string root = fs::weakly_canonical(f, ec2).string();
    if (ec2) root = f;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The slash test keeps "/a/bc" from counting as under "/a/b".
    bool under = hp == root || root == "/" ||
                 (hp.size() > root.size() && hp.compare(0, root.size(), root) == 0 && hp[root.size()] == '/');
    // The comparison is strict, so of two drives with the same root the earlier letter is taken.
    if (under && (bestDrive == 0 || root.size() > bestRoot.size())) {
      bestRoot = root;
      bestDrive = d;
    }
  }
  if (!bestDrive) return {};
  // Skips the root and its slash. When the path is the root itself, size + 1 lies past the end and
  // substr would throw, hence the min.
  std::string rel = bestRoot == "/" ? hp.substr(1) : hp.substr(std::min(hp.size(), bestRoot.size() + 1));
  std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(bestDrive))));
  out += ":\\";
  size_t pos = 0;
  bool first = true;
  while (pos < rel.size()) {
    size_t slash = rel.find('/', pos);
    if (slash == std::string::npos) slash = rel.size();
    if (slash > pos) {
      if (!first) out += '\\';
      out += Utf8NameToCp932(rel.substr(pos, slash - pos));
      first = false;
    }
    pos = slash + 1;
  }
  return out;
}

// Keeps its trailing backslash because GetModuleFileName appends the file name directly.
std::string ProgramFolderWin() { return "C:\\Program Files\\Wagemont\\"; }
std::string DocumentsFolderWin() { return "C:\\Users\\Documents\\"; }

}  // namespace wp

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer) {
  return wp::detail::CopyOut(wp::CurrentDir(), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName) {
  std::string full;
  DWORD err = 0;
  if (!wp::FullWinPath(lpPathName, &full, &err)) {
    SetLastError(err);
    return FALSE;
  }
  // Takes the already absolute path, so a directory change on another thread in between cannot
  // alter what is checked. ToHostPath sets the last error when it fails.
  std::string host = wp::ToHostPath(full.c_str());
  struct stat st;
  if (host.empty()) return FALSE;
  if (::stat(host.c_str(), &st) != 0) {
    wp::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // Locked only now, as FullWinPath above takes the same mutex through CurrentDir. The process's
  // own working directory stays as it was.
  std::lock_guard<std::mutex> lock(wp::g_cwdMutex);
  wp::g_cwd = full;
  return TRUE;
}

DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  std::string full;
  DWORD err = 0;
  if (!wp::FullWinPath(lpFileName, &full, &err)) {
    SetLastError(err);
    return 0;
  }
  // A trailing separator in the request stays, as on Windows.
  size_t n = std::strlen(lpFileName);
  if (n && (lpFileName[n - 1] == '\\' || lpFileName[n - 1] == '/') && full.back() != '\\') full += '\\';
  DWORD r = wp::detail::CopyOut(full, lpBuffer, nBufferLength);
  if (lpFilePart && r < nBufferLength) {
    // For "C:\a\b.txt" (10 bytes) the last name has 5, so the pointer is lpBuffer + 5; a path
    // ending in a backslash gives null.
    std::string last = wp::detail::LastWinName(full);
    *lpFilePart = last.empty() ? nullptr : lpBuffer + (full.size() - last.size());
  }
  return r;
}

DWORD GetLongPathName(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer) {
  if (!lpszShortPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string host = wp::ToHostPath(lpszShortPath);
  struct stat st;
  if (host.empty()) return 0;
  // The path must exist for the call to succeed, although the answer is only the input text.
  if (::stat(host.c_str(), &st) != 0) {
    wp::SetLastErrorFromErrno(errno);
    return 0;
  }
  // No short names here: the long form is the name as given.
  return wp::detail::CopyOut(lpszShortPath, lpszLongPath, cchBuffer);
}

// The module handle is ignored: every module reports the same program path.
DWORD GetModuleFileName(HMODULE, LPSTR lpFilename, DWORD nSize) {
  std::string path = wp::ProgramFolderWin() + "ZAM2500.exe";
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Windows truncates and returns nSize when the buffer is short.
  if (path.size() >= nSize) {
    // Also reached when the length equals nSize, since the NUL needs a byte; nSize - 1 bytes of
    // the path are kept.
    std::memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::memcpy(lpFilename, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer) {
  std::string win = "C:\\Temp\\";
  std::string host = wp::ToHostPath(win.c_str());
  std::error_code ec;
  // A failure to create the folder is ignored, and the path is returned regardless.
  if (!host.empty()) fs::create_directories(host, ec);
  return wp::detail::CopyOut(win, lpBuffer, nBufferLength);
}
