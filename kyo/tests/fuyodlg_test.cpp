// The dependants dialogs driven through their controls on the real
// engine: the withholding count, the family reader and the year-end sync,
// the member dialog's checks, the dependants dialog's lists, settle,
// cancel and the personal-number delete gate, and how they look.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <tuple>

#include "../res/fuyo_res.h"
#include "ClBKyoFuyoDlg.h"
#include "ClBKyoFuyoDlgV15.h"
#include "ClBKyoKzkDlg.h"
#include "ClBkyoKzkProc.h"
#include "ClKyuyo.h"
#include "fuyo/ClBkyoSetKzkDlg.h"
#include "kyo_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "com/textconv.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

namespace {

using kyotest::Block;
using kyotest::Ole;

// Set by the nhuy lambda in the family test to the result of its latest search. Read it right
// after the call it belongs to, since the next nhuy overwrites it.
int found_ = 0;

// Each case fills a zeroed record, fixes the rules by a pay date and compares the number Fuyosu
// writes to n. A status counts once whatever its value: the own statuses 2, 2 and 1 give 3. A
// co-resident special dependant gives 1 for the person and 2 for the disability, so 3; two
// children under 16, one of them so disabled, give only the 2.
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
    // n starts at -1, a value no case wants, so a Fuyosu that returns 0 without writing its result
    // is noticed.
    long n = -1, a = 0, b = 0;
    EXPECT_EQ(k.Fuyosu(&s, &n, &a, &b), 0) << c.what;
    EXPECT_EQ(n, c.want) << c.what;
  }
  ClKyuyo k;
  // 31 February is no date and is refused with -10007. A negative count in the record gives the
  // same code below.
  EXPECT_EQ(k.ShikyuYmdInit(20260231), -10007);
  StSHEDINFO bad{};
  bad.FuyoIppanCount = -1;
  long n = 0;
  EXPECT_EQ(k.Fuyosu(&bad, &n, nullptr, nullptr), -10007);
}

// The class goes to HaiguushaType for a spouse and to FuyoType for anyone else, so a spouse's
// FuyoType stays 0. FamilyNo is left at 0: the store numbers the members in block order. A death
// of 0 means the member is living.
StSHUYINFOEX FamMember(const char* name, int spouse, int cls, long birth, long death = 0) {
  StSHUYINFOEX m{};
  m.ShainID = 12;
  std::snprintf(m.Name, sizeof m.Name, "%s", name);
  std::snprintf(m.Zokugara, sizeof m.Zokugara, "%s", spouse ? "妻" : "長男");
  m.HaiguushaYN = spouse;
  (spouse ? m.HaiguushaType : m.FuyoType) = cls;
  // A spouse with a class gets deduction kind 1, which the dialogs show as all three marks set;
  // one without a class gets 0.
  if (spouse) m.HaiguushaKojoType = cls ? 1 : 0;
  m.BirthYMD = Ole(birth);
  m.DeathYMD = death ? Ole(death) : 0;
  m.Sex = spouse ? 2 : 1;
  return m;
}

// The fixture for the dialog tests. Employee 12 lives in shain_, a record in memory that the
// dialogs edit directly and that SetUp does not insert into the database. Only the family rows are
// stored, by Store, and read back by Family. Tests queue their steps on drv_ first and then run
// the dialog, which works through them.
class FuyoDlg : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("FuyoDlg");
    (void)app;
    ::GetDesktopWindow();
    KyoDb::SetUp();
    // The base SetUp may have failed or skipped without ending this function; acr_ must not be
    // used then.
    if (HasFatalFailure() || IsSkipped()) return;
    StKGENINFO eras[3]{};
    const struct {
      int no;
      long start;
      const char* name;
    } list[] = {{3, 19261225, "昭和"}, {4, 19890108, "平成"}, {5, 20190501, "令和"}};
    for (int i = 0; i < 3; ++i) {
      eras[i].GengoNo = list[i].no, eras[i].KaishiDate = Ole(list[i].start);
      std::snprintf(eras[i].GengoName, sizeof eras[i].GengoName, "%s", list[i].name);
    }
    CConvYmd::InstallGengoList(eras, 3);
    ClGyomuMgr::Instance()->SetCompany(1, "テスト商事");
    // The pay year is 2026 but the year-end year set below is 2025, so the year-end rows the tests
    // look up carry NenchoYY 2025.
    SetYear(2026);
    StNCNTINFO cnt{};
    cnt.CurrentAdjustYear = 2025;
    ASSERT_EQ(acr_->InsertNcntInfo(&cnt, 1), 0) << kyotest::Dtl();
    shain_.ShainID = 12, shain_.GroupID = 1, shain_.Sex = 1;
    std::snprintf(shain_.Name, sizeof shain_.Name, "%s", "佐藤一郎");
    // The choices offered by the member dialog's lists. Their order matters: a test picks entry 0
    // of the relations and expects 妻.
    for (auto [item, code, name] : std::vector<std::tuple<long, long, const char*>>{
             {1006, 1, "妻"}, {1006, 3, "長男"}, {1011, 2, "会社員"}})
      Pick(item, code, name);
  }
  // The pay month is January of the year, paid on the 25th.
  void SetYear(int year) {
    // For 2026 this gives the month 202601 and the pay date 2026 * 10000 + 125 = 20260125.
    ClGyomuMgr::Instance()->SetNowYM(year * 100 + 1, 202001);
    ClGyomuMgr::Instance()->SetPayYMD(1, year * 100 + 1, year * 10000 + 125);
    StPCLDINFO p{};
    p.GroupId = 1, p.CurrentPayYear = year;
    // Tests call SetYear again after SetUp, so a row for the same group and year is removed before
    // the insert. The result is ignored because there may be no such row.
    acr_->DeletePcldInfo(&p, 1);
    // Twelve pay dates from PayDate1 on, written as bytes: the record is packed.
    char* pay = reinterpret_cast<char*>(&p.PayDate1);
    for (int m = 0; m < 12; ++m) {
      // Month index 0 of 2026 gives 20260125 and index 11 gives 20261225.
      const double day = Ole(year * 10000 + (m + 1) * 100 + 25);
      std::memcpy(pay + m * sizeof day, &day, sizeof day);
    }
    ASSERT_EQ(acr_->InsertPcldInfo(&p, 1), 0) << kyotest::Dtl();
  }
  // Stores a first family: null and 0 stand for the block of rows already there. Tests that change
  // a stored family call UpdateFuyoData themselves and pass the current rows in that place.
  void Store(std::vector<StSHUYINFOEX> rows) {
    HGLOBAL h = Block(rows);
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, static_cast<long>(rows.size()), nullptr, 0, 1, 0), 0) << kyotest::Dtl();
    GlobalFree(h);
  }
  std::vector<StSHUYINFOEX> Family() {
    // GetFamilyInfo hands back a block that the caller must free, and h stays null when there is
    // none. EXPECT is used because ASSERT cannot return from a function with a result.
    void* h = nullptr;
    long n = 0;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetFamilyInfo(h, n, 12), 0);
    std::vector<StSHUYINFOEX> v;
    // The rows are copied out before the block is freed; the comma keeps that order.
    if (h) v = kyotest::Rows(h, n), GlobalFree(h);
    return v;
  }
  // The given steps are queued behind those the test has already queued on drv_, so a test may
  // pass an empty list and still drive the dialog. Without nav the navigation value goes into a
  // dummy.
  INT_PTR RunV15(long code, std::vector<std::function<void(HWND)>> steps, long* nav = nullptr) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    long dummy = 0;
    ClBKyoFuyoDlgV15 dlg(&shain_, code, nav ? nav : &dummy, 0, 1);
    return dlg.DoModal();
  }
  // The row travels in wParam and the column in iSubItem. The text is cut to fit the 128-byte
  // buffer.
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

