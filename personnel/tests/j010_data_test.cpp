// Personnel records on a company database: the call texts, the list and
// record loads on their workers, the save queue with its renumbering and
// personal-number rows, injected failures with retry and discard, a long
// run of saves against loads, and the input checks.
#include <gtest/gtest.h>

#include <time.h>
#include <sched.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClNumMgr.h"
#include "ClBkyoKzkProc.h"
#include "ClImage.h"
#include "FormEng.h"
#include "_CHistoryMgr.h"
#include "wm_formpdf.h"
#include "wm_peakmem.h"
#include "j010/ClJ010Dlgs.h"
#include "j010/ClJ010Access.h"
#include "j010/ClJ010Proc.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "j010/procs/J010Procs.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"

namespace j010t {

std::string U(const CString& s) { return wpcom::Cp932ToUtf8(s.GetString()); }

// The owner window: hands the workers' messages to the processing object
// and keeps what it saw.
class Owner : public CFrameWnd {
 public:
  ClJ010PrcBase* proc = nullptr;
  std::vector<std::pair<UINT, long>> seen;
  std::function<void(UINT, WPARAM, LPARAM)> after;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m >= 1038 && m <= 1077) {
      seen.push_back({m, long(w)});
      if (proc) proc->HandleWorkerMessage(m, w, l);
      if (after) after(m, w, l);
      return 0;
    }
    return CFrameWnd::WindowProc(m, w, l);
  }
  long Count(UINT m) const {
    long n = 0;
    for (auto& s : seen) n += s.first == m;
    return n;
  }
};

// Dispatches until the condition holds; false after 120 s.
bool Pump(const std::function<bool()>& done) {
  auto now = [] {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
  };
  const double end = now() + 120;  // only bounds a hang (sanitizer runs are slow)
  MSG msg;
  while (!done()) {
    if (now() > end) return false;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    } else {
      usleep(200);
    }
  }
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  return true;
}

// Dispatches what is queued now.
void Drain() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
}

// A 24-bit bottom-up BMP of w x h pixels.
std::vector<uint8_t> Bmp(int w, int h) {
  const int stride = (w * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + uint32_t(stride * h);
  std::vector<uint8_t> b(size, 0x80);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, size, 4), put(6, 0, 4), put(10, 54, 4), put(14, 40, 4), put(18, uint32_t(w), 4), put(22, uint32_t(h), 4);
  put(26, 1, 2), put(28, 24, 2), put(30, 0, 4), put(34, uint32_t(stride * h), 4);
  put(38, 2835, 4), put(42, 2835, 4), put(46, 0, 4), put(50, 0, 4);
  return b;
}

}  // namespace j010t

using namespace j010t;

TEST(J010Calls, ListCallTextsCarryTheConditionsAsLiterals) {
  struct Case {
    const char* what;
    std::function<void(UStJ010COND&)> set;
    const char* expect;
  } cases[] = {
      {"defaults", [](UStJ010COND&) {},
       "{call kqel_sp_J010_LIST_SHED_BUMON2(0,0,0,0,0,0,0,NULL,0,0,NULL,NULL,NULL,NULL,NULL,NULL,0,0)}"},
      {"kana with a quote, men only, tag 2, order by kana",
       [](UStJ010COND& c) {
         std::strcpy(c.NameKana, "O'K");
         c.SexFemale = 0;
         c.Fusen2 = 1;
         c.DispOrderKind = 3;
       },
       "{call kqel_sp_J010_LIST_SHED_BUMON5(0,0,0,0,0,0,0,'O''K',1,0,NULL,NULL,NULL,NULL,NULL,NULL,2,0)}"},
      {"women, both tags, order 7",
       [](UStJ010COND& c) {
         c.SexMale = 0;
         c.Fusen1 = c.Fusen2 = 1;
         c.DispOrderKind = 7;
         c.CodeFrom = -1;
       },
       "{call kqel_sp_J010_LIST_SHED_BUMON2(0,0,0,0,0,-1,0,NULL,2,0,NULL,NULL,NULL,NULL,NULL,NULL,4,0)}"},
      {"neither sex, tag 1, hire date, part-time",
       [](UStJ010COND& c) {
         c.SexMale = c.SexFemale = 0;
         c.Fusen1 = 1;
         c.HireFrom = COleDateTime(2020, 4, 1, 0, 0, 0).m_dt;
         c.PartManage = 1;
         c.DispOrderKind = 1;
       },
       "{call kqel_sp_J010_LIST_SHED_BUMON3(0,0,0,0,0,0,0,NULL,0,0,'2020-04-01 00:00:00',NULL,NULL,NULL,NULL,NULL,1,"
       "1)}"},
  };
  for (const Case& k : cases) {
    UStJ010COND c{};
    c.SexMale = c.SexFemale = 1;
    k.set(c);
    EXPECT_EQ(U(ClJ010AcsBase::ListCall(c)), k.expect) << k.what;
  }
}

class J010Data : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("J010Data");
    (void)app;
    CoreInitDefinitions(conn_[1]);
    owner_ = new Owner;
    ASSERT_TRUE(owner_->Create(nullptr, "j010"));
  }
  void TearDown() override {
    delete proc_;
    proc_ = nullptr;
    ClJ010PrcBase::FailSaveCallAt(0);
    J010RegisterProceduresAgain();
    owner_->DestroyWindow();
    wmtest::TwoDbTest::TearDown();
  }
  void Exec(const std::string& sql) { conn_[1]->Execute(wpcom::Utf8ToCp932(sql).c_str()); }
  void Employee(int id, const char* kana, int sex = 1, int fusen = 0) {
    wmtest::InsertRow(conn_[1], "SHEDT",
                      {{"ShainID", std::to_string(id)},
                       {"Name", "'社員" + std::to_string(id) + "'"},
                       {"NameKana", std::string("'") + kana + "'"},
                       {"Sex", std::to_string(sex)},
                       {"WorkGroupID", "1"},
                       {"Fusen", std::to_string(fusen)}});
  }
  // A stored row of section 1035 (details 5 and 10) or 1030 (5, 10, 15).
  void StoredRow(int shain, int section, int order, const std::string& text) {
    const int sub = section == 1030 ? 15 : 10;
    for (int s : {5, sub})
      wmtest::InsertRow(conn_[1], "SSIMT",
                        {{"ShainID", std::to_string(shain)},
                         {"HistoryID", std::to_string(section)},
                         {"SubID", std::to_string(s)},
                         {"DiscreteNo", std::to_string(section * 1000 + s)},
                         {"DispOrder", std::to_string(order)},
                         {"TextValue1", s == sub ? "'" + text + "'" : "''"}});
  }
  void Relative(int shain, int order, const std::string& guid) {
    wmtest::InsertRow(conn_[1], "MNHTT",
                      {{"ShainID", std::to_string(shain)},
                       {"DispOrder", std::to_string(order)},
                       {"PeriodEnd", "99991231"},
                       {"GUID", "'" + guid + "'"}});
  }
  std::vector<std::string> Strings(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 81}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql << wmtest::Detail();
    std::vector<std::string> v;
    for (long i = 0; i < rows; ++i) {
      char t[81] = "";
      acr.GetCacheData(81, t, i);
      v.push_back(wpcom::Cp932ToUtf8(t));
    }
    return v;
  }
  // "order:text" of the stored rows of a section.
  std::vector<std::string> Rows(int shain, int section) {
    const int sub = section == 1030 ? 15 : 10;
    return Strings("SELECT CAST(SSIMT_DispOrder AS TEXT) || ':' || SSIMT_TextValue1 FROM SSIMT WHERE SSIMT_ShainID = " +
                   std::to_string(shain) + " AND SSIMT_HistoryID = " + std::to_string(section) +
                   " AND SSIMT_SubID = " + std::to_string(sub) + " ORDER BY SSIMT_DispOrder");
  }
  std::vector<std::string> Relatives(int shain) {
    return Strings("SELECT CAST(MNHTT_DispOrder AS TEXT) || ':' || MNHTT_GUID FROM MNHTT WHERE MNHTT_ShainID = " +
                   std::to_string(shain) + " ORDER BY MNHTT_DispOrder");
  }
  void Open() {
    proc_ = new ClJ010Proc(owner_, 0);
    owner_->proc = proc_;
    ASSERT_EQ(proc_->GetInitResult(), 0) << wmtest::Detail();
  }
  bool Idle() {
    return proc_->GetListState() == 6 && !proc_->IsShainLoading() && !proc_->HasSaveQueue() &&
           !proc_->m_hLoadThread.IsSet();
  }
  void LoadList() {
    const long ends = owner_->Count(WM_J010_COLDONE);
    proc_->StartListLoad();
    // The column loader sets its state before it posts its end: both are
    // waited for, or the end lands in the next load's messages.
    ASSERT_TRUE(Pump([&] {
      return proc_->GetListState() == 0 || (proc_->GetListState() == 6 && owner_->Count(WM_J010_COLDONE) > ends);
    }));
    ASSERT_EQ(proc_->GetListState(), 6);
  }
  // Makes list row idx current and loads a section with the background
  // sections after it.
  void Show(long idx, long section) {
    proc_->AbortShainLoad();
    ASSERT_EQ(proc_->ReadShainInfo(idx), 1) << wmtest::Detail();
    proc_->SelectSection(section);
    ASSERT_TRUE(Pump([&] { return !proc_->IsShainLoading() && !proc_->m_hLoadThread.IsSet(); }));
    ASSERT_EQ(proc_->IsSectionLoading(section), 0);
  }
  void SetText(long row, const std::string& text) {
    ASSERT_EQ(proc_->SelectHistRows(row), 0);
    StJ010CELL c;
    ASSERT_EQ(proc_->GetHistRow(1, &c), 0);
    std::snprintf(c.c.TextValue1, sizeof c.c.TextValue1, "%s", text.c_str());
    c.State |= kCellChanged;
    ASSERT_EQ(proc_->SetHistRow(1, c), 0);
  }
  std::string Text(long row) {
    proc_->SelectHistRows(row);
    StJ010CELL c{};
    proc_->GetHistRow(1, &c);
    return c.c.TextValue1;
  }
  void SaveAndWait() {
    ASSERT_GE(proc_->SaveShainData(), 0);
    ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue() || proc_->IsSaveStopped(); }));
  }
  // The pay day of pay group 1 in the current pay month.
  void PayDay(int ymd);
  // Sets a cell of a row of the current section, marked changed.
  void SetCell(long row, long detail, const std::function<void(StJ010CELL&)>& f) {
    long first = 0, count = 0;
    proc_->LoadHtdtDefs(detail / 1000, &first, &count);
    ASSERT_EQ(proc_->SelectHistRows(row), 0);
    const long d = proc_->GetHtdtDefIndex(detail) - first;
    StJ010CELL c;
    ASSERT_EQ(proc_->GetHistRow(d, &c), 0);
    f(c);
    c.State |= kCellChanged;
    ASSERT_EQ(proc_->SetHistRow(d, c), 0);
  }
  Owner* owner_ = nullptr;
  ClJ010Proc* proc_ = nullptr;
};

