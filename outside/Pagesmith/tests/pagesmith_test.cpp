// The PDF tool's commands, read back with qpdf and poppler: open password,
// page ranges, bookmarks, properties, and what is left on disk when a
// command fails at any step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Pagesmith.h"
#include "win/codepage.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"

namespace fs = std::filesystem;

namespace {

// An unprotected A4 file whose page n says "Page n".
void MakeNumberedPdf(const std::string& path, int pages) {
  QPDF q;
  q.emptyPDF();
  QPDFObjectHandle font = q.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  QPDFPageDocumentHelper doc(q);
  for (int i = 1; i <= pages; ++i) {
    QPDFObjectHandle page = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 595 842] /Resources << /Font << >> >> >>"));
    page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                     &q, "BT /F1 24 Tf 72 720 Td (Page " + std::to_string(i) + ") Tj ET"));
    doc.addPage(QPDFPageObjectHelper(page), false);
  }
  QPDFWriter w(q, path.c_str());
  w.write();
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string U8(const char* cp932) { return wp::Cp932ToUtf8(cp932); }

class PagesmithTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = wmtest::TempPath(std::string("pagesmith-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    src_ = dir_ + "/whole.pdf";
    MakeNumberedPdf(src_, 6);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Hidden files: a temporary file left behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(".", 0) == 0) v.push_back(e.path().string());
    return v;
  }
  std::string dir_, src_;
};

TEST_F(PagesmithTest, ProtectSetsAnAes256OpenPasswordOrCopiesWithout) {
  const std::string locked = dir_ + "/locked.pdf", plain = dir_ + "/plain.pdf";
  ASSERT_TRUE(pagesmith::Protect("Ab1!x", src_, locked).ok);
  const std::string enc = wmpdf::Encryption(locked, "Ab1!x");
  EXPECT_NE(enc.find("R = 6"), std::string::npos) << enc;
  EXPECT_NE(enc.find("AESv3"), std::string::npos) << enc;
  EXPECT_NE(+wmpdf::Text(locked).status, 0) << "opened without the password";
  const wmpdf::Output text = wmpdf::Text(locked, "Ab1!x");
  EXPECT_EQ(+text.status, 0);
  EXPECT_NE(text.text.find("Page 6"), std::string::npos);
  EXPECT_EQ(wmpdf::Pages(locked, "Ab1!x"), 6);
  EXPECT_EQ(wmpdf::Info(locked, "Page size", "Ab1!x").rfind("595 x 842 pts (A4)", 0), 0u);

  ASSERT_TRUE(pagesmith::Protect("", src_, plain).ok);
  EXPECT_NE(wmpdf::Encryption(plain).find("not encrypted"), std::string::npos);
  EXPECT_EQ(wmpdf::Pages(plain), 6);
  // In place, over the source itself.
  ASSERT_TRUE(pagesmith::Protect("pw", plain, plain).ok);
  EXPECT_NE(wmpdf::Encryption(plain, "pw").find("R = 6"), std::string::npos);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PagesmithTest, ExtractWritesTheRangeProtectedByTheSamePassword) {
  const std::string locked = dir_ + "/locked.pdf";
  ASSERT_TRUE(pagesmith::Protect("pw", src_, locked).ok);
  struct Case {
    int first, last;
  } cases[] = {{1, 2}, {3, 4}, {5, 6}, {6, 6}, {1, 6}};
  for (const auto& c : cases) {
    const std::string part = dir_ + "/part" + std::to_string(c.first) + "-" + std::to_string(c.last) + ".pdf";
    ASSERT_TRUE(pagesmith::Extract(locked, "pw", c.first, c.last, part).ok) << c.first;
    EXPECT_EQ(wmpdf::Pages(part, "pw"), c.last - c.first + 1);
    EXPECT_NE(wmpdf::Encryption(part, "pw").find("R = 6"), std::string::npos);
    const std::string text = wmpdf::Text(part, "pw").text;
    EXPECT_NE(text.find("Page " + std::to_string(c.first)), std::string::npos) << text;
    EXPECT_NE(text.find("Page " + std::to_string(c.last)), std::string::npos) << text;
    if (c.first > 1) EXPECT_EQ(text.find("Page " + std::to_string(c.first - 1)), std::string::npos) << text;
  }
  // Without a password the parts are plain too.
  ASSERT_TRUE(pagesmith::Extract(src_, "", 2, 3, dir_ + "/plain.pdf").ok);
  EXPECT_NE(wmpdf::Encryption(dir_ + "/plain.pdf").find("not encrypted"), std::string::npos);
}

