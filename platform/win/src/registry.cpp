// Registry hives in text files. A hive's file is read whole for each call
// and parsed again only when its bytes differ from the last parse's (another
// process may have written it). A change edits a copy and writes it back
// through a temporary file while the registry folder is locked. Names and
// data are stored escaped, so any bytes survive and the file stays readable.
#include "win/registry.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pathutil.h"
#include "win/dataroot.h"
#include "win/errors.h"
#include "win/kernel.h"
#include "win/mbcs.h"

namespace {

// First line of every saved hive. RegistryParse compares the whole line, so a file with another
// first line makes its calls return ERROR_BADDB, while a file with no bytes at all counts as an
// empty hive.
constexpr const char* kHeader = "WAGEMONT-REGISTRY 1";
// Also the index into g_kept, so the values must stay 0 and 1 or that array must change with them.
enum Hive { kMachine, kUser };

// One value as kept in memory, with name and data unescaped. The data is raw bytes of any length,
// and a terminating NUL is there only if the caller stored one.
struct Value {
  // Empty for the key's default value. The case is kept as first written, and FindValue ignores it
  // when comparing.
  std::string name;
  DWORD type;
  std::string data;
};
struct Key {
  // RegistryFold of this path is the key's place in HiveData. Save writes this spelling to the
  // file, not the folded one.
  std::string path;  // as first created
  // In the order they were added. RegEnumValue uses the position as its index, so sorting them
  // would change what callers see.
  std::vector<Value> values;
};
// Keys by folded path; "" is the hive's root.
using HiveData = std::map<std::string, Key>;

// Upper-cases a to z and leaves all else alone, so "Software\Foo" gives "SOFTWARE\FOO". It steps
// by whole characters, because the second byte of a double-byte character can fall in the a to z
// range and changing it would make another character.
std::string RegistryFold(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size();) {
    int n = wp::CharBytes(out.c_str() + i, out.size() - i);
    if (n == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
    i += static_cast<size_t>(n);
  }
  return out;
}

// The first n parts with a backslash between them. With n = 0 it gives "", the path of the hive's
// root.
std::string Join(const std::vector<std::string>& parts, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  return out;
}

// Splits a path and drops empty parts, so doubled, leading or trailing separators don't make a
// different key. The root gives an empty list.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> out;
  for (std::string& p : wp::detail::SplitWin(path.c_str()))
    if (!p.empty()) out.push_back(p);
  return out;
}

// Makes a name or path fit on one line of the hive file. Control bytes, spaces and bytes from 0x7F
// up become % and two hex digits, as do the characters the file format uses itself. "My Key" is
// written as "My%20Key". A backslash stays as it is, so key paths remain readable.
std::string Escape(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7F || c == '%' || c == '[' || c == ']' || c == '=') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A name with a NUL byte is damage: no name the API is given can reach it.
bool Unescape(const std::string& s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\0') return false;
    if (s[i] != '%') {
      *out += s[i];
      continue;
    }
    // Both digits must be there. In "%41" the size is 3 and i + 2 is 2, so it passes, while "%4"
    // is refused.
    if (i + 2 >= s.size()) return false;
    unsigned v = 0;
    if (std::sscanf(s.substr(i + 1, 2).c_str(), "%2X", &v) != 1 || v == 0) return false;
    *out += static_cast<char>(v);
    // Skips the two digits; the loop's own step skips the percent sign.
    i += 2;
  }
  return true;
}

std::string DataRootRegistry() { return wp::DataRoot() + "/registry"; }

// Each user gets a separate HKCU file in the shared registry folder, while HKLM is one file for
// all that use the same data root.
std::string HivePath(Hive h) {
  std::string dir = DataRootRegistry();
  if (h == kMachine) return dir + "/HKLM.reg";
  std::string user;
  if (const passwd* pw = ::getpwuid(::getuid())) user = pw->pw_name;
  // An account without a passwd entry still gets a hive of its own, named by its number.
  if (user.empty()) user = std::to_string(::getuid());
  for (char& c : user)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
  return dir + "/HKCU-" + user + ".reg";
}


