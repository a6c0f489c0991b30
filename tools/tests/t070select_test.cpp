// The distribution's processing choice (dialog 9380) on the shipped
// service and on a scripted one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "CoreModel.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070SelectD.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "t070/res/T070_res.h"
#include "wm_varneled_fake.h"
#include "win/codepage.h"
#include "win/wndtest.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"
#include "wlib/convymd.h"

namespace t070select {

class T070Select : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T070S");
    (void)app;
    for (const CoreInitialRow* r = CoreInitialRows(0); r->table; ++r)
      if (std::string(r->table) == "KGENT")
        ASSERT_EQ(conn_[0]->Execute(("insert into KGENT values(" + std::string(r->values) + ")").c_str()), S_OK);
    OpenGenericReader();
    CConvYmd::InstallGenericEraTable();
    CConvYmd::LoadGengoList();
    ClVARNELEDMgr::Release();
    frame_ = new CFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 900, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    ClVARNELEDMgr::Release();
    ClVARNELEDMgr::SetServiceFactory({});
    fakes_.Drop();
    CConvYmd::SetGengoTable({});
    CConvYmd::ReleaseGengoList();
    TwoDbTest::TearDown();
  }
  // The next Init binds this fake.
  FakeDistribution* UseFake() { return fakes_.Use(); }
  INT_PTR Run(int allRead, std::vector<std::function<void(HWND)>> steps) {
    ClT070SelectD dlg(nullptr, 0, allRead, 4711, "見本商事", frame_);
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static std::string U8(const std::string& s) { return wp::Cp932ToUtf8(s); }
  // The texts of the boxes shown since `from`, as shown (CP932).
  std::vector<std::string> Boxes(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < drv_.MessageBoxes().size(); ++i) out.push_back(drv_.MessageBoxes()[i].text);
    return out;
  }
  static bool Starts(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
  void Link(const char* id) { ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, id, 1), 0); }
  std::string LinkText() {
    StDLGIINFO rec{};
    long rows = 0;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(9080, 1, &rec, &rows), 0);
    return rows ? rec.SaveData : "(none)";
  }
  void ShiftClick(std::vector<std::function<void(HWND)>>* steps, UINT id) {
    steps->push_back([this](HWND) { drv_.KeyDown(VK_SHIFT); });
    steps->push_back([this, id](HWND d) { drv_.Click(GetDlgItem(d, static_cast<int>(id))); });
    steps->push_back([this](HWND) { drv_.KeyUp(VK_SHIFT); });
  }

  // Esc once the choice takes input again: the synchronisation's progress
  // window runs steps of its own and leaves no window active.
  void EscOnceActive(HWND* dialog) {
    if (IsWindowEnabled(*dialog)) {
      ::SetActiveWindow(*dialog);
      drv_.Key(VK_ESCAPE);
    } else if (++waits_ > 50) {
      ::PostMessage(*dialog, WM_COMMAND, IDCANCEL, 0);
      ADD_FAILURE() << "the choice never came back";
    } else {
      drv_.OnIdle([this, dialog] { EscOnceActive(dialog); });
    }
  }

  int waits_ = 0;
  CFrameWnd* frame_ = nullptr;
  FakeDistributionSlot fakes_;
  WmTestDriver drv_;
};

// With nothing left unread the distribution goes on at once; with unread
// mail No to 27626 keeps the choice open and Yes goes on. Esc cancels.
TEST_F(T070Select, DistributeAsksOnlyWhenMailIsUnread) {
  size_t from = drv_.MessageBoxes().size();
  EXPECT_EQ(Run(1, {[&](HWND d) {
              EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_T070B_DENSHI));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_T070S_ETSURAN)));
              wmtest::ExpectSnapshot(d, "tools", "t070select", 0.01);
              drv_.Key(VK_RETURN);
            }}),
            IDOK);
  EXPECT_TRUE(Boxes(from).empty());

  HWND first = nullptr;
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(Run(0, {[&](HWND d) {
                      first = d;
                      drv_.Click(GetDlgItem(d, IDC_T070B_DENSHI));
                    },
                    [&](HWND d) {
                      EXPECT_EQ(d, first);  // still open after No
                      drv_.Click(GetDlgItem(d, IDC_T070B_DENSHI));
                    }}),
            IDOK);
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(Starts(boxes[0], "配信済みのメールを閲覧していない社員がいます。"));
  EXPECT_EQ(Run(1, {[&](HWND) { drv_.Key(VK_ESCAPE); }}), IDCANCEL);
}

