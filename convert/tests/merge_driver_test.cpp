// The merged conversion of one company by its driver, on both engines: a
// new company made as the program makes one and the company's older
// payroll and personnel databases beside it (every table of the kinds the
// importers read, most of them empty), read only.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClBkupCab.h"
#include "ClConvInfo.h"
#include "ClDataConvert.h"
#include "CoreSettings.h"
#include "ClEnvMgr.h"
#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClLogMgr.h"
#include "ClLKBforKvr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "ExpCatalogue.h"
#include "MergeFixture.h"
#include "OlderExportFiles.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSrvDBImpExp.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "db/sha256.h"
#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/dataroot.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_killpoint.h"
#include "wm_testwnd.h"

namespace {

using convtest::MergeTestBytes;

// The rows of a table through a connection.
int32_t MergeDriverCount(IZAMDatabase* c, const std::string& table) {
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  rs->Open(c, ("SELECT COUNT(*) FROM " + table).c_str(), 4, 0, bind, 1, sizeof bind, nullptr);
  int32_t n = -1;
  rs->raw_MoveNext(&n);
  rs->Close();
  return n;
}

// `work` run in a child process that is killed (SIGKILL) at its first
// merged row of `kind`; how the child ended, -1 when it never got there.
int MergeDriverKilledAt(const char* kind, const std::function<void()>& work) {
  static const char* at;
  static int fd;
  at = kind;
  int ready[2];
  if (pipe(ready) != 0) return -1;
  fd = ready[1];
  const pid_t child = fork();
  if (child == 0) {
    convhook::MergeRow = [](const char* k) {
      if (std::strcmp(k, at) != 0) return;
      char y = 'y';
      if (write(fd, &y, 1) != 1) _exit(2);
      for (;;) pause();
    };
    work();
    _exit(3);
  }
  close(ready[1]);  // a child that dies early ends the read at once
  char x = 0;
  const bool reached = read(ready[0], &x, 1) == 1;
  kill(child, SIGKILL);
  const int end = wmtest::EndOf(child);
  close(ready[0]);
  return reached ? end : -1;
}

class ConvMergeDriver : public convtest::MergeDbTest {
 protected:
  ConvMergeDriver() : MergeDbTest("cnvd") {}
  static std::string Detail() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  // Every kind of one product's company database, with the rows given.
  void Product(const char* db, char suffix, std::map<std::string, std::vector<std::string>> rows) {
    convtest::OlderProductTables(Source(db), suffix, std::move(rows));
  }
  void Company(bool payroll, bool personnel, int payrollEmployeeTwice = 0, const char* payrollDb = kPayrollDB,
               const std::vector<std::string>& pay = {}) {
    if (payroll) {
      StConvCOMPP c{};
      c.Key = 1, c.CreateYMD = 36000, c.PayYMKijun = 1, c.ShahoChoshuHoho = 1;
      std::strcpy(c.CompanyName, "旧給与株式会社");
      // Pay group 1's calendar of the processing year.
      StPCLDINFO calendar{};
      calendar.GroupId = 1, calendar.CurrentPayYear = 2026;
      Product(payrollDb, 'P',
              {{"SDBKP", {MergeTestBytes(StConvSDBK{36000, 36001, 150110})}},
               {"PCLDP", {MergeTestBytes(calendar)}},
               {"PHEDP", pay},
               {"NOWPP", {MergeTestBytes(StConvNOWPP{35600, 35601, 202604, 202601})}},
               {"COMPP", {MergeTestBytes(c)}},
               {"SHEDP", {Row("SHEDP").Int("ShainID", 1).Int("Z5", 1).Text("Z6", "給与一郎"),
                          Row("SHEDP").Int("ShainID", 2 - payrollEmployeeTwice).Int("Z5", 1).Text("Z6", "給与二郎")}}});
    }
    // The personnel product's history definitions: those the new company has.
    std::vector<std::string> htdt;
    for (const StHTDTINFO& h : Rows<StHTDTINFO>("HTDTT")) htdt.push_back(MergeTestBytes(h));
    if (personnel)
      Product(kPersonnelDB, '1',
              {{"SDBK1", {MergeTestBytes(StConvSDBK{37000, 37001, 20000})}},
               {"HTDT1", htdt},
               {"NOWD1", {MergeTestBytes(StConvNOWD1{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605,
                                                                                 202604, 202605}})}},
               {"COMP1", {Row("COMP1").Int("CompanyID", 1).Text("CompanyName", "人事株式会社")}},
               {"SHED1", {Row("SHED1").Int("ShainID", 2).Text("Q9", "人事二郎"),
                          Row("SHED1").Int("ShainID", 3).Text("Q9", "人事三郎")}}});
  }
  void Entry(bool payroll, bool personnel) {
    StCONVCOMPINFO e{};
    e.Origin = payroll ? 0 : 1;
    e.KyuCompanyId = payroll ? 1 : 0;
    e.QelCompanyId = personnel ? 1 : 0;
    e.CloseDay = 20, e.PayDay = 25, e.PayMonth = 0, e.PayStandard = 1;
    std::strcpy(e.KyuPhysName, "KWENSRVDB001");
    std::strcpy(e.QelPhysName, "KQELSRVDB001");
    ASSERT_EQ(proc_.AppendCompanyEntry(e), 0);
  }
};

// Both products, the sources already open (an import): every importer
// runs, the employees of both are in the company, the progress dialog
// ends on the last section at 95, and the sources are closed.
TEST_F(ConvMergeDriver, BothProductsIntoOneCompany) {
  Company(true, true);
  Sources(true, true);
  Entry(true, true);
  ClScaleDlg dlg(16, nullptr);
  ASSERT_EQ(proc_.MergeConvertCompany(1, 1, &dlg, 2), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(*proc_.PayrollSrvDB(), nullptr);
  EXPECT_EQ(*proc_.PersonnelSrvDB(), nullptr);
  const auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 3u);
  EXPECT_STREQ(shed[0].Name, "給与一郎");
  EXPECT_STREQ(shed[2].Name, "人事三郎");
  const auto comp = Rows<StCOMPINFO>("COMPT");
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_STREQ(comp[0].CompanyName, "旧給与株式会社");
  const auto sdbk = Rows<StSDBKINFO>("SDBKT");
  ASSERT_EQ(sdbk.size(), 1u);
  EXPECT_EQ(dlg.GetPos(), 95);
  EXPECT_EQ(dlg.GetMsg(),
            "コンバート元の 1 社中 1 社目のデータをコンバート中です。\nその他情報をコンバートしています。");
  // Three employees, each with its picture row, the payroll-only one a placeholder.
  EXPECT_EQ(Rows<StSPICINFO>("SPICT", " WHERE SPICT_HistoryID = 1005 AND SPICT_SubID = 140").size(), 1u);
}

