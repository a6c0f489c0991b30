// PDF output of a prepared report, read back with qpdf and poppler: pages,
// paper, the open password, bookmarks of whole and split files, split
// ranges, properties; a failure at each step of the PDF tool, an abort in
// the pages and in the split, and what follows the output. Nothing
// unprotected or temporary may stay behind.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ClFileMgr.h"
#include "ClVARNELMgr.h"
#include "Pagesmith.h"
#include "prn_fixture.h"
#include "win/paths.h"
#include "wm_pdfcheck.h"

namespace prntest {
namespace {

namespace fs = std::filesystem;

int PdfAnswer(ClPrnMgr*, CWnd*, const char*) { return kPrnPdf; }

class PdfOutTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    ClPrnMgr::SetDialogRunner(&PdfAnswer);
    owner_->pages = 6;
    owner_->onPage = [this](long page) {
      const std::string note = "ページ " + std::to_string(page);
      StOBJINFO objs[2] = {{"Note", note.c_str(), 0, 0, "", 0}, {"Title", "", 0, 0, "", 0}};
      StFORMINFO f{"", 0, 2, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&f);
      if (onPage) onPage(page);
    };
    folder_ = wp::DocumentsFolderWin() + "pdf\\";
    fs::create_directories(wp::ToHostPath(folder_));
  }
  void TearDown() override {
    pagesmith::testing::FailNext(0);
    PrnTest::TearDown();
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // The print dialog answered with PDF; the PDF dialog's settings given.
  void Prepare(const std::string& name, const std::string& password = "", int split = 0, int temp = 0) {
    ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), kPrnPdf);
    StPDFOUTINFO& s = M()->PdfSettings();
    s = StPDFOUTINFO{};
    std::snprintf(s.szPath, sizeof s.szPath, "%s", (folder_ + name).c_str());
    s.strFolder = folder_.c_str();
    s.strCompany = "株式会社見本";
    s.nPassword = password.empty() ? 0 : 1;
    s.strPassword = password.c_str();
    s.nAction = 4;
    s.nSplit = split;
    s.nTempWhole = temp;
  }
  std::string Host(const std::string& name) const { return wp::ToHostPath(folder_ + name); }
  // Files of the private temporary folder and the output folder's
  // temporary files: none may stay.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> v;
    for (const std::string& dir : {wp::ToHostPath("C:\\Temp\\Wagemont\\"), Host("")}) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir, ec))
        if (dir != Host("") || e.path().filename().string().rfind(".pagesmith-", 0) == 0)
          v.push_back(e.path().string());
    }
    return v;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(Utf8(b.text.c_str()));
    return v;
  }
  bool Shown(const char* cp932) const {
    for (const auto& b : Boxes())
      if (b.find(Utf8(cp932)) != std::string::npos) return true;
    return false;
  }
  // Split entries of three employees, two pages each, with their bookmarks
  // and the files the PDF dialog would have named.
  void ThreeEmployees(int selectSecond = 1) {
    owner_->entryPages = 2;
    const char* codes[] = {"0001", "0002", "0003"};
    const char* names[] = {"見本　一郎", "見本　二郎", "見本　三郎"};
    for (int i = 0; i < 3; ++i) {
      M()->SetPDFSplitData(codes[i], names[i], 1, 1);
      M()->SetPDFBMarkData(1, i + 1, 0, 0, (std::string(codes[i]) + " " + names[i]).c_str());
    }
    M()->RequestMaxPage(-1);
    int k = 0;
    auto b = M()->PDFBookmarks().begin();
    for (auto& e : M()->PDFSplits()) {
      const std::string file = std::string("給与明細-") + e.szCode + ".pdf";
      std::snprintf(e.szFile, sizeof e.szFile, "%s", file.c_str());
      std::snprintf(e.szPath, sizeof e.szPath, "%s", (folder_ + file).c_str());
      e.nSelect = k == 1 ? selectSecond : 1;
      b->nSelect = e.nSelect;
      std::snprintf(b->szFile, sizeof b->szFile, "%s", e.szPath);
      ++b;
      ++k;
    }
  }
  std::function<void(long)> onPage;
  std::string folder_;
};

