// The journal export's dialogs: the rules by output format and the bridge
// results as tables, step 1 and step 2 driven as a clerk does on a seeded
// company (file mode to a written and checked journal, direct transfer
// without a bridge, the storage service through a scripted client), and
// the settings sheet's save in one transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClT020Dlg.h"
#include "ClT020Sht.h"
#include "ClT020_2_Dlg.h"
#include "ClVARNELMgr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "t020/ClT020Proc.h"
#include "t020/T020Dlg.h"
#include "t020/T020Formats.h"
#include "t020/res/T020_res.h"
#include "tests/t020_checker.h"
#include "tests/t020_fakebridge.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/registry.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

// Literals are CP932 as the texts are.
std::string T020U(const std::string& cp932) { return cp932; }

// ---- the rules, without a window

TEST(T020Rules, WhatEachFormatOffers) {
  struct Case {
    int format, ledvio;
    bool transfer, high, reduced, max, none;
    const char* start;
    int newer;
  } cases[] = {
      {12, 0, true, false, false, true, true, "0", -1},   {30, 0, true, true, false, true, true, "0", -1},
      {4, 0, true, false, false, true, false, "1", -1},   {46, 0, true, true, true, true, true, "0", -1},
      {54, 0, true, true, true, true, true, "0", 57},     {56, 0, true, true, true, true, true, "0", 59},
      {57, 0, true, true, true, true, true, "0", -1},     {59, 0, true, true, true, true, true, "0", -1},
      {66, 19, false, true, false, true, true, "0", -1},  {66, 20, false, true, true, true, true, "0", -1},
      {2, 0, false, false, false, false, true, "0", -1},  {0, 0, false, false, false, false, false, "1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(T020CanTransfer(c.format), c.transfer);
    EXPECT_EQ(T020KnowsHighRates(c.format), c.high);
    EXPECT_EQ(T020KnowsReduced(c.format, c.ledvio), c.reduced);
    const T020NumberingRule n = T020Numbering(c.format);
    EXPECT_EQ(n.max, c.max);
    EXPECT_EQ(n.none, c.none);
    EXPECT_STREQ(n.start, c.start);
    EXPECT_EQ(T020NewerEdition(c.format), c.newer);
  }
  EXPECT_EQ(T020ProductName(66, 21), "Orbix(V21)");
  EXPECT_EQ(T020MessageName(66, 21), "Orbix");
  EXPECT_EQ(T020U(T020HusenCaption(4, 1)), "上段付箋をチェック(&V)");
  EXPECT_EQ(T020U(T020HusenCaption(30, 2)), "付箋２をチェック(&W)");
  // Every listed entry has a label and a product name of its own.
  std::map<std::string, int> seen;
  for (int f = 0; f < kT020Ledvio; ++f) EXPECT_EQ(seen[T020ProductName(f, 0)]++, 0) << f;
}

TEST(T020Rules, StartNumbersAndPeriods) {
  struct Case {
    int format;
    const char* text;
    int want;
  } starts[] = {{30, "0", 0},       {30, "9999999", 0}, {30, "10000000", -27109}, {30, "", -27109},
                {4, "0", -27108},   {4, "1", 0},        {4, "999999", 0},         {4, "1000000", -27108},
                {30, "12a", -27109}};
  for (const Case& c : starts) EXPECT_EQ(T020CheckStart(c.format, c.text), c.want) << c.format << " " << c.text;
  EXPECT_EQ(T020CheckPeriod("2025", "1", "2025", "3"), 0);
  EXPECT_EQ(T020CheckPeriod("2025", "4", "2025", "3"), 1) << "to before from names the from year";
  EXPECT_EQ(T020CheckPeriod("", "4", "2025", "3"), 1);
  EXPECT_EQ(T020CheckPeriod("2025", "13", "2025", "3"), 2);
  EXPECT_EQ(T020CheckPeriod("2025", "1", "x", "3"), 3);
  EXPECT_EQ(T020CheckPeriod("2025", "1", "2025", "0"), 4);
}

TEST(T020Rules, TaxRatesByFormatAndPayMonth) {
  const T020SavedValue none, five{true, 1}, eight{true, 2}, reduced{true, 4};
  EXPECT_EQ(T020DefaultRate(20, 202501, none, none, 0), 1);
  EXPECT_EQ(T020DefaultRate(20, 202501, {true, 0}, none, 0), 0);
  EXPECT_EQ(T020DefaultRate(30, 201910, none, eight, 0), 3) << "10 % from October 2019 whatever item 16 holds";
  EXPECT_EQ(T020DefaultRate(30, 201909, none, eight, 0), 2);
  EXPECT_EQ(T020DefaultRate(30, 201500, none, none, 0), 2);
  EXPECT_EQ(T020DefaultRate(30, 201300, five, none, 0), 1);
  EXPECT_EQ(T020DefaultRate(40, 201909, none, reduced, 0), 2) << "8 % reduced not offered before 46";
  EXPECT_EQ(T020DefaultRate(50, 201909, none, reduced, 0), 4);
  // Format changes.
  EXPECT_EQ(T020RateAfterChange(30, 20, 2, none, none, 0), 1);
  EXPECT_EQ(T020RateAfterChange(30, 20, 2, {true, 0}, none, 0), 0);
  EXPECT_EQ(T020RateAfterChange(30, 20, 1, none, none, 0), 1);
  EXPECT_EQ(T020RateAfterChange(50, 40, 4, none, eight, 0), 2);
  EXPECT_EQ(T020RateAfterChange(50, 40, 4, none, reduced, 0), 3);
  EXPECT_EQ(T020RateAfterChange(50, 40, 4, none, none, 0), 3);
  // The radios stand 3, 5, 8, 8 reduced, 10.
  for (int p = 0; p < 5; ++p) EXPECT_EQ(T020PositionOfRate(T020RateOfPosition(p)), p);
  EXPECT_EQ(T020RateOfPosition(3), 4);
  EXPECT_EQ(T020RateOfPosition(4), 3);
  // The 3 % period ends with March 1997.
  EXPECT_TRUE(T020RateCovers(0, 199703, 199703));
  EXPECT_FALSE(T020RateCovers(0, 199703, 199704));
  EXPECT_TRUE(T020RateCovers(1, 199704, 201403));
  EXPECT_FALSE(T020RateCovers(3, 201909, 201910));
  EXPECT_EQ(T020U(T020RatePeriod(0, true)), "平成9年3月まで");
  EXPECT_EQ(T020U(T020RatePeriod(0, false)), "1997年3月まで");
  EXPECT_EQ(T020U(T020RatePeriod(3, true)), "令和1年10月から");
  EXPECT_EQ(T020U(T020RatePeriod(4, false)), "2019年10月から");
}

// Each bridge result of each step, at start and when data are chosen: the
// message and its texts (empty: nothing shown).
TEST(T020Rules, BridgeResultsAndTheirMessages) {
  const std::string stop = "直接転送を中止します。";
  struct Case {
    T020Step step;
    bool atStart;
    int result, format;
    long id;
    std::string a1, a2, a3;
  } cases[] = {
      {T020Step::Link, true, -1, 30, -27111, "直接転送できる製品", stop, ""},
      {T020Step::Link, false, -1, 30, -27111, "直接転送できる製品", "", ""},
      {T020Step::Prepare, true, -4, 30, -27111, "Accorva11 Kaikei", stop, ""},
      {T020Step::Prepare, true, -9, 30, -27118, "Accorva11 Kaikei", "直接転送", ""},
      {T020Step::Prepare, false, -10, 30, -27119, "Accorva11 Kaikei", "データ選択", "Accorva11 Kaikei"},
      {T020Step::Prepare, true, -3, 30, -27112, stop, "", ""},
      {T020Step::Prepare, false, -2, 30, -27112, "", "", ""},
      {T020Step::Login, true, -2, 30, 0, "", "", ""},
      {T020Step::Login, false, -2, 30, 0, "", "", ""},
      {T020Step::Login, true, -6, 66, -27111, "Orbix", stop, ""},
      {T020Step::Login, true, -11, 30, -27111, "Accorva11 Kaikei", "Accorvaのバージョンをご確認ください。\n" + stop, ""},
      {T020Step::Login, false, -11, 66, -27111, "Orbix(V0)", "Accorvaのバージョンをご確認ください。", ""},
      {T020Step::Login, true, -12, 55, -27121, "Accorva19 Kaikei Pro", "Accorva 第19版 会計 Pro (改訂版)", stop},
      {T020Step::Login, true, -12, 30, -27112, stop, "", ""},
      {T020Step::Open, true, -7, 30, -27114, stop, "", ""},
      {T020Step::Open, true, -2, 30, 0, "", "", ""},
      {T020Step::Master, true, -7, 30, -27115, stop, "", ""},
      {T020Step::Master, true, -9, 30, -27118, "Accorva11 Kaikei", "直接転送", ""},
      {T020Step::Select, false, -5, 30, -27113, "", "", ""},
      {T020Step::Select, false, -6, 30, -27111, "Accorva11 Kaikei", "", ""},
      {T020Step::Select, false, -9, 30, -27119, "Accorva11 Kaikei", "データ選択", "Accorva11 Kaikei"},
      {T020Step::Select, false, -1, 30, -27114, "", "", ""},
      {T020Step::Select, false, -2, 30, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " " + std::to_string(c.result));
    const T020BridgeMessage m = T020BridgeFailure(c.step, c.atStart, c.result, c.format, 0);
    EXPECT_EQ(+m.id, +c.id);
    EXPECT_EQ(T020U(m.a1), c.a1);
    EXPECT_EQ(T020U(m.a2), c.a2);
    EXPECT_EQ(T020U(m.a3), c.a3);
    if (c.id) EXPECT_NE(ClMsgMgr::FindText(c.id), nullptr);
  }
  // The follow-up text is an argument of the corrected texts.
  EXPECT_EQ(T020U(ClMsgMgr::FindText(-27111)), "%sがインストールされていません。\n%s");
}

}  // namespace

