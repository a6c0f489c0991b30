// The distribution screen 9349 on a generated month: on the shipped
// service (the log-in says plainly it cannot connect, the local work goes
// on) and on a scripted one (the statuses of the grid).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ClFileMgr.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070EtsuranJoukyouD.h"
#include "ClT070SelectD.h"
#include "ClT070Wnd.h"
#include "ClT070YoyakuichiranDlg.h"
#include "ClTGrid.h"
#include "ClVARNELEDMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "t070/res/T070_res.h"
#include "win/codepage.h"
#include "win/dataroot.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_pdfcheck.h"
#include "wm_tablerows.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"
#include "wm_varneled_fake.h"
#include "wmgen.h"
#include "wm_printlink.h"

namespace t070wnd {

class T070Wnd : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T070W");
    (void)app;
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    ASSERT_NO_FATAL_FAILURE(wmtest::CopyModelRows(conn_[0], "KGENT"));
    OpenGenericReader();
    CConvYmd::InstallGenericEraTable();
    CConvYmd::LoadGengoList();
    wmgen::Settings settings;
    settings.employees = 6;
    settings.firstMonth = 202504;
    settings.lastMonth = 202507;
    settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
    // The month is closed (the slips list the locked headers), and everyone
    // has a mail address but the last employee.
    ASSERT_EQ(conn_[1]->Execute("UPDATE PHEDT SET PHEDT_PayLock = 1 WHERE PHEDT_PayYM = 202504"), S_OK);
    ASSERT_EQ(conn_[1]->Execute("UPDATE BHEDT SET BHEDT_Lock = 1"), S_OK);
    const auto heads = wmtest::TableRows<StPHEDINFO>(conn_[1], "PHED", " WHERE PHEDT_PayYM = 202504");
    ASSERT_FALSE(heads.empty());
    group_ = heads.front().GroupID;
    for (const auto& h : heads)
      if (h.GroupID == group_) ids_.push_back(h.ShainID);
    std::sort(ids_.begin(), ids_.end());
    // Everyone has a mail address but the group's last employee.
    ASSERT_EQ(conn_[1]->Execute("UPDATE SHEDT SET SHEDT_MailAddress = 'staff' || SHEDT_ShainID || '@example.jp'"), S_OK);
    ASSERT_EQ(conn_[1]->Execute(("UPDATE SHEDT SET SHEDT_MailAddress = '' WHERE SHEDT_ShainID = " +
                                 std::to_string(ids_.back())).c_str()),
              S_OK);
    ClGyomuMgr::Instance()->SetPayYMD(group_, 202504, 20250425);
    ClGyomuMgr::Instance()->SetNowYM(202504, 202504);
    std::filesystem::create_directories(root_ / "fakebin");
    opened_ = (root_ / "opened.txt").string();
    const std::string opener = (root_ / "fakebin" / "xdg-open").string();
    FILE* f = std::fopen(opener.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n", opened_.c_str());
    std::fclose(f);
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((root_ / "fakebin").string() + ":" + oldPath_).c_str(), 1);
    ClVARNELEDMgr::Release();
    frame_ = new CFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 760));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    ClVARNELEDMgr::Release();
    ClVARNELEDMgr::SetServiceFactory({});
    fakes_.Drop();
    if (!oldPath_.empty()) setenv("PATH", oldPath_.c_str(), 1);
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    CConvYmd::SetGengoTable({});
    CConvYmd::ReleaseGengoList();
    if (ClPrnMgr* m = ClPrnMgr::Instance()) {
      m->PDFSplits().clear();
      m->Release();
    }
    TwoDbTest::TearDown();
  }
  // The next Init binds this fake.
  FakeDistribution* UseFake() { return fakes_.Use(); }
  // A distribution now of kind `kind`: with `again` the sent ones are
  // checked again (F3) and 上書き is answered Yes; `done` runs while the
  // screen is still open (the fake goes with it).
  void DistributeNow(int kind, bool again, const std::function<void()>& done) {
    Run(kind, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
               [&](ClT070Wnd&, HWND) {
                 if (again) {
                   drv_.Key(VK_F3);
                   drv_.AnswerMessageBox(IDYES);  // 27607
                 }
                 drv_.Key(VK_F12);
               },
               [&](ClT070Wnd&, HWND) {
                 HWND method = GetActiveWindow();
                 drv_.AnswerMessageBox(IDYES);
                 drv_.AnswerMessageBox(IDOK);
                 drv_.Click(GetDlgItem(method, IDC_T070C_SET));
               },
               [&](ClT070Wnd&, HWND) {
                 done();
                 drv_.AnswerMessageBox(IDYES);
                 drv_.Key(VK_ESCAPE);
               }});
  }
  // The next Init's fake of the linked company 4711, on which the employees
  // `ids` can receive slips under their master's names.
  FakeDistribution* LinkedFake(const std::vector<long>& ids) {
    FakeDistribution* fake = UseFake();
    fake->keepsFiles = true;
    EXPECT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, "4711", 1), 0);
    StCOMPINFO comp{};
    EXPECT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
    fake->companyName = comp.CompanyName;
    fake->serverTime = "2025/04/20 10:00:00";
    const auto staff = wmtest::TableRows<StSHEDINFO>(conn_[1], "SHED", "");
    std::vector<DistUserRow> users;
    for (long id : ids) {
      DistUserRow u;
      u.shainId = id;
      for (const auto& m : staff)
        if (m.ShainID == id) u.name = m.Name;
      u.state = 2;
      u.mailNo = 2;
      u.mail = "staff" + std::to_string(id) + "@example.jp";
      users.push_back(u);
    }
    fake->users = users;
    return fake;
  }
  INT_PTR Run(int kind, std::vector<std::function<void(ClT070Wnd&, HWND)>> steps) {
    ClT070Wnd dlg(frame_, kind);
    for (auto& step : steps) drv_.OnIdle([step, &dlg] { step(dlg, dlg.GetSafeHwnd()); });
    return dlg.DoModal();
  }
  std::vector<std::string> Boxes(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < drv_.MessageBoxes().size(); ++i) out.push_back(drv_.MessageBoxes()[i].text);
    return out;
  }
  static std::string U8(const std::string& s) { return wp::Cp932ToUtf8(s); }
  static bool Enabled(HWND d, UINT id) { return IsWindowEnabled(GetDlgItem(d, static_cast<int>(id))) != 0; }
  std::string Cell(ClT070Wnd& w, long row, long col) { return w.Grid().GetCellText(row, col); }
  long group_ = 0;
  std::vector<long> ids_;
  std::string opened_, oldPath_;
  CFrameWnd* frame_ = nullptr;
  FakeDistributionSlot fakes_;
  WmTestDriver drv_;
};

