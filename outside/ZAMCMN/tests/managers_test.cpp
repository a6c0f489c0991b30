// The common managers on a private data root: saved settings persist, log
// records are written whole, the registry of screens is shared, titles and
// the menu mask and folder helpers.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "ClBarMgr.h"
#include "ClCSBridgeMgr.h"
#include "ClFileMgr.h"
#include "ClLookMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClStr.h"
#include "ClVARNELMgr.h"
#include "com/textconv.h"
#include "gdi/afxgdi.h"
#include "win/afxwnd.h"
#include "win/paths.h"
#include "win/profile.h"

namespace fs = std::filesystem;

namespace {

class ManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-mgr-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    ClSaveMgr::Release();
    ClLogMgr::Release();
    ClMnLogMgr::Release();
    ClMenuMgr::Release();
    ClFileMgr::Release();
    ClMsgMgr::Release();
    fs::remove_all(root_);
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;
};

TEST_F(ManagersTest, SavedSettingsPersistByKindAndKey) {
  int32_t place[11] = {44, 0, 1, 0, 0, 0, 0, 10, 20, 800, 600};
  EXPECT_EQ(ClSaveMgr::Instance()->SetSaveData(1, "ZAM00000", place, sizeof place), 0);
  ClSaveMgr::Release();  // a new run reads what the last one stored
  int32_t back[11] = {};
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(1, "ZAM00000", back, sizeof back), 0);
  EXPECT_EQ(std::memcmp(place, back, sizeof place), 0);
  // Another kind, another key, another size: nothing saved, buffer untouched.
  int32_t v = 7;
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "ZAM00000", &v, sizeof v), -5);
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(1, "ZAM00001", &v, sizeof v), -5);
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(1, "ZAM00000", &v, sizeof v), -5);
  EXPECT_EQ(v, 7);
  // Keys that could reach another value are refused.
  for (const char* bad : {"", "..\\ZAM", "ZAM\\0000", "ZAM 0000"})
    EXPECT_EQ(ClSaveMgr::Instance()->SetSaveData(1, bad, &v, sizeof v), -10007) << bad;
  EXPECT_EQ(ClSaveMgr::Instance()->SetSaveData(1, nullptr, &v, sizeof v), -10007);
}

TEST_F(ManagersTest, LogRecordsCarryCodeEventAndTheirOwnDetails) {
  ClLogMgr* log = ClLogMgr::Instance();
  EXPECT_EQ(log->InsertLogData(110, 10100, 1, 0, 0), -10007);  // not opened yet
  ASSERT_EQ(log->Init(), 0);
  log->SetArray(202604L);
  log->SetArray("社員\t一覧");
  EXPECT_EQ(log->InsertLogData(8020, 10500, 1, 0, 0), 0);
  EXPECT_EQ(log->InsertLogData(120, 10200, 1, 0, 0), 0);
  ASSERT_EQ(ClMnLogMgr::Instance()->Init(), 0);
  EXPECT_EQ(ClMnLogMgr::Instance()->InsertMnLogData(110, 10100, 1, 0, 0), 0);

  std::string text = ReadAll(log->LogPath());
  size_t nl = text.find('\n');
  ASSERT_NE(nl, std::string::npos);
  std::string first = text.substr(0, nl), second = text.substr(nl + 1);
  EXPECT_NE(first.find("\t8020\t10500\t1\t"), std::string::npos);
  // The file is UTF-8 for whoever reads it; a tab inside a value cannot split it.
  EXPECT_NE(first.find(wpcom::Cp932ToUtf8("\t202604\t社員 一覧")), std::string::npos);
  EXPECT_NE(second.find("\t120\t10200\t1"), std::string::npos);
  EXPECT_EQ(second.find("202604"), std::string::npos);  // details belong to one record
  EXPECT_NE(ReadAll(ClMnLogMgr::Instance()->LogPath()).find("\t110\t10100\t1"), std::string::npos);
  EXPECT_NE(log->LogPath(), ClMnLogMgr::Instance()->LogPath());
}

