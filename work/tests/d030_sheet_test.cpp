// The input sheets on the real engine: the output dialog's workbook read by
// an independent reader (openpyxl: every address, numeric [h]:mm times,
// 24:00 as one day, locked and unlocked cells, the protection), its checks
// and log; sheets edited and saved by openpyxl read back by the import
// dialog, case by case; the import's faults (a mismatched employee code,
// unreadable cells, days over 24:00, a failed write) and the password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "d030/ClD030Excel.h"
#include "d030/ClD030Sheet.h"
#include "d030/ClD030SheetLog.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "common/WorkDates.h"
#include "win/paths.h"
#include "win/registry.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;
using d060test::Hm;
using d060test::U8;

namespace {

// The trailing backslash matters: the tests append a subfolder name straight to this text, as in
// the "new\" folder of the first test. It is a Windows path, so file checks on the host go through
// Host() first.
constexpr const char* kFolder = "C:\\ProgramData\\Wagemont\\sheets\\";

// Fixture for the sheet tests: it fills April 2024 with unset days, loads the staff list the
// dialogs get, and drives both dialogs through drv_. The routine that shows a finished log is
// replaced during a test, so a test can tell from opened_ whether a log was shown without a viewer
// starting.
class D030Sheet : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClMsgMgr::Instance()->SetDtlMsg("");
    savedOpen_ = ClD030SheetLog::s_open;
    // s_open is a plain function pointer, so the lambda cannot capture the fixture. That is why
    // the path it notes goes into a static member.
    ClD030SheetLog::s_open = [](const char* path) {
      opened_ = path;
      return 1;
    };
    opened_.clear();
    Standard();
    // The month's rows must exist before the tests start: they reset days with an UPDATE and
    // expect -1, not a missing row, for a day without a time.
    for (long s : {1L, 2L}) {
      ASSERT_EQ(p_->FillMonthRows(s, 202404), 0);
      ASSERT_EQ(p_->RebuildOrder(s, 202404, true), 0);
    }
    StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
    ASSERT_EQ(p_->LoadStaff(202404, all), 0);
    for (long i = 0; i < p_->GetEmployeeCount(); ++i) staff_.push_back(p_->GetStaff(i));
    // The output checks give the employee at index 1 a bad name and still expect a sheet for the
    // one at index 0, so two employees are the least that will do.
    ASSERT_GE(staff_.size(), 2u);
  }
  void TearDown() override {
    ClD030SheetLog::s_open = savedOpen_;
    D030Db::TearDown();
  }
  // Stores one day of April 2024 directly, past the sheets. The day is added to 20240400, so 30
  // gives 20240430. A time of -1 means unset, which is a different thing from a time of zero.
  void Day(long shain, long reg, long day, long plan, long result) {
    StD030PLAN d{};
    d.ShainID = static_cast<int32_t>(shain), d.RegID = static_cast<int32_t>(reg);
    d.WorkYMD = wp::YmdToDate(20240400 + day);
    d.Plan = static_cast<int32_t>(plan), d.Result = static_cast<int32_t>(result);
    ASSERT_EQ(p_->WritePlan(1, d), 0) << wmtest::Detail();
  }
  // Reads the planned time, or with result set the actual time, straight from the table, so an
  // import is judged by what was stored. The date is matched by its beginning: day 1 looks for
  // 2024-04-01 followed by whatever the column holds after it.
  long Stored(long shain, long reg, long day, bool result = false) {
    char ymd[16];
    std::snprintf(ymd, sizeof ymd, "2024-04-%02ld", day);
    return Int(std::string("SELECT ") + (result ? "SWCLT_ResultTime" : "SWCLT_PlanTime") +
               " FROM SWCLT WHERE SWCLT_ShainID = " + std::to_string(shain) + " AND SWCLT_RegID = " +
               std::to_string(reg) + " AND SWCLT_WorkYMD LIKE '" + ymd + "%'");
  }
  // Joins the texts of the message boxes since the test began, each closed by a bar, so one
  // comparison covers wording, number and order. Tests that look at a later step remember the box
  // count first and read on from there.
  std::string Boxes() {
    std::string s;
    for (auto& b : drv_.MessageBoxes()) s += U8(b.text) + "|";
    return s;
  }
  // The file name comes from the program's own SheetPath, so the tests look for a sheet exactly
  // where the dialogs write and read it.
  std::string Path(size_t employee, const char* folder = kFolder) {
    return ClD030SheetD::SheetPath(folder, staff_[employee], 202404);
  }
  std::string Host(const std::string& win) { return wp::ToHostPath(win); }
  // Runs python (the distribution's, where openpyxl is) on a script with
  // the sheet's host path as its argument; its output.
  std::string Py(const std::string& code, const std::string& winPath) {
    const std::string script = (root_ / "sheet.py").string();
    // The test's texts are CP932; python reads UTF-8.
    std::ofstream(script) << "import sys, openpyxl, datetime\npath = sys.argv[1]\n" << U8(code) << "\n";
    // Error output is merged into the normal output, so a python traceback ends up in the returned
    // text and is printed when the script fails.
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + Host(winPath) + "' 2>&1";
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
      // pclose waits for the script and gives its exit status. A python exception or a failed
      // assert in the script therefore fails the test here, instead of leaving an unedited sheet
      // to be imported.
      EXPECT_EQ(pclose(f), 0) << out;
    }
    return out;
  }
  // Loads the sheet, runs the statements on ws and saves it, as a person
  // filling it in a spreadsheet program would.
  void Edit(const std::string& statements, size_t employee = 0) {
    // The sheet is saved under its own path, so the next import finds the edited file under the
    // name it expects for that employee.
    Py("wb = openpyxl.load_workbook(path)\nws = wb.active\n" + statements + "\nwb.save(path)\n", Path(employee));
  }
  // Runs the output dialog modally. The idle callback works inside DoModal: it sets the folder,
  // lets the test change the dialog through before, then presses F12 to start. Pass stays when a
  // check is expected to stop the output: the dialog then remains open, and the cancel click is
  // what lets DoModal return, with IDCANCEL. A null folder leaves the field as the dialog filled
  // it.
  INT_PTR RunOut(const char* folder, std::function<void(HWND, ClD030SheetOut&)> before = {},
                 std::vector<StD030STAFF>* staff = nullptr, bool stays = false) {
    ClD030SheetOut dlg(nullptr);
    dlg.SetData(p_.get(), &excel_, 202404, 0, staff ? *staff : staff_);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      if (folder) SetDlgItemText(h, IDC_D030O_FOLDER, folder);
      if (before) before(h, dlg);
      SendMessage(h, 1204, VK_F12, 0);
      if (stays) SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030O_CANCEL, BN_CLICKED), 0);
    });
    return dlg.DoModal();
  }
  // The counterpart of RunOut for the import, started by its button. The count is read after
  // DoModal has returned, while the dialog object still exists. As with RunOut, stays is for runs
  // that a check stops, which end with IDCANCEL.
  INT_PTR RunIn(const char* folder, long* imported = nullptr, bool stays = false) {
    ClD030SheetIn dlg(nullptr, p_.get(), &excel_, 202404, 0, staff_);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      if (folder) SetDlgItemText(h, IDC_D030I_FOLDER, folder);
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030I_START, BN_CLICKED), 0);
      if (stays) SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030I_CANCEL, BN_CLICKED), 0);
    });
    const INT_PTR r = dlg.DoModal();
    if (imported) *imported = dlg.Imported();
    return r;
  }
  // Employee 1's sheet alone in the folder, written by the output.
  void WriteFirst() {
    // Emptying the folder first removes sheets of earlier cases, so the import finds one sheet at
    // most and its count can be only 0 or 1. WriteSheet is called without running the dialog, so
    // no question or closing message is added to the boxes. The password is fetched at the time of
    // the call, so a changed setting takes effect on the next sheet.
    std::filesystem::remove_all(Host(kFolder));
    ASSERT_TRUE(ClD030Proc::CreateFolderPath(kFolder));
    ClD030SheetOut out(nullptr);
    out.SetData(p_.get(), &excel_, 202404, 0, staff_);
    ASSERT_EQ(out.WriteSheet(staff_[0], Path(0), ClD030Excel::SheetPassword()), 0);
  }
  std::string LogText(const char* name) {
    return U8(d060test::Slurp(Host(wp::DocumentsFolderWin() + "Wagemont\\" + name)));
  }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  ClD030Excel excel_;
  std::vector<StD030STAFF> staff_;
  WmTestDriver drv_;
  int (*savedOpen_)(const char*) = nullptr;
  // Static because the replacement for s_open has no object to reach. It therefore outlives a
  // test, and SetUp clears it.
  static inline std::string opened_;
};

