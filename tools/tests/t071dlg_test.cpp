// The destination company dialog 9367 on a generated company: on the
// shipped service (it says plainly it cannot connect and shows nothing)
// and on a scripted one (the list, the link, update, register, delete and
// the lock release), and how the screen and the processing choice open it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070SelectD.h"
#include "ClT070Wnd.h"
#include "ClT071Dlg.h"
#include "ClVARNELEDMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/codepage.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/listctrlsub.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"
#include "wm_varneled_fake.h"
#include "wmgen.h"
#include "wm_printlink.h"

namespace t071dlg {

class T071Dlg : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T071D");
    (void)app;
    ASSERT_NO_FATAL_FAILURE(wmtest::CopyModelRows(conn_[0], "KMNKT"));
    ASSERT_NO_FATAL_FAILURE(wmtest::CopyModelRows(conn_[0], "KGENT"));
    OpenGenericReader();
    CConvYmd::InstallGenericEraTable();
    CConvYmd::LoadGengoList();
    wmgen::Settings settings;
    settings.employees = 4;
    settings.firstMonth = 202504;
    settings.lastMonth = 202504;
    settings.fill = wmgen::kPay;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
    ASSERT_EQ(conn_[1]->Execute("UPDATE COMPT SET COMPT_Biko = '本社'"), S_OK);
    ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp_), 0);
    ClGyomuMgr::Instance()->SetNowYM(202504, 202504);
    ClVARNELEDMgr::Release();
    frame_ = new CFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 760));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    ClVARNELEDMgr::Release();
    ClVARNELEDMgr::SetServiceFactory({});
    fakes_.Drop();
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    CConvYmd::SetGengoTable({});
    CConvYmd::ReleaseGengoList();
    TwoDbTest::TearDown();
  }
  // The next Init binds this fake.
  FakeDistribution* UseFake() { return fakes_.Use(); }
  // Three companies at the service: another one, the own company (same
  // name and remark) and a third; the last has distributed before.
  static void ThreeCompanies(FakeDistribution* fake, const StCOMPINFO& comp) {
    std::vector<DistCompanyRow> rows(3);
    rows[0].companyId = 4710, rows[0].name = "別会社", rows[0].remarks = "旧データ";
    rows[1].companyId = 4711, rows[1].name = comp.CompanyName, rows[1].remarks = "本社";
    rows[2].companyId = 4712, rows[2].name = comp.CompanyName, rows[2].remarks = "支店";
    fake->companies = rows;
    DistDateRow last;
    last.companyId = 4712;
    last.date = 20250425;
    fake->dates = std::vector<DistDateRow>{last};
  }
  INT_PTR Run(int firstStart, std::vector<std::function<void(ClT071Dlg&, HWND)>> steps, int* changed = nullptr) {
    ClT071Dlg dlg(firstStart, &proc_, frame_);
    for (auto& step : steps) drv_.OnIdle([step, &dlg] { step(dlg, dlg.GetSafeHwnd()); });
    const INT_PTR r = dlg.DoModal();
    if (changed) *changed = dlg.IsChanged();
    return r;
  }
  std::vector<std::string> Boxes(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < drv_.MessageBoxes().size(); ++i) out.push_back(drv_.MessageBoxes()[i].text);
    return out;
  }
  static std::string U8(const std::string& s) { return wp::Cp932ToUtf8(s); }
  static bool Enabled(HWND d, UINT id) { return IsWindowEnabled(GetDlgItem(d, static_cast<int>(id))) != 0; }
  static std::string Cell(ClT071Dlg& d, int row, int col) { return d.List().GetItemText(row, col).GetString(); }
  void Link(const char* id) { ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, id, 1), 0); }
  std::string LinkText() {
    StDLGIINFO rec{};
    long rows = 0;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(9080, 1, &rec, &rows), 0);
    return rows ? rec.SaveData : "(none)";
  }
  static bool Called(const FakeDistribution* fake, const char* member) {
    for (const std::string& c : fake->calls)
      if (c == member) return true;
    return false;
  }

  StCOMPINFO comp_{};
  ClT070Proc proc_;
  CFrameWnd* frame_ = nullptr;
  FakeDistributionSlot fakes_;
  WmTestDriver drv_;
};