TEST_F(J010Data, ListSequencesFollowTheRowCount) {
  for (int n : {0, 5, 6}) {
    Exec("DELETE FROM SHEDT");
    for (int i = 1; i <= n; ++i) Employee(i, "ヤマダ");
    Open();
    owner_->seen.clear();
    LoadList();
    std::vector<UINT> order;
    for (auto& s : owner_->seen) order.push_back(s.first);
    std::vector<UINT> expect = {1041};
    for (int k = 0; k < (n + 4) / 5; ++k) expect.push_back(1042);
    for (UINT m : {1044u, 1045u, 1048u}) expect.push_back(m);
    EXPECT_EQ(order, expect) << n << " employees";
    EXPECT_EQ(proc_->GetShainCount(), n);
    EXPECT_EQ(proc_->GetShainTotal(), n);
    long shown = 0;
    while (proc_->PopShowRow() >= 0) ++shown;
    EXPECT_EQ(shown, n);
    delete proc_;
    proc_ = nullptr;
  }
}

TEST_F(J010Data, ListFiltersAndOrders) {
  Employee(3, "サトウ", 2, 1);
  Employee(1, "ヤマ%ダ", 1, 4);
  Employee(2, "タナカ", 1, 2);
  Open();
  auto ids = [&](const std::function<void(UStJ010COND&)>& set) {
    UStJ010COND c = proc_->GetListCond();
    set(c);
    proc_->SetListCond(c);
    LoadList();
    std::vector<int> v;
    for (long i = 0; i < proc_->GetShainCount(); ++i) {
      UStJ010LIST r;
      proc_->GetShainListData(i, &r);
      v.push_back(r.ShainID);
    }
    return v;
  };
  EXPECT_EQ(ids([](UStJ010COND& c) { c.DispOrderKind = 2; }), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ids([](UStJ010COND& c) { c.DispOrderKind = 3; }), (std::vector<int>{3, 2, 1}));
  // The kana is found where it occurs; % is a character like any other.
  EXPECT_EQ(ids([](UStJ010COND& c) { std::strcpy(c.NameKana, "%ダ"); }),
            (std::vector<int>{1}));
  EXPECT_EQ(ids([](UStJ010COND& c) { std::strcpy(c.NameKana, "%"); }),
            (std::vector<int>{1}));
  EXPECT_EQ(ids([](UStJ010COND& c) { c.NameKana[0] = 0, c.Fusen2 = 1, c.DispOrderKind = 2; }),
            (std::vector<int>{1, 2}));
  EXPECT_EQ(ids([](UStJ010COND& c) { c.Fusen1 = c.Fusen2 = 0, c.SexMale = 0; }), (std::vector<int>{3}));
  UStJ010LIST r;
  EXPECT_EQ(proc_->GetShainListData(1, &r), -10007);
  EXPECT_EQ(+r.ShainID, 0);
}

TEST_F(J010Data, UpdatesGoTenCellsACall) {
  std::vector<size_t> calls;
  J010RegisterProcedures();
  wpdb::Procedure p;
  p.name = "kqel_sp_J010_UPDATE_10_SSIM";
  for (int i = 0; i < 130; ++i) p.params.push_back("V" + std::to_string(i));
  p.variadic = true;
  p.native = [&](wpdb::ProcContext&, const std::vector<wpdb::Value>& a) { calls.push_back(a.size() / 13); };
  wpdb::RegisterProcedure(p);
  ClJ010Access acs;
  std::vector<StJ010CELL> cells(25);
  for (auto& c : cells) std::memset(&c, 0, sizeof c);
  for (auto [n, expect] : std::vector<std::pair<long, std::vector<size_t>>>{{0, {}}, {10, {10}}, {25, {10, 10, 5}}}) {
    calls.clear();
    EXPECT_EQ(acs.UpdateSsim10(cells.data(), n), 0);
    EXPECT_EQ(calls, expect) << n;
  }
}

// A number cell (type 5, 最終学歴 say) is stored by the row's insert and by
// every later update, and read back.
TEST_F(J010Data, ANumberCellIsStoredAndUpdated) {
  Employee(1, "ア");
  Open();
  LoadList();
  long section = 0, detail = 0;
  for (long i = 0; i < proc_->GetHistSectionCount() && !detail; ++i) {
    const StJ010SECTION s = proc_->GetHistSection(i);
    if (s.nKind != 2) continue;
    long first = 0, count = 0;
    proc_->LoadHtdtDefs(s.h.HistoryID, &first, &count);
    for (long d = 0; d < count && !detail; ++d)
      if (proc_->GetHtdtDef(first + d).d.FieldValue2 == 5 && !proc_->GetHtdtDef(first + d).bComputed)
        section = s.h.HistoryID, detail = proc_->GetHtdtDef(first + d).d.DiscreteNo;
  }
  ASSERT_NE(detail, 0) << "no section with a number detail";
  const std::string stored = "SELECT CAST(SSIMT_CodeValue1 AS TEXT) FROM SSIMT WHERE SSIMT_ShainID = 1 AND "
                             "SSIMT_DiscreteNo = " + std::to_string(detail);
  Show(0, section);
  ASSERT_EQ(proc_->InsertHistRow(0), 0);
  for (int value : {3, 7, 0}) {
    SetCell(0, detail, [&](StJ010CELL& c) { c.c.CodeValue1 = value; });
    SaveAndWait();
    ASSERT_FALSE(proc_->IsSaveStopped()) << proc_->GetSaveReq()->fail.szDtl;
    EXPECT_EQ(Strings(stored), (std::vector<std::string>{std::to_string(value)})) << "section " << section;
    Show(0, section);  // read again from the database
  }
}

