// The calendar's settings dialogs driven headless on the real engine: the
// default week and what a cancel leaves, given dates added, refused and
// deleted, the week applied to the year on 設定, a failed add that rolls the
// dialog back and reloads its list, the count error, and their look.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ClD010Dlg.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "d010/ClD010Access.h"
#include "d010/ClD010Proc.h"
#include "d010/res/D010_res.h"
#include "d060_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"

namespace {

class D010Dialogs : public d060test::D060Db {
 protected:
  void SetUp() override {
    d060test::D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("D010Dialogs");
    (void)app;
    ::GetDesktopWindow();
    ClMsgMgr::Instance()->GetMsgString(-31100, nullptr, nullptr, 1);  // no detail left from before
    ClGyomuMgr::Instance()->GetGengou(&gengou_);
    ClGyomuMgr::Instance()->SetGengou(1);  // western years
    ASSERT_EQ(proc_.Init(), 0);
    ASSERT_EQ(proc_.LoadGroups(), 1);
    // The year's days as the calendar makes them, weekdays included.
    Sql("DELETE FROM GCALT");
    ASSERT_EQ(proc_.EnsureYear(2024), 0);
    ASSERT_EQ(proc_.GetGroup(0, &group_), 0);
    group_.CalYM = 202404;
    ASSERT_EQ(proc_.GetStandards(1, stds_, 15), 15);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetGengou(gengou_);
    d060test::D060Db::TearDown();
  }
  INT_PTR Run(std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClD010Dlg dlg;
    dlg.SetProc(&proc_);
    dlg.SetGroup(&group_);
    dlg.SetStandards(stds_);
    return dlg.DoModal();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  // The list's rows as "month|day|name|standard".
  static std::vector<std::string> Rows(HWND d) {
    std::vector<std::string> v;
    HWND l = GetDlgItem(d, IDC_D010_LIST);
    const int n = static_cast<int>(SendMessage(l, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string row;
      for (int c = 0; c < 4; ++c) {
        char buf[64] = {};
        LVITEM it{};
        it.iSubItem = c, it.pszText = buf, it.cchTextMax = sizeof buf;
        SendMessage(l, LVM_GETITEMTEXT, i, reinterpret_cast<LPARAM>(&it));
        row += (c ? "|" : "") + std::string(buf);
      }
      v.push_back(row);
    }
    return v;
  }
  static int Count(HWND d, int id) { return static_cast<int>(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0)); }
  static void Pick(HWND d, int id, int at) {
    SendDlgItemMessage(d, id, CB_SETCURSEL, at, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  // The day dialog's steps for one date: month, day, name, standard entry.
  void AddDate(int month, int day, const char* name, int std) {
    drv_.OnIdle([=] {
      HWND d = GetActiveWindow();
      Pick(d, IDC_D010_MONTH, month - 1);
      Pick(d, IDC_D010_DAYS, day - 1);
      SetDlgItemText(d, IDC_D010_NAME, name);
      Pick(d, IDC_D010_STD, std);
      drv_.Key(VK_F12);
    });
  }
  long Week(StD010WEEK* w) { return proc_.Access()->GetWeekStandards(w, 1, 2024, 0); }
  std::vector<StD010SPDATE> Dates() {
    std::vector<StD010SPDATE> v;
    EXPECT_GE(proc_.GetSpDates(&v, 1, 20240101, 20241231, 0), 0);
    return v;
  }
  long DayStd(long ymd) {
    StD010DAY d{};
    EXPECT_EQ(proc_.GetDayOne(1, ymd, &d), 1) << ymd;
    return d.StdID;
  }
  long OpenTransactions() {
    long n = -1;
    EXPECT_GE(proc_.Access()->GetTransCount(1, &n), 0);
    return n;
  }
  void Sql(const char* sql) { conn_[1]->Execute(sql); }
  WmTestDriver drv_;
  long gengou_ = 0;
  ClD010Proc proc_;
  StD010GROUP group_{};
  StD010STD stds_[15]{};
};

TEST_F(D010Dialogs, ANewYearOpensWithTheDefaultWeekAndCancelStoresNothing) {
  EXPECT_EQ(Run({[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_D010_GROUP), "本社");
              EXPECT_EQ(Text(d, IDC_D010_YEAR), "2024年");
              EXPECT_EQ(Text(d, IDC_D010_SUN), "基準2");
              for (int id = IDC_D010_SUN + 1; id <= IDC_D010_SAT; ++id) EXPECT_EQ(Text(d, id), "通常") << id;
              EXPECT_EQ(Count(d, IDC_D010_SUN), 15);
              // Stored inside the dialog's transaction.
              StD010WEEK w{};
              EXPECT_EQ(Week(&w), 1);
              EXPECT_GT(OpenTransactions(), 0);
              EXPECT_EQ(Rows(d), std::vector<std::string>{"|||"});
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_D010_CHANGE)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_D010_DELETE)));
              drv_.Key(VK_F4);  // nothing to delete: no question
              drv_.Key(VK_F2);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  EXPECT_TRUE(Boxes().empty());
  StD010WEEK w{};
  EXPECT_EQ(Week(&w), 0);
  EXPECT_EQ(OpenTransactions(), 0);
}

TEST_F(D010Dialogs, GivenDatesAndTheWeekAreAppliedToTheYearOnSet) {
  drv_.AnswerMessageBox(IDOK);   // -31100
  drv_.AnswerMessageBox(IDOK);   // -31102
  drv_.AnswerMessageBox(IDYES);  // 31100
  drv_.OnIdle([&] { drv_.Key(VK_F3); });
  drv_.OnIdle([&] {
    HWND day = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(day), "カレンダー設定 特定日付追加");
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(day, IDC_D010_MONTH));
    EXPECT_EQ(Text(day, IDC_D010_STD), "基準2");  // a new date starts with standard 2
    Pick(day, IDC_D010_MONTH, 1);
    EXPECT_EQ(Count(day, IDC_D010_DAYS), 29);  // 2024 is a leap year
    Pick(day, IDC_D010_DAYS, 28);
    Pick(day, IDC_D010_MONTH, 0);
    EXPECT_EQ(Count(day, IDC_D010_DAYS), 31);
    EXPECT_EQ(Text(day, IDC_D010_DAYS), " 1日");
  });
  AddDate(4, 29, "昭和の日", 2);
  drv_.OnIdle([&] {
    EXPECT_EQ(Rows(GetActiveWindow()), std::vector<std::string>{" 4|29|昭和の日|基準3"});
    drv_.Key(VK_F3);
  });
  AddDate(4, 29, "again", 0);  // the group has that date
  drv_.OnIdle([&] {
    HWND day = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(day, IDC_D010_MONTH));
  });
  AddDate(5, 3, "", 3);  // no name
  drv_.OnIdle([&] {
    HWND day = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(day, IDC_D010_NAME));
    SetDlgItemText(day, IDC_D010_NAME, "  ");  // spaces are a name
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (std::vector<std::string>{" 4|29|昭和の日|基準3", " 5| 3|  |基準4"}));
    Pick(d, IDC_D010_SUN, 4);
    drv_.Key(VK_F12);
  });
  ClD010Dlg dlg;
  dlg.SetProc(&proc_);
  dlg.SetGroup(&group_);
  dlg.SetStandards(stds_);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "指定した日付は既に登録されています。\n日付の設定を見直してください。",
                         "日付名称が入力されていません。",
                         "指定した就業基準をカレンダーに設定します。\nよろしいですか？\n「はい」を選択すると設定内容を就業"
                         "カレンダーに反映してダイアログを閉じます。\n（設定対象年のカレンダーは全て設定した内容で上書き"
                         "されます）\n「いいえ」を選択すると設定内容を就業カレンダーに反映せずにダイアログを閉じます。"}));
  StD010WEEK w{};
  ASSERT_EQ(Week(&w), 1);
  EXPECT_EQ(w.Std[0], 5);
  EXPECT_EQ(w.Std[1], 1);
  // 2024-04-07 Sunday, 04-08 Monday; the given dates win over their weekday.
  struct Case {
    long ymd, std;
  } cases[] = {{20240407, 5}, {20240408, 1}, {20240429, 3}, {20240503, 4}, {20240505, 5}};
  for (const Case& c : cases) EXPECT_EQ(DayStd(c.ymd), c.std) << c.ymd;
  EXPECT_EQ(Dates().size(), 2u);
  EXPECT_EQ(OpenTransactions(), 0);
}

