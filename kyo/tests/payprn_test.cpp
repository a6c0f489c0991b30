// The payslip settings dialogs 10152 and 10445 driven headless on a real
// company database: print kinds, titles, dates, the employee range, the
// PRIFT row they keep, and their look.
#include <cstddef>
#include <functional>

#include "PayPrnRules.h"
#include "../res/PayPrn_res.h"
#include "ClPayBonusCmnDtSndD.h"
#include "ClPayBonusCmnPrnD.h"
#include "kyo_fixture.h"
#include "win/afxwnd.h"
#include "win/globalmem.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

namespace payprntest {

// Gives the date conversion two eras, told apart by their start dates. A date from 2019-05-01 on
// counts in the second: 2025 is year 2025 - 2019 + 1 = 7, the "令和 7年" the title tests expect.
void Eras() {
  StKGENINFO eras[2]{};
  eras[0].GengoNo = 4, eras[0].KaishiDate = kyotest::Ole(19890108);
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
  eras[0].Ryakugo[0] = 'H', eras[1].Ryakugo[0] = 'R';
  eras[1].GengoNo = 5, eras[1].KaishiDate = kyotest::Ole(20190501);
  std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
  CConvYmd::InstallGengoList(eras, 2);
}

// Fixture for both dialogs. Employees fills the list that st_ points at, RunPrn and RunDt open a
// dialog and play queued steps in it, and Rows reads back what was stored. st_ lives through the
// whole test, so a second RunPrn starts from what the first one left there.
class PayPrn : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    KyoDb::SetUp();
    // MFC expects one application object per process, so it is made once, shared by the tests and
    // not deleted.
    static CWinApp* app = new CWinApp("PayPrn");
    (void)app;
    ::GetDesktopWindow();
    Eras();
    // The pay date is not printed unless a test asks: no date to type.
    st_.nSikyuYMDPrintYN = 1;
  }
  void TearDown() override {
    // Tests that never call Employees have no list to free.
    if (list_) GlobalFree(list_);
    KyoDb::TearDown();
  }
  // Employees 100, 110, ..., in the rows of the calling screen (59 bytes
  // for 3020, 63 for 3030 and 4020).
  void Employees(int n, size_t row = 59) {
    // Zeroed memory leaves the bytes between the code and the name, and those after the name, at
    // zero whatever the row size.
    list_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, row * static_cast<size_t>(n));
    char* p = static_cast<char*>(GlobalLock(list_));
    for (int i = 0; i < n; ++i) {
      const int32_t code = 100 + 10 * i;
      // Code in the first four bytes, name from byte 8: both row sizes share this start and differ
      // only in the step from row to row. The copy by memcpy matters because with 59-byte rows the
      // codes are not aligned.
      std::memcpy(p + row * i, &code, 4);
      std::snprintf(p + row * i + 8, 20, "社員%d", i + 1);
    }
    GlobalUnlock(list_);
    // One mark per employee, cleared here and read after the dialog closes to see who was
    // selected. The pointers in st_ are set after this line because assign may move the buffer.
    flags_.assign(static_cast<size_t>(n), 0);
    // Both groups, A and B, get the same list, count and marks, so a test need not know which one
    // the function it opens will use.
    st_.nCountA = st_.nCountB = n;
    st_.hListA = st_.hListB = list_;
    st_.pFlagA = st_.pFlagB = flags_.data();
  }
  INT_PTR RunPrn(long function, long kind, std::vector<std::function<void(HWND)>> steps, unsigned long ym = 202501) {
    // Steps are queued before DoModal because that call does not return until the dialog closes.
    // They run in order from the idle loop and get the window active at that moment. One of the
    // steps has to close the dialog, by F12 or Escape, or the test would hang.
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClPayBonusCmnPrnD d(nullptr, &st_, ym, function);
    d.m_lChohyoPos = kind;
    d.m_dDefPayDate = kyotest::Ole(20250125);
    return d.DoModal();
  }
  INT_PTR RunDt(int layout, int payBonus, std::vector<std::function<void(HWND)>> steps, StPBPRNSTATE* out = nullptr) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClPayBonusCmnDtSndD d(nullptr, 202501, payBonus);
    d.m_nLayout = layout;
    d.m_dPayDate = kyotest::Ole(20250124);
    const INT_PTR r = d.DoModal();
    // The state belongs to the dialog object, so it is copied out before d goes out of scope.
    if (out) *out = d.State();
    return r;
  }
  long Rows(long kind, StPRIFINFO* row = nullptr) {
    StPRIFINFO r{};
    // The record is both the search key and the result: Kbn picks the print kind going in, and the
    // found row comes back in the same struct. The return value is the number of rows, so 0 means
    // that nothing was stored for that kind.
    r.Kbn = static_cast<int32_t>(kind);
    const long n = acr_->SearchPrifInfo(&r);
    if (row) *row = r;
    return n;
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static bool On(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  static bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)); }
  static bool Shown(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)); }
  void SetText(HWND d, int id, const char* t) { SetWindowText(GetDlgItem(d, id), t); }
  HGLOBAL list_ = nullptr;
  std::vector<BYTE> flags_;
  StPBPRNSTATE st_;
  WmTestDriver drv_;
};