// The operation-log record for the cloud log is queued whole beside the
// bridge's reports; fields filled to their end keep their length.
TEST_F(ManagersTest, CloudLogRecordsToolBarStatesAndNoStorageCredentials) {
  StLOGDATAINFO r{};
  std::memset(r.field1, 'A', sizeof r.field1);  // no NUL
  std::strcpy(r.text, "[DXツール利用状況] クラウド勤怠管理=利用中 ");
  EXPECT_EQ(ClCSBridgeMgr::Instance()->Init(), 1);
  ClLogMgr::Instance()->SendSousaLogToCloud(r);
  const std::string queued = ReadAll((root_ / "logs/cloudbridge.log").string());
  EXPECT_EQ(queued, wpcom::Cp932ToUtf8("sousalog\t0\tAAAAAA  \t[DXツール利用状況] クラウド勤怠管理=利用中 \n"));
  ClCSBridgeMgr::Release();
  // Button states as set, 0 for one never set.
  ClToolBarMgr* bar = ClToolBarMgr::Instance();
  EXPECT_EQ(bar->GetToolbarBtnState(32971), 0);
  bar->SetToolbarBtnState(32971, 2);
  EXPECT_EQ(bar->GetToolbarBtnState(32971), 2);
  bar->SetToolbarBtnState(32971, 4);
  EXPECT_EQ(bar->GetToolbarBtnState(32971), 4);
  ClToolBarMgr::Release();
  // No storage service is registered: empty key and password.
  char key[20], password[99];
  std::memset(key, 'x', sizeof key);
  std::memset(password, 'x', sizeof password);
  EXPECT_EQ(ClVARNELMgr::Inst()->GetSerialKey(key), 0);
  EXPECT_EQ(ClVARNELMgr::Inst()->GetPassword(password), 0);
  EXPECT_STREQ(key, "");
  EXPECT_STREQ(password, "");
  ClVARNELMgr::Release();
}

TEST_F(ManagersTest, TitlesAndMenuMask) {
  ClMenuMgr* mm = ClMenuMgr::Instance();
  EXPECT_STREQ(mm->GetAppName(8020).GetString(), "給与集計表");
  EXPECT_STREQ(mm->GetAppName(1020).GetString(), "データ選択");
  EXPECT_TRUE(mm->GetAppName(99).IsEmpty());
  EXPECT_EQ(ClMenuMgr::CodeOfCommand(32780), 1020);
  EXPECT_EQ(ClMenuMgr::CodeOfCommand(1), 0);
  EXPECT_NE(mm->GetMenuMask(32780, 0), 0);
  mm->UpdateMenuMask(1020, 0);
  EXPECT_EQ(mm->GetMenuMask(32780, 0), 0);
  long perm = -1;
  EXPECT_EQ(mm->CheckCode(1020, &perm), 1);
  EXPECT_EQ(perm, 0);
  EXPECT_EQ(mm->CheckCode(99, &perm), 0);
}

TEST_F(ManagersTest, ScreenRegistryIsOneTableForTheProcess) {
  // Screens are MDI children of a frame; each frees itself when destroyed.
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  auto screen = [frame] {
    auto* w = new CMDIChildWnd;
    EXPECT_TRUE(w->Create(nullptr, "screen", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80), frame));
    return w;
  };
  CMDIChildWnd *a = screen(), *b = screen();
  CMDIChildWnd unmade;  // an object without a window names nothing
  CChildWinInfo one, two;
  EXPECT_EQ(one.SetWindowClassPnt(8020, &unmade, 0), 1);
  EXPECT_EQ(two.GetWindowClassPnt(8020), nullptr);
  EXPECT_EQ(one.SetWindowClassPnt(8020, a, 0), 1);
  EXPECT_EQ(two.GetWindowClassPnt(8020), a);
  EXPECT_EQ(two.CheckChildWindow(8020), 1);
  EXPECT_EQ(two.GetChildWindowID(a), 8020);
  EXPECT_EQ(two.GetChildWindowID(b), -1);
  two.SetWindowClassPnt(8020, b, 0);  // the same id replaces the entry
  EXPECT_EQ(one.GetWindowClassPnt(8020), b);
  one.SetDMenuWnd(a);
  EXPECT_EQ(two.GetDMenuWnd(), a);
  EXPECT_EQ(one.GetChildWindowCount(0), 2);
  EXPECT_EQ(one.GetChildWindowCount(2), 1);  // without the menus
  // A destroyed window leaves its entry at once, cleared or not.
  b->DestroyWindow();
  EXPECT_EQ(two.GetWindowClassPnt(8020), nullptr);
  EXPECT_EQ(one.CheckChildWindow(8020), 0);
  EXPECT_EQ(one.GetChildWindowCount(2), 0);
  EXPECT_EQ(CChildWinInfo::RegisteredIds(), (std::vector<short>{1100}));
  // A close-all closes what is not kept; kept codes stay.
  CMDIChildWnd* c = screen();
  one.SetWindowClassPnt(8030, c, 0);
  const long keep[] = {1100, 0};
  EXPECT_EQ(one.AllCloseChildWindow(keep), 1);
  EXPECT_EQ(two.GetWindowClassPnt(8030), nullptr);
  EXPECT_EQ(two.GetDMenuWnd(), a);
  two.ResetDMenuWnd();
  EXPECT_TRUE(CChildWinInfo::RegisteredIds().empty());
  EXPECT_EQ(one.SetWindowClassPnt(0, a, 0), 0);
  frame->DestroyWindow();
}

