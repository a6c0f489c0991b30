// The PDF output dialogs as the user meets them: their looks (reviewed
// snapshots), the output file check in its order, split names, password
// characters, the report's control state, overwriting split files, the
// detail dialog's grid, and the print dialog's PDF button through to the
// written file.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ClGyomuMgr.h"
#include "ClSaveMgr.h"
#include "ClTGrid.h"
#include "ClVARNELMgr.h"
#include "print/PrnDlgPDF.h"
#include "prn_fixture.h"
#include "res/PrnPdf_res.h"
#include "win/clock.h"
#include "win/paths.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"

namespace prntest {
namespace {

namespace fs = std::filesystem;

class PdfDlgTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    owner_->onPage = [](long) {
      StOBJINFO objs[1] = {{"Note", "PDF", 0, 0, "", 0}};
      StFORMINFO f{"", 0, 1, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&f);
    };
    folder_ = wp::DocumentsFolderWin() + "pdf\\";
    fs::create_directories(Host(""));
    Report("Z000", nullptr);
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  std::string Host(const std::string& name) const { return wp::ToHostPath(folder_ + name); }
  // The report the print manager holds, with the report type a screen
  // would have chosen.
  void Report(const char* id, const char* typeName) {
    std::snprintf(M()->m_szChohyoID, sizeof M()->m_szChohyoID, "%s", id);
    M()->GetChohyoPos();
    M()->SetProgId(id);
    if (typeName) const_cast<StChohyoFormInfo&>(M()->ChohyoInfo()).strTypeName = typeName;
  }
  static HWND Top() { return GetActiveWindow(); }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? std::string() : drv_.MessageBoxes().back().text;
  }
  static std::string Msg(long id) { return ClMsgMgr::FindText(id) ? ClMsgMgr::FindText(id) : ""; }
  // Runs dialog 6005 with `steps` while it is open.
  // Keys given in a step are handled after it: a check of what they did
  // goes in the next step.
  INT_PTR RunPdf(const char* proposed, std::vector<std::function<void(ClPrnDlgPDF&, HWND)>> steps) {
    ClPrnDlgPDF d(owner_, proposed);
    d.m_pPdfInfo = &M()->PdfSettings();
    for (auto& step : steps) drv_.OnIdle([&d, step] { step(d, Top()); });
    return d.DoModal();
  }
  void Splits(int n) {
    const char* names[] = {"見本", "二郎", "三郎", "四郎"};
    for (int i = 0; i < n; ++i) {
      M()->SetPDFSplitData(("000" + std::to_string(i + 1)).c_str(), names[i], 2 * i + 1, 2 * i + 2);
      M()->SetPDFBMarkData(2 * i + 1, i + 1, 0, 0, names[i]);
    }
  }
  std::string folder_;
};

TEST_F(PdfDlgTest, SplitNamesFileNameCharactersAndPasswordCharacters) {
  const struct {
    const char *typed, *code, *name;
    int pos;
    const char* want;
  } names[] = {
      {"給与明細.pdf", "0001", "見本", 1, "給与明細-0001 見本.pdf"},
      {"給与明細.pdf", "0001", "見本", 0, "0001 見本-給与明細.pdf"},
      {"", "0001", "見本", 1, "0001 見本.pdf"},
      {"給与明細", "0002", "A/B", 1, "給与明細-0002 A／B.pdf"},
      {"a.b.pdf", "9", "x:y", 0, "9 x：y-a.b.pdf"},
      {"", "1", "O'Neil #&%~", 1, "1 O'Neil ＃＆％～.pdf"},
  };
  for (const auto& n : names)
    EXPECT_EQ(Utf8(prnpdf::SplitFileName(n.typed, n.code, n.name, n.pos)), Utf8(n.want)) << Utf8(n.want);
  const struct {
    const char* name;
    int ok;
  } chars[] = {{"給与明細", 1}, {"C:x", 1}, {"ab:c", 0}, {"a\\b", 0}, {"a/b", 0}, {"a#b", 0}, {"a%b", 0},
               {"a&b", 0},      {"a~b", 0}, {"a{b", 0}, {"表", 1},   {"ソ", 1},    {"a b", 1}};
  for (const auto& c : chars) EXPECT_EQ(prnpdf::CheckFileNameChar(c.name), c.ok) << Utf8(c.name);
  const struct {
    const char* pw;
    int ok;
  } pws[] = {{"", 1}, {"Abc123", 1}, {"!\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~", 1}, {"a_b", 0}, {"a b", 0}, {"ａ", 0}};
  for (const auto& p : pws) EXPECT_EQ(prnpdf::CheckPasswordChar(p.pw), p.ok) << p.pw;
}

