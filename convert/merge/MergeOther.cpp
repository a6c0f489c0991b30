// The last importers of the merged company: the saved employee-list
// formats and their columns (the products' defaults where a source has
// none), saved dialog inputs of both products, calculation conditions,
// the social-insurance notifications, the schedules and the time totals
// of the two payroll time tables.
#include <cstring>
#include <map>
#include <utility>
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

// One dependant notification in the current table (copy/ConvCopyTable.cpp).
long ConvCopyKfuy(const char* kind, const void* row);

namespace {
ClTblAcr* MergeOtherAcr() { return ClTblAcr::Instance(); }

// The saved column sets of the products' own formats: number, items.
struct MergeOtherColumns {
  int32_t number;
  std::vector<int32_t> items;
};
const MergeOtherColumns kMergeOtherPayrollColumns[] = {
    {1, {1000, 1010, 6000, 6010, 6020, 6030, 6040, 6050, 6060, 6070, 6080, 6090, 6100, 6110, 6120, 6130}},
    {2, {1000, 1010, 1020, 1050, 1060, 6160, 6170, 6180}},
    {3, {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1140, 1150, 1170, 1200, 6160, 6170, 6180, 6190, 6200, 6210}},
    {4, {1000, 1010, 5000, 5010, 5020, 5030, 5040, 5050, 5060, 5070, 5080, 5090, 5100, 5110}},
    {5, {1000, 1010, 5120, 5130, 5140, 5150, 5170, 5180, 5190, 5200, 5210, 5220, 5230, 5240, 5250, 5260}},
    {6, {1000, 1010, 5270, 5280, 5300, 5310, 5320, 5330, 5340, 5350, 5360}},
};
const std::vector<int32_t> kMergeOtherPersonnelShort = {1005150, 1005005, 1005010, 1005035, 1045030, 1005020,
                                                        1005050, 1005060, 1005025, 1005030, 1005065};
const MergeOtherColumns kMergeOtherPersonnelColumns[] = {
    {101, {1005150, 1005005, 1005010, 1005035, 1045030, 1005020, 1005050, 1005060, 1005025, 1005030, 1005045,
           1005065, 1005075, 1010010, 1010015, 1010020, 1010035, 1010045, 1010040, 1005100, 1005105}},
    {102, kMergeOtherPersonnelShort},
    {103, kMergeOtherPersonnelShort},
};

// SINFT and SDETT: the payroll rows (from the version that has them) or
// the payroll product's defaults, then the personnel rows or its defaults.
template <class Rec, class Defaults, class Insert>
long MergeOtherSaved(ClConvTblReader* reader, IZAMDatabase* payrollDb, IZAMDatabase* personnelDb, int withPayroll,
                     int withPersonnel, long payrollVersion, const char* clear, const char* payrollKind,
                     const char* personnelKind, Defaults defaults, Insert insert) {
  MergeFrame f(reader, {payrollKind, personnelKind});
  if (long r = f.Clear(clear); r < 0) return f.Finish(r);
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rowsP = 0, rows1 = 0;
  const bool payrollRows = withPayroll && payrollVersion > 10303;
  if (payrollRows)
    if (long r = f.Open(payrollDb, 1, payrollKind, &rowsP); r < 0) return f.Finish(r);
  if (withPersonnel)
    if (long r = f.Open(personnelDb, 2, personnelKind, &rows1); r < 0) return f.Finish(r);
  auto same = MergeAsItIs<Rec>();
  if (rowsP > 0) {
    if (long r = MergeEachRow<Rec, Rec>(f, payrollKind, rowsP, same, insert)) return f.Finish(r);
  } else if (!payrollRows) {
    if (long r = defaults(f, payrollKind, true)) return f.Finish(r);
  }
  if (rows1 > 0) {
    if (long r = MergeEachRow<Rec, Rec>(f, personnelKind, rows1, same, insert)) return f.Finish(r);
  } else {
    if (long r = defaults(f, personnelKind, false)) return f.Finish(r);
  }
  return f.Finish(0);
}

// A row made by a transform into a zeroed record, then written.
template <class Rec, class Make, class Insert>
long MergeOtherMade(MergeFrame& f, const char* kind, Make make, Insert insert) {
  Rec out;
  std::memset(&out, 0, sizeof out);
  if (long r = f.Transformed(kind, make(&out))) return r;
  if (long r = f.Written(kind, insert(&out)); r < 0) return r;
  return 0;
}
}  // namespace