// The file names a clerk's system cannot hold, the spaces of a name and the
// reservation's list number.
TEST(T070WndText, FileNamesSpacesAndTheReservationKey) {
  const struct {
    const char* in;
    const char* out;
  } names[] = {
      {"000001 給与明細 (20250425).pdf", "000001 給与明細 (20250425).pdf"},
      {"a/b:c", "a／b：c"},
      {"\\*?\"<>|#{}%&~", "￥＊？”＜＞｜＃｛｝％＆～"},
      // The trail byte of 表 is a backslash: the character stays whole.
      {"表示/", "表示／"},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(std::string(ClT070Wnd::FileNameText(c.in).GetString()), c.out);
  }
  CString name = "山田　太郎 様";
  ClT070Wnd::DeleteStrSpace(name);
  EXPECT_EQ(std::string(name.GetString()), "山田太郎様");
  const COleDateTime at(2024, 2, 29, 21, 0, 0), made(2024, 2, 28, 23, 59, 58);
  EXPECT_EQ(std::string(ClT070Wnd::ReservationKey(at, made, 1).GetString()), "2024022921202402282359581");
  EXPECT_EQ(ClT070Wnd::ReservationKey(at, made, 2).GetLength(), 25);
}

// On the shipped service the log-in says plainly the service cannot be
// reached and the screen stays: the grid lists the month's employees
// (unknown without the service, none checked; the one without an address
// cannot be checked), Space checks a row, the preview writes that slip
// alone into a folder of the owner's and opens it; F12 goes no further
// than the service's text and writes no file; Esc asks 27612, Yes closes
// and the preview folder goes.
TEST_F(T070Wnd, OnTheShippedServiceTheLocalWorkGoesOn) {
  const size_t from = drv_.MessageBoxes().size();
  std::string preview;
  const long rows = static_cast<long>(ids_.size());
  ASSERT_GT(rows, 2);
  drv_.AnswerMessageBox(IDOK);
  const INT_PTR r = Run(0, {[&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(w.IsLoggedIn(), 0);
                              EXPECT_EQ(w.GetLayout(), 1);
                              EXPECT_EQ(std::string(w.GetDocFileName().GetString()), "給与明細 (20250425).pdf");
                              ASSERT_EQ(static_cast<long>(ClPrnMgr::Instance()->PDFSplits().size()), rows);
                              EXPECT_EQ(Cell(w, 0, 2), "未確認");
                              EXPECT_EQ(Cell(w, rows - 1, 2), "配信先なし");
                              for (long i = 0; i < rows; ++i) EXPECT_EQ(Cell(w, i, 0), "0") << i;
                              EXPECT_EQ(w.GetSelectableCount(), rows - 1);
                              char file[64];
                              std::snprintf(file, sizeof file, "%06ld 給与明細 (20250425).pdf", ids_[0]);
                              EXPECT_EQ(Cell(w, 0, 3), file);
                              EXPECT_FALSE(Enabled(d, IDC_T070W_SEND));
                              EXPECT_FALSE(Enabled(d, IDC_T070W_PREVIEW));
                              EXPECT_TRUE(Enabled(d, IDC_T070W_ALL));
                              EXPECT_FALSE(Enabled(d, IDC_T070W_RESERVATIONS));
                              wmtest::ExpectSnapshot(d, "tools", "t070wnd_pay", 0.01);
                              w.Grid().SetFocus();
                              w.Grid().SetCurRow(rows - 1);
                              drv_.Key(VK_SPACE);
                            },
                            [&](ClT070Wnd& w, HWND) {
                              // The row without an address says why it stays unchecked.
                              EXPECT_EQ(Cell(w, rows - 1, 0), "0");
                              w.Grid().SetCurRow(0);
                              drv_.Key(VK_SPACE);
                            },
                            [&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(Cell(w, 0, 0), "1");
                              EXPECT_TRUE(Enabled(d, IDC_T070W_SEND));
                              EXPECT_TRUE(Enabled(d, IDC_T070W_PREVIEW));
                              drv_.Click(GetDlgItem(d, IDC_T070W_PREVIEW));
                            },
                            [&](ClT070Wnd& w, HWND) {
                              preview = wp::ToHostPath(w.GetPreviewPath().GetString());
                              // One page, the checked employee's, unprotected.
                              EXPECT_EQ(wmpdf::Pages(preview), 1);
                              const std::string text = wmpdf::Text(preview).text;
                              // The name in its two halves; the net pay as stored.
                              std::string who = ClPrnMgr::Instance()->PDFSplits().front().szName;
                              who = U8(who.substr(0, who.find("　")));
                              EXPECT_NE(text.find(who), std::string::npos) << who << "\n" << text;
                              const auto head = wmtest::TableRows<StPHEDINFO>(
                                  conn_[1], "PHED", " WHERE PHEDT_PayYM = 202504 AND PHEDT_ShainID = " + std::to_string(ids_[0]));
                              ASSERT_EQ(head.size(), 1u);
                              const long long net = head[0].KojogoShikyuKin / 10000;
                              ASSERT_GT(net, 1000);
                              char netText[32];
                              std::snprintf(netText, sizeof netText, "%lld,%03lld", net / 1000, net % 1000);
                              const size_t label = text.find(U8("差引支給額"));
                              ASSERT_NE(label, std::string::npos) << text;
                              EXPECT_EQ(text.find(netText, label), text.find_first_not_of(" \r\n", text.find('\n', label)))
                                  << netText << "\n" << text;
                              std::string other = std::next(ClPrnMgr::Instance()->PDFSplits().begin())->szName;
                              other = U8(other.substr(0, other.find("　")));
                              EXPECT_EQ(text.find(other), std::string::npos) << other;
                              drv_.AnswerMessageBox(IDOK);
                              drv_.Key(VK_F12);
                            },
                            [&](ClT070Wnd&, HWND) {
                              drv_.AnswerMessageBox(IDYES);
                              drv_.Key(VK_ESCAPE);
                            }});
  EXPECT_EQ(r, IDCANCEL);
  // The service's text once at the opening, and again for F12.
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 4u);
  const std::string notThere = "電子配信サービスはこの環境では利用できません。";
  EXPECT_NE(boxes[0].find(notThere), std::string::npos) << U8(boxes[0]);
  EXPECT_EQ(boxes[1].rfind("配信先なしの社員は、電子配信を行うことができません。", 0), 0u) << U8(boxes[1]);
  EXPECT_NE(boxes[2].find(notThere), std::string::npos) << U8(boxes[2]);
  EXPECT_EQ(boxes[3], "処理を終了しますがよろしいですか？");
  // The preview was opened, and it went with the screen; F12 wrote nothing.
  ASSERT_FALSE(preview.empty());
  std::FILE* f = std::fopen(opened_.c_str(), "r");
  ASSERT_TRUE(f) << "the preview was not opened";
  char buf[600] = {};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf), preview + "\n");
  EXPECT_FALSE(std::filesystem::exists(preview));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(preview).parent_path()));
  CString docs;
  ASSERT_EQ(ClFileMgr::Instance()->GetMyDocKvrPath(docs), 1);
  EXPECT_FALSE(std::filesystem::exists(wp::ToHostPath((docs + "pdf").GetString())));
  EXPECT_EQ(ClPrnMgr::Instance()->PDFSplits().size(), 0u);
}

