/*
 * Checks the registry calls and the hive files that hold their data. ReadSz and WriteSz open a
 * key, handle one string value and close it again, so consecutive calls go through separate
 * handles, and most tests are built from them. Other tests go to registry/HKLM.reg directly: they
 * compare its inode, damage it, edit it or delete it, then look at what the calls answer. Forked
 * children and reader threads check that changes made at the same time are neither lost nor seen
 * half done.
 */
#include "win/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "src/pathutil.h"
#include "sysb_fixture.h"
#include "win/errors.h"

namespace {

using RegistryTest = DataRootTest;

// The tests below reach this path through HKEY_LOCAL_MACHINE, whose data is in registry/HKLM.reg.
constexpr const char* kKey = "SOFTWARE\\Tevarin\\KVR25\\Registration";

// Failures come back as marker texts, so a comparison can tell a missing key from a missing value.
// An open that fails for another reason, such as a damaged hive, also gives "<no key>".
std::string ReadSz(HKEY root, const char* key, const char* name) {
  HKEY k;
  if (RegOpenKeyEx(root, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return "<no key>";
  char buf[261] = {};
  DWORD size = sizeof buf, type = 0;
  LONG r = RegQueryValueEx(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  return r == ERROR_SUCCESS ? std::string(buf) : "<no value>";
}

// Creates the key if needed and stores the text with its NUL, hence the length plus one. A failed
// ASSERT leaves only this helper and the caller runs on, so forked children ask HasFailure before
// they exit.
void WriteSz(HKEY root, const char* key, const char* name, const char* value) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyEx(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(k);
}

TEST_F(RegistryTest, ValuesRoundTripAndNamesIgnoreCase) {
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "InstallFolder"), "<no key>");
  HKEY k;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
  const char folder[] = "C:\\Program Files\\給与\\";
  // sizeof counts the closing NUL, and the size query further down must report the same number.
  ASSERT_EQ(RegSetValueEx(k, "InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder), ERROR_SUCCESS);
  DWORD one = 1;
  ASSERT_EQ(RegSetValueEx(k, "Install", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  // The hive is a text file of "name=type:hex" lines; a NUL, a line feed and an equals sign would
  // break such a line if they were stored raw.
  const BYTE bin[] = {0, 1, 0xFF, '\n', '='};
  ASSERT_EQ(RegSetValueEx(k, "Blob", 0, REG_BINARY, bin, sizeof bin), ERROR_SUCCESS);
  // A null name means the key's default value, which reads back under the empty name and is listed
  // as "".
  ASSERT_EQ(RegSetValueEx(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("dflt"), 5), ERROR_SUCCESS);
  RegCloseKey(k);

  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, "software\\TEVARIN\\kvr25\\registration", "installfolder"), folder);
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, ""), "dflt");
  EXPECT_EQ(ReadSz(HKEY_CURRENT_USER, kKey, "InstallFolder"), "<no key>");  // another hive

  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // With no data buffer the call only reports type and size, so a caller can allocate first.
  EXPECT_EQ(RegQueryValueEx(k, "InstallFolder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);  // size query
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, sizeof folder);
  char small[4];
  size = sizeof small;
  // A buffer that is too small gives ERROR_MORE_DATA, and size then holds what is needed, not the
  // 4 passed in.
  EXPECT_EQ(RegQueryValueEx(k, "InstallFolder", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof folder);
  DWORD dw = 0;
  size = 4;
  EXPECT_EQ(RegQueryValueEx(k, "INSTALL", nullptr, &type, reinterpret_cast<BYTE*>(&dw), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(dw, 1u);
  BYTE got[8];
  size = sizeof got;
  EXPECT_EQ(RegQueryValueEx(k, "Blob", nullptr, &type, got, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(got, got + size), std::vector<BYTE>(bin, bin + sizeof bin));
  EXPECT_EQ(RegQueryValueEx(k, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  char name[64];
  DWORD n = sizeof name;
  std::vector<std::string> names;
  // n is the buffer size going in and the name's length coming out, so it is reset before each
  // call; otherwise a short name would shrink the room for the next. The comma makes the call's
  // result the loop condition.
  for (DWORD i = 0; n = sizeof name, RegEnumValue(k, i, name, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i)
    names.emplace_back(name);
  // Values are listed in the order they were set, with the spelling they were given.
  EXPECT_EQ(names, (std::vector<std::string>{"InstallFolder", "Install", "Blob", ""}));
  EXPECT_EQ(RegDeleteValue(k, "blob"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(k, "blob"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(k);

  // Subkeys: enumeration, and deleting a key that still has subkeys is refused.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin", 0, KEY_READ, &k), ERROR_SUCCESS);
  // Written through another handle while k is open; the enumeration through k must still show it.
  WriteSz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\RVN25\\Registration", "x", "y");
  std::vector<std::string> keys;
  for (DWORD i = 0; n = sizeof name, RegEnumKeyEx(k, i, name, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i)
    keys.emplace_back(name);
  EXPECT_EQ(keys, (std::vector<std::string>{"KVR25", "RVN25"}));
  // RVN25 still has Registration below it. Once that subkey is deleted, the same call succeeds.
  EXPECT_EQ(RegDeleteKey(k, "RVN25"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(k, "rvn25\\registration"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(k, "RVN25"), ERROR_SUCCESS);
  HKEY gone;
  EXPECT_EQ(RegOpenKeyEx(k, "RVN25", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  RegCloseKey(k);

  // HKEY_CLASSES_ROOT is the machine's SOFTWARE\Classes.
  WriteSz(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile");
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.htm", nullptr), "htmlfile");
}

// A value set to what it holds leaves the hive file alone (the program
// saves its settings on every start); a changed value replaces the file.
TEST_F(RegistryTest, TheSameValueAgainWritesNothing) {
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "ONE");
  const std::string hive = (root_ / "registry/HKLM.reg").string();
  // The inode tells whether the file was replaced: a change is written to a new file and renamed
  // over the old one. Both exist at that moment, so their inode numbers differ.
  struct stat before {}, after {};
  ASSERT_EQ(::stat(hive.c_str(), &before), 0);
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "ONE");
  ASSERT_EQ(::stat(hive.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  // The name differs in case only, so this changes the existing value and adds no second one.
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "server", "TWO");
  ASSERT_EQ(::stat(hive.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "TWO");
}

// Both processes add values to one key. Each change has to build on the other's latest file, or
// values would vanish.
TEST_F(RegistryTest, TwoProcessesWritingLoseNothing) {
  constexpr int kValues = 30;
  pid_t pid = ::fork();
  const std::string who = pid == 0 ? "child" : "parent";
  for (int i = 0; i < kValues; ++i)
    WriteSz(HKEY_CURRENT_USER, "Software\\Wagemont", (who + std::to_string(i)).c_str(), who.c_str());
  // A failure recorded in the child stays in the child's memory, so its exit status carries it to
  // the parent.
  if (pid == 0) ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (std::string w : {"child", "parent"})
    for (int i = 0; i < kValues; ++i)
      EXPECT_EQ(ReadSz(HKEY_CURRENT_USER, "Software\\Wagemont", (w + std::to_string(i)).c_str()), w) << w << i;
}

TEST_F(RegistryTest, CrashBeforeRenameKeepsTheOldValue) {
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "OLD");
  pid_t pid = ::fork();
  if (pid == 0) {
    // Set after the fork, so the hook exists only in the child and the parent's later writes go
    // through.
    wp::detail::g_beforeRename = [](const std::string&) { ::_exit(9); };  // dies mid-write
    HKEY k;
    RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_WRITE, &k);
    RegSetValueEx(k, "Server", 0, REG_SZ, reinterpret_cast<const BYTE*>("NEW"), 4);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 9 proves that the write got as far as the hook; had the hook not run, the child would
  // have left with 0.
  EXPECT_EQ(WEXITSTATUS(status), 9);
  // The child died before the rename, so the hive under its real name is still the former one.
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "OLD");
  // The lock went with the dead writer: the next change goes through.
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "NEWER");
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "NEWER");
}

// Not a hive, or one whose names hold a NUL byte (raw or escaped): no name
// the program passes can reach such a value or key, which would be listed
// and then not found.
TEST_F(RegistryTest, DamagedHiveIsNeitherReadNorOverwritten) {
  const std::string head = "WAGEMONT-REGISTRY 1\n";
  // The length 12 is given because the text starts with a NUL, which would otherwise end it. The
  // literal is split before "e" because that letter is a hex digit and would be read as part of
  // the \xFF escape. The last two texts carry the NUL as %00, once in a value name and once in a
  // key name.
  for (const std::string& text : {std::string("garbage\n"), head + std::string("\0\xF9\xFF\xFF\xFF" "e=0:6C\n", 12),
                                   head + "[SOFTWARE]\na%00b=1:41\n", head + "[SOFT%00WARE]\na=1:41\n"}) {
    Touch((root_ / "registry/HKLM.reg").string(), text);
    HKEY k;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &k), static_cast<LONG>(ERROR_BADDB)) << text;
    // Creating a key must fail as well: starting a new hive here would wipe out what could still
    // be rescued from the file.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              static_cast<LONG>(ERROR_BADDB))
        << text;
    EXPECT_EQ(Slurp((root_ / "registry/HKLM.reg").string()), text);
  }
}

// A hive's parse is kept while its file's bytes stay the same: each change,
// made here or by another process, is read by the very next call, even one
// of the same size made at once (the file's times and inode cannot tell).
TEST_F(RegistryTest, EveryChangeOfTheFileIsReadAtOnce) {
  // Equal lengths keep the file's size the same from one write to the next, so size cannot reveal
  // a change.
  const std::vector<std::string> values = {"ONE", "TWO", "SIX", "TEN", "TWO", "ONE"};
  for (size_t i = 0; i < values.size(); ++i) {
    // Odd rounds write from a child, so the parent has to notice a change it did not make itself.
    const bool byChild = i % 2 == 1;
    if (byChild) {
      pid_t pid = ::fork();
      if (pid == 0) {
        WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", values[i].c_str());
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", values[i].c_str());
    }
    EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), values[i]) << i;
    EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), values[i]) << i;  // the kept parse
  }

  // Rewritten in place with the same length, as an editor may.
  const std::string hive = (root_ / "registry/HKLM.reg").string();
  std::string text = Slurp(hive);
  const size_t at = text.find("Server=1:4F4E45");  // "ONE"
  ASSERT_NE(at, std::string::npos);
  // "Server=1:" is 9 characters, so at + 9 is the first hex digit, and the 6 digits replaced are
  // the three letters. The last round wrote "ONE", which is why the search finds it.
  text.replace(at + 9, 6, "4E4F57");  // "NOW"
  Touch(hive, text);
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "NOW");
}

// After a good read, a damaged file answers ERROR_BADDB to every call, also
// through a key opened before, and a file gone is an empty hive again.
TEST_F(RegistryTest, DamagedOrRemovedFileAfterAGoodRead) {
  const std::string hive = (root_ / "registry/HKLM.reg").string();
  const std::string head = "WAGEMONT-REGISTRY 1\n";
  // Three kinds of damage: no header line, a section without its closing bracket, and data with an
  // odd number of hex digits.
  for (const std::string& damage : {std::string("garbage\n"), head + "[SOFTWARE\n", head + "[A]\nx=1:4\n"}) {
    // Works in the later rounds too, because each round ends by deleting the damaged file.
    WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "ONE");
    HKEY k;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &k), ERROR_SUCCESS);
    ASSERT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "ONE");
    // k stays open across the damage, so the calls below cannot rely on what was read when it was
    // opened.
    Touch(hive, damage);
    DWORD size = 0;
    char name[64];
    DWORD n = sizeof name;
    EXPECT_EQ(RegQueryValueEx(k, "Server", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_BADDB)) << damage;
    EXPECT_EQ(RegEnumValue(k, 0, name, &n, nullptr, nullptr, nullptr, nullptr), static_cast<LONG>(ERROR_BADDB));
    n = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, name, &n, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_BADDB));
    HKEY again;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &again), static_cast<LONG>(ERROR_BADDB));
    EXPECT_EQ(RegSetValueEx(k, "Server", 0, REG_SZ, reinterpret_cast<const BYTE*>("TWO"), 4),
              static_cast<LONG>(ERROR_BADDB));
    // The refused write must leave the damaged bytes as they are.
    EXPECT_EQ(Slurp(hive), damage);

    ASSERT_EQ(std::remove(hive.c_str()), 0);
    // The handle outlived its key, which gives ERROR_KEY_DELETED, while opening the same path
    // afresh finds nothing and gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegQueryValueEx(k, "Server", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &again), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    n = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, name, &n, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_NO_MORE_ITEMS));
    RegCloseKey(k);
  }
}

// Readers on other threads see each value whole while this one changes it.
TEST_F(RegistryTest, ReadersOnOtherThreadsWhileValuesChange) {
  // Written before the readers start, so that a missing key is not a valid answer for them.
  WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", "AAAA");
  std::atomic<bool> done{false};
  std::atomic<int> bad{0}, reads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t)
    readers.emplace_back([&] {
      while (!done) {
        const std::string v = ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server");
        // ReadSz's "<no key>" and "<no value>" count as bad too, so a moment without the value is
        // caught as well as a mixed one.
        if (v != "AAAA" && v != "BBBB") ++bad;
        ++reads;
      }
    });
  // Even rounds write "BBBB" and odd ones "AAAA"; the last is round 39, so "AAAA" must remain at
  // the end.
  for (int i = 0; i < 40; ++i) WriteSz(HKEY_LOCAL_MACHINE, kKey, "Server", i % 2 ? "AAAA" : "BBBB");
  while (reads < 30) std::this_thread::yield();
  // Set only after at least 30 reads, so the check cannot pass because the readers hardly ran;
  // join would never return without it.
  done = true;
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(ReadSz(HKEY_LOCAL_MACHINE, kKey, "Server"), "AAAA");
}

}  // namespace
