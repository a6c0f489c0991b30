// The time-card dialogs over lists headless on the real engine: the
// reports' details (range, ticks, date, report kinds), the reasons (limits,
// numbering, the transaction and its log) and the standard import's groups.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "d070/ClD070Dlgs.h"
#include "d070/res/D070_res.h"
#include "d070_fixture.h"
#include "db/procs.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d070test::D070Db;

namespace {

class D070Lists : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    ClMsgMgr::Instance()->SetDtlMsg("");  // a detail left by an earlier test in the process
  }
  INT_PTR Run(CDialog& dlg, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static void Leave(HWND d, int id, const char* text) {
    SetDlgItemText(d, id, text);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Click(HWND d, int id) { SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  std::string Log() { return d060test::Slurp(ClLogMgr::Instance()->LogPath()); }
  WmTestDriver drv_;
};

TEST_F(D070Lists, PrintDetailsCheckTheRangeTheDateAndTheKind) {
  Proc();  // lists employees 1 to 3
  unsigned char select[3] = {1, 1, 1};
  struct Case {
    int kind, mode;
    const char *from, *to, *date;
    const char* box;  // refused with this, or stored
    int32_t count;
  } cases[] = {
      {2, 2, "10", "20", "", "対象となる社員が見つかりません。", 0},
      {2, 2, "", "3", "", "印刷範囲に誤りがあります。", 0},
      {2, 2, "2", "3", "", nullptr, 2},
      {0, 0, "", "", "", "印刷対象日が入力されていません。", 0},
      {0, 0, "", "", "2024/4/31", "印刷対象日が入力されていません。", 0},
      {0, 0, "", "", "2024/4/30", nullptr, 3},
      {1, 1, "", "", "", nullptr, 1},
  };
  for (const Case& c : cases) {
    StD070PRNDATA prn{};
    prn.ReportKind = c.kind, prn.ListCount = 3, prn.SelectCount = 3, prn.Select = select;
    std::memset(select, 1, sizeof select);
    ClD070PrnD dlg(nullptr, &Proc(), &prn);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
      EXPECT_EQ(Text(d, IDC_D070P_FROM), "000001");
      EXPECT_EQ(Text(d, IDC_D070P_TO), "000003");
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDC_D070P_DATE)) != 0, c.kind == 0);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDC_D070P_SEAL1)) != 0, c.kind == 2);
      const int radio = c.mode == 2 ? IDC_D070P_RANGE : c.mode == 1 ? IDC_D070P_PICK : IDC_D070P_ALL;
      for (int id : {IDC_D070P_ALL, IDC_D070P_RANGE, IDC_D070P_PICK}) CheckDlgButton(d, id, id == radio ? 1 : 0);
      Click(d, radio);
      if (c.mode == 2) Leave(d, IDC_D070P_FROM, c.from), Leave(d, IDC_D070P_TO, c.to);
      if (c.mode == 2 && !*c.from) EXPECT_EQ(Text(d, IDC_D070P_FROM), "000000");
      if (c.mode == 1) {
        SendDlgItemMessage(d, IDC_D070P_LIST, WM_KEYDOWN, 0, 0);
        auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_D070P_LIST));
        list->SetCheck(1, 1);
      }
      if (*c.date) Leave(d, IDC_D070P_DATE, c.date);
      if (std::string(c.date) == "2024/4/31") EXPECT_EQ(Text(d, IDC_D070P_DATE), "") << "a day past the month";
      if (c.kind == 2 && c.box == nullptr) {
        SetDlgItemText(d, IDC_D070P_SEAL1, "部長");
        wmtest::ExpectSnapshot(d, "work", "d070_prn", 0.02);
      }
      SendMessage(d, 1204, VK_F12, 0);
    }};
    if (c.box) steps.push_back([](HWND d) { SendMessage(d, WM_COMMAND, IDC_D070P_CANCEL, 0); });
    const INT_PTR r = Run(dlg, steps);
    if (c.box) {
      EXPECT_EQ(r, IDCANCEL);
      EXPECT_EQ(LastBox(), c.box) << c.kind << " " << c.from << " " << c.date;
      continue;
    }
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(prn.SelectCount, +c.count);
    EXPECT_EQ(prn.RangeMode, c.mode);
    if (c.kind == 0) EXPECT_EQ(prn.ReportYMD, 20240430);
    if (c.kind == 2) {
      EXPECT_STREQ(prn.Seal[0], "部長");
      EXPECT_EQ(select[0], 0);
      EXPECT_EQ(+prn.RangeFrom, 2);
    }
    if (c.mode == 1) {
      // Reopened in mode 1 the earlier ticks are shown.
      ClD070PrnD again(nullptr, &Proc(), &prn);
      Run(again, {[&](HWND d) {
            auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_D070P_LIST));
            EXPECT_EQ(list->GetCheck(0), 0);
            EXPECT_EQ(list->GetCheck(1), 1);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_D070P_LIST)));
            SendMessage(d, WM_COMMAND, IDC_D070P_CANCEL, 0);
          }});
    }
  }
}

