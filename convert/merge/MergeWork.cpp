// The importers of the merged company's attendance settings, all from the
// personnel source: work groups, work standards with their time, fraction
// and sum-condition codes, the work calendars and their two setting
// tables. A first-version personnel source gains the spare standards 6 to
// 15 in every group; without a personnel source a default group and its
// calendar are made.
#include <cstring>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"
#include "win/oledate.h"

using convmerge::MergeAsItIs;
using convmerge::MergeEachRow;
using convmerge::MergeFrame;
using convmerge::MergeOneKind;

namespace {
ClTblAcr* MergeWorkAcr() { return ClTblAcr::Instance(); }

// The first day of generated calendars: 1 November of the year before the
// introduction year.
double MergeWorkFirstDay(long startYm) {
  // Integer division drops the month: 201004 gives 2010, less one 2009, so the calendar begins on
  // 1 November 2009.
  DATE d = 0;
  wp::PartsToDate(static_cast<int>(startYm / 100 - 1), 11, 1, 0, 0, 0, &d);
  return d;
}

// A code table of the work standards: the rows as they were, and for a
// first-version source, at the first row of each group, the codes 1 to
// `codes` of the spare standards 6 to 15.
template <class Rec, class Make, class Insert>
long MergeWorkCodes(ClConvTblReader* reader, IZAMDatabase* db, long version, const char* clear, const char* kind,
                    int codes, Make make, Insert insert) {
  // Each return below hands its result to Finish, on failure as on success. Clear, Create, Open
  // and Written end the import only on a negative result, Next and Transformed on any nonzero one.
  MergeFrame f(reader, {kind});
  if (long r = f.Clear(clear); r < 0) return f.Finish(r);
  if (long r = f.Create(1); r < 0) return f.Finish(r);
  int32_t rows = 0;
  if (long r = f.Open(db, 1, kind, &rows); r < 0) return f.Finish(r);
  int32_t lastGroup = 0;
  for (int32_t i = 0; i < rows; ++i) {
    Rec in;
    if (long r = f.Next(kind, &in, sizeof in)) return f.Finish(r);
    Rec out;
    // Cleared before each make, here and in the spare loop, so a field the maker leaves alone is
    // stored as zero and not as the last record's value.
    std::memset(&out, 0, sizeof out);
    // A stored row goes in with zero for group, standard and code; further down a null row with
    // those three numbers asks the same maker for a spare record.
    if (long r = f.Transformed(kind, make(&in, 0, 0, 0, &out))) return f.Finish(r);
    if (long r = f.Written(kind, insert(&out)); r < 0) return f.Finish(r);
    // Only a change of group is noticed, so each group's rows have to come together: a group that
    // returned after another would get its spare codes a second time. lastGroup starts at 0, so
    // group numbers are taken to be nonzero.
    if (version != 10000 || in.GroupID == lastGroup) continue;
    lastGroup = in.GroupID;
    // Ten standards times `codes` rows: with 10 codes that makes 100 inserts straight after the
    // group's first stored row, before its second is read.
    for (long s = 6; s <= 15; ++s)
      for (long c = 1; c <= codes; ++c) {
        std::memset(&out, 0, sizeof out);
        if (long r = f.Transformed(kind, make(nullptr, in.GroupID, s, c, &out))) return f.Finish(r);
        if (long r = f.Written(kind, insert(&out)); r < 0) return f.Finish(r);
      }
  }
  return f.Finish(0);
}
}  // namespace

long ClDataConvertProc::MergeSgrp(int withPersonnel, long payYm) {
  auto make = [payYm](int from) {
    // Captured by value, because the returned function is used after the call that made it, and
    // its parameter `from`, are gone.
    return [=](const StSGRPINFO& in, StSGRPINFO* out, int32_t) { return ClConvRecord().MakeSgrpInfo(from, in, out, payYm); };
  };
  auto write = [](StSGRPINFO* rec) { return MergeWorkAcr()->InsertSgrpInfo(rec, 0); };
  if (withPersonnel)
    return MergeOneKind<StSGRPINFO, StSGRPINFO>(m_reader, m_qelSrvDB, "DELETE FROM SGRPT", "SGRP1", make(1), write);
  MergeFrame f(m_reader, {"SGRP1"});
  if (long r = f.Clear("DELETE FROM SGRPT"); r < 0) return f.Finish(r);
  StSGRPINFO out;
  std::memset(&out, 0, sizeof out);
  // No source is opened on this path: the maker gets an all-zero record and 0 for `from`, where a
  // stored row has 1, and the one result is the whole import.
  if (long r = f.Transformed("SGRP1", make(0)(StSGRPINFO{}, &out, 0))) return f.Finish(r);
  if (long r = f.Written("SGRP1", write(&out)); r < 0) return f.Finish(r);
  return f.Finish(0);
}

