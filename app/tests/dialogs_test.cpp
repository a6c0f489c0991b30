// The program's own dialogs: the new-data dialog's checks (it stays open
// on the field at fault), and the dialogs as the user sees them, compared
// with their reviewed reference images.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppStart.h"
#include "CChildWinInfo.h"
#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClTblAcr.h"
#include "DataDlgs.h"
#include "MainFrm.h"
#include "MenuTable.h"
#include "ClMenuMgr.h"
#include "OutsideModules.h"
#include "_CLoginMgr.h"
#include "TblRecords.h"
#include "wlib/retcombo.h"
#include "win/registry.h"
#include "win/wndres.h"
#include "wm_testwnd.h"

long AppNewData(ClMainFrame* frame);

namespace {
class DialogsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(StartWithCompany(app_, driver_)) << Detail();
    frame_ = AppMainFrame();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    DialogScript() = nullptr;
    EndProgram(frame_, driver_, app_);
    AppTest::TearDown();
  }
  WmTestDriver driver_;
  ClZAMApp app_;
  ClMainFrame* frame_ = nullptr;
};

void Fill(HWND d, const char* name, const char* ym, const char* day) {
  ::SetWindowText(::GetDlgItem(d, IDC_NEWDATA_NAME), name);
  ::SetWindowText(::GetDlgItem(d, IDC_NEWDATA_YM), ym);
  ::SetWindowText(::GetDlgItem(d, IDC_NEWDATA_DAY), day);
}
}  // namespace

TEST_F(DialogsTest, NewDataStaysOpenOnTheFieldAtFault) {
  struct Case {
    const char* what;
    const char *name, *ym, *day;
    int field;
    const char* message;
  } cases[] = {
      {"blank name", "   ", "202404", "25", IDC_NEWDATA_NAME, "会社名を入力してください。"},
      {"full-width blanks", "　　", "202404", "25", IDC_NEWDATA_NAME, "会社名を入力してください。"},
      {"month missing", "会社", "2024", "25", IDC_NEWDATA_YM, "導入年月は"},
      {"month 13", "会社", "202413", "25", IDC_NEWDATA_YM, "導入年月は"},
      {"year too early", "会社", "198912", "25", IDC_NEWDATA_YM, "導入年月は"},
      {"day 0", "会社", "202404", "0", IDC_NEWDATA_DAY, "支給日は"},
      {"day 32", "会社", "202404", "32", IDC_NEWDATA_DAY, "支給日は"},
      {"day empty", "会社", "202404", "", IDC_NEWDATA_DAY, "支給日は"},
  };
  const size_t n = std::size(cases);
  size_t step = 0;
  std::vector<int> focus;
  std::vector<std::string> texts;
  std::vector<std::string> kept;
  LRESULT limits[3] = {};
  DialogScript() = [&](HWND d) {
    if (!::GetDlgItem(d, IDC_NEWDATA_NAME)) return false;
    if (step == 0) {
      int i = 0;
      for (int id : {IDC_NEWDATA_NAME, IDC_NEWDATA_YM, IDC_NEWDATA_DAY})
        limits[i++] = ::SendMessage(::GetDlgItem(d, id), EM_GETLIMITTEXT, 0, 0);
    } else {
      focus.push_back(::GetDlgCtrlID(::GetFocus()));
      texts.push_back(driver_.MessageBoxes().empty() ? "" : driver_.MessageBoxes().back().text);
      kept.push_back(WmTestDriver::Text(::GetDlgItem(d, IDC_NEWDATA_NAME)));
    }
    if (step < n)
      Fill(d, cases[step].name, cases[step].ym, cases[step].day);
    else
      Fill(d, "　株式会社テスト ", "202404", "10");
    ::PostMessage(d, WM_COMMAND, IDOK, 0);
    ++step;
    return true;
  };
  EXPECT_EQ(AppNewData(frame_), 0);
  EXPECT_EQ(limits[0], 40);
  EXPECT_EQ(limits[1], 6);
  EXPECT_EQ(limits[2], 2);
  ASSERT_EQ(focus.size(), n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(focus[i], cases[i].field) << cases[i].what;
    EXPECT_NE(texts[i].find(cases[i].message), std::string::npos) << cases[i].what << ": " << wpcom::Cp932ToUtf8(texts[i].c_str());
    EXPECT_EQ(kept[i], cases[i].name) << cases[i].what << ": the input stays";
  }
  // The good entry made the company, its name without the blanks around it.
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
  StCOMPINFO comp{};
  ASSERT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
  EXPECT_STREQ(comp.CompanyName, "株式会社テスト");
  // And said what it made.
  ASSERT_FALSE(driver_.MessageBoxes().empty());
  EXPECT_EQ(driver_.MessageBoxes().back().text, "会社データ「株式会社テスト」（会社番号 2）を作成しました。")
      << wpcom::Cp932ToUtf8(driver_.MessageBoxes().back().text);
}