// On a scripted service with the company linked: an employee whose user
// can receive slips is checked and "未配信", one with this period's file in
// the cabinet "配信済み", one whose file is reserved for later
// "配信予約済み", one whose registered address differs from the master's
// "未認証", one without a user "未認証", the one without an address
// "配信先なし". Select all leaves the unauthenticated alone; clear all
// disables the distribution.
TEST_F(T070Wnd, StatusesFromTheServicesUsersAndCabinet) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, "4711", 1), 0);
  StCOMPINFO comp{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
  fake->companyName = comp.CompanyName;
  fake->serverTime = "2025/04/20 10:00:00";
  ASSERT_GE(ids_.size(), 5u);
  std::vector<DistUserRow> users;
  for (size_t i = 0; i < 4; ++i) {
    DistUserRow u;
    u.shainId = ids_[i];
    u.state = 2;
    u.mailNo = 2;
    u.mail = "staff" + std::to_string(ids_[i]) + "@example.jp";
    if (i == 3) u.mail = "old@example.jp";
    users.push_back(u);
  }
  fake->users = users;
  DistFileRow sent, reserved;
  sent.employeeCode = ids_[1];
  reserved.employeeCode = ids_[2];
  reserved.reservationKey = "2025042521202504201000000";
  fake->files = std::vector<DistFileRow>{sent, reserved};
  const long n = static_cast<long>(ids_.size());
  const size_t from = drv_.MessageBoxes().size();
  const INT_PTR r = Run(0, {[&](ClT070Wnd&, HWND) {
                              // The processing choice comes first; its distribution goes on.
                              drv_.Key(VK_RETURN);
                            },
                            [&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(w.IsLoggedIn(), 1);
                              ASSERT_EQ(static_cast<long>(ClPrnMgr::Instance()->PDFSplits().size()), n);
                              EXPECT_EQ(Cell(w, 0, 2), "未配信");
                              EXPECT_EQ(Cell(w, 0, 0), "1");
                              EXPECT_EQ(Cell(w, 1, 2), "配信済み");
                              EXPECT_EQ(Cell(w, 1, 0), "0");
                              EXPECT_EQ(Cell(w, 2, 2), "配信予約済み");
                              EXPECT_EQ(Cell(w, 3, 2), "未認証");
                              EXPECT_EQ(Cell(w, 4, 2), n > 5 ? "未認証" : "配信先なし");
                              EXPECT_EQ(Cell(w, n - 1, 2), "配信先なし");
                              EXPECT_EQ(w.GetSelectableCount(), 3);
                              EXPECT_TRUE(Enabled(d, IDC_T070W_SEND));
                              w.Grid().SetFocus();
                              drv_.Key(VK_F3);
                            },
                            [&](ClT070Wnd& w, HWND) {
                              EXPECT_EQ(Cell(w, 1, 0), "1");
                              EXPECT_EQ(Cell(w, 2, 0), "1");
                              EXPECT_EQ(Cell(w, 3, 0), "0");
                              EXPECT_EQ(Cell(w, n - 1, 0), "0");
                              drv_.Key(VK_F4);
                            },
                            [&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(Cell(w, 0, 0), "0");
                              EXPECT_FALSE(Enabled(d, IDC_T070W_SEND));
                              drv_.AnswerMessageBox(IDYES);
                              drv_.Key(VK_ESCAPE);
                            }});
  EXPECT_EQ(r, IDCANCEL);
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 1u) << U8(boxes[0]);
  EXPECT_EQ(boxes[0], "処理を終了しますがよろしいですか？");
}


