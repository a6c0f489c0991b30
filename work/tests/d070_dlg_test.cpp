// The time-card dialogs headless on the real engine, one table of cases
// each: the search bounds, the totals typed by hand, the transfer months
// and the cloud stamp import without a service; and their reviewed look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "d070/ClD070Dlgs.h"
#include "d070/res/D070_res.h"
#include "d070_fixture.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

using d070test::D070Db;
using d070test::Hm;

namespace {

class D070Dialogs : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    ClMsgMgr::Instance()->SetDtlMsg("");  // a detail left by an earlier test in the process
  }
  // Runs the dialog with the steps on its window, one per idle turn.
  INT_PTR Run(CDialog& dlg, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Set(HWND d, int id, const char* text) {
    SetDlgItemText(d, id, text);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  void Options(int hourly, int subst) {
    ClEnvMgr::Instance()->SetLaborStdLawMode(1);
    Exec("DELETE FROM COMPT");
    StCOMPINFO comp{};
    comp.PaidHolidayTimeYN = hourly, comp.SubstitutionHolidayTimeYN = subst;
    ASSERT_EQ(acr_->InsertCompInfo(&comp, 1), 0) << wmtest::Detail();
    ASSERT_EQ(Proc().ReadLaborLawOptions(20240420), 0);
  }
  void TearDown() override {
    ClEnvMgr::Instance()->SetLaborStdLawMode(0);
    D070Db::TearDown();
  }
  WmTestDriver drv_;
};

// The search dialog's lists read the company through the program's generic
// reader, so its tests run on a company opened as the program opens one.
class D070FindOnCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("D070FindTests");
    (void)app;
    co_.Open("d070find");
    if (HasFatalFailure()) return;
    co_.Row("SGRPT", {{"GroupID", "2"}, {"GroupName", "'工場'"}, {"WorkCloseDay", "20"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'総務部'"}});
  }
  void TearDown() override { co_.Close(); }
  INT_PTR Run(CDialog& dlg, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Set(HWND d, int id, const char* text) {
    SetDlgItemText(d, id, text);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  wmtest::OpenCompany co_;
  WmTestDriver drv_;
};

TEST_F(D070FindOnCompany, SearchBoundsAreCheckedAndReadBack) {
  struct Case {
    const char *from, *to;
    INT_PTR result;
    int32_t lo, hi;
    const char* box;
  } cases[] = {
      {"000100", "000050", IDCANCEL, 0, 0, "検索条件の指定に誤りがあります。"},
      {"0", "", IDOK, -1, -1, nullptr},
      {"12", "", IDOK, 12, -1, nullptr},
      {"000010", "000020", IDOK, 10, 20, nullptr},
  };
  for (const Case& c : cases) {
    const size_t boxes = Boxes().size();
    StD070FINDDATA find{0, 0, -1, -1, 1, 0};
    ClD070FindD dlg(nullptr, &find);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
                                  EXPECT_EQ(IsDlgButtonChecked(d, IDC_D070F_ACTIVE), 1u);
                                  Set(d, IDC_D070F_FROM, c.from);
                                  Set(d, IDC_D070F_TO, c.to);
                                  if (std::string(c.from) == "12") EXPECT_EQ(Text(d, IDC_D070F_FROM), "000012");
                                  if (std::string(c.from) == "0") EXPECT_EQ(Text(d, IDC_D070F_FROM), "");
                                  CheckRadioButton(d, IDC_D070F_PARTALL, IDC_D070F_PARTOFF, IDC_D070F_PARTON);
                                  drv_.Key(VK_F12);
                                }};
    if (c.box) steps.push_back([](HWND d) { SendMessage(d, WM_COMMAND, IDC_D070F_CANCEL, 0); });
    const INT_PTR r = Run(dlg, steps);
    EXPECT_EQ(r, c.result) << c.from << "-" << c.to;
    if (c.box) {
      ASSERT_EQ(Boxes().size(), boxes + 1);
      EXPECT_EQ(Boxes().back(), c.box);
      EXPECT_EQ(+find.ShainFrom, -1) << "a refused search stores nothing";
    } else {
      EXPECT_EQ(+find.ShainFrom, c.lo);
      EXPECT_EQ(+find.ShainTo, c.hi);
      EXPECT_EQ(+find.PartTime, 1);
      EXPECT_EQ(+find.Status, 1);
    }
  }
}

TEST_F(D070Dialogs, TotalsTypedByHandKeepTheirLimits) {
  Options(1, 1);
  StSKNTINFO t{};
  t.WorkdayCount = 2000, t.LateCount = 300, t.SubstitutionHolidayTime = 100, t.TotalInputType = 1;
  struct Case {
    int id;
    const char* typed;
    int32_t StSKNTINFO::*field;
    int32_t stored;
  } cases[] = {
      {23205, "32", &StSKNTINFO::WorkdayCount, 2000},
      {23205, "31", &StSKNTINFO::WorkdayCount, 3100},
      {23221, "-2", &StSKNTINFO::LateCount, 0},
      {IDC_D070M_SUBST, "1.5", &StSKNTINFO::SubstitutionHolidayTime, 150},
      {IDC_D070M_SUBST, "1.25", &StSKNTINFO::SubstitutionHolidayTime, 150},
      {IDC_D070M_HOUR, "8", &StSKNTINFO::PaidHolidayTime, 48000},
      {23219, "160:30", &StSKNTINFO::WorkTime, Hm(160, 30)},
  };
  ClD070TotalD dlg(nullptr, &t, 202404, 202404, &Proc());
  std::string hourShown, refusedShown;
  EXPECT_EQ(Run(dlg, {[&](HWND d) {
                   EXPECT_EQ(Text(d, 23205), "20.00");
                   for (const Case& c : cases) {
                     SendMessage(d, WM_COMMAND, MAKEWPARAM(c.id, EN_SETFOCUS), 0);
                     Set(d, c.id, c.typed);
                     if (c.id == 23205 && std::string(c.typed) == "32") refusedShown = Text(d, 23205);
                   }
                   hourShown = Text(d, IDC_D070M_HOUR);
                   drv_.Key(VK_F12);
                 }}),
            IDOK);
  EXPECT_EQ(refusedShown, "20.00") << "32 days shows the old value again";
  EXPECT_EQ(hourShown, "8:00");
  EXPECT_EQ(+t.WorkdayCount, 3100);
  EXPECT_EQ(+t.LateCount, 0);
  EXPECT_EQ(+t.SubstitutionHolidayTime, 150);
  EXPECT_EQ(+t.PaidHolidayTime, 48000);
  EXPECT_EQ(+t.WorkTime, Hm(160, 30));
  // Back to automatic totals asks first: 31503 in a past month, 31502 in
  // the newest; No keeps the dialog open.
  for (long month : {202403L, 202404L}) {
    t.TotalInputType = 1;
    ClD070TotalD back(nullptr, &t, month, 202404, &Proc());
    drv_.AnswerMessageBox(IDNO);
    const size_t before = Boxes().size();
    EXPECT_EQ(Run(back, {[&](HWND d) {
                     CheckDlgButton(d, IDC_D070M_MANUAL, 0);
                     SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_D070M_MANUAL, BN_CLICKED), 0);
                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 23205)));
                     drv_.Key(VK_F12);
                   },
                   [&](HWND d) {
                     EXPECT_TRUE(IsWindow(d)) << "No closed the dialog";
                     SendMessage(d, WM_COMMAND, IDC_D070M_CANCEL, 0);
                   }}),
              IDCANCEL);
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().back().substr(0, month < 202404 ? 10 : 8), month < 202404 ? "自動計算を" : "勤怠情報");
    EXPECT_EQ(+t.TotalInputType, 1);
  }
}

