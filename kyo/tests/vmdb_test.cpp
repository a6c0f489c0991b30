// The stored backup files' list through a scripted storage client: the
// kinds read, the search filters, the two orders (company names ignoring
// case and width, newest first), marks kept across reads and orders, and
// the deletion: a false answer or an exception fails that file and keeps
// it marked for another try, a file gone before the deletion is dropped.
// The dialog itself without the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClBackUpKensakuDlg.h"
#include "ClDeleteBackUpDlg.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClMyNumDelDlg.h"
#include "ClMyNumInputDlg.h"
#include "ClVARNELFILEDlg.h"
#include "ClVARNELMgr.h"
#include "TblRecords.h"
#include "vmdb/VmdbBackupList.h"
#include "vmdb/VmdbMyNumList.h"
#include "wlib/convymd.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

StVARNELFILEINFO VmdbFile(const char* company, int32_t date, int32_t time, const char* name, int32_t kind = 7) {
  StVARNELFILEINFO f{};
  std::snprintf(f.CompanyName, sizeof f.CompanyName, "%s", company);
  f.CreateDate = date;
  f.CreateTime = time;
  f.Kind = kind;
  std::snprintf(f.FileName, sizeof f.FileName, "%s", name);
  return f;
}

class VmdbCloud : public ClVARNELMgr {
 public:
  std::vector<StVARNELFILEINFO> files;
  std::vector<std::pair<std::string, long>> deleted;
  std::map<std::string, int> refuse;  // name: 1 answers false, 2 throws
  bool throwOnList = false;
  std::vector<long> kinds;
  std::vector<HCURSOR> cursors;  // shown at each list read and deletion
  long Init(CWnd*) override { return 1; }
  long Authenticate(long) override { return 1; }
  long GetStorageMaxVol(char* out, int size) override { return std::snprintf(out, static_cast<size_t>(size), "1048576000") > 0; }
  long GetStorageUseVol(char* out, int size) override { return std::snprintf(out, static_cast<size_t>(size), "943718400") > 0; }
  std::vector<int> alls;
  std::vector<long> sorts;
  long GetFileList(long* count, StVARNELFILEINFO** list, long kind, int all, long) override {
    cursors.push_back(GetCursor());
    if (throwOnList) throw std::runtime_error("connection lost");
    kinds.push_back(kind);
    alls.push_back(all);
    m_list.clear();
    for (const auto& f : files)
      if (kind == -1 || all || f.Kind == kind) m_list.push_back(f);
    *count = static_cast<long>(m_list.size());
    *list = m_list.data();
    return 1;
  }
  // The personal-number files: those kept under kind 9.
  std::vector<long> numOrders;
  long GetFileListEx_paynumber(long* count, StVARNELFILEINFO** list, long order) override {
    cursors.push_back(GetCursor());
    if (throwOnList) throw std::runtime_error("connection lost");
    numOrders.push_back(order);
    m_list.clear();
    for (const auto& f : files)
      if (f.Kind == 9) m_list.push_back(f);
    *count = static_cast<long>(m_list.size());
    *list = m_list.data();
    return 1;
  }
  void SortFileList_paynumber(StVARNELFILEINFO* list, long order) override { SortFileList(list, order == 1 ? 3 : order); }
  // The client's own orders: 3 file name, else the reverse of the read.
  void SortFileList(StVARNELFILEINFO* list, long order) override {
    sorts.push_back(order);
    const size_t n = m_list.size();
    ASSERT_EQ(list, m_list.data());
    if (order == 3)
      std::sort(m_list.begin(), m_list.end(),
                [](const StVARNELFILEINFO& a, const StVARNELFILEINFO& b) { return std::strcmp(a.FileName, b.FileName) < 0; });
    else
      std::reverse(m_list.begin(), m_list.begin() + static_cast<long>(n));
  }
  // Each named file goes unless refused; one refusal fails the call.
  long DeleteFile(CStringArray* names, long kind, long) override {
    cursors.push_back(GetCursor());
    long ok = 1;
    for (long k = 0; k < names->GetSize(); ++k) {
      const std::string n = names->GetAt(k).GetString();
      if (refuse.count(n) && refuse[n] == 2) throw std::runtime_error("lost");
      if (refuse.count(n)) {
        ok = 0;
        continue;
      }
      deleted.push_back({n, kind});
      for (size_t i = 0; i < files.size(); ++i)
        if (n == files[i].FileName) files.erase(files.begin() + static_cast<long>(i));
    }
    return ok;
  }

