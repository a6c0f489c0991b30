// The gate table's steps by name, as the runner calls them.
#include "upgrade/UpgradeSteps.h"

#include <cstring>
#include <string>

#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"

namespace convupg {

namespace {

using StepFn = long (*)(ClDataConvertProc&, int32_t s, int* flag);

struct UpgradeStepEntry {
  const char* step;
  StepFn run;
};

// The steps this program has; the others are not run and fail the band.
const UpgradeStepEntry kUpgradeSteps[] = {
    {"ConvSmd2tV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvSmd2tV50000(); }},
    {"ConvNdatV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvNdatV50000(); }},
    {"ChkDlgiV50000",
     [](ClDataConvertProc& p, int32_t, int* flag) {
       long out = 0;
       const long r = p.ChkDlgiV50000(&out, 0);
       if (flag) *flag = static_cast<int>(out);
       return r;
     }},
    {"ConvPhedV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvPhedV50000(); }},
    {"ConvBhedV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvBhedV50000(); }},
    {"ConvHtdtV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvHtdtV50000(); }},
    {"ConvShedV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvShedV50000(); }},
    {"DeleteDlgiV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.DeleteDlgiV50000(); }},
    {"ConvPrifV50000", [](ClDataConvertProc& p, int32_t, int* flag) { return p.ConvPrifV50000(flag ? *flag : 0); }},
    {"ConvBskjV50000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvBskjV50000(); }},
    {"ChkFuyoTenyuryoku", [](ClDataConvertProc& p, int32_t s, int*) { return p.ChkFuyoTenyuryoku(s); }},
    {"ConvLayoutV60000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV60000(); }},
    {"ConvLayoutV60100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV60100(); }},
    {"ConvLayoutV70000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV70000(); }},
    {"ConvLayoutV70100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV70100(); }},
    {"ConvLayoutAt70000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutAt70000(); }},
    {"ConvHtdtV70100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvHtdtV70100(); }},
    {"ConvLayoutV80000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV80000(); }},
    {"ConvLayoutV80100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV80100(); }},
    {"ConvLayoutV90000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV90000(0); }},
    {"ConvLayoutV100000", [](ClDataConvertProc& p, int32_t s, int*) { return p.ConvLayoutV100000(s); }},
    {"ConvLayoutV110000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV110000(); }},
    {"ConvLayoutV110100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV110100(0); }},
    {"ConvLayoutV120000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV120000(); }},
    {"ConvLayoutV130000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV130000(0); }},
    {"ConvLayoutV140000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV140000(0); }},
    {"ConvLayoutV140100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV140100(); }},
    {"ConvLayoutV140200", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV140200(); }},
    {"ConvLayoutV140300", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV140300(); }},
    {"ConvLayoutV150000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV150000(0); }},
    {"ConvLayoutV160000", [](ClDataConvertProc& p, int32_t s, int*) { return p.ConvLayoutV160000(s, 0); }},
    {"ConvLayoutV160100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV160100(); }},
    {"ConvLayoutV170000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV170000(0); }},
    {"ConvLayoutV180000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV180000(0); }},
    {"ConvLayoutV180100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV180100(0); }},
    {"ConvLayoutV190000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV190000(0); }},
    {"ConvLayoutV200000", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV200000(0); }},
    {"ConvLayoutV200100", [](ClDataConvertProc& p, int32_t, int*) { return p.ConvLayoutV200100(0); }},
};

const UpgradeStepEntry* FindUpgradeStep(const char* step) {
  for (const UpgradeStepEntry& e : kUpgradeSteps)
    if (std::strcmp(e.step, step) == 0) return &e;
  return nullptr;
}

using UngatedFn = long (*)(ClDataConvertProc&, int arg, int selector, long version);

struct UngatedStepEntry {
  const char* step;
  UngatedFn run;
};

// The merged conversion's steps by name: `arg` the row's (0 or 1).
const UngatedStepEntry kUngatedSteps[] = {
    {"ConvSmd2tV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvSmd2tV50000(); }},
    {"ConvNdatV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvNdatV50000(); }},
    {"ChkDlgiV50000",
     [](ClDataConvertProc& p, int arg, int, long) {
       long flag = 0;
       return p.ChkDlgiV50000(&flag, arg);
     }},
    {"ConvPhedV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvPhedV50000(); }},
    {"ConvBhedV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvBhedV50000(); }},
    {"ConvHtdtV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvHtdtV50000(); }},
    {"ConvShedV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvShedV50000(); }},
    {"ConvPrifMergeV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvPrifMergeV50000(); }},
    {"ConvBskjV50000", [](ClDataConvertProc& p, int, int, long) { return p.ConvBskjV50000(); }},
    {"ConvLayoutV60000", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV60000(); }},
    {"ConvLayoutV60100", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV60100(); }},
    {"ConvLayoutV70100", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV70100(); }},
    {"ConvLayoutV80000", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV80000(); }},
    {"ConvLayoutV80100", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV80100(); }},
    {"ConvLayoutV90000", [](ClDataConvertProc& p, int, int selector, long) { return p.ConvLayoutV90000(selector); }},
    {"ConvLayoutV100000", [](ClDataConvertProc& p, int, int, long v) { return p.ConvLayoutV100000(v); }},
    {"ConvLayoutV110100", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV110100(arg); }},
    {"ConvLayoutV120000", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV120000(); }},
    {"ConvLayoutV130000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV130000(arg); }},
    {"ConvLayoutV140000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV140000(arg); }},
    {"ConvLayoutV140100", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV140100(); }},
    {"ConvLayoutV140200", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV140200(); }},
    {"ConvLayoutV140300", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV140300(); }},
    {"ConvLayoutV150000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV150000(arg); }},
    {"ConvLayoutV160000", [](ClDataConvertProc& p, int, int, long v) { return p.ConvLayoutV160000(v, 1); }},
    {"ConvLayoutV160100", [](ClDataConvertProc& p, int, int, long) { return p.ConvLayoutV160100(); }},
    {"ConvLayoutV170000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV170000(arg); }},
    {"ConvLayoutV180000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV180000(arg); }},
    {"ConvLayoutV180100", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV180100(arg); }},
    {"ConvLayoutV190000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV190000(arg); }},
    {"ConvLayoutV200000", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV200000(arg); }},
    {"ConvLayoutV200100", [](ClDataConvertProc& p, int arg, int, long) { return p.ConvLayoutV200100(arg); }},
};

// A failure's detail: the step's name when the step gave none.
void ChainStepFailed(const char* step) {
  const char* detail = ClMsgMgr::Instance()->GetDtlMsg();
  if (!detail || !*detail) ClMsgMgr::Instance()->SetDtlMsg(step);
}

}  // namespace

long RunPerCompanyChain(ClDataConvertProc& proc, int32_t s) {
  int flag = 0;
  for (const GateRow* row : GatedRows(s, kPerCompany)) {
    const long r = RunGatedStep(proc, *row, s, &flag);
    if (r >= 0 || std::strcmp(row->step, "ChkFuyoTenyuryoku") == 0) continue;
    if (std::strcmp(row->step, "ConvHtdtV70100") == 0) ClMsgMgr::Instance()->SetDtlMsg("");
    else ChainStepFailed(row->step);
    return r;
  }
  return 0;
}

long RunUngatedChain(ClDataConvertProc& proc, int selector, long version) {
  for (const UngatedRow& row : kUngatedRows) {
    const UngatedStepEntry* e = nullptr;
    for (const UngatedStepEntry& u : kUngatedSteps)
      if (std::strcmp(u.step, row.step) == 0) e = &u;
    if (!e) {
      ClMsgMgr::Instance()->SetDtlMsg(
          (std::string("この版には「") + row.step + "」の変換処理がありません。").c_str());
      return -10100;
    }
    ClMsgMgr::Instance()->SetDtlMsg("");
    if (convhook::MergeChainStep)
      convhook::MergeChainStep(row.step, row.arg == -1 ? selector : row.arg <= -2 ? version : row.arg,
                               row.arg == -3 ? 1 : 0);
    if (const long r = e->run(proc, row.arg, selector, version); r < 0) {
      ChainStepFailed(row.step);
      return r;
    }
  }
  return 0;
}

bool HasGatedStep(const char* step) { return FindUpgradeStep(step) != nullptr; }

long RunGatedStep(ClDataConvertProc& proc, const GateRow& row, int32_t s, int* flag) {
  const UpgradeStepEntry* e = FindUpgradeStep(row.step);
  if (!e) {
    ClMsgMgr::Instance()->SetDtlMsg(
        (std::string("この版には「") + row.step + "」の変換処理がありません。").c_str());
    return -10100;
  }
  const long r = e->run(proc, s, flag);
  return r < 0 ? r : 0;
}

}  // namespace convupg