// Every kind opens, closes and opens again on the shipped service, each
// time saying the service cannot be reached; the bonus and year-end kinds
// show their period labels and the withholding slip's plain paper.
TEST_F(T070Wnd, EachKindOpensClosesAndOpensAgain) {
  for (int round = 0; round < 2; ++round)
    for (int kind : {1, 2, 0}) {
      SCOPED_TRACE(kind);
      const size_t from = drv_.MessageBoxes().size();
      drv_.AnswerMessageBox(IDOK);
      const INT_PTR r = Run(kind, {[&](ClT070Wnd& w, HWND d) {
                                     EXPECT_EQ(w.GetKind(), kind);
                                     char label[64] = {};
                                     GetDlgItemText(d, IDC_T070W_PERIOD_L, label, sizeof label);
                                     const char* want[3] = {"処理年月(&D)", "処理年回(&D)", "年調年度(&D)"};
                                     EXPECT_STREQ(label, want[kind]);
                                     if (round == 0 && kind != 0)
                                       wmtest::ExpectSnapshot(d, "tools", kind == 1 ? "t070wnd_bonus" : "t070wnd_yearend", 0.01);
                                     if (kind == 2) {
                                       GetDlgItemText(d, IDC_T070W_LAYOUT, label, sizeof label);
                                       EXPECT_STREQ(label, "白紙用紙");
                                       EXPECT_FALSE(Enabled(d, IDC_T070W_CHOOSE));
                                       EXPECT_FALSE(Enabled(d, IDC_T070W_GROUP));
                                     }
                                     drv_.AnswerMessageBox(IDYES);
                                     drv_.Key(VK_ESCAPE);
                                   }});
      EXPECT_EQ(r, IDCANCEL);
      // The service's text once for the opening, then the question of Esc.
      const auto boxes = Boxes(from);
      ASSERT_EQ(boxes.size(), 2u);
      EXPECT_NE(boxes[0].find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(boxes[0]);
      EXPECT_EQ(boxes[1], "処理を終了しますがよろしいですか？");
    }
}


// The slip type chosen in its list by the clerk's keys (Enter opens it,
// Down, Enter takes the item): the period list becomes the bonus rounds and
// the documents and every row's file are named for the chosen round; back
// on 給与明細 the months and the month's names come back. The service's
// text came once, at the opening.
TEST_F(T070Wnd, SwitchingTheSlipTypeRenamesThePeriodsAndTheFiles) {
  const size_t from = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDOK);
  auto choose = [&](HWND d, int down) {
    ::SetFocus(GetDlgItem(d, IDC_T070W_KIND));
    drv_.Key(VK_RETURN);
    for (int i = 0; i < down; ++i) drv_.Key(down > 0 ? VK_DOWN : VK_UP);
    drv_.Key(VK_RETURN);
  };
  auto firstPeriod = [&](HWND d) {
    char text[128] = {};
    SendDlgItemMessage(d, IDC_T070W_PERIOD, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  std::string bonusDoc;
  const INT_PTR r = Run(0, {[&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(std::string(w.GetDocFileName().GetString()), "給与明細 (20250425).pdf");
                              EXPECT_NE(firstPeriod(d).find("月給与"), std::string::npos) << U8(firstPeriod(d));
                              choose(d, 1);
                            },
                            [&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(w.GetKind(), 1);
                              EXPECT_NE(firstPeriod(d).find("回賞与"), std::string::npos) << U8(firstPeriod(d));
                              bonusDoc = w.GetDocFileName().GetString();
                              EXPECT_EQ(bonusDoc.rfind("賞与明細 (2025", 0), 0u) << U8(bonusDoc);
                              ASSERT_FALSE(ClPrnMgr::Instance()->PDFSplits().empty());
                              const std::string base = bonusDoc.substr(0, bonusDoc.rfind('.'));
                              EXPECT_EQ(Cell(w, 0, 3), std::string(ClPrnMgr::Instance()->PDFSplits().front().szCode) + " " +
                                                           base + ".pdf");
                              ::SetFocus(GetDlgItem(d, IDC_T070W_KIND));
                              drv_.Key(VK_RETURN);
                              drv_.Key(VK_UP);
                              drv_.Key(VK_RETURN);
                            },
                            [&](ClT070Wnd& w, HWND d) {
                              EXPECT_EQ(w.GetKind(), 0);
                              EXPECT_NE(firstPeriod(d).find("月給与"), std::string::npos) << U8(firstPeriod(d));
                              EXPECT_EQ(std::string(w.GetDocFileName().GetString()), "給与明細 (20250425).pdf");
                              char file[64];
                              std::snprintf(file, sizeof file, "%06ld 給与明細 (20250425).pdf", ids_[0]);
                              EXPECT_EQ(Cell(w, 0, 3), file);
                              drv_.AnswerMessageBox(IDYES);
                              drv_.Key(VK_ESCAPE);
                            }});
  EXPECT_EQ(r, IDCANCEL);
  const auto boxes = Boxes(from);
  int told = 0;
  for (const std::string& b : boxes) told += b.find("電子配信サービスはこの環境では利用できません。") != std::string::npos;
  EXPECT_EQ(told, 1) << "the service's text at the opening";
}

// A whole distribution of three employees on a scripted service, with the
// password box checked: each file the service takes opens only with its
// own employee's service password, each employee is mailed, 27627 says it
// is done and the work folder is empty. Then the second upload fails: the
// first employee's file went up and is mailed, the rest is not, no
// completion is reported, and no file stays behind.
TEST_F(T070Wnd, AWholeDistributionAndOneWhoseSecondUploadFails) {
  ReiwaEras eras;
  const auto staff = wmtest::TableRows<StSHEDINFO>(conn_[1], "SHED", "");
  auto nameOf = [&](long id) {
    for (const auto& m : staff)
      if (m.ShainID == id) return std::string(m.Name);
    return std::string();
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    FakeDistribution* fake = UseFake();
    fake->keepsFiles = true;  // the mails go to those whose file the cabinet holds
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, "4711", 1), 0);
    StCOMPINFO comp{};
    ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
    fake->companyName = comp.CompanyName;
    fake->serverTime = "2025/04/20 10:00:00";
    std::vector<DistUserRow> users;
    for (size_t i = 0; i < 3; ++i) {
      DistUserRow u;
      u.shainId = ids_[i];
      u.name = nameOf(ids_[i]);
      u.state = 2;
      u.mailNo = 2;
      u.mail = "staff" + std::to_string(ids_[i]) + "@example.jp";
      u.pdfPassword = "pw-" + std::to_string(i + 1);
      users.push_back(u);
    }
    fake->users = users;
    if (round == 1) {
      fake->script["UploadFile"].push_back({"1|"});
      fake->script["UploadFile"].push_back({"100|キャビネットに保存できませんでした。"});
    }
    std::vector<std::string> uploads;
    std::vector<std::string> calls;
    const size_t from = drv_.MessageBoxes().size();
    const INT_PTR r = Run(0, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
                              [&](ClT070Wnd& w, HWND d) {
                                EXPECT_EQ(Cell(w, 0, 0), "1");
                                EXPECT_EQ(Cell(w, 2, 0), "1");
                                EXPECT_EQ(Cell(w, 3, 0), "0");
                                CheckDlgButton(d, IDC_T070W_PASSWORD, BST_CHECKED);
                                drv_.Key(VK_F12);
                              },
                              [&](ClT070Wnd&, HWND) {
                                // The method: now.
                                HWND method = GetActiveWindow();
                                EXPECT_TRUE(IsDlgButtonChecked(method, 9440));
                                drv_.AnswerMessageBox(IDYES);
                                drv_.AnswerMessageBox(IDOK);
                                drv_.Click(GetDlgItem(method, IDC_T070C_SET));
                              },
                              [&](ClT070Wnd&, HWND) {
                                // The fake goes with the manager when the screen closes.
                                uploads = fake->uploads;
                                calls = fake->calls;
                                drv_.AnswerMessageBox(IDYES);
                                drv_.Key(VK_ESCAPE);
                              }});
    EXPECT_EQ(r, IDCANCEL);
    const auto boxes = Boxes(from);
    std::string shown;
    for (const auto& b : boxes) shown += U8(b) + "\n";
    const bool completed = shown.find(U8("電子配信が完了しました。")) != std::string::npos;
    EXPECT_EQ(completed, round == 0) << shown;
    EXPECT_NE(shown.find(U8("電子配信を開始します。")), std::string::npos) << shown;
    if (round == 1) EXPECT_NE(shown.find(U8("キャビネットに保存できませんでした。")), std::string::npos) << shown;
    CString docs;
    ASSERT_EQ(ClFileMgr::Instance()->GetMyDocKvrPath(docs), 1);
    const std::string work = wp::ToHostPath((docs + "pdf\\Cabinet").GetString());
    EXPECT_TRUE(!std::filesystem::exists(work) || std::filesystem::is_empty(work)) << work;
    ASSERT_EQ(uploads.size(), round == 0 ? 3u : 1u);
    for (size_t i = 0; i < uploads.size(); ++i) {
      const std::string file = (root_ / ("up" + std::to_string(round) + std::to_string(i) + ".pdf")).string();
      FILE* f = std::fopen(file.c_str(), "wb");
      ASSERT_TRUE(f);
      std::fwrite(uploads[i].data(), 1, uploads[i].size(), f);
      std::fclose(f);
      EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(file)).status, 0) << i;
      for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(wmpdf::Pages(file, "pw-" + std::to_string(j + 1)), i == j ? 1 : -1) << i << " " << j;
    }
    const long mails = static_cast<long>(std::count(calls.begin(), calls.end(), "SendNoticeMail"));
    EXPECT_EQ(mails, round == 0 ? 3 : 1);
  }
}


