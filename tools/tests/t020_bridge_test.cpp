// The bridge to the accounting product, against a bridge window of this
// process started by an injected launcher, and the Ledvio probe on the
// registry of a private data root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClSaveMgr.h"
#include "t020/ClT020Proc.h"
#include "tests/t020_fakebridge.h"
#include "win/clock.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/wnd.h"
#include "wm_testenv.h"

namespace {

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t020fake::Current() = &bridge_;
    ClT020Proc::SetBridgeWait(300);
  }
  void TearDown() override {
    t020fake::Current() = nullptr;
    ClT020Proc::SetBridgeLauncher(nullptr);
    ClT020Proc::SetBridgeWait(10000);
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
  }
  // The launcher "starts" the bridge: a window of class `cls` appears (none
  // for null), owned by the process id it reports.
  void Launch(const char* cls, DWORD pid, bool ok = true) {
    ClT020Proc::SetBridgeLauncher([this, cls, pid, ok](const char* path, PROCESS_INFORMATION* pi) {
      launched_.push_back(path);
      if (!ok) return FALSE;
      if (cls) windows_.push_back(t020fake::MakeWindow(cls));
      pi->dwProcessId = pid;
      return TRUE;
    });
  }

  std::filesystem::path root_ = wmtest::PrivateDataRoot("t020brg");
  t020fake::Bridge bridge_;
  std::vector<std::string> launched_;
  std::vector<HWND> windows_;
};

const DWORD kT020Self = static_cast<DWORD>(getpid());

TEST_F(BridgeTest, RequestsInOrderWithTheirRecords) {
  Launch("CallQuillport25", kT020Self);
  bridge_.answers[3] = {0, "DATA-2", ""};
  bridge_.answers[6] = {-9, "", "C:\\log\\err.txt"};
  {
    ClT020Proc p;
    EXPECT_TRUE(launched_.empty());  // not started by the constructor
    int signedIn = 0;
    char data[261] = "DATA-1";
    char out[261] = "kept";
    p.Logout(&signedIn);
    EXPECT_EQ(p.EndLink(), 0);
    EXPECT_EQ(p.CheckLinkProduct(), 0);
    EXPECT_EQ(p.PrepareLink1("Accorva 25"), 0);
    EXPECT_EQ(p.PrepareLink2("Accorva 25"), 0);
    EXPECT_EQ(p.Login(&signedIn, "Accorva 25"), 0);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(p.Login(&signedIn, "Accorva 25"), 0);  // no second request
    EXPECT_EQ(p.SelectData(1, data, "Accorva 25"), 0);
    EXPECT_STREQ(data, "DATA-2");
    EXPECT_EQ(p.SelectData(0, data, "Accorva 25"), 0);  // not enabled: nothing sent
    EXPECT_EQ(p.MakeMasterData(1, "Accorva 25", "C:\\mst\\"), 0);
    EXPECT_EQ(p.TransferSiwake(1, "Accorva 25", "C:\\out\\siwake.txt", out), -9);
    EXPECT_STREQ(out, "C:\\log\\err.txt");
    p.Logout(&signedIn);
    EXPECT_EQ(signedIn, 0);
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0], "C:\\Program Files\\Common Files\\Tevarin Shared\\Common\\CallQuillport25.exe");
  }
  std::vector<std::pair<UINT, WPARAM>> want = {{9025, kT020Self}, {9026, 8}, {9026, 10}, {9026, 9}, {9026, 1}, {9026, 2},
                                               {9026, 7},     {9026, 3}, {9026, 5},  {9026, 6}, {9026, 8}};
  EXPECT_EQ(bridge_.log, want);
  EXPECT_STREQ(bridge_.seen[1].Text1, "Accorva 25");
  EXPECT_STREQ(bridge_.seen[3].Text2, "DATA-1");
  EXPECT_STREQ(bridge_.seen[5].Text2, "C:\\mst\\");
  EXPECT_STREQ(bridge_.seen[6].Text2, "C:\\out\\siwake.txt");
  EXPECT_EQ(+bridge_.seen[6].Result, 0);
  // The processing object's end closed the bridge's window.
  EXPECT_FALSE(IsWindow(windows_[0]));
}

TEST_F(BridgeTest, SigningInCountsOnlyWhenTheBridgeSaysSo) {
  Launch("CallQuillport25", kT020Self);
  bridge_.answers[7] = {-2, "", ""};
  ClT020Proc p;
  int signedIn = 0;
  EXPECT_EQ(p.Login(&signedIn, "Accorva 25"), -2);
  EXPECT_EQ(signedIn, 0);
  bridge_.answers[7] = {0, "", ""};
  EXPECT_EQ(p.Login(&signedIn, "Accorva 25"), 0);
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(p.Login(nullptr, "Accorva 25"), -10007);
  // An answer without texts leaves the caller's buffers alone.
  char data[261] = "DATA-1", out[261] = "kept";
  EXPECT_EQ(p.SelectData(1, data, "Accorva 25"), 0);
  EXPECT_STREQ(data, "DATA-1");
  EXPECT_EQ(p.TransferSiwake(1, "Accorva 25", "C:\\x.txt", out), 0);
  EXPECT_STREQ(out, "kept");
}