TEST(PayPrnRules, PrintKinds) {
  const long functions[] = {3020, 3030, 9050, 4020, 4030, 9060};
  // Rows are the form kinds 0 to 5, columns the functions in the order above. Kinds 0, 1 and 5
  // give 1 or 2, kinds 2 to 4 give 4 or 5, and the last three functions take the higher number of
  // the pair. Kind 2 under 9050 gives 4, under 4020 it gives 5.
  const long want[6][6] = {{1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {4, 4, 4, 5, 5, 5},
                           {4, 4, 4, 5, 5, 5}, {4, 4, 4, 5, 5, 5}, {1, 1, 1, 2, 2, 2}};
  for (long kind = 0; kind < 6; ++kind)
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(payprn::PrintKindOf(kind, functions[f]), want[kind][f]) << kind << " " << functions[f];
  // Indexed by the layout itself, which starts at 1, so row 0 is padding and is not tested. The
  // second index is 0 for pay and 1 for bonus: layout 4 gives 4 or 5, layout 6 gives 1 or 2.
  const long detail[7][2] = {{1, 2}, {1, 2}, {1, 2}, {4, 5}, {4, 5}, {4, 5}, {1, 2}};
  for (int layout = 1; layout <= 6; ++layout)
    for (int pb = 0; pb < 2; ++pb) EXPECT_EQ(payprn::DetailKindOf(layout, pb), detail[layout][pb]) << layout;
}

TEST(PayPrnRules, TitlesAndDates) {
  Eras();
  CString t;
  // The third argument picks era years (0) or western years (1), the fourth the previous month.
  // Going back from 202501 has to cross the year end, and with it the era year: 令和 7年 1月 becomes
  // 令和 6年12月分. One-digit numbers are padded with a space.
  payprn::ZengetsuTitle(t, 202501, 0, 1);
  EXPECT_STREQ(t, "令和 6年12月分給与");
  payprn::ZengetsuTitle(t, 202501, 0, 0);
  EXPECT_STREQ(t, "令和 7年 1月給与");
  payprn::ZengetsuTitle(t, 202412, 1, 1);
  EXPECT_STREQ(t, "2024年11月分給与");
  // 2024 is a leap year, so 29 February is a real date and 30 February is not. A date that doesn't
  // exist, or an empty text, gives 0.
  EXPECT_EQ(payprn::CheckedDate("2024/02/29"), 20240229);
  EXPECT_EQ(payprn::CheckedDate(payprn::DateText(20250124, 0)), 20250124) << "the shown date reads back";
  EXPECT_EQ(payprn::CheckedDate("2024/02/30"), 0);
  // R6 is 2024 as well, so the era form is refused for its day, not for its year.
  EXPECT_EQ(payprn::CheckedDate("R6.2.30"), 0);
  EXPECT_EQ(payprn::CheckedDate("2025/04/31"), 0);
  EXPECT_EQ(payprn::CheckedDate(""), 0);
}

// The row as this dialog writes it: 233 bytes at the table's offsets.
TEST(PayPrnRules, PrifRowLayout) {
  // 233 is no multiple of four, so the struct has to stay packed. Padding added by the compiler
  // would move the columns behind it away from the table's offsets.
  static_assert(sizeof(StPRIFINFO) == 233);
  EXPECT_EQ(offsetof(StPRIFINFO, Title), 20u);
  EXPECT_EQ(offsetof(StPRIFINFO, Keisho), 61u);
  EXPECT_EQ(offsetof(StPRIFINFO, SikyuYMD), 96u);
  EXPECT_EQ(offsetof(StPRIFINFO, Msg3), 166u);
  EXPECT_EQ(offsetof(StPRIFINFO, FuutoShukeiPrintYN), 197u);
  EXPECT_EQ(offsetof(StPRIFINFO, CopyMarkPrintYN), 229u);
  StPBPRNSTATE s;
  // The title is longer than its column on purpose. Title runs from byte 20 to Keisho at 61, which
  // is 41 bytes: 40 characters and the terminator.
  s.strTitle = std::string(50, 'x').c_str(), s.strKeisho = "様", s.strMsg1 = "a", s.nKingakuPrintYN = 1;
  s.nNameSize = 2, s.nCopyMarkPrintYN = 7, s.nKbn = 4, s.dSikyuYMD = 45000;
  const StPRIFINFO r = payprn::RowOf(s);
  EXPECT_EQ(std::string(r.Title), std::string(40, 'x')) << "cut to the column";
  // The unary plus makes a copy of the field. The test macros take their arguments by reference,
  // and a reference can't be bound to a packed field.
  EXPECT_EQ(+r.CreateYMD, 0);
  // The 2 set as nNameSize above is stored in this column, whose name says something else.
  EXPECT_EQ(+r.TwoSheetPrintYN, 2);
  StPBPRNSTATE back;
  payprn::LoadRow(r, back);
  // Loading maps 1 to 3, so a row does not come back exactly as it was written. Other values, such
  // as the 7 below, pass unchanged.
  EXPECT_EQ(back.nKingakuPrintYN, 3) << "a stored 1 reads as 3";
  EXPECT_EQ(back.nCopyMarkPrintYN, 7);
  EXPECT_EQ(back.dSikyuYMD, 45000);
}

TEST_F(PayPrn, PrnSavesThePrintKindsRow) {
  Employees(3);
  st_.strTitle = "令和 7年 1月給与";
  st_.nSikyuYMDPrintYN = 1;
  // Function 3020 with kind 0 stores under print kind 1. The steps capture by reference, which
  // holds because RunPrn returns only after the dialog has closed.
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
              EXPECT_TRUE(Shown(d, IDC_PBP_ZENGETSU));
              EXPECT_FALSE(Shown(d, IDC_PBP_GUIDE));
              EXPECT_TRUE(Enabled(d, IDC_PBP_KENPO));
              EXPECT_FALSE(Enabled(d, IDC_PBP_DATE));
              SetText(d, IDC_PBP_MSG1, "お知らせ");
              // Turning this box off should also clear and disable the one that depends on it. The
              // next step checks that, once the click has been handled.
              drv_.Click(GetDlgItem(d, IDC_PBP_ZERO));
            }, [&](HWND d) {
              EXPECT_FALSE(On(d, IDC_PBP_ZERONUM));
              EXPECT_FALSE(Enabled(d, IDC_PBP_ZERONUM));
              drv_.Key(VK_F12);
            }}),
            IDOK);
  // Zero mode 3 is what both zero boxes off amounts to.
  EXPECT_EQ(st_.nKingakuPrintYN, 3);
  EXPECT_EQ(st_.nKbn, 1);
  EXPECT_EQ(st_.nSelCount, 3);
  // The date edit was disabled, yet the date is still kept in the state.
  EXPECT_EQ(st_.dSikyuYMD, kyotest::Ole(20250125)) << "the default pay date";
  StPRIFINFO row{};
  ASSERT_EQ(Rows(1, &row), 1);
  EXPECT_STREQ(row.Msg1, "お知らせ");
  EXPECT_EQ(+row.KingakuPrintYN, 3);
  // The past ledgers never write.
  for (long f : {9050L, 9060L}) {
    EXPECT_EQ(RunPrn(f, 2, {[&](HWND) { drv_.Key(VK_F12); }}), IDOK);
    EXPECT_EQ(Rows(f == 9050 ? 4 : 5), 0) << f;
  }
}