namespace {

// A storage client with scripted answers: signed in, a size, and the
// master files it holds (a name mapped to its bytes); `failHalf` is fetched
// halfway and then fails.
class T020Cloud : public ClVARNELMgr {
 public:
  std::map<std::string, std::string> files;
  std::string failHalf;
  std::string maxVol = "10737418240", useVol = "9663676416";
  int sent = 0;
  long Init(CWnd*) override { return 1; }
  long Authenticate(long) override { return 1; }
  long GetStorageMaxVol(char* out, int size) override { return Put(out, size, maxVol); }
  long GetStorageUseVol(char* out, int size) override { return Put(out, size, useVol); }
  long SetBkHeaderInfo(const StVARNELFILEINFO* f, long kind) override {
    m_pending = f->FileName;
    return kind == 6 && (files.count(m_pending) || m_pending == failHalf);
  }
  long GetFile(const char* local) override {
    std::ofstream out(wp::ToHostPath(local), std::ios::binary);
    if (m_pending == failHalf) {
      out << "1,8220,";
      return 0;
    }
    out << files[m_pending];
    return 1;
  }
  long SendTFile(const char*, long) override { return ++sent; }

 private:
  static long Put(char* out, int size, const std::string& v) {
    std::snprintf(out, static_cast<size_t>(size), "%s", v.c_str());
    return 1;
  }
  std::string m_pending;
};

const char kT020Kaisha[] = "1,1,0,\"テスト\",20250101,20251231,0,1,1,1\n";
const char kT020Kamoku[] =
    "1,8220,\"給料手当\",\"\",\"\",1,9,0,0,0,0,1,1\n2,3150,\"未払金\",\"\",\"\",1,4,1,0,0,0,0,1\n"
    "3,3190,\"預り金\",\"\",\"\",1,4,1,0,0,0,0,1\n4,1540,\"仮払金\",\"\",\"\",1,1,0,0,0,0,0,1\n";

class T020Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("t020dlg", true);
    if (IsSkipped() || HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("T020");
    (void)app;
    ::GetDesktopWindow();
    ClT020Proc::SetBridgeLauncher([](const char*, PROCESS_INFORMATION*) -> BOOL { return FALSE; });
    ClGyomuMgr::Instance()->SetNowYM(202501, 201301);
    co_.Srv()->Execute("DELETE FROM COMPT");
    co_.Row("COMPT", {{"EigyoKeitai", "0"}, {"Gyoushu", "0"}, {"HasuAdjustType", "1"},
                      {"AccorvaDataFolder", "'C:\\mst\\'"}});
    co_.Row("SHEDT", {{"ShainID", "1"}, {"ShainType", "4"}, {"BumonID", "10"}, {"GroupID", "1"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("BSETT", {{"DaiIchiCode", "1"}, {"JournalDeptCode1", "10"}, {"JournalDeptCode2", "300"},
                      {"JournalDeptName", "'営業'"}});
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
    co_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2025"}, {"PayDate1", "'2025-01-24 00:00:00'"}});
    co_.Row("PHEDT", {{"PayYM", "202501"}, {"ShainID", "1"}, {"GroupID", "1"}, {"BumonID", "10"},
                      {"BasepayKin", "300000"}, {"IncomeTaxJisitu", "8000"}});
    mst_ = std::filesystem::path(getenv("WAGEMONT_HOME")) / "drives/c/mst";
    std::filesystem::create_directories(mst_);
    t020check::WriteCrLf(mst_ / "m_kaisha.csv", kT020Kaisha);
    t020check::WriteCrLf(mst_ / "m_kamoku.csv", kT020Kamoku);
    t020check::WriteCrLf(mst_ / "m_bumon.csv", "1,300,\"営業\",\"営業\",\"\",1,\"1\"\n");
  }
  void TearDown() override {
    ClVARNELMgr::Install(nullptr);
    ClT020Proc::SetBridgeLauncher(nullptr);
    ClT020Proc::SetBridgeWait(10000);
    t020fake::Current() = nullptr;
    for (HWND w : bridgeWindows_)
      if (IsWindow(w)) DestroyWindow(w);
    co_.Close();
  }
  // The bridge "started" on the first request: a window of this process
  // answering as `bridge_` scripts.
  void FakeBridge() {
    t020fake::Current() = &bridge_;
    ClT020Proc::SetBridgeWait(300);
    ClT020Proc::SetBridgeLauncher([this](const char*, PROCESS_INFORMATION* pi) -> BOOL {
      bridgeWindows_.push_back(t020fake::MakeWindow(ClT020Proc::BridgeClass()));
      pi->dwProcessId = static_cast<DWORD>(getpid());
      return TRUE;
    });
  }
  // The documents folder, where the accounting product writes its master
  // files in direct transfer.
  static std::filesystem::path Documents() {
    return std::filesystem::path(getenv("WAGEMONT_HOME")) / "drives/c/Users/Documents";
  }
  void MastersIntoDocuments() {
    std::filesystem::create_directories(Documents());
    for (const char* f : {"m_kaisha.csv", "m_kamoku.csv", "m_bumon.csv"})
      std::filesystem::copy_file(mst_ / f, Documents() / f, std::filesystem::copy_options::overwrite_existing);
  }
  static HWND Item(HWND d, int id) { return GetDlgItem(d, id); }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  // The first column of the first row, as text (CP932), "" without rows.
  static std::string Scalar(const std::string& sql) {
    ClDataAcr acr;
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 300}};
    long rows = 0;
    char buf[301] = {};
    if (acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows) < 0 || rows <= 0) return "";
    acr.GetCacheData(300, buf, 0);
    return buf;
  }
  static long Long(const std::string& sql) { return std::atol(Scalar(sql).c_str()); }
  // Step 1 on the seeded company with its output file in the masters' folder.
  void StartStep1(HWND d) {
    SetDlgItemText(d, IDC_T020_OUTFILE, "C:\\mst\\siwake.txt");
  }
  bool BoxSaid(size_t from, long id) const {
    const char* want = ClMsgMgr::FindText(id);
    for (size_t i = from; i < drv_.MessageBoxes().size(); ++i)
      if (want && drv_.MessageBoxes()[i].text.find(std::string(want).substr(0, 12)) != std::string::npos) return true;
    return false;
  }

