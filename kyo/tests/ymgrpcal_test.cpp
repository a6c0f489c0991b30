// The pay month and pay group dialog (10138) on a company's groups and pay
// calendars, and the pop-up month calendar: where it opens, the day it
// sends, closing when the focus leaves, as reviewed.
#include <algorithm>
#include <map>

#include "../res/ZAMBKYO_res.h"
#include "ClCalendar.h"
#include "ClGeneric.h"
#include "ClYmGrpFndD.h"
#include "_CSysSrvDB.h"
#include "bank_fixture.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

// A company made as the program makes it, its reader installed, a pay
// period open.
class YmGrpDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("YmGrpDlg");
    (void)app;
    ::GetDesktopWindow();
    root_ = wmtest::PrivateDataRoot("ymgrp");
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
    wmtest::MakeMngDB(sys_, mng_);
    if (HasFatalFailure()) return;
    wmtest::MakeSrvDB(mng_, 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
    reader_ = std::make_unique<ClGeneric>(&mng_, &srv_);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, srv_.GetDB());
    ClGyomuMgr::Instance()->SetCompany(1, "test");
    ClGyomuMgr::Instance()->SetNowYM(202405, 202401);
    ClGyomuMgr::Instance()->SetGengou(1);
  }
  void TearDown() override {
    // The session's era display and period as a test finds them.
    ClGyomuMgr::Instance()->SetGengou(0);
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    ClTblAcr::Release();
    _CDataMgr::Release();
    reader_.reset();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    std::filesystem::remove_all(root_);
  }
  // A pay group and the pay dates of its calendar for 2024 (month -> day).
  void Group(long id, const char* name, std::map<int, int> days) {
    wmtest::InsertRow(srv_.GetDB(), "PCNTT", {{"GroupId", std::to_string(id)}, {"GroupName", banktest::Q(name)}});
    std::map<std::string, std::string> cal = {{"GroupId", std::to_string(id)}, {"CurrentPayYear", "2024"}};
    for (auto [m, d] : days) {
      char v[32];
      std::snprintf(v, sizeof v, "'2024-%02d-%02d 00:00:00'", m, d);
      cal["PayDate" + std::to_string(m)] = v;
    }
    wmtest::InsertRow(srv_.GetDB(), "PCLDT", cal);
  }
  std::filesystem::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
  std::unique_ptr<ClGeneric> reader_;
  INT_PTR Run(StYMGRPFINDST preset, std::vector<std::function<void(HWND)>> steps, StYMGRPFINDST* out) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClYmGrpFndD dlg(nullptr, "賞与振込");
    dlg.SetFindSt(preset);
    INT_PTR r = dlg.DoModal();
    if (out) *out = dlg.GetFindSt();
    return r;
  }
  static CCheckListBox* List(HWND d) {
    return static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(d, IDC_YMG_LIST)));
  }
  static void Month(HWND d, int index) {
    HWND c = GetDlgItem(d, IDC_YMG_PAYYM);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_YMG_PAYYM, CBN_DROPDOWN), reinterpret_cast<LPARAM>(c));
    SendMessage(c, CB_SETCURSEL, index, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_YMG_PAYYM, CBN_CLOSEUP), reinterpret_cast<LPARAM>(c));
  }
  WmTestDriver drv_;
};

TEST_F(YmGrpDlg, PresetMonthsGroupsAndTicksAcrossMonths) {
  Group(1, "本社", {{4, 25}, {5, 24}});
  Group(2, "工場", {{4, 25}});  // no pay day in May
  Group(3, "営業所", {{4, 20}, {5, 24}});
  StYMGRPFINDST st{};
  EXPECT_EQ(Run(st, {}, nullptr), -10008);  // no month, no group
  st.PayYM = 202404, st.GroupCnt = 2, st.GroupID[0] = 1, st.GroupID[1] = 2;
  StYMGRPFINDST out{};
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Run(st,
                {[&](HWND d) {
                   EXPECT_EQ(WmTestDriver::Text(d), "賞与振込");
                   HWND c = GetDlgItem(d, IDC_YMG_PAYYM);
                   ASSERT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 5);  // May back to January
                   char t[64] = {};
                   SendMessage(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
                   EXPECT_STREQ(t, "2024年 5月");
                   ASSERT_EQ(List(d)->GetCount(), 3);
                   EXPECT_EQ(List(d)->GetCheck(0) + List(d)->GetCheck(1) + List(d)->GetCheck(2), 2);
                   wmtest::ExpectSnapshot(d, "kyo", "ymgrpfnd", 0.01);
                   // Different pay days are refused.
                   List(d)->SetCheck(2, 1);
                   drv_.Key(VK_F12);
                 },
                 [&](HWND d) {
                   ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
                   EXPECT_NE(drv_.MessageBoxes()[0].text.find("支給日が異なる"), std::string::npos);
                   // To May: the factory is not listed; the ticks of the others stay.
                   Month(d, 0);
                   ASSERT_EQ(List(d)->GetCount(), 2);
                   EXPECT_EQ(List(d)->GetCheck(0), 1);
                   EXPECT_EQ(List(d)->GetCheck(1), 1);
                   // Back to April: the factory's tick did not survive May.
                   Month(d, 1);
                   EXPECT_EQ(List(d)->GetCount(), 3);
                   EXPECT_EQ(List(d)->GetCheck(1), 0);
                   List(d)->SetCheck(2, 0);
                   drv_.Key(VK_F12);
                 }},
                &out),
            IDOK);
  EXPECT_EQ(out.PayYM, 202404);
  EXPECT_EQ(out.GroupCnt, 1);
  EXPECT_EQ(out.GroupID[0], 1);
  EXPECT_EQ(out.OtherCnt, 2);
  CString args = ClYmGrpFndD::CreateArgStr(out);
  EXPECT_EQ(std::string(args.GetString()).substr(0, 14), "202404, 1, 1, ");
  EXPECT_EQ(std::count(args.GetString(), args.GetString() + args.GetLength(), ','), 100);
}

