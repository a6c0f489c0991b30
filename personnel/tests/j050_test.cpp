// The business-form collection: the catalogue's rules, the next free copy,
// the output folder made or taken back, the preview's place, the opener
// that sees only workbooks, the generated templates (valid workbooks,
// pictures our reader accepts) and the dialog on them.
#include <gtest/gtest.h>

#include <minizip/unzip.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CKsmDIB.h"
#include "ClJ050Dlg.h"
#include "TblRecords.h"
#include "j050/J050Forms.h"
#include "j050/res/J050_res.h"
#include "psnl_fixture.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/paths.h"
#include "wm_testwnd.h"

namespace {

std::string J050U8(const std::string& s) { return wp::Cp932ToUtf8(s); }

class J050 : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    opened_.clear();
    J050SetOpener([this](const std::vector<std::string>& args) {
      opened_.push_back(args);
      return status_;
    });
  }
  void TearDown() override {
    J050SetOpener(nullptr);
    psnltest::ScreenTest::TearDown();
  }
  // A folder of the data root by its Windows name.
  static std::string Folder(const std::string& win) {
    std::filesystem::create_directories(wp::ToHostPath(win));
    return win;
  }
  static void Write(const std::string& win, const std::string& bytes) {
    FILE* f = wp::fopen_win(win.c_str(), "wb");
    ASSERT_NE(f, nullptr) << win;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static bool Exists(const std::string& win) { return std::filesystem::exists(wp::ToHostPath(win)); }
  std::vector<std::vector<std::string>> opened_;
  int status_ = 0;
};

TEST_F(J050, CatalogueRulesAndThePartTimeCategory) {
  const std::string dir = Folder("C:\\j050cat\\");
  struct Case {
    const char* inf;
    int part;
    long result;
    long selected;
  } cases[] = {
      {"[分類]\r\nCOUNT=0\r\n", 0, -30300, 0},
      {"[分類]\r\nCOUNT=1\r\n", 0, -30300, 0},  // no NAME00
      {"[分類]\r\nCOUNT=2\r\nNAME00=社内\r\nNAME01=空\r\n[社内]\r\nCOUNT=1\r\nNAME00=休暇届\r\n[空]\r\nCOUNT=0\r\n", 0,
       -30300, 0},
      {"[分類]\r\nCOUNT=1\r\nNAME00=社内\r\n[社内]\r\nCOUNT=2\r\nNAME00=休暇届\r\n", 0, -30300, 0},  // NAME01 missing
      {"[分類]\r\nCOUNT=1\r\nNAME00=社内\r\n[社内]\r\nCOUNT=1\r\nNAME00=..\\..\\Windows\\x\r\n", 0, -30300, 0},
      {"[分類]\r\nCOUNT=1\r\nNAME00=社内\r\n[社内]\r\nCOUNT=1\r\nNAME00=sub/休暇届\r\n", 0, -30300, 0},
      {"[分類]\r\nCOUNT=1\r\nNAME00=社内\r\n[社内]\r\nCOUNT=1\r\nNAME00=C:休暇届\r\n", 0, -30300, 0},
      {"[分類]\r\nCOUNT=2\r\nNAME00=社内\r\nNAME01=パート関係の手続書類\r\n[社内]\r\nCOUNT=1\r\nNAME00=表\r\n"
       "[パート関係の手続書類]\r\nCOUNT=2\r\nNAME00=雇用契約書\r\nNAME01=ソ連\r\n",
       1, 0, 1},
      {"[分類]\r\nCOUNT=2\r\nNAME00=社内\r\nNAME01=パート関係の手続書類\r\n[社内]\r\nCOUNT=1\r\nNAME00=表\r\n"
       "[パート関係の手続書類]\r\nCOUNT=1\r\nNAME00=雇用契約書\r\n",
       0, 0, 0},
      {"[分類]\r\nCOUNT=1\r\nNAME00=社内\r\n[社内]\r\nCOUNT=1\r\nNAME00=表\r\n", 1, 0, 0},  // no part-time category
  };
  for (const Case& k : cases) {
    Write(dir + "Business.Inf", k.inf);
    J050Catalogue cat;
    EXPECT_EQ(J050ReadCatalogue(dir.c_str(), k.part, &cat), k.result) << J050U8(k.inf);
    if (k.result) continue;
    EXPECT_EQ(+cat.selected, +k.selected) << J050U8(k.inf);
  }
  // CP932 names whose second bytes are 0x5C ("表", "ソ") are names, not paths.
  J050Catalogue cat;
  Write(dir + "Business.Inf", cases[7].inf);
  ASSERT_EQ(J050ReadCatalogue(dir.c_str(), 1, &cat), 0);
  ASSERT_EQ(cat.categories.size(), 2u);
  EXPECT_EQ(cat.categories[0].documents, (std::vector<std::string>{"表"}));
  EXPECT_EQ(cat.categories[1].documents, (std::vector<std::string>{"雇用契約書", "ソ連"}));
}

