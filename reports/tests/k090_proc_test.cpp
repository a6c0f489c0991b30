// The electronic filing processor over a whole installation (both
// engines): the company rows in catalogue order with their personal-number
// states, the starting company put back after every visit, the user's
// saved company untouched, and the all-slips flag set company by company.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "k090/ClK090Dlg.h"
#include "k090/ClK090Info.h"
#include "k090/ClK090Proc.h"
#include "k090/res/K090_res.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "ClK010Access.h"
#include "ClLogMgr.h"
#include "TblRecords.h"
#include "efiling/efiling_check.h"
#include "efiling/eltax_check.h"
#include "etax/etax_check.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testcompany.h"
#include "wm_testengine.h"
#include "wm_testenv.h"
#include "wmgen.h"
#include "report_fixture.h"

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string K090Utf8(const std::string& s) { return wpcom::Cp932ToUtf8(s); }

class K090Load : public ::testing::Test {
 protected:
  void SetUp() override {
    wmtest::PrivateDataRoot("wm-k090load");
    WM_USE_TEST_ENGINE(std::string(std::getenv("WAGEMONT_HOME")));
    started_ = true;
    ASSERT_EQ(ClInitiator::Instance()->Execute1(0, 0), 0) << Detail();
    for (const char* name : {"一番商事", "二番工業", "三番物産"}) {
      long n = 0;
      ASSERT_EQ(ClInitiator::Instance()->CreateCompany(name, 202501, 25, &n), 0) << Detail();
      numbers_.push_back(n);
    }
    // The clerk works in the second; the saved choice says the first, so
    // that a visit writing it would show.
    ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(numbers_[1]), 0) << Detail();
    SaveChoice(numbers_[0]);
    ASSERT_EQ(proc_.Init(), 0);
    ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  }
  void TearDown() override {
    if (!started_) return;
    ClLogMgr::Instance()->Term();
    ClNumMgr::Instance()->Term();
    ClNumMgr::Release();
    ClInitiator::Release();
    ClMsgMgr::Release();
    wmtest::DropTestDatabases();
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
  static long Current() {
    long n = -1;
    _CDataMgr::Instance()->GetSysMngDBObject()->GetCurSrvDB(&n);
    return n;
  }
  static std::string User() {
    char user[21] = {};
    _CLoginMgr::Instance()->GetCurrentUser(user);
    return user;
  }
  static void SaveChoice(long n) {
    _bstr_t id(User().c_str());
    ASSERT_EQ(ClInitiator::Instance()->GetUser()->SetSelectedNo(id.GetBSTR(), n), 0);
  }
  static long SavedChoice() {
    _bstr_t id(User().c_str());
    long n = -1;
    EXPECT_EQ(ClInitiator::Instance()->GetUser()->GetSelectedNo(id.GetBSTR(), &n), 0);
    return n;
  }
  static void Mng(const std::string& sql) {
    IZAMDatabase* d = nullptr;
    _CDataMgr::Instance()->GetSysMngDBObject()->GetDataObject(&d);
    ASSERT_GE(d->Execute(sql.c_str()), 0) << sql;
  }
  static void Srv(const std::string& sql) {
    ASSERT_GE(_CDataMgr::Instance()->GetSysSrvDBObject()->GetDB()->Execute(sql.c_str()), 0) << sql;
  }
  // The saved all-slips choice of company n, read with n current.
  long SlipsOf(long n) {
    EXPECT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    const long flag = ClK090Proc::GetAllSlipsFlag();
    EXPECT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
    return flag;
  }
  // Company n's filing data (n current meanwhile).
  void Filing(long n, const char* name, const char* address1, const char* id, const char* office,
              const char* officeNo, long type) {
    ASSERT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    ClK090Access access;
    ASSERT_EQ(access.UpdateComptInfo(name, address1, "", id, office, "", officeNo, type), 0) << access.LastCall();
    Srv("UPDATE COMPT SET COMPT_CompanyTel = '03-1234-5678'");
    ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  }
  // Pay and bonus months of 2025 for company n, generated.
  void Generate(long n, const char* name, unsigned fill = wmgen::kPay | wmgen::kBonus, wmgen::Made* made = nullptr) {
    ASSERT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    wmgen::Settings s;
    s.employees = 8;
    s.departments = 2;
    s.firstMonth = 202501;
    s.lastMonth = 202512;
    s.fill = fill;
    s.companyName = name;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(_CDataMgr::Instance()->GetSysSrvDBObject()->GetDB(), s, made, &error), 0) << error;
    ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  }
  // An output folder (Windows form, ending with a separator) and its host path.
  std::string Folder(fs::path* host) {
    *host = fs::path(wmtest::TempPath("k090etax"));
    fs::create_directories(*host);
    return wp::ToWinPath(host->string()) + "\\";
  }
  std::string Log() {
    std::ifstream in(wp::ToHostPath(proc_.GetRunLogPath()), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::string Utf8(const std::string& s) { return wpcom::Cp932ToUtf8(s); }
  static long Mode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<long>(st.st_mode & 0777) : -1;
  }
  // The payment slip's total tax of a month or half year on the current company.
  static int64_t SlipTax(long kind, long from, long to) {
    CConvYmd conv;
    ClK010Access tally;
    tally.SetConvYmd(&conv);
    StK010COND cond{};
    cond.Kind = static_cast<uint8_t>(kind), cond.Start = static_cast<int32_t>(from), cond.End = static_cast<int32_t>(to);
    StK010BUMON bumon{};
    StK010ROW rows[4] = {};
    EXPECT_EQ(tally.KyuyoData(&cond, &bumon, &rows[0]), 0);
    EXPECT_EQ(tally.SyouyoData(&cond, &bumon, &rows[1]), 0);
    EXPECT_EQ(tally.KabusokuData(1, &cond, &bumon, &rows[2]), 0);
    EXPECT_EQ(tally.KabusokuData(2, &cond, &bumon, &rows[3]), 0);
    int64_t sum = 0;
    for (const StK010ROW& r : rows) sum += r.Tax;
    return sum / 10000;
  }
  bool started_ = false;
  std::vector<long> numbers_;
  ClK090Proc proc_;
};

TEST_F(K090Load, EveryCompanyInCatalogueOrderAndTheStartingOneBack) {
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  ASSERT_EQ(proc_.GetRowCount(), 3);
  const char* names[] = {"一番商事", "二番工業", "三番物産"};
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(proc_.GetSrvDBNo(i), numbers_[static_cast<size_t>(i)]);
    EXPECT_STREQ(proc_.GetRowDispData(i)->CompanyName, names[i]);
    EXPECT_EQ(+proc_.GetRowDispData(i)->MyNumAuth, 0) << "the user handles no personal numbers";
    EXPECT_EQ(+proc_.GetKyuyoTukiInfo(i)->TallyYM, 202501);
  }
  EXPECT_LT(numbers_[0], numbers_[1]);
  EXPECT_LT(numbers_[1], numbers_[2]);
  EXPECT_EQ(proc_.GetCurSrvDBNo(), numbers_[1]);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetCompNo(), numbers_[1]) << "the managers follow the company put back";
  EXPECT_EQ(SavedChoice(), numbers_[0]) << "visiting companies never writes the user's choice";

  // A reload gives the same rows, not twice as many.
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 3);
}

TEST_F(K090Load, PersonalNumberStatesNeverHoldThePassword) {
  Mng("UPDATE KRYST SET KRYST_MyNumUser = 1");
  // Numbers in the first and second companies, none in the third.
  char guid[39] = {};
  for (long n : {numbers_[0], numbers_[1]}) {
    ASSERT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", guid), 0);
  }
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  struct Case {
    long given;
    int32_t states[3];
  } cases[] = {
      {0, {1, 1, 0}},  // numbers held, no password given: asked for
      {1, {1, 2, 0}},  // given: for the starting company only
  };
  for (const Case& c : cases) {
    ClNumMgr::Instance()->SetAuthFlg(c.given);
    if (c.given) ASSERT_EQ(ClNumMgr::Instance()->SetPass("mynum-pass"), 0);
    ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
    ASSERT_EQ(proc_.GetRowCount(), 3);
    for (long i = 0; i < 3; ++i) {
      const StK090ROWDISPDATA* row = proc_.GetRowDispData(i);
      EXPECT_EQ(+row->MyNumAuth, c.states[i]) << "given " << c.given << ", row " << i;
      const char zero[sizeof row->MyNumPass] = {};
      EXPECT_EQ(std::memcmp(row->MyNumPass, zero, sizeof zero), 0) << "the password stays out of the row";
    }
    EXPECT_EQ(ClNumMgr::Instance()->GetAuthFlg(), c.given) << "the session's state is left as it was";
  }
}

