// The distribution's processing object on a real company database: the
// years offered, the period titles, the form catalogue of the pay and
// bonus print functions with their saved settings, the stored layout, and
// each employee's PDF protected and titled, read back with qpdf and poppler.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClGeneric.h"
#include "ClMsgMgr.h"
#include "ClSlipCells.h"
#include "ClT070Proc.h"
#include "CoreModel.h"
#include "Pagesmith.h"
#include "print/PrnMgr.h"
#include "win/codepage.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testdbs.h"
#include "wmgen.h"
#include "ClSlipDataAccess.h"
#include "win/globalmem.h"
#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include "ClCmnSupply.h"
#include "ClEnvMgr.h"
#include "PayItemMap.h"
#include "ClT070ChohyoD.h"
#include "ClT070CreateBtn.h"
#include "SlipNdatRow.h"
#include "t070/res/T070_res.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "FormEng.h"
#include "wm_printlink.h"

namespace t070test {

std::string Utf8(const CString& s) { return wp::Cp932ToUtf8(static_cast<const char*>(s)); }

// One slip page of the pay statement form as a PDF.
bool WriteSlip(const std::string& pdf, const wmtest::FormPage& objects) {
  wmtest::FormSheet sheet;
  sheet.form = wmtest::FormFile("KF210");
  sheet.objects = objects;
  return wmtest::WriteFormPdf(pdf, std::vector<wmtest::FormSheet>{sheet});
}

class T070Proc : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    ASSERT_NO_FATAL_FAILURE(wmtest::CopyModelRows(conn_[0], "KGENT"));
    OpenGenericReader();
    CConvYmd::InstallGenericEraTable();
    CConvYmd::LoadGengoList();
    ClGyomuMgr::Instance()->SetNowYM(202404, 202301);
    ASSERT_EQ(conn_[1]->Execute("insert into COMPT (COMPT_CompanyID, COMPT_CompanyName) values (1, '見本商事')"), S_OK);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(0, 0);
    CConvYmd::SetGengoTable({});
    CConvYmd::ReleaseGengoList();
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
    TwoDbTest::TearDown();
  }
  void PayMonth(long ym, long employee = 1) {
    char sql[160];
    std::snprintf(sql, sizeof sql, "insert into PHEDT (PHEDT_PayYM, PHEDT_ShainID) values (%ld, %ld)", ym, employee);
    ASSERT_EQ(conn_[1]->Execute(sql), S_OK);
  }
  static std::string Dtl() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
};

// The years offered run from the current year down to the oldest year with
// pay data, never before 2020; none left is -27603, and a current month
// before the data's first month is -10017.
TEST_F(T070Proc, YearListRunsBackToTheOldestPayYearFrom2020) {
  struct Case {
    long oldestYM, latest, first;
    long result;
    std::vector<int> years;
  };
  const Case cases[] = {
      {201504, 202412, 201501, 0, {2024, 2023, 2022, 2021, 2020}},
      {202204, 202412, 202201, 0, {2024, 2023, 2022}},
      {202001, 202001, 202001, 0, {2020}},
      {201904, 201912, 201901, -27603, {}},
      {202204, 202203, 202204, -10017, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldestYM);
    ASSERT_EQ(conn_[1]->Execute("delete from PHEDT"), S_OK);
    PayMonth(c.oldestYM, 1);
    PayMonth(c.latest, 2);
    ClGyomuMgr::Instance()->SetNowYM(c.latest, c.first);
    ClT070Proc proc;
    EXPECT_EQ(proc.MakeYearList(), c.result);
    EXPECT_EQ(proc.GetYearList(), c.years);
  }
}

// Init reads the company and the pay counter and gives the year list's
// failure as its own; a positive year list is success.
TEST_F(T070Proc, InitReadsCompanyPeriodAndYears) {
  PayMonth(202304);
  ClGyomuMgr::Instance()->SetNowYM(202404, 202301);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0);
  EXPECT_STREQ(proc.GetPrintKey(), "T0700");
  EXPECT_STREQ(proc.GetCompany().CompanyName, "見本商事");
  EXPECT_EQ(proc.GetPayYM(), 202404);  // the fixture's pay counter
  EXPECT_EQ(proc.GetYearList(), (std::vector<int>{2024, 2023}));
  ClGyomuMgr::Instance()->SetNowYM(201904, 201901);
  EXPECT_EQ(proc.Init(ClT070Proc::kBonus), -27603);
  EXPECT_STREQ(proc.GetPrintKey(), "T0701");
}

// "令和 6年 4月給与"; the wording flag names the month before ("月分"),
// January's is December of the year before; western years by the flag.
TEST_F(T070Proc, PeriodTitleOfPayAndBonus) {
  struct Case {
    long ym;
    int western, wording;
    const char* title;
  };
  const Case cases[] = {
      {202404, 0, 0, "令和 6年 4月給与"},  {202404, 1, 0, "2024年 4月給与"},
      {202404, 0, 1, "令和 6年 3月分給与"}, {202401, 0, 1, "令和 5年12月分給与"},
      {202401, 1, 1, "2023年12月分給与"},   {201905, 0, 0, "令和 1年 5月給与"},
  };
  DATE payDay = 0;
  wp::PartsToDate(2024, 4, 25, 0, 0, 0, &payDay);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClT070Proc proc;
    proc.SetPayPeriod(c.ym, payDay);
    proc.SetYearDisplay(c.western);
    CString title;
    DATE date = 0;
    proc.MakePeriodTitle(title, date, ClT070Proc::kPay, c.wording);
    EXPECT_EQ(std::string(title), c.title);
    EXPECT_DOUBLE_EQ(date, payDay);
  }
  ClT070Proc proc;
  DATE bonusDay = 0;
  wp::PartsToDate(2024, 7, 10, 0, 0, 0, &bonusDay);
  proc.SetBonusPeriod("夏季賞与", bonusDay);
  CString title = "unchanged";
  DATE date = 1;
  proc.MakePeriodTitle(title, date, ClT070Proc::kYearEnd, 0);
  EXPECT_EQ(std::string(title), "unchanged");
  EXPECT_DOUBLE_EQ(date, 1);
  proc.MakePeriodTitle(title, date, ClT070Proc::kBonus, 0);
  EXPECT_EQ(std::string(title), "夏季賞与");
  EXPECT_DOUBLE_EQ(date, bonusDay);
}

// The installed catalogue: pay and bonus each list the five form stocks
// and the A4 list as layouts 0-5, A4 landscape; the current one comes from
// the menu row, and choosing a layout stores it (the same one writes
// nothing and still succeeds).
TEST_F(T070Proc, CatalogueOfPayAndBonusAndTheStoredLayout) {
  const char* forms[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};
  for (int kind : {ClT070Proc::kPay, ClT070Proc::kBonus}) {
    SCOPED_TRACE(kind);
    ClT070Proc proc;
    ASSERT_EQ(proc.Init(kind), 0) << Dtl();
    for (short n = 0; n < 6; ++n) {
      StChohyoFormInfo e;
      ASSERT_EQ(proc.ReadFormEntry(&e, n, nullptr), 0) << Dtl();
      EXPECT_EQ(std::string(e.strForm), forms[n]);
      EXPECT_EQ(std::string(e.strName), kind == 0 ? "給与明細書" : "賞与明細書");
      EXPECT_EQ(e.nPaper, 0x0101);
    }
    EXPECT_EQ(proc.ReadFormSettings(), 0);
    EXPECT_EQ(std::string(proc.GetFormEntry().strForm), "KF210");
    ASSERT_EQ(proc.SaveFormIndex(4), 0) << Dtl();
    EXPECT_EQ(proc.SaveFormIndex(4), 0);
    EXPECT_EQ(proc.ReadFormSettings(), 4);
    EXPECT_EQ(std::string(proc.GetFormEntry().strForm), "KF232");
    EXPECT_EQ(proc.GetLayoutNumber(), 4);
  }
  // The print manager keeps its own report id across the borrow.
  EXPECT_EQ(std::string(ClPrnMgr::Instance()->ChohyoID()), "");
  // A function without a menu row cannot read its current entry.
  ASSERT_EQ(conn_[0]->Execute("delete from KMNKT where KMNKT_PrintID = 'T0700'"), S_OK);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0);
  EXPECT_EQ(proc.ReadFormSettings(), -10400);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "INDEXキーが読み込めません。");
  EXPECT_EQ(proc.SaveFormIndex(1), -10400);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "INDEXキーが読み込めません。");
}

// Without a saved file the settings are the defaults, titled with the
// form's name; a saved file gives its block with the page range reset to
// one copy from page 1 and the maximum at the stored last page; a file
// too short to hold the block reads as none.
TEST_F(T070Proc, PrintSettingsFromTheFileOrTheDefaults) {
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0);
  StChohyoFormInfo e;
  ASSERT_EQ(proc.ReadFormEntry(&e, 1, nullptr), 0);
  StSHOSHIKIINFO s{};
  int found = -1;
  ASSERT_EQ(proc.LoadPrintSettings(e, &s, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(+s.lLeftMargin, 0);
  EXPECT_EQ(+s.nScaleMode, 0);
  EXPECT_EQ(+s.nScale, 100);
  EXPECT_EQ(+s.bKeepAspect + s.bAutoPaper + s.bCompanyName + s.bPageNo, 4);
  EXPECT_EQ(+s.nFirstPage, 1);
  EXPECT_EQ(+s.nLayout, 0);
  EXPECT_EQ(+s.nDateMode, 1);
  EXPECT_STREQ(s.szTitle, "給与明細書");
  EXPECT_EQ(s.pd.FromPage() + s.pd.ToPage() + s.pd.MinPage() + s.pd.MaxPage() + s.pd.Copies(), 5);

  // The file is named after the function and the form code's last two
  // characters when the entry names none.
  ClPrnMgr::Instance()->SetProgId("T0700");
  const std::string path = wp::ToHostPath(static_cast<const char*>(ClPrnMgr::Instance()->PrnFilePath(e)));
  ClPrnMgr::Instance()->SetProgId("");
  EXPECT_EQ(std::filesystem::path(path).filename().string(), "PT070011.prn");
  StSHOSHIKIINFO saved = s;
  saved.lLeftMargin = 35;
  saved.nScaleMode = 1;
  saved.nScale = 90;
  saved.pd.SetFromPage(3);
  saved.pd.SetToPage(7);
  saved.pd.SetCopies(4);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(&saved, 1, sizeof saved, f);
    std::fputs("device blocks follow", f);
    std::fclose(f);
  }
  ASSERT_EQ(proc.LoadPrintSettings(e, &s, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(+s.lLeftMargin, 35);
  EXPECT_EQ(+s.nScale, 90);
  EXPECT_EQ(s.pd.FromPage(), 1);
  EXPECT_EQ(s.pd.MinPage(), 1);
  EXPECT_EQ(s.pd.MaxPage(), 7);
  EXPECT_EQ(s.pd.Copies(), 1);
  std::filesystem::resize_file(path, 100);
  ASSERT_EQ(proc.LoadPrintSettings(e, &s, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(+s.lLeftMargin, 0);
}

// One employee's slip as a PDF of the real form, then finished: it asks
// for the password, opens with it, and carries the form's name, the
// company and the system name; an empty password leaves it open to all.
TEST_F(T070Proc, EmployeePdfIsProtectedAndTitled) {
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0);
  ASSERT_EQ(proc.ReadFormSettings(), 0);
  const std::string pdf = (root_ / "000123.pdf").string();
  wmtest::FormPage page = {{"CompanyName1", "見本商事"}, {"Name1_1", "山田太郎"}};
  ASSERT_TRUE(WriteSlip(pdf, page));
  ASSERT_EQ(proc.SetPdfProperties("見本商事", pdf.c_str(), "pw'1\"x"), 0) << Dtl();
  EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(pdf)).status, 0);
  EXPECT_EQ(wmpdf::Info(pdf, "Title", "pw'1\"x"), Utf8("給与明細書"));
  EXPECT_EQ(wmpdf::Info(pdf, "Author", "pw'1\"x"), Utf8("見本商事"));
  EXPECT_EQ(wmpdf::Info(pdf, "Creator", "pw'1\"x"), "Wagemont");
  EXPECT_EQ(wmpdf::Info(pdf, "Producer", "pw'1\"x"), "Wagemont");
  EXPECT_EQ(wmpdf::Pages(pdf, "pw'1\"x"), 1);
  const wmpdf::Output text = wmpdf::Text(pdf, "pw'1\"x");
  EXPECT_EQ(+text.status, 0);
  EXPECT_NE(text.text.find(Utf8("山田太郎")), std::string::npos) << text.text;
  EXPECT_NE(+wmpdf::Text(pdf).status, 0);  // not without the password

  const std::string open = (root_ / "000124.pdf").string();
  ASSERT_TRUE(WriteSlip(open, page));
  ASSERT_EQ(proc.SetPdfProperties("見本商事", open.c_str(), ""), 0) << Dtl();
  EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(open)).status, 2);
  EXPECT_EQ(wmpdf::Info(open, "Title"), Utf8("給与明細書"));
}

// A failed protection or properties step leaves no file behind, with its
// own code; a file that is not a PDF fails protection.
TEST_F(T070Proc, FailedFinishingRemovesTheFile) {
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0);
  ASSERT_EQ(proc.ReadFormSettings(), 0);
  const std::string pdf = (root_ / "000200.pdf").string();
  ASSERT_TRUE(WriteSlip(pdf, {}));
  pagesmith::testing::FailNext(pagesmith::kProperties);
  EXPECT_EQ(proc.SetPdfProperties("見本商事", pdf.c_str(), "secret"), -33015);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  ASSERT_TRUE(WriteSlip(pdf, {}));
  pagesmith::testing::FailNext(pagesmith::kProtect);
  EXPECT_EQ(proc.SetPdfProperties("見本商事", pdf.c_str(), "secret"), -33019);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  {
    FILE* f = std::fopen(pdf.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("not a pdf", f);
    std::fclose(f);
  }
  EXPECT_EQ(proc.SetPdfProperties("見本商事", pdf.c_str(), "secret"), -33019);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// On a generated company: the pay print orders of a group's month are its
// employees with a header of the month, by code, and of those the ones
// whose header is locked; another group's headers and another month's
// locks do not count. Bonus orders are refused, not faked.
TEST_F(T070Proc, PayPrintOrdersOnAGeneratedCompany) {
  wmgen::Settings settings;
  settings.employees = 30;
  settings.firstMonth = 202503;
  settings.lastMonth = 202504;
  settings.fill = wmgen::kPay;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  const char* firstOfMonth = "(SELECT MIN(PHEDT_ShainID) FROM PHEDT WHERE PHEDT_PayYM = 202504)";
  ASSERT_EQ(conn_[1]->Execute((std::string("UPDATE PHEDT SET PHEDT_KenpoHHG = 134000, PHEDT_KoseiHHG = 300000 WHERE "
                                           "PHEDT_PayYM = 202504 AND PHEDT_ShainID = ") + firstOfMonth).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute((std::string("UPDATE SHEDT SET SHEDT_PrevPaidHolidayGiveCount = 1000, "
                                           "SHEDT_CurrentPaidHolidayGiveCount = 1100, SHEDT_CurrentPaidHolidayShokaCount "
                                           "= 350 WHERE SHEDT_ShainID = ") + firstOfMonth).c_str()),
            S_OK);
  const auto heads = wmtest::TableRows<StPHEDINFO>(conn_[1], "PHED", " WHERE PHEDT_PayYM = 202504");
  ASSERT_FALSE(heads.empty());
  const long group = heads.front().GroupID;
  std::vector<int32_t> all, locked;
  for (const StPHEDINFO& h : heads)
    if (h.GroupID == group) all.push_back(+h.ShainID);
  std::sort(all.begin(), all.end());
  ASSERT_GE(all.size(), 3u);
  // Two of the month's headers locked, and one of March's.
  for (size_t i : {size_t(0), all.size() - 1}) {
    locked.push_back(all[i]);
    ASSERT_EQ(conn_[1]->Execute(("UPDATE PHEDT SET PHEDT_PayLock = 1 WHERE PHEDT_PayYM = 202504 AND PHEDT_ShainID = " +
                                 std::to_string(all[i])).c_str()),
              S_OK);
  }
  ASSERT_EQ(conn_[1]->Execute(("UPDATE PHEDT SET PHEDT_PayLock = 1 WHERE PHEDT_PayYM = 202503 AND PHEDT_ShainID = " +
                               std::to_string(all[1])).c_str()),
            S_OK);
  ClGyomuMgr::Instance()->SetPayYMD(group, 202504, 20250425);
  ClGyomuMgr::Instance()->SetNowYM(202504, 202503);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  HGLOBAL h1 = nullptr, h2 = nullptr;
  long n1 = -1, n2 = -1;
  ASSERT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kPay, &h1, &n1, &h2, &n2), 0) << Dtl();
  auto codes = [](HGLOBAL h, long n) {
    std::vector<int32_t> v;
    auto* p = static_cast<StSLIPSTAFFIDX*>(GlobalLock(h));
    for (long i = 0; i < n; ++i) v.push_back(+p[i].ShainID);
    if (h) GlobalUnlock(h);
    return v;
  };
  EXPECT_EQ(codes(h1, n1), all);
  EXPECT_EQ(codes(h2, n2), locked);
  auto* first = static_cast<StSLIPSTAFFIDX*>(GlobalLock(h1));
  EXPECT_EQ(+first->GroupID, group);
  EXPECT_GT(std::strlen(first->Name), 0u);
  const StSLIPSTAFFIDX firstRow = *first;
  GlobalUnlock(h1);
  // A month without headers: two empty orders.
  proc.SetPayPeriod(202505, 0);
  ASSERT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kPay, &h1, &n1, &h2, &n2), 0);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(h1, nullptr);
  // The first employee's header of April and master record; a month
  // without a header reads as a zeroed record, whose date is not set.
  ASSERT_EQ(proc.ReadPayHeader(all[0], 202504), 0) << Dtl();
  const StPHEDINFO got = proc.GetPayHeader();
  EXPECT_EQ(+got.ShainID, all[0]);
  EXPECT_EQ(+got.PayYM, 202504);
  EXPECT_EQ(+got.PayLock, 1);
  EXPECT_EQ(IsDateEntered(got.CreateYMD), 1);
  ASSERT_EQ(proc.ReadPayHeader(all[0], 202505), 0);
  EXPECT_EQ(+proc.GetPayHeader().ShainID, 0);
  EXPECT_EQ(IsDateEntered(proc.GetPayHeader().CreateYMD), 0);
  ASSERT_EQ(proc.ReadEmployees(all[0]), 0) << Dtl();
  EXPECT_EQ(+proc.GetEmployee().ShainID, all[0]);
  EXPECT_EQ(std::string(proc.GetEmployee().Name), std::string(firstRow.Name));
  // No bonus round is chosen: nobody is on its lists.
  EXPECT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kBonus, &h1, &n1, &h2, &n2), 0) << Dtl();
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kPay, nullptr, &n1, &h2, &n2), -10007);
}

