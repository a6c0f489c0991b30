// The saved report images' files: listing by save date, the rename keys,
// and deleting a set, which stops at a read-only page and deletes nothing
// when the management file names a file outside its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "com/textconv.h"
#include "print/PrnInfo.h"
#include "t040/ClT040Proc.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/profile.h"
#include "wm_testdbs.h"

namespace {

namespace fs = std::filesystem;

class T040Files : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fs::create_directories(wp::ToHostPath("C:\\imgs\\set"));
  }
  static std::string Host(const std::string& win) { return wp::ToHostPath(win); }
  static void Write(const std::string& win, const std::string& text) { std::ofstream(Host(win)) << text; }
  // A management file: its keys, CP932 in the file as the print library writes it.
  static void Pri(const std::string& win, const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string t = "[イメージ管理ファイル]\r\n";
    for (const auto& [k, v] : keys) t += k + "=" + v + "\r\n";
    Write(win, t);
  }
  static bool There(const std::string& win) { return fs::exists(Host(win)); }
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }
  static std::vector<std::pair<std::string, std::string>> Set(const char* settings, std::vector<std::string> pages) {
    std::vector<std::pair<std::string, std::string>> k = {
        {"日付", "20240401"}, {"利用者ID", "admin"}, {"帳票名", "計算条件テーブル"},
        {"ページ数", std::to_string(pages.size())}, {"設定ファイル", settings}};
    for (size_t i = 0; i < pages.size(); ++i) k.push_back({"ページ" + std::to_string(i + 1), pages[i]});
    return k;
  }
  ClT040Proc p_;
};

