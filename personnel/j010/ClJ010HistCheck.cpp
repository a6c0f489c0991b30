// The checks of a record before it is saved, section by section: values
// missing, repeated or out of order, the photo and picture files, the
// family's spouse and dependant classes; the address summary of the latest
// address row and the family records the dependant counts are recounted
// from. Window thread; the pay-day read under m_lockData.
#include <cstring>
#include <string>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClGyomuMgr.h"
#include "ClJ010Proc.h"
#include "ClZeitai22.h"
#include "StSHUYINFOEX.h"
#include "win/globalmem.h"
#include "wlib/check.h"

// Runs over the section rows held in memory and gathers findings, not stopping the save itself.
// CheckHistSection picks the check for a section, and what it finds goes through AddCheckEntry
// into m_lstErr, with the newest entry also in m_stErr. Results pile up over the sections until
// ClearCheckResult, so a fresh pass has to start with that call. The family check also leaves a
// list of records in m_hFamilyRows, which ReflectFuyoInfo later turns into the dependant counts,
// so it belongs after the check.
void J010CopyCut(char* dst, const char* src, size_t max);

namespace {

// The cell of a row of a loaded section as a copy; a zero cell when the
// row or the detail is not there.
struct HistCheckRows {
  const ClJ010PrcBase* p;
  long section;
  long rows = 0;
  long deleted = 0;
  StJ010CELL Cell(long row, long detail) const {
    StJ010CELL c{};
    long at = -1;
    // A thrown int and a negative index end the same way, in the zero cell. Callers therefore read
    // date 0, code 0, empty text and "not changed", and cannot tell a missing cell from a blank
    // one.
    try {
      at = p->CellOf(row, detail);
    } catch (int) {
      at = -1;
    }
    if (at >= 0) std::memcpy(&c, p->m_memCell.At(at), sizeof c);
    return c;
  }
  bool Changed(long row, long detail) const { return (Cell(row, detail).State & kCellChanged) != 0; }
  double Date(long row, long detail) const { return Cell(row, detail).c.DateValue1; }
  long Value(long row, long detail) const { return Cell(row, detail).c.CodeValue1; }
  std::string Text(long row, long detail) const { return Cell(row, detail).c.TextValue1; }
  // The checks below go by these marks: "I" is a new row and " " one not read yet. Deleted rows
  // are reached with negative numbers, from -1 down to -deleted.
  std::string Mark(long row) const { return p->GetHistRowMark(section, row).GetString(); }
  bool AnyChanged(std::initializer_list<long> details) const {
    for (long r = 0; r < rows; ++r)
      for (long d : details)
        if (Changed(r, d)) return true;
    return false;
  }
  bool AnyMark(const char* mark) const {
    for (long r = 0; r < rows; ++r)
      if (Mark(r) == mark) return true;
    return false;
  }
};

// The text without its leading and trailing blanks, full-width ones too.
std::string HistCheckTrim(const std::string& s) {
  size_t i = 0, from = std::string::npos, to = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // These are the Shift-JIS lead byte ranges. Stepping by whole characters matters: a trail byte
    // 0x81 followed by "@" (0x40) would otherwise pass for a full-width blank.
    const bool lead = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size();
    const size_t w = lead ? 2 : 1;
    const bool blank = lead ? s.compare(i, 2, "\x81\x40") == 0 : (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (!blank) {
      if (from == std::string::npos) from = i;
      // Moves only on non-blank characters, so blanks inside the text stay. For a full-width
      // blank, "A", a space: from is 2, to is 3, and the result is "A".
      to = i + w;
    }
    i += w;
  }
  return from == std::string::npos ? std::string() : s.substr(from, to - from);
}

// The file named is absent (a path the check refuses is not "absent").
bool HistCheckMissing(const char* path) {
  // Starts as present, so the file counts as absent only when the check itself writes 0.
  int exists = 1;
  CCheck().CheckFileName(path, &exists, nullptr, nullptr);
  return exists == 0;
}

// A pick-list value as the dependant record's code: its position among
// the payroll codes of the list, 0 when it is none of them.
long HistCheckCode(long list, long value) {
  // A result of 0 can mean position 0 or not in the list. The callers here hold m_lockData around
  // the lookup.
  const long c = ClBkyoKzkProc::GetKyuryoCode(list, value);
  return c < 0 ? 0 : c;
}

}  // namespace

