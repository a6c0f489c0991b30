// The calculation-condition tables' window, headless on a fresh company:
// an empty list, a table created between two others, rows typed and
// written when the table is left, the row checks that hold the clerk in
// the table, deletion refused while a formula uses the table, change
// notices that keep typed rows, a failed save at close that keeps the
// window, the logs, and the reviewed pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClFunctionBar.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClT100Wnd.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "t100/ClT100Access.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Module.h"
#include "t100/res/T100_res.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/intermtrx.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"

namespace {

std::string T100WndTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class T100Wnd : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T100Wnd");
    (void)app;
    ClLogMgr::Instance()->Init();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    ClLogMgr::Instance()->Term();
    wmtest::TwoDbTest::TearDown();
  }
  // A table with rows {start, end, amount} in held units of its kind.
  void Table(int id, const char* name, int kind, const std::vector<std::vector<int64_t>>& rows) {
    ClT100Proc p;
    StT100_TABLEINFO t{};
    t.TableID = id, t.Kind = kind;
    std::snprintf(t.Name, sizeof t.Name, "%s", name);
    ASSERT_EQ(p.CreateTable(t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    if (rows.empty()) return;
    for (const auto& r : rows) {
      StT100_DETAILDATA d{};
      d.Kind = kind, d.Start.int64 = r[0], d.End.int64 = r[1], d.Amount.int64 = r[2];
      ASSERT_EQ(p.InsertDetail(999, d), 0);
    }
    ASSERT_EQ(p.SaveDetailData(t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // The stored integers of a table's rows.
  std::vector<std::vector<int64_t>> Stored(int table) {
    ClT100Access a;
    std::vector<std::vector<int64_t>> out;
    int n = -1;
    EXPECT_EQ(a.GetDetailTableData(&n, table), 0);
    for (int i = 0; i < n; ++i) {
      StT100_DETAILDATA d{};
      EXPECT_EQ(a.GetDetailData(&d, i), 0);
      out.push_back({d.Start.int64 / 10000, d.End.int64 / 10000, d.Amount.int64 / 10000});
    }
    return out;
  }
  ClT100Wnd* Open() {
    auto* w = new ClT100Wnd();
    if (!w->Create("計算条件テーブルメンテナンス", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 960, 640);
    frame_->MDIActivate(w);
    drv_.Pump();
    return w;
  }
  void Close(ClT100Wnd* w) {
    HWND h = w->m_hWnd;
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    EXPECT_FALSE(::IsWindow(h)) << LastBox();
  }
  // The new-table dialog answered with a number, name and kind.
  void AnswerNew(const char* id, const char* name, int kind) {
    drv_.OnIdle([=] {
      HWND d = GetActiveWindow();
      SetDlgItemText(d, IDC_T100A_ID, id);
      SetDlgItemText(d, IDC_T100A_NAME, name);
      CheckRadioButton(d, IDC_T100A_KIND1, IDC_T100A_KIND3, IDC_T100A_KIND1 + kind - 1);
      ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
    });
  }
  // Types `text` into the editor and reports `key` as the editor does.
  void Type(ClT100Wnd* w, const char* text, UINT key) {
    HWND edit = ::GetDlgItem(w->DetailGrid()->m_hWnd, 700);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(::IsWindowVisible(edit)) << "no editor for " << text;
    SetWindowText(edit, text);
    w->SendMessage(1424, key, 0);
    drv_.Pump();
  }
  void ListKey(ClT100Wnd* w, UINT key) {
    w->SendMessage(1146, key, 0);
    drv_.Pump();
  }
  void DetailKey(ClT100Wnd* w, UINT key) {
    w->SendMessage(1156, key, 0);
    drv_.Pump();
  }
  // Whether box `k` from the end showed message `id`.
  bool Shown(long id, size_t fromEnd = 0) const {
    char text[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(id, text, nullptr, 0);
    const auto& b = drv_.MessageBoxes();
    const std::string want = std::string(text).substr(0, 24);
    return b.size() > fromEnd && b[b.size() - 1 - fromEnd].text.find(want) != std::string::npos;
  }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text);
  }
  std::vector<std::string> Row(ClT100Wnd* w, long line) {
    std::vector<std::string> v = w->DetailLine(line);
    for (auto& s : v) s = T100WndTrim(s);
    return v;
  }
  // The operation log's lines of this screen.
  static std::vector<std::string> Logs() {
    std::ifstream in(ClLogMgr::Instance()->LogPath());
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      if (line.find("\t9030\t") != std::string::npos) out.push_back(line);
    return out;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

bool T100Locked(ClT100Wnd* w, std::initializer_list<int> keys) {
  for (int k : keys)
    if (!w->FunctionBar()->Locked(k)) return false;
  return true;
}

// No tables: the list offers only "<新規作成>", no rows, F2 F3 F4 F6 F8
// locked; Enter opens the new-table dialog and the table made shows one
// row from 0 to the kind's largest value; the creation is logged.
TEST_F(T100Wnd, AnEmptyListOffersOnlyANewTable) {
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 1);
  EXPECT_EQ(w->TableLine(0)[1], "<新規作成>");
  EXPECT_EQ(w->DetailGrid()->GetDataMax(), 0);
  EXPECT_EQ(w->NumberLabel(), "");
  EXPECT_TRUE(T100Locked(w, {1, 2, 3, 5, 7}));
  EXPECT_FALSE(w->FunctionBar()->Locked(0) || w->FunctionBar()->Locked(4) || w->FunctionBar()->Locked(11));
  EXPECT_EQ(w->FunctionBar()->Shown(6), false);
  wmtest::ExpectSnapshot(w->m_hWnd, "tools", "t100wnd_empty", 0.02);
  // F4 while locked does nothing.
  const size_t boxes = drv_.MessageBoxes().size();
  w->OnKeyDownFunction(VK_F4);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
  AnswerNew("7", "時間外手当", 3);
  ListKey(w, VK_RETURN);
  ASSERT_EQ(w->TableGrid()->GetDataMax(), 2);
  EXPECT_EQ(w->TableLine(0), (std::vector<std::string>{"007", "時間外手当", "金額"}));
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 0);
  EXPECT_EQ(w->NumberLabel(), "  7");
  EXPECT_EQ(w->NameLabel(), "時間外手当");
  EXPECT_EQ(Row(w, 0), (std::vector<std::string>{"1", "0", "1,000,000,000", "0"}));
  EXPECT_EQ(Row(w, 1)[1], "<行挿入>");
  EXPECT_FALSE(w->FunctionBar()->Locked(7)) << "F8 with a table";
  EXPECT_TRUE(T100Locked(w, {1, 2})) << "the list is active";
  const auto logs = Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("\t9030\t27200\t3"), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find(wpcom::Cp932ToUtf8("\t7\t時間外手当")), std::string::npos) << logs.back();
  Close(w);
  // Reopened: the table is there.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TableLine(0)[0], "007");
  Close(w);
}

// Table 5 made between 3 and 9 takes the list's second place; its rows
// typed in hours and minutes are written in minutes when the table is
// left, logged with its number and name; the picture with the editor open.
TEST_F(T100Wnd, ANewTableBetweenTwoTakesItsPlaceAndItsRowsAreWrittenOnLeaving) {
  Table(3, "出勤日数", 1, {});
  Table(9, "通勤距離", 3, {});
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  AnswerNew("5", "残業時間", 2);
  w->OnKeyDownFunction(VK_F5);
  drv_.Pump();
  ASSERT_EQ(w->TableGrid()->GetDataMax(), 4);
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 1);
  EXPECT_EQ(w->TableLine(1), (std::vector<std::string>{"005", "残業時間", "時間"}));
  EXPECT_EQ(Row(w, 0), (std::vector<std::string>{"1", "0:00", "10,000:00", "0"}));
  EXPECT_EQ(w->PrintSelection().Pages, 3) << "a new table resets the print choice";
  // Into the rows: end 1:30 and 500 yen, then a second row to 10,000:00.
  ListKey(w, VK_TAB);
  EXPECT_EQ(w->ActiveGrid(), 1);
  EXPECT_EQ(w->Column(), 1);
  DetailKey(w, VK_RIGHT);
  Type(w, "1:30", VK_RIGHT);
  Type(w, "500", VK_RETURN);
  EXPECT_EQ(w->DetailGrid()->GetCurSel(), 1) << "Enter from the amount goes to the next row";
  EXPECT_TRUE(w->FunctionBar()->Locked(2)) << "F3 on <行挿入>";
  DetailKey(w, VK_RETURN);  // Enter on <行挿入> inserts a row
  ASSERT_EQ(w->DetailGrid()->GetDataMax(), 3);
  EXPECT_EQ(Row(w, 1), (std::vector<std::string>{"2", "0:00", "0:00", "0"}));
  Type(w, "1:30", VK_RIGHT);
  Type(w, "10000:00", VK_RIGHT);
  Type(w, "800", VK_LEFT);
  EXPECT_EQ(w->Column(), 2);
  wmtest::ExpectSnapshot(w->m_hWnd, "tools", "t100wnd_kind2", 0.02);
  // 1:75 is refused by the editor and leaves the end as it was.
  Type(w, "1:75", VK_LEFT);
  EXPECT_EQ(Row(w, 1)[2], "10,000:00");
  EXPECT_TRUE(Stored(5) == (std::vector<std::vector<int64_t>>{{0, 600000, 0}})) << "nothing written yet";
  // Leaving the table writes the rows in minutes.
  ListKey(w, VK_TAB);
  w->TableGrid()->SetFocus();
  drv_.Pump();
  EXPECT_EQ(w->ActiveGrid(), 0);
  ListKey(w, VK_UP);
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 0);
  EXPECT_EQ(Stored(5), (std::vector<std::vector<int64_t>>{{0, 90, 500}, {90, 600000, 800}}));
  EXPECT_EQ(Row(w, 0)[2], "1,000,000,000.00") << "table 3's row shown, in days with two decimals";
  const auto logs = Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("\t9030\t27201\t4"), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find(wpcom::Cp932ToUtf8("\t5\t残業時間")), std::string::npos) << logs.back();
  // Leaving table 3 unchanged rewrites it and logs nothing.
  const size_t logged = Logs().size();
  ListKey(w, VK_DOWN);
  EXPECT_EQ(Logs().size(), logged);
  Close(w);
}

