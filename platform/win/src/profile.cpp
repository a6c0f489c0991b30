// Profile strings: the INI file is read whole into lines, looked up or
// edited, and written back through a temporary file. Writers in any process
// take a lock on the file's folder, so two edits never lose each other.
#include "win/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "pathutil.h"
#include "win/errors.h"
#include "win/mbcs.h"
#include "win/paths.h"

namespace {

// Reads and edits INI files through the Win32 profile calls. HostOf turns the file name into a
// host path, Load splits the file into lines, and the Ini helpers find sections and entries by
// scanning them. Lookups copy their result into the caller's buffer with CopyValue or CopyList,
// which also settle how it is cut. Edits go through Modify, which loads, changes and rewrites the
// file under one lock, so comments and lines an edit does not touch are kept. ProfileReader serves
// repeated lookups from a single read.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the end; a string of blanks gives an empty one.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// ASCII case folding that leaves the trail bytes of double-byte characters.
bool NameEq(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    // The width is taken from a alone: everything before i has matched, so both strings stand at a
    // character start. Without it the bytes 83 61 and 83 41 would count as equal, since 61 and 41
    // are the letters a and A.
    int n = wp::CharBytes(a.c_str() + i, a.size() - i);
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else {
      char x = a[i], y = b[i];
      if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
      if (x != y) return false;
    }
    i += static_cast<size_t>(n);
  }
  return true;
}

// First single-byte occurrence of c, never a trail byte.
size_t FindChar(const std::string& s, char c) {
  // Steps by whole characters because a byte such as ']' (5D) can also be the second half of a
  // double-byte character.
  for (size_t i = 0; i < s.size();) {
    int n = wp::CharBytes(s.c_str() + i, s.size() - i);
    if (n == 1 && s[i] == c) return i;
    i += static_cast<size_t>(n);
  }
  return std::string::npos;
}

// The file as lines without their ends. Unknown lines stay in the list, so rewriting it gives them
// back. The default eol applies to a new file.
struct Ini {
  std::vector<std::string> lines;
  std::string eol = "\r\n";
  bool exists = false;

  // Section header name of a line, or false.
  static bool Section(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    std::string rest = t.substr(1);
    // The closing bracket may be missing, and text after it is ignored: "[ a ] x" and "[a" both
    // give the name a.
    size_t close = FindChar(rest, ']');
    *name = Trim(close == std::string::npos ? rest : rest.substr(0, close));
    return true;
  }
  // Key and value of a line inside a section; false for blanks and comments.
  static bool Entry(const std::string& line, std::string* key, std::string* value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    // Only the first equals sign splits, so a=b=c is key a with value b=c. A line without one is a
    // key with an empty value. Section headers are not refused here, so callers must stay between
    // begin + 1 and end.
    size_t eq = FindChar(t, '=');
    *key = Trim(eq == std::string::npos ? t : t.substr(0, eq));
    *value = eq == std::string::npos ? std::string() : Trim(t.substr(eq + 1));
    return true;
  }
  // [begin, end) of the first section with that name; begin is its header.
  bool FindSection(const std::string& name, size_t* begin, size_t* end) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string n;
      if (Section(lines[i], &n) && NameEq(n, name)) {
        // The range runs up to the next header or the end of the file, so blank lines and comments
        // before that header belong to it. A later section of the same name is never reached.
        size_t j = i + 1;
        std::string m;
        while (j < lines.size() && !Section(lines[j], &m)) ++j;
        *begin = i;
        *end = j;
        return true;
      }
    }
    return false;
  }
};

bool HostOf(LPCSTR file, std::string* host) {
  if (!file || !*file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::string name = file;
  // A name without a folder belongs to the Windows folder: app.ini becomes C:\Windows\app.ini.
  if (wp::detail::LastWinName(name) == name) name = "C:\\Windows\\" + name;
  *host = wp::ToHostPath(name.c_str());
  return !host->empty();
}

// A file that cannot be opened gives an empty Ini, so lookups fall back to the default and edits
// start from nothing.
Ini Load(const std::string& host) {
  Ini ini;
  std::ifstream in(host, std::ios::binary);
  if (!in) return ini;
  ini.exists = true;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string data = ss.str();
  // A single CRLF anywhere makes the whole file CRLF when it is written back; LF is used only when
  // there are line feeds and no CRLF at all.
  if (data.find("\r\n") == std::string::npos && data.find('\n') != std::string::npos) ini.eol = "\n";
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    // A last line without a line end still counts, while a final line end adds no empty line:
    // "a\nb" and "a\nb\n" both give a and b.
    if (nl == std::string::npos) nl = data.size();
    std::string line = data.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(line);
    pos = nl + 1;
  }
  return ini;
}

