// The text export dialog, driven headless: its reviewed look with and
// without the time choice, the OK checks in their order, the column choice
// handed to the data accessor, and Cancel handing back and saving nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTextAccessor.h"
#include "ZAMCMN_res.h"
#include "wlib/ClTxtOutDlg.h"
#include "win/codepage.h"
#include "win/commdlg.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/dataroot.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_textcol.h"
#include "wm_testwnd.h"

namespace fs = std::filesystem;

namespace {

StTAFormat Col(const char* name, int32_t offset, int32_t selected) {
  return wmtest::TextColumn(name, 10, offset, 11, 0, selected);
}

const StTAFormat kCols[] = {Col("社員コード", 0, 1), Col("氏名", 11, 1), Col("所属", 22, 0),
                            Col("基本給", 33, 1), Col("残業時間", 44, 0)};
constexpr long kCount = 5;

std::string ReadAllText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TxtOutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("TxtOutDlgTest");  // the modal loop's thread
    (void)app;
    // The desktop exists before the first dialog, as in the program: frame
    // sizes are only added to a dialog's client area once it does.
    ::GetDesktopWindow();
    // The file dialog moves the current folder, as Windows' does: put back
    // when the test ends, so that later tests resolve their paths as before.
    char cwd[MAX_PATH] = {};
    GetCurrentDirectory(sizeof cwd, cwd);
    cwd_ = cwd;
    root_ = wmtest::PrivateDataRoot("wm-txtdlg");
    std::string err;
    wp::PrepareDataRoot(&err);
    ASSERT_TRUE(err.empty()) << err;
    out_ = root_ / "drives/c/out";
    fs::create_directories(out_);
    acc_.SetOrder(order_, 0);
    acc_.LoadOrder(0);  // nothing saved: 社員コード, 氏名, 基本給
  }
  void TearDown() override {
    ClSaveMgr::Release();
    ClMsgMgr::Release();
    ClMenuMgr::Release();
    SetCurrentDirectory(cwd_.c_str());
    fs::remove_all(root_);
  }
  static HWND Dialog() {
    HWND a = GetActiveWindow();
    char cls[16] = {0};
    GetClassName(a, cls, sizeof cls);
    return std::strcmp(cls, "#32770") == 0 ? a : nullptr;
  }
  // Steps acting on the open dialog; a last one cancels it (and fails)
  // when it is still open.
  void Steps(std::vector<std::function<void(HWND)>> steps) {
    for (auto& s : steps)
      drv_.OnIdle([s] {
        HWND d = Dialog();
        ASSERT_TRUE(d) << "no dialog is open";
        s(d);
      });
    const int run = ++runs_;
    drv_.OnIdle([this, run] {
      HWND d = Dialog();
      if (d && run == runs_) {
        ADD_FAILURE() << "the dialog stayed open";
        EndDialog(d, IDCANCEL);
      }
    });
  }
  void Preset(ClTxtOutDlg& dlg, bool time) {
    dlg.SetDelim(1);
    dlg.SetQuote(2);
    dlg.SetSelect(1);
    dlg.SetIO(0, "C:\\out\\給与集計表.txt");
    dlg.SetTextAccessor(&acc_);
    dlg.SetSaveID("K0200004");
    dlg.SetParentID(8020);
    dlg.SetShowTimePause(time ? 1 : 0);
  }
  std::vector<int> Order() {
    std::vector<int> v;
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    for (long i = 0; i < acc_.GetOrderCount(); ++i) v.push_back(+acc_.GetOrder()[i].column);
    return v;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> v;
    for (auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Path(HWND d, const char* path) { SetDlgItemText(d, IDC_TXT_PATH, path); }

  fs::path root_, out_;
  std::string cwd_;
  char record_[64] = {};
  StTAOrder order_[kCount] = {};
  ClTextAccessor acc_{"TK021OB", kCols, kCount, record_, sizeof record_};
  WmTestDriver drv_;
  int runs_ = 0;
};

TEST_F(TxtOutDlgTest, LooksAsReviewedWithAndWithoutTheTimeChoice) {
  for (bool time : {true, false}) {
    SCOPED_TRACE(time);
    ClTxtOutDlg dlg(nullptr);
    Preset(dlg, time);
    Steps({[&](HWND d) {
      char caption[128];
      GetWindowText(d, caption, sizeof caption);
      EXPECT_STREQ(caption, "テキスト出力 - 給与集計表");
      EXPECT_EQ(IsWindowVisible(GetDlgItem(d, IDC_TXT_TIMEGROUP)) != 0, time);
      wmtest::ExpectSnapshot(d, "textexport", time ? "txtoutdlg_time" : "txtoutdlg", 0.01);
      drv_.Key(VK_ESCAPE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(TxtOutDlgTest, OkChecksTheFileThenTheColumnsInOrder) {
  fs::path existing = out_ / wp::Cp932ToUtf8("給与集計表.txt");
  std::ofstream(existing) << "old";
  ClTxtOutDlg dlg(nullptr);
  Preset(dlg, true);
  const std::string missing = "C:\\out\\new\\給与.txt";
  for (int answer : {IDOK, IDNO, IDNO, IDYES, IDOK, IDYES}) drv_.AnswerMessageBox(answer);
  // Input given in a step is handled once the step returns.
  Steps({
      [&](HWND d) {
        Path(d, "C:\\out\\a*b.txt");
        drv_.Key(VK_F12);  // a bad name
      },
      [&](HWND d) {
        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_TXT_PATH));
        Path(d, missing.c_str());
        drv_.Key(VK_F12);  // no folder, and none made
      },
      [&](HWND d) {
        EXPECT_FALSE(fs::exists(out_ / "new"));
        drv_.Click(GetDlgItem(d, IDC_TXT_UNCHECKALL));
        Path(d, "C:\\out\\給与集計表.txt");
      },
      [&](HWND) { drv_.Key(VK_F12); },  // not overwritten: stays
      [&](HWND) { drv_.Key(VK_F12); },  // overwritten, but nothing chosen
      [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TXT_LIST);
        EXPECT_EQ(WmTestDriver::Focus(), list);
        // 基本給 (third in the list) up to the top, then checked with 所属.
        SendMessage(list, LB_SETCURSEL, 2, 0);
        drv_.Click(GetDlgItem(d, IDC_TXT_UP));
        drv_.Click(GetDlgItem(d, IDC_TXT_UP));
      },
      [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TXT_LIST);
        char text[64];
        SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "基本給");
        SetFocus(list);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        drv_.Key(VK_SPACE);
      },
      [&](HWND d) {
        SendMessage(GetDlgItem(d, IDC_TXT_LIST), LB_SETCURSEL, 3, 0);
        drv_.Key(VK_SPACE);
      },
      [&](HWND d) {
        CheckRadioButton(d, IDC_TXT_COMMA, IDC_TXT_FIXED, IDC_TXT_TAB);
        CheckRadioButton(d, IDC_TXT_DQUOTE, IDC_TXT_NOQUOTE, IDC_TXT_NOQUOTE);
        CheckRadioButton(d, IDC_TXT_TIMECOLON, IDC_TXT_TIMEDOT, IDC_TXT_TIMEDOT);
        drv_.Key(VK_F12);  // overwritten: done
      },
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_NE(boxes[0].find("ファイル"), std::string::npos) << wp::Cp932ToUtf8(boxes[0]);
  EXPECT_NE(boxes[1].find("C:\\out\\new フォルダーがありません。"), std::string::npos) << wp::Cp932ToUtf8(boxes[1]);
  EXPECT_NE(boxes[2].find("上書きしてよろしいですか"), std::string::npos) << wp::Cp932ToUtf8(boxes[2]);
  EXPECT_EQ(boxes[3], boxes[2]);
  EXPECT_NE(boxes[4].find("出力項目が選択されていません。"), std::string::npos) << wp::Cp932ToUtf8(boxes[4]);
  EXPECT_EQ(boxes[5], boxes[2]);
  long kind = -1;
  char path[261];
  ASSERT_EQ(dlg.GetIO(&kind, path, sizeof path), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_STREQ(path, "C:\\out\\給与集計表.txt");
  EXPECT_EQ(dlg.GetDelim(), 2);
  EXPECT_EQ(dlg.GetQuote(), 0);
  EXPECT_EQ(dlg.GetSelect(), 1);
  EXPECT_EQ(dlg.GetModeTimePause(), 0);
  EXPECT_EQ(acc_.GetSelectFlag(), 1);
  EXPECT_EQ(Order(), (std::vector<int>{3, 2}));  // 基本給, then 所属 (list row 3)
  EXPECT_EQ(ReadAllText(existing), "old");       // the dialog writes nothing
  // The dialog's own settings once the screen has exported; the next one starts from them.
  ASSERT_EQ(dlg.SendFileAndSaveData(nullptr), 0);
  ClTxtOutDlg again(nullptr);
  Preset(again, true);
  Steps({[&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_TXT_TIMEDOT), BST_CHECKED);
    drv_.Key(VK_ESCAPE);
  }});
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(TxtOutDlgTest, AMissingFolderIsMadeWhenTheUserAgrees) {
  ClTxtOutDlg dlg(nullptr);
  Preset(dlg, false);
  drv_.AnswerMessageBox(IDYES);
  Steps({[&](HWND d) {
    Path(d, "C:\\out\\new\\sub\\給与.txt");
    drv_.Key(VK_F12);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_TRUE(fs::is_directory(out_ / "new/sub"));
  EXPECT_TRUE(fs::is_empty(out_ / "new/sub"));  // the write test left nothing
  long kind = -1;
  char path[261];
  dlg.GetIO(&kind, path, sizeof path);
  EXPECT_STREQ(path, "C:\\out\\new\\sub\\給与.txt");
}

TEST_F(TxtOutDlgTest, EscapeHandsBackAndSavesNothing) {
  ClTxtOutDlg dlg(nullptr);
  Preset(dlg, true);
  const std::vector<int> before = Order();
  Steps({[&](HWND d) {
    drv_.Click(GetDlgItem(d, IDC_TXT_CLIP));
    drv_.Click(GetDlgItem(d, IDC_TXT_UNCHECKALL));
    CheckRadioButton(d, IDC_TXT_TIMECOLON, IDC_TXT_TIMEDOT, IDC_TXT_TIMEDOT);
  }, [&](HWND d) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_TXT_PATH)));
    drv_.Key(VK_ESCAPE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  long kind = -1;
  char path[261];
  dlg.GetIO(&kind, path, sizeof path);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(dlg.GetSelect(), 1);
  EXPECT_EQ(dlg.GetModeTimePause(), 1);
  EXPECT_EQ(acc_.GetSelectFlag(), 0);
  EXPECT_EQ(Order(), before);
  StTAOrder saved[600];
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0200004", saved, 16), -5);
  EXPECT_TRUE(fs::is_empty(out_));
}

TEST_F(TxtOutDlgTest, ClipboardNeedsNoFileAndAllColumnsNeedNoChoice) {
  ClTxtOutDlg dlg(nullptr);
  Preset(dlg, false);
  dlg.SetSelect(0);
  Steps({[&](HWND d) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_TXT_LIST)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_TXT_TIMECOLON)));
    drv_.Click(GetDlgItem(d, IDC_TXT_CLIP));
    Path(d, "C:\\nowhere\\*");
  }, [&](HWND) { drv_.Key(VK_F12); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  long kind = 0;
  char path[8];
  ASSERT_EQ(dlg.GetIO(&kind, path, sizeof path), 0);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(path, "C:\\nowh");
  EXPECT_EQ(dlg.GetSelect(), 0);
  EXPECT_EQ(acc_.GetSelectFlag(), 0);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3}));  // the checks stay as they were
  EXPECT_STREQ(dlg.OutputLogName(1, "C:\\out\\x.txt", 261), "クリップボード");
}

TEST_F(TxtOutDlgTest, BrowseSetsThePathAndHelpSaysWhenThereIsNone) {
  ClTxtOutDlg dlg(nullptr);
  Preset(dlg, false);
  HWND mine = nullptr;
  Steps({
      [&](HWND d) {
        mine = d;
        drv_.Key(VK_F5);
      },
      [&](HWND files) {
        EXPECT_NE(files, mine);  // the file dialog, over ours
        SetDlgItemText(files, IDC_FILE_NAME, "C:\\out\\chosen.txt");
        SetFocus(GetDlgItem(files, IDC_FILE_NAME));
        drv_.Key(VK_RETURN);
      },
      [&](HWND d) {
        EXPECT_EQ(d, mine);
        EXPECT_EQ(Text(d, IDC_TXT_PATH), "C:\\out\\chosen.txt");
        drv_.Key(VK_F1);
      },
      [&](HWND) { drv_.Key(VK_ESCAPE); },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);  // no help file here: it says so
}

TEST_F(TxtOutDlgTest, PathsAreCutOnCharacters) {
  ClTxtOutDlg dlg(nullptr);
  dlg.SetIO(0, "C:\\給与ソ.txt");  // ソ ends in 0x5C
  long kind = -1;
  char path[16];
  for (long size : {6L, 7L, 8L, 9L}) {
    ASSERT_EQ(dlg.GetIO(&kind, path, size), 0);
    EXPECT_LT(std::strlen(path), static_cast<size_t>(size));
  }
  dlg.GetIO(&kind, path, 8);
  EXPECT_STREQ(path, "C:\\給与");
  dlg.GetIO(&kind, path, 9);
  EXPECT_STREQ(path, "C:\\給与");
  dlg.GetIO(&kind, path, 10);
  EXPECT_STREQ(path, "C:\\給与ソ");
  EXPECT_EQ(dlg.GetIO(nullptr, path, 9), -10007);
  EXPECT_STREQ(dlg.OutputLogName(0, "C:\\給与ソ.txt", 8), "C:\\給与");
}

// The output ends without a box: once a screen asks for the written text's
// name, the main window's status bar says where the text went.
TEST_F(TxtOutDlgTest, TheWrittenTextIsNamedInTheMainWindowsStatusBar) {
  struct Main : CWnd {
    std::string said;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_SETMESSAGESTRING && l) said = reinterpret_cast<const char*>(l);
      return CWnd::WindowProc(m, w, l);
    }
  } main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
  // The main window is the running thread's, which an earlier test's
  // application object may be rather than AfxGetApp().
  CWinThread* app = AfxGetThread();
  ASSERT_NE(app, nullptr);
  CWnd* was = app->m_pMainWnd;
  app->m_pMainWnd = &main;
  ClTxtOutDlg dlg(nullptr);
  dlg.OutputLogName(0, "C:\\out\\賞与.txt", 261);
  EXPECT_EQ(main.said, "テキスト出力が完了しました。出力先：C:\\out\\賞与.txt") << wp::Cp932ToUtf8(main.said);
  dlg.OutputLogName(1, "C:\\out\\賞与.txt", 261);
  EXPECT_EQ(main.said, "テキスト出力が完了しました。クリップボードにコピーしました。") << wp::Cp932ToUtf8(main.said);
  app->m_pMainWnd = was;
  main.DestroyWindow();
}

}  // namespace