// Files to be protected, one of whose employees has no password at the
// service: 27642 names him first (code and name); No stops before anything is made, Yes
// sends his file unprotected and his mail says so, the others' files and
// mails stay protected.
TEST_F(T070Wnd, AFileWithoutItsPasswordGoesOnlyOnTheClerksWord) {
  ReiwaEras eras;
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    FakeDistribution* fake = LinkedFake({ids_[0], ids_[1], ids_[2]});
    ASSERT_TRUE(fake->users.has_value());
    for (size_t i = 0; i < 3; ++i) (*fake->users)[i].pdfPassword = i == 1 ? "" : "pw-" + std::to_string(i + 1);
    std::vector<std::string> uploads, mails;
    const size_t from = drv_.MessageBoxes().size();
    Run(0, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
            [&](ClT070Wnd&, HWND d) {
              CheckDlgButton(d, IDC_T070W_PASSWORD, BST_CHECKED);
              drv_.AnswerMessageBox(yes ? IDYES : IDNO);  // 27642
              drv_.Key(VK_F12);
            },
            [&](ClT070Wnd&, HWND) {
              if (yes) {
                HWND method = GetActiveWindow();
                drv_.AnswerMessageBox(IDYES);
                drv_.AnswerMessageBox(IDOK);
                drv_.Click(GetDlgItem(method, IDC_T070C_SET));
              }
            },
            [&](ClT070Wnd&, HWND) {
              uploads = fake->uploads;
              mails = fake->noticeMails;
              drv_.AnswerMessageBox(IDYES);
              drv_.Key(VK_ESCAPE);
            }});
    std::string shown;
    for (const auto& b : Boxes(from)) shown += U8(b) + "\n";
    EXPECT_NE(shown.find(U8("配信ファイルのパスワードが電子配信に登録されていない社員がいます。")), std::string::npos)
        << shown;
    char code[16];
    std::snprintf(code, sizeof code, "%06ld", ids_[1]);
    EXPECT_NE(shown.find(U8(std::string("　") + code + "　")), std::string::npos) << shown;
    if (!yes) {
      EXPECT_TRUE(uploads.empty());
      EXPECT_EQ(shown.find(U8("電子配信が完了しました。")), std::string::npos) << shown;
      continue;
    }
    EXPECT_NE(shown.find(U8("電子配信が完了しました。")), std::string::npos) << shown;
    ASSERT_EQ(uploads.size(), 3u);
    for (size_t i = 0; i < uploads.size(); ++i) {
      const std::string file = (root_ / ("bare" + std::to_string(i) + ".pdf")).string();
      std::ofstream(file, std::ios::binary) << uploads[i];
      // qpdf: 0 when a password is needed, 2 when the file is open.
      EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(file)).status, i == 1 ? 2 : 0) << i;
    }
    EXPECT_EQ(mails, (std::vector<std::string>{std::to_string(ids_[0]) + ",1", std::to_string(ids_[1]) + ",0",
                                               std::to_string(ids_[2]) + ",1"}));
  }
}

// A title and payment date that the detail settings stored for April
// belong to April: choosing March clears them from the stored print
// settings, and March's slips carry March's own title.
TEST_F(T070Wnd, LeavingAPeriodClearsWhatItsDetailSettingsStored) {
  ReiwaEras eras;
  LinkedFake({});
  for (int32_t type : {1, 4}) {
    StPRIFINFO row{};
    row.Kbn = type;
    std::snprintf(row.Title, sizeof row.Title, "%s", "令和 7年 4月給与（特別）");
    row.SikyuYMD = 45772;  // 2025-04-25
    ASSERT_GE(ClTblAcr::Instance()->InsertPrifInfo(&row, 1), 0);
  }
  std::string before, after;
  Run(0, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
          [&](ClT070Wnd& w, HWND d) {
            before = w.GetSlipOutput().strTitle.GetString();
            SendDlgItemMessage(d, IDC_T070W_PERIOD, CB_SETCURSEL, 1, 0);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T070W_PERIOD, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_T070W_PERIOD)));
            after = w.GetSlipOutput().strTitle.GetString();
            drv_.AnswerMessageBox(IDYES);
            drv_.Key(VK_ESCAPE);
          }});
  EXPECT_EQ(U8(before), U8("令和 7年 4月給与（特別）"));
  EXPECT_EQ(after.find("4月"), std::string::npos) << U8(after);
  EXPECT_NE(after.find("3月"), std::string::npos) << U8(after);
  for (int32_t type : {1, 4}) {
    StPRIFINFO row{};
    row.Kbn = type;
    ASSERT_EQ(ClTblAcr::Instance()->SearchPrifInfo(&row), 1);
    EXPECT_STREQ(row.Title, "") << type;
    EXPECT_EQ(+row.SikyuYMD, 0) << type;
  }
}

// A period whose slips the grid cannot list says why on the screen (F12
// and the preview stay off): the slips are the locked ones, so an
// unlocked month or round lists nobody; a month without pay neither.
TEST_F(T070Wnd, AnEmptyListSaysWhyOnTheScreen) {
  ReiwaEras eras;
  struct Case {
    int kind;
    const char* sql;
    int period;
    const char* why;
  } const cases[] = {
      {0, nullptr, 0, ""},
      {0, "UPDATE PHEDT SET PHEDT_PayLock = 0 WHERE PHEDT_PayYM = 202504", 0,
       "給与データがロックされていないため、配信対象がいません。"},
      {0, nullptr, 1, "この月の給与データがないため、配信対象がいません。"},
      {1, "UPDATE BHEDT SET BHEDT_Lock = 0", 0, "賞与データがロックされていないため、配信対象がいません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.sql) {
      ASSERT_EQ(conn_[1]->Execute(c.sql), S_OK);
    }
    LinkedFake({});
    std::string why = "(not read)", first;
    bool send = true, preview = true;
    Run(c.kind, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
                 [&](ClT070Wnd& w, HWND d) {
                   if (c.period != 0) {
                     SendDlgItemMessage(d, IDC_T070W_PERIOD, CB_SETCURSEL, c.period, 0);
                     SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T070W_PERIOD, CBN_SELENDOK),
                                 reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_T070W_PERIOD)));
                   }
                   char text[256] = {};
                   GetDlgItemText(d, IDC_T070W_EMPTY, text, sizeof text);
                   why = text;
                   first = Cell(w, 0, 1);
                   // The words stand whole beside the password box.
                   if (c.sql && c.kind == 0) wmtest::ExpectSnapshot(d, "tools", "t070wnd_unlocked", 0.01);
                   send = Enabled(d, IDC_T070W_SEND);
                   preview = Enabled(d, IDC_T070W_PREVIEW);
                   drv_.AnswerMessageBox(IDYES);
                   drv_.Key(VK_ESCAPE);
                 }});
    EXPECT_EQ(U8(why), U8(c.why));
    EXPECT_EQ(first.empty(), *c.why != '\0') << U8(first);
    if (*c.why) {
      EXPECT_FALSE(send || preview);
    }
  }
}

