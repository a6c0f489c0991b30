// The history-item window and its edit dialog driven headless on a company
// database: both tabs with their locks, the system codes, the item taken
// from the selected record, adding, changing, deleting and moving details
// with their broadcast, the dialog's checks and conversions; reviewed
// images of both tabs and three dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClJ110Wnd.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "j110/ClJ110Dlg.h"
#include "j110/ClJ110Proc.h"
#include "res/QELBPSNL_res.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "win/wndtest.h"
#include "psnl_fixture.h"
#include "wlib/intermtrx.h"
#include "wm_testwnd.h"

namespace {

// Fixture for the whole screen. The window is created under frame_, which records the broadcasts,
// while drv_ pumps messages, answers message boxes and steps through the modal dialogs.
class J110Wnd : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The eras dates are shown in.
    StKGENINFO eras[2]{};
    const struct {
      int no, y, m, d;
      const char *name, *letter;
    } list[] = {{4, 1989, 1, 8, "平成", "H"}, {5, 2019, 5, 1, "令和", "R"}};
    // KaishiDate is the first day of an era, such as 1 May 2019 for 令和.
    for (int i = 0; i < 2; ++i) {
      eras[i].GengoNo = list[i].no;
      wp::PartsToDate(list[i].y, list[i].m, list[i].d, 0, 0, 0, &eras[i].KaishiDate);
      std::snprintf(eras[i].GengoName, sizeof eras[i].GengoName, "%s", list[i].name);
      std::snprintf(eras[i].Ryakugo, sizeof eras[i].Ryakugo, "%s", list[i].letter);
    }
    CConvYmd::InstallGengoList(eras, 2);
  }
  // Returns null when the window cannot be created, so callers assert on the result. The size is
  // fixed to keep the snapshots comparable.
  ClJ110Wnd* Open() {
    auto* w = new ClJ110Wnd();
    if (!w->Create("履歴項目設定", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 960, 620);
    drv_.Pump();
    return w;
  }
  // The cell texts of a line, joined with '|'.
  std::string Line(ClJ110Wnd* w, int g, long line) {
    CString t[13];
    int n = 0;
    EXPECT_EQ(w->LineTexts(g, line, t, &n), 0);
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "|" : "") + std::string(t[i].GetString());
    return s;
  }
  // Selects a line of a grid as a click would.
  void Select(ClJ110Wnd* w, int g, long line) {
    w->FocusOn(g);
    w->Grid(g)->SetCurSel(line, 1);
    drv_.Pump();
  }
  // In the order F2 change, F3 new, F4 delete; true means the key is locked.
  std::vector<bool> Locks(ClJ110Wnd* w) {
    return {w->FunctionBar()->Locked(1), w->FunctionBar()->Locked(2), w->FunctionBar()->Locked(3)};
  }
};