  wmtest::OpenCompany co_;
  WmTestDriver drv_;
  std::filesystem::path mst_;
  t020fake::Bridge bridge_;
  std::vector<HWND> bridgeWindows_;
};

// A clerk's journal in file mode: step 1 refuses a broken period (focus on
// the field), then "次へ"; step 2 lists the pay of January and F12 writes
// the journal, which the accounting product's record formats accept; the
// settings are kept for the company.
TEST_F(T020Dialogs, FileModeWritesTheJournalAndKeepsTheSettings) {
  size_t boxes = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), "C:\\mst\\");
    EXPECT_EQ(SendMessage(Item(d, IDC_T020_FORMAT), CB_GETCURSEL, 0, 0), 63 - 12);
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_T020_DIRECT)) == FALSE);
    StartStep1(d);
    wmtest::ExpectSnapshot(d, "t020", "step1_file", 0.01);
    SetDlgItemText(d, IDC_T020_TOMONTH, "13");
    boxes = drv_.MessageBoxes().size();
    SendMessage(d, WM_COMMAND, IDC_T020_NEXT, 0);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(BoxSaid(boxes, -27104));
    EXPECT_EQ(GetFocus(), Item(d, IDC_T020_TOMONTH));
    SetDlgItemText(d, IDC_T020_TOMONTH, "1");
    SendMessage(d, WM_COMMAND, IDC_T020_NEXT, 0);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_2_FORMAT), T020FormatLabel(63));
    EXPECT_EQ(SendMessage(Item(d, IDC_T020_2_LIST), LB_GETCOUNT, 0, 0), 1);
    EXPECT_TRUE(IsWindowEnabled(Item(d, IDC_T020_2_CREATE)));
    wmtest::ExpectSnapshot(d, "t020", "step2", 0.01);
    boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDYES);  // 27103: items without accounts are left out
    drv_.Key(VK_F12);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  std::ifstream in(mst_ / "siwake.txt", std::ios::binary);
  const std::string got(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(got.empty()) << "no journal written";
  EXPECT_EQ(t020check::Check(got, "TT029OB", "3.04.00", true), "");
  // 300,000 basic pay debited to 8220 and 8,000 income tax, as seeded.
  EXPECT_NE(got.find(",300000,"), std::string::npos);
  EXPECT_EQ(Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 15);
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 7"), "63");
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 16"), "3");
}

// Direct transfer with no bridge installed (the usual case here): choosing
// the accounting data says no product that takes a direct transfer is
// installed, and "次へ" asks for the data; file mode works on.
TEST_F(T020Dialogs, DirectTransferWithoutTheBridgeSaysSoAndFileModeWorksOn) {
  size_t boxes = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    drv_.Click(Item(d, IDC_T020_DIRECT));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_BROWSE), "データ選択(F5)");
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), "");
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_T020_OUTFILE)));
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_T020_STORAGE)));
    EXPECT_NE(Text(d, IDC_T020_OUTFILE).find("siwake.txt"), std::string::npos);
    wmtest::ExpectSnapshot(d, "t020", "step1_direct", 0.01);
    boxes = drv_.MessageBoxes().size();
    drv_.Key(VK_F5);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(drv_.MessageBoxes().back().text.substr(0, std::string("直接転送できる製品がインストールされていません。").size()),
              "直接転送できる製品がインストールされていません。");
    EXPECT_EQ(GetFocus(), Item(d, IDC_T020_BROWSE));
    SendMessage(d, WM_COMMAND, IDC_T020_NEXT, 0);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(BoxSaid(boxes + 1, -27110));
    drv_.Click(Item(d, IDC_T020_DIRECT));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_BROWSE), "参照(F5)");
    EXPECT_TRUE(IsWindowEnabled(Item(d, IDC_T020_OUTFILE)));
    drv_.Key(VK_ESCAPE);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The storage service through a scripted client: the usage at 90 % in red,
// the master files fetched into the dialog's own folder (owner only), a
// download failing halfway leaving nothing, and -27120 without the
// accounts file; with both files the folder text says where they are.
TEST_F(T020Dialogs, MasterFilesFromTheStorage) {
  auto* cloud = new T020Cloud;
  ClVARNELMgr::Install(cloud);
  cloud->files["m_kaisha.csv"] = kT020Kaisha;
  cloud->failHalf = "m_kamoku.csv";
  std::string temp;
  size_t boxes = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    if (!IsDlgButtonChecked(d, IDC_T020_SAVECLOUD)) drv_.Click(Item(d, IDC_T020_SAVECLOUD));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_USE), "9216.0MB / 10240MB [ 90.0%を使用中 ]");
    StartStep1(d);
    wmtest::ExpectSnapshot(d, "t020", "step1_storage", 0.01);
    boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDYES);  // 27106: fetch from the storage
    drv_.Click(Item(d, IDC_T020_STORAGE));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(BoxSaid(boxes, 27106));
    EXPECT_TRUE(BoxSaid(boxes, -27120));
    EXPECT_TRUE(IsDlgButtonChecked(d, IDC_T020_LOCAL));
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), "C:\\mst\\");
    auto* dlg = static_cast<ClT020Dlg*>(CWnd::FromHandlePermanent(d));
    temp = wp::ToHostPath(dlg->TempFolder().GetString());
    struct stat st{};
    ASSERT_EQ(stat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(temp) / "m_kaisha.csv"));
    for (const auto& e : std::filesystem::directory_iterator(temp))
      EXPECT_NE(e.path().filename().string().rfind("m_kamoku", 0), 0u) << e.path();
    cloud->failHalf.clear();
    cloud->files["m_kamoku.csv"] = kT020Kamoku;
    drv_.AnswerMessageBox(IDYES);
    CheckRadioButton(d, IDC_T020_LOCAL, IDC_T020_STORAGE, IDC_T020_STORAGE);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T020_STORAGE, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(d, IDC_T020_STORAGE)));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), "** Vaultmere上の交換データを指定しています **");
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_T020_BROWSE)));
    drv_.Key(VK_ESCAPE);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(temp.empty());
}

