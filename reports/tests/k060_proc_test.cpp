// The annual pay list's data and tally on a company written by hand (both
// engines): the employee query's filters and orders, the salary and bonus
// sums of a period (a bonus counts in the month it is paid), the lines,
// the totals, the texts and a failed query.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "CChildWinInfo.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClK060Wnd.h"
#include "ClLogMgr.h"
#include "ClSaveMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "k060/ClK060ShuD.h"
#include "k060/res/K060_res.h"
#include "print/PrnMgr.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"
#include "k060/ClK060Access.h"
#include "k060/ClK060Proc.h"
#include "win/codepage.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "report_fixture.h"

namespace {

// A in 営業部 (110, under 営業本部 100), male, position 3, in service;
// B without a department, female, retired; C in a department that is gone
// (999), male, position 5; D in 管理部 (200), female, position 3, unpaid.
// Bonus calendars: 2024 round 1 paid 2024-07-10, round 2 2025-01-10; 2025
// round 1 2025-07-10, round 2 2025-12-10, round 3 without a date; 2023
// has none.
class K060ProcTest : public ::testing::Test {
 protected:
  enum { A, B, C, D, kStaff };
  void SetUp() override {
    eras_ = std::make_unique<reporttest::Eras>();
    company_.Open("wm-k060", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings s;
    s.employees = 6;
    s.departments = 6;
    s.firstMonth = 202501;
    s.lastMonth = 202512;
    s.fill = wmgen::kPay | wmgen::kBonus;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(Db(), s, nullptr, &error), 0) << error;
    std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID");
    ASSERT_GE(staff.size(), size_t(kStaff));
    std::string in;
    for (int i = 0; i < kStaff; ++i) id_[i] = staff[size_t(i)].ShainID, in += (i ? ", " : "") + std::to_string(id_[i]);
    Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID NOT IN (" + in + ")");
    for (const char* t : {"PHEDT", "BHEDT", "BCLDT", "BUMNT"}) Exec(std::string("DELETE FROM ") + t);
    Dept(1, 0, 0, 100, "営業本部");
    Dept(1, 1, 0, 110, "営業部");
    Dept(2, 0, 0, 200, "管理部");
    const struct {
      int dept, sex, post;
      const char* leave;
    } who[kStaff] = {{110, 1, 3, "NULL"}, {0, 2, 0, "'2025-06-30 00:00:00'"}, {999, 1, 5, "NULL"}, {200, 2, 3, "NULL"}};
    for (int i = 0; i < kStaff; ++i)
      Exec("UPDATE SHEDT SET SHEDT_BumonID = " + std::to_string(who[i].dept) + ", SHEDT_Sex = " +
           std::to_string(who[i].sex) + ", SHEDT_Status = " + std::to_string(who[i].post) + ", SHEDT_TaishokuYMD = " +
           who[i].leave + " WHERE SHEDT_ShainID = " + std::to_string(id_[i]));
    company_.Row("BCLDT", {{"ShoriYear", "2024"}, {"BonusDate1", "'2024-07-10 00:00:00'"},
                           {"BonusDate2", "'2025-01-10 00:00:00'"}});
    company_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-07-10 00:00:00'"},
                           {"BonusDate2", "'2025-12-10 00:00:00'"}});
    Pay(A, 202412, 290000);
    Pay(A, 202501, 300000);
    Pay(A, 202512, 320000);
    Pay(B, 202501, 200000);
    Pay(C, 202506, 250000);
    Bonus(A, 202402, 500000);  // paid 2025-01-10: a 2025 bonus
    Bonus(A, 202501, 600000);
    Bonus(A, 202503, 100000);  // no pay date: never counted
    Bonus(B, 202301, 50000);   // 2023 has no calendar row
  }
  void TearDown() override {
    company_.Close();
    eras_.reset();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { ASSERT_GE(Db()->Execute(sql.c_str()), 0) << sql; }
  void Dept(int dai, int chu, int sho, int id, const char* name) {
    company_.Row("BUMNT", {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                           {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                           {"DeptName", std::string("'") + name + "'"}});
  }
  void Pay(int who, int ym, long total) {
    company_.Row("PHEDT", {{"PayYM", std::to_string(ym)}, {"ShainID", std::to_string(id_[who])}, {"GroupID", "1"},
                           {"ShikyuKinTotal", std::to_string(total)}});
  }
  void Bonus(int who, int yc, long total) {
    company_.Row("BHEDT", {{"ShoriYearCount", std::to_string(yc)}, {"ShainID", std::to_string(id_[who])},
                           {"GroupID", "1"}, {"ShikyuKinTotal", std::to_string(total)}});
  }
  static StK060SYUKEIINFO Cond(int32_t start, int32_t end) {
    StK060SYUKEIINFO c{};
    c.Start = start, c.End = end;
    return c;
  }
  wmtest::OpenCompany company_;
  int32_t id_[kStaff] = {};
  std::unique_ptr<reporttest::Eras> eras_;
};

struct K060Line {
  int who;
  const char* dept;
  long kyuyo, syoyo;
};

TEST_F(K060ProcTest, LinesAndTotalsFollowTheConditions) {
  CConvYmd conv;
  ClK060Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  proc.SetConvYmd(&conv);
  auto with = [](StK060SYUKEIINFO c, int field, int32_t v) {
    int32_t* f[] = {&c.Order, &c.Start, &c.End, &c.Bumon, &c.Yaku, &c.Sex, &c.Status};
    *f[field] = v;
    return c;
  };
  const StK060SYUKEIINFO y2025 = Cond(202501, 202512);
  struct Case {
    const char* what;
    StK060SYUKEIINFO cond;
    std::vector<K060Line> lines;
  };
  // 2025: A 300,000 + 320,000 of salary; his bonuses of 2025-01-10 and
  // 2025-07-10 (the dateless third round left out): 500,000 + 600,000.
  const Case cases[] = {
      {"2025, by code",
       y2025,
       {{A, "営業部", 620000, 1100000}, {B, "所属なし", 200000, 0}, {C, "", 250000, 0}, {D, "管理部", 0, 0}}},
      // 2024: A's December; his round 2 of 2024 was paid in 2025.
      {"2024", Cond(202401, 202412), {{A, "営業部", 290000, 0}, {B, "所属なし", 0, 0}, {C, "", 0, 0}, {D, "管理部", 0, 0}}},
      // 2023: B's bonus of a year without a calendar row.
      {"2023", Cond(202301, 202312), {{A, "営業部", 0, 0}, {B, "所属なし", 0, 0}, {C, "", 0, 0}, {D, "管理部", 0, 0}}},
      {"in service", with(y2025, 6, 1), {{A, "営業部", 620000, 1100000}, {C, "", 250000, 0}, {D, "管理部", 0, 0}}},
      {"retired", with(y2025, 6, 2), {{B, "所属なし", 200000, 0}}},
      {"women", with(y2025, 5, 2), {{B, "所属なし", 200000, 0}, {D, "管理部", 0, 0}}},
      {"men", with(y2025, 5, 1), {{A, "営業部", 620000, 1100000}, {C, "", 250000, 0}}},
      {"position 3", with(y2025, 4, 3), {{A, "営業部", 620000, 1100000}, {D, "管理部", 0, 0}}},
      {"営業本部 and below", with(y2025, 3, 100), {{A, "営業部", 620000, 1100000}}},
      {"管理部", with(y2025, 3, 200), {{D, "管理部", 0, 0}}},
      // By department: no department and the one that is gone first (level codes 0).
      {"by department",
       with(y2025, 0, 1),
       {{B, "所属なし", 200000, 0}, {C, "", 250000, 0}, {A, "営業部", 620000, 1100000}, {D, "管理部", 0, 0}}},
  };
  for (const Case& c : cases) {
    long n = -1;
    ASSERT_EQ(proc.SelectSyain(&c.cond, &n), 0) << c.what << ": " << proc.Access()->LastCall();
    ASSERT_EQ(n, long(c.lines.size())) << c.what;
    ASSERT_EQ(proc.MakeSyainList(n), 0) << c.what << ": " << proc.Access()->LastCall();
    long k = 0, s = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const StK060SYAINLINE& l = proc.Lines()[i];
      char code[12];
      std::snprintf(code, sizeof code, "%06d", id_[c.lines[i].who]);
      EXPECT_STREQ(l.ShainCode, code) << c.what << ", line " << i;
      EXPECT_STREQ(l.BumonName, c.lines[i].dept) << c.what << ", line " << i << ": " << wp::Cp932ToUtf8(l.BumonName);
      EXPECT_EQ(+l.Kyuyo, c.lines[i].kyuyo * 10000) << c.what << ", line " << i;
      EXPECT_EQ(+l.Syoyo, c.lines[i].syoyo * 10000) << c.what << ", line " << i;
      EXPECT_EQ(+l.Total, (c.lines[i].kyuyo + c.lines[i].syoyo) * 10000) << c.what << ", line " << i;
      EXPECT_EQ(+l.TaishokuYMD, c.lines[i].who == B ? 20250630 : 18991230) << c.what;
      k += c.lines[i].kyuyo, s += c.lines[i].syoyo;
    }
    int64_t t[4];
    ASSERT_EQ(proc.MakeTotal(t), 0);
    EXPECT_EQ(t[0], int64_t(c.lines.size()) * 10000) << c.what;
    EXPECT_EQ(t[1], k * 10000) << c.what;
    EXPECT_EQ(t[2], s * 10000) << c.what;
    EXPECT_EQ(t[3], (k + s) * 10000) << c.what;
  }
  // Position 0 asks for 0-9999, sex 0 for 0-2; the status goes as it is.
  long n = 0;
  StK060SYUKEIINFO c = with(y2025, 6, 2);
  ASSERT_EQ(proc.SelectSyain(&c, &n), 0);
  EXPECT_EQ(proc.Access()->LastCall(), "{call kwen_sp_K060_SyainData_OrderShainID3(0, 0, 0, 0, 9999, 0, 2, 2)}");
}

