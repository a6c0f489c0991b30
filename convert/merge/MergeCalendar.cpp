// The importers of the merged company's pay side: pay calendars and
// counters, bonus calendars and counter, the year-end counter, and the
// items of each pay group. Without a payroll source the calendars and
// counters are made from the clerk's closing day, pay day, pay-day month
// and pay basis, for every year from the introduction year on.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"

using convmerge::MergeEachRow;
using convmerge::MergeFrame;
using convmerge::MergeOneKind;

namespace {
ClTblAcr* MergeCalendarAcr() { return ClTblAcr::Instance(); }

// The leading number of an item code (sign and digits after blanks; 0 for none).
long MergeCalendarItemNumber(const char* id) {
  char* end = nullptr;
  const long n = std::strtol(id, &end, 10);
  return end == id ? 0 : n;
}
}  // namespace

long ClDataConvertProc::MergePcld(int withPayroll, long payYm, long startYm, long closeDay, long payDay,
                                  long payDayMonth, long payBasis) {
  MergeFrame f(m_reader, {"PCLDP", "COMPP", "PCNTP"});
  if (long r = f.Clear("DELETE FROM PCLDT"); r < 0) return f.Finish(r);
  auto write = [&](StPCLDINFO* rec) { return f.Written("PCLDP", MergeCalendarAcr()->InsertPcldInfo(rec, 0)); };
  const long firstYear = startYm / 100;
  if (!withPayroll) {
    for (long y = firstYear; y <= payYm / 100; ++y) {
      StPCLDINFO rec;
      std::memset(&rec, 0, sizeof rec);
      if (long r = f.Transformed("PCLDP", ClConvRecord().MakePcldInfo(y, closeDay, payDay, payDayMonth,
                                                                     static_cast<int>(payBasis), &rec, 0, 0, 0)))
        return f.Finish(r);
      if (long r = write(&rec); r < 0) return f.Finish(r);
    }
    return f.Finish(0);
  }
  if (long r = f.Create(3); r < 0) return f.Finish(r);
  int32_t rows = 0, compRows = 0;
  if (long r = f.Open(m_zamSrvDB, 1, "PCLDP", &rows); r < 0) return f.Finish(r);
  if (long r = f.Open(m_zamSrvDB, 2, "COMPP", &compRows); r < 0) return f.Finish(r);
  // The company's working days and its month's scheduled time fill the
  // months it had none for (both in hundredths, as the calendar stores
  // them: 2500 is 25 days, 1200000 is 200 hours); the overtime entry reads
  // a month's time as the month's schedule.
  StConvCOMPP comp{};
  if (compRows > 0)
    if (long r = f.Next("COMPP", &comp, sizeof comp)) return f.Finish(r);
  if (long r = m_reader->CloseKind("COMPP"); r < 0) return f.Finish(r);
  const long days = comp.ShugyoNissu, hours = comp.ShugyoTimeMonth;
  int32_t lastGroup = 0;
  for (int32_t i = 0; i < rows; ++i) {
    StPCLDINFO rec;
    if (long r = f.Next("PCLDP", &rec, sizeof rec)) return f.Finish(r);
    const int32_t group = rec.GroupId;
    const bool newGroup = group != lastGroup;
    if (newGroup) {
      // The group's own closing and pay days; a group without a counter
      // keeps those of the group before.
      int32_t counters = 0;
      if (long r = f.Open(m_zamSrvDB, 3, "PCNTP", &counters); r < 0) return f.Finish(r);
      for (int32_t k = 0; k < counters; ++k) {
        StConvPCNTP c;
        if (long r = f.Next("PCNTP", &c, sizeof c)) return f.Finish(r);
        if (c.GroupId != group) continue;
        closeDay = c.CloseDay;
        payDay = c.PayDay;
        payDayMonth = c.CloseDay > c.PayDay ? 1 : 0;
      }
      if (long r = m_reader->CloseKind("PCNTP"); r < 0) return f.Finish(r);
    }
    auto fill = [&](StPCLDINFO* out, long year) {
      return f.Transformed("PCLDP", ClConvRecord().MakePcldInfo(year, closeDay, payDay, payDayMonth,
                                                               static_cast<int>(payBasis), out, 1, days, hours));
    };
    if (long r = fill(&rec, rec.CurrentPayYear)) return f.Finish(r);
    if (long r = write(&rec); r < 0) return f.Finish(r);
    if (!newGroup) continue;
    lastGroup = group;
    // The years between the introduction and the group's first stored one.
    for (long y = firstYear; y < rec.CurrentPayYear; ++y) {
      StPCLDINFO gen;
      std::memset(&gen, 0, sizeof gen);
      gen.GroupId = group;
      gen.CurrentPayYear = static_cast<int32_t>(y);
      if (long r = fill(&gen, y)) return f.Finish(r);
      if (long r = write(&gen); r < 0) return f.Finish(r);
    }
  }
  return f.Finish(0);
}