// Employee 1: 開発-設計 (65537) 8:00 planned and 24:00 actual on the 1st,
// 開発-製造 (65538) 8:30 planned on the 2nd, 保守-試験 (131075) 5:00
// actual on the 30th.
TEST_F(D030Sheet, TheWrittenSheetReadsBackInAnIndependentReader) {
  Day(1, 65537, 1, Hm(8), Hm(24));
  Day(1, 65538, 2, Hm(8, 30), -1);
  Day(1, 131075, 30, -1, Hm(5));
  // A subfolder that does not exist yet, so the run has to ask before creating it. That question
  // is the first of the two boxes expected below.
  const std::string out = std::string(kFolder) + "new\\";
  ASSERT_EQ(RunOut(out.c_str(), [](HWND h, ClD030SheetOut& d) {
              EXPECT_EQ(d.List()->GetCheck(0), 1);
              wmtest::ExpectSnapshot(h, "work", "d030_sheetout", 0.02);
            }),
            IDOK);
  EXPECT_EQ(Boxes(), U8("出力先フォルダーが存在しません。\n出力先フォルダーを作成します。\nよろしいですか？|") +
                         U8("入力シートを ") + std::to_string(staff_.size()) + U8(" 件出力しました。|"));
  for (size_t i = 0; i < staff_.size(); ++i) EXPECT_TRUE(std::filesystem::exists(Host(Path(i, out.c_str())))) << i;
  EXPECT_TRUE(opened_.empty()) << "nothing logged, nothing shown";
  // The dialog stores the folder it used. Reading it back shows that a run which ended with OK is
  // remembered.
  StD030DLGIT saved{};
  ASSERT_EQ(p_->GetDlgit(14030, 1, &saved), 0);
  EXPECT_EQ(std::string(saved.Text), out);

  // openpyxl returns a time cell as a timedelta, a time or a datetime, depending on its value and
  // format. The script turns the first two into fractions of a day, so 8:00 prints as d0.333333,
  // 8:30 as d0.354167 and 24:00 as d1.000000. A full date gets another prefix and would not match.
  const std::string dump = Py(R"(wb = openpyxl.load_workbook(path)
ws = wb.active
print(ws.title, ws.protection.sheet, ws.protection.password)
def show(v):
    if isinstance(v, datetime.timedelta): return 'd%.6f' % (v.total_seconds() / 86400)
    if isinstance(v, datetime.time): return 'd%.6f' % ((v.hour * 3600 + v.minute * 60 + v.second) / 86400)
    if isinstance(v, datetime.datetime): return 'dt' + v.isoformat()
    return repr(v)
for a in ['G3', 'G4', 'H4', 'J5', 'AM5', 'AN5', 'E8', 'F8', 'G8', 'H8', 'E9', 'E10', 'F10', 'G10', 'H10', 'E11',
          'E12', 'F12', 'G12', 'H12', 'E13', 'E14', 'J8', 'J9', 'K8', 'K10', 'AM13', 'AM12']:
    print(a, show(ws[a].value))
for a in ['J8', 'AN167', 'K11', 'E8', 'G4', 'J7', 'I8', 'AO8', 'J168']:
    print(a, 'locked' if ws[a].protection.locked else 'open', ws[a].number_format)
)",
                              Path(0, out.c_str()));
  char hash[8];
  // openpyxl gives the protection's password as the stored hash in hexadecimal text, so the
  // expected value is formatted as four upper-case digits.
  std::snprintf(hash, sizeof hash, "%04X", ClD030Excel::LegacyHash(ClD030Excel::kDefaultPassword));
  char title[64] = {};
  p_->FormatMonthKind7(20240401, title);
  const std::string name = U8(staff_[0].Name);
  // Pairs of rows start at row 8, planned above actual, with day 1 in column J, so day 30 is AM
  // and AN stays empty in April. E holds the group number with the RegID below it: E12 is 2, F12
  // is 3, and E13 is 2 * 65536 + 3 = 131075. G10 is empty because the group name is written once
  // for rows of the same group. Input cells run from J8 to AN167, which is 80 pairs; the cells
  // around them are locked.
  const std::string want = std::string("Sheet1 True ") + hash + "\n" +
                           "G3 '" + U8(title) + U8(" 予定実績時間入力シート") + "'\n" +
                           U8("G4 '社員コード：000001'\n") + "H4 '" + name + "'\n" +
                           "J5 '4/1'\nAM5 '4/30'\nAN5 None\n"
                           "E8 1\nF8 1\nG8 '" + U8("開発") + "'\nH8 '" + U8("設計") + "'\nE9 65537\n"
                           "E10 1\nF10 2\nG10 None\nH10 '" + U8("製造") + "'\nE11 65538\n"
                           "E12 2\nF12 3\nG12 '" + U8("保守") + "'\nH12 '" + U8("試験") + "'\nE13 131075\nE14 None\n"
                           "J8 d0.333333\nJ9 d1.000000\nK8 None\nK10 d0.354167\nAM13 d0.208333\nAM12 None\n"
                           "J8 open [h]:mm\nAN167 open [h]:mm\nK11 open [h]:mm\nE8 locked General\n"
                           "G4 locked General\nJ7 locked General\nI8 locked General\nAO8 locked General\n"
                           "J168 locked General\n";
  EXPECT_EQ(dump, want);
}