TEST_F(PagesmithTest, BookmarksAreAddedInNumberOrderWithTheirPages) {
  const std::string locked = dir_ + "/locked.pdf";
  ASSERT_TRUE(pagesmith::Protect("pw", src_, locked).ok);
  std::vector<pagesmith::Bookmark> marks = {{2, 0, 0, "0002 二郎", 3}, {1, 0, 0, "0001 見本", 1},
                                            {3, 0, 0, "0003 \"三\"", 5}};
  ASSERT_TRUE(pagesmith::AddBookmarks(locked, "pw", marks).ok);
  const auto outlines = wmpdf::Outlines(locked, "pw");
  ASSERT_EQ(outlines.size(), 3u);
  EXPECT_EQ(outlines[0], std::make_pair(U8("0001 見本"), 1));
  EXPECT_EQ(outlines[1], std::make_pair(U8("0002 二郎"), 3));
  EXPECT_EQ(outlines[2], std::make_pair(U8("0003 \"三\""), 5));
  EXPECT_NE(wmpdf::Encryption(locked, "pw").find("R = 6"), std::string::npos) << "the password is kept";

  // One more appends after them (command 4 on a split file).
  const std::string part = dir_ + "/part.pdf";
  ASSERT_TRUE(pagesmith::Extract(locked, "pw", 3, 4, part).ok);
  EXPECT_TRUE(wmpdf::Outlines(part, "pw").empty());
  ASSERT_TRUE(pagesmith::AddBookmark(part, "pw", {1, 0, 0, "0002 二郎", 1}).ok);
  EXPECT_EQ(wmpdf::Outlines(part, "pw"), (std::vector<std::pair<std::string, int>>{{U8("0002 二郎"), 1}}));

  // A page outside the file is refused and the file is left as it was.
  const std::string before = Bytes(part);
  const pagesmith::Result r = pagesmith::AddBookmark(part, "pw", {1, 0, 0, "x", 3});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.detail.empty());
  EXPECT_EQ(Bytes(part), before);
}

TEST_F(PagesmithTest, PropertiesOfEveryListedFile) {
  const std::string a = dir_ + "/a.pdf", b = dir_ + "/b.pdf";
  ASSERT_TRUE(pagesmith::Protect("pw", src_, a).ok);
  ASSERT_TRUE(pagesmith::Protect("", src_, b).ok);
  pagesmith::Properties p;
  p.title = "A4 よこ帳票　給与明細一覧 \"見本\" \\";
  p.author = "株式会社　見本";
  p.created = "2026/04/01 09:08:07";
  p.modified = "2026/04/02 10:11:12";
  p.creator = p.producer = "Wagemont";
  p.bookmarks = true;
  std::vector<pagesmith::Properties> files(2, p);
  files[0].path = a;
  files[0].password = "pw";
  files[1].path = b;
  files[1].bookmarks = false;
  ASSERT_TRUE(pagesmith::SetProperties(files).ok);
  for (const auto& [file, pw] : {std::make_pair(a, std::string("pw")), std::make_pair(b, std::string())}) {
    EXPECT_EQ(wmpdf::Info(file, "Title", pw), U8("A4 よこ帳票　給与明細一覧 \"見本\" \\"));
    EXPECT_EQ(wmpdf::Info(file, "Author", pw), U8("株式会社　見本"));
    EXPECT_EQ(wmpdf::Info(file, "Creator", pw), "Wagemont");
    EXPECT_EQ(wmpdf::Info(file, "Producer", pw), "Wagemont");
    const std::string created = wmpdf::Info(file, "CreationDate", pw);
    EXPECT_NE(created.find("2026"), std::string::npos) << created;
    EXPECT_NE(created.find("09:08:07"), std::string::npos) << created;
    EXPECT_EQ(wmpdf::Pages(file, pw), 6);
  }
  EXPECT_NE(wmpdf::Encryption(a, "pw").find("R = 6"), std::string::npos);
  QPDF qa, qb;
  qa.processFile(a.c_str(), "pw");
  qb.processFile(b.c_str());
  EXPECT_EQ(qa.getRoot().getKey("/PageMode").getName(), "/UseOutlines");
  EXPECT_FALSE(qb.getRoot().hasKey("/PageMode"));

  files[1].created = "2026-04-01";
  EXPECT_FALSE(pagesmith::SetProperties(files).ok);
}

