// The print protocol with an owner window and the report view's stand-in:
// preparation and the dialog's outcome, the passes of print and preview,
// the page cache, reopening after a preview, and the logs.
#include "prn_fixture.h"

#include <cstring>

#include "win/globalmem.h"

namespace prntest {
namespace {

// The user's choice in the print dialog, with what the dialog changed.
int g_answer = kPrnPrint;
std::function<void(ClPrnMgr*)> g_change;
int Answer(ClPrnMgr* m, CWnd*, const char*) {
  if (g_change) g_change(m);
  return g_answer;
}

class ProtocolTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    g_answer = kPrnPrint;
    g_change = nullptr;
    ClPrnMgr::SetDialogRunner(&Answer);
    owner_->onPage = [](long) {
      StOBJINFO objs[2] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}};
      StFORMINFO page{"", 0, 2, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&page);
    };
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  int Disp() { return M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 1, nullptr); }
  short DevCopies() {
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(M()->DevMode()));
    const short c = dm ? dm->dmCopies : -1;
    GlobalUnlock(M()->DevMode());
    return c;
  }
};

TEST_F(ProtocolTest, NoPagesGivesNoDataAfterTheDialogAndFreesTheJob) {
  owner_->pages = 0;
  for (int answer : {kPrnPrint, kPrnPreview, kPrnImage, kPrnPdf}) {
    g_answer = answer;
    EXPECT_EQ(Disp(), -10405) << answer;
    EXPECT_EQ(M()->DevMode(), nullptr);
    EXPECT_EQ(M()->PrinterDC(), nullptr);
  }
  EXPECT_EQ(owner_->n1125, 4);
  // Cancel frees the job too and comes back as it is.
  owner_->pages = 2;
  g_answer = IDCANCEL;
  EXPECT_EQ(Disp(), IDCANCEL);
  EXPECT_EQ(M()->DevMode(), nullptr);
}

TEST_F(ProtocolTest, PageCountIsCappedAndTheRangeCoversIt) {
  owner_->pages = 40000;
  g_change = [](ClPrnMgr* m) { EXPECT_EQ(m->MaxPage(), 32767); };
  g_answer = IDCANCEL;
  EXPECT_EQ(Disp(), IDCANCEL);
  M()->SetMaxPage(40000);
  EXPECT_EQ(M()->MaxPage(), 32767);
  M()->SetMaxPage2(40000, true);
  EXPECT_EQ(M()->Shoshiki().pd.MaxPage(), 32767);
  EXPECT_EQ(M()->Shoshiki().pd.ToPage(), 32767);
  EXPECT_EQ(M()->Shoshiki().pd.FromPage(), 1);
}

TEST_F(ProtocolTest, CollatedCopiesPrintInPassesFromTheCache) {
  Register(4050);
  owner_->pages = 6;
  g_change = [](ClPrnMgr* m) {
    StPRNDLGIMAGE& pd = m->Shoshiki().pd;
    pd.SetFlags(pd.Flags() | kPdPageNums | kPdCollate);
    pd.SetFromPage(2);
    pd.SetToPage(5);
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(m->DevMode()));
    dm->dmCopies = 3;
    GlobalUnlock(m->DevMode());
  };
  ASSERT_EQ(Disp(), kPrnPrint);
  ASSERT_NE(M()->PrinterDC(), nullptr);
  EXPECT_EQ(M()->StartPrint(), 0);
  EXPECT_EQ(TestView::Made(), 3);
  EXPECT_EQ(owner_->requested, (std::vector<long>{2, 3, 4, 5}));
  EXPECT_EQ(M()->CachedPages(), 0u);
  EXPECT_EQ(M()->DevMode(), nullptr);
  Pump();
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].error, 0u);
  EXPECT_EQ(owner_->ended[0].preview, 0);
  const auto lines = LogLines(ClLogMgr::Instance(), 10400);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\t4050\t10400\t5"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(Utf8("帳票見本（Ａ４縦）") + "\t12\tWagemont Printer"), std::string::npos) << lines[0];
  EXPECT_TRUE(LogLines(ClMnLogMgr::Instance(), 10400).empty());
}

