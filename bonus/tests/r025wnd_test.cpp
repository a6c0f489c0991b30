// The ledger window headless on the fixture company, driven by keys and
// scripted message-box answers: opening (the questions it asks, the screens
// it offers), walking the employees with the save point, a locked employee
// never saved, the edit permission of the panes, the calculation modes, the
// company message dialog, the text export through its dialog (times as the
// dialog asks), and reviewed images of both display modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "CoreModel.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClSaveMgr.h"
#include "ClMsgMgr.h"
#include "print/PrnMgr.h"
#include "ClPaySumProc.h"
#include "ClR025Wnd.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "r020/res/R020_res.h"
#include "r025/ClR025MsgD.h"
#include "r025/ClR025Proc.h"
#include "r025/res/R025_res.h"
#include "r025_fixture.h"
#include "common/BonusDlg.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx2.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"
#include "../../kyo/res/PayPrn_res.h"
#include "win/paths.h"
#include "wm_printlink.h"

namespace {

// The master reader open for one test.
struct R025Reader {
  R025Reader() { r.Open(); }
  ~R025Reader() { r.Close(); }
  bonustest::MasterReader r;
};

class R025Wnd : public r025test::R025Db {
 protected:
  void SetUp() override {
    R025Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R025");
    (void)app;
    ClLogMgr::Instance()->Init();
    ClGyomuMgr::Instance()->SetGengou(1);
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = 32516;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = 43586;
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 760));
  }
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
    ClLogMgr::Instance()->Term();
    R025Db::TearDown();
  }
  // The window on the round; the 2018 spouse question answered Yes.
  ClR025Wnd* Open(bool answerSpouse = true) {
    if (answerSpouse) drv_.AnswerMessageBox(IDYES);
    auto* w = new ClR025Wnd();
    if (!w->Create("賞与データ入力（台帳形式）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) {
      std::string shown;
      for (const auto& b : drv_.MessageBoxes()) shown += wpcom::Cp932ToUtf8(b.text.c_str()) + " | ";
      std::printf("not opened; boxes: %s\n", shown.c_str());
      return nullptr;
    }
    w->MoveWindow(0, 0, 1080, 720);
    drv_.Pump();
    for (const auto& b : drv_.MessageBoxes())
      EXPECT_EQ(b.text.find(ClMsgMgr::FindText(-10100) ? "データベース" : "?"), std::string::npos)
          << wpcom::Cp932ToUtf8(b.text.c_str());
    return w;
  }
  void Close(ClR025Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  bool Asked(long id) const {
    const char* text = ClMsgMgr::FindText(id);
    const std::string want = std::string(text ? text : "?").substr(0, 30);
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) return true;
    return false;
  }
  std::string Bhed(const char* column, long shain) {
    return Scalar(std::string("SELECT BHEDT_") + column + " FROM BHEDT WHERE BHEDT_ShoriYearCount = 202402 AND " +
                  "BHEDT_ShainID = " + std::to_string(shain));
  }
  // F9 through the real text-output dialog (F12 accepts it): the caption
  // of the dialog and the file it wrote to `path` under drive C.
  std::string ExportF9(ClR025Wnd* w, const char* path, std::string* caption = nullptr) {
    drv_.OnIdle([&] {
      char text[128] = {};
      ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
      if (caption) *caption = wpcom::Cp932ToUtf8(text);
      drv_.Key(VK_F12);
    });
    w->RunKey(8);
    drv_.Pump();
    std::ifstream f(root_ / "drives/c" / path, std::ios::binary);
    return wpcom::Cp932ToUtf8(
        std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()).c_str());
  }
  static std::string StoredBytes(long shain) { return StoredBonusBytes(202402, shain); }
  // A click on the value of the current row of an item pane, as the clerk
  // clicks the cell.
  void ClickValue(ClR025Wnd* w, int pane) {
    CRect r;
    ASSERT_TRUE(w->Pane(pane)->GetRowLineRect(0, 1, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(w->Pane(pane)->m_hWnd, &p);
    drv_.Click(p);
    drv_.Pump();
  }
  void ClickButton(ClR025Wnd* w, int id) {
    drv_.Click(::GetDlgItem(w->m_hWnd, id));
    drv_.Pump();
  }
  std::string StoredItem(const char* item, long shain) {
    return Scalar(std::string("SELECT BSKJT_Amount FROM BSKJT WHERE BSKJT_ShoriYearCount = 202402 AND BSKJT_ShainId = ") +
                  std::to_string(shain) + " AND BSKJT_ItemId = '" + item + "'");
  }
  // Headers of the three employees, then every one shown once and the
  // window closed: the rows stored are the ledger's own calculation; the
  // clock then moves past the second they were stamped in.
  void StoredRound() {
    Put(Header(202402, 1, 300000, 20240601));
    Put(Header(202402, 2, 200000, 20240601));
    Put(Header(202402, 3, 100000, 20240601));
    ClR025Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    for (long i = 1; i < 3; ++i) w->ChangeShain(i);
    Close(w);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R025Wnd, AnEnteredAmountIsSavedWhenTheNextEmployeeIsChosen) {
  // The heading's department comes from the master through the reader.
  R025Reader reader;
  ASSERT_FALSE(HasFatalFailure());
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_TRUE(Asked(15134));
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 3020 AND DLGIT_Eda = 24002"), "1");
  EXPECT_EQ(w->FocusArea(), 50);
  EXPECT_EQ(w->CurrentIndex(), 0);
  // The payment pane: 賞与 and 特別手当; 調整手当 is not applicable in the group.
  ASSERT_EQ(w->VisibleRows(2), 2);
  EXPECT_STREQ(w->RowCell(2, 0).Code, "22001");
  EXPECT_STREQ(w->RowCell(2, 1).Code, "22101");
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r025_single", 0.01);
  // Tab from the combo to the first pane with rows, the amount typed over
  // the bonus, Enter stores it and recalculates.
  drv_.Key(VK_TAB);
  drv_.Pump();
  EXPECT_EQ(w->FocusArea(), 2);
  ASSERT_EQ(w->CellEditOpen(), 2);
  drv_.Type("250000");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(+w->RowCell(2, 0).Amount.int64, 2500000000);
  EXPECT_EQ(Bhed("BonusKin", 1), "") << "nothing is stored before the employee is left";
  // Back to the combo and the next employee from its list.
  drv_.Key(VK_LEFT);
  drv_.Pump();
  EXPECT_EQ(w->FocusArea(), 50);
  drv_.Key(VK_RETURN);
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->CurrentIndex(), 1);
  EXPECT_EQ(Bhed("BonusKin", 1), "250000") << "stored in whole yen";
  EXPECT_NE(Bhed("KenpoKinShain", 1), "0") << "the stored header is the calculated one";
  Close(w);
  EXPECT_FALSE(IsWindow(frame_->MDIGetActive() ? frame_->MDIGetActive()->m_hWnd : nullptr));
  // The employee shown second was saved on closing (a first showing is saved
  // when it is left).
  EXPECT_NE(Bhed("ShainID", 2), "");
}

// Bonus cases worked by hand from the published tables, each saved by the
// ledger window (walked employee by employee, the last saved on closing)
// and read back from the stored row. Premiums are halves of the published
// rates, 50 sen or less rounded down; standard bonuses cut to the thousand;
// tax on the bonus after social insurance (and the mutual-aid premium):
// the rate table by last month's pay after social insurance, else (no pay
// last month, or a bonus above ten times it) the monthly table on a sixth
// plus last month's pay, less the tax of last month's pay, times 6.
//
// Tokyo 2026-06-10 (9.85 %, care 1.62 %, child support 0.23 %, pension
// 18.3 %, employment 5/1000), bonus 500,000 unless told:
//   health 24,625 + levy 575 = 25,200; pension 45,750; employment 2,500;
//   social 73,450, taxable 426,550 (with care 4,050: 77,500 and 422,500)
//   1 甲 0, last month 300,000: 8.168 % -> 34,840
//   2 甲 2, 300,000: 4.084 % (2 dependants from 269,000) -> 17,420
//   3 甲 8, no pay last month, 3,000,000: pension standard capped at
//     1,500,000 -> 137,250; health 147,750 + 3,450; employment 15,000;
//     social 303,450; 2,696,550 / 6 = 449,425: the 7 column 2,750 less
//     1,610 for the 8th = 1,140 x 6 = 6,840
//   4 甲 2 as 3: 449,425 -> 13,350 x 6 = 80,100
//   5 乙, 300,000: 30.63 % -> 130,652
//   6 乙 with 2 declared, no pay last month: the master keeps no count of
//     the declared, so none: 426,550 / 6 = 71,091 x 3.063 % = 2,177 x 6
//     = 13,062
//   7 甲 0, no pay last month: 71,091 -> 0 (under 105,000)
//   8 甲 0, last month 40,000 (the bonus above ten times): 71,091 + 40,000
//     = 111,091 -> 480, less 0 for 40,000, x 6 = 2,880
//   9-12 ages on the pay date: 39 (born 1987-01-15) no care: 34,840;
//     40 (1986-05-20, the day before the birthday in May) care: 422,500 x
//     8.168 % = 34,509; 64 (1962-01-15) care: 34,509; 65 (1961-05-20, the
//     day before the 65th birthday in May, care until April) none: 34,840
//   13 the health annual cap: 5,000,000 paid in round 1 (2026-04-10) of the
//     fiscal year, 2,000,000 now: health and the levy on 730,000 as one
//     premium, 730,000 x 10.08 % / 2 = 36,792.00 (each rounded alone
//     35,952 + 839 = 36,791); pension on 1,500,000 = 137,250; employment
//     10,000; social 184,042; 1,815,958 x 8.168 % = 148,327.45 -> 148,327
//   14 mutual aid 10,000: 416,550 x 8.168 % = 34,023; deductions 117,473
// Osaka 2026-06-10 (10.13 %): 25,325 + 575 = 25,900; social 74,150;
//   425,850 x 8.168 % = 34,783
// Tokyo 2025-06-30 (9.91 %, employment 5.5/1000): 24,775; 2,750; social
//   73,275; 426,725 -> 34,854
// Osaka 2025-06-30 (10.24 %): 25,600; 2,750; 74,100; 425,900 -> 34,787
// Tokyo 2026-03-20 (9.85 %, no levy, employment still 5.5/1000): 24,625;
//   2,750; 73,125; 426,875 -> 34,867
// Tokyo 2024-07-10 (9.98 %, employment 6/1000), 300,000, the 2024 fixed
//   reduction of 30,000: 14,970; 27,450; 1,800; 255,780 x 8.168 % = 20,892,
//   all of it reduced: tax 0, 9,108 of the reduction left for later pay
TEST_F(R025Wnd, BonusCasesWorkedByHandAreWhatTheLedgerSaves) {
  struct Case {
    const char* what;
    int32_t birth;
    int zeihyo, fuyo;
    long prev, bonus, mutual;
    long health, care, pension, employment, tax, deductions;
  };
  struct Group {
    const char* where;
    const char* prefecture;
    long year;
    int32_t date1, date2;
    long round, prevYM;
    std::vector<Case> cases;
  };
  const int32_t kAge35 = 19910510;
  const std::vector<Group> groups = {
      {"Tokyo 2026-06",
       "13",
       2026,
       20260410,
       20260610,
       202602,
       202605,
       {{"甲 0", kAge35, 1, 0, 300000, 500000, 0, 25200, 0, 45750, 2500, 34840, 108290},
        {"甲 2", kAge35, 1, 2, 300000, 500000, 0, 25200, 0, 45750, 2500, 17420, 90870},
        {"甲 8 monthly", kAge35, 1, 8, 0, 3000000, 0, 151200, 0, 137250, 15000, 6840, 310290},
        {"甲 2 monthly", kAge35, 1, 2, 0, 3000000, 0, 151200, 0, 137250, 15000, 80100, 383550},
        {"乙", kAge35, 2, 0, 300000, 500000, 0, 25200, 0, 45750, 2500, 130652, 204102},
        {"乙 2 declared monthly", kAge35, 2, 2, 0, 500000, 0, 25200, 0, 45750, 2500, 13062, 86512},
        {"last month 0", kAge35, 1, 0, 0, 500000, 0, 25200, 0, 45750, 2500, 0, 73450},
        {"above ten times", kAge35, 1, 0, 40000, 500000, 0, 25200, 0, 45750, 2500, 2880, 76330},
        {"age 39", 19870115, 1, 0, 300000, 500000, 0, 25200, 0, 45750, 2500, 34840, 108290},
        {"age 40", 19860520, 1, 0, 300000, 500000, 0, 25200, 4050, 45750, 2500, 34509, 112009},
        {"age 64", 19620115, 1, 0, 300000, 500000, 0, 25200, 4050, 45750, 2500, 34509, 112009},
        {"age 65", 19610520, 1, 0, 300000, 500000, 0, 25200, 0, 45750, 2500, 34840, 108290},
        {"caps", kAge35, 1, 0, 300000, 2000000, 0, 36792, 0, 137250, 10000, 148327, 332369},
        {"mutual aid", kAge35, 1, 0, 300000, 500000, 10000, 25200, 0, 45750, 2500, 34023, 117473}}},
      {"Osaka 2026-06", "27", 2026, 20260610, 0, 202601, 202605,
       {{"Osaka", kAge35, 1, 0, 300000, 500000, 0, 25900, 0, 45750, 2500, 34783, 108933}}},
      {"Tokyo 2025-06", "13", 2025, 20250630, 0, 202501, 202505,
       {{"Tokyo", kAge35, 1, 0, 300000, 500000, 0, 24775, 0, 45750, 2750, 34854, 108129}}},
      {"Osaka 2025-06", "27", 2025, 20250630, 0, 202501, 202505,
       {{"Osaka", kAge35, 1, 0, 300000, 500000, 0, 25600, 0, 45750, 2750, 34787, 108887}}},
      {"Tokyo 2026-03", "13", 2026, 20260320, 0, 202601, 202602,
       {{"employment before April", kAge35, 1, 0, 300000, 500000, 0, 24625, 0, 45750, 2750, 34867, 107992}}},
      {"Tokyo 2024-07", "13", 2024, 20240710, 0, 202401, 202406,
       {{"2024 reduction", kAge35, 1, 0, 300000, 300000, 0, 14970, 0, 27450, 1800, 0, 44220}}},
  };
  ASSERT_EQ(db()->Execute("UPDATE ITEMT SET ITEMT_ShahoShokiboYN = 1 WHERE ITEMT_ItemID = '23101'"), S_OK);
  for (const Group& g : groups) {
    SCOPED_TRACE(g.where);
    for (const char* t : {"SHEDT", "PHEDT", "SSKJT", "BHEDT", "BSKJT", "BKINT", "BBNKT", "BCLDT", "BCNTT"})
      db()->Execute((std::string("DELETE FROM ") + t).c_str());
    db()->Execute((std::string("UPDATE COMPT SET COMPT_RodoNoFuken = '") + g.prefecture + "'").c_str());
    Calendar(g.year, g.date1, g.date2);
    Round(0, g.round);
    for (size_t i = 0; i < g.cases.size(); ++i) {
      const Case& c = g.cases[i];
      const int32_t id = static_cast<int32_t>(i + 1);
      Employee(static_cast<long>(i + 1), 10, c.what, 20150401, 0, [&](StSHEDINFO& m) {
        m.BasebonusKin = wmgen::Yen(c.bonus), m.KenpoType = 1, m.KoseiType = 1, m.KoyoType = 1;
        m.ZeihyoType = c.zeihyo, m.FuyoIppanCount = c.fuyo, m.BirthYMD = wmgen::Day(c.birth);
        m.TaxReductionCount = g.year == 2024 ? 1 : 0;
      });
      if (c.prev) {
        StPHEDINFO pay{};
        pay.PayYM = g.prevYM, pay.ShainID = id, pay.TaxTaishou = wmgen::Yen(c.prev);
        Put(pay);
      }
      if (c.mutual) Put(Fixed(id, "23101", c.mutual));
      if (std::string(c.what) == "caps") {
        StBHEDINFO h = Header(202601, id, 5000000, 20260401, 1);
        h.KenpoStandardBonusKin = wmgen::Yen(5000000), h.KoseiStandardBonusKin = wmgen::Yen(1500000);
        Put(h);
      }
    }
    ClR025Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    for (long i = 1; i < static_cast<long>(g.cases.size()); ++i) w->ChangeShain(i);
    drv_.Pump();
    Close(w);
    for (size_t i = 0; i < g.cases.size(); ++i) {
      const Case& c = g.cases[i];
      auto stored = [&](const char* column) {
        return Scalar(std::string("SELECT BHEDT_") + column + " FROM BHEDT WHERE BHEDT_ShoriYearCount = " +
                      std::to_string(g.round) + " AND BHEDT_ShainID = " + std::to_string(i + 1));
      };
      const std::pair<const char*, long> want[] = {
          {"BonusKin", c.bonus},          {"KenpoKinShain", c.health},   {"KaigoKinShain", c.care},
          {"KoseiKinShain", c.pension},   {"KoyoKinShain", c.employment}, {"IncomeTaxJisitu", c.tax},
          {"ShahoShokiboShain", c.mutual}, {"KojoTotalKin", c.deductions}};
      for (const auto& [column, yen] : want) EXPECT_EQ(stored(column), std::to_string(yen)) << c.what << " " << column;
    }
  }
  // The reduction left after the bonus is the later pay's.
  CY left{};
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  ASSERT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(1, &left), 0);
  EXPECT_EQ(+left.int64, 9108 * 10000);
}

