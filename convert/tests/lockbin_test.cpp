// The backup-password library as the import binds it: loaded by name from
// the program folder (its stand-in built beside the executables), an
// unprotected payroll export file let through, any other file refused with
// its reason, and every forwarder -1 without the library or its entry.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "ClLKBforKvr.h"
#include "ClMsgMgr.h"
#include "win/library.h"
#include "win/paths.h"
#include "wm_testenv.h"

namespace {

class ConvLockbin : public ::testing::Test {
 protected:
  void SetUp() override { root_ = wmtest::PrivateDataRoot("cnvlk"); }
  // A file of the data root's C: drive with a header of its own.
  std::string File(const std::string& name, const std::string& head) {
    std::filesystem::create_directories(root_ / "drives/c/data");
    std::ofstream(root_ / "drives/c/data" / name, std::ios::binary) << head << std::string(100, '\0');
    return "C:\\data\\" + name;
  }
  std::filesystem::path root_;
};

TEST_F(ConvLockbin, UnprotectedExportFilesOnly) {
  ClLKBforKvr lkb;
  ASSERT_EQ(lkb.Load(), 0);
  EXPECT_EQ(lkb.Load(), 0);  // loaded once
  const std::string body = std::string("\x4f\x00\x00\x00", 4);
  const struct {
    const char* name;
    std::string head;
    int result;
  } cases[] = {
      {"a.tmp", "KXPT" + body + "KWENPRO_", 0},
      {"b.tmp", "KXPT" + body + "KWEN0005", 0},
      {"c.tmp", "KXPT" + body + "KQEL0007", -1},  // the personnel product's
      {"d.tmp", "LOCK" + body + "KWEN0005", -1},  // protected: another header
      {"e.tmp", "KX", -1},
  };
  for (const auto& c : cases) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    EXPECT_EQ(lkb.Decode(nullptr, "", File(c.name, c.head).c_str()), c.result) << c.name;
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_EQ(detail == "パスワードで保護されたバックアップはこの環境では読み込めません。", c.result == -1) << c.name;
  }
  EXPECT_EQ(lkb.Decode(nullptr, "", "C:\\data\\missing.tmp"), -1);
  // Asking for or setting a password is not available here.
  EXPECT_EQ(lkb.DispPasswordDlg(0, 0), -1);
  EXPECT_EQ(lkb.Encode(0, 0, 0), -1);
  EXPECT_EQ(lkb.GetPassword(0, 0), -1);
  EXPECT_EQ(lkb.Free(), 0);
  EXPECT_EQ(lkb.Free(), -1);
  // Not loaded: every forwarder -1; Decode says the library is missing.
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(lkb.Decode(nullptr, "", File("a.tmp", "KXPT" + body + "KWENPRO_").c_str()), -1);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()),
            "バックアップのパスワードを解除するライブラリ（Lockbin.dll）が見つかりません。");
  EXPECT_EQ(lkb.DispPasswordDlg(0, 0), -1);
}

TEST_F(ConvLockbin, MissingLibraryOrEntry) {
  EXPECT_EQ(LoadLibrary((wp::ProgramFolderWin() + "NoSuchLib.dll").c_str()), nullptr);
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
  HMODULE h = LoadLibrary((wp::ProgramFolderWin() + "Lockbin.dll").c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "Decode"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "NoSuchEntry"), nullptr);
  EXPECT_TRUE(FreeLibrary(h));
}

}  // namespace
