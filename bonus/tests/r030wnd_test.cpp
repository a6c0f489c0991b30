// The list window headless on the fixture company, driven by keys and
// scripted message-box answers: opening (the questions it asks, the screens
// it offers), a typed cell recalculated and saved when the row is left, a
// locked employee never saved, the editability table, the lock mask, the
// calculation modes, the text export through its dialog and a reviewed
// image of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR030Proc.h"
#include "ClR030Wnd.h"
#include "ClSaveMgr.h"
#include "ClTitleBarEx.h"
#include "CoreModel.h"
#include "print/PrnMgr.h"
#include "wm_pdfcheck.h"
#include "win/paths.h"
#include "com/textconv.h"
#include "r030_fixture.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "win/afxctl.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"
#include "wm_testwnd.h"
#include "wm_printlink.h"
#include "wm_rawsql.h"

namespace {

class R030Wnd : public r030test::R030Db {
 protected:
  void SetUp() override {
    R030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R030");
    (void)app;
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    Staff(1, 10), Staff(2, 10), Staff(3, 20);
    Header(202402, 1, 0, [&](StBHEDINFO& m) { m.BonusKin = wmgen::Yen(300000); });
    Header(202402, 3, 1, [&](StBHEDINFO& m) { m.BonusKin = wmgen::Yen(100000); });  // locked
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 760));
  }
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
    R030Db::TearDown();
  }
  ClR030Wnd* Open() {
    drv_.AnswerMessageBox(IDYES);  // the 2018 spouse notice
    auto* w = new ClR030Wnd();
    if (!w->Create("賞与データ入力（一覧形式）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1080, 600);
    drv_.Pump();
    return w;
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
  long Visible(ClR030Wnd* w, const char* code) {
    for (long v = 0; v < w->VisibleItems(); ++v)
      if (std::string(w->Proc()->GetColumnTable()[w->VisibleItem(v)].Code) == code) return v;
    return -1;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R030Wnd, ATypedCellIsRecalculatedAndSavedWhenTheRowIsLeft) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_TRUE(Asked(15134));
  EXPECT_EQ(w->CurrentRow(), 0);
  const long bonus = Visible(w, "22001");
  ASSERT_GE(bonus, 0);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r030_list", 0.01);
  // The status column: 000001 stored, 000003 locked, their pictures drawn
  // (the grid alone, so a missing picture is more than the tolerance).
  wmtest::ExpectSnapshot(w->Grid()->m_hWnd, "bonus", "r030_status", 0.0001);
  // To the bonus column of the first employee, typed and Enter.
  while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
  ASSERT_TRUE(w->EditorOpen());
  drv_.Type("250000");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(+w->Proc()->GetItemValues(0)[w->VisibleItem(bonus)].Value.int64, 2500000000);
  EXPECT_NE(+w->Proc()->GetCurBhed().ShikyuKinTotal, 0);  // recalculated at once
  EXPECT_TRUE(w->Changed());
  EXPECT_EQ(Bhed("BonusKin", 1), "300000");  // not yet saved
  // Down leaves the row: saved.
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(w->CurrentRow(), 1);
  EXPECT_EQ(Bhed("BonusKin", 1), "250000");
  EXPECT_NE(Bhed("KoyoKinShain", 1), "0");
  // The locked third employee: its cells cannot be edited and it is never saved.
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(w->CurrentRow(), 2);
  EXPECT_EQ(w->Locked(), 1);
  EXPECT_FALSE(w->EditorOpen());
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  EXPECT_EQ(Bhed("BonusKin", 3), "100000");
  // The second employee was left unsaved new data: saved on leaving it.
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID = 2"), 1);
  EXPECT_TRUE(Asked(17126));
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 4030 AND DLGIT_Eda = 3"), "0");
}

// An amount over the item's nine digits typed and Enter: refused once with
// the bounds, the editor stays on its cell with the text for correction,
// no key moves on and nothing is stored; rubbed out to nine digits it is
// taken.
TEST_F(R030Wnd, AnAmountOverTheLimitStaysInItsCellForCorrection) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const long bonus = Visible(w, "22001");
  ASSERT_GE(bonus, 0);
  while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
  ASSERT_TRUE(w->EditorOpen());
  const size_t boxes = drv_.MessageBoxes().size();
  drv_.Type("9999999999");
  for (UINT key : {VK_RETURN, VK_DOWN, VK_RIGHT}) {
    drv_.Key(key);
    drv_.Pump();
    EXPECT_EQ(w->CurrentItem(), bonus) << key;
    EXPECT_EQ(w->CurrentRow(), 0) << key;
    EXPECT_TRUE(w->EditorOpen()) << key;
    EXPECT_EQ(WmTestDriver::Text(::GetFocus()), "9999999999") << key;
  }
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "one amount, one message";
  EXPECT_NE(drv_.MessageBoxes().back().text.find("0～999,999,999"), std::string::npos);
  EXPECT_EQ(+w->Proc()->GetItemValues(0)[w->VisibleItem(bonus)].Value.int64, 3000000000);
  drv_.Key(VK_BACK);
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(w->CurrentRow(), 1);
  EXPECT_EQ(Bhed("BonusKin", 1), "999999999");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

// An item shows its nine digits; a total column adds up items of nine
// digits each, so two at 999,999,999 show their sum, never *********.
TEST(R030WndCells, ATotalColumnShowsTheSumOfItemsAtTheirLimit) {
  struct Case {
    const char* code;
    int64_t yen;
    const char* shown;
  } cases[] = {
      {"22001", 999999999, "999,999,999"},      {"22001", 1000000000, "*********"},  // refused at input
      {"-00101", 1999999998, "1,999,999,998"},  // 支給合計
      {"-00201", 999999999, "999,999,999"},     // 控除合計
      {"-00304", -1999999998, "-1,999,999,998"},  // 差引支給額
      {"-00312", 9999999999, "9,999,999,999"},  // 課税対象額: thirteen places, the column's width
  };
  for (const Case& c : cases) {
    StR030CELL cell{};
    std::snprintf(cell.Code, sizeof cell.Code, "%s", c.code);
    cell.Value.int64 = c.yen * 10000;
    EXPECT_EQ(std::string(ClR030Wnd::CellText(cell).GetString()), c.shown) << c.code << " " << c.yen;
  }
}

TEST_F(R030Wnd, WithoutEmployeesTheEmployeeSettingsAreOffered) {
  ASSERT_EQ(db()->Execute("DELETE FROM SHEDT"), S_OK);
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(Asked(17219));
  MSG m{};
  bool posted = false;
  while (::PeekMessage(&m, frame_->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted |= m.wParam == 32816;
  EXPECT_TRUE(posted);
}

TEST_F(R030Wnd, EditabilityByCalculationKindModeAndSwitches) {
  struct Case {
    uint8_t calc;
    long mode;
    int32_t koyo, koyoHand, taxType, taxHand, kenpo, kenpoHand, shugyo;
    int want;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  {2, 0, 1, 0, 0, 0, 0, 0, 1, 0},  {2, 1, 1, 0, 0, 0, 0, 0, 1, 1},
      {2, 3, 1, 1, 0, 0, 0, 0, 1, 0},  {2, 2, 1, 0, 0, 0, 0, 0, 1, 0},  {2, 1, 0, 0, 0, 0, 0, 0, 1, 0},
      {3, 1, 0, 0, 0, 0, 0, 0, 1, 1},  {3, 2, 0, 0, 1, 0, 0, 0, 1, 0},  {3, 3, 0, 0, 0, 0, 0, 0, 1, 0},
      {3, 2, 0, 0, 0, 1, 0, 0, 1, 0},  {6, 0, 0, 0, 0, 0, 1, 0, 1, 0},  {6, 4, 0, 0, 0, 0, 1, 0, 1, 1},
      {6, 0, 0, 0, 0, 0, 0, 1, 1, 1},  {6, 4, 0, 0, 0, 0, 1, 0, 0x22, 0}, {12, 4, 0, 0, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calc * 1000 + c.mode * 100 + c.shugyo);
    StR030CELL cell{};
    cell.State = 1, cell.EditMask = 15, cell.CalcKind = c.calc;
    StSHEDINFO s{};
    s.KoyoType = c.koyo, s.KoyoTenyuryoku = c.koyoHand, s.IncomeTaxType = c.taxType;
    s.IncomeTaxTenyuryoku = c.taxHand, s.KenpoType = c.kenpo, s.KenpoTenyuryoku = c.kenpoHand, s.ShugyoType = c.shugyo;
    EXPECT_EQ(ClR030Wnd::CellEditable(cell, s, c.mode, 0, 1), c.want);
  }
  // Locked, another pay form, no item: never.
  StR030CELL cell{};
  cell.State = 1, cell.EditMask = 1;
  StSHEDINFO s{};
  EXPECT_EQ(ClR030Wnd::CellEditable(cell, s, 0, 1, 1), 0);
  EXPECT_EQ(ClR030Wnd::CellEditable(cell, s, 0, 0, 2), 0);
  cell.State = 0;
  EXPECT_EQ(ClR030Wnd::CellEditable(cell, s, 0, 0, 1), 0);
}

TEST_F(R030Wnd, LockMaskByModeAndTheEmployeesSwitches) {
  StSHEDINFO s{};
  s.KoyoType = 1;
  const long both = (1L << 22) | (1L << 23);
  EXPECT_EQ(ClR030Wnd::LockMask(0, s, TRUE) & both, both);
  EXPECT_EQ(ClR030Wnd::LockMask(1, s, TRUE) & both, 0);
  EXPECT_NE(ClR030Wnd::LockMask(1, s, FALSE) & (1L << 1), 0);  // F2 without total remuneration
  s.KoyoType = 0;
  EXPECT_EQ(ClR030Wnd::LockMask(2, s, TRUE) & both, 1L << 22);
  s.KoyoType = 1, s.IncomeTaxType = 1;
  EXPECT_EQ(ClR030Wnd::LockMask(3, s, TRUE) & both, 1L << 23);
  s.IncomeTaxType = 0, s.KoyoTenyuryoku = 1, s.IncomeTaxTenyuryoku = 1;
  EXPECT_EQ(ClR030Wnd::LockMask(4, s, TRUE) & both, both);
}

TEST_F(R030Wnd, ManualModeAndBackAskFirstAndLog) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->Mode(), 0);
  EXPECT_TRUE(w->KeyLocked(22));
  w->OnFunctionKey(VK_F11);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 1);
  EXPECT_EQ(Bhed("TenyuryokuMode", 1), "1");
  EXPECT_FALSE(w->KeyLocked(22));
  // F4 in a manual mode refuses.
  w->OnFunctionKey(VK_F4);
  drv_.Pump();
  EXPECT_TRUE(Asked(17201));
  // Back to automatic: No changes nothing.
  drv_.AnswerMessageBox(IDNO);
  w->OnFunctionKey(VK_F11);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 1);
  drv_.AnswerMessageBox(IDYES);
  w->OnFunctionKey(VK_F11);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 0);
  EXPECT_EQ(Bhed("TenyuryokuMode", 1), "0");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, F3StoresThePreviousFractionOfTheCurrentEmployee) {
  // Without the company's fraction adjustment F3 refuses.
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_FALSE(w->KeyLocked(2));
  w->OnFunctionKey(VK_F3);
  drv_.Pump();
  EXPECT_TRUE(Asked(17217));
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  db()->Execute("UPDATE COMPT SET COMPT_HasuAdjustType = 2");
  w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->OnFunctionKey(VK_F3);
  drv_.Pump();
  EXPECT_TRUE(Asked(17214));  // nor without the employee's
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  db()->Execute("UPDATE SHEDT SET SHEDT_PayHasuAdjustType = 1");
  w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  std::string label;
  drv_.OnIdle([&] {
    label = wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(GetActiveWindow(), 4074)).c_str());
    drv_.Type("1234");
    drv_.Key(VK_F12);
  });
  w->OnFunctionKey(VK_F3);
  drv_.Pump();
  EXPECT_EQ(label, wpcom::Cp932ToUtf8("預かり"));
  EXPECT_EQ(std::stod(Bhed("PrevHasuKin", 1)), 1234.0);  // stored in whole yen
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