// On the shipped service the dialog cannot log in: the service's own text
// is the only message (no database error after it), and it ends with 0
// without showing itself. Opened, closed and opened again.
TEST_F(T071Dlg, OnTheShippedServiceItSaysSoAndEndsWithNothingDone) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ClVARNELEDMgr::Release();
    const size_t from = drv_.MessageBoxes().size();
    int changed = -1;
    EXPECT_EQ(Run(0, {}, &changed), 0);
    EXPECT_EQ(changed, 0);
    const auto boxes = Boxes(from);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(boxes[0]);
    EXPECT_EQ(drv_.PendingSteps(), 0u);
  }
  EXPECT_EQ(LinkText(), "(none)");
}

// The list and its buttons: the linked company marked 選 and chosen, its
// last distribution date, user settings only with the link found; without
// the link the row of the own name and remark is chosen; no company: one
// empty row and only registration; 999 companies: no registration.
TEST_F(T071Dlg, TheListMarksTheLinkAndSetsTheButtons) {
  ReiwaEras eras;
  struct Case {
    const char* name;
    const char* link;  // null: none
    int companies;     // 3: ThreeCompanies, else that many plain rows
    long row;          // the row chosen
    const char* mark;  // column 0 of the chosen row
    bool update, reg, users;
  } cases[] = {
      {"linked to the third", "4712", 3, 2, "選", true, true, true},
      {"linked elsewhere", "999", 3, 1, "", true, true, false},
      {"no link", nullptr, 3, 1, "", true, true, false},
      {"none registered", nullptr, 0, 0, "", false, true, false},
      {"999 registered", nullptr, 999, 0, "", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClVARNELEDMgr::Release();
    FakeDistribution* fake = UseFake();
    ASSERT_EQ(ClGyomuMgr::Instance()->DeleteDlgitInfo(9080, 1, 1), 0);
    if (c.link) Link(c.link);
    if (c.companies == 3) {
      ThreeCompanies(fake, comp_);
    } else if (c.companies > 0) {
      std::vector<DistCompanyRow> rows(static_cast<size_t>(c.companies));
      for (int i = 0; i < c.companies; ++i) rows[static_cast<size_t>(i)].companyId = 1000 + i, rows[static_cast<size_t>(i)].name = "会社" + std::to_string(i);
      fake->companies = rows;
    }
    const size_t from = drv_.MessageBoxes().size();
    const INT_PTR r = Run(0, {[&](ClT071Dlg& dlg, HWND d) {
      const int shown = dlg.List().GetItemCount();
      EXPECT_EQ(shown, c.companies ? c.companies : 1);
      EXPECT_EQ(dlg.List().GetCurRow(), c.row);
      EXPECT_EQ(Cell(dlg, static_cast<int>(c.row), 0), c.mark);
      if (c.companies == 3) {
        EXPECT_EQ(Cell(dlg, 0, 1), "別会社");
        EXPECT_EQ(Cell(dlg, 0, 3), "旧データ");
        EXPECT_EQ(Cell(dlg, 0, 2), "");
        EXPECT_EQ(Cell(dlg, 2, 2), "R.07/04/25");
        for (int row = 0; row < 3; ++row)
          if (row != c.row) EXPECT_EQ(Cell(dlg, row, 0), "") << row;
      }
      if (c.companies == 0) EXPECT_EQ(Cell(dlg, 0, 1), "");
      EXPECT_EQ(Enabled(d, IDC_T071_UPDATE), c.update);
      EXPECT_EQ(Enabled(d, IDC_T071_DELETE), c.update);
      EXPECT_EQ(Enabled(d, IDC_T071_REGISTER), c.reg);
      EXPECT_EQ(Enabled(d, IDC_T071_USERS), c.users);
      if (c.link && std::string(c.link) == "4712") wmtest::ExpectSnapshot(d, "tools", "t071dlg", 0.01);
      drv_.Key(VK_ESCAPE);
    }});
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_TRUE(Boxes(from).empty()) << U8(Boxes(from).front());
    EXPECT_TRUE(Called(fake, "Login"));
  }
}

// Keys: Enter in the list only moves the focus on and never ends the
// dialog; F4 on a disabled delete does nothing; F12 ends with IDOK. Opened
// after the caller logged in (flag 1) it does not log in itself.
TEST_F(T071Dlg, EnterNeverEndsItAndF12Does) {
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Authenticate(1), 1);
  fake->calls.clear();
  const size_t from = drv_.MessageBoxes().size();
  HWND seen = nullptr;
  const INT_PTR r = Run(1, {[&](ClT071Dlg& dlg, HWND d) {
                              seen = d;
                              EXPECT_EQ(GetFocus(), dlg.List().GetSafeHwnd());
                              drv_.Key(VK_RETURN);
                            },
                            [&](ClT071Dlg& dlg, HWND d) {
                              EXPECT_EQ(d, seen);
                              EXPECT_NE(GetFocus(), dlg.List().GetSafeHwnd());
                              EXPECT_EQ(GetParent(GetFocus()), d);
                              drv_.Key(VK_F4);
                            },
                            [&](ClT071Dlg&, HWND d) {
                              EXPECT_EQ(d, seen);
                              EXPECT_FALSE(Enabled(d, IDC_T071_DELETE));
                              EXPECT_EQ(GetActiveWindow(), d);
                            },
                            [&](ClT071Dlg&, HWND d) {
                              EXPECT_EQ(d, seen);
                              drv_.Key(VK_F12);
                            }});
  EXPECT_EQ(r, IDOK);
  for (const auto& b : Boxes(from)) ADD_FAILURE() << U8(b);
  EXPECT_FALSE(Called(fake, "Login"));
}