long ClDataConvertProc::MergeSinf(int withPayroll, int withPersonnel, long payrollVersion) {
  auto insert = [](StSINFINFO* rec) { return MergeOtherAcr()->InsertSinfInfo(rec, 0); };
  auto defaults = [&](MergeFrame& f, const char* kind, bool payroll) -> long {
    static const int32_t kPayroll[] = {1, 2, 3, 4, 5, 6}, kPersonnel[] = {101, 102, 103};
    for (int32_t n : payroll ? std::vector<int32_t>(std::begin(kPayroll), std::end(kPayroll))
                             : std::vector<int32_t>(std::begin(kPersonnel), std::end(kPersonnel)))
      if (long r = MergeOtherMade<StSINFINFO>(
              f, kind, [n](StSINFINFO* out) { return ClConvRecord().MakeSinfInfo(n, out); }, insert))
        return r;
    return 0;
  };
  return MergeOtherSaved<StSINFINFO>(m_reader, m_zamSrvDB, m_qelSrvDB, withPayroll, withPersonnel, payrollVersion,
                                     "DELETE FROM SINFT", "SINFP", "SINF1", defaults, insert);
}

long ClDataConvertProc::MergeSdet(int withPayroll, int withPersonnel, long payrollVersion) {
  auto insert = [](StSDETINFO* rec) { return MergeOtherAcr()->InsertSdetInfo(rec, 0); };
  auto defaults = [&](MergeFrame& f, const char* kind, bool payroll) -> long {
    for (const MergeOtherColumns& c : payroll ? std::vector<MergeOtherColumns>(std::begin(kMergeOtherPayrollColumns),
                                                                                std::end(kMergeOtherPayrollColumns))
                                              : std::vector<MergeOtherColumns>(std::begin(kMergeOtherPersonnelColumns),
                                                                                std::end(kMergeOtherPersonnelColumns)))
      for (size_t b = 0; b < c.items.size(); ++b)
        if (long r = MergeOtherMade<StSDETINFO>(
                f, kind,
                [&](StSDETINFO* out) {
                  return ClConvRecord().MakeSdetInfo(c.number, static_cast<long>(b) + 1, c.items[b], out);
                },
                insert))
          return r;
    return 0;
  };
  return MergeOtherSaved<StSDETINFO>(m_reader, m_zamSrvDB, m_qelSrvDB, withPayroll, withPersonnel, payrollVersion,
                                     "DELETE FROM SDETT", "SDETP", "SDET1", defaults, insert);
}

long ClDataConvertProc::MergeDlgi(int withPayroll, int withPersonnel, long payrollVersion) {
  MergeFrame f(m_reader, {"DLGIP", "DLGI1"});
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  auto insert = [](StDLGIINFO* rec) { return MergeOtherAcr()->InsertDlgiInfo(rec, 0); };
  // Saved inputs of payroll sources before 20000 are not carried over.
  StDLGIINFO payroll{}, personnel{};
  if (withPayroll && payrollVersion > 19999) {
    int32_t rows = 0;
    if (long r = f.Open(m_zamSrvDB, 1, "DLGIP", &rows); r < 0) return f.Finish(r);
    if (long r = MergeEachRow<StDLGIINFO, StDLGIINFO>(
            f, "DLGIP", rows,
            [&](const StDLGIINFO& in, StDLGIINFO* out, int32_t) {
              payroll = in;
              return ClConvRecord().MakeDlgiInfo(in, personnel, out, 1);
            },
            insert))
      return f.Finish(r);
  }
  if (withPersonnel) {
    int32_t rows = 0;
    if (long r = f.Open(m_qelSrvDB, 2, "DLGI1", &rows); r < 0) return f.Finish(r);
    if (long r = MergeEachRow<StDLGIINFO, StDLGIINFO>(
            f, "DLGI1", rows,
            [&](const StDLGIINFO& in, StDLGIINFO* out, int32_t) {
              return ClConvRecord().MakeDlgiInfo(payroll, in, out, 0);
            },
            insert))
      return f.Finish(r);
  }
  return f.Finish(0);
}

long ClDataConvertProc::MergeKais(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StKAISINFO, StKAISINFO>(m_reader, m_zamSrvDB, nullptr, "KAISP", MergeAsItIs<StKAISINFO>(),
                                              [](StKAISINFO* rec) { return MergeOtherAcr()->InsertKaisInfo(rec, 0); });
}

