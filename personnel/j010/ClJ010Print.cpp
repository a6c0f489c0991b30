// Printing the personnel card (report 0) and the history list (report 1):
// the print settings and marks, the page arithmetic, the rows read for a
// page into print cells, the derived values on them, the cell texts, the
// two page builders and the pictures. Window thread, while the print
// library asks for pages; the database under m_lockData.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClImage.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "ClMsgMgr.h"
#include "common/PsnlPrint.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"
#include "win/paths.h"

// The callers here give dst one byte more than max, as with 30 for a buffer of 31.
void J010CopyCut(char* dst, const char* src, size_t max);

namespace {

// The sections the personnel card prints from.
const long kJ010CardSections[] = {1045, 1015, 1020, 1030, 1065, 1035, 1055, 1025, 1050, 1010, 1040, 1080, 1060};

// Hands out a copy, so a change must go back through PrnShainPut. An index out of range gives a
// zeroed record, which reads as unmarked and without rows.
UStJ010PRNSHAIN PrnShainAt(const ClMem& m, long i) {
  UStJ010PRNSHAIN p{};
  if (i >= 0 && i < m.GetCount()) std::memcpy(&p, m.At(i), sizeof p);
  return p;
}
void PrnShainPut(ClMem* m, long i, const UStJ010PRNSHAIN& p) {
  if (i >= 0 && i < m->GetCount()) std::memcpy(m->At(i), &p, sizeof p);
}

std::string PrnNum(long v) { return std::to_string(v); }

// Pages of one section's rows on the history list.
long PrnSectionPages(const UStJ010PRNSET& s, long section, long rows) {
  // With less than two pages per row, whole rows share a page and the division rounds up: 7 rows
  // at 3 a page give (7 + 2) / 3 = 3. Otherwise each row has its own pages, so 4 rows of 3 pages
  // give 12. The test on each avoids a division by zero.
  const long per = s.anPagesPerRow[section], each = s.anRowsPerPage[section];
  if (per < 2) return each > 0 ? (rows + each - 1) / each : 0;
  return per * rows;
}

// A date as "yyyy年mm月dd日", the date text the prints cut.
CString PrnDateText(double dt) {
  // 0 stands for no date here. Formatted, it would print as a day in 1899.
  if (dt == 0) return CString();
  COleDateTime d(dt);
  if (d.GetStatus() != COleDateTime::valid) return CString();
  CString t;
  t.Format("%04d年%02d月%02d日", d.GetYear(), d.GetMonth(), d.GetDay());
  return t;
}

// Keeps the mark itself: "2024年05月10日" cut after "月" gives "2024年05月". A text without the mark
// comes back whole, so an empty date stays empty.
CString PrnCutAfter(const CString& t, const char* mark) {
  const int at = t.Find(mark);
  return at < 0 ? t : t.Left(at + int(std::strlen(mark)));
}

CString PrnMoney(int64_t v) {
  const bool neg = v < 0;
  // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it as
  // signed would overflow.
  uint64_t u = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  std::string d = std::to_string(u), out;
  for (size_t i = 0; i < d.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 1234567 before the 2 and
    // the 5. The test on i keeps 123456 from starting with one.
    if (i && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return CString(((neg ? "-" : "") + out).c_str());
}

// Byte length of a text in the local code page.
size_t PrnBytes(const CString& s) { return size_t(s.GetLength()); }

}  // namespace

// ---- settings and marks --------------------------------------------------------------------------

UStJ010PRNSET* ClJ010PrcBase::GetPrnSetting(UStJ010PRNSET* out) {
  if (out) std::memcpy(out, &m_stPrnSet, sizeof *out);
  return out;
}

// Bit 4 of a mark is the choice being edited and bit 1 the choice the page builders follow. Taking
// over the settings copies 4 onto 1, so 4 becomes 5 and 1 becomes 0. This happens even when in is
// null and the settings stay as they are.
UStJ010PRNSET* ClJ010PrcBase::SetPrnSetting(const UStJ010PRNSET* in) {
  if (in) std::memcpy(&m_stPrnSet, in, sizeof m_stPrnSet);
  for (long i = 0; i < m_memPrnShain.GetCount(); ++i) {
    UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, i);
    p.bMark = uint8_t((p.bMark & 4) ? (p.bMark | 1) : (p.bMark & ~1));
    PrnShainPut(&m_memPrnShain, i, p);
  }
  return &m_stPrnSet;
}

// The reverse of SetPrnSetting: bit 4 is set back from bit 1, so 1 becomes 5 and 4 becomes 0,
// which drops choices not yet taken over.
void ClJ010PrcBase::ResetPrnMarks() {
  for (long i = 0; i < m_memPrnShain.GetCount(); ++i) {
    UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, i);
    p.bMark = uint8_t((p.bMark & 1) ? (p.bMark | 4) : (p.bMark & ~4));
    PrnShainPut(&m_memPrnShain, i, p);
  }
}

long ClJ010PrcBase::GetShainPrnFlag(long row, uint8_t* marks) const {
  if (!marks || row < 0 || row >= m_memPrnShain.GetCount()) return -10007;
  *marks = PrnShainAt(m_memPrnShain, row).bMark;
  return 0;
}

// Replaces the whole byte. To change one bit, read the marks with GetShainPrnFlag, alter them and
// write them back.
long ClJ010PrcBase::SetShainPrnFlag(long row, const uint8_t* marks) {
  if (!marks || row < 0 || row >= m_memPrnShain.GetCount()) return -10007;
  UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, row);
  p.bMark = *marks;
  PrnShainPut(&m_memPrnShain, row, p);
  return 0;
}

// Counts by bit 4, while the builders look for bit 1. The two agree after SetPrnSetting or
// ResetPrnMarks has brought the bits together.
long ClJ010PrcBase::CountPrnShain() const {
  long n = 0;
  for (long i = 0; i < m_memPrnShain.GetCount(); ++i) n += (PrnShainAt(m_memPrnShain, i).bMark & 4) ? 1 : 0;
  return n;
}

