// The new-withholding-table notices on a company database: when they come,
// what they say, the mark that keeps them to once, and a read failure
// that lets the entry screen open.
#include <gtest/gtest.h>

#include "ClZeitai24.h"
#include "db/procs.h"
#include "kyo_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"

namespace {

using kyotest::Ole;

// Runs the new-table notices for pay (second argument 0) and for bonuses (1) against a test
// database and watches the message boxes they raise. A test puts its group, pay or bonus rows in
// through acr_, queues an answer in drv_ where a box is expected, then calls Zeitai24Message with
// the first day of the new table, 20130101. It compares three results: the returned answer, the
// text of the box and the mark stored in the database. The fixture supplies what the notices read
// besides: the neighbour procedures, two eras, one employee and a company setting.
StKGENINFO EraOf(int no, long start, const char* name) {
  StKGENINFO e{};
  e.GengoNo = no;
  e.KaishiDate = Ole(start);
  std::snprintf(e.GengoName, sizeof e.GengoName, "%s", name);
  return e;
}

// The reads of other modules that the notices call, in the forms their
// screens define them.
void RegisterNeighbourProcs() {
  // The parameter names are listed without the @ that the text puts before them: "Year" here is
  // @Year in the statement.
  auto sql = [](const char* name, std::vector<std::string> params, const char* text) {
    wpdb::Procedure p;
    p.name = name;
    p.params = std::move(params);
    p.sql = text;
    wpdb::RegisterProcedure(p);
  };
  sql("kwen_sp_MAIN_GetPCNTT", {}, "SELECT * FROM PCNTT ORDER BY PCNTT_GroupId");
  sql("kwen_sp_S020_CheckShainInfo", {}, "SELECT * FROM SHEDT ORDER BY SHEDT_ShainID");
  sql("kwen_sp_R020_ReadBcntInfo", {}, "SELECT * FROM BCNTT");
  sql("kwen_sp_R020_ReadBonusCalendar", {"Year"}, "SELECT * FROM BCLDT WHERE BCLDT_ShoriYear = @Year");
  sql("kwen_sp_R010_SearchBhedData", {"YearCount"},
      "SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount");
}

class Zeitai24 : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    // Static, because the process may hold only one application object while SetUp runs again for
    // every test.
    static CWinApp* app = new CWinApp("Zeitai24");
    (void)app;
    KyoDb::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // tested here before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    RegisterNeighbourProcs();
    std::vector<StKGENINFO> eras = {EraOf(4, 19890108, "平成"), EraOf(5, 20190501, "令和")};
    // With these starts 2013 is 平成25年 (2013 - 1989 + 1), the year the era texts below expect.
    CConvYmd::InstallGengoList(eras.data(), 2);
    StSHEDINFO s{};
    s.ShainID = 1;
    ASSERT_EQ(acr_->InsertShedInfo(&s, 1), 0) << kyotest::Dtl();
    Company(0);  // era dates
  }
  void Company(int western) {
    // The old row goes first, so a test can call this again halfway to change the date style.
    StCOMPINFO c{};
    acr_->DeleteCompInfo(&c, 1);
    c.GengoHyoji = western;
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << kyotest::Dtl();
  }
  void Group(int id, long current, long payDate, long earlier, const char* name) {
    StPCNTINFO g{};
    g.GroupId = id, g.CurrentPayYM = current, g.CurrentPayDate = Ole(payDate);
    // 0 leaves the extra date unset instead of turning 0 into a date.
    g.ExtraDate2 = earlier ? Ole(earlier) : 0;
    std::snprintf(g.GroupName, sizeof g.GroupName, "%s", name);
    ASSERT_EQ(acr_->InsertPcntInfo(&g, 1), 0) << kyotest::Dtl();
  }
  std::string Mark(long code, long branch) {
    // A failed read gives "(none)", which no stored pay month can equal.
    StDLGIINFO d{};
    return ClGyomuMgr::Instance()->GetDlgitInfo(code, branch, &d) == 0 ? d.SaveData : "(none)";
  }
  long Pay(long currentMonth) {
    // A new ClZeitai24Proc serves each call, so silence on a second call can only come from state
    // kept outside the object.
    ClGyomuMgr::Instance()->SetPayYMD(1, currentMonth, 0);
    return ClZeitai24Proc().Zeitai24Message(nullptr, 0, 20130101);
  }
  WmTestDriver drv_;
};