TEST_F(PdfDlgTest, DialogLooksAsReviewedAndOutputHandsOverTheSettings) {
  const INT_PTR r = RunPdf("給与明細.pdf", {[&](ClPrnDlgPDF& d, HWND w) {
    ASSERT_TRUE(w);
    EXPECT_EQ(Utf8(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_FOLDER)).c_str()),
              Utf8((wp::DocumentsFolderWin() + "Wagemont\\pdf\\").c_str()));
    EXPECT_EQ(Utf8(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_CAPACITY)).c_str()), "-MB / -MB");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_SPLIT)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_BOOKMARK)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_PASSWORD)));
    EXPECT_EQ(d.GetAfterAction(), 1);
    wmtest::ExpectSnapshot(w, "print", "pdfdlg", 0.01);
    SetDlgItemText(w, IDC_PDF_FOLDER, folder_.c_str());
    CheckDlgButton(w, IDC_PDF_PWBOX, BST_CHECKED);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDF_PWBOX, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_PASSWORD)));
    SetDlgItemText(w, IDC_PDF_PASSWORD, "Pay2026!");
    SetDlgItemText(w, IDC_PDF_CONFIRM, "Pay2026!");
    d.SetAfterAction(4);
    drv_.Key(VK_F12);
  }});
  EXPECT_EQ(r, IDOK);
  const StPDFOUTINFO& s = M()->PdfSettings();
  EXPECT_EQ(Utf8(s.szPath), Utf8((folder_ + "給与明細.pdf").c_str()));
  EXPECT_EQ(+s.nAction, 4);
  EXPECT_EQ(+s.nPassword, 1);
  EXPECT_STREQ(s.strPassword, "Pay2026!");
  EXPECT_EQ(s.nSplit, 0);
  StPRNPDFSET saved;
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(4, "PRNPDF0001", &saved, sizeof saved), 0);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+saved.nAction, 4);
  EXPECT_EQ(+saved.nPassword, 1);
  EXPECT_STREQ(saved.szFolder, folder_.c_str());
  const std::string bytes(reinterpret_cast<const char*>(&saved), sizeof saved);
  EXPECT_EQ(bytes.find("Pay2026"), std::string::npos) << "the password is never saved";
  // The next opening starts from the saved folder and action.
  RunPdf("", {[&](ClPrnDlgPDF& d, HWND w) {
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_FOLDER)), folder_);
    EXPECT_EQ(d.GetAfterAction(), 4);
    EXPECT_TRUE(IsDlgButtonChecked(w, IDC_PDF_PWBOX));
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_PASSWORD)), "");
    drv_.Key(VK_ESCAPE);
  }});
}

