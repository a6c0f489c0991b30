// The text export's records, lines and targets: golden files byte for byte
// per delimiter and quote, CP932 cuts, reading an exchange file back, the
// saved column orders, and output that leaves the old file (or clipboard)
// alone after a full disk, a size limit, a refusal or an abort.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "src/TextFileIo.h"
#include "win/codepage.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "wm_testclip.h"
#include "wm_testenv.h"
#include "wm_textcol.h"

namespace fs = std::filesystem;

namespace {

#pragma pack(push, 1)
struct __attribute__((packed)) Title {
  char period[41];
  char dept[21];
};
struct __attribute__((packed)) Body {
  char code[7];
  char name[21];
  int32_t count;
  int64_t pay;
  int64_t hours;
  int64_t deduct;
  char note[21];
  char timeText[14];
};
struct __attribute__((packed)) Total {
  char text[21];
};
struct __attribute__((packed)) Header {
  char text[256];
};
#pragma pack(pop)

using wmtest::TextColumn;

const StTAFormat kTitle[] = {TextColumn("集計期間", 40, 0, 41, 0), TextColumn("部門", 20, 41, 21, 0)};
const StTAFormat kHeading[] = {TextColumn("コード", 6, 0, 11, 0),  TextColumn("氏名", 20, 11, 21, 0), TextColumn("人数", 8, 32, 11, 0),
                               TextColumn("支給額", 12, 43, 13, 0), TextColumn("時間", 8, 56, 13, 0),  TextColumn("控除額", 12, 69, 13, 0),
                               TextColumn("備考", 20, 82, 21, 0)};
const StTAFormat kBody[] = {TextColumn("コード", 6, offsetof(Body, code), 7, 0),
                            TextColumn("氏名", 20, offsetof(Body, name), 21, 0),
                            TextColumn("人数", 8, offsetof(Body, count), 4, 1),
                            TextColumn("支給額", 12, offsetof(Body, pay), 8, 1),
                            TextColumn("時間", 8, offsetof(Body, hours), 8, 1, 0),
                            TextColumn("控除額", 12, offsetof(Body, deduct), 8, 1),
                            TextColumn("備考", 20, offsetof(Body, note), 21, 0, 0)};
const StTAFormat kTotal[] = {TextColumn("総社員数", 20, 0, 21, 0)};
const StTAFormat kHeader[] = {TextColumn("汎用文字列", 255, 0, 256, 0)};
constexpr long kBodyCount = sizeof kBody / sizeof kBody[0];

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The reviewed file in testdata/textexport; WAGEMONT_UPDATE_REFS=1 writes it.
void ExpectGolden(const std::string& name, const std::string& bytes) {
  const fs::path ref = fs::path(WM_TESTDATA) / "textexport" / name;
  const char* upd = getenv("WAGEMONT_UPDATE_REFS");
  if (upd && *upd == '1') {
    WriteFile(ref, bytes);
    return;
  }
  ASSERT_TRUE(fs::exists(ref)) << "missing golden " << ref;
  EXPECT_EQ(bytes, ReadAll(ref)) << name << " as UTF-8:\n" << wp::Cp932ToUtf8(bytes);
}

std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }

// A whole export: title, heading, two bodies and the total, in one mode.
class Export {
 public:
  Title title{};
  Body body{};
  Total total{};
  char headText[sizeof kHeading / sizeof kHeading[0]][21]{};
  ClTextAccessor head{"TX010OH", kTitle, 2, &title, sizeof title};
  ClTextAccessor heading{"TX011OH", kHeading, kBodyCount, headText, sizeof headText};
  ClTextAccessor data{"TX010OB", kBody, kBodyCount, &body, sizeof body};
  ClTextAccessor foot{"TX010OF", kTotal, 1, &total, sizeof total};