// What the progress dialog was given during one merge, folded: a section
// text as "§name", a bar as its number, and a run of per-row texts
// "what 1/n" … "what n/n" as "what ×n" (a run that skips or stops early
// stays as its rows, so it cannot pass for a whole one).
std::vector<std::string>* g_mergeDriverShown = nullptr;
std::vector<std::string> MergeDriverFolded(const std::vector<std::string>& shown) {
  const std::string head = "コンバート元の 1 社中 1 社目のデータをコンバート中です。\n";
  const std::string tail = "をコンバートしています。";
  std::vector<std::string> out;
  std::string run;
  long next = 0, of = 0;
  auto close = [&] {
    if (!run.empty()) out.push_back(next == of + 1 ? run + " ×" + std::to_string(of) : run + " broken");
    run.clear();
  };
  for (const std::string& s : shown) {
    if (s.rfind("bar ", 0) == 0) {
      close();
      out.push_back(s.substr(4));
      continue;
    }
    if (s.rfind(head, 0) != 0) {
      close();
      out.push_back("? " + s);
      continue;
    }
    const std::string line = s.substr(head.size());
    if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
      close();
      out.push_back("§" + line.substr(0, line.size() - tail.size()));
      continue;
    }
    // "what i/n をコンバートしています。 "
    const size_t slash = line.find('/'), space = line.rfind(' ', slash);
    const std::string what = space == std::string::npos ? line : line.substr(0, space);
    const long i = std::atol(line.c_str() + space + 1), n = std::atol(line.c_str() + slash + 1);
    if (line != what + " " + std::to_string(i) + "/" + std::to_string(n) + " " + tail + " ") {
      close();
      out.push_back("? " + s);
      continue;
    }
    if (what != run || i != next || n != of) {
      close();
      if (i != 1) {
        out.push_back(what + " from " + std::to_string(i));
        continue;
      }
      run = what, of = n;
    }
    next = i + 1;
  }
  close();
  return out;
}

// Every text and bar one both-source company's merge shows, in order: each
// section of the driver's table with its bar, the bars set between
// importers, and the per-row texts of the importers with their counts.
// Two payroll employees (1, 2), two personnel ones (2, 3): three merged;
// three pay rows; the other tables empty.
TEST_F(ConvMergeDriver, ProgressShowsEverySectionAndRow) {
  std::vector<std::string> pay;
  for (int32_t e : {1, 2, 1}) {
    StConvPHEDP h{};
    h.PayYM = h.PayPayYM = e == 1 && !pay.empty() ? 202602 : 202601, h.ShainID = e, h.GroupID = 1;
    pay.push_back(MergeTestBytes(h));
  }
  Company(true, true, 0, kPayrollDB, pay);
  Sources(true, true);
  Entry(true, true);
  std::vector<std::string> shown;
  g_mergeDriverShown = &shown;
  auto* const saved = scalehook::Observe;
  scalehook::Observe = [](const ClScaleDlg*, const char* msg, long percent) {
    g_mergeDriverShown->push_back(msg ? msg : "bar " + std::to_string(percent));
  };
  ClScaleDlg dlg(16, nullptr);
  const long r = proc_.MergeConvertCompany(1, 1, &dlg, 2);
  scalehook::Observe = saved;
  g_mergeDriverShown = nullptr;
  ASSERT_EQ(r, 0) << Detail();
  auto u = [](const char* cp932) { return wp::Cp932ToUtf8(cp932); };
  std::vector<std::string> folded;
  for (const std::string& f : MergeDriverFolded(shown)) folded.push_back(u(f.c_str()));
  const std::vector<std::string> want = {
      u("§各種マスター情報"), "10", u("§支給グループ情報"), "15", u("§就業グループ情報"), "20",
      u("§就業カレンダー情報"), "25", u("§レイアウト情報"), "30", u("§会社マスター情報"), "35",
      u("§社員情報"), "40",
      // The payroll product's two employees, then the personnel one's two
      // (employee 2 of both counted in each pass).
      u("社員情報(Wagemontデータ) ×2"), u("社員情報(Laborvaneデータ) ×2"), "45",
      // The payroll side has no group items, so no personnel-only
      // employee gets any and the list is not walked; the picture
      // placeholders and the histories walk the three merged employees.
      u("社員-画像情報(Wagemontデータ) ×3"), "50", u("社員-履歴項目情報 ×3"),
      u("§給与情報"), "55", u("給与情報 ×3"), "60",
      u("§賞与情報"), "65", u("§年調情報"), "70", u("§就業情報"), "75", "80", "85",
      u("§その他情報"), "95"};
  EXPECT_EQ(folded, want);
}