// A failure at each command leaves its target as it was (or absent) and no
// temporary file; a password step that fails leaves no unprotected output.
TEST_F(PagesmithTest, AFailureAtAnyCommandLeavesNoPartOrTemporaryFile) {
  const std::string locked = dir_ + "/locked.pdf";
  ASSERT_TRUE(pagesmith::Protect("pw", src_, locked).ok);
  const std::string lockedBytes = Bytes(locked);
  const std::string out = dir_ + "/out.pdf";
  struct Step {
    int command;
    std::function<pagesmith::Result()> run;
    std::string target;
  } steps[] = {
      {pagesmith::kProtect, [&] { return pagesmith::Protect("pw", src_, out); }, out},
      {pagesmith::kExtract, [&] { return pagesmith::Extract(locked, "pw", 1, 2, out); }, out},
      {pagesmith::kAddBookmark, [&] { return pagesmith::AddBookmark(locked, "pw", {1, 0, 0, "t", 1}); }, locked},
      {pagesmith::kAddBookmarks, [&] { return pagesmith::AddBookmarks(locked, "pw", {{1, 0, 0, "t", 1}}); }, locked},
      {pagesmith::kProperties,
       [&] {
         pagesmith::Properties p;
         p.path = locked;
         p.password = "pw";
         p.created = p.modified = "2026/04/01 00:00:00";
         return pagesmith::SetProperties({p});
       },
       locked},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.command);
    pagesmith::testing::FailNext(s.command);
    const pagesmith::Result r = s.run();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.detail.empty());
    if (s.target == out) EXPECT_FALSE(fs::exists(out));
    else EXPECT_EQ(Bytes(locked), lockedBytes);
    EXPECT_TRUE(Leftovers().empty());
    // The injected failure is spent: the next run works.
    EXPECT_TRUE(s.run().ok);
    fs::remove(out);
    std::ofstream(locked, std::ios::binary) << lockedBytes;
  }
}

TEST_F(PagesmithTest, BadInputIsRefusedWithItsReason) {
  const std::string locked = dir_ + "/locked.pdf", out = dir_ + "/out.pdf";
  ASSERT_TRUE(pagesmith::Protect("pw", src_, locked).ok);
  std::ofstream(dir_ + "/junk.pdf") << "not a pdf";
  const pagesmith::Result cases[] = {
      pagesmith::Extract(locked, "wrong", 1, 1, out),
      pagesmith::Extract(locked, "pw", 0, 1, out),
      pagesmith::Extract(locked, "pw", 2, 7, out),
      pagesmith::Extract(locked, "pw", 3, 2, out),
      pagesmith::Protect("pw", dir_ + "/junk.pdf", out),
      pagesmith::Protect("pw", dir_ + "/missing.pdf", out),
      pagesmith::Protect("pw", src_, dir_ + "/no/such/folder/out.pdf"),
  };
  for (const auto& r : cases) {
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(r.detail.find("pw"), std::string::npos) << "no password in the detail";
  }
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(Leftovers().empty());
}

}  // namespace

namespace {

// Payslips and ledgers are the clerk's alone wherever they are written: a
// new PDF and one replacing a readable file are both owner-only.
TEST_F(PagesmithTest, EveryOutputIsOwnerOnly) {
  const mode_t old = ::umask(022);
  const std::string fresh = dir_ + "/fresh.pdf", replaced = dir_ + "/replaced.pdf";
  std::ofstream(replaced) << "old";
  ::chmod(replaced.c_str(), 0644);
  EXPECT_TRUE(pagesmith::Protect("", src_, fresh).ok);
  EXPECT_TRUE(pagesmith::Extract(src_, "", 1, 2, replaced).ok);
  ::umask(old);
  for (const std::string& p : {fresh, replaced}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << p;
  }
  EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
