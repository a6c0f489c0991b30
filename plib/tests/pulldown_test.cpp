// Pull-downs on a fixture company: every list kind's rows and read-back,
// the first-row and add-new flags, kind 2 with skipped records, failed
// reads, the keys of both combos, the dialog base's by-id operations and
// the employee list box.
#include <cstring>

#include <plib/listboxsub.h>
#include <plib/pulldown.h>
#include <win/cstring.h>
#include <win/globalmem.h>

#include "plib_fixture.h"

namespace {

using plibtest::Company;
using plibtest::PullDialog;
using plibtest::U8;

// Fills combo boxes and a list box from a company database made for each test, then compares the
// rows seen through window messages with what the dialog's own calls return. The fixture prepares
// things in a fixed order: SetUp opens a company with empty masters, Masters or direct SQL adds
// records, and OpenDialog creates the dialog over a reader before a list is filled. Other tests
// send keys to the controls and watch the messages that reach the owner, or drop a table to make a
// read fail.
const char kRc[] = R"(
300 DIALOGEX 0, 0, 260, 160
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE
CAPTION "pull"
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  COMBOBOX 2001, 5, 5, 150, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP
  COMBOBOX 2002, 5, 22, 150, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP
  COMBOBOX 2004, 5, 39, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
  EDITTEXT 2005, 5, 56, 60, 12
  LISTBOX 2003, 5, 72, 150, 60, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP
  DEFPUSHBUTTON "OK", 1, 160, 140, 40, 14
END

301 DIALOGEX 0, 0, 100, 40
STYLE WS_POPUP | WS_VISIBLE
BEGIN
  EDITTEXT 1001, 5, 5, 50, 12
  EDITTEXT 25000, 5, 20, 50, 12
END
)";

