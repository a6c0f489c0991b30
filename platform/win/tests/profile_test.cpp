/*
 * Checks reading and writing of INI files with the Windows profile calls, against real files under
 * the fixture's data root. Reading tests lay down a file and compare returned text, counts and cut
 * buffers; writing tests compare the whole file afterwards, so a lost comment or a moved blank
 * line shows. Calls that return several strings pack them into one buffer, each ended by a NUL
 * with one more NUL after the last, and List unpacks that form. The last test has two processes
 * change one file together.
 */
#include "win/profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sysb_fixture.h"

namespace {

using ProfileTest = DataRootTest;

// Steps from string to string until it meets an empty one, so the buffer must end in two NULs; one
// that starts with a NUL gives an empty list.
std::vector<std::string> List(const char* buf) {
  std::vector<std::string> out;
  for (const char* p = buf; *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

constexpr const char* kIni = "C:\\Program Files\\Wagemont\\FormDeck.ini";

// The sample mixes blanks, quotes, an empty value, a padded section name and a second section
// differing only in case, so that one file serves string, number and list reads.
TEST_F(ProfileTest, ReadsWithWindowsRules) {
  Touch(C("Program Files/Wagemont/FormDeck.ini"),
        "; comment\r\n"
        "[K020]\r\n"
        "  Name0 =  給与集計表  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Empty=\r\n"
        "Num=  42abc\r\n"
        "Hex=0x1F\r\n"
        "Neg=-3\r\n"
        "[ url ]\r\n"
        "BANNERINFO=http://example.invalid/?a=b\r\n"
        "[k020]\r\n"
        "Name0=second section is ignored\r\n");
  // An empty value counts as found, so "Empty" gives "" and not its default. Quotes protect the
  // blanks inside them and are removed themselves. A null default acts as an empty one.
  struct Case {
    const char *app, *key, *def, *want;
  } cases[] = {
      {"K020", "name0", "", "給与集計表"},
      {"k020", "NAME0", "", "給与集計表"},
      {"K020", "Quoted", "", "  spaced  "},
      {"K020", "Single", "", "x"},
      {"K020", "Empty", "dflt", ""},
      {"K020", "Missing", "dflt  ", "dflt"},  // the default loses its trailing blanks
      {"URL", "BANNERINFO", "about:blank", "http://example.invalid/?a=b"},
      {"None", "BANNERINFO", "about:blank", "about:blank"},
      {"K020", "Missing", nullptr, ""},
  };
  char buf[512];
  for (const auto& c : cases) {
    // The count returned leaves out the closing NUL.
    DWORD n = GetPrivateProfileString(c.app, c.key, c.def, buf, sizeof buf, kIni);
    EXPECT_STREQ(buf, c.want) << c.app << "/" << c.key;
    EXPECT_EQ(n, std::strlen(c.want));
  }
  // Cut values return nSize - 1; a double-byte character is never halved,
  // and the byte it leaves is a NUL, not what the buffer held before (a
  // caller taking the count as the length read it).
  std::memset(buf, '#', sizeof buf);
  // Four bytes leave room for three and the terminator. The first character takes two, the next
  // would need bytes 2 and 3, so byte 2 becomes a NUL, yet the count is still 3.
  EXPECT_EQ(GetPrivateProfileString("K020", "Name0", "", buf, 4, kIni), 3u);
  EXPECT_STREQ(buf, "給");
  EXPECT_EQ(buf[3], '\0');
  EXPECT_EQ(buf[4], '#');
  EXPECT_EQ(GetPrivateProfileString("K020", "Name0", "", buf, 0, kIni), 0u);

  // A null section name lists the sections: "K020", "url" and "k020" take 5 + 4 + 5 = 14 bytes
  // with their NULs, the final extra NUL not counted. The repeated section is listed although
  // lookups use the first.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, kIni), 14u);
  EXPECT_EQ(List(buf), (std::vector<std::string>{"K020", "url", "k020"}));
  GetPrivateProfileString("K020", nullptr, "", buf, sizeof buf, kIni);
  EXPECT_EQ(List(buf), (std::vector<std::string>{"Name0", "Quoted", "Single", "Empty", "Num", "Hex", "Neg"}));
  // "Name0" and its NUL take 6 bytes, which leaves 2 of the 8 for "Qu"; the last two bytes of the
  // buffer are the NULs that close the list.
  EXPECT_EQ(GetPrivateProfileString("K020", nullptr, "", buf, 10, kIni), 8u);  // cut list: nSize - 2
  EXPECT_EQ(List(buf), (std::vector<std::string>{"Name0", "Qu"}));

  // Reading stops at the first character that is no digit, so "42abc" gives 42.
  EXPECT_EQ(GetPrivateProfileInt("K020", "Num", 7, kIni), 42u);
  EXPECT_EQ(GetPrivateProfileInt("K020", "Hex", 7, kIni), 31u);
  // The call returns an unsigned number, so a negative value has to be cast back.
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt("K020", "Neg", 7, kIni)), -3);
  // Text that is no number gives 0; the default is for a missing key or file only.
  EXPECT_EQ(GetPrivateProfileInt("K020", "Name0", 7, kIni), 0u);
  EXPECT_EQ(GetPrivateProfileInt("K020", "Missing", 7, kIni), 7u);
  EXPECT_EQ(GetPrivateProfileInt("K020", "Num", 7, "C:\\no such.ini"), 7u);

  // A section comes back as whole "key=value" items, and the second equals sign stays part of the
  // value.
  GetPrivateProfileSection("url", buf, sizeof buf, kIni);
  EXPECT_EQ(List(buf), (std::vector<std::string>{"BANNERINFO=http://example.invalid/?a=b"}));
}

// A list whose items fill the buffer to its last byte, with more to come:
// cut after them with the double terminator, never written past the end.
TEST_F(ProfileTest, ListsThatFillTheBufferAreCutInsideIt) {
  // Sizes are chosen to fit exactly: "a=bcde" is 6 bytes, and two NULs make 8. For the section
  // names, "s" with its NUL takes 2, "abcdef" 6, and two NULs make 10. Something more follows each
  // time, so the list is really cut.
  Touch(C("Program Files/Wagemont/FormDeck.ini"), "[s]\na=bcde\nf=g\n[abcdef]\nabcdef=1\ng=2\n[g]\n");
  struct Case {
    const char* what;
    DWORD size;
    std::function<DWORD(char*, DWORD)> call;
    std::vector<std::string> want;
  } cases[] = {
      {"section", 8, [](char* b, DWORD n) { return GetPrivateProfileSection("s", b, n, kIni); }, {"a=bcde"}},
      {"keys", 8, [](char* b, DWORD n) { return GetPrivateProfileString("abcdef", nullptr, "", b, n, kIni); },
       {"abcdef"}},
      {"section names", 10, [](char* b, DWORD n) { return GetPrivateProfileString(nullptr, nullptr, "", b, n, kIni); },
       {"s", "abcdef"}},
  };
  for (const Case& c : cases) {
    // The call is told only c.size; the 16 extra bytes show a write past the end without leaving
    // the vector.
    std::vector<char> buf(c.size + 16, '#');  // the bytes after the buffer must stay
    EXPECT_EQ(c.call(buf.data(), c.size), c.size - 2) << c.what;
    EXPECT_EQ(buf[c.size - 2], '\0') << c.what;
    EXPECT_EQ(buf[c.size - 1], '\0') << c.what;
    EXPECT_EQ(List(buf.data()), c.want) << c.what;
    EXPECT_EQ(std::string(buf.begin() + c.size, buf.end()), std::string(16, '#')) << c.what;
  }
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile) {
  Touch(C("Program Files/Wagemont/FormDeck.ini"), "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  // The line takes the spelling of the call, so "x=1" becomes "X=10", while the section header
  // keeps its own.
  EXPECT_TRUE(WritePrivateProfileString("a", "X", "10", kIni));      // replace, any case
  // The key goes in after the last entry and before the blank line, so the gap between sections
  // stays where it was.
  EXPECT_TRUE(WritePrivateProfileString("A", "z", "3", kIni));       // new key after the last one
  EXPECT_TRUE(WritePrivateProfileString("新規", "名前", "値", kIni));  // new section at the end
  // A null value removes the key's line but leaves the header [B], even with nothing under it.
  EXPECT_TRUE(WritePrivateProfileString("B", "y", nullptr, kIni));   // delete a key
  EXPECT_EQ(Slurp(C("Program Files/Wagemont/FormDeck.ini")),
            std::string("; keep me\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\n\r\n[新規]\r\n名前=値\r\n"));
  // A null key removes the section, header included.
  EXPECT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, kIni));  // delete a section
  char buf[64];
  GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, kIni);
  EXPECT_EQ(List(buf), (std::vector<std::string>{"A", "新規"}));
  GetPrivateProfileString("新規", "名前", "", buf, sizeof buf, kIni);
  EXPECT_STREQ(buf, "値");

  // A new file is made; a missing folder is an error and makes nothing.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "C:\\new.ini"));
  // Lines of a newly made file end in CR LF too.
  EXPECT_EQ(Slurp(C("new.ini")), "[S]\r\nk=v\r\n");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "C:\\nofolder\\x.ini"));
  // A bare name lives in the Windows folder.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "bare.ini"));
  EXPECT_TRUE(std::filesystem::exists(C("Windows/bare.ini")));
  // No temporary files are left behind.
  for (const auto& e : std::filesystem::directory_iterator(C("")))
    EXPECT_EQ(e.path().filename().string().find(".~wm"), std::string::npos) << e.path();
}

