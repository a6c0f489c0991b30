// The ledger's fraction dialog (4101) and bonus-data delete dialog (4145)
// driven by keys, with reviewed snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClR020Proc.h"
#include "bonus_fixture.h"
#include "db/procs.h"
#include "common/BonusPremiumD.h"
#include "common/LedgerDelD.h"
#include "common/LedgerHasuD.h"
#include "r020/res/R020_res.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace {

// The log is opened for each test because the delete test counts the lines written to it. Keys and
// checks are queued on drv_ before DoModal, and each result is read in a later step than the key
// that causes it.
class R020Dialogs : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R020");
    (void)app;
    ::GetDesktopWindow();
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  static std::string Text(HWND d, int id) { return wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, id)).c_str()); }
  // With no box shown this gives an empty string, so a search for a message fails as an ordinary
  // expectation instead of reading the back of an empty list.
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  }
  // A round with employees 1-5 holding headers; `locked` are locked.
  void Round202402(std::initializer_list<int> locked) {
    ClGyomuMgr::Instance()->SetGengou(1);
    Company();
    Round(202401, 202402);
    Calendar(2024, 20240110, 20240610);
    for (int id = 1; id <= 5; ++id) {
      char name[16];
      std::snprintf(name, sizeof name, "社員%d", id);
      // Hired on 2024-07-01, after the round's pay date of 2024-06-10. All five therefore hold a
      // header for a round they do not belong in, which is the case the delete dialog handles.
      Employee(id, 1, name, 20240701);
      bool lock = false;
      for (int l : locked) lock = lock || l == id;
      StBHEDINFO h{};
      h.ShoriYearCount = 202402, h.ShainID = id, h.Lock = lock ? 1 : 0;
      Put(h);
    }
  }
  // Reads the log from the start on each call and counts matching lines, a line once however often
  // the text occurs in it. A file that cannot be opened gives 0.
  long LogLines(const char* text) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::string line;
    long n = 0;
    while (std::getline(f, line)) n += line.find(text) != std::string::npos;
    return n;
  }
  WmTestDriver drv_;
};

TEST_F(R020Dialogs, FractionAmountIsTakenAsTyped) {
  struct Kind {
    int32_t type;
    const char* label;
  };
  // Types 1 and 2 each have their own label, while 5 shows an empty one. Escape ends each pass,
  // and data lives in the loop body because the dialog works on it until DoModal returns.
  for (const Kind& k : {Kind{1, "仮払い"}, Kind{2, "預かり"}, Kind{5, ""}}) {
    StR020HASUDATA data{k.type, {}};
    drv_.OnIdle([&] {
      EXPECT_EQ(Text(GetActiveWindow(), IDC_R020HAS_KIND), wpcom::Cp932ToUtf8(k.label));
      drv_.Key(VK_ESCAPE);
    });
    ClR020HasD d(nullptr, &data);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
  StR020HASUDATA data{2, {}};
  // Amounts are held in ten-thousandths, so 120000 is shown as 12.
  data.PrevHasuKin.int64 = 120000;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R020HAS_AMOUNT), "12");
    // No selection is made first, yet the field ends as 1,234 and not 121234: the typing replaces
    // the amount already there.
    drv_.Type("1234");
    drv_.Key(VK_TAB);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R020HAS_AMOUNT), "1,234");
    wmtest::ExpectSnapshot(d, "bonus", "r020hasd", 0.01);
    SetFocus(GetDlgItem(d, IDC_R020HAS_AMOUNT));
    drv_.Type("12a");
    drv_.Key(VK_F12);  // checked as typed, without leaving the field
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("前回端数の入力に誤りがあります。")), std::string::npos);
    EXPECT_EQ(Text(d, IDC_R020HAS_AMOUNT), "12a");
    // The focus is still in the refused field, so its text is selected explicitly for -500 to
    // replace 12a.
    SendDlgItemMessage(d, IDC_R020HAS_AMOUNT, EM_SETSEL, 0, -1);
    drv_.Type("-500");
    drv_.Key(VK_F12);
  });
  ClR020HasD d(nullptr, &data);
  EXPECT_EQ(d.DoModal(), IDOK);
  // -500 * 10000. The unary plus passes gtest a plain value instead of a reference to the struct
  // member.
  EXPECT_EQ(+data.PrevHasuKin.int64, -5000000);
  EXPECT_EQ(+data.HasuAdjustType, 2);
}

// No steps are queued, so the dialog must end by itself with 0 when no header is left; if it
// waited for a key, the test would hang.
TEST_F(R020Dialogs, DeleteListsNobodyAndEndsAtOnce) {
  Round202402({});
  // Emptied before Init, so the processing object starts with no headers to find.
  db()->Execute("DELETE FROM BHEDT");
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ClR020DelD d(nullptr, &p);
  EXPECT_EQ(d.DoModal(), 0);
}