// After the importers: the source versions recorded in DLGIT 26000/26001
// (payroll branch 1, personnel branch 2, none for an absent source), then
// the layout chain whatever the versions, its mode by the sources and its
// version the payroll source's, else the personnel one's.
class ConvMergeDriverChain : public ConvMergeDriver {
 protected:
  struct Seen {
    std::string step;
    long first, second;
  };
  static std::vector<Seen>& Steps() {
    static std::vector<Seen> s;
    return s;
  }
  void Run(bool payroll, bool personnel, long mode, long version) {
    Company(payroll, personnel);
    Sources(payroll, personnel);
    Entry(payroll, personnel);
    Steps().clear();
    convhook::MergeChainStep = [](const char* step, long a, long b) { Steps().push_back({step, a, b}); };
    const long r = proc_.MergeConvertCompany(1, 1, nullptr, 2);
    convhook::MergeChainStep = nullptr;
    ASSERT_EQ(r, 0) << Detail();
    ASSERT_EQ(Steps().size(), 32u);
    EXPECT_EQ(Steps().front().step, "ConvSmd2tV50000");
    EXPECT_EQ(Steps().back().step, "ConvLayoutV200100");
    for (const Seen& s : Steps()) {
      if (s.step == "ConvLayoutV90000") EXPECT_EQ(s.first, mode);
      if (s.step == "ConvLayoutV100000") EXPECT_EQ(s.first, version);
      if (s.step == "ConvLayoutV160000") EXPECT_EQ(std::make_pair(s.first, s.second), std::make_pair(version, 1L));
      if (s.step == "ConvLayoutV110100" || s.step == "ConvLayoutV200100") EXPECT_EQ(s.first, 1) << s.step;
    }
    std::map<std::pair<int32_t, int32_t>, std::string> saved;
    for (const StDLGIINFO& d : Rows<StDLGIINFO>("DLGIT", " WHERE DLGIT_KinoNo IN (26000, 26001)"))
      saved[{+d.KinoNo, +d.Eda}] = d.SaveData;
    std::map<std::pair<int32_t, int32_t>, std::string> want;
    for (int32_t kino : {26000, 26001}) {
      if (payroll) want[{kino, 1}] = "150110";
      if (personnel) want[{kino, 2}] = "20000";
    }
    EXPECT_EQ(saved, want);
  }
};

TEST_F(ConvMergeDriverChain, BothSources) { Run(true, true, 1, 150110); }
TEST_F(ConvMergeDriverChain, PayrollSourceOnly) { Run(true, false, 2, 150110); }
TEST_F(ConvMergeDriverChain, PersonnelSourceOnly) { Run(false, true, 3, 20000); }

// A failure in the middle of the pay results, inside the transaction the
// caller holds (a pay row of the company's own is in the way): rolled
// back, the company has nothing of the merge, the older databases are as
// they were; with the row gone a second run builds the company.
TEST_F(ConvMergeDriver, AFailureMidMergeLeavesNoHalfCompany) {
  StConvPHEDP pay{};
  pay.PayYM = 202601, pay.ShainID = 1, pay.GroupID = 1, pay.PayPayYM = 202601;
  Company(true, true, 0, kPayrollDB, {MergeTestBytes(pay)});
  const auto files = [&] {
    return wmtest::OldSourceFiles({root_ / "instance" / kInstance, root_ / "drives/c" / kInstance});
  };
  const auto sourceRows = [&] {
    IZAMDatabase* c = ReadOnly(kPayrollDB);
    std::vector<std::string> out;
    for (const char* t : {"SHEDT", "PHEDT", "COMPT"})
      out.push_back(std::string(t) + " " + std::to_string(MergeDriverCount(c, t)));
    return out;
  };
  Written();
  const auto before = files();
  if (!wmtest::OnTestServer()) ASSERT_FALSE(before.empty());  // the embedded engine's files
  const auto rowsBefore = sourceRows();
  EXPECT_EQ(rowsBefore, (std::vector<std::string>{"SHEDT 2", "PHEDT 1", "COMPT 1"}));
  company_.Srv()->Execute("INSERT INTO PHEDT (PHEDT_PayYM, PHEDT_ShainID) VALUES (202601, 1)");
  Sources(true, true);
  Entry(true, true);
  company_.Srv()->BeginTrans();
  EXPECT_LT(proc_.MergeConvertCompany(1, 1, nullptr, 2), 0);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "給与情報のデータ書き込み");
  company_.Srv()->RollbackTrans();
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 0u);
  EXPECT_EQ(Rows<StCOMPINFO>("COMPT").size(), 0u);
  EXPECT_EQ(Rows<StPHEDINFO>("PHEDT").size(), 1u);  // only the row in the way
  EXPECT_EQ(*proc_.PayrollSrvDB(), nullptr);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(sourceRows(), rowsBefore);

  company_.Srv()->Execute("DELETE FROM PHEDT");
  Sources(true, true);
  company_.Srv()->BeginTrans();
  ASSERT_EQ(proc_.MergeConvertCompany(1, 1, nullptr, 2), 0) << Detail();
  company_.Srv()->CommitTrans();
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 3u);
  const auto phed = Rows<StPHEDINFO>("PHEDT");
  ASSERT_EQ(phed.size(), 1u);
  EXPECT_EQ(+phed[0].ShainID, 1);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(sourceRows(), rowsBefore);
}

// Killed (SIGKILL) while it writes the pay results, inside the caller's
// transaction: nothing of the merge stays in the company, the older
// databases' files are as they were, and a second run builds the company.
// Embedded engine: the child carries the fixture's connections with it.
TEST_F(ConvMergeDriver, KilledInThePayResultsLeavesNoHalfCompany) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the child shares the fixture's server connections";
  StConvPHEDP pay{};
  pay.PayYM = 202601, pay.ShainID = 1, pay.GroupID = 1, pay.PayPayYM = 202601;
  StConvPHEDP second = pay;
  second.ShainID = 2;
  Company(true, true, 0, kPayrollDB, {MergeTestBytes(pay), MergeTestBytes(second)});
  Written();
  const auto files = [&] {
    return wmtest::OldSourceFiles({root_ / "instance" / kInstance, root_ / "drives/c" / kInstance});
  };
  const auto before = files();
  ASSERT_FALSE(before.empty());
  Sources(true, true);
  Entry(true, true);
  EXPECT_EQ(MergeDriverKilledAt("PHEDP",
                                [&] {
                                  company_.Srv()->BeginTrans();
                                  proc_.MergeConvertCompany(1, 1, nullptr, 2);
                                }),
            128 + SIGKILL);
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 0u);
  EXPECT_EQ(Rows<StCOMPINFO>("COMPT").size(), 0u);
  EXPECT_EQ(Rows<StPHEDINFO>("PHEDT").size(), 0u);
  EXPECT_EQ(files(), before);

  company_.Srv()->BeginTrans();
  ASSERT_EQ(proc_.MergeConvertCompany(1, 1, nullptr, 2), 0) << Detail();
  company_.Srv()->CommitTrans();
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 3u);
  EXPECT_EQ(Rows<StPHEDINFO>("PHEDT").size(), 2u);
  EXPECT_EQ(files(), before);
}