TEST_F(YmGrpDlg, AHundredGroupsKeepNinetyNine) {
  for (long id = 1; id <= 100; ++id) Group(id, ("G" + std::to_string(id)).c_str(), {{4, 25}});
  StYMGRPFINDST st{};
  st.PayYM = 202404, st.GroupCnt = 1, st.GroupID[0] = 1;
  StYMGRPFINDST out{};
  EXPECT_EQ(Run(st,
                {[&](HWND d) {
                  drv_.Click(GetDlgItem(d, IDC_YMG_ALL));
                  drv_.Key(VK_F12);
                }},
                &out),
            IDOK);
  EXPECT_EQ(out.GroupCnt, 99);
  EXPECT_EQ(out.GroupID[98], 99);
}

// The owner of a pop-up: a window with an edit that can take the focus.
class CalOwner : public CWnd {
 public:
  std::vector<SYSTEMTIME> picked;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_CALENDAR_PICKED) picked.push_back(*reinterpret_cast<const SYSTEMTIME*>(l));
    return CWnd::WindowProc(msg, w, l);
  }
};

class BankCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("Calendar");
    (void)app;
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                nullptr, nullptr));
    edit_ = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner_.GetSafeHwnd(), nullptr,
                           nullptr, nullptr);
  }
  void TearDown() override { owner_.DestroyWindow(); }
  HWND Popup() { return cal_.GetSafeHwnd(); }
  // The screen point of the day cell at (row, column) of the calendar.
  POINT Cell(int row, int col) {
    HWND mc = GetWindow(Popup(), GW_CHILD);
    RECT r;
    GetClientRect(mc, &r);
    const int band = (r.bottom - r.top) / 9;
    const int top = 2 * band + 2 + 1, cw = (r.right - r.left) / 7, ch = ((r.bottom - r.top) - top) / 6;
    POINT p{col * cw + cw / 2, top + row * ch + ch / 2};
    ClientToScreen(mc, &p);
    return p;
  }
  CalOwner owner_;
  HWND edit_ = nullptr;
  ClCalendar cal_;
  WmTestDriver drv_;
};

TEST_F(BankCalendar, OpensBesideTheButtonOnTheScreen) {
  const CRect screen(0, 0, 1024, 768);
  struct {
    CRect button;
    long x, y;
  } cases[] = {
      {CRect(500, 100, 520, 120), 520 - 135, 120},  // right edges meet
      {CRect(10, 100, 30, 120), 10, 120},           // near the left edge
      {CRect(500, 700, 520, 720), 520 - 135, 700 - 130},  // near the bottom: above
  };
  for (const auto& c : cases) {
    CPoint p = ClCalendar::PositionDisplay(c.button, screen);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST_F(BankCalendar, SendsThePickedDayAndClosesOnLosingTheFocus) {
  const CString date = "2024/04/25";
  ASSERT_TRUE(cal_.CreatePopup(CRect(300, 120, 320, 140), &date, &owner_));
  cal_.SetFocus();
  drv_.Pump();
  HWND mc = GetWindow(Popup(), GW_CHILD);
  SYSTEMTIME s{};
  SendMessage(mc, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&s));
  EXPECT_EQ(s.wYear * 10000 + s.wMonth * 100 + s.wDay, 20240425);
  wmtest::ExpectSnapshot(Popup(), "kyo", "calendar", 0.01);
  // Keys do nothing; a click inside keeps it open.
  drv_.Key(VK_RIGHT);
  SendMessage(mc, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&s));
  EXPECT_EQ(s.wDay, 25);
  // April 2024 starts on a Monday: row 1, Wednesday is the 10th.
  drv_.Click(Cell(1, 3));
  drv_.Pump();
  ASSERT_EQ(owner_.picked.size(), 1u);
  EXPECT_EQ(owner_.picked[0].wYear * 10000 + owner_.picked[0].wMonth * 100 + owner_.picked[0].wDay, 20240410);
  EXPECT_FALSE(IsWindow(Popup()));

  // An unreadable date opens on the default day; focus elsewhere closes it.
  const CString none = "not a date";
  ASSERT_TRUE(cal_.CreatePopup(CRect(300, 120, 320, 140), &none, &owner_));
  cal_.SetFocus();
  drv_.Pump();
  EXPECT_TRUE(IsWindow(Popup()));
  SetFocus(edit_);
  drv_.Pump();
  EXPECT_FALSE(IsWindow(Popup()));
  EXPECT_EQ(owner_.picked.size(), 1u);
}

}  // namespace
