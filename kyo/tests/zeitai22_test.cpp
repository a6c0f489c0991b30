// The dependant update after tax reforms: each change rule on a fixture
// member, the data access on the real engine, and the update as a person
// meets it (the change list, its text file, yes and no).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "ClBkyoKzkProc.h"
#include "ClZeitai22.h"
#include "com/textconv.h"
#include "kyo_fixture.h"
#include "win/afxwnd.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"
#include "CoreModel.h"
#include "ClFileMgr.h"
#include "gdi/afxgdi.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "../res/ZAMBKYO_res.h"
#include "wm_printlink.h"

namespace {

using kyotest::Block;
using kyotest::Ole;

struct Fam {
  const char* relation;
  int spouse, cls, dokyo;
  long birth, death;
  int kojo = 0;
};

StSHUYINFOEX MakeMember(const Fam& f, long shain = 3) {
  StSHUYINFOEX m{};
  m.ShainID = shain;
  std::snprintf(m.Name, sizeof m.Name, "%s", "member");
  std::snprintf(m.Zokugara, sizeof m.Zokugara, "%s", f.relation);
  m.HaiguushaYN = f.spouse;
  (f.spouse ? m.HaiguushaType : m.FuyoType) = f.cls;
  m.Dokyo = f.dokyo;
  m.BirthYMD = Ole(f.birth);
  m.DeathYMD = f.death ? Ole(f.death) : 0;
  m.HaiguushaKojoType = f.kojo;
  return m;
}

TEST(Zeitai22Rules, EachRuleOnAFixtureMember) {
  struct Case {
    Fam member;
    long year, last;
    int code, to;  // code 0: no change
  } cases[] = {
      // 2011: under 16 no longer a dependant; 16-18 no longer specific.
      {{"長男", 0, 1, 0, 20000315, 0}, 2011, 2010, 1, 0},
      {{"長男", 0, 1, 0, 20000315, 0}, 2010, 2009, 0, 1},  // before the reform
      {{"長女", 0, 2, 0, 19940601, 0}, 2011, 2010, 2, 1},
      {{"長女", 0, 2, 0, 19980601, 0}, 2011, 2010, 12, 0},
      {{"長女", 0, 2, 0, 20010101, 0}, 2023, 2022, 2, 1},  // 23 at the end of 2023 (1 January birthday)
      // Elderly at 70 at the end of the year: parents in the household.
      {{"父", 0, 1, 0, 19560102, 0}, 2026, 2025, 3, 3},
      {{"父", 0, 1, 1, 19560102, 0}, 2026, 2025, 4, 4},   // living apart
      {{"叔父", 0, 1, 0, 19560102, 0}, 2026, 2025, 4, 4},  // not a parent
      {{"父", 0, 1, 0, 19570102, 0}, 2026, 2025, 0, 1},   // 69
      {{"妻", 1, 1, 0, 19560101, 0}, 2025, 2024, 5, 2},    // 1 January: 70 in 2025
      // Specific from 19; a dependant again from 16.
      {{"次男", 0, 1, 0, 20070102, 0}, 2026, 2025, 7, 2},
      {{"次男", 0, 1, 1, 20070102, 0}, 2026, 2025, 9, 2},
      {{"三男", 0, 0, 0, 20100102, 0}, 2026, 2025, 6, 1},
      {{"三男", 0, 0, 1, 20100102, 0}, 2026, 2025, 8, 1},
      {{"三男", 0, 0, 0, 20090102, 0}, 2026, 2025, 0, 0},  // 17, was 16 last year: left as it is
      // Special relatives of the 2025 reform are 19-22.
      {{"長男", 0, 5, 1, 20030102, 0}, 2026, 2025, 10, 0},
      {{"長男", 0, 6, 1, 20030102, 0}, 2026, 2025, 11, 0},
      {{"長男", 0, 6, 1, 20040102, 0}, 2026, 2025, 0, 6},
      {{"長男", 0, 5, 1, 20030102, 0}, 2024, 2023, 0, 5},  // before the reform
      // Died in an earlier year: no deduction any more.
      {{"母", 0, 3, 0, 19400101, 20250601}, 2026, 2025, 13, 0},
      {{"母", 0, 4, 1, 19400101, 20250601}, 2026, 2025, 14, 0},
      {{"母", 0, 3, 0, 19400101, 20260601}, 2026, 2025, 0, 3},  // died this year: still counts
      {{"妻", 1, 1, 0, 19700101, 20250601}, 2026, 2025, 1, 0},
      {{"妻", 1, 2, 0, 19400101, 20250601}, 2026, 2025, 14, 0},
      {{"妻", 1, 0, 0, 19700101, 20250601, 3}, 2026, 2025, 15, 0},
  };
  for (const Case& c : cases) {
    std::vector<StSHUYINFOEX> fam = {MakeMember(c.member)};
    auto changes = ClZeitai22Proc::FindChanges(fam, c.year, c.last);
    const std::string what = std::string(c.member.relation) + " " + std::to_string(c.member.birth) + " in " +
                             std::to_string(c.year);
    if (c.code == 0) {
      EXPECT_TRUE(changes.empty()) << what;
    } else {
      ASSERT_EQ(changes.size(), 1u) << what;
      EXPECT_EQ(+changes[0].code, +c.code) << what;
      EXPECT_EQ(+changes[0].kind, c.member.spouse) << what;
    }
    EXPECT_EQ(c.member.spouse ? fam[0].HaiguushaType : fam[0].FuyoType, c.to) << what;
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    if (c.member.spouse && c.member.death) EXPECT_EQ(+fam[0].HaiguushaKojoType, 0) << what;
  }
}

class Zeitai22 : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("Zeitai22");
    (void)app;
    ::GetDesktopWindow();
    KyoDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = Ole(19890108);
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    eras[1].GengoNo = 5, eras[1].KaishiDate = Ole(20190501);
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    CConvYmd::InstallGengoList(eras, 2);
    ClGyomuMgr::Instance()->SetNowYM(202601, 202401);
    ClGyomuMgr::Instance()->SetCompany(1, "テスト商事");
  }
  void Employee(long id, const char* name, long group, long flag) {
    StSHEDINFO s{};
    s.ShainID = id, s.GroupID = group, s.FuyoChangeFlag = flag;
    std::snprintf(s.Name, sizeof s.Name, "%s", name);
    ASSERT_EQ(acr_->InsertShedInfo(&s, 1), 0) << kyotest::Dtl();
  }
  void Family(long id, std::vector<Fam> members) {
    std::vector<StSHUYINFOEX> rows;
    int k = 0;
    for (const Fam& f : members) {
      rows.push_back(MakeMember(f, id));
      std::snprintf(rows.back().Name, sizeof rows.back().Name, "家族%d", ++k);
    }
    HGLOBAL h = Block(rows);
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, static_cast<long>(rows.size()), nullptr, 0, 1, 1), 0)
        << kyotest::Dtl();
    GlobalFree(h);
  }
  StSHEDINFO Shed(long id) {
    StSHEDINFO s{};
    s.ShainID = id;
    EXPECT_EQ(acr_->SearchShedInfo(&s), 1);
    return s;
  }
  // Two employees: Sato's son turns 19 and father 70 in 2026, Ito's wife
  // died in 2025; Kato was brought up to 2026 already.
  void Company() {
    Employee(12, "佐藤一郎", 1, 2025);
    Family(12, {{"長男", 0, 1, 0, 20070315, 0}, {"父", 0, 1, 0, 19560401, 0}, {"長女", 0, 0, 0, 20150101, 0}});
    Employee(30, "伊藤花子", 2, 0);
    Family(30, {{"夫", 1, 1, 0, 19700101, 20250601, 3}});
    Employee(40, "加藤", 1, 2026);
    Family(40, {{"長男", 0, 1, 0, 20070315, 0}});
  }
  std::string FileText() {
    std::ifstream in(wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\テスト商事_令和８年_扶養更新.txt"));
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The change list of 48 children of one employee, each no dependant any
  // more (two pages), printed from F8 with the print dialog answered by
  // `answer`; the print manager is given up after.
  void PrintFortyEightChanges(ClPrnDialogRunner answer) {
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    wp::InitDrawing();
    ClPrnMgr::SetDialogRunner(answer);
    std::filesystem::create_directories(wp::ToHostPath(wp::DocumentsFolderWin()));
    Employee(12, "佐藤一郎", 1, 2025);
    std::vector<Fam> kids(48, Fam{"長男", 0, 1, 0, 20150505, 0});
    Family(12, kids);
    drv_.OnIdle([this] { drv_.Key(VK_F8); });
    drv_.OnIdle([this] {
      drv_.AnswerMessageBox(IDYES);
      drv_.Click(GetDlgItem(GetActiveWindow(), IDCANCEL));
    });
    EXPECT_EQ(ClZeitai22Proc().AutoUpdateFamilyInfo(nullptr, 1, 20260110, "賞与"), 0) << kyotest::Dtl();
    ClPrnMgr::SetDialogRunner(nullptr);
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
  }
  WmTestDriver drv_;
};

TEST_F(Zeitai22, AccessReadsAndWritesAsTheUpdateAsks) {
  Employee(5, "b", 2, 2024);
  Employee(3, "a", 2, 2026);
  Employee(9, "c", 1, 2020);
  ClZeitai22Access acc;
  StZEITAI22FUYOINFO r{};
  EXPECT_EQ(acc.GetShedtFuyoData(&r, 0), -10007);  // nothing read yet
  long n = 0;
  ASSERT_EQ(acc.GetShedtFuyoInfo(-1, 0, &n), 0) << kyotest::Dtl();
  EXPECT_EQ(n, 3);
  ASSERT_EQ(acc.GetShedtFuyoInfo(2025, 1, &n), 0);
  ASSERT_EQ(n, 2);
  ASSERT_EQ(acc.GetShedtFuyoData(&r, 0), 0);
  EXPECT_EQ(+r.ShainID, 9);  // pay group 1 first
  ASSERT_EQ(acc.GetShedtFuyoData(&r, 1), 0);
  EXPECT_EQ(+r.ShainID, 5);
  EXPECT_STREQ(r.Name, "b");
  EXPECT_EQ(+r.FuyoChangeFlag, 2024);
  ASSERT_EQ(acc.GetShedtFuyoChangeFlg(2025, &n), 0);
  EXPECT_EQ(n, 2);
  void* block = nullptr;
  ASSERT_EQ(acc.GetShedtPayGroupInfo(&block, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(static_cast<int32_t*>(GlobalLock(block))[1], 2);
  GlobalUnlock(block);
  GlobalFree(block);
  ASSERT_EQ(acc.GetPayDayPeriod(&block, &n, 1, 2026), 0);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(n, 0);
  // The counts and mark written back; a quote in a text stays one value.
  r.FuyoIppanCount = 2, r.FuyoChangeFlag = 2026, r.FuyoTokuteiShinzokuCount2 = 1;
  ASSERT_EQ(acc.UpdateShedtFuyoInfo(&r, 1), 0) << kyotest::Dtl();
  EXPECT_EQ(+Shed(5).FuyoIppanCount, 2);
  EXPECT_EQ(+Shed(5).FuyoChangeFlag, 2026);
  EXPECT_EQ(+Shed(5).FuyoTokuteiShinzokuCount2, 1);
  Family(5, {{"長男", 0, 1, 0, 20000101, 0}});
  StSSIMINFO s{};
  s.ShainID = 5, s.HistoryID = 1030, s.SubID = 60, s.DispOrder = 1, s.CodeValue1 = 2;
  std::snprintf(s.TextValue1, sizeof s.TextValue1, "%s", "O'Neil's");
  ASSERT_EQ(acc.UpdateSsimtFuyoInfo(&s, 1), 0) << kyotest::Dtl();
  EXPECT_EQ(+Item(5, 1, 1030060).CodeValue1, 2);
  EXPECT_STREQ(Item(5, 1, 1030060).TextValue1, "O'Neil's");
  ASSERT_EQ(acc.GetSsimtFuyoInfo(&n, 1030, 1030015), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(acc.GetSsimtFuyoData(&s, 0), 0);
  EXPECT_STREQ(s.TextValue1, "家族1");
}

TEST_F(Zeitai22, YesWritesTheFileThenTheChangesInOneGo) {
  Company();
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    ASSERT_TRUE(GetDlgItem(d, IDC_BKYO_MSG_LIST)) << "no change list";
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BKYO_MSG_CAPTION)),
              "令和８年の賞与計算から扶養親族情報が更新される社員です。");
    wmtest::ExpectSnapshot(d, "kyo", "zeitai22msg", 0.01);
    drv_.Key(VK_ESCAPE);  // swallowed
    ASSERT_EQ(GetActiveWindow(), d);
    drv_.Click(GetDlgItem(d, IDC_BKYO_MSG_YES));
  });
  ClZeitai22Proc proc;
  EXPECT_EQ(proc.AutoUpdateFamilyInfo(nullptr, 1, 20260110, "賞与明細入力"), 0) << kyotest::Dtl();
  EXPECT_EQ(drv_.PendingSteps(), 0u);
  auto list = proc.GetListFuyoChangeInfo();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(+list[0].ShainID, 12);
  EXPECT_STREQ(list[0].Change, "[一般→特定扶養]");
  EXPECT_STREQ(list[1].Change, "[一般→老親等]");
  EXPECT_STREQ(list[2].Change, "[一般→対象外]");
  EXPECT_STREQ(list[2].Kind, "配偶者");
  // The text file: header, a line per change with id and name, footer; in
  // the data root, the owner's alone (it names employees).
  const std::string text = FileText();
  struct stat st {};
  ASSERT_EQ(stat(wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\テスト商事_令和８年_扶養更新.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(text.rfind("Wagemont 社員情報\n自動更新確認日時：", 0), 0u) << text;
  EXPECT_NE(text.find("\n令和８年の賞与計算から扶養親族情報が更新される社員です。\n\n社員情報\n"
                      "社員コード,氏名                          ,変更内容\n"
                      "000012    ,佐藤一郎                      ,家族1の扶養区分[一般→特定扶養]\n"
                      "000012    ,佐藤一郎                      ,家族2の扶養区分[一般→老親等]\n"
                      "000030    ,伊藤花子                      ,家族1の配偶者区分[一般→対象外]\n"
                      "\n-以上-"),
            std::string::npos)
      << text;
  // The classes, the recount and the marks.
  EXPECT_EQ(+Item(12, 1, 1030060).CodeValue1, 2);
  EXPECT_EQ(+Item(12, 2, 1030060).CodeValue1, 5);  // 老親等 is code 5
  EXPECT_EQ(+Item(30, 1, 1030055).CodeValue1, 0);
  EXPECT_EQ(+Item(30, 1, 1030058).CodeValue1, 0);
  const StSHEDINFO sato = Shed(12);
  EXPECT_EQ(+sato.FuyoTokuteiCount, 1);
  EXPECT_EQ(+sato.FuyoDokyoRoshinCount, 1);
  EXPECT_EQ(+sato.FuyoIppanCount, 0);
  EXPECT_EQ(+sato.NenshoCount, 1);
  EXPECT_EQ(+sato.FuyoChangeFlag, 2026);
  EXPECT_EQ(+Shed(30).HaiguushaYN, 1);  // listed, but no deduction class
  EXPECT_EQ(+Shed(30).HaiguushaKojoType, 0);
  EXPECT_EQ(+Shed(30).FuyoChangeFlag, 2026);
  EXPECT_EQ(+Item(40, 1, 1030060).CodeValue1, 1);  // up to date: untouched
  // A second run finds nothing to do and asks nothing.
  ClZeitai22Proc again;
  EXPECT_EQ(again.AutoUpdateFamilyInfo(nullptr, 1, 20260110, "賞与"), 0);
  EXPECT_TRUE(again.GetListFuyoChangeInfo().empty());
}

TEST_F(Zeitai22, NoChangesNothingWhenTheUserSaysNoOrTheFileFails) {
  Company();
  // いいえ, then No to the question keeps the list open; いいえ and Yes closes it.
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    ASSERT_TRUE(GetDlgItem(d, IDC_BKYO_MSG_LIST));
    drv_.AnswerMessageBox(IDNO);
    drv_.Click(GetDlgItem(d, IDCANCEL));
  });
  drv_.OnIdle([this] {
    HWND d = GetActiveWindow();
    ASSERT_TRUE(GetDlgItem(d, IDC_BKYO_MSG_LIST)) << "closed by the first No";
    drv_.AnswerMessageBox(IDYES);
    drv_.Click(GetDlgItem(d, IDCANCEL));
  });
  EXPECT_EQ(ClZeitai22Proc().AutoUpdateFamilyInfo(nullptr, 0, 202601, "給与"), 0);
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_EQ(+Item(12, 1, 1030060).CodeValue1, 1);
  EXPECT_EQ(+Shed(12).FuyoChangeFlag, 2025);
  EXPECT_TRUE(FileText().empty());
  // The file cannot be made (a folder stands where it goes): no change.
  const std::string path =
      wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\テスト商事_令和８年_扶養更新.txt");
  std::filesystem::create_directories(path);
  drv_.OnIdle([this] {
    drv_.AnswerMessageBox(IDOK);
    drv_.Click(GetDlgItem(GetActiveWindow(), IDC_BKYO_MSG_YES));
  });
  EXPECT_EQ(ClZeitai22Proc().AutoUpdateFamilyInfo(nullptr, 0, 202601, "給与"), 0);
  ASSERT_EQ(drv_.MessageBoxes().size(), 3u);
  EXPECT_NE(drv_.MessageBoxes()[2].text.find("テキスト出力に失敗しました。"), std::string::npos);
  EXPECT_EQ(+Item(12, 1, 1030060).CodeValue1, 1);
  EXPECT_EQ(+Shed(12).FuyoChangeFlag, 2025);
}