TEST_F(D070Lists, ReasonsKeepTheirLimitsNumbersAndTransaction) {
  // The fixture has reasons 21 to 30; 11 more make 21 rows.
  for (int i = 0; i < 11; ++i)
    Exec("INSERT INTO RESNT (RESNT_ReasonID, RESNT_ReasonName, RESNT_ReasonShortName, RESNT_TallyKind) VALUES (" +
         std::to_string(40 + i) + ", 'X" + std::to_string(i) + "', 'x', 1)");
  static int calls;
  calls = 0;
  auto edit = [](StRESNINFO* r) -> INT_PTR {
    ++calls;
    std::snprintf(r->ReasonName, sizeof r->ReasonName, "新%d", calls);
    std::snprintf(r->ReasonShortName, sizeof r->ReasonShortName, "N");
    if (r->ReasonID == -1) r->TallyKind = 2;
    return IDOK;
  };
  const std::string log0 = Log();
  // Add twice, try to delete row 1 (locked) and row 12; cancel, and No keeps it.
  {
    ClD070SelD dlg(nullptr, &Proc());
    dlg.SetEditHook(edit);
    drv_.AnswerMessageBox(IDNO);
    Run(dlg, {[&](HWND d) {
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_D070S_ADD)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_D070S_DELETE))) << "row 1 cannot be deleted";
                wmtest::ExpectSnapshot(d, "work", "d070_sel", 0.02);
                SendMessage(d, 1204, VK_F3, 0);
                SendMessage(d, 1204, VK_F3, 0);
              },
              [&](HWND d) {
                EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT WHERE RESNT_ReasonID IN (51, 52)"), 2)
                    << "numbered after the highest";
                EXPECT_EQ(Log(), log0) << "logged before 設定";
                SendMessage(d, WM_COMMAND, IDC_D070S_CANCEL, 0);  // asks; No stays
              },
              [&](HWND d) {
                ASSERT_TRUE(IsWindow(d));
                drv_.AnswerMessageBox(IDYES);
                SendMessage(d, WM_COMMAND, IDC_D070S_CANCEL, 0);
              }});
  }
  EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT"), 21) << "cancel rolled the adds back";
  EXPECT_EQ(Log(), log0);
  // A day row uses reason 41 (row 12): it cannot be deleted.
  Day(1, 20240401);
  Exec("UPDATE SKINT SET SKINT_ReasonID = 41");
  {
    ClD070SelD dlg(nullptr, &Proc());
    dlg.SetEditHook(edit);
    Run(dlg, {[&](HWND d) {
      HWND view = GetDlgItem(d, IDC_D070S_LIST);
      LVITEM it{};
      it.stateMask = LVIS_SELECTED;
      it.state = LVIS_SELECTED;
      SendMessage(view, LVM_SETITEMSTATE, 11, reinterpret_cast<LPARAM>(&it));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_D070S_DELETE)));
      SendMessage(d, 1204, VK_F4, 0);
      EXPECT_EQ(LastBox(), "既に使用されている事由は削除できません。");
      SendMessage(d, 1204, VK_F3, 0);
      SendMessage(d, 1204, VK_F12, 0);
    }});
  }
  EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT WHERE RESNT_ReasonID = 51"), 1) << "設定 committed the add";
  EXPECT_NE(Log().find("\t14070\t36401\t3\t"), std::string::npos) << "the add was not logged on 設定";
  // At 98 the next number is the lowest free one, never a taken one.
  Exec("UPDATE RESNT SET RESNT_ReasonID = 98 WHERE RESNT_ReasonID = 51");
  {
    ClD070SelD dlg(nullptr, &Proc());
    dlg.SetEditHook(edit);
    Run(dlg, {[&](HWND d) {
      SendMessage(d, 1204, VK_F3, 0);
      SendMessage(d, 1204, VK_F12, 0);
    }});
  }
  EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT WHERE RESNT_ReasonID = 0"), 1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT"), 23);
}

