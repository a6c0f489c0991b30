// ClMsgMgr: table lookups, how texts and arguments fill a message, the
// detail text's lifetime, and the boxes the window system is asked to show.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "ClMsgMgr.h"
#include "com/comdef.h"
#include "db/instance.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_msgcheck.h"

namespace {

class MsgMgrTest : public ::testing::Test {
 protected:
  void TearDown() override { ClMsgMgr::Release(); }
  ClMsgMgr* mm() { return ClMsgMgr::Instance(); }
  WmTestDriver drv;
};

TEST_F(MsgMgrTest, QuotedTextsAreInTheTable) {
  struct Case {
    long id;
    const char* text;
  } cases[] = {
      {-10040, "起動時に問題が発生しました。\r\n詳細に関しては、詳細情報に表示されるファイルを参照してください。"},
      {-10043,
       "出力先は書き込み保護されています。\r\nファイルが読み込み専用になっていないか、またはリモート（ネットワーク）"
       "ドライブに対する権限を調べてください。"},
      {-10100, "データベースアクセスでエラーが発生しました。\r\nパソコンの再起動後、製品の起動を行ってください。"},
      {10600, "キャンセルが選択されました。\r\nWagemontを終了します。"},
      {10703,
       "現在実行中の処理と同時に「%s」を処理することはできません。\r\n以下の処理を終了してもよろしいですか？\r\n\r\n%s"},
      {-17000, "賞与は年間５回まで設定可能です。\r\nこれ以上賞与を作成することはできません。"},
  };
  for (const Case& c : cases) {
    const char* t = ClMsgMgr::FindText(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_STREQ(t, c.text) << c.id;
  }
  // The bonus tally's conditions say what the salary tally's say.
  for (long id : {-25201L, -25202L, -25203L}) {
    ASSERT_NE(ClMsgMgr::FindText(id), nullptr) << id;
    EXPECT_STREQ(ClMsgMgr::FindText(id), ClMsgMgr::FindText(id + 100)) << id;
  }
  EXPECT_EQ(ClMsgMgr::FindText(-1), nullptr);
  EXPECT_EQ(ClMsgMgr::FindText(99999), nullptr);
}

TEST_F(MsgMgrTest, NormalStylesFollowTheirQuestions) {
  struct Case {
    long id;
    UINT style;
  } cases[] = {
      {10703, 0x31},                                             // OK and Cancel, as the openers ask
      {10708, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},        // No is the default
      {13916, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},        // counting the deceased: No
      {10603, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},        // deleting a schedule: No
      {13904, MB_YESNO | MB_ICONQUESTION},
      {10600, MB_OK | MB_ICONINFORMATION},
      {17003, MB_YESNO | MB_ICONQUESTION},
      {23000, MB_OK | MB_ICONEXCLAMATION},  // more than five bonuses: a warning
  };
  for (const Case& c : cases) {
    UINT st = 0;
    ASSERT_NE(ClMsgMgr::FindText(c.id, &st), nullptr) << c.id;
    EXPECT_EQ(st, c.style) << c.id;
  }
}

// The portal component that cannot be made is an error, shown with the error icon.
TEST_F(MsgMgrTest, APortalComponentThatCannotBeMadeShowsTheErrorIcon) {
  mm()->DispErrMsg(nullptr, -25728, 0, "", "x");
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_EQ(drv.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

TEST_F(MsgMgrTest, ErrorBoxFillsTextAndShowsDetailOnce) {
  mm()->SetDtlMsg("C:\\logs\\start.log");
  EXPECT_EQ(mm()->DispErrMsg(nullptr, -10040, 0, ""), IDOK);
  mm()->DispErrMsg(nullptr, -10040, 0, "");
  ASSERT_EQ(drv.MessageBoxes().size(), 2u);
  const auto& first = drv.MessageBoxes()[0];
  EXPECT_EQ(first.caption, "Wagemont");
  EXPECT_NE(first.text.find("詳細情報"), std::string::npos);
  EXPECT_NE(first.text.find("C:\\logs\\start.log"), std::string::npos);
  EXPECT_EQ(first.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  EXPECT_NE(first.type & MB_ICONMASK, 0u);
  // The detail belongs to the one message it was set for.
  EXPECT_EQ(drv.MessageBoxes()[1].text.find("C:\\logs"), std::string::npos);
  EXPECT_STREQ(mm()->GetDtlMsg(), "");
}

// A lost server is said once, in its own words, whatever message the
// callers chose: the boxes of the same loss after it are not shown, each
// goes to the log with the server's text; the file it kept from being
// written is always named.
TEST_F(MsgMgrTest, ALostServerIsSaidOnceAndTheFileItKeptFromBeingMadeIsNamed) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("wm-msglost-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  const std::string lost = std::string(wpdb::kServerLostText) + "server closed the connection unexpectedly";
  mm()->SetDtlMsg(lost.c_str());
  EXPECT_EQ(mm()->DispErrMsg(nullptr, -10100, 0, ""), IDOK);
  mm()->SetDtlMsg(lost.c_str());
  EXPECT_EQ(mm()->DispErrMsg(nullptr, -17100, 0, ""), IDOK);
  mm()->SetDtlMsg((std::string(wpdb::kServerUnreachableText) + "could not connect").c_str());
  mm()->DispErrMsg(nullptr, -10100, 0, "");
  EXPECT_STREQ(mm()->GetDtlMsg(), "");
  mm()->SetDtlMsg(lost.c_str());
  mm()->DispErrMsg(nullptr, -10123, 0, "C:\\Users\\a.kxp");
  ASSERT_EQ(drv.MessageBoxes().size(), 2u);
  const std::string said = drv.MessageBoxes()[0].text;
  EXPECT_EQ(said.rfind("データベースサーバーに接続できません。", 0), 0u) << said;
  EXPECT_NE(said.find("保存していない変更はデータベースに書き込まれていません。"), std::string::npos);
  EXPECT_NE(said.find("server closed the connection unexpectedly"), std::string::npos);
  EXPECT_NE(drv.MessageBoxes()[1].text.find("C:\\Users\\a.kxp"), std::string::npos);
  std::ifstream log(root / "logs/dbserver.log");
  std::string line;
  int lines = 0;
  while (std::getline(log, line)) {
    ++lines;
    EXPECT_NE(line.find("The "), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 3);
  std::filesystem::remove_all(root);
}

// A detail set for an operation belongs to the first message shown after
// it, a notice or question as much as an error: never to a later one.
TEST_F(MsgMgrTest, AnyMessageShownTakesTheDetailWithIt) {
  mm()->SetDtlMsg("クラウドストレージ");
  mm()->DispNmlMsg(nullptr, 10600, "");
  EXPECT_STREQ(mm()->GetDtlMsg(), "");
  mm()->DispErrMsg(nullptr, -10100, 0, "");
  ASSERT_EQ(drv.MessageBoxes().size(), 2u);
  EXPECT_EQ(drv.MessageBoxes()[1].text.find("クラウドストレージ"), std::string::npos) << drv.MessageBoxes()[1].text;
  EXPECT_EQ(drv.MessageBoxes()[1].text.find("詳細情報"), std::string::npos);
}

TEST_F(MsgMgrTest, TextAndArgumentsFillPlaceholders) {
  // Null text: the printf arguments fill the message.
  mm()->DispNmlMsg(nullptr, 10706, nullptr, "賞与データ入力", "給与データ入力");
  // A text fills the first placeholder and is never taken as a format.
  mm()->DispNmlMsg(nullptr, 10704, "%n%s");
  // A message without placeholders takes the text on a new line.
  mm()->DispErrMsg(nullptr, -10100, 0, "extra");
  ASSERT_EQ(drv.MessageBoxes().size(), 3u);
  EXPECT_EQ(drv.MessageBoxes()[0].text, "「賞与データ入力」を実行するために「給与データ入力」を終了します。\r\nよろしいですか？");
  EXPECT_EQ(drv.MessageBoxes()[1].text, "「%n%s」を実行するために現在行っている処理を終了します。\r\nよろしいですか？");
  EXPECT_EQ(drv.MessageBoxes()[2].text,
            "データベースアクセスでエラーが発生しました。\r\nパソコンの再起動後、製品の起動を行ってください。\r\nextra");
}

TEST_F(MsgMgrTest, ButtonsComeBackAndCancelFlagLastsOneMessage) {
  drv.AnswerMessageBox(IDNO);
  EXPECT_EQ(mm()->DispNmlMsg(nullptr, 10708, ""), IDNO);
  // Unanswered: the default button, No for this question.
  EXPECT_EQ(mm()->DispNmlMsg(nullptr, 10708, ""), IDNO);
  mm()->SetCancelBtnFlg(1);
  drv.AnswerMessageBox(IDCANCEL);
  EXPECT_EQ(mm()->DispErrMsg(nullptr, -10100, 0, ""), IDCANCEL);
  mm()->DispErrMsg(nullptr, -10100, 0, "");
  ASSERT_EQ(drv.MessageBoxes().size(), 4u);
  EXPECT_EQ(drv.MessageBoxes()[2].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(drv.MessageBoxes()[3].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST_F(MsgMgrTest, UnknownIdStillShowsSomething) {
  wmtest::AllowUnregisteredMessages allow;
  mm()->DispErrMsg(nullptr, -99, 0, "");
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_NE(drv.MessageBoxes()[0].text.find("-99"), std::string::npos);
}

TEST_F(MsgMgrTest, GetMsgStringCopiesTextAndDetail) {
  char text[1024], detail[1024];
  mm()->SetDtlMsg("dtl");
  EXPECT_EQ(mm()->GetMsgString(-10031, text, detail, 0), 0);
  EXPECT_EQ(std::strncmp(text, "内部エラーが発生しました。", std::strlen("内部エラーが発生しました。")), 0);
  EXPECT_STREQ(detail, "dtl");
  EXPECT_EQ(mm()->GetMsgString(-10031, text, detail, 1), 0);
  EXPECT_STREQ(mm()->GetDtlMsg(), "");
  wmtest::AllowUnregisteredMessages allow;
  EXPECT_EQ(mm()->GetMsgString(-5, text, nullptr, 0), -1);
}

}  // namespace

namespace {
// Result codes in the detail read in the system's words where it has them;
// a code passed as a message id is shown as the database error it is.
TEST_F(MsgMgrTest, ResultCodesReadInTheSystemsWords) {
  struct Case {
    HRESULT hr;
    const char* text;  // null: the code alone
  } cases[] = {
      {E_UNEXPECTED, "メソッドの使用手順が間違っています。"},
      {E_OUTOFMEMORY, "メモリを確保できません。"},
      {E_INVALIDARG, "不正なパラメーターが渡されました。"},
      {DB_S_ENDOFROWSET, "一致するレコードがみつかりません。"},
      {DB_E_ERRORSINCOMMAND, nullptr},
  };
  for (const Case& c : cases) {
    mm()->SetDtlMsg(c.hr);
    char code[32];
    std::snprintf(code, sizeof code, "HRESULT : 0x%08X", static_cast<unsigned>(c.hr));
    std::string want = c.text ? std::string(c.text) + "\r\n" + code : std::string(code);
    EXPECT_EQ(std::string(mm()->GetDtlMsg()), want);
  }
  // The component's own words stay behind the code.
  mm()->SetDtlMsg(_com_error(E_UNEXPECTED, "the connection is not open"));
  EXPECT_EQ(std::string(mm()->GetDtlMsg()),
            "メソッドの使用手順が間違っています。\r\nHRESULT : 0x8000FFFF\r\nthe connection is not open");

  mm()->SetDtlMsg("");
  mm()->DispErrMsg(nullptr, static_cast<long>(DB_E_ERRORSINCOMMAND), 0, "");
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  const std::string& shown = drv.MessageBoxes()[0].text;
  EXPECT_EQ(shown.rfind(ClMsgMgr::FindText(-10100), 0), 0u) << shown;
  EXPECT_NE(shown.find("HRESULT : 0x80040E14"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("登録されていません"), std::string::npos) << shown;
}
}  // namespace

namespace {
// The check every test executable carries: showing an id without a text
// fails the test that showed it, naming the id.
TEST_F(MsgMgrTest, AnUnregisteredIdFailsTheTestThatShowsIt) {
  EXPECT_NONFATAL_FAILURE(ClMsgMgr::Instance()->DispErrMsg(nullptr, -99, 0, ""), "message id -99 has no text");
  EXPECT_NONFATAL_FAILURE(ClMsgMgr::Instance()->DispNmlMsg(nullptr, 99999, ""), "message id 99999 has no text");
}

// Every error id the code names (a literal -10000 to -34999 outside the
// platform layer and the limits of a short) has a text that a person can act on, and the table stays
// sorted for its binary search.
TEST_F(MsgMgrTest, EveryErrorIdTheCodeNamesHasAText) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(WM_TESTDATA).parent_path();
  const std::regex id(R"((^|[^\w.])-([1-3]\d{4})\b)");
  std::map<long, std::string> missing;
  for (const char* top : {"app", "bonus", "cloud", "convert", "core", "dataaccess", "frame", "kyo", "labour", "menu",
                          "outside", "personnel", "plib", "print", "reports", "tools", "wlib", "work"}) {
    for (auto& e : fs::recursive_directory_iterator(src / top)) {
      const std::string p = e.path().string();
      if (!e.is_regular_file() || p.find("/tests/") != std::string::npos) continue;
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) {
        const long v = -std::stol((*m)[2].str());
        if (v == -32768 || v == -32767) continue;  // the limits of a short, not messages
        if (v >= -34999 && !ClMsgMgr::FindText(v)) missing.emplace(v, p.substr(src.string().size() + 1));
      }
    }
  }
  for (auto& [v, where] : missing) ADD_FAILURE() << "message id " << v << " (" << where << ") has no text";
  for (long v : {-10008L, -10028L, -10361L, -10378L}) {
    const char* t = ClMsgMgr::FindText(v);
    ASSERT_NE(t, nullptr) << v;
    // What happened, then what to do: more than one line.
    EXPECT_NE(std::string(t).find('\n'), std::string::npos) << v;
  }
}
}  // namespace
