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

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "db/instance.h"
#include "wm_testserver.h"
#include "ClConvDetect.h"
#include "ClDataAcr.h"
#include "CoreSettings.h"
#include "ClDataConvert.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClPreConvert.h"
#include "ConvFixture.h"
#include "ConvInstallFixture.h"
#include "ConvQelInstallFixture.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "print/PrnMgr.h"
#include "reader/KindCatalogue.h"
#include "win/codepage.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "win/profile.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_tablerows.h"

namespace {

constexpr const char* kInstallOld = convtest::kVersion20Instance;
constexpr const char* kInstallPassword = "pw-Fix-7731";
// What the completion message adds for companies whose source kept no
// tax office.
constexpr const char* kNoTaxOffice = "税務署が登録されていません。会社情報で税務署を設定して下さい。";
// The completion message's further lines: what the clerk must check, by
// company, in the order of the companies.
std::string ConvNotes(const std::vector<std::pair<std::string, std::string>>& notes) {
  std::string all = "\r\n\r\n次の設定を確認して下さい。";
  for (const auto& [company, text] : notes) all += "\r\n・" + company + "：" + text;
  return all;
}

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
      wmtest::OldSourceDrop(convtest::kPersonnelInstance);
      wmtest::OldSourceDrop("KWEN");
      if (!install_.instance.empty() && install_.instance != kInstallOld) wmtest::OldSourceDrop(install_.instance);
      if (!merged_.empty()) wmtest::OldSourceDrop(merged_);
      wmtest::DropTestDatabases();
    }
    ClMsgMgr::Release();
  }
  static std::string Detail() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  // The older installation (testdata/wm_oldinstall.h); `brokenSecond`
  // leaves BUMNT out of the second company.
  void Installation(bool brokenSecond = false, int version = 20, int catalogued = 2, bool payCounter = true) {
    wmtest::OlderInstallSpec spec;
    spec.version = version, spec.password = kInstallPassword, spec.brokenSecond = brokenSecond;
    spec.catalogued = catalogued, spec.payCounter = payCounter;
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
  // The three companies of the merged installation as written: the
  // paired one holds employees 1-3 once each (3 with the personnel
  // product's address), each payroll employee its year of pay, the
  // catalogue names each by its merged company row.
  void MergedCompaniesAsWritten() {
    const std::vector<std::vector<std::pair<int32_t, std::string>>> employees = {
        {{1, "給与一郎"}, {2, "給与二郎"}, {3, "人事三郎"}}, {{1, "給与一郎"}}, {{3, "人事三郎"}}};
    const std::vector<std::string> companies = {"給与一株式会社", "給与二株式会社", "人事三株式会社"};
    for (int n : {1, 2, 3}) {
      SCOPED_TRACE(n);
      ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
      std::vector<std::pair<int32_t, std::string>> seen;
      for (const StSHEDINFO& e : wmtest::TableRows<StSHEDINFO>(data_->GetConnection(1), "SHEDT", " ORDER BY SHEDT_ShainID")) {
        seen.emplace_back(+e.ShainID, wp::Cp932ToUtf8(e.Name));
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
        months[+h.ShainID].push_back(+h.PayYM);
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
  // The merged companies' bonus, year-end and attendance rows, as the
  // importers carry them from what the installation writes: company 1
  // pairs payroll employees 1 and 2 with personnel employees 2 and 3
  // (labour-management product, 20000), company 2 is payroll employee 1,
  // company 3 personnel employee 3 (attendance-and-personnel product,
  // 10000).
  void MergedResultsAsWritten() {
    struct Counts {
      size_t bhed, bskj, ndat, skin, sknt, sdut;
      bool operator==(const Counts&) const = default;
    };
    // Bonuses: two a payroll employee, each with its one item. Year-end:
    // each payroll employee's row of 2025, and one generated row for each
    // personnel-only employee (employee 3) for every year from the
    // introduction year to the processing year: company 1 2025 and 2026
    // (processing month 202601, introduction the lesser of the payroll
    // product's 202501 and January of the personnel product's 2026), so
    // two; company 3 2026 alone (the least of the personnel product's
    // months, 202604, and January 2026). Attendance: two days and one
    // month's total a personnel employee; the duty times only from the
    // labour-management product (version 20000), none from company 3's
    // 10000.
    const Counts want[] = {{4, 4, 2 + 2, 4, 2, 2}, {2, 2, 1, 0, 0, 0}, {0, 0, 1, 2, 1, 0}};
    for (int n : {1, 2, 3}) {
      SCOPED_TRACE(n);
      ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
      IZAMDatabase* c = data_->GetConnection(1);
      const auto bhed = wmtest::TableRows<StBHEDINFO>(c, "BHEDT", " ORDER BY BHEDT_ShainID, BHEDT_ShoriYearCount");
      const auto bskj = wmtest::TableRows<StBSKJINFO>(c, "BSKJT", " ORDER BY BSKJT_ShainId, BSKJT_ShoriYearCount");
      const auto ndat = wmtest::TableRows<StNDATINFO>(c, "NDATT", " ORDER BY NDATT_ShainID, NDATT_NenchoYY");
      const auto skin = wmtest::TableRows<StSKININFO>(c, "SKINT", " ORDER BY SKINT_ShainID, SKINT_KinYMD");
      const auto sknt = wmtest::TableRows<StSKNTINFO>(c, "SKNTT", " ORDER BY SKNTT_ShainID");
      const auto sdut = wmtest::TableRows<StSDUTINFO>(c, "SDUTT", " ORDER BY SDUTT_ShainID");
      EXPECT_EQ((Counts{bhed.size(), bskj.size(), ndat.size(), skin.size(), sknt.size(), sdut.size()}), want[n - 1]);
      constexpr int64_t kYen = 10000;
      if (n == 1 && bhed.size() == 4 && bskj.size() == 4 && ndat.size() == 4 && skin.size() == 4 && sknt.size() == 2) {
        // Employee 2's second bonus: 2 × 100,000 + 2 × 10,000 = 220,000
        // yen, in pay group 1 (the older row's third column), no department.
        EXPECT_EQ(std::make_tuple(+bhed[3].ShainID, +bhed[3].ShoriYearCount, +bhed[3].BonusKin, +bhed[3].GroupID,
                                  +bhed[3].BumonID),
                  std::make_tuple(2, 202502, 220000 * kYen, 1, 0));
        // Employee 1's first bonus item: 110,000 yen under 賞与 (B001).
        EXPECT_EQ(std::make_tuple(+bskj[0].ShainId, +bskj[0].ShoriYearCount, std::string(bskj[0].ItemId),
                                  std::string(bskj[0].ItemName), +bskj[0].Amount),
                  std::make_tuple(1, 202501, std::string("B001"), std::string("賞与"), 110000 * kYen));
        // 2025: taxable pay of the first month 210,000 and 220,000 yen;
        // employee 1's national pension premium 16,980 yen from its second
        // row (read for a payroll source from 20000 on; 150110 here),
        // employee 2 without one. Employee 3's generated rows of 2025 and
        // 2026 carry no amounts, and their marks follow the withholding
        // table of its register (1: both 1, 2: both 0, otherwise 0).
        EXPECT_EQ(std::make_tuple(+ndat[0].ShainID, +ndat[0].NenchoYY, +ndat[0].PayKinTaxation1, +ndat[0].KokuminNenkinHoken),
                  std::make_tuple(1, 2025, 210000 * kYen, 16980 * kYen));
        EXPECT_EQ(std::make_tuple(+ndat[1].ShainID, +ndat[1].NenchoYY, +ndat[1].PayKinTaxation1, +ndat[1].KokuminNenkinHoken),
                  std::make_tuple(2, 2025, 220000 * kYen, int64_t{0}));
        StSHEDINFO third{};
        third.ShainID = 3;
        ASSERT_GT(ClTblAcr::Instance()->SearchShedInfo(&third), 0);
        const int32_t mark = third.ZeihyoType == 1 ? 1 : 0;
        for (size_t i : {2u, 3u})
          EXPECT_EQ(std::make_tuple(+ndat[i].ShainID, +ndat[i].NenchoYY, +ndat[i].PayKinTaxation1,
                                    +ndat[i].ShinkokushoTeishutsuYN, +ndat[i].NenchoType),
                    std::make_tuple(3, 2023 + int32_t(i), int64_t{0}, mark, mark));
        // Employee 2's first day: 9:00 to 18:00 (540 and 1,080 minutes), 480
        // minutes worked; the columns the older day lacks are copied as 0,
        // then set by the 6.00.00 layout step: paid-holiday and
        // substitution time -1 (none taken by the hour), input type 0.
        EXPECT_EQ(std::make_tuple(+skin[0].ShainID, +skin[0].KinYMD, +skin[0].GotoTime, +skin[0].LeaveTime, +skin[0].WorkTime,
                                  +skin[0].PaidHolidayTime, +skin[0].SubstitutionHolidayTime, +skin[0].InputType),
                  std::make_tuple(2, 46113.0, 540, 1080, 480, -1, -1, 0));
        EXPECT_EQ(+skin[3].ShainID, 3);
        EXPECT_EQ(+skin[3].KinYMD, 46114.0);
        // April 2026's total: 20 days, 9,600 minutes (20 × 480); its
        // paid-holiday time, which the older total lacks, 0 (the same step).
        EXPECT_EQ(std::make_tuple(+sknt[1].ShainID, +sknt[1].KinYM, +sknt[1].WorkdayCount, +sknt[1].WorkTime,
                                  +sknt[1].PaidHolidayTime),
                  std::make_tuple(3, 202604, 20, 9600, 0));
      }
      if (n == 3 && skin.size() == 2)
        EXPECT_EQ(std::make_tuple(+skin[1].ShainID, +skin[1].KinYMD, +skin[1].WorkTime), std::make_tuple(3, 46114.0, 480));
      ASSERT_EQ(data_->ChangeDB(n, -1), 0);
    }
  }
  // The open company's payslip stocks KF230-KF232 each have a layout for
  // pay in every pay group and for bonus, listing items, as a new
  // company's.
  void SlipLayoutsOfTheNewStocks() {
    IZAMDatabase* srv = data_->GetConnection(1);
    std::vector<std::pair<int32_t, int32_t>> keys = {{2, 0}};
    for (const StPCNTINFO& c : wmtest::TableRows<StPCNTINFO>(srv, "PCNTT")) keys.emplace_back(1, +c.GroupId);
    for (const char* stock : {"KF230", "KF231", "KF232"})
      for (const auto& [kind, group] : keys) {
        const auto l = wmtest::TableRows<StMLAYINFO>(srv, "MLAYT",
                                                     " WHERE MLAYT_PayBonusType = " + std::to_string(kind) +
                                                         " AND MLAYT_GroupId = " + std::to_string(group) +
                                                         " AND MLAYT_MeisaiName = '" + stock + "'");
        ASSERT_EQ(l.size(), 1u) << stock << " " << kind << "/" << group;
        EXPECT_NE(std::string(l[0].Shikyu1), "") << stock << " " << kind << "/" << group;
      }
  }
  // The open company's months agree: the current pay group's month is
  // the processing month, its calendar holds that year, and every month
  // holding pay rows lies within the period lists (first to latest).
  void PayPeriodAgrees(long wantMonth) {
    IZAMDatabase* srv = data_->GetConnection(1);
    const auto current = wmtest::TableRows<StPCNTINFO>(srv, "PCNTT", " WHERE PCNTT_SelectFlag = 1");
    ASSERT_EQ(current.size(), 1u) << "the current pay group";
    const auto nowd = wmtest::TableRows<StNOWDINFO>(srv, "NOWDT");
    ASSERT_EQ(nowd.size(), 1u);
    EXPECT_EQ(+current[0].CurrentPayYM, wantMonth);
    EXPECT_EQ(+nowd[0].PRNewYM, wantMonth);
    EXPECT_EQ(wmtest::TableRows<StPCLDINFO>(srv, "PCLDT",
                                            " WHERE PCLDT_GroupId = " + std::to_string(+current[0].GroupId) +
                                                " AND PCLDT_CurrentPayYear = " + std::to_string(wantMonth / 100))
                  .size(),
              1u);
    const auto pay = wmtest::TableRows<StPHEDINFO>(srv, "PHEDT");
    EXPECT_FALSE(pay.empty());
    for (const StPHEDINFO& h : pay) {
      EXPECT_GE(+h.PayYM, nowd[0].StandardYM) << h.ShainID;
      EXPECT_LE(+h.PayYM, nowd[0].PRNewYM) << h.ShainID;
    }
  }
  bool Journal() const { return std::filesystem::exists(root_ / "settings/convert.journal"); }
  // After a killed child: its connections are gone with it, this process
  // connects anew.
  void ConnectAnew() {
    data_->AttachObjects(nullptr, nullptr, nullptr);
    data_->SetSysDBObject(nullptr);
    sys_.Close();
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    data_->SetSysDBObject(&sys_);
    data_->AttachObjects(&sys_, &mng_, &srv_);
  }
  // The facade as the first start runs it, the confirmation answered.
  long Run(std::function<void()> answer) {
    EXPECT_EQ(ClLogMgr::Instance()->Init(), 0);
    ClDataConvert facade;
    drv_.OnIdle(std::move(answer));
    const long r = facade.ExecDataConvert(0, 0, nullptr);
    zam_ = facade.GetZamSchemaVer();
    return r;
  }
  // A conversion whose second company cannot be read (the table `table`
  // named): every database made is dropped, the journal goes, the source
  // is as it was and the marks are released.
  void FailsAtTheSecondCompany(const char* table, const std::function<std::map<std::string, std::string>()>& files) {
    const std::map<std::string, std::string> before = files();
    EXPECT_EQ(Run([&] { drv_.Key(VK_F12); }), -10100);
    EXPECT_NE(Detail().find(table), std::string::npos) << Detail();
    for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 0) << db;
    EXPECT_FALSE(Journal());
    EXPECT_EQ(files(), before);
    ClDataConvertProc proc;
    ClConvDetect detect(&proc);
    EXPECT_EQ(detect.CheckRunningProducts(), 0);
  }
  void NoPasswordInAnyLog() {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
      if (!e.is_regular_file() || e.path().string().find("log") == std::string::npos) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(text.find(kInstallPassword), std::string::npos) << e.path();
    }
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
  // Each box with whether the journal was still there while it showed:
  // the program ended then would have the next start drop what it names.
  static std::vector<std::pair<std::string, bool>> boxes;
  boxes.clear();
  static std::filesystem::path journal;
  journal = root_ / "settings/convert.journal";
  WmSetMessageBoxHook(
      [](HWND, LPCSTR text, LPCSTR, UINT type, void*) {
        boxes.emplace_back(text ? text : "", std::filesystem::exists(journal));
        return WmDefaultMessageBoxButton(type);
      },
      nullptr);
  const long r = Run([&] {
    HWND d = ::GetActiveWindow();
    caption = WmTestDriver::Text(::GetDlgItem(d, 24047));
    drv_.Key(VK_F12);
  });
  WmSetMessageBoxHook(nullptr, nullptr);
  ASSERT_EQ(r, 0) << Detail();
  EXPECT_EQ(caption, "Wagemont２０で使用されているデータをコンバートします。");
  EXPECT_EQ(zam_, 150000);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().first, "データコンバートが完了しました。");
  EXPECT_FALSE(boxes.back().second) << "finished before the done message";
  EXPECT_FALSE(Journal());
  EXPECT_EQ(SourceFiles(), before) << "the source is only read";
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 1) << db;
  EXPECT_EQ(Exists("KKVR25SRVDB003"), 0);

  // The catalogue, its files and numbering, and the users renumbered.
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  IZAMDatabase* mng = data_->GetConnection(0);
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(mng, "KDBKT", " ORDER BY KDBKT_CompanyId");
  ASSERT_EQ(kdbk.size(), 2u);
  EXPECT_EQ(+kdbk[1].CompanyId, 2);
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
  EXPECT_EQ(+kkdk[0].LastDBNo, 2);
  EXPECT_EQ(+kkdk[0].SchemaVersion, ClEnvMgr::kMngSchema);
  const auto users = wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " ORDER BY KRYST_UserId");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_STREQ(users[0].UserId, "ADMIN");
  EXPECT_EQ(+users[0].CurrentKaisyaNo, 2);
  EXPECT_EQ(_CSysUser::CheckPassword(&users[0], kInstallPassword), 1) << "the converted user logs in";
  EXPECT_STREQ(users[1].UserId, "o'neil");
  EXPECT_EQ(+users[1].CurrentKaisyaNo, -1);

  // Each company: this build's data version, its rows as the older ones.
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    IZAMDatabase* srv = data_->GetConnection(1);
    const auto sdbk = wmtest::TableRows<StSDBKINFO>(srv, "SDBKT");
    ASSERT_EQ(sdbk.size(), 1u);
    EXPECT_EQ(+sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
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
  NoPasswordInAnyLog();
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
    EXPECT_EQ(+sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
    const auto dlgi = wmtest::TableRows<StDLGIINFO>(srv, "DLGIT", " WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1");
    ASSERT_EQ(dlgi.size(), 1u);
    EXPECT_STREQ(dlgi[0].SaveData, "190000");
  }
  data_->ChangeDB(-1, -1);
  EXPECT_NE(LogText().find(wp::Cp932ToUtf8("\t給\tV24.00.00\tV19.00.00\n")), std::string::npos) << LogText();
}

