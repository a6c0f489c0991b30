// The saved report images' dialogs: the sets of the documents folder
// newest first, the listing stopped at a set without its report name, the
// rename written to the management file and shown, and a deletion that
// leaves one empty row and the commands disabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "ClT040MainD.h"
#include "t040/res/T040_res.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/wndtest.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"

namespace {

namespace fs = std::filesystem;

class T040Screen : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fs::create_directories(wp::ToHostPath(kDocs));
    static CWinApp* app = new CWinApp("T040");
    (void)app;
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    fs::remove_all(wp::ToHostPath(kDocs));
    wmtest::TwoDbTest::TearDown();
  }
  static constexpr const char* kDocs = "C:\\Users\\Documents\\";
  static std::string Path(const std::string& name) { return std::string(kDocs) + name; }
  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(wp::ToHostPath(Path(name))) << text;
  }
  static bool There(const std::string& name) { return fs::exists(wp::ToHostPath(Path(name))); }
  // A saved set of `pages` pages named after `stem`, with its keys as the print library writes them.
  static void Set(const std::string& stem, const char* date, const char* name, const char* user, int pages) {
    std::string t = "[イメージ管理ファイル]\r\n";
    if (date) t += std::string("日付=") + date + "\r\n";
    if (user) t += std::string("利用者ID=") + user + "\r\n";
    if (name) t += std::string("帳票名=") + name + "\r\n";
    t += "帳票タイプ=T100\r\nサイズ=901\r\nページ数=" + std::to_string(pages) + "\r\n設定ファイル=" + stem + ".prn\r\n";
    Write(stem + ".prn", "settings");
    for (int p = 1; p <= pages; ++p) {
      const std::string page = stem + "_" + std::to_string(p) + ".emf";
      t += "ページ" + std::to_string(p) + "=" + page + "\r\n";
      Write(page, "page");
    }
    Write(stem + ".pri", t);
  }
  static std::vector<std::vector<std::string>> Rows(HWND d) {
    std::vector<std::vector<std::string>> v;
    HWND l = GetDlgItem(d, IDC_T040_LIST);
    const int n = static_cast<int>(SendMessage(l, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::vector<std::string> row;
      for (int c = 0; c < 3; ++c) {
        char text[128] = {};
        LVITEM it{};
        it.iSubItem = c, it.pszText = text, it.cchTextMax = sizeof text;
        SendMessage(l, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
        row.push_back(text);
      }
      v.push_back(row);
    }
    return v;
  }
  static bool Enabled(HWND d, UINT id) { return IsWindowEnabled(GetDlgItem(d, id)); }
  static std::string Key(const std::string& stem, const char* key) {
    char t[128] = {};
    GetPrivateProfileString("イメージ管理ファイル", key, "missing", t, sizeof t, Path(stem + ".pri").c_str());
    return t;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

using Rows_t = std::vector<std::vector<std::string>>;

// Sets of 2023-12-05, 2024-04-01 and 2024-10-31 and one without a date:
// the undated one is not listed, the rest show newest first.
TEST_F(T040Screen, ListsTheFoldersSetsNewestFirst) {
  Set("old", "20231205", "源泉徴収簿", "keiri", 1);
  Set("apr", "20240401", "計算条件テーブル", "admin", 2);
  Set("oct", "20241031", "給与明細書", "", 1);
  Set("undated", nullptr, "日付なし", "admin", 1);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (Rows_t{{"給与明細書", "", "2024年10月31日"},
                               {"計算条件テーブル", "admin", "2024年 4月 1日"},
                               {"源泉徴収簿", "keiri", "2023年12月 5日"}}));
    for (UINT id : {IDC_T040_VIEW, IDC_T040_EDITBTN, IDC_T040_DELETE}) EXPECT_TRUE(Enabled(d, id)) << id;
    wmtest::ExpectSnapshot(d, "tools", "t040", 0.01);
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.ListedPaths(), (std::vector<std::string>{Path("oct.pri"), Path("apr.pri"), Path("old.pri")}));
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

// A set without its report name stops the listing at its place in date
// order: the newer set's row stays, the message names the missing key.
TEST_F(T040Screen, ASetWithoutItsReportNameStopsTheListing) {
  Set("new", "20241031", "給与明細書", "admin", 1);
  Set("noname", "20240401", nullptr, "admin", 1);
  Set("old", "20231205", "源泉徴収簿", "admin", 1);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (Rows_t{{"給与明細書", "admin", "2024年10月31日"}}));
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  dlg.DoModal();
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("ファイルのオープンに失敗しました。"), std::string::npos)
      << drv_.MessageBoxes()[0].text;
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("noname.pri"), std::string::npos) << drv_.MessageBoxes()[0].text;
}

