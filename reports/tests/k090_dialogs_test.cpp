// The electronic filing dialogs by keys and clicks (both engines): the
// method choice 9233 (Esc stays, F12 ends, the portal's dialog between its
// log records, the information page's address), the output folder 9194
// and the completion dialog 9213 with the agency's program. Each is opened
// twice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClK090DlgSub.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "com/textconv.h"
#include "k090/ClK090End.h"
#include "k090/ClK090Kakunin.h"
#include "k090/res/K090_res.h"
#include "win/errors.h"
#include "win/paths.h"
#include "win/registry.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace fs = std::filesystem;

namespace {

class K090Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("K090Dialogs");
    (void)app;
    company_.Open("wm-k090dlg", true);
    if (IsSkipped() || HasFatalFailure()) return;
    ::GetDesktopWindow();
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
    ASSERT_EQ(ClMnLogMgr::Instance()->Init(), 0);
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    ClMnLogMgr::Instance()->Term();
    setenv("PATH", path_.c_str(), 1);
    company_.Close();
  }
  // The operation-log records of a function and event in a log file.
  static size_t Count(const std::string& log, long code, long event) {
    std::ifstream in(log);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> f;
      std::stringstream s(line);
      for (std::string c; std::getline(s, c, '\t');) f.push_back(c);
      if (f.size() >= 4 && f[2] == std::to_string(code) && f[3] == std::to_string(event)) ++n;
    }
    return n;
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A program that writes its arguments, one a line, into `out`.
  static void Script(const fs::path& file, const fs::path& out) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n: > '" << out.string() << ".part'\nfor a in \"$@\"; do echo \"$a\" >> '"
                        << out.string() << ".part'; done\nmv '" << out.string() << ".part' '" << out.string()
                        << "'\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  static bool WaitFor(const fs::path& p) {
    for (int i = 0; i < 500 && !fs::exists(p); ++i) usleep(10000);
    return fs::exists(p);
  }
  static fs::path ExeFolder() {
    char exe[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetExePath(exe);
    return wp::ToHostPath(exe);
  }
  wmtest::OpenCompany company_;
  std::string path_;
};

