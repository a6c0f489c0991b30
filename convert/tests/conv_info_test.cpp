// The closing-day and pay-day dialog as a clerk meets it, headless: the
// companies' four values, the year's dates and how the pay standard moves
// them, the lists laid over the cells ("末日" for 99), the check that pay
// never falls before its closing day on every way to close, Esc and the
// wheel that change nothing, the paging keys, and its looks (reviewed
// snapshots at open, with a list dropped and after the refusal).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClConvInfo.h"
#include "ClMsgMgr.h"
#include "win/clock.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

class ConvInfoDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("CNVINFO");
    (void)app;
  }
  // Entries as the worker makes them (20, 25, same month, by pay day);
  // `payroll` marks one that came from the payroll side.
  StCONVCOMPINFO& Add(const char* name, bool payroll = false) {
    auto e = std::make_unique<StCONVCOMPINFO>();
    std::memset(e.get(), 0, sizeof *e);
    e->Origin = payroll ? 0 : 1;
    e->KyuCompanyId = payroll ? 7 : 0;
    e->QelCompanyId = static_cast<int32_t>(entries_.size() + 1);
    std::snprintf(e->Name, sizeof e->Name, "%s", name);
    e->CloseDay = 20, e->PayDay = 25, e->PayMonth = 0, e->PayStandard = 1;
    list_.Add(e.get());
    entries_.push_back(std::move(e));
    return *entries_.back();
  }
  static HWND Dlg() { return GetActiveWindow(); }
  static std::string Text(UINT id) { return WmTestDriver::Text(GetDlgItem(Dlg(), static_cast<int>(id))); }
  static std::string Title() { return WmTestDriver::Text(Dlg()); }
  // The strip's closing and pay texts of month m.
  static std::string Close(int m) { return Text(24020 + static_cast<UINT>(m)); }
  static std::string Pay(int m) {
    static const UINT ids[12] = {24034, 24035, 24036, 24037, 24038, 24039, 24040, 24041, 24042, 24043, 24045, 24046};
    return Text(ids[m - 1]);
  }
  static std::string Row(ClTGrid& g, long r) {
    std::string s;
    for (long c = 0; c < 5; ++c) s += (c ? "|" : "") + g.GetCellText(r, c);
    return s;
  }
  // Chooses position `pos` of the list laid over the cursor cell, as the
  // keys do: Space drops it, Home and Down move, Enter takes.
  void Choose(int pos) {
    drv_.Key(VK_SPACE);
    drv_.Key(VK_HOME);
    for (int i = 0; i < pos; ++i) drv_.Key(VK_DOWN);
    drv_.Key(VK_RETURN);
  }
  size_t Boxes() const { return drv_.MessageBoxes().size(); }
  CPtrArray list_;
  std::vector<std::unique_ptr<StCONVCOMPINFO>> entries_;
  WmTestDriver drv_;
};