// The next line of text at *pos, as std::getline takes it; false at the end.
bool NextLine(const std::string& text, size_t* pos, std::string* line) {
  if (*pos >= text.size()) return false;
  size_t end = text.find('\n', *pos);
  // The last line may lack its newline. *pos then ends up at size + 1, which the test at the top
  // takes as the end.
  if (end == std::string::npos) end = text.size();
  line->assign(text, *pos, end - *pos);
  *pos = end + 1;
  return true;
}

// false: the text is not a hive we can read.
bool RegistryParse(const std::string& text, HiveData* data) {
  data->clear();
  (*data)[""] = Key{"", {}};
  size_t pos = 0;
  std::string line;
  // A hive that has no file yet comes here with empty text. It is valid and holds just the root
  // key.
  if (!NextLine(text, &pos, &line)) return true;
  if (line != kHeader) return false;
  // Values that come before any key line belong to the root. The pointer stays good while keys are
  // added, since a std::map doesn't move its entries.
  Key* cur = &(*data)[""];
  while (NextLine(text, &pos, &line)) {
    if (line.empty()) continue;
    if (line[0] == '[') {
      if (line.back() != ']') return false;
      std::string path;
      if (!Unescape(line.substr(1, line.size() - 2), &path)) return false;
      // The key line "[]" folds to "" and so finds the root entry made above. A path that comes
      // twice goes on filling the same key, with the later spelling.
      Key& k = (*data)[RegistryFold(path)];
      k.path = path;
      cur = &k;
      continue;
    }
    // The colon is looked for after the equals sign because Escape leaves colons in names alone.
    // In "a:b=4:01000000" the name is "a:b" and the type is 4. An equals sign in a name is stored
    // as %3D, so the first one found is the separator.
    size_t eq = line.find('='), colon = line.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || colon == std::string::npos) return false;
    Value v;
    if (!Unescape(line.substr(0, eq), &v.name)) return false;
    v.type = static_cast<DWORD>(std::strtoul(line.substr(eq + 1, colon - eq - 1).c_str(), nullptr, 10));
    std::string hexData = line.substr(colon + 1);
    // Each data byte is two digits, so an odd count means that the line was cut or damaged.
    if (hexData.size() % 2) return false;
    for (size_t i = 0; i < hexData.size(); i += 2) {
      unsigned b = 0;
      if (std::sscanf(hexData.substr(i, 2).c_str(), "%2X", &b) != 1) return false;
      v.data += static_cast<char>(b);
    }
    cur->values.push_back(std::move(v));
  }
  return true;
}

// The file's bytes; a file that cannot be opened reads as none (an empty
// hive), and a read that fails ends the text where it failed.
std::string ReadHiveFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  struct stat st {};
  // The size only saves growing the string. The loop below reads to the end whatever fstat said.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal can interrupt the read before it has taken any bytes. Without the retry the hive
    // would look shorter than it is.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// The result of one RegistryParse. Once in g_kept it is shared between threads as const, so a
// change needs a copy, as Change makes.
struct Parsed {
  bool ok;  // false: the file is there but not a hive we can read
  HiveData data;
};

// The last parse of each hive with the bytes it was made from (a parse
// depends on nothing else). Every call still reads the file, so a change by
// any process is seen by the next call; only parsing the same bytes again
// is saved.
struct KeptHive {
  std::string bytes;
  std::shared_ptr<const Parsed> parsed;
};
// Guards g_kept only. Reading and parsing are done without it, so a long parse doesn't hold up
// other threads.
std::mutex g_keptLock;
KeptHive g_kept[2];