// 個人番号の出力 (line 1, column 0) of another company's row opens the
// personal-number manager's password dialog: Escape leaves the row asking,
// the user's password makes it 出力可能; the start company and its session
// are as they were after each.
TEST_F(K090Load, PersonalNumberPasswordThroughTheManagersDialog) {
  static CWinApp* app = AfxGetApp() ? AfxGetApp() : new CWinApp("K090Load");
  (void)app;
  StKRYSINFO u{};
  std::snprintf(u.UserId, sizeof u.UserId, "%s", "clerk");
  std::snprintf(u.Password, sizeof u.Password, "%s", "s3cret");
  u.MyNumUser = 1;
  ASSERT_EQ(ClTblAcr::Instance()->InsertKrysInfo(&u, 1), 0) << Detail();
  _CLoginMgr::Instance()->SetCurrentUser("clerk");
  char guid[39] = {};
  for (long n : {numbers_[0], numbers_[1]}) {
    ASSERT_EQ(ClK090Proc::OpenSrvDB(n), 0);
    ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", guid), 0);
  }
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  WmTestDriver drv;
  ClK090Dlg d(nullptr);
  ClK090Proc* proc = d.Proc();
  auto click = [&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(+proc->GetRowDispData(0)->MyNumAuth, 1);
    SendMessage(w, 1149, 100, 0);
  };
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    HWND list = GetDlgItem(w, IDC_K090D_LIST);
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K090D_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  });
  drv.OnIdle(click);
  drv.OnIdle([&] {
    ASSERT_TRUE(GetDlgItem(GetActiveWindow(), IDC_MYNUM_PASSWORD)) << "no password dialog";
    drv.Key(VK_ESCAPE);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(+proc->GetRowDispData(0)->MyNumAuth, 1) << "cancelled: still asking";
    EXPECT_EQ(Current(), numbers_[1]);
    click();
  });
  drv.OnIdle([&] {
    ASSERT_TRUE(GetDlgItem(GetActiveWindow(), IDC_MYNUM_PASSWORD)) << "no password dialog";
    drv.Type("s3cret");
    drv.Key(VK_RETURN);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(+proc->GetRowDispData(0)->MyNumAuth, 2);
    EXPECT_EQ(+proc->GetRowDispData(1)->MyNumAuth, 1) << "the start company's row is its own";
    EXPECT_EQ(Current(), numbers_[1]);
    EXPECT_EQ(ClNumMgr::Instance()->GetAuthFlg(), 0) << "the start session stays locked";
    drv.Key(VK_F12);
  });
  d.DoModal();
  EXPECT_EQ(drv.PendingSteps(), 0u);
}

TEST_F(K090Load, AFailingCompanyEndsTheLoadWithTheStartingCompanyBack) {
  // The second company's filing record cannot be read.
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[2]), 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  Srv("ALTER TABLE COMPT RENAME TO COMPT_GONE");
  EXPECT_LT(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 0) << "no rows of a half-read installation";
  EXPECT_EQ(Current(), numbers_[1]);
  Srv("ALTER TABLE COMPT_GONE RENAME TO COMPT");

  // A catalogue entry whose database is not there: the same, and the
  // catalogue walk was ended (the next load walks it again).
  Mng("INSERT INTO KDBKT (KDBKT_CompanyId, KDBKT_Text1, KDBKT_Physical_DB_Name, KDBKT_Logical_DB_Name, "
      "KDBKT_Biko, KDBKT_RVN_NaibuNo, KDBKT_RVN_UserName, KDBKT_RVN_Mode) "
      "VALUES (900, 'どこにもない会社', 'KKVR25SRVDB900', 'KKVR25SRVDB900', '', 0, '', 0)");
  EXPECT_LT(proc_.LoadCompanies(), 0);
  EXPECT_EQ(proc_.GetRowCount(), 0);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetCompNo(), numbers_[1]);
  Mng("DELETE FROM KDBKT WHERE KDBKT_CompanyId = 900");
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  EXPECT_EQ(proc_.GetRowCount(), 3);
  EXPECT_EQ(SavedChoice(), numbers_[0]);
}

TEST_F(K090Load, AllSlipsForTheSelectedCompaniesOnly) {
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  // Selected: the first (no flag yet) and the third (flag already set).
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[2]), 0);
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  proc_.GetRowDispData(0)->EtaxOutput = 1;
  proc_.GetRowDispData(2)->EtaxOutput = 1;
  ASSERT_EQ(+proc_.GetRowDispData(2)->AllSlipsFlag, 1);

  ASSERT_EQ(proc_.SetAllShainOutput(), 0) << Detail();
  EXPECT_EQ(+proc_.GetRowDispData(0)->AllSlipsFlag, 1);
  EXPECT_EQ(+proc_.GetRowDispData(1)->AllSlipsFlag, 0) << "not selected";
  EXPECT_EQ(+proc_.GetRowDispData(2)->AllSlipsFlag, 1);
  EXPECT_EQ(Current(), numbers_[1]);
  EXPECT_EQ(SlipsOf(numbers_[0]), 1);
  EXPECT_EQ(SlipsOf(numbers_[1]), 0);
  EXPECT_EQ(SlipsOf(numbers_[2]), 1);
  EXPECT_EQ(SavedChoice(), numbers_[0]);
}

TEST_F(K090Load, WithholdingTaxFilesOfTheSelectedCompanies) {
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Generate(numbers_[0], "一番商事/本店:東京");
  Filing(numbers_[0], "一番商事/本店:東京", "東京都千代田区丸の内１－１", "1234567890123456", "麹町", "01101", 0);
  Filing(numbers_[2], "三番物産", "大阪府大阪市北区１", "6543210987654321", "京橋", "01104", 1);
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  proc_.GetRowDispData(0)->EtaxOutput = 1;
  proc_.GetRowDispData(2)->EtaxOutput = 1;
  proc_.GetKyuyoTukiInfo(0)->TallyYM = 202501;
  fs::path host;
  const std::string folder = Folder(&host);
  ASSERT_EQ(proc_.MakeETaxFile(0, folder.c_str(), 2), 1) << Detail();
  EXPECT_EQ(Current(), numbers_[1]);

  const std::vector<fs::path> files = Files(host);
  ASSERT_EQ(files.size(), 2u);
  const std::string general = files[0].filename().string(), special = files[1].filename().string();
  EXPECT_EQ(general.rfind(Utf8("1234567890123456_一番商事／本店：東京_源泉所得税_2"), 0), 0u) << general;
  EXPECT_EQ(general.substr(general.size() - 4), ".xtx");
  EXPECT_EQ(special.rfind(Utf8("6543210987654321_三番物産_源泉所得税_2"), 0), 0u) << special;
  EXPECT_EQ(special.substr(special.size() - std::string(Utf8("(納期特例).xtx")).size()), Utf8("(納期特例).xtx"));
  for (const fs::path& f : files) EXPECT_EQ(Mode(f), 0600) << f;
  EXPECT_EQ(Mode(wp::ToHostPath(proc_.GetRunLogPath())), 0600);

  // Read back apart from the writer.
  const etaxcheck::Result g = etaxcheck::Check(files[0].string());
  EXPECT_TRUE(g.problems.empty()) << ::testing::PrintToString(g.problems);
  EXPECT_EQ(g.procedure, "PGE0050");
  EXPECT_EQ(+g.periodFrom, 202501);
  const etaxcheck::Result h = etaxcheck::Check(files[1].string());
  EXPECT_TRUE(h.problems.empty()) << ::testing::PrintToString(h.problems);
  EXPECT_EQ(h.form, "GEA060");
  EXPECT_EQ(+h.periodFrom, 202501);
  EXPECT_EQ(+h.periodTo, 202506);
  // One amount: the file's total tax is the payment slip's of the month.
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  const int64_t slip = SlipTax(0, 202501, 202501);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  EXPECT_GT(slip, 0);
  EXPECT_EQ(g.values.at("AAK00100"), std::to_string(slip));
  EXPECT_EQ(h.values.at("AAK00100"), "0") << "no pay in the third company";

  // The name full width in the file and as stored in sakuseiNM.
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(Utf8("<NOZEISHA_NM ID=\"NOZEISHA_NM\">一番商事／本店：東京</NOZEISHA_NM>")), std::string::npos);
  EXPECT_NE(text.str().find(Utf8("sakuseiNM=\"一番商事/本店:東京\"")), std::string::npos);
  // The golden file, its creation day and version aside.
  std::string norm = std::regex_replace(text.str(), std::regex("sakuseiDay=\"[0-9-]+\""), "sakuseiDay=\"2025-01-24\"");
  norm = std::regex_replace(norm, std::regex("softNM=\"Wagemont\\([^)]*\\)"), "softNM=\"Wagemont(VERSION)");
  const std::string golden = std::string(WM_TESTDATA) + "/etax/k090_general.xtx";
  if (const char* upd = std::getenv("WAGEMONT_UPDATE_REFS"); upd && *upd == '1') std::ofstream(golden, std::ios::binary) << norm;
  std::ifstream gin(golden, std::ios::binary);
  std::stringstream want;
  want << gin.rdbuf();
  EXPECT_EQ(norm, want.str());

  // Selections and output dates stored; the log as written (CP932, CR LF, no BOM).
  EXPECT_GT(+proc_.GetRowDispData(0)->EtaxOutputDatetimeGensen, 0);
  EXPECT_EQ(+proc_.GetRowDispData(1)->EtaxOutputDatetimeGensen, 0);
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->EtaxOutput, 1);
  EXPECT_GT(+proc_.GetRowDispData(0)->EtaxOutputDatetimeGensen, 0);
  EXPECT_EQ(+proc_.GetRowDispData(1)->EtaxOutput, 0);
  EXPECT_GT(+proc_.GetRowDispData(2)->EtaxOutputDatetimeGensen, 0);
  const std::string log = Log();
  const std::string head =
      "手続き：源泉所得税の申請\r\n\r\n"
      "識別番号：1234-5678-9012-3456　会社名：一番商事/本店:東京\r\n結果：成功\r\n\r\n"
      "識別番号：6543-2109-8765-4321　会社名：三番物産\r\n結果：成功\r\n\r\n"
      "処理が終了しました。";
  EXPECT_EQ(log.substr(0, head.size()), head) << Utf8(log);
  const std::string tail = "\r\n　　出力処理件数 2件\r\n　　　　正常 2件\r\n　　　　エラーあり 0件\r\n";
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << Utf8(log);
  std::ifstream oplog(ClLogMgr::Instance()->LogPath());
  size_t records = 0;
  for (std::string line; std::getline(oplog, line);)
    if (line.find("\t8090\t25600\t5") != std::string::npos) ++records;
  EXPECT_EQ(records, 2u);
}