TEST_F(DialogsTest, NamesTheDatabaseCannotHoldAreRefused) {
  long number = 0;
  EXPECT_EQ(ClInitiator::Instance()->CreateCompany("　 ", 202404, 25, &number), -10007);
  EXPECT_EQ(ClInitiator::Instance()->CreateCompany(std::string(41, 'A').c_str(), 202404, 25, &number), -10007);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 1);
}

// A company made today has no data from before the April 2003 change to
// total remuneration nor from before the 2018 spouse-deduction change: its
// record is under total remuneration (the bonus settings' notice 17007 asks
// for it on a round after March 2003) and the spouse-review question
// (15134, asked by the bonus entries while its answer is missing or "0")
// stands answered.
TEST_F(DialogsTest, ACompanyMadeTodayHasSeenTheNoticesAboutOlderRules) {
  long number = 0;
  ASSERT_EQ(ClInitiator::Instance()->CreateCompany("第四会社", 202604, 25, &number), 0) << Detail();
  StCOMPINFO comp{};
  ASSERT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
  EXPECT_EQ(+comp.CompanyID, number);
  EXPECT_EQ(+comp.TotalReturnsFlag, 1);
  StDLGIINFO spouse{};
  long had = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(3020, 24002, &spouse, &had), 0) << Detail();
  EXPECT_EQ(had, 1);
  EXPECT_STREQ(spouse.SaveData, "1");
}

TEST_F(DialogsTest, DialogsAsTheUserSeesThem) {
  struct Shot {
    const char* name;
    std::function<INT_PTR()> run;
    int marker;
  };
  int choice = 1;
  const Shot shots[] = {
      {"newdata", [&] { return static_cast<INT_PTR>(AppNewData(frame_)); }, IDC_NEWDATA_NAME},
      {"createsel", [&] { return ClCreateSelD(&choice, frame_).DoModal(); }, IDC_CREATESEL_IMPORT},
      {"endselect_export",
       [&] {
         CEndSelectMsg notice(frame_);
         notice.m_kind = 0;
         notice.m_note =
             "※会社データのエクスポートファイルを「C:\\Users\\wagemont\\Documents\\Wagemont\\」に作成します。"
             "以前に作成したファイルも削除されず、すべてこのフォルダに残ります。";
         return notice.DoModal();
       },
       IDC_END_OK},
      {"endselect_short",
       [&] {
         CEndSelectMsg notice(frame_);
         notice.m_kind = 4;
         return notice.DoModal();
       },
       IDC_END_OK},
  };
  for (const Shot& s : shots) {
    bool taken = false;
    DialogScript() = [&](HWND d) {
      if (!::GetDlgItem(d, s.marker)) return false;
      if (!taken) {
        taken = true;
        // The clock's time stays out of the picture.
        if (HWND ym = ::GetDlgItem(d, IDC_NEWDATA_YM)) ::SetWindowText(ym, "202404");
        ::UpdateWindow(d);
        wmtest::ExpectSnapshot(d, "app", s.name, 0.01);
      }
      ::PostMessage(d, WM_COMMAND, s.marker == IDC_END_OK ? MAKEWPARAM(IDC_END_OK, BN_CLICKED) : IDCANCEL, 0);
      return true;
    };
    s.run();
    EXPECT_TRUE(taken) << s.name;
  }
}

// A new company's database is made with the administrator's password from
// the environment: a clear value an earlier version left in the hive is
// neither used nor kept.
TEST_F(DialogsTest, NewCompanyIgnoresAndRemovesAClearHivePassword) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            0);
  const char stale[] = "stale";
  ASSERT_EQ(RegSetValueEx(key, "AdminPassword", 0, REG_SZ, reinterpret_cast<const BYTE*>(stale), sizeof stale), 0);
  RegCloseKey(key);
  long number = 0;
  EXPECT_EQ(ClInitiator::Instance()->CreateCompany("第三会社", 202404, 25, &number), 0) << Detail();
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Database", 0, KEY_READ, &key), 0);
  char buf[64] = {};
  DWORD type = 0, size = sizeof buf;
  EXPECT_NE(RegQueryValueEx(key, "AdminPassword", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size), 0);
  RegCloseKey(key);
}