// An item holds nine digits; the boxes' sums add items up, so with every
// item at 999,999,999 they show the whole figure, never *********: three
// payments less one deduction leave 1,999,999,998 to pay, the year's
// running totals hold two such bonuses. The fractions and the year-end
// amount are single values of nine digits.
TEST(R025Boxes, ASumShowsItsWholeFigureWhereAnItemShowsNine) {
  StBHEDINFO h{};
  const int64_t item = 9999999990000;  // 999,999,999 yen, four decimals
  h.SonotaKinTotal = 3 * item;
  h.KojogoShikyuKin = 2 * item;
  h.FurikomiKin1 = 2 * item, h.FurikomiTotalKin = 2 * item;
  h.PayGenkinKin = -2 * item;
  h.GenbutsuTotal = 3 * item;
  h.TaxTaishou = 2 * item, h.RoudouhokenTaishouTotal = 3 * item, h.JitsuShikyuKin = 2 * item;
  h.NenchoGaku = item + 10000;  // past nine digits: refused at input
  h.FuyoCount = 7;
  StPAYSUMPAY sum{};
  sum.cyTaxation.int64 = 4 * item, sum.cyShaho.int64 = item, sum.cyIncomeTax.int64 = 2 * item;
  struct Case {
    int box;
    long row;
    const char* name;
    const char* shown;
  } cases[] = {
      {0, 2, "年末調整額", "*********"},      {0, 3, "その他合計", "2,999,999,997"},
      {1, 0, "差引支給額", "1,999,999,998"}, {2, 0, "振込１", "1,999,999,998"},
      {2, 3, "振込合計", "1,999,999,998"},   {3, 0, "現金支給額", "-1,999,999,998"},
      {4, 0, "現物支給額", "2,999,999,997"}, {5, 0, "扶養等の数", "7"},
      {5, 1, "課税対象額", "1,999,999,998"}, {5, 2, "労保対象額", "2,999,999,997"},
      {5, 3, "実支給額", "1,999,999,998"},   {5, 4, "課税支給累計", "3,999,999,996"},
      {5, 5, "社保控除累計", "999,999,999"},  {5, 6, "所得税累計", "1,999,999,998"},
  };
  for (const Case& c : cases) {
    char value[64] = "";
    const char* name = ClR025Wnd::BoxLine(c.box, c.row, h, sum, value, sizeof value);
    ASSERT_NE(name, nullptr) << c.box << "/" << c.row;
    EXPECT_STREQ(name, c.name) << c.box << "/" << c.row;
    EXPECT_STREQ(value, c.shown) << c.box << "/" << c.row;
  }
  char value[64] = "";
  EXPECT_EQ(ClR025Wnd::BoxLine(5, 7, h, sum, value, sizeof value), nullptr);
}