TEST_F(Zeitai24, PayNoticeNamesTheGroupsAndComesOnce) {
  Group(1, 201212, 20130125, 0, "本社");
  Group(2, 201212, 20130125, 20130110, "支店");  // an earlier date in January: not this one
  // Still listed: its extra date, 20121231, lies before the table's first day, unlike the 20130110
  // of group 2.
  Group(3, 201301, 20130225, 20121231, "工場");
  Group(4, 201212, 20121225, 0, "営業");  // paid in December
  // Outside December 2012 and January 2013 nothing is due and no mark is made.
  EXPECT_EQ(Pay(201211), 0);
  EXPECT_EQ(Pay(201302), 0);
  EXPECT_EQ(Mark(3020, 101), "(none)");
  EXPECT_TRUE(drv_.MessageBoxes().empty());

  // The answer must be queued before the call, which raises the box and waits for it inside.
  drv_.AnswerMessageBox(IDCANCEL);
  EXPECT_EQ(Pay(201212), IDCANCEL);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  const std::string text = drv_.MessageBoxes()[0].text;
  EXPECT_NE(text.find("平成25年 1月 1日以降の支給日から、新しい源泉徴収税額表で計算されます。\r\n"
                      "給与支給日を確認の上、給与計算を行ってください。"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("以下の支給グループは平成25年 1月 1日以後の源泉徴収税額表で\r\n計算されます。\r\n"
                      "No:01 給与支給日:平成25年 1月25日 グループ名:本社\r\n"
                      "No:03 給与支給日:平成25年 2月25日 グループ名:工場\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("支店"), std::string::npos);
  EXPECT_EQ(text.find("営業"), std::string::npos);
  // The mark is made although the answer was cancel, so cancelling does not bring the notice back
  // in the same month.
  EXPECT_EQ(Mark(3020, 101), "201212");
  // Once per pay month: silent now, but asked again in January.
  EXPECT_EQ(Pay(201212), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
  Company(2);
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Pay(201301), IDOK);
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("2013年 1月 1日以降"), std::string::npos);
  EXPECT_EQ(Mark(3020, 101), "201301");
}

TEST_F(Zeitai24, PayDataAlreadyThereOnlyMarks) {
  Group(1, 201212, 20130125, 0, "本社");
  StPHEDINFO p{};
  // A pay row for January 2013 exists while December 2012 is the current month: no box comes, but
  // the month is marked as if it had been shown.
  p.PayYM = 201301, p.ShainID = 1;
  ASSERT_EQ(acr_->InsertPhedInfo(&p, 1), 0) << kyotest::Dtl();
  EXPECT_EQ(Pay(201212), 0);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  EXPECT_EQ(Mark(3020, 101), "201212");
}

TEST_F(Zeitai24, BonusNoticeForTheFirstBonusOfTheYearOnly) {
  StBCNTINFO b{};
  // Year and number in one value: 201302 is the second bonus of 2013, 201301 the first.
  b.CurrentBonusCount = 201302;
  ASSERT_EQ(acr_->InsertBcntInfo(&b, 1), 0) << kyotest::Dtl();
  StBCLDINFO cal{};
  cal.ShoriYear = 2013;
  std::snprintf(cal.BonusName1, sizeof cal.BonusName1, "%s", "冬季賞与");
  cal.BonusDate1 = Ole(20130115);
  ASSERT_EQ(acr_->InsertBcldInfo(&cal, 1), 0) << kyotest::Dtl();
  ClZeitai24Proc proc;
  EXPECT_EQ(proc.Zeitai24Message(nullptr, 1, 20130101), 0);  // the second bonus: never
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  // Changed directly in the table; the same proc object must see the new count on its next call.
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "UPDATE BCNTT SET BCNTT_CurrentBonusCount = 201301", 1), 0);
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(proc.Zeitai24Message(nullptr, 1, 20130101), IDOK);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("賞与支給日を確認の上、賞与計算を行ってください。"), std::string::npos);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("賞与支給日:平成25年 1月15日 賞与名称:冬季賞与"), std::string::npos)
      << drv_.MessageBoxes()[0].text;
  EXPECT_EQ(Mark(4020, 2), "201301");
  EXPECT_EQ(proc.Zeitai24Message(nullptr, 1, 20130101), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
}

TEST_F(Zeitai24, AReadFailureIsShownAndTheScreenOpens) {
  // Without the table the read of the groups fails, and the one box that follows is the error.
  ASSERT_EQ(ClDataAcr().CallSQLWrite(1, "DROP TABLE PCNTT", 1), 0);
  drv_.AnswerMessageBox(IDOK);
  // The result is 0 and not the IDOK given to the error box, so the caller goes on as if nothing
  // was due.
  EXPECT_EQ(Pay(201212), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
  // No mark after a failure, so the notice is not lost for that month.
  EXPECT_EQ(Mark(3020, 101), "(none)");
}

}  // namespace