// Of employees 1 to 5, 2 and 4 are locked. Refusing the question must leave five headers, and
// accepting it must delete 1, 3 and 5 with one log line each.
TEST_F(R020Dialogs, DeleteAsksFirstAndKeepsLockedEmployees) {
  Round202402({2, 4});
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  // Enter on 開始 asks; No (the default) deletes nothing.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R020DEL_LABEL1),
              wpcom::Cp932ToUtf8("2024年2回賞与の計算が行われている社員の中に表示対象外となる社員が存在します。"));
    wmtest::ExpectSnapshot(d, "bonus", "r020deld", 0.01);
    // No answer has been queued for this box, so the default button is what gets pressed.
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Count("BHEDT"), 5);
    // The focus cycle: 開始, キャンセル, ヘルプ, the two lists, back.
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R020DEL_START);
    drv_.Key(VK_TAB);
  });
  // Five steps, each checking where the previous Tab landed. The id is captured by value because
  // the loop variable is gone by the time the steps run. The last goes backwards from 開始 to the
  // second list.
  for (int id : {IDC_R020DEL_CANCEL, IDC_R020DEL_HELP, IDC_R020DEL_LIST, IDC_R020DEL_KEPT, IDC_R020DEL_START})
    drv_.OnIdle([&, id] {
      EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), id);
      drv_.Key(VK_TAB, id == IDC_R020DEL_START);  // the last one with Shift
    });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R020DEL_KEPT);
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F12);
  });
  // Taken before the dialog opens, since the log may already hold such lines; the check at the end
  // compares the increase.
  const long before = LogLines("\t4020\t17101\t4");
  ClR020DelD d(nullptr, &p);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(Count("BHEDT"), 2);
  EXPECT_EQ(Count("BHEDT", "BHEDT_Lock = 1"), 2);
  EXPECT_EQ(LogLines("\t4020\t17101\t4"), before + 3);
}

// Deletion goes employee by employee in order of number and stops at the first error. 1 and 2 stay
// deleted, 3 is refused by the trigger, and 4 and 5 are not reached, which leaves three headers.
TEST_F(R020Dialogs, DeleteFailingAtTheThirdKeepsTheFirstTwoDeleted) {
  Round202402({});
  // RAISE(ABORT) undoes the failing DELETE statement alone, so the test shows whether the earlier
  // deletions were kept.
  ASSERT_EQ(wmtest::RawSql(
                "CREATE TRIGGER wm_fail BEFORE DELETE ON BHEDT WHEN OLD.BHEDT_ShainID = 3 BEGIN SELECT RAISE(ABORT, 'x'); END"),
            0)
      << Dtl();
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  drv_.OnIdle([&] {
    drv_.AnswerMessageBox(IDYES);
    drv_.Key(VK_F12);
  });
  ClR020DelD d(nullptr, &p);
  // A negative result marks the failure, apart from IDOK and from the 0 of an empty list.
  EXPECT_LT(d.DoModal(), 0);
  EXPECT_EQ(Count("BHEDT"), 3);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID IN (1, 2)"), 0);
}

// Sample premiums in which the parts just fit: base 7,000 plus special 3,000 equals the health
// premium of 10,000 on both the employee and the employer side. Lowering either health amount by 1
// breaks that limit.
StR020HKNDATA Premiums(int32_t payYM) {
  StR020HKNDATA d{};
  // Scale of the stored amounts: 10000 * y is 10,000 yen.
  const int64_t y = 10000;
  d.KenpoShain.int64 = 10000 * y, d.KenpoCompany.int64 = 10000 * y;
  d.KaigoShain.int64 = 1500 * y, d.KaigoCompany.int64 = 1500 * y;
  d.KoseiShain.int64 = 18300 * y, d.KoseiCompany.int64 = 18300 * y;
  d.BaseShain.int64 = 7000 * y, d.SpecShain.int64 = 3000 * y;
  d.BaseCompany.int64 = 7000 * y, d.SpecCompany.int64 = 3000 * y;
  d.KenpoType = 1, d.KaigoType = 1, d.KoseiType = 1, d.SpecType = 1;
  d.PayYM = payYM;
  return d;
}