// A bonus slip distributed again and answered 上書き with 27607 replaces
// the earlier one: the cabinet holds one file for each employee
// afterwards (every kind goes the same way through the cabinet).
TEST_F(T070Wnd, OverwritingASlipLeavesOneFileInTheCabinet) {
  ReiwaEras eras;
  std::vector<long> everyone;
  for (const auto& m : wmtest::TableRows<StSHEDINFO>(conn_[1], "SHED", "")) everyone.push_back(m.ShainID);
  {
    const int kind = 1;
    FakeDistribution::List<DistFileRow> cabinet;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      FakeDistribution* fake = LinkedFake(everyone);
      fake->files = cabinet;
      const size_t from = drv_.MessageBoxes().size();
      DistributeNow(kind, round == 1, [&] { cabinet = fake->files; });
      std::string shown;
      for (const auto& b : Boxes(from)) shown += U8(b) + "\n";
      EXPECT_NE(shown.find(U8("電子配信が完了しました。")), std::string::npos) << shown;
      EXPECT_EQ(shown.find(U8("すでに配信したファイルが存在します。")) != std::string::npos, round == 1) << shown;
      ASSERT_TRUE(cabinet.has_value());
      ASSERT_FALSE(cabinet->empty());
      std::map<long, int> perEmployee;
      for (const DistFileRow& f : *cabinet) ++perEmployee[f.employeeCode];
      for (const auto& [code, n] : perEmployee) EXPECT_EQ(n, 1) << code;
    }
  }
}

// Distributed again, an employee whose earlier slip went out by a
// reservation leaves no mail of it behind: he was that reservation's only
// one, so the reservation goes too.
TEST_F(T070Wnd, ADistributionClearsTheEarlierReservationMailsOfItsEmployees) {
  ReiwaEras eras;
  FakeDistribution* fake = LinkedFake({ids_[0], ids_[1], ids_[2]});
  const std::string key = "2025041909202504181200000";  // delivered on 19 April
  DistFileRow earlier;
  earlier.fileName = "earlier.pdf";
  earlier.employeeCode = ids_[0];
  earlier.number = 7;
  earlier.reservationKey = key;
  fake->files = std::vector<DistFileRow>{earlier};
  DistMailRow mail;
  mail.number = 1;
  mail.employeeCode = ids_[0];
  fake->mails = std::vector<DistMailRow>{mail};
  std::map<std::string, std::string> args;
  DistributeNow(0, true, [&] { args = fake->args; });
  EXPECT_EQ(args["GetReservationMails"], key + ",7");
  EXPECT_EQ(args["RemoveReservationList"], key);
  EXPECT_EQ(args["RemoveReservationMail"], std::to_string(ids_[0]) + "," + key);
}

// A reserved distribution: 予約配信 in the method dialog (as reviewed),
// the reservation setting opens on the pay date and F12 sets it; 27634
// names the kind, period, day, hour and the count of those who get a file;
// every file goes up under the one reservation key (made once, with the
// kind last), a mail is registered for each, the reservation is added,
// 27632 says so and the method and the halved hour are remembered. When
// the service refuses the reservation, its refusal is shown and 27632 is
// not.
TEST_F(T070Wnd, AReservedDistributionCarriesItsKeyThroughEveryStep) {
  ReiwaEras eras;
  for (const bool refused : {false, true}) {
  SCOPED_TRACE(refused ? "refused" : "registered");
  FakeDistribution* fake = UseFake();
  if (refused) fake->script["AddReservation"].push_back(FakeDistribution::Throw("予約の登録を受け付けませんでした"));
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, "4711", 1), 0);
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 6, 0, "5", 1), 0);
  StCOMPINFO comp{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
  fake->companyName = comp.CompanyName;
  fake->serverTime = "2025/04/20 10:00:00";
  const auto staff = wmtest::TableRows<StSHEDINFO>(conn_[1], "SHED", "");
  std::vector<DistUserRow> users;
  for (size_t i = 0; i < 2; ++i) {
    DistUserRow u;
    u.shainId = ids_[i];
    for (const auto& m : staff)
      if (m.ShainID == ids_[i]) u.name = m.Name;
    u.state = 2;
    u.mailNo = 2;
    u.mail = "staff" + std::to_string(ids_[i]) + "@example.jp";
    users.push_back(u);
  }
  fake->users = users;
  std::vector<std::string> calls;
  std::string lastUpload;
  const size_t from = drv_.MessageBoxes().size();
  const INT_PTR r = Run(0, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
                            [&](ClT070Wnd&, HWND) { drv_.Key(VK_F12); },
                            [&](ClT070Wnd&, HWND) {
                              HWND method = GetActiveWindow();
                              wmtest::ExpectSnapshot(method, "tools", "t070method", 0.01);
                              drv_.Click(GetDlgItem(method, 9439));
                              drv_.Click(GetDlgItem(method, IDC_T070C_SET));
                            },
                            [&](ClT070Wnd&, HWND) {
                              drv_.AnswerMessageBox(IDYES);
                              drv_.AnswerMessageBox(IDOK);
                              drv_.Key(VK_F12);
                            },
                            [&](ClT070Wnd&, HWND d) {
                              calls = fake->calls;
                              lastUpload = fake->args["UploadFile"];
                              ::SetActiveWindow(d);
                              drv_.AnswerMessageBox(IDYES);
                              drv_.Key(VK_ESCAPE);
                            }});
  EXPECT_EQ(r, IDCANCEL);
  const auto boxes = Boxes(from);
  std::string shown;
  for (const auto& b : boxes) shown += U8(b) + "\n";
  EXPECT_NE(shown.find(U8("配信タイプ：給与明細\r\n処理年月：")), std::string::npos) << shown;
  EXPECT_NE(shown.find(U8("予約配信日：R.07/04/25（金）\r\n予約配信時間：10:00\r\n予約配信人数：2人")), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find(U8("予約配信が完了しました。")) != std::string::npos, !refused) << shown;
  EXPECT_EQ(shown.find(U8("予約の登録を受け付けませんでした")) != std::string::npos, refused) << shown;
  EXPECT_EQ(shown.find(U8("電子配信が完了しました。")), std::string::npos) << shown;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "UploadFile"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AppendReservationMail"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddReservation"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SendNoticeMail"), 0);
  // The key: the reserved hour, the registration's second, kind 0.
  const std::string key = lastUpload.substr(lastUpload.rfind(',') + 1);
  ASSERT_EQ(key.size(), 25u) << lastUpload;
  EXPECT_EQ(key.substr(0, 10), "2025042510");
  EXPECT_EQ(key.back(), '0');
  for (long branch : {5L, 6L}) {
    StDLGIINFO row{};
    long rows = 0;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(9080, branch, &row, &rows), 0);
    EXPECT_STREQ(row.SaveData, branch == 5 ? "1" : "5");
  }
  }
}

