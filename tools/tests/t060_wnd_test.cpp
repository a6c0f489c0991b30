// The past bonus ledger window on a company opened as the program opens
// one: one line per payment of the year's bonus calendar; a payment created
// from another, typed into, re-summed and deleted from the keys, each
// logged and announced once stored; the newest year's last payment's
// locks; the classification lists; the create dialog's proposals and
// checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClT050Wnd.h"
#include "ClT060Wnd.h"
#include "ClT070Proc.h"
#include "ClTblAcr.h"
#include "StPBPRNSTATE.h"
#include "com/textconv.h"
#include "common/ClT050060SumD.h"
#include "common/res/T050060_res.h"
#include "ClPaySumProc.h"
#include "common/ClT050Proc.h"
#include "t060/ClT060Dlgs.h"
#include "t060/ClT060Proc.h"
#include "common/res/T060_res.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"
#include "wm_formpdf.h"
#include "wm_pdfpage.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "win/unaligned.h"

namespace {

constexpr int64_t kWndYen = 10000;

// The main window: it keeps every change notice's three masks.
class T060WndFrame : public CMDIFrameWnd {
 public:
  std::vector<std::vector<uint32_t>> masks;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134 && w) {
      const auto* p = reinterpret_cast<const uint32_t*>(w);
      masks.push_back({p[0], p[1], p[2]});
    }
    if (m == 1134 || m == 1374) return 0;
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

std::string T060Date(int y, int m, int d) {
  char t[40];
  std::snprintf(t, sizeof t, "'%04d-%02d-%02d 00:00:00'", y, m, d);
  return t;
}

class T060Wnd : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("T060WndTests");
    (void)app;
    co_.Open("t060wnd");
    if (HasFatalFailure()) return;
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    co_.Row("COMPT", {{"CompanyID", "1"}});
    co_.Row("SHEDT", {{"ShainID", "100"}, {"GroupID", "1"}, {"Name", "'山田太郎'"}, {"TaxReductionCount", "0"}});
    // 2024: three payments; 2025: one; 2026: 31 March and 30 April, the
    // latest round 202602.
    co_.Row("BCLDT", {{"ShoriYear", "2024"},
                      {"BonusDate1", T060Date(2024, 6, 28)},
                      {"BonusDate2", T060Date(2024, 12, 10)},
                      {"BonusDate3", T060Date(2024, 12, 25)}});
    co_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", T060Date(2025, 7, 10)}});
    co_.Row("BCLDT", {{"ShoriYear", "2026"}, {"BonusDate1", T060Date(2026, 3, 31)}, {"BonusDate2", T060Date(2026, 4, 30)}});
    co_.Row("BCNTT", {{"CurrentBonusCount", "202602"}});
    // Payment 1 of 2024 as typed: 500,000 yen, premiums 25,000 and 45,750,
    // tax 40,000; an employee (従業員区分 4) with workers' accident cover.
    co_.Row("BHEDT", {{"ShoriYearCount", "202401"},
                      {"ShainID", "100"},
                      {"BonusKin", "500000"},
                      {"KenpoKinShain", "25000"},
                      {"KoseiKinShain", "45750"},
                      {"IncomeTaxJisitu", "40000"},
                      {"ShainType", "4"},
                      {"ShahoShokiboCompany", "1"}});
    co_.Row("BHEDT", {{"ShoriYearCount", "202601"}, {"ShainID", "100"}, {"ShainType", "4"},
                      {"ShahoShokiboCompany", "1"}});
    // The bonus amount: taxable, with labour insurance.
    StITEMINFO it{};
    std::snprintf(it.ItemID, sizeof it.ItemID, "%s", "22001");
    const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
    it.ItemType = 2, it.ItemKind = 1, it.TaxationYN = 1, it.RohoYN = 1, it.GenbutsuYN = 0;
    ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    CConvYmd::ReleaseGengoList();
    co_.Close();
  }
  // The window on all departments of year `yearIndex` of the list (0 the
  // newest), its payment grid focused on line `line`.
  ClT060Wnd* Open(int yearIndex, int line) {
    frame_ = new T060WndFrame;
    if (!wmtest::MakeMainFrame(frame_, 1100, 700)) return nullptr;
    drv_.OnIdle([yearIndex] {
      HWND d = GetActiveWindow();
      SendDlgItemMessage(d, IDC_T060F_YEAR, CB_SETCURSEL, static_cast<WPARAM>(yearIndex), 0);
      SendMessage(d, 1204, VK_F12, 0);
    });
    auto* w = new ClT060Wnd();
    if (!w->Create("賞与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    w->SendMessage(1146, VK_TAB, 0);
    for (int i = 0; i < line; ++i) w->SendMessage(1156, VK_DOWN, 0);
    drv_.Pump();
    return w;
  }
  void Close(ClT060Wnd* w) {
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    wmtest::EndMainFrame(frame_);
  }
  bool Header(int yc, StBHEDINFO* h) {
    *h = StBHEDINFO{};
    h->ShoriYearCount = yc, h->ShainID = 100;
    return ClTblAcr::Instance()->SearchBhedInfo(h) == 1;
  }
  std::vector<std::string> Logged(size_t from) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::stringstream all;
    all << f.rdbuf();
    std::istringstream lines(all.str().substr(std::min(from, all.str().size())));
    std::vector<std::string> out;
    for (std::string l; std::getline(lines, l);) {
      std::vector<std::string> f;
      std::stringstream s(l);
      for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
      if (f.size() < 5 || f[2] != "9060") continue;
      std::string r = f[3] + " " + f[4] + " |";
      const size_t n = f[3] == "27500" ? 6 : 4;
      for (size_t i = f.size() - n; i < f.size(); ++i) r += " " + f[i];
      out.push_back(r);
    }
    return out;
  }
  size_t LogSize() {
    std::ifstream f(ClLogMgr::Instance()->LogPath(), std::ios::ate);
    return f ? static_cast<size_t>(f.tellg()) : 0;
  }
  wmtest::OpenCompany co_;
  WmTestDriver drv_;
  T060WndFrame* frame_ = nullptr;
};

using Masks = std::vector<std::vector<uint32_t>>;