// An employee whose year-end adjustment is settled: recalculation (F4)
// and the previous fraction (F3) refuse with the settled text, before the
// lock and the dialog.
TEST_F(R030Wnd, ASettledYearEndRefusesRecalculationAndTheFraction) {
  db()->Execute("UPDATE COMPT SET COMPT_HasuAdjustType = 2");
  db()->Execute("UPDATE SHEDT SET SHEDT_PayHasuAdjustType = 1");
  StNDATINFO yearEnd{};
  yearEnd.ShainID = 1, yearEnd.NenchoYY = 2024, yearEnd.KakuteizumiFlag = 1;
  Put(yearEnd);
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const std::string settled = "年末調整が確定していますので、当機能を\n処理する事ができません。処理を行うには\n"
                              "年調データ入力で確定を解除する必要が\nあります。";
  for (UINT key : {VK_F4, VK_F3}) {
    const size_t before = drv_.MessageBoxes().size();
    w->OnFunctionKey(key);
    drv_.Pump();
    ASSERT_EQ(drv_.MessageBoxes().size(), before + 1) << key;
    EXPECT_EQ(wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str()), wpcom::Cp932ToUtf8(settled.c_str())) << key;
  }
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

char g_r030Pdf[261] = "";
int R030PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_r030Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

TEST_F(R030Wnd, F8WritesOneStatementPerEmployeeToPdf) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  // The department names of the statements come from the master reader.
  bonustest::MasterReader reader;
  reader.Open();
  struct Closer {
    bonustest::MasterReader& r;
    ~Closer() { r.Close(); }
  } closer{reader};
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ClPrnMgr::SetDialogRunner(&R030PrintAnswer);
  std::snprintf(g_r030Pdf, sizeof g_r030Pdf, "%s", "C:\\r030-statements.pdf");
  w->OnFunctionKey(VK_F8);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  const std::string host = wp::ToHostPath(g_r030Pdf);
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wpcom::Cp932ToUtf8(b.text.c_str()) + " | ";
  ASSERT_TRUE(std::filesystem::exists(host)) << shown << bonustest::Dtl();
  EXPECT_EQ(wmpdf::Pages(host), 3);
  const std::string text = wmpdf::Text(host).text;
  for (const char* name : {"社員1", "社員2", "社員3", "300,000"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(name)), std::string::npos) << wpcom::Cp932ToUtf8(name);
  std::filesystem::copy_file(host, wmtest::LookPath("r030-window-statements.pdf"),
                             std::filesystem::copy_options::overwrite_existing);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  // Closing writes the print settings back.
  EXPECT_GE(Count("PRIFT"), 1);
}