 private:
  std::vector<StVARNELFILEINFO> m_list;
};

class VmdbList : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud_ = new VmdbCloud;
    ClVARNELMgr::Install(cloud_);
    cloud_->files = {VmdbFile("ｶﾌﾞｼｷｶﾞｲｼｬ b", 20250110, 90000, "b1.bak"),
                     VmdbFile("", 20250112, 80000, "none.bak"),
                     VmdbFile("カブシキガイシャ A", 20250112, 90000, "a1.bak"),
                     VmdbFile("カブシキガイシャ A", 20250101, 100000, "a2.bak", 8),
                     VmdbFile("株式会社テスト", 20241231, 235959, "t1.bak")};
  }
  void TearDown() override { ClVARNELMgr::Install(nullptr); }
  static std::vector<std::string> Names(const VmdbBackupList& l) {
    std::vector<std::string> n;
    for (const auto& r : l.Rows()) n.push_back(r.file.FileName);
    return n;
  }
  VmdbCloud* cloud_ = nullptr;
};

TEST_F(VmdbList, KindsFiltersAndOrders) {
  VmdbBackupList l;
  ASSERT_EQ(l.Read(), 0);
  EXPECT_EQ(cloud_->kinds.back(), 7);
  l.Sort();
  EXPECT_EQ(Names(l), (std::vector<std::string>{"a1.bak", "none.bak", "b1.bak", "t1.bak"})) << "newest first";
  l.order = 0;
  l.Sort();
  // No name first; half-width ｶﾌﾞｼｷｶﾞｲｼｬ reads as カブシキガイシャ, lower b after A.
  EXPECT_EQ(Names(l), (std::vector<std::string>{"none.bak", "a1.bak", "b1.bak", "t1.bak"}));
  l.kind = -1;
  ASSERT_EQ(l.Read(), 0);
  l.Sort();
  EXPECT_EQ(Names(l), (std::vector<std::string>{"none.bak", "a1.bak", "a2.bak", "b1.bak", "t1.bak"}))
      << "equal names keep the client's order";
  struct Case {
    long from, to;
    const char *office, *name;
    int result;
    size_t left;
  } cases[] = {{20250101, 20250110, "", "", 0, 2}, {0, 20241231, "", "", 0, 1}, {0, 0, "テスト", "", 0, 1},
               {0, 0, "", "1.bak", 0, 3},            {0, 0, "どこにもない", "", -1, 0}, {0, 0, "A", "2", 0, 1}};
  for (const Case& c : cases) {
    l.from = c.from, l.to = c.to, l.office = c.office, l.name = c.name;
    EXPECT_EQ(l.Read(), c.result) << c.office << c.name;
    EXPECT_EQ(l.Rows().size(), c.left) << c.office << c.name;
  }
}

TEST_F(VmdbList, MarksFollowTheFileAcrossReadsAndOrders) {
  VmdbBackupList l;
  ASSERT_EQ(l.Read(), 0);
  l.Sort();
  l.Toggle(0);  // a1.bak
  l.Toggle(9);  // a row below the list: nothing
  l.order = 0;
  l.Sort();
  EXPECT_EQ(l.Marked(), 1);
  for (const auto& r : l.Rows()) EXPECT_EQ(r.mark, std::string(r.file.FileName) == "a1.bak") << r.file.FileName;
  ASSERT_EQ(l.Read(), 0);
  EXPECT_EQ(l.Marked(), 1);
  for (size_t i = 0; i < l.Rows().size(); ++i)
    if (std::string(l.Rows()[i].file.FileName) == "a1.bak") l.Toggle(i);
  EXPECT_EQ(l.Marked(), 0) << "unmarked stays unmarked after a read";
  ASSERT_EQ(l.Read(), 0);
  EXPECT_EQ(l.Marked(), 0);
}