// Gives the hive as its file is now. Callers hold a shared pointer, so their parse stays valid
// when another thread replaces the kept one. The result is not null, but ok must be looked at
// before data.
std::shared_ptr<const Parsed> RegistryLoad(Hive h) {
  std::string bytes = ReadHiveFile(HivePath(h));
  {
    std::lock_guard lock(g_keptLock);
    const KeptHive& k = g_kept[h];
    // The test for a parse is needed on the first call: bytes starts out empty and would equal the
    // text of a hive without a file.
    if (k.parsed && k.bytes == bytes) return k.parsed;
  }
  auto parsed = std::make_shared<Parsed>();
  // A failed parse is kept too, so a damaged file isn't parsed again until its bytes change.
  parsed->ok = RegistryParse(bytes, &parsed->data);
  std::lock_guard lock(g_keptLock);
  // Two threads may both have parsed. The later store wins, and if it holds the older bytes the
  // next call finds them different and parses again.
  g_kept[h] = KeptHive{std::move(bytes), parsed};
  return parsed;
}

// Writes the whole hive as RegistryParse reads it. The caller must hold a WriteLock from before it
// loaded the data, or a change made by another process in between would be lost. The kept parse
// isn't touched: the next RegistryLoad sees the new bytes and parses them.
bool Save(Hive h, const HiveData& data, int* err) {
  std::string out = std::string(kHeader) + "\n";
  static const char hex[] = "0123456789ABCDEF";
  // The map is sorted by folded path, so the root comes first and a parent comes before its
  // subkeys. The root gets a line only when it has values, as RegistryParse makes it anyway.
  for (const auto& [folded, key] : data) {
    if (!folded.empty()) out += "[" + Escape(key.path) + "]\n";
    else if (key.values.empty()) continue;
    else out += "[]\n";
    for (const Value& v : key.values) {
      out += Escape(v.name) + "=" + std::to_string(v.type) + ":";
      for (unsigned char c : v.data) {
        out += hex[c >> 4];
        out += hex[c & 15];
      }
      out += "\n";
    }
  }
  if (!wp::detail::WriteFileAtomic(HivePath(h), out, err)) return false;
  ::chmod(HivePath(h).c_str(), 0600);  // a hive written by an earlier version was readable by all
  return true;
}

// An open key: its hive and path.
class RegKey : public wp::KernelObject {
 public:
  // The path is all that ties a handle to its key. A key can therefore be deleted while handles to
  // it are open, and each later call looks it up again and reports ERROR_KEY_DELETED if it is
  // gone.
  RegKey(Hive h, std::string p) : hive(h), path(std::move(p)) {}
  Hive hive;
  std::string path;
};

// Hive and full path of (key, subkey); false for a bad handle.
bool Resolve(HKEY hKey, LPCSTR sub, Hive* hive, std::string* path) {
  std::string base;
  const auto v = reinterpret_cast<uintptr_t>(hKey);
  if (hKey == HKEY_LOCAL_MACHINE) {
    *hive = kMachine;
  } else if (hKey == HKEY_CURRENT_USER) {
    *hive = kUser;
  } else if (hKey == HKEY_CLASSES_ROOT) {
    *hive = kMachine;
    // HKEY_CLASSES_ROOT has no file of its own but is a branch of the machine hive: ".txt" under
    // it becomes "SOFTWARE\Classes\.txt" in HKLM.
    base = "SOFTWARE\\Classes";
  } else if (v >= 0x80000000u && v <= 0x8000000Fu) {
    return false;
  } else {
    auto k = wp::LookupHandleAs<RegKey>(reinterpret_cast<HANDLE>(hKey));
    if (!k) return false;
    *hive = k->hive;
    base = k->path;
  }
  // Both halves go through Parts, so the result has single separators and none at the ends,
  // whatever the caller passed.
  auto parts = Parts(base);
  for (std::string& p : Parts(sub ? sub : "")) parts.push_back(p);
  *path = Join(parts, parts.size());
  return true;
}

