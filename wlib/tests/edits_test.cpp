// The numeric, text and time edits: commit and restore, the mended number
// reading, the reading link fed from compositions, limits that would split
// a double-byte character, and the pay-period list across an era boundary.
#include "dlg_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include <TblRecords.h>
#include "ClMsgMgr.h"
#include <wlib/convymd.h>
#include <wlib/ctlsub.h>
#include <wlib/editnum.h>
#include <wlib/editstr.h>
#include <wlib/editsub.h>
#include <win/oledate.h>

namespace {

using dlgtest::LogWnd;

CY Yen(long long v, long long frac = 0) { return CY{.int64 = v * 10000 + frac}; }

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    ASSERT_TRUE(host.CreateTop());
    other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 50, 170), &host, 99);
  }
  void TearDown() override { host.DestroyWindow(); }
  // Types the text into the edit and moves the focus away (a commit).
  void Enter(CWnd& e, const char* text) {
    e.SetFocus();
    e.SetWindowText(text);
    other.SetFocus();
    drv.Pump();
  }
  WmTestDriver drv;
  LogWnd host;
  CEdit other;
};

// A text that does not read, or lies outside the bounds, is refused with a
// message naming the bounds: the bound value stays and so does the typed
// text, for the person to correct.
TEST_F(EditTest, NumericCommitStoresOrRefusesKeepingTheText) {
  struct Case {
    const char* text;
    bool stored;
    long long yen;
  } cases[] = {
      {"120000", false, 1234},
      {"1,2", false, 1234},  // commas only at the thousands places
      {"12,345", true, 12345},
      {"", true, 0},
      {"00000000000000000001234", true, 1234},  // read whole, not cut at 19
      {"-5", false, 1234},
      {"abc", false, 1234},
  };
  const std::string refused = ClMsgMgr::FindText(CEditNum::kRefusedMessage);
  const std::string said = refused.substr(0, refused.find("%s")) + "0～99,999";
  for (const auto& c : cases) {
    CEditNum e;
    ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 1424, 1425, nullptr, 0, 0, 1, 1428, 0, 0));
    e.ShowWindow(SW_SHOW);
    CY v = Yen(1234);
    e.SetText(&v, 0, Yen(0), Yen(99999), 0, 0, 0);
    EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1,234");
    host.log.clear();
    const size_t boxes = drv.MessageBoxes().size();
    Enter(e, c.text);
    EXPECT_EQ(+v.int64, +Yen(c.yen).int64) << c.text;
    EXPECT_EQ(host.Count(1425), c.stored && c.yen != 1234 ? 1 : 0) << c.text;
    ASSERT_EQ(drv.MessageBoxes().size(), boxes + (c.stored ? 0 : 1)) << c.text;
    EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), c.text) << c.text;
    if (!c.stored) EXPECT_EQ(drv.MessageBoxes().back().text.rfind(said, 0), 0u) << drv.MessageBoxes().back().text;
    e.DestroyWindow();
  }
  // The bonus amount's bound: 9,999,999,999 stays, one more is refused.
  CEditNum e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 0, 1425, nullptr, 0, 0, 1, 0, 0, 0));
  CY v = Yen(0);
  e.SetText(&v, 0, Yen(0), Yen(9999999999LL), 0, 0, 0);
  Enter(e, "9999999999");
  EXPECT_EQ(+v.int64, +Yen(9999999999LL).int64);
  const size_t boxes = drv.MessageBoxes().size();
  Enter(e, "10000000000");
  EXPECT_EQ(+v.int64, +Yen(9999999999LL).int64);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "10000000000");
  ASSERT_EQ(drv.MessageBoxes().size(), boxes + 1);
  EXPECT_NE(drv.MessageBoxes().back().text.find("0～9,999,999,999"), std::string::npos);
}

