// The importers of the merged conversion's first section, the master
// tables: database version, departments, banks and branches,
// municipalities, pay items, processing months, personnel items and their
// details, history items, work classes and details, attendance reasons.
// Where both products hold a table the payroll product's rows win.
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
// Fills the master tables of the merged company, with one method per table that runs a MergeFrame
// over the source kinds and hands each finished record to the shared ClTblAcr. Simple tables go
// through MergeOneKind, while those with two sources or extra rows drive the frame themselves.
// Methods that serve one product return 0 before touching anything when that product is not part
// of the merge. MergeSdbk also gives back the product versions, and several later methods choose
// their source kind or add fixed rows by a personnel version.
ClTblAcr* MergeMastersAcr() { return ClTblAcr::Instance(); }

// The write of a master table the new company fills before the merge: a
// row of a key there already is replaced, not refused.
template <class Rec>
auto MergeMastersReplacing(long (ClTblAcr::*search)(Rec*), long (ClTblAcr::*insert)(Rec*, int),
                           long (ClTblAcr::*update)(Rec*, int)) {
  // The search runs on a copy, so whatever it does to its argument, the row being written stays as
  // the transform left it. A negative search result is returned as it is and reaches Written as a
  // failed write; a positive one means the key exists and leads to the update, 0 to the insert.
  return [=](Rec* rec) {
    ClTblAcr* a = MergeMastersAcr();
    Rec probe = *rec;
    const long found = (a->*search)(&probe);
    if (found < 0) return found;
    return found > 0 ? (a->*update)(rec, 0) : (a->*insert)(rec, 0);
  };
}
}  // namespace

// Builds the single version row from both products. The version pointers are read as well as
// written: their values go into the transform and come back changed only when it succeeds, though
// a failure of the insert after that no longer undoes them.
long ClDataConvertProc::MergeSdbk(int withPayroll, int withPersonnel, int entryKind, long* payrollVersion,
                                  long* personnelVersion) {
  if (!payrollVersion || !personnelVersion) return -10007;
  MergeFrame f(m_reader, {"SDBKP", "SDBK1"});
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rowsP = 0, rows1 = 0;
  if (withPayroll)
    if (long r = f.Open(m_zamSrvDB, 1, "SDBKP", &rowsP); r < 0) return f.Finish(r);
  if (withPersonnel)
    if (long r = f.Open(m_qelSrvDB, 2, "SDBK1", &rows1); r < 0) return f.Finish(r);
  StConvSDBK payroll{}, personnel{};
  // Each Next overwrites the same struct, so of several rows the last one counts; a product
  // without rows, or one left out, stays all zero for the transform.
  for (int32_t i = 0; i < rowsP; ++i)
    if (long r = f.Next("SDBKP", &payroll, sizeof payroll)) return f.Finish(r);
  for (int32_t i = 0; i < rows1; ++i)
    if (long r = f.Next("SDBK1", &personnel, sizeof personnel)) return f.Finish(r);
  StSDBKINFO out{};
  // The transform takes pointers to 32-bit integers, and long can be wider than that, so the
  // versions pass through locals instead of a cast pointer.
  int32_t pv = static_cast<int32_t>(*payrollVersion), qv = static_cast<int32_t>(*personnelVersion);
  // One output row comes from two kinds, so this only picks the name that a failure text shows.
  const char* kind = withPayroll ? "SDBKP" : "SDBK1";
  if (long r = f.Transformed(kind, ClConvRecord().MakeSdbkInfo(entryKind == 1, withPayroll, withPersonnel, payroll,
                                                              personnel, &out, &pv, &qv)))
    return f.Finish(r);
  *payrollVersion = pv;
  *personnelVersion = qv;
  if (long r = f.Written(kind, MergeMastersAcr()->InsertSdbkInfo(&out, 0)); r < 0) return f.Finish(r);
  return f.Finish(0);
}

long ClDataConvertProc::MergeBumn(int withPayroll) {
  // Just one of the two kinds is opened in a run, yet both are named, because Finish closes by
  // this list and doesn't track what was opened.
  MergeFrame f(m_reader, {"BUMNP", "BUMN1"});
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rows = 0;
  auto write = [](StBUMNINFO* rec) { return MergeMastersAcr()->InsertBumnInfo(rec, 0); };
  if (withPayroll) {
    if (long r = f.Open(m_zamSrvDB, 1, "BUMNP", &rows); r < 0) return f.Finish(r);
    return f.Finish(MergeEachRow<StConvBUMNP, StBUMNINFO>(
        f, "BUMNP", rows,
        [](const StConvBUMNP& in, StBUMNINFO* out, int32_t) { return ClConvRecord().MakeBumnInfo(in, out); },
        write));
  }
  // Without a payroll source the personnel product's departments.
  if (long r = f.Open(m_qelSrvDB, 2, "BUMN1", &rows); r < 0) return f.Finish(r);
  // Source and target share one layout here, so the row is copied whole; the payroll rows above
  // need MakeBumnInfo to change theirs.
  return f.Finish(MergeEachRow<StBUMNINFO, StBUMNINFO>(f, "BUMN1", rows, convmerge::MergeAsItIs<StBUMNINFO>(), write));
}

