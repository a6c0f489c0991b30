// The content check 9283: the grid's texts by procedure, and the dialog by
// keys and clicks on synthetic output folders of the social-insurance CSV
// output (the offices found, the union's dependant change without a
// check, the self-check program missing or present, a re-application
// without pension data), opened, closed and opened again, with its pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClK100MainDlg.h"
#include "ClK100Proc.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "k100/ClK100JouHouSetteiDlg.h"
#include "k100/ClK100JouHouSetteiDlg2.h"
#include "ClEnvMgr.h"
#include "TevarinZip.h"
#include "com/com.h"
#include "win/files.h"
#include "k100/ClK100NaiyouSetteiDlg.h"
#include "ClSaveMgr.h"
#include "win/codepage.h"
#include "win/commdlg.h"
#include "k100/res/K100_res.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

namespace fs = std::filesystem;

// The dialogs work with Windows paths, std::filesystem needs the host's; each file operation of
// these tests goes through this conversion.
fs::path K100NHost(const std::string& win) { return fs::path(wp::ToHostPath(win)); }

// Binary mode keeps the \r\n of the CSV lines as given. The unnamed stream is closed when the
// statement ends, so a dialog opened next reads the complete file.
void K100NWrite(const std::string& win, const std::string& bytes) {
  fs::create_directories(K100NHost(win).parent_path());
  std::ofstream(K100NHost(win), std::ios::binary) << bytes;
}

// The common ground of the tests: an open test company, a ready proc_, a known era list and empty
// output folders for the procedures 0 and 5. Each test writes the output it needs below AppFolder
// and then drives a dialog. What outlives a test object, such as the era list and the program
// files, is put back in TearDown.
class K100Content : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so that all the tests of the process share one application object; it is never
    // deleted.
    static CWinApp* app = new CWinApp("K100Content");
    (void)app;
    company_.Open("wm-k100content", true);
    // A skip or a fatal failure inside Open leaves only that function. Without this line SetUp
    // would go on to use a database that may not be open.
    if (IsSkipped() || HasFatalFailure()) return;
    ::GetDesktopWindow();
    ASSERT_EQ(proc_.Init(), 0);
    // Leaves one company row that has nothing but a name, so office fields are empty unless a test
    // writes its own row, as the page 1 test does.
    company_.Srv()->Execute("DELETE FROM COMPT");
    company_.Row("COMPT", {{"CompanyName", "'テスト商事'"}});
    // The test company has no era rows: the three of the dates used.
    StKGENINFO eras[3]{};
    // Number, first day, name and short form of each era. A year counts from the first day's year
    // as 1: 1980 - 1926 + 1 = 55 gives S.55, and 2024 - 2019 + 1 = 6 gives R.06, the forms the
    // grid tests expect.
    const struct {
      long no, y, m, d;
      const char *name, *abbrev;
    } e[] = {{3, 1926, 12, 25, "昭和", "S"}, {4, 1989, 1, 8, "平成", "H"}, {5, 2019, 5, 1, "令和", "R"}};
    for (int i = 0; i < 3; ++i) {
      eras[i].GengoNo = static_cast<int32_t>(e[i].no);
      DATE start = 0;
      wp::PartsToDate(static_cast<int>(e[i].y), static_cast<int>(e[i].m), static_cast<int>(e[i].d), 0, 0, 0, &start);
      eras[i].KaishiDate = start;
      std::strcpy(eras[i].GengoName, e[i].name);
      std::strcpy(eras[i].Ryakugo, e[i].abbrev);
    }
    CConvYmd::InstallGengoList(eras, 3);
    // Folders left by an earlier test would be offered as outputs too, and the lists of folders
    // and the enabled offices would no longer be those of the test.
    for (long p : {0L, 5L}) {
      std::string f;
      ASSERT_EQ(ClK100Proc::GetAppFolder(p, &f), 0);
      fs::remove_all(K100NHost(f));
    }
  }
  void TearDown() override {
    // The era list is set without any object and so belongs to the whole process; taking it out
    // keeps it from reaching other tests.
    CConvYmd::InstallGengoList(nullptr, 0);
    // Removes the folder two levels above each program file. A program left there would be found
    // by the first F2 of SelfCheckProgram, which expects none.
    for (const char* p : {ClK100NaiyouSetteiDlg::kCheckProgram86, ClK100NaiyouSetteiDlg::kCheckProgram})
      fs::remove_all(K100NHost(p).parent_path().parent_path());
  }
  // The path ends in a backslash, and callers append the output's folder name directly. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  std::string AppFolder(long procedure) {
    std::string f;
    EXPECT_EQ(ClK100Proc::GetAppFolder(procedure, &f), 0);
    return f;
  }
  // A dependant change for both offices: an older output and the newest,
  // whose employee list has one employee with two dependants.
  void UnionAndPension() {
    const std::string app = AppFolder(5);
    // This older output has pension data only and no usable lines. The dialog has to pass over it
    // and offer 20240401_1 alone.
    K100NWrite(app + "20240301_1\\NENKIN\\SHFD0006.csv", "old\r\n");
    const std::string out = app + "20240401_1\\";
    K100NWrite(out + "NENKIN\\SHFD0006.csv", "a,b,c,005,20240401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\nd1\r\n");
    // The second value, 997, is what the record takes as media serial, and the first value of the
    // fourth line, 55555, as office number. The name also carries numbers after KPFD0006, so the
    // file cannot be found by its plain name.
    K100NWrite(out + "KENPO\\KPFD0006_000017_001.csv", "12,997,20240401\r\nh2\r\nh3\r\n55555,x\r\nh5\r\n");
    // One single line: eight values for the employee, then eight for each dependant. That is why
    // the dialog reports one row although three people are in it.
    K100NWrite(out + "SHAINJOUHOU\\ShainID.csv",
               "000017,山田太郎,19800101,1,x,x,20240401,x,"
               "0,山田花子,19820202,2,0,0,20240401,2,"
               "1,山田一郎,20100303,1,1,2,20240401,3\r\n");
  }
  // The pension offices' destination tables of Tokyo and Osaka in the
  // program folder; the folder they are in.
  static std::string PensionDestinations() {
    // Two tables that work together: the first leads from prefecture and municipality to an office
    // number, the second from the number to the name, so 港区 gives 8 and 8 gives 港年金事務所. The files
    // lie in the program folder, not the company's, so the caller has to remove the returned
    // folder at the end.
    char exe[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetExePath(exe);
    const std::string rtf = std::string(exe) + "RTF\\";
    K100NWrite(rtf + "SC003_年金事務所に関わる手続の提出先_提出先判定住所.csv",
               wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,東京都,千代田区\r\n8,2000/01/01,2099/12/31,東京都,港区\r\n"
                               "9,2000/01/01,2099/12/31,大阪府,北区\r\n"));
    K100NWrite(rtf + "SC003_年金事務所に関わる手続の提出先_提出先情報.csv",
               wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,千代田年金事務所,d,,,7\r\n"
                               "8,2000/01/01,2099/12/31,港年金事務所,d,,,8\r\n9,2000/01/01,2099/12/31,天満年金事務所,d,,,9\r\n"));
    return rtf;
  }
  // A program that leaves a mark when it runs.
  std::string Program(const char* win) {
    // Puts a shell script where the dialog looks for the Windows program. When started it makes
    // the file "ran" beside itself, and the path of that file is returned so the test can wait for
    // it.
    const fs::path host = K100NHost(win);
    fs::create_directories(host.parent_path());
    const fs::path mark = host.parent_path() / "ran";
    // The stream must be closed before the script is started, since a file still open for writing
    // cannot be executed; as an unnamed object it closes here.
    std::ofstream(host) << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    ::chmod(host.c_str(), 0700);
    return mark.string();
  }
  // Gives an empty string if the clipboard cannot be opened or has no text. The text is copied
  // before GlobalUnlock, after which the pointer may not be used, and the handle is not freed
  // because it still belongs to the clipboard.
  static std::string Clipboard() {
    std::string s;
    if (!OpenClipboard(nullptr)) return s;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
      if (const char* p = static_cast<const char*>(GlobalLock(h))) s = p;
      GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
  }
  wmtest::OpenCompany company_;
  ClK100Proc proc_;
};

