// The import run on the real engine: day rows, blank days and month totals
// of the touched months, the month advance, range and far-future records,
// the result file, and a failure that leaves everything as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

#include "ClD060_2_Dlg.h"
#include "d060/ClD060Proc.h"
#include "D060Types.h"
#include "d060/D060Files.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "d060_fixture.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTextView.h"
#include "d060/procs/D060Procs.h"
#include "win/wnd.h"

using namespace d060test;

namespace {

class D060Run : public D060Db {
 protected:
  void SetUp() override {
    D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    d060::SetClock([] { return std::time_t(1714523400); });
    setenv("TZ", "UTC", 1);
    tzset();
    // The shell's opener: a script that notes what it was asked to show.
    bin_ = root_ / "fakebin";
    std::filesystem::create_directories(bin_);
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (root_ / "opened").string()
                                      << "\"\n";
    chmod((bin_ / "xdg-open").c_str(), 0755);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
    ASSERT_EQ(proc_.Init(), 0) << wmtest::Detail();
  }
  void TearDown() override {
    D060RegisterProceduresAgain();  // the ones a test replaced
    ClMsgMgr::Instance()->SetDtlMsg("");  // and the detail its failure left
    setenv("PATH", path_.c_str(), 1);
    // The openers started run on their own: let them finish before their
    // folder goes.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    d060::SetClock(nullptr);
    D060Db::TearDown();
  }
  // Work records of the fixed format: code, date, clock-in, clock-out.
  void Work(const std::vector<std::vector<const char*>>& rows) {
    d060::File f;
    ASSERT_TRUE(f.Open(CPath("timedata.dat").c_str(), 0x1000 | 0x0001));
    long line = 0;
    for (const auto& r : rows) {
      StD060TIMEDATA t{};
      t.LineNo = static_cast<int32_t>(++line);
      std::snprintf(t.Code, sizeof t.Code, "%s", r[0]);
      std::snprintf(t.Date, sizeof t.Date, "%s", r[1]);
      if (r.size() > 2) std::snprintf(t.GotoTime, 6, "%s", r[2]);
      if (r.size() > 3) std::snprintf(t.LeaveTime, 6, "%s", r[3]);
      f.Write(&t, sizeof t);
    }
  }
  void AddPair(const char* code, long shain) {
    StD060SHOUGOUINFO p{};
    std::snprintf(p.Code, sizeof p.Code, "%s", code);
    p.ShainID = static_cast<int32_t>(shain), p.WorkGroupID = 1;
    pairs_.push_back(p);
  }
  long Run(long format = 7, int mode = 0, const char* from = "", const char* to = "", int overwrite = 1) {
    ClD060_2_Dlg dlg(&proc_, &codes_, &shain_, &pairs_, CPath("timedata.dat").c_str(), "C:\\in\\tc.csv",
                     d060::kFormatName[format], format, nullptr);
    dlg.SetRange(mode, from, to);
    dlg.SetConditions(overwrite, 0);
    long r = dlg.ImportTimeCard();
    first_ = dlg.FirstDay(), last_ = dlg.LastDay();
    return r;
  }
  long Count(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_EQ(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql;
    int32_t v = -1;
    if (rows > 0) acr.GetRecordData(4, reinterpret_cast<char*>(&v), 1);
    return v;
  }
  StSKININFO Day(long shain, long ymd) {
    StSKININFO d{};
    d.ShainID = static_cast<int32_t>(shain), d.KinYMD = Ole(ymd);
    EXPECT_EQ(acr_->SearchSkinInfo(&d), 1) << shain << " " << ymd;
    return d;
  }
  long NewestMonth() {
    long a = 0, b = 0;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetTCYM(&a, &b), 0);
    return b;
  }
  std::string ResultPath() {
    CString folder;
    ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, folder);
    return Host(std::string(folder.GetString()) + "TCard_OK.txt");
  }
  // The opener runs on its own: wait a little for what it notes.
  std::string Opened(int ms = 3000) {
    std::string s;
    for (int t = 0; t < ms && (s = Slurp((root_ / "opened").string())).empty(); t += 50) usleep(50000);
    return s;
  }

  ClD060Proc proc_;
  d060::CodeList codes_;
  d060::ShainList shain_;
  d060::PairList pairs_;
  long first_ = 0, last_ = 0;
  std::filesystem::path bin_;
  std::string path_;
};