// The rows' checks hold the clerk in the table: an overlap gives -27901,
// a gap asks 27901 and No keeps the cursor on the second row, a row of 0
// to 0 gives -27900 when the row, the table or the window is left; 99
// rows take no more (-27908) and the last row stays (-27903).
TEST_F(T100Wnd, TheRowChecksHoldTheClerkInTheTable) {
  const int64_t y = 10000;
  Table(1, "皆勤", 3, {{0, 100 * y, 1000 * y}, {50 * y, 200 * y, 2000 * y}});
  Table(2, "精勤", 3, {{0, 100 * y, 0}});
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  ListKey(w, VK_DOWN);
  EXPECT_TRUE(Shown(-27901)) << LastBox();
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 0);
  EXPECT_EQ(w->ActiveGrid(), 1);
  EXPECT_EQ(w->DetailGrid()->GetCurSel(), 1);
  // 150 to 200: a gap; No keeps the clerk on the second row.
  Type(w, "150", VK_RIGHT);
  w->TableGrid()->SetFocus();
  drv_.Pump();
  drv_.AnswerMessageBox(IDNO);
  ListKey(w, VK_DOWN);
  EXPECT_TRUE(Shown(27901)) << LastBox();
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 0);
  EXPECT_EQ(w->ActiveGrid(), 1);
  EXPECT_EQ(w->DetailGrid()->GetCurSel(), 1);
  EXPECT_EQ(Stored(1)[1][0], 50) << "nothing written";
  // Yes accepts the gap and the rows are written.
  w->TableGrid()->SetFocus();
  drv_.Pump();
  drv_.AnswerMessageBox(IDYES);
  ListKey(w, VK_DOWN);
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 1);
  EXPECT_EQ(Stored(1), (std::vector<std::vector<int64_t>>{{0, 100, 1000}, {150, 200, 2000}}));
  // Table 2's one row cannot go.
  ListKey(w, VK_TAB);
  w->OnKeyDownFunction(VK_F3);
  EXPECT_TRUE(Shown(-27903)) << LastBox();
  EXPECT_EQ(w->DetailGrid()->GetDataMax(), 2);
  // A new row of 0 to 0: leaving the row, the table and the window are refused.
  w->OnKeyDownFunction(VK_F2);
  drv_.Pump();
  ASSERT_EQ(w->DetailGrid()->GetDataMax(), 3);
  EXPECT_EQ(w->DetailGrid()->GetCurSel(), 0) << "inserted before the cursor row";
  DetailKey(w, VK_DOWN);
  EXPECT_TRUE(Shown(-27900)) << LastBox();
  EXPECT_EQ(w->DetailGrid()->GetCurSel(), 0);
  DetailKey(w, VK_TAB);
  EXPECT_TRUE(Shown(-27900, 0));
  EXPECT_EQ(w->ActiveGrid(), 1);
  HWND h = w->m_hWnd;
  const size_t boxes = drv_.MessageBoxes().size();
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_TRUE(::IsWindow(h));
  EXPECT_GT(drv_.MessageBoxes().size(), boxes);
  EXPECT_TRUE(Shown(-27900));
  // Mend it: 0 to 10 and 10 to 100; then 97 rows more make 99.
  Type(w, "0", VK_RIGHT);
  Type(w, "10", VK_RIGHT);
  Type(w, "1", VK_RIGHT);
  Type(w, "10", VK_LEFT);
  for (int i = 2; i < 99; ++i) w->OnKeyDownFunction(VK_F2);
  EXPECT_EQ(w->DetailGrid()->GetDataMax(), 100);
  w->OnKeyDownFunction(VK_F2);
  EXPECT_TRUE(Shown(-27908)) << LastBox();
  EXPECT_EQ(w->Proc()->GetDetailCount(), 99);
  // Deleting the new rows again keeps the cursor in place.
  for (int i = 2; i < 99; ++i) w->OnKeyDownFunction(VK_F3);
  EXPECT_EQ(w->Proc()->GetDetailCount(), 2);
  Close(w);
  EXPECT_EQ(Stored(2), (std::vector<std::vector<int64_t>>{{0, 10, 1}, {10, 100, 0}}));
}