// Shares one company and at most one open dialog between the helpers. Rows, Sel and Data all work
// on the dialog last made by OpenDialog, so they need that call first.
class PullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plibtest::App();
    wp::InitControls();
    // The script is compiled once per process and the module is shared by the tests, while the
    // company is new for each of them.
    static HINSTANCE m = plibtest::CompileModule("PLIBPULL", kRc);
    module = m;
    // A fatal failure inside Open returns only from Open, but GoogleTest then skips the test body
    // because it happened during SetUp.
    co.Open();
  }
  // The dialog was given the company's reader, so it goes while the company still exists.
  void TearDown() override { dlg.reset(); }
  PullDialog* OpenDialog(void* reader) {
    // A second call destroys the earlier dialog, so pointers returned before it are no longer
    // valid.
    dlg = std::make_unique<PullDialog>(reader);
    EXPECT_TRUE(dlg->Open(module, 300));
    // initResult starts at -1, so TRUE also proves that OnInitDialog ran.
    EXPECT_EQ(dlg->initResult, TRUE);
    return dlg.get();
  }
  std::vector<std::string> Rows(int id) {
    std::vector<std::string> r;
    HWND h = dlg->Item(id);
    int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // CB_GETLBTEXT takes no buffer size, so a row must stay below 256 bytes. The name layout
      // takes 40 + 1 + 10 = 51.
      char buf[256] = {};
      ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      r.push_back(buf);
    }
    return r;
  }
  int Sel(int id) { return static_cast<int>(::SendMessage(dlg->Item(id), CB_GETCURSEL, 0, 0)); }
  std::string Data(int id, int option = 0, int length = 64) {
    char buf[128];
    // With the buffer full of x, a missing terminator shows up as trailing x characters in the
    // result. The length passed must not exceed the 128 bytes of the buffer.
    std::memset(buf, 'x', sizeof buf);
    // The add-new row returns -1 here, so Data suits only the other rows.
    EXPECT_EQ(dlg->GetCurData(id, buf, length, option), 0);
    return std::string(buf, strnlen(buf, static_cast<size_t>(length)));
  }
  void Masters() {
    // The rows below stand alone: a new company's standard definitions and
    // bank master go first.
    wmgen::Rows rows;
    rows.Replace<StIMDTINFO>().Replace<StHISTINFO>().Replace<StSGRPINFO>().Replace<StSSTDINFO>();
    rows.Replace<StSITNINFO>().Replace<StBANKINFO>();
    rows.Add(wmgen::Bank(5, "みずなみ銀行", "")).Add(wmgen::Bank(9, "さくら銀行", ""));
    // Branch 101 is added before 7 but expected after it, so the list order cannot simply follow
    // the order of adding.
    rows.Add(wmgen::Branch(5, 101, "本店", "")).Add(wmgen::Branch(5, 7, "駅前", ""));
    StAREAINFO area{};
    area.KenCode = 13, area.AreaCode = 131016;
    wmgen::Text(area.ShityosonName, "千代田区");
    rows.Add(area);
    // The print name differs from the plain name so that kind 4, which shows the former, can be
    // told from kind 5, which shows the latter with an indent.
    for (const auto& [chu, code, name, print] :
         {std::tuple{0, 100, "総務部", "総務部（本社）"}, std::tuple{2, 110, "人事課", "人事課（本社）"}}) {
      StBUMNINFO d = wmgen::Department(1, chu, 0, code, name);
      wmgen::Text(d.DeptPrintName, print);
      rows.Add(d);
    }
    // Item 1014 serves three kinds: 6 and 39 list it as positions, and 32 reaches it through
    // code1. Items 34 and 50 have other row layouts under kind 32.
    for (const auto& [item, sub, name] : {std::tuple{1014, 3, "課長"}, std::tuple{1014, 12, "部長"},
                                          std::tuple{34, 2, "資格"}, std::tuple{50, 8, "区分"}}) {
      StIMDTINFO c{};
      c.ItemID = item, c.SubID = sub;
      wmgen::Text(c.DetailName, name);
      rows.Add(c);
    }
    rows.Add(wmgen::Coded(&StPCNTINFO::GroupId, 2, &StPCNTINFO::GroupName, "月給"));
    rows.Add(wmgen::Coded(&StSGRPINFO::GroupID, 4, &StSGRPINFO::GroupName, "本社勤務"));
    // The standard in group 5 must stay out of the list when kind 31 asks for group 4.
    for (const auto& [group, id, name] : {std::tuple{4, 2, "日勤"}, std::tuple{5, 1, "夜勤"}}) {
      StSSTDINFO st = wmgen::Coded(&StSSTDINFO::StdID, id, &StSSTDINFO::StdName, name);
      st.GroupID = group;
      rows.Add(st);
    }
    rows.Add(wmgen::Coded(&StHISTINFO::HistoryID, 1010, &StHISTINFO::HistoryName, "異動"));
    rows.Add(wmgen::Coded(&StWKCLINFO::ClassID, 8, &StWKCLINFO::ClassName, "開発"));
    rows.Add(wmgen::Coded(&StWKDTINFO::DetailID, 9, &StWKDTINFO::DetailName, "設計"));
    rows.Add(wmgen::Coded(&StRESNINFO::ReasonID, 6, &StRESNINFO::ReasonName, "有給"));
    std::string error;
    ASSERT_EQ(rows.Write(co.Srv(), &error), 0) << error;
  }

  HINSTANCE module = nullptr;
  Company co;
  // Declared after the company, so it is also destroyed before it.
  std::unique_ptr<PullDialog> dlg;
};

}  // namespace