// A company entry that is not there, and a source that fails mid-run: the
// first failure is the result and the sources are closed all the same.
TEST_F(ConvMergeDriver, FailuresCloseTheSources) {
  EXPECT_EQ(proc_.MergeConvertCompany(1, 1, nullptr, 2), -10007);
  Company(true, false, 1);
  Sources(true, false);
  Entry(true, false);
  // The payroll product's employee 1 twice: the employee importer fails.
  EXPECT_LT(proc_.MergeConvertCompany(1, 1, nullptr, 2), 0);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "社員情報のデータ書き込み");
  EXPECT_EQ(*proc_.PayrollSrvDB(), nullptr);
  NothingLeftOpen();
}

// Mode 1, a payroll company: its backup twin is opened on the older
// server, the log record says payroll with both versions, and the
// connection is closed at the end.
TEST_F(ConvMergeDriver, BackupOfAPayrollCompanyWithItsLogRecord) {
  Company(true, false, 0, "KWENSRVDBBKUP001");
  Written();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr24\\Registration", "(local)\\KVR24");
  // Made on the data root: it takes the program's login from there.
  ClDataConvertProc proc;
  ASSERT_EQ(proc.Init(), 0);
  int found = 0;
  for (int i = 2; i < 18; ++i) found += proc.FindRegServer(i);
  ASSERT_EQ(found, 1);
  StCONVCOMPINFO e{};
  e.KyuCompanyId = 1, e.CloseDay = 20, e.PayDay = 25, e.PayStandard = 1;
  std::strcpy(e.KyuPhysName, "KWENSRVDB001");
  ASSERT_EQ(proc.AppendCompanyEntry(e), 0);
  proc.SetSrcSchemaVer(150110, 0);
  // The catalogue's row of the new company, as the conversion registers it.
  wmtest::InsertRow(company_.Mng(), "KDBKT",
                    {{"CompanyId", "1"}, {"Text1", "'コンバート中'"}, {"Physical_DB_Name", "'KKVR25SRVDB001'"}});
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  const std::string log = ClLogMgr::Instance()->LogPath();
  ASSERT_EQ(proc.MergeConvertCompany(1, 1, nullptr, 1), 0) << Detail();
  EXPECT_EQ(*proc.PayrollSrvDB(), nullptr);
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\t12110\t32000\t5"), std::string::npos) << text;
  // The log is written in UTF-8.
  EXPECT_NE(text.find(wp::Cp932ToUtf8("\t給\tV15.01.10\tV15.01.10\n")), std::string::npos) << text;
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 2u);
  StKDBKINFO k{};
  k.CompanyId = 1;
  ASSERT_EQ(ClTblAcr::Instance()->SearchKdbkInfo(&k), 1);
  EXPECT_STREQ(k.Text1, "旧給与株式会社");  // the merged company's name
  // Another catalogue name has no backup twin: nothing is opened.
  StCONVCOMPINFO other = *proc.CompanyEntry(1);
  std::strcpy(other.KyuPhysName, "KKVR24SRVDB001");
  ASSERT_EQ(proc.AppendCompanyEntry(other), 0);
  EXPECT_EQ(proc.MergeConvertCompany(2, 2, nullptr, 1), -10007);
  EXPECT_EQ(*proc.PayrollSrvDB(), nullptr);
  ClLogMgr::Instance()->Term();
}

// The import of the older products' export files: the company's two
// databases written out as those products' files, record by record from
// the catalogue's layouts, the payroll one inside the outer header this
// program writes; the worker loads them into its temporary databases and
// merges the company from there.
class ConvMergeImportFiles : public ConvMergeDriver {
 protected:
  static std::string Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Records(IZAMDatabase* db, expcat::Format f, int32_t version) {
    return convtest::OlderExportRecords(db, f, version);
  }
  static std::string Header(int length, const char* product, int32_t version, size_t width, int block, int step) {
    return convtest::OlderExportHeader(length, product, version, width, block, step);
  }
  // The older payroll product's file (75-byte header of data version
  // 30000 and its block), wrapped in this program's outer header.
  std::string PayrollFile(const char* win, IZAMDatabase* src) {
    const std::string inner = Header(75, "KWENPRO_", 30000, 2, 882, 7) + Records(src, expcat::Format::Zam, 0);
    company_.Srv()->Execute("DELETE FROM SDBKT");
    company_.Row("SDBKT", {{"SchemaVersion", "200101"}});
    convtest::MergeTestWrapped(company_.Srv(), win, inner);
    return inner;
  }
  // The personnel product's file of data version 20000.
  std::string PersonnelFile(const char* win, IZAMDatabase* src) {
    const std::string file = Header(77, "KQEL0008", 20000, 4, 923, 5) + Records(src, expcat::Format::Qel, 20000);
    std::ofstream(wp::ToHostPath(win), std::ios::binary) << file;
    return file;
  }
  // The files of the company's sources, written before the older program ends.
  void Files(bool payroll, bool personnel) {
    std::filesystem::create_directories(wp::ToHostPath("C:\\imp"));
    if (payroll) inner_ = PayrollFile("C:\\imp\\zamexp.tmp", ReadOnly(kPayrollDB));
    if (personnel) PersonnelFile("C:\\imp\\qelexp.tmp", ReadOnly(kPersonnelDB));
    Written();
  }
  // Rows left in a temporary database's tables, as its administrator sees them.
  long Left(const char* db, const char* table) {
    IZAMDatabasePtr c = company_.Mng()->CreateNewObject();
    c->Open(company_.Mng()->GetConnectionString());
    if (FAILED(c->raw_Execute(_bstr_t((std::string("USE ") + db).c_str()).GetBSTR(), 0, 0))) {
      wpcom::TakeErrorText();
      return -1;
    }
    const int32_t n = MergeDriverCount(c, table);
    c->raw_Close();
    return n;
  }
  // A worker made on the test's data root, so it takes the program's login.
  ClDataConvertProc& Worker() {
    if (!worker_) {
      worker_ = std::make_unique<ClDataConvertProc>();
      EXPECT_EQ(worker_->Init(), 0);
    }
    return *worker_;
  }
  void TearDown() override {
    worker_.reset();
    ConvMergeDriver::TearDown();
  }
  std::string inner_;
  std::unique_ptr<ClDataConvertProc> worker_;
};