// Field 4130 is the employee's health premium, 4131 the employer's and 4138 their total. Until the
// override is clicked the total is fixed and the employer's share follows; afterwards both shares
// are typed and the total follows.
TEST_F(R020Dialogs, PremiumEntriesAreCheckedAndSplitByTheTotal) {
  StR020HKNDATA data = Premiums(202603);
  // The closing Tab matters, because the other amounts are worked out as the field is left. Their
  // new values are therefore read in the next step.
  auto retype = [&](HWND d, int id, const char* text) {
    SetFocus(GetDlgItem(d, id));
    SendDlgItemMessage(d, id, EM_SETSEL, 0, -1);
    drv_.Type(text);
    drv_.Key(VK_TAB);
  };
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // March 2026: no child-support contribution yet.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 4143)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 4144)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 4131)));  // employer shares not corrected
    EXPECT_EQ(Text(d, 4138), "20,000");
    // The total stays at 20,000, so the employer's share becomes 20,000 - 12,000 = 8,000.
    retype(d, 4130, "12000");
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, 4131), "8,000");
    EXPECT_EQ(Text(d, 4138), "20,000");
    retype(d, 4130, "25000");
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // 20,000 - 25,000: a negative share is shown as it is, not cut to 0.
    EXPECT_EQ(Text(d, 4131), "-5,000");
    wmtest::ExpectSnapshot(d, "bonus", "r020hknd", 0.01);
    drv_.Click(GetDlgItem(d, IDC_R020HKN_JIGYO));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 4131)));
    retype(d, 4130, "12000");
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // With the override on, the employer's share keeps its -5,000 and the total becomes 12,000 -
    // 5,000 = 7,000.
    EXPECT_EQ(Text(d, 4131), "-5,000");
    EXPECT_EQ(Text(d, 4138), "7,000");
    retype(d, 4130, "abc");
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // Text that is no number is cleared on leaving the field, and F12 then refuses the empty
    // field.
    EXPECT_EQ(Text(d, 4130), "");
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("健康保険の入力に誤りがあります。")), std::string::npos);
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), 4130);
    // Out of range stays as typed and is refused by its column.
    retype(d, 4130, "1000000000");
  });
  size_t boxes = 0;
  drv_.OnIdle([&] {
    EXPECT_EQ(Text(GetActiveWindow(), 4130), "1000000000");
    boxes = drv_.MessageBoxes().size();
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("健康保険の入力に誤りがあります。")), std::string::npos);
    retype(GetActiveWindow(), 4130, "10000");
  });
  // The breakdown may reach the health premium, not pass it.
  drv_.OnIdle([&] { retype(GetActiveWindow(), 4131, "9999"); });
  // Sent in a step of its own, so that the Tab from the retyping has been handled first.
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  drv_.OnIdle([&] {
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("健康保険料を超えています。")), std::string::npos);
    // The employer's parts, 7,000 + 3,000 = 10,000, exceed the 9,999 just entered. The focus goes
    // to the breakdown field, though the cure here is to raise 4131 back to 10,000.
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), 4204);
    retype(GetActiveWindow(), 4131, "10000");
  });
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  ClR020030HknD d(nullptr, &data, 1, 1);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(+data.JigyoFlag, 1);
  EXPECT_EQ(+data.KenpoShain.int64, 10000 * 10000);
  EXPECT_EQ(+data.KenpoCompany.int64, 10000 * 10000);
}

// Without the override an employee amount leaving an employer share out of
// range (20,000 - 999,999,999) is refused by its column, not stored as 0.
TEST_F(R020Dialogs, AnEmployerShareThatCannotBeWorkedOutIsRefused) {
  StR020HKNDATA data = Premiums(202603);
  // Copied before the dialog opens, to show that the refused F12 wrote nothing into the caller's
  // data.
  const StR020HKNDATA before = data;
  auto retype = [&](HWND d, int id, const char* text) {
    SetFocus(GetDlgItem(d, id));
    SendDlgItemMessage(d, id, EM_SETSEL, 0, -1);
    drv_.Type(text);
    drv_.Key(VK_TAB);
  };
  size_t boxes = 0;
  drv_.OnIdle([&] { retype(GetActiveWindow(), 4130, "999999999"); });
  drv_.OnIdle([&] {
    EXPECT_EQ(Text(GetActiveWindow(), 4131), "");
    boxes = drv_.MessageBoxes().size();
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("健康保険の入力に誤りがあります。")), std::string::npos);
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), 4130);
    EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0) << "nothing stored";
    // The total of 20,000 survives the refused entry, so a valid amount brings the employer's
    // share back without retyping it.
    retype(d, 4130, "10000");
  });
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  ClR020030HknD d(nullptr, &data, 1, 1);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(+data.KenpoShain.int64, 10000LL * 10000);
  EXPECT_EQ(+data.KenpoCompany.int64, 10000LL * 10000);  // 20,000 - 10,000
}

TEST_F(R020Dialogs, PremiumEnablingByMonthAndStatus) {
  struct Case {
    const char* what;
    int status;
    int32_t payYM, kikin;
    std::vector<int> enabled, disabled;
  };
  // Compared with March 2026 in the test above, April opens 4143 while 4144 stays closed. Under
  // status 146 the fund flag decides whether 4136 and the override can be used at all.
  const Case cases[] = {
      {"April 2026", 1, 202604, 0, {4130, 4143, 4132, 4134, IDC_R020HKN_JIGYO, 4204, 4207}, {4144, 4136, 4210}},
      {"status 146 with a pension fund", 146, 202604, 1, {4136, IDC_R020HKN_JIGYO}, {4130, 4143, 4132, 4134, 4137, 4204}},
      {"status 146 without", 146, 202604, 0, {}, {4130, 4136, IDC_R020HKN_JIGYO}},
  };
  for (const Case& c : cases) {
    StR020HKNDATA data = Premiums(c.payYM);
    data.KikinType = c.kikin;
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      // The case name and control id are added because one loop checks many controls, and a bare
      // failure would not tell which.
      for (int id : c.enabled) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << c.what << " " << id;
      for (int id : c.disabled) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << c.what << " " << id;
      drv_.Key(VK_ESCAPE);
    });
    ClR020030HknD d(nullptr, &data, c.status, 2);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
}

}  // namespace