// Versions 9, 10, 11, 19 and 24 (schema 40000, 50000, 60000, 140000, 190000; the
// ones before 20 without 令和 in their era table) converted at first
// start: the era table is this program's (平成 kept as it stood, 令和
// added after it), and every date of every employee reads back as the
// source held it, in the era the source's table gives it (the dates are
// of 2000 on: 平成 and 令和).
namespace {
class ConvInstallVersion : public ConvInstall {
 protected:
  void KeepsTheEmployeesDates(int version, bool payCounter = true);
};
}  // namespace

void ConvInstallVersion::KeepsTheEmployeesDates(int version, bool payCounter) {
  using Era = std::tuple<int32_t, std::string, double>;
  const std::vector<Era> eras = {{1, "明治", -11435.0}, {2, "大正", 4595.0}, {3, "昭和", 9856.0},
                                 {4, "平成", 32516.0},  {5, "令和", 43586.0}};
  auto eraOf = [](const std::vector<Era>& table, double date) {
    std::string name;
    for (const auto& [no, n, from] : table)
      if (from <= date) name = n;
    return name;
  };
  {
    Installation(false, version, 2, payCounter);
    ASSERT_FALSE(HasFatalFailure());
    // As the program does before its first start's conversion.
    ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0) << Detail();
    ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
    EXPECT_EQ(zam_, (version - 5) * 10000);
    // What the clerk is told to check: a pay counter made where the source
    // had none; the typed tax office a version before 11 kept by number
    // alone.
    std::vector<std::pair<std::string, std::string>> notes;
    for (int n : {1, 2}) {
      if (!payCounter)
        notes.emplace_back(wmtest::OlderInstallCompanyName(n),
                           "給与カウンターがないため、支給グループ「標準グループ」（締日20日・支給日25日、給与処理月2025年1月）を"
                           "作成しました。締日と支給日を確認して下さい。");
      if (n == 2 && version < 11)
        notes.emplace_back(wmtest::OlderInstallCompanyName(n),
                           "税務署番号" + wmtest::OlderInstallTaxOffice(n).first +
                               "の税務署名が登録されていません。会社情報で税務署を設定して下さい。");
    }
    ASSERT_FALSE(drv_.MessageBoxes().empty());
    EXPECT_EQ(drv_.MessageBoxes().back().text, "データコンバートが完了しました。" + (notes.empty() ? "" : ConvNotes(notes)));
    ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
    std::vector<Era> converted;
    for (const StKGENINFO& e : wmtest::TableRows<StKGENINFO>(data_->GetConnection(0), "KGENT", " ORDER BY KGENT_GengoNo"))
      converted.emplace_back(+e.GengoNo, e.GengoName, +e.KaishiDate);
    EXPECT_EQ(converted, eras);
    // Every print id of the converted menu has its report settings where the
    // form indexes were checked against them, its index within its forms.
    if (version < 11) {
      CString deck;
      ClFileMgr::Instance()->GetExePath(deck);
      ClFileMgr::AddBackSlash(deck);
      deck += "FormDeck.ini";
      std::set<std::string> ids;
      for (const StKMNKINFO& m : wmtest::TableRows<StKMNKINFO>(data_->GetConnection(0), "KMNKT", " WHERE KMNKT_PrintID <> ''")) {
        ids.insert(m.PrintID);
        EXPECT_LT(+m.Value20, static_cast<int32_t>(GetPrivateProfileInt(m.PrintID, "NUM", 0, deck))) << m.PrintID;
      }
      for (const char* id : {"A021", "A022", "A120", "A081", "A023", "PC02", "PC06", "PC08", "A024"})
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
    const wmtest::OldLayout layout = convtest::LayoutOf(install_.kinds.at("SHEDT").c_str());
    const std::vector<std::string> names = wmtest::OldColumnNames(layout);
    const dacr::TableDef* shed = dacr::FindTable("SHEDT");
    for (int n : {1, 2}) {
      SCOPED_TRACE(n);
      ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
      // The employees by their number, old and new.
      std::map<int32_t, std::string> now;
      for (const std::string& row : InstallTableRows(data_->GetConnection(1), "SHEDT")) {
        StSHEDINFO e{};
        std::memcpy(&e, row.data(), std::min(row.size(), sizeof e));
        now[+e.ShainID] = row;
      }
      const std::vector<std::string>& was = install_.rows[n]["SHEDT"];
      ASSERT_EQ(now.size(), was.size());
      size_t id = 0;
      while (id < names.size() && names[id] != "SHEDT_ShainID") ++id;
      ASSERT_LT(id, names.size());
      size_t dates = 0;
      for (const std::string& old : was) {
        int32_t shain = 0;
        std::memcpy(&shain, &old[layout.bind[id].offset], 4);
        ASSERT_EQ(now.count(shain), 1u) << shain;
        const std::string& row = now[shain];
        for (size_t c = 0; c < layout.bind.size(); ++c) {
          if (layout.bind[c].type != DBTYPE_DATE) continue;
          double then = 0, got = -1;
          std::memcpy(&then, &old[layout.bind[c].offset], 8);
          // The same column of the current row, by name.
          for (size_t k = 0; k < shed->columnCount; ++k)
            if (names[c] == std::string("SHEDT_") + shed->columns[k].name)
              std::memcpy(&got, &row[shed->bind[k].offset], 8);
          EXPECT_EQ(got, then) << names[c] << " of employee " << shain;
          EXPECT_EQ(eraOf(converted, got), eraOf(eras, then)) << names[c] << " of employee " << shain;
          ++dates;
        }
      }
      EXPECT_GT(dates, 3u);
      // The older company's tax office: the one the list holds named by the
      // list, the typed one as it was kept (its number alone before 11).
      const auto comp = wmtest::TableRows<StCOMPINFO>(data_->GetConnection(1), "COMPT");
      ASSERT_EQ(comp.size(), 1u);
      const auto [officeNo, office] = wmtest::OlderInstallTaxOffice(n);
      EXPECT_EQ(std::string(comp[0].GensenOfficeNo), officeNo);
      EXPECT_EQ(wp::Cp932ToUtf8(comp[0].ZeimusyoName), wp::Cp932ToUtf8(n == 1 || version >= 11 ? office.c_str() : ""));
      // The months of its year of pay (2024) offered, at January 2025.
      ASSERT_NO_FATAL_FAILURE(PayPeriodAgrees(202501));
      ASSERT_NO_FATAL_FAILURE(SlipLayoutsOfTheNewStocks());
      ASSERT_EQ(data_->ChangeDB(n, -1), 0);
    }
  }
}