long ClJ010PrcBase::CellOf(long row, long detail) const { return FindCell(row, detail); }

void ClJ010PrcBase::AddCheckEntry(long code, long section, long detail, long row, long section2, long detail2,
                                  long focus) {
  UStJ010ERR e{};
  e.nCode = int32_t(code);
  e.nSection = int32_t(section);
  e.nDetail = int32_t(detail);
  e.nSection2 = int32_t(section2);
  e.nDetail2 = int32_t(detail2);
  e.nFocusDetail = int32_t(focus);
  e.nRow = int32_t(row);
  // m_stErr keeps only the newest entry, and CheckHistSection returns it. With several findings in
  // a section, the order of the checks decides which one the caller gets; the full set is in
  // m_lstErr.
  m_stErr = e;
  m_lstErr.push_back(e);
}

void ClJ010PrcBase::ClearCheckResult() {
  m_bRowsUnread = 0;
  m_bFamilyChanged = 0;
  m_nFamilyRows = 0;
  m_nDeceasedCount = 0;
  // This object owns the family list, so the block has to be freed before its handle is dropped.
  if (m_hFamilyRows) GlobalFree(m_hFamilyRows);
  m_hFamilyRows = nullptr;
  m_bAddrSummary = 0;
  std::memset(&m_stAddrSummary, 0, sizeof m_stAddrSummary);
  m_stErr = UStJ010ERR{};
  m_lstErr.clear();
}

UStJ010ERR ClJ010PrcBase::CheckHistSection(long section) {
  // This section is a single record compared with its original, not a set of rows, so it is
  // handled before the row lookup.
  if (section == 1005) {
    CheckShedSection();
    return m_stErr;
  }
  HistCheckRows v{this, section};
  if (!GetSectionEntry(section, &v.rows, &v.deleted, nullptr)) return m_stErr;
  long first = 0, count = 0;
  LoadHtdtDefs(section, &first, &count);
  switch (section) {
    case 1010:
      CheckAddressSection(v.rows);
      break;
    case 1015: {
      // The rows are compared only when one is new or the column was edited; otherwise repeats
      // already in the stored data raise nothing.
      bool trigger = v.AnyMark("I");
      if (v.AnyChanged({1015020})) {
        trigger = true;
        // The comparison spans all rows, so unread ones leave it incomplete; the flag passes that
        // on.
        if (v.AnyMark(" ")) m_bRowsUnread = 1;
      }
      if (!trigger) break;
      long finals = 0;
      for (long r = 0; r < v.rows; ++r)
        if (v.Value(r, 1015020) == 2 && ++finals == 2) {
          AddCheckEntry(30104, 1015, 1015020, r);
          break;
        }
      break;
    }
    case 1020:
    case 1050: {
      const long d1 = section == 1020 ? 1020010 : 1050020, d2 = section == 1020 ? 1020015 : 1050025;
      if (!v.AnyMark("I") && !v.AnyChanged({d1, d2})) break;
      for (long r = 0; r < v.rows; ++r) {
        const double a = v.Date(r, d1), b = v.Date(r, d2);
        // A zero date is a blank and is not compared. Equal dates pass, and only the first bad row
        // is reported.
        if (a != 0 && b != 0 && a > b) {
          AddCheckEntry(30105, section, d1, r, section, d2);
          break;
        }
      }
      break;
    }
    case 1030:
      CheckFamilySection(v.rows, v.deleted);
      break;
    case 1055:
      CheckLeaveSection(v.rows);
      break;
    case 1070:
    case 1080: {
      // The date column follows from the section number: 1070 gives 1070010, 1080 gives 1080010.
      const long d = section * 1000 + 10;
      bool trigger = v.AnyMark("I");
      if (v.AnyChanged({d})) {
        trigger = true;
        if (v.AnyMark(" ")) m_bRowsUnread = 1;
      }
      if (!trigger) break;
      bool done = false;
      for (long r = 0; r < v.rows && !done; ++r)
        if (v.Date(r, d) == 0) {
          AddCheckEntry(30103, section, d, r);
          done = true;
        }
      // Reached without a blank date only. Of two equal dates the later row, j, gets the entry.
      for (long i = 0; i < v.rows && !done; ++i)
        for (long j = i + 1; j < v.rows && !done; ++j)
          if (v.Date(i, d) != 0 && v.Date(i, d) == v.Date(j, d)) {
            AddCheckEntry(30104, section, d, j);
            done = true;
          }
      break;
    }
    default:
      break;
  }
  return m_stErr;
}