// Keys in an outside module's screen: the arrows move the data selection's
// list, Alt+S presses 選択(S) before the menu bar takes the letter (the
// switch happens), and F12 closes a screen as it closes every screen.
TEST_F(DialogsTest, KeysInAnOutsideScreenReachItBeforeTheMenu) {
  long second = 0;
  ASSERT_EQ(ClInitiator::Instance()->CreateCompany("第二会社", 202404, 20, &second), 0) << Detail();
  frame_->SendMessage(WMF_REFILL, 0, 0);
  frame_->SendMessage(WM_COMMAND, 32780, 0);
  driver_.Pump();
  auto* screen = dynamic_cast<ClDataSelectWnd*>(frame_->Registry()->GetWindowClassPnt(1020));
  ASSERT_NE(screen, nullptr);
  HWND list = ::GetDlgItem(screen->m_hWnd, ClDataSelectWnd::kList);
  ::SetFocus(list);
  ASSERT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the open company";
  driver_.Key(VK_UP);
  driver_.Pump();
  EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "Up moves the list";
  driver_.Key('S', false, false, true);
  driver_.Pump();
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 1) << "Alt+S chose the first company";
  EXPECT_FALSE(frame_->Registry()->CheckChildWindow(1020)) << "and the screen closed after the switch";
  ASSERT_EQ(frame_->OpenByCode(2090, nullptr), 0);
  driver_.Pump();
  CMDIChildWnd* other = frame_->Registry()->GetWindowClassPnt(2090);
  ASSERT_NE(other, nullptr);
  ::SetFocus(other->m_hWnd);
  driver_.Key(VK_F12);
  driver_.Pump();
  EXPECT_FALSE(frame_->Registry()->CheckChildWindow(2090)) << "F12 closes the screen";
}

// The year-end module's statutory summary (5090) is entered in its
// stand-in: the row's fields, a letter in a count refused by the field's
// name with nothing stored, 保存 storing the year's row the filing reads
// and saying so, and 集計 proposing the slip rows (a new company has none:
// zeros).
TEST_F(DialogsTest, TheSummaryEntryStandInStoresTheYearsRow) {
  ASSERT_EQ(frame_->OpenByCode(5090, nullptr), 0) << Detail();
  driver_.Pump();
  auto* screen = dynamic_cast<ClOutsideEntryWnd*>(frame_->Registry()->GetWindowClassPnt(5090));
  ASSERT_NE(screen, nullptr);
  HWND w = screen->m_hWnd;
  HWND edit = ::GetDlgItem(w, ClOutsideEntryWnd::kFirstField + 1);
  EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(w, ClOutsideEntryWnd::kFirstField)), "給与 1-1 人員");
  StNCNTINFO ncnt{};
  ASSERT_GE(ClGyomuMgr::Instance()->GetNcntInfo(&ncnt), 0);
  auto stored = [&](StNTLKINFO* row) {
    *row = StNTLKINFO{};
    row->NenchoYY = ncnt.CurrentAdjustYear;
    return ClTblAcr::Instance()->SearchNtlkInfo(row);
  };
  StNTLKINFO row{};
  ASSERT_EQ(stored(&row), 0);
  ::SetWindowText(edit, "12a");
  const size_t boxes = driver_.MessageBoxes().size();
  ::SendMessage(w, WM_COMMAND, MAKEWPARAM(ClOutsideEntryWnd::kSave, BN_CLICKED), 0);
  driver_.Pump();
  ASSERT_EQ(driver_.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(driver_.MessageBoxes().back().text.rfind("「給与 1-1 人員」の入力が正しくありません。", 0), 0u)
      << driver_.MessageBoxes().back().text;
  EXPECT_EQ(stored(&row), 0) << "nothing stored";
  ::SetWindowText(edit, "7");
  ::SendMessage(w, WM_COMMAND, MAKEWPARAM(ClOutsideEntryWnd::kSave, BN_CLICKED), 0);
  driver_.Pump();
  ASSERT_EQ(driver_.MessageBoxes().size(), boxes + 2);
  EXPECT_EQ(driver_.MessageBoxes().back().text, "保存しました。") << "保存 says it saved";
  ASSERT_EQ(stored(&row), 1);
  EXPECT_EQ(+row.Pay11, 7);
  ::SendMessage(w, WM_COMMAND, MAKEWPARAM(ClOutsideEntryWnd::kPropose, BN_CLICKED), 0);
  driver_.Pump();
  EXPECT_EQ(WmTestDriver::Text(edit), "0");
  ::UpdateWindow(w);
  wmtest::ExpectSnapshot(w, "app", "summaryentry", 0.01);
  ::SetFocus(edit);
  driver_.Key(VK_F12);
  driver_.Pump();
  EXPECT_FALSE(frame_->Registry()->CheckChildWindow(5090));
}