// Versions 9 and 10 (schema 40000, 50000) check the menu's form indexes
// against the report settings, which the program has installed by then;
// the print ids the steps write into the menu, which have no report here
// (A021, A022 before the check), carry one form each.
TEST_F(ConvInstallVersion, NineKeepsTheEmployeesDates) { KeepsTheEmployeesDates(9); }
TEST_F(ConvInstallVersion, TenKeepsTheEmployeesDates) { KeepsTheEmployeesDates(10); }
TEST_F(ConvInstallVersion, ElevenKeepsTheEmployeesDates) { KeepsTheEmployeesDates(11); }
TEST_F(ConvInstallVersion, NineteenKeepsTheEmployeesDates) { KeepsTheEmployeesDates(19); }
TEST_F(ConvInstallVersion, TwentyFourKeepsTheEmployeesDates) { KeepsTheEmployeesDates(24); }
// A source that kept no pay counter gets the standard group's at its
// processing month, and the clerk is told to check its days.
TEST_F(ConvInstallVersion, TenWithoutAPayCounterGetsTheStandardGroups) { KeepsTheEmployeesDates(10, false); }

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
  MergedCompaniesAsWritten();
  MergedResultsAsWritten();
}

// The same installation through the first start's conversion: 24000
// answered with F12, the personnel-only company's closing days (24006)
// with F12; the three companies as above, the users of both products
// once each with their rights (the personnel administrator the payroll
// side lacks left out, the shared id given the personnel company it lacked)
// and the sources only read.
TEST_F(ConvInstall, BothProductsThroughTheFirstStartsConversion) {
  const wmtest::MergedInstall install = convtest::WriteMergedInstallation(root_, &sys_);
  merged_ = install.instance;
  ASSERT_FALSE(HasFatalFailure());
  const auto files = [&] { return wmtest::OldSourceFiles({root_ / "drives/c" / install.instance}); };
  const std::map<std::string, std::string> before = files();
  ASSERT_FALSE(before.empty());
  std::string title;
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  const long r = Run([&] {
    title = WmTestDriver::Text(::GetActiveWindow());
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(r, 0) << Detail();
  EXPECT_EQ(title, "データコンバート - 会社名：人事三") << "only the personnel-only company is asked, by its catalogue name";
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  // No source held a tax office: the clerk is told which companies lack one.
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            "データコンバートが完了しました。\r\n給与規定や社員情報を確認して下さい。" +
                ConvNotes({{"給与一", kNoTaxOffice}, {"給与二", kNoTaxOffice}, {"人事三", kNoTaxOffice}}));
  EXPECT_FALSE(Journal());
  EXPECT_EQ(files(), before) << "the sources are only read";
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  MergedCompaniesAsWritten();
  MergedResultsAsWritten();
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    ASSERT_NO_FATAL_FAILURE(SlipLayoutsOfTheNewStocks());
    if (n != 3) ASSERT_NO_FATAL_FAILURE(PayPeriodAgrees(202601));
    ASSERT_EQ(data_->ChangeDB(n, -1), 0);
  }
  IZAMDatabase* mng = data_->GetConnection(0);
  std::map<std::string, std::pair<int32_t, int32_t>> users;
  for (const StKRYSINFO& u : wmtest::TableRows<StKRYSINFO>(mng, "KRYST")) {
    users[u.UserId] = {+u.KanrisyaKengen, +u.CurrentKaisyaNo};
    EXPECT_EQ(_CSysUser::CheckPassword(&u, ""), 1) << u.UserId << " logs in";
  }
  const std::map<std::string, std::pair<int32_t, int32_t>> wantUsers = {
      {"ADMIN", {255, 1}}, {"qclerk", {0, 1}}, {"shared", {0, 3}}};
  EXPECT_EQ(users, wantUsers);
  EXPECT_EQ(wmtest::TableRows<StKRWSINFO>(mng, "KRWST", " WHERE KRWST_FunctionCode = 1100").size(), 3u);
  data_->ChangeDB(-1, -1);
  // One record per company in the list's order, each with the versions
  // of its sources (the payroll management database's 30000 is 8.00.00):
  // both products (32001), the payroll one alone, the personnel one alone.
  const std::string log = LogText();
  size_t at = 0;
  for (const char* row : {"\t12110\t32001\t5\t0\t0\t0\tV8.00.00\tV3.00.00\t労\tV8.00.00\tV2.00.00\n",
                          "\t12110\t32000\t5\t0\t0\t0\t給\tV8.00.00\tV3.00.00\n",
                          "\t12110\t32000\t5\t0\t0\t0\t労\tV8.00.00\tV2.00.00\n"}) {
    at = log.find(wp::Cp932ToUtf8(row), at);
    ASSERT_NE(at, std::string::npos) << wp::Cp932ToUtf8(row) << log;
  }
}