TEST_F(J110Wnd, OpensOnTheItemsTabAndLocksByTabFocusAndRow) {
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Tab(), 0);
  // One row for each item from 1001 to 1026. The list shows the id less 1000, so 1001 appears as
  // "1".
  EXPECT_EQ(w->MasterCount(), 26);
  EXPECT_EQ(Line(w, 0, 0), "1|社員区分");
  EXPECT_EQ(w->MasterId(), 1001);
  EXPECT_STREQ(w->FunctionBar()->Caption(11), "終了");
  // The item list takes no command.
  EXPECT_EQ(Locks(w), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(w->MoveEnabled(0));
  ASSERT_GT(w->DetailCount(), 0);
  // The new row follows the last detail, so its index equals the count of details.
  EXPECT_EQ(Line(w, 1, w->DetailCount()), "|<新規作成>|");
  Select(w, 1, 0);
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(w->MoveEnabled(0)) << "first row";
  EXPECT_EQ(w->MoveEnabled(1), w->DetailCount() > 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "j110", "items_tab", 0.02);
  // There is nothing to change or delete on the new row, which leaves F3 as the one open key.
  Select(w, 1, w->DetailCount());
  EXPECT_EQ(Locks(w), (std::vector<bool>{true, false, true})) << "the new row";
  // History sections: only their names change.
  w->SelectTab(1);
  drv_.Pump();
  // Changing tabs puts the focus back on the left grid, although the detail grid had it before.
  EXPECT_EQ(w->FocusGrid(), 0);
  EXPECT_EQ(w->MasterId(), 1005);
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, true, true}));
  Select(w, 1, 0);
  // A section with 20 fields offers no new one.
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, w->DetailCount() >= 20, false}));
  // History fields cannot be moved at all, unlike item details, where the first row can still go
  // down.
  EXPECT_FALSE(w->MoveEnabled(0));
  EXPECT_FALSE(w->MoveEnabled(1));
  wmtest::ExpectSnapshot(w->m_hWnd, "j110", "history_tab", 0.02);
  // F12 in a grid closes the screen.
  HWND h = w->m_hWnd;
  ::SendMessage(w->Grid(1)->m_hWnd, WM_KEYDOWN, VK_F12, 0);
  // The handle was copied before F12, so the check does not have to touch w once its window has
  // gone.
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(h));
}

// The edit controls of a column have consecutive ids, so base plus the zero-based row finds one.
// The code is in the right column at row 0, the name in the left column at row 1.
HWND Row(HWND dlg, int base, int row) { return ::GetDlgItem(dlg, base + row); }
// Tells the dialog that an edit has lost the focus, which starts its conversion without moving the
// real focus. SendMessage returns after the handling, so the new text can be read at once.
void Leave(HWND dlg, HWND edit) {
  ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
}

TEST_F(J110Wnd, TheDetailsAreThoseOfTheSelectedItemAndSystemCodesAreLocked) {
  // Without item 1003 the third row is item 1004, whose details it shows.
  Exec("delete from SJIMT where SJIMT_ItemID = 1003");
  Exec("insert into IMDTT (IMDTT_ItemID, IMDTT_SubID, IMDTT_DispOrder, IMDTT_DetailName) values (1022, 11, 99, '追加')");
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  Select(w, 0, 2);
  EXPECT_EQ(w->MasterId(), 1004);
  EXPECT_EQ(Line(w, 1, 0), "001|未婚");
  // The row is looked up by its text, since the deleted item 1003 has shifted the rows after it.
  long row = -1;
  for (long r = 0; r < w->MasterCount(); ++r)
    if (Line(w, 0, r).rfind("22|", 0) == 0) row = r;
  ASSERT_GE(row, 0);
  Select(w, 0, row);
  ASSERT_EQ(w->MasterId(), 1022);
  ASSERT_EQ(w->DetailCount(), 11);
  struct Case {
    long line;
    std::vector<bool> locks;  // F2, F3, F4
  } cases[] = {{0, {true, false, true}}, {9, {true, false, true}}, {10, {false, false, false}}};
  for (const Case& c : cases) {
    Select(w, 1, c.line);
    EXPECT_EQ(Locks(w), c.locks) << Line(w, 1, c.line);
  }
  // A locked key does nothing.
  Select(w, 1, 0);
  // Calling the handler directly bypasses the greyed key, so the handler has to check the lock
  // itself; a question box would show that it did not.
  w->OnFunctionKey(VK_F4);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
}