// A refused file stays marked for another try; with the retry it goes.
TEST_F(VmdbList, AFailedDeletionIsTriedAgainAndVanishedFilesAreDropped) {
  VmdbBackupList l;
  l.kind = -1;
  ASSERT_EQ(l.Read(), 0);
  l.MarkAll(true);
  cloud_->refuse["b1.bak"] = 1;
  cloud_->refuse["t1.bak"] = 2;
  std::vector<StVARNELFILEINFO> sel = l.Selection();
  ASSERT_EQ(l.CheckDeleteList(&sel), 0);
  int gone = 0;
  std::vector<long> steps;
  EXPECT_EQ(l.Delete(&sel, &gone, [&](long p) { steps.push_back(p); }), 10820);
  EXPECT_EQ(gone, 3);
  EXPECT_EQ(steps.back(), 100);
  ASSERT_EQ(sel.size(), 2u);
  // Each with its own kind.
  for (const auto& [n, k] : cloud_->deleted) EXPECT_EQ(k, n == "a2.bak" ? 8 : 7) << n;
  ASSERT_EQ(l.Read(), 0);
  EXPECT_EQ(l.Marked(), 2) << "the failed ones stay marked";
  cloud_->refuse.clear();
  EXPECT_EQ(l.Delete(&sel, &gone, {}), 10819);
  EXPECT_EQ(gone, 5);
  // A marked file deleted elsewhere meanwhile is dropped, nothing deleted.
  cloud_->files = {VmdbFile("X", 20250101, 1, "x.bak")};
  ASSERT_EQ(l.Read(), 0);
  l.MarkAll(true);
  sel = l.Selection();
  cloud_->files.clear();
  EXPECT_EQ(l.CheckDeleteList(&sel), -1);
  EXPECT_TRUE(sel.empty());
  cloud_->throwOnList = true;
  EXPECT_EQ(l.Read(), -2);
}

// With a scripted client the dialog lists the files newest first in its
// grid; F6 marks all, F4 (Yes at 10818) deletes them, one refused file
// asks 10820, and No leaves it listed and marked; only what went is said.
TEST_F(VmdbList, TheDialogDeletesTheMarkedFiles) {
  static CWinApp* app = new CWinApp("VMDB");
  (void)app;
  WmTestDriver drv;
  cloud_->refuse["t1.bak"] = 1;
  size_t boxes = 0;
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND grid = GetDlgItem(d, 10592);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10590))) << "nothing marked: no deletion";
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, 10596)), "900.0MB / 1000MB [ 90.0%を使用中 ]");
    drv.Key(VK_F6);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 10590)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10587))) << "all marked";
    wmtest::ExpectSnapshot(d, "vmdb", "delete_marked", 0.01);
    boxes = drv.MessageBoxes().size();
    drv.AnswerMessageBox(IDYES);  // 10818
    drv.AnswerMessageBox(IDNO);   // 10820: t1.bak refused
    drv.Key(VK_F4);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_GE(drv.MessageBoxes().size(), boxes + 3);
    EXPECT_EQ(drv.MessageBoxes()[boxes + 1].text, ClMsgMgr::FindText(10820));
    EXPECT_EQ(drv.MessageBoxes()[boxes + 2].text, ClMsgMgr::FindText(10819));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 10590))) << "the refused file stays marked";
    drv.Key(VK_F12);
  });
  int signedIn = 1;
  ClDeleteBackUpDlg dlg(&signedIn, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(cloud_->files.size(), 2u);  // t1.bak and the automatic backup a2.bak
  EXPECT_EQ(cloud_->deleted.size(), 3u);
}