TEST_F(K090Load, WithholdingRunSkipsRefusedCharactersAndStopsAtACompanyThatCannotOpen) {
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Filing(numbers_[0], "★一番商事", "東京都☆区", "1234567890123456", "麹町", "01101", 0);
  Filing(numbers_[1], "二番工業", "東京都港区", "2222333344445555", "芝", "01105", 0);
  Filing(numbers_[2], "三番物産", "大阪府大阪市", "6543210987654321", "京橋", "01104", 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  fs::path host;
  const std::string folder = Folder(&host);
  // Nothing chosen: the log has its start and end, every flag is stored 0.
  ASSERT_EQ(proc_.MakeETaxFile(0, folder.c_str(), 0), 1) << Detail();
  EXPECT_TRUE(Files(host).empty());
  std::string log = Log();
  const std::string opening = "手続き：源泉所得税の申請\r\n\r\n処理が終了しました。";
  EXPECT_EQ(log.substr(0, opening.size()), opening) << Utf8(log);
  EXPECT_NE(log.find("　　出力処理件数 0件\r\n　　　　正常 0件\r\n　　　　エラーあり 0件\r\n"), std::string::npos);
  EXPECT_EQ(proc_.MakeETaxFile(1, folder.c_str(), 0), -10007);

  // The first company's name and address refuse two characters: one
  // failure line, two message lines, no file; the third is written.
  proc_.GetRowDispData(0)->EtaxOutput = 1;
  proc_.GetRowDispData(2)->EtaxOutput = 1;
  ASSERT_EQ(proc_.MakeETaxFile(0, folder.c_str(), 2), 1) << Detail();
  log = Log();
  const std::string refused =
      "識別番号：1234-5678-9012-3456　会社名：★一番商事\r\n結果：失敗\r\n"
      "　　　会社名：★一番商事の「★」は使用できない文字です。\r\n"
      "　　　会社住所：東京都☆区の「☆」は使用できない文字です。\r\n\r\n"
      "識別番号：6543-2109-8765-4321　会社名：三番物産\r\n結果：成功\r\n\r\n";
  EXPECT_NE(log.find(refused), std::string::npos) << Utf8(log);
  EXPECT_NE(log.find("　　出力処理件数 2件\r\n　　　　正常 1件\r\n　　　　エラーあり 1件\r\n"), std::string::npos);
  ASSERT_EQ(Files(host).size(), 1u);
  EXPECT_EQ(+proc_.GetRowDispData(0)->EtaxOutputDatetimeGensen, 0);
  for (const fs::path& f : Files(host)) fs::remove(f);

  // All three chosen, the second cannot be opened (a newer build's data):
  // the first is written and kept, the run ends with the second's code.
  Filing(numbers_[0], "一番商事", "東京都港区", "1234567890123456", "麹町", "01101", 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  Srv("UPDATE SDBKT SET SDBKT_SchemaVersion = SDBKT_SchemaVersion + 1000000");
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  for (long i = 0; i < 3; ++i) proc_.GetRowDispData(i)->EtaxOutput = 1;
  EXPECT_LT(proc_.MakeETaxFile(0, folder.c_str(), 3), 0);
  EXPECT_EQ(Current(), numbers_[0]) << "the starting company is current again";
  ASSERT_EQ(Files(host).size(), 1u);
  EXPECT_EQ(Files(host)[0].filename().string().rfind(Utf8("1234567890123456_一番商事_"), 0), 0u);
  EXPECT_GT(+proc_.GetRowDispData(0)->EtaxOutputDatetimeGensen, 0);
  log = Log();
  const std::string end = "会社名：一番商事\r\n結果：成功\r\n\r\n";
  ASSERT_GE(log.size(), end.size());
  EXPECT_EQ(log.substr(log.size() - end.size()), end) << "no end lines: " << Utf8(log);
}

// The hand company of the golden files: two employees in pay group 1, paid
// the 25th of each month of 2025, a summer bonus on 2025-07-10 and one
// year-end excess refunded in cash. Every stored tax is the published
// table's (甲欄; the monthly table of 2020, in force in 2025, and the bonus
// rate table of 2020):
//   A after insurance 420,000 (taxable 500,000), 0 dependants:
//     monthly row 419,000-422,000 → 18,220
//   B after insurance 250,000 (taxable 300,000), 1 dependant:
//     monthly row 248,000-251,000 → 4,920
//   bonus A 500,000 after insurance (taxable 600,000), previous month
//     420,000 / 0 dependants: 395,000-426,000 → 14.294 %: 71,470
//   bonus B 300,000 after insurance (taxable 350,000), previous month
//     250,000 / 1 dependant: 243,000-282,000 → 4.084 %: 12,252
//   B's year-end adjustment of 2025 found 12,000 withheld too much,
//     refunded in cash on 2025-12-20.
// The computation's amounts, as the payment slip adds them (人員 the
// persons paid each month, added over a half year; 本税 the pay and bonus
// tax plus the year-end shortage less the excess):
//   a month's pay: 2 persons, 800,000, 18,220 + 4,920 = 23,140
//   the July bonus: 2 persons, 950,000, 71,470 + 12,252 = 83,722
class K090Golden : public K090Load {
 protected:
  enum { A, B, kStaff };
  void SetUp() override {
    K090Load::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
    IZAMDatabase* db = _CDataMgr::Instance()->GetSysSrvDBObject()->GetDB();
    wmgen::Settings s;
    s.employees = kStaff;
    s.departments = 3;
    s.firstMonth = 202501;
    s.lastMonth = 202512;
    s.fill = 0;
    s.companyName = "一番商事";
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(db, s, nullptr, &error), 0) << error;
    const std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(db, "SHED", " ORDER BY SHEDT_ShainID");
    ASSERT_EQ(staff.size(), size_t(kStaff));
    for (const char* t : {"PHEDT", "BHEDT", "NDATT", "PCLDT", "BCLDT"}) Srv(std::string("DELETE FROM ") + t);
    Srv("UPDATE SHEDT SET SHEDT_GroupID = 1");
    std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2025"}};
    char d[32];
    for (int m = 1; m <= 12; ++m) {
      std::snprintf(d, sizeof d, "'2025-%02d-25 00:00:00'", m);
      cal["PayDate" + std::to_string(m)] = d;
    }
    wmtest::InsertRow(db, "PCLDT", cal);
    wmtest::InsertRow(db, "BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-07-10 00:00:00'"}});
    auto row = [&](const char* table, const char* key, int value, int who, long taxable, long tax) {
      wmtest::InsertRow(db, table, {{key, std::to_string(value)}, {"ShainID", std::to_string(staff[size_t(who)].ShainID)},
                                    {"GroupID", "1"}, {"ShikyuKinTaxationTotal", std::to_string(taxable)},
                                    {"IncomeTaxJisitu", std::to_string(tax)}});
    };
    for (int ym = 202501; ym <= 202512; ++ym) {
      row("PHEDT", "PayYM", ym, A, 500000, 18220);
      row("PHEDT", "PayYM", ym, B, 300000, 4920);
    }
    row("BHEDT", "ShoriYearCount", 202501, A, 600000, 71470);
    row("BHEDT", "ShoriYearCount", 202501, B, 350000, 12252);
    wmtest::InsertRow(db, "NDATT", {{"NenchoYY", "2025"}, {"ShainID", std::to_string(staff[B].ShainID)},
                                    {"GroupID", "1"}, {"NenchoKind", "0"}, {"NenchoHaneiPayYM", "0"},
                                    {"NenchoKin", "-12000"}, {"NenchoYMD", "'2025-12-20 00:00:00'"}});
    wmtest::InsertRow(db, "NDATT", {{"NenchoYY", "2025"}, {"ShainID", std::to_string(staff[A].ShainID)},
                                    {"GroupID", "1"}, {"NenchoKind", "0"}, {"NenchoHaneiPayYM", "0"},
                                    {"NenchoKin", "8460"}, {"NenchoYMD", "'2025-12-20 00:00:00'"}});
    ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  }
  // The hand company's file for one kind and tally month, the company's
  // month of processing `now`: read back, compared with its golden file
  // (creation day and version aside), its leaves returned.
  std::map<std::string, std::string> Run(long type, long tally, long now, const char* golden) {
    Filing(numbers_[0], "一番商事", "東京都千代田区丸の内１－１", "1234567890123456", "麹町", "01101", type);
    EXPECT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
    Srv("UPDATE NOWDT SET NOWDT_PRNewYM = " + std::to_string(now));
    EXPECT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
    EXPECT_EQ(proc_.LoadCompanies(), 0) << Detail();
    proc_.GetRowDispData(0)->EtaxOutput = 1;
    proc_.GetKyuyoTukiInfo(0)->TallyYM = tally;
    const fs::path host(wmtest::TempPath(std::string("k090golden-") + golden));
    fs::create_directories(host);
    EXPECT_EQ(proc_.MakeETaxFile(0, (wp::ToWinPath(host.string()) + "\\").c_str(), 1), 1) << Detail();
    const std::vector<fs::path> files = Files(host);
    if (files.size() != 1) {
      ADD_FAILURE() << golden << ": " << files.size() << " files";
      return {};
    }
    const etaxcheck::Result r = etaxcheck::Check(files[0].string());
    EXPECT_TRUE(r.problems.empty()) << golden << ": " << ::testing::PrintToString(r.problems);
    std::ifstream in(files[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string norm = std::regex_replace(text.str(), std::regex("sakuseiDay=\"[0-9-]+\""), "sakuseiDay=\"2025-01-24\"");
    norm = std::regex_replace(norm, std::regex("softNM=\"Wagemont\\([^)]*\\)"), "softNM=\"Wagemont(VERSION)");
    const std::string ref = std::string(WM_TESTDATA) + "/etax/" + golden;
    if (const char* upd = std::getenv("WAGEMONT_UPDATE_REFS"); upd && *upd == '1') std::ofstream(ref, std::ios::binary) << norm;
    std::ifstream gin(ref, std::ios::binary);
    std::stringstream want;
    want << gin.rdbuf();
    EXPECT_EQ(norm, want.str()) << golden;
    std::map<std::string, std::string> v = r.values;
    v["procedure"] = r.procedure;
    v["from"] = std::to_string(r.periodFrom);
    v["to"] = std::to_string(r.periodTo);
    return v;
  }
};

TEST_F(K090Golden, FilesWorkedByHand) {
  struct Case {
    long type, tally, now;
    const char* golden;
    const char* procedure;
    long from, to;
    // Leaves of the form; an empty value: the element is not written.
    std::vector<std::pair<const char*, const char*>> leaves;
  } cases[] = {
      // Tally month March, processing in April: the half year of the
      // earlier, January to June 2025 (令和7年). No bonus was paid in it
      // (July's is the next half's) and no year-end amount. Six months of
      // the two: persons 6 x 2 = 12, paid 6 x 800,000 = 4,800,000, tax
      // 6 x 23,140 = 138,840; 本税 138,840.
      {1, 202503, 202504, "k090_halfyear.xtx", "PGE0055", 202501, 202506,
       {{"AAC00170", "12"}, {"AAC00180", "4800000"}, {"AAC00190", "138840"}, {"AAD00190", ""},
        {"AAI00190", "0"}, {"AAJ00190", "0"}, {"AAK00100", "138840"}, {"AAK00120", "138840"}}},
      // Tally month August 2024, processing in July: the half year of the
      // earlier, July to December 2024 (令和6年: era 5, year 6, in the
      // period and in AAB00100). The company was paid in 2025 only: no pay
      // date in the half year, each category keeps its code alone, every
      // amount is 0.
      {1, 202408, 202407, "k090_halfyear_2024.xtx", "PGE0055", 202407, 202412,
       {{"AAC00190", ""}, {"AAD00190", ""}, {"AAI00190", "0"}, {"AAJ00190", "0"}, {"AAK00100", "0"}}},
      // July 2025: the month's pay (23,140 on 800,000, paid the 25th) and
      // the bonus of the 10th (83,722 on 950,000); 本税 23,140 + 83,722 =
      // 106,862.
      {0, 202507, 202507, "k090_bonus.xtx", "PGE0050", 202507, 202507,
       {{"AAC00170", "2"}, {"AAC00180", "800000"}, {"AAC00190", "23140"}, {"AAD00170", "2"},
        {"AAD00180", "950000"}, {"AAD00190", "83722"}, {"AAI00190", "0"}, {"AAJ00190", "0"},
        {"AAK00100", "106862"}}},
      // December 2025: the month's pay (23,140), no bonus, and the
      // year-end settlements of the 20th: A's shortage of 8,460 collected
      // (年末調整による不足税額 8,460) and B's excess of 12,000 refunded
      // (年末調整による超過税額 12,000, an amount in its own field, no
      // sign); 本税 is 23,140 + 8,460 - 12,000 = 19,600.
      {0, 202512, 202512, "k090_excess.xtx", "PGE0050", 202512, 202512,
       {{"AAC00170", "2"}, {"AAC00180", "800000"}, {"AAC00190", "23140"}, {"AAD00190", ""},
        {"AAI00190", "8460"}, {"AAJ00190", "12000"}, {"AAK00100", "19600"}, {"AAK00120", "19600"}}},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> v = Run(c.type, c.tally, c.now, c.golden);
    EXPECT_EQ(v["procedure"], c.procedure) << c.golden;
    EXPECT_EQ(v["from"], std::to_string(c.from)) << c.golden;
    EXPECT_EQ(v["to"], std::to_string(c.to)) << c.golden;
    for (const auto& [name, want] : c.leaves) {
      if (*want) EXPECT_EQ(v[name], want) << c.golden << " " << name;
      else EXPECT_EQ(v.count(name), 0u) << c.golden << " " << name << " is not written";
    }
  }
}

// A file with a prefix it never declares is refused by every checker of
// the filing files and by xmllint; the same file with the declaration passes
// the parse.
TEST(K090Checkers, AnUndeclaredPrefixFailsEveryChecker) {
  const std::string bad = wmtest::TempPath("k090-undeclared.xml"), good = wmtest::TempPath("k090-declared.xml");
  const std::string body = "<SHINKOKU_UNIT id=\"SHINKOKU_UNIT\"><HSZ062><gen:era>5</gen:era></HSZ062></SHINKOKU_UNIT>";
  std::ofstream(bad) << "<?xml version='1.0' encoding='UTF-8'?>\n" << body;
  std::ofstream(good) << "<?xml version='1.0' encoding='UTF-8'?>\n"
                      << "<SHINKOKU_UNIT xmlns:gen=\"http://eltax.jp/general\" id=\"SHINKOKU_UNIT\"><HSZ062>"
                         "<gen:era>5</gen:era></HSZ062></SHINKOKU_UNIT>";
  const std::string found = xmlstrict::Check(bad);
  EXPECT_NE(found.find("gen"), std::string::npos) << found;
  EXPECT_EQ(xmlstrict::Check(good), "");
  EXPECT_NE(xmlstrict::Lint(bad), "");
  EXPECT_EQ(xmlstrict::Lint(good), "");
  EXPECT_EQ(eltaxcheck::CheckFile(bad, 2025).rfind("unreadable", 0), 0u);
  EXPECT_FALSE(eltaxcheck::Xml(bad).Ok());
  EXPECT_TRUE(eltaxcheck::Xml(good).Ok());
  int forms = 0;
  const efilingcheck::Table table("hsz062.tsv");
  EXPECT_EQ(efilingcheck::CheckForms(bad, "HSZ062", table, &forms).rfind("unreadable", 0), 0u);
  EXPECT_EQ(efilingcheck::CheckForms(good, "HSZ062", table, &forms), "");
  EXPECT_EQ(forms, 1);
  const etaxcheck::Result r = etaxcheck::Check(bad);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_EQ(r.problems[0].rfind("not well-formed", 0), 0u);
  // A warning fails as an error does: a namespace URI that is not absolute.
  const std::string warn = wmtest::TempPath("k090-relative-ns.xml");
  std::ofstream(warn) << "<?xml version='1.0' encoding='UTF-8'?>\n<DATA xmlns=\"relative\"/>";
  EXPECT_NE(xmlstrict::Check(warn).find("warning"), std::string::npos);
}

TEST(K090Rows, RemarksSayWhatTheFilingDataLack) {
  struct Case {
    const char *id, *address, *office, *remark;
  } etax[] = {
      {"1234567890123456", "東京都", "麹町", ""},
      {"1234567890123456", "東京都", "", "提出先税務署が未入力です"},
      {"1234567890123456", "", "麹町", "住所が未入力です"},
      {"1234567890123456", "", "", "住所、提出先税務署が未入力です"},
      {"", "東京都", "麹町", "利用者識別番号が未入力です"},
      {"", "東京都", "", "利用者識別番号、提出先税務署が未入力です"},
      {"", "", "麹町", "利用者識別番号、住所が未入力です"},
      {"", "", "", "利用者識別番号、住所、提出先税務署が未入力です"},
  };
  for (const Case& c : etax) {
    StK090ROWDISPDATA row{};
    std::snprintf(row.UserDiscriminationNo, sizeof row.UserDiscriminationNo, "%s", c.id);
    std::snprintf(row.CompanyAddress2, sizeof row.CompanyAddress2, "%s", c.address);  // either line counts
    std::snprintf(row.ZeimusyoName, sizeof row.ZeimusyoName, "%s", c.office);
    EXPECT_STREQ(ClK090Proc::ETaxRemark(row), c.remark) << K090Utf8(c.remark);
    EXPECT_EQ(ClK090Proc::ReadyForETax(row), *c.remark == '\0');
  }
  struct LCase {
    const char *id, *office, *remark;
  } eltax[] = {{"ab12345", "麹町", ""},
               {"", "麹町", "利用者IDが未入力です"},
               {"ab12345", "", "提出先税務署が未入力です"},
               {"", "", "利用者ID、提出先税務署が未入力です"}};
  for (const LCase& c : eltax) {
    StK090ROWDISPDATA row{};
    std::snprintf(row.EltaxUserId, sizeof row.EltaxUserId, "%s", c.id);
    std::snprintf(row.ZeimusyoName, sizeof row.ZeimusyoName, "%s", c.office);
    EXPECT_STREQ(ClK090Proc::ELTaxRemark(row), c.remark);
    EXPECT_EQ(ClK090Proc::ReadyForELTax(row), *c.remark == '\0');
  }
}

TEST(K090Rows, KindAndPeriodTexts) {
  reporttest::Eras eras;
  ClK090Proc proc;
  struct Case {
    long type, tally, now;
    const char* text;
  } cases[] = {
      {0, 202501, 202501, "一般  令和 7年 1月"},
      {1, 202411, 202412, "納期特例分  令和 6年 7月～12月"},
      {1, 202408, 202407, "納期特例分  令和 6年 7月～12月"},
      {1, 202403, 202404, "納期特例分  令和 6年 1月～ 6月"},
  };
  for (const Case& c : cases) {
    CString text;
    proc.PeriodText(c.type, c.tally, c.now, &text);
    EXPECT_EQ(std::string(text), c.text) << K090Utf8(c.text);
  }
  CString when;
  DATE d = 0;
  wp::PartsToDate(2025, 1, 24, 10, 30, 0, &d);
  proc.FormatDateTime(d, &when);
  EXPECT_EQ(K090Utf8(std::string(when)), K090Utf8("R.07/01/24 10:30"));
  proc.FormatDateTime(0, &when);
  EXPECT_EQ(std::string(when), "");
}

TEST_F(K090Load, FilingDialogByKeys) {
  static CWinApp* app = new CWinApp("K090Load");
  (void)app;
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Filing(numbers_[0], "一番商事", "東京都港区", "1234567890123456", "麹町", "01101", 0);
  Filing(numbers_[1], "二番工業", "", "2222333344445555", "芝", "01105", 0);
  Filing(numbers_[2], "三番物産", "大阪府大阪市", "6543210987654321", "京橋", "01104", 1);
  fs::path host;
  const std::string folder = Folder(&host);
  char saved[261] = {};
  std::snprintf(saved, sizeof saved, "%s", folder.c_str());
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "K0900001", saved, sizeof saved), 0);
  WmTestDriver drv;
  // A 600-pixel screen keeps two thirds of the grid (before any output, whose time would show).
  RECT screen{};
  ::GetWindowRect(::GetDesktopWindow(), &screen);
  WmSetScreenSize(800, 600);
  {
    ClK090Dlg d(nullptr);
    drv.OnIdle([&] {
      wmtest::ExpectSnapshot(GetActiveWindow(), "k090", "dlg_600", 0.01);
      drv.Key(VK_F12);
    });
    d.DoModal();
  }
  WmSetScreenSize(screen.right - screen.left, screen.bottom - screen.top);
  for (int round = 0; round < 2; ++round) {
    ClK090Dlg d(nullptr);
    ClK090Proc* proc = d.Proc();
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告");
      ASSERT_EQ(proc->GetRowCount(), 3);
      if (round == 0) wmtest::ExpectSnapshot(w, "k090", "dlg_etax", 0.01);
      // Select all: the company without an address is not ready.
      drv.Key(VK_F5);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(d.CountSelected(0), 2);
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(d.CountSelected(0), 0);
      drv.Key(VK_F8);  // nothing chosen: -25704
    });
    drv.OnIdle([&] {
      ASSERT_FALSE(drv.MessageBoxes().empty());
      EXPECT_EQ(drv.MessageBoxes().back().text, "出力対象となる会社データが１つも選択されていません。");
      if (round == 1) {
        drv.Key(VK_F12);
        return;
      }
      // Space on the first company (the grid has the focus back), then F8:
      // the folder, the run, the log.
      drv.Key(VK_SPACE);
    });
    if (round == 0) {
      drv.OnIdle([&] {
        EXPECT_EQ(+proc->GetRowDispData(0)->EtaxOutput, 1);
        EXPECT_EQ(d.CountSelected(0), 1);
        drv.Key(VK_F8);
      });
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請ファイル出力");
        drv.Click(GetDlgItem(w, IDC_K090K_MAKE));
      });
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請処理終了");
        EXPECT_NE(WmTestDriver::Text(GetDlgItem(w, IDC_K090E_LOG)).find("結果：成功"), std::string::npos);
        drv.Key(VK_ESCAPE);
      });
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(w), "電子申告");
        // The eLTAX procedure: its headers, its readiness (no user ids).
        HWND list = GetDlgItem(w, IDC_K090D_LIST);
        SendMessage(list, LB_SETCURSEL, 2, 0);
        SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K090D_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      });
      drv.OnIdle([&] {
        wmtest::ExpectSnapshot(GetActiveWindow(), "k090", "dlg_eltax", 0.01);
        drv.Key(VK_F5);
      });
      drv.OnIdle([&] {
        EXPECT_EQ(d.CountSelected(2), 0) << "no company has an eLTAX user id";
        drv.Key(VK_ESCAPE);
      });
      drv.OnIdle([&] {
        EXPECT_TRUE(IsWindowVisible(GetActiveWindow())) << "Esc keeps the dialog";
        drv.Key(VK_F12);
      });
    }
    d.DoModal();
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  EXPECT_EQ(Files(host).size(), 1u);
  EXPECT_EQ(Current(), numbers_[1]);
}