TEST_F(K060ProcTest, EachQueryReadsThePayDatesAfresh) {
  ClK060Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  const StK060SYUKEIINFO c = Cond(202501, 202512);
  long n = 0;
  ASSERT_EQ(proc.SelectSyain(&c, &n), 0);
  ASSERT_EQ(proc.MakeSyainList(n), 0);
  EXPECT_EQ(+proc.Lines()[0].Syoyo, 1100000LL * 10000);
  // Round 2 of 2024 moved back into 2024: the next tally sees it.
  Exec("UPDATE BCLDT SET BCLDT_BonusDate2 = '2024-12-10 00:00:00' WHERE BCLDT_ShoriYear = 2024");
  ASSERT_EQ(proc.SelectSyain(&c, &n), 0);
  ASSERT_EQ(proc.MakeSyainList(n), 0);
  EXPECT_EQ(+proc.Lines()[0].Syoyo, 600000LL * 10000);
  char text[9];
  EXPECT_EQ(proc.Access()->GetSiharaiYmd(202506, text), 1) << "a round outside 1-5";
  EXPECT_STREQ(text, "");
  EXPECT_EQ(proc.Access()->GetSiharaiYmd(202301, text), 1) << "no calendar row";
  EXPECT_EQ(proc.Access()->GetSiharaiYmd(202503, text), 0);
  EXPECT_STREQ(text, "18991230");
}

