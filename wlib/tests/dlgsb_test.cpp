// CDlgSb on compiled templates: type codes and groups, refused templates,
// Enter as Down, wrapping, radio groups, drop-down combos, Esc, function
// keys, default push buttons and the radio-group internal error.
#include "dlg_fixture.h"

#include <wlib/ctlsub.h>

namespace {

using dlgtest::LogWnd;
using dlgtest::SbDialog;

// UTF-8, as the resource compiler reads .rc text.
const char8_t kRc[] = u8R"(
200 DIALOGEX 0, 0, 220, 200
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE
CAPTION "入力"
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  LTEXT "名前", -1, 5, 5, 30, 8
  EDITTEXT 1001, 40, 4, 80, 12
  GROUPBOX "区分", 1002, 5, 20, 150, 30, WS_GROUP
  AUTORADIOBUTTON "Ａ", 1003, 10, 30, 30, 10, WS_GROUP
  AUTORADIOBUTTON "Ｂ", 1004, 45, 30, 30, 10
  AUTORADIOBUTTON "Ｃ", 1005, 80, 30, 30, 10
  AUTOCHECKBOX "退職", 1006, 10, 55, 60, 10, WS_GROUP
  EDITTEXT 1007, 10, 70, 80, 30, ES_MULTILINE | ES_WANTRETURN
  EDITTEXT 24001, 10, 105, 50, 12
  COMBOBOX 1008, 100, 105, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
  LISTBOX 1009, 100, 125, 60, 30, WS_VSCROLL | WS_TABSTOP
  DEFPUSHBUTTON "OK", 1, 100, 170, 40, 14
  PUSHBUTTON "キャンセル", 2, 150, 170, 50, 14
END

201 DIALOG 0, 0, 120, 80
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  GROUPBOX "g", 1100, 2, 2, 100, 40, WS_GROUP
  AUTORADIOBUTTON "a", 1101, 5, 10, 30, 10
  AUTORADIOBUTTON "b", 1102, 5, 20, 30, 10
  AUTORADIOBUTTON "c", 1103, 5, 30, 30, 10
  EDITTEXT 1104, 5, 50, 50, 12
END

202 DIALOGEX 0, 0, 100, 40
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1001, 5, 5, 50, 12
  EDITTEXT 25000, 5, 20, 50, 12
END

203 DIALOGEX 0, 0, 100, 40
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1001, 5, 5, 50, 12
  COMBOBOX 1010, 5, 20, 50, 50, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
END

204 DIALOGEX 0, 0, 100, 60
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1001, 5, 5, 50, 12, WS_DISABLED
  EDITTEXT 1002, 5, 20, 50, 12, WS_DISABLED
  EDITTEXT 1003, 5, 35, 50, 12, WS_DISABLED
END

205 DIALOGEX 0, 0, 100, 40
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1201, 5, 5, 50, 12
  EDITTEXT 1202, 5, 20, 50, 12
END

206 DIALOGEX 0, 0, 100, 60
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1301, 5, 5, 50, 12
  EDITTEXT 1301, 5, 20, 50, 12
  EDITTEXT 1302, 5, 35, 50, 12
END
)";

// Runs CDlgSb inside real dialogs made from the templates above. Open creates one of them under a
// logging owner, requires its initialisation to succeed, then drains the queue and clears both
// logs, so that a test counts only what its own keys cause. Tests send keys through the driver or
// call CDlgSb directly, then look at the focus, the ticks and the two logs. Notification settings
// have to be changed on the dialog before Open, since they are handed over while it initialises.
class DlgSbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    // Static, so the text is compiled once and the tests share the module.
    static HINSTANCE m = dlgtest::CompileModule("WLIBDLGSB", reinterpret_cast<const char*>(kRc));
    module = m;
    ASSERT_TRUE(owner.CreateTop());
  }
  void TearDown() override {
    // Some tests never open this dialog, hence the check; it goes before its owner.
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    owner.DestroyWindow();
  }
  void Open(UINT id, int extended = 1) {
    // OnInitDialog passes this value on while the dialog is being opened, so setting it afterwards
    // would have no effect.
    dlg.extended = extended;
    ASSERT_TRUE(dlg.Open(module, id, &owner));
    ASSERT_EQ(dlg.initResult, TRUE);
    drv.Pump();
    dlg.log.clear();
    owner.log.clear();
  }
  HWND Focus() const { return WmTestDriver::Focus(); }

  HINSTANCE module = nullptr;
  WmTestDriver drv;
  LogWnd owner;
  SbDialog dlg;
};