TEST_F(R030Wnd, F9WritesTheRoundThroughTheDialogAndLogsIt) {
  ASSERT_TRUE(bonustest::StoreTextOut("R0300001", "C:\\r030.txt"));
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  std::string caption;
  drv_.OnIdle([&] {
    char text[128] = {};
    ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
    caption = wpcom::Cp932ToUtf8(text);
    drv_.Key(VK_F12);
  });
  w->OnFunctionKey(VK_F9);
  drv_.Pump();
  EXPECT_EQ(caption.rfind(wpcom::Cp932ToUtf8("テキスト出力"), 0), 0u) << caption;
  std::ifstream f(wp::ToHostPath("C:\\r030.txt"), std::ios::binary);
  ASSERT_TRUE(f.good()) << bonustest::Dtl();
  const std::string got =
      wpcom::Cp932ToUtf8(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()).c_str());
  // The heading, the titles from the table and one line an employee.
  EXPECT_EQ(got.rfind(wpcom::Cp932ToUtf8("\"賞与年回 "), 0), 0u) << got;
  EXPECT_NE(got.find(wpcom::Cp932ToUtf8("\"社員コード\",\"氏名\",\"所属\"")), std::string::npos) << got;
  EXPECT_NE(got.find(wpcom::Cp932ToUtf8("\r\n\"000001\",\"社員1\",\"\",\"在職\",\"\",\"賞与ロックOFF\",0.00,\"0:00\",300000,0,0,"
                                       "300000,14970,0,27450,0,1800,0,0,44220,0,0,0,255780,255780,0,0,0,255780,0,0,"
                                       "255780,300000,300000,44220,0,\"\",\"\"\r\n")),
            std::string::npos)
      << got;
  EXPECT_NE(got.find("\r\n\"000003\","), std::string::npos) << got;  // 2 has no data of the round
  // The settings went back under the list form's key.
  StTXTOUTSAVE back{};
  ClSaveMgr::Instance()->GetSaveData(2, "R0300001", &back, sizeof back);
  EXPECT_STREQ(back.Path, "C:\\r030.txt");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  std::ifstream log(ClLogMgr::Instance()->LogPath());
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\t4030\t10500\t"), std::string::npos);
}