// Data selection (1020) lists the catalogue and switches the session to
// the chosen company, closing the other screens first.
TEST_F(DialogsTest, DataSelectionSwitchesToTheChosenCompany) {
  long second = 0;
  ASSERT_EQ(ClInitiator::Instance()->CreateCompany("第二会社", 202404, 20, &second), 0) << Detail();
  frame_->SendMessage(WMF_REFILL, 0, 0);
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  ASSERT_EQ(current, second);
  frame_->SendMessage(WM_COMMAND, 32780, 0);
  driver_.Pump();
  CMDIChildWnd* alone = frame_->Registry()->GetWindowClassPnt(1020);
  ASSERT_NE(alone, nullptr);
  ::UpdateWindow(alone->m_hWnd);
  wmtest::ExpectSnapshot(alone->m_hWnd, "app", "dataselect", 0.01);
  // Sized, its list takes the room and the buttons keep to the corner; a
  // person cannot size it below the room its buttons need.
  auto rectOf = [&](int id) {
    RECT r;
    ::GetWindowRect(::GetDlgItem(alone->m_hWnd, id), &r);
    ::MapWindowPoints(nullptr, alone->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (SIZE size : {SIZE{640, 480}, SIZE{480, 320}}) {
    ::SetWindowPos(alone->m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT c, list = rectOf(ClDataSelectWnd::kList), choose = rectOf(ClDataSelectWnd::kChoose),
            close = rectOf(ClDataSelectWnd::kClose);
    ::GetClientRect(alone->m_hWnd, &c);
    EXPECT_EQ(list.right, c.right - 16) << size.cx;
    EXPECT_EQ(list.bottom, choose.top - 12) << size.cy;
    EXPECT_EQ(close.right, c.right - 16) << size.cx;
    EXPECT_EQ(close.bottom, c.bottom - 19) << size.cy;
    EXPECT_EQ(choose.right, close.left - 8);
  }
  wmtest::ExpectSnapshot(alone->m_hWnd, "app", "dataselect", 0.01);  // back at its first size, as it was
  MINMAXINFO mm{};
  alone->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  EXPECT_EQ(mm.ptMinTrackSize.x, ClDataSelectWnd::kMinWidth);
  EXPECT_EQ(mm.ptMinTrackSize.y, ClDataSelectWnd::kMinHeight);
  alone->SendMessage(WM_CLOSE);
  driver_.Pump();
  // Another screen is open: it must close before the company changes.
  ASSERT_EQ(frame_->OpenByCode(2090, nullptr), 0);
  driver_.Pump();
  ASSERT_TRUE(frame_->Registry()->CheckChildWindow(2090));
  frame_->SendMessage(WM_COMMAND, 32780, 0);
  driver_.Pump();
  auto* screen = dynamic_cast<ClDataSelectWnd*>(frame_->Registry()->GetWindowClassPnt(1020));
  ASSERT_NE(screen, nullptr);
  HWND list = ::GetDlgItem(screen->m_hWnd, ClDataSelectWnd::kList);
  ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  char text[80] = {};
  ::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "001  新しい会社");
  EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the open company is selected";
  // Cancel on the question keeps everything as it was.
  driver_.AnswerMessageBox(IDCANCEL);
  ::SendMessage(list, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(screen->Choose(), 1);
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, second);
  EXPECT_TRUE(frame_->Registry()->CheckChildWindow(2090));
  driver_.AnswerMessageBox(IDOK);
  ::SendMessage(screen->m_hWnd, WM_COMMAND, MAKEWPARAM(ClDataSelectWnd::kChoose, BN_CLICKED), 0);
  driver_.Pump();
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 1);
  EXPECT_FALSE(frame_->Registry()->CheckChildWindow(2090));
  EXPECT_FALSE(frame_->Registry()->CheckChildWindow(1020)) << "the screen closes after the switch";
  char name[81] = {};
  ClGyomuMgr::Instance()->GetCompName(name);
  EXPECT_STREQ(name, "新しい会社");
  char title[256] = {};
  frame_->GetWindowText(title, sizeof title);
  EXPECT_NE(std::string(title).find("新しい会社"), std::string::npos) << wpcom::Cp932ToUtf8(title);
  EXPECT_GT(::SendMessage(frame_->MonthCombo(), CB_GETCOUNT, 0, 0), 0);
}

// The marked drop-down lists find their check marks in the program's own
// resources, for each of the three font heights.
TEST_F(AppTest, MarkBitmapsAreInTheProgramsResources) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "STATIC", "host", WS_POPUP, RECT{0, 0, 200, 200}, nullptr, 0));
  for (long height : {12L, 16L, 18L}) {
    CRetComboEx c;
    ASSERT_TRUE(c.Create(0x50210013 | CBS_HASSTRINGS, CRect(10, 10, 129, 209), &host, 101, 1224, nullptr, 0, nullptr, 0,
                         0, 0, 1226, 1));
    EXPECT_TRUE(c.Init(height, nullptr)) << height;
    c.DestroyWindow();
  }
  // Each mark is a coloured check on white, as SRCAND draws it over an item.
  for (UINT id = 3131; id <= 3139; ++id) {
    HBITMAP b = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP), MAKEINTRESOURCE(id));
    ASSERT_NE(b, nullptr) << id;
    SCOPED_TRACE(id);
    BITMAP bm;
    const int coloured = wmtest::ColouredPixels(b, &bm);
    EXPECT_GE(bm.bmWidth, 9);
    EXPECT_GT(coloured, bm.bmWidth);
    ::DeleteObject(b);
  }
  host.DestroyWindow();
}

