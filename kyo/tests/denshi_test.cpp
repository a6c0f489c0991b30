// The electronic application output dialog 10560: the character filter of
// its office-symbol fields, its checks and confirmation, the question
// before the files of an earlier run (only the application's files are
// removed), a folder that names no place, the Alt letters while the
// society is the target, and its look.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../res/ZAMBKYO_res.h"
#include "ClDenshiShinseiDlg.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "zantime_fixture.h"

namespace {

// CheckString edits its text in place and returns where the caret belongs in what is left; both
// carets are byte offsets in the CP932 text. With mask 0x08, "1a2" and caret 2 become "12" and
// caret 1, as one kept byte stands before the caret. The literal with \x80 is split because a hex
// escape would otherwise swallow the digits 34.
TEST(DenshiFilter, OnlyTheFieldsCharactersStayAndTheCaretFollows) {
  struct Case {
    const char* in;
    long caret;
    unsigned long single;
    const char* out;
    long newCaret;
  } cases[] = {
      {"1a2", 3, 0x08, "12", 2},         // a letter goes, the caret stays after what it followed
      {"1a2", 2, 0x08, "12", 1},
      {"１2", 3, 0x08, "2", 1},          // a full-width digit is no single-byte digit
      {"1 2", 3, 0x08, "12", 2},
      {"12\x80" "34", 5, 0x08, "12", 2},  // a byte that is no character ends the text
      {"Ab-1 ｱ", 7, 0x78, "Ab1ｱ", 4},    // letters, digits and half-width kana, no '-' or space
      {"記号A", 5, 0x78, "A", 1},
  };
  for (const Case& c : cases) {
    CString t = c.in;
    EXPECT_EQ(ClDenshiShinseiDlg::CheckString(t, c.caret, c.single, 0), c.newCaret) << c.in;
    EXPECT_STREQ(t.GetString(), c.out) << c.in;
  }
  // The kana's type carries the bit 0x40, which is also set in the mask 0x78 that let it stay in
  // the table above, and clear in 0x08.
  EXPECT_EQ(ClDenshiShinseiDlg::CharType("ｱ"), 0x10000040u);
  EXPECT_EQ(ClDenshiShinseiDlg::CharType("あ"), 0x20000080u);
  EXPECT_EQ(ClDenshiShinseiDlg::CharType("亜"), 0x20000400u);
  // 0x7F cannot follow a lead byte in CP932, so this pair is no character. Its type still shares
  // 0x20000000 with the two double-byte characters before it and differs in the low bits.
  EXPECT_EQ(ClDenshiShinseiDlg::CharType("\x81\x7F"), 0x20000001u);
}

// dir_ and folder_ name the same temporary directory: the test's own file helpers use dir_, while
// the dialog is given folder_.
class DenshiDlg : public zantest::ZanDb {
 protected:
  void SetUp() override {
    // Static, so the first test creates the application object and the later ones in the process
    // reuse it.
    static CWinApp* app = new CWinApp("DenshiDlg");
    (void)app;
    ZanDb::SetUp();
    // A fatal failure or skip in the base SetUp ends only that function, so it must be asked for
    // here before conn_ is used.
    if (HasFatalFailure() || IsSkipped()) return;
    ::GetDesktopWindow();
    OpenGenericReader();
    // The prefectures of the management database, as a new instance has them.
    conn_[0]->Execute(
        "CREATE TABLE IF NOT EXISTS KAREAT (KAREAT_StartYMD DATETIME, KAREAT_EndYMD DATETIME, KAREAT_No INTEGER "
        "PRIMARY KEY, KAREAT_CreateYMD DATETIME, KAREAT_UpdateYMD DATETIME, KAREAT_AreaCode INTEGER, KAREAT_Name "
        "VARCHAR(8))");
    conn_[0]->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 13, NULL, NULL, 13, '東京都')");
    conn_[0]->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 27, NULL, NULL, 27, '大阪府')");
    // The process id keeps test runs at the same time apart; remove_all clears what an earlier
    // process with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() / ("wm-denshi-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "KENPO");
    std::filesystem::create_directories(dir_ / "NENKIN");
    // The directory as a drive path with a closing backslash: /tmp/wm-denshi-5 becomes
    // Z:\tmp\wm-denshi-5\.
    folder_ = "Z:" + dir_.string() + "/";
    for (char& ch : folder_)
      if (ch == '/') ch = '\\';
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ZanDb::TearDown();
  }
  void File(const char* sub, const char* name) { std::ofstream(dir_ / sub / name) << "x"; }
  bool Has(const char* sub, const char* name) { return std::filesystem::exists(dir_ / sub / name); }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  std::filesystem::path dir_;
  std::string folder_;
  WmTestDriver drv_;
};

