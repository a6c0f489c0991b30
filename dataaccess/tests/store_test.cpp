// Two workstations on one company: each has a connection of its own to the
// same database (on the server, or the embedded file), and the save of a row
// read earlier writes only while the stored row is still the one read.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "db/zamdb.h"
#include "src/TblText.h"
#include "wm_testdb.h"
#include "wm_testengine.h"

namespace fs = std::filesystem;

namespace {

// The connection the accessor uses on this thread: a workstation each.
thread_local IZAMDatabase* t_company = nullptr;
IZAMDatabase* ThreadConnection(long db) { return db == 1 ? t_company : nullptr; }

class TwoWorkstations : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-store-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    unsetenv("WAGEMONT_SA_PASSWORD");
    WM_USE_TEST_ENGINE(root_);
    ASSERT_EQ(master_.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master_->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" +
                   wmtest::SaPassword() + ";")
                      .c_str());
    wmtest::AttachDatabase(master_, root_, "KWENSRVDB001");
    first_ = wmtest::UseDatabase(master_, "KWENSRVDB001");
    second_ = wmtest::UseDatabase(master_, "KWENSRVDB001");
    ASSERT_EQ(dacr::ApplySchema(first_, 1), S_OK);
    ClDataAcr::SetConnectionSource(&ThreadConnection);
    acr_ = ClTblAcr::Instance();
    AsFirst();
  }
  void TearDown() override {
    t_company = nullptr;
    ClDataAcr::SetConnectionSource(nullptr);
    ClTblAcr::Release();
    first_.Release();
    second_.Release();
    master_.Release();
    wmtest::DropTestDatabases();
    fs::remove_all(root_);
  }
  void AsFirst() { t_company = first_; }
  void AsSecond() { t_company = second_; }

  fs::path root_;
  IZAMDatabasePtr master_, first_, second_;
  ClTblAcr* acr_ = nullptr;
};

// One kind of row: how to make it, change it, and reach it through the
// accessor. The first workstation's change and the second's touch different
// columns, as two clerks editing two amounts of one employee.
struct Case {
  const char* name;
  const dacr::TableDef* def;
  std::function<void(void*)> make;
  std::function<void(void*)> firstChange;
  std::function<void(void*)> secondChange;
  std::function<long(ClTblAcr*, void*)> search;
  std::function<long(ClTblAcr*, void*, int)> insert;
  std::function<long(ClTblAcr*, void*, const void*, int)> store;
  long refusal;
};

std::vector<Case> Cases() {
  std::vector<Case> v;
  // The bonus ledger's header of employee 1: 賞与 and a second amount.
  v.push_back({"bonus header", &dacr::TableOf<StBHEDINFO>(),
               [](void* p) {
                 auto* h = static_cast<StBHEDINFO*>(p);
                 h->ShoriYearCount = 202512;
                 h->ShainID = 1;
                 h->BonusKin = 1010000LL * 10000;
                 h->GenbutsuTotal = 70000LL * 10000;
               },
               [](void* p) { static_cast<StBHEDINFO*>(p)->BonusKin = 1020000LL * 10000; },
               [](void* p) { static_cast<StBHEDINFO*>(p)->GenbutsuTotal = 80000LL * 10000; },
               [](ClTblAcr* a, void* p) { return a->SearchBhedInfo(static_cast<StBHEDINFO*>(p)); },
               [](ClTblAcr* a, void* p, int f) { return a->InsertBhedInfo(static_cast<StBHEDINFO*>(p), f); },
               [](ClTblAcr* a, void* p, const void* r, int f) {
                 return a->StoreBhedInfo(static_cast<StBHEDINFO*>(p), static_cast<const StBHEDINFO*>(r), f);
               },
               ClTblAcr::kChangedEmployee});
  // The personnel record's master row of employee 1.
  v.push_back({"personnel row", &dacr::TableOf<StSHEDINFO>(),
               [](void* p) {
                 auto* s = static_cast<StSHEDINFO*>(p);
                 s->ShainID = 1;
                 s->BumonID = 3;
                 s->GroupID = 1;
               },
               [](void* p) { static_cast<StSHEDINFO*>(p)->BumonID = 4; },
               [](void* p) { static_cast<StSHEDINFO*>(p)->WorkGroupID = 2; },
               [](ClTblAcr* a, void* p) { return a->SearchShedInfo(static_cast<StSHEDINFO*>(p)); },
               [](ClTblAcr* a, void* p, int f) { return a->InsertShedInfo(static_cast<StSHEDINFO*>(p), f); },
               [](ClTblAcr* a, void* p, const void* r, int f) {
                 return a->StoreShedInfo(static_cast<StSHEDINFO*>(p), static_cast<const StSHEDINFO*>(r), f);
               },
               ClTblAcr::kChangedEmployee});
  // A department of the master settings.
  v.push_back({"master row", &dacr::TableOf<StBUMNINFO>(),
               [](void* p) {
                 auto* b = static_cast<StBUMNINFO*>(p);
                 b->DaiIchiCode = 1;
                 b->DeptCode = 10;
                 std::strcpy(b->DeptName, "営業部");
               },
               [](void* p) { std::strcpy(static_cast<StBUMNINFO*>(p)->DeptName, "営業一部"); },
               [](void* p) { std::strcpy(static_cast<StBUMNINFO*>(p)->DeptPrintName, "営業"); },
               [](ClTblAcr* a, void* p) { return a->SearchBumnInfo(static_cast<StBUMNINFO*>(p)); },
               [](ClTblAcr* a, void* p, int f) { return a->InsertBumnInfo(static_cast<StBUMNINFO*>(p), f); },
               [](ClTblAcr* a, void* p, const void* r, int f) {
                 return a->StoreBumnInfo(static_cast<StBUMNINFO*>(p), static_cast<const StBUMNINFO*>(r), f);
               },
               ClTblAcr::kChangedData});
  return v;
}