// Chooses the current section alone for printing, and only if it is not hidden, then rebuilds the
// print order from the display order, which counts from 1.
void ClJ010PrcBase::ResetPrnSections() {
  std::memset(m_stPrnSet.abSecPrint, 0, sizeof m_stPrnSet.abSecPrint);
  const long n = std::min<long>(GetHistCountAll(), 32);
  std::vector<StHISTINFO> all(size_t(n > 0 ? n : 0));
  for (long i = 0; i < n; ++i) GetHistAll(i, &all[size_t(i)]);
  for (long place = 0; place < n; ++place) {
    // n is no valid section index, and the page loops skip it. If no visible section has display
    // order 3, place 2 keeps this value.
    m_stPrnSet.anSecOrder[place] = int32_t(n);
    for (long i = 0; i < n; ++i) {
      const StHISTINFO& h = all[size_t(i)];
      if (h.HideFlag != 0 || h.DispOrder != place + 1) continue;
      m_stPrnSet.anSecOrder[place] = int32_t(i);
      if (h.HistoryID == m_nCurSection) m_stPrnSet.abSecPrint[i] = 1;
      break;
    }
  }
}

// Stores how many rows each section has for one employee without reading the rows.
// CalcHistPrnPages works from these counts, so they must be in place before it runs.
long ClJ010PrcBase::CountHistRows(long row) {
  UStJ010LIST l{};
  if (long r = GetShainListData(row, &l); r < 0) return r;
  ClDataAcr acr;
  ClMem counts(sizeof(UStJ010SSIMCNT));
  long n = 0, r;
  {
    // The query and the fetch share one cursor and stay under one lock. The message text is looked
    // up after the lock is released.
    ClLockAcr lk(m_lockData);
    r = m_pAccess->CountSsim(&acr, l.ShainID, &n);
    if (r >= 0 && n > 0) r = m_pAccess->FetchRows(&acr, &counts, 0, n);
  }
  if (r < 0) {
    ClMsgMgr::Instance()->GetMsgString(r, m_szErrMsg, m_szErrDtl, 1);
    return r;
  }
  UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, row);
  // A section missing from the result must count as 0, so the old counts go first.
  std::memset(p.anRowCount, 0, sizeof p.anRowCount);
  for (long i = 0; i < n; ++i) {
    UStJ010SSIMCNT c;
    std::memcpy(&c, counts.At(i), sizeof c);
    const long s = FindHistIndex(c.SectionID);
    if (s >= 0 && s < 32) p.anRowCount[s] = c.RowCount;
  }
  // Section 1005 prints from the employee's master record and not from counted rows, so it is
  // entered as one row.
  if (long s = FindHistIndex(1005); s >= 0 && s < 32) p.anRowCount[s] = 1;
  PrnShainPut(&m_memPrnShain, row, p);
  return 0;
}

// ---- page arithmetic ----------------------------------------------------------------------------

long ClJ010PrcBase::GetPrnPageCount(int report) {
  // Also prepares abSecUse, which the page builders read, so it has to run for a report before its
  // pages are asked for. A report other than 0 or 1 gives 0 pages.
  m_stPrnSet.nReport = report;
  long pages = 0;
  if (report == 0) {
    std::memset(m_stPrnSet.abSecUse, 0, sizeof m_stPrnSet.abSecUse);
    for (long id : kJ010CardSections)
      if (long i = FindHistIndex(id); i >= 0 && i < 32) m_stPrnSet.abSecUse[i] = 1;
    pages = CountPrnShain();
  } else if (report == 1) {
    // BuildHistPage goes by this copy, so pages already counted keep their sections even if
    // abSecPrint is changed afterwards.
    std::memcpy(m_stPrnSet.abSecUse, m_stPrnSet.abSecPrint, sizeof m_stPrnSet.abSecUse);
    pages = CalcHistPrnPages(&m_stPrnSet);
  }
  return pages;
}

// First works out how each section fills a page, then gives the marked employees consecutive page
// ranges that BuildHistPage searches.
long ClJ010PrcBase::CalcHistPrnPages(UStJ010PRNSET* s) {
  const long n = std::min<long>(GetHistCountAll(), 32);
  for (long i = 0; i < n; ++i) {
    StHISTINFO h{};
    GetHistAll(i, &h);
    long d = 0;
    if (SelectHist(h.HistoryID) >= 0) d = GetHtdtCount();
    // This section has a page layout of its own with room for a map, so one row takes one page
    // whatever its number of details.
    if (h.HistoryID == 1010) {
      s->anPagesPerRow[i] = 1;
      s->anRowsPerPage[i] = 1;
      continue;
    }
    if (h.HistoryID == 1005) d -= 2;
    if (d < 1) d = 1;
    // A page has 45 lines and rows are parted by a blank one. 50 details need (50 + 44) / 45 = 2
    // pages per row.
    s->anPagesPerRow[i] = int32_t((d + 44) / 45);
    // 46 and not 45, as the last row needs no blank line after it: with 22 details, 46 / 23 = 2
    // rows take 22 + 1 + 22 = 45 lines. Above 45 details this gives 0, which PrnSectionPages does
    // not use because the row then has several pages.
    s->anRowsPerPage[i] = int32_t(46 / (d + 1));
  }
  long total = 0;
  for (long e = 0; e < m_memPrnShain.GetCount(); ++e) {
    UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, e);
    if (!(p.bMark & 4)) continue;
    long pages = 0;
    for (long place = 0; place < n; ++place) {
      const long sec = s->anSecOrder[place];
      if (sec < 0 || sec >= n || !s->abSecPrint[sec]) continue;
      pages += PrnSectionPages(*s, sec, p.anRowCount[sec]);
    }
    // Page numbers count from 0 here. Employees with 3 and 2 pages start at 0 and 3, and the total
    // is 5.
    p.nFirstPage = int32_t(total);
    p.nPageCount = int32_t(pages);
    PrnShainPut(&m_memPrnShain, e, p);
    total += pages;
  }
  return total;
}

// ---- rows read for a page -------------------------------------------------------------------------

