// Payslips of one month from the past payroll ledger's print for 5,000
// employees on KF210 (the generated company under $TMPDIR/wm-bench-t050print;
// the year-to-date rows switched off):
// - FillPages against ReadsAlone: the ledger's target list, then every
//   page's reads and slip fill by the fill object the ledger's print sets up
//   (its page handed to no form engine; the month's rows read a run of 500
//   of the order at a time), against the same block reads of every
//   employee alone. Bound: 1.5 (medians).
// - PdfJob against PreparedPdf: the print manager's PDF job asking the
//   ledger's processing object for every page, as the window's owner
//   messages do, against the same job writing 5,000 pages made beforehand
//   from the employees' names and amounts on the same form with the same
//   cells. Bound: 1.3 (medians).
// Run with WAGEMONT_TEST=1 and --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClCmnSupply.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "gdi/afxgdi.h"
#include "plib/cmncheck.h"
#include "print/PrnMgr.h"
#include "common/ClT050Proc.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "win/wndtest.h"

namespace {

constexpr int kStaff = 5000;
constexpr long kYM = 202504;
constexpr long kPayDay = 20250425;

CWinApp& T050PrnApp() {
  static CWinApp app("T050PrintBench");
  return app;
}

// The fill object with its page kept by nobody: what filling costs.
class T050BenchFill : public ClT070Proc {
 public:
  long pages = 0;
  void SetFormData(const StFORMINFO& page) override { pages += page.nObjCount > 0; }
};

CString T050BenchYen(int64_t cy) {
  char t[32];
  const long long yen = static_cast<long long>(cy / 10000);
  std::snprintf(t, sizeof t, "%lld", yen);
  std::string s = t, out;
  const size_t lead = s[0] == '-' ? 1 : 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > lead && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out.c_str();
}

struct T050PrintFixture {
  BenchCompany company{"wm-bench-t050print", BenchSettings(kStaff, kYM, kYM, wmgen::kPay)};
  ClT050Proc ledger;
  T050BenchFill fill;
  ClSlipDataAccess reads;
  StPBPRNSTATE st;
  std::vector<BYTE> chosen;
  std::vector<StSLIPSTAFFIDX> staff;
  std::vector<ClSupplyPage> prepared;
  std::filesystem::path out;
  long count = 0;
  bool ok = false;

  T050PrintFixture() {
    out = std::filesystem::temp_directory_path() / ("wm-bench-t050print-out-" + std::to_string(getpid()));
    std::filesystem::create_directories(out);
    static std::string made;
    made = out.string();
    std::atexit([] { std::filesystem::remove_all(made); });
    T050PrnApp();
    wp::InitDrawing();
    wp::InitControls();
    if (ClPrnMgr::InstallReportFiles() != 0) return;
    company.db->Execute("DELETE FROM MLAYT");
    std::map<long, bool> groups;
    for (const StPHEDINFO& h : company.Rows<StPHEDINFO>("PHED", "PHEDT_ShainID"))
      if (h.PayYM == kYM) groups[h.GroupID] = true;
    for (const auto& [group, _] : groups) {
      std::string sql =
          "INSERT INTO MLAYT (MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, MLAYT_Kintai1, MLAYT_Kintai2, "
          "MLAYT_Shikyu1, MLAYT_Shikyu2, MLAYT_Shikyu3, MLAYT_Kojo1, MLAYT_Kojo2, MLAYT_Kojo3, MLAYT_Kojo4, "
          "MLAYT_Kojo5) VALUES (1, " +
          std::to_string(group) +
          ", 'KF210', '11001', '11002', '12001', '12101', '12102', '13001', '13003', '13005', '13006', '13101')";
      if (company.db->Execute(sql.c_str()) != S_OK) return;
      ClGyomuMgr::Instance()->SetPayYMD(group, kYM, kPayDay);
    }
    if (ledger.Init() != 0) return;
    int listed = 0;
    if (ledger.ReadShainList(0, &listed) != 0 || listed < kStaff) return;
    if (!TargetList()) return;
    chosen.assign(static_cast<size_t>(count), 1);
    st.strTitle = "給与明細書";
    st.nCountA = static_cast<int32_t>(count);
    st.pFlagA = chosen.data();
    st.nSelCount = static_cast<int32_t>(count);
    st.nRuikeiPrintYN = 1;
    wp::PartsToDate(2025, 4, 25, 0, 0, 0, &st.dSikyuYMD);
    const auto* rows = static_cast<const StSLIPSTAFFIDX*>(GlobalLock(st.hListA));
    staff.assign(rows, rows + count);
    GlobalUnlock(st.hListA);
    if (fill.InitSlipFill() != 0) return;
    fill.SetLedgerReductionSlots(1);
    fill.KeepPrintReads(1);
    Prepare();
    ok = static_cast<long>(prepared.size()) == count && Fill() == count;
  }