TEST_F(R025Wnd, ALockedEmployeeIsNeverSaved) {
  Put(Header(202402, 1, 100000, 20240601, 1));
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(w->Locked(), 1);
  // No cell of a locked employee opens for editing.
  drv_.Key(VK_TAB);
  drv_.Pump();
  EXPECT_EQ(w->CellEditOpen(), 0);
  w->ChangeShain(1);
  drv_.Pump();
  EXPECT_EQ(Bhed("BonusKin", 1), "100000");
  EXPECT_EQ(Bhed("UpdateYMD", 1), "");
  Close(w);
}

// A stored header that the employee master has moved on from (another
// department): the load brings it into line and leaving the employee saves
// it, though nothing was typed.
TEST_F(R025Wnd, AChangeFromTheEmployeeMasterAloneIsSaved) {
  StBHEDINFO moved = Header(202402, 1, 0, 20240601);
  moved.BumonID = 99;
  Put(moved);
  const std::string dept = Scalar("SELECT SHEDT_BumonID FROM SHEDT WHERE SHEDT_ShainID = 1");
  ASSERT_NE(dept, "99");
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->ChangeShain(1);
  drv_.Pump();
  EXPECT_EQ(Bhed("BumonID", 1), dept);
  EXPECT_NE(Bhed("UpdateYMD", 1), "");
  Close(w);
}

// The status pictures live in the library's resources: coloured marks on
// white, as SRCAND draws them over a cell.
TEST_F(R025Wnd, TheStatusPicturesAreInTheLibrarysResources) {
  for (UINT id : kStatusPictures) {
    HBITMAP b = ::LoadBitmap(BonusModule(), MAKEINTRESOURCE(id));
    ASSERT_NE(b, nullptr) << id;
    SCOPED_TRACE(id);
    BITMAP bm;
    EXPECT_GT(wmtest::ColouredPixels(b, &bm), 40);
    EXPECT_EQ(bm.bmWidth, 14);
    EXPECT_EQ(bm.bmHeight, 14);
    ::DeleteObject(b);
  }
}

// The employee pane's picture of a row: 3130 year-end adjustment confirmed,
// else 406 the round's header locked, else 405 stored, else none.
TEST_F(R025Wnd, TheEmployeePaneShowsWhetherABonusIsStoredLockedOrAdjusted) {
  Put(Header(202402, 2, 200000, 20240601));
  Put(Header(202402, 3, 100000, 20240601, 1));
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const std::vector<StR020STAFFIDX> staff = w->Proc()->GetStaffRows();
  ASSERT_EQ(staff.size(), 3u);
  EXPECT_EQ(w->Proc()->StatusPicture(staff[0]), 0u);
  EXPECT_EQ(w->Proc()->StatusPicture(staff[1]), 405u);
  EXPECT_EQ(w->Proc()->StatusPicture(staff[2]), 406u);
  StR020STAFFIDX adjusted = staff[2];
  adjusted.Nencho = 1;
  EXPECT_EQ(w->Proc()->StatusPicture(adjusted), 3130u);
  // In list mode, the pane alone, so a missing picture is more than the
  // tolerance: 000002 stored, 000003 locked.
  ::SendMessage(w->m_hWnd, 1230, 602, 0);
  drv_.Pump();
  ASSERT_EQ(w->ListMode(), 1);
  wmtest::ExpectSnapshot(w->Pane(0)->m_hWnd, "bonus", "r025_status", 0.0001);
  Close(w);
}