TEST_F(J010Data, PairedCallsTouchPicturesOnlyForAddresses) {
  Employee(1, "ア");
  ClJ010Access acs;
  ASSERT_EQ(acs.GenerateSsim(1, 1035, 1, 0), 0) << wmtest::Detail();
  ASSERT_EQ(acs.GenerateSsim(1, 1010, 1, 1), 0) << wmtest::Detail();
  ASSERT_EQ(acs.GenerateSsim(1, 1005, 1, 0), 0) << wmtest::Detail();
  EXPECT_EQ(Strings("SELECT CAST(SPICT_HistoryID AS TEXT) || '/' || SPICT_DiscreteNo || '/' || SPICT_ImageMode FROM "
                    "SPICT"),
            (std::vector<std::string>{"1010/1010055/1"}));
  EXPECT_EQ(Strings("SELECT CAST(COUNT(*) AS TEXT) FROM SSIMT WHERE SSIMT_HistoryID = 1005"),
            (std::vector<std::string>{"0"}));
  ASSERT_EQ(acs.GenerateSsim(1, 1010, 2, 1), 0);
  // Onto a used order a renumbering fails; an exchange swaps both tables.
  EXPECT_LT(acs.NumberSsim(1, 1010, 1, 2), 0);
  ASSERT_EQ(acs.ExchangeSsim(1, 1010, 1, 2), 0) << wmtest::Detail();
  ASSERT_EQ(acs.DeleteSsim(1, 1010, 1), 0);
  EXPECT_EQ(Strings("SELECT CAST(SPICT_Order AS TEXT) FROM SPICT"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(acs.CountSsimRows(1, 1010), 1);
  EXPECT_EQ(acs.CountSsimRows(1, 1035), 1);
}

TEST_F(J010Data, RecordLoadFillsRowsAndChainsTheBackgroundSections) {
  Employee(1, "ア");
  StoredRow(1, 1035, 1, "釣り");
  StoredRow(1, 1035, 2, "囲碁");
  // A detail whose cell was never stored is built from its definition.
  Exec("DELETE FROM SSIMT WHERE SSIMT_DispOrder = 2 AND SSIMT_SubID = 5");
  Open();
  LoadList();
  Show(0, 1035);
  // Without the record no 1052 ever comes: the wait below would run to its bound.
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(proc_->GetSectionRows(1035), 2);
  EXPECT_EQ(Text(0), "釣り");
  EXPECT_EQ(Text(1), "囲碁");
  proc_->SelectHistRows(1);
  StJ010CELL c;
  proc_->GetHistRow(0, &c);
  EXPECT_EQ(+c.State, kCellNew);
  EXPECT_EQ(+c.c.DiscreteNo, 1035005);
  for (long s : {1045, 1015, 1055}) EXPECT_EQ(proc_->GetSectionRows(s), 0) << s;
  // Again from the cache: 1049 and 1052 at once, nothing read.
  owner_->seen.clear();
  proc_->SelectSection(1035);
  Pump([&] { return owner_->Count(1052) == 1; });
  EXPECT_EQ(owner_->Count(1050), 0);
  // The built cell alone is no change: leaving the employee writes nothing.
  EXPECT_EQ(proc_->IsHistModified(1035), 0);
  proc_->SelectHistRows(1);
  proc_->GetHistRow(0, &c);
  c.State |= kCellChanged;
  proc_->SetHistRow(0, c);
  EXPECT_EQ(proc_->IsHistModified(1035), 1) << "once it is given a value";
}

TEST_F(J010Data, RenumberingKeepsEveryRowWithItsRelative) {
  struct Case {
    const char* what;
    std::function<void(ClJ010PrcBase*)> edit;
    std::vector<std::string> rows, numbers;
  } cases[] = {
      {"delete the first of three", [](ClJ010PrcBase* p) { p->DeleteHistRow(0); }, {"1:B", "2:C"},
       {"1:gB", "2:gC"}},
      {"insert before the second", [](ClJ010PrcBase* p) { p->InsertHistRow(1); }, {"1:A", "2:", "3:B", "4:C"},
       {"1:gA", "2:", "3:gB", "4:gC"}},
      {"last to top",
       [](ClJ010PrcBase* p) {
         p->ExchangeHistRow(1);
         p->ExchangeHistRow(0);
       },
       {"1:C", "2:A", "3:B"},
       {"1:gC", "2:gA", "3:gB"}},
      {"adjacent swap", [](ClJ010PrcBase* p) { p->ExchangeHistRow(1); }, {"1:A", "2:C", "3:B"},
       {"1:gA", "2:gC", "3:gB"}},
  };
  for (const Case& k : cases) {
    Exec("DELETE FROM SSIMT");
    Exec("DELETE FROM MNHTT");
    Exec("DELETE FROM SHEDT");
    Employee(7, "ア");
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      StoredRow(7, 1030, i + 1, names[i]);
      Relative(7, i + 1, std::string("g") + names[i]);
    }
    Open();
    LoadList();
    Show(0, 1030);
    k.edit(proc_);
    SaveAndWait();
    EXPECT_FALSE(proc_->IsSaveStopped()) << k.what << ": " << proc_->GetSaveReq()->fail.szDtl;
    EXPECT_EQ(Rows(7, 1030), k.rows) << k.what;
    EXPECT_EQ(Relatives(7), k.numbers) << k.what;
    // The cache stands as the database now does.
    EXPECT_EQ(proc_->IsHistModified(1030), 0) << k.what;
    delete proc_;
    proc_ = nullptr;
  }
}

TEST_F(J010Data, AFailedSaveKeepsTheEditsUntilRetriedOrDiscarded) {
  Employee(1, "ア");
  Employee(2, "イ");
  for (int s : {1, 2}) {
    StoredRow(s, 1035, 1, "old1");
    StoredRow(s, 1035, 2, "old2");
  }
  Open();
  LoadList();
  const std::vector<std::string> before = Rows(1, 1035);
  // Each call of the save fails once in turn: nothing of it stays written.
  for (long at = 1; at <= 6; ++at) {
    Show(0, 1035);
    SetText(0, "new1");
    proc_->InsertHistRow(2);
    SetText(2, "new3");
    ClJ010PrcBase::FailSaveCallAt(at);
    ASSERT_EQ(proc_->SaveShainData(), 0);
    ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped() || !proc_->HasSaveQueue(); }));
    ClJ010PrcBase::FailSaveCallAt(0);
    if (!proc_->IsSaveStopped()) {
      // Fewer calls than `at`: the save went through.
      EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:new1", "2:old2", "3:new3"}));
      break;
    }
    EXPECT_EQ(Rows(1, 1035), before) << "failing at call " << at;
    EXPECT_EQ(+proc_->GetSaveReq()->fail.nCode, -10100);
    // A later save of another employee waits behind it.
    if (at == 1) {
      Show(1, 1035);
      SetText(0, "other");
      ASSERT_EQ(proc_->SaveShainData(), 0);
      EXPECT_FALSE(proc_->m_hSaveThread.IsSet());
      EXPECT_EQ(+proc_->GetSaveReq()->stShed.ShainID, 1);
    }
    if (at % 2) {
      ASSERT_EQ(proc_->RetrySave(), 0);
      ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue(); }));
      EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:new1", "2:old2", "3:new3"})) << at;
      if (at == 1) {
        EXPECT_EQ(Rows(2, 1035), (std::vector<std::string>{"1:other", "2:old2"}));
      }
    } else {
      ASSERT_EQ(proc_->DiscardSave(), 1);
      EXPECT_FALSE(proc_->HasSaveQueue());
      EXPECT_EQ(Rows(1, 1035), before);
      // The discarded employee shows what is stored.
      proc_->SelectSection(1035);
      ASSERT_TRUE(Pump([&] { return !proc_->IsShainLoading() && !proc_->m_hLoadThread.IsSet(); }));
      EXPECT_EQ(Text(0), "old1");
      EXPECT_EQ(proc_->GetSectionRows(1035), 2);
    }
    Exec("DELETE FROM SSIMT WHERE SSIMT_ShainID = 1");
    StoredRow(1, 1035, 1, "old1");
    StoredRow(1, 1035, 2, "old2");
  }
}

// Two clerks on one personnel record: this screen read employee 1, then
// another workstation stored its change of his employment insurance. This
// screen's save of his sex writes nothing of him and stops with the
// refusal; discarded, the record shows the stored row, and saved again it
// keeps both changes.
TEST_F(J010Data, ASaveOverARecordChangedSinceItWasReadIsRefused) {
  Employee(1, "ア");
  StoredRow(1, 1035, 1, "old1");
  Open();
  LoadList();
  Show(0, 1035);
  Exec("UPDATE SHEDT SET SHEDT_KoyoType = 1 WHERE SHEDT_ShainID = 1");
  SetText(0, "new1");
  proc_->EditShed().Sex = 2;
  ASSERT_EQ(proc_->SaveShainData(), 0);
  ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped(); }));
  EXPECT_EQ(+proc_->GetSaveReq()->fail.nCode, ClTblAcr::kChangedEmployee);
  EXPECT_EQ(Strings("SELECT CAST(SHEDT_Sex AS TEXT) || ' ' || CAST(SHEDT_KoyoType AS TEXT) FROM SHEDT"),
            (std::vector<std::string>{"1 1"}));
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:old1"}));
  ASSERT_EQ(proc_->DiscardSave(), 1);
  ASSERT_TRUE(Pump([&] { return !proc_->IsShainLoading() && !proc_->m_hLoadThread.IsSet(); }));
  EXPECT_EQ(+proc_->EditShed().KoyoType, 1);
  EXPECT_EQ(+proc_->EditShed().Sex, 1);
  proc_->EditShed().Sex = 2;
  ASSERT_EQ(proc_->SaveShainData(), 0);
  ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue(); }));
  EXPECT_FALSE(proc_->IsSaveStopped());
  EXPECT_EQ(Strings("SELECT CAST(SHEDT_Sex AS TEXT) || ' ' || CAST(SHEDT_KoyoType AS TEXT) FROM SHEDT"),
            (std::vector<std::string>{"2 1"}));
}

TEST_F(J010Data, AFailedCommitRollsEverythingBack) {
  Employee(1, "ア");
  StoredRow(1, 1035, 1, "old1");
  wmtest::InsertRow(conn_[1], "SPICT",
                    {{"ShainID", "1"}, {"HistoryID", "1005"}, {"SubID", "140"}, {"DiscreteNo", "1005140"},
                     {"Order", "1"}});
  Open();
  LoadList();
  Show(0, 1035);
  SetText(0, "new1");
  proc_->EditShed().Sex = 2;
  // Begin, master row, one update, the dependants' sync: then the commit.
  ClJ010PrcBase::FailSaveCallAt(5);
  ASSERT_EQ(proc_->SaveShainData(), 0);
  ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped(); }));
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:old1"}));
  EXPECT_EQ(Strings("SELECT CAST(SHEDT_Sex AS TEXT) FROM SHEDT"), (std::vector<std::string>{"1"}));
  ClJ010PrcBase::FailSaveCallAt(0);
  ASSERT_EQ(proc_->RetrySave(), 0);
  ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue(); }));
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:new1"}));
  EXPECT_EQ(Strings("SELECT CAST(SHEDT_Sex AS TEXT) FROM SHEDT"), (std::vector<std::string>{"2"}));
}

// Counts the update calls and writes their text values.
long* CountingUpdates(long* updates) {
  J010RegisterProcedures();
  wpdb::Procedure p;
  p.name = "kqel_sp_J010_UPDATE_10_SSIM";
  for (int i = 0; i < 130; ++i) p.params.push_back("V" + std::to_string(i));
  p.variadic = true;
  p.native = [updates](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
    ++*updates;
    for (size_t k = 0; k < a.size(); k += 13)
      ctx.Exec("UPDATE SSIMT SET SSIMT_TextValue1 = ?5 WHERE SSIMT_ShainID = ?1 AND SSIMT_HistoryID = ?2 AND "
               "SSIMT_SubID = ?3 AND SSIMT_DispOrder = ?4",
               {a[k], a[k + 1], a[k + 2], a[k + 3], a[k + 6]});
  };
  wpdb::RegisterProcedure(p);
  return updates;
}

// Each save is started from the previous one's end message: the worker of
// the previous request may still be finishing when the next one starts.
TEST_F(J010Data, ASaveStartedAtThePreviousEndIsWrittenOnce) {
  Employee(1, "ア");
  StoredRow(1, 1035, 1, "0");
  long updates = 0;
  CountingUpdates(&updates);
  Open();
  LoadList();
  Show(0, 1035);
  const long rounds = 1000;
  long queued = 0;
  auto next = [&] {
    SetText(0, std::to_string(++queued));
    EXPECT_EQ(proc_->SaveShainData(), 0);
  };
  owner_->after = [&](UINT m, WPARAM, LPARAM) {
    if (m == WM_J010_SAVEDONE && queued < rounds) next();
  };
  next();
  ASSERT_TRUE(Pump([&] { return queued == rounds && !proc_->HasSaveQueue(); }));
  EXPECT_EQ(updates, rounds);
  EXPECT_EQ(owner_->Count(1055), rounds);
  EXPECT_EQ(owner_->Count(1054), 0);
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:" + std::to_string(rounds)}));
}

// Saves written while another employee's record loads: every request is
// written once, in queue order, and a queued request answers the personal
// data and sections of an employee whose save still waits.
TEST_F(J010Data, SavesAndLoadsRunTogether) {
  Employee(1, "ア");
  Employee(2, "イ");
  StoredRow(1, 1035, 1, "0");
  StoredRow(2, 1035, 1, "0");
  long updates = 0;
  CountingUpdates(&updates);
  Open();
  LoadList();
  const long rounds = 60;
  for (long i = 1; i <= rounds; ++i) {
    const long idx = i % 2;
    proc_->AbortShainLoad();
    ASSERT_EQ(proc_->ReadShainInfo(idx), 1);
    proc_->SelectSection(1035);
    ASSERT_TRUE(Pump([&] { return !proc_->IsShainLoading() && !proc_->m_hLoadThread.IsSet(); }));
    SetText(0, std::to_string(i));
    ASSERT_GE(proc_->SaveShainData(), 0);
    if (i % 3 == 0) {
      ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue() || proc_->IsSaveStopped(); }));
      ASSERT_FALSE(proc_->IsSaveStopped()) << i << ": " << wpcom::Cp932ToUtf8(proc_->GetSaveReq()->fail.szDtl);
    }
  }
  ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue(); }));
  EXPECT_EQ(updates, rounds);
  EXPECT_EQ(owner_->Count(1054), 0);
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:" + std::to_string(rounds)}));
  EXPECT_EQ(Rows(2, 1035), (std::vector<std::string>{"1:" + std::to_string(rounds - 1)}));
}