// Strips one matching pair, which protects blanks at the ends of a value from Trim. A lone quote
// character is left as it is.
std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

// Copies a NUL-separated list, cut as Windows cuts it.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buf, DWORD size) {
  // The count leaves out the final NUL: ab and c in a buffer of 10 give ab, NUL, c, NUL, NUL and
  // the result 5. An empty list gives one NUL and 0.
  if (!buf || size == 0) return 0;
  if (size == 1) {
    buf[0] = '\0';
    return 0;
  }
  DWORD pos = 0;
  for (const std::string& s : items) {
    if (pos + s.size() + 1 > size - 1) {
      // Cut: as much as fits, then the two closing NULs. The items before
      // may already fill the buffer to its last byte: then nothing more.
      const DWORD room = pos < size - 2 ? size - 2 - pos : 0;
      // The item is longer than room whenever this is reached, so the copy stays inside it. With
      // ab and c and a size of 5, ab and its NUL fill 3 bytes, room is 0 and the result is 3.
      std::memcpy(buf + pos, s.data(), room);
      buf[size - 2] = '\0';
      buf[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buf + pos, s.c_str(), s.size() + 1);
    pos += static_cast<DWORD>(s.size() + 1);
  }
  buf[pos] = '\0';
  return pos;
}

// Returns the length without the closing NUL.
DWORD CopyValue(const std::string& v, LPSTR buf, DWORD size) {
  if (!buf || size == 0) return 0;
  DWORD n = static_cast<DWORD>(std::min<size_t>(v.size(), size - 1));
  // Never end on half a double-byte character.
  if (n < v.size() && n > 0) {
    size_t i = 0;
    // Walks whole characters up to the limit. One single-byte character followed by a double-byte
    // one, with a size of 3, allows n = 2; the second would end at 3, so n becomes 1, bytes 1 and
    // 2 are zeroed and the count is 2.
    while (i < n) {
      int c = wp::CharBytes(v.c_str() + i, v.size() - i);
      if (i + static_cast<size_t>(c) > n) break;
      i += static_cast<size_t>(c);
    }
    n = static_cast<DWORD>(i);
  }
  std::memcpy(buf, v.data(), n);
  // A cut value counts size - 1: the bytes up to there are NULs, so the
  // count never covers what the buffer held before.
  const DWORD count = v.size() > size - 1 ? size - 1 : n;
  std::memset(buf + n, '\0', count + 1 - n);
  return count;
}

DWORD CopyDefault(LPCSTR lpDefault, LPSTR buf, DWORD size) {
  std::string def = lpDefault ? lpDefault : "";
  while (!def.empty() && IsBlank(def.back())) def.pop_back();  // as Windows does
  // Set whenever the default is used, also when the file exists and only the key is missing, so a
  // caller can tell a default from a stored value.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyValue(def, buf, size);
}

// A name as NameEq sees it: ASCII letters upper-case, double-byte
// characters as they are.
std::string Fold(const std::string& s) {
  // Must fold exactly what NameEq ignores, or ProfileReader would find other keys than Lookup
  // does.
  std::string f = s;
  for (size_t i = 0; i < f.size();) {
    const int n = wp::CharBytes(f.c_str() + i, f.size() - i);
    if (n == 1 && f[i] >= 'a' && f[i] <= 'z') f[i] = static_cast<char>(f[i] - 32);
    i += static_cast<size_t>(n);
  }
  return f;
}

// Runs edit on the file's lines under the folder's lock and writes the
// result atomically.
template <class Edit>
BOOL Modify(LPCSTR file, Edit edit) {
  std::string host;
  if (!HostOf(file, &host)) return FALSE;
  size_t slash = host.rfind('/');
  // A file directly under the root, such as /a.ini, has its slash at 0, where the substring would
  // be empty.
  std::string dir = slash == 0 ? "/" : host.substr(0, slash);
  // The folder is locked rather than the file, which may not exist yet and is replaced by the
  // write. O_CLOEXEC keeps programs started meanwhile from inheriting the descriptor and with it
  // the lock, which ends when the descriptor is closed.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : wp::Win32ErrorFromErrno(errno));
    return FALSE;
  }
  while (::flock(dfd, LOCK_EX) != 0 && errno == EINTR) {
  }
  // Must be read under the lock: lines loaded earlier could miss another writer's edit and undo it
  // on writing.
  Ini ini = Load(host);
  BOOL ok = TRUE;
  // edit returns false when there is nothing to change. The file is then left alone and the call
  // still succeeds, as when an absent key is deleted.
  if (edit(ini)) {
    std::string data;
    // Each line gets an end, so a last line that had none gains one.
    for (const std::string& l : ini.lines) data += l + ini.eol;
    int err = 0;
    if (!wp::detail::WriteFileAtomic(host, data, &err)) {
      wp::SetLastErrorFromErrno(err);
      ok = FALSE;
    }
  }
  ::close(dfd);
  return ok;
}

}  // namespace