// A text over the bound typed and committed by Enter, and again as the
// focus leaves, is told once; edited and still over the bound it is told
// again; corrected it is taken.
TEST_F(EditTest, ARefusedTextIsToldOnceUntilItIsEdited) {
  short keys[] = {VK_RETURN};
  CEditNum e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 1424, 1425, keys, 1, 0, 0, 0, 0, 0));
  e.ShowWindow(SW_SHOW);
  CY v = Yen(300000);
  e.SetText(&v, 0, Yen(0), Yen(999999999), 0, 0, 0);
  e.SetFocus();
  e.SetWindowText("");
  const size_t boxes = drv.MessageBoxes().size();
  drv.Type("9999999999");
  drv.Key(VK_RETURN);
  drv.Pump();
  EXPECT_EQ(drv.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(e.GetData(), 0);  // the screen's own commit of the same keystroke
  other.SetFocus();
  drv.Pump();
  EXPECT_EQ(drv.MessageBoxes().size(), boxes + 1) << "told again for the same text";
  EXPECT_EQ(+v.int64, +Yen(300000).int64);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "9999999999");
  e.SetFocus();
  drv.Key(VK_END);
  drv.Key(VK_BACK);
  drv.Type("8");
  drv.Key(VK_RETURN);
  drv.Pump();
  EXPECT_EQ(drv.MessageBoxes().size(), boxes + 2) << "the edited text was not told";
  drv.Key(VK_BACK);
  drv.Key(VK_RETURN);
  drv.Pump();
  EXPECT_EQ(+v.int64, +Yen(999999999).int64);
  EXPECT_EQ(drv.MessageBoxes().size(), boxes + 2);
}

TEST_F(EditTest, NumericHalfUnitsHoursAndOutOfRangeDisplay) {
  CEditNum e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 0, 1425, nullptr, 0, 0, 1, 0, 0, 0));
  e.ShowWindow(SW_SHOW);
  CY v = Yen(1);
  e.SetText(&v, 1, Yen(0), Yen(100), 0, 0, 1);
  Enter(e, "10.5");
  EXPECT_EQ(+v.int64, Yen(10, 5000).int64);
  Enter(e, "10.3");
  EXPECT_EQ(+v.int64, Yen(10, 5000).int64);

  CY t = Yen(0);
  e.SetText(&t, 2, Yen(0), Yen(744), 1, 0, 0);
  Enter(e, "1:30");
  EXPECT_EQ(+t.int64, Yen(1, 3000).int64);
  Enter(e, "1:75");
  EXPECT_EQ(+t.int64, Yen(1, 3000).int64);

  // Outside its range the value shows in the fixed 9-digit form.
  CY big = Yen(12345678901LL);
  e.SetText(&big, 0, Yen(0), Yen(99999), 0, 0, 0);
  EXPECT_NE(WmTestDriver::Text(e.m_hWnd).find('*'), std::string::npos);

  // 3-D border: the frame sits around where a flat edit would be.
  CEditNum d;
  ASSERT_TRUE(d.Init3D(&host, &host, 101, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0, 0));
  d.MoveWindow(10, 10, 80, 20);
  RECT r;
  d.GetWindowRect(&r);
  POINT p{r.left, r.top};
  host.ScreenToClient(&p);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 7);
  EXPECT_EQ(r.right - r.left, 84);
  EXPECT_EQ(r.bottom - r.top, 26);
}

TEST_F(EditTest, NumericChangeRepeatsUntilTakenAndKeysCommitFirst) {
  short keys[] = {VK_F12};
  CEditNum e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 1424, 1425, keys, 1, 0, 0, 0, 0, 0));
  e.ShowWindow(SW_SHOW);
  LONG v = 5;
  e.SetText(&v, LONG(0), LONG(100));
  Enter(e, "7");
  Enter(e, "7");
  EXPECT_EQ(host.Count(1425), 2);
  EXPECT_EQ(e.GetData(), 1);  // taken by the owner: the repeats stop
  host.log.clear();
  Enter(e, "7");
  EXPECT_EQ(host.Count(1425), 0);

  e.SetFocus();
  e.SetWindowText("42");
  drv.Key(VK_F12);
  EXPECT_EQ(v, 42);
  ASSERT_EQ(host.Count(1424), 1);
  EXPECT_EQ(host.log.back().wParam, 0x7Bu);
}