  // The ledger's target list of the month (the print's list A).
  bool TargetList() {
    HGLOBAL a = nullptr, b = nullptr;
    long na = 0, nb = 0;
    if (ledger.GetPrintStaffList(kYM, &a, &na, &b, &nb) != 0 || na < kStaff) return false;
    st.hListA = a, st.hListB = b, st.nCountB = static_cast<int32_t>(nb);
    count = na;
    return true;
  }

  // Every page filled as the ledger's print fills it; the pages made.
  long Fill() {
    if (!TargetList()) return -1;
    st.nCountA = static_cast<int32_t>(count);
    fill.pages = 0;
    fill.ForgetPrintReads();  // as each print of the ledger starts
    long group = -1;
    for (long p = 1; p <= count; ++p) {
      const long g = staff[static_cast<size_t>(p - 1)].GroupID;
      if (g != group) {
        fill.SetPayGroup(g);
        if (fill.LoadSlipLayouts(ClT070Proc::kPay) != 0) return -1;
        group = g;
      }
      fill.SetPayPeriod(kYM, st.dSikyuYMD);
      fill.FillSlipFields(p, 1, st, ClT070Proc::kPay);
    }
    return fill.pages;
  }

  // The same block reads of every employee.
  bool ReadAll() {
    for (const StSLIPSTAFFIDX& s : staff) {
      HGLOBAL h[6] = {};
      long n[6] = {};
      long r = reads.ReadS020PhedInfo(&h[0], s.ShainID, kYM, &n[0]);
      if (!r) r = reads.ReadS020PkinInfo(&h[1], s.ShainID, kYM, &n[1]);
      if (!r) r = reads.ReadS020PShikyuInfo(&h[2], s.ShainID, kYM, &n[2]);
      if (!r) r = reads.ReadS020PKoujyoInfo(&h[3], s.ShainID, kYM, &n[3]);
      if (!r) r = reads.ReadS020PbnkInfo(&h[4], s.ShainID, kYM, &n[4]);
      if (!r) r = reads.ReadS020StanInfo(&h[5], s.ShainID, &n[5]);
      StSHEDINFO e{};
      long found = 0;
      if (!r) r = ClGyomuMgr::Instance()->GetShedInfo(&e, s.ShainID, &found);
      char dept[64] = {};
      if (r >= 0) ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, dept);
      for (HGLOBAL x : h)
        if (x) GlobalFree(x);
      if (r < 0) return false;
    }
    return true;
  }

  // The pages of the PDF baseline: each employee's name, code and month
  // amounts in the layout's cells, on the print's two copies.
  void Prepare() {
    std::map<long, StPHEDINFO> heads;
    for (const StPHEDINFO& h : company.Rows<StPHEDINFO>("PHED", "PHEDT_ShainID"))
      if (h.PayYM == kYM) heads[h.ShainID] = h;
    prepared.clear();
    prepared.reserve(staff.size());
    for (const StSLIPSTAFFIDX& s : staff) {
      const StPHEDINFO& h = heads[s.ShainID];
      StCMNPRINTFIELD cmn{};
      cmn.strTitle = "令和 7年 4月分給与";
      cmn.nTitleSize = 13;
      cmn.strCompany = "株式会社ベンチ";
      cmn.strBumon = "営業部";
      char code[16];
      std::snprintf(code, sizeof code, "%d", s.ShainID);
      cmn.strCode = code;
      cmn.nYakuKind = 0;
      cmn.strName = CString(std::string(s.Name, strnlen(s.Name, sizeof s.Name)).c_str());
      cmn.nNameSize = static_cast<int32_t>(ClCmnPrint::GetPrnNameFontSize(0, cmn.strName, st.nNameSize));
      cmn.strNengo = "令和", cmn.strYear = " 7", cmn.strMonth = " 4", cmn.strDay = "25";
      cmn.nKodomoMode = 1;
      StKF210PRINTFIELD rec{};
      char days[2][16];
      std::snprintf(days[0], sizeof days[0], "%d.%02d", h.WorkdayCount / 100, h.WorkdayCount % 100);
      std::snprintf(days[1], sizeof days[1], "%d.%02d", h.AbsencedayCount / 100, h.AbsencedayCount % 100);
      rec.Kintai[0] = {"出勤日数", days[0]};
      rec.Kintai[1] = {"欠勤日数", days[1]};
      rec.Shikyu[0] = {"基本給", T050BenchYen(h.BasepayKin)};
      rec.Shikyu[1] = {"残業手当", T050BenchYen(h.OverworkTotal)};
      rec.Shikyu[2] = {"通勤手当", T050BenchYen(h.TsukinhiKinTaxFree)};
      rec.Kojo[0] = {"健康保険", T050BenchYen(h.KenpoKinShain)};
      rec.Kojo[1] = {"厚生年金", T050BenchYen(h.KoseiKinShain)};
      rec.Kojo[2] = {"雇用保険", T050BenchYen(h.KoyoKinShain)};
      rec.Kojo[3] = {"所得税", T050BenchYen(h.IncomeTaxJisitu)};
      rec.Kojo[4] = {"住民税", T050BenchYen(h.ResidentTax)};
      rec.strShikyuTotal = T050BenchYen(h.ShikyuKinTotal);
      rec.strKojoTotal = T050BenchYen(h.KojoTotalKin);
      rec.strSashihiki = T050BenchYen(h.JitsuShikyuKin);
      rec.Sonota2[0] = {"銀行振込１", T050BenchYen(h.JitsuShikyuKin)};
      rec.strSonota2Total = T050BenchYen(h.JitsuShikyuKin);
      ClSupplyPage page;
      ClCmnKF210Supply::MakePage(cmn, rec, page);
      prepared.push_back(std::move(page));
    }
  }
};