// Empty cells stay visible as two bars in a row, or as a bar at the end, so one comparison checks
// the texts and the number of columns together.
std::string K100NJoin(const std::vector<std::string>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "|" : "") + v[i];
  return s;
}

// Each procedure's lines: the codes decoded, empty cells where the value
// says nothing, one line per dependant below its employee.
TEST_F(K100Content, GridTextsByProcedure) {
  // Calls ContentLines with rows built by hand, so neither files nor a window take part. The later
  // rows start as copies of this one and change what their procedure shows.
  StK100CSVROW a;
  a.code = 17, std::strcpy(a.name, "山田太郎"), a.birth = 19800101;
  // Money is held in ten-thousandths of a yen: 3000000000 / 10000 = 300000, shown as 300,000. A
  // type of 0 leaves its cell empty, but payKind 0 is an amount and is shown as 0.
  a.type = 0, a.acquisitionKind = 3, a.payMoney = 3000000000LL, a.payKind = 0, a.payTotal = 3000000000LL;
  a.acquisitionDate = 20240401, a.dependantsAttached = 1;
  StK100CSVROW b = a;
  b.code = 18, b.type = 5, b.acquisitionKind = 2, b.dependantsAttached = 0;
  auto lines = ClK100NaiyouSetteiDlg::ContentLines(0, {a, b}, &proc_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(K100NJoin(lines[0]), "000017|山田太郎|S.55/01/01||共済出向|300,000|0|300,000|R.06/04/01|有");
  EXPECT_EQ(K100NJoin(lines[1]), "000018|山田太郎|S.55/01/01|5||300,000|0|300,000|R.06/04/01|無");

  StK100CSVROW l = a;
  // A count of 0 is written out as 0枚 and not left empty, unlike the amounts of procedure 2 below.
  l.lossDate = 20240331, l.certificatesAttached = 2, l.lossCause = 7, std::strcpy(l.remarks, "備考欄"),
  l.certificatesLost = 0;
  lines = ClK100NaiyouSetteiDlg::ContentLines(1, {l}, &proc_);
  EXPECT_EQ(K100NJoin(lines[0]),
            "000017|山田太郎|S.55/01/01|R.06/03/31|2枚|７５歳到達(健康保険のみ喪失)|備考欄|0枚");

  StK100CSVROW s = a;
  // These amounts are shown in thousands: 2800000000 is 280000 yen, so 280千円. The month 202409
  // becomes the sixth year of 令和, with one-digit numbers padded by a space.
  s.applyYm = 202409, s.healthBefore = 2800000000LL, s.pensionBefore = 0, s.healthDecided = 3000000000LL,
  s.pensionDecided = 3000000000LL;
  lines = ClK100NaiyouSetteiDlg::ContentLines(2, {s}, &proc_);
  EXPECT_EQ(K100NJoin(lines[0]), "000017|山田太郎|S.55/01/01|令和 6年 9月|280千円||300千円|300千円")
      << "an amount of 0 leaves its cell empty";

  StK100CSVROW d = a;
  d.sex = 1, d.lineDate = 20240401;
  StK100CSVFUYOU spouse{}, child{}, other{};
  std::strcpy(spouse.name, "山田花子"), spouse.birth = 19820202, spouse.relation = 2, spouse.spouseFlag = 0;
  // 0 is a real answer in these fields: together 0 says 同居, 1 says 別居, and change 0 says 該当. A
  // missing value therefore needs a mark of its own, the -99 used for the third person.
  spouse.together = 0, spouse.change = 0, spouse.changeDate = 20240401, spouse.reason = 2;
  std::strcpy(child.name, "山田一郎"), child.birth = 20100303, child.relation = 1, child.spouseFlag = 1;
  child.together = 1, child.change = 2, child.changeDate = 20240401, child.reason = 3;
  std::strcpy(other.name, "山田次郎"), other.birth = 20120404, other.relation = 9, other.spouseFlag = 1;
  other.together = -99, other.change = 0, other.changeDate = 20240401, other.reason = 6;
  // The employee and three dependants give four lines. A dependant's line has its first cell
  // empty, as it has no employee number.
  d.dependants = {spouse, child, other};
  lines = ClK100NaiyouSetteiDlg::ContentLines(5, {d}, &proc_);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(K100NJoin(lines[0]), "000017|山田太郎|S.55/01/01|男|||R.06/04/01|");
  EXPECT_EQ(K100NJoin(lines[1]), "|山田花子|S.57/02/02|妻|同居|該当|R.06/04/01|婚姻");
  EXPECT_EQ(K100NJoin(lines[2]), "|山田一郎|H.22/03/03|男|別居|変更|R.06/04/01|") << "変更 has no reason";
  EXPECT_EQ(K100NJoin(lines[3]), "|山田次郎|H.24/04/04|||該当|R.06/04/01|")
      << "relation 9 and a missing living-together field say nothing; reason 6 is past the five texts";
}

// The dependant change with data for both offices, by keys and clicks,
// twice: the newest output only, the pension office first; the union goes
// on without a check; F6 takes the union CSV's header into the record.
TEST_F(K100Content, DialogOffersTheOfficesWithData) {
  UnionAndPension();
  // The steps given to OnIdle are queued before DoModal, which blocks, and run one after another
  // while the dialogs wait for input. The last step has to close what is open, or DoModal would
  // not return; PendingSteps being 0 afterwards shows that all of them ran.
  WmTestDriver drv;
  for (int round = 0; round < 2; ++round) {
    // A new record and dialog for each round, so the second opening cannot profit from the choice
    // made in the first.
    StK100SHINSEIINFO rec;
    rec.procedure = 5;
    ClK100NaiyouSetteiDlg d(nullptr, &rec, &proc_);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-申請内容設定・確認");
      EXPECT_EQ(d.PensionFolders(), (std::vector<std::string>{"20240401_1"}));
      EXPECT_EQ(d.UnionFolders(), (std::vector<std::string>{"20240401_1"}));
      EXPECT_EQ(WmTestDriver::Check(GetDlgItem(w, IDC_K100N_NENKIN)), BST_CHECKED);
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K100N_NENKIN));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_KENPO)));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_NEXT))) << "no check yet";
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_CHECK)));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, IDC_K100N_REFLABEL)));
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100N_PROCEDURE)), ClK100Proc::GetProcedureName(5));
      EXPECT_EQ(d.Rows().size(), 1u);
      EXPECT_EQ(d.CsvFolder(), AppFolder(5) + "20240401_1\\NENKIN\\");
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "naiyou_nenkin", 0.01);
      // The next step expects this same window title, so an F6 that got through in spite of the
      // disabled button would be noticed there.
      drv.Key(VK_F6);  // nothing: not checked
      drv.Click(GetDlgItem(w, IDC_K100N_KENPO));
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-申請内容設定・確認");
      EXPECT_EQ(WmTestDriver::Check(GetDlgItem(w, IDC_K100N_KENPO)), BST_CHECKED);
      // The click writes the choice into the record at once, not only when the dialog is left.
      EXPECT_EQ(rec.targetKind, 1);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_NEXT))) << "the union's dependant change needs no check";
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_CHECK)));
      EXPECT_EQ(d.CsvFolder(), AppFolder(5) + "20240401_1\\KENPO\\");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100N_PROCEDURE)), "被扶養者（異動）届");
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "naiyou_kenpo", 0.01);
      // A check started here would bring up a message, as no program is installed, and the count
      // of two at the end would be wrong.
      drv.Key(VK_F2);  // nothing for the union's dependant change
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-情報入力(１／２)");
      // The answer is laid ready before the key, because the question appears while the key is
      // being handled, when this step can do nothing more.
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    // Leaving page 1 also ends this dialog, and with kForward, not IDCANCEL: the result tells that
    // it went on, not that the application was finished.
    EXPECT_EQ(d.DoModal(), ClK100NaiyouSetteiDlg::kForward);
    EXPECT_EQ(drv.PendingSteps(), 0u);
    EXPECT_EQ(rec.checkDone, 0);
    EXPECT_EQ(rec.stage, 2) << "read now, then taken by page 1";
    EXPECT_STREQ(rec.csvMediaSerial, "997") << "the header of the union's numbered CSV";
    EXPECT_STREQ(rec.csvOfficeNumber, "55555");
  }
  // The driver lives outside the loop and so collects the messages of both rounds, one from each.
  ASSERT_EQ(drv.MessageBoxes().size(), 2u) << "page 1's question as it was left, each time";
  EXPECT_NE(drv.MessageBoxes()[1].text.find("入力中の内容を破棄し、申請を中止します。"), std::string::npos);
}