TEST_F(J050, NextFreeCopyFoldersAndPreviewPlace) {
  std::set<std::string> taken;
  auto exists = [&](const std::string& p) { return taken.count(p) ? 1 : 0; };
  std::string out;
  for (const char* n : {"F00001.xlsx", "F00002.xlsx", "F00003.xlsx"}) taken.insert(std::string("D:\\") + n);
  ASSERT_EQ(J050NextCopy("D:\\", "F", ".xlsx", exists, &out), 0);
  EXPECT_EQ(out, "D:\\F00004.xlsx");
  taken.erase("D:\\F00002.xlsx");
  ASSERT_EQ(J050NextCopy("D:\\", "F", ".xlsx", exists, &out), 0);
  EXPECT_EQ(out, "D:\\F00002.xlsx");
  EXPECT_EQ(J050NextCopy("D:\\", "F", ".xls", [](const std::string&) { return 1; }, &out), -30303);
  EXPECT_EQ(J050NextCopy("D:\\", "F", ".xls", [](const std::string&) { return -10048; }, &out), -10048);
  // The third level fails: the two made before it are gone again.
  Folder("C:\\j050dirs\\");
  int calls = 0;
  EXPECT_EQ(J050MakeFolders("C:\\j050dirs\\a\\b\\c\\", [&](const std::string& p) {
              return ++calls < 3 && CreateDirectory(p.c_str(), nullptr);
            }),
            0);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(Exists("C:\\j050dirs\\a"));
  EXPECT_TRUE(Exists("C:\\j050dirs"));
  EXPECT_NE(J050MakeFolders("C:\\j050dirs\\a\\b\\c\\"), 0);
  EXPECT_TRUE(Exists("C:\\j050dirs\\a\\b\\c"));
  struct Fit {
    int w, h;
    RECT want;
  } fits[] = {{300, 400, {350, 30, 650, 430}}, {100, 200, {450, 30, 550, 230}}, {600, 400, {350, 30, 650, 230}},
              {300, 800, {425, 30, 575, 430}}};
  for (const Fit& f : fits) {
    const RECT r = J050PreviewRect(f.w, f.h);
    EXPECT_EQ(std::vector<long>({r.left, r.top, r.right, r.bottom}),
              std::vector<long>({f.want.left, f.want.top, f.want.right, f.want.bottom}))
        << f.w << "x" << f.h;
  }
}

TEST_F(J050, OnlyWorkbooksReachTheOpener) {
  const std::string dir = Folder("C:\\j050open\\");
  EXPECT_EQ(J050Open(dir + "休暇届00001.XLSX"), 0);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], (std::vector<std::string>{"xdg-open", wp::ToHostPath(dir + "休暇届00001.XLSX")}));
  for (const char* bad : {"setup.exe", "run.sh", "noext", "a.xls.sh", "dir.xls\\x"})
    EXPECT_EQ(J050Open(dir + bad), -10026) << bad;
  EXPECT_EQ(opened_.size(), 1u);
  status_ = 3;
  EXPECT_EQ(J050Open(dir + "a.xls"), -30301);
}

