// The conversion of an older installation at first start, on both
// engines: a version-20 installation (version code 12, schema 150000) of
// two payroll companies, made here with the generator's rows, converted by
// the facade into the management database and two company databases of
// this program's instance, as the first start runs it (the confirmation
// answered with F12). A failure at the second company leaves nothing made
// and the source's files as they were; the results of the refusals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClConvDetect.h"
#include "ClDataConvert.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClPreConvert.h"
#include "ConvFixture.h"
#include "ConvInstallFixture.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "reader/KindCatalogue.h"
#include "win/codepage.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_tablerows.h"

namespace {

constexpr const char* kInstallOld = convtest::kVersion20Instance;
constexpr const char* kInstallPassword = "pw-Fix-7731";

class ConvInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("CNVINST");
    (void)app;
    sleep_ = convhook::Sleep;
    convhook::Sleep = [](unsigned int) {};  // the login chain's waits
    root_ = wmtest::PrivateDataRoot("cni");
    wmtest::PrivateNamedObjects(root_);  // the conversion holds the products' marks
    WM_USE_TEST_ENGINE(root_);
    engine_ = true;
    wmtest::OldSourceServerSection(root_, kInstallOld);
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    data_->SetSysDBObject(&sys_);
    data_->AttachObjects(&sys_, &mng_, &srv_);
  }
  void TearDown() override {
    if (sleep_) convhook::Sleep = sleep_;
    data_->ChangeDB(-1, -1);
    data_->SetSysMngDBObject(nullptr, nullptr);
    data_->SetSysDBObject(nullptr);
    data_->AttachObjects(nullptr, nullptr, nullptr);
    mng_.Close(0);
    sys_.Close();
    if (engine_) {
      wmtest::OldSourceDrop(kInstallOld);
      if (!install_.instance.empty() && install_.instance != kInstallOld) wmtest::OldSourceDrop(install_.instance);
      if (!merged_.empty()) wmtest::OldSourceDrop(merged_);
      wmtest::DropTestDatabases();
    }
    ClMsgMgr::Release();
  }
  static std::string Detail() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  // The older installation (testdata/wm_oldinstall.h); `brokenSecond`
  // leaves BUMNT out of the second company.
  void Installation(bool brokenSecond = false, int version = 20, int catalogued = 2) {
    wmtest::OlderInstallSpec spec;
    spec.version = version, spec.password = kInstallPassword, spec.brokenSecond = brokenSecond;
    spec.catalogued = catalogued;
    install_ = convtest::WriteOlderInstallation(root_, &sys_, spec);
    for (int n : {1, 2}) bumnt_[n] = install_.rows[n]["BUMNT"];
  }
  std::map<std::string, std::string> SourceFiles() {
    return wmtest::OldSourceFiles({root_ / "drives/c" / (install_.instance.empty() ? kInstallOld : install_.instance)});
  }
  long Exists(const char* name) {
    long e = -1;
    EXPECT_EQ(sys_.Check(name, &e), 0) << Detail();
    return e;
  }
  bool Journal() const { return std::filesystem::exists(root_ / "settings/convert.journal"); }
  // The facade as the first start runs it, the confirmation answered.
  long Run(std::function<void()> answer) {
    EXPECT_EQ(ClLogMgr::Instance()->Init(), 0);
    ClDataConvert facade;
    drv_.OnIdle(std::move(answer));
    const long r = facade.ExecDataConvert(0, 0, nullptr);
    zam_ = facade.GetZamSchemaVer();
    return r;
  }
  static std::string LogText() {
    std::ifstream in(ClLogMgr::Instance()->LogPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  std::filesystem::path root_;
  _CDataMgr* data_ = _CDataMgr::Instance();
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
  WmTestDriver drv_;
  std::map<int, std::vector<std::string>> bumnt_;
  wmtest::OlderInstall install_;
  std::string merged_;  // the instance of both older products, when made
  long zam_ = 0;
  bool engine_ = false;
  void (*sleep_)(unsigned int) = nullptr;
};

}  // namespace

