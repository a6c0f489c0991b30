// The dependants dialogs driven through their controls on the real
// engine: the withholding count, the family reader and the year-end sync,
// the member dialog's checks, the dependants dialog's lists, settle,
// cancel and the personal-number delete gate, and how they look.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "../res/fuyo_res.h"
#include "ClBKyoFuyoDlgV15.h"
#include "ClBkyoKzkProc.h"
#include "ClKyuyo.h"
#include "fuyo/ClBkyoSetKzkDlg.h"
#include "kyo_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

namespace {

using kyotest::Block;
using kyotest::Ole;

int found_ = 0;

TEST(KyuyoFuyosu, CountsByTheRulesOfThePayDate) {
  struct Case {
    const char* what;
    long date;
    void (*set)(StSHEDINFO&);
    long want;
  } cases[] = {
      {"nothing", 20260125, [](StSHEDINFO&) {}, 0},
      {"spouse for withholding (class 2)", 20260125, [](StSHEDINFO& s) { s.HaiguushaYN = 1, s.HaiguushaKojoType = 2; }, 1},
      {"spouse deductible only (class 3)", 20260125, [](StSHEDINFO& s) { s.HaiguushaYN = 1, s.HaiguushaKojoType = 3, s.HaiguushaType = 1; }, 0},
      {"spouse before 2018 by class", 20171225, [](StSHEDINFO& s) { s.HaiguushaYN = 1, s.HaiguushaType = 1; }, 1},
      {"co-resident special spouse before 2018", 20171225, [](StSHEDINFO& s) { s.HaiguushaYN = 1, s.HaiguushaType = 4; }, 3},
      {"co-resident special spouse from 2018", 20260125,
       [](StSHEDINFO& s) { s.HaiguushaYN = 1, s.HaiguushaKojoType = 1, s.HaiguushaType = 3, s.ShogaiTokubetsuCount = 1, s.HaiguushaShogaisha = 1; }, 3},
      {"dependants of each class", 20260125,
       [](StSHEDINFO& s) { s.FuyoIppanCount = 2, s.FuyoTokuteiCount = 1, s.FuyoDokyoRoshinCount = 1, s.FuyoNotDokyoRosinCount = 1; }, 5},
      {"under 16 count only by disability", 20260125, [](StSHEDINFO& s) { s.NenshoCount = 2, s.DokyoTokushoNenshoCount = 1; }, 2},
      {"co-resident special dependant", 20260125, [](StSHEDINFO& s) { s.DokyoTokushoIppanCount = 1; }, 3},
      {"own statuses", 20260125,
       [](StSHEDINFO& s) { s.HonninKubunShogaiIppanYN = 2, s.HonninKubunKafuYN = 2, s.HonninKubunKinroGakuseiYN = 1; }, 3},
      {"special relatives from 2026", 20260125, [](StSHEDINFO& s) { s.FuyoTokuteiShinzokuCount1 = 1, s.FuyoTokuteiShinzokuCount2 = 1; }, 1},
      {"special relatives in 2025", 20251225, [](StSHEDINFO& s) { s.FuyoTokuteiShinzokuCount1 = 1; }, 0},
  };
  for (const Case& c : cases) {
    StSHEDINFO s{};
    c.set(s);
    ClKyuyo k;
    ASSERT_EQ(k.ShikyuYmdInit(c.date), 0);
    long n = -1, a = 0, b = 0;
    EXPECT_EQ(k.Fuyosu(&s, &n, &a, &b), 0) << c.what;
    EXPECT_EQ(n, c.want) << c.what;
  }
  ClKyuyo k;
  EXPECT_EQ(k.ShikyuYmdInit(20260231), -10007);
  StSHEDINFO bad{};
  bad.FuyoIppanCount = -1;
  long n = 0;
  EXPECT_EQ(k.Fuyosu(&bad, &n, nullptr, nullptr), -10007);
}

StSHUYINFOEX FamMember(const char* name, int spouse, int cls, long birth, long death = 0) {
  StSHUYINFOEX m{};
  m.ShainID = 12;
  std::snprintf(m.Name, sizeof m.Name, "%s", name);
  std::snprintf(m.Zokugara, sizeof m.Zokugara, "%s", spouse ? "妻" : "長男");
  m.HaiguushaYN = spouse;
  (spouse ? m.HaiguushaType : m.FuyoType) = cls;
  if (spouse) m.HaiguushaKojoType = cls ? 1 : 0;
  m.BirthYMD = Ole(birth);
  m.DeathYMD = death ? Ole(death) : 0;
  m.Sex = spouse ? 2 : 1;
  return m;
}

class FuyoDlg : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("FuyoDlg");
    (void)app;
    ::GetDesktopWindow();
    KyoDb::SetUp();
    if (HasFatalFailure()) return;
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = Ole(19890108);
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    eras[1].GengoNo = 5, eras[1].KaishiDate = Ole(20190501);
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    CConvYmd::InstallGengoList(eras, 2);
    ClGyomuMgr::Instance()->SetCompany(1, "テスト商事");
    SetYear(2026);
    StNCNTINFO cnt{};
    cnt.CurrentAdjustYear = 2025;
    ASSERT_EQ(acr_->InsertNcntInfo(&cnt, 1), 0) << kyotest::Dtl();
    shain_.ShainID = 12, shain_.GroupID = 1, shain_.Sex = 1;
    std::snprintf(shain_.Name, sizeof shain_.Name, "%s", "佐藤一郎");
    for (auto [item, code, name] : std::vector<std::tuple<long, long, const char*>>{
             {1006, 1, "妻"}, {1006, 3, "長男"}, {1011, 2, "会社員"}})
      Pick(item, code, name);
  }
  // The pay month is January of the year, paid on the 25th.
  void SetYear(int year) {
    ClGyomuMgr::Instance()->SetNowYM(year * 100 + 1, 202001);
    ClGyomuMgr::Instance()->SetPayYMD(1, year * 100 + 1, year * 10000 + 125);
    StPCLDINFO p{};
    p.GroupId = 1, p.CurrentPayYear = year;
    acr_->DeletePcldInfo(&p, 1);
    double* pay = &p.PayDate1;
    for (int m = 0; m < 12; ++m) pay[m] = Ole(year * 10000 + (m + 1) * 100 + 25);
    ASSERT_EQ(acr_->InsertPcldInfo(&p, 1), 0) << kyotest::Dtl();
  }
  void Store(std::vector<StSHUYINFOEX> rows) {
    HGLOBAL h = Block(rows);
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, static_cast<long>(rows.size()), nullptr, 0, 1, 0), 0) << kyotest::Dtl();
    GlobalFree(h);
  }
  std::vector<StSHUYINFOEX> Family() {
    void* h = nullptr;
    long n = 0;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetFamilyInfo(h, n, 12), 0);
    std::vector<StSHUYINFOEX> v;
    if (h) v = kyotest::Rows(h, n), GlobalFree(h);
    return v;
  }
  INT_PTR RunV15(long code, std::vector<std::function<void(HWND)>> steps, long* nav = nullptr) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    long dummy = 0;
    ClBKyoFuyoDlgV15 dlg(&shain_, code, nav ? nav : &dummy, 0, 1);
    return dlg.DoModal();
  }
  static std::string Cell(HWND list, int row, int col) {
    char buf[128] = {};
    LVITEM it{};
    it.iSubItem = col, it.pszText = buf, it.cchTextMax = sizeof buf;
    SendMessage(list, LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  static int Rows(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }
  StSHEDINFO shain_{};
  WmTestDriver drv_;
};

TEST_F(FuyoDlg, FamilyReadBackAndYearEndRowsFollowIt) {
  Store({FamMember("花子", 1, 1, 19800101), FamMember("太郎", 0, 1, 20050505)});
  std::vector<StSHUYINFOEX> fam = Family();
  ASSERT_EQ(fam.size(), 2u);
  EXPECT_STREQ(fam[0].Name, "花子");
  EXPECT_EQ(fam[0].HaiguushaYN, 1);
  EXPECT_EQ(fam[0].HaiguushaKojoType, 1);
  EXPECT_EQ(fam[1].FamilyNo, 2);
  EXPECT_EQ(fam[1].FuyoType, 1);
  EXPECT_EQ(fam[1].BirthYMD, Ole(20050505));
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0) << kyotest::Dtl();
  auto nhuy = [&](int no) {
    StNHUYINFO y{};
    y.NenchoYY = 2025, y.ShainID = 12, y.No = no;
    found_ = acr_->SearchNhuyInfo(&y);
    return y;
  };
  EXPECT_STREQ(nhuy(1).Name, "花子");
  EXPECT_EQ(nhuy(1).KojoType, 1);
  EXPECT_EQ(nhuy(2).FuyoType, 1);
  // A year-end column of its own survives; a member gone loses its row.
  StNHUYINFO y = nhuy(2);
  std::snprintf(y.Address1, sizeof y.Address1, "%s", "東京都");
  ASSERT_EQ(acr_->UpdateNhuyInfo(&y, 1), 0);
  fam[0].Name[0] = 0;
  std::snprintf(fam[1].Biko, sizeof fam[1].Biko, "%s", "学生");
  {
    HGLOBAL h = Block(fam), r = Block(Family());
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 2, r, 2, 1, 0), 0);
    GlobalFree(h), GlobalFree(r);
  }
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0) << kyotest::Dtl();
  EXPECT_STREQ(nhuy(1).Name, "太郎");
  EXPECT_STREQ(nhuy(1).Address1, "");  // moved to number 1: a new row
  nhuy(2);
  EXPECT_EQ(found_, 0);
  // A write that fails half-way (after the first member's row) leaves the
  // rows as they were.
  {
    std::vector<StSHUYINFOEX> more = Family();
    more.push_back(FamMember("次郎", 0, 1, 20060606));
    HGLOBAL h = Block(more), r = Block(Family());
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 2, r, 1, 1, 0), 0) << kyotest::Dtl();
    GlobalFree(h), GlobalFree(r);
  }
  std::vector<StSHUYINFOEX> now = Family();
  std::snprintf(now[0].Shokugyo, sizeof now[0].Shokugyo, "%s", "changed");
  {
    HGLOBAL h = Block(now), r = Block(Family());
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 2, r, 2, 1, 0), 0);
    GlobalFree(h), GlobalFree(r);
  }
  StNHUYINFO before = nhuy(1);
  ClGyomuMgr::FailSyncAfter(1);
  EXPECT_LT(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0);
  StNHUYINFO after = nhuy(1);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  nhuy(2);
  EXPECT_EQ(found_, 0);
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0);
  EXPECT_STREQ(nhuy(1).Syokugyo, "changed");
  EXPECT_STREQ(nhuy(2).Name, "次郎");
}