// All kinds go through the same combo one after another, so each fill must also remove the rows of
// the one before.
TEST_F(PullTest, EveryKindShowsItsRowsAndReadsBack) {
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  struct Case {
    const char* what;
    short kind;
    // For branches, municipalities, standards and item kinds, code1 names the parent and code2 the
    // row to select. For the other kinds code1 is itself the row to select.
    unsigned long code1, code2;
    unsigned short flags;
    std::vector<std::string> rows;  // blanks folded, tabs as '|'
    int selected;
    int code;
    std::string text;  // trimmed
  } cases[] = {
      {"banks", 0, 9, 0, 0, {"みずなみ銀行|5", "さくら銀行|9"}, 1, 9, "さくら銀行"},
      {"banks code first", 0, 5, 0, 0x20, {"0005 みずなみ銀行", "0009 さくら銀行"}, 0, 5, "みずなみ銀行"},
      {"branches", 1, 5, 101, 0, {"駅前|7", "本店|101"}, 1, 101, "本店"},
      {"branches code first", 1, 5, 7, 0x20, {"007 駅前", "101 本店"}, 0, 7, "駅前"},
      {"municipalities", 3, 13, 131016, 0, {"千代田区|131016"}, 0, 131016, "千代田区"},
      {"departments", 4, 110, 0, 0, {"総務部（本社）|100", "人事課（本社）|110"}, 1, 110, "人事課（本社）"},
      {"departments indented", 5, 110, 0, 0, {"総務部|100", "　人事課|110"}, 1, 110, "　人事課"},
      {"positions", 6, 12, 0, 0x01, {"全社", "課長|3", "部長|12"}, 2, 12, "部長"},
      {"pay groups", 11, 2, 0, 0, {"月給|2"}, 0, 2, "月給"},
      {"work groups", 30, 4, 0, 0, {"本社勤務|4"}, 0, 4, "本社勤務"},
      {"standards", 31, 4, 2, 0, {"日勤|2"}, 0, 2, "日勤"},
      {"item kind 1014", 32, 1014, 12, 0, {"0003|課長", "0012|部長"}, 1, 12, "部長"},
      {"item kind 1014 name first", 32, 1014, 3, 0x40, {"課長|3", "部長|12"}, 0, 3, "課長"},
      {"item kind 34", 32, 34, 2, 0, {"資格|2"}, 0, 2, "資格"},
      {"other item kind", 32, 50, 8, 0, {"008|区分"}, 0, 8, "区分"},
      {"history items", 35, 1010, 0, 0, {"異動|1010"}, 0, 1010, "異動"},
      {"work classes", 36, 8, 0, 0, {"開発|8"}, 0, 8, "開発"},
      {"work details", 37, 9, 0, 0, {"設計|9"}, 0, 9, "設計"},
      {"reasons", 38, 6, 0, 0, {"有給|6"}, 0, 6, "有給"},
      {"positions by name", 39, 3, 0, 0, {"課長|3", "部長|12"}, 0, 3, "課長"},
  };
  // Makes padded rows readable: the name, its blanks, a tab, nine blanks and 5 become "name |5" in
  // the first loop, and the second loop drops the blank before the bar. Working byte by byte is
  // possible because blank and tab are never the second byte of a CP932 character. The full-width
  // indent of kind 5 is kept for the same reason.
  auto fold = [](std::string s) {
    std::string o;
    for (char c : s) {
      if (c == '\t') c = '|';
      if (c == ' ' && !o.empty() && (o.back() == ' ' || o.back() == '|')) continue;
      o += c;
    }
    while (!o.empty() && o.back() == ' ') o.pop_back();
    std::string r;
    for (size_t i = 0; i < o.size(); ++i)
      if (!(o[i] == ' ' && i + 1 < o.size() && o[i + 1] == '|')) r += o[i];
    return r;
  };
  // Only trailing padding goes; the leading full-width blank of an indented department is part of
  // the expected text.
  auto trim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_EQ(d->PullMakeList(2001, k.kind, k.code1, k.code2, k.flags), 0) << Company::Detail();
    std::vector<std::string> rows;
    for (const std::string& r : Rows(2001)) rows.push_back(fold(r));
    EXPECT_EQ(rows, k.rows);
    // EXPECT_EQ takes its arguments by reference; the unary plus hands it a temporary value
    // instead of the member itself.
    EXPECT_EQ(Sel(2001), +k.selected);
    EXPECT_EQ(d->GetCurCode(2001), +k.code);
    if (k.code != -1) {
      EXPECT_EQ(trim(Data(2001)), k.text);
    }
    // Selecting by the code read back finds the same row.
    ::SendMessage(d->Item(2001), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The selection was cleared just before, so the right row can only come from this call, which
    // returns 1 on a pull-down.
    EXPECT_EQ(d->SetCurCode(2001, k.code), 1);
    EXPECT_EQ(Sel(2001), +k.selected);
  }
}

TEST_F(PullTest, UnknownKindHasNoMasterRows) {
  PullDialog* d = OpenDialog(co.reader.get());
  // 0x02 puts 指定なし first and 0x10 puts <新規追加> last. An unknown kind is no error: it returns 0 and
  // still gets both rows.
  ASSERT_EQ(d->PullMakeList(2001, 99, 0, 0, 0x10 | 0x02), 0);
  EXPECT_EQ(Rows(2001), (std::vector<std::string>{"指定なし", "<新規追加>"}));
  EXPECT_EQ(Sel(2001), 0);
  EXPECT_EQ(d->GetCurCode(2001), 0);
  d->SetCurCode(2001, -1);
  EXPECT_EQ(Sel(2001), 1);
  EXPECT_EQ(d->GetCurCode(2001), -1);
}

