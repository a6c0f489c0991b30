// The transfer of the month's totals to payroll on the real engine: the
// rules of the TIMET row, the log rows, the result file's bytes and a
// failure that leaves everything as it was.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "d070_fixture.h"
#include "win/paths.h"

namespace {

using d070test::D070Db;
using d070test::Hm;

class D070Transfer : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    setenv("TZ", "UTC", 1);
    tzset();
    ClD070Proc::SetClock([] { return 1715333400LL; });  // 2024-05-10 09:30 UTC
    bin_ = root_ / "fakebin";
    std::filesystem::create_directories(bin_);
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (root_ / "opened").string()
                                      << "\"\n";
    chmod((bin_ / "xdg-open").c_str(), 0755);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
    for (long e : {1, 2, 3}) Total(e, 202404, 20240321, 20240420);
    Exec("UPDATE SKNTT SET SKNTT_ShugyodayCount = 2100, SKNTT_WorkdayCount = 2000, SKNTT_AbsencedayCount = 100, "
         "SKNTT_PaidHolidayCount = 50, SKNTT_SpecialHolidayCount = 25, SKNTT_WorkHolidayCount = 10, "
         "SKNTT_ExtraHolidayCount = 5, SKNTT_WorkLegalHolidayCount = 3, SKNTT_LateCount = 200, "
         "SKNTT_EarlyCount = 100, SKNTT_WorkTime = 960000, SKNTT_LateTime = 3000, SKNTT_EarlyTime = 2000, "
         "SKNTT_OverworkTime = 60000, SKNTT_PaidHolidayTime = 48000, SKNTT_SubstitutionHolidayTime = 0");
    Exec("UPDATE SHEDT SET SHEDT_BasepayType = 1, SHEDT_ShugyoType = 1");
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    ClD070Proc::SetClock(nullptr);
    D070Db::TearDown();
  }
  long Run(StD070TRANSDATA t, long current = 0) {
    long status = 1;
    long r = Proc().TransferTimeCard(nullptr, current, t, &status);
    EXPECT_EQ(status, 0);
    return r;
  }
  std::string File() {
    char path[MAX_PATH];
    EXPECT_EQ(Proc().GetTransResultPath(path), 0);
    return d060test::Slurp(wp::ToHostPath(path));
  }
  int32_t Time(const char* column, long shain = 1) {
    return Int(std::string("SELECT TIMET_") + column + " FROM TIMET WHERE TIMET_ShainID = " + std::to_string(shain));
  }
  void Pzan(long ym, long shain, long day, long acq2) {
    Exec("INSERT INTO PZANT (PZANT_PayYM, PZANT_ShainID, PZANT_SubstitutionDay, PZANT_AcquisitionDay2) VALUES (" +
         std::to_string(ym) + ", " + std::to_string(shain) + ", " + std::to_string(day) + ", " +
         std::to_string(acq2) + ")");
  }
  std::filesystem::path bin_;
  std::string path_;
};

const StD070TRANSDATA kOne{202404, 202404, 202404, 1, 1, 0};

std::string Head(const char* mode = "上書きする", const char* match = "[社員コード]") {
  return std::string("Wagemont タイムカードデータ転送結果ファイル（2024/05/10 09:30）\r\n"
                     "転送先給与年月：2024/04  最新給与年月：2024/04\r\n") +
         "転送社員条件：" + match + "  更新モード：" + mode + "\r\n" + std::string(65, '-') + "\r\n";
}

