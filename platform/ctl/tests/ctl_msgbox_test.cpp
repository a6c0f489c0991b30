// The message box as a real modal dialog: each button set's answer to
// Enter, Esc, mnemonics and clicks, the default button, the layout of a
// long text, and its look. The test driver's script still answers boxes
// without showing them.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <string>

#include "ctl_fixture.h"
#include "win/codepage.h"
#include "win/wnddrv.h"

using namespace ctltest;

namespace {

class MsgBox : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Host::Create(400, 300);
    WmSetMessageBoxHook(nullptr, nullptr);  // show the real dialog
  }
  void TearDown() override {
    DestroyWindow(top);
    drv.Pump();
  }
  static HWND TheBox() {
    HWND a = GetActiveWindow();
    char cls[16] = {0};
    GetClassName(a, cls, sizeof cls);
    return strcmp(cls, "#32770") == 0 ? a : nullptr;
  }
  // Runs a box; each step acts on the open box while its loop is idle.
  int Run(UINT type, std::vector<std::function<void(HWND)>> steps, const char* text = "保存しますか？") {
    for (auto& s : steps)
      drv.OnIdle([this, s] {
        HWND box = TheBox();
        ASSERT_TRUE(box) << "no message box is open";
        s(box);
      });
    // A step that finds this run's box still open closes it with a failure;
    // left over after a box that closed, it does nothing.
    int run = ++runs_;
    drv.OnIdle([this, run] {
      HWND box = TheBox();
      if (box && run == runs_) {
        ADD_FAILURE() << "the box stayed open";
        EndDialog(box, -7);
      }
    });
    return MessageBox(top, text, "給与計算", type);
  }
  std::function<void(HWND)> Key(UINT vk) {
    return [this, vk](HWND) { drv.Key(vk); };
  }
  std::function<void(HWND)> Press(int id) {
    return [this, id](HWND box) {
      HWND b = GetDlgItem(box, id);
      ASSERT_TRUE(b) << "no button " << id;
      drv.Click(b);
    };
  }
  WmTestDriver drv;
  HWND top = nullptr;
  int runs_ = 0;
};

struct SetCase {
  UINT type;
  std::vector<int> buttons;  // in their order in the row
  int onEscape;              // 0: Esc does nothing
};
const SetCase kSets[] = {
    {MB_OK, {IDOK}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
    {MB_YESNO, {IDYES, IDNO}, 0},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
};

TEST_F(MsgBox, EachSetAnswersEnterEscAndClicks) {
  for (const auto& c : kSets) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Run(c.type, {Key(VK_RETURN)}), c.buttons[0]);
    if (c.onEscape) {
      EXPECT_EQ(Run(c.type, {Key(VK_ESCAPE)}), c.onEscape);
    } else {
      // Esc leaves the box open; the default button still answers.
      EXPECT_EQ(Run(c.type, {Key(VK_ESCAPE), Key(VK_RETURN)}), c.buttons[0]);
    }
    for (int id : c.buttons) EXPECT_EQ(Run(c.type, {Press(id)}), id);
    // The row is left to right in the documented order.
    drv.OnIdle([&] {
      HWND box = TheBox();
      ASSERT_TRUE(box);
      int lastX = -1;
      for (int id : c.buttons) {
        RECT r;
        GetWindowRect(GetDlgItem(box, id), &r);
        EXPECT_GT(r.left, lastX);
        lastX = r.left;
      }
      EndDialog(box, c.buttons[0]);
    });
    ++runs_;
    MessageBox(top, "行", "並び", c.type);
  }
}

TEST_F(MsgBox, DefaultButtonTakesEnterAndFocusTabAndMnemonicsMove) {
  EXPECT_EQ(Run(MB_YESNO | MB_DEFBUTTON2, {Key(VK_RETURN)}), IDNO);
  EXPECT_EQ(Run(MB_YESNOCANCEL | MB_DEFBUTTON3, {Key(VK_RETURN)}), IDCANCEL);
  EXPECT_EQ(Run(MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {Key(VK_RETURN)}), IDRETRY);
  // A default past the row's end falls back to the first button.
  EXPECT_EQ(Run(MB_OKCANCEL | MB_DEFBUTTON3, {Key(VK_RETURN)}), IDOK);
  EXPECT_EQ(Run(MB_YESNO | MB_DEFBUTTON2,
                {[](HWND box) {
                  EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO));
                  EXPECT_EQ(LOWORD(SendMessage(box, DM_GETDEFID, 0, 0)), IDNO);
                }, Key(VK_RETURN)}),
            IDNO);
  // Tab moves the focus, and with it the default, along the row and round.
  EXPECT_EQ(Run(MB_YESNOCANCEL, {Key(VK_TAB), Key(VK_RETURN)}), IDNO);
  EXPECT_EQ(Run(MB_YESNOCANCEL | MB_DEFBUTTON3, {Key(VK_TAB), Key(VK_RETURN)}), IDYES);
  EXPECT_EQ(Run(MB_YESNO, {Key('N')}), IDNO);
  EXPECT_EQ(Run(MB_ABORTRETRYIGNORE, {Key('I')}), IDIGNORE);
}