  Export() {
    for (int i = 0; i < kBodyCount; ++i) {
      StTAFormat& f = heading.GetFormat()[i];
      f.offset = static_cast<int32_t>(i * 21);
      f.size = 21;
      std::memcpy(headText[i], f.name, strnlen(f.name, 20));
    }
    data.SetFraction(3, 0);
    data.SetFraction(4, 2);
    data.SetFraction(5, 2);
  }
  void Mode(ClTextAccessor::delimiter d, ClTextAccessor::quote q) {
    for (ClTextAccessor* a : {&head, &heading, &data, &foot}) a->SetMode(d, q);
  }
  void Attach(ClTextTarget& t) {
    for (ClTextAccessor* a : {&head, &heading, &data, &foot}) ASSERT_EQ(t.Attach(a), 0);
  }
  // Every line; the first failing Write's result.
  long WriteAll() {
    std::snprintf(title.period, sizeof title.period, "%s", "集計期間：令和6年4月～令和7年3月");
    std::snprintf(title.dept, sizeof title.dept, "%s", "部門　　：全部門");
    if (long r = head.Write()) return r;
    if (long r = heading.Write()) return r;
    const struct {
      const char *code, *name;
      int32_t count;
      int64_t pay, hours, deduct;
      const char *note, *time;
    } rows[] = {{"000001", "山田　太郎", 1, 2500000000, 83000, -123456789, "a,b \"c\" 'd'", "8:30"},
                {"000002", "ソニー花子", 12345678, -50000000, 100500, -50, "", "10:05"}};
    for (auto& r : rows) {
      body = Body{};
      std::snprintf(body.code, sizeof body.code, "%s", r.code);
      std::snprintf(body.name, sizeof body.name, "%s", r.name);
      body.count = r.count;
      body.pay = r.pay;
      body.hours = r.hours;
      body.deduct = r.deduct;
      std::snprintf(body.note, sizeof body.note, "%s", r.note);
      std::snprintf(body.timeText, sizeof body.timeText, "%s", r.time);
      if (long x = data.Write()) return x;
    }
    std::snprintf(total.text, sizeof total.text, "%s", "総社員数：2人");
    return foot.Write();
  }
  // The hours column as the time text, through the live table.
  void TimeColumn() {
    StTAFormat& f = data.GetFormat()[4];
    f.kind = 0;
    f.offset = offsetof(Body, timeText);
  }
};

using wmtest::ClipboardText;

class TextExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("wm-text");
    out_ = root_ / "drives/c/out";
    fs::create_directories(out_);
  }
  void TearDown() override {
    wmtext::SetWriteForTest(nullptr);
    ClSaveMgr::Release();
    ClMsgMgr::Release();
    fs::permissions(out_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // Names in the output folder (temporary files included).
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(out_)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  std::string Export1(ClTextAccessor::delimiter d, ClTextAccessor::quote q, bool time) {
    Export e;
    e.Mode(d, q);
    if (time) e.TimeColumn();
    ClTextFile f;
    e.Attach(f);
    EXPECT_EQ(f.Open("C:\\out\\export.txt", 10), 0) << Detail();
    EXPECT_EQ(e.WriteAll(), 0) << Detail();
    EXPECT_EQ(f.Close(), 0) << Detail();
    return ReadAll(out_ / "export.txt");
  }
  fs::path root_, out_;
};

TEST_F(TextExportTest, FilesMatchTheirGoldensPerDelimiterAndQuote) {
  const struct {
    ClTextAccessor::delimiter d;
    ClTextAccessor::quote q;
    bool time;
    const char* golden;
  } cases[] = {
      {ClTextAccessor::delimComma, ClTextAccessor::quoteDouble, false, "comma_double.txt"},
      {ClTextAccessor::delimTab, ClTextAccessor::quoteNone, false, "tab_none.txt"},
      {ClTextAccessor::delimSpace, ClTextAccessor::quoteSingle, false, "space_single.txt"},
      {ClTextAccessor::delimFixed, ClTextAccessor::quoteDouble, false, "fixed.txt"},
      {ClTextAccessor::delimComma, ClTextAccessor::quoteDouble, true, "comma_double_time.txt"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ExpectGolden(c.golden, Export1(c.d, c.q, c.time));
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"export.txt"});
}

TEST_F(TextExportTest, ChosenColumnsFollowTheOrderListWithMasksAndSkipOutsiders) {
  Export e;
  e.Mode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
  StTAOrder order[kBodyCount + 2] = {{6}, {3}, {99}, {0}, {-1}, {5}};
  e.data.SetOrder(order, 6);
  e.data.SetSelectFlag(1);
  e.data.SetMask(3, 1);
  // The heading takes the body's choice, as the screens hand it over.
  e.heading.SetSelectFlag(e.data.GetSelectFlag());
  e.heading.SetOrder(e.data.GetOrder(), e.data.GetOrderCount());
  ClTextFile f;
  e.Attach(f);
  ASSERT_EQ(f.Open("C:\\out\\chosen.txt", 10), 0);
  ASSERT_EQ(e.WriteAll(), 0) << Detail();
  ASSERT_EQ(f.Close(), 0);
  ExpectGolden("chosen.txt", ReadAll(out_ / "chosen.txt"));
}

TEST_F(TextExportTest, HeaderLinesStayExactlyAsComposed) {
  Header h{};
  ClTextAccessor a("TT026OB", kHeader, 1, &h, sizeof h);
  a.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteNone);
  ClTextFile f;
  ASSERT_EQ(f.Attach(&a), 0);
  ASSERT_EQ(f.Open("C:\\out\\siwake.txt", 10), 0);
  for (const char* line : {"//QJF FMTNAME=\"SIWAKE\" FMTVER=\"1.00.00\" APPNAME=\"Wagemont\" APPVER=\"1.0.0\" "
                           "RTNDATE=\"20250410\" RTNTIME=\"093005\"",
                           "//QJF HUSEN1=\"ON\" HUSEN2=\"OFF\""}) {
    std::snprintf(h.text, sizeof h.text, "%s", line);
    ASSERT_EQ(a.Write(), 0);
  }
  ASSERT_EQ(f.Close(), 0);
  ExpectGolden("header.txt", ReadAll(out_ / "siwake.txt"));
}