// The output checks stop before anything is written; only the checked
// employees whose names fit in a file name get a sheet, the other one is
// logged, and only the sheets written get their operation-log record.
TEST_F(D030Sheet, OutputChecksTheFolderTheChoiceAndTheNames) {
  EXPECT_EQ(RunOut("", {}, nullptr, true), IDCANCEL);
  // Unchecks the whole list. The folder question comes before this check, so the folder is created
  // even though the run then stops, and it must be empty afterwards.
  auto none = [](HWND, ClD030SheetOut& d) {
    for (int i = 0; i < d.List()->GetCount(); ++i) d.List()->SetCheck(i, 0);
  };
  EXPECT_EQ(RunOut(kFolder, none, nullptr, true), IDCANCEL);
  EXPECT_EQ(Boxes(), U8("出力先フォルダーが指定されていません。|") +
                         U8("出力先フォルダーが存在しません。\n出力先フォルダーを作成します。\nよろしいですか？|") +
                         U8("対象となる社員が見つかりません。|"));
  EXPECT_TRUE(std::filesystem::is_directory(Host(kFolder)));
  EXPECT_TRUE(std::filesystem::is_empty(Host(kFolder)));

  std::vector<StD030STAFF> staff = staff_;
  // A question mark cannot be part of a Windows file name, so this employee gets a log line
  // instead of a sheet. The change is made in a copy; staff_ keeps the real names for the steps
  // that follow.
  std::snprintf(staff[1].Name, sizeof staff[1].Name, "%s", "佐藤?");
  // Leaves the first two employees checked: one whose sheet can be written and one whose name
  // prevents it.
  auto third = [](HWND, ClD030SheetOut& d) {
    for (int i = 2; i < d.List()->GetCount(); ++i) d.List()->SetCheck(i, 0);
  };
  const size_t before = drv_.MessageBoxes().size();
  ASSERT_EQ(RunOut(kFolder, third, &staff), IDOK);
  EXPECT_TRUE(std::filesystem::exists(Host(Path(0))));
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(Host(kFolder))) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
  // The folder exists by now and holds no sheet, so neither question appears. What remains is the
  // count of sheets written and the notice that some data failed.
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 2);
  EXPECT_EQ(U8(drv_.MessageBoxes()[before].text), U8("入力シートを 1 件出力しました。"));
  EXPECT_EQ(U8(drv_.MessageBoxes()[before + 1].text), U8("処理に失敗したデータがあります。"));
  char head[16];
  std::snprintf(head, sizeof head, "[%06d][", staff[1].ShainID);
  EXPECT_EQ(LogText("D030SOUT.TXT"), head + U8("佐藤?] : 氏名にﾌｧｲﾙ名として使用できない文字を使用しています。\r\n"));
  EXPECT_FALSE(opened_.empty());
  const std::string log = Log();
  EXPECT_NE(log.find("\t14030\t36110\t5\t"), std::string::npos) << log;
  size_t records = 0;
  // The search goes on one character after the last hit, so it counts the records instead of
  // finding the first one again. The employee with the unusable name must not add a second.
  for (size_t at = 0; (at = log.find("\t14030\t36111\t5\t", at)) != std::string::npos; ++at) ++records;
  EXPECT_EQ(records, 1u) << "one record, for the one sheet written: " << log;

  // An existing sheet asks once; No writes nothing.
  const auto stamp = std::filesystem::last_write_time(Host(Path(0)));
  // Queues the answer for the overwrite question of the next run. The unchanged modification time
  // then proves that the existing file was not written again.
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(RunOut(kFolder, {}, nullptr, true), IDCANCEL);
  EXPECT_EQ(U8(drv_.MessageBoxes().back().text),
            U8("出力先フォルダーに同名ファイルが存在します。\n上書きしてよろしいですか？"));
  EXPECT_EQ(std::filesystem::last_write_time(Host(Path(0))), stamp);
}