// Four values a column, in the entry's texts; only the personnel-side
// companies are rows; the strip shows the current year's dates.
TEST_F(ConvInfoDlg, OpensOnTheCompaniesWithTheirDates) {
  Add("人事商事");
  Add("給与工業", true);
  StCONVCOMPINFO& b = Add("末日産業");
  b.CloseDay = 99, b.PayDay = 5, b.PayMonth = 1, b.PayStandard = 0;
  ClConvInfo d(&list_, nullptr);
  ClTGrid& g = d.Grid();
  drv_.OnIdle([&] {
    ASSERT_TRUE(Dlg());
    EXPECT_EQ(Row(g, 0), "人事商事|20日|25日|当月の支給日として扱う|支給日に合わせる");
    EXPECT_EQ(Row(g, 1), "末日産業|末日| 5日|翌月の支給日として扱う|締日に合わせる") << "a single digit keeps its space";
    EXPECT_EQ(Row(g, 2), "||||") << "the payroll company is no row";
    EXPECT_EQ(g.GetDataRows(), 2);
    EXPECT_EQ(g.GetRows(), 12) << "ten spare rows";
    EXPECT_EQ(g.GetCurRow(), 0);
    EXPECT_EQ(g.GetCurCol(), 1);
    EXPECT_EQ(Title(), "データコンバート - 会社名：人事商事");
    EXPECT_EQ(Close(1), "1/20");
    EXPECT_EQ(Pay(1), "1/25");
    EXPECT_EQ(Close(12), "12/20");
    wmtest::ExpectSnapshot(Dlg(), "convert", "convinfo_open", 0.01);
    drv_.Key(VK_DOWN);
  });
  drv_.OnIdle([&] {
    // 末日 closing, pay on the 5th of the next month, by closing day:
    // February's pay month closes on its last day and pays on 3/5.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const int y = now.wYear;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    EXPECT_EQ(Title(), "データコンバート - 会社名：末日産業");
    EXPECT_EQ(Close(2), leap ? "2/29" : "2/28");
    EXPECT_EQ(Pay(2), "3/5");
    EXPECT_EQ(Pay(12), "1/5");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  // Opened again, it shows the entries as they were left.
  ClConvInfo again(&list_, nullptr);
  drv_.OnIdle([&] {
    EXPECT_EQ(Row(again.Grid(), 1), "末日産業|末日| 5日|翌月の支給日として扱う|締日に合わせる");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(again.DoModal(), IDOK);
}

// The lists: the cell's value is selected; a choice is stored in the
// entry ("末日" as 99) and moves the dates; the pay standard flips them;
// a cancelled list keeps the value; the wheel changes nothing.
TEST_F(ConvInfoDlg, ListsStoreTheChoiceAndThePayStandardMovesTheDates) {
  StCONVCOMPINFO& a = Add("人事商事");
  a.PayDay = 10, a.PayMonth = 1;
  ClConvInfo d(&list_, nullptr);
  ClTGrid& g = d.Grid();
  drv_.OnIdle([&] {
    // By pay day: April's pay on 4/10 closes on 3/20.
    EXPECT_EQ(Close(4), "3/20");
    EXPECT_EQ(Pay(4), "4/10");
    ASSERT_TRUE(d.List()->IsWindowVisible()) << "the list lies over the cursor cell";
    EXPECT_EQ(d.List()->GetCount(), 28);
    EXPECT_EQ(d.List()->GetCurSel(), 19);
    drv_.Key(VK_SPACE);
  });
  drv_.OnIdle([&] {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(d.List()->GetComboBoxInfo(&info));
    ASSERT_TRUE(d.List()->GetDroppedState());
    drv_.Key(VK_SPACE);  // swallowed while the list is down
    wmtest::ExpectSnapshot(Dlg(), "convert", "convinfo_list", 0.01, {info.hwndList});
    drv_.Key(VK_ESCAPE);
  });
  drv_.OnIdle([&] {
    EXPECT_FALSE(d.List()->GetDroppedState());
    EXPECT_EQ(+a.CloseDay, 20);
    Choose(27);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(+a.CloseDay, 99);
    EXPECT_EQ(g.GetCellText(0, 1), "末日");
    EXPECT_EQ(Close(4), "3/31");
    // A wheel over the list and a cancelled list leave 末日.
    drv_.Wheel(d.List()->GetSafeHwnd(), -120);
    drv_.Key(VK_SPACE);
    drv_.Key(VK_UP);
    drv_.Key(VK_ESCAPE);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(+a.CloseDay, 99);
    EXPECT_EQ(d.List()->GetCurSel(), 27) << "the cancelled list selects 末日 again";
    EXPECT_TRUE(IsWindowVisible(Dlg())) << "Esc does nothing";
    drv_.Key(VK_RIGHT);
    drv_.Key(VK_RIGHT);
    drv_.Key(VK_RIGHT);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(g.GetCurCol(), 4);
    EXPECT_EQ(d.List()->GetCount(), 2);
    Choose(0);
  });
  drv_.OnIdle([&] {
    // By closing day: April closes on 4/30 and pays on 5/10.
    EXPECT_EQ(+a.PayStandard, 0);
    EXPECT_EQ(g.GetCellText(0, 4), "締日に合わせる");
    EXPECT_EQ(Close(4), "4/30");
    EXPECT_EQ(Pay(4), "5/10");
    drv_.Key(VK_LEFT);
    drv_.Key(VK_LEFT);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(g.GetCurCol(), 2);
    Choose(4);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(+a.PayDay, 5);
    EXPECT_EQ(g.GetCellText(0, 2), " 5日");
    EXPECT_EQ(Pay(4), "5/5");
    drv_.Key(VK_DOWN);  // onto a spare row: a choice there changes nothing
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurRow(), 0) << "the cursor stays on the companies";
    drv_.Wheel(d.List()->GetSafeHwnd(), 120);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(+a.CloseDay, 99);
  EXPECT_EQ(+a.PayDay, 5);
  EXPECT_EQ(+a.PayMonth, 1);
  EXPECT_EQ(+a.PayStandard, 0);
}

// Pay before its closing day in one month refuses every way to close with
// -32001 and puts the cursor on that company; mended, OK closes.
TEST_F(ConvInfoDlg, PayBeforeClosingIsRefusedOnEveryClose) {
  Add("一番商事");
  StCONVCOMPINFO& b = Add("二番商事");
  b.CloseDay = 25, b.PayDay = 20;
  Add("三番商事");
  ClConvInfo d(&list_, nullptr);
  ClTGrid& g = d.Grid();
  const std::string refusal = ClMsgMgr::FindText(-32001);
  drv_.OnIdle([&] {
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(drv_.MessageBoxes().back().text, refusal);
    EXPECT_EQ(g.GetCurRow(), 1);
    EXPECT_EQ(g.GetCurCol(), 0);
    EXPECT_EQ(Title(), "データコンバート - 会社名：二番商事");
    EXPECT_EQ(Close(6), "6/25");
    EXPECT_EQ(Pay(6), "-/-");
    wmtest::ExpectSnapshot(Dlg(), "convert", "convinfo_refused", 0.01);
    drv_.Key(VK_RETURN, true);  // Shift+Enter reaches the dialog's own OK
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(Boxes(), 2u);
    drv_.Key(VK_RETURN, false, true);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(Boxes(), 3u);
    drv_.Click(GetDlgItem(Dlg(), 24033));
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(Boxes(), 4u);
    SendMessage(Dlg(), WM_COMMAND, IDCANCEL, 0);
    SendMessage(Dlg(), WM_CLOSE, 0, 0);
    drv_.Key(VK_ESCAPE);
  });
  drv_.OnIdle([&] {
    ASSERT_TRUE(IsWindowVisible(Dlg())) << "no cancel closes it";
    EXPECT_EQ(Boxes(), 4u);
    drv_.Key(VK_RIGHT);
    drv_.Key(VK_RIGHT);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(g.GetCurCol(), 2);
    Choose(25);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(+b.PayDay, 26);
    EXPECT_EQ(Pay(6), "6/26");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), 4u);
}

// The paging keys over thirty companies move the top and cursor rows; Home
// and End the column, with Ctrl the first and last company.
TEST_F(ConvInfoDlg, PagingKeysMoveTheCursor) {
  for (int i = 0; i < 30; ++i) {
    char n[32];
    std::snprintf(n, sizeof n, "会社%02d", i + 1);
    Add(n);
  }
  ClConvInfo d(&list_, nullptr);
  ClTGrid& g = d.Grid();
  long v = 0;
  drv_.OnIdle([&] {
    v = g.GetRowsInView();
    ASSERT_GT(v, 2);
    drv_.Key(VK_NEXT);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetTopRow(), v - 2);
    EXPECT_EQ(g.GetCurRow(), v - 2);
    char t[64];
    std::snprintf(t, sizeof t, "データコンバート - 会社名：会社%02ld", v - 1);
    EXPECT_EQ(Title(), t);
    drv_.Key(VK_PRIOR);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetTopRow(), 0);
    EXPECT_EQ(g.GetCurRow(), 0);
    drv_.Key(VK_END, false, true);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurRow(), 29);
    EXPECT_EQ(Title(), "データコンバート - 会社名：会社30");
    drv_.Key(VK_END);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurCol(), 4);
    drv_.Key(VK_HOME);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurCol(), 0);
    EXPECT_FALSE(d.List()->IsWindowVisible()) << "no list over the names";
    drv_.Key(VK_HOME, false, true);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurRow(), 0);
    EXPECT_EQ(g.GetTopRow(), 0);
    // Page Up at the top: the cursor goes to the first row.
    drv_.Key(VK_DOWN);
    drv_.Key(VK_DOWN);
  });
  drv_.OnIdle([&] {
    ASSERT_EQ(g.GetCurRow(), 2);
    ASSERT_EQ(g.GetTopRow(), 0);
    drv_.Key(VK_PRIOR);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCurRow(), 0);
    EXPECT_EQ(g.GetTopRow(), 0);
    // One row down (top row 1): Page Up moves nothing.
    g.SetTopRow(1);
    g.SetCurRow(3);
    drv_.Key(VK_PRIOR);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetTopRow(), 1);
    EXPECT_EQ(g.GetCurRow(), 3);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
}

}  // namespace