TEST_F(R030Wnd, OpeningDeletesOnlyTheRoundsDataOfEmployeesTheGridDoesNotShow) {
  // Hired after the pay date, with data of the round: not a grid row.
  Staff(4, 10, 20240701);
  Header(202402, 4);
  std::string label;
  drv_.OnIdle([&] {
    label = wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(GetActiveWindow(), 4168)).c_str());
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(Open(), nullptr);  // cancel keeps the window closed
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID = 4"), 1);
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID = 4"), 0);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID IN (1, 3)"), 2);
  ASSERT_EQ(w->Proc()->GetShainCount(), 3);
  for (long r = 0; r < 3; ++r) EXPECT_EQ(w->Proc()->GetShainID(r), r + 1);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  // Nobody outside: the dialog is not shown.
  w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, F5ShowsTheCheckedEmployeesOnly) {
  bonustest::MasterReader reader;
  reader.Open();
  struct Closer {
    bonustest::MasterReader& r;
    ~Closer() { r.Close(); }
  } closer{reader};
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->Proc()->GetShainCount(), 3);
  EXPECT_FALSE(w->KeyLocked(4));
  drv_.Key(VK_DOWN);
  drv_.Pump();
  ASSERT_EQ(w->CurrentRow(), 1);
  // Cancel keeps the list.
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  w->OnFunctionKey(VK_F5);
  drv_.Pump();
  EXPECT_EQ(w->Proc()->GetShainCount(), 3);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, 4071));
    list->SetCheck(1, 0);
    drv_.Key(VK_F12);
  });
  w->OnFunctionKey(VK_F5);
  drv_.Pump();
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wpcom::Cp932ToUtf8(b.text.c_str()) + " | ";
  ASSERT_EQ(w->Proc()->GetShainCount(), 2) << shown;
  EXPECT_EQ(w->Proc()->GetShainID(0), 1);
  EXPECT_EQ(w->Proc()->GetShainID(1), 3);
  EXPECT_EQ(w->CurrentRow(), 0);
  EXPECT_EQ(w->Grid()->GetDataMax(), 2);
  EXPECT_TRUE(w->EditorOpen());  // typing goes on in the first row
  HWND editor = ::GetDlgItem(w->Grid()->m_hWnd, 700);
  if (!editor) editor = ::GetDlgItem(w->m_hWnd, 700);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(::IsWindowVisible(editor));
  EXPECT_EQ(WmTestDriver::Focus(), editor);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, F2KeepsTheTypedPremiumThroughTheCalculationAndTheSave) {
  db()->Execute("UPDATE COMPT SET COMPT_TotalReturnsFlag = 1");
  for (int typedByMaster : {0, 1}) {
    SCOPED_TRACE(typedByMaster);
    db()->Execute(_bstr_t(("UPDATE SHEDT SET SHEDT_KenpoTenyuryoku = " + std::to_string(typedByMaster)).c_str()));
    ClR030Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    EXPECT_FALSE(w->KeyLocked(1));
    w->OnFunctionKey(VK_F2);
    drv_.Pump();
    EXPECT_TRUE(Asked(17120));  // not in automatic calculation
    w->OnFunctionKey(VK_F11);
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
    w->OnFunctionKey(VK_F2);
    drv_.Pump();
    EXPECT_EQ(Bhed("KenpoKinShain", 1), "12345");
    // Another cell typed: the cells go back into the record, the premium
    // with them, and leaving the row recalculates and saves again.
    const long bonus = Visible(w, "22001");
    ASSERT_GE(bonus, 0);
    while (w->CurrentItem() > bonus) drv_.Key(VK_LEFT), drv_.Pump();
    while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
    ASSERT_TRUE(w->EditorOpen());
    drv_.Type("400000");
    drv_.Key(VK_RETURN);
    drv_.Pump();
    drv_.Key(VK_DOWN);
    drv_.Pump();
    drv_.Key(VK_UP);
    drv_.Pump();
    ASSERT_EQ(w->CurrentRow(), 0);
    EXPECT_EQ(Bhed("BonusKin", 1), "400000");
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
    EXPECT_EQ(Bhed("KenpoKinShain", 1), "12345");
    db()->Execute("UPDATE BHEDT SET BHEDT_TenyuryokuMode = 0, BHEDT_KenpoKinShain = 0 WHERE BHEDT_ShainID = 1");
  }
}