// Each merged company opened as the frame opens it shows a pay period:
// the counters' current group at its month, a pay day of that month in
// the group's calendar, the latest pay month, and every employee's latest
// pay day in it: the payroll companies at January 2026, the month after
// the year they paid (NOWPP's and the payroll counter's month, one
// month), the personnel-only company at April, the month of its product.
// The months that hold pay rows lie within the period lists, from the
// first pay month to the latest.
TEST_F(ConvInstall, MergedCompaniesOpenOnTheirPayPeriod) {
  const wmtest::MergedInstall install = convtest::WriteMergedInstallation(root_, &sys_);
  merged_ = install.instance;
  ASSERT_FALSE(HasFatalFailure());
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const long want = n == 3 ? 202604 : 202601;
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    g->SetCompany(n, "");
    ASSERT_EQ(g->Refresh(), 0) << Detail();
    IZAMDatabase* srv = data_->GetConnection(1);
    const auto current = wmtest::TableRows<StPCNTINFO>(srv, "PCNTT", " WHERE PCNTT_SelectFlag = 1");
    ASSERT_EQ(current.size(), 1u) << "the current pay group";
    const long group = current[0].GroupId, month = current[0].CurrentPayYM;
    EXPECT_EQ(month, want);
    StPCLDINFO cal{};
    long rows = 0;
    ASSERT_EQ(g->GetPcldInfo(&cal, group, month / 100, &rows), 0) << Detail();
    ASSERT_EQ(rows, 1) << "the group's calendar of 2026";
    EXPECT_EQ(ClGyomuMgr::CalendarPayDay(cal, month % 100) / 100, month) << "a pay day in the month";
    long latest = 0, first = 0;
    ASSERT_EQ(g->GetNowYM(&latest, &first), 0);
    EXPECT_EQ(latest, want);
    for (const StSHEDINFO& e : wmtest::TableRows<StSHEDINFO>(srv, "SHEDT")) {
      long payDay = 0;
      EXPECT_EQ(ClZeitai22Proc().GetShainLatestPayday(e.GroupID, &payDay), 0) << e.ShainID << " " << Detail();
      EXPECT_EQ(payDay / 100, want) << e.ShainID;
    }
    for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(srv, "PHEDT")) {
      EXPECT_GE(+h.PayYM, first) << h.ShainID;
      EXPECT_LE(+h.PayYM, latest) << h.ShainID;
    }
    g->SetCompany(-1, nullptr);
    ASSERT_EQ(data_->ChangeDB(n, -1), 0);
  }
  // The processing months by column, as the program's own new company
  // holds them (its maker, ClInitiator::CreateCompany): the first pay month
  // every period list starts from, no flag, the introduction year as a
  // year, then the current and newest pay month and the time card's two
  // (the personnel product's month where it is a source); the three
  // further numbers 0. The payroll companies introduced January 2025 (the
  // earliest month of their sources), the personnel-only one January 2026.
  // The dates are left out.
  const std::vector<int32_t> months[] = {{202501, 0, 2025, 202601, 202601, 202604, 202604, 0, 0, 0},
                                         {202501, 0, 2025, 202601, 202601, 202601, 202601, 0, 0, 0},
                                         {202601, 0, 2026, 202604, 202604, 202604, 202604, 0, 0, 0}};
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    const auto nowd = wmtest::TableRows<StNOWDINFO>(data_->GetConnection(1), "NOWDT");
    ASSERT_EQ(nowd.size(), 1u);
    const StNOWDINFO& m = nowd[0];
    EXPECT_EQ((std::vector<int32_t>{m.StandardYM, m.StandardYMYN, m.DonyuYY, m.PRNowYM, m.PRNewYM, m.TCNowYM,
                                    m.TCNewYM, m.Value1, m.Value2, m.Value3}),
              months[n - 1]);
    g->SetCompany(n, "");
    ASSERT_EQ(g->Refresh(), 0) << Detail();
    long latest = 0, first = 0;
    ASSERT_EQ(g->GetNowYM(&latest, &first), 0);
    EXPECT_EQ(first, months[n - 1][0]) << "the first month of the period lists";
    g->SetCompany(-1, nullptr);
    ASSERT_EQ(data_->ChangeDB(n, -1), 0);
  }
}