long ClDataConvertProc::MergeBank(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StConvBANKP, StBANKINFO>(
      m_reader, m_zamSrvDB, "DELETE FROM BANKT", "BANKP",
      [](const StConvBANKP& in, StBANKINFO* out, int32_t) { return ClConvRecord().MakeBankInfo(in, out); },
      [](StBANKINFO* rec) { return MergeMastersAcr()->InsertBankInfo(rec, 0); });
}

// SITNT is not cleared and a new company holds the bank master's branches:
// a source branch of such a key takes that row's place.
long ClDataConvertProc::MergeSitn(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StConvSITNP, StSITNINFO>(
      m_reader, m_zamSrvDB, nullptr, "SITNP",
      [](const StConvSITNP& in, StSITNINFO* out, int32_t) { return ClConvRecord().MakeSitnInfo(in, out); },
      MergeMastersReplacing<StSITNINFO>(&ClTblAcr::SearchSitnInfo, &ClTblAcr::InsertSitnInfo,
                                      &ClTblAcr::UpdateSitnInfo));
}

long ClDataConvertProc::MergeArea(int withPayroll) {
  if (!withPayroll) return 0;
  // The null clearing statement makes MergeOneKind skip that step, so rows already in AREAT stay
  // and the write has to look for each key before it inserts.
  return MergeOneKind<StConvAREAP, StAREAINFO>(
      m_reader, m_zamSrvDB, nullptr, "AREAP",
      [](const StConvAREAP& in, StAREAINFO* out, int32_t) { return ClConvRecord().MakeAreaInfo(in, out); },
      MergeMastersReplacing<StAREAINFO>(&ClTblAcr::SearchAreaInfo, &ClTblAcr::InsertAreaInfo,
                                      &ClTblAcr::UpdateAreaInfo));
}

long ClDataConvertProc::MergeItem(int withPayroll) {
  if (!withPayroll) return 0;
  // ITEMT is emptied first, so a plain insert is enough and no search for existing keys is made.
  return MergeOneKind<StConvITEMP, StITEMINFO>(
      m_reader, m_zamSrvDB, "DELETE FROM ITEMT", "ITEMP",
      [](const StConvITEMP& in, StITEMINFO* out, int32_t) { return ClConvRecord().MakeItemInfo(in, out); },
      [](StITEMINFO* rec) { return MergeMastersAcr()->InsertItemInfo(rec, 0); });
}

// Condenses the processing months of up to two sources into one NOWDT row. The personnel version
// must be known before the call, since it decides which of the two personnel layouts is read.
long ClDataConvertProc::MergeNowd(int withPayroll, int withPersonnel, const long* personnelVersion, long* nowYM,
                                  long* startYM) {
  if (!personnelVersion || !nowYM || !startYM) return -10007;
  MergeFrame f(m_reader, {"NOWPP", "NOWD0", "NOWD1"});
  if (long r = f.Clear("DELETE FROM NOWDT"); r < 0) return f.Finish(r);
  if (long r = f.Create(3); r < 0) return f.Finish(r);
  StConvNOWPP payroll{};
  StConvNOWD0 first{};
  StConvNOWD1 later{};
  // The table pairs each kind with its own slot and buffer. The version can't equal both 10000 and
  // 20000, so at most one personnel line is on, and the struct of a line that is off stays zero.
  struct {
    bool on;
    IZAMDatabase* db;
    int slot;
    const char* kind;
    void* buffer;
    size_t size;
  } const kinds[] = {
      {withPayroll != 0, m_zamSrvDB, 1, "NOWPP", &payroll, sizeof payroll},
      {withPersonnel && *personnelVersion == 10000, m_qelSrvDB, 2, "NOWD0", &first, sizeof first},
      {withPersonnel && *personnelVersion == 20000, m_qelSrvDB, 3, "NOWD1", &later, sizeof later},
  };
  for (const auto& k : kinds) {
    if (!k.on) continue;
    int32_t rows = 0;
    if (long r = f.Open(k.db, k.slot, k.kind, &rows); r < 0) return f.Finish(r);
    // Only the first row is taken. An empty table is no error: its struct stays zero and the
    // transform still runs.
    if (rows > 0)
      if (long r = f.Next(k.kind, k.buffer, k.size)) return f.Finish(r);
  }
  const char* kind = withPayroll ? "NOWPP" : *personnelVersion == 10000 ? "NOWD0" : "NOWD1";
  StNOWDINFO out{};
  if (long r = f.Transformed(kind, ClConvRecord().MakeNowdInfo(withPayroll, withPersonnel, payroll, first, later,
                                                              *personnelVersion, &out)))
    return f.Finish(r);
  *nowYM = out.PRNowYM;
  *startYM = out.StandardYM;
  // The introduction month is kept as January of its year.
  out.StandardYM = out.StandardYM / 100 * 100 + 1;
  // The stored month and the one handed back differ by now: with a StandardYM of 201904, *startYM
  // got 201904, while the record holds 201904 / 100 * 100 + 1 = 201901.
  if (long r = f.Written(kind, MergeMastersAcr()->InsertNowdInfo(&out, 0)); r < 0) return f.Finish(r);
  return f.Finish(0);
}