// Direct transfer through a scripted bridge: the accounting data chosen
// (the product writes its master files into the documents folder) reset
// the settings; the same data chosen again keep what the clerk changed;
// other data reset them again. The bridge works under the wait cursor;
// the storage logo shows the hand.
TEST_F(T020Dialogs, TheSameDataAgainKeepsTheSettings) {
  FakeBridge();
  std::string company = "テスト";
  bridge_.answers[3] = {0, "DATA-1", ""};
  std::vector<HCURSOR> cursors;  // shown while the bridge works
  bridge_.act[5] = [&company, &cursors](const StT020BRIDGEREC& r) {
    cursors.push_back(GetCursor());
    std::filesystem::create_directories(wp::ToHostPath(r.Text2));
    t020check::WriteCrLf(wp::ToHostPath(std::string(r.Text2) + "m_kaisha.csv"),
                         "1,1,0,\"" + company + "\",20250101,20251231,0,1,1,1\n");
  };
  auto lineOf = [](const std::string& name) {
    return "0001-0000 " + name + std::string(41 - name.size(), ' ') + "2025年度";
  };
  auto selects = [this] {
    size_t n = 0;
    for (const auto& [m, w] : bridge_.log) n += m == 9026 && w == 3;
    return n;
  };
  size_t boxes = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_T020_FROMMONTH, "3");
    drv_.Click(Item(d, IDC_T020_DIRECT));
    // The hand over the storage service's logo.
    RECT r{};
    GetWindowRect(Item(d, IDC_T020_LOGO), &r);
    WmInputMouse(WM_MOUSEMOVE, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    boxes = drv_.MessageBoxes().size();
    drv_.Key(VK_F5);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << "no failure said";
    EXPECT_EQ(selects(), 1u);
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), lineOf("テスト"));
    EXPECT_EQ(Text(d, IDC_T020_FROMMONTH), "1") << "new data: the settings reset to the pay month";
    EXPECT_EQ(Text(d, IDC_T020_OUTFILE), "C:\\Users\\Documents\\siwake.txt");
    SetDlgItemText(d, IDC_T020_FROMMONTH, "3");
    drv_.Key(VK_F5);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(selects(), 2u);
    // The folder text went to the bridge as the data chosen before.
    EXPECT_EQ(std::string(bridge_.seen[3].Text2), lineOf("テスト"));
    EXPECT_EQ(Text(d, IDC_T020_FROMMONTH), "3") << "the same data: settings kept";
    company = "別会社";
    drv_.Key(VK_F5);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(selects(), 3u);
    EXPECT_EQ(Text(d, IDC_T020_FOLDER), lineOf("別会社"));
    EXPECT_EQ(Text(d, IDC_T020_FROMMONTH), "1") << "other data: reset";
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
    drv_.Key(VK_ESCAPE);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(cursors, std::vector<HCURSOR>(3, LoadCursor(nullptr, IDC_WAIT)));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND)) << "the cursor before each request came back";
  // Leaving signs out of the bridge and ends it.
  ASSERT_GE(bridge_.log.size(), 2u);
  EXPECT_EQ(bridge_.log.back(), (std::pair<UINT, WPARAM>{9026, 10}));
}

}  // namespace

namespace {

// The settings sheet on the seeded company: the standard settings written
// when there are none, an account and a department changed, and F12 saves
// both pages; with the second department write failing, neither SSETT nor
// BSETT changes.
class T020Sheet : public T020Dialogs {
 protected:
  void SetUp() override {
    T020Dialogs::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    co_.Srv()->Execute("DELETE FROM BSETT");
    co_.Srv()->Execute("DELETE FROM BUMNT");
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'製造部'"}});
    co_.Row("BSETT", {{"DaiIchiCode", "1"}, {"JournalDeptCode1", "10"}, {"JournalDeptCode2", "300"},
                      {"JournalDeptName", "'営業'"}});
    co_.Row("BSETT", {{"DaiIchiCode", "2"}, {"JournalDeptCode1", "20"}, {"JournalDeptCode2", "0"},
                      {"JournalDeptName", "'全社'"}});
    t020check::WriteCrLf(mst_ / "m_bumon.csv", "1,300,\"営業\",\"営業\",\"\",1,\"1\"\n2,400,\"製造\",\"製造\",\"\",1,\"1\"\n");
    proc_ = std::make_unique<ClT020Proc>();  // installs its defaults into this test's root
    ASSERT_EQ(proc_->Init(), 0);
  }
  // Opens the sheet; `edit` runs on it once its pages are shown.
  long Run(const std::function<void(HWND sheet)>& edit) {
    drv_.OnIdle([&] {
      HWND s = GetActiveWindow();
      edit(s);
    });
    ClT020Sht sheet;
    sheet.m_proc = proc_.get();
    return sheet.DispSheet(nullptr);
  }
  // The sheet's page holding control `id`.
  static HWND PageWith(HWND sheet, int id) {
    for (HWND w = FindWindowEx(sheet, nullptr, nullptr, nullptr); w; w = FindWindowEx(sheet, w, nullptr, nullptr))
      if (GetDlgItem(w, id)) return w;
    return nullptr;
  }
  // Chooses entry `sel` of a combo as a person does: focus, pick, close.
  static void Pick(HWND page, int id, int sel) {
    HWND c = GetDlgItem(page, id);
    SetFocus(c);
    SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(c));
  }
  std::unique_ptr<ClT020Proc> proc_;
};