TEST_F(ProtocolTest, UncollatedCopiesPrintOnceAndLeaveTheCopiesToTheDriver) {
  Register(4050);
  owner_->pages = 6;
  short copies = 0;
  g_change = [](ClPrnMgr* m) {
    StPRNDLGIMAGE& pd = m->Shoshiki().pd;
    pd.SetFlags(pd.Flags() | kPdPageNums);
    pd.SetFromPage(2);
    pd.SetToPage(5);
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(m->DevMode()));
    dm->dmCopies = 3;
    GlobalUnlock(m->DevMode());
  };
  ASSERT_EQ(Disp(), kPrnPrint);
  copies = DevCopies();
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(M()->StartPrint(), 0);
  EXPECT_EQ(TestView::Made(), 1);
  EXPECT_EQ(owner_->requested, (std::vector<long>{2, 3, 4, 5}));
  const auto lines = LogLines(ClLogMgr::Instance(), 10400);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\t4\tWagemont Printer"), std::string::npos) << lines[0];
}

TEST_F(ProtocolTest, PreviewReopensWithoutAskingAgainAndAFailedOnePreparesAgain) {
  owner_->pages = 2;
  g_answer = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  EXPECT_EQ(owner_->n1124, 1);
  EXPECT_EQ(owner_->n1125, 1);
  EXPECT_EQ(M()->StartPreview(), 0);
  EXPECT_EQ(owner_->requested, (std::vector<long>{1, 2}));
  TestView::ClosePreview();
  Pump();
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].error, 0u);
  EXPECT_EQ(owner_->ended[0].preview, 1);
  EXPECT_TRUE(M()->Reopen());
  EXPECT_NE(M()->DevMode(), nullptr);
  // The owner answers 1127 (0, 1) by showing the dialog again at once.
  ASSERT_EQ(Disp(), kPrnPreview);
  EXPECT_EQ(owner_->n1124, 1);
  EXPECT_EQ(owner_->n1125, 1);
  // This preview fails on page 1: 1127 carries the error and the next
  // dialog prepares the job again.
  owner_->onPage = [](long) { ClPrnMgr::Instance()->SetErrCode(-10450); };
  EXPECT_EQ(M()->StartPreview(), 0);
  TestView::ClosePreview();
  Pump();
  ASSERT_EQ(owner_->ended.size(), 2u);
  EXPECT_EQ(static_cast<long>(owner_->ended[1].error), -10450);
  EXPECT_FALSE(M()->Reopen());
  ASSERT_EQ(Disp(), kPrnPreview);
  EXPECT_EQ(owner_->n1124, 2);
  EXPECT_EQ(owner_->n1125, 2);
}

// A preview's reopen is its own report's: after a bonus statement's
// preview the next report asks for its own settings, whoever shows it.
TEST_F(ProtocolTest, AReopenIsKeptForItsOwnReportAndOwnerOnly) {
  owner_->pages = 2;
  owner_->onPage = [](long) {  // a page of the statement form with nothing on it
    StFORMINFO page{"", 0, 0, nullptr, nullptr};
    ClPrnMgr::Instance()->SetFormData(&page);
  };
  g_answer = kPrnPreview;
  ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("R030"), 1, nullptr), kPrnPreview);
  EXPECT_EQ(std::string(M()->ChohyoInfo().strForm), "KF210");
  EXPECT_EQ(M()->StartPreview(), 0);
  TestView::ClosePreview();
  Pump();
  ASSERT_TRUE(M()->Reopen());
  // The same owner, another report: prepared again, with that report's form.
  g_answer = IDCANCEL;
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("D040"), 1, nullptr), IDCANCEL);
  EXPECT_EQ(owner_->n1124, 2);
  EXPECT_EQ(std::string(M()->ChohyoInfo().strName), "勤務日報");
  EXPECT_NE(std::string(M()->ChohyoInfo().strForm), "KF210");
  // Another owner of the bonus report after its preview: prepared too.
  g_answer = kPrnPreview;
  ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("R030"), 1, nullptr), kPrnPreview);
  EXPECT_EQ(M()->StartPreview(), 0);
  TestView::ClosePreview();
  Pump();
  ASSERT_TRUE(M()->Reopen());
  auto* other = new Owner;  // a frame deletes itself when destroyed
  ASSERT_TRUE(other->CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  g_answer = IDCANCEL;
  EXPECT_EQ(M()->DispPrnDlg(other, const_cast<char*>("R030"), 1, nullptr), IDCANCEL);
  EXPECT_EQ(other->n1124, 1);
  EXPECT_EQ(other->n1125, 1);
  EXPECT_FALSE(M()->Reopen());
  other->DestroyWindow();
  // An empty report id names no report, though menu rows carry none.
  M()->SetProgId("");
  StChohyoFormInfo info{};
  EXPECT_EQ(M()->ReadChohyoInfo(&info, -1, nullptr), -10400);
}

