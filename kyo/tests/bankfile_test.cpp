// The transfer file: record layout and sizes read back by the independent
// checker, the refusals and a failed write that leave no file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "bank_fixture.h"
#include "zengin_check.h"

namespace {

using banktest::BankDb;
using banktest::Transfer;

class BankFile : public BankDb {
 protected:
  StBPAYFDDATA Options(ClBankPayProc& p, const char* file = "furi.txt") {
    StBPAYFDDATA fd{};
    fd.FurikomiYMD = 20240425;
    fd.Moto = Moto(p);
    std::snprintf(fd.FileName, sizeof fd.FileName, "%s", Doc(file).c_str());
    return fd;
  }
  std::string Host(const StBPAYFDDATA& fd) { return wp::ToHostPath(fd.FileName); }
  // Writes and reads back; every fixed file goes through the checker.
  std::string Write(ClBankPayProc& p, StBPAYFDDATA fd, long kind = 0, long* missing = nullptr) {
    long miss = 0;
    EXPECT_EQ(p.WriteFBData(&fd, nullptr, &miss, kind), 0) << kyotest::Dtl();
    if (missing) *missing = miss;
    std::string s = banktest::ReadFile(Host(fd));
    if (!fd.Comma) EXPECT_EQ(zengincheck::Check(s), "");
    return s;
  }
  void ThreeTransfers() {
    Transfer a, b, c;
    a.shain = 1, b.shain = 2, c.shain = 3;
    b.kin = 200000, c.kin = 100000;
    b.sakiShiten = 20, c.sakiBank = 7, c.sakiShiten = 1;
    a.kana = "ｷﾖｳｺ ﾕｳｮ";  // small kana
    Add(a), Add(b), Add(c);
  }
  std::vector<std::string> Records(const std::string& s) {
    std::vector<std::string> r;
    for (size_t i = 0; i + 120 <= s.size(); i += 120) r.push_back(s.substr(i, 120));
    return r;
  }
};

TEST_F(BankFile, FixedRecordsAndSizes) {
  ThreeTransfers();
  ClBankPayProc p;
  Load(p);
  StBPAYFDDATA fd = Options(p);
  std::string s = Write(p, fd, 0);
  ASSERT_EQ(s.size(), 720u);
  auto r = Records(s);
  EXPECT_EQ(r[0].substr(0, 14), "1110" "0000000123");
  EXPECT_EQ(r[0].substr(54, 4), "0425");
  EXPECT_EQ(r[0].substr(58, 4), "0001");
  EXPECT_EQ(r[0].substr(62, 15), "ﾐｽﾞﾅﾐ          ");
  EXPECT_EQ(r[1].substr(80, 10), "0000150000");
  EXPECT_EQ(r[1].substr(50, 9), "ｷﾖｳｺ ﾕｳﾖ ");  // small kana enlarged
  EXPECT_EQ(r[3].substr(5, 15), "ABCDEFGHIJKLMNO");           // 20 characters cut to 15
  EXPECT_EQ(r[4].substr(0, 19), "8000003000000450000");
  EXPECT_EQ(r[5], "9" + std::string(119, ' '));

  fd.CrLf = 1, fd.Eof = 1;
  s = Write(p, fd, 1);
  ASSERT_EQ(s.size(), 733u);
  EXPECT_EQ(s.substr(1, 2), "12");
  EXPECT_EQ(s.substr(120, 2), "\r\n");
  EXPECT_EQ(s.back(), '\x1a');

  fd.Comma = 1, fd.Eof = 0, fd.CrLf = 0;
  s = Write(p, fd, 1);
  EXPECT_EQ(s.size(), 133u + 3 * 125 + 133 + 133);
  EXPECT_EQ(zengincheck::CheckComma(s, 3), "");
  EXPECT_EQ(s.substr(0, 17), "1,21,0,0000000123");
  fd.CrLf = 1;
  s = Write(p, fd, 0);
  EXPECT_EQ(s.size(), 774u + 6 * 2);
  EXPECT_EQ(zengincheck::CheckComma(s, 3), "");
}

TEST_F(BankFile, MissingBranchNameIsSpacesAndFlagged) {
  Transfer t;
  t.sakiBank = 9, t.sakiShiten = 3;  // a bank without branches
  Add(t);
  ClBankPayProc p;
  Load(p);
  long missing = 0;
  std::string s = Write(p, Options(p), 0, &missing);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(s.substr(120 + 5, 15), "ｼﾃﾝﾅｼ          ");
  EXPECT_EQ(s.substr(120 + 23, 15), std::string(15, ' '));
  // The message's detail names the transfer whose name is missing.
  const std::string& named = p.UnconvertedNames();
  EXPECT_NE(named.find("社員コード 1 山田太郎"), std::string::npos) << wpcom::Cp932ToUtf8(named);
  EXPECT_NE(named.find("振込先支店名"), std::string::npos) << wpcom::Cp932ToUtf8(named);
  EXPECT_NE(named.find("銀行コード 0009 支店コード 003"), std::string::npos) << wpcom::Cp932ToUtf8(named);
}

// A transfer of 0 yen is no data record, whether the list shows it or not:
// the trailer counts and totals the records the file holds.
TEST_F(BankFile, AZeroYenTransferIsNoRecord) {
  ThreeTransfers();
  conn_[1]->Execute("UPDATE TFURI SET Kin1 = 0 WHERE ShainCode = 2");
  ClBankPayProc p;
  Load(p);
  std::string s = Write(p, Options(p), 0);
  ASSERT_EQ(s.size(), 600u) << "header, two data records, trailer, end";
  auto r = Records(s);
  EXPECT_EQ(r[1].substr(80, 10), "0000150000");
  EXPECT_EQ(r[1].substr(91, 10), "0000000001");
  EXPECT_EQ(r[2].substr(80, 10), "0000100000");
  EXPECT_EQ(r[2].substr(91, 10), "0000000003");
  EXPECT_EQ(r[3].substr(0, 19), "8000002000000250000");
  s = Write(p, [&] {
    StBPAYFDDATA fd = Options(p);
    fd.Comma = 1;
    return fd;
  }());
  EXPECT_EQ(zengincheck::CheckComma(s, 2), "");
}

// Rows of two paying accounts in any order give the file of the sorted rows:
// no transfer ends up in a group the file never writes.
TEST_F(BankFile, ShuffledRowsGiveTheSortedFile) {
  std::vector<Transfer> rows;
  for (int i = 1; i <= 6; ++i) {
    Transfer t;
    t.shain = i, t.kin = 1000 * i;
    if (i % 2 == 0) t.motoShiten = 200;
    rows.push_back(t);
  }
  for (const Transfer& t : rows)
    if (t.motoShiten == 100) Add(t);
  for (const Transfer& t : rows)
    if (t.motoShiten == 200) Add(t);
  ClBankPayProc sorted;
  Load(sorted);
  std::string want = Write(sorted, Options(sorted, "a.txt"));
  conn_[1]->Execute("DELETE FROM TFURI");
  for (int i : {2, 1, 4, 3, 6, 5}) Add(rows[i - 1]);
  ClBankPayProc shuffled;
  Load(shuffled);
  EXPECT_EQ(shuffled.GetDataCnt(0), 2);
  EXPECT_EQ(Write(shuffled, Options(shuffled, "b.txt")), want);
  EXPECT_EQ(want.size(), 120u * 6);
}

// The bank list a run read is kept while the company is open: a second
// run writes the same file byte for byte; the master's change notice, and
// the company opened anew, make the next run read the names again.
TEST_F(BankFile, TheKeptBankListWritesTheSameFileUntilTheMastersNotice) {
  ThreeTransfers();
  std::string first;
  {
    ClBankPayProc p;
    Load(p);
    first = Write(p, Options(p, "a.txt"));
  }
  ASSERT_EQ(first.substr(120 + 23, 15), "ﾁﾕｳｵｳ          ");
  auto run = [&](const char* file) {
    ClBankPayProc p;
    Load(p);
    return Write(p, Options(p, file));
  };
  EXPECT_EQ(run("b.txt"), first);
  // Written behind the manager's back: the kept names stay (a writer of the
  // master gives the notice).
  conn_[1]->Execute("UPDATE SITNT SET SITNT_BranchNameKana = 'ﾐﾅﾐ' WHERE SITNT_BankCode = 5 AND SITNT_ShitenCode = 10");
  EXPECT_EQ(run("c.txt"), first);
  ClGyomuMgr::Instance()->BankMasterChanged();
  std::string renamed = run("d.txt");
  EXPECT_EQ(renamed.substr(120 + 23, 15), "ﾐﾅﾐ            ");
  EXPECT_EQ(renamed.substr(0, 120 + 23) + renamed.substr(120 + 38), first.substr(0, 120 + 23) + first.substr(120 + 38));
  conn_[1]->Execute("UPDATE SITNT SET SITNT_BranchNameKana = 'ﾁﾕｳｵｳ' WHERE SITNT_BankCode = 5 AND SITNT_ShitenCode = 10");
  EXPECT_EQ(run("e.txt"), renamed);
  char name[81] = {};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetCompName(name), 0);
  ClGyomuMgr::Instance()->SetCompany(ClGyomuMgr::Instance()->GetCompNo(), name);
  EXPECT_EQ(run("f.txt"), first);
}