// Follows the family from its own rows to the year-end rows. SyncNhuyInfo must run after each
// UpdateFuyoData here, because that call alone does not touch the year-end rows. The last part
// arms a failure in the middle of a sync and checks that it leaves no trace.
TEST_F(FuyoDlg, FamilyReadBackAndYearEndRowsFollowIt) {
  Store({FamMember("花子", 1, 1, 19800101), FamMember("太郎", 0, 1, 20050505)});
  std::vector<StSHUYINFOEX> fam = Family();
  ASSERT_EQ(fam.size(), 2u);
  EXPECT_STREQ(fam[0].Name, "花子");
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+fam[0].HaiguushaYN, 1);
  EXPECT_EQ(+fam[0].HaiguushaKojoType, 1);
  EXPECT_EQ(+fam[1].FamilyNo, 2);
  EXPECT_EQ(+fam[1].FuyoType, 1);
  EXPECT_EQ(+fam[1].BirthYMD, Ole(20050505));
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0) << kyotest::Dtl();
  auto nhuy = [&](int no) {
    StNHUYINFO y{};
    y.NenchoYY = 2025, y.ShainID = 12, y.No = no;
    found_ = acr_->SearchNhuyInfo(&y);
    return y;
  };
  EXPECT_STREQ(nhuy(1).Name, "花子");
  EXPECT_EQ(+nhuy(1).KojoType, 1);
  EXPECT_EQ(+nhuy(2).FuyoType, 1);
  // A year-end column of its own survives; a member gone loses its row.
  StNHUYINFO y = nhuy(2);
  // The address exists only in the year-end row, not in the family record, so it shows below
  // whether a row was kept or made anew.
  std::snprintf(y.Address1, sizeof y.Address1, "%s", "東京都");
  ASSERT_EQ(acr_->UpdateNhuyInfo(&y, 1), 0);
  // A blank name marks the member as removed. The block still holds two records, but only 太郎 is
  // stored and he moves from number 2 to 1.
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
  // Called only to set found_: with one member left there must be no row number 2.
  nhuy(2);
  EXPECT_EQ(found_, 0);
  // A write that fails half-way (after the first member's row) leaves the
  // rows as they were.
  {
    std::vector<StSHUYINFOEX> more = Family();
    more.push_back(FamMember("次郎", 0, 1, 20060606));
    HGLOBAL h = Block(more), r = Block(Family());
    // Two rows are written over one earlier row, so 次郎 is added as number 2. His year-end row does
    // not exist until the next successful sync.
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
  // The sync stops after one write. By then row 1 would carry the new occupation, so comparing the
  // whole record shows that this write was undone, and the search for number 2 that nothing was
  // added.
  ClGyomuMgr::FailSyncAfter(1);
  EXPECT_LT(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0);
  StNHUYINFO after = nhuy(1);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  nhuy(2);
  EXPECT_EQ(found_, 0);
  // The same call now succeeds without being disarmed: the armed failure was used up by the sync
  // it hit.
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0);
  EXPECT_STREQ(nhuy(1).Syokugyo, "changed");
  EXPECT_STREQ(nhuy(2).Name, "次郎");
}