// 2024 shows its three payments. Payment 2 is created from payment 1
// (F3), its bonus amount typed and left (stored and marked), re-summed
// (F6) and deleted (Delete): each logged and announced once stored. F7
// does nothing.
TEST_F(T060Wnd, CreateTypeSumAndDeleteAPayment) {
  // The pay ledger's July and December 2024, paid on the 25th: 300,000
  // taxable each; payment 1 (28 June) summed at 500,000.
  std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
  for (int m = 1; m <= 12; ++m) cal["PayDate" + std::to_string(m)] = T060Date(2024, m, 25);
  co_.Row("PCLDT", cal);
  co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
  for (const char* ym : {"202407", "202412"})
    co_.Row("PHEDT", {{"PayYM", ym}, {"ShainID", "100"}, {"GroupID", "1"}, {"ShikyuKinTaxationTotal", "300000"}});
  {
    StBHEDINFO h;
    ASSERT_TRUE(Header(202401, &h));
    h.ShikyuKinTaxationTotal = 500000 * kWndYen;
    ASSERT_EQ(ClTblAcr::Instance()->UpdateBhedInfo(&h, 1), 0);
  }
  ClT060Wnd* w = Open(2, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->LastNewest(), 0);
  EXPECT_EQ(w->PeriodLines(), 3);
  EXPECT_EQ(w->MonthLine(0)[0], "1 回");
  EXPECT_EQ(w->MonthLine(1)[0], "2 回");
  EXPECT_EQ(w->MonthLine(2)[0], "3 回");
  wmtest::ExpectSnapshot(w->m_hWnd, "t060", "window", 0.02);
  EXPECT_TRUE(w->FunctionBar()->Locked(3) && w->FunctionBar()->Locked(5));
  EXPECT_FALSE(w->FunctionBar()->Locked(2));
  frame_->masks.clear();
  size_t log = LogSize();
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(d), "賞与台帳入力（過去分）作成");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_COUNT)), "1");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_TOCOUNT)), "2");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_CODE)), "000100");
    SendMessage(d, 1204, VK_F12, 0);
  });
  w->OnKeyDownFunction(VK_F3);
  drv_.Pump();
  StBHEDINFO h;
  ASSERT_TRUE(Header(202402, &h));
  EXPECT_EQ(+h.BonusKin, 500000 * kWndYen);
  EXPECT_EQ(frame_->masks, (Masks{{0, 0x80000000u, 7}}));
  EXPECT_EQ(Logged(log), std::vector<std::string>{wpcom::Cp932ToUtf8("27500 3 | 100 山田太郎 2024 1 2024 2")});
  EXPECT_FALSE(w->FunctionBar()->Locked(3));
  EXPECT_TRUE(w->FunctionBar()->Locked(2));

  // 600,000 typed as the bonus amount (the first column) and left: stored
  // and marked.
  frame_->masks.clear();
  log = LogSize();
  HWND edit = ::GetDlgItem(w->MonthGrid()->m_hWnd, 700);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(IsWindowVisible(edit));
  SetWindowText(edit, "600000");
  w->SendMessage(1424, VK_DOWN, 0);
  drv_.Pump();
  ASSERT_TRUE(Header(202402, &h));
  EXPECT_EQ(+h.BonusKin, 600000 * kWndYen);
  EXPECT_EQ(w->Marked(100, 2), 1);
  EXPECT_EQ(w->MonthLine(1)[0], "* 2 回");
  EXPECT_EQ(w->ShainLine(0)[0], "* 000100");
  EXPECT_EQ(frame_->masks, (Masks{{0, 0x80000000u, 3}}));
  EXPECT_EQ(Logged(log), std::vector<std::string>{wpcom::Cp932ToUtf8("27502 4 | 100 山田太郎 2024 2")});
  w->SendMessage(1156, VK_UP, 0);
  drv_.Pump();

  // The summing: taxable and labour-insurance base 600,000 (22001 alone),
  // employee premiums 25,000 + 45,750 = 70,750, tax base 529,250,
  // deductions 70,750 + 40,000 = 110,750, net 489,250.
  frame_->masks.clear();
  log = LogSize();
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_TARGET)), "令和 6年2回の賞与情報を再集計します。");
    SendMessage(d, 1204, VK_F12, 0);
  });
  w->OnKeyDownFunction(VK_F6);
  drv_.Pump();
  ASSERT_TRUE(Header(202402, &h));
  EXPECT_EQ(+h.ShikyuKinTaxationTotal, 600000 * kWndYen);
  EXPECT_EQ(+h.RoudouhokenTaishouTotal, 600000 * kWndYen);
  EXPECT_EQ(+h.ShikyuKinTotal, 600000 * kWndYen);
  EXPECT_EQ(+h.ShakaihokenTotalShain, 70750 * kWndYen);
  EXPECT_EQ(+h.TaxTaishou, 529250 * kWndYen);
  EXPECT_EQ(+h.KojoTotalKin, 110750 * kWndYen);
  EXPECT_EQ(+h.KojogoShikyuKin, 489250 * kWndYen);
  EXPECT_EQ(+h.JitsuShikyuKin, 489250 * kWndYen);
  EXPECT_EQ(frame_->masks, (Masks{{0, 0x80000000u, 3}}));
  EXPECT_EQ(Logged(log), std::vector<std::string>{wpcom::Cp932ToUtf8("27503 4 | 100 山田太郎 2024 2")});
  EXPECT_EQ(w->MonthGrid()->GetCurSel(), 1) << "the payment line is kept";

  // One amount, one value: the re-summed taxable 600,000 of payment 2 (10
  // December) is what the bonus summary gives, and what the pay ledger's
  // running totals count from the pay months paid after it: July 300,000
  // + 500,000 (payment 1) = 800,000; December 600,000 + 500,000 + 600,000
  // = 1,700,000.
  {
    ClPaySumProc sum;
    sum.SetPayBonus(1);
    ASSERT_EQ(sum.SetPayYM(202401), 0);
    ASSERT_EQ(sum.CalcSum(100), 0);
    EXPECT_EQ(+sum.GetSumPayAt(202402).cyTaxation.int64, 600000 * kWndYen);
    ClT050Proc pay;
    ASSERT_EQ(pay.Init(), 0);
    int n = 0;
    ASSERT_EQ(pay.ReadShainList(0, &n), 0);
    ASSERT_EQ(pay.ReadLedgerYear(&n, 100, 2024), 0);
    const int total = pay.GetTaxableRuikeiRow();
    ASSERT_GE(total, 0);
    char t[64];
    pay.GetCellText(7, total, t, sizeof t);
    EXPECT_STREQ(t, "800,000");
    pay.GetCellText(12, total, t, sizeof t);
    EXPECT_STREQ(t, "1,700,000");
  }

  // F7 opens nothing and changes nothing.
  const size_t boxes = drv_.MessageBoxes().size();
  frame_->masks.clear();
  w->OnKeyDownFunction(VK_F7);
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
  EXPECT_TRUE(frame_->masks.empty());

  // Delete, answered No, then Yes: the question names the employee and
  // the payment; the mark goes with it.
  log = LogSize();
  drv_.AnswerMessageBox(IDNO);
  w->SendMessage(1156, VK_DELETE, 0);
  drv_.Pump();
  ASSERT_GT(drv_.MessageBoxes().size(), boxes);
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            "以下の賞与データを削除してよろしいですか？\r\n\n社員コード : 000100\r\n氏名 : 山田太郎\r\n削除年回 : 令和 6年 2回");
  EXPECT_TRUE(Header(202402, &h));
  drv_.AnswerMessageBox(IDYES);
  w->SendMessage(1156, VK_DELETE, 0);
  drv_.Pump();
  EXPECT_FALSE(Header(202402, &h));
  // A 2024 payment takes its reduction record with it.
  EXPECT_EQ(frame_->masks, (Masks{{0, 0x82000000u, 7}}));
  EXPECT_EQ(Logged(log), std::vector<std::string>{wpcom::Cp932ToUtf8("27501 4 | 100 山田太郎 2024 2")});
  EXPECT_EQ(w->Marked(100, 2), 0);
  EXPECT_EQ(w->MonthLine(1)[0], "2 回");
  Close(w);
}