// Without the service the dialog says so and ends; the caller writes the
// end record.
TEST(VmdbDialog, WithoutTheServiceItSaysSoAndEnds) {
  ClVARNELMgr::Install(nullptr);
  static CWinApp* app = new CWinApp("VMDB");
  (void)app;
  WmTestDriver drv;
  int signedIn = 1;
  ClDeleteBackUpDlg dlg(&signedIn, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_NE(drv.MessageBoxes()[0].text.find(ClVARNELMgr::NotAvailableText()), std::string::npos);
}

// The search: criteria written back only on a started search; an
// impossible date returns silently to the last valid one; from after to
// is refused with -10831; Esc ends with 10606 and changes nothing.
TEST(VmdbSearch, CriteriaOnlyOnAStartedSearch) {
  static CWinApp* app = new CWinApp("VMDBK");
  (void)app;
  StKGENINFO eras[1]{};
  eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
  eras[0].Ryakugo[0] = 'R';
  CConvYmd::InstallGengoList(eras, 1);
  long from = 0, to = 20250131, kind = 9;
  CString office = "株式", file;
  WmTestDriver drv;
  size_t boxes = 0;
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, 10607)), "");
    EXPECT_TRUE(IsDlgButtonChecked(d, 10604)) << "another kind shows all files";
    const std::string shown = WmTestDriver::Text(GetDlgItem(d, 10608));
    SetFocus(GetDlgItem(d, 10608));
    SetDlgItemText(d, 10608, "2025/13/01");
    SetFocus(GetDlgItem(d, 10600));
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, 10608)), shown) << "back to the last valid date";
    SetDlgItemText(d, 10607, "2025/02/01");
    boxes = drv.MessageBoxes().size();
    drv.Key(VK_F12);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(drv.MessageBoxes().back().text, ClMsgMgr::FindText(-10831));
    drv.Key(VK_ESCAPE);
    (void)d;
  });
  {
    ClBackUpKensakuDlg dlg(&from, &to, &office, &file, &kind, nullptr);
    EXPECT_EQ(dlg.DoModal(), 10606);
  }
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 20250131);
  EXPECT_EQ(kind, 9);
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, 10607, "2025/01/01");
    SetDlgItemText(d, 10601, "bak");
    CheckRadioButton(d, 10602, 10604, 10603);
    drv.Key(VK_F12);
  });
  {
    ClBackUpKensakuDlg dlg(&from, &to, &office, &file, &kind, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(from, 20250101);
  EXPECT_EQ(to, 20250131);
  EXPECT_EQ(kind, 8);
  EXPECT_EQ(std::string(file.GetString()), "bak");
  EXPECT_EQ(std::string(office.GetString()), "株式");
}

// The choice of a stored file: no export data says -10822 once, however
// often the list is read again; the order is the client's and reads
// nothing; No at 10815 keeps the dialog open; the chosen entry is the
// current row's whole, its kind 2 for export data and -1 with all files.
TEST_F(VmdbList, TheChoiceReturnsTheCurrentRowsFile) {
  static CWinApp* app = new CWinApp("VMDBF");
  (void)app;
  for (auto& f : cloud_->files) f.Kind = 7;
  StVARNELFILEINFO chosen{};
  std::snprintf(chosen.FileName, sizeof chosen.FileName, "%s", "before");
  long chosenKind = 99;
  int signedIn = 0;
  WmTestDriver drv;
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv.MessageBoxes().size(), 1u);
    EXPECT_NE(drv.MessageBoxes()[0].text.find("「TevarinVaultmere」上にはエクスポートデータが見つかりませんでした。\r\n本画面を閉じた後で"),
              std::string::npos);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10417)));
    EXPECT_EQ(WmTestDriver::Text(d), "「TevarinVaultmere」に保存したエクスポートデータ一覧");
    drv.Click(GetDlgItem(d, 10420));
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(cloud_->alls, (std::vector<int>{0, 1}));
    EXPECT_EQ(cloud_->kinds, (std::vector<long>{2, 2}));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(d, 10417))) << "all files: five listed";
    wmtest::ExpectSnapshot(d, "vmdb", "choose_export_all", 0.01);
    HWND combo = GetDlgItem(d, 10419);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(10419, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(cloud_->sorts, (std::vector<long>{1})) << "company name order";
    EXPECT_EQ(cloud_->alls.size(), 2u) << "no read for an order";
    SetFocus(GetDlgItem(d, 10416));
    drv.AnswerMessageBox(IDNO);
    drv.Key(VK_F12);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv.MessageBoxes().size(), 2u);
    EXPECT_EQ(drv.MessageBoxes()[1].text, ClMsgMgr::FindText(10815));
    EXPECT_NE(GetDlgItem(d, 10416), nullptr) << "still open";
    EXPECT_EQ(chosenKind, 99);
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F12);
  });
  {
    ClVARNELFILEDlg dlg(1, &signedIn, &chosen, &chosenKind, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(chosenKind, -1);
  // Reversed by the scripted order: the last read file is on row 0.
  EXPECT_STREQ(chosen.FileName, "t1.bak");
  EXPECT_EQ(chosen.CreateTime, 235959);

  // Backup data, the box unchecked: kind 4; with none of it, -10822 names
  // バックアップ; Esc leaves the results as they were.
  cloud_->files.push_back(VmdbFile("", 20250105, 1200, "z.bak", 4));
  size_t boxes = drv.MessageBoxes().size();
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(drv.MessageBoxes().size(), boxes) << "backup data found";
    wmtest::ExpectSnapshot(d, "vmdb", "choose_backup", 0.01);
    SetFocus(GetDlgItem(d, 10416));
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F12);
  });
  {
    ClVARNELFILEDlg dlg(0, &signedIn, &chosen, &chosenKind, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(chosenKind, 4);
  EXPECT_STREQ(chosen.FileName, "z.bak");
  cloud_->files.clear();
  boxes = drv.MessageBoxes().size();
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    ASSERT_EQ(drv.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(drv.MessageBoxes().back().text.find("上にはバックアップデータが"), std::string::npos);
    drv.Click(GetDlgItem(d, 10420));
    drv.Click(GetDlgItem(d, 10420));
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(cloud_->alls.size(), 6u) << "read again at each switch (two before, one in the second dialog)";
    EXPECT_EQ(drv.MessageBoxes().size(), boxes + 1) << "said once";
    SetFocus(GetDlgItem(d, 10416));
    drv.Key(VK_ESCAPE);
  });
  {
    ClVARNELFILEDlg dlg(0, &signedIn, &chosen, &chosenKind, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(chosenKind, 4);
  EXPECT_STREQ(chosen.FileName, "z.bak");
}

// A failing list is reported, not shown: no message, nothing chosen.
TEST_F(VmdbList, TheChoiceWithAFailingListChoosesNothing) {
  static CWinApp* app = new CWinApp("VMDBF");
  (void)app;
  cloud_->throwOnList = true;
  StVARNELFILEINFO chosen{};
  long chosenKind = 99;
  WmTestDriver drv;
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(drv.MessageBoxes().empty());
    SetFocus(GetDlgItem(d, 10416));
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F12);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(drv.MessageBoxes().size(), 1u) << "10815 only";
    drv.Key(VK_ESCAPE);
  });
  ClVARNELFILEDlg dlg(0, nullptr, &chosen, &chosenKind, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(chosenKind, 99);
}