// Both files: the outer header goes from the working copy, every importer
// runs on the loaded rows, the employees of both products are in the
// company, and the temporary databases are empty afterwards.
TEST_F(ConvMergeImportFiles, BothFilesIntoOneCompany) {
  Company(true, true);
  Files(true, true);
  const std::string zam = wp::ToHostPath("C:\\imp\\zamexp.tmp"), qel = wp::ToHostPath("C:\\imp\\qelexp.tmp");
  ASSERT_EQ(Slurp(zam).size(), 79 + inner_.size());
  const std::string qelBytes = Slurp(qel);
  ClScaleDlg dlg(16, nullptr);
  ASSERT_EQ(Worker().ImportConvert(2, "C:\\imp\\zamexp.tmp", "C:\\imp\\qelexp.tmp", 7, &dlg, 999, 999), 0) << Detail();
  EXPECT_EQ(Slurp(zam), inner_);
  EXPECT_EQ(Slurp(qel), qelBytes);
  const auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 3u);
  EXPECT_STREQ(shed[0].Name, "給与一郎");
  EXPECT_STREQ(shed[1].Name, "給与二郎");
  EXPECT_STREQ(shed[2].Name, "人事三郎");
  const auto comp = Rows<StCOMPINFO>("COMPT");
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_STREQ(comp[0].CompanyName, "旧給与株式会社");
  ASSERT_NE(Worker().CompanyEntry(1), nullptr);
  EXPECT_STREQ(Worker().CompanyEntry(1)->Name, "旧給与株式会社");
  EXPECT_EQ(+Worker().CompanyEntry(1)->QelCompanyId, 1);
  EXPECT_EQ(dlg.GetPos(), 95);
  EXPECT_EQ(*Worker().PayrollSrvDB(), nullptr);
  EXPECT_EQ(*Worker().PersonnelSrvDB(), nullptr);
  for (const char* t : {"SHEDT", "COMPT", "SDBKT"}) {
    EXPECT_EQ(Left("KWENSRVDBTEMP", t), 0) << t;
    EXPECT_EQ(Left("KQELSRVDBTEMP", t), 0) << t;
  }
  for (const convreader::KindDesc& d : convreader::KindDescTable)
    EXPECT_FALSE(Worker().Reader()->Dispatcher()->IsOpen(d.KindName)) << d.KindName;
}

// A personnel file alone: only its temporary database is made, and the
// settings dialog is shown on the company (closed with F12) before the
// merge.
TEST_F(ConvMergeImportFiles, APersonnelFileAsksForTheSettings) {
  if (!AfxGetApp()) new CWinApp("CNVIMP");
  Company(false, true);
  Files(false, true);
  WmTestDriver drv;
  std::string title;
  drv.OnIdle([&] {
    title = WmTestDriver::Text(GetActiveWindow());
    drv.Key(VK_F12);
  });
  ASSERT_EQ(Worker().ImportConvert(1, nullptr, "C:\\imp\\qelexp.tmp", 1, nullptr, 0, 0), 0) << Detail();
  EXPECT_EQ(title, "データコンバート - 会社名：人事株式会社");
  EXPECT_EQ(drv.PendingSteps(), 0u);
  const auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 2u);
  EXPECT_STREQ(shed[1].Name, "人事三郎");
  EXPECT_EQ(Left("KWENSRVDBTEMP", "SDBKT"), -1);  // never made
  EXPECT_EQ(Left("KQELSRVDBTEMP", "SHEDT"), 0);
}

// Failures: a file that is no export file ends before the password step
// with the engine's code; a file that fails to load is -10100; a merge
// that fails after loading leaves the temporary databases empty; the
// temporary folder holds no copy of the file.
TEST_F(ConvMergeImportFiles, FailuresLeaveTheTemporaryDatabasesEmpty) {
  Company(true, true, 1);  // the payroll product's employee 1 twice
  Files(true, true);
  std::ofstream(wp::ToHostPath("C:\\imp\\none.tmp"), std::ios::binary) << std::string(300, 'x');
  EXPECT_EQ(Worker().ImportConvert(0, "C:\\imp\\none.tmp", nullptr, 1, nullptr, 0, 0), EXP_E_NOTEXP);
  EXPECT_EQ(Slurp(wp::ToHostPath("C:\\imp\\none.tmp")), std::string(300, 'x'));
  // A personnel file cut inside its first record.
  const std::string qel = Slurp(wp::ToHostPath("C:\\imp\\qelexp.tmp"));
  std::ofstream(wp::ToHostPath("C:\\imp\\cut.tmp"), std::ios::binary) << qel.substr(0, 77 + 923 + 10);
  EXPECT_EQ(Worker().ImportConvert(1, nullptr, "C:\\imp\\cut.tmp", 1, nullptr, 0, 0), -10100);
  EXPECT_EQ(Left("KQELSRVDBTEMP", "SDBKT"), 0);
  EXPECT_LT(Worker().ImportConvert(2, "C:\\imp\\zamexp.tmp", "C:\\imp\\qelexp.tmp", 1, nullptr, 0, 0), 0);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "社員情報のデータ書き込み");
  for (const char* t : {"SHEDT", "COMPT", "SDBKT"}) {
    EXPECT_EQ(Left("KWENSRVDBTEMP", t), 0) << t;
    EXPECT_EQ(Left("KQELSRVDBTEMP", t), 0) << t;
  }
  EXPECT_EQ(*Worker().PayrollSrvDB(), nullptr);
  EXPECT_EQ(*Worker().PersonnelSrvDB(), nullptr);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath("C:\\imp"))) ++files, (void)e;
  EXPECT_EQ(files, 4u);
  EXPECT_EQ(Worker().ImportConvert(3, nullptr, nullptr, 1, nullptr, 0, 0), -10007);
}