TEST_F(R025Wnd, EditPermissionFollowsTheModeAndTheMaster) {
  StSHEDINFO s{};
  s.KoyoType = 1, s.KenpoType = 1, s.KoseiType = 1, s.KaigoType = 1;
  const struct {
    const char* code;
    long mode, status;
    int tweak;  // 1 income tax by hand in the master, 2 health by hand, 3 nursing type 2
    int want;
  } cases[] = {{"23005", 0, 1, 0, 0}, {"23005", 1, 1, 0, 1}, {"23005", 2, 1, 0, 0}, {"23005", 3, 1, 0, 1},
               {"23006", 1, 1, 0, 1}, {"23006", 3, 1, 0, 0}, {"23006", 2, 1, 1, 0}, {"23001", 0, 1, 0, 0},
               {"23001", 1, 1, 0, 1}, {"23001", 0, 1, 2, 1}, {"23001", 1, 32, 0, 0}, {"23003", 4, 146, 0, 0},
               {"23003", 4, 1, 0, 1}, {"23004", 1, 1, 0, 0}, {"23002", 1, 1, 0, 1}, {"23002", 1, 1, 3, 0},
               {"22001", 0, 1, 0, 1}};
  for (const auto& c : cases) {
    StSHEDINFO m = s;
    if (c.tweak == 1) m.IncomeTaxTenyuryoku = 1;
    if (c.tweak == 2) m.KenpoTenyuryoku = 1;
    if (c.tweak == 3) m.KaigoType = 2;
    EXPECT_EQ(ClR025Wnd::CellEditable(c.code, c.mode, m, c.status), c.want)
        << c.code << " mode " << c.mode << " status " << c.status << " tweak " << c.tweak;
  }
}

TEST_F(R025Wnd, RowsFollowTheirEditMasksByInputKindAndMode) {
  Item("22103", "精勤手当", 2, 2, 2);
  Item("22104", "皆勤手当", 2, 2, 3);
  Gitm("22103", 1);
  Gitm("22104", 1);
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  auto editable = [&](int pane, const char* code) {
    for (long i = 0; i < w->VisibleRows(pane); ++i)
      if (std::string(w->RowCell(pane, i).Code) == code) return w->RowCell(pane, i).Editable;
    ADD_FAILURE() << code << " not shown";
    return -1;
  };
  // Automatic mode: items of input kinds 2 and 3 are read-only.
  EXPECT_EQ(editable(2, "22001"), 1);
  EXPECT_EQ(editable(2, "22101"), 1);
  EXPECT_EQ(editable(2, "22103"), 0);
  EXPECT_EQ(editable(2, "22104"), 0);
  EXPECT_EQ(editable(3, "23005"), 0);
  // A manual mode opens kind 2; kind 3 stays read-only.
  w->RunKey(10);
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  EXPECT_EQ(editable(2, "22103"), 1);
  EXPECT_EQ(editable(2, "22104"), 0);
  EXPECT_EQ(editable(3, "23005"), 1);
  Close(w);
}

TEST_F(R025Wnd, ManualInputWithTaxByHandInTheMasterGivesModeThree) {
  db()->Execute("UPDATE SHEDT SET SHEDT_IncomeTaxTenyuryoku = 1 WHERE SHEDT_ShainID = 1");
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(w->Mode(), 0);
  EXPECT_EQ(std::string(w->FunctionBar()->Caption(10)), std::string("手入力へ"));
  w->RunKey(10);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 3);
  EXPECT_EQ(Bhed("TenyuryokuMode", 1), "3");
  EXPECT_EQ(std::string(w->FunctionBar()->Caption(10)), std::string("自動計算へ"));
  // Shift+F11 swaps the employment part: 3 becomes 4; back to automatic.
  w->RunKey(22);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 4);
  drv_.AnswerMessageBox(IDYES);
  w->RunKey(10);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 0);
  EXPECT_TRUE(Asked(17111));
  Close(w);
}

// A premium typed in dialog 4128 in a manual mode is what is stored, also
// after the calculations of the save, of closing and of the next opening.
TEST_F(R025Wnd, ThePremiumTypedInManualModeIsTheOneStored) {
  db()->Execute("UPDATE COMPT SET COMPT_TotalReturnsFlag = 1");
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->RunKey(10);
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetFocus(GetDlgItem(d, 4130));
    SendDlgItemMessage(d, 4130, EM_SETSEL, 0, -1);
    drv_.Type("12345");
    drv_.Key(VK_TAB);
  });
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  w->RunKey(1);
  drv_.Pump();
  EXPECT_EQ(Bhed("KenpoKinShain", 1), "12345");
  Close(w);
  EXPECT_EQ(Bhed("KenpoKinShain", 1), "12345");
  w = Open(false);
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  Close(w);
  EXPECT_EQ(Bhed("KenpoKinShain", 1), "12345");
}

TEST_F(R025Wnd, NoEmployeesOrNoRoundOfferTheirSettings) {
  db()->Execute("DELETE FROM SHEDT");
  drv_.AnswerMessageBox(IDYES);  // the spouse question
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(Open(false), nullptr);
  EXPECT_TRUE(Asked(17123));
  EXPECT_FALSE(Asked(17124));
  // Employees but a counter naming no round: the bonus settings are offered.
  Employee(9, 10, "賞与九郎", 20150401);
  db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 0");
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(Open(false), nullptr);
  EXPECT_TRUE(Asked(17124));
}

TEST_F(R025Wnd, TheSpouseQuestionStopsUntilAnsweredYes) {
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(Open(false), nullptr);
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 3020 AND DLGIT_Eda = 24002"), "0");
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  Close(w);
  const size_t asked = drv_.MessageBoxes().size();
  w = Open(false);
  ASSERT_NE(w, nullptr) << "asked once answered Yes";
  for (size_t i = asked; i < drv_.MessageBoxes().size(); ++i)
    EXPECT_EQ(drv_.MessageBoxes()[i].text.find(std::string(ClMsgMgr::FindText(15134)).substr(0, 30)),
              std::string::npos);
  Close(w);
}

TEST_F(R025Wnd, ListModeIsStoredAndTheCompanyMessageDialogKeepsItsTexts) {
  // The heading's department comes from the master through the reader.
  R025Reader reader;
  ASSERT_FALSE(HasFatalFailure());
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ::SendMessage(w->m_hWnd, 1230, 602, 0);
  drv_.Pump();
  EXPECT_EQ(w->ListMode(), 1);
  EXPECT_EQ(Scalar("SELECT COMPT_StaffDispMode FROM COMPT"), "1");
  EXPECT_EQ(w->FocusArea(), 0);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r025_list", 0.01);
  // Enter in the list goes to the first item pane with rows.
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->FocusArea(), 2);
  // 4185: Cancel after typing keeps the texts; 設定 takes them.
  char t1[31] = "前", t2[31] = "", t3[31] = "";
  char* texts[3] = {t1, t2, t3};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    wmtest::ExpectSnapshot(d, "bonus", "r025msgd", 0.01);
    drv_.Type("abc");
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R025MSG_2) << "Enter moves on";
    drv_.Key(VK_ESCAPE);
  });
  {
    ClR025MsgD dlg(w, texts, w->Proc());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_STREQ(t1, "前");
  drv_.OnIdle([&] {
    drv_.Type("夏のメッセージ");
    drv_.Key(VK_F12);
  });
  {
    ClR025MsgD dlg(w, texts, w->Proc());
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(wpcom::Cp932ToUtf8(t1), wpcom::Cp932ToUtf8("夏のメッセージ"));
  Close(w);
  ClR025Wnd* again = Open(false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ListMode(), 1) << "the company's mode opens the next time";
  Close(again);
}

// Alt letters typed from the keyboard reach the window (not the frame's
// menu bar): G the list mode, E the first message edit, C the lock; a
// letter the window has none for is left to the menu bar.
TEST_F(R025Wnd, AltLettersTypedOnTheWindowRunItsCommands) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  frame_->MDIActivate(w);
  drv_.Pump();
  ASSERT_EQ(w->ListMode(), 0);
  drv_.Key('G', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->ListMode(), 1);
  drv_.Key('G', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->ListMode(), 0);
  drv_.Key('E', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->FocusArea(), 51);
  EXPECT_TRUE(::IsChild(w->m_hWnd, ::GetFocus()));
  ASSERT_EQ(w->Locked(), 0);
  drv_.Key('C', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->Locked(), 1);
  drv_.Key('Q', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->Locked(), 1);
  EXPECT_EQ(w->ListMode(), 0);
  drv_.Key(VK_ESCAPE);
  drv_.Pump();
  Close(w);
}