TEST_F(R030Wnd, TheReductionBoxFollowsTheEmployeeAndKeepsWhatIsLeft) {
  db()->Execute("UPDATE SHEDT SET SHEDT_TaxReductionCount = 1 WHERE SHEDT_ShainID = 1");
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_TRUE(w->ReductionShown());
  EXPECT_FALSE(w->SupportShown());
  HWND edit = ::GetDlgItem(w->m_hWnd, 703);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(::IsWindowVisible(edit));
  EXPECT_FALSE(::IsWindowEnabled(edit));  // calculated tax: not entered
  drv_.Key(VK_DOWN);
  drv_.Pump();
  ASSERT_EQ(w->CurrentRow(), 1);
  EXPECT_FALSE(w->ReductionShown());  // the second employee has none
  EXPECT_FALSE(::IsWindowVisible(edit));
  drv_.Key(VK_UP);
  drv_.Pump();
  ASSERT_EQ(w->CurrentRow(), 0);
  EXPECT_TRUE(w->ReductionShown());
  // Income tax by hand: the reduction is typed; above what is left of the
  // 30,000 it keeps the stored amount, within it it is saved at once.
  w->OnFunctionKey(VK_F11);
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  EXPECT_TRUE(::IsWindowEnabled(edit));
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r030_reduction", 0.01);
  const std::string before = Scalar("SELECT SHEDT_BonusTaxReductionKin2 FROM SHEDT WHERE SHEDT_ShainID = 1");
  auto type = [&](const char* text) {
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    drv_.Type(text);
    drv_.Key(VK_TAB);
    drv_.Pump();
  };
  type("40000");
  EXPECT_EQ(Scalar("SELECT SHEDT_BonusTaxReductionKin2 FROM SHEDT WHERE SHEDT_ShainID = 1"), before);
  EXPECT_NE(wpcom::Cp932ToUtf8(WmTestDriver::Text(edit).c_str()), "40,000");
  EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(w->m_hWnd, 701));  // Tab goes on to message line 1
  type("1000");
  EXPECT_EQ(Scalar("SELECT SHEDT_BonusTaxReductionKin2 FROM SHEDT WHERE SHEDT_ShainID = 1"), "1000");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, TheSupportBoxAppearsFromAPayDateOfApril2026) {
  struct Case {
    const char* payDate;
    bool shown;
  };
  for (const Case& c : {Case{"'2026-03-10 00:00:00'", false}, Case{"'2026-04-10 00:00:00'", true}}) {
    SCOPED_TRACE(c.payDate);
    db()->Execute(_bstr_t((std::string("UPDATE BCLDT SET BCLDT_BonusDate2 = ") + c.payDate).c_str()));
    ClR030Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    EXPECT_EQ(w->SupportShown() != 0, c.shown);
    EXPECT_FALSE(w->ReductionShown());
    HWND edit = ::GetDlgItem(w->m_hWnd, 704);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::IsWindowVisible(edit) != 0, c.shown);
    if (c.shown) {
      EXPECT_FALSE(::IsWindowEnabled(edit));  // automatic calculation
      w->OnFunctionKey(VK_F11);
      drv_.Pump();
      EXPECT_TRUE(::IsWindowEnabled(edit));
    }
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
}