TEST_F(TextExportTest, Cp932TextIsCutOnCharacters) {
  struct Rec {
    char text[12];
  } rec{};
  const struct {
    const char* text;
    int32_t length;
    ClTextAccessor::delimiter d;
    const char* line;
  } cases[] = {
      {"ａｂｃ", 5, ClTextAccessor::delimComma, "ａｂ\r\n"},
      {"ａｂｃ", 5, ClTextAccessor::delimFixed, "ａｂ \r\n"},
      {"aソ", 2, ClTextAccessor::delimComma, "a\r\n"},    // ソ ends in 0x5C
      {"aソb", 3, ClTextAccessor::delimComma, "aソ\r\n"},
      {"aソb", 2, ClTextAccessor::delimFixed, "a \r\n"},
      {"ABCDEFGHIJKL", 20, ClTextAccessor::delimComma, "ABCDEFGHIJKL\r\n"},  // no NUL: the size ends it
  };
  for (auto& c : cases) {
    SCOPED_TRACE(wp::Cp932ToUtf8(c.text));
    std::memcpy(rec.text, c.text, std::min(std::strlen(c.text) + 1, sizeof rec.text));
    StTAFormat f = TextColumn("文字", c.length, 0, sizeof rec.text, 0);
    ClTextAccessor a("TX030OB", &f, 1, &rec, sizeof rec);
    a.SetMode(c.d, ClTextAccessor::quoteNone);
    ClTextClipboard clip;
    ASSERT_EQ(clip.Attach(&a), 0);
    ASSERT_EQ(clip.Open(2), 0);
    ASSERT_EQ(a.Write(), 0);
    ASSERT_EQ(clip.Close(), 0);
    EXPECT_EQ(wp::Cp932ToUtf8(ClipboardText()), wp::Cp932ToUtf8(c.line));
  }
  // A name is cut to 71 bytes, never inside a character.
  StTAFormat f = TextColumn("x", 1, 0, 1, 0);
  ClTextAccessor a("TX031OB", &f, 1, &rec, sizeof rec);
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "あ";
  ASSERT_EQ(a.SetName(0, wide.c_str()), 0);
  EXPECT_EQ(std::strlen(a.GetFormat()[0].name), 70u);
  ASSERT_EQ(a.SetName(0, ("a" + wide).c_str()), 0);
  EXPECT_EQ(std::strlen(a.GetFormat()[0].name), 71u);
  EXPECT_EQ(a.SetName(1, "x"), -10007);
}