long ClDataConvertProc::MergeSkda(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StConvSKDAP, StSKDAINFO>(
      m_reader, m_zamSrvDB, nullptr, "SKDAP",
      [](const StConvSKDAP& in, StSKDAINFO* out, int32_t) { return ClConvRecord().MakeSkdaInfo(in, out); },
      [](StSKDAINFO* rec) { return MergeOtherAcr()->InsertSkdaInfo(rec, 0); });
}

long ClDataConvertProc::MergeGhda(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StConvSKDAP, StGHDAINFO>(
      m_reader, m_zamSrvDB, nullptr, "GHDAP",
      [](const StConvSKDAP& in, StGHDAINFO* out, int32_t) { return ClConvRecord().MakeGhdaInfo(in, out); },
      [](StGHDAINFO* rec) { return MergeOtherAcr()->InsertGhdaInfo(rec, 0); });
}

// The older notification row goes in as the table copy writes one: its
// columns by position into the current table, a zero date NULL, the
// income in whole yen but for the one rate 0.9999 the table keeps.
long ClDataConvertProc::MergeKfuy(int withPayroll) {
  if (!withPayroll) return 0;
  struct Row {
    unsigned char bytes[445];
  };
  return MergeOneKind<Row, Row>(
      m_reader, m_zamSrvDB, nullptr, "KFUYP", MergeAsItIs<Row>(),
      [](Row* rec) { return ConvCopyKfuy("KFUYP", rec->bytes); });
}

long ClDataConvertProc::MergeScdl(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StSCDLTINFO, StSCDLTINFO>(
      m_reader, m_zamSrvDB, nullptr, "SCDLP",
      [](const StSCDLTINFO& in, StSCDLTINFO* out, int32_t) { return ClConvRecord().MakeScdlInfo(in, out); },
      [](StSCDLTINFO* rec) { return MergeOtherAcr()->InsertScdlInfo(rec, 0); });
}

// TIMET: each TIMEP row with its TME2P row of the same employee and pay
// month, then the TME2P rows that have none.
long ClDataConvertProc::MergeTime(int withPayroll, long payrollVersion) {
  if (!withPayroll) return 0;
  MergeFrame f(m_reader, {"TIMEP", "TME2P"});
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rows = 0, rows2 = 0;
  if (long r = f.Open(m_zamSrvDB, 1, "TIMEP", &rows); r < 0) return f.Finish(r);
  if (payrollVersion > 19999)
    if (long r = f.Open(m_zamSrvDB, 2, "TME2P", &rows2); r < 0) return f.Finish(r);
  using Key = std::pair<int32_t, int32_t>;
  std::vector<StConvTIMEP> time(static_cast<size_t>(rows));
  std::vector<StConvTME2P> time2(static_cast<size_t>(rows2));
  for (StConvTIMEP& t : time)
    if (long r = f.Next("TIMEP", &t, sizeof t)) return f.Finish(r);
  for (StConvTME2P& t : time2)
    if (long r = f.Next("TME2P", &t, sizeof t)) return f.Finish(r);
  std::map<Key, size_t> first2, first1;  // the first row of each key
  for (size_t i = 0; i < time2.size(); ++i) first2.emplace(Key{+time2[i].ShainID, +time2[i].Totals[0]}, i);
  for (size_t i = 0; i < time.size(); ++i) first1.emplace(Key{+time[i].ShainID, +time[i].Totals[0]}, i);
  auto write = [&](const StConvTIMEP& a, const StConvTME2P& b, int withTime, int withTime2) -> long {
    StTIMEINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed("TIMEP", ClConvRecord().MakeTimeInfo(a, b, &out, withTime, withTime2))) return r;
    if (long r = f.Written("TIMEP", MergeOtherAcr()->InsertTimeInfo(&out, 0)); r < 0) return r;
    return 0;
  };
  static const StConvTME2P kNo2{};
  static const StConvTIMEP kNo1{};
  for (const StConvTIMEP& t : time) {
    const auto m = first2.find({t.ShainID, t.Totals[0]});
    if (long r = write(t, m == first2.end() ? kNo2 : time2[m->second], 1, m != first2.end())) return f.Finish(r);
  }
  for (const StConvTME2P& t : time2) {
    if (first1.count({t.ShainID, t.Totals[0]})) continue;  // written with its TIMEP row
    if (long r = write(kNo1, t, 0, 1)) return f.Finish(r);
  }
  return f.Finish(0);
}