// The first dialog is refused again and again, each step mending one thing, until its last F12 is
// accepted; the second starts with the spouse already present. The record passed in is read only
// after DoModal has returned.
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
    // The answer has to be waiting before the click, because the message box opens while the click
    // is still being handled.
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
    // CB_SETCURSEL sends no notification to the parent, so the selection change has to be sent by
    // hand for the dialog to copy the relation into its edit field.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_KZ_ZOKU_LIST, CBN_SELCHANGE), 0);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_KZ_ZOKU)), "妻");
    SetDlgItemText(d, IDC_KZ_BIRTH, "1980/4/31");
    // The date is checked when its field loses the focus. The focus must first be put there and
    // then moved away, or the impossible date would stay unnoticed.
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
    CCheckListBox* marks = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_KZ_KOJO));
    // Sets the middle one of the three marks and clears the others, the combination that is to be
    // refused.
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, i == 1);
    drv_.AnswerMessageBox(IDOK);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    CCheckListBox* marks = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_KZ_KOJO));
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, 1);
    drv_.Key(VK_F12);
  });
  ClBkyoSetKzkDlg dlg(0, &m, &shain_, 1, 0, 0, block, 2026);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // One box each for the missing name, the missing relation, -10826 and -10827. The impossible
  // date was put back without a message.
  ASSERT_EQ(drv_.MessageBoxes().size(), 4u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("被扶養者氏名が入力されていません"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("続柄が入力されていません"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[3].text.find("「控除対象配偶者」と「同一生計配偶者」の関係"), std::string::npos);
  EXPECT_STREQ(m.Name, "花子");
  EXPECT_STREQ(m.Zokugara, "妻");
  EXPECT_EQ(+m.ZokugaraCode, 1);
  EXPECT_EQ(+m.HaiguushaYN, 1);
  EXPECT_EQ(+m.Sex, 2);
  EXPECT_EQ(+m.BirthYMD, Ole(19800401));
  EXPECT_EQ(+m.HaiguushaType, 1);
  // All three marks set are stored as kind 1.
  EXPECT_EQ(+m.HaiguushaKojoType, 1);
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
    // Born in May 2005, he is 2026 - 2005 = 21 at the end of the year, so class 2 fits and the
    // dialog raises no question.
    SendDlgItemMessage(d, IDC_KZ_FUYO, CB_SETCURSEL, 2, 0);  // 21 at the end of 2026
    drv_.Click(GetDlgItem(d, IDC_KZ_HIKYOJU));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_KZ_SENTAKU)));
    // The list counts from 0 but the record from 1: entry 1 is stored as 2. The list is usable
    // only after the click of the step before.
    SendDlgItemMessage(d, IDC_KZ_SENTAKU, CB_SETCURSEL, 1, 0);
    drv_.Click(GetDlgItem(d, IDC_KZ_OK));
  });
  ClBkyoSetKzkDlg dlg2(0, &k, &shain_, 2, 1, 0, block, 2026);
  EXPECT_EQ(dlg2.DoModal(), IDOK);
  EXPECT_EQ(+k.HaiguushaYN, 0);
  EXPECT_EQ(+k.FuyoType, 2);
  EXPECT_EQ(+k.HikyojuYN, 1);
  EXPECT_EQ(+k.HikyojuSentaku, 2);
  EXPECT_GE(+k.Age, 20);
}

}  // namespace

namespace {

// Adds the usual household and short text pictures of what is stored, so that a test can compare
// the whole state before and after a dialog with one string.
class FuyoDlgV15 : public FuyoDlg {
 protected:
  // A wife, a son of 21 and a daughter of 10, stored.
  void Household() {
    Store({FamMember("花子", 1, 1, 19800101), FamMember("太郎", 0, 2, 20050505), FamMember("桜", 0, 0, 20160303)});
  }
  std::string Snapshot() {
    std::string s;
    // Number, name and FuyoType of each member. The household gives "1花子0;2太郎2;3桜0;": the wife
    // shows 0 because her class is in HaiguushaType.
    for (const StSHUYINFOEX& m : Family()) s += std::to_string(m.FamilyNo) + m.Name + std::to_string(m.FuyoType) + ";";
    return s;
  }
  // The year-end rows of the employee for 2025: member number and name.
  std::string YearEnd() {
    std::string s;
    // Looks for numbers 1 to 4, enough for the household and one added member. A missing number is
    // left out of the text instead of ending the search.
    for (int32_t no = 1; no <= 4; ++no) {
      StNHUYINFO y{};
      y.NenchoYY = 2025, y.ShainID = 12, y.No = no;
      if (acr_->SearchNhuyInfo(&y) == 1) s += std::to_string(no) + y.Name + ";";
    }
    return s;
  }
  // The son of the household given a personal number: his number row.
  StMNHTINFO NumberTheSon() {
    // The store of the family has already made this row, so it is looked up by employee, order 2
    // and the open end date. The number itself is filed under the row's GUID, not in the row.
    StMNHTINFO mn{};
    mn.ShainID = 12, mn.DispOrder = 2, mn.PeriodEnd = 99991231;
    EXPECT_EQ(acr_->SearchMnhtInfo(&mn), 1);
    EXPECT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", mn.GUID), 0);
    EXPECT_EQ(acr_->UpdateMnhtInfo(&mn, 1), 0);
    return mn;
  }
  // A user of the personal-number role `role` (0 none, 1 with the password).
  void AddUser(const char* id, const char* pw, int role) {
    StKRYSINFO u{};
    std::snprintf(u.UserId, sizeof u.UserId, "%s", id);
    std::snprintf(u.Password, sizeof u.Password, "%s", pw);
    u.MyNumUser = role;
    ASSERT_EQ(acr_->InsertKrysInfo(&u, 1), 0);
  }
};

// Adds a member through the nested dialog and settles. After F3 the active window is the member
// dialog, and after its F12 the dependants dialog again, so each step fetches the window anew.
TEST_F(FuyoDlgV15, ListsCountsAndAMemberAddedAndSettled) {
  Household();
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    HWND haigu = GetDlgItem(d, IDC_V15_HAIGULIST), fuyo = GetDlgItem(d, IDC_V15_FUYOLIST);
    ASSERT_TRUE(haigu) << "no dependants dialog";
    EXPECT_EQ(Cell(haigu, 0, 0), "花子");
    EXPECT_EQ(Cell(haigu, 0, 6), "源泉控除対象／控除対象／同一生計");
    ASSERT_EQ(Rows(fuyo), 2);
    EXPECT_EQ(Cell(fuyo, 0, 5), "特定扶養");
    EXPECT_EQ(Cell(fuyo, 1, 2), std::to_string(ClGyomuMgr::GetAge(20160303, 0, 2)) + "歳");  // as of today
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_VAL_TOKUTEI1)), "1");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_VAL_NENSHO1)), "1");
    // The spouse for withholding and the son: 2.
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_CALC)), "（計算）扶養等の数:　　　　　　　   2人");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_V15_VAL_TOKUSIN1)));  // pay year 2026
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_V15_UPDATE)));      // no list active
    wmtest::ExpectSnapshot(d, "kyo", "fuyov15_2026", 0.01);
    drv_.Key(VK_F3);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    ASSERT_TRUE(GetDlgItem(d, IDC_KZ_NAME)) << "no member dialog";
    SetDlgItemText(d, IDC_KZ_NAME, "次郎");
    SetDlgItemText(d, IDC_KZ_ZOKU, "次男");
    SetDlgItemText(d, IDC_KZ_BIRTH, "2000/2/2");
    SendDlgItemMessage(d, IDC_KZ_FUYO, CB_SETCURSEL, 1, 0);  // 一般, 26
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    HWND fuyo = GetDlgItem(d, IDC_V15_FUYOLIST);
    ASSERT_EQ(Rows(fuyo), 3);
    EXPECT_EQ(Cell(fuyo, 2, 0), "次郎");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_VAL_IPPAN1)), "1");
    // The earlier 2 plus 次郎, who is 26 in 2026 and counts once. This is read before the own status
    // is ticked in the next line, which would raise the number as well.
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_CALC)), "（計算）扶養等の数:　　　　　　　   3人");
    drv_.Click(GetDlgItem(d, IDC_V15_KINROU));
    drv_.Click(GetDlgItem(d, IDC_V15_OK));
  });
  EXPECT_EQ(RunV15(2100, {}), IDOK);
  EXPECT_EQ(drv_.MessageBoxes().size(), 0u);
  EXPECT_EQ(Snapshot(), "1花子0;2太郎2;3桜0;4次郎1;");
  // The record carries the counts and statuses; the caller stores it.
  EXPECT_EQ(+shain_.FuyoIppanCount, 1);
  EXPECT_EQ(+shain_.FuyoTokuteiCount, 1);
  EXPECT_EQ(+shain_.NenshoCount, 1);
  EXPECT_EQ(+shain_.HaiguushaYN, 1);
  EXPECT_EQ(+shain_.HaiguushaKojoType, 1);
  EXPECT_EQ(+shain_.HonninKubunKinroGakuseiYN, 1);
  StNHUYINFO y{};
  y.NenchoYY = 2025, y.ShainID = 12, y.No = 4;
  // The test never calls SyncNhuyInfo, so the row for 次郎 shows that settling the dialog also
  // brought the year-end rows up to date.
  EXPECT_EQ(acr_->SearchNhuyInfo(&y), 1);
  EXPECT_STREQ(y.Name, "次郎");
}