// Shift+F12 releases a held update lock after 27629; with none held it
// says -27610, and a failed release -27609.
TEST_F(T070Wnd, ShiftF12ReleasesAHeldLock) {
  ReiwaEras eras;
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    FakeDistribution* fake = UseFake();
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(9080, 1, 0, "4711", 1), 0);
    StCOMPINFO comp{};
    ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
    fake->companyName = comp.CompanyName;
    fake->serverTime = "2025/04/20 10:00:00";
    DistUserRow u;
    u.shainId = ids_[0];
    u.state = 2;
    u.mailNo = 2;
    u.mail = "staff" + std::to_string(ids_[0]) + "@example.jp";
    fake->users = std::vector<DistUserRow>{u};
    DistLockRow lock;
    lock.freeFlag = c == 0 ? 1 : 0;
    fake->locks = std::vector<DistLockRow>{lock};
    if (c == 2) fake->script["ReleaseLock"].push_back({"0|"});
    const size_t from = drv_.MessageBoxes().size();
    const INT_PTR r = Run(0, {[&](ClT070Wnd&, HWND) { drv_.Key(VK_RETURN); },
                              [&](ClT070Wnd&, HWND) {
                                if (c > 0) drv_.AnswerMessageBox(IDYES);
                                drv_.AnswerMessageBox(IDOK);
                                drv_.Key(VK_F12, true);
                              },
                              [&](ClT070Wnd&, HWND d) {
                                ::SetActiveWindow(d);
                                drv_.AnswerMessageBox(IDYES);
                                drv_.Key(VK_ESCAPE);
                              }});
    EXPECT_EQ(r, IDCANCEL);
    const auto boxes = Boxes(from);
    std::string shown;
    for (const auto& b : boxes) shown += U8(b) + "\n";
    const char* want = c == 0 ? "更新を中断する必要はありません。"
                     : c == 1 ? "更新処理中の状態を解除しました。"
                              : "配信排除状態情報の更新に失敗しました。";
    EXPECT_NE(shown.find(U8(want)), std::string::npos) << shown;
    EXPECT_EQ(shown.find(U8("更新処理中の状態を確認しました。")) != std::string::npos, c > 0) << shown;
  }
}


// The reservation list (as reviewed): each reservation's result, kind, day
// and hour, and registration time; only one not yet sent can be
// cancelled, and only more than an hour ahead: Yes to 27633 removes it at
// the service, says 27635 and reports the change.
TEST_F(T070Wnd, TheReservationListCancelsOnlyWhatIsNotYetDue) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  fake->serverTime = "2025/04/20 10:00:00";
  DistReservationRow open, sent, soon;
  open.key = "2025042514202504190900000";
  open.state = 0;
  sent.key = "2025041810202504170800001";
  sent.state = 1;
  soon.key = "2025042010202504190900000";
  soon.state = 0;
  fake->reservations = std::vector<DistReservationRow>{open, sent, soon};
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(0), 0);
  ClVARNELEDMgr::Inst()->Init(frame_);
  std::vector<std::string> calls;
  const size_t from = drv_.MessageBoxes().size();
  ClT070YoyakuichiranDlg dlg(frame_, &proc, 4711);
  std::vector<std::function<void(HWND)>> steps = {
      [&](HWND d) {
        ClTGrid& g = dlg.Grid();
        EXPECT_EQ(g.GetCellText(0, 0), "未配信");
        EXPECT_EQ(g.GetCellText(1, 0), "配信済");
        EXPECT_EQ(g.GetCellText(0, 1), "給与明細");
        EXPECT_EQ(g.GetCellText(1, 1), "賞与明細");
        EXPECT_NE(g.GetCellText(0, 2).find("14:00"), std::string::npos) << U8(g.GetCellText(0, 2));
        EXPECT_NE(g.GetCellText(0, 3).find("09:00:00"), std::string::npos) << U8(g.GetCellText(0, 3));
        EXPECT_TRUE(Enabled(d, IDC_T070L_CANCEL));
        wmtest::ExpectSnapshot(d, "tools", "t070ylist", 0.01);
        // Due within the hour: refused.
        g.SetCurRow(2);
        drv_.AnswerMessageBox(IDOK);
        drv_.Click(GetDlgItem(d, IDC_T070L_CANCEL));
      },
      [&](HWND d) {
        dlg.Grid().SetCurRow(0);
        drv_.AnswerMessageBox(IDYES);
        drv_.AnswerMessageBox(IDOK);
        drv_.Click(GetDlgItem(d, IDC_T070L_CANCEL));
      },
      [&](HWND d) {
        calls = fake->calls;
        ::SetActiveWindow(d);
        drv_.Key(VK_ESCAPE);
      }};
  for (auto& step : steps) drv_.OnIdle([step, &dlg] { step(dlg.GetSafeHwnd()); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.IsChanged(), 1);
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rfind("現在の時刻より1時間以内の配信予約を取り消すことはできません。", 0), 0u) << U8(boxes[0]);
  EXPECT_EQ(boxes[1].rfind("予約配信[給与明細、", 0), 0u) << U8(boxes[1]);
  EXPECT_EQ(boxes[2], "予約取消が完了しました。");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RemoveReservation"), 1);
}


// A company without a link, at the first start on the service: 27623's
// Yes, no company of the same name there, so the company and its users are
// registered, the new id is the link and the screen names the company.
TEST_F(T070Wnd, TheFirstStartRegistersTheCompanyAndLinksIt) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  StCOMPINFO comp{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetCompInfo(&comp), 0);
  fake->companyName = comp.CompanyName;
  fake->serverTime = "2025/04/20 10:00:00";
  fake->effects["AddCompany"] = {{IDistributionService::Prop::CompanyId, "42"}};
  drv_.AnswerMessageBox(IDYES);
  std::string linked;
  const size_t from = drv_.MessageBoxes().size();
  const INT_PTR r = Run(0, {[&](ClT070Wnd&, HWND d) {
                              char text[96] = {};
                              GetDlgItemText(d, IDC_T070W_LINKED, text, sizeof text);
                              linked = text;
                              drv_.AnswerMessageBox(IDYES);
                              drv_.Key(VK_ESCAPE);
                            }});
  EXPECT_EQ(r, IDCANCEL);
  const auto boxes = Boxes(from);
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("電子配信をご利用になる前に、事前準備を行ってください。", 0), 0u) << U8(boxes[0]);
  EXPECT_EQ(linked, std::string("連携先の会社名：") + comp.CompanyName);
  StDLGIINFO row{};
  long rows = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(9080, 1, &row, &rows), 0);
  ASSERT_EQ(rows, 1);
  EXPECT_STREQ(row.SaveData, "42");
}


// The preparation of the processing choice first lists the reserved
// employees whose master address changed (27639 with them behind the
// detail): the synchronisation waits until their reservation is
// cancelled. An employee whose address is unchanged is never listed.
TEST_F(T070Wnd, PreparationNamesReservedEmployeesWhoseAddressChanged) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  fake->serverTime = "2025/04/20 10:00:00";
  std::vector<DistUserRow> users;
  for (size_t i = 0; i < 2; ++i) {
    DistUserRow u;
    u.shainId = ids_[i];
    u.state = 2;
    u.mailNo = 2;
    u.mail = i == 0 ? "old@example.jp" : "staff" + std::to_string(ids_[i]) + "@example.jp";
    users.push_back(u);
    fake->employees[ids_[i]] = {"社員" + std::to_string(i), true, true};
  }
  fake->users = users;
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(0), 0);
  ClVARNELEDMgr::Inst()->Init(frame_);
  CString report;
  ASSERT_EQ(proc.ListChangedMailReservations(4711, &report), 1);
  char line[80];
  std::snprintf(line, sizeof line, "社員コード：%06ld　氏名：社員0\r\n", ids_[0]);
  EXPECT_NE(std::string(report.GetString()).find(line), std::string::npos) << U8(report.GetString());
  EXPECT_EQ(std::string(report.GetString()).find("社員1"), std::string::npos);
  std::vector<std::string> calls;
  const size_t from = drv_.MessageBoxes().size();
  ClT070SelectD choice(&proc, 0, 1, 4711, "見本商事", frame_);
  drv_.OnIdle([&] {
    drv_.AnswerMessageBox(IDYES);
    drv_.AnswerMessageBox(IDNO);
    drv_.Click(GetDlgItem(choice.GetSafeHwnd(), IDC_T070B_JUNBI));
  });
  drv_.OnIdle([&] {
    calls = fake->calls;
    ::SetActiveWindow(choice.GetSafeHwnd());
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(choice.DoModal(), IDCANCEL);
  const auto boxes = Boxes(from);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].rfind("メールアドレスが変更された社員の中に「配信予約済み」の社員が含まれています。", 0), 0u)
      << U8(boxes[1]);
  EXPECT_NE(boxes[1].find("電子配信の処理選択画面に戻ります。"), std::string::npos) << U8(boxes[1]);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RegisterUsers"), 0);
}

}  // namespace t070wnd