TEST_F(J110Wnd, AddsChangesAndDeletesAnItemDetailWithItsNotice) {
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  Select(w, 0, 1);
  ASSERT_EQ(w->MasterId(), 1002);
  const long n = w->DetailCount();
  Select(w, 1, n);
  // The steps are queued before the key is pressed because the dialog is modal: OnFunctionKey
  // returns only after a step has closed it.
  psnltest::QueueSteps(drv_, {[&](HWND h) {
    EXPECT_EQ(WmTestDriver::Text(h), "履歴項目設定新規 - 基本明細");
    HWND code = Row(h, IDC_J110D_RIGHT, 0);
    // The proposed code, padded with zeros to the three digits of item 1002.
    EXPECT_EQ(WmTestDriver::Text(code), "006");
    EXPECT_TRUE(::IsWindowEnabled(code));
    EXPECT_EQ(WmTestDriver::Focus(), code) << "a new detail starts on its code";
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), "転籍");
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  w->OnFunctionKey(VK_F3);
  EXPECT_EQ(Count("select 1 from IMDTT where IMDTT_ItemID = 1002 and IMDTT_SubID = 6 and IMDTT_DetailName = '転籍'"),
            1);
  ASSERT_EQ(w->DetailCount(), n + 1);
  // The saved detail took line n, so the cursor is on the new row, now one further down.
  EXPECT_EQ(w->Grid(1)->GetCurSel(), n + 1) << "ready for the next one";
  ASSERT_EQ(frame_->notices.size(), 1u);
  EXPECT_EQ(frame_->notices.back(), (std::vector<int32_t>{0, 0x400000, 0, 0}));
  // Changed without a change: nothing written.
  Select(w, 1, n);
  // F12 with nothing edited closes the dialog without a save, so the number of notices stays at
  // one.
  psnltest::QueueSteps(drv_, {[&](HWND h) {
    EXPECT_FALSE(::IsWindowEnabled(Row(h, IDC_J110D_RIGHT, 0))) << "the code of a detail stays";
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  w->OnFunctionKey(VK_F2);
  EXPECT_EQ(frame_->notices.size(), 1u);
  psnltest::QueueSteps(drv_, {[&](HWND h) {
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), "転籍出向");
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  w->OnFunctionKey(VK_F2);
  EXPECT_EQ(Line(w, 1, n), "006|転籍出向");
  EXPECT_EQ(frame_->notices.size(), 2u);
  // Delete asks with code and name; No keeps it, Yes deletes it.
  drv_.AnswerMessageBox(IDNO);
  // The answer has to be waiting already, as the box opens and closes inside this call.
  w->OnFunctionKey(VK_F4);
  EXPECT_NE(LastBox().find("コード ： 006"), std::string::npos) << LastBox();
  // The name is labelled with the title of the selected item, 退職理由, not with a general word.
  EXPECT_NE(LastBox().find("退職理由 ： 転籍出向"), std::string::npos) << LastBox();
  EXPECT_EQ(w->DetailCount(), n + 1);
  drv_.AnswerMessageBox(IDYES);
  w->OnFunctionKey(VK_F4);
  EXPECT_EQ(Count("select 1 from IMDTT where IMDTT_ItemID = 1002 and IMDTT_SubID = 6"), 0);
  EXPECT_EQ(w->DetailCount(), n);
  // No employee uses code 6, so the mask lacks the 0x2000000 that a clearing would add.
  EXPECT_EQ(frame_->notices.back(), (std::vector<int32_t>{0, 0x400000, 0, 0}));
}

TEST_F(J110Wnd, APostHeldByAnEmployeeIsAskedAboutAndNoKeepsIt) {
  Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_Status) values (5, 3)");
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  // Rows count from 0, so item 1014 is on row 13.
  Select(w, 0, 13);
  ASSERT_EQ(w->MasterId(), 1014);
  long line = -1;
  // Codes of item 1014 show four digits, so post 3 is found as "0003|".
  for (long r = 0; r < w->DetailCount(); ++r)
    if (Line(w, 1, r).rfind("0003|", 0) == 0) line = r;
  ASSERT_GE(line, 0);
  Select(w, 1, line);
  // Answers are used in the order they are queued: Yes to the usual question, then No to the
  // second one about the employees who hold the post.
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDNO);
  const size_t before = drv_.MessageBoxes().size();
  w->OnFunctionKey(VK_F4);
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 2);
  EXPECT_NE(LastBox().find("その役職を使用している社員"), std::string::npos) << LastBox();
  EXPECT_EQ(Count("select 1 from IMDTT where IMDTT_ItemID = 1014 and IMDTT_SubID = 3"), 1);
  EXPECT_EQ(Count("select 1 from SHEDT where SHEDT_Status = 3"), 1);
  // A No at the second question must leave no trace: the code, the employee's post and the other
  // screens stay as they are.
  EXPECT_TRUE(frame_->notices.empty());
}

TEST_F(J110Wnd, SectionNamesChangeAndMovingSwapsTwoDetails) {
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  // Item 1002: the first detail moves down.
  Select(w, 0, 1);
  // The texts are kept from before the move, so the swap can be checked without knowing the stored
  // names.
  const std::string first = Line(w, 1, 0), second = Line(w, 1, 1);
  Select(w, 1, 0);
  ASSERT_TRUE(w->MoveEnabled(1));
  w->SendMessage(WM_COMMAND, ClJ110Wnd::kCmdDown, 0);
  EXPECT_EQ(Line(w, 1, 0), second);
  EXPECT_EQ(Line(w, 1, 1), first);
  EXPECT_EQ(w->Grid(1)->GetCurSel(), 1);
  EXPECT_TRUE(w->MoveEnabled(0));
  // History section 10: only its names change.
  w->SelectTab(1);
  Select(w, 0, 1);
  ASSERT_EQ(w->MasterId(), 1010);
  psnltest::QueueSteps(drv_, {[&](HWND h) {
    EXPECT_EQ(WmTestDriver::Text(h), "履歴項目設定修正 - 履歴項目");
    EXPECT_FALSE(::IsWindowEnabled(Row(h, IDC_J110D_RIGHT, 0)));
    // Sections have three fields in their layout; the dialog hides the rows beyond them.
    EXPECT_FALSE(::IsWindowVisible(Row(h, IDC_J110D_LEFT, 3))) << "three rows only";
    wmtest::ExpectSnapshot(h, "j110", "section_dialog", 0.02);
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), "現住所");
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  w->OnFunctionKey(VK_F2);
  EXPECT_EQ(Count("select 1 from HISTT where HISTT_HistoryID = 1010 and HISTT_HistoryName = '現住所'"), 1);
  EXPECT_EQ(Line(w, 0, 1), "10|現住所");
  EXPECT_EQ(frame_->notices.back(), (std::vector<int32_t>{0, 0x800000, 0, 0}));
  // A new field of a section with room: its number and the new-field settings.
  long row = -1;
  // DetailCount() belongs to the selected section, so each one has to be selected to be measured.
  // The loop stops at the first with fewer than 20 fields and leaves it selected for the lines
  // below.
  for (long r = 0; r < w->MasterCount() && row < 0; ++r) {
    Select(w, 0, r);
    if (w->DetailCount() < 20) row = r;
  }
  ASSERT_GE(row, 0) << "every section is full";
  const long hist = w->MasterId(), n = w->DetailCount();
  Select(w, 1, n);
  // Filled inside the dialog step, because the proposed number depends on the section that was
  // found.
  long code = 0;
  psnltest::QueueSteps(drv_, {[&](HWND h) {
    EXPECT_EQ(WmTestDriver::Text(h), "履歴項目設定新規 - 履歴明細");
    code = std::atol(WmTestDriver::Text(Row(h, IDC_J110D_RIGHT, 0)).c_str());
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), "備考");
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  w->OnFunctionKey(VK_F3);
  ASSERT_GT(code, 0);
  // HTDTT_DiscreteNo is the section times 1000 plus the number: section 1030 with field 40 would
  // give 1030040. The two field values are filled in by the save, as the dialog step enters only a
  // name.
  EXPECT_EQ(Count("select 1 from HTDTT where HTDTT_HistoryID = " + std::to_string(hist) + " and HTDTT_SubID = " +
                  std::to_string(code) + " and HTDTT_DiscreteNo = " + std::to_string(hist * 1000 + code) +
                  " and HTDTT_Name = '備考' and HTDTT_FieldValue2 = 2 and HTDTT_FieldValue3 = 30"),
            1);
  EXPECT_EQ(w->DetailCount(), n + 1);
  EXPECT_EQ(frame_->notices.back(), (std::vector<int32_t>{0, 0x1000000, 0, 0}));
}

// The limit of 10 counts a Japanese character as two and a Latin letter as one. "Aあいうえ" comes to
// 9, and a further character would make 11, so the cut falls before it.
TEST(J110Abbreviation, KeepsWholeCharacters) {
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {{"あいうえおかき", "あいうえお"}, {"Aあいうえおか", "Aあいうえ"}, {"ABCDEFGHIJKL", "ABCDEFGHIJ"},
               {"部長", "部長"}};
  for (const Case& c : cases) EXPECT_STREQ(ClJ110Dlg::Lead(c.name, 10).GetString(), c.want) << c.name;
}

// The edit dialog on its own, for a new post (item 1014) and a new
// qualification (item 1019).
class J110Dialog : public J110Wnd {
 protected:
  void SetUp() override {
    J110Wnd::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The dialog is handed proc_ to look up whether a code is taken, so it must be ready first.
    ASSERT_EQ(proc_.Init(), 0);
  }
  // Prepares a new detail as the window would pass it: mode 1, the layout of the item and a
  // proposed code of 50, which the dialog starts with.
  StJ110DLGPARAM Param(long item) {
    StJ110DLGPARAM p{};
    p.id = static_cast<int32_t>(item);
    p.mode = 1;
    p.kind = 2;
    // EXPECT because the function returns a value; the ASSERT macros compile only in functions
    // returning void.
    EXPECT_EQ(GetJ110ColumnInfo(2, item, &p.layout, &p.count), 0);
    std::snprintf(p.texts[0], sizeof p.texts[0], "%s", "50");
    return p;
  }
  ClJ110Proc proc_;
};

// Each refused case holds a single fault, so the message and the focused row can be tied to it. An
// end date before the start is refused, while the same day or a missing start is accepted.
TEST_F(J110Dialog, SettingRefusesWithTheFieldsTitleAndFocus) {
  struct Case {
    const char* code;
    const char* name;
    const char* from;
    const char* to;
    const char* message;  // empty: accepted
    int row;
  } cases[] = {
      {"", "支店長", "", "", "コードが入力されていません", 0},
      {"-5", "支店長", "", "", "コードの値が範囲外です", 0},
      {"3", "支店長", "", "", "指定されたコードは既に使用されています", 0},
      {"30", "", "", "", "役職名称が入力されていません", 1},
      {"30", "支店長", "2024/04/01", "2024/03/31", "廃止年月日の入力に誤りがあります", 4},
      {"30", "支店長", "", "2024/03/31", "", 0},
      {"30", "支店長", "2024/04/01", "2024/04/01", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.from + "/" + c.to);
    StJ110DLGPARAM p = Param(1014);
    ClJ110Dlg dlg(1, nullptr);
    // The dialog writes the accepted texts back into p, so p has to outlive it.
    dlg.SetParam(&p, &proc_);
    const size_t before = drv_.MessageBoxes().size();
    std::vector<std::function<void(HWND)>> steps = {[&](HWND h) {
      ::SetWindowText(Row(h, IDC_J110D_RIGHT, 0), c.code);
      ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), c.name);
      ::SetWindowText(Row(h, IDC_J110D_LEFT, 3), c.from);
      ::SetWindowText(Row(h, IDC_J110D_LEFT, 4), c.to);
      ::SendMessage(h, 1204, VK_F12, 0);
    }};
    // After a refusal the dialog is still open, so a second step checks the focus and cancels. An
    // accepted entry has already closed it, and a further step would have no dialog to act on.
    if (*c.message)
      steps.push_back([&](HWND h) {
        EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(h, dlg.Control(c.row)));
        ::SendMessage(h, WM_COMMAND, IDC_J110D_CANCEL, 0);
      });
    const INT_PTR r = psnltest::RunDialog(drv_, dlg, steps);
    if (!*c.message) {
      EXPECT_EQ(r, IDOK) << LastBox();
      EXPECT_STREQ(p.texts[0], "30");
      EXPECT_STREQ(p.texts[1], "支店長");
      // Dates come back as western years although the eras are installed, so 2024/04/01 returns
      // unchanged.
      EXPECT_STREQ(p.texts[3], c.from);
      EXPECT_STREQ(p.texts[4], c.to) << "dates in the western form";
      continue;
    }
    EXPECT_EQ(r, IDCANCEL);
    // A refusal is reported once, with no second box for the same entry.
    ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
    EXPECT_NE(LastBox().find(c.message), std::string::npos) << LastBox();
  }
}

// An amount may have up to eight digits: 12345678 is shown with commas, while nine digits, a
// negative number or letters become 0.
TEST_F(J110Dialog, AmountsAndTheAbbreviationConvertOnLeaving) {
  StJ110DLGPARAM p = Param(1019);
  ClJ110Dlg dlg(1, nullptr);
  dlg.SetParam(&p, &proc_);
  psnltest::RunDialog(drv_, dlg, {[&](HWND h) {
    HWND amount = Row(h, IDC_J110D_RIGHT, 2);
    struct Case {
      const char* typed;
      const char* shown;
    } cases[] = {{"-5", "0"}, {"12345678", "12,345,678"}, {"123456789", "0"}, {"abc", "0"}};
    for (const Case& c : cases) {
      ::SetWindowText(amount, c.typed);
      Leave(h, amount);
      EXPECT_EQ(WmTestDriver::Text(amount), c.shown) << c.typed;
    }
    ::SetWindowText(amount, "12345678");
    // Typed again because the last case left 0 in the field.
    Leave(h, amount);
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 1), "第一種衛生管理者");
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 3), "労働局");
    wmtest::ExpectSnapshot(h, "j110", "qualification_dialog", 0.02);
    ::SendMessage(h, 1204, VK_F12, 0);
  }});
  EXPECT_STREQ(p.texts[2], "12345678") << "handed back without commas";
  EXPECT_STREQ(p.texts[3], "労働局");
  // A post's name fills an empty abbreviation, cut before a split
  // character, and leaves a filled one.
  StJ110DLGPARAM q = Param(1014);
  ClJ110Dlg post(1, nullptr);
  post.SetParam(&q, &proc_);
  psnltest::RunDialog(drv_, post, {[&](HWND h) {
    HWND name = Row(h, IDC_J110D_LEFT, 1), abbr = Row(h, IDC_J110D_LEFT, 2);
    ::SetWindowText(name, "A営業本部長代理");
    // A counts as one and 営業本部 as eight; the next character would bring the total to 11, over the
    // limit of 10.
    Leave(h, name);
    EXPECT_EQ(WmTestDriver::Text(abbr), "A営業本部");
    ::SetWindowText(name, "営業部長");
    // The abbreviation is no longer empty, so the second name leaves it alone.
    Leave(h, name);
    EXPECT_EQ(WmTestDriver::Text(abbr), "A営業本部");
    ::SetWindowText(Row(h, IDC_J110D_LEFT, 3), "20240401");
    // The conversion of 20240401 is checked by the snapshot alone; the dialog is then cancelled
    // and q is not looked at.
    Leave(h, Row(h, IDC_J110D_LEFT, 3));
    wmtest::ExpectSnapshot(h, "j110", "post_dialog", 0.02);
    ::SendMessage(h, WM_COMMAND, IDC_J110D_CANCEL, 0);
  }});
}

}  // namespace