TEST_F(D060Run, DaysMonthsAndOneAdvanceForTwoEmployees) {
  Work({{"100", "2024/04/01", "8:30", "17:30"},
        {"200", "2024/04/26", "9:00", "18:00"},
        {"100", "2024/04/25", "8:00"},
        {"300", "2024/04/02", "8:00", "17:00"}});  // left unmatched: not imported, and the file says so
  AddPair("100", 1);
  AddPair("200", 2);
  StD060NOTSHOUGOUINFO unmatched{};
  std::snprintf(unmatched.Code, sizeof unmatched.Code, "%s", "300");
  codes_.push_back(unmatched);
  ASSERT_EQ(Run(), 0) << wmtest::Detail();
  StSKININFO d = Day(1, 20240401);
  EXPECT_EQ(+d.GotoTime, Hm(8, 30));
  EXPECT_EQ(+d.LeaveTime, Hm(17, 30));
  EXPECT_EQ(+d.StdID, 1);
  EXPECT_EQ(+d.LateTime, Hm(0, 30));
  EXPECT_EQ(+d.WorkTime, Hm(7, 30));
  EXPECT_EQ(Day(1, 20240425).LeaveTime, -1);
  EXPECT_EQ(Day(2, 20240426).GotoTime, Hm(9));
  // Blank days of the touched months and the months before them.
  EXPECT_EQ(Count("select count(*) from SKINT where SKINT_ShainID = 1"), 31 + 30 + 31);
  EXPECT_EQ(Day(1, 20240310).GotoTime, -1);
  EXPECT_EQ(Count("select count(*) from SKINT where SKINT_ShainID = 3"), 0);
  EXPECT_EQ(Count("select count(*) from SKNTT where SKNTT_ShainID = 1"), 2);  // 2024-04 and 2024-05
  EXPECT_EQ(Count("select SKNTT_WorkTime from SKNTT where SKNTT_ShainID = 1 and SKNTT_KinYM = 202404"), Hm(7, 30));
  // The month moved on once, after the first employee.
  long cur = 0, now = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetTCYM(&cur, &now), 0);
  EXPECT_EQ(cur, 202404);
  EXPECT_EQ(now, 202405);
  EXPECT_EQ(Count("select count(*) from CMPRT where CMPRT_Type = 3"), 2);
  EXPECT_EQ(Count("select CMPRT_ShainID from CMPRT where CMPRT_MatchCode1 = '200'"), 2);
  EXPECT_EQ(first_, 20240401);
  EXPECT_EQ(last_, 20240426);
  const std::string want = std::string("Wagemont  タイムカードデータ取り込み結果ファイル（2024/05/01 00:30）\r\n") +
                           "  取り込み形式：固定形式\r\n  取り込み元  ：C:\\in\\tc.csv\r\n" + std::string(89, '-') +
                           "\r\n[Line:1] [識別:100] [登録社員ID:000001] 正常に取り込みました。\r\n"
                           "[Line:3] [識別:100] [登録社員ID:000001] 退社時刻が未設定です。\r\n"
                           "[Line:2] [識別:200] [登録社員ID:000002] 正常に取り込みました。\r\n"
                           "[Line:4] [識別:300] [登録社員ID:000000] 社員と照合されていないため取り込みませんでした。\r\n"
                           "－以上－\r\n";
  EXPECT_EQ(U8(Slurp(ResultPath())), U8(want));
  EXPECT_NE(Opened().find("TCard_OK.txt"), std::string::npos);
}

// With 上書き off a day that holds a row keeps it, and the result file says
// it was skipped; a day without one is imported.
TEST_F(D060Run, DaysKeptWithoutOverwriteAreReportedAsSkipped) {
  Work({{"100", "2024/04/01", "8:30", "17:30"}, {"100", "2024/04/02", "9:00", "18:00"}});
  AddPair("100", 1);
  StSKININFO kept{};
  kept.ShainID = 1, kept.KinYMD = Ole(20240401), kept.StdID = 1, kept.GotoTime = Hm(7), kept.LeaveTime = Hm(16);
  ASSERT_EQ(acr_->InsertSkinInfo(&kept, 1), 0);
  ASSERT_EQ(Run(7, 0, "", "", 0), 0) << wmtest::Detail();
  EXPECT_EQ(Day(1, 20240401).GotoTime, Hm(7));
  EXPECT_EQ(Day(1, 20240402).GotoTime, Hm(9));
  const std::string want = std::string("Wagemont  タイムカードデータ取り込み結果ファイル（2024/05/01 00:30）\r\n") +
                           "  取り込み形式：固定形式\r\n  取り込み元  ：C:\\in\\tc.csv\r\n" + std::string(89, '-') +
                           "\r\n[Line:1] [識別:100] [登録社員ID:000001] "
                           "上書きしない設定のため、登録済みの日は取り込みませんでした。\r\n"
                           "[Line:2] [識別:100] [登録社員ID:000001] 正常に取り込みました。\r\n"
                           "－以上－\r\n";
  EXPECT_EQ(U8(Slurp(ResultPath())), U8(want));
}