// A name cut into 16 and 14 bytes: a double-byte character that would
// straddle the cut moves whole to the next part.
TEST(ClStrSplit, CutsOnCharacterBoundaries) {
  const long widths[2] = {16, 14};
  struct Case {
    const char* in;
    const char* first;
    const char* second;
    long parts;
  } cases[] = {
      {"山田　太郎", "山田　太郎", "", 1},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "", 1},  // 16 bytes stay whole
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", "Q", 2},
      {"A山田太郎花子次郎", "A山田太郎花子次", "郎", 2},  // the 8th character would take bytes 16-17
      {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ", "ﾁﾂ", 2},  // single-byte kana
      {"一二三四五六七八九十一二三四五六", "一二三四五六七八", "九十一二三四五", 2},  // the rest past 30 bytes is dropped
      {"", "", "", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> parts;
    EXPECT_EQ(ClStr::Split(c.in, widths, 2, &parts), c.parts) << c.in;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], c.first) << c.in;
    EXPECT_EQ(parts[1], c.second) << c.in;
  }
  std::vector<std::string> parts{"old"};
  EXPECT_EQ(ClStr::Split(nullptr, widths, 2, &parts), 0);
  EXPECT_EQ(parts, (std::vector<std::string>{"", ""}));
}

TEST_F(ManagersTest, BackSlashRespectsDoubleByteTrailBytes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\", "C:\\"},
      {"C:\\data", "C:\\data\\"},
      {"C:\\\x83\x5C", "C:\\\x83\x5C\\"},  // katakana so ends in 0x5C
      {"", "\\"},
  };
  for (const Case& c : cases) {
    CString p(c.in);
    EXPECT_EQ(ClFileMgr::AddBackSlash(p), 1);
    EXPECT_STREQ(p.GetString(), c.out) << c.in;
  }
  // Up to 261 bytes with the separator; a longer path is refused, unchanged.
  const std::string fits = "C:\\" + std::string(257, 'a');
  CString p(fits.c_str());
  EXPECT_EQ(ClFileMgr::AddBackSlash(p), 1);
  EXPECT_EQ(p.GetLength(), 261);
  for (size_t extra : {1u, 40u}) {
    const std::string longer = "C:\\" + std::string(257 + extra, 'a');
    CString q(longer.c_str());
    EXPECT_EQ(ClFileMgr::AddBackSlash(q), 0) << extra;
    EXPECT_STREQ(q.GetString(), longer.c_str()) << extra;
  }
}