TEST_F(T020Sheet, BothPagesSaveInOneTransaction) {
  const long bsett = Long("SELECT COUNT(*) FROM BSETT");
  // Cancelled, the sheet keeps only the standard settings it had to write.
  EXPECT_EQ(Run([&](HWND) { drv_.Key(VK_ESCAPE); }), 0);
  EXPECT_GT(Long("SELECT COUNT(*) FROM SSETT"), 0) << "the standard settings were written";
  const long on3190 = Long("SELECT COUNT(*) FROM SSETT WHERE SSETT_Entry1Code1 = 3190");
  long result = Run([&](HWND s) {
    HWND p1 = PageWith(s, IDC_T020P1_KEITAI);
    ASSERT_NE(p1, nullptr);
    wmtest::ExpectSnapshot(s, "t020", "sheet_accounts", 0.01);
    EXPECT_GT(SendDlgItemMessage(p1, IDC_T020P1_ITEM, CB_GETCOUNT, 0, 0), 0);
    // The first item's first class: the debit account becomes 3190 (the third).
    Pick(p1, IDC_T020P1_KARI0, 2);
    // The department page: department 20 goes to 製造 (400).
    SendMessage(s, PSM_SETCURSEL, 1, 0);
    HWND p2 = PageWith(s, IDC_T020P2_SCROLL);
    ASSERT_NE(p2, nullptr);
    wmtest::ExpectSnapshot(s, "t020", "sheet_departments", 0.01);
    Pick(p2, 9193, 2);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(result, 0) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(Long("SELECT COUNT(*) FROM SSETT WHERE SSETT_Entry1Code1 = 3190"), on3190 + 1);
  EXPECT_EQ(Long("SELECT BSETT_JournalDeptCode2 FROM BSETT WHERE BSETT_JournalDeptCode1 = 20"), 400);
  EXPECT_EQ(Long("SELECT COUNT(*) FROM BSETT"), bsett);
}

// Every item of every pay form has its name, the fraction and year-end
// rows (no item of the master) theirs from the sheet's own table.
TEST_F(T020Sheet, EveryItemIsNamed) {
  EXPECT_EQ(Run([&](HWND) { drv_.Key(VK_ESCAPE); }), 0);  // the standard settings
  // The item master of the company names the items of the settings.
  co_.Srv()->Execute(
      "INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, ITEMT_SysFreeType) "
      "SELECT DISTINCT SSETT_ItemId, 'I' || SSETT_ItemId, CAST(SUBSTR(SSETT_ItemId, 2, 1) AS INTEGER), "
      "CAST(SUBSTR(SSETT_ItemId, 1, 1) AS INTEGER), 1 FROM SSETT WHERE SSETT_ItemId NOT LIKE '9%' AND "
      "SUBSTR(SSETT_ItemId, 3) <> '000' AND SSETT_ItemId NOT IN (SELECT ITEMT_ItemID FROM ITEMT)");
  ASSERT_GT(Long("SELECT COUNT(*) FROM ITEMT"), 0);
  std::vector<std::vector<std::string>> items(3);
  EXPECT_EQ(Run([&](HWND s) {
              HWND p1 = PageWith(s, IDC_T020P1_KEITAI);
              ASSERT_NE(p1, nullptr);
              for (int form = 0; form < 3; ++form) {
                Pick(p1, IDC_T020P1_KEITAI, form);
                const int n = static_cast<int>(SendDlgItemMessage(p1, IDC_T020P1_ITEM, CB_GETCOUNT, 0, 0));
                for (int i = 0; i < n; ++i) {
                  char text[64] = {};
                  SendDlgItemMessage(p1, IDC_T020P1_ITEM, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                     reinterpret_cast<LPARAM>(text));
                  items[static_cast<size_t>(form)].push_back(text);
                }
              }
              drv_.Key(VK_ESCAPE);
            }),
            0);
  for (const auto& form : items) {
    ASSERT_FALSE(form.empty());
    for (const std::string& name : form) EXPECT_FALSE(name.empty()) << "an item without a name";
  }
  auto has = [](const std::vector<std::string>& v, const char* name) {
    return std::find(v.begin(), v.end(), name) != v.end();
  };
  for (int form : {0, 1}) {
    EXPECT_TRUE(has(items[static_cast<size_t>(form)], "年末調整額還付")) << form;
    EXPECT_TRUE(has(items[static_cast<size_t>(form)], "年末調整額徴収")) << form;
  }
  EXPECT_TRUE(has(items[2], "年末調整額還付"));
  EXPECT_TRUE(has(items[2], "年末調整額徴収"));
}

// A master whose accounts none may be chosen from the linking program: the
// sheet says so, naming the file, instead of offering empty lists; and an
// item the company's item master lacks is not listed without a name.
TEST_F(T020Sheet, NoSelectableAccountIsSaidAndNoItemIsNameless) {
  EXPECT_EQ(Run([&](HWND) { drv_.Key(VK_ESCAPE); }), 0);  // the standard settings
  t020check::WriteCrLf(mst_ / "m_kamoku.csv", "1,8220,\"給料手当\",\"\",\"\",1,9,0,0,0,0,1,0\n");
  const size_t boxes = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDOK);
  std::vector<std::string> names;
  int accounts = -1;
  EXPECT_EQ(Run([&](HWND s) {
              HWND p1 = PageWith(s, IDC_T020P1_KEITAI);
              ASSERT_NE(p1, nullptr);
              const int n = static_cast<int>(SendDlgItemMessage(p1, IDC_T020P1_ITEM, CB_GETCOUNT, 0, 0));
              for (int i = 0; i < n; ++i) {
                char text[64] = {};
                SendDlgItemMessage(p1, IDC_T020P1_ITEM, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(text));
                names.push_back(text);
              }
              HWND cell = GetDlgItem(p1, IDC_T020P1_KARI0);
              SetFocus(cell);
              accounts = static_cast<int>(SendMessage(cell, CB_GETCOUNT, 0, 0));
              drv_.Key(VK_ESCAPE);
            }),
            0);
  EXPECT_EQ(accounts, 0);
  ASSERT_GT(drv_.MessageBoxes().size(), boxes);
  const std::string box = wpcom::Cp932ToUtf8(drv_.MessageBoxes()[boxes].text.c_str());
  EXPECT_NE(box.find(wpcom::Cp932ToUtf8("Accorvaの科目マスター")), std::string::npos) << box;
  EXPECT_NE(box.find("m_kamoku.csv"), std::string::npos) << box;
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_FALSE(name.empty()) << "an item without a name";
}

// An account chosen as a person chooses it, by keys (Enter opens the list,
// Home, Down, Down, Enter takes the third) and by the mouse (a click opening the list, a click on the entry), is taken and
// saved.
TEST_F(T020Sheet, AnAccountPickedByKeysOrByTheMouseIsTaken) {
  EXPECT_EQ(Run([&](HWND) { drv_.Key(VK_ESCAPE); }), 0);  // the standard settings
  struct Case {
    const char* how;
    int cls;
  } cases[] = {{"keys", 0}, {"mouse", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string column = "SSETT_Entry" + std::to_string(c.cls + 1) + "Code1";
    const long before = Long("SELECT COUNT(*) FROM SSETT WHERE " + column + " = 3190");
    std::string shown;
    HWND p1 = nullptr, cell = nullptr;
    // Each step once the sheet is idle again, as a person's next action.
    const long result = Run([&](HWND s) {
      p1 = PageWith(s, IDC_T020P1_KEITAI);
      ASSERT_NE(p1, nullptr);
      cell = GetDlgItem(p1, IDC_T020P1_KARI0 + c.cls);
      ASSERT_TRUE(IsWindowEnabled(cell));
      if (c.cls == 0) {
        drv_.OnIdle([&] {
          SetFocus(cell);
          drv_.Key(VK_RETURN);  // the input base opens a combo's list on Enter
        });
        drv_.OnIdle([&] {
          drv_.Key(VK_HOME);
          drv_.Key(VK_DOWN);
          drv_.Key(VK_DOWN);
          drv_.Key(VK_RETURN);
        });
      } else {
        drv_.OnIdle([&] { drv_.Click(cell); });
        drv_.OnIdle([&] {
          ASSERT_TRUE(SendMessage(cell, CB_GETDROPPEDSTATE, 0, 0)) << "the click opened the list";
          COMBOBOXINFO info{};
          info.cbSize = sizeof info;
          ASSERT_TRUE(GetComboBoxInfo(cell, &info));
          RECT item{};
          ASSERT_NE(SendMessage(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
          POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
          ClientToScreen(info.hwndList, &at);
          drv_.Click(at);
        });
      }
      // Elsewhere, the cell shows the chosen account alone; F12 saves.
      drv_.OnIdle([&] {
        SetFocus(GetDlgItem(p1, 9008));
        shown = WmTestDriver::Text(cell);
      });
      drv_.OnIdle([&] { drv_.Key(VK_F12); });
    });
    EXPECT_EQ(result, 0) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    EXPECT_EQ(shown.find("3190"), 31u) << wpcom::Cp932ToUtf8(shown);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM SSETT WHERE " + column + " = 3190"), before + 1);
  }
}

}  // namespace

namespace {

// The department writes of the sheet, the second of them failing.
void T020FailSecondBsettUpdate(int* calls) {
  wpdb::RegisterNativeProcedure(
      "kwen_sp_T020_UpdateBSETT", {"Dai", "Chu", "Sho", "Time", "DeptId", "Code", "Name"},
      [calls](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
        if (++*calls == 2) throw std::runtime_error("disk full");
        ctx.Exec("UPDATE BSETT SET BSETT_JournalDeptCode2 = ?, BSETT_JournalDeptName = ? WHERE BSETT_JournalDeptCode1 = ?",
                 {a[5], a[6], a[4]});
      });
}

// The procedure as the library registers it.
void T020RestoreBsettUpdate() {
  wpdb::RegisterSqlProcedure(
      "kwen_sp_T020_UpdateBSETT", {"Dai", "Chu", "Sho", "Time", "DeptId", "Code", "Name"},
      "UPDATE BSETT SET BSETT_DaiIchiCode = @Dai, BSETT_ChuIchiCode = @Chu, BSETT_ShoIchiCode = @Sho, "
      "BSETT_UpdateYMD = @Time, BSETT_JournalDeptCode2 = @Code, BSETT_JournalDeptName = @Name WHERE "
      "BSETT_JournalDeptCode1 = @DeptId",
      {"Time"});
}

TEST_F(T020Sheet, AFailedDepartmentWriteLeavesBothTablesAsTheyWere) {
  EXPECT_EQ(Run([&](HWND) { drv_.Key(VK_ESCAPE); }), 0);  // the standard settings
  const std::string ssett = Scalar("SELECT group_concat(SSETT_Entry1Code1) FROM SSETT");
  const std::string bsett = Scalar("SELECT group_concat(BSETT_JournalDeptCode2) FROM BSETT");
  int calls = 0;
  T020FailSecondBsettUpdate(&calls);
  const long result = Run([&](HWND s) {
    HWND p1 = PageWith(s, IDC_T020P1_KEITAI);
    ASSERT_NE(p1, nullptr);
    Pick(p1, IDC_T020P1_KARI0, 2);
    SendMessage(s, PSM_SETCURSEL, 1, 0);
    HWND p2 = PageWith(s, IDC_T020P2_SCROLL);
    ASSERT_NE(p2, nullptr);
    Pick(p2, 9192, 0);
    Pick(p2, 9193, 2);
    drv_.Key(VK_F12);
  });
  T020RestoreBsettUpdate();
  EXPECT_LT(result, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Scalar("SELECT group_concat(SSETT_Entry1Code1) FROM SSETT"), ssett);
  EXPECT_EQ(Scalar("SELECT group_concat(BSETT_JournalDeptCode2) FROM BSETT"), bsett);
}

}  // namespace

namespace {

// Step 2 on its own, as step 1 hands it over: the seeded January pay.
class T020Step2 : public T020Dialogs {
 protected:
  void SetUp() override {
    T020Dialogs::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    proc_ = std::make_unique<ClT020Proc>();
    ASSERT_EQ(proc_->Init(), 0);
    ASSERT_EQ(proc_->RestoreSsett(0), 0);
    T020Copy(proc_->m_rec.OutFile, "C:\\mst\\siwake.txt");
    proc_->m_rec.StartNo = 5;
  }
  // Runs step 2 with `steps` at its idle turns; the boxes it showed.
  INT_PTR Run(int direct, const std::vector<std::function<void(HWND)>>& steps, double usage = -1.0, int cloud = 0,
              const char* fileModeOut = nullptr) {
    for (const auto& s : steps) drv_.OnIdle([this, s] { s(GetActiveWindow()); });
    ClT020_2_Dlg dlg(direct, fileModeOut ? fileModeOut : proc_->m_rec.OutFile, spare_, "C:\\Users\\Documents\\", nullptr,
                     &signed_, "ID1", nullptr);
    dlg.m_product = T020ProductName(proc_->m_rec.Format, 0);
    dlg.m_proc = proc_.get();
    dlg.m_usage = usage;
    dlg.m_saveCloud = dlg.m_storageResult = cloud;
    return dlg.DoModal();
  }
  bool Saved(const char* key) {
    int32_t v = 0;
    return ClSaveMgr::Instance()->GetSaveData(2, key, &v, sizeof v) == 0;
  }
  std::unique_ptr<ClT020Proc> proc_;
  char spare_[261] = {};
  int signed_ = 0;
};

TEST_F(T020Step2, APeriodWithoutPaymentsLeavesF12Dead) {
  proc_->m_rec.FromYear = proc_->m_rec.ToYear = 2030;
  size_t boxes = 0;
  Run(0, {[&](HWND d) {
            EXPECT_EQ(SendDlgItemMessage(d, IDC_T020_2_LIST, LB_GETCOUNT, 0, 0), 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_T020_2_CREATE)));
            boxes = drv_.MessageBoxes().size();
            drv_.Key(VK_F12);
          },
          [&](HWND) {
            EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
            drv_.Key(VK_ESCAPE);
          }});
  EXPECT_FALSE(std::filesystem::exists(mst_ / "siwake.txt"));
}

TEST_F(T020Step2, NothingTickedOrNoAt27103WritesNothing) {
  size_t boxes = 0;
  Run(0, {[&](HWND d) {
            auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(d, IDC_T020_2_LIST)));
            list->SetCheck(0, 0);
            boxes = drv_.MessageBoxes().size();
            drv_.Key(VK_F12);
          },
          [&](HWND d) {
            EXPECT_TRUE(BoxSaid(boxes, -27106));
            auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(d, IDC_T020_2_LIST)));
            list->SetCheck(0, 1);
            boxes = drv_.MessageBoxes().size();
            drv_.AnswerMessageBox(IDNO);  // 27103
            drv_.Key(VK_F12);
          },
          [&](HWND) {
            EXPECT_TRUE(BoxSaid(boxes, 27103));
            drv_.Key(VK_ESCAPE);
          }});
  EXPECT_FALSE(std::filesystem::exists(mst_ / "siwake.txt"));
  EXPECT_EQ(Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 0);
}