// The newest year's last payment (202602) is neither created nor
// re-summed: without a ledger F3, F4, F6 and F8 are locked; once it has
// one, F3 and F6. Choosing 役員 in payment 1 clears 労災保険区分 five
// columns to the right and disables its list.
TEST_F(T060Wnd, TheNewestPaymentAndTheLists) {
  ClT060Wnd* w = Open(0, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->LastNewest(), 202602);
  EXPECT_EQ(w->PeriodLines(), 2);
  ClFunctionBar* bar = w->FunctionBar();
  EXPECT_TRUE(bar->Locked(2) && bar->Locked(3) && bar->Locked(5) && bar->Locked(7));
  co_.Row("BHEDT", {{"ShoriYearCount", "202602"}, {"ShainID", "100"}});
  w->Reload();
  if (w->FocusGrid() != 1) w->SendMessage(1146, VK_TAB, 0);
  w->SendMessage(1156, VK_DOWN, 0);
  drv_.Pump();
  EXPECT_TRUE(bar->Locked(2) && bar->Locked(5));
  EXPECT_FALSE(bar->Locked(3));

  // Payment 1: to 従業員区分, then 役員.
  w->SendMessage(1156, VK_UP, 0);
  drv_.Pump();
  ClT060Proc* p = w->Proc();
  const int type = p->GetSelRowNo1(), rosai = p->GetSelRowNo3();
  ASSERT_GE(type, 0);
  EXPECT_EQ(rosai, type + 5);
  int64_t* v = nullptr;
  int kind = 0;
  p->GetCellValue(1, rosai, &v, 2026, &kind);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(wp::LoadUnaligned(v), 10000);
  while (w->ItemColumn() < type + 1) {
    const int before = w->ItemColumn();
    w->SendMessage(1156, VK_RIGHT, 0);
    if (w->ItemColumn() == before) break;
  }
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), type + 1);
  CRetCombo* list = w->List(2);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsWindowVisible());
  EXPECT_EQ(list->GetCurSel(), 2) << "従業員";
  list->SetCurSel(0);
  w->SendMessage(9037, 0, 0);
  p->GetCellValue(1, type, &v, 2026, &kind);
  EXPECT_EQ(wp::LoadUnaligned(v), 10000) << "役員";
  p->GetCellValue(1, rosai, &v, 2026, &kind);
  EXPECT_EQ(wp::LoadUnaligned(v), 0) << "労災保険区分 cleared";
  EXPECT_EQ(w->Modified(), 1);
  for (int i = 0; i < 5; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), rosai + 1);
  EXPECT_FALSE(w->List(3)->IsWindowVisible()) << "no choice for an officer";
  // Back on 従業員区分: a choice left open when another cell is clicked
  // is dropped.
  for (int i = 0; i < 5; ++i) w->SendMessage(1156, VK_LEFT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), type + 1);
  ASSERT_TRUE(list->IsWindowVisible());
  list->SetCurSel(2);  // 従業員, not confirmed
  w->SendMessage(1159, 0, 0);
  drv_.Pump();
  p->GetCellValue(1, type, &v, 2026, &kind);
  EXPECT_EQ(wp::LoadUnaligned(v), 10000) << "still 役員";
  Close(w);
}

// The cursor walked through every column of an officer's payment and back
// stores nothing: the lists open on the stored codes, and leaving them as
// they opened is no choice (労災保険区分 stays, nothing is marked, logged
// or written).
TEST_F(T060Wnd, WalkingThroughTheColumnsChangesNothing) {
  ClDataAcr w0;
  ASSERT_EQ(w0.CallSQLWrite(1,
                            "update BHEDT set BHEDT_ShainType = 1 where BHEDT_ShoriYearCount = 202601 and "
                            "BHEDT_ShainID = 100",
                            1),
            0);
  const auto stored = [] {
    StBHEDINFO b{};
    b.ShoriYearCount = 202601, b.ShainID = 100;
    EXPECT_EQ(ClTblAcr::Instance()->SearchBhedInfo(&b), 1);
    return std::make_tuple(+b.ShainType, +b.ShahoShokiboCompany, +b.UpdateYMD);
  };
  const auto before = stored();
  std::ifstream log0(ClLogMgr::Instance()->LogPath(), std::ios::ate);
  const std::streamoff logSize = log0 ? static_cast<std::streamoff>(log0.tellg()) : 0;
  ClT060Wnd* w = Open(0, 0);
  ASSERT_NE(w, nullptr);
  if (w->FocusGrid() != 1) w->SendMessage(1146, VK_TAB, 0);
  drv_.Pump();
  int steps = 0;
  for (int before = -1; w->ItemColumn() != before; ++steps) {
    before = w->ItemColumn();
    w->SendMessage(1156, VK_RIGHT, 0);
    drv_.Pump();
  }
  ASSERT_GT(steps, 10);
  for (int i = 0; i < steps; ++i) w->SendMessage(1156, VK_LEFT, 0);
  drv_.Pump();
  EXPECT_EQ(w->Modified(), 0);
  Close(w);
  EXPECT_EQ(stored(), before);
  std::ifstream log1(ClLogMgr::Instance()->LogPath(), std::ios::ate);
  EXPECT_EQ(log1 ? static_cast<std::streamoff>(log1.tellg()) : 0, logSize) << "nothing logged";
}

