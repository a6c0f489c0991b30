// The list form's fraction dialog (4105) driven by keys, with a reviewed
// snapshot.
#include <gtest/gtest.h>

#include <string>

#include "bonus_fixture.h"
#include "com/textconv.h"
#include "r030/ClR030HasD.h"
#include "r030/res/R030_res.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

class R030Dialogs : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("R030");
    (void)app;
    ::GetDesktopWindow();
  }
  static std::string Text(HWND d, int id) { return wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, id)).c_str()); }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  }
  WmTestDriver drv_;
};

TEST_F(R030Dialogs, FractionAmountIsTakenAsTyped) {
  struct Kind {
    int32_t type;
    const char* label;
  };
  for (const Kind& k : {Kind{0, "なし"}, Kind{1, "仮払い"}, Kind{2, "預かり"}, Kind{7, ""}}) {
    StR030HASUDATA data{k.type, {}};
    data.PrevHasuKin.int64 = 70000;
    drv_.OnIdle([&] {
      EXPECT_EQ(Text(GetActiveWindow(), IDC_R030HAS_KIND), wpcom::Cp932ToUtf8(k.label));
      drv_.Key(VK_ESCAPE);
    });
    ClR030HasD d(nullptr, &data);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(+data.PrevHasuKin.int64, 70000);  // Cancel leaves the record
  }
  StR030HASUDATA data{2, {}};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "0");
    drv_.Type("1234");
    drv_.Key(VK_TAB);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "1,234");
    wmtest::ExpectSnapshot(d, "bonus", "r030hasd", 0.01);
    SetFocus(GetDlgItem(d, IDC_R030HAS_AMOUNT));
    drv_.Type("12a");
    drv_.Key(VK_F12);  // checked as typed, without leaving the field
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("前回端数の入力に誤りがあります。")), std::string::npos);
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "12a");
    // Leaving the field empties what is not a number.
    SetFocus(GetDlgItem(d, IDCANCEL));
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "");
    SetFocus(GetDlgItem(d, IDC_R030HAS_AMOUNT));
    drv_.Type("1,234");
    drv_.Key(VK_F12);
  });
  ClR030HasD d(nullptr, &data);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(+data.PrevHasuKin.int64, 12340000);
  EXPECT_EQ(data.HasuAdjustType, 2);
  // A minus is accepted.
  drv_.OnIdle([&] {
    drv_.Type("-500");
    drv_.Key(VK_F12);
  });
  ClR030HasD minus(nullptr, &data);
  EXPECT_EQ(minus.DoModal(), IDOK);
  EXPECT_EQ(+data.PrevHasuKin.int64, -5000000);
}

}  // namespace