TEST_F(TextExportTest, NumbersAreWrittenWithTheirDecimalsAndFixedWidthOverflowsToAsterisks) {
#pragma pack(push, 1)
  struct __attribute__((packed)) Rec {
    int32_t i;
    int64_t c;
  } rec{};
#pragma pack(pop)
  StTAFormat cols[] = {TextColumn("整数", 4, 0, 4, 1), TextColumn("金額", 8, 4, 8, 1)};
  const struct {
    int32_t i;
    int64_t c;
    long decimals;
    ClTextAccessor::delimiter d;
    const char* line;
  } cases[] = {
      {0, 0, 0, ClTextAccessor::delimComma, "0,0"},
      {-7, 12345678, 0, ClTextAccessor::delimComma, "-7,1234"},
      {7, 12345678, 2, ClTextAccessor::delimComma, "7,1234.56"},
      {7, -12345678, 4, ClTextAccessor::delimComma, "7,-1234.5678"},
      {7, -99, 2, ClTextAccessor::delimComma, "7,0.00"},  // cut to nothing: no sign
      {-2147483647 - 1, INT64_MIN, 0, ClTextAccessor::delimComma, "-2147483648,-922337203685477"},
      {1234, 10000, 1, ClTextAccessor::delimFixed, "1234     1.0"},
      {12345, 123456789 * 10000ll, 0, ClTextAccessor::delimFixed, "************"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.line);
    rec = Rec{c.i, c.c};
    ClTextAccessor a("TX040OB", cols, 2, &rec, sizeof rec);
    a.SetMode(c.d, ClTextAccessor::quoteDouble);
    ASSERT_EQ(a.SetFraction(1, c.decimals), 0);
    ClTextClipboard clip;
    clip.Attach(&a);
    clip.Open(2);
    ASSERT_EQ(a.Write(), 0);
    ASSERT_EQ(clip.Close(), 0);
    EXPECT_EQ(ClipboardText(), std::string(c.line) + "\r\n");
  }
}

TEST_F(TextExportTest, TheTableIsTheAccessorsOwnCountedAndRotated) {
  Body b{};
  StTAFormat table[kBodyCount];
  std::memcpy(table, kBody, sizeof table);
  ClTextAccessor a("TX010OB", table, kBodyCount, &b, sizeof b);
  a.GetFormat()[0].length = 1;
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+table[0].length, 6);  // the caller's table stays
  EXPECT_EQ(a.SetFormatCount(kBodyCount + 1), -10007);
  ASSERT_EQ(a.SetFraction(3, 2), 0);
  // Column 3 goes behind the last of 0..5; its decimals go with it.
  ASSERT_EQ(a.RotateFormat(3, 5, 1), 0);
  std::vector<std::string> names;
  for (int i = 0; i < kBodyCount; ++i) names.push_back(a.GetFormat()[i].name);
  EXPECT_EQ(names, (std::vector<std::string>{"コード", "氏名", "人数", "時間", "控除額", "支給額", "備考"}));
  ASSERT_EQ(a.SetFormatCount(5), 0);
  EXPECT_EQ(a.RotateFormat(4, 2, 1), -10007);
  b.pay = 15000;
  b.hours = 20000;
  ClTextClipboard clip;
  clip.Attach(&a);
  clip.Open(2);
  a.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteNone);
  ASSERT_EQ(a.Write(), 0);
  ASSERT_EQ(clip.Close(), 0);
  EXPECT_EQ(ClipboardText(), ",,0,2,0\r\n");  // 支給額 dropped with the count; 時間 has no decimals
  ASSERT_EQ(a.SetFormatCount(kBodyCount), 0);
  clip.Open(2);
  ASSERT_EQ(a.Write(), 0);
  ASSERT_EQ(clip.Close(), 0);
  EXPECT_EQ(ClipboardText(), ",,0,2,0,1.50,\r\n");
}