TEST_F(R030Wnd, AJanuaryBonusAsksForTheDependantsOnceAYear) {
  db()->Execute("UPDATE BCLDT SET BCLDT_BonusDate2 = '2024-01-20 00:00:00'");
  StNT11INFO declared{};
  declared.NenchoYY = 2024;
  wmgen::Text(declared.SankoShainID, "1");
  Put(declared);
  auto count = [&] {
    long n = 0;
    for (const auto& b : drv_.MessageBoxes()) n += Asked(17127) && b.text.find(std::string(ClMsgMgr::FindText(17127)).substr(0, 30)) != std::string::npos;
    return n;
  };
  auto logged = [] {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::string line;
    long n = 0;
    while (std::getline(f, line)) n += line.find("\t4030\t10200\t1") != std::string::npos;
    return n;
  };
  const long before = logged();
  drv_.AnswerMessageBox(IDYES);  // the 2018 spouse notice
  drv_.AnswerMessageBox(IDYES);  // entering the round
  drv_.AnswerMessageBox(IDNO);   // the dependants not checked yet
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(logged(), before + 1);
  drv_.AnswerMessageBox(IDYES);  // entering the round
  drv_.AnswerMessageBox(IDYES);
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 4020 AND DLGIT_Eda = 24004"), "2024");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(count(), 2);  // not asked again this year
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, TwoHundredFiftyThreeItemColumnsOpenAndOneMoreIsRefused) {
  for (long items : {225L, 226L}) {
    SCOPED_TRACE(items);
    // The 28 columns of the system items and totals, and free items of the
    // three kinds.
    db()->Execute("DELETE FROM ITEMT WHERE ITEMT_SysFreeType = 2");
    for (long i = 0; i < items; ++i) {
      const int type = static_cast<int>(i % 3) + 1;
      const char* prefix = type == 1 ? "24" : type == 2 ? "22" : "23";
      char id[24], name[32];
      std::snprintf(id, sizeof id, "%s%03ld", prefix, 101 + i / 3);
      std::snprintf(name, sizeof name, "項目%ld", i);
      Item(id, name, type, 2, type == 1 ? 4 : 1);
    }
    const size_t boxes = drv_.MessageBoxes().size();
    ClR030Wnd* w = Open();
    if (items == 225) {
      ASSERT_NE(w, nullptr) << bonustest::Dtl();
      EXPECT_EQ(w->Proc()->GetColumnCount() + 3, 256);
      ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
      drv_.Pump();
    } else {
      EXPECT_EQ(w, nullptr);
      ASSERT_GT(drv_.MessageBoxes().size(), boxes);
      EXPECT_NE(wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str()).find(wpcom::Cp932ToUtf8("項目数が多すぎます。")),
                std::string::npos);
    }
  }
}