// What the distribution screen hands the choice as its all-read flag: 0
// once a file of the cabinet is unread and due by the service's clock,
// 1 otherwise and whenever the service cannot be asked.
TEST_F(T070Select, PendingFilesAreTheUnreadOnesAlreadyDue) {
  struct Case {
    const char* name;
    std::vector<DistFileRow> files;
    const char* clock;
    int allRead;
  };
  auto file = [](bool read, const char* key) {
    DistFileRow f;
    f.fileName = "000001 給与明細 (20250425).pdf";
    f.employeeCode = 1;
    f.read = read;
    f.reservationKey = key;
    return f;
  };
  const Case cases[] = {
      {"none", {}, "2025/04/20 10:00:00", 1},
      {"read", {file(true, "")}, "2025/04/20 10:00:00", 1},
      {"unread, sent at once", {file(true, ""), file(false, "")}, "2025/04/20 10:00:00", 0},
      {"unread, reserved later", {file(false, "2025042510202504191200000")}, "2025/04/20 10:00:00", 1},
      {"unread, reserved this hour", {file(false, "2025042010202504191200000")}, "2025/04/20 10:00:00", 0},
      {"no service clock", {file(false, "")}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClVARNELEDMgr::Release();
    FakeDistribution* fake = UseFake();
    ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
    fake->files = c.files;
    fake->serverTime = c.clock;
    EXPECT_EQ(ClT070Proc::CheckPendingFiles(4711, 0, "202504"), c.allRead);
  }
}

// The preparation names the linked company; No opens the destination
// management, which on the shipped service only says it cannot log in,
// and ends the choice. Yes says plainly the service cannot be reached,
// writes no link and leaves the choice open; so does the resend page.
TEST_F(T070Select, PreparationAndResendOnTheShippedService) {
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(Run(1, {[&](HWND d) { drv_.Click(GetDlgItem(d, IDC_T070B_JUNBI)); }}), IDCANCEL);
  ASSERT_EQ(Boxes(from).size(), 2u);
  EXPECT_TRUE(Starts(Boxes(from)[0], "連携先の会社名：見本商事\r\n")) << U8(Boxes(from)[0]);
  EXPECT_NE(Boxes(from)[1].find("電子配信サービスはこの環境では利用できません。"), std::string::npos)
      << U8(Boxes(from)[1]);

  const size_t next = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDYES);
  HWND first = nullptr;
  EXPECT_EQ(Run(1, {[&](HWND d) {
                      first = d;
                      drv_.Click(GetDlgItem(d, IDC_T070B_JUNBI));
                    },
                    [&](HWND d) {
                      EXPECT_EQ(d, first);
                      drv_.Click(GetDlgItem(d, IDC_T070B_SAISO));
                    },
                    [&](HWND d) {
                      EXPECT_EQ(d, first);
                      drv_.Key(VK_ESCAPE);
                    }}),
            IDCANCEL);
  const auto boxes = Boxes(next);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[1].find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(boxes[1]);
  // The resend page needs the service too: it says so again.
  EXPECT_NE(boxes[2].find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(boxes[2]);
  EXPECT_EQ(LinkText(), "(none)");
}

// Shift with the preparation releases a stuck update lock: without a link
// or when the service fails -27609; a free lock needs no release (-27610);
// a held one is released after 27629 (27630), and No leaves it.
TEST_F(T070Select, LockReleaseWithShift) {
  struct Case {
    const char* name;
    bool linked;
    long freeFlag;
    const char* lockAnswer;
    int answer;
    const char* release;  // the release's answer; null: not asked
    const char* said;
  } cases[] = {
      {"no link", false, 0, "1|", IDYES, nullptr, "配信排除状態情報の更新に失敗しました。"},
      {"service fails", true, 0, "100|不可", IDYES, nullptr, "配信排除状態情報の更新に失敗しました。"},
      {"free", true, 1, "1|", IDYES, nullptr, "更新を中断する必要はありません。"},
      {"held, No", true, 0, "1|", IDNO, nullptr, "更新処理中の状態を確認しました。"},
      {"held, Yes", true, 0, "1|", IDYES, "1|", "更新処理中の状態を解除しました。"},
      {"release fails", true, 0, "1|", IDYES, "100|不可", "配信排除状態情報の更新に失敗しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClVARNELEDMgr::Release();
    FakeDistribution* fake = UseFake();
    ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
    if (c.linked) Link("4712");
    fake->script["GetLockState"].push_back({c.lockAnswer});
    fake->locks = std::vector<DistLockRow>{{1, "", "", c.freeFlag}};
    if (c.release) fake->script["ReleaseLock"].push_back({c.release});
    const size_t from = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(c.answer);
    std::vector<std::function<void(HWND)>> steps;
    ShiftClick(&steps, IDC_T070B_JUNBI);
    steps.push_back([this](HWND) { drv_.Key(VK_ESCAPE); });
    EXPECT_EQ(Run(1, steps), IDCANCEL);
    const auto boxes = Boxes(from);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(c.said), std::string::npos) << U8(boxes.back());
    // The lock is read for the linked company, never the caller's.
    if (c.linked) {
      EXPECT_EQ(fake->args["GetLockState"], "4712,1");
    }
    const bool released = fake->args.count("ReleaseLock") != 0;
    EXPECT_EQ(released, c.release != nullptr);
    if (released) EXPECT_EQ(fake->args["ReleaseLock"], "4712,1");
  }
}

// Yes to the preparation on a service that synchronises writes the link
// again and opens the mail settings page only at a secure address.
TEST_F(T070Select, PreparationWritesTheLink) {
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(conn_[1]->Execute("insert into COMPT (COMPT_CompanyID, COMPT_CompanyName) values (1, '見本商事')"), S_OK);
  Link("4711");
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDYES);
  HWND dialog = nullptr;
  EXPECT_EQ(Run(1, {[&](HWND d) {
                      dialog = d;
                      drv_.Click(GetDlgItem(d, IDC_T070B_JUNBI));
                    },
                    [&](HWND) { EscOnceActive(&dialog); }}),
            IDCANCEL);
  EXPECT_EQ(LinkText(), "4711");
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 2u);
  // The mail settings page: the shipped settings name no secure address.
  EXPECT_NE(boxes[1].find("この画面のアドレスが設定されていません。"), std::string::npos) << U8(boxes[1]);
  for (const char* member : {"UpdateUsers", "RefreshReservations"})
    EXPECT_NE(std::find(fake->calls.begin(), fake->calls.end(), member), fake->calls.end()) << member;
}

}  // namespace t070select