namespace {
INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The font a dialog's static draws with: its own, or the face the control
// layer makes for a template's point size (the dialog manager marks the
// template's font by that size).
HFONT StaticFont(HWND h, std::vector<HFONT>* made) {
  auto f = reinterpret_cast<HFONT>(::SendMessage(h, WM_GETFONT, 0, 0));
  if (f && ::GetObjectType(f) == OBJ_FONT) return f;
  const auto mark = reinterpret_cast<uintptr_t>(f);
  const int points = mark >= 0x4600 + 6 && mark <= 0x4600 + 36 ? static_cast<int>(mark - 0x4600) : 9;
  HFONT font = ::CreateFont(-static_cast<int>(std::lround(points * 96 / 72.0)), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                            SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  made->push_back(font);
  return font;
}
}  // namespace

// Every dialog template of the program, made as the dialog manager makes
// it: each static text, and each check box's and radio button's text beside
// its box, measured by the drawing layer in its font with the flags the
// control draws with, fits its box (a clipped label, a hint cut to "Hir", a
// radio cut to "社員別(M", a word the box is too narrow for, fail here).
TEST_F(DialogsTest, EveryStaticTextOfEveryDialogFitsItsBox) {
  std::vector<std::string> clipped;
  std::vector<HFONT> made;
  int dialogs = 0, texts = 0;
  for (HINSTANCE m : WmModules()) {
    const std::string module = WmModuleName(m) ? WmModuleName(m) : "";
    for (WORD id : WmResourceIds(m, 5 /* RT_DIALOG */)) {
      HRSRC r = ::FindResource(m, MAKEINTRESOURCE(id), RT_DIALOG);
      // A copy that goes on past a control whose class only its dialog
      // registers (the style word of an extended template follows its
      // version, signature, help id and extended style).
      const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(m, r)));
      std::vector<BYTE> copy(bytes, bytes + ::SizeofResource(m, r));
      const bool ex = copy.size() > 4 && copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
      DWORD dlgStyle = 0;
      std::memcpy(&dlgStyle, copy.data() + (ex ? 12 : 0), 4);
      dlgStyle |= DS_NOFAILCREATE;
      std::memcpy(copy.data() + (ex ? 12 : 0), &dlgStyle, 4);
      HWND d = ::CreateDialogIndirectParam(m, reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), frame_->m_hWnd,
                                           &PlainDialog, 0);
      if (!d) {
        clipped.push_back(module + " " + std::to_string(id) + ": the dialog could not be made");
        continue;
      }
      ++dialogs;
      for (HWND c = ::GetWindow(d, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassName(c, cls, sizeof cls);
        const DWORD style = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
        RECT box{};
        ::GetClientRect(c, &box);
        UINT f = DT_EXPANDTABS | DT_CALCRECT;
        if (strcasecmp(cls, "Button") == 0) {
          // A check box's or radio button's text beside its 13-pixel box
          // and the gap of 4 the button draws it after.
          const DWORD kind = style & BS_TYPEMASK;
          const bool beside = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                              kind == BS_3STATE || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
          if (!beside || (style & (BS_PUSHLIKE | BS_BITMAP | BS_ICON))) continue;
          box.right -= 17;
          f |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        } else {
          if (strcasecmp(cls, "Static") != 0) continue;
          const DWORD type = style & SS_TYPEMASK;
          if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
            continue;
          f |= type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP || (style & SS_CENTERIMAGE) ? DT_SINGLELINE : DT_WORDBREAK;
          if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
          if (style & SS_WORDELLIPSIS) continue;  // shortened on purpose
        }
        char text[1024] = "";
        ::GetWindowText(c, text, sizeof text);
        if (!text[0]) continue;
        ++texts;
        HDC dc = ::GetDC(c);
        HGDIOBJ old = ::SelectObject(dc, StaticFont(c, &made));
        RECT need{0, 0, box.right, 0};
        ::DrawText(dc, text, -1, &need, f);
        ::SelectObject(dc, old);
        ::ReleaseDC(c, dc);
        if (need.right > box.right || need.bottom > box.bottom)
          clipped.push_back(module + " " + std::to_string(id) + " #" + std::to_string(::GetDlgCtrlID(c)) + " \"" +
                            wpcom::Cp932ToUtf8(text) + "\" needs " + std::to_string(need.right) + "x" +
                            std::to_string(need.bottom) + ", has " + std::to_string(box.right) + "x" +
                            std::to_string(box.bottom));
      }
      ::DestroyWindow(d);
    }
  }
  for (HFONT f : made) ::DeleteObject(f);
  EXPECT_GT(dialogs, 100);
  EXPECT_GT(texts, 500);
  std::string all;
  for (const auto& s : clipped) all += s + "\n";
  EXPECT_TRUE(clipped.empty()) << clipped.size() << " texts do not fit:\n" << all;
}