// A run of a month's print order hands back, for every employee from its
// first code to its last, the very blocks and counts the one-employee
// reads give: an employee of the range without rows gets none (and the
// zeroed header), the months either side and the codes past either end
// still read alone, and a row changed after the run shows once it is
// dropped.
TEST_F(T070Proc, AMonthRunHandsBackTheOneEmployeeReads) {
  wmgen::Settings settings;
  settings.employees = 12;
  settings.firstMonth = 202503;
  settings.lastMonth = 202505;
  settings.fill = wmgen::kPay;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  std::vector<int32_t> all;
  for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(conn_[1], "PHED", " WHERE PHEDT_PayYM = 202504"))
    all.push_back(+h.ShainID);
  std::sort(all.begin(), all.end());
  ASSERT_GE(all.size(), 5u);
  const int32_t first = all[1], last = all[all.size() - 2], none = all[2];
  // Rows of every kind for each employee and month (the payments stored out
  // of code order), then none of April for one employee of the run.
  for (const char* t : {"PSKJT", "PKINT", "PBNKT"})
    ASSERT_EQ(conn_[1]->Execute((std::string("DELETE FROM ") + t).c_str()), S_OK);
  for (int32_t e : all)
    for (long ym : {202503L, 202504L, 202505L}) {
      const std::string k = std::to_string(ym) + ", " + std::to_string(e);
      for (const char* item : {"'12102', 2", "'12101', 2", "'13101', 3"})
        ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_ItemType, "
                                     "PSKJT_ItemName, PSKJT_Amount) VALUES (" + k + ", " + item + ", '手当', " +
                                     std::to_string(e * 10 + ym % 100) + ")").c_str()),
                  S_OK);
      ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_ItemKind, "
                                   "PKINT_ItemName, PKINT_TimeCount) VALUES (" + k + ", '11101', 5, '回数', " +
                                   std::to_string(ym % 100) + ")").c_str()),
                S_OK);
      ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PBNKT (PBNKT_PayYM, PBNKT_ShainId, PBNKT_FurikomiNo, PBNKT_DestName) "
                                   "VALUES (" + k + ", 1, '口座')").c_str()),
                S_OK);
    }
  for (const char* t : {"PHEDT", "PSKJT", "PKINT", "PBNKT"})
    ASSERT_EQ(conn_[1]->Execute((std::string("DELETE FROM ") + t + " WHERE " + t + "_PayYM = 202504 AND " + t +
                                 "_ShainId = " + std::to_string(none)).c_str()),
              S_OK);
  using Read = long (ClSlipDataAccess::*)(HGLOBAL*, long, long, long*);
  const struct {
    Read read;
    size_t size;
    const char* what;
  } reads[] = {{&ClSlipDataAccess::ReadS020PhedInfo, sizeof(StPHEDINFO), "header"},
               {&ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), "payments"},
               {&ClSlipDataAccess::ReadS020PKoujyoInfo, sizeof(StPSKJINFO), "deductions"},
               {&ClSlipDataAccess::ReadS020PkinInfo, sizeof(StPKININFO), "attendance"},
               {&ClSlipDataAccess::ReadS020PbnkInfo, sizeof(StPBNKINFO), "bank"}};
  struct Got {
    long r = 0, count = -1;
    bool block = false;
    std::string bytes;
    bool operator==(const Got&) const = default;
  };
  auto got = [](ClSlipDataAccess& a, Read read, size_t size, long employee, long ym) {
    Got g;
    HGLOBAL h = nullptr;
    g.r = (a.*read)(&h, employee, ym, &g.count);
    g.block = h != nullptr;
    if (h) {
      const size_t n = g.count > 0 ? static_cast<size_t>(g.count) : 1;
      g.bytes.assign(static_cast<const char*>(GlobalLock(h)), n * size);
      GlobalUnlock(h);
      GlobalFree(h);
    }
    return g;
  };
  ClSlipDataAccess alone, run;
  ASSERT_EQ(run.ReadS020MonthRun(202504, first, last), 0) << Dtl();
  long kept = 0, keptStaff = 0;
  for (int32_t employee : all)
    for (long ym : {202503L, 202504L, 202505L})
      for (const auto& r : reads) {
        SCOPED_TRACE(std::string(r.what) + " of " + std::to_string(employee) + " in " + std::to_string(ym));
        const Got want = got(alone, r.read, r.size, employee, ym), have = got(run, r.read, r.size, employee, ym);
        EXPECT_EQ(have, want);
        EXPECT_EQ(want.r, 0);
        if (ym == 202504 && employee >= first && employee <= last && employee != none)
          kept += have.count, keptStaff += r.read == reads[0].read;
        if (employee == none && ym == 202504) EXPECT_EQ(have.count, 0);
      }
  EXPECT_EQ(kept, 6 * keptStaff) << "the run's employees have their rows";
  EXPECT_EQ(keptStaff, static_cast<long>(all.size()) - 3);
  const Got zeroed = got(run, &ClSlipDataAccess::ReadS020PhedInfo, sizeof(StPHEDINFO), none, 202504);
  EXPECT_TRUE(zeroed.block);
  EXPECT_EQ(zeroed.bytes, std::string(sizeof(StPHEDINFO), '\0'));
  // Kept until dropped; another run replaces it.
  const Got before = got(run, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202504);
  ASSERT_GT(before.count, 0);
  ASSERT_EQ(conn_[1]->Execute(("UPDATE PSKJT SET PSKJT_Amount = PSKJT_Amount + 10000 WHERE PSKJT_PayYM = 202504 AND "
                               "PSKJT_ItemType = 2 AND PSKJT_ShainId = " + std::to_string(first)).c_str()),
            S_OK);
  EXPECT_EQ(got(run, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202504), before);
  run.DropS020MonthRun();
  const Got changed = got(alone, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202504);
  EXPECT_NE(changed, before);
  EXPECT_EQ(got(run, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202504), changed);
  ASSERT_EQ(run.ReadS020MonthRun(202503, first, first), 0) << Dtl();
  EXPECT_EQ(got(run, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202504), changed);
  EXPECT_EQ(got(run, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202503),
            got(alone, &ClSlipDataAccess::ReadS020PShikyuInfo, sizeof(StPSKJINFO), first, 202503));
}

// On a generated company's bonus calendar: a round gives its key, name
// and pay date (the generator's summer and winter dates), and the period
// title of the bonus kind is that name and date; a year without a
// calendar fails and keeps the round chosen before.
TEST_F(T070Proc, BonusRoundFromTheCalendar) {
  wmgen::Settings settings;
  settings.employees = 10;
  settings.firstMonth = 202501;
  settings.lastMonth = 202512;
  settings.bonusRounds = 2;
  settings.fill = wmgen::kPay | wmgen::kBonus;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kBonus), 0) << Dtl();
  struct Case {
    int round;
    const char* name;
    int32_t date;
  };
  for (const Case& c : {Case{1, "夏季賞与", wmgen::BonusDate(2025, 1)}, Case{2, "冬季賞与", wmgen::BonusDate(2025, 2)}}) {
    SCOPED_TRACE(c.round);
    ASSERT_EQ(proc.SetBonusRound(c.round, 2025), 0) << Dtl();
    EXPECT_EQ(proc.GetBonusKey(), 202500 + c.round);
    DATE want = 0;
    wp::PartsToDate(c.date / 10000, c.date / 100 % 100, c.date % 100, 0, 0, 0, &want);
    CString title;
    DATE date = 0;
    proc.MakePeriodTitle(title, date, ClT070Proc::kBonus, 0);
    EXPECT_EQ(std::string(title), c.name);
    EXPECT_DOUBLE_EQ(date, want);
  }
  EXPECT_LT(proc.SetBonusRound(1, 2023), 0);
  EXPECT_EQ(proc.GetBonusKey(), 202502);
}

// The year-end lists of 2025 around leaving dates, and the totals the
// screen shows, worked by hand:
//   A no leaving date, adjusted: pay 5,000,000, after the employment
//     deduction (20% + 440,000 = 1,440,000) 3,560,000, deductions 1,230,000,
//     tax on 2,330,000: 10% - 97,500 = 135,500 x 102.1% = 138,300 (to 100)
//   B left 30 June, paid 20,000,001: not adjusted, 3,000,000 withheld
//   C leaves 15 January 2026, second employer (乙): 30,630 withheld
//   D left 30 November, adjusted with nothing paid
// Totals: pay 26,000,001; after deduction 3,560,000; deductions 1,230,000;
// tax 138,300 + 3,000,000 + 30,630 = 3,168,930. With B paid exactly
// 20,000,000 B is adjusted: its annual tax 2,500,000 replaces what it had
// withheld.
TEST_F(T070Proc, YearEndListsAroundALeavingDate) {
  wmgen::Settings settings;
  settings.employees = 8;
  settings.firstMonth = 202501;
  settings.lastMonth = 202512;
  settings.fill = wmgen::kPay | wmgen::kYearEnd;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  auto rows = wmtest::TableRows<StNDATINFO>(conn_[1], "NDAT", " WHERE NDATT_NenchoYY = 2025 ORDER BY NDATT_ShainID");
  ASSERT_GE(rows.size(), 4u);
  const std::string a = std::to_string(rows[0].ShainID), b = std::to_string(rows[1].ShainID),
                    c = std::to_string(rows[2].ShainID), d = std::to_string(rows[3].ShainID);
  auto run = [&](const std::string& sql) { ASSERT_EQ(conn_[1]->Execute(sql.c_str()), S_OK) << sql; };
  run("DELETE FROM NDATT WHERE NDATT_NenchoYY = 2025 AND NDATT_ShainID NOT IN (" + a + ", " + b + ", " + c + ", " + d +
      ")");
  run("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL, SHEDT_ShainType = 4");
  run("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-06-30 00:00:00', SHEDT_ShainType = 2 WHERE SHEDT_ShainID = " + b);
  run("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2026-01-15 00:00:00' WHERE SHEDT_ShainID = " + c);
  run("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-11-30 00:00:00' WHERE SHEDT_ShainID = " + d);
  const std::string set = "UPDATE NDATT SET NDATT_TotalPayTotal = %s, NDATT_NenchoType = %s, NDATT_ZeihyoType = %s, "
                          "NDATT_PayIncomeChoseiKojogoKin = %s, NDATT_IncomeKojoKinTotal = %s, NDATT_NenchoYearTaxKin = "
                          "%s, NDATT_TotalncomeTax = %s WHERE NDATT_NenchoYY = 2025 AND NDATT_ShainID = %s";
  auto amounts = [&](const char* pay, const char* adj, const char* col, const char* after, const char* ded,
                     const char* tax, const char* withheld, const std::string& who) {
    char sql[512];
    std::snprintf(sql, sizeof sql, set.c_str(), pay, adj, col, after, ded, tax, withheld, who.c_str());
    run(sql);
  };
  amounts("5000000", "1", "1", "3560000", "1230000", "138300", "150000", a);
  amounts("20000001", "1", "1", "0", "0", "2500000", "3000000", b);
  amounts("1000000", "0", "2", "0", "0", "0", "30630", c);
  amounts("0", "1", "1", "0", "0", "0", "0", d);
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  ClT070Proc proc;
  long n = -1;
  EXPECT_EQ(proc.OpenYearEndList(2025, 0, 0, 0, &n), -10008);  // before Init: no reader
  ASSERT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
  auto ids = [&](long selection, long from, long to) {
    long count = 0;
    EXPECT_EQ(proc.OpenYearEndList(2025, selection, from, to, &count), 0) << Dtl();
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i) {
      StSLIPNDATROW row{};
      EXPECT_EQ(proc.GetYearEndRow(&row, i), 0);
      out.push_back(std::to_string(row.ShainID));
    }
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(ids(0, 0, 0), (V{a, b, c, d}));
  EXPECT_EQ(ids(1, 0, 0), (V{b, d}));           // left within the year
  EXPECT_EQ(ids(3, 0, 0), (V{a, c}));           // in office on 31 December
  EXPECT_EQ(ids(2, 20250601, 20250630), (V{b}));  // both ends inside
  EXPECT_EQ(ids(2, 20250701, 20251130), (V{d}));
  EXPECT_EQ(ids(2, 20250101, 20250629), (V{}));
  // The row as the slips read it.
  long count = 0;
  ASSERT_EQ(proc.OpenYearEndList(2025, 0, 0, 0, &count), 0);
  ASSERT_EQ(count, 4);
  StSLIPNDATROW row{};
  ASSERT_EQ(proc.GetYearEndRow(&row, 0), 0);
  EXPECT_EQ(+row.Year, 2025);
  EXPECT_EQ(row.PayTotal, 5000000LL * 10000);
  EXPECT_EQ(+row.ChoseiKojogoKin, 3560000LL * 10000);
  EXPECT_EQ(row.Adjusted, 1);
  EXPECT_EQ(std::string(row.KindText), "給与・賞与");
  StSLIPNDATROW officer{};
  ASSERT_EQ(proc.GetYearEndRow(&officer, 1), 0);
  EXPECT_EQ(+officer.YakuinType, 2);
  EXPECT_EQ(std::string(officer.KindText), "役員報酬");  // an officer and employee
  const auto shed = wmtest::TableRows<StSHEDINFO>(conn_[1], "SHED", " WHERE SHEDT_ShainID = " + a);
  ASSERT_EQ(shed.size(), 1u);
  EXPECT_EQ(std::string(row.Name), std::string(shed[0].Name));
  EXPECT_EQ(proc.GetYearEndRow(&row, 4), -10008);
  EXPECT_EQ(proc.GetYearEndRow(nullptr, 0), -10007);
  CY totals[4];
  ASSERT_EQ(proc.SumYearEndTotals(totals, count), 0) << Dtl();
  EXPECT_EQ(+totals[0].int64, 26000001LL * 10000);
  EXPECT_EQ(+totals[1].int64, 3560000LL * 10000);
  EXPECT_EQ(+totals[2].int64, 1230000LL * 10000);
  EXPECT_EQ(+totals[3].int64, 3168930LL * 10000);
  amounts("20000000", "1", "1", "0", "0", "2500000", "3000000", b);
  ASSERT_EQ(proc.OpenYearEndList(2025, 0, 0, 0, &count), 0);
  ASSERT_EQ(proc.SumYearEndTotals(totals, count), 0) << Dtl();
  EXPECT_EQ(+totals[0].int64, 26000000LL * 10000);
  EXPECT_EQ(+totals[3].int64, (138300LL + 2500000 + 30630) * 10000);
  EXPECT_EQ(proc.SumYearEndTotals(nullptr, count), -10007);
}