// F2 without the pension service's program: -25756 and 次へ stays off.
// With it: the message naming the office, the explanation file missing
// (-28100), the data folder on the clipboard, one wait of a second, the
// program started at the first path; then 次へ goes on.
TEST_F(K100Content, SelfCheckProgram) {
  const std::string out = AppFolder(0) + "20240401_1\\";
  K100NWrite(out + "NENKIN\\SHFD0006.csv", "a,b,c,005,20240401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\nd1\r\n");
  K100NWrite(out + "SHAINJOUHOU\\ShainID.csv", "000017,山田太郎,19800101,1,1,300000,0,300000,20240401,1\r\n");
  WmTestDriver drv;
  StK100SHINSEIINFO rec;
  rec.procedure = 0;
  // SetWaiter replaces the real pause, so the test sees how long the dialog would have waited
  // without waiting itself. Both this list and mark are filled inside steps and read after them,
  // so they are declared outside the block.
  std::vector<unsigned> waits;
  std::string mark;
  {
    // The block ends this dialog before the second one is opened on the same record.
    ClK100NaiyouSetteiDlg d(nullptr, &rec, &proc_);
    d.SetWaiter([&](unsigned ms) { waits.push_back(ms); });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_KENPO))) << "pension data only";
      drv.Key(VK_F2);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      // ASSERT leaves only this step, not the test, but it keeps the next line from reading a
      // message that is not there.
      ASSERT_EQ(drv.MessageBoxes().size(), 1u);
      EXPECT_NE(drv.MessageBoxes()[0].text.find("届書作成プログラムがインストールされていない"), std::string::npos);
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K100N_CHECK));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_NEXT)));
      EXPECT_EQ(rec.checkDone, 0);
      EXPECT_TRUE(waits.empty());
      // Installed only now, between two presses of F2, so that one dialog shows both cases: the
      // first press finds no program, the second does.
      mark = Program(ClK100NaiyouSetteiDlg::kCheckProgram86);
      drv.Key(VK_F2);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      // The first press gave one message, the second adds two: the notice about the destination
      // and the one about the missing explanation file. That missing file does not stop the check,
      // as checkDone shows.
      ASSERT_EQ(drv.MessageBoxes().size(), 3u);
      EXPECT_NE(drv.MessageBoxes()[1].text.find("なお提出先は年金事務所を選択してください。"), std::string::npos);
      EXPECT_NE(drv.MessageBoxes()[2].text.find("説明ファイルが見つかりませんでした。"), std::string::npos);
      EXPECT_EQ(rec.checkDone, 1);
      EXPECT_EQ(waits, (std::vector<unsigned>{1000}));
      EXPECT_EQ(Clipboard(), out + "NENKIN\\");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_NEXT)));
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-情報入力(１／２)");
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), ClK100NaiyouSetteiDlg::kForward);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  // The program runs as a process of its own and may finish after the dialog. The loop waits up to
  // 200 x 10 ms, two seconds, and stops as soon as the mark is there.
  for (int i = 0; i < 200 && !fs::exists(mark); ++i) ::usleep(10000);
  EXPECT_TRUE(fs::exists(mark)) << "the program ran";
  EXPECT_STREQ(rec.csvMediaSerial, "005");
  EXPECT_EQ(rec.stage, 2) << "page 1 took the header";
  // Opened again with the same record: checked once, 次へ at once.
  ClK100NaiyouSetteiDlg again(nullptr, &rec, &proc_);
  // checkDone is still 1 in the record from the first dialog, and this is enough to enable 次へ
  // without pressing F2.
  drv.OnIdle([&] {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(GetActiveWindow(), IDC_K100N_NEXT)));
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(rec.stage, 2) << "cancel leaves the record";
}