// A table a formula uses cannot be deleted (-27904 names it); another is
// asked about with No the default, deleted on Yes, logged, and the cursor
// moves to the table before it when it was the last.
TEST_F(T100Wnd, DeletionIsAskedAndRefusedWhileAFormulaUsesTheTable) {
  Table(4, "役職手当表", 3, {});
  Table(8, "家族手当表", 3, {});
  conn_[1]->Execute("INSERT INTO GITMT (GITMT_GroupId, GITMT_ItemId, GITMT_ItemOrder, GITMT_GroupItemFlag, "
                    "GITMT_Formula) VALUES (1, '1001', 1, 1, '01001,,05004')");
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  drv_.AnswerMessageBox(IDYES);
  w->OnKeyDownFunction(VK_F4);
  EXPECT_TRUE(Shown(27900, 1));
  EXPECT_NE(drv_.MessageBoxes()[drv_.MessageBoxes().size() - 2].text.find("テーブルID : 004"), std::string::npos);
  EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("指定されたテーブル(役職手当表)は使用されているため削除できません。")),
            std::string::npos)
      << LastBox();
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 3);
  // The default answer is No: nothing goes.
  ListKey(w, VK_DOWN);
  w->OnKeyDownFunction(VK_F4);
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 3);
  EXPECT_EQ(drv_.MessageBoxes().back().type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  drv_.AnswerMessageBox(IDYES);
  w->SendMessage(WM_COMMAND, 1105, 0);
  drv_.Pump();
  ASSERT_EQ(w->TableGrid()->GetDataMax(), 2);
  EXPECT_EQ(w->TableGrid()->GetCurSel(), 0);
  EXPECT_TRUE(Stored(8).empty());
  const auto logs = Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("\t9030\t27202\t4"), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find(wpcom::Cp932ToUtf8("\t8\t家族手当表")), std::string::npos) << logs.back();
  Close(w);
}

