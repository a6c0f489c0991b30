// Text files: round trips in each encoding with each line end, byte-order
// mark detection, cut-off input and characters outside the basic plane.
#include <frame/textfile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <win/cstring.h>
#include <win/files.h>
#include <win/paths.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Each test runs in its own temporary directory. Put and Get reach the files through plain streams
// and host paths, while Lines and WideLines go through the reader under test, so one side checks
// the other.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wm_textfile_XXXXXX";
    // mkdtemp writes the chosen name back into its argument, which is why tmpl is a writable array
    // and host_ is copied afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    host_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + host_).c_str()); }
  std::string HostFile(const char* name) { return host_ + "/" + name; }
  // The text file classes and CFile are given Windows-style paths. EXPECT is used because a gtest
  // ASSERT cannot stand in a function that returns a value.
  std::string WinFile(const char* name) {
    std::string w = wp::ToWinPath(HostFile(name));
    EXPECT_FALSE(w.empty());
    return w;
  }
  void Put(const char* name, const Bytes& b) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are written
    // out before a reader opens the file.
    std::ofstream(HostFile(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                          static_cast<std::streamsize>(b.size()));
  }
  Bytes Get(const char* name) {
    std::ifstream in(HostFile(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Collects lines until ReadLine returns false. An empty last line still counts, so an empty file
  // yields one empty string.
  std::vector<std::string> Lines(const char* name, UINT codePage = 0) {
    CTextFileRead r(WinFile(name).c_str());
    r.SetCodePage(codePage);
    std::vector<std::string> out;
    std::string line;
    while (r.ReadLine(line)) out.push_back(line);
    return out;
  }
  // Reads UTF-16 units, so characters that a narrow code page lacks can be compared without
  // substitution.
  std::vector<std::u16string> WideLines(const char* name) {
    CTextFileRead r(WinFile(name).c_str());
    std::vector<std::u16string> out;
    std::u16string line;
    while (r.ReadLine(line)) out.push_back(line);
    return out;
  }
  std::string host_;
};

TEST_F(TextFile, RoundTripInEachEncoding) {
  // Includes an empty line, half-width kana, and characters such as 表 and ソ whose second byte in
  // code page 932 is 0x5C, the same value as a backslash.
  const std::vector<std::string> lines = {"abc", "日本語の行", "", "ｶﾅ ｶﾞ", "表示\\ソ"};
  struct Enc {
    CTextFileBase::TextEncoding enc;
    Bytes mark;
  } encs[] = {{CTextFileBase::ANSI, {}},
              {CTextFileBase::UTF16BE, {0xFE, 0xFF}},
              {CTextFileBase::UTF16LE, {0xFF, 0xFE}},
              {CTextFileBase::UTF8, {0xEF, 0xBB, 0xBF}}};
  for (const auto& e : encs) {
    {
      // The inner block ends the writer's life before the file is read back, so buffered output
      // has reached it.
      CTextFileWrite w(WinFile("rt.txt").c_str(), e.enc);
      ASSERT_TRUE(w.IsOpen());
      for (const auto& l : lines) {
        w << l;
        w.WriteEndl();
      }
    }
    Bytes b = Get("rt.txt");
    ASSERT_GE(b.size(), e.mark.size());
    EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<long>(e.mark.size())), e.mark) << e.enc;
    CTextFileRead r(WinFile("rt.txt").c_str());
    // No code page is set on this reader: the encoding has to come from the mark, or from its
    // absence for ANSI.
    EXPECT_EQ(r.GetEncoding(), e.enc);
    std::vector<std::string> got;
    std::string line;
    while (r.ReadLine(line)) got.push_back(line);
    std::vector<std::string> want = lines;
    want.push_back("");  // the file ends with a line end
    EXPECT_EQ(got, want) << e.enc;
    EXPECT_FALSE(r.IsCharLost());
  }
}