void ClJ010PrcBase::CheckShedSection() {
  const StSHEDINFO& s = m_stShed;
  const StSHEDINFO& o = m_stShedOrg;
  // An empty name is reported only if it was emptied in this edit; one that was stored empty does
  // not hold up other changes.
  if (std::strcmp(s.Name, o.Name) != 0 && !s.Name[0]) AddCheckEntry(30103, 1005, 1005010, 0);
  struct Pair {
    double a, b, oa, ob;
    long da, db;
    // True makes the same day an error too. The pairs with the birth date use it; the other pairs
    // may fall on one day.
    bool orEqual;
  } pairs[] = {
      {s.BirthYMD, s.NyushaYMD, o.BirthYMD, o.NyushaYMD, 1005025, 1005050, true},
      {s.BirthYMD, s.SaiyouYMD, o.BirthYMD, o.SaiyouYMD, 1005025, 1005055, true},
      {s.BirthYMD, s.TaishokuYMD, o.BirthYMD, o.TaishokuYMD, 1005025, 1005065, true},
      {s.NyushaYMD, s.SaiyouYMD, o.NyushaYMD, o.SaiyouYMD, 1005050, 1005055, false},
      {s.NyushaYMD, s.TaishokuYMD, o.NyushaYMD, o.TaishokuYMD, 1005050, 1005065, false},
      {s.SaiyouYMD, s.TaishokuYMD, o.SaiyouYMD, o.TaishokuYMD, 1005055, 1005065, false},
  };
  for (const Pair& p : pairs) {
    // A pair is tested if either of its dates was edited, so wrong order already in the stored
    // record is let through. There is no early exit: each bad pair gets its own entry.
    if (p.a == p.oa && p.b == p.ob) continue;
    if (p.a == 0 || p.b == 0) continue;
    if (p.orEqual ? p.a >= p.b : p.a > p.b) AddCheckEntry(30105, 1005, p.da, 0, 1005, p.db);
  }
  if (m_nImageErr != 0) {
    AddCheckEntry(m_nImageErr, 1005, 1005140, 0);
  } else if (m_bImageChanged && HistCheckMissing(m_stImage.r.ImagePath)) {
    AddCheckEntry(30107, 1005, 1005140, 0);
    // Kept so that the next check reports the same code without looking for the file again.
    m_nImageErr = 30107;
  }
}

void ClJ010PrcBase::CheckAddressSection(long rows) {
  HistCheckRows v{this, 1010, rows};
  if (rows == 0) {
    // No rows means an empty address. Nothing is copied here, so the summary is blank only because
    // ClearCheckResult zeroed it beforehand.
    m_bAddrSummary = 1;
  } else if (v.Mark(rows - 1) != " ") {
    const long last = rows - 1;
    UStJ010ADDR& a = m_stAddrSummary;
    J010CopyCut(a.Zip, v.Text(last, 1010010).c_str(), sizeof a.Zip - 1);
    J010CopyCut(a.Address1, v.Text(last, 1010015).c_str(), sizeof a.Address1 - 1);
    J010CopyCut(a.Address2, v.Text(last, 1010020).c_str(), sizeof a.Address2 - 1);
    J010CopyCut(a.Tel1, v.Text(last, 1010035).c_str(), sizeof a.Tel1 - 1);
    J010CopyCut(a.Tel2, v.Text(last, 1010040).c_str(), sizeof a.Tel2 - 1);
    m_bAddrSummary = 1;
  }
  for (long r = 0; r < rows; ++r) {
    StJ010PICREC rec;
    if (GetPicRow(r, &rec) < 0) continue;
    if (rec.FileErr != 0) {
      AddCheckEntry(rec.FileErr, 1010, 1010055, r);
    } else if ((rec.Flags & kPicFileChanged) && HistCheckMissing(rec.p.r.ImagePath)) {
      AddCheckEntry(30107, 1010, 1010055, r);
      rec.FileErr = 30107;
      // rec is a local copy; without writing it back the error code would be lost and the file
      // looked up again.
      SetPicRow(r, rec);
    }
  }
}

