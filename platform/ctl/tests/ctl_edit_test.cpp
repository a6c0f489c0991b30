// Edits: typing, the limit with double-byte characters, selection by keys
// and messages, the clipboard and undo, number-only, read-only and password
// forms, multi-line lines and Enter, notifications in order, the input
// method's composition and result, and the look.
#include <cstring>

#include "ctl_fixture.h"
#include "win/afxctl.h"
#include "win/globalmem.h"

using namespace ctltest;

namespace {

class Edits : public ::testing::Test {
 protected:
  void SetUp() override { top = Host::Create(320, 200); }
  void TearDown() override {
    DestroyWindow(top);
    drv.Pump();
  }
  HWND Make(DWORD style = ES_AUTOHSCROLL, const char* text = "", int w = 200, int h = 22) {
    HWND e = Child(top, "EDIT", text, style | WS_TABSTOP, 10, 10, w, h, 40, WS_EX_CLIENTEDGE);
    SetFocus(e);
    Host::Notes().clear();
    return e;
  }
  static std::pair<DWORD, DWORD> Sel(HWND e) {
    DWORD a = 0, b = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  static std::string Clip() {
    std::string s;
    if (!OpenClipboard(nullptr)) return s;
    if (HANDLE g = GetClipboardData(CF_TEXT)) {
      s = static_cast<const char*>(GlobalLock(g));
      GlobalUnlock(g);
    }
    CloseClipboard();
    return s;
  }
  WmTestDriver drv;
  HWND top = nullptr;
};

TEST_F(Edits, TypingNotifiesUpdateThenChange) {
  HWND e = Make();
  drv.Type("ab");
  EXPECT_EQ(WmTestDriver::Text(e), "ab");
  EXPECT_EQ(Host::Codes(e), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{2, 2}));
  EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
  Host::Notes().clear();
  SetWindowText(e, "xyz");
  EXPECT_EQ(Host::Codes(e), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  SetFocus(top);
  SetFocus(e);
  EXPECT_EQ(Host::Codes(e), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_KILLFOCUS, EN_SETFOCUS}));
}

// A limit that would split a double-byte character keeps the character out
// whole and reports EN_MAXTEXT.
TEST_F(Edits, LimitNeverSplitsADoubleByteCharacter) {
  struct Case {
    int limit;
    const char* typed;
    const char* want;
  } cases[] = {
      {5, "ab山田", "ab山"},    // one byte left when 田 comes
      {6, "ab山田", "ab山田"},  // exactly full
      {3, "ｱｲｳｴ", "ｱｲｳ"},      // half-width kana are single bytes
      {4, "山a田", "山a"},
  };
  for (auto& c : cases) {
    HWND e = Make();
    SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), c.limit);
    drv.Type(c.typed);
    EXPECT_EQ(WmTestDriver::Text(e), c.want) << c.limit;
    bool full = strlen(c.want) < strlen(c.typed);
    auto codes = Host::Codes(e);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT) > 0, full) << c.limit;
    DestroyWindow(e);
  }
  // Pasting cuts at a character boundary too.
  HWND e = Make();
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("給与計算"));
  EXPECT_EQ(WmTestDriver::Text(e), "給与");
}

TEST_F(Edits, CaretAndSelectionKeepCharactersWhole) {
  HWND e = Make(ES_AUTOHSCROLL, "a山b");
  SendMessage(e, EM_SETSEL, 0, 0);
  drv.Key(VK_RIGHT);
  drv.Key(VK_RIGHT);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{3, 3}));  // past the two bytes of 山
  drv.Key(VK_LEFT, true);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 3}));
  // EM_SETSEL into the middle of a character widens to the whole character.
  SendMessage(e, EM_SETSEL, 2, 2);
  EXPECT_EQ(Sel(e).first, 1u);
  SendMessage(e, EM_SETSEL, 0, 2);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 3}));
  SendMessage(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 4}));
  drv.Key(VK_HOME);
  drv.Key(VK_END, true);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 4}));
  // Backspace and Delete take whole characters.
  SendMessage(e, EM_SETSEL, 3, 3);
  drv.Key(VK_BACK);
  EXPECT_EQ(WmTestDriver::Text(e), "ab");
  SetWindowText(e, "山田");
  SendMessage(e, EM_SETSEL, 0, 0);
  drv.Key(VK_DELETE);
  EXPECT_EQ(WmTestDriver::Text(e), "田");
}

