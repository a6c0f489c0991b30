// The health-insurance society items dialog 10573 on a company database:
// what it shows and saves per application kind, one transaction for its
// three rows, an unknown kind, its look; and the exported date functions.
#include <functional>

#include "../res/ZAMBKYO_res.h"
#include "ClKenpoInputD.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "zantime_fixture.h"

namespace {

// Builds a local time from its parts, with month and day counted from 1. The day of the week stays
// 0, so the functions under test get only the date and clock fields to work from.
SYSTEMTIME At(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y), t.wMonth = static_cast<WORD>(m), t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h), t.wMinute = static_cast<WORD>(mi), t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

// DayFromYear counts from 1 January of the given year as day 0, so earlier dates are negative and
// later years run on past 365. 1 March 2024 is day 60: 31 days of January and 29 of February.
TEST(KenpoDates, DaysFromTheYearAndSpansAcrossMidnightAndTheYearEnd) {
  EXPECT_EQ(DayFromYear(2024, At(2024, 1, 1)), 0);
  EXPECT_EQ(DayFromYear(2024, At(2023, 12, 31)), -1);
  EXPECT_EQ(DayFromYear(2023, At(2024, 1, 1)), 365);
  EXPECT_EQ(DayFromYear(2024, At(2025, 1, 1)), 366) << "2024 is a leap year";
  EXPECT_EQ(DayFromYear(2024, At(2024, 3, 1)), 31 + 29);
  // The span is signed, to minus from, in milliseconds. From 23:59:59.500 to 00:00:00.250 is 750,
  // and from midnight on 1 January back to noon the day before is minus twelve hours.
  struct Case {
    SYSTEMTIME from, to;
    int64_t ms;
  } cases[] = {
      {At(2024, 12, 31, 23, 59, 59, 500), At(2025, 1, 1, 0, 0, 0, 250), 750},
      {At(2024, 4, 1, 23, 0), At(2024, 4, 2, 1, 30), (2 * 60 + 30) * 60 * 1000LL},
      {At(2023, 12, 31), At(2024, 12, 31), 366 * 86400000LL},
      {At(2025, 1, 1), At(2024, 12, 31, 12), -12 * 3600000LL},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeSpan(c.from, c.to), c.ms);
  Wait(0);  // returns after the first look at the clock
  Wait(-1);
}

class KenpoDlg : public zantest::ZanDb {
 protected:
  void SetUp() override {
    // One application object serves every test of the process: the static is built at the first
    // SetUp and never deleted.
    static CWinApp* app = new CWinApp("KenpoDlg");
    (void)app;
    ZanDb::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // asked for here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    ::GetDesktopWindow();
  }
  // The steps are queued before DoModal, which blocks until one of them closes the dialog. Each
  // looks up the active window when it runs, because no window exists yet at queueing time.
  INT_PTR Run(long code, std::vector<std::function<void(HWND)>> steps) {
    ClKenpoInputD d(nullptr, code);
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return d.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  // The bar is appended in SQL, so a row whose data is empty or NULL still reads as "|".
  std::string Saved(long kino, long branch) {
    return Scalar("SELECT COALESCE(DLGIT_SaveData, '') || '|' FROM DLGIT WHERE DLGIT_KinoNo = " +
                  std::to_string(kino) + " AND DLGIT_Eda = " + std::to_string(branch));
  }
  void Fill(HWND d, const char* office, const char* name, const char* value) {
    SetWindowText(GetDlgItem(d, IDC_KI_JIGYOSHO), office);
    SetWindowText(GetDlgItem(d, IDC_KI_ITEMNAME), name);
    SetWindowText(GetDlgItem(d, IDC_KI_ITEMVALUE), value);
  }
  WmTestDriver drv_;
};

// The office number lives in 6100 branch 1 whatever the kind. The item has its own number per
// kind, 6103 for kind 6010 and 6101 for kind 6030, with the name in branch 1 and the value in
// branch 2.
TEST_F(KenpoDlg, SavesTheOfficeForAllKindsAndTheItemPerKind) {
  EXPECT_EQ(Run(6010, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_KI_JIGYOSHO), "");
              EXPECT_EQ(Text(d, IDC_KI_ITEMNAME), "");
              Fill(d, "1234", "記号番号", "");
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(Saved(6100, 1), "1234|");
  EXPECT_EQ(Saved(6103, 1), "記号番号|");
  EXPECT_EQ(Saved(6103, 2), "|") << "an empty value is written too";
  EXPECT_EQ(Run(6030, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_KI_JIGYOSHO), "1234") << "one office number for every kind";
              EXPECT_EQ(Text(d, IDC_KI_ITEMNAME), "") << "the item is the kind's own";
              Fill(d, "5678", "記号", "ABC");
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(Saved(6100, 1), "5678|");
  EXPECT_EQ(Saved(6101, 2), "ABC|");
  EXPECT_EQ(Saved(6103, 1), "記号番号|");
  // The five rows are one for the office and a name and value pair for each of the two kinds. A
  // second office row would make six.
  EXPECT_EQ(Count("DLGIT"), 5) << "saved rows are updated in place";
  EXPECT_EQ(Run(6010, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_KI_ITEMNAME), "記号番号");
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
}

TEST_F(KenpoDlg, AFailedWriteLeavesAllThreeRowsAsTheyWere) {
  // The office row exists beforehand, so the dialog's write to it is an update, which the insert
  // trigger below lets through. The save then fails only at the new branch 2 row, after earlier
  // writes have been made.
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(6100, 1, 0, "1111", 1), 0);
  Refuse("BEFORE INSERT ON DLGIT WHEN NEW.DLGIT_Eda = 2");
  EXPECT_EQ(Run(6020, {[&](HWND d) {
                   Fill(d, "2222", "名称", "値");
                   drv_.Key(VK_F12);
                 },
                 [&](HWND d) {
                   ASSERT_EQ(drv_.MessageBoxes().size(), 1u) << "the failure is shown";
                   EXPECT_EQ(Text(d, IDC_KI_ITEMVALUE), "値") << "the dialog keeps what was typed";
                   // The trigger is lifted while the dialog is still open, and Escape then leaves
                   // without another save, so the rows read below are what the rollback left.
                   Allow();
                   drv_.Key(VK_ESCAPE);
                 }}),
            IDCANCEL);
  EXPECT_EQ(Saved(6100, 1), "1111|") << "the office number written before the failure is rolled back";
  // Kind 6020 keeps its item under 6104. No row there means that the name in branch 1 went back
  // along with the refused value.
  EXPECT_EQ(Count("DLGIT", "DLGIT_KinoNo = 6104"), 0);
}

TEST_F(KenpoDlg, AnUnknownKindIsRefusedAndTheLookIsAsReviewed) {
  // No steps are queued because the dialog must end by itself with the error code.
  EXPECT_EQ(Run(6070, {}), -10007);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("不正なパラメーター"), std::string::npos);
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(6105, 1, 0, "組合員番号", 1), 0);
  EXPECT_EQ(Run(6080, {[&](HWND d) {
              wmtest::ExpectSnapshot(d, "kyo", "kenpoinput", 0.01);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
}

}  // namespace