TEST_F(PullTest, RowLayoutsAndTextWidths) {
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  ASSERT_EQ(d->PullMakeList(2001, 0, 5, 0, 0), 0);
  std::vector<std::string> rows = Rows(2001);
  // name padded to 40 bytes, a tab, the code right-aligned in 10
  CString want;
  // The widths count bytes: six double-byte characters take 12, 28 blanks follow, the tab stands
  // at column 40 and the code field begins at column 41.
  want.Format("%-40s\t%10d", "みずなみ銀行", 5);
  EXPECT_EQ(rows[0], want.GetString());
  // The current text is 30 bytes from column 0, padding kept, and never
  // more than the buffer.
  EXPECT_EQ(Data(2001), want.Left(30).GetString());
  // Three double-byte characters fill all six bytes, leaving no terminator within the length. The
  // strnlen in Data ends the string.
  EXPECT_EQ(Data(2001, 0, 6), "みずな");

  ASSERT_EQ(d->PullMakeList(2001, 5, 110, 0, 0), 0);
  EXPECT_EQ(d->GetCurCode(2001), 110);  // read at column 41 past the indent
  // Option 1: the department's short name from the reader.
  EXPECT_EQ(Data(2001, 1), "人事課（本社）");
}

TEST_F(PullTest, FirstRowsAndTheAddNewRow) {
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  // When two flags meet, one first row appears, not two: both 0x08 and 0x02 win over 0x01.
  struct Case {
    unsigned short flags;
    const char* first;
  } cases[] = {{0x01, "全社"}, {0x02, "指定なし"}, {0x04, ""}, {0x08, "未設定"}, {0x01 | 0x08, "未設定"},
               {0x01 | 0x02, "指定なし"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    ASSERT_EQ(d->PullMakeList(2001, 11, 77, 0, k.flags), 0);  // no group 77: the first row stays selected
    std::vector<std::string> rows = Rows(2001);
    // One row for the flag and one for the single pay group, 月給.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], k.first);
    EXPECT_EQ(Sel(2001), 0);
    EXPECT_EQ(d->GetCurCode(2001), 0);
    // What reads back is what the row shows.
    EXPECT_EQ(Data(2001), k.first);
  }

  // The add-new row reads back as -1 and is selected by -1.
  ASSERT_EQ(d->PullMakeList(2001, 11, 2, 0, 0x10), 0);
  EXPECT_EQ(Rows(2001).back(), "<新規追加>");
  // Without a first-row flag, index 0 is the pay group itself and the add-new row follows at index
  // 1.
  EXPECT_EQ(Sel(2001), 0);
  d->SetCurCode(2001, -1);
  EXPECT_EQ(Sel(2001), 1);
  EXPECT_EQ(d->GetCurCode(2001), -1);
  char buf[8] = "abc";
  EXPECT_EQ(d->GetCurData(2001, buf, sizeof buf, 0), -1);
  EXPECT_STREQ(buf, "abc");  // nothing copied
  // No selection with the add-new row is -1 too, without it 0.
  ::SendMessage(d->Item(2001), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(d->GetCurCode(2001), -1);
  ASSERT_EQ(d->PullMakeList(2001, 11, 77, 0, 0), 0);
  // No first row and no group 77 leaves nothing to select.
  EXPECT_EQ(Sel(2001), -1);
  EXPECT_EQ(d->GetCurCode(2001), 0);
  // An unknown code with a first row selects the first row; code 0 too.
  ASSERT_EQ(d->PullMakeList(2001, 11, 2, 0, 0x02), 0);
  d->SetCurCode(2001, 555);
  EXPECT_EQ(Sel(2001), 0);
  d->SetCurCode(2001, 2);
  EXPECT_EQ(Sel(2001), 1);
  d->SetCurCode(2001, 0);
  EXPECT_EQ(Sel(2001), 0);

  // Grade and area lists never get the add-new row.
  ASSERT_EQ(d->PullMakeList(2001, 2, 0, 0, 0x10), 0);
  for (const std::string& r : Rows(2001)) EXPECT_NE(r, "<新規追加>");
  // An empty master with both: only the first row and the add-new row.
  ASSERT_EQ(d->PullMakeList(2001, 38, 0, 0, 0x10 | 0x04), 0);
  // The fill before this had a record to show. Emptying the table in between proves that the next
  // fill reads it again and keeps no old row.
  co.Srv()->Execute("DELETE FROM RESNT");
  ASSERT_EQ(d->PullMakeList(2001, 38, 0, 0, 0x10 | 0x04), 0);
  EXPECT_EQ(Rows(2001), (std::vector<std::string>{"", "<新規追加>"}));
}

TEST_F(PullTest, AreaListSelectsTheShownRowPastSkippedRecords) {
  co.Mng()->Execute("DELETE FROM KAREAT");
  // The records with 0 in the sixth column are skipped. The third column is the key that code1
  // selects by, the sixth is the code read back.
  co.Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 1, NULL, NULL, 0, 'なし')");
  co.Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 2, NULL, NULL, 0, 'なし2')");
  co.Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 3, NULL, NULL, 13, '東京都')");
  co.Mng()->Execute("INSERT INTO KAREAT VALUES(NULL, NULL, 4, NULL, NULL, 27, '大阪府')");
  PullDialog* d = OpenDialog(co.reader.get());
  // Key 4 is the fourth record but the second shown row. Its index is therefore 1 without a first
  // row and 2 with one; counting records instead of shown rows would give 3.
  for (unsigned short flags : {0, 0x01}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(d->PullMakeList(2001, 2, 4, 0, flags), 0);
    std::vector<std::string> rows = Rows(2001);
    ASSERT_EQ(rows.size(), flags ? 3u : 2u);
    // The row of list key 4 is the one shown as 大阪府.
    int sel = Sel(2001);
    ASSERT_GE(sel, 0);
    // Six bytes are the three double-byte characters of the name; the padding after them is not
    // compared.
    EXPECT_EQ(rows[static_cast<size_t>(sel)].substr(0, 6), "大阪府");
    EXPECT_EQ(d->GetCurCode(2001), 27);
  }
}