void ClJ010PrcBase::SetPrnCells(long row, long section, const UStJ010SSIMPRN* recs, long n, bool wholeSection) {
  // Lays the records out as a grid of d cells per row, so that row r, column k lies at first + r *
  // d + k, as PrnCellTextAt expects. recs must be sorted by DispOrder and, within that, by SubID,
  // since the loops below go forward only.
  const long first = m_nPrnCellCount;
  const long si = FindHistIndex(section);
  UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, row);
  if (si < 0 || si >= 32) return;
  // An empty result still records a start and sets the count to 0, so no rows of an earlier page
  // are taken for this one.
  if (n == 0) {
    p.anCellFirst[si] = int32_t(first);
    p.anRowCount[si] = 0;
    PrnShainPut(&m_memPrnShain, row, p);
    return;
  }
  long dfirst = 0, d = 0;
  LoadHtdtDefs(section, &dfirst, &d);
  long groups = 0;
  for (long at = 0; at < n;) {
    // A run of records with the same DispOrder is one row.
    const int32_t order = recs[at].DispOrder;
    long end = at;
    while (end < n && recs[end].DispOrder == order) ++end;
    long cur = at;
    for (long k = 0; k < d; ++k) {
      // Definitions and records are walked side by side. With definitions 1, 2, 3 and records 1
      // and 3, column 2 finds no match and the record 3 waits for the next turn.
      const StJ010HTDTDEF def = GetHtdtDef(dfirst + k);
      while (cur < end && recs[cur].SubID < def.d.SubID) ++cur;
      // Zeroed, and stored even without a matching record. A column left out would shift the cells
      // after it.
      StJ010CELL c{};
      if (cur < end && recs[cur].SubID == def.d.SubID) {
        const UStJ010SSIMPRN& r = recs[cur];
        c.c.SubID = r.SubID;
        c.c.DiscreteNo = r.DiscreteNo;
        c.c.DispOrder = r.DispOrder;
        c.c.CodeValue1 = r.IntValue1;
        c.c.CodeValue2 = r.IntValue2;
        std::memcpy(c.c.TextValue1, r.TextValue1, sizeof c.c.TextValue1);
        std::memcpy(c.c.TextValue2, r.TextValue2, sizeof c.c.TextValue2);
        c.c.DateValue1 = r.DateValue1;
        c.c.AmountValue1 = r.AmountValue1;
      }
      // Grows 1024 cells ahead, so GetCount is the room and m_nPrnCellCount the part in use.
      if (m_nPrnCellCount >= m_memPrnCell.GetCount()) m_memPrnCell.SetCount(m_nPrnCellCount + 1024);
      std::memcpy(m_memPrnCell.At(m_nPrnCellCount++), &c, sizeof c);
    }
    ++groups;
    at = end;
  }
  p.anCellFirst[si] = int32_t(first);
  // After reading a single row, the count of the whole section must survive, because the page
  // arithmetic still needs it. It is replaced only if it was 0.
  if (wholeSection || p.anRowCount[si] == 0) p.anRowCount[si] = int32_t(groups);
  PrnShainPut(&m_memPrnShain, row, p);
}

// A number above 0 reads that one row, counted from 1; 0 reads the whole section. The cells are
// added behind those already read for the page.
long ClJ010PrcBase::ReadPrnRows(long row, long section, long number) {
  UStJ010LIST l{};
  if (long r = GetShainListData(row, &l); r < 0) return r;
  ClDataAcr acr;
  ClMem recs(sizeof(UStJ010SSIMPRN));
  long n = 0, r;
  {
    ClLockAcr lk(m_lockData);
    r = number > 0 ? m_pAccess->GetSsimPrintPart(&acr, l.ShainID, section, number, &n)
                   : m_pAccess->GetSsimPrint(&acr, l.ShainID, section, &n);
    if (r >= 0 && n > 0) r = m_pAccess->FetchRows(&acr, &recs, 0, n);
  }
  if (r < 0) {
    ClMsgMgr::Instance()->GetMsgString(r, m_szErrMsg, m_szErrDtl, 1);
    return r;
  }
  std::vector<UStJ010SSIMPRN> v(size_t(n > 0 ? n : 0));
  for (long i = 0; i < n; ++i) std::memcpy(&v[size_t(i)], recs.At(i), sizeof v[0]);
  SetPrnCells(row, section, v.data(), n, number <= 0);
  return 0;
}

// flags is indexed like the full history list. The first failing section ends the reading, and the
// cells of earlier ones stay.
long ClJ010PrcBase::ReadPrnSections(long row, const uint8_t* flags) {
  const long n = std::min<long>(GetHistCountAll(), 32);
  for (long i = 0; i < n; ++i) {
    if (!flags[i]) continue;
    StHISTINFO h{};
    GetHistAll(i, &h);
    if (long r = ReadPrnRows(row, h.HistoryID, 0); r < 0) return r;
  }
  return 0;
}

// section is an index into the history list here, whereas ReadPrnRows takes the history's id.
long ClJ010PrcBase::ReadPrnHistRow(long row, long section, long number) {
  StHISTINFO h{};
  if (GetHistAll(section, &h) < 0) return -10031;
  return ReadPrnRows(row, h.HistoryID, number);
}

// ---- derived values on a page's cells -------------------------------------------------------------

// The screen's derived-value operations run on the page's cells and master
// record in place of the current employee's, which are put back after.
void ClJ010PrcBase::DerivePrnValues(long row, StSHEDINFO* shed, const std::vector<long>& sections, int what) {
  const UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, row);
  std::map<std::string, std::string> secMap, rowMap;
  for (long id : sections) {
    const long si = FindHistIndex(id);
    if (si < 0 || si >= 32) continue;
    long first = 0, d = 0;
    LoadHtdtDefs(id, &first, &d);
    // With kPrnDeriveOneRow the cells hold a single row although anRowCount may still give the
    // whole section, so the map must not point past that row.
    const long rows = what == kPrnDeriveOneRow ? (p.anRowCount[si] > 0 ? 1 : 0) : p.anRowCount[si];
    // The maps tell the screen's operations where rows lie. Section 1045 with 3 rows from cell 120
    // gives "3.0.120"; at 5 details a row, "1045.1" maps to "125.5.R.2", that is start, width and
    // row number from 1.
    secMap[PrnNum(id)] = PrnNum(rows) + ".0." + PrnNum(p.anCellFirst[si]);
    for (long r = 0; r < rows; ++r)
      rowMap[PrnNum(id) + "." + PrnNum(r)] =
          PrnNum(p.anCellFirst[si] + r * d) + "." + PrnNum(d) + ".R." + PrnNum(r + 1);
  }
  // Take the page's state in, keeping the screen's aside.
  std::swap(m_memCell, m_memPrnCell);
  std::swap(m_mapRow, rowMap);
  std::swap(m_mapSection, secMap);
  // The operations work on m_stShed. When it is swapped back, anything they wrote there goes to
  // the caller's shed.
  std::swap(m_stShed, *shed);
  // These are results that the operations overwrite, so they are kept as copies and put back after
  // the page's values have been taken.
  StJ010CELL keep[4] = {m_stLatestIdou1, m_stLatestIdou2, m_stLatestIdou3, m_stLatestGakureki};
  const double spans[3] = {m_spanService, m_spanLeave, m_dtLeave};
  const long age = m_nAge;
  // Nothing may escape from here, or the screen would be left with the page's cells. After a throw
  // the remaining operations are skipped, and the restoring below still runs.
  try {
    m_nPrnAge = GetAgeAt(m_stShed.BirthYMD, 0);
    CalcLatestIdou();
    CalcLatestGakureki();
    CalcLeave();
    CalcService();
    CalcFamilyAges();
    CalcNenshu();
    SyncSocialInsurance();
  } catch (...) {
  }
  // PrnShedLine and the card read these print fields, so they must be filled before the screen's
  // values return.
  m_stPrnIdou1 = m_stLatestIdou1;
  m_stPrnIdou2 = m_stLatestIdou2;
  m_stPrnIdou3 = m_stLatestIdou3;
  m_stPrnGakureki = m_stLatestGakureki;
  m_spanPrnService = m_spanService;
  m_spanPrnLeave = m_spanLeave;
  m_dtPrnLeave = m_dtLeave;
  m_stLatestIdou1 = keep[0], m_stLatestIdou2 = keep[1], m_stLatestIdou3 = keep[2], m_stLatestGakureki = keep[3];
  m_spanService = spans[0], m_spanLeave = spans[1], m_dtLeave = spans[2];
  m_nAge = age;
  std::swap(m_stShed, *shed);
  std::swap(m_mapSection, secMap);
  std::swap(m_mapRow, rowMap);
  std::swap(m_memCell, m_memPrnCell);
}