TEST_F(D060Run, FarFutureRangeEdgesAndDaysLeftAlone) {
  // An Amano record two periods ahead: one line per stamp it holds.
  {
    d060::File f;
    ASSERT_TRUE(f.Open(CPath("timedata.dat").c_str(), 0x1000 | 0x0001));
    StD060TIMEDATA t{};
    std::snprintf(t.Code, sizeof t.Code, "0000001234");
    std::snprintf(t.Date, sizeof t.Date, "2024/06/01");
    t.GotoLineNo = 1, t.LeaveLineNo = 2, t.OutLineNo = 3, t.ReturnLineNo = 4;
    std::snprintf(t.GotoTime, 6, "8:00");
    f.Write(&t, sizeof t);
    for (const char* day : {"2024/04/01", "2024/04/02", "2024/04/03", "2024/04/04"}) {
      std::snprintf(t.Date, sizeof t.Date, "%s", day);
      t.GotoLineNo = 10, t.LeaveLineNo = 11, t.OutLineNo = t.ReturnLineNo = 0;
      std::snprintf(t.LeaveTime, 6, "17:00");
      f.Write(&t, sizeof t);
    }
  }
  AddPair("0000001234", 1);
  // 2024-04-03 already taken as paid leave: the stamps change nothing.
  StSKININFO leave{};
  leave.ShainID = 1, leave.KinYMD = Ole(20240403), leave.ReasonID = 22, leave.StdID = 1, leave.GotoTime = -1;
  ASSERT_EQ(acr_->InsertSkinInfo(&leave, 1), 0);
  ASSERT_EQ(Run(0, 1, "2024/04/02", "2024/04/03"), 0) << wmtest::Detail();
  const std::string out = Slurp(ResultPath());
  const char* head = "[識別:0000001234] [登録社員ID:000001] ";
  for (int line : {1, 2, 3, 4})
    EXPECT_NE(out.find("[Line:" + std::to_string(line) + "] " + head + "２ヶ月以上未来の打刻データは取り込みません。"),
              std::string::npos)
        << line;
  EXPECT_NE(out.find(std::string("[Line:10] ") + head + "打刻日が指定した取り込み範囲外です。"), std::string::npos);
  EXPECT_NE(out.find(std::string("[Line:10] ") + head + "休暇・欠勤の日のため取り込みませんでした。"),
            std::string::npos);
  EXPECT_EQ(Day(1, 20240402).GotoTime, Hm(8));
  EXPECT_EQ(Day(1, 20240403).GotoTime, -1);
  EXPECT_EQ(Day(1, 20240401).GotoTime, -1);  // out of range: a blank day only
  EXPECT_EQ(Day(1, 20240404).GotoTime, -1);
  EXPECT_EQ(first_, 20240402);
  EXPECT_EQ(last_, 20240403);
  EXPECT_EQ(NewestMonth(), 202404);
}

// The fixed format's pairing write fails for employee 3, as a database
// error would: the procedure is replaced by one that refuses that row.
void FailPairingOf(long shain) {
  wpdb::Procedure p;
  p.name = "kqel_sp_D060_InsertCMPRT";
  p.params = {"Type", "ShainID", "Code"};
  p.native = [shain](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
    if (a[1].i == shain) throw std::runtime_error("injected failure");
    ctx.Exec("DELETE FROM CMPRT WHERE CMPRT_Type = ? AND CMPRT_ShainID = ?", {a[0], a[1]});
    ctx.Exec("INSERT INTO CMPRT (CMPRT_Type, CMPRT_ShainID, CMPRT_MatchCode1, CMPRT_MatchCode2) VALUES (?, ?, ?, '')",
             {a[0], a[1], a[2]});
  };
  wpdb::RegisterProcedure(p);
}

// The progress bar goes with the work records over all pairs: read where
// each imported record asks for its group's closing day, it stood at 0 for
// the whole run.
TEST_F(D060Run, TheProgressBarMovesWithTheRecords) {
  Work({{"100", "2024/04/01", "8:30", "17:30"}, {"200", "2024/04/02", "9:00", "18:00"}});
  AddPair("100", 1);
  AddPair("200", 2);
  std::vector<long> seen;
  wpdb::RegisterNativeProcedure("kqel_sp_D060_GetTimeSimebi", {"GroupID"},
                                [&](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
                                  HWND bar = ::FindWindow("ZAMScaleDlg", nullptr);
                                  auto* scale = bar ? reinterpret_cast<ClScaleDlg*>(::GetWindowLongPtr(bar, GWLP_USERDATA))
                                                    : nullptr;
                                  seen.push_back(scale ? scale->GetPos() : -1);
                                  ctx.Return({"SGRPT_WorkCloseDay"},
                                             ctx.Query("SELECT SGRPT_WorkCloseDay FROM SGRPT WHERE SGRPT_GroupID = ?", {a[0]}));
                                });
  ASSERT_EQ(Run(), 0) << wmtest::Detail();
  // Two pairs over two records: record 0 of the first pair at 0 %, record
  // 1 of the second at (1 * 2 + 1) * 100 / 4 = 75 % (a record may ask more
  // than once).
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen, (std::vector<long>{0, 75}));
}