// Locks the registry folder for one change.
class WriteLock {
 public:
  WriteLock() {
    wp::MakePrivateFolders(DataRootRegistry());
    fd_ = ::open(DataRootRegistry().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~WriteLock() {
    // Closing the descriptor also drops the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

template <class K>  // Key or const Key
auto FindValue(K& k, LPCSTR name) -> decltype(&k.values[0]) {
  std::string n = RegistryFold(name ? name : "");
  for (auto& v : k.values)
    if (RegistryFold(v.name) == n) return &v;
  return nullptr;
}

HKEY NewKeyHandle(Hive h, const std::string& path) {
  return reinterpret_cast<HKEY>(wp::NewHandle(std::make_shared<RegKey>(h, path)));
}

// Runs edit on the loaded hive; saves when it returns ERROR_SUCCESS and
// changed is set.
template <class Edit>
LONG Change(Hive h, Edit edit) {
  WriteLock lock;
  if (!lock.ok()) return static_cast<LONG>(ERROR_CANTWRITE);
  const auto loaded = RegistryLoad(h);
  if (!loaded->ok) return static_cast<LONG>(ERROR_BADDB);
  // The parse is shared with other threads and compared by its bytes, so editing it in place would
  // show them changes that may never be saved.
  HiveData data = loaded->data;  // the kept parse stays as the file is
  bool changed = false;
  LONG r = edit(data, &changed);
  // An edit that fails halfway leaves no trace, since only the copy was touched.
  if (r != static_cast<LONG>(ERROR_SUCCESS) || !changed) return r;
  int err = 0;
  if (!Save(h, data, &err)) return static_cast<LONG>(wp::Win32ErrorFromErrno(err));
  return r;
}

}  // namespace

// Opens an existing key only. *phkResult is cleared before the checks, so it is null on failure.
// The handle gets the path as stored, not as the caller spelled it.
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, HKEY* phkResult) {
  if (!phkResult) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *phkResult = nullptr;
  Hive h;
  std::string path;
  if (!Resolve(hKey, lpSubKey, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const auto loaded = RegistryLoad(h);
  if (!loaded->ok) return static_cast<LONG>(ERROR_BADDB);
  const HiveData& data = loaded->data;
  auto it = data.find(RegistryFold(path));
  if (it == data.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  *phkResult = NewKeyHandle(h, it->second.path);
  return static_cast<LONG>(ERROR_SUCCESS);
}

// Opens the key, or makes it along with any parents that are missing. The handle and the
// disposition are given out only after the hive was saved, so a failed write reports no key.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*, HKEY* phkResult,
                    LPDWORD lpdwDisposition) {
  if (!phkResult) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *phkResult = nullptr;
  Hive h;
  std::string path;
  if (!Resolve(hKey, lpSubKey, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  std::string canonical;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  LONG r = Change(h, [&](HiveData& data, bool* changed) {
    // The loop goes from the top down, so the parent is already in the map when its child is made.
    // For "A\B\C" with only "A" present, n = 2 makes "A\B" and n = 3 makes "A\B\C".
    auto parts = Parts(path);
    // Each missing key on the way is made, keeping the case of the caller.
    for (size_t n = 1; n <= parts.size(); ++n) {
      std::string p = Join(parts, n);
      auto it = data.find(RegistryFold(p));
      if (it == data.end()) {
        // The stored spelling of the parent is taken over. If "Software" exists and the caller
        // asks for "SOFTWARE\Foo", the new key is "Software\Foo".
        if (n > 1) p = data[RegistryFold(Join(parts, n - 1))].path + "\\" + parts[n - 1];
        data[RegistryFold(p)] = Key{p, {}};
        *changed = true;
        disposition = REG_CREATED_NEW_KEY;
      }
    }
    // Lets the handle carry the stored spelling even if the caller's differs. For the root the
    // loop doesn't run and this gives "".
    canonical = data[RegistryFold(path)].path;
    return static_cast<LONG>(ERROR_SUCCESS);
  });
  if (r != static_cast<LONG>(ERROR_SUCCESS)) return r;
  if (lpdwDisposition) *lpdwDisposition = disposition;
  *phkResult = NewKeyHandle(h, canonical);
  return r;
}

// With a null lpData the call only reports type and size, which lets a caller ask for the size
// first and then fetch the data. The bytes are copied as stored, and no NUL is added to strings.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  Hive h;
  std::string path;
  if (!Resolve(hKey, nullptr, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const auto loaded = RegistryLoad(h);
  if (!loaded->ok) return static_cast<LONG>(ERROR_BADDB);
  const HiveData& data = loaded->data;
  auto it = data.find(RegistryFold(path));
  if (it == data.end()) return static_cast<LONG>(ERROR_KEY_DELETED);
  const Value* v = FindValue(it->second, lpValueName);
  if (!v) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  if (lpType) *lpType = v->type;
  const DWORD size = static_cast<DWORD>(v->data.size());
  if (lpData) {
    // Nothing is copied in part. For a value of 10 bytes and a buffer of 4, *lpcbData becomes 10
    // and the type is already set.
    if (*lpcbData < size) {
      *lpcbData = size;
      return static_cast<LONG>(ERROR_MORE_DATA);
    }
    std::memcpy(lpData, v->data.data(), size);
  }
  if (lpcbData) *lpcbData = size;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  // A reader of a REG_DWORD expects exactly four bytes, so another size is not stored.
  if (dwType == REG_DWORD && cbData != 4) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  Hive h;
  std::string path;
  if (!Resolve(hKey, nullptr, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return Change(h, [&](HiveData& data, bool* changed) {
    auto it = data.find(RegistryFold(path));
    if (it == data.end()) return static_cast<LONG>(ERROR_KEY_DELETED);
    std::string bytes(reinterpret_cast<const char*>(lpData), cbData);
    // An existing value is changed in place and keeps its position and the spelling of its name.
    if (Value* v = FindValue(it->second, lpValueName)) {
      // The same value again writes nothing: settings are saved on every start.
      if (v->type == dwType && v->data == bytes) return static_cast<LONG>(ERROR_SUCCESS);
      v->type = dwType;
      v->data = bytes;
    } else {
      // Added at the end, so the indexes of the values already there don't move.
      it->second.values.push_back(Value{lpValueName ? lpValueName : "", dwType, bytes});
    }
    *changed = true;
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
  Hive h;
  std::string path;
  if (!Resolve(hKey, nullptr, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return Change(h, [&](HiveData& data, bool* changed) {
    auto it = data.find(RegistryFold(path));
    if (it == data.end()) return static_cast<LONG>(ERROR_KEY_DELETED);
    Value* v = FindValue(it->second, lpValueName);
    if (!v) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // v points into the same vector, so the difference is its index. Later values move down by
    // one: after index 1 of three is deleted, the old index 2 is found at 1.
    it->second.values.erase(it->second.values.begin() + (v - it->second.values.data()));
    *changed = true;
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

namespace {

// The direct subkeys of path, in the order of their folded paths. The pointers lead into data and
// are good only while its keys stay.
std::vector<const Key*> Children(const HiveData& data, const std::string& path) {
  std::vector<const Key*> out;
  const size_t depth = Parts(path).size();
  // The closing backslash keeps apart names that only begin alike: "SOFTWARE\FOO\" doesn't match
  // "SOFTWARE\FOOBAR". The root uses an empty prefix, which matches every key.
  const std::string prefix = path.empty() ? "" : RegistryFold(path) + "\\";
  for (const auto& [folded, key] : data) {
    if (folded.empty() || folded.compare(0, prefix.size(), prefix) != 0) continue;
    // One part more than the parent is a direct child. Deeper keys also match the prefix and are
    // left out here.
    if (Parts(key.path).size() == depth + 1) out.push_back(&key);
  }
  return out;
}

}  // namespace

// Deletes one key with its values. The subkey name is required, so a null or empty one doesn't
// delete the key of the handle itself.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey || !*lpSubKey) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  Hive h;
  std::string path;
  if (!Resolve(hKey, lpSubKey, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return Change(h, [&](HiveData& data, bool* changed) {
    auto it = data.find(RegistryFold(path));
    if (it == data.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // The keys are separate map entries, so erasing a parent would leave its subkeys behind
    // without one. The caller has to delete them first.
    if (!Children(data, it->second.path).empty()) return static_cast<LONG>(ERROR_ACCESS_DENIED);
    data.erase(it);
    *changed = true;
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

// Gives the last part of the name of subkey number dwIndex. The list is made anew for each call,
// so adding or deleting keys between calls shifts the indexes.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                  LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  if (!lpName || !lpcchName) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  Hive h;
  std::string path;
  if (!Resolve(hKey, nullptr, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const auto loaded = RegistryLoad(h);
  if (!loaded->ok) return static_cast<LONG>(ERROR_BADDB);
  const HiveData& data = loaded->data;
  if (data.find(RegistryFold(path)) == data.end()) return static_cast<LONG>(ERROR_KEY_DELETED);
  auto kids = Children(data, path);
  if (dwIndex >= kids.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
  std::string name = Parts(kids[dwIndex]->path).back();
  // *lpcchName counts the NUL on the way in but not on the way out: "Fonts" needs 6 and returns 5.
  // Callers must set it again before each call.
  if (name.size() + 1 > *lpcchName) return static_cast<LONG>(ERROR_MORE_DATA);
  std::memcpy(lpName, name.c_str(), name.size() + 1);
  *lpcchName = static_cast<DWORD>(name.size());
  // Hives store neither a class nor a write time, so the class is reported as empty and the time
  // as zero.
  if (lpClass && lpcchClass && *lpcchClass) {
    lpClass[0] = '\0';
    *lpcchClass = 0;
  }
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
  return static_cast<LONG>(ERROR_SUCCESS);
}

// Gives value number dwIndex in stored order. The name is checked and copied before the data, so
// when ERROR_MORE_DATA comes from the data buffer the name and its length have already been
// written.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  Hive h;
  std::string path;
  if (!Resolve(hKey, nullptr, &h, &path)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const auto loaded = RegistryLoad(h);
  if (!loaded->ok) return static_cast<LONG>(ERROR_BADDB);
  const HiveData& data = loaded->data;
  auto it = data.find(RegistryFold(path));
  if (it == data.end()) return static_cast<LONG>(ERROR_KEY_DELETED);
  const auto& values = it->second.values;
  if (dwIndex >= values.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
  const Value& v = values[dwIndex];
  if (v.name.size() + 1 > *lpcchValueName) return static_cast<LONG>(ERROR_MORE_DATA);
  std::memcpy(lpValueName, v.name.c_str(), v.name.size() + 1);
  *lpcchValueName = static_cast<DWORD>(v.name.size());
  if (lpType) *lpType = v.type;
  const DWORD size = static_cast<DWORD>(v.data.size());
  if (lpData && lpcbData) {
    if (*lpcbData < size) {
      *lpcbData = size;
      return static_cast<LONG>(ERROR_MORE_DATA);
    }
    std::memcpy(lpData, v.data.data(), size);
  }
  if (lpcbData) *lpcbData = size;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY hKey) {
  const auto v = reinterpret_cast<uintptr_t>(hKey);
  // Predefined keys have no handle object behind them, so there is nothing to close.
  if (v >= 0x80000000u && v <= 0x8000000Fu) return static_cast<LONG>(ERROR_SUCCESS);
  // Makes sure the handle is a registry key, so that a handle of another kind isn't closed through
  // this call.
  if (!wp::LookupHandleAs<RegKey>(reinterpret_cast<HANDLE>(hKey))) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  CloseHandle(reinterpret_cast<HANDLE>(hKey));
  return static_cast<LONG>(ERROR_SUCCESS);
}