#include "ClT070YoyakuhaishinSetteiDlg.h"
#include "win/afxdtctl.h"

namespace t070select {

COleDateTime At(int y, int mo, int d, int h, int mi = 0, int s = 0) { return COleDateTime(y, mo, d, h, mi, s); }

// A reservation lies at least one hour after the service's time and at the
// latest on the same day of the next month at 22:00, or that month's last
// day when it is shorter (worked by hand from the calendar).
TEST(T070Reserve, LimitsAroundTheHourMonthEndsAndLeapDays) {
  struct Case {
    COleDateTime now, reserve;
    long result;
  } cases[] = {
      {At(2025, 5, 10, 9, 30), At(2025, 5, 10, 8), -27613},        // past
      {At(2025, 5, 10, 9, 30), At(2025, 5, 10, 10), -27612},       // 30 minutes ahead
      {At(2025, 5, 10, 9, 0, 1), At(2025, 5, 10, 10), -27612},     // one second short of the hour
      {At(2025, 5, 10, 9, 0), At(2025, 5, 10, 10), 0},             // exactly one hour ahead
      {At(2025, 5, 10, 9, 0), At(2025, 6, 10, 22), 0},             // same day next month, 22:00
      {At(2025, 5, 10, 9, 0), At(2025, 6, 11, 0), -27611},
      {At(2025, 1, 31, 9, 0), At(2025, 2, 28, 22), 0},             // 28 days in a common year
      {At(2025, 1, 31, 9, 0), At(2025, 3, 1, 0), -27611},
      {At(2024, 1, 31, 9, 0), At(2024, 2, 29, 22), 0},             // 29 in a leap year
      {At(2024, 1, 31, 9, 0), At(2024, 3, 1, 0), -27611},
      {At(2024, 1, 30, 9, 0), At(2024, 2, 29, 22), 0},             // 30 days: 29 February
      {At(2025, 1, 29, 9, 0), At(2025, 2, 28, 22), 0},             // 30 days: 28 February
      {At(2025, 1, 29, 9, 0), At(2025, 3, 1, 0), -27611},
      {At(2024, 2, 29, 9, 0), At(2024, 3, 29, 22), 0},             // leap day plus 29
      {At(2024, 2, 29, 9, 0), At(2024, 3, 30, 0), -27611},
      {At(2025, 3, 31, 9, 0), At(2025, 4, 30, 22), 0},             // 30 days after 31 March
      {At(2025, 3, 31, 9, 0), At(2025, 5, 1, 0), -27611},
      {At(2025, 4, 30, 9, 0), At(2025, 5, 30, 22), 0},
      {At(2025, 4, 30, 9, 0), At(2025, 5, 31, 0), -27611},
      {At(2025, 12, 31, 9, 0), At(2026, 1, 31, 22), 0},            // across the year
      {At(2025, 12, 31, 9, 0), At(2026, 2, 1, 0), -27611},
      {At(2100, 1, 31, 9, 0), At(2100, 2, 28, 22), 0},             // 2100 is no leap year
      {At(2100, 1, 31, 9, 0), At(2100, 3, 1, 0), -27611},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now.Format("%Y-%m-%d %H:%M:%S")) + " -> " + std::string(c.reserve.Format("%Y-%m-%d %H")));
    EXPECT_EQ(ClT070YoyakuhaishinSetteiDlg::CheckAgainst(c.reserve, c.now), c.result);
  }
}

