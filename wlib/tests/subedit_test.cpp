// The typed edit: numeric formatting on focus loss (minus zero, zero fill,
// grouping, the zero and minus settings), the decimal and line limits while
// typing, the parent's private messages, the keys and clipboard keys, date
// edits, the input-method modes and the reading fed from compositions.
#include "dlg_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include <TblRecords.h>
#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <wlib/convymd.h>
#include <wlib/decimal.h>
#include <wlib/subedit.h>
#include <wlib/utyctrl.h>
#include <win/globalmem.h>
#include <win/oledate.h>

namespace {

using dlgtest::LogWnd;

// Counts the edit notifications that reach its own message map.
class CmdHost : public LogWnd {
 public:
  int commands = 0;
  void OnAny(UINT) { ++commands; }
  DECLARE_MESSAGE_MAP()
};
// The range starts at 100 because Make() numbers its edits from there. The helper edit `other` has
// id 99, so its own notifications do not disturb the count.
BEGIN_MESSAGE_MAP(CmdHost, LogWnd)
  ON_CONTROL_RANGE(EN_SETFOCUS, 100, 200, OnAny)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 100, 200, OnAny)
  ON_CONTROL_RANGE(EN_CHANGE, 100, 200, OnAny)
  ON_CONTROL_RANGE(EN_UPDATE, 100, 200, OnAny)
END_MESSAGE_MAP()

class SubEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    ASSERT_TRUE(host.CreateTop());
    // Giving the focus to this edit is how the tests take it away from the edit under test.
    other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 150, 50, 170), &host, 99);
  }
  // Destroying the host also destroys its child windows, `other` included.
  void TearDown() override { host.DestroyWindow(); }

  // A plain edit of the host, subclassed as a typed edit.
  void Make(ClSubEdit& e, UINT id = 100, DWORD style = 0) {
    HWND h = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10 + 30 * (id - 100), 120,
                              60, host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    ASSERT_TRUE(h);
    // The lookup goes by id among the host's children, so two live edits of one test need
    // different ids.
    ASSERT_TRUE(e.SubclassDlgItem(id, &host));
  }
  // The text goes in after the focus has arrived, because gaining the focus rewrites a numeric
  // edit's text as well. Moving the focus to `other` then triggers the formatting, and the result
  // is what the edit shows after that.
  std::string Leave(ClSubEdit& e, const char* text) {
    e.SetFocus();
    e.SetWindowText(text);
    other.SetFocus();
    drv.Pump();
    return WmTestDriver::Text(e.m_hWnd);
  }
  static void SetClipboard(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // CF_TEXT data ends with a zero byte, hence the extra byte in the size and in the copy.
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    memcpy(GlobalLock(g), text, strlen(text) + 1);
    GlobalUnlock(g);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();
  }
  static std::string Clipboard() {
    std::string s;
    if (!OpenClipboard(nullptr)) return s;
    // The handle still belongs to the clipboard: the text is copied out before closing, and
    // nothing is freed. With no text on the clipboard the result is an empty string.
    if (HANDLE g = GetClipboardData(CF_TEXT)) {
      s = static_cast<const char*>(GlobalLock(g));
      GlobalUnlock(g);
    }
    CloseClipboard();
    return s;
  }
  WmTestDriver drv;
  CmdHost host;
  CEdit other;
};