// Ticked payments without a source row: 27102 with 0 (27104 in direct
// transfer, which then transfers nothing), no file, no saved keys; the
// company settings are stored.
TEST_F(T020Step2, NoSourceRowsWriteNoFileAndSaveNoKeys) {
  co_.Srv()->Execute("UPDATE PHEDT SET PHEDT_BasepayKin = 0, PHEDT_IncomeTaxJisitu = 0");
  // In direct transfer the accounting product wrote its masters into the documents.
  MastersIntoDocuments();
  for (int direct : {0, 1}) {
    SCOPED_TRACE(direct);
    size_t boxes = drv_.MessageBoxes().size();
    EXPECT_EQ(Run(direct, {[&](HWND) { drv_.Key(VK_F12); }}), IDCANCEL);
    ASSERT_GT(drv_.MessageBoxes().size(), boxes);
    char want[64];
    std::snprintf(want, sizeof want, ClMsgMgr::FindText(direct ? 27104 : 27102), 0);
    EXPECT_EQ(drv_.MessageBoxes().back().text, want);
    EXPECT_FALSE(std::filesystem::exists(mst_ / "siwake.txt"));
    EXPECT_FALSE(Saved("T0200010"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 15);
  }
  // After the direct run the stored folder names the accounting data.
  EXPECT_EQ(Scalar("SELECT COMPT_AccorvaDataFolder FROM COMPT"), "ON ID1");
}

// An employee of class 8 (専従者, not journaled by a corporation), paid
// 8,750,000 yen less an absence deduction of 250,000: step 2 names him and
// his pay of 8,500,000 under a question of its own before writing (Yes goes
// on) and in the result. The question about items without accounts comes
// only when the journaled employee has such items (his pay, unmapped here)
// and not when he is paid nothing.
TEST_F(T020Step2, ALeftOutClassIsNamedBeforeAndAfterWriting) {
  co_.Row("SHEDT", {{"ShainID", "2"}, {"ShainType", "8"}, {"BumonID", "10"}, {"GroupID", "1"}});
  co_.Row("PHEDT", {{"PayYM", "202501"}, {"ShainID", "2"}, {"GroupID", "1"}, {"BumonID", "10"},
                    {"BasepayKin", "8750000"}, {"KekinKoujyo", "250000"}});
  const std::string unmapped = ClMsgMgr::FindText(27103);
  const std::string leftHead = std::string(ClMsgMgr::FindText(kT020LeftOutMsg)).substr(0, 30);
  for (bool journaledPaid : {true, false}) {
    SCOPED_TRACE(journaledPaid);
    if (!journaledPaid) co_.Srv()->Execute("UPDATE PHEDT SET PHEDT_BasepayKin = 0, PHEDT_IncomeTaxJisitu = 0 "
                                           "WHERE PHEDT_ShainID = 1");
    std::filesystem::remove(mst_ / "siwake.txt");
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDYES);
    if (journaledPaid) drv_.AnswerMessageBox(IDYES);
    EXPECT_EQ(Run(0, {[&](HWND) { drv_.Key(VK_F12); }}), IDCANCEL);
    const size_t asked = journaledPaid ? 2 : 1;
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + asked + 1);
    const auto& shown = drv_.MessageBoxes();
    EXPECT_EQ(shown[boxes].text == unmapped, journaledPaid) << wpcom::Cp932ToUtf8(shown[boxes].text);
    const std::string question = shown[boxes + asked - 1].text, told = shown[boxes + asked].text;
    EXPECT_EQ(question.rfind(leftHead, 0), 0u) << wpcom::Cp932ToUtf8(question);
    for (const std::string& box : {question, told}) {
      EXPECT_NE(box.find("社員コード 2 従業員区分 8：8,500,000円"), std::string::npos) << wpcom::Cp932ToUtf8(box);
      EXPECT_NE(box.find("合計：8,500,000円"), std::string::npos) << wpcom::Cp932ToUtf8(box);
      EXPECT_EQ(box.find("社員コード 1 "), std::string::npos) << wpcom::Cp932ToUtf8(box);
      EXPECT_EQ(box.find(unmapped.substr(0, 20)), std::string::npos) << wpcom::Cp932ToUtf8(box);
    }
    EXPECT_TRUE(std::filesystem::exists(mst_ / "siwake.txt"));
  }
}