TEST_F(ProfileTest, ASectionIsWrittenWholeInOneGo) {
  Touch(C("Program Files/Wagemont/FormDeck.ini"), "[A]\r\nx=1\r\n; gone\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  // The literal's own terminator follows the written \0, which gives the double NUL that ends the
  // list. Old entries and the comment between them go; the blank line before [B] stays.
  EXPECT_TRUE(WritePrivateProfileSection("a", "ページ1=B0001.emf\0k=v\0", kIni));  // replaced, any case
  EXPECT_TRUE(WritePrivateProfileSection("新規", "名前=値\0", kIni));                // added at the end
  // An empty list keeps the header and drops the entries, whereas the null passed further down
  // removes the section itself.
  EXPECT_TRUE(WritePrivateProfileSection("B", "", kIni));                          // emptied
  EXPECT_EQ(Slurp(C("Program Files/Wagemont/FormDeck.ini")),
            std::string("[A]\r\nページ1=B0001.emf\r\nk=v\r\n\r\n[B]\r\n\r\n[新規]\r\n名前=値\r\n"));
  char buf[64];
  GetPrivateProfileString("A", "ページ1", "", buf, sizeof buf, kIni);
  EXPECT_STREQ(buf, "B0001.emf");
  EXPECT_TRUE(WritePrivateProfileSection("B", nullptr, kIni));  // deleted
  EXPECT_FALSE(WritePrivateProfileSection("S", "k=v\0", "C:\\nofolder\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileSection(nullptr, "k=v\0", kIni));
  GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, kIni);
  EXPECT_EQ(List(buf), (std::vector<std::string>{"A", "新規"}));
}

// Adding a key rewrites a shared file, so two writers that did not take turns would drop each
// other's keys.
TEST_F(ProfileTest, TwoProcessesWritingLoseNothing) {
  constexpr int kKeys = 40;
  // Both processes run the loop below, each with its own key prefix, so a missing key tells whose
  // write was lost.
  pid_t pid = ::fork();
  const char* who = pid == 0 ? "child" : "parent";
  for (int i = 0; i < kKeys; ++i) {
    std::string key = std::string(who) + std::to_string(i);
    WritePrivateProfileString("Both", key.c_str(), "1", "C:\\shared.ini");
  }
  // _exit ends the child here, without the checks below or the parent's exit handlers.
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  for (const char* w : {"child", "parent"})
    for (int i = 0; i < kKeys; ++i) {
      std::string key = std::string(w) + std::to_string(i);
      // The default 0 differs from the written 1, so a lost key cannot pass.
      EXPECT_EQ(GetPrivateProfileInt("Both", key.c_str(), 0, "C:\\shared.ini"), 1u) << key;
    }
}

}  // namespace