// The dialog writes typed counts straight into the caller's record while it is open, so cancelling
// has to undo changes in memory as well as leave the database alone. The copy in `given` is what
// the record must match at the end.
TEST_F(FuyoDlgV15, CancelStoresNothingAndManualCountsAreTyped) {
  Household();
  const std::string before = Snapshot();
  const StSHEDINFO given = shain_;
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    // The son deleted, then the whole dialog cancelled.
    drv_.Click(GetDlgItem(d, IDC_V15_FUYOLIST));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_V15_DELETE)));
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F4);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(GetDlgItem(d, IDC_V15_FUYOLIST)), 1);
    // Manual mode: a typed count, a negative one restores the earlier.
    drv_.Click(GetDlgItem(d, IDC_V15_TENYU));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    HWND ippan = GetDlgItem(d, IDC_V15_EDIT_IPPAN1);
    EXPECT_TRUE(IsWindowVisible(ippan));
    SetFocus(ippan);
    // A typed count is taken over when its field loses the focus. The 3 is taken when the focus
    // goes to the next field; the -1 is refused when it comes back, and the 0 from before returns.
    SetWindowTextA(ippan, "3");
    SetFocus(GetDlgItem(d, IDC_V15_EDIT_TOKUTEI1));
    SetWindowTextA(GetDlgItem(d, IDC_V15_EDIT_TOKUTEI1), "-1");
    SetFocus(ippan);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(+shain_.FuyoIppanCount, 3);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_EDIT_TOKUTEI1)), "0");
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(RunV15(2100, {}), IDCANCEL);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("扶養親族「太郎」を削除します。"), std::string::npos);
  EXPECT_EQ(Snapshot(), before);
  // The caller's record is as it was given, the typed counts and the manual mode gone.
  EXPECT_EQ(std::memcmp(&shain_, &given, sizeof given), 0);
  EXPECT_EQ(+shain_.FuyoIppanCount, +given.FuyoIppanCount);
  EXPECT_EQ(+shain_.FuyoTenyuryoku, +given.FuyoTenyuryoku);
}

// The son deleted and the dialog settled with a write failing: it says so
// and stays open, then is cancelled. The message boxes shown.
std::vector<std::string> SettleWithTheSonDeleted(WmTestDriver& drv, std::function<INT_PTR()> run) {
  // Row 0 of the dependants list is the son, since the wife is shown in the list for the spouse.
  drv.OnIdle([&drv] { drv.Click(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)); });
  drv.OnIdle([&drv] {
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F4);
  });
  drv.OnIdle([&drv] { drv.Click(GetDlgItem(GetActiveWindow(), IDC_V15_OK)); });
  drv.OnIdle([&drv] {
    EXPECT_TRUE(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)) << "the dialog closed";
    // The failed settle leaves the dialog open, so it has to be closed here or run() would not
    // return.
    drv.Key(VK_ESCAPE);
  });
  // All steps must be queued before this call, which blocks until the dialog is closed.
  EXPECT_EQ(run(), IDCANCEL);
  std::vector<std::string> texts;
  for (const auto& b : drv.MessageBoxes()) texts.push_back(b.text);
  return texts;
}

TEST_F(FuyoDlgV15, AFamilyStoreThatFailsSaysSoAndChangesNoRow) {
  Household();
  const std::string before = Snapshot();
  // Without this table the store of the family fails. The two boxes are then the question about
  // deleting and the database error.
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "DROP TABLE MNHTT", 1), 0);
  const auto texts = SettleWithTheSonDeleted(drv_, [this] { return RunV15(2100, {}); });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("データベースアクセスでエラーが発生しました"), std::string::npos) << texts[1];
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(FuyoDlgV15, AYearEndSyncThatFailsSaysSoAndChangesNoRow) {
  Household();
  // The year-end rows are made beforehand so that there is something for the failing sync to
  // damage; Store alone would leave them empty.
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0) << kyotest::Dtl();
  const std::string before = Snapshot(), yearEnd = YearEnd();
  ASSERT_EQ(yearEnd, "1花子;2太郎;3桜;");
  // The sync fails after its first write: the son's year-end row is gone by then.
  ClGyomuMgr::FailSyncAfter(1);
  const auto texts = SettleWithTheSonDeleted(drv_, [this] { return RunV15(2100, {}); });
  // Disarms the hook, which is shared by the whole process, so that a later test cannot run into
  // it.
  ClGyomuMgr::FailSyncAfter(-1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("データベースアクセスでエラーが発生しました"), std::string::npos) << texts[1];
  // The family rows were written before the sync failed, so both must be undone together: the son
  // is back in the family and in the year-end rows.
  EXPECT_EQ(Snapshot(), before) << "the family rows were stored without their year-end rows";
  EXPECT_EQ(YearEnd(), yearEnd);
}