// The create dialog: payment 1 of 2025 proposes payment 5 of 2024; a
// payment number 0 or 6 is emptied on leaving it and the year text stays;
// a source without a header is refused (-27503); a source with the levy
// copied to a payment paid in March 2026 shows 27502, to one paid in
// April 2026 it does not.
TEST_F(T060Wnd, TheCreateDialog) {
  ClT060Wnd* w = Open(0, 0);
  ASSERT_NE(w, nullptr);
  ClT060Proc* p = w->Proc();
  long from = 0;
  {
    ClT060MakD dlg(w, p, 100, "山田太郎", 202501, &from, 1);
    drv_.OnIdle([] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_YEAR)), "2024");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_COUNT)), "5");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_TOYEAR)), "2025");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_TOCOUNT)), "1");
      wmtest::ExpectSnapshot(d, "t060", "makd", 0.02);
      for (const char* bad : {"0", "6"}) {
        SetDlgItemText(d, IDC_T060M_COUNT, bad);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T060M_COUNT, EN_KILLFOCUS), 0);
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_COUNT)), "") << bad;
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060M_YEAR)), "2024") << bad;
      }
      SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // 2024's fifth payment has no header.
  {
    ClT060MakD dlg(w, p, 100, "山田太郎", 202501, &from, 1);
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([] {
      HWND d = GetActiveWindow();
      SendMessage(d, 1204, VK_F12, 0);
      SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_GT(drv_.MessageBoxes().size(), boxes);
    EXPECT_EQ(drv_.MessageBoxes().back().text,
              "作成元のデータが存在しません。\r\n作成元データの年回を再設定してから実行してください。");
  }
  // The levy in 2024's first payment.
  StBHEDINFO h;
  ASSERT_TRUE(Header(202401, &h));
  h.KodomoShienKinShain = 700 * kWndYen;
  ASSERT_EQ(ClTblAcr::Instance()->UpdateBhedInfo(&h, 1), 0);
  for (long to : {202601L, 202602L}) {
    ClT060MakD dlg(w, p, 100, "山田太郎", to, &from, 1);
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([] {
      HWND d = GetActiveWindow();
      SetDlgItemText(d, IDC_T060M_YEAR, "2024");
      SetDlgItemText(d, IDC_T060M_COUNT, "1");
      SendMessage(d, 1204, VK_F12, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << to;
    EXPECT_EQ(from, 202401) << to;
    const bool shown = drv_.MessageBoxes().size() > boxes &&
                       drv_.MessageBoxes().back().text.find("子ども・子育て支援金") != std::string::npos;
    EXPECT_EQ(shown, to == 202601) << to;
  }
  Close(w);
}

// The 2024 reduction entry (9486): with the latest round 202403 payments
// 3 to 5 are locked, and payment 2 for want of a header; the whole
// reduction (one person, 30,000 yen) less the bonuses' leaves the
// remainder; a negative remainder is refused (-27509) and saves nothing;
// 設定 writes the employee record, payment 1's header and its reduction
// record, never the locked payment 3's header, and flags payment 1 only.
TEST_F(T060Wnd, TheFixedTaxReductionEntry) {
  ClTblAcr* acr = ClTblAcr::Instance();
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr->SearchShedInfo(&e), 1);
  e.TaxReductionCount = 1;
  ASSERT_EQ(acr->UpdateShedInfo(&e, 1), 0);
  StBCNTINFO n{};
  ASSERT_EQ(acr->SearchBcntInfo(&n), 1);
  n.CurrentBonusCount = 202403;
  ASSERT_EQ(acr->UpdateBcntInfo(&n, 1), 0);
  co_.Row("BHEDT", {{"ShoriYearCount", "202403"}, {"ShainID", "100"}, {"IncomeTaxJisitu", "5000"},
                    {"IncomeTaxKeisan", "5000"}});
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  int flags[5] = {};
  {
    ClT060TeigakuGenzeiD dlg(w, w->Proc(), 100, flags);
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(d), "賞与台帳入力（過去分）定額減税入力");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_AMOUNT)), "30,000");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_TAX1)), "40,000");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_TAX3)), "5,000");
      const bool open[5] = {true, false, false, false, false};
      for (int p = 0; p < 5; ++p)
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, static_cast<int>(IDC_T060G_RED1 + p * 3))) != 0, open[p]) << p + 1;
      wmtest::ExpectSnapshot(d, "t060", "genzei", 0.02);
      // 40,000 is more than the whole reduction.
      SetDlgItemText(d, IDC_T060G_RED1, "40000");
      SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T060G_RED1, EN_KILLFOCUS), 0);
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_BONUSTOTAL)), "40,000");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_REMAIN)), "-10,000");
      SendMessage(d, 1204, VK_F12, 0);
      EXPECT_TRUE(IsWindow(d)) << "a negative remainder keeps the entry open";
      // Tax before 40,000, reduction 10,000, withheld 30,000.
      SetDlgItemText(d, IDC_T060G_PRE1, "40000");
      SetDlgItemText(d, IDC_T060G_RED1, "10000");
      SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T060G_RED1, EN_KILLFOCUS), 0);
      SetDlgItemText(d, IDC_T060G_TAX1, "30000");
      SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T060G_TAX1, EN_KILLFOCUS), 0);
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T060G_REMAIN)), "20,000");
      SendMessage(d, 1204, VK_F12, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_GT(drv_.MessageBoxes().size(), boxes);
    EXPECT_EQ(drv_.MessageBoxes()[boxes].text, "残額はマイナスにできません。\n定額減税が多すぎるので見直してください。");
    EXPECT_TRUE(dlg.Locked(2) && dlg.Locked(3) && dlg.Locked(4) && dlg.Locked(5));
    EXPECT_FALSE(dlg.Locked(1));
  }
  EXPECT_EQ(flags[0], 1);
  for (int p = 1; p < 5; ++p) EXPECT_EQ(flags[p], 0) << p + 1;
  ASSERT_EQ(acr->SearchShedInfo(&e), 1);
  EXPECT_EQ(+e.BonusDeductionPreTaxKin1, 40000 * kWndYen);
  EXPECT_EQ(+e.BonusTaxReductionKin1, 10000 * kWndYen);
  StBHEDINFO h;
  ASSERT_TRUE(Header(202401, &h));
  EXPECT_EQ(+h.IncomeTaxJisitu, 30000 * kWndYen);
  EXPECT_EQ(+h.IncomeTaxKeisan, 30000 * kWndYen);
  ASSERT_TRUE(Header(202403, &h));
  EXPECT_EQ(+h.IncomeTaxKeisan, 5000 * kWndYen) << "a locked payment is not written";
  // The reduction record: what is left of the whole after payment 1.
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  fx->SetCalcInfo(1);
  CY left{};
  ASSERT_EQ(fx->GetTotalRemainAmountOfReduction(100, &left), 0);
  EXPECT_EQ(+left.int64, 20000 * kWndYen);
  // A later bonus's calculation asks the manager as the bonus ledger's
  // calculation does (ZAMBBNUS is not linked here): of 25,000 tax before
  // the reduction it takes only what is left, 30,000 - 10,000 = 20,000,
  // where without the entry it would have taken all 25,000.
  fx->SetCalcInfo(1);
  ASSERT_EQ(fx->CheckWithinPeriod(100, 0), 0);
  CY pre{}, red{};
  pre.int64 = 25000 * kWndYen;
  fx->SetCalcInfo(1);
  ASSERT_EQ(fx->GetMonthlyFixedTaxReduction(100, pre, &red, 0), 0);
  EXPECT_EQ(+red.int64, 20000 * kWndYen);
  Close(w);
}