// The statutory-report summary from 9016 by its own keys on a generated
// company: the all-employees question once, the employee check stopping
// the first run with its log (the employees have no address and full-width
// kana), the second run after the register is mended writing one slip per
// employee of the year.
TEST_F(K090Load, StatutorySummaryRunsFromTheFilingDialog) {
  static CWinApp* app = new CWinApp("K090Load");
  (void)app;
  std::unique_ptr<reporttest::FiveEras> eras = std::make_unique<reporttest::FiveEras>();
  wmgen::Made made;
  Generate(numbers_[0], "一番商事", wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd, &made);
  Filing(numbers_[0], "一番商事", "東京都港区", "1234567890123456", "麹町", "01101", 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  IZAMDatabase* db0 = _CDataMgr::Instance()->GetSysSrvDBObject()->GetDB();
  // A register not yet complete: no addresses.
  Srv("UPDATE SHEDT SET SHEDT_Address1 = '', SHEDT_Address2 = ''");
  Srv("DELETE FROM NTLKT");
  wmtest::InsertRow(db0, "NTLKT", {{"NenchoYY", "2025"}, {"Pay11", "8"}});
  Srv("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = 2025");
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  fs::path host;
  const std::string folder = Folder(&host);
  char saved[261] = {};
  std::snprintf(saved, sizeof saved, "%s", folder.c_str());
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "K0900001", saved, sizeof saved), 0);
  const reporttest::FakeOpener opener("k090-dlg-bin");

  WmTestDriver drv;
  std::string endLog;
  {
    ClK090Dlg d(nullptr);
    ClK090Proc* proc = d.Proc();
    auto count = [&](const char* text) {
      size_t n = 0;
      for (const auto& b : drv.MessageBoxes()) n += b.text.find(text) != std::string::npos;
      return n;
    };
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      HWND list = GetDlgItem(w, IDC_K090D_LIST);
      SendMessage(list, LB_SETCURSEL, 1, 0);
      SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K090D_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      drv.Key(VK_F6);  // nothing chosen, the grid focused
    });
    drv.OnIdle([&] { drv.Key(VK_SPACE); });
    drv.OnIdle([&] {
      ASSERT_EQ(+proc->GetRowDispData(0)->EtaxOutput, 1);
      EXPECT_EQ(+proc->GetRowDispData(0)->AllSlipsFlag, 0);
      // A year later than the one served: asked, and No stops the run.
      proc->GetRowDispData(0)->NcntYear = 2026;
      drv.AnswerMessageBox(IDNO);
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告");
      ASSERT_EQ(drv.MessageBoxes().size(), 1u);
      EXPECT_EQ(drv.MessageBoxes()[0].text.rfind("本バージョンのWagemontは令和 7年分の申告・申請まで対応しています。", 0), 0u)
          << Utf8(drv.MessageBoxes()[0].text);
      EXPECT_EQ(count("全社員の源泉徴収票を出力しますか？"), 0u);
      proc->GetRowDispData(0)->NcntYear = 2025;
      // Locked personal numbers: asked after the all-employees question,
      // and No stops before the folder.
      proc->GetRowDispData(0)->MyNumAuth = 1;
      drv.AnswerMessageBox(IDYES);  // all employees' slips
      drv.AnswerMessageBox(IDNO);
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告");
      EXPECT_EQ(count("全社員の源泉徴収票を出力しますか？"), 1u);
      EXPECT_EQ(count("マイナンバーのパスワードを入力していないデータがあります。"), 1u);
      EXPECT_EQ(+proc->GetRowDispData(0)->AllSlipsFlag, 1);
      proc->GetRowDispData(0)->MyNumAuth = 0;
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請ファイル出力");
      EXPECT_EQ(count("全社員の源泉徴収票を出力しますか？"), 1u) << "asked once";
      drv.Click(GetDlgItem(w, IDC_K090K_MAKE));
    });
    drv.OnIdle([&] {
      // Stopped at the employee check: its box, its log opened, no file.
      EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告");
      EXPECT_EQ(count("生年月日、住所、フリガナが設定されていない"), 1u);
      EXPECT_EQ(count("再集計します"), 0u);
      EXPECT_TRUE(Files(host).empty());
      const std::string shainLog = proc->GetShainLogPath();
      ASSERT_FALSE(shainLog.empty());
      std::ifstream in(wp::ToHostPath(shainLog), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      EXPECT_NE(all.str().find("会社名: 一番商事\r\n[社員コード： 00001"), std::string::npos) << Utf8(all.str());
      EXPECT_NE(all.str().find("住所が設定されていません。"), std::string::npos);
      EXPECT_EQ(opener.Opened(), wp::ToHostPath(shainLog)) << "the check log was not opened";
      // The register mended: an address and half-width kana for everyone.
      ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
      Srv("UPDATE SHEDT SET SHEDT_Address1 = '東京都港区芝', SHEDT_NameKana = 'ﾜｶﾒ ﾀﾛｳ'");
      ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] { drv.Click(GetDlgItem(GetActiveWindow(), IDC_K090K_MAKE)); });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請処理終了") << [&] {
        std::string all;
        for (const auto& b : drv.MessageBoxes()) all += Utf8(b.text) + " | ";
        return all;
      }();
      endLog = WmTestDriver::Text(GetDlgItem(w, IDC_K090E_LOG));
      drv.Key(VK_ESCAPE);
    });
    drv.OnIdle([&] {
      EXPECT_EQ(count("全社員の源泉徴収票を出力しますか？"), 1u) << "asked once";
      EXPECT_EQ(count("再集計します"), 1u);
      EXPECT_GT(+proc->GetRowDispData(0)->EtaxOutputDatetimeHoutei, 0);
      drv.Key(VK_F12);
    });
    d.DoModal();
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  EXPECT_NE(endLog.find("手続き：法定調書合計表の届出"), std::string::npos) << Utf8(endLog);
  EXPECT_NE(endLog.find("識別番号：1234-5678-9012-3456　会社名：一番商事"), std::string::npos);
  EXPECT_NE(endLog.find("結果：成功"), std::string::npos);
  int32_t asked = 0;
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0900010", &asked, sizeof asked), 0);
  EXPECT_EQ(asked, 1);
  int32_t procedure = -1;
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0900002", &procedure, sizeof procedure), 0);
  EXPECT_EQ(procedure, 1);
  EXPECT_EQ(Current(), numbers_[1]);
  const std::vector<fs::path> files = Files(host);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].filename().string().find(Utf8("1234567890123456_一番商事_法定調書合計表_")), std::string::npos)
      << files[0];
  int slips = 0;
  EXPECT_EQ(efilingcheck::CheckHouteiFile(files[0].string(), &slips), "");
  // One slip per employee of the year's withholding records (the
  // generator's count: every employee paid in 2025).
  EXPECT_GT(made.yearEndRows, 0);
  EXPECT_EQ(slips, made.yearEndRows);
}