// The personnel-only company converted with its pay in the next month
// (翌月の支給日として扱う) by the pay day (支給日に合わせる), closing on the
// 20th and paying on the 25th: April's pay is the one paid on 25 April for
// the month closed on 20 March. The stored calendar and counter hold the
// dates 24006 showed for April.
TEST_F(ConvInstall, PersonnelCompanyKeepsTheDatesTheClosingDayDialogShowed) {
  const wmtest::MergedInstall install = convtest::WriteMergedInstallation(root_, &sys_);
  merged_ = install.instance;
  ASSERT_FALSE(HasFatalFailure());
  std::string shownClose, shownPay;
  auto field = [](int id) { return WmTestDriver::Text(::GetDlgItem(::GetActiveWindow(), id)); };
  drv_.OnIdle([&] { drv_.Key(VK_F12); });  // 24000
  drv_.OnIdle([&] {                        // 24006: to the pay-month column
    drv_.Key(VK_RIGHT);
    drv_.Key(VK_RIGHT);
  });
  drv_.OnIdle([&] {  // 翌月の支給日として扱う, the list's second entry
    drv_.Key(VK_SPACE);
    drv_.Key(VK_HOME);
    drv_.Key(VK_DOWN);
    drv_.Key(VK_RETURN);
  });
  ASSERT_EQ(Run([&] {
              shownClose = field(24024), shownPay = field(24037);  // April
              drv_.Key(VK_F12);
            }),
            0)
      << Detail();
  EXPECT_EQ(shownClose, "3/20");
  EXPECT_EQ(shownPay, "4/25");
  auto text = [](double d) {
    COleDateTime t(d);
    return std::to_string(t.GetMonth()) + "/" + std::to_string(t.GetDay());
  };
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  ASSERT_EQ(data_->ChangeDB(-1, 3), 0) << Detail();
  IZAMDatabase* srv = data_->GetConnection(1);
  const auto cal = wmtest::TableRows<StPCLDINFO>(srv, "PCLDT", " WHERE PCLDT_CurrentPayYear = 2026");
  ASSERT_EQ(cal.size(), 1u);
  EXPECT_EQ(text(cal[0].CloseDate4), shownClose);
  EXPECT_EQ(text(cal[0].PayDate4), shownPay);
  const auto cnt = wmtest::TableRows<StPCNTINFO>(srv, "PCNTT");
  ASSERT_EQ(cnt.size(), 1u);
  EXPECT_EQ(+cnt[0].CurrentPayYM, 202604);
  EXPECT_EQ(text(cnt[0].CurrentCloseDate), shownClose);
  EXPECT_EQ(text(cnt[0].CurrentPayDate), shownPay);
  EXPECT_EQ(std::make_tuple(+cnt[0].CloseDay, +cnt[0].PayDay, +cnt[0].NextMonthPayFlag), std::make_tuple(20, 25, 1));
  ASSERT_EQ(data_->ChangeDB(3, -1), 0);
}

TEST_F(ConvInstall, FailureAtTheSecondCompanyLeavesNothingMade) {
  Installation(true);
  FailsAtTheSecondCompany("BUMNT", [&] { return SourceFiles(); });
}

// A conversion failing on a data root that already holds a company
// database of a name it would make: that database is neither made over
// nor dropped with what the conversion made; it is there afterwards, with
// its row, and opens.
TEST_F(ConvInstall, FailureKeepsTheDatabaseThatStoodBefore) {
  Installation();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->CreateMngDB(), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  _SDBINFO info{};
  data_->NewDBInfo(2, &info);
  ASSERT_EQ(data_->SrvDBMake(info.dataPath, info.logPath, 2), 0) << Detail();
  ASSERT_EQ(data_->ChangeDB(-1, 2), 0) << Detail();
  const std::string mark = "INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES ('before', " +
                           std::to_string(ClEnvMgr::kSrvSchema) + ")";
  ASSERT_GE(ClDataAcr().CallSQLWrite(1, mark.c_str(), 0), 0) << Detail();
  ASSERT_EQ(data_->ChangeDB(2, -1), 0);
  ASSERT_EQ(ClDataConvert().DropNewMngDB(), 0) << Detail();
  const long r = Run([&] { drv_.Key(VK_F12); });
  EXPECT_EQ(r, -10200);
  EXPECT_NE(Detail().find("KKVR25SRVDB002"), std::string::npos) << Detail();
  EXPECT_EQ(Exists("KKVR25MNGDB"), 0);
  EXPECT_EQ(Exists("KKVR25SRVDB001"), 0) << "what the conversion made goes";
  EXPECT_EQ(Exists("KKVR25SRVDB002"), 1) << "what stood before stays";
  EXPECT_FALSE(Journal());
  ASSERT_EQ(data_->CreateMngDB(), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  ASSERT_EQ(data_->ChangeDB(-1, 2), 0) << Detail();
  const auto sdbk = wmtest::TableRows<StSDBKINFO>(data_->GetConnection(1), "SDBKT");
  ASSERT_EQ(sdbk.size(), 1u);
  EXPECT_STREQ(sdbk[0].Text1, "before");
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
  EXPECT_EQ(+verZAM[1].SchemaVersion, 10101);
  EXPECT_EQ(+verZAM[1].ProductVersion, 50100);
  EXPECT_EQ(+verZAM[29].SchemaVersion, 140300);
  EXPECT_EQ(+verZAM[29].ProductVersion, 195000);
  EXPECT_EQ(+verZAM[kVerZamCount - 1].SchemaVersion, 200100);
  for (int i = 1; i < kVerZamCount; ++i) EXPECT_LT(+verZAM[i - 1].SchemaVersion, +verZAM[i].SchemaVersion) << i;
  EXPECT_EQ(+verQEL[0].ProductVersion, 70000);
  EXPECT_EQ(+verQEL[1].SchemaVersion, 20000);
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
  close(ready[1]);  // a child that dies early ends the read at once
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  EXPECT_EQ(x, 'y');
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(st));
  ASSERT_NO_FATAL_FAILURE(ConnectAnew());
  EXPECT_EQ(SourceFiles(), before) << "the source is only read";
  std::string journal;  // each database with the files it will have
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"})
    journal += std::string(db) + "\nfile\tC:\\data\\" + db + ".mdf\nfile\tC:\\data\\" + db + ".ldf\n";
  EXPECT_EQ(InstallJournalText(root_), journal);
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
    EXPECT_EQ(+sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
  }
  EXPECT_EQ(SourceFiles(), before);
}