// Updating a company other than the linked one asks 27641 with both
// names, synchronises it, relinks the current company to it and opens the
// mail settings page; deleting the linked company asks 27604, removes its
// data at the service and the link, and says 27605. No to either question
// changes nothing.
TEST_F(T071Dlg, UpdateRelinksAndDeletingTheLinkedCompanyRemovesTheLink) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  ThreeCompanies(fake, comp_);
  Link("4712");
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);   // 27641: nothing happens
  drv_.AnswerMessageBox(IDYES);  // 27641
  drv_.AnswerMessageBox(IDYES);  // 27625, the employees to synchronise
  drv_.AnswerMessageBox(IDOK);   // the mail settings page has no secure address here
  int changed = 0;
  HWND dialog = nullptr;
  const INT_PTR r = Run(0,
                        {[&](ClT071Dlg& dlg, HWND d) {
                           dialog = d;
                           dlg.List().SetCurRow(1);
                           drv_.Key(VK_F3);
                         },
                         [&](ClT071Dlg&, HWND) {
                           EXPECT_EQ(LinkText(), "4712");
                           EXPECT_FALSE(Called(fake, "UpdateUsers"));
                           ::SetActiveWindow(dialog);
                           drv_.Key(VK_F3);
                         },
                         [&](ClT071Dlg& dlg, HWND) {
                           EXPECT_EQ(LinkText(), "4711");
                           EXPECT_EQ(Cell(dlg, 1, 0), "選");
                           EXPECT_EQ(Cell(dlg, 2, 0), "");
                           EXPECT_EQ(dlg.IsChanged(), 1);
                           ::SetActiveWindow(dialog);
                           drv_.Key(VK_ESCAPE);
                         }},
                        &changed);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(changed, 1);
  auto boxes = Boxes(from);
  ASSERT_GE(boxes.size(), 3u);
  char data[81] = {};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetCompName(data), 0);
  const std::string ask = std::string("現在Wagemontで選択している会社データ：") + data +
                          "\r\n更新される会社データ：" + comp_.CompanyName + "\r\n更新してもよろしいですか?";
  EXPECT_EQ(boxes[0], ask) << U8(boxes[0]);
  EXPECT_EQ(boxes[1], ask);
  EXPECT_EQ(boxes[2].rfind("電子配信を行うために、配信対象の社員情報を最新に更新してもよろしいですか？", 0), 0u);
  EXPECT_TRUE(Called(fake, "UpdateUsers"));
  EXPECT_EQ(fake->args["RefreshReservations"], "4711");

  // The linked company (now 4711) deleted: its link goes.
  ClVARNELEDMgr::Release();
  fake = UseFake();
  ThreeCompanies(fake, comp_);
  const size_t next = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  changed = 0;
  const INT_PTR r2 = Run(0,
                         {[&](ClT071Dlg& dlg, HWND d) {
                            dialog = d;
                            EXPECT_EQ(dlg.List().GetCurRow(), 1);
                            drv_.Key(VK_F4);
                          },
                          [&](ClT071Dlg&, HWND) {
                            EXPECT_EQ(LinkText(), "4711");
                            EXPECT_FALSE(Called(fake, "DeleteCompany"));
                            // The service no longer lists it.
                            std::vector<DistCompanyRow> left = *fake->companies;
                            left.erase(left.begin() + 1);
                            fake->companies = left;
                            drv_.Key(VK_F4);
                          },
                          [&](ClT071Dlg& dlg, HWND d) {
                            EXPECT_EQ(LinkText(), "(none)");
                            EXPECT_EQ(dlg.List().GetItemCount(), 2);
                            EXPECT_FALSE(Enabled(d, IDC_T071_USERS));
                            ::SetActiveWindow(dialog);
                            drv_.Key(VK_F12);
                          }},
                         &changed);
  EXPECT_EQ(r2, IDOK);
  EXPECT_EQ(changed, 1);
  boxes = Boxes(next);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], std::string(comp_.CompanyName) + "を削除してもよろしいですか？");
  EXPECT_EQ(boxes[2], "会社情報の削除を完了しました。");
  for (const char* member : {"DeleteCompany", "DeleteUsers", "DeleteCabinets", "RemoveReservation"})
    EXPECT_TRUE(Called(fake, member)) << member;
}