TEST_F(J010Data, NothingRunsWhenTheObjectGoesMidSave) {
  Employee(1, "ア");
  StoredRow(1, 1035, 1, "x");
  Open();
  LoadList();
  Show(0, 1035);
  SetText(0, "y");
  ASSERT_EQ(proc_->SaveShainData(), 0);
  proc_->SelectSection(1035);
  delete proc_;
  proc_ = nullptr;
  owner_->proc = nullptr;
  // Its messages may still arrive: they are only counted now.
  Drain();
  EXPECT_EQ(Rows(1, 1035), (std::vector<std::string>{"1:y"}));
}

TEST_F(J010Data, ImageFilesAreCheckedByPathAndExtension) {
  const std::filesystem::path dir = root_ / "drives/c/pics";
  std::filesystem::create_directories(dir / "sub");
  for (const char* f : {"a.jpeg", "b.png"}) std::ofstream(dir / f) << "x";
  Open();
  struct Case {
    const char* path;
    long expect;
  } cases[] = {{"C:\\pics\\a.jpeg", 0}, {"C:\\pics\\b.png", 2}, {"C:\\pics\\gone.bmp", 1}, {"", -10046},
               {"C:\\pics\\sub", -10051}};
  for (const Case& c : cases) {
    StJ010SPIC row{};
    std::snprintf(row.r.ImagePath, sizeof row.r.ImagePath, "%s", c.path);
    EXPECT_EQ(proc_->CheckImageFile(row), c.expect) << c.path;
  }
}

// The face photo imported from a file is saved from the bytes read at the
// import, even when the file has gone since; the next read shows it; a
// failed write leaves the stored picture as it was.
TEST_F(J010Data, APhotoIsImportedOnceSavedAndReadBack) {
  Employee(1, "ア");
  const std::filesystem::path dir = root_ / "drives/c/pics";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::vector<uint8_t>& b) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
  };
  write("face.bmp", Bmp(2, 2));
  write("next.bmp", Bmp(3, 1));
  Open();
  LoadList();
  auto import = [&](const char* path) {
    StJ010SPIC row = proc_->EditImageRow();
    std::snprintf(row.r.ImagePath, sizeof row.r.ImagePath, "%s", path);
    ASSERT_EQ(proc_->CheckImageFile(row), 0);
    ASSERT_EQ(proc_->StartImageImport(), 0);
    ASSERT_TRUE(Pump([&] { return proc_->GetPicQueueCount() == 0; }));
    ASSERT_NE(proc_->GetImage(), nullptr);
  };
  Show(0, 1035);
  import("C:\\pics\\face.bmp");
  std::filesystem::remove(dir / "face.bmp");
  ASSERT_EQ(proc_->SaveShainData(), 1);
  ASSERT_TRUE(Pump([&] { return !proc_->HasSaveQueue() || proc_->IsSaveStopped(); }));
  ASSERT_FALSE(proc_->IsSaveStopped()) << wpcom::Cp932ToUtf8(proc_->GetSaveReq()->fail.szDtl);
  auto readBack = [&]() -> long {
    delete proc_;
    proc_ = nullptr;
    Open();
    LoadList();
    Show(0, 1035);
    // The background sections end with the photo read.
    if (!Pump([&] { return proc_->GetPicQueueCount() == 0 && proc_->GetImage(); })) return -1;
    return proc_->GetImage()->Width();
  };
  EXPECT_EQ(readBack(), 2);
  import("C:\\pics\\next.bmp");
  // Begin, the photo row, the picture: its write fails.
  ClJ010PrcBase::FailSaveCallAt(3);
  ASSERT_EQ(proc_->SaveShainData(), 1);
  ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped(); }));
  ClJ010PrcBase::FailSaveCallAt(0);
  EXPECT_EQ(readBack(), 2);
}

// Deleting a family row drops its personal number only once the deletion
// is committed; a failed save keeps it. The number reaches no file of the
// data root but its sealed store.
TEST_F(J010Data, APersonalNumberGoesOnlyWithItsCommittedRow) {
  Employee(3, "ア");
  StoredRow(3, 1030, 1, "A");
  char guid[39] = "";
  ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", guid), 0) << wmtest::Detail();
  Relative(3, 1, guid);
  Open();
  LoadList();
  auto number = [&] {
    char n[15] = "";
    ClNumMgr::Instance()->GetMyNum(guid, n);
    return std::string(n);
  };
  for (long failAt : {4L, 0L}) {
    Show(0, 1030);
    ASSERT_EQ(proc_->DeleteHistRow(0), 0);
    // Begin, the row, the number row's look-up, its deletion: then it fails.
    ClJ010PrcBase::FailSaveCallAt(failAt);
    ASSERT_EQ(proc_->SaveShainData(), 0);
    ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped() || !proc_->HasSaveQueue(); }));
    ClJ010PrcBase::FailSaveCallAt(0);
    if (failAt) {
      ASSERT_TRUE(proc_->IsSaveStopped());
      EXPECT_EQ(number(), "123456789012");
      EXPECT_EQ(Relatives(3).size(), 1u);
      ASSERT_EQ(proc_->DiscardSave(), 1);
    }
  }
  EXPECT_EQ(number(), "");
  EXPECT_TRUE(Relatives(3).empty());
  for (const auto& f : std::filesystem::recursive_directory_iterator(root_)) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("123456789012"), std::string::npos) << f.path();
  }
}

TEST_F(J010Data, ACodeChangeMovesEveryTableOrNothing) {
  auto where = [&] {
    std::string out;
    for (const char* t : {"SHEDT", "SSIMT", "SPICT", "MNHTT", "SZANT", "TMEST"}) {
      const std::string k = std::string(t) + "_ShainID";
      std::string counts;
      for (const std::string& c : Strings("SELECT CAST(" + k + " AS TEXT) || '/' || CAST(COUNT(*) AS TEXT) FROM " + t +
                                          " GROUP BY " + k + " ORDER BY " + k))
        counts += (counts.empty() ? "" : ",") + c;
      out += std::string(t) + ":" + counts + " ";
    }
    return out;
  };
  auto fill = [&] {
    for (const char* t : {"SHEDT", "SSIMT", "SPICT", "MNHTT", "SZANT", "TMEST"}) Exec(std::string("DELETE FROM ") + t);
    Employee(5, "ア");
    StoredRow(5, 1035, 1, "x");
    Relative(5, 1, "g5");
    wmtest::InsertRow(conn_[1], "SPICT",
                      {{"ShainID", "5"}, {"HistoryID", "1005"}, {"SubID", "140"}, {"DiscreteNo", "1005140"},
                       {"Order", "1"}});
    wmtest::InsertRow(conn_[1], "SZANT", {{"ShainID", "5"}, {"ItemID", "'A'"}});
    wmtest::InsertRow(conn_[1], "SZANT", {{"ShainID", "9"}, {"ItemID", "'B'"}});
    wmtest::InsertRow(conn_[1], "TMEST", {{"ShainID", "5"}, {"PayYM", "202404"}});
  };
  fill();
  Open();
  const std::string before = where();
  EXPECT_EQ(before, "SHEDT:5/1 SSIMT:5/2 SPICT:5/1 MNHTT:5/1 SZANT:5/1,9/1 TMEST:5/1 ");
  // Begin, the tables, six overtime steps and the commit: failing at the
  // last write or the commit leaves everything as it was.
  for (long at : {8L, 9L}) {
    ClJ010PrcBase::FailSaveCallAt(at);
    EXPECT_EQ(proc_->ChangeShainCode(5, 9), -10100) << at;
    EXPECT_EQ(where(), before) << at;
  }
  ClJ010PrcBase::FailSaveCallAt(0);
  ASSERT_EQ(proc_->ChangeShainCode(5, 9), 0) << wmtest::Detail();
  EXPECT_EQ(where(), "SHEDT:9/1 SSIMT:9/2 SPICT:9/1 MNHTT:9/1 SZANT:9/1 TMEST:9/1 ");
  EXPECT_EQ(Strings("SELECT SZANT_ItemID FROM SZANT"), (std::vector<std::string>{"A"}));
}