// A master that cannot be read ends the entry with its message and
// writes nothing.
TEST_F(T060Wnd, TheFixedTaxReductionEntryWithoutItsEmployee) {
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  int flags[5] = {};
  ClT060TeigakuGenzeiD dlg(w, w->Proc(), 999, flags);
  const size_t boxes = drv_.MessageBoxes().size();
  EXPECT_EQ(dlg.DoModal(), -27500);
  ASSERT_GT(drv_.MessageBoxes().size(), boxes);
  EXPECT_EQ(drv_.MessageBoxes().back().text, "対象となる社員が見つかりません。");
  Close(w);
}

// 定額減税入力 is offered in 2024 only: chosen from F11's menu it opens
// the entry there, and is greyed in 2025.
TEST_F(T060Wnd, TheReductionEntryIsOfferedIn2024Only) {
  for (int yearIndex : {2, 1}) {
    ClT060Wnd* w = Open(yearIndex, 0);
    ASSERT_NE(w, nullptr);
    bool opened = false;
    drv_.ChoosePopupCommand(32772);
    drv_.OnIdle([&opened] {
      HWND d = GetActiveWindow();
      opened = WmTestDriver::Text(d) == "賞与台帳入力（過去分）定額減税入力";
      SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    w->OnKeyDownFunction(VK_F11);
    drv_.Pump();
    EXPECT_EQ(opened, yearIndex == 2) << yearIndex;
    if (!opened) {  // the pending step spent on a dialog of our own
      ClT050060SumD spend(nullptr, "", 2);
      spend.DoModal();
    }
    Close(w);
  }
}

// The conditions' display options: the company's bonus layout (group 0)
// hides 厚生（個）, which it lists without showing, and 厚生（事）, which
// follows it; with data only, payment 1's empty rows go but the choices
// and messages stay, and a saved selection keeps a row whose value went.
TEST_F(T060Wnd, TheConditionsChooseTheRows) {
  StGITMINFO g{};
  g.GroupId = 0, g.ItemOrder = 1, g.GroupItemFlag = 0;
  std::snprintf(g.ItemId, sizeof g.ItemId, "23003");
  ASSERT_EQ(ClTblAcr::Instance()->InsertGitmInfo(&g, 1), 0);
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  ClT060Proc* p = w->Proc();
  auto rows = [&] {
    std::vector<std::string> v;
    for (int i = 0; i < p->GetRowCount(0); ++i) {
      std::string t = p->GetRowName(i);
      const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
      v.push_back(a == std::string::npos ? "" : t.substr(a, b - a + 1));
    }
    return v;
  };
  auto has = [](const std::vector<std::string>& v, const char* label) {
    return std::find(v.begin(), v.end(), std::string(label)) != v.end();
  };
  int n = 0;
  ASSERT_EQ(p->ReadLedgerYear(&n, 100, 2024), 0);
  const int all = p->GetRowCount(0);
  ASSERT_EQ(p->FilterRows(100, 0, 0), 0);
  std::vector<std::string> v = rows();
  EXPECT_EQ(static_cast<int>(v.size()), all - 2);
  EXPECT_FALSE(has(v, "厚生（個）"));
  EXPECT_FALSE(has(v, "厚生（事）"));
  EXPECT_TRUE(has(v, "健康（個）"));
  ASSERT_EQ(p->ReadLedgerYear(&n, 100, 2024), 0);
  ASSERT_EQ(p->FilterRows(100, 1, 1), 0);
  v = rows();
  for (const char* shown : {"健康（個）", "厚生（個）", "従業員区分", "労災保険区分", "個人ﾒｯｾｰｼﾞ1"})
    EXPECT_TRUE(has(v, shown)) << wpcom::Cp932ToUtf8(shown);
  EXPECT_FALSE(has(v, "労保対象額"));
  EXPECT_GE(p->GetSelRowNo1(), 0);
  // 健康（個） cleared and stored: the saved selection keeps it.
  ASSERT_EQ(p->SaveRowSelect(), 0);
  StBHEDINFO h;
  ASSERT_TRUE(Header(202401, &h));
  h.KenpoKinShain = 0;
  ASSERT_EQ(ClTblAcr::Instance()->UpdateBhedInfo(&h, 1), 0);
  ASSERT_EQ(p->ReadLedgerYear(&n, 100, 2024), 0);
  ASSERT_EQ(p->FilterRows(100, 1, 1), 0);
  EXPECT_TRUE(has(rows(), "健康（個）"));
  p->ClearRowSelect();
  ASSERT_EQ(p->ReadLedgerYear(&n, 100, 2024), 0);
  ASSERT_EQ(p->FilterRows(100, 1, 1), 0);
  EXPECT_FALSE(has(rows(), "健康（個）"));
  Close(w);
}

// The conditions dialog on the bonus template: the years newest first.
TEST_F(T060Wnd, TheConditionsDialog) {
  StT050060FNDCOND cond{0, 0, "", 1, 0};
  const int years[3] = {2026, 2025, 2024};
  ClT050FndD dlg(nullptr, &cond, years, 3, 1, 2);
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(d), "賞与台帳入力(過去分)条件");
    EXPECT_EQ(SendDlgItemMessage(d, IDC_T060F_YEAR, CB_GETCOUNT, 0, 0), 3);
    wmtest::ExpectSnapshot(d, "t060", "fndd", 0.02);
    SendDlgItemMessage(d, IDC_T060F_YEAR, CB_SETCURSEL, 2, 0);
    SendMessage(d, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+cond.Year, 2024);
  EXPECT_EQ(+cond.BumonID, 0);
}

// Closed and opened again, the window reads the same year anew.
TEST_F(T060Wnd, OpensClosesAndReopens) {
  for (int i = 0; i < 2; ++i) {
    ClT060Wnd* w = Open(2, 0);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(w->PeriodLines(), 3) << i;
    Close(w);
  }
}

char* T060PrnTarget() {
  static char path[261] = "";
  return path;
}
// The print dialog answered: PDF to the target.
int T060PrnAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", T060PrnTarget());
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

// The first run of the dialog answered as above, every later one cancelled.
int T060PrnRuns = 0;
int T060PrnAnswerThenCancel(ClPrnMgr* m, CWnd* owner, const char* report) {
  return T060PrnRuns++ > 0 ? IDCANCEL : T060PrnAnswer(m, owner, report);
}

// Bonus slips of payment 1 of 2024 from F8, after its summing: the
// company's bonus layouts on the form stocks and the A4 list.
class T060Print : public T060Wnd {
 protected:
  void SetUp() override {
    T060Wnd::SetUp();
    if (HasFatalFailure()) return;
    ClPrnMgr::Instance()->Release();
    ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0);
    co_.Row("SHEDT", {{"ShainID", "101"}, {"GroupID", "1"}, {"Name", "'鈴木花子'"}});
    co_.Row("BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "101"}});
    co_.Row("BCLDT", {{"ShoriYear", "2023"}, {"BonusName1", "'夏季賞与'"}, {"BonusDate1", T060Date(2023, 7, 10)}});
    for (auto [code, name, type] : {std::tuple{"22001", "賞与", 2}, std::tuple{"23001", "健康保険", 3},
                                    std::tuple{"23003", "厚生年金", 3}, std::tuple{"23006", "所得税", 3}}) {
      StITEMINFO it{};
      std::snprintf(it.ItemID, sizeof it.ItemID, "%s", code);
      const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
      std::snprintf(it.ItemName, sizeof it.ItemName, "%s", name);
      if (!have) it.ItemType = type;
      it.PayBonusType = 2, it.SysFreeType = 1;  // a bonus system item
      ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
    }
    // The company's bonus layouts: the bonus; health, pension, income tax
    // (in place of the new company's defaults).
    ASSERT_EQ(co_.Srv()->Execute("DELETE FROM MLAYT"), S_OK);
    for (const char* form : {"'KF210'", "'KF231'"})
      co_.Row("MLAYT", {{"PayBonusType", "2"}, {"GroupId", "0"}, {"MeisaiName", form}, {"Shikyu1", "'22001'"},
                        {"Kojo1", "'23001'"}, {"Kojo2", "'23003'"}, {"Kojo3", "'23006'"}});
    // A payment the bonus screens made has its creation date: a header
    // without one prints its titles only.
    StBHEDINFO h{};
    h.ShoriYearCount = 202401, h.ShainID = 100;
    ASSERT_EQ(ClTblAcr::Instance()->SearchBhedInfo(&h), 1);
    h.CreateYMD = 45450;  // 2024-06-07
    ASSERT_EQ(ClTblAcr::Instance()->UpdateBhedInfo(&h, 1), 0);
    // The calendar's names: the slip's title.
    StBCLDINFO c{};
    c.ShoriYear = 2024;
    ASSERT_EQ(ClTblAcr::Instance()->SearchBcldInfo(&c), 1);
    std::snprintf(c.BonusName1, sizeof c.BonusName1, "%s", "夏季賞与");
    ASSERT_EQ(ClTblAcr::Instance()->UpdateBcldInfo(&c, 1), 0);
  }
  void TearDown() override {
    ClPrnMgr::SetDialogRunner(nullptr);
    ClPrnMgr::Instance()->Release();
    T060Wnd::TearDown();
  }
  std::string Pdf(ClT060Wnd* w, const char* name, int index) {
    std::snprintf(T060PrnTarget(), 261, "C:\\%s", name);
    if (index > 0) EXPECT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(static_cast<short>(index)), 0);
    ClPrnMgr::SetDialogRunner(&T060PrnAnswer);
    w->OnKeyDownFunction(VK_F8);
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    return wp::ToHostPath(T060PrnTarget());
  }
};