// Where the desktop has no program for text files, the result file is
// shown in the program's own view and the import ends well, where it
// reported -31405 after a complete import and showed nothing.
TEST_F(D060Run, TheResultShowsInTheProgramsOwnViewWithoutATextViewer) {
  std::ofstream(bin_ / "xdg-mime") << "#!/bin/sh\nexit 0\n";  // no default for text/plain
  chmod((bin_ / "xdg-mime").c_str(), 0755);
  Work({{"100", "2024/04/01", "8:30", "17:30"}});
  AddPair("100", 1);
  ASSERT_EQ(Run(), 0) << wmtest::Detail();
  EXPECT_EQ(Opened(300), "") << "the desktop's opener was asked";
  HWND view = ::FindWindow(ClTextView::kClass, "TCard_OK.txt");
  ASSERT_NE(view, nullptr) << "no text view";
  HWND edit = ::GetWindow(view, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  std::string shown(size_t(::GetWindowTextLength(edit)) + 1, '\0');
  shown.resize(size_t(::GetWindowText(edit, shown.data(), int(shown.size()))));
  EXPECT_EQ(shown, Slurp(ResultPath()));
  EXPECT_NE(shown.find("[Line:1] [識別:100] [登録社員ID:000001] 正常に取り込みました。"), std::string::npos);
  ::DestroyWindow(view);
  std::filesystem::remove(bin_ / "xdg-mime");
}

TEST_F(D060Run, AFailureAtTheThirdPairLeavesEverythingAsBefore) {
  Work({{"100", "2024/04/25", "8:30", "17:30"}, {"200", "2024/04/02", "9:00", "18:00"},
        {"300", "2024/04/03", "8:00", "17:00"}, {"100", "2024/04/01", "8:30", "17:30"}});
  Pair(3, 9, "999", "");  // an earlier pairing of the kind
  StSKININFO old{};
  old.ShainID = 1, old.KinYMD = Ole(20240401), old.StdID = 1, old.GotoTime = Hm(7), old.LeaveTime = Hm(16);
  ASSERT_EQ(acr_->InsertSkinInfo(&old, 1), 0);
  AddPair("100", 1);
  AddPair("200", 2);
  AddPair("300", 3);
  FailPairingOf(3);
  EXPECT_LT(Run(), 0);
  // The first pair was written, its month advanced, the second written:
  // all of it is gone again.
  EXPECT_EQ(Count("select count(*) from SKINT"), 1);
  EXPECT_EQ(Day(1, 20240401).GotoTime, Hm(7));
  EXPECT_EQ(Count("select count(*) from SKNTT"), 0);
  EXPECT_EQ(Count("select count(*) from CMPRT"), 1);
  EXPECT_EQ(Count("select CMPRT_ShainID from CMPRT"), 9);
  EXPECT_EQ(NewestMonth(), 202404);
  EXPECT_EQ(Opened(500), "");
  const std::string out = Slurp(ResultPath());
  EXPECT_NE(out.find("[Line:3] [識別:300] [登録社員ID:000003] 正常に取り込みました。\r\n取り込みを中止しました。\r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("－以上－"), std::string::npos);
}

TEST_F(D060Run, EveryRunStartsAfresh) {
  // A run that failed after a next-period record but before the advance
  // must not advance the month in the next run.
  Work({{"300", "2024/04/25", "8:00", "17:00"}, {"200", "2024/04/02", "9:00", "18:00"}});
  AddPair("300", 3);
  FailPairingOf(3);
  EXPECT_LT(Run(), 0);
  pairs_.clear();
  AddPair("200", 2);
  ASSERT_EQ(Run(), 0) << wmtest::Detail();
  EXPECT_EQ(NewestMonth(), 202404);
  EXPECT_EQ(Day(2, 20240402).GotoTime, Hm(9));
  EXPECT_EQ(Count("select count(*) from CMPRT"), 1);
  EXPECT_NE(Slurp(ResultPath()).find("－以上－"), std::string::npos);
}

TEST_F(D060Run, AMissingWorkFileStopsTheRun) {
  AddPair("100", 1);
  ClD060_2_Dlg dlg(&proc_, &codes_, &shain_, &pairs_, CPath("gone.dat").c_str(), "C:\\in\\tc.csv", "固定形式", 7,
                   nullptr);
  EXPECT_EQ(dlg.ImportTimeCard(), -31409);
  EXPECT_EQ(Opened(500), "");
}

}  // namespace