// A sheet filled and saved by openpyxl, case by case, from the same
// stored days: 8:00/24:00 on the 1st of 65537, 8:30 planned on the 2nd of
// 65538.
TEST_F(D030Sheet, ImportReadsWhatAPersonTypedCaseByCase) {
  struct Case {
    const char* name;
    // Python statements on the sheet's cells. J8 and J9 are the planned and actual time of day 1
    // in the first row pair, K to M are days 2 to 4, and K10 is the planned time of day 2 in the
    // second pair. So L8 = '8:30' must arrive as a planned 8:30 on day 3 of 65537.
    std::string edit;
    // A sheet with an unknown RegID still counts as imported because its other rows are read. One
    // refused or skipped counts 0.
    long imported;
    std::vector<std::vector<long>> want;  // {reg, day, plan, result}
    std::string log;                       // a text the log holds, or "" for none
  } cases[] = {
      {"cleared cell and 0:00 give unset; text 8:30 and a time are read",
       "ws['J8'] = None\nws['J9'] = datetime.time(0, 0)\nws['L8'] = '8:30'\nws['M9'] = datetime.time(7, 15)",
       1,
       {{65537, 1, -1, -1}, {65537, 3, Hm(8, 30), -1}, {65537, 4, -1, Hm(7, 15)}, {65538, 2, Hm(8, 30), -1}},
       ""},
      {"a RegID of 0 ends the sheet", "ws['E11'] = 0\nws['K10'] = datetime.time(1, 0)\nws['J8'] = datetime.time(9, 0)",
       1, {{65537, 1, Hm(9), Hm(24)}, {65538, 2, Hm(8, 30), -1}}, ""},
      {"an unknown RegID is logged, the other rows read", "ws['E9'] = 999\nws['K10'] = datetime.time(1, 0)", 1,
       {{65537, 1, Hm(8), Hm(24)}, {65538, 2, Hm(1), -1}}, "1件目のデータは社員別台帳で設定されていません。"},
      {"abc and 25:00 refuse the sheet and keep every day",
       "ws['J8'] = 'abc'\nws['K10'] = datetime.timedelta(hours=25)\nws['L10'] = datetime.time(2, 0)", 0,
       {{65537, 1, Hm(8), Hm(24)}, {65538, 2, Hm(8, 30), -1}, {65538, 3, -1, -1}},
       "1件目のデータの1日の予定時間が読み取れません。"},
      {"a copied sheet of another employee is skipped", "ws['G4'] = '社員コード：000002'\nws['J8'] = None", 0,
       {{65537, 1, Hm(8), Hm(24)}}, "入力シートの社員コードがファイル名と一致しません。"},
      {"two pairs over 24:00 on a day refuse the sheet",
       "ws['J8'] = datetime.time(12, 0)\nws['J10'] = datetime.time(12, 1)\nws['K8'] = datetime.time(3, 0)", 0,
       {{65537, 1, Hm(8), Hm(24)}, {65538, 1, -1, -1}, {65537, 2, -1, -1}}, "１日の合計時間が２４時間を超えています。"},
      {"exactly 24:00 over two pairs passes", "ws['J8'] = datetime.time(12, 0)\nws['J10'] = datetime.time(12, 0)", 1,
       {{65537, 1, Hm(12), Hm(24)}, {65538, 1, Hm(12), -1}}, ""},
      {"a wrong password fails", "ws.protection.set_password('OTHERPASSWORD')\nws['J8'] = None", 0,
       {{65537, 1, Hm(8), Hm(24)}}, "入力シートからの取り込みに失敗しました。"},
      {"an unprotected sheet passes", "ws.protection = openpyxl.worksheet.protection.SheetProtection()\nws['J8'] = None", 1,
       {{65537, 1, -1, Hm(24)}}, ""},
  };
  // The two total cases mark the limit: 12:00 + 12:01 is 24:01 and refuses the sheet, 12:00 +
  // 12:00 is exactly 24:00 and passes. Day 1 also holds 24:00 of actual time in both, so planned
  // and actual times are totalled separately.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the times but keeps the rows, so nothing imported by the previous case can satisfy
    // this one. The days are then stored before the sheet is written, which makes the edit the
    // sole difference between sheet and table.
    Exec("UPDATE SWCLT SET SWCLT_PlanTime = -1, SWCLT_ResultTime = -1");
    Day(1, 65537, 1, Hm(8), Hm(24));
    Day(1, 65538, 2, Hm(8, 30), -1);
    WriteFirst();
    Edit(c.edit);
    long imported = -1;
    // The dialog ends with OK even when the sheet was refused; the count and the log tell the
    // outcomes apart.
    ASSERT_EQ(RunIn(kFolder, &imported), IDOK);
    EXPECT_EQ(imported, c.imported);
    EXPECT_NE(Boxes().find(U8("入力シートを ") + std::to_string(c.imported) + U8(" 件取り込みました。")),
              std::string::npos)
        << Boxes();
    for (const auto& w : c.want) {
      EXPECT_EQ(Stored(1, w[0], w[1]), w[2]) << w[0] << " day " << w[1];
      EXPECT_EQ(Stored(1, w[0], w[1], true), w[3]) << w[0] << " day " << w[1];
    }
    const std::string log = LogText("D030SIN.TXT");
    // An empty log is expected even right after a case that logged something, so the log has to
    // start afresh with each import.
    if (c.log.empty()) EXPECT_EQ(log, "");
    else EXPECT_NE(log.find("[000001][" + U8(staff_[0].Name) + "] : " + U8(c.log) + "\r\n"), std::string::npos) << log;
  }
}