// The notice of every outside module's screen the menu opens, built in
// code with the screen's own title: each of its lines fits on one line of
// its box (a long title broke 「…の画面で」 from 「す。」).
TEST_F(DialogsTest, EveryOutsideScreensNoticeKeepsItsLinesWhole) {
  size_t n = 0;
  const menu::StMenuCommand* commands = menu::Commands(&n);
  std::set<long> seen;
  std::vector<std::string> broken;
  for (size_t i = 0; i < n; ++i) {
    const long code = commands[i].code;
    if (commands[i].action != menu::kOpen || !OutsideModuleOf(code) || !seen.insert(code).second) continue;
    const CString title = ClMenuMgr::Instance()->GetAppName(code);
    auto* w = new ClOutsideScreenWnd(code, code);
    ASSERT_TRUE(w->Create(title.GetString(), WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) << code;
    HWND h = w->m_hWnd;
    for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = "";
      ::GetClassName(c, cls, sizeof cls);
      if (strcasecmp(cls, "Static") != 0) continue;
      char text[1024] = "";
      ::GetWindowText(c, text, sizeof text);
      RECT box{}, need{0, 0, 0, 0};
      ::GetClientRect(c, &box);
      HDC dc = ::GetDC(c);
      auto font = reinterpret_cast<HGDIOBJ>(::SendMessage(c, WM_GETFONT, 0, 0));
      HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
      ::DrawText(dc, text, -1, &need, DT_CALCRECT | DT_EXPANDTABS);
      if (old) ::SelectObject(dc, old);
      ::ReleaseDC(c, dc);
      if (need.right > box.right || need.bottom > box.bottom)
        broken.push_back(std::to_string(code) + " \"" + wpcom::Cp932ToUtf8(text) + "\" needs " + std::to_string(need.right) +
                         "x" + std::to_string(need.bottom) + ", has " + std::to_string(box.right) + "x" +
                         std::to_string(box.bottom));
    }
    ::SendMessage(h, WM_CLOSE, 0, 0);
    driver_.Pump();
  }
  EXPECT_GT(seen.size(), 20u);
  std::string all;
  for (const auto& b : broken) all += b + "\n";
  EXPECT_TRUE(broken.empty()) << broken.size() << " notices break their lines:\n" << all;
}