namespace {

// GetPrivateProfileString on a file already read.
DWORD Lookup(const Ini& ini, LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
             DWORD nSize) {
  // A null section asks for the section names, a null key for the keys of one section, both in
  // file order and with repeats kept.
  if (!lpAppName) {
    std::vector<std::string> names;
    std::string n;
    for (const std::string& l : ini.lines)
      if (Ini::Section(l, &n)) names.push_back(n);
    return CopyList(names, lpReturnedString, nSize);
  }
  size_t b = 0, e = 0;
  const bool found = ini.FindSection(lpAppName, &b, &e);
  if (!lpKeyName) {
    std::vector<std::string> keys;
    std::string k, v;
    // The found test matters: for a missing section b and e stay 0 and the list comes out empty.
    for (size_t i = b + 1; found && i < e; ++i)
      if (Ini::Entry(ini.lines[i], &k, &v)) keys.push_back(k);
    return CopyList(keys, lpReturnedString, nSize);
  }
  std::string k, v;
  for (size_t i = b + 1; found && i < e; ++i) {
    // The first matching key wins. Quotes are taken off here, while GetPrivateProfileSection
    // leaves them on.
    if (Ini::Entry(ini.lines[i], &k, &v) && NameEq(k, lpKeyName)) return CopyValue(Unquote(v), lpReturnedString, nSize);
  }
  return CopyDefault(lpDefault, lpReturnedString, nSize);
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName) {
  std::string host;
  Ini ini;
  // A file name that fails leaves ini empty, so the caller gets the default text or an empty list.
  if (HostOf(lpFileName, &host)) ini = Load(host);
  return Lookup(ini, lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize);
}

namespace wp {

// The first section of each name, its keys folded as NameEq compares them,
// the first of a key kept.
struct ProfileReader::Data {
  Ini ini;
  // Filled section by section as GetString asks for them, under folded names.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

// The file is read once, here; later changes to it are not seen by this reader.
ProfileReader::ProfileReader(LPCSTR file) : d_(new Data) {
  std::string host;
  if (HostOf(file, &host)) d_->ini = Load(host);
}

ProfileReader::~ProfileReader() { delete d_; }

// Although const, this fills the cache behind d_ and takes no lock, so calls on one reader must
// not run at the same time. Requests for lists bypass the cache.
DWORD ProfileReader::GetString(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR buf, DWORD size) const {
  if (!app || !key) return Lookup(d_->ini, app, key, def, buf, size);
  auto at = d_->sections.find(Fold(app));
  if (at == d_->sections.end()) {
    std::unordered_map<std::string, std::string> keys;
    size_t b = 0, e = 0;
    if (d_->ini.FindSection(app, &b, &e)) {
      std::string k, v;
      // emplace leaves an existing key alone, so the first of a repeated key wins, as in Lookup.
      for (size_t i = b + 1; i < e; ++i)
        if (Ini::Entry(d_->ini.lines[i], &k, &v)) keys.emplace(Fold(k), Unquote(v));
    }
    // A missing section is stored too, as an empty map, so the lines are not searched for it
    // again.
    at = d_->sections.emplace(Fold(app), std::move(keys)).first;
  }
  auto hit = at->second.find(Fold(key));
  if (hit != at->second.end()) return CopyValue(hit->second, buf, size);
  return CopyDefault(def, buf, size);
}

}  // namespace wp

// Returns the default only when the key is missing. A value that does not start with a number
// gives 0, and reading stops at the first other character: 12abc is 12.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
  char buf[256];
  // Serves as the default text, to tell a missing key from an empty value; the control character
  // at its start makes a clash with real text unlikely.
  const char kMissing[] = "\x01missing";
  GetPrivateProfileString(lpAppName, lpKeyName, kMissing, buf, sizeof buf, lpFileName);
  if (std::strcmp(buf, kMissing) == 0) return static_cast<UINT>(nDefault);
  const char* p = buf;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  // Wide unsigned arithmetic wraps without error and the low 32 bits are kept: 4294967297 gives 1.
  uint64_t v = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    // OR with 32 turns a capital into a small letter, so both cases work: 0x1F is 1 * 16 + 15 =
    // 31.
    for (p += 2; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
      v = v * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (*p | 32) - 'a' + 10);
  } else {
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) v = v * 10 + static_cast<uint64_t>(*p - '0');
  }
  UINT r = static_cast<UINT>(v);
  // Negation is modulo 2^32: -5 gives 4294967291, which reads as -5 when taken as an INT.
  return neg ? static_cast<UINT>(0u - r) : r;
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    // (NULL, NULL, NULL, file) only flushes a cache; there is none here.
    if (!lpKeyName && !lpString) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null key deletes the section, a null string deletes the key, and anything else sets it. The
  // lambda's result tells Modify whether to write the file.
  return Modify(lpFileName, [&](Ini& ini) {
    size_t b = 0, e = 0;
    const bool found = ini.FindSection(lpAppName, &b, &e);
    if (!lpKeyName) {  // delete the section
      if (!found) return false;
      // Removes the header together with everything up to the next one, comments and blank lines
      // included.
      ini.lines.erase(ini.lines.begin() + static_cast<long>(b), ini.lines.begin() + static_cast<long>(e));
      return true;
    }
    const std::string line = std::string(lpKeyName) + "=" + (lpString ? lpString : "");
    if (!found) {
      if (!lpString) return false;
      // Sets the new section off with a blank line, unless the file is empty or already ends in
      // one.
      if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
      ini.lines.push_back("[" + std::string(lpAppName) + "]");
      ini.lines.push_back(line);
      return true;
    }
    // Starts at the header, so in a section without entries the new key goes right below it.
    // Otherwise it follows the last entry, ahead of trailing comments and blanks: header 4,
    // entries 5 and 6 and a blank at 7 put it at 7.
    size_t lastEntry = b;
    std::string k, v;
    for (size_t i = b + 1; i < e; ++i) {
      if (!Ini::Entry(ini.lines[i], &k, &v)) continue;
      lastEntry = i;
      if (!NameEq(k, lpKeyName)) continue;
      // The whole line is replaced, so the key takes the caller's spelling. Later repeats of the
      // key stay untouched.
      if (lpString) ini.lines[i] = line;
      else ini.lines.erase(ini.lines.begin() + static_cast<long>(i));
      return true;
    }
    if (!lpString) return false;
    ini.lines.insert(ini.lines.begin() + static_cast<long>(lastEntry + 1), line);
    return true;
  });
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  std::string host;
  Ini ini;
  if (lpAppName && HostOf(lpFileName, &host)) ini = Load(host);
  std::vector<std::string> items;
  size_t b = 0, e = 0;
  if (lpAppName && ini.FindSection(lpAppName, &b, &e)) {
    std::string k, v;
    // Entry only filters out blanks and comments here; the line itself is returned, with its
    // quotes and the blanks around the equals sign.
    for (size_t i = b + 1; i < e; ++i)
      if (Ini::Entry(ini.lines[i], &k, &v)) items.push_back(Trim(ini.lines[i]));
  }
  return CopyList(items, lpReturnedString, nSize);
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> items;
  // The input is a run of NUL-terminated strings closed by an empty one. A null pointer gives no
  // items and later deletes the section, while an empty list only clears the lines below its
  // header.
  for (const char* p = lpString; p && *p; p += std::strlen(p) + 1) items.emplace_back(p);
  return Modify(lpFileName, [&](Ini& ini) {
    size_t b = 0, e = 0;
    const bool found = ini.FindSection(lpAppName, &b, &e);
    if (!lpString) {
      if (!found) return false;
      ini.lines.erase(ini.lines.begin() + static_cast<long>(b), ini.lines.begin() + static_cast<long>(e));
      return true;
    }
    if (!found) {
      if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
      ini.lines.push_back("[" + std::string(lpAppName) + "]");
      ini.lines.insert(ini.lines.end(), items.begin(), items.end());
      return true;
    }
    // The blank lines before the next section stay.
    while (e > b + 1 && Trim(ini.lines[e - 1]).empty()) --e;
    ini.lines.erase(ini.lines.begin() + static_cast<long>(b + 1), ini.lines.begin() + static_cast<long>(e));
    ini.lines.insert(ini.lines.begin() + static_cast<long>(b + 1), items.begin(), items.end());
    return true;
  });
}