TEST_F(Edits, ClipboardAndUndo) {
  HWND e = Make(ES_AUTOHSCROLL, "支給額1000");
  SendMessage(e, EM_SETSEL, 0, 6);
  SendMessage(e, WM_COPY, 0, 0);
  EXPECT_EQ(Clip(), "支給額");
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(e), "1000");
  SendMessage(e, EM_SETSEL, 4, 4);
  drv.Key('V', false, true);  // Ctrl+V
  EXPECT_EQ(WmTestDriver::Text(e), "1000支給額");
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, WM_UNDO, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(e), "1000");
  SendMessage(e, WM_UNDO, 0, 0);  // undo of the undo
  EXPECT_EQ(WmTestDriver::Text(e), "1000支給額");
  // A single line pastes only the first line.
  OpenClipboard(nullptr);
  EmptyClipboard();
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 16);
  strcpy(static_cast<char*>(GlobalLock(g)), "x1\r\nx2");
  GlobalUnlock(g);
  SetClipboardData(CF_TEXT, g);
  CloseClipboard();
  SetWindowText(e, "");
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(e), "x1");
}

TEST_F(Edits, NumberReadOnlyAndPasswordForms) {
  HWND num = Make(ES_NUMBER | ES_AUTOHSCROLL);
  drv.Type("1a2-3");
  EXPECT_EQ(WmTestDriver::Text(num), "123");
  HWND ro = Make(ES_READONLY | ES_AUTOHSCROLL, "固定");
  drv.Type("x");
  drv.Key(VK_DELETE);
  SendMessage(ro, WM_PASTE, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(ro), "固定");
  SendMessage(ro, EM_SETSEL, 0, -1);
  SendMessage(ro, WM_COPY, 0, 0);
  EXPECT_EQ(Clip(), "固定");  // read-only text can still be copied
  HWND pw = Make(ES_PASSWORD | ES_AUTOHSCROLL);
  drv.Type("secret");
  EXPECT_EQ(WmTestDriver::Text(pw), "secret");
  EXPECT_EQ(SendMessage(pw, EM_GETPASSWORDCHAR, 0, 0), '*');
  SendMessage(pw, EM_SETSEL, 0, -1);
  SendMessage(pw, WM_COPY, 0, 0);
  EXPECT_EQ(Clip(), "固定");  // a password is never copied out
}