TEST_F(R025Wnd, AFailedSaveKeepsTheEmployeeMarkedAndShown) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  drv_.Key(VK_TAB);
  drv_.Type("123456");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  R025Raw("CREATE TRIGGER r025_no_bhed BEFORE INSERT ON BHEDT BEGIN SELECT RAISE(ABORT, 'refused'); END");
  w->ChangeShain(1);
  drv_.Pump();
  EXPECT_EQ(w->CurrentIndex(), 0) << "the employee stays when its save fails";
  EXPECT_EQ(w->Changed(), 1) << "and is saved at the next save point";
  EXPECT_EQ(Count("BHEDT"), 0);
  R025Raw("DROP TRIGGER r025_no_bhed");
  w->ChangeShain(1);
  drv_.Pump();
  EXPECT_EQ(w->CurrentIndex(), 1);
  EXPECT_EQ(Bhed("BonusKin", 1), "123456");
  Close(w);
}

TEST_F(R025Wnd, UnlockingKeepsTheLockWhenLaterRoundsCannotBeDeleted) {
  Put(Header(202402, 1, 100000, 20240601, 1));
  Put(Header(202403, 1, 5000, 20240701));
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->Locked(), 1);
  R025Raw("CREATE TRIGGER r025_no_delete BEFORE DELETE ON BHEDT BEGIN SELECT RAISE(ABORT, 'refused'); END");
  drv_.AnswerMessageBox(IDYES);  // 17115: unlocking recalculates
  drv_.AnswerMessageBox(IDYES);  // 17116: later rounds are deleted
  ::CheckDlgButton(w->m_hWnd, 10, BST_UNCHECKED);
  ::SendMessage(w->m_hWnd, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0);
  drv_.Pump();
  EXPECT_TRUE(Asked(17116));
  EXPECT_EQ(w->Locked(), 1) << "a failed delete keeps the lock";
  EXPECT_EQ(::IsDlgButtonChecked(w->m_hWnd, 10), BST_CHECKED);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShoriYearCount = 202403"), 1);
  EXPECT_EQ(Bhed("Lock", 1), "1");
  R025Raw("DROP TRIGGER r025_no_delete");
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDYES);
  ::CheckDlgButton(w->m_hWnd, 10, BST_UNCHECKED);
  ::SendMessage(w->m_hWnd, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0);
  drv_.Pump();
  EXPECT_EQ(w->Locked(), 0);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShoriYearCount = 202403"), 0);
  EXPECT_EQ(Bhed("Lock", 1), "0");
  Close(w);
}

TEST_F(R025Wnd, AnInactiveWindowReloadsOnItsNextActivation) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->ChangeShain(1);  // the first employee's header is stored
  w->ChangeShain(0);
  drv_.Pump();
  auto* other = new CMDIChildWnd;
  ASSERT_TRUE(other->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 200),
                            frame_));
  frame_->MDIActivate(other);
  drv_.Pump();
  db()->Execute("UPDATE BHEDT SET BHEDT_BonusKin = 77777 WHERE BHEDT_ShainID = 1");
  static const uint32_t masks[4] = {0, 0x82002000u, 7, 0};
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(masks), 0);
  EXPECT_EQ(w->IsReloadPending(), 1);
  EXPECT_NE(+w->RowCell(2, 0).Amount.int64, 777770000);
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(w->IsReloadPending(), 0);
  EXPECT_EQ(+w->RowCell(2, 0).Amount.int64, 777770000);
  // Masks of other data are ignored.
  frame_->MDIActivate(other);
  drv_.Pump();
  static const uint32_t others[4] = {0, 0x10, 0, 0};
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(others), 0);
  EXPECT_EQ(w->IsReloadPending(), 0);
  other->DestroyWindow();
  Close(w);
}

// F5: the employees checked in dialog 4000 are the ones walked; a cancel
// keeps the round as it was.
TEST_F(R025Wnd, SearchChoosesTheEmployeesWalked) {
  // The dialog's lists read the master through the generic reader.
  bonustest::MasterReader reader;
  reader.Open();
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const long all = w->Proc()->GetStaffCount();
  ASSERT_GE(all, 2);
  EXPECT_EQ(w->FunctionBar()->GetKeyLock(4), 0);
  int rows = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    rows = static_cast<int>(::SendDlgItemMessage(d, IDC_R020FND_LIST, LB_GETCOUNT, 0, 0));
    drv_.Key(VK_ESCAPE);
  });
  ::SendMessage(w->m_hWnd, WM_COMMAND, 7029, 0);
  EXPECT_GE(rows, 2);
  EXPECT_EQ(w->Proc()->GetStaffCount(), all);
  // Everything cleared, the second row's box clicked, 開始.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    drv_.Click(GetDlgItem(d, IDC_R020FND_NONE));
    HWND list = GetDlgItem(d, IDC_R020FND_LIST);
    RECT r{};
    ::SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    POINT p = CCheckListBox::CheckRect(r).CenterPoint();
    ::ClientToScreen(list, &p);
    drv_.Click(p);
    drv_.Key(VK_F12);
  });
  ::SendMessage(w->m_hWnd, WM_COMMAND, 7029, 0);
  ASSERT_EQ(w->Proc()->GetStaffCount(), 1);
  EXPECT_EQ(w->CurrentIndex(), 0);
  EXPECT_EQ(w->Proc()->GetShainID(), 2);
  // The one employee chosen: both arrows stay disabled.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 600)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 601)));
  Close(w);
  reader.Close();
}

TEST_F(R025Wnd, ExportIsRefusedWithEightyColumns) {
  for (int i = 0; i < 60; ++i) {
    char id[16], name[16];
    std::snprintf(id, sizeof id, "22%03d", 200 + i);
    std::snprintf(name, sizeof name, "手当%02d", i);
    Item(id, name, 2, 2, 1);
  }
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->RunKey(8);
  drv_.Pump();
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("項目数が多すぎます。"), std::string::npos)
      << wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  Close(w);
}

// F9 writes the employees with a stored bonus in the shared formats (the
// health breakdown the company does not show left out, the year-to-date
// totals and the personal messages in), logs the export and keeps the
// employee on screen.
TEST_F(R025Wnd, F9WritesTheRoundInTheSharedFormatsAndLogsIt) {
  ASSERT_TRUE(bonustest::StoreTextOut("R0200001", "C:\\r025.txt"));
  R025Reader reader;
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->ChangeShain(1);
  w->ChangeShain(0);
  drv_.Pump();
  ASSERT_EQ(Count("BHEDT"), 2);
  std::string caption;
  const std::string got = ExportF9(w, "r025.txt", &caption);
  EXPECT_EQ(caption.rfind(wpcom::Cp932ToUtf8("テキスト出力"), 0), 0u) << caption;
  const std::string want = wpcom::Cp932ToUtf8(
      "\"賞与年回 令和 6年2回\",\"賞与名称 冬季賞与\",\"支給日 令和 6年 6月10日\",\"所属 全社\"\r\n"
      "\"社員コード\",\"氏名\",\"所属\",\"就業区分\",\"従業員区分\",\"賞与ロック\",\"賞与\",\"特別手当\",\"調整手当\","
      "\"支給合計\",\"健康保険\",\"介護保険\",\"厚生年金\",\"厚生年金基金\",\"雇用保険\",\"所得税\",\"財形\",\"控除合計\","
      "\"前回端数\",\"今回端数\",\"年末調整額\",\"差引支給額\",\"実支給額\",\"銀行振込１\",\"銀行振込２\",\"銀行振込３\","
      "\"現金支給額\",\"現物支給額\",\"扶養等の数\",\"課税対象額\",\"労保対象額\",\"課税支給累計\",\"社保控除累計\","
      "\"所得税累計\",\"個人ﾒｯｾｰｼﾞ1\",\"個人ﾒｯｾｰｼﾞ2\"\r\n"
      "\"000001\",\"賞与一郎\",\"営業部\",\"在職\",\"\",\"賞与ロックOFF\",300000,0,0,300000,14970,2400,27450,0,1800,0,0,"
      "46620,0,0,0,253380,253380,0,0,0,253380,0,0,253380,300000,300000,46620,0,\"\",\"\"\r\n"
      "\"000002\",\"賞与花子\",\"総務部\",\"不明\",\"\",\"賞与ロックOFF\",200000,0,0,200000,0,0,0,0,0,0,0,0,0,0,0,"
      "200000,200000,0,0,0,200000,0,0,200000,200000,200000,0,0,\"\",\"\"\r\n");
  EXPECT_EQ(got, want);
  EXPECT_EQ(w->CurrentIndex(), 0);
  Close(w);
  std::ifstream log(ClLogMgr::Instance()->LogPath());
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\t4020\t10500\t"), std::string::npos);
}