TEST(J010Checks, ImageSizesFromMalformedHeadersEndWithoutLooping) {
  using B = std::vector<uint8_t>;
  const B sof = {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x30, 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  auto jpeg = [&](B middle, bool withSof = true) {
    B b = {0xFF, 0xD8};
    b.insert(b.end(), middle.begin(), middle.end());
    if (withSof) b.insert(b.end(), sof.begin(), sof.end());
    return b;
  };
  B top = Bmp(4, 3);
  const B cut(top.begin(), top.begin() + 20);
  top[22] = 0xFD, top[23] = top[24] = top[25] = 0xFF;  // height -3: stored top down
  struct Case {
    const char* what;
    B bytes;
    bool ok;
    long w, h;
  } cases[] = {
      {"bitmap", Bmp(4, 3), true, 4, 3},
      {"top-down bitmap", top, true, 4, 3},
      {"bitmap cut short", cut, false, 0, 0},
      {"jpeg", jpeg({0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46}), true, 48, 32},
      {"standalone markers and fill", jpeg({0xFF, 0xD0, 0xFF, 0x01, 0xFF, 0xFF, 0xE1, 0x00, 0x02}), true, 48, 32},
      {"segment length 0", jpeg({0xFF, 0xE0, 0x00, 0x00}), false, 0, 0},
      {"segment length 1", jpeg({0xFF, 0xE0, 0x00, 0x01}), false, 0, 0},
      {"length past the end", jpeg({0xFF, 0xE0, 0x7F, 0xFF}, false), false, 0, 0},
      {"ends after the start", jpeg({}, false), false, 0, 0},
      {"end of image first", jpeg({0xFF, 0xD9}), false, 0, 0},
      {"no marker", jpeg({0x12, 0x34}), false, 0, 0},
  };
  for (const Case& c : cases) {
    long w = -1, h = -1;
    EXPECT_EQ(ClImage::PeekSize(c.bytes.data(), c.bytes.size(), &w, &h), c.ok) << c.what;
    EXPECT_EQ(w, c.w) << c.what;
    EXPECT_EQ(h, c.h) << c.what;
  }
  ClImage img;
  EXPECT_TRUE(img.Create(top.data(), top.size()));
  EXPECT_EQ(img.Width(), 4);
  EXPECT_EQ(img.Height(), 3);
  B huge = Bmp(2, 2);
  huge[18] = 0x20, huge[19] = 0x4E;  // 20000 wide: refused before decoding
  EXPECT_FALSE(img.Create(huge.data(), huge.size()));
  EXPECT_FALSE(img.IsValid());
  // A 30000 x 30000 frame whose scan header is followed by a fake 16 x 16
  // frame, where the marker scan stops: the decoder's header decides, in a
  // child whose memory may not grow by 16 MB.
  std::ifstream f(std::string(WM_TESTDATA) + "/gdi/bad_frame_behind.jpg", std::ios::binary);
  const B behind((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_EQ(behind.size(), 125u);
  long pw = 0, ph = 0;
  ASSERT_TRUE(ClImage::PeekSize(behind.data(), behind.size(), &pw, &ph)) << "the scan is fooled";
  EXPECT_EQ(pw, 16);
  const long kb = wmtest::PeakGrowthKb([&] {
    ClImage fooled;
    if (fooled.Create(behind.data(), behind.size()) || fooled.IsValid()) _exit(3);
  });
  EXPECT_GE(kb, 0);
  EXPECT_LT(kb, 16 * 1024);
}

double Ole(int ymd) { return COleDateTime(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0).m_dt; }

void J010Data::PayDay(int ymd) {
  const int year = ymd / 10000, month = ymd / 100 % 100;
  ClGyomuMgr::Instance()->SetNowYM(year * 100 + month, 201001);
  StPCLDINFO p{};
  p.GroupId = 1, p.CurrentPayYear = year;
  acr_->DeletePcldInfo(&p, 1);
  char* pay = reinterpret_cast<char*>(&p.PayDate1);
  const double day = Ole(ymd);
  std::memcpy(pay + (month - 1) * sizeof day, &day, sizeof day);
  ASSERT_EQ(acr_->InsertPcldInfo(&p, 1), 0) << wmtest::Detail();
}

// The spouse mark is list 7's spouse entry (code 1 by the dependants'
// position table); the spouse deduction class needs a pay day from 2018.
TEST_F(J010Data, DependantCellsFollowTheSpouseMarkAndThePayDay) {
  Open();
  proc_->EditShed().GroupID = 1;
  auto payDay = [&](int ymd) { PayDay(ymd); };
  struct Case {
    const char* what;
    int payDay;
    long detail, code;
    double date;
    std::vector<long> related, flags;
  } cases[] = {
      {"spouse, December 2017", 20171231, 1030010, 1, 0, {1030055, 1030060, 1030058, 1030053}, {0, 1, 1, 1}},
      {"spouse, January 2018", 20180101, 1030010, 1, 0, {1030055, 1030060, 1030058, 1030053}, {0, 1, 0, 1}},
      {"no spouse, January 2018", 20180101, 1030010, 0, 0, {1030055, 1030060, 1030058, 1030053}, {1, 0, 1, 0}},
      {"leave of kind 1", 20180101, 1055010, 1, 0, {1055050, 1055055, 0, 0}, {1, 1, 0, 0}},
      {"leave of kind 3", 20180101, 1055010, 3, 0, {1055050, 1055055, 0, 0}, {0, 0, 0, 0}},
      {"salary line without kind", 20180101, 1070035, 1, 0, {1070040, 1070045, 0, 0}, {1, 1, 0, 0}},
      {"salary line with kind", 20180101, 1070035, 2, 0, {1070040, 1070045, 0, 0}, {0, 0, 0, 0}},
      {"pay without date", 20180101, 1080030, 0, 0, {1080035, 0, 0, 0}, {1, 1, 0, 0}},
      {"pay with date", 20180101, 1080030, 0, Ole(20240125), {1080035, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    payDay(c.payDay);
    ClJ010PrcBase::StEditValue v{};
    v.nDetail = int32_t(c.detail);
    v.c.CodeValue1 = int32_t(c.code);
    v.c.DateValue1 = c.date;
    std::vector<long> f(4, -1);
    proc_->CheckFuyoItemState(v, c.related[0], &f[0], c.related[1], &f[1], c.related[2], &f[2], c.related[3], &f[3]);
    EXPECT_EQ(f, c.flags) << c.what;
  }
  for (auto [sex, value, code] : std::vector<std::tuple<int, long, long>>{{1, 1, 2}, {2, 1, 1}, {1, 0, 1}}) {
    proc_->EditShed().Sex = sex;
    long got = 0;
    char text[16] = "";
    proc_->GetSpouseDefaultSex(1030010, 1030025, value, &got, text);
    EXPECT_EQ(got, code) << sex << "/" << value;
    EXPECT_STREQ(text, code == 1 ? "男性" : "女性");
  }
}

TEST_F(J010Data, ServiceLeaveAndAnnualIncomeAreDerived) {
  Employee(1, "ア");
  Open();
  LoadList();
  Show(0, 1080);
  ASSERT_EQ(proc_->InsertHistRow(0), 0);
  long first = 0, count = 0;
  proc_->LoadHtdtDefs(1080, &first, &count);
  auto set = [&](long detail, const std::function<void(StJ010CELL&)>& f) {
    proc_->SelectHistRows(0);
    const long d = proc_->GetHtdtDefIndex(detail) - first;
    StJ010CELL c;
    ASSERT_EQ(proc_->GetHistRow(d, &c), 0);
    f(c);
    ASSERT_EQ(proc_->SetHistRow(d, c), 0);
  };
  for (long k = 0; k < 17; ++k)
    set(1080025 + 10 * k, [&](StJ010CELL& c) { c.c.AmountValue1 = k < 12 ? 3000000000LL : k < 14 ? 5000000000LL : 0; });
  proc_->CalcNenshu();
  set(1080015, [](StJ010CELL& c) {
    EXPECT_EQ(+c.c.AmountValue1, 46000000000LL);
    EXPECT_EQ(c.State & kCellChanged, kCellChanged);
  });

  proc_->EditShed().NyushaYMD = Ole(20200401);
  proc_->EditShed().TaishokuYMD = Ole(20210331);
  proc_->CalcLeave();
  proc_->CalcService();
  EXPECT_EQ(proc_->GetServiceDays(), 365);
  proc_->SelectSection(1055);
  ASSERT_TRUE(Pump([&] { return proc_->GetSectionRows(1055) >= 0 && !proc_->IsShainLoading(); }));
  ASSERT_EQ(proc_->InsertHistRow(0), 0);
  proc_->LoadHtdtDefs(1055, &first, &count);
  set(1055020, [](StJ010CELL& c) { c.c.DateValue1 = Ole(20210110); });
  set(1055030, [](StJ010CELL& c) { c.c.DateValue1 = Ole(20210120); });
  // 2020-04-01 to 2021-03-31 is a year; ten days left out move the start to
  // 2020-04-11, so 11 whole months. The excluded period counts from 1 Jan.
  struct Case {
    int counting;
    double leave, service;
    const char *serviceText, *leaveText;
  };
  for (const Case& k : std::vector<Case>{{1, 10, 355, "0年11ヶ月", "0年00ヶ月"}, {2, 0, 365, "1年00ヶ月", ""}}) {
    const int counting = k.counting;
    set(1055040, [&](StJ010CELL& c) { c.c.CodeValue1 = counting; });
    proc_->CalcLeave();
    proc_->CalcService();
    EXPECT_EQ(proc_->GetLeaveDays(), k.leave) << counting;
    EXPECT_EQ(proc_->GetServiceDays(), k.service) << counting;
    EXPECT_STREQ(proc_->CurServiceText().GetString(), k.serviceText) << counting;
    EXPECT_STREQ(proc_->CurLeaveYearText().GetString(), k.leaveText) << counting;
    set(1055035, [](StJ010CELL& c) { EXPECT_EQ(+c.c.DateValue1, 10); });
  }
  // Whole months by the calendar, never days over 30: 2025-01-01 to
  // 2026-12-28 is 23 whole months.
  StSHEDINFO shed = proc_->GetShed();
  shed.NyushaYMD = Ole(20250101);
  shed.TaishokuYMD = Ole(20261228);
  EXPECT_STREQ(ClJ010PrcBase::ServiceText(shed, 0).GetString(), "1年11ヶ月");
  shed.TaishokuYMD = Ole(20251231);
  EXPECT_STREQ(ClJ010PrcBase::ServiceText(shed, 0).GetString(), "1年00ヶ月");
}

TEST(J010Checks, InputValuesByKind) {
  struct Case {
    const char* text;
    long kind, ok;
  } cases[] = {
      {"", 1, 1},           {"03-1234-5678", 1, 1}, {"03 1234", 1, 0},   {"03-12a4", 1, 0},
      {"", 2, 1},           {"0", 2, 1},            {"012", 2, 0},       {"123456789012", 2, 1},
      {"-1", 2, 0},         {"", 4, 1},             {"0", 4, 1},         {"999999999", 4, 1},
      {"1000000000", 4, 0}, {"0999", 4, 0},         {"-5", 4, 0},        {"12x", 4, 0},
      {"1", 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClJ010PrcBase::CheckInputValue(c.text, c.kind), c.ok) << c.text << "/" << c.kind;
}

TEST(J010Checks, BirthRangeBoundsAnAge) {
  const double ref = COleDateTime(2024, 6, 15, 0, 0, 0).m_dt;
  double e = 1, l = 1;
  for (long age : {-1L, 100L}) {
    ClJ010PrcBase::GetBirthRange(age, ref, &e, &l);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(l, 0);
  }
  ClJ010PrcBase::GetBirthRange(30, ref, &e, &l);
  EXPECT_EQ(e, COleDateTime(1993, 6, 16, 0, 0, 0).m_dt);
  EXPECT_EQ(l, COleDateTime(1994, 6, 15, 0, 0, 0).m_dt);
  EXPECT_EQ(ClJ010PrcBase::GetAgeAt(e, ref), 30);
  EXPECT_EQ(ClJ010PrcBase::GetAgeAt(e - 1, ref), 31);
  EXPECT_EQ(ClJ010PrcBase::GetAgeAt(l + 1, ref), 29);
}

// The value code of a pick list's payroll position (the dependants' table).
long CodeAt(long list, long position) {
  for (long v = 0; v < 100; ++v)
    if (ClBkyoKzkProc::GetKyuryoCode(list, v) == position) return v;
  return -1;
}

// What a test types into a cell.
using CellSet = std::function<void(StJ010CELL&)>;
CellSet date(int ymd) { return [ymd](StJ010CELL& c) { c.c.DateValue1 = Ole(ymd); }; }
CellSet code(long v) { return [v](StJ010CELL& c) { c.c.CodeValue1 = int32_t(v); }; }
CellSet text(const char* t) { return [t](StJ010CELL& c) { std::snprintf(c.c.TextValue1, 81, "%s", t); }; }

// Entries as "code detail[/detail2] row r [focus f]".
std::vector<std::string> Entries(ClJ010PrcBase* p) {
  std::vector<std::string> v;
  for (const UStJ010ERR& e : *p->GetErrList()) {
    std::string t = std::to_string(e.nCode) + " " + std::to_string(e.nDetail);
    if (e.nDetail2) t += "/" + std::to_string(e.nDetail2);
    t += " row " + std::to_string(e.nRow);
    if (e.nFocusDetail) t += " focus " + std::to_string(e.nFocusDetail);
    v.push_back(t);
  }
  return v;
}

TEST_F(J010Data, RecordChecksListTheProblemsOfEachSection) {
  Employee(1, "ア");
  Open();
  LoadList();
  using Cells = std::vector<std::pair<long, CellSet>>;
  // Rows typed into a fresh section, then that section checked.
  auto check = [&](long section, const std::vector<Cells>& rows) {
    proc_->ClearShainData();
    Show(0, section);
    proc_->EditShed().GroupID = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(proc_->InsertHistRow(long(r)), 0);
      for (auto& [detail, f] : rows[r]) SetCell(long(r), detail, f);
    }
    proc_->ClearCheckResult();
    proc_->CheckHistSection(section);
    return Entries(proc_);
  };
  PayDay(20240125);
  const long spouse = CodeAt(7, 1), general = CodeAt(10, 1), sameLiving = CodeAt(36, 4), bothKojo = CodeAt(36, 3);
  const long abroad = CodeAt(35, 1);
  ASSERT_GE(spouse, 0);
  ASSERT_GE(sameLiving, 0);
  ASSERT_GE(abroad, 0);
  auto member = [&](const char* name, int birth) {
    return Cells{{1030015, text(name)}, {1030040, text("長男")}, {1030030, date(birth)}};
  };
  auto wife = [&](int sex, long kojo) {
    Cells c = member("妻", 19900101);
    c.push_back({1030010, code(spouse)});
    c.push_back({1030025, code(sex)});
    c.push_back({1030055, code(general)});
    c.push_back({1030058, code(kojo)});
    return c;
  };
  Cells dead = member("父", 20000101);
  dead.push_back({1030070, date(19990101)});
  Cells abroadSon = member("長男", 20100101);
  abroadSon.push_back({1030052, code(abroad)});
  struct Case {
    const char* what;
    long section;
    std::vector<Cells> rows;
    std::vector<std::string> expect;
  } cases[] = {
      {"leave rows that touch", 1055,
       {{{1055020, date(20240110)}, {1055030, date(20240210)}}, {{1055020, date(20240210)}, {1055030, date(20240301)}}},
       {}},
      {"leave rows that overlap", 1055,
       {{{1055020, date(20240110)}, {1055030, date(20240210)}}, {{1055020, date(20240209)}}},
       {"30104 1055035 row 1 focus 1055020"}},
      {"two open leaves", 1055, {{{1055020, date(20240110)}}, {{1055020, date(20240301)}}},
       {"30104 1055035 row 1 focus 1055020"}},
      {"leave without start, return before start", 1055,
       {{{1055030, date(20240210)}}, {{1055020, date(20240310)}, {1055030, date(20240301)}}},
       {"30103 1055020 row 0", "30105 1055020/1055030 row 1"}},
      {"salary rows of one date", 1070, {{{1070010, date(20240401)}}, {{1070010, date(20240401)}}},
       {"30104 1070010 row 1"}},
      {"salary row without date", 1070, {{{1070010, date(20240401)}}, {}}, {"30103 1070010 row 1"}},
      {"career ending before it starts", 1020, {{{1020010, date(20200401)}, {1020015, date(20190331)}}},
       {"30105 1020010/1020015 row 0"}},
      {"two final schools", 1015, {{{1015020, code(2)}}, {{1015020, code(2)}}}, {"30104 1015020 row 1"}},
      {"family members without name or relation", 1030, {{}, {{1030015, text("　")}}},
       {"-30103 1030015 row 0", "-30103 1030015 row 1", "-30104 1030040 row 0", "-30104 1030040 row 1"}},
      {"born after death", 1030, {dead}, {"30105 1030030/1030070 row 0"}},
      {"two spouses, one of the employee's sex", 1030, {wife(1, bothKojo), wife(2, bothKojo)},
       {"-30105 1030010 row 1", "30114 1030025 row 0"}},
      {"spouse class against its deduction class", 1030, {wife(2, sameLiving)}, {"-10826 1030055 row 0"}},
      {"non-resident without its class", 1030, {abroadSon}, {"-10830 1030053 row 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.section, c.rows), c.expect) << c.what;
  // A new family row counts for the dependants: the records to recount from.
  check(1030, {member("長男", 20100101)});
  EXPECT_EQ(proc_->m_bFamilyChanged, 1);
  EXPECT_EQ(proc_->m_nFamilyRows, 1);
  EXPECT_NE(proc_->m_hFamilyRows, nullptr);
  EXPECT_EQ(proc_->ReflectFuyoInfo(0), 0) << wmtest::Detail();
  // Before 2018 the deduction class is not held against the spouse class.
  PayDay(20171225);
  EXPECT_EQ(check(1030, {wife(2, sameLiving)}), std::vector<std::string>{});

  // Personal data: a birth on the hire day is out of order, hire and
  // formal employment on one day are not.
  proc_->ClearShainData();
  Show(0, 1005);
  proc_->EditShed().BirthYMD = Ole(20200401);
  proc_->EditShed().NyushaYMD = Ole(20200401);
  proc_->EditShed().SaiyouYMD = Ole(20200401);
  proc_->ClearCheckResult();
  proc_->CheckHistSection(1005);
  EXPECT_EQ(Entries(proc_), (std::vector<std::string>{"30105 1005025/1005050 row 0", "30105 1005025/1005055 row 0"}));
  const CString line = " 『" + proc_->GetHistItemTitle(1005, 1005025) + "』 と 『" +
                       proc_->GetHistItemTitle(1005, 1005050) + "』 の関係が不正です。";
  EXPECT_STREQ(ClJ010ErrD::LineOf(proc_, proc_->GetErrList()->front()).GetString(), line.GetString());
  UStJ010ERR family{};
  family.nCode = 30113;
  family.nSection = 1030;
  family.nDetail = 1030030;
  EXPECT_STREQ(ClJ010ErrD::LineOf(proc_, family).GetString(),
               "扶養控除の設定として正しくない控除対象配偶者又は扶養親族が存在します。");
}

// Two free sections of 45 and 46 details (text cells named "項目NN"), two
// employees: the first with sixteen hobbies and rows in both free
// sections, the second with an address.

// A family change saved here carries the recount into the year-end row of
// the adjustment year, inside the save's transaction: a failure at any
// call leaves the master, the year-end row and its dependant rows as they
// were; a settled year-end row keeps the counts it was settled with.
TEST_F(J010Data, AFamilyChangeSavedHereFollowsIntoTheYearEndRow) {
  Employee(1, "ア");
  Exec("UPDATE SHEDT SET SHEDT_GroupID = 1");
  PayDay(20240125);
  wmtest::InsertRow(conn_[1], "NCNTT", {{"CurrentAdjustYear", "2024"}});
  for (const char* y : {"2023", "2024"})
    wmtest::InsertRow(conn_[1], "NDATT", {{"NenchoYY", y}, {"ShainID", "1"}, {"Tekiyou1", "'memo'"}});
  auto yearEnd = [&] {
    return Strings("SELECT NDATT_NenchoYY || ':' || NDATT_FuyoIppanCount || ':' || NDATT_Tekiyou1 FROM NDATT "
                   "WHERE NDATT_ShainID = 1 ORDER BY NDATT_NenchoYY");
  };
  auto master = [&] { return Strings("SELECT CAST(SHEDT_FuyoIppanCount AS TEXT) FROM SHEDT WHERE SHEDT_ShainID = 1"); };
  auto dependants = [&] { return Strings("SELECT NHUYT_NenchoYY || ':' || NHUYT_Name FROM NHUYT"); };
  const std::vector<std::string> before = yearEnd();
  ASSERT_EQ(before, (std::vector<std::string>{"2023:0:memo", "2024:0:memo"}));
  const long general = CodeAt(11, 1), apart = CodeAt(9, 1), healthy = CodeAt(12, 0);
  ASSERT_GE(general, 0);
  ASSERT_GE(apart, 0);
  ASSERT_GE(healthy, 0);
  Open();
  LoadList();
  auto typeSon = [&] {
    Show(0, 1030);
    ASSERT_EQ(proc_->InsertHistRow(0), 0);
    for (auto& [detail, f] : std::vector<std::pair<long, CellSet>>{{1030015, text("長男")}, {1030040, text("長男")},
                                                                   {1030030, date(20000101)}, {1030060, code(general)},
                                                                   {1030050, code(apart)}, {1030065, code(healthy)}})
      SetCell(0, detail, f);
    proc_->ClearCheckResult();
    proc_->CheckHistSection(1030);
    ASSERT_EQ(+proc_->m_bFamilyChanged, 1);
    ASSERT_EQ(proc_->ReflectFuyoInfo(0), 0) << wmtest::Detail();
    ASSERT_EQ(+proc_->GetShed().FuyoIppanCount, 1);
  };
  long at = 1;
  for (;; ++at) {
    ASSERT_LT(at, 30);
    typeSon();
    if (HasFatalFailure()) return;
    ClJ010PrcBase::FailSaveCallAt(at);
    ASSERT_EQ(proc_->SaveShainData(), 0);
    ASSERT_TRUE(Pump([&] { return proc_->IsSaveStopped() || !proc_->HasSaveQueue(); }));
    ClJ010PrcBase::FailSaveCallAt(0);
    if (!proc_->IsSaveStopped()) break;
    EXPECT_EQ(yearEnd(), before) << "failing at call " << at;
    EXPECT_EQ(master(), std::vector<std::string>{"0"}) << at;
    EXPECT_TRUE(dependants().empty()) << at;
    ASSERT_EQ(proc_->DiscardSave(), 1);
  }
  // Each of the save's eight calls (the year-end row the third) failed once;
  // the employee has no photo row, and none is written for him.
  EXPECT_EQ(at, 9);
  EXPECT_EQ(yearEnd(), (std::vector<std::string>{"2023:0:memo", "2024:1:memo"}));
  EXPECT_EQ(master(), std::vector<std::string>{"1"});
  EXPECT_EQ(dependants(), std::vector<std::string>{wpcom::Cp932ToUtf8("2024:長男")});

  // The row goes with that save only: a later save of the employee leaves
  // what the year-end screens wrote since.
  Exec("UPDATE NDATT SET NDATT_Tekiyou1 = 'later'");
  proc_->EditShed().Sex = 2;
  SaveAndWait();
  EXPECT_EQ(yearEnd(), (std::vector<std::string>{"2023:0:later", "2024:1:later"}));

  // Settled, missing, or no adjustment year: nothing to write.
  StSHEDINFO shed = proc_->GetShed();
  shed.FuyoIppanCount = 3;
  StNDATINFO ndat{};
  Exec("UPDATE NDATT SET NDATT_KakuteizumiFlag = 1");
  ndat.ShainID = 9;
  EXPECT_EQ(ClGyomuMgr::UpdateNdatFuyoInfo(shed, ndat, 0), 0);
  EXPECT_EQ(+ndat.ShainID, 0);
  Exec("UPDATE NDATT SET NDATT_KakuteizumiFlag = 0");
  ASSERT_EQ(ClGyomuMgr::UpdateNdatFuyoInfo(shed, ndat, 0), 0);
  EXPECT_EQ(+ndat.ShainID, 1);
  EXPECT_EQ(+ndat.NenchoYY, 2024);
  EXPECT_EQ(+ndat.FuyoIppanCount, 3);
  EXPECT_STREQ(ndat.Tekiyou1, "later");
  shed.ShainID = 2;
  EXPECT_EQ(ClGyomuMgr::UpdateNdatFuyoInfo(shed, ndat, 0), 0);
  EXPECT_EQ(+ndat.ShainID, 0);
  Exec("DELETE FROM NCNTT");
  shed.ShainID = 1;
  EXPECT_EQ(ClGyomuMgr::UpdateNdatFuyoInfo(shed, ndat, 0), 0);
  EXPECT_EQ(+ndat.ShainID, 0);
}
class J010Print : public J010Data {
 protected:
  void SetUp() override {
    J010Data::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (int s : {2001, 2002}) {
      wmtest::InsertRow(conn_[1], "HISTT",
                        {{"HistoryID", std::to_string(s)}, {"DispOrder", std::to_string(s - 1983)},
                         {"HistoryName", s == 2001 ? "'自由四十五'" : "'自由四十六'"}, {"HideFlag", "0"}});
      for (int k = 1; k <= (s == 2001 ? 45 : 46); ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "'項目%02d'", k);
        wmtest::InsertRow(conn_[1], "HTDTT",
                          {{"HistoryID", std::to_string(s)}, {"SubID", std::to_string(5 * k)},
                           {"DiscreteNo", std::to_string(s * 1000 + 5 * k)}, {"Name", name}, {"FieldValue1", "0"},
                           {"FieldValue2", "2"}, {"FieldValue3", "20"}, {"FieldValue4", "0"}, {"ChoiceItemID", "0"}});
      }
    }
    _CHistoryMgr::Instance()->ClearHIST();
    Employee(1, "ア");
    Employee(2, "イ");
    for (int r = 1; r <= 16; ++r) StoredRow(1, 1035, r, "趣味" + std::to_string(r));
    Value(1, 2001, 1, 5, "一番目");
    Value(1, 2001, 1, 10, "二番目");
    Value(1, 2002, 1, 230, "最後");
    Value(2, 1010, 1, 10, "100-0001");
    Value(2, 1010, 1, 15, "東京都千代田区");
  }
  void Value(int shain, int section, int order, int sub, const std::string& text) {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", std::to_string(shain)},
                       {"HistoryID", std::to_string(section)},
                       {"SubID", std::to_string(sub)},
                       {"DiscreteNo", std::to_string(section * 1000 + sub)},
                       {"DispOrder", std::to_string(order)},
                       {"TextValue1", "'" + text + "'"}});
  }
  // The object list of a page: "name=text", "name[row]=text" for a cell.
  static std::vector<std::string> Objects(const UStJ010PRNPAGE& p) {
    std::vector<std::string> v;
    for (const PsnlPrintObj& o : p.objs)
      v.push_back(o.name + (o.row ? "[" + std::to_string(o.row) + "]" : std::string()) + "=" + o.value);
    return v;
  }
  static std::string Find(const UStJ010PRNPAGE& p, const std::string& name) {
    for (const PsnlPrintObj& o : p.objs)
      if (o.name == name) return o.value;
    return "<none>";
  }
  // A page as printed: the frames switched, then each object where its
  // form places it (kind, x,y wxh in 1/100 mm, a table's cell by its row
  // and column), its name and text, then the picture's box.
  static std::string Dump(const UStJ010PRNPAGE& p, const char* form, long page) {
    std::vector<formeng::FormObject> placed;
    std::string err;
    EXPECT_TRUE(formeng::ListObjects(wmtest::FormFile(form), &placed, &err)) << err;
    std::ostringstream s;
    s << "== page " << page << "\nframes";
    for (const auto& [name, on] : p.layers) s << " " << name << "=" << on;
    s << "\n";
    for (const PsnlPrintObj& o : p.objs) {
      auto at = std::find_if(placed.begin(), placed.end(), [&](const formeng::FormObject& f) { return f.name == o.name; });
      if (at == placed.end()) {
        s << "missing " << wpcom::Cp932ToUtf8(o.name) << "\n";
        continue;
      }
      long x = at->x, y = at->y, w = at->w, h = at->h;
      std::string name = wpcom::Cp932ToUtf8(o.name);
      if (at->type == formeng::kCells) {
        w /= at->cols, h /= at->rows;
        x += (std::max(o.col, 1) - 1) * w, y += (std::max(o.row, 1) - 1) * h;
        name += "[" + std::to_string(o.row) + "," + std::to_string(o.col) + "]";
      }
      static const char* const kKinds[] = {"?", "text", "line", "box", "image", "?", "?", "?", "?", "cells"};
      s << kKinds[at->type >= 0 && at->type <= 9 ? at->type : 0] << " " << x << "," << y << " " << w << "x" << h
        << " " << name << (o.shaded ? " shaded" : "") << " \"" << wpcom::Cp932ToUtf8(o.value) << "\"\n";
    }
    if (p.bPicture) s << "picture " << p.box[0] << "," << p.box[1] << " to " << p.box[2] << "," << p.box[3] << "\n";
    return s.str();
  }
  // Compares with the reviewed list in testdata/j010; WAGEMONT_UPDATE_REFS=1
  // rewrites it.
  static void ExpectReference(const std::string& got, const std::string& name) {
    const std::string path = std::string(WM_TESTDATA) + "/j010/" + name;
    if (const char* u = getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1') {
      std::ofstream(path, std::ios::binary) << got;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing reference " << path;
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(got, want.str()) << name;
  }
  void ExpectNamesInForm(const UStJ010PRNPAGE& p, const char* form) {
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    for (const PsnlPrintObj& o : p.objs) EXPECT_TRUE(have.count(o.name)) << form << " lacks " << o.name;
  }
};

TEST_F(J010Print, PageCountsFollowTheSectionsDetailsAndRows) {
  Open();
  LoadList();
  for (long i = 0; i < proc_->GetShainCount(); ++i) ASSERT_EQ(proc_->CountHistRows(i), 0) << wmtest::Detail();
  EXPECT_EQ(proc_->GetPrnPageCount(0), 2) << "one card per listed employee";
  UStJ010PRNSET s;
  proc_->GetPrnSetting(&s);
  std::memset(s.abSecPrint, 0, sizeof s.abSecPrint);
  const long hobby = proc_->FindHistIndex(1035), a45 = proc_->FindHistIndex(2001), a46 = proc_->FindHistIndex(2002),
             addr = proc_->FindHistIndex(1010);
  ASSERT_GE(a46, 0);
  for (long i : {hobby, a45, a46, addr}) s.abSecPrint[i] = 1;
  proc_->SetPrnSetting(&s);
  // 16 rows of 2 details, 15 a page: 2; 45 details: 1; 46 details: 2 a row;
  // the second employee's address row: 1.
  EXPECT_EQ(proc_->GetPrnPageCount(1), 6);
  UStJ010PRNSET got;
  proc_->GetPrnSetting(&got);
  for (auto [i, per, rows] : std::vector<std::tuple<long, int, int>>{{hobby, 1, 15}, {a45, 1, 1}, {a46, 2, 0}, {addr, 1, 1}}) {
    EXPECT_EQ(+got.anPagesPerRow[i], per) << i;
    EXPECT_EQ(+got.anRowsPerPage[i], rows) << i;
  }
  EXPECT_EQ(+proc_->GetPrnShain(0).nPageCount, 5);
  EXPECT_EQ(+proc_->GetPrnShain(1).nFirstPage, 5);

  // The history list's first page: the hobbies' first 15 rows, a blank line
  // after each.
  UStJ010PRNPAGE p;
  ASSERT_EQ(proc_->BuildHistPage(1, &p), 0) << wmtest::Detail();
  std::vector<std::string> objs = Objects(p);
  ASSERT_EQ(objs.size(), 7u + 15 * 4);
  const std::vector<std::string> head(objs.begin(), objs.begin() + 11);
  char company[256] = "";
  ClGyomuMgr::Instance()->GetCompName(company);
  EXPECT_EQ(head, (std::vector<std::string>{"Page=", "Date=" + std::to_string(proc_->m_nGengou), "Title=",
                                             std::string("CompanyName=") + company, "History=趣味・特技", "EmployeeName=社員1",
                                             "Department=", "ItemName1[1]=処理日", "ItemValue1[1]=",
                                             "ItemName1[2]=内容", "ItemValue1[2]=趣味1"}));
  EXPECT_EQ(objs[13], "ItemName1[5]=内容");
  EXPECT_EQ(objs.back(), "ItemValue1[44]=趣味15");
  EXPECT_EQ(p.layers[2], (std::pair<std::string, int>{"Frame1", 1}));
  ExpectNamesInForm(p, "J010H");
  ASSERT_EQ(proc_->BuildHistPage(2, &p), 0);
  EXPECT_EQ(Objects(p).back(), "ItemValue1[2]=趣味16");
  // 45 details fill a page; the 46th goes to the next.
  ASSERT_EQ(proc_->BuildHistPage(3, &p), 0);
  EXPECT_EQ(Objects(p).size(), 7u + 90);
  EXPECT_EQ(Find(p, "History"), "自由四十五");
  ASSERT_EQ(proc_->BuildHistPage(4, &p), 0);
  EXPECT_EQ(Objects(p).size(), 7u + 90);
  ASSERT_EQ(proc_->BuildHistPage(5, &p), 0);
  objs = Objects(p);
  EXPECT_EQ((std::vector<std::string>(objs.begin() + 7, objs.end())),
            (std::vector<std::string>{"ItemName1[1]=項目46", "ItemValue1[1]=最後"}));
  // The address page keeps its own layout and the map below.
  ASSERT_EQ(proc_->BuildHistPage(6, &p), 0);
  EXPECT_EQ(Find(p, "EmployeeName"), "社員2");
  EXPECT_EQ(p.layers[4], (std::pair<std::string, int>{"Frame2", 1}));
  objs = Objects(p);
  EXPECT_NE(std::find(objs.begin(), objs.end(), "ItemValue2[2]=100-0001"), objs.end());
  EXPECT_NE(std::find(objs.begin(), objs.end(), "ItemValue2[3]=東京都千代田区"), objs.end());
  ExpectNamesInForm(p, "J010H");

  // The card: personal data, the last four hobbies newest first, the two
  // free sections as aligned blocks.
  EXPECT_EQ(proc_->GetPrnPageCount(0), 2);
  ASSERT_EQ(proc_->BuildCardPage(1, &p), 0) << wmtest::Detail();
  ExpectNamesInForm(p, "J010C");
  EXPECT_EQ(Find(p, "D1005010"), "社員1");
  EXPECT_EQ(Find(p, "D1005005"), "000001");
  EXPECT_EQ(Find(p, "D103501001"), "趣味16");
  EXPECT_EQ(Find(p, "D103501004"), "趣味13");
  EXPECT_EQ(Find(p, "D103501005"), "<none>");
  EXPECT_EQ(Find(p, "D2001"), "自由四十五");
  const std::string names = Find(p, "D200101"), values = Find(p, "D200102"), empty = Find(p, "D200103");
  EXPECT_EQ(names.rfind("項目01    項目02    項目03", 0), 0u) << names;
  EXPECT_EQ(values.rfind("一番目    二番目          ", 0), 0u) << values;
  EXPECT_EQ(names.size(), values.size());
  EXPECT_EQ(empty, std::string(values.size(), ' '));
  EXPECT_EQ(Find(p, "D2002"), "自由四十六");
  EXPECT_EQ(Find(p, "D2003"), "<none>");
  EXPECT_FALSE(p.bPicture) << "no photo stored";
  ASSERT_EQ(proc_->BuildCardPage(2, &p), 0);
  EXPECT_EQ(Find(p, "D1005010"), "社員2");
  EXPECT_EQ(Find(p, "D101001001"), "100-0001");
  EXPECT_EQ(Find(p, "D101001501"), "東京都千代田区");
  // Every page against its reviewed object list.
  std::string hist, card;
  ASSERT_EQ(proc_->GetPrnPageCount(1), 6);
  for (long n = 1; n <= 6; ++n) {
    ASSERT_EQ(proc_->BuildHistPage(n, &p), 0) << n;
    hist += Dump(p, "J010H", n);
  }
  ASSERT_EQ(proc_->GetPrnPageCount(0), 2);
  for (long n = 1; n <= 2; ++n) {
    ASSERT_EQ(proc_->BuildCardPage(n, &p), 0) << n;
    card += Dump(p, "J010C", n);
  }
  ExpectReference(hist, "print_history.txt");
  ExpectReference(card, "print_card.txt");
  // A listed employee whose master row went stops the page.
  Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID = 2");
  EXPECT_EQ(proc_->BuildCardPage(2, &p), -30143);
}

// The social-insurance row is never typed: the grid and the printed
// history list show the employee record's enrolment, classes, numbers and
// dates; a typed remark stays.
TEST_F(J010Print, TheSocialInsuranceRowMirrorsTheEmployeeRecord) {
  Exec("UPDATE SHEDT SET SHEDT_KenpoType = 0, SHEDT_KenpoClass = 12, SHEDT_KenpoNo = 345, SHEDT_KaigoType = 1, "
       "SHEDT_KoseiType = 1, SHEDT_KoseiKisonenkinNo1 = '1234', SHEDT_KoseiKisonenkinNo2 = '567890', "
       "SHEDT_KoyoNo1 = '5012', SHEDT_KoyoNo2 = '345678', SHEDT_KoyoShikakuGetYMD = '2024-01-01 00:00:00', "
       "SHEDT_KikinType = 5 WHERE SHEDT_ShainID = 1");
  Value(1, 1075, 1, 30, "備考の行");
  Open();
  LoadList();
  Show(0, 1075);
  auto cell = [&](long detail) {
    long first = 0, count = 0;
    proc_->LoadHtdtDefs(1075, &first, &count);
    proc_->SelectHistRows(0);
    StJ010CELL c{};
    proc_->GetHistRow(proc_->GetHtdtDefIndex(detail) - first, &c);
    return c;
  };
  proc_->SyncSocialInsurance();
  struct Want {
    long detail;
    long value;
    const char* text;
    bool changed;
  } wants[] = {
      {1075005, 1, "有", true},       {1075010, 12, "", true},          {1075015, 0, "345", true},
      {1075020, 0, "", false},        {1075035, 1, "該当", true},       {1075045, 2, "無", true},
      {1075055, 0, "", false},        {1075060, 0, "1234-567890", true}, {1075080, 0, "5012-345678", true},
      {1075100, 6, "", true},         {1075030, 0, "備考の行", false},
  };
  for (const Want& w : wants) {
    const StJ010CELL c = cell(w.detail);
    EXPECT_EQ(+c.c.CodeValue1, +w.value) << w.detail;
    EXPECT_STREQ(c.c.TextValue1, w.text) << w.detail;
    EXPECT_EQ((c.State & kCellChanged) != 0, +w.changed) << w.detail;
  }
  EXPECT_EQ(+cell(1075085).c.DateValue1, 45292);

  // On paper the same, from the stored record.
  for (long i = 0; i < proc_->GetShainCount(); ++i) ASSERT_EQ(proc_->CountHistRows(i), 0) << wmtest::Detail();
  UStJ010PRNSET s;
  proc_->GetPrnSetting(&s);
  std::memset(s.abSecPrint, 0, sizeof s.abSecPrint);
  s.abSecPrint[proc_->FindHistIndex(1075)] = 1;
  proc_->SetPrnSetting(&s);
  ASSERT_GE(proc_->GetPrnPageCount(1), 1);
  UStJ010PRNPAGE p;
  ASSERT_EQ(proc_->BuildHistPage(1, &p), 0) << wmtest::Detail();
  const std::vector<std::string> objs = Objects(p);
  for (const char* want : {"ItemValue1[1]=有", "ItemValue1[2]=12", "ItemValue1[3]=345", "ItemValue1[6]=備考の行",
                           "ItemValue1[7]=該当", "ItemValue1[9]=無", "ItemValue1[12]=1234-567890",
                           "ItemValue1[16]=5012-345678", "ItemValue1[17]=2024年01月01日", "ItemValue1[20]="})
    EXPECT_NE(std::find(objs.begin(), objs.end(), want), objs.end()) << want;
}

TEST(J010PrintTexts, CellTextsByValueType) {
  StJ010CELL c{};
  c.c.DiscreteNo = 1;
  c.c.DateValue1 = COleDateTime(2024, 3, 5, 0, 0, 0).m_dt;
  c.c.AmountValue1 = 1234567;
  c.c.CodeValue1 = 42;
  std::snprintf(c.c.TextValue1, 81, "%s", "左");
  std::snprintf(c.c.TextValue2, 81, "%s", "右");
  auto text = [&](int kind, int type, int mode = 0) {
    StHTDTINFO d{};
    d.FieldValue1 = kind;
    d.FieldValue2 = type;
    return std::string(ClJ010PrcBase::GetPrnCellText(c, d, mode).GetString());
  };
  EXPECT_EQ(text(0, 0), "2024年03月05日");
  EXPECT_EQ(text(0, 1), "2024年03月");
  EXPECT_EQ(text(0, 8), "2024年");
  EXPECT_EQ(text(0, 4), "1,234,567");
  EXPECT_EQ(text(0, 5), "42");
  EXPECT_EQ(text(0, 6), "左");
  EXPECT_EQ(text(0, 7), "");
  EXPECT_EQ(text(0, 9), "");
  EXPECT_EQ(text(2, 2), "左／右");
  EXPECT_EQ(text(2, 2, 2), "右");
  c.c.AmountValue1 = 1234567890123LL;
  EXPECT_EQ(text(0, 4), "*********") << "longer than 14 characters";
  c.State = kCellNotApplicable;
  EXPECT_EQ(text(0, 6), "");
}