// Outside the attendance-row mode the labour-standards flags say whether
// the pay group has the attendance items of hourly paid leave (day kind
// 11) and of substitute leave (13-15); all 0 unless the company follows
// the labour-standards mode.
TEST_F(T070Proc, LabourStandardsFlagsFromTheGroupsItems) {
  ClGyomuMgr::Instance()->SetPayYMD(1, 202504, 20250425);
  const long saved = ClEnvMgr::Instance()->GetLaborStdLawMode();
  ClEnvMgr::Instance()->SetLaborStdLawMode(1);
  auto item = [&](const char* id, int kind, int day) {
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemType, ITEMT_PayBonusType, ITEMT_SysFreeType, "
                  "ITEMT_ItemKind, ITEMT_DayKind) VALUES ('%s', 1, 1, 2, %d, %d)",
                  id, kind, day);
    return conn_[1]->Execute(sql);
  };
  auto inGroup = [&](const char* id, int group) {
    return conn_[1]->Execute(
        ("INSERT INTO GITMT (GITMT_GroupId, GITMT_ItemId, GITMT_ItemOrder) VALUES (" + std::to_string(group) + ", '" + id + "', 1)").c_str());
  };
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  auto flags = [&](int mode) {
    int f[4];
    proc.GetLaborLawFlags(f, -1, mode);
    return std::vector<int>(f, f + 4);
  };
  EXPECT_EQ(flags(2), (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(item("11901", 6, 11), S_OK);
  EXPECT_EQ(flags(2), (std::vector<int>{0, 0, 0, 0}));  // not the group's
  ASSERT_EQ(inGroup("11901", 2), S_OK);
  EXPECT_EQ(flags(2), (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(inGroup("11901", 1), S_OK);
  EXPECT_EQ(flags(2), (std::vector<int>{1, 0, 1, 0}));
  ASSERT_EQ(item("11902", 4, 14), S_OK);
  ASSERT_EQ(inGroup("11902", 1), S_OK);
  EXPECT_EQ(flags(2), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(flags(1), (std::vector<int>{0, 0, 0, 0}));  // no attendance rows read
  ClEnvMgr::Instance()->SetLaborStdLawMode(0);
  EXPECT_EQ(flags(2), (std::vector<int>{0, 0, 0, 0}));
  ClEnvMgr::Instance()->SetLaborStdLawMode(saved);
  ClGyomuMgr::Instance()->SetPayYMD(0, 0, 0);
}

// On a generated company's year-end rows: an employee whose row has a
// spouse category is found once, one without, or another year, not.
TEST_F(T070Proc, SpouseRowOfTheYearEndData) {
  wmgen::Settings settings;
  settings.employees = 20;
  settings.firstMonth = 202501;
  settings.lastMonth = 202512;
  settings.fill = wmgen::kPay | wmgen::kYearEnd;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  const auto rows = wmtest::TableRows<StNDATINFO>(conn_[1], "NDAT", " WHERE NDATT_NenchoYY = 2025");
  ASSERT_GE(rows.size(), 2u);
  const int with = rows[0].ShainID, without = rows[1].ShainID;
  ASSERT_EQ(conn_[1]->Execute(("UPDATE NDATT SET NDATT_HaiguushaType = 2 WHERE NDATT_ShainID = " +
                               std::to_string(with)).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("UPDATE NDATT SET NDATT_HaiguushaType = 0 WHERE NDATT_ShainID = " +
                               std::to_string(without)).c_str()),
            S_OK);
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  ClT070Proc proc;
  long n = -1;
  EXPECT_EQ(proc.FindOttoYNStaff(2025, with, &n), -10008);  // before Init: no reader
  ASSERT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
  ASSERT_EQ(proc.FindOttoYNStaff(2025, with, &n), 0) << Dtl();
  EXPECT_EQ(n, 1);
  ASSERT_EQ(proc.FindOttoYNStaff(2025, without, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(proc.FindOttoYNStaff(2024, with, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(proc.FindOttoYNStaff(2025, with, nullptr), -10007);
}

std::string Trim(const CString& s) {
  std::string t = static_cast<const char*>(s);
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

CY Yen(int64_t yen) {
  CY c{};
  c.int64 = yen * 10000;
  return c;
}

// The page head of one employee's slip: code styles and switches, the
// position from its pick list, the honorific after a full-width space,
// the sizes of title and name, the payment date in era or western years
// or left out, the messages of the header, the fixed-amount tax reduction
// of June to December 2024 only, and the support levy from the first
// month its premium is collected.
TEST_F(T070Proc, PageHeadOfASlip) {
  StIMDTINFO post{};
  post.ItemID = 1014, post.SubID = 3;
  std::snprintf(post.DetailName, sizeof post.DetailName, "%s", "課長");
  ASSERT_EQ(acr_->InsertImdtInfo(&post, 1), 0) << Dtl();
  ASSERT_EQ(conn_[1]->Execute("UPDATE COMPT SET COMPT_ShahoChoshuHoho = 1"), S_OK);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  StSHEDINFO master{};
  master.Status = 3;
  master.PayTaxReductionKin6 = Yen(30000).int64;
  master.PayTaxReductionKin5 = Yen(99999).int64;
  StPHEDINFO head{};
  std::snprintf(head.Message, sizeof head.Message, "%s", "今月もお疲れさまでした");
  std::snprintf(head.Message2, sizeof head.Message2, "%s", "賞与は七月です");
  head.KodomoShienKinShain = Yen(350).int64;
  StPBPRNSTATE st;
  st.strTitle = "給与明細書";
  st.strKeisho = "様";
  st.strMsg1 = "一", st.strMsg2 = "二", st.strMsg3 = "三";
  st.nKingakuPrintYN = 2;
  wp::PartsToDate(2024, 6, 25, 0, 0, 0, &st.dSikyuYMD);
  DATE payDay = st.dSikyuYMD;

  proc.SetPayPeriod(202406, payDay);
  StCMNPRINTFIELD c;
  proc.FillPayCommonFields(c, head, master, st, 2, 123, "山田太郎", "営業部", 0);
  EXPECT_EQ(std::string(c.strTitle), "給与明細書");
  EXPECT_EQ(c.nTitleSize, 13);
  EXPECT_EQ(std::string(c.strCompany), "見本商事");
  EXPECT_EQ(std::string(c.strBumon), "営業部");
  EXPECT_EQ(std::string(c.strCode), "(000123)");
  EXPECT_EQ(std::string(c.strYaku), "課長");
  EXPECT_EQ(std::string(c.strName), "山田太郎\x81\x40様");
  EXPECT_EQ(c.nNameSize, 1);
  EXPECT_EQ(c.nBumonKind, 1);
  EXPECT_EQ(c.nYakuKind, 0);
  EXPECT_EQ(std::string(c.strMsg3), "三");
  EXPECT_EQ(std::string(c.strMsg4), "今月もお疲れさまでした");
  EXPECT_EQ(std::string(c.strMsg5), "賞与は七月です");
  EXPECT_EQ(std::string(c.strNengo), "令和");
  EXPECT_EQ(std::string(c.strYear), " 6");
  EXPECT_EQ(std::string(c.strMonth), " 6");
  EXPECT_EQ(std::string(c.strDay), "25");
  EXPECT_EQ(Trim(c.strTaxReduction), "30,000");  // June's slot
  EXPECT_EQ(c.nKodomoMode, 1);                    // no levy in 2024
  EXPECT_EQ(Trim(c.strKodomoKin), "350");

  // Code style 1, western years, no honorific, code and position left out,
  // a 15-byte name, the narrow title box with a 17-byte title.
  StPBPRNSTATE st2 = st;
  st2.strKeisho.Empty();
  st2.nShainPrintYN = st2.nYakuPrintYN = 1;
  st2.strTitle = "12345678901234567";
  proc.SetYearDisplay(1);
  StCMNPRINTFIELD d;
  proc.FillPayCommonFields(d, head, master, st2, 1, 123, "123456789012345", "営業部", 1);
  EXPECT_EQ(std::string(d.strCode), "");
  EXPECT_EQ(std::string(d.strYaku), "");
  EXPECT_EQ(std::string(d.strName), "123456789012345");
  EXPECT_EQ(d.nNameSize, 2);
  EXPECT_EQ(d.nTitleSize, 12);
  EXPECT_EQ(d.nYakuKind, 1);
  EXPECT_EQ(std::string(d.strNengo), "");
  EXPECT_EQ(std::string(d.strYear), "2024");
  StCMNPRINTFIELD d2;
  proc.FillPayCommonFields(d2, head, master, st2, 2, 123, "x", "", 1);
  EXPECT_EQ(d2.nBumonKind, 0);  // KF230: neither code nor position
  EXPECT_EQ(d2.nTitleSize, 13);
  st2.nNameSize = 2;
  st2.nShainPrintYN = 0;
  st2.nSikyuYMDPrintYN = 1;
  st2.nBumonPrintYN = 1;
  StCMNPRINTFIELD e;
  proc.FillPayCommonFields(e, head, master, st2, 4, 123, "x", "営業部", 1);
  EXPECT_EQ(std::string(e.strCode), "000123");
  EXPECT_EQ(e.nNameSize, 3);
  EXPECT_EQ(std::string(e.strBumon), "");
  EXPECT_EQ(std::string(e.strYear) + std::string(e.strMonth) + std::string(e.strDay), "");

  // May 2024 has no reduction whatever the record holds; zero is a text.
  DATE may = 0;
  wp::PartsToDate(2024, 5, 25, 0, 0, 0, &may);
  proc.SetPayPeriod(202405, may);
  StCMNPRINTFIELD f;
  proc.FillPayCommonFields(f, head, master, st, 0, 1, "x", "", 0);
  EXPECT_EQ(Trim(f.strTaxReduction), "0");

  // The levy: the month's own premium from April 2026's pay.
  struct Levy {
    long ym;
    int collect, applies;
  };
  for (const Levy& l : {Levy{202603, 1, 0}, Levy{202604, 1, 1}, Levy{202604, 0, 0}, Levy{202605, 0, 1}}) {
    SCOPED_TRACE(l.ym);
    ASSERT_EQ(conn_[1]->Execute(("UPDATE COMPT SET COMPT_ShahoChoshuHoho = " + std::to_string(l.collect)).c_str()),
              S_OK);
    ClT070Proc p;
    ASSERT_EQ(p.Init(ClT070Proc::kPay), 0);
    p.SetPayPeriod(l.ym, payDay);
    EXPECT_EQ(p.PayKodomoShienKinApplies(), l.applies);
    StCMNPRINTFIELD g;
    p.FillPayCommonFields(g, head, master, st, 0, 1, "x", "", 0);
    EXPECT_EQ(g.nKodomoMode, l.applies ? 2 : 1);
  }

  // Bonus: round 2 of 2024 paid in July takes the second bonus slot.
  master.BonusTaxReductionKin2 = Yen(12000).int64;
  StBHEDINFO bhead{};
  bhead.KodomoShienKinShain = Yen(120).int64;
  ClT070Proc b;
  ASSERT_EQ(b.Init(ClT070Proc::kBonus), 0);
  DATE july = 0;
  wp::PartsToDate(2024, 7, 10, 0, 0, 0, &july);
  b.SetBonusPeriod("夏季賞与", july);
  EXPECT_EQ(+b.GetBonusTaxReductionAmount(master).int64, 0);  // no round chosen
  EXPECT_EQ(b.BonusKodomoShienKinApplies(), 0);
}

// May 2026, Tokyo, grade 300,000, under 40: health 9.85 % and the
// child-support contribution 0.23 % as one premium, 300,000 x 10.08 % / 2 =
// 15,120 (the contribution 345 inside it); pension 18.3 % of 300,000 / 2 =
// 27,450; employment 5/1000 of 310,000 = 1,550; tax 6,000. The slip shows
// the stored health premium once and its deductions add up to the stored
// total 50,120.
TEST_F(T070Proc, HealthLineIsTheStoredPremiumOnce) {
  ASSERT_EQ(conn_[1]->Execute("UPDATE COMPT SET COMPT_ShahoChoshuHoho = 1"), S_OK);
  for (const char* id : {"13001", "13003", "13005", "13006"}) {
    char sql[200];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, "
                  "ITEMT_SysFreeType) VALUES ('%s', 'item%s', 3, 1, 1)",
                  id, id);
    ASSERT_EQ(conn_[1]->Execute(sql), S_OK);
  }
  ASSERT_EQ(conn_[1]->Execute("INSERT INTO PHEDT (PHEDT_PayYM, PHEDT_ShainID, PHEDT_KenpoHHG, PHEDT_KenpoKinShain, "
                              "PHEDT_KodomoShienKinShain, PHEDT_KoseiKinShain, PHEDT_KoyoKinShain, "
                              "PHEDT_IncomeTaxJisitu, PHEDT_KojoTotalKin, PHEDT_CreateYMD) VALUES (202605, 1, 300000, 15120, "
                              "345, 27450, 1550, 6000, 50120, '2026-05-20 00:00:00')"),
            S_OK);
  ClGyomuMgr::Instance()->SetNowYM(202605, 202601);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  DATE payDay = 0;
  wp::PartsToDate(2026, 5, 25, 0, 0, 0, &payDay);
  proc.SetPayPeriod(202605, payDay);
  ASSERT_EQ(proc.PayKodomoShienKinApplies(), 1);
  ASSERT_EQ(proc.LoadPayItemNames(), 0) << Dtl();
  ASSERT_EQ(proc.ReadPayHeader(1, 202605), 0) << Dtl();
  StPBPRNSTATE st;
  long total = 0;
  for (const auto& [code, want] : {std::pair{"13001", "15,120"}, {"13003", "27,450"}, {"13005", "1,550"},
                                   {"13006", "6,000"}}) {
    CString label, value;
    proc.FormatPayCell(2, code, st, label, value, nullptr);
    EXPECT_FALSE(label.IsEmpty()) << code;
    EXPECT_EQ(Trim(value), want) << code;
    std::string digits;
    for (char ch : Trim(value))
      if (ch != ',') digits += ch;
    total += std::atol(digits.c_str());
  }
  EXPECT_EQ(total * 10000, +proc.GetPayHeader().KojoTotalKin);
}

// Attendance times in hundredths of a minute as h*10000 + m*100; dates
// set or empty; the title size steps of the wide and the narrow boxes at
// the edges of their steps.
TEST(SlipCells, TimesDatesAndTitleSizes) {
  EXPECT_EQ(ConvMinToHmLong(0), 0);
  EXPECT_EQ(ConvMinToHmLong(5999), 5900);        // 59.99 minutes
  EXPECT_EQ(ConvMinToHmLong(6000), 10000);       // one hour
  EXPECT_EQ(ConvMinToHmLong(16 * 6000 + 4550), 164500);  // 16:45.5
  EXPECT_EQ(IsDateEntered(0.0), 0);
  EXPECT_EQ(IsDateEntered(std::nan("")), 0);
  EXPECT_EQ(IsDateEntered(45406.0), 1);
  EXPECT_EQ(IsDateEntered(-1.0), 1);
  struct Case {
    int layout;
    size_t bytes;
    int size;
  };
  const Case cases[] = {
      {0, 16, 13}, {0, 17, 13}, {0, 20, 13}, {0, 21, 12}, {2, 24, 11}, {3, 27, 10}, {4, 30, 9},
      {0, 34, 8},  {0, 40, 7},  {0, 41, 13}, {1, 16, 13}, {1, 17, 12}, {1, 20, 11}, {1, 21, 10},
      {-1, 25, 9}, {-1, 28, 8}, {-1, 32, 7}, {-1, 33, 6}, {-1, 40, 6}, {-1, 41, 13}, {1, 0, 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetNameFontSize(c.layout, std::string(c.bytes, 'a').c_str()), +c.size) << c.layout << " " << c.bytes;
  EXPECT_EQ(GetNameFontSize(0, nullptr), 13);
}

CY CyYen(int64_t yen) {
  CY c{};
  c.int64 = yen * 10000;
  return c;
}

std::string Cell(const CString& s) {
  std::string t = static_cast<const char*>(s);
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  return t;
}

// The zero-print modes (0 print, 2 blank numbers, 3 leave zero items out)
// against the monochrome list's flag and an undated header.
TEST(SlipCells, ZeroPrintModesAndUndatedHeaders) {
  struct Case {
    bool zero;
    int mode, list, dated;
    bool prints, keepsLabel;
  };
  const Case cases[] = {
      {true, 0, 0, 1, true, true},  {true, 2, 0, 1, false, true}, {true, 3, 0, 1, false, false},
      {true, 3, 1, 1, false, true}, {false, 3, 0, 1, true, true}, {false, 0, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    CString label = "健康保険";
    EXPECT_EQ(SlipValuePrints(c.zero, c.mode, c.list, c.dated, &label), c.prints) << c.mode << c.list << c.dated;
    EXPECT_EQ(label.IsEmpty(), !c.keepsLabel) << c.mode << c.list;
  }
}

// The foot of a slip: the fraction and year-end rows move up as rows are
// switched off; the transfers show for a bank row of their number or an
// amount; a zero keeps its label.
TEST(SlipCells, TotalRowsByTheirSwitches) {
  StSLIPFOOT f;
  f.prevHasu = CyYen(12), f.curHasu = CyYen(34), f.nencho = CyYen(5000);
  f.sashihiki = CyYen(0), f.transfer[0] = CyYen(250000);
  f.dated = 1;
  f.bankCount = 2;
  f.bankInUse[0] = 1, f.bankNumber[0] = 1;
  f.bankInUse[1] = 1, f.bankNumber[1] = 3;
  struct Case {
    int noHasu, noNencho, noBreakdown;
    const char* rows[3][2];
  };
  const Case cases[] = {
      {0, 0, 0, {{"前回端数", "12"}, {"今回端数", "34"}, {"年末調整額", "5,000"}}},
      {0, 0, 1, {{"端数調整額", "46"}, {"年末調整額", "5,000"}, {"", ""}}},  // 12 + 34
      {1, 0, 0, {{"", ""}, {"年末調整額", "5,000"}, {"", ""}}},
      {1, 1, 0, {{"", ""}, {"", ""}, {"", ""}}},
  };
  for (const Case& c : cases)
    for (int row = 0; row < 3; ++row) {
      CString label, value;
      FormatSlipTotalRow(f, row, 0, c.noHasu, c.noNencho, c.noBreakdown, 0, label, value);
      EXPECT_EQ(std::string(label), c.rows[row][0]) << c.noHasu << c.noNencho << c.noBreakdown << row;
      EXPECT_EQ(Cell(value), c.rows[row][1]) << c.noHasu << c.noNencho << c.noBreakdown << row;
    }
  CString label, value;
  FormatSlipTotalRow(f, 3, 2, 0, 0, 0, 0, label, value);
  EXPECT_EQ(std::string(label), "差引支給額");  // zero, mode 2: the label stays
  EXPECT_EQ(std::string(value), "");
  FormatSlipTotalRow(f, 3, 0, 0, 0, 0, 0, label, value);
  EXPECT_EQ(Cell(value), "0");
  FormatSlipTotalRow(f, 5, 0, 0, 0, 0, 0, label, value);
  EXPECT_EQ(std::string(label), "銀行振込１");
  EXPECT_EQ(Cell(value), "250,000");
  FormatSlipTotalRow(f, 6, 0, 0, 0, 0, 0, label, value);  // no bank row 2, no amount
  EXPECT_EQ(std::string(label), "");
  FormatSlipTotalRow(f, 6, 0, 0, 0, 0, 1, label, value);  // the list shows it
  EXPECT_EQ(std::string(label), "銀行振込２");
  FormatSlipTotalRow(f, 7, 0, 0, 0, 0, 0, label, value);  // bank row 3, no amount
  EXPECT_EQ(std::string(label), "銀行振込３");
  EXPECT_EQ(Cell(value), "0");
  f.dated = 0;
  FormatSlipTotalRow(f, 5, 0, 0, 0, 0, 0, label, value);
  EXPECT_EQ(std::string(label), "銀行振込１");
  EXPECT_EQ(std::string(value), "");
  FormatSlipTotalRow(f, 10, 0, 0, 0, 0, 0, label, value);
  EXPECT_EQ(std::string(label), "");
}

// Standard remuneration, grades 9 and 10, rates, premium labels, the
// bonus tax rate at its special-case boundary and the grade date.
TEST(SlipCells, ExtraCellTexts) {
  CString v;
  EXPECT_TRUE(FormatSlipStandardPay("健)", CyYen(300000), 0, 1, v));
  EXPECT_EQ(std::string(v), "健)  300,000");
  EXPECT_TRUE(FormatSlipStandardPay("厚)", CyYen(0), 2, 1, v));
  EXPECT_EQ(std::string(v), "厚)         ");
  EXPECT_FALSE(FormatSlipStandardPay("健)", CyYen(0), 3, 1, v));
  EXPECT_TRUE(FormatSlipStandardPay("健)", CyYen(300000), 0, 0, v));
  EXPECT_EQ(std::string(v), "");
  EXPECT_TRUE(FormatSlipGrade("健)", 9, 0, 1, v));
  EXPECT_EQ(std::string(v), "健)    9等級");
  EXPECT_TRUE(FormatSlipGrade("健)", 10, 0, 1, v));
  EXPECT_EQ(std::string(v), "健)   10等級");
  EXPECT_TRUE(FormatSlipGrade("介)", 0, 0, 1, v));
  EXPECT_EQ(std::string(v), "介)         ");
  EXPECT_FALSE(FormatSlipGrade("介)", 0, 3, 1, v));
  EXPECT_EQ(std::string(SlipRate(49500)), "49.500/1000");  // 4.95 %
  EXPECT_EQ(std::string(SlipRate(6000)), "6.000/1000");
  EXPECT_EQ(std::string(SlipPremiumLabel("基本保険料", 0, 0)), "  基本保険料");
  EXPECT_EQ(std::string(SlipPremiumLabel("基本保険料", 2, 0)), "(基本保険料)");
  EXPECT_EQ(std::string(SlipPremiumLabel("基本保険料", -1, 1)), "基本保険料");
  EXPECT_EQ(SlipGradeRefDate(202401, 0), 20231201);
  EXPECT_EQ(SlipGradeRefDate(202406, 0), 20240501);
  EXPECT_EQ(SlipGradeRefDate(202406, 1), 20240601);
}

// ---- slip pages and the preview

// The page head every layout prints, as the head fill gives it.
StCMNPRINTFIELD SlipHead(const char* name) {
  StCMNPRINTFIELD c{};
  c.strTitle = "給与明細書";
  c.nTitleSize = 13;
  c.strCompany = "見本商事";
  c.strBumon = "営業部";
  c.strCode = "(000123)";
  c.strYaku = "課長";
  c.strName = CString(name) + "\x81\x40様";
  c.nNameSize = 1;
  c.strMsg1 = "今月もお疲れさまでした";
  c.strNengo = "令和", c.strYear = " 6", c.strMonth = " 6", c.strDay = "25";
  c.nBumonKind = 1;
  c.nYakuKind = 0;
  c.strTaxReduction = "30,000";
  c.nKodomoMode = 1;
  return c;
}

// The cells of one pay month: 20 days, basic pay 300,000 and an allowance
// of 20,000 less health insurance 15,000, pension 27,450 and income tax
// 6,750 (deductions 49,200, net 270,800).
template <class Rec>
void PayCells(Rec& r) {
  r.Kintai[0] = {"出勤日数", "20.00"};
  r.Kintai[1] = {"欠勤日数", "0.00"};
  r.Shikyu[0] = {"基本給", "300,000"};
  r.Shikyu[1] = {"通勤手当", "20,000"};
  r.strShikyuTotal = "320,000";
  r.Kojo[0] = {"健康保険", "15,000"};
  r.Kojo[1] = {"厚生年金", "27,450"};
  r.Kojo[2] = {"所得税", "6,750"};
  r.strKojoTotal = "49,200";
}

struct SlipLayoutCase {
  int layout;  // 1-6
  const char* form;
};
const SlipLayoutCase kSlipLayouts[] = {{1, "KF210"}, {2, "KF211"}, {3, "KF230"},
                                       {4, "KF231"}, {5, "KF232"}, {6, "A4YOKO"}};

// The page of a layout number for one employee; KF232 with its envelope
// option, A4YOKO in the variant given.
// The fixture's records of every layout; the list in the variant given.
struct SlipRecords {
  StKF210PRINTFIELD kf210{};
  StKF211PRINTFIELD kf211{};
  StKF232PRINTFIELD kf232{};
  StKF231PRINTFIELD kf231{};
  StA4YOKOPRINTFIELD a4{};
};
SlipRecords FixtureRecords(int variant) {
  SlipRecords r;
  PayCells(r.kf210);
  r.kf210.strRuikeiShikyu = "1,600,000";
  r.kf210.strSashihiki = "270,800";
  PayCells(r.kf211);
  r.kf211.strSashihiki = "270,800";
  r.kf211.Fuuto[0] = {"通勤手当", "20,000"};
  PayCells(r.kf232);
  r.kf232.nRowCount = 3;
  r.kf232.strSashihiki = "270,800";
  r.kf232.Fuuto[0] = {"通勤手当", "20,000"};
  PayCells(r.kf231);
  r.kf231.strSingle[1] = "270,800";
  r.a4.nSize = variant;
  r.a4.G1[0] = {"出勤日数", "20.00"};
  r.a4.G2[0] = {"基本給", "300,000"};
  r.a4.G3[0] = {"健康保険", "15,000"};
  r.a4.strG5Head = "差引支給額";
  r.a4.G5[0] = {"差引支給額", "270,800"};
  return r;
}

// The page of a layout number for one employee; KF232 with its envelope
// option, A4YOKO in the variant given.
ClSupplyPage SlipPage(int layout, const char* name, int option = 0) {
  ClSupplyPage page;
  const StCMNPRINTFIELD c = SlipHead(name);
  const SlipRecords r = FixtureRecords(option);
  switch (layout) {
    case 1: ClT070Proc::MakeSlipPage(c, r.kf210, page); break;
    case 2: ClT070Proc::MakeSlipPage(c, r.kf211, page); break;
    case 3: ClT070Proc::MakeSlipPage(c, static_cast<const StKF230PRINTFIELD&>(r.kf232), page); break;
    case 4: ClT070Proc::MakeSlipPage(c, r.kf231, page); break;
    case 5: ClT070Proc::MakeSlipPage(c, r.kf232, option, page); break;
    default: ClT070Proc::MakeSlipPage(c, r.a4, page); break;
  }
  return page;
}

std::vector<std::string> Names(const ClSupplyPage& page) {
  std::vector<std::string> out;
  for (const StOBJINFO& o : page.objs) out.push_back(static_cast<const char*>(o.strName));
  return out;
}

bool Has(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string TextOf(const ClSupplyPage& page, const char* name) {
  for (const StOBJINFO& o : page.objs)
    if (o.strName == name) return static_cast<const char*>(o.strValue);
  return "<none>";
}

// One slip a page on each layout: every object it sends is on its form,
// (counts: the head, messages and date, two objects a cell, the totals
// and the tax reduction; KF210 one year-to-date pair, KF211 32 breakdown
// rows, KF232 20, the list's small variant 33/48/36/12 rows),
// the second copy of the printed sheet is not sent, the KF230 family
// fills its 22-row part, the tax reduction shows, and the head is the
// first objects in the layout's own names.
TEST(T070Slip, OneCopyAPageOnEveryLayout) {
  struct Golden {
    int layout;
    size_t objects;
    std::vector<std::string> head;  // the first objects, in order
    const char* second;             // an object of the printed sheet's second copy
  };
  const Golden golden[] = {
      {1, 130, {"Title1_13", "CompanyName1", "Shozoku1", "Code1", "Yakusyoku01", "Name1_1", "MessageS11"}, "CompanyName2"},
      {2, 192, {"Title1_13", "CompanyName1", "Shozoku1", "Code1", "Yakusyoku01", "Name1_1", "Message11"}, "CompanyName2"},
      {3, 180, {"Title03" "0013" "1", "CompanyName0300011", "Syozoku0300011", "Code0300011", "Yakusyoku0300001",
                "Name0300011"}, "CompanyName0300012"},
      {4, 145, {"Title0100131", "CompanyName0100011", "Syozoku0100011", "Code0100011", "Yakusyoku0100001",
                "Name0100011"}, "CompanyName0100012"},
      {5, 220, {"Title0300131", "CompanyName0300011", "Syozoku0300011", "Code0300011", "Yakusyoku0300001",
                "Name0300011"}, "CompanyName0300012"},
      {6, 278, {"Daimei", "Daimei2", "CompanyName", "Shozoku", "Code", "Yakusyoku", "Name"}, "CompanyName_02"},
  };
  for (const Golden& g : golden) {
    SCOPED_TRACE(kSlipLayouts[g.layout - 1].form);
    const ClSupplyPage page = SlipPage(g.layout, "山田太郎");
    const std::vector<std::string> names = Names(page);
    std::vector<std::string> onForm;
    std::string error;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(kSlipLayouts[g.layout - 1].form), &onForm, &error)) << error;
    for (const std::string& n : names) EXPECT_TRUE(Has(onForm, n.c_str())) << n;
    EXPECT_EQ(names.size(), g.objects);
    ASSERT_GE(names.size(), g.head.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + g.head.size()), g.head);
    EXPECT_FALSE(Has(names, g.second));
    EXPECT_EQ(TextOf(page, "PayTaxReductionKinName"), "定額減税");
    EXPECT_EQ(TextOf(page, "PayTaxReductionKin"), "30,000");
    EXPECT_FALSE(Has(names, "PayKodomoShienKinName1"));  // no levy on the slip
  }
  // The KF230 family shows the part it fills and none of the others.
  for (int layout : {3, 5}) {
    const ClSupplyPage page = SlipPage(layout, "山田太郎");
    std::map<std::string, int> flags;
    for (const StFLAGINFO& f : page.flags) flags[static_cast<const char*>(f.strName)] = f.nFlag;
    EXPECT_EQ(flags, (std::map<std::string, int>{{"Data1", 0}, {"Data2", 0}, {"Data3", 1}, {"Data4", 1}}));
    EXPECT_EQ(TextOf(page, "D0304011"), "300,000");
    EXPECT_EQ(TextOf(page, "D0304231"), "320,000");  // the total under the 22 rows
  }
  // KF232's envelope breakdown: 20 rows of two objects, or none with the
  // option set.
  auto breakdown = [](const ClSupplyPage& page) {
    int n = 0;
    for (const std::string& name : Names(page)) n += name.rfind("T01", 0) == 0 || name.rfind("T02", 0) == 0;
    return n;
  };
  EXPECT_EQ(breakdown(SlipPage(5, "山田太郎", 0)), 40);
  EXPECT_EQ(TextOf(SlipPage(5, "山田太郎", 0), "T0101_3"), "通勤手当");
  EXPECT_EQ(breakdown(SlipPage(5, "山田太郎", 1)), 0);
  // The list in its large variant carries "_02" on the head and the rows,
  // not on the tax reduction.
  const ClSupplyPage large = SlipPage(6, "山田太郎", 1);
  const std::vector<std::string> names = Names(large);
  EXPECT_EQ(names.front(), "Daimei_02");
  EXPECT_TRUE(Has(names, "CompanyName_02"));
  EXPECT_TRUE(Has(names, "T0144_02"));
  EXPECT_FALSE(Has(names, "CompanyName"));
  EXPECT_EQ(TextOf(large, "PayTaxReductionKin"), "30,000");
}

// The preview's pages come from the fills; these tests fill each page with
// the fixture's slip, through the real forms, engine and file.
class ScriptedSlipProc : public ClT070Proc {
 public:
  std::vector<long> ordinals;
  std::vector<int> layouts;
  void FillSlipFields(long ordinal, int layout, const StPBPRNSTATE&, int kind) override {
    ordinals.push_back(ordinal);
    layouts.push_back(layout);
    if (kind != kPay) return;
    const char* names[] = {"", "山田太郎", "佐藤花子", "鈴木一郎"};
    const StCMNPRINTFIELD c = SlipHead(names[ordinal]);
    const SlipRecords r = FixtureRecords(0);
    switch (layout) {
      case 1: PrintOutKF210(c, r.kf210); break;
      case 2: PrintOutKF211(c, r.kf211); break;
      case 3: PrintOutKF230(c, r.kf232); break;
      case 4: PrintOutKF231(c, r.kf231); break;
      case 5: PrintOutKF232(c, r.kf232); break;
      default: PrintOutA4YOKO(c, r.a4); break;
    }
  }
};

class T070Preview : public T070Proc {
 protected:
  void SetUp() override {
    T070Proc::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::filesystem::create_directories(root_ / "fakebin");
    opened_ = (root_ / "opened.txt").string();
    const std::string opener = (root_ / "fakebin" / "xdg-open").string();
    FILE* f = std::fopen(opener.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n", opened_.c_str());
    std::fclose(f);
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((root_ / "fakebin").string() + ":" + oldPath_).c_str(), 1);
    // Three employees in the split list, the second not chosen.
    std::list<StPDFSPLITINFO>& splits = ClPrnMgr::Instance()->PDFSplits();
    splits.clear();
    for (int i = 1; i <= 3; ++i) {
      StPDFSPLITINFO e{};
      e.nSelect = i != 2;
      e.nFirstPage = e.nLastPage = i;
      splits.push_back(e);
    }
  }
  void TearDown() override {
    if (!oldPath_.empty()) setenv("PATH", oldPath_.c_str(), 1);
    if (ClPrnMgr* m = ClPrnMgr::Instance()) {
      m->PDFSplits().clear();
      m->SetErrCode(0);
    }
    T070Proc::TearDown();
  }
  // The program's form of a host path (Z: is the root).
  static CString WinPath(const std::filesystem::path& p) {
    std::string s = "Z:" + p.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s.c_str();
  }
  std::string Opened() const {
    FILE* f = std::fopen(opened_.c_str(), "r");
    if (!f) return "";
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    return std::string(buf, n);
  }
  std::string opened_, oldPath_;
};

// The preview of a run holds the chosen employees' slips in list order,
// one page each, on the layout stored for the print function; it is not
// protected, and it opens with the desktop's program.
TEST_F(T070Preview, SelectedSlipsOnEveryLayoutInOneFile) {
  for (const SlipLayoutCase& lc : kSlipLayouts) {
    SCOPED_TRACE(lc.form);
    ScriptedSlipProc proc;
    ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
    ASSERT_EQ(proc.SaveFormIndex(lc.layout - 1), 0) << Dtl();
    ASSERT_EQ(proc.ReadFormSettings(), lc.layout - 1) << Dtl();
    ASSERT_EQ(std::string(proc.GetFormEntry().strForm), lc.form);
    StT070OUTPUTREQ req;
    req.shoshiki = proc.GetShoshiki();
    const std::filesystem::path pdf = root_ / (std::string("preview-") + lc.form + ".pdf");
    req.strPath = WinPath(pdf);
    req.nKind = ClT070Proc::kPay;
    req.lGroup = 1;
    std::filesystem::remove(opened_);
    ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
    EXPECT_EQ(proc.ordinals, (std::vector<long>{1, 3}));
    EXPECT_EQ(proc.layouts, (std::vector<int>{lc.layout, lc.layout}));
    EXPECT_EQ(wmpdf::Pages(pdf.string()), 2);
    EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(pdf.string())).status, 2);
    const std::string text = wmpdf::Text(pdf.string()).text;
    const size_t first = text.find(Utf8("山田太郎")), second = text.find(Utf8("鈴木一郎"));
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_EQ(text.find(Utf8("佐藤花子")), std::string::npos);
    EXPECT_NE(text.find(Utf8("300,000")), std::string::npos) << text;
    EXPECT_NE(text.find(Utf8("見本商事")), std::string::npos) << text;
    EXPECT_EQ(Opened(), pdf.string() + "\n");
  }
}

// No program opens PDFs: the box says where the preview was written.
TEST_F(T070Preview, WithoutAViewerTheBoxNamesThePreviewsPath) {
  {
    std::ofstream opener(root_ / "fakebin" / "xdg-open");
    opener << "#!/bin/sh\nexit 3\n";
  }
  WmTestDriver driver;
  ScriptedSlipProc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  ASSERT_EQ(proc.SaveFormIndex(0), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 0) << Dtl();
  StT070OUTPUTREQ req;
  req.shoshiki = proc.GetShoshiki();
  const std::filesystem::path pdf = root_ / "preview-noviewer.pdf";
  req.strPath = WinPath(pdf);
  req.nKind = ClT070Proc::kPay;
  req.lGroup = 1;
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_NE(driver.MessageBoxes()[0].text.find(req.strPath.GetString()), std::string::npos)
      << Utf8(driver.MessageBoxes()[0].text.c_str());
}

// A page whose fill made no form fails the run whole and opens nothing:
// a split entry with no chosen employee behind it (pay or bonus), a form
// that is not there.
TEST_F(T070Preview, APageWithoutItsFormFailsTheRun) {
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 0) << Dtl();
  StT070OUTPUTREQ req;
  req.shoshiki = proc.GetShoshiki();
  req.strPath = WinPath(root_ / "preview.pdf");
  EXPECT_EQ(proc.WritePreviewPdf(req), -27602);
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));
  EXPECT_EQ(Opened(), "");

  ClPrnMgr::Instance()->SetErrCode(0);
  req.nKind = ClT070Proc::kBonus;
  EXPECT_EQ(proc.WritePreviewPdf(req), -27602);
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));
  EXPECT_EQ(Opened(), "");
  req.nKind = ClT070Proc::kPay;

  ScriptedSlipProc missing;
  ASSERT_EQ(missing.Init(ClT070Proc::kPay), 0) << Dtl();
  ASSERT_EQ(missing.ReadFormSettings(), 0) << Dtl();
  missing.SetFormName("NOFORM");
  EXPECT_EQ(missing.WritePreviewPdf(req), -27602);
  EXPECT_NE(Dtl().find("NOFORM"), std::string::npos) << Dtl();
  EXPECT_EQ(Opened(), "");
}

// Yen with its thousands separators, as the slip prints an amount.
std::string Grouped(int64_t yen) {
  std::string digits = std::to_string(yen < 0 ? -yen : yen), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (yen < 0 ? "-" : "") + out;
}

// The clerk's pay slips of a generated company's month: on KF230 each
// chosen employee's page carries the base pay, the allowances and the
// statutory deductions as stored, their totals, the net pay, extra cells
// and a standard item; each employee's own protected file; KF232 with the
// breakdown of an aggregated allowance; the monochrome statement. A layout
// name with a quote reads its own row.
struct GensenWord {
  std::string text;
  double x0, y0, x1, y1;
};
std::vector<GensenWord> GensenWords(const std::string& pdf, int page = 1) {
  const std::string p = std::to_string(page);
  const wmpdf::Output out = wmpdf::Shell("pdftotext -bbox -f " + p + " -l " + p + " " + wmpdf::Quote(pdf) + " -");
  std::vector<GensenWord> words;
  size_t at = 0;
  while ((at = out.text.find("<word ", at)) != std::string::npos) {
    GensenWord w{};
    const size_t close = out.text.find('>', at), end = out.text.find("</word>", close);
    std::sscanf(out.text.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.x0, &w.y0, &w.x1,
                &w.y1);
    w.text = out.text.substr(close + 1, end - close - 1);
    words.push_back(w);
    at = end;
  }
  return words;
}

// The word on the row of a label, right of it (the slips' other items).
std::string WordRightOf(const std::vector<GensenWord>& words, const std::string& label) {
  const GensenWord* cap = nullptr;
  for (const GensenWord& w : words)
    if (w.text == label) cap = &w;
  if (!cap) return "(no label)";
  const GensenWord* best = nullptr;
  for (const GensenWord& w : words)
    if (&w != cap && std::abs(w.y0 - cap->y0) < 2 && w.x0 > cap->x1 && (!best || w.x0 < best->x0)) best = &w;
  return best ? best->text : "(empty)";
}

TEST_F(T070Preview, PaySlipsOfAGeneratedMonth) {
  wmgen::Settings settings;
  settings.employees = 12;
  settings.firstMonth = 202504;
  settings.lastMonth = 202504;
  settings.fill = wmgen::kPay;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  const char* firstOfMonth = "(SELECT MIN(PHEDT_ShainID) FROM PHEDT WHERE PHEDT_PayYM = 202504)";
  ASSERT_EQ(conn_[1]->Execute((std::string("UPDATE PHEDT SET PHEDT_KenpoHHG = 134000, PHEDT_KoseiHHG = 300000 WHERE "
                                           "PHEDT_PayYM = 202504 AND PHEDT_ShainID = ") + firstOfMonth).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute((std::string("UPDATE SHEDT SET SHEDT_PrevPaidHolidayGiveCount = 1000, "
                                           "SHEDT_CurrentPaidHolidayGiveCount = 1100, SHEDT_CurrentPaidHolidayShokaCount "
                                           "= 350 WHERE SHEDT_ShainID = ") + firstOfMonth).c_str()),
            S_OK);
  const auto heads = wmtest::TableRows<StPHEDINFO>(conn_[1], "PHED", " WHERE PHEDT_PayYM = 202504");
  ASSERT_FALSE(heads.empty());
  const long group = heads.front().GroupID;
  const std::string layout =
      "(MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, MLAYT_Kintai1, MLAYT_Kintai2, MLAYT_Kintai3, MLAYT_Shikyu1, "
      "MLAYT_Shikyu2, MLAYT_Shikyu3, MLAYT_Shikyu4, MLAYT_Kojo1, MLAYT_Kojo2, MLAYT_Kojo3, MLAYT_Kojo4, MLAYT_Kojo5, "
      "MLAYT_Kojo6, MLAYT_Kojo7) VALUES (1, " + std::to_string(group) + ", ";
  const std::string cells =
      "'" + std::string(dacr::kPhedKintai[0].code) + "', '" + dacr::kPhedKintai[1].code + "', '99102', '" +
      dacr::kPhedShikyu[0].code + "', '12101', '12102', 'SUM_S3', '13001', '13003', '13005', '13006', '13101', "
      "'SUM_K3', '91100')";
  ASSERT_EQ(conn_[1]->Execute("DELETE FROM MLAYT"), S_OK);  // the test's own layouts, not the generated ones
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO MLAYT " + layout + "'KF230', " + cells).c_str()), S_OK);
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO MLAYT " + layout + "'K''F', " + cells).c_str()), S_OK);
  ClGyomuMgr::Instance()->SetPayYMD(group, 202504, 20250425);
  ClGyomuMgr::Instance()->SetNowYM(202504, 202504);
  // A standard item of the first employee in the layout's other items.
  ASSERT_EQ(conn_[1]->Execute("UPDATE MLAYT SET MLAYT_Sonota2_1 = '12016'"), S_OK);
  // Grades, a rate and paid-leave counts in the other items, worked by hand
  // for the first employee: health 134,000 is grade 10 of the health
  // insurance's table, pension 300,000 grade 19 of the pension's (the
  // tables of March 2025, the month before the pay); the company's health
  // rate 4.955 %; leave granted 10 days last time and 11 this time (21.00),
  // 3.5 days used this time.
  ASSERT_EQ(conn_[1]->Execute("UPDATE MLAYT SET MLAYT_Sonota2_2 = '91104', MLAYT_Sonota2_3 = '91106', "
                              "MLAYT_Sonota3_1 = '91108', MLAYT_Sonota3_2 = '99010', MLAYT_Sonota3_3 = '99005', "
                              "MLAYT_Sonota4_1 = '91113', MLAYT_Kintai4 = '99004'"),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute("UPDATE COMPT SET COMPT_KenpoPayFutanRateShain = 49550, COMPT_ShahoChoshuHoho = 0"), S_OK);
  const std::string first = std::to_string(std::min_element(heads.begin(), heads.end(), [](const StPHEDINFO& a, const StPHEDINFO& b) {
                                             return a.ShainID < b.ShainID;
                                           })->ShainID);
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM SSKJT WHERE SSKJT_ItemId = '12016' AND SSKJT_ShainId = " + first).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO SSKJT (SSKJT_ShainId, SSKJT_ItemId, SSKJT_GroupID, SSKJT_Amount) VALUES (" +
                               first + ", '12016', " + std::to_string(group) + ", 12345)").c_str()),
            S_OK);
  // A day and a half of substitute leave earned by the first employee's
  // overtime of the month (hundredths of a day).
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PZANT (PZANT_PayYM, PZANT_ShainID, PZANT_SubstitutionDay) VALUES (202504, " +
                               first + ", 150)").c_str()),
            S_OK);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  ClSlipDataAccess access;
  StMLAYINFO quoted{};
  long rows = 0;
  ASSERT_EQ(access.ReadS020MeisaiLayout(&quoted, group, "K'F", &rows), 0) << Dtl();
  EXPECT_EQ(rows, 1);
  EXPECT_STREQ(quoted.MeisaiName, "K'F");

  ASSERT_EQ(proc.LoadSlipLayouts(ClT070Proc::kPay), 0) << Dtl();
  HGLOBAL h1 = nullptr, h2 = nullptr;
  long n1 = 0, n2 = 0;
  ASSERT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kPay, &h1, &n1, &h2, &n2), 0) << Dtl();
  ASSERT_GE(n1, 3);
  std::vector<BYTE> chosen(static_cast<size_t>(n1), 0);
  chosen[0] = chosen[2] = 1;
  StPBPRNSTATE st;
  st.strTitle = "給与明細書";
  wp::PartsToDate(2025, 4, 25, 0, 0, 0, &st.dSikyuYMD);
  st.nCountA = static_cast<int32_t>(n1);
  st.hListA = h1;
  st.pFlagA = chosen.data();
  std::vector<StSLIPSTAFFIDX> staff(static_cast<size_t>(n1));
  std::memcpy(staff.data(), GlobalLock(h1), staff.size() * sizeof(StSLIPSTAFFIDX));
  GlobalUnlock(h1);
  // The split list names the chosen employees' ordinals.
  std::list<StPDFSPLITINFO>& splits = ClPrnMgr::Instance()->PDFSplits();
  splits.clear();
  for (int i = 1; i <= 2; ++i) {
    StPDFSPLITINFO e{};
    e.nSelect = 1;
    e.nFirstPage = e.nLastPage = i;
    splits.push_back(e);
  }
  ASSERT_EQ(proc.SaveFormIndex(2), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 2);
  StT070OUTPUTREQ req;
  req.shoshiki = proc.GetShoshiki();
  const std::filesystem::path pdf = root_ / "april.pdf";
  req.strPath = WinPath(pdf);
  req.slip = st;
  req.lGroup = group;
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  ASSERT_EQ(wmpdf::Pages(pdf.string()), 2);
  for (int page = 1; page <= 2; ++page) {
    const StSLIPSTAFFIDX& who = staff[page == 1 ? 0 : 2];
    SCOPED_TRACE(+who.ShainID);
    const auto head = std::find_if(heads.begin(), heads.end(), [&](const StPHEDINFO& h) { return h.ShainID == who.ShainID; });
    ASSERT_NE(head, heads.end());
    const std::string text =
        wmpdf::Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                     wmpdf::Quote(pdf.string()) + " -").text;
    // The name's parts stand apart on the slip (a full-width blank between).
    const std::string family = std::string(who.Name).substr(0, std::string(who.Name).find("\x81\x40"));
    EXPECT_NE(text.find(Utf8(family.c_str())), std::string::npos) << text;
    int64_t base = 0;
    std::memcpy(&base, reinterpret_cast<const char*>(&*head) + dacr::kPhedShikyu[0].offset, sizeof base);
    for (int64_t yen : {base / 10000, head->ShikyuKinTotal / 10000, head->KenpoKinShain / 10000,
                        head->KoseiKinShain / 10000, head->IncomeTaxJisitu / 10000, head->KojoTotalKin / 10000,
                        head->KojogoShikyuKin / 10000}) {
      if (yen == 0) continue;
      EXPECT_NE(text.find(Grouped(yen)), std::string::npos) << Grouped(yen) << "\n" << text;
    }
    EXPECT_NE(text.find(Utf8("支給合計")), std::string::npos) << text;
    EXPECT_NE(text.find(Utf8("控除合計")), std::string::npos) << text;
    EXPECT_NE(text.find(Utf8("25日支給")), std::string::npos) << text;
    // Extra cells: the employment-insurance class and the standard
    // remuneration of health insurance as stored.
    EXPECT_NE(text.find(Utf8("雇用保険区分")), std::string::npos) << text;
    char days[16];
    std::snprintf(days, sizeof days, "%d.%02d", head->ShugyodayCount / 100, head->ShugyodayCount % 100);
    EXPECT_NE(text.find(days), std::string::npos) << days << "\n" << text;
    EXPECT_NE(text.find(Utf8(head->KoyoType == 2 ? "高年齢" : head->KoyoType == 1 ? "あり" : "なし")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(Utf8("標準報酬月額")), std::string::npos) << text;
    if (page == 1) {
      EXPECT_NE(text.find("12,345"), std::string::npos) << text;  // the standard item
      for (const char* cell : {"標準報酬等級", "10等級", "19等級", "健康保険料率", "49.550/1000", "有休付与計", "21.00",
                               "有休消化日数", "3.50"})
        EXPECT_NE(text.find(Utf8(cell)), std::string::npos) << Utf8(cell) << "\n" << text;
      // Outside the labour-standards rules no substitute leave is taken.
      EXPECT_EQ(text.find(Utf8("代替休暇対象")), std::string::npos) << text;
    }
    if (head->KenpoHHG != 0) EXPECT_NE(text.find(Grouped(head->KenpoHHG / 10000)), std::string::npos) << text;
    // The year-to-date taxable pay is the employee's own: April is the
    // year's only month, so its taxable total.
    EXPECT_EQ(WordRightOf(GensenWords(pdf.string(), page), Utf8("課税支給累計")),
              Grouped(head->ShikyuKinTaxationTotal / 10000));
  }
  // Each employee's own file, as the distribution makes it: one slip,
  // protected with that employee's password and titled.
  {
    StT070OUTPUTREQ one = req;
    const std::filesystem::path own = root_ / "000003.pdf";
    one.strPath = WinPath(own);
    ASSERT_EQ(proc.WriteEmployeePdf(2, one), 0) << Dtl();
    ASSERT_EQ(proc.SetPdfProperties("株式会社若芽商事", one.strPath, "s3cret"), 0) << Dtl();
    EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(own.string())).status, 0);
    EXPECT_EQ(wmpdf::Pages(own.string(), "s3cret"), 1);
    EXPECT_EQ(wmpdf::Info(own.string(), "Title", "s3cret"), Utf8("給与明細書"));
    const std::string text = wmpdf::Text(own.string(), "s3cret").text;
    const std::string family = std::string(staff[2].Name).substr(0, std::string(staff[2].Name).find("\x81\x40"));
    EXPECT_NE(text.find(Utf8(family.c_str())), std::string::npos) << text;
  }
  // The envelope stock: an aggregated allowance breaks down into the parts
  // the group's item settings name, below the slip.
  ASSERT_EQ(conn_[1]->Execute("UPDATE PSKJT SET PSKJT_ItemKind = 3 WHERE PSKJT_ItemId = '12102'"), S_OK);
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM GITMT WHERE GITMT_ItemId = '12102' AND GITMT_GroupId = " +
                               std::to_string(group)).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO GITMT (GITMT_GroupId, GITMT_ItemId, GITMT_ItemOrder, GITMT_FormulaItem1, "
                               "GITMT_FormulaItem2) VALUES (" + std::to_string(group) + ", '12102', 1, '" +
                               dacr::kPhedShikyu[0].code + "', '12102')").c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute("UPDATE MLAYT SET MLAYT_MeisaiName = 'KF232' WHERE MLAYT_MeisaiName = 'KF230'"), S_OK);
  ASSERT_EQ(proc.LoadSlipLayouts(ClT070Proc::kPay), 0) << Dtl();
  ASSERT_EQ(proc.SaveFormIndex(4), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 4);
  req.shoshiki = proc.GetShoshiki();
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  {
    const std::string text = wmpdf::Shell("pdftotext -f 1 -l 1 " + wmpdf::Quote(pdf.string()) + " -").text;
    auto count = [&](const std::string& what) {
      size_t n = 0;
      for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(Utf8("基本給")), 2u) << text;  // its cell and its part of the allowance
  }
  // The monochrome statement lists the same month from its fixed cells and
  // the employee's own rows, with the year-to-date totals; under the
  // labour-standards mode an hour of paid leave stands in its own block,
  // not among the attendance rows.
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_GroupID, "
                               "PKINT_ItemName, PKINT_ItemKind, PKINT_DayKind, PKINT_TimeCount) VALUES (202504, " +
                               first + ", '11901', " + std::to_string(group) + ", '時間有休', 6, 11, 48000)")
                                  .c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_GroupID, "
                               "PKINT_ItemName, PKINT_ItemKind, PKINT_DayKind, PKINT_TimeCount) VALUES (202504, " +
                               first + ", '11902', " + std::to_string(group) + ", '代休', 4, 13, 100)")
                                  .c_str()),
            S_OK);
  const long laborMode = ClEnvMgr::Instance()->GetLaborStdLawMode();
  ClEnvMgr::Instance()->SetLaborStdLawMode(1);
  ASSERT_EQ(proc.SaveFormIndex(5), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 5);
  req.shoshiki = proc.GetShoshiki();
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  ASSERT_EQ(wmpdf::Pages(pdf.string()), 2);
  {
    const std::string text = wmpdf::Shell("pdftotext -f 1 -l 1 " + wmpdf::Quote(pdf.string()) + " -").text;
    const StPHEDINFO& h = *std::find_if(heads.begin(), heads.end(),
                                        [&](const StPHEDINFO& x) { return x.ShainID == staff[0].ShainID; });
    for (const char* word : {"給与明細書明細一覧", "累計", "課税支給額", "支給合計", "控除合計", "差引支給額"})
      EXPECT_NE(text.find(Utf8(word)), std::string::npos) << word << "\n" << text;
    for (int64_t yen : {h.ShikyuKinTotal / 10000, h.KenpoKinShain / 10000, h.KojoTotalKin / 10000,
                        h.KojogoShikyuKin / 10000})
      if (yen) EXPECT_NE(text.find(Grouped(yen)), std::string::npos) << Grouped(yen) << "\n" << text;
    EXPECT_NE(text.find("000001"), std::string::npos) << text;  // the code without parentheses
    EXPECT_EQ(text.find("(000001)"), std::string::npos) << text;
    const size_t leave = text.find(Utf8("時間有休"));
    EXPECT_NE(leave, std::string::npos) << text;
    EXPECT_EQ(text.find(Utf8("時間有休"), leave + 1), std::string::npos) << text;  // once, in its block
    EXPECT_NE(text.find("\n8:00"), std::string::npos) << text;  // 480 minutes, stored x 100
    EXPECT_NE(text.find(Utf8("有休残時間")), std::string::npos) << text;
    // The substitute leave taken and the days the overtime record holds.
    EXPECT_NE(text.find(Utf8("代休")), std::string::npos) << text;
    EXPECT_EQ(WordRightOf(GensenWords(pdf.string()), Utf8("代替休暇対象")), "1.50") << text;
  }
  // The form stock's cell of it (the layout is KF232's by now), under the
  // same rules.
  ASSERT_EQ(proc.SaveFormIndex(4), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 4);
  req.shoshiki = proc.GetShoshiki();
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  EXPECT_EQ(WordRightOf(GensenWords(pdf.string()), Utf8("代替休暇対象")), "1.50");
  ClEnvMgr::Instance()->SetLaborStdLawMode(laborMode);
  // Past the last chosen employee there is no slip.
  long employee = 0;
  EXPECT_EQ(proc.ReadPayTarget(3, st, &employee, nullptr, nullptr), -10450);
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));
}