long ClDataConvertProc::MergeSjim(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  auto write = [](StSJIMINFO* rec) { return MergeMastersAcr()->InsertSjimInfo(rec, 0); };
  long r = MergeOneKind<StSJIMINFO, StSJIMINFO>(
      m_reader, m_qelSrvDB, "DELETE FROM SJIMT", "ITEM1",
      [](const StSJIMINFO& in, StSJIMINFO* out, int32_t) { return ClConvRecord().MakeSjimInfo(in, out); }, write);
  if (r < 0 || personnelVersion != 10000) return r;
  // The first personnel version had no part-time class item.
  StSJIMINFO part{};
  // The number must match the item of kPartTime in MergeImdt, which adds this item's two choices
  // under the same version condition.
  part.ItemID = 34;
  std::strcpy(part.ItemName, "パート管理区分");
  // MergeOneKind has already finished its frame, so this row is written without one and the
  // writing phase's text has to be set by hand.
  if (long w = write(&part); w < 0) {
    m_reader->SetProgressMsg("ITEM1", 2);
    return w;
  }
  return 0;
}

long ClDataConvertProc::MergeImdt(int withPayroll, int withPersonnel, long personnelVersion) {
  MergeFrame f(m_reader, {"YAKUP", "IMDT1"});
  // With a personnel source the whole table is refilled. Without one only item 1014, the job
  // titles, is deleted, so the details of the other items survive.
  if (long r = f.Clear(withPersonnel ? "DELETE FROM IMDTT" : "DELETE FROM IMDTT WHERE IMDTT_ItemID = 1014"); r < 0)
    return f.Finish(r);
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  auto write = [](StIMDTINFO* rec) { return MergeMastersAcr()->InsertImdtInfo(rec, 0); };
  // MakeImdtInfo takes a row of each product at once; the side that a loop has no row for gets one
  // of these empty records.
  static const StIMDTINFO kNoDetail{};
  static const StConvYAKUP kNoTitle{};
  if (withPayroll) {
    int32_t rows = 0;
    if (long r = f.Open(m_zamSrvDB, 1, "YAKUP", &rows); r < 0) return f.Finish(r);
    // The payroll product's job titles become item 1014, numbered in order.
    if (long r = MergeEachRow<StConvYAKUP, StIMDTINFO>(
            f, "YAKUP", rows,
            [personnelVersion](const StConvYAKUP& in, StIMDTINFO* out, int32_t i) {
              // The row index starts at 0, so i + 1 numbers the first job title 1, the second 2
              // and so on.
              return ClConvRecord().MakeImdtInfo(in, kNoDetail, out, 0, i + 1, personnelVersion);
            },
            write))
      return f.Finish(r);
  }
  if (!withPersonnel) return f.Finish(0);
  int32_t rows = 0;
  if (long r = f.Open(m_qelSrvDB, 2, "IMDT1", &rows); r < 0) return f.Finish(r);
  // MergeEachRow would write every row it reads, so the loop is spelled out here to be able to
  // drop some between reading and transforming.
  for (int32_t i = 0; i < rows; ++i) {
    StIMDTINFO in;
    if (long r = f.Next("IMDT1", &in, sizeof in)) return f.Finish(r);
    if (withPayroll && in.ItemID == 1014) continue;  // the payroll job titles win
    StIMDTINFO out{};
    if (long r = f.Transformed("IMDT1", ClConvRecord().MakeImdtInfo(kNoTitle, in, &out, 1, 0, personnelVersion)))
      return f.Finish(r);
    if (long r = f.Written("IMDT1", write(&out)); r < 0) return f.Finish(r);
  }
  struct Fixed {
    int32_t item, sub, order;
    const char* name;
  };
  static const Fixed kPartTime[] = {{34, 1, 1, "パート管理しない"}, {34, 2, 2, "パート管理する"}};
  static const Fixed kItemOne = {1, 3, 0, ""};
  // Fixed rows go through Written under the name IMDT1, so a failure among them gets the same text
  // as a failed source row.
  auto fixed = [&](const Fixed& x) {
    StIMDTINFO out{};
    out.ItemID = x.item;
    out.SubID = x.sub;
    out.DispOrder = x.order;
    std::strcpy(out.DetailName, x.name);
    return f.Written("IMDT1", write(&out));
  };
  // The part-time choices are added for version 10000 alone, but the kItemOne row after them is
  // written for every personnel version.
  if (personnelVersion == 10000)
    for (const Fixed& x : kPartTime)
      if (long r = fixed(x); r < 0) return f.Finish(r);
  if (long r = fixed(kItemOne); r < 0) return f.Finish(r);
  return f.Finish(0);
}

