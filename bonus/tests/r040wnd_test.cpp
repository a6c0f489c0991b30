// The bonus bank-transfer window and its search dialog headless on the
// fixture round: the grid in both displays, the check boxes, the saved
// inputs and their older fallbacks, the paying-account choice and page
// counts of the prints, the transfer file, and reviewed images.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../kyo/res/ZAMBKYO_res.h"
#include "../../kyo/tests/zengin_check.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR040Wnd.h"
#include "ClSaveMgr.h"
#include "com/textconv.h"
#include "r040/ClR040FndD.h"
#include "r040/ClR040Proc.h"
#include "r040/res/R040_res.h"
#include "r040_fixture.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "print/PrnInfo.h"
#include "wm_formpdf.h"
#include "wm_testwnd.h"

namespace {

using r040test::kRound;
using r040test::Pay;

class R040Wnd : public r040test::R040Db {
 protected:
  void SetUp() override {
    R040Db::SetUp();
    // A failed ASSERT or a skip in the base SetUp leaves only that function, so each level checks
    // again before it builds on the database.
    if (HasFatalFailure() || IsSkipped()) return;
    // One application object serves the whole test run; being static, it is made by the first test
    // that gets here and never deleted.
    static CWinApp* app = new CWinApp("R040");
    (void)app;
    ClLogMgr::Instance()->Init();
    ClGyomuMgr::Instance()->SetGengou(0);
    // Add puts a group id on the employee but writes no group record, so the two groups get their
    // names here.
    Group(1, "本社");
    Group(2, "工場");
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    // The frame goes before the log and the database, the reverse of SetUp. GoogleTest calls
    // TearDown even after a failed SetUp, so frame_ can still be null at this point.
    wmtest::EndMainFrame(frame_);
    ClLogMgr::Instance()->Term();
    R040Db::TearDown();
  }
  // Three employees of group 1 on the first paying account (one with a
  // zero second transfer), one of group 2 on the second.
  void Transfers() {
    // The amounts give 350,000 yen on account 1 and 90,000 on account 2. b and c name the same
    // person because Add copies the name into each transfer row, while the employee record is
    // written once.
    Pay a, b, c, d;
    a.shain = 1, a.kin = 150000;
    b.shain = 2, b.kin = 200000, b.sakiShiten = 20, b.name = "佐藤花子";
    c.shain = 2, c.no = 2, c.kin = 0, c.sakiBank = 7, c.sakiShiten = 1, c.name = "佐藤花子";
    d.shain = 3, d.group = 2, d.moto = 2, d.kin = 90000, d.name = "鈴木一郎";
    Add(a), Add(b), Add(c), Add(d);
  }
  ClR040Wnd* Open() {
    auto* w = new ClR040Wnd();
    if (!w->Create("賞与銀行振込", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    // A fixed size keeps the window comparable with the stored snapshots, and the pump lets the
    // pending messages take effect before a test looks at it.
    w->MoveWindow(0, 0, 960, 560);
    drv_.Pump();
    return w;
  }
  void Close(ClR040Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  // The seven columns are bank, branch, account type, account number, employee code, recipient and
  // amount, so col runs from 0 to 6.
  std::string Cell(ClR040Wnd* w, long row, int col) {
    std::string cells[7];
    int right = 0;
    EXPECT_EQ(w->RowTexts(row, cells, &right), 0);
    return cells[col];
  }
  void Click(ClR040Wnd* w, long id) {
    ::SendMessage(w->GetCtrl(id)->m_hWnd, BM_SETCHECK, !::SendMessage(w->GetCtrl(id)->m_hWnd, BM_GETCHECK, 0, 0), 0);
    // Setting the check state by message notifies nobody, so the window is told of the click
    // separately. It finds the new state already in the box, as after a real click.
    w->SendMessage(WM_BASE_BTN_CLICKED, static_cast<WPARAM>(id), 0);
    drv_.Pump();
  }
  bool Shown(long id) const {
    const char* text = ClMsgMgr::FindText(id);
    // Compares the first 20 bytes of the message text and looks through the boxes recorded so far
    // in the test, so a box from an earlier step counts too. An id without a text is looked for as
    // "?".
    const std::string want = std::string(text ? text : "?").substr(0, 20);
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) return true;
    return false;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R040Wnd, OpensOnTheCurrentRoundWithDetailRowsAndTheirTotal) {
  Transfers();
  ClR040Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(+w->Cond().YearCount, kRound);
  EXPECT_EQ(+w->Cond().GroupCount, 2);
  // Round 202401 is year 2024, count 1, so the first date and the first name of the fixture's
  // calendar apply.
  EXPECT_EQ(w->GetPayDate(), 20240710);
  EXPECT_STREQ(w->GetBonusName(), "夏季賞与");
  EXPECT_EQ(w->GetDetail(), 1);
  EXPECT_EQ(w->GetZero(), 1);
  // Heading, three transfers and subtotal of account 1; then account 2.
  EXPECT_EQ(w->GetProc()->GetDataCnt(1), 8);
  EXPECT_EQ(Cell(w, 0, 5), "＜振込元＞");
  EXPECT_EQ(Cell(w, 0, 6), "") << "a heading row shows no amount";
  EXPECT_EQ(Cell(w, 1, 4), "000001");
  EXPECT_EQ(Cell(w, 1, 6), "150,000");
  EXPECT_EQ(Cell(w, 4, 0), "＜小計＞");
  EXPECT_EQ(Cell(w, 4, 6), "350,000");
  EXPECT_EQ(+w->PrintOptions().FurikomiYMD, 20240710);
  EXPECT_EQ(+w->FileOptions().CrLf, 1);
  EXPECT_EQ(+w->FileOptions().Eof, 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r040_detail", 0.01);
  // 明細表示 off: one row per paying account from the same data.
  ClR040Proc* before = w->GetProc();
  Click(w, 10);
  EXPECT_EQ(w->GetDetail(), 0);
  // The same processor object shows that switching the display regroups the loaded rows; a new
  // query would have gone through another processor.
  EXPECT_EQ(w->GetProc(), before) << "the data are not read again";
  EXPECT_EQ(w->GetProc()->GetDataCnt(0), 2);
  EXPECT_EQ(w->GetMtrx() ? w->m_lRowCount : 0, 2);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r040_groups", 0.01);
  // Puts the detail display back on, so that closing saves 1 for it and 0 for the zero amounts and
  // the two values can be told apart below.
  Click(w, 10);
  // Zero amounts off: the data are read again without them.
  Click(w, 11);
  EXPECT_EQ(w->GetZero(), 0);
  EXPECT_NE(w->GetProc(), nullptr);
  long n = 0;
  CY total{};
  w->GetProc()->GetTotalData(&n, &total);
  // The zero transfer of employee 2 is gone: three of the four remain.
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  Close(w);
  // Closing keeps the four inputs.
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 4040 AND DLGIT_Eda = 1"), "1");
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 4040 AND DLGIT_Eda = 2"), "0");
  EXPECT_EQ(Count("DLGIT", "DLGIT_KinoNo = 4040"), 4);
}

// Zero amounts are shown by default, so the one transfer is enough to open the screen. Switching
// them off then empties the grid, which is no error, whereas the next test finds nothing at
// creation and gets message -10800 instead of a window.
TEST_F(R040Wnd, OnlyZeroTransfersLeaveAnEmptyGridWithoutAMessage) {
  Pay z;
  z.kin = 0;
  Add(z);
  ClR040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  Click(w, 11);
  EXPECT_EQ(w->GetProc()->GetDataCnt(1), 0);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  Close(w);
}

TEST_F(R040Wnd, NoTransfersAtCreationDoNotOpenTheScreen) {
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(Shown(-10800));
}

TEST_F(R040Wnd, SavedInputsWinOverTheOlderSettingsWhichServeOnlyAsAFallback) {
  Transfers();
  // Plants the older settings before the first opening: no detail display, and the two print flags
  // set. No saved inputs exist yet, so these must show, against the default of 1 for the detail
  // display.
  int32_t detail = 0;
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "R0400000", &detail, sizeof detail), 0);
  int32_t flags[2] = {1, 1};
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "R0400002", flags, sizeof flags), 0);
  ClR040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetDetail(), 0);
  EXPECT_EQ(+w->PrintOptions().SakiTotal, 1);
  EXPECT_EQ(+w->PrintOptions().AllNames, 1);
  Close(w);
  // The saved inputs of the close now hold; the older keys no longer count.
  Exec("UPDATE DLGIT SET DLGIT_SaveData = '1' WHERE DLGIT_KinoNo = 4040 AND DLGIT_Eda = 1");
  Exec("UPDATE DLGIT SET DLGIT_SaveData = '0' WHERE DLGIT_KinoNo = 4040 AND DLGIT_Eda = 4");
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetDetail(), 1);
  EXPECT_EQ(+w->PrintOptions().SakiTotal, 1);
  EXPECT_EQ(+w->PrintOptions().AllNames, 0);
  Close(w);
}