void ClJ010PrcBase::CheckFamilySection(long rows, long deleted) {
  HistCheckRows v{this, 1030, rows, deleted};
  bool removedStored = false;
  // Removing a stored row changes the counts although no remaining cell shows a change, so it has
  // to be noted separately.
  for (long k = 1; k <= deleted; ++k)
    if (v.Mark(-k) == "R") removedStored = true;
  const bool anyNew = v.AnyMark("I");
  const bool anyUnread = v.AnyMark(" ");
  auto unread = [&](long r) { return v.Mark(r) == " "; };
  // The spouse mark is list 7's spouse entry.
  std::vector<bool> spouse(size_t(rows > 0 ? rows : 0));
  {
    // Worked out once under the lock, so the loops below can use the result without taking it
    // again.
    ClLockAcr lk(m_lockData);
    for (long r = 0; r < rows; ++r) spouse[size_t(r)] = HistCheckCode(7, v.Value(r, 1030010)) == 1;
  }
  for (long r = 0; r < rows; ++r)
    if (!unread(r) && HistCheckTrim(v.Text(r, 1030015)).empty()) AddCheckEntry(-30103, 1030, 1030015, r);
  for (long r = 0; r < rows; ++r)
    if (!unread(r) && HistCheckTrim(v.Text(r, 1030040)).empty()) AddCheckEntry(-30104, 1030, 1030040, r);
  if (anyNew || v.AnyChanged({1030030, 1030070})) {
    for (long r = 0; r < rows; ++r) {
      const double birth = v.Date(r, 1030030), death = v.Date(r, 1030070);
      if (birth != 0 && death != 0 && birth > death) {
        AddCheckEntry(30105, 1030, 1030030, r, 1030, 1030070);
        break;
      }
    }
  }
  if (v.AnyChanged({1030010}) && anyUnread) m_bRowsUnread = 1;
  long spouses = 0;
  for (long r = 0; r < rows; ++r)
    if (spouse[size_t(r)] && ++spouses == 2) {
      AddCheckEntry(-30105, 1030, 1030010, r);
      break;
    }
  for (long r = 0; r < rows; ++r)
    if (spouse[size_t(r)] && v.Value(r, 1030025) == m_stShed.Sex) {
      AddCheckEntry(30114, 1030, 1030025, r);
      break;
    }
  CheckFamilyClasses(rows);
  m_nDeceasedCount = 0;
  for (long r = 0; r < rows; ++r)
    if (v.Date(r, 1030070) != 0) ++m_nDeceasedCount;
  bool counts = false;
  for (long r = 0; r < rows && !counts; ++r) {
    const bool markChanged = v.Changed(r, 1030010);
    const bool isSpouse = spouse[size_t(r)];
    // Which class column matters depends on the row: 1030055 and 1030058 for a spouse, 1030060 for
    // the others. Editing 1030060 on a spouse row alone asks for no recount.
    if (isSpouse && !markChanged && (v.Changed(r, 1030055) || v.Changed(r, 1030058))) counts = true;
    if (!isSpouse && !markChanged && v.Changed(r, 1030060)) counts = true;
    for (long d : {1030010L, 1030050L, 1030065L, 1030030L, 1030070L})
      if (v.Changed(r, d)) counts = true;
  }
  if (!anyNew && !removedStored && !counts) return;
  if (anyUnread) m_bRowsUnread = 1;
  m_bFamilyChanged = 1;
  // Set before the allocation on purpose of ReflectFuyoInfo's test: rows above 0 with a null
  // handle means the allocation failed, while 0 rows with a null handle is a valid empty family.
  m_nFamilyRows = rows;
  if (m_hFamilyRows) GlobalFree(m_hFamilyRows);
  m_hFamilyRows = nullptr;
  if (rows <= 0) return;
  m_hFamilyRows = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(rows) * sizeof(StSHUYINFOEX));
  if (!m_hFamilyRows) return;
  auto* recs = static_cast<StSHUYINFOEX*>(GlobalLock(m_hFamilyRows));
  ClLockAcr lk(m_lockData);
  for (long r = 0; r < rows; ++r) {
    // Starts from zero for each row, so fields not filled below go into the list as 0.
    StSHUYINFOEX m{};
    J010CopyCut(m.Name, v.Text(r, 1030015).c_str(), sizeof m.Name - 1);
    m.HaiguushaYN = int32_t(HistCheckCode(7, v.Value(r, 1030010)));
    m.Dokyo = int32_t(HistCheckCode(9, v.Value(r, 1030050)));
    m.HaiguushaType = int32_t(HistCheckCode(10, v.Value(r, 1030055)));
    m.HaiguushaKojoType = int32_t(HistCheckCode(36, v.Value(r, 1030058)));
    m.FuyoType = int32_t(HistCheckCode(11, v.Value(r, 1030060)));
    m.ShogaishaType = int32_t(HistCheckCode(12, v.Value(r, 1030065)));
    m.BirthYMD = v.Date(r, 1030030);
    m.DeathYMD = v.Date(r, 1030070);
    std::memcpy(recs + r, &m, sizeof m);
  }
  // Only the pointer is given up; the handle stays in m_hFamilyRows for ReflectFuyoInfo.
  GlobalUnlock(m_hFamilyRows);
}