TEST_F(ConvInstall, VersionTwentyBecomesThisProgramsData) {
  Installation();
  const std::map<std::string, std::string> before = SourceFiles();
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  std::string caption;
  const long r = Run([&] {
    HWND d = ::GetActiveWindow();
    caption = WmTestDriver::Text(::GetDlgItem(d, 24047));
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(r, 0) << Detail();
  EXPECT_EQ(caption, "Wagemont２０で使用されているデータをコンバートします。");
  EXPECT_EQ(zam_, 150000);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(drv_.MessageBoxes().back().text, "データコンバートが完了しました。");
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before) << "the source is only read";
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 1) << db;
  EXPECT_EQ(Exists("KKVR25SRVDB003"), 0);

  // The catalogue, its files and numbering, and the users renumbered.
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  IZAMDatabase* mng = data_->GetConnection(0);
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(mng, "KDBKT", " ORDER BY KDBKT_CompanyId");
  ASSERT_EQ(kdbk.size(), 2u);
  EXPECT_EQ(kdbk[1].CompanyId, 2);
  EXPECT_STREQ(kdbk[1].Text1, "旧二株式会社");
  EXPECT_STREQ(kdbk[1].Physical_DB_Name, "KKVR25SRVDB002");
  EXPECT_STREQ(kdbk[1].Logical_DB_Name, "論理2");
  EXPECT_STREQ(kdbk[1].Biko, "備考2");
  const auto kdbx = wmtest::TableRows<StKDBXINFO>(mng, "KDBXT", " ORDER BY KDBXT_KDBKT_CompanyId, KDBXT_FileType");
  ASSERT_EQ(kdbx.size(), 4u);
  EXPECT_STREQ(kdbx[3].RonriFileName, "SRVDB002001L");
  EXPECT_STREQ(kdbx[3].FilePath, "C:\\data\\KKVR25SRVDB002.ldf");
  const auto kkdk = wmtest::TableRows<StKKDKINFO>(mng, "KKDKT");
  ASSERT_EQ(kkdk.size(), 1u);
  EXPECT_EQ(kkdk[0].LastDBNo, 2);
  EXPECT_EQ(kkdk[0].SchemaVersion, ClEnvMgr::kMngSchema);
  const auto users = wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " ORDER BY KRYST_UserId");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_STREQ(users[0].UserId, "ADMIN");
  EXPECT_EQ(users[0].CurrentKaisyaNo, 2);
  EXPECT_EQ(_CSysUser::CheckPassword(&users[0], kInstallPassword), 1) << "the converted user logs in";
  EXPECT_STREQ(users[1].UserId, "o'neil");
  EXPECT_EQ(users[1].CurrentKaisyaNo, -1);

  // Each company: this build's data version, its rows as the older ones.
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    IZAMDatabase* srv = data_->GetConnection(1);
    const auto sdbk = wmtest::TableRows<StSDBKINFO>(srv, "SDBKT");
    ASSERT_EQ(sdbk.size(), 1u);
    EXPECT_EQ(sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
    const auto bumn = wmtest::TableRows<StBUMNINFO>(srv, "BUMNT", " ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode");
    ASSERT_EQ(bumn.size(), bumnt_[n].size());
    for (size_t i = 0; i < bumn.size(); ++i) {
      const std::string& old = bumnt_[n][i];
      EXPECT_EQ(std::memcmp(&bumn[i], old.data(), std::min(old.size(), sizeof bumn[i])), 0) << i;
    }
    const auto comp = wmtest::TableRows<StCOMPINFO>(srv, "COMPT");
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_STREQ(comp[0].CompanyName, n == 1 ? "旧一株式会社" : "旧二株式会社");
    const auto dlgi = wmtest::TableRows<StDLGIINFO>(srv, "DLGIT", " WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1");
    ASSERT_EQ(dlgi.size(), 1u);
    EXPECT_STREQ(dlgi[0].SaveData, "150000");
  }
  data_->ChangeDB(-1, -1);
  // The log records: payroll, the product's version and the schema's; no
  // password of the fixture in any log.
  const std::string log = LogText();
  EXPECT_NE(log.find(wp::Cp932ToUtf8("\t給\tV20.00.00\tV15.00.00\n")), std::string::npos) << log;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
    if (!e.is_regular_file() || e.path().string().find("log") == std::string::npos) continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(kInstallPassword), std::string::npos) << e.path();
  }
}