// Without a personnel source this returns before the delete, so SSTDT is left as it is. With one
// the table is emptied whatever the version, and the version then picks the kind to read: SSTD1
// for 20000, SSTD0 for 10000.
long ClDataConvertProc::MergeSstd(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  MergeFrame f(m_reader, {"SSTD0", "SSTD1"});
  if (long r = f.Clear("DELETE FROM SSTDT"); r < 0) return f.Finish(r);
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  auto write = [&](const char* kind, StSSTDINFO* rec) {
    return f.Written(kind, MergeWorkAcr()->InsertSstdInfo(rec, 0));
  };
  int32_t rows = 0;
  if (personnelVersion == 20000) {
    if (long r = f.Open(m_qelSrvDB, 2, "SSTD1", &rows); r < 0) return f.Finish(r);
    return f.Finish(MergeEachRow<StSSTDINFO, StSSTDINFO>(f, "SSTD1", rows, MergeAsItIs<StSSTDINFO>(),
                                                        [&](StSSTDINFO* rec) { return write("SSTD1", rec); }));
  }
  // Another version's standards are not known here: none.
  if (personnelVersion != 10000) return f.Finish(0);
  if (long r = f.Open(m_qelSrvDB, 1, "SSTD0", &rows); r < 0) return f.Finish(r);
  int32_t lastGroup = 0;
  for (int32_t i = 0; i < rows; ++i) {
    // The first version's row is the current record's first part.
    StSSTDINFO in;
    // The read below asks for 85 bytes only, so the fields behind them would hold stack contents
    // without this clearing.
    std::memset(&in, 0, sizeof in);
    if (long r = f.Next("SSTD0", &in, 85)) return f.Finish(r);
    StSSTDINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed("SSTD0", ClConvRecord().MakeSstdInfo(&in, 0, &out))) return f.Finish(r);
    if (long r = write("SSTD0", &out); r < 0) return f.Finish(r);
    // As in MergeWorkCodes, the group's first row triggers the spare standards, so a group's rows
    // must stand together.
    if (in.GroupID == lastGroup) continue;
    lastGroup = in.GroupID;
    for (long s = 6; s <= 15; ++s) {
      std::memset(&out, 0, sizeof out);
      if (long r = f.Transformed("SSTD0", ClConvRecord().MakeSstdInfo(nullptr, s, &out))) return f.Finish(r);
      // The maker is given only the standard's number, so the group has to be put in after it has
      // run and before the insert.
      out.GroupID = in.GroupID;
      if (long r = write("SSTD0", &out); r < 0) return f.Finish(r);
    }
  }
  return f.Finish(0);
}

// A first-version source gains 10 standards of 10 time codes, 100 rows a group.
long ClDataConvertProc::MergeStdt(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  return MergeWorkCodes<StSTDTINFO>(
      m_reader, m_qelSrvDB, personnelVersion, "DELETE FROM STDTT", "STDT1", 10,
      [](const StSTDTINFO* in, long g, long s, long c, StSTDTINFO* out) {
        return ClConvRecord().MakeStdtInfo(in, g, s, c, out);
      },
      [](StSTDTINFO* rec) { return MergeWorkAcr()->InsertStdtInfo(rec, 0); });
}

// With 11 fraction codes the spare standards come to 110 rows a group.
long ClDataConvertProc::MergeStdf(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  return MergeWorkCodes<StSTDFINFO>(
      m_reader, m_qelSrvDB, personnelVersion, "DELETE FROM STDFT", "STDF1", 11,
      [](const StSTDFINFO* in, long g, long s, long c, StSTDFINFO* out) {
        return ClConvRecord().MakeStdfInfo(in, g, s, c, out);
      },
      [](StSTDFINFO* rec) { return MergeWorkAcr()->InsertStdfInfo(rec, 0); });
}