TEST_F(ProtocolTest, LogsGoByFunctionCodeOrCallIdOrNowhere) {
  owner_->pages = 1;
  // Not a registered screen and no call id: printing works, nothing logged.
  ASSERT_EQ(Disp(), kPrnPrint);
  EXPECT_EQ(M()->StartPrint(), 0);
  EXPECT_EQ(owner_->requested.size(), 1u);
  EXPECT_TRUE(LogLines(ClLogMgr::Instance(), 10400).empty());
  // A call id stands in for the function code.
  M()->SetCallID(180);
  ASSERT_EQ(Disp(), kPrnPrint);
  EXPECT_EQ(M()->StartPrint(), 0);
  auto lines = LogLines(ClLogMgr::Instance(), 10400);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\t180\t10400\t5"), std::string::npos);
  M()->SetCallID(-1);
  // A screen that shows personal numbers writes both logs, and the printer
  // name comes from the job: the settings are not read again (one 1125).
  Register(6040);
  const int asked = owner_->n1125;
  g_answer = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  EXPECT_EQ(M()->StartPreview(), 0);
  EXPECT_EQ(owner_->n1125, asked + 1);
  EXPECT_EQ(LogLines(ClLogMgr::Instance(), 10401).size(), 1u);
  lines = LogLines(ClMnLogMgr::Instance(), 10401);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\t6040\t10401\t5"), std::string::npos);
  EXPECT_NE(lines[0].find("\t1\tWagemont Printer"), std::string::npos) << lines[0];
}

TEST_F(ProtocolTest, PageProducerClosesItsMetafileWhenTheEngineFails) {
  owner_->pages = 2;
  // The second page names an object the form lacks.
  owner_->onPage = [](long page) {
    StOBJINFO objs[1] = {{page == 2 ? "Nowhere" : "Title", "", 0, 0, "", 0}};
    StFORMINFO f{"", 0, 1, nullptr, objs};
    ClPrnMgr::Instance()->SetFormData(&f);
  };
  ASSERT_EQ(Disp(), kPrnPrint);
  EXPECT_EQ(M()->StartPrint(), 0);
  Pump();
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(static_cast<long>(owner_->ended[0].error), -10450);
  EXPECT_NE(Utf8(ClMsgMgr::Instance()->GetDtlMsg()).find("Nowhere"), std::string::npos);
}

TEST_F(ProtocolTest, AGonePrinterBlocksPrintButNotPdfOrPageImages) {
  owner_->pages = 2;
  // The report type was set up for a printer that is no longer installed.
  g_answer = IDCANCEL;
  ASSERT_EQ(Disp(), IDCANCEL);
  StChohyoFormInfo type{};
  ASSERT_EQ(M()->ReadChohyoInfo(&type, 0, nullptr), 0);
  StSHOSHIKIINFO b{};
  StSHOSHIKI2INFO n{};
  HGLOBAL dm = nullptr, dn = nullptr;
  ASSERT_EQ(M()->SetDefaultPrnInfo(type, &b, &n, &dm, &dn, 0), 0);
  std::strcpy(n.szDeviceName, "Gone Printer");
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(dm));
  std::strcpy(reinterpret_cast<char*>(mode->dmDeviceName), "Gone Printer");
  mode->dmPaperSize = DMPAPER_B5;
  GlobalUnlock(dm);
  ASSERT_EQ(M()->WritePrnFile(type, b, n, dm, dn, nullptr, 0), 0);
  GlobalFree(dm);
  GlobalFree(dn);
  for (int answer : {kPrnPrint, kPrnPreview}) {
    g_answer = answer;
    EXPECT_EQ(Disp(), -10402) << answer;
    EXPECT_EQ(M()->DevMode(), nullptr);
  }
  for (int answer : {kPrnImage, kPrnPdf}) {
    g_answer = answer;
    EXPECT_EQ(Disp(), answer);
    EXPECT_STREQ(M()->Shoshiki2().szDeviceName, "Wagemont Printer");
    ASSERT_NE(M()->PrinterDC(), nullptr);
    auto* now = static_cast<DEVMODEA*>(GlobalLock(M()->DevMode()));
    EXPECT_EQ(now->dmPaperSize, DMPAPER_B5);  // the saved paper stays
    GlobalUnlock(M()->DevMode());
    M()->ClearJob();
  }
}

}  // namespace
}  // namespace prntest