// Killed as the second company's data file is copied, before its database
// is on the engine: the next start removes that file (the journal named it
// before it was made), and a run after it converts whole, where the file
// left behind used to refuse every conversion after.
TEST_F(ConvInstall, KilledAsACompanysFileIsMadeTheNextStartRemovesTheFile) {
  Installation();
  const pid_t pid = fork();
  if (pid == 0) {
    corehook::Point = [](const char* name) {
      static int copied = 0;
      if (std::strcmp(name, "company file copied") == 0 && ++copied == 2) _exit(0);
    };
    Run([&] { drv_.Key(VK_F12); });
    _exit(3);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the child died elsewhere: " << st;
  ASSERT_NO_FATAL_FAILURE(ConnectAnew());
  const std::filesystem::path left = root_ / "drives/c/data/KKVR25SRVDB002.mdf";
  ASSERT_TRUE(std::filesystem::exists(left)) << "the killed run had made the file";
  EXPECT_EQ(Exists("KKVR25SRVDB002"), 0);
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
  EXPECT_FALSE(std::filesystem::exists(left));
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001"}) EXPECT_EQ(Exists(db), 0) << db;
  EXPECT_FALSE(Journal());
  ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
  EXPECT_FALSE(Journal());
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  EXPECT_EQ(wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT").size(), 2u);
}

// Killed in the second company's writing (its log and shared memory beside
// its file, the conversion's journal naming it): the next start removes the
// unfinished databases with every file beside them, and a run after it,
// which makes the same files again, converts whole.
TEST_F(ConvInstall, KilledInAWriteTheNextStartRemovesTheDatabasesWithTheirLogs) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine's files";
  Installation();
  const pid_t pid = fork();
  if (pid == 0) {
    wpdb::SetWriteProbe([](const char* file) {
      static int writes = 0;
      if (std::strstr(file, "KKVR25SRVDB002.mdf-wal") && ++writes == 100) _exit(0);
    });
    Run([&] { drv_.Key(VK_F12); });
    _exit(3);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the child died elsewhere: " << st;
  const std::filesystem::path data = root_ / "drives/c/data";
  auto beside = [&] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      const std::string n = e.path().filename().string();
      for (const char* x : {"-journal", "-wal", "-shm"})
        if (n.size() > std::strlen(x) && n.compare(n.size() - std::strlen(x), std::string::npos, x) == 0)
          out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> left = beside();
  ASSERT_NE(std::find(left.begin(), left.end(), "KKVR25SRVDB002.mdf-wal"), left.end()) << "the kill left the log";
  ASSERT_TRUE(Journal());
  ASSERT_NO_FATAL_FAILURE(ConnectAnew());
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
  EXPECT_FALSE(Journal());
  EXPECT_EQ(beside(), std::vector<std::string>{});
  ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  EXPECT_EQ(wmtest::TableRows<StKDBKINFO>(data_->GetConnection(0), "KDBKT").size(), 2u);
  for (int n : {1, 2}) {
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    EXPECT_EQ(wmtest::TableRows<StBUMNINFO>(data_->GetConnection(1), "BUMNT").size(), bumnt_[n].size()) << n;
  }
}

namespace {
// The day of the month of a stored date.
int InstallDayOf(DATE d) {
  return COleDateTime(d).GetDay();
}
}  // namespace

// The personnel product's installation (two companies of the personnel
// side only): after the confirmation, the closing-day and pay-day dialog
// asks each company's settings (company 1 closes on the 15th); the users,
// their window state, the environment rows and the access codes go into
// the management database, each company is merged into its own database
// with its settings, the clerk is told to check the pay rules (32002), and
// the source is only read.
TEST_F(ConvInstall, PersonnelInstallationBecomesThisProgramsData) {
  const convtest::QelInstallRows old = convtest::WritePersonnelInstallation(root_, kInstallPassword, false);
  const auto files = [&] { return wmtest::OldSourceFiles({root_ / "drives/c" / convtest::kPersonnelInstance}); };
  const std::map<std::string, std::string> before = files();
  ASSERT_FALSE(before.empty());
  std::string caption, title;
  drv_.OnIdle([&] {
    caption = WmTestDriver::Text(::GetDlgItem(::GetActiveWindow(), 24047));
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    title = WmTestDriver::Text(::GetActiveWindow());
    // The list over the closing day of the first company: the 15th.
    drv_.Key(VK_SPACE);
    drv_.Key(VK_HOME);
    for (int i = 0; i < 14; ++i) drv_.Key(VK_DOWN);
    drv_.Key(VK_RETURN);
  });
  const long r = Run([&] { drv_.Key(VK_F12); });
  ASSERT_EQ(r, 0) << Detail();
  EXPECT_NE(caption.find("コンバートします"), std::string::npos) << caption;
  EXPECT_EQ(title, "データコンバート - 会社名：人事一株式会社");
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            "データコンバートが完了しました。\r\n給与規定や社員情報を確認して下さい。" +
                ConvNotes({{"人事一株式会社", kNoTaxOffice}, {"人事二株式会社", kNoTaxOffice}}));
  EXPECT_FALSE(Journal());
  EXPECT_EQ(files(), before) << "the source is only read";
  for (const char* db : {"KKVR25MNGDB", "KKVR25SRVDB001", "KKVR25SRVDB002"}) EXPECT_EQ(Exists(db), 1) << db;

  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  IZAMDatabase* mng = data_->GetConnection(0);
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(mng, "KDBKT", " ORDER BY KDBKT_CompanyId");
  ASSERT_EQ(kdbk.size(), 2u);
  for (int n : {1, 2}) {
    EXPECT_EQ(+kdbk[n - 1].CompanyId, n);
    EXPECT_STREQ(kdbk[n - 1].Text1, n == 1 ? "人事一株式会社" : "人事二株式会社");
    EXPECT_EQ(kdbk[n - 1].Physical_DB_Name, "KKVR25SRVDB00" + std::to_string(n));
    EXPECT_EQ(kdbk[n - 1].Logical_DB_Name, "人事論理" + std::to_string(n));
    EXPECT_EQ(kdbk[n - 1].Biko, "人事備考" + std::to_string(n));
  }
  // The users as the source holds them, their companies by list position
  // (o'neil's is not in the list), each with the menu window's state.
  const auto users = wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " ORDER BY KRYST_UserId");
  ASSERT_EQ(users.size(), 3u);
  const int32_t companies[] = {2, 1, -1};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(old.users[i].UserId);
    EXPECT_STREQ(users[i].UserId, old.users[i].UserId);
    EXPECT_EQ(std::memcmp(users[i].Password, old.users[i].Password, sizeof users[i].Password), 0) << "stored form kept";
    EXPECT_STREQ(users[i].FullName, "人事太郎");
    EXPECT_EQ(+users[i].KanrisyaKengen, +old.users[i].KanrisyaKengen);
    EXPECT_EQ(+users[i].CurrentKaisyaNo, companies[i]);
    EXPECT_EQ(_CSysUser::CheckPassword(&users[i], kInstallPassword), 1) << "the converted user logs in";
  }
  const auto states = wmtest::TableRows<StKRWSINFO>(mng, "KRWST", " ORDER BY KRWST_UserId");
  ASSERT_EQ(states.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(states[i].UserId, users[i].UserId);
    EXPECT_EQ(+states[i].FunctionCode, 1100);
    EXPECT_EQ(+states[i].State, 1);
    EXPECT_EQ(std::memcmp(states[i].Placement, states[0].Placement, sizeof states[i].Placement), 0);
  }
  const auto kkan = wmtest::TableRows<StKKANINFO>(mng, "KKANT");
  ASSERT_EQ(kkan.size(), 1u);
  EXPECT_EQ(std::memcmp(&kkan[0], &old.env, 293), 0) << "the old row at the start of the current one";
  const auto ksyk = wmtest::TableRows<StKSYKINFO>(mng, "KSYKT");
  ASSERT_EQ(ksyk.size(), 1u);
  EXPECT_EQ(+ksyk[0].Value1, 3);
  EXPECT_EQ(+ksyk[0].Value2, 4);
  EXPECT_EQ(+ksyk[0].Value3, 7);
  // The access codes go onto menu rows of their new numbers, which this
  // program's management database does not hold (ConvMngFromQel below).
  EXPECT_TRUE(wmtest::TableRows<StKMNKINFO>(mng, "KMNKT", " WHERE KMNKT_KeyCode <> ''").empty());

  // Each company: this build's data version, its row, and the settings
  // of the dialog in its pay calendar of the processing year.
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(data_->ChangeDB(-1, n), 0) << Detail();
    IZAMDatabase* srv = data_->GetConnection(1);
    const auto sdbk = wmtest::TableRows<StSDBKINFO>(srv, "SDBKT");
    ASSERT_EQ(sdbk.size(), 1u);
    EXPECT_EQ(+sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
    const auto comp = wmtest::TableRows<StCOMPINFO>(srv, "COMPT");
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_STREQ(comp[0].CompanyName, n == 1 ? "人事一株式会社" : "人事二株式会社");
    EXPECT_EQ(wmtest::TableRows<StSHEDINFO>(srv, "SHEDT").size(), 2u);
    const auto pcld = wmtest::TableRows<StPCLDINFO>(srv, "PCLDT", " WHERE PCLDT_CurrentPayYear = 2026");
    ASSERT_EQ(pcld.size(), 1u);
    EXPECT_EQ(InstallDayOf(pcld[0].CloseDate4), n == 1 ? 15 : 20);
    EXPECT_EQ(InstallDayOf(pcld[0].PayDate4), 25);
  }
  data_->ChangeDB(-1, -1);
  const std::string log = LogText();
  EXPECT_NE(log.find(wp::Cp932ToUtf8("\t労\tV8.00.00\tV2.00.00\n")), std::string::npos) << log;
  NoPasswordInAnyLog();
}