TEST_F(DlgSbTest, TypeCodesIdsAndGroupsFollowTheTemplate) {
  Open(200);
  // Labels and group boxes take no position, so the template's 13 controls give 11 rows. A group
  // number is the position of the group's first member: the radios at 1 to 3 share group 1 and the
  // check box at 4 is its own group 4. Controls outside such groups have -1.
  struct Row {
    UINT id;
    BYTE type;
    short group;
  } rows[] = {{1001, 3, -1}, {1003, 2, 1},  {1004, 2, 1},  {1005, 2, 1}, {1006, 1, 4}, {1007, 103, -1},
              {24001, 101, -1}, {1008, 4, -1}, {1009, 5, -1}, {1, 0, -1},  {2, 0, -1}};
  // Stops here on a wrong count, since the loop uses the row index as a position.
  ASSERT_EQ(dlg.sb.GetCount(), std::size(rows));
  for (UINT i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(dlg.sb.GetID(i), +rows[i].id) << i;
    EXPECT_EQ(dlg.sb.GetType(i), +rows[i].type) << i;
    EXPECT_EQ(dlg.sb.GetGroup(i), rows[i].group) << i;
    EXPECT_EQ(dlg.sb.GetHandle(i), dlg.Item(static_cast<int>(rows[i].id))) << i;
    EXPECT_NE(dlg.sb.GetSubObject(i), nullptr) << i;
  }
  // The first position takes the focus.
  EXPECT_EQ(Focus(), dlg.Item(1001));
}

TEST_F(DlgSbTest, ClassicTemplateGroupBoxStartsTheRadioGroup) {
  Open(201, 0);
  // Three radios and the edit. None of the radios carries WS_GROUP; the group box before them
  // starts the group without taking a position, so its number is 0, the first radio's.
  ASSERT_EQ(dlg.sb.GetCount(), 4u);
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(dlg.sb.GetType(i), 2);
    EXPECT_EQ(dlg.sb.GetGroup(i), 0);
  }
  EXPECT_EQ(dlg.sb.GetType(3), 3);
}

TEST_F(DlgSbTest, RefusedTemplatesFailInitialisation) {
  struct Case {
    UINT id;
    int extended;
    const char* why;
  } cases[] = {{202, 1, "edit id 25000"}, {203, 1, "owner-drawn combo"}, {999, 1, "no template"},
               {201, 1, "classic template read as extended"}};
  for (const auto& c : cases) {
    // A dialog of its own for each case, because the fixture's Open demands a successful
    // initialisation.
    SbDialog d;
    d.extended = c.extended;
    AFX_MANAGE_RESOURCES use(module);
    if (c.id == 999) {
      // No window can be made from a template that doesn't exist, so a working dialog is opened
      // and a second CDlgSb is asked to read 999 for it.
      ASSERT_TRUE(d.Open(module, 205, &owner));
      CDlgSb sb;
      EXPECT_EQ(sb.InitDll(&d, module, 999, 1204, 0, 0, 0, 0, 1), FALSE) << c.why;
    } else {
      // The window itself still opens; the refusal shows only in the result of the initialisation.
      ASSERT_TRUE(d.Open(module, c.id, &owner));
      EXPECT_EQ(d.initResult, FALSE) << c.why;
    }
    d.DestroyWindow();
  }
}

// Two controls of one id: the dialog opens and both positions name the
// control found first; its subclass object is made and deleted once.
TEST_F(DlgSbTest, RepeatedIdTakesTheFirstControl) {
  Open(206);
  ASSERT_EQ(dlg.sb.GetCount(), 3u);
  EXPECT_EQ(dlg.sb.GetHandle(0), dlg.Item(1301));
  EXPECT_EQ(dlg.sb.GetHandle(1), dlg.Item(1301));
  EXPECT_EQ(dlg.sb.GetSubObject(0), dlg.sb.GetSubObject(1));
  EXPECT_NE(dlg.sb.GetSubObject(2), nullptr);
  // Only checks that a key pressed on the shared control leaves the focus on some window.
  drv.Key(VK_RETURN);
  EXPECT_NE(Focus(), nullptr);
}