TEST_F(D070Transfer, RowRulesOfTheAttendanceRow) {
  struct Case {
    const char* name;
    std::string setup;
    const char* column;
    int32_t expected;
  } cases[] = {
      {"plain", "", "WorkTime", 960000},
      {"chiso", "", "ChisoCount", 300},
      {"count cap", "UPDATE SKNTT SET SKNTT_LateCount = 10000, SKNTT_EarlyCount = 5000", "ChisoCount", 9900},
      {"time cap", "UPDATE SKNTT SET SKNTT_LateTime = 3000000, SKNTT_EarlyTime = 2000000", "ChisoTime", 4463900},
      {"daily wage", "UPDATE SHEDT SET SHEDT_BasepayType = 4", "AbsencedayCount", 0},
      {"daily wage keeps chiso", "UPDATE SHEDT SET SHEDT_BasepayType = 4", "ChisoCount", 300},
      {"hourly", "UPDATE SHEDT SET SHEDT_BasepayType = 8", "ChisoTime", 0},
      {"hourly count", "UPDATE SHEDT SET SHEDT_BasepayType = 8", "ChisoCount", 0},
      {"leave 2 keeps scheduled days", "UPDATE SHEDT SET SHEDT_ShugyoType = 2", "ShugyodayCount", 2100},
      {"leave 2", "UPDATE SHEDT SET SHEDT_ShugyoType = 2", "WorkTime", 0},
      {"leave 4 from the pay header",
       "INSERT INTO PHEDT (PHEDT_PayYM, PHEDT_ShainID, PHEDT_BasepayType, PHEDT_ShugyoType) VALUES (202404, 1, 1, 4)",
       "WorkdayCount", 0},
      {"pay header over master",
       "INSERT INTO PHEDT (PHEDT_PayYM, PHEDT_ShainID, PHEDT_BasepayType, PHEDT_ShugyoType) VALUES (202404, 1, 1, 1);"
       "UPDATE SHEDT SET SHEDT_ShugyoType = 2",
       "WorkTime", 960000},
      {"paid hours", "", "PaidHolidayTime", 48000},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM TIMET");
    Exec("DELETE FROM PHEDT");
    Exec("UPDATE SHEDT SET SHEDT_BasepayType = 1, SHEDT_ShugyoType = 1");
    Exec("UPDATE SKNTT SET SKNTT_LateCount = 200, SKNTT_EarlyCount = 100, SKNTT_LateTime = 3000, "
         "SKNTT_EarlyTime = 2000");
    size_t from = 0;
    for (size_t p; !c.setup.empty() && from <= c.setup.size(); from = p + 1) {
      p = c.setup.find(';', from);
      if (p == std::string::npos) p = c.setup.size();
      Exec(c.setup.substr(from, p - from));
    }
    ASSERT_EQ(Run(kOne), 0) << c.name << wmtest::Detail();
    EXPECT_EQ(Time(c.column), c.expected) << c.name;
    EXPECT_EQ(Time("PayYM"), 202404) << c.name;
  }
}

TEST_F(D070Transfer, OverwriteModesAndTheLog) {
  StD070TRANSDATA keep = kOne;
  keep.NoOverwrite = 1;
  Exec("INSERT INTO TIMET (TIMET_ShainID, TIMET_PayYM, TIMET_WorkTime) VALUES (1, 202404, 5)");
  ASSERT_EQ(Run(keep), 0);
  EXPECT_EQ(Time("WorkTime"), 5);
  EXPECT_EQ(File(), Head("上書きしない") +
                        "[Line:0001][社員ID：000001][氏名：山田太郎]既に同じ給与年月のタイムカードデータが転送済みです。\r\n"
                        "\r\n-以上-\r\n");
  EXPECT_EQ(Int("SELECT TRANT_ResultType * 10 + TRANT_UpdateMode FROM TRANT WHERE TRANT_ShainID = 1"), 11);
  // Another month's row is no transfer of this month: it is replaced.
  Exec("UPDATE TIMET SET TIMET_PayYM = 202403");
  ASSERT_EQ(Run(keep), 0);
  EXPECT_EQ(Time("WorkTime"), 960000);
  Exec("UPDATE TIMET SET TIMET_WorkTime = 5");
  ASSERT_EQ(Run(kOne), 0);
  EXPECT_EQ(Time("WorkTime"), 960000);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TIMET"), 1);
  // One log row per employee and month: the last run's.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TRANT"), 1);
  EXPECT_EQ(Int("SELECT TRANT_ResultType * 10 + TRANT_UpdateMode FROM TRANT"), 0);
  EXPECT_EQ(Int("SELECT TRANT_TargetPayYM FROM TRANT"), 202404);
  EXPECT_NE(d060test::Slurp((root_ / "logs" / "operation.log").string()).find("\t14070\t36407\t"),
            std::string::npos);
}