// The second personnel company cannot be read: every database made is
// dropped, the journal goes, the marks are released and the source is as
// it was.
TEST_F(ConvInstall, PersonnelFailureAtTheSecondCompanyLeavesNothingMade) {
  convtest::WritePersonnelInstallation(root_, kInstallPassword, true);
  drv_.OnIdle([&] { drv_.Key(VK_F12); });  // the confirmation; then the dialog's OK
  FailsAtTheSecondCompany("SHED1", [&] {
    return wmtest::OldSourceFiles({root_ / "drives/c" / convtest::kPersonnelInstance});
  });
}

// The management data of both older products at once, through the worker
// on sources of both: one row per user id (the payroll one, given the
// personnel company only when it had none), a personnel administrator the
// payroll side lacks left out, the payroll product's environment rows, and
// the access codes on the menu rows of their new numbers: the personnel
// product's own screens only beside a payroll source, every mapped one
// without it.
TEST_F(ConvInstall, ConvMngFromQelOfBothProducts) {
  wmtest::OldSourceServerSection(root_, convtest::kPersonnelInstance);
  IZAMDatabasePtr master = wmtest::OldSourceMaster(convtest::kPersonnelInstance);
  auto user = [](const char* id, int32_t right, int32_t company) {
    StKRYSINFO clear{}, stored{};
    std::strcpy(clear.UserId, id);
    std::strcpy(clear.Password, kInstallPassword);
    EXPECT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    stored.KanrisyaKengen = right;
    stored.CurrentKaisyaNo = company;
    return convtest::QelInstallBytes(stored, 106);
  };
  auto code = [](int32_t kino, const char* text) {
    StConvKANO k{};
    k.KinoNo = kino;
    std::strcpy(k.KeyCode, text);
    return convtest::QelInstallBytes(k);
  };
  StKKANINFO zamEnv{}, qelEnv{};
  zamEnv.Value1 = 101, qelEnv.Value1 = 201;
  std::strcpy(zamEnv.Text1, "給与");
  std::strcpy(qelEnv.Text1, "人事");
  {
    IZAMDatabasePtr z = wmtest::OldSourceDatabase(master, root_, convtest::kPersonnelInstance, "KWENMNGDB");
    wmtest::OldWriteRows(z, convtest::LayoutOf("KRYSP"),
                         {user("ADMIN", 255, 1), user("shared", 0, -1), user("p'only", 0, 9)});
    wmtest::OldWriteRows(z, convtest::LayoutOf("KKANP"), {convtest::QelInstallBytes(zamEnv, 293)});
    const int32_t zamSys[2] = {5, 6};
    wmtest::OldWriteRows(z, convtest::LayoutOf("KSYKP"), {convtest::QelInstallBytes(zamSys)});
    wmtest::OldWriteRows(z, convtest::LayoutOf("KANOP"), {code(2030, "p1"), code(9010, "x"), code(1010, "")});
    z->raw_Close();
    IZAMDatabasePtr q = wmtest::OldSourceDatabase(master, root_, convtest::kPersonnelInstance, "KQELMNGDB");
    wmtest::OldWriteRows(q, convtest::LayoutOf("KRYS1"),
                         {user("shared", 0, 2), user("ADMIN", 255, 2), user("qadmin", 255, 1), user("qclerk", 0, 1)});
    wmtest::OldWriteRows(q, convtest::LayoutOf("KKAN1"), {convtest::QelInstallBytes(qelEnv, 293)});
    const int32_t qelSys[2] = {3, 4};
    wmtest::OldWriteRows(q, convtest::LayoutOf("KSYK1"), {convtest::QelInstallBytes(qelSys)});
    wmtest::OldWriteRows(q, convtest::LayoutOf("KANO1"), {code(2030, "q1"), code(1010, "q2"), code(8010, "q3")});
    q->raw_Close();
  }
  master->raw_Close();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Corvel\\Registration", "(local)\\QEL20");
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", "(local)\\QEL20");
  ASSERT_EQ(data_->CreateMngDB(), 0) << Detail();
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  IZAMDatabase* mng = data_->GetConnection(0);
  // Menu rows of the older screens' new numbers.
  for (auto [no, kino] : {std::pair{22, 2030}, {26, 13100}, {2, 1010}}) {
    StKMNKINFO k{};
    k.No = no, k.KinoNo = kino;
    ASSERT_GE(ClTblAcr::Instance()->InsertKmnkInfo(&k, 0), 0) << Detail();
  }
  ClDataConvertProc proc;
  ASSERT_EQ(proc.Init(), 0);
  ASSERT_EQ(proc.FindRegServer(0), 1);
  ASSERT_EQ(proc.FindRegServer(1), 1);
  ASSERT_EQ(proc.OpenSourceMngDBs(1, 1, 0, 0), 0) << Detail();
  // Entry 1 the payroll company 1, 2 the personnel company 2, 3 the
  // personnel company 1.
  for (auto [zam, qel] : {std::pair{1, 0}, {0, 2}, {0, 1}}) {
    StCONVCOMPINFO e{};
    e.KyuCompanyId = zam, e.QelCompanyId = qel;
    ASSERT_EQ(proc.AppendCompanyEntry(e), 0);
  }
  ASSERT_EQ(proc.ConvMngDBFromQel(1, 1), 0) << Detail();
  const auto users = wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " ORDER BY KRYST_UserId");
  std::map<std::string, int32_t> got;
  for (const StKRYSINFO& u : users) {
    got[u.UserId] = u.CurrentKaisyaNo;
    EXPECT_EQ(_CSysUser::CheckPassword(&u, kInstallPassword), 1) << u.UserId;
  }
  const std::map<std::string, int32_t> want = {{"ADMIN", 1}, {"p'only", -1}, {"qclerk", 3}, {"shared", 2}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(wmtest::TableRows<StKRWSINFO>(mng, "KRWST", " WHERE KRWST_FunctionCode = 1100").size(), 4u);
  const auto kkan = wmtest::TableRows<StKKANINFO>(mng, "KKANT");
  ASSERT_EQ(kkan.size(), 1u);
  EXPECT_EQ(+kkan[0].Value1, 101);
  EXPECT_STREQ(kkan[0].Text1, "給与");
  const auto ksyk = wmtest::TableRows<StKSYKINFO>(mng, "KSYKT");
  ASSERT_EQ(ksyk.size(), 1u);
  EXPECT_EQ(+ksyk[0].Value1 * 100 + ksyk[0].Value2 * 10 + ksyk[0].Value3, 567);
  auto codes = [&] {
    std::map<int32_t, std::string> out;
    for (const StKMNKINFO& k : wmtest::TableRows<StKMNKINFO>(mng, "KMNKT", " WHERE KMNKT_KinoNo IN (1010, 2030, 13100)"))
      out[+k.KinoNo] = k.KeyCode;
    return out;
  };
  EXPECT_EQ(codes(), (std::map<int32_t, std::string>{{1010, ""}, {2030, "p1"}, {13100, "q1"}}));
  // Without a payroll source every mapped personnel screen takes its code.
  ASSERT_EQ(proc.ConvKeyCodeFromQel(0, 1), 0) << Detail();
  EXPECT_EQ(codes(), (std::map<int32_t, std::string>{{1010, "q2"}, {2030, "p1"}, {13100, "q1"}}));
  // And without one a personnel administrator is a user.
  ASSERT_EQ(proc.ConvKrysFromQel(0, 1), 0) << Detail();
  EXPECT_EQ(wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " WHERE KRYST_UserId = 'qadmin'").size(), 1u);
  proc.CloseMngConnections();
  data_->SetSysMngDBObject(nullptr, nullptr);
}