// A journal that cannot be written: nothing is uploaded, no key, no company
// setting and no new start number are kept.
TEST_F(T020Step2, AFailedWriteUploadsAndStoresNothing) {
  auto* cloud = new T020Cloud;
  ClVARNELMgr::Install(cloud);
  T020Copy(proc_->m_rec.OutFile, "C:\\nowhere\\at\\all\\siwake.txt");
  size_t boxes = drv_.MessageBoxes().size();
  EXPECT_EQ(Run(0, {[&](HWND) {
                  drv_.AnswerMessageBox(IDYES);  // 27103
                  drv_.Key(VK_F12);
                }},
                -1.0, 1),
            IDCANCEL);
  EXPECT_GT(drv_.MessageBoxes().size(), boxes + 1) << "the failure was said";
  EXPECT_EQ(cloud->sent, 0);
  EXPECT_FALSE(Saved("T0200010"));
  EXPECT_EQ(Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 0);
  EXPECT_EQ(+proc_->m_rec.StartNo, 5);
}

// An upload with the usage known from step 1 as 89.9 %: no deletion is
// offered, even though the storage now reads 90 %.
TEST_F(T020Step2, UsageBelowNinetyFromStep1OffersNoDeletion) {
  auto* cloud = new T020Cloud;
  ClVARNELMgr::Install(cloud);
  EXPECT_EQ(Run(0, {[&](HWND) {
                  drv_.AnswerMessageBox(IDYES);  // 27103
                  drv_.Key(VK_F12);
                }},
                89.9, 1),
            IDCANCEL);
  EXPECT_EQ(cloud->sent, 1);
  EXPECT_TRUE(std::filesystem::exists(mst_ / "siwake.txt"));
  for (const auto& b : drv_.MessageBoxes()) EXPECT_NE(b.text, ClMsgMgr::FindText(10821));
  EXPECT_TRUE(Saved("T0200010"));
  EXPECT_GT(+proc_->m_rec.StartNo, 5);
}

// The voucher numbers of a journal's lines (the first field; the header's
// lines start with "//").
std::vector<std::string> T020Vouchers(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l.rfind("//", 0) != 0) out.push_back(t020check::Fields(l)[0]);
  return out;
}

// A run killed while its completion box is up leaves what the box sees:
// the journal under its name and the next voucher number stored. A second
// export from what was stored then goes on from that number: the seeded
// January pay is one line of one voucher, 5 in the first file and 6 in
// the second.
TEST_F(T020Step2, AKilledExportAtItsBoxRepeatsNoVoucherNumber) {
  proc_->m_rec.Numbering = 1;  // from the given number
  // The boxes answered here: Yes to 27103; at the completion box the state
  // a kill would leave is read.
  struct AtBox {
    std::function<void()> read;
    static int Answer(HWND, LPCSTR text, LPCSTR, UINT, void* ctx) {
      char done[64];
      std::snprintf(done, sizeof done, ClMsgMgr::FindText(27102), 1);
      if (std::strcmp(text, done) == 0) static_cast<AtBox*>(ctx)->read();
      return std::strncmp(text, ClMsgMgr::FindText(27103), 16) == 0 ? IDYES : IDOK;
    }
  } box;
  std::string atTheBox;
  bool written = false;
  box.read = [&] {
    atTheBox = Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 9");
    written = std::filesystem::exists(mst_ / "siwake.txt");
  };
  WmSetMessageBoxHook(&AtBox::Answer, &box);
  EXPECT_EQ(Run(0, {[&](HWND) { drv_.Key(VK_F12); }}), IDCANCEL);
  EXPECT_TRUE(written) << "the journal stands when its box is up";
  EXPECT_EQ(atTheBox, "6");
  EXPECT_EQ(T020Vouchers(mst_ / "siwake.txt"), std::vector<std::string>{"5"});
  // What the kill left: the stored number only; the settings written after
  // the box are gone with the process.
  co_.Srv()->Execute("DELETE FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda <> 9");
  proc_ = std::make_unique<ClT020Proc>();
  ASSERT_EQ(proc_->Init(), 0);
  ASSERT_EQ(proc_->RestoreSsett(0), 0);
  proc_->m_rec.Numbering = 1;
  proc_->m_rec.StartNo = std::atoi(atTheBox.c_str());  // as step 1 reads it
  T020Copy(proc_->m_rec.OutFile, "C:\\mst\\siwake2.txt");
  box.read = [] {};
  EXPECT_EQ(Run(0, {[&](HWND) { drv_.Key(VK_F12); }}), IDCANCEL);
  WmSetMessageBoxHook(nullptr, nullptr);
  EXPECT_EQ(T020Vouchers(mst_ / "siwake2.txt"), std::vector<std::string>{"6"});
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 9"), "7");
}