// With 5 sum-condition codes the spare standards come to 50 rows a group.
long ClDataConvertProc::MergeStds(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  return MergeWorkCodes<StSTDSINFO>(
      m_reader, m_qelSrvDB, personnelVersion, "DELETE FROM STDST", "STDS1", 5,
      [](const StSTDSINFO* in, long g, long s, long c, StSTDSINFO* out) {
        return ClConvRecord().MakeStdsInfo(in, g, s, c, out);
      },
      [](StSTDSINFO* rec) { return MergeWorkAcr()->InsertStdsInfo(rec, 0); });
}

long ClDataConvertProc::MergeGcal(int withPersonnel, long payYm, long startYm) {
  MergeFrame f(m_reader, {"GCAL1"});
  // Makes and stores one generated day. The phase tells the progress message who asked: 1 for the
  // calendar made from nothing, 2 for days put before a stored calendar. The maker knows only the
  // date, so the group is set afterwards.
  auto day = [&](double d, int32_t group, int phase) -> long {
    StGCALINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = ClConvRecord().MakeGcalInfo(d, &out)) {
      m_reader->SetProgressMsg("GCAL1", phase);
      return r;
    }
    out.GroupID = group;
    return f.Written("GCAL1", MergeWorkAcr()->InsertGcalInfo(&out, 0));
  };
  const double first = MergeWorkFirstDay(startYm);
  if (!withPersonnel) {
    DATE last = 0;
    wp::PartsToDate(static_cast<int>(payYm / 100), 12, 31, 0, 0, 0, &last);
    // A DATE counts whole days, so adding 1 steps exactly one day and the last is included. With
    // startYm 201004 and payYm 201005 group 1 gets 1 November 2009 to 31 December 2010, 61 + 365 =
    // 426 rows.
    for (double d = first; d <= last; d += 1)
      if (long r = day(d, 1, 1); r < 0) return f.Finish(r);
    return f.Finish(0);
  }
  if (long r = f.Create(1); r < 0) return f.Finish(r);
  int32_t rows = 0;
  if (long r = f.Open(m_qelSrvDB, 1, "GCAL1", &rows); r < 0) return f.Finish(r);
  int32_t lastGroup = 0;
  for (int32_t i = 0; i < rows; ++i) {
    StGCALINFO in;
    if (long r = f.Next("GCAL1", &in, sizeof in)) return f.Finish(r);
    if (long r = f.Written("GCAL1", MergeWorkAcr()->InsertGcalInfo(&in, 0)); r < 0) return f.Finish(r);
    // The group's first row read sets where the filling ends, so the rows must come by group and,
    // within it, from the earliest day. If that day is 1 January 2010 and `first` 1 November 2009,
    // 61 days are added; if it is not after `first`, none.
    if (in.GroupID == lastGroup) continue;
    lastGroup = in.GroupID;
    // The days before the group's first stored one.
    for (double d = first; d < static_cast<double>(in.CalYMD); d += 1)
      if (long r = day(d, in.GroupID, 2); r < 0) return f.Finish(r);
  }
  return f.Finish(0);
}

// Null stands where other importers give their delete statement, so no delete is asked for here or
// in MergeSgsd.
long ClDataConvertProc::MergeSgsw(int withPersonnel) {
  if (!withPersonnel) return 0;
  return MergeOneKind<StSGSWINFO, StSGSWINFO>(m_reader, m_qelSrvDB, nullptr, "SGSW1", MergeAsItIs<StSGSWINFO>(),
                                              [](StSGSWINFO* rec) { return MergeWorkAcr()->InsertSgswInfo(rec, 0); });
}

long ClDataConvertProc::MergeSgsd(int withPersonnel) {
  if (!withPersonnel) return 0;
  return MergeOneKind<StSGSDINFO, StSGSDINFO>(m_reader, m_qelSrvDB, nullptr, "SGSD1", MergeAsItIs<StSGSDINFO>(),
                                              [](StSGSDINFO* rec) { return MergeWorkAcr()->InsertSgsdInfo(rec, 0); });
}