TEST_F(ManagersTest, FoldersAndPathsExistWhenHandedOut) {
  ClFileMgr* fm = ClFileMgr::Instance();
  CString exe;
  fm->GetExePath(exe);
  EXPECT_EQ(std::string(exe.GetString()), wp::ProgramFolderWin());
  CString log;
  ASSERT_EQ(fm->GetFilePath(ClFileMgr::kStartLog, log), 1);
  std::string folder = log.GetString();
  folder.erase(folder.rfind('\\') + 1);
  EXPECT_EQ(ClFileMgr::CheckFolderExist(folder.c_str()), 1);
  EXPECT_EQ(fm->GetFilePath(42, log), -10007);

  EXPECT_EQ(ClFileMgr::CheckFolderExist("C:\\出力\\a"), -10044);
  EXPECT_EQ(ClFileMgr::CreateFolder("C:\\出力\\a", 0), 1);
  EXPECT_EQ(ClFileMgr::CheckFolderExist("C:\\出力\\a"), 1);
  EXPECT_TRUE(fs::is_directory(root_ / "drives/c" / wpcom::Cp932ToUtf8("出力") / "a"));
  EXPECT_EQ(ClFileMgr::WriteLog("C:\\出力\\a\\x.txt", "abc", 0), 1);
  EXPECT_EQ(ClFileMgr::RemoveAllInFolder("C:\\出力"), 1);
  EXPECT_TRUE(fs::is_empty(root_ / "drives/c" / wpcom::Cp932ToUtf8("出力")));
  // A folder that cannot be made says where.
  std::ofstream((root_ / "drives/c/file").string()) << "x";
  EXPECT_EQ(ClFileMgr::CreateFolder("C:\\file\\sub", 0), -10045);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("C:\\file\\sub"), std::string::npos);
}

// The program's own temporary folder: a killed run's report copies and
// download folders go at the next start; this run's and any other name stay.
TEST_F(ManagersTest, LeftTemporaryCopiesOfGoneRunsGo) {
  CString mine;
  ASSERT_EQ(ClFileMgr::CreateTmpFile(mine), 1);
  const pid_t dead = fork();
  if (dead == 0) {
    CString left, folder;
    if (ClFileMgr::CreateTmpFile(left) != 1 || ClFileMgr::CreateTmpFolder(folder) != 1) _exit(1);
    std::ofstream(wp::ToHostPath(folder.GetString()) + "/m_kaisha.csv") << "x";
    _exit(0);
  }
  int st = 0;
  ASSERT_EQ(waitpid(dead, &st, 0), dead);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  const fs::path folder = root_ / "drives/c/Temp/Wagemont";
  const std::string d = std::to_string(dead);
  for (const std::string& other : {"wm" + d + ".tmp", "wmx" + d + "-a.tmp", "memo.tmp" + d})
    std::ofstream((folder / other).string()) << "x";
  EXPECT_EQ(ClFileMgr::RemoveLeftTmpFiles(), 2);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> want = {"memo.tmp" + d, "wm" + d + ".tmp", "wmx" + d + "-a.tmp",
                                   fs::path(wp::ToHostPath(mine.GetString())).filename().string()};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names, want);
}

// Copies into a package folder are owner-only whatever the source's mode; a
// pattern that matches nothing or a missing source is a failure naming it.
TEST_F(ManagersTest, FolderCopiesAreOwnerOnly) {
  ASSERT_EQ(ClFileMgr::CreateFolder("C:\\src", 0), 1);
  ASSERT_EQ(ClFileMgr::CreateFolder("C:\\dst", 0), 1);
  for (const char* n : {"a.csv", "B.CSV", "c.xml"}) {
    std::ofstream((root_ / "drives/c/src" / n).string()) << n;
    fs::permissions(root_ / "drives/c/src" / n, fs::perms(0644));
  }
  EXPECT_EQ(ClFileMgr::CopyFolderFile("C:\\src\\", "C:\\dst\\", "*.csv", 0, 0), 1);
  for (const char* n : {"a.csv", "B.CSV"}) {
    EXPECT_EQ(ReadAll((root_ / "drives/c/dst" / n).string()), n);
    EXPECT_EQ(fs::status(root_ / "drives/c/dst" / n).permissions() & fs::perms::all, fs::perms(0600)) << n;
  }
  EXPECT_FALSE(fs::exists(root_ / "drives/c/dst/c.xml"));
  EXPECT_EQ(ClFileMgr::CopyFolderFile("C:\\src\\", "C:\\dst\\", "*.pdf", 0, 0), 0);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("*.pdf"), std::string::npos);
  EXPECT_EQ(ClFileMgr::CopyFolderDifNameFile("C:\\src", "C:\\dst", "c.xml", "x_001.xml", 0, 1), 1);
  EXPECT_EQ(ReadAll((root_ / "drives/c/dst/x_001.xml").string()), "c.xml");
  EXPECT_EQ(ClFileMgr::CopyFolderDifNameFile("C:\\src", "C:\\dst", "none.pdf", "y.pdf", 0, 1), 0);
  EXPECT_FALSE(fs::exists(root_ / "drives/c/dst/y.pdf"));
}

