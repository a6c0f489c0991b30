// The overtime entry dialog 10153 driven headless on a company database:
// the field checks, the whole check with its focus, typing a time into the
// grid and saving it, the grid's keys, a failed save that keeps the dialog
// open, and its look.
#include <functional>

#include "../res/ZAMBKYO_res.h"
#include "ClPayZanTimeDlg.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "zantime_fixture.h"

namespace {

using zantest::Dtl;
using zantest::kHour;

// Each row hands one text to a static check of the dialog. The check gets the string by reference
// and rewrites it to its normal form, so both the return code and the changed text are tested. The
// same input can mean different things: "1.25" becomes 1:25 as a time, where the point stands for
// the colon, but stays 1.25 as money.
TEST(ZanTimeChecks, FieldsAreCheckedAndNormalised) {
  struct Case {
    long (*check)(CString&);
    const char* in;
    // 0 accepts the text. For days, -10814 refuses a malformed value or one off the half-day step,
    // such as 2.25, while 31.50 is a proper half step above 31 and gets -10815. An empty text has
    // its own code in each check: -10813 for days, -10812 for time, -10811 for money.
    long result;
    const char* out;  // the normal form when accepted
  } cases[] = {
      {ClPayZanTimeDlg::CheckDay, "0.5", 0, "0.50"},
      {ClPayZanTimeDlg::CheckDay, "31", 0, "31.00"},
      {ClPayZanTimeDlg::CheckDay, " 1.50 ", 0, "1.50"},
      {ClPayZanTimeDlg::CheckDay, "2.25", -10814, nullptr},
      {ClPayZanTimeDlg::CheckDay, "31.50", -10815, nullptr},
      {ClPayZanTimeDlg::CheckDay, "", -10813, nullptr},
      {ClPayZanTimeDlg::CheckDay, "-1", -10814, nullptr},
      {ClPayZanTimeDlg::CheckDay, "1,0", -10814, nullptr},
      {ClPayZanTimeDlg::CheckTime, "10:30", 0, "10:30"},
      {ClPayZanTimeDlg::CheckTime, "1.25", 0, "1:25"},
      {ClPayZanTimeDlg::CheckTime, "744:00", 0, "744:00"},
      {ClPayZanTimeDlg::CheckTime, "744:01", -10814, nullptr},
      {ClPayZanTimeDlg::CheckTime, "1:60", -10814, nullptr},
      {ClPayZanTimeDlg::CheckTime, "abc", -10814, nullptr},
      {ClPayZanTimeDlg::CheckTime, "", -10812, nullptr},
      {ClPayZanTimeDlg::CheckMoney, "999,999,999.99", 0, "999,999,999.99"},
      {ClPayZanTimeDlg::CheckMoney, "1250", 0, "1,250.00"},
      {ClPayZanTimeDlg::CheckMoney, "1.25", 0, "1.25"},
      {ClPayZanTimeDlg::CheckMoney, "31.50", 0, "31.50"},
      {ClPayZanTimeDlg::CheckMoney, "1,000,000,000", -10814, nullptr},
      {ClPayZanTimeDlg::CheckMoney, "1,23", -10814, nullptr},
      {ClPayZanTimeDlg::CheckMoney, "-5", -10814, nullptr},
      {ClPayZanTimeDlg::CheckMoney, "1.255", -10814, nullptr},
      {ClPayZanTimeDlg::CheckMoney, "", -10811, nullptr},
  };
  for (const Case& c : cases) {
    CString t = c.in;
    EXPECT_EQ(c.check(t), c.result) << "'" << c.in << "'";
    // A refused row has a null normal form, so what the check leaves in the string after a refusal
    // is not tested.
    if (c.out) EXPECT_STREQ(t.GetString(), c.out) << "'" << c.in << "'";
  }
}

// Fixture that runs the real modal dialog on the test database. Steps are queued on the driver
// first and run while DoModal is looping, so the last step of a run has to close the dialog or
// DoModal does not return.
class ZanTimeDlg : public zantest::ZanDb {
 protected:
  void SetUp() override {
    // Static, so that one application object serves all tests of the process, however often SetUp
    // runs.
    static CWinApp* app = new CWinApp("ZanTimeDlg");
    (void)app;
    ZanDb::SetUp();
    // A fatal failure or a skip inside the base SetUp only returns from that function, so it has
    // to be looked up here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    ::GetDesktopWindow();
  }
  INT_PTR Run(std::vector<std::function<void(HWND, ClPayZanTimeDlg&)>> steps, unsigned long mode = 0,
              unsigned long ym = 202404, int count = 2) {
    // The dialog lives on this stack frame and the steps hold a reference to it, which holds
    // because they run inside DoModal. The default count of 2 matches the two elements of each_,
    // so a larger count would need a larger array.
    ClPayZanTimeDlg d(1, ids_, count, ym, mode, 0, nullptr, &changed_, each_);
    // The active window is looked up when the step runs, not when it is queued, since the dialog
    // has no window yet at this point.
    for (auto& step : steps) drv_.OnIdle([step, &d] { step(GetActiveWindow(), d); });
    return d.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  WmTestDriver drv_;
  // The dialog gets the addresses of both counters, and the tests read them after it closes to see
  // whether a save was reported, in total and per employee.
  int changed_ = 0;
  int each_[2] = {};
};

TEST_F(ZanTimeDlg, TypedTimeIsCalculatedShownAndSaved) {
  EXPECT_EQ(Run({[&](HWND d, ClPayZanTimeDlg& dlg) {
                   EXPECT_EQ(drv_.Focus(), dlg.Grid().m_hWnd) << "the grid has the focus";
                   // The cursor opens in column 2 of the first row, so the typed time goes there
                   // without any move.
                   EXPECT_EQ(dlg.Grid().GetCurCol(), 2);
                   drv_.Type("10:30");
                 },
                 [&](HWND, ClPayZanTimeDlg&) { drv_.Key(VK_RETURN); },
                 [&](HWND d, ClPayZanTimeDlg& dlg) {
                   // 10.5 h x 1,250 yen = 13,125 yen, shown where it is stored.
                   EXPECT_EQ(dlg.Grid().GetCellText(0, 2), "10:30");
                   EXPECT_EQ(dlg.Grid().GetCellText(0, 24), "13,125.00");
                   // The same amount appears in two formats: column 24 with two decimals, column
                   // 27 without.
                   EXPECT_EQ(dlg.Grid().GetCellText(0, 27), "13,125");
                   EXPECT_EQ(dlg.Grid().GetCellText(0, 5), "10:30");
                   drv_.Key(VK_F12);
                 }}),
            IDOK);
  // Amounts as integers: the server's money column shows four decimals.
  EXPECT_EQ(Scalar("SELECT PZANT_UsualOverworkTime1 || ' ' || CAST(PZANT_UsualOverworkKin1 AS INTEGER) || ' ' || "
                   "CAST(PZANT_UsualOverworkTotalKin AS INTEGER) FROM PZANT "
                   "WHERE PZANT_PayYM = 202404 AND PZANT_ShainID = 1"),
            "63000 13125 13125");
  EXPECT_EQ(changed_, 1);
  EXPECT_EQ(each_[0], 1);
  // The second employee was in the grid but nothing was entered for him, so his entry stays 0.
  EXPECT_EQ(each_[1], 0);
}

TEST_F(ZanTimeDlg, GridKeysMoveThroughTheRecordAndCheckBeforeLeavingIt) {
  // Keys are delivered when a step returns: each step presses one and the
  // next reads where the cursor went.
  struct Move {
    UINT vk;
    long row, col;
  } moves[] = {{VK_DOWN, 0, 24}, {VK_DOWN, 1, 2}, {VK_UP, 0, 24}, {VK_UP, 0, 2},
               {VK_RIGHT, 0, 3}, {VK_LEFT, 0, 2}, {VK_NEXT, 1, 2}, {VK_PRIOR, 0, 2}};
  std::vector<std::function<void(HWND, ClPayZanTimeDlg&)>> steps;
  // Runs one step more than there are moves: step 0 only presses the first key, and the extra last
  // step only reads where the final key led. The index is captured by value because each step
  // needs its own.
  for (size_t i = 0; i <= sizeof moves / sizeof moves[0]; ++i)
    steps.push_back([&, i](HWND, ClPayZanTimeDlg& dlg) {
      if (i > 0) {
        EXPECT_EQ(dlg.Grid().GetCurRow(), moves[i - 1].row) << "after move " << i;
        EXPECT_EQ(dlg.Grid().GetCurCol(), moves[i - 1].col) << "after move " << i;
      }
      if (i < sizeof moves / sizeof moves[0]) drv_.Key(moves[i].vk);
    });
  // The last move, VK_PRIOR, left the cursor at row 0, column 2, so the bad text goes into the
  // time cell read below.
  steps.push_back([&](HWND, ClPayZanTimeDlg&) { drv_.Type("abc"); });
  steps.push_back([&](HWND, ClPayZanTimeDlg&) { drv_.Key(VK_RETURN); });
  steps.push_back([&](HWND, ClPayZanTimeDlg& dlg) {
    EXPECT_EQ(dlg.Grid().GetCellText(0, 2), "0:00") << "a bad time goes back to its text";
    EXPECT_TRUE(drv_.MessageBoxes().empty()) << "without a message";
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(Run(steps), IDCANCEL);
  EXPECT_EQ(Count("PZANT"), 0) << "cancel writes nothing";
  EXPECT_EQ(changed_, 0);
}

TEST_F(ZanTimeDlg, TheWholeCheckNamesTheFieldToCorrect) {
  struct Case {
    const char* what;
    // t is stored for 202404, l for 202403 and b for 202402. AcquisitionDay1 is held against the
    // grant in b, AcquisitionDay2 against the one in l: 100 taken against 50 in b gives -10820, 50
    // against 50 passes. An untaken 150 in b is refused with -10819, while the last case passes
    // with 100 in l untaken.
    std::function<void(StPZANINFO&)> t, l, b;  // stored records of the three months (empty: none)
    long result;
    UINT focus;
  } cases[] = {
      {"substitute holidays chosen but no days or time",
       [](StPZANINFO& m) {
         m.SubstitutionYN = 1;
         m.UsualOverworkTime3 = 10 * kHour;
       },
       nullptr, nullptr, -10817, IDC_ZT_DAY_T},
      {"remaining time of the month before last", [](StPZANINFO& m) { m.SubstitutionYN = 1; },
       [](StPZANINFO& m) { m.SubstitutionDay = 0; }, [](StPZANINFO& m) { m.SubstitutionZanTime = 100; }, -10818,
       IDC_ZT_ZAN_B},
      {"the older grant not taken", nullptr, [](StPZANINFO& m) { m.SubstitutionDay = 0; },
       [](StPZANINFO& m) { m.SubstitutionDay = 150; }, -10819, IDC_ZT_ACQ_T1},
      {"more taken than the older grant", [](StPZANINFO& m) { m.AcquisitionDay1 = 100; },
       [](StPZANINFO& m) { m.SubstitutionDay = 0; }, [](StPZANINFO& m) { m.SubstitutionDay = 50; }, -10820,
       IDC_ZT_ACQ_T1},
      {"more taken than last month's grant", [](StPZANINFO& m) { m.AcquisitionDay2 = 50; },
       [](StPZANINFO& m) { m.SubstitutionDay = 0; }, [](StPZANINFO& m) { m.SubstitutionDay = 0; }, -10820,
       IDC_ZT_ACQ_T2},
      {"balances in order", [](StPZANINFO& m) { m.AcquisitionDay1 = 50; },
       [](StPZANINFO& m) { m.SubstitutionDay = 100; }, [](StPZANINFO& m) { m.SubstitutionDay = 50; }, 0, 0},
  };
  for (const Case& c : cases) {
    // All cases share one database, so records of the case before would otherwise count as this
    // one's months.
    Exec("DELETE FROM PZANT");
    if (c.t) Pzan(202404, 1, c.t);
    if (c.l) Pzan(202403, 1, c.l);
    if (c.b) Pzan(202402, 1, c.b);
    // No case expects 1, so a step that never ran shows up as a wrong result.
    long result = 1;
    UINT focus = 0;
    EXPECT_EQ(Run({[&](HWND, ClPayZanTimeDlg& dlg) {
                // The check is called directly on the opened dialog, and Escape then closes it
                // without saving.
                result = dlg.CheckError(&focus);
                drv_.Key(VK_ESCAPE);
              }}),
              IDCANCEL)
        << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(focus, c.focus) << c.what;
  }
}

// Employee 2's stored overtime has no unit price: the opening says so,
// naming him, and his row is kept as stored through F12.
TEST_F(ZanTimeDlg, TheOpeningNamesAnEmployeeWithoutAUnitPrice) {
  Pzan(202404, 2, [](StPZANINFO& m) {
    m.UsualOverworkTime1 = 10 * kHour;
    m.UsualOverworkKin1 = wmgen::Yen(15000);
  });
  EXPECT_EQ(Run({[&](HWND, ClPayZanTimeDlg&) {
              // The box is already there at the first step, before any key, so it comes from the
              // opening.
              ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
              const std::string box = drv_.MessageBoxes()[0].text;
              // The texts are compared in the message's own code page; this UTF-8 copy only makes
              // a failure readable.
              const std::string shown = wpcom::Cp932ToUtf8(box);
              EXPECT_EQ(box.rfind("処理に必要なデータが登録されていません。", 0), 0u) << shown;
              EXPECT_NE(box.find("残業花子"), std::string::npos) << shown;
              EXPECT_NE(box.find("普通残業"), std::string::npos) << shown;
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(Scalar("SELECT CAST(PZANT_UsualOverworkKin1 AS INTEGER) FROM PZANT WHERE PZANT_ShainID = 2"), "15000");
}

TEST_F(ZanTimeDlg, AFailedSaveIsShownAndTheDialogKeepsWhatWasEntered) {
  // Inserts into PZANT fail from here until Allow() below, so the first F12 fails and the second
  // succeeds.
  Refuse("BEFORE INSERT ON PZANT");
  EXPECT_EQ(Run({[&](HWND, ClPayZanTimeDlg& dlg) {
                   drv_.Type("2:00");
                 },
                 [&](HWND, ClPayZanTimeDlg&) { drv_.Key(VK_RETURN); },
                 [&](HWND, ClPayZanTimeDlg&) { drv_.Key(VK_F12); },
                 [&](HWND d, ClPayZanTimeDlg& dlg) {
                   ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
                   EXPECT_NE(d, nullptr);
                   EXPECT_TRUE(IsWindowVisible(d)) << "the dialog stays open";
                   EXPECT_EQ(dlg.Grid().GetCellText(0, 2), "2:00") << "with the entry";
                   EXPECT_EQ(changed_, 0);
                   Allow();
                   // Nothing is typed again before this second F12, so the row found afterwards
                   // can only come from the entry the dialog kept.
                   drv_.Key(VK_F12);
                 }}),
            IDOK);
  // Times are stored at 6000 to the hour: 2:00 is 12000, as 10:30 is 63000 in the first save test.
  EXPECT_EQ(Count("PZANT", "PZANT_ShainID = 1 AND PZANT_UsualOverworkTime1 = 12000"), 1);
  EXPECT_EQ(changed_, 1);
}

TEST_F(ZanTimeDlg, PastLedgerModeHidesThePanel) {
  long one[] = {1};
  // Built directly instead of through Run, as this mode is opened here for one employee and with
  // null for the change counters.
  ClPayZanTimeDlg d(1, one, 1, 202403, 3, 0, nullptr, nullptr, nullptr);
  drv_.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(w), "残業入力");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, IDC_ZT_INPUTMODE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, IDC_ZT_PANEL)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, IDC_ZT_DAY_T)));
    EXPECT_EQ(d.Grid().GetCellText(0, 22), "");
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(ZanTimeDlg, LookAsReviewed) {
  Pzan(202404, 1, [](StPZANINFO& m) {
    m.UsualOverworkTime1 = 45 * kHour;
    m.UsualOverworkTime2 = 15 * kHour;
    m.UsualOverworkTime3 = 10 * kHour;
    m.SubstitutionYN = 1;
    m.SubstitutionDay = 100;
    m.AcquisitionDay1 = 50;
  });
  Pzan(202403, 1, [](StPZANINFO& m) { m.SubstitutionDay = 50; });
  Pzan(202402, 1, [](StPZANINFO& m) { m.SubstitutionDay = 50; });
  // Locks employee 2's pay for the month, which gives the second snapshot its locked row.
  Phed(202404, 2, [&](StPHEDINFO& m) { m.PayLock = 1; });
  EXPECT_EQ(Run({[&](HWND d, ClPayZanTimeDlg&) {
                   wmtest::ExpectSnapshot(d, "kyo", "zantime_normal", 0.01);
                   // Two presses are needed to reach employee 2: the first goes from column 2 to
                   // column 24 of the same row, the second to row 1.
                   drv_.Key(VK_DOWN);
                 },
                 [&](HWND, ClPayZanTimeDlg&) { drv_.Key(VK_DOWN); },
                 [&](HWND d, ClPayZanTimeDlg&) {
                   wmtest::ExpectSnapshot(d, "kyo", "zantime_locked", 0.01);
                   drv_.Key(VK_ESCAPE);
                 }}),
            IDCANCEL);
  long one[] = {1};
  ClPayZanTimeDlg past(1, one, 1, 202403, 3, 0, nullptr, nullptr, nullptr);
  drv_.OnIdle([&] {
    wmtest::ExpectSnapshot(GetActiveWindow(), "kyo", "zantime_past", 0.01);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(past.DoModal(), IDCANCEL);
}

}  // namespace