// The facade's import of the older products' backups, as the restore and
// import screens call it: a new company of the next number made,
// catalogued and filled from a cabinet (or an export file itself); a
// refusal or a failure leaves no company, no catalogue entry, empty
// temporary databases and the clerk's files as they were.
class ConvBackupImport : public ConvMergeImportFiles {
 protected:
  void SetUp() override {
    ConvMergeImportFiles::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    _CDataMgr::Instance()->SetSysDBObject(&sys_);
    _CDataMgr::Instance()->AttachObjects(&sys_, company_.MngObject(), company_.SrvObject());
    attached_ = true;
  }
  void TearDown() override {
    facade_.reset();
    if (attached_) {
      _CDataMgr::Instance()->ChangeDB(-1, -1);
      _CDataMgr::Instance()->AttachObjects(nullptr, nullptr, nullptr);
      _CDataMgr::Instance()->SetSysDBObject(nullptr);
      sys_.Close();
    }
    ConvMergeImportFiles::TearDown();
  }
  // The cabinet of one file, as the older program's backup wrote it.
  static std::string Cabinet(const char* cab, const char* file) {
    ClBkupCab c;
    EXPECT_EQ(c.CreateFromFile(cab, file), 1) << cab;
    return wpdb::Sha256(Slurp(wp::ToHostPath(cab)));
  }
  long Import(long no, const char* zam, const char* qel, long kind, bool cabinets = true,
              const char* name = "インポートデータ") {
    facade_ = std::make_unique<ClDataConvert>();
    _SDBINFO info{};
    _CDataMgr::Instance()->NewDBInfo(no, &info);
    ClScaleDlg dlg(16, nullptr);
    return cabinets ? facade_->ImportConvert(no, zam, qel, name, info.dataPath, kind, 0, 0, &dlg)
                    : facade_->ImportExportFiles(no, zam, qel, name, info.dataPath, kind, &dlg);
  }
  bool DatabaseThere(long no) {
    _SDBINFO info{};
    _CDataMgr::Instance()->NewDBInfo(no, &info);
    long exists = -1;
    EXPECT_EQ(sys_.Check(info.dbName, &exists), 0);
    return exists != 0;
  }
  int32_t Catalogued(long no, const std::string& name = "インポートデータ") {
    return MergeDriverCount(company_.Mng(), "KDBKT WHERE KDBKT_CompanyId = " + std::to_string(no) +
                                                " AND KDBKT_Text1 = '" + name + "' AND KDBKT_RVN_Mode = 0");
  }
  // Nothing of an import left: no database, no entry, no work folder, the
  // temporary databases empty, no journal.
  void NothingLeft(long no) {
    EXPECT_FALSE(DatabaseThere(no)) << no;
    EXPECT_EQ(Catalogued(no), 0) << no;
    EXPECT_EQ(_CDataMgr::Instance()->GetDBState(), -1);
    for (const char* t : {"SHEDT", "COMPT", "SDBKT"}) {
      EXPECT_LE(Left("KWENSRVDBTEMP", t), 0) << t;
      EXPECT_LE(Left("KQELSRVDBTEMP", t), 0) << t;
    }
    NoWorkFolders();
  }
  void NoWorkFolders() {
    char data[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetDataPath(data);
    for (const char* leaf : {"tempBkupZam", "tempBkupQel", "tempBkupChk"})
      EXPECT_FALSE(std::filesystem::exists(wp::ToHostPath((std::string(data) + leaf).c_str()))) << leaf;
    EXPECT_FALSE(std::filesystem::exists(root_ / "settings" / "convert.journal"));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const StSHEDINFO& s : Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID")) out.push_back(s.Name);
    return out;
  }

  _CSysDB sys_;
  bool attached_ = false;
  std::unique_ptr<ClDataConvert> facade_;
};

// Each kind of older backup: the cabinet tells its product, the company
// of the next number is catalogued under the caller's name and holds the
// backups' employees, and the cabinets are unchanged.
TEST_F(ConvBackupImport, EachCabinetKindBecomesANewCompany) {
  if (!AfxGetApp()) new CWinApp("CNVIMP");
  Company(true, true);
  Files(true, true);
  const std::string zamSha = Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  const std::string qelSha = Cabinet("C:\\imp\\qel.cab", "C:\\imp\\qelexp.tmp");
  char name[64] = "x";
  EXPECT_EQ(ClDataConvert::OlderBackupKind("C:\\imp\\zam.cab", name, sizeof name), 0) << Detail();
  EXPECT_STREQ(name, "wrapped");  // the outer header's comment
  EXPECT_EQ(ClDataConvert::OlderBackupKind("C:\\imp\\qel.cab", name, sizeof name), 1) << Detail();
  EXPECT_STREQ(name, "");
  NoWorkFolders();
  // Without a name the catalogue takes the company's own from the backup.
  const struct {
    long kind, no;
    const char* name;
    const char* listed;
    std::vector<std::string> names;
  } cases[] = {
      {0, 2, "インポートデータ", "インポートデータ", {"給与一郎", "給与二郎"}},
      {1, 3, "", "人事株式会社", {"人事二郎", "人事三郎"}},
      {2, 4, "", "旧給与株式会社", {"給与一郎", "給与二郎", "人事三郎"}},
  };
  WmTestDriver drv;
  drv.OnIdle([&] { drv.Key(VK_F12); });  // the personnel file's settings
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(Import(c.no, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", c.kind, true, c.name), 0) << Detail();
    EXPECT_TRUE(DatabaseThere(c.no));
    EXPECT_EQ(Catalogued(c.no, c.listed), 1);
    EXPECT_EQ(Names(), c.names);
    NoWorkFolders();
    for (const char* t : {"SHEDT", "COMPT"}) {
      EXPECT_LE(Left("KWENSRVDBTEMP", t), 0) << t;
      EXPECT_LE(Left("KQELSRVDBTEMP", t), 0) << t;
    }
    if (c.kind == 1) drv.OnIdle([] {});
  }
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\zam.cab"))), zamSha);
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\qel.cab"))), qelSha);
}

// A second import while another runs on the data root (its lock held, as
// another program's import holds it) is refused with its message and
// touches nothing of the first's: its work folder stays, nothing is made.
// Once the first is over the import runs.
TEST_F(ConvBackupImport, ASecondImportAtOnceIsRefused) {
  if (!AfxGetApp()) new CWinApp("CNVIMP");
  Company(true, false);
  Files(true, false);
  Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  char data[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetDataPath(data);
  const std::filesystem::path work = wp::ToHostPath((std::string(data) + "tempBkupZam").c_str());
  std::filesystem::create_directories(work);
  std::ofstream(work / "zamexp.tmp") << "the first import's copy";
  std::filesystem::create_directories(wp::DataRoot() + "/settings");
  const int first = ::open((wp::DataRoot() + "/settings/import.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Import(2, "C:\\imp\\zam.cab", "", 0), -33003);
  EXPECT_EQ(Detail(), wp::Cp932ToUtf8("別のデータインポートが実行中です。終わってから、もう一度実行してください。"));
  EXPECT_TRUE(std::filesystem::exists(work / "zamexp.tmp"));
  EXPECT_FALSE(DatabaseThere(2));
  ::close(first);
  std::filesystem::remove_all(work);
  ASSERT_EQ(Import(2, "C:\\imp\\zam.cab", "", 0), 0) << Detail();
  EXPECT_TRUE(DatabaseThere(2));
  NoWorkFolders();
}

// What is refused before or while importing: a file that is no cabinet,
// a damaged cabinet, one of another product's entry, a password-protected
// backup, and a merge that fails midway; each leaves nothing made and the
// files as they were.
TEST_F(ConvBackupImport, RefusalsAndAFailureMidwayLeaveNothing) {
  Company(true, true, 1);  // the payroll product's employee 1 twice
  Files(true, true);
  const std::string zamSha = Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  const std::string qelSha = Cabinet("C:\\imp\\qel.cab", "C:\\imp\\qelexp.tmp");
  std::ofstream(wp::ToHostPath("C:\\imp\\plain.bak"), std::ios::binary) << std::string(300, 'x');
  EXPECT_EQ(ClDataConvert::OlderBackupKind("C:\\imp\\plain.bak", nullptr, 0), -1);
  // Damaged: the first half of a cabinet.
  const std::string cab = Slurp(wp::ToHostPath("C:\\imp\\zam.cab"));
  std::ofstream(wp::ToHostPath("C:\\imp\\cut.cab"), std::ios::binary) << cab.substr(0, cab.size() / 2);
  std::ofstream(wp::ToHostPath("C:\\imp\\other.txt"), std::ios::binary) << "not a backup";
  Cabinet("C:\\imp\\other.cab", "C:\\imp\\other.txt");
  // A payroll file that the password library does not open.
  convtest::MergeTestWrapped(company_.Srv(), "C:\\imp\\zamexp.tmp", "LOCKED" + std::string(200, '\x5a'));
  Cabinet("C:\\imp\\locked.cab", "C:\\imp\\zamexp.tmp");
  for (const char* bad : {"C:\\imp\\cut.cab", "C:\\imp\\other.cab"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ClDataConvert::OlderBackupKind(bad, nullptr, 0), -10209);
    EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find(bad), std::string::npos) << Detail();
    EXPECT_EQ(Import(2, bad, "C:\\imp\\qel.cab", 0), -10209);
    EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find(bad), std::string::npos) << Detail();
    NothingLeft(2);
  }
  EXPECT_EQ(Import(2, "C:\\imp\\locked.cab", "C:\\imp\\qel.cab", 0), -10209);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("パスワードで保護"), std::string::npos) << Detail();
  NothingLeft(2);
  // Without the password library even an unprotected backup cannot be
  // read, and the clerk is told the library is missing, not that the
  // backup is protected.
  lkbhook::Library = "NoSuchLockbin.dll";
  EXPECT_EQ(Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 0), -10209);
  lkbhook::Library = "Lockbin.dll";
  {
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_EQ(detail.rfind("バックアップのパスワードを解除するライブラリ（Lockbin.dll）が見つかりません。", 0), 0u)
        << Detail();
    EXPECT_EQ(detail.find("保護"), std::string::npos) << Detail();
  }
  NothingLeft(2);
  EXPECT_EQ(Import(2, "C:\\imp\\plain.bak", "", 0, false), -10209);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("plain.bak"), std::string::npos) << Detail();
  NothingLeft(2);
  EXPECT_LT(Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 2), 0);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "社員情報のデータ書き込み");
  NothingLeft(2);
  EXPECT_EQ(Import(2, nullptr, "C:\\imp\\qel.cab", 1), -10007);
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\zam.cab"))), zamSha);
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\qel.cab"))), qelSha);
}