TEST_F(TextExportTest, AColumnOutsideTheRecordIsRefusedAndNothingIsWritten) {
  WriteFile(out_ / "keep.txt", "old\r\n");
  Body b{};
  ClTextAccessor a("TX010OB", kBody, kBodyCount, &b, sizeof b);
  a.GetFormat()[6].offset = sizeof b - 4;  // reaches past the record
  ClTextFile f;
  f.Attach(&a);
  ASSERT_EQ(f.Open("C:\\out\\keep.txt", 10), 0);
  EXPECT_EQ(a.Write(), -10500);
  EXPECT_NE(Detail().find("備考"), std::string::npos) << wp::Cp932ToUtf8(Detail());
  EXPECT_EQ(f.Close(), -10500);  // the screen closing after a failure commits nothing
  EXPECT_EQ(ReadAll(out_ / "keep.txt"), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
  // Binary columns are 4 or 8 bytes.
  a.GetFormat()[6] = TextColumn("備考", 4, 0, 2, 1);
  ClTextClipboard clip;
  clip.Attach(&a);
  clip.Open(2);
  EXPECT_EQ(a.Write(), -10500);
}

TEST_F(TextExportTest, ExchangeFileIsReadBackWithQuotesBreaksAndBadNumbers) {
#pragma pack(push, 1)
  struct __attribute__((packed)) Rec {
    char code[7];
    char name[11];
    int32_t count;
    int64_t amount;
  } rec{};
#pragma pack(pop)
  const StTAFormat cols[] = {TextColumn("コード", 6, 0, 7, 0), TextColumn("名称", 20, 7, 11, 0), TextColumn("件数", 6, 18, 4, 1),
                             TextColumn("金額", 12, 22, 8, 1)};
  fs::copy_file(fs::path(WM_TESTDATA) / "textexport" / "read_ib.txt", out_ / "m_kamoku.csv");
  ClTextAccessor a("TX020IB", cols, 4, &rec, sizeof rec);
  a.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
  ClTextFile f;
  ASSERT_EQ(f.Open("C:\\out\\m_kamoku.csv", 1), 0) << Detail();
  f.Attach(&a);
  const struct {
    long result;
    const char *code, *name;
    int32_t count;
    int64_t amount;
  } want[] = {
      {0, "000001", "山田, 太郎", 1, 2500005000},     // quoted comma, a fraction
      {0, "000002", "x \"y\" z", -2, -3000000},       // doubled quote, LF only
      {0, "000003", "", 0, 0},                        // short line: the rest cleared
      {-10500, "", "", 0, 0},                         // line 4: a bad number
      {0, "000005", "一\r\n二", 5, 0},                // a quoted break
      {0, "000007", "長い名前の", 7, 70000},          // long: cut to 10 bytes, extras ignored
      {0, "000008", "last", 8, 80000},                // no final line end
      {1, "", "", 0, 0},
  };
  for (auto& w : want) {
    SCOPED_TRACE(w.code);
    long r = a.Read();
    ASSERT_EQ(r, w.result) << wp::Cp932ToUtf8(Detail());
    if (r == -10500) {
      EXPECT_NE(Detail().find("4行目"), std::string::npos) << wp::Cp932ToUtf8(Detail());
      EXPECT_NE(Detail().find("件数"), std::string::npos);
      continue;
    }
    if (r == 1) continue;
    EXPECT_STREQ(rec.code, w.code);
    EXPECT_EQ(wp::Cp932ToUtf8(rec.name), wp::Cp932ToUtf8(w.name));
    EXPECT_EQ(+rec.count, +w.count);
    EXPECT_EQ(+rec.amount, +w.amount);
  }
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(a.Read(), -10500);  // closed: nothing to read
  // Targets opened for output give nothing to read.
  ASSERT_EQ(f.Open("C:\\out\\written.txt", 10), 0);
  EXPECT_EQ(a.Read(), -10500);
  EXPECT_NE(Detail().find("読み込み"), std::string::npos) << wp::Cp932ToUtf8(Detail());
  f.Abort();
  ClTextClipboard clip;
  clip.Attach(&a);
  clip.Open(2);
  EXPECT_EQ(a.Read(), -10500);
}

TEST_F(TextExportTest, RecordsOverSixtyFourKilobytesAreRefused) {
  WriteFile(out_ / "big.csv", "\"1\",\"" + std::string(70000, 'x') + "\"\r\n\"2\",\"ok\"\r\n");
  struct {
    char code[7];
    char name[11];
  } rec{};
  const StTAFormat cols[] = {TextColumn("コード", 6, 0, 7, 0), TextColumn("名称", 10, 7, 11, 0)};
  ClTextAccessor a("TX021IB", cols, 2, &rec, sizeof rec);
  ClTextFile f;
  f.Attach(&a);
  ASSERT_EQ(f.Open("C:\\out\\big.csv", 1), 0);
  EXPECT_EQ(a.Read(), -10500);
  EXPECT_NE(Detail().find("1行目"), std::string::npos);
  ASSERT_EQ(a.Read(), 0);  // the next line reads normally
  EXPECT_STREQ(rec.name, "ok");
  EXPECT_EQ(a.Read(), 1);
}

TEST_F(TextExportTest, OrdersRoundTripPerIdAndKeyAndNeverIndexPastTheTable) {
  Body b{};
  {
    ClTextAccessor a("TX010OB", kBody, kBodyCount, &b);
    StTAOrder order[kBodyCount] = {{5}, {1}, {6}};
    a.SetOrder(order, 3);
    a.SetSelectFlag(1);
    ASSERT_EQ(a.SaveOrder(0), 0);
    order[0].column = 2;
    a.SetOrder(order, 1);
    a.SetSelectFlag(0);
    ASSERT_EQ(a.SaveOrder(1), 0);
  }
  ClSaveMgr::Release();
  auto Load = [&](const char* id, long count, unsigned long key, int* select) {
    ClTextAccessor a(id, kBody, count, &b);
    std::vector<StTAOrder> buf(static_cast<size_t>(count));
    a.SetOrder(buf.data(), 0);
    a.LoadOrder(key);
    *select = a.GetSelectFlag();
    std::vector<int> cols;
    for (long i = 0; i < a.GetOrderCount(); ++i) cols.push_back(+a.GetOrder()[i].column);
    return cols;
  };
  int sel = -1;
  EXPECT_EQ(Load("TX010OB", kBodyCount, 0, &sel), (std::vector<int>{5, 1, 6}));
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(Load("TX010OB", kBodyCount, 1, &sel), (std::vector<int>{2}));
  EXPECT_EQ(sel, 0);
  // A shorter live table drops the columns it does not have.
  EXPECT_EQ(Load("TX010OB", 4, 0, &sel), (std::vector<int>{1}));
  // Nothing saved under another id or key: the columns selected by default.
  const std::vector<int> defaults{0, 1, 2, 3, 5};
  EXPECT_EQ(Load("TX099OB", kBodyCount, 0, &sel), defaults);
  EXPECT_EQ(Load("TX010OB", kBodyCount, 2, &sel), defaults);
  // Repeated and unknown columns are dropped; a damaged record gives the defaults.
  struct {
    int32_t count, select, columns[512];
  } rec{};
  rec = {4, 1, {3, 3, 70, 0}};
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "TX010OB#3", &rec, sizeof rec), 0);
  EXPECT_EQ(Load("TX010OB", kBodyCount, 3, &sel), (std::vector<int>{3, 0}));
  for (auto bad : {std::pair{600, 1}, std::pair{-1, 0}, std::pair{2, 7}}) {
    rec = {bad.first, bad.second, {1, 2}};
    ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "TX010OB#4", &rec, sizeof rec), 0);
    EXPECT_EQ(Load("TX010OB", kBodyCount, 4, &sel), defaults) << bad.first << " " << bad.second;
  }
  int32_t shortRec[3] = {1, 1, 4};
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "TX010OB#5", shortRec, sizeof shortRec), 0);
  EXPECT_EQ(Load("TX010OB", kBodyCount, 5, &sel), defaults);
}