// A long list: the lines near the view are in the grid at once, the others
// as the clerk scrolls to them.
TEST_F(K100Content, LongListIsWrittenAsItScrolls) {
  const std::string out = AppFolder(0) + "20240401_1\\";
  K100NWrite(out + "NENKIN\\SHFD0006.csv", "a,b,c,005,20240401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\nd1\r\n");
  std::string list;
  for (int i = 1; i <= 300; ++i) list += std::to_string(i) + ",社員" + std::to_string(i) + ",19800101,1,1,1,0,1,20240401,0\r\n";
  K100NWrite(out + "SHAINJOUHOU\\ShainID.csv", list);
  WmTestDriver drv;
  StK100SHINSEIINFO rec;
  ClK100NaiyouSetteiDlg d(nullptr, &rec, &proc_);
  drv.OnIdle([&] {
    HWND grid = GetDlgItem(GetActiveWindow(), IDC_K100N_GRID);
    EXPECT_EQ(d.CellText(0, 1), "社員1");
    EXPECT_EQ(d.CellText(299, 1), "") << "not written before it is looked at";
    // Jumps straight to the end, so the lines between are never in view and must still be empty.
    SendMessage(grid, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(d.CellText(299, 0), "000300");
    EXPECT_EQ(d.CellText(299, 1), "社員300");
    EXPECT_EQ(d.CellText(150, 1), "") << "the middle was skipped";
    SendMessage(grid, WM_VSCROLL, SB_TOP, 0);
    // 60 pages cover 300 lines if a page moves at least five. A much smaller grid would need more
    // steps here.
    for (int i = 0; i < 60; ++i) SendMessage(grid, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Holds the first line with a wrong name, and -1 if there is none; the search stops there so
    // that the failure names the line.
    long missing = -1;
    for (long line = 0; line < 300 && missing < 0; ++line)
      if (d.CellText(line, 1) != "社員" + std::to_string(line + 1)) missing = line;
    EXPECT_EQ(missing, -1) << "every line paged through is written";
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

// A re-application of a union-only output: nothing to re-apply at the
// pension office, said with -25718; the reference number is shown.
TEST_F(K100Content, ReapplicationWithoutPensionData) {
  const std::string out = AppFolder(0) + "20240401_1\\";
  // Only a KENPO file is written; there is no NENKIN folder in this output.
  K100NWrite(out + "KENPO\\KPFD0006.csv", "12,997,20240401\r\nh2\r\nh3\r\n55555,x\r\nh5\r\nd1\r\n");
  K100NWrite(out + "SHAINJOUHOU\\ShainID.csv", "000017,山田太郎,19800101,1,1,300000,0,300000,20240401,1\r\n");
  WmTestDriver drv;
  StK100SHINSEIINFO rec;
  // checkDone is set although no check ran, so the disabled 次へ further down can come only from the
  // missing data and not from a missing check.
  rec.procedure = 0, rec.mode = 1, rec.checkDone = 1;
  ClK100NaiyouSetteiDlg d(nullptr, &rec, &proc_);
  d.SetReferenceNumber("2024000000000001");
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    // The message has already appeared while the dialog was opening, before the first step ran.
    ASSERT_EQ(drv.MessageBoxes().size(), 1u);
    EXPECT_NE(drv.MessageBoxes()[0].text.find("指定された申請データが存在しません。"), std::string::npos);
    EXPECT_EQ(WmTestDriver::Check(GetDlgItem(w, IDC_K100N_NENKIN)), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_KENPO)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_NEXT)));
    EXPECT_TRUE(d.Rows().empty());
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100N_REFERENCE)), "2024000000000001");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w, IDC_K100N_REFLABEL)));
    drv.Key(VK_F6);
    // No answer is laid ready, because this dialog closes on Esc without a question, unlike the
    // two input pages.
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_EQ(rec.stage, 0) << "F6 did nothing";
}

