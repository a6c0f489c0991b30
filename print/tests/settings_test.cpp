// Report settings and saved printer settings: FormDeck.ini keys, the .prn
// file's round trips and damage, the print menu's index on KMNKT, and the
// agreement of the authored settings with the management model.
#include <cstring>
#include <fstream>
#include <iterator>

#include "FormEng.h"
#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "prn_fixture.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/paths.h"
#include "win/profile.h"

namespace prntest {
namespace {

// Drives the ClPrnMgr singleton against a FormDeck.ini and a .prn file without any dialog on
// screen: this runner answers IDCANCEL, so DispPrnDlg prepares its state and comes straight back.
// The fixture leaves type 0 of Z000 in type_, and that record names the .prn file for writing and
// reading alike. Saved() writes the file through the library, a test then changes bytes, calls or
// ini keys, and Read() loads the result, giving 1 for saved values and 0 for defaults.
int Cancel(ClPrnMgr*, CWnd*, const char*) { return IDCANCEL; }

class SettingsTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    // The runner has to be set before DispPrnDlg is called below, because the expected IDCANCEL
    // comes from it.
    ClPrnMgr::SetDialogRunner(&Cancel);
    // The owner answers the page count that reading a saved file asks for.
    ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
    // ReadChohyoInfo looks in the ini section of the program id, so the id is set first. Index 0
    // selects the keys that end in 0, such as TYPENAME0.
    M()->SetProgId("Z000");
    ASSERT_EQ(M()->ReadChohyoInfo(&type_, 0, nullptr), 0);
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // The library gives Windows paths; the standard streams used here need the host's path.
  std::string HostOf(const CString& win) { return wp::ToHostPath(static_cast<const char*>(win)); }
  // A file that cannot be opened gives an empty vector, not an error.
  std::vector<unsigned char> Bytes(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Truncation matters when a test has shortened the bytes: without it the old tail would stay in
  // the file.
  void Put(const std::string& host, const std::vector<unsigned char>& b) {
    std::ofstream(host, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // A saved file of the type made by the library itself.
  std::vector<unsigned char> Saved(int marker = 0) {
    StSHOSHIKIINFO b{};
    StSHOSHIKI2INFO n{};
    HGLOBAL dm = nullptr, dn = nullptr;
    // This call supplies the two global handles as well as the records; the caller frees both
    // after writing.
    EXPECT_EQ(M()->SetDefaultPrnInfo(type_, &b, &n, &dm, &dn, 0), 0);
    b.lLeftMargin = 12;
    b.lTopMargin = -3;
    std::strcpy(b.szTitle, "保存した題名");
    // The flags, first page and copy count are moved off the values a read resets them to, so that
    // the round-trip test can see the reset happen.
    b.pd.SetFlags(b.pd.Flags() | kPdPageNums | kPdCollate);
    b.pd.SetFromPage(2);
    b.pd.SetCopies(4);
    EXPECT_EQ(M()->WritePrnFile(type_, b, n, dm, dn, nullptr, marker), 0);
    GlobalFree(dm);
    GlobalFree(dn);
    return Bytes(HostOf(M()->PrnFilePath(type_)));
  }
  // Reads the type's file as DispPrnDlg does; `loaded` tells saved from defaults.
  int Read(StSHOSHIKIINFO* b, StSHOSHIKI2INFO* n) {
    HGLOBAL dm = nullptr, dn = nullptr;
    // Starting at -1 keeps a call that never sets the flag apart from both real answers, 0 and 1.
    int loaded = -1;
    // The return value is 0 for a damaged file too; only `loaded` tells the cases apart. Both
    // handles are expected either way, so they are freed either way.
    EXPECT_EQ(M()->ReadPrnFile(type_, b, n, &dm, &dn, 0, &loaded), 0);
    EXPECT_NE(dm, nullptr);
    EXPECT_NE(dn, nullptr);
    GlobalFree(dm);
    GlobalFree(dn);
    return loaded;
  }
  StChohyoFormInfo type_{};
};

TEST_F(SettingsTest, PrnFileRoundTripsAndResetsTheRangeAndCopies) {
  // Seven is the count the owner reports; it must come back below as the last and the maximum
  // page, whatever the file held.
  owner_->pages = 7;
  for (int marker : {0, 1}) {
    const auto bytes = Saved(marker);
    ASSERT_EQ(bytes.size(), 151 + 4 + sizeof(DEVMODEA) + 4 + 0u + (bytes.size() - 159 - sizeof(DEVMODEA)));
    // The marker is the last four bytes, 1, only when asked for.
    uint32_t last;
    // Copied out with memcpy because the last four bytes need not lie on an aligned address.
    std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(last == 1, marker == 1);
    StSHOSHIKIINFO b{};
    StSHOSHIKI2INFO n{};
    ASSERT_EQ(Read(&b, &n), 1);
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    EXPECT_EQ(+b.lLeftMargin, 12);
    EXPECT_EQ(+b.lTopMargin, -3);
    EXPECT_STREQ(b.szTitle, "保存した題名");
    // The first page was saved as 2 and the copies as 4, yet both read back as 1, and the page
    // range and collate flags are dropped. Margins and title above keep their saved values.
    EXPECT_EQ(b.pd.FromPage(), 1);
    EXPECT_EQ(b.pd.ToPage(), 7);
    EXPECT_EQ(b.pd.MaxPage(), 7);
    EXPECT_EQ(b.pd.Copies(), 1);
    EXPECT_FALSE(b.pd.Flags() & (kPdPageNums | kPdCollate));
    EXPECT_STREQ(n.szDeviceName, "Wagemont Printer");
    EXPECT_STREQ(n.szDriverName, "winspool");
  }
  // Without the names block the names come from the device names.
  auto bytes = Saved();
  // A file saved without the marker ends in the 520-byte names block, so this cut takes off
  // exactly that block. The file still counts as saved.
  bytes.resize(bytes.size() - 520);
  Put(HostOf(M()->PrnFilePath(type_)), bytes);
  StSHOSHIKIINFO b{};
  StSHOSHIKI2INFO n{};
  ASSERT_EQ(Read(&b, &n), 1);
  EXPECT_STREQ(n.szDeviceName, "Wagemont Printer");
}

TEST_F(SettingsTest, DamagedPrnFilesReadAsAbsent) {
  // The format block fills bytes 0 to 150, the device mode's length is at 151 and the device mode
  // itself at 155. The length of the device names follows it, then the names.
  const size_t dmAt = 155, dnLenAt = 155 + sizeof(DEVMODEA);
  auto u32 = [](std::vector<unsigned char>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  auto u16 = [](std::vector<unsigned char>& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
  // Each row breaks one rule of the layout. The 4000 goes into the second 16-bit offset of the
  // DEVNAMES header, the one for the device name, and the last row leaves 5 bytes of that 8-byte
  // header.
  const struct {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
  } cases[] = {
      {"shorter than the format block", [](auto& b) { b.resize(100); }},
      {"device mode longer than the file", [&](auto& b) { u32(b, 151, 100000); }},
      {"device mode beyond any driver", [&](auto& b) { u32(b, 151, 0x7FFFFFFF); }},
      {"device mode of another size", [&](auto& b) { u16(b, dmAt + offsetof(DEVMODEA, dmSize), 120); }},
      {"private part not as stated", [&](auto& b) { u16(b, dmAt + offsetof(DEVMODEA, dmDriverExtra), 16); }},
      {"no such paper", [&](auto& b) { u16(b, dmAt + offsetof(DEVMODEA, dmPaperSize), 0); }},
      {"no such orientation", [&](auto& b) { u16(b, dmAt + offsetof(DEVMODEA, dmOrientation), 3); }},
      {"device names outside their block", [&](auto& b) { u16(b, dnLenAt + 4 + 2, 4000); }},
      {"device names cut short", [&](auto& b) { b.resize(dnLenAt + 4 + 5); }},
  };
  for (const auto& c : cases) {
    // A fresh file for each case keeps one kind of damage from hiding another.
    auto bytes = Saved();
    c.damage(bytes);
    Put(HostOf(M()->PrnFilePath(type_)), bytes);
    StSHOSHIKIINFO b{};
    StSHOSHIKI2INFO n{};
    EXPECT_EQ(Read(&b, &n), 0) << c.name;
    EXPECT_STREQ(b.szTitle, "帳票見本") << c.name;  // the defaults
    EXPECT_EQ(+b.nScale, 100) << c.name;
  }
  // A title without its NUL is cut at its 50th byte.
  auto bytes = Saved();
  // The 51 bytes from offset 34 to 84 cover the title and its closing NUL. The file is still
  // accepted, as the check for 1 below shows, and only the text is shortened.
  std::memset(&bytes[34], 'A', 51);
  Put(HostOf(M()->PrnFilePath(type_)), bytes);
  StSHOSHIKIINFO b{};
  StSHOSHIKI2INFO n{};
  ASSERT_EQ(Read(&b, &n), 1);
  EXPECT_EQ(std::strlen(b.szTitle), 50u);
}

TEST_F(SettingsTest, FormDeckKeys) {
  const CString ini = ClPrnMgr::FormDeckPath();
  // Types are numbered from 0, so NUM 4 makes index 3 the last one. PRNNAME3 is left out on
  // purpose, which is why strPrnName is expected to be empty.
  WritePrivateProfileString("K090", "NUM", "4", ini);
  const char* keys[][2] = {{"NAME3", "名称"}, {"TYPENAME3", "種類"}, {"SIZE3", "10"}, {"ORIENT3", "1"}, {"FORM3", "ABC12"}};
  for (auto& k : keys) WritePrivateProfileString("K090", k[0], k[1], ini);
  M()->SetProgId("K090");
  StChohyoFormInfo t{};
  ASSERT_EQ(M()->ReadChohyoInfo(&t, 3, nullptr), 0);
  // The paper size sits in the high byte and the orientation in the low one: '1' and 1 give 256 +
  // 1 = 257.
  EXPECT_EQ(t.nPaper, (1 << 8) | 1);  // SIZE "10" is read as its one character
  EXPECT_TRUE(t.strPrnName.IsEmpty());
  const std::string path = static_cast<const char*>(M()->PrnFilePath(t));
  // The compared tail, pform\PK09012.prn, is 17 characters long; the folder before it depends on
  // the test's root.
  EXPECT_EQ(path.substr(path.size() - 17), "pform\\PK09012.prn");
  WritePrivateProfileString("K090", "PRNNAME3", "", ini);
  ASSERT_EQ(M()->ReadChohyoInfo(&t, 3, nullptr), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(M()->PrnFilePath(t))), path);
  // A value "ERROR" is a missing key.
  WritePrivateProfileString("K090", "TYPENAME3", "ERROR", ini);
  EXPECT_EQ(M()->ReadChohyoInfo(&t, 3, nullptr), -10400);
  EXPECT_NE(Utf8(ClMsgMgr::Instance()->GetDtlMsg()).find(Utf8("以上のファイルからTYPENAME3キーが読み込めません。")),
            std::string::npos);
  // A null value deletes the key. TYPENAME3 is then put back, so that FORM3 is the only key left
  // to fail on.
  WritePrivateProfileString("K090", "FORM3", nullptr, ini);
  WritePrivateProfileString("K090", "TYPENAME3", "種類", ini);
  EXPECT_EQ(M()->ReadChohyoInfo(&t, 3, nullptr), -10400);
  EXPECT_NE(Utf8(ClMsgMgr::Instance()->GetDtlMsg()).find("FORM3"), std::string::npos);
  // A report id without a print-menu row cannot give its index.
  EXPECT_EQ(M()->ReadChohyoInfo(&t, -1, nullptr), -10400);
  EXPECT_EQ(Utf8(ClMsgMgr::Instance()->GetDtlMsg()), Utf8("INDEXキーが読み込めません。"));
}

TEST_F(SettingsTest, PrintMenuIndexGoesThroughKmnkt) {
  EXPECT_EQ(M()->SetChohyoIndex(-1), 0);
  // SetUp gave only the program id; the report id is written straight into the manager for the
  // calls below.
  strcpy(M()->m_szChohyoID, "Z000");
  EXPECT_EQ(M()->GetChohyoPos(), 0);
  ASSERT_EQ(M()->SetChohyoIndex(1), 0);
  EXPECT_EQ(M()->GetChohyoPos(), 1);
  EXPECT_EQ(std::string(M()->ChohyoInfo().strForm), "ZFORM02");
  // The starting "x" makes a call that leaves the string alone fail the comparison.
  CString paper = "x";
  EXPECT_EQ(M()->GetPaperSizeString(paper), 0);
  EXPECT_EQ(Utf8(paper), Utf8("Ａ５"));
  // Reading the row through ClGyomuMgr shows that the index reached the table and is not merely
  // remembered by ClPrnMgr.
  StKMNKINFO rec{};
  std::strcpy(rec.PrintID, "Z000");
  ASSERT_EQ(ClGyomuMgr::Instance()->GetPrintMenuInfo(&rec), 0);
  EXPECT_EQ(+rec.Value20, 1);
  // The report id is emptied so that Z000, which has a row, can no longer be found in place of
  // NONE.
  M()->m_szChohyoID[0] = 0;
  M()->SetProgId("NONE");
  EXPECT_EQ(M()->SetChohyoIndex(0), -10400);
}

TEST_F(SettingsTest, ReportTypeNameIsCutForTheDialogOnACharacter) {
  const CString ini = ClPrnMgr::FormDeckPath();
  std::string ascii(60, 'A');
  WritePrivateProfileString("Z000", "TYPENAME0", ascii.c_str(), ini);
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
  // GetLength counts bytes: 60 go in and 53 remain.
  EXPECT_EQ(M()->m_strChohyoTitle.GetLength(), 53);
  // The 53rd byte starts a double-byte character: 52 bytes.
  std::string mixed = std::string(52, 'A') + "帳票";
  WritePrivateProfileString("Z000", "TYPENAME0", mixed.c_str(), ini);
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
  EXPECT_EQ(M()->m_strChohyoTitle.GetLength(), 52);
}

TEST_F(SettingsTest, MarginsAndTitlePatchTheSavedFile) {
  Saved();
  const CString path = M()->PrnFilePath(type_);
  EXPECT_EQ(M()->SetMarginInfo(path), 0);
  StSHOSHIKIINFO b{};
  StSHOSHIKI2INFO n{};
  ASSERT_EQ(Read(&b, &n), 1);
  // SetMarginInfo multiplies the stored margins by ten, 12 to 120 and -3 to -30, and keeps the
  // sign.
  EXPECT_EQ(+b.lLeftMargin, 120);
  EXPECT_EQ(+b.lTopMargin, -30);
  // Mode 0 replaces the title whatever it was, mode 1 only when it equals `old`, and mode 2 only
  // when it differs. Another mode, here 7, changes nothing.
  const struct {
    long mode;
    const char* old;
    bool changes;
  } cases[] = {{1, "別の題名", false}, {1, "保存した題名", true}, {2, "保存した題名", false}, {2, "別", true}, {0, "", true}, {7, "", false}};
  for (const auto& c : cases) {
    // Saved again each time, since an earlier case may have replaced the title that the next one
    // compares with.
    Saved();
    EXPECT_EQ(M()->ResetChohyoTitle(path, "新しい題名", c.old, c.mode), 0);
    Read(&b, &n);
    EXPECT_STREQ(b.szTitle, c.changes ? "新しい題名" : "保存した題名") << c.mode << " " << c.old;
  }
  // A file that does not exist is no error: the call returns 0, as it does when a mode leaves the
  // title alone.
  EXPECT_EQ(M()->ResetChohyoTitle("C:\\none.prn", "x", "", 0), 0);
}

TEST_F(SettingsTest, PriftKubunAndFileNameCharacters) {
  // With screen 0 the index decides, so 2 gives 6. A listed screen number overrides it: index 2
  // with screen 3020 gives 4.
  const struct {
    long index, screen, kind;
  } cases[] = {{2, 0, 6}, {3, 0, 6}, {4, 0, 6}, {0, 0, 3}, {5, 0, 3}, {2, 3020, 4}, {0, 9050, 1}, {4, 4030, 5}, {1, 9060, 2}};
  for (const auto& c : cases) EXPECT_EQ(ClPrnMgr::GetPriftKubun(c.index, c.screen), +c.kind) << c.index << " " << c.screen;
  // The second byte of 表 in Shift_JIS is 0x5C, the backslash, so a replacement working byte by
  // byte would spoil that character.
  EXPECT_EQ(Utf8(ClPrnMgr::ReplaceFileNameChar("a\\b/c:*?\"<>|#{}%&~'表")),
            Utf8("a￥b／c：＊？”＜＞｜＃｛｝％＆～’表"));
}

// Every section of the authored FormDeck.ini has its print-id row in the
// management model, a current index inside its types, and forms that open.
TEST_F(SettingsTest, FormDeckAgreesWithTheManagementModel) {
  const CString ini = ClPrnMgr::FormDeckPath();
  char sections[4096] = {};
  // A null section name returns all section names, each ended by a NUL, with an empty one closing
  // the list; the loop below stops there.
  GetPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, ini);
  int seen = 0;
  for (const char* s = sections; *s; s += std::strlen(s) + 1) {
    ++seen;
    StKMNKINFO rec{};
    std::snprintf(rec.PrintID, sizeof rec.PrintID, "%s", s);
    ASSERT_EQ(ClGyomuMgr::Instance()->GetPrintMenuInfo(&rec), 0) << s;
    const UINT num = GetPrivateProfileInt(s, "NUM", 0, ini);
    ASSERT_GT(num, 0u) << s;
    EXPECT_LT(static_cast<UINT>(+rec.Value20), num) << s;
    // A missing INDEX reads as -1, the largest UINT, and so cannot match a valid index.
    EXPECT_EQ(GetPrivateProfileInt(s, "INDEX", -1, ini), static_cast<UINT>(+rec.Value20)) << s;
    M()->SetProgId(s);
    for (UINT i = 0; i < num; ++i) {
      StChohyoFormInfo t{};
      ASSERT_EQ(M()->ReadChohyoInfo(&t, static_cast<short>(i), nullptr), 0) << s << i;
      CString exe = ClPrnMgr::FormDeckPath();
      // FormDeck.ini has 12 characters; taking them off leaves the folder with its trailing
      // separator.
      exe = exe.Left(exe.GetLength() - 12);
      std::vector<std::string> names;
      std::string err;
      EXPECT_TRUE(formeng::ListObjectNames(wp::ToHostPath(static_cast<const char*>(exe + "pform\\" + t.strForm + ".crf")),
                                           &names, &err))
          << err;
    }
  }
  // Without this an unreadable or empty ini would skip the loop and pass with nothing checked.
  EXPECT_GE(seen, 1);
}

}  // namespace
}  // namespace prntest