// A clerk's summer bonus slips on the five form stocks, from one employee's
// round worked by hand (2025, Tokyo, under 40, no dependants, 甲欄):
//   bonus 500,000; standard bonus 500,000
//   health 500,000 x 9.91% / 2 = 24,775; pension 500,000 x 18.3% / 2 = 45,750;
//   employment 500,000 x 5.5/1000 = 2,750; social insurance 73,275
//   taxable 500,000 - 73,275 = 426,725; previous month's pay 280,000 is in the
//   252,000-300,000 row of the bonus rate table: 6.126%, tax 26,141
//   deductions 73,275 + 26,141 = 99,416; net 400,584, paid by transfer 1.
// The print orders: every employee with a header of the round, and those
// whose header is locked.
TEST_F(T070Preview, BonusSlipsOfAHandWorkedRound) {
  wmgen::Settings settings;
  settings.employees = 6;
  settings.firstMonth = 202501;
  settings.lastMonth = 202512;
  settings.bonusRounds = 1;
  settings.fill = wmgen::kPay | wmgen::kBonus;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  const auto heads = wmtest::TableRows<StBHEDINFO>(conn_[1], "BHED", " WHERE BHEDT_ShoriYearCount = 202501");
  ASSERT_GE(heads.size(), 3u);
  std::vector<long> ids;
  for (const StBHEDINFO& h : heads) ids.push_back(h.ShainID);
  std::sort(ids.begin(), ids.end());
  const std::string who = std::to_string(ids[0]);
  const std::string where = " WHERE BHEDT_ShoriYearCount = 202501 AND BHEDT_ShainID = " + who;
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_BonusKin = 500000, BHEDT_KenpoStandardBonusKin = 500000, "
                               "BHEDT_KoseiStandardBonusKin = 500000, BHEDT_ShikyuKinTaxationTotal = 500000, "
                               "BHEDT_ShikyuKinTaxFreeTotal = 0, BHEDT_ShikyuKinTotal = 500000, BHEDT_KenpoKinShain = "
                               "24775, BHEDT_KaigoKinShain = 0, BHEDT_KoseiKinShain = 45750, BHEDT_KikinKinShain = 0, "
                               "BHEDT_KoyoKinShain = 2750, BHEDT_ShakaihokenTotalShain = 73275, BHEDT_TaxTaishou = "
                               "426725, BHEDT_IncomeTaxKeisan = 26141, BHEDT_IncomeTaxJisitu = 26141, "
                               "BHEDT_KojoTotalKin = 99416, BHEDT_PrevHasuKin = 0, BHEDT_CurrentHasuKin = 0, "
                               "BHEDT_NenchoGaku = 0, BHEDT_SonotaKinTotal = 0, BHEDT_TaxRate = 61260, "
                               "BHEDT_PrevPaidTaxTaishou = 280000, BHEDT_KojogoShikyuKin = 400584, "
                               "BHEDT_JitsuShikyuKin = 400584, BHEDT_PayGenkinKin = 0, BHEDT_GenbutsuTotal = 0, "
                               "BHEDT_FurikomiTotalKin = 400584, BHEDT_FurikomiKin1 = 400584, BHEDT_FurikomiKin2 = 0, "
                               "BHEDT_FurikomiKin3 = 0, BHEDT_TenyuryokuMode = 0, BHEDT_KodomoShienKinShain = 0, "
                               "BHEDT_KenpoType = 0, BHEDT_Lock = 1" + where).c_str()),
            S_OK);
  // Only the header's own items on this employee's slip.
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM BSKJT WHERE BSKJT_ShoriYearCount = 202501 AND BSKJT_ShainId = " + who).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM BKINT WHERE BKINT_ShoriYearCount = 202501 AND BKINT_ShainId = " + who).c_str()),
            S_OK);
  // Paid to the employee's first transfer destination.
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM BBNKT WHERE BBNKT_ShoriYearCount = 202501 AND BBNKT_ShainId = " + who).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO BBNKT (BBNKT_ShoriYearCount, BBNKT_ShainId, BBNKT_FurikomiNo) VALUES "
                               "(202501, " + who + ", 1)").c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_Lock = 0 WHERE BHEDT_ShoriYearCount = 202501 AND BHEDT_ShainID "
                               "<> " + who).c_str()),
            S_OK);
  // The company's bonus layout of every stock: the bonus and the payment
  // total, the statutory deductions and their totals, the standard bonus
  // and the tax rate among the attendance cells (in place of the
  // generated company's).
  ASSERT_EQ(conn_[1]->Execute("DELETE FROM MLAYT"), S_OK);
  for (const char* form : {"KF210", "KF211", "KF230", "KF231", "KF232"})
    ASSERT_EQ(conn_[1]->Execute((std::string("INSERT INTO MLAYT (MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, "
                                             "MLAYT_Kintai1, MLAYT_Kintai2, MLAYT_Shikyu1, MLAYT_Shikyu2, MLAYT_Kojo1, "
                                             "MLAYT_Kojo2, MLAYT_Kojo3, MLAYT_Kojo4, MLAYT_Kojo5, MLAYT_Kojo6) VALUES "
                                             "(2, 0, '") + form +
                                 "', '92100', '99104', '22001', 'SUM_S3', '23001', '23003', '23005', '23006', 'SUM_K1', "
                                 "'SUM_K3')").c_str()),
              S_OK);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kBonus), 0) << Dtl();
  ASSERT_EQ(proc.SetBonusRound(1, 2025), 0) << Dtl();
  ASSERT_EQ(proc.LoadSlipLayouts(ClT070Proc::kBonus), 0) << Dtl();
  HGLOBAL h1 = nullptr, h2 = nullptr;
  long n1 = 0, n2 = 0;
  ASSERT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kBonus, &h1, &n1, &h2, &n2), 0) << Dtl();
  ASSERT_EQ(n1, static_cast<long>(heads.size()));
  ASSERT_EQ(n2, 1);
  std::vector<StSLIPSTAFFIDX> staff(static_cast<size_t>(n1));
  std::memcpy(staff.data(), GlobalLock(h1), staff.size() * sizeof(StSLIPSTAFFIDX));
  GlobalUnlock(h1);
  for (size_t i = 1; i < staff.size(); ++i) EXPECT_LT(+staff[i - 1].ShainID, +staff[i].ShainID);
  StSLIPSTAFFIDX locked{};
  std::memcpy(&locked, GlobalLock(h2), sizeof locked);
  GlobalUnlock(h2);
  EXPECT_EQ(+locked.ShainID, ids[0]);
  // The locked list's one employee, the first of the round.
  std::vector<BYTE> chosen = {1};
  StPBPRNSTATE st;
  st.strTitle = "賞与明細書";
  wp::PartsToDate(2025, 7, 10, 0, 0, 0, &st.dSikyuYMD);
  st.nSikyugakuPrintYN = 1;
  st.nCountB = 1;
  st.hListB = h2;
  st.pFlagB = chosen.data();
  std::list<StPDFSPLITINFO>& splits = ClPrnMgr::Instance()->PDFSplits();
  splits.clear();
  StPDFSPLITINFO e{};
  e.nSelect = 1;
  e.nFirstPage = e.nLastPage = 1;
  splits.push_back(e);
  StT070OUTPUTREQ req;
  req.slip = st;
  req.nKind = ClT070Proc::kBonus;
  const std::filesystem::path pdf = root_ / "bonus.pdf";
  req.strPath = WinPath(pdf);
  for (int layout = 0; layout < 6; ++layout) {
    SCOPED_TRACE(kSlipLayouts[layout].form);
    ASSERT_EQ(proc.SaveFormIndex(layout), 0) << Dtl();
    ASSERT_EQ(proc.ReadFormSettings(), layout);
    req.shoshiki = proc.GetShoshiki();
    ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
    ASSERT_EQ(wmpdf::Pages(pdf.string()), 1);
    const std::string text = wmpdf::Shell("pdftotext -layout " + wmpdf::Quote(pdf.string()) + " -").text;
    for (const char* amount : {"500,000", "24,775", "45,750", "2,750", "26,141", "73,275", "99,416", "400,584"})
      EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;
    for (const char* word : {"賞与明細書", "支給合計", "社保合計", "控除合計"})
      EXPECT_NE(text.find(Utf8(word)), std::string::npos) << word << "\n" << text;
    // The layout's own cells on the stocks; the list's fixed cells and
    // its year-to-date totals.
    for (const char* word : {"標準賞与額", "賞与税率", "6.126％", "健)"})
      EXPECT_EQ(text.find(Utf8(word)) != std::string::npos, layout < 5) << word << "\n" << text;
    if (layout == 5) {
      for (const char* word : {"課税支給額", "累計", "課税支給累計", "差引支給額"})
        EXPECT_NE(text.find(Utf8(word)), std::string::npos) << word << "\n" << text;
      EXPECT_NE(text.find("000001"), std::string::npos) << text;  // the code without parentheses
    }
    if (layout != 3) EXPECT_NE(text.find(Utf8("銀行振込１")), std::string::npos) << text;
    const std::string family = std::string(locked.Name).substr(0, std::string(locked.Name).find("\x81\x40"));
    EXPECT_NE(text.find(Utf8(family.c_str())), std::string::npos) << text;
  }
  // An item of the round that the layout leaves out takes the first empty
  // payment cell of a stock, as on the printed statement (the same fill).
  ASSERT_EQ(conn_[1]->Execute(("INSERT INTO BSKJT (BSKJT_ShoriYearCount, BSKJT_ShainId, BSKJT_ItemId, BSKJT_ItemName, "
                               "BSKJT_ItemType, BSKJT_ItemKind, BSKJT_Amount) VALUES (202501, " + who + ", '22101', '決算賞与', 2, 1, 12345)")
                                  .c_str()),
            S_OK);
  for (int layout = 0; layout < 5; ++layout) {
    SCOPED_TRACE(kSlipLayouts[layout].form);
    ASSERT_EQ(proc.SaveFormIndex(layout), 0) << Dtl();
    ASSERT_EQ(proc.ReadFormSettings(), layout);
    req.shoshiki = proc.GetShoshiki();
    ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
    const std::string text = wmpdf::Shell("pdftotext -layout " + wmpdf::Quote(pdf.string()) + " -").text;
    EXPECT_NE(text.find(Utf8("決算賞与")), std::string::npos) << text;
    EXPECT_NE(text.find("12,345"), std::string::npos) << text;
  }
  ASSERT_EQ(conn_[1]->Execute(("DELETE FROM BSKJT WHERE BSKJT_ItemId = '22101' AND BSKJT_ShainId = " + who).c_str()),
            S_OK);
  // Paid after March 2026 with the child-support contribution of 120 yen
  // inside the stored health premium: the health line is still the stored
  // 24,775 (never 24,895) and the deductions still add up to 99,416.
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_KodomoShienKinShain = 120" + where).c_str()), S_OK);
  DATE july2026 = 0;
  wp::PartsToDate(2026, 7, 10, 0, 0, 0, &july2026);
  proc.SetBonusPeriod("夏季賞与", july2026);
  ASSERT_EQ(proc.BonusKodomoShienKinApplies(), 1);
  // The round's slips on a layout, as text.
  const auto slipsOn = [&](int layout, std::string* text) {
    ASSERT_EQ(proc.SaveFormIndex(layout), 0) << Dtl();
    ASSERT_EQ(proc.ReadFormSettings(), layout);
    req.shoshiki = proc.GetShoshiki();
    ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
    *text = wmpdf::Shell("pdftotext -layout " + wmpdf::Quote(pdf.string()) + " -").text;
  };
  for (int layout : {0, 5}) {
    SCOPED_TRACE(kSlipLayouts[layout].form);
    std::string text;
    ASSERT_NO_FATAL_FAILURE(slipsOn(layout, &text));
    EXPECT_NE(text.find("24,775"), std::string::npos) << text;
    EXPECT_EQ(text.find("24,895"), std::string::npos) << text;
    EXPECT_NE(text.find("99,416"), std::string::npos) << text;
  }
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_KodomoShienKinShain = 0" + where).c_str()), S_OK);
  ASSERT_EQ(proc.SetBonusRound(1, 2025), 0) << Dtl();

  // A past ledger's transfer total typed without its transfers: of the
  // 400,584 paid, 584 in cash and 400,000 transferred (400,584 - 584); every
  // stock prints the total as the header holds it, not the empty transfers.
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_FurikomiKin1 = 0, BHEDT_FurikomiTotalKin = 400000, "
                               "BHEDT_PayGenkinKin = 584" + where).c_str()),
            S_OK);
  for (int layout = 0; layout < 5; ++layout) {
    SCOPED_TRACE(kSlipLayouts[layout].form);
    std::string text;
    ASSERT_NO_FATAL_FAILURE(slipsOn(layout, &text));
    EXPECT_NE(text.find("400,000"), std::string::npos) << text;
  }
  // The previous month's pay under a tenth of the taxable bonus is the
  // special rule's: 426,725 / 10 is more than 42,000.
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_PrevPaidTaxTaishou = 42000" + where).c_str()), S_OK);
  ASSERT_EQ(proc.SaveFormIndex(0), 0) << Dtl();
  ASSERT_EQ(proc.ReadFormSettings(), 0);
  req.shoshiki = proc.GetShoshiki();
  ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
  EXPECT_NE(wmpdf::Shell("pdftotext " + wmpdf::Quote(pdf.string()) + " -").text.find(Utf8("特例適用")),
            std::string::npos);
  long employee = 0;
  EXPECT_EQ(proc.ReadBonusTarget(2, st, &employee, nullptr, nullptr), -10450);
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));

  // The health-insurance premium's parts (a company with the specific
  // premium; the employee insured): among the deduction cells of KF210
  // where the layout has room, as the premium's text on KF211 where all
  // fifteen cells are taken; not at all when the settings leave them out.
  ASSERT_EQ(conn_[1]->Execute("UPDATE COMPT SET COMPT_SpecType = 1, COMPT_BonusAdjustRateShain = 0"), S_OK);
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_KenpoType = 1, BHEDT_HealthBaseKinShain = 14725, "
                               "BHEDT_HealthSpecKinShain = 10050, BHEDT_HealthAdjustKinShain = 0" + where).c_str()),
            S_OK);
  ASSERT_EQ(conn_[1]->Execute("UPDATE MLAYT SET MLAYT_Kojo7 = '23002', MLAYT_Kojo8 = '23004', MLAYT_Kojo9 = '92116', "
                              "MLAYT_Kojo10 = '92120', MLAYT_Kojo11 = '92122', MLAYT_Kojo12 = '92123', MLAYT_Kojo13 = "
                              "'95000', MLAYT_Kojo14 = '95003', MLAYT_Kojo15 = '99001' WHERE MLAYT_MeisaiName = 'KF211'"),
            S_OK);
  ASSERT_EQ(proc.Init(ClT070Proc::kBonus), 0) << Dtl();
  ASSERT_EQ(proc.SetBonusRound(1, 2025), 0) << Dtl();
  ASSERT_EQ(proc.LoadSlipLayouts(ClT070Proc::kBonus), 0) << Dtl();
  ASSERT_EQ(proc.ReadPrintOrderLists(ClT070Proc::kBonus, &h1, &n1, &h2, &n2), 0) << Dtl();
  req.slip.hListB = h2;
  for (int off = 0; off < 2; ++off)
    for (int layout = 0; layout < 2; ++layout) {
      SCOPED_TRACE(std::string(kSlipLayouts[layout].form) + (off ? " left out" : ""));
      req.slip.nKenpoUchiwakePrintYN = off;
      ASSERT_EQ(proc.SaveFormIndex(layout), 0) << Dtl();
      ASSERT_EQ(proc.ReadFormSettings(), layout);
      req.shoshiki = proc.GetShoshiki();
      ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
      const std::string text = wmpdf::Shell("pdftotext -layout " + wmpdf::Quote(pdf.string()) + " -").text;
      const bool cells = !off && layout == 0, words = !off && layout == 1;
      EXPECT_EQ(text.find(Utf8("基本保険料")) != std::string::npos, cells || words) << text;
      EXPECT_EQ(text.find("14,725") != std::string::npos, cells || words) << text;
      EXPECT_EQ(text.find("10,050") != std::string::npos, cells || words) << text;
      EXPECT_EQ(text.find(Utf8("調整保険料")), std::string::npos) << text;  // no adjustment rate
      EXPECT_EQ(text.find(Utf8("健康保険料(一般保険料)の内訳")) != std::string::npos, words) << text;
      if (layout == 1) EXPECT_NE(text.find(Utf8("扶養等の数")), std::string::npos) << text;  // the fifteenth cell
      EXPECT_NE(text.find("24,775"), std::string::npos) << text;  // the premium itself stays
    }
  // A header without health insurance (KenpoType 0) never shows the parts,
  // whatever the setting says.
  ASSERT_EQ(conn_[1]->Execute(("UPDATE BHEDT SET BHEDT_KenpoType = 0" + where).c_str()), S_OK);
  req.slip.nKenpoUchiwakePrintYN = 0;
  for (int layout = 0; layout < 2; ++layout) {
    SCOPED_TRACE(std::string(kSlipLayouts[layout].form) + " uninsured");
    ASSERT_EQ(proc.SaveFormIndex(layout), 0) << Dtl();
    ASSERT_EQ(proc.ReadFormSettings(), layout);
    req.shoshiki = proc.GetShoshiki();
    ASSERT_EQ(proc.WritePreviewPdf(req), 0) << Dtl();
    const std::string text = wmpdf::Shell("pdftotext -layout " + wmpdf::Quote(pdf.string()) + " -").text;
    EXPECT_EQ(text.find(Utf8("基本保険料")), std::string::npos) << text;
    EXPECT_EQ(text.find("14,725"), std::string::npos) << text;
    EXPECT_EQ(text.find(Utf8("健康保険料(一般保険料)の内訳")), std::string::npos) << text;
  }
}