// Registration: with the own name already registered 27631 is asked and
// Yes keeps everything; No registers the company anew and links it.
TEST_F(T071Dlg, RegistrationAsksWhenTheNameIsTakenAndLinksTheNewCompany) {
  FakeDistribution* fake = UseFake();
  ThreeCompanies(fake, comp_);
  fake->effects["AddCompany"] = {{IDistributionService::Prop::CompanyId, "4800"}};
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDNO);
  int changed = 0;
  HWND dialog = nullptr;
  const INT_PTR r = Run(0,
                        {[&](ClT071Dlg&, HWND d) {
                           dialog = d;
                           drv_.Key(VK_F2);
                         },
                         [&](ClT071Dlg& dlg, HWND) {
                           EXPECT_FALSE(Called(fake, "AddCompany"));
                           EXPECT_EQ(dlg.IsChanged(), 0);
                           ::SetActiveWindow(dialog);
                           drv_.Key(VK_F2);
                         },
                         [&](ClT071Dlg&, HWND) {
                           ::SetActiveWindow(dialog);
                           drv_.Key(VK_ESCAPE);
                         }},
                        &changed);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(Called(fake, "AddCompany"));
  EXPECT_TRUE(Called(fake, "RegisterUsers"));
  EXPECT_EQ(LinkText(), "4800");
  const auto boxes = Boxes(from);
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind("既に電子配信の会社情報は登録済みです。", 0), 0u) << U8(boxes[0]);
  EXPECT_EQ(boxes[1].rfind("既に電子配信の会社情報は登録済みです。", 0), 0u) << U8(boxes[1]);
}