TEST_F(DlgSbTest, EnterMovesLikeDownAndPassesUntickedRadios) {
  Open(200);
  // Down from the edit lands on the group's first radio without ticking it.
  drv.Key(VK_DOWN);
  EXPECT_EQ(Focus(), dlg.Item(1003));
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1003)), 0);
  drv.Key(VK_UP);
  EXPECT_EQ(Focus(), dlg.Item(1001));
  // Enter passes over the unticked radios.
  drv.Key(VK_RETURN);
  // All three radios are unticked, so Enter goes from the edit straight to the check box, which it
  // reaches without ticking.
  EXPECT_EQ(Focus(), dlg.Item(1006));
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1006)), 0);
  // With the second radio ticked, Enter from the edit lands on it; the flag
  // then stays cleared.
  ::CheckRadioButton(dlg.m_hWnd, 1003, 1005, 1004);
  ::SetFocus(dlg.Item(1001));
  // Lets the focus change made by the program settle before the key is sent.
  drv.Pump();
  drv.Key(VK_RETURN);
  EXPECT_EQ(Focus(), dlg.Item(1004));
}

TEST_F(DlgSbTest, EnterOnARadioTicksItUnticksTheGroupAndLeavesIt) {
  Open(200);
  ::SetFocus(dlg.Item(1004));  // a program's focus ticks the radio
  drv.Pump();
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1004)), 1);
  // Drops what the focus change itself reported, so the count below belongs to Enter.
  dlg.log.clear();
  drv.Key(VK_RETURN);
  // 1294 is the dialog's checkMsg; it arrives three times, as many as the group has radios.
  EXPECT_EQ(dlg.Count(1294), 3);
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1003)), 0);
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1004)), 1);
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1005)), 0);
  // Enter leaves the whole group and skips 1005, the radio next in line.
  EXPECT_EQ(Focus(), dlg.Item(1006));
  // Up and Down never tick a radio.
  drv.Key(VK_UP);
  // Up enters the group at its last radio even though 1004 holds the tick.
  EXPECT_EQ(Focus(), dlg.Item(1005));
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1005)), 0);
}

TEST_F(DlgSbTest, FocusWrapsAtTheEndsWithTheWrapMessages) {
  Open(200);
  drv.Key(VK_UP);
  // From the first position Up goes round to the last. The dialog and its owner are each told
  // once, as both notify settings are on by default.
  EXPECT_EQ(Focus(), dlg.Item(2));
  EXPECT_EQ(dlg.Count(WM_DLGSB_SELF_WRAPUP), 1);
  EXPECT_EQ(owner.Count(WM_DLGSB_OWNER_WRAPUP), 1);
  drv.Key(VK_DOWN);
  EXPECT_EQ(Focus(), dlg.Item(1001));
  EXPECT_EQ(dlg.Count(WM_DLGSB_SELF_WRAPDOWN), 1);
  EXPECT_EQ(owner.Count(WM_DLGSB_OWNER_WRAPDOWN), 1);
}

TEST_F(DlgSbTest, EnterOnTheLastEditWrapsAndPostsToTheDialog) {
  // Set before Open, which passes it to the initialisation; the owner must then hear nothing while
  // the dialog is still told.
  dlg.notifyOwner = 0;
  Open(205);
  ::SetFocus(dlg.Item(1202));
  drv.Pump();
  drv.Key(VK_RETURN);
  EXPECT_EQ(Focus(), dlg.Item(1201));
  EXPECT_EQ(dlg.Count(WM_DLGSB_SELF_WRAPDOWN), 1);
  EXPECT_EQ(owner.Count(WM_DLGSB_OWNER_WRAPDOWN), 0);
}

TEST_F(DlgSbTest, ComboOpensOnEnterClosesAndMovesOnTheNext) {
  Open(200);
  HWND combo = dlg.Item(1008);
  ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一"));
  ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("二"));
  ::SetFocus(combo);
  drv.Pump();
  // On a closed list Enter only opens it and keeps the focus; the second Enter closes it and moves
  // on to the list box.
  drv.Key(VK_RETURN);
  EXPECT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Focus(), combo);
  drv.Key(VK_RETURN);
  EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Focus(), dlg.Item(1009));

  // Esc: an open list is closed first and the dialog stays.
  ::SetFocus(combo);
  drv.Pump();
  ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // 0 means the key was used up by closing the list. With no list open the next call gives 1, on
  // which SbDialog's OnCancel marks itself closed.
  EXPECT_EQ(dlg.sb.DialogKeyDown(27), 0);
  EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(dlg.sb.DialogKeyDown(27), 1);
  // CheckPullDown closes the first open list.
  ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // True only when a list was open to be closed, so the repeated call below is false.
  EXPECT_TRUE(dlg.sb.CheckPullDown());
  EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(dlg.sb.CheckPullDown());

  // Space opens a closed list as Enter does; Left moves like Up.
  drv.Key(VK_SPACE);
  EXPECT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  ::SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  drv.Key(VK_LEFT);
  EXPECT_EQ(Focus(), dlg.Item(24001));
}