TEST_F(K060ProcTest, AFailedSumEndsTheTallyWithNoLines) {
  ClK060Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  const StK060SYUKEIINFO c = Cond(202501, 202512);
  for (const char* name : {"kwen_sp_K060_KyuyoData", "kwen_sp_K060_SyoyoData", "kwen_sp_K060_SyouyoSiharaiData"}) {
    long n = 0;
    ASSERT_EQ(proc.SelectSyain(&c, &n), 0);
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(name, {"A", "B", "C"}, [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error("injected failure");
    });
    EXPECT_LT(proc.MakeSyainList(n), 0) << name;
    EXPECT_TRUE(proc.Lines().empty()) << name;
  }
}

TEST_F(K060ProcTest, MonthAndConditionTexts) {
  CConvYmd conv;
  ClK060Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  proc.SetConvYmd(&conv);
  // The era of a month is that of its last day.
  EXPECT_EQ(proc.FormatNengetsu(201904, 0), "平成31年 4月") << wp::Cp932ToUtf8(proc.FormatNengetsu(201904, 0));
  EXPECT_EQ(proc.FormatNengetsu(201905, 0), "令和 1年 5月") << wp::Cp932ToUtf8(proc.FormatNengetsu(201905, 0));
  proc.SetGengou(1);
  EXPECT_EQ(proc.FormatNengetsu(201905, 0), "2019年 5月");
  proc.SetGengou(0);
  StK060SYUKEIINFO c = Cond(202501, 202512);
  std::string a, b;
  proc.GetJokenText(c, &a, &b, 0);
  EXPECT_EQ(a, "集計期間：令和 7年 1月～令和 7年12月      部門：全社") << wp::Cp932ToUtf8(a);
  EXPECT_EQ(b, "役職：指定なし" + std::string(12, ' ') + std::string(14, ' ') + "　性別：男性・女性") << wp::Cp932ToUtf8(b);
  c.Bumon = 110, c.Sex = 2;
  proc.GetJokenText(c, &a, &b, 0);
  EXPECT_EQ(a.substr(40), "  部門：営業部") << wp::Cp932ToUtf8(a);
  EXPECT_EQ(b.substr(b.size() - std::string("　性別：女性").size()), "　性別：女性");
}