TEST_F(EditTest, TextEditCommitsAtMost128BytesWithoutHalfACharacter) {
  CEditStr e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 0, 1425, nullptr, 0, 0, 0, 0, 0, 0));
  e.ShowWindow(SW_SHOW);
  char buf[200] = "元";
  e.SetText(buf);
  std::string text(127, 'a');
  text += "漢";  // the character would end at byte 129
  Enter(e, text.c_str());
  EXPECT_EQ(std::string(buf), std::string(127, 'a'));
  EXPECT_EQ(host.Count(1425), 1);
  EXPECT_EQ(e.GetData(), 1);
}

TEST_F(EditTest, TimeEditEmptyIsNoValue) {
  CEditTime e;
  ASSERT_TRUE(e.Init(&host, &host, 100, nullptr, 0, 1425, nullptr, 0, 0, 0, 1, 0, 0, 0, 0));
  e.ShowWindow(SW_SHOW);
  LONG v = -1;
  e.SetText(&v, LONG(0), LONG(744 * 6000), 0);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "");
  Enter(e, "1:30");
  EXPECT_EQ(v, 9000);
  e.SetText(&v, LONG(0), LONG(744 * 6000), 0);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd).find(':'), std::string::npos);  // colon 0 shows no colon
  EXPECT_NE(WmTestDriver::Text(e.m_hWnd).find("130"), std::string::npos);
  Enter(e, "");
  EXPECT_EQ(v, -1);
}

// ---- dialog edits ----------------------------------------------------------------------

const char8_t kEditsRc[] = u8R"(
300 DIALOGEX 0, 0, 200, 80
STYLE DS_SETFONT | WS_POPUP | WS_VISIBLE
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  EDITTEXT 1301, 5, 5, 80, 12
  EDITTEXT 1302, 5, 20, 80, 12
  EDITTEXT 1303, 5, 35, 80, 12
  COMBOBOX 1304, 5, 50, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL
END
)";

StKGENINFO EditsEra(int no, int y, int m, int d, const char* name, const char* letter) {
  StKGENINFO e{};
  e.GengoNo = no;
  DATE start = 0;  // the record is packed: the date goes through an aligned local
  wp::PartsToDate(y, m, d, 0, 0, 0, &start);
  e.KaishiDate = start;
  std::strncpy(e.GengoName, name, sizeof e.GengoName - 1);
  std::strncpy(e.Ryakugo, letter, sizeof e.Ryakugo - 1);
  return e;
}

class DialogEditTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    static HINSTANCE m = dlgtest::CompileModule("WLIBEDITS", reinterpret_cast<const char*>(kEditsRc));
    dlg.notifySelf = dlg.notifyOwner = 0;
    ASSERT_TRUE(dlg.Open(m, 300, &host));
    ASSERT_EQ(dlg.initResult, TRUE);
    drv.Pump();
  }
  void TearDown() override {
    dlg.DestroyWindow();
    EditTest::TearDown();
  }
  dlgtest::SbDialog dlg;
};