// The checks in their order; each refusal shows its message and leaves the
// focus where the user corrects it.
TEST_F(PdfDlgTest, CheckOutputFileInItsOrder) {
  std::ofstream(Host("old.pdf")) << "x";
  const std::string longName255 = std::string(255 - folder_.size() - 4, 'a') + ".pdf";
  const std::string longName256 = std::string(256 - folder_.size() - 4, 'a') + ".pdf";
  struct Case {
    std::string folder, name;
    bool password;
    const char *pw, *confirm;
    int answer;  // for a question, 0 when none
    int ok;
    long message;  // 0 none
    UINT focus;
    std::string nameAfter;
  } cases[] = {
      {"", "a.pdf", false, "", "", 0, 0, -33000, IDC_PDF_FOLDER, "a.pdf"},
      {folder_, "", false, "", "", 0, 0, -33002, IDC_PDF_FILE, ""},
      {folder_, "a*b", false, "", "", 0, 0, -33001, IDC_PDF_FILE, "a*b"},
      {folder_, "a", true, "a_b", "a_b", 0, 0, -33006, IDC_PDF_PASSWORD, "a"},
      {folder_, "a", true, "abc", "ab_", 0, 0, -33006, IDC_PDF_CONFIRM, "a"},
      {folder_, "a", true, "abc", "abd", 0, 0, -33005, IDC_PDF_PASSWORD, "a"},
      {folder_, ".pdf", false, "", "", 0, 0, -33002, IDC_PDF_FILE, ".pdf"},
      {folder_, "a", false, "", "", 0, 1, 0, 0, "a.pdf"},
      {folder_, "b.PDF", true, "", "", 0, 0, -33024, IDC_PDF_PASSWORD, "b.PDF"},
      {folder_, "b.PDF", true, "ab1", "ab1", 0, 1, 0, 0, "b.PDF"},
      {folder_, longName255, false, "", "", 0, 1, 0, 0, longName255},
      {folder_, longName256, false, "", "", 0, 0, -33008, IDC_PDF_FILE, longName256},
      {folder_ + "new1", "a.pdf", false, "", "", IDNO, 0, 34003, IDC_PDF_FOLDER, "a.pdf"},
      {folder_ + "new2", "a.pdf", false, "", "", IDYES, 1, 34003, 0, "a.pdf"},
      {folder_, "old.pdf", false, "", "", IDNO, 0, 34002, IDC_PDF_FILE, "old.pdf"},
      {folder_, "old.pdf", false, "", "", IDYES, 1, 34002, 0, "old.pdf"},
  };
  RunPdf("", {[&](ClPrnDlgPDF& d, HWND w) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + " " + c.pw);
      CheckDlgButton(w, IDC_PDF_PWBOX, c.password ? BST_CHECKED : BST_UNCHECKED);
      SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDF_PWBOX, BN_CLICKED), 0);
      SetDlgItemText(w, IDC_PDF_PASSWORD, c.pw);
      SetDlgItemText(w, IDC_PDF_CONFIRM, c.confirm);
      SetDlgItemText(w, IDC_PDF_FILE, c.name.c_str());
      SetFocus(GetDlgItem(w, IDC_PDF_OUTPUT));
      if (c.answer) drv_.AnswerMessageBox(c.answer);
      const size_t boxes = drv_.MessageBoxes().size();
      CString name = c.name.c_str(), out;
      EXPECT_EQ(d.CheckOutputFile(c.folder.c_str(), name, out), c.ok);
      EXPECT_EQ(std::string(name.GetString()), c.nameAfter);
      if (c.message) {
        ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
        std::string want = Msg(c.message);
        if (c.message == 34003) want.replace(want.find("%s"), 2, (c.folder + "\\").c_str());
        if (c.message == -33001) want = want.substr(0, want.find("%%")) + "%" + want.substr(want.find("%%") + 2);
        EXPECT_EQ(Utf8(LastBox().substr(0, want.size()).c_str()), Utf8(want.c_str()));
      } else {
        EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
      }
      if (c.focus) EXPECT_EQ(GetFocus(), GetDlgItem(w, static_cast<int>(c.focus)));
    }
    EXPECT_TRUE(fs::is_directory(Host("new2")));
    EXPECT_FALSE(fs::exists(Host("new1")));
    drv_.Key(VK_ESCAPE);
  }});
}

TEST_F(PdfDlgTest, ControlStateFollowsTheReport) {
  const struct {
    const char *id, *type;
    bool split, marks;
  } cases[] = {
      {"Z000", nullptr, false, false},
      {"R020", "A4 よこ帳票　賞与明細一覧", true, false},
      {"R020", "A4 たて帳票　賞与明細", false, false},
      {"S030", "A4 よこ帳票　給与明細一覧", true, false},
      {"A080", "A4 よこ帳票　源泉徴収票", true, true},
      {"A080", "A4 よこ帳票　給与支払報告書", false, true},
      {"A081", "A4 よこ帳票　給与支払報告書", true, true},
      {"A081", "A4 よこ帳票　その他", false, false},
      {"I100", "何でも", false, true},
      {"K050", "何でも", false, true},
  };
  for (const auto& c : cases) {
    Report(c.id, c.type);
    RunPdf("", {[&](ClPrnDlgPDF&, HWND w) {
      SCOPED_TRACE(c.id);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(w, IDC_PDF_SPLIT)) != 0, c.split);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(w, IDC_PDF_BOOKMARK)) != 0, c.marks);
      EXPECT_EQ(Utf8(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_SPLIT)).c_str()),
                Utf8(c.split ? "社員ごとに出力する(&B)" : "分割して出力する(&B)"));
      EXPECT_EQ(IsDlgButtonChecked(w, IDC_PDF_BOOKMARK) != 0, c.marks);
      drv_.Key(VK_ESCAPE);
    }});
  }
}