TEST_F(R040Wnd, PrintsChooseTheFirstAccountAndCountRequestPagesThrice) {
  Transfers();
  // 16 more on account 1: 19 transfers there, two request pages.
  for (long i = 10; i < 26; ++i) {
    Pay p;
    p.shain = i;
    Add(p);
  }
  ClR040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ChoosePayingAccount(), 0);
  EXPECT_EQ(+w->PrintOptions().Moto.BankCode, 1) << "the first account of the list";
  EXPECT_EQ(+w->PrintOptions().Moto.ShitenCode, 100);
  // The first argument picks the print, 0 the request and 1 the list. The request reports its
  // pages three times over, so 2 pages become 6; the list reports its own count.
  w->SetMaxPage(0, 0);
  EXPECT_EQ(w->GetPageCount(), 2);
  EXPECT_EQ(w->GetReportedPages(), 6);
  w->SetMaxPage(1, 0);
  EXPECT_EQ(w->GetReportedPages(), w->GetPageCount());
  // By receiving bank with the second account chosen: the request keeps
  // to it, the plain list never filters.
  w->PrintOptions().SakiTotal = 1;
  // The second paying account of the fixture. Of the 20 transfers only that of employee 3 leaves
  // from it, so the request gets one row and the list below still gets 20.
  w->PrintOptions().IraiBank.BankCode = 5, w->PrintOptions().IraiBank.ShitenCode = 20;
  w->PrintOptions().IraiBank.Kamoku = 1, w->PrintOptions().IraiBank.KozaNo = 2222222;
  w->SetMaxPage(0, 0);
  long rows = 0;
  while (w->GetProc()->RowSaki(rows)) ++rows;
  EXPECT_EQ(rows, 1);
  w->SetMaxPage(1, 0);
  rows = 0;
  while (w->GetProc()->RowSaki(rows)) ++rows;
  EXPECT_EQ(rows, 20);
  // The date-print preset: none on the request, the date on the list.
  unsigned char block[151] = {};
  // A value other than the expected 0 and 1, so a preset that wrote nothing would be noticed. The
  // field is 16 bits, low byte first, at offset 32.
  block[32] = 9;
  w->SetShoshikiFlag(0, reinterpret_cast<LPARAM>(block));
  EXPECT_EQ(block[32] | block[33] << 8, 0);
  w->SetShoshikiFlag(1, reinterpret_cast<LPARAM>(block));
  EXPECT_EQ(block[32] | block[33] << 8, 1);
  Close(w);
}