TEST_F(MsgBox, OwnerIsDisabledWhileOpenAndTheBoxFitsItsText) {
  std::string longLine(300, 'x');
  for (size_t i = 10; i < longLine.size(); i += 11) longLine[i] = ' ';
  std::string text = "一行目\r\n二行目\r\n" + longLine;
  int r = Run(MB_OK | MB_ICONEXCLAMATION,
              {[&](HWND box) {
                 EXPECT_FALSE(IsWindowEnabled(top));
                 char cap[64] = {0};
                 GetWindowText(box, cap, sizeof cap);
                 EXPECT_STREQ(cap, "給与計算");
                 HWND st = GetDlgItem(box, 0xFFFF);
                 ASSERT_TRUE(st);
                 RECT sr, br, cr;
                 GetWindowRect(st, &sr);
                 GetWindowRect(GetDlgItem(box, IDOK), &br);
                 GetClientRect(box, &cr);
                 EXPECT_GT(sr.bottom - sr.top, 4 * 12) << "wrapped into more lines than the three given";
                 EXPECT_LE(sr.right - sr.left, 490);
                 EXPECT_GE(br.top, sr.bottom);  // the buttons under the text
                 EXPECT_GE(cr.right, sr.right - sr.left);
               },
               Key(VK_RETURN)},
              text.c_str());
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_EQ(GetActiveWindow(), top);
}

TEST_F(MsgBox, ScriptedAnswersStillSkipTheDialog) {
  WmTestDriver inner;  // installs its script again
  inner.AnswerMessageBox(IDNO);
  EXPECT_EQ(MessageBox(top, "削除しますか？", "確認", MB_YESNO), IDNO);
  // Unscripted: the default button, still without a dialog.
  EXPECT_EQ(MessageBox(top, "続けますか？", "確認", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(inner.MessageBoxes().size(), 2u);
  EXPECT_EQ(inner.MessageBoxes()[1].text, "続けますか？");
  EXPECT_EQ(WmDefaultMessageBoxButton(MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
}

// A program started for tests writes every box to the trace file, the id
// of a message as its manager noted it and 0 for a box of no message, its
// line breaks written out so that a box is one line.
TEST_F(MsgBox, EveryBoxShownIsTracedWithItsMessageId) {
  char path[] = "/tmp/wm-boxtrace-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("WAGEMONT_MSG_TRACE", path, 1);
  WmTestDriver inner;
  WmNoteMessageBoxId(-10028);
  MessageBox(top, "賞与年回がありません。\r\n賞与設定で作成してください。", "賞与", MB_OK);
  MessageBox(top, "File could not be created", nullptr, MB_OK);  // shown without the manager
  unsetenv("WAGEMONT_MSG_TRACE");
  MessageBox(top, "not traced", nullptr, MB_OK);
  std::string lines;
  if (FILE* f = std::fopen(path, "rb")) {
    char buf[1024];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) lines.append(buf, n);
    std::fclose(f);
  }
  std::remove(path);
  EXPECT_EQ(lines, wp::Cp932ToUtf8("-10028\t賞与年回がありません。\\r\\n賞与設定で作成してください。\n") +
                       "0\tFile could not be created\n");
}

TEST_F(MsgBox, Look) {
  drv.OnIdle([] {
    HWND box = TheBox();
    ASSERT_TRUE(box);
    ExpectSnapshot(box, "msgbox");
    EndDialog(box, IDYES);
  });
  EXPECT_EQ(MessageBox(top, "賞与データが変更されています。\r\n保存してから閉じますか？", "賞与入力",
                       MB_YESNOCANCEL | MB_ICONQUESTION),
            IDYES);
}

}  // namespace