TEST_F(D010Dialogs, DeletesResetTheDayAndACancelUndoesThem) {
  ASSERT_EQ(proc_.SaveWeek(StD010WEEK{1, 2024, {2, 1, 1, 1, 1, 1, 1}}), 0);
  StD010SPDATE a{1, d060test::Ole(20240429), "昭和の日", 3, ""}, b{1, d060test::Ole(20240601), "O'Brien", 4, ""};
  ASSERT_EQ(proc_.AddSpDate(a), 0);
  ASSERT_EQ(proc_.AddSpDate(b), 0);
  ASSERT_EQ(proc_.Access()->SetDayStandard(1, 20240429, 3, "基準3"), 0);
  ASSERT_EQ(proc_.Access()->SetDayStandard(1, 20240601, 4, "基準4"), 0);
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(Run({[&](HWND d) {
                   EXPECT_EQ(Rows(d), (std::vector<std::string>{" 4|29|昭和の日|基準3", " 6| 1|O'Brien|基準4"}));
                   wmtest::ExpectSnapshot(d, "work", "d010_settings", 0.01);
                   drv_.Key(VK_F4);  // No keeps the date
                 },
                 [&](HWND d) {
                   EXPECT_EQ(Rows(d).size(), 2u);
                   drv_.Key(VK_F4);
                 },
                 [&](HWND d) {
                   // 2024-04-29 is a Monday: back to the week's standard 1.
                   EXPECT_EQ(Rows(d), std::vector<std::string>{" 6| 1|O'Brien|基準4"});
                   EXPECT_EQ(DayStd(20240429), 1);
                   drv_.Key(VK_F4);
                 },
                 [&](HWND d) {
                   EXPECT_EQ(Rows(d), std::vector<std::string>{"|||"});
                   EXPECT_EQ(DayStd(20240601), 1);
                   drv_.Key(VK_ESCAPE);
                 }}),
            IDCANCEL);
  EXPECT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Dates().size(), 2u);
  EXPECT_EQ(DayStd(20240429), 3);
  EXPECT_EQ(DayStd(20240601), 4);
}