TEST_F(T040Files, ListsTheSetsWithASaveDate) {
  Pri("C:\\imgs\\set\\a.pri", {{"日付", "20240401"}, {"帳票名", "A"}});
  Pri("C:\\imgs\\set\\b.pri", {{"日付", "20230101"}, {"帳票名", "B"}});
  Pri("C:\\imgs\\set\\c.pri", {{"帳票名", "no date"}});
  Write("C:\\imgs\\set\\d.txt", "not a set");
  std::vector<std::unique_ptr<StT040PRINAME>> list;
  ASSERT_EQ(p_.GetPRIList("C:\\imgs\\set\\", &list), 0);
  ASSERT_EQ(list.size(), 2u);
  std::vector<std::pair<std::string, int>> got;
  for (auto& e : list) got.push_back({e->path, e->date});
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got[0], (std::pair<std::string, int>{"C:\\imgs\\set\\a.pri", 20240401}));
  EXPECT_EQ(got[1], (std::pair<std::string, int>{"C:\\imgs\\set\\b.pri", 20230101}));
  list.clear();
  ASSERT_EQ(p_.GetPRIList("C:\\imgs\\none\\", &list), 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(T040Files, RenameWritesTheCreatorAndTheReportName) {
  Pri("C:\\imgs\\set\\a.pri", Set("a.prn", {"a1.emf"}));
  StPRNIMAGEINFO info{};
  std::snprintf(info.szChohyoName, sizeof info.szChohyoName, "%s", "四月分");
  ASSERT_EQ(p_.UpdatePRIFile("C:\\imgs\\set\\a.pri", &info), 0);
  char t[64] = {};
  GetPrivateProfileString("イメージ管理ファイル", "帳票名", "x", t, sizeof t, "C:\\imgs\\set\\a.pri");
  EXPECT_STREQ(t, "四月分");
  GetPrivateProfileString("イメージ管理ファイル", "利用者ID", "x", t, sizeof t, "C:\\imgs\\set\\a.pri");
  EXPECT_STREQ(t, "") << "an empty creator is written empty";
  // A file that cannot be written: the creator's key is named.
  EXPECT_EQ(p_.UpdatePRIFile("C:\\imgs\\gone\\a.pri", &info), -10032);
  EXPECT_NE(Detail().find("C:\\imgs\\gone\\a.pri\r\n以上のファイルの利用者IDキーを更新できません"), std::string::npos);
}

// Pages 1 and 3 exist, 2 is missing: passed over; then a read-only page
// stops the deletion there with its name.
TEST_F(T040Files, DeletingASetStopsAtAReadOnlyPage) {
  Pri("C:\\imgs\\set\\a.pri", Set("a.prn", {"a1.emf", "a2.emf", "a3.emf"}));
  for (const char* f : {"a.prn", "a1.emf", "a3.emf"}) Write(std::string("C:\\imgs\\set\\") + f, "x");
  ASSERT_EQ(p_.DeletePRISet("C:\\imgs\\set\\a.pri"), 0) << Detail();
  for (const char* f : {"a.pri", "a.prn", "a1.emf", "a3.emf"}) EXPECT_FALSE(There(std::string("C:\\imgs\\set\\") + f)) << f;

  Pri("C:\\imgs\\set\\b.pri", Set("b.prn", {"b1.emf", "b2.emf", "b3.emf"}));
  for (const char* f : {"b.prn", "b1.emf", "b2.emf", "b3.emf"}) Write(std::string("C:\\imgs\\set\\") + f, "x");
  ASSERT_TRUE(SetFileAttributes("C:\\imgs\\set\\b2.emf", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(p_.DeletePRISet("C:\\imgs\\set\\b.pri"), -10032);
  EXPECT_NE(Detail().find("C:\\imgs\\set\\b2.emf\r\n以上のファイルは読み取り専用"), std::string::npos) << Detail();
  EXPECT_FALSE(There("C:\\imgs\\set\\b1.emf"));
  for (const char* f : {"b2.emf", "b3.emf", "b.prn", "b.pri"}) EXPECT_TRUE(There(std::string("C:\\imgs\\set\\") + f)) << f;
  SetFileAttributes("C:\\imgs\\set\\b2.emf", FILE_ATTRIBUTE_NORMAL);
}

// An index whose count says three pages but that names two: the set it
// names goes, and nothing is called a name outside the folder.
TEST_F(T040Files, AnIndexNamingFewerPagesThanItsCountIsDeleted) {
  auto keys = Set("e.prn", {"e1.emf", "e2.emf"});
  for (auto& [k, v] : keys)
    if (k == "ページ数") v = "3";
  Pri("C:\\imgs\\set\\e.pri", keys);
  for (const char* f : {"e.prn", "e1.emf", "e2.emf"}) Write(std::string("C:\\imgs\\set\\") + f, "x");
  ASSERT_EQ(p_.DeletePRISet("C:\\imgs\\set\\e.pri"), 0) << Detail();
  EXPECT_EQ(Detail().find("外を指している"), std::string::npos) << Detail();
  for (const char* f : {"e.pri", "e.prn", "e1.emf", "e2.emf"})
    EXPECT_FALSE(There(std::string("C:\\imgs\\set\\") + f)) << f;
}

// A management file naming "..\outside.txt" or an absolute path deletes
// nothing, and the message names the file.
TEST_F(T040Files, ANameOutsideTheFolderDeletesNothing) {
  Write("C:\\imgs\\outside.txt", "keep");
  for (const char* bad : {"..\\outside.txt", "C:\\imgs\\outside.txt"}) {
    Pri("C:\\imgs\\set\\c.pri", Set("c.prn", {"c1.emf", bad}));
    for (const char* f : {"c.prn", "c1.emf"}) Write(std::string("C:\\imgs\\set\\") + f, "x");
    EXPECT_EQ(p_.DeletePRISet("C:\\imgs\\set\\c.pri"), -10032) << bad;
    EXPECT_NE(Detail().find(bad), std::string::npos) << Detail();
    for (const char* f : {"c.pri", "c.prn", "c1.emf"}) EXPECT_TRUE(There(std::string("C:\\imgs\\set\\") + f)) << f;
    EXPECT_TRUE(There("C:\\imgs\\outside.txt"));
  }
  Pri("C:\\imgs\\set\\d.pri", Set("..\\outside.txt", {"d1.emf"}));
  EXPECT_EQ(p_.DeletePRISet("C:\\imgs\\set\\d.pri"), -10032);
  EXPECT_TRUE(There("C:\\imgs\\outside.txt"));
  EXPECT_TRUE(There("C:\\imgs\\set\\d.pri"));
}

}  // namespace