// Killed (SIGKILL) while the import writes the company, inside its
// transaction: no catalogue entry was ever committed, the next start
// (RemoveUnfinished, which the start runs first) drops the database its
// journal names, the cabinet is as it was, and the import then succeeds.
// Embedded engine: the child carries the fixture's connections with it.
TEST_F(ConvBackupImport, KilledMidwayLeavesNothingAfterTheNextStart) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the child shares the fixture's server connections";
  Company(true, true);
  Files(true, true);
  const std::string sha = Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  EXPECT_EQ(MergeDriverKilledAt("SHEDP", [&] { Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 0); }),
            128 + SIGKILL);
  EXPECT_TRUE(DatabaseThere(2)) << "the killed import had made its database";
  EXPECT_EQ(Catalogued(2), 0);
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
  EXPECT_FALSE(DatabaseThere(2));
  EXPECT_FALSE(std::filesystem::exists(root_ / "settings" / "convert.journal"));
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\zam.cab"))), sha);
  ASSERT_EQ(Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 0), 0) << Detail();
  EXPECT_EQ(Catalogued(2), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"給与一郎", "給与二郎"}));
  NoWorkFolders();
}

// Killed once the import committed, before its journal went: the next
// start keeps the company the catalogue holds (it used to drop its
// database and leave the entry, refusing every start after), and it opens.
TEST_F(ConvBackupImport, KilledAfterTheCommitTheNextStartKeepsTheCompany) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the child shares the fixture's server connections";
  Company(true, true);
  Files(true, true);
  Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  const pid_t pid = fork();
  if (pid == 0) {
    corehook::Point = [](const char* name) {
      if (std::strcmp(name, "import committed") == 0) _exit(0);
    };
    Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 0);
    _exit(3);
  }
  ASSERT_EQ(wmtest::EndOf(pid), 0) << "the child died elsewhere";
  ASSERT_TRUE(std::filesystem::exists(root_ / "settings" / "convert.journal"));
  EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
  EXPECT_FALSE(std::filesystem::exists(root_ / "settings" / "convert.journal"));
  EXPECT_TRUE(DatabaseThere(2));
  EXPECT_EQ(Catalogued(2), 1);
  ASSERT_EQ(_CDataMgr::Instance()->ChangeDB(-1, 2), 0) << Detail();
  EXPECT_EQ(Names(), (std::vector<std::string>{"給与一郎", "給与二郎"}));
}