TEST_F(PullTest, GradeRowsUseRangeAndOpenForms) {
  co.Mng()->Execute("DELETE FROM RKETT");
  const char* ins =
      "INSERT INTO RKETT (RKETT_StartYMD, RKETT_EndYMD, RKETT_No, RKETT_Tokyu, RKETT_HyojunKin, RKETT_KagenKin, "
      "RKETT_JogenKin) VALUES('2024-03-01 00:00:00', NULL, %d, %d, %d, %d, %d)";
  // Each entry holds grade, standard amount, lower bound and upper bound. An upper bound of 0
  // selects the open form with 以上, while a lower bound of 0 is printed as 0.
  int rows[][4] = {{1, 58000, 0, 63000}, {2, 68000, 63000, 73000}, {3, 78000, 73000, 0}};
  for (int i = 0; i < 3; ++i) {
    char sql[400];
    std::snprintf(sql, sizeof sql, ins, i + 1, rows[i][0], rows[i][1], rows[i][2], rows[i][3]);
    co.Mng()->Execute(sql);
  }
  PullDialog* d = OpenDialog(co.reader.get());
  // For kind 7 code1 is the grade to select and code2 the date as YYYYMMDD, which must not lie
  // before the table's start on 2024-03-01.
  ASSERT_EQ(d->PullMakeList(2001, 7, 2, 20240401, 0x10), 0) << Company::Detail();
  std::vector<std::string> r = Rows(2001);
  ASSERT_EQ(r.size(), 3u);  // no add-new row
  CString a, b, c;
  a.Format("%4d  %10s～%10s未満  %10s", 1, "0", "63,000", "58,000");
  b.Format("%4d  %10s～%10s未満  %10s", 2, "63,000", "73,000", "68,000");
  // The blanks after 以上 take the place of the upper bound, so the last amount stays in its column.
  c.Format("%4d  %10s以上              %10s", 3, "73,000", "78,000");
  EXPECT_EQ(r[0], a.GetString());
  EXPECT_EQ(r[1], b.GetString());
  EXPECT_EQ(r[2], c.GetString());
  EXPECT_EQ(Sel(2001), 1);
  EXPECT_EQ(d->GetCurCode(2001), 2);
  EXPECT_EQ(Data(2001), "");  // grade rows hand back no text
  // Before the table is in force: an empty list.
  ASSERT_EQ(d->PullMakeList(2001, 7, 2, 20230101, 0), 0);
  EXPECT_TRUE(Rows(2001).empty());
}