// Change notices: typed rows that pass the checks are written before the
// reload; rows that do not stay as typed and the reload waits for them.
// While inactive, a notice reloads at the next activation once.
TEST_F(T100Wnd, ChangeNoticesKeepTheRowsBeingTyped) {
  const int64_t y = 10000;
  Table(1, "皆勤", 3, {{0, 100 * y, 1000 * y}});
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  static const uint32_t masks[4] = {0, 0, 0x80, 0};
  ListKey(w, VK_TAB);
  DetailKey(w, VK_RIGHT);
  DetailKey(w, VK_RIGHT);
  Type(w, "1500", VK_LEFT);  // amount 1,500, not saved yet
  Table(2, "精勤", 3, {});    // another screen adds a table
  w->SendMessage(1245, 0, 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  drv_.Pump();
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 3) << "reloaded";
  EXPECT_EQ(Stored(1), (std::vector<std::vector<int64_t>>{{0, 100, 1500}}));
  EXPECT_EQ(Row(w, 0)[3], "1,500");
  // A start past its end: the reload waits and the rows stay as typed.
  Type(w, "300", VK_RIGHT);
  Table(3, "無欠勤", 3, {});
  w->SendMessage(1245, 0, 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  drv_.Pump();
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 3) << "not reloaded";
  EXPECT_EQ(w->ReloadPending(), 1);
  EXPECT_EQ(Row(w, 0)[1], "300");
  EXPECT_EQ(Stored(1)[0][0], 0);
  // Mended and the table left: written, then the waiting reload.
  Type(w, "400", VK_RIGHT);
  w->TableGrid()->SetFocus();
  drv_.Pump();
  ListKey(w, VK_DOWN);
  EXPECT_EQ(Stored(1), (std::vector<std::vector<int64_t>>{{300, 400, 1500}}));
  EXPECT_EQ(w->ReloadPending(), 0);
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 4);
  // Inactive: the next activation reloads, once.
  auto* other = new CMDIChildWnd;
  ASSERT_TRUE(other->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                            frame_));
  frame_->MDIActivate(other);
  drv_.Pump();
  Table(6, "勤続", 3, {});
  w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  EXPECT_EQ(w->ReloadPending(), 1);
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 4);
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(w->ReloadPending(), 0);
  EXPECT_EQ(w->TableGrid()->GetDataMax(), 5);
  other->DestroyWindow();
  drv_.Pump();
  Close(w);
}