TEST_F(T040Screen, AFolderWithoutSetsShowsOneEmptyRowAndNoCommands) {
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (Rows_t{{"", "", ""}}));
    for (UINT id : {IDC_T040_VIEW, IDC_T040_EDITBTN, IDC_T040_DELETE}) EXPECT_FALSE(Enabled(d, id)) << id;
    ::SendMessage(d, WM_COMMAND, IDC_T040_DELETE, 0);
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  dlg.DoModal();
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

// F2 on the set: an empty report name is refused with 27301; a new name
// and an empty creator are written to the file and shown in the row.
TEST_F(T040Screen, RenameWritesTheKeysAndTheRow) {
  Set("apr", "20240401", "計算条件テーブル", "admin", 1);
  HWND main = nullptr;
  drv_.OnIdle([&] {
    main = GetActiveWindow();
    drv_.Key(VK_F2);
  });
  drv_.OnIdle([&] {
    HWND e = GetActiveWindow();
    ASSERT_NE(e, main);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(e, IDC_T040E_DATE)), "2024年 4月 1日");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(e, IDC_T040E_NAME)), "計算条件テーブル");
    wmtest::ExpectSnapshot(e, "tools", "t040edit", 0.01);
    SetDlgItemText(e, IDC_T040E_NAME, "");
    ::SendMessage(e, WM_COMMAND, IDC_T040E_SET, 0);
    ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
    EXPECT_EQ(drv_.MessageBoxes()[0].text, "帳票名が入力されていません。");
    ASSERT_TRUE(IsWindow(e)) << "an empty report name closed the dialog";
    SetDlgItemText(e, IDC_T040E_NAME, "四月分テーブル");
    SetDlgItemText(e, IDC_T040E_USER, "");
    ::SendMessage(e, WM_COMMAND, IDC_T040E_SET, 0);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Rows(main), (Rows_t{{"四月分テーブル", "", "2024年 4月 1日"}}));
    ::SendMessage(main, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  dlg.DoModal();
  EXPECT_EQ(Key("apr", "帳票名"), "四月分テーブル");
  EXPECT_EQ(Key("apr", "利用者ID"), "");
}

// Delete, answered No then Yes: the set's files go, the last row leaves
// one empty row and the commands disabled. A set naming a file outside
// its folder is refused whole and the outside file survives.
TEST_F(T040Screen, DeleteRemovesTheSetsFiles) {
  Set("apr", "20240401", "計算条件テーブル", "admin", 2);
  Set("bad", "20240301", "外を指す", "admin", 1);
  Write("bad.pri", "[イメージ管理ファイル]\r\n日付=20240301\r\n利用者ID=admin\r\n帳票名=外を指す\r\n"
                   "帳票タイプ=T100\r\nサイズ=901\r\nページ数=1\r\n設定ファイル=bad.prn\r\nページ1=..\\outside.txt\r\n");
  std::ofstream(wp::ToHostPath("C:\\Users\\outside.txt")) << "keep";
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDYES);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::SendMessage(d, WM_COMMAND, IDC_T040_DELETE, 0);
    EXPECT_TRUE(There("apr.pri")) << "No deleted the set";
    ::SendMessage(d, WM_COMMAND, IDC_T040_DELETE, 0);
    EXPECT_FALSE(There("apr.pri") || There("apr.prn") || There("apr_1.emf") || There("apr_2.emf"));
    EXPECT_EQ(Rows(d), (Rows_t{{"外を指す", "admin", "2024年 3月 1日"}}));
    ::SendMessage(d, WM_COMMAND, IDC_T040_DELETE, 0);
    EXPECT_TRUE(There("bad.pri"));
    EXPECT_TRUE(There("bad.prn"));
    EXPECT_EQ(Rows(d).size(), 1u);
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  dlg.DoModal();
  EXPECT_TRUE(fs::exists(wp::ToHostPath("C:\\Users\\outside.txt")));
  fs::remove(wp::ToHostPath("C:\\Users\\outside.txt"));
  const auto& boxes = drv_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2)) << "No is the question's default";
  EXPECT_NE(boxes[0].text.find("帳票名 : 計算条件テーブル\r\n作成者 : admin\r\n保存日付 : 2024年 4月 1日"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[3].text.find("..\\outside.txt"), std::string::npos) << boxes[3].text;
}

TEST_F(T040Screen, DeletingTheLastSetLeavesAnEmptyRow) {
  Set("apr", "20240401", "計算条件テーブル", "admin", 1);
  drv_.AnswerMessageBox(IDYES);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetFocus(GetDlgItem(d, IDC_T040_DELETE));
    drv_.Key(VK_F4);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), (Rows_t{{"", "", ""}}));
    for (UINT id : {IDC_T040_VIEW, IDC_T040_EDITBTN, IDC_T040_DELETE}) EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_T040_TREE));
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT040MainD dlg(frame_);
  dlg.DoModal();
  EXPECT_FALSE(There("apr.pri"));
}

}  // namespace