TEST_F(PdfOutTest, WholeFileWithPasswordPagesPaperAndProperties) {
  Prepare("whole.pdf", "Pay2026!");
  EXPECT_EQ(M()->StartPDF(32772), 0);
  const std::string f = Host("whole.pdf");
  EXPECT_EQ(wmpdf::Pages(f, "Pay2026!"), 6);
  EXPECT_EQ(wmpdf::Info(f, "Page size", "Pay2026!").rfind("595", 0), 0u) << wmpdf::Info(f, "Page size", "Pay2026!");
  const std::string enc = wmpdf::Encryption(f, "Pay2026!");
  EXPECT_NE(enc.find("R = 6"), std::string::npos) << enc;
  EXPECT_NE(+wmpdf::Text(f).status, 0) << "readable without the password";
  const std::string text = wmpdf::Text(f, "Pay2026!").text;
  for (int p = 1; p <= 6; ++p) EXPECT_NE(text.find(Utf8("ページ ") + std::to_string(p)), std::string::npos) << p;
  EXPECT_EQ(wmpdf::Info(f, "Title", "Pay2026!"), Utf8("帳票見本"));
  EXPECT_EQ(wmpdf::Info(f, "Author", "Pay2026!"), Utf8("株式会社見本"));
  EXPECT_EQ(wmpdf::Info(f, "Creator", "Pay2026!"), "Wagemont");
  EXPECT_TRUE(Shown("電子帳票(PDF)の出力が完了しました。"));
  EXPECT_TRUE(Leftovers().empty());
  // The job is released and the path handed back to the documents folder.
  EXPECT_EQ(M()->DevMode(), nullptr);
  EXPECT_STREQ(M()->PdfSettings().szPath, wp::DocumentsFolderWin().c_str());
  // Without a password the file is plain.
  Prepare("plain.pdf");
  EXPECT_EQ(M()->StartPDF(32772), 0);
  EXPECT_NE(wmpdf::Encryption(Host("plain.pdf")).find("not encrypted"), std::string::npos);
  EXPECT_EQ(wmpdf::Pages(Host("plain.pdf")), 6);
}

// A protected file asked for with an empty password is refused before a
// page is written: no open file in its place, no word of success.
TEST_F(PdfOutTest, AProtectedFileWithoutItsPasswordIsRefusedAndNotWritten) {
  Prepare("open.pdf");
  M()->PdfSettings().nPassword = 1;
  EXPECT_EQ(M()->StartPDF(32772), -33019);
  EXPECT_FALSE(fs::exists(Host("open.pdf")));
  EXPECT_FALSE(Shown("電子帳票(PDF)の出力が完了しました。"));
  EXPECT_TRUE(Leftovers().empty());
}

// A storage copy asked for while its service cannot be reached: the file
// is written, and the output says the copy was not made and where the file
// is, never that everything was done.
TEST_F(PdfOutTest, AStorageCopyThatWasNotMadeIsNotReportedAsDone) {
  Prepare("cloud.pdf");
  M()->PdfSettings().nCloud = 1;
  EXPECT_EQ(M()->StartPDF(32772), 0);
  EXPECT_EQ(wmpdf::Pages(Host("cloud.pdf")), 6);
  EXPECT_FALSE(Shown("電子帳票(PDF)の出力が完了しました。"));
  EXPECT_TRUE(Shown("電子帳票(PDF)は「TevarinVaultmere」に保存されていません。")) << ::testing::PrintToString(Boxes());
  EXPECT_TRUE(Shown("cloud.pdf"));
  EXPECT_TRUE(Shown(ClVARNELMgr::NotAvailableText()));
}

TEST_F(PdfOutTest, RangeThreeToFiveKeepsTheBookmarksInItMoved) {
  Prepare("range.pdf");
  for (int p : {2, 3, 5}) M()->SetPDFBMarkData(p, p, 0, 0, ("社員 " + std::to_string(p)).c_str());
  StPRNDLGIMAGE& pd = M()->Shoshiki().pd;
  pd.SetFlags(pd.Flags() | kPdPageNums);
  pd.SetFromPage(3);
  pd.SetToPage(5);
  M()->PdfSettings().nBookmark = 1;
  EXPECT_EQ(M()->StartPDF(32772), 0);
  const std::string f = Host("range.pdf");
  EXPECT_EQ(wmpdf::Pages(f), 3);
  EXPECT_NE(wmpdf::Text(f).text.find(Utf8("ページ 3")), std::string::npos);
  EXPECT_EQ(wmpdf::Outlines(f),
            (std::vector<std::pair<std::string, int>>{{Utf8("社員 3"), 1}, {Utf8("社員 5"), 3}}));
  // The whole report keeps every bookmark where it is.
  Prepare("all.pdf");
  for (int p : {2, 3, 5}) M()->SetPDFBMarkData(p, p, 0, 0, ("社員 " + std::to_string(p)).c_str());
  M()->PdfSettings().nBookmark = 1;
  EXPECT_EQ(M()->StartPDF(32772), 0);
  EXPECT_EQ(wmpdf::Outlines(Host("all.pdf")),
            (std::vector<std::pair<std::string, int>>{{Utf8("社員 2"), 2}, {Utf8("社員 3"), 3}, {Utf8("社員 5"), 5}}));
}