// A search limited to a department: the export's header names it.
TEST_F(R025Wnd, F9NamesTheDepartmentTheSearchChose) {
  ASSERT_TRUE(bonustest::StoreTextOut("R0200001", "C:\\r025d.txt"));
  bonustest::MasterReader reader;
  reader.Open();
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND bumon = GetDlgItem(d, IDC_R020FND_BUMON);
    const int n = static_cast<int>(::SendMessage(bumon, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[64] = {};
      ::SendMessage(bumon, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::string(text).find("営業部") != std::string::npos) ::SendMessage(bumon, CB_SETCURSEL, i, 0);
    }
    drv_.Key(VK_F12);
  });
  ::SendMessage(w->m_hWnd, WM_COMMAND, 7029, 0);
  const std::string got = ExportF9(w, "r025d.txt");
  EXPECT_EQ(got.substr(0, got.find("\r\n")),
            wpcom::Cp932ToUtf8("\"賞与年回 令和 6年2回\",\"賞与名称 冬季賞与\",\"支給日 令和 6年 6月10日\",\"所属 営業部\""));
  Close(w);
  reader.Close();
}

TEST_F(R025Wnd, F9WritesTimesAsTheDialogAsks) {
  Item("24002", "残業時間", 1, 2, 6);
  Gitm("24002", 1);
  StBKININFO overtime{};
  overtime.ShoriYearCount = 202402, overtime.ShainId = 1, overtime.ItemKind = 6, overtime.TimeCount = 45000;  // 7 h 30 min
  wmgen::Text(overtime.KintaiId, "24002"), wmgen::Text(overtime.ItemName, "残業時間");
  Put(overtime);
  ASSERT_TRUE(bonustest::StoreTextOut("R0200001", "C:\\r025t.txt"));
  R025Reader reader;
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  // The dialog's first choice: times as h:mm, a text in the line's time slot.
  const std::string colon = ExportF9(w, "r025t.txt");
  EXPECT_NE(colon.find(wpcom::Cp932ToUtf8("\"賞与ロック\",\"残業時間\",\"賞与\"")), std::string::npos) << colon;
  EXPECT_NE(colon.find(wpcom::Cp932ToUtf8("\"賞与ロックOFF\",\"7:30\",300000,")), std::string::npos) << colon;
  // The dialog's own setting on hours.minutes: the number, unquoted.
  const int32_t dot[4] = {0, 0, 0, 0};
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "R0200002", dot, sizeof dot), 0);
  std::filesystem::remove(root_ / "drives/c/r025t.txt");
  const std::string dotted = ExportF9(w, "r025t.txt");
  EXPECT_NE(dotted.find(wpcom::Cp932ToUtf8("\"賞与ロックOFF\",7.30,300000,")), std::string::npos) << dotted;
  Close(w);
}

TEST_F(R025Wnd, AReductionAboveWhatIsLeftKeepsTheStoredAmount) {
  db()->Execute("UPDATE SHEDT SET SHEDT_TaxReductionCount = 1 WHERE SHEDT_ShainID = 1");
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->ReductionShown(), 1);
  w->RunKey(10);  // manual input: mode 1, the reduction by hand
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  ASSERT_TRUE(w->ReductionEdit()->IsWindowEnabled());
  auto typeReduction = [&](const char* text) {
    w->ReductionEdit()->SetFocus();
    drv_.Pump();
    drv_.Type(text);
    drv_.Key(VK_TAB);
    drv_.Pump();
  };
  typeReduction("20000");
  EXPECT_EQ(+w->Proc()->GetBonusTaxReductionKin().int64, 200000000);
  typeReduction("40000");
  EXPECT_EQ(+w->Proc()->GetBonusTaxReductionKin().int64, 200000000) << "more than the 30,000 left";
  EXPECT_EQ(WmTestDriver::Text(w->ReductionEdit()->m_hWnd), "20,000");
  Close(w);
}

}  // namespace

namespace {

// F8 hands the round's employees with a header to the print manager, one
// PDF part each (this test program has no report settings, so the print
// dialog itself refuses to open); the page count follows the list printed.
TEST_F(R025Wnd, PrintListsTheEmployeesWithAStatementOnePdfPartEach) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(w->FunctionBar()->GetKeyLock(7), 0);
  w->ChangeShain(1);
  w->ChangeShain(0);
  drv_.Pump();
  ASSERT_EQ(Count("BHEDT"), 2);
  w->RunKey(7);
  drv_.Pump();
  auto& parts = ClPrnMgr::Instance()->PDFSplits();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_STREQ(parts.front().szCode, "000001");
  EXPECT_EQ(+parts.back().nFirstPage, 2);
  ::SendMessage(w->m_hWnd, 1125, 0, 0);
  EXPECT_EQ(ClPrnMgr::Instance()->MaxPage(), 2);
  Close(w);
}

}  // namespace

namespace {

// The print dialog as the tests script it: what the user does in it (the
// detail button), then the output chosen.
struct R025PrintScript {
  std::vector<int> answers;  // one per opening of the print dialog
  std::function<void(ClPrnMgr*, CWnd*)> inDialog;
  std::string pdf;
  int opened = 0;
};
R025PrintScript* g_r025Script = nullptr;
int R025PrintAnswer(ClPrnMgr* m, CWnd* owner, const char*) {
  R025PrintScript& s = *g_r025Script;
  const int n = s.opened++;
  if (n == 0 && s.inDialog) s.inDialog(m, owner);
  const int answer = n < static_cast<int>(s.answers.size()) ? s.answers[static_cast<size_t>(n)] : IDCANCEL;
  if (answer == kPrnPdf) {
    std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", s.pdf.c_str());
    m->PdfSettings().nAction = 4;
  }
  return answer;
}

class R025Print : public R025Wnd {
 protected:
  void SetUp() override {
    R025Wnd::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    // The master reader gives the statements their department names.
    reader_.Open();
    if (HasFatalFailure()) return;
    ClPrnMgr::SetDialogRunner(&R025PrintAnswer);
    g_r025Script = &script_;
  }
  void TearDown() override {
    ClPrnMgr::SetDialogRunner(nullptr);
    g_r025Script = nullptr;
    reader_.Close();
    R025Wnd::TearDown();
  }
  R025PrintScript script_;
  bonustest::MasterReader reader_;
};

// The detail button (1128): a code range chosen in the statement settings
// leaves one of the two employees; the page count, the PDF parts and the
// written PDF follow that choice.
TEST_F(R025Print, TheDetailSettingsChooseTheEmployeesPrinted) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->ChangeShain(1);
  w->ChangeShain(0);
  drv_.Pump();
  ASSERT_EQ(Count("BHEDT"), 2);
  script_.pdf = "C:\\r025-range.pdf";
  script_.answers = {kPrnPdf};
  long before = -1, detail = -1;
  std::string title;
  std::vector<std::string> parts;
  script_.inDialog = [&](ClPrnMgr* m, CWnd* owner) {
    before = m->MaxPage();
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      char text[128] = {};
      ::GetWindowTextA(d, text, sizeof text);
      title = wpcom::Cp932ToUtf8(text);
      drv_.Click(::GetDlgItem(d, IDC_PBP_RANGE));
      ::SetWindowTextA(::GetDlgItem(d, IDC_PBP_FROM), "000002");
      ::SetWindowTextA(::GetDlgItem(d, IDC_PBP_TO), "000002");
      drv_.Key(VK_F12);
    });
    detail = m->DispDetailSetting(owner);
    // The PDF parts the output will cut (the job clears them afterwards).
    for (const auto& p : m->PDFSplits()) parts.push_back(p.szCode);
  };
  w->RunKey(7);
  drv_.Pump();
  EXPECT_EQ(before, 2);
  EXPECT_EQ(title.rfind(wpcom::Cp932ToUtf8("詳細設定"), 0), 0u) << title;
  EXPECT_EQ(detail, 0) << bonustest::Dtl();
  EXPECT_EQ(ClPrnMgr::Instance()->MaxPage(), 1);
  EXPECT_EQ(parts, std::vector<std::string>{"000002"});
  const std::string host = wp::ToHostPath(script_.pdf.c_str());
  ASSERT_TRUE(std::filesystem::exists(host));
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmpdf::Text(host).text;
  EXPECT_NE(text.find(wpcom::Cp932ToUtf8("賞与花子")), std::string::npos);
  EXPECT_EQ(text.find(wpcom::Cp932ToUtf8("賞与一郎")), std::string::npos);
  std::filesystem::copy_file(host, wmtest::LookPath("r025-range.pdf"), std::filesystem::copy_options::overwrite_existing);
  // The choice is in force while the report stays: the same position
  // keeps one page, another one counts the chosen employees again.
  ::SendMessage(w->m_hWnd, 1125, static_cast<WPARAM>(ClPrnMgr::Instance()->ChohyoIndex()), 0);
  EXPECT_EQ(ClPrnMgr::Instance()->MaxPage(), 1);
  Close(w);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRIFT"), "1") << "the settings row the dialog saved";
}