// The caller's store of the employee record, as an employee screen saves
// it; `fail` makes it refuse as a failing save would.
struct ShainStore : ClFuyoShainStore {
  long fail = 0;
  int calls = 0;
  long StoreShain(const StSHEDINFO& shain) override {
    ++calls;
    if (fail) {
      // The detail text set here must reach the user: the test below looks for it in the dialog's
      // error box.
      ClMsgMgr::Instance()->SetDtlMsg("employee record refused");
      return fail;
    }
    // The record comes in as const while UpdateShedInfo takes a pointer it may write through, so a
    // copy is passed.
    StSHEDINFO rec = shain;
    return ClTblAcr::Instance()->UpdateShedInfo(&rec, 0);
  }
};

// Three things have to be stored together when a dialog settles: the family, the year-end rows and
// the caller's employee record. The caller's part is made to fail once and then to succeed within
// the same open dialog.
TEST_F(FuyoDlgV15, TheCallersRecordIsStoredWithTheFamilyOrNothingIs) {
  Household();
  ASSERT_EQ(ClGyomuMgr::Instance()->SyncNhuyInfo(12, 0), 0) << kyotest::Dtl();
  // Stored with 1 for the son, so that the final 0 can come only from a record saved after he was
  // deleted.
  shain_.FuyoTokuteiCount = 1;
  ASSERT_EQ(acr_->InsertShedInfo(&shain_, 1), 0) << kyotest::Dtl();
  const std::string before = Snapshot(), yearEnd = YearEnd();
  ShainStore store;
  store.fail = -10100;
  // The son deleted; the first settle fails in the caller's store, the
  // second stores all three.
  drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)); });
  drv_.OnIdle([this] {
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F4);
  });
  drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_OK)); });
  drv_.OnIdle([&] {
    EXPECT_TRUE(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)) << "the dialog closed";
    // Read while the dialog is still open, between the two settles: the refusal of the caller's
    // store has undone the other two as well.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(YearEnd(), yearEnd);
    StSHEDINFO stored{};
    stored.ShainID = 12;
    EXPECT_EQ(acr_->SearchShedInfo(&stored), 1);
    EXPECT_EQ(+stored.FuyoTokuteiCount, 1);
    // The store is mended and the same button clicked again, which shows that the failed attempt
    // kept the son's deletion in the dialog.
    store.fail = 0;
    drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_OK));
  });
  long nav = 0;
  // Built here rather than by RunV15, since the store has to be set before DoModal.
  ClBKyoFuyoDlgV15 dlg(&shain_, 2100, &nav, 0, 1);
  dlg.SetShainStore(&store);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(store.calls, 2);
  // The question about deleting and the one refusal; the second settle shows nothing.
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("employee record refused"), std::string::npos)
      << drv_.MessageBoxes()[1].text;
  // The daughter moves up from number 3 to 2 in both the family and the year-end rows.
  EXPECT_EQ(Snapshot(), "1花子0;2桜0;");
  EXPECT_EQ(YearEnd(), "1花子;2桜;");
  StSHEDINFO stored{};
  stored.ShainID = 12;
  ASSERT_EQ(acr_->SearchShedInfo(&stored), 1);
  EXPECT_EQ(+stored.FuyoTokuteiCount, 0) << "the record was not stored with the family";
  EXPECT_EQ(+stored.NenshoCount, 1);
}

// Tries to delete the same son three times. The case that succeeds must come last, as the two
// refused ones need him and his number still there. Settling returns IDOK each time, because a
// refused deletion only leaves the member in place.
TEST_F(FuyoDlgV15, DeletingAMemberWithANumberAsksByRole) {
  Household();
  StMNHTINFO mn = NumberTheSon();
  AddUser("temp", "", 0);
  AddUser("clerk", "s3cret", 1);
  struct Case {
    const char* user;
    const char* password;  // null: the prompt is cancelled
    bool deleted;
  } cases[] = {{"temp", nullptr, false}, {"clerk", nullptr, false}, {"clerk", "s3cret", true}};
  for (const Case& c : cases) {
    _CLoginMgr::Instance()->SetCurrentUser(c.user);
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)); });
    const bool temp = std::string(c.user) == "temp";
    // The user kind is captured by value because the step runs later, inside RunV15. A user of
    // role 0 gets a second box, the refusal, which needs an answer of its own.
    drv_.OnIdle([this, temp] {
      drv_.AnswerMessageBox(IDYES);  // 10813
      if (temp) drv_.AnswerMessageBox(IDOK);
      drv_.Key(VK_F4);
    });
    if (std::string(c.user) == "clerk")
      drv_.OnIdle([this, c] {
        // For the clerk the password prompt is the active window in this step, opened by the F4 of
        // the one before. Escape stands for a prompt that is cancelled.
        HWND p = GetActiveWindow();
        ASSERT_TRUE(GetDlgItem(p, 3151)) << "no password prompt";
        if (!c.password) return drv_.Key(VK_ESCAPE);
        drv_.Type(c.password);
        drv_.Key(VK_RETURN);
      });
    drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_OK)); });
    // Settled; nothing deleted unless allowed.
    EXPECT_EQ(RunV15(2100, {}), IDOK) << c.user;
    const std::vector<StSHUYINFOEX> fam = Family();
    EXPECT_EQ(fam.size(), c.deleted ? 2u : 3u) << c.user;
    if (std::string(c.user) == "temp") {
      // The question and the refusal, counted from the number of boxes at the start of this case
      // because drv_ keeps them all across the loop.
      ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 2);
      EXPECT_NE(drv_.MessageBoxes()[boxes + 1].text.find("個人番号関係事務実施者"), std::string::npos);
    }
  }
  char n[15];
  // A number that is gone is no error: GetMyNum returns 0 and gives an empty string.
  EXPECT_EQ(ClNumMgr::Instance()->GetMyNum(mn.GUID, n), 0);
  EXPECT_STREQ(n, "");  // gone from the store
  std::ifstream log(ClMnLogMgr::Instance()->LogPath());
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("\t10009\t"), std::string::npos);
  // The number is in no file of the data root in the clear.
  for (const auto& f : std::filesystem::recursive_directory_iterator(root_)) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    // Reads the whole file as bytes, so the digits are found wherever they stand, even in a binary
    // file.
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("123456789012"), std::string::npos) << f.path();
  }
}

