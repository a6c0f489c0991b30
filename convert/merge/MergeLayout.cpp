// The importers of the merged company's payroll layouts and print
// settings: payslip layouts, the saved report-dialog settings, the journal
// settings and departments, and the payslip print settings with the later
// table of two further switches. Payroll source only.
#include <cstring>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"

using convmerge::MergeAsItIs;
using convmerge::MergeEachRow;
using convmerge::MergeFrame;
using convmerge::MergeOneKind;

namespace {
ClTblAcr* MergeLayoutAcr() { return ClTblAcr::Instance(); }
// The older layout is the current one's first 95 columns: the further
// twenty items stay empty.
constexpr size_t kMergeLayoutMlayp = 843;
}  // namespace

long ClDataConvertProc::MergeMlay(int withPayroll) {
  if (!withPayroll) return 0;
  MergeFrame f(m_reader, {"MLAYP"});
  if (long r = f.Clear("DELETE FROM MLAYT"); r < 0) return f.Finish(r);
  if (long r = f.Create(1); r < 0) return f.Finish(r);
  int32_t rows = 0;
  if (long r = f.Open(m_zamSrvDB, 1, "MLAYP", &rows); r < 0) return f.Finish(r);
  static_assert(offsetof(StMLAYINFO, Kojo30) + sizeof(StMLAYINFO::Kojo30) == kMergeLayoutMlayp);
  for (int32_t i = 0; i < rows; ++i) {
    StMLAYINFO rec;
    std::memset(&rec, 0, sizeof rec);
    if (long r = f.Next("MLAYP", &rec, kMergeLayoutMlayp)) return f.Finish(r);
    if (long r = f.Written("MLAYP", MergeLayoutAcr()->InsertMlayInfo(&rec, 0)); r < 0) return f.Finish(r);
  }
  return f.Finish(0);
}

long ClDataConvertProc::MergeSmdg(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StSMDGINFO, StSMDGINFO>(m_reader, m_zamSrvDB, "DELETE FROM SMDGT", "SMDGP",
                                              MergeAsItIs<StSMDGINFO>(),
                                              [](StSMDGINFO* rec) { return MergeLayoutAcr()->InsertSmdgInfo(rec, 0); });
}

long ClDataConvertProc::MergeSset(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StSSETTINFO, StSSETTINFO>(
      m_reader, m_zamSrvDB, "DELETE FROM SSETT", "SSETP", MergeAsItIs<StSSETTINFO>(),
      [](StSSETTINFO* rec) { return MergeLayoutAcr()->InsertSsetInfo(rec, 0); });
}

long ClDataConvertProc::MergeBset(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StBSETTINFO, StBSETTINFO>(
      m_reader, m_zamSrvDB, "DELETE FROM BSETT", "BSETP", MergeAsItIs<StBSETTINFO>(),
      [](StBSETTINFO* rec) { return MergeLayoutAcr()->InsertBsetInfo(rec, 0); });
}

long ClDataConvertProc::MergePrif(int withPayroll, long payrollVersion) {
  if (!withPayroll) return 0;
  MergeFrame f(m_reader, {"PRIFP", "PRI2P"});
  if (long r = f.Clear("DELETE FROM PRIFT"); r < 0) return f.Finish(r);
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rows = 0, rows2 = 0;
  if (long r = f.Open(m_zamSrvDB, 1, "PRIFP", &rows); r < 0) return f.Finish(r);
  if (payrollVersion > 10100)
    if (long r = f.Open(m_zamSrvDB, 2, "PRI2P", &rows2); r < 0) return f.Finish(r);
  // The later table is small (a row per setting kind): held once, matched by key.
  std::vector<StConvPRI2P> second(static_cast<size_t>(rows2));
  for (StConvPRI2P& s : second)
    if (long r = f.Next("PRI2P", &s, sizeof s)) return f.Finish(r);
  return f.Finish(MergeEachRow<StConvPRIFP, StPRIFINFO>(
      f, "PRIFP", rows,
      [&](const StConvPRIFP& in, StPRIFINFO* out, int32_t) {
        StConvPRI2P match{};
        int found = 0;
        for (const StConvPRI2P& s : second)
          if (s.Kbn == in.Kbn) {
            match = s, found = 1;
            break;
          }
        return ClConvRecord().MakePrifInfo(in, match, found, out);
      },
      [](StPRIFINFO* rec) { return MergeLayoutAcr()->InsertPrifInfo(rec, 0); }));
}