// Each row is one edit with its settings, the typed text and the text expected after the focus has
// left. Some results are easy to misjudge: with the minus setting off, "-12" becomes "0" and not
// "12"; with showZero off, a zero is blanked even when zero fill would give "0.00"; and
// zeroWhenEmpty looks at the typed text, so "" stays empty while "x", which has no digits left
// after filtering, still becomes "0".
TEST_F(SubEditTest, NumericTextIsNormalisedWhenTheFocusLeaves) {
  struct Case {
    short places;
    int zeroFill;
    int grouping;
    int showZero, zeroWhenEmpty, showMinus;
    const char* typed;
    const char* shown;
  } cases[] = {
      {2, 1, 1, 1, 1, 1, "5", "5.00"},
      {2, 0, 1, 1, 1, 1, "007.50", "7.5"},
      {2, 1, 1, 1, 1, 1, "007.50", "7.50"},
      {4, 0, 1, 1, 1, 1, "007.500", "7.5"},
      {2, 0, 1, 1, 1, 1, "-0", "0"},
      {2, 1, 1, 1, 1, 1, "-0.00", "0.00"},
      {2, 0, 1, 1, 1, 1, "12.", "12"},
      {2, 0, 0, 1, 1, 1, "1,2,3.45", "123.45"},
      {0, 0, 1, 1, 1, 1, "1234567", "1,234,567"},
      {0, 0, 0, 1, 1, 1, "1234567", "1234567"},
      {0, 0, 1, 1, 1, 1, "12+3-", "123"},
      {1, 0, 1, 1, 1, 1, "-0.5", "-0.5"},
      {0, 0, 1, 1, 1, 1, "-1234", "-1,234"},
      {0, 0, 1, 1, 1, 0, "-12", "0"},
      {2, 1, 1, 0, 1, 1, "0.00", ""},
      {0, 0, 1, 0, 1, 1, "0", ""},
      {0, 0, 1, 1, 1, 1, "", "0"},
      {0, 0, 1, 1, 0, 1, "", ""},
      {0, 0, 1, 1, 0, 1, "x", "0"},
  };
  for (const auto& c : cases) {
    ClSubEdit e;
    Make(e);
    // The type has to come first: zero and minus settings made on an edit that is not yet numeric
    // are ignored, and the rows would then run with the defaults.
    e.SetEditType(ClSubEdit::EDITTYPE_NUMERIC);
    // Grouping is on by default for a numeric edit, so only the rows without it need a call.
    if (!c.grouping) e.SetNumEditStyle(ClSubEdit::NUMSTYLE_NONE);
    ASSERT_EQ(e.SetNumEditDecimalDigit(c.places, c.zeroFill), 1);
    e.SetZeroDisp(c.showZero, c.zeroWhenEmpty);
    e.SetMinusDisp(c.showMinus);
    EXPECT_EQ(Leave(e, c.typed), c.shown) << c.typed;
    // Frees id 100 for the next row, whose edit is created with the same id.
    e.DestroyWindow();
  }
}

TEST_F(SubEditTest, EditingShowsTheNumberWithoutCommasAndKeepsZeroFill) {
  ClSubEdit e;
  Make(e);
  e.SetEditType(ClSubEdit::EDITTYPE_NUMERIC);
  e.SetNumEditDecimalDigit(2, 1);
  EXPECT_EQ(Leave(e, "1234567"), "1,234,567.00");
  e.SetFocus();
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1234567.00");
  // A third decimal typed is undone at once.
  e.SetSel(10, 10);
  drv.Type("9");
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1234567.00");
  // Letters never reach a numeric edit; signs do and formatting drops them.
  e.SetWindowText("5");
  // With the caret behind the 5, the "a" is swallowed and the "+" is appended.
  e.SetSel(1, 1);
  drv.Type("a+");
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "5+");
  other.SetFocus();
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "5.00");

  // Pasted text is not filtered; the decimal limit still holds.
  SetClipboard("x1.234");
  e.SetFocus();
  e.SetWindowText("");
  // "x1.234" has three decimals against a limit of two. The whole paste is undone, not shortened
  // to "x1.23", so the edit is empty again.
  e.SendMessage(WM_PASTE);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "");
  SetClipboard("x1.2");
  // One decimal is within the limit, so the text stays as pasted, with its "x". Only the focus
  // loss drops the letter and fills up to "1.20".
  e.SendMessage(WM_PASTE);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "x1.2");
  other.SetFocus();
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1.20");
}

TEST_F(SubEditTest, SettingsThatNeedANumericEditAndTheValueAccessors) {
  ClSubEdit e;
  Make(e);
  // An accepted call returns 1, as in the table test; these two, made before the type is set,
  // return 0.
  EXPECT_EQ(e.SetNumEditDecimalDigit(5, 0), 0);
  EXPECT_EQ(e.SetNumEditDecimalDigit(-1, 0), 0);
  // Zero and minus settings made before the type are ignored.
  e.SetZeroDisp(0, 0);
  e.SetMinusDisp(0);
  e.SetEditType(ClSubEdit::EDITTYPE_NUMERIC);
  EXPECT_EQ(Leave(e, "0"), "0");
  EXPECT_EQ(Leave(e, "-3"), "-3");

  e.SetNumEditDecimalDigit(2, 0);
  e.SetNumEditValue(_CDecimal("1234567.899"));
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1,234,567.89");  // cut, not rounded
  // The value is read back from the shown text: the commas are skipped and the third decimal, cut
  // on the way in, is gone. That is also why an emptied edit gives 0 below.
  EXPECT_TRUE(e.GetNumEditValue() == _CDecimal("1234567.89"));
  // The cut fraction's digits stay, the sign of a zero goes.
  e.SetNumEditValue(_CDecimal("-0.004"));
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "0.00");
  e.SetWindowText("");
  EXPECT_TRUE(e.GetNumEditValue() == _CDecimal(0L));

  ClSubEdit t;
  // This edit never gets a type, so the numeric setter leaves its text alone and the date getter
  // returns 0.
  Make(t, 101);
  t.SetWindowText("abc");
  t.SetNumEditValue(_CDecimal(5L));
  EXPECT_EQ(WmTestDriver::Text(t.m_hWnd), "abc");
  EXPECT_EQ(t.GetDateEditValue(0), 0);
}