// Role 2 gets no password prompt, so no step is queued for one. The log record must be written on
// this path as well.
TEST_F(FuyoDlgV15, DeletingAMembersNumberIsLoggedWhateverRoleDeletesIt) {
  Household();
  NumberTheSon();
  AddUser("chief", "", 2);  // deletes without the password prompt
  _CLoginMgr::Instance()->SetCurrentUser("chief");
  drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_FUYOLIST)); });
  drv_.OnIdle([this] {
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F4);
  });
  drv_.OnIdle([this] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_V15_OK)); });
  EXPECT_EQ(RunV15(2100, {}), IDOK);
  EXPECT_EQ(Family().size(), 2u);
  std::ifstream log(ClMnLogMgr::Instance()->LogPath());
  std::string line, found;
  // Keeps the last line with the code 10009, so records written earlier to the same log do not
  // hide the one of this deletion.
  while (std::getline(log, line))
    if (line.find("\t10009\t") != std::string::npos) found = line;
  ASSERT_FALSE(found.empty()) << "no log record of the deletion";
  // The log is UTF-8: employee code and name, then the member's name.
  EXPECT_NE(found.find("\t12\t" + wp::Cp932ToUtf8(shain_.Name) + "\t" + wp::Cp932ToUtf8("太郎")), std::string::npos) << found;
}

TEST_F(FuyoDlgV15, NinetyNineMembersAndTheDeceasedAndTheNextEmployee) {
  // 98 dependants and a spouse: 追加(F3) and F3 do nothing.
  std::vector<StSHUYINFOEX> many = {FamMember("花子", 1, 1, 19800101)};
  for (int i = 0; i < 98; ++i) {
    many.push_back(FamMember("子", 0, 0, 20160303));
    // Gives the 98 children different names, 子00 to 子97.
    std::snprintf(many.back().Name, sizeof many.back().Name, "子%02d", i);
  }
  Store(many);
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(GetDlgItem(d, IDC_V15_FUYOLIST)), 98);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_V15_ADD)));
    // The key is tried besides the disabled button, because a key handler could open the member
    // dialog without going through the button.
    drv_.Key(VK_F3);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(GetDlgItem(d, IDC_V15_FUYOLIST)) << "a member dialog opened";
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(RunV15(2100, {}), IDCANCEL);
}

// The father's death in 2025 lies before the pay year 2026. Leaving him out of the counts cannot
// be worked out from the list, so the dialog changes to manual counts, and he is still stored as a
// member.
TEST_F(FuyoDlgV15, ADeceasedMemberLeftOutTurnsManualAndF6SettlesForTheNext) {
  Store({FamMember("花子", 1, 1, 19800101)});
  drv_.OnIdle([this] { drv_.Key(VK_F3); });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_KZ_NAME, "父");
    SetDlgItemText(d, IDC_KZ_ZOKU, "父");
    SetDlgItemText(d, IDC_KZ_BIRTH, "1940/1/1");
    SetDlgItemText(d, IDC_KZ_DEATH, "2025/6/1");
    SendDlgItemMessage(d, IDC_KZ_FUYO, CB_SETCURSEL, 6, 0);  // 老人
    // The two answers are used in the order the boxes appear: first the question, then the notice
    // that the counts become manual.
    drv_.AnswerMessageBox(IDNO);  // 13916: leave the deceased out
    drv_.AnswerMessageBox(IDOK);  // 13923
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_V15_TENYU), 1u);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_V15_EDIT_IPPAN1)));
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_EDIT_BETUROJIN1)), "0");
    // The typed counts differ from those of the list with the deceased:
    // kept on purpose (10812).
    drv_.AnswerMessageBox(IDYES);
    // F6 settles like F12 and also tells the caller, through nav, to go on to the next employee.
    drv_.Key(VK_F6);
  });
  long nav = 0;
  EXPECT_EQ(RunV15(2100, {}, &nav), IDOK);
  EXPECT_EQ(nav, 2);
  // The question about the deceased, the notice of the change to manual and the question about the
  // differing counts.
  ASSERT_EQ(drv_.MessageBoxes().size(), 3u);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("自動計算から手入力に切り替えます"), std::string::npos);
  EXPECT_EQ(+shain_.FuyoTenyuryoku, 1);
  EXPECT_EQ(+shain_.FuyoNotDokyoRosinCount, 0);
  // The father is in the family although the counts leave him out.
  EXPECT_EQ(Family().size(), 2u);
}

// Both refusals keep the dialog open and move the focus to the place to be mended: the dependants
// list for the class, the spouse's class for the marks. Nothing reaches the database.
TEST_F(FuyoDlgV15, SettleQuestionsAClassThatDoesNotFitAndWrongSpouseMarks) {
  // The son of 21 kept as 一般: question 10807; No keeps the dialog and
  // puts F6's navigation back.
  Store({FamMember("花子", 1, 1, 19800101), FamMember("太郎", 0, 1, 20050505)});
  long nav = 0;
  drv_.OnIdle([this] {
    drv_.AnswerMessageBox(IDNO);
    drv_.Key(VK_F6);
  });
  drv_.OnIdle([this, &nav] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(nav, 0);
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_V15_FUYOLIST));
    // Manual mode with only 控除対象配偶者 marked: -10827.
    drv_.Click(GetDlgItem(d, IDC_V15_TENYU));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    auto* marks = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_V15_KOJO_LIST));
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, i == 1);
    // The class still does not fit, so the question comes again on the second settle and is now
    // answered Yes; only then are the spouse's marks checked.
    drv_.AnswerMessageBox(IDYES);  // 10807
    drv_.AnswerMessageBox(IDOK);   // -10827
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_V15_HAIGU));
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(RunV15(2100, {}, &nav), IDCANCEL);
  // The class question twice, then the refusal of the marks.
  ASSERT_EQ(drv_.MessageBoxes().size(), 3u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("扶養控除の設定として正しくない"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[2].text.find("「控除対象配偶者」と「同一生計配偶者」の関係"), std::string::npos);
  EXPECT_EQ(+Family()[1].FuyoType, 1);  // nothing stored
}