// Shift+F3 releases the update lock of the chosen company: a value not 0
// only reports -27610; 0 asks 27629 and releases (27630); no state at all
// is -27609.
TEST_F(T071Dlg, ShiftF3ReleasesTheChosenCompanysLock) {
  struct Case {
    const char* name;
    const char* lockAnswer;
    long value;
    bool rows;
    const char* said;
    bool released;
  } cases[] = {
      {"not held", "1|", 1, true, "更新を中断する必要はありません。", false},
      {"held", "1|", 0, true, "更新処理中の状態を解除しました。", true},
      // An unknown state is never taken for a free lock.
      {"no state", "1|", 0, false, "更新を中断する必要はありません。", false},
      {"service fails", "100|不可", 0, true, "配信排除状態情報の更新に失敗しました。", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClVARNELEDMgr::Release();
    FakeDistribution* fake = UseFake();
    ThreeCompanies(fake, comp_);
    fake->script["GetLockState"].push_back({c.lockAnswer});
    if (c.rows) fake->locks = std::vector<DistLockRow>{{1, "", "", c.value}};
    const size_t from = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDYES);
    HWND dialog = nullptr;
    EXPECT_EQ(Run(0, {[&](ClT071Dlg& dlg, HWND d) {
                        dialog = d;
                        dlg.List().SetCurRow(0);
                        drv_.Key(VK_F3, true);
                      },
                      [&](ClT071Dlg&, HWND) {
                        ::SetActiveWindow(dialog);
                        drv_.Key(VK_ESCAPE);
                      }}),
              IDCANCEL);
    const auto boxes = Boxes(from);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(c.said), std::string::npos) << U8(boxes.back());
    EXPECT_EQ(fake->args["GetLockState"], "4710,1");
    EXPECT_EQ(fake->args.count("ReleaseLock") != 0, c.released);
    EXPECT_FALSE(Called(fake, "UpdateUsers"));
  }
}

// The screen: with a link whose company the service does not hold, No to
// 27640 opens the destination management and the screen then closes; F7
// on the shipped service says the service's text and the screen stays.
TEST_F(T071Dlg, TheScreenOpensItFromTheMissingLinkAndFromF7) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  ThreeCompanies(fake, comp_);
  fake->companyName = "別会社";
  Link("4710");
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);
  bool opened = false;
  {
    ClT070Wnd screen(frame_, 0);
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      char caption[64] = {};
      GetWindowText(d, caption, sizeof caption);
      opened = std::string(caption) == "配信先の管理";
      drv_.Key(VK_F12);
    });
    EXPECT_EQ(screen.DoModal(), 0);
  }
  EXPECT_TRUE(opened);
  auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("指定された電子配信用の会社情報が存在しません。", 0), 0u) << U8(boxes[0]);
  fakes_.Drop();
  ClVARNELEDMgr::SetServiceFactory({});
  ClVARNELEDMgr::Release();

  const size_t next = drv_.MessageBoxes().size();
  ClT070Wnd screen(frame_, 0);
  HWND seen = nullptr;
  drv_.OnIdle([&] {
    seen = screen.GetSafeHwnd();
    drv_.Key(VK_F7);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetActiveWindow(), seen);
    EXPECT_EQ(screen.IsLoggedIn(), 0);
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  boxes = Boxes(next);
  // The start-up's one (the log-in is not tried on a service that failed),
  // then F7's own.
  ASSERT_EQ(boxes.size(), 3u);
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(boxes[static_cast<size_t>(i)].find("電子配信サービスはこの環境では利用できません。"), std::string::npos)
        << U8(boxes[static_cast<size_t>(i)]);
  EXPECT_EQ(boxes[2], "処理を終了しますがよろしいですか？");
}

// No to 27614 in the processing choice opens the destination management
// (which logs in itself) and then ends the choice.
TEST_F(T071Dlg, NoToThePreparationOpensItAndEndsTheChoice) {
  FakeDistribution* fake = UseFake();
  ThreeCompanies(fake, comp_);
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  drv_.AnswerMessageBox(IDNO);
  bool opened = false;
  ClT070SelectD choice(&proc_, 0, 1, 4711, comp_.CompanyName, frame_);
  drv_.OnIdle([&] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_T070B_JUNBI)); });
  drv_.OnIdle([&] {
    char caption[64] = {};
    GetWindowText(GetActiveWindow(), caption, sizeof caption);
    opened = std::string(caption) == "配信先の管理";
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(choice.DoModal(), IDCANCEL);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Called(fake, "GetCompanyList"));
}

}  // namespace t071dlg
