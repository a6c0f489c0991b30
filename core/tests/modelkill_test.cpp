// The model databases' making killed at each of its points: the next start
// undoes or finishes it (a model left on the engine is taken off and made
// anew), and new companies come from the models as usual.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "CoreFixture.h"

namespace {

const char* g_killAt = nullptr;
int g_passes = 0;  // of the point, before the one killed at

class ModelKill : public CoreTest {
 protected:
  // Builds the models in a child process that dies at the pass'th time it
  // reaches `point`; whether it died there.
  bool BuildKilledAt(const char* point, int pass) {
    const pid_t pid = fork();
    if (pid == 0) {
      g_killAt = point;
      g_passes = pass;
      corehook::Point = [](const char* name) {
        if (std::strcmp(name, g_killAt) == 0 && g_passes-- == 0) _exit(0);
      };
      _CSysDB sys;  // a connection of its own, as a program's start
      sys.PutMngDBName("KKVR25MNGDB");
      sys.PutSrvDBName("KKVR25SRVDB");
      if (sys.Open(nullptr, nullptr, nullptr) != 0) _exit(2);
      CoreBuildModelFiles(&sys, "C:\\model\\");
      _exit(1);  // ended without reaching the point
    }
    int st = 0;
    return waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }
  std::set<std::string> ModelFiles() const {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(root_ / "drives/c/model")) out.insert(e.path().filename().string());
    return out;
  }
};

TEST_F(ModelKill, TheNextStartUndoesOrFinishesTheModelsWhereverTheKill) {
  struct Case {
    const char* point;
    int pass;  // 0: the management model, 1: the first company model
  } cases[] = {
      {"model attached", 0}, {"model filled", 0}, {"model filled", 1}, {"model detached", 1},
      {"model placed", 0},   {"model placed", 2},  {"models versioned", 0},
  };
  const std::set<std::string> whole = {"KKVRMMDL.mdf", "KKVRMMDL.ldf", "KKVRSMDL.mdf", "KKVRSMDL.ldf", "kwensmdl.mdf",
                                       "kwensmdl.ldf", "kqelsmdl.mdf", "kqelsmdl.ldf", "KKVRMODEL.ver"};
  int company = 1;
  for (const Case& c : cases) {
    // The server's builds are slow: there, the point that leaves a made
    // model on the engine stands for the rest.
    if (wmtest::OnTestServer() && !(std::strcmp(c.point, "model filled") == 0 && c.pass == 0)) continue;
    const std::string what = std::string(c.point) + " #" + std::to_string(c.pass);
    fs::remove_all(root_ / "drives/c/model");
    ASSERT_TRUE(BuildKilledAt(c.point, c.pass)) << what << ": the child did not die there";
    ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << what << ": " << Detail();
    EXPECT_EQ(ModelFiles(), whole) << what;
    // The models serve: the management database once, a company each time.
    if (company == 1) MakeMng();
    ASSERT_NO_FATAL_FAILURE(MakeSrv(++company)) << what;
    ASSERT_EQ(srv_.Open(&mng_, company), 0) << what << ": " << Detail();
    srv_.Close(0);
  }
}

}  // namespace