TEST_F(D070Dialogs, TotalsOptionalRowsHideOrMove) {
  StSKNTINFO t{};
  struct Case {
    int hourly, subst;
    bool hourShown, substShown, substMoved;
  } cases[] = {{0, 0, false, false, false}, {0, 1, false, true, true}, {1, 1, true, true, false}};
  for (const Case& c : cases) {
    Options(c.hourly, c.subst);
    ClD070TotalD dlg(nullptr, &t, 202404, 202404, &Proc());
    Run(dlg, {[&](HWND d) {
          EXPECT_EQ(IsWindowVisible(GetDlgItem(d, IDC_D070M_HOUR)) != 0, c.hourShown);
          EXPECT_EQ(IsWindowVisible(GetDlgItem(d, IDC_D070M_SUBST)) != 0, c.substShown);
          RECT h, s;
          GetWindowRect(GetDlgItem(d, IDC_D070M_HOUR), &h);
          GetWindowRect(GetDlgItem(d, IDC_D070M_SUBST), &s);
          EXPECT_EQ(h.top == s.top, c.substMoved) << c.hourly << c.subst;
          if (c.hourly && c.subst) {
            CheckDlgButton(d, IDC_D070M_MANUAL, 1);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_D070M_MANUAL, BN_CLICKED), 0);
            wmtest::ExpectSnapshot(d, "work", "d070_total", 0.02);
          }
          SendMessage(d, WM_COMMAND, IDC_D070M_CANCEL, 0);
        }});
  }
}