TEST_F(BankFile, AccountWithoutTransfersWritesNothing) {
  Add(Transfer{});
  ClBankPayProc p;
  Load(p);
  StBPAYFDDATA fd = Options(p);
  fd.Moto.KozaNo = 7777777;
  EXPECT_EQ(p.WriteFBData(&fd, nullptr, nullptr, 0), -1);
  EXPECT_FALSE(std::filesystem::exists(Host(fd)));
}

struct BadCase {
  const char* what;
  bool employee;
  void (*edit)(Transfer&, StBPAYFDDATA&);
};

// Each value the records cannot hold is refused before anything is written,
// naming the employee and the field.
// The characters the public set allows beyond kana and digits go into the
// fixed file as they are, and the checker of the public layout passes it;
// the file is the owner's alone under any umask.
TEST_F(BankFile, SetCharactersAreWrittenAndTheFileIsTheOwnersAlone) {
  Transfer t;
  t.shain = 1;
  t.kana = "ｦｶﾞﾀ,ｲﾁﾛｳ\\";
  t.clientKana = "ｶ)ｦﾀﾞ,ｼﾖｳｼﾞ";
  Add(t);
  for (mode_t mask : {mode_t(022), mode_t(0)}) {
    SCOPED_TRACE(mask);
    ClBankPayProc p;
    Load(p);
    const StBPAYFDDATA fd = Options(p);
    const mode_t old = ::umask(mask);
    const std::string s = Write(p, fd);
    ::umask(old);
    const auto r = Records(s);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0].substr(14, 11), "ｶ)ｦﾀﾞ,ｼﾖｳｼﾞ");
    EXPECT_EQ(r[1].substr(50, 10), "ｦｶﾞﾀ,ｲﾁﾛｳ\\");
    struct stat st {};
    ASSERT_EQ(::stat(Host(fd).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove(Host(fd));
  }
}