TEST_F(PdfOutTest, SplitTwoPagesPerEntryWithBookmarksAndPassword) {
  Prepare("whole.pdf", "pw", 1);
  M()->PdfSettings().nBookmark = 1;
  ThreeEmployees();
  EXPECT_EQ(M()->StartPDF(32772), 0);
  const std::string whole = Host("whole.pdf");
  EXPECT_EQ(wmpdf::Outlines(whole, "pw"),
            (std::vector<std::pair<std::string, int>>{
                {Utf8("0001 見本　一郎"), 1}, {Utf8("0002 見本　二郎"), 3}, {Utf8("0003 見本　三郎"), 5}}));
  for (int k = 0; k < 3; ++k) {
    const std::string code = "000" + std::to_string(k + 1);
    const std::string part = Host(std::string("給与明細-") + code + ".pdf");
    SCOPED_TRACE(code);
    EXPECT_EQ(wmpdf::Pages(part, "pw"), 2);
    EXPECT_NE(wmpdf::Encryption(part, "pw").find("R = 6"), std::string::npos);
    const std::string text = wmpdf::Text(part, "pw").text;
    EXPECT_NE(text.find(Utf8("ページ ") + std::to_string(2 * k + 1)), std::string::npos) << text;
    EXPECT_NE(text.find(Utf8("ページ ") + std::to_string(2 * k + 2)), std::string::npos) << text;
    ASSERT_EQ(wmpdf::Outlines(part, "pw").size(), 1u);
    EXPECT_EQ(wmpdf::Outlines(part, "pw")[0].second, 1);
    EXPECT_EQ(wmpdf::Info(part, "Title", "pw"), Utf8("帳票見本"));
  }
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PdfOutTest, SplitWithoutAWholeNameDropsTheTemporaryWholeAndSkipsUnselected) {
  CString tmp;
  ASSERT_TRUE(ClFileMgr::CreateTmpFile(tmp));
  Prepare("", "", 1, 1);
  std::snprintf(M()->PdfSettings().szPath, 261, "%s", tmp.GetString());
  ThreeEmployees(0);
  EXPECT_EQ(M()->StartPDF(32772), 0);
  EXPECT_TRUE(fs::exists(Host("給与明細-0001.pdf")));
  EXPECT_FALSE(fs::exists(Host("給与明細-0002.pdf")));
  EXPECT_EQ(wmpdf::Pages(Host("給与明細-0003.pdf")), 2);
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  const auto mode = fs::status(wp::ToHostPath("C:\\Temp\\Wagemont\\")).permissions();
  EXPECT_EQ(mode & fs::perms::all, fs::perms::owner_all);
}