TEST_F(PullTest, FailedReadsAndMissingReader) {
  {
    PullDialog* d = OpenDialog(nullptr);
    // Without a reader the fill stops before it adds even the flagged first row. A read that fails
    // later, as with the dropped table below, leaves that row in place.
    EXPECT_EQ(d->PullMakeList(2001, 0, 0, 0, 0x01), -10007);
    EXPECT_TRUE(Rows(2001).empty());
    CString none;
    EXPECT_EQ(d->ListBoxMakeList(2003, 20, 0, 0, none, none, 0, 0, 0, 0), -10007);
  }
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  co.Srv()->Execute("DROP TABLE RESNT");
  // Counted right before the failing fill, so an equal count afterwards shows that the fill left
  // no global memory block behind.
  size_t blocks = wp::GlobalBlockCount();
  EXPECT_EQ(d->PullMakeList(2001, 38, 0, 0, 0x08 | 0x10), -10100);
  EXPECT_EQ(Rows(2001), (std::vector<std::string>{"未設定"}));  // the first row only, no add-new row
  EXPECT_EQ(Sel(2001), 0);
  EXPECT_EQ(wp::GlobalBlockCount(), blocks);
}

TEST_F(PullTest, ByIdOperationsActOnlyOnTheirControlType) {
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  EXPECT_EQ(d->PullMakeList(2001, 11, 2, 0, 0), 0);
  EXPECT_EQ(d->GetCurCode(2001), 2);
  // A plain combo is not a pull-down; an edit is neither list.
  EXPECT_EQ(d->PullMakeList(2004, 11, 2, 0, 0), 0);
  // The fill returned 0 although it did nothing, so the return value does not tell a caller
  // whether the control was a pull-down; the row count does.
  EXPECT_EQ(::SendMessage(d->Item(2004), CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(d->GetCurCode(2004), 0);
  // On a pull-down this returns 1, as the test of all kinds checks.
  EXPECT_EQ(d->SetCurCode(2004, 2), 0);
  char buf[8] = "keep";
  EXPECT_EQ(d->GetCurData(2004, buf, sizeof buf, 0), 0);
  EXPECT_STREQ(buf, "keep");
  EXPECT_EQ(d->GetListBoxObject(2005), nullptr);
  EXPECT_NE(d->GetListBoxObject(2003), nullptr);
  // No control in the template has this id, and the answer is the same 0 as for a control of the
  // wrong type.
  EXPECT_EQ(d->GetCurCode(9999), 0);
  EXPECT_EQ(d->MakeSpin(2005, 0, 0), 0);
}

TEST_F(PullTest, TemplateWithAnEditAbove25000CannotBeInitialised) {
  // OpenDialog is bypassed because it expects the initialisation to succeed. The edit in template
  // 301 has the id 25000 itself, not a higher one.
  dlg = std::make_unique<PullDialog>(co.reader.get());
  dlg->Open(module, 301);
  EXPECT_EQ(dlg->initResult, FALSE);
}

TEST_F(PullTest, KeysOfTheDialogPullDown) {
  Masters();
  PullDialog* d = OpenDialog(co.reader.get());
  WmTestDriver drv;
  ASSERT_EQ(d->PullMakeList(2001, 0, 5, 0, 0), 0);
  ::SetFocus(d->Item(2001));
  drv.Pump();
  // Typing never changes the selection.
  drv.Type("9");
  drv.Pump();
  EXPECT_EQ(Sel(2001), 0);
  // Right on the closed list moves to the next control.
  drv.Key(VK_RIGHT);
  drv.Pump();
  EXPECT_EQ(WmTestDriver::Focus(), d->Item(2002));
  drv.Key(VK_LEFT);
  drv.Pump();
  EXPECT_EQ(WmTestDriver::Focus(), d->Item(2001));
  // F-keys go to the dialog's function-key message.
  d->log.clear();
  drv.Key(VK_F5);
  drv.Pump();
  EXPECT_EQ(d->Count(1204), 1);

  // With the cancel flag set: moving through the open list sends no close
  // message, and Esc sends 1215 first and closes the list.
  auto* pull = static_cast<CPullComboSub*>(d->GetSubObject(0));
  pull->SetCancel(1);
  drv.Key(VK_SPACE);
  drv.Pump();
  // The list must really be open, since the arrow and Esc checks that follow are about an open
  // list.
  ASSERT_TRUE(::SendMessage(d->Item(2001), CB_GETDROPPEDSTATE, 0, 0));
  d->log.clear();
  drv.Key(VK_DOWN);
  drv.Pump();
  EXPECT_EQ(Sel(2001), 1);
  EXPECT_EQ(d->Count(1214), 0);
  drv.Key(VK_ESCAPE);
  drv.Pump();
  // Calling front on an empty vector is undefined, so an empty log has to end the test here.
  ASSERT_FALSE(d->log.empty());
  EXPECT_EQ(d->log.front().msg, 1215u);
  EXPECT_EQ(d->log.front().wParam, 2001u);
  EXPECT_FALSE(::SendMessage(d->Item(2001), CB_GETDROPPEDSTATE, 0, 0));
  // Without it a change of selection closes through the dialog's message.
  pull->SetCancel(0);
  d->log.clear();
  drv.Key(VK_SPACE);
  drv.Pump();
  ASSERT_TRUE(::SendMessage(d->Item(2001), CB_GETDROPPEDSTATE, 0, 0));
  // Read now instead of assuming which row Esc left selected. Two banks are listed, so Up from row
  // 1 or Down from row 0 is sure to change the selection.
  int before = Sel(2001);
  drv.Key(before > 0 ? VK_UP : VK_DOWN);
  drv.Pump();
  EXPECT_NE(Sel(2001), before);
  EXPECT_GE(d->Count(1214), 1);
}

TEST_F(PullTest, StandalonePullDownReportsKeys) {
  Masters();
  plibtest::App();
  // Stands in for a plain owner window and records the messages the pull-down sends. WM_USER is
  // 1024, so 1500 to 1502 fall inside the recorded range, and each message still goes on to CWnd.
  struct Owner : public CWnd {
    std::vector<std::pair<UINT, WPARAM>> got;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m >= WM_USER && m < 0x8000) got.push_back({m, w});
      return CWnd::WindowProc(m, w, l);
    }
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                             nullptr));
  HWND combo = ::CreateWindowEx(0, "COMBOBOX", "",
                                WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 5, 5,
                                200, 150, owner.m_hWnd, reinterpret_cast<HMENU>(77), nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  // On the closed list these are the keys reported through message 1500. Up is not among them.
  short keys[] = {VK_RETURN, VK_TAB, VK_DOWN};
  CPullDown pd(co.reader.get());
  ASSERT_EQ(pd.PullInit(combo, &owner, nullptr, 1500, keys, 3, 1501, 1502), 1);
  // The rows are 全社 and 月給, with group 2 selected at index 1.
  ASSERT_EQ(pd.PullMakeList(11, 2, 0, 0x01), 0);
  EXPECT_EQ(pd.GetCurCode(), 2u);
  WmTestDriver drv;
  ::SetFocus(combo);
  drv.Pump();
  // Space opens; Down inside the open list moves, it is not reported.
  drv.Key(VK_SPACE);
  drv.Pump();
  ASSERT_TRUE(pd.GetDroppedState());
  // Moves from 月給 to 全社, which is why the code read after Enter is 0 and no longer 2.
  drv.Key(VK_UP);
  drv.Pump();
  EXPECT_TRUE(owner.got.empty());
  // Enter: the list closes, 1500 arrives with 13, and the code is the row
  // selected when Enter was pressed.
  drv.Key(VK_RETURN);
  drv.Pump();
  EXPECT_FALSE(pd.GetDroppedState());
  ASSERT_EQ(owner.got.size(), 1u);
  EXPECT_EQ(owner.got[0], std::make_pair(1500u, static_cast<WPARAM>(VK_RETURN)));
  EXPECT_EQ(pd.GetCurCode(), 0u);
  // Down on the closed list is a notify key; Shift released sends 1501.
  owner.got.clear();
  drv.Key(VK_DOWN);
  drv.KeyDown(VK_SHIFT);
  drv.KeyUp(VK_SHIFT);
  drv.Pump();
  // Exactly two messages, in the order of the keys: Down as 1500, then the release of Shift as
  // 1501.
  ASSERT_EQ(owner.got.size(), 2u);
  EXPECT_EQ(owner.got[0], std::make_pair(1500u, static_cast<WPARAM>(VK_DOWN)));
  EXPECT_EQ(owner.got[1].first, 1501u);
  // F-keys are ignored.
  owner.got.clear();
  drv.Key(VK_F3);
  drv.Pump();
  EXPECT_TRUE(owner.got.empty());
  // The combo was created by the test and only subclassed by pd, so it is released before the
  // window is destroyed.
  pd.UnsubclassWindow();
  ::DestroyWindow(combo);
}