TEST_F(Edits, MultiLineLinesAndEnterInADialog) {
  Template t(WS_POPUP | WS_VISIBLE, 0, 0, 160, 100, "multi");
  t.Item("EDIT", "", 10, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP, 5, 5, 100, 40);
  t.Item("EDIT", "", 11, ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP, 5, 50, 100, 20);
  t.Item("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  HWND dlg = CreateDialogIndirectParam(nullptr, t.Get(), top, nullptr, 0);
  ASSERT_TRUE(dlg);
  HWND want = GetDlgItem(dlg, 10), plain = GetDlgItem(dlg, 11);
  SetFocus(want);
  drv.Type("一行目\n二行目");
  EXPECT_EQ(WmTestDriver::Text(want), "一行目\r\n二行目");
  EXPECT_EQ(SendMessage(want, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(want, EM_LINEINDEX, 1, 0), 8);
  EXPECT_EQ(SendMessage(want, EM_LINEFROMCHAR, 9, 0), 1);
  drv.Key(VK_UP);
  EXPECT_EQ(SendMessage(want, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
  // Without ES_WANTRETURN Enter belongs to the dialog's default button.
  SetFocus(plain);
  drv.Type("x");
  drv.Key(VK_RETURN);
  EXPECT_EQ(WmTestDriver::Text(plain), "x");
  EXPECT_EQ(SendMessage(plain, EM_GETLINECOUNT, 0, 0), 1);
  DestroyWindow(dlg);
}

TEST_F(Edits, LongMultiLineTextWrapsAtTheWidth) {
  HWND e = Make(ES_MULTILINE, "", 60, 80);
  SetWindowText(e, "あいうえおかきくけこさしすせそ");
  EXPECT_GT(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
  HWND hs = Make(ES_MULTILINE | ES_AUTOHSCROLL, "", 60, 80);
  SetWindowText(hs, "あいうえおかきくけこさしすせそ");
  EXPECT_EQ(SendMessage(hs, EM_GETLINECOUNT, 0, 0), 1);
}

// GetLine writes the buffer size into the buffer's first two bytes, which
// need not be aligned (a field of a packed record).
TEST_F(Edits, GetLineTakesAnUnalignedBuffer) {
  HWND e = Make(ES_MULTILINE | ES_WANTRETURN, "", 200, 60);
  SetWindowText(e, "first\r\nsecond");
  alignas(4) char raw[16] = {};
  char* buf = raw + 1;
  EXPECT_EQ(CWnd::FromHandleAs<CEdit>(e)->GetLine(1, buf, 10), 6);
  EXPECT_EQ(std::string(buf, 6), "second");
  EXPECT_EQ(CWnd::FromHandleAs<CEdit>(e)->GetLine(1, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "sec");
}

TEST_F(Edits, MarginsMoveTheText) {
  HWND e = Make(ES_AUTOHSCROLL, "abc");
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 3));
  EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELRESULT(3, 3));
  LRESULT p = SendMessage(e, EM_POSFROMCHAR, 0, 0);
  EXPECT_EQ(LOWORD(p), 3);
  RECT r;
  SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 3);
}

// The input method: a composition shows at the caret without changing the
// text; the result goes in as typed, under the limit; a cancel leaves nothing.
TEST_F(Edits, InputMethodCompositionAndResult) {
  HWND e = Make();
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  EXPECT_FALSE(wp::ImeCompose("やま", "ﾔﾏ"));  // closed: nothing happens
  HIMC imc = ImmGetContext(e);
  ASSERT_TRUE(imc);
  ImmSetOpenStatus(imc, TRUE);
  DWORD conv = 0, sent = 0;
  ImmGetConversionStatus(imc, &conv, &sent);
  ImmSetConversionStatus(imc, (conv & ~static_cast<DWORD>(IME_CMODE_FULLSHAPE)) | IME_CMODE_NATIVE | IME_CMODE_KATAKANA, sent);
  ImmGetConversionStatus(imc, &conv, nullptr);
  EXPECT_EQ(conv & (IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE), static_cast<DWORD>(IME_CMODE_NATIVE | IME_CMODE_KATAKANA));
  drv.Watch(e);
  EXPECT_TRUE(wp::ImeCompose("やま", "ﾔﾏ"));
  EXPECT_EQ(WmTestDriver::Text(e), "");
  char buf[16] = {0};
  EXPECT_EQ(ImmGetCompositionString(imc, GCS_COMPREADSTR, buf, sizeof buf), 2);  // half-width: one byte each
  EXPECT_STREQ(buf, "ﾔﾏ");
  EXPECT_TRUE(wp::ImeConfirm("山田太", "ﾔﾏﾀﾞﾀ"));
  EXPECT_EQ(WmTestDriver::Text(e), "山田");  // 太 would pass the limit
  memset(buf, 0, sizeof buf);
  EXPECT_EQ(ImmGetCompositionString(imc, GCS_RESULTREADSTR, buf, 3), 3);  // never half a character; these are single bytes
  std::vector<UINT> ime;
  for (UINT m : drv.Messages(e))
    if (m == WM_IME_STARTCOMPOSITION || m == WM_IME_COMPOSITION || m == WM_IME_ENDCOMPOSITION) ime.push_back(m);
  EXPECT_EQ(ime, (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION}));
  SetWindowText(e, "");
  EXPECT_TRUE(wp::ImeCompose("か", "ｶ"));
  EXPECT_TRUE(wp::ImeCancel());
  EXPECT_EQ(WmTestDriver::Text(e), "");
  EXPECT_FALSE(wp::ImeCancel());  // nothing left to cancel
}

TEST_F(Edits, LookOfEdits) {
  MoveWindow(top, 0, 0, 260, 170, TRUE);
  HWND a = Child(top, "EDIT", "山田 太郎", ES_AUTOHSCROLL, 10, 10, 150, 22, 1, WS_EX_CLIENTEDGE);
  Child(top, "EDIT", "1,234,567", ES_RIGHT | ES_AUTOHSCROLL, 10, 38, 150, 22, 2, WS_EX_CLIENTEDGE);
  Child(top, "EDIT", "読み取り専用", ES_READONLY | ES_AUTOHSCROLL, 10, 66, 150, 22, 3, WS_EX_CLIENTEDGE);
  Child(top, "EDIT", "pass", ES_PASSWORD | ES_AUTOHSCROLL, 170, 10, 80, 22, 4, WS_EX_CLIENTEDGE);
  HWND m = Child(top, "EDIT", "", ES_MULTILINE | WS_VSCROLL, 10, 94, 240, 66, 5, WS_EX_CLIENTEDGE);
  SetWindowText(m, "一行目の文\r\n二行目\r\n三行目\r\n四行目");
  SetFocus(a);
  SendMessage(a, EM_SETSEL, 0, 4);
  ExpectSnapshot(top, "edits");
}

}  // namespace
