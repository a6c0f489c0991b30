// Output file and folder checks and drive classes over a private data root.
#include <wlib/check.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <win/cstring.h>

namespace fs = std::filesystem;

namespace {

class CheckFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("wm-checkfile-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    c_ = root_ / "drives/c";
    fs::create_directories(c_ / "out");
    fs::create_directories(root_ / "logs");
    std::ofstream(c_ / "out/old.txt") << "x";
  }
  void TearDown() override {
    fs::remove_all(root_);
    unsetenv("WAGEMONT_HOME");
  }
  // Files in a folder whose names start with ZAMTMP.
  int TempFilesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind("ZAMTMP", 0) == 0;
    return n;
  }
  fs::path root_, c_;
  CCheck check_;
};

TEST_F(CheckFileTest, FileNameCodes) {
  struct Case {
    std::string path;
    int code;
    int exists;
  } cases[] = {
      {"", -10046, -1},
      {"C:\\" + std::string(258, 'a'), -10047, -1},
      {"out.txt", -10048, -1},          // no drive and no network path
      {"C:\\out\\a,b.txt", -10048, -1}, // refused character
      {"C:\\out\\", -10048, -1},        // no name
      {"Q:\\out\\new.txt", -10049, -1}, // unmapped drive
      {"C:\\out", -10051, -1},          // an existing folder
      {"C:\\nothere\\new.txt", -10050, -1},
      {"C:\\out\\old.txt", 0, 1},
      {"c:\\OUT\\new.txt", 0, 0},
      {"C:\\top.txt", 0, 0},  // in the root
  };
  for (const auto& k : cases) {
    int exists = -1;
    int floppy = -1;
    unsigned type = 99;
    EXPECT_EQ(check_.CheckFileName(k.path.c_str(), &exists, &floppy, &type), +k.code) << k.path;
    EXPECT_EQ(exists, k.exists) << k.path;
    EXPECT_EQ(floppy, 0) << k.path;
    if (k.code == 0) {
      EXPECT_EQ(type, 3u) << k.path;  // fixed drive
    }
  }
  EXPECT_EQ(check_.CheckFileName("C:\\" + CString('a', 257) + ".txt", nullptr, nullptr, nullptr), -10047);
}

TEST_F(CheckFileTest, FolderNameCodesAndWriteTest) {
  struct Case {
    const char* folder;
    int code;
  } cases[] = {{"", -10046}, {"Q:\\", -10049}, {"C:\\out\\old.txt", -10052}, {"C:\\missing", -10050},
               {"C:\\out", 0}, {"C:\\out\\", 0}, {"C:\\", 0}, {"out", -10048}};
  for (const auto& k : cases) {
    int writable = -1;
    EXPECT_EQ(check_.CheckFolderName(k.folder, &writable, nullptr, nullptr), +k.code) << k.folder;
    if (k.code == 0) {
      EXPECT_EQ(writable, 1) << k.folder;
    }
  }
  EXPECT_EQ(TempFilesIn(c_ / "out"), 0);
  EXPECT_EQ(TempFilesIn(c_), 0);
}

TEST_F(CheckFileTest, WriteTestsNeverTouchAnExistingFile) {
  std::ofstream(c_ / "out/ZAMTMP000.tmp") << "keep";
  int writable = 0;
  ASSERT_EQ(check_.CheckFolderName("C:\\out", &writable, nullptr, nullptr), 0);
  EXPECT_EQ(writable, 1);
  ASSERT_EQ(check_.CheckWriteAccess("C:\\out\\report.txt"), 0);
  std::ifstream in(c_ / "out/ZAMTMP000.tmp");
  std::string s;
  in >> s;
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(TempFilesIn(c_ / "out"), 1);
  EXPECT_FALSE(fs::exists(c_ / "out/report.txt"));
}

TEST_F(CheckFileTest, WriteAccessCodes) {
  EXPECT_EQ(check_.CheckWriteAccess("C:\\out\\old.txt"), 0);
  EXPECT_EQ(check_.CheckWriteAccess("C:\\missing\\x.txt"), -10050);
  if (::geteuid() != 0) {  // root may write a read-only file
    fs::permissions(c_ / "out/old.txt", fs::perms::owner_read);
    EXPECT_EQ(check_.CheckWriteAccess("C:\\out\\old.txt"), -10043);
  }
}

TEST_F(CheckFileTest, DriveClasses) {
  CGetDriveType d;
  EXPECT_EQ(d.GetDriveTypeA(short('C')), 2);
  EXPECT_EQ(d.GetDriveTypeA(short('c')), 2);
  EXPECT_EQ(d.GetDriveTypeA(short('1')), 4);  // not a letter
  EXPECT_EQ(d.GetDriveTypeA(short('Q')), 4);  // no such drive
  EXPECT_EQ(d.GetDriveTypeA("C:\\out"), 2);
  EXPECT_EQ(d.GetDriveTypeA(CString("")), 4);
  EXPECT_EQ(d.GetCurrentDriveType(), 2);
}

}  // namespace
