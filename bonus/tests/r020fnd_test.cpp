// The ledger's search dialog (4000) driven by keys and clicks: the round's
// employees with their default checks, 開始 with and without a check, a
// department change refilling the list, cancel restoring the conditions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "bonus_fixture.h"
#include "plib/listboxsub.h"
#include "common/LedgerFndD.h"
#include "r020/res/R020_res.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace r020fndtest {

std::string U(const char* s) { return wpcom::Cp932ToUtf8(s); }

// The employees are chosen around the round's pay date of 2024-06-10, one for each outcome of the
// default check. The calendar is left to the tests, since one of them needs it missing.
class R020Find : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R020Find");
    (void)app;
    ::GetDesktopWindow();
    ClLogMgr::Instance()->Init();
    reader_.Open();
    // Open can fail fatally, which ends only Open itself, so the failure is checked again before
    // data is added.
    if (HasFatalFailure()) return;
    CompanyOfTwoDepartments();
    Round(202401, 202402);
    // Hired long before, on the pay date, after it, and without a date.
    Employee(1, 10, "賞与一郎", 20150401);
    Employee(2, 10, "賞与二郎", 20240610);
    Employee(3, 20, "賞与三郎", 20240701);
    Employee(4, 20, "賞与四郎", 0);
  }
  void TearDown() override {
    reader_.Close();
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  // The rows and their checks as "code name:check".
  static std::vector<std::string> Rows(HWND d) {
    std::vector<std::string> v;
    // The check state is read through the control's class, while the count and text come by plain
    // list box messages.
    auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_R020FND_LIST));
    const int n = static_cast<int>(SendMessage(list->m_hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      SendMessage(list->m_hWnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      std::string t = wpcom::Cp932ToUtf8(text);
      while (!t.empty() && t.back() == ' ') t.pop_back();
      v.push_back(t + ":" + std::to_string(list->GetCheck(i)));
    }
    return v;
  }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  }
  bonustest::MasterReader reader_;
  WmTestDriver drv_;
};

// Checked by default are those hired on or before the pay date and those with no hire date;
// employee 3, hired on 2024-07-01, is not. F12 hands over the three checked ones.
TEST_F(R020Find, ChecksEmployeesInServiceOnThePayDateAndHandsThemOver) {
  Calendar(2024, 20240110, 20240610);
  StR020FINDST cond;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (std::vector<std::string>{U("000001  賞与一郎:1"), U("000002  賞与二郎:1"),
                                                  U("000003  賞与三郎:0"), U("000004  賞与四郎:1")}));
    wmtest::ExpectSnapshot(d, "bonus", "r020fndd", 0.01);
    drv_.Key(VK_F12);
  });
  ClR020FndD dlg(nullptr, &cond, 0);
  dlg.SetListVariant(0);
  dlg.SetYearCount(202402);
  ASSERT_EQ(dlg.DoModal(), IDOK) << LastBox();
  ASSERT_EQ(dlg.GetCount(), 3);
  std::vector<int32_t> codes;
  for (long i = 0; i < dlg.GetCount(); ++i) {
    int32_t c = 0;
    // Each selected row begins with the employee code as a 32-bit integer, copied out by bytes so
    // that alignment does not matter.
    std::memcpy(&c, dlg.GetSelectList()[i], sizeof c);
    codes.push_back(c);
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(R020Find, NoCheckKeepsTheDialogAndADepartmentRefillsUntilCancel) {
  Calendar(2024, 20240110, 20240610);
  StR020FINDST cond;
  cond.GroupID = 1;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // Clears all the checks, so that F12 has nobody to hand over and must keep the dialog open.
    drv_.Click(GetDlgItem(d, IDC_R020FND_NONE));
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(U("指定された検索条件に一致する社員が見つかりません。")), std::string::npos) << LastBox();
    EXPECT_EQ(Rows(d).size(), 4u);
    // The department pull-down opened and moved to 営業部.
    SetFocus(GetDlgItem(d, IDC_R020FND_BUMON));
    drv_.Key(VK_SPACE);
    drv_.Key(VK_DOWN);
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // The chosen department is written into the caller's conditions while the dialog is still
    // open. Cancel therefore has to put the old values back: BumonID returns to 0 and GroupID
    // remains 1.
    EXPECT_EQ(+cond.BumonID, 10);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{U("000001  賞与一郎:1"), U("000002  賞与二郎:1")}));
    drv_.Key(VK_ESCAPE);
  });
  ClR020FndD dlg(nullptr, &cond, 0);
  dlg.SetYearCount(202402);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(+cond.BumonID, 0);
  EXPECT_EQ(+cond.GroupID, 1);
  // A cancelled dialog hands over nobody, although two rows were checked when it closed.
  EXPECT_EQ(dlg.GetCount(), 0);
}

// No calendar means no pay date to compare with, so an employee with a hire date starts unchecked,
// however early it is. Employee 4, without one, is still checked.
TEST_F(R020Find, WithoutTheCalendarEveryoneHiredStartsUnchecked) {
  StR020FINDST cond;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (std::vector<std::string>{U("000001  賞与一郎:0"), U("000002  賞与二郎:0"),
                                                  U("000003  賞与三郎:0"), U("000004  賞与四郎:1")}));
    drv_.Key(VK_ESCAPE);
  });
  ClR020FndD dlg(nullptr, &cond, 0);
  dlg.SetYearCount(202402);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace r020fndtest