// From April 2026 the health premium holds the child-support levy: one
// amount on screen, on the statement, in the export and in the stored row;
// the deductions shown add up to the total under them; the levy box shows
// the levy of the amount just typed. Employee 1 (born 1980-05-01, 46 on the
// pay date 2026-06-10, Tokyo, no pay last month), bonus 500,000 typed over
// 300,000, worked by hand (halves of the published rates, 50 sen down):
//   health 500,000 x 9.85 % / 2 = 24,625, levy x 0.23 % / 2 = 575 -> 25,200
//   care x 1.62 % / 2 = 4,050; pension x 18.3 % / 2 = 45,750
//   employment x 5/1000 (from 2026-04-01) = 2,500; social 77,500
//   tax by the monthly table: (500,000 - 77,500) / 6 = 70,416 -> 0
//   deductions 77,500; after deductions 422,500
TEST_F(R025Print, TheHealthPremiumWithTheLevyIsOneAmountEverywhere) {
  db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 202601");
  Calendar(2026, 20260610);
  ASSERT_TRUE(bonustest::StoreTextOut("R0200001", "C:\\r025levy.txt"));
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  auto levyShown = [&] {
    char text[32] = {};
    ::GetWindowTextA(w->GetDlgItem(707)->m_hWnd, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(levyShown(), "345") << "300,000 x 0.115 %";
  drv_.Key(VK_TAB);
  drv_.Pump();
  ASSERT_EQ(w->CellEditOpen(), 2);
  drv_.Type("500000");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(levyShown(), "575") << "the levy of the amount typed, at once";
  // The deduction pane: health first, then every row but the breakdown.
  const StBHEDINFO h = w->Proc()->GetBhed();
  ASSERT_STREQ(w->RowCell(3, 0).Code, "23001");
  EXPECT_EQ(+w->RowCell(3, 0).Amount.int64, 25200 * 10000);
  int64_t shown = 0;
  for (long i = 0; i < w->VisibleRows(3); ++i)
    if (std::strlen(w->RowCell(3, i).Code) == 5) shown += w->RowCell(3, i).Amount.int64;
  EXPECT_EQ(shown, +h.KojoTotalKin);
  EXPECT_EQ(+h.KojoTotalKin, 77500 * 10000);
  // Saved as a clerk saves it: back to the combo and the next employee.
  drv_.Key(VK_LEFT);
  drv_.Key(VK_RETURN);
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Pump();
  ASSERT_EQ(w->CurrentIndex(), 1);
  auto stored = [&](const char* column) {
    return Scalar(std::string("SELECT BHEDT_") + column +
                  " FROM BHEDT WHERE BHEDT_ShoriYearCount = 202601 AND BHEDT_ShainID = 1");
  };
  EXPECT_EQ(stored("KenpoKinShain"), "25200");
  EXPECT_EQ(stored("KodomoShienKinShain"), "575");
  EXPECT_EQ(stored("KojoTotalKin"), "77500");
  // The export's 健康保険 column and its 控除合計.
  const std::string text = ExportF9(w, "r025levy.txt");
  std::vector<std::vector<std::string>> rows;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    rows.emplace_back();
    std::string line = text.substr(at, end - at);
    for (size_t a = 0, b;; a = b + 1) {
      b = line.find(',', a);
      std::string f = line.substr(a, b == std::string::npos ? b : b - a);
      if (f.size() >= 2 && f.front() == '"') f = f.substr(1, f.size() - 2);
      rows.back().push_back(f);
      if (b == std::string::npos) break;
    }
  }
  ASSERT_GE(rows.size(), 3u);
  auto column = [&](const char* name) {
    const auto& head = rows[1];
    for (size_t i = 0; i < head.size(); ++i)
      if (head[i] == wpcom::Cp932ToUtf8(name)) return rows[2].size() > i ? rows[2][i] : std::string("?");
    return std::string("none");
  };
  EXPECT_EQ(rows[2][0], "000001");
  EXPECT_EQ(column("健康保険"), "25200") << text;
  EXPECT_EQ(column("控除合計"), "77500");
  // The statement of employee 1: the same health line, the levy inside it.
  script_.pdf = "C:\\r025-levy.pdf";
  script_.answers = {kPrnPdf};
  script_.inDialog = [&](ClPrnMgr* m, CWnd* owner) {
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      drv_.Click(::GetDlgItem(d, IDC_PBP_RANGE));
      ::SetWindowTextA(::GetDlgItem(d, IDC_PBP_FROM), "000001");
      ::SetWindowTextA(::GetDlgItem(d, IDC_PBP_TO), "000001");
      drv_.Key(VK_F12);
    });
    m->DispDetailSetting(owner);
  };
  w->RunKey(7);
  drv_.Pump();
  const std::string host = wp::ToHostPath(script_.pdf.c_str());
  ASSERT_TRUE(std::filesystem::exists(host));
  const std::string pdf = wmpdf::Text(host).text;
  std::filesystem::copy_file(host, wmtest::LookPath("r025-levy.pdf"), std::filesystem::copy_options::overwrite_existing);
  EXPECT_NE(pdf.find("25,200"), std::string::npos) << pdf;
  EXPECT_EQ(pdf.find("24,625"), std::string::npos) << "the health line without the levy";
  EXPECT_NE(pdf.find(wpcom::Cp932ToUtf8("健康保険内の子育て支援金")), std::string::npos);
  EXPECT_NE(pdf.find("575"), std::string::npos);
  EXPECT_NE(pdf.find("77,500"), std::string::npos);
  Close(w);
}

// With nobody to print (the settings print only locked statements) the
// dialog's output answers -10405; 17125 offers the detail settings (Yes
// opens them) and the print dialog opens again either way until it is
// closed.
TEST_F(R025Print, NoEmployeeToPrintOffersTheDetailSettings) {
  StPRIFINFO prif{};
  prif.Kbn = 2, prif.SikyugakuPrintYN = 1;
  Put(prif);
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    script_ = {};
    script_.answers = {kPrnPrint, IDCANCEL};
    drv_.AnswerMessageBox(answer);
    std::string detail;
    if (answer == IDYES)
      drv_.OnIdle([&] {
        char text[128] = {};
        ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
        detail = wpcom::Cp932ToUtf8(text);
        drv_.Key(VK_ESCAPE);
      });
    const size_t shown = drv_.MessageBoxes().size();
    w->RunKey(7);
    drv_.Pump();
    EXPECT_EQ(script_.opened, 2);
    ASSERT_EQ(drv_.MessageBoxes().size(), shown + 1);
    EXPECT_NE(drv_.MessageBoxes().back().text.find(std::string(ClMsgMgr::FindText(17125)).substr(0, 30)),
              std::string::npos);
    EXPECT_EQ(detail.rfind(wpcom::Cp932ToUtf8("詳細設定"), 0) == 0, answer == IDYES) << detail;
  }
  Close(w);
}

}  // namespace