using Row = std::vector<char>;

Row Searched(ClTblAcr* acr, const Case& c, const Row& key) {
  Row r = key;
  EXPECT_EQ(c.search(acr, r.data()), 1) << c.name;
  return r;
}

std::string Literals(const Case& c, const Row& r) { return std::string(dacr::BuildArgs(*c.def, r.data(), false)); }

TEST_F(TwoWorkstations, TheSecondSaveOfAStaleCopyWritesNothingAndIsRefused) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Row made(c.def->recordSize, 0);
    c.make(made.data());
    AsFirst();
    ASSERT_EQ(c.insert(acr_, made.data(), 1), 0);
    const Row readFirst = Searched(acr_, c, made);
    AsSecond();
    const Row readSecond = Searched(acr_, c, made);

    AsFirst();
    Row firstSave = readFirst;
    c.firstChange(firstSave.data());
    ASSERT_EQ(c.store(acr_, firstSave.data(), readFirst.data(), 1), 0);

    AsSecond();
    Row secondSave = readSecond;
    c.secondChange(secondSave.data());
    EXPECT_EQ(c.store(acr_, secondSave.data(), readSecond.data(), 1), c.refusal);
    EXPECT_TRUE(ClTblAcr::IsChangedByOther(c.refusal));
    // The stored row is the first's, read by either workstation.
    EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, firstSave));
    AsFirst();
    EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, firstSave));

    // Read again, the second's save goes through.
    AsSecond();
    Row again = Searched(acr_, c, made);
    Row secondRetry = again;
    c.secondChange(secondRetry.data());
    EXPECT_EQ(c.store(acr_, secondRetry.data(), again.data(), 1), 0);
    EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, secondRetry));
    // And its own saved copy is what the next save compares with.
    Row third = secondRetry;
    c.firstChange(third.data());
    EXPECT_EQ(c.store(acr_, third.data(), secondRetry.data(), 1), 0);
  }
}

TEST_F(TwoWorkstations, ARowAddedOrRemovedSinceTheReadIsRefused) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Row made(c.def->recordSize, 0);
    c.make(made.data());
    // Both found no row; the first adds it; the second's add is refused.
    AsFirst();
    ASSERT_EQ(c.store(acr_, made.data(), nullptr, 1), 0);
    AsSecond();
    Row other = made;
    c.secondChange(other.data());
    EXPECT_EQ(c.store(acr_, other.data(), nullptr, 1), c.refusal);
    EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, made));
    // The first removes it; the second's save of its read copy is refused
    // and adds nothing.
    const Row read = Searched(acr_, c, made);
    AsFirst();
    Row key = made;
    ASSERT_EQ(c.def == &dacr::TableOf<StBHEDINFO>() ? acr_->DeleteBhedInfo(reinterpret_cast<StBHEDINFO*>(key.data()), 1)
              : c.def == &dacr::TableOf<StSHEDINFO>()
                  ? acr_->DeleteShedInfo(reinterpret_cast<StSHEDINFO*>(key.data()), 1)
                  : acr_->DeleteBumnInfo(reinterpret_cast<StBUMNINFO*>(key.data()), 1),
              0);
    AsSecond();
    EXPECT_EQ(c.store(acr_, other.data(), read.data(), 1), c.refusal);
    Row none = made;
    EXPECT_EQ(c.search(acr_, none.data()), 0);
  }
}