// ---- the dialog and the window -------------------------------------------------------------------

class K060WndTest : public K060ProcTest {
 protected:
  void SetUp() override {
    K060ProcTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env_.Up(202501, 202401, "K060");
    frame_ = env_.frame;
    if (HasFatalFailure()) return;
    const char none = 0;
    ClSaveMgr::Instance()->SetSaveData(2, "K0600003", &none, 1);
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    env_.Down();
    frame_ = nullptr;
    K060ProcTest::TearDown();
  }
  void InDialog(std::function<void(HWND)> step, bool start = true) {
    drv_.OnIdle([this, step, start] {
      HWND d = ::GetActiveWindow();
      if (step) step(d);
      drv_.Key(start ? VK_F12 : VK_ESCAPE);
    });
  }
  ClK060Wnd* Open(std::function<void(HWND)> step = nullptr, bool start = true) {
    InDialog(step, start);
    auto* w = new ClK060Wnd();
    if (!w->Create("年俸一覧表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 1000, 420);
    drv_.Pump();
    return w;
  }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  // The clerk's period January to December 2025 (the newest year, 1月).
  static void Choose2025(HWND d) {
    ::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_SETCURSEL, 0, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K060S_MONTH), CB_SETCURSEL, 0, 0);
  }
  static void Check(HWND d, int id, bool on) {
    ::SendMessage(::GetDlgItem(d, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool Locked(ClK060Wnd* w) {
    return w->GetFunctionBar()->GetKeyLock(7) != 0 && w->GetFunctionBar()->GetKeyLock(8) != 0;
  }
  std::string Code(int who) const {
    char t[12];
    std::snprintf(t, sizeof t, "%06d", id_[who]);
    return t;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
  reporttest::WndEnv env_;
};

TEST_F(K060WndTest, TheDialogOffersTwelveMonthsFromAYearAndMonth) {
  CConvYmd conv;
  ClK060Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  ClK060ShuD dlg(frame_);
  dlg.m_pProc = &proc;
  dlg.m_pConv = &conv;
  dlg.m_Cond.Start = 202501, dlg.m_Cond.End = 202512, dlg.m_Cond.Status = 1;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    // 2025 down to 2024 (the earliest processing year; pay data go back to 2023).
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_GETCOUNT, 0, 0), 2);
    char t[64] = {};
    ::GetWindowTextA(::GetDlgItem(d, IDC_K060S_END), t, sizeof t);
    EXPECT_EQ(std::string(t), "～ 令和 7年12月") << wp::Cp932ToUtf8(t);
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K060S_ZAISHOKU), BST_CHECKED);
    wmtest::ExpectSnapshot(d, "k060", "k060shud", 0.01);
    // April 2024: to March 2025.
    ::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_SETCURSEL, 1, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K060S_MONTH), CB_SETCURSEL, 3, 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_K060S_MONTH, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_K060S_MONTH)));
    ::GetWindowTextA(::GetDlgItem(d, IDC_K060S_END), t, sizeof t);
    EXPECT_EQ(std::string(t), "～ 令和 7年 3月") << wp::Cp932ToUtf8(t);
    ::SendMessage(::GetDlgItem(d, IDC_K060S_SEX), CB_SETCURSEL, 2, 0);
    Check(d, IDC_K060S_ZAISHOKU, false);
    Check(d, IDC_K060S_ALL, true);
    Check(d, IDC_K060S_SHAIN, false);
    Check(d, IDC_K060S_BUMONJUN, true);
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+dlg.m_Cond.Start, 202404);
  EXPECT_EQ(+dlg.m_Cond.End, 202503);
  EXPECT_EQ(+dlg.m_Cond.Order, 1);
  EXPECT_EQ(+dlg.m_Cond.Sex, 2);
  EXPECT_EQ(+dlg.m_Cond.Status, 0);
}

