// The program's command line, run as the user runs it (no display): the
// usage, usage errors, a snapshot that cannot be written, and the snapshot
// of a first start, which leaves the data root untouched.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "wm_testwnd.h"

namespace {
std::string BuiltProgram() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string p(self, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/') + 1) + "wagemont";
}

class CliTest : public AppTest {
 protected:
  struct Result {
    int status = -1;
    std::string out, err;
  };
  // Runs the program with `args` on this test's data root `home` (not
  // made here) and its own temporary folder; waits at most two minutes.
  // `fileLimit` (bytes) caps the size of any file the program writes.
  Result Run(const std::vector<std::string>& args, const fs::path& home, rlim_t fileLimit = 0) {
    const fs::path out = root_ / "out.txt", err = root_ / "err.txt";
    fs::create_directories(root_ / "tmp");
    pid_t p = fork();
    if (p == 0) {
      setenv("WAGEMONT_HOME", home.c_str(), 1);
      setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAGEMONT_TEST");
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      if (fileLimit) {
        rlimit lim{fileLimit, fileLimit};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(125);
      }
      std::string program = BuiltProgram();
      std::vector<char*> v{program.data()};
      for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
      v.push_back(nullptr);
      execv(v[0], v.data());
      _exit(127);
    }
    Result r;
    int st = 0;
    for (int i = 0; i < 1200; ++i) {
      pid_t w = waitpid(p, &st, WNOHANG);
      if (w == p) {
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      usleep(100000);
    }
    if (r.status < 0) {
      kill(p, SIGKILL);
      waitpid(p, &st, 0);
    }
    r.out = Read(out);
    r.err = Read(err);
    return r;
  }
};
}  // namespace

TEST_F(CliTest, UsageAndUsageErrors) {
  const fs::path home = root_ / "home";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"help", {"--help"}, 0, "usage: wagemont", ""},
      {"snapshot without a file", {"--snapshot"}, 2, "", "--snapshot needs the name"},
      {"an unknown option", {"--snapshto", "x.png"}, 2, "", "unknown option --snapshto"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args, home);
    EXPECT_EQ(+r.status, +c.status) << c.name << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.name << "\n" << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << "\n" << r.err;
    if (c.status) EXPECT_NE(r.err.find("usage: wagemont"), std::string::npos) << c.name;
    EXPECT_FALSE(fs::exists(home)) << c.name << ": nothing was started";
  }
}

TEST_F(CliTest, SnapshotOfAFirstStartWritesNoData) {
  const fs::path home = root_ / "home", png = root_ / "first.png";
  Result r = Run({"--snapshot", png.string()}, home);
  ASSERT_EQ(+r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_FALSE(fs::exists(home)) << "the data root stays as it was";
  EXPECT_TRUE(fs::is_empty(root_ / "tmp")) << "the scratch root is gone";
  // A picture that cannot be written is an error, said as such.
  r = Run({"--snapshot", (root_ / "no/such/folder/x.png").string()}, home);
  EXPECT_NE(+r.status, 0);
  EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(home));
}

// A data root made by the company generator: the snapshot shows the
// company in the title and its latest pay month (令和7年12月) in the bar, as
// in the reviewed picture.
TEST_F(CliTest, SnapshotOfAGeneratedCompanyShowsItAndItsLatestMonth) {
  const fs::path home = root_ / "home", png = root_ / "generated.png";
  pid_t p = fork();
  if (p == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execl(WM_WMGEN, "wmgen", "--employees", "30", "--months", "202501-202512", "--out", home.c_str(), nullptr);
    _exit(127);
  }
  int st = 0;
  ASSERT_EQ(waitpid(p, &st, 0), p);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the generator failed";
  Result r = Run({"--snapshot", png.string()}, home);
  ASSERT_EQ(+r.status, 0) << r.err;
  const std::string ref = std::string(WM_TESTDATA) + "/app/mainframe_generated.png";
  const char* upd = getenv("WAGEMONT_UPDATE_REFS");
  if (upd && *upd == '1') fs::copy_file(png, ref, fs::copy_options::overwrite_existing);
  wmtest::ExpectImageMatches(png.string(), ref, 0.01, "mainframe_generated");
}

// A file-size limit makes the writes fail; the program reports that as it
// reports a full disk and ends with an error instead of being killed.
TEST_F(CliTest, AFileSizeLimitIsAnErrorNotACrash) {
  const fs::path home = root_ / "home";
  Result r = Run({}, home, 64 * 1024);
  ASSERT_NE(+r.status, 128 + SIGXFSZ) << "killed by the size limit\n" << r.err;
  EXPECT_EQ(+r.status, 1) << r.err;
  EXPECT_NE(r.err.find("the start ended early"), std::string::npos) << r.err;
}
