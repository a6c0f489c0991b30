// The clerk's files: owner-only wherever written, the old file or the new
// one after a kill, and the start-up clean-up removing exactly the
// temporaries killed runs recorded, never a user's file that looks alike.
#include "win/privatefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "sysb_fixture.h"
#include "win/files.h"

namespace {

namespace fs = std::filesystem;

class PrivateFileTest : public DataRootTest {
 protected:
  void SetUp() override {
    DataRootTest::SetUp();
    user_ = root_.string() + "-user";  // a folder the clerk chose, outside the data root
    fs::remove_all(user_);
    fs::create_directories(user_);
  }
  void TearDown() override {
    fs::remove_all(user_);
    DataRootTest::TearDown();
  }
  static unsigned Mode(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
  }
  static std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  // Runs body in a child that ends without committing, as a kill would;
  // the child's process id, gone on return.
  template <class F>
  static pid_t DiesIn(F body) {
    const pid_t pid = fork();
    if (pid == 0) {
      body();
      _exit(0);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the child ended early";
    return pid;
  }
  std::string user_;
};

TEST_F(PrivateFileTest, OwnerOnlyWhateverTheFolderTheUmaskOrTheOldMode) {
  const mode_t old = ::umask(022);
  const std::string fresh = user_ + "/明細.pdf", kept = user_ + "/台帳.csv", inRoot = C("Temp/一覧.txt");
  Touch(kept, "old");
  ::chmod(kept.c_str(), 0644);
  for (const std::string& p : {fresh, kept, inRoot}) {
    int err = 0;
    ASSERT_TRUE(wp::WritePrivateFile(p, "new", &err)) << p << " " << err;
    EXPECT_EQ(Slurp(p), "new") << p;
    EXPECT_EQ(Mode(p), 0600u) << p;
  }
  ASSERT_TRUE(wp::WritePrivateFile(user_ + "/番号.xtx", "personal", nullptr, wp::PrivateFile::kDataRoot));
  EXPECT_EQ(Mode(user_ + "/番号.xtx"), 0600u);
  ::umask(old);
  EXPECT_EQ(Names(user_), (std::set<std::string>{"明細.pdf", "台帳.csv", "番号.xtx"}));
  EXPECT_TRUE(Names(wp::PendingFolder()).empty());
  EXPECT_EQ(Mode(wp::PendingFolder()), 0700u);
  int err = 0;
  EXPECT_FALSE(wp::WritePrivateFile(user_ + "/none/a.pdf", "x", &err));
  EXPECT_EQ(err, ENOENT);
  EXPECT_TRUE(Names(wp::PendingFolder()).empty()) << "a failed open leaves no record";
}

// A personal file's temporary never sits in the user's folder, also when
// the data root is on another file system than the target.
TEST_F(PrivateFileTest, PersonalDataCrossesFileSystems) {
  struct stat a, b;
  if (::stat("/dev/shm", &b) != 0 || ::stat(root_.c_str(), &a) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system";
  const std::string target = "/dev/shm/wm-private-" + std::to_string(::getpid()) + ".xtx";
  wp::PrivateFile f;
  ASSERT_TRUE(f.Open(target, wp::PrivateFile::kDataRoot));
  EXPECT_EQ(f.TempPath().rfind(wp::PendingFolder() + "/", 0), 0u) << f.TempPath();
  ASSERT_TRUE(f.Write("12345678", 8));
  ASSERT_TRUE(f.Commit());
  EXPECT_EQ(Slurp(target), "12345678");
  EXPECT_EQ(Mode(target), 0600u);
  EXPECT_TRUE(Names(wp::PendingFolder()).empty());
  fs::remove(target);
}

// Killed between the writing and the rename: the old file stays whole; the
// next start removes the temporaries the dead run recorded (beside the
// target and in the data root) and leaves every file of the user's alone,
// however much its name looks like a temporary.
TEST_F(PrivateFileTest, TheCleanUpRemovesWhatKilledRunsRecordedAndNothingElse) {
  const std::string target = user_ + "/給与明細.pdf";
  Touch(target, "old");
  const pid_t dead = DiesIn([&] {
    wp::detail::g_beforeRename = [](const std::string&) { _exit(0); };
    wp::WritePrivateFile(target, "half");
  });
  DiesIn([&] {
    static wp::PrivateFile personal;  // never committed nor abandoned
    if (!personal.Open(user_ + "/申告.xtx", wp::PrivateFile::kDataRoot) || !personal.Write("1234", 4)) _exit(3);
  });
  const std::string d = std::to_string(dead);
  const std::set<std::string> users = {"plan.2025.tmp",       "memo.tmp" + d,          U8(u8"売上.") + d + ".tmp",
                                       ".~wm" + d + "-999999.tmp", "one.bak.tmp" + d,      "report.tmp"};
  for (const std::string& n : users) Touch(user_ + "/" + n, "mine");
  for (const std::string& n : users) Touch(C("backups/" + n), "mine");
  // One of this run's, still being written.
  wp::PrivateFile live;
  ASSERT_TRUE(live.Open(user_ + "/今.pdf"));

  std::set<std::string> before = Names(user_);
  EXPECT_EQ(before.size(), users.size() + 3) << "the target, the dead run's temporary and the live one";
  EXPECT_EQ(wp::RemoveStaleTemporaries(), 2);
  std::set<std::string> want = users;
  want.insert({"給与明細.pdf", fs::path(live.TempPath()).filename().string()});
  EXPECT_EQ(Names(user_), want);
  EXPECT_EQ(Names(C("backups")), users);
  EXPECT_EQ(Slurp(target), "old");
  EXPECT_EQ(Names(wp::PendingFolder()).size(), 1u) << "the live run's record stays";
  EXPECT_EQ(wp::RemoveStaleTemporaries(), 0);
  ASSERT_TRUE(live.Write("now", 3));
  ASSERT_TRUE(live.Commit());
  EXPECT_EQ(Slurp(user_ + "/今.pdf"), "now");
  EXPECT_TRUE(Names(wp::PendingFolder()).empty());
}

// Files of a set: none in place before the commit, all of them owner-only
// after it; abandoned half way, or with a rename refused after others were
// placed, no new file and no temporary is left, and a file that was there
// before stays.
TEST_F(PrivateFileTest, ASetPlacesAllItsFilesOrNone) {
  const std::string old = user_ + "/old.xml";
  Touch(old, "before");
  const std::vector<std::string> names = {"a.xml", "b.xml", "c.xml"};
  enum Ending { kCommit, kAbandon, kRenameRefused };
  for (const Ending ending : {kAbandon, kRenameRefused, kCommit}) {
    {
      wp::PrivateFileSet set;
      for (const std::string& n : names) {
        wp::PrivateFile* f = set.Add(user_ + "/" + n, wp::PrivateFile::kDataRoot);
        ASSERT_NE(f, nullptr) << n;
        ASSERT_TRUE(f->Write(n.data(), n.size()));
        EXPECT_EQ(Names(user_), std::set<std::string>{"old.xml"}) << "nothing placed while the set is written";
      }
      EXPECT_EQ(set.Size(), 3u);
      EXPECT_EQ(Names(wp::PendingFolder()).size(), 3u);
      if (ending == kCommit) {
        int err = 0;
        ASSERT_TRUE(set.Commit(&err)) << err;
      } else if (ending == kRenameRefused) {
        // The second temporary gone before its rename: the first, placed
        // already, is taken back.
        static int renames;
        renames = 0;
        wp::detail::g_beforeRename = [](const std::string& temp) {
          if (++renames == 2) ::unlink(temp.c_str());
        };
        int err = 0;
        EXPECT_FALSE(set.Commit(&err));
        wp::detail::g_beforeRename = nullptr;
        EXPECT_EQ(renames, 2);
        EXPECT_EQ(err, ENOENT);
      }
    }
    EXPECT_TRUE(Names(wp::PendingFolder()).empty()) << ending;
    EXPECT_EQ(Slurp(old), "before");
    if (ending != kCommit) {
      EXPECT_EQ(Names(user_), std::set<std::string>{"old.xml"}) << ending;
      continue;
    }
    EXPECT_EQ(Names(user_), (std::set<std::string>{"old.xml", "a.xml", "b.xml", "c.xml"}));
    for (const std::string& n : names) {
      EXPECT_EQ(Slurp(user_ + "/" + n), n);
      EXPECT_EQ(Mode(user_ + "/" + n), 0600u);
    }
  }
}

// A file that must be new: a name taken meanwhile is left as it is, and
// neither way leaves a temporary or a record behind.
TEST_F(PrivateFileTest, ANewFileNeverGoesOverOneMadeMeanwhile) {
  const std::string taken = user_ + "/様式.xlsx", fresh = user_ + "/様式2.xlsx";
  wp::PrivateFile a, b;
  ASSERT_TRUE(a.Open(taken));
  ASSERT_TRUE(a.Write("mine", 4));
  Touch(taken, "theirs");  // made while this one was being written
  int err = 0;
  EXPECT_FALSE(a.CommitNew(&err));
  EXPECT_EQ(err, EEXIST);
  EXPECT_EQ(Slurp(taken), "theirs");
  ASSERT_TRUE(b.Open(fresh));
  ASSERT_TRUE(b.Write("new", 3));
  ASSERT_TRUE(b.CommitNew(&err));
  EXPECT_EQ(Slurp(fresh), "new");
  EXPECT_EQ(Mode(fresh), 0600u);
  EXPECT_EQ(Names(user_), (std::set<std::string>{"様式.xlsx", "様式2.xlsx"}));
  EXPECT_TRUE(Names(wp::PendingFolder()).empty());
}

// A Windows path goes through the drive map; one that maps to nothing is
// refused before anything is made.
TEST_F(PrivateFileTest, WindowsPathsThroughTheDriveMap) {
  fs::create_directories(C("pform"));
  int err = 0;
  ASSERT_TRUE(wp::WritePrivateWinFile("C:\\pform\\ZAM.prn", "form", &err)) << err;
  EXPECT_EQ(Slurp(C("pform/ZAM.prn")), "form");
  EXPECT_EQ(Mode(C("pform/ZAM.prn")), 0600u);
  EXPECT_FALSE(wp::WritePrivateWinFile("", "x", &err));
  EXPECT_EQ(err, ENOENT);
  EXPECT_FALSE(wp::WritePrivateWinFile(nullptr, "x", &err));
  EXPECT_EQ(Names(C("pform")), std::set<std::string>{"ZAM.prn"});
  EXPECT_TRUE(Names(wp::PendingFolder()).empty());
}

}  // namespace