// A killed import leaves copies of the clerk's files in its work folders
// and their rows in the temporary databases: they go at the next start
// with the company it was making, or else at the next import, which for a
// payroll file alone leaves no personnel rows behind either.
TEST_F(ConvBackupImport, AKilledImportsCopiesAndRowsGoAtTheNextStartOrImport) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the child shares the fixture's server connections";
  Company(true, true);
  Files(true, true);
  Cabinet("C:\\imp\\zam.cab", "C:\\imp\\zamexp.tmp");
  Cabinet("C:\\imp\\qel.cab", "C:\\imp\\qelexp.tmp");
  char data[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetDataPath(data);
  auto folder = [&](const char* leaf) { return std::filesystem::exists(wp::ToHostPath((std::string(data) + leaf).c_str())); };
  for (bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "the next start" : "the next import");
    EXPECT_EQ(MergeDriverKilledAt("SHEDP", [&] { Import(2, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 2); }),
              128 + SIGKILL);
    EXPECT_TRUE(folder("tempBkupZam") && folder("tempBkupQel"));
    EXPECT_GT(Left("KWENSRVDBTEMP", "SHEDT"), 0);
    EXPECT_GT(Left("KQELSRVDBTEMP", "SHEDT"), 0);
    if (restart) {
      EXPECT_EQ(ClDataConvert::RemoveUnfinished(&sys_), 1) << Detail();
      EXPECT_FALSE(DatabaseThere(2));
    } else {
      ASSERT_EQ(Import(3, "C:\\imp\\zam.cab", "C:\\imp\\qel.cab", 0), 0) << Detail();
      EXPECT_EQ(Names(), (std::vector<std::string>{"給与一郎", "給与二郎"}));
    }
    NoWorkFolders();
    for (const char* db : {"KWENSRVDBTEMP", "KQELSRVDBTEMP"})
      for (const char* t : {"SHEDT", "COMPT", "SDBKT"}) EXPECT_LE(Left(db, t), 0) << db << " " << t;
  }
}

// The older products' export files themselves: told apart by their
// headers from this program's own, imported through copies (the payroll
// file keeps its outer header).
TEST_F(ConvBackupImport, OlderExportFilesByTheirHeaders) {
  Company(true, true);
  Files(true, true);
  std::string own(79, '\0');
  std::memcpy(&own[0], "KXPT", 4);
  own[4] = 79;
  std::memcpy(&own[8], "KWEN0005", 8);
  own[26] = 1;
  std::ofstream(wp::ToHostPath("C:\\imp\\own.kxp"), std::ios::binary) << own;
  std::ofstream(wp::ToHostPath("C:\\imp\\plain.txt"), std::ios::binary) << std::string(100, 'y');
  const struct {
    const char* file;
    long kind;
  } cases[] = {{"C:\\imp\\zamexp.tmp", 0}, {"C:\\imp\\qelexp.tmp", 1}, {"C:\\imp\\own.kxp", -1},
               {"C:\\imp\\plain.txt", -1}, {"C:\\imp\\none.kxp", -1}};
  for (const auto& c : cases) EXPECT_EQ(ClDataConvert::OlderExportKind(c.file, nullptr, 0), +c.kind) << c.file;
  const std::string sha = wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\zamexp.tmp")));
  ASSERT_EQ(Import(2, "C:\\imp\\zamexp.tmp", "", 0, false), 0) << Detail();
  EXPECT_EQ(Catalogued(2), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"給与一郎", "給与二郎"}));
  EXPECT_EQ(wpdb::Sha256(Slurp(wp::ToHostPath("C:\\imp\\zamexp.tmp"))), sha);
  NoWorkFolders();
}

// The backup twin of a payroll database's name, and the version texts.
TEST(ConvMergeDriverNames, BackupNameAndVersionText) {
  char out[64] = "x";
  ASSERT_EQ(ClDataConvertProc::BackupCatalogName("KWENSRVDB012", out, sizeof out), 0);
  EXPECT_STREQ(out, "KWENSRVDBBKUP012");
  for (const char* bad : {"KWENSRVDB12", "KWENSRVDB0123", "KQELSRVDB012", "KWENSRVDB01A", "KWENSRVDB';--"}) {
    EXPECT_EQ(ClDataConvertProc::BackupCatalogName(bad, out, sizeof out), -10007) << bad;
    EXPECT_STREQ(out, "") << bad;
  }
  EXPECT_EQ(ClDataConvertProc::BackupCatalogName(nullptr, out, sizeof out), -10007);
  const struct {
    long v;
    const char* text;
  } cases[] = {{150110, "V15.01.10"}, {1, "V0.00.01"}, {200101, "V20.01.01"}, {20000, "V2.00.00"}};
  for (const auto& c : cases) {
    char text[32];
    ClDataConvertProc::VersionText(c.v, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.v;
  }
}

}  // namespace

namespace {

// The worker's small members: the source versions 0 until they are set;
// a log row of empty texts gives empty literals, a quote doubled.
TEST(ConvMergeDriverNames, SourceVersionsAndLogRowArguments) {
  ClDataConvertProc proc;
  EXPECT_EQ(proc.GetZamSchemaVer(), 0);
  EXPECT_EQ(proc.GetQelSchemaVer(), 0);
  proc.SetSrcSchemaVer(150110, 20000);
  EXPECT_EQ(proc.GetZamSchemaVer(), 150110);
  EXPECT_EQ(proc.GetQelSchemaVer(), 20000);
  std::string row(629, '\0');
  EXPECT_EQ(std::string(ClDataConvertProc::MakeLgdtParam(row.data())), "0,0,0,0,'','','','','',''");
  const int32_t day = 20260401;
  std::memcpy(row.data() + 4, &day, 4);
  std::memcpy(row.data() + 117, "it's", 4);
  EXPECT_EQ(std::string(ClDataConvertProc::MakeLgdtParam(row.data())), "0,20260401,0,0,'','','','','it''s',''");
}

}  // namespace