// Spouse and dependant classes against the pay day's rules. The classes
// are taken from the rows' codes, not their display texts, so a company's
// own wording of a choice does not change the check.
void ClJ010PrcBase::CheckFamilyClasses(long rows) {
  HistCheckRows v{this, 1030, rows};
  long payDay = 0, r = 0;
  {
    ClLockAcr lk(m_lockData);
    ClZeitai22Proc z;
    r = z.GetShainLatestPayday(m_stShed.GroupID, &payDay);
  }
  // Without a pay day there are no rules to hold the classes against, so the class checks are
  // skipped with no entry.
  if (r != 0) return;
  bool reported = false;
  for (long i = 0; i < rows; ++i) {
    StSHUYINFOEX m{};
    {
      ClLockAcr lk(m_lockData);
      m.HaiguushaYN = HistCheckCode(7, v.Value(i, 1030010)) == 1 ? 1 : 0;
      m.HaiguushaType = int32_t(HistCheckCode(10, v.Value(i, 1030055)));
      m.HaiguushaKojoType = int32_t(HistCheckCode(36, v.Value(i, 1030058)));
      m.HikyojuYN = HistCheckCode(35, v.Value(i, 1030052)) == 1 ? 1 : 0;
      m.HikyojuSentaku = int32_t(HistCheckCode(37, v.Value(i, 1030053)));
      m.FuyoType = int32_t(HistCheckCode(11, v.Value(i, 1030060)));
    }
    m.BirthYMD = v.Date(i, 1030030);
    const bool kojo13 = m.HaiguushaKojoType == 1 || m.HaiguushaKojoType == 3;
    // For pay days from 2018 on, a spouse's HaiguushaType must be set exactly when
    // HaiguushaKojoType is 1 or 3. Type 2 with deduction 2 is reported, and so is type 0 with 1;
    // type 0 with 2 passes.
    if (payDay >= 20180101 && m.HaiguushaYN == 1 && ((m.HaiguushaType != 0 && !kojo13) || (m.HaiguushaType == 0 && kojo13))) {
      AddCheckEntry(-10826, 1030, 1030055, i);
      return;
    }
    // For rows other than the spouse the two fields must be both set or both zero; HikyojuYN 1
    // with HikyojuSentaku 0 is reported.
    if (m.HaiguushaYN != 1 && (m.HikyojuYN != 0) != (m.HikyojuSentaku != 0)) {
      AddCheckEntry(-10830, 1030, 1030053, i);
      return;
    }
    // After the first such finding the loop still runs on, because a later row may hold one of the
    // two mismatches above. Those end the whole check.
    if (!reported) {
      ClZeitai22Proc z;
      // The pay day is a yyyymmdd number, so the division leaves the year: 20180125 gives 2018.
      if (z.CheckFuyoInfo(&m, payDay / 10000) != 0) {
        AddCheckEntry(30113, 1030, 1030030, i);
        reported = true;
      }
    }
  }
}