// Compares stored bytes, because a mistake made alike by writer and reader would cancel out in a
// round trip.
TEST_F(TextFile, ExactBytes) {
  {
    CTextFileWrite w(WinFile("le.txt").c_str(), CTextFileBase::UTF16LE);
    w << "A";
    w.WriteEndl();
  }
  // After the mark FF FE each unit is stored low byte first: 41 00 for A, then 0D 00 0A 00 for the
  // line end.
  EXPECT_EQ(Get("le.txt"), (Bytes{0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x0A, 0x00}));
  {
    CTextFileWrite w(WinFile("u8.txt").c_str(), CTextFileBase::UTF8);
    w << u"\u3042";
  }
  EXPECT_EQ(Get("u8.txt"), (Bytes{0xEF, 0xBB, 0xBF, 0xE3, 0x81, 0x82}));
  {
    CTextFileWrite w(WinFile("be.txt").c_str(), CTextFileBase::UTF16BE);
    w << 'A' << u'\u3042';
  }
  EXPECT_EQ(Get("be.txt"), (Bytes{0xFE, 0xFF, 0x00, 0x41, 0x30, 0x42}));
  {
    CTextFileWrite w(WinFile("an.txt").c_str(), CTextFileBase::ANSI);
    w << u"あ" << "b";
    w.WriteEndl();
  }
  EXPECT_EQ(Get("an.txt"), (Bytes{0x82, 0xA0, 'b', 0x0D, 0x0A}));
}

TEST_F(TextFile, LineEnds) {
  // A line end separates lines instead of closing them: "ab" with CR LF gives "ab" and "", while
  // "ab" alone gives one line. CR, LF and CR LF each count as one end.
  struct Case {
    Bytes content;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, {""}},
      {{0xEF, 0xBB, 0xBF}, {""}},
      {{0xFF, 0xFE}, {""}},
      {{'a', 'b', '\r', '\n'}, {"ab", ""}},
      {{'a', 'b'}, {"ab"}},
      {{'a', '\r', 'b', '\n', 'c', '\r', '\n', 'd'}, {"a", "b", "c", "d"}},
      {{'a', '\n', '\r', 'b'}, {"a", "", "b"}},  // LF CR: a line end and an empty line
      {{'\r', '\n', 'x'}, {"", "x"}},
      {{0xEF, 0xBB, 'A'}, {"\xEF\xBB" "A"}},    // no full mark: read as ANSI from the start
      {{'Z'}, {"Z"}},
      {{0xFF, 0xFE, 'A', 0, 'B'}, {"A"}},       // an odd last byte is no unit
      {{0xEF, 0xBB, 0xBF, 'A', 0xE3, 0x81}, {"A"}},  // a cut-off sequence is no character
  };
  int n = 0;
  for (const auto& k : cases) {
    Put("le.txt", k.content);
    // The case number goes into the message because the cases carry no names.
    EXPECT_EQ(Lines("le.txt"), k.lines) << "case " << n;
    ++n;
  }
  Put("le.txt", {0xEF, 0xBB, 'A'});
  CTextFileRead r(WinFile("le.txt").c_str());
  // The text alone would not show which encoding was chosen, so the partial mark is checked
  // through GetEncoding too.
  EXPECT_EQ(r.GetEncoding(), CTextFileBase::ANSI);
}

