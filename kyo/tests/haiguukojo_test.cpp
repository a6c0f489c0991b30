// The spouse-deduction class dialog driven headless: the class from the
// two ranges, the lists by mode and pay month, cancel, and its look.
#include <gtest/gtest.h>

#include <functional>

#include "../res/ZAMBKYO_res.h"
#include "fuyo/ClHaiguushaKojoDlg.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

std::vector<std::string> Items(HWND d, int id) {
  std::vector<std::string> v;
  HWND c = GetDlgItem(d, id);
  const int n = static_cast<int>(SendMessage(c, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buf[128] = {};
    SendMessage(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
    v.push_back(buf);
  }
  return v;
}

class HaiguuKojo : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("HaiguuKojo");
    (void)app;
    ::GetDesktopWindow();
  }
  // Runs the dialog with steps on it, one per idle turn (input given in a
  // step is handled after it); the last step ends it.
  INT_PTR Run(long payYM, int32_t* block, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClHaiguushaKojoDlg dlg(nullptr, payYM, block);
    return dlg.DoModal();
  }
  static void Select(HWND d, int id, int pos) {
    SendMessage(GetDlgItem(d, id), CB_SETCURSEL, pos, 0);
  }
  WmTestDriver drv_;
};

TEST_F(HaiguuKojo, ClassFromTheTwoRanges) {
  struct Case {
    int emp, sp, want;
  } cases[] = {{0, 0, 1}, {0, 1, 2}, {0, 2, 0}, {0, 3, 0}, {1, 0, 3}, {2, 0, 3},
               {3, 0, 4}, {1, 1, 0}, {3, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClHaiguushaKojoDlg::ClassOf(c.emp, c.sp), c.want) << c.emp << " " << c.sp;
    int32_t block[5] = {9, 0, 0, 0, 0};
    EXPECT_EQ(Run(202404, block, {[&](HWND d) {
                Select(d, IDC_HK_EMP_LIST, c.emp);
                Select(d, IDC_HK_SP_LIST, c.sp);
                drv_.Key(VK_F12);
              }}),
              IDOK);
    EXPECT_EQ(block[0], c.want);
    EXPECT_EQ(block[2], c.emp + 1);
    EXPECT_EQ(block[4], c.sp + 1);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[3], 1);
  }
}

TEST_F(HaiguuKojo, ListsFollowModeAndPayMonthAndCancelKeepsTheBlock) {
  const std::vector<std::string> ranges = {"範囲1", "範囲2", "範囲3", "範囲4"};
  // A block never filled: employment income for the employee, total
  // income for the spouse, both tables enabled.
  int32_t block[5] = {3, 1, 0, 0, 0};
  EXPECT_EQ(Run(202511, block, {[&](HWND d) {
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_HK_EMP_KYUYO), 1u);
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_HK_SP_GOKEI), 1u);
              EXPECT_EQ(Items(d, IDC_HK_EMP_LIST), ranges);
              EXPECT_EQ(Items(d, IDC_HK_SP_LIST), ranges);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_HK_EMP_TEXT)));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_HK_SP_CELL + 3)));
              // The spouse by income from employment: the limits before
              // December 2025.
              drv_.Click(GetDlgItem(d, IDC_HK_SP_KYUYO));
            }, [&](HWND d) {
              EXPECT_EQ(Items(d, IDC_HK_SP_LIST)[0], "103万円以下");
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_HK_SP_CELL + 3)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_HK_SP_FRAME)));
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_HK_SP_FRAME + 6)));
              // The employee by total income keeps the chosen position.
              Select(d, IDC_HK_EMP_LIST, 2);
              drv_.Click(GetDlgItem(d, IDC_HK_EMP_GOKEI));
            }, [&](HWND d) {
              EXPECT_EQ(Items(d, IDC_HK_EMP_LIST)[3], "1,000万円超");
              EXPECT_EQ(SendMessage(GetDlgItem(d, IDC_HK_EMP_LIST), CB_GETCURSEL, 0, 0), 2);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_HK_EMP_TEXT)));
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  const int32_t same[5] = {3, 1, 0, 0, 0};
  EXPECT_TRUE(std::equal(block, block + 5, same));
  // Stored ranges open as stored; from December 2025 the 123万円 limits.
  int32_t stored[5] = {2, 1, 4, 0, 3};
  EXPECT_EQ(Run(202512, stored, {[&](HWND d) {
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_HK_EMP_GOKEI), 1u);
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_HK_SP_KYUYO), 1u);
              EXPECT_EQ(Items(d, IDC_HK_SP_LIST)[0], "123万円以下");
              EXPECT_EQ(SendMessage(GetDlgItem(d, IDC_HK_EMP_LIST), CB_GETCURSEL, 0, 0), 3);
              EXPECT_EQ(SendMessage(GetDlgItem(d, IDC_HK_SP_LIST), CB_GETCURSEL, 0, 0), 2);
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_HK_SP_CELL + 10)), "2025年12月1日以後");
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_HK_SP_CELL + 11)), "58万円以下");
              drv_.Click(GetDlgItem(d, IDC_HK_OK));
            }}),
            IDOK);
  EXPECT_EQ(stored[0], 0);  // range 4 with a spouse in range 3
  EXPECT_EQ(stored[1], 1);
  EXPECT_EQ(stored[3], 0);
}

TEST_F(HaiguuKojo, LooksAsReviewed) {
  for (long ym : {202404L, 202604L}) {
    int32_t block[5] = {};
    EXPECT_EQ(Run(ym, block, {[&](HWND d) {
                wmtest::ExpectSnapshot(d, "kyo", ym < 202500 ? "haiguukojo_2024" : "haiguukojo_2026", 0.01);
                drv_.Key(VK_ESCAPE);
              }}),
              IDCANCEL);
  }
}

}  // namespace