TEST_F(K090Load, CompanyFilingInformationByKeys) {
  static CWinApp* app = new CWinApp("K090Load");
  (void)app;
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Filing(numbers_[2], "三番物産", "大阪府大阪市", "6543210987654321", "どこか", "99999", 0);
  ASSERT_EQ(proc_.LoadCompanies(), 0) << Detail();
  const std::string log = ClLogMgr::Instance()->LogPath();
  auto logged = [&] {
    std::ifstream in(log);
    size_t n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\t8090\t25601\t2") != std::string::npos) ++n;
    return n;
  };
  auto text = [](HWND w, int id) { return WmTestDriver::Text(GetDlgItem(w, id)); };
  auto setParts = [](HWND w, const char* a, const char* b, const char* c, const char* d) {
    SetDlgItemText(w, IDC_K090I_ID1, a), SetDlgItemText(w, IDC_K090I_ID2, b);
    SetDlgItemText(w, IDC_K090I_ID3, c), SetDlgItemText(w, IDC_K090I_ID4, d);
  };
  WmTestDriver drv;
  // The first company has no tax office: 未設定, the office open for typing.
  {
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 0);
    d.SetTallyYM(202501);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告 修正");
      EXPECT_EQ(text(w, IDC_K090I_PREF), "未設定");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K090I_OFFICE)));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K090I_OFFICENO)));
      EXPECT_EQ(text(w, IDC_K090I_OFFICE), "");
      wmtest::ExpectSnapshot(w, "k090", "info", 0.01);
      ::SetFocus(GetDlgItem(w, IDC_K090I_ID1));
      drv.Type("1234");
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K090I_ID2)) << "four digits move on";
      setParts(w, "1234", "5678", "9012", "345");
      drv.Key(VK_F12);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(drv.MessageBoxes().back().text.rfind("利用者識別番号の入力が不完全です。", 0), 0u);
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K090I_ID1));
      setParts(w, "1234", "5678", "12a4", "3456");
      drv.Key(VK_F12);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(drv.MessageBoxes().back().text, "利用者識別番号には半角数字以外は入力できません。");
      setParts(w, "1234", "5678", "9012", "3456");
      SetDlgItemText(w, IDC_K090I_ELTAX, "ＡＢ");
      drv.Key(VK_F12);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(drv.MessageBoxes().back().text, "利用者IDには全角文字は入力できません。");
      SetDlgItemText(w, IDC_K090I_ELTAX, "ab123");
      // A prefecture chosen: its first office and number.
      HWND pref = GetDlgItem(w, IDC_K090I_PREF);
      SendMessage(pref, CB_SETCURSEL, 1, 0);
      SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K090I_PREF, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pref));
      EXPECT_EQ(text(w, IDC_K090I_OFFICE), "麹町");
      EXPECT_EQ(text(w, IDC_K090I_OFFICENO), "01101");
      EXPECT_EQ(logged(), 0u);
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
  }
  const StK090ROWDISPDATA& first = *proc_.GetRowDispData(0);
  EXPECT_STREQ(first.UserDiscriminationNo, "1234567890123456");
  EXPECT_STREQ(first.ZeimusyoName, "麹町");
  EXPECT_STREQ(first.GensenOfficeNo, "01101");
  EXPECT_STREQ(first.EltaxUserId, "ab123");
  EXPECT_EQ(logged(), 1u);
  EXPECT_EQ(Current(), numbers_[1]);
  // Reopened: the office shown; the all-slips choice alone is stored
  // without a log record.
  {
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 0);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(text(w, IDC_K090I_PREF), "東京都");
      EXPECT_EQ(text(w, IDC_K090I_OFFICE), "麹町");
      CheckDlgButton(w, IDC_K090I_SLIPS, BST_CHECKED);
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
  }
  EXPECT_EQ(logged(), 1u);
  EXPECT_EQ(SlipsOf(numbers_[0]), 1);
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_STREQ(proc_.GetRowDispData(0)->ZeimusyoName, "麹町") << "stored";
  // An office the list does not hold: 未設定, the stored name and number
  // shown, and OK without a change keeps them.
  {
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 2);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(text(w, IDC_K090I_PREF), "未設定");
      EXPECT_EQ(text(w, IDC_K090I_OFFICE), "どこか");
      EXPECT_EQ(text(w, IDC_K090I_OFFICENO), "99999");
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
  }
  EXPECT_STREQ(proc_.GetRowDispData(2)->ZeimusyoName, "どこか");
  EXPECT_STREQ(proc_.GetRowDispData(2)->GensenOfficeNo, "99999");
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_STREQ(proc_.GetRowDispData(2)->GensenOfficeNo, "99999") << "stored as it was";
  // A typed office: the number must be five digits and needs a name; then
  // both are stored.
  {
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 2);
    const struct {
      const char* office;
      const char* number;
      const char* said;
    } bad[] = {{"札幌中", "1234", "提出先税務署の署番号は半角数字5桁で入力してください。"},
               {"札幌中", "12a45", "提出先税務署の署番号は半角数字5桁で入力してください。"},
               {"", "", nullptr},  // no office at all is allowed: checked below
               {"", "01234", "提出先税務署の名称を入力してください。"},
               {"あいうえおかきくけこさ", "01234", "提出先税務署の名称は全角10文字以内で入力してください。"}};
    for (const auto& c : bad) {
      if (!c.said) continue;
      drv.OnIdle([&, c] {
        HWND w = GetActiveWindow();
        SetDlgItemText(w, IDC_K090I_OFFICE, c.office);
        SetDlgItemText(w, IDC_K090I_OFFICENO, c.number);
        drv.Key(VK_F12);
      });
      drv.OnIdle([&, c] {
        ASSERT_FALSE(drv.MessageBoxes().empty());
        EXPECT_EQ(drv.MessageBoxes().back().text, c.said) << c.office << " " << c.number;
        EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告 修正") << "still open";
      });
    }
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      SetDlgItemText(w, IDC_K090I_OFFICE, "札幌中");
      ::SetFocus(GetDlgItem(w, IDC_K090I_ADDR1));
      drv.Key(VK_TAB);
    });
    // Tab leaves the office's own edit for 署番号, where the number is typed.
    for (int i = 1; i < 9; ++i) drv.OnIdle([&] { drv.Key(VK_TAB); });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K090I_OFFICENO));
      SendDlgItemMessage(w, IDC_K090I_OFFICENO, EM_SETSEL, 0, -1);
      drv.Type("01234");
    });
    drv.OnIdle([&] {
      EXPECT_EQ(text(GetActiveWindow(), IDC_K090I_OFFICENO), "01234");
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
  }
  ASSERT_EQ(proc_.LoadCompanies(), 0);
  EXPECT_STREQ(proc_.GetRowDispData(2)->ZeimusyoName, "札幌中");
  EXPECT_STREQ(proc_.GetRowDispData(2)->GensenOfficeNo, "01234");
  // A store that fails keeps the row as it was.
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  Srv("ALTER TABLE COMPT RENAME TO COMPT_GONE");
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  {
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 0);
    EXPECT_LT(d.Store("大阪府", "", "1111222233334444", "", "京橋", "01104", 1, 0), 0);
  }
  EXPECT_STREQ(proc_.GetRowDispData(0)->UserDiscriminationNo, "1234567890123456");
  EXPECT_EQ(+proc_.GetRowDispData(0)->EtaxType, 0);
  EXPECT_EQ(Current(), numbers_[1]);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  Srv("ALTER TABLE COMPT_GONE RENAME TO COMPT");
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  // The period lists of the starting company (its pay months as set).
  long savedNow = 0, savedFirst = 0;
  ClGyomuMgr::Instance()->GetNowYM(&savedNow, &savedFirst);
  struct Case {
    long now, kind;
    const char* top;
    size_t entries;
  } cases[] = {{202503, 1, "令和 7年 1月～ 6月", 1}, {202512, 0, "令和 8年 1月", 13}};
  for (const Case& c : cases) {
    ClGyomuMgr::Instance()->SetNowYM(c.now, 202501);
    proc_.GetRowDispData(1)->EtaxType = static_cast<int32_t>(c.kind);
    ClK090Info d(nullptr);
    d.SetProc(&proc_, 1);
    d.SetTallyYM(c.now);
    drv.OnIdle([&] {
      HWND p = GetDlgItem(GetActiveWindow(), IDC_K090I_PERIOD);
      EXPECT_EQ(static_cast<size_t>(SendMessage(p, CB_GETCOUNT, 0, 0)), c.entries);
      char t[64] = {};
      SendMessage(p, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
      EXPECT_EQ(std::string(t), c.top) << K090Utf8(t);
      drv.Key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
  ClGyomuMgr::Instance()->SetNowYM(savedNow, savedFirst);
}

TEST(K090FileName, ForbiddenCharactersBecomeFullWidthAndDoubleByteOnesStayWhole) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\\b/c*d:e?f\"g<h>i|j", "a￥b／c＊d：e？f”g＜h＞i｜j"},
      {"株式会社ソフト表示", "株式会社ソフト表示"},  // ソ and 表 end in 0x5C
      {"ポ|ソ/", "ポ｜ソ／"},
      // A lead byte before a byte that is no trail byte stands alone: the
      // "/" after it is a character of its own, and so is the terminator.
      {"a\x81/b", "a_／b"},
      {"\x9f:\xe0", "_：_"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClK090Proc::MakeSafeFileName(c.in), c.out) << wpcom::Cp932ToUtf8(c.in);
  EXPECT_EQ(ClK090Proc::MakeSafeFileName(nullptr), "");
}

}  // namespace