long ClDataConvertProc::MergePcnt(int withPayroll, long payYm, long closeDay, long payDay, long payDayMonth,
                                  long payBasis) {
  auto make = [&](int fromPayroll) {
    return [=](const StConvPCNTP& in, StPCNTINFO* out, int32_t) {
      return ClConvRecord().MakePcntInfo(fromPayroll, in, out, payYm, closeDay, payDay, payDayMonth,
                                         static_cast<int>(payBasis));
    };
  };
  auto write = [](StPCNTINFO* rec) { return MergeCalendarAcr()->InsertPcntInfo(rec, 0); };
  if (withPayroll)
    return MergeOneKind<StConvPCNTP, StPCNTINFO>(m_reader, m_zamSrvDB, "DELETE FROM PCNTT", "PCNTP", make(1), write);
  MergeFrame f(m_reader, {"PCNTP"});
  if (long r = f.Clear("DELETE FROM PCNTT"); r < 0) return f.Finish(r);
  StPCNTINFO out;
  std::memset(&out, 0, sizeof out);
  if (long r = f.Transformed("PCNTP", make(0)(StConvPCNTP{}, &out, 0))) return f.Finish(r);
  if (long r = f.Written("PCNTP", write(&out)); r < 0) return f.Finish(r);
  return f.Finish(0);
}

long ClDataConvertProc::MergeBcld(int withPayroll, long payYm, long startYm) {
  auto write = [](StBCLDINFO* rec) { return MergeCalendarAcr()->InsertBcldInfo(rec, 0); };
  if (withPayroll)
    return MergeOneKind<StConvBCLDP, StBCLDINFO>(
        m_reader, m_zamSrvDB, "DELETE FROM BCLDT", "BCLDP",
        [payYm](const StConvBCLDP& in, StBCLDINFO* out, int32_t) {
          return ClConvRecord().MakeBcldInfo(1, in, out, payYm);
        },
        write);
  MergeFrame f(m_reader, {"BCLDP"});
  if (long r = f.Clear("DELETE FROM BCLDT"); r < 0) return f.Finish(r);
  for (long y = startYm / 100; y <= payYm / 100; ++y) {
    StBCLDINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed("BCLDP", ClConvRecord().MakeBcldInfo(0, StConvBCLDP{}, &out, y))) return f.Finish(r);
    if (long r = f.Written("BCLDP", write(&out)); r < 0) return f.Finish(r);
  }
  return f.Finish(0);
}

namespace {
// A counter of one row: the source's first row, or none without a payroll
// source; the transform builds the row from it.
template <class Out, class Make, class Write>
long MergeCalendarCounter(ClConvTblReader* reader, IZAMDatabase* db, int withPayroll, const char* clear,
                          const char* kind, size_t size, Make make, Write write) {
  MergeFrame f(reader, {kind});
  if (long r = f.Clear(clear); r < 0) return f.Finish(r);
  if (long r = f.Create(1); r < 0) return f.Finish(r);
  StConvCount in{};
  if (withPayroll) {
    int32_t rows = 0;
    if (long r = f.Open(db, 1, kind, &rows); r < 0) return f.Finish(r);
    if (rows > 0)
      if (long r = f.Next(kind, &in, size)) return f.Finish(r);
  }
  Out out;
  std::memset(&out, 0, sizeof out);
  if (long r = f.Transformed(kind, make(in, &out))) return f.Finish(r);
  if (long r = f.Written(kind, write(&out)); r < 0) return f.Finish(r);
  return f.Finish(0);
}
}  // namespace

long ClDataConvertProc::MergeBcnt(int withPayroll) {
  return MergeCalendarCounter<StBCNTINFO>(
      m_reader, m_zamSrvDB, withPayroll, "DELETE FROM BCNTT", "BCNTP", sizeof(StConvCount),
      [&](const StConvCount& in, StBCNTINFO* out) { return ClConvRecord().MakeBcntInfo(withPayroll, in, out); },
      [](StBCNTINFO* rec) { return MergeCalendarAcr()->InsertBcntInfo(rec, 0); });
}

long ClDataConvertProc::MergeNcnt(int withPayroll, long payYm, long* nenchoYear) {
  if (!nenchoYear) return -10007;
  return MergeCalendarCounter<StNCNTINFO>(
      m_reader, m_zamSrvDB, withPayroll, "DELETE FROM NCNTT", "NCNTP", sizeof(StConvCount) - 4,  // its one number
      [&](const StConvCount& in, StNCNTINFO* out) {
        const int r = ClConvRecord().MakeNcntInfo(withPayroll, in, out, payYm);
        *nenchoYear = out->CurrentAdjustYear;
        return r;
      },
      [](StNCNTINFO* rec) { return MergeCalendarAcr()->InsertNcntInfo(rec, 0); });
}

long ClDataConvertProc::MergeGitm(int withPayroll) {
  if (!withPayroll) return 0;
  // Items numbered 1, 2, ... within each pay group and item category (the
  // thousands of the item code), in item code order.
  int32_t lastGroup = 0;
  long lastCategory = 0, order = 1;
  return MergeOneKind<StConvGITMP, StGITMINFO>(
      m_reader, m_zamSrvDB, "DELETE FROM GITMT", "GITMP",
      [&](const StConvGITMP& in, StGITMINFO* out, int32_t) {
        const long category = MergeCalendarItemNumber(in.ItemId) / 1000;
        if (in.GroupId != lastGroup || category != lastCategory) {
          lastGroup = in.GroupId;
          lastCategory = category;
          order = 1;
        }
        return ClConvRecord().MakeGitmInfo(in, order, out);
      },
      [&](StGITMINFO* rec) {
        const long r = MergeCalendarAcr()->InsertGitmInfo(rec, 0);
        if (r >= 0) ++order;
        return r;
      });
}