TEST_F(R040Wnd, F11WritesTheBonusTransferFile) {
  Transfers();
  ClR040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string file = wp::DocumentsFolderWin() + "SHOYO.txt";
  // The dialog is modal and OnF11Key returns only after it closes, so the steps inside it and the
  // answer to the message box must be queued before the key.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_BPF_FILE, file.c_str());
    drv_.Click(GetDlgItem(d, IDC_BPF_OK));
  });
  drv_.AnswerMessageBox(IDOK);
  w->OnF11Key();
  drv_.Pump();
  const std::string host = wp::ToHostPath(file);
  ASSERT_TRUE(std::filesystem::exists(host)) << bonustest::Dtl();
  // Binary mode keeps the line ends and the end mark as written, since the check covers the whole
  // file. An empty result from it means no complaint.
  std::ifstream f(host, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(zengincheck::Check(s), "");
  // In the Zengin header the first character is the record kind and the next two are the type
  // code.
  EXPECT_EQ(s.substr(1, 2), "12") << "the bonus type code";
  EXPECT_TRUE(Shown(15300));
  Close(w);
}

// The window with a processor that keeps the pages it fills.
class KeptPages : public ClR040Proc {
 public:
  std::vector<wmtest::FormSheet>* out = nullptr;
  std::string form;
  // Takes the place of the output to the printer. Both lists end at their count or at the first
  // entry with an empty name, whichever comes first. out must be set before a page is handed over.
  void HandPage(StFORMINFO* f) override {
    wmtest::FormSheet sheet{form, {}, {}, {}};
    for (int32_t i = 0; i < f->nObjCount && !f->pObj[i].strName.IsEmpty(); ++i) sheet.objects[f->pObj[i].strName.GetString()] = f->pObj[i].strValue.GetString();
    for (int32_t i = 0; i < f->nFlagCount && !f->pFlag[i].strName.IsEmpty(); ++i) sheet.parts[f->pFlag[i].strName.GetString()] = f->pFlag[i].nFlag != 0;
    out->push_back(sheet);
  }
};
class PagesWnd : public ClR040Wnd {
 public:
  std::vector<wmtest::FormSheet> pages;
  std::string form;
  // The window calls this when it needs a processor. The pages go to the vector of the window, so
  // they outlive an exchange of processors, and kept follows the latest one. The form name is
  // copied at this moment: a later change must be made on kept, not on the window.
  ClR040Proc* MakeProc() override {
    auto* p = new KeptPages;
    p->out = &pages;
    p->form = form;
    kept = p;
    return p;
  }
  KeptPages* kept = nullptr;
};