T050PrintFixture& T050Fixture() {
  static T050PrintFixture* f = new T050PrintFixture;  // the window system goes before statics would
  return *f;
}

// The print dialog answered: PDF to the bench's folder, the file kept.
std::string g_t050Pdf;
int T050BenchAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_t050Pdf.c_str());
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}
int T050BenchBox(HWND, LPCSTR, LPCSTR, UINT type, void*) { return WmDefaultMessageBoxButton(type); }

// The owner of the job: the page count and each page, as the ledger
// window answers the print manager, or from the prepared pages.
class T050BenchOwner : public CWnd {
 public:
  bool usePrepared = false;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    ClPrnMgr* m = ClPrnMgr::Instance();
    T050PrintFixture& f = T050Fixture();
    if (msg == 1124) {
      m->SetShoshikiFlag(0xFFFFF3FAul);
      return 0;
    }
    if (msg == 1125) {
      m->SetMaxPage(f.count);
      return 0;
    }
    if (msg == 1126) {
      const long page = static_cast<long>(w);
      if (usePrepared) f.prepared[static_cast<size_t>(page - 1)].Send(ClCmnKF210Supply::kMaxObjects);
      else f.ledger.PrintPaySlip(page, static_cast<long>(l), kYM, f.st);
      return 0;
    }
    if (msg == 1127) return 0;
    return CWnd::WindowProc(msg, w, l);
  }
};

T050BenchOwner& T050Owner() {
  static T050BenchOwner* o = [] {
    auto* w = new T050BenchOwner;
    w->CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    return w;
  }();
  return *o;
}

bool T050RunJob(bool prepared, long* pages) {
  T050PrintFixture& f = T050Fixture();
  T050BenchOwner& owner = T050Owner();
  owner.usePrepared = prepared;
  const std::filesystem::path file = f.out / (prepared ? "prepared.pdf" : "ledger.pdf");
  std::filesystem::remove(file);
  g_t050Pdf = "Z:" + file.string();
  for (char& c : g_t050Pdf)
    if (c == '/') c = '\\';
  ClPrnMgr::SetDialogRunner(&T050BenchAnswer);
  WmSetMessageBoxHook(&T050BenchBox, nullptr);
  ClPrnMgr* m = ClPrnMgr::Instance();
  bool ok = m->DispPrnDlg(&owner, const_cast<char*>("T050"), 1, nullptr) == kPrnPdf && m->StartPDF(32772) == 0;
  WmPumpUntilIdle();
  ClPrnMgr::SetDialogRunner(nullptr);
  ok = ok && std::filesystem::exists(file) && std::filesystem::file_size(file) > 0;
  if (!ok) std::fprintf(stderr, "%s\n", static_cast<const char*>(ClMsgMgr::Instance()->GetDtlMsg()));
  std::filesystem::remove(file);
  if (pages) *pages = ok ? f.count : 0;
  return ok;
}

void BM_FillPages(benchmark::State& state) {
  T050PrintFixture& f = T050Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state)
    if (f.Fill() != f.count) return state.SkipWithError("a page was not filled");
  state.counters["pages"] = static_cast<double>(f.count);
}
BENCHMARK(BM_FillPages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadsAlone(benchmark::State& state) {
  T050PrintFixture& f = T050Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state)
    if (!f.ReadAll()) return state.SkipWithError("a read failed");
  state.counters["pages"] = static_cast<double>(f.count);
}
BENCHMARK(BM_ReadsAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PdfJob(benchmark::State& state) {
  T050PrintFixture& f = T050Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  long pages = 0;
  for (auto _ : state)
    if (!T050RunJob(false, &pages)) return state.SkipWithError("the ledger's job failed");
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PdfJob)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PreparedPdf(benchmark::State& state) {
  T050PrintFixture& f = T050Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  long pages = 0;
  for (auto _ : state)
    if (!T050RunJob(true, &pages)) return state.SkipWithError("the prepared job failed");
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PreparedPdf)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