// The oldest payroll generation's installation of one company: no
// closing-day dialog (the company is the payroll side's), its users with
// their companies by list position, its environment rows, the company
// merged from its payroll tables, 32001, and the source only read.
TEST_F(ConvInstall, OldestGenerationBecomesThisProgramsData) {
  const std::vector<StKRYSINFO> old = convtest::WriteOldestGenerationInstallation(root_, kInstallPassword);
  const auto files = [&] { return wmtest::OldSourceFiles({root_ / "drives/c/KWEN"}); };
  const std::map<std::string, std::string> before = files();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(Run([&] { drv_.Key(VK_F12); }), 0) << Detail();
  // It kept no pay counter: the standard group's is made at its
  // processing month (NOWPP's April 2026), and the clerk told so; nor a
  // tax office.
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            "データコンバートが完了しました。" +
                ConvNotes({{"旧給与株式会社",
                            "給与カウンターがないため、支給グループ「標準グループ」（締日20日・支給日25日、給与処理月2026年4月）を"
                            "作成しました。締日と支給日を確認して下さい。"},
                           {"旧給与株式会社", kNoTaxOffice}}));
  EXPECT_FALSE(Journal());
  EXPECT_EQ(files(), before) << "the source is only read";
  EXPECT_EQ(Exists("KKVR25SRVDB002"), 0);
  ASSERT_EQ(data_->OpenMngDB(), 0) << Detail();
  IZAMDatabase* mng = data_->GetConnection(0);
  const auto kdbk = wmtest::TableRows<StKDBKINFO>(mng, "KDBKT");
  ASSERT_EQ(kdbk.size(), 1u);
  EXPECT_STREQ(kdbk[0].Physical_DB_Name, "KKVR25SRVDB001");
  EXPECT_STREQ(kdbk[0].Logical_DB_Name, "旧給与株式会社");
  const auto users = wmtest::TableRows<StKRYSINFO>(mng, "KRYST", " ORDER BY KRYST_UserId");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_STREQ(users[0].UserId, "ADMIN");
  EXPECT_EQ(+users[0].CurrentKaisyaNo, 1);
  EXPECT_EQ(+users[0].KanrisyaKengen, 255);
  EXPECT_EQ(+users[1].CurrentKaisyaNo, -1) << "company 5 is not in the list";
  for (const StKRYSINFO& u : users) EXPECT_EQ(_CSysUser::CheckPassword(&u, kInstallPassword), 1) << u.UserId;
  const auto kkan = wmtest::TableRows<StKKANINFO>(mng, "KKANT");
  ASSERT_EQ(kkan.size(), 1u);
  EXPECT_EQ(+kkan[0].Value1, 31);
  const auto ksyk = wmtest::TableRows<StKSYKINFO>(mng, "KSYKT");
  ASSERT_EQ(ksyk.size(), 1u);
  EXPECT_EQ(+ksyk[0].Value1 * 100 + ksyk[0].Value2 * 10 + ksyk[0].Value3, 897);
  ASSERT_EQ(data_->ChangeDB(-1, 1), 0) << Detail();
  IZAMDatabase* srv = data_->GetConnection(1);
  const auto comp = wmtest::TableRows<StCOMPINFO>(srv, "COMPT");
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_STREQ(comp[0].CompanyName, "旧給与株式会社");
  const auto shed = wmtest::TableRows<StSHEDINFO>(srv, "SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 2u);
  EXPECT_STREQ(shed[1].Name, "給与二郎");
  // The counter made agrees with the processing month, and the group's
  // calendar of 2026 pays the 25th.
  const auto pcnt = wmtest::TableRows<StPCNTINFO>(srv, "PCNTT");
  ASSERT_EQ(pcnt.size(), 1u);
  EXPECT_EQ(std::make_tuple(+pcnt[0].GroupId, +pcnt[0].SelectFlag, +pcnt[0].CurrentPayYM, +pcnt[0].CloseDay, +pcnt[0].PayDay),
            std::make_tuple(1, 1, 202604, 20, 25));
  const auto nowd = wmtest::TableRows<StNOWDINFO>(srv, "NOWDT");
  ASSERT_EQ(nowd.size(), 1u);
  EXPECT_EQ(+nowd[0].PRNewYM, 202604);
  const auto pcld = wmtest::TableRows<StPCLDINFO>(srv, "PCLDT", " WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = 2026");
  ASSERT_EQ(pcld.size(), 1u);
  EXPECT_EQ(ClGyomuMgr::CalendarPayDay(pcld[0], 4), 20260425);
  const auto sdbk = wmtest::TableRows<StSDBKINFO>(srv, "SDBKT");
  ASSERT_EQ(sdbk.size(), 1u);
  EXPECT_EQ(+sdbk[0].SchemaVersion, ClEnvMgr::kSrvSchema);
  data_->ChangeDB(-1, -1);
  EXPECT_NE(LogText().find(wp::Cp932ToUtf8("\t給\t")), std::string::npos);
}