// Splitting with three selected entries whose files exist: 34004 shows 3;
// No leaves the dialog open and saves nothing. The storage box, whose
// service cannot be reached, shows "-MB / -MB" and the output goes on.
TEST_F(PdfDlgTest, SplitOverwriteQuestionAndTheSplitFiles) {
  Report("R020", "A4 よこ帳票　賞与明細一覧");
  Splits(3);
  for (const char* f : {"給与明細-0001 見本.pdf", "給与明細-0002 二郎.pdf", "給与明細-0003 三郎.pdf"})
    std::ofstream(Host(f)) << "x";
  const INT_PTR r = RunPdf("給与明細.pdf", {[&](ClPrnDlgPDF& d, HWND w) {
    SetDlgItemText(w, IDC_PDF_FOLDER, folder_.c_str());
    CheckDlgButton(w, IDC_PDF_SPLIT, BST_CHECKED);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDF_SPLIT, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_DETAIL)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_PDF_OPEN)));
    EXPECT_EQ(d.GetAfterAction(), 3);
    SetDlgItemText(w, IDC_PDF_FILE, "");
    drv_.AnswerMessageBox(IDNO);
    drv_.Key(VK_F12);
  }, [&](ClPrnDlgPDF& d, HWND w) {
    std::string want = Msg(34004);
    want.replace(want.find("%d"), 2, "3");
    EXPECT_EQ(Utf8(LastBox().c_str()), Utf8(want.c_str()));
    EXPECT_EQ(d.ExistingSplitFiles(), 3);
    EXPECT_TRUE(IsWindow(w));
    StPRNPDFSET saved;
    EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(4, "PRNPDF0001", &saved, sizeof saved), -5);
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F12);
  }});
  EXPECT_EQ(r, IDOK);
  const StPDFOUTINFO& s = M()->PdfSettings();
  EXPECT_EQ(s.nSplit, 1);
  EXPECT_EQ(s.nTempWhole, 1);
  int k = 0;
  for (const auto& e : M()->PDFSplits()) {
    EXPECT_EQ(Utf8(e.szPath).rfind(Utf8(folder_.c_str()), 0), 0u);
    ++k;
  }
  EXPECT_EQ(Utf8(M()->PDFSplits().front().szFile), Utf8("0001 見本.pdf"));
  EXPECT_STREQ(M()->PDFBookmarks().back().szFile, M()->PDFSplits().back().szPath);
  fs::remove(wp::ToHostPath(s.szPath));
}

// The storage copy chosen while its service cannot be reached says so at
// once, with the reason; asked for, it goes to the output, which reports
// that it was not made.
TEST_F(PdfDlgTest, TheStorageCopyChosenWithoutItsServiceSaysSo) {
  const INT_PTR r = RunPdf("給与明細.pdf", {[&](ClPrnDlgPDF&, HWND w) {
    SetDlgItemText(w, IDC_PDF_FOLDER, folder_.c_str());
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDOK);
    CheckDlgButton(w, IDC_PDF_ONLINE, BST_CHECKED);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDF_ONLINE, BN_CLICKED), 0);
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(Utf8(LastBox().c_str()).find(Utf8("接続できないため、電子帳票(PDF)を保存できません")), std::string::npos);
    EXPECT_NE(Utf8(LastBox().c_str()).find(Utf8(ClVARNELMgr::NotAvailableText())), std::string::npos);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_PDF_CAPACITY)), "-MB / -MB");
    drv_.Key(VK_F12);
  }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(M()->PdfSettings().nCloud, 1);
}

TEST_F(PdfDlgTest, DetailDialogGridChecksNamesAndNoSelection) {
  Splits(3);
  std::ofstream(Host("給与明細-0002 二郎.pdf")) << "x";
  ClPrnDlgDetailPDF d(owner_, folder_.c_str(), "給与明細.pdf", 1);
  ClTGrid& g = d.Grid();
  drv_.OnIdle([&] {
    HWND w = Top();
    ASSERT_TRUE(w);
    EXPECT_EQ(Utf8(g.GetCellText(0, 1).c_str()), Utf8("0001 見本"));
    EXPECT_EQ(Utf8(g.GetCellText(1, 2).c_str()), Utf8("給与明細-0002 二郎.pdf"));
    EXPECT_EQ(g.GetProperty(ClTGrid::kCellBackColor, 1L, 2L), 255);
    EXPECT_NE(g.GetProperty(ClTGrid::kCellBackColor, 0L, 2L), 255);
    EXPECT_EQ(g.GetCellText(2, 0), "1");
    wmtest::ExpectSnapshot(w, "print", "pdfdetail", 0.01);
    // The unit at the start renames every row.
    CheckRadioButton(w, IDC_PDFD_END, IDC_PDFD_START, IDC_PDFD_START);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDFD_START, BN_CLICKED), 0);
    EXPECT_EQ(Utf8(g.GetCellText(0, 2).c_str()), Utf8("0001 見本-給与明細.pdf"));
    EXPECT_NE(g.GetProperty(ClTGrid::kCellBackColor, 1L, 2L), 255);
    g.SetFocus();
    drv_.Key(VK_F4);  // 全解除
  });
  drv_.OnIdle([&] {
    for (long r = 0; r < 3; ++r) EXPECT_EQ(g.GetCellText(r, 0), "0");
    g.SetCurRow(2);
    drv_.Key(VK_F12);  // 設定 with nothing chosen
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Utf8(LastBox().c_str()), Utf8(Msg(-33010).c_str()));
    EXPECT_TRUE(IsWindow(Top()));
    EXPECT_EQ(g.GetCurRow(), 0);
    EXPECT_EQ(GetFocus(), g.m_hWnd);
    drv_.Key(VK_SPACE);  // toggles the current row
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCellText(0, 0), "1");
    drv_.Key(VK_F3);
    drv_.Key(VK_DOWN);
    drv_.Key(VK_SPACE);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(g.GetCellText(1, 0), "0");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.m_nUnitPos, 0);
  std::vector<int> sel;
  for (const auto& e : M()->PDFSplits()) sel.push_back(e.nSelect);
  EXPECT_EQ(sel, (std::vector<int>{1, 0, 1}));
}