// ---- output that must not hurt the old file ---------------------------------------------

long g_left = 0;
ssize_t FullAfter(int fd, const void* p, size_t n) {
  if (g_left <= 0) {
    errno = ENOSPC;
    return -1;
  }
  size_t k = std::min(n, static_cast<size_t>(g_left));
  g_left -= static_cast<long>(k);
  return ::write(fd, p, k);
}

TEST_F(TextExportTest, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = "前回の出力\r\n" + std::string(300, 'o') + "\r\n";
  const struct {
    long mode;
    long bytes;      // written before the disk is full
    bool openFails;  // the copy for appending already fails
  } cases[] = {{10, 0, false}, {10, 200, false}, {6, 100, true}, {6, 400, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " after " << c.bytes);
    WriteFile(out_ / "export.txt", old);
    Export e;
    ClTextFile f;
    e.Attach(f);
    g_left = c.bytes;
    wmtext::SetWriteForTest(&FullAfter);
    ClMsgMgr::Instance()->SetDtlMsg("");
    long open = f.Open("C:\\out\\export.txt", c.mode);
    if (c.openFails) {
      EXPECT_EQ(open, -10500);
    } else {
      ASSERT_EQ(open, 0);
      EXPECT_EQ(e.WriteAll(), -10500);
      EXPECT_EQ(f.Close(), -10500);
    }
    wmtext::SetWriteForTest(nullptr);
    EXPECT_NE(Detail().find("ディスクの空き容量が不足しています。"), std::string::npos) << wp::Cp932ToUtf8(Detail());
    EXPECT_NE(Detail().find("C:\\out\\export.txt"), std::string::npos);
    EXPECT_EQ(ReadAll(out_ / "export.txt"), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"export.txt"});
  }
}

