// The distribution's pay slips of 1,000 employees of one month on KF230
// (the generated company under $TMPDIR/wm-bench-t070): each employee's
// slip filled into its own PDF, protected with its own password and
// titled, against the same pages filled into one PDF that is protected and
// split per employee under one password, then the properties of every part:
// - SplitOutput: as the print manager's split output does it (one extract a
//   page, each reading the whole protected file again);
// - SplitOneRead: the whole protected file read once by libqpdf and each
//   page written to its part with the same encryption, each part synced to
//   disk as the tool syncs its files (the least the same files can cost).
// Before timing, both sides write the first employees' pages unprotected
// and their texts must be equal. Bound: 1.3 times (medians) against the
// split output. Run with --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <unistd.h>

#include <cstdio>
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
    ok = SameSlips();
  }
  // The properties both sides give a file.
  static pagesmith::Properties Titled(const std::string& path, const std::string& password) {
    pagesmith::Properties p;
    p.path = path;
    p.password = password;
    p.title = "給与明細書";
    p.author = "bench";
    p.created = p.modified = "2025/04/25 12:00:00";
    p.creator = p.producer = "Wagemont";
    return p;
  }
  // The first `pages` slips in one file, protected under `password`.
  bool Whole(long pages, const std::string& password, std::string* path) {
    std::vector<long> all;
    for (long i = 1; i <= pages; ++i) all.push_back(i);
    StT070OUTPUTREQ whole = req;
    const std::filesystem::path file = out / "whole.pdf";
    whole.strPath = Win(file);
    *path = file.string();
    return proc.WritePagesPdf(all, whole, nullptr) == 0 && pagesmith::Protect(password, *path, *path);
  }
  // The split output: the whole file, then a part a page by the tool's
  // extract, then the parts' properties.
  bool Split(long pages, const std::string& password, std::vector<std::string>* parts) {
    std::string file;
    if (!Whole(pages, password, &file)) return false;
    std::vector<pagesmith::Properties> titled;
    for (long i = 1; i <= pages; ++i) {
      const std::string part = (out / ("s" + std::to_string(i) + ".pdf")).string();
      if (!pagesmith::Extract(file, password, static_cast<int>(i), static_cast<int>(i), part)) return false;
      titled.push_back(Titled(part, password));
      if (parts) parts->push_back(part);
    }
    return static_cast<bool>(pagesmith::SetProperties(titled));
  }
  // The same parts from one read of the whole file.
  bool SplitOneRead(long pages, const std::string& password, std::vector<std::string>* parts) {
    std::string file;
    if (!Whole(pages, password, &file)) return false;
    std::vector<pagesmith::Properties> titled;
    try {
      QPDF in;
      in.setSuppressWarnings(true);
      in.processFile(file.c_str(), password.empty() ? nullptr : password.c_str());
      const std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(in).getAllPages();
      if (static_cast<long>(all.size()) != pages) return false;
      for (long i = 1; i <= pages; ++i) {
        const std::string part = (out / ("o" + std::to_string(i) + ".pdf")).string();
        QPDF one;
        one.setSuppressWarnings(true);
        one.emptyPDF();
        QPDFPageDocumentHelper(one).addPage(all[static_cast<size_t>(i - 1)], false);
        FILE* f = std::fopen(part.c_str(), "wb");
        if (!f) return false;
        QPDFWriter w(one);
        w.setOutputFile(part.c_str(), f, false);
        if (password.empty())
          w.setPreserveEncryption(false);
        else
          w.setR6EncryptionParameters(password.c_str(), password.c_str(), true, true, true, true, true, true,
                                      qpdf_r3p_full, true);
        w.write();
        const bool synced = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
        if (std::fclose(f) != 0 || !synced) return false;
        titled.push_back(Titled(part, password));
        if (parts) parts->push_back(part);
      }
    } catch (const std::exception&) {
      return false;
    }
    return static_cast<bool>(pagesmith::SetProperties(titled));
  }
  static std::string Text(const std::string& pdf) {
    std::string text;
    if (FILE* p = popen(("pdftotext -q '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
      pclose(p);
    }
    return text;
  }
  // Both sides' first pages, unprotected, carry the same text.
  bool SameSlips() {
    const long pages = count < 3 ? count : 3;
    std::vector<std::string> parts, once;
    if (!Split(pages, "", &parts) || !SplitOneRead(pages, "", &once)) return false;
    for (long i = 1; i <= pages; ++i) {
      StT070OUTPUTREQ one = req;
      const std::filesystem::path own = out / ("e" + std::to_string(i) + ".pdf");
      one.strPath = Win(own);
      if (proc.WriteEmployeePdf(i, one) != 0 || proc.SetPdfProperties("bench", one.strPath, "") != 0) return false;
      const std::string a = Text(own.string()), b = Text(parts[static_cast<size_t>(i - 1)]),
                        c = Text(once[static_cast<size_t>(i - 1)]);
      if (a.empty() || a != b || a != c) {
        std::fprintf(stderr, "employee %ld: the two sides' pages differ\n", i);
        return false;
      }
    }
    return true;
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

// The split output: one file of every page, protected, one extract a page
// under the same password, and the properties of every part.
void SplitOutput(benchmark::State& state) {
  SlipsFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state)
    if (!f.Split(f.count, "pw", nullptr)) return state.SkipWithError("the split output failed");
  state.counters["files"] = static_cast<double>(f.count);
}
BENCHMARK(SplitOutput)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// The same parts from one read of the whole protected file.
void SplitOneRead(benchmark::State& state) {
  SlipsFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state)
    if (!f.SplitOneRead(f.count, "pw", nullptr)) return state.SkipWithError("the one-read split failed");
  state.counters["files"] = static_cast<double>(f.count);
}
BENCHMARK(SplitOneRead)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