// Works on whatever m_memCell holds. During DerivePrnValues that is the page's cells.
void ClJ010PrcBase::CalcFamilyAges() {
  const long rows = GetSectionRows(1030);
  for (long r = 0; r < rows; ++r) {
    long b = -1, d = -1, a = -1;
    try {
      b = FindCell(r, 1030030), d = FindCell(r, 1030070), a = FindCell(r, 1030035);
    } catch (int) {
      continue;
    }
    // The birth and age cells are required, the death cell is not: without it death stays 0 and
    // the age has no end date.
    if (b < 0 || a < 0) continue;
    const double birth = m_memCell.Rec<StJ010CELL>(b)->c.DateValue1;
    const double death = d >= 0 ? m_memCell.Rec<StJ010CELL>(d)->c.DateValue1 : 0;
    const long age = birth == 0 ? -1 : GetAgeAt(birth, death);
    StJ010CELL c;
    std::memcpy(&c, m_memCell.At(a), sizeof c);
    // An age that is already right is left alone, so its cell does not get marked as changed.
    if (c.c.CodeValue1 == age) continue;
    c.c.CodeValue1 = int32_t(age);
    // An unknown birth date gives -1, which is stored as the code while the text is emptied.
    if (age < 0) c.c.TextValue1[0] = 0;
    else std::snprintf(c.c.TextValue1, sizeof c.c.TextValue1, "%ld歳", age);
    c.State |= kCellChanged;
    std::memcpy(m_memCell.At(a), &c, sizeof c);
  }
}

// ---- texts ----------------------------------------------------------------------------------------

CString ClJ010PrcBase::GetPairText(const StJ010CELL& c, int mode) {
  // Without this test an empty pair would print as a lone "／" in mode 0. With one half filled, the
  // separator stays.
  if (!c.c.TextValue1[0] && !c.c.TextValue2[0]) return CString();
  if (mode == 1) return CString(c.c.TextValue1);
  if (mode == 2) return CString(c.c.TextValue2);
  CString t;
  t.Format("%s／%s", c.c.TextValue1, c.c.TextValue2);
  return t;
}

// Whether the definition is a pair is decided first and FieldValue2 is then not looked at. For
// other cells it selects the form. A kind not listed prints blank.
CString ClJ010PrcBase::GetPrnCellText(const StJ010CELL& c, const StHTDTINFO& d, int mode) {
  if (c.State & kCellNotApplicable) return CString();
  if (d.FieldValue1 == 2) return GetPairText(c, mode);
  switch (d.FieldValue2) {
    case 0: return PrnDateText(c.c.DateValue1);
    case 1: return PrnCutAfter(PrnDateText(c.c.DateValue1), "月");
    case 8: return PrnCutAfter(PrnDateText(c.c.DateValue1), "年");
    case 4: {
      // DiscreteNo comes from a record, so it tells a stored 0, printed as "0", from a cell
      // without a record, printed blank.
      if (c.c.AmountValue1 == 0 && !c.c.DiscreteNo) return CString();
      const CString t = PrnMoney(c.c.AmountValue1);
      // The field takes 14 characters: 99,999,999,999 just fits, while 123,456,789,012 has 15 and
      // is replaced, so a cut amount cannot be read as a smaller one.
      return t.GetLength() > 14 ? CString("*********") : t;
    }
    case 5: {
      if (!c.c.DiscreteNo) return CString();
      CString t;
      t.Format("%d", int(c.c.CodeValue1));
      return t;
    }
    case 2:
    case 3:
    case 6: return CString(c.c.TextValue1);
    default: return CString();
  }
}

// r counts the rows read for this page, not those of the section. With a start of 120, 5 details,
// row 2 and column 3, the cell is 120 + 10 + 3 = 133.
CString ClJ010PrcBase::PrnCellTextAt(long row, long section, long r, long detail, int mode) {
  const long si = FindHistIndex(section);
  if (si < 0 || si >= 32) return CString();
  const UStJ010PRNSHAIN p = PrnShainAt(m_memPrnShain, row);
  long first = 0, d = 0;
  LoadHtdtDefs(section, &first, &d);
  long k = -1;
  try {
    // The definition index runs over all loaded sections, and subtracting first makes it a column.
    // A detail of another section falls outside 0 to d - 1 and prints blank.
    k = GetHtdtDefIndex(detail) - first;
  } catch (int) {
    return CString();
  }
  if (k < 0 || k >= d || r < 0) return CString();
  const long at = p.anCellFirst[si] + r * d + k;
  // Checked against the cells in use and not the buffer's size, which runs ahead of them.
  if (at < 0 || at >= m_nPrnCellCount) return CString();
  StJ010CELL c;
  std::memcpy(&c, m_memPrnCell.At(at), sizeof c);
  return GetPrnCellText(c, GetHtdtDef(first + k).d, mode);
}