TEST_F(PayPrn, PrnRangeAndDateChecks) {
  Employees(3);
  // Range kind 2 selects by code from and to, which enables the two edits and disables the list.
  st_.nHaniKind = 2;
  // Runs one refused range. The answer is queued first because a message box blocks until it gets
  // one. Boxes pile up over the test, so the count is compared with the one before the run.
  // Closing by Escape and getting IDCANCEL proves that F12 had not closed the dialog. A focus of 0
  // means that the focus is not checked.
  auto range = [&](const char* from, const char* to, const char* message, int focus) {
    drv_.AnswerMessageBox(IDOK);
    const size_t before = drv_.MessageBoxes().size();
    EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
                EXPECT_TRUE(Enabled(d, IDC_PBP_FROM));
                EXPECT_FALSE(Enabled(d, IDC_PBP_LIST));
                SetText(d, IDC_PBP_FROM, from);
                SetText(d, IDC_PBP_TO, to);
                drv_.Key(VK_F12);
              }, [&](HWND d) {
                ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
                EXPECT_NE(drv_.MessageBoxes().back().text.find(message), std::string::npos);
                if (focus) EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, focus));
                drv_.Key(VK_ESCAPE);
              }}),
              IDCANCEL);
  };
  // The four refusals: from above to, a from code of zero, a to code that is no number, and a
  // range that is valid but falls between the employees 100 and 110. The first three put the focus
  // on the edit at fault, the last has none to blame.
  range("000120", "000100", "範囲指定に誤りがあります。", IDC_PBP_FROM);
  range("000000", "000100", "範囲指定に誤りがあります。", IDC_PBP_FROM);
  range("000100", "abc", "範囲指定に誤りがあります。", IDC_PBP_TO);
  range("000101", "000109", "対象となる社員が見つかりません。", 0);
  EXPECT_EQ(Rows(1), 0) << "nothing saved";
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
              // A code typed without leading zeros counts the same. 110 to 120 takes in the second
              // and third employee, hence the marks 0, 1, 1.
              SetText(d, IDC_PBP_FROM, "110");
              SetText(d, IDC_PBP_TO, "000120");
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(st_.nSelCount, 2);
  EXPECT_EQ(flags_, (std::vector<BYTE>{0, 1, 1}));

  // 30 February: cleared on leaving the edit, refused on OK.
  st_.nHaniKind = 0;
  // 0 means that the pay date is printed, which opens its edit for typing.
  st_.nSikyuYMDPrintYN = 0;
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
              EXPECT_TRUE(Enabled(d, IDC_PBP_DATE));
              // The edit must own the focus first, or moving to the title would not count as
              // leaving it.
              SetFocus(GetDlgItem(d, IDC_PBP_DATE));
              SetText(d, IDC_PBP_DATE, "2025/02/30");
              SetFocus(GetDlgItem(d, IDC_PBP_TITLE));
            }, [&](HWND d) {
              EXPECT_EQ(Text(d, IDC_PBP_DATE), "");
              // Typed again with no move of the focus, so this time the bad date is still there
              // when F12 is pressed.
              SetText(d, IDC_PBP_DATE, "2025/02/30");
              drv_.Key(VK_F12);
            }, [&](HWND d) {
              EXPECT_NE(drv_.MessageBoxes().back().text.find("日付の入力に誤りがあります。"), std::string::npos);
              SetText(d, IDC_PBP_DATE, "2025/02/28");
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(st_.dSikyuYMD, kyotest::Ole(20250228));
}