TEST_F(BankFile, RefusalsLeaveNoFile) {
  const BadCase cases[] = {
      {"振込金額", true, [](Transfer& t, StBPAYFDDATA&) { t.kin = -1; }},
      {"振込口座の指定", true, [](Transfer& t, StBPAYFDDATA&) { t.sel = 4; }},
      {"振込先口座番号", true, [](Transfer& t, StBPAYFDDATA&) { t.sakiKoza = 12345678; }},
      {"振込先銀行コード", true, [](Transfer& t, StBPAYFDDATA&) { t.sakiBank = 10000; }},
      {"振込先支店コード", true, [](Transfer& t, StBPAYFDDATA&) { t.sakiShiten = 1000; }},
      {"受取人名（カナ）", true, [](Transfer& t, StBPAYFDDATA&) { t.kana = "ﾔﾏﾀﾞ太郎"; }},
      {"受取人名（カナ）", true, [](Transfer& t, StBPAYFDDATA&) { t.kana = "yamada"; }},
      // A comma would end the field of the comma variant.
      {"振込依頼人名（カナ）", true, [](Transfer& t, StBPAYFDDATA& f) { t.clientKana = "ｶ,ﾃｽﾄ", f.Comma = 1; }},
      {"委託者コード", false, [](Transfer&, StBPAYFDDATA& f) { std::snprintf(f.Moto.ClientCode, 11, "12A"); }},
      {"委託者コード", false, [](Transfer&, StBPAYFDDATA& f) { f.Moto.ClientCode[0] = 0; }},
      {"銀行名（カナ）", false, [](Transfer&, StBPAYFDDATA& f) { std::snprintf(f.Moto.BankKana, 31, "ﾐｽﾞﾅﾐ銀"); }},
      {"振込指定日", false, [](Transfer&, StBPAYFDDATA& f) { f.FurikomiYMD = 20240230; }},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(wpcom::Cp932ToUtf8(c.what));
    conn_[1]->Execute("DELETE FROM TFURI");
    Transfer good, bad;
    good.shain = 1, bad.shain = 42;
    StBPAYFDDATA unused{};
    c.edit(bad, unused);
    Add(bad), Add(good);
    ClBankPayProc p;
    Load(p);
    StBPAYFDDATA fd = Options(p);
    c.edit(bad, fd);
    ClMsgMgr::Instance()->SetDtlMsg("");
    EXPECT_EQ(p.WriteFBData(&fd, nullptr, nullptr, 0), -15305);
    std::string d = kyotest::Dtl();
    EXPECT_NE(d.find(c.what), std::string::npos) << wpcom::Cp932ToUtf8(d);
    if (c.employee) EXPECT_NE(d.find("000042"), std::string::npos) << wpcom::Cp932ToUtf8(d);
    EXPECT_FALSE(std::filesystem::exists(Host(fd)));
  }
}

// A write that fails (the file-size limit of the process) is reported and
// leaves neither the target nor the temporary file; an existing target
// stays as it was.
TEST_F(BankFile, FailedWriteLeavesNoFile) {
  AddMany(5);
  ClBankPayProc p;
  Load(p);
  StBPAYFDDATA fd = Options(p);
  const std::string host = Host(fd);
  const auto dir = std::filesystem::path(host).parent_path();
  std::filesystem::create_directories(dir);
  auto files = [&] {
    return std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  };
  const auto before = files();
  struct sigaction ign {}, old{};
  ign.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ign, &old);
  rlimit lim{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  lim = saved;
  lim.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &lim);
  long r = p.WriteFBData(&fd, nullptr, nullptr, 0);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(r, -15306);
  EXPECT_FALSE(std::filesystem::exists(host));
  EXPECT_EQ(files(), before);

  fd.FileName[0] = 0;
  EXPECT_EQ(p.WriteFBData(&fd, nullptr, nullptr, 0), -10015);
  std::snprintf(fd.FileName, sizeof fd.FileName, "%s", Doc("nofolder\\x.txt").c_str());
  EXPECT_EQ(p.WriteFBData(&fd, nullptr, nullptr, 0), -10015);
}

}  // namespace