// F8 on payment 1 after summing it: one page of the employee on the
// screen, titled with the payment's name, with the amounts stored: the
// bonus 500,000, premiums 25,000 and 45,750, tax 40,000, paid out
// 500,000 - 70,750 - 40,000 = 389,250; on KF210, KF231 and the A4 list.
TEST_F(T060Print, F8PrintsThePaymentsSlipOfTheScreensEmployee) {
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  const struct {
    int index;
    const char *file, *look;
  } forms[] = {{0, "t060-kf210.pdf", "t060_kf210"}, {3, "t060-kf231.pdf", "t060_kf231"}, {5, "t060-a4.pdf", "t060_a4"}};
  for (const auto& f : forms) {
    const std::string host = Pdf(w, f.file, f.index);
    ASSERT_TRUE(std::filesystem::exists(host))
        << f.file << " " << (drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text))
        << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    EXPECT_EQ(wmpdf::Pages(host), 1) << f.file;
    const std::string text = wmtest::PdfText(host);
    for (const char* t : {"山田太郎", "夏季賞与", "500,000", "25,000", "45,750", "40,000", "389,250"})
      EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << f.file << " " << wpcom::Cp932ToUtf8(t) << "\n"
                                                                      << text;
    EXPECT_EQ(text.find(wpcom::Cp932ToUtf8("鈴木花子")), std::string::npos) << f.file;
    wmtest::ExpectPdfPage(host, 1, "t060", f.look);
    std::filesystem::remove(host);
  }
  Close(w);
}