namespace {

// Every row of a current table, in its record layout.
std::vector<std::string> InstallTableRows(IZAMDatabase* c, const std::string& table) {
  std::vector<std::string> out;
  const dacr::TableDef* t = dacr::FindTable(table.c_str());
  if (!t) return out;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  std::vector<ZAMBINDINFO> bind(t->bind, t->bind + t->columnCount);
  std::string buf(t->recordSize, '\0');
  rs->Open(c, ("SELECT * FROM " + table).c_str(), 4, 0, bind.data(), long(bind.size()), long(8 * bind.size()),
           nullptr);
  while (rs->raw_MoveNext(buf.data()) == S_OK) out.push_back(buf), buf.assign(t->recordSize, '\0');
  rs->Close();
  return out;
}

}  // namespace

// Version 24 (code 16, schema 190000) converted at first start: every
// table of both companies holds each row the older one held, the older row
// at the start of the current one (the copy writes it there, the rest of
// the row zero), except where the layout steps or the copy change a row on
// purpose (named below with why).
TEST_F(ConvInstall, VersionTwentyFourEveryTableAsTheOlderOne) {
  Installation(false, 24);
  ASSERT_FALSE(HasFatalFailure());
  const std::map<std::string, std::string> before = SourceFiles();
  std::string caption;
  ASSERT_EQ(Run([&] {
              caption = WmTestDriver::Text(::GetDlgItem(::GetActiveWindow(), 24047));
              drv_.Key(VK_F12);
            }),
            0)
      << Detail();
  EXPECT_EQ(caption, "Wagemont２４で使用されているデータをコンバートします。");
  EXPECT_EQ(zam_, 190000);
  EXPECT_EQ(SourceFiles(), before) << "the source is only read";
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT", " ORDER BY KDBKT_CompanyId");
  ASSERT_EQ(kdbk.size(), 2u);
  EXPECT_STREQ(kdbk[0].Text1, "旧一株式会社");
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    IZAMDatabase* srv = data_->GetConnection(1);
    size_t business = 0;
    for (const auto& [table, old] : install_.rows[n]) {
      if (table == "SDBKT") continue;  // stamped with this build's data version, below
      std::vector<std::string> now = InstallTableRows(srv, table);
      std::vector<std::string> was = old;
      // The columns the layout steps set on purpose: compared for what the
      // step writes, then left out of the row's comparison.
      const dacr::TableDef* def = dacr::FindTable(table.c_str());
      if (!def) {  // the log rows: written by the log manager, none here
        EXPECT_TRUE(old.empty()) << table;
        continue;
      }
      for (size_t c = 0; c < def->columnCount; ++c) {
        const std::string name = def->columns[c].name;
        const ZAMBINDINFO& b = def->bind[c];
        const bool zeroed = table == "SHEDT" && (name.rfind("NenchoType", 0) == 0 || name.rfind("HouseType", 0) == 0);
        const bool stepped = zeroed || name == "FuyoTenyuryoku" || (table == "IMDTT" && name == "DispOrder");
        if (!stepped) continue;
        for (std::string& row : now) {
          if (zeroed) EXPECT_EQ(row.substr(b.offset, b.size), std::string(b.size, '\0')) << table << " " << name;
          std::memset(&row[b.offset], 0, b.size);
        }
        for (std::string& row : was)
          if (b.offset + b.size <= row.size()) std::memset(&row[b.offset], 0, b.size);
      }
      std::multiset<std::string> heads;
      for (const std::string& row : now) heads.insert(row.substr(0, was.empty() ? 0 : was[0].size()));
      size_t missing = 0;
      for (const std::string& row : was) {
        auto it = heads.find(row);
        if (it == heads.end()) ++missing;
        else heads.erase(it);
      }
      EXPECT_EQ(missing, 0u) << table << ": " << missing << " of " << old.size() << " rows not as written";
      if (table == "SHEDT" || table == "PHEDT" || table == "KFUYT" || table == "NDATT" || table == "SKINT" ||
          table == "BHEDT")
        business += old.size();
    }
    EXPECT_EQ(business, 3u + 36 + 4 + 3 + 36 + 6) << "the employees, their dependants, pay, bonus, year-end and days";
    const auto sdbk = wmtest::TableRows<StSDBKINFO>(srv, "SDBKT");
    ASSERT_EQ(sdbk.size(), 1u);
    EXPECT_EQ(sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
    const auto dlgi = wmtest::TableRows<StDLGIINFO>(srv, "DLGIT", " WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1");
    ASSERT_EQ(dlgi.size(), 1u);
    EXPECT_STREQ(dlgi[0].SaveData, "190000");
  }
  data_->ChangeDB(-1, -1);
  EXPECT_NE(LogText().find(wp::Cp932ToUtf8("\t給\tV24.00.00\tV19.00.00\n")), std::string::npos) << LogText();
}