// The dialog opens on the given day and hour; a day too far is refused by
// the service's clock and the dialog stays open; a day within is set with
// F12. Without the service's clock nothing can be set.
TEST_F(T070Select, ReservationSettingChecksTheServiceClock) {
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  fake->serverTime = "2025/05/10 9:03:07";
  auto pick = [](HWND d, int y, int m, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(day);
    SendDlgItemMessage(d, IDC_T070Y_CAL, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
  };
  const size_t from = drv_.MessageBoxes().size();
  ClT070YoyakuhaishinSetteiDlg dlg(frame_, 1);
  dlg.SetReserveDateTime(At(2025, 5, 20, 15, 45), 8);
  HWND seen = nullptr;
  drv_.OnIdle([&] {
    HWND d = seen = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T070Y_KIND)), "賞与明細");
    EXPECT_EQ(SendDlgItemMessage(d, IDC_T070Y_HOUR, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T070Y_DATE)), "R.07/05/20（火）");
    wmtest::ExpectSnapshot(d, "tools", "t070yoyaku", 0.01);
    pick(d, 2025, 6, 11);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_T070Y_CAL));
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetActiveWindow(), seen);
    pick(seen, 2025, 6, 10);
    SendDlgItemMessage(seen, IDC_T070Y_HOUR, CB_SETCURSEL, 11, 0);
    drv_.Key(VK_F12);
  });
  const INT_PTR r = dlg.DoModal();
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(std::string(dlg.GetReserveDateTime().Format("%Y-%m-%d %H:%M:%S")), "2025-06-10 22:00:00");
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Starts(boxes[0], "予約配信日は今日から1ヶ月を超えた日は指定できません。")) << U8(boxes[0]);

  fake->serverTime = "junk";
  ClT070YoyakuhaishinSetteiDlg again(frame_, 0);
  again.SetReserveDateTime(At(2025, 5, 20, 0), 8);
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(drv_.MessageBoxes().size(), from + 3) << "the clock failure and the memory message";
}

}  // namespace t070select