TEST_F(FuyoDlgV15, BeforeTheReformsTheDialogIsShorterAndPlainer) {
  // Replaces the 2026 of SetUp. The pay year must be set before the dialog is made, as it decides
  // which controls and columns are shown.
  SetYear(2017);
  Household();
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    HWND haigu = GetDlgItem(d, IDC_V15_HAIGULIST);
    HWND header = reinterpret_cast<HWND>(SendMessage(haigu, LVM_GETHEADER, 0, 0));
    // The spouse list has ten columns under the rules of 2017.
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 10);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_V15_KOJO_LIST)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_V15_VAL_TOKUSIN1)));
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_V15_KAFU_LABEL)), "寡婦（夫）(&3):");
    wmtest::ExpectSnapshot(d, "kyo", "fuyov15_2017", 0.01);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(RunV15(2100, {}), IDCANCEL);
}

}  // namespace

namespace {

// For the family composition dialog, which works on a block owned by the caller instead of on
// stored rows.
class KzkDlg : public FuyoDlg {
 protected:
  // The block and its count go in by pointer because the dialog may need a bigger block: the
  // caller must use and free the handle it finds afterwards, not the one it passed.
  INT_PTR RunKzk(HGLOBAL* block, long* count, long mode, long year) {
    ClBKyoKzkDlg dlg(&shain_, reinterpret_cast<void**>(block), count, mode, year);
    return dlg.DoModal();
  }
};

TEST_F(KzkDlg, EditsTheCallersBlockAndRecountsOnlyWhenAsked) {
  // A spouse, a daughter under 16 in 2024 (born 2 January 2009) and a
  // father who died.
  std::vector<StSHUYINFOEX> fam = {FamMember("花子", 1, 1, 19800101), FamMember("桜", 0, 0, 20090102),
                                   FamMember("父", 0, 4, 19400101, 20240601)};
  HGLOBAL block = Block(fam);
  long count = 3;
  // A count that does not follow from this family, so it shows whether the record was recounted:
  // it stays 7 after No and becomes 0 after Yes.
  shain_.FuyoIppanCount = 7;
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    HWND list = GetDlgItem(d, IDC_KZK_LIST);
    ASSERT_TRUE(list) << "no family composition dialog";
    ASSERT_EQ(Rows(list), 3);
    EXPECT_EQ(Cell(list, 0, 0), "○");
    EXPECT_EQ(Cell(list, 2, 7), "老人");
    wmtest::ExpectSnapshot(d, "kyo", "kazoku", 0.01);
    drv_.Key(VK_F3);  // one more member
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    ASSERT_TRUE(GetDlgItem(d, IDC_KZ_NAME));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_KZ_KOJO)));  // no spouse-deduction area here
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_KZ_OTHER), 1u);          // a spouse is listed
    SetDlgItemText(d, IDC_KZ_NAME, "次郎");
    SetDlgItemText(d, IDC_KZ_ZOKU, "次男");
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(GetDlgItem(d, IDC_KZK_LIST)), 4);
    drv_.AnswerMessageBox(IDNO);  // 13904: not into the counts
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(RunKzk(&block, &count, 1, 2024), IDOK);
  EXPECT_EQ(+shain_.FuyoIppanCount, 7);
  // The block of 3 was full, so adding a member made it 3 + 99 = 102 records long. Only the first
  // 4 are in use, and only these are read below.
  EXPECT_EQ(count, 102);  // grown by 99 records
  std::vector<StSHUYINFOEX> rows = kyotest::Rows(block, 4);
  EXPECT_STREQ(rows[3].Name, "次郎");
  // The test did not give the new member an employee; the dialog filled it in.
  EXPECT_EQ(+rows[3].ShainID, 12);

  // Year-end check year 2024: the spouse deleted (her row number kept),
  // the daughter under 16 on 31 December, the father who died counted
  // only when 13916 is answered Yes; Enter on it (0: no answer given, the
  // default button) leaves him out.
  for (int answer : {IDNO, 0, IDYES}) {
    for (int k = 0; k < 3; ++k) fam[k].FamilyNo = k + 1;
    // Each round needs a block of its own, as the dialog changes the one it gets. `fam` still
    // holds the three members of the start.
    HGLOBAL b = Block(fam);
    long n = 3;
    drv_.OnIdle([this, answer] {
      drv_.AnswerMessageBox(IDYES);  // 13904
      if (answer) drv_.AnswerMessageBox(answer);  // 13916
      // F4 deletes the selected first row, the spouse, without a question, so both waiting answers
      // are left for F12.
      drv_.Key(VK_F4);
      drv_.Key(VK_F12);
    });
    EXPECT_EQ(RunKzk(&b, &n, 1, 2024), IDOK);
    std::vector<StSHUYINFOEX> after = kyotest::Rows(b, 3);
    // A deleted member stays in the block with a blank name and her number, which is how
    // UpdateFuyoData is told to remove a row.
    EXPECT_STREQ(after[0].Name, "");
    EXPECT_EQ(+after[0].FamilyNo, 1);
    EXPECT_EQ(+shain_.HaiguushaYN, 0);
    // Born on 2 January 2009, the daughter is still 15 on 31 December 2024 and so counts as under
    // 16.
    EXPECT_EQ(+shain_.NenshoCount, 1);
    EXPECT_EQ(+shain_.FuyoNotDokyoRosinCount, answer == IDYES ? 1 : 0);
    EXPECT_EQ(+shain_.FuyoIppanCount, 0);
    GlobalFree(b);
  }
  GlobalFree(block);
}

}  // namespace