// A failure at each step: the password step ends the job without the PDF;
// bookmark and property failures are shown and the job goes on; a split
// failure removes every split file and the copy.
TEST_F(PdfOutTest, AFailureAtEachToolStepGivesItsCodeAndLeavesNoFile) {
  struct Case {
    int command;
    long result;
    const char* shown;  // message shown on the way, or null
    bool whole;         // the whole PDF stays
  } cases[] = {
      {pagesmith::kProtect, -33019, nullptr, false},
      {pagesmith::kAddBookmarks, 0, "PDFファイルのしおり設定に失敗しました。", true},
      {pagesmith::kProperties, 0, "PDFファイルのプロパティ設定に失敗しました。", true},
      {pagesmith::kExtract, -33014, nullptr, true},
      {pagesmith::kAddBookmark, 0, "PDFファイルのしおり設定に失敗しました。", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    fs::remove_all(Host(""));
    fs::create_directories(Host(""));
    Prepare("whole.pdf", "pw", 1);
    M()->PdfSettings().nBookmark = 1;
    ThreeEmployees();
    const size_t before = drv_.MessageBoxes().size();
    pagesmith::testing::FailNext(c.command);
    EXPECT_EQ(M()->StartPDF(32772), c.result);
    std::vector<std::string> shown;
    for (size_t i = before; i < drv_.MessageBoxes().size(); ++i) shown.push_back(Utf8(drv_.MessageBoxes()[i].text.c_str()));
    const bool done = std::find(shown.begin(), shown.end(), Utf8("電子帳票(PDF)の出力が完了しました。")) != shown.end();
    EXPECT_EQ(done, c.result == 0);
    if (c.shown) {
      bool found = false;
      for (const auto& s : shown) found |= s.find(Utf8(c.shown)) != std::string::npos;
      EXPECT_TRUE(found);
    }
    EXPECT_EQ(fs::exists(Host("whole.pdf")), c.whole);
    if (c.whole) EXPECT_NE(wmpdf::Encryption(Host("whole.pdf"), "pw").find("R = 6"), std::string::npos);
    if (c.result != 0) EXPECT_FALSE(fs::exists(Host("給与明細-0001.pdf")));
    EXPECT_TRUE(Leftovers().empty());
    pagesmith::testing::FailNext(0);
  }
}

TEST_F(PdfOutTest, AbortDuringTheSplitDeletesSplitFilesCopyAndWhole) {
  Prepare("whole.pdf", "", 1);
  ThreeEmployees();
  // The split's progress disables the owner: then the abort is pressed.
  owner_->onEnable = [](bool enabled) {
    if (HWND p = FindWindow(nullptr, "PDF分割"); p && !enabled) PostMessage(p, WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(M()->StartPDF(32772), 34001);
  owner_->onEnable = nullptr;
  EXPECT_TRUE(Shown("電子帳票(PDF)の出力を中断しました。"));
  EXPECT_FALSE(Shown("電子帳票(PDF)の出力が完了しました。"));
  for (const char* f : {"whole.pdf", "給与明細-0001.pdf", "給与明細-0002.pdf", "給与明細-0003.pdf"})
    EXPECT_FALSE(fs::exists(Host(f))) << f;
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PdfOutTest, AbortOrAnOwnerErrorInThePagesWritesNothing) {
  // An old file of that name, which the user agreed to overwrite, stays.
  std::ofstream(Host("old.pdf")) << "old";
  Prepare("old.pdf");
  onPage = [](long page) {
    if (page == 3)
      if (HWND p = FindWindow(nullptr, "PDF出力")) PostMessage(p, WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(M()->StartPDF(32772), 34001);
  EXPECT_TRUE(Shown("電子帳票(PDF)の出力を中断しました。"));
  EXPECT_LE(owner_->requested.size(), 4u);
  Prepare("new.pdf");
  onPage = [](long page) {
    if (page == 2) ClPrnMgr::Instance()->SetErrCode(-10450);
  };
  EXPECT_EQ(M()->StartPDF(32772), -33007);
  EXPECT_EQ(M()->GetErrCode(), 0);
  EXPECT_FALSE(fs::exists(Host("new.pdf")));
  std::ifstream in(Host("old.pdf"));
  std::string old;
  in >> old;
  EXPECT_EQ(old, "old");
  EXPECT_TRUE(Leftovers().empty());
}

// After the output: the file opened, mailed or its folder shown by the
// desktop's programs; without them a message says where the file is.
TEST_F(PdfOutTest, OpenMailAndFolderUseTheDesktopOrSaySoWithout) {
  const std::string bin = (root_ / "bin").string(), log = (root_ / "args.txt").string();
  fs::create_directories(bin);
  for (const char* prog : {"xdg-open", "xdg-email"}) {
    std::ofstream s(bin + "/" + prog);
    s << "#!/bin/sh\nprintf '" << prog << "\\n' >> '" << log << ".part'\nprintf '%s\\n' \"$@\" >> '" << log
      << ".part'\nmv '" << log << ".part' '" << log << "'\n";
    s.close();
    fs::permissions(bin + "/" + prog, fs::perms::owner_all);
  }
  const std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
  auto waitArgs = [&] {
    for (int i = 0; i < 500 && !fs::exists(log); ++i) usleep(20000);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    fs::remove(log);
    return lines;
  };
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  const struct {
    short action;
    std::vector<std::string> args;
  } cases[] = {
      {1, {"xdg-open", Host("out.pdf")}},
      {2, {"xdg-email", "--attach", Host("out.pdf")}},
      {3, {"xdg-open", Host("")}},
  };
  for (const auto& c : cases) {
    Prepare("out.pdf");
    M()->PdfSettings().nAction = c.action;
    EXPECT_EQ(M()->StartPDF(32772), 0);
    auto args = waitArgs();
    if (!args.empty() && args.back().size() > 1 && args.back().back() == '/') args.back().pop_back();
    auto want = c.args;
    if (want.back().back() == '/') want.back().pop_back();
    EXPECT_EQ(args, want) << c.action;
  }
  setenv("PATH", (root_ / "nothing").c_str(), 1);
  for (short action : {1, 2}) {
    Prepare("out.pdf");
    M()->PdfSettings().nAction = action;
    EXPECT_EQ(M()->StartPDF(32772), 0);
    EXPECT_TRUE(Shown(action == 1 ? "電子帳票(PDF)を開くプログラムが見つかりません。"
                                  : "メールを送信するプログラムが見つかりません。"));
    EXPECT_TRUE(fs::exists(Host("out.pdf")));
  }
  setenv("PATH", path.c_str(), 1);
  // Any other action deletes the file.
  Prepare("gone.pdf");
  M()->PdfSettings().nAction = 0;
  EXPECT_EQ(M()->StartPDF(32772), 0);
  EXPECT_FALSE(fs::exists(Host("gone.pdf")));
}

}  // namespace
}  // namespace prntest