// 次へ進む of the main dialog goes on into the content check with the
// work record it made; Esc comes back to the main dialog.
TEST_F(K100Content, MainDialogGoesOnIntoTheContentCheck) {
  const std::string out = AppFolder(0) + "20240401_1\\";
  K100NWrite(out + "NENKIN\\SHFD0006.csv", "a,b,c,005,20240401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\nd1\r\n");
  K100NWrite(out + "SHAINJOUHOU\\ShainID.csv", "000017,山田太郎,19800101,1,1,300000,0,300000,20240401,1\r\n");
  WmTestDriver drv;
  for (int round = 0; round < 2; ++round) {
    ClK100MainDlg d(nullptr);
    // Remembers the main window, so the third step can tell that Esc came back to the same window
    // and not to a new one.
    HWND main = nullptr;
    drv.OnIdle([&] {
      main = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(main), "電子申告・申請");
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-申請内容設定・確認");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100N_PROCEDURE)), ClK100Proc::GetProcedureName(0));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100N_KENPO)));
      drv.Key(VK_ESCAPE);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(GetActiveWindow(), main);
      // The record is still there after the content check was cancelled, and the main dialog keeps
      // owning access to it through WorkRecord.
      ASSERT_NE(d.WorkRecord(), nullptr);
      EXPECT_EQ(d.WorkRecord()->procedure, 0);
      EXPECT_EQ(d.WorkRecord()->targetKind, 0);
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  EXPECT_TRUE(drv.MessageBoxes().empty());
}

// Page 1 on its first visit: the company's data fill the office fields
// (the telephone split, the owner at his full-width space), the header of
// the application CSV and today's date; a field left empty is named; an
// attachment added through the file dialog and its name; 次へ copies the
// page into the record. Opened twice: the second visit shows the record.
TEST_F(K100Content, PageOneTakesTheCompanyAndAnAttachment) {
  // Replaces the row SetUp wrote, which had only the name. The address columns do not say where
  // the municipality ends, so the whole address lands in the last address field and the
  // municipality stays empty.
  company_.Srv()->Execute("DELETE FROM COMPT");
  company_.Row("COMPT", {{"CompanyName", "'テスト商事'"},
                         {"CompanyZipCode", "'100-0001'"},
                         {"CompanyAddress1", "'東京都千代田区'"},
                         {"CompanyAddress2", "'千代田１－１'"},
                         {"CompanyTel", "'0312345678'"},
                         {"JigyonushiName", "'山田　太郎'"}});
  const std::string pdf = AppFolder(0) + "添付\\資格確認書.pdf";
  K100NWrite(pdf, std::string(1000, 'x'));
  StK100SHINSEIINFO rec;
  // Stage 1 says that the CSV header has been read but not yet used. The values below stand for
  // that header; the page takes them over and moves the record on to 2, which is checked at the
  // end.
  rec.stage = 1;
  std::strcpy(rec.csvSymbol1, "01"), std::strcpy(rec.csvSymbol2, "ab"), std::strcpy(rec.csvSymbol3, "1234");
  std::strcpy(rec.csvOfficeNumber, "67890"), std::strcpy(rec.csvMediaSerial, "005");
  std::vector<StK100CSVROW> rows(1);
  WmTestDriver drv;
  {
    ClK100JouHouSetteiDlg d(nullptr, &rec, &rows, "C:\\x\\", &proc_);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-情報入力(１／２)");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_POSTAL)), "100-0001");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_OFFICENAME)), "テスト商事");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_OWNER1)), "山田");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_OWNER2)), "太郎");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_REST)), "東京都千代田区千代田１－１");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_TEL1)), "03");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_TEL2)), "1234");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_TEL3)), "5678");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_OFFICENO)), "67890");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_SERIAL)), "005");
      // The page opens with today's date, so only the era can be compared; the steps below type a
      // fixed date to make the record predictable.
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_YEAR)).substr(0, 2), "R.");
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J1_OFFICENO)));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J1_CERT))) << "no attorney";
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J1_DELETE))) << "nothing listed";
      // The municipality is still empty, so F6 must stop with the message that names it and put
      // the focus there.
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      ASSERT_FALSE(drv.MessageBoxes().empty());
      EXPECT_NE(drv.MessageBoxes().back().text.find("事業所情報-市区町村が入力されていません。"), std::string::npos)
          << drv.MessageBoxes().back().text;
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K100J1_CITY));
      drv.Click(GetDlgItem(w, IDC_K100J1_CITY));
      drv.Type("千代田区");
      drv.Click(GetDlgItem(w, IDC_K100J1_STREET));
      drv.Type("千代田１－１");
      // A month of 13 goes back to what it was.
      // A western year becomes the company's era form; a month of 13 goes
      // back to what it was.
      auto retype = [&](UINT id, const char* text) {
        drv.Click(GetDlgItem(w, id));
        // Four times backspace from the end clears the longest content in use, a year such as
        // R.07. On an empty field the remaining presses do nothing.
        drv.Key(VK_END);
        for (int i = 0; i < 4; ++i) drv.Key(VK_BACK);
        drv.Type(text);
      };
      retype(IDC_K100J1_MONTH, "04");
      retype(IDC_K100J1_YEAR, "2025");
      retype(IDC_K100J1_DAY, "01");
      retype(IDC_K100J1_MONTH, "13");
      // The typed month is judged only when its field is left, and this click takes the focus away
      // from it. The next step then finds 04 again.
      drv.Click(GetDlgItem(w, IDC_K100J1_DAY));
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      // 2025 - 2019 + 1 = 7, so the year typed in western form is shown as R.07.
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_YEAR)), "R.07");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_MONTH)), "04");
      drv.Click(GetDlgItem(w, IDC_K100J1_ADD));
    });
    drv.OnIdle([&] {
      HWND f = GetActiveWindow();
      // The path is put into the name field directly and confirmed with Enter, so the test does
      // not depend on the folder in which the file dialog opens.
      SetDlgItemText(f, IDC_FILE_NAME, pdf.c_str());
      SetFocus(GetDlgItem(f, IDC_FILE_NAME));
      drv.Key(VK_RETURN);
    });
    drv.OnIdle([&] {
      HWND n = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(n), "申請-添付書類名入力");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(n, IDC_K100P_NAME)), "資格確認書") << "the file name less its extension";
      drv.Key(VK_F12);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-情報入力(１／２)");
      EXPECT_EQ(d.CellText(0, 0), "資格確認書");
      EXPECT_EQ(d.CellText(0, 1), "資格確認書.pdf");
      EXPECT_EQ(d.CellText(0, 2), pdf);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100J1_DELETE)));
      wmtest::ExpectSnapshot(w, "k100", "jouhou_attach", 0.01);
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-情報入力(２／２)");
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), ClK100JouHouSetteiDlg::kForward);
    EXPECT_EQ(drv.PendingSteps(), 0u);
    EXPECT_STREQ(rec.city, "千代田区");
    EXPECT_STREQ(rec.street, "千代田１－１");
    EXPECT_STREQ(rec.officeNumber, "67890");
    EXPECT_STREQ(rec.tel3, "5678");
    // The record keeps the year as the page shows it, with its era, and not as a western number.
    EXPECT_STREQ(rec.submitYear, "R.07");
    EXPECT_STREQ(rec.submitMonth, "04");
    EXPECT_STREQ(rec.submitDay, "01");
    ASSERT_EQ(rec.attachments.size(), 1u);
    EXPECT_EQ(+rec.attachments[0].size, 1000);
    EXPECT_EQ(rec.stage, 2);
  }
  // The path of the chosen file is kept outside the record, under this key, so it is still there
  // after the dialog is gone.
  char saved[260] = {};
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K1000003", saved, sizeof saved), 0);
  EXPECT_EQ(std::string(saved), pdf) << "the file chosen last";

  // Back on the page: what the record holds, the company not asked again.
  std::strcpy(rec.officeName, "別名商事");
  ClK100JouHouSetteiDlg again(nullptr, &rec, &rows, "C:\\x\\", &proc_);
  // The name in the record now differs from the company's テスト商事; if the page asked the company
  // again, the old name would show.
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J1_OFFICENAME)), "別名商事");
    EXPECT_EQ(again.CellText(0, 0), "資格確認書");
    drv.AnswerMessageBox(IDNO);
    drv.Key(VK_ESCAPE);  // no: stays
  });
  drv.OnIdle([&] {
    EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-情報入力(１／２)");
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  // Writes an empty value over the saved path, so that later tests do not start from a file of
  // this one.
  char none[260] = {};
  ClSaveMgr::Instance()->SetSaveData(2, "K1000003", none, sizeof none);
}

// Page 2 of a pension-office application: the office lists from the
// destination tables, the company taken from page 1, 法人 enabling its
// fields, the representative copied to the applicant; 申請する goes to the
// submission, which without a reachable portal says so and sends nothing.
// A missing zip component keeps page 1 open with the file's name.
TEST_F(K100Content, PageTwoListsChecksAndSubmits) {
  const std::string rtf = PensionDestinations();
  StK100SHINSEIINFO rec;
  rec.stage = 3;  // no saved inputs to take
  std::strcpy(rec.officeName, "テスト商事"), std::strcpy(rec.postal, "100-0001"), std::strcpy(rec.city, "千代田区");
  std::strcpy(rec.street, "千代田１－１"), std::strcpy(rec.ownerFamily, "山田"), std::strcpy(rec.ownerGiven, "太郎");
  std::strcpy(rec.tel1, "03"), std::strcpy(rec.tel2, "1234"), std::strcpy(rec.tel3, "5678");
  std::vector<StK100CSVROW> rows(1);
  WmTestDriver drv;
  {
    // The output's folder is passed without a backslash or office; the page adds NENKIN itself, as
    // the record's targetKind is not the union's.
    ClK100JouHouSetteiDlg2 d(nullptr, &rec, &rows, AppFolder(0) + "20240401_1", &proc_);
    EXPECT_EQ(d.CsvFolder(), AppFolder(0) + "20240401_1\\NENKIN\\");
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-情報入力(２／２)");
      // Three municipalities are in the table but only two prefectures: each is listed once. The
      // second list has just the municipalities of the chosen prefecture, so 北区 of 大阪府 is not
      // among them.
      EXPECT_EQ(SendDlgItemMessage(w, IDC_K100J2_PREF, CB_GETCOUNT, 0, 0), 2) << "東京都, 大阪府";
      EXPECT_EQ(SendDlgItemMessage(w, IDC_K100J2_CITY, CB_GETCOUNT, 0, 0), 2) << "千代田区, 港区";
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_OFFICE)), "千代田年金事務所");
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J2_UNION)));
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_CPOSTAL)), "100-0001") << "from page 1";
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_RFAMILY)), "山田");
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J2_CORPNO))) << "個人";
      // The second municipality has its own office.
      SendDlgItemMessage(w, IDC_K100J2_CITY, CB_SETCURSEL, 1, 0);
      // CB_SETCURSEL does not tell the parent window about the change, so the test sends the
      // notification a user's choice would cause. Without it the office's name would stay that of
      // the first municipality.
      SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K100J2_CITY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(w, IDC_K100J2_CITY)));
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_OFFICE)), "港年金事務所");
      SendDlgItemMessage(w, IDC_K100J2_KIND, CB_SETCURSEL, 1, 0);
      SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K100J2_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(w, IDC_K100J2_KIND)));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100J2_CORPNO))) << "法人";
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J2_LEGALOTHER)));
      drv.Click(GetDlgItem(w, IDC_K100J2_RMAIL));
      drv.Type("yamada@example.jp");
      // Copying with F3 asks first, so the answer is ready before the key. The mail address was
      // typed just now and is not in the record, which shows that the copy is made from the fields
      // on the page.
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_F3);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_AFAMILY)), "山田") << "copied from the representative";
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100J2_AMAIL)), "yamada@example.jp");
      wmtest::ExpectSnapshot(w, "k100", "jouhou2", 0.01);
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-情報入力(２／２)") << "the page stays";
      EXPECT_NE(drv.MessageBoxes().back().text.find("インターネットへの接続が必要です"), std::string::npos)
          << drv.MessageBoxes().back().text;
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  // Starts at -1, so the 0 expected below must have been written by the call.
  long branch = -1;
  EXPECT_EQ(proc_.GetLastAppBranch(&branch), 0);
  EXPECT_EQ(branch, 0) << "nothing was marked as sent";

  // Without the zip component the page is not made, and page 1 says why.
  wpcom::RegisterFactory(CLSID_TevarinZip, [](REFIID, void**) -> HRESULT { return REGDB_E_CLASSNOTREG; });
  bool thrown = false;
  // The constructor itself throws, so no page object exists afterwards. MFC exceptions are thrown
  // as pointers: the file name is read first and Delete then frees the object.
  try {
    ClK100JouHouSetteiDlg2 none(nullptr, &rec, &rows, "C:\\x\\", &proc_);
  } catch (CFileException* e) {
    thrown = std::string(e->m_strFileName) == "Tevarin.Zip.dll";
    e->Delete();
  }
  // Registers the real classes again, since the factory that always fails would otherwise stay in
  // force for the rest of the process.
  tzip::RegisterClasses();
  EXPECT_TRUE(thrown);
  std::error_code ec;
  fs::remove_all(K100NHost(rtf), ec);
}