TEST_F(TextFile, CharactersOutsideTheBasicPlane) {
  // Each of the two characters takes a surrogate pair, D83D DE00 and D842 DF9F, so the string
  // holds six units.
  const std::u16string text = u"a\U0001F600b\U00020B9F";  // an emoji and a CJK extension-B kanji
  for (auto enc : {CTextFileBase::UTF8, CTextFileBase::UTF16LE, CTextFileBase::UTF16BE}) {
    {
      CTextFileWrite w(WinFile("smp.txt").c_str(), enc);
      w << text;
      w.WriteEndl();
    }
    EXPECT_EQ(WideLines("smp.txt"), (std::vector<std::u16string>{text, u""})) << enc;
  }
  {
    CTextFileWrite w(WinFile("smp.txt").c_str(), CTextFileBase::UTF8);
    w << u"\U0001F600";
  }
  EXPECT_EQ(Get("smp.txt"), (Bytes{0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80}));
  {
    // Unit by unit, the pair still becomes one sequence.
    CTextFileWrite w(WinFile("smp.txt").c_str(), CTextFileBase::UTF8);
    // D83D and DE00 arrive in separate calls, so the first must be held back until the second is
    // known. Together they make 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8.
    w << static_cast<char16_t>(0xD83D) << static_cast<char16_t>(0xDE00);
  }
  EXPECT_EQ(Get("smp.txt"), (Bytes{0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80}));
  {
    // A lone high surrogate is kept as before.
    CTextFileWrite w(WinFile("smp.txt").c_str(), CTextFileBase::UTF8);
    // With no low surrogate following, D83D is written as the three-byte form ED A0 BD, and the x
    // after it is not lost.
    w << static_cast<char16_t>(0xD83D) << 'x';
  }
  EXPECT_EQ(Get("smp.txt"), (Bytes{0xEF, 0xBB, 0xBF, 0xED, 0xA0, 0xBD, 'x'}));

  struct Case {
    Bytes utf8;
    std::u16string line;
  } cases[] = {
      {{0xF0, 0x9F, 0x98, 0x80}, u"\U0001F600"},
      {{0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"\U0001F600"},  // a pair as two sequences reads as before
      {{'a', 0x80, 'b'}, u"a\uFFFDb"},                        // a stray continuation byte
      {{0xFE, 'b'}, u"\uFFFDb"},
      {{0xF5, 0x80, 0x80, 0x80}, u"\uFFFD"},                  // beyond the last plane
      {{'a', 0xF0, 0x9F, 0x98}, u"a"},                        // cut off by the end
  };
  for (const auto& k : cases) {
    // The mark makes the reader choose UTF-8 without SetCodePage. An invalid sequence then counts
    // as one U+FFFD, even the four bytes from F5, whereas one cut off by the end gives nothing.
    Bytes b = {0xEF, 0xBB, 0xBF};
    b.insert(b.end(), k.utf8.begin(), k.utf8.end());
    Put("in.txt", b);
    EXPECT_EQ(WideLines("in.txt"), std::vector<std::u16string>{k.line});
  }
}

TEST_F(TextFile, NarrowReadsSubstituteWhatTheCodePageLacks) {
  Put("sub.txt", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, 'b'});  // "aéb"
  {
    CTextFileRead r(WinFile("sub.txt").c_str());
    // The substitute belongs to this reader: the second reader below, left at its default, puts
    // '?' in the same place.
    r.SetSubstituteChar('#');
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "a#b");
    EXPECT_TRUE(r.IsCharLost());
    // The loss flag is cleared by hand so that a later loss can be told from this one.
    r.ResetCharLost();
    EXPECT_FALSE(r.IsCharLost());
  }
  CTextFileRead r(WinFile("sub.txt").c_str());
  std::string line;
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "a?b");
  EXPECT_TRUE(r.IsCharLost());

  // A UTF-8 file without a mark, read with code page 65001.
  Put("nobom.txt", {0xE3, 0x81, 0x82, '\r', '\n', 'x'});
  CTextFileRead u(WinFile("nobom.txt").c_str());
  // Without a mark the file would count as ANSI; code page 65001 makes the same three bytes read
  // as one character.
  u.SetCodePage(65001);
  std::u16string w;
  ASSERT_TRUE(u.ReadLine(w));
  EXPECT_EQ(w, u"\u3042");
  ASSERT_TRUE(u.ReadLine(w));
  EXPECT_EQ(w, u"x");
}