TEST_F(SubEditTest, ParentGetsPrivateMessagesInsteadOfNotifications) {
  ClSubEdit e;
  Make(e, 105);
  e.SetEditType(ClSubEdit::EDITTYPE_NUMERIC);
  // Drops what creating and subclassing the edit has logged, so that the first private message
  // must be the one for the focus.
  host.log.clear();
  e.SetFocus();
  drv.Key('7');
  other.SetFocus();
  drv.Pump();
  std::vector<UINT> order;
  for (auto& l : host.log)
    if (l.msg >= WM_ZAMWLIB_KEYDOWN && l.msg <= WM_ZAMWLIB_CHANGE) order.push_back(l.msg);
  // Focus (its reformat changes nothing), the typed 7, the reformat at the
  // focus loss, then the loss.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order.front(), static_cast<UINT>(WM_ZAMWLIB_SETFOCUS));
  EXPECT_EQ(order.back(), static_cast<UINT>(WM_ZAMWLIB_KILLFOCUS));
  EXPECT_GE(host.Count(WM_ZAMWLIB_CHANGE), 1);
  for (auto& l : host.log) {
    // Each private message carries the same parameters as the WM_COMMAND notification it stands
    // for: the id in the low word, the notification code in the high word, and the edit's handle
    // in lParam. The key message is left out of the check below because its wParam is the key.
    WORD code = l.msg == WM_ZAMWLIB_SETFOCUS ? EN_SETFOCUS : l.msg == WM_ZAMWLIB_KILLFOCUS ? EN_KILLFOCUS : EN_CHANGE;
    if (l.msg >= WM_ZAMWLIB_KILLFOCUS && l.msg <= WM_ZAMWLIB_CHANGE) {
      EXPECT_EQ(l.wParam, MAKEWPARAM(105, code));
      EXPECT_EQ(l.lParam, reinterpret_cast<LPARAM>(e.m_hWnd));
    }
  }
  EXPECT_EQ(host.commands, 0) << "a notification reached the parent's map";
}

TEST_F(SubEditTest, FunctionAndFocusKeysGoToTheParent) {
  ClSubEdit e, m;
  Make(e);
  Make(m, 101, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL);
  m.SetNumEditLineMax(3);
  // Enter and Down go to the parent from the single-line edit but stay in the multi-line one,
  // which needs them for new lines and caret moves. F5 is forwarded from both, F10 is not
  // forwarded.
  struct Case {
    ClSubEdit* edit;
    UINT vk;
    bool shift;
    bool forwarded;
  } cases[] = {
      {&e, VK_F5, false, true},      {&e, VK_F24, true, true},   {&e, VK_F10, false, false},
      {&e, VK_ESCAPE, false, true},  {&e, VK_RETURN, false, true}, {&e, VK_UP, false, true},
      {&e, VK_DOWN, false, true},    {&e, VK_LEFT, false, false}, {&m, VK_F5, false, true},
      {&m, VK_RETURN, false, false}, {&m, VK_DOWN, false, false},
  };
  for (const auto& c : cases) {
    c.edit->SetFocus();
    // Cleared after the focus change, so that the last entry can only come from the key.
    host.log.clear();
    drv.Key(c.vk, c.shift);
    EXPECT_EQ(host.Count(WM_ZAMWLIB_KEYDOWN), c.forwarded ? 1 : 0) << c.vk;
    if (c.forwarded && !host.log.empty()) {
      EXPECT_EQ(host.log.back().wParam, c.vk);
    }
  }
  // Enter makes new lines in the multi-line edit, up to its limit of 3.
  m.SetFocus();
  m.SetWindowText("");
  drv.Type("a");
  for (int i = 0; i < 4; ++i) {
    drv.Key(VK_RETURN);
    drv.Type("b");
  }
  EXPECT_EQ(m.GetLineCount(), 3);
  EXPECT_EQ(WmTestDriver::Text(m.m_hWnd), "a\r\nb\r\nbbb");
}