// The monochrome statement lengthens its columns together once any of the
// employee's own rows do not fit: 11 attendance rows, 23 payments, and 35
// less the position of the resident tax (9 in the default table, 11 or 12
// with two or three breakdown premiums before it) deductions.
TEST(T070List, VariantByTheRowsThatDoNotFit) {
  struct Case {
    long kintai, shikyu, kojo;
    int p, variant;
  };
  const Case cases[] = {{11, 0, 0, 9, 0},  {12, 0, 0, 9, 1},  {0, 23, 0, 9, 0},  {0, 24, 0, 9, 1},
                        {0, 0, 26, 9, 0},  {0, 0, 27, 9, 1},  {0, 0, 24, 11, 0}, {0, 0, 25, 11, 1},
                        {0, 0, 23, 12, 0}, {0, 0, 24, 12, 1}, {11, 23, 26, 9, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ClT070Proc::ListVariant(c.kintai, c.shikyu, c.kojo, c.p), c.variant)
        << c.kintai << " " << c.shikyu << " " << c.kojo << " " << c.p;
}

// The previews carry no password: their folder is the owner's alone, what
// a run that never closed its screen left is gone when the next one makes
// it, a screen's second preview keeps its first (a viewer may have it
// open), and closing removes it.
TEST_F(T070Preview, PreviewFolderIsPrivateAndStartsEmpty) {
  CString folder;
  ASSERT_EQ(ClT070Proc::MakePreviewFolder(folder), 0) << Dtl();
  const std::string host = wp::ToHostPath(folder);
  ASSERT_FALSE(host.empty());
  FILE* f = std::fopen((host + "/left.pdf").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  ASSERT_EQ(ClT070Proc::MakePreviewFolder(folder, false), 0) << Dtl();
  EXPECT_TRUE(std::filesystem::exists(host + "/left.pdf")) << "a later preview of the same screen";
  ASSERT_EQ(ClT070Proc::MakePreviewFolder(folder), 0) << Dtl();
  EXPECT_FALSE(std::filesystem::exists(host + "/left.pdf"));
  EXPECT_EQ(std::filesystem::status(host).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  ClT070Proc::RemovePreviewFolder();
  EXPECT_FALSE(std::filesystem::exists(host));
}

// ---- the layout choice dialog

class T070Dialog : public T070Proc {
 protected:
  void SetUp() override {
    T070Proc::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T070");
    (void)app;
    frame_ = new CFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 900, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    T070Proc::TearDown();
  }
  // The dialog on the stored layout index, the steps run one after the
  // other once it shows (the input of a step is handled before the next).
  INT_PTR Run(ClT070Proc& proc, std::vector<std::function<void(HWND)>> steps) {
    ClT070ChohyoD dlg(frame_, &proc, StPBPRNSTATE(), ClT070Proc::kPay);
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static bool Enabled(HWND d, UINT id) { return IsWindowEnabled(GetDlgItem(d, static_cast<int>(id))) != 0; }
  static int Checked(HWND d) {
    int n = 0;
    for (int layout = 1; layout <= 6; ++layout)
      if (IsDlgButtonChecked(d, static_cast<int>(ClT070ChohyoD::RadioOf(layout)))) n = n * 10 + layout;
    return n;
  }
  CFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// Opened on the stored layout, its button has the focus and Esc gives it
// back unchanged; each layout picked and set with F12 is what the caller
// stores and reads back, and each is drawn as reviewed.
TEST_F(T070Dialog, StoredLayoutEscAndEachLayoutSetWithF12) {
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  ASSERT_EQ(proc.SaveFormIndex(3), 0) << Dtl();
  EXPECT_EQ(Run(proc, {[&](HWND d) {
              EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_T070C_KF231));
              EXPECT_EQ(Checked(d), 4);
              EXPECT_TRUE(Enabled(d, IDC_T070C_SET));
              drv_.Key(VK_ESCAPE);
            }}),
            4);
  for (int layout = 1; layout <= 6; ++layout) {
    SCOPED_TRACE(layout);
    const INT_PTR r = Run(proc, {[&](HWND d) { drv_.Click(GetDlgItem(d, static_cast<int>(ClT070ChohyoD::RadioOf(layout)))); },
                                 [&](HWND d) {
                                   EXPECT_EQ(Checked(d), layout);
                                   wmtest::ExpectSnapshot(d, "tools", "t070chohyo" + std::to_string(layout), 0.01);
                                   drv_.Key(VK_F12);
                                 }});
    ASSERT_EQ(r, layout);
    ASSERT_EQ(proc.SaveFormIndex(static_cast<int>(r) - 1), 0) << Dtl();
    EXPECT_EQ(proc.ReadFormSettings(), layout - 1);
  }
}

// With no layout that can be read nothing is chosen and F12 does nothing;
// the focus moved onto a layout's button chooses it, Enter keeps it, and
// F12 then sets it.
TEST_F(T070Dialog, NothingStoredThenEnterChoosesAndF12Sets) {
  ASSERT_EQ(conn_[0]->Execute("UPDATE KMNKT SET KMNKT_Value20 = 9 WHERE KMNKT_PrintID = 'T0700'"), S_OK);
  ClT070Proc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kPay), 0) << Dtl();
  HWND dialog = nullptr;
  const INT_PTR r = Run(proc, {[&](HWND d) {
                                 dialog = d;
                                 EXPECT_EQ(Checked(d), 0);
                                 EXPECT_FALSE(Enabled(d, IDC_T070C_SET));
                                 drv_.Key(VK_F12);
                               },
                               [&](HWND d) {
                                 EXPECT_EQ(d, dialog);  // still open
                                 // The focus moving onto the second layout checks and chooses it.
                                 ::SendMessage(d, WM_NEXTDLGCTL,
                                               reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_T070C_KF211)), TRUE);
                               },
                               [&](HWND d) {
                                 EXPECT_EQ(Checked(d), 2);
                                 EXPECT_TRUE(Enabled(d, IDC_T070C_SET));
                               },
                               [&](HWND d) {
                                 EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_T070C_KF211));
                                 drv_.Key(VK_RETURN);
                               },
                               [&](HWND d) {
                                 EXPECT_EQ(Checked(d), 2);
                                 EXPECT_TRUE(Enabled(d, IDC_T070C_SET));
                                 drv_.Key(VK_F12);
                               }});
  EXPECT_EQ(r, 2);
}

}  // namespace t070test