TEST_F(TextFile, LongLinesAndBlocks) {
  std::string longLine(5000, 'x');
  // A different last character shows that the tail of the line arrives in its place.
  longLine[4999] = 'y';
  {
    CTextFileWrite w(WinFile("long.txt").c_str(), CTextFileBase::UTF8);
    w << longLine;
  }
  EXPECT_EQ(Lines("long.txt"), std::vector<std::string>{longLine});
  // Many small writes give the same file as one large one.
  std::string big;
  for (int i = 0; i < 700; ++i) big += "ab日";
  {
    CTextFileWrite w(WinFile("one.txt").c_str(), CTextFileBase::UTF16LE);
    w.Write(big);
  }
  {
    CTextFileWrite w(WinFile("many.txt").c_str(), CTextFileBase::UTF16LE);
    for (int i = 0; i < 700; ++i) w << "ab" << "日";
  }
  EXPECT_EQ(Get("one.txt"), Get("many.txt"));
  // Two bytes of mark, then 700 groups of three units at two bytes each: 4202 bytes.
  EXPECT_EQ(Get("one.txt").size(), 2u + 700u * 6u);
}

TEST_F(TextFile, WholeFileReads) {
  Put("all.txt", {'a', '\r', '\n', 'b', '\r', '\n', 'c'});
  CTextFileRead r(WinFile("all.txt").c_str());
  std::string all;
  // Read joins the lines with the given separator in place of each line end, whether that was CR
  // LF or a bare LF. Each overload gets a fresh reader starting at the beginning.
  ASSERT_TRUE(r.Read(all, "|"));
  EXPECT_EQ(all, "a|b|c");
  Put("allw.txt", {0xFF, 0xFE, 'a', 0, '\n', 0, 'b', 0});
  CTextFileRead rw(WinFile("allw.txt").c_str());
  std::u16string w;
  ASSERT_TRUE(rw.Read(w, u", "));
  EXPECT_EQ(w, u"a, b");
  CTextFileRead rc(WinFile("all.txt").c_str());
  CString s;
  ASSERT_TRUE(rc.Read(s, CString("/")));
  EXPECT_STREQ(s, "a/b/c");
}

TEST_F(TextFile, FilesThatDoNotOpen) {
  // A missing file leaves a reader that reports end of file and fails each read, so callers can
  // loop on ReadLine without testing IsOpen first.
  CTextFileRead r(WinFile("missing.txt").c_str());
  EXPECT_FALSE(r.IsOpen());
  EXPECT_TRUE(r.IsEof());
  EXPECT_EQ(r.GetEncoding(), CTextFileBase::ANSI);
  std::string line;
  EXPECT_FALSE(r.ReadLine(line));
  EXPECT_FALSE(r.Read(line, ","));

  CTextFileWrite w(WinFile("no/such/dir/x.txt").c_str(), CTextFileBase::UTF8);
  EXPECT_FALSE(w.IsOpen());
  std::string lots(3000, 'z');
  w << lots;  // dropped, never a crash
  w.Close();
  EXPECT_FALSE(w.IsOpen());
}

// A CFile passed by pointer stays the caller's: Close on the text object ends the text layer but
// leaves the handle open.
TEST_F(TextFile, CallersFileStaysOpen) {
  CFile f;
  ASSERT_TRUE(f.Open(WinFile("own.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
  // These four bytes move the file position, so the mark is expected at offset 4 and not at the
  // start of the file.
  f.Write("HEAD", 4);
  {
    CTextFileWrite w(&f, CTextFileBase::UTF8);
    w << "x";
    w.Close();
    EXPECT_TRUE(w.IsOpen());
  }
  EXPECT_NE(f.m_hFile, CFile::hFileNull);
  f.Close();
  EXPECT_EQ(Get("own.txt"), (Bytes{'H', 'E', 'A', 'D', 0xEF, 0xBB, 0xBF, 'x'}));

  CFile in;
  ASSERT_TRUE(in.Open(WinFile("own.txt").c_str(), CFile::modeRead));
  char head[4];
  // Steps over HEAD first; from offset 0 the reader would meet 'H' instead of the mark.
  in.Read(head, 4);
  CTextFileRead r(&in);  // detects from the current position
  EXPECT_EQ(r.GetEncoding(), CTextFileBase::UTF8);
  std::string line;
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "x");
  r.Close();
  EXPECT_NE(in.m_hFile, CFile::hFileNull);
}

}  // namespace
