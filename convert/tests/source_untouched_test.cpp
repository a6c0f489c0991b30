// Nothing of the older installation changes while it is read: its files
// (names, sizes, modes, SHA-256) are the same after a full read through
// the worker's read-only connections, and after a reader killed in the
// middle of a table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "ClDataConvertProc.h"
#include "ConvFixture.h"
#include "win/globalmem.h"

namespace {

class ConvSourceUntouched : public convtest::ConvDbTest {
 protected:
  void SetUp() override {
    convtest::ConvDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    size_t n = 0;
    const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
    for (size_t i = 0; i < n; ++i)
      if (map[i].SchemaVersion == 200100) kinds_.push_back(map[i].KindName);
    // The fixture's own administrator connection goes first: the older
    // program is not running.
    Written();
    install_ = wmtest::OldSourceInstallation(root_, 24, kinds_, 40, convtest::LayoutOf);
    Written();
    before_ = Files();
  }
  wmtest::OldInstallation install_;
  std::map<std::string, std::string> Files() {
    return wmtest::OldSourceFiles({root_ / "instance" / kInstance, root_ / "drives/c" / kInstance});
  }
  // The worker's way: its server, its database, every table of the version.
  void ReadEverything() {
    ClDataConvertProc proc;
    ASSERT_EQ(proc.Init(), 0);
    ASSERT_EQ(proc.FindRegServer(17), 1);
    ASSERT_EQ(proc.OpenSourceMngDBs(1, 0, 0, 16), 0) << Detail();
    ClConvTblReader* reader = proc.Reader();
    HGLOBAL block = nullptr;
    int32_t count = 0;
    ASSERT_EQ(reader->ReadMngKind(*proc.PayrollMngDB(), "KDBKT", "KDBKA", &block, &count), 0);
    EXPECT_EQ(count, 1);
    GlobalFree(block);
    IZAMDatabase* company = nullptr;
    ASSERT_EQ(proc.OpenSrvConnection(&company, proc.PayrollServer(), "KKVR24SRVDB001"), 0) << Detail();
    ASSERT_EQ(reader->CreateDatabases(1), 0);
    for (const std::string& k : kinds_) {
      int32_t rows = 0;
      ASSERT_EQ(reader->OpenKind(company, 1, &rows, k.c_str()), 0) << k;
      EXPECT_EQ(rows, 40) << k;
      for (int32_t i = 0; i < rows; ++i) {
        ASSERT_EQ(reader->MoveNextKind(k.c_str()), 0) << k;
        const std::string& want = install_.rows[k][i];
        ASSERT_EQ(std::memcmp(reader->GetKindRecord(k.c_str()), want.data(), want.size()), 0) << k << " " << i;
      }
      ASSERT_EQ(reader->CloseKind(k.c_str()), 0) << k;
    }
    reader->ReleaseDatabases();
    proc.CloseSrvConnection(&company, 1);
  }
  std::vector<std::string> kinds_;
  std::map<std::string, std::string> before_;
};

TEST_F(ConvSourceUntouched, AfterAFullRead) {
  ASSERT_FALSE(before_.empty());
  ReadEverything();
  EXPECT_EQ(Files(), before_);
}

TEST_F(ConvSourceUntouched, AfterAReaderKilledInTheMiddleOfATable) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    ClDataConvertProc proc;
    IZAMDatabase* company = nullptr;
    char x = 'n';
    int32_t rows = 0;
    if (proc.Init() == 0 && proc.FindRegServer(17) == 1 &&
        proc.OpenSrvConnection(&company, proc.PayrollServer(), "KKVR24SRVDB001") == 0 &&
        proc.Reader()->CreateDatabases(1) == 0 && proc.Reader()->OpenKind(company, 1, &rows, "SHEDN") == 0 &&
        proc.Reader()->MoveNextKind("SHEDN") == 0 && proc.Reader()->MoveNextKind("SHEDN") == 0)
      x = 'y';
    if (write(ready[1], &x, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);  // a child that dies early ends the read at once
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  EXPECT_EQ(x, 'y');
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  close(ready[0]);
  EXPECT_TRUE(WIFSIGNALED(st));
  EXPECT_EQ(Files(), before_);
  // And it reads whole again after.
  ReadEverything();
  EXPECT_EQ(Files(), before_);
}

}  // namespace