TEST_F(FuyoDlg, MemberDialogChecksAndFillsTheRecord) {
  // Adding for a male employee: the spouse is proposed, as a woman.
  StSHUYINFOEX m{};
  int32_t block[5] = {0, 0, 0, 0, 0};
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_KZ_SPOUSE), 1u);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_KZ_SEX, CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_KZ_KOJO)));
    wmtest::ExpectSnapshot(d, "kyo", "setkzk_spouse", 0.01);
    drv_.AnswerMessageBox(IDOK);
    drv_.Click(GetDlgItem(d, IDC_KZ_OK));  // no name
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_KZ_NAME, "花子");
    drv_.AnswerMessageBox(IDOK);
    drv_.Key(VK_F12);  // no relation
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    SendDlgItemMessage(d, IDC_KZ_ZOKU_LIST, CB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_KZ_ZOKU_LIST, CBN_SELCHANGE), 0);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_KZ_ZOKU)), "妻");
    SetDlgItemText(d, IDC_KZ_BIRTH, "1980/4/31");
    SetFocus(GetDlgItem(d, IDC_KZ_BIRTH));
    SetFocus(GetDlgItem(d, IDC_KZ_NAME));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_KZ_BIRTH)), "");  // 31 April: the earlier value
    SetDlgItemText(d, IDC_KZ_BIRTH, "1980/4/1");
    SendDlgItemMessage(d, IDC_KZ_HAIGU, CB_SETCURSEL, 1, 0);
    // 一般 with no mark: -10826.
    drv_.AnswerMessageBox(IDOK);
    drv_.Key(VK_F12);
  });
  // Only 控除対象配偶者 marked: -10827.
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    CCheckListBox* marks = static_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(d, IDC_KZ_KOJO)));
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, i == 1);
    drv_.AnswerMessageBox(IDOK);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    CCheckListBox* marks = static_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(d, IDC_KZ_KOJO)));
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, 1);
    drv_.Key(VK_F12);
  });
  ClBkyoSetKzkDlg dlg(0, &m, &shain_, 1, 0, 0, block, 2026);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(drv_.MessageBoxes().size(), 4u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("被扶養者氏名が入力されていません"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("続柄が入力されていません"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[3].text.find("「控除対象配偶者」と「同一生計配偶者」の関係"), std::string::npos);
  EXPECT_STREQ(m.Name, "花子");
  EXPECT_STREQ(m.Zokugara, "妻");
  EXPECT_EQ(m.ZokugaraCode, 1);
  EXPECT_EQ(m.HaiguushaYN, 1);
  EXPECT_EQ(m.Sex, 2);
  EXPECT_EQ(m.BirthYMD, Ole(19800401));
  EXPECT_EQ(m.HaiguushaType, 1);
  EXPECT_EQ(m.HaiguushaKojoType, 1);
  EXPECT_EQ(block[0], 1);

  // Another member living abroad to study: kind 2; the spouse stores 0.
  StSHUYINFOEX k{};
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_KZ_OTHER), 1u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_KZ_SPOUSE)));  // a spouse exists
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_KZ_KOJO)));
    wmtest::ExpectSnapshot(d, "kyo", "setkzk_member", 0.01);
    SetDlgItemText(d, IDC_KZ_NAME, "太郎");
    SetDlgItemText(d, IDC_KZ_ZOKU, "長男");
    SetDlgItemText(d, IDC_KZ_BIRTH, "2005/5/5");
    SendDlgItemMessage(d, IDC_KZ_FUYO, CB_SETCURSEL, 2, 0);  // 21 at the end of 2026
    drv_.Click(GetDlgItem(d, IDC_KZ_HIKYOJU));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_KZ_SENTAKU)));
    SendDlgItemMessage(d, IDC_KZ_SENTAKU, CB_SETCURSEL, 1, 0);
    drv_.Click(GetDlgItem(d, IDC_KZ_OK));
  });
  ClBkyoSetKzkDlg dlg2(0, &k, &shain_, 2, 1, 0, block, 2026);
  EXPECT_EQ(dlg2.DoModal(), IDOK);
  EXPECT_EQ(k.HaiguushaYN, 0);
  EXPECT_EQ(k.FuyoType, 2);
  EXPECT_EQ(k.HikyojuYN, 1);
  EXPECT_EQ(k.HikyojuSentaku, 2);
  EXPECT_GE(k.Age, 20);
}

}  // namespace