TEST_F(SubEditTest, ClipboardKeysRunInTheControl) {
  ClSubEdit e;
  Make(e);
  e.SetFocus();
  e.SetWindowText("abc");
  e.SetSel(0, -1);
  drv.Key(VK_INSERT, true, true);  // Ctrl+Shift+Insert copies
  drv.Pump();
  EXPECT_EQ(Clipboard(), "abc");
  SetClipboard("xy");
  e.SetSel(3, 3);
  drv.Key(VK_INSERT, true);  // Shift+Insert pastes
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "abcxy");
  drv.Key(VK_BACK, false, false, true);  // Alt+Backspace undoes
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "abc");
  e.SetSel(0, 1);
  drv.Key(VK_DELETE, true);  // Shift+Delete cuts
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "bc");
  EXPECT_EQ(Clipboard(), "a");
}

StKGENINFO Era(int no, int y, int m, int d, const char* name, const char* letter) {
  StKGENINFO e{};
  e.GengoNo = no;
  DATE start = 0;  // the record is packed: the date goes through an aligned local
  wp::PartsToDate(y, m, d, 0, 0, 0, &start);
  e.KaishiDate = start;
  // The record starts zeroed and the copy stops one byte short of the field, so the name stays
  // terminated even when it fills the field.
  std::strncpy(e.GengoName, name, sizeof e.GengoName - 1);
  std::strncpy(e.Ryakugo, letter, sizeof e.Ryakugo - 1);
  return e;
}

TEST_F(SubEditTest, DateEditsShowTheConvertedDateOrNothing) {
  std::vector<StKGENINFO> eras = {Era(1, 1868, 9, 8, "明治", "M"), Era(2, 1912, 7, 30, "大正", "T"),
                                  Era(3, 1926, 12, 25, "昭和", "S"), Era(4, 1989, 1, 8, "平成", "H"),
                                  Era(5, 2019, 5, 1, "令和", "R")};
  CConvYmd::InstallGengoList(eras.data(), static_cast<long>(eras.size()));
  CConvYmd ymd;
  char wareki[64] = {}, seireki[64] = {};
  // The expected texts come from the converter itself: the test checks that the edit shows what
  // the converter gives, not how a date is written. The two dates lie on either side of the last
  // era's start, 2019/5/1.
  ymd.ConvWareki(wareki, 20190430, 0);
  ymd.ConvSeireki(seireki, 20190501, 0);

  ClSubEdit d;
  Make(d);
  d.SetEditType(ClSubEdit::EDITTYPE_DATE);
  // No mode has been set yet, so this also shows that the era form is the default. The blanks
  // around the date are ignored.
  EXPECT_EQ(Leave(d, " 2019/4/30 "), wareki);
  EXPECT_EQ(d.GetDateEditValue(1), 20190430);
  EXPECT_EQ(Leave(d, "abc"), "");
  EXPECT_EQ(d.GetDateEditValue(0), 0);
  d.SetDateEditMode(ClSubEdit::DATEMODE_SEIREKI);
  EXPECT_EQ(Leave(d, "2019/5/1"), seireki);
  // Read without a focus change: the getter parses the text as it stands, formatted or not.
  d.SetWindowText("2024/2/29");
  EXPECT_EQ(d.GetDateEditValue(1), 20240229);
}