TEST_F(BridgeTest, NoBridgeWindowMeansMinusOne) {
  struct Case {
    const char* cls;
    DWORD pid;
    bool ok;
  } cases[] = {{nullptr, kT020Self, true},                 // started, never shows its window
               {"CallQuillport25", kT020Self + 1, true},  // a window, but of another process
               {"CallQuillport24", kT020Self, true},      // another class
               {"CallQuillport25", kT020Self, false}};    // cannot be started
  for (const Case& c : cases) {
    bridge_.log.clear();
    Launch(c.cls, c.pid, c.ok);
    ClT020Proc p;
    ClSaveMgr::Instance()->SetSaveData(2, "T0200002", "untouched", 10);
    const ULONGLONG t0 = GetTickCount64();
    EXPECT_EQ(p.PrepareLink1("Accorva 25"), -1);
    if (c.ok) { EXPECT_GE(GetTickCount64() - t0, 300u); }  // waited its bound, no longer than a request
    EXPECT_EQ(p.PrepareLink2("Accorva 25"), -1);
    int signedIn = 0;
    EXPECT_EQ(p.Login(&signedIn, "Accorva 25"), -1);
    EXPECT_EQ(signedIn, 0);
    EXPECT_TRUE(bridge_.log.empty());
    for (HWND w : windows_) {  // not the bridge: left alone
      EXPECT_TRUE(IsWindow(w));
      DestroyWindow(w);
    }
    windows_.clear();
  }
}

TEST_F(BridgeTest, TheFurtherEditionHasItsOwnNames) {
  HKEY k = nullptr;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &k, &disp),
            static_cast<LONG>(ERROR_SUCCESS));
  RegSetValueEx(k, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>("RVN"), 4);
  RegCloseKey(k);
  EXPECT_STREQ(ClT020Proc::BridgeClass(), "CallQuillportRvn25");
  EXPECT_STREQ(ClT020Proc::BridgeProgram(),
               "C:\\Program Files\\Common Files\\Tevarin Shared\\Common\\CallQuillportRvn25.exe");
  Launch("CallQuillportRvn25", kT020Self);
  {
    ClT020Proc p;
    EXPECT_EQ(p.CheckLinkProduct(), 0);
  }
  RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config");
  EXPECT_STREQ(ClT020Proc::BridgeClass(), "CallQuillport25");
}

// Whether a process runs (a zombie has ended).
bool T020Running(pid_t pid) {
  std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(st, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST_F(BridgeTest, ANeverShownBridgeProgramIsEndedAlone) {
  // A real child that shows no window: the wait gives up, and the end
  // ends that child by its own handle.
  DWORD child = 0;
  ClT020Proc::SetBridgeLauncher([&child](const char*, PROCESS_INFORMATION* pi) {
    STARTUPINFO si{};
    si.cb = sizeof si;
    char cmd[] = "Z:\\bin\\sleep 30";
    const BOOL ok = CreateProcess(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, pi);
    child = pi->dwProcessId;
    return ok;
  });
  ClT020Proc::SetBridgeWait(100);
  {
    ClT020Proc p;
    EXPECT_EQ(p.LaunchBridgeProcess(), -1);
    ASSERT_NE(child, 0u);
    EXPECT_TRUE(T020Running(static_cast<pid_t>(child)));
    EXPECT_EQ(p.PrepareLink1("x"), -1);
  }
  for (int i = 0; i < 100 && T020Running(static_cast<pid_t>(child)); ++i) usleep(10000);
  EXPECT_FALSE(T020Running(static_cast<pid_t>(child)));
}

void T020Register(const std::filesystem::path& root, int n, bool program) {
  char key[96], folder[64];
  std::snprintf(key, sizeof key, "SOFTWARE\\Tevarin\\Ledvio%d\\Registration", n);
  std::snprintf(folder, sizeof folder, "C:\\Ledvio%d\\", n);
  HKEY k = nullptr;
  DWORD disp = 0;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k, &disp);
  RegSetValueEx(k, "InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), std::strlen(folder) + 1);
  RegCloseKey(k);
  if (program) {
    const auto dir = root / ("drives/c/Ledvio" + std::to_string(n));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ("Ledvio" + std::to_string(n) + ".exe"));
  }
}

TEST_F(BridgeTest, TheInstalledLedvio) {
  ClT020Proc p;
  EXPECT_EQ(p.GetLedvioVersion(), 0);
  EXPECT_EQ(p.IsLedvioInstalled(), 0);
  EXPECT_NE(p.CheckLedvioInstall(20), 0);  // no key
  for (int n : {16, 20, 30}) T020Register(root_, n, true);
  EXPECT_EQ(p.GetLedvioVersion(), 20);
  for (int n : {16, 20}) RegDeleteKey(HKEY_LOCAL_MACHINE, ("SOFTWARE\\Tevarin\\Ledvio" + std::to_string(n) + "\\Registration").c_str());
  T020Register(root_, 26, true);
  EXPECT_EQ(p.GetLedvioVersion(), 26);
  T020Register(root_, 25, false);  // registered, program gone
  EXPECT_EQ(p.CheckLedvioInstall(25), 2);
  EXPECT_EQ(p.GetLedvioVersion(), 26);
  EXPECT_EQ(p.IsLedvioInstalled(), 1);
}

}  // namespace