TEST_F(D070Dialogs, TransferOffersOneOrTwoMonthsAndNoneRefuses) {
  struct Case {
    int32_t selected, dest;
    std::vector<int32_t> items;
    int picked;
  } cases[] = {
      {202404, 202404, {202404}, 0},
      {202403, 202404, {202403, 202404}, 1},
      {202401, 202312, {}, -1},  // before the first pay month: nothing offered
  };
  for (const Case& c : cases) {
    StD070TRANSDATA t{c.selected, c.dest, 202404, 0, 0, 0};
    ClD070TransD dlg(nullptr, &t);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
                                  HWND combo = GetDlgItem(d, IDC_D070T_DEST);
                                  const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
                                  ASSERT_EQ(n, static_cast<int>(c.items.size()));
                                  for (int i = 0; i < n; ++i)
                                    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, i, 0), c.items[size_t(i)]);
                                  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.picked);
                                  EXPECT_EQ(Text(d, IDC_D070T_LATEST), "2024年 4月");
                                  if (n == 2) wmtest::ExpectSnapshot(d, "work", "d070_trans", 0.02);
                                  CheckRadioButton(d, IDC_D070T_ALL, IDC_D070T_ONE, IDC_D070T_ONE);
                                  CheckRadioButton(d, IDC_D070T_OVERWRITE, IDC_D070T_KEEP, IDC_D070T_KEEP);
                                  drv_.Key(VK_F12);
                                }};
    if (c.items.empty()) steps.push_back([](HWND d) { SendMessage(d, WM_COMMAND, IDC_D070T_CANCEL, 0); });
    const INT_PTR r = Run(dlg, steps);
    if (c.items.empty()) {
      EXPECT_EQ(r, IDCANCEL) << "F12 without a destination closed the dialog";
      EXPECT_EQ(t.DestPayYM, c.dest);
      continue;
    }
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(t.DestPayYM, c.items[size_t(c.picked)]);
    EXPECT_EQ(+t.Target, 1);
    EXPECT_EQ(t.Matching, 1);
    EXPECT_EQ(t.NoOverwrite, 1);
  }
}

TEST_F(D070Dialogs, CloudImportNeedsALinkAndImportsNothingWithoutTheService) {
  const std::string log0 = d060test::Slurp(ClLogMgr::Instance()->LogPath());
  struct Case {
    const char* link;  // nullptr: no saved value
    const char* box;
  } cases[] = {
      {nullptr, "連携先会社データが存在しないため"},
      {"abc", "連携先会社データが存在しないため"},
      {"12", "「Vaultmere de 勤怠」はこの環境では利用できません。"},
  };
  for (const Case& c : cases) {
    if (c.link) {
      Exec("DELETE FROM DLGIT");
      Exec(std::string("INSERT INTO DLGIT (DLGIT_KinoNo, DLGIT_Eda, DLGIT_SaveData) VALUES (1130, 1, '") + c.link + "')");
    }
    int login = 0;
    ClD070Tori dlg(nullptr, &Proc(), 0, 20240321, 20240420, &login);
    const size_t before = Boxes().size();
    EXPECT_EQ(Run(dlg, {[&](HWND d) {
                   EXPECT_EQ(IsDlgButtonChecked(d, IDC_D070C_ONE), 1u);
                   if (!c.link) wmtest::ExpectSnapshot(d, "work", "d070_tori", 0.02);
                   drv_.Key(VK_F12);
                 }}),
              IDOK);
    ASSERT_EQ(Boxes().size(), before + 1) << (c.link ? c.link : "none");
    EXPECT_EQ(Boxes().back().find(c.box), 0u) << d060test::U8(Boxes().back());
    EXPECT_EQ(login, 0);
  }
  EXPECT_EQ(d060test::Slurp(ClLogMgr::Instance()->LogPath()).find("36408"), std::string::npos) << "logged";
  EXPECT_EQ(Int("SELECT COUNT(*) FROM DKKST"), 0);
}

// The chosen group and department are shown; a changed choice is kept.
TEST_F(D070FindOnCompany, ListsShowTheCompanysGroupsAndDepartmentsAndTheChoiceIsKept) {
  StD070FINDDATA find{2, 20, -1, -1, 1, 0};
  ClD070FindD dlg(nullptr, &find);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    using d060test::U8;
    EXPECT_EQ(wmtest::PullNames(h, IDC_D070F_GROUP), (std::vector<std::string>{U8("指定なし"), U8("就業グループ１"), U8("工場")}));
    EXPECT_EQ(wmtest::PullNames(h, IDC_D070F_BUMON), (std::vector<std::string>{U8("全社"), U8("営業部"), U8("総務部")}));
    EXPECT_EQ(wmtest::PullChosen(h, IDC_D070F_GROUP), U8("工場"));
    EXPECT_EQ(wmtest::PullChosen(h, IDC_D070F_BUMON), U8("総務部"));
    wmtest::ExpectSnapshot(h, "work", "d070_find", 0.02);
    SendDlgItemMessage(h, IDC_D070F_BUMON, CB_SETCURSEL, 1, 0);
    SendDlgItemMessage(h, IDC_D070F_GROUP, CB_SETCURSEL, 0, 0);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+find.BumonID, 10);
  EXPECT_EQ(+find.WorkGroupID, 0);
}

}  // namespace