// The size limit of a real process: the kernel refuses the write.
TEST_F(TextExportTest, FileSizeLimitInAChildLeavesTheOldFile) {
  const std::string old(3000, 'o');
  for (long mode : {10L, 6L}) {
    SCOPED_TRACE(mode);
    WriteFile(out_ / "export.txt", old);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit lim{2048, 2048};
      setrlimit(RLIMIT_FSIZE, &lim);
      Export e;
      ClTextFile f;
      for (ClTextAccessor* a : {&e.head, &e.heading, &e.data, &e.foot}) f.Attach(a);
      long r = f.Open("C:\\out\\export.txt", mode);
      for (int i = 0; r == 0 && i < 100; ++i) r = e.WriteAll();
      if (r != -10500) _exit(2);
      if (std::string(Detail()).find("ファイルのサイズが上限を超えました。") == std::string::npos) _exit(3);
      if (mode == 10 && f.Close() != -10500) _exit(4);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(out_ / "export.txt"), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"export.txt"});
  }
}

// A text export is the clerk's alone: a replaced file readable by others
// becomes owner-only.
TEST_F(TextExportTest, CleanCloseReplacesOrAppendsOwnerOnly) {
  WriteFile(out_ / "export.txt", "old\r\n");
  fs::permissions(out_ / "export.txt", fs::perms(0640));
  Export e;
  ClTextFile f;
  e.Attach(f);
  ASSERT_EQ(f.Open("C:\\out\\export.txt", 6), 0);
  EXPECT_EQ(ReadAll(out_ / "export.txt"), "old\r\n");  // nothing visible before Close
  ASSERT_EQ(e.WriteAll(), 0);
  EXPECT_EQ(ReadAll(out_ / "export.txt"), "old\r\n");
  ASSERT_EQ(f.Close(), 0);
  const std::string once = ReadAll(out_ / "export.txt");
  EXPECT_EQ(once.substr(0, 5), "old\r\n");
  EXPECT_EQ(fs::status(out_ / "export.txt").permissions(), fs::perms(0600));
  ASSERT_EQ(f.Open("C:\\out\\export.txt", 10), 0);
  ASSERT_EQ(e.WriteAll(), 0);
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(ReadAll(out_ / "export.txt"), once.substr(5));
  // A new file in a new name.
  ASSERT_EQ(f.Open("C:\\out\\new.txt", 6), 0);
  ASSERT_EQ(e.WriteAll(), 0);
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(ReadAll(out_ / "new.txt"), once.substr(5));
  EXPECT_EQ(Names(), (std::vector<std::string>{"export.txt", "new.txt"}));
}