// The second workstation as a process of its own (each process has one
// engine per database): it reads the bonus header, saves its change over
// the copy it read, and writes the save's result to the file named.
TEST(TwoWorkstationsChild, SecondWorkstation) {
  const char* out = std::getenv("WM_STORE_SECOND_OUT");
  if (!out) GTEST_SKIP() << "the second workstation of TheCheckRunsInTheSavesTransaction";
  IZAMDatabasePtr master, company;
  ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
  master->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() +
                ";")
                   .c_str());
  company = wmtest::UseDatabase(master, "KWENSRVDB001");
  ClDataAcr::SetConnectionSource(&ThreadConnection);
  t_company = company;
  const Case c = Cases()[0];
  Row read(c.def->recordSize, 0);
  c.make(read.data());
  ASSERT_EQ(c.search(ClTblAcr::Instance(), read.data()), 1);
  Row save = read;
  c.secondChange(save.data());
  const long r = c.store(ClTblAcr::Instance(), save.data(), read.data(), 1);
  std::ofstream(out) << r << "\n";
  t_company = nullptr;
  ClDataAcr::SetConnectionSource(nullptr);
  ClTblAcr::Release();
}

// A save whose transaction is still open holds the row: the second
// workstation, which read the row before, waits, then finds the first's row
// and is refused. Inside the caller's transaction a refusal leaves the
// caller's other writes of that save to its roll-back.
TEST_F(TwoWorkstations, TheCheckRunsInTheSavesTransaction) {
  const Case c = Cases()[0];
  Row made(c.def->recordSize, 0);
  c.make(made.data());
  AsFirst();
  ASSERT_EQ(c.insert(acr_, made.data(), 1), 0);
  const Row read = Searched(acr_, c, made);

  ASSERT_EQ(ClDataAcr::BeginTrans(0x10), 0);
  Row firstSave = read;
  c.firstChange(firstSave.data());
  ASSERT_EQ(c.store(acr_, firstSave.data(), read.data(), 0), 0);

  const fs::path out = root_ / "second.txt";
  setenv("WM_STORE_SECOND_OUT", out.c_str(), 1);
  const std::string filter = "--gtest_filter=TwoWorkstationsChild.SecondWorkstation";
  char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
  unsetenv("WM_STORE_SECOND_OUT");
  // Long enough for the second to have read and to be waiting on the row.
  usleep(1500000);
  EXPECT_FALSE(fs::exists(out)) << "the second saved while the first's transaction held the row";
  ASSERT_EQ(ClDataAcr::CommitTrans(0x10), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out);
  long second = 0;
  ASSERT_TRUE(in >> second);
  EXPECT_EQ(second, c.refusal);
  EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, firstSave));

  ASSERT_EQ(ClDataAcr::BeginTrans(0x10), 0);
  StBUMNINFO dept{};
  dept.DaiIchiCode = 7;
  ASSERT_EQ(acr_->InsertBumnInfo(&dept, 0), 0);
  Row stale = read;
  c.secondChange(stale.data());
  EXPECT_EQ(c.store(acr_, stale.data(), read.data(), 0), c.refusal);
  ASSERT_EQ(ClDataAcr::RollbackTrans(0x10), 0);
  StBUMNINFO gone{};
  gone.DaiIchiCode = 7;
  EXPECT_EQ(acr_->SearchBumnInfo(&gone), 0);
  EXPECT_EQ(Literals(c, Searched(acr_, c, made)), Literals(c, firstSave));
}

TEST_F(TwoWorkstations, TablesWhoseRowsItCannotNameAreNotStored) {
  StNT12INFO line{};
  EXPECT_EQ(acr_->StoreNt12Info(&line, nullptr, 1), -10007);
  // A copy read of another row does not stand for this one's.
  StBHEDINFO one{}, two{};
  one.ShoriYearCount = two.ShoriYearCount = 202512;
  one.ShainID = 1, two.ShainID = 2;
  ASSERT_EQ(acr_->InsertBhedInfo(&one, 1), 0);
  EXPECT_EQ(acr_->StoreBhedInfo(&two, &one, 1), -10007);
  StBHEDINFO none2 = two;
  EXPECT_EQ(acr_->SearchBhedInfo(&none2), 0);
  // The check alone holds the row only inside the caller's transaction.
  EXPECT_EQ(acr_->HoldBhedInfo(&one), -10007);
  ASSERT_EQ(ClDataAcr::BeginTrans(0x10), 0);
  EXPECT_EQ(acr_->HoldBhedInfo(&one), 0);
  StBHEDINFO stale = one;
  stale.BonusKin = 5LL * 10000;  // 5 yen
  EXPECT_EQ(acr_->HoldBhedInfo(&stale), ClTblAcr::kChangedEmployee);
  ASSERT_EQ(ClDataAcr::RollbackTrans(0x10), 0);
  StBHEDINFO* none = nullptr;
  EXPECT_EQ(acr_->StoreBhedInfo(none, nullptr, 1), -10007);
}

}  // namespace