namespace t070test {

// The processing choice's picture buttons: each control id paints its own
// picture, the pressed one only while a press is drawn, and the focus
// rectangle inside the picture (the small button's within 4,4-135,34), as
// reviewed.
TEST_F(T070Dialog, PictureButtonsOfTheProcessingChoice) {
  struct Case {
    UINT id;
    int slot, w, h;
  };
  const Case cases[] = {{IDC_T070B_DENSHI, 0, 405, 96}, {IDC_T070B_JUNBI, 2, 405, 96},
                        {IDC_T070B_SAISO, 4, 405, 96}, {IDC_T070B_HAJIMETE, 6, 140, 40}};
  ClT070CreateBtn buttons[4];
  int y = 10;
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ClT070CreateBtn::PictureSlot(c.id, ODA_DRAWENTIRE, 0), c.slot);
    EXPECT_EQ(ClT070CreateBtn::PictureSlot(c.id, ODA_DRAWENTIRE, ODS_SELECTED), c.slot);
    EXPECT_EQ(ClT070CreateBtn::PictureSlot(c.id, ODA_SELECT, ODS_SELECTED), c.slot + 1);
    EXPECT_EQ(ClT070CreateBtn::PictureSlot(c.id, ODA_SELECT, 0), c.slot);
    ASSERT_TRUE(buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, y, 10 + c.w, y + c.h), frame_,
                                  c.id));
    y += c.h + 10;
    wmtest::ExpectSnapshot(buttons[i].m_hWnd, "tools", "t070button" + std::to_string(c.id), 0.01);
  }
  EXPECT_EQ(ClT070CreateBtn::PictureSlot(9999, ODA_DRAWENTIRE, 0), 0);
  buttons[3].SetFocus();
  drv_.Pump();
  wmtest::ExpectSnapshot(buttons[3].m_hWnd, "tools", "t070button9391focus", 0.01);
  // A press as the button is told to draw it: the selection change of a
  // selected item. A full repaint of a selected item is the plain picture.
  auto press = [&](UINT action, const char* name) {
    HDC screen = GetDC(buttons[0].m_hWnd);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 405, 96);
    HGDIOBJ old = SelectObject(dc, bmp);
    ReleaseDC(buttons[0].m_hWnd, screen);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_T070B_DENSHI;
    dis.itemAction = action;
    dis.itemState = ODS_SELECTED;
    dis.hwndItem = buttons[0].m_hWnd;
    dis.hDC = dc;
    dis.rcItem = {0, 0, 405, 96};
    buttons[0].DrawItem(&dis);
    const std::string out = wmtest::LookPath(std::string("tools_") + name + ".png");
    ASSERT_TRUE(wp::SaveDCPng(dc, out.c_str()));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    wmtest::ExpectImageMatches(out, std::string(WM_TESTDATA) + "/tools/" + name + ".png", 0.01, name);
  };
  press(ODA_SELECT, "t070button9381pressed");
  press(ODA_DRAWENTIRE, "t070button9381");
  for (ClT070CreateBtn& b : buttons) b.DestroyWindow();
}

}  // namespace t070test