TEST_F(TextExportTest, AbortUnclosedAndReadOnlyTargetsLeaveTheOldFile) {
  const std::string old = "old\r\n";
  WriteFile(out_ / "export.txt", old);
  {
    Export e;
    ClTextFile f;
    e.Attach(f);
    ASSERT_EQ(f.Open("C:\\out\\export.txt", 10), 0);
    ASSERT_EQ(e.WriteAll(), 0);
    f.Abort();
    EXPECT_EQ(e.data.Write(), -10500);  // aborted: no more lines
    EXPECT_EQ(f.Close(), -10500);
  }
  EXPECT_EQ(ReadAll(out_ / "export.txt"), old);
  {
    Export e;
    ClTextFile f;
    e.Attach(f);
    ASSERT_EQ(f.Open("C:\\out\\export.txt", 6), 0);
    ASSERT_EQ(e.WriteAll(), 0);
  }  // never closed
  EXPECT_EQ(ReadAll(out_ / "export.txt"), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"export.txt"});
  // Read-only: refused when opening, and when it became so before Close.
  fs::permissions(out_ / "export.txt", fs::perms(0444));
  for (long mode : {10L, 6L}) {
    ClTextFile f;
    EXPECT_EQ(f.Open("C:\\out\\export.txt", mode), -10500);
    EXPECT_NE(Detail().find("読み取り専用"), std::string::npos);
  }
  fs::permissions(out_ / "export.txt", fs::perms(0644));
  {
    Export e;
    ClTextFile f;
    e.Attach(f);
    ASSERT_EQ(f.Open("C:\\out\\export.txt", 10), 0);
    ASSERT_EQ(e.WriteAll(), 0);
    fs::permissions(out_ / "export.txt", fs::perms(0444));
    EXPECT_EQ(f.Close(), -10500);
  }
  EXPECT_EQ(ReadAll(out_ / "export.txt"), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"export.txt"});
  // A folder that is not there, a folder in the way, a bad mode, no name.
  ClTextFile f;
  EXPECT_EQ(f.Open("C:\\nowhere\\x.txt", 10), -10500);
  EXPECT_NE(Detail().find("存在しません"), std::string::npos) << wp::Cp932ToUtf8(Detail());
  EXPECT_EQ(f.Open("C:\\out", 10), -10500);
  EXPECT_EQ(f.Open("C:\\out\\y.txt", 3), -10500);
  EXPECT_EQ(f.Open("", 10), -10500);
  EXPECT_EQ(f.Open("C:\\out\\missing.txt", 1), -10500);
}

TEST_F(TextExportTest, ClipboardChangesOnlyOnACleanClose) {
  ASSERT_TRUE(wmtest::SetClipboardText("前のテキスト"));
  {
    Export e;
    ClTextClipboard clip;
    e.Attach(clip);
    ASSERT_EQ(clip.Open(2), 0);
    ASSERT_EQ(e.WriteAll(), 0);
    EXPECT_EQ(ClipboardText(), "前のテキスト");
    clip.Abort();
    EXPECT_EQ(ClipboardText(), "前のテキスト");
    EXPECT_EQ(clip.Close(), -10500);
  }
  {
    Export e;
    ClTextClipboard clip;
    e.Attach(clip);
    ASSERT_EQ(clip.Open(2), 0);
    ASSERT_EQ(e.WriteAll(), 0);
  }  // never closed
  EXPECT_EQ(ClipboardText(), "前のテキスト");
  {
    Export e;
    ClTextClipboard clip;
    e.Attach(clip);
    ASSERT_EQ(clip.Open(2), 0);
    e.data.GetFormat()[6].offset = 1 << 20;  // the body line fails
    EXPECT_EQ(e.WriteAll(), -10500);
    EXPECT_EQ(clip.Close(), -10500);
  }
  EXPECT_EQ(ClipboardText(), "前のテキスト");
  {
    Export e;
    e.Mode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
    ClTextClipboard clip;
    e.Attach(clip);
    EXPECT_EQ(clip.Open(10), -10500);
    ASSERT_EQ(clip.Open(2), 0);
    ASSERT_EQ(e.WriteAll(), 0);
    ASSERT_EQ(clip.Close(), 0);
  }
  EXPECT_EQ(ClipboardText(), ReadAll(fs::path(WM_TESTDATA) / "textexport" / "comma_double.txt"));
  // Held open by another window: refused, the text stays.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  {
    Export e;
    ClTextClipboard clip;
    e.Attach(clip);
    ASSERT_EQ(clip.Open(2), 0);
    ASSERT_EQ(e.WriteAll(), 0);
    EXPECT_EQ(clip.Close(), -10500);
  }
  ::CloseClipboard();
  EXPECT_EQ(ClipboardText(), ReadAll(fs::path(WM_TESTDATA) / "textexport" / "comma_double.txt"));
}

}  // namespace