// ChkCsvOvrWrt returns 0 when it finds no earlier file, 6 (IDYES) when the user lets it go on and
// 7 (IDNO) when the user or the folder stops it. Its second argument picks the subfolder: 1 looks
// in KENPO, 0 in NENKIN.
TEST_F(DenshiDlg, EarlierFilesAreFoundByOneListingAndOnlyTheyAreRemoved) {
  CStringArray ids;
  ids.Add("7");
  File("KENPO", "KPFD0006_7_999.csv");  // beyond the numbers searched
  File("KENPO", "notes.txt");
  File("KENPO", "KPFD0006_memo.csv");
  {
    ClDenshiShinseiDlg d(nullptr, 6030, folder_.c_str(), 1);
    d.AppendShainIDList(ids);
    EXPECT_EQ(d.ChkCsvOvrWrt(folder_.c_str(), 1), 0) << "number 999 is not searched";
    EXPECT_TRUE(drv_.MessageBoxes().empty());
    // 998 is inside the searched range, so this one file is enough to raise the question that 999
    // alone did not.
    File("KENPO", "KPFD0006_7_998.csv");
    drv_.AnswerMessageBox(IDNO);
    EXPECT_EQ(d.ChkCsvOvrWrt(folder_.c_str(), 1), 7);
    ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
    EXPECT_NE(drv_.MessageBoxes()[0].text.find("上書きしてよろしいですか"), std::string::npos);
    EXPECT_TRUE(Has("KENPO", "KPFD0006_7_998.csv")) << "No keeps the files";
    drv_.AnswerMessageBox(IDYES);
    EXPECT_EQ(d.ChkCsvOvrWrt(folder_.c_str(), 1), 6);
  }
  EXPECT_FALSE(Has("KENPO", "KPFD0006_7_998.csv"));
  // Removal reaches further than the search: once Yes is given, file 999 goes too, though it could
  // not raise the question by itself.
  EXPECT_FALSE(Has("KENPO", "KPFD0006_7_999.csv")) << "an employee's file of the application";
  EXPECT_TRUE(Has("KENPO", "notes.txt")) << "other files survive";
  EXPECT_TRUE(Has("KENPO", "KPFD0006_memo.csv"));
  // The pension office's file, and a folder that names no place.
  ClDenshiShinseiDlg d(nullptr, 6030, folder_.c_str(), 0);
  File("NENKIN", "SHFD0006.csv");
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(d.ChkCsvOvrWrt(folder_.c_str(), 0), 6);
  EXPECT_TRUE(Has("NENKIN", "SHFD0006.csv")) << "the pension office's file is overwritten by the caller";
  const size_t shown = drv_.MessageBoxes().size();
  // An empty folder and a relative one are both refused with 7 and a message box, before any
  // question about files.
  EXPECT_EQ(d.ChkCsvOvrWrt("", 1), 7);
  EXPECT_EQ(d.ChkCsvOvrWrt("out\\", 1), 7);
  EXPECT_EQ(drv_.MessageBoxes().size(), shown + 2) << "each refusal says so";
}

TEST_F(DenshiDlg, ChecksConfirmationAndTheValuesAfterARun) {
  ClDenshiShinseiDlg d(nullptr, 6030, folder_.c_str(), 0);
  // The steps are only queued here; they run one by one while DoModal below waits for input. A key
  // pressed in one step has its effect checked in the next.
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  drv_.OnIdle([&] {
    ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
    EXPECT_NE(drv_.MessageBoxes()[0].text.find("事業所整理記号が入力されていません"), std::string::npos);
    EXPECT_EQ(GetDlgCtrlID(drv_.Focus()), IDC_DS_HUGO);
    drv_.Type("1a2");
  });
  drv_.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(Text(w, IDC_DS_HUGO), "12") << "only digits stay";
    SetFocus(GetDlgItem(w, IDC_DS_KIGO));
    drv_.Type("ab-1");
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Text(GetActiveWindow(), IDC_DS_KIGO), "ab1");
    // The answer is set before the key is pressed, because F12 opens the confirmation at once.
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_NE(drv_.MessageBoxes().back().text.find("印刷対象の社員の電子申請データを作成します"), std::string::npos);
  EXPECT_STREQ(d.Hugo().GetString(), "12");
  EXPECT_STREQ(d.Kigo().GetString(), "ab1");
  EXPECT_STREQ(d.TaishoCheck().GetString(), "0");
  EXPECT_EQ(d.GetOutputKbn(), -1) << "not asked for this kind";
}

TEST_F(DenshiDlg, ForASocietyTheLettersAreTypedAndTheLookIsAsReviewed) {
  ClDenshiShinseiDlg d(nullptr, 6010, folder_.c_str(), 1);
  d.TaishoCheck() = "1";
  d.Todofuken() = "27";
  drv_.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_DS_HUGO)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_DS_KENPOINPUT)));
    SetFocus(GetDlgItem(w, IDC_DS_KIGO));
    drv_.Type("NKT");
  });
  drv_.OnIdle([&] { drv_.Key('N', false, false, true); });
  drv_.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(Text(w, IDC_DS_KIGO), "NKT") << "the letters are typed";
    EXPECT_EQ(GetDlgCtrlID(drv_.Focus()), IDC_DS_KIGO) << "Alt+N reaches no disabled control";
    wmtest::ExpectSnapshot(w, "kyo", "denshishinsei", 0.01);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

}  // namespace
