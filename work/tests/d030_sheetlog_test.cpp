// The input-sheet log: its bytes (the id form, the -1 form, CR LF), the
// file in the data folder removed at a run's start, and the shell's open
// used to show it only when something was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "d030/ClD030Proc.h"
#include "d030/ClD030SheetLog.h"
#include "win/files.h"
#include "d030_fixture.h"
#include "win/paths.h"

using d030test::D030Db;

namespace {

class D030SheetLog : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    saved_ = ClD030SheetLog::s_open;
    ClD030SheetLog::s_open = [](const char* path) {
      opened_ = path;
      return 1;
    };
    opened_.clear();
  }
  void TearDown() override {
    ClD030SheetLog::s_open = saved_;
    D030Db::TearDown();
  }
  static std::string Host(const ClD030SheetLog& log) { return wp::ToHostPath(log.Path().c_str()); }
  int (*saved_)(const char*) = nullptr;
  static inline std::string opened_;
};

TEST_F(D030SheetLog, LinesInTheUsersFolderOwnerOnlyShownOnlyWhenWritten) {
  ClD030SheetLog log("D030SIN.TXT");
  ASSERT_EQ(log.Create(), 1);
  EXPECT_EQ(log.Path(), wp::DocumentsFolderWin() + "Wagemont\\D030SIN.TXT");
  EXPECT_TRUE(std::filesystem::exists(Host(log)));
  EXPECT_EQ(std::filesystem::status(Host(log)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the lines name employees";
  EXPECT_EQ(log.Remove(), 0);
  EXPECT_FALSE(std::filesystem::exists(Host(log))) << "a run starts without the last run's log";
  // Nothing written: nothing shown, no file.
  EXPECT_EQ(log.Show(), 1);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(log.Write(-31239, "入力シート出力", "社員が見つかりません。"), 1);
  EXPECT_EQ(log.Write(-1, "", "000001 山田"), 1);
  EXPECT_EQ(log.Write(31206, "取込", "完了"), 1);
  EXPECT_EQ(log.GetCount(), 3);
  EXPECT_EQ(d060test::Slurp(Host(log)), std::string("[-31239][入力シート出力] : 社員が見つかりません。\r\n"
                                                    "000001 山田\r\n"
                                                    "[031206][取込] : 完了\r\n"));
  EXPECT_EQ(log.Show(), 1);
  EXPECT_EQ(opened_, log.Path());
  // The next run removes it at its start.
  ClD030SheetLog next("D030SIN.TXT");
  ASSERT_EQ(next.Create(), 1);
  EXPECT_EQ(next.Remove(), 0);
  EXPECT_FALSE(std::filesystem::exists(Host(next)));
  opened_.clear();
  EXPECT_EQ(next.Show(), 1);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(next.GetCount(), 0);
  // A line the disk refused is not counted.
  ClD030SheetLog full("D030SIN.TXT");
  ASSERT_EQ(full.Create(), 1);
  std::filesystem::remove(Host(full));
  std::filesystem::create_symlink("/dev/full", Host(full));
  EXPECT_EQ(full.Write(-1, "", "000001 山田"), 0);
  EXPECT_EQ(full.GetCount(), 0);
  std::filesystem::remove(Host(full));
}


// Every missing level made and existing ones skipped; a CP932
// trail byte 0x5C is no separator; a path longer than the old 256-byte
// buffers is made whole; a level that cannot be made (a name over the
// file system's limit) takes this call's levels away again.
TEST_F(D030SheetLog, FolderPathsAreMadeLevelByLevelAndUndoneOnFailure) {
  const std::string base = "C:\\ProgramData\\Wagemont\\";
  const std::string so = "\x83\x5c";  // ソ: its trail byte is a backslash
  const std::string deep = base + "out\\" + so + "表\\2024\\";
  ASSERT_EQ(ClD030Proc::CreateFolderPath(deep.c_str()), 1);
  EXPECT_TRUE(std::filesystem::is_directory(wp::ToHostPath(deep)));
  EXPECT_FALSE(std::filesystem::exists(wp::ToHostPath(base + "out\\\x83")));
  EXPECT_EQ(ClD030Proc::CreateFolderPath(deep.c_str()), 1) << "existing levels are skipped";
  std::string longPath = base + "long";
  while (longPath.size() < 300) longPath += "\\abcdefghij";
  ASSERT_EQ(ClD030Proc::CreateFolderPath(longPath.c_str()), 1);
  EXPECT_TRUE(std::filesystem::is_directory(wp::ToHostPath(longPath)));
  const std::string bad = base + "u1\\u2\\" + std::string(300, 'n') + "\\u3";
  EXPECT_EQ(ClD030Proc::CreateFolderPath(bad.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(wp::ToHostPath(base + "u1"))) << "the call's levels are removed";
  EXPECT_TRUE(std::filesystem::is_directory(wp::ToHostPath(base + "out"))) << "earlier folders stay";
}

}  // namespace