TEST_F(K090Dialogs, MethodChoiceEscStaysF12Ends) {
  WmTestDriver drv;
  for (int round = 0; round < 2; ++round) {
    ClK090DlgSub d(nullptr);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告方法の選択");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090S_TEXT)), "電子申告の方法を選択してください。");
      if (round == 0) wmtest::ExpectSnapshot(w, "k090", "dlgsub", 0.01);
      drv.Key(VK_ESCAPE);
    });
    drv.OnIdle([&] {
      EXPECT_TRUE(IsWindowVisible(GetActiveWindow())) << "Esc keeps the choice open";
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  EXPECT_TRUE(drv.MessageBoxes().empty());
}

TEST_F(K090Dialogs, EachMethodOpensItsDialogBetweenItsLogRecords) {
  const std::string op = ClLogMgr::Instance()->LogPath(), mn = ClMnLogMgr::Instance()->LogPath();
  struct Case {
    int button;
    long code;
    const char* caption;
  } cases[] = {{IDC_K090S_ETAX, 8090, "電子申告"}, {IDC_K090S_PORTAL, 8100, "電子申告・申請"}};
  for (const Case& c : cases) {
    WmTestDriver drv;
    ClK090DlgSub d(nullptr);
    bool seen = false;
    drv.OnIdle([&] {
      EXPECT_EQ(Count(op, c.code, 10100), 0u);
      drv.Click(GetDlgItem(GetActiveWindow(), c.button));
    });
    drv.SetIdleFallback([&] {
      HWND w = GetActiveWindow();
      if (seen || WmTestDriver::Text(w) != c.caption) return false;
      seen = true;
      EXPECT_FALSE(IsWindowVisible(d.GetSafeHwnd())) << "the choice is hidden first";
      EXPECT_EQ(Count(op, c.code, 10100), 1u) << "the start is logged before the dialog";
      EXPECT_EQ(Count(op, c.code, 10200), 0u);
      drv.Key(VK_F12);
      return true;
    });
    d.DoModal();
    EXPECT_TRUE(seen) << c.caption;
    EXPECT_FALSE(::IsWindow(d.GetSafeHwnd()));
    for (const std::string& log : {op, mn}) {
      EXPECT_EQ(Count(log, c.code, 10100), 1u) << log;
      EXPECT_EQ(Count(log, c.code, 10200), 1u) << log;
    }
  }
}

TEST(K090InfoUrl, OnlyWebAddressesAndBlankOpen) {
  struct Case {
    const char* value;
    const char* url;
  } cases[] = {
      {"about:blank", "about:blank"},
      {"https://example.jp/banner?v=%s", "https://example.jp/banner?v="},
      {"HTTP://example.jp/%s%s", "HTTP://example.jp/"},
      {"%s", ""},
      {"file:///etc/passwd", ""},
      {"/usr/bin/xterm", ""},
      {"C:\\Windows\\notepad.exe", ""},
      {"javascript:alert(1)", ""},
      {"https://example.jp/a b", ""},
      {"https://", ""},
      {"%d%n https://x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ClK090DlgSub::InfoUrl(c.value), c.url) << c.value;
}

TEST_F(K090Dialogs, InformationPageGoesToTheBrowserAsOneArgument) {
  const fs::path bin = fs::path(wmtest::TempPath("k090bin")), got = fs::path(wmtest::TempPath("k090got"));
  Script(bin / "xdg-open", got);
  setenv("PATH", (bin.string() + ":" + path_).c_str(), 1);
  const fs::path ini = ExeFolder() / "DenshiShinseiInfo.ini";
  fs::create_directories(ini.parent_path());
  struct Case {
    const char* ini;  // null: no file
    const char* opened;  // null: refused with -25746
  } cases[] = {
      {nullptr, "about:blank"},
      {"[URL]\r\nBANNERINFO=https://example.jp/banner%s\r\n", "https://example.jp/banner"},
      {"[URL]\r\nBANNERINFO=file:///etc/passwd\r\n", nullptr},
      {"[URL]\r\nBANNERINFO=C:\\Program Files\\x.exe\r\n", nullptr},
  };
  WmTestDriver drv;
  for (const Case& c : cases) {
    fs::remove(ini);
    fs::remove(got);
    if (c.ini) std::ofstream(ini, std::ios::binary) << c.ini;
    const size_t boxes = drv.MessageBoxes().size();
    ClK090DlgSub d(nullptr);
    drv.OnIdle([&] { drv.Click(GetDlgItem(GetActiveWindow(), IDC_K090S_INFO)); });
    drv.OnIdle([&] {
      EXPECT_TRUE(IsWindowVisible(GetActiveWindow())) << "the choice stays open";
      drv.Key(VK_F12);
    });
    d.DoModal();
    if (c.opened) {
      ASSERT_TRUE(WaitFor(got)) << c.opened;
      EXPECT_EQ(Slurp(got), std::string(c.opened) + "\n");
      EXPECT_EQ(drv.MessageBoxes().size(), boxes);
    } else {
      usleep(100000);
      EXPECT_FALSE(fs::exists(got)) << "nothing started";
      ASSERT_EQ(drv.MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(drv.MessageBoxes().back().text.rfind("ブラウザーソフトがインストールされていないか", 0), 0u);
    }
  }
  fs::remove(ini);
}

TEST_F(K090Dialogs, OutputFolderIsTrimmedMadeAndKept) {
  const fs::path host = fs::path(wmtest::TempPath("k090out")) / wpcom::Cp932ToUtf8("申告");
  const std::string win = wp::ToWinPath(host.string());
  ASSERT_FALSE(win.empty());
  WmTestDriver drv;
  // First: the documents folder is proposed; a folder typed with blanks is
  // made after the question and kept without them.
  {
    ClK090Kakunin d(0, nullptr);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請ファイル出力");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090K_FORMAT)),
                "ファイル名の形式：利用者識別番号_会社名_源泉所得税_YYYYMMDD-hhmmss.xtx");
      CString docs;
      ClFileMgr::Instance()->GetMyDocumentsPath(docs);
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090K_FOLDER)), std::string(docs));
      wmtest::ExpectSnapshot(w, "k090", "kakunin", 0.01);
      SetDlgItemText(w, IDC_K090K_FOLDER, ("  " + win + "  ").c_str());
      drv.AnswerMessageBox(IDOK);
      drv.Click(GetDlgItem(w, IDC_K090K_MAKE));
    });
    ASSERT_EQ(d.DoModal(), IDOK) << (drv.MessageBoxes().empty() ? "" : drv.MessageBoxes().back().text);
    EXPECT_EQ(std::string(d.Folder()), win + "\\");
    ASSERT_FALSE(drv.MessageBoxes().empty());
    EXPECT_EQ(drv.MessageBoxes().back().text.rfind("出力先フォルダーが存在しません。", 0), 0u);
    EXPECT_TRUE(fs::is_directory(host));
  }
  char saved[261] = {};
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0900001", saved, sizeof saved), 0);
  EXPECT_EQ(std::string(saved), win + "\\");
  // Reopened: the kept folder; one too long is refused and nothing kept.
  {
    ClK090Kakunin d(2, nullptr);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090K_FOLDER)), win + "\\");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090K_NOTE)),
                "※このフォルダーへ出力されたファイルをeLTAXのPCdeskで取り込みます。");
      SetDlgItemText(w, IDC_K090K_FOLDER, (win + "\\" + std::string(260, 'a')).c_str());
      drv.Click(GetDlgItem(w, IDC_K090K_MAKE));
    });
    drv.OnIdle([&] {
      EXPECT_EQ(drv.MessageBoxes().back().text, "ファイルが長すぎます。");
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0900001", saved, sizeof saved), 0);
  EXPECT_EQ(std::string(saved), win + "\\");
  ClK090Kakunin bad(3, nullptr);
  EXPECT_EQ(bad.DoModal(), IDCANCEL);
}

TEST_F(K090Dialogs, CompletionShowsTheLogAndStartsTheAgencysProgram) {
  const fs::path log = fs::path(wmtest::TempPath("k090log")) / "etaxLog(20250124-103000).txt";
  fs::create_directories(log.parent_path());
  const std::string text = "手続き：源泉所得税の申請\r\n\r\n処理が終了しました。\r\n";
  std::ofstream(log, std::ios::binary) << text;
  const fs::path soft = fs::path(wmtest::TempPath("k090soft")), ran = fs::path(wmtest::TempPath("k090ran"));
  auto location = [](const std::string& value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\nta\\nta", 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY,
                             nullptr, &k, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(k, "Location", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(k);
  };
  WmTestDriver drv;
  for (int eltax : {0, 1}) {
    ClK090End d(nullptr);
    d.SetLogPath(wp::ToWinPath(log.string()).c_str());
    d.SetEltax(eltax);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請処理終了");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K090E_LOG)), text);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(w, IDC_K090E_START)) != 0, eltax == 0);
      if (eltax == 0) wmtest::ExpectSnapshot(w, "k090", "end", 0.01);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
  }
  // A log that is not there: said so, the dialog opens empty.
  {
    ClK090End d(nullptr);
    d.SetLogPath(wp::ToWinPath((log.parent_path() / "none.txt").string()).c_str());
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(GetActiveWindow(), IDC_K090E_LOG)), "");
      drv.Key(VK_ESCAPE);
    });
    d.DoModal();
    EXPECT_EQ(drv.MessageBoxes().back().text.rfind("結果ログファイルを開くことができません。", 0), 0u);
  }
  ClK090End end(nullptr);
  EXPECT_EQ(end.StartETaxClient(), -25700) << "no setting";
  location(wp::ToWinPath(soft.string()));
  EXPECT_EQ(end.StartETaxClient(), -25700) << "no program in the folder";
  Script(soft / "eTaxClient.exe", ran);
  location(wp::ToWinPath(soft.string()) + std::string(250, 'x'));
  EXPECT_EQ(end.StartETaxClient(), -25700) << "too long";
  location(wp::ToWinPath(soft.string()) + "\\");
  EXPECT_EQ(end.StartETaxClient(), 0);
  ASSERT_TRUE(WaitFor(ran));
  EXPECT_EQ(Slurp(ran), "") << "started with no arguments";
  HKEY k = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\nta", 0, KEY_WRITE | KEY_WOW64_32KEY, &k) == ERROR_SUCCESS) {
    RegDeleteKey(k, "nta");
    RegCloseKey(k);
  }
}

}  // namespace