TEST_F(DialogEditTest, NameEditFeedsItsReadingAsHalfWidthKatakana) {
  ASSERT_TRUE(dlg.sb.SetFep(1301, 1302, 3, 4, 0, 0));
  ::SendMessage(dlg.Item(1302), EM_LIMITTEXT, 10, 0);
  ::SetFocus(dlg.Item(1303));
  ::SetFocus(dlg.Item(1301));
  drv.Pump();
  ASSERT_TRUE(wp::ImeIsOpen(dlg.Item(1301)));
  ASSERT_TRUE(wp::ImeCompose("やまだ", "ヤマダ"));
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1302)), "ﾔﾏﾀﾞ");
  ASSERT_TRUE(wp::ImeConfirm("山田", "ヤマダ"));
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1301)), "山田");
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1302)), "ﾔﾏﾀﾞ");
  // A cancelled composition puts the reading back.
  ASSERT_TRUE(wp::ImeCompose("たろう", "タロウ"));
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1302)), "ﾔﾏﾀﾞﾀﾛｳ");
  ASSERT_TRUE(wp::ImeCancel());
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1302)), "ﾔﾏﾀﾞ");
  // The reading field's limit: 8 bytes held, 2 more fit.
  ::SetWindowText(dlg.Item(1302), "12345678");
  ASSERT_TRUE(wp::ImeConfirm("太郎", "タロウ"));
  EXPECT_EQ(WmTestDriver::Text(dlg.Item(1302)), "12345678ﾀﾛ");
  // An edit without an input-method mode always has it closed.
  ::SetFocus(dlg.Item(1303));
  drv.Pump();
  EXPECT_FALSE(wp::ImeIsOpen(dlg.Item(1303)));
  // Only an enabled edit can take a reading.
  EXPECT_FALSE(dlg.sb.SetFep(1301, 1304, 3, 4, 0, 0));
  EXPECT_FALSE(dlg.sb.SetFep(1304, 0, 3, 4, 0, 0));
}

TEST_F(DialogEditTest, PayPeriodListNamesEachMonthByItsEra) {
  std::vector<StKGENINFO> eras = {EditsEra(1, 1868, 9, 8, "明治", "M"), EditsEra(2, 1912, 7, 30, "大正", "T"),
                                  EditsEra(3, 1926, 12, 25, "昭和", "S"), EditsEra(4, 1989, 1, 8, "平成", "H"),
                                  EditsEra(5, 2019, 5, 1, "令和", "R")};
  CConvYmd::InstallGengoList(eras.data(), static_cast<long>(eras.size()));
  auto* combo = static_cast<CComboSub*>(dlg.sb.GetSubObject(3));
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->MakePayTermList(0, 201904, 201906, 0, 201905, nullptr));
  ASSERT_EQ(combo->GetCount(), 3);
  CString t0, t2;
  combo->GetLBText(0, t0);
  combo->GetLBText(2, t2);
  EXPECT_EQ(std::string(t0.GetString()).rfind("令和", 0), 0u) << t0.GetString();
  EXPECT_EQ(std::string(t2.GetString()).rfind("平成", 0), 0u) << t2.GetString();
  EXPECT_NE(std::string(t0.GetString()).find("6月"), std::string::npos);
  EXPECT_EQ(std::string(t0.GetString()).find("日"), std::string::npos);
  EXPECT_EQ(combo->GetCurSel(), 1);
  long ym = 0;
  ASSERT_TRUE(combo->GetPayTermCurYM(&ym));
  EXPECT_EQ(ym, 201905);
  // A month not in the list selects the first entry; refused arguments.
  combo->ReleasePayTermList();
  ASSERT_TRUE(combo->MakePayTermList(1, 201901, 201903, 1, 202001, const_cast<char*>("分")));
  EXPECT_EQ(combo->GetCurSel(), 0);
  combo->GetLBText(0, t0);
  EXPECT_NE(std::string(t0.GetString()).find("分"), std::string::npos);
  EXPECT_FALSE(combo->MakePayTermList(0, 201906, 201904, 0, 0, nullptr));
  EXPECT_FALSE(combo->MakePayTermList(2, 201901, 201904, 0, 0, nullptr));
  combo->ReleasePayTermList();
  EXPECT_FALSE(combo->GetPayTermCurYM(&ym));
  // Years: 2019 is named by the era in force on 31 December.
  ASSERT_TRUE(combo->MakePayTermYearList(0, 2018, 2020, 1, 2019, nullptr));
  combo->GetLBText(1, t0);
  EXPECT_EQ(std::string(t0.GetString()).rfind("令和", 0), 0u) << t0.GetString();
  long y = 0;
  ASSERT_TRUE(combo->GetPayTermCurYear(&y));
  EXPECT_EQ(y, 2019);
}

}  // namespace