namespace {

// Leaving the window (the frame deactivated, a click elsewhere, closing)
// turns a composition pending in a message edit into its text, and the
// character messages still queued for the edit do not add to it.
TEST_F(R025Wnd, APendingCompositionInAMessageEditIsCompletedOnLeaving) {
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  struct Case {
    const char* how;
    UINT message;
    WPARAM wParam;
  } cases[] = {{"deactivated", WM_NCACTIVATE, 0}, {"clicked", WM_PARENTNOTIFY, WM_LBUTTONDOWN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HWND edit = ::GetDlgItem(w->m_hWnd, 704);
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextA(edit, "");
    ::SetFocus(edit);
    ASSERT_TRUE(wp::ImeCompose("賞与", "しょうよ"));
    ::PostMessage(edit, WM_CHAR, 'x', 0);
    ::SendMessage(w->m_hWnd, c.message, c.wParam, 0);
    drv_.Pump();
    EXPECT_EQ(WmTestDriver::Text(edit), "賞与");
  }
  Close(w);
}

}  // namespace

// The editor of the panes writes what it holds into the cell it was opened
// on, of the employee it was opened for, and only when the clerk changed
// it: the three ways a value went astray (the editor left on 特別手当 over
// the next employee's bonus; a value typed for one employee stored as the
// next's; a value typed but not entered travelling on), by clicks and keys,
// each then closed by F12 or by a click on the next employee's bonus and
// F12. Every other row of the round stays byte for byte as it was.
TEST_F(R025Wnd, TheEditorWritesOnlyTheCellItWasOpenedOnAndOnlyWhenTyped) {
  ASSERT_NO_FATAL_FAILURE(StoredRound());
  struct Case {
    const char* what;
    std::function<void(ClR025Wnd*)> steps;
    // Expected bonus (22001) and 特別手当 (22101) by employee, "" for as
    // it was.
    std::vector<std::pair<std::string, std::string>> want;
  };
  const Case cases[] = {
      {"900,000 entered, the editor left on 特別手当, → and F12",
       [&](ClR025Wnd* w) {
         ClickValue(w, 2);
         drv_.Key(VK_ESCAPE);
         drv_.Key(VK_UP);
         drv_.Type("900000");
         drv_.Key(VK_RETURN);
         drv_.Pump();
         ClickButton(w, 601);
         drv_.Key(VK_F12);
         drv_.Pump();
       },
       {{"900000", ""}, {"", ""}, {"", ""}}},
      {"the same closed after a click on the next employee's bonus",
       [&](ClR025Wnd* w) {
         ClickValue(w, 2);
         drv_.Type("900000");
         drv_.Key(VK_RETURN);
         drv_.Pump();
         ClickButton(w, 601);
         ClickValue(w, 2);
         drv_.Key(VK_F12);
         drv_.Pump();
       },
       {{"900000", ""}, {"", ""}, {"", ""}}},
      {"1,020,000 and, after →, 990,000 typed over the next one's bonus",
       [&](ClR025Wnd* w) {
         ClickValue(w, 2);
         drv_.Type("1020000");
         drv_.Key(VK_RETURN);
         drv_.Pump();
         ClickButton(w, 601);
         ClickValue(w, 2);
         drv_.Type("990000");
         drv_.Key(VK_RETURN);
         drv_.Pump();
         ClickButton(w, 601);
         Close(w);
       },
       {{"1020000", ""}, {"990000", ""}, {"", ""}}},
      {"12,345 typed into the second one's 特別手当 without Enter, → and closed",
       [&](ClR025Wnd* w) {
         ClickButton(w, 601);
         ClickValue(w, 2);
         drv_.Key(VK_DOWN);
         drv_.Type("12345");
         drv_.Pump();
         ClickButton(w, 601);
         Close(w);
       },
       {{"", ""}, {"", "12345"}, {"", ""}}},
  };
  const std::string first[3] = {StoredBytes(1), StoredBytes(2), StoredBytes(3)};
  std::vector<std::string> bonus;
  for (long e = 1; e <= 3; ++e) bonus.push_back(Bhed("BonusKin", e));
  static const char* const kTables[] = {"BHEDT", "BSKJT", "BKINT", "BBNKT"};
  for (const char* t : kTables) R025Raw(std::string("CREATE TABLE r025_keep_") + t + " AS SELECT * FROM " + t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on the round as stored at the start.
    for (const char* t : kTables) {
      R025Raw(std::string("DELETE FROM ") + t);
      R025Raw(std::string("INSERT INTO ") + t + " SELECT * FROM r025_keep_" + t);
    }
    ClR025Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    const HWND hwnd = w->m_hWnd;  // the window deletes itself on closing
    c.steps(w);
    EXPECT_FALSE(::IsWindow(hwnd)) << "the window stayed open";
    for (long e = 1; e <= 3; ++e) {
      SCOPED_TRACE(e);
      const auto& [b, x] = c.want[e - 1];
      EXPECT_EQ(Bhed("BonusKin", e), b.empty() ? bonus[e - 1] : b);
      if (!x.empty()) EXPECT_EQ(StoredItem("22101", e), x);
      if (b.empty() && x.empty()) EXPECT_TRUE(StoredBytes(e) == first[e - 1]) << "a row of an employee not edited changed";
    }
  }
}

// Walking the employees and closing, nothing typed, writes nothing: the
// round's rows stay byte for byte, their update dates with them.
TEST_F(R025Wnd, WalkingTheEmployeesAndClosingWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StoredRound());
  const std::string before[3] = {StoredBytes(1), StoredBytes(2), StoredBytes(3)};
  ClR025Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const HWND hwnd = w->m_hWnd;  // the window deletes itself on closing
  for (int i = 0; i < 2; ++i) ClickButton(w, 601);
  ClickButton(w, 600);
  EXPECT_EQ(w->CurrentIndex(), 1);
  drv_.Key(VK_F12);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(hwnd)) << "F12 after a click on ← left the window open";
  for (long e = 1; e <= 3; ++e) EXPECT_TRUE(StoredBytes(e) == before[e - 1]) << e;
}

// Headers without a creation date (as a conversion leaves them) are stored
// ones: F12 at once writes nothing; an amount typed is saved by updating
// the stored header, never by a second insert of it.
TEST_F(R025Wnd, HeadersWithoutACreationDateAreStoredOnes) {
  ASSERT_NO_FATAL_FAILURE(StoredRound());
  R025Raw("UPDATE BHEDT SET BHEDT_CreateYMD = NULL");
  const std::string before[3] = {StoredBytes(1), StoredBytes(2), StoredBytes(3)};
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed);
    ClR025Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    const HWND hwnd = w->m_hWnd;  // the window deletes itself on closing
    const size_t shown = drv_.MessageBoxes().size();
    if (typed) {
      ClickValue(w, 2);
      drv_.Type("432000");
      drv_.Key(VK_RETURN);
      drv_.Pump();
    }
    drv_.Key(VK_F12);
    drv_.Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    const auto& boxes = drv_.MessageBoxes();
    for (size_t i = shown; i < boxes.size(); ++i)
      EXPECT_EQ(boxes[i].text.find("データベース"), std::string::npos) << wpcom::Cp932ToUtf8(boxes[i].text.c_str());
    EXPECT_EQ(Count("BHEDT"), 3);
    EXPECT_EQ(Bhed("BonusKin", 1), typed ? "432000" : "300000");
    for (long e = typed ? 2 : 1; e <= 3; ++e) EXPECT_TRUE(StoredBytes(e) == before[e - 1]) << e;
  }
}