long ClDataConvertProc::MergeHist(int withPersonnel) {
  if (!withPersonnel) return 0;
  return MergeOneKind<StHISTINFO, StHISTINFO>(m_reader, m_qelSrvDB, "DELETE FROM HISTT", "HIST1",
                                              convmerge::MergeAsItIs<StHISTINFO>(),
                                              [](StHISTINFO* rec) { return MergeMastersAcr()->InsertHistInfo(rec, 0); });
}

long ClDataConvertProc::MergeHtdt(int withPersonnel, long personnelVersion) {
  if (!withPersonnel) return 0;
  auto write = [](StHTDTINFO* rec) { return MergeMastersAcr()->InsertHtdtInfo(rec, 0); };
  // The table is cleared and filled before the extra grade row below is added; in the other order
  // the clearing would delete that row.
  long r = MergeOneKind<StHTDTINFO, StHTDTINFO>(
      m_reader, m_qelSrvDB, "DELETE FROM HTDTT", "HTDT1",
      [](const StHTDTINFO& in, StHTDTINFO* out, int32_t) { return ClConvRecord().MakeHtdtInfo(in, out); }, write);
  if (r < 0 || personnelVersion != 10000) return r;
  // The pension fund grade of the social-insurance history, which the
  // first personnel version lacked.
  StHTDTINFO grade{};
  grade.HistoryID = 1075;
  grade.SubID = 102;
  // Joins both ids into one number: 1075 * 1000 + 102 = 1075102, which leaves three digits for the
  // SubID.
  grade.DiscreteNo = 1075 * 1000 + 102;
  std::strcpy(grade.Name, "厚生基金等級");
  grade.FieldValue2 = 5;
  grade.FieldValue3 = 2;
  // As in MergeSjim, the frame is already closed here, so the failure text is set directly.
  if (long w = write(&grade); w < 0) {
    m_reader->SetProgressMsg("HTDT1", 2);
    return w;
  }
  return 0;
}

// WKCLT and WKDTT are not cleared: a source row of a key the new company
// holds takes that row's place.
long ClDataConvertProc::MergeWkcl(int withPersonnel) {
  if (!withPersonnel) return 0;
  return MergeOneKind<StWKCLINFO, StWKCLINFO>(
      m_reader, m_qelSrvDB, nullptr, "WKCL1", convmerge::MergeAsItIs<StWKCLINFO>(),
      MergeMastersReplacing<StWKCLINFO>(&ClTblAcr::SearchWkclInfo, &ClTblAcr::InsertWkclInfo, &ClTblAcr::UpdateWkclInfo));
}

long ClDataConvertProc::MergeWkdt(int withPersonnel) {
  if (!withPersonnel) return 0;
  // The rows are taken as they are, and the key search decides between update and insert for each,
  // so rows of keys that the source lacks remain.
  return MergeOneKind<StWKDTINFO, StWKDTINFO>(
      m_reader, m_qelSrvDB, nullptr, "WKDT1", convmerge::MergeAsItIs<StWKDTINFO>(),
      MergeMastersReplacing<StWKDTINFO>(&ClTblAcr::SearchWkdtInfo, &ClTblAcr::InsertWkdtInfo, &ClTblAcr::UpdateWkdtInfo));
}

long ClDataConvertProc::MergeResn(int withPersonnel) {
  if (!withPersonnel) return 0;
  // Unlike the two work class tables, RESNT is emptied first, so only the source's reasons remain
  // after the import.
  return MergeOneKind<StRESNINFO, StRESNINFO>(m_reader, m_qelSrvDB, "DELETE FROM RESNT", "RESN1",
                                              convmerge::MergeAsItIs<StRESNINFO>(),
                                              [](StRESNINFO* rec) { return MergeMastersAcr()->InsertResnInfo(rec, 0); });
}