// A page whose header went after the list was made, or whose employee
// master is not there, fails with -10450 and its detail: nothing of an
// empty block is printed as a slip.
TEST_F(T060Print, APageWithoutItsHeaderOrMasterFails) {
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  ClT060Proc* p = w->Proc();
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  ASSERT_EQ(p->GetPrintStaffList(202401, &a, &na, &b, &nb), 0);
  ASSERT_EQ(na, 2);
  ASSERT_EQ(p->ReadPrintLayouts(), 0);
  std::vector<BYTE> flags = {0, 1};  // 101, the second of the list
  StPBPRNSTATE st;
  st.hListA = a, st.nCountA = static_cast<int32_t>(na), st.pFlagA = flags.data();
  st.nSikyugakuPrintYN = 0, st.nHaniKind = 1, st.nSelCount = 1;
  StBHEDINFO h{};
  h.ShoriYearCount = 202401, h.ShainID = 101;
  ASSERT_EQ(ClTblAcr::Instance()->DeleteBhedInfo(&h, 1), 0);
  ClPrnMgr::Instance()->SetErrCode(0);
  p->PrintBonusSlip(1, 0, st);
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  EXPECT_EQ(ClMsgMgr::Instance()->GetDtlMsg(), std::string("賞与データが見つかりません。"));
  // Employee 100's header is there, but not his master.
  flags = {1, 0};
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(ClTblAcr::Instance()->DeleteShedInfo(&e, 1), 0);
  ClPrnMgr::Instance()->SetErrCode(0);
  p->PrintBonusSlip(1, 0, st);
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  Close(w);
}

// One amount, one value, on to the pay slips: payment 1 of 2024 (28 June,
// 500,000 taxable once re-summed here) counts in the year-to-date taxable
// pay of the months paid after it. December's pay slip from the pay
// ledger shows July 300,000 + payment 1 500,000 + December 300,000 =
// 1,100,000; July's shows 300,000 + 500,000 = 800,000. The months carry
// no premiums or tax of their own: both slips show payment 1's premiums
// 25,000 + 45,750 = 70,750 and its tax 40,000 as the year's so far.
TEST_F(T060Print, AResummedPaymentReachesThePaySlipsOfTheMonthsAfterIt) {
  long savedNow = 0, savedFirst = 0;
  ClGyomuMgr::Instance()->GetNowYM(&savedNow, &savedFirst);
  ClGyomuMgr::Instance()->SetNowYM(202412, 202401);
  std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
  for (int m = 1; m <= 12; ++m) cal["PayDate" + std::to_string(m)] = T060Date(2024, m, 25);
  co_.Row("PCLDT", cal);
  co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
  for (const char* ym : {"202407", "202412"})
    co_.Row("PHEDT", {{"PayYM", ym}, {"ShainID", "100"}, {"GroupID", "1"}, {"BasepayKin", "300000"},
                      {"ShikyuKinTaxationTotal", "300000"}, {"ShikyuKinTotal", "300000"}, {"CreateYMD", "45500"}});
  co_.Row("MLAYT", {{"PayBonusType", "1"}, {"GroupId", "1"}, {"MeisaiName", "'KF210'"}, {"Shikyu1", "'12001'"}});
  {
    ClT060Wnd* w = Open(2, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->SumData(), 0);
    StBHEDINFO h;
    ASSERT_TRUE(Header(202401, &h));
    EXPECT_EQ(+h.ShikyuKinTaxationTotal, 500000 * kWndYen);
    Close(w);
  }
  for (const auto& [line, want] : {std::pair{6, "800,000"}, std::pair{11, "1,100,000"}}) {
    SCOPED_TRACE(line);
    frame_ = new T060WndFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 700));
    drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
    auto* pay = new ClT050Wnd();
    ASSERT_TRUE(pay->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_));
    pay->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    pay->SendMessage(1146, VK_TAB, 0);
    for (int i = 0; i < line; ++i) pay->SendMessage(1156, VK_DOWN, 0);
    drv_.Pump();
    const size_t boxes = drv_.MessageBoxes().size();
    ASSERT_FALSE(pay->FunctionBar()->Locked(7)) << "F8";
    std::snprintf(T060PrnTarget(), 261, "C:\\%s", "t060-payslip.pdf");
    ClPrnMgr::SetDialogRunner(&T060PrnAnswer);
    pay->OnKeyDownFunction(VK_F8);
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    const std::string host = wp::ToHostPath(T060PrnTarget());
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(drv_.MessageBoxes().back().text, "電子帳票(PDF)の出力が完了しました。");
    ASSERT_TRUE(std::filesystem::exists(host)) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    const std::string text = wmtest::PdfText(host);
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8("課税支給累計")), std::string::npos) << text;
    EXPECT_NE(text.find(want), std::string::npos) << text;
    EXPECT_NE(text.find("300,000"), std::string::npos) << text;
    EXPECT_NE(text.find("70,750"), std::string::npos) << text;
    EXPECT_NE(text.find("40,000"), std::string::npos) << text;
    if (getenv("T060_KEEP")) std::filesystem::copy_file(host, std::string("/tmp/i80_payslip_") + std::to_string(line) + ".pdf", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(host);
    pay->SendMessage(WM_CLOSE);
    drv_.Pump();
    wmtest::EndMainFrame(frame_);
  }
  ClGyomuMgr::Instance()->SetNowYM(savedNow, savedFirst);
}