TEST_F(PullTest, EmployeeListBox) {
  // The apostrophe must survive being written to the database, the third name is 28 bytes long
  // against a 20-byte column, and employee 5 belongs to another group and must not appear in the
  // first fill.
  struct Emp {
    int id, group;
    const char* name;
  } emps[] = {{42, 1, "佐藤一郎"}, {7, 1, "O'Hara"}, {900001, 1, "とても長い名前の社員さんです"}, {5, 2, "別"}};
  wmgen::Rows staff;
  for (const Emp& e : emps) {
    StSHEDINFO m = wmgen::Employee(e.id, e.name);
    m.GroupID = e.group;
    staff.Add(m);
  }
  std::string error;
  ASSERT_EQ(staff.Write(co.Srv(), &error), 0) << error;
  PullDialog* d = OpenDialog(co.reader.get());
  auto* list = static_cast<CListBoxsub*>(d->GetListBoxObject(2003));
  ASSERT_NE(list, nullptr);
  CString from, to;
  // The fourth argument picks the group: 1 gives three employees, 2 gives one.
  ASSERT_EQ(d->ListBoxMakeList(2003, 20, 0, 1, from, to, 0, 0, 12345, 0), 0) << Company::Detail();
  ASSERT_EQ(list->GetCount(), 3);
  char buf[128] = {};
  std::vector<std::string> rows;
  for (int i = 0; i < 3; ++i) {
    ::SendMessage(d->Item(2003), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    rows.push_back(buf);
  }
  CString want;
  want.Format("%06d  %-20s", 42, "佐藤一郎");
  // The rows are searched, not indexed, so the test does not depend on their order.
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::string(want.GetString())), rows.end());
  want.Format("%06d  %-20s", 7, "O'Hara");
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::string(want.GetString())), rows.end());
  // Row n shows record n.
  for (int i = 0; i < 3; ++i) {
    auto* rec = static_cast<const char*>(list->GetItemData(i));
    ASSERT_NE(rec, nullptr);
    int32_t code;
    // The employee code is the first four bytes of the record. Copying it out avoids reading an
    // integer through a pointer that may not be aligned.
    std::memcpy(&code, rec, 4);
    char head[8];
    std::snprintf(head, sizeof head, "%06d", code);
    EXPECT_EQ(rows[static_cast<size_t>(i)].substr(0, 6), head);
  }
  // An index past either end gives a null pointer.
  EXPECT_EQ(list->GetItemData(3), nullptr);
  EXPECT_EQ(list->GetItemData(-1), nullptr);
  // Nothing is selected after a fill, and that reads as code 0.
  EXPECT_EQ(list->GetCurCode(), 0u);
  // A second fill replaces the records.
  ASSERT_EQ(d->ListBoxMakeList(2003, 20, 0, 2, from, to, 0, 0, 0, 0), 0);
  ASSERT_EQ(list->GetCount(), 1);
  int32_t code;
  // The record is fetched again because pointers from the first fill belong to records that have
  // been replaced.
  std::memcpy(&code, list->GetItemData(0), 4);
  EXPECT_EQ(code, 5);
  // Another kind only empties the list; a failed read keeps nothing.
  EXPECT_EQ(d->ListBoxMakeList(2003, 3, 0, 1, from, to, 0, 0, 0, 0), 0);
  EXPECT_EQ(list->GetCount(), 0);
  co.Srv()->Execute("DROP TABLE SHEDT");
  // Taken while the list is already empty, so the failing fill has no old records to release that
  // could hide a new block.
  size_t blocks = wp::GlobalBlockCount();
  EXPECT_EQ(d->ListBoxMakeList(2003, 20, 0, 1, from, to, 0, 0, 0, 0), -10100);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetItemData(0), nullptr);
  // The count may fall but must not grow.
  EXPECT_LE(wp::GlobalBlockCount(), blocks);
}