namespace t070wnd {

// 閲覧状況(F2) of the processing choice: the delivered files of the month
// (the pay group's users only; read, unread, unread but reserved for later)
// and the authentication mails; the read rows only on request, without
// asking the service again; closing keeps the screen's pay group.
TEST_F(T070Wnd, ReadStatusListsWhoHasNotReadTheirMail) {
  ReiwaEras eras;
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  fake->serverTime = "2025/04/20 10:00:00";
  ASSERT_GE(ids_.size(), 5u);
  const char* names[5] = {"青木 一郎", "井上 花子", "上田 次郎", "江藤 三郎", "小野 四郎"};
  std::vector<DistUserRow> users;
  for (size_t i = 0; i < 5; ++i) {
    DistUserRow u;
    u.shainId = ids_[i];
    u.name = names[i];
    u.value1 = i == 4 ? group_ + 99 : group_;
    u.state = i == 0 ? 2 : i == 3 ? 0 : 1;
    users.push_back(u);
  }
  fake->users = users;
  std::vector<DistFileRow> files(5);
  for (size_t i = 0; i < 5; ++i) files[i].employeeCode = ids_[i];
  files[0].read = true;
  files[1].reservationKey = "2025041509202504101000000";  // delivered before the clock
  files[2].reservationKey = "2025042521202504201000000";  // still to come
  fake->files = files;
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(0), 0);
  proc.SetPayGroup(group_);
  ClT070SelectD choice(&proc, 0, 1, 4711, "見本商事", frame_);
  HWND choiceWnd = nullptr;
  size_t asked = 0;
  auto row = [](ClTGrid& g, long r) { return U8(g.GetCellText(r, 0) + "|" + g.GetCellText(r, 1)); };
  auto code = [&](size_t i, const char* name, const char* status) {
    char t[96];
    std::snprintf(t, sizeof t, "%06ld %s|%s", ids_[i], name, status);
    return U8(t);
  };
  drv_.OnIdle([&] {
    choiceWnd = GetActiveWindow();
    drv_.Key(VK_F2);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_NE(d, choiceWnd) << "閲覧状況 did not open";
    auto* dlg = static_cast<ClT070EtsuranJoukyouD*>(CWnd::FromHandle(d));
    ClTGrid& g = dlg->Grid();
    EXPECT_NE(fake->args["GetFileList"].find("202504"), std::string::npos) << fake->args["GetFileList"];
    // The read file and the other group's user are not listed.
    ASSERT_EQ(dlg->GetShownRows(), 3);
    EXPECT_EQ(row(g, 0), code(1, names[1], "閲覧なし"));
    EXPECT_EQ(row(g, 1), code(2, names[2], "閲覧なし（配信予約済み）"));
    EXPECT_EQ(row(g, 2), code(3, names[3], "閲覧なし"));
    EXPECT_EQ(g.GetCellText(3, 0), "");
    wmtest::ExpectSnapshot(d, "tools", "t070read", 0.01);
    asked = std::count(fake->calls.begin(), fake->calls.end(), "GetFileList");
    drv_.Click(GetDlgItem(d, IDC_T070E_SHOWREAD));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    auto* dlg = static_cast<ClT070EtsuranJoukyouD*>(CWnd::FromHandle(d));
    ClTGrid& g = dlg->Grid();
    EXPECT_EQ(static_cast<size_t>(std::count(fake->calls.begin(), fake->calls.end(), "GetFileList")), asked);
    ASSERT_EQ(dlg->GetShownRows(), 4);
    EXPECT_EQ(row(g, 0), code(0, names[0], "閲覧あり"));
    EXPECT_EQ(row(g, 1), code(1, names[1], "閲覧なし"));
    drv_.Click(GetDlgItem(d, IDC_T070E_AUTH));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    auto* dlg = static_cast<ClT070EtsuranJoukyouD*>(CWnd::FromHandle(d));
    ClTGrid& g = dlg->Grid();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_T070E_TYPE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_T070E_PERIOD)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_T070E_GROUP)));
    // Users not registered (status 0) are not in the list.
    ASSERT_EQ(dlg->GetShownRows(), 4);
    EXPECT_EQ(row(g, 0), code(0, names[0], "閲覧あり"));
    EXPECT_EQ(row(g, 1), code(1, names[1], "閲覧なし"));
    EXPECT_EQ(row(g, 2), code(2, names[2], "閲覧なし"));
    EXPECT_EQ(row(g, 3), code(4, names[4], "閲覧なし"));
    drv_.Click(GetDlgItem(d, IDC_T070E_SHOWREAD));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    auto* dlg = static_cast<ClT070EtsuranJoukyouD*>(CWnd::FromHandle(d));
    ASSERT_EQ(dlg->GetShownRows(), 3);
    EXPECT_EQ(row(dlg->Grid(), 0), code(1, names[1], "閲覧なし"));
    drv_.Key(VK_ESCAPE);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetActiveWindow(), choiceWnd);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(choice.DoModal(), IDCANCEL);
  EXPECT_EQ(proc.GetPayGroup(), group_);
}

// Without the service's clock nobody's state can be told: the list stays
// empty; the dialog adds nothing to the manager's own message.
TEST_F(T070Wnd, ReadStatusWithoutTheServiceClockIsEmpty) {
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  fake->serverTime = "";
  DistUserRow u;
  u.shainId = ids_[0];
  u.value1 = group_;
  u.state = 1;
  fake->users = {u};
  DistFileRow f;
  f.employeeCode = ids_[0];
  fake->files = std::vector<DistFileRow>{f};
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(0), 0);
  proc.SetPayGroup(group_);
  const size_t from = drv_.MessageBoxes().size();
  ClT070EtsuranJoukyouD dlg(&proc, 0, 4711, frame_);
  drv_.OnIdle([&] {
    EXPECT_EQ(dlg.Grid().GetCellText(0, 0), "");
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Boxes(from).size(), 1u);
}

}  // namespace t070wnd