TEST_F(R030Wnd, WithoutARegisteredRoundTheBonusSettingsAreOffered) {
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 0");
    drv_.AnswerMessageBox(answer);
    auto* w = new ClR030Wnd();
    EXPECT_FALSE(w->Create("賞与データ入力（一覧形式）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_));
    EXPECT_TRUE(Asked(17220));
    MSG m{};
    bool posted = false;
    while (::PeekMessage(&m, frame_->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted |= m.wParam == 32840;
    EXPECT_EQ(posted, answer == IDYES);
  }
}

TEST_F(R030Wnd, F4TakesTheAmountsBackFromTheEmployeeMaster) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const long bonus = Visible(w, "22001");
  ASSERT_GE(bonus, 0);
  while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
  drv_.Type("250000");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  ASSERT_EQ(+w->Proc()->GetItemValues(0)[w->VisibleItem(bonus)].Value.int64, 2500000000);
  // No leaves the typed amount; Yes takes the master's 300,000 back.
  drv_.AnswerMessageBox(IDNO);
  w->OnFunctionKey(VK_F4);
  drv_.Pump();
  EXPECT_TRUE(Asked(17208));
  EXPECT_EQ(+w->Proc()->GetItemValues(0)[w->VisibleItem(bonus)].Value.int64, 2500000000);
  drv_.AnswerMessageBox(IDYES);
  w->OnFunctionKey(VK_F4);
  drv_.Pump();
  EXPECT_EQ(+w->Proc()->GetItemValues(0)[w->VisibleItem(bonus)].Value.int64, 3000000000);
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(Bhed("BonusKin", 1), "300000");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, TheRightButtonMenuOffersTheCommandsOfTheModeAndRunsTheChosenOne) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  wmtest::Popups popups;
  popups.choices = {7035, 0};
  WmSetPopupMenuHook(&wmtest::Popups::Hook, &popups);
  POINT at{100, 200};
  for (int i = 0; i < 2; ++i) {
    ::SendMessage(w->m_hWnd, 1148, 0, reinterpret_cast<LPARAM>(&at));
    drv_.Pump();
  }
  WmSetPopupMenuHook(nullptr, nullptr);
  ASSERT_EQ(popups.menus.size(), 2u);
  const std::string premium = w->KeyLocked(1) ? "保険料(&A) grey 7026" : "保険料(&A) 7026";
  const std::vector<std::string> automatic = {premium,          "端数入力(&O) 7027", "再計算(&S) 7028",
                                              "検索(&X) 7029",  "印刷(&P) 7032",     "テキスト(&R) 7033",
                                              "手入力へ(&D) 7035"};
  EXPECT_EQ(popups.menus[0], automatic);
  // The chosen item switched to entry by hand: both halves by hand (mode 1).
  ASSERT_EQ(w->Mode(), 1);
  ASSERT_EQ(popups.menus[1].size(), 9u);
  EXPECT_EQ(popups.menus[1][6], "自動計算へ(&D) 7035");
  const std::string koyo = std::string("雇用計算へ(&K)") + (w->KeyLocked(22) ? " grey" : "") + " 7434";
  const std::string tax = std::string("所得計算へ(&T)") + (w->KeyLocked(23) ? " grey" : "") + " 7435";
  EXPECT_EQ(popups.menus[1][7], koyo);
  EXPECT_EQ(popups.menus[1][8], tax);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, AltLettersLockFocusAndOpenTheOrder) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->Locked(), 0);
  // The framework's route (WM_MENUCHAR) and the keys give the same.
  ::SendMessage(w->m_hWnd, WM_MENUCHAR, 'e', 0);
  drv_.Pump();
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(w->m_hWnd, 701)) << "Alt+E: message line 1";
  // Alt+C: locked and saved at once; the message lines are then closed.
  drv_.Key('C', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->Locked(), 1);
  EXPECT_EQ(Bhed("Lock", 1), "1");
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 701)));
  drv_.Key('V', false, false, true);
  drv_.Pump();
  EXPECT_EQ(::GetFocus(), w->OrderCombo()->m_hWnd) << "Alt+V: the order combo";
  EXPECT_TRUE(w->OrderCombo()->GetDroppedState());
  drv_.Key(VK_ESCAPE);
  drv_.Pump();
  // A letter the window does not have is left to the framework.
  EXPECT_EQ(::SendMessage(w->m_hWnd, WM_MENUCHAR, 'Q', 0) >> 16, 0);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, TheDepartmentOrderSortsTheSameEmployeesAgain) {
  db()->Execute("UPDATE SHEDT SET SHEDT_BumonID = 30 WHERE SHEDT_ShainID = 1");
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  ASSERT_EQ(w->Order(), 0);
  auto order = [&] {
    std::string ids;
    for (long i = 0; i < w->Proc()->GetShainCount(); ++i) ids += std::to_string(w->Proc()->GetShainID(i));
    return ids;
  };
  EXPECT_EQ(order(), "123");
  // Department order chosen in the combo (Alt+V, Down, Enter).
  drv_.Key('V', false, false, true);
  drv_.Pump();
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->Order(), 1);
  EXPECT_EQ(order(), "231");
  EXPECT_EQ(w->CurrentRow(), 0);
  // After a search the employees found stay the only ones.
  const int32_t found[2] = {1, 3};
  const void* rows[2] = {&found[0], &found[1]};
  ASSERT_EQ(w->Proc()->MakeShainList(rows, 2), 0);
  ASSERT_EQ(w->Proc()->SortStaffIdx(0), 0);
  EXPECT_EQ(order(), "13");
  ASSERT_EQ(w->Proc()->SortStaffIdx(1), 0);
  EXPECT_EQ(order(), "31");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, CopyAndPasteFromTheFrameReachTheFocusedLine) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  HWND line1 = ::GetDlgItem(w->m_hWnd, 701), line2 = ::GetDlgItem(w->m_hWnd, 702);
  ASSERT_TRUE(line1 && line2);
  ::SetFocus(line1);
  drv_.Type("ABC");
  ::SendMessage(line1, EM_SETSEL, 0, -1);
  ::SendMessage(w->m_hWnd, 1385, 0, 0);  // cut
  drv_.Pump();
  char text[64] = "";
  ::GetWindowText(line1, text, sizeof text);
  EXPECT_STREQ(text, "");
  ::SetFocus(line2);
  ::SendMessage(w->m_hWnd, 1386, 0, 0);  // paste
  drv_.Pump();
  ::GetWindowText(line2, text, sizeof text);
  EXPECT_STREQ(text, "ABC");
  ::SendMessage(w->m_hWnd, 1387, 0, 0);  // undo
  ::GetWindowText(line2, text, sizeof text);
  EXPECT_STREQ(text, "");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

TEST_F(R030Wnd, TheTitleBarCarriesTheWindowsTextAndFollowsTheSetting) {
  for (int shown : {1, 0}) {
    SCOPED_TRACE(shown);
    ClKankyoMgr::Instance()->SetDispTitleBar(shown);
    ClR030Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    ClTitleBarEx* bar = w->TitleBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(bar->m_hWnd), 1127);
    EXPECT_STREQ(bar->Text(), "賞与データ入力（一覧形式）");
    EXPECT_EQ(::IsWindowVisible(bar->m_hWnd) != 0, shown == 1);
    // The header band starts below the bar only while it is shown.
    RECT combo{}, title{};
    ::GetWindowRect(w->OrderCombo()->m_hWnd, &combo);
    ::GetWindowRect(bar->m_hWnd, &title);
    if (shown) EXPECT_GE(combo.top, title.bottom);
    ::SetWindowText(w->m_hWnd, "賞与データ入力（一覧形式） 2回目");
    EXPECT_STREQ(bar->Text(), "賞与データ入力（一覧形式） 2回目");
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  ClKankyoMgr::Instance()->SetDispTitleBar(1);
}