namespace t070test {

// The withholding slip's page as the fill hands it to the form, then the
// real form filled from it.
class GensenProc : public ClT070Proc {
 public:
  std::map<std::string, std::string> objects;
  std::map<std::string, int> parts;
  int capacity = 0;
  void SetFormData(const StFORMINFO& page) override {
    objects.clear();
    parts.clear();
    capacity = page.nObjCount;
    for (int i = 0; i < page.nFlagCount; ++i) parts[static_cast<const char*>(page.pFlag[i].strName)] = page.pFlag[i].nFlag;
    for (int i = 0; i < page.nObjCount && !page.pObj[i].strName.IsEmpty(); ++i)
      objects[static_cast<const char*>(page.pObj[i].strName)] = static_cast<const char*>(page.pObj[i].strValue);
    ClT070Proc::SetFormData(page);
  }
  std::string At(const char* name) const {
    auto it = objects.find(name);
    return it == objects.end() ? "(none)" : it->second;
  }
};

// pdftotext -bbox's words of page 1: text and box in points.
// The value the public form puts in a captioned box: the word under the
// caption, within the box's height (one line of the form, 10 mm), whose
// extent meets the caption's column (a column is at most 40 mm wide).
std::string GensenBoxValue(const std::vector<GensenWord>& words, const std::string& caption) {
  const GensenWord* cap = nullptr;
  for (const GensenWord& w : words)
    if (w.text == caption) cap = &w;
  if (!cap) return "(no caption)";
  const double mid = (cap->x0 + cap->x1) / 2, half = 40 / 25.4 * 72 / 2, below = 10 / 25.4 * 72;
  for (const GensenWord& w : words)
    if (w.y0 >= cap->y1 - 0.5 && w.y0 - cap->y1 < below && w.x1 > mid - half && w.x0 < mid + half && &w != cap)
      return w.text;
  return "(empty)";
}

// The mark or figure right under a caption of one narrow column of the
// form: a word below it (within 8 mm) whose middle lies within the
// caption's own extent.
std::string GensenUnder(const std::vector<GensenWord>& words, const std::string& caption) {
  const GensenWord* cap = nullptr;
  for (const GensenWord& w : words)
    if (w.text == caption) cap = &w;
  if (!cap) return "(no caption)";
  const double below = 8 / 25.4 * 72, slack = 1.5 / 25.4 * 72;
  for (const GensenWord& w : words) {
    const double mid = (w.x0 + w.x1) / 2;
    if (&w != cap && w.y0 >= cap->y1 - 0.5 && w.y0 - cap->y1 < below && mid > cap->x0 - slack && mid < cap->x1 + slack)
      return w.text;
  }
  return "(empty)";
}

class T070Gensen : public T070Proc {
 protected:
  // One employee of a generated company with a hand-worked year.
  //
  // 2024: pay 5,000,000; after the employment income deduction (the
  // year-end table: 5,000,000 x 80% - 440,000) 3,560,000. Deductions:
  // social insurance 720,000, new life insurance premiums 80,000 give
  // 80,000 / 4 + 20,000 = 40,000, spouse (own income at most 9,000,000,
  // spouse income 0: a deduction spouse and a withholding deduction
  // spouse, kind 1) 380,000, basic 480,000: 1,620,000. Taxable
  // 1,940,000 x 5% = 97,000. Three housing loans (20,000,000 from 1 April
  // 2019, 5,000,000 and 3,000,000) may deduct 280,000: 97,000 is used and
  // the annual tax is 0 (the fixed-amount reduction finds nothing left).
  //
  // 2025: the same pay; basic deduction 680,000 for a total income up to
  // 4,890,000: 1,820,000 in all, taxable 1,740,000 x 5% = 87,000, all
  // taken by the housing loans.
  void Employee(int year) {
    wmgen::Settings settings;
    settings.employees = 4;
    settings.firstMonth = year * 100 + 1;
    settings.lastMonth = year * 100 + 12;
    settings.fill = wmgen::kPay | wmgen::kYearEnd;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(conn_[1], settings, nullptr, &error), 0) << error;
    auto rows = wmtest::TableRows<StNDATINFO>(conn_[1], "NDAT", " WHERE NDATT_NenchoYY = " + std::to_string(year) +
                                                                   " ORDER BY NDATT_ShainID");
    ASSERT_GE(rows.size(), 1u);
    id_ = rows[0].ShainID;
    ASSERT_EQ(conn_[1]->Execute(("DELETE FROM NDATT WHERE NDATT_ShainID <> " + std::to_string(id_)).c_str()), S_OK);
    HandWorked(year);
  }
  // The hand-worked values of the employee's year-end row (any year it has).
  void HandWorked(int year) {
    const std::string who = std::to_string(id_), y = std::to_string(year);
    auto run = [&](const std::string& sql) { ASSERT_EQ(conn_[1]->Execute(sql.c_str()), S_OK) << sql; };
    run("UPDATE NDATT SET NDATT_NenchoYY = " + y + " WHERE NDATT_ShainID = " + who);
    const bool y2025 = year >= 2025;
    run("UPDATE NDATT SET NDATT_TotalPayTotal = 5000000, NDATT_TotalShahoKin = 720000, NDATT_TotalncomeTax = 120000, "
        "NDATT_NenchoType = 1, NDATT_ZeihyoType = 1, NDATT_ShinkokushoTeishutsuYN = 1, NDATT_NewSeihoKin = 80000, "
        "NDATT_SeihoKin = 0, NDATT_KaigoIryoKin = 0, NDATT_KojinNenkinKin = 0, NDATT_NewKojinNenkinKin = 0, "
        "NDATT_ChokiSonpo = 0, NDATT_SinkokuShahoKin = 0, NDATT_ShokiboKyosaiKin = 0, NDATT_TotalShahoShokiboKin = 0, "
        "NDATT_HaiguushaIncomeKin = 0, NDATT_PayIncomeKojogoKin = 3560000, NDATT_PayIncomeChoseiKojogoKin = 3560000, "
        "NDATT_SeihoKoJoKin = 40000, NDATT_SonpoKojoKin = 0, NDATT_HouseKojoKin = " +
        std::string(y2025 ? "87000" : "97000") +
        ", NDATT_HouseLoanKojoKanoKin = 280000, NDATT_IncomeKojoKinTotal = " + (y2025 ? "1820000" : "1620000") +
        ", NDATT_NenchoYearTaxKin = 0, NDATT_HaiguushaType = 1, NDATT_HaiguushaKojoType = 1, NDATT_HaiguushaKojoKin = 380000, "
        "NDATT_HaiguushaTokubetuKojoKin = 0, NDATT_HonninIncomeKin = 3560000, NDATT_KisoKojoTeishutsuYN = 0, "
        "NDATT_KisoKojoKin = " + (y2025 ? "680000" : "480000") +
        ", NDATT_ChoseiKojoTeishutsuYN = 0, NDATT_ShotokuChoseiKojoKin = 0, NDATT_HikyojuCount = 0, "
        "NDATT_FuyoIppanCount = 0, NDATT_FuyoTokuteiCount = 0, NDATT_FuyoDokyoRoshinCount = 0, "
        "NDATT_FuyoNotDokyoRosinCount = 0, NDATT_DokyoTokushoIppanCount = 0, NDATT_DokyoTokushoTokuteiCount = 0, "
        "NDATT_DokyoTokushoDokyoRosinCount = 0, NDATT_DokyoTokushoNotDokyoRosinCount = 0, "
        "NDATT_DokyoTokushoNenshoCount = 0, NDATT_ShogaiIppanCount = 0, NDATT_ShogaiTokubetsuCount = 0, "
        "NDATT_NenshoCount = 0, NDATT_FuyoTokuteiShinzokuCount1 = 0, NDATT_FuyoTokuteiShinzokuCount2 = 0, "
        "NDATT_NenchoPayType = 0, NDATT_MiseinenYN = 0, NDATT_ShiboTaishokuYN = 0, NDATT_SaigaishaYN = 0, "
        "NDATT_GaikokujinYN = 0, NDATT_HonninKubunKafuYN = 0, NDATT_HonninKubunKinroGakuseiYN = 0, "
        "NDATT_HonninKubunShogaiIppanYN = 0, NDATT_HaiguushaName = '見本花子', NDATT_HaiguushaNameKana = 'ミホンハナコ', "
        "NDATT_HaiguushaHikyojuKubun = 0, NDATT_KojoTaishoName1 = '', NDATT_KojoTaishoHikyojuKubun1 = 0, NDATT_Under16Name1 = '', "
        "NDATT_TekiyouH28 = '前職分を含まない', "
        "NDATT_HouseLoanZandaka = 20000000, NDATT_HouseLoanZandaka2 = 5000000, NDATT_HouseLoanZandaka3 = 3000000, "
        "NDATT_HouseLoanZandaka4 = 0, NDATT_HouseLoanZandaka5 = 0, NDATT_StartHouseDay = 20190401, "
        "NDATT_StartHouseDay2 = 20211015, NDATT_StartHouseDay3 = 20220301, NDATT_StartHouseDay4 = 0, "
        "NDATT_StartHouseDay5 = 0, NDATT_HouseType = 1, NDATT_HouseType2 = 1, NDATT_HouseType3 = 5 "
        "WHERE NDATT_NenchoYY = " + y + " AND NDATT_ShainID = " + who);
    run("UPDATE SHEDT SET SHEDT_Name = '見本太郎', SHEDT_NameKana = 'ミホンタロウ', SHEDT_Status = 0, "
        "SHEDT_Sex = 1, SHEDT_ShainType = 4, "
        "SHEDT_Address1 = '東京都千代田区一番町1-2', SHEDT_Address2 = '見本ハイツ101', "
        "SHEDT_NyushaYMD = '" + y + "-04-01 00:00:00', SHEDT_TaishokuYMD = NULL, "
        "SHEDT_BirthYMD = '1990-05-20 00:00:00' WHERE SHEDT_ShainID = " + who);
    run("UPDATE COMPT SET COMPT_CompanyAddress1 = '大阪市北区梅田3-4-5', COMPT_CompanyAddress2 = '', "
        "COMPT_CompanyName = '見本商事', COMPT_CompanyTel = '06-1234-5678'");
    ClGyomuMgr::Instance()->SetNowYM(year * 100 + 12, year * 100 + 1);
  }
  long id_ = 0;
};

