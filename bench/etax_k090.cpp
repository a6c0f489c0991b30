// The e-Tax withholding-tax run over three companies of one installation,
// the first with 5,000 employees and the other two with 40 (a year of pay
// and bonuses each, made once under $TMPDIR/wm-bench-etaxk090), all under
// the special payment dates for the first half of 2025, against the
// payment slip's half-year tallies of the same three companies alone (each
// made current in turn, its salaries, bonuses, shortage and excess).
// The run shows the shared progress dialog, whose own fixed waits (0.5 s
// as its mode is set, 0.3 s as it ends) belong to that dialog's behaviour,
// not to the writer. A third side measures that dialog alone, the same
// calls in the same order with nothing written, and the aim is on what the
// writer adds: (run - dialog alone) / tallies at most 1.2 (medians, the
// three sides interleaved). The whole run against the tallies is printed
// beside it. Own main: `bench_etax_k090 [repetitions]` prints the medians
// and the ratios and exits 2 when the aim is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClK010Access.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "filing_dialog.h"
#include "bench_company.h"
#include "bench_run.h"
#include "../reports/k090/ClK090Access.h"
#include "../reports/k090/ClK090Proc.h"
#include "win/paths.h"
#include "wlib/convymd.h"

namespace {

constexpr long kEtaxBTally = 202506;

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

// Two more companies beside the generated one, each filled by the
// generator; their filing data, the first's too (special payment dates).
void EtaxBCompanies() {
  ClInitiator* init = ClInitiator::Instance();
  const long start = 1;
  long count = Check(init->GetCompanyCount(), "GetCompanyCount");
  for (long k = count; k < 3; ++k) {
    long n = 0;
    Check(init->CreateCompany(k == 1 ? "二番工業" : "三番物産", 202501, 25, &n), "CreateCompany");
    wmgen::Settings s = BenchSettings(40, 202501, 202512, wmgen::kPay | wmgen::kBonus);
    s.companyName = k == 1 ? "二番工業" : "三番物産";
    std::string error;
    if (wmgen::MakeCompany(_CDataMgr::Instance()->GetSysSrvDBObject()->GetDB(), s, nullptr, &error) != 0) {
      std::fprintf(stderr, "MakeCompany: %s\n", error.c_str());
      std::exit(1);
    }
  }
  for (long n = 1; n <= 3; ++n) {
    Check(ClK090Proc::OpenSrvDB(n), "OpenSrvDB");
    ClK090Access access;
    char id[17];
    std::snprintf(id, sizeof id, "%016ld", 1234567890123400 + n);
    Check(access.UpdateComptInfo(n == 1 ? "株式会社若芽商事" : n == 2 ? "二番工業" : "三番物産", "東京都港区芝１－１", "",
                                 id, "芝", "", "01105", 1),
          "UpdateComptInfo");
  }
  Check(ClK090Proc::OpenSrvDB(start), "OpenSrvDB");
}

// The files of one run, written and then removed.
double EtaxBRun(ClK090Proc& proc, const std::string& folder, size_t* files) {
  const double t0 = Now();
  for (long i = 0; i < proc.GetRowCount(); ++i) proc.GetRowDispData(i)->EtaxOutput = 1;
  if (proc.MakeETaxFile(0, folder.c_str(), static_cast<int>(proc.GetRowCount())) != 1) {
    std::fprintf(stderr, "MakeETaxFile failed\n");
    std::exit(1);
  }
  const double t = Now() - t0;
  *files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath(folder))) {
    ++*files;
    std::filesystem::remove(e.path());
  }
  return t;
}

// The progress dialog as the run shows it for every company.
double EtaxBDialogAlone(long companies) {
  const double t0 = Now();
  benchrun::FilingDialogAlone("識別番号: 1234-5678-9012-3401\n\n会社名: 株式会社若芽商事", companies);
  return Now() - t0;
}

// The same half years tallied company by company; the total tax.
double EtaxBTallies(ClK090Proc& proc, int64_t* tax) {
  const double t0 = Now();
  *tax = 0;
  for (long i = 0; i < proc.GetRowCount(); ++i) {
    Check(ClK090Proc::OpenSrvDB(proc.GetSrvDBNo(i)), "OpenSrvDB");
    long now = 0, first = 0, from = 0, to = 0;
    Check(ClGyomuMgr::Instance()->GetNowYM(&now, &first), "GetNowYM");
    ClK090Proc::GetHalfYear(std::min(kEtaxBTally, now), &from, &to);
    CConvYmd conv;
    ClK010Access tally;
    tally.SetConvYmd(&conv);
    StK010COND cond{};
    cond.Kind = 1, cond.Start = static_cast<int32_t>(from), cond.End = static_cast<int32_t>(to);
    StK010BUMON bumon{};
    StK010ROW rows[4] = {};
    Check(tally.KyuyoData(&cond, &bumon, &rows[0]), "KyuyoData");
    Check(tally.SyouyoData(&cond, &bumon, &rows[1]), "SyouyoData");
    Check(tally.KabusokuData(1, &cond, &bumon, &rows[2]), "KabusokuData");
    Check(tally.KabusokuData(2, &cond, &bumon, &rows[3]), "KabusokuData");
    for (const StK010ROW& r : rows) *tax += r.Tax / 10000;
  }
  Check(ClK090Proc::OpenSrvDB(proc.GetCurSrvDBNo()), "OpenSrvDB");
  return Now() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  BenchCompany company("wm-bench-etaxk090", BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus));
  EtaxBCompanies();
  ClK090Proc proc;
  Check(proc.Init(), "Init");
  Check(proc.LoadCompanies(), "LoadCompanies");
  for (long i = 0; i < proc.GetRowCount(); ++i) proc.GetKyuyoTukiInfo(i)->TallyYM = kEtaxBTally;
  const std::string folder = "C:\\Temp\\wm-bench-etaxk090\\";
  std::filesystem::create_directories(wp::ToHostPath(folder));
  std::vector<double> run, tallies, dialog;
  size_t files = 0;
  int64_t tax = 0;
  for (int r = 0; r < reps; ++r) {
    run.push_back(EtaxBRun(proc, folder, &files));
    tallies.push_back(EtaxBTallies(proc, &tax));
    dialog.push_back(EtaxBDialogAlone(proc.GetRowCount()));
  }
  const double mr = Median(run), mt = Median(tallies), md = Median(dialog), ratio = (mr - md) / mt;
  std::printf("companies %ld, files a run %zu, half-year tax %lld yen; medians of %d, interleaved\n",
              proc.GetRowCount(), files, static_cast<long long>(tax), reps);
  std::printf("run %.1f ms, progress dialog alone %.1f ms, tallies alone %.1f ms\n", mr * 1e3, md * 1e3, mt * 1e3);
  std::printf("writer (run - dialog) / tallies: %.2f (aim <= 1.2); whole run / tallies: %.2f\n", ratio, mr / mt);
  return files == 3 && ratio <= 1.2 ? 0 : 2;
}