TEST_F(PayPrn, PrnPreviousMonthTitle) {
  Employees(1);
  // 1 means off here, so the first click switches to the previous month and the second back. The
  // title is rebuilt from 202501 both times.
  st_.nZengetsuPrintYN = 1;
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
              drv_.Click(GetDlgItem(d, IDC_PBP_ZENGETSU));
            }, [&](HWND d) {
              EXPECT_EQ(Text(d, IDC_PBP_TITLE), "令和 6年12月分給与");
              drv_.Click(GetDlgItem(d, IDC_PBP_ZENGETSU));
            }, [&](HWND d) {
              EXPECT_EQ(Text(d, IDC_PBP_TITLE), "令和 7年 1月給与");
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
}

// A write that fails says so and leaves the dialog open.
TEST_F(PayPrn, FailedWriteKeepsTheDialogOpen) {
  Employees(1);
  // The table is dropped so that saving fails, while the employees, which live in memory, stay
  // usable.
  ASSERT_EQ(conn_[1]->Execute("DROP TABLE PRIFT"), S_OK);
  // One answer is queued for each of the two dialogs below.
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND) { drv_.Key(VK_F12); },
                             [&](HWND d) {
                               EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
                               EXPECT_TRUE(IsWindow(d));
                               drv_.Key(VK_ESCAPE);
                             }}),
            IDCANCEL);
  EXPECT_GE(drv_.MessageBoxes().size(), 1u);
  // The boxes of the first dialog are still in the list, so the second is held to a higher count.
  const size_t before = drv_.MessageBoxes().size();
  EXPECT_EQ(RunDt(1, 0, {[&](HWND) { drv_.Key(VK_F12); },
                         [&](HWND d) {
                           EXPECT_GT(drv_.MessageBoxes().size(), before);
                           EXPECT_TRUE(IsWindow(d));
                           drv_.Key(VK_ESCAPE);
                         }}),
            IDCANCEL);
}