// What the input method does on each field of both pages: off on numbers,
// codes, mail and dates; on in full width on names and addresses; on in
// half-width katakana on the readings. Each field is entered in turn, so a
// reading followed by a name shows that leaving the reading gives its mode
// back.
TEST_F(K100Content, InputMethodFollowsTheFieldOnBothPages) {
  enum K100NIme { kOff, kWide, kKana };
  // Reads the state from the field's input context. Half-width katakana needs the katakana and
  // native bits without the full-shape bit; full width needs full shape without katakana. Any
  // other mixture becomes -1, which equals none of the expected values and so fails.
  auto mode = [](HWND ctl) {
    HIMC imc = ImmGetContext(ctl);
    const BOOL open = ImmGetOpenStatus(imc);
    DWORD conv = 0, sent = 0;
    ImmGetConversionStatus(imc, &conv, &sent);
    ImmReleaseContext(ctl, imc);
    if (!open) return kOff;
    if ((conv & IME_CMODE_KATAKANA) && (conv & IME_CMODE_NATIVE) && !(conv & IME_CMODE_FULLSHAPE)) return kKana;
    return (conv & IME_CMODE_FULLSHAPE) && !(conv & IME_CMODE_KATAKANA) ? kWide : static_cast<K100NIme>(-1);
  };
  struct Field {
    UINT id;
    K100NIme ime;
  };
  // Some fields are disabled in the page's first state, and a disabled window cannot take the
  // focus, so each is enabled first. The mode is read after SetFocus because entering the field is
  // what sets it.
  auto walk = [&](HWND w, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
      HWND ctl = GetDlgItem(w, static_cast<int>(f.id));
      ASSERT_NE(ctl, nullptr) << f.id;
      EnableWindow(ctl, TRUE);
      SetFocus(ctl);
      EXPECT_EQ(mode(ctl), f.ime) << f.id;
    }
  };
  StK100SHINSEIINFO rec;
  rec.stage = 1;
  std::vector<StK100CSVROW> rows(1);
  WmTestDriver drv;
  {
    ClK100JouHouSetteiDlg d(nullptr, &rec, &rows, "C:\\x\\", &proc_);
    drv.OnIdle([&] {
      walk(GetActiveWindow(), {{IDC_K100J1_POSTAL, kOff},    {IDC_K100J1_CITY, kWide},    {IDC_K100J1_STREET, kWide},
                               {IDC_K100J1_REST, kWide},     {IDC_K100J1_TEL1, kOff},     {IDC_K100J1_OFFICENAME, kWide},
                               {IDC_K100J1_OWNER1, kWide},   {IDC_K100J1_OWNER2, kWide},  {IDC_K100J1_YEAR, kOff},
                               {IDC_K100J1_AGENTNO, kOff},   {IDC_K100J1_AGENT1, kWide},  {IDC_K100J1_AGENT2, kWide},
                               {IDC_K100J1_SERIAL, kOff}});
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  const std::string rtf = PensionDestinations();
  // The same record serves for page 2; at stage 3 the page does not look for saved inputs. The
  // destination tables are written before the page is made, as it fills its office lists from
  // them.
  rec.stage = 3;
  {
    ClK100JouHouSetteiDlg2 d(nullptr, &rec, &rows, AppFolder(0) + "20240401_1", &proc_);
    drv.OnIdle([&] {
      // The order matters. A reading is followed directly by a name, as with RFAMILYKANA and
      // RGIVEN, and the list ends by going from a reading back to CORPNO, so a katakana mode left
      // behind would show in the next field.
      walk(GetActiveWindow(),
           {{IDC_K100J2_CORPNO, kOff},       {IDC_K100J2_TRADE, kWide},       {IDC_K100J2_TRADEKANA, kKana},
            {IDC_K100J2_LEGALOTHER, kWide},  {IDC_K100J2_CPOSTAL, kOff},      {IDC_K100J2_CCITY, kWide},
            {IDC_K100J2_CSTREET, kWide},     {IDC_K100J2_CREST, kWide},       {IDC_K100J2_CTEL1, kOff},
            {IDC_K100J2_RFAMILY, kWide},     {IDC_K100J2_RFAMILYKANA, kKana}, {IDC_K100J2_RGIVEN, kWide},
            {IDC_K100J2_RGIVENKANA, kKana},  {IDC_K100J2_RCITY, kWide},       {IDC_K100J2_RSTREET, kWide},
            {IDC_K100J2_RREST, kWide},       {IDC_K100J2_RMAIL, kOff},        {IDC_K100J2_AFAMILY, kWide},
            {IDC_K100J2_AGIVEN, kWide},      {IDC_K100J2_ABIRTH, kOff},       {IDC_K100J2_ACITY, kWide},
            {IDC_K100J2_ASTREET, kWide},     {IDC_K100J2_AREST, kWide},       {IDC_K100J2_AMAIL, kOff},
            {IDC_K100J2_ATEL3, kOff},        {IDC_K100J2_FILTERTEXT, kWide},  {IDC_K100J2_AGENTNAME, kWide},
            {IDC_K100J2_AGENTKANA, kKana},   {IDC_K100J2_CORPNO, kOff}});
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  std::error_code ec;
  // With an error code passed in, a folder that cannot be removed raises no exception and does not
  // fail the test.
  fs::remove_all(K100NHost(rtf), ec);
}

}  // namespace