// A click on the storage service's logo posts 1131 to the dialog.
TEST_F(PdfDlgTest, LogoClickTellsTheDialog) {
  RunPdf("", {[&](ClPrnDlgPDF&, HWND w) {
                drv_.Watch(w);
                drv_.Click(GetDlgItem(w, IDC_PDF_LOGO));
              },
              [&](ClPrnDlgPDF&, HWND w) {
                const auto seen = drv_.Messages(w);
                EXPECT_NE(std::find(seen.begin(), seen.end(), 1131u), seen.end());
                drv_.Key(VK_ESCAPE);
              }});
}

// The default name: company part, report name and today's date.
TEST_F(PdfDlgTest, DefaultNameFromTheCompanyAndTheReport) {
  IZAMDatabasePtr master;
  ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
  master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
  wmtest::AttachDatabase(master, root_, "KWEN0001DB");
  IZAMDatabasePtr company = wmtest::UseDatabase(master, "KWEN0001DB");
  ASSERT_EQ(dacr::ApplySchema(company, dacr::kCompanyDb), S_OK);
  company->Execute(_bstr_t("insert into COMPT (COMPT_CompanyID, COMPT_CompanyName) values (1, '見本商事/東京')"));
  _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, company);
  ClGyomuMgr::Instance()->SetCompany(1, "見本商事");
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char want[128];
  std::snprintf(want, sizeof want, "見本商事／東京-帳票見本(%d).pdf", t.wYear * 10000 + t.wMonth * 100 + t.wDay);
  drv_.OnIdle([&] {
    EXPECT_EQ(Utf8(WmTestDriver::Text(GetDlgItem(Top(), IDC_PDF_FILE)).c_str()), Utf8(want));
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(M()->DispPDFDlg(owner_), 2);
  EXPECT_EQ(Utf8(M()->PdfSettings().strCompany), Utf8("見本商事／東京"));
  ClGyomuMgr::Instance()->SetCompany(-1, "");
  _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, nullptr);
  company.Release();
}

// The print dialog's PDF button (F9) opens the PDF dialog; its output ends
// the print dialog with 13 and the owner's StartPDF writes the file with
// its password.
TEST_F(PdfDlgTest, PrintDialogF9ThroughToAProtectedFile) {
  drv_.OnIdle([&] { drv_.Key(VK_F9); });
  drv_.OnIdle([&] {
    HWND w = Top();
    SetDlgItemText(w, IDC_PDF_FOLDER, folder_.c_str());
    SetDlgItemText(w, IDC_PDF_FILE, "見本");
    CheckDlgButton(w, IDC_PDF_NOTHING, BST_CHECKED);
    for (int id : {IDC_PDF_OPEN, IDC_PDF_MAIL, IDC_PDF_OPENFOLDER}) CheckDlgButton(w, id, BST_UNCHECKED);
    CheckDlgButton(w, IDC_PDF_PWBOX, BST_CHECKED);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_PDF_PWBOX, BN_CLICKED), 0);
    SetDlgItemText(w, IDC_PDF_PASSWORD, "s3cret");
    SetDlgItemText(w, IDC_PDF_CONFIRM, "s3cret");
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), kPrnPdf);
  ASSERT_EQ(M()->StartPDF(32772), 0);
  const std::string f = Host("見本.pdf");
  EXPECT_EQ(wmpdf::Pages(f, "s3cret"), 3);
  EXPECT_NE(wmpdf::Encryption(f, "s3cret").find("R = 6"), std::string::npos);
  EXPECT_NE(+wmpdf::Text(f).status, 0);
}

}  // namespace
}  // namespace prntest