// What a command prints (UTF-8).
std::string Zeitai22Run(const std::string& cmd) {
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    pclose(f);
  }
  return out;
}

// The print dialog's answer: PDF into the documents folder.
int Zeitai22PdfAnswer(ClPrnMgr* m, CWnd*, const char*) {
  StPDFOUTINFO& p = m->PdfSettings();
  p = StPDFOUTINFO{};
  const std::string folder = wp::DocumentsFolderWin();
  std::snprintf(p.szPath, sizeof p.szPath, "%sPC08.pdf", folder.c_str());
  p.strFolder = folder.c_str();
  p.strCompany = "テスト商事";
  p.nAction = 4;
  return kPrnPdf;
}

TEST_F(Zeitai22, TheListPrintsAsPdf47RowsAPage) {
  PrintFortyEightChanges(&Zeitai22PdfAnswer);
  const std::string pdf = wp::ToHostPath(wp::DocumentsFolderWin() + "PC08.pdf");
  std::string boxes;
  for (const auto& b : drv_.MessageBoxes()) boxes += wpcom::Cp932ToUtf8(b.text) + "\n";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "no PDF; messages: " << boxes;
  const std::string info = Zeitai22Run("pdfinfo '" + pdf + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
  const std::string text = wpcom::Utf8ToCp932(Zeitai22Run("pdftotext '" + pdf + "' -"));
  // The employee's code on the first row of each page, and 48 changes.
  size_t codes = 0, changes = 0;
  for (size_t at = text.find("000012"); at != std::string::npos; at = text.find("000012", at + 1)) ++codes;
  for (size_t at = text.find("[一般→対象外]"); at != std::string::npos; at = text.find("[一般→対象外]", at + 1)) ++changes;
  EXPECT_EQ(codes, 2u) << text;
  EXPECT_EQ(changes, 48u);
  EXPECT_NE(text.find("テスト商事"), std::string::npos);
  EXPECT_NE(text.find("（令和８年）"), std::string::npos);
  Zeitai22Run("pdftoppm -r 60 -png -f 1 -l 1 '" + pdf + "' /tmp/kyo_pc08");
}

// The print dialog's answer: page images, saved where the chooser says.
int Zeitai22ImageAnswer(ClPrnMgr*, CWnd*, const char*) { return kPrnImage; }
bool Zeitai22ImageChooser(CWnd*, const char*, CString* path) {
  *path = (wp::DocumentsFolderWin() + "PC08img.pri").c_str();
  return true;
}

// Page images go through the print library as on the bonus screens: the
// image files of both pages are written, and no "cannot print" message.
TEST_F(Zeitai22, TheListSavesPageImages) {
  ClPrnMgr::SetImageFileChooser(&Zeitai22ImageChooser);
  PrintFortyEightChanges(&Zeitai22ImageAnswer);
  ClPrnMgr::SetImageFileChooser(nullptr);
  std::string boxes;
  for (const auto& b : drv_.MessageBoxes()) boxes += wpcom::Cp932ToUtf8(b.text) + "\n";
  EXPECT_EQ(boxes.find(wpcom::Cp932ToUtf8("印刷機能が利用できない")), std::string::npos) << boxes;
  const std::string pri = wp::ToHostPath(wp::DocumentsFolderWin() + "PC08img.pri");
  EXPECT_TRUE(std::filesystem::exists(pri)) << "no page images; messages: " << boxes;
}

}  // namespace

namespace {

// The age band at the end of 2015: under 16 is born from 2 January 2000
// (16 on 31 December falls out), under 19 from 2 January 1997, under 23
// from 2 January 1993; 70 or older is born before 2 January 1946.
TEST(Zeitai22Rules, AgeBandOfABirthDateAtTheYearsEnd) {
  const struct {
    long birth;
    long band;
  } cases[] = {{0, 0},         {20151231, 1}, {20000102, 1}, {20000101, 2}, {19970102, 2}, {19970101, 3},
               {19930102, 3},  {19930101, 4}, {19460102, 4}, {19460101, 5}, {19000101, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(ClZeitai22Proc::GetBirthYMDPeriod(c.birth ? Ole(c.birth) : 0, 2015), c.band) << c.birth;
}

}  // namespace