// A catalogue of 1,000 companies is refused before anything is made: no
// management or company database, no journal, the source as it was and
// the marks released.
TEST_F(ConvInstall, ThousandCompaniesAreRefusedBeforeAnythingIsMade) {
  Installation(false, 24, 1000);
  ASSERT_FALSE(HasFatalFailure());
  const std::map<std::string, std::string> before = SourceFiles();
  EXPECT_EQ(Run([&] { drv_.Key(VK_F12); }), -32000) << Detail();
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001"}) EXPECT_EQ(Exists(db), 0) << db;
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before);
  ClDataConvertProc proc;
  ClConvDetect detect(&proc);
  EXPECT_EQ(detect.CheckRunningProducts(), 0);
}

// The further edition's version 25 named by the installer's upgrade
// record: the clerk is asked whether to go on with it (32004, Yes), no
// confirmation dialog follows, the companies are converted, the clerk is
// told 32005 and the record is gone.
TEST_F(ConvInstall, UpgradeRecordOfTheFurtherEditionTakenOverWithoutTheDialog) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wagemont\\Config", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &h, nullptr),
            0);
  RegSetValueEx(h, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>("RVN"), 4);
  RegCloseKey(h);
  wmtest::OlderInstallSpec spec;
  spec.further = true, spec.password = kInstallPassword;
  install_ = convtest::WriteOlderInstallation(root_, &sys_, spec);
  ASSERT_FALSE(HasFatalFailure());
  const std::map<std::string, std::string> before = SourceFiles();
  const size_t boxes = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDYES);
  ASSERT_EQ(Run([] {}), 0) << Detail();
  EXPECT_EQ(drv_.PendingSteps(), 1u) << "no dialog was shown";
  drv_.OnIdle([] {});
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 2);
  EXPECT_EQ(drv_.MessageBoxes()[boxes].text,
            "ご利用中のパソコンの中に以前のバージョンのデータが見つかりました。\r\nこのデータを引き続き利用しますか？");
  EXPECT_EQ(drv_.MessageBoxes().back().text, "データの引き継ぎが正常に完了しました。\r\n");
  EXPECT_FALSE(std::filesystem::exists(root_ / "settings/upgrade.ini"));
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before);
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  ASSERT_EQ(wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT").size(), 2u);
  for (int n : {1, 2}) {
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    EXPECT_EQ(wmtest::TableRows<StSHEDINFO>(data_->GetConnection(1), "SHEDT").size(), 3u) << n;
  }
  data_->ChangeDB(-1, -1);
}

