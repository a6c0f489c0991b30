// The distribution's pay slips of 1,000 employees of one month on KF230
// (the generated company under $TMPDIR/wm-bench-t070): each employee's
// slip filled into its own PDF, protected with its own password and
// titled, against the same pages filled into one PDF that is protected and
// split per employee under one password (the print manager's split output:
// the whole file, then one extract a page). Bound: 1.3 times (medians).
// Run with --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "Pagesmith.h"
#include "bench_company.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {

constexpr int kEmployees = 1000;

struct SlipsFixture {
  BenchCompany company{"wm-bench-t070", BenchSettings(kEmployees, 202504, 202504, wmgen::kPay)};
  std::filesystem::path out;
  ClT070Proc proc;
  StPBPRNSTATE st;
  std::vector<BYTE> chosen;
  StT070OUTPUTREQ req;
  long count = 0;
  bool ok = false;

  SlipsFixture() {
    out = std::filesystem::temp_directory_path() / "wm-bench-t070-out";
    std::filesystem::create_directories(out);
    if (ClPrnMgr::InstallReportFiles() != 0) return;
    const auto heads = company.Rows<StPHEDINFO>("PHED", "PHEDT_ShainID");
    if (heads.empty()) return;
    const long group = heads.front().GroupID;
    company.db->Execute("DELETE FROM MLAYT");
    const std::string sql =
        "INSERT INTO MLAYT (MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, MLAYT_Kintai1, MLAYT_Kintai2, "
        "MLAYT_Shikyu1, MLAYT_Shikyu2, MLAYT_Shikyu3, MLAYT_Shikyu4, MLAYT_Kojo1, MLAYT_Kojo2, MLAYT_Kojo3, "
        "MLAYT_Kojo4, MLAYT_Kojo5, MLAYT_Kojo6) VALUES (1, " +
        std::to_string(group) +
        ", 'KF230', '11001', '11002', '12001', '12101', '12102', 'SUM_S3', '13001', '13003', '13005', '13006', "
        "'13101', 'SUM_K3')";
    if (company.db->Execute(sql.c_str()) != S_OK) return;
    ClGyomuMgr::Instance()->SetPayYMD(group, 202504, 20250425);
    if (proc.Init(ClT070Proc::kPay) != 0 || proc.LoadSlipLayouts(ClT070Proc::kPay) != 0) return;
    HGLOBAL h1 = nullptr, h2 = nullptr;
    long n2 = 0;
    if (proc.ReadPrintOrderLists(ClT070Proc::kPay, &h1, &count, &h2, &n2) != 0 || count <= 0) return;
    chosen.assign(static_cast<size_t>(count), 1);
    st.strTitle = "給与明細書";
    st.nCountA = static_cast<int32_t>(count);
    st.hListA = h1;
    st.pFlagA = chosen.data();
    if (proc.SaveFormIndex(2) != 0 || proc.ReadFormSettings() != 2) return;
    req.shoshiki = proc.GetShoshiki();
    req.slip = st;
    req.lGroup = group;
    ok = true;
  }
  static CString Win(const std::filesystem::path& p) {
    std::string s = "Z:" + p.string();
    for (char& c : s)
      if (c == '/') c = '\\';
    return s.c_str();
  }
};

SlipsFixture& Fixture() {
  static SlipsFixture f;
  return f;
}

// The distribution: a file a page, protected and titled each.
void EmployeeFiles(benchmark::State& state) {
  SlipsFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state) {
    for (long i = 1; i <= f.count; ++i) {
      StT070OUTPUTREQ one = f.req;
      one.strPath = SlipsFixture::Win(f.out / ("e" + std::to_string(i) + ".pdf"));
      if (f.proc.WriteEmployeePdf(i, one) != 0 ||
          f.proc.SetPdfProperties("bench", one.strPath, ("pw" + std::to_string(i)).c_str()) != 0)
        return state.SkipWithError("an employee's file failed");
    }
  }
  state.counters["files"] = static_cast<double>(f.count);
}
BENCHMARK(EmployeeFiles)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// The split output: one file of every page, protected, then one extract
// a page under the same password.
void SplitOutput(benchmark::State& state) {
  SlipsFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  std::vector<long> all;
  for (long i = 1; i <= f.count; ++i) all.push_back(i);
  for (auto _ : state) {
    StT070OUTPUTREQ whole = f.req;
    const std::filesystem::path file = f.out / "whole.pdf";
    whole.strPath = SlipsFixture::Win(file);
    if (f.proc.WritePagesPdf(all, whole, nullptr) != 0) return state.SkipWithError("the whole file failed");
    if (!pagesmith::Protect("pw", file.string(), file.string())) return state.SkipWithError("protection failed");
    for (long i = 1; i <= f.count; ++i) {
      const std::string part = (f.out / ("s" + std::to_string(i) + ".pdf")).string();
      if (!pagesmith::Extract(file.string(), "pw", static_cast<int>(i), static_cast<int>(i), part))
        return state.SkipWithError("a split failed");
    }
  }
  state.counters["files"] = static_cast<double>(f.count);
}
BENCHMARK(SplitOutput)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