TEST_F(PayPrn, DtSndLoadsDefaultsAndRoundTripsTheRow) {
  StPBPRNSTATE s;
  // Pay with layout 4 works on print kind 4, which has no row yet.
  EXPECT_EQ(RunDt(4, 0, {[&](HWND d) {
              // No row: defaults, the pay title and the caller's date.
              EXPECT_EQ(Text(d, IDC_PBD_TITLE), "令和 7年 1月給与");
              EXPECT_FALSE(On(d, IDC_PBD_ZEROPAY));
              EXPECT_FALSE(On(d, IDC_PBD_HASU));
              EXPECT_TRUE(On(d, IDC_PBD_SHAIN));
              EXPECT_TRUE(On(d, IDC_PBD_ZERONUM));
              EXPECT_FALSE(Enabled(d, IDC_PBD_KENPO)) << "group B";
              EXPECT_TRUE(Shown(d, IDC_PBD_GUIDE));
              SetText(d, IDC_PBD_KEISHO, "様");
              // Switches printing of the pay date off. The row should then hold flag 1 and still
              // keep the caller's date.
              drv_.Click(GetDlgItem(d, IDC_PBD_SIKYUYMD));
            }, [&](HWND d) {
              EXPECT_FALSE(Enabled(d, IDC_PBD_DATE));
              drv_.Key(VK_F12);
            }},
                 &s),
            IDOK);
  StPRIFINFO row{};
  ASSERT_EQ(Rows(4, &row), 1) << "pay, layout 4: kind 4";
  EXPECT_STREQ(row.Keisho, "様");
  EXPECT_EQ(+row.SikyuYMDPrintYN, 1);
  EXPECT_EQ(+row.SikyuYMD, kyotest::Ole(20250124));
  EXPECT_EQ(+row.SikyugakuPrintYN, 1);
  EXPECT_EQ(+row.TwoSheetPrintYN, 0);
  // A stored zero mode 1 opens as 3 and is saved back as 3.
  row.KingakuPrintYN = 1;
  row.CopyMarkPrintYN = 5;
  ASSERT_GE(acr_->UpdatePrifInfo(&row, 1), 0);
  // Layout 5 shares print kind 4 with layout 4, so this run opens the row changed above. Two
  // clicks on the zero box take it on and off again: the dependent box opens for input without
  // being checked, and the mode ends at 3.
  EXPECT_EQ(RunDt(5, 0, {[&](HWND d) {
              EXPECT_FALSE(On(d, IDC_PBD_ZERO));
              EXPECT_FALSE(Enabled(d, IDC_PBD_ZERONUM));
              EXPECT_EQ(Text(d, IDC_PBD_KEISHO), "様");
              drv_.Click(GetDlgItem(d, IDC_PBD_ZERO));
            }, [&](HWND d) {
              EXPECT_TRUE(Enabled(d, IDC_PBD_ZERONUM));
              EXPECT_FALSE(On(d, IDC_PBD_ZERONUM));
              drv_.Click(GetDlgItem(d, IDC_PBD_ZERO));
            }, [&](HWND) { drv_.Key(VK_F12); }}),
            IDOK);
  ASSERT_EQ(Rows(4, &row), 1);
  EXPECT_EQ(+row.KingakuPrintYN, 3);
  EXPECT_EQ(+row.CopyMarkPrintYN, 5) << "carried unchanged";
}