std::vector<std::string>& T020Opened() {
  static std::vector<std::string> opened;
  return opened;
}

// Direct transfer through a scripted bridge, signed in from step 1: the
// journal written into the documents goes to the bridge, and the company
// then keeps "ON " and the data's identifier as its exchange folder, the
// settings the file-mode output file. A transfer the bridge refuses says
// -27116 and stores nothing; the report it names is opened only when it
// is a text file ("..\x.exe" is not).
TEST_F(T020Step2, ADirectTransferKeepsTheDataAndAFailedOneOpensOnlyItsReport) {
  MastersIntoDocuments();
  t020check::WriteCrLf(mst_ / "report.log", "refused\n");
  FakeBridge();
  ClT020_2_Dlg::SetOpener([](const char* path) {
    T020Opened().push_back(path);
    return true;
  });
  T020Opened().clear();
  const char direct[] = "C:\\Users\\Documents\\siwake.txt";
  auto runDirect = [&] {
    T020Copy(proc_->m_rec.OutFile, direct);
    signed_ = 1;
    return Run(1, {[&](HWND) {
                 drv_.AnswerMessageBox(IDYES);  // 27103
                 drv_.Key(VK_F12);
               }},
               -1.0, 0, "C:\\mst\\siwake.txt");
  };
  struct Case {
    int32_t result;
    const char* report;
    bool opened;
  } failures[] = {{-9, "C:\\mst\\..\\x.exe", false}, {-9, "C:\\mst\\report.log", true}, {-3, "", false}};
  for (const Case& c : failures) {
    SCOPED_TRACE(c.report);
    T020Opened().clear();
    bridge_.answers[6] = {c.result, "", c.report};
    const size_t boxes = drv_.MessageBoxes().size();
    EXPECT_EQ(runDirect(), IDCANCEL);
    EXPECT_TRUE(BoxSaid(boxes, -27116));
    EXPECT_EQ(T020Opened(), c.opened ? std::vector<std::string>{c.report} : std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT COMPT_AccorvaDataFolder FROM COMPT"), "C:\\mst\\") << "nothing stored";
    EXPECT_EQ(Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 0);
  }
  bridge_.answers[6] = {0, "", ""};
  bridge_.log.clear();
  const size_t boxes = drv_.MessageBoxes().size();
  EXPECT_EQ(runDirect(), IDCANCEL);
  EXPECT_STREQ(bridge_.seen[6].Text2, direct);
  EXPECT_TRUE(std::filesystem::exists(Documents() / "siwake.txt"));
  ASSERT_GT(drv_.MessageBoxes().size(), boxes);
  char said[64];
  // One line: the seeded 300,000 basic pay, 8220 against 3150.
  std::snprintf(said, sizeof said, ClMsgMgr::FindText(27104), 1);
  std::ifstream in(Documents() / "siwake.txt", std::ios::binary);
  const std::string got(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(got.find(",8220,\"\",0,\"\",300,\"\",0,\"0\",3,\"\",\"0%\",300000,0,3150,"), std::string::npos) << got;
  EXPECT_EQ(drv_.MessageBoxes().back().text, said);
  EXPECT_TRUE(T020Opened().empty());
  EXPECT_EQ(Scalar("SELECT COMPT_AccorvaDataFolder FROM COMPT"), "ON ID1");
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 1"), "ON ID1");
  EXPECT_EQ(Scalar("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 9020 AND DLGIT_Eda = 2"), "C:\\mst\\siwake.txt");
  // Signed out and ended after the transfer.
  EXPECT_EQ(bridge_.log.back(), (std::pair<UINT, WPARAM>{9026, 10}));
  ClT020_2_Dlg::SetOpener(nullptr);
}

// Only an existing regular text, log or CSV file the bridge names is shown.
TEST_F(T020Step2, OnlyTheBridgesTextFilesAreOpened) {
  t020check::WriteCrLf(mst_ / "report.log", "x\n");
  std::filesystem::create_directories(mst_ / "dir.txt");
  struct Case {
    const char* path;
    bool open;
  } cases[] = {{"C:\\mst\\report.log", true},   {"C:\\mst\\siwake.TXT", false}, {"C:\\mst\\..\\x.exe", false},
               {"C:\\mst\\..\\mst\\report.log", false}, {"C:\\mst\\dir.txt", false}, {"", false},
               {"C:\\mst\\kamoku.bat", false}};
  t020check::WriteCrLf(mst_ / "kamoku.bat", "x\n");
  for (const Case& c : cases) EXPECT_EQ(ClT020_2_Dlg::OpenableFile(c.path), c.open) << c.path;
}

}  // namespace

namespace {

// With Ledvio installed (version 21) and no saved settings, the list opens
// on its entry with direct transfer on and the box disabled, and offers 8 %
// reduced.
TEST_F(T020Dialogs, AnInstalledLedvioOpensOnItsEntry) {
  HKEY k = nullptr;
  DWORD disp = 0;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\Ledvio21\\Registration", 0, nullptr, REG_OPTION_NON_VOLATILE,
                 KEY_ALL_ACCESS, nullptr, &k, &disp);
  const char folder[] = "C:\\Ledvio21\\";
  RegSetValueEx(k, "InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder);
  RegCloseKey(k);
  const auto dir = std::filesystem::path(getenv("WAGEMONT_HOME")) / "drives/c/Ledvio21";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Ledvio21.exe");
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(SendMessage(Item(d, IDC_T020_FORMAT), CB_GETCURSEL, 0, 0), 66 - 12);
    EXPECT_TRUE(IsDlgButtonChecked(d, IDC_T020_DIRECT));
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_T020_DIRECT)));
    EXPECT_TRUE(IsWindowVisible(Item(d, IDC_T020_RATE8K)));
    EXPECT_EQ(Text(d, IDC_T020_BROWSE), "データ選択(F5)");
    drv_.Key(VK_ESCAPE);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\Ledvio21\\Registration");
}

// A period from September to October 2019 at 10 %: 27105 names the rate's
// period in the company's era style; No keeps step 1 open.
TEST_F(T020Dialogs, ARateOutsideThePeriodIsAsked) {
  size_t boxes = 0;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    StartStep1(d);
    SetDlgItemText(d, IDC_T020_FROMYEAR, "2019");
    SetDlgItemText(d, IDC_T020_FROMMONTH, "9");
    SetDlgItemText(d, IDC_T020_TOYEAR, "2019");
    SetDlgItemText(d, IDC_T020_TOMONTH, "10");
    CheckRadioButton(d, IDC_T020_RATE3, IDC_T020_RATE10, IDC_T020_RATE10);
    boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDNO);
    SendMessage(d, WM_COMMAND, IDC_T020_NEXT, 0);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    const std::string& text = drv_.MessageBoxes().back().text;
    EXPECT_NE(text.find("令和1年10月から"), std::string::npos);
    EXPECT_NE(text.find("10％"), std::string::npos);
    EXPECT_EQ(Text(d, IDC_T020_FROMMONTH), "9") << "still step 1, entries kept";
    drv_.Key(VK_ESCAPE);
  });
  ClT020Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(mst_ / "siwake.txt"));
}

}  // namespace