// Both older products of the linked generation: the company list pairs
// payroll company 1 with personnel company 1, keeps payroll company 2 and
// personnel company 3 alone (the closing-day dialog asked for it), and each
// entry becomes a company of its own by the merge: the paired one holds the
// employees of both sources matched by id, each once. (The facade refuses
// this generation until its management data are converted; the worker's
// steps run here as the facade runs them.)
TEST_F(ConvInstall, BothProductsBecomeThreeCompaniesMatchedById) {
  const wmtest::MergedInstall install = convtest::WriteMergedInstallation(root_, &sys_);
  merged_ = install.instance;
  ASSERT_FALSE(HasFatalFailure());
  const std::map<std::string, std::string> before = wmtest::OldSourceFiles({root_ / "drives/c" / install.instance});
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  ClDataConvertProc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(p.FindRegServer(0), 1);
  ASSERT_EQ(p.FindRegServer(1), 1);
  ASSERT_EQ(p.OpenSourceMngDBs(1, 1, 0, 0), 0) << Detail();
  bool asked = false;
  drv_.OnIdle([&] {
    asked = true;
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(p.MakeCompanyList(1, 1, 0, nullptr), 0) << Detail();
  EXPECT_TRUE(asked) << "the personnel-only company's closing days were asked";
  ASSERT_EQ(p.CompanyCount(), 3);
  const std::vector<std::pair<int32_t, int32_t>> pairs = {{1, 1}, {2, 0}, {0, 3}};
  for (long i = 1; i <= 3; ++i)
    EXPECT_EQ(std::make_pair(p.CompanyEntry(i)->KyuCompanyId, p.CompanyEntry(i)->QelCompanyId), pairs[size_t(i - 1)])
        << i;
  ASSERT_EQ(data_->CreateMngDB(), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  ASSERT_EQ(p.ConvertCompanies(nullptr, 0, 0), 0) << Detail();
  p.CloseMngConnections();
  EXPECT_EQ(wmtest::OldSourceFiles({root_ / "drives/c" / install.instance}), before) << "the sources are only read";
  const std::vector<std::vector<std::pair<int32_t, std::string>>> employees = {
      {{1, "給与一郎"}, {2, "給与二郎"}, {3, "人事三郎"}}, {{1, "給与一郎"}}, {{3, "人事三郎"}}};
  const std::vector<std::string> companies = {"給与一株式会社", "給与二株式会社", "人事三株式会社"};
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    std::vector<std::pair<int32_t, std::string>> seen;
    for (const StSHEDINFO& e : wmtest::TableRows<StSHEDINFO>(data_->GetConnection(1), "SHEDT", " ORDER BY SHEDT_ShainID")) {
      seen.emplace_back(e.ShainID, wp::Cp932ToUtf8(e.Name));
      // The personnel product's address, finished into the master.
      if (e.ShainID == 3)
        EXPECT_EQ(wp::Cp932ToUtf8(e.Address1), wp::Cp932ToUtf8(wmtest::OlderInstallPersonnelAddress().c_str()));
    }
    std::vector<std::pair<int32_t, std::string>> want;
    for (const auto& [id, name] : employees[size_t(n - 1)]) want.emplace_back(id, wp::Cp932ToUtf8(name.c_str()));
    EXPECT_EQ(seen, want);
    const auto comp = wmtest::TableRows<StCOMPINFO>(data_->GetConnection(1), "COMPT");
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_EQ(wp::Cp932ToUtf8(comp[0].CompanyName), wp::Cp932ToUtf8(companies[size_t(n - 1)].c_str()));
    // The payroll employees' year of pay, by employee and month.
    std::map<int32_t, std::vector<int32_t>> months;
    for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(data_->GetConnection(1), "PHEDT",
                                                             " ORDER BY PHEDT_ShainID, PHEDT_PayYM"))
      months[h.ShainID].push_back(h.PayYM);
    std::map<int32_t, std::vector<int32_t>> wantMonths;
    for (const auto& [id, name] : employees[size_t(n - 1)])
      if (n != 3 && id != 3)
        for (int m = 1; m <= 12; ++m) wantMonths[id].push_back(202500 + m);
    EXPECT_EQ(months, wantMonths);
    ASSERT_EQ(data_->ChangeDB(n, -1), 0);
  }
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT", " ORDER BY KDBKT_CompanyId");
  ASSERT_EQ(kdbk.size(), 3u);
  for (size_t i = 0; i < kdbk.size(); ++i)  // named by the merged company row
    EXPECT_EQ(wp::Cp932ToUtf8(kdbk[i].Text1), wp::Cp932ToUtf8(companies[i].c_str())) << i;
}

TEST_F(ConvInstall, FailureAtTheSecondCompanyLeavesNothingMade) {
  Installation(true);
  const std::map<std::string, std::string> before = SourceFiles();
  const long r = Run([&] { drv_.Key(VK_F12); });
  EXPECT_EQ(r, -10100);
  EXPECT_NE(Detail().find("BUMNT"), std::string::npos) << Detail();
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 0) << db;
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before);
  // The marks are released.
  ClDataConvertProc proc;
  ClConvDetect detect(&proc);
  EXPECT_EQ(detect.CheckRunningProducts(), 0);
}