// ---- shared parts of both pages ---------------------------------------------------------------------

long ClJ010PrcBase::ReadPrnEmployee(long row, StSHEDINFO* shed, StJ010SPIC* photo) {
  // Returns 0 when the employee has a picture row, 1 when not, and a negative code on failure. The
  // picture is not looked for when the employee lookup itself failed.
  UStJ010LIST l{};
  if (long r = GetShainListData(row, &l); r < 0) return r;
  const long found = ExistShainCode(l.ShainID, shed);
  long pic = 1;
  if (found >= 0) pic = ReadImageRow(l.ShainID, photo);
  if (found < 0) return found;
  if (pic < 0) return pic;
  if (found == 1) return -30143;
  // Without a picture row the record is still set up for this employee, so callers do not meet an
  // unfilled one.
  if (pic == 1) InitImageRow(photo, l.ShainID);
  return pic == 0 ? 0 : 1;
}

// Date carries the number in m_nGengou and not a date text. The card passes page as false and gets
// no Page object.
void ClJ010PrcBase::PrnHeader(std::vector<PsnlPrintObj>* o, bool page) {
  char company[256] = "";
  ClGyomuMgr::Instance()->GetCompName(company);
  if (page) o->push_back({"Page", ""});
  CString gengou;
  gengou.Format("%ld", m_nGengou);
  o->push_back({"Date", gengou.GetString()});
  o->push_back({"Title", ""});
  o->push_back({"CompanyName", company});
}

CString ClJ010PrcBase::ServiceText(const StSHEDINFO& shed, double spanLeave) {
  return CString(ClGyomuMgr::GetKinzokuStr(shed.NyushaYMD, shed.TaishokuYMD, long(spanLeave)).c_str());
}

CString ClJ010PrcBase::LeaveYearText(double spanLeave, double leaveStart) {
  if (spanLeave <= 0 || leaveStart == 0) return CString();
  COleDateTime d(leaveStart);
  const int y = d.GetYear();
  // A leap year is replaced by the year after it, which is never one, so the base starts a year of
  // 365 days: 2024 becomes 1 January 2025, while 2023 stays.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const double base = COleDateTime(leap ? y + 1 : y, 1, 1, 0, 0, 0).m_dt;
  return CString(ClGyomuMgr::GetKinzokuStr2(base, long(spanLeave) - 1, 1, 0).c_str());
}

// The picture of a row, written for the page into a private file of its
// own and placed in its box, shrunk to the picture's proportions.
long ClJ010PrcBase::SetPrnImage(const StJ010SPIC& row, long left, long top, long width, long height) {
  UStJ010PIC q;
  q.bCancelled = 0;
  q.stRow = row;
  if (long r = ReadImageData(&q); r < 0) return r;
  // Two bytes or fewer count as no picture: the page succeeds and nothing is placed.
  if (q.bytes.size() <= 2) return 0;
  // The file is made for the first picture of a job and written over for later ones, until
  // EndPrnJob removes it.
  if (m_strPrnImage.empty()) {
    // In the program's own owner-only folder (an employee's photo), which
    // the next start clears of what a killed run left.
    CString made;
    if (!ClFileMgr::CreateTmpFile(made)) return -10015;
    m_strPrnImage = wp::ToHostPath(made.GetString());
    if (m_strPrnImage.empty()) return -10015;
  }
  // The file must already exist, as there is no O_CREAT. O_TRUNC drops the tail that a longer
  // earlier picture would leave behind.
  const int fd = ::open(m_strPrnImage.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return -10015;
  size_t done = 0;
  while (done < q.bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from done. A result of 0 counts
    // as failure, since it could otherwise repeat without end.
    const ssize_t w = ::write(fd, q.bytes.data() + done, q.bytes.size() - done);
    if (w <= 0) {
      ::close(fd);
      return -10032;
    }
    done += size_t(w);
  }
  // Some write errors are first reported on closing, so this result decides as well.
  if (::close(fd) != 0) return -10032;
  long w = 0, h = 0;
  GetImageFileSize(row.r.ImagePath, q.bytes, &w, &h);
  if (w > 0 && h > 0) {
    // Whichever side limits the picture keeps its length. In a box of 3200 by 3800, a picture of
    // 600 by 800 gets width 3800 * 600 / 800 = 2850, and one of 800 by 600 gets height 2400. If
    // the size is unknown the whole box is used.
    if (double(height) / width < double(h) / w)
      width = long(int64_t(height) * w / h);
    else
      height = long(int64_t(width) * h / w);
  }
  // The entry points into m_strPrnImage, and both it and the list end with this method.
  StIMGINFO img{int32_t(left), int32_t(top), int32_t(width), int32_t(height), m_strPrnImage.c_str()};
  StIMGLIST list{1, &img};
  ClPrnMgr::Instance()->SetImageData(&list, 0);
  return 0;
}

void ClJ010PrcBase::GetImageFileSize(const char* name, const std::vector<uint8_t>& bytes, long* w, long* h) {
  *w = *h = 0;
  std::string ext(name ? name : "");
  // The folder part goes first, so that a dot in a folder name is not taken for an extension:
  // "a.b\photo" has none and leaves the size at 0.
  const size_t slash = ext.find_last_of("\\/");
  if (slash != std::string::npos) ext.erase(0, slash + 1);
  const size_t dot = ext.find_last_of('.');
  ext = dot == std::string::npos ? "" : ext.substr(dot);
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".BMP" && ext != ".DIB" && ext != ".JPG" && ext != ".JPEG" && ext != ".JPE" && ext != ".JFIF") return;
  long pw = 0, ph = 0;
  // Tries the bytes in memory first. A bitmap stored from the top down has a negative height, so
  // the sign is removed.
  if (ClImage::PeekSize(bytes.data(), bytes.size(), &pw, &ph) && pw > 0 && ph != 0) {
    *w = pw, *h = ph < 0 ? -ph : ph;
    return;
  }
  // Falls back to the file, so SetPrnImage has to have written it before calling.
  ClImage img;
  if (img.LoadFromFile(m_strPrnImage.c_str())) *w = img.Width(), *h = img.Height();
}

// Clearing the name makes the next job create a new file and lets a repeated call, such as the
// destructor's, skip the unlink. The count goes to 0 together with the buffer, since it must not
// exceed the cells there.
void ClJ010PrcBase::EndPrnJob() {
  if (!m_strPrnImage.empty()) ::unlink(m_strPrnImage.c_str());
  m_strPrnImage.clear();
  m_nPrnCellCount = 0;
  m_memPrnCell.Free();
}