TEST_F(SubEditTest, InputMethodFollowsTheTypeAndMode) {
  struct Case {
    ClSubEdit::_ZamWlib_EditType type;
    int autoIme, mode;
    bool open;
    DWORD conv;
  } cases[] = {
      {ClSubEdit::EDITTYPE_TEXT, 1, 0, true, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE},
      {ClSubEdit::EDITTYPE_TEXT, 1, 1, true, IME_CMODE_NATIVE | IME_CMODE_KATAKANA},
      {ClSubEdit::EDITTYPE_TEXT, 1, 2, true, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_KATAKANA},
      {ClSubEdit::EDITTYPE_TEXT, 0, 0, false, 0},
      {ClSubEdit::EDITTYPE_NUMERIC, 1, 0, false, 0},
  };
  for (const auto& c : cases) {
    ClSubEdit e;
    Make(e);
    e.SetEditType(c.type);
    e.SetAutoIME(c.autoIme, c.mode);
    HIMC imc = ImmGetContext(e.m_hWnd);
    // The input method is forced open in a mode no row expects, so a row passes only if gaining
    // the focus really changes the state, including the rows that expect it closed.
    ImmSetOpenStatus(imc, TRUE);
    ImmSetConversionStatus(imc, IME_CMODE_KATAKANA, 0);
    ImmReleaseContext(e.m_hWnd, imc);
    e.SetFocus();
    EXPECT_EQ(wp::ImeIsOpen(e.m_hWnd), c.open) << c.mode;
    if (c.open) {
      imc = ImmGetContext(e.m_hWnd);
      DWORD conv = 0, sent = 0;
      ImmGetConversionStatus(imc, &conv, &sent);
      ImmReleaseContext(e.m_hWnd, imc);
      EXPECT_EQ(conv & (IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_KATAKANA), c.conv) << c.mode;
    }
    other.SetFocus();
    EXPECT_FALSE(wp::ImeIsOpen(e.m_hWnd));
    e.DestroyWindow();
  }
}

TEST_F(SubEditTest, NameFeedsItsReadingWithinTheFieldLimit) {
  ClSubEdit name, kana;
  Make(name);
  Make(kana, 101);
  name.SetEditType(ClSubEdit::EDITTYPE_TEXT);
  name.SetAutoFurigana(&kana);
  // Text already in the reading field shows that readings are appended and do not replace it.
  kana.SetWindowText("ｱ");
  name.SetFocus();
  ASSERT_TRUE(wp::ImeCompose("やまだ", "ヤマダ"));
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞ");
  // Confirming keeps the reading already shown during the composition; it is not added a second
  // time.
  ASSERT_TRUE(wp::ImeConfirm("山田", "ヤマダ"));
  EXPECT_EQ(WmTestDriver::Text(name.m_hWnd), "山田");
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞ");
  ASSERT_TRUE(wp::ImeCompose("たろう", "タロウ"));
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞﾀﾛｳ");
  // Cancelling takes back only the reading of the open composition. The confirmed one before it
  // stays.
  ASSERT_TRUE(wp::ImeCancel());
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞ");
  EXPECT_EQ(WmTestDriver::Text(name.m_hWnd), "山田");

  // A reading field of 10 bytes never holds more.
  kana.SendMessage(EM_LIMITTEXT, 10);
  ASSERT_TRUE(wp::ImeConfirm("太郎", "タロウ"));
  // Half-width kana take one byte each, and the voicing mark counts as one more. The field holds 5
  // + 3 = 8 bytes, so of the 4 bytes of this reading only the first 2 fit. The name itself is not
  // cut.
  ASSERT_TRUE(wp::ImeConfirm("次郎", "ジロウ"));
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞﾀﾛｳｼﾞ");
  EXPECT_EQ(WmTestDriver::Text(name.m_hWnd), "山田太郎次郎");
  // A composition without a reading still reaches the edit.
  ASSERT_TRUE(wp::ImeConfirm("花", ""));
  EXPECT_EQ(WmTestDriver::Text(name.m_hWnd), "山田太郎次郎花");
  EXPECT_EQ(WmTestDriver::Text(kana.m_hWnd), "ｱﾔﾏﾀﾞﾀﾛｳｼﾞ");
}

TEST_F(SubEditTest, ColoursFollowTheFocus) {
  wp::InitDrawing();
  // Declared before the edit, so it is destroyed after the edit that was given its address.
  ClUtyCtrlColor colour;
  ClSubEdit e;
  Make(e);
  e.AttachCtrlColor(&colour);
  HDC dc = ::GetDC(e.m_hWnd);
  // Asks the parent as an edit does before painting: the answer is the returned brush plus the
  // text and background colours left in the device context.
  auto ask = [&] {
    return reinterpret_cast<HBRUSH>(host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(e.m_hWnd)));
  };
  HBRUSH normal = ask();
  EXPECT_EQ(GetBkColor(dc), 0xFAFAFAu);
  EXPECT_EQ(GetTextColor(dc), 0x2A2A2Au);
  e.SetFocus();
  HBRUSH focused = ask();
  // A COLORREF holds blue, green, red from the high byte down, so this is red FD, green E2, blue
  // BD.
  EXPECT_EQ(GetBkColor(dc), 0xBDE2FDu);
  EXPECT_NE(normal, focused);
  EXPECT_NE(focused, nullptr);
  ::ReleaseDC(e.m_hWnd, dc);
}

}  // namespace