TEST_F(D070Transfer, MatchingTargetsAndTheResultFile) {
  // Target 1 writes the one employee at the index, numbered by position.
  ASSERT_EQ(Run(kOne, 1), 0);
  EXPECT_EQ(File(), Head() + "[Line:0002][社員ID：000002][氏名：佐藤花子]正常に転送しました。\r\n\r\n-以上-\r\n");
  EXPECT_EQ(Ints("SELECT TIMET_ShainID FROM TIMET"), (std::vector<int32_t>{2}));
  // All employees by name; employee 3 left the master after the list was read.
  ASSERT_EQ(Proc().GetStaffCount(), 3);
  Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID = 3");
  StD070TRANSDATA all = kOne;
  all.Target = 0, all.Matching = 2;
  ASSERT_EQ(Run(all), 0);
  EXPECT_EQ(File(), Head("上書きする", "[氏名]") +
                        "[Line:0001][社員ID：000001][氏名：山田太郎]正常に転送しました。\r\n"
                        "[Line:0002][社員ID：000002][氏名：佐藤花子]正常に転送しました。\r\n"
                        "[Line:0003][社員ID：000003][氏名：鈴木一郎]転送先に社員条件を満たす社員が存在しませんでした。\r\n"
                        "\r\n-以上-\r\n");
  EXPECT_EQ(Int("SELECT TRANT_ResultType FROM TRANT WHERE TRANT_ShainID = 3"), 1);
  all.Matching = 3;
  ASSERT_EQ(Run(all), 0);
  EXPECT_NE(File().find("転送社員条件：[社員コード][氏名]"), std::string::npos);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TIMET"), 2);
  // The shell's opener runs on its own: give it a moment.
  for (int i = 0; i < 100 && !std::filesystem::exists(root_ / "opened"); ++i) usleep(30000);
  EXPECT_TRUE(std::filesystem::exists(root_ / "opened"));
  // A destination month that is no month is refused before anything is written.
  Exec("DELETE FROM TIMET");
  Exec("DELETE FROM TRANT");
  StD070TRANSDATA none = kOne;
  none.DestPayYM = -1;
  long status = 0;
  EXPECT_EQ(Proc().TransferTimeCard(nullptr, 0, none, &status), -10007);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TIMET") + Int("SELECT COUNT(*) FROM TRANT"), 0);
  EXPECT_EQ(Proc().TransferTimeCard(nullptr, 0, kOne, nullptr), -10007);
}

TEST_F(D070Transfer, SubstituteLeaveOverWhatIsAvailableGoesAsZeroWithANote) {
  Exec("UPDATE SKNTT SET SKNTT_SubstitutionHolidayTime = 100 WHERE SKNTT_ShainID = 1");
  Pzan(202402, 1, 30, 0);
  Pzan(202403, 1, 40, 20);  // 30 + 40 - 20 = 50 available
  EXPECT_EQ(Proc().IsSubstitutionOver(1, 202404, 100), 1);
  EXPECT_EQ(Proc().IsSubstitutionOver(1, 202404, 50), 0);
  EXPECT_EQ(Proc().IsSubstitutionOver(2, 202404, 1), 1);  // nothing available
  ASSERT_EQ(Run(kOne), 0);
  EXPECT_EQ(Time("SubstitutionHolidayTime"), 0);
  const std::string line = "[Line:0001][社員ID：000001][氏名：山田太郎]正常に転送しました。";
  // The last "]" is at byte 42 (a trail byte of the message is one too).
  EXPECT_EQ(File(), Head() + line + "\r\n" + std::string(43, ' ') +
                        "代替休暇取得が代替休暇対象日数を上回るため取得日数を「0」日として転送しました。\r\n\r\n-以上-\r\n");
  Exec("UPDATE PZANT SET PZANT_SubstitutionDay = 90 WHERE PZANT_PayYM = 202403");
  ASSERT_EQ(Run(kOne), 0);
  EXPECT_EQ(Time("SubstitutionHolidayTime"), 100);
}

TEST_F(D070Transfer, AFailureLeavesPayrollAndTheLogAsTheyWere) {
  Exec("INSERT INTO TIMET (TIMET_ShainID, TIMET_PayYM, TIMET_WorkTime) VALUES (1, 202312, 7)");
  // The log row cannot be written: after employee 1's payroll row.
  Exec("ALTER TABLE TRANT RENAME TO TRANT_AWAY");
  StD070TRANSDATA all = kOne;
  all.Target = 0;
  long status = 0;
  EXPECT_LT(Proc().TransferTimeCard(nullptr, 0, all, &status), 0);
  EXPECT_EQ(Ints("SELECT TIMET_WorkTime FROM TIMET"), (std::vector<int32_t>{7}));
  Exec("ALTER TABLE TRANT_AWAY RENAME TO TRANT");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TRANT"), 0);
  const std::string file = File();
  EXPECT_EQ(file.find("正常に転送しました。"), std::string::npos) << d060test::U8(file);
  EXPECT_EQ(file.rfind("転送を中止しました。\r\n"), file.size() - std::string("転送を中止しました。\r\n").size());
  EXPECT_EQ(file.compare(0, Head().size(), Head()), 0);
  EXPECT_EQ(file.find("-以上-"), std::string::npos);
}

}  // namespace