// One cell that cannot be read, a row repeated or a damaged file refuses
// the sheet whole: no stored day changes (a typed valid day included),
// the sheet is not counted, and the log names the cell.
TEST_F(D030Sheet, AnUnreadableCellRefusesTheSheetWhole) {
  // Rewrites a part of the saved file, as a damaged copy would hold it.
  const std::string part =
      "import zipfile, shutil, re\n"
      "def rewrite(name, edit):\n"
      "    with zipfile.ZipFile(path) as zi, zipfile.ZipFile(path + '.tmp', 'w', zipfile.ZIP_DEFLATED) as zo:\n"
      "        for item in zi.infolist():\n"
      "            data = zi.read(item.filename)\n"
      "            if item.filename == name: data = edit(data)\n"
      "            if data is not None: zo.writestr(item, data)\n"
      "    shutil.move(path + '.tmp', path)\n";
  struct Case {
    const char* name;
    // A case uses either edit, which changes cells through openpyxl, or damage, which rewrites the
    // saved archive itself. In the damage scripts a lambda returning None drops that part from the
    // file.
    std::string edit, damage, log;
  } cases[] = {
      {"text", "ws['J8'] = 'abc'", "", "1件目のデータの1日の予定時間が読み取れません。"},
      {"full-width digits", "ws['K8'] = '８:００'", "", "1件目のデータの2日の予定時間が読み取れません。"},
      {"over 24:00", "ws['J9'] = datetime.timedelta(hours=25)", "", "1件目のデータの1日の実績時間が読み取れません。"},
      {"negative", "ws['L8'] = -0.25", "", "1件目のデータの3日の予定時間が読み取れません。"},
      {"boolean", "ws['M9'] = True", "", "1件目のデータの4日の実績時間が読み取れません。"},
      {"date and time", "ws['J10'] = datetime.datetime(2024, 4, 1, 8, 0)", "",
       "2件目のデータの1日の予定時間が読み取れません。"},
      {"a formula without its value", "ws['J8'] = '=1/24'", "", "1件目のデータの1日の予定時間が読み取れません。"},
      {"a repeated row", "ws['E11'] = ws['E9'].value", "", "2件目のデータは前の行と同じ社員別台帳の行です。"},
      {"a shared string that is not there", "",
       "rewrite('xl/worksheets/sheet1.xml', lambda d: re.sub(rb'(<c r=\"G4\"[^>]*t=\"s\"[^>]*><v>)[0-9]+', "
       "rb'\\g<1>99999', d))",
       "入力シートのファイルが壊れているため読み取れません。"},
      {"no shared strings", "", "rewrite('xl/sharedStrings.xml', lambda d: None)",
       "入力シートのファイルが壊れているため読み取れません。"},
  };
  // Lists the whole table as text in a fixed order, one line per row. Comparing two lists also
  // reveals a change to another day or employee, which checks of single days would miss.
  auto dump = [&] {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 81}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1,
                                  "SELECT SWCLT_ShainID || ' ' || SWCLT_RegID || ' ' || SWCLT_WorkYMD || ' ' || "
                                  "SWCLT_PlanTime || ' ' || SWCLT_ResultTime FROM SWCLT ORDER BY 1",
                                  b, 1, 8, &rows),
              0);
    std::string all;
    for (long i = 0; i < rows; ++i) {
      char t[81] = "";
      acr.GetCacheData(81, t, i);
      all += std::string(t) + "\n";
    }
    return all;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("UPDATE SWCLT SET SWCLT_PlanTime = -1, SWCLT_ResultTime = -1");
    Day(1, 65537, 1, Hm(8), Hm(24));
    Day(1, 65538, 2, Hm(8, 30), -1);
    WriteFirst();
    // Day 30: a valid day beside the bad cell. The damage goes into the
    // file as the program wrote it (with shared strings, which the
    // spreadsheet library of the edits does not write).
    if (c.damage.empty()) Edit("ws['AM8'] = datetime.time(6, 0)\n" + c.edit);
    if (!c.damage.empty()) Py(part + c.damage, Path(0));
    // Taken after the sheet was written and changed but before the import, so a difference can
    // come from the import alone. The valid 6:00 on day 30 would show up here if the readable
    // cells were stored despite the bad one.
    const std::string before = dump();
    long imported = -1;
    ASSERT_EQ(RunIn(kFolder, &imported), IDOK);
    EXPECT_EQ(imported, 0);
    EXPECT_NE(Boxes().find(U8("入力シートを 0 件取り込みました。")), std::string::npos) << Boxes();
    EXPECT_EQ(dump(), before);
    const std::string log = LogText("D030SIN.TXT");
    EXPECT_NE(log.find("[000001][" + U8(staff_[0].Name) + "] : " + U8(c.log) + "\r\n"), std::string::npos) << log;
  }
}