TEST_F(R030Wnd, LosingTheFrontToThisProgramsOwnWindowSavesNothing) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  const long bonus = Visible(w, "22001");
  ASSERT_GE(bonus, 0);
  while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
  drv_.Type("250000");
  // The frame stays in front: the check is put off and then given up,
  // and the typed amount is still open in the cell.
  ::SendMessage(w->m_hWnd, WM_NCACTIVATE, FALSE, 0);
  drv_.Pump();
  EXPECT_EQ(Bhed("BonusKin", 1), "300000");
  EXPECT_TRUE(w->EditorOpen());
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  EXPECT_EQ(Bhed("BonusKin", 1), "250000") << "closing saves it";
}

TEST_F(R030Wnd, UnlockingAsksAQuestionThatCanBeAnsweredYes) {
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  drv_.Key(VK_DOWN), drv_.Pump();
  drv_.Key(VK_DOWN), drv_.Pump();
  ASSERT_EQ(w->CurrentRow(), 2);
  ASSERT_EQ(w->Locked(), 1);
  // No keeps the lock; Yes takes it off and saves at once.
  for (int answer : {IDNO, IDYES}) {
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(answer);
    drv_.Key('C', false, false, true);
    drv_.Pump();
    ASSERT_GT(drv_.MessageBoxes().size(), boxes);
    EXPECT_EQ(drv_.MessageBoxes()[boxes].type & 0xF, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(Asked(17215));
    EXPECT_EQ(w->Locked(), answer == IDYES ? 0 : 1);
  }
  EXPECT_EQ(Bhed("Lock", 3), "0");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

// Manual input switched on by F11 is saved at once in the mode the
// master's manual switches make of it: income tax typed in the master
// gives 3, stored with the switch, not only at a later save.
TEST_F(R030Wnd, ManualInputIsSavedInTheModeTheMastersSwitchesMake) {
  ASSERT_EQ(wmtest::RawSql("UPDATE SHEDT SET SHEDT_IncomeTaxTenyuryoku = 1 WHERE SHEDT_ShainID = 1"), 0) << bonustest::Dtl();
  ClR030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  w->OnFunctionKey(VK_F11);
  drv_.Pump();
  EXPECT_EQ(w->Mode(), 3);
  EXPECT_EQ(Bhed("TenyuryokuMode", 1), "3");
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
  EXPECT_EQ(Bhed("TenyuryokuMode", 1), "3");
}

// Walking the rows and closing, nothing typed, leaves every stored row of
// the round byte for byte (a first walk stores the round as calculated);
// a typed cell then changes its employee's rows only. Headers without a
// creation date, as a conversion leaves them, are stored ones: no second
// insert, no error.
TEST_F(R030Wnd, WalkingWritesNothingAndATypedCellOnlyItsEmployee) {
  auto walk = [&](const std::function<void(ClR030Wnd*)>& edit) {
    ClR030Wnd* w = Open();
    ASSERT_NE(w, nullptr) << bonustest::Dtl();
    const HWND hwnd = w->m_hWnd;  // the window deletes itself on closing
    const size_t shown = drv_.MessageBoxes().size();
    if (edit) edit(w);
    for (int i = 0; i < 2; ++i) drv_.Key(VK_DOWN), drv_.Pump();
    drv_.Key(VK_UP), drv_.Pump();
    drv_.Key(VK_F12), drv_.Pump();
    EXPECT_FALSE(::IsWindow(hwnd)) << "F12 left the window open";
    const auto& boxes = drv_.MessageBoxes();
    for (size_t i = shown; i < boxes.size(); ++i)
      EXPECT_EQ(boxes[i].text.find("データベース"), std::string::npos) << wpcom::Cp932ToUtf8(boxes[i].text.c_str());
  };
  ASSERT_NO_FATAL_FAILURE(walk({}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_EQ(wmtest::RawSql("UPDATE BHEDT SET BHEDT_CreateYMD = NULL"), 0) << bonustest::Dtl();
  auto bytes = [&] {
    std::vector<std::string> v;
    for (long e = 1; e <= 3; ++e) v.push_back(StoredBonusBytes(202402, e));
    return v;
  };
  const std::vector<std::string> before = bytes();
  ASSERT_NO_FATAL_FAILURE(walk({}));
  std::vector<std::string> after = bytes();
  for (long e = 1; e <= 3; ++e) EXPECT_TRUE(after[e - 1] == before[e - 1]) << "employee " << e << " written by a walk";
  ASSERT_NO_FATAL_FAILURE(walk([&](ClR030Wnd* w) {
    const long bonus = Visible(w, "22001");
    ASSERT_GE(bonus, 0);
    while (w->CurrentItem() < bonus) drv_.Key(VK_RIGHT), drv_.Pump();
    drv_.Type("321000");
    drv_.Key(VK_RETURN);
    drv_.Pump();
  }));
  EXPECT_EQ(Bhed("BonusKin", 1), "321000");
  EXPECT_EQ(Count("BHEDT"), 3);
  after = bytes();
  for (long e = 2; e <= 3; ++e) EXPECT_TRUE(after[e - 1] == before[e - 1]) << "employee " << e << " not edited written";
}

}  // namespace