// ---- history-list page ------------------------------------------------------------------------------

void ClJ010PrcBase::SetHistFormData(int page) {
  UStJ010PRNPAGE pg;
  long r = BuildHistPage(page, &pg);
  if (r >= 0) r = SendPrnPage(pg, 200);
  if (r < 0) ClPrnMgr::Instance()->SetErrCode(r);
}

// The objects and layers go out before the picture, and an error there leaves the picture out.
long ClJ010PrcBase::SendPrnPage(const UStJ010PRNPAGE& pg, long room) {
  if (long r = PsnlSendPage(pg.objs, room, pg.layers); r < 0) return r;
  if (pg.bPicture) return SetPrnImage(pg.picture, pg.box[0], pg.box[1], pg.box[2], pg.box[3]);
  return 0;
}

long ClJ010PrcBase::BuildHistPage(int page, UStJ010PRNPAGE* out) {
  // Each page reads its cells anew from the start of the buffer, so the pages do not depend on the
  // order in which they are asked for.
  m_nPrnCellCount = 0;
  *out = UStJ010PRNPAGE{};
  const long p = page - 1;
  long e = -1;
  UStJ010PRNSHAIN ps{};
  for (long i = 0; i < m_memPrnShain.GetCount(); ++i) {
    ps = PrnShainAt(m_memPrnShain, i);
    // page counts from 1 and nFirstPage from 0, hence p. The ranges are those of the last
    // CalcHistPrnPages.
    if ((ps.bMark & 1) && ps.nFirstPage <= p && p < ps.nFirstPage + ps.nPageCount) {
      e = i;
      break;
    }
  }
  if (e < 0) return -10031;
  const long n = std::min<long>(GetHistCountAll(), 32);
  long si = -1, firstRow = 0, onPage = 0, part = 0, running = ps.nFirstPage;
  for (long place = 0; place < n && si < 0; ++place) {
    const long s = m_stPrnSet.anSecOrder[place];
    if (s < 0 || s >= n || !m_stPrnSet.abSecUse[s]) continue;
    const long pages = PrnSectionPages(m_stPrnSet, s, ps.anRowCount[s]);
    // With a first page of 3 and sections of 2 and 4 pages, p = 6 passes the first, which covers 3
    // and 4, and is page off = 1 of the second. At 3 rows a page that starts at row 3; at 2 pages
    // a row it is row 0, part 1.
    if (p < running + pages) {
      const long off = p - running, per = m_stPrnSet.anPagesPerRow[s];
      si = s;
      if (per < 2) {
        firstRow = off * m_stPrnSet.anRowsPerPage[s];
        onPage = m_stPrnSet.anRowsPerPage[s];
      } else {
        firstRow = off / per;
        part = off % per;
        onPage = 1;
      }
    } else {
      running += pages;
    }
  }
  if (si < 0) return -10031;
  StHISTINFO h{};
  GetHistAll(si, &h);
  const long section = h.HistoryID;
  UStJ010LIST l{};
  GetShainListData(e, &l);
  std::vector<PsnlPrintObj>& o = out->objs;
  PrnHeader(&o, true);
  o.push_back({"History", h.HistoryName});
  o.push_back({"EmployeeName", l.Name});
  o.push_back({"Department", l.BumonName});
  long first = 0, d = 0;
  LoadHtdtDefs(section, &first, &d);
  StJ010SPIC picture{};
  long L = 0;
  const long rows = ps.anRowCount[si];
  for (long r = firstRow; r < rows && r - firstRow < onPage; ++r) {
    StSHEDINFO shed{};
    StJ010SPIC photo{};
    // Section 1005 prints from the master record. The other three sections are read because its
    // derived lines are worked out from them.
    if (section == 1005) {
      if (long x = ReadPrnEmployee(e, &shed, &photo); x < 0) return x;
      uint8_t flags[32] = {};
      for (long id : {1045L, 1015L, 1055L})
        if (long k = FindHistIndex(id); k >= 0 && k < 32) flags[k] = 1;
      if (long x = ReadPrnSections(e, flags); x < 0) return x;
      DerivePrnValues(e, &shed, {1045, 1015, 1055}, kPrnDeriveAll);
    } else {
      // The row number asked for counts from 1. Each call moves anCellFirst to the row just read,
      // which is why the record is fetched again below.
      if (long x = ReadPrnHistRow(e, si, r + 1); x < 0) return x;
      if (section == 1055 || section == 1075) {
        if (long x = ReadPrnEmployee(e, &shed, &photo); x < 0) return x;
      }
      DerivePrnValues(e, &shed, {section}, kPrnDeriveOneRow);
      // A value that does not apply to the row prints blank.
      const UStJ010PRNSHAIN cur = PrnShainAt(m_memPrnShain, e);
      for (long k = 0; k < d; ++k) {
        const StJ010HTDTDEF def = GetHtdtDef(first + k);
        if (!def.nRelated1 && !def.nRelated2 && !def.nRelated3 && !def.nRelated4) continue;
        StJ010CELL c;
        std::memcpy(&c, m_memPrnCell.At(cur.anCellFirst[si] + k), sizeof c);
        StEditValue v{def.d.DiscreteNo, c.c};
        long f[4] = {};
        // Sets a flag for each related item that does not apply, given this cell's value.
        CheckFuyoItemState(v, def.nRelated1, &f[0], def.nRelated2, &f[1], def.nRelated3, &f[2], def.nRelated4, &f[3]);
        const long rel[4] = {def.nRelated1, def.nRelated2, def.nRelated3, def.nRelated4};
        for (int j = 0; j < 4; ++j) {
          if (!f[j] || !rel[j]) continue;
          long at = -1;
          try {
            at = GetHtdtDefIndex(rel[j]) - first;
          } catch (int) {
            continue;
          }
          // A related item outside this section has no cell in the row and is passed over.
          if (at < 0 || at >= d) continue;
          auto* t = m_memPrnCell.Rec<StJ010CELL>(cur.anCellFirst[si] + at);
          // GetPrnCellText returns a blank for this flag; the cell's value itself is kept.
          t->State |= kCellNotApplicable;
        }
      }
    }
    // Other sections read one row at a time, so the row wanted is the first from anCellFirst on.
    const long cellRow = section == 1005 ? r : 0;
    if (section == 1010) {
      ClMem pics(sizeof(StJ010SPIC));
      long count = 0;
      if (long x = ReadPicRows(l.ShainID, &pics, &count); x < 0) return x;
      // Cleared for each row, so a row without a picture does not show the one before. The zero
      // ShainID then also keeps the picture off the page.
      std::memset(&picture, 0, sizeof picture);
      if (r < count) std::memcpy(&picture, pics.At(r), sizeof picture);
      // The address layout keeps its map below 30 lines.
      for (long k = 0; k < d && L < 30; ++k, ++L) {
        const StJ010HTDTDEF def = GetHtdtDef(first + k);
        // These three details come from the picture's row, the others from the page's cells.
        CString v;
        if (def.d.DiscreteNo == 1010055) v = picture.r.ImagePath;
        else if (def.d.DiscreteNo == 1010060) v = picture.r.ImageBiko;
        else if (def.d.DiscreteNo == 1010065) v = picture.r.ImageURL;
        else v = PrnCellTextAt(e, section, cellRow, def.d.DiscreteNo, 0);
        o.push_back({"ItemName2", def.d.Name, false, int32_t(L + 1), 1});
        o.push_back({"ItemValue2", v.GetString(), false, int32_t(L + 1), 1});
      }
    } else {
      // A row longer than a page goes on where the last page stopped: of 100 details, part 2
      // starts at 90 and prints 10.
      for (long k = part * 45; k < d && L < 45; ++k) {
        const StJ010HTDTDEF def = GetHtdtDef(first + k);
        const long id = def.d.DiscreteNo;
        // Skipped before L is raised, so the line is not left empty.
        if (section == 1005 && (id == 1005110 || id == 1005140 || id == 1005145)) continue;
        const CString v = section == 1005 ? PrnShedLine(shed, id) : PrnCellTextAt(e, section, cellRow, id, 0);
        o.push_back({"ItemName1", def.d.Name, false, int32_t(L + 1), 1});
        o.push_back({"ItemValue1", v.GetString(), false, int32_t(L + 1), 1});
        ++L;
      }
    }
    // The blank line between rows, counted as the + 1 in CalcHistPrnPages.
    if (L < 45) ++L;
  }
  // The same limit SetHistFormData passes on as room. A full page of 45 lines has 90 objects plus
  // 7 in the heading.
  if (o.size() > 200) return -10031;
  const bool map = section == 1010;
  // Both layouts are sent as layers, and one of the two pairs is switched on.
  out->layers = {{"Frame", 1}, {"Data", 1}, {"Frame1", map ? 0 : 1}, {"Data1", map ? 0 : 1},
                 {"Frame2", map ? 1 : 0}, {"Data2", map ? 1 : 0}};
  if (map && picture.r.ShainID) {
    out->bPicture = true;
    out->picture = picture;
    out->box[0] = 2200, out->box[1] = 13300, out->box[2] = 17000, out->box[3] = 14500;
  }
  return 0;
}