TEST_F(ConvInstall, AnswersAndRefusals) {
  // Nothing registered: nothing to convert, no dialog.
  EXPECT_EQ(Run([] {}), 1);
  EXPECT_EQ(drv_.PendingSteps(), 1u);
  drv_.OnIdle([] {});
  Installation();
  // Cancelled in the confirmation.
  EXPECT_EQ(Run([&] { drv_.Key(VK_ESCAPE); }), 2);
  // Declined: the box cleared, the question answered Yes.
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(Run([&] {
              HWND d = ::GetActiveWindow();
              ::SendMessage(::GetDlgItem(d, 24004), BM_SETCHECK, BST_UNCHECKED, 0);
              drv_.Key(VK_F12);
            }),
            3);
  EXPECT_EQ(drv_.MessageBoxes().back().text, "データベースを新規に作成します。\r\nよろしいですか？");
  // An older payroll product running.
  {
    HANDLE mark = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, convdetect::MarkMapping(2));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(Run([&] { drv_.Key(VK_F12); }), -32002);
    CloseHandle(mark);
  }
  EXPECT_EQ(Exists("KKVR25MNGDB"), 0) << "nothing made";
}

TEST_F(ConvInstall, UnreachableServerMakesNothing) {
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr20\\Registration", "(local)\\NOSUCH");
  EXPECT_EQ(Run([] {}), -10103);
  EXPECT_EQ(Exists("KKVR25MNGDB"), 0);
}

TEST(ConvVersions, TablesOfTheOlderProducts) {
  EXPECT_EQ(verZAM[1].SchemaVersion, 10101);
  EXPECT_EQ(verZAM[1].ProductVersion, 50100);
  EXPECT_EQ(verZAM[29].SchemaVersion, 140300);
  EXPECT_EQ(verZAM[29].ProductVersion, 195000);
  EXPECT_EQ(verZAM[kVerZamCount - 1].SchemaVersion, 200100);
  for (int i = 1; i < kVerZamCount; ++i) EXPECT_LT(verZAM[i - 1].SchemaVersion, verZAM[i].SchemaVersion) << i;
  EXPECT_EQ(verQEL[0].ProductVersion, 70000);
  EXPECT_EQ(verQEL[1].SchemaVersion, 20000);
  EXPECT_EQ(ClDataConvertProc::ProductVersionOf(150000), 200000);
  EXPECT_EQ(ClDataConvertProc::ProductVersionOf(20000, true), 80000);
  EXPECT_EQ(ClDataConvertProc::ProductVersionOf(150110), 150110) << "a version the table lacks stands for itself";
  // The confirmation names the product of a version code.
  EXPECT_STREQ(ClPreConvert::ProductName(1).GetString(), "Wagemont９");
  EXPECT_STREQ(ClPreConvert::ProductName(16).GetString(), "Wagemont２４");
  EXPECT_EQ(ClPreConvert::ProductName(17).GetLength(), 0);
}