TEST_F(R040Wnd, TheRequestAndTheListPrintTheWindowsRound) {
  Transfers();
  for (long i = 10; i < 26; ++i) {
    Pay p;
    p.shain = i, p.name = "振込" + std::to_string(i);
    Add(p);
  }
  auto* w = new PagesWnd;
  // Must come before Create, where the first processor is made and copies the name.
  w->form = wmtest::FormFile("KF212");
  ASSERT_TRUE(w->Create("賞与銀行振込", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  drv_.Pump();
  ASSERT_EQ(w->ChoosePayingAccount(), 0);
  w->SetMaxPage(0, 0);
  ASSERT_EQ(w->GetReportedPages(), 6);
  for (long page = 1; page <= 6; ++page) w->SetFormData(page, 0);
  ASSERT_EQ(w->pages.size(), 6u);
  // The sheets are copied out before the vector is cleared for the list.
  std::vector<wmtest::FormSheet> sheets = {w->pages[0], w->pages[3]};
  w->pages.clear();
  // Changed on the processor itself, because that already holds its own copy of the form name.
  w->kept->form = wmtest::FormFile("BPAYLIST");
  w->SetMaxPage(1, 0);
  for (long page = 1; page <= w->GetReportedPages(); ++page) w->SetFormData(page, 1);
  ASSERT_GE(w->pages.size(), 2u);
  for (wmtest::FormSheet& pg : w->pages) {
    EXPECT_EQ(pg.objects["GroupName"], "支給グループ：全グループ");
    EXPECT_EQ(pg.objects["SumYM"], "（夏季賞与）");
    // The title is filled in by the test, so finding it in the PDF proves that the form draws it,
    // not that the window supplies it.
    pg.objects["Title"] = "賞与銀行振込一覧表";
    sheets.push_back(pg);
  }
  const std::string pdf = wmtest::LookPath("r040_print.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
  // The extracted text is compared in UTF-8, so the CP932 literals are converted first.
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"7654321", "150,000", "＜振込元＞", "＜小計＞", "＜合計＞", "賞与銀行振込一覧表", "夏季賞与"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t);
  Close(w);
}

TEST(R040FndCond, MoreThan99CheckedGroupsKeepTheFirst99InListOrder) {
  std::vector<StR040GROUP> groups(120);
  // Group 4 alone is unchecked, leaving 119. The first 99 of them are 1 to 3 and 5 to 100, so slot
  // 3 holds 5 and slot 98 holds 100. The 20 checked groups that find no slot do not count as
  // unselected.
  for (int i = 0; i < 120; ++i) groups[i].ID = i + 1, groups[i].Checked = i != 3;
  StR040COND c{};
  ClR040FndD::FillCond(groups, 202402, &c);
  EXPECT_EQ(+c.GroupCount, 99);
  EXPECT_EQ(c.GroupID[0], 1);
  EXPECT_EQ(c.GroupID[3], 5);
  EXPECT_EQ(c.GroupID[98], 100);
  EXPECT_EQ(+c.UnselectedCount, 1);
  EXPECT_EQ(+c.YearCount, 202402);
}

class R040Fnd : public R040Wnd {
 protected:
  void SetUp() override {
    R040Wnd::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    reader_.Open();
  }
  void TearDown() override {
    // The reader closes while the database it reads is still open.
    reader_.Close();
    R040Wnd::TearDown();
  }
  bonustest::MasterReader reader_;
};

TEST_F(R040Fnd, RoundsNewestFirstAndTheCheckedGroupsBecomeTheCondition) {
  Exec("DELETE FROM BCLDT");
  Calendar(2024, 20240710, 20241210);
  // The first bonus of 2023 has no date, so it is no round: the list must show three entries, not
  // four.
  Calendar(2023, 0, 20231208);
  ClGyomuMgr::Instance()->SetNowYM(202412, 202301);
  StR040COND c{};
  // The dialog must start on this round and not on the newest one, which the pay date of 10 July
  // confirms; 2024's second bonus is on 10 December.
  c.YearCount = 202401, c.GroupCount = 1, c.GroupID[0] = 2;
  std::vector<std::string> rounds;
  std::string payDate;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND combo = GetDlgItem(d, IDC_R040FND_ROUND);
    const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[64] = {};
      ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
      rounds.push_back(t);
    }
    payDate = WmTestDriver::Text(GetDlgItem(d, IDC_R040FND_PAYDATE));
    wmtest::ExpectSnapshot(d, "bonus", "r040fndd", 0.01);
    // Nothing checked: refused, the dialog stays.
    drv_.Click(GetDlgItem(d, IDC_R040FND_NONE));
    // Queued ahead of the first start, which is refused with message -15303 because no group is
    // checked. The second start, after checking the groups, closes the dialog.
    drv_.AnswerMessageBox(IDOK);
    drv_.Click(GetDlgItem(d, IDC_R040FND_START));
    drv_.Click(GetDlgItem(d, IDC_R040FND_ALL));
    drv_.Click(GetDlgItem(d, IDC_R040FND_START));
  });
  ClR040FndD dlg(nullptr, &c);
  EXPECT_EQ(dlg.DoModal(), IDOK) << bonustest::Dtl();
  ASSERT_EQ(rounds.size(), 3u);
  EXPECT_EQ(rounds[0], "令和 6年2回");
  EXPECT_EQ(rounds[1], "令和 6年1回");
  EXPECT_EQ(rounds[2], "令和 5年2回");
  EXPECT_EQ(payDate, "支給日: 令和 6年 7月10日");
  EXPECT_TRUE(Shown(-15303));
  // No employee is added in this test, so the two groups come from the records written in SetUp.
  EXPECT_EQ(+c.GroupCount, 2);
  EXPECT_EQ(+c.UnselectedCount, 0);
  EXPECT_EQ(+c.YearCount, 202401);
}

}  // namespace