// A save that fails at close is shown and the window stays with its rows;
// the next close writes them.
TEST_F(T100Wnd, ASaveThatFailsAtCloseKeepsTheWindow) {
  const int64_t y = 10000;
  Table(1, "皆勤", 3, {{0, 100 * y, 1000 * y}});
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  ListKey(w, VK_TAB);
  DetailKey(w, VK_RIGHT);
  DetailKey(w, VK_RIGHT);
  Type(w, "2500", VK_LEFT);
  HWND h = w->m_hWnd;
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_T100_InsertTableData", {"T", "R", "D", "N", "K", "S", "E", "A"},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("disk full");
                                  });
    const size_t boxes = drv_.MessageBoxes().size();
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    ASSERT_TRUE(::IsWindow(h));
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "the failure is shown";
    EXPECT_EQ(Row(w, 0)[3], "2,500");
    EXPECT_EQ(Stored(1), (std::vector<std::vector<int64_t>>{{0, 100, 1000}}));
  }
  Close(w);
  EXPECT_EQ(Stored(1), (std::vector<std::vector<int64_t>>{{0, 100, 2500}}));
}

}  // namespace

namespace {

// The context menu's 修正 renames the table under the list cursor: the
// list shows the new name, the print choice is all tables again and the
// rename is logged; a command whose key is locked does nothing; the
// print manager's paper-size failure names the paper.
TEST_F(T100Wnd, TheContextMenuRenamesAndLockedCommandsDoNothing) {
  Table(3, "出勤日数", 1, {});
  Table(6, "通勤距離", 3, {});
  ClT100Wnd* w = Open();
  ASSERT_NE(w, nullptr) << LastBox();
  ListKey(w, VK_DOWN);
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T100E_ID)), "006");
    SetDlgItemText(d, IDC_T100E_NAME, "通勤手当");
    ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
  });
  drv_.ChoosePopupCommand(1107);
  POINT pt{40, 200};
  w->SendMessage(1148, 0, reinterpret_cast<LPARAM>(&pt));
  drv_.Pump();
  EXPECT_EQ(w->TableLine(1), (std::vector<std::string>{"006", "通勤手当", "金額"}));
  EXPECT_EQ(w->NameLabel(), "通勤手当");
  EXPECT_EQ(+w->PrintSelection().Mode, 0);
  EXPECT_EQ(w->PrintSelection().Pages, 2);
  const auto logs = Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find(wpcom::Cp932ToUtf8("\t9030\t27201\t4")), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find(wpcom::Cp932ToUtf8("\t6\t通勤手当")), std::string::npos) << logs.back();
  // 行挿入 (command 1) while the list is active: F2 is locked, nothing happens.
  ASSERT_TRUE(w->FunctionBar()->Locked(1));
  w->SendMessage(WM_COMMAND, 1, 0);
  drv_.Pump();
  EXPECT_EQ(w->Proc()->GetDetailCount(), 1);
  // The context menu greys it: choosing it there does nothing either.
  drv_.ChoosePopupCommand(1);
  w->SendMessage(1148, 0, reinterpret_cast<LPARAM>(&pt));
  drv_.Pump();
  EXPECT_EQ(w->Proc()->GetDetailCount(), 1);
  // The end of a print that failed for its paper.
  const size_t boxes = drv_.MessageBoxes().size();
  w->SendMessage(1127, static_cast<WPARAM>(-10403), 0);
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  Close(w);
}

}  // namespace