TEST_F(D010Dialogs, AFailedAddRollsTheDialogBackAndReloadsItsList) {
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDNO);  // 31100: keep the calendar as it is
  drv_.OnIdle([&] { drv_.Key(VK_F3); });
  AddDate(7, 1, "ok", 0);
  drv_.OnIdle([&] {
    EXPECT_EQ(Rows(GetActiveWindow()).size(), 1u);
    // Given dates can still be read but no more written, inside the
    // dialog's transaction (the roll-back takes this back too).
    ASSERT_EQ(wmtest::RefuseWrites("SGSDT"), 0);
    drv_.Key(VK_F3);
  });
  AddDate(7, 2, "bad", 0);
  drv_.OnIdle([&] {
    // The first add went with the roll-back: the list shows what is stored.
    EXPECT_EQ(Rows(GetActiveWindow()), std::vector<std::string>{"|||"});
    EXPECT_GT(OpenTransactions(), 0);
    drv_.Key(VK_F3);
  });
  AddDate(7, 3, "c", 1);
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  ClD010Dlg dlg;
  dlg.SetProc(&proc_);
  dlg.SetGroup(&group_);
  dlg.SetStandards(stds_);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].find("refused"), std::string::npos) << Boxes()[0];
  const std::vector<StD010SPDATE> dates = Dates();
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_STREQ(dates[0].DateName, "c");
  StD010WEEK w{};
  EXPECT_EQ(Week(&w), 1);
  EXPECT_EQ(OpenTransactions(), 0);
}

TEST_F(D010Dialogs, TheDateDialogChangesANameAndShowsACountErrorAsItself) {
  StD010SPDATE row{1, d060test::Ole(20240820), "創立記念日", 99, ""};
  drv_.OnIdle([&] {
    HWND day = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(day), "カレンダー設定 特定日付変更");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(day, IDC_D010_MONTH)));
    EXPECT_EQ(Text(day, IDC_D010_MONTH), " 8月");
    EXPECT_EQ(Text(day, IDC_D010_DAYS), "20日");
    EXPECT_EQ(Text(day, IDC_D010_STD), "通常");  // 99 is no standard of the group
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(day, IDC_D010_NAME));
    wmtest::ExpectSnapshot(day, "work", "d010_day", 0.01);
    SetDlgItemText(day, IDC_D010_NAME, "記念日");
    drv_.Key(VK_F12);
  });
  ClD010DayDlg change(2);
  change.SetRecord(&row, 2024);
  change.SetStandards(stds_);
  change.SetProc(&proc_);
  ASSERT_EQ(change.DoModal(), IDOK);
  change.GetRecord(&row);
  EXPECT_STREQ(row.DateName, "記念日");
  EXPECT_EQ(+row.StdID, 1);
  EXPECT_EQ(ClD010Proc::DateToYmd(row.SetDate), 20240820);
  // A count that fails shows the database's error, not "already registered".
  drv_.AnswerMessageBox(IDOK);
  drv_.OnIdle([&] {
    Sql("ALTER TABLE SGSDT RENAME TO SGSDT_D010");
    SetDlgItemText(GetActiveWindow(), IDC_D010_NAME, "x");
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    Sql("ALTER TABLE SGSDT_D010 RENAME TO SGSDT");
    drv_.Key(VK_ESCAPE);
  });
  StD010SPDATE fresh{1, 0, "", 0, ""};
  ClD010DayDlg add(1);
  add.SetRecord(&fresh, 2024);
  add.SetStandards(stds_);
  add.SetProc(&proc_);
  EXPECT_EQ(add.DoModal(), IDCANCEL);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].find("指定した日付は既に登録されています。"), std::string::npos) << Boxes()[0];
}

}  // namespace