// Several lines come from the print fields that DerivePrnValues fills, so it must have run for
// this employee. An id not listed gives a blank.
CString ClJ010PrcBase::PrnShedLine(const StSHEDINFO& shed, long id) {
  switch (id) {
    case 1005005: case 1005010: case 1005015: case 1005025: case 1005050: case 1005055:
    case 1005065: case 1005095: case 1005100: case 1005105: case 1005130: case 1005135:
      return GetShedValueText(shed, id, 80);
    case 1005020: case 1005040: case 1005045: case 1005075: case 1005085: case 1005115:
    case 1005120: case 1005125: case 1005150:
      return GetShedCodeText(shed, id);
    case 1005030: {
      if (m_nPrnAge < 0) return CString();
      CString t;
      t.Format("%ld歳", m_nPrnAge);
      return t;
    }
    case 1005035: return GetPairText(m_stPrnIdou1, 0);
    case 1005060: return PrnServiceText(shed);
    case 1005070: return PrnLeaveYearText();
    case 1005080: return CString(m_stPrnIdou3.c.TextValue1);
    case 1005090: return CString(m_stPrnGakureki.c.TextValue1);
    default: return CString();
  }
}

// ---- personnel card -----------------------------------------------------------------------------

void ClJ010PrcBase::SetCardFormData(int page) {
  UStJ010PRNPAGE pg;
  long r = BuildCardPage(page, &pg);
  if (r >= 0) r = SendPrnPage(pg, 250);
  if (r < 0) ClPrnMgr::Instance()->SetErrCode(r);
}