// Without the service the choice ends after the client's reason.
TEST(VmdbDialog, TheChoiceWithoutTheServiceEnds) {
  ClVARNELMgr::Install(nullptr);
  static CWinApp* app = new CWinApp("VMDBF");
  (void)app;
  WmTestDriver drv;
  long chosenKind = 99;
  ClVARNELFILEDlg dlg(1, nullptr, nullptr, &chosenKind, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_NE(drv.MessageBoxes()[0].text.find(ClVARNELMgr::NotAvailableText()), std::string::npos);
  EXPECT_EQ(chosenKind, 99);
}

// The personal-number files: none says -10823 and ends; the order is the
// client's; a double click below the files and No at 10815 choose nothing;
// the chosen entry is the current row's whole.
TEST_F(VmdbList, ThePersonalNumberChoice) {
  static CWinApp* app = new CWinApp("VMDBN");
  (void)app;
  ClGyomuMgr* gyomu = ClGyomuMgr::Instance();
  long style = 0;
  gyomu->GetGengou(&style);
  gyomu->SetGengou(1);
  StVARNELFILEINFO chosen{};
  std::snprintf(chosen.FileName, sizeof chosen.FileName, "%s", "before");
  int signedIn = 1;
  WmTestDriver drv;
  {
    ClMyNumInputDlg dlg(&signedIn, &chosen, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_NE(drv.MessageBoxes()[0].text.find("上にはマイナンバー情報が見つかりませんでした。"), std::string::npos);
  EXPECT_STREQ(chosen.FileName, "before");

  StVARNELFILEINFO a = VmdbFile("株式会社テスト", 20250301, 101500, "mynum_b.csv", 9);
  a.PayYM = 202502;
  StVARNELFILEINFO b = VmdbFile("カブシキガイシャ A", 20250110, 90000, "mynum_a.csv", 9);
  b.PayYM = 202412;
  cloud_->files = {a, b};
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(cloud_->numOrders, (std::vector<long>{2, 2})) << "latest pay month first";
    wmtest::ExpectSnapshot(d, "vmdb", "mynum_choice", 0.01);
    HWND combo = GetDlgItem(d, 10433);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(10433, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(cloud_->sorts, (std::vector<long>{3})) << "sorted by the client, not read again";
    EXPECT_EQ(cloud_->numOrders.size(), 2u);
    drv.DoubleClick(GetDlgItem(d, 10430));  // the middle of the grid: below both files
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(drv.MessageBoxes().size(), 1u) << "a spare row asks nothing";
    SetFocus(GetDlgItem(d, 10430));
    drv.AnswerMessageBox(IDNO);
    drv.Key(VK_F12);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(drv.MessageBoxes().size(), 2u);
    EXPECT_STREQ(chosen.FileName, "before");
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F12);
  });
  {
    ClMyNumInputDlg dlg(&signedIn, &chosen, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  // Company name order by the scripted client: mynum_a.csv first.
  EXPECT_STREQ(chosen.FileName, "mynum_a.csv");
  EXPECT_EQ(+chosen.PayYM, 202412);
  gyomu->SetGengou(style);
}

std::string VmdbSlurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t VmdbCount(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Three marked personal-number files of which the service keeps one: the
// call fails with -10825, the access log names the two that went, the
// operation log gets one record, the kept one stays marked for another
// try. A company name of 41 bytes ending in a two-byte character is cut
// before that character. A failed read is -10833.
TEST_F(VmdbList, PersonalNumberFilesDeletedAndLoggedAsTheyWent) {
  wmtest::PrivateDataRoot("vmdb");
  ASSERT_EQ(ClMnLogMgr::Instance()->Init(), 0);
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  const size_t mnBefore = VmdbSlurp(ClMnLogMgr::Instance()->LogPath()).size();
  const size_t opBefore = VmdbSlurp(ClLogMgr::Instance()->LogPath()).size();
  const std::string longName = std::string(39, 'L') + "株";  // 41 bytes
  StVARNELFILEINFO a = VmdbFile("CoA", 20250301, 1, "n1.csv", 9), b = VmdbFile("CoB", 20250302, 2, "n2.csv", 9),
                   c = VmdbFile(longName.c_str(), 20250303, 3, "n3.csv", 9);
  a.PayYM = 202501, b.PayYM = 202502, c.PayYM = 202503;
  cloud_->files = {a, b, c};
  VmdbMyNumList l;
  ASSERT_EQ(l.Read(), 0);
  EXPECT_EQ(cloud_->numOrders.back(), 2);
  ASSERT_EQ(l.Rows().size(), 3u);
  EXPECT_EQ(std::string(l.Rows()[2].file.CompanyName), std::string(39, 'L')) << "the two-byte character goes whole";
  l.MarkAll(true);
  l.order = 1;
  l.Sort();
  EXPECT_EQ(cloud_->sorts.back(), 3);
  EXPECT_EQ(l.Marked(), 3) << "marks follow their files";
  cloud_->refuse["n2.csv"] = 1;
  int gone = 0;
  EXPECT_EQ(l.Delete(nullptr, &gone), -10825);
  EXPECT_EQ(gone, 2);
  for (const auto& [n, k] : cloud_->deleted) EXPECT_EQ(k, 500) << n;
  ASSERT_EQ(l.Rows().size(), 1u);
  EXPECT_EQ(l.Marked(), 1) << "the kept file stays marked";
  const std::string mn = VmdbSlurp(ClMnLogMgr::Instance()->LogPath()).substr(mnBefore);
  EXPECT_EQ(VmdbCount(mn, "\t12025\t"), 2u) << mn;
  EXPECT_EQ(mn.find("CoB"), std::string::npos) << "the kept file is not logged";
  EXPECT_NE(mn.find("CoA"), std::string::npos);
  EXPECT_NE(mn.find(std::string(39, 'L')), std::string::npos);
  const std::string op = VmdbSlurp(ClLogMgr::Instance()->LogPath()).substr(opBefore);
  EXPECT_EQ(VmdbCount(op, "\t12015\t"), 1u) << op;
  // A refused call that deleted nothing logs nothing.
  EXPECT_EQ(l.Delete(nullptr, &gone), -10825);
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(VmdbCount(VmdbSlurp(ClLogMgr::Instance()->LogPath()).substr(opBefore), "\t12015\t"), 1u);
  cloud_->throwOnList = true;
  EXPECT_EQ(l.Delete(nullptr, &gone), -10833);
  EXPECT_EQ(l.Read(), -2);
  ClMnLogMgr::Instance()->Term();
  ClLogMgr::Instance()->Term();
}

// The deletion dialog: none says -10824 and ends; Space marks the current
// row, a click below the files marks nothing, F4 (Yes at 10816) deletes;
// with no file left 12015 is said and the dialog ends.
TEST_F(VmdbList, ThePersonalNumberDeletion) {
  static CWinApp* app = new CWinApp("VMDBD");
  (void)app;
  ClGyomuMgr* gyomu = ClGyomuMgr::Instance();
  long style = 0;
  gyomu->GetGengou(&style);
  gyomu->SetGengou(1);
  int signedIn = 1;
  WmTestDriver drv;
  {
    ClMyNumDelDlg dlg(&signedIn, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(drv.MessageBoxes().size(), 1u);
  EXPECT_NE(drv.MessageBoxes()[0].text.find("上にはマイナンバー情報がありません。"), std::string::npos);
  StVARNELFILEINFO a = VmdbFile("株式会社テスト", 20250301, 101500, "n1.csv", 9),
                   b = VmdbFile("カブシキガイシャ A", 20250110, 90000, "n2.csv", 9);
  a.PayYM = 202502, b.PayYM = 202412;
  cloud_->files = {a, b};
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10436))) << "nothing marked";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10438)));
    drv.Click(GetDlgItem(d, 10440));  // the middle of the grid: a spare row
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10436))) << "a spare row has no mark";
    HWND combo = GetDlgItem(d, 10441);
    SetFocus(combo);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(d)) << "Esc closed only the open list";
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    SetFocus(GetDlgItem(d, 10440));
    drv.Key(VK_SPACE);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 10436)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 10437))) << "one row unmarked";
    wmtest::ExpectSnapshot(d, "vmdb", "mynum_delete", 0.01);
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F4);
  });
  drv.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(cloud_->files.size(), 1u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 10436)));
    drv.Click(GetDlgItem(d, 10437));
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F4);
  });
  {
    ClMyNumDelDlg dlg(&signedIn, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_TRUE(cloud_->files.empty());
  ASSERT_GE(drv.MessageBoxes().size(), 4u);
  EXPECT_EQ(drv.MessageBoxes().back().text, ClMsgMgr::FindText(12015));
  gyomu->SetGengou(style);
}

// The grid's moves in the deletion dialog, proven by the file Space marks
// and F4 deletes: Ctrl+End the last row, Ctrl+Home the first, Shift+Down
// a page on, Page Up back to the top.
TEST_F(VmdbList, TheGridKeysMoveTheRowThatIsMarked) {
  static CWinApp* app = new CWinApp("VMDBK2");
  (void)app;
  cloud_->files.clear();
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.csv", i);
    cloud_->files.push_back(VmdbFile("Co", 20250101, i, name, 9));
  }
  WmTestDriver drv;
  auto markAndDelete = [&](std::function<void()> move) {
    drv.OnIdle([&drv, move] {
      SetFocus(GetDlgItem(GetActiveWindow(), 10440));
      move();
      drv.Key(VK_SPACE);
      drv.AnswerMessageBox(IDYES);
      drv.Key(VK_F4);
    });
  };
  markAndDelete([&] { drv.Key(VK_END, false, true); });
  markAndDelete([&] { drv.Key(VK_HOME, false, true); });
  markAndDelete([&] { drv.Key(VK_DOWN, true); });
  markAndDelete([&] {
    drv.Key(VK_NEXT);
    drv.Key(VK_PRIOR);
  });
  drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
  int signedIn = 1;
  ClMyNumDelDlg dlg(&signedIn, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(cloud_->deleted.size(), 4u);
  EXPECT_EQ(cloud_->deleted[0].first, "f29.csv");
  EXPECT_EQ(cloud_->deleted[1].first, "f00.csv");
  // A page: the row one short of the rows in view, f01 being the top now.
  EXPECT_GT(cloud_->deleted[2].first, "f02.csv");
  EXPECT_LT(cloud_->deleted[2].first, "f28.csv");
  EXPECT_EQ(cloud_->deleted[3].first, "f01.csv");
}

// The backup list's row keys: Enter moves down a row, Down on the last row
// and Up on the first leave the grid; Space marks the row the keys reached.
TEST_F(VmdbList, TheBackupListsRowKeys) {
  static CWinApp* app = new CWinApp("VMDBR");
  (void)app;
  WmTestDriver drv;
  HWND grid = nullptr;
  drv.OnIdle([&] {
    grid = GetDlgItem(GetActiveWindow(), 10592);
    SetFocus(grid);
    drv.Key(VK_UP);
  });
  drv.OnIdle([&] {
    EXPECT_NE(GetFocus(), grid) << "Up on the first row";
    SetFocus(grid);
    drv.Key(VK_RETURN);
    drv.Key(VK_SPACE);  // none.bak, the second newest
    drv.Key(VK_DOWN);
    drv.Key(VK_DOWN);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(GetFocus(), grid);
    drv.Key(VK_DOWN);
  });
  drv.OnIdle([&] {
    EXPECT_NE(GetFocus(), grid) << "Down on the last row";
    SetFocus(grid);
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F4);
  });
  drv.OnIdle([&] { drv.Key(VK_F12); });
  int signedIn = 1;
  ClDeleteBackUpDlg dlg(&signedIn, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(cloud_->deleted.size(), 1u);
  EXPECT_EQ(cloud_->deleted[0].first, "none.bak");
}

// Each storage dialog reads its list, and deletes, under the wait cursor,
// which goes when the call is done; over the service's logo the mouse shows
// the hand, and the arrow again when it leaves.
TEST_F(VmdbList, TheWaitCursorAndTheHandOverTheLogo) {
  static CWinApp* app = new CWinApp("VMDBC");
  (void)app;
  cloud_->files.push_back(VmdbFile("株式会社テスト", 20250301, 101500, "n1.csv", 9));
  cloud_->files.push_back(VmdbFile("株式会社テスト", 20250302, 101500, "n2.csv", 9));
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT), hand = LoadCursor(nullptr, IDC_HAND),
                arrow = LoadCursor(nullptr, IDC_ARROW);
  WmTestDriver drv;
  // Moved there; the move is handled after the step.
  auto moveTo = [](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    WmInputMouse(WM_MOUSEMOVE, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
  };
  struct Case {
    const char* name;
    int logo, grid;
    bool deletes;
    UINT end;
    std::function<INT_PTR()> run;
  };
  int signedIn = 1;
  StVARNELFILEINFO chosen{};
  long chosenKind = 0;
  const Case cases[] = {
      {"10446", 10591, 10592, true, VK_F12, [&] { return ClDeleteBackUpDlg(&signedIn, nullptr).DoModal(); }},
      {"10415", 10421, 10416, false, VK_ESCAPE, [&] { return ClVARNELFILEDlg(1, &signedIn, &chosen, &chosenKind, nullptr).DoModal(); }},
      {"10429", 10421, 10430, false, VK_ESCAPE, [&] { return ClMyNumInputDlg(&signedIn, &chosen, nullptr).DoModal(); }},
      {"10434", 10435, 10440, true, VK_ESCAPE, [&] { return ClMyNumDelDlg(&signedIn, nullptr).DoModal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cloud_->cursors.clear();
    SetCursor(arrow);
    drv.OnIdle([&] {
      HWND d = GetActiveWindow();
      ASSERT_FALSE(cloud_->cursors.empty()) << "the list was read";
      EXPECT_EQ(cloud_->cursors.front(), wait);
      EXPECT_EQ(GetCursor(), arrow) << "the wait cursor went with the read";
      moveTo(GetDlgItem(d, c.logo));
    });
    drv.OnIdle([&] {
      EXPECT_EQ(GetCursor(), hand);
      moveTo(GetDlgItem(GetActiveWindow(), c.grid));
    });
    drv.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(GetCursor(), arrow);
      if (!c.deletes) return drv.Key(c.end);
      SetFocus(GetDlgItem(d, c.grid));
      drv.Key(VK_SPACE);  // the first row marked
      drv.AnswerMessageBox(IDYES);
      cloud_->cursors.clear();
      drv.Key(VK_F4);
    });
    if (c.deletes)
      drv.OnIdle([&] {
        ASSERT_GE(cloud_->cursors.size(), 2u) << "deleted and read again";
        for (HCURSOR k : cloud_->cursors) EXPECT_EQ(k, wait);
        drv.Key(c.end);
      });
    c.run();
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
}

}  // namespace