TEST_F(K060WndTest, TheWindowListsTheLinesWithTheirTotalAndReopens) {
  // The dialog proposes the twelve months up to the current processing
  // month (February 2024 to January 2025); the clerk chooses January 2025 to
  // December 2025, everyone, by department.
  ClK060Wnd* w = Open([](HWND d) {
    char t[64] = {};
    ::GetWindowTextA(::GetDlgItem(d, IDC_K060S_END), t, sizeof t);
    EXPECT_EQ(std::string(t), "～ 令和 7年 1月") << wp::Cp932ToUtf8(t);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_GETCURSEL, 0, 0), 1) << "2024";
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K060S_MONTH), CB_GETCURSEL, 0, 0), 1) << "2月";
    Choose2025(d);
    Check(d, IDC_K060S_ZAISHOKU, false);
    Check(d, IDC_K060S_ALL, true);
    Check(d, IDC_K060S_SHAIN, false);
    Check(d, IDC_K060S_BUMONJUN, true);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRowCount(), 4);
  std::string cells[6];
  unsigned long colour = 0;
  w->RowTexts(0, cells, &colour);
  EXPECT_EQ(cells[0], "所属なし");
  EXPECT_EQ(cells[1], Code(B));
  EXPECT_EQ(cells[3], "200,000");
  EXPECT_EQ(cells[4], "0");
  EXPECT_EQ(cells[5], "200,000");
  EXPECT_EQ(colour, 0xFF0000ul) << "retired: blue";
  w->RowTexts(2, cells, &colour);
  EXPECT_EQ(cells[0], "営業部");
  EXPECT_EQ(cells[3], "620,000");
  EXPECT_EQ(cells[4], "1,100,000");
  EXPECT_EQ(cells[5], "1,720,000");
  EXPECT_EQ(colour, 0ul);
  std::string t[4];
  w->TotalTexts(t);
  EXPECT_EQ(t[0], "4人");
  EXPECT_EQ(t[1], "1,070,000");
  EXPECT_EQ(t[2], "1,100,000");
  EXPECT_EQ(t[3], "2,170,000");
  EXPECT_FALSE(Locked(w));
  ASSERT_EQ(CChildWinInfo().SetWindowClassPnt(8060, w, 0), 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "k060", "k060_bumon", 0.01);
  // F7 to a period nobody was paid in, retired only: still B, with nothing.
  InDialog([](HWND d) {
    ::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_SETCURSEL, 1, 0);
    Check(d, IDC_K060S_ALL, false);
    Check(d, IDC_K060S_TAISHOKU, true);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(w->GetRowCount(), 1);
  EXPECT_EQ(+w->Cond().Start, 202401);
  // A failed reload: an empty list, F8 and F9 locked.
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_K060_KyuyoData", {"A", "B", "C"},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("injected failure");
                                  });
    w->ReloadData();
    drv_.Pump();
  }
  EXPECT_EQ(w->GetRowCount(), 0);
  EXPECT_TRUE(Locked(w));
  w->RowTexts(0, cells, &colour);
  EXPECT_EQ(cells[1], "") << "no old lines";
  Close(w);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8060), nullptr);
  // Nobody matches at opening: no window.
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Open([](HWND d) { ::SendMessage(::GetDlgItem(d, IDC_K060S_YEAR), CB_SETCURSEL, 1, 0);
                              Check(d, IDC_K060S_ZAISHOKU, false);
                              Check(d, IDC_K060S_TAISHOKU, true);
                              ::SendMessage(::GetDlgItem(d, IDC_K060S_SEX), CB_SETCURSEL, 1, 0); }),
            nullptr);
}

