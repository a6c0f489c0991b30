#include "win/paths.h"

#include <gtest/gtest.h>

#include "sysb_fixture.h"
#include "win/errors.h"

namespace {

using PathsTest = DataRootTest;

TEST_F(PathsTest, FullWinPathNormalises) {
  ASSERT_TRUE(SetCurrentDirectory("C:\\"));
  std::filesystem::create_directories(C("work/sub"));
  ASSERT_TRUE(SetCurrentDirectory("C:\\work\\sub"));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a.txt", "C:\\work\\sub\\a.txt"},
      {"..\\b.txt", "C:\\work\\b.txt"},
      {"..\\..\\..\\..\\etc\\passwd", "C:\\etc\\passwd"},  // never above the root
      {"\\x\\.\\y\\", "C:\\x\\y"},
      {"c:/mixed/seps//x", "C:\\mixed\\seps\\x"},
      {"D:rel", "D:\\rel"},
      {"C:rel", "C:\\work\\sub\\rel"},
      {"C:\\trail. . \\name.", "C:\\trail\\name"},
      {"C:\\表\\ソ.txt", "C:\\表\\ソ.txt"},  // 0x5C trail bytes are no separators
  };
  for (const auto& c : cases) {
    std::string full;
    ASSERT_TRUE(wp::FullWinPath(c.in, &full)) << c.in;
    EXPECT_EQ(full, c.out) << c.in;
  }
  std::string full;
  DWORD err = 0;
  EXPECT_FALSE(wp::FullWinPath("\\\\server\\share\\x", &full, &err));
  EXPECT_EQ(err, ERROR_BAD_PATHNAME);
  EXPECT_FALSE(wp::FullWinPath("", &full, &err));
}

TEST_F(PathsTest, DriveMapFoldsCaseAndConvertsNames) {
  Touch(C("Data/Report.TXT"));
  Touch(C(U8(u8"給与/表.csv")));
  // Two forms of one name: the first in sort order, whether the name has few
  // letters (its case forms are asked for) or many (the folder is read).
  for (const char* f : {"Data/ab.x", "Data/AB.x", "Data/Longname.txt", "Data/LONGNAME.txt"}) Touch(C(f));
  struct Case {
    const char* win;
    std::string host;
  } cases[] = {
      {"C:\\data\\report.txt", C("Data/Report.TXT")},        // existing name, other case
      {"C:\\DATA\\new.txt", C("Data/new.txt")},              // new file in a folded folder
      {"C:\\data\\Ab.X", C("Data/AB.x")},
      {"C:\\data\\longname.TXT", C("Data/LONGNAME.txt")},
      {"C:\\Missing\\Deeper\\X.txt", C("Missing/Deeper/X.txt")},  // new names keep their case
      {"C:\\給与\\表.csv", C(U8(u8"給与/表.csv"))},           // CP932 to UTF-8 on disk
      {"C:\\..\\..\\outside", C("outside")},                   // ".." cannot leave the drive
      {"Z:\\tmp", "/tmp"},
      {"C:\\ポータル商事\\表ソ", C(U8(u8"ポータル商事/表ソ"))},  // second bytes '|' and '\\'
  };
  for (const auto& c : cases) EXPECT_EQ(wp::ToHostPath(c.win), c.host) << c.win;

  SetLastError(0);
  EXPECT_EQ(wp::ToHostPath("Q:\\x"), "");  // unmapped drive
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(wp::ToHostPath("C:\\a<b"), "");
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  EXPECT_EQ(wp::ToHostPath("C:\\*.txt"), "");
  EXPECT_NE(wp::ToHostPath("C:\\*.txt", true), "");
  EXPECT_EQ(wp::ToHostPath("C:\\\x81"), "");  // a lone lead byte is not a name
}

TEST_F(PathsTest, ToWinPathRoundTrips) {
  Touch(C(U8(u8"給与/明細.txt")));
  EXPECT_EQ(wp::ToWinPath(C(U8(u8"給与/明細.txt"))), "C:\\給与\\明細.txt");
  EXPECT_EQ(wp::ToWinPath(C("")), "C:\\");
  EXPECT_EQ(wp::ToWinPath("/usr/bin"), "Z:\\usr\\bin");
  // A name without a CP932 form shows as '?'.
  EXPECT_EQ(wp::ToWinPath(C("a\xF0\x9F\x98\x80" "b")), "C:\\a?b");
}

TEST_F(PathsTest, CurrentDirectoryAndGetters) {
  char buf[MAX_PATH];
  EXPECT_FALSE(SetCurrentDirectory("C:\\nowhere"));
  std::filesystem::create_directories(C("Work"));
  ASSERT_TRUE(SetCurrentDirectory("c:\\work"));
  EXPECT_EQ(GetCurrentDirectory(MAX_PATH, buf), 7u);
  EXPECT_STREQ(buf, "C:\\work");
  // Too small: the size needed, terminator included.
  EXPECT_EQ(GetCurrentDirectory(4, buf), 8u);

  LPSTR part = nullptr;
  ASSERT_EQ(GetFullPathName("x\\y.txt", MAX_PATH, buf, &part), 15u);
  EXPECT_STREQ(buf, "C:\\work\\x\\y.txt");
  EXPECT_STREQ(part, "y.txt");

  ASSERT_GT(GetModuleFileName(nullptr, buf, MAX_PATH), 0u);
  EXPECT_STREQ(buf, "C:\\Program Files\\Wagemont\\ZAM2500.exe");
  EXPECT_EQ(GetModuleFileName(nullptr, buf, 5), 5u);
  EXPECT_STREQ(buf, "C:\\P");

  ASSERT_GT(GetTempPath(MAX_PATH, buf), 0u);
  EXPECT_STREQ(buf, "C:\\Temp\\");
  EXPECT_TRUE(std::filesystem::is_directory(C("Temp")));
}

}  // namespace