void ClJ010PrcBase::CheckLeaveSection(long rows) {
  HistCheckRows v{this, 1055, rows};
  const long S = 1055020, P = 1055025, R = 1055030;
  const bool anyNew = v.AnyMark("I");
  if (anyNew || v.AnyChanged({S}))
    for (long r = 0; r < rows; ++r)
      if (v.Date(r, S) == 0) {
        AddCheckEntry(30103, 1055, S, r);
        break;
      }
  auto order = [&](long end) {
    if (!anyNew && !v.AnyChanged({S, end})) return;
    for (long r = 0; r < rows; ++r) {
      const double s = v.Date(r, S), e = v.Date(r, end);
      // Stricter than the date pairs of 1020 and 1050: a leave that ends on its start day is an
      // error here.
      if (s != 0 && e != 0 && s >= e) {
        AddCheckEntry(30105, 1055, S, r, 1055, end);
        return;
      }
    }
  };
  order(R);
  order(P);
  bool trigger = anyNew;
  // Overlap is judged by S and R alone, so an edit of P does not start the test below.
  if (v.AnyChanged({S, R})) {
    trigger = true;
    if (v.AnyMark(" ")) m_bRowsUnread = 1;
  }
  if (!trigger) return;
  // Both helpers treat 0 as "no date" and return the other value, so a blank never wins as the
  // earliest or latest. They give 0 only when both are blank.
  auto later = [](double a, double b) { return a == 0 ? b : b == 0 ? a : (a > b ? a : b); };
  auto earlier = [](double a, double b) { return a == 0 ? b : b == 0 ? a : (a < b ? a : b); };
  for (long i = 0; i < rows; ++i)
    for (long j = i + 1; j < rows; ++j) {
      const double start = later(v.Date(i, S), v.Date(j, S));
      const double end = earlier(v.Date(i, R), v.Date(j, R));
      // The shared span runs from the later start to the earlier end, and the end day itself is
      // free. Days 10-20 and 20-30 give 20 <= 19, no overlap; 10-20 and 19-30 give 19 <= 19, an
      // overlap. Two rows both without an end, or both without a start, count as overlapping.
      if (start == 0 || end == 0 || start <= end - 1) {
        AddCheckEntry(30104, 1055, 1055035, j, 0, 0, S);
        return;
      }
    }
}

long ClJ010PrcBase::ReflectFuyoInfo(int skipDeceased) {
  // Catches the list that CheckFamilySection could not allocate; going on would recount from
  // missing records. m_bFamilyChanged is not looked at here, so the caller must do so: after
  // ClearCheckResult the list is simply empty.
  if (m_nFamilyRows > 0 && !m_hFamilyRows) return -10000;
  long payDay = 0;
  {
    ClLockAcr lk(m_lockData);
    ClZeitai22Proc z;
    // Only a negative result stops here, unlike in CheckFamilyClasses, where anything but 0 does.
    if (long r = z.GetShainLatestPayday(m_stShed.GroupID, &payDay); r < 0) return r;
    // Has to come before the year-end update, which takes its figures from m_stShed. If that
    // update fails, m_stShed already holds the recount.
    ClBkyoKzkProc::CalcFuyoInfo(&m_stShed, m_hFamilyRows, m_nFamilyRows, skipDeceased, payDay);
    // The year-end row follows the recount; the save writes it.
    if (long r = ClGyomuMgr::UpdateNdatFuyoInfo(m_stShed, m_stNdat, 0); r != 0) return r;
  }
  return 0;
}