char g_k060Pdf[261] = "";
int K060PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k060Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

TEST_F(K060WndTest, F8PrintsTwentyNineLinesAPageAndF9WritesTheList) {
  EXPECT_EQ(ClK060Wnd::GetMaxPage(28), 1);
  EXPECT_EQ(ClK060Wnd::GetMaxPage(29), 2) << "the total alone on the second";
  EXPECT_EQ(ClK060Wnd::GetMaxPage(58), 3);
  EXPECT_EQ(ClK060Wnd::CountText(1234), std::string(23, ' ') + "1,234人") << "30 bytes, right-aligned";
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClK060Wnd* w = Open([](HWND d) {
    Choose2025(d);
    Check(d, IDC_K060S_ZAISHOKU, false);
    Check(d, IDC_K060S_ALL, true);
  });
  ASSERT_NE(w, nullptr);
  ClPrnMgr::SetDialogRunner(&K060PrintAnswer);
  std::snprintf(g_k060Pdf, sizeof g_k060Pdf, "%s", "C:\\k060-list.pdf");
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  const std::string host = wp::ToHostPath(g_k060Pdf);
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wp::Cp932ToUtf8(b.text) + " | ";
  ASSERT_TRUE(std::filesystem::exists(host)) << shown;
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string pdf = wmpdf::Text(host).text;
  for (const char* s : {"年俸一覧表", "合計", "4人", "1,720,000", "2,170,000", "集計期間：令和 7年 1月"})
    EXPECT_NE(pdf.find(wp::Cp932ToUtf8(s)), std::string::npos) << wp::Cp932ToUtf8(s) << "\n" << pdf;
  std::filesystem::copy_file(host, wmtest::LookPath("k060_list.pdf"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  // Every field a page emits is an object of the form.
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("K060"), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  for (const char* n : {"Title", "CompanyName", "Page", "Jyouken1", "Jyouken2", "Date", "BumonTitle", "D1001", "D6029"})
    EXPECT_TRUE(objects.count(n)) << n;
  // F9 by code: five columns, the total's label in the code column.
  const std::string path = wp::ToHostPath(wp::DocumentsFolderWin() + "年俸一覧表.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::remove(path);
  drv_.OnIdle([this] { drv_.Key(VK_F12); });
  w->OnF9Key();
  drv_.Pump();
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string want = "\"集計期間：令和 7年 1月～令和 7年12月\",\"部門：全社\",\"役職：指定なし\",\"性別：男性・女性\"\r\n"
                           "\"社員コード\",\"氏名\",\"給与総支給額\",\"賞与総支給額\",\"総支給額\"\r\n";
  EXPECT_EQ(text.substr(0, want.size()), want) << wp::Cp932ToUtf8(text);
  EXPECT_NE(text.find("\"" + Code(A) + "\","), std::string::npos) << wp::Cp932ToUtf8(text);
  EXPECT_NE(text.find(",620000,1100000,1720000\r\n"), std::string::npos) << wp::Cp932ToUtf8(text);
  EXPECT_NE(text.find("\"＜合計＞\",\"4人\",1070000,1100000,2170000\r\n"), std::string::npos) << wp::Cp932ToUtf8(text);
  std::filesystem::copy_file(path, wmtest::LookPath("k060_export.txt"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
  Close(w);
}

// Two pages by code and by department, rendered and read back page by
// page against amounts worked by hand: the four employees of the fixture
// (salaries 1,070,000, bonuses 1,100,000) and 28 more in 管理部 paid
// 100,000 + 1,000 i in March (i = 1 … 28: 3,206,000), so 32 lines, 29 on
// the first page, 3 and the total on the second; by department the
// second page repeats its department's name on its first line.
TEST_F(K060WndTest, TwoPagesByCodeAndByDepartmentCarryTheHandTotals) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  const int32_t base = id_[kStaff - 1] + 100;
  for (int i = 1; i <= 28; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "'追加 社員%02d'", i);
    const std::string id = std::to_string(base + i);
    company_.Row("SHEDT", {{"ShainID", id}, {"Name", name}, {"BumonID", "200"}, {"GroupID", "1"}, {"Sex", "1"},
                           {"NyushaYMD", "'2020-04-01 00:00:00'"}});
    company_.Row("PHEDT", {{"PayYM", "202503"}, {"ShainID", id}, {"GroupID", "1"},
                           {"ShikyuKinTotal", std::to_string(100000 + 1000 * i)}});
  }
  auto pages = [](const std::string& host) {
    std::vector<std::string> out;
    const std::string all = wmpdf::Text(host).text;
    size_t at = 0;
    for (size_t ff; (ff = all.find('\f', at)) != std::string::npos; at = ff + 1) out.push_back(all.substr(at, ff - at));
    if (at < all.size() && all.find_first_not_of(" \n", at) != std::string::npos) out.push_back(all.substr(at));
    return out;
  };
  auto has = [](const std::string& page, const char* text) {
    return page.find(wp::Cp932ToUtf8(text)) != std::string::npos;
  };
  for (bool byDept : {false, true}) {
    ClK060Wnd* w = Open([byDept](HWND d) {
      Choose2025(d);
      Check(d, IDC_K060S_ZAISHOKU, false);
      Check(d, IDC_K060S_ALL, true);
      Check(d, IDC_K060S_SHAIN, !byDept);
      Check(d, IDC_K060S_BUMONJUN, byDept);
    });
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetRowCount(), 32);
    ClPrnMgr::SetDialogRunner(&K060PrintAnswer);
    const char* file = byDept ? "k060_bumon_pages.pdf" : "k060_code_pages.pdf";
    std::snprintf(g_k060Pdf, sizeof g_k060Pdf, "C:\\%s", file);
    w->OnKeyDownFunction(VK_F8, 0);
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    const std::string host = wp::ToHostPath(g_k060Pdf);
    ASSERT_TRUE(std::filesystem::exists(host)) << file;
    EXPECT_EQ(wmpdf::Pages(host), 2) << file;
    const std::vector<std::string> p = pages(host);
    ASSERT_EQ(p.size(), 2u) << file;
    // The first page: A's year (620,000 + 1,100,000) and no total; the 28th
    // added employee (128,000) is on the second page by code.
    EXPECT_TRUE(has(p[0], "1,720,000")) << p[0];
    EXPECT_FALSE(has(p[0], "32人")) << p[0];
    EXPECT_TRUE(has(p[1], "128,000")) << p[1];
    EXPECT_TRUE(has(p[1], "127,000")) << p[1];
    EXPECT_TRUE(has(p[1], "32人")) << p[1];
    EXPECT_TRUE(has(p[1], "4,276,000")) << "1,070,000 + 3,206,000\n" << p[1];
    EXPECT_TRUE(has(p[1], "5,376,000")) << "4,276,000 + 1,100,000\n" << p[1];
    EXPECT_FALSE(has(p[0], "4,276,000"));
    if (byDept) {
      EXPECT_TRUE(has(p[0], "所属")) << p[0];
      EXPECT_TRUE(has(p[0], "所属なし")) << p[0];
      EXPECT_TRUE(has(p[0], "営業部")) << p[0];
      EXPECT_TRUE(has(p[1], "管理部")) << "the department again at the top of the page\n" << p[1];
    }
    std::filesystem::copy_file(host, wmtest::LookPath(file), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(host);
    Close(w);
  }
}

}  // namespace