long ClJ010PrcBase::BuildCardPage(int page, UStJ010PRNPAGE* out) {
  m_nPrnCellCount = 0;
  *out = UStJ010PRNPAGE{};
  // Finds the employee whose place among the marked ones is page: with rows 0, 3 and 5 marked,
  // page 2 is row 3. If there is no such employee, row 0 is taken.
  long e = -1, k = 0;
  for (long i = 0; i < m_memPrnShain.GetCount() && e < 0; ++i)
    if ((PrnShainAt(m_memPrnShain, i).bMark & 1) && ++k == page) e = i;
  if (e < 0) e = 0;
  StSHEDINFO shed{};
  StJ010SPIC photo{};
  const long has = ReadPrnEmployee(e, &shed, &photo);
  if (has < 0) return has;
  // abSecUse holds the card's sections once GetPrnPageCount has run for report 0.
  if (long r = ReadPrnSections(e, m_stPrnSet.abSecUse); r < 0) return r;
  DerivePrnValues(e, &shed, {1045, 1015, 1055, 1030, 1080}, kPrnDeriveAll);
  std::vector<PsnlPrintObj>& o = out->objs;
  PrnHeader(&o, false);
  auto obj = [&](long id, const CString& v) { o.push_back({"D" + PrnNum(id), v.GetString()}); };
  // 1005030 and 1005060 go out blank in this pass, and their derived texts follow below as further
  // objects of the same names.
  for (long id : {1005005, 1005015, 1005010, 1005025, 1005030, 1005050, 1005055, 1005060, 1005065, 1005095, 1005100,
                  1005105, 1005130, 1005135})
    obj(id, id == 1005030 || id == 1005060 ? CString() : GetShedValueText(shed, id, 80));
  for (long id : {1005115, 1005045, 1005020, 1005075, 1005125, 1005085, 1005040, 1005120})
    obj(id, GetShedCodeText(shed, id));
  obj(1005030, PrnShedLine(shed, 1005030));
  obj(1005080, CString(m_stPrnIdou3.c.TextValue1));
  obj(1005060, PrnServiceText(shed));
  obj(1005070, PrnLeaveYearText());
  obj(1045025, GetPairText(m_stPrnIdou1, 2));
  obj(1045030, CString(m_stPrnIdou2.c.TextValue1));
  // One table of the form: the details across, whether the last row comes first, the lines
  // available, and the detail whose text is split over two objects, 0 for none.
  struct Table {
    long section;
    std::vector<long> cols;
    bool backwards;
    long rows;
    long split;
  } tables[] = {
      {1010, {1010035, 1010040, 1010045, 1010010, 1010050, 1010015, 1010020, 1010070}, true, 1, 1010070},
      {1040, {1040045, 1040050, 1040055, 1040020, 1040010, 1040015, 1040025, 1040030, 1040060}, true, 1, 1040060},
      {1045, {1045015, 1045020, 1045010, 1045025, 1045030}, true, 6, 0},
      {1015, {1015005, 1015010, 1015015, 1015025}, true, 4, 0},
      {1020, {1020010, 1020015, 1020025, 1020030}, true, 6, 0},
      {1060, {1060010, 1060015, 1060020}, true, 3, 0},
      {1030, {1030015, 1030040, 1030025, 1030030, 1030045, 1030050, 1030055, 1030065, 1030035, 1030052}, false, 7, 0},
      {1025, {1025010, 1025015}, true, 3, 0},
      {1050, {1050005, 1050010}, true, 3, 0},
      {1065, {1065010, 1065015, 1065020}, true, 4, 0},
      {1035, {1035010}, true, 4, 0},
  };
  for (const Table& t : tables) SetPrnTable(e, t.section, t.cols, t.backwards, t.rows, t.split, &o);
  // Up to three free sections, in display order.
  const long n = GetHistCountAll();
  long block = 2001;
  for (long place = 1; place <= n && block <= 2003; ++place)
    for (long i = 0; i < n && i < 32; ++i) {
      StHISTINFO h{};
      // Free sections are those with an id above 2000. The block number counts the ones found, so
      // section 2005 may well print as block 2001.
      if (GetHistAll(i, &h) < 0 || h.HideFlag != 0 || h.DispOrder != place || h.HistoryID <= 2000) continue;
      uint8_t flags[32] = {};
      flags[i] = 1;
      // GetPrnPageCount puts only the card's fixed sections in abSecUse, so a free section's rows
      // are read here.
      if (long r = ReadPrnSections(e, flags); r < 0) return r;
      SetPrnTextBlock(e, h, block++, &o);
      break;
    }
  if (o.size() > 250) return -10031;
  out->layers = {{"Frame", 1}, {"Data", 1}};
  // 0 from ReadPrnEmployee means a picture row was found.
  if (has == 0) {
    out->bPicture = true;
    out->picture = photo;
    out->box[0] = 1700, out->box[1] = 2600, out->box[2] = 3200, out->box[3] = 3800;
  }
  return 0;
}

void ClJ010PrcBase::SetPrnTable(long row, long section, const std::vector<long>& cols, bool backwards, long maxRows,
                                long split, std::vector<PsnlPrintObj>* o) {
  const long si = FindHistIndex(section);
  if (si < 0 || si >= 32) return;
  const long n = PrnShainAt(m_memPrnShain, row).anRowCount[si];
  for (long i = 0; i < n && i < maxRows; ++i) {
    // Backwards, the last rows win when there are more than fit: with 9 rows and 6 lines, rows 8
    // down to 3 are printed. Forwards, the first ones are.
    const long r = backwards ? n - 1 - i : i;
    char id[16];
    for (long col : cols) {
      CString t = PrnCellTextAt(row, section, r, col, 1);
      // An empty 1030055 is replaced by the text of 1030060 from the same row.
      if (t.IsEmpty() && col == 1030055) t = PrnCellTextAt(row, section, r, 1030060, 0);
      if (col != split) {
        // The name joins the detail and the line, counted from 1: the first line of 1045015 is
        // "D104501501". A split detail adds 01 or 02 for its part.
        std::snprintf(id, sizeof id, "D%ld%02ld", col, i + 1);
        o->push_back({id, t.GetString()});
        continue;
      }
      char a[31], b[81];
      J010CopyCut(a, t.GetString(), 30);
      // Goes on from the length actually copied, not from 30, so no text is lost if the first part
      // was cut shorter.
      J010CopyCut(b, t.GetString() + std::strlen(a), 80);
      std::snprintf(id, sizeof id, "D%ld%02ld01", col, i + 1);
      o->push_back({id, a});
      std::snprintf(id, sizeof id, "D%ld%02ld02", col, i + 1);
      o->push_back({id, b});
    }
  }
}

// Builds five text lines, the detail names and up to four rows, which stand as columns under one
// another.
void ClJ010PrcBase::SetPrnTextBlock(long row, const StHISTINFO& h, long block, std::vector<PsnlPrintObj>* o) {
  o->push_back({"D" + PrnNum(block), h.HistoryName});
  const long si = FindHistIndex(h.HistoryID);
  const long n = si >= 0 && si < 32 ? PrnShainAt(m_memPrnShain, row).anRowCount[si] : 0;
  long first = 0, d = 0;
  LoadHtdtDefs(h.HistoryID, &first, &d);
  CString lines[5];
  for (long k = 0; k < d; ++k) {
    const StJ010HTDTDEF def = GetHtdtDef(first + k);
    lines[0] += def.d.Name;
    for (long j = 1; j <= 4; ++j)
      if (n - j >= 0) lines[j] += PrnCellTextAt(row, h.HistoryID, n - j, def.d.DiscreteNo, 0);
    // After each detail every line is padded to the longest plus 4 bytes. If that one has 10, all
    // end at 14 and the next column starts level.
    size_t w = 0;
    for (const CString& s : lines) w = std::max(w, PrnBytes(s));
    for (CString& s : lines)
      while (PrnBytes(s) < w + 4) s += " ";
  }
  for (int j = 0; j < 5; ++j) {
    char id[16];
    // Block 2001 has its heading in "D2001" and its lines in "D200101" to "D200105".
    std::snprintf(id, sizeof id, "D%ld%02d", block, j + 1);
    o->push_back({id, lines[j].GetString()});
  }
}
