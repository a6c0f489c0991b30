/*
 * Checks where the data root lies, what preparing it creates, and which permissions files and
 * folders get inside and outside it. The tests steer the code through WAGEMONT_HOME and HOME, then
 * compare the returned path or look at the disk directly. Environment, current folder and umask
 * belong to the whole process, so these tests must not overlap within one.
 */
#include "win/dataroot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(DataRoot, FollowsWagemontHomeAndPreparesOnce) {
  // The process id keeps simultaneous runs apart; remove_all clears what an earlier process with
  // the same id may have left.
  fs::path tmp = fs::temp_directory_path() / ("wm-dataroot-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  setenv("WAGEMONT_HOME", tmp.c_str(), 1);
  EXPECT_EQ(wp::DataRoot(), tmp.string());
  std::string err;
  auto made = wp::PrepareDataRoot(&err);
  EXPECT_TRUE(err.empty()) << err;
  EXPECT_FALSE(made.empty());
  EXPECT_TRUE(fs::is_directory(tmp / "instance"));
  // The returned list names what a call created, so a second call on a complete root must give an
  // empty one.
  EXPECT_TRUE(wp::PrepareDataRoot(&err).empty());
  fs::remove_all(tmp);
  unsetenv("WAGEMONT_HOME");
}

// The root follows every change of the variables, however often it is asked
// for; a relative WAGEMONT_HOME follows the current folder.
TEST(DataRoot, FollowsEachChangeOfItsVariables) {
  const char* savedHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards savedHome
  // only tells whether HOME was set.
  const std::string home = savedHome ? savedHome : "";
  const fs::path cwd = fs::current_path();
  struct Case {
    const char* wagemontHome;  // null: unset
    const char* home;
    const char* cwd;
    std::string root;
  };
  // The rows run in order and build on each other: the second repeats the first, the fifth changes
  // only HOME, the last only the current folder. A root remembered too long would show in one of
  // them.
  const Case cases[] = {
      {"/srv/a/../wm", "/home/x", "/", "/srv/wm"},
      {"/srv/a/../wm", "/home/x", "/", "/srv/wm"},
      {"/srv/b//wm/.", "/home/x", "/", "/srv/b/wm/"},
      {nullptr, "/home/x", "/", "/home/x/.local/share/wagemont"},
      {nullptr, "/home/y", "/", "/home/y/.local/share/wagemont"},
      {"/srv/wm", "/home/y", "/", "/srv/wm"},
      {"rel/wm", "/home/y", "/tmp", "/tmp/rel/wm"},
      {"rel/wm", "/home/y", "/", "/rel/wm"},
  };
  for (const Case& c : cases) {
    if (c.wagemontHome) setenv("WAGEMONT_HOME", c.wagemontHome, 1);
    else unsetenv("WAGEMONT_HOME");
    setenv("HOME", c.home, 1);
    fs::current_path(c.cwd);
    EXPECT_EQ(wp::DataRoot(), c.root) << (c.wagemontHome ? c.wagemontHome : "(unset)") << " " << c.home;
  }
  fs::current_path(cwd);
  unsetenv("WAGEMONT_HOME");
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
}

#include <sys/stat.h>

#include "win/errors.h"
#include "win/files.h"
#include "win/profile.h"
#include "win/registry.h"

namespace {
// Gives the nine permission bits, or 01000 if stat fails, a value outside 0777 that equals no
// expected mode.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
}
}  // namespace

// The data root and what the program writes into it are the user's alone;
// files it writes elsewhere follow the umask.
TEST(DataRoot, FoldersAndFilesInsideAreTheOwnersOnly) {
  fs::path tmp = fs::temp_directory_path() / ("wm-datamode-" + std::to_string(::getpid()));
  fs::path outside = fs::temp_directory_path() / ("wm-datamode-out-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::remove_all(outside);
  // A fixed umask makes the results independent of the caller's. The usual 0666 under 022 gives
  // 0644, so 0600 inside the root can only come from the program's own choice.
  mode_t old = ::umask(022);
  fs::create_directories(tmp);
  // Preparing must tighten a folder that already exists, not just create new ones with 0700.
  fs::permissions(tmp, fs::perms(0755));  // as an earlier version left it
  setenv("WAGEMONT_HOME", tmp.c_str(), 1);
  std::string err;
  wp::PrepareDataRoot(&err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(Mode(tmp), 0700u);
  for (const char* sub : {"instance", "registry", "logs", "drives/c", "drives/c/Users/Documents"})
    EXPECT_EQ(Mode(tmp / sub), 0700u) << sub;

  CFile f;
  ASSERT_TRUE(f.Open("C:\\Temp\\a.txt", CFile::modeCreate | CFile::modeWrite));
  f.Close();
  EXPECT_EQ(Mode(tmp / "drives/c/Temp/a.txt"), 0600u);
  for (const char* mode : {"w", "a", "wb", "a+"}) {
    FILE* log = wp::fopen_win("C:\\Temp\\log.txt", mode);
    ASSERT_TRUE(log) << mode;
    std::fclose(log);
    EXPECT_EQ(Mode(tmp / "drives/c/Temp/log.txt"), 0600u) << mode;
    // Removed after each round so that the next mode has to create the file itself; an existing
    // file would keep its permissions and hide a wrong one.
    std::remove((tmp / "drives/c/Temp/log.txt").c_str());
  }
  ASSERT_TRUE(CreateDirectory("C:\\Temp\\sub", nullptr));
  EXPECT_EQ(Mode(tmp / "drives/c/Temp/sub"), 0700u);
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "C:\\Temp\\x.ini"));
  EXPECT_EQ(Mode(tmp / "drives/c/Temp/x.ini"), 0600u);
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\WmModeTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                           nullptr),
            ERROR_SUCCESS);
  DWORD v = 1;
  ASSERT_EQ(RegSetValueEx(k, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v), ERROR_SUCCESS);
  RegCloseKey(k);
  // Counted because an empty folder would otherwise pass without a single check. Names starting
  // with a dot are left out.
  int hives = 0;
  for (const auto& e : fs::directory_iterator(tmp / "registry"))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') {
      ++hives;
      EXPECT_EQ(Mode(e.path()), 0600u) << e.path();
    }
  EXPECT_GT(hives, 0);

  fs::create_directories(outside);
  // Drive Z: leads to the file system root, so the outside folder is reached by prefixing its path
  // and turning the slashes round.
  std::string z = "Z:" + outside.string();
  for (char& c : z)
    if (c == '/') c = '\\';
  ASSERT_TRUE(f.Open((z + "\\export.csv").c_str(), CFile::modeCreate | CFile::modeWrite));
  f.Close();
  EXPECT_EQ(Mode(outside / "export.csv"), 0644u);
  FILE* out = wp::fopen_win((z + "\\list.txt").c_str(), "w");
  ASSERT_TRUE(out);
  std::fclose(out);
  EXPECT_EQ(Mode(outside / "list.txt"), 0644u);

  ::umask(old);
  fs::remove_all(tmp);
  fs::remove_all(outside);
  unsetenv("WAGEMONT_HOME");
}