namespace {

// Employees the salary-payment report leaves out (here one without
// 社員区分), then the payments newer than the year-end rows, are named
// before the folder is asked; No stops at either with nothing written,
// Yes to both goes on to the folder.
TEST_F(K090Load, EmployeesLeftOutAreNamedBeforeTheFolderAndNoStops) {
  static CWinApp* app = AfxGetApp() ? AfxGetApp() : new CWinApp("K090Load");
  (void)app;
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Generate(numbers_[0], "一番商事", wmgen::kPay | wmgen::kYearEnd);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  Srv("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = 2025");
  Srv("UPDATE SHEDT SET SHEDT_ShainType = NULL WHERE SHEDT_ShainID = (SELECT min(NDATT_ShainID) FROM NDATT)");
  // The last employee's last pay of the year changed after the year-end
  // rows were written: its row holds another amount.
  const std::string last = "(SELECT max(NDATT_ShainID) FROM NDATT WHERE NDATT_NenchoYY = 2025)";
  Srv("UPDATE PHEDT SET PHEDT_ShikyuKinTaxationTotal = PHEDT_ShikyuKinTaxationTotal + 1 WHERE PHEDT_ShainID = " + last +
      " AND PHEDT_PayYM = (SELECT max(PHEDT_PayYM) FROM PHEDT WHERE PHEDT_ShainID = " + last +
      " AND PHEDT_PayYM <= 202512)");
  {
    ClK090Access access;
    ASSERT_EQ(access.UpdateComptInfo("一番商事", "東京都新宿区", "", "1234567890123456", "四谷", "eltax01", "01106", 0),
              0);
  }
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  fs::path host;
  Folder(&host);
  WmTestDriver drv;
  ClK090Dlg d(nullptr);
  ClK090Proc* proc = d.Proc();
  HWND dlg = nullptr;
  drv.OnIdle([&] {
    dlg = GetActiveWindow();
    HWND list = GetDlgItem(dlg, IDC_K090D_LIST);
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_K090D_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  });
  drv.OnIdle([&] { drv.Key(VK_F5); });
  // The questions in their order, No at each stopping there with no folder
  // asked: the employee left out, the payment the year-end rows do not
  // hold, the header fields the agency refuses (the receiving offices'
  // short codes are not known here). Yes to all goes on.
  const std::pair<std::string, std::string> questions[] = {
      {"出力対象から外れる社員がいます。\r\n1人\r\n会社名：一番商事\r\n", "：社員区分が未設定"},
      {"年末調整のデータに含まれていない給与・賞与があります。\r\n1件\r\n会社名：一番商事\r\n", "：給与 2025年"},
      {"提出先が受け付けない項目があります。\r\n", "\r\n会社名：一番商事\r\n　東京都"}};
  const size_t asked = std::size(questions);
  for (size_t q = 0; q <= asked; ++q)
    drv.OnIdle([&, q] {
      if (q > 0) {
        ASSERT_FALSE(drv.MessageBoxes().empty());
        const std::string box = drv.MessageBoxes().back().text;
        EXPECT_EQ(box.rfind(questions[q - 1].first, 0), 0u) << box;
        EXPECT_NE(box.find(questions[q - 1].second), std::string::npos) << box;
        EXPECT_EQ(GetActiveWindow(), dlg) << "no folder asked after No";
        EXPECT_EQ(proc->GetRunLogPath(), "");
      }
      for (size_t k = 0; k < q; ++k) drv.AnswerMessageBox(IDYES);
      if (q < asked) drv.AnswerMessageBox(IDNO);
      drv.Key(VK_F8);
    });
  drv.OnIdle([&] {
    EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告 申告・申請ファイル出力") << "Yes goes on";
    drv.Key(VK_ESCAPE);
  });
  drv.OnIdle([&] { drv.Key(VK_F12); });
  d.DoModal();
  EXPECT_EQ(drv.PendingSteps(), 0u);
  EXPECT_TRUE(fs::is_empty(host)) << "nothing written";
  EXPECT_EQ(Current(), numbers_[1]);
}

// The eLTAX procedure through the dialog's own keys and buttons: the
// generated company's employees of 2025 in one file per ward they live in.
TEST_F(K090Load, SalaryPaymentReportsByKeys) {
  static CWinApp* app = AfxGetApp() ? AfxGetApp() : new CWinApp("K090Load");
  (void)app;
  std::unique_ptr<reporttest::Eras> eras = std::make_unique<reporttest::Eras>();
  Generate(numbers_[0], "一番商事", wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  Srv("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = 2025");
  // One employee's remarks name a spouse with retirement pay.
  Srv("UPDATE NDATT SET NDATT_TekiyouH28 = '退職手当等　配偶者　100万円' WHERE NDATT_ShainID = "
      "(SELECT min(NDATT_ShainID) FROM NDATT)");
  {
    ClK090Access access;
    ASSERT_EQ(access.UpdateComptInfo("一番商事", "東京都新宿区", "", "1234567890123456", "四谷", "eltax01", "01106", 0),
              0);
  }
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
  fs::path host;
  const std::string folder = Folder(&host);
  char saved[261] = {};
  std::snprintf(saved, sizeof saved, "%s", folder.c_str());
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "K0900001", saved, sizeof saved), 0);
  // A documents program that only notes what it was asked to open.
  const std::string bin = wmtest::TempPath("k090-eltax-bin"), opened = bin + "/opened";
  fs::create_directories(bin);
  {
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\necho \"$@\" >> '" << opened << "'\n";
  }
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  const char* pathVar = std::getenv("PATH");
  const std::string savedPath = pathVar ? pathVar : "";
  setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
  WmTestDriver drv;
  ClK090Dlg d(nullptr);
  ClK090Proc* proc = d.Proc();
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    HWND list = GetDlgItem(w, IDC_K090D_LIST);
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(IDC_K090D_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  });
  drv.OnIdle([&] {
    // Only the company with an eLTAX user id and a tax office is ready.
    drv.Key(VK_F5);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(d.CountSelected(2), 1);
    EXPECT_EQ(+proc->GetRowDispData(0)->EltaxOutput, 1);
    wmtest::ExpectSnapshot(GetActiveWindow(), "k090", "dlg_eltax_rows", 0.01);
    // The receiving offices' short codes are not known here: named, and
    // the clerk goes on.
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F8);
  });
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請ファイル出力");
    drv.Click(GetDlgItem(w, IDC_K090K_MAKE));
  });
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(w), "電子申告 申告・申請処理終了");
    // The remarks warning came first.
    ASSERT_FALSE(drv.MessageBoxes().empty());
    EXPECT_EQ(drv.MessageBoxes().back().text, "出力対象の社員に退職手当等がある配偶者または扶養親族が存在します。");
    const std::string log = WmTestDriver::Text(GetDlgItem(w, IDC_K090E_LOG));
    EXPECT_NE(log.find("手続き：個人住民税の申告"), std::string::npos) << log;
    EXPECT_NE(log.find("結果：提出先が受け付けない項目を含めて出力"), std::string::npos) << log;
    EXPECT_EQ(log.find("結果：成功"), std::string::npos) << log;
    drv.Key(VK_ESCAPE);
  });
  drv.OnIdle([&] { drv.Key(VK_F12); });
  d.DoModal();
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(drv.PendingSteps(), 0u);
  EXPECT_EQ(Current(), numbers_[1]);
  // The remarks log, opened for the clerk: its own path, then the company
  // and the employee.
  std::string shown;
  for (int i = 0; i < 100 && shown.empty(); ++i) {
    std::ifstream in(opened);
    std::getline(in, shown);
    if (shown.empty()) ::usleep(20000);
  }
  ASSERT_NE(shown.find("eLTAXTekiyouranLog("), std::string::npos) << shown;
  {
    const std::string remarksHost = shown[0] == '/' ? shown : wp::ToHostPath(shown);
    // It names employees: owner-only, as the run logs.
    struct stat st {};
    ASSERT_EQ(::stat(remarksHost.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(remarksHost, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string remarks = text.str();
    EXPECT_EQ(remarks.rfind("出力結果ファイル：", 0), 0u) << Utf8(remarks);
    EXPECT_NE(remarks.find("\n\n\n会社名：一番商事\n社員コード："), std::string::npos) << Utf8(remarks);
  }
  // One file per ward (新宿区 13104, 渋谷区 13113), owner-only, the eight
  // employees between them (four each, by their place in the list).
  const auto files = Files(host);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0].filename().string().find("eltax01_001_130104_"), std::string::npos) << files[0];
  EXPECT_NE(files[1].filename().string().find("eltax01_001_130113_"), std::string::npos) << files[1];
  size_t records = 0;
  for (const auto& f : files) {
    EXPECT_EQ(Mode(f), 0600);
    EXPECT_EQ(eltaxcheck::CheckFile(f.string(), 2025), "") << f;
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    for (size_t at = text.find("<ABP00200>"); at != std::string::npos; at = text.find("<ABP00200>", at + 1)) ++records;
  }
  EXPECT_EQ(records, 8u);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[0]), 0);
  StK090ROWDISPDATA stored{};
  ASSERT_EQ(proc_.Access()->GetComptInfo(&stored), 0);
  EXPECT_GT(+stored.EltaxOutputDatetimeSokatu, 0);
  ASSERT_EQ(ClK090Proc::OpenSrvDB(numbers_[1]), 0);
}

}  // namespace