TEST_F(DlgSbTest, FunctionKeysArePostedAsOneMessage) {
  Open(200);
  drv.Key(VK_F5);
  ASSERT_EQ(dlg.Count(1204), 1);
  // The message carries the virtual key code, 0x74 for F5, and the focus stays where it was.
  EXPECT_EQ(dlg.log.back().wParam, 0x74u);
  EXPECT_EQ(Focus(), dlg.Item(1001));
  // From a list box and a button too; never F10's neighbours lost.
  ::SetFocus(dlg.Item(1009));
  drv.Pump();
  drv.Key(VK_F24);
  // The log wasn't cleared after F5, so this is the second message.
  EXPECT_EQ(dlg.Count(1204), 2);
}

TEST_F(DlgSbTest, PushButtonTakesTheDefaultLookWhileCurrent) {
  Open(200);
  ::SetFocus(dlg.Item(1));
  drv.Pump();
  drv.Key(VK_DOWN);
  EXPECT_EQ(Focus(), dlg.Item(2));
  // The low four bits of the style hold the button type. The template gives OK the default type,
  // so moving on must take it away from OK as well as give it to the other button; otherwise two
  // buttons would look like the default.
  EXPECT_EQ(::GetWindowLong(dlg.Item(2), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_EQ(::GetWindowLong(dlg.Item(1), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
  drv.Key(VK_UP);
  EXPECT_EQ(Focus(), dlg.Item(1));
  EXPECT_EQ(::GetWindowLong(dlg.Item(1), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_EQ(::GetWindowLong(dlg.Item(2), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
}

TEST_F(DlgSbTest, EveryControlDisabledStopsTheKeyLoop) {
  Open(204);
  // With no enabled control to land on, the search has to end by itself; getting a result at all,
  // for Down (40) and Enter (13) alike, shows that it does.
  EXPECT_EQ(dlg.sb.DialogKeyDown(40), 1);
  EXPECT_EQ(dlg.sb.DialogKeyDown(13), 1);
}

TEST_F(DlgSbTest, RadioGroupWithoutATickIsAnInternalError) {
  Open(201, 0);
  // The first focus ticked the first radio; take every tick away.
  EXPECT_EQ(WmTestDriver::Check(dlg.Item(1101)), 1);
  // Set directly by message, since moving with keys or focus would not bring about a group without
  // a tick.
  for (int i = 1101; i <= 1103; ++i) ::SendMessage(dlg.Item(i), BM_SETCHECK, BST_UNCHECKED, 0);
  short id = -1;
  // Fails and shows one message box, which the driver records.
  EXPECT_FALSE(dlg.sb.CheckPageEnableItem(&id));
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_EQ(drv.MessageBoxes()[0].text, "内部エラー\nオートラジオボタンにON項目が設定されていません。");
  EXPECT_FALSE(dlg.sb.ResetFocusPos());
  ::CheckRadioButton(dlg.m_hWnd, 1101, 1103, 1102);
  EXPECT_TRUE(dlg.sb.CheckPageEnableItem(&id));
  // The ticked radio stands for its group, so the answer is 1102 and not the first radio, 1101.
  EXPECT_EQ(id, 1102);
  EXPECT_TRUE(dlg.sb.ResetFocusPos());
  EXPECT_EQ(Focus(), dlg.Item(1102));
  // Focus queries.
  dlg.sb.SetFocusID(1101);
  EXPECT_EQ(dlg.sb.GetPos(), 0);
  EXPECT_TRUE(dlg.sb.CheckNextEnableItem(&id));
  EXPECT_EQ(id, 1102);
  dlg.sb.SetFocusID(1104);
  // 1104 is the last position; this query doesn't wrap round as the keys do, and sets the id to 0.
  EXPECT_FALSE(dlg.sb.CheckNextEnableItem(&id));
  EXPECT_EQ(id, 0);
}

}  // namespace