// A change the database refuses is shown and not kept: the list goes on
// showing the stored name, also after the next add refreshes it.
TEST_F(D070Lists, ARefusedReasonChangeKeepsTheStoredName) {
  auto edit = [](StRESNINFO* r) -> INT_PTR {
    std::snprintf(r->ReasonName, sizeof r->ReasonName, "変更後");
    std::snprintf(r->ReasonShortName, sizeof r->ReasonShortName, "H");
    return IDOK;
  };
  wpdb::ProceduresKept kept;
  ClD070SelD dlg(nullptr, &Proc());
  dlg.SetEditHook(edit);
  drv_.AnswerMessageBox(IDOK);
  Run(dlg, {[&](HWND d) {
    HWND view = GetDlgItem(d, IDC_D070S_LIST);
    auto first = [&] {
      char name[64] = {};
      LVITEM get{};
      get.iSubItem = 0, get.pszText = name, get.cchTextMax = sizeof name;
      SendMessage(view, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&get));
      return std::string(name);
    };
    const std::string stored = first();
    ASSERT_FALSE(stored.empty());
    LVITEM it{};
    it.stateMask = LVIS_SELECTED;
    it.state = LVIS_SELECTED;
    SendMessage(view, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&it));
    // Once the access has registered its own procedures: the update fails.
    wpdb::RegisterNativeProcedure("kqel_sp_D070_UpdateResnInfo", {"ReasonID", "Name", "ShortName", "Tally", "Extra"},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("injected failure");
                                  });
    const size_t boxes = drv_.MessageBoxes().size();
    SendMessage(d, 1204, VK_F2, 0);
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "the refusal is shown";
    SendMessage(d, 1204, VK_F3, 0);
    EXPECT_EQ(first(), stored);
    SendMessage(d, WM_COMMAND, IDC_D070S_CANCEL, 0);
  }});
  EXPECT_EQ(Int("SELECT COUNT(*) FROM RESNT WHERE RESNT_ReasonName = '変更後'"), 0);
}

TEST_F(D070Lists, ReasonEditRefusesEmptyNames) {
  struct Case {
    int32_t id;
    const char *name, *shortName, *box;
  } cases[] = {
      {-1, "", "A", "事由名称が入力されていません。"},
      {21, "有休", "", "略名称が入力されていません。"},
      {0, "通常", "", nullptr},
      {-1, "特休", "特", nullptr},
  };
  for (const Case& c : cases) {
    StRESNINFO r{};
    r.ReasonID = c.id, r.TallyKind = 3;
    ClD070EditD dlg(nullptr, &r);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDC_D070E_TALLY)) != 0, c.id == -1);
      SetDlgItemText(d, IDC_D070E_NAME, c.name);
      SetDlgItemText(d, IDC_D070E_SHORT, c.shortName);
      SendDlgItemMessage(d, IDC_D070E_TALLY, CB_SETCURSEL, 7, 0);
      if (c.id == -1 && !c.box) wmtest::ExpectSnapshot(d, "work", "d070_edit", 0.02);
      SendMessage(d, 1204, VK_F12, 0);
    }};
    if (c.box) steps.push_back([](HWND d) { SendMessage(d, WM_COMMAND, IDC_D070E_CANCEL, 0); });
    const INT_PTR res = Run(dlg, steps);
    if (c.box) {
      EXPECT_EQ(LastBox(), c.box);
      continue;
    }
    EXPECT_EQ(res, IDOK);
    EXPECT_STREQ(r.ReasonName, c.name);
    EXPECT_EQ(+r.TallyKind, c.id == -1 ? 8 : 3) << "an existing reason keeps its tally item";
  }
}

TEST_F(D070Lists, StandardImportListsTheChosenGroupAndNeedsATick) {
  Exec("INSERT INTO SGRPT (SGRPT_GroupID, SGRPT_GroupName, SGRPT_WorkCloseDay) VALUES (2, '夜勤', 99)");
  Exec("UPDATE SHEDT SET SHEDT_WorkGroupID = 2 WHERE SHEDT_ShainID = 2");
  Proc();
  long groups = 0;
  StD070FINDDATA all{0, 0, -1, -1, 0, 0};
  ASSERT_EQ(Proc().ReadUsedGroups(&all, &groups), 0);
  ASSERT_EQ(groups, 2);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(int32_t));
  long count = 0;
  ClD070StandardD dlg(nullptr, &Proc());
  dlg.SetGroupCount(groups);
  dlg.SetSelectBuffer(3, block, &count);
  EXPECT_EQ(Run(dlg, {[&](HWND d) {
                   HWND list = GetDlgItem(d, IDC_D070B_LIST);
                   EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3) << "全グループ lists every employee";
                   EXPECT_EQ(SendDlgItemMessage(d, IDC_D070B_GROUP, CB_GETCOUNT, 0, 0), 3);
                   wmtest::ExpectSnapshot(d, "work", "d070_standard", 0.02);
                   SendDlgItemMessage(d, IDC_D070B_GROUP, CB_SETCURSEL, 2, 0);
                   SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_D070B_GROUP, CBN_SELENDOK), 0);
                   EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1) << "a group lists its own";
                   Click(d, IDC_D070B_NONE);
                   SendMessage(d, 1204, VK_F12, 0);
                   EXPECT_EQ(LastBox(), "対象となる社員が選択されていません。");
                   Click(d, IDC_D070B_ALL);
                   SendMessage(d, 1204, VK_F12, 0);
                 }}),
            IDOK);
  EXPECT_EQ(dlg.GetSelGroup(), 2);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(static_cast<int32_t*>(GlobalLock(block))[0], 2);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