// A socket listening on a free loopback port: the portal's stand-in.
void ListenOnLoopback(int* srv, int* port) {
  *srv = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(*srv, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(*srv, 4), 0);
  socklen_t len = sizeof a;
  ::getsockname(*srv, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
}

// The portal endpoint is reachable when something listens at the address
// the settings name; a closed port or an unknown host is no network.
TEST_F(ManagersTest, NetworkIsThePortalEndpointAnswering) {
  int srv = -1, port = 0;
  ASSERT_NO_FATAL_FAILURE(ListenOnLoopback(&srv, &port));
  const std::string ini = wp::ToHostPath(wp::ProgramFolderWin() + "DenshiShinseiInfo.ini");
  fs::create_directories(fs::path(ini).parent_path());
  ClCSBridgeMgr* b = ClCSBridgeMgr::Instance();
  std::ofstream(ini) << "[API]\r\nADDRESS=http://127.0.0.1:" << port << "/api/\r\n";
  EXPECT_EQ(b->IsNetworkAvailable(), 1);
  ::close(srv);
  EXPECT_EQ(b->IsNetworkAvailable(), 0);
  std::ofstream(ini) << "[API]\r\nADDRESS=https://portal.invalid/\r\n";
  EXPECT_EQ(b->IsNetworkAvailable(), 0);
}

// The portal's address is a setting: written with its default where the
// settings lack it (other keys of the file kept), never over a changed
// one, and the changed one is the address the network check connects to.
TEST_F(ManagersTest, ThePortalAddressIsASettingWithItsDefaultWritten) {
  const std::string ini = wp::ToHostPath(wp::ProgramFolderWin() + "DenshiShinseiInfo.ini");
  fs::create_directories(fs::path(ini).parent_path());
  fs::remove(ini);
  ASSERT_EQ(ClCSBridgeMgr::WritePortalDefaults(), 0);
  EXPECT_EQ(ReadAll(ini), "[API]\r\nADDRESS=https://portal.invalid/\r\n");
  EXPECT_EQ(ClCSBridgeMgr::PortalAddress(), "https://portal.invalid/");
  std::ofstream(ini, std::ios::trunc) << "[LOG]\r\nCHECKZIPFILES=1\r\n";
  ASSERT_EQ(ClCSBridgeMgr::WritePortalDefaults(), 0);
  EXPECT_EQ(ReadAll(ini), "[LOG]\r\nCHECKZIPFILES=1\r\n\r\n[API]\r\nADDRESS=https://portal.invalid/\r\n");
  int srv = -1, port = 0;
  ASSERT_NO_FATAL_FAILURE(ListenOnLoopback(&srv, &port));
  const std::string changed = "http://127.0.0.1:" + std::to_string(port) + "/api/";
  EXPECT_EQ(ClCSBridgeMgr::Instance()->IsNetworkAvailable(), 0) << "the default names no host";
  ASSERT_TRUE(WritePrivateProfileString("API", "ADDRESS", changed.c_str(),
                                        (wp::ProgramFolderWin() + "DenshiShinseiInfo.ini").c_str()));
  ASSERT_EQ(ClCSBridgeMgr::WritePortalDefaults(), 0);
  EXPECT_EQ(ClCSBridgeMgr::PortalAddress(), changed) << "the default was written over the changed address";
  EXPECT_EQ(ClCSBridgeMgr::Instance()->IsNetworkAvailable(), 1);
  ::close(srv);
}

}  // namespace

TEST_F(ManagersTest, LookGivesGridsTheirFontsAndColours) {
  _SLOOKPARAMS look;
  ASSERT_EQ(ClLookMgr::Instance()->GetLookParams(&look), 0);
  ASSERT_TRUE(look.gridFont && look.gridHeadFont);
  LOGFONT body{}, head{};
  EXPECT_TRUE(look.gridFont->GetLogFont(&body));
  EXPECT_TRUE(look.gridHeadFont->GetLogFont(&head));
  // Rows and the current row stay apart from the cells they lie on.
  EXPECT_NE(look.gridAltRow[0], look.gridAltRow[1]);
  EXPECT_NE(look.gridCurRow, look.gridBack);
  EXPECT_NE(look.gridHeadBack, look.gridBack);
  ClLookMgr::Release();
}