// Each edition's slip of the hand-worked year: the objects the fill hands
// to the form, the parts shown, the page as the engine writes it, read
// back box by box as the public form captions them, and the file protected
// and titled.
TEST_F(T070Gensen, HandWorkedYearOnBothEditions) {
  for (int year : {2024, 2025}) {
    SCOPED_TRACE(year);
    Employee(year);
    if (HasFatalFailure()) return;
    GensenProc proc;
    ASSERT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
    ASSERT_GE(proc.ReadFormSettings(), 0) << Dtl();
    ASSERT_EQ(std::string(proc.GetFormEntry().strForm), "GENSEN");
    long count = 0;
    ASSERT_EQ(proc.OpenYearEndList(year, 0, 0, 0, &count), 0) << Dtl();
    ASSERT_EQ(count, 1);
    StT070OUTPUTREQ req;
    req.shoshiki = proc.GetShoshiki();
    const std::filesystem::path pdf = root_ / ("gensen-" + std::to_string(year) + ".pdf");
    req.strPath = ("Z:" + pdf.string()).c_str();
    for (char* c = req.strPath.GetBuffer(0); *c; ++c)
      if (*c == '/') *c = '\\';
    req.strPath.ReleaseBuffer();
    req.nKind = ClT070Proc::kYearEnd;
    req.nYear = year;
    req.yearEndSelection = {1};
    ASSERT_EQ(proc.WriteEmployeePdf(1, req), 0) << Dtl();
    proc.ReleaseEngine();
    const bool y2025 = year == 2025;
    EXPECT_EQ(proc.capacity, y2025 ? 138 : 115);
    EXPECT_EQ(proc.parts, (std::map<std::string, int>{
                              {"Data", 1}, {"Frame", y2025 ? 0 : 1}, {"Data2", y2025 ? 1 : 0}, {"Frame2", y2025 ? 1 : 0}}));
    const char g = y2025 ? '4' : '3';
    auto id = [&](const char* tail) { return std::string("D") + g + tail; };
    char code[16];
    std::snprintf(code, sizeof code, "%06ld", id_);
    EXPECT_EQ(proc.At("D310201"), code);
    EXPECT_EQ(proc.At("D310601"), "見本太郎");
    EXPECT_EQ(proc.At("D310701"), "給与・賞与");
    EXPECT_EQ(proc.At("D310801"), "5,000,000");
    EXPECT_EQ(proc.At("D310901"), "3,560,000");
    EXPECT_EQ(proc.At("D311001"), y2025 ? "1,820,000" : "1,620,000");
    EXPECT_EQ(proc.At("D311101"), "0");
    EXPECT_EQ(proc.At(id("11201").c_str()), "◯");
    EXPECT_EQ(proc.At(id("11203").c_str()), "(none)");
    EXPECT_EQ(proc.At(id("11301").c_str()), "380,000");
    EXPECT_EQ(proc.At(id("11801").c_str()), "720,000");
    EXPECT_EQ(proc.At(id("11901").c_str()), "40,000");
    EXPECT_EQ(proc.At("D312101"), y2025 ? "87,000" : "97,000");
    EXPECT_EQ(proc.At("D312301"), "80,000");
    // Three loans: two entries and the count of three.
    EXPECT_EQ(proc.At("D312801"), "3");
    EXPECT_EQ(proc.At("D312901"), "280,000");
    EXPECT_EQ(proc.At("D313001"), "31");  // 平成31年4月1日
    EXPECT_EQ(proc.At("D313002"), "4");
    EXPECT_EQ(proc.At("D313004"), "住");
    EXPECT_EQ(proc.At("D313005"), "20,000,000");
    EXPECT_EQ(proc.At("D313101"), "3");  // 令和3年10月15日
    EXPECT_EQ(proc.At("D313105"), "5,000,000");
    EXPECT_EQ(proc.At("D313201"), "0");
    // The basic deduction prints only when it is not the 2024 one.
    EXPECT_EQ(proc.At("D313303"), y2025 ? "680,000" : "(none)");
    EXPECT_EQ(proc.At("D314002"), "見本花子");
    EXPECT_EQ(proc.At("D312201"), "前職分を含まない");
    // Hired on 1 April of the year: 令和6 or 7年4月1日.
    EXPECT_EQ(proc.At("D317001"), "◯");
    EXPECT_EQ(proc.At("D317002"), "(none)");
    EXPECT_EQ(proc.At("D317003"), y2025 ? "7" : "6");
    EXPECT_EQ(proc.At("D317004"), "4");
    EXPECT_EQ(proc.At("D317108"), "平成");
    EXPECT_EQ(proc.At("D317105"), "2");
    EXPECT_EQ(proc.At("D317107"), "20");
    EXPECT_EQ(proc.At("D317401"), "見本商事");
    EXPECT_EQ(proc.At("HED31"), y2025 ? " 7" : " 6");
    // The page: the amounts in the boxes the public form captions.
    const std::vector<GensenWord> words = GensenWords(pdf.string());
    EXPECT_EQ(GensenBoxValue(words, Utf8("支払金額")), "5,000,000");
    EXPECT_EQ(GensenBoxValue(words, Utf8("給与所得控除後の金額")), "3,560,000");
    EXPECT_EQ(GensenBoxValue(words, Utf8("所得控除の額の合計額")), y2025 ? "1,820,000" : "1,620,000");
    EXPECT_EQ(GensenBoxValue(words, Utf8("源泉徴収税額")), "0");
    // The hire's mark under 就職, nothing under 退職.
    EXPECT_EQ(GensenUnder(words, Utf8("就職")), Utf8("◯"));
    EXPECT_EQ(GensenUnder(words, Utf8("退職")), "(empty)");
    const std::string text = wmpdf::Text(pdf.string()).text;
    EXPECT_NE(text.find(Utf8("見本太郎")), std::string::npos) << text;
    EXPECT_EQ(text.find(Utf8("特定親族特別控除の額")) != std::string::npos, y2025) << text;
    if (const char* keep = std::getenv("WM_KEEP_GENSEN"))
      std::filesystem::copy_file(pdf, std::filesystem::path(keep) / pdf.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    // Finished as the distribution sends it: asks for the password, and
    // carries the form's name and the company.
    ASSERT_EQ(proc.SetPdfProperties("見本商事", pdf.string().c_str(), "nen'cho\"1"), 0) << Dtl();
    EXPECT_EQ(wmpdf::Shell("qpdf --requires-password " + wmpdf::Quote(pdf.string())).status, 0);
    EXPECT_EQ(wmpdf::Info(pdf.string(), "Title", "nen'cho\"1"), Utf8("給与所得の源泉徴収票"));
    EXPECT_EQ(wmpdf::Info(pdf.string(), "Author", "nen'cho\"1"), Utf8("見本商事"));
    EXPECT_NE(+wmpdf::Text(pdf.string()).status, 0);  // not without the password
    ASSERT_EQ(conn_[1]->Execute("DELETE FROM NDATT"), S_OK);
  }
}

// The fill's refusals: an ordinal past the selected rows, nothing handed
// to the form.
TEST_F(T070Gensen, OrdinalPastTheSelectedRows) {
  Employee(2024);
  if (HasFatalFailure()) return;
  GensenProc proc;
  ASSERT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
  long count = 0;
  ASSERT_EQ(proc.OpenYearEndList(2024, 0, 0, 0, &count), 0) << Dtl();
  ClPrnMgr::Instance()->SetErrCode(0);
  proc.MakeWithholdingSlip(2024, 2, 0, 0, {1});
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  EXPECT_EQ(proc.capacity, 0);
  proc.MakeWithholdingSlip(2024, 1, 0, 0, {0});
  EXPECT_EQ(Dtl(), Utf8("印刷対象社員がいません。"));
  ClPrnMgr::Instance()->SetErrCode(0);
}

// The rules at their edges, on the hand-worked row changed one value at a
// time: the pay limit of the adjustment, the own-income limits of the
// spouse mark, the editions of 2019/2020, 2022/2023 and 2024/2025.
TEST_F(T070Gensen, RulesAtTheirEdges) {
  Employee(2024);
  if (HasFatalFailure()) return;
  const std::string who = std::to_string(id_);
  struct Case {
    const char* what;
    int year;
    std::string set;
    std::vector<std::pair<const char*, const char*>> expect;
    std::string shed = {};  // the employee master's change, if any
  } cases[] = {
      {"pay at the limit", 2024, "NDATT_TotalPayTotal = 20000000",
       {{"D310801", "20,000,000"}, {"D310901", "3,560,000"}, {"D311101", "0"}, {"D312101", "97,000"}}},
      {"pay past the limit", 2024, "NDATT_TotalPayTotal = 20000001",
       {{"D310901", "(none)"}, {"D311001", "(none)"}, {"D311101", "120,000"}, {"D312101", "(none)"},
        {"D311801", "720,000"}, {"D312801", "(none)"}}},
      {"own income at 10,000,000", 2024, "NDATT_HonninIncomeKin = 10000000", {{"D311201", "◯"}, {"D313201", "0"}}},
      {"own income past 10,000,000", 2024, "NDATT_HonninIncomeKin = 10000001",
       {{"D311201", "(none)"}, {"D313201", "(none)"}}},
      {"not adjusted, own income at 9,000,000", 2024, "NDATT_NenchoType = 0, NDATT_HonninIncomeKin = 9000000",
       {{"D311201", "◯"}, {"D311301", "(none)"}, {"D311101", "120,000"}}},
      {"not adjusted, own income past 9,000,000", 2024, "NDATT_NenchoType = 0, NDATT_HonninIncomeKin = 9000001",
       {{"D311201", "(none)"}}},
      {"2019's marks and boxes", 2019, "NDATT_NenchoYY = 2019",
       {{"D311201", "◯"}, {"D311301", "0"}, {"D313301", "0"}, {"D313302", "(none)"}, {"D313303", "(none)"},
        {"D317104", "◯"}, {"D317108", "(none)"}, {"HED31", " 1"}}},
      {"2022's non-resident dependant", 2022,
       "NDATT_NenchoYY = 2022, NDATT_KojoTaishoName1 = '見本一郎', NDATT_KojoTaishoHikyojuKubun1 = 2",
       {{"D314102", "見本一郎"}, {"D314103", "◯"}, {"D317104", "(none)"}, {"D317108", "平成"}}},
      {"2023's non-resident dependant", 2023,
       "NDATT_NenchoYY = 2023, NDATT_KojoTaishoName1 = '見本一郎', NDATT_KojoTaishoHikyojuKubun1 = 2",
       {{"D314103", "02"}}},
      {"2025's basic deduction of 480,000", 2025, "NDATT_NenchoYY = 2025",
       {{"D313303", "480,000"}, {"D411201", "◯"}, {"D311201", "(none)"}}},
      {"secondary employer's column", 2024,
       "NDATT_ZeihyoType = 2, NDATT_NenchoType = 0, NDATT_FuyoIppanCount = 1, NDATT_FuyoTokuteiCount = 1",
       {{"D311202", "◯"}, {"D311201", "(none)"}, {"D311407", "1"}, {"D311402", "1"}, {"D311406", "(none)"},
        {"D316501", "◯"}, {"D313201", "0"}, {"D311101", "120,000"}, {"D311801", "720,000"}, {"D311301", "(none)"}}},
      {"personal marks", 2024,
       "NDATT_MiseinenYN = 1, NDATT_GaikokujinYN = 1, NDATT_HonninKubunKinroGakuseiYN = 1, "
       "NDATT_HonninKubunShogaiIppanYN = 1, NDATT_HikyojuCount = 2, NDATT_FuyoIppanCount = 2",
       {{"D316101", "◯"}, {"D316201", "◯"}, {"D316801", "◯"}, {"D316602", "◯"}, {"D311701", "2"},
        {"D311406", "2"}}},
      // The widow's and single parent's marks by the master's sex and the
      // year-end status (1 寡婦 or 寡夫, 2 特別の寡婦; from 2020 a man's 1 and
      // a woman's 2 are ひとり親).
      {"a widow", 2024, "NDATT_HonninKubunKafuYN = 1",
       {{"D316701", "◯"}, {"D316702", "(none)"}, {"D316801", "(none)"}}, "SHEDT_Sex = 2"},
      {"a single mother", 2024, "NDATT_HonninKubunKafuYN = 2",
       {{"D316701", "(none)"}, {"D316702", "◯"}}, "SHEDT_Sex = 2"},
      {"a single father", 2024, "NDATT_HonninKubunKafuYN = 1", {{"D316701", "(none)"}, {"D316702", "◯"}}},
      {"no widow's status", 2024, "NDATT_HonninKubunKafuYN = 0", {{"D316701", "(none)"}, {"D316702", "(none)"}},
       "SHEDT_Sex = 2"},
      {"2019's widow", 2019, "NDATT_NenchoYY = 2019, NDATT_HonninKubunKafuYN = 1",
       {{"D316701", "◯"}, {"D316702", "(none)"}, {"D316801", "(none)"}}, "SHEDT_Sex = 2"},
      {"2019's special widow", 2019, "NDATT_NenchoYY = 2019, NDATT_HonninKubunKafuYN = 2",
       {{"D316701", "(none)"}, {"D316702", "◯"}}, "SHEDT_Sex = 2"},
      {"2019's widower", 2019, "NDATT_NenchoYY = 2019, NDATT_HonninKubunKafuYN = 1",
       {{"D316801", "◯"}, {"D316701", "(none)"}, {"D316702", "(none)"}}},
      {"2019's widow without the declaration", 2019,
       "NDATT_NenchoYY = 2019, NDATT_HonninKubunKafuYN = 1, NDATT_ShinkokushoTeishutsuYN = 0",
       {{"D316701", "(none)"}}, "SHEDT_Sex = 2"},
      // The disabled boxes with a spouse checked 同居特別障害者, one
      // co-resident special disabled dependant, two other special
      // disabled and one disabled: 特別 1 + 2 = 3, 内 1 + the spouse = 2,
      // その他 1; the disabled dependant is a general dependant.
      {"a disabled spouse and dependants", 2024,
       "NDATT_HaiguushaShogaisha = 1, NDATT_DokyoTokushoIppanCount = 1, NDATT_ShogaiTokubetsuCount = 2, "
       "NDATT_ShogaiIppanCount = 1",
       {{"D311601", "3"}, {"D311603", "2"}, {"D311602", "1"}, {"D311406", "1"}}},
      // An elderly spouse (category 2): 老人 with the deduction spouse of
      // kind 1; not adjusted, a withholding deduction spouse of kind 2
      // alone is marked but is no 老人.
      {"an elderly deduction spouse", 2024, "NDATT_HaiguushaType = 2", {{"D311201", "◯"}, {"D311203", "◯"}}},
      {"an elderly withholding spouse, not adjusted", 2024,
       "NDATT_NenchoType = 0, NDATT_HaiguushaType = 2, NDATT_HaiguushaKojoType = 2",
       {{"D311201", "◯"}, {"D311203", "(none)"}}},
      {"zero basic deduction", 2024, "NDATT_KisoKojoTeishutsuYN = 1", {{"D313303", "0"}}},
      {"one loan without a balance", 2024,
       "NDATT_HouseLoanZandaka = 0, NDATT_HouseLoanZandaka2 = 0, NDATT_HouseLoanZandaka3 = 0, "
       "NDATT_StartHouseDay2 = 0, NDATT_StartHouseDay3 = 0",
       {{"D312801", "1"}, {"D313001", "31"}, {"D313005", "(none)"}, {"D313101", "(none)"}}},
  };
  std::vector<std::string> onForm;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("GENSEN"), &onForm, &error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandWorked(2024);
    if (HasFatalFailure()) return;
    ASSERT_EQ(conn_[1]->Execute(("UPDATE NDATT SET " + c.set + " WHERE NDATT_ShainID = " + who).c_str()), S_OK);
    if (!c.shed.empty())
      ASSERT_EQ(conn_[1]->Execute(("UPDATE SHEDT SET " + c.shed + " WHERE SHEDT_ShainID = " + who).c_str()), S_OK);
    GensenProc proc;
    ASSERT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
    long count = 0;
    ASSERT_EQ(proc.OpenYearEndList(c.year, 0, 0, 0, &count), 0) << Dtl();
    ASSERT_EQ(count, 1);
    proc.MakeWithholdingSlip(c.year, 1, 0, 0, {1});
    ASSERT_EQ(proc.capacity, c.year >= 2025 ? 138 : 115);
    for (const auto& [name, text] : c.expect) EXPECT_EQ(proc.At(name), text) << name;
    for (const auto& [name, text] : proc.objects) EXPECT_TRUE(Has(onForm, name.c_str())) << name;
  }
}

// Opening the list stores the default kind text where the row has none (an
// officer's its own) and leaves a clerk's own; the slip's kind box takes up
// to 10 bytes, a longer text goes to the small-print box.
TEST_F(T070Gensen, KindTextStoredAndItsBox) {
  Employee(2024);
  if (HasFatalFailure()) return;
  const std::string where = " WHERE NDATT_NenchoYY = 2024 AND NDATT_ShainID = " + std::to_string(id_);
  ASSERT_EQ(conn_[1]->Execute(("UPDATE NDATT SET NDATT_NenchoPayKind = ''" + where).c_str()), S_OK);
  auto slip = [&](const char* kind) {
    if (kind) EXPECT_EQ(conn_[1]->Execute(("UPDATE NDATT SET NDATT_NenchoPayKind = '" + std::string(kind) + "'" + where).c_str()), S_OK);
    GensenProc proc;
    EXPECT_EQ(proc.Init(ClT070Proc::kYearEnd), 0) << Dtl();
    long count = 0;
    EXPECT_EQ(proc.OpenYearEndList(2024, 0, 0, 0, &count), 0) << Dtl();
    proc.MakeWithholdingSlip(2024, 1, 0, 0, {1});
    const auto rows = wmtest::TableRows<StNDATINFO>(conn_[1], "NDAT", where);
    EXPECT_EQ(rows.size(), 1u);
    return std::make_pair(std::make_pair(proc.At("D310701"), proc.At("D310702")),
                          rows.empty() ? std::string() : std::string(rows[0].NenchoPayKind));
  };
  using R = std::pair<std::pair<std::string, std::string>, std::string>;
  EXPECT_EQ(slip(nullptr), (R{{"給与・賞与", "(none)"}, "給与・賞与"}));  // 10 bytes, stored
  EXPECT_EQ(slip("給与・賞与A"), (R{{"(none)", "給与・賞与A"}, "給与・賞与A"}));  // 11 bytes
  EXPECT_EQ(slip("賞与"), (R{{"賞与", "(none)"}, "賞与"}));  // a clerk's own stays
  // An officer's (the master's class 1-3) default is 役員報酬.
  const std::pair<const char*, const char*> classes[] = {
      {"1", "役員報酬"}, {"3", "役員報酬"}, {"4", "給与・賞与"}, {"NULL", "給与・賞与"}};
  for (const auto& [cls, kind] : classes) {
    SCOPED_TRACE(cls);
    ASSERT_EQ(conn_[1]->Execute(("UPDATE SHEDT SET SHEDT_ShainType = " + std::string(cls) +
                                 " WHERE SHEDT_ShainID = " + std::to_string(id_)).c_str()),
              S_OK);
    EXPECT_EQ(slip(""), (R{{kind, "(none)"}, kind}));
  }
}

// The pay period of a closing date: a month-end closes the month, any other
// day runs from the day after it a month before (January from December).
TEST(T070GensenPeriod, PeriodOfAClosingDate) {
  struct {
    long closing, from;
  } cases[] = {{20240131, 20240101}, {20240229, 20240201}, {20240120, 20231221}, {20240315, 20240216},
               {20240325, 20240226}, {20241130, 20241101}};
  for (const auto& c : cases) {
    long from = 0, to = 0;
    ClT070Proc::GetPeriodOfClosingDate(c.closing, &from, &to);
    EXPECT_EQ(from, c.from) << c.closing;
    EXPECT_EQ(to, c.closing);
  }
}

}  // namespace t070test