// The collection the program brings: each workbook a valid zip package of
// a spreadsheet, each picture one our bitmap reader loads, the catalogue
// with its two categories.
TEST_F(J050, GeneratedTemplatesAreWorkbooksWithPictures) {
  const std::string dir = Folder("C:\\j050tpl\\");
  ASSERT_EQ(J050InstallTemplates(dir), 0);
  J050Catalogue cat;
  ASSERT_EQ(J050ReadCatalogue(dir.c_str(), 1, &cat), 0);
  ASSERT_EQ(cat.categories.size(), 2u);
  EXPECT_EQ(J050U8(cat.categories[cat.selected].name), J050U8("パート関係の手続書類"));
  int docs = 0;
  for (const J050Category& c : cat.categories) {
    EXPECT_GE(c.documents.size(), 2u);
    for (const std::string& d : c.documents) {
      ++docs;
      const std::string book = J050Template(dir, d);
      EXPECT_EQ(J050Workbook(book), ".xlsx") << J050U8(book);
      unzFile z = unzOpen(wp::ToHostPath(book).c_str());
      ASSERT_NE(z, nullptr) << J050U8(book);
      std::set<std::string> entries;
      for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        char name[256];
        unz_file_info info;
        ASSERT_EQ(unzGetCurrentFileInfo(z, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        entries.insert(name);
        // Every entry reads back whole (its CRC checked at the close).
        ASSERT_EQ(unzOpenCurrentFile(z), UNZ_OK);
        std::vector<char> buf(info.uncompressed_size + 1);
        EXPECT_EQ(unzReadCurrentFile(z, buf.data(), static_cast<unsigned>(buf.size())),
                  static_cast<int>(info.uncompressed_size));
        EXPECT_EQ(unzCloseCurrentFile(z), UNZ_OK) << name;
      }
      unzClose(z);
      for (const char* e : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"})
        EXPECT_TRUE(entries.count(e)) << J050U8(book) << " lacks " << e;
      CKsmDIB dib;
      ASSERT_NE(dib.LoadBMP((dir + d + ".bmp").c_str()), 0) << J050U8(d);
      EXPECT_EQ(dib.Width(), 300);
      EXPECT_EQ(dib.Height(), 400);
    }
  }
  EXPECT_GE(docs, 4);
  // An installed template that was edited stays as it is.
  const std::string one = J050Template(dir, cat.categories[0].documents[0]);
  Write(one, "edited");
  ASSERT_EQ(J050InstallTemplates(dir), 0);
  EXPECT_EQ(std::filesystem::file_size(wp::ToHostPath(one)), 6u);
}

// The dialog on the installed collection: the part-time category first, a
// numbered copy opened, a failed opening taking its copy back, a typed
// script refused, a remembered path.
TEST_F(J050, DialogCopiesAndOpensOnlyWorkbooks) {
  auto run = [&](int part, std::vector<std::function<void(HWND)>> steps) {
    ClJ050Dlg dlg(frame_);
    dlg.SetPartMode(part);
    return psnltest::RunDialog(drv_, dlg, std::move(steps));
  };
  std::string output;
  INT_PTR r = run(1, {[&](HWND h) {
    auto* d = dynamic_cast<ClJ050Dlg*>(CWnd::FromHandlePermanent(h));
    ASSERT_NE(d, nullptr);
    output = d->OutputFolder();
    EXPECT_TRUE(d->HasPicture());
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_J050_CATEGORY, LB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, IDC_J050_PATH)));
    wmtest::ExpectSnapshot(h, "j050", "dialog", 0.02);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
  }});
  EXPECT_EQ(r, IDOK);
  ASSERT_EQ(opened_.size(), 1u);
  const std::string first = output + "パートタイム雇用契約書00001.xlsx";
  EXPECT_EQ(opened_[0][1], wp::ToHostPath(first));
  EXPECT_TRUE(Exists(first));
  // The opener fails: the message names the workbook written, which stays;
  // the dialog stays.
  status_ = 1;
  r = run(0, {[&](HWND h) {
                ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
                EXPECT_NE(LastBox().find("エクセルの起動に失敗しました"), std::string::npos) << LastBox();
                EXPECT_NE(LastBox().find("作成したファイル：" + output + "休暇届00001.xlsx"), std::string::npos)
                    << LastBox();
                EXPECT_TRUE(Exists(output + "休暇届00001.xlsx"));
                // 開く with a script: refused before the opener.
                ::CheckRadioButton(h, IDC_J050_NEW, IDC_J050_SAMPLE, IDC_J050_OPEN);
                ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_OPEN, BN_CLICKED), 0);
                EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, IDC_J050_PATH)));
                Write(output + "evil.sh", "#!/bin/sh\n");
                ::SetDlgItemText(h, IDC_J050_PATH, (output + "evil.sh").c_str());
                ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
                EXPECT_NE(LastBox().find("指定のファイルは存在しません"), std::string::npos) << LastBox();
                ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
              }});
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(opened_.size(), 2u);
  // 開く with the first copy: opened and remembered for the next time.
  status_ = 0;
  r = run(0, {[&](HWND h) {
    ::CheckRadioButton(h, IDC_J050_NEW, IDC_J050_SAMPLE, IDC_J050_OPEN);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_OPEN, BN_CLICKED), 0);
    ::SetDlgItemText(h, IDC_J050_PATH, first.c_str());
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
  }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(opened_.back()[1], wp::ToHostPath(first));
  // サンプルを直接編集: No to the question opens nothing; Yes opens the
  // template itself. The remembered path is back in the edit.
  std::string shown;
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  r = run(0, {[&](HWND h) {
    shown = WmTestDriver::Text(::GetDlgItem(h, IDC_J050_PATH));
    ::CheckRadioButton(h, IDC_J050_NEW, IDC_J050_SAMPLE, IDC_J050_SAMPLE);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_SAMPLE, BN_CLICKED), 0);
    const size_t before = opened_.size();
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
    EXPECT_EQ(opened_.size(), before) << "No opened something";
    EXPECT_TRUE(::IsWindow(h));
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J050_RUN, BN_CLICKED), 0);
  }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(shown, first);
  EXPECT_NE(opened_.back()[1].find("Program Files"), std::string::npos) << opened_.back()[1];
  EXPECT_EQ(opened_.back()[1].find("00001"), std::string::npos) << opened_.back()[1];
}

}  // namespace
