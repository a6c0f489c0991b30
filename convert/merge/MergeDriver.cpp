// The merged conversion of one company: its older payroll and personnel
// databases opened (read only), the operation-log record, the pay basis
// of the payroll company, then every importer in one table with the
// progress dialog's section texts and bar positions, the employee
// finishing pass, the layout chain without gates, and the sources closed
// on every way out. The caller's
// transaction holds what was written; a failure leaves it to roll back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "ClConvInfo.h"
#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvert.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "upgrade/UpgradeSteps.h"

namespace convhook {
void (*MergeChainStep)(const char* step, long first, long second) = nullptr;
void (*MergeRow)(const char* kind) = nullptr;
}  // namespace convhook

namespace {

// What the importers of one company hand each other.
struct MergeDriverRun {
  int P = 0, Q = 0;  // payroll source, personnel source
  long kind = 0, closeDay = 0, payDay = 0, payDayMonth = 0, payBasis = 0;
  long Vp = 0, Vq = 0, YM = 0, IYM = 0, nencho = 0, method = 0;
  char name[260] = {};
  long idx = 0, cnt = 0;
  ClScaleDlg* dlg = nullptr;
  std::vector<StMergeShain*> list;
  ~MergeDriverRun() {
    for (StMergeShain* e : list) delete e;
  }
};

using MergeDriverFn = long (*)(ClDataConvertProc&, MergeDriverRun&);
struct MergeDriverStep {
  const char* section;  // a new section's name, or null
  int bar;              // the bar before the importer, or 0
  MergeDriverFn run;
};

// The importers in their order, with the sections and bars they start.
const MergeDriverStep kMergeDriverSteps[] = {
    {"各種マスター情報", 10,
     [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSdbk(r.P, r.Q, static_cast<int>(r.kind), &r.Vp, &r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBumn(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBank(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSitn(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeArea(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeItem(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeNowd(r.P, r.Q, &r.Vq, &r.YM, &r.IYM); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSjim(r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeImdt(r.P, r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeHist(r.Q); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeHtdt(r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeWkcl(r.Q); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeWkdt(r.Q); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeResn(r.Q); }},
    {"支給グループ情報", 15,
     [](ClDataConvertProc& p, MergeDriverRun& r) {
       return p.MergePcld(r.P, r.YM, r.IYM, r.closeDay, r.payDay, r.payDayMonth, r.payBasis);
     }},
    {nullptr, 0,
     [](ClDataConvertProc& p, MergeDriverRun& r) {
       return p.MergePcnt(r.P, r.YM, r.closeDay, r.payDay, r.payDayMonth, r.payBasis);
     }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.FillPayPeriod(r.idx); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBcld(r.P, r.YM, r.IYM); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBcnt(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeNcnt(r.P, r.YM, &r.nencho); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeGitm(r.P); }},
    {"就業グループ情報", 20, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSgrp(r.Q, r.YM); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSstd(r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeStdt(r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeStdf(r.Q, r.Vq); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeStds(r.Q, r.Vq); }},
    {"就業カレンダー情報", 25, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeGcal(r.Q, r.YM, r.IYM); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSgsw(r.Q); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSgsd(r.Q); }},
    {"レイアウト情報", 30, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeMlay(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSmdg(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSset(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBset(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergePrif(r.P, r.Vp); }},
    {"会社マスター情報", 35,
     [](ClDataConvertProc& p, MergeDriverRun& r) {
       return p.MergeComp(r.P, r.Q, r.idx, r.nencho, r.payDayMonth, r.payBasis, r.YM, &r.method, r.closeDay, r.payDay,
                          r.Vp, r.name);
     }},
    {"社員情報", 40,
     [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeShed(r.P, r.Q, r.Vp, &r.list, r.idx, r.cnt, r.dlg); }},
    {nullptr, 45, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSskj(r.P, &r.list, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSpic(r.Q, &r.list, r.idx, r.cnt, r.dlg); }},
    {nullptr, 50,
     [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSsim(r.P, r.Q, &r.list, r.Vq, r.idx, r.cnt, r.dlg); }},
    {"給与情報", 55, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergePhed(r.P, r.Vp, r.idx, r.cnt, r.dlg); }},
    {nullptr, 60, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergePskj(r.P, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergePkin(r.P, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergePbnk(r.P, r.idx, r.cnt, r.dlg); }},
    {"賞与情報", 65, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBhed(r.P, r.Vp); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBskj(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBkin(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeBbnk(r.P); }},
    {"年調情報", 70,
     [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeNdat(r.P, &r.list, r.YM, r.IYM, r.Vp, r.payBasis); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeNbnk(r.P); }},
    {"就業情報", 75, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSkin(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSknt(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSreg(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 80, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSwcl(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 85, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSwod(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSdut(r.Q, r.Vq, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeTran(r.Q, r.idx, r.cnt, r.dlg); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeCmpr(r.Q, r.idx, r.cnt, r.dlg); }},
    {"その他情報", 95, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSinf(r.P, r.Q, r.Vp); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSdet(r.P, r.Q, r.Vp); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeDlgi(r.P, r.Q, r.Vp); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeKais(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeSkda(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeGhda(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeKfuy(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeScdl(r.P); }},
    {nullptr, 0, [](ClDataConvertProc& p, MergeDriverRun& r) { return p.MergeTime(r.P, r.Vp); }},
};
static_assert(std::size(kMergeDriverSteps) == 66);

// The source connections, closed whichever way the run ends.
struct MergeDriverSources {
  ClDataConvertProc& proc;
  ~MergeDriverSources() {
    proc.CloseSrvConnection(proc.PayrollSrvDB(), 1);
    proc.CloseSrvConnection(proc.PersonnelSrvDB(), 1);
  }
};

}  // namespace

long ClDataConvertProc::BackupCatalogName(const char* name, char* out, size_t size) {
  if (!out || size == 0) return -10007;
  out[0] = '\0';
  // Only a payroll company database's own name has a backup twin.
  const bool own = name && std::strlen(name) == 12 && std::strncmp(name, "KWENSRVDB", 9) == 0 &&
                   name[9] >= '0' && name[9] <= '9' && name[10] >= '0' && name[10] <= '9' && name[11] >= '0' &&
                   name[11] <= '9';
  if (!own) {
    ClMsgMgr::Instance()->SetDtlMsg("バックアップのデータベース名を作れません。");
    return -10007;
  }
  std::snprintf(out, size, "%.9sBKUP%s", name, name + 9);
  return 0;
}

void ClDataConvertProc::VersionText(long v, char* out, size_t size) {
  std::snprintf(out, size, "V%ld.%02ld.%02ld", v / 10000, v % 10000 / 100, v % 100);
}

// The product version of a schema version by the facade's tables; a
// schema version they do not list stands for itself.
long ClDataConvertProc::ProductVersionOf(long schema, bool personnel) {
  const StSYSTYPEINFO* rows = personnel ? verQEL : verZAM;
  const int count = personnel ? kVerQelCount : kVerZamCount;
  for (int i = 0; i < count; ++i)
    if (rows[i].SchemaVersion == schema) return rows[i].ProductVersion;
  return schema;
}

long ClDataConvertProc::AppendCompanyEntry(const StCONVCOMPINFO& entry) {
  auto* copy = static_cast<StCONVCOMPINFO*>(std::malloc(sizeof entry));
  if (!copy) return -10000;
  *copy = entry;
  m_compList.Add(copy);
  return 0;
}

const StCONVCOMPINFO* ClDataConvertProc::CompanyEntry(long index) const {
  if (index < 1 || index > m_compList.GetSize()) return nullptr;
  return static_cast<const StCONVCOMPINFO*>(m_compList.GetAt(index - 1));
}

long ClDataConvertProc::MergeConvertCompany(long index, long count, ClScaleDlg* progress, long mode) {
  const StCONVCOMPINFO* entry = CompanyEntry(index);
  if (!entry || !m_reader) return -10007;
  const StCONVCOMPINFO& e = *entry;
  MergeDriverRun run;
  run.P = e.KyuCompanyId != 0, run.Q = e.QelCompanyId != 0;
  run.kind = e.Origin, run.closeDay = e.CloseDay, run.payDay = e.PayDay, run.payDayMonth = e.PayMonth;
  run.payBasis = e.PayStandard;
  run.idx = index, run.cnt = count, run.dlg = progress;
  MergeDriverSources sources{*this};
  // The importers and the steps ask the business state for the new
  // company: at the first start none is open, so this one is while it is
  // merged.
  struct MergeDriverBusiness {
    bool held = false;
    MergeDriverBusiness(long n, const char* name) {
      if (ClGyomuMgr::Instance()->GetCompNo() >= 0) return;
      ClGyomuMgr::Instance()->SetCompany(n, name);
      held = true;
    }
    ~MergeDriverBusiness() {
      if (held) ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    }
  } business(index, e.Name);
  if (mode == 0 || mode == 1) {
    if (run.P) {
      char catalog[64];
      std::snprintf(catalog, sizeof catalog, "%s", e.KyuPhysName);
      if (mode == 1)
        if (long r = BackupCatalogName(e.KyuPhysName, catalog, sizeof catalog)) return r;
      if (long r = OpenSrvConnection(&m_zamSrvDB, m_zamServer, catalog)) return r;
    }
    if (run.Q)
      if (long r = OpenSrvConnection(&m_qelSrvDB, m_qelServer, e.QelPhysName)) return r;
    // The record is written before any data are converted and stays.
    const long zam = GetZamSchemaVer(), qel = GetQelSchemaVer();
    ClLogMgr* log = ClLogMgr::Instance();
    char text[32];
    // The first payroll schema, 1, reads as the product's first version.
    auto push = [&](long v, bool schema, bool personnel) {
      if (v == 1) {
        log->SetArray(schema ? "V1" : "V1.00.00");
        return;
      }
      VersionText(schema ? v : ProductVersionOf(v, personnel), text, sizeof text);
      log->SetArray(text);
    };
    const char* personnelMark = qel >= 20000 ? "労" : "就";
    if (run.P && run.Q) {
      push(zam, false, false), push(zam, true, false);
      log->SetArray(personnelMark);
      push(qel, false, true), push(qel, true, true);
    } else if (run.P) {
      log->SetArray("給");
      push(zam, false, false), push(zam, true, false);
    } else {
      log->SetArray(personnelMark);
      push(qel, false, true), push(qel, true, true);
    }
    // Written at once, so that it stays when the conversion fails (held,
    // it would wait for a flush).
    if (long r = log->InsertLogData(12110, run.P && run.Q ? 32001 : 32000, 5, 0, 0); r < 0) return r;
  }
  // The payroll company's own pay basis: by the closing day when its pay
  // month follows the pay day's standard 1.
  if (run.P) {
    if (long r = m_reader->CreateDatabases(1); r < 0) return r;
    int32_t rows = 0;
    long r = m_reader->OpenKind(m_zamSrvDB, 1, &rows, "COMPP");
    if (r >= 0) r = m_reader->MoveNextKind("COMPP");
    StConvCOMPP comp{};
    if (r >= 0) {
      if (const void* row = m_reader->GetKindRecord("COMPP"))
        std::memcpy(&comp, row, sizeof comp);
      else
        r = -10007;
    }
    const long closed = m_reader->CloseKind("COMPP");
    m_reader->ReleaseDatabases();
    if (r < 0) return r;
    if (closed < 0) return closed;
    run.payBasis = comp.PayYMKijun == 1 ? 0 : 1;
  }
  for (const MergeDriverStep& s : kMergeDriverSteps) {
    if (progress && s.section) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "コンバート元の %ld 社中 %ld 社目のデータをコンバート中です。\n%sをコンバートしています。", count,
                    index, s.section);
      progress->DispScaleMsg(text);
    }
    if (progress && s.bar) progress->DispScale(s.bar);
    if (long r = s.run(*this, run); r < 0) return r;
  }
  if (long r = SaveConvSrcVersion(run.Vp, run.Vq); r < 0) return r;
  const int finishMode = mode == 0 || mode == 1 ? static_cast<int>(mode) : 2;
  if (long r = MergeShainFinish(run.P, run.Q, &run.list, run.YM, run.method, run.name, index, finishMode); r < 0)
    return r;
  for (StMergeShain* e : run.list) delete e;
  run.list.clear();
  // The steps read the new company's processing month through the
  // business manager: it holds the merged one while they run.
  struct NowYM {
    long latest = 0, first = 0;
    NowYM(long ym, long iym) {
      ClGyomuMgr::Instance()->GetNowYM(&latest, &first);
      ClGyomuMgr::Instance()->SetNowYM(ym, iym);
    }
    ~NowYM() { ClGyomuMgr::Instance()->SetNowYM(latest, first); }
  } now(run.YM, run.IYM);
  // The rows were written in today's layouts: the chain runs whatever the
  // source version.
  return convupg::RunUngatedChain(*this, run.P && run.Q ? 1 : run.P ? 2 : 3, run.P ? run.Vp : run.Vq);
}