// The 2024 reduction a bonus slip shows is the employee's amount of that
// payment, only for payments 1 to 5 of 2024 paid from June to December
// 2024: payment 3 paid on 10 July shows its 7,000; paid on 10 May none;
// payments of 2023 and 2025 none.
TEST_F(T060Wnd, TheSlipsReductionIsThatOfA2024PaymentPaidFromJune) {
  StSHEDINFO m{};
  m.ShainID = 100;
  m.BonusTaxReductionKin1 = 5000 * kWndYen;
  m.BonusTaxReductionKin3 = 7000 * kWndYen;
  co_.Row("BCLDT", {{"ShoriYear", "2023"}, {"BonusDate1", T060Date(2023, 7, 10)}});
  const struct {
    int year, payment;
    std::string date;  // the payment's date in the calendar
    int64_t want;
  } cases[] = {{2024, 3, T060Date(2024, 7, 10), 7000}, {2024, 3, T060Date(2024, 5, 10), 0},
               {2024, 1, T060Date(2024, 6, 28), 5000}, {2023, 1, T060Date(2023, 7, 10), 0},
               {2025, 1, T060Date(2025, 7, 10), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.payment) + " " + c.date);
    const std::string sql = "UPDATE BCLDT SET BCLDT_BonusDate" + std::to_string(c.payment) + " = " + c.date +
                            " WHERE BCLDT_ShoriYear = " + std::to_string(c.year);
    ASSERT_EQ(co_.Srv()->Execute(sql.c_str()), S_OK);
    // The slip filler as the ledger's print sets it up.
    ClT070Proc slip;
    ASSERT_EQ(slip.InitSlipFill(), 0);
    slip.SetLedgerReductionSlots(1);
    ASSERT_EQ(slip.SetBonusRound(c.payment, c.year), 0);
    EXPECT_EQ(+slip.GetBonusTaxReductionAmount(m).int64, c.want * kWndYen);
  }
}

// A form whose layout is not stored prints with its item blocks empty: the
// employee, the payment's title and the totals (paid out 389,250) are
// there, the deduction items (厚生年金 45,750) are not.
TEST_F(T060Print, AFormWithoutItsLayoutPrintsEmptyItemBlocks) {
  ASSERT_EQ(co_.Srv()->Execute("DELETE FROM MLAYT WHERE MLAYT_MeisaiName = 'KF231'"), S_OK);
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  // KF210 first: its layout is there (the report's kinds are known from
  // a first print).
  std::filesystem::remove(Pdf(w, "t060-layout.pdf", 0));
  const std::string host = Pdf(w, "t060-nolayout.pdf", 3);
  ASSERT_TRUE(std::filesystem::exists(host)) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmtest::PdfText(host);
  for (const char* t : {"山田太郎", "夏季賞与", "389,250"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
  for (const char* t : {"厚生年金", "45,750"})
    EXPECT_EQ(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
  if (getenv("T060_KEEP")) std::filesystem::copy_file(host, "/tmp/i80_nolayout.pdf", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  Close(w);
}

// The title and pay date are the payment's: KF230 after KF210 on the same
// payment keeps 夏季賞与 of 28 June; payment 2 (冬季賞与, 10 December) printed
// next (still on KF230) is titled and dated anew.
TEST_F(T060Print, TitleAndPayDateFollowThePayment) {
  co_.Row("BHEDT", {{"ShoriYearCount", "202402"}, {"ShainID", "100"}, {"BonusKin", "300000"}, {"CreateYMD", "45600"}});
  StBCLDINFO c{};
  c.ShoriYear = 2024;
  ASSERT_EQ(ClTblAcr::Instance()->SearchBcldInfo(&c), 1);
  std::snprintf(c.BonusName2, sizeof c.BonusName2, "%s", "冬季賞与");
  ASSERT_EQ(ClTblAcr::Instance()->UpdateBcldInfo(&c, 1), 0);
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  struct Step {
    int down, index;
    const char *title, *other, *month, *day;
  } steps[] = {{0, 0, "夏季賞与", "冬季賞与", "6月", "28日"},
               {0, 2, "夏季賞与", "冬季賞与", "6月", "28日"},
               {1, 0, "冬季賞与", "夏季賞与", "12月", "10日"}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.index);
    for (int i = 0; i < st.down; ++i) w->SendMessage(1156, VK_DOWN, 0);
    drv_.Pump();
    const std::string host = Pdf(w, "t060-title.pdf", st.index);
    ASSERT_TRUE(std::filesystem::exists(host)) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    const std::string text = wmtest::PdfText(host);
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(st.title)), std::string::npos) << text;
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(st.month)), std::string::npos) << text;
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(std::string(st.day) + "支給")), std::string::npos) << text;
    EXPECT_EQ(text.find(wpcom::Cp932ToUtf8(st.other)), std::string::npos) << text;
    std::filesystem::remove(host);
  }
  Close(w);
}

// Zero-paid employees left out (stored switch 1 of the form stocks' kind)
// with the screen on one (payment 1 not summed: its 支給合計 is 0): no page,
// "対象となる社員が見つかりません。" and the dialog again, which is cancelled.
TEST_F(T060Print, NoTargetShowsItsMessageAndReopens) {
  StPRIFINFO row{};
  row.Kbn = 2, row.SikyugakuPrintYN = 1, row.KingakuPrintYN = 1;
  ASSERT_EQ(ClTblAcr::Instance()->InsertPrifInfo(&row, 1), 0);
  ClT060Wnd* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  std::snprintf(T060PrnTarget(), 261, "C:\\%s", "t060-none.pdf");
  T060PrnRuns = 0;
  ClPrnMgr::SetDialogRunner(&T060PrnAnswerThenCancel);
  w->OnKeyDownFunction(VK_F8);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  EXPECT_FALSE(std::filesystem::exists(wp::ToHostPath(T060PrnTarget())));
  EXPECT_EQ(T060PrnRuns, 2);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("対象となる社員が見つかりません。"), std::string::npos)
      << wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text);
  Close(w);
}

}  // namespace