namespace {
std::string InstallJournalText(const std::filesystem::path& root) {
  std::ifstream in(root / "settings/convert.journal", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// A conversion killed (SIGKILL) while it copies the second company, once
// the journal names that company's database: the source's files are as
// they were; the next start removes what the journal lists (a name gone
// already passed over) and a run after it converts as an uninterrupted one.
TEST_F(ConvInstall, KilledMidwayLeavesTheSourceAndTheNextStartRemovesTheRest) {
  Installation();
  const std::map<std::string, std::string> before = SourceFiles();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    static int fd = ready[1];
    static std::filesystem::path root = root_;
    struct Hook {
      static void Row() {
        if (InstallJournalText(root).find("KKVR25SRVDB002") == std::string::npos) return;
        char y = 'y';
        if (write(fd, &y, 1) != 1) _exit(2);
        for (;;) pause();
      }
    };
    convhook::CopyRow = &Hook::Row;
    Run([&] { drv_.Key(VK_F12); });
    _exit(3);
  }
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  EXPECT_EQ(x, 'y');
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  close(ready[0]), close(ready[1]);
  ASSERT_TRUE(WIFSIGNALED(st));
  // The killed program's connections are gone with it: this one connects anew.
  data_->AttachObjects(nullptr, nullptr, nullptr);
  data_->SetSysDBObject(nullptr);
  sys_.Close();
  ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
  data_->SetSysDBObject(&sys_);
  data_->AttachObjects(&sys_, &mng_, &srv_);
  EXPECT_EQ(SourceFiles(), before) << "the source is only read";
  EXPECT_EQ(InstallJournalText(root_), "KKVR25MNGDB\nKKVR25SRVDB001\nKKVR25SRVDB002\n");
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001"}) EXPECT_EQ(Exists(db), 1) << db;
  {
    std::ofstream add(root_ / "settings/convert.journal", std::ios::app);
    add << "KKVR25SRVDB009\n";
  }
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 0) << db;
  EXPECT_FALSE(Journal());
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 0);
  // Run again, whole.
  ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
  EXPECT_FALSE(Journal());
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  EXPECT_EQ(wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT").size(), 2u);
  for (int n : {1, 2}) {
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    EXPECT_EQ(wmtest::TableRows<StBUMNINFO>(data_->GetConnection(1), "BUMNT").size(), bumnt_[n].size()) << n;
    const auto sdbk = wmtest::TableRows<StSDBKINFO>(data_->GetConnection(1), "SDBKT");
    ASSERT_EQ(sdbk.size(), 1u);
    EXPECT_EQ(sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
  }
  EXPECT_EQ(SourceFiles(), before);
}

// The oldest payroll generation registered with its management database:
// the clerk is told it is not converted, nothing is asked or made, and the
// start goes on as a new one (1).
TEST_F(ConvInstall, OldestGenerationIsToldAndNotConverted) {
  {
    IZAMDatabasePtr master = wmtest::OldSourceMaster(kInstallOld);
    IZAMDatabasePtr m = wmtest::OldSourceDatabase(master, root_, kInstallOld, "KWENMNGDB");
    m->Execute("CREATE TABLE KKDKT (KKDKT_No INT)");
    m->raw_Close();
    master->raw_Close();
  }
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Corvel\\Registration", "(local)\\KVR20");
  const std::map<std::string, std::string> before = SourceFiles();
  const size_t boxes = drv_.MessageBoxes().size();
  EXPECT_EQ(Run([] {}), 1);
  EXPECT_EQ(drv_.PendingSteps(), 1u) << "no dialog was shown";
  drv_.OnIdle([] {});
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  EXPECT_NE(drv_.MessageBoxes().back().text.find("コンバートできません"), std::string::npos);
  EXPECT_EQ(Exists("KKVR25MNGDB"), 0);
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before);
}