namespace {

// Drives the two older forms, which show counts to be typed rather than lists of members.
class FuyoOldDlg : public FuyoDlg {
 protected:
  // Runs the dialog: F12 once, then Esc when it is to stay open.
  INT_PTR Settle(bool h23, long mode, long year, bool stays, const char* snapshot = nullptr) {
    drv_.OnIdle([this, snapshot] {
      if (snapshot) wmtest::ExpectSnapshot(GetActiveWindow(), "kyo", snapshot, 0.01);
      drv_.Key(VK_F12);
    });
    // A refused F12 leaves the dialog open, so a second step must close it. An accepted one needs
    // no such step; it would stay queued and hit the next dialog.
    if (stays) drv_.OnIdle([this] { drv_.Key(VK_ESCAPE); });
    if (h23) return ClBKyoFuyoDlgH23(&shain_, mode, year).DoModal();
    return ClBKyoFuyoDlg(&shain_, mode, year).DoModal();
  }
  // The newest message box if one was shown since `before`, else an empty text, so that a box from
  // an earlier case is not taken for a new one.
  std::string LastBox(size_t before) {
    return drv_.MessageBoxes().size() > before ? drv_.MessageBoxes().back().text : "";
  }
};

// Mode 1 takes the year given to the dialog, mode 0 the pay month of the employee's group. The
// elderly status is accepted for 2004 and refused for 2005, and in 2004 it cannot go with any of
// the widow statuses. The message for those depends on the class and the sex.
TEST_F(FuyoOldDlg, OwnElderlyClassAndWidowChecks) {
  struct Case {
    long mode, year;
    int kafu, sex;
    INT_PTR want;
    const char* message;  // part of the message shown, or empty
  } cases[] = {
      {1, 2005, 0, 1, IDCANCEL, "現在選択中の年調年度では老年者を設定することができません"},
      {1, 2004, 0, 1, IDOK, ""},
      {1, 2004, 2, 2, IDCANCEL, "老年者と特別の寡婦は同時に指定出来ません"},
      {1, 2004, 1, 1, IDCANCEL, "老年者と寡夫は同時に指定出来ません"},
      {1, 2004, 1, 2, IDCANCEL, "老年者と寡婦は同時に指定できません"},
  };
  for (const Case& c : cases) {
    // All three fields are set anew in each case because the same record goes through the whole
    // table.
    shain_.HonninKubunRonenshaYN = 1, shain_.HonninKubunKafuYN = c.kafu, shain_.Sex = c.sex;
    const size_t before = drv_.MessageBoxes().size();
    EXPECT_EQ(Settle(false, c.mode, c.year, c.want == IDCANCEL), c.want) << c.message;
    const std::string box = LastBox(before);
    if (*c.message) EXPECT_NE(box.find(c.message), std::string::npos) << box;
    else EXPECT_EQ(drv_.MessageBoxes().size(), before);
  }
  // Pay mode: the group's pay month decides (the company pays from 2005).
  StPCNTINFO p{};
  p.GroupId = 1, p.CurrentPayYM = 202601;
  ASSERT_EQ(acr_->InsertPcntInfo(&p, 1), 0);
  StCOMPINFO comp{};
  ASSERT_EQ(acr_->InsertCompInfo(&comp, 1), 0);
  // The widow status of the last case is cleared, or it could raise a message of its own before
  // the pay month is looked at.
  shain_.HonninKubunKafuYN = 0;
  const size_t before = drv_.MessageBoxes().size();
  EXPECT_EQ(Settle(false, 0, 0, true), IDCANCEL);
  EXPECT_NE(LastBox(before).find("現在選択中の給与年月では老年者を設定することはできません"), std::string::npos);
}

// The same record is settled with the pay year 2010 and 2011. In 2010 the count raises a question,
// and No keeps the dialog open; in 2011 it passes without a box.
TEST_F(FuyoOldDlg, CoResidentUnder16BeforeTheReformAsksAndTheNewFormDoesNot) {
  shain_.DokyoTokushoNenshoCount = 1;
  for (int year : {2010, 2011}) {
    SetYear(year);
    const size_t before = drv_.MessageBoxes().size();
    // An answer is set only for 2010. One left over from 2011, where nothing is asked, would be
    // taken by a later box.
    if (year == 2010) drv_.AnswerMessageBox(IDNO);
    EXPECT_EQ(Settle(false, 0, 0, year == 2010, year == 2010 ? "fuyoold" : nullptr), year == 2010 ? IDCANCEL : IDOK) << year;
    if (year == 2010) EXPECT_NE(LastBox(before).find("同居特別障害の年少扶養"), std::string::npos);
    else EXPECT_EQ(drv_.MessageBoxes().size(), before);
  }
  // The 2011 form settles without any check; its counts are read back.
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    wmtest::ExpectSnapshot(d, "kyo", "fuyoh23", 0.01);
    // The text is put into the field without moving the focus; F12 reads the fields itself when it
    // settles.
    SetDlgItemText(d, IDC_OF_NENSHO1, "2");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(ClBKyoFuyoDlgH23(&shain_, 0, 0).DoModal(), IDOK);
  EXPECT_EQ(+shain_.NenshoCount, 2);
}

// Goes three dialogs deep: F2 opens the family composition, F3 there the member dialog, and each
// F12 closes one level. The family is stored when the composition dialog is accepted, so the Esc
// in the outer form comes too late to undo it.
TEST_F(FuyoOldDlg, FamilyCompositionStoresAtOnceAndCancelKeepsIt) {
  Store({FamMember("花子", 1, 1, 19800101)});
  drv_.OnIdle([this] { drv_.Key(VK_F2); });
  drv_.OnIdle([this] {
    ASSERT_TRUE(GetDlgItem(GetActiveWindow(), IDC_KZK_LIST)) << "no family composition dialog";
    drv_.Key(VK_F3);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_KZ_NAME, "太郎");
    SetDlgItemText(d, IDC_KZ_ZOKU, "長男");
    SendDlgItemMessage(d, IDC_KZ_FUYO, CB_SETCURSEL, 1, 0);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    // Yes lets the new member into the counts of the record, so the outer form shows 1 in the next
    // step.
    drv_.AnswerMessageBox(IDYES);  // into the counts
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_OF_IPPAN1)), "1");
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(ClBKyoFuyoDlgH23(&shain_, 1, 2025).DoModal(), IDCANCEL);
  const std::vector<StSHUYINFOEX> fam = Family();
  ASSERT_EQ(fam.size(), 2u);
  EXPECT_STREQ(fam[1].Name, "太郎");
  // The count taken over from the family composition stays in the caller's record too, although
  // the form itself returned IDCANCEL.
  EXPECT_EQ(+shain_.FuyoIppanCount, 1);
}

}  // namespace