// An unchanged sheet writes nothing (a failing write would show) and is
// counted; a write that fails mid-sheet leaves every day of the sheet as
// it was; the import's own checks stop before reading.
TEST_F(D030Sheet, ImportWritesASheetWholeOrNotAtAll) {
  Day(1, 65537, 1, Hm(8), Hm(24));
  WriteFirst();
  int calls = 0;
  // Puts a plain UPDATE in place of the write procedure, with a condition that decides when it
  // fails. The first call gives 1 > 1, false, and writes; from the second call on it fails. The
  // sheet is thus interrupted after one day has really been stored.
  FailOn("kqel_sp_D030_UpdateSwclt", {"ShainID", "Day", "RegID", "Now", "Plan", "Result"}, {"Day"},
         "UPDATE SWCLT SET SWCLT_PlanTime = ?5, SWCLT_ResultTime = ?6 WHERE SWCLT_ShainID = ?1 AND "
         "SWCLT_WorkYMD = ?2 AND SWCLT_RegID = ?3 AND CAST(?4 AS TEXT) IS NOT NULL",
         6, [&](const std::vector<wpdb::Value>&) { return ++calls > 1; });
  long imported = -1;
  ASSERT_EQ(RunIn(kFolder, &imported), IDOK);
  EXPECT_EQ(imported, 1);
  EXPECT_EQ(calls, 0) << "an unchanged sheet writes nothing";
  // Three changed days, so there is at least one more write after the one that succeeds.
  Edit("ws['J8'] = datetime.time(9, 0)\nws['K8'] = datetime.time(1, 0)\nws['K10'] = datetime.time(2, 0)");
  ASSERT_EQ(RunIn(kFolder, &imported), IDOK);
  EXPECT_EQ(imported, 0);
  // Without a second call no write would have failed, and the unchanged days below would prove
  // nothing about the rollback.
  EXPECT_GE(calls, 2);
  EXPECT_EQ(Stored(1, 65537, 1), Hm(8)) << "the first day written was rolled back";
  EXPECT_EQ(Stored(1, 65537, 2), -1);
  EXPECT_EQ(Stored(1, 65538, 2), -1);
  EXPECT_NE(LogText("D030SIN.TXT").find(U8("入力シートからの取り込みに失敗しました。")), std::string::npos);
  EXPECT_FALSE(opened_.empty());

  D030RegisterProcedures(true);
  {
    // Opened by hand instead of through RunIn, because the folder field must be read before a run
    // replaces it, and the dialog is cancelled without starting.
    ClD030SheetIn dlg(nullptr, p_.get(), &excel_, 202404, 0, staff_);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      char t[300] = {};
      GetDlgItemText(h, IDC_D030I_FOLDER, t, sizeof t);
      EXPECT_EQ(std::string(t), kFolder) << "the folder of the last run";
      wmtest::ExpectSnapshot(h, "work", "d030_sheetin", 0.02);
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030I_CANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  const size_t before = drv_.MessageBoxes().size();
  EXPECT_EQ(RunIn("", nullptr, true), IDCANCEL);
  EXPECT_EQ(RunIn("C:\\ProgramData\\Wagemont\\none\\", nullptr, true), IDCANCEL);
  // Removes the one sheet but leaves the folder, so the run gets past the folder checks and stops
  // at the search for sheets.
  std::filesystem::remove(Host(Path(0)));
  EXPECT_EQ(RunIn(kFolder, nullptr, true), IDCANCEL);
  std::string shown;
  for (size_t i = before; i < drv_.MessageBoxes().size(); ++i) shown += U8(drv_.MessageBoxes()[i].text) + "|";
  EXPECT_EQ(shown, U8("取り込み元フォルダーが指定されていません。|指定されたフォルダーが存在しません。|") +
                       U8("指定されたフォルダーには取り込み可能なシートが存在しません。|"));
}

// A sheet holds an employee's times: the owner's alone, whatever the umask.
TEST_F(D030Sheet, WrittenSheetsAreTheOwnersOnly) {
  // With a mask of 0 the system takes no permission away, so the 0600 below can come only from the
  // code that writes the sheet. The mask belongs to the whole process and is put back before the
  // assertions.
  const mode_t old = ::umask(0);
  WriteFirst();
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(Host(Path(0)).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Row numbers and cell references past the sheet's last row (1048576) or
// column (XFD, 16384), or not numbers at all, refuse the workbook; a run of
// letters long enough to overflow the column is stopped inside the loop.
TEST_F(D030Sheet, RowsAndColumnsBeyondTheSheetRefuseTheWorkbook) {
  struct Case {
    // The text from is replaced by to once in the sheet's XML. The title in G3 guarantees that
    // both the cell and its row are there to be changed. XFD is 24 * 676 + 6 * 26 + 4 = 16384, the
    // last column allowed, and XFE is one past it.
    const char *what, *from, *to;
    int opens;
  } cases[] = {
      {"last column", R"(<c r="G3")", R"(<c r="XFD3")", 1},
      {"last row", R"(<row r="3")", R"(<row r="1048576")", 1},
      {"column 16385", R"(<c r="G3")", R"(<c r="XFE3")", 0},
      {"fifteen letters (overflow)", R"(<c r="G3")", R"(<c r="AAAAAAAAAAAAAAA3")", 0},
      {"row 1048577", R"(<row r="3")", R"(<row r="1048577")", 0},
      {"row of twenty digits", R"(<row r="3")", R"(<row r="99999999999999999999")", 0},
      {"row 0", R"(<row r="3")", R"(<row r="0")", 0},
      {"negative row", R"(<row r="3")", R"(<row r="-1")", 0},
      {"row with letters", R"(<row r="3")", R"(<row r="1x")", 0},
  };
  for (const Case& c : cases) {
    WriteFirst();
    // The parts are read into memory before the archive is opened for writing, because that
    // empties the same file. The assert stops the script if the text to replace is not found, so a
    // case cannot pass on an unchanged sheet.
    Py(std::string(R"(import zipfile
src = zipfile.ZipFile(path)
items = [(i, src.read(i.filename)) for i in src.infolist()]
src.close()
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    for info, data in items:
        if info.filename == 'xl/worksheets/sheet1.xml':
            assert b')") + c.from + R"(' in data
            data = data.replace(b')" + c.from + R"(', b')" + c.to + R"(', 1)
        z.writestr(info, data)
)",
       Path(0));
    ClD030Excel x;
    // No sheet is selected here: the bad reference has to be noticed while the workbook is being
    // opened.
    EXPECT_EQ(x.OpenBook(Path(0).c_str()), c.opens) << c.what;
  }
}

// Protection written as a spreadsheet program of today writes it: SHA-512
// with salt and spin count, checked against the password setting.
TEST_F(D030Sheet, ASha512ProtectedSheetOpensOnlyWithThePassword) {
  WriteFirst();
  // The hash starts from the salt followed by the password in UTF-16 little endian, then is hashed
  // 1000 times more with the round number appended as four bytes. The rounds must equal the
  // spinCount in the tag, or the right password would not match. The pattern replaces whatever
  // protection tag is present, so the script also works on its own result.
  const char* rewrite = R"(import zipfile, hashlib, base64, re, shutil
def protect(pw):
    salt = b'0123456789abcdef'
    h = hashlib.sha512(salt + pw.encode('utf-16-le')).digest()
    for i in range(1000):
        h = hashlib.sha512(h + i.to_bytes(4, 'little')).digest()
    tag = '<sheetProtection algorithmName="SHA-512" hashValue="%s" saltValue="%s" spinCount="1000" sheet="1"/>' % (
        base64.b64encode(h).decode(), base64.b64encode(salt).decode())
    src = zipfile.ZipFile(path)
    items = [(i, src.read(i.filename)) for i in src.infolist()]
    src.close()
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for info, data in items:
            if info.filename == 'xl/worksheets/sheet1.xml':
                data = re.sub(rb'<sheetProtection[^>]*/>', tag.encode(), data)
            z.writestr(info, data)
protect('PASSWORD')
)";
  for (const std::string& pw : {std::string(ClD030Excel::kDefaultPassword), std::string("WRONGPASSWD!")}) {
    std::string code = rewrite;
    // The placeholder appears once in the script, in the last call, and 8 is its length. A fresh
    // copy of the script is taken for each password, so it is there to be found again.
    code.replace(code.find("PASSWORD"), 8, pw);
    Py(code, Path(0));
    ClD030Excel x;
    // The workbook opens in both rounds; the password is tested when the sheet is selected.
    ASSERT_EQ(x.OpenBook(Path(0).c_str()), 1);
    EXPECT_EQ(x.SelectSheet(1, "Sheet1", ClD030Excel::kDefaultPassword), pw == ClD030Excel::kDefaultPassword ? 1 : 0)
        << pw;
  }
}

// The password is a setting of the registry store with the built-in
// value as its default: sheets written under another setting open only
// with that setting, and the default comes back when it is removed.
TEST_F(D030Sheet, ThePasswordIsASettingWithItsDefault) {
  EXPECT_EQ(ClD030Excel::SheetPassword(), ClD030Excel::kDefaultPassword);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tevarin\\KVR25\\D030", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr),
            0);
  const char own[] = "OWNPASSWORDX%";
  // The size includes the terminating null, as a REG_SZ value requires.
  ASSERT_EQ(RegSetValueEx(key, "SheetPassword", 0, REG_SZ, reinterpret_cast<const BYTE*>(own), sizeof own), 0);
  EXPECT_EQ(ClD030Excel::SheetPassword(), own);
  Day(1, 65537, 1, Hm(8), -1);
  WriteFirst();
  char hash[8];
  std::snprintf(hash, sizeof hash, "%04X", ClD030Excel::LegacyHash(own));
  EXPECT_EQ(Py("print(openpyxl.load_workbook(path).active.protection.password)", Path(0)), std::string(hash) + "\n");
  // openpyxl edits a protected sheet without knowing the password and saves the hash along with
  // it, so the sheet still belongs to the other setting.
  Edit("ws['J8'] = datetime.time(4, 0)");
  ASSERT_EQ(RegDeleteValue(key, "SheetPassword"), 0);
  long imported = -1;
  // The setting is gone, so the import tries the default password against a sheet written with
  // another one. The run itself ends with OK, but nothing is counted and the stored 8:00 stays.
  ASSERT_EQ(RunIn(kFolder, &imported), IDOK);
  EXPECT_EQ(imported, 0) << "the default does not open it";
  EXPECT_EQ(Stored(1, 65537, 1), Hm(8));
  // The same file is imported again with the setting restored. The edited 4:00 now arrives, which
  // shows that the password alone kept it out before.
  ASSERT_EQ(RegSetValueEx(key, "SheetPassword", 0, REG_SZ, reinterpret_cast<const BYTE*>(own), sizeof own), 0);
  EXPECT_EQ(RunIn(kFolder, &imported), IDOK);
  RegDeleteValue(key, "SheetPassword");
  RegCloseKey(key);
  EXPECT_EQ(imported, 1);
  EXPECT_EQ(Stored(1, 65537, 1), Hm(4));
  EXPECT_EQ(Log().find(own), std::string::npos) << "the password is never logged";
}

}  // namespace