TEST_F(PayPrn, DtSndBonusTitleFromTheCounterAndCalendar) {
  // Three runs build up what the bonus title needs. Without a counter row the dialog reports that
  // there are no employees, with a counter but no calendar it reports the missing calendar, and
  // with both it takes the name. The answer is queued ahead because the box would otherwise wait
  // forever.
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(RunDt(6, 1, {[&](HWND d) {
              EXPECT_FALSE(Shown(d, IDC_PBD_ZENGETSU));
              EXPECT_EQ(Text(d, IDC_PBD_TITLE), "");
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("対象となる社員が見つかりません。"), std::string::npos);
  StBCNTINFO cnt{};
  // Year and bonus count in one number: 202502 is the second bonus of 2025, so the title comes
  // from BonusName2 of the 2025 calendar.
  cnt.CurrentBonusCount = 202502;
  ASSERT_EQ(acr_->InsertBcntInfo(&cnt, 1), 0);
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(RunDt(6, 1, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_PBD_TITLE), "");
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find("賞与カレンダーが見つかりません。"), std::string::npos);
  StBCLDINFO cal{};
  cal.ShoriYear = 2025;
  std::snprintf(cal.BonusName2, sizeof cal.BonusName2, "%s", "2025年冬季賞与");
  ASSERT_EQ(acr_->InsertBcldInfo(&cal, 1), 0);
  EXPECT_EQ(RunDt(6, 1, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_PBD_TITLE), "2025年冬季賞与");
              EXPECT_FALSE(Enabled(d, IDC_PBD_MSG1)) << "layout 6";
              EXPECT_FALSE(Enabled(d, IDC_PBD_SIZE));
              EXPECT_FALSE(Enabled(d, IDC_PBD_FUUTO));
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(Rows(2), 1) << "bonus, layout 6: kind 2";
  // Still the two boxes of the earlier runs, so the third one opened and saved without a message.
  EXPECT_EQ(drv_.MessageBoxes().size(), 2u) << drv_.MessageBoxes().back().text;
}

TEST_F(PayPrn, LookAsReviewed) {
  Employees(4);
  // Range kind 1 picks employees from the list, so the picture shows it in use.
  st_.nHaniKind = 1;
  st_.strTitle = "令和 7年 1月給与";
  EXPECT_EQ(RunPrn(3020, 0, {[&](HWND d) {
              wmtest::ExpectSnapshot(d, "kyo", "payprn_a", 0.01);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  // Employees overwrites list_, and TearDown frees just the handle held last, so the first list is
  // freed here.
  GlobalFree(list_);
  Employees(4, 63);
  EXPECT_EQ(RunPrn(4020, 4, {[&](HWND d) {
              // The employee count comes through with the 63-byte rows of function 4020 too.
              EXPECT_EQ(SendDlgItemMessage(d, IDC_PBP_LIST, LB_GETCOUNT, 0, 0), 4);
              wmtest::ExpectSnapshot(d, "kyo", "payprn_b_bonus", 0.01);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  for (auto [layout, pb, name] : {std::tuple{1, 0, "paydtsnd_1"}, std::tuple{4, 0, "paydtsnd_4"},
                                  std::tuple{6, 1, "paydtsnd_6_bonus"}}) {
    // The bonus run finds no counter row and puts up a message, which needs an answer before the
    // picture can be taken.
    drv_.AnswerMessageBox(IDOK);
    // The name is copied into n because C++17 does not let a lambda capture a structured binding
    // directly.
    EXPECT_EQ(RunDt(layout, pb, {[&, n = name](HWND d) {
                wmtest::ExpectSnapshot(d, "kyo", n, 0.01);
                drv_.Key(VK_ESCAPE);
              }}),
              IDCANCEL);
  }
}

}  // namespace payprntest
